// Recognising a tape of 300 blocks (runs, satin columns and tatami areas),
// 1,000 needle points each, into stitch objects.
#include <benchmark/benchmark.h>

#include <memory>

#include "engines/stitchrecognizer.h"
#include "stitchobjects/tape.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kBlocks = 300;
constexpr int kPointsPerBlock = 1000;
constexpr int kRowPoints = 20;

NeedlePoint Stitch(int x, int y) {
    NeedlePoint p(kPointStitch, kCodeNone);
    p.x = x;
    p.y = y;
    return p;
}

// Block kinds in turn: a straight run, a satin zigzag 4 mm wide, and
// tatami rows 10 mm long sewn back and forth.
CTape* MixedTape() {
    auto* tape = new CTape;
    for (int b = 0; b < kBlocks; ++b) {
        auto* block = new CNeedleStitch(b % 10);
        const int y0 = b * 2000;
        for (int i = 0; i < kPointsPerBlock; ++i) {
            switch (b % 3) {
            case 0: block->Points().AddTail(Stitch(30 * i, y0)); break;
            case 1: block->Points().AddTail(Stitch(40 * i, y0 + (i % 2) * 400)); break;
            default: {
                const int row = i / kRowPoints, k = i % kRowPoints;
                const int x = row % 2 == 0 ? 50 * k : 50 * (kRowPoints - 1 - k);
                block->Points().AddTail(Stitch(x, y0 + 40 * row));
                break;
            }
            }
        }
        tape->m_stitch.Blocks().AddTail(block);
    }
    tape->UpdateBounds(1);
    return tape;
}

void BM_RecognizeTape(benchmark::State& state) {
    std::unique_ptr<CTape> tape(MixedTape());
    for (auto _ : state) {
        std::unique_ptr<CObject> result(tape->Recognize());
        benchmark::DoNotOptimize(result.get());
    }
    state.SetItemsProcessed(state.iterations() * kBlocks * kPointsPerBlock);
}
BENCHMARK(BM_RecognizeTape)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
