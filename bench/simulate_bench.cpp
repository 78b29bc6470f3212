// The simulated displays of a design of 1,000,000 stitches of 2 to 3 mm
// within 300 x 300 mm (ten colours): the simulated picture rendered through
// the stitch simulation at 0.25 mm per screen pixel (the whole document
// path, and the picture alone from the collected records), and the
// container drawn in the shaded-thread display into a 2000 x 2000 image
// without a view (BM_DrawingViewShadedPaint times a real view's paint).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/drawbenchsupport.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/objectcriteria.h"
#include "foundation/settings.h"
#include "machine/outputparams.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "shell/mainframeshared.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchrecord.h"
#include "stitchobjects/tape.h"
#include "view/shaded/c3dstitch.h"
#include "view/drawcontext.h"
// Last: Qt defines words that the model headers use.
#include <QImage>
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kBlocks = 100;
constexpr int kPointsPerBlock = 10000;
constexpr int kRowLength = 30000;  // 300 mm
constexpr int kStep = 250;         // 2.5 mm along the row
constexpr int kZig = 100;          // 1 mm up and down: stitches of 2.7 mm
constexpr int kViewSize = 2000;

// Rows of zigzag stitches, 120 to a row, back and forth over the square.
void FillBlocks(CStitch& st) {
    const int perRow = kRowLength / kStep;
    const double rowGap = double(kRowLength - kZig) * perRow / (kBlocks * kPointsPerBlock);
    int i = 0;
    for (int b = 0; b < kBlocks; ++b) {
        auto* block = new CNeedleStitch(b % 10);
        for (int k = 0; k < kPointsPerBlock; ++k, ++i) {
            NeedlePoint p(kPointStitch, kCodeNone);
            const int row = i / perRow, col = i % perRow;
            p.x = (row % 2 ? perRow - col : col) * kStep;
            p.y = static_cast<int>(row * rowGap) + (k % 2) * kZig;
            block->Points().AddTail(p);
        }
        st.Blocks().AddTail(block);
    }
}

void SetColours(C3DStitch& sim, const COLORREF* colours) {
    sim.SetColorList(colours, C3DStitch::kColours);
    sim.SetBkColor(RGB(255, 255, 255));
    sim.SetBright(50);
    sim.SetContrast(50);
    sim.SetLightAngle(45);
    sim.SetThreadWidth(2);
    sim.SetExtraPixel(2);
    sim.SetMaxStep(12700);
}

struct Design {
    CDrawingDoc doc;
    std::vector<char> buffer = std::vector<char>(size_t{96} << 20);
    MainFrameBuffer saved = g_mainWorkBuffer;
    double savedScale = g_dScreenMMPerPixel;

    Design() {
        auto* tape = new CTape;
        FillBlocks(tape->m_stitch);
        doc.GetCurrentLayer()->AddObject(tape);
        tape->UpdateBounds(1);
        doc.RecalcExtent(nullptr, 0, 0);
        for (int i = 0; i < C3DStitch::kColours; ++i)
            doc.m_threadColors[i] = RGB((i * 53) % 256, (i * 97) % 256, (i * 151) % 256);
        doc.m_output.machine.nType = kMachineEmbroidery;
        doc.m_output.machine.nDataFormat = kFileDST;
        doc.m_output.machine.ValidateFormat();
        g_mainWorkBuffer.pData = buffer.data();
        g_mainWorkBuffer.nSize = buffer.size();
        g_mainWorkBuffer.bExists = 1;
        g_dScreenMMPerPixel = 0.25;
    }
    ~Design() {
        g_mainWorkBuffer = saved;
        g_dScreenMMPerPixel = savedScale;
    }
};

void BM_SimulatedPictureOfDocument(benchmark::State& state) {
    Design d;
    for (auto _ : state) {
        double factor = 0;
        RECT a, b;
        std::unique_ptr<CBitmap> picture(d.doc.RenderSimulation(RGB(255, 255, 255), 1.0, &factor, &a, &b));
        if (!picture) state.SkipWithError("no picture");
        benchmark::DoNotOptimize(picture.get());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kBlocks) * kPointsPerBlock);
}
BENCHMARK(BM_SimulatedPictureOfDocument)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_SimulatedPictureFromRecords(benchmark::State& state) {
    Design d;
    int count = 0;
    const StitchRecord* records =
        d.doc.CollectSimulationRecords(d.buffer.data(), static_cast<int>(d.buffer.size()), &count);
    if (!records || count < 2) {
        state.SkipWithError("no records");
        return;
    }
    C3DStitch sim;
    SetColours(sim, d.doc.m_threadColors);
    for (auto _ : state) {
        RECT a, b;
        std::unique_ptr<CBitmap> picture(sim.GetBitmap(records, count, nullptr, 0, &a, &b));
        benchmark::DoNotOptimize(picture.get());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SimulatedPictureFromRecords)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_ThreadDisplayDrawContainer(benchmark::State& state) {
    RecreateDisplayPens(RGB(0, 0, 0));
    drawbench::ColourPens pens;
    CStitch st;
    FillBlocks(st);
    COLORREF colours[C3DStitch::kColours];
    for (int i = 0; i < C3DStitch::kColours; ++i) colours[i] = RGB((i * 53) % 256, (i * 97) % 256, (i * 151) % 256);
    C3DStitch& sim = Get3DStitch();
    SetColours(sim, colours);
    // What the view sets at this zoom for the default thread width of 2:
    // two tenths of a millimetre are 1.3 pixels, less than the 2 pixels.
    sim.SetThreadWidthDC(2);
    QImage image(kViewSize, kViewSize, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    OutputParams out;
    DisplaySwitches sw;
    for (auto _ : state) {
        ObjectCriteria::InitAttrFlags(sw, nullptr, pens.table);
        sw.outputParams = &out;
        sw.threadDisplay = 1;
        DrawContext ctx = drawbench::ImageContext(dc, sw, nullptr);
        ctx.mapping.zoomNum = 1.0;
        ctx.mapping.zoomDen = 15.0;  // 300 mm on 2000 pixels
        st.Draw(ctx, 0, 0);
        benchmark::DoNotOptimize(image.constBits());
    }
    sim.DeleteContent();
    state.SetItemsProcessed(state.iterations() * int64_t(kBlocks) * kPointsPerBlock);
}
BENCHMARK(BM_ThreadDisplayDrawContainer)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
