// The stitch cursor over a large design (1,000 run objects of 1,000 needle
// points each): recounting after an edit, walking to a stitch number and
// stepping by 100.
#include <benchmark/benchmark.h>

#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "stitchobjects/run.h"
#include "view/drawingview.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

// Four benchmarks drive the stitch cursor of a view attached to a document of generated runs. Each
// benchmark builds its own CursorDesign before its timed loop, so the cost of creating the million
// points stays out of the results. The cursor keeps its position from one iteration to the next,
// so each loop begins by resetting or marking it. Walking and stepping do this with the timer
// paused, while the refresh benchmark counts the marking in its time.
constexpr int kObjects = 1000;
constexpr int kPointsPerObject = 1000;

class CursorDesign {
public:
    CursorDesign() {
        auto* layer = static_cast<CLayer*>(doc.m_layers.GetTail());
        std::vector<POINT> pts(kPointsPerObject);
        for (int i = 0; i < kObjects; ++i) {
            // Neighbouring runs overlap: run 0 covers x 0 to 999 and run 1 covers 10 to 1009, with
            // y cycling from 0 to 6.
            for (int k = 0; k < kPointsPerObject; ++k) pts[k] = {i * 10 + k, k % 7};
            auto* run = new CRun;
            run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts.data(), kPointsPerObject, 0));
            run->m_stitch.RecalcFlags();
            // The bounds must be recalculated before the next line copies them into the object's
            // header.
            run->m_stitch.RecalcBounds();
            run->m_header.bounds = run->m_stitch.GetBounds();
            layer->AddObject(run);
        }
        doc.AddView(view);
        // Runs after the layer is filled and the view is attached, so the cursor starts from the
        // complete design.
        view->m_cursor.Reset(0);
    }
    ~CursorDesign() {
        // The document is a member and outlives this body, so the view has to be detached from it
        // before being deleted.
        doc.RemoveView(view);
        delete view;
    }
    CStitchCursor& Cursor() { return view->m_cursor; }

    CDrawingDoc doc;
    CDrawingView* view = new CDrawingView;
};

void BM_CursorReset(benchmark::State& state) {
    CursorDesign design;
    for (auto _ : state) {
        design.Cursor().Reset(0);
        benchmark::DoNotOptimize(design.Cursor().GetCurrent());
    }
}
BENCHMARK(BM_CursorReset)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_CursorRefresh(benchmark::State& state) {
    CursorDesign design;
    design.Cursor().MarkCurrent(0);
    design.Cursor().GoToStitch(kObjects * kPointsPerObject / 2);
    for (auto _ : state) {
        // Repeated in each pass so that every Refresh starts from a freshly marked cursor.
        design.Cursor().MarkCurrent(0);
        design.Cursor().Refresh(0, nullptr);
        benchmark::DoNotOptimize(design.Cursor().GetCurrent());
    }
}
BENCHMARK(BM_CursorRefresh)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_CursorWalkToMiddle(benchmark::State& state) {
    CursorDesign design;
    for (auto _ : state) {
        state.PauseTiming();
        design.Cursor().MarkCurrent(0);
        // Puts the cursor back near the start; without this, every pass after the first would
        // begin at the middle, where the last walk ended.
        design.Cursor().GoToStitch(3);
        state.ResumeTiming();
        design.Cursor().WalkToStitch(kObjects * kPointsPerObject / 2, 0);
        benchmark::DoNotOptimize(design.Cursor().GetCurrent());
    }
}
BENCHMARK(BM_CursorWalkToMiddle)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_CursorStepForward100(benchmark::State& state) {
    CursorDesign design;
    for (auto _ : state) {
        state.PauseTiming();
        design.Cursor().MarkCurrent(0);
        // Across an object border.
        design.Cursor().GoToStitch(kObjects * kPointsPerObject / 2 - 50);
        state.ResumeTiming();
        // From 499,950 a step of 100 leads to 500,050, past the 500,000 points held by the first
        // 500 runs.
        design.Cursor().StepForward(100, 0);
        benchmark::DoNotOptimize(design.Cursor().GetCurrent());
    }
}
BENCHMARK(BM_CursorStepForward100)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
