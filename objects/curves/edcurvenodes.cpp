// Node selection of the offset curve: the source carries the nodes; the
// result curves follow every change.
#include "objects/curves/edcurve.h"
#include "geometry/distance.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/base/rect.h"

// Converts the two curves supplied by Rails to polylines and tests them together against the
// lasso. SetSelectedMode then applies the hit or the miss, so a miss goes through it as well.
int CEdCurve::SelectInLasso(const CPolyLine* lasso, const int* crossing, RECT* outBounds, int mode) {
    if (!IsHeaderVisible(&m_header) || !lasso) return 0;
    // In mode 1 an already selected curve skips the geometry test and only reports its bounds.
    if (mode == 1 && m_bSelected) {
        if (outBounds) *outBounds = m_header.bounds;
        return m_bSelected;
    }
    BOOL hit = FALSE;
    const int cross = crossing ? *crossing : 0;
    const CCurve* first = nullptr;
    const CCurve* second = nullptr;
    if (RectsIntersect(lasso->m_header.bounds, m_header.bounds) && Rails(first, second)) {
        CPolyLine a, b;
        auto* r1 = const_cast<CCurve*>(first);
        auto* r2 = const_cast<CCurve*>(second);
        // The qualified call bypasses any override when the rail is this object itself, so its own
        // nodes are converted as a plain CCurve.
        const int okA = r1 == this ? r1->CCurve::ToPolyLine(&a) : r1->ToPolyLine(&a);
        const int okB = r2 == this ? r2->CCurve::ToPolyLine(&b) : r2->ToPolyLine(&b);
        if (okA && okB) hit = CPolyLine::AreInsidePolygon(lasso, &a, &b, cross) ? TRUE : FALSE;
        // Mode 3 also accepts the source curve alone, but only once the bounds overlap and Rails
        // has succeeded.
        if (!hit && mode == 3) {
            CPolyLine source;
            if (CCurve::ToPolyLine(&source)) hit = CPolyLine::IsInsidePolygon(&source, lasso, cross);
        }
    }
    return SetSelectedMode(hit, outBounds, mode);
}

// Clears the flags on the source nodes only; the sides in use just leave node editing, and only
// when leaveEditing is set.
void CEdCurve::ClearNodeSelection(BOOL leaveEditing) {
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) m_nodes.GetNext(pos).code3 = 0;
    if (!leaveEditing) return;
    m_bNodeEditing = 0;
    if (UsesFirst()) m_Side1.m_bNodeEditing = 0;
    if (UsesSecond()) m_Side2.m_bNodeEditing = 0;
}

void CEdCurve::DeselectNodes(DrawContext* ctx) {
    DeselectAllNodes(ctx);
    if (UsesFirst()) m_Side1.DeselectAllNodes(ctx);
    if (UsesSecond()) m_Side2.DeselectAllNodes(ctx);
}

int CEdCurve::IsHitNodeSelected(const CCurve* curve, const HitTestInfo* hit) {
    // Only the source's nodes are hit as nodes (kind 2); a result curve is
    // hit as an outline.
    if (!curve || !hit || hit->hitKind != 2 || !hit->hitItem) return 0;
    return curve->GetNodeAt(hit->hitItem).code3 ? 1 : 0;
}

// Returns 1 only when the deletion empties the source; 0 covers both no selection and a normal
// deletion.
int CEdCurve::DeleteSelectedNodes(DrawContext* ctx) {
    if (!HasSelectedNodes()) return 0;
    // XOR drawing erases by repeating the same picture, so this must run before the nodes change.
    XorDraw(ctx);
    RemoveSelectedNodes();
    if (m_nodes.IsEmpty()) {
        m_Side1.m_nodes.RemoveAll();
        m_Side2.m_nodes.RemoveAll();
        return 1;
    }
    Regenerate();
    RecalcBounds(TRUE);
    XorDraw(ctx);
    return 0;
}
