// Arc pieces of the offset outline: a single shifted arc, the segment-to-arc
// and arc-to-arc corners, and the circle crossings they share.
#include <algorithm>
#include <cmath>

#include "geometry/polyline_engine.h"
#include "geometry/polyline_offset_internal.h"

using namespace polyline_offset;

namespace {

// Serves two units: radians where angles are compared, and length where a shrunken radius is
// tested against zero in CornerLineArc.
constexpr double kSmall = 0.00001;

struct Circle {
    double cx = 0.0, cy = 0.0, r = 0.0;
};

// The circle counts only when the engine answers 1 and the radius is positive; on false, k must
// not be used. Points on one line end up here as false, and callers choose their own fallback.
bool CircleOf(CPolylineEngine& e, const EnginePoint& a, const EnginePoint& b, const EnginePoint& c, Circle& k) {
    return e.CircleFrom3Points(a.x, a.y, b.x, b.y, c.x, c.y, k.cx, k.cy, k.r) == 1 && k.r > 0.0;
}

double Angle(const Circle& k, const EnginePoint& p) { return AngleOn(k.cx, k.cy, p.x, p.y); }

double Reduced(double a) {
    while (a >= g_twoPi) a -= g_twoPi;
    while (a < 0.0) a += g_twoPi;
    if (std::fabs(a - g_twoPi) < kSmall) a = 0.0;
    return a;
}

// Halfway from a to b along the shorter way round.
double ShortHalfway(double a, double b) {
    // The halfway point of one sweep lies opposite that of the other. From 0.5 to 5.5 the sweep of
    // 5.0 has its middle at 3.0; being longer than pi, it gives way to 3.0 + pi = 6.14, the middle
    // of the short way through 0.
    double m = AngleLerp(a, b, 1, 0.5);
    if (AngleSweep(a, b, 1) > g_pi) m += g_pi;
    return Reduced(m);
}

// The corner rule: shifting to the side moves the arc away from its centre.
bool CornerOutward(int side, int sense) { return (side == 0 && sense == 0) || (side == 1 && sense == 1); }

// An arc's point moved by d away from (outward) or towards its centre.
EnginePoint ShiftOnArc(const EnginePoint& p, double d, double angle, bool outward, BYTE code) {
    return Moved(p, d, outward ? angle : angle + g_pi, code);
}

EnginePoint CentreOf(const Circle& k) { return Pt(k.cx, k.cy, 0); }

}  // namespace

// ---------------------------------------------------------------------------
// Circle helpers

int CPolylineEngine::CircleCircleCross(double cx1, double cy1, double r1, double cx2, double cy2, double r2,
                                       double& x1, double& y1, double& x2, double& y2) {
    // Returns 0 for circles apart or a negative radius, 1 for touching (both points equal), 2 for
    // two crossings, 3 for the same circle and -1 for one inside the other. The points stay 0
    // except for 1 and 2. Angles run with y downwards, hence the minus before each sine.
    x1 = y1 = x2 = y2 = 0.0;
    if (r1 < 0.0 || r2 < 0.0) return 0;
    const double t = std::hypot(cx2 - cx1, cy2 - cy1);
    const double alpha = AngleOn(cx1, cy1, cx2, cy2);
    if (t > r1 + r2) return 0;
    if (t == r1 + r2) {
        x1 = x2 = cx1 + r1 * std::cos(alpha);
        y1 = y2 = cy1 - r1 * std::sin(alpha);
        return 1;
    }
    const double inner = std::fabs(r1 - r2);
    if (t > inner) {
        // Heron's formula gives the area of the triangle with sides r1, r2 and t; twice the area
        // over t is its height w, half the common chord. Radii 5 and 5 at distance 6 give s = 8,
        // area 12, w = 4 and a foot 3 from centre 1. Here t exceeds inner, which is at least 0, so
        // the division by t holds; the max calls absorb rounding below zero.
        const double s = (r1 + r2 + t) / 2.0;
        const double w = 2.0 * std::sqrt(std::max(0.0, s * (s - t) * (s - r1) * (s - r2))) / t;
        double foot = std::sqrt(std::max(0.0, r1 * r1 - w * w));
        // Centre 1 lies between the foot and centre 2 when the angle at
        // centre 1 is obtuse.
        if (r2 * r2 > r1 * r1 + t * t) foot = -foot;
        const double fx = cx1 + foot * std::cos(alpha), fy = cy1 - foot * std::sin(alpha);
        // The first point is a quarter turn on from the line of centres, the second a quarter turn
        // back. This order says nothing about the arcs, so JoinShiftedArcs passes the pair through
        // OrderArcCrossings.
        x1 = fx + w * std::cos(alpha + g_pi / 2.0);
        y1 = fy - w * std::sin(alpha + g_pi / 2.0);
        x2 = fx + w * std::cos(alpha - g_pi / 2.0);
        y2 = fy - w * std::sin(alpha - g_pi / 2.0);
        return 2;
    }
    // With equal radii inner is 0, so reaching this line means the centres coincide too. Without
    // the test the same circle would be reported as touching inside.
    if (r1 == r2) return 3;
    if (t < inner) return -1;
    // Touching inside: the touching point lies on the far side of the
    // smaller circle's centre, as seen from the larger one's.
    const double dir = r1 > r2 ? alpha : alpha + g_pi;
    x1 = x2 = cx1 + r1 * std::cos(dir);
    y1 = y2 = cy1 - r1 * std::sin(dir);
    return 1;
}

int CPolylineEngine::LineCircleCross(const EnginePoint& a, const EnginePoint& b, const EnginePoint& ref, double cx,
                                     double cy, double r, double& x1, double& y1, double& x2, double& y2) {
    // Works on the endless line through a and b, so a crossing may lie outside the segment. The
    // return value is the number of crossings; a zero-length segment or a negative radius gives 0.
    x1 = y1 = x2 = y2 = 0.0;
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double len = std::hypot(dx, dy);
    if (len == 0.0 || r < 0.0) return 0;
    const double ux = dx / len, uy = dy / len;
    const double along = (cx - a.x) * ux + (cy - a.y) * uy;
    const double fx = a.x + along * ux, fy = a.y + along * uy;
    const double dist = std::hypot(cx - fx, cy - fy);
    if (dist > r) return 0;
    if (dist == r) {
        x1 = x2 = fx;
        y1 = y2 = fy;
        return 1;
    }
    const double h = std::sqrt(r * r - dist * dist);
    // The first crossing returned is the one on the same side of the foot as ref. For a line from
    // (0,0) to (10,0), centre (4,3) and radius 5, the foot is at x = 4 and h is 4: ref (10,0) puts
    // x = 8 first and x = 0 second. A ref level with the foot counts as lying towards b.
    const double sign = ((ref.x - fx) * ux + (ref.y - fy) * uy) >= 0.0 ? 1.0 : -1.0;
    x1 = fx + sign * h * ux;
    y1 = fy + sign * h * uy;
    x2 = fx - sign * h * ux;
    y2 = fy - sign * h * uy;
    return 2;
}

void CPolylineEngine::OrderArcCrossings(double cx, double cy, double a0, double a1, double a2, double& x1,
                                        double& y1, double& x2, double& y2) {
    // An angle that computes as 2*pi or a hair below it is 0 here: the
    // distances below are plain differences, and an arc end at 2*pi would
    // make the crossing past the end of the arc look the nearer one.
    a0 = Reduced(a0);
    a1 = Reduced(a1);
    a2 = Reduced(a2);
    const double e = Reduced(AngleOn(cx, cy, x1, y1));
    const double f = Reduced(AngleOn(cx, cy, x2, y2));
    // g is the sense in which the arc itself runs; h is the sense of going from the arc's start
    // through the first crossing to the second. When they agree, the second crossing comes later
    // along the arc.
    const int g = CompareAngleToArc(a0, a1, a2);
    const int h = CompareAngleToArc(a0, e, f);
    // The crossing nearer the arc's end a2 goes first. With a2 = 1.0, e = 2.5 and f = 1.2 the
    // distances are m = 1.5 and l = 0.2, so the points are swapped.
    const double l = std::fabs(f - a2);
    const double m = std::fabs(e - a2);
    bool swap;
    if ((g != 0 && h == 1) || (g == 0 && h == 0)) {
        // A tie goes to the crossing later along the arc, hence <= here and < in the other branch.
        // The next line overrides that for a near tie when the second crossing is farther from the
        // arc's middle angle than the first.
        swap = l <= m;
        if (std::fabs(m - l) < kSmall && std::fabs(f - a1) > std::fabs(e - a1)) swap = false;
    } else {
        swap = l < m;
    }
    if (swap) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
}

// ---------------------------------------------------------------------------
// Single arc and segment-to-arc corner

int CPolylineEngine::OffsetArcRun(const EnginePoint* pts, EnginePoint* out, double distance, int side) {
    Circle k;
    // Three points on one line make no arc: they are offset as a straight corner.
    if (!CircleOf(*this, pts[0], pts[1], pts[2], k)) return CornerLineLine(pts, out, distance, side);
    const double a[3] = {Angle(k, pts[0]), Angle(k, pts[1]), Angle(k, pts[2])};
    const int s = CompareAngleToArc(a[0], a[1], a[2]);
    // Unlike CornerOutward, a sense that is neither 0 nor 1 counts as outward on both sides.
    const bool outward = (side == 1 && s != 0) || (side == 0 && s != 1);
    // An inward shift of at least the radius would carry the points to or past the centre and turn
    // the arc inside out, so the whole run shrinks to the centre: radius 5 and distance 5 give one
    // point.
    if (!outward && k.r <= distance) {
        out[0] = CentreOf(k);
        return 1;
    }
    // Each point moves along its own radius, so the result is concentric with the input, and only
    // the middle point carries the arc code.
    for (int i = 0; i < 3; ++i) out[i] = ShiftOnArc(pts[i], distance, a[i], outward, i == 1 ? kPointArcMiddle : 0);
    return 3;
}

int CPolylineEngine::CornerLineArc(const EnginePoint* pts, EnginePoint* out, double distance, int side) {
    // pts[0] to pts[1] is the segment and pts[1] to pts[3] the arc, sharing pts[1]. The result
    // holds up to six points, so out needs room for them; the return value is their number.
    const double d = distance;
    Circle k;
    if (!CircleOf(*this, pts[1], pts[2], pts[3], k)) {
        // No circle through the arc's points: a straight corner to its end.
        const EnginePoint straight[3] = {pts[0], pts[1], pts[3]};
        return CornerLineLine(straight, out, d, side);
    }
    const double nrm = NormalAngle(Direction(pts[0], pts[1]), side);
    const EnginePoint A = Moved(pts[0], d, nrm);
    const EnginePoint B = Moved(pts[1], d, nrm);
    const double a1 = Angle(k, pts[1]), a2 = Angle(k, pts[2]), a3 = Angle(k, pts[3]);
    const int s = CompareAngleToArc(a1, a2, a3);
    const bool outward = CornerOutward(side, s);
    out[0] = A;

    // Keeps the old middle angle while it still lies between the crossing and the arc's end in the
    // arc's sense, and otherwise takes the halfway angle. With s = 1, aX = 1.2, a2 = 1.0 and a3 =
    // 2.0 the middle becomes 1.6. A decreasing arc swaps the ends because the interpolation is
    // asked for in sense 1 both times.
    auto newMiddle = [&](double aX, double radius) {
        double am = a2;
        if (CompareAngleToArc(aX, a2, a3) != s) am = s == 1 ? AngleLerp(aX, a3, 1, 0.5) : AngleLerp(a3, aX, 1, 0.5);
        return OnCircle(k.cx, k.cy, radius, am, kPointArcMiddle);
    };
    // pts[1] as reference selects the crossing on the original corner's side of the foot; the
    // other one is dropped.
    auto crossing = [&](double radius, double& x, double& y) {
        double x2, y2;
        return LineCircleCross(A, B, pts[1], k.cx, k.cy, radius, x, y, x2, y2) != 0;
    };

    if (outward) {
        const double radius = k.r + d;
        double x, y;
        // Nothing is joined when the shifted line misses the enlarged circle: 0 tells the caller
        // to ignore out, although out[0] is already written.
        if (!crossing(radius, x, y)) return 0;
        out[1] = Pt(x, y);
        out[2] = newMiddle(AngleOn(k.cx, k.cy, x, y), radius);
        out[3] = Moved(pts[3], d, a3);
        return 4;
    }
    const double radius = k.r - d;
    // The direction from the corner towards the arc's centre, which is the way the arc's start
    // moves when shifted inwards.
    double u = a1 + g_pi;
    if (u > g_twoPi) u -= g_twoPi;
    // The distance exceeds the radius, so the arc vanishes and only its centre follows the shifted
    // segment. State 31 records this, and 32 the case below where the radius shrinks to zero.
    if (radius < 0.0) {
        out[1] = B;
        out[2] = CentreOf(k);
        m_nCornerState = 31;
        return 3;
    }
    // Negative radii have returned already, so side 0 accepts 0 up to kSmall while side 1 needs
    // exactly 0. The centre is then d away from pts[1], just like B, so the middle point put
    // between them makes an arc about the corner.
    if ((side == 0 && std::fabs(radius) < kSmall) || (side == 1 && radius == 0.0)) {
        out[1] = B;
        out[2] = Moved(pts[1], d, AngleLerp(u, nrm, 1, 0.5), kPointArcMiddle);
        out[3] = CentreOf(k);
        m_nCornerState = 32;
        return 4;
    }
    double x, y;
    if (!crossing(radius, x, y)) {
        // The shifted line misses the shrunken circle, so an arc of radius d about pts[1] links B
        // to the shifted arc's start, giving six points. Folding u to 0 near 2*pi comes first,
        // since u is an end of the interpolation; the side decides which end it starts from.
        if (std::fabs(u - g_twoPi) < kSmall) u = 0.0;
        const double join = side == 0 ? AngleLerp(u, nrm, 1, 0.5) : AngleLerp(nrm, u, 1, 0.5);
        out[1] = B;
        out[2] = Moved(pts[1], d, join, kPointArcMiddle);
        out[3] = Moved(pts[1], d, a1 + g_pi);
        out[4] = Moved(pts[2], d, a2 + g_pi, kPointArcMiddle);
        out[5] = Moved(pts[3], d, a3 + g_pi);
        return 6;
    }
    // The crossing replaces both B and the shifted start of the arc, which leaves four points.
    out[1] = Pt(x, y);
    out[2] = newMiddle(AngleOn(k.cx, k.cy, x, y), radius);
    out[3] = Moved(pts[3], d, a3 + g_pi);
    return 4;
}

// ---------------------------------------------------------------------------
// Arc-to-arc corners

namespace {

// Both arcs shifted and joined where their offset circles cross; when they
// do not cross, an inward pair gets a join point round the corner.
int JoinShiftedArcs(CPolylineEngine& e, const EnginePoint* P, EnginePoint* out, double d, const Circle& k1,
                    const double* b, int s1, bool out1, double r1, const Circle& k2, const double* c, int s2,
                    bool out2, double r2, bool joinWhenApart) {
    double x1, y1, x2, y2;
    // A radius shrunk to zero or below has no circle to cross, so it is treated like circles that
    // lie apart.
    const int res = (r1 > 0.0 && r2 > 0.0) ? e.CircleCircleCross(k1.cx, k1.cy, r1, k2.cx, k2.cy, r2, x1, y1, x2, y2)
                                           : 0;
    auto first = [&](int at) {
        out[at] = ShiftOnArc(P[0], d, b[0], out1, 0);
        out[at + 1] = ShiftOnArc(P[1], d, b[1], out1, kPointArcMiddle);
        out[at + 2] = ShiftOnArc(P[2], d, b[2], out1, 0);
    };
    // Both shifted arcs lie on one circle, so the first arc's shifted end also serves as the
    // second one's start.
    if (res == 3) {
        first(0);
        out[3] = ShiftOnArc(P[3], d, c[1], out2, kPointArcMiddle);
        out[4] = ShiftOnArc(P[4], d, c[2], out2, 0);
        return 5;
    }
    if (res == 1 || res == 2) {
        // A single touching point comes back twice, so only a real pair needs ordering. The angles
        // of the first arc decide, and the chosen point ends arc one and starts arc two.
        if (res == 2) e.OrderArcCrossings(k1.cx, k1.cy, b[0], b[1], b[2], x1, y1, x2, y2);
        const double aX1 = AngleOn(k1.cx, k1.cy, x1, y1);
        const double aX2 = AngleOn(k2.cx, k2.cy, x1, y1);
        // An old middle stays while it still lies between the new ends in the arc's own sense;
        // once trimmed away, it is replaced by the angle halfway along the shorter way.
        const double m1 = CompareAngleToArc(b[0], b[1], aX1) == s1 ? b[1] : ShortHalfway(b[0], aX1);
        const double m2 = CompareAngleToArc(aX2, c[1], c[2]) == s2 ? c[1] : ShortHalfway(aX2, c[2]);
        out[0] = ShiftOnArc(P[0], d, b[0], out1, 0);
        out[1] = OnCircle(k1.cx, k1.cy, r1, m1, kPointArcMiddle);
        out[2] = Pt(x1, y1);
        out[3] = OnCircle(k2.cx, k2.cy, r2, m2, kPointArcMiddle);
        out[4] = ShiftOnArc(P[4], d, c[2], out2, 0);
        return 5;
    }
    if (joinWhenApart) {
        // u1 and u2 are the directions in which the shared point P[2] moves as the end of arc one
        // and as the start of arc two. The join point lies d from P[2] between them, making an arc
        // that links the two shifted arcs; this is the longest result, seven points.
        const double u1 = Reduced(out1 ? b[2] : b[2] + g_pi);
        const double u2 = Reduced(out2 ? c[0] : c[0] + g_pi);
        const double join = (!out1 && !out2) ? AngleLerp(u1, u2, 1, 0.5) : ShortHalfway(u1, u2);
        first(0);
        out[3] = Moved(P[2], d, join, kPointArcMiddle);
        out[4] = ShiftOnArc(P[2], d, c[0], out2, 0);
        out[5] = ShiftOnArc(P[3], d, c[1], out2, kPointArcMiddle);
        out[6] = ShiftOnArc(P[4], d, c[2], out2, 0);
        return 7;
    }
    // Without a join the second arc's shifted start is left out, and the outline runs on from the
    // first arc's shifted end.
    first(0);
    out[3] = ShiftOnArc(P[3], d, c[1], out2, kPointArcMiddle);
    out[4] = ShiftOnArc(P[4], d, c[2], out2, 0);
    return 5;
}

Circle CircleFrom(const double* c) { return Circle{c[0], c[1], c[2]}; }

}  // namespace

int CPolylineEngine::CornerArcArc(const EnginePoint* pts, EnginePoint* out, double distance, int side) {
    Circle k1, k2;
    // The arcs share pts[2]. If either has no circle, the corner yields 0 points, with no straight
    // fallback as in CornerLineArc.
    if (!CircleOf(*this, pts[0], pts[1], pts[2], k1) || !CircleOf(*this, pts[2], pts[3], pts[4], k2)) return 0;
    const double b[3] = {Angle(k1, pts[0]), Angle(k1, pts[1]), Angle(k1, pts[2])};
    const double c[3] = {Angle(k2, pts[2]), Angle(k2, pts[3]), Angle(k2, pts[4])};
    // Centre x, centre y, radius: the order CircleFrom reads back in the four handlers.
    const double c1[3] = {k1.cx, k1.cy, k1.r};
    const double c2[3] = {k2.cx, k2.cy, k2.r};
    const int s1 = CompareAngleToArc(b[0], b[1], b[2]);
    const int s2 = CompareAngleToArc(c[0], c[1], c[2]);
    if (s1 == 1 && s2 == 1) return CornerArcArcIncInc(pts, out, distance, side, c1, b, c2, c);
    if (s1 == 1 && s2 == 0) return CornerArcArcIncDec(pts, out, distance, side, c1, b, c2, c);
    if (s1 == 0 && s2 == 0) return CornerArcArcDecDec(pts, out, distance, side, c1, b, c2, c);
    if (s1 == 0 && s2 == 1) return CornerArcArcDecInc(pts, out, distance, side, c1, b, c2, c);
    return 0;
}

int CPolylineEngine::CornerArcArcDecDec(const EnginePoint* pts, EnginePoint* out, double distance, int side,
                                        const double* c1, const double* a1, const double* c2, const double* a2) {
    const double d = distance;
    const Circle k1 = CircleFrom(c1), k2 = CircleFrom(c2);
    // For two decreasing arcs CornerOutward reduces to side 0, so both arcs grow or both shrink.
    const bool outward = side == 0;
    const double r1 = outward ? k1.r + d : k1.r - d;
    const double r2 = outward ? k2.r + d : k2.r - d;
    if (r1 > 0.0 && r2 > 0.0)
        return JoinShiftedArcs(*this, pts, out, d, k1, a1, 0, outward, r1, k2, a2, 0, outward, r2, !outward);
    const double join = AngleLerp(Reduced(a1[2] + g_pi), Reduced(a2[0] + g_pi), 1, 0.5);
    // The first centre is k1.r away from pts[2], so this point lies on the circle about pts[2]
    // that passes through that centre.
    const EnginePoint joinPoint = Moved(pts[2], k1.r, join, kPointArcMiddle);
    if (r1 <= 0.0 && r2 <= 0.0) {
        m_nCornerState = 10;
        out[0] = CentreOf(k1);
        // Only with equal radii does the second centre lie on that same circle, so that the join
        // point can form an arc between the centres. Radii 3 and 4 with distance 5 give -2 and -1,
        // and just the two centres are returned.
        if (r1 != r2) {
            out[1] = CentreOf(k2);
            return 2;
        }
        out[1] = joinPoint;
        out[2] = CentreOf(k2);
        return 3;
    }
    // Only the first arc has collapsed: its centre stands in for it and the join point leads to
    // the shifted second arc. State 13 below is the mirror case.
    if (r1 <= 0.0) {
        m_nCornerState = 12;
        out[0] = CentreOf(k1);
        out[1] = joinPoint;
        for (int i = 0; i < 3; ++i)
            out[2 + i] = ShiftOnArc(pts[2 + i], d, a2[i], false, i == 1 ? kPointArcMiddle : 0);
        return 5;
    }
    m_nCornerState = 13;
    for (int i = 0; i < 3; ++i) out[i] = ShiftOnArc(pts[i], d, a1[i], false, i == 1 ? kPointArcMiddle : 0);
    out[3] = joinPoint;
    out[4] = CentreOf(k2);
    return 5;
}

int CPolylineEngine::CornerArcArcIncInc(const EnginePoint* pts, EnginePoint* out, double distance, int side,
                                        const double* c1, const double* a1, const double* c2, const double* a2) {
    // Reversed, both arcs run with decreasing angle.
    const EnginePoint rev[5] = {pts[4], pts[3], pts[2], pts[1], pts[0]};
    // Both the order of the arcs and the angles within each are turned round, matching rev.
    const double ra1[3] = {a2[2], a2[1], a2[0]};
    const double ra2[3] = {a1[2], a1[1], a1[0]};
    // Walking the outline backwards exchanges its two sides, hence 1 - side. The points are then
    // put back in the caller's order, and states 12 and 13, which tell which arc collapsed, change
    // places.
    const int r = CornerArcArcDecDec(rev, out, distance, 1 - side, c2, ra1, c1, ra2);
    std::reverse(out, out + r);
    if (m_nCornerState == 12) m_nCornerState = 13;
    else if (m_nCornerState == 13) m_nCornerState = 12;
    return r;
}

namespace {

int MixedCorner(CPolylineEngine& e, const EnginePoint* P, EnginePoint* out, double d, int side, const double* c1,
                const double* b, const double* c2, const double* c) {
    const Circle k1 = CircleFrom(c1), k2 = CircleFrom(c2);
    const int s1 = CompareAngleToArc(b[0], b[1], b[2]);
    const int s2 = CompareAngleToArc(c[0], c[1], c[2]);
    // The senses differ, so for side 0 or 1 exactly one arc moves outward: with side 0, an
    // increasing arc shrinks while a decreasing one grows.
    const bool out1 = CornerOutward(side, s1);
    const bool out2 = CornerOutward(side, s2);
    const double r1 = out1 ? k1.r + d : k1.r - d;
    const double r2 = out2 ? k2.r + d : k2.r - d;
    const double t = std::hypot(k2.cx - k1.cx, k2.cy - k1.cy);
    // The centres are as far apart as the radii differ, so the original circles touch from inside.
    // If the shrinking arc then vanishes, its centre alone replaces it beside the other arc,
    // giving four points; state 21 stands for the first arc and 22 for the second.
    const bool touchInside = std::fabs(std::fabs(k1.r - k2.r) - t) < 1e-10;
    if (touchInside && ((!out1 && r1 < 0.0) || (!out2 && r2 <= 0.0))) {
        if (!out1 && r1 < 0.0) {
            e.m_nCornerState = 21;
            out[0] = CentreOf(k1);
            for (int i = 0; i < 3; ++i)
                out[1 + i] = ShiftOnArc(P[2 + i], d, c[i], out2, i == 1 ? kPointArcMiddle : 0);
            return 4;
        }
        e.m_nCornerState = 22;
        for (int i = 0; i < 3; ++i) out[i] = ShiftOnArc(P[i], d, b[i], out1, i == 1 ? kPointArcMiddle : 0);
        out[3] = CentreOf(k2);
        return 4;
    }
    return JoinShiftedArcs(e, P, out, d, k1, b, s1, out1, r1, k2, c, s2, out2, r2, true);
}

}  // namespace

int CPolylineEngine::CornerArcArcDecInc(const EnginePoint* pts, EnginePoint* out, double distance, int side,
                                        const double* c1, const double* a1, const double* c2, const double* a2) {
    // Either mixed order can go to the same routine because it works out both senses again from
    // the angles.
    return MixedCorner(*this, pts, out, distance, side, c1, a1, c2, a2);
}

int CPolylineEngine::CornerArcArcIncDec(const EnginePoint* pts, EnginePoint* out, double distance, int side,
                                        const double* c1, const double* a1, const double* c2, const double* a2) {
    return MixedCorner(*this, pts, out, distance, side, c1, a1, c2, a2);
}
