/*
 * Holds a picture as one packed bitmap block and does the pixel, palette, alpha, loading and
 * saving work on it. Allocate builds the block, SetPointers derives m_pDib and m_pBits from it,
 * and pixel and palette access go through those pointers. m_head and m_stride describe the block
 * and must match it before an offset is computed; m_head is also stored in the block's first
 * bytes, so the two are kept in step with WriteDibHeader. Loading fills a temporary codec whose
 * buffers TakeOver moves here, while saving points a temporary codec at this image's buffers
 * through BorrowFrom. A non-null m_pOwner marks that borrowed state.
 */
#include "image/rasterimage.h"

#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "image/dibhelpers.h"
#include "machine/pathwalk.h"
#include "platform/base/exceptions.h"
#include "platform/base/file.h"
#include "platform/gdi/dibbytes.h"
#include "platform/gdi/gdiobj.h"

namespace {

constexpr double kInchesPerMetre = 39.37007874015748;
// Pictures beyond this many bytes of pixels are refused rather than allocated.
constexpr size_t kMaxPixelBytes = 1024u * 1024 * 1024;

// The system's reason for an errno value on the file, in the user's words
// (as a failed write of the file itself gives it).
CString SystemReason(int osError, const char* path) {
    return CFileException(CFileException::OsErrorToException(osError), osError, path).GetErrorMessage();
}

// Depths between the steps go up, so 2 becomes 4 and 16 or 32 become 24. The rest of the class
// relies on this: above 8 bits a pixel is taken to be 3 bytes.
int RoundBits(int bits) {
    if (bits <= 1) return 1;
    if (bits <= 4) return 4;
    if (bits <= 8) return 8;
    return 24;
}

// Each pass clears the lowest set bit, so the loop runs once per set bit: 0x7C00 gives 5.
int MaskBits(DWORD mask) {
    int n = 0;
    for (; mask; mask &= mask - 1) ++n;
    return n;
}

// The channel of a bit-field pixel moved into the high bits of a byte.
BYTE MaskedChannel(DWORD pixel, DWORD mask) {
    // Without a set bit the search for the lowest one below would find no end.
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const int n = MaskBits(mask);
    DWORD v = (pixel & mask) >> shift;
    // A wide channel keeps its top 8 bits. A narrow one is shifted up with zeros below, so a full
    // 5-bit value of 31 becomes 248, not 255. The mask's bits are taken to be adjacent.
    if (n >= 8) return static_cast<BYTE>(v >> (n - 8));
    return static_cast<BYTE>(v << (8 - n));
}

}  // namespace

CRasterImage::CRasterImage(DWORD formatCode) {
    m_head.biSize = kBitmapInfoHeaderSize;
    m_info.format = formatCode;
    // No block exists yet, so this sets the attribute and the header field without writing header
    // bytes: 72 dpi gives 2835 pixels per metre.
    SetDpiX(72);
    SetDpiY(72);
}

CRasterImage::CRasterImage(const CRasterImage& source, bool copyPixels, bool copySelection, bool copyAlpha) {
    m_head.biSize = kBitmapInfoHeaderSize;
    // The attributes are copied first, then Allocate resets the colour type and selection box for
    // the new bitmap. The alpha and selection steps below restore those two when they are copied
    // as well.
    m_info = source.m_info;
    // Allocate leaves the resolution fields alone and writes them into the new block's header, so
    // they are set before it runs.
    m_head.biXPelsPerMeter = source.m_head.biXPelsPerMeter;
    m_head.biYPelsPerMeter = source.m_head.biYPelsPerMeter;
    if (!source.m_pDib) return;
    if (!Allocate(source.Width(), source.Height(), source.Bits(), source.m_info.format)) return;
    if (copyPixels) std::memcpy(m_pDib, source.m_pDib, GetDibSize());
    else if (source.ColoursUsed())
        std::memcpy(GetPaletteTable(), source.GetPaletteTable(), std::min(source.ColoursUsed(), 256) * 4);
    if (copySelection && source.m_pSelection) {
        m_selection.assign(source.m_pSelection, source.m_pSelection + AlphaBytes());
        m_pSelection = m_selection.data();
        m_info.selection = source.m_info.selection;
    }
    if (copyAlpha && source.m_pAlpha) {
        m_alpha.assign(source.m_pAlpha, source.m_pAlpha + AlphaBytes());
        m_pAlpha = m_alpha.data();
        m_info.colourType = source.m_info.colourType;
    }
}

// The vectors free what this image owns; borrowed pointers are simply dropped, since a borrowing
// image's own vectors are empty.
CRasterImage::~CRasterImage() = default;

// Leaves m_head, m_stride and m_info as they were, so an image is known to be empty by its null
// m_pDib and not by its size. In a borrowing image this ends the loan without touching the owner's
// buffers.
void CRasterImage::FreeAll() {
    m_block.clear();
    m_block.shrink_to_fit();
    m_selection.clear();
    m_alpha.clear();
    m_pDib = m_pBits = m_pSelection = m_pAlpha = nullptr;
    m_pOwner = nullptr;
}

// Needs m_head.biClrUsed to be right already, because the rows start after the colour table: at
// byte 40 + 4 * 256 = 1064 for 8 bits, at byte 40 for 24 bits.
void CRasterImage::SetPointers() {
    m_pDib = m_block.empty() ? nullptr : m_block.data();
    m_pBits = m_pDib ? m_pDib + kBitmapInfoHeaderSize + 4 * m_head.biClrUsed : nullptr;
}

// One byte per pixel for both the alpha channel and the selection mask, with no row padding: 10 by
// 2 pixels take 20 bytes. A negative size counts as zero.
size_t CRasterImage::AlphaBytes() const {
    return static_cast<size_t>(std::max<LONG>(0, m_head.biWidth)) * static_cast<size_t>(std::max<LONG>(0, m_head.biHeight));
}

void CRasterImage::TakeOver(CRasterImage& source) {
    // Taking over from itself would free the very buffers about to be moved.
    if (&source == this) return;
    FreeAll();
    m_head = source.m_head;
    m_stride = source.m_stride;
    m_info = source.m_info;
    if (source.m_pOwner) {
        // A borrowed bitmap is copied: its owner keeps it.
        m_block.assign(source.m_pDib, source.m_pDib + source.GetDibSize());
        if (source.m_pSelection) m_selection.assign(source.m_pSelection, source.m_pSelection + AlphaBytes());
        if (source.m_pAlpha) m_alpha.assign(source.m_pAlpha, source.m_pAlpha + AlphaBytes());
    } else {
        // Moving the vectors hands over their memory without copying pixels. The raw pointers are
        // then derived again from the vectors, which serves the copied case too.
        m_block = std::move(source.m_block);
        m_selection = std::move(source.m_selection);
        m_alpha = std::move(source.m_alpha);
    }
    SetPointers();
    m_pSelection = m_selection.empty() ? nullptr : m_selection.data();
    m_pAlpha = m_alpha.empty() ? nullptr : m_alpha.data();
    source.FreeAll();
    // The source's size is cleared along with its pointers, so it doesn't describe pixels it no
    // longer has.
    source.m_head = BITMAPINFOHEADER{};
    source.m_info = Info{};
    source.m_stride = 0;
}

// Copies pointers, not pixels, so the source must outlive the loan and keep its buffers in place.
// A pixel changed through this image changes in the source as well.
void CRasterImage::BorrowFrom(CRasterImage& source) {
    FreeAll();
    m_head = source.m_head;
    m_stride = source.m_stride;
    m_info = source.m_info;
    m_pDib = source.m_pDib;
    m_pBits = source.m_pBits;
    m_pSelection = source.m_pSelection;
    m_pAlpha = source.m_pAlpha;
    m_pOwner = &source;
}

// The old picture is gone even when the request is refused. Callers test the result before using
// rows or palette.
BYTE* CRasterImage::Allocate(LONG width, LONG height, int bits, DWORD formatCode) {
    FreeAll();
    if (width < 1 || height < 1) return nullptr;
    bits = RoundBits(bits);
    // The colour table always has its full length for the depth: 2, 16 or 256 entries, and none at
    // 24 bits.
    const int colours = bits <= 8 ? 1 << bits : 0;
    const size_t stride = DibRowBytes(width, bits);
    // The product is formed in floating point so that a huge size can't wrap round and pass the
    // limit. The limit covers the rows, not the header and colour table.
    if (stride == 0 || static_cast<double>(stride) * height > kMaxPixelBytes) return nullptr;
    m_head.biSize = kBitmapInfoHeaderSize;
    m_head.biWidth = width;
    m_head.biHeight = height;
    m_head.biPlanes = 1;
    m_head.biBitCount = static_cast<WORD>(bits);
    m_head.biCompression = BI_RGB;
    m_head.biClrUsed = static_cast<DWORD>(colours);
    m_head.biClrImportant = 0;
    m_stride = stride;
    m_head.biSizeImage = static_cast<DWORD>(stride * height);
    m_info.colourType = bits <= 8 ? kPaletteColours : kTrueColour;
    m_info.format = formatCode;
    // The box has its left edge at the width and its right edge at 0, an inverted rectangle that
    // encloses nothing; FreeSelection sets the same value.
    m_info.selection = {width, 0, 0, height};
    try {
        // GetDibSize reads m_head and m_stride, so both are filled in before this. The zero fill
        // also makes each palette entry black.
        m_block.assign(GetDibSize(), 0);
    } catch (const std::bad_alloc&) {
        m_block.clear();
        return nullptr;
    }
    WriteDibHeader(m_head, m_block.data());
    SetPointers();
    return m_pDib;
}

// Goes through a packed 24-bit bitmap and CreateFromGlobalDib, so there is one path for filling
// the block. The current picture is dropped first, even when the bitmap has no image.
bool CRasterImage::CreateFromBitmap(const CBitmap& bitmap) {
    FreeAll();
    const QImage* image = bitmap.Image();
    if (!image || image->isNull()) return false;
    const std::vector<BYTE> dib = ImageToPackedDib(*image, 24);
    if (!CreateFromGlobalDib(dib)) {
        SetLastError("GetDIBits failed");
        return false;
    }
    return true;
}

// The bytes must not lie in this image's own block, since FreeAll releases that before they are
// read. All checks on the layout come before the new block is allocated.
bool CRasterImage::CreateFromGlobalDib(const BYTE* dib, size_t size) {
    FreeAll();
    BITMAPINFOHEADER h{};
    // The size is tested before the header is read. A height below 1 is refused, which excludes
    // bitmaps stored from the top row down.
    if (!dib || size < kBitmapInfoHeaderSize || DibGet32(dib) != kBitmapInfoHeaderSize ||
        !ReadDibHeader(dib, size, h) || h.biWidth < 1 || h.biHeight < 1 || h.biPlanes != 1) {
        SetLastError("Unsupported DIB layout");
        return false;
    }
    const int bits = h.biBitCount;
    const bool masks = h.biCompression == BI_BITFIELDS;
    const bool plain = h.biCompression == BI_RGB;
    if (!(plain && (bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32)) &&
        !(masks && (bits == 16 || bits == 32))) {
        SetLastError("Unsupported DIB layout");
        return false;
    }
    const int entries = bits <= 8 ? 1 << bits : 0;
    // A count of 0 means the full table. With 8 bits and a count of 16, 64 bytes of table are
    // read, and the other 240 entries stay as Allocate zeroed them.
    const size_t stated = h.biClrUsed && bits <= 8 ? std::min<size_t>(h.biClrUsed, entries) : entries;
    if (bits <= 8 && h.biClrUsed > static_cast<DWORD>(entries)) {
        SetLastError("Unsupported DIB layout");
        return false;
    }
    // Bit-field bitmaps have three 4-byte masks between header and pixels, so their rows start at
    // byte 52.
    size_t offset = kBitmapInfoHeaderSize + (masks ? 12 : stated * 4);
    const size_t srcStride = DibRowBytes(h.biWidth, bits);
    // The order matters: offset is compared before it is subtracted, and the stride is tested
    // before it divides. Dividing the bytes left by the stride avoids a product of stride and
    // height that could overflow.
    if (offset > size || srcStride == 0 || (size - offset) / srcStride < static_cast<size_t>(h.biHeight)) {
        SetLastError("Unsupported DIB layout");
        return false;
    }
    // Pixels per metre are rounded to whole dots per inch, and SetDpiX derives the header field
    // from that again. A stated 2834 gives 71.98, so 72 dpi, and is stored as 2835.
    const LONG dpiX = static_cast<LONG>(std::floor(h.biXPelsPerMeter * 0.0254 + 0.5));
    const LONG dpiY = static_cast<LONG>(std::floor(h.biYPelsPerMeter * 0.0254 + 0.5));
    m_head.biXPelsPerMeter = h.biXPelsPerMeter;
    m_head.biYPelsPerMeter = h.biYPelsPerMeter;
    if (!Allocate(h.biWidth, h.biHeight, bits, 0)) {
        SetLastError("Not enough memory");
        return false;
    }
    SetDpiX(dpiX);
    SetDpiY(dpiY);
    WriteDibHeader(m_head, m_pDib);
    const BYTE* src = dib + offset;
    if (bits <= 8 || bits == 24) {
        if (stated) std::memcpy(GetPaletteTable(), dib + kBitmapInfoHeaderSize, stated * 4);
        // These depths pass through RoundBits unchanged, so source and destination rows have the
        // same length and are copied with their padding.
        for (LONG y = 0; y < h.biHeight; ++y) std::memcpy(Row(y), src + y * srcStride, m_stride);
        return true;
    }
    // Default masks for 16 bits are 5-5-5 and for 32 bits one byte per channel; masks in the
    // bitmap replace them, stored as red, green, blue.
    DWORD red = 0x7C00, green = 0x03E0, blue = 0x001F;
    if (bits == 32) red = 0xFF0000, green = 0xFF00, blue = 0xFF;
    if (masks) {
        red = DibGet32(dib + 40);
        green = DibGet32(dib + 44);
        blue = DibGet32(dib + 48);
    }
    for (LONG y = 0; y < h.biHeight; ++y) {
        const BYTE* s = src + y * srcStride;
        BYTE* d = Row(y);
        for (LONG x = 0; x < h.biWidth; ++x) {
            const DWORD p = bits == 16 ? DibGet16(s + 2 * x) : DibGet32(s + 4 * x);
            // Rows hold blue first, then green and red. A 5-5-5 pixel of 0x7FFF becomes 248, 248,
            // 248.
            d[3 * x] = MaskedChannel(p, blue);
            d[3 * x + 1] = MaskedChannel(p, green);
            d[3 * x + 2] = MaskedChannel(p, red);
        }
    }
    return true;
}

bool CRasterImage::IsInside(LONG x, LONG y) const {
    // The null test comes first because m_head can still hold a size after the block is freed.
    return m_pDib && x >= 0 && y >= 0 && x < m_head.biWidth && y < m_head.biHeight;
}

BYTE CRasterImage::GetIndexAt(LONG x, LONG y) const {
    if (!m_pDib || m_head.biBitCount > 8) return 0;
    // A position outside the picture reads as the transparent index, or 0 if there is none, so
    // callers may look past the edges.
    if (!IsInside(x, y)) return m_info.transIndex != -1 ? static_cast<BYTE>(m_info.transIndex) : 0;
    const BYTE* row = Row(y);
    switch (m_head.biBitCount) {
    case 8: return row[x];
    // The left pixel of a pair is in the high four bits, and at 1 bit the leftmost pixel is bit 7.
    // For x = 10 at 1 bit that is byte 1, shifted right by 5.
    case 4: return (x & 1) ? row[x / 2] & 0x0F : row[x / 2] >> 4;
    default: return (row[x / 8] >> (7 - x % 8)) & 1;
    }
}

// Pixels packed into the same byte keep their values. Index bits too high for the depth are
// dropped, and a position outside is ignored.
void CRasterImage::SetIndexAt(LONG x, LONG y, BYTE index) {
    if (!IsInside(x, y) || m_head.biBitCount > 8) return;
    BYTE* row = Row(y);
    switch (m_head.biBitCount) {
    case 8: row[x] = index; break;
    case 4:
        if (x & 1) row[x / 2] = static_cast<BYTE>((row[x / 2] & 0xF0) | (index & 0x0F));
        else row[x / 2] = static_cast<BYTE>((row[x / 2] & 0x0F) | (index << 4));
        break;
    default: {
        const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
        row[x / 8] = (index & 1) ? (row[x / 8] | bit) : (row[x / 8] & ~bit);
    }
    }
}

RGBQUAD CRasterImage::GetColorAt(LONG x, LONG y) const {
    if (!m_pDib) return {0, 0, 0, 0};
    if (!IsInside(x, y)) {
        // In true colour, transIndex serves just as the switch that says a transparent colour
        // exists; the colour itself is in transColour.
        if (m_head.biBitCount > 8) return m_info.transIndex != -1 ? m_info.transColour : RGBQUAD{0, 0, 0, 0};
        return m_info.transIndex != -1 ? GetPaletteQuad(m_info.transIndex) : RGBQUAD{0, 0, 0, 0};
    }
    if (m_head.biBitCount <= 8) return GetPaletteQuad(GetIndexAt(x, y));
    const BYTE* p = Row(y) + 3 * x;
    return {p[0], p[1], p[2], 0};
}

void CRasterImage::SetColorAt(LONG x, LONG y, COLORREF colour) {
    if (!IsInside(x, y)) return;
    const RGBQUAD q = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
    if (m_head.biBitCount <= 8) {
        // With a palette the colour is approximated by the closest existing entry; the palette
        // itself is not changed.
        SetIndexAt(x, y, static_cast<BYTE>(NearestPaletteIndex(q)));
        return;
    }
    BYTE* p = Row(y) + 3 * x;
    p[0] = q.rgbBlue;
    p[1] = q.rgbGreen;
    p[2] = q.rgbRed;
}

// Starts a channel of zeros, replacing one that is there. A borrowing image is refused, because
// its channel belongs to the owner.
void CRasterImage::CreateAlpha() {
    if (!m_pDib || m_pOwner) return;
    m_alpha.assign(AlphaBytes(), 0);
    m_pAlpha = m_alpha.data();
    if (m_head.biBitCount == 24) m_info.colourType = kTrueColourAlpha;
}

void CRasterImage::FreeAlpha() {
    // A borrowing image just forgets the pointer, and the owner's channel remains.
    if (!m_pOwner) m_alpha.clear();
    m_pAlpha = nullptr;
    if (m_head.biBitCount == 24) m_info.colourType = kTrueColour;
}

void CRasterImage::FillAlpha(BYTE level) {
    if (m_pAlpha) std::memset(m_pAlpha, level, AlphaBytes());
}

void CRasterImage::SetAlphaAt(LONG x, LONG y, BYTE alpha) {
    // The row step is the width itself, not m_stride, since alpha rows have no padding.
    if (m_pAlpha && IsInside(x, y)) m_pAlpha[static_cast<size_t>(y) * m_head.biWidth + x] = alpha;
}

BYTE CRasterImage::GetAlphaAt(LONG x, LONG y) const {
    return m_pAlpha && IsInside(x, y) ? m_pAlpha[static_cast<size_t>(y) * m_head.biWidth + x] : 0;
}

// Works in place and leaves the colour pixels alone, so the caller mirrors those separately. On a
// borrowing image the owner's channel is the one reversed.
void CRasterImage::MirrorAlpha() {
    if (!m_pAlpha) return;
    const size_t width = static_cast<size_t>(std::max<LONG>(0, m_head.biWidth));
    for (LONG y = 0; y < m_head.biHeight; ++y) {
        BYTE* row = m_pAlpha + static_cast<size_t>(y) * width;
        std::reverse(row, row + width);
    }
}

void CRasterImage::FreeSelection() {
    if (!m_pOwner) m_selection.clear();
    m_pSelection = nullptr;
    m_info.selection = {m_head.biWidth, 0, 0, m_head.biHeight};
}

// The pointer leads into the block and goes stale once the block is freed or allocated again.
// True-colour images have no table and give null.
RGBQUAD* CRasterImage::GetPaletteTable() const {
    if (!m_pDib || m_head.biClrUsed == 0) return nullptr;
    return reinterpret_cast<RGBQUAD*>(m_pDib + kBitmapInfoHeaderSize);
}

RGBQUAD CRasterImage::GetPaletteQuad(int index) const {
    const RGBQUAD* table = GetPaletteTable();
    // An index outside the table reads as black, so a caller that must tell the difference uses
    // GetPaletteRgb.
    if (!table || index < 0 || index >= ColoursUsed()) return {0, 0, 0, 0};
    return table[index];
}

void CRasterImage::SetPaletteQuad(int index, RGBQUAD quad) {
    RGBQUAD* table = GetPaletteTable();
    if (table && index >= 0 && index < ColoursUsed()) table[index] = quad;
}

void CRasterImage::SetPaletteColor(int index, BYTE red, BYTE green, BYTE blue, BYTE alpha) {
    // RGBQUAD starts with blue, hence the reversed order; alpha goes into its fourth byte.
    SetPaletteQuad(index, {blue, green, red, alpha});
}

// On failure the three outputs keep their previous values.
bool CRasterImage::GetPaletteRgb(int index, BYTE& red, BYTE& green, BYTE& blue) const {
    if (!GetPaletteTable() || index < 0 || index >= ColoursUsed()) return false;
    const RGBQUAD q = GetPaletteQuad(index);
    red = q.rgbRed;
    green = q.rgbGreen;
    blue = q.rgbBlue;
    return true;
}

void CRasterImage::SetPaletteTable(const RGBQUAD* entries, int count) {
    RGBQUAD* table = GetPaletteTable();
    if (!table || !entries || count <= 0) return;
    // The entries must not overlap this image's own table, as memcpy doesn't allow that. Fourth
    // bytes are copied too, whereas the triple and channel versions set them to 0.
    std::memcpy(table, entries, static_cast<size_t>(std::min(count, ColoursUsed())) * sizeof(RGBQUAD));
}

void CRasterImage::SetPaletteRgb(const BYTE* triples, int count) {
    if (!GetPaletteTable() || !triples) return;
    for (int i = 0; i < std::min(count, ColoursUsed()); ++i)
        SetPaletteColor(i, triples[3 * i], triples[3 * i + 1], triples[3 * i + 2]);
}

void CRasterImage::SetPaletteChannels(int count, const BYTE* red, const BYTE* green, const BYTE* blue) {
    if (!GetPaletteTable() || !red) return;
    // Green is settled before blue, so a lone red array ends up serving all three channels and
    // gives greys.
    if (!green) green = red;
    if (!blue) blue = green;
    for (int i = 0; i < std::min(count, ColoursUsed()); ++i) SetPaletteColor(i, red[i], green[i], blue[i]);
}

void CRasterImage::SwapPaletteIndex(int a, int b) {
    RGBQUAD* table = GetPaletteTable();
    if (!table || a == b || a < 0 || b < 0 || a >= ColoursUsed() || b >= ColoursUsed()) return;
    std::swap(table[a], table[b]);
    for (LONG y = 0; y < m_head.biHeight; ++y)
        for (LONG x = 0; x < m_head.biWidth; ++x) {
            // The index is read once per pixel, so a pixel changed from a to b isn't changed back
            // by the second test.
            const int index = GetIndexAt(x, y);
            if (index == a) SetIndexAt(x, y, static_cast<BYTE>(b));
            else if (index == b) SetIndexAt(x, y, static_cast<BYTE>(a));
        }
}

// Spreads the greys evenly from 0 to 255: the step is 255 for 2 entries, 17 for 16 and 1 for 256.
// Fewer than two entries would divide by zero.
void CRasterImage::SetGreyPalette() {
    const int n = ColoursUsed();
    if (n < 2 || !GetPaletteTable()) return;
    const int step = 255 / (n - 1);
    for (int i = 0; i < n; ++i) {
        const BYTE v = static_cast<BYTE>(i * step);
        SetPaletteColor(i, v, v, v);
    }
}

// Each entry must equal its own index, so pixel values can be used as grey levels directly. A
// 16-entry palette from SetGreyPalette fails at entry 1, which holds 17.
bool CRasterImage::IsGreyRamp() const {
    const RGBQUAD* table = GetPaletteTable();
    if (!table) return false;
    for (int i = 0; i < ColoursUsed(); ++i)
        if (table[i].rgbBlue != i || table[i].rgbGreen != i || table[i].rgbRed != i) return false;
    return true;
}

int CRasterImage::NearestPaletteIndex(RGBQUAD c) const {
    const RGBQUAD* table = GetPaletteTable();
    if (!table) return 0;
    // Above the largest possible squared distance, 3 * 255 * 255 = 195075, so the first entry is
    // always accepted. On a tie the lower index wins, and an exact match ends the search.
    long best = 200000;
    int found = 0;
    for (int i = 0; i < ColoursUsed(); ++i) {
        const long dr = table[i].rgbRed - c.rgbRed, dg = table[i].rgbGreen - c.rgbGreen,
                   db = table[i].rgbBlue - c.rgbBlue;
        const long d = dr * dr + dg * dg + db * db;
        if (d == 0) return i;
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

RGBQUAD CRasterImage::GetTransparentColor() const {
    if (m_head.biBitCount < 24 && m_info.transIndex != -1) return GetPaletteQuad(m_info.transIndex);
    return m_info.transColour;
}

void CRasterImage::SwapRedBlue(BYTE* row, size_t length) const {
    if (!row || m_head.biBitCount <= 8) return;
    length = std::min(length, m_stride);
    // The bound keeps a cut-off triple at the end untouched: for a row of 10 pixels padded to 32
    // bytes, the last exchange starts at byte 27 and bytes 30 and 31 stay.
    for (size_t i = 0; i + 2 < length; i += 3) std::swap(row[i], row[i + 2]);
}

// Keeps three places in step: the attribute, the header field and the header bytes in the block.
// In a borrowing image those bytes belong to the owner and are left alone.
void CRasterImage::SetDpiX(LONG dpi) {
    m_info.dpiX = dpi;
    m_head.biXPelsPerMeter = static_cast<LONG>(std::floor(dpi * kInchesPerMetre + 0.5));
    if (m_pDib && !m_pOwner) WriteDibHeader(m_head, m_pDib);
}

void CRasterImage::SetDpiY(LONG dpi) {
    m_info.dpiY = dpi;
    m_head.biYPelsPerMeter = static_cast<LONG>(std::floor(dpi * kInchesPerMetre + 0.5));
    if (m_pDib && !m_pOwner) WriteDibHeader(m_head, m_pDib);
}

// Header, colour table and padded rows together: a 24-bit picture of 10 by 2 takes 40 + 0 + 2 * 32
// = 104 bytes.
size_t CRasterImage::GetDibSize() const {
    return kBitmapInfoHeaderSize + 4 * static_cast<size_t>(m_head.biClrUsed) + m_stride * std::max<LONG>(0, m_head.biHeight);
}

// Text beyond 255 characters is cut and a null becomes an empty string. The text must not point
// into this image's own error buffer, since snprintf can't copy between overlapping areas.
void CRasterImage::SetLastError(const char* text) {
    std::snprintf(m_info.lastError, sizeof m_info.lastError, "%s", text ? text : "");
}

bool CRasterImage::LoadFromFile(const char* path, DWORD formatCode) {
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return false;
    const bool ok = ReadFrom(file, formatCode);
    std::fclose(file);
    return ok;
}

namespace {

// The resolution a JFIF density gives, in dots per inch, or 0 for none: a
// density of unit 0 is only the pixels' aspect ratio.
LONG JfifDotsPerInch(int unit, unsigned density) {
    if (density == 0) return 0;
    if (unit == 1) return static_cast<LONG>(density);
    // A density of 28 per centimetre gives 71.12, so 71 dots per inch.
    if (unit == 2) return static_cast<LONG>(std::floor(density * 2.54 + 0.5));  // dots per centimetre
    return 0;
}

void ReadJfifDensity(FILE* file, CRasterImage& image) {
    // The JFIF header opens the file: a window slides over its first bytes.
    constexpr size_t kSearched = 64 * 1024;
    std::vector<BYTE> head(kSearched);
    size_t got = 0;
    // The codec has already moved the file position, so reading restarts at the beginning. If the
    // seek fails, got stays 0 and no density is found.
    if (std::fseek(file, 0, SEEK_SET) == 0) got = std::fread(head.data(), 1, head.size(), file);
    LONG dpiX = 0, dpiY = 0;
    // The bound keeps the last byte used, at + 11, within what was read. After the name come a
    // zero byte and two version bytes, then the unit at offset 7 and the two densities, high byte
    // first: 0x00 0x48 is 72.
    for (size_t at = 0; at + 12 <= got; ++at) {
        if (std::memcmp(&head[at], "JFIF", 4) != 0) continue;
        dpiX = JfifDotsPerInch(head[at + 7], (head[at + 8] << 8) | head[at + 9]);
        dpiY = JfifDotsPerInch(head[at + 7], (head[at + 10] << 8) | head[at + 11]);
        break;
    }
    // A file without a density in inches or centimetres has no resolution;
    // the picture made from it takes the one a picture without any is given.
    if (dpiX < 1 || dpiY < 1) dpiX = dpiY = 0;
    image.SetDpiX(dpiX);
    image.SetDpiY(dpiY);
}

}  // namespace

// Reading happens in a temporary codec, so on failure this image keeps its picture and only its
// last error changes.
bool CRasterImage::ReadFrom(FILE* file, DWORD formatCode) {
    if (formatCode != kRasterJpeg) {
        SetLastError("Unsupported operation for this format");
        return false;
    }
    CRasterJpeg codec;
    if (!codec.ReadJpeg(file)) {
        SetLastError(codec.GetLastError());
        return false;
    }
    // This replaces all attributes with the codec's, including the resolution, so the density has
    // to be read afterwards.
    TakeOver(codec);
    ReadJfifDensity(file, *this);
    return true;
}


bool CRasterImage::SaveToFile(const char* path, DWORD formatCode) {
    if (!path) return false;
    // The reason of a failure goes to the image's last error and to the
    // save's failure note: the system's words for a file that could not be
    // made, written or replaced, else the codec's own.
    auto fail = [this](const CString& reason) {
        SetLastError(reason);
        SaveFailureNote::Note(reason);
        return false;
    };
    // Saved as every file of the program is: written beside the target and
    // moved over it only when complete and on disk, so that a failed write
    // leaves a file that was there as it was and a link there is replaced,
    // never written through.
    try {
        CSafeSaveFile out;
        CFileException error;
        if (!out.Open(path, CFile::modeCreate | CFile::modeWrite, &error)) return fail(error.GetErrorMessage());
        // The codecs write (and the TIFF writer reads back) through a stream
        // of their own on the temporary.
        const int fd = ::fcntl(out.Descriptor(), F_DUPFD_CLOEXEC, 0);
        FILE* file = fd >= 0 ? ::fdopen(fd, "w+b") : nullptr;
        if (!file) {
            // Saved before close, which may change errno.
            const int osError = errno;
            if (fd >= 0) ::close(fd);
            return fail(SystemReason(osError, path));
        }
        // Cleared so that a value left by an earlier call can't be reported as the reason for this
        // save.
        errno = 0;
        bool ok = WriteTo(file, formatCode);
        // A write the system refused leaves its errno; errors of the
        // buffered writes show when the file is flushed.
        int osError = std::ferror(file) ? errno : 0;
        if (std::fflush(file) != 0 || std::ferror(file)) {
            // The first error found is kept, since later failures are often just its consequences.
            if (osError == 0) osError = errno;
            ok = false;
        }
        // Closed whether or not the write succeeded, so the stream is released in both cases. Its
        // error counts too, as it can be the first sign of a failed write.
        if (std::fclose(file) != 0) {
            if (osError == 0) osError = errno;
            ok = false;
        }
        // The temporary goes with out.
        if (!ok)
            return fail(osError > 0 ? SystemReason(osError, path)
                                    : CString(GetLastError()[0] ? GetLastError() : "Write error"));
        // The stream is flushed and closed by now, so its buffered bytes have been handed to the
        // system before out finishes. A CException thrown here is caught below.
        out.Close();
        return true;
    } catch (const CException& e) {
        return fail(e.GetErrorMessage());
    }
}

bool CRasterImage::WriteTo(FILE* file, DWORD formatCode) {
    // Shared by all formats: the codec borrows this image, runs the given member function and
    // passes its error text back. The codec dies at the end of its case without freeing the
    // pixels.
    auto run = [&](auto& codec, auto write) {
        codec.BorrowFrom(*this);
        const bool ok = (codec.*write)(file);
        if (!ok) SetLastError(codec.GetLastError());
        return ok;
    };
    switch (formatCode) {
    case kRasterBmp: {
        CRasterBmp codec;
        return run(codec, &CRasterBmp::WriteBmpFile);
    }
    case kRasterGif: {
        CRasterGif codec;
        return run(codec, &CRasterGif::WriteGif);
    }
    case kRasterJpeg: {
        CRasterJpeg codec;
        return run(codec, &CRasterJpeg::WriteJpeg);
    }
    case kRasterTiff: {
        CRasterTiff codec;
        return run(codec, &CRasterTiff::WriteTiff);
    }
    case kRasterTga: {
        CRasterTga codec;
        return run(codec, &CRasterTga::WriteTga);
    }
    default: SetLastError("Unsupported operation for this format"); return false;
    }
}
