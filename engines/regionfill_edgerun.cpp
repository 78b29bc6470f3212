// The edge underlay: one run around the region's outer contour that leaves
// it at the point nearest each hole, goes once around the hole and comes
// back, stitched by the run engine and moved into the region by the inset.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engines/regionfill.h"
#include "geometry/polyline_engine.h"

namespace {

// The offset gets a buffer of its own when the arena has no room left.
constexpr int kOffsetHeapBuffer = 1048576;

long long Manhattan(const EnginePoint& a, const EnginePoint& b) {
    return std::llabs(static_cast<long long>(a.x) - b.x) + std::llabs(static_cast<long long>(a.y) - b.y);
}

}  // namespace

RunEngineParams CRegionFillEngine::EdgeRunRequest() const {
    RunEngineParams request;
    request.divisionMode = kRunDivideLarge;
    request.stitchLength = m_nUnderlayStep;
    request.minLength = m_dMinStep;
    request.maxLength = m_dMaxStep;
    request.keepVertices = 0;
    request.fixedCount = 0;
    request.repeatCount = 1;
    return request;
}

// The first pair (by a's index, then b's) at the least distance. The city
// block distance is the larger of the differences of x + y and of x - y, so
// a run of consecutive points has a box in those two sums that none of its
// points is nearer than. Points come in runs along their contours: a run of
// a whose box is no nearer to a run of b than the best distance so far
// cannot give a nearer pair with it, and of the runs left only those whose
// box comes within a point's running bound are looked at point by point.
void CRegionFillEngine::FindClosestPointPair(const EnginePoint* a, int na, const EnginePoint* b, int nb, int& ia,
                                             int& ib) {
    ia = ib = 0;
    if (!a || !b || na <= 0 || nb <= 0) return;
    constexpr int kRun = 16;
    struct Sums {
        long long u, v;
    };
    struct Box {
        long long u0, u1, v0, v1;
        int first, last;
    };
    auto sums = [](const EnginePoint* p, int n) {
        std::vector<Sums> out(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k)
            out[static_cast<std::size_t>(k)] = {static_cast<long long>(p[k].x) + p[k].y,
                                                static_cast<long long>(p[k].x) - p[k].y};
        return out;
    };
    auto boxes = [](const std::vector<Sums>& s) {
        const int n = static_cast<int>(s.size());
        std::vector<Box> out;
        out.reserve(static_cast<std::size_t>((n + kRun - 1) / kRun));
        for (int first = 0; first < n; first += kRun) {
            Box box{LLONG_MAX, LLONG_MIN, LLONG_MAX, LLONG_MIN, first, std::min(n, first + kRun)};
            for (int k = box.first; k < box.last; ++k) {
                const Sums& p = s[static_cast<std::size_t>(k)];
                box.u0 = std::min(box.u0, p.u);
                box.u1 = std::max(box.u1, p.u);
                box.v0 = std::min(box.v0, p.v);
                box.v1 = std::max(box.v1, p.v);
            }
            out.push_back(box);
        }
        return out;
    };
    auto gap = [](long long lo0, long long hi0, long long lo1, long long hi1) {
        return std::max({0LL, lo1 - hi0, lo0 - hi1});
    };
    const std::vector<Sums> sa = sums(a, na);
    const std::vector<Sums> sb = sums(b, nb);
    const std::vector<Box> runsA = boxes(sa);
    const std::vector<Box> runsB = boxes(sb);
    std::vector<const Box*> near;
    near.reserve(runsB.size());
    long long best = Manhattan(a[0], b[0]);
    for (const Box& runA : runsA) {
        // Only a pair strictly nearer than the best so far replaces it.
        near.clear();
        for (const Box& runB : runsB)
            if (std::max(gap(runA.u0, runA.u1, runB.u0, runB.u1), gap(runA.v0, runA.v1, runB.v0, runB.v1)) < best)
                near.push_back(&runB);
        for (int i = runA.first; i < runA.last && !near.empty(); ++i) {
            const long long u = sa[static_cast<std::size_t>(i)].u;
            const long long v = sa[static_cast<std::size_t>(i)].v;
            // A pair of this point must come nearer than the pairs before it;
            // of its own pairs at one distance the first of b wins.
            long long bound = best;
            int found = -1;
            for (const Box* runB : near) {
                if (std::max(gap(u, u, runB->u0, runB->u1), gap(v, v, runB->v0, runB->v1)) > bound) continue;
                for (int j = runB->first; j < runB->last; ++j) {
                    const Sums& c = sb[static_cast<std::size_t>(j)];
                    const long long d = std::max(std::llabs(c.u - u), std::llabs(c.v - v));
                    if (d < bound || (d == bound && found >= 0 && j < found)) {
                        bound = d;
                        found = j;
                    }
                }
            }
            if (found >= 0) {
                best = bound;
                ia = i;
                ib = found;
            }
        }
    }
}

int CRegionFillEngine::BuildEdgeRun() {
    const int k = m_nContourCount;
    if (k < 1 || !m_pContourStarts) return m_nOutUsed;
    const EnginePoint* outer = m_pCrossings + m_pContourStarts[0];
    const int n0 = m_pContourStarts[1] - m_pContourStarts[0];
    if (n0 < 1) return m_nOutUsed;
    const EnginePoint start(m_ptStart.x, m_ptStart.y, 0);
    int g = 0;
    for (int i = 1; i < n0; ++i)
        if (Manhattan(outer[i], start) < Manhattan(outer[g], start)) g = i;
    if (m_lock.tieInType == 0) {
        AddEdgePoint(m_ptStart.x, m_ptStart.y);
        if (outer[g].x != m_ptStart.x || outer[g].y != m_ptStart.y) AddEdgePoint(outer[g].x, outer[g].y);
    }
    const int inset = m_nUnderlayInset;
    if (k == 1) {
        RunAroundContour(0, g, 0, inset);
        return m_nOutUsed;
    }
    char* tempTop = GetTempTop();
    const int holes = k - 1;
    int* a = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(holes), sizeof(int)));
    int* v = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(holes), sizeof(int)));
    int* order = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(holes), sizeof(int)));
    for (int h = 0; h < holes; ++h) {
        const int c = h + 1;
        FindClosestPointPair(outer, n0, m_pCrossings + m_pContourStarts[c], m_pContourStarts[c + 1] - m_pContourStarts[c],
                             a[h], v[h]);
        order[h] = h;
    }
    // Holes by their place on the outer contour (the first of equals first),
    // the walk starting with the first one at or after the start point.
    std::stable_sort(order, order + holes, [a](int x, int y) { return a[x] < a[y]; });
    if (a[order[0]] < g) {
        int first = 0;
        while (first < holes && a[order[first]] < g) ++first;
        if (first < holes) std::rotate(order, order + first, order + holes);
    }
    int m = g;
    for (int i = 0; i < holes; ++i) {
        const int h = order[i];
        RunAlongContour(0, m, a[h], 0, inset);
        RunAroundContour(h + 1, v[h], 1, inset);
        m = a[h];
    }
    RunAlongContour(0, m, g, 0, inset);
    SetTempTop(tempTop);
    return m_nOutUsed;
}

void CRegionFillEngine::RunAlongContour(int c, int a, int b, int side, int inset) {
    if (a == b) {
        RunAroundContour(c, a, side, inset);
        return;
    }
    const EnginePoint* p = m_pCrossings + m_pContourStarts[c];
    const int n = m_pContourStarts[c + 1] - m_pContourStarts[c];
    if (a < b) {
        RunStitchesAlong(p, a, b, EdgeRunRequest(), side, inset);
        return;
    }
    char* tempTop = GetTempTop();
    const int count = n - a + b + 1;
    auto* piece = static_cast<EnginePoint*>(AllocTemp(static_cast<std::uint32_t>(count), sizeof(EnginePoint)));
    std::copy(p + a, p + n, piece);
    std::copy(p, p + b + 1, piece + (n - a));
    RunStitchesAlong(piece, 0, count - 1, EdgeRunRequest(), side, inset);
    SetTempTop(tempTop);
}

void CRegionFillEngine::RunAroundContour(int c, int a, int side, int inset) {
    const EnginePoint* p = m_pCrossings + m_pContourStarts[c];
    const int n = m_pContourStarts[c + 1] - m_pContourStarts[c];
    if (n < 1) return;
    char* tempTop = GetTempTop();
    auto* piece = static_cast<EnginePoint*>(AllocTemp(static_cast<std::uint32_t>(n + 1), sizeof(EnginePoint)));
    std::copy(p + a, p + n, piece);
    std::copy(p, p + a + 1, piece + (n - a));
    const int before = m_nOutUsed;
    RunStitchesAlong(piece, 0, n, EdgeRunRequest(), side, inset);
    SetTempTop(tempTop);
    // The loop closes exactly where it began.
    if (before > 0 && m_nOutUsed > before) {
        m_pOutPoints[m_nOutUsed - 1].x = m_pOutPoints[before].x;
        m_pOutPoints[m_nOutUsed - 1].y = m_pOutPoints[before].y;
    }
}

void CRegionFillEngine::RunStitchesAlong(const EnginePoint* P, int a, int b, const RunEngineParams& request,
                                         int side, int inset) {
    if (a == b) {
        AppendOutput(P[a].x, P[a].y, kTravelMark);
        return;
    }
    const int n = std::abs(b - a) + 1;
    const int step = b > a ? 1 : -1;
    char* tempTop = GetTempTop();
    auto* line = static_cast<EnginePoint*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(EnginePoint)));
    for (int i = 0; i < n; ++i) line[i] = EnginePoint(P[a + i * step].x, P[a + i * step].y, 0);
    // The run and the offset work in the free part of the arena; their
    // points are copied out before the output grows over it.
    m_runEngine.SetInput(line, n, 0, request, TieRequest{0, 0, 1.0, 1}, GetTop(), GetFreeSize());
    int count = 0;
    const GridPoint* run = m_runEngine.GetPoints(count);
    std::vector<EnginePoint> points;
    points.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; run && i < count; ++i) points.emplace_back(run[i].x, run[i].y, 0);
    SetTempTop(tempTop);
    if (side >= 0 && inset != 0 && points.size() >= 2) {
        CPolylineEngine offset;
        std::unique_ptr<char[]> heap;
        void* buffer = GetTop();
        std::size_t size = GetFreeSize();
        if (size == 0) {
            heap = std::make_unique<char[]>(kOffsetHeapBuffer);
            buffer = heap.get();
            size = kOffsetHeapBuffer;
        }
        int moved = 0;
        offset.SetOffsetParams(inset, side);
        const EnginePoint* result = offset.OffsetOutline(points.data(), static_cast<int>(points.size()), inset, side,
                                                         buffer, static_cast<int>(std::min<std::size_t>(size, INT_MAX)),
                                                         moved);
        // A run the offset cannot follow stays on the contour.
        if (result && moved > 0) points.assign(result, result + moved);
    }
    for (const EnginePoint& q : points) AppendOutput(q.x, q.y, kTravelMark);
}
