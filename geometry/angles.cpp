/*
 * Turns vectors into angles and three points into circles, and walks the arcs those circles carry.
 * A vector is sorted into a quadrant first, and the quadrant decides how its atan is unfolded into
 * a full turn. The arc functions fit a circle with CircleThrough, reached through ArcCentre3 or
 * ArcCentre3Int, take the angles of their points about its centre, get the running direction from
 * CompareAngleToArc and then sweep, halve or turn along it. Where no usable circle exists, length,
 * point, middle and tangent fall back to straight lines. Nothing is kept between calls.
 */
#include "geometry/angles.h"

#include <climits>
#include <cmath>

#include "foundation/units.h"
#include "geometry/distance.h"

// Computed, not written as a literal, so that every angle in the program rests
// on the same value of pi. The compiler folds asin of a constant, so these are
// ready before any other static initialiser can read them.
const double g_pi = 2.0 * std::asin(1.0);
const double g_twoPi = 2.0 * g_pi;
const double g_piBy180 = g_pi / 180.0;

namespace {

// Beyond these a circle is useless for design units: the first bound rejects
// runaway constructions, the second keeps integer outputs representable.
constexpr double kCircleHardLimit = 2e11;
// Just under INT_MAX (2147483647), so a rounded radius or centre coordinate still fits an int.
constexpr double kCircleIntLimit = 2e9;
// Slope used for a vertical bisector.
constexpr double kSteepSlope = 1e10;

// Unfolds the size of atan(dy / dx) into the given quadrant: (-1, 1) is in quadrant 2, its atan is
// -pi/4, and pi - pi/4 gives 3*pi/4. The test for dx == 0 must stay ahead of the division.
double AngleFromQuadrant(int quadrant, double dx, double dy) {
    if (quadrant == -1) return -g_twoPi;
    if (dx == 0.0) return dy > 0.0 ? g_pi / 2.0 : 3.0 * g_pi / 2.0;
    double t = std::atan(dy / dx);
    double c = std::fabs(t);
    switch (quadrant) {
    case 1: return t;
    case 2: return g_pi - c;
    case 3: return g_pi + c;
    default: return g_twoPi - c;
    }
}

// Whole periods go first, then one more step brings the rest into range: with a period of 2*pi,
// -5*pi loses two turns, leaving -pi, and becomes pi.
double NormalizeBy(double a, double period) {
    if (a < 0.0) {
        a -= period * std::trunc(a / period);
        if (a < 0.0) a += period;
    } else if (a >= period) {
        a -= period * std::trunc(a / period);
        if (a >= period) a -= period;
    }
    return a;
}

// The -2*pi that marks a zero vector comes out as 0, so a test for a missing direction has to be
// made before normalizing.
double Normalized(double a) { return NormalizeBy(a, g_twoPi); }

double BisectorDirection(double chordAngle) {
    // Perpendicular to a chord, folded into (-pi/2, pi/2].
    double phi = g_pi / 2.0 + chordAngle;
    if (phi > g_pi / 2.0) phi -= g_pi;
    return phi;
}

// Close to vertical, tan grows without bound and changes sign, so a fixed steep slope stands in,
// with the sign of phi.
double BisectorSlope(double phi) {
    if (std::fabs(std::fabs(phi) - g_pi / 2.0) >= kTolCircle) return std::tan(phi);
    return phi > 0.0 ? kSteepSlope : -kSteepSlope;
}

// Circle through three points. 0: no circle (the outputs may hold partial
// values); 1: a circle too large for integer outputs; 2: a usable circle.
int CircleThrough(double x1, double y1, double x2, double y2, double x3, double y3, double& cx,
                  double& cy, double& r) {
    // Two equal points give a chord without direction, which atan2(0, 0) would pass off as a
    // horizontal one.
    if ((x1 == x2 && y1 == y2) || (x1 == x3 && y1 == y3) || (x2 == x3 && y2 == y3)) return 0;
    double h1 = -std::atan2(y1 - y2, x2 - x1);
    double h2 = -std::atan2(y2 - y3, x3 - x2);
    double s1 = BisectorSlope(BisectorDirection(h1));
    double s2 = BisectorSlope(BisectorDirection(h2));
    if (std::fabs(s1 - s2) < kTolCircle) return 0;  // collinear points
    // e is where the first bisector meets x = 0; cx is where both bisectors have the same y. For
    // (0,0), (10,10), (20,0) the slopes are -1 and 1 and the intercepts 10 and -10, so cx = 20 / 2
    // = 10, cy = 0 and r = 10.
    double e = (y1 + y2) / 2.0 - s1 * (x1 + x2) / 2.0;
    cx = (e - ((y2 + y3) / 2.0 - s2 * (x2 + x3) / 2.0)) / (s2 - s1);
    // Written as a negated <= so that a centre that is not a number is refused as well.
    if (!(std::fabs(cx) <= kCircleHardLimit)) return 0;
    cy = e + s1 * cx;
    if (!(std::fabs(cy) <= kCircleHardLimit)) return 0;
    double dx = cx - x1, dy = cy - y1;
    r = std::sqrt(dx * dx + dy * dy);
    if (!(r <= kCircleHardLimit)) return 0;
    if (r >= kCircleIntLimit || std::fabs(cx) >= kCircleIntLimit ||
        std::fabs(cy) >= kCircleIntLimit)
        return 1;
    return 2;
}

// Screen-counterclockwise angle of a point about a centre, in [0, 2*pi).
double AngleAbout(const POINT& p, double cx, double cy, int yMode) {
    return Normalized(AngleOfVectorD(p.x - cx, p.y - cy, yMode));
}

// The sine is subtracted because y grows downward; this undoes the negated dy in AngleAbout.
POINT CirclePoint(double cx, double cy, double r, double angle) {
    return POINT{RoundToNearest(cx + r * std::cos(angle)), RoundToNearest(cy - r * std::sin(angle))};
}

// The angle halfway from s to e when going in the given direction.
double MiddleAngle(double s, double e, int direction) {
    if (direction == 0) {
        // The start is lifted by a turn so that the difference is not negative: from 10 down to
        // 350 degrees, 370 - 350 halves to 10 and gives 360. The result may pass 2*pi, which does
        // not matter to the sine and cosine it is used in.
        if (s < e) s += g_twoPi;
        return (s - e) / 2.0 + e;
    }
    if (e < s) e += g_twoPi;
    return (e - s) / 2.0 + s;
}

// The circle of an arc and the screen-counterclockwise angles of its start, via point and end.
// After FrameOf returns false the angles are still 0, and the centre and radius may be partial.
struct ArcFrame {
    DPoint centre;
    double radius = 0.0;
    double aA = 0.0, aM = 0.0, aB = 0.0;
};

bool FrameOf(const POINT& a, const POINT& m, const POINT& b, ArcFrame& f) {
    if (!ArcCentre3(DPoint{double(a.x), double(a.y)}, DPoint{double(m.x), double(m.y)},
                    DPoint{double(b.x), double(b.y)}, f.centre, f.radius))
        return false;
    f.aA = AngleAbout(a, f.centre.x, f.centre.y, 1);
    f.aM = AngleAbout(m, f.centre.x, f.centre.y, 1);
    f.aB = AngleAbout(b, f.centre.x, f.centre.y, 1);
    return true;
}

// The coordinates are widened before subtracting, since the difference of two far-apart ints can
// overflow an int.
POINT Lerp(const POINT& p, const POINT& q, double t) {
    return POINT{RoundToNearest(p.x + (double(q.x) - p.x) * t),
                 RoundToNearest(p.y + (double(q.y) - p.y) * t)};
}

}  // namespace

int VectorQuadrant(int dx, int dy) { return VectorQuadrantD(dx, dy); }

// Each half-axis belongs to one quadrant: +x to 1, +y to 2, -x to 3, -y to 4. AngleFromQuadrant
// relies on this, for example to give pi rather than 0 for -x.
int VectorQuadrantD(double dx, double dy) {
    if (dx > 0 && dy >= 0) return 1;
    if (dx <= 0 && dy > 0) return 2;
    if (dx < 0 && dy <= 0) return 3;
    if (dx >= 0 && dy < 0) return 4;
    return -1;  // the zero vector (and a vector that is not a number)
}

double AngleOfVector(int dx, int dy) {
    return AngleFromQuadrant(VectorQuadrant(dx, dy), dx, dy);
}

double AngleOfVectorY(int dx, int dy, int yMode) {
    // Negated in doubles: the negation of the least int does not fit an int.
    double ddy = yMode == 3 ? double(dy) : -double(dy);
    return AngleFromQuadrant(VectorQuadrantD(dx, ddy), dx, ddy);
}

double AngleOfVectorD(double dx, double dy, int yMode) {
    if (yMode != 3) dy = -dy;
    return AngleFromQuadrant(VectorQuadrantD(dx, dy), dx, dy);
}

double LineDirectionAngle(int x1, int y1, int x2, int y2) {
    return std::atan2(double(y1) - y2, double(x2) - x1);
}

double DirectionAngle(int x1, int y1, int x2, int y2) {
    double a = std::atan2(double(y2) - y1, double(x2) - x1);
    if (a < 0.0) a += g_twoPi;
    return a;
}

void NormalizeAngle(double& angle) { angle = Normalized(angle); }

// -30 holds no whole turn and becomes 330; 725 loses two turns and becomes 5. The inner tests
// correct a remainder still outside the range, which the rounded factor 1/360 can also cause.
void NormalizeDegrees(double& degrees) {
    double a = degrees;
    if (a < 0.0) {
        a -= 360.0 * std::trunc(a * (1.0 / 360.0));
        if (a < 0.0) a += 360.0;
    } else if (a >= 360.0) {
        a -= 360.0 * std::trunc(a * (1.0 / 360.0));
        if (a >= 360.0) a -= 360.0;
    }
    degrees = a;
}

// Going up from a, the via angle b must come before the end c. From 10 via 100 degrees, an end at
// 200 gives 1, but an end at 50 would be met before 100, so the arc must run downward: 0.
int CompareAngleToArc(double a, double b, double c) {
    a = Normalized(a);
    b = Normalized(b);
    c = Normalized(c);
    if (a == b) return -1;
    if (a < b) return (a <= c && c <= b) ? 0 : 1;
    return (b <= c && c <= a) ? 1 : 0;
}

// From 350 to 10 degrees the sweep is 20 in direction 1 and 340 in direction 0. Equal angles give
// 0, not a full turn, and so does a direction other than 0 or 1.
double AngleSweep(double a, double b, int direction) {
    a = Normalized(a);
    b = Normalized(b);
    if (direction == 1) {
        if (a > b) b += g_twoPi;
        return b - a;
    }
    if (direction == 0) {
        if (a < b) a += g_twoPi;
        return a - b;
    }
    return 0.0;
}

// t counts from a in direction 1 and from b in direction 0, where t = 0 gives b. The result is not
// folded back and may pass 2*pi.
double AngleLerp(double a, double b, int direction, double t) {
    a = Normalized(a);
    b = Normalized(b);
    if (direction == 1) {
        if (a > b) b += g_twoPi;
        return a + t * (b - a);
    }
    if (direction == 0) {
        if (a < b) a += g_twoPi;
        return b + t * (a - b);
    }
    return 0.0;
}

double AngleBetweenLines(int x1, int y1, int x2, int y2, int x3, int y3) {
    return ArcSweepAroundCentre(x1, y1, x2, y2, x3, y3);
}

// dy is already negated in the arguments, so mode 3 keeps it from being negated again. About
// (0,0), first point (0,-10) and second (10,0) give 90 degrees; swapped, they give 270.
double ArcSweepAroundCentre(double x1, double y1, double cx, double cy, double x2, double y2) {
    double p = Normalized(AngleOfVectorD(x1 - cx, cy - y1, 3));
    double q = Normalized(AngleOfVectorD(x2 - cx, cy - y2, 3));
    if (q > p) p += g_twoPi;
    return p - q;
}

// Averages both vectors after scaling each to 1000, so the result is shorter the further they
// part: (5,0) and (0,2) give (500,500), while (1,0) and (-1,0) give (0,0) and still return 1.
int BisectorVector(double ax, double ay, double bx, double by, DPoint& out) {
    out = DPoint{bx, by};
    if ((ax == 0.0 && ay == 0.0) || (bx == 0.0 && by == 0.0)) return 0;
    double la = std::sqrt(ax * ax + ay * ay);
    double lb = std::sqrt(bx * bx + by * by);
    out.x = (ax * 1000.0 / la + bx * 1000.0 / lb) / 2.0;
    out.y = (ay * 1000.0 / la + by * 1000.0 / lb) / 2.0;
    return 1;
}

// Halves the screen-counterclockwise turn from a to b, so the order of the vectors matters and the
// length stays 1000. (1,0) and (0,1) lie at 0 and 270 degrees, giving about (-707,-707).
int BisectorVectorCcw(double ax, double ay, double bx, double by, DPoint& out) {
    out = DPoint{bx, by};
    if ((ax == 0.0 && ay == 0.0) || (bx == 0.0 && by == 0.0)) return 0;
    double alpha = Normalized(AngleOfVectorD(ax, ay, 2));
    double beta = Normalized(AngleOfVectorD(bx, by, 2));
    if (alpha > beta) beta += g_twoPi;
    double gamma = alpha + (beta - alpha) / 2.0;
    out.x = 1000.0 * std::cos(gamma);
    out.y = -1000.0 * std::sin(gamma);
    return 1;
}

int ArcCentre3(const DPoint& p1, const DPoint& p2, const DPoint& p3, DPoint& centre,
               double& radius) {
    radius = 0.0;
    // A circle whose centre or radius reaches 2e9 is too flat to measure
    // angles on: the three points count as a straight line.
    return CircleThrough(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, centre.x, centre.y, radius) == 2 ? 1 : 0;
}

int ArcCentre3Int(const POINT& p1, const POINT& p2, const POINT& p3, int& radius, int& cx,
                  int& cy, double& dRadius, double& dCx, double& dCy, int& radiusUp) {
    radius = 0;
    dRadius = 0.0;
    // Locals keep the partial values of a failed fit away from the caller: without a circle, the
    // centre outputs and radiusUp stay untouched.
    double x = 0.0, y = 0.0, r = 0.0;
    int found = CircleThrough(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, x, y, r);
    if (found == 0) return 0;
    dCx = x;
    dCy = y;
    dRadius = r;
    // A radius beyond the int range saturates instead of overflowing.
    double up = std::trunc(r + 0.5);
    radiusUp = up >= double(INT_MAX) ? INT_MAX : int(up);
    if (found == 1) return 0;
    radius = RoundToNearest(r);
    cx = RoundToNearest(x);
    cy = RoundToNearest(y);
    return 1;
}

// A circle too large for integers answers -1 although cx, cy and radius have been filled; for
// collinear points radius is 0 and cx and cy are unchanged.
int SolveArc3(int x1, int y1, int x2, int y2, int x3, int y3, double& cx, double& cy,
              double& radius) {
    int r = 0, icx = 0, icy = 0, up = 0;
    ArcCentre3Int(POINT{x1, y1}, POINT{x2, y2}, POINT{x3, y3}, r, icx, icy, radius, cx, cy, up);
    return r != 0 ? 1 : -1;
}

int ArcDirection3(const POINT& a, const POINT& m, const POINT& b) {
    ArcFrame f;
    if (!FrameOf(a, m, b, f)) return -1;
    return CompareAngleToArc(f.aA, f.aM, f.aB);
}

double ArcLength3(const POINT& a, const POINT& m, const POINT& b) {
    ArcFrame f;
    // With equal start and via angles the direction would be -1 and the sweep 0, so the straight
    // distance from a to b is used.
    if (!FrameOf(a, m, b, f) || f.aA == f.aM) return PointToPointDistance(a, b);
    int d = CompareAngleToArc(f.aA, f.aM, f.aB);
    return AngleSweep(f.aA, f.aB, d) * f.radius;
}

void PointOnArc3(POINT& out, const POINT& a, const POINT& m, const POINT& b, double t) {
    // The negated test also turns a t that is not a number into 0.
    if (!(t >= 0.0)) t = 0.0;
    if (t > 1.0) t = 1.0;
    ArcFrame f;
    if (!FrameOf(a, m, b, f) || f.aA == f.aM) {
        out = Lerp(a, b, t);
        return;
    }
    int d = CompareAngleToArc(f.aA, f.aM, f.aB);
    double e = t * AngleSweep(f.aA, f.aB, d);
    // Go with the arc's own direction. Testing the candidate angle against the
    // end instead would send the end point (t = 1) and points of long
    // clockwise arcs to the wrong side of the start.
    double angle = d == 1 ? f.aA + e : f.aA - e;
    out = CirclePoint(f.centre.x, f.centre.y, f.radius, angle);
}

// On screen, left is counterclockwise of the direction of travel: (0,0) to (10,0) with h = 5 gives
// (5,-5), above the chord. Without a positive h or a direction, the midpoint itself is returned.
POINT ChordMidOffsetPoint(int x1, int y1, int x2, int y2, double h, int left) {
    POINT mid = Lerp(POINT{x1, y1}, POINT{x2, y2}, 0.5);
    if (h <= 0.0 || (x1 == x2 && y1 == y2)) return mid;
    double delta = AngleOfVectorD(double(x2) - x1, double(y2) - y1, 1);
    double angle = left ? delta + g_pi / 2.0 : delta - g_pi / 2.0;
    return POINT{RoundToNearest(mid.x + h * std::cos(angle)),
                 RoundToNearest(mid.y - h * std::sin(angle))};
}

// On success the points run a, u, v, m, b when half is 0, and a, m, u, v, b when it is 1. On
// failure half stays -1 and u and v are untouched.
int SplitArc3AtPoint(const POINT& a, const POINT& m, const POINT& b, const POINT& p, POINT& u,
                     POINT& v, int& half) {
    half = -1;
    int r = 0, icx = 0, icy = 0, up = 0;
    double dr = 0.0, cx = 0.0, cy = 0.0;
    ArcCentre3Int(a, m, b, r, icx, icy, dr, cx, cy, up);
    // Without a circle, p merely picks the nearer of the two segments, the first on a tie, and u
    // and v go to its thirds.
    if (r == 0) {
        double n1, n2, far;
        POINT np, fp;
        PointToSegmentDistance(p, a, m, n1, far, np, fp);
        PointToSegmentDistance(p, m, b, n2, far, np, fp);
        const POINT& s = n1 <= n2 ? a : m;
        const POINT& e = n1 <= n2 ? m : b;
        half = n1 <= n2 ? 0 : 1;
        u = Lerp(s, e, 0.3333333333333333);
        v = Lerp(s, e, 0.6666666666666666);
        return 1;
    }
    double aA = AngleAbout(a, cx, cy, 2), aM = AngleAbout(m, cx, cy, 2);
    double aB = AngleAbout(b, cx, cy, 2), aP = AngleAbout(p, cx, cy, 2);
    int d = CompareAngleToArc(aA, aM, aB);
    int d1 = CompareAngleToArc(aA, aP, aM);
    int d2 = CompareAngleToArc(aM, aP, aB);
    // p lies in the half whose direction through p agrees with that of the whole arc; in the gap
    // between b and a neither agrees. Just the angle of p counts, so the split point is p moved
    // onto the circle.
    if (d == d1) {
        if (d == d2 || d == -1) return 0;
        half = 0;
        u = CirclePoint(cx, cy, dr, MiddleAngle(aA, aP, d1));
        v = CirclePoint(cx, cy, dr, aP);
    } else {
        if (d != d2 || d == -1) return 0;
        half = 1;
        u = CirclePoint(cx, cy, dr, aP);
        v = CirclePoint(cx, cy, dr, MiddleAngle(aP, aB, d2));
    }
    return 1;
}

int ArcHalfMiddles(const POINT& a, const POINT& m, const POINT& b, POINT& u, POINT& v) {
    int r = 0, icx = 0, icy = 0, up = 0;
    double dr = 0.0, cx = 0.0, cy = 0.0;
    ArcCentre3Int(a, m, b, r, icx, icy, dr, cx, cy, up);
    if (r == 0) {
        u = Lerp(a, m, 0.5);
        v = Lerp(m, b, 0.5);
        return 1;
    }
    double aA = AngleAbout(a, cx, cy, 2), aM = AngleAbout(m, cx, cy, 2);
    double aB = AngleAbout(b, cx, cy, 2);
    int d = CompareAngleToArc(aA, aM, aB);
    // Both halves use the direction of the whole arc, so each middle lies on the arc itself and
    // not on the far side of the circle.
    double first = d == -1 ? 0.0 : MiddleAngle(aA, aM, d);
    double second = d == -1 ? 0.0 : MiddleAngle(aM, aB, d);
    u = CirclePoint(cx, cy, dr, first);
    v = CirclePoint(cx, cy, dr, second);
    return 1;
}

void Arc3Tangents(const POINT& a, const POINT& m, const POINT& b, DPoint& tA, DPoint& tM,
                  DPoint& tB) {
    ArcFrame f;
    int d = -1;
    if (FrameOf(a, m, b, f)) d = CompareAngleToArc(f.aA, f.aM, f.aB);
    if (d != 0 && d != 1) {
        // The chord keeps its own length here, unlike the tangents below, which are 1000 long.
        DPoint chord{double(b.x) - a.x, double(b.y) - a.y};
        tA = tM = tB = chord;
        return;
    }
    // A tangent is the radius turned a quarter in the running direction. For (0,0), (10,10),
    // (20,0) the start lies at 180 degrees and d is 1, so 270 degrees gives (0,1000), down the
    // screen towards the via point.
    double q = d == 1 ? g_pi / 2.0 : -g_pi / 2.0;
    auto tangent = [&](double angle) {
        return DPoint{1000.0 * std::cos(angle + q), -1000.0 * std::sin(angle + q)};
    };
    tA = tangent(f.aA);
    tM = tangent(f.aM);
    tB = tangent(f.aB);
}

int Arc3PointParams(int x1, int y1, int x2, int y2, int x3, int y3) {
    DPoint c{};
    double r = 0.0;
    if (!ArcCentre3(DPoint{double(x1), double(y1)}, DPoint{double(x2), double(y2)}, DPoint{double(x3), double(y3)}, c,
                    r))
        return -1;
    auto angle = [&](int x, int y) {
        double a = std::atan2(c.y - y, x - c.x);
        if (a < 0) a += g_twoPi;
        return a;
    };
    const double a1 = angle(x1, y1), a2 = angle(x2, y2), a3 = angle(x3, y3);
    if (a1 == a2) return -1;
    // An end between via and start means the arc rises through 0: angles 350, 20 and 90 degrees
    // give 1.
    if (a2 < a1) return (a2 <= a3 && a3 <= a1) ? 1 : 0;
    return (a3 > a2 || a3 < a1) ? 1 : 0;
}
