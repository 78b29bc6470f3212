// Reading the DST file the program writes of a design of 1,000,000 and of
// 5,000,000 stitches.
//
// BM_TapeReadDstFromMemory, the warm figure: the tape reader parsing the
// file's bytes, already in memory (no file is read), after a paint with Qt
// (after_qt_paint:1) or from the cleared register state (0), in a process
// that has read them once before. The read tape is deleted outside the
// timing.
//
// BM_DstOpenFirstInProcess, the fresh figure: the file on disk opened the
// way the program opens it (read into the work buffer, the tape reader, the
// design put down in a new window), as the first operation of a new process
// after its main window painted: every repetition starts the driver
// stitchora_first_operation, which reports the open's time, beside its
// floors (fresh_mib; floor_ms and floor_after_wait_ms with their ratios:
// the fresh memory the open touched, touched anew in a process of its own
// through huge pages, at once and after a wait, see
// benchsupport::FreshTouchFloors) and the tape reader's parse of the same
// bytes in the same process (parse_ms, ratio_to_parse).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/childprocess.h"
#include "bench/dstfilesupport.h"
#include "bench/exchangebenchsupport.h"
#include "tests/support/workbuffer.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

// The bytes of the file the program writes of stitches zigzag stitches.
std::vector<BYTE> WrittenDstFile(int stitches) {
    ScopedWorkBuffer work(static_cast<size_t>(stitches) * 24 + (size_t{1} << 20));
    dstbench::DstFileSource source;
    const std::string path = BenchTempPath(".DST");
    std::vector<BYTE> bytes;
    if (dstbench::WriteDstFile(dstbench::ZigzagRecords(stitches), source, path.c_str())) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(path);
    return bytes;
}

void BM_TapeReadDstFromMemory(benchmark::State& state) {
    const int stitches = static_cast<int>(state.range(1));
    const std::vector<BYTE> file = WrittenDstFile(stitches);
    std::unique_ptr<CTape> tape;
    auto once = [&]() {
        tape = std::make_unique<CTape>();
        int x = 0, y = 0, colour = 0;
        return tape->ImportTapeDST(file.data(), static_cast<int>(file.size()), &x, &y, &colour, 0);
    };
    // Once untimed first: the heap holds what one reading leaves.
    if (once() != 1) state.SkipWithError("the file was not read");
    for (auto _ : state) {
        state.PauseTiming();
        tape.reset();
        benchsupport::EnterState(state);
        state.ResumeTiming();
        benchmark::DoNotOptimize(once());
    }
    state.counters["points"] = static_cast<double>(tape->m_stitch.GetPointCount());
    tape.reset();
    state.SetItemsProcessed(state.iterations() * stitches);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(file.size()));
}
void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"after_qt_paint", "stitches"});
    for (int paint : {0, 1})
        for (int stitches : {1000000, 5000000}) b->Args({paint, stitches});
}
BENCHMARK(BM_TapeReadDstFromMemory)->Setup(benchsupport::EnterState)->Apply(Sizes)->Unit(benchmark::kMillisecond);

void BM_DstOpenFirstInProcess(benchmark::State& state) {
    const int stitches = static_cast<int>(state.range(0));
    const std::string path = BenchTempPath("_open_first.DST");
    {
        const std::vector<BYTE> file = WrittenDstFile(stitches);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    benchsupport::FreshFloors floors;
    double took = 0, parse = -1;
    for (auto _ : state) {
        const std::string out = benchsupport::RunFirstOperation({"open", path});
        const long long ns = benchsupport::ReportedValue(out, "first-open-ns");
        if (ns < 0) {
            state.SkipWithError("the driver did not report an open");
            break;
        }
        took = double(ns) * 1e-6;
        parse = double(benchsupport::ReportedValue(out, "parse-ns")) * 1e-6;
        floors = benchsupport::FreshTouchFloors(out);
        state.SetIterationTime(double(ns) * 1e-9);
    }
    benchsupport::ReportFreshFloors(state, floors, took);
    state.counters["parse_ms"] = parse;
    if (parse > 0) state.counters["ratio_to_parse"] = took / parse;
    state.SetItemsProcessed(state.iterations() * stitches);
    std::filesystem::remove(path);
}
BENCHMARK(BM_DstOpenFirstInProcess)
    ->ArgName("stitches")
    ->Arg(1000000)
    ->Arg(5000000)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
