// Where a satin column is entered and left: the entry and exit plan, the
// tie-in and tie-off stitches, and the start, travel and end runs of a
// column without underlay. Every run is written at the arena's low top.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engines/enginegeom.h"
#include "engines/satinengine.h"
#include "geometry/numeric.h"

using namespace engine;

namespace {
constexpr std::uint32_t kPointBytes = sizeof(POINT);
constexpr double kPi = 3.14159265358979323846;
// Rays are cast as segments of this length to find where a direction meets a rung line.
constexpr double kRayLength = 1000.0;
constexpr double kSearchAngle = kPi / 36.0;         // 5 degrees
constexpr double kTurnAngle = kPi * 5.0 / 9.0;      // 100 degrees
constexpr double kLockShare = 0.95;                 // of the segment a lock may cover
constexpr double kTieTurn = 0.7;                    // share of the corner a tie-off stroke turns
constexpr double kTieTurnSmall = 0.3;
constexpr double kTieSearchSpan = 9.0;              // design units a tie-off rung must lie away
constexpr double kShortTravelRatio = 1.2;           // of the lock step

double Len(const POINT& a, const POINT& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }
bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
POINT* Top(const EngineArena& arena) { return static_cast<POINT*>(arena.GetTop()); }

// The number of steps and their length of a lock over a segment of length e
// (false: the segment takes its midpoint instead).
bool LockSteps(double e, const TieRequest& lock, double minStep, int& n, double& w) {
    // The negated form turns down NaN together with segments too short to divide.
    if (!(e > 1.0)) return false;
    n = std::max(lock.count, 1);
    // For e = 20, 4 steps and a lock length of 6, the steps shrink to 0.95 * 20 / 4 = 4.75.
    w = std::min(lock.length, kLockShare * e / n);
    if (w < minStep) w = minStep;
    if (!(w > 0.0)) return false;
    // Raising w to the minimum can make the steps overrun the segment, so their number is cut: 4
    // steps of 6 over 20 become 3. If not even one fits, the result is 0 and the caller uses the
    // midpoint.
    if (n * w > e) n = static_cast<int>(e / w);
    return n > 0;
}
}  // namespace

// ---- the plan ----

int CSatinEngine::FindNearestRailPoint(int x, int y, const POINT* rail, int n, double& distance) {
    // Among equally near points the lowest index wins. An empty rail yields index 0 and distance
    // 0, so callers must check the count themselves.
    int best = 0;
    double bestSq = -1.0;
    for (int i = 0; i < n; ++i) {
        const double dx = double(rail[i].x) - x, dy = double(rail[i].y) - y;
        const double sq = dx * dx + dy * dy;
        if (bestSq < 0.0 || sq < bestSq) {
            best = i;
            bestSq = sq;
        }
        // An exact hit cannot be beaten.
        if (sq == 0.0) break;
    }
    distance = bestSq > 0.0 ? std::sqrt(bestSq) : 0.0;
    return best;
}

// Exchanges the rung points with everything stored per rail, so that rail A can be taken as the
// entry side. The edge settings stay put when shortRailOnly is set. A second call restores the
// former state.
void CSatinEngine::SwapRails() {
    std::swap(m_pPairs1, m_pPairs2);
    std::swap(m_dRail1Len, m_dRail2Len);
    m_bRailsSwapped = !m_bRailsSwapped;
    if (!m_edge.shortRailOnly) {
        std::swap(m_edge.modeA, m_edge.modeB);
        std::swap(m_edge.countA, m_edge.countB);
        std::swap(m_edge.tableA, m_edge.tableB);
    }
}

double CSatinEngine::ProjectToSegment(int px, int py, int x1, int y1, int x2, int y2, int& footX, int& footY) {
    const int xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    // Level and upright segments are handled apart because the general formula divides by the
    // slope, which would be zero or infinite there.
    if (y1 == y2) {
        footX = std::clamp(px, xmin, xmax);
        footY = y1;
    } else if (x1 == x2) {
        footX = x1;
        footY = std::clamp(py, std::min(y1, y2), std::max(y1, y2));
    } else {
        const double g = (double(y2) - y1) / (double(x2) - x1);
        const double h = y1 - g * x1;
        // Crosses the segment's line with the perpendicular through the point. For the segment
        // (0,0)–(10,10) and the point (10,0), g is 1 and h is 0, so the foot is (5,5).
        footX = RoundToInt((py + px / g - h) / (g + 1.0 / g));
        footY = RoundToInt(footX * g + h);
        // A foot beyond the segment moves to the nearer end, with that end's own y rather than one
        // computed from the rounded x.
        if (footX < xmin || footX > xmax) {
            footX = footX < xmin ? xmin : xmax;
            footY = footX == x1 ? y1 : y2;
        }
    }
    return std::hypot(double(px) - footX, double(py) - footY);
}

// Finds the rung and rail nearest to the entry and exit, turns the column so that the entry lies
// on rail A, and derives the direction, the neighbouring rungs and the projected feet from that.
// The rails may be swapped on return, so pointers taken before the call can be stale.
void CSatinEngine::PlanColumnEntryExit(ColumnPlan& plan) {
    const int n = m_nPairs;
    plan.rungCount = n;
    // The plain course: in at the first point of rail A, out at the last point of rail B.
    auto natural = [&] {
        plan.startRail = 0;
        plan.startRung = 0;
        plan.endRail = 1;
        plan.endRung = std::max(n - 1, 0);
        plan.startPosition = 1;
        if (n >= 1) {
            plan.startFootA = m_pPairs1[0];
            plan.startFootB = m_pPairs2[0];
            plan.endFoot = m_pPairs2[n - 1];
            plan.endFootOther = m_pPairs1[n - 1];
        }
        if (m_lockParams.tieInType == 1) {
            plan.entrySide = 0;
            plan.entryNeighbour = std::min(1, std::max(n - 1, 0));
        } else {
            plan.entrySide = -1;
            plan.entryNeighbour = n < 2 ? 0 : std::min(n - 2, 1);
        }
        plan.endSegmentFirst = plan.endSegmentLast = std::max(n - 1, 0);
        // -1 stands for no planned direction; TieOff treats it like a forward column.
        plan.forward = plan.backward = -1;
    };
    if (n < 1 || !m_pPairs1 || !m_pPairs2) {
        plan.planned = 0;
        natural();
        return;
    }
    const POINT s = plan.entry, e = plan.exit;
    if (Same(s, m_pPairs1[0]) && Same(e, m_pPairs2[n - 1])) {
        plan.planned = 0;
        natural();
        return;
    }
    plan.planned = 1;
    auto nearest = [&](const POINT& p, int& rail, int& rung) {
        double da = 0.0, db = 0.0;
        const int ia = FindNearestRailPoint(p.x, p.y, m_pPairs1, n, da);
        const int ib = FindNearestRailPoint(p.x, p.y, m_pPairs2, n, db);
        // On a tie rail B is chosen.
        rail = da >= db ? 1 : 0;
        rung = da >= db ? ib : ia;
    };
    nearest(s, plan.startRail, plan.startRung);
    nearest(e, plan.endRail, plan.endRung);
    // The nearest points are the natural corners although the entry or exit lies off them. planned
    // stays 1, so BuildColumnEnds still takes its planned branch.
    if (plan.startRail == 0 && plan.startRung == 0 && plan.endRail == 1 && plan.endRung == n - 1) {
        natural();
        return;
    }
    // From here on the entry is on rail A. Swapping the rails also flips which one the exit is on,
    // and a and b below have to be read after the swap.
    if (plan.startRail == 1) {
        plan.startRail = 0;
        plan.endRail = 1 - plan.endRail;
        SwapRails();
    }
    const POINT* a = m_pPairs1;
    const POINT* b = m_pPairs2;
    const int m = plan.startRung;
    plan.forward = plan.endRung >= m ? 1 : 0;
    plan.backward = 1 - plan.forward;
    if (m_lockParams.tieInType == 1) {
        // The far half begins half way along rail A; without a density
        // profile the rungs are evenly spaced and the middle rung marks it.
        if (m_bDensityProfile) {
            // m + 1 points reach up to and including rung m, so this is the length of rail A
            // before the entry.
            const double upTo = PolylineLength(a, m + 1);
            plan.entrySide = upTo >= PolylineLength(a, n) - upTo ? 1 : 0;
        } else {
            plan.entrySide = m >= n / 2 ? 1 : 0;
        }
        // Steps into the half the entry lies in: one rung back in the far half, one rung on in the
        // near half, held within the column.
        plan.entryNeighbour = plan.entrySide == 1 ? (m < 2 ? 0 : m - 1) : std::min(m + 1, n - 1);
    } else {
        plan.entrySide = -1;
        // Takes the rung behind the entry as seen from the exit, but not the column's end rung on
        // that side: forward from rung 1 gives 1, not 0.
        plan.entryNeighbour = n < 2 ? 0 : (plan.forward ? std::max(m - 1, 1) : std::min(m + 1, n - 2));
    }
    // The neighbouring rung on the side nearer to p.
    auto neighbour = [&](const POINT& p, const POINT* rail, int z) {
        if (z == 0) return 1;
        if (z == n - 1) return n - 2;
        return Len(p, rail[z - 1]) >= Len(p, rail[z + 1]) ? z + 1 : z - 1;
    };
    auto project = [&](const POINT& p, const POINT& q1, const POINT& q2) {
        POINT f{0, 0};
        ProjectToSegment(p.x, p.y, q1.x, q1.y, q2.x, q2.y, f.x, f.y);
        return f;
    };
    if (n == 1 || Same(s, a[0])) {
        plan.startFootA = a[0];
        plan.startFootB = b[0];
    } else {
        // The neighbour is chosen on rail A and used for both rails, so the two feet fall in the
        // same gap between rungs.
        const int o = neighbour(s, a, m);
        plan.startFootA = project(s, a[m], a[o]);
        plan.startFootB = project(s, b[m], b[o]);
    }
    // 1 means the feet are the first rung, 2 the last rung, and 0 some place between.
    if (Same(plan.startFootA, a[0]) && Same(plan.startFootB, b[0]))
        plan.startPosition = 1;
    else if (Same(plan.startFootA, a[n - 1]) && Same(plan.startFootB, b[n - 1]))
        plan.startPosition = 2;
    else
        plan.startPosition = 0;
    const int z = plan.endRung;
    if (n == 1) {
        plan.endFoot = b[0];
        plan.endFootOther = a[0];
        plan.endSegmentFirst = plan.endSegmentLast = 0;
    } else if (Same(e, b[n - 1])) {
        plan.endFoot = b[n - 1];
        plan.endFootOther = a[n - 1];
        plan.endSegmentFirst = plan.endSegmentLast = n - 1;
    } else {
        const POINT* r = plan.endRail ? b : a;
        const POINT* other = plan.endRail ? a : b;
        const int v = neighbour(e, r, z);
        plan.endFoot = project(e, r[z], r[v]);
        plan.endFootOther = project(e, other[z], other[v]);
        // Ordered along the direction of travel: with rungs 4 and 5, forward gives first 4 and
        // last 5, backward gives first 5 and last 4.
        plan.endSegmentFirst = plan.forward ? std::min(z, v) : std::max(z, v);
        plan.endSegmentLast = plan.forward ? std::max(z, v) : std::min(z, v);
    }
}

// ---- small geometry ----

POINT CSatinEngine::PolarPoint(int x, int y, double angle, double r) {
    // The sine is subtracted because y grows downwards while angles turn the other way.
    return POINT{RoundToInt(x + r * std::cos(angle)), RoundToInt(y - r * std::sin(angle))};
}

double CSatinEngine::OffsetAngle(const POINT& p, const POINT& r, const POINT& a, double factor) {
    return SegmentAngleInt(a.x, a.y, p.x, p.y) + factor * RungAngleDelta(p, r, a, 1);
}

int CSatinEngine::FindRungSidePoints(const POINT& a, const POINT& b, const POINT& m, const POINT& r, double angle,
                                     POINT out[2]) {
    const double base = SegmentAngleInt(a.x, a.y, b.x, b.y);
    int found = 0;
    // One ray to each side of the direction from a to b, so up to two points come back and out
    // needs room for both.
    for (const double turn : {angle, -angle}) {
        const POINT end = PolarPoint(a.x, a.y, base + turn, kRayLength);
        double u = 0.0, v = 0.0;
        int usable = 1;
        if (RungGeometry(a, end, m, r, u, v, usable) != 1 || !usable) continue;
        const POINT p{RoundToInt(u), RoundToInt(v)};
        // Only crossings that lie between m and r count.
        if (InBox(p, m, r)) out[found++] = p;
    }
    return found;
}

int CSatinEngine::NextDistinctRailIndex(int backward, int railB, int count, int index) const {
    if (count < 2) return 0;
    const POINT* rail = railB ? m_pPairs2 : m_pPairs1;
    const int last = count - 1;
    // A negative index asks for the end that the walk starts from.
    if (index < 0) index = backward ? last : 0;
    // At the end of the rail there is nothing further on, so the direction flips and the neighbour
    // on the inner side is returned.
    if (!backward && index >= last) {
        backward = 1;
        index = last;
    } else if (backward && index <= 0) {
        backward = 0;
        index = 0;
    }
    const POINT from = rail[index];
    if (backward) {
        // Points that coincide with the starting one are skipped, because a tie needs a real
        // direction. If they coincide right up to the end, the end index is returned all the same.
        int i = index - 1;
        while (i > 0 && Same(rail[i], from)) --i;
        return std::max(i, 0);
    }
    int i = index + 1;
    while (i < last && Same(rail[i], from)) ++i;
    return std::min(i, last);
}

// ---- runs built at the low top ----

int CSatinEngine::RunChainFrom(POINT* chain, double step, int flag) {
    // The chain has to be the last thing at the low top, since its length is read from the
    // distance to the top.
    const int n = static_cast<int>(Top(*this) - chain);
    if (n <= 0) return 0;
    const std::size_t bytes = static_cast<std::size_t>(n) * kPointBytes;
    // The points are parked in temporary space because the run is written where the chain was
    // built.
    const POINT* parked = static_cast<const POINT*>(MoveToTemp(chain, bytes));
    POINT* out = nullptr;
    int m = RunAlongChain(parked, n, step, flag, out);
    FreeTemp(bytes);
    // A leg that begins where the run stands does not repeat that point.
    if (m > 0 && m_pRunBase && out > m_pRunBase && Same(out[-1], out[0])) {
        // The test for lying beyond m_pRunBase keeps out[-1] within the current run; the last
        // point of an earlier run is not compared.
        std::memmove(out, out + 1, static_cast<std::size_t>(m - 1) * kPointBytes);
        SetTop(out + m - 1);
        --m;
    }
    return m;
}

void CSatinEngine::DropLastPoint(POINT* base) {
    // base guards what was written before the run: an empty run loses nothing.
    if (Top(*this) > base) SetTop(Top(*this) - 1);
}

int CSatinEngine::RunTravel(const POINT& from, int first, int last, double t, const POINT& to, double step) {
    POINT* chain = Top(*this);
    AppendPoint(from);
    // A negative index means no rungs lie between, and the travel goes straight from one point to
    // the other.
    if (first >= 0 && last >= 0) {
        int rows = 0;
        RungPointsAtFraction(first, last, t, 0, rows);
    }
    AppendPoint(to);
    return RunChainFrom(chain, step);
}

// ---- ties ----

int CSatinEngine::TieAcrossRung(const ColumnPlan& plan, const TieRequest& lock) {
    if (lock.tieInType != 2 || m_nPairs < 1) return 0;
    POINT p = plan.startFootA, q = plan.startFootB;
    // At either end of the column the tie moves to the neighbouring rung instead of lying on the
    // end rung itself.
    if (plan.startPosition) {
        const int k = std::clamp(plan.entryNeighbour, 0, m_nPairs - 1);
        p = plan.startRail ? m_pPairs2[k] : m_pPairs1[k];
        q = plan.startRail ? m_pPairs1[k] : m_pPairs2[k];
    }
    const double e = Len(p, q);
    int n = 0, written = 0;
    double w = 0.0;
    if (LockSteps(e, lock, m_dMinStep, n, w)) {
        // Centres the steps and goes out and back: for e = 20 and 3 steps of 4 the points lie at
        // 4, 8, 12, 16, 12, 8 and 4.
        const double t = (e - n * w) / 2.0;
        for (int i = 0; i <= n; ++i, ++written) AppendPoint(LerpPoint(p, q, (t + i * w) / e));
        for (int i = n - 1; i >= 0; --i, ++written) AppendPoint(LerpPoint(p, q, (t + i * w) / e));
    } else {
        AppendPoint(MidpointRounded(p, q));
        ++written;
    }
    const int rung = std::clamp(plan.startRung, 0, m_nPairs - 1);
    // Ends on the rail point the stitching starts from. BuildColumnEnds drops this point again for
    // a planned column, which travels on from the middle.
    AppendPoint(plan.startRail ? m_pPairs2[rung] : m_pPairs1[rung]);
    return written + 1;
}

int CSatinEngine::TieOff(const ColumnPlan& plan, const TieRequest& lock) {
    int kind = lock.tieOffType;
    if (kind < 1 || kind > 3 || m_nPairs < 1) return 0;
    // The other kinds aim at a neighbouring rung, which a single rung does not have.
    if (m_nPairs == 1) kind = 2;
    // Exchanged for the length of this call. The matching swap at the end must be reached on every
    // path from here on, so no return may be put in between.
    if (m_bFixedCount) std::swap(m_pPairs1, m_pPairs2);
    const POINT b = plan.endFoot, d = plan.endFootOther;
    // The tie is worked against the planned direction, back over the column just covered.
    const int backward = plan.backward == 0 || plan.backward == -1 ? 1 : 0;
    const int railB = plan.endRail ? 1 : 0;
    auto endSide = [&](int k) { return railB ? m_pPairs2[k] : m_pPairs1[k]; };
    auto otherSide = [&](int k) { return railB ? m_pPairs1[k] : m_pPairs2[k]; };
    // A stroke of the lock step from B, turned from the end segment
    // towards the rung point by the given share of the corner.
    auto stroke = [&](const POINT& r, double share) {
        // An angle of half a turn or more is measured from the other side instead, so the stroke
        // falls into the smaller corner between the end segment and the rung point.
        const double a = RungAngleDelta(d, r, b, 1);
        const double dir = a < kPi ? SegmentAngleInt(b.x, b.y, d.x, d.y) + share * a
                                   : SegmentAngleInt(b.x, b.y, r.x, r.y) + share * RungAngleDelta(r, d, b, 1);
        return PolarPoint(b.x, b.y, dir, lock.length);
    };
    const int from = std::clamp(plan.endSegmentLast, 0, m_nPairs - 1);
    int written = 0;
    if (kind == 1) {
        const int k = NextDistinctRailIndex(backward, railB, m_nPairs, from);
        // One stroke out and back to the foot.
        AppendPoint(stroke(endSide(k), kTieTurn));
        AppendPoint(b);
        written = 2;
    } else if (kind == 2) {
        const double e = Len(b, d);
        int n = 0;
        double w = 0.0;
        if (LockSteps(e, lock, m_dMinStep, n, w)) {
            // Starts at the foot itself, not centred as the tie-in is. Three steps give fractions
            // 0, 1, 2, 3, 2, 1 of w / e, and the foot closes the tie.
            for (int i = 0; i <= n; ++i, ++written) AppendPoint(LerpPoint(b, d, i * w / e));
            for (int i = n - 1; i >= 1; --i, ++written) AppendPoint(LerpPoint(b, d, i * w / e));
        } else {
            AppendPoint(MidpointRounded(b, d));
            ++written;
        }
        AppendPoint(b);
        ++written;
    } else {
        const bool searching = plan.backward == 0 || plan.backward == -1 || plan.backward == 1;
        const int limit = backward ? 0 : m_nPairs - 1;
        int k = NextDistinctRailIndex(backward, railB, m_nPairs, from);
        auto span = [&](int i) {
            return std::abs(otherSide(i).x - d.x) + std::abs(endSide(i).x - b.x) + std::abs(endSide(i).y - b.y);
        };
        while (searching && span(k) <= kTieSearchSpan && k != limit)
            k = NextDistinctRailIndex(backward, railB, m_nPairs, k);
        const POINT e = endSide(k), f = otherSide(k);
        if (lock.count == 1) {
            const POINT m = stroke(e, kTieTurnSmall);
            // The mean of the directions B to D and E to F.
            const double a1 = SegmentAngleInt(b.x, b.y, d.x, d.y), a2 = SegmentAngleInt(e.x, e.y, f.x, f.y);
            // Adding the unit vectors averages correctly across the wrap: 350 and 10 degrees give
            // 0, where a plain mean would give 180.
            const double mean = std::atan2(std::sin(a1) + std::sin(a2), std::cos(a1) + std::cos(a2));
            const POINT ray = PolarPoint(m.x, m.y, mean, kRayLength);
            double u = 0.0, v = 0.0;
            int usable = 1;
            const bool meets = RungGeometry(m, ray, b, e, u, v, usable) == 1 && usable;
            AppendPoint(m);
            // Where the ray does not meet the segment, the midpoint between D and E stands in.
            AppendPoint(meets ? POINT{RoundToInt(u), RoundToInt(v)} : MidpointRounded(d, e));
            written = 2;
        } else {
            written = ZigzagTie(b, d, e, f, lock.length, lock.count);
        }
    }
    if (m_bFixedCount) std::swap(m_pPairs1, m_pPairs2);
    return written;
}

// Zigzags across the strip between the segments E–B and F–D and back, alternating between lines at
// a quarter and three quarters of the way. The return trip uses the opposite line at each place,
// so the two trips cross rather than coincide.
int CSatinEngine::ZigzagTie(const POINT& b, const POINT& d, const POINT& e, const POINT& f, double step,
                            int count) {
    const bool odd = count % 2 != 0;
    if ((odd && count < 3) || (!odd && count < 2)) return 0;
    // Counts of 2 and 3 give 2, counts of 4 and 5 give 3.
    int m = (count - (odd ? 3 : 2)) / 2 + 2;
    const POINT v = LerpPoint(e, b, 0.25), w = LerpPoint(f, d, 0.25);
    double u = 0.0;
    bool spaced = false;
    if (!Same(v, w) && !Same(v, b) && !Same(w, b)) {
        // v lies a quarter of the way from E, so this is its distance to B.
        const double h = 0.75 * Len(b, e);
        double theta = RungAngleDelta(w, b, v, 1);
        if (theta >= kPi) theta = RungAngleDelta(w, b, v, 0);
        const double hc = h * std::cos(theta);
        // Solves the triangle B, v, x by the law of cosines for the place on the line from v to w
        // that is 1.5 steps from B. With a right angle at v, h = 5 and step 4, x is sqrt(36 - 25),
        // about 3.3. A negative value means that the line lies farther away than that.
        const double disc = hc * hc - h * h + 2.25 * step * step;
        if (disc >= 0.0) {
            const double r1 = hc - std::sqrt(disc), r2 = hc + std::sqrt(disc);
            // Takes the nearer of the two places if it lies ahead of v.
            const double x = r1 > 0.0 ? r1 : r2;
            if (x > 0.0) {
                u = x / Len(v, w);
                // The number of such spacings that fit across. It caps the zigzag so that the
                // points do not run past the far side.
                const int fit = static_cast<int>(1.0 / u);
                if (fit > 0) {
                    m = std::min(m, fit);
                    spaced = true;
                }
            }
        }
    }
    ++m;
    auto at = [&](double line, int j) {
        // Without a usable spacing the places are spread evenly.
        const double s = spaced ? j * u : double(j) / m;
        return LerpPoint(LerpPoint(e, b, line), LerpPoint(f, d, line), s);
    };
    int written = 0;
    bool low = true;  // the next point lies on the 0.25 line
    auto zig = [&](int j) {
        AppendPoint(at(low ? 0.25 : 0.75, j));
        low = !low;
        ++written;
    };
    for (int j = 1; j <= m - 2; ++j) zig(j);
    if (odd) {
        // Two points at the same place, one on each line, form the turn and switch the lines for
        // the way back. An even count turns on a single point in the middle, and the alternation
        // alone does the switching.
        zig(m - 1);
        zig(m - 1);
    } else {
        AppendPoint(at(0.5, m - 1));
        ++written;
    }
    for (int j = m - 2; j >= 1; --j) zig(j);
    AppendPoint(at(0.5, 0));
    // For count 3 with even spacing, m is 3 by now: one point out, two at the turn, one back and
    // the closing point make 5.
    return written + 1;
}

// The tie-in that runs along the column: a stretch A–B along the rung
// middles, then a turn of at least 100 degrees to C at fraction f across a
// rung.
int CSatinEngine::TieInAlongColumn(const ColumnPlan& plan, const TieRequest& lock, POINT& a, POINT& b, POINT& c,
                                   double f, int& outRung, int r0, int backward) {
    const int n = m_nPairs;
    // Stays -1 if no turn is found, which tells the caller to skip the travel that would start at
    // this rung.
    outRung = -1;
    if (n < 1) return 0;
    r0 = std::clamp(r0, 0, n - 1);
    const int dir = backward ? -1 : 1;
    auto inside = [&](int k) { return k >= 0 && k < n; };
    // With two candidates the one nearer to the rung point is used.
    auto nearer = [](const POINT pts[2], int found, const POINT& r) {
        return found == 1 || Len(pts[0], r) < Len(pts[1], r) ? pts[0] : pts[1];
    };
    const POINT t1 = plan.startFootA, t2 = plan.startFootB;
    // 1. The first rung middle that lies off the tie segment's line.
    int search = std::clamp(plan.entryNeighbour, 0, n - 1);
    bool found = false;
    POINT prev = MidpointRounded(t1, t2);
    for (; inside(search); search += dir) {
        const POINT r = RungAt(search, 0.5);
        POINT pts[2];
        const bool off = AngleBetween(t2, r, t1) >= kSearchAngle;
        const int hits = off ? FindRungSidePoints(t1, t2, prev, r, kSearchAngle, pts) : 0;
        if (hits > 0) {
            a = nearer(pts, hits, r);
            found = true;
            break;
        }
        // The crossing is looked for between the last middle and the present one, so prev has to
        // follow the walk.
        prev = r;
    }
    // 2. A stretch of a quarter of rung r0 along the middles, then the turn.
    int k1 = -1;
    if (found) {
        // Used again as the flag of the second stage.
        found = false;
        // The cap matters for wide, short columns: a rung of 40 asks for 10, but a rail of 12
        // allows 6.
        const double q = std::min(0.25 * Len(m_pPairs1[r0], m_pPairs2[r0]), m_dRail1Len / 2.0);
        POINT from = a;
        double sum = 0.0;
        for (int k = search; inside(k); k += dir) {
            const POINT r = RungAt(k, 0.5);
            const double step = Len(from, r);
            sum += step;
            if (sum >= q) {
                // B lies between from and r, the overshoot past q's share of
                // the segment away from from.
                b = step > 0.0 ? LerpPoint(from, r, (sum - q) / step) : r;
                k1 = k;
                break;
            }
            from = r;
        }
        if (k1 >= 0) {
            POINT p = RungAt(k1, f);
            // The rung where the stretch ends may already give enough of a turn. Otherwise the
            // walk goes on until the point across the rungs passes 100 degrees, and C is put where
            // that angle is met.
            if (AngleBetween(a, p, b) > kTurnAngle) {
                c = p;
                found = true;
            }
            for (int k = k1 + dir; !found && inside(k); k += dir) {
                const POINT next = RungAt(k, f);
                POINT pts[2];
                const int hits = AngleBetween(a, next, b) >= kTurnAngle
                                     ? FindRungSidePoints(b, a, p, next, kTurnAngle, pts)
                                     : 0;
                if (hits > 0) {
                    c = nearer(pts, hits, next);
                    k1 = k;
                    found = true;
                }
                p = next;
            }
        }
    }
    if (!found) {
        // 4. No turn within the column: a short stretch beside rung r0.
        const int other = std::clamp(r0 + dir, 0, n - 1);
        const POINT q0 = RungAt(r0, 0.5), q1 = RungAt(other, 0.5);
        a = LerpPoint(q0, q1, 0.25);
        b = LerpPoint(q0, q1, 0.75);
        // The last two rungs in the walking direction; C lies three quarters of the way from the
        // first to the second.
        const int i0 = backward ? std::min(1, n - 1) : std::max(n - 2, 0);
        const int i1 = backward ? 0 : n - 1;
        c = LerpPoint(LerpPoint(m_pPairs1[i0], m_pPairs1[i1], 0.75), LerpPoint(m_pPairs2[i0], m_pPairs2[i1], 0.75), f);
        int count = 0;
        SegmentAtStep(a, b, lock.length, count);
        AppendPoint(c);
        return count + 1;
    }
    // 3. The stretch run at the lock step, then the turn point.
    outRung = k1;
    // If the tie-in ran in the planned direction, the travel that follows goes the opposite way. C
    // lies at or before rung k1, so the first rung to pass is the one before it.
    if ((plan.forward == 0 || plan.forward == 1) && plan.forward != backward) outRung = std::clamp(k1 - dir, 0, n - 1);
    POINT* chain = Top(*this);
    AppendPoint(a);
    if (search < k1) {
        int rows = 0;
        RungPointsAtFraction(search, k1 - 1, 0.5, 0, rows);
    }
    AppendPoint(b);
    const int count = RunChainFrom(chain, lock.length);
    AppendPoint(c);
    return count + 1;
}

int CSatinEngine::TieInShortColumn(const ColumnPlan& plan, const TieRequest& lock) {
    if (plan.planned || m_nPairs < 2) return 0;
    POINT* base = Top(*this);
    // A quarter of the way across, in the middle between the first two rungs.
    const POINT quarter = LerpPoint(MidpointRounded(m_pPairs1[0], m_pPairs1[1]),
                                    MidpointRounded(m_pPairs2[0], m_pPairs2[1]), 0.25);
    AppendPoint(plan.entry);
    POINT a{}, b{}, c{};
    int k = -1;
    TieInAlongColumn(plan, lock, a, b, c, 0.25, k, 0, 0);
    // The travel back to the quarter point starts at C, already written.
    DropLastPoint(base);
    POINT* chain = Top(*this);
    AppendPoint(c);
    // From the turn back over the inner rungs to rung 1. A smaller k, or the -1 of a tie-in
    // without a turn, leaves nothing to pass and the travel goes straight.
    if (k >= 2) {
        int rows = 0;
        RungPointsAtFraction(k - 1, 1, 0.25, 0, rows);
    }
    AppendPoint(quarter);
    RunChainFrom(chain, kShortTravelRatio * lock.length);
    // The quarter point lies too close to where the cover stitches begin, so one more point on the
    // tie stretch keeps a longer stitch between them.
    if (Len(quarter, m_pPairs1[0]) < m_dMinStep) AppendPoint(LerpPoint(a, b, 0.25));
    return static_cast<int>(Top(*this) - base);
}

// Writes the start, travel and end runs one after another at the low top and records where each
// begins and how long it is. Since lengths are read from the top, nothing else may be allocated
// while a run is open. PlanColumnEntryExit must have filled the plan, and the rails must still be
// in the order it left them.
void CSatinEngine::BuildColumnEnds(const ColumnPlan& plan, const TieRequest& lock) {
    const int n = m_nPairs;
    if (n < 1) return;
    SatinUnderlayRuns& runs = m_runs;
    const POINT lastB = m_pPairs2[n - 1];
    const double step = m_underlay.step;
    // Also sets the limit that RunChainFrom uses for recognising a repeated point within the run.
    auto begin = [&] { return m_pRunBase = Top(*this); };
    auto count = [&](POINT* start) { return static_cast<int>(Top(*this) - start); };
    if (!plan.planned) {
        runs.before = begin();
        if (lock.tieInType == 1 && n > 1) {
            TieInShortColumn(plan, lock);
        } else if (lock.tieInType != 0) {
            AppendPoint(plan.entry);
            TieAcrossRung(plan, lock);
        }
        runs.beforeCount = count(runs.before);
        runs.after = begin();
        if (runs.reverse) AppendPoint(lastB);
        if (lock.tieOffType != 0) TieOff(plan, lock);
        // The exit is left out when the column already ends on it, and also after a zigzag
        // tie-off.
        if (lock.tieOffType != 3 && !Same(plan.exit, lastB)) AppendPoint(plan.exit);
        runs.afterCount = count(runs.after);
        m_pRunBase = nullptr;
        return;
    }
    // 1: the exit is at the last rung; 2: the entry is at the first; 3: both lie inside. With 20
    // rungs, 5 to 19 is form 1, 0 to 7 is form 2 and 5 to 12 is form 3.
    const int form = n == plan.endRung + 1 ? 1 : (plan.startRung == 0 ? 2 : 3);
    // Start run: the entry, the tie-in and the travel to the stitched range.
    POINT* start = begin();
    AppendPoint(plan.entry);
    int entryRung = std::clamp(plan.entryNeighbour, 0, n - 1);
    POINT entry = plan.startPosition ? RungAt(entryRung, 0.5) : MidpointRounded(plan.startFootA, plan.startFootB);
    if (lock.tieInType == 1 && n > 1) {
        POINT a{}, b{};
        // entry is overwritten with the turn point C and entryRung with the rung to travel from,
        // so the travel below continues the tie-in.
        TieInAlongColumn(plan, lock, a, b, entry, 0.5, entryRung, entryRung, plan.entrySide == 1 ? 1 : 0);
    } else if (lock.tieInType != 0) {
        // Removes the rail point that closes the tie, because the travel leaves from the middle of
        // the rung.
        if (TieAcrossRung(plan, lock) > 0) DropLastPoint(start);
    }
    // The stitching begins at rung 0, except when both ends lie inside and the exit comes before
    // the entry; then it begins at the last rung.
    const bool backToStart = form != 3 || plan.forward == 1;
    runs.endMode = backToStart ? 0 : 3;
    // A tie-in that ran through to the column end needs no travel.
    if (entryRung >= 0 && backToStart && entryRung > 1) {
        RunTravel(entry, entryRung, 1, 0.5, MidpointRounded(RungAt(0, 0.5), RungAt(1, 0.5)), step);
    } else if (entryRung >= 0 && !backToStart && entryRung < n - 2) {
        RunTravel(entry, entryRung, n - 2, 0.5, MidpointRounded(RungAt(n - 2, 0.5), RungAt(n - 1, 0.5)), step);
    }
    // Which rail the cover stitches start from.
    bool railB = false;
    // Planning leaves the entry on rail A, so form 1 starts from rail B when the exit is on rail
    // A, and form 2 when it is on rail B.
    if (form == 1)
        railB = plan.startRail == plan.endRail;
    else if (form == 2)
        railB = plan.startRail != plan.endRail;
    else
        railB = (runs.endMode == 0 && plan.endRail != 0) || (runs.endMode == 3 && plan.endRail != 1);
    const bool any = Top(*this) > start;
    const POINT last = any ? Top(*this)[-1] : plan.entry;
    if (railB) {
        runs.reverse = 1;
        // A run ending closer than the minimum step to the first stitch would make too short a
        // stitch, so its last point goes.
        if (any && Len(last, m_pPairs2[0]) < m_dMinStep) DropLastPoint(start);
    } else {
        // Starting from rail A would put the first stitch too close to the run's last point, so
        // the other rail is used. In form 2 a run that ends exactly on that point is accepted.
        runs.reverse = any && Len(last, m_pPairs1[0]) < m_dMinStep && (form != 2 || !Same(last, m_pPairs1[0]));
    }
    runs.before = start;
    runs.beforeCount = count(start);
    const int first = std::clamp(plan.endSegmentFirst, 0, n - 1);
    const int lastRung = std::clamp(plan.endSegmentLast, 0, n - 1);
    if (form == 1) {
        // The stitching already ends at the exit, so no travel is needed in between.
        runs.middleRung = runs.middleEndRung = n - 1;
        runs.middleSide = runs.middleEndSide = 1;
    } else {
        runs.middleRung = first;
        runs.middleSide = runs.endMode == 0;
        // Without alternating rows the break sits at the far rung of the end segment and on the
        // opposite side.
        if (!m_bAlternateRows) {
            runs.middleRung = lastRung;
            runs.middleSide = !runs.middleSide;
        }
        // Travel run from the last stitched rung to the column's far end.
        runs.middle = begin();
        const bool toStart = form == 3 && plan.backward != 0;
        runs.noUnderlayMode = toStart ? 0 : 3;
        if (toStart && n > 2 && lastRung > 0) {
            // With lastRung 1 there is no inner rung left to pass, and -1 asks for a straight
            // travel. The other branch does the same at the far end.
            RunTravel(RungAt(lastRung, 0.5), lastRung == 1 ? -1 : lastRung - 1, 1, 0.5,
                      MidpointRounded(RungAt(0, 0.5), RungAt(1, 0.5)), step);
        } else if (!toStart && n > 2 && lastRung < n - 1) {
            RunTravel(RungAt(lastRung, 0.5), lastRung + 1 > n - 2 ? -1 : lastRung + 1, n - 2, 0.5,
                      MidpointRounded(RungAt(n - 2, 0.5), RungAt(n - 1, 0.5)), step);
        }
        runs.middleCount = count(runs.middle);
        runs.middleEndRung = lastRung;
        runs.middleEndSide = runs.noUnderlayMode == 0;
    }
    // End run: the tie-off and the exit.
    runs.after = begin();
    // A reversed column finishes on the other side, so the run first crosses to the foot of the
    // exit.
    if (runs.reverse) AppendPoint(plan.endFoot);
    if (lock.tieOffType != 0) {
        const int tie = TieOff(plan, lock);
        // The exit follows directly, so the closing point of the tie is given up; a type 1 tie
        // keeps its return to the foot.
        if (form != 1 && lock.tieOffType != 1 && tie > 0) DropLastPoint(runs.after);
    }
    if (form != 1 || (lock.tieOffType != 3 && !Same(plan.exit, lastB))) AppendPoint(plan.exit);
    runs.afterCount = count(runs.after);
    // Cleared so that a later chain is not compared with points of this column's runs.
    m_pRunBase = nullptr;
}
