// Writing and reading many small records through the archive into memory.
#include <benchmark/benchmark.h>

#include "platform/base/archive.h"
#include "platform/base/file.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

constexpr int kRecords = 1000000;
constexpr int kRecordBytes = 12;  // int32 x, int32 y, WORD code, WORD colour

void BM_ArchiveWriteRead12ByteRecords(benchmark::State& state) {
    for (auto _ : state) {
        CMemFile file(1 << 20);
        {
            CArchive ar(&file, CArchive::store);
            for (int i = 0; i < kRecords; ++i)
                ar << i << -i << static_cast<WORD>(i & 0xFFFF) << static_cast<WORD>(i % 100);
            ar.Close();
        }
        file.SeekToBegin();
        long long sum = 0;
        {
            CArchive ar(&file, CArchive::load);
            int x, y;
            WORD code, colour;
            for (int i = 0; i < kRecords; ++i) {
                ar >> x >> y >> code >> colour;
                sum += x + y + code + colour;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    // Each record is written once and read once.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kRecords) * kRecordBytes * 2);
}
BENCHMARK(BM_ArchiveWriteRead12ByteRecords)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
