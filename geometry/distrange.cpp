/*
 * Measures nearest and farthest distances, with the points where they occur, for points, segments,
 * arcs, rectangles, polylines and node outlines. Compound shapes are cut into pieces handed to
 * PointToSegmentDistance, PointToArcDistanceRange or the segment pair functions, and the results
 * are merged with strict comparisons, so the first of equal candidates wins.
 * SegmentToSegmentDistance combines a crossing test, two SegmentApproach tries and the four ends.
 * Functions returning a count or flag write no distance or point when they return 0, so callers
 * must test it first.
 */
#include "geometry/distrange.h"

#include <algorithm>
#include <cmath>
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/intersect.h"
#include "geometry/outline.h"

namespace {

double Dist(const POINT& a, const POINT& b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// A running distance range: near replaced only when strictly smaller, far
// only when strictly greater, so the first of equal candidates stays.
struct Range {
    // Each distance belongs to the point beside it and they change together. The constructor seeds
    // both pairs with one real candidate, so the range is valid even if no update follows.
    double nearDist, farDist;
    POINT nearPt, farPt;
    Range(double d, const POINT& p) : nearDist(d), farDist(d), nearPt(p), farPt(p) {}
    void Update(double n, const POINT& np, double f, const POINT& fp) {
        if (n < nearDist) {
            nearDist = n;
            nearPt = np;
        }
        if (f > farDist) {
            farDist = f;
            farPt = fp;
        }
    }
    void UpdateWithSegment(const POINT& p, const POINT& a, const POINT& b) {
        double n, f;
        POINT np, fp;
        PointToSegmentDistance(p, a, b, n, f, np, fp);
        Update(n, np, f, fp);
    }
};

// The sine is subtracted because angles turn counter-clockwise on screen while y grows downward:
// centre (0, 0), radius 10 and angle pi/2 give (0, -10).
POINT CirclePoint(double cx, double cy, double r, double angle) {
    return POINT{RoundToNearest(cx + r * std::cos(angle)), RoundToNearest(cy - r * std::sin(angle))};
}

}  // namespace

void PointToArcDistanceRange(const POINT& p, const POINT& a, const POINT& m, const POINT& b, double& nearDist,
                             double& farDist, POINT& nearPt, POINT& farPt) {
    DPoint c;
    double r = 0;
    // Without a centre there is no circle to measure against, so the chord AB stands in for the
    // arc and M is ignored.
    if (!ArcCentre3(DPoint{double(a.x), double(a.y)}, DPoint{double(m.x), double(m.y)},
                    DPoint{double(b.x), double(b.y)}, c, r)) {
        PointToSegmentDistance(p, a, b, nearDist, farDist, nearPt, farPt);
        return;
    }
    auto angle = [&](const POINT& q) { return AngleOfVectorD(q.x - c.x, q.y - c.y, 1); };
    const double aP = angle(p), a0 = angle(a), a1 = angle(m), a2 = angle(b);
    const double dA = Dist(p, a), dB = Dist(p, b);
    const double dC = std::hypot(p.x - c.x, p.y - c.y);
    // This is the value for M's direction, and M is on the arc by definition. Another direction
    // lies on the arc when it yields the same value, so the sense in which the arc runs need not
    // be known.
    const int g = CompareAngleToArc(a0, a1, a2);
    // Whether the direction opposite P lies within the arc: the farthest
    // point of the circle, Q', is then on the arc.
    const bool oppositeOnArc = CompareAngleToArc(a0 + g_pi, aP, a2 + g_pi) == g;
    int k;
    if (aP == a0 || aP == a2) {
        k = 0;
    } else if (CompareAngleToArc(a0, aP, a2) == g) {
        k = 0;
    } else {
        k = oppositeOnArc ? 1 : 2;
    }
    const bool bNearer = dB < dA;
    if (k == 0) {
        // The nearest point is on the ray from the centre through P, whether P is inside or
        // outside the circle. With r = 10 and dC = 4 the near distance is 6, and the far one is 14
        // if the opposite point is on the arc too.
        nearDist = std::fabs(r - dC);
        nearPt = CirclePoint(c.x, c.y, r, aP);
        farDist = dA < dB ? dB : dA;
        farPt = dA < dB ? b : a;
        // An arc longer than a half circle can hold both P's direction and
        // the opposite one; its farthest point is then Q', not an end.
        if (oppositeOnArc && dC + r > farDist) {
            farDist = dC + r;
            farPt = CirclePoint(c.x, c.y, r, aP + g_pi);
        }
    } else if (k == 1) {
        // The farthest point is reached through the centre, hence the sum. P's own direction
        // misses the arc, so the nearest point has to be an end, with A taken on a tie.
        farDist = dC + r;
        farPt = CirclePoint(c.x, c.y, r, aP + g_pi);
        nearDist = bNearer ? dB : dA;
        nearPt = bNearer ? b : a;
    } else {
        nearDist = bNearer ? dB : dA;
        nearPt = bNearer ? b : a;
        farDist = dA < dB ? dB : dA;
        farPt = dA < dB ? b : a;
    }
}

void PointToArcDistance(const POINT& p, const POINT& a, const POINT& m, const POINT& b, double& nearDist,
                        double& farDist) {
    POINT np, fp;
    PointToArcDistanceRange(p, a, m, b, nearDist, farDist, np, fp);
}

void RectOutlineDistanceRange(const POINT& p, RECT r, double& nearDist, double& farDist) {
    const POINT lt{r.left, r.top}, rt{r.right, r.top}, rb{r.right, r.bottom}, lb{r.left, r.bottom};
    // Any point of the outline would do as the seed. The outline is measured, not the area: for P
    // (5, 5) in (0, 0, 10, 10) the near distance is 5, not 0.
    Range range(Dist(p, lt), lt);
    range.UpdateWithSegment(p, lt, rt);
    range.UpdateWithSegment(p, rt, rb);
    range.UpdateWithSegment(p, rb, lb);
    range.UpdateWithSegment(p, lb, lt);
    nearDist = range.nearDist;
    farDist = range.farDist;
}

namespace {

// Chooses one coordinate per rectangle on one axis. Separate or touching intervals give the facing
// ends, a contained interval gives its own middle, and a partial overlap gives an end lying inside
// both: [0, 10] with [6, 20] gives 6, and the same pair exchanged gives 10. Equal values make the
// axis add nothing to the distance.
void AxisPoints(int lo1, int hi1, int lo2, int hi2, LONG& v1, LONG& v2) {
    if (lo2 >= hi1) {
        v1 = hi1;
        v2 = lo2;
    } else if (lo1 >= hi2) {
        v1 = lo1;
        v2 = hi2;
    } else if (lo1 <= lo2 && hi2 <= hi1) {
        v1 = v2 = RoundToNearest((double(lo2) + hi2) * 0.5);
    } else if (lo2 <= lo1 && hi1 <= hi2) {
        v1 = v2 = RoundToNearest((double(lo1) + hi1) * 0.5);
    } else {
        v1 = v2 = (lo2 > lo1 && lo2 < hi1) ? lo2 : hi2;
    }
}

}  // namespace

double RectToRectDistance(const RECT& r1, const RECT& r2, POINT& onR1, POINT& onR2) {
    AxisPoints(r1.left, r1.right, r2.left, r2.right, onR1.x, onR2.x);
    AxisPoints(r1.top, r1.bottom, r2.top, r2.bottom, onR1.y, onR2.y);
    return Dist(onR1, onR2);
}

double SegmentToRectOutlineDistance(const POINT& a, const POINT& b, const RECT& r, POINT& onSegment,
                                    POINT& onOutline) {
    const POINT corners[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                              {r.left, r.top}};
    double best = -1.0;
    for (int i = 0; i < 4; ++i) {
        POINT p1, p2;
        double d = SegmentToSegmentDistance(a, b, corners[i], corners[i + 1], p1, p2);
        // A negative best means that no side has been measured yet, so the first side always fills
        // both output points.
        if (best < 0 || d < best) {
            best = d;
            onSegment = p1;
            onOutline = p2;
        }
        if (d == 0.0) break;
    }
    return best;
}

void SegmentDistanceRange(const POINT& a, const POINT& b, const POINT& c, const POINT& d, double& nearDist,
                          double& farDist, POINT& nearAB, POINT& nearCD, POINT& farAB, POINT& farCD) {
    nearDist = SegmentToSegmentDistance(a, b, c, d, nearAB, nearCD);
    // The distance between points moving along two segments is greatest at a pair of ends, so
    // these four pairs are enough for the far result.
    const POINT* pairs[4][2] = {{&a, &c}, {&a, &d}, {&b, &c}, {&b, &d}};
    farDist = Dist(a, c);
    farAB = a;
    farCD = c;
    for (int i = 1; i < 4; ++i) {
        double f = Dist(*pairs[i][0], *pairs[i][1]);
        if (f > farDist) {
            farDist = f;
            farAB = *pairs[i][0];
            farCD = *pairs[i][1];
        }
    }
}

double SegmentToSegmentDistance(const POINT& a, const POINT& b, const POINT& c, const POINT& d, POINT& onAB,
                                POINT& onCD) {
    const bool abPoint = a.x == b.x && a.y == b.y;
    const bool cdPoint = c.x == d.x && c.y == d.y;
    double n, f;
    POINT np, fp;
    if (abPoint && cdPoint) {
        onAB = a;
        onCD = c;
        return Dist(a, c);
    }
    if (abPoint) {
        // With AB shrunk to a point, the nearest point found belongs to CD; in the mirrored case
        // below it belongs to AB.
        PointToSegmentDistance(a, c, d, n, f, np, fp);
        onAB = a;
        onCD = np;
        return n;
    }
    if (cdPoint) {
        PointToSegmentDistance(c, a, b, n, f, np, fp);
        onAB = np;
        onCD = c;
        return n;
    }
    POINT x;
    if (SegmentIntersect(a, b, c, d, x)) {
        onAB = onCD = x;
        return 0.0;
    }
    POINT p1, p2, q1, q2;
    double d1 = SegmentApproach(a, b, c, d, p1, p2);
    double d2 = SegmentApproach(c, d, a, b, q1, q2);
    double best = d1;
    onAB = p1;
    onCD = p2;
    // The second call ran with the segments exchanged, so q1 lies on CD and q2 on AB, and they are
    // swapped back here.
    if (d2 < d1) {
        best = d2;
        onAB = q2;
        onCD = q1;
    }
    // The approach pairs use one parameter on both segments and can miss the
    // closest pair (a T whose stem stops short of the bar). Segments that do
    // not cross are closest at an end of one of them, so the four ends are
    // checked as well; a strictly nearer end replaces the pair.
    const POINT* ends[4][3] = {{&a, &c, &d}, {&b, &c, &d}, {&c, &a, &b}, {&d, &a, &b}};
    // The first two rows are ends of AB, the last two ends of CD, which decides the side each
    // point is stored on. For the bar (0, 0)-(100, 0) and the stem (50, 10)-(50, 60), row 2 finds
    // 10 between (50, 0) and (50, 10).
    for (int i = 0; i < 4; ++i) {
        PointToSegmentDistance(*ends[i][0], *ends[i][1], *ends[i][2], n, f, np, fp);
        if (n < best) {
            best = n;
            onAB = i < 2 ? *ends[i][0] : np;
            onCD = i < 2 ? np : *ends[i][0];
        }
    }
    return best;
}

double SegmentApproach(const POINT& a, const POINT& b, const POINT& c, const POINT& d, POINT& onAB, POINT& onCD) {
    constexpr double kTiny = 1e-15;
    double x1 = a.x, x2 = b.x, x3 = c.x, y3 = c.y, x4 = d.x, y4 = d.y;
    double y1 = a.y;
    // A horizontal AB is not turned, so B may lie left of A; the code below therefore uses minima,
    // maxima and absolute differences.
    if (a.y != b.y) {
        // Turn about A so that B lies on the horizontal through A, +x side.
        double th = AngleOfVector(b.x - a.x, a.y - b.y);
        double cs = std::cos(th), sn = std::sin(th);
        auto turn = [&](const POINT& p, double& ox, double& oy) {
            double dx = double(p.x) - a.x, dy = double(p.y) - a.y;
            ox = a.x + dx * cs - dy * sn;
            oy = a.y + dx * sn + dy * cs;
        };
        double y2;
        turn(b, x2, y2);
        turn(c, x3, y3);
        turn(d, x4, y4);
    }
    const double span = std::fabs(x2 - x1);
    double t;
    if (std::fabs(x4 - x3) < kTiny) {
        double v = (x3 + x4) / 2.0;
        // CD is upright in the turned frame, so its single x is the candidate, moved to the nearer
        // end when it falls outside AB.
        if (v < std::min(x1, x2) || v > std::max(x1, x2)) v = std::fabs(v - x1) < std::fabs(v - x2) ? x1 : x2;
        t = span < kTiny ? 0.0 : std::fabs(v - x1) / span;
    } else {
        double m = (y4 - y3) / (x4 - x3);
        double lo = std::max(std::min(x1, x2), std::min(x3, x4));
        double hi = std::min(std::max(x1, x2), std::max(x3, x4));
        if (hi < lo) {
            // The x ranges do not overlap, so t goes to the end of AB facing CD. With x1 = 0, x2 =
            // 10 and CD from 15 to 20, lo = 15 exceeds hi = 10 and t becomes 1.
            t = ((x3 >= x1) == (x2 >= x1)) ? 1.0 : 0.0;
        } else if (span < kTiny) {
            t = 0.0;
        } else if (std::fabs(m) >= kTiny) {
            double xc = x3 + (y1 - y3) / m;
            if (xc < lo || xc > hi) xc = m >= 0 ? lo : hi;
            t = std::fabs(xc - x1) / span;
        } else {
            // Parallel segments are equally far apart over the whole overlap, so its lower end
            // serves as well as any other.
            t = std::fabs(lo - x1) / span;
        }
    }
    // t is a fraction of the length, which turning does not change, so it is applied to the
    // original points and nothing has to be turned back. The result is measured between the
    // rounded points.
    onAB = POINT{RoundToNearest(a.x + t * (double(b.x) - a.x)), RoundToNearest(a.y + t * (double(b.y) - a.y))};
    onCD = POINT{RoundToNearest(c.x + t * (double(d.x) - c.x)), RoundToNearest(c.y + t * (double(d.y) - c.y))};
    return Dist(onAB, onCD);
}

int PolylineDistanceRange(const POINT* points, int n, const POINT& p, double& nearDist, double& farDist,
                          POINT& nearPt, POINT& farPt) {
    // A single point passes this test and skips the loop, leaving the seed as the result. The last
    // point is not joined to the first, so a closed shape must repeat its first point.
    if (!points || n <= 0) return 0;
    Range range(Dist(p, points[0]), points[0]);
    for (int i = 0; i + 1 < n; ++i) range.UpdateWithSegment(p, points[i], points[i + 1]);
    nearDist = range.nearDist;
    farDist = range.farDist;
    nearPt = range.nearPt;
    farPt = range.farPt;
    return 1;
}

int PolylinePairDistanceRange(const POINT* pa, int na, const POINT* pb, int nb, double& nearDist, double& farDist,
                              POINT& nearA, POINT& farA, POINT& nearB, POINT& farB) {
    if (!pa || !pb || na <= 0 || nb <= 0) return 0;
    // A single point forms no segment, so the pair loop would never measure it; it is treated as a
    // point against the other polyline instead.
    if (na == 1) {
        PolylineDistanceRange(pb, nb, pa[0], nearDist, farDist, nearB, farB);
        nearA = farA = pa[0];
        return 1;
    }
    if (nb == 1) {
        PolylineDistanceRange(pa, na, pb[0], nearDist, farDist, nearA, farA);
        nearB = farB = pb[0];
        return 1;
    }
    nearDist = farDist = Dist(pa[0], pb[0]);
    nearA = farA = pa[0];
    nearB = farB = pb[0];
    for (int i = 0; i + 1 < na; ++i)
        for (int j = 0; j + 1 < nb; ++j) {
            double n, f;
            POINT nab, ncd, fab, fcd;
            SegmentDistanceRange(pa[i], pa[i + 1], pb[j], pb[j + 1], n, f, nab, ncd, fab, fcd);
            if (n < nearDist) {
                nearDist = n;
                nearA = nab;
                nearB = ncd;
            }
            if (f > farDist) {
                farDist = f;
                farA = fab;
                farB = fcd;
            }
        }
    return 1;
}

int SegmentPolylineContacts(const POINT& a, const POINT& b, const POINT* points, int n, POINT* out, int max) {
    if (!points || !out || n <= 0 || max <= 0) return 0;
    if (n == 1) {
        double nd, fd;
        POINT np, fp;
        PointToSegmentDistance(points[0], a, b, nd, fd, np, fp);
        if (nd < 0.01) {
            out[0] = points[0];
            return 1;
        }
        return 0;
    }
    int found = 0;
    // Each polyline segment adds at most one contact, the near point on AB. A contact at a shared
    // vertex is found by both neighbouring segments and is stored twice if max allows.
    for (int i = 0; i + 1 < n && found < max; ++i) {
        double nd, fd;
        POINT nab, ncd, fab, fcd;
        SegmentDistanceRange(a, b, points[i], points[i + 1], nd, fd, nab, ncd, fab, fcd);
        if (nd < 0.01) out[found++] = nab;
    }
    return found;
}

int OutlineDistanceRange(const CurveNode* nodes, int count, const POINT& p, double& nearDist, double& farDist,
                         POINT& nearPt, POINT& farPt) {
    if (!nodes || count <= 0) return 0;
    auto pt = [&](int i) { return POINT{nodes[i].x, nodes[i].y}; };
    Range range(Dist(p, pt(0)), pt(0));
    int h = 0;
    while (count > 1 && h < count - 1) {
        // Starting e at h means that a piece which sets no later end is caught by the e <= h test
        // below, which keeps the walk from looping forever. An arc takes its middle point from
        // node h + 1.
        int e = h;
        int kind = NextOutlinePiece(nodes, count, h, e);
        if (kind == kPieceEnd) break;
        if (kind == kPieceLine) {
            range.UpdateWithSegment(p, pt(h), pt(e));
        } else if (kind == kPieceArc) {
            double n, f;
            POINT np, fp;
            PointToArcDistanceRange(p, pt(h), pt(h + 1), pt(e), n, f, np, fp);
            range.Update(n, np, f, fp);
        }
        if (e <= h) break;
        h = e;
    }
    nearDist = range.nearDist;
    farDist = range.farDist;
    nearPt = range.nearPt;
    farPt = range.farPt;
    return 1;
}

int OutlineDistance(const CurveNode* nodes, int count, const POINT& p, double& nearDist, double& farDist) {
    POINT np, fp;
    return OutlineDistanceRange(nodes, count, p, nearDist, farDist, np, fp);
}
