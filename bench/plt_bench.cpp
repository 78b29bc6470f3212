// Writing and reading a large plotter file: 2,000 outlines of 500
// corners each (a million points) as HPGL and as paged DMPL, through a
// file in the temporary folder, and reading the HPGL file back.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/exchangebenchsupport.h"
#include "document/layer.h"
#include "exchange/pltreader.h"
#include "exchange/pltwriter.h"
#include "foundation/devsettings.h"
#include "platform/base/collections.h"
#include "tests/support/workbuffer.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kOutlines = BenchOutlines::kOutlines;
constexpr int kCorners = BenchOutlines::kCorners;

// The plotter settings of one run, restored afterwards.
struct PlotterSettingsScope {
    explicit PlotterSettingsScope(int type) : saved(g_graphSettings.plotter) {
        g_graphSettings.plotter = PlotterFileSettings();
        g_graphSettings.plotter.PLT_iw_type = type;
        // 3 m of outlines on 1 m pages: three pages.
        g_graphSettings.plotter.PLT_dw_xPage = 1000.0;
        g_graphSettings.plotter.PLT_bw_rpCmd = 1;
    }
    ~PlotterSettingsScope() { g_graphSettings.plotter = saved; }
    PlotterFileSettings saved;
};


void BM_PlotFileWrite(benchmark::State& state) {
    ScopedWorkBuffer work(size_t{1} << 24);
    PlotterSettingsScope settings(static_cast<int>(state.range(0)));
    BenchOutlines outlines;
    const std::string path = BenchTempPath(".plt");
    for (auto _ : state) benchmark::DoNotOptimize(WritePlotFile(path.c_str(), outlines.list));
    state.SetItemsProcessed(state.iterations() * kOutlines * kCorners);
    state.SetLabel(state.range(0) ? "DMPL" : "HPGL");
    std::filesystem::remove(path);
}
BENCHMARK(BM_PlotFileWrite)->Setup(benchsupport::StartAfterQtPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlotFileRead(benchmark::State& state) {
    ScopedWorkBuffer work(size_t{1} << 24);
    PlotterSettingsScope settings(0);
    const std::string path = BenchTempPath(".plt");
    {
        BenchOutlines outlines;
        WritePlotFile(path.c_str(), outlines.list);
    }
    for (auto _ : state) {
        CObList layers;
        RECT extent;
        CPlotFileReader reader(path.c_str());
        benchmark::DoNotOptimize(reader.Read(layers, extent));
        // What was read is deleted outside the timing.
        state.PauseTiming();
        while (!layers.IsEmpty()) delete layers.RemoveHead();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kOutlines * kCorners);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}
BENCHMARK(BM_PlotFileRead)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
