// Contour groups, nesting depths and turning edges of the cleaned crossings:
// where bands of rows begin and end. The crossings of one level are looked up
// through an index ordered by level, so that the analysis stays O(n log n)
// however many contours and levels the region has.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engines/regionfill.h"

namespace {

// Moves a closed turn class to its open counterpart, outline to outline and hole to hole. Any
// other value comes back as it is.
BYTE Lowered(BYTE cls) {
    switch (cls) {
    case kTurnMin: return kTurnOpenMin;
    case kTurnMax: return kTurnOpenMax;
    case kTurnMin + kHoleOffset: return kTurnOpenMin + kHoleOffset;
    case kTurnMax + kHoleOffset: return kTurnOpenMax + kHoleOffset;
    default: return cls;
    }
}

}  // namespace

// The order of the steps matters: the starts need the new contour numbers, the depths look
// crossings up through the level index, and the classification reads both depths and ranks.
// Reordering m_pCrossings afterwards would invalidate all of these tables, since they hold indices
// into it.
void CRegionFillEngine::TurningAnalysis(bool withEdgePairs) {
    const int count = m_nCrossingCount;
    const int n = NumberContours(m_pCrossings, count);
    m_nContourCount = n;
    BuildContourStarts(m_pCrossings, count, n);
    BuildLevelIndex();
    ComputeContourDepths(m_pCrossings, m_pContourStarts, n);
    BuildLevelRanks();
    for (int k = 0; k < n; ++k) ClassifyTurningEdges(m_pContourStarts[k], m_pContourStarts[k + 1], m_pCrossings);
    // Cleared first, so that a run without edge pairs leaves a count of zero and a null table
    // instead of the values of an earlier run.
    m_nEdgePairCount = 0;
    m_pEdgePairs = nullptr;
    if (withEdgePairs) {
        const int pairs = CountEdgePairs(m_pCrossings, count);
        BuildEdgePairs(m_pCrossings, count, pairs);
    }
}

// Renumbers runs of equal contour numbers from 0 up and returns the number of runs. A number that
// comes back after another contour opens a new one: 5, 5, 2, 5 becomes 0, 0, 1, 2.
int CRegionFillEngine::NumberContours(EnginePoint* points, int count) {
    int n = 0;
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        // The old number is read before SetContour overwrites it; previous has to hold old
        // numbers, or the comparison would mix both numberings.
        const int c = ContourOf(points[i]);
        if (i == 0 || c != previous) ++n;
        previous = c;
        SetContour(points[i], n - 1);
    }
    return n;
}

// Contour k occupies the crossings from starts[k] up to but not including starts[k + 1]. Contours
// 0, 0, 0, 1, 1 give the starts 0, 3, 5. The table is sized by n, so n must be the number of runs
// that NumberContours returned.
void CRegionFillEngine::BuildContourStarts(EnginePoint* points, int count, int n) {
    // With no crossing or a single one the table still gets two entries, 0 and count, so that
    // reading entry k + 1 works for contour 0.
    if (count < 2) {
        m_pContourStarts = static_cast<int*>(Alloc(2, sizeof(int)));
        m_pContourStarts[0] = 0;
        m_pContourStarts[1] = count;
        return;
    }
    m_pContourStarts = static_cast<int*>(Alloc(static_cast<std::uint32_t>(n) + 1, sizeof(int)));
    int k = 0;
    for (int i = 0; i < count; ++i)
        if (i == 0 || ContourOf(points[i]) != ContourOf(points[i - 1])) m_pContourStarts[k++] = i;
    m_pContourStarts[n] = count;
}

// Orders crossing indices, not the crossings themselves, because the contours depend on the
// crossings staying in walking order.
void CRegionFillEngine::BuildLevelIndex() {
    const int count = m_nCrossingCount;
    m_pLevelIndex = static_cast<int*>(Alloc(static_cast<std::uint32_t>(count), sizeof(int)));
    m_nLevelIndexCount = count;
    for (int i = 0; i < count; ++i) m_pLevelIndex[i] = i;
    const EnginePoint* p = m_pCrossings;
    // Index order breaks ties: a plain sort gives the stable order without a heap buffer.
    std::sort(m_pLevelIndex, m_pLevelIndex + count, [p](int a, int b) { return p[a].y < p[b].y || (p[a].y == p[b].y && a < b); });
}

// Returns the crossings of one level from left to right as indices into m_pCrossings. The array
// lies in the temporary area, and the caller gives it back with FreeTemp for count ints.
int* CRegionFillEngine::CrossingsAtLevel(int level, int& count) {
    const EnginePoint* p = m_pCrossings;
    const int* first = std::lower_bound(m_pLevelIndex, m_pLevelIndex + m_nLevelIndexCount, level,
                                        [p](int i, int v) { return p[i].y < v; });
    const int* last = first;
    while (last != m_pLevelIndex + m_nLevelIndexCount && p[*last].y == level) ++last;
    count = static_cast<int>(last - first);
    int* out = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(count), sizeof(int)));
    std::copy(first, last, out);
    std::sort(out, out + count, [p](int a, int b) { return p[a].x < p[b].x || (p[a].x == p[b].x && a < b); });
    // Where two contours touch, the crossing that goes on with the previous
    // crossing's contour comes first.
    for (int j = 2; j + 1 < count; ++j) {
        // Example: at x 0, 4, 9, 9 lie contours A, B, A, B. The wanted contour at the third place
        // is B, so the last two are swapped to A, B, B, A. The depth walk then closes B before A
        // and ends with an empty stack; unswapped it would push all four.
        if (p[out[j]].x != p[out[j + 1]].x) continue;
        const int want = ContourOf(p[out[j - 1]]);
        for (int f = j; f < count && p[out[f]].x == p[out[j]].x; ++f) {
            if (ContourOf(p[out[f]]) == want) {
                std::swap(out[j], out[f]);
                break;
            }
        }
    }
    return out;
}

int* CRegionFillEngine::PointsAtLevel(const EnginePoint* points, int count, int level, int& outCount) {
    // Within one contour: the crossings of [points, points + count) on the
    // level, by x (earlier first on ties), indices relative to points.
    const int first = static_cast<int>(points - m_pCrossings);
    const EnginePoint* p = m_pCrossings;
    const int* from = std::lower_bound(m_pLevelIndex, m_pLevelIndex + m_nLevelIndexCount, level,
                                       [p](int i, int v) { return p[i].y < v; });
    // The empty allocation only fetches the start address. Each hit then adds one int behind it,
    // so nothing else may be allocated from this area until the loop has ended.
    int* out = static_cast<int*>(Alloc(0, sizeof(int)));
    outCount = 0;
    for (const int* it = from; it != m_pLevelIndex + m_nLevelIndexCount && p[*it].y == level; ++it) {
        // The level index covers all contours; hits outside the asked range belong to others and
        // are skipped.
        if (*it < first || *it >= first + count) continue;
        *static_cast<int*>(Alloc(1, sizeof(int))) = *it - first;
        ++outCount;
    }
    std::sort(out, out + outCount,
              [points](int a, int b) { return points[a].x < points[b].x || (points[a].x == points[b].x && a < b); });
    return out;
}

// Counterpart of PointsAtLevel for plain points: it scans all pairs instead of using the level
// index, so they need no order. The result grows int by int at the top of the arena in the same
// way.
int* CRegionFillEngine::PairsAtLevel(const POINT* pairs, int count, int level, int& outCount) {
    int* out = static_cast<int*>(Alloc(0, sizeof(int)));
    outCount = 0;
    for (int i = 0; i < count; ++i) {
        if (pairs[i].y != level) continue;
        *static_cast<int*>(Alloc(1, sizeof(int))) = i;
        ++outCount;
    }
    std::sort(out, out + outCount,
              [pairs](int a, int b) { return pairs[a].x < pairs[b].x || (pairs[a].x == pairs[b].x && a < b); });
    return out;
}

// The walk from the left of a level is the same whichever contour asks: one
// walk per level gives every contour that starts there the stack height at
// its first crossing.
void CRegionFillEngine::ComputeContourDepths(EnginePoint* points, const int* starts, int n) {
    m_pDepths = static_cast<int*>(Alloc(static_cast<std::uint32_t>(n), sizeof(int)));
    std::vector<int> byLevel(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        byLevel[static_cast<std::size_t>(i)] = i;
        // −1 marks a depth not yet known, so only the first crossing met from the left sets it.
        m_pDepths[i] = -1;
    }
    auto levelOf = [&](int c) { return points[starts[c]].y; };
    std::stable_sort(byLevel.begin(), byLevel.end(), [&](int a, int b) { return levelOf(a) < levelOf(b); });
    std::vector<int> stack;
    for (std::size_t k = 0; k < byLevel.size();) {
        const int level = levelOf(byLevel[k]);
        std::size_t end = k;
        while (end < byLevel.size() && levelOf(byLevel[end]) == level) ++end;
        int count = 0;
        const int* at = CrossingsAtLevel(level, count);
        stack.clear();
        for (int j = 0; j < count; ++j) {
            const int c = ContourOf(points[at[j]]);
            // The depth is the stack height before the contour's own crossing is pushed. With
            // outer contour 0 at x 0 and 20 and inner contour 1 at 5 and 10, the walk sees 0, 1,
            // 1, 0 and sets depths 0 and 1. Contours that start on another level still take part
            // in the stack, but get their depth there.
            if (c < n && m_pDepths[c] < 0 && levelOf(c) == level) m_pDepths[c] = static_cast<int>(stack.size());
            if (!stack.empty() && stack.back() == c)
                stack.pop_back();
            else
                stack.push_back(c);
        }
        FreeTemp(static_cast<std::size_t>(count) * sizeof(int));
        for (std::size_t i = k; i < end; ++i)
            if (m_pDepths[byLevel[i]] < 0) m_pDepths[byLevel[i]] = static_cast<int>(stack.size());
        k = end;
    }
}

// The place of every crossing among its contour's crossings on its level, by
// x (earlier first on ties): the row-pair test of the turning edges.
void CRegionFillEngine::BuildLevelRanks() {
    const int count = m_nCrossingCount;
    const EnginePoint* p = m_pCrossings;
    int* order = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(count), sizeof(int)));
    for (int i = 0; i < count; ++i) order[i] = i;
    std::sort(order, order + count, [p](int a, int b) {
        if (p[a].y != p[b].y) return p[a].y < p[b].y;
        const int ca = ContourOf(p[a]), cb = ContourOf(p[b]);
        if (ca != cb) return ca < cb;
        if (p[a].x != p[b].x) return p[a].x < p[b].x;
        return a < b;
    });
    m_pLevelRanks = static_cast<int*>(Alloc(static_cast<std::uint32_t>(count), sizeof(int)));
    for (int k = 0, rank = 0; k < count; ++k) {
        const bool sameGroup = k > 0 && p[order[k]].y == p[order[k - 1]].y &&
                               ContourOf(p[order[k]]) == ContourOf(p[order[k - 1]]);
        // Crossings of one contour on one level at x 3, 8, 12, 15 get ranks 0 to 3; a new level or
        // contour starts again at 0.
        rank = sameGroup ? rank + 1 : 0;
        m_pLevelRanks[order[k]] = rank;
    }
    FreeTemp(static_cast<std::size_t>(count) * sizeof(int));
}

// Marks the level edges at which a contour turns back, in the pad of both end crossings. Any
// nonzero pad counts as a mark later on, so the pads must be zero on entry.
void CRegionFillEngine::ClassifyTurningEdges(int first, int end, EnginePoint* points) {
    if (end - first < 1) return;
    const int contour = ContourOf(points[first]);
    // An odd nesting depth means the contour bounds a hole. Without a depth table every contour
    // counts as an outline.
    const BYTE offset = contour < m_nContourCount && m_pDepths && m_pDepths[contour] % 2 ? kHoleOffset : 0;
    const BYTE minClass = kTurnMin + offset, maxClass = kTurnMax + offset;
    auto y = [points](int i) { return points[i].y; };
    for (int i = first + 2; i < end - 1; ++i) {
        if (y(i - 1) != y(i)) continue;
        // Levels 4, 5, 5, 4 make the middle edge a maximum, and 5, 4, 4, 5 a minimum. An edge that
        // goes on in the same vertical direction, such as 4, 5, 5, 6, stays unmarked. After a hit
        // the extra step keeps the next edge from sharing a crossing with this one.
        if (y(i + 1) < y(i) && y(i - 2) < y(i - 1)) {
            points[i - 1].pad = points[i].pad = maxClass;
            ++i;
        } else if (y(i) < y(i + 1) && y(i - 1) < y(i - 2)) {
            points[i - 1].pad = points[i].pad = minClass;
            ++i;
        }
    }
    // The edge from the last crossing back to the first is outside the loop's reach, so its ends
    // are set directly. The loop below does not reach them either, and they keep the closed class.
    points[first].pad = minClass;
    points[end - 1].pad = minClass;
    for (int i = first + 2; i < end - 1; ++i) {
        if (!points[i - 1].pad || !points[i].pad) continue;
        // Neighbours i − 2 and i + 1 form a row pair on their level when they
        // hold places 2m and 2m + 1 among the contour's crossings there.
        bool rowPair = false;
        if (y(i - 2) == y(i + 1)) {
            int pa = 0, pb = 0;
            if (m_pLevelRanks) {
                // The ranks are indexed by position in m_pCrossings, which is why points has to be
                // that array's start here.
                pa = m_pLevelRanks[i - 2];
                pb = m_pLevelRanks[i + 1];
            } else {
                int count = 0;
                void* mark = GetTop();
                const int* at = PointsAtLevel(points + first, end - first, y(i - 2), count);
                for (int j = 0; j < count; ++j) {
                    // PointsAtLevel counts from the contour's first crossing, hence the
                    // subtraction of first.
                    if (at[j] == i - 2 - first) pa = j;
                    if (at[j] == i + 1 - first) pb = j;
                }
                SetTop(mark);
            }
            // Places 2 and 3 are a row pair. Places 1 and 2 are not, as they enclose the gap
            // between two rows, and neither are 0 and 3.
            const int lo = std::min(pa, pb), hi = std::max(pa, pb);
            rowPair = lo % 2 == 0 && hi == lo + 1;
        }
        if (!rowPair) {
            points[i - 1].pad = Lowered(points[i - 1].pad);
            points[i].pad = Lowered(points[i].pad);
        }
        ++i;
    }
}

// Each contour that has crossings counts one pair for its closing edge and one for every marked
// edge inside. BuildEdgePairs must walk the same way, because its table is allocated from this
// count.
int CRegionFillEngine::CountEdgePairs(const EnginePoint* points, int count) {
    int pairs = 0;
    for (int k = 0; k < m_nContourCount; ++k) {
        const int s = m_pContourStarts[k], e = m_pContourStarts[k + 1];
        if (e <= s) continue;
        ++pairs;
        for (int i = s + 1; i < e - 1; ++i)
            if (points[i].pad) {
                ++pairs;
                ++i;
            }
    }
    (void)count;
    m_nEdgePairCount = pairs;
    return pairs;
}

void CRegionFillEngine::BuildEdgePairs(EnginePoint* points, int count, int pairCount) {
    (void)count;
    m_pEdgePairs = static_cast<int*>(Alloc(static_cast<std::uint32_t>(pairCount) * 2, sizeof(int)));
    int w = 0;
    auto record = [&](int a, int b) {
        // The left crossing comes first in a pair; at equal x the given order stays.
        if (points[b].x < points[a].x) std::swap(a, b);
        m_pEdgePairs[2 * w] = a;
        m_pEdgePairs[2 * w + 1] = b;
        ++w;
    };
    for (int k = 0; k < m_nContourCount; ++k) {
        const int s = m_pContourStarts[k], e = m_pContourStarts[k + 1];
        if (e <= s) continue;
        // The closing edge is recorded apart from the marked ones; a contour of one crossing
        // yields a pair of that crossing with itself.
        record(s, e - 1);
        for (int i = s + 1; i < e - 1; ++i)
            if (points[i].pad) {
                record(i, i + 1);
                ++i;
            }
    }
    m_nEdgePairCount = w;
    // Pairs by level, the earliest of equal levels first.
    struct Pair {
        int a, b;
    };
    // Two neighbouring ints are viewed as one Pair, so that sorting moves both ends together.
    Pair* pairs = reinterpret_cast<Pair*>(m_pEdgePairs);
    std::stable_sort(pairs, pairs + w, [points](const Pair& l, const Pair& r) { return points[l.a].y < points[r.a].y; });
}
