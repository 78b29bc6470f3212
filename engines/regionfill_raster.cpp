// The fill engine's outline rasteriser: one contour, its node kinds in the
// fourth code byte, becomes a unit-step 8-connected chain appended at the
// arena's low top. Lines, arcs, splines and cubic pieces are drawn by the
// polyline engine's rasterisers, run over the free part of this engine's
// arena; splines are thinned to 0.01, Bezier pieces to 1.0. As in the
// satin engine, the trailing control point of an open contour is not drawn
// to, and quadratic pieces go through the engines' FlattenQuadratic (its
// step from the y slope at the end of the piece). The fill alone lets a
// spline run that collapses to one place add nothing.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engines/enginegeom.h"
#include "engines/regionfill.h"
#include "foundation/units.h"
#include "geometry/polyline_engine.h"
#include "geometry/polyline_walk.h"

namespace {

using engine::FlattenQuadratic;
using engine::kBezierTolerance;
using engine::kSplineTolerance;

// The pieces of one contour, drawn into the polyline engine's grid output.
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
        int count = 0;
        GridPoint* list = e.FlattenSpline(knots, n, kSplineTolerance, wrap && i == 0, count);
        // Knots that all lie on one place draw nothing.
        if (list && count == 1) {
            e.Free(sizeof(GridPoint));
            list = nullptr;
        }
        e.RasterFlattened(list, count);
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
        int count = 0;
        GridPoint* list = FlattenQuadratic(e, s.x, s.y, P[c].x, P[c].y, end.x, end.y, kBezierTolerance, count);
        e.RasterFlattened(list, count);
        return false;
    }
    // Not reached: the walk runs without lines to a trailing control point.
    bool QuadOpenLine(int, int) { return false; }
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

// The contour's chain at the start of buf; null when the arena ran out.
GridPoint* RasteriseContour(CPolylineEngine& pe, const EnginePoint* P, int count, void* buf, int room, int closed,
                            int& outCount) {
    outCount = 0;
    GridPoint* result = nullptr;
    const bool ok = pe.RunInArena(buf, room, [&]() {
        pe.StartOutput();
        if (count == 1) {
            pe.AppendGridPoint(P[0].x, P[0].y);
        } else {
            FillRasterSink sink{pe, P};
            if (polyline_walk::Walk(P, count, closed != 0, false, sink)) {
                const EnginePoint& last = P[count - 1];
                pe.RasterLine(last.x, last.y, P[0].x, P[0].y);
                // The chain does not repeat its first point.
                if ((last.x != P[0].x || last.y != P[0].y) && pe.m_nOutCount > 1) {
                    --pe.m_nOutCount;
                    pe.Free(sizeof(GridPoint));
                }
            }
        }
        result = pe.GridOut();
    });
    if (!ok) return nullptr;
    outCount = pe.m_nOutCount;
    return result;
}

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
    char* base = static_cast<char*>(GetTop());
    const int room = static_cast<int>(std::min<std::size_t>(GetFreeSize(), INT_MAX));
    int m = 0;
    const bool ok = RasteriseContour(pe, P, count, base, room, closed, m) != nullptr;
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
