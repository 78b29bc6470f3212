// One full paint of a 2000 x 2000 design view: a page with one satin of
// 1,000,000 stitches, shown whole, in the stitch display (through the back
// buffer) and in the shaded-thread display. Each names its floor: the same
// stitch segments, mapped to the view's pixels as the view maps them, drawn
// as plain one-pixel lines in their colours into an image of the view's
// size (floor_ms, the median of five such drawings), and the paint's ratio
// to it (ratio_to_floor).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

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
#include "view/viewport.h"

// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

using benchsupport::Application;

constexpr int kViewSize = 2000;
constexpr int kBlocks = 100;
constexpr int kPointsPerBlock = 10000;

// The floor of a paint of the view: the stitch segments of every block in
// device pixels, drawn with plain lines into an image of the view's size;
// the median milliseconds of five drawings.
double LineDrawingFloorMs(CDrawingView& view, CSatin& satin) {
    std::vector<std::vector<QLine>> blocks;
    for (POSITION b = satin.m_stitch.Blocks().GetHeadPosition(); b;) {
        auto* block = static_cast<CNeedleStitch*>(satin.m_stitch.Blocks().GetNext(b));
        std::vector<QLine> lines;
        lines.reserve(static_cast<size_t>(block->Points().GetCount()));
        bool first = true;
        POINT last{};
        for (POSITION p = block->Points().GetHeadPosition(); p;) {
            const NeedlePoint& n = block->Points().GetNext(p);
            POINT at{n.x, n.y};
            view.Viewport().DesignToDevice(at);
            if (!first) lines.emplace_back(last.x, last.y, at.x, at.y);
            first = false;
            last = at;
        }
        blocks.push_back(std::move(lines));
    }
    QImage image(kViewSize, kViewSize, QImage::Format_RGB32);
    std::vector<double> ms;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        image.fill(Qt::white);
        QPainter painter(&image);
        int colour = 0;
        for (const std::vector<QLine>& lines : blocks) {
            painter.setPen(QPen(QColor::fromRgb(colour * 20, 255 - colour * 20, 128), 0));
            painter.drawLines(lines.data(), static_cast<int>(lines.size()));
            colour = (colour + 1) % 10;
        }
        painter.end();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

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
    CSatin* satin = drawbench::MillionStitchSatin();
    layer->AddObject(satin);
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
    double paintedMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        view->Invalidate(FALSE);
        view->UpdateWindow();
        paintedMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double floorMs = LineDrawingFloorMs(*view, *satin);
    state.counters["floor_ms"] = floorMs;
    if (state.iterations() > 0 && floorMs > 0)
        state.counters["ratio_to_floor"] = paintedMs / static_cast<double>(state.iterations()) / floorMs;
    state.SetItemsProcessed(state.iterations() * int64_t(kBlocks) * kPointsPerBlock);
    frame->DestroyWindow();
    g_bSndDisplayBuffer = savedBuffer;
}

void BM_DrawingViewFullPaint(benchmark::State& state) { PaintView(state, false); }
BENCHMARK(BM_DrawingViewFullPaint)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_DrawingViewShadedPaint(benchmark::State& state) { PaintView(state, true); }
BENCHMARK(BM_DrawingViewShadedPaint)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
