// The crossing stage of a region fill: over a million-point outline (a ring of
// 1,000,000 vertices, radius 2 m in engine units of 0.1 mm, with 200 square
// holes), and over a comb of 10,000 teeth whose every row level holds 20,000
// crossings; rows 2 mm apart, contour retracing on. The walk over a comb of
// 2,000 teeth and along a zigzag stroke of 2,000 legs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engines/regionfill.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kVertices = 1000000;
constexpr double kRadius = 20000.0;
constexpr int kHoles = 200;
constexpr int kHoleSide = 400;
constexpr std::size_t kBufferBytes = 256u << 20;

struct Region {
    std::vector<EnginePoint> points;
    std::vector<FillContour> contours;

    void Add(int x, int y) {
        EnginePoint p;
        p.Set(x, y, 0);
        p.pad = 0;
        points.push_back(p);
    }
    void EndContour(int count) {
        FillContour c;
        c.count = count;
        contours.push_back(c);
    }
};

// The stages of a fill over the region, rows 2 mm apart: the crossings
// alone (retracing on), or the whole fill (crossings, unit regions, visiting
// order, routes, walk, row stitches and stitch lengths).
void RunStages(benchmark::State& state, Region& region, bool walk, POINT start = {0, 0}, POINT end = {0, 0}) {
    std::vector<double> buffer(kBufferBytes / sizeof(double));
    FillRegionParams params;
    params.rowSpacing = 20.0;
    params.traceContours = walk ? 0 : 1;
    params.start = start;
    params.end = end;
    params.travelStep = 30;
    // Rows only: the crossing stage alone; otherwise the whole fill.
    params.rowMode = walk ? 0 : 1;
    params.maxStep = 121;
    params.minStep = 5;
    params.borderType = 3;
    int crossings = 0, units = 0, points = 0, exitCode = 0;
    for (auto _ : state) {
        CRegionFillEngine engine;
        engine.Setup(region.points.data(), region.contours.data(), static_cast<int>(region.contours.size()), &params,
                     buffer.data(), static_cast<int>(kBufferBytes));
        int count = 0;
        engine.Generate(nullptr, nullptr, &count, params.rowSpacing);
        crossings = engine.m_nCrossingCount;
        units = engine.m_nUnitCount;
        points = engine.m_nOutCount;
        exitCode = engine.m_nExitCode;
        benchmark::DoNotOptimize(points);
    }
    state.counters["crossings"] = crossings;
    if (walk) {
        state.counters["units"] = units;
        state.counters["points"] = points;
    }
    state.counters["exit"] = exitCode;
}

void BM_RegionFillCrossings(benchmark::State& state) {
    Region r;
    const double twoPi = 2.0 * std::acos(-1.0);
    for (int i = 0; i < kVertices; ++i) {
        const double a = twoPi * i / kVertices;
        r.Add(static_cast<int>(kRadius * std::cos(a)), static_cast<int>(kRadius * std::sin(a)));
    }
    r.EndContour(kVertices);
    for (int h = 0; h < kHoles; ++h) {
        const int x = -10000 + (h % 20) * 1000, y = -10000 + (h / 20) * 2000;
        r.Add(x, y);
        r.Add(x + kHoleSide, y);
        r.Add(x + kHoleSide, y + kHoleSide);
        r.Add(x, y + kHoleSide);
        r.EndContour(4);
    }
    RunStages(state, r, false);
}
BENCHMARK(BM_RegionFillCrossings)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

constexpr int kTeeth = 10000;
constexpr int kToothWidth = 10;
constexpr int kToothHeight = 200;

void BM_RegionFillComb(benchmark::State& state) {
    Region comb;
    comb.Add(0, 0);
    comb.Add(2 * kToothWidth * kTeeth, 0);
    for (int t = kTeeth - 1; t >= 0; --t) {
        const int x = 2 * kToothWidth * t;
        comb.Add(x + kToothWidth, kToothHeight + 100);
        comb.Add(x + kToothWidth, 100);
        comb.Add(x, 100);
        comb.Add(x, kToothHeight + 100);
    }
    comb.EndContour(static_cast<int>(comb.points.size()));
    RunStages(state, comb, false);
}
BENCHMARK(BM_RegionFillComb)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

// The walk over a comb of 2,000 teeth (2,001 unit regions): unit regions,
// visiting order, routes and the walk laying every row as a pair of ends.
constexpr int kWalkTeeth = 2000;

void BM_RegionFillWalk(benchmark::State& state) {
    Region comb;
    comb.Add(0, 0);
    comb.Add(2 * kToothWidth * kWalkTeeth - kToothWidth, 0);
    for (int t = kWalkTeeth - 1; t >= 0; --t) {
        const int x = 2 * kToothWidth * t;
        comb.Add(x + kToothWidth, kToothHeight + 100);
        comb.Add(x, kToothHeight + 100);
        if (t > 0) {
            comb.Add(x, 100);
            comb.Add(x - kToothWidth, 100);
        }
    }
    comb.EndContour(static_cast<int>(comb.points.size()));
    RunStages(state, comb, true, POINT{0, 0}, POINT{2 * kToothWidth * (kWalkTeeth - 1), kToothHeight + 100});
}
BENCHMARK(BM_RegionFillWalk)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

// A long zigzag stroke (legs up and down, 2,000 legs): the units form one
// chain, the case where a pass per unit over the whole chain turns quadratic.
constexpr int kZigzagLegs = 2000;
constexpr int kLegWidth = 200;
constexpr int kLegHeight = 1000;
constexpr int kStroke = 100;

void BM_RegionFillZigzag(benchmark::State& state) {
    Region zigzag;
    for (int i = 0; i <= kZigzagLegs; ++i) zigzag.Add(i * kLegWidth, (i % 2) * kLegHeight);
    for (int i = kZigzagLegs; i >= 0; --i) zigzag.Add(i * kLegWidth, (i % 2) * kLegHeight + kStroke);
    zigzag.EndContour(static_cast<int>(zigzag.points.size()));
    RunStages(state, zigzag, true, POINT{0, 0}, POINT{kZigzagLegs * kLegWidth, kStroke});
}
BENCHMARK(BM_RegionFillZigzag)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
