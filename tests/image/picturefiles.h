// Picture files for the codec and reader tests, made and read back by the
// same installed libraries the program uses (libjpeg, libtiff, giflib), and
// a scratch folder per test.
#pragma once
#include <cstdio>

#include <gif_lib.h>
#include <jpeglib.h>
#include <tiffio.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace picturefiles {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty vector, so a caller cannot tell it from an empty
// file.
inline Bytes ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const fs::path& p, const Bytes& b) {
    // Truncation matters when a test writes one name again and again: a shorter picture must not
    // keep the tail of a longer one. The stream is a temporary, so the file is flushed and closed
    // when the statement ends, and a reader may open it at once.
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Where bytes occur in data; npos when they do not.
inline size_t Find(const Bytes& data, const Bytes& what, size_t from = 0) {
    // The result counts from the start of data, also when the search begins at a later from.
    if (what.size() > data.size()) return std::string::npos;
    for (size_t i = from; i + what.size() <= data.size(); ++i)
        if (std::equal(what.begin(), what.end(), data.begin() + static_cast<std::ptrdiff_t>(i))) return i;
    return std::string::npos;
}

// The folder's name joins the process id and the test's name, so test processes running side by
// side do not share files. TearDown deletes the folder with all it holds.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stitchora_picfiles_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Returned by value: the c_str() of an unnamed result is valid only until the end of the full
    // expression that calls it.
    std::string Path(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

// A JPEG file: rows of width × components samples, top row first.
struct JpegSpec {
    int width = 8;
    int height = 8;
    // Must agree with space, 3 for JCS_RGB and 4 for JCS_CMYK, because WriteJpeg hands both to
    // libjpeg as they are.
    int components = 3;
    J_COLOR_SPACE space = JCS_RGB;
    // In JFIF, unit 1 means dots per inch and 2 dots per centimetre.
    int densityUnit = 1;
    int densityX = 72;
    int densityY = 72;
    std::function<std::uint8_t(int x, int y, int c)> sample = [](int, int, int c) { return std::uint8_t(40 * c + 20); };
};

// Returns void because ASSERT_NE leaves the function with a bare return. A failed open marks the
// test failed, but the caller still runs on.
inline void WriteJpeg(const std::string& path, const JpegSpec& s) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = s.width;
    info.image_height = s.height;
    info.input_components = s.components;
    info.in_color_space = s.space;
    // The defaults are derived from in_color_space, so that is set first; quality and density come
    // after, or this call would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    // JFIF covers grey and YCbCr pictures only, so a CMYK file is written without the density
    // fields.
    if (s.space != JCS_CMYK) {
        info.write_JFIF_header = TRUE;
        info.density_unit = static_cast<UINT8>(s.densityUnit);
        info.X_density = static_cast<UINT16>(s.densityX);
        info.Y_density = static_cast<UINT16>(s.densityY);
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(s.width) * s.components);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x)
            for (int c = 0; c < s.components; ++c) row[x * s.components + c] = s.sample(x, y, c);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // libjpeg accepts this only after all image_height rows were written. It flushes the last
    // bytes through f, so f is closed afterwards.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
}

// All zero with no samples when the file could not be opened.
struct JpegFacts {
    int components = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> samples;  // top row first
};

inline JpegFacts ReadJpeg(const std::string& path) {
    JpegFacts facts;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return facts;
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    facts.components = info.output_components;
    facts.width = static_cast<int>(info.output_width);
    facts.height = static_cast<int>(info.output_height);
    // The output sizes are settled by jpeg_start_decompress, so the row can be sized only after
    // it.
    std::vector<JSAMPLE> row(static_cast<size_t>(facts.width) * facts.components);
    // jpeg_read_scanlines advances output_scanline itself, which is what ends the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        facts.samples.insert(facts.samples.end(), row.begin(), row.end());
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(f);
    return facts;
}

// A TIFF file made by libtiff: width × height samples of the given layout,
// rows top first, one strip per rowsPerStrip rows.
struct TiffSpec {
    const char* mode = "w";  // "wb" for big-endian, "w8" for the large-file variant
    int width = 4;
    int height = 3;
    int samples = 1;
    int bits = 8;
    int photometric = PHOTOMETRIC_MINISBLACK;
    int compression = COMPRESSION_NONE;
    int planar = PLANARCONFIG_CONTIG;
    int rowsPerStrip = 1;
    std::vector<std::uint16_t> map;  // 3 × 2^bits values for palette pictures
    // The value wraps at 256: byte 19 is 252, byte 20 is 265 - 256 = 9.
    std::function<std::uint8_t(size_t byte)> data = [](size_t i) { return std::uint8_t(i * 13 + 5); };
};

inline void WriteTiff(const std::string& path, const TiffSpec& s) {
    TIFF* tif = TIFFOpen(path.c_str(), s.mode);
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, s.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, s.height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, s.samples);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, s.bits);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, s.photometric);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, s.compression);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, s.planar);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, s.rowsPerStrip);
    // The map holds all reds, then all greens, then all blues, and libtiff wants a pointer to each
    // part. For 4 bits it has 48 values, so n is 16 and the parts start at 0, 16 and 32.
    if (!s.map.empty()) {
        const size_t n = s.map.size() / 3;
        TIFFSetField(tif, TIFFTAG_COLORMAP, s.map.data(), s.map.data() + n, s.map.data() + 2 * n);
    }
    const int planes = s.planar == PLANARCONFIG_SEPARATE ? s.samples : 1;
    // The scanline size follows from the tags set above. Three 8-bit samples at width 4 give 12
    // bytes a line when interleaved and 4 when separate; with 3 rows that is 3 lines or 9, and at
    // counts through 36 bytes either way.
    const size_t row = static_cast<size_t>(TIFFScanlineSize(tif));
    std::vector<std::uint8_t> line(row);
    size_t at = 0;
    for (int p = 0; p < planes; ++p)
        for (int y = 0; y < s.height; ++y) {
            for (auto& b : line) b = s.data(at++);
            TIFFWriteScanline(tif, line.data(), static_cast<uint32_t>(y), static_cast<uint16_t>(p));
        }
    TIFFClose(tif);
}

// A tag of a TIFF file as libtiff reads it.
inline TIFF* OpenTiff(const std::string& path) { return TIFFOpen(path.c_str(), "r"); }

// A GIF file made by giflib: a colour table of `colours` entries, indices
// by the function, rows top first.
struct GifSpec {
    int width = 5;
    int height = 4;
    // Must be a power of two, since giflib makes colour maps of no other size; index must stay
    // below it.
    int colours = 4;
    bool interlace = false;
    std::function<int(int x, int y)> index = [](int x, int y) { return (x + y) % 4; };
};

// The write callback for EGifOpen: UserData is the pointer given there, and returning less than n
// would tell giflib that the write failed.
inline int PutGifBytes(GifFileType* gif, const GifByteType* b, int n) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), b, b + n);
    return n;
}

inline Bytes MakeGif(const GifSpec& s) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, PutGifBytes, &error);
    ColorMapObject* map = GifMakeMapObject(s.colours, nullptr);
    for (int i = 0; i < s.colours; ++i)
        map->Colors[i] = {GifByteType(i * 50 + 1), GifByteType(i * 30 + 2), GifByteType(i * 20 + 3)};
    // The smallest bit count that can number the colours, at least 1: 4 colours give 2, 5 give 3.
    int bits = 1;
    while ((1 << bits) < s.colours) ++bits;
    EGifPutScreenDesc(gif, s.width, s.height, bits, 0, map);
    EGifPutImageDesc(gif, 0, 0, s.width, s.height, s.interlace, nullptr);
    std::vector<GifPixelType> line(static_cast<size_t>(s.width));
    auto putRow = [&](int y) {
        for (int x = 0; x < s.width; ++x) line[x] = static_cast<GifPixelType>(s.index(x, y));
        EGifPutLine(gif, line.data(), s.width);
    };
    // giflib stores lines in the order it gets them, so the rows must be handed over in pass
    // order. With 11 rows that is 0, 8, then 4, then 2, 6, 10, then 1, 3, 5, 7, 9; a pass that
    // starts below the picture adds nothing.
    if (s.interlace) {
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int p = 0; p < 4; ++p)
            for (int y = start[p]; y < s.height; y += step[p]) putRow(y);
    } else {
        for (int y = 0; y < s.height; ++y) putRow(y);
    }
    // Closing writes the trailer into out, so out is complete only from here on.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

}  // namespace picturefiles
