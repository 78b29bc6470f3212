/*
 * Measures, checks, converts, loads, saves and draws packed bitmaps, each held as one byte vector.
 * CheckPackedDib decides whether a block can be used and fills the header from which the size
 * functions work. PlainDib brings core-header and run-length bitmaps to the one form the drawing
 * calls take. PaintDib and PaintDibViaBitmap draw a rectangle; PaintDibTiled cuts it into tiles
 * and hands each to one of those two. ExtractDibRect resamples, both for the tiles and for
 * PaintDib's reduction of big pictures. Failures come back as an empty vector, 0 or FALSE.
 */
#include "image/dibhelpers.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <QImage>

#include "foundation/units.h"
#include "geometry/matrix.h"
#include "image/image.h"
#include "platform/base/file.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dibbytes.h"
#include "platform/gdi/gdiobj.h"

// Of the functions below only GetDibTotalSize reads this; the check and the painters take the same
// sizes whether it is set or not.
int g_bDibUseHeaderSize = 0;

namespace {

// BMP files are written in pieces of at most this many bytes.
constexpr size_t kWritePiece = 8388608;
// Also the largest side the 16-bit fields of a core header can hold, so one limit serves both
// header kinds.
constexpr LONG kMaxSide = 65535;
constexpr LONG kTileSide = 1000;
constexpr size_t kMaxRunPixels = 255;
// A picture of more pixels than this drawn onto much fewer device pixels is
// sampled down to the device's size first instead of being converted whole.
constexpr long long kSampleAbovePixels = 1000000;

// Works on widened headers too, because ReadAnyDibHeader leaves 12 in biSize. That value is what
// tells the later steps to expect 3-byte table entries.
bool IsCore(const BITMAPINFOHEADER& h) { return h.biSize == kBitmapCoreHeaderSize; }

// Where the rows start: after the header and the table as stored.
size_t BitsOffset(const BITMAPINFOHEADER& h) { return h.biSize + GetDibPaletteBytes(h); }

}  // namespace

int GetPaletteEntryCount(int bits) {
    switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

// Three planes of 8 bits give 24, and one plane of 5 bits gives 8. A product of 0 or less falls
// into the 4-bit case.
int NormaliseBitCount(int bits, int planes) {
    const int n = bits * planes;
    if (n <= 4) return n <= 1 && n > 0 ? 1 : 4;
    if (n <= 8) return 8;
    if (n <= 16) return 16;
    if (n <= 24) return 24;
    if (n <= 32) return 32;
    return 0;
}

size_t GetDibRowBytes(const BITMAPINFOHEADER& h) { return DibRowBytes(h.biWidth, NormaliseBitCount(h.biBitCount, h.biPlanes)); }

// A height of 0 or less gives 0, since a negative one cast to size_t would become a huge size.
size_t GetDibImageSize(const BITMAPINFOHEADER& h) {
    return h.biHeight > 0 ? GetDibRowBytes(h) * static_cast<size_t>(h.biHeight) : 0;
}

size_t GetDibTotalSize(const BITMAPINFOHEADER& h) {
    const size_t image = g_bDibUseHeaderSize ? h.biSizeImage : std::max<size_t>(GetDibImageSize(h), h.biSizeImage);
    return static_cast<size_t>(GetDibHeaderSize(h)) + image;
}

// An 8-bit core bitmap has 256 × 3 = 768 bytes. After a 40-byte header, 10 colours used give 40
// bytes at any depth, and 0 colours used means the full table: 1024 bytes at 8 bits, none at 24.
size_t GetDibPaletteBytes(const BITMAPINFOHEADER& h) {
    if (IsCore(h)) return static_cast<size_t>(GetPaletteEntryCount(h.biBitCount)) * 3;
    if (h.biSize != kBitmapInfoHeaderSize) return 0;
    if (h.biClrUsed) return static_cast<size_t>(h.biClrUsed) * 4;
    return static_cast<size_t>(GetPaletteEntryCount(h.biBitCount)) * 4;
}

int GetDibColourCount(const BITMAPINFOHEADER& h) {
    if (!IsCore(h) && h.biClrUsed) return static_cast<int>(h.biClrUsed);
    return GetPaletteEntryCount(h.biBitCount);
}

// Only the layout is read here; sides, depth and table are left to CheckPackedDib. The core fields
// are 16 bits wide at offsets 4, 6, 8 and 10, and the fields a core header lacks stay 0, so its
// colour count comes from the depth.
bool ReadAnyDibHeader(const BYTE* data, size_t size, BITMAPINFOHEADER& out) {
    if (!data || size < 4) return false;
    if (DibGet32(data) != kBitmapCoreHeaderSize) return ReadDibHeader(data, size, out);
    if (size < kBitmapCoreHeaderSize) return false;
    out = BITMAPINFOHEADER{};
    out.biSize = kBitmapCoreHeaderSize;
    out.biWidth = DibGet16(data + 4);
    out.biHeight = DibGet16(data + 6);
    out.biPlanes = DibGet16(data + 8);
    out.biBitCount = DibGet16(data + 10);
    out.biCompression = BI_RGB;
    return true;
}

// The tests build on each other: the sides and the colour count are limited before any size is
// computed from them, so the products below stay small enough for size_t. On failure h may already
// hold the header that was refused.
bool CheckPackedDib(const BYTE* data, size_t size, BITMAPINFOHEADER& h, bool allowCore) {
    if (!ReadAnyDibHeader(data, size, h)) return false;
    if (h.biSize != kBitmapInfoHeaderSize && !(allowCore && IsCore(h))) return false;
    if (h.biPlanes != 1) return false;
    const int bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (h.biWidth < 1 || h.biWidth > kMaxSide || h.biHeight < 1 || h.biHeight > kMaxSide) return false;
    // A core header never counts as run-length coded, as ReadAnyDibHeader gives it BI_RGB.
    const bool rle = (h.biCompression == BI_RLE8 && bits == 8) || (h.biCompression == BI_RLE4 && bits == 4);
    if (h.biCompression != BI_RGB && !rle) return false;
    if (h.biClrUsed > 256) return false;
    // The table where the bits start for pictures (by depth) and as stored
    // (by the colours used): both must be there.
    const size_t byDepth = IsCore(h) ? 0 : static_cast<size_t>(GetDibHeaderSize(h)) - kBitmapInfoHeaderSize;
    const size_t table = std::max(byDepth, GetDibPaletteBytes(h));
    // The length of run-length data can't be computed from the sides, so the stated size is taken,
    // and 0 is refused.
    const size_t rows = rle ? h.biSizeImage : GetDibImageSize(h);
    if (rle && rows == 0) return false;
    // Run-length rows must be able to fill the picture: a run of two bytes
    // gives at most 255 pixels. A few bytes that claim a huge picture would
    // otherwise be expanded whole to be drawn.
    if (rle && static_cast<size_t>(h.biWidth) * static_cast<size_t>(h.biHeight) > rows / 2 * kMaxRunPixels)
        return false;
    // Header and table are compared first; only then is size − header − table known not to wrap
    // below zero.
    return h.biSize + table <= size && rows <= size - h.biSize - table;
}

namespace {

constexpr double kMaxPlainBytes = 256.0 * 1024 * 1024;

// Run-length rows (pairs of count and colour, escapes after a count of 0:
// 0 end of row, 1 end of picture, 2 a move right and up, 3 or more that
// many pixels as they are, padded to a whole word) into zeroed bottom-up
// rows. Nibbles (4 bits) alternate high, low within a run's colour byte.
// With rowSlots, only the rows whose slot is 0 or more are kept, each as row
// slot of rows; the others are walked over without being written.
void ExpandRunLength(const BYTE* p, size_t n, bool nibbles, LONG width, LONG height, size_t rowBytes, BYTE* rows,
                     const LONG* rowSlots = nullptr) {
    // y counts from the bottom row, as the stored rows do. The loop tests it before each code, so
    // a move beyond the top simply ends the expansion.
    LONG x = 0, y = 0;
    // Pixels beyond the width are dropped, not carried into the next row. Nibbles are combined
    // with OR, which is why the rows must be zeroed beforehand. The column's parity picks the half
    // of the byte, so a run may start at an odd column.
    const auto put = [&](int v) {
        if (x >= width) return;
        BYTE* row = rows + rowBytes * static_cast<size_t>(rowSlots ? rowSlots[y] : y);
        if (nibbles) row[x >> 1] = static_cast<BYTE>(row[x >> 1] | ((x & 1) ? v : v << 4));
        else row[x] = static_cast<BYTE>(v);
        ++x;
    };
    // True when the current row has no slot: x moves on as if the pixels had been written, held at
    // the width. It has to be asked before put, which would otherwise turn a slot of −1 into an
    // address before the rows.
    const auto skipped = [&](int pixels) {
        if (!rowSlots || rowSlots[y] >= 0) return false;
        x = static_cast<LONG>(std::min<long long>(width, static_cast<long long>(x) + pixels));
        return true;
    };
    size_t i = 0;
    while (i + 1 < n && y < height) {
        const int count = p[i], value = p[i + 1];
        i += 2;
        if (count) {
            if (skipped(count)) continue;
            // For nibbles the run's own parity picks the colour: count 3 with byte 0xAB gives A,
            // B, A, whatever column the run starts in.
            for (int k = 0; k < count && x < width; ++k) put(nibbles ? ((k & 1) ? value & 0x0F : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (i + 1 >= n) break;
            x = std::min<LONG>(width, x + p[i]);
            y += p[i + 1];
            i += 2;
        } else {
            const size_t bytes = nibbles ? (static_cast<size_t>(value) + 1) / 2 : static_cast<size_t>(value);
            // A literal stretch that is cut off ends the picture before any of it is copied, so
            // nothing is read beyond n.
            if (bytes > n - i) break;
            if (!skipped(value))
                for (int k = 0; k < value && x < width; ++k)
                    put(nibbles ? ((k & 1) ? p[i + k / 2] & 0x0F : p[i + k / 2] >> 4) : p[i + k]);
            // Five nibbles take 3 bytes and are padded to 4. The padding may lead beyond n at the
            // end of the data, and the loop condition then stops.
            i += (bytes + 1) & ~size_t(1);
        }
    }
}

}  // namespace

// The result has its own layout: an 8-bit core bitmap has its rows at 12 + 768 = 780, its plain
// form at 40 + 1024 = 1064. That's why h keeps describing the source and o the output.
std::vector<BYTE> DecodeToPlainDib(const std::vector<BYTE>& dib) {
    BITMAPINFOHEADER h{};
    if (!CheckPackedDib(dib.data(), dib.size(), h, true)) return {};
    const size_t rowBytes = DibRowBytes(h.biWidth, h.biBitCount);
    const size_t image = rowBytes * static_cast<size_t>(h.biHeight);
    const size_t entries = IsCore(h) ? static_cast<size_t>(GetPaletteEntryCount(h.biBitCount))
                                     : GetDibPaletteBytes(h) / 4;
    // Tested before the allocation and before the size is cast to a DWORD. Sides of 65535 at 32
    // bits would need about 17 billion bytes.
    if (static_cast<double>(image) > kMaxPlainBytes) return {};
    std::vector<BYTE> out(kBitmapInfoHeaderSize + entries * 4 + image, 0);
    BITMAPINFOHEADER o = h;
    o.biSize = kBitmapInfoHeaderSize;
    o.biCompression = BI_RGB;
    o.biSizeImage = static_cast<DWORD>(image);
    WriteDibHeader(o, out.data());
    const BYTE* table = dib.data() + h.biSize;
    BYTE* outTable = out.data() + kBitmapInfoHeaderSize;
    const size_t entrySize = IsCore(h) ? 3 : 4;
    // Three bytes are copied for both entry sizes; the fourth byte of each output entry stays 0.
    for (size_t k = 0; k < entries; ++k) std::memcpy(outTable + k * 4, table + k * entrySize, 3);
    const size_t at = BitsOffset(h);
    BYTE* rows = outTable + entries * 4;
    if (h.biCompression == BI_RGB) std::memcpy(rows, dib.data() + at, image);
    else
        ExpandRunLength(dib.data() + at, std::min<size_t>(h.biSizeImage, dib.size() - at), h.biCompression == BI_RLE4,
                        h.biWidth, h.biHeight, rowBytes, rows);
    return out;
}

// The result refers to dib or to scratch, so both must outlive its use. A plain bitmap is returned
// without checking its sizes, and one that can't be decoded comes back empty, so callers still
// have to check what they get.
const std::vector<BYTE>& PlainDib(const std::vector<BYTE>& dib, std::vector<BYTE>& scratch) {
    BITMAPINFOHEADER h{};
    if (ReadAnyDibHeader(dib.data(), dib.size(), h) && h.biSize == kBitmapInfoHeaderSize && h.biCompression == BI_RGB)
        return dib;
    scratch = DecodeToPlainDib(dib);
    return scratch;
}

// Earlier contents are lost, but clear keeps the memory. A block of 100 MB is kept for a bitmap of
// 60 MB and replaced for one of 40 MB.
void SizeBitmapBlock(std::vector<BYTE>& block, size_t size) {
    constexpr uintptr_t kHugePage = uintptr_t(2) << 20;
    block.clear();
    // A block already there is reused unless it would waste more than it
    // holds.
    if (block.capacity() < size || block.capacity() / 2 > size) {
        // The old block is given back before the new one is reserved, so the two are never held
        // together.
        std::vector<BYTE>().swap(block);
        block.reserve(size);
        // The whole 2 MB pages inside the block.
        const uintptr_t start = reinterpret_cast<uintptr_t>(block.data());
        // The start is rounded up and the end down to 2 MB. A block from 1 MB to 6 MB gives the
        // range 2 to 6, two whole pages; a block smaller than 2 MB gives none.
        const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
        const uintptr_t last = (start + size) & ~(kHugePage - 1);
        if (last > first) {
            ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
            // The small pages at either end are mapped together, not one
            // fault each (kernels without this simply fault them).
            constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE
            // madvise wants an address on a page boundary, hence the rounding down. The results of
            // both calls are ignored: they only affect speed.
            const uintptr_t pageStart = start & ~uintptr_t(4095);
            ::madvise(reinterpret_cast<void*>(pageStart), start + size - pageStart, kPopulateWrite);
        }
    }
    // Writes the zeros, and so has to come after the advice on how to map the pages.
    block.resize(size);
}

// Below 8 bits the target byte is read, changed and written back, so its other pixels survive and
// columns can be filled in any order. Column 10 at 1 bit is byte 1, bit 5. Neither column is
// checked against its row.
void CopyDibPixel(const BYTE* srcRow, LONG sx, BYTE* dstRow, LONG dx, int bits) {
    switch (bits) {
    case 1: {
        const int v = (srcRow[sx >> 3] >> (7 - (sx & 7))) & 1;
        dstRow[dx >> 3] = static_cast<BYTE>((dstRow[dx >> 3] & ~(0x80 >> (dx & 7))) | (v << (7 - (dx & 7))));
        break;
    }
    case 4: {
        const int v = (srcRow[sx >> 1] >> ((sx & 1) ? 0 : 4)) & 0x0F;
        const int shift = (dx & 1) ? 0 : 4;
        dstRow[dx >> 1] = static_cast<BYTE>((dstRow[dx >> 1] & ~(0x0F << shift)) | (v << shift));
        break;
    }
    case 8: dstRow[dx] = srcRow[sx]; break;
    default: {
        const int n = bits / 8;
        std::memcpy(dstRow + static_cast<size_t>(dx) * n, srcRow + static_cast<size_t>(sx) * n, static_cast<size_t>(n));
        break;
    }
    }
}

// Direct-colour depths are refused even if they carry a table. The old palette is deleted only
// after the checks, so a refused bitmap leaves it as it was.
BOOL CreateDibPalette(const std::vector<BYTE>& dib, CPalette& palette) {
    BITMAPINFOHEADER h{};
    if (!ReadAnyDibHeader(dib.data(), dib.size(), h)) return FALSE;
    if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8) return FALSE;
    const int entries = GetDibColourCount(h);
    const size_t entrySize = IsCore(h) ? 3 : 4;
    if (entries <= 0 || h.biSize + entrySize * static_cast<size_t>(entries) > dib.size()) return FALSE;
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(entries));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(entries);
    const BYTE* t = dib.data() + h.biSize;
    for (int i = 0; i < entries; ++i) {
        const BYTE* e = t + entrySize * static_cast<size_t>(i);
        // The table stores blue, green, red; a palette entry starts with red.
        lp->palPalEntry[i] = PALETTEENTRY{e[2], e[1], e[0], 0};
    }
    palette.DeleteObject();
    return palette.CreatePalette(lp);
}

// Everything after the 14 header bytes is returned unexamined, so it needs CheckPackedDib before
// use. The upper limit keeps the length within what one UINT read can take.
std::vector<BYTE> ReadDibFile(CFile& file) {
    const ULONGLONG length = file.GetLength();
    BYTE fileHeader[kBmpFileHeaderSize];
    if (length < kBmpFileHeaderSize || length > 0x7FFFFFFF) return {};
    if (file.Read(fileHeader, kBmpFileHeaderSize) != kBmpFileHeaderSize || fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return {};
    std::vector<BYTE> dib(static_cast<size_t>(length - kBmpFileHeaderSize));
    if (!dib.empty() && file.Read(dib.data(), static_cast<UINT>(dib.size())) != dib.size()) return {};
    return dib;
}

// A picture of 100 × 50 at 24 bits has rows of 300 bytes, so the image takes 15000, the file
// 15054, and the bits start at 54. For uncompressed data the caller's own header is updated as
// well. Bytes beyond the computed body are not written.
int WriteDibFile(std::vector<BYTE>& dib, CFile& file) {
    BITMAPINFOHEADER h{};
    if (!ReadDibHeader(dib.data(), dib.size(), h) || h.biSize != kBitmapInfoHeaderSize) return 0;
    const size_t palette = GetDibPaletteBytes(h);
    const bool rle = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
    const size_t image = rle ? h.biSizeImage : GetDibImageSize(h);
    const size_t body = kBitmapInfoHeaderSize + palette + image;
    if (body > dib.size()) return 0;
    if (!rle) {
        h.biSizeImage = static_cast<DWORD>(image);
        WriteDibHeader(h, dib.data());
    }
    BYTE fileHeader[kBmpFileHeaderSize] = {'B', 'M'};
    DibPut32(fileHeader + 2, static_cast<DWORD>(kBmpFileHeaderSize + body));
    DibPut32(fileHeader + 10, static_cast<DWORD>(kBmpFileHeaderSize + kBitmapInfoHeaderSize + palette));
    file.Write(fileHeader, kBmpFileHeaderSize);
    for (size_t at = 0; at < body; at += kWritePiece)
        file.Write(dib.data() + at, static_cast<UINT>(std::min(kWritePiece, body - at)));
    return 1;
}

// Draws through StretchDIBits, and puts the context's stretch mode and palette back afterwards.
int PaintDib(CDC* dc, const RECT& dest, const std::vector<BYTE>& stored, const RECT& src, CPalette* palette) {
    if (!dc) return 0;
    // A big picture drawn onto far fewer device pixels (a preview, a distant
    // zoom) is first sampled down to them: the device would otherwise take
    // all of it, expanded and converted to 32 bits.
    const long long sw = static_cast<long long>(src.right) - src.left, sh = static_cast<long long>(src.bottom) - src.top;
    if (sw > 0 && sh > 0 && sw * sh > kSampleAbovePixels) {
        RECT device = dest;
        dc->LPtoDP(&device);
        // Limited to the source's size, so this step only ever reduces: 4000 × 3000 pixels shown
        // on 800 × 600 become 800 × 600. The second call then finds nothing left to reduce, which
        // ends the recursion. If sampling fails, the whole picture is drawn below.
        const long long ow = std::min(sw, std::llabs(static_cast<long long>(device.right) - device.left));
        const long long oh = std::min(sh, std::llabs(static_cast<long long>(device.bottom) - device.top));
        BITMAPINFOHEADER h{};
        if (ow > 0 && oh > 0 && ow * oh < sw * sh && ReadAnyDibHeader(stored.data(), stored.size(), h) &&
            h.biHeight > 0) {
            // The source counts its rows from the bottom; the sampler from
            // the top, inclusive.
            const RECT part = {src.left, h.biHeight - src.bottom, src.right - 1, h.biHeight - src.top - 1};
            const std::vector<BYTE> small =
                ExtractDibRect(stored, {0, 0, static_cast<LONG>(ow) - 1, static_cast<LONG>(oh) - 1}, part);
            if (!small.empty())
                return PaintDib(dc, dest, small, {0, 0, static_cast<LONG>(ow), static_cast<LONG>(oh)}, palette);
        }
    }
    std::vector<BYTE> scratch;
    const std::vector<BYTE>& dib = PlainDib(stored, scratch);
    BITMAPINFOHEADER h{};
    // Also catches the empty vector PlainDib gives for a bitmap it could not decode.
    if (!CheckPackedDib(dib.data(), dib.size(), h)) return 0;
    CPalette* old = palette ? dc->SelectPalette(palette, TRUE) : nullptr;
    const int oldMode = dc->SetStretchBltMode(COLORONCOLOR);
    // The header as read field by field, then the colour table as stored.
    std::vector<BYTE> infoCopy(dib.begin(), dib.begin() + static_cast<std::ptrdiff_t>(BitsOffset(h)));
    // The copy has room for this, as the bits of a checked plain bitmap start at byte 40 or later.
    std::memcpy(infoCopy.data(), &h, sizeof h);
    const auto* info = reinterpret_cast<const BITMAPINFO*>(infoCopy.data());
    const int result = dc->StretchDIBits(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, src.left,
                                         src.top, src.right - src.left, src.bottom - src.top,
                                         dib.data() + BitsOffset(h), info, DIB_RGB_COLORS, SRCCOPY);
    dc->SetStretchBltMode(oldMode);
    if (old) dc->SelectPalette(old, TRUE);
    return result;
}

int PaintDibViaBitmap(CDC* dc, const RECT& dest, const std::vector<BYTE>& stored, const RECT& src,
                      CPalette* palette) {
    if (!dc) return 0;
    std::vector<BYTE> scratch;
    const std::vector<BYTE>& dib = PlainDib(stored, scratch);
    CPalette* old = palette ? dc->SelectPalette(palette, FALSE) : nullptr;
    if (palette) dc->RealizePalette();
    QImage image;
    CBitmap bitmap;
    const bool made = PackedDibToImage(dib.data(), dib.size(), image) && bitmap.CreateFromImage(image);
    // Put back before the result is looked at, so a failed conversion also leaves the context with
    // its old palette.
    if (old) dc->SelectPalette(old, FALSE);
    if (!made) return 0;
    CDC mem;
    mem.CreateCompatibleDC(dc);
    CBitmapGuard selected(&mem, &bitmap);
    const int oldMode = dc->SetStretchBltMode(COLORONCOLOR);
    const BOOL ok = dc->StretchBlt(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, &mem, src.left,
                                   src.top, src.right - src.left, src.bottom - src.top, SRCCOPY);
    dc->SetStretchBltMode(oldMode);
    return ok;
}

// Run-length data is expanded once here, not again for every tile. The result is that of the last
// tile; a tile that fails ends the drawing with 0, and those already drawn stay.
int PaintDibTiled(CDC* dc, const RECT& dest, const std::vector<BYTE>& stored, const RECT& src, CPalette* palette,
                  bool viaBitmap) {
    std::vector<BYTE> scratch;
    const std::vector<BYTE>& dib = PlainDib(stored, scratch);
    const LONG sw = src.right - src.left, sh = src.bottom - src.top;
    // Rounded up: 2500 pixels make 3 columns with edges at 0, 833, 1666 and 2500.
    const LONG columns = sw > kTileSide ? (sw + kTileSide - 1) / kTileSide : 1;
    const LONG rows = sh > kTileSide ? (sh + kTileSide - 1) / kTileSide : 1;
    const LONG dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    int result = 0;
    for (LONG i = 0; i < rows; ++i) {
        for (LONG j = 0; j < columns; ++j) {
            RECT d, s;
            // Each edge is computed from the whole length, so rounding doesn't add up and a tile
            // starts exactly where the one before it ended. The long long product can't overflow.
            d.top = dest.top + static_cast<LONG>(static_cast<long long>(i) * dh / rows);
            d.bottom = i + 1 == rows ? dest.bottom : dest.top + static_cast<LONG>(static_cast<long long>(i + 1) * dh / rows);
            d.left = dest.left + static_cast<LONG>(static_cast<long long>(j) * dw / columns);
            d.right = j + 1 == columns ? dest.right
                                       : dest.left + static_cast<LONG>(static_cast<long long>(j + 1) * dw / columns);
            s.top = src.top + static_cast<LONG>(static_cast<long long>(i) * sh / rows);
            s.bottom = i + 1 == rows ? src.bottom : src.top + static_cast<LONG>(static_cast<long long>(i + 1) * sh / rows);
            s.left = src.left + static_cast<LONG>(static_cast<long long>(j) * sw / columns);
            s.right = j + 1 == columns ? src.right
                                       : src.left + static_cast<LONG>(static_cast<long long>(j + 1) * sw / columns);
            const std::vector<BYTE> tile = ExtractDibRect(dib, d, s);
            if (tile.empty()) return 0;
            const RECT all = {0, 0, d.right - d.left, d.bottom - d.top};
            result = viaBitmap ? PaintDibViaBitmap(dc, d, tile, all, palette) : PaintDib(dc, d, tile, all, palette);
            if (!result) return result;
        }
    }
    return result;
}

// Walks the output pixels and looks up the nearest source pixel for each. Pixels are copied whole,
// never mixed, so palette indexes keep their meaning. Output pixels that fall outside the source
// stay 0.
std::vector<BYTE> ExtractDibRect(const std::vector<BYTE>& given, const RECT& dest, const RECT& src) {
    BITMAPINFOHEADER h{};
    if (!CheckPackedDib(given.data(), given.size(), h, true)) return {};
    // Run-length rows are expanded further down, only those sampled.
    const bool rle = h.biCompression != BI_RGB;
    std::vector<BYTE> scratch;
    const std::vector<BYTE>& dib = rle ? given : PlainDib(given, scratch);
    // Fills h again, now from the form actually read: for a core bitmap biSize changes from 12 to
    // 40, and the start of the bits with it.
    if (!CheckPackedDib(dib.data(), dib.size(), h)) return {};
    if (IsRectEmpty(&dest) || IsRectEmpty(&src)) return {};
    const LONG ow = dest.right - dest.left + 1, oh = dest.bottom - dest.top + 1;
    // Computed in double, because the product of two LONG sides could overflow.
    if (static_cast<double>(ow) * oh * h.biBitCount / 8 > 256.0 * 1024 * 1024) return {};
    AffineMatrix m, move;
    // The matrix leads from source to output and is then inverted. With 100 source pixels on 50
    // output pixels the scale is 0.5, so output pixel 10 reads source pixel 20.
    MatrixScaleAbout(m, static_cast<double>(ow) / (src.right - src.left + 1),
                     static_cast<double>(oh) / (src.bottom - src.top + 1), src.left, src.top);
    MatrixTranslate(move, dest.left - src.left, dest.top - src.top);
    MatrixMultiply(m, move);
    AffineMatrix inv;
    if (!MatrixInverse(m, inv)) return {};
    const int bits = h.biBitCount;
    const size_t table = static_cast<size_t>(GetPaletteEntryCount(bits)) * 4;
    const size_t rowBytes = DibRowBytes(ow, bits);
    std::vector<BYTE> out(kBitmapInfoHeaderSize + table + rowBytes * static_cast<size_t>(oh), 0);
    BITMAPINFOHEADER o = h;
    o.biCompression = BI_RGB;
    o.biWidth = ow;
    o.biHeight = oh;
    o.biSizeImage = static_cast<DWORD>(rowBytes * static_cast<size_t>(oh));
    WriteDibHeader(o, out.data());
    const size_t stored = GetDibPaletteBytes(h);
    std::memcpy(out.data() + kBitmapInfoHeaderSize, dib.data() + kBitmapInfoHeaderSize, std::min(table, stored));
    const size_t srcRowBytes = DibRowBytes(h.biWidth, bits);
    const BYTE* srcBits = dib.data() + BitsOffset(h);
    // Used both to choose the rows to expand and to read them, so the two passes round alike and
    // agree on the row.
    const auto sourceRow = [&](double px, double py) {
        return RoundToNearest(px * inv.m[0][1] + py * inv.m[1][1] + inv.m[2][1]);
    };
    // Of run-length rows, those the output rows read (the mapping only
    // scales and moves: one source row an output row), each in a slot.
    std::vector<LONG> rowSlots;
    std::vector<BYTE> expanded;
    if (rle) {
        rowSlots.assign(static_cast<size_t>(h.biHeight), -1);
        LONG used = 0;
        for (LONG i = 0; i < oh; ++i) {
            const int y = sourceRow(dest.left, dest.top + i);
            if (y < 0 || y >= h.biHeight) continue;
            // Slots are indexed by stored row, from the bottom, as ExpandRunLength counts them.
            // When enlarging, several output rows share one slot.
            LONG& slot = rowSlots[static_cast<size_t>(h.biHeight - 1 - y)];
            if (slot < 0) slot = used++;
        }
        expanded.assign(srcRowBytes * static_cast<size_t>(used), 0);
        const size_t at = BitsOffset(h);
        ExpandRunLength(srcBits, std::min<size_t>(h.biSizeImage, dib.size() - at), h.biCompression == BI_RLE4,
                        h.biWidth, h.biHeight, srcRowBytes, expanded.data(), rowSlots.data());
    }
    BYTE* outBits = out.data() + kBitmapInfoHeaderSize + table;
    for (LONG i = 0; i < oh; ++i) {
        // i counts from the top, while the output is stored from the bottom: row 0 goes last.
        BYTE* row = outBits + rowBytes * static_cast<size_t>(oh - 1 - i);
        for (LONG j = 0; j < ow; ++j) {
            const double px = dest.left + j, py = dest.top + i;
            const int x = RoundToNearest(px * inv.m[0][0] + py * inv.m[1][0] + inv.m[2][0]);
            const int y = sourceRow(px, py);
            if (x < 0 || x >= h.biWidth || y < 0 || y >= h.biHeight) continue;
            const size_t storedRow = static_cast<size_t>(h.biHeight - 1 - y);
            if (rle && rowSlots[storedRow] < 0) continue;
            const BYTE* from = rle ? expanded.data() + srcRowBytes * static_cast<size_t>(rowSlots[storedRow])
                                   : srcBits + srcRowBytes * storedRow;
            CopyDibPixel(from, x, row, j, bits);
        }
    }
    return out;
}
