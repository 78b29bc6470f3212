// A background picture of 4000 × 3000 pixels at 24 bits (36 MB): its part
// of storing and reading a design (the picture's stored form through the
// archive, to and from memory), the whole design saved to and opened from
// disk, and the rotated copy built for a turn of 30°.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "image/image.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/gdi/dib.h"
// Qt last: its keyword macros would clash with member names above.
#include "bench/benchapplication.h"

namespace {

// A synthetic bitmap is built in memory and handed to a picture object, which each benchmark
// prepares before its loop. The store and read benchmarks pass it through an archive over a memory
// file, the third puts it into a document's layer and goes through a file on disk, and the last
// turns it once and then times only the building of the rotated bitmap.
constexpr LONG kWidth = 4000, kHeight = 3000;

std::vector<BYTE> LargePicture() {
    // A row takes 4000 * 3 = 12,000 bytes, already a multiple of four, so it needs no padding.
    // With the 40 bytes of header the whole block has 36,000,040 bytes.
    const size_t row = DibRowBytes(kWidth, 24);
    std::vector<BYTE> dib(40 + row * kHeight);
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = kWidth;
    h.biHeight = kHeight;
    h.biPlanes = 1;
    h.biBitCount = 24;
    h.biSizeImage = static_cast<DWORD>(row * kHeight);
    h.biXPelsPerMeter = h.biYPelsPerMeter = 11811;  // 300 dots per inch
    WriteDibHeader(h, dib.data());
    // Pixels follow the header directly, as 24-bit bitmaps need no colour table. The shifted term
    // changes the pattern every 512 bytes, and the cast keeps the low byte: i = 512 gives 3584 + 1
    // = 3585, stored as 1.
    for (size_t i = 40; i < dib.size(); ++i) dib[i] = static_cast<BYTE>(i * 7 + (i >> 9));
    return dib;
}

std::unique_ptr<CImage> MakePicture() {
    auto picture = std::make_unique<CImage>();
    const std::vector<BYTE> dib = LargePicture();
    picture->SetFromDib(dib.data(), dib.size());
    return picture;
}

void BM_PictureStore(benchmark::State& state) {
    const auto picture = MakePicture();
    for (auto _ : state) {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        picture->Serialize(ar);
        // Closing flushes what the archive still buffers, so the length is complete only after
        // this.
        ar.Close();
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture->m_dib.size()));
}
BENCHMARK(BM_PictureStore)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_PictureRead(benchmark::State& state) {
    const auto picture = MakePicture();
    CMemFile stored;
    {
        CArchive ar(&stored, CArchive::store);
        picture->Serialize(ar);
        ar.Close();
    }
    const ULONGLONG length = stored.GetLength();
    // The stored form is copied out once, and each iteration opens a fresh memory file over the
    // same bytes and reads from the start.
    std::vector<BYTE> bytes(stored.GetData(), stored.GetData() + length);
    for (auto _ : state) {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        CImage back;
        back.Serialize(ar);
        benchmark::DoNotOptimize(back.m_dib.data());
    }
    // Throughput is counted in bytes of the bitmap, not of the stored form, so that it compares
    // with the store benchmark.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture->m_dib.size()));
}
BENCHMARK(BM_PictureRead)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

// The process number in the name keeps benchmark runs going on at the same time from overwriting
// each other's file.
std::string BenchPath() {
    return (std::filesystem::temp_directory_path() / ("stitchora_bench_picture_" + std::to_string(::getpid()) + ".hvd"))
        .string();
}

// The whole design with the picture, saved and opened on disk.
void BM_PictureDesignSaveAndOpen(benchmark::State& state) {
    benchsupport::Application();
    CDrawingDoc doc;
    // Relies on a new document already having a layer. The release gives up the pointer's
    // ownership, so the picture is not deleted at the end of the statement.
    static_cast<CLayer*>(doc.m_layers.GetTail())->AddObject(MakePicture().release());
    const std::string path = BenchPath();
    for (auto _ : state) {
        auto back = std::make_unique<CDrawingDoc>();
        // Opening is tried only when saving succeeded. The second document is new in each
        // iteration, so its creation and destruction are timed too.
        if (!doc.SaveDesignFile(path.c_str()) || !back->OpenDesignFile(path.c_str()))
            state.SkipWithError("save or open failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_PictureDesignSaveAndOpen)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

void BM_PictureRotatedCopy30(benchmark::State& state) {
    auto picture = MakePicture();
    // The angle is in radians, about 0.5236 for 30 degrees. The turn is made once, outside the
    // loop, so it does not add up over the iterations.
    RotateObject(picture.get(), 30.0 * 3.14159265358979323846 / 180.0);
    for (auto _ : state) benchmark::DoNotOptimize(picture->BuildRotatedDib());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(picture->m_nWidth) * picture->m_nHeight);
}
BENCHMARK(BM_PictureRotatedCopy30)->Setup(benchsupport::StartAfterQtPaint)->Unit(benchmark::kMillisecond);

}  // namespace
