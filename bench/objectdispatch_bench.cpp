// The type lookup runs for every object in every generic operation: a design
// of 10,000 objects of the classes at both ends of the name chain.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "stitchobjects/run.h"
#include "stitchobjects/tape.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

void BM_ObjectTypesOfADesign(benchmark::State& state) {
    std::vector<std::unique_ptr<CObject>> design;
    for (int i = 0; i < 2500; ++i) {
        design.emplace_back(new CPolyLine);
        design.emplace_back(new CRun);
        design.emplace_back(new CTape);
        design.emplace_back(new CGroup);
    }
    for (auto _ : state) {
        long sum = 0;
        for (const auto& obj : design) sum += GetObjectType(obj.get()) + IsObjectSelectable(obj.get(), nullptr);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(design.size()));
}
BENCHMARK(BM_ObjectTypesOfADesign)->Setup(benchsupport::StartAfterQtPaint);

}  // namespace
