// A running stitch along 10 m of curved guide (a wave of half circles, then
// a smooth curve through zigzag knots) with the default run record.
#include <benchmark/benchmark.h>

#include <vector>

#include "engines/runengine.h"
#include "foundation/records_stitch.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kHalfCircles = 160;      // radius 10 mm: about 5 m
constexpr int kRadius = 1000;
constexpr int kSplineKnots = 1000;     // 5 mm apart along x, 3 mm up and down: about 5 m
constexpr std::size_t kBufferBytes = 16u << 20;

std::vector<EnginePoint> MakeGuide() {
    std::vector<EnginePoint> pts;
    int x = 0;
    pts.emplace_back(x, 0, kPointLine, 0);
    for (int i = 0; i < kHalfCircles; ++i) {
        const int bulge = i % 2 ? kRadius : -kRadius;
        pts.emplace_back(x + kRadius, bulge, kPointArcMiddle, 0);
        x += 2 * kRadius;
        pts.emplace_back(x, 0, kPointLine, 0);
    }
    for (int i = 1; i <= kSplineKnots; ++i) pts.emplace_back(x + i * 500, i % 2 ? 300 : 0, kPointSpline, 0);
    pts.back().code = kPointLine;
    return pts;
}

void BM_RunEngineCurvedGuide(benchmark::State& state) {
    const std::vector<EnginePoint> guide = MakeGuide();
    std::vector<double> buffer(kBufferBytes / sizeof(double));
    RunParams params;
    int n = 0;
    double length = 0.0;
    for (auto _ : state) {
        CRunEngine engine(guide.data(), static_cast<int>(guide.size()), 0, params, buffer.data(), kBufferBytes);
        engine.ScaleLengths(1, 10.0);
        EnginePoint* out = engine.GetEnginePoints(n);
        benchmark::DoNotOptimize(out);
        length = engine.m_dPathLength;
    }
    state.counters["stitches"] = n;
    state.counters["metres"] = length / 100000.0;
}
BENCHMARK(BM_RunEngineCurvedGuide)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
