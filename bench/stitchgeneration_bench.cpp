// Run stitches generated along a long polyline through the generation frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/run.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

void GenerateRun(benchmark::State& state, int variableLength) {
    std::vector<char> buffer(64 * 1024 * 1024);
    g_mainWorkBuffer.pData = buffer.data();
    g_mainWorkBuffer.nSize = buffer.size();
    g_mainWorkBuffer.bExists = 1;
    std::vector<POINT> points;
    for (int i = 0; i < 10000; ++i) points.push_back(POINT{i * 300, (i % 2) * 150});
    CRun run;
    run.m_params.variableLength = variableLength;
    run.AddGuide(new CPolyLine(points.data(), int(points.size())), kRoleOutline);
    for (auto _ : state) benchmark::DoNotOptimize(run.GenerateStitches());
    state.counters["points"] = run.m_stitch.GetPointCount();
    g_mainWorkBuffer = MainFrameBuffer{};
}

// 10,000 vertices, 30 m of path: whole path and run by run.
void BM_RunGenerationWholePath(benchmark::State& state) { GenerateRun(state, 0); }
void BM_RunGenerationRunByRun(benchmark::State& state) { GenerateRun(state, 1); }

}  // namespace

BENCHMARK(BM_RunGenerationWholePath)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunGenerationRunByRun)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);
