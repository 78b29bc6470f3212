// A long satin column generated through the satin object: guide walk, record
// translation, engine and the generation frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/fillobjects.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

// Two gently waving rails 5 mm apart, 1 m long, 2,000 vertices each.
void BM_SatinObjectLongColumn(benchmark::State& state) {
    std::vector<char> buffer(16 * 1024 * 1024);
    g_mainWorkBuffer.pData = buffer.data();
    g_mainWorkBuffer.nSize = buffer.size();
    g_mainWorkBuffer.bExists = 1;
    std::vector<POINT> railA, railB;
    for (int i = 0; i < 2000; ++i) {
        const int x = i * 50;
        const int y = static_cast<int>(std::lround(2000.0 * std::sin(i * 0.01)));
        railA.push_back(POINT{x, y});
        railB.push_back(POINT{x, y + 500});
    }
    CSatin satin;
    satin.m_link.LockMode = 0;
    satin.m_link.FixMode = 0;
    satin.AddGuide(new CPolyLine(railA.data(), int(railA.size())), kRoleOutline);
    satin.AddGuide(new CPolyLine(railB.data(), int(railB.size())), kRoleOutline);
    for (auto _ : state) benchmark::DoNotOptimize(satin.GenerateStitches());
    state.counters["points"] = satin.m_stitch.GetPointCount();
    g_mainWorkBuffer = MainFrameBuffer{};
}

}  // namespace

BENCHMARK(BM_SatinObjectLongColumn)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);
