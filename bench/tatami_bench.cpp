// Tatami generation of a 300 x 300 mm square with three round holes of
// 50 mm, default record, rows at 30 degrees: the whole object through its
// generation frame; and the same fill with the grid-and-edge underlay.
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

constexpr int kSide = 30000;          // design units (0.01 mm)
constexpr double kHoleRadius = 2500;  // 50 mm across
constexpr int kHoleVertices = 180;
constexpr std::size_t kWorkBytes = 64u << 20;
constexpr int kGridAndEdge = 5;

CPolyLine* ClosedLine(const std::vector<POINT>& p) {
    auto* line = new CPolyLine(p.data(), static_cast<int>(p.size()));
    line->m_bClosed = 1;
    return line;
}

std::vector<POINT> Circle(int cx, int cy) {
    std::vector<POINT> p;
    const double twoPi = 2.0 * std::acos(-1.0);
    for (int i = 0; i < kHoleVertices; ++i)
        p.push_back(POINT{cx + static_cast<int>(std::lround(kHoleRadius * std::cos(twoPi * i / kHoleVertices))),
                          cy + static_cast<int>(std::lround(kHoleRadius * std::sin(twoPi * i / kHoleVertices)))});
    return p;
}

// The square, its holes and the row direction.
void AddSquareWithHoles(CCeed& ceed) {
    ceed.AddGuide(ClosedLine({{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}}), kRoleOutline);
    ceed.AddGuide(ClosedLine(Circle(7500, 7500)), kRoleOutline);
    ceed.AddGuide(ClosedLine(Circle(22500, 7500)), kRoleOutline);
    ceed.AddGuide(ClosedLine(Circle(15000, 22500)), kRoleOutline);
    const double a = std::acos(-1.0) / 6.0;
    std::vector<POINT> direction = {{0, 0}, {static_cast<int>(1000 * std::cos(a)), -static_cast<int>(1000 * std::sin(a))}};
    ceed.AddGuide(new CPolyLine(direction.data(), 2), kRoleCrossLine);
}

void Generate(benchmark::State& state, CCeed& ceed) {
    std::vector<char> work(kWorkBytes);
    g_mainWorkBuffer.pData = work.data();
    g_mainWorkBuffer.nSize = work.size();
    g_mainWorkBuffer.bExists = 1;
    int result = 0;
    for (auto _ : state) {
        result = ceed.GenerateStitches();
        benchmark::DoNotOptimize(result);
    }
    int points = 0;
    const CObList& blocks = ceed.m_stitch.Blocks();
    for (POSITION pos = blocks.GetHeadPosition(); pos;)
        points += static_cast<const CNeedleStitch*>(blocks.GetNext(pos))->CountPoints();
    state.counters["result"] = result;
    state.counters["points"] = points;
    g_mainWorkBuffer = MainFrameBuffer{};
}

void BM_TatamiSquareWithHoles(benchmark::State& state) {
    CCeed ceed;
    AddSquareWithHoles(ceed);
    Generate(state, ceed);
}
BENCHMARK(BM_TatamiSquareWithHoles)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_TatamiGridAndEdgeUnderlay(benchmark::State& state) {
    CCeed ceed;
    AddSquareWithHoles(ceed);
    ceed.m_params.underlay.type = kGridAndEdge;
    Generate(state, ceed);
}
BENCHMARK(BM_TatamiGridAndEdgeUnderlay)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
