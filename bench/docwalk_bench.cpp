// Walks over a large design that every edit and every stitch-cursor move
// makes: the design extent after an edit, and a stitch number turned into a
// path and back (1,000 run objects of 100 needle points each).
#include <benchmark/benchmark.h>

#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "stitchobjects/run.h"
#include "view/drawcontext.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kObjects = 1000;
constexpr int kPointsPerObject = 100;

void FillDesign(CDrawingDoc& doc) {
    auto* layer = static_cast<CLayer*>(doc.m_layers.GetTail());
    std::vector<POINT> pts(kPointsPerObject);
    for (int i = 0; i < kObjects; ++i) {
        for (int k = 0; k < kPointsPerObject; ++k) pts[k] = {i * 10 + k, k};
        auto* run = new CRun;
        run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts.data(), kPointsPerObject, 0));
        run->m_stitch.RecalcFlags();
        run->m_stitch.RecalcBounds();
        run->m_header.bounds = run->m_stitch.GetBounds();
        layer->AddObject(run);
    }
}

void BM_RecalcExtent(benchmark::State& state) {
    CDrawingDoc doc;
    FillDesign(doc);
    for (auto _ : state) {
        RECT r;
        doc.RecalcExtent(&r, 1, 0);
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_RecalcExtent)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMicrosecond);

void BM_StitchNumberRoundTrip(benchmark::State& state) {
    CDrawingDoc doc;
    FillDesign(doc);
    const int last = doc.CountDesignStitches();
    for (auto _ : state) {
        ObjectPath path;
        doc.PathToStitchNumber(path, last);
        int n = 0;
        doc.StitchNumberAtPath(path, n);
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * last);
}
BENCHMARK(BM_StitchNumberRoundTrip)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
