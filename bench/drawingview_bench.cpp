// One full paint of a 2000 x 2000 design view: a page with one satin of
// 1,000,000 stitches, shown whole, in the stitch display (through the back
// buffer) and in the shaded-thread display. Each names its floor beside
// it: the same stitch segments, mapped to the view's pixels as the view
// maps them, drawn as plain one-pixel polylines in their colours into an
// image of the view's size with the view's own pixel writer (the device
// context's polyline on an image, the scan-line writer every thin solid
// line of the view goes through; no QPainter), floor_ms, the median of
// five drawings, and the paint's ratio to it (ratio_to_floor).
// BM_DrawingViewFullPaintFloor times the same floor drawing alone.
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

// The stitch segments of every block in device pixels, as the view maps
// them, one polyline a block.
std::vector<std::vector<POINT>> DeviceBlocks(CDrawingView& view, CSatin& satin) {
    std::vector<std::vector<POINT>> blocks;
    for (POSITION b = satin.m_stitch.Blocks().GetHeadPosition(); b;) {
        auto* block = static_cast<CNeedleStitch*>(satin.m_stitch.Blocks().GetNext(b));
        std::vector<POINT> points;
        points.reserve(static_cast<size_t>(block->Points().GetCount()));
        for (POSITION p = block->Points().GetHeadPosition(); p;) {
            const NeedlePoint& n = block->Points().GetNext(p);
            POINT at{n.x, n.y};
            view.Viewport().DesignToDevice(at);
            points.push_back(at);
        }
        blocks.push_back(std::move(points));
    }
    return blocks;
}

// The floor drawing: the image cleared, then every block's polyline in its
// colour through the device context's thin solid lines.
void DrawFloor(QImage& image, const std::vector<std::vector<POINT>>& blocks, CPen* pens) {
    image.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&image);
    int colour = 0;
    for (const std::vector<POINT>& points : blocks) {
        if (points.size() >= 2) {
            dc.SelectObject(&pens[colour]);
            dc.Polyline(points.data(), static_cast<int>(points.size()));
        }
        colour = (colour + 1) % 10;
    }
}

struct FloorPens {
    FloorPens() {
        for (int c = 0; c < 10; ++c) pens[c].CreatePen(PS_SOLID, 0, RGB(c * 20, 255 - c * 20, 128));
    }
    CPen pens[10];
};

// The floor of a paint of the view: the median milliseconds of five floor
// drawings.
double LineDrawingFloorMs(CDrawingView& view, CSatin& satin) {
    const std::vector<std::vector<POINT>> blocks = DeviceBlocks(view, satin);
    FloorPens pens;
    QImage image(kViewSize, kViewSize, QImage::Format_RGB32);
    std::vector<double> ms;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        DrawFloor(image, blocks, pens.pens);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// A view of the satin whole in a window of its own, painted once.
struct SatinView {
    SatinView() {
        Application();
        RecreateDisplayPens(RGB(0, 0, 0));
        doc = std::make_unique<CDrawingDoc>();
        auto* layer = new CLayer(CString("stitches"));
        satin = drawbench::MillionStitchSatin();
        layer->AddObject(satin);
        doc->m_layers.AddTail(layer);
        frame = new CFrameWnd;
        frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        view = new CDrawingView;
        doc->AddView(view);
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kViewSize, kViewSize), frame, 1);
        view->OnInitialUpdate();
    }
    ~SatinView() { frame->DestroyWindow(); }
    std::unique_ptr<CDrawingDoc> doc;
    CSatin* satin = nullptr;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
};

void BM_DrawingViewFullPaintFloor(benchmark::State& state) {
    SatinView shown;
    const std::vector<std::vector<POINT>> blocks = DeviceBlocks(*shown.view, *shown.satin);
    FloorPens pens;
    QImage image(kViewSize, kViewSize, QImage::Format_RGB32);
    DrawFloor(image, blocks, pens.pens);
    for (auto _ : state) DrawFloor(image, blocks, pens.pens);
    state.SetItemsProcessed(state.iterations() * int64_t(kBlocks) * kPointsPerBlock);
}
BENCHMARK(BM_DrawingViewFullPaintFloor)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

// Full paints of a view showing the satin whole, the first one (which also
// makes the window's picture and the back buffer, once per window size)
// before the timing. shaded: the shaded-thread display, switched on through
// the view's own command.
void PaintView(benchmark::State& state, bool shaded) {
    const int savedBuffer = g_bSndDisplayBuffer;
    g_bSndDisplayBuffer = 1;
    SatinView shown;
    CDrawingView* view = shown.view;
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
    const double floorMs = LineDrawingFloorMs(*view, *shown.satin);
    state.counters["floor_ms"] = floorMs;
    if (state.iterations() > 0 && floorMs > 0)
        state.counters["ratio_to_floor"] = paintedMs / static_cast<double>(state.iterations()) / floorMs;
    state.SetItemsProcessed(state.iterations() * int64_t(kBlocks) * kPointsPerBlock);
    g_bSndDisplayBuffer = savedBuffer;
}

void BM_DrawingViewFullPaint(benchmark::State& state) { PaintView(state, false); }
BENCHMARK(BM_DrawingViewFullPaint)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_DrawingViewShadedPaint(benchmark::State& state) { PaintView(state, true); }
BENCHMARK(BM_DrawingViewShadedPaint)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
