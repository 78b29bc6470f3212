// Bezier outlines as a paint of the view draws them: 100 curves of 1,000
// nodes (333 cubic segments each) into a 2000 x 2000 image; and the
// parametric rebuilds of the ellipse (one per quadrant start) and of a
// 100-turn spiral.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>
#include <vector>

#include "foundation/colors.h"
#include "objects/curves/bezier.h"
#include "objects/shapes/ellipse.h"
#include "objects/shapes/spiral.h"
#include "platform/gdi/dc.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

// Times two separate jobs, with their setup kept outside the measured loops. The drawing benchmark
// builds curves and their bounds once, then sends them through a fresh DrawContext into the same
// image on each iteration. The rebuild benchmark reuses one ellipse and one spiral and regenerates
// their nodes. Both first create a Buffers object, which lends its memory to the global work
// buffer until the function ends.
constexpr int kCurves = 100;
constexpr int kNodesPerCurve = 1000;
constexpr int kImageSize = 2000;
constexpr int kBufferSize = 16 * 1024 * 1024;

// Declared first in each benchmark so that it is destroyed last, after the objects that may use
// the global buffer.
struct Buffers {
    Buffers() : work(kBufferSize), scratch(kBufferSize) {
        g_mainWorkBuffer.pData = work.data();
        g_mainWorkBuffer.nSize = work.size();
        g_mainWorkBuffer.bExists = 1;
    }
    // This body runs before the vectors release their memory, so the global never points at freed
    // storage.
    ~Buffers() { g_mainWorkBuffer = MainFrameBuffer{}; }
    std::vector<char> work;
    std::vector<char> scratch;
};

void BM_DrawBezierCurves(benchmark::State& state) {
    Buffers buffers;
    RecreateDisplayPens(RGB(0, 0, 0));
    std::vector<std::unique_ptr<CTBezier>> curves;
    for (int c = 0; c < kCurves; ++c) {
        auto b = std::make_unique<CTBezier>();
        // The largest x is 999 * 197 = 196803, so the modulo never wraps. Rows are 2000 apart and
        // 1500 high, so curves do not overlap.
        for (int i = 0; i < kNodesPerCurve; ++i) b->AppendNode((i * 197) % 200000, c * 2000 + (i % 7) * 250, 0, 0);
        b->RecalcBoundsFromNodes(TRUE);
        curves.push_back(std::move(b));
    }
    QImage image(kImageSize, kImageSize, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    DisplaySwitches sw;
    for (auto _ : state) {
        DrawContext ctx;
        ctx.pDC = &dc;
        ctx.pSwitches = &sw;
        ctx.pScratch = buffers.scratch.data();
        ctx.scratchSize = buffers.scratch.size();
        ctx.mapping.zoomNum = 1.0;
        // At 1/100, 196803 units become about 1968 pixels, within the image width.
        ctx.mapping.zoomDen = 100.0;
        for (auto& b : curves) b->DrawAll(&ctx);
    }
}
BENCHMARK(BM_DrawBezierCurves)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_RebuildEllipseAndSpiral(benchmark::State& state) {
    Buffers buffers;
    CEllipse e;
    e.m_rect = RECT{0, 0, 100000, 60000};
    CSpiral s;
    s.m_nTurns = CSpiral::kMaxTurns;
    s.m_rect = RECT{0, 0, 100000, 60000};
    for (auto _ : state) {
        for (double start : {30.0, 120.0, 210.0, 300.0}) {
            // Start and end are equal on every pass; only the quadrant changes.
            e.m_dStartAngle = e.m_dEndAngle = start;
            e.RebuildNodes();
        }
        s.RebuildNodes();
        benchmark::DoNotOptimize(s.GetNodeCount());
    }
}
BENCHMARK(BM_RebuildEllipseAndSpiral)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
