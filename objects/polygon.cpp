/*
 * Ends node editing on request and clears each node's code3 selection byte.
 */
#include "objects/polygon.h"

void CPolygon::DeselectAllNodes(CCurve* curve, BOOL leaveEditing) {
    if (!curve) return;
    if (leaveEditing) curve->m_bNodeEditing = 0;
    for (POSITION pos = curve->m_nodes.GetHeadPosition(); pos;) curve->m_nodes.GetNext(pos).code3 = 0;
}
