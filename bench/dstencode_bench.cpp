// DST output of a large design: the record clean-up passes and the sequin
// sections over a million compiled records, and the encoding of a million
// stitch records into the stream and the 3-byte DST records.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "foundation/memarena.h"
#include "machine/dstencode.h"
#include "machine/outputparams.h"
#include "machine/recordpasses.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kRecords = 1000000;
constexpr std::size_t kBufferBytes = 96u << 20;

// A zigzag of stitches with a colour change, a trim run and a sequin section
// now and then.
std::vector<StitchRecord> MakeRecords() {
    std::vector<StitchRecord> v;
    v.reserve(kRecords);
    for (int i = 0; v.size() < static_cast<size_t>(kRecords); ++i) {
        StitchRecord r;
        r.kind = 0;
        r.x = (i % 200) * 25;
        r.y = (i / 200) * 30 + (i % 2) * 15;
        r.value = static_cast<BYTE>((i / 5000) % 12);
        v.push_back(r);
        if (i % 5000 == 4999) {
            StitchRecord c = r;
            c.kind = 255;
            c.code = 4;
            v.push_back(c);
        }
        if (i % 997 == 500) {
            StitchRecord s = r;
            s.kind = 255;
            s.code = 15;
            v.push_back(s);
        }
    }
    v.resize(kRecords);
    return v;
}

OutputParams DstParams() {
    OutputParams p;
    p.machine.nType = kMachineEmbroidery;
    p.machine.nDataFormat = kFileDST;
    p.ApplyDefaults();
    return p;
}

void BM_DstCleanUpPasses(benchmark::State& state) {
    const std::vector<StitchRecord> source = MakeRecords();
    std::vector<char> buffer(kBufferBytes);
    const OutputParams params = DstParams();
    for (auto _ : state) {
        CMemArena arena;
        arena.Init(buffer.data(), buffer.size());
        auto* r = static_cast<StitchRecord*>(arena.Alloc(source.size(), sizeof(StitchRecord)));
        std::memcpy(r, source.data(), source.size() * sizeof(StitchRecord));
        int n = kRecords;
        DropRepeatedColorChanges(r, &n, arena);
        PairFunctionCodes(r, &n, arena, 13, 14, 0);
        ConvertSequinCodes(r, &n, arena, &params);
        PairFunctionCodes(r, &n, arena, 15, 16, 1);
        DropRepeatedTrims(r, &n, arena);
        DropRepeatedStitches(r, &n, arena);
        ApplyBorerOffsets(r, &n, arena, params);
        ThinJumpRuns(r, &n, arena, params);
        TidyGeneratedTrims(r, &n, arena, params);
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DstCleanUpPasses)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_DstEncodeStream(benchmark::State& state) {
    std::vector<StitchRecord> source = MakeRecords();
    for (StitchRecord& r : source) r.kind = 0, r.code = 255;
    std::vector<char> buffer(kBufferBytes);
    const OutputParams params = DstParams();
    auto once = [&]() {
        CMemArena arena;
        arena.Init(buffer.data(), buffer.size());
        int streamLength = 0, dstLength = 0;
        const char* stream = RecordsToStream(source.data(), kRecords, &params, arena, &streamLength);
        const char* dst = EncodeStream(kFileDST, arena, stream, streamLength, &dstLength);
        benchmark::DoNotOptimize(dst);
        benchmark::DoNotOptimize(dstLength);
    };
    // Once untimed first: the allocator settles on how it serves this
    // work's large blocks, as it has in a program that has run a while.
    once();
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::EnterState(state);
        state.ResumeTiming();
        once();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DstEncodeStream)
    ->Setup(benchsupport::EnterState)
    ->Apply(benchsupport::AfterQtPaint)
    ->Unit(benchmark::kMillisecond);

}  // namespace
