// Outlines bent by the art-text shapes: every node of a curve, line or point
// through an envelope band or a character's placement.
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "lettering/artshape.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/shapes/line.h"
#include "objects/shapes/point.h"

namespace {

// The mapped point, then the matrix when given, rounded to the grid.
CPoint FinishMappedPoint(DPoint p, const AffineMatrix* m) {
    // The matrix works on the unrounded point, so rounding happens once, at the very end.
    if (m) TransformPointD(p, *m);
    return RoundPoint(p.x, p.y);
}

// Moves the nodes in place through map, a callable taking x and y. Kinds and node count are
// unchanged, so control points are mapped like any other node and the segments between them are
// not subdivided. Returns 0 for an empty curve.
template <class Map>
int MapCurveNodes(CCurve& curve, const AffineMatrix* m, BOOL recalc, Map map) {
    if (curve.m_nodes.IsEmpty()) return 0;
    for (POSITION pos = curve.m_nodes.GetHeadPosition(); pos;) {
        // The reference gives access to the node in the list itself, while pos already stands on
        // the next one.
        CurveNode& n = curve.m_nodes.GetNext(pos);
        const CPoint r = FinishMappedPoint(map(n.x, n.y), m);
        n.SetXY(r.x, r.y);
    }
    // A caller that passes FALSE has to refresh the bounds itself, as the old ones no longer fit
    // the nodes.
    if (recalc) curve.RecalcGeometry(TRUE);
    return 1;
}

// The same mapping for the fixed point array of a line; a line without points is left alone and
// reports 0.
template <class Map>
int MapLinePoints(CLine& line, const AffineMatrix* m, BOOL recalc, Map map) {
    if (line.m_nCount < 1) return 0;
    for (int i = 0; i < line.m_nCount; ++i) {
        const CPoint r = FinishMappedPoint(map(line.m_pt[i].x, line.m_pt[i].y), m);
        line.m_pt[i] = POINT{r.x, r.y};
    }
    if (recalc) line.RecalcBounds(1);
    return 1;
}

// The single-position variant, again reporting 0 when the object holds no point.
template <class Map>
int MapPointPosition(CPOINT& point, const AffineMatrix* m, BOOL recalc, Map map) {
    if (point.m_nCount < 1) return 0;
    const CPoint r = FinishMappedPoint(map(point.m_x, point.m_y), m);
    point.m_x = r.x;
    point.m_y = r.y;
    if (recalc) point.RecalcBounds(1);
    return 1;
}

}  // namespace

int CCurve::ApplyEnvelope(const CArtTextEnvelope* envelope, int param, const AffineMatrix* m, BOOL recalc) {
    if (!envelope) return 0;
    // The lambda captures by reference, which is fine because it is used up before this call
    // returns.
    return MapCurveNodes(*this, m, recalc, [&](int x, int y) { return envelope->MapPoint(x, y, param); });
}

int CCurve::ApplyEnvelopeObject(const CArtTextCharLayout* layout, int param, const AffineMatrix* m, BOOL recalc) {
    if (!layout) return 0;
    return MapCurveNodes(*this, m, recalc, [&](int x, int y) { return layout->MapPoint(x, y, param); });
}

int CAlterCurve::ApplyEnvelope(const CArtTextEnvelope* envelope, int param, const AffineMatrix* m) {
    int mapped = 0;
    // The results are combined with a bitwise or, so 1 means that at least one side was mapped.
    // The call stands on the right of the operator and therefore runs for both empty and filled
    // sides.
    for (CCurve& side : m_side) mapped |= side.ApplyEnvelope(envelope, param, m, TRUE);
    // Runs after the sides have recalculated their own geometry, and also when nothing was mapped.
    RecalcBounds(TRUE);
    return mapped;
}

int CAlterCurve::ApplyEnvelopeObject(const CArtTextCharLayout* layout, int param, const AffineMatrix* m) {
    int mapped = 0;
    // Passing TRUE makes each side update its geometry before the bounds of the whole object are
    // recalculated.
    for (CCurve& side : m_side) mapped |= side.ApplyEnvelopeObject(layout, param, m, TRUE);
    RecalcBounds(TRUE);
    return mapped;
}

int CLine::MapThroughEnvelope(const CArtTextEnvelope* envelope, int band, const AffineMatrix* m, BOOL recalc) {
    if (!envelope) return 0;
    // The band number is passed on unchanged to the envelope for every point of the line.
    return MapLinePoints(*this, m, recalc, [&](int x, int y) { return envelope->MapPoint(x, y, band); });
}

int CLine::MapThroughCharLayout(const CArtTextCharLayout* layout, int n, const AffineMatrix* m, BOOL recalc) {
    if (!layout) return 0;
    return MapLinePoints(*this, m, recalc, [&](int x, int y) { return layout->MapPoint(x, y, n); });
}

int CPOINT::ApplyEnvelope(const CArtTextEnvelope* envelope, int band, const AffineMatrix* m, BOOL recalc) {
    if (!envelope) return 0;
    return MapPointPosition(*this, m, recalc, [&](int x, int y) { return envelope->MapPoint(x, y, band); });
}

int CPOINT::ApplyEnvelopeObject(const CArtTextCharLayout* layout, int n, const AffineMatrix* m, BOOL recalc) {
    if (!layout) return 0;
    return MapPointPosition(*this, m, recalc, [&](int x, int y) { return layout->MapPoint(x, y, n); });
}
