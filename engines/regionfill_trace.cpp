// Contour retracing: the rasterised points are walked from neighbour to
// 8-connected neighbour and every closed walk becomes a contour of its own.
// Walks into dead ends lose their last point; closed walks that span no more
// than 2 units either way (slivers) are dropped.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// Point indices ordered by level, then x, then index: counted into levels
// (stable) and each level sorted by x, when the levels span no more than
// there are points; one sort otherwise.
void OrderByLevel(const EnginePoint* P, int n, int* order) {
    auto less = [P](int a, int b) { return ByLevel(P[a], P[b]) || (!ByLevel(P[b], P[a]) && a < b); };
    int lo = P[0].y, hi = P[0].y;
    for (int i = 1; i < n; ++i) {
        lo = std::min(lo, P[i].y);
        hi = std::max(hi, P[i].y);
    }
    const long long span = static_cast<long long>(hi) - lo + 1;
    if (span > n) {
        for (int i = 0; i < n; ++i) order[i] = i;
        std::sort(order, order + n, less);
        return;
    }
    std::vector<int> first(static_cast<std::size_t>(span) + 1, 0);
    for (int i = 0; i < n; ++i) ++first[static_cast<std::size_t>(P[i].y - lo) + 1];
    for (std::size_t l = 1; l < first.size(); ++l) first[l] += first[l - 1];
    std::vector<int> at(first.begin(), first.end() - 1);
    for (int i = 0; i < n; ++i) order[at[static_cast<std::size_t>(P[i].y - lo)]++] = i;
    for (std::size_t l = 0; l + 1 < first.size(); ++l) std::sort(order + first[l], order + first[l + 1], less);
}

// For every point the first point at x − 1 or beyond on the level below
// (links[2 i]) and on the level above (links[2 i + 1]); n where that level is
// empty. One sweep over each pair of neighbouring levels; P is ordered by
// level, then x.
void LinkLevels(const EnginePoint* P, int n, int* links) {
    int prevStart = 0, prevEnd = 0;  // the level below the current group, when adjacent
    bool prevAdjacent = false;
    for (int gs = 0; gs < n;) {
        int ge = gs + 1;
        while (ge < n && P[ge].y == P[gs].y) ++ge;
        const bool nextAdjacent = ge < n && P[ge].y == P[gs].y + 1;
        int ne = ge;
        if (nextAdjacent)
            while (ne < n && P[ne].y == P[ge].y) ++ne;
        int below = prevStart, above = ge;
        for (int i = gs; i < ge; ++i) {
            const long long from = static_cast<long long>(P[i].x) - 1;
            if (prevAdjacent) {
                while (below < prevEnd && P[below].x < from) ++below;
                links[2 * i] = below < prevEnd ? below : n;
            } else {
                links[2 * i] = n;
            }
            if (nextAdjacent) {
                while (above < ne && P[above].x < from) ++above;
                links[2 * i + 1] = above < ne ? above : n;
            } else {
                links[2 * i + 1] = n;
            }
        }
        prevAdjacent = nextAdjacent;
        prevStart = gs;
        prevEnd = ge;
        gs = ge;
    }
}

// Free points on the three levels around the current point with |dx| <= 1,
// at most eight, none twice at one place, level by level and by x.
int FindNeighbours(const EnginePoint* P, int n, const int* links, int current, Candidate* out) {
    const int x = P[current].x, y = P[current].y;
    int same = current;
    while (same > 0 && P[same - 1].y == y && P[same - 1].x >= x - 1) --same;
    const int starts[3] = {links[2 * current], same, links[2 * current + 1]};
    int count = 0;
    for (int k = 0; k < 3 && count < kMaxCandidates; ++k) {
        const int level = y + k - 1;
        for (int i = starts[k]; i < n && P[i].y == level && P[i].x <= x + 1 && count < kMaxCandidates; ++i) {
            const EnginePoint& q = P[i];
            if (i == current || q.code2 != kFree || (q.x == x && q.y == y)) continue;
            bool twice = false;
            for (int c = 0; c < count && !twice; ++c) twice = P[out[c].index].x == q.x && P[out[c].index].y == q.y;
            if (twice) continue;
            out[count++] = Candidate{i, DirectionOf(q.x - x, q.y - y)};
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

// All points are ordered by level once; each walk starts from the lowest
// free point. A walk that runs into a dead end loses that point and goes on
// from the point before it: a walk begun afresh would take the same steps up
// to there, since the lost point was the only change.
void CRegionFillEngine::RetraceContours() {
    const int n = m_nCrossingCount;
    if (n <= 0) return;
    EnginePoint* P = m_pCrossings;
    {
        // Ordered by level, then x, then input order, through an index in the
        // temporary area (no heap buffer for a few million points).
        int* order = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(int)));
        OrderByLevel(P, n, order);
        EnginePoint* copy = static_cast<EnginePoint*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(EnginePoint)));
        std::memcpy(copy, P, static_cast<std::size_t>(n) * sizeof(EnginePoint));
        for (int i = 0; i < n; ++i) P[i] = copy[order[i]];
        FreeTemp(static_cast<std::size_t>(n) * (sizeof(EnginePoint) + sizeof(int)));
    }
    for (int i = 0; i < n; ++i) P[i].code2 = kFree;
    EnginePoint* out = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(n), sizeof(EnginePoint)));
    int* walked = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(int)));
    int* links = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n) * 2, sizeof(int)));
    LinkLevels(P, n, links);
    BYTE* steps = static_cast<BYTE*>(AllocTemp(static_cast<std::uint32_t>(n), 1));
    int written = 0;
    int remaining = n;  // points neither in a finished walk nor dropped
    int next = 0;
    Candidate cand[kMaxCandidates];
    for (int h = 0;; ++h) {
        while (next < n && P[next].code2 != kFree) ++next;
        if (next == n) break;
        const int start = next;
        int len = 0;
        walked[len] = start;
        steps[len++] = 0;
        int current = start, last = 0;
        bool dropped = false;
        while (len < remaining) {
            const int found = FindNeighbours(P, n, links, current, cand);
            if (found == 0) {
                P[current].code2 = kRemoved;
                --remaining;
                if (len == 1) {
                    dropped = true;
                    break;
                }
                ++h;  // the lost point counted as a walk of its own
                --len;
                current = walked[len - 1];
                last = steps[len - 1];
                P[current].code2 = kFree;
                continue;
            }
            int pick = 0;
            const int from = (last + kDirections / 2 + 1) % kDirections;
            int best = kDirections;
            for (int c = 0; c < found; ++c) {
                const int rank = (cand[c].direction - from + kDirections) % kDirections;
                if (rank < best) {
                    best = rank;
                    pick = c;
                }
            }
            const int chosen = cand[pick].index;
            if (chosen == start) break;  // closed
            if (current != start) P[current].code2 = kUsed;
            walked[len] = chosen;
            steps[len++] = static_cast<BYTE>(cand[pick].direction);
            current = chosen;
            last = cand[pick].direction;
        }
        if (dropped) continue;
        EnginePoint* trace = out + written;
        for (int i = 0; i < len; ++i) {
            trace[i] = P[walked[i]];
            SetContour(trace[i], h);
            trace[i].code2 = 0;
            P[walked[i]].code2 = kUsed;
        }
        remaining -= len;
        if (!IsDegenerateTrace(trace, len)) written += len;
    }
    std::memcpy(P, out, static_cast<std::size_t>(written) * sizeof(EnginePoint));
    FreeTemp(static_cast<std::size_t>(n) * (3 * sizeof(int) + 1));
    m_nCrossingCount = written;
    SetTop(P + written);
}
