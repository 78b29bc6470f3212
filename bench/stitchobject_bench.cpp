// Storing and reading stitch objects (100 runs of 1,000 needle points) and
// the output record stream of 1,000,000 needle points.
#include <benchmark/benchmark.h>

#include <vector>

#include "foundation/memarena.h"
#include "machine/outputparams.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "stitch/compile.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/run.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

// Two benchmarks work on runs whose needle points are written straight into their containers, so
// no stitch generation is involved. One stores 100 runs in a memory file and loads them back; the
// other turns 10 larger runs into output records inside an arena. Blocks are appended, so a run
// has to be empty beforehand to end up with exactly the requested count. In block 1, for example,
// the point at k = 3 lies at x 30, y 130.
void FillRun(CRun& run, int blocks, int perBlock) {
    for (int b = 0; b < blocks; ++b) {
        auto* block = new CNeedleStitch(b % 10);
        for (int k = 0; k < perBlock; ++k) {
            NeedlePoint p(kPointStitch, kCodeNone);
            p.x = k * 10;
            p.y = b * 100 + (k % 2) * 30;
            block->Points().AddTail(p);
        }
        run.m_stitch.Blocks().AddTail(block);
    }
}

void BM_StoreAndReadStitchObjects(benchmark::State& state) {
    std::vector<CRun> runs(100);
    for (CRun& r : runs) FillRun(r, 1, 1000);
    for (auto _ : state) {
        // A new file for each pass, so the stored data doesn't pile up across iterations.
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            for (CRun& r : runs) r.Serialize(ar);
            // Closing flushes what the archive still buffers, which must reach the file before it
            // is rewound for loading.
            ar.Close();
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        // The count must match the number of runs stored above, since the loop doesn't test for
        // the end of the data.
        for (int i = 0; i < 100; ++i) {
            CRun back;
            back.Serialize(ar);
            benchmark::DoNotOptimize(back.m_stitch.Blocks().GetCount());
        }
    }
}
BENCHMARK(BM_StoreAndReadStitchObjects)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_OutputRecordStream(benchmark::State& state) {
    std::vector<CRun> runs(10);
    for (CRun& r : runs) FillRun(r, 10, 10000);
    // 10 runs of 10 blocks of 10,000 points make 1,000,000 points, which leaves room for 100,000
    // further records.
    std::vector<char> buffer(size_t(1100000) * sizeof(StitchRecord) + 4096);
    OutputParams out;
    out.machine.nType = 0;
    out.machine.nDataFormat = 2000;
    out.ApplyDefaults();
    for (auto _ : state) {
        CMemArena arena;
        // Each pass starts the arena over on the same buffer, so the large allocation stays
        // outside the timing.
        arena.Init(buffer.data(), buffer.size());
        int objects = 0, records = 0;
        // Carries the latest section into the next call; a null result leaves it unchanged.
        CompiledSection* last = nullptr;
        for (CRun& r : runs)
            if (CompiledSection* k = AppendObjectOutputRecords(&r, arena, out, &objects, &records, last, 1)) last = k;
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_OutputRecordStream)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
