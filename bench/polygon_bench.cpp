// Dragging a polygon: one node drag of a 200-pointed star with inner nodes
// rebuilds its whole outline from the parameters (base points, star walk,
// rotation and scale, matrix, bounds).
#include <benchmark/benchmark.h>

#include <vector>

#include "objects/shapes/polygon.h"
#include "shell/mainframeshared.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr std::size_t kWorkBufferBytes = 16u << 20;
constexpr int kVertices = 200;

void BM_PolygonNodeDrag(benchmark::State& state) {
    std::vector<char> buffer(kWorkBufferBytes);
    g_mainWorkBuffer = MainFrameBuffer{buffer.data(), buffer.size(), 1};
    CPolygon p;
    p.m_nVertexCount = kVertices;
    p.m_nStarMode = 1;
    p.m_nStarParam = kVertices / 2;
    p.SetFromDrag(POINT{0, 0}, POINT{100000, 60000}, FALSE);
    p.SetNodeEditMode(TRUE);
    HitTestInfo hit;
    hit.owner = &p;
    hit.hitKind = 2;
    hit.hitItem = p.m_nodes.FindIndex(2);
    p.m_nodes.GetAt(hit.hitItem).code3 = 1;
    int step = 0;
    for (auto _ : state) {
        const CurveNode& n = p.m_nodes.GetAt(hit.hitItem);
        const int d = (step++ % 2) ? -50 : 50;
        benchmark::DoNotOptimize(p.MoveNodes(nullptr, &hit, n.x, n.y, n.x + d, n.y + d));
    }
    g_mainWorkBuffer = MainFrameBuffer{};
}
BENCHMARK(BM_PolygonNodeDrag)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
