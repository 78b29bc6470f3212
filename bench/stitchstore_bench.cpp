// Building, copying, saving and loading one stitch container of 1,000,000
// needle points (100 blocks of 10,000), with the heap bytes the container
// holds. Saving and loading run from both register states (see
// benchapplication.h).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"

// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

// A thousand times a thousand is split as 100 blocks of 10,000, so the figures cover both the list
// of blocks and the long point lists inside them.
constexpr int kBlocks = 100;
constexpr int kPointsPerBlock = 10000;
constexpr int64_t kPoints = int64_t(kBlocks) * kPointsPerBlock;

// Fill appends to whatever st already holds, so callers hand it a newly constructed container;
// filling one twice would double the points that kPoints counts.
void Fill(CStitch& st) {
    for (int b = 0; b < kBlocks; ++b) {
        auto* block = new CNeedleStitch(b % 10);
        for (int k = 0; k < kPointsPerBlock; ++k) {
            NeedlePoint p(kPointStitch, kCodeNone);
            p.x = k * 10;
            // Points alternate between two heights 30 apart, and blocks start 100 apart: block 2
            // runs 200, 230, 200 and so on, below the start of block 3 at 300.
            p.y = b * 100 + (k % 2) * 30;
            block->Points().AddTail(p);
        }
        st.Blocks().AddTail(block);
    }
    // The points went straight into the lists, so the bounds are worked out once, after the last
    // block.
    st.RecalcBounds();
}

// Large allocations may be mapped outside the malloc arenas, so the mapped bytes are added to
// those in use. The sum covers more than the container, which is why callers subtract an earlier
// reading.
size_t HeapInUse() { return mallinfo2().uordblks + mallinfo2().hblkhd; }

// The heap bytes the container holds, per point and in all.
void ReportMemory(benchmark::State& state, size_t heapBytes) {
    state.counters["bytes_per_point"] = double(heapBytes) / double(kPoints);
    state.counters["container_MB"] = double(heapBytes) / (1024.0 * 1024.0);
}

void BM_StitchBuild1M(benchmark::State& state) {
    size_t heap = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        CStitch st;
        Fill(st);
        // The reading has to come before RemoveAll, while st is still full. Each pass overwrites
        // heap, so the last pass is the one reported.
        heap = HeapInUse() - before;
        state.PauseTiming();
        // Emptying the container while the clock is stopped keeps freeing a million points out of
        // the figure; the destructor runs after timing resumes and then has little left to do.
        st.RemoveAll();
        state.ResumeTiming();
    }
    ReportMemory(state, heap);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_StitchBuild1M)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_StitchCopy1M(benchmark::State& state) {
    CStitch src;
    Fill(src);
    for (auto _ : state) {
        CStitch copy;
        copy.CopyFrom(src);
        benchmark::DoNotOptimize(copy.Blocks().GetCount());
        state.PauseTiming();
        copy.RemoveAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_StitchCopy1M)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_StitchSave1M(benchmark::State& state) {
    CStitch src;
    Fill(src);
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::EnterState(state);
        state.ResumeTiming();
        CMemFile file(1 << 24);
        CArchive ar(&file, CArchive::store);
        src.Serialize(ar);
        // Closing flushes what the archive still buffers, so the length read next takes in the
        // whole container.
        ar.Close();
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_StitchSave1M)
    ->Setup(benchsupport::EnterState)
    ->Apply(benchsupport::AfterQtPaint)
    ->Unit(benchmark::kMillisecond);

void BM_StitchLoad1M(benchmark::State& state) {
    CMemFile file(1 << 24);
    {
        // The source container and the storing archive end with this scope, so only the file's
        // bytes remain when the loads are measured.
        CStitch src;
        Fill(src);
        CArchive ar(&file, CArchive::store);
        src.Serialize(ar);
        ar.Close();
    }
    size_t heap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The store above, and each load after it, leaves the file position at the end of the
        // data, so every pass has to rewind first.
        file.SeekToBegin();
        benchsupport::EnterState(state);
        // Taken after EnterState, so that nothing it may allocate is counted as the container's.
        const size_t before = HeapInUse();
        state.ResumeTiming();
        CStitch st;
        CArchive ar(&file, CArchive::load);
        st.Serialize(ar);
        benchmark::DoNotOptimize(st.Blocks().GetCount());
        state.PauseTiming();
        heap = HeapInUse() - before;
        st.RemoveAll();
        state.ResumeTiming();
    }
    ReportMemory(state, heap);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_StitchLoad1M)
    ->Setup(benchsupport::EnterState)
    ->Apply(benchsupport::AfterQtPaint)
    ->Unit(benchmark::kMillisecond);

}  // namespace
