// Reading a DST file of 1,000,000 stitch records into a tape, in memory.
#include <benchmark/benchmark.h>

#include <vector>

#include "stitchobjects/tape.h"

namespace {

constexpr int kRecords = 1000000;
constexpr int kHeader = 512;

// Rows of zigzag stitches (x +/-27 and +/-1, y +/-3), a jump between rows.
std::vector<BYTE> DstFile() {
    std::vector<BYTE> b(kHeader, 0);
    b.reserve(kHeader + 3 * (kRecords + 1));
    for (int i = 0; i < kRecords; ++i) {
        const bool rowEnd = i % 1000 == 999;
        if (rowEnd) {
            b.insert(b.end(), {0x00, 0x80, 0x83});  // jump y +3
        } else if (i % 2 == 0) {
            b.insert(b.end(), {0x01, 0x84, 0x03});  // x +1 +27, y +3
        } else {
            b.insert(b.end(), {0x00, 0x48, 0x03});  // x -27, y -3
        }
    }
    b.insert(b.end(), {0x00, 0x00, 0xF3});
    return b;
}

void BM_TapeReadDst(benchmark::State& state) {
    const std::vector<BYTE> file = DstFile();
    for (auto _ : state) {
        CTape tape;
        int x = 0, y = 0, colour = 0;
        benchmark::DoNotOptimize(
            tape.ImportTapeDST(file.data(), static_cast<int>(file.size()), &x, &y, &colour, 0));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_TapeReadDst)->Unit(benchmark::kMillisecond);

}  // namespace
