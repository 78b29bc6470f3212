// Motif fill of a 300 x 300 mm square with three round holes of 50 mm:
// a motif of 24 points on a 4 mm lattice whose rows rise by a quarter
// column, copies clipped to the region, through the generation frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "library/motif.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

// A region of four closed lines and one ring-shaped motif are put into a fill object, whose
// stitches are then generated again and again on that same object. Generation works in a global
// buffer that is lent to it for the length of the run. The result code and the number of needle
// points are reported from the state after the last pass.
constexpr int kSide = 30000;          // design units (0.01 mm)
constexpr double kHoleRadius = 2500;  // 50 mm across
constexpr int kHoleVertices = 180;
constexpr int kMotifPoints = 24;
constexpr double kMotifRadius = 150;  // 3 mm across
constexpr double kLattice = 400;      // 4 mm
constexpr std::size_t kWorkBytes = 64u << 20;

CPolyLine* ClosedLine(const std::vector<POINT>& p) {
    auto* line = new CPolyLine(p.data(), static_cast<int>(p.size()));
    line->m_bClosed = 1;
    return line;
}

std::vector<POINT> Circle(int cx, int cy, double r, int n) {
    std::vector<POINT> p;
    const double twoPi = 2.0 * std::acos(-1.0);
    // The angle starts at 0 and the first point is not repeated at the end. Rounding moves a
    // coordinate by at most half a unit. A hole with 180 vertices has sides of about 87 units.
    for (int i = 0; i < n; ++i)
        p.push_back(POINT{cx + static_cast<int>(std::lround(r * std::cos(twoPi * i / n))),
                          cy + static_cast<int>(std::lround(r * std::sin(twoPi * i / n)))});
    return p;
}

void AddRegion(CStitchFill& fill) {
    // The square and the circles go in with the same role, so nothing in these calls marks a
    // circle as a hole. The circles neither touch each other nor the square.
    fill.AddGuide(ClosedLine({{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}}), kRoleOutline);
    fill.AddGuide(ClosedLine(Circle(7500, 7500, kHoleRadius, kHoleVertices)), kRoleOutline);
    fill.AddGuide(ClosedLine(Circle(22500, 7500, kHoleRadius, kHoleVertices)), kRoleOutline);
    fill.AddGuide(ClosedLine(Circle(15000, 22500, kHoleRadius, kHoleVertices)), kRoleOutline);
}

CMotif* RingMotif() {
    auto* motif = new CMotif;
    // Centre and radius are both 150, so the ring spans 0 to 300 on both axes, which matches the
    // width and height set below. On a spacing of 400 this leaves gaps of 100 between neighbours.
    std::vector<POINT> ring = Circle(150, 150, kMotifRadius, kMotifPoints);
    auto* run = new CRun;
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(ring.data(), kMotifPoints, 0));
    motif->m_objects.AddTail(run);
    motif->m_dWidth = motif->m_dHeight = 2 * kMotifRadius;
    motif->m_dRowSpacing = kLattice;
    motif->m_dColSpacing = kLattice;
    motif->m_dColOffset = kLattice / 4;
    return motif;
}

// Relies on every block in the list being a CNeedleStitch, as the cast is unchecked. An object
// without blocks gives 0.
int CountPoints(const CStitchRun& object) {
    int points = 0;
    const CObList& blocks = object.m_stitch.Blocks();
    for (POSITION pos = blocks.GetHeadPosition(); pos;)
        points += static_cast<const CNeedleStitch*>(blocks.GetNext(pos))->CountPoints();
    return points;
}

template <class Object>
void Generate(benchmark::State& state, Object& object) {
    // Allocated before the loop, so that filling 64 MiB with zeros is not timed.
    std::vector<char> work(kWorkBytes);
    g_mainWorkBuffer.pData = work.data();
    g_mainWorkBuffer.nSize = work.size();
    g_mainWorkBuffer.bExists = 1;
    int result = 0;
    for (auto _ : state) {
        result = object.GenerateStitches();
        benchmark::DoNotOptimize(result);
    }
    state.counters["result"] = result;
    state.counters["points"] = CountPoints(object);
    // The global still points into the local vector, so it must be cleared before the vector is
    // freed on return.
    g_mainWorkBuffer = MainFrameBuffer{};
}

void BM_MotifFillSquareWithHoles(benchmark::State& state) {
    CMotifFill fill;
    AddRegion(fill);
    fill.AddPattern(RingMotif(), kTypeMotif);
    Generate(state, fill);
}
BENCHMARK(BM_MotifFillSquareWithHoles)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
