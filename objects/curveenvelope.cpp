// Curves bent by the art-text shapes: every node through an envelope band or
// a character's placement.
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "lettering/artshape.h"
#include "objects/altercurve.h"
#include "objects/curve.h"

namespace {

template <class Map>
int MapCurveNodes(CCurve& curve, const AffineMatrix* m, BOOL recalc, Map map) {
    if (curve.m_nodes.IsEmpty()) return 0;
    for (POSITION pos = curve.m_nodes.GetHeadPosition(); pos;) {
        CurveNode& n = curve.m_nodes.GetNext(pos);
        DPoint p = map(n.x, n.y);
        if (m) TransformPointD(p, *m);
        const CPoint r = RoundPoint(p.x, p.y);
        n.SetXY(r.x, r.y);
    }
    if (recalc) curve.RecalcGeometry(TRUE);
    return 1;
}

}  // namespace

int CCurve::ApplyEnvelope(const CArtTextEnvelope* envelope, int param, const AffineMatrix* m, BOOL recalc) {
    if (!envelope) return 0;
    return MapCurveNodes(*this, m, recalc, [&](int x, int y) { return envelope->MapPoint(x, y, param); });
}

int CCurve::ApplyEnvelopeObject(const CArtTextCharLayout* layout, int param, const AffineMatrix* m, BOOL recalc) {
    if (!layout) return 0;
    return MapCurveNodes(*this, m, recalc, [&](int x, int y) { return layout->MapPoint(x, y, param); });
}

int CAlterCurve::ApplyEnvelope(const CArtTextEnvelope* envelope, int param, const AffineMatrix* m) {
    int mapped = 0;
    for (CCurve& side : m_side) mapped |= side.ApplyEnvelope(envelope, param, m, TRUE);
    RecalcBounds(TRUE);
    return mapped;
}

int CAlterCurve::ApplyEnvelopeObject(const CArtTextCharLayout* layout, int param, const AffineMatrix* m) {
    int mapped = 0;
    for (CCurve& side : m_side) mapped |= side.ApplyEnvelopeObject(layout, param, m, TRUE);
    RecalcBounds(TRUE);
    return mapped;
}
