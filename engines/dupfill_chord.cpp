// Division of the copy fill's guide by chord stepping: from the start of a
// copy, its end is the first point of the guide at straight distance step
// and the next start the first point at distance interval. Lines and
// three-point arcs are cut exactly by the stepping circle. Unless the
// remainder is kept, the interval is then searched so that the copies
// reach the end of the guide.
#include <cmath>
#include <cstring>

#include "engines/dupfill.h"
#include "engines/enginegeom.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/distrange.h"
#include "geometry/numeric.h"
#include "geometry/polyline_engine.h"

namespace {

// The reciprocal of kDamping, 1 / 0.618 = 1.618123, so one growth of the factor f cancels one
// earlier damping. Change the two together.
constexpr double kGolden = 1.6181229773462784;
constexpr double kDamping = 0.618;
constexpr double kLowDamping = 0.33;
constexpr int kMaxPasses = 20;
// Limits the trial walks of each search phase. Rejected tries count here but not towards
// kMaxPasses, so a phase meets this limit before the other.
constexpr int kMaxWalks = 19;
constexpr int kMaxStalls = 3;
constexpr double kStallChange = 0.1;
constexpr double kNoChange = 1e-6;
constexpr double kSmallRemainder = 2.0;
constexpr double kFinishShare = 0.05;
// A point farther than this from an arc's circle is not on the arc.
constexpr double kArcTolerance = 1.0;
// Bound adjustment never needs more rounds than this; a damaged value
// (not a number, infinite) must not keep it going.
constexpr int kMaxBoundRounds = 200;

POINT At(const EnginePoint& p) { return POINT{p.x, p.y}; }
bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
double Dist(const POINT& a, const POINT& b) { return PointToPointDistance(a, b); }

// Circle through an arc's three points. The centre stays in floating point because crossings are
// computed from it; the other members mean nothing unless ok is set.
struct ArcCircle {
    double cx = 0.0, cy = 0.0, r = 0.0;
    int direction = 0;  // 1 towards increasing angle (y up)
    bool ok = false;
};

double AngleAround(const ArcCircle& c, double x, double y) { return AngleOfVectorD(x - c.cx, y - c.cy, 0); }

ArcCircle CircleOf(const POINT& a, const POINT& m, const POINT& b) {
    ArcCircle c;
    int radius = 0, cx = 0, cy = 0, radiusUp = 0;
    ArcCentre3Int(a, m, b, radius, cx, cy, c.r, c.cx, c.cy, radiusUp);
    c.ok = radiusUp > 0;
    if (!c.ok) return c;
    const double aa = AngleAround(c, a.x, a.y), am = AngleAround(c, m.x, m.y), ab = AngleAround(c, b.x, b.y);
    // The middle point decides the direction: if the sweep from A reaches M no later than B, the
    // arc runs in direction 1. With A, M, B at 0, 90 and 180 degrees, 90 <= 180 gives 1; with M at
    // 270 it gives 0.
    c.direction = AngleSweep(aa, am, 1) <= AngleSweep(aa, ab, 1) ? 1 : 0;
    return c;
}

// Of the two candidates, the one met first moving from A along the arc.
POINT PickArcCrossing(const POINT& a, const POINT& m, const POINT& b, const POINT& x1, const POINT& x2) {
    // A start that lies on the stepping circle is itself the first point met, so it is returned
    // before angles are compared.
    if (Same(a, x1)) return x1;
    if (Same(a, x2)) return x2;
    const ArcCircle c = CircleOf(a, m, b);
    if (!c.ok) return x1;
    const double aa = AngleAround(c, a.x, a.y);
    // The same test is put to the pairs (M, B) and (x1, x2), both seen from A. Equal answers mean
    // x1 comes before x2 just as M comes before B.
    const int r1 = CompareAngleToArc(aa, AngleAround(c, m.x, m.y), AngleAround(c, b.x, b.y));
    const int r2 = CompareAngleToArc(aa, AngleAround(c, x1.x, x1.y), AngleAround(c, x2.x, x2.y));
    return r1 == r2 ? x1 : x2;
}

// Intersects the stepping circle with the arc's whole circle, then lets PickArcCrossing choose.
// The result may lie outside the arc, which is why FindChordPoint checks the distance range first
// and locates the point afterwards.
POINT CircleArcCrossing(const POINT& centre, double radius, const POINT& a, const POINT& m, const POINT& b) {
    const ArcCircle c = CircleOf(a, m, b);
    if (!c.ok) return a;
    const double d = PointDistanceD(centre.x, centre.y, c.cx, c.cy);
    const double alpha = std::atan2(centre.y - c.cy, centre.x - c.cx);
    // Law of cosines in the triangle of the two centres and a crossing; beta is the angle at the
    // arc's centre. With d = r = 100 and radius 100 the cosine is 10000 / 20000 = 0.5, so the
    // crossings lie 60 degrees either side of alpha. Concentric circles would divide by zero and
    // take 1.
    double cosBeta = d > 0.0 ? (d * d + c.r * c.r - radius * radius) / (2.0 * d * c.r) : 1.0;
    // Floating-point error can push the cosine slightly past 1 at a tangent, and acos would then
    // return not-a-number.
    cosBeta = cosBeta > 1.0 ? 1.0 : (cosBeta < -1.0 ? -1.0 : cosBeta);
    const double beta = std::acos(cosBeta);
    POINT x[2];
    for (int i = 0; i < 2; ++i) {
        double phi = i == 0 ? alpha - beta : alpha + beta;
        NormalizeAngle(phi);
        x[i] = POINT{RoundToInt(c.cx + c.r * std::cos(phi)), RoundToInt(c.cy + c.r * std::sin(phi))};
    }
    return PickArcCrossing(a, m, b, x[0], x[1]);
}

// 0, 1, 2 on the arc's points; 3 between the first and the middle point,
// 4 between the middle and the last; -1 off the arc.
int LocateOnArc(const POINT& a, const POINT& m, const POINT& b, const POINT& p) {
    if (Same(p, a)) return 0;
    if (Same(p, m)) return 1;
    if (Same(p, b)) return 2;
    const ArcCircle c = CircleOf(a, m, b);
    // Rounding to whole coordinates moves a crossing by at most about 0.71 from its circle, so a
    // tolerance of 1 accepts rounded points.
    if (!c.ok || std::fabs(PointDistanceD(p.x, p.y, c.cx, c.cy) - c.r) > kArcTolerance) return -1;
    const double aa = AngleAround(c, a.x, a.y);
    const double toP = AngleSweep(aa, AngleAround(c, p.x, p.y), c.direction);
    // Sweeps are measured from A in the arc's own direction, so a point on the circle but beyond B
    // has the larger sweep and is rejected.
    if (toP > AngleSweep(aa, AngleAround(c, b.x, b.y), c.direction)) return -1;
    return toP <= AngleSweep(aa, AngleAround(c, m.x, m.y), c.direction) ? 3 : 4;
}

// The point of the arc's circle halfway by angle from P to the arc's end B,
// coordinates truncated.
POINT ArcPointBetween(const POINT& a, const POINT& m, const POINT& b, const POINT& p) {
    const ArcCircle c = CircleOf(a, m, b);
    if (!c.ok) return POINT{(p.x + b.x) / 2, (p.y + b.y) / 2};
    const double angle = AngleLerp(AngleAround(c, p.x, p.y), AngleAround(c, b.x, b.y), c.direction, 0.5);
    return POINT{static_cast<int>(c.cx + c.r * std::cos(angle)), static_cast<int>(c.cy - c.r * std::sin(angle))};
}

// Of the circle's two crossings with line AB, one on the segment, the one
// nearer to A (a tie to the farther candidate).
POINT CircleSegmentCrossing(const POINT& centre, double radius, const POINT& a, const POINT& b) {
    const DPoint f = FootOnLineD(DPoint{double(centre.x), double(centre.y)}, DPoint{double(a.x), double(a.y)},
                                 DPoint{double(b.x), double(b.y)});
    const double toFoot = PointDistanceD(centre.x, centre.y, f.x, f.y);
    // Pythagoras gives half the chord that the circle cuts from the line: radius 5 and foot
    // distance 3 give h = 4. A negative square is taken as a tangent, with both candidates at the
    // foot.
    const double h2 = radius * radius - toFoot * toFoot;
    const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
    // A and B must differ, since the direction is divided by their distance; FindChordPoint skips
    // segments of zero length.
    const double len = Dist(a, b);
    const double ux = (double(b.x) - a.x) / len, uy = (double(b.y) - a.y) / len;
    const POINT x1 = {RoundToInt(f.x - h * ux), RoundToInt(f.y - h * uy)};
    const POINT x2 = {RoundToInt(f.x + h * ux), RoundToInt(f.y + h * uy)};
    const bool in1 = engine::InBox(x1, a, b) != 0, in2 = engine::InBox(x2, a, b) != 0;
    const bool x2Nearer = Dist(x2, a) <= Dist(x1, a);
    if (!in1 && (in2 || x2Nearer)) return x2;
    if (in1 && in2 && x2Nearer) return x2;
    return x1;
}

}  // namespace

// One walk's result.
struct CDupFillEngine::Walk {
    POINT* pairs = nullptr;
    int count = 0;
    double r = 0.0;
    double q = 0.0;
    POINT p = {0, 0};
    int state = 0;
};

// Searches segment by segment from vertex from and returns the crossing in the first one that has
// it. i1 and i2 bracket the crossing by vertex index and are equal when it falls on a vertex;
// StepAlongPath relies on this to cut the path. Returns -1 when nothing up to last is at that
// distance.
int CDupFillEngine::FindChordPoint(const EnginePoint* path, int from, int last, int cx, int cy, POINT& out, int& i1,
                                   int& i2, double radius) const {
    const POINT c = {cx, cy};
    CPolylineEngine runs;
    for (int start = from;;) {
        int i = 0;
        const int kind = runs.NextSegmentKind(path, last + 1, start, i);
        if (kind < 0 || kind == 255 || i > last) return -1;
        if (kind == kPointArcMiddle) {
            const POINT a = At(path[i - 2]), m = At(path[i - 1]), b = At(path[i]);
            double nearDist = 0.0, farDist = 0.0;
            POINT nearPt, farPt;
            PointToArcDistanceRange(c, a, m, b, nearDist, farDist, nearPt, farPt);
            // Distance varies continuously along the arc, so a radius between the nearest and
            // farthest distance must be reached somewhere on it.
            if (nearDist <= radius && radius <= farDist) {
                out = CircleArcCrossing(c, radius, a, m, b);
                // Offsets from the arc's end index i, chosen by LocateOnArc's result. With i = 6
                // the arc is vertices 4, 5, 6: place 1 gives 5 and 5, place 3 gives 4 and 5, place
                // 4 gives 5 and 6.
                static constexpr int kLower[] = {-2, -1, 0, -2, -1};
                static constexpr int kUpper[] = {-2, -1, 0, -1, 0};
                const int place = LocateOnArc(a, m, b, out);
                if (place < 0) return -1;
                i1 = i + kLower[place];
                i2 = i + kUpper[place];
                return 1;
            }
        } else {
            const POINT a = At(path[i - 1]), b = At(path[i]);
            double nearDist = 0.0, farDist = 0.0;
            POINT nearPt, farPt;
            PointToSegmentDistance(c, a, b, nearDist, farDist, nearPt, farPt);
            if (!Same(a, b) && nearDist <= radius && radius <= farDist) {
                out = CircleSegmentCrossing(c, radius, a, b);
                i1 = Same(out, b) ? i : i - 1;
                i2 = Same(out, a) ? i - 1 : i;
                return 1;
            }
        }
        start = i;
    }
}

// Each round starts with c equal to path[j]. The step gives the copy's end, the interval gives the
// next start, and the path is then cut so that it begins at that start.
POINT* CDupFillEngine::StepAlongPath(EnginePoint* source, int n, double step, double interval, Walk& walk) {
    // The walk cuts a copy of the guide, kept at the temporary end.
    auto* path = static_cast<EnginePoint*>(AllocTemp(static_cast<std::size_t>(n), sizeof(EnginePoint)));
    std::memcpy(path, source, sizeof(EnginePoint) * static_cast<std::size_t>(n));
    walk = Walk{};
    // An empty allocation marks where the pairs begin. They grow by two points at a time and are
    // indexed as one array, so nothing else may be allocated at the low end during the walk.
    walk.pairs = static_cast<POINT*>(Alloc(0, sizeof(POINT)));
    const POINT last = n > 0 ? At(path[n - 1]) : POINT{0, 0};
    POINT c = n > 0 ? At(path[0]) : POINT{0, 0};
    walk.p = c;
    for (int j = 0; n >= 2 && j < n - 1;) {
        POINT e, next;
        int i1 = 0, i2 = 0, k1 = 0, k2 = 0;
        // The step no longer fits from c. The remainder is measured from the copy already placed,
        // and one more interval is tried because it may be shorter than the step.
        if (FindChordPoint(path, j, n - 1, c.x, c.y, e, i1, i2, step) < 0) {
            if (walk.count == 0) break;
            walk.r = Dist(walk.pairs[walk.count - 1], last);
            walk.p = c;
            walk.state = 3;
            if (FindChordPoint(path, j, n - 1, c.x, c.y, next, k1, k2, interval) >= 0) {
                walk.p = next;
                walk.state = 2;
            }
            walk.q = Dist(walk.p, last);
            break;
        }
        Alloc(2, sizeof(POINT));
        walk.pairs[walk.count++] = c;
        walk.pairs[walk.count++] = e;
        if (FindChordPoint(path, j, n - 1, c.x, c.y, next, k1, k2, interval) < 0) {
            walk.r = Dist(e, last);
            walk.q = Dist(c, last);
            walk.p = c;
            walk.state = 1;
            break;
        }
        // The lower index is the arc's middle point, so the new start lies on or after it. The old
        // middle would now be behind the start, and the three points would describe a different
        // arc.
        if (path[k1].code == kPointArcMiddle) {
            // The arc now starts at the new start; its middle moves between
            // the new start and the arc's end.
            const POINT middle = ArcPointBetween(At(path[k1 - 1]), At(path[k1]), At(path[k1 + 1]), next);
            path[k1 - 1].Set(next.x, next.y, kPointLine);
            path[k1].Set(middle.x, middle.y, kPointArcMiddle);
            j = k1 - 1;
        } else if (k1 == k2) {
            j = k1;
        } else {
            // The new start replaces the vertex before it. On the first half of an arc this moves
            // the arc's first point while its middle and end stay valid.
            path[k1].Set(next.x, next.y, kPointLine);
            j = k1;
        }
        c = next;
    }
    // A guide too short for a single step still gets one copy, from its first point to its last,
    // with no remainder.
    if (n < 2 || walk.count == 0) {
        SetTop(walk.pairs);
        Alloc(2, sizeof(POINT));
        walk.pairs[0] = n > 0 ? At(path[0]) : POINT{0, 0};
        walk.pairs[1] = last;
        walk.count = 2;
        walk.r = walk.q = 0.0;
        walk.state = 0;
    }
    FreeTemp(sizeof(EnginePoint) * static_cast<std::size_t>(n));
    return walk.pairs;
}

// Used when the first walk placed a single copy: keeps it and adds a second that ends on the
// guide's last point. The second start is found by walking the reversed path. On failure the path
// and the accepted pairs are as before.
int CDupFillEngine::PlaceFromEnd(EnginePoint* path, int n, double interval, POINT*& accepted, int& count) {
    auto reverse = [&] {
        for (int i = 0, k = n - 1; i < k; ++i, --k) std::swap(path[i], path[k]);
    };
    reverse();
    POINT e;
    int i1 = 0, i2 = 0;
    const int found = FindChordPoint(path, 0, n - 1, path[0].x, path[0].y, e, i1, i2, interval);
    reverse();
    if (found < 0) return -1;
    // Saved before the release, because the new block may overlay the old one.
    const POINT first[2] = {accepted[0], accepted[1]};
    FreeTemp(sizeof(POINT) * static_cast<std::size_t>(count));
    accepted = static_cast<POINT*>(AllocTemp(4, sizeof(POINT)));
    accepted[0] = first[0];
    accepted[1] = first[1];
    accepted[2] = e;
    accepted[3] = At(path[n - 1]);
    count = 4;
    return 1;
}

namespace {

// Bounds of the interval search: delta is shrunk or grown (and f with it)
// until I + delta stays inside (lo, hi), or aimed at the middle.
void KeepInsideBounds(double I, double& delta, double& f, double lo, double hi) {
    if (I + delta >= hi) {
        if (I > hi && delta < 0.0) {
            for (int n = 0; I + delta >= hi && n < kMaxBoundRounds; ++n) {
                f *= kGolden;
                delta *= f;
            }
        } else if (I < hi && delta > 0.0) {
            for (int n = 0; I + delta >= hi && n < kMaxBoundRounds; ++n) {
                f *= kDamping;
                delta *= f;
            }
        } else {
            f = 1.0;
            delta = (hi + lo) / 2.0 - I;
        }
    }
    // Tested after the upper bound, since the correction above may have carried the value below
    // lo.
    if (I + delta <= lo) {
        if (I > lo && delta < 0.0) {
            for (int n = 0; I + delta <= lo && n < kMaxBoundRounds; ++n) {
                f *= kDamping;
                delta *= f;
            }
        } else if (I < lo && delta > 0.0) {
            for (int n = 0; I + delta <= lo && n < kMaxBoundRounds; ++n) {
                f *= kGolden;
                delta *= f;
            }
        } else {
            f = 1.0;
            delta = (lo + hi) / 2.0 - I;
        }
    }
}

// Ends a stall count: true when the search should stop.
bool Stalled(double change, int& stalls) {
    if (std::fabs(change) >= kStallChange) {
        stalls = 0;
        return false;
    }
    if (std::fabs(change) < kNoChange) return true;
    return ++stalls > kMaxStalls;
}

}  // namespace

void CDupFillEngine::PlaceByChord(const EnginePoint* outline, int count, int count2, double* step,
                                  double* interval) {
    CPolylineEngine expander;
    int n = 0;
    const std::size_t free = GetFreeSize();
    const int size = free > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(free);
    const EnginePoint* expanded = expander.ExpandCurvesEx(outline, count, GetTop(), size, count2, n);
    if (!expanded || n <= 0) {
        PlaceAtBase(static_cast<POINT*>(GetTop()), 0);
        return;
    }
    // Claims the points the expander left in free space, so that later walks allocate beyond them.
    // This path must stay unchanged, as each walk cuts its own copy of it.
    auto* path = static_cast<EnginePoint*>(Alloc(static_cast<std::size_t>(n), sizeof(EnginePoint)));
    if (n > 0 && static_cast<const void*>(expanded) != path)
        std::memmove(path, expanded, sizeof(EnginePoint) * static_cast<std::size_t>(n));
    Walk first;
    StepAlongPath(path, n, *step, *interval, first);
    if (m_nRemainderMode == kRemainderKeep) {
        PlaceAtBase(first.pairs, first.count);
        return;
    }
    ChordSearch(path, n, *step, interval, first);
}

// The interval search: phase A tries to fit one copy more, phase B spreads
// the remainder; the finish settles the last copy's end.
void CDupFillEngine::ChordSearch(EnginePoint* path, int n, double S, double* interval, Walk& first) {
    const double I0 = *interval;
    // The best pairs so far are kept at the temporary end, out of reach of the walks that reuse
    // the low end. A must match the number of points held there, because accept and PlaceFromEnd
    // release by that count.
    auto* accepted = static_cast<POINT*>(MoveToTemp(first.pairs, sizeof(POINT) * first.count));
    // Every later walk writes its pairs from here.
    auto* mark = static_cast<POINT*>(GetTop());
    int A = first.count;
    double B = first.r;
    const int O = first.count / 2, P = O - 1;
    double f = 1.0, delta = 0.0, I = I0, r = first.r, q = first.q, lo = 0.0, hi = 0.0, N = 0.0;
    int C = first.count, g = 0, h = 0, t = 0;
    Walk walk;
    auto rewalk = [&](double length) {
        SetTop(mark);
        StepAlongPath(path, n, S, length, walk);
    };
    auto accept = [&]() {
        FreeTemp(sizeof(POINT) * static_cast<std::size_t>(A));
        accepted = static_cast<POINT*>(MoveToTemp(walk.pairs, sizeof(POINT) * walk.count));
        A = walk.count;
    };
    // A remainder of at least half an interval is worth another copy, so the interval is
    // shortened. With r = 60, I0 = 100 and five copies, the search runs between 460 / 6 = 76.7 and
    // 100.
    if (I0 > 0.0 && first.r / I0 >= 0.5) {
        lo = (first.r + P * I0) / (O + 1);
        hi = I0;
        bool fromEnd = false;
        double beforeLast = I;
        while (g < kMaxPasses) {
            const double Ib = I, rb = r, db = delta;
            if (g == 0) {
                if (C < 4) {
                    if (PlaceFromEnd(path, n, I, accepted, A) > 0) {
                        fromEnd = true;
                        break;
                    }
                } else {
                    // The part of the step that is missing at the end is shared among the
                    // intervals: S = 100, q = 70 and five copies give -30 / 4 = -7.5.
                    delta = -((S - q) / (C / 2 - 1)) * f;
                }
            } else {
                // A secant step: the last change of the interval is scaled by what is still
                // missing over the change N it made in the remainder.
                delta = f * ((S - q) / N) * delta;
            }
            KeepInsideBounds(I, delta, f, lo, hi);
            if (h >= kMaxWalks) break;
            ++h;
            I += delta;
            rewalk(I);
            r = walk.r;
            q = walk.q;
            // More than one extra copy means the interval is too short, so it becomes the lower
            // bound and the try is undone. Fewer copies than accepted raises the opposite case
            // below.
            if (walk.count > A + 2) {
                if (I > lo) lo = I;
                I = Ib, r = rb, delta = db;
                f *= kDamping;
            } else if (walk.count < A) {
                if (I < hi) hi = I;
                I = Ib, r = rb, delta = db;
                f *= kGolden;
            } else {
                ++g;
                N = r - rb;
                if (f < kLowDamping) {
                    delta = f * delta;
                    f = 1.0;
                }
                C = walk.count;
                beforeLast = Ib;
                if (C == A + 2 || Stalled(N, t)) break;
                if (N < kSmallRemainder) f *= kGolden;
            }
        }
        if (fromEnd) {
            B = r = 0.0;
            C = A;
        } else if (C == A + 2) {
            accept();
            B = r;
            // The interval before the last step did not yet give the extra copy, so phase B must
            // not widen back to it.
            hi = beforeLast;
        } else {
            I = I0, C = first.count, r = first.r;
            lo = I0;
            hi = first.count < 5 ? I0 / 2.0 : (I0 * (O - 1) + first.r) / (O - 2);
        }
    } else {
        lo = I0;
        // With fewer than three copies O - 2 would be zero or negative, hence the separate bound.
        hi = first.count < 5 ? 2.0 * I0 : (first.r + P * I0) / (O - 2);
    }
    // The failed search above can set hi to half of I0, below lo, and KeepInsideBounds needs them
    // in order.
    if (lo > hi) std::swap(lo, hi);

    // Phase B: the same number of copies, the remainder spread over them.
    f = 1.0, g = h = t = 0;
    double Q = 0.0;
    while (r > kSmallRemainder && g < kMaxPasses) {
        const double Ib = I, rb = r;
        const int Cb = C;
        if (g == 0) {
            if (C < 4) break;
            // A remainder of 40 after five copies widens each of the four intervals by 10. A
            // single copy has no interval to widen.
            delta = r / (C / 2 - 1) * f;
        } else {
            // Kept tries do not increase r, and a change near zero ends the loop, so N is negative
            // here and the step keeps the sign of Q.
            delta = -(Q * (f * (r / N)));
        }
        KeepInsideBounds(I, delta, f, lo, hi);
        I += delta;
        if (h >= kMaxWalks) break;
        ++h;
        rewalk(I);
        C = walk.count;
        r = walk.r;
        if (C < A && I < hi) hi = I;
        if (C > A && I > lo) lo = I;
        // A try that changes the number of copies or enlarges the remainder is undone and repeated
        // with a smaller factor. It does not count as a pass, so N and Q still describe the last
        // kept step.
        if (C != A || r > rb) {
            I = Ib, C = Cb, r = rb;
            f *= kDamping;
            continue;
        }
        if (r < B) {
            accept();
            B = r;
        }
        ++g;
        N = r - rb;
        if (f >= kLowDamping) {
            Q = delta;
        } else {
            Q = f * delta;
            f = 1.0;
        }
        if (Stalled(N, t)) break;
        if (N > -kSmallRemainder) f *= kGolden;
    }
    *interval = I;

    // The finish: the last copy reaches the guide's end.
    const POINT last = n > 0 ? At(path[n - 1]) : POINT{0, 0};
    SetTop(mark);
    // A remainder under 5 percent of the step is absorbed by moving the last end onto the guide's
    // end: 8 on a step of 200 is 0.04 and qualifies.
    if (S > 1.0 && B / S < kFinishShare) {
        if (A > 0) accepted[A - 1] = last;
        PlaceAtBase(accepted, A);
        return;
    }
    // Otherwise the walk is repeated with the interval as it was given, to find where one more
    // copy could start.
    StepAlongPath(path, n, S, I0, walk);
    POINT e = walk.p;
    if (walk.state != 2) {
        // Without a further start, the last copy's end can serve as one, provided that step and
        // interval differ by less than 5 percent; otherwise the accepted pairs stand.
        if (std::fabs(I0 - S) / I0 >= kFinishShare) {
            PlaceAtBase(accepted, A);
            return;
        }
        e = walk.pairs[walk.count - 1];
    }
    // The added copy points at the guide's end but keeps the full step, so it may run past it:
    // from 0 towards 30 with S = 100 it ends at 100. Equal points are skipped, as they give no
    // direction and a zero divisor.
    if (!Same(e, last)) {
        const double length = Dist(e, last);
        Alloc(2, sizeof(POINT));
        walk.pairs[walk.count++] = e;
        walk.pairs[walk.count++] =
            POINT{e.x + RoundToInt((double(last.x) - e.x) * S / length), e.y + RoundToInt((double(last.y) - e.y) * S / length)};
    }
    PlaceAtBase(walk.pairs, walk.count);
}
