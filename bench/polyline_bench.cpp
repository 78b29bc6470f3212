// Flattening and rasterising one long outline of curve points: a closed
// zigzag of spline, arc, quadratic and cubic pieces.
#include <benchmark/benchmark.h>

#include <vector>

#include "geometry/polyline_engine.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kCurvePoints = 100000;
constexpr std::size_t kBufferBytes = 64u << 20;

std::vector<EnginePoint> MakeOutline() {
    std::vector<EnginePoint> pts;
    pts.reserve(kCurvePoints);
    // Repeating groups of 8 points: line, 2 spline knots, arc middle and end,
    // quadratic control, two cubic controls; ends on line points.
    static const BYTE kCodes[8] = {0, 1, 1, 0, 2, 3, 4, 4};
    for (int i = 0; i < kCurvePoints; ++i) {
        EnginePoint p;
        int x = i * 20;
        int y = (i % 2) ? 20 : 0;
        BYTE code = kCodes[i % 8];
        if (i % 8 == 0 && i > 0) code = 0;
        p.Set(x, y, code);
        p.pad = 0;
        pts.push_back(p);
    }
    pts.back().code = 0;
    return pts;
}

void BM_PolylineExpandCurves(benchmark::State& state) {
    std::vector<EnginePoint> pts = MakeOutline();
    std::vector<double> buffer(kBufferBytes / sizeof(double));
    int n = 0;
    for (auto _ : state) {
        CPolylineEngine e;
        GridPoint* out = e.ExpandCurves(pts.data(), int(pts.size()), buffer.data(), int(kBufferBytes), 1, n);
        benchmark::DoNotOptimize(out);
    }
    state.counters["points"] = n;
}
BENCHMARK(BM_PolylineExpandCurves)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_PolylineRasterizeOutline(benchmark::State& state) {
    std::vector<EnginePoint> pts = MakeOutline();
    std::vector<double> buffer(kBufferBytes / sizeof(double));
    int n = 0;
    for (auto _ : state) {
        CPolylineEngine e;
        GridPoint* out = e.RasterizeOutline(pts.data(), int(pts.size()), buffer.data(), int(kBufferBytes), 1, n);
        benchmark::DoNotOptimize(out);
    }
    state.counters["points"] = n;
}
BENCHMARK(BM_PolylineRasterizeOutline)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
