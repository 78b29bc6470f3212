// Writing and reading a PEX path of 1,000,000 points (one straight run of
// zigzag stitches), in memory.
#include <benchmark/benchmark.h>

#include <vector>

#include "machine/outputparams.h"
#include "machine/pathfiles.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

// A list of stitch records is turned into the bytes of a PEX file, and the read benchmark parses
// those bytes back into layers. The bytes for reading are made once before its loop, while the
// write benchmark repeats the whole conversion.
constexpr int kPoints = 1000000;

std::vector<StitchRecord> Zigzag() {
    std::vector<StitchRecord> recs(kPoints);
    // The points fill 500 rows of 2,000. Point 1999 is at (19990, 10) and point 2000 starts the
    // next row at (0, 20).
    for (int i = 0; i < kPoints; ++i) {
        recs[i].kind = 0;
        recs[i].x = (i % 2000) * 10;
        recs[i].y = (i / 2000) * 20 + (i % 2) * 10;
    }
    recs.front().flags = StitchRecord::kSectionStart;
    recs.back().flags = StitchRecord::kSectionEnd;
    return recs;
}

OutputParams PexParams() {
    OutputParams p;
    p.machine.nDataFormat = 2002;
    p.machine.dPrecision = 0.04;
    p.quilting.MacType = 0;
    return p;
}

// The records come by value because WriteStream takes a pointer to records it may change. That
// copy, and the copy of the finished bytes, count in the write timing.
std::vector<BYTE> WritePex(std::vector<StitchRecord> recs) {
    OutputParams p = PexParams();
    PexFile pex;
    pex.SetHeaderFromOutputParams("BENCH.PEX", &p);
    CMemFile file(1 << 20);
    pex.WriteStream(file, recs.data(), static_cast<int>(recs.size()));
    return std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength());
}

void BM_PexWrite(benchmark::State& state) {
    const std::vector<StitchRecord> recs = Zigzag();
    for (auto _ : state) benchmark::DoNotOptimize(WritePex(recs).size());
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PexWrite)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_PexRead(benchmark::State& state) {
    std::vector<BYTE> bytes = WritePex(Zigzag());
    // Deleting the layers is part of the time measured here.
    for (auto _ : state) {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CObList layers;
        RECT extent;
        PexFile pex;
        benchmark::DoNotOptimize(pex.Read(file, layers, extent));
        while (!layers.IsEmpty()) delete layers.RemoveHead();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PexRead)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
