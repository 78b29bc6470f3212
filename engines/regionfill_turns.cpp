// Contour groups, nesting depths and turning edges of the cleaned crossings:
// where bands of rows begin and end. The crossings of one level are looked up
// through an index ordered by level, so that the analysis stays O(n log n)
// however many contours and levels the region has.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engines/regionfill.h"

namespace {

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

void CRegionFillEngine::TurningAnalysis(bool withEdgePairs) {
    const int count = m_nCrossingCount;
    const int n = NumberContours(m_pCrossings, count);
    m_nContourCount = n;
    BuildContourStarts(m_pCrossings, count, n);
    BuildLevelIndex();
    ComputeContourDepths(m_pCrossings, m_pContourStarts, n);
    for (int k = 0; k < n; ++k) ClassifyTurningEdges(m_pContourStarts[k], m_pContourStarts[k + 1], m_pCrossings);
    m_nEdgePairCount = 0;
    m_pEdgePairs = nullptr;
    if (withEdgePairs) {
        const int pairs = CountEdgePairs(m_pCrossings, count);
        BuildEdgePairs(m_pCrossings, count, pairs);
    }
}

int CRegionFillEngine::NumberContours(EnginePoint* points, int count) {
    int n = 0;
    int previous = -1;
    for (int i = 0; i < count; ++i) {
        const int c = ContourOf(points[i]);
        if (i == 0 || c != previous) ++n;
        previous = c;
        SetContour(points[i], n - 1);
    }
    return n;
}

void CRegionFillEngine::BuildContourStarts(EnginePoint* points, int count, int n) {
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

void CRegionFillEngine::BuildLevelIndex() {
    const int count = m_nCrossingCount;
    m_pLevelIndex = static_cast<int*>(Alloc(static_cast<std::uint32_t>(count), sizeof(int)));
    m_nLevelIndexCount = count;
    for (int i = 0; i < count; ++i) m_pLevelIndex[i] = i;
    const EnginePoint* p = m_pCrossings;
    std::stable_sort(m_pLevelIndex, m_pLevelIndex + count, [p](int a, int b) { return p[a].y < p[b].y; });
}

int* CRegionFillEngine::CrossingsAtLevel(int level, int& count) {
    const EnginePoint* p = m_pCrossings;
    const int* first = std::lower_bound(m_pLevelIndex, m_pLevelIndex + m_nLevelIndexCount, level,
                                        [p](int i, int v) { return p[i].y < v; });
    const int* last = first;
    while (last != m_pLevelIndex + m_nLevelIndexCount && p[*last].y == level) ++last;
    count = static_cast<int>(last - first);
    int* out = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(count), sizeof(int)));
    std::copy(first, last, out);
    std::stable_sort(out, out + count, [p](int a, int b) { return p[a].x < p[b].x; });
    // Where two contours touch, the crossing that goes on with the previous
    // crossing's contour comes first.
    for (int j = 2; j + 1 < count; ++j) {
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
    int* out = static_cast<int*>(Alloc(0, sizeof(int)));
    outCount = 0;
    for (const int* it = from; it != m_pLevelIndex + m_nLevelIndexCount && p[*it].y == level; ++it) {
        if (*it < first || *it >= first + count) continue;
        *static_cast<int*>(Alloc(1, sizeof(int))) = *it - first;
        ++outCount;
    }
    std::stable_sort(out, out + outCount, [points](int a, int b) { return points[a].x < points[b].x; });
    return out;
}

void CRegionFillEngine::ComputeContourDepths(EnginePoint* points, const int* starts, int n) {
    m_pDepths = static_cast<int*>(Alloc(static_cast<std::uint32_t>(n), sizeof(int)));
    std::vector<int> stack;
    for (int i = 0; i < n; ++i) {
        int count = 0;
        int* at = CrossingsAtLevel(points[starts[i]].y, count);
        stack.clear();
        for (int j = 0; j < count; ++j) {
            const int c = ContourOf(points[at[j]]);
            if (c == i) break;
            if (!stack.empty() && stack.back() == c)
                stack.pop_back();
            else
                stack.push_back(c);
        }
        m_pDepths[i] = static_cast<int>(stack.size());
        FreeTemp(static_cast<std::size_t>(count) * sizeof(int));
    }
}

void CRegionFillEngine::ClassifyTurningEdges(int first, int end, EnginePoint* points) {
    if (end - first < 1) return;
    const int contour = ContourOf(points[first]);
    const BYTE offset = contour < m_nContourCount && m_pDepths && m_pDepths[contour] % 2 ? kHoleOffset : 0;
    const BYTE minClass = kTurnMin + offset, maxClass = kTurnMax + offset;
    auto y = [points](int i) { return points[i].y; };
    for (int i = first + 2; i < end - 1; ++i) {
        if (y(i - 1) != y(i)) continue;
        if (y(i + 1) < y(i) && y(i - 2) < y(i - 1)) {
            points[i - 1].pad = points[i].pad = maxClass;
            ++i;
        } else if (y(i) < y(i + 1) && y(i - 1) < y(i - 2)) {
            points[i - 1].pad = points[i].pad = minClass;
            ++i;
        }
    }
    points[first].pad = minClass;
    points[end - 1].pad = minClass;
    for (int i = first + 2; i < end - 1; ++i) {
        if (!points[i - 1].pad || !points[i].pad) continue;
        int count = 0;
        void* mark = GetTop();
        const int* at = PointsAtLevel(points + first, end - first, y(i - 2), count);
        int pa = -1, pb = -1;
        for (int j = 0; j < count; ++j) {
            if (at[j] == i - 2 - first) pa = j;
            if (at[j] == i + 1 - first) pb = j;
        }
        SetTop(mark);
        const int lo = std::min(pa, pb), hi = std::max(pa, pb);
        const bool rowPair = lo >= 0 && lo % 2 == 0 && hi == lo + 1;
        if (!rowPair) {
            points[i - 1].pad = Lowered(points[i - 1].pad);
            points[i].pad = Lowered(points[i].pad);
        }
        ++i;
    }
}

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
        if (points[b].x < points[a].x) std::swap(a, b);
        m_pEdgePairs[2 * w] = a;
        m_pEdgePairs[2 * w + 1] = b;
        ++w;
    };
    for (int k = 0; k < m_nContourCount; ++k) {
        const int s = m_pContourStarts[k], e = m_pContourStarts[k + 1];
        if (e <= s) continue;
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
    Pair* pairs = reinterpret_cast<Pair*>(m_pEdgePairs);
    std::stable_sort(pairs, pairs + w, [points](const Pair& l, const Pair& r) { return points[l.a].y < points[r.a].y; });
}
