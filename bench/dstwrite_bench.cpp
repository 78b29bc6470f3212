// The DST file of a million stitches written and read back, on two roads.
//
// BM_DstRecordsWriteAndTapeRead: records compiled beforehand become a DST
// file in the temporary folder (encoded and written without the safe save,
// not synced to the disk), and the file is read into the work buffer and
// the tape reader, into a bare tape with no window, after a Qt paint, in a
// process that has done the same once before (its heap holds what one
// opening leaves). The read tape is deleted outside the timing. This is
// the file format's own round trip, not what a person meets.
//
// BM_DstSaveThenOpenFirstInProcess and BM_DstSaveThenOpenAgainInProcess:
// the road a person takes. Every repetition starts the driver
// stitchora_first_operation in a new process, which starts the program's
// main window, lets it paint, and then saves a design of a million
// stitches as DST the way the program saves (compile, encode, the safe
// save) and opens the file again the way the program opens (reading into a
// new window, the design put down at once). First: the first save and open
// of the process (the fresh figure), with its floors (fresh_mib, floor_ms,
// floor_after_wait_ms and the ratios, see benchsupport::FreshTouchFloors).
// Again: the same save and open a second time in the process, under
// another name (the warm figure of the same road). save_ms and open_ms
// beside the time.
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

void BM_DstRecordsWriteAndTapeRead(benchmark::State& state) {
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
BENCHMARK(BM_DstRecordsWriteAndTapeRead)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

// One save and open of the driver: prefix "first" or "again".
void SaveThenOpen(benchmark::State& state, const char* operation, const std::string& prefix) {
    const std::string path = BenchTempPath("_save_open.DST");
    benchsupport::FreshFloors floors;
    double save = 0, open = 0, took = 0;
    for (auto _ : state) {
        const std::string out = benchsupport::RunFirstOperation({operation, path, std::to_string(kStitches)});
        const long long ns = benchsupport::ReportedValue(out, prefix + "-save-open-ns");
        if (ns < 0) {
            state.SkipWithError("the driver did not report a save and an open");
            break;
        }
        save = benchsupport::ReportedValue(out, prefix + "-save-ns") * 1e-6;
        open = benchsupport::ReportedValue(out, prefix + "-open-ns") * 1e-6;
        took = double(ns) * 1e-6;
        if (prefix == "first") floors = benchsupport::FreshTouchFloors(out);
        state.SetIterationTime(double(ns) * 1e-9);
    }
    state.counters["save_ms"] = save;
    state.counters["open_ms"] = open;
    if (prefix == "first") benchsupport::ReportFreshFloors(state, floors, took);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    const std::filesystem::path first(path);
    std::filesystem::remove(first.parent_path() / ("again-" + first.filename().string()), ec);
}

void BM_DstSaveThenOpenFirstInProcess(benchmark::State& state) { SaveThenOpen(state, "save-open", "first"); }
BENCHMARK(BM_DstSaveThenOpenFirstInProcess)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

void BM_DstSaveThenOpenAgainInProcess(benchmark::State& state) { SaveThenOpen(state, "save-open-again", "again"); }
BENCHMARK(BM_DstSaveThenOpenAgainInProcess)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// The floor of a first operation: the first touch of 32 MiB of fresh memory
// (about what the stores of a design of a million stitches take) in a new
// process after a paint, through ordinary pages and (huge_ms) through pages
// advised as huge, each kind in a process of its own; and the same through
// huge pages after the driver waited kFloorWaitMs (huge_after_wait_ms),
// once the memory freed before has gone back to the host.
void BM_FirstTouch32MiB(benchmark::State& state) {
    double huge = 0, hugeAfterWait = 0;
    for (auto _ : state) {
        const std::string out = benchsupport::RunFirstOperation({"touch", "32", "small"});
        const long long ns = benchsupport::ReportedValue(out, "first-touch-ns");
        if (ns < 0) {
            state.SkipWithError("the driver did not report the touch");
            break;
        }
        huge = benchsupport::ReportedValue(benchsupport::RunFirstOperation({"touch", "32", "huge"}),
                                           "first-touch-huge-ns") * 1e-6;
        hugeAfterWait = benchsupport::ReportedValue(
                            benchsupport::RunFirstOperation(
                                {"touch", "32", "huge", std::to_string(benchsupport::kFloorWaitMs)}),
                            "first-touch-huge-ns") * 1e-6;
        state.SetIterationTime(double(ns) * 1e-9);
    }
    state.counters["huge_ms"] = huge;
    state.counters["huge_after_wait_ms"] = hugeAfterWait;
}
BENCHMARK(BM_FirstTouch32MiB)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
