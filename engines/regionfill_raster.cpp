// The fill engine's outline rasteriser: one contour, its node kinds in the
// fourth code byte, becomes a unit-step 8-connected chain appended at the
// arena's low top. The chain is the polyline engine's (Bresenham lines, the
// arc walk, spline, quadratic and cubic flattening), run over the free part
// of this engine's arena; splines are thinned to 0.01, Bezier pieces to 1.0.
#include <algorithm>
#include <climits>
#include <cstring>

#include "engines/regionfill.h"
#include "geometry/polyline_engine.h"

namespace {

constexpr double kSplineTolerance = 0.01;
constexpr double kBezierTolerance = 1.0;

}  // namespace

void CRegionFillEngine::RasteriseOutline(const EnginePoint* points, int count, EnginePoint* output, int closed) {
    if (!points || count <= 0) return;
    // The polyline engine reads node kinds from the first code byte: a copy
    // carries them there.
    const std::size_t copyBytes = static_cast<std::size_t>(count) * sizeof(EnginePoint);
    EnginePoint* P = static_cast<EnginePoint*>(AllocTemp(static_cast<std::uint32_t>(count), sizeof(EnginePoint)));
    for (int i = 0; i < count; ++i) {
        P[i] = points[i];
        P[i].code = points[i].pad;
    }

    CPolylineEngine pe;
    pe.m_dTolerance = kBezierTolerance;
    pe.m_dSplineTolerance = kSplineTolerance;
    char* base = static_cast<char*>(GetTop());
    const int room = static_cast<int>(std::min<std::size_t>(GetFreeSize(), INT_MAX));
    int m = 0;
    const bool ok = pe.RasterizeOutline(P, count, base, room, closed, m) != nullptr;
    if (!ok) {
        // Ran out inside the free part: the same failure as taking one byte
        // more than is free from this engine's arena.
        if (pe.m_nExitCode == 2) AllocTemp(static_cast<std::uint32_t>(std::min<std::size_t>(GetFreeSize() + 1, UINT_MAX)), 1);
        Alloc(static_cast<std::uint32_t>(std::min<std::size_t>(GetFreeSize() + 1, UINT_MAX)), 1);
    }
    const GridPoint* grid = reinterpret_cast<const GridPoint*>(base);
    // A contour's first point is dropped when it repeats the previous contour's last.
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
