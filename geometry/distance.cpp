/*
 * Computes distances, perpendicular feet, snapped directions and rectangle and hit tests on
 * integer points, doing much of the arithmetic in double or 64-bit integers. The point-to-point
 * forms end in PointDistanceD, and PointToSegmentDistance takes its sloped foot from FootOnLineD.
 * The code in distrange.cpp builds on PointToSegmentDistance, while SegmentTouchesRect calls back
 * into that file, so a changed near or far rule here is felt in both. No state is kept between
 * calls; several reference parameters are inputs and results at once.
 */
#include "geometry/distance.h"

#include <algorithm>
#include <cmath>

#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distrange.h"
#include "geometry/nearestrect.h"

namespace {

POINT Rounded(double x, double y) { return POINT{RoundToNearest(x), RoundToNearest(y)}; }

// Takes the bounds in either order, so segment ends can be passed unsorted.
bool Between(double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); }

int Sign(long long v) { return (v > 0) - (v < 0); }

bool HasNoExtent(const RECT& r) { return r.right <= r.left && r.bottom <= r.top; }

bool HasFullExtent(const RECT& r) { return r.right > r.left && r.bottom > r.top; }

bool IsAllZero(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

// Foot of the perpendicular on a sloped line: the x where it meets the line,
// with the line's slope and intercept.
double SlopedFootX(double px, double py, double ax, double ay, double bx, double by, double& m,
                   double& c) {
    // Needs ax != bx and ay != by, since the x difference and then the slope are divisors. Setting
    // m*x + c equal to the perpendicular py - (x - px)/m gives the returned x. For the line (0,
    // 0)-(4, 4) and P (0, 4), m = 1 and c = 0, so x = 4 / 2 = 2.
    m = (by - ay) / (bx - ax);
    c = ay - m * ax;
    return (py + px / m - c) / (m + 1.0 / m);
}

}  // namespace

double PointToPointDistance(int x1, int y1, int x2, int y2) {
    return PointDistanceD(x1, y1, x2, y2);
}

double PointToPointDistance(const POINT& a, const POINT& b) {
    return PointDistanceD(a.x, a.y, b.x, b.y);
}

double PointDistanceXY(int x1, int y1, int x2, int y2) { return PointDistanceD(x1, y1, x2, y2); }

double IntPointDistance(int x1, int y1, int x2, int y2) { return PointDistanceD(x1, y1, x2, y2); }

double DoublePointDistance(double x1, double y1, double x2, double y2) {
    return PointDistanceD(x1, y1, x2, y2);
}

double PointDirectionAngle(int x1, int y1, int x2, int y2) {
    const double pi = 2.0 * std::asin(1.0);
    // atan2 yields -pi to pi, and negative results move up one turn. y is used as it stands, so
    // with y growing downward a target straight below gives pi/2.
    double a = std::atan2(double(y2) - y1, double(x2) - x1);
    if (a < 0) a += 2.0 * pi;
    return a;
}

void RoundPairToPoint(POINT& point, double x, double y) { point = Rounded(x, y); }

double PointDistanceD(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double PointToLineDistance(int px, int py, int x1, int y1, int x2, int y2) {
    double dx = double(x2) - x1, dy = double(y2) - y1;
    double len2 = dx * dx + dy * dy;
    // With integer ends the squared length is 0 or at least 1, so this catches exactly A = B and
    // keeps the divisor below from being zero.
    if (len2 < 1.0) return PointDistanceD(px, py, x2, y2);
    return std::fabs((double(py) - y1) * dx - dy * (double(px) - x1)) / std::sqrt(len2);
}

void PointToSegmentDistance(const POINT& p, const POINT& a, const POINT& b, double& nearDist,
                            double& farDist, POINT& nearPt, POINT& farPt) {
    double dA = PointToPointDistance(p, a);
    double dB = PointToPointDistance(p, b);
    // The farthest point of a segment is one of its ends, so comparing the two is enough; a tie
    // goes to A.
    if (dA >= dB) {
        farDist = dA;
        farPt = a;
    } else {
        farDist = dB;
        farPt = b;
    }
    if (a.x != b.x && a.y != b.y) {
        DPoint f = FootOnLineD(DPoint{double(p.x), double(p.y)}, DPoint{double(a.x), double(a.y)},
                               DPoint{double(b.x), double(b.y)});
        if (Between(f.x, a.x, b.x)) {
            // The distance is taken to the unrounded foot, so it can differ slightly from the
            // distance between P and nearPt.
            nearDist = PointDistanceD(p.x, p.y, f.x, f.y);
            nearPt = Rounded(f.x, f.y);
            return;
        }
    } else if (a.x == b.x && a.y != b.y) {
        if (Between(p.y, a.y, b.y)) {
            nearDist = std::fabs(double(p.x) - a.x);
            nearPt = POINT{a.x, p.y};
            return;
        }
    } else if (Between(p.x, a.x, b.x)) {
        // A = B also arrives here when P shares its x; otherwise it falls through to the
        // comparison of the ends.
        nearDist = std::fabs(double(p.y) - a.y);
        nearPt = POINT{p.x, a.y};
        return;
    }
    if (dA > dB) {
        nearDist = dB;
        nearPt = b;
    } else {
        nearDist = dA;
        nearPt = a;
    }
}

double FootOnLineDistance(const POINT& p, const POINT& a, const POINT& b, int& footX, int& footY) {
    POINT f = FootOnLine(p, a, b);
    footX = f.x;
    footY = f.y;
    return PointToPointDistance(p, f);
}

POINT FootOnLine(const POINT& p, const POINT& a, const POINT& b) {
    // Axis-parallel lines are answered directly because SlopedFootX cannot take them. A = B passes
    // this first test and is treated as a horizontal line through A.
    if (a.y == b.y) return POINT{p.x, a.y};
    if (a.x == b.x) return POINT{a.x, p.y};
    double m, c;
    int fx = RoundToNearest(SlopedFootX(p.x, p.y, a.x, a.y, b.x, b.y, m, c));
    return POINT{fx, RoundToNearest(fx * m + c)};
}

DPoint FootOnLineD(const DPoint& p, const DPoint& a, const DPoint& b) {
    if (a.y == b.y) return DPoint{p.x, a.y};
    if (a.x == b.x) return DPoint{a.x, p.y};
    double m, c;
    double x = SlopedFootX(p.x, p.y, a.x, a.y, b.x, b.y, m, c);
    return DPoint{x, x * m + c};
}

POINT InterpolatePoint(const POINT& p, const POINT& q, double t) {
    return InterpolatePoint(p.x, p.y, q.x, q.y, t);
}

POINT InterpolatePoint(int px, int py, int qx, int qy, double t) {
    // t is not clamped: 0 gives P, 1 gives Q, and values outside that range continue past the
    // ends.
    return Rounded(px + (double(qx) - px) * t, py + (double(qy) - py) * t);
}

void ExtendSegmentEnds(POINT& a, POINT& b, double lenA, double lenB) {
    if (a.x == b.x && a.y == b.y) return;
    if (a.x == b.x) {
        double s = a.y < b.y ? 1.0 : -1.0;
        a.y = RoundToNearest(a.y - s * lenA);
        b.y = RoundToNearest(b.y + s * lenB);
        return;
    }
    if (a.y == b.y) {
        double s = a.x < b.x ? 1.0 : -1.0;
        a.x = RoundToNearest(a.x - s * lenA);
        b.x = RoundToNearest(b.x + s * lenB);
        return;
    }
    double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    // Each end is placed from the opposite one along the stretched vector, so neither may be
    // overwritten before both results are ready. For (0, 0)-(30, 40), lenA = 10 makes fa = 60 / 50
    // = 1.2, and A lands on (30 - 36, 40 - 48) = (-6, -8).
    double fa = (len + lenA) / len, fb = (len + lenB) / len;
    POINT na = Rounded(b.x - dx * fa, b.y - dy * fa);
    POINT nb = Rounded(a.x + dx * fb, a.y + dy * fb);
    a = na;
    b = nb;
}

void SegmentBandCorners(POINT& a, POINT& b, int h, POINT corners[4]) {
    if (a.x == b.x && a.y == b.y) {
        corners[0] = POINT{a.x - h, a.y - h};
        corners[1] = POINT{a.x + h, a.y - h};
        corners[2] = POINT{a.x + h, a.y + h};
        corners[3] = POINT{a.x - h, a.y + h};
        return;
    }
    if (a.x == b.x) {
        // The sign makes the band reach h past each end whichever way the segment runs: from y =
        // 10 to y = 0 with h = 2, s is -2 and the corner rows are 12 and -2.
        int s = b.y >= a.y ? h : -h;
        corners[0] = POINT{a.x - h, a.y - s};
        corners[1] = POINT{a.x + h, a.y - s};
        corners[2] = POINT{a.x + h, b.y + s};
        corners[3] = POINT{a.x - h, b.y + s};
        return;
    }
    if (a.y == b.y) {
        int s = b.x >= a.x ? h : -h;
        corners[0] = POINT{a.x - s, a.y - h};
        corners[1] = POINT{b.x + s, a.y - h};
        corners[2] = POINT{b.x + s, a.y + h};
        corners[3] = POINT{a.x - s, a.y + h};
        return;
    }
    POINT original = a;
    ExtendSegmentEnds(a, b, h, h);
    // The shift A received in the extension is h along the segment; its
    // parts, swapped, give the perpendicular offset in the same rounding.
    int shiftY = std::abs(a.y - original.y);
    int shiftX = std::abs(a.x - original.x);
    long long dx = (long long)b.x - a.x, dy = (long long)b.y - a.y;
    // For (0, 0)-(30, 40) and h = 5, A has moved to (-3, -4), so the shifts are 3 and 4 and the
    // offset is (4, -3), at right angles to the segment. The first corner is (1, -7), the fourth
    // (-7, -1).
    int nx = Sign(dy) * shiftY, ny = -Sign(dx) * shiftX;
    corners[0] = POINT{a.x + nx, a.y + ny};
    corners[1] = POINT{b.x + nx, b.y + ny};
    corners[2] = POINT{b.x - nx, b.y - ny};
    corners[3] = POINT{a.x - nx, a.y - ny};
}

int CornerTurn(const POINT& p1, const POINT& p2, const POINT& p3, double minAngle, double minDist) {
    auto same = [](const POINT& u, const POINT& v) { return u.x == v.x && u.y == v.y; };
    if (same(p1, p2) || same(p1, p3)) return 0;
    if (same(p2, p3)) return 1;
    double alpha = AngleBetweenLines(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y);
    if (alpha == 0.0 || alpha == g_pi) return 0;
    // Both limits must be met before a bend is dropped: a nearly straight angle still counts as a
    // turn when P1 is minDist or more from the line P2-P3.
    if ((alpha < minAngle || std::fabs(alpha - g_pi) < minAngle) &&
        PointToLineDistance(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y) < minDist)
        return 0;
    return alpha >= g_pi ? 2 : 1;
}

int ProjectionSide(const POINT& p0, const POINT& p1, const POINT& p2) {
    double v0, v1, v2;  // positions along the segment's direction
    if (p1.x == p2.x && p1.y == p2.y) return p0.y != p1.y ? 1 : 0;
    if (p1.x == p2.x) {
        v0 = p0.y, v1 = p1.y, v2 = p2.y;
    } else if (p1.y == p2.y) {
        v0 = p0.x, v1 = p1.x, v2 = p2.x;
    } else {
        double theta = -AngleOfVectorD(double(p2.x) - p1.x, double(p2.y) - p1.y, 3);
        double c = std::cos(theta), s = std::sin(theta);
        v0 = p0.x * c - p0.y * s;
        v1 = p1.x * c - p1.y * s;
        v2 = p2.x * c - p2.y * s;
    }
    if (Between(v0, v1, v2)) return 0;
    // v0 is outside the segment here, so the nearer end is the one passed, even on a reversed
    // segment: v0 = 12, v1 = 10, v2 = 0 compares 2 with 12 and gives 1.
    return std::fabs(v0 - v1) < std::fabs(v0 - v2) ? 1 : 2;
}

void SnapDirectionTo45Degrees(POINT& out, const POINT& f, const POINT& t) {
    // T is copied first so that the early returns leave it unmoved. out may be the same object as
    // t but not as f, which is read after this write.
    out = t;
    if (f.x == t.x && f.y == t.y) return;
    double dx = double(t.x) - f.x, dy = double(t.y) - f.y;
    double g = AngleOfVectorD(dx, dy, 1) * 180.0 / g_pi;
    NormalizeDegrees(g);
    for (double exact : {0.0, 45.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0, 360.0})
        if (g == exact) return;
    const double r = 0.7071067811865476;
    double c, s;
    // Each direction owns 45 degrees centred on it, and the first sector wraps through 0. From (0,
    // 0) to (100, 30) the line is under 17 degrees off the x axis and about 104.4 long, so out
    // becomes (104, 0).
    if (g >= 337.5 || g < 22.5) c = 1, s = 0;
    else if (g < 67.5) c = r, s = r;
    else if (g < 112.5) c = 0, s = 1;
    else if (g < 157.5) c = -r, s = r;
    else if (g < 202.5) c = -1, s = 0;
    else if (g < 247.5) c = -r, s = -r;
    else if (g < 292.5) c = 0, s = -1;
    else c = r, s = -r;
    double d = std::sqrt(dx * dx + dy * dy);
    int ox = RoundToNearest(c * d), oy = RoundToNearest(s * d);
    // A diagonal keeps equal offsets, whatever the rounding did to each.
    if (ox != 0 && oy != 0 && std::abs(ox) != std::abs(oy)) oy = oy < 0 ? -std::abs(ox) : std::abs(ox);
    out = POINT{RoundToNearest(double(f.x) + ox), RoundToNearest(double(f.y) - oy)};
}

void SnapDirectionToStep(POINT& out, const POINT& f, const POINT& t, double stepDegrees) {
    out = t;
    NormalizeDegrees(stepDegrees);
    // The negated test also stops a NaN step. The lower limit keeps k small enough for an int: an
    // angle below 360 gives at most 360000.
    if (!(stepDegrees >= 0.001)) return;
    double dx = double(t.x) - f.x, dy = double(t.y) - f.y;
    double g = AngleOfVectorD(dx, dy, 1) * 180.0 / g_pi;
    NormalizeDegrees(g);
    int k = RoundToNearest(g / stepDegrees);
    if (g - k * stepDegrees == 0.0) return;
    double d = std::sqrt(dx * dx + dy * dy);
    double theta = k * stepDegrees * g_pi / 180.0;
    out = Rounded(f.x + d * std::cos(theta), f.y - d * std::sin(theta));
}

void SnapToDiagonal(const POINT& f, POINT& t) {
    long long adx = std::llabs((long long)t.x - f.x), ady = std::llabs((long long)t.y - f.y);
    // The smaller offset grows to equal the larger, which is kept. With F (0, 0), T (10, 4)
    // becomes (10, 10); a zero offset goes to the negative side, so T (10, 0) becomes (10, -10).
    if (adx < ady)
        t.x = RoundToNearest(f.x < t.x ? double(f.x) + ady : double(f.x) - ady);
    else
        t.y = RoundToNearest(f.y < t.y ? double(f.y) + adx : double(f.y) - adx);
}

int RectsIntersect(const RECT& r1, const RECT& r2) {
    return r2.bottom >= r1.top && r1.bottom >= r2.top && r1.right >= r2.left &&
           r2.right >= r1.left;
}

int RectsIntersectOr(const RECT& r1, const RECT& r2, int defaultResult) {
    if (HasNoExtent(r1) || HasNoExtent(r2)) return defaultResult;
    return RectsIntersect(r1, r2);
}

int RectNearPoint(const RECT& r, int x, int y, int tol, int defaultResult) {
    if (HasNoExtent(r)) return defaultResult;
    long long lx = x, ly = y, lt = tol;
    return ly + lt >= r.top && r.bottom >= ly - lt && lx + lt >= r.left && r.right >= lx - lt;
}

int SegmentInRect(const POINT& a, const POINT& b, const RECT& r) {
    return PtInRect(&r, a) && PtInRect(&r, b);
}

int PointOnRectEdge(const RECT& r, int x, int y) {
    return ((x == r.left || x == r.right) && r.top <= y && y <= r.bottom) ||
           ((y == r.top || y == r.bottom) && r.left <= x && x <= r.right);
}

int SegmentTouchesRect(const POINT& a, const POINT& b, const RECT& r) {
    // Catches a segment wholly inside, which may be far from the outline. One that crosses with
    // both ends outside is found by its zero distance below.
    if (PtInRect(&r, a) || PtInRect(&r, b)) return 1;
    POINT onSegment{}, onOutline{};
    return SegmentToRectOutlineDistance(a, b, r, onSegment, onOutline) < 0.01;
}

void RectCornerPoints(POINT out[5], const RECT& r) {
    out[0] = POINT{r.left, r.top};
    out[1] = POINT{r.right, r.top};
    out[2] = POINT{r.right, r.bottom};
    out[3] = POINT{r.left, r.bottom};
    // The sum is 64-bit so it cannot wrap, and the division truncates toward zero: 0 and 5 give 2,
    // where GetRectCenter gives 2.5.
    out[4] = POINT{int(((long long)r.left + r.right) / 2), int(((long long)r.top + r.bottom) / 2)};
}

void GetRectCenter(double& x, double& y, const RECT& r) {
    x = double((long long)r.left + r.right) * 0.5;
    y = double((long long)r.top + r.bottom) * 0.5;
}

void UnionBoundsRect(RECT& r1, const RECT& r2) {
    if (IsAllZero(r2)) return;
    if (IsAllZero(r1)) {
        r1 = r2;
        return;
    }
    // UnionRect ignores an empty operand, so it is used when both rectangles have width and
    // height. Otherwise the minimum and maximum below keep a flat one's edges: (0, 0, 10, 10) and
    // (20, 5, 20, 30) give (0, 0, 20, 30).
    if (HasFullExtent(r1) && HasFullExtent(r2)) {
        RECT a = r1;
        UnionRect(&r1, &a, &r2);
        return;
    }
    r1 = RECT{std::min(r1.left, r2.left), std::min(r1.top, r2.top), std::max(r1.right, r2.right),
              std::max(r1.bottom, r2.bottom)};
}

int PtInHitBox(int x0, int y0, double halfLength, double halfWidth, int px, int py, int variant) {
    if (variant == 0)
        return x0 - halfLength <= px && px <= x0 + halfLength && y0 - halfWidth <= py &&
               py <= y0 + halfWidth;
    double h = std::fabs(double(py) - y0);
    // A box of no width has no diamond (its bound would be 0/0).
    if (h > halfWidth || halfWidth <= 0.0) return 0;
    // The reach along x shrinks linearly from halfLength on the centre row to 0 at halfWidth. With
    // 20 and 10, a point 5 off the centre row may be 20 * 5 / 10 = 10 away.
    return std::fabs(double(px) - x0) <= halfLength * (halfWidth - h) / halfWidth;
}

int PtInHitBoxInt(int x0, int y0, int halfLength, int halfWidth, int px, int py, int variant) {
    if (variant == 0) {
        // This box leaves out its right and bottom edges, unlike variant 0 of PtInHitBox: with x0
        // = 0 and halfLength = 10, px = 10 misses here and hits there.
        long long l = (long long)x0 - halfLength, t = (long long)y0 - halfWidth;
        long long r = (long long)x0 + halfLength, b = (long long)y0 + halfWidth;
        return px >= l && px < r && py >= t && py < b;
    }
    return PtInHitBox(x0, y0, halfLength, halfWidth, px, py, variant);
}

namespace {

// One axis of NearestRectPoints: the coordinates on [a0, a1] and [b0, b1].
void NearestOnAxis(int a0, int a1, int b0, int b1, int& pa, int& pb) {
    if (a1 < b0) {
        pa = a1;
        pb = b0;
    } else if (b1 < a0) {
        pa = a0;
        pb = b1;
    } else {
        // Intervals that overlap or touch share one value, so this axis adds nothing to the
        // distance: [0, 10] and [4, 20] both give (4 + 10) / 2 = 7.
        pa = pb = RoundToNearest((static_cast<double>(std::max(a0, b0)) + std::min(a1, b1)) / 2.0);
    }
}

}  // namespace

double NearestRectPoints(const RECT* a, const RECT* b, POINT* pa, POINT* pb) {
    POINT p{}, q{};
    NearestOnAxis(a->left, a->right, b->left, b->right, p.x, q.x);
    NearestOnAxis(a->top, a->bottom, b->top, b->bottom, p.y, q.y);
    // Either output may be null and is then skipped, but both rectangles are read unconditionally.
    if (pa) *pa = p;
    if (pb) *pb = q;
    return IntPointDistance(p.x, p.y, q.x, q.y);
}
