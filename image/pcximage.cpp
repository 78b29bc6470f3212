// PCX files read and written, and uncompressed TGA files read, for
// background pictures.
#include <cstring>

#include "image/dibhelpers.h"
#include "image/picturereaders.h"
#include "image/rowprogress.h"
#include "machine/pathwalk.h"
#include "platform/base/file.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/dibbytes.h"

namespace {

constexpr size_t kPcxHeaderSize = 128;
constexpr BYTE kPcxMaker = 10;
// Writers pad each plane line to a whole word (2 or 4 bytes).
constexpr size_t kPcxLinePadding = 3;
constexpr size_t kPcxMaxRun = 63;

}  // namespace

// A run that reaches 63 is written at once and the count starts again from
// 0, so that the next different byte after it writes a run of length 0
// (0xC0 and the byte), which readers skip.
void EncodePcxRuns(const std::vector<BYTE>& data, std::vector<BYTE>& out) {
    // Appends to out, so WriteFile can put the header there first. The data is one stream: a run
    // may carry on over a line end, and ReadPcxBytes decodes it the same way.
    if (data.empty()) return;
    BYTE current = data[0];
    int count = 1;
    auto flush = [&] {
        // A lone byte can stand for itself only below 0xC0, since readers take anything higher as
        // a run count. A single 0xC5 therefore becomes 0xC1 0xC5.
        if (count == 1 && current < 0xC0) out.push_back(current);
        else {
            out.push_back(static_cast<BYTE>(0xC0 + count));
            out.push_back(current);
        }
    };
    for (size_t i = 1; i < data.size(); ++i) {
        const BYTE b = data[i];
        if (b == current) {
            // 64 equal bytes of 7 give 0xFF 0x07 here and 0xC1 0x07 at the end.
            if (++count == 63) {
                out.push_back(0xFF);
                out.push_back(current);
                count = 0;
            }
        } else {
            flush();
            current = b;
            count = 1;
        }
    }
    // The last run is always written in the two-byte form, even for one low byte: a final 5
    // becomes 0xC1 0x05.
    out.push_back(static_cast<BYTE>(0xC0 + count));
    out.push_back(current);
}

// The old bitmap is dropped first, so a failed read leaves no picture from before.
int CPcxImage::ReadFile(const char* path) {
    m_dib.clear();
    std::vector<BYTE> bytes;
    if (!ReadPictureFileBytes(path, bytes)) return 0;
    return ReadPcxBytes(bytes);
}

int CPcxImage::ReadPcxBytes(const std::vector<BYTE>& bytes) {
    m_dib.clear();
    if (bytes.size() < kPcxHeaderSize) return 0;
    // The header is kept in the object from here on, even if a later check refuses the file;
    // WriteFile builds its own header in the same buffer.
    std::memcpy(m_pcxHeader, bytes.data(), kPcxHeaderSize);
    const BYTE* hd = m_pcxHeader;
    if (hd[0] != kPcxMaker) return 0;
    const int bitsPerPlane = hd[3], planes = hd[65];
    const int depth = NormaliseBitCount(bitsPerPlane, planes);
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24) return 0;
    if (depth == 24 && !(planes == 3 && bitsPerPlane == 8) && !(planes == 1 && bitsPerPlane == 24)) return 0;
    // Below 24 bits the pixels are either packed in one plane at full depth or spread over planes
    // of 1 or 2 bits; the row loop handles just these two layouts.
    if (depth != 24 && !(planes == 1 && bitsPerPlane == depth) && bitsPerPlane != 1 && bitsPerPlane != 2) return 0;
    const int xMin = DibGet16(hd + 4), yMin = DibGet16(hd + 6), xMax = DibGet16(hd + 8), yMax = DibGet16(hd + 10);
    // A box turned inside out or lines too short for the width are refused:
    // the rows would be read past the decoded data.
    if (xMax < xMin || yMax < yMin) return 0;
    // The box includes both ends: 0 to 639 is 640 pixels.
    const LONG width = xMax - xMin + 1, height = yMax - yMin + 1;
    if (!IsReadablePictureSize(width, height)) return 0;
    const size_t lineBytes = DibGet16(hd + 66);
    // WriteFile marks a 24-bit picture as one plane of 24 bits but lays out each line as three
    // planes of 8, so both markings are read as three planes. lineBytes is the length of one
    // plane's line, not of all three.
    const int linePlanes = depth == 24 ? 3 : planes;
    const int bitsPerLinePlane = depth == 24 ? 8 : bitsPerPlane;
    // Rounded up to whole bytes: 10 pixels of 1 bit need (10 + 7) / 8 = 2.
    const size_t needed = (static_cast<size_t>(width) * bitsPerLinePlane + 7) / 8;
    if (lineBytes < needed) return 0;
    // Lines padded beyond a word, or more decoded data than 63 bytes for
    // each byte of the file (a run of two bytes makes at most 63), are no
    // picture: the buffer they ask for would be far larger than the file.
    if (lineBytes > needed + kPcxLinePadding) return 0;
    const size_t decoded = lineBytes * linePlanes * static_cast<size_t>(height);
    if (decoded > (bytes.size() - kPcxHeaderSize) * kPcxMaxRun) return 0;

    std::vector<BYTE> dib = NewPictureDib(width, height, depth, DibGet16(hd + 12),
                                   DibGet16(hd + 14));
    const int entries = depth <= 8 ? 1 << depth : 0;
    BYTE* table = dib.data() + kBitmapInfoHeaderSize;
    // Up to 16 colours sit in the header from byte 16 as red, green, blue; the bitmap's table
    // wants blue first, hence the crossed indices.
    if (depth == 1 || depth == 4) {
        for (int i = 0; i < entries; ++i) {
            table[4 * i] = hd[16 + 3 * i + 2];
            table[4 * i + 1] = hd[16 + 3 * i + 1];
            table[4 * i + 2] = hd[16 + 3 * i];
        }
    } else if (depth == 8) {
        // The 256 colours are the last 768 bytes, found from the end of the file. The size check
        // also counts the one byte that WriteFile puts ahead of them.
        if (bytes.size() < kPcxHeaderSize + 769) return 0;
        const BYTE* pal = bytes.data() + bytes.size() - 768;
        for (int i = 0; i < 256; ++i) {
            table[4 * i] = pal[3 * i + 2];
            table[4 * i + 1] = pal[3 * i + 1];
            table[4 * i + 2] = pal[3 * i];
        }
    }

    // Decode into whole file lines; bytes past the end of the file read 255.
    const size_t fileLine = lineBytes * linePlanes;
    std::vector<BYTE> lines(decoded, 0);
    size_t at = kPcxHeaderSize, out = 0;
    // Past the end of the file the count and the value both read 255, which makes runs of 63 bytes
    // of 255. A file cut short therefore still fills the buffer and the loop ends.
    auto next = [&]() -> BYTE { return at < bytes.size() ? bytes[at++] : (++at, 255); };
    RowProgress progress(width, height);
    while (out < lines.size()) {
        progress.Row(static_cast<long>(out / fileLine));
        BYTE b = next();
        size_t count = 1;
        // The low six bits are the count. A count of 0 writes nothing but still uses up two bytes,
        // so the loop moves on.
        if (b >= 0xC0) {
            count = b & 0x3F;
            b = next();
        }
        // The last run may be longer than the picture; it is cut at the end of the buffer.
        count = std::min(count, lines.size() - out);
        std::memset(lines.data() + out, b, count);
        out += count;
    }

    const size_t stride = DibRowBytes(width, depth);
    BYTE* bits = table + 4 * entries;
    // Bitmap rows run bottom-up, file lines top-down: row 0 takes the last line.
    for (LONG i = 0; i < height; ++i) {
        const BYTE* src = lines.data() + static_cast<size_t>(height - 1 - i) * fileLine;
        BYTE* dst = bits + static_cast<size_t>(i) * stride;
        if (depth == 24) {
            // The planes come in the order red, green, blue and are woven into blue, green, red
            // triples.
            for (LONG x = 0; x < width; ++x) {
                dst[3 * x] = src[2 * lineBytes + x];
                dst[3 * x + 1] = src[lineBytes + x];
                dst[3 * x + 2] = src[x];
            }
        } else if (planes == 1 && bitsPerPlane == depth) {
            // Either side may be longer because the padding differs: 10 pixels of 8 bits have a
            // stride of 12, while the file line may be 10 to 13 bytes.
            std::memcpy(dst, src, std::min(stride, fileLine));
        } else {
            // Planes of 1 or 2 bits: plane n gives the next higher bits of
            // each pixel, packed at the bitmap's depth.
            const int mask = (1 << bitsPerPlane) - 1;
            for (LONG x = 0; x < width; ++x) {
                int v = 0;
                const size_t bit = static_cast<size_t>(x) * bitsPerPlane;
                for (int p = 0; p < planes; ++p) {
                    // With planes of 1 bit, pixel 10 lies in byte 1 and is shifted down by 8 - 1 -
                    // 2 = 5.
                    const int s = (src[p * lineBytes + bit / 8] >> (8 - bitsPerPlane - bit % 8)) & mask;
                    v |= s << (p * bitsPerPlane);
                }
                if (depth == 8) dst[x] = static_cast<BYTE>(v);
                else dst[x / 2] |= static_cast<BYTE>((x & 1) ? (v & 0x0F) : (v & 0x0F) << 4);
            }
        }
    }
    return SetFromDib(dib.data(), dib.size());
}

int CPcxImage::WriteFile(const char* path) {
    if (!path || !HasPicture()) return 0;
    // The rotated copy is what gets written, so the file shows the picture as it is now turned.
    // BuildRotatedDib refuses run-length data and a picture without a resolution, and then no file
    // is made. The object stays marked as rotated afterwards.
    m_bRotated = 1;
    if (!BuildRotatedDib() || m_rotDib.empty()) return 0;
    std::vector<BYTE> scratch;
    // dib is only a reference, and table and bits point into it, so m_rotDib and scratch must not
    // change until the palette has been written.
    const std::vector<BYTE>& dib = PlainDib(m_rotDib, scratch);
    BITMAPINFOHEADER h{};
    if (dib.empty() || !ReadDibHeader(dib.data(), dib.size(), h) || h.biHeight < 1) return 0;
    const int depth = NormaliseBitCount(h.biBitCount, h.biPlanes);
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24) return 0;
    const LONG width = h.biWidth, height = h.biHeight;
    // Bytes of one plane's line, rounded up to an even number: 101 pixels of 24 bits give 102 per
    // plane and 306 per line.
    size_t lineBytes = depth == 24 ? width : (static_cast<size_t>(width) * depth + 7) / 8;
    if (lineBytes & 1) ++lineBytes;
    const size_t stride = DibRowBytes(width, depth);
    const int entries = GetPaletteEntryCount(depth);
    const size_t tableBytes = static_cast<size_t>(GetDibColourCount(h)) * 4;
    const BYTE* table = dib.data() + kBitmapInfoHeaderSize;
    const BYTE* bits = table + tableBytes;
    if (bits + stride * height > dib.data() + dib.size()) return 0;
    // The bitmap may hold fewer colours than its depth allows; those beyond the table are written
    // as black. Channel 0 is blue, 2 is red.
    auto entry = [&](int i, int channel) -> BYTE {
        return static_cast<size_t>(i) * 4 < tableBytes ? table[4 * i + channel] : 0;
    };

    BYTE* hd = m_pcxHeader;
    // Bytes 4 to 7 stay zero, so the box starts at 0, 0 and its far corner is the size less one.
    std::memset(hd, 0, kPcxHeaderSize);
    hd[0] = kPcxMaker;
    hd[1] = 5;
    hd[2] = 1;
    hd[3] = static_cast<BYTE>(depth);
    DibPut16(hd + 8, static_cast<WORD>(width - 1));
    DibPut16(hd + 10, static_cast<WORD>(height - 1));
    DibPut16(hd + 12, static_cast<WORD>(h.biXPelsPerMeter));
    DibPut16(hd + 14, static_cast<WORD>(h.biYPelsPerMeter));
    // Only the first 16 colours fit in the header; an 8-bit picture gets its whole table after the
    // pixel data.
    for (int i = 0; i < 16 && i < entries; ++i) {
        hd[16 + 3 * i] = entry(i, 2);
        hd[16 + 3 * i + 1] = entry(i, 1);
        hd[16 + 3 * i + 2] = entry(i, 0);
    }
    hd[65] = 1;
    DibPut16(hd + 66, static_cast<WORD>(lineBytes));

    const size_t fileLine = depth == 24 ? 3 * lineBytes : lineBytes;
    std::vector<BYTE> lines(fileLine * height, 0);
    RowProgress progress(width, height);
    for (LONG i = 0; i < height; ++i) {
        progress.Row(i);
        // Turns the bottom-up rows into top-down lines, the reverse of ReadPcxBytes.
        const BYTE* src = bits + static_cast<size_t>(height - 1 - i) * stride;
        BYTE* dst = lines.data() + static_cast<size_t>(i) * fileLine;
        if (depth == 24) {
            for (LONG x = 0; x < width; ++x) {
                dst[x] = src[3 * x + 2];
                dst[lineBytes + x] = src[3 * x + 1];
                dst[2 * lineBytes + x] = src[3 * x];
            }
        } else {
            std::memcpy(dst, src, std::min(lineBytes, stride));
        }
    }
    std::vector<BYTE> file(hd, hd + kPcxHeaderSize);
    EncodePcxRuns(lines, file);
    if (depth == 8) {
        // These 769 bytes must come last in the file, as ReadPcxBytes looks for the colours from
        // its end.
        file.push_back(12);
        for (int i = 0; i < 256; ++i) {
            file.push_back(entry(i, 2));
            file.push_back(entry(i, 1));
            file.push_back(entry(i, 0));
        }
    }
    // Written beside the target and moved over it only when complete.
    try {
        CSafeSaveFile out;
        CFileException error;
        // A failed Open reports through error, while failures in Write or Close arrive as
        // exceptions. Both ways the message is noted and 0 returned.
        if (!out.Open(path, CFile::modeCreate | CFile::modeWrite, &error)) {
            SaveFailureNote::Note(error.GetErrorMessage());
            return 0;
        }
        out.Write(file.data(), static_cast<UINT>(file.size()));
        out.Close();
        return 1;
    } catch (const CException& e) {
        SaveFailureNote::Note(e.GetErrorMessage());
        return 0;
    }
}

int CTgaImage::ReadFile(const char* path) {
    m_dib.clear();
    std::vector<BYTE> bytes;
    if (!ReadPictureFileBytes(path, bytes)) return 0;
    return ReadTgaBytes(bytes);
}

int CTgaImage::ReadTgaBytes(const std::vector<BYTE>& bytes) {
    m_dib.clear();
    if (bytes.size() < 18) return 0;
    const BYTE* hd = bytes.data();
    const int idLength = hd[0], mapType = hd[1], imageType = hd[2];
    const int firstIndex = DibGet16(hd + 3), mapLength = DibGet16(hd + 5), entryBits = hd[7];
    const LONG width = DibGet16(hd + 12), height = DibGet16(hd + 14);
    const int depth = hd[16], descriptor = hd[17];
    // Types 1 to 3 are the uncompressed ones: colour-mapped, true colour and grey. Run-length
    // types have higher numbers and are refused.
    if (mapType > 1 || imageType < 1 || imageType > 3 || (depth != 8 && depth != 24)) return 0;
    if (!IsReadablePictureSize(width, height)) return 0;
    size_t at = 18 + static_cast<size_t>(idLength);
    std::vector<BYTE> dib = NewPictureDib(width, height, depth, 0, 0);
    BYTE* table = dib.data() + kBitmapInfoHeaderSize;
    if (mapType == 1) {
        // Rounded up to whole bytes, so entries of 15 bits take 2.
        const size_t entryBytes = (static_cast<size_t>(entryBits) + 7) / 8;
        const size_t mapBytes = static_cast<size_t>(mapLength) * entryBytes;
        // 1024 bytes are 256 entries of 4 bytes, the most an 8-bit picture can use.
        if (mapBytes > 1024 || at + mapBytes > bytes.size()) return 0;
        const BYTE* map = bytes.data() + at;
        // A 24-bit picture may carry a map as well; it is not used, but at must still move past it
        // to reach the pixels. Entries that would land beyond index 255 are dropped.
        for (int i = 0; i < mapLength && firstIndex + i < 256 && depth == 8; ++i) {
            const BYTE* e = map + i * entryBytes;
            BYTE* q = table + 4 * (firstIndex + i);
            if (entryBits == 15 || entryBits == 16) {
                // Five bits a channel with blue lowest; times 8, the brightest value 31 becomes
                // 248.
                const WORD w = DibGet16(e);
                q[0] = static_cast<BYTE>((w & 0x1F) * 8);
                q[1] = static_cast<BYTE>(((w >> 5) & 0x1F) * 8);
                q[2] = static_cast<BYTE>(((w >> 10) & 0x1F) * 8);
            } else if (entryBits == 24 || entryBits == 32) {
                q[0] = e[0];
                q[1] = e[1];
                q[2] = e[2];
            }
        }
        at += mapBytes;
    }
    // Grey pictures get an even ramp, which replaces whatever a map put in the table.
    if (imageType == 3 && depth == 8)
        for (int i = 0; i < 256; ++i) table[4 * i] = table[4 * i + 1] = table[4 * i + 2] = static_cast<BYTE>(i);
    // File rows have no padding, bitmap rows do: 5 pixels of 24 bits are 15 bytes in the file and
    // 16 in the bitmap, so rows are copied one at a time.
    const size_t rowBytes = static_cast<size_t>(width) * depth / 8;
    const size_t stride = DibRowBytes(width, depth);
    // The rows must all be in the file.
    if (at > bytes.size() || (bytes.size() - at) / rowBytes < static_cast<size_t>(height)) return 0;
    BYTE* bits = table + (depth == 8 ? 1024 : 0);
    // File rows normally run bottom-up like the bitmap's. With a descriptor of 32 or more the
    // first file row is the top one and goes to bitmap row height - 1.
    const bool topDown = descriptor >= 32;
    RowProgress progress(width, height);
    for (LONG r = 0; r < height; ++r) {
        progress.Row(r);
        const LONG y = topDown ? height - 1 - r : r;
        std::memcpy(bits + static_cast<size_t>(y) * stride, bytes.data() + at + r * rowBytes, rowBytes);
    }
    return SetFromDib(dib.data(), dib.size());
}
