// The fill engine's outline rasteriser: one contour, its node kinds in the
// fourth code byte, becomes a unit-step 8-connected chain appended at the
// arena's low top. The pieces (Bresenham lines, the arc walk, spline, quadratic
// and cubic flattening) are the polyline engine's, run over the free part of
// this engine's arena; splines are thinned to 0.01, Bezier pieces to 1.0.
#include <algorithm>
#include <climits>
#include <cstring>

#include "engines/regionfill.h"
#include "geometry/polyline_engine.h"
#include "geometry/polyline_walk.h"

namespace {

constexpr double kSplineTolerance = 0.01;
constexpr double kBezierTolerance = 1.0;

struct FillRasterSink {
    CPolylineEngine& e;
    const EnginePoint* P;

    bool Line(int i, int k) {
        e.RasterLine(P[i].x, P[i].y, P[k].x, P[k].y);
        return false;
    }
    bool OpenArcLine(int i, int k) { return Line(i, k); }
    bool Spline(int i, int m, bool wrap) {
        int n = 0;
        std::size_t temp = 0;
        const EnginePoint* knots = e.GatherKnots(P, i, m, wrap, n, temp);
        e.RasterSpline(knots, n, kSplineTolerance, wrap && i == 0);
        e.FreeTemp(temp);
        return false;
    }
    bool Arc(int i, int k, int end) {
        e.RasterArc3(P[i].x, P[i].y, P[k].x, P[k].y, P[end].x, P[end].y);
        return false;
    }
    bool QuadBegin() { return false; }
    bool QuadEnd() { return false; }
    bool QuadPiece(const POINT& s, int c, const POINT& end, int, bool) {
        e.RasterQuadBezier(s.x, s.y, P[c].x, P[c].y, end.x, end.y, kBezierTolerance);
        return false;
    }
    bool QuadOpenLine(int, int) { return false; }  // never reached: contours are walked closed
    bool Cubic(int i, int c1, int c2, int end) {
        e.RasterCubicBezier(P[i].x, P[i].y, P[c1].x, P[c1].y, P[c2].x, P[c2].y, P[end].x, P[end].y,
                            kBezierTolerance);
        return false;
    }
    bool Polyline(int i, int m) {
        for (int j = i; j < m; ++j) Line(j, j + 1);
        return false;
    }
    bool EndSegment() { return false; }
};

}  // namespace

void CRegionFillEngine::RasteriseOutline(const EnginePoint* points, int count, EnginePoint* output, int closed) {
    if (!points || count <= 0) return;
    auto appendUnlessRepeated = [&](int x, int y) {
        if (m_nOutlineCount > 0 && output[m_nOutlineCount - 1].x == x && output[m_nOutlineCount - 1].y == y) return;
        EnginePoint* p = static_cast<EnginePoint*>(Alloc(1, sizeof(EnginePoint)));
        p->Set(x, y, 0);
        p->pad = 0;
        ++m_nOutlineCount;
    };
    if (count == 1) {
        appendUnlessRepeated(points[0].x, points[0].y);
        return;
    }
    // The walk reads node kinds from the first code byte: a copy carries them there.
    const std::size_t copyBytes = static_cast<std::size_t>(count) * sizeof(EnginePoint);
    EnginePoint* P = static_cast<EnginePoint*>(AllocTemp(static_cast<std::uint32_t>(count), sizeof(EnginePoint)));
    for (int i = 0; i < count; ++i) {
        P[i] = points[i];
        P[i].code = points[i].pad;
    }

    CPolylineEngine pe;
    char* base = static_cast<char*>(GetTop());
    const int room = static_cast<int>(std::min<std::size_t>(GetFreeSize(), INT_MAX));
    const bool ok = pe.RunInArena(base, room, [&]() {
        pe.StartOutput();
        FillRasterSink sink{pe, P};
        if (polyline_walk::Walk(P, count, closed != 0, false, sink)) {
            const EnginePoint& last = P[count - 1];
            pe.RasterLine(last.x, last.y, P[0].x, P[0].y);
            // A contour closed by that line does not repeat its first point.
            if ((last.x != P[0].x || last.y != P[0].y) && pe.m_nOutCount > 1) {
                --pe.m_nOutCount;
                pe.Free(sizeof(GridPoint));
            }
        }
    });
    if (!ok) {
        // Ran out inside the free part: the same failure as taking one byte
        // more than is free from this engine's arena.
        if (pe.m_nExitCode == 2) AllocTemp(static_cast<std::uint32_t>(std::min<std::size_t>(GetFreeSize() + 1, UINT_MAX)), 1);
        Alloc(static_cast<std::uint32_t>(std::min<std::size_t>(GetFreeSize() + 1, UINT_MAX)), 1);
    }
    const GridPoint* grid = reinterpret_cast<const GridPoint*>(base);
    const int m = pe.m_nOutCount;
    const int skip = m > 0 && m_nOutlineCount > 0 && output[m_nOutlineCount - 1].x == grid[0].x &&
                             output[m_nOutlineCount - 1].y == grid[0].y
                         ? 1
                         : 0;
    const int k = m - skip;
    if (k > 0) {
        // 12-byte records over the 8-byte chain in place, from the back: record
        // j covers chain entries from 1.5 j on, all read already for j >= 2.
        GridPoint head[2] = {};
        for (int j = 0; j < std::min(k, 2); ++j) head[j] = grid[j + skip];
        EnginePoint* out = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(k), sizeof(EnginePoint)));
        for (int j = k - 1; j >= 0; --j) {
            const GridPoint g = j >= 2 ? grid[j + skip] : head[j];
            out[j].Set(g.x, g.y, 0);
            out[j].pad = 0;
        }
        m_nOutlineCount += k;
    }
    FreeTemp(copyBytes);
}
