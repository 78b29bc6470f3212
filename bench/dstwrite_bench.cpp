// The DST file of a million stitches written and read back: compiled records
// become DST bytes behind the 512-byte header in memory, and the tape reader
// reads that file.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/memarena.h"
#include "machine/dstencode.h"
#include "machine/outputparams.h"
#include "stitchobjects/tape.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kStitches = 1000000;
constexpr std::size_t kBufferBytes = 64u << 20;
constexpr int kHeaderBytes = 512;

// Rows of zigzag stitches with a trim run between rows of 1,000.
std::vector<StitchRecord> MakeRecords() {
    std::vector<StitchRecord> v;
    v.reserve(kStitches + kStitches / 300);
    for (int i = 0; i < kStitches; ++i) {
        StitchRecord r;
        r.kind = 0;
        r.x = (i % 1000) * 20;
        r.y = (i / 1000) * 30 + (i % 2) * 25;
        if (i % 1000 == 0 && i > 0)
            for (int k = 0; k < 3; ++k) {
                StitchRecord j = r;
                j.kind = 1;
                v.push_back(j);
            }
        v.push_back(r);
    }
    StitchRecord end = v.back();
    end.kind = 255;
    end.code = 8;
    v.push_back(end);
    return v;
}

void BM_DstWriteAndRead(benchmark::State& state) {
    const std::vector<StitchRecord> records = MakeRecords();
    std::vector<char> buffer(kBufferBytes);
    OutputParams params;
    params.machine.nType = kMachineEmbroidery;
    params.machine.nDataFormat = kFileDST;
    params.ApplyDefaults();
    CDrawingDoc doc;
    DesignInfo info;
    doc.InitDesignInfo(info);
    info.fileName = "BENCH.DST";
    std::vector<BYTE> file;
    auto once = [&]() {
        CMemArena arena;
        arena.Init(buffer.data(), buffer.size());
        int streamLength = 0, bytes = 0;
        const char* stream = RecordsToStream(records.data(), static_cast<int>(records.size()), &params, arena,
                                             &streamLength);
        const char* dst = EncodeStream(kFileDST, arena, stream, streamLength, &bytes);
        file.resize(static_cast<size_t>(kHeaderBytes + bytes + 1));
        doc.FillDstHeader(kFileDST, reinterpret_cast<char*>(file.data()), &info);
        std::memcpy(file.data() + kHeaderBytes, dst, static_cast<size_t>(bytes));
        file.back() = 0x1A;
        CTape tape;
        int x = 0, y = 0, colour = 0;
        benchmark::DoNotOptimize(tape.ImportTapeDST(file.data(), static_cast<int>(file.size()), &x, &y, &colour, 0));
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
    state.SetItemsProcessed(state.iterations() * kStitches);
}
BENCHMARK(BM_DstWriteAndRead)->Apply(benchsupport::AfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
