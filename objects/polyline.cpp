/*
 * Turns the nodes into plain line nodes and refits bounds and centre.
 */
#include "objects/polyline.h"

IMPLEMENT_DYNAMIC(CPolyLine, CObject)

void CPolyLine::ResetNodes() {
    m_bNodeEditing = 0;
    RECT r = {0, 0, 0, 0};
    for (INT_PTR i = 0; i < m_nodes.GetSize(); ++i) {
        CurveNode& n = m_nodes[i];
        n.code = 0;
        n.code2 = 0;
        n.code3 = 0;
        // Starting from the first node keeps the origin out: a single node at (50, 60) gives
        // bounds 50, 60, 50, 60.
        if (i == 0) {
            r = {n.x, n.y, n.x, n.y};
        } else {
            if (n.x < r.left) r.left = n.x;
            if (n.x > r.right) r.right = n.x;
            if (n.y < r.top) r.top = n.y;
            if (n.y > r.bottom) r.bottom = n.y;
        }
    }
    m_rcBounds = r;
    m_dCenterX = (static_cast<double>(r.left) + r.right) / 2.0;
    m_dCenterY = (static_cast<double>(r.top) + r.bottom) / 2.0;
}
