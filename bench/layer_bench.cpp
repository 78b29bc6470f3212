// Storing and loading one layer of 10,000 lines, the layer record of the
// design file with its class-tagged object list.
#include <benchmark/benchmark.h>

#include "document/layer.h"
#include "objects/shapes/line.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kObjects = 10000;

void FillLayer(CLayer& layer) {
    for (int i = 0; i < kObjects; ++i) layer.AddObject(new CLine(i * 10, 0, i * 10 + 500, 300));
}

void BM_LayerStore(benchmark::State& state) {
    CLayer layer;
    FillLayer(layer);
    for (auto _ : state) {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        layer.Serialize(ar);
        ar.Close();
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_LayerStore)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_LayerLoad(benchmark::State& state) {
    CLayer layer;
    FillLayer(layer);
    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store);
        layer.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(stored.GetData(), stored.GetData() + stored.GetLength());
    for (auto _ : state) {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        CLayer read;
        read.Serialize(ar);
        benchmark::DoNotOptimize(read.m_objects.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_LayerLoad)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
