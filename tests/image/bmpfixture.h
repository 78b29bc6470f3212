// Small Windows bitmap files made byte by byte for the picture tests: the
// 14-byte file header ("BM", file size, two reserved words, offset of the
// bits), an info header of the chosen size, the colour table and the rows
// bottom-up, each padded to 4 bytes.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace bmpfixture {

struct Spec {
    int width = 4;
    int height = 3;
    int bits = 24;
    int paletteEntries = 0;  // entries written after the header
    std::uint32_t headerSize = 40;
    std::int32_t pelsPerMetre = 3937;  // 100 dots per inch
    std::uint32_t colorsUsed = 0;
};

inline void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

inline std::size_t RowBytes(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

// The pixel byte at row (from the bottom) and byte column of the rows.
inline std::uint8_t PixelByte(int row, std::size_t column) {
    return static_cast<std::uint8_t>(row * 31 + static_cast<int>(column) * 7 + 1);
}

inline std::vector<std::uint8_t> Make(const Spec& s) {
    const std::size_t table = static_cast<std::size_t>(s.paletteEntries) * 4;
    const std::size_t row = RowBytes(s.width, s.bits);
    const std::size_t bitsAt = 14 + s.headerSize + table;
    std::vector<std::uint8_t> out(bitsAt + row * static_cast<std::size_t>(s.height), 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<std::uint32_t>(out.size()));
    Put32(out, 10, static_cast<std::uint32_t>(bitsAt));
    Put32(out, 14, s.headerSize);
    Put32(out, 18, static_cast<std::uint32_t>(s.width));
    Put32(out, 22, static_cast<std::uint32_t>(s.height));
    Put16(out, 26, 1);
    Put16(out, 28, static_cast<std::uint32_t>(s.bits));
    Put32(out, 30, 0);
    Put32(out, 34, static_cast<std::uint32_t>(row * static_cast<std::size_t>(s.height)));
    Put32(out, 38, static_cast<std::uint32_t>(s.pelsPerMetre));
    Put32(out, 42, static_cast<std::uint32_t>(s.pelsPerMetre));
    Put32(out, 46, s.colorsUsed);
    for (int i = 0; i < s.paletteEntries; ++i) {
        const std::size_t at = 14 + s.headerSize + static_cast<std::size_t>(i) * 4;
        out[at] = static_cast<std::uint8_t>(i * 3);
        out[at + 1] = static_cast<std::uint8_t>(i * 5);
        out[at + 2] = static_cast<std::uint8_t>(255 - i);
    }
    // The padding stays 0.
    const std::size_t used = (static_cast<std::size_t>(s.width) * s.bits + 7) / 8;
    for (int r = 0; r < s.height; ++r)
        for (std::size_t c = 0; c < used; ++c) out[bitsAt + static_cast<std::size_t>(r) * row + c] = PixelByte(r, c);
    return out;
}

// A packed bitmap (no file header) with a 40-byte header of run-length
// rows at 8 or 4 bits (BI_RLE8 or BI_RLE4), a full table (entry i is blue
// i, green 2i, red 3i) and the stream.
inline std::vector<std::uint8_t> RunLength(int width, int height, int bits, const std::vector<std::uint8_t>& stream) {
    std::vector<std::uint8_t> file = Make({width, height, bits, 0});
    std::vector<std::uint8_t> dib(file.begin() + 14, file.begin() + 14 + 40);
    const int entries = bits == 8 ? 256 : 16;
    for (int i = 0; i < entries; ++i)
        dib.insert(dib.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i),
                               static_cast<std::uint8_t>(3 * i), 0});
    dib.insert(dib.end(), stream.begin(), stream.end());
    Put32(dib, 16, bits == 8 ? 1 : 2);
    Put32(dib, 20, static_cast<std::uint32_t>(stream.size()));
    return dib;
}

// A packed bitmap with a 12-byte core header, its 3-byte table entries,
// then the rows.
inline std::vector<std::uint8_t> Core(int width, int height, int bits, const std::vector<std::uint8_t>& table,
                                      const std::vector<std::uint8_t>& rows) {
    std::vector<std::uint8_t> dib(12, 0);
    Put32(dib, 0, 12);
    Put16(dib, 4, static_cast<std::uint32_t>(width));
    Put16(dib, 6, static_cast<std::uint32_t>(height));
    Put16(dib, 8, 1);
    Put16(dib, 10, static_cast<std::uint32_t>(bits));
    dib.insert(dib.end(), table.begin(), table.end());
    dib.insert(dib.end(), rows.begin(), rows.end());
    return dib;
}

inline void Write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace bmpfixture
