// Contour retracing: the rasterised points are walked from neighbour to
// 8-connected neighbour and every closed walk becomes a contour of its own.
// Walks into dead ends lose their last point; closed walks that span no more
// than 2 units either way (slivers) are dropped.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engines/regionfill.h"

namespace {

constexpr BYTE kFree = 0;
constexpr BYTE kUsed = 1;
constexpr BYTE kRemoved = 2;
constexpr int kMaxCandidates = 8;
constexpr int kDirections = 8;
constexpr int kMinSpan = 2;
constexpr int kExtentStart = 65535;

// Direction code of a step (dx, dy), each −1, 0 or 1, not both 0.
int DirectionOf(int dx, int dy) {
    if (dy == 0) return dx > 0 ? 0 : 4;
    if (dy < 0) return dx > 0 ? 1 : dx == 0 ? 2 : 3;
    return dx > 0 ? 7 : dx == 0 ? 6 : 5;
}

bool ByLevel(const EnginePoint& a, const EnginePoint& b) { return a.y < b.y || (a.y == b.y && a.x < b.x); }

struct Candidate {
    int index;
    int direction;
};

// Free points on the three levels around (x, y) with |dx| <= 1, at most eight,
// none twice at one place; P is ordered by level, then x.
int FindNeighbours(const EnginePoint* P, int n, int current, Candidate* out) {
    const int x = P[current].x, y = P[current].y;
    int count = 0;
    for (int dy = -1; dy <= 1 && count < kMaxCandidates; ++dy) {
        EnginePoint key;
        key.x = x - 1;
        key.y = y + dy;
        const EnginePoint* it = std::lower_bound(P, P + n, key, ByLevel);
        for (; it != P + n && it->y == y + dy && it->x <= x + 1 && count < kMaxCandidates; ++it) {
            const int i = static_cast<int>(it - P);
            if (i == current || it->code2 != kFree || (it->x == x && it->y == y)) continue;
            bool twice = false;
            for (int c = 0; c < count && !twice; ++c) twice = P[out[c].index].x == it->x && P[out[c].index].y == it->y;
            if (twice) continue;
            out[count++] = Candidate{i, DirectionOf(it->x - x, it->y - y)};
        }
    }
    return count;
}

}  // namespace

int CRegionFillEngine::IsDegenerateTrace(const EnginePoint* trace, int n) {
    if (n <= 0) return 1;
    if (std::abs(trace[0].x - trace[n - 1].x) >= kMinSpan || std::abs(trace[0].y - trace[n - 1].y) >= kMinSpan)
        return 1;
    int maxX = -kExtentStart, minX = kExtentStart, maxY = -kExtentStart, minY = kExtentStart;
    for (int i = 0; i < n; ++i) {
        if (trace[i].code2 == kRemoved) continue;
        maxX = std::max(maxX, trace[i].x);
        minX = std::min(minX, trace[i].x);
        maxY = std::max(maxY, trace[i].y);
        minY = std::min(minY, trace[i].y);
    }
    return maxX - minX > kMinSpan && maxY - minY > kMinSpan ? 0 : 1;
}

int CRegionFillEngine::TraceContour(EnginePoint* P, int n, int h) {
    if (n <= 0) return 0;
    if (!std::is_sorted(P, P + n, ByLevel)) std::stable_sort(P, P + n, ByLevel);
    const std::size_t traceBytes = static_cast<std::size_t>(n) * sizeof(EnginePoint);
    EnginePoint* trace = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(n), sizeof(EnginePoint)));
    int* walked = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(int)));
    int len = 0;
    auto add = [&](int index) {
        trace[len] = P[index];
        SetContour(trace[len], h);
        trace[len].code2 = kUsed;
        walked[len] = index;
        ++len;
    };
    add(0);
    int current = 0, last = 0;
    bool deadEnd = false;
    Candidate cand[kMaxCandidates];
    while (len < n) {
        const int found = FindNeighbours(P, n, current, cand);
        if (found == 0) {
            deadEnd = true;
            break;
        }
        int pick = 0;
        if (found > 1) {
            const int from = (last + 4 + 1) % kDirections;
            int best = kDirections;
            for (int c = 0; c < found; ++c) {
                const int rank = (cand[c].direction - from + kDirections) % kDirections;
                if (rank < best) {
                    best = rank;
                    pick = c;
                }
            }
        }
        const int chosen = cand[pick].index;
        if (chosen == 0) {
            P[current].code2 = kUsed;
            P[0].code2 = kUsed;
            break;
        }
        add(chosen);
        if (current != 0) P[current].code2 = kUsed;
        current = chosen;
        last = cand[pick].direction;
    }
    if (deadEnd) {
        // Only the point where the walk got stuck goes; the others return to
        // the pool for the next walk.
        for (int i = 0; i < len; ++i) P[walked[i]].code2 = kFree;
        P[current].code2 = kRemoved;
        trace[0] = P[current];
        SetContour(trace[0], h);
        len = 1;
    } else {
        // Every walked point is used; a walk that ended without closing has
        // its start and its end still free.
        for (int i = 0; i < len; ++i) P[walked[i]].code2 = kUsed;
        if (IsDegenerateTrace(trace, len))
            for (int i = 0; i < len; ++i) trace[i].code2 = kRemoved;
    }
    FreeTemp(static_cast<std::size_t>(n) * sizeof(int));
    CompactMarkedFromEnd(P, n);
    std::memcpy(P, trace, static_cast<std::size_t>(len) * sizeof(EnginePoint));
    Free(traceBytes);
    return len;
}

void CRegionFillEngine::RetraceContours() {
    int start = 0;
    int remaining = m_nCrossingCount;
    for (int h = 0; remaining > 0; ++h) {
        for (int i = start; i < start + remaining; ++i) m_pCrossings[i].code2 = kFree;
        const int n = TraceContour(m_pCrossings + start, remaining, h);
        start += n;
        remaining -= n;
    }
    int w = 0;
    for (int r = 0; r < m_nCrossingCount; ++r) {
        if (m_pCrossings[r].code2 == kRemoved) continue;
        m_pCrossings[w] = m_pCrossings[r];
        m_pCrossings[w++].code2 = 0;
    }
    m_nCrossingCount = w;
    SetTop(m_pCrossings + w);
}
