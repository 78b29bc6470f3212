// Writing and reading a large DXF drawing: 2,000 outlines of 500
// corners each (a million vertices), through a file in the temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/exchangebenchsupport.h"
#include "document/layer.h"
#include "exchange/dxfreader.h"
#include "exchange/dxfwriter.h"
#include "platform/base/collections.h"
#include "tests/support/workbuffer.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kOutlines = BenchOutlines::kOutlines;
constexpr int kCorners = BenchOutlines::kCorners;

void BM_DxfWrite(benchmark::State& state) {
    ScopedWorkBuffer work(size_t{1} << 24);
    BenchOutlines outlines;
    const std::string path = BenchTempPath(".dxf");
    for (auto _ : state) benchmark::DoNotOptimize(WriteDxfFile(path.c_str(), outlines.list));
    state.SetItemsProcessed(state.iterations() * kOutlines * kCorners);
    std::filesystem::remove(path);
}
BENCHMARK(BM_DxfWrite)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_DxfRead(benchmark::State& state) {
    ScopedWorkBuffer work(size_t{1} << 24);
    const std::string path = BenchTempPath(".dxf");
    {
        BenchOutlines outlines;
        WriteDxfFile(path.c_str(), outlines.list);
    }
    for (auto _ : state) {
        CObList layers;
        RECT extent;
        CDxfReader reader(path.c_str());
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
BENCHMARK(BM_DxfRead)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
