// Unit regions: the region split into bands of rows in which every row is a
// single segment, bounded left and right by one chain of crossings each. A
// band begins and ends only on levels that hold a horizontal contour edge.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engines/regionfill.h"

namespace {
// A mark describes the gap between two neighbouring segments and stands on both crossings that
// face it. At a split gap one open segment ends and several begin; at a merge gap several end and
// one begins.
enum : int { kGapPlain = 0, kGapSplit = 1, kGapMerge = 2 };

int CountClassed(const EnginePoint* p, const int* list, int n) {
    int c = 0;
    for (int i = 0; i < n; ++i) c += CRegionFillEngine::HasClass(p[list[i]]);
    return c;
}
}  // namespace

// Sweeps the levels that hold edges and carries the open segments from one to the next;
// MergeEdgeLevel stores a unit where it finds the end of one.
int CRegionFillEngine::BuildUnitRegions() {
    AlignLowTop();
    // A zero-length block fixes the start of the array. Units are then appended with Alloc(1,
    // ...), so nothing else may come from that end of the arena during the sweep, or the array
    // would have holes.
    m_pUnits = static_cast<UnitRegion*>(Alloc(0, sizeof(UnitRegion)));
    m_nUnitBuild = 0;
    if (m_nEdgePairCount <= 0) return 0;
    char* tempTop = GetTempTop();
    // At most one open segment per two crossings: no level can overfill it.
    const int openCapacity = m_nCrossingCount + 2;
    int* open = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(openCapacity), sizeof(int)));
    int m = 0;
    int* list = nullptr;
    int* marks = nullptr;
    int block = 0;
    int n = CollectEdgeLevel(0, list, marks, block);
    int next = CountClassed(m_pCrossings, list, n) / 2;
    for (;;) {
        // levelTop is the end of the list block, so the reset drops list and marks together while
        // open stays. It needs block, the length before filtering: if 4 of 6 crossings were kept,
        // counting with 4 would leave two ints taken.
        char* levelTop = reinterpret_cast<char*>(list) + static_cast<std::size_t>(block) * sizeof(int);
        m = MergeEdgeLevel(open, list, marks, n, m);
        SetTempTop(levelTop);
        if (next >= m_nEdgePairCount) break;
        n = CollectEdgeLevel(next, list, marks, block);
        const int c = CountClassed(m_pCrossings, list, n);
        // An edge has two classed ends, so 4 classed crossings stand for 2 pairs on this level and
        // both are skipped. The 1 keeps the loop advancing when fewer than two are found.
        next += c > 1 ? c / 2 : 1;
    }
    SetTempTop(tempTop);
    m_nUnitBuild = RemoveDuplicateUnits(m_nUnitBuild);
    return m_nUnitBuild;
}

int CRegionFillEngine::CollectEdgeLevel(int pair, int*& list, int*& marks, int& block) {
    const EnginePoint* p = m_pCrossings;
    const int level = p[m_pEdgePairs[2 * pair]].y;
    int n = 0;
    list = CrossingsAtLevel(level, n);
    block = n;
    // Segments that merely pass the level keep their units going.
    int kept = 0;
    for (int i = 0; i + 1 < n; i += 2) {
        if (!HasClass(p[list[i]]) && !HasClass(p[list[i + 1]])) continue;
        list[kept++] = list[i];
        list[kept++] = list[i + 1];
    }
    if (n % 2) list[kept++] = list[n - 1];
    n = kept;
    marks = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(int)));
    std::memset(marks, 0, static_cast<std::size_t>(n) * sizeof(int));
    // Index i is the right end of one segment and i + 1 the left end of the next; the class at i
    // decides for both. With 4 crossings only 1 and 2 can be marked, and 0 and 3 stay plain.
    for (int i = 1; i < n - 1; i += 2) {
        const int cls = p[list[i]].pad;
        if (cls == kTurnOpenMax || cls == kTurnMax + kHoleOffset)
            marks[i] = marks[i + 1] = kGapMerge;
        else if (cls == kTurnOpenMin || cls == kTurnMin + kHoleOffset)
            marks[i] = marks[i + 1] = kGapSplit;
    }
    return n;
}

// Closes the open segments that end on this level and returns the new length of open. Segments
// beginning here wait in fresh, out of reach of match, which must see only the pairs that were
// open on arrival.
int CRegionFillEngine::MergeEdgeLevel(int* open, const int* list, const int* marks, int n, int m) {
    char* tempTop = GetTempTop();
    const int pairs = m / 2;
    BYTE* used = static_cast<BYTE*>(AllocTemp(static_cast<std::uint32_t>(RoundUpTo4(pairs)), 1));
    std::memset(used, 0, static_cast<std::size_t>(pairs));
    int* fresh = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n + 2), sizeof(int)));
    int j = 0;
    auto match = [&](int a, int b) {
        for (int k = 0; k < pairs; ++k) {
            if (used[k] || !IsSameBand(open[2 * k], open[2 * k + 1], a, b)) continue;
            UnitRegion* u = static_cast<UnitRegion*>(Alloc(1, sizeof(UnitRegion)));
            *u = UnitRegion{0, open[2 * k], open[2 * k + 1], a, b, 0, nullptr, nullptr};
            ++m_nUnitBuild;
            used[k] = 1;
            return true;
        }
        return false;
    };
    auto keep = [&](int a, int b) {
        fresh[j++] = a;
        fresh[j++] = b;
    };
    int i = 0;
    while (i + 1 < n) {
        if (marks[i] == kGapPlain && marks[i + 1] == kGapPlain) {
            match(list[i], list[i + 1]);
            keep(list[i], list[i + 1]);
            i += 2;
        } else if (marks[i + 1] == kGapSplit) {
            // With marks plain, split, split, plain, e stops at 3: crossings 0 and 3 are matched
            // as the wide segment, then 0-1 and 2-3 are kept as its pieces.
            int e = i + 2;
            while (e < n && marks[e] == kGapSplit) ++e;
            if (e >= n) e = n - 1;
            // If no open segment has these ends, the whole group is passed over and none of its
            // pieces is opened.
            if (!match(list[i], list[e])) {
                i = e + 1;
                continue;
            }
            int resume = e + 1;
            for (int t = i; t <= e && t + 1 < n; t += 2) {
                // A piece whose right end faces a merge gap does not go on alone. With marks
                // plain, split, split, merge, merge, plain, 0-1 is kept and resume is 2, so the
                // merge branch carries 2 to 5 on as one segment.
                if (marks[t + 1] == kGapMerge) {
                    resume = t;
                    break;
                }
                keep(list[t], list[t + 1]);
            }
            i = resume > i ? resume : e + 1;
        } else if (marks[i + 1] == kGapMerge) {
            int e = i + 2;
            while (e < n && marks[e] == kGapMerge) ++e;
            if (e >= n) e = n - 1;
            for (int t = i; t + 1 <= e; t += 2) match(list[t], list[t + 1]);
            keep(list[i], list[e]);
            // The last segment of the merge also borders a split, so the scan steps back onto it:
            // e goes from 3 to 1 and i continues at 2.
            if (marks[e] == kGapSplit) e -= 2;
            i = e + 1;
        } else {
            ++i;
        }
    }
    int kept = 0;
    // Unmatched pairs move to the front and stay open for a later level. kept cannot pass 2 * k,
    // so no unread pair is overwritten.
    for (int k = 0; k < pairs; ++k) {
        if (used[k]) continue;
        open[kept++] = open[2 * k];
        open[kept++] = open[2 * k + 1];
    }
    const int capacity = m_nCrossingCount + 2;
    if (kept + j > capacity) Fail(2);
    std::copy(fresh, fresh + j, open + kept);
    SetTempTop(tempTop);
    return kept + j;
}

// Tells whether two segments bound one band. Indices 10 to 13 on the left and 40 to 37 on the
// right span equally many rows, and then 11, 12, 38 and 39 must have no class. The ends themselves
// may carry one.
int CRegionFillEngine::IsSameBand(int a0, int b0, int a1, int b1) const {
    const EnginePoint* p = m_pCrossings;
    if (a0 == a1 && b0 == b1) return 0;
    if (ContourOf(p[a0]) != ContourOf(p[a1]) || ContourOf(p[b0]) != ContourOf(p[b1])) return 0;
    // Both side chains cross the same number of rows (tested first: cheap).
    if (std::abs(a0 - a1) != std::abs(b0 - b1)) return 0;
    for (int k = std::min(a0, a1) + 1; k < std::max(a0, a1); ++k)
        if (HasClass(p[k])) return 0;
    for (int k = std::min(b0, b1) + 1; k < std::max(b0, b1); ++k)
        if (HasClass(p[k])) return 0;
    return 1;
}

// Keeps the first of equal units and preserves the order. Free takes a byte count, so the units
// must still be the latest block at that end of the arena.
int CRegionFillEngine::RemoveDuplicateUnits(int n) {
    UnitRegion* u = m_pUnits;
    auto same = [](const UnitRegion& x, const UnitRegion& y) {
        return x.a0 == y.a0 && x.b0 == y.b0 && x.a1 == y.a1 && x.b1 == y.b1;
    };
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        bool dup = false;
        for (int k = 0; k < kept && !dup; ++k) dup = same(u[k], u[i]);
        if (!dup) u[kept++] = u[i];
    }
    if (kept < n) Free(static_cast<std::size_t>(n - kept) * sizeof(UnitRegion));
    return kept;
}

// Returns 1 if v begins on the level where u ends, 2 if u begins where v ends, otherwise 0.
// Touching is enough: rows from 10 to 20 and from 20 to 30 are adjacent.
int CRegionFillEngine::AdjacencyKind(int u, int v) const {
    const EnginePoint* p = m_pCrossings;
    const bool uFirst = p[m_pUnits[u].a0].y <= p[m_pUnits[v].a0].y;
    const UnitRegion& f = m_pUnits[uFirst ? u : v];
    const UnitRegion& s = m_pUnits[uFirst ? v : u];
    if (p[f.a1].y != p[s.a0].y) return 0;
    if (p[s.b0].x < p[f.a1].x || p[f.b1].x < p[s.a0].x) return 0;
    return uFirst ? 1 : 2;
}

namespace {
// Boundary rows of the units on their levels, ordered by level and left x,
// with the largest right x so far on the level: the rows overlapping an
// interval are found without visiting the others on the level.
struct RowIndex {
    struct Entry {
        int level, left, right, unit;
    };
    std::vector<Entry> rows;
    std::vector<int> maxRight;

    // Has to run before Overlapping, which relies on the order and on maxRight. Right ends 50, 20,
    // 70 on one level give 50, 50, 70.
    void Finish() {
        std::sort(rows.begin(), rows.end(), [](const Entry& a, const Entry& b) {
            return a.level != b.level ? a.level < b.level : a.left != b.left ? a.left < b.left : a.unit < b.unit;
        });
        maxRight.resize(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            maxRight[i] = i > 0 && rows[i - 1].level == rows[i].level ? std::max(maxRight[i - 1], rows[i].right)
                                                                        : rows[i].right;
    }
    // Units whose row on the level reaches into [left, right].
    void Overlapping(int level, int left, int right, int skip, std::vector<int>& out) const {
        const auto lo = std::lower_bound(rows.begin(), rows.end(), level,
                                         [](const Entry& e, int l) { return e.level < l; });
        auto hi = std::upper_bound(lo, rows.end(), std::make_pair(level, right), [](const std::pair<int, int>& q,
                                                                                  const Entry& e) {
            return q.first < e.level || (q.first == e.level && q.second < e.left);
        });
        // Walks back from the last row that starts at or before right. Once maxRight falls below
        // left, no earlier row on the level can reach the interval.
        for (auto it = hi; it != lo;) {
            --it;
            if (maxRight[static_cast<std::size_t>(it - rows.begin())] < left) break;
            if (it->right >= left && it->unit != skip) out.push_back(it->unit);
        }
    }
};
}  // namespace

void CRegionFillEngine::BuildNeighbourLists() {
    // Adjacent units meet on a level where one ends and the other begins,
    // with overlapping rows there: candidates come from the rows indexed by
    // level and x, so the lists are built without testing every pair.
    const int n = m_nUnitCount;
    const EnginePoint* p = m_pCrossings;
    RowIndex byFirst, byLast;
    for (int u = 0; u < n; ++u) {
        const UnitRegion& r = m_pUnits[u];
        byFirst.rows.push_back({p[r.a0].y, p[r.a0].x, p[r.b0].x, u});
        byLast.rows.push_back({p[r.a1].y, p[r.a1].x, p[r.b1].x, u});
    }
    byFirst.Finish();
    byLast.Finish();
    std::vector<int> candidates;
    for (int u = 0; u < n; ++u) {
        const UnitRegion& r = m_pUnits[u];
        candidates.clear();
        byFirst.Overlapping(p[r.a1].y, p[r.a1].x, p[r.b1].x, u, candidates);
        byLast.Overlapping(p[r.a0].y, p[r.a0].x, p[r.b0].x, u, candidates);
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        int count = 0;
        // Counted first because the list is allocated at its exact size; the filling loop must
        // apply the same test.
        for (int v : candidates) count += AdjacencyKind(u, v) != 0;
        int* list = static_cast<int*>(Alloc(static_cast<std::uint32_t>(count), sizeof(int)));
        // Padded so that the next list stays on an int boundary.
        BYTE* sides = static_cast<BYTE*>(Alloc(static_cast<std::uint32_t>(RoundUpTo4(count)), 1));
        int k = 0;
        for (int v : candidates) {
            const int kind = AdjacencyKind(u, v);
            if (!kind) continue;
            list[k] = v;
            // Side 1 means that v lies past the last row of u, side 0 that it lies before the
            // first.
            sides[k++] = kind == 1 ? 1 : 0;
        }
        m_pUnits[u].neighbourCount = count;
        m_pUnits[u].neighbours = list;
        m_pUnits[u].neighbourSides = sides;
    }
}
