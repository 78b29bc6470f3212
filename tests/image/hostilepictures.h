// Picture files that cost far more than their bytes, made in memory by the
// installed libjpeg and by hand: a small picture coded as asked (Huffman or
// arithmetic, sequential or progressive, grey, RGB or CMYK) whose frame
// header then declares a far larger one, and a GIF whose LZW data is
// missing. Arithmetic-coded data that ends at its marker decodes the rest
// of the picture from zeros without a word, so such a file is a whole
// picture for the library; Huffman-coded files are padded past their end so
// that their length seems to hold the blocks they declare. The tests, the
// fuzz seeds and the benchmark of hostile pictures share these makers.
#pragma once
#include <cstdio>

#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace hostilepictures {

using Bytes = std::vector<std::uint8_t>;

struct JpegCoding {
    int width = 16;
    int height = 16;
    J_COLOR_SPACE space = JCS_RGB;  // JCS_GRAYSCALE, JCS_RGB or JCS_CMYK
    bool arithmetic = false;
    bool progressive = false;
    // Progressive with a scan of its own for every coefficient of every
    // component: 64 scans a component, a valid file of far more scans than
    // coders write.
    bool scanPerCoefficient = false;
    int quality = 75;
    // The sample of component c at (x, y), top row first; by default a
    // gradient with a little texture, as a photograph's smooth parts.
    std::function<std::uint8_t(int x, int y, int c)> sample = [](int x, int y, int c) {
        return static_cast<std::uint8_t>((x * 3 + y * 5 + c * 40 + ((x * 7 + y * 13) % 11)) & 0xFF);
    };
};

inline int ComponentsOf(J_COLOR_SPACE space) { return space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3; }

// The file libjpeg writes for the coding; empty when it fails.
inline Bytes EncodeJpeg(const JpegCoding& c) {
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &size);
    const int components = ComponentsOf(c.space);
    info.image_width = static_cast<JDIMENSION>(c.width);
    info.image_height = static_cast<JDIMENSION>(c.height);
    info.input_components = components;
    info.in_color_space = c.space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, c.quality, TRUE);
    info.arith_code = c.arithmetic ? TRUE : FALSE;
    if (c.progressive) jpeg_simple_progression(&info);
    std::vector<jpeg_scan_info> scans;
    if (c.scanPerCoefficient) {
        for (int k = 0; k < components; ++k)
            for (int coefficient = 0; coefficient < 64; ++coefficient) {
                jpeg_scan_info scan{};
                scan.comps_in_scan = 1;
                scan.component_index[0] = k;
                scan.Ss = scan.Se = coefficient;
                scans.push_back(scan);
            }
        info.scan_info = scans.data();
        info.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(c.width) * components);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x)
            for (int k = 0; k < components; ++k) row[static_cast<size_t>(x) * components + k] = c.sample(x, y, k);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes file(out, out + size);
    std::free(out);
    return file;
}

// The file with its frame header (any SOFn) declaring width × height.
inline Bytes WithDeclaredSize(Bytes jpeg, int width, int height) {
    for (size_t i = 2; i + 9 < jpeg.size();) {
        if (jpeg[i] != 0xFF) break;
        const std::uint8_t marker = jpeg[i + 1];
        const size_t length = static_cast<size_t>(jpeg[i + 2]) << 8 | jpeg[i + 3];
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
        i += 2 + length;
    }
    return {};
}

// The file followed by zeros up to size bytes (after its end marker, where
// a reader looks no more).
inline Bytes PaddedTo(Bytes file, size_t size) {
    if (file.size() < size) file.resize(size, 0);
    return file;
}

// A small picture of the coding, declared as width × height.
inline Bytes DeclaredJpeg(const JpegCoding& c, int width, int height) {
    return WithDeclaredSize(EncodeJpeg(c), width, height);
}

// A GIF with a global table of 2^bits colours declaring width × height,
// whose image data is `zeros` zero bytes: a code size of 0 and an empty
// block, so that the first row fails.
inline Bytes GifWithoutData(int width, int height, size_t zeros, int bits = 1) {
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
    auto put16 = [&](int v) {
        gif.push_back(static_cast<std::uint8_t>(v));
        gif.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    put16(width);
    put16(height);
    gif.insert(gif.end(), {static_cast<std::uint8_t>(0x80 | (bits - 1)), 0, 0});
    for (int i = 0; i < (1 << bits); ++i) gif.insert(gif.end(), 3, static_cast<std::uint8_t>(i * 255 / ((1 << bits) - 1)));
    gif.push_back(0x2C);  // the image descriptor
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    gif.push_back(0);
    gif.insert(gif.end(), zeros, 0);
    return gif;
}

}  // namespace hostilepictures
