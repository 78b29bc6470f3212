// Writing and reading a large DXF drawing: 2,000 closed outlines of 500
// corners each (a million vertices), through a file in the temporary folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "document/layer.h"
#include "exchange/dxfreader.h"
#include "exchange/dxfwriter.h"
#include "objects/curve.h"
#include "platform/base/collections.h"
#include "tests/support/workbuffer.h"

namespace {

constexpr int kOutlines = 2000;
constexpr int kCorners = 500;

struct Outlines {
    Outlines() {
        for (int i = 0; i < kOutlines; ++i) {
            auto* curve = new CCurve;
            const int x0 = (i % 50) * 6000, y0 = (i / 50) * 6000;
            for (int k = 0; k < kCorners; ++k)
                curve->AppendNode(x0 + (k * 37) % 5000, y0 + (k * 53) % 5000, kNodeCorner, 0);
            curve->RecalcGeometry(TRUE);
            list.AddTail(curve);
        }
    }
    ~Outlines() {
        while (!list.IsEmpty()) delete list.RemoveHead();
    }
    CObList list;
};

std::string TempPath() {
    return (std::filesystem::temp_directory_path() / ("stitchora_bench_" + std::to_string(::getpid()) + ".dxf"))
        .string();
}

void BM_DxfWrite(benchmark::State& state) {
    ScopedWorkBuffer work(size_t{1} << 24);
    Outlines outlines;
    const std::string path = TempPath();
    for (auto _ : state) benchmark::DoNotOptimize(WriteDxfFile(path.c_str(), outlines.list));
    state.SetItemsProcessed(state.iterations() * kOutlines * kCorners);
    std::filesystem::remove(path);
}
BENCHMARK(BM_DxfWrite)->Unit(benchmark::kMillisecond);

void BM_DxfRead(benchmark::State& state) {
    ScopedWorkBuffer work(size_t{1} << 24);
    const std::string path = TempPath();
    {
        Outlines outlines;
        WriteDxfFile(path.c_str(), outlines.list);
    }
    for (auto _ : state) {
        CObList layers;
        RECT extent;
        CDxfReader reader(path.c_str());
        benchmark::DoNotOptimize(reader.Read(layers, extent));
        while (!layers.IsEmpty()) delete layers.RemoveHead();
    }
    state.SetItemsProcessed(state.iterations() * kOutlines * kCorners);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}
BENCHMARK(BM_DxfRead)->Unit(benchmark::kMillisecond);

}  // namespace
