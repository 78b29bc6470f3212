// Copy and paste through the program's own clipboard format: ten runs of
// 10,000 stitches each (100,000 in all) copied and pasted back into the
// design, offscreen. The paste is undone outside the measured time so that
// every round pastes into the same design.
#include <benchmark/benchmark.h>

#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/objectlist.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/clipboard.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/run.h"
#include "view/drawingview.h"

// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

using benchsupport::Application;

// Measures copy and paste as the user triggers them, by sending menu commands to a real view
// inside a main and a child frame. The setup points the global work buffer at local memory, builds
// the windows and fills a single layer with generated runs. Each round then selects everything,
// copies, pastes, checks the object count and undoes the paste. Only the copy and the paste are
// timed.
constexpr int kRuns = 10;
constexpr int kStitchesPerRun = 10000;
constexpr UINT kCopy = 57634, kPaste = 57637, kUndo = 57643, kSelectAll = 57642;

// A run of zigzag stitches along a rectangle guide, row y.
CRun* MakeRun(int y) {
    auto* run = new CRun;
    AddObjectWithRole(run->m_guides, new CRectangle(0, y, 2 * kStitchesPerRun, y + 40), 1);
    auto* block = new CNeedleStitch(0);
    // Points are 2 units apart and alternate between y and y + 40, so the last x is 19998, just
    // inside the guide's width of 20000.
    for (int i = 0; i < kStitchesPerRun; ++i)
        block->Points().AddTail(NeedlePoint(kPointStitch, kCodeNone, 2 * i, y + (i % 2) * 40));
    run->m_stitch.Blocks().AddTail(block);
    run->m_stitch.RecalcFlags();
    run->m_stitch.RecalcBounds();
    // The header takes a copy of the bounds, so they must be recalculated first.
    run->m_header.bounds = run->m_stitch.GetBounds();
    return run;
}

void BM_CopyPasteHundredThousandStitches(benchmark::State& state) {
    Application();
    std::vector<char> workBuffer(size_t{1} << 22);
    const MainFrameBuffer savedBuffer = g_mainWorkBuffer;
    g_mainWorkBuffer.pData = workBuffer.data();
    g_mainWorkBuffer.nSize = workBuffer.size();
    g_mainWorkBuffer.bExists = 1;
    CWinApp app;
    auto* main = new CMainFrame;
    main->LoadFrame(0, WS_OVERLAPPEDWINDOW);
    app.m_pMainWnd = main;
    auto* child = new CChildFrame;
    child->LoadFrame(0, WS_OVERLAPPEDWINDOW, main);
    CDrawingDoc doc;
    auto* view = new CDrawingView;
    doc.AddView(view);
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 480), child, AFX_IDW_PANE_FIRST);
    while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
    // One known layer replaces those the document had, so its object count alone shows whether a
    // paste worked. The current position is set again because the old layers are gone.
    auto* layer = new CLayer(CString("A"));
    doc.m_layers.AddTail(layer);
    doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
    for (int r = 0; r < kRuns; ++r) layer->AddObject(MakeRun(100 * r));
    doc.RecalcExtent(nullptr, 1, 0);
    view->m_nTool = 1;
    g_cfDrawing = static_cast<WORD>(RegisterClipboardFormat("CF_KVD_DRAWING"));
    CViewModifyCommands::s_bUseDefaultPasteMode = 1;

    for (auto _ : state) {
        state.PauseTiming();
        view->SendMessage(WM_COMMAND, kSelectAll);
        state.ResumeTiming();
        // SendMessage returns only after the command is handled, so the clock covers the whole
        // operation.
        view->SendMessage(WM_COMMAND, kCopy);
        view->SendMessage(WM_COMMAND, kPaste);
        state.PauseTiming();
        // Ten runs plus ten copies make 20. If an undo left the copies behind, the next round
        // would exceed that and stop here too.
        if (layer->m_objects.GetCount() != 2 * kRuns) state.SkipWithError("the paste did not insert the copies");
        view->SendMessage(WM_COMMAND, kUndo);
        state.ResumeTiming();
    }
    // A stitch copied and pasted counts as one item, 100,000 per round.
    state.SetItemsProcessed(state.iterations() * int64_t(kRuns) * kStitchesPerRun);
    // The windows go while the document and work buffer still exist; the saved global is restored
    // before the local memory is released.
    main->DestroyWindow();
    app.m_pMainWnd = nullptr;
    g_mainWorkBuffer = savedBuffer;
}
BENCHMARK(BM_CopyPasteHundredThousandStitches)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
