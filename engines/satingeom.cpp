// Points along segments and rungs, crossings of lines with chains and coded
// outlines, and flattening, for the satin engine context.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engines/enginegeom.h"
#include "engines/satinengine.h"
#include "geometry/angles.h"
#include "geometry/numeric.h"
#include "geometry/polyline_engine.h"
#include "geometry/polyline_walk.h"

using namespace engine;

namespace {
constexpr std::uint32_t kPointBytes = sizeof(POINT);
// Lies below the largest 32-bit value, 2147483647, so a coordinate that passes this limit can be
// rounded to an int.
constexpr double kFarCoordinate = 2e9;

// The conversion to double comes before the subtraction, so coordinates far apart do not overflow
// an int.
double Length(const POINT& a, const POINT& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }
bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
POINT At(const EnginePoint& p) { return POINT{p.x, p.y}; }
POINT Along(const POINT& a, const POINT& b, double t) { return CSatinEngine::LerpPoint(a, b, t); }

// Runs a polyline-engine rasteriser over the free part of the arena and
// claims what it wrote at the low top.
template <class F>
POINT* ViaPolyline(CSatinEngine& arena, int& count, F&& draw) {
    // The local engine works directly in the free space above this arena's low top, so its points
    // are already in place when it is done and no copy is needed.
    CPolylineEngine polyline;
    const int free = static_cast<int>(std::min<std::size_t>(arena.GetFreeSize(), INT_MAX));
    int n = 0;
    const bool ok = polyline.RunInArena(arena.GetTop(), free, [&] {
        polyline.StartOutput();
        draw(polyline);
        // Read inside the run, after drawing. If the run fails before this line, n is still 0.
        n = polyline.m_nOutCount;
    });
    if (!ok) {
        // The error text belongs to the local engine, which ends with this function, so it is
        // copied before the failure is passed on.
        std::memcpy(arena.m_szError, polyline.m_szError, sizeof arena.m_szError);
        arena.Fail(polyline.m_nExitCode);
    }
    count = n;
    // Allocating after the fact claims the n points already written at the top. This relies on the
    // points having the size of a POINT, which the assertion below checks.
    return static_cast<POINT*>(arena.Alloc(static_cast<std::uint32_t>(n), kPointBytes));
}
static_assert(sizeof(GridPoint) == sizeof(POINT), "the rasterisers' points are 8-byte points");
}  // namespace

// The fraction is not limited to 0 to 1; values outside it give points beyond the segment, and
// SegmentPointAtDistance uses that. From 0, 0 to 10, 20 a fraction of 0.33 gives 3.3, 6.6 and so
// the point 3, 7.
POINT CSatinEngine::LerpPoint(const POINT& a, const POINT& b, double t) {
    return POINT{RoundToInt(a.x + t * (double(b.x) - a.x)), RoundToInt(a.y + t * (double(b.y) - a.y))};
}

// The index is not checked here; the caller must have the rung pairs loaded and stay below
// m_nPairs.
POINT CSatinEngine::RungAt(int i, double t) const { return LerpPoint(m_pPairs1[i], m_pPairs2[i], t); }

// Consecutive calls place their points side by side, and that is how the lists in these methods
// grow: Alloc(0) notes where the list starts, then each point is appended. Any other allocation at
// the low top in between would tear the list apart.
POINT* CSatinEngine::AppendPoint(const POINT& p) {
    POINT* q = static_cast<POINT*>(Alloc(1, kPointBytes));
    *q = p;
    return q;
}

// Writes k + 1 points, so a buffer passed in must hold that many. A k of 4 gives fractions 0.25,
// 0.5 and 0.75 between the ends, and a k below 1 is treated as 1.
POINT* CSatinEngine::DivideSegment(const POINT& a, const POINT& b, int k, POINT* out) {
    k = std::max(k, 1);
    if (!out) out = static_cast<POINT*>(Alloc(static_cast<std::uint32_t>(k) + 1, kPointBytes));
    out[0] = a;
    for (int i = 1; i < k; ++i) out[i] = Along(a, b, double(i) / k);
    // The end is copied instead of interpolated, so it matches b exactly.
    out[k] = b;
    return out;
}

// parts holds k lengths followed by their total at parts[k]. With 1, 2, 1 and total 4, the inner
// points lie at 0.25 and 0.75 of the segment.
POINT* CSatinEngine::DivideSegmentByParts(const POINT& a, const POINT& b, const double* parts, int k, POINT* out) {
    // Without a positive total the parts say nothing: an even division.
    if (!parts || k < 1 || !(parts[k] > 0.0)) return DivideSegment(a, b, k, out);
    if (!out) out = static_cast<POINT*>(Alloc(static_cast<std::uint32_t>(k) + 1, kPointBytes));
    out[0] = a;
    double sum = 0.0;
    for (int i = 1; i < k; ++i) {
        sum += parts[i - 1];
        out[i] = Along(a, b, sum / parts[k]);
    }
    out[k] = b;
    return out;
}

// The points are step apart from a onwards, and the last gap takes the remainder. The start
// address is noted before anything is appended.
POINT* CSatinEngine::SegmentAtStep(const POINT& a, const POINT& b, double step, int& count) {
    POINT* out = static_cast<POINT*>(Alloc(0, kPointBytes));
    const double len = Length(a, b);
    AppendPoint(a);
    count = 1;
    // Both ends are closer than one unit, so only a is returned and the count is 1.
    if (len < 1.0) return out;
    if (step > 0.0) {
        int k = static_cast<int>(std::floor(len / step));
        // For a length of 10 and a step of 3, k goes from 3 to 4 and the inner points lie at 3, 6
        // and 9. For a length of 9 it stays 3, with points at 6 and below, so b is not added
        // twice.
        if (len > step * k) ++k;
        for (int i = 1; i < k; ++i, ++count) AppendPoint(Along(a, b, i * step / len));
    }
    AppendPoint(b);
    ++count;
    return out;
}

POINT CSatinEngine::SegmentPointAtDistance(const POINT& a, const POINT& b, double d, int bShort) {
    if (!(d > 0.0)) return a;
    const double len = Length(a, b);
    // With bShort set, a distance greater than the segment carries on past b: 15 along a segment
    // of length 10 lands 5 beyond its end. Without it the result stops at b. The length test keeps
    // very short segments from being extended in an ill-defined direction.
    if (d <= len || (bShort && len >= 1.0)) return Along(a, b, d / len);
    return b;
}

namespace {
// The rung indices from first towards last; false when the walk is not allowed.
bool RungRange(int first, int last, int bReverse, int pairs, int& step) {
    // With bReverse set, a range that runs upwards is refused. Without it the direction simply
    // follows from the two indices, and equal indices give a single rung.
    if (bReverse && first < last) return false;
    if (first < 0 || last < 0 || first >= pairs || last >= pairs) return false;
    step = last < first ? -1 : 1;
    return true;
}
}  // namespace

POINT* CSatinEngine::RungPointsAtFraction(int first, int last, double t, int bReverse, int& count) {
    count = 0;
    int dir = 1;
    // A refused range returns null with a count of 0, and nothing has been allocated by then.
    if (!m_pPairs1 || !m_pPairs2 || !RungRange(first, last, bReverse, m_nPairs, dir)) return nullptr;
    POINT* out = static_cast<POINT*>(Alloc(0, kPointBytes));
    // The end test comes after the append, so both ends are included in either direction: first 5
    // and last 3 visit rungs 5, 4 and 3. RungRange has made sure that last is reached.
    for (int i = first;; i += dir) {
        AppendPoint(Along(m_pPairs1[i], m_pPairs2[i], t));
        ++count;
        if (i == last) break;
    }
    return out;
}

POINT* CSatinEngine::RungPointsAtInset(int first, int last, double d, int bReverse, int bFromRail2, int bShort,
                                       int& count) {
    count = 0;
    int dir = 1;
    if (!m_pPairs1 || !m_pPairs2 || !RungRange(first, last, bReverse, m_nPairs, dir)) return nullptr;
    POINT* out = static_cast<POINT*>(Alloc(0, kPointBytes));
    for (int i = first;; i += dir) {
        // Swapping the two ends is all it takes to measure from the second rail.
        const POINT& from = bFromRail2 ? m_pPairs2[i] : m_pPairs1[i];
        const POINT& to = bFromRail2 ? m_pPairs1[i] : m_pPairs2[i];
        // The distance is applied to each rung separately. On a rung shorter than d the point
        // stops at the opposite rail, unless bShort lets it go past.
        AppendPoint(SegmentPointAtDistance(from, to, d, bShort));
        ++count;
        if (i == last) break;
    }
    return out;
}

// Chains of one or two points are handled without the run engine, so the minimum and maximum step
// and the repeat value act only from three points on. On failure the result is 0 and out stays
// null.
int CSatinEngine::RunAlongChain(const POINT* points, int n, double step, int value, POINT*& out) {
    out = nullptr;
    if (!points || n <= 0) return 0;
    if (n == 1) {
        out = AppendPoint(points[0]);
        return 1;
    }
    if (n == 2) {
        int count = 0;
        out = SegmentAtStep(points[0], points[1], step, count);
        return count;
    }
    // The input goes to the temporary end, because the run engine is given the low top as its
    // output space.
    EnginePoint* input = static_cast<EnginePoint*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(EnginePoint)));
    for (int i = 0; i < n; ++i) input[i] = EnginePoint(points[i].x, points[i].y, 0, 0);
    RunEngineParams params;
    params.divisionMode = kRunDivideLarge;
    params.stitchLength = step;
    params.minLength = m_dMinStep;
    params.maxLength = m_dMaxStep;
    params.keepVertices = 1;
    params.fixedCount = 0;
    params.repeatCount = value;
    // Top and free size are read after the input was allocated, so the space offered does not
    // include it.
    m_runEngine.SetInput(input, n, 0, params, TieRequest{0, 0, 0.0, 0}, GetTop(), GetFreeSize());
    int count = 0;
    GridPoint* result = m_runEngine.GetPoints(count);
    // The size must match the AllocTemp above exactly. The result lies at the other end of the
    // arena and is not affected.
    FreeTemp(static_cast<std::size_t>(n) * sizeof(EnginePoint));
    if (!result || count <= 0) return 0;
    // The run engine wrote its result at the low top.
    out = static_cast<POINT*>(Alloc(static_cast<std::uint32_t>(count), kPointBytes));
    return count;
}

// ---------------------------------------------------------------------------
// Crossings

int CSatinEngine::SegmentIntersect(const POINT& a, const POINT& b, const POINT& c, const POINT& d, POINT& out) {
    // Returns 0 for no common point, 1 with the point in out, and 2 for an overlap, in which case
    // out is not written. Ends touching the other segment are tested first, so the slope
    // arithmetic below deals only with proper crossings.
    if (PointOnSegment(a, c, d)) {
        if (PointOnSegment(b, c, d) && (a.x != b.x || a.y == b.y)) return 2;
        out = a;
        return 1;
    }
    if (PointOnSegment(c, a, b)) {
        if (PointOnSegment(d, a, b) && (c.x != d.x || c.y == d.y)) return 2;
        out = c;
        return 1;
    }
    // A segment without length has no slope, and the tests above have already dealt with one that
    // lies on the other segment.
    if (Same(a, b) || Same(c, d)) return 0;
    double x, y;
    const bool abVertical = a.x == b.x, cdVertical = c.x == d.x;
    if (abVertical && cdVertical) return 0;
    if (abVertical || cdVertical) {
        // p and q are the ends of the segment that is not vertical, so the division by q.x - p.x
        // below cannot be by zero.
        const POINT& p = abVertical ? c : a;
        const POINT& q = abVertical ? d : b;
        x = abVertical ? a.x : c.x;
        y = p.y + (double(q.y) - p.y) / (double(q.x) - p.x) * (x - p.x);
    } else {
        const double g1 = (double(b.y) - a.y) / (double(b.x) - a.x);
        const double g2 = (double(d.y) - c.y) / (double(d.x) - c.x);
        if (g1 == g2) return 0;
        // Equates the two lines y = g * x + offset. From 0, 0 to 10, 10 and from 0, 10 to 10, 0
        // the slopes are 1 and -1 and the offsets 0 and 10, so x is 10 / 2 = 5 and y is 5.
        x = (c.y - g2 * c.x - (a.y - g1 * a.x)) / (g1 - g2);
        y = a.y + g1 * (x - a.x);
    }
    // Almost parallel lines can meet so far away that rounding to int would overflow. Written as a
    // negated test, it rejects a NaN as well.
    if (!(std::fabs(x) <= kFarCoordinate && std::fabs(y) <= kFarCoordinate)) return 0;
    const POINT p{RoundToInt(x), RoundToInt(y)};
    // The arithmetic treated both segments as endless lines; the boxes restrict the result to the
    // segments. The rounded point is tested, the one that is returned.
    if (!InBox(p, a, b) || !InBox(p, c, d)) return 0;
    out = p;
    return 1;
}

POINT* CSatinEngine::SegmentCrossings(const POINT& a, const POINT& b, const POINT& c, const POINT& d, int& count) {
    count = 0;
    POINT p;
    const int kind = SegmentIntersect(a, b, c, d, p);
    // No crossing gives an empty list, not null, so callers go by the count.
    if (kind == 0) return static_cast<POINT*>(Alloc(0, kPointBytes));
    if (kind == 1) {
        count = 1;
        return AppendPoint(p);
    }
    // Starts from the whole of AB, which is right when neither c nor d lies within it and CD
    // covers it.
    POINT from = a, to = b;
    const bool cIn = InBox(c, a, b), dIn = InBox(d, a, b);
    auto nearer = [&](const POINT& q) { return Length(a, q) <= Length(b, q) ? a : b; };
    if (cIn && !dIn) {
        from = c;
        // With AB from 0 to 10 and CD from 4 to 20 on one line, c is inside and d is nearer to b,
        // so the overlap runs from 4 to 10.
        to = nearer(d);
    } else if (dIn && !cIn) {
        from = d;
        to = nearer(c);
    } else if (cIn && dIn) {
        // CD lies within AB: the overlap is CD itself.
        from = c;
        to = d;
    }
    // An overlap is returned as the raster points along it, so one pair of segments can yield many
    // points.
    return ViaPolyline(*this, count, [&](CPolylineEngine& e) { e.RasterLine(from.x, from.y, to.x, to.y); });
}

// Works on the endless line through a and b and the full circle; ArcCrossings narrows the result
// down. Each solution takes two entries of out, x then y, and the return value is the number of
// solutions.
int CSatinEngine::LineCircleIntersect(const POINT& a, const POINT& b, double cx, double cy, double radius,
                                      double out[4]) {
    // y up, then the line turned about the origin until it is horizontal.
    const double angle = AngleOfVectorD(double(b.x) - a.x, -(double(b.y) - a.y), 3);
    const double cs = std::cos(angle), sn = std::sin(angle);
    auto turn = [&](double x, double y, double& rx, double& ry) {
        rx = x * cs + y * sn;
        ry = -x * sn + y * cs;
    };
    double ax, ay, ccx, ccy;
    turn(a.x, -double(a.y), ax, ay);
    turn(cx, -cy, ccx, ccy);
    // With the line horizontal, its distance from the centre is just the difference in y.
    const double r = std::fabs(ccy - ay);
    if (r > radius) return 0;
    // Undoes the turn and then the change of sign in y, so the results are in the caller's
    // coordinates.
    auto back = [&](double rx, double ry, double* p) {
        p[0] = rx * cs - ry * sn;
        p[1] = -(rx * sn + ry * cs);
    };
    if (r == radius) {
        back(ccx, ay, out);
        return 1;
    }
    // Half the chord, by Pythagoras: a radius of 5 at a distance of 3 gives 4, so the solutions
    // lie 4 to either side of the centre's foot on the line.
    const double h = std::sqrt(radius * radius - r * r);
    back(ccx + h, ay, out);
    back(ccx - h, ay, out + 2);
    return 2;
}

POINT* CSatinEngine::ArcCrossings(const POINT& a, const POINT& b, const POINT& s, const POINT& m, const POINT& e,
                                  int& count) {
    double cx, cy, radius;
    // When the three points yield no arc, the straight line from s to e stands in for it and m is
    // disregarded.
    if (SolveArc3(s.x, s.y, m.x, m.y, e.x, e.y, cx, cy, radius) != 1) return SegmentCrossings(a, b, s, e, count);
    POINT* out = static_cast<POINT*>(Alloc(0, kPointBytes));
    count = 0;
    double xy[4];
    const int n = LineCircleIntersect(a, b, cx, cy, radius, xy);
    for (int i = 0; i < n; ++i) {
        const POINT p{RoundToInt(xy[2 * i]), RoundToInt(xy[2 * i + 1])};
        // The first test keeps the point within the segment, the second within the part of the
        // circle that runs from s through m to e.
        if (InBox(p, a, b) && AngleOnArc(p, s, m, e, cx, cy)) {
            AppendPoint(p);
            ++count;
        }
    }
    return out;
}

// Tests one raster step against the chain: 1 means current is on it, 2 that next is, 3 that the
// two cross without sharing a point. Chain points are tried in order, and the first that matches
// decides.
int CSatinEngine::ChainCrossingTest(const POINT& next, const POINT* chain, int n, const POINT& current) {
    const bool diagonal = next.x != current.x && next.y != current.y;
    auto near = [](const POINT& p, const POINT& q) { return std::abs(p.x - q.x) + std::abs(p.y - q.y) == 1; };
    for (int i = 0; i < n; ++i) {
        if (Same(chain[i], current)) return 1;
        if (Same(chain[i], next)) return 2;
        // Two diagonal steps can pass through each other between pixels: going from 0, 0 to 1, 1
        // misses both 1, 0 and 0, 1, yet the chain joining those two is crossed. Both chain points
        // must then be direct neighbours of both line points.
        if (diagonal && i + 1 < n && near(chain[i], current) && near(chain[i], next) && near(chain[i + 1], current) &&
            near(chain[i + 1], next))
            return 3;
    }
    return 0;
}

POINT* CSatinEngine::LineChainCrossings(const POINT& a, const POINT& b, const POINT* chain, int n, int& count) {
    POINT* out = static_cast<POINT*>(Alloc(0, kPointBytes));
    count = 0;
    if (!chain || n <= 0) return out;
    auto record = [&](const POINT& p) {
        AppendPoint(p);
        ++count;
    };
    // A line without length takes no steps in the loop below, so its single point is looked up
    // directly and recorded at most once.
    if (Same(a, b)) {
        for (int i = 0; i < n; ++i)
            if (Same(chain[i], a)) {
                record(a);
                break;
            }
        return out;
    }
    // Widened before subtracting, as the difference of two ints may not fit in an int.
    const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
    const long long dy = std::llabs(static_cast<long long>(b.y) - a.y);
    const int sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
    const bool xMajor = dy < dx;
    const long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    // An integer line walk that starts with half the major length. From 0, 0 to 4, 2 the error
    // starts at 2 and the steps go to 1, 0, then 2, 1, then 3, 1, then 4, 2.
    long long err = major / 2;
    POINT cur = a;
    bool skip = false;
    for (long long step = 0; step < major; ++step) {
        POINT next = cur;
        err += minor;
        if (xMajor) next.x += sx; else next.y += sy;
        if (err > major) {
            err -= major;
            if (xMajor) next.y += sy; else next.x += sx;
        }
        if (!skip) {
            switch (ChainCrossingTest(next, chain, n, cur)) {
            case 1: record(cur); break;
            // next becomes current in the following step and would be found again as case 1, so
            // that step is not tested.
            case 2: record(next); skip = true; break;
            case 3: record(next); break;
            default: break;
            }
        } else {
            skip = false;
        }
        cur = next;
    }
    return out;
}

// The helpers append their points at the low top, right behind each other, so their return values
// can be dropped: out covers them all, and only the counts are added up.
POINT* CSatinEngine::LineLoopCrossings(const POINT& a, const POINT& b, const EnginePoint* loop, int n, int bClosed,
                                       int& count) {
    POINT* out = static_cast<POINT*>(Alloc(0, kPointBytes));
    count = 0;
    if (!loop || n <= 0) return out;
    if (n == 1) {
        if (PointOnSegment(At(loop[0]), a, b)) {
            AppendPoint(At(loop[0]));
            count = 1;
        }
        return out;
    }
    int pieces = 0;
    for (int i = 0; i + 1 < n;) {
        const BYTE code = loop[i + 1].code;
        if (code == kPointSpline || code == kPointQuadControl) {
            int j = i + 1;
            while (j + 1 < n && loop[j + 1].code == code) ++j;
            i = j;
            continue;
        }
        // The code belongs to the middle point, so an arc uses three points, loop[i] to loop[i +
        // 2]. If the middle point is the last one, the arc ends at the first point of a closed
        // loop; in an open one it has no end and is left out.
        if (code == kPointArcMiddle) {
            const bool wraps = i + 2 >= n;
            if (wraps && !bClosed) break;
            const POINT end = wraps ? At(loop[0]) : At(loop[i + 2]);
            ArcCrossings(a, b, At(loop[i]), At(loop[i + 1]), end, pieces);
            count += pieces;
            i += 2;
            continue;
        }
        SegmentCrossings(a, b, At(loop[i]), At(loop[i + 1]), pieces);
        count += pieces;
        ++i;
    }
    // With bClosed, loop[n] is the marker that closes the loop.
    if (bClosed && n > 2 && loop[n - 1].code == kPointLine) {
        // Needed only after a last point of line type. A last point that is an arc middle was
        // already joined to the start by the arc branch above.
        SegmentCrossings(a, b, At(loop[n - 1]), At(loop[n]), pieces);
        count += pieces;
    }
    return out;
}

// Splits the outline at its marker points and tests each loop on its own. With bAlternate set,
// only loops whose number has the same parity as nParity are used: 0 takes the first, third and so
// on.
POINT* CSatinEngine::LineOutlineCrossings(const POINT& a, const POINT& b, const EnginePoint* outline, int n,
                                          int& count, int bAlternate, int nParity) {
    POINT* out = static_cast<POINT*>(Alloc(0, kPointBytes));
    count = 0;
    int loopNumber = 0;
    for (int i = 0; outline && i < n;) {
        while (i < n && (outline[i].code & kLineMarkerBit)) ++i;
        if (i >= n) break;
        int j = i;
        while (j < n && !(outline[j].code & kLineMarkerBit)) ++j;
        // Any marker other than the open one closes the loop. A loop that runs to the end of the
        // array without a marker counts as open, so LineLoopCrossings does not read a point behind
        // it.
        const int closed = j < n && outline[j].code != kLineMarkerOpen;
        if (!bAlternate || (loopNumber & 1) == (nParity & 1)) {
            int pieces = 0;
            LineLoopCrossings(a, b, outline + i, j - i, closed, pieces);
            count += pieces;
        }
        // Skipped loops are counted too, otherwise the parity test would drift.
        ++loopNumber;
        i = j;
    }
    // The points were found loop by loop; sorting puts them in order from a.
    if (count >= 2) SortByManhattan(out, count, a.x, a.y);
    return out;
}

namespace {
// The rasterising walk of a coded outline that also notes where each input
// point landed in the output (when it has an index to note it in).
struct IndexedRasterSink {
    CPolylineEngine& e;
    const EnginePoint* P;
    // May be null, and then the path is drawn without noting anything.
    int* index;
    // Output index at which the current piece begins; searches do not go back before it, so an
    // equal point from an earlier piece is not taken.
    int pieceStart = 0;

    // One back from the count, because a piece starts on the last point already written.
    void Begin() { pieceStart = std::max(e.m_nOutCount - 1, 0); }
    bool Equal(int j, int k) const { return e.GridOut()[j].x == P[k].x && e.GridOut()[j].y == P[k].y; }
    void End(int k) {
        // The end of a piece is the last point written, so no search is needed. For k = 0, a piece
        // that closes onto the first point, the entry 0 noted at the start is kept.
        if (index && k > 0) index[k] = e.m_nOutCount - 1;
    }
    void Inner(int k) {
        if (!index) return;
        // Takes the first exact match in the piece. A control point that the drawn curve does not
        // pass through leaves its entry untouched, so a caller who needs to tell these apart must
        // fill the index beforehand.
        for (int j = pieceStart; j < e.m_nOutCount; ++j)
            if (Equal(j, k)) {
                index[k] = j;
                return;
            }
    }
    void LastEqual(int k) {
        if (!index) return;
        // Searches backwards, so if the curve passes the same point more than once, the last pass
        // is the one noted.
        for (int j = e.m_nOutCount - 1; j >= pieceStart; --j)
            if (Equal(j, k)) {
                index[k] = j;
                return;
            }
    }
    bool Line(int i, int k) {
        Begin();
        e.RasterLine(P[i].x, P[i].y, P[k].x, P[k].y);
        End(k);
        return false;
    }
    bool OpenArcLine(int i, int k) { return Line(i, k); }
    // Not reached: an open outline's trailing control point is not drawn to.
    bool QuadOpenLine(int, int) { return false; }
    bool Spline(int i, int m, bool wrap) {
        Begin();
        int n;
        std::size_t temp;
        const EnginePoint* knots = e.GatherKnots(P, i, m, wrap, n, temp);
        e.RasterSpline(knots, n, kSplineTolerance, wrap && i == 0);
        // The knots are temporary and are released once drawn; the searches below need only the
        // output and the input points.
        e.FreeTemp(temp);
        for (int j = i + 1; j < m; ++j) Inner(j);
        LastEqual(m);
        return false;
    }
    bool Arc(int i, int k, int end) {
        Begin();
        e.RasterArc3(P[i].x, P[i].y, P[k].x, P[k].y, P[end].x, P[end].y);
        Inner(k);
        End(end);
        return false;
    }
    bool QuadBegin() { return false; }
    bool QuadEnd() { return false; }
    bool QuadPiece(const POINT& s, int c, const POINT& end, int endIndex, bool) {
        Begin();
        int n = 0;
        GridPoint* list = FlattenQuadratic(e, s.x, s.y, P[c].x, P[c].y, end.x, end.y, kBezierTolerance, n);
        e.RasterFlattened(list, n);
        Inner(c);
        End(endIndex);
        return false;
    }
    bool Cubic(int i, int c1, int c2, int end) {
        Begin();
        e.RasterCubicBezier(P[i].x, P[i].y, P[c1].x, P[c1].y, P[c2].x, P[c2].y, P[end].x, P[end].y, kBezierTolerance);
        Inner(c1);
        Inner(c2);
        End(end);
        return false;
    }
    bool Polyline(int i, int m) {
        // Each side is a piece of its own, so every corner gets its index.
        for (int j = i; j < m; ++j) Line(j, j + 1);
        return false;
    }
    bool EndSegment() { return false; }
};
}  // namespace

// The index, if given, needs room for count entries; it maps input points to positions in the
// returned chain.
POINT* CSatinEngine::FlattenCodedPathIndexed(const EnginePoint* points, int count, int closed, int* index,
                                             int& outCount) {
    outCount = 0;
    if (!points || count <= 0) return static_cast<POINT*>(Alloc(0, kPointBytes));
    return ViaPolyline(*this, outCount, [&](CPolylineEngine& e) {
        if (index) index[0] = 0;
        // Written before the walk, since each piece continues from the last output point. This
        // also makes output 0 the place of the first input point.
        e.AppendGridPoint(points[0].x, points[0].y);
        if (count == 1) return;
        IndexedRasterSink sink{e, points, index};
        if (!polyline_walk::Walk(points, count, closed != 0, false, sink)) return;
        // The closing line; the chain does not repeat its first point.
        const EnginePoint& last = points[count - 1];
        e.RasterLine(last.x, last.y, points[0].x, points[0].y);
        if ((last.x != points[0].x || last.y != points[0].y) && e.m_nOutCount > 1) {
            // The closing line ends on the first point again, so that one is dropped. The count
            // and the arena must go down together, or the claim in ViaPolyline would no longer
            // match what was written.
            --e.m_nOutCount;
            e.Free(sizeof(GridPoint));
        }
    });
}

POINT* CSatinEngine::FlattenCodedPath(const EnginePoint* points, int count, int closed, int& outCount) {
    return FlattenCodedPathIndexed(points, count, closed, nullptr, outCount);
}
