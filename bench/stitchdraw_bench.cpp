// The stitch lines of one stitch container of 1,000,000 stitches (100 blocks
// of 10,000 points, a zigzag over the whole image with a jump every 500
// points) drawn into a 2000 x 2000 image: the container's own drawing
// without a view and without the needle-point crosses a view's paint adds
// (BM_DrawingViewFullPaint times the whole paint).
#include <benchmark/benchmark.h>

#include <QImage>

#include "bench/drawbenchsupport.h"
#include "foundation/colors.h"
#include "foundation/objectcriteria.h"
#include "machine/outputparams.h"
#include "platform/gdi/dc.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "view/drawcontext.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kBlocks = 100;
constexpr int kPointsPerBlock = 10000;
constexpr int kImageSize = 2000;

void FillContainer(CStitch& st) {
    int i = 0;
    for (int b = 0; b < kBlocks; ++b) {
        auto* block = new CNeedleStitch(b % 10);
        for (int k = 0; k < kPointsPerBlock; ++k, ++i) {
            NeedlePoint p(i % 500 == 499 ? kPointJump : kPointStitch, kCodeNone);
            // Rows 20 design units apart, 40 units between stitches: the
            // design spans 200,000 x 200,000 units, shown at 1/100.
            const int row = i / 5000;
            const int col = i % 5000;
            p.x = (row % 2 ? 5000 - col : col) * 40;
            p.y = row * 1000 + (k % 2) * 300;
            block->Points().AddTail(p);
        }
        st.Blocks().AddTail(block);
    }
}

void BM_DrawStitchLinesOfContainer(benchmark::State& state) {
    RecreateDisplayPens(RGB(0, 0, 0));
    drawbench::ColourPens pens;
    CStitch st;
    FillContainer(st);
    QImage image(kImageSize, kImageSize, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    OutputParams out;
    DisplaySwitches sw;
    for (auto _ : state) {
        ObjectCriteria::InitAttrFlags(sw, nullptr, pens.table);
        sw.outputParams = &out;
        DrawContext ctx = drawbench::ImageContext(dc, sw, nullptr);
        st.Draw(ctx, 0, 0);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kBlocks) * kPointsPerBlock);
}
BENCHMARK(BM_DrawStitchLinesOfContainer)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
