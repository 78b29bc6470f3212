// The rails of a satin column: flattening into grid chains, the carry-over
// between successive columns, sections at the cross lines, and the rungs
// that pair the two rails.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engines/enginegeom.h"
#include "engines/satinengine.h"
#include "geometry/numeric.h"
#include "foundation/linkline.h"
#include "foundation/units.h"

namespace {
// Turns the two rails of a satin column into paired rung ends. PrepareRails finds both rails among
// the parts, flattens each into a chain of points and, where there are cross lines, has the chains
// cut into matching sections. ResampleRails then divides the rails, whole or section by section,
// through PairRails, and leaves m_pPairs1 and m_pPairs2 with entry i of one facing entry i of the
// other. The point blocks lie end to end in one growing area, so the order of allocations matters,
// and SetTop gives back what is left over. With the carry-over on, the tail of each rail is kept
// for the next column to begin with.
constexpr std::uint32_t kPointBytes = sizeof(POINT);
constexpr std::uint32_t kIntBytes = sizeof(int);
// Where the rung count has to come from the spacing, a spacing below this makes the resampling
// return -1.
constexpr double kSmallestSpacing = 0.01;
constexpr double kStillPoint = 0.0001;  // an end this near the middle is not moved
constexpr double kTinyStep = 1e-15;
constexpr long long kTraceHit = 2;      // Manhattan distance at which a traced line meets the chain

bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// The coordinates are widened before the subtraction, since the difference of two far-apart ones
// may not fit in an int.
long long Manhattan(const POINT& a, int x, int y) {
    return std::llabs(static_cast<long long>(a.x) - x) + std::llabs(static_cast<long long>(a.y) - y);
}

// p moved away from m by w (truncated), unless it lies on m.
POINT PushApart(const POINT& p, const POINT& m, double w) {
    const double d = std::hypot(double(p.x) - m.x, double(p.y) - m.y);
    // Also guards the division by d below.
    if (d < kStillPoint) return p;
    // With p 10 units from m and w = 2, f is 1.2 and p lands 12 units away on the same ray. A
    // negative w pulls p towards m.
    const double f = (d + w) / d;
    return POINT{static_cast<LONG>(m.x + (double(p.x) - m.x) * f), static_cast<LONG>(m.y + (double(p.y) - m.y) * f)};
}

// The sum is formed in doubles so that it cannot overflow. The cast drops the half towards zero: 3
// and 4 give 3, -3 and -4 give -3.
POINT TruncatedMidpoint(const POINT& a, const POINT& b) {
    return POINT{static_cast<LONG>((double(a.x) + b.x) * 0.5), static_cast<LONG>((double(a.y) + b.y) * 0.5)};
}
}  // namespace

// Stretches step so that a whole number of steps fills length, and sets count to the points this
// takes, one more than the steps. Length 10 with step 3 gives three steps, count 4 and a returned
// step of 3.333. A length shorter than one step comes back unchanged with count 1, as does a
// length with an unusable step.
double CSatinEngine::DivideLength(double length, double step, int& count) {
    if (step < kTinyStep || length < 0.0) {
        count = 1;
        return length;
    }
    const double k = std::trunc(length / step);
    // The limit is tested on the double, because converting a value beyond int's range is
    // undefined.
    count = k + 1.0 > INT_MAX ? INT_MAX : static_cast<int>(k) + 1;
    if (k == 0.0) return length;
    const double rest = length - step * k;
    return rest > 0.0 ? step + rest / k : step;
}

namespace {
// The length of the segment from a to b (a grid step from the table).
inline double SegmentLength(const POINT& a, const POINT& b) {
    double length;
    if (engine::NeighbourStepLength(a, b, length)) return length;
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    return std::sqrt(static_cast<double>(dx * dx + dy * dy));
}

// Both rails' lengths, each summed in its own order (the same sums as one
// rail at a time): the two running sums wait on their own additions only,
// so walked together they take the time of one.
void RailLengths(const POINT* a, int na, const POINT* b, int nb, double& la, double& lb) {
    double sa = 0.0, sb = 0.0;
    const int both = std::min(na, nb);
    int i = 0;
    // Covers the segments that both rails have. Of the two loops after it at most one still finds
    // work, on the longer chain.
    for (; i + 1 < both; ++i) {
        sa += SegmentLength(a[i], a[i + 1]);
        sb += SegmentLength(b[i], b[i + 1]);
    }
    for (int j = i; j + 1 < na; ++j) sa += SegmentLength(a[j], a[j + 1]);
    for (int j = i; j + 1 < nb; ++j) sb += SegmentLength(b[j], b[j + 1]);
    la = sa;
    lb = sb;
}
}  // namespace

// A chain of no points or of one point has length 0.
double CSatinEngine::PolylineLength(const POINT* points, int n) {
    double length = 0.0;
    for (int i = 0; i + 1 < n; ++i) length += SegmentLength(points[i], points[i + 1]);
    return length;
}

void CSatinEngine::WidenRung(POINT& p1, POINT& p2, double widen) {
    // Taken before either end moves, so both are pushed from the same middle. Each end moves by
    // the whole of w, which makes the rung longer by about 2w.
    const POINT m = TruncatedMidpoint(p1, p2);
    const double w = widen / g_dDesignUnitMM;
    p1 = PushApart(p1, m, w);
    p2 = PushApart(p2, m, w);
}

// Pairs the chains by index, so both must hold at least n points. Unlike in WidenRung, width is
// already in design units here.
void CSatinEngine::ShrinkCompensate(POINT* rail1, POINT* rail2, int n, double width) const {
    for (int i = 0; i < n; ++i) {
        const POINT m = TruncatedMidpoint(rail1[i], rail2[i]);
        rail1[i] = PushApart(rail1[i], m, width);
        rail2[i] = PushApart(rail2[i], m, width);
    }
}

double CSatinEngine::MaxPairSegment() const {
    if (m_nPairs < 2) return 0.0;
    // Measured on the longer rail, where the rung ends lie further apart on the whole; with equal
    // lengths rail 1 is taken.
    const POINT* ends = m_dRail1Len >= m_dRail2Len ? m_pPairs1 : m_pPairs2;
    double longest = 0.0;
    for (int i = 0; i + 1 < m_nPairs; ++i)
        longest = std::max(longest, std::hypot(double(ends[i + 1].x) - ends[i].x, double(ends[i + 1].y) - ends[i].y));
    return longest;
}

// Puts the stored tail of the previous column in front of this rail, shifted so that its last
// point falls on (x, y). A tail ending at (50, 20) before a rail starting at (80, 20) moves by 30
// in x. The caller learns from m_nFlatCount how many points were added.
void CSatinEngine::CarryIn(int x, int y, int rail) {
    if (!m_bCarryOver || !m_pCarryPoints) return;
    const int n1 = *m_pCarryCount1, n = rail == 0 ? n1 : *m_pCarryCount2;
    if (n < 1) return;
    // Both tails share one buffer, with rail 2's directly behind the n1 points of rail 1's.
    const POINT* piece = m_pCarryPoints + (rail == 0 ? 0 : n1);
    const long long dx = static_cast<long long>(x) - piece[n - 1].x, dy = static_cast<long long>(y) - piece[n - 1].y;
    auto* out = static_cast<POINT*>(Alloc(static_cast<std::uint32_t>(n), kPointBytes));
    for (int i = 0; i < n; ++i)
        out[i] = POINT{static_cast<LONG>(piece[i].x + dx), static_cast<LONG>(piece[i].y + dy)};
    m_nFlatCount += n;
}

// Stores the rail from index from to its end for the next column's CarryIn. Rail 1 has to be
// stored before rail 2: the place of rail 2's piece depends on the count just written for rail 1.
void CSatinEngine::CarryOut(const POINT* rail, int n, int from, int rail2) {
    if (!m_bCarryOver || !m_pCarryPoints) return;
    // A from at or beyond the end stores an empty piece, which CarryIn then passes over.
    from = std::clamp(from, 0, std::max(n, 0));
    const int count = n - from;
    POINT* dst = m_pCarryPoints + (rail2 == 0 ? 0 : *m_pCarryCount1);
    std::memmove(dst, rail + from, static_cast<std::size_t>(count) * kPointBytes);
    *(rail2 == 0 ? m_pCarryCount1 : m_pCarryCount2) = count;
}

void CSatinEngine::PrepareRails(const EnginePoint* points, const SatinPart* parts, int partCount) {
    bool found1 = false, found2 = false;
    long long start = 0;
    for (int i = 0; i < partCount && !(found1 && found2); ++i) {
        const SatinPart& part = parts[i];
        if (part.kind == kSatinRailA || part.kind == kSatinRailB) {
            const bool first = part.kind == kSatinRailA;
            (first ? m_nRail1Points : m_nRail2Points) = part.count;
            (first ? m_iRail1Start : m_iRail2Start) = static_cast<int>(std::min<long long>(start, INT_MAX));
            (first ? m_bRail1Closed : m_bRail2Closed) = part.closed;
            (first ? found1 : found2) = true;
        }
        // Counts the points lying before the next part. The two guide kinds do not move the
        // offset, so a rail after a guide starts where it would without one.
        if (part.kind != kSatinPatternGuide && part.kind != kSatinTwillGuide) start += std::max(part.count, 0);
    }
    if (!found1 || !found2 || m_nRail1Points <= 0 || m_nRail2Points <= 0) Fail(1);

    m_pRail1Map = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(m_nRail1Points), kIntBytes));
    m_pRail2Map = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(m_nRail2Points), kIntBytes));
    // An entry of -1 marks a rail point without a place in the chain. Both the shift below and the
    // section search test for it.
    std::fill_n(m_pRail1Map, m_nRail1Points, -1);
    std::fill_n(m_pRail2Map, m_nRail2Points, -1);

    auto flatten = [&](int rail, int first, int count, int closed, int* map, int& flat) {
        // Asking for no points only yields the address at which the next allocation will land. The
        // carried piece and the rail's own points are then appended there as one chain, so no
        // other point block may be allocated in between.
        POINT* chain = static_cast<POINT*>(Alloc(0, kPointBytes));
        m_nFlatCount = 0;
        const EnginePoint* guide = points + first;
        CarryIn(guide[0].x, guide[0].y, rail);
        const int carried = m_nFlatCount;
        int n = 0;
        POINT* own = FlattenCodedPathIndexed(guide, count, closed, map, n);
        int shift = carried;
        // The carried piece ends on the rail's first point: not stored twice.
        if (carried > 0 && n > 0 && Same(own[0], chain[carried - 1])) {
            // With 4 carried points and 10 own ones that meet, n falls to 9 and shift to 3. Map
            // entry 0 then becomes 3, the last carried point, and the chain has 13 points.
            std::memmove(own, own + 1, static_cast<std::size_t>(n - 1) * kPointBytes);
            Free(kPointBytes);
            --n;
            --shift;
        }
        for (int i = 0; i < count; ++i)
            if (map[i] >= 0) map[i] += shift;
        flat = carried + n;
        return chain;
    };
    m_pRail1 = flatten(0, m_iRail1Start, m_nRail1Points, m_bRail1Closed, m_pRail1Map, m_nRail1);
    m_pRail2 = flatten(1, m_iRail2Start, m_nRail2Points, m_bRail2Closed, m_pRail2Map, m_nRail2);
    if (m_nRail1 <= 0 || m_nRail2 <= 0) Fail(1);

    const CompensationParams& shrink = g_embroiderySysParams.compensation;
    // Compensation needs a partner at the same index for every point, so chains of different
    // lengths are left as they are.
    if (shrink.bOn && m_nRail1 == m_nRail2) ShrinkCompensate(m_pRail1, m_pRail2, m_nRail1, shrink.dLen / g_dDesignUnitMM);
    // Comes after the compensation, so that the cross lines are traced against the chains in their
    // final position.
    m_nSections = m_nCrossLines > 0 ? FindSections(m_pRail1, m_nRail1, m_pRail2, m_nRail2) : 0;
}

// Walks the grid points from (x1, y1) to (x2, y2), one unit along the longer axis per step, and
// returns the index of the rail point it meets, or -1. A line without length or an empty rail
// meets nothing.
int CSatinEngine::TraceLineToRail(int x1, int y1, int x2, int y2, const POINT* rail, int n) const {
    const long long dx = static_cast<long long>(x2) - x1, dy = static_cast<long long>(y2) - y1;
    const long long ax = std::llabs(dx), ay = std::llabs(dy);
    const long long steps = std::max(ax, ay);
    if (steps == 0 || n <= 0) return -1;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const bool majorX = ax >= ay;
    long long err = (majorX ? ax : ay) / 2;
    long long x = x1, y = y1, px = x1, py = y1;
    bool diagonal = false;
    long long skip = 0;
    for (long long s = 0; s <= steps; ++s) {
        if (s > 0) {
            px = x;
            py = y;
            diagonal = false;
            if (majorX) {
                x += sx;
                err -= ay;
                if (err < 0) {
                    y += sy;
                    err += ax;
                    diagonal = true;
                }
            } else {
                y += sy;
                err -= ax;
                if (err < 0) {
                    x += sx;
                    err += ay;
                    diagonal = true;
                }
            }
        }
        if (skip > 0) {
            --skip;
            continue;
        }
        long long g = LLONG_MAX;
        for (int i = 0; i < n; ++i) g = std::min(g, Manhattan(rail[i], static_cast<int>(x), static_cast<int>(y)));
        if (g > kTraceHit) {
            skip = g - 1;
            continue;
        }
        for (int i = 0; i < n; ++i) {
            const long long dc = Manhattan(rail[i], static_cast<int>(x), static_cast<int>(y));
            const long long dp = Manhattan(rail[i], static_cast<int>(px), static_cast<int>(py));
            // The position before this step counts as well as the present one. If several chain
            // points qualify, the lowest index wins.
            if (dc == 0 || dp == 0) return i;
            // Two diagonal steps can cross without sharing a grid point: a line going from (0, 0)
            // to (1, 1) passes between the chain points (1, 0) and (0, 1). All four distances are
            // then 1, and the later of the two chain points is returned.
            if (diagonal && i > 0 && dc == 1 && dp == 1 &&
                Manhattan(rail[i - 1], static_cast<int>(x), static_cast<int>(y)) == 1 &&
                Manhattan(rail[i - 1], static_cast<int>(px), static_cast<int>(py)) == 1)
                return i;
        }
    }
    return -1;
}

namespace {
// Inserts v into the sorted array a of n entries.
void InsertSorted(int* a, int& n, int v) {
    // The array needs room for one more entry. A value equal to existing ones goes in behind them.
    int i = n;
    while (i > 0 && a[i - 1] > v) {
        a[i] = a[i - 1];
        --i;
    }
    a[i] = v;
    ++n;
}
}  // namespace

// Returns the number of section boundaries, one more than the number of sections. Each rail's
// boundaries are sorted on their own and matched by rank, so lines that cross each other come out
// uncrossed: hits at 40 and 20 on rail 1 and at 15 and 30 on rail 2 give 0, 20, 40 and 0, 15, 30,
// before the closing ends.
int CSatinEngine::FindSections(const POINT* rail1, int n1, const POINT* rail2, int n2) {
    // Room for one boundary per cross line and the two ends of the rail.
    const std::uint32_t room = static_cast<std::uint32_t>(m_nCrossLines) + 2;
    m_pSection1 = static_cast<int*>(AllocTemp(room, kIntBytes));
    m_pSection2 = static_cast<int*>(AllocTemp(room, kIntBytes));
    int c1 = 0, c2 = 0;
    m_pSection1[c1++] = 0;
    m_pSection2[c2++] = 0;
    // Where the line from (x, y) towards (tx, ty) meets the rail (or its
    // searched piece), tried once more in the reflected direction.
    auto trace = [&](int x, int y, int tx, int ty, const POINT* rail, int n, const int* map, int guidePoints, int va,
                     int vb) {
        int from = 0, to = n - 1;
        // The search is narrowed only if both rail points exist and have a place in the chain;
        // otherwise the whole chain is searched.
        const bool valid = va >= 0 && vb >= 0 && va < guidePoints && vb < guidePoints && map[va] >= 0 && map[vb] >= 0;
        if (valid) {
            from = std::min(map[va], map[vb]);
            to = std::max(map[va], map[vb]);
            // Two different points bound a piece, which is widened by one chain point on each side
            // where there is one. The same point given twice leaves just that point to be met.
            if (va != vb) {
                if (from > 0) --from;
                if (to < n - 1) ++to;
            }
        }
        int d = TraceLineToRail(x, y, tx, ty, rail + from, to - from + 1);
        if (d < 0) d = TraceLineToRail(x, y, 2 * x - tx, 2 * y - ty, rail + from, to - from + 1);
        // The trace counts from the start of the piece, so from is added to get an index into the
        // whole chain.
        return d < 0 ? -1 : d + from;
    };
    for (int i = 0; i < m_nCrossLines; ++i) {
        const NodePair& c = m_pCrossLines[i];
        const int d1 = trace(c.x1, c.y1, c.x2, c.y2, rail1, n1, m_pRail1Map, m_nRail1Points, c.rail1From, c.rail1To);
        // A line that misses either rail is dropped for both, which keeps the two boundary lists
        // equally long.
        if (d1 < 0) continue;
        const int d2 = trace(c.x2, c.y2, c.x1, c.y1, rail2, n2, m_pRail2Map, m_nRail2Points, c.rail2From, c.rail2To);
        if (d2 < 0) continue;
        // A line that meets both rails at the last boundaries so far would only add a section
        // without length.
        if (d1 == m_pSection1[c1 - 1] && d2 == m_pSection2[c2 - 1]) continue;
        InsertSorted(m_pSection1, c1, d1);
        InsertSorted(m_pSection2, c2, d2);
    }
    m_pSection1[c1++] = n1 - 1;
    m_pSection2[c2++] = n2 - 1;
    return c1;
}

// Divides the master first and makes the slave follow its count, so that rung i joins point i of
// both. The returned block holds the master's count ends and then the slave's. On failure the
// result is null and status stays -1.
POINT* CSatinEngine::PairRails(const POINT* master, int nMaster, double masterLen, const POINT* slave, int nSlave,
                               double slaveLen, int& count, double spacing, int& lastMaster, int& lastSlave,
                               int& status) {
    status = -1;
    int mode = m_nRungMode;
    const bool closed = nMaster > 1 && nSlave > 1 && Same(master[0], master[nMaster - 1]) &&
                        Same(slave[0], slave[nSlave - 1]);
    // Mode 2 takes its geometry from the first and last rungs. When both rails are closed these
    // are one and the same rung and give no direction to work from.
    if (mode == 2 && closed) mode = 1;
    if (mode != 1 && mode != 2) return nullptr;

    RailDivision first;
    first.length = masterLen;
    first.count = count;
    first.step = spacing;
    first.tolerance = m_bSpacingTolerance;
    first.toleranceRatio = m_dSpacingTolerance;
    RailDivision second;
    second.length = slaveLen;
    second.step = spacing;
    second.halfStart = m_bStaggered;

    POINT* block = nullptr;
    POINT* other = nullptr;
    if (mode == 1) {
        block = DivideRailEven(master, nMaster, first);
        if (first.status < 0) return nullptr;
        second.count = first.count;
        other = DivideRailEven(slave, nSlave, second);
    } else {
        double u = 0.0, v = 0.0;
        int usable = 1;
        const int code =
            engine::RungGeometry(master[0], slave[0], master[nMaster - 1], slave[nSlave - 1], u, v, usable);
        // With code 1, u and v are the coordinates of a pivot, rounded to the grid; otherwise they
        // are handed on as a direction.
        if (code == 1) {
            const double px = RoundToInt(u), py = RoundToInt(v);
            block = DivideRailByPivot(master, nMaster, px, py, first);
            if (first.status < 0) return nullptr;
            second.count = first.count;
            other = DivideRailByPivot(slave, nSlave, px, py, second);
        } else {
            block = DivideRailByDirection(master, nMaster, u, v, first);
            if (first.status < 0) return nullptr;
            second.count = first.count;
            second.tolerance = usable ? m_bSpacingTolerance : 0;
            second.toleranceRatio = m_dSpacingTolerance;
            other = DivideRailByDirection(slave, nSlave, u, v, second);
        }
    }
    // A differing count would leave ends without a partner, so the whole pairing is given up.
    if (second.status < 0 || second.count != first.count) return nullptr;
    count = first.count;
    // If the slave's ends do not directly follow the master's, they are moved up against them and
    // the top is set behind the last one.
    if (other != block + count) {
        std::memmove(block + count, other, static_cast<std::size_t>(count) * kPointBytes);
        SetTop(block + 2 * static_cast<std::size_t>(count));
    }
    lastMaster = first.lastIndex;
    lastSlave = second.lastIndex;
    status = 1;
    return block;
}

int CSatinEngine::ResampleRails(int& count, double spacing) {
    // Two boundaries are only the ends of the rails, which makes one section; the undivided way
    // below handles that.
    if (m_nSections > 2) return ResampleSections(count, spacing, false);
    double l1 = 0.0, l2 = 0.0;
    RailLengths(m_pRail1, m_nRail1, m_pRail2, m_nRail2, l1, l2);
    m_dRail1Len = l1;
    m_dRail2Len = l2;
    int n = count;
    bool master1 = true;
    double step = spacing;
    if (m_bFixedCount) {
        if (n <= 0) {
            if (spacing < kSmallestSpacing) return -1;
            DivideLength(l1, spacing, n);
        }
        // Keeps the remainder below from dividing by zero.
        const int multiple = std::max(m_nCountMultiple, 1);
        // Rounds the number of gaps down to a whole multiple: 12 rungs with a multiple of 4 have
        // 11 gaps, which become 8, so 9 rungs remain.
        n = n < 2 ? 2 : n - (n - 1) % multiple;
        m_bSpacingTolerance = 0;
    } else if (n > 0) {
        m_bSpacingTolerance = 0;
    } else {
        // The longer rail leads, so that the spacing holds on the side where the rungs lie
        // furthest apart. Staggered columns stay with rail 1.
        master1 = !(l2 > l1 && !m_bStaggered);
        if (spacing < kSmallestSpacing) return -1;
        int unused = 0;
        step = DivideLength(master1 ? l1 : l2, spacing, unused);
        n = 0;
    }
    int last1 = 0, last2 = 0, status = -1;
    // With rail 2 as master the two last indices are passed in swapped order too, so last1 still
    // belongs to rail 1.
    POINT* block = master1 ? PairRails(m_pRail1, m_nRail1, l1, m_pRail2, m_nRail2, l2, n, step, last1, last2, status)
                           : PairRails(m_pRail2, m_nRail2, l2, m_pRail1, m_nRail1, l1, n, step, last2, last1, status);
    if (status < 0 || !block) return -1;
    AdoptRungs(block, n, master1, last1, last2, count);
    return status;
}

// The divided rails' rung block (master's ends first) as rail-1 and rail-2
// ends, with the carry-over stored.
void CSatinEngine::AdoptRungs(POINT* block, int n, bool master1, int last1, int last2, int& count) {
    if (!master1) SwapBlocks(block, static_cast<std::size_t>(n) * kPointBytes, static_cast<std::size_t>(n) * kPointBytes);
    // Rail 1 first, as CarryOut requires.
    CarryOut(m_pRail1, m_nRail1, last1, 0);
    CarryOut(m_pRail2, m_nRail2, last2, 1);
    m_pPairs1 = block;
    m_pPairs2 = block + n;
    count = n;
}

int CSatinEngine::ResampleSections(int& count, double spacing, bool byProfile) {
    // m_nSections counts boundaries, not sections.
    const int sections = m_nSections - 1;
    int requested = count;
    if (!byProfile && requested <= 0 && spacing < kSmallestSpacing) return -1;
    double l1 = 0.0, l2 = 0.0, longer = 0.0;
    for (int i = 0; i < sections; ++i) {
        // Both boundary points belong to the section: boundaries 0 and 20 enclose 21 points.
        const double a = PolylineLength(m_pRail1 + m_pSection1[i], m_pSection1[i + 1] - m_pSection1[i] + 1);
        const double b = PolylineLength(m_pRail2 + m_pSection2[i], m_pSection2[i + 1] - m_pSection2[i] + 1);
        l1 += a;
        l2 += b;
        longer += std::max(a, b);
    }
    m_dRail1Len = l1;
    m_dRail2Len = l2;
    double s = 0.0;
    int unused = 0;
    if (byProfile) {
        m_dProfilePos = 0.0;
        m_dProfileLen = m_bStaggered || m_bFixedCount ? l1 : longer;
    } else if (m_bFixedCount) {
        int n = requested;
        if (n <= 0) DivideLength(l1, spacing, n);
        const int multiple = std::max(m_nCountMultiple, 1);
        n = n < 2 ? 2 : n - (n - 1) % multiple;
        // n rungs leave n - 1 gaps along rail 1.
        s = l1 / (n - 1);
        m_bSpacingTolerance = 0;
    } else if (requested > 1) {
        // The requested number is turned into a spacing over the sum of each section's longer
        // side: 10 rungs over 90 units give 9 gaps of 10. The sections then divide themselves by
        // that spacing, so the final count can differ.
        s = DivideLength(longer, longer / (requested - 1), unused);
        m_bSpacingTolerance = 0;
        m_bStaggered = 0;
    } else {
        s = DivideLength(m_bStaggered ? l1 : longer, spacing, unused);
    }
    m_pSectionPairs = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(sections), kIntBytes));
    // Marks where the first section's block will land. The blocks follow one another from here,
    // which JoinSectionRungs relies on.
    POINT* blocks = static_cast<POINT*>(Alloc(0, kPointBytes));
    int start1 = 0, start2 = 0;
    long long total = 0;
    for (int i = 0; i < sections; ++i) {
        const int end1 = m_pSection1[i + 1], end2 = m_pSection2[i + 1];
        const POINT* p1 = m_pRail1 + start1;
        const POINT* p2 = m_pRail2 + start2;
        const int n1 = end1 - start1 + 1, n2 = end2 - start2 + 1;
        const double a = PolylineLength(p1, n1), b = PolylineLength(p2, n2);
        // Chosen afresh for each section, so the leading rail can change along the column.
        const bool master2 = b > a && !m_bStaggered && !m_bFixedCount;
        int n = 0, last1 = 0, last2 = 0, status = -1;
        POINT* block = nullptr;
        if (byProfile)
            block = master2 ? PairRailsByProfile(p2, n2, b, p1, n1, a, n, last2, last1, status)
                            : PairRailsByProfile(p1, n1, a, p2, n2, b, n, last1, last2, status);
        else
            block = master2 ? PairRails(p2, n2, b, p1, n1, a, n, s, last2, last1, status)
                            : PairRails(p1, n1, a, p2, n2, b, n, s, last1, last2, status);
        if (status < 0 || !block) return -1;
        if (master2) SwapBlocks(block, static_cast<std::size_t>(n) * kPointBytes, static_cast<std::size_t>(n) * kPointBytes);
        m_pSectionPairs[i] = n;
        total += n;
        // The next section starts where this one hands over: the profile
        // position moves by the master's way up to there.
        if (m_bStaggered) {
            if (byProfile) m_dProfilePos += a;
            start1 = end1;
            start2 = end2;
        } else {
            if (byProfile) m_dProfilePos += master2 ? PolylineLength(p2, last2 + 1) : PolylineLength(p1, last1 + 1);
            // The next section starts at the last index reported for this one, not at the
            // boundary, so any stretch left before the boundary is divided along with the next
            // section.
            start1 += last1;
            start2 += last2;
        }
    }
    CarryOut(m_pRail1, m_nRail1, m_pSection1[sections - 1], 0);
    CarryOut(m_pRail2, m_nRail2, m_pSection2[sections - 1], 1);
    count = JoinSectionRungs(blocks, sections, total);
    return 1;
}

// Joins the sections' rung blocks (each its rail-1 ends, then its rail-2
// ends, from blocks on): rail-1 ends of all, then rail-2 ends of all.
int CSatinEngine::JoinSectionRungs(POINT* blocks, int sections, long long total) {
    // The join goes through a temporary block, because the result overwrites the area it is read
    // from.
    auto* joined = static_cast<POINT*>(AllocTemp(static_cast<std::uint32_t>(std::min<long long>(total, INT_MAX)) * 2u,
                                                 kPointBytes));
    auto used = [&](int i) { return SectionRungsKept(i, sections, m_pSectionPairs); };
    int kept = 0;
    for (int i = 0; i < sections; ++i) kept += used(i);
    // The first pass collects the rail-1 ends, the second the rail-2 ends. Unstaggered sections of
    // 5 and 4 rungs keep 3 and 4, so the rail-2 ends begin at blocks + 7.
    for (int half = 0, at = 0; half < 2; ++half) {
        const POINT* block = blocks;
        for (int i = 0; i < sections; ++i) {
            const int n = m_pSectionPairs[i], use = used(i);
            std::memcpy(joined + at, block + (half ? n : 0), static_cast<std::size_t>(use) * kPointBytes);
            at += use;
            // Steps over the full block, including the rungs that were not kept.
            block += 2 * static_cast<std::size_t>(n);
        }
    }
    std::memcpy(blocks, joined, static_cast<std::size_t>(kept) * 2 * kPointBytes);
    FreeTemp(static_cast<std::size_t>(std::min<long long>(total, INT_MAX)) * 2u * kPointBytes);
    SetTop(blocks + 2 * static_cast<std::size_t>(kept));
    m_pPairs1 = blocks;
    m_pPairs2 = blocks + kept;
    return kept;
}

// Each section but the last gives up the rungs the next one starts with.
int CSatinEngine::SectionRungsKept(int section, int sections, const int* sectionRungs) const {
    // Of 6 rungs a staggered section keeps 5 and an unstaggered one 4. The last section keeps all
    // of its rungs, and so does one with too few to give up.
    const int n = sectionRungs[section];
    if (section + 1 == sections) return n;
    if (m_bStaggered) return n > 1 ? n - 1 : n;
    return n >= 2 ? n - 2 : n;
}
