/*
 * Converts bitmaps in memory to QImage and back. Reading runs from PackedDibToImage through
 * ReadDibHeader and the colour table to DibToImage, which checks the header against the bytes at
 * hand before it touches a row. Writing is done by ImageToPackedDib, which builds header, table
 * and rows in one buffer. The two directions are tied together by text entries stored in the
 * image: they carry the resolution and bit depth that a QImage cannot hold exactly, so a bitmap
 * that is read and written again keeps them. Readers report failure by false and an optional
 * message, the writer by an empty vector.
 */
#include "platform/gdi/dib.h"

#include "platform/gdi/dibbytes.h"

#include <QImage>
#include <QString>
#include <cstring>

namespace {

// Beyond this a bitmap is refused rather than allocated (256 M pixels).
constexpr long long kMaxPixels = 1LL << 28;

// Low byte first, whatever the byte order of the host.
void Put16(BYTE* p, WORD v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

// Always returns false, so a check can set the message and leave in one statement. A null error
// pointer means the caller does not want the message.
bool Fail(CString* error, const char* text) {
    if (error) *error = text;
    return false;
}

// Pixels per metre are dots per metre; QImage holds only positive ones, so
// the stored values also ride along as text for writing the bitmap back.
void CopyResolution(const BITMAPINFOHEADER& h, QImage& img) {
    if (h.biXPelsPerMeter > 0) img.setDotsPerMeterX(h.biXPelsPerMeter);
    if (h.biYPelsPerMeter > 0) img.setDotsPerMeterY(h.biYPelsPerMeter);
    img.setText(QStringLiteral("DibXPelsPerMeter"), QString::number(h.biXPelsPerMeter));
    img.setText(QStringLiteral("DibYPelsPerMeter"), QString::number(h.biYPelsPerMeter));
    // Depths 1, 4 and 8 all become Indexed8 images, so the original depth would be lost without
    // this entry. ImageToPackedDib reads it to choose its depth.
    img.setText(QStringLiteral("DibBitCount"), QString::number(h.biBitCount));
}

// An absent entry reads as empty text, which is not a number, so images that did not come from a
// bitmap get the fallback.
LONG TextNumber(const QImage& img, const char* key, int fallback) {
    bool ok = false;
    const int v = img.text(QString::fromLatin1(key)).toInt(&ok);
    return ok ? v : fallback;
}

}  // namespace

// Rounds the bits of a row up to whole 32-bit units. Three pixels at 24 bits are 72 bits: (72 +
// 31) / 32 = 3 units, or 12 bytes. Bad input gives 0, so a caller that divides by the result must
// check width and depth first.
size_t DibRowBytes(LONG width, int bitCount) {
    if (width <= 0 || bitCount <= 0) return 0;
    return ((static_cast<size_t>(width) * static_cast<size_t>(bitCount) + 31) / 32) * 4;
}

int DibColorTableSize(const BITMAPINFOHEADER& h) {
    if (h.biBitCount <= 8) {
        // A count of 0 or one too large for the depth means a full table. At 4 bits, biClrUsed 0
        // or 20 gives 16 entries and 5 gives 5.
        const DWORD full = 1u << h.biBitCount;
        return static_cast<int>(h.biClrUsed == 0 || h.biClrUsed > full ? full : h.biClrUsed);
    }
    // With BI_BITFIELDS three colour masks take the place of the table, each the size of one
    // entry.
    if (h.biCompression == BI_BITFIELDS) return 3;
    return static_cast<int>(h.biClrUsed > 256 ? 256 : h.biClrUsed);
}

bool ReadDibHeader(const BYTE* data, size_t size, BITMAPINFOHEADER& h, CString* error) {
    // Every field read below lies within these 40 bytes.
    if (!data || size < kBitmapInfoHeaderSize) return Fail(error, "bitmap header is truncated");
    h.biSize = DibGet32(data);
    h.biWidth = static_cast<LONG>(DibGet32(data + 4));
    h.biHeight = static_cast<LONG>(DibGet32(data + 8));
    h.biPlanes = DibGet16(data + 12);
    h.biBitCount = DibGet16(data + 14);
    h.biCompression = DibGet32(data + 16);
    h.biSizeImage = DibGet32(data + 20);
    h.biXPelsPerMeter = static_cast<LONG>(DibGet32(data + 24));
    h.biYPelsPerMeter = static_cast<LONG>(DibGet32(data + 28));
    h.biClrUsed = DibGet32(data + 32);
    h.biClrImportant = DibGet32(data + 36);
    // The header may be longer than 40 bytes, but not longer than the data; PackedDibToImage
    // relies on this when it subtracts biSize from size. The fields are already filled in by now,
    // so use them only after a true result.
    if (h.biSize < kBitmapInfoHeaderSize || h.biSize > size) return Fail(error, "bitmap header size is invalid");
    return true;
}

// Writes exactly 40 bytes at the offsets ReadDibHeader uses; the caller provides the room.
void WriteDibHeader(const BITMAPINFOHEADER& h, BYTE* out) {
    DibPut32(out, h.biSize);
    DibPut32(out + 4, static_cast<DWORD>(h.biWidth));
    DibPut32(out + 8, static_cast<DWORD>(h.biHeight));
    Put16(out + 12, h.biPlanes);
    Put16(out + 14, h.biBitCount);
    DibPut32(out + 16, h.biCompression);
    DibPut32(out + 20, h.biSizeImage);
    DibPut32(out + 24, static_cast<DWORD>(h.biXPelsPerMeter));
    DibPut32(out + 28, static_cast<DWORD>(h.biYPelsPerMeter));
    DibPut32(out + 32, h.biClrUsed);
    DibPut32(out + 36, h.biClrImportant);
}

// Every check comes before the first pixel is read, and out is assigned only at the end, so a
// failed call leaves the caller's image as it was.
bool DibToImage(const BITMAPINFOHEADER& h, const RGBQUAD* colors, const BYTE* bits, size_t bitsSize,
                QImage& out, CString* error) {
    const int bpp = h.biBitCount;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == static_cast<LONG>(0x80000000u))
        return Fail(error, "bitmap size is invalid");
    const long long width = h.biWidth;
    const long long height = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
    // Both factors are below 2^31 and multiplied as 64-bit values, so the product cannot overflow
    // before it is compared.
    if (width * height > kMaxPixels) return Fail(error, "bitmap is too large");
    if (h.biPlanes != 1) return Fail(error, "bitmap planes are not supported");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return Fail(error, "bitmap depth is not supported");
    if (h.biCompression != BI_RGB) return Fail(error, "bitmap compression is not supported");
    const size_t rowBytes = DibRowBytes(h.biWidth, bpp);
    // Dividing the size given avoids a product of row bytes and height that could overflow. The
    // checks above make rowBytes non-zero.
    if (!bits || bitsSize / rowBytes < static_cast<size_t>(height)) return Fail(error, "bitmap bits are truncated");
    // QImage rows run from the top. For a positive height, image row 0 is therefore the last
    // stored row: with 10 rows, y = 0 reads row 9.
    const bool bottomUp = h.biHeight > 0;
    const int w = static_cast<int>(width), ht = static_cast<int>(height);

    if (bpp <= 8) {
        // The caller's colour array must hold this many entries; its length is not passed, so it
        // cannot be checked here.
        const int n = DibColorTableSize(h);
        if (!colors && n > 0) return Fail(error, "bitmap colour table is missing");
        QImage img(w, ht, QImage::Format_Indexed8);
        if (img.isNull()) return Fail(error, "bitmap is too large");
        QList<QRgb> table;
        for (int i = 0; i < n; ++i) table << qRgb(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue);
        img.setColorTable(table);
        for (int y = 0; y < ht; ++y) {
            const BYTE* src = bits + rowBytes * static_cast<size_t>(bottomUp ? ht - 1 - y : y);
            uchar* dst = img.scanLine(y);
            for (int x = 0; x < w; ++x) {
                int v;
                // Pixels are packed from the high bits down. At 4 bits the even x is the high half
                // of the byte; at 1 bit, x = 0 is bit 7.
                if (bpp == 8) v = src[x];
                else if (bpp == 4) v = (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F;
                else v = (src[x >> 3] >> (7 - (x & 7))) & 1;
                // An index beyond the table shows as its last entry.
                dst[x] = static_cast<uchar>(n == 0 ? 0 : (v < n ? v : n - 1));
            }
        }
        if (n == 0) img.setColorTable(QList<QRgb>{qRgb(0, 0, 0)});
        CopyResolution(h, img);
        out = img;
        return true;
    }

    QImage img(w, ht, QImage::Format_RGB32);
    if (img.isNull()) return Fail(error, "bitmap is too large");
    for (int y = 0; y < ht; ++y) {
        const BYTE* src = bits + rowBytes * static_cast<size_t>(bottomUp ? ht - 1 - y : y);
        auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (bpp == 24) {
                // Stored pixels are in the order blue, green, red.
                dst[x] = qRgb(src[x * 3 + 2], src[x * 3 + 1], src[x * 3]);
            } else if (bpp == 32) {
                // The fourth byte is ignored, so the image is opaque whatever it holds.
                dst[x] = qRgb(src[x * 4 + 2], src[x * 4 + 1], src[x * 4]);
            } else {
                const WORD v = DibGet16(src + x * 2);
                const int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
                // Five bits are widened to eight by repeating the top bits at the bottom, so the
                // range ends stay exact: 31 gives 248 | 7 = 255, 0 stays 0, and 16 gives 132.
                dst[x] = qRgb((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
            }
        }
    }
    CopyResolution(h, img);
    out = img;
    return true;
}

bool PackedDibToImage(const BYTE* data, size_t size, QImage& out, CString* error) {
    BITMAPINFOHEADER h;
    if (!ReadDibHeader(data, size, h, error)) return false;
    // Deep bitmaps may carry a table too when biClrUsed is set. Its colours are not used for them,
    // but its bytes must be skipped to find the pixels.
    const int n = h.biBitCount <= 8 || h.biClrUsed ? DibColorTableSize(h) : 0;
    const size_t tableBytes = static_cast<size_t>(n) * 4;
    // The subtraction cannot wrap, since ReadDibHeader has made sure that biSize is at most size.
    if (size - h.biSize < tableBytes) return Fail(error, "bitmap colour table is truncated");
    std::vector<RGBQUAD> table(static_cast<size_t>(n));
    const BYTE* t = data + h.biSize;
    for (int i = 0; i < n; ++i)
        table[static_cast<size_t>(i)] = RGBQUAD{t[i * 4], t[i * 4 + 1], t[i * 4 + 2], t[i * 4 + 3]};
    // Counted from biSize, not from 40, so that longer headers are passed over as well.
    const size_t offset = h.biSize + tableBytes;
    return DibToImage(h, table.data(), data + offset, size - offset, out, error);
}

// The result holds a 40-byte header, the colour table and bottom-up rows. It is empty when the
// image is null, the depth is unknown, the image is not indexed but an indexed depth is asked for,
// or the table has too many colours.
std::vector<BYTE> ImageToPackedDib(const QImage& image, int bitCount) {
    if (image.isNull()) return {};
    QImage img = image;
    const bool indexed = img.format() == QImage::Format_Indexed8 || img.format() == QImage::Format_Mono ||
                         img.format() == QImage::Format_MonoLSB;
    // Monochrome images become one index byte per pixel, the layout the row loop below expects.
    if (img.format() == QImage::Format_Mono || img.format() == QImage::Format_MonoLSB)
        img = img.convertToFormat(QImage::Format_Indexed8);
    int bpp = bitCount;
    if (bpp == 0) {
        if (indexed) {
            // The depth it was read with, when the colours still fit.
            const int n = static_cast<int>(img.colorTable().size());
            // Two colours fit in 1 bit, three to sixteen in 4, more in 8.
            bpp = n <= 2 ? 1 : (n <= 16 ? 4 : 8);
            // The stored depth wins over the smallest one if the table still fits. A 2-colour
            // image read at 8 bits stays at 8, but one stored as 4 bits that now has 20 colours
            // goes to 8.
            const int stored = TextNumber(image, "DibBitCount", 0);
            if ((stored == 1 || stored == 4 || stored == 8) && n <= (1 << stored)) bpp = stored;
        } else {
            bpp = 24;
        }
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return {};
    if (bpp <= 8 && !indexed) return {};
    if (bpp > 8 && img.format() != QImage::Format_RGB32) img = img.convertToFormat(QImage::Format_RGB32);

    QList<QRgb> table = bpp <= 8 ? img.colorTable() : QList<QRgb>();
    const int full = bpp <= 8 ? (1 << bpp) : 0;
    // A forced depth does not reduce colours; 20 colours at 4 bits give an empty result.
    if (static_cast<int>(table.size()) > full) return {};
    const int w = img.width(), ht = img.height();
    const size_t rowBytes = DibRowBytes(w, bpp);
    const size_t tableBytes = table.size() * 4;
    // The zero fill is needed: row padding is never written, and the 1 and 4 bit cases only set
    // bits with |=.
    std::vector<BYTE> out(kBitmapInfoHeaderSize + tableBytes + rowBytes * static_cast<size_t>(ht), 0);

    BITMAPINFOHEADER h{};
    h.biSize = static_cast<DWORD>(kBitmapInfoHeaderSize);
    h.biWidth = w;
    h.biHeight = ht;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bpp);
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(rowBytes * static_cast<size_t>(ht));
    // The stored text comes first because it can hold zero or negative values; the QImage value is
    // used when there is none.
    h.biXPelsPerMeter = TextNumber(image, "DibXPelsPerMeter", img.dotsPerMeterX());
    h.biYPelsPerMeter = TextNumber(image, "DibYPelsPerMeter", img.dotsPerMeterY());
    // A full table is implied by the depth; a shorter one is counted.
    h.biClrUsed = bpp <= 8 && static_cast<int>(table.size()) != full ? static_cast<DWORD>(table.size()) : 0;
    h.biClrImportant = 0;
    WriteDibHeader(h, out.data());
    BYTE* t = out.data() + kBitmapInfoHeaderSize;
    for (qsizetype i = 0; i < table.size(); ++i) {
        t[i * 4] = static_cast<BYTE>(qBlue(table[i]));
        t[i * 4 + 1] = static_cast<BYTE>(qGreen(table[i]));
        t[i * 4 + 2] = static_cast<BYTE>(qRed(table[i]));
        t[i * 4 + 3] = 0;
    }
    BYTE* bits = t + tableBytes;
    for (int y = 0; y < ht; ++y) {
        // The height written is positive, so the top image row goes to the end of the buffer.
        BYTE* dst = bits + rowBytes * static_cast<size_t>(ht - 1 - y);
        const uchar* src = img.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            switch (bpp) {
            case 1: if (src[x] & 1) dst[x >> 3] |= static_cast<BYTE>(0x80 >> (x & 7)); break;
            case 4: dst[x >> 1] |= static_cast<BYTE>((src[x] & 0x0F) << ((x & 1) ? 0 : 4)); break;
            case 8: dst[x] = src[x]; break;
            case 24: {
                const QRgb p = reinterpret_cast<const QRgb*>(src)[x];
                dst[x * 3] = static_cast<BYTE>(qBlue(p));
                dst[x * 3 + 1] = static_cast<BYTE>(qGreen(p));
                dst[x * 3 + 2] = static_cast<BYTE>(qRed(p));
                break;
            }
            default: {
                const QRgb p = reinterpret_cast<const QRgb*>(src)[x];
                dst[x * 4] = static_cast<BYTE>(qBlue(p));
                dst[x * 4 + 1] = static_cast<BYTE>(qGreen(p));
                dst[x * 4 + 2] = static_cast<BYTE>(qRed(p));
                dst[x * 4 + 3] = 0;
                break;
            }
            }
        }
    }
    return out;
}
