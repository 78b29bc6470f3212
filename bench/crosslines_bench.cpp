// Cross lines between two 1 m rails of 1,000 nodes each, mixing straight
// segments, arcs and smooth runs; the partner rail runs 5 mm beside the source.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "objects/curves/crosslines.h"
#include "objects/curves/curve.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kNodes = 1000;
constexpr int kLength = 100000;  // 1 m in design units
constexpr int kBandWidth = 500;
constexpr double kWave = 400.0;

std::vector<CurveNode> Rail(int offset) {
    // Corner, two curve points, corner, arc middle: lines, smooth runs and arcs in turn.
    static const BYTE kPattern[] = {0, 1, 1, 0, 2};
    std::vector<CurveNode> nodes;
    for (int i = 0; i < kNodes; ++i) {
        const int x = i * kLength / (kNodes - 1);
        const int y = static_cast<int>(kWave * std::sin(i * 0.37)) + offset;
        BYTE kind = kPattern[i % 5];
        if (i == 0 || i == kNodes - 1) kind = 0;
        if (i == kNodes - 2 && kind == 2) kind = 0;
        nodes.emplace_back(x, y, kind, 0);
    }
    return nodes;
}

void BM_CrossLinesBetweenRails(benchmark::State& state) {
    const std::vector<CurveNode> source = Rail(0), partner = Rail(kBandWidth);
    std::vector<POINT> pairs;
    for (auto _ : state) {
        GenerateCrossLines(source.data(), kNodes, partner.data(), kNodes, pairs);
        benchmark::DoNotOptimize(pairs.data());
    }
    state.counters["lines"] = static_cast<double>(pairs.size() / 2);
}
BENCHMARK(BM_CrossLinesBetweenRails)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
