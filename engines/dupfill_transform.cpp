// The copy fill's matrices: the motif matrix shapes the motif once, the copy
// matrix carries its reference segment onto each copy's placement points.
// Intermediate points are rounded as the copies are, so that the segments
// the later steps measure are the ones the copies will have.
#include <cmath>

#include "engines/dupfill.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "library/motif.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"

namespace {

// The copy fill rounds its transformed points with this offset.
constexpr double kCopyRounding = 0.50001;

int RoundCopyCoordinate(double v) {
    return static_cast<int>(v > 0.0 ? v + kCopyRounding : v - kCopyRounding);
}

// m := m x step, and the points S and E carried along.
void Then(AffineMatrix& m, const AffineMatrix& step, int s[2], int e[2]) {
    MatrixMultiply(m, step);
    CDupFillEngine::TransformPoint(s, step);
    CDupFillEngine::TransformPoint(e, step);
}

}  // namespace

void CDupFillEngine::TransformPoint(int pt[2], const AffineMatrix& m) {
    const double x = pt[0], y = pt[1];
    pt[0] = RoundCopyCoordinate(x * m.m[0][0] + y * m.m[1][0] + m.m[2][0]);
    pt[1] = RoundCopyCoordinate(x * m.m[0][1] + y * m.m[1][1] + m.m[2][1]);
}

void CDupFillEngine::TransformEnginePoint(EnginePoint& p, const AffineMatrix& m) {
    int xy[2] = {p.x, p.y};
    TransformPoint(xy, m);
    p.x = xy[0];
    p.y = xy[1];
}

void CDupFillEngine::MapReferenceToSegment(AffineMatrix& m, int x0, int y0, int x1, int y1, int sx, int sy, int ex,
                                           int ey) {
    MatrixIdentity(m);
    int s[2] = {sx, sy}, e[2] = {ex, ey};
    AffineMatrix step;
    Then(m, MatrixTranslateD(step, double(x0) - s[0], double(y0) - s[1]), s, e);
    // Directions with y pointing up; a zero vector has no direction.
    const double placement = AngleOfVector(x1 - x0, y0 - y1);
    const double reference = AngleOfVector(e[0] - s[0], s[1] - e[1]);
    const double turn = placement - reference;
    if (placement > -1.0 && reference > -1.0 && turn != 0.0) Then(m, MatrixRotateAboutD(step, turn, s[0], s[1]), s, e);
    const double length = PointToPointDistance(s[0], s[1], e[0], e[1]);
    const double factor = length >= 1.0 ? PointToPointDistance(x0, y0, x1, y1) / length : 1.0;
    Then(m, MatrixScale(step, factor, factor), s, e);
    Then(m, MatrixTranslateD(step, double(x0) - s[0], double(y0) - s[1]), s, e);
}

void CDupFillEngine::BuildMotifTransform(AffineMatrix& m, int sx, int sy, int ex, int ey, double scale,
                                         double rotation, int mirror) {
    MatrixIdentity(m);
    int s[2] = {sx, sy}, e[2] = {ex, ey};
    AffineMatrix step;
    if (scale != 1.0) {
        const int before[2] = {s[0], s[1]};
        Then(m, MatrixScale(step, scale, scale), s, e);
        Then(m, MatrixTranslateD(step, double(before[0]) - s[0], double(before[1]) - s[1]), s, e);
    }
    if (rotation != 0.0) Then(m, MatrixRotateAboutD(step, rotation, s[0], s[1]), s, e);
    if (mirror != kMirrorNone) Then(m, MatrixMirrorLine(step, s[0], s[1], e[0], e[1]), s, e);
}

CCurve* CDupFillEngine::BuildFrameCurve(const CMotif* motif) {
    RECT r;
    if (!motif || !motif->GetBoundRect(r)) return nullptr;
    auto* frame = new CCurve;
    frame->AppendNode(r.left, r.top, 0, 0);
    frame->AppendNode(r.right, r.top, 0, 0);
    frame->AppendNode(r.right, r.bottom, 0, 0);
    frame->AppendNode(r.left, r.bottom, 0, 0);
    frame->Close(nullptr);
    return frame;
}

void CDupFillEngine::AddTransformedClones(CGroup* group, const AffineMatrix& m, const CMotif* source) {
    if (!group || !source) return;
    for (POSITION pos = source->m_objects.GetHeadPosition(); pos;) {
        CObject* clone = CloneObject(source->m_objects.GetNext(pos));
        if (!clone) continue;
        RECT bounds = {0, 0, 0, 0};
        if (!TransformObject(clone, &m, &bounds, 0, 0, 0, 0)) {
            delete clone;
            continue;
        }
        SetObjectHandlePoint(clone, (bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
        group->AddObject(clone);
    }
}
