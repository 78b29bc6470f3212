// One full paint of a 2000 x 2000 design view: a page with one satin of
// 1,000,000 stitches, shown whole, in the stitch display (through the back
// buffer) and in the shaded-thread display.
#include <benchmark/benchmark.h>

#include <memory>

#include "view/commands/commandgroups.h"
#include "bench/drawbenchsupport.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/settings.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "view/drawingview.h"

// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

using benchsupport::Application;

constexpr int kViewSize = 2000;
constexpr int kBlocks = 100;
constexpr int kPointsPerBlock = 10000;

// Full paints of a view showing the satin whole, the first one (which also
// makes the window's picture and the back buffer, once per window size)
// before the timing. shaded: the shaded-thread display, switched on through
// the view's own command.
void PaintView(benchmark::State& state, bool shaded) {
    Application();
    RecreateDisplayPens(RGB(0, 0, 0));
    const int savedBuffer = g_bSndDisplayBuffer;
    g_bSndDisplayBuffer = 1;
    auto doc = std::make_unique<CDrawingDoc>();
    auto* layer = new CLayer(CString("stitches"));
    layer->AddObject(drawbench::MillionStitchSatin());
    doc->m_layers.AddTail(layer);
    auto* frame = new CFrameWnd;
    frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    auto* view = new CDrawingView;
    doc->AddView(view);
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kViewSize, kViewSize), frame, 1);
    view->OnInitialUpdate();
    if (shaded) view->CommandGroups().Display().OnToggleSimulatedPunching();
    view->Invalidate(FALSE);
    view->UpdateWindow();
    for (auto _ : state) {
        view->Invalidate(FALSE);
        view->UpdateWindow();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kBlocks) * kPointsPerBlock);
    frame->DestroyWindow();
    g_bSndDisplayBuffer = savedBuffer;
}

void BM_DrawingViewFullPaint(benchmark::State& state) { PaintView(state, false); }
BENCHMARK(BM_DrawingViewFullPaint)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_DrawingViewShadedPaint(benchmark::State& state) { PaintView(state, true); }
BENCHMARK(BM_DrawingViewShadedPaint)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
