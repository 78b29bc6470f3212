// Rung-end variation: the rail ends of the inner rungs move along their
// rungs by fractions from a table or drawn at random, for a rough edge or to
// thin the rungs out on the short rail of a tight curve.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engines/satinengine.h"
#include "geometry/matrix.h"

namespace {
constexpr std::uint32_t kPointBytes = sizeof(POINT);
constexpr double kShortestRail = 1.0;
constexpr double kLowestFraction = -10.0;
constexpr double kLowFallback = 0.2;   // a low fraction of 1 or more
constexpr double kHighFallback = 0.9;  // a high fraction of 1 or more
constexpr double kHighBelowRange = 0.5;
constexpr double kTableBelowRange = 0.333;
constexpr double kTableHighest = 0.95;
constexpr double kTableHighFallback = 0.9;
constexpr double kDefaultVariation = 0.1;
constexpr double kMaxVariation = 0.3;
constexpr double kLeastVariation = 0.01;
constexpr double kRunRounding = 0.50001;
}  // namespace

// How one side's ends move: by table (run 0 unused), at random in every
// rung (run 0) or in runs; with the state that carries across sections.
struct CSatinEngine::EdgeRule {
    int mode = 0;  // 1 table, 2 random
    const double* table = nullptr;
    int count = 0;
    double low = 0.0, high = 0.0;
    int run = 0;
    int chainEnds = 0;
    double variation = 0.0;
    // State.
    int k = 0;
    int counter = 0;
    double previous = 0.0;
};

// Moves the side's ends of rungs from..to (in place in ends, the other
// side's ends in other); true when a point changed.
bool CSatinEngine::VaryEnds(POINT* ends, const POINT* other, int from, int to, EdgeRule& rule) {
    bool changed = false;
    for (int i = from; i <= to; ++i) {
        double t = 0.0;
        bool move = false;
        if (rule.mode == 1) {
            move = rule.k < rule.count;
            if (move)
                t = rule.table[rule.k++];
            else
                rule.k = 0;
        } else {
            move = rule.run <= 0 || rule.counter < rule.run;
            if (move) {
                ++rule.counter;
                const double apart = rule.variation >= kLeastVariation ? rule.variation : 0.0;
                m_dEdgeRandom = NextRandomApart(m_dEdgeRandom, rule.previous, rule.low, rule.high, apart);
                t = rule.previous;
            } else {
                rule.counter = 0;
            }
        }
        if (!move) continue;
        const POINT& base = rule.chainEnds && i > 0 ? ends[i - 1] : ends[i];
        const POINT moved = LerpPoint(base, other[i], t);
        changed = changed || moved.x != ends[i].x || moved.y != ends[i].y;
        ends[i] = moved;
    }
    return changed;
}

namespace {
POINT* SideCopy(CSatinEngine& e, const POINT* a, const POINT* b, int n, int side) {
    auto* out = static_cast<POINT*>(e.Alloc(static_cast<std::uint32_t>(n), kPointBytes));
    std::memcpy(out, side ? b : a, static_cast<std::size_t>(n) * kPointBytes);
    return out;
}

void ClampPair(double& low, double& high, bool exchange) {
    if (low < kLowestFraction) low = kLowestFraction;
    if (low >= 1.0) low = kLowFallback;
    if (high < kLowestFraction) high = kHighBelowRange;
    if (high >= 1.0) high = kHighFallback;
    if (high < low) {
        if (exchange)
            std::swap(low, high);
        else
            low = high;
    }
}
}  // namespace

POINT* CSatinEngine::VaryByTable(const POINT* a, const POINT* b, int n, int side, const double* table, int count,
                                 int chainEnds) {
    POINT* out = SideCopy(*this, a, b, n, side);
    EdgeRule rule;
    rule.mode = 1;
    rule.table = table;
    rule.count = table ? count : 0;
    rule.chainEnds = chainEnds;
    VaryEnds(out, side ? a : b, 1, n - 2, rule);
    return out;
}

POINT* CSatinEngine::VaryAtRandom(const POINT* a, const POINT* b, int n, int side, double low, double high,
                                  int chainEnds) {
    return VaryAtRandomInRuns(a, b, n, side, low, high, 0, chainEnds);
}

POINT* CSatinEngine::VaryAtRandomInRuns(const POINT* a, const POINT* b, int n, int side, double low, double high,
                                        int run, int chainEnds) {
    POINT* out = SideCopy(*this, a, b, n, side);
    EdgeRule rule;
    rule.mode = 2;
    rule.low = low;
    rule.high = high;
    rule.run = run;
    rule.chainEnds = chainEnds;
    rule.variation = m_edge.variation;
    VaryEnds(out, side ? a : b, 1, n - 2, rule);
    return out;
}

// The short-rail rule of side A's settings for a rail ratio r; false when
// the settings vary nothing.
bool CSatinEngine::ShortRailRule(double ratio, EdgeRule& rule, double* table) const {
    const SatinEdgeParams& e = m_edge;
    int run = static_cast<int>(std::floor(1.0 / ratio + kRunRounding)) - 1;
    if (e.countA > 0) {
        run = std::min(run, e.countA);
        if (run < 1) return false;
    } else {
        if (e.modeA != 2) return false;
        run = 0;
    }
    rule.chainEnds = e.chainEnds;
    rule.variation = m_edge.variation;
    if (e.modeA == 2) {
        if (!e.tableA) return false;
        rule.mode = 2;
        rule.low = e.tableA[0];
        rule.high = e.tableA[1];
        ClampPair(rule.low, rule.high, true);
        rule.run = run;
        return true;
    }
    const int count = std::max(e.countA, 1);
    if (!e.tableA) return false;
    for (int i = 0; i < count; ++i) {
        double t = e.tableA[i];
        if (t < kLowestFraction) t = kTableBelowRange;
        if (t > kTableHighest) t = kTableHighFallback;
        table[i] = t;
    }
    rule.mode = 1;
    rule.table = table;
    rule.count = count;
    return true;
}

void CSatinEngine::VaryRungEnds(POINT* a, POINT* b, int n, double lengthA, double lengthB) {
    m_bEdgeApplied = 0;
    SatinEdgeParams& e = m_edge;
    if (e.variation < 0.0) e.variation = kDefaultVariation;
    if (e.variation > kMaxVariation) e.variation = kMaxVariation;
    const bool sideModes = e.modeA == 1 || e.modeA == 2 || e.modeB == 1 || e.modeB == 2;
    if (!(e.shortRailOnly || sideModes) || n < 3) return;
    if (lengthA < kShortestRail || lengthB < kShortestRail) return;
    m_dEdgeRandom = lengthA + lengthB - std::floor(lengthA + lengthB);
    bool changed = false;
    if (e.shortRailOnly) {
        const double ratio = std::min(lengthA, lengthB) / std::max(lengthA, lengthB);
        if (lengthA == lengthB || ratio >= e.ratioLimit) return;
        // Room for the clamped copy of the table.
        auto* table = static_cast<double*>(Alloc(static_cast<std::uint32_t>(std::max(e.countA, 1)), sizeof(double)));
        EdgeRule rule;
        const int side = lengthA < lengthB ? 0 : 1;
        if (ShortRailRule(ratio, rule, table)) changed = VaryEnds(side ? b : a, side ? a : b, 1, n - 2, rule);
        SetTop(table);
    } else {
        const int modeB = e.chainEnds && e.modeA && e.modeB ? 0 : e.modeB;
        const int modes[2] = {e.modeA, modeB};
        const int counts[2] = {e.countA, e.countB};
        const double* tables[2] = {e.tableA, e.tableB};
        for (int side = 0; side < 2; ++side) {
            const int mode = modes[side], count = counts[side];
            const double* table = tables[side];
            POINT* out = nullptr;
            if (mode == 1) {
                out = VaryByTable(a, b, n, side, table, count, e.chainEnds);
            } else if (mode == 2 && table) {
                double low = table[0], high = table[1];
                ClampPair(low, high, side == 1);
                out = count != 0 ? VaryAtRandomInRuns(a, b, n, side, low, high, std::max(count, 1), e.chainEnds)
                                 : VaryAtRandom(a, b, n, side, low, high, e.chainEnds);
            }
            if (!out) continue;
            POINT* ends = side ? b : a;
            changed = changed || std::memcmp(out, ends, static_cast<std::size_t>(n) * kPointBytes) != 0;
            std::memcpy(ends, out, static_cast<std::size_t>(n) * kPointBytes);
            SetTop(out);
        }
    }
    m_bEdgeApplied = changed ? 1 : 0;
}

void CSatinEngine::VaryRungEndsBySection(POINT* a, POINT* b, int n, const int* sectionRungs, int sectionCount) {
    m_bEdgeApplied = 0;
    SatinEdgeParams& e = m_edge;
    if (e.variation < 0.0) e.variation = kDefaultVariation;
    if (e.variation > kMaxVariation) e.variation = kMaxVariation;
    if (!sectionRungs || sectionCount <= 0 || n < 3) return;
    m_dEdgeRandom = m_dRail1Len + m_dRail2Len - std::floor(m_dRail1Len + m_dRail2Len);
    auto* table = static_cast<double*>(Alloc(static_cast<std::uint32_t>(std::max(e.countA, 1)), sizeof(double)));
    EdgeRule rule;
    bool changed = false, previousVaried = false;
    int previousSide = -1;
    for (int s = 0, first = 0; s < sectionCount && first < n; ++s) {
        const int kept = SectionRungsKept(s, sectionCount, sectionRungs);
        // Every section but the last ends on the next one's first rung.
        const int last = std::min(s + 1 < sectionCount ? first + kept : first + kept - 1, n - 1);
        const int count = last - first + 1;
        const double la = PolylineLength(a + first, count), lb = PolylineLength(b + first, count);
        const double ratio = std::min(la, lb) / std::max(la, lb);
        bool varied = false;
        if (count >= 2 && la != lb && ratio < e.ratioLimit && la >= kShortestRail && lb >= kShortestRail) {
            const int side = la < lb ? 0 : 1;
            const bool runOn = previousVaried && side == previousSide;
            EdgeRule fresh;
            if (ShortRailRule(ratio, fresh, table)) {
                if (runOn) {
                    // The table or run pattern goes on from the section before.
                    fresh.k = rule.k;
                    fresh.counter = rule.counter;
                    fresh.previous = rule.previous;
                }
                rule = fresh;
                changed = VaryEnds(side ? b : a, side ? a : b, runOn ? first : first + 1, last - 1, rule) || changed;
                varied = true;
                previousSide = side;
            }
        }
        previousVaried = varied;
        first += kept;
    }
    SetTop(table);
    m_bEdgeApplied = changed ? 1 : 0;
}
