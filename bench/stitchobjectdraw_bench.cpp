// The stitch lines and outlines of stitch objects of 1,000,000 stitches in
// all (ten satins of 100,000 stitches on two rails each) drawn through
// DrawObject into a 2000 x 2000 image: the objects' own drawing without a
// view and without the needle-point crosses a view's paint adds
// (BM_DrawingViewFullPaint times the whole paint).
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>
#include <vector>

#include "bench/drawbenchsupport.h"
#include "foundation/colors.h"
#include "foundation/objectcriteria.h"
#include "machine/outputparams.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "view/drawcontext.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kObjects = 10;
constexpr int kBlocks = 10;
constexpr int kPointsPerBlock = 10000;
constexpr int kImageSize = 2000;
constexpr int kBand = 20000;  // design units per object, shown at 1/100

// A satin over a band of the design: zigzag rows of stitches between its
// rails.
std::unique_ptr<CSatin> MakeSatin(int index) {
    auto satin = std::make_unique<CSatin>();
    const int top = index * kBand;
    satin->AddGuide(drawbench::Rail(0, top, 200000), kRoleOutline);
    satin->AddGuide(drawbench::Rail(0, top + kBand, 200000), kRoleOutline);
    int i = 0;
    for (int b = 0; b < kBlocks; ++b) {
        auto* block = new CNeedleStitch(index % 10);
        for (int k = 0; k < kPointsPerBlock; ++k, ++i) {
            NeedlePoint p(kPointStitch, kCodeNone);
            // Rows 1,000 units apart, stitches 40 units apart and 300 high.
            const int row = i / 5000;
            const int col = i % 5000;
            p.x = (row % 2 ? 5000 - col : col) * 40;
            p.y = top + row * 1000 + (k % 2) * 300;
            block->Points().AddTail(p);
        }
        satin->m_stitch.Blocks().AddTail(block);
    }
    satin->RecalcBounds(1);
    return satin;
}

void BM_DrawStitchLinesOfObjects(benchmark::State& state) {
    RecreateDisplayPens(RGB(0, 0, 0));
    drawbench::ColourPens pens;
    std::vector<std::unique_ptr<CSatin>> objects;
    for (int n = 0; n < kObjects; ++n) objects.push_back(MakeSatin(n));
    QImage image(kImageSize, kImageSize, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    OutputParams out;
    DisplaySwitches sw;
    std::vector<char> scratch(4 * 1024 * 1024);
    for (auto _ : state) {
        ObjectCriteria::InitAttrFlags(sw, nullptr, pens.table);
        sw.outputParams = &out;
        sw.showOutlines = 1;
        sw.showStitchLines = 1;
        DrawContext ctx = drawbench::ImageContext(dc, sw, &scratch);
        for (auto& o : objects) DrawObject(o.get(), &ctx);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kObjects) * kBlocks * kPointsPerBlock);
}
BENCHMARK(BM_DrawStitchLinesOfObjects)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
