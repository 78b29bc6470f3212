// A satin column 1 m long and 5 mm wide at a spacing of 0.4 mm, cut into
// three lanes, through the satin engine's generate entry; the same column
// over a double-edge underlay with back-and-forth tie-in and tie-off; and the
// same column with a twill texture and its density from a table by width;
// and a twilled half ring through the fill path.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engines/satinengine.h"
#include "geometry/polyline_engine.h"
#include "objects/fillpatterns.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kLength = 100000;  // 1 m in design units
constexpr int kWidth = 500;      // 5 mm
constexpr std::size_t kBufferBytes = 16u << 20;

enum class Extra { kNone, kUnderlay, kTwillAndTable };

// The column's rails and record with its extra: a double-edge underlay with
// back-and-forth ties at both ends, or a twill texture and a density table.
void RunColumn(benchmark::State& state, Extra extra) {
    const std::vector<EnginePoint> points = {{0, 0, kPointLine, 0},
                                             {kLength, 0, kPointLine, 0},
                                             {0, kWidth, kPointLine, 0},
                                             {kLength, kWidth, kPointLine, 0}};
    SatinPart a;
    a.count = 2;
    a.kind = kSatinRailA;
    SatinPart b = a;
    b.kind = kSatinRailB;
    CSlantTexture twill;
    twill.m_params.step = 1.5;
    SatinPart texture;
    texture.kind = kSatinTwillGuide;
    texture.pattern = &twill;
    const SatinPart parts[] = {a, b, texture};
    const int partCount = extra == Extra::kTwillAndTable ? 3 : 2;
    // (width, density) in millimetres: 0.35 mm at the column's 5 mm.
    double table[] = {2.0, 0.5, 6.0, 0.3};
    SatinEngineInput input;
    input.spacing = 0.4;
    input.minStitchLength = 0.5;
    input.maxStitchLength = 12.1;
    input.lanes.laneMode = 1;
    input.lanes.laneCount = 3;
    input.startPoint = POINT{0, 0};
    input.endPoint = POINT{kLength, kWidth};
    if (extra == Extra::kTwillAndTable) {
        input.densityProfile = 1;
        input.profileType = 3;
        input.profileData = table;
        input.profileCount = 2;
    }
    if (extra == Extra::kUnderlay) {
        input.underlay = UnderlayParams{2, 0.5, 2.0, 2.0};
        input.lockStitch = TieRequest{2, 2, 1.0, 2};
    }
    std::vector<double> buffer(kBufferBytes / sizeof(double));
    int n = 0;
    for (auto _ : state) {
        CSatinEngine engine;
        engine.SetInputs(points.data(), parts, partCount, input, buffer.data(), static_cast<int>(kBufferBytes));
        engine.SetUnitScale(1, 10.0);
        POINT* out = engine.Generate(n);
        benchmark::DoNotOptimize(out);
    }
    state.counters["stitches"] = n;
}

void BM_SatinColumnThreeLanes(benchmark::State& state) { RunColumn(state, Extra::kNone); }
BENCHMARK(BM_SatinColumnThreeLanes)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_SatinColumnDoubleEdgeUnderlay(benchmark::State& state) { RunColumn(state, Extra::kUnderlay); }
BENCHMARK(BM_SatinColumnDoubleEdgeUnderlay)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_SatinColumnTwillAndDensityTable(benchmark::State& state) { RunColumn(state, Extra::kTwillAndTable); }
BENCHMARK(BM_SatinColumnTwillAndDensityTable)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace

// The fill path (curve tatami): a half ring 50 mm wide, its inner rail of
// radius 50 mm, as polylines of 180 vertices, filled with rows 0.4 mm apart
// that follow the rails under a 1.5 mm twill texture.
void BM_SatinFillPathTwilledHalfRing(benchmark::State& state) {
    constexpr double kInner = 5000.0, kOuter = 10000.0, kPi = 3.14159265358979323846;
    constexpr int kSteps = 180;
    std::vector<EnginePoint> points;
    for (const double r : {kInner, kOuter})
        for (int i = 0; i <= kSteps; ++i) {
            const double t = kPi * i / kSteps;
            points.emplace_back(static_cast<int>(r * std::cos(t)), static_cast<int>(r * std::sin(t)), kPointLine, 0);
        }
    SatinPart a;
    a.count = kSteps + 1;
    a.kind = kSatinRailA;
    SatinPart b = a;
    b.kind = kSatinRailB;
    CSlantTexture twill;
    twill.m_params.step = 1.5;
    twill.m_params.repeat = 2;
    twill.m_params.offsetA = 0.3;
    SatinPart texture;
    texture.kind = kSatinTwillGuide;
    texture.pattern = &twill;
    const SatinPart parts[] = {a, b, texture};
    SatinEngineInput input;
    input.useFillPath = 1;
    input.rowPairSpacing = 0.8;
    input.minStitchLength = 0.3;
    input.maxStitchLength = 5.0;
    std::vector<double> buffer(kBufferBytes / sizeof(double));
    int n = 0;
    for (auto _ : state) {
        CSatinEngine engine;
        engine.SetInputs(points.data(), parts, 3, input, buffer.data(), static_cast<int>(kBufferBytes));
        engine.SetUnitScale(1, 10.0);
        POINT* out = engine.Generate(n);
        benchmark::DoNotOptimize(out);
    }
    state.counters["stitches"] = n;
}
BENCHMARK(BM_SatinFillPathTwilledHalfRing)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);
