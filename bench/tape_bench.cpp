// Reading the DST file the program writes of a design of 1,000,000 and of
// 5,000,000 stitches into a tape: the tape reader over the file's bytes in
// memory, after a paint with Qt (after_qt_paint:1) or from the cleared
// register state (0). The read tape is deleted outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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

void BM_TapeReadDst(benchmark::State& state) {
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
BENCHMARK(BM_TapeReadDst)->Setup(benchsupport::EnterState)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace
