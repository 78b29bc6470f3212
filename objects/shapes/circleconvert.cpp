// The circle's editing setters, its transform and what it converts into:
// a closed curve, two rails, arcs and a star polygon.
#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/memarena.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "objects/curves/arc3.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/shapecommon.h"

namespace {
// Edits a circle's centre, radius, start angle and direction, and turns the circle into a curve,
// rails, arcs or a star polygon. Angles are degrees that grow clockwise on screen, with 0 at the
// right, 180 at the left and 270 at the top. Key points and bounds are derived values: the setters
// change the parameters first and recalculate afterwards, and the rails read the key points, so
// these must be current by then. The conversions leave the circle as it is and build new objects.
constexpr double kHalfTurn = 180.0;
constexpr double kQuarterTurn = 90.0;
constexpr double kLeftAngle = 180.0;
constexpr double kTopAngle = 270.0;
constexpr int kRailPointCount = 3;
constexpr int kMinStarVertices = 5;
constexpr double kMinRadiusChange = 0.01;

// The angle in degrees of (px, py) seen from (cx, cy), growing clockwise on
// screen as the circle's angles do, in [0, 360).
double ScreenAngleDegrees(int cx, int cy, int px, int py) {
    double a = -(AngleOfVectorY(px - cx, py - cy, 0) / g_piBy180);
    NormalizeDegrees(a);
    return a;
}

POINT Transformed(POINT p, const AffineMatrix& m) {
    TransformPoint(p, m);
    return p;
}

// Whether the matrix turns three points around the other way (a mirror).
int MirrorsOrientation(const POINT pts[3], const AffineMatrix& m) {
    // Both directions must come back as 0 or more to be compared; a negative answer for either
    // triple counts as no mirror.
    const int before = ArcDirection3(pts[0], pts[1], pts[2]);
    const int after = ArcDirection3(Transformed(pts[0], m), Transformed(pts[1], m), Transformed(pts[2], m));
    return before >= 0 && after >= 0 && before != after ? 1 : 0;
}

CArc3* NewArc(const POINT& a, const POINT& m, const POINT& b) {
    auto* arc = new CArc3;
    arc->ResetArcParams();
    arc->m_nodes.AddTail(CurveNode(a.x, a.y, kNodeCorner, 0));
    arc->m_nodes.AddTail(CurveNode(m.x, m.y, kNodeArcMiddle, 0));
    arc->m_nodes.AddTail(CurveNode(b.x, b.y, kNodeCorner, 0));
    arc->RebuildNodes();
    return arc;
}
}  // namespace

CCircle::CCircle(const CCircle* model) {
    InitCommon();
    // CopyParametersFrom recalculates key points and bounds itself, so the two calls at the end
    // serve a null model, which gives a circle with the default values.
    if (model) {
        CopyParametersFrom(model);
        return;
    }
    RecalcKeyPoints();
    RecalcBounds(1);
}

void CCircle::SetCentreAndRadius(int cx, int cy, int px, int py) {
    // Key points and bounds keep their old values here; FinishInput brings them up to date once
    // the drag is over.
    m_cx = cx;
    m_cy = cy;
    m_radius = PointToPointDistance(cx, cy, px, py);
}

void CCircle::SetFromCentreAndPoint(int cx, int cy, int px, int py) {
    SetCentreAndRadius(cx, cy, px, py);
    // Must precede FinishInput, because the start point is one of the key points recalculated
    // there.
    m_startAngle = ScreenAngleDegrees(cx, cy, px, py);
    FinishInput();
}

void CCircle::FinishInput() {
    RecalcKeyPoints();
    RecalcBounds(1);
    m_bNodeEdit = 0;
}

void CCircle::SetRadius(RECT* out, double r) {
    // The bounds are written straight from the rounded radius: centre (100, 50) and radius 20.6
    // give 21, so the rectangle is 79, 29, 121, 71. The radius itself keeps its fraction.
    m_radius = r < 0.0 ? 0.0 : r;
    RecalcKeyPoints();
    const int ri = RoundToNearest(m_radius);
    m_header.bounds = {m_cx - ri, m_cy - ri, m_cx + ri, m_cy + ri};
    if (out) *out = m_header.bounds;
}

void CCircle::SetStartAngle(double degrees) {
    // Stored as given, without reduction to one turn. 540 points the same way as 180 but fails the
    // exact comparison with kLeftAngle, so the rails then go through PointAt.
    m_startAngle = degrees;
    RecalcKeyPoints();
}

void CCircle::SetStartAngleFromPoint(int x, int y) {
    // Turning the y difference over and subtracting from a full turn gives an angle that grows
    // clockwise on screen. A vector angle of 0 yields 360 here, which NormalizeDegrees brings back
    // to 0.
    double a = (g_twoPi - AngleOfVector(x - m_cx, m_cy - y)) / g_piBy180;
    NormalizeDegrees(a);
    m_startAngle = a;
    RecalcKeyPoints();
}

int CCircle::CopyParametersFrom(const CCircle* model) {
    if (!model) return 0;
    // The centre is left alone, so the circle keeps its place, and the key points and bounds below
    // are taken around its own centre.
    m_radius = model->m_radius;
    m_bClockwise = model->m_bClockwise;
    m_startAngle = model->m_startAngle;
    m_nLinkKind = model->m_nLinkKind;
    ObjectStyle::CopyChanged(&m_style, &model->m_style);
    RecalcKeyPoints();
    RecalcBounds(0);
    DrawObjectHeader::UpdateCentre(&m_header, 1);
    return 1;
}

void CCircle::Transform(const AffineMatrix& m, int hx, int hy, int useGiven) {
    // A pure shift moves the circle by whole units and leaves radius, start angle and direction
    // untouched, free of the rounding of the probes below.
    if (MatrixIsTranslation(m)) {
        Offset(RoundToNearest(m.m[2][0]), RoundToNearest(m.m[2][1]));
        return;
    }
    const POINT old{m_cx, m_cy};
    const POINT centre = Transformed(old, m);
    m_cx = centre.x;
    m_cy = centre.y;
    // Top, right and bottom around the new centre. Where the probe lies does not matter, since a
    // shift does not change the way three points turn.
    const POINT probe[3] = {{m_cx, RoundToNearest(m_cy - m_radius)},
                            {RoundToNearest(m_cx + m_radius), m_cy},
                            {m_cx, RoundToNearest(m_cy + m_radius)}};
    const int mirrored = MirrorsOrientation(probe, m);
    const bool keepsAxes = MatrixIsAxisAligned(m, 0) != 0;
    // Read before RecalcKeyPoints overwrites the old start point.
    const POINT start = Transformed(m_keyPoints[4], m);
    // The radius follows the x direction; a radius the x probe leaves as it
    // was follows the y direction.
    const double oldRadius = m_radius;
    // With radius 10, scaling x by 2 and y by 3 gives 20 from the x probe, and y is ignored.
    // Scaling y alone by 3 leaves the x probe at 10, so the y probe decides and gives 30.
    double r = PointToPointDistance(Transformed({RoundToNearest(old.x + oldRadius), old.y}, m), centre);
    if (r == oldRadius) r = PointToPointDistance(Transformed({old.x, RoundToNearest(old.y + oldRadius)}, m), centre);
    m_radius = r;
    RecalcKeyPoints();
    RecalcBounds(0);
    shape::SetHandleAfterTransform(m_header, m, hx, hy, useGiven);
    // Needs the new centre, from which the angle is measured. A matrix that keeps the axes leaves
    // the start angle at its old value.
    if (!keepsAxes) SetStartAngleFromPoint(start.x, start.y);
    if (mirrored) m_bClockwise = m_bClockwise ? 0 : 1;
}

// ---- conversions ------------------------------------------------------------------

CCurve* CCircle::ConvertToCurve() const {
    EnginePoint pts[kKeyPointCount];
    if (!FillOutlinePoints(pts)) return nullptr;
    // The fifth point repeats the first: the curve closes itself.
    auto* curve = new CCurve(pts, kKeyPointCount - 1, TRUE);
    curve->m_header = m_header;
    // Has to follow the header copy, which brings the circle's own type along.
    curve->m_header.type = CCurve::kTypeCode;
    curve->m_style = m_style;
    return curve;
}

int CCircle::FillRailPoints(EnginePoint* pts) const {
    // Written as a negated test so that a radius that is not a number is refused too.
    if (!(m_radius >= 1.0)) return 0;
    // p[0] is the start, p[1] a quarter turn on, p[2] the opposite point and p[3] three quarters
    // on, all in the circle's direction.
    const double s = m_bClockwise ? kQuarterTurn : -kQuarterTurn;
    POINT p[4];
    if (m_startAngle == kLeftAngle) {
        // From the left the points are key points, exact without trigonometry.
        constexpr int kClockwiseFromLeft[] = {3, 0, 1, 2};
        constexpr int kCounterFromLeft[] = {3, 2, 1, 0};
        for (int i = 0; i < 4; ++i) p[i] = m_keyPoints[m_bClockwise ? kClockwiseFromLeft[i] : kCounterFromLeft[i]];
    } else {
        for (int i = 0; i < 4; ++i) p[i] = PointAt(m_startAngle + i * s);
    }
    // Both rails run from start to opposite point, the second against the circle's direction.
    // Centre (0, 0), radius 10, start 180, clockwise: (-10, 0), (0, -10), (10, 0) and (-10, 0),
    // (0, 10), (10, 0).
    constexpr int kRail[2][kRailPointCount] = {{0, 1, 2}, {0, 3, 2}};
    constexpr BYTE kCodes[kRailPointCount] = {kNodeCorner, kNodeArcMiddle, kNodeCorner};
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < kRailPointCount; ++i) {
            const POINT& q = p[kRail[r][i]];
            pts[r * kRailPointCount + i] = EnginePoint(q.x, q.y, kCodes[i], 0);
        }
    return 2 * kRailPointCount;
}

EnginePoint* CCircle::GetRailPoints(CMemArena& arena, int* count1, int* count2, int* closed1, int* closed2) const {
    EnginePoint pts[2 * kRailPointCount];
    const int n = FillRailPoints(pts);
    // The outputs are set even when there are no rails, so the counts are then 0 with a null
    // result. Otherwise each is 3 and the second rail begins at element 3 of the arena block.
    if (count1) *count1 = n / 2;
    if (count2) *count2 = n / 2;
    if (closed1) *closed1 = 0;
    if (closed2) *closed2 = 0;
    if (!n) return nullptr;
    auto* out = static_cast<EnginePoint*>(arena.Alloc(static_cast<size_t>(n), sizeof(EnginePoint)));
    std::copy(pts, pts + n, out);
    return out;
}

int CCircle::GetRailEndPoints(POINT* start1, POINT* end1, POINT* start2, POINT* end2) const {
    // Below radius 1 both ends stay at the centre, and the answer is still 1.
    POINT s{m_cx, m_cy};
    POINT e{m_cx, m_cy};
    if (m_radius >= 1.0) {
        const int r = RoundToNearest(m_radius);
        s = m_startAngle == kLeftAngle ? POINT{m_cx - r, m_cy} : PointAt(m_startAngle);
        e = m_startAngle == kLeftAngle ? POINT{m_cx + r, m_cy} : PointAt(m_startAngle + kHalfTurn);
    }
    for (POINT* p : {start1, start2})
        if (p) *p = s;
    for (POINT* p : {end1, end2})
        if (p) *p = e;
    return 1;
}

int CCircle::SplitIntoRails(CCurve** curve1, CCurve** curve2) const {
    // Cleared first, so a caller that passes one null pointer or has too small a circle finds null
    // and not an old value. On success the caller receives two new open curves.
    if (curve1) *curve1 = nullptr;
    if (curve2) *curve2 = nullptr;
    EnginePoint pts[2 * kRailPointCount];
    if (!curve1 || !curve2 || !FillRailPoints(pts)) return 0;
    CCurve* rails[2] = {};
    for (int r = 0; r < 2; ++r) {
        rails[r] = new CCurve(pts + r * kRailPointCount, kRailPointCount, FALSE);
        rails[r]->m_header.type = CCurve::kTypeCode;
        rails[r]->m_style = m_style;
    }
    *curve1 = rails[0];
    *curve2 = rails[1];
    return 1;
}

CGroup* CCircle::Divide(double n) const {
    const RECT& b = m_header.bounds;
    const bool noExtent = b.right - b.left < 1 && b.bottom - b.top < 1;
    // A fraction cuts in two and 2 or more counts arcs; 1 and the values between 1 and 2 describe
    // neither.
    if (!(n > 0.0) || n == 1.0 || noExtent || !(m_radius >= 1.0) || (n > 1.0 && n < 2.0)) return nullptr;
    // The sign is turned because at() measures counterclockwise with y upward; clockwise arcs
    // therefore step by a negative angle.
    const double theta0 = -(m_startAngle * g_piBy180);
    const auto at = [this](double t) {
        return POINT{RoundToNearest(m_cx + m_radius * std::cos(t)), RoundToNearest(m_cy - m_radius * std::sin(t))};
    };
    const double sign = m_bClockwise ? -1.0 : 1.0;
    auto group = std::make_unique<CGroup>();
    if (n >= 2.0) {
        // The fraction is dropped: 3.7 gives three arcs of 120 degrees. Each arc's end uses the
        // same expression as the next one's start, so neighbours meet in the same rounded point.
        const int k = static_cast<int>(n);
        const double e = sign * g_twoPi / k;
        for (int i = 0; i < k; ++i)
            group->AddObject(NewArc(at(theta0 + i * e), at(theta0 + (i + 0.5) * e), at(theta0 + (i + 1) * e)));
    } else {
        // For n = 0.25 the first arc covers a quarter turn. The second goes on in the same
        // direction to the start, and its middle is halfway between 0.5 pi and 2 pi, which is
        // (0.25 + 1) pi.
        const double e = sign * g_twoPi * n;
        group->AddObject(NewArc(at(theta0), at(theta0 + e / 2.0), at(theta0 + e)));
        group->AddObject(NewArc(at(theta0 + e), at(theta0 + sign * (n + 1.0) * g_pi), at(theta0)));
    }
    return AcceptArcPieces(group.release(), m_style);
}

CPolygon* CCircle::ToStarPolygon(double step) const {
    // The vertex count divides by the step.
    if (!(step > 0.0)) return nullptr;
    // Circumference in millimetres over the step: 94 mm at step 10 gives 9 vertices, and a coarse
    // step still gives 5.
    int k = std::max(RoundToNearest(g_twoPi * m_radius * g_dDesignUnitMM / step), kMinStarVertices);
    auto polygon = std::make_unique<CPolygon>();
    int skip = CPolygon::FindStarStep(k);
    // When no star step exists for k, one vertex fewer is tried; 5 is not reduced, so the count
    // stays at 5 or more.
    if (skip <= 0 && k > kMinStarVertices) {
        --k;
        skip = CPolygon::FindStarStep(k);
    }
    polygon->m_nVertexCount = k;
    polygon->m_nStarMode = 1;
    polygon->m_bInnerNodes = 0;
    polygon->m_nStarParam = skip;
    const POINT p1{RoundToNearest(m_cx - m_radius), RoundToNearest(m_cy - m_radius)};
    const POINT p2{RoundToNearest(m_cx + m_radius), RoundToNearest(m_cy + m_radius)};
    polygon->FinishDrag(p1, p2, FALSE);
    // The turn is -(start + 90) degrees, which at 270 is a full turn and can be left out.
    if (m_startAngle != kTopAngle) {
        AffineMatrix m;
        MatrixRotateAbout(m, -(m_startAngle + kQuarterTurn) * g_piBy180, m_cx, m_cy);
        polygon->Transform(&m, 0, 0, FALSE);
    }
    if (!m_bClockwise) polygon->Reverse();
    return polygon.release();
}
