/*
 * Answers the geometric questions of the stitch engines on integer points: angles and sweeps
 * around a centre, membership of segments and arcs, crossings, the direction of a satin column,
 * and the flattening of quadratic curves. The functions keep no state between calls. The angle
 * helpers build on one another, from AngleFrom through SenseDelta to the folded or wrapped sweep.
 * Only FlattenQuadratic needs memory, which it takes from the low end of the engine passed in.
 */
#include "engines/enginegeom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/angles.h"
#include "foundation/units.h"
#include "geometry/numeric.h"
#include "geometry/polyline_engine.h"

namespace engine {

namespace {
constexpr double kFarCoordinate = 2e9;
constexpr double kFlatSlope = 1e-15;
constexpr double kLeastQuadTolerance = 1e-5;
constexpr double kLeastQuadSlope = 1e-5;

// The y difference is taken as cy - p.y, which flips the downward y of the points, so larger
// angles turn counter-clockwise on screen.
double AngleFrom(const POINT& p, double cx, double cy) { return AngleOfVectorD(p.x - cx, cy - p.y, 3); }

struct Direction {
    double u, v;
    int code;
};

// The unit direction perpendicular to a line of slope g (dy / dx).
Direction Perpendicular(double g, int code) {
    // A slope of 1 gives -pi/4, raised to 3 pi/4, so the direction stays in the upper half turn. A
    // slope of 0 works too: -1/0 is infinite in IEEE arithmetic and atan gives a quarter turn.
    double a = std::atan(-1.0 / g);
    if (a < 0.0) a += g_pi;
    return {std::cos(a), std::sin(a), code};
}

Direction AlongAC(const POINT& a, const POINT& c) {
    if (a.x == c.x) return {0.0, 1.0, -2};
    double angle = std::atan((double(c.y) - a.y) / (double(c.x) - a.x));
    if (angle < 0.0) angle += g_pi;
    return {std::cos(angle), std::sin(angle), -3};
}

double Slope(const POINT& p, const POINT& q) { return (double(q.y) - p.y) / (double(q.x) - p.x); }

// The angle at the vertex between the directions towards p and q, folded
// like a swept angle and taken absolute.
double CornerAngle(const POINT& vertex, const POINT& p, const POINT& q) {
    return std::fabs(FoldSweep(SegmentAngleInt(vertex.x, vertex.y, p.x, p.y) -
                               SegmentAngleInt(vertex.x, vertex.y, q.x, q.y)));
}

bool Across(double angle) { return angle > g_pi / 4.0 && angle < 5.0 * g_pi / 4.0; }
}  // namespace

double EnginePointDistance(EnginePoint a, EnginePoint b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

double SegmentAngleInt(int x1, int y1, int x2, int y2) {
    return AngleOfVector(x2 - x1, y1 - y2);
}

static double SenseDelta(const POINT& a, const POINT& b, const POINT& p, int sense) {
    const double aa = AngleFrom(a, p.x, p.y), ab = AngleFrom(b, p.x, p.y);
    return sense ? ab - aa : aa - ab;
}

double RungAngleDelta(const POINT& a, const POINT& b, const POINT& p, int sense) {
    double d = SenseDelta(a, b, p, sense);
    // One added turn is enough as both angles lie within a single turn. With sense 1, going from
    // 350 to 10 degrees gives -340, which becomes 20.
    return d < 0.0 ? d + g_twoPi : d;
}

double FoldSweep(double delta) {
    if (delta < -g_pi) return delta + g_twoPi;
    if (delta > g_pi) return delta - g_pi;
    return delta;
}

double SweepAngleSigned(const POINT& a, const POINT& b, const POINT& p, int sense) {
    return FoldSweep(SenseDelta(a, b, p, sense));
}

double AngleGap(double a1, double a2) {
    const double d = std::fabs(a1 - a2);
    // Takes the short way round: 350 and 10 degrees differ by 340, and the result is 20. The
    // inputs must not lie more than one turn apart, or the result goes negative.
    return std::min(d, g_twoPi - d);
}

double AngleBetween(const POINT& a, const POINT& b, const POINT& p) {
    return AngleGap(AngleFrom(a, p.x, p.y), AngleFrom(b, p.x, p.y));
}

// The result is a length only when (cx, cy) is a unit vector; otherwise it is scaled by that
// vector's length.
double ProjectedLength(const POINT& a, const POINT& b, double cx, double cy) {
    return std::fabs((double(b.x) - a.x) * cx + (double(b.y) - a.y) * cy);
}

int InBox(const POINT& p, const POINT& a, const POINT& b) {
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

int PointOnSegment(const POINT& p, const POINT& a, const POINT& b) {
    if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y)) return 1;
    if (a.x == b.x && a.y == b.y) return 0;
    // The cross product is 0 exactly when P lies on the line through A and B, and integers leave
    // no rounding to allow for. The box test then cuts the line down to the segment.
    const long long cross = (static_cast<long long>(b.x) - a.x) * (static_cast<long long>(p.y) - a.y) -
                            (static_cast<long long>(b.y) - a.y) * (static_cast<long long>(p.x) - a.x);
    return cross == 0 ? InBox(p, a, b) : 0;
}

// Only directions count here, so a point at another distance from the centre can still be on the
// arc. P belongs to it when it compares with the two ends as the middle point does, which settles
// which of the two possible arcs is meant.
int AngleOnArc(const POINT& p, const POINT& start, const POINT& middle, const POINT& end, double cx, double cy) {
    const double ap = AngleFrom(p, cx, cy), as = AngleFrom(start, cx, cy);
    const double am = AngleFrom(middle, cx, cy), ae = AngleFrom(end, cx, cy);
    if (ap == as || ap == ae) return 1;
    return CompareAngleToArc(as, ap, ae) == CompareAngleToArc(as, am, ae) ? 1 : 0;
}

POINT MidpointRounded(const POINT& a, const POINT& b) {
    // The sum is formed in double because two large int coordinates could overflow before the
    // halving.
    return POINT{RoundToInt((double(a.x) + b.x) * 0.5), RoundToInt((double(a.y) + b.y) * 0.5)};
}

void LerpPointD(const POINT& a, const POINT& b, double t, double& x, double& y) {
    x = a.x + t * (double(b.x) - a.x);
    y = a.y + t * (double(b.y) - a.y);
}

EnginePoint LerpEnginePoint(const EnginePoint& a, const EnginePoint& b, BYTE code, double t) {
    return EnginePoint(RoundToInt(a.x + t * (double(b.x) - a.x)), RoundToInt(a.y + t * (double(b.y) - a.y)), code, 0);
}

void SortByManhattan(POINT* points, int n, int x, int y) {
    if (!points || n < 2) return;
    auto key = [x, y](const POINT& p) {
        return std::llabs(static_cast<long long>(p.x) - x) + std::llabs(static_cast<long long>(p.y) - y);
    };
    // Points at equal distance keep their input order, so the result does not depend on the sort's
    // inner workings.
    std::stable_sort(points, points + n, [&](const POINT& p, const POINT& q) { return key(p) < key(q); });
}

int IntersectLineWithSegment(const POINT& p1, const POINT& p2, const POINT& p3, const POINT& p4, double& x,
                             double& y) {
    const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
    const double ex = double(p4.x) - p3.x, ey = double(p4.y) - p3.y;
    // Zero for parallel or coincident lines and for a segment without length; x and y then stay
    // untouched. For the line (0,0)–(10,0) and the segment (4,-2)–(4,6) it is 80, u is 0.25 and
    // the crossing is (4,0).
    const double denom = dx * ey - dy * ex;
    if (denom == 0.0) return 0;
    // The segment's parameter where it meets the line: 0 at P3, 1 at P4.
    const double u = ((double(p3.x) - p1.x) * dy - (double(p3.y) - p1.y) * dx) / denom;
    if (u < 0.0 || u > 1.0) return 0;
    x = p3.x + u * ex;
    y = p3.y + u * ey;
    return 1;
}

int RungGeometry(const POINT& a0, const POINT& b, const POINT& c0, const POINT& d, double& u, double& v, int& usable) {
    POINT a = a0, c = c0;
    usable = 1;
    const bool startFlat = a.x == b.x && a.y == b.y;
    const bool endFlat = c.x == d.x && c.y == d.y;
    auto give = [&](const Direction& r) {
        u = r.u;
        v = r.v;
        return r.code;
    };
    // Nearly parallel rungs cross very far away, where a pivot is of little use. The limit is also
    // below the largest int. Past it the given fallback direction is used, and usable tells the
    // caller so.
    auto pivot = [&](double x, double y, const Direction& otherwise) {
        if (std::fabs(x) <= kFarCoordinate && std::fabs(y) <= kFarCoordinate) {
            u = x;
            v = y;
            return 1;
        }
        usable = 0;
        return give(otherwise);
    };
    if (startFlat && endFlat) return give(AlongAC(a, c));
    // The first rung has shrunk to a point. If the other rung stands well across the line to that
    // point, steps run perpendicular to it; if not, they run from the point to that rung's middle.
    if (startFlat) {
        if (Across(CornerAngle(c, a, d)))
            return c.x != d.x ? give(Perpendicular(Slope(c, d), -5)) : give({1.0, 0.0, -4});
        c = POINT{(c.x + d.x) / 2, (c.y + d.y) / 2};
        return give(AlongAC(a, c));
    }
    if (endFlat) {
        if (Across(CornerAngle(a, c, b)))
            return a.x == b.x ? give({1.0, 0.0, -6}) : give(Perpendicular(Slope(a, b), -7));
        a = POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
        return give(AlongAC(a, c));
    }
    const bool startVertical = a.x == b.x, endVertical = c.x == d.x;
    if (!startVertical && !endVertical) {
        const double g1 = Slope(a, b), g2 = Slope(c, d);
        const Direction across = std::fabs(g1) < kFlatSlope ? Direction{0.0, 1.0, -1} : Perpendicular(g1, 0);
        if (g1 == g2) return give(across);
        // Equates the two rung lines. Slope 1 through (0,0) and slope -1 through (20,0) give x =
        // 20 / 2 = 10, and the pivot is (10,10).
        const double x = (c.y - g2 * c.x - (a.y - g1 * a.x)) / (g1 - g2);
        return pivot(x, a.y + g1 * (x - a.x), across);
    }
    if (startVertical && endVertical) return give({1.0, 0.0, 0});
    // One vertical rung: the other rung's line meets it at its x.
    const POINT& vp = startVertical ? a : c;
    const POINT& p = startVertical ? c : a;
    const POINT& q = startVertical ? d : b;
    const double g = Slope(p, q);
    return pivot(vp.x, p.y + g * (double(vp.x) - p.x), {1.0, 0.0, 0});
}

// The points form one array only because each push extends the low top by one, so nothing else may
// allocate there meanwhile. The result holds at least the two end points.
GridPoint* FlattenQuadratic(CPolylineEngine& e, int x0, int y0, int x1, int y1, int x2, int y2, double tolerance,
                            int& count) {
    const double tol = std::max(tolerance, kLeastQuadTolerance);
    const double rx = double(x0) - 2.0 * x1 + x2, mx = 2.0 * (double(x1) - x0);
    const double ry = double(y0) - 2.0 * y1 + y2, my = 2.0 * (double(y1) - y0);
    const double u = std::fabs(ry * mx - my * rx);
    const double fy = (2.0 * ry + my) * (2.0 * ry + my);
    GridPoint* out = static_cast<GridPoint*>(e.Alloc(0, sizeof(GridPoint)));
    count = 0;
    auto push = [&](int x, int y) {
        *static_cast<GridPoint*>(e.Alloc(1, sizeof(GridPoint))) = GridPoint{x, y};
        ++count;
    };
    // u is 0 when the three control points lie on one line, and would be a zero divisor in the
    // step below.
    if (u == 0.0 || std::isnan(u)) {
        push(x0, y0);
        push(x2, y2);
        return out;
    }
    double t = 0.0;
    for (;;) {
        push(RoundToNearest(x0 + t * (mx + t * rx)), RoundToNearest(y0 + t * (my + t * ry)));
        const double sx = mx + 2.0 * t * rx;
        // The step grows with the tolerance and shrinks with the bend. For (0,0) (50,100) (100,0)
        // at tolerance 1, n is 223.6 and u 20000, so t advances by 0.106 and 11 points come out,
        // the end included. The floor under the root keeps the step above zero.
        const double n = std::sqrt(std::max(sx * sx + fy, kLeastQuadSlope)) * tol;
        if (n >= u) break;
        t += std::sqrt(n / u);
        if (t >= 1.0) break;
    }
    // The end is written from its own coordinates, since t seldom lands on 1 exactly.
    push(x2, y2);
    return out;
}

}  // namespace engine
