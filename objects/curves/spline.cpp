/*
 * Adds the drawing, finishing, moving and counting of a spline to the shared curve code, which
 * does the flattening. Input is drawn straight from the node list, and FinishInput then ends node
 * editing and rebuilds the geometry. Transform rebuilds it as well, since the nodes have moved.
 */
#include "objects/curves/spline.h"

#include "document/designinfo.h"
#include "geometry/matrix.h"

IMPLEMENT_SERIAL(CSpline, CCurve, 0)

CSpline::CSpline() { m_header.type = kTypeCode; }

CSpline::CSpline(const CCurve* styleSource) : CSpline() { CopyStyleFrom(styleSource); }

CSpline* CSpline::Clone() const {
    auto* copy = new CSpline;
    copy->CopyFrom(this);
    return copy;
}

void CSpline::DrawClosingSegments(DrawContext* ctx) {
    if (!m_bClosed || m_nodes.GetCount() < 3) return;
    POSITION f = nullptr, l = nullptr;
    // Closing the curve concerns the segments around both ends, so each end gives its own range.
    if (GetSegmentRange(m_nodes.GetHeadPosition(), &f, &l)) DrawRange(ctx, f, l, FALSE);
    if (GetSegmentRange(m_nodes.GetTailPosition(), &f, &l)) DrawRange(ctx, f, l, FALSE);
}

int CSpline::RedrawInput(DrawContext* ctx, BOOL withLastMark) {
    if (m_nodes.GetCount() < 2) return 0;
    if (withLastMark) DrawNodeMarks(ctx, m_nodes.GetTailPosition(), m_nodes.GetTailPosition());
    DrawRange(ctx, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition(), FALSE);
    return 1;
}

void CSpline::FinishInput() {
    if (m_nodes.IsEmpty()) return;
    SetNodeEditMode(FALSE);
    RecalcGeometry(TRUE);
}

void CSpline::Transform(const AffineMatrix* m, int handleX, int handleY, BOOL setHandle) {
    if (!m || m_nodes.IsEmpty()) return;
    TransformNodes(m);
    // Must follow the node move and precede the centre, which is halved from the new bounds: 10
    // and 30 give 20.
    RecalcGeometry(FALSE);
    const RECT& b = m_header.bounds;
    m_header.centreX = (b.left + b.right) / 2;
    m_header.centreY = (b.top + b.bottom) / 2;
    SetOrCarryHandle(*m, handleX, handleY, setHandle);
}

DesignStatistics* CSpline::CountStats(DesignStatistics* stats) const {
    if (stats) stats->AddOutline(stats->nSplines, GetNodeCount());
    return stats;
}
