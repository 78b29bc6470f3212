// Reading large schiffli machine files: a PAT file, a 2104 file and an F1
// file of a million records each, from memory, through the whole reader
// (decoding, machine records, colour changes and borer jumps, absolute
// positions).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "machine/machinestitchreaders.h"
#include "machine/schifflifiles.h"
#include "platform/base/file.h"
#include "shell/mainframeshared.h"
#include "stitch/schiffli_f1.h"
#include "stitch/stitchrecord.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kRecords = 1000000;

// Sewn zigzags with a needle change every 20,000 records, a borer hole every
// 5,000 and a speed change now and then.
std::vector<BYTE> MakePat() {
    std::vector<BYTE> f;
    f.reserve(kRecords * 5);
    auto add = [&](std::initializer_list<BYTE> r) { f.insert(f.end(), r); };
    for (int i = 0; f.size() < static_cast<size_t>(kRecords) * 5; ++i) {
        if (i % 20000 == 19999) add({0xFE, 0x00, static_cast<BYTE>(1 + (i / 20000) % 4), 0x00, 0x01});
        if (i % 5000 == 2500) add({0x02, 0x00, 0x00, 0x00, 0x00});
        if (i % 997 == 0) add({0xF8, 0x1B, static_cast<BYTE>(i % 2 ? 0x59 : 0x58), 0x00, 0x00});
        const BYTE dx = static_cast<BYTE>(i % 2 ? 40 : 0xD8);
        add({0x01, static_cast<BYTE>(i % 2 ? 0x00 : 0xFF), dx, 0x00, static_cast<BYTE>(i % 3)});
    }
    return f;
}

std::vector<BYTE> MakeThreeByte() {
    std::vector<BYTE> f(ThreeByteStitchReader::kHeaderBytes, 0);
    f.reserve(f.size() + kRecords * 3);
    auto add = [&](std::initializer_list<BYTE> r) { f.insert(f.end(), r); };
    add({0xC2, 0, 0});
    for (int i = 0; f.size() < static_cast<size_t>(kRecords) * 3; ++i) {
        if (i % 20000 == 19999) add({0xE2, 0, 0, 0xC6, 0, 0, 0xC7, 0, 0, 0xC2, 0, 0});
        if (i % 5000 == 2500) add({0xE2, 0, 0, 0xC1, 0, 0, 0x00, 0x00, 0x05, 0xC1, 0, 0, 0xC2, 0, 0});
        add({0x00, static_cast<BYTE>(i % 2 ? 40 : 0xD8), static_cast<BYTE>(i % 3)});
    }
    return f;
}

// F1: sewn zigzags inside a needle section, a borer hole every 5,000
// records and a needle change (high speed, speed step, normal speed, change)
// every 20,000.
std::vector<BYTE> MakeF1() {
    std::vector<BYTE> f = {2, 1, 3, 0, 0, 0, 0, 0, 0};
    f.reserve(f.size() + kRecords * 4 + 1);
    auto add = [&](std::initializer_list<BYTE> r) { f.insert(f.end(), r); };
    add({3, 0, 0, 0x08});
    for (int i = 0; f.size() < static_cast<size_t>(kRecords) * 4; ++i) {
        if (i % 20000 == 19999) add({3, 0, 0, 0x10, 3, 0, 0, 0x02, 5, 0, 0, 0, 0, 3, 0, 0, 0x02});
        if (i % 5000 == 2500) add({4, 0, 0, 0x08, 3, 0, 0, 0x04, 3, 5, 5, 0, 4, 0, 0, 0x04, 3, 0, 0, 0x08});
        add({3, static_cast<BYTE>(i % 2 ? 40 : 0xA8), static_cast<BYTE>(i % 3), 0});
    }
    add({6});
    return f;
}

template <class Reader>
void ReadAll(benchmark::State& state, std::vector<BYTE> data) {
    INT_PTR records = 0;
    for (auto _ : state) {
        CMemFile file(data.data(), static_cast<UINT>(data.size()));
        Reader reader;
        CStitchRecordArray out;
        if (!reader.Read(file, out)) state.SkipWithError("read failed");
        records = out.GetSize();
        benchmark::DoNotOptimize(out.GetData());
    }
    state.counters["records"] = static_cast<double>(records);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}

void BM_SchiffliReadPat(benchmark::State& state) { ReadAll<PatFile>(state, MakePat()); }
void BM_SchiffliReadThreeByte(benchmark::State& state) { ReadAll<ThreeByteStitchReader>(state, MakeThreeByte()); }
void BM_SchiffliReadF1(benchmark::State& state) {
    std::vector<BYTE> data = MakeF1();
    // The reader takes the whole file through the main window's scratch buffer.
    std::vector<BYTE> scratch(data.size());
    g_mainScratchBuffer.pData = scratch.data();
    g_mainScratchBuffer.nSize = scratch.size();
    g_mainScratchBuffer.bExists = 1;
    ReadAll<F1File>(state, std::move(data));
    g_mainScratchBuffer = MainFrameBuffer();
}

}  // namespace

BENCHMARK(BM_SchiffliReadPat)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchiffliReadThreeByte)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchiffliReadF1)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);
