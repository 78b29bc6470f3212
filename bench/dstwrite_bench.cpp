// The DST file of a million stitches written and read back as the running
// program does it after its window has painted: compiled records become a
// DST file in the temporary folder (not synced to the disk), and the file is
// read into the work buffer and the tape reader. The read tape is deleted
// outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/dstfilesupport.h"
#include "bench/exchangebenchsupport.h"
#include "tests/support/workbuffer.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kStitches = 1000000;

void BM_DstWriteAndRead(benchmark::State& state) {
    ScopedWorkBuffer work(size_t{64} << 20);
    const std::vector<StitchRecord> records = dstbench::ZigzagRecords(kStitches);
    dstbench::DstFileSource source;
    const std::string path = BenchTempPath(".DST");
    std::unique_ptr<CTape> tape;
    auto once = [&]() {
        if (!dstbench::WriteDstFile(records, source, path.c_str())) return 0;
        tape = std::make_unique<CTape>();
        return dstbench::ReadDstFile(path.c_str(), *tape);
    };
    // Once untimed first, every time: the allocator's heap holds what one
    // write and read leave, as in a program that has opened a file before.
    if (once() != 1) state.SkipWithError("the file was not read back");
    for (auto _ : state) {
        state.PauseTiming();
        tape.reset();
        benchsupport::PaintWithQt();
        state.ResumeTiming();
        benchmark::DoNotOptimize(once());
    }
    state.counters["points"] = static_cast<double>(tape ? tape->m_stitch.GetPointCount() : 0);
    tape.reset();
    state.SetItemsProcessed(state.iterations() * kStitches);
    std::filesystem::remove(path);
}
BENCHMARK(BM_DstWriteAndRead)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
