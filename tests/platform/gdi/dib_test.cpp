/*
 * Builds packed DIBs byte by byte in memory and checks how PackedDibToImage, ImageToPackedDib and
 * the CDC drawing calls treat them. The helpers append a 40-byte header, and each test then adds a
 * colour table if the depth needs one, followed by the pixel rows. The round-trip tests decode to
 * a QImage, probe a few pixels, then encode again and compare whole buffers, so header fields and
 * padding must match as well as colours. The remaining tests cover malformed buffers and drawing
 * onto an attached image.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <vector>
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"

namespace test_file_platform_gdi_dib_test {

namespace {

// Appends the low byte first whatever the host byte order, so 40 becomes 28 00 00 00 in hex.
void Put32(std::vector<BYTE>& v, DWORD x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<BYTE>(x >> (8 * i)));
}
void Put16(std::vector<BYTE>& v, WORD x) {
    v.push_back(static_cast<BYTE>(x));
    v.push_back(static_cast<BYTE>(x >> 8));
}

// Field order and widths matter, since they add up to the 40 bytes declared in the first field.
// Negative sizes keep their two's complement bits through the cast: -4 is stored as FC FF FF FF.
std::vector<BYTE> Header(LONG w, LONG h, WORD bpp, DWORD sizeImage, DWORD clrUsed) {
    std::vector<BYTE> v;
    Put32(v, 40);
    Put32(v, static_cast<DWORD>(w));
    Put32(v, static_cast<DWORD>(h));
    Put16(v, 1);
    Put16(v, bpp);
    Put32(v, BI_RGB);
    Put32(v, sizeImage);
    Put32(v, 2835);
    Put32(v, 0);
    Put32(v, clrUsed);
    Put32(v, 0);
    return v;
}

TEST(DibTest, TwentyFourBitRoundTripAndRowOrder) {
    // 3 x 2 pixels: rows of 9 bytes padded to 12, bottom row first.
    std::vector<BYTE> dib = Header(3, 2, 24, 24, 0);
    const BYTE bottom[12] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};     // red, green, blue
    // Bytes run blue, green, red, so the leading 1, 2, 3 must read back as qRgb(3, 2, 1).
    const BYTE top[12] = {1, 2, 3, 4, 5, 6, 255, 255, 255, 0, 0, 0};
    dib.insert(dib.end(), bottom, bottom + 12);
    dib.insert(dib.end(), top, top + 12);
    QImage img;
    CString err;
    ASSERT_TRUE(PackedDibToImage(dib.data(), dib.size(), img, &err)) << err.c_str();
    EXPECT_EQ(img.size(), QSize(3, 2));
    EXPECT_EQ(img.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(2, 1), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(0, 0), qRgb(3, 2, 1));
    EXPECT_EQ(ImageToPackedDib(img), dib);
}

TEST(DibTest, EightBitPaletteRoundTrip) {
    // A used count of 0 at 8 bits stands for the full 256 entries, and encoding must give that 0
    // back; 3 covers a short table.
    for (DWORD used : {0u, 3u}) {
        const int n = used ? 3 : 256;
        std::vector<BYTE> dib = Header(5, 3, 8, 24, used);
        for (int i = 0; i < n; ++i) {
            dib.push_back(static_cast<BYTE>(i));
            dib.push_back(static_cast<BYTE>(255 - i));
            // The cast wraps from entry 37 on, where 259 is stored as 3.
            dib.push_back(static_cast<BYTE>(i * 7));
            dib.push_back(0);
        }
        for (int y = 0; y < 3; ++y) {
            // The modulo keeps each index inside the table: with 3 entries, x + y = 6 becomes 0.
            for (int x = 0; x < 5; ++x) dib.push_back(static_cast<BYTE>((x + y) % n));
            // Five index bytes need three more to reach a multiple of four, giving 3 rows of 8,
            // the 24 passed to Header.
            for (int p = 0; p < 3; ++p) dib.push_back(0);
        }
        QImage img;
        ASSERT_TRUE(PackedDibToImage(dib.data(), dib.size(), img));
        EXPECT_EQ(img.format(), QImage::Format_Indexed8);
        EXPECT_EQ(img.colorCount(), n);
        EXPECT_EQ(img.pixelIndex(1, 2), 1);  // bottom stored row is image row 2
        EXPECT_EQ(img.pixel(1, 2), qRgb(7, 254, 1));
        EXPECT_EQ(ImageToPackedDib(img), dib) << used;
    }
}

TEST(DibTest, LowDepthsRead) {
    // 1 bit: palette black, white; row 0b10100000.
    std::vector<BYTE> one = Header(3, 1, 1, 4, 0);
    const BYTE pal[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    one.insert(one.end(), pal, pal + 8);
    // The leftmost pixel is the highest bit, so A0 gives indices 1, 0, 1.
    const BYTE row[4] = {0xA0, 0, 0, 0};
    one.insert(one.end(), row, row + 4);
    QImage img;
    ASSERT_TRUE(PackedDibToImage(one.data(), one.size(), img));
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(2, 0), qRgb(255, 255, 255));
    EXPECT_EQ(ImageToPackedDib(img), one);
}

TEST(DibTest, BadInputIsRefused) {
    QImage img;
    CString err;
    std::vector<BYTE> shortHeader(20, 0);
    EXPECT_FALSE(PackedDibToImage(shortHeader.data(), shortHeader.size(), img, &err));
    EXPECT_FALSE(err.IsEmpty());

    std::vector<BYTE> truncated = Header(100, 100, 24, 0, 0);
    // 100 rows of 300 bytes need 30000, far more than the 500 supplied.
    truncated.resize(truncated.size() + 500);
    EXPECT_FALSE(PackedDibToImage(truncated.data(), truncated.size(), img, &err));

    // The byte count for these dimensions overflows 32-bit arithmetic, so a wrapped size must not
    // pass the length check.
    std::vector<BYTE> huge = Header(0x7FFFFFFF, 0x7FFFFFFF, 24, 0, 0);
    huge.resize(huge.size() + 64);
    EXPECT_FALSE(PackedDibToImage(huge.data(), huge.size(), img, &err));

    std::vector<BYTE> depth = Header(2, 2, 7, 0, 0);
    depth.resize(depth.size() + 64);
    EXPECT_FALSE(PackedDibToImage(depth.data(), depth.size(), img, &err));

    std::vector<BYTE> noTable = Header(2, 2, 8, 0, 0);  // claims 256 entries
    // A table of 256 four-byte entries takes 1024 bytes, but only 16 follow the header.
    noTable.resize(noTable.size() + 16);
    EXPECT_FALSE(PackedDibToImage(noTable.data(), noTable.size(), img, &err));

    std::vector<BYTE> negative = Header(-4, 2, 24, 0, 0);
    negative.resize(negative.size() + 64);
    EXPECT_FALSE(PackedDibToImage(negative.data(), negative.size(), img, &err));
    // The non-zero length means a size check alone would not reject the null pointer.
    EXPECT_FALSE(PackedDibToImage(nullptr, 100, img, &err));
}

TEST(DibTest, StretchDIBitsDrawsBottomUpBits) {
    QImage screen(4, 4, QImage::Format_RGB32);
    screen.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&screen);
    std::vector<BYTE> dib = Header(2, 2, 24, 16, 0);
    const BYTE rows[16] = {0, 0, 255, 0, 0, 255, 0, 0,  // bottom: red red
                           255, 0, 0, 255, 0, 0, 0, 0};  // top: blue blue
    dib.insert(dib.end(), rows, rows + 16);
    BITMAPINFOHEADER h;
    ASSERT_TRUE(ReadDibHeader(dib.data(), dib.size(), h));
    BITMAPINFO info{h, {}};
    // The bits start right after the header because this 24-bit DIB has no colour table. Doubling
    // the size turns each source pixel into a 2 x 2 block, while the result counts the 2 source
    // rows, not the 4 drawn.
    EXPECT_EQ(dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, dib.data() + 40, &info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(screen.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(3, 1), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(3, 3), qRgb(255, 0, 0));
    screen.fill(Qt::white);
    // Copies without scaling to (1, 1) through (2, 2), so (3, 3) must stay white.
    EXPECT_EQ(dc.SetDIBitsToDevice(1, 1, 2, 2, 0, 0, 0, 2, dib.data() + 40, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(screen.pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(3, 3), qRgb(255, 255, 255));
}

}  // namespace

}  // namespace test_file_platform_gdi_dib_test
