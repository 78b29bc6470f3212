/*
 * Tests a point against one outline piece and writes the result into a HitTolerance. The pick
 * modes try the nodes first and the curve afterwards, so a node wins over the line that runs
 * through it. In mode 2 the tests hand over to their nearest versions, which replace the record
 * when the new distance is smaller than foundDistance; many pieces can thus share one HitTolerance
 * that starts with a negative foundDistance. Quadratic and cubic pieces share templates, with N as
 * the number of control points, that sample the curve. Arcs are placed by angles about their
 * centre and fall back to their two chords.
 */
#include "geometry/piecehit.h"

#include <cmath>
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/distrange.h"
#include "geometry/outline.h"

namespace {

constexpr BYTE kCodeSegment = 0;
constexpr BYTE kCodeArc = 2;
constexpr BYTE kCodeQuad = 3;
constexpr BYTE kCodeCubic = 4;
// Goes with the factor 0.001 in the sampling loops: the last sample has to land on t = 1. Sampling
// begins at 0.001, so the start point itself is not a sample.
constexpr int kSamples = 1000;

// Leaves foundDistance alone; the nearest tests set it themselves. Equal indices mark a hit on a
// node, different ones a hit between two nodes.
void Store(HitTolerance& tol, const POINT& p, int first, int second, BYTE code, double position) {
    tol.foundX = p.x;
    tol.foundY = p.y;
    tol.firstIndex = first;
    tol.secondIndex = second;
    tol.foundCode = code;
    tol.foundPosition = position;
}

// Mode 0 gives nodes their own pick distance; the other modes measure nodes with the distance used
// for curves.
double BoxSize(const HitTolerance& tol) { return tol.mode == 0 ? tol.nodePickDistance : tol.curvePickDistance; }

bool InBox(const POINT& c, double d, int px, int py) { return PtInHitBox(c.x, c.y, d, d, px, py, 0) != 0; }

// Fraction of the near point along the segment's longer axis.
double SegmentPosition(const POINT& nearPt, const POINT& a, const POINT& b) {
    // Widened before the subtraction so that coordinates far apart cannot overflow an int.
    long long ex = std::llabs(static_cast<long long>(b.x) - a.x);
    long long ey = std::llabs(static_cast<long long>(b.y) - a.y);
    if (ey < ex) return (double(nearPt.x) - a.x) / (double(b.x) - a.x);
    if (ex < ey) return (double(nearPt.y) - a.y) / (double(b.y) - a.y);
    return 0.0;
}

struct Circle {
    bool found = false;
    double cx = 0, cy = 0, r = 0;
};

// An integer radius of 0 means that no circle was found through the three points. Callers have to
// test found before they use the centre, because the angles and projected points rest on it.
Circle CircleOf(const POINT& a, const POINT& m, const POINT& b) {
    Circle c;
    int ir = 0, icx = 0, icy = 0, up = 0;
    ArcCentre3Int(a, m, b, ir, icx, icy, c.r, c.cx, c.cy, up);
    c.found = ir != 0;
    return c;
}

double AngleAbout(const Circle& c, double x, double y) { return AngleOfVectorD(x - c.cx, y - c.cy, 2); }

// Given the angle of a test point from AngleAbout, this projects that point onto the circle. The
// sine is subtracted because y grows downward on the grid, so the two functions have to keep the
// same sense of angle.
POINT CirclePointAt(const Circle& c, double angle) {
    return POINT{RoundToNearest(c.cx + c.r * std::cos(angle)), RoundToNearest(c.cy - c.r * std::sin(angle))};
}

double NearOnSegment(const POINT& p, const POINT& a, const POINT& b, POINT& nearPt) {
    double n, f;
    POINT fp;
    PointToSegmentDistance(p, a, b, n, f, nearPt, fp);
    return n;
}

// The arc part that the angle tests name: 0 for A–M, 1 for M–B, −1 when they
// place the point on neither part or on both.
int ArcPart(const Circle& c, const POINT& a, const POINT& m, const POINT& b, int px, int py, int& t2, int& t3) {
    // A point between A and M makes A–P–M turn the same way as A–M–B, while M–P–B turns the other
    // way. With A, M, B at 0, 90 and 180 degrees and P at 45, t2 equals t1 and t3 does not, so the
    // part is 0. t2 and t3 are handed out because HitTestArc3Nearest also has to know whether one
    // of them is −1.
    double aA = AngleAbout(c, a.x, a.y), aM = AngleAbout(c, m.x, m.y), aB = AngleAbout(c, b.x, b.y);
    double aP = AngleAbout(c, px, py);
    int t1 = CompareAngleToArc(aA, aM, aB);
    t2 = CompareAngleToArc(aA, aP, aM);
    t3 = CompareAngleToArc(aM, aP, aB);
    if (t1 == t2 && t1 != t3) return 0;
    if (t1 != t2 && t1 == t3) return 1;
    return -1;
}

// When the angle tests are undecided the point still lies within the pick
// distance of the circle; the part whose chord is nearer names it, so that the
// record never keeps indices of an earlier test.
int NearerChordPart(const POINT& p, const POINT& a, const POINT& m, const POINT& b) {
    POINT np;
    return NearOnSegment(p, m, b, np) < NearOnSegment(p, a, m, np) ? 1 : 0;
}

template <int N>
void BezierPoint(const POINT (&piece)[N], double t, double& x, double& y) {
    double px[N], py[N];
    for (int i = 0; i < N; ++i) {
        px[i] = piece[i].x;
        py[i] = piece[i].y;
    }
    // De Casteljau's scheme: each level blends neighbouring points until one is left. Controls 0,
    // 10, 0 at t = 0.5 give 5, 5 and then 5. Working on copies in double keeps the piece unchanged
    // and delays rounding until a hit is stored.
    for (int level = N - 1; level > 0; --level)
        for (int i = 0; i < level; ++i) {
            px[i] = px[i] + (px[i + 1] - px[i]) * t;
            py[i] = py[i] + (py[i + 1] - py[i]) * t;
        }
    x = px[0];
    y = py[0];
}

template <int N>
RECT BezierBounds(const POINT (&piece)[N]) {
    // N has to be 3 or 4, since any size other than 3 is read as a cubic with four points.
    RECT r;
    if constexpr (N == 3)
        QuadBezierBounds(piece[0], piece[1], piece[2], r);
    else
        CubicBezierBounds(piece[0], piece[1], piece[2], piece[3], r);
    return r;
}

template <int N>
int CloseHit(const POINT (&piece)[N], int px, int py, POINT& out, double& tOut, double tol) {
    RECT box = BezierBounds(piece);
    // The box is a cheap test before the sampling. The extra unit covers the rounding of tol and
    // the right and bottom edges, which PtInRect does not count as inside.
    int grow = RoundToNearest(tol) + 1;
    InflateRect(&box, grow, grow);
    if (!PtInRect(&box, POINT{px, py})) return 0;
    // Starting best at the tolerance makes a sample count only if it is strictly nearer than that.
    // Without a hit, out and tOut are left as they were.
    double best = tol, bestT = 0, bx = 0, by = 0;
    bool found = false;
    for (int i = 1; i <= kSamples; ++i) {
        double t = i * 0.001, x, y;
        BezierPoint(piece, t, x, y);
        double l = std::hypot(px - x, py - y);
        if (l < best) {
            best = l;
            bestT = t;
            bx = x;
            by = y;
            found = true;
        } else if (found && l - best > 0.1 * tol) {
            // Once a hit is found, the scan stops when the curve moves away from the best sample
            // by more than a tenth of the tolerance. With tol = 10 and a best distance of 4 it
            // stops beyond 5. A later bend of the curve that comes nearer still is therefore not
            // looked at.
            break;
        }
    }
    if (!found) return 0;
    out = POINT{RoundToNearest(bx), RoundToNearest(by)};
    tOut = bestT;
    return 1;
}

template <int N>
int BezierNearest(const POINT (&piece)[N], int px, int py, HitTolerance& tol, BYTE code) {
    // A negative foundDistance means that nothing has been recorded yet, so the piece must be
    // sampled. Otherwise a point outside the box can skip the 1000 samples when the box is no
    // nearer than the record. A point inside the box gets no such shortcut.
    if (tol.foundDistance >= 0) {
        RECT box = BezierBounds(piece);
        if (!PtInRect(&box, POINT{px, py})) {
            double n, f;
            RectOutlineDistanceRange(POINT{px, py}, box, n, f);
            if (n >= tol.foundDistance) return 0;
        }
    }
    bool improved = false;
    double keptT = 0, kx = 0, ky = 0;
    for (int i = 1; i <= kSamples; ++i) {
        double t = i * 0.001, x, y;
        BezierPoint(piece, t, x, y);
        double l = std::hypot(px - x, py - y);
        // Unlike CloseHit this runs through the whole curve, since a later stretch may be nearer.
        // On equal distances the earlier record stays.
        if (tol.foundDistance < 0 || tol.foundDistance > l) {
            tol.foundDistance = l;
            keptT = t;
            kx = x;
            ky = y;
            improved = true;
        }
    }
    if (!improved) return 0;
    Store(tol, POINT{RoundToNearest(kx), RoundToNearest(ky)}, 0, N - 1, code, keptT);
    return 1;
}

template <int N>
int BezierHit(const POINT (&piece)[N], int px, int py, HitTolerance& tol, BYTE code) {
    const double d = BoxSize(tol);
    // The order decides between overlapping boxes: the start comes first, then in mode 0 the
    // controls, then the end, and the curve last. Controls are left out in the other modes because
    // they need not lie on the curve.
    if (InBox(piece[0], d, px, py)) {
        Store(tol, piece[0], 0, 0, code, 0.0);
        return 1;
    }
    if (tol.mode == 0)
        for (int i = 1; i < N - 1; ++i)
            if (InBox(piece[i], tol.nodePickDistance, px, py)) {
                Store(tol, piece[i], i, i, code, 0.0);
                return 1;
            }
    if (InBox(piece[N - 1], d, px, py)) {
        Store(tol, piece[N - 1], N - 1, N - 1, code, 1.0);
        return 1;
    }
    POINT q;
    double t;
    if (CloseHit(piece, px, py, q, t, tol.curvePickDistance)) {
        Store(tol, q, 0, N - 1, code, t);
        return 1;
    }
    return 0;
}

}  // namespace

int HitTestSegmentNearest(int px, int py, const POINT& a, const POINT& b, HitTolerance& tol) {
    POINT np;
    double n = NearOnSegment(POINT{px, py}, a, b, np);
    // Equal distances keep the earlier record, so of two segments that meet at the nearest point
    // the one tested first is reported.
    if (tol.foundDistance >= 0 && tol.foundDistance <= n) return 0;
    Store(tol, np, 0, 1, kCodeSegment, SegmentPosition(np, a, b));
    tol.foundDistance = n;
    return 1;
}

int HitTestSegment(int px, int py, const POINT& a, const POINT& b, HitTolerance& tol) {
    if (tol.mode == 2) return HitTestSegmentNearest(px, py, a, b, tol);
    const double d = BoxSize(tol);
    // The end boxes come before the distance test. A point close to an end is close to the segment
    // too and would otherwise be reported as a hit between the nodes.
    if (InBox(a, d, px, py)) {
        Store(tol, a, 0, 0, kCodeSegment, 0.0);
        return 1;
    }
    if (InBox(b, d, px, py)) {
        Store(tol, b, 1, 1, kCodeSegment, 1.0);
        return 1;
    }
    POINT np;
    double n = NearOnSegment(POINT{px, py}, a, b, np);
    if (n >= tol.curvePickDistance) return 0;
    Store(tol, np, 0, 1, kCodeSegment, SegmentPosition(np, a, b));
    return 1;
}

int HitTestArc3(int px, int py, const POINT& a, const POINT& m, const POINT& b, HitTolerance& tol) {
    if (tol.mode == 2) return HitTestArc3Nearest(px, py, a, m, b, tol);
    const double d = BoxSize(tol);
    const POINT* pts[3] = {&a, &m, &b};
    for (int i = 0; i < 3; ++i)
        if (InBox(*pts[i], d, px, py)) {
            Store(tol, *pts[i], i, i, kCodeArc, i == 2 ? 1.0 : 0.0);
            return 1;
        }
    const POINT p{px, py};
    Circle c = CircleOf(a, m, b);
    // Without a circle the arc is treated as the two chords A–M and M–B. The first chord within
    // the pick distance wins, even if the second is nearer.
    if (!c.found) {
        POINT nAM, nMB;
        double dAM = NearOnSegment(p, a, m, nAM), dMB = NearOnSegment(p, m, b, nMB);
        if (dAM < tol.curvePickDistance)
            Store(tol, nAM, 0, 1, kCodeArc, 0.0);
        else if (dMB < tol.curvePickDistance)
            Store(tol, nMB, 1, 2, kCodeArc, 0.0);
        else
            return 0;
        return 1;
    }
    double n, f;
    PointToArcDistance(p, a, m, b, n, f);
    if (n >= tol.curvePickDistance) return 0;
    int t2, t3;
    int part = ArcPart(c, a, m, b, px, py, t2, t3);
    // The distance test has already accepted the hit, so an undecided part must not reject it; the
    // nearer chord supplies the indices.
    if (part < 0) part = NearerChordPart(p, a, m, b);
    Store(tol, CirclePointAt(c, AngleAbout(c, px, py)), part, part + 1, kCodeArc, 0.0);
    return 1;
}

int HitTestArc3Nearest(int px, int py, const POINT& a, const POINT& m, const POINT& b, HitTolerance& tol) {
    const POINT p{px, py};
    auto byChords = [&]() {
        POINT nAM, nMB;
        double dAM = NearOnSegment(p, a, m, nAM), dMB = NearOnSegment(p, m, b, nMB);
        bool second = dMB < dAM;
        double dist = second ? dMB : dAM;
        if (tol.foundDistance >= 0 && tol.foundDistance <= dist) return 0;
        Store(tol, second ? nMB : nAM, second ? 1 : 0, second ? 2 : 1, kCodeArc, 0.0);
        tol.foundDistance = dist;
        return 1;
    };
    Circle c = CircleOf(a, m, b);
    if (!c.found) return byChords();
    double n, f;
    PointToArcDistance(p, a, m, b, n, f);
    if (tol.foundDistance >= 0 && tol.foundDistance <= n) return 0;
    int t2, t3;
    int part = ArcPart(c, a, m, b, px, py, t2, t3);
    // A −1 from either angle test means that no direction came out of it, and the chords then
    // decide. A part of −1 alone is milder: both tests gave a direction but did not single out one
    // part, so the arc's own distance is kept.
    if (t2 == -1 || t3 == -1) return byChords();
    if (part < 0) part = NearerChordPart(p, a, m, b);
    Store(tol, CirclePointAt(c, AngleAbout(c, px, py)), part, part + 1, kCodeArc, 0.0);
    tol.foundDistance = n;
    return 1;
}

int HitTestQuadBezier(int px, int py, const POINT& p0, const POINT& c, const POINT& p2, HitTolerance& tol) {
    if (tol.mode == 2) return HitTestQuadBezierNearest(px, py, p0, c, p2, tol);
    // The points are gathered into a real array so that the template can take N from its type.
    const POINT piece[3] = {p0, c, p2};
    return BezierHit(piece, px, py, tol, kCodeQuad);
}

int HitTestQuadBezierNearest(int px, int py, const POINT& p0, const POINT& c, const POINT& p2, HitTolerance& tol) {
    const POINT piece[3] = {p0, c, p2};
    return BezierNearest(piece, px, py, tol, kCodeQuad);
}

int HitTestCubicBezier(int px, int py, const POINT& p0, const POINT& c1, const POINT& c2, const POINT& p3,
                       HitTolerance& tol) {
    if (tol.mode == 2) return HitTestCubicBezierNearest(px, py, p0, c1, c2, p3, tol);
    const POINT piece[4] = {p0, c1, c2, p3};
    return BezierHit(piece, px, py, tol, kCodeCubic);
}

int HitTestCubicBezierNearest(int px, int py, const POINT& p0, const POINT& c1, const POINT& c2, const POINT& p3,
                              HitTolerance& tol) {
    const POINT piece[4] = {p0, c1, c2, p3};
    return BezierNearest(piece, px, py, tol, kCodeCubic);
}

int QuadBezierCloseHit(const POINT piece[3], int px, int py, POINT& out, double& t, double tolerance) {
    // The parameter piece[3] is really a pointer and has lost its length. Copying it into a local
    // array gives CloseHit the N = 3 it needs.
    const POINT p[3] = {piece[0], piece[1], piece[2]};
    return CloseHit(p, px, py, out, t, tolerance);
}

int CubicBezierCloseHit(const POINT piece[4], int px, int py, POINT& out, double& t, double tolerance) {
    const POINT p[4] = {piece[0], piece[1], piece[2], piece[3]};
    return CloseHit(p, px, py, out, t, tolerance);
}
