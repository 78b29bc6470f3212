// Saving and loading a whole design file: 100 run objects holding 100,000
// or 1,000,000 needle points in their stitch containers, with the header,
// previews, view settings and print parameters of a real save, to a file on
// disk. Each runs from both register states (see benchapplication.h).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/run.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kObjects = 100;

void FillDesign(CDrawingDoc& doc, int pointsEach) {
    auto* layer = static_cast<CLayer*>(doc.m_layers.GetTail());
    for (int i = 0; i < kObjects; ++i) {
        auto* run = new CRun;
        auto* block = new CNeedleStitch(i % 10);
        for (int k = 0; k < pointsEach; ++k) {
            NeedlePoint p(kPointStitch, kCodeNone);
            p.x = k * 10;
            p.y = i * 100 + (k % 2) * 30;
            block->Points().AddTail(p);
        }
        run->m_stitch.Blocks().AddTail(block);
        // Bounds as generation leaves them: the extent and the previews
        // of a save are fitted to them.
        run->RecalcBounds(1);
        layer->AddObject(run);
    }
}

std::string BenchPath() {
    return (std::filesystem::temp_directory_path() / ("stitchora_bench_design_" + std::to_string(::getpid()) + ".hvd"))
        .string();
}

// Points per object: 1,000 (100,000 stitches) or 10,000 (1,000,000).
int PointsEach(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"after_qt_paint", "points_each"});
    for (int dirty : {0, 1})
        for (int each : {1000, 10000}) b->Args({dirty, each});
}

void BM_DesignFileSave(benchmark::State& state) {
    benchsupport::Application();
    CDrawingDoc doc;
    FillDesign(doc, PointsEach(state));
    const std::string path = BenchPath();
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::EnterState(state);
        state.ResumeTiming();
        if (!doc.SaveDesignFile(path.c_str())) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kObjects * PointsEach(state));
    std::filesystem::remove(path);
}
BENCHMARK(BM_DesignFileSave)->Setup(benchsupport::EnterState)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The opening alone: the document read into is made and destroyed outside
// the timing.
void BM_DesignFileLoad(benchmark::State& state) {
    benchsupport::Application();
    const std::string path = BenchPath();
    {
        CDrawingDoc source;
        FillDesign(source, PointsEach(state));
        if (!source.SaveDesignFile(path.c_str())) state.SkipWithError("save failed");
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CDrawingDoc>();
        benchsupport::EnterState(state);
        state.ResumeTiming();
        if (!doc->OpenDesignFile(path.c_str())) state.SkipWithError("open failed");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects * PointsEach(state));
    std::filesystem::remove(path);
}
BENCHMARK(BM_DesignFileLoad)->Setup(benchsupport::EnterState)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// A save and the opening of what was saved, as one figure.
void BM_DesignFileSaveAndLoad(benchmark::State& state) {
    benchsupport::Application();
    CDrawingDoc source;
    FillDesign(source, PointsEach(state));
    const std::string path = BenchPath();
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CDrawingDoc>();
        benchsupport::EnterState(state);
        state.ResumeTiming();
        if (!source.SaveDesignFile(path.c_str()) || !doc->OpenDesignFile(path.c_str()))
            state.SkipWithError("save or open failed");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects * PointsEach(state));
    std::filesystem::remove(path);
}
BENCHMARK(BM_DesignFileSaveAndLoad)->Setup(benchsupport::EnterState)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// The two preview pictures a save draws into the header, alone.
void BM_DesignFilePreviews(benchmark::State& state) {
    benchsupport::Application();
    CDrawingDoc doc;
    FillDesign(doc, PointsEach(state));
    doc.UpdateHeader(1, 0, 0);
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::EnterState(state);
        state.ResumeTiming();
        doc.UpdateHeader(0, 1, 1);
    }
    state.SetItemsProcessed(state.iterations() * kObjects * PointsEach(state));
}
BENCHMARK(BM_DesignFilePreviews)->Setup(benchsupport::EnterState)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace
