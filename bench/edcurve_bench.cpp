// Regenerating both result curves of an offset curve whose source is 1 m
// long with 1,000 nodes mixing corners, smooth runs and arcs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "objects/curves/edcurve.h"
#include "shell/mainframeshared.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kNodes = 1000;
constexpr int kLength = 100000;  // 1 m in design units
constexpr double kWave = 400.0;
constexpr std::size_t kWorkBuffer = 16u * 1024u * 1024u;

void FillSource(CEdCurve& c) {
    // Corner, two curve points, corner, arc middle in turn.
    static const BYTE kPattern[] = {0, 1, 1, 0, 2};
    for (int i = 0; i < kNodes; ++i) {
        const int x = i * kLength / (kNodes - 1);
        const int y = static_cast<int>(kWave * std::sin(i * 0.37));
        BYTE kind = kPattern[i % 5];
        if (i == 0 || i == kNodes - 1 || (i == kNodes - 2 && kind == 2)) kind = 0;
        c.m_nodes.AddTail(CurveNode(x, y, kind, 0));
    }
}

void BM_RegenerateOffsetCurve(benchmark::State& state) {
    std::vector<char> buffer(kWorkBuffer);
    g_mainWorkBuffer.pData = buffer.data();
    g_mainWorkBuffer.nSize = buffer.size();
    g_mainWorkBuffer.bExists = 1;
    CEdCurve curve;
    FillSource(curve);
    curve.m_dWidth1 = 150.0;
    curve.m_dWidth2 = 250.0;
    bool ok = true;
    for (auto _ : state) {
        ok = curve.Regenerate() && ok;
        benchmark::DoNotOptimize(curve.m_Side2.m_nodes.GetCount());
    }
    state.counters["side1"] = static_cast<double>(curve.m_Side1.GetNodeCount());
    state.counters["side2"] = static_cast<double>(curve.m_Side2.GetNodeCount());
    if (!ok) state.SkipWithError("regeneration failed");
    g_mainWorkBuffer = MainFrameBuffer{};
}
BENCHMARK(BM_RegenerateOffsetCurve)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
