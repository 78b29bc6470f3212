// A satin column 1 m long and 5 mm wide at a spacing of 0.4 mm, cut into
// three lanes, through the satin engine's generate entry; and the same
// column over a double-edge underlay with back-and-forth tie-in and tie-off.
#include <benchmark/benchmark.h>

#include <vector>

#include "engines/satinengine.h"
#include "geometry/polyline_engine.h"

namespace {

constexpr int kLength = 100000;  // 1 m in design units
constexpr int kWidth = 500;      // 5 mm
constexpr std::size_t kBufferBytes = 16u << 20;

// The column's rails and record; `underlay` adds a double-edge underlay
// with back-and-forth ties at both ends.
void RunColumn(benchmark::State& state, bool underlay) {
    const std::vector<EnginePoint> points = {{0, 0, kPointLine, 0},
                                             {kLength, 0, kPointLine, 0},
                                             {0, kWidth, kPointLine, 0},
                                             {kLength, kWidth, kPointLine, 0}};
    SatinPart a;
    a.count = 2;
    a.kind = kSatinRailA;
    SatinPart b = a;
    b.kind = kSatinRailB;
    const SatinPart parts[] = {a, b};
    SatinEngineInput input;
    input.spacing = 0.4;
    input.minStitchLength = 0.5;
    input.maxStitchLength = 12.1;
    input.lanes.laneMode = 1;
    input.lanes.laneCount = 3;
    input.startPoint = POINT{0, 0};
    input.endPoint = POINT{kLength, kWidth};
    if (underlay) {
        input.underlay = UnderlayParams{2, 0.5, 2.0, 2.0};
        input.lockStitch = TieRequest{2, 2, 1.0, 2};
    }
    std::vector<double> buffer(kBufferBytes / sizeof(double));
    int n = 0;
    for (auto _ : state) {
        CSatinEngine engine;
        engine.SetInputs(points.data(), parts, 2, input, buffer.data(), static_cast<int>(kBufferBytes));
        engine.SetUnitScale(1, 10.0);
        POINT* out = engine.Generate(n);
        benchmark::DoNotOptimize(out);
    }
    state.counters["stitches"] = n;
}

void BM_SatinColumnThreeLanes(benchmark::State& state) { RunColumn(state, false); }
BENCHMARK(BM_SatinColumnThreeLanes)->Unit(benchmark::kMillisecond);

void BM_SatinColumnDoubleEdgeUnderlay(benchmark::State& state) { RunColumn(state, true); }
BENCHMARK(BM_SatinColumnDoubleEdgeUnderlay)->Unit(benchmark::kMillisecond);

}  // namespace
