// Curves of 100,000 nodes in all (100 curves of 1,000 nodes mixing lines,
// smooth runs, arcs, quadratic and cubic segments) drawn into a 2000 x 2000
// image as one paint of the view does, and stored to and read from a design
// archive.
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>
#include <vector>

#include "bench/drawbenchsupport.h"
#include "foundation/colors.h"
#include "objects/curves/curve.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/gdi/dc.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kCurves = 100;
constexpr int kNodesPerCurve = 1000;
constexpr int kImageSize = 2000;
constexpr int kScratchSize = 16 * 1024 * 1024;

// One segment of every kind in turn: line, smooth run of two, arc, quadratic
// pair, cubic pair; the curve zigzags across the design.
std::vector<std::unique_ptr<CCurve>> MakeCurves() {
    static const BYTE kPattern[] = {0, 1, 1, 0, 2, 0, 3, 3, 0, 4, 4, 0};
    std::vector<std::unique_ptr<CCurve>> curves;
    for (int c = 0; c < kCurves; ++c) {
        auto curve = std::make_unique<CCurve>();
        for (int i = 0; i < kNodesPerCurve; ++i) {
            BYTE kind = kPattern[i % (sizeof kPattern)];
            if (i == 0 || i == kNodesPerCurve - 1) kind = 0;
            if (i == kNodesPerCurve - 2 && kind == 4) kind = 3;
            const int x = (i * 197) % 200000;
            const int y = c * 2000 + (i % 7) * 250;
            curve->m_nodes.AddTail(CurveNode(x, y, kind, 0));
        }
        curves.push_back(std::move(curve));
    }
    return curves;
}

struct WorkBuffer {
    WorkBuffer() : data(static_cast<size_t>(kScratchSize)) {
        g_mainWorkBuffer.pData = data.data();
        g_mainWorkBuffer.nSize = data.size();
        g_mainWorkBuffer.bExists = 1;
    }
    ~WorkBuffer() { g_mainWorkBuffer = MainFrameBuffer{}; }
    std::vector<char> data;
};

void BM_DrawCurves(benchmark::State& state) {
    WorkBuffer work;
    RecreateDisplayPens(RGB(0, 0, 0));
    auto curves = MakeCurves();
    for (auto& c : curves) c->RecalcGeometry(TRUE);
    QImage image(kImageSize, kImageSize, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    std::vector<char> scratch(static_cast<size_t>(kScratchSize));
    DisplaySwitches sw;
    for (auto _ : state) {
        DrawContext ctx = drawbench::ImageContext(dc, sw, &scratch);
        for (auto& c : curves) c->Draw(&ctx, FALSE);
    }
}
BENCHMARK(BM_DrawCurves)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_StoreAndReadCurves(benchmark::State& state) {
    WorkBuffer work;
    auto curves = MakeCurves();
    for (auto _ : state) {
        CMemFile file(1 << 20);
        {
            CArchive ar(&file, CArchive::store);
            for (auto& c : curves) ar.WriteObject(c.get());
            ar.Close();
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        for (int i = 0; i < kCurves; ++i) delete ar.ReadObject(RUNTIME_CLASS(CCurve));
    }
}
BENCHMARK(BM_StoreAndReadCurves)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
