// Copy fills through their generation: a motif of 24 stitches repeated
// along a closed guide of about 1.9 m (a 300 mm circle of 720 vertices),
// by chord with the interval search and by length, copies every 6 mm with
// the motif 5 mm long and turned; and a 5 m straight quilting guide by
// length.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "library/motif.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/run.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr double kGuideRadius = 30000;  // 300 mm
constexpr int kGuideVertices = 720;
constexpr int kMotifPoints = 24;
constexpr double kMotifRadius = 250;
constexpr double kStepMM = 5.0;
constexpr double kIntervalMM = 6.0;
constexpr int kLongGuide = 500000;  // 5 m

std::vector<POINT> Circle(double cx, double cy, double r, int n) {
    std::vector<POINT> p;
    const double twoPi = 2.0 * std::acos(-1.0);
    for (int i = 0; i < n; ++i)
        p.push_back(POINT{static_cast<int>(std::lround(cx + r * std::cos(twoPi * i / n))),
                          static_cast<int>(std::lround(cy + r * std::sin(twoPi * i / n)))});
    return p;
}

CMotif* RingMotif() {
    auto* motif = new CMotif;
    std::vector<POINT> ring = Circle(kMotifRadius, 0, kMotifRadius, kMotifPoints);
    auto* run = new CRun;
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(ring.data(), kMotifPoints, 0));
    motif->m_objects.AddTail(run);
    motif->m_refEnd = POINT{static_cast<int>(2 * kMotifRadius), 0};
    return motif;
}

void Generate(benchmark::State& state, CDupFill& fill) {
    long points = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fill.GenerateStitches());
        points = fill.m_stitch.GetPointCount();
    }
    state.counters["points"] = static_cast<double>(points);
}

void BM_DupFillCircle(benchmark::State& state) {
    CDupFill fill;
    std::vector<POINT> guide = Circle(0, 0, kGuideRadius, kGuideVertices);
    guide.push_back(guide.front());
    fill.AddGuide(new CPolyLine(guide.data(), static_cast<int>(guide.size())), kRoleOutline);
    fill.AddPattern(RingMotif(), kTypeMotif);
    fill.m_params.step = kStepMM;
    fill.m_params.spacing = kIntervalMM;
    fill.m_params.baseDivision = static_cast<int>(state.range(0));
    fill.m_params.rotation = 0.3;
    Generate(state, fill);
}
BENCHMARK(BM_DupFillCircle)
    ->Setup(benchsupport::StartAfterQtPaint)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("byChord")
    ->Unit(benchmark::kMillisecond);

void BM_DupFillLongGuideByLength(benchmark::State& state) {
    CDupFill fill;
    const POINT guide[] = {{0, 0}, {kLongGuide, 0}};
    fill.AddGuide(new CPolyLine(guide, 2), kRoleOutline);
    fill.AddPattern(RingMotif(), kTypeMotif);
    fill.m_params.step = kStepMM;
    fill.m_params.spacing = kIntervalMM;
    fill.m_params.baseDivision = 0;
    Generate(state, fill);
}
BENCHMARK(BM_DupFillLongGuideByLength)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
