// The DST file of a million stitches written and read back.
//
// BM_DstWriteAndRead, the warm figure: compiled records become a DST file
// in the temporary folder (not synced to the disk), and the file is read
// into the work buffer and the tape reader, after a Qt paint, in a process
// that has done the same once before (its heap holds what one opening
// leaves). The read tape is deleted outside the timing.
//
// BM_DstWriteAndReadFirstInProcess, the fresh figure: what a person meets
// the first time after starting the program. Every repetition starts the driver
// stitchora_first_operation in a new process, which starts the program's
// main window, lets it paint, and then saves a design of a million stitches
// as DST the way the program saves (compile, encode, the safe save) and
// opens the file again the way the program opens (reading into a new
// window, the design put down at once); the time is the save's and the
// open's, reported by the driver (save_ms, open_ms beside it), with the
// operation's floor: the fresh memory it touched (fresh_mib), the first
// touch of as much in a new process through huge pages (floor_ms) and the
// ratio of the time to it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/childprocess.h"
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

void BM_DstWriteAndReadFirstInProcess(benchmark::State& state) {
    const std::string path = BenchTempPath("_first.DST");
    double save = 0, open = 0, fresh = 0, floor = -1, took = 0;
    for (auto _ : state) {
        const std::string out =
            benchsupport::RunFirstOperation({"save-open", path, std::to_string(kStitches)});
        const long long ns = benchsupport::ReportedValue(out, "first-save-open-ns");
        if (ns < 0) {
            state.SkipWithError("the driver did not report a save and an open");
            break;
        }
        save = benchsupport::ReportedValue(out, "first-save-ns") * 1e-6;
        open = benchsupport::ReportedValue(out, "first-open-ns") * 1e-6;
        took = double(ns) * 1e-6;
        floor = benchsupport::FreshTouchFloorMs(out, &fresh);
        state.SetIterationTime(double(ns) * 1e-9);
    }
    state.counters["save_ms"] = save;
    state.counters["open_ms"] = open;
    state.counters["fresh_mib"] = fresh;
    state.counters["floor_ms"] = floor;
    if (floor > 0) state.counters["ratio_to_floor"] = took / floor;
    std::filesystem::remove(path);
}
BENCHMARK(BM_DstWriteAndReadFirstInProcess)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// The floor of a first operation: the first touch of 32 MiB of fresh memory
// (about what the stores of a design of a million stitches take) in a new
// process after a paint, through ordinary pages and (huge_ms) through pages
// advised as huge, each kind in a process of its own.
void BM_FirstTouch32MiB(benchmark::State& state) {
    double huge = 0;
    for (auto _ : state) {
        const std::string out = benchsupport::RunFirstOperation({"touch", "32", "small"});
        const long long ns = benchsupport::ReportedValue(out, "first-touch-ns");
        if (ns < 0) {
            state.SkipWithError("the driver did not report the touch");
            break;
        }
        huge = benchsupport::ReportedValue(benchsupport::RunFirstOperation({"touch", "32", "huge"}),
                                           "first-touch-huge-ns") * 1e-6;
        state.SetIterationTime(double(ns) * 1e-9);
    }
    state.counters["huge_ms"] = huge;
}
BENCHMARK(BM_FirstTouch32MiB)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
