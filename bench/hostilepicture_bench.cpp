// Reading a picture file as 读入图象 does (CImage::LoadPictureFile), each
// read in a new process of this program so that its memory starts fresh:
// the hostile files that cost far more than their bytes (arithmetic-coded
// and progressive JPEGs declaring 16,384 × 16,384 pixels, Huffman-coded
// ones padded past the length check, a GIF without LZW data), and real
// large pictures that must still open (an 8,000 × 6,000 photograph,
// baseline and progressive; a 600 dpi A4 scan as TIFF and JPEG; a
// 16,384 × 4,096 CMYK JPEG). Every figure is one read: the time of the read
// alone and the growth of the resident memory over it (peak minus start).
// The files are made once in a temporary folder; STITCHORA_BENCH_PICTURES
// names a folder whose files are read as well.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <tiffio.h>

#include "bench/childprocess.h"
#include "image/image.h"
#include "image/rasterimage.h"
#include "tests/image/hostilepictures.h"

namespace {

namespace fs = std::filesystem;
using hostilepictures::Bytes;
using hostilepictures::JpegCoding;

// The same name serves both sides: ReadInChild sets it for the process it starts, and there
// BM_ReadPictureChild takes the path from it and kRegistered sees that no files are to be
// registered.
constexpr char kChildVariable[] = "STITCHORA_BENCH_READ_PICTURE";

// The field is given with its colon. For the line "VmRSS:", a tab and "5124 kB", n is 6, n + 1
// steps over the tab, and atoll skips blanks and stops before the unit, giving 5124. The answer is
// -1 when no line begins with the field.
long long StatusKib(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::atoll(line.c_str() + n + 1);
    return -1;
}

// The child's benchmark: reads the picture named by the variable, prints
// its figures and ends the process.
void BM_ReadPictureChild(benchmark::State& state) {
    const char* path = std::getenv(kChildVariable);
    if (!path) {
        state.SkipWithError("only in a reading process");
        return;
    }
    // Writing 5 sets the kernel's peak (VmHWM) back to the present resident size; without it a
    // higher peak from the process's start-up would count as growth of the read. The temporary
    // stream is closed at the end of the statement, so the reset is done before the next line
    // measures.
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long long before = StatusKib("VmRSS:");
    const long long start = benchsupport::MonotonicNs();
    CImage picture;
    const int read = picture.LoadPictureFile(path);
    // The clock is stopped before the status file is read, so that this reading is not part of the
    // time.
    const long long ns = benchsupport::MonotonicNs() - start;
    const long long peak = StatusKib("VmHWM:");
    std::string reason = picture.LoadFailure().c_str();
    // The parent takes the reason up to the first line break, so a message of several lines is put
    // on one.
    for (char& c : reason)
        if (c == '\n') c = ' ';
    std::printf("read-ns %lld\ngrowth-kib %lld\nread %d\nreason %s\n", ns, peak - before, read, reason.c_str());
    // _exit does not flush the standard streams, so the figures would be lost in a pipe without
    // this.
    std::fflush(stdout);
    _exit(0);
    for (auto _ : state) {
    }
}
// A fixed iteration count is appended to the benchmark's name, as in
// BM_ReadPictureChild/iterations:1, which is why the filter in ReadInChild can end in a slash.
BENCHMARK(BM_ReadPictureChild)->Iterations(1);

void Write(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Photograph-like samples: smooth gradients, soft shapes and grain.
std::uint8_t PhotoSample(int x, int y, int c) {
    const unsigned h = static_cast<unsigned>(x * 73856093) ^ static_cast<unsigned>(y * 19349663) ^ (c * 83492791u);
    // The top four bits give 0 to 15, so the grain runs from -8 to 7.
    const int grain = static_cast<int>((h * 2654435761u) >> 28) - 8;
    const int base = (x / 31 + y / 23 + c * 60) % 256;
    const int shape = ((x / 400 + y / 300) & 1) ? 40 : 0;
    // At x 400, y 0, c 1 the base is 12 + 0 + 60 = 72 and the shape 40, so the sample is 36 + 40 +
    // 60 = 136 before the grain.
    const int v = base / 2 + shape + 60 + grain;
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// A scanned tracing: light paper with scanner noise and dark strokes.
std::uint8_t ScanSample(int x, int y, int c) {
    const unsigned h = static_cast<unsigned>(x * 2246822519u) ^ static_cast<unsigned>(y * 3266489917u);
    // The noise, -4 to 3, does not depend on c: it is the same in the three channels of a pixel.
    const int noise = static_cast<int>((h * 668265263u) >> 29) - 4;
    // Steep strokes 6 pixels wide stand 600 apart and move 3 pixels left every 40 rows; flat ones
    // 5 rows thick lie 900 apart and rise one row every 50 columns.
    const bool stroke = (x + 3 * (y / 40)) % 600 < 6 || (y + (x / 50)) % 900 < 5;
    const int v = (stroke ? 40 : 240 - c * 3) + noise;
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

void WriteScanTiff(const fs::path& path, int width, int height) {
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif) return;
    // The tags come before the first scanline, since libtiff settles the strip layout from them
    // when writing begins.
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16);
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 600.0f);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 600.0f);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    std::vector<std::uint8_t> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) row[3 * static_cast<size_t>(x) + c] = ScanSample(x, y, c);
        TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0);
    }
    TIFFClose(tif);
}

// The name is both the file's name in Folder() and the end of its benchmark's name.
struct PictureFile {
    std::string name;
    std::function<void(const fs::path&)> make;
};

std::vector<PictureFile> Files() {
    auto flat = [](int, int, int) { return std::uint8_t(128); };
    // The encoder's settings describe a flat picture of 8 × 8; 16,384 × 16,384 is the size passed
    // for the declaration. At three bytes a pixel that would be 768 MiB. The closures capture by
    // value because they run after Files() has returned.
    auto declared = [flat](J_COLOR_SPACE space, bool arithmetic, bool progressive, size_t paddedTo) {
        return [=](const fs::path& p) {
            JpegCoding c;
            c.width = c.height = 8;
            c.space = space;
            c.arithmetic = arithmetic;
            c.progressive = progressive;
            c.sample = flat;
            Write(p, hostilepictures::PaddedTo(hostilepictures::DeclaredJpeg(c, 16384, 16384), paddedTo));
        };
    };
    // Unlike the declared ones, these are encoded at their full size, when the file is first
    // needed and not when the list is built.
    auto real = [](int width, int height, J_COLOR_SPACE space, bool progressive, auto sample) {
        return [=](const fs::path& p) {
            JpegCoding c;
            c.width = width;
            c.height = height;
            c.space = space;
            c.progressive = progressive;
            c.quality = 85;
            c.sample = sample;
            Write(p, hostilepictures::EncodeJpeg(c));
        };
    };
    return {
        {"arith-grey-16384.jpg", declared(JCS_GRAYSCALE, true, false, 0)},
        {"arith-rgb-16384.jpg", declared(JCS_RGB, true, false, 0)},
        {"arith-progressive-rgb-16384.jpg", declared(JCS_RGB, true, true, 0)},
        {"progressive-rgb-16384-padded.jpg", declared(JCS_RGB, false, true, 1580000)},
        {"arith-cmyk-16384.jpg", declared(JCS_CMYK, true, false, 0)},
        {"cmyk-16384-padded.jpg", declared(JCS_CMYK, false, false, 2100000)},
        {"gif-16384-no-data.gif", [](const fs::path& p) { Write(p, hostilepictures::GifWithoutData(16384, 16384, 17000)); }},
        {"photo-8000x6000.jpg", real(8000, 6000, JCS_RGB, false, PhotoSample)},
        {"photo-8000x6000-progressive.jpg", real(8000, 6000, JCS_RGB, true, PhotoSample)},
        {"scan-a4-600dpi.jpg", real(4960, 7016, JCS_RGB, false, ScanSample)},
        {"scan-a4-600dpi.tif", [](const fs::path& p) { WriteScanTiff(p, 4960, 7016); }},
        {"cmyk-16384x4096.jpg", real(16384, 4096, JCS_CMYK, false, PhotoSample)},
    };
}

// The folder's name carries no process number, so later runs find the files again.
fs::path Folder() {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / "stitchora_bench_pictures";
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

void ReadInChild(benchmark::State& state, const fs::path& path) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildVariable) + "=" + path.string());
    for (auto _ : state) {
        // The program starts itself again, with a filter that leaves just the reading benchmark to
        // run.
        const benchsupport::ChildRun run = benchsupport::RunChild(
            "/proc/self/exe", {"--benchmark_filter=^BM_ReadPictureChild/"}, env, "reason", 120000);
        const long long ns = benchsupport::ReportedValue(run.output, "read-ns");
        // A process that ended before printing, for instance by a crash in the reader, is reported
        // as an error and not as a time.
        if (ns < 0) {
            state.SkipWithError("the reading process gave no figures");
            return;
        }
        state.SetIterationTime(static_cast<double>(ns) * 1e-9);
        state.counters["growth_MB"] = static_cast<double>(benchsupport::ReportedValue(run.output, "growth-kib")) / 1024;
        state.counters["read"] = static_cast<double>(benchsupport::ReportedValue(run.output, "read"));
        // The 7 is the length of "reason "; an empty reason gives an empty label.
        const size_t at = run.output.find("reason ");
        state.SetLabel(at == std::string::npos ? "" : run.output.substr(at + 7, run.output.find('\n', at) - at - 7));
    }
}

// The initialiser runs before main, so the benchmarks are registered when the library looks for
// them.
const bool kRegistered = [] {
    if (std::getenv(kChildVariable)) return false;
    // Each benchmark keeps its own copy of f, since the list is gone when the benchmarks run.
    for (const PictureFile& f : Files())
        benchmark::RegisterBenchmark(("BM_ReadPictureFile/" + f.name).c_str(), [f](benchmark::State& state) {
            const fs::path path = Folder() / f.name;
            // A file left by an earlier run is used as it stands, so a changed maker takes effect
            // after the old file is deleted or under a new name.
            if (!fs::exists(path)) f.make(path);
            ReadInChild(state, path);
        })->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    if (const char* extra = std::getenv("STITCHORA_BENCH_PICTURES")) {
        // With the error code, a folder that cannot be opened gives an empty loop; an exception
        // thrown here, before main, would end the program.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(extra, ec)) {
            const fs::path path = entry.path();
            benchmark::RegisterBenchmark(("BM_ReadPictureFile/" + path.filename().string()).c_str(),
                                         [path](benchmark::State& state) { ReadInChild(state, path); })
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace

namespace {

// The CMYK conversion of a 16,384 x 4,096 picture alone, row by row as the
// JPEG reader does it.
void BM_CmykRowsToBgr(benchmark::State& state) {
    constexpr size_t kWidth = 16384, kRows = 4096;
    std::vector<BYTE> cmyk(kWidth * 4);
    // Bits 24 to 31 of the product spread the values over the byte range: i = 1 gives 158 and i =
    // 2 gives 60.
    for (size_t i = 0; i < cmyk.size(); ++i) cmyk[i] = static_cast<BYTE>(i * 2654435761u >> 24);
    // The 192 MiB are zeroed here, so the pages are already touched when the timing begins.
    std::vector<BYTE> bgr(kWidth * 3 * kRows);
    for (auto _ : state) {
        // One source row serves for all rows, while each result goes to its own 49,152 bytes.
        for (size_t r = 0; r < kRows; ++r) CRasterJpeg::CmykToBgr(cmyk.data(), bgr.data() + r * kWidth * 3, kWidth);
        benchmark::DoNotOptimize(bgr.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kWidth * kRows));
}
BENCHMARK(BM_CmykRowsToBgr)->Unit(benchmark::kMillisecond);

}  // namespace
