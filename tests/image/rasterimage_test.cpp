// The raster picture and its codecs: allocation and palette rules, the
// JPEG reader and writer, the TIFF, GIF, TGA and BMP writers, each file read
// back by the library that codes its format.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QImage>
#include <QImageReader>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "image/image.h"
#include "image/picturereaders.h"
#include "image/rasterimage.h"
#include "tests/support/countingprogress.h"
#include "platform/gdi/dib.h"
#include "tests/image/picturefiles.h"

namespace test_file_image_rasterimage_test {

using namespace picturefiles;

// An image of the size and depth with the palette made by colour(i).
void MakePalette(CRasterImage& image, LONG w, LONG h, int bits, std::function<RGBQUAD(int)> colour) {
    // A failed ASSERT leaves only this helper and not the test that called it. It also needs a
    // function returning void, which is why the image is passed in and not returned.
    ASSERT_NE(image.Allocate(w, h, bits, 0), nullptr);
    // The count is read after Allocate because the depth given there decides the length of the
    // table: 4 bits give 16 entries, 8 bits give 256.
    for (int i = 0; i < image.ColoursUsed(); ++i) image.SetPaletteQuad(i, colour(i));
}

// RGBQUAD holds blue, green, red and a reserved byte, so equal values make a grey. In a 1-bit
// image this gives the two nearly black entries 0 and 1, not black and white.
RGBQUAD Grey(int i) { return {BYTE(i), BYTE(i), BYTE(i), 0}; }

class RasterImageTest : public ScratchFolder {};

TEST_F(RasterImageTest, NewAndAllocatedImagesFollowTheDepthRules) {
    CRasterImage image;
    EXPECT_EQ(image.GetDpiX(), 72);
    EXPECT_EQ(image.GetDpiY(), 72);
    // Depths between the stored ones are moved to a neighbour: 2 bits become 4 with 16 entries,
    // and further down 32 bits become 24, which has no table and so returns a null one.
    ASSERT_NE(image.Allocate(3, 2, 2, 0), nullptr);
    BITMAPINFOHEADER h{};
    ASSERT_TRUE(ReadDibHeader(image.Dib(), image.GetDibSize(), h));
    // 72 dots per inch times 39.37 inches per metre is 2834.6, rounded to 2835.
    EXPECT_EQ(h.biXPelsPerMeter, 2835);
    EXPECT_EQ(h.biYPelsPerMeter, 2835);
    EXPECT_EQ(image.Bits(), 4);
    EXPECT_EQ(image.ColoursUsed(), 16);
    ASSERT_NE(image.Allocate(3, 2, 32, 0), nullptr);
    EXPECT_EQ(image.Bits(), 24);
    EXPECT_EQ(image.ColoursUsed(), 0);
    EXPECT_EQ(image.GetPaletteTable(), nullptr);
}

TEST_F(RasterImageTest, NearestPaletteIndexKeepsTheLowerOfEquidistantEntries) {
    CRasterImage image;
    MakePalette(image, 1, 1, 8, [](int) { return RGBQUAD{0, 0, 0, 0}; });
    // SetPaletteColor takes red first, while the colour searched for below is an RGBQUAD with red
    // third. Red 110 lies 10 from both entry 3 (100) and entry 7 (120), so only the rule for ties
    // decides between them.
    image.SetPaletteColor(3, 100, 0, 0);
    image.SetPaletteColor(7, 120, 0, 0);
    // The other 254 entries become cyan, far from any red, so that none of them can win the
    // search.
    for (int i = 0; i < 256; ++i)
        if (i != 3 && i != 7) image.SetPaletteColor(i, 0, 255, 255);
    EXPECT_EQ(image.NearestPaletteIndex({0, 0, 110, 0}), 3);
    EXPECT_EQ(image.NearestPaletteIndex({0, 0, 120, 0}), 7);
}

// The reserved byte is left out of the comparison, as it carries no colour.
bool SameQuad(RGBQUAD a, RGBQUAD b) {
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}

TEST_F(RasterImageTest, PaletteIsSetFromTablesTriplesAndChannelsWithinItsSize) {
    CRasterImage image;
    ASSERT_NE(image.Allocate(2, 1, 1, 0), nullptr);  // two entries
    const RGBQUAD table[3] = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
    // Three entries are offered to a table of two; the third has no place in it and must be
    // dropped.
    image.SetPaletteTable(table, 3);
    EXPECT_TRUE(SameQuad(image.GetPaletteQuad(0), table[0]));
    EXPECT_TRUE(SameQuad(image.GetPaletteQuad(1), table[1]));

    // Triples come as red, green, blue; the entries hold blue first.
    const BYTE triples[9] = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    image.SetPaletteRgb(triples, 1);
    EXPECT_TRUE(SameQuad(image.GetPaletteQuad(0), {30, 20, 10, 0}));
    EXPECT_TRUE(SameQuad(image.GetPaletteQuad(1), table[1]));  // beyond the count: kept
    // The count of 3 exceeds the table again. Entry 1 comes from the bytes 40, 50, 60 and is
    // stored reversed as 60, 50, 40.
    image.SetPaletteRgb(triples, 3);
    EXPECT_TRUE(SameQuad(image.GetPaletteQuad(1), {60, 50, 40, 0}));

    const BYTE red[2] = {100, 101}, green[2] = {110, 111}, blue[2] = {120, 121};
    struct Case {
        const BYTE* g;
        const BYTE* b;
        // The expected entry 1, blue first. When both channels are null the fallbacks chain: green
        // takes red's 101, and blue then takes that green, so the entry is grey.
        RGBQUAD second;
    } cases[] = {
        {green, blue, {121, 111, 101, 0}},
        {nullptr, blue, {121, 101, 101, 0}},   // red serves for green
        {green, nullptr, {111, 111, 101, 0}},  // green serves for blue
        {nullptr, nullptr, {101, 101, 101, 0}},
    };
    for (const Case& c : cases) {
        // Red is the one channel that is given in each case; the other two fall back on it
        // directly or through green.
        image.SetPaletteChannels(2, red, c.g, c.b);
        EXPECT_TRUE(SameQuad(image.GetPaletteQuad(1), c.second));
    }
}

TEST_F(RasterImageTest, SwappingPaletteEntriesKeepsThePictureAndMirroringReversesAlphaRows) {
    CRasterImage image;
    // Blue is ten times the index, at most 150, so all 16 entries differ and a wrong index shows
    // up as a wrong colour.
    MakePalette(image, 5, 2, 4, [](int i) { return RGBQUAD{BYTE(i * 10), BYTE(i), 0, 0}; });
    // Five pixels of 4 bits fill two and a half bytes, so each row ends in a half-used byte. Row 1
    // also holds the indexes 1 and 15, which the swap must leave alone.
    const BYTE indexes[2][5] = {{2, 9, 2, 0, 9}, {9, 9, 1, 2, 15}};
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 5; ++x) image.SetIndexAt(x, y, indexes[y][x]);
    // The colours are kept from before the swap, since afterwards the indexes and the table have
    // both changed and only the colour seen stays the same.
    std::vector<RGBQUAD> before;
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 5; ++x) before.push_back(image.GetColorAt(x, y));
    // The swap has to exchange the two table entries and renumber the pixels that use them. Doing
    // only one of the two would change the picture.
    image.SwapPaletteIndex(2, 9);
    EXPECT_TRUE(SameQuad(image.GetPaletteQuad(2), {90, 9, 0, 0}));
    EXPECT_TRUE(SameQuad(image.GetPaletteQuad(9), {20, 2, 0, 0}));
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 5; ++x) {
            const BYTE was = indexes[y][x];
            EXPECT_EQ(image.GetIndexAt(x, y), was == 2 ? 9 : was == 9 ? 2 : was);
            EXPECT_TRUE(SameQuad(image.GetColorAt(x, y), before[static_cast<size_t>(y * 5 + x)]));
        }

    // Each alpha value, y * 10 + x, is unique, so the check shows a reversal within the row: row 1
    // goes from 10..14 to 14..10, and no value changes its row.
    image.CreateAlpha();
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 5; ++x) image.SetAlphaAt(x, y, static_cast<BYTE>(y * 10 + x));
    image.MirrorAlpha();
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 5; ++x) EXPECT_EQ(image.GetAlphaAt(x, y), y * 10 + (4 - x));
}

TEST_F(RasterImageTest, UnknownFormatCodesFailWithTheirText) {
    CRasterImage image;
    ASSERT_NE(image.Allocate(2, 2, 24, 0), nullptr);
    // The format code chooses the writer, not the file's extension. A code without a writer must
    // fail before a file appears at the target.
    EXPECT_FALSE(image.SaveToFile(Path("x.bin").c_str(), 7));
    EXPECT_STREQ(image.GetLastError(), "Unsupported operation for this format");
    EXPECT_FALSE(fs::exists(Path("x.bin"))) << "nothing is left behind";
    // The file exists and starts as a JPEG does, so the failure comes from the code 8 and not from
    // a file that cannot be opened.
    WriteAll(Path("y.jpg"), {0xFF, 0xD8});
    EXPECT_FALSE(image.LoadFromFile(Path("y.jpg").c_str(), 8));
    EXPECT_STREQ(image.GetLastError(), "Unsupported operation for this format");
}

TEST_F(RasterImageTest, ShortTablesAndMaskedPixelsBecomeTheImageLayout) {
    // An 8-bit bitmap with a 2-entry table; a 16-bit 5-6-5 bitmap with masks.
    std::vector<BYTE> dib(40 + 8 + 4, 0);
    // The header declares two colours, so the table takes 8 bytes and the pixel row starts at 40 +
    // 8 = 48. The row has one pixel and is padded to 4 bytes.
    BITMAPINFOHEADER h{40, 1, 1, 1, 8, BI_RGB, 4, 0, 0, 2, 0};
    WriteDibHeader(h, dib.data());
    // Entry 1 begins 4 bytes after the header, and red is the third byte of an entry.
    dib[40 + 4 + 2] = 200;  // entry 1 red
    dib[48] = 1;
    CRasterImage image;
    ASSERT_TRUE(image.CreateFromGlobalDib(dib));
    // The table is widened to the full 256 entries of an 8-bit image, so that an index beyond the
    // two that were declared still finds an entry.
    EXPECT_EQ(image.ColoursUsed(), 256);
    EXPECT_EQ(image.GetColorAt(0, 0).rgbRed, 200);
    EXPECT_EQ(image.GetPaletteQuad(2).rgbRed, 0) << "the rest of the table is black";

    // With BI_BITFIELDS three 4-byte masks, for red, green and blue, stand between the header and
    // the pixels, so the row starts at 40 + 12 = 52.
    std::vector<BYTE> masked(40 + 12 + 4, 0);
    BITMAPINFOHEADER m{40, 1, 1, 1, 16, BI_BITFIELDS, 4, 0, 0, 0, 0};
    WriteDibHeader(m, masked.data());
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(masked.data() + 40, masks, 12);
    // The pixel is stored low byte first: 00 F8 is 0xF800, the five bits of the red mask all set.
    masked[52] = 0x00;
    masked[53] = 0xF8;  // full red
    ASSERT_TRUE(image.CreateFromGlobalDib(masked));
    EXPECT_EQ(image.Bits(), 24);
    // Five bits of 31 shifted up by three give 248 (0xF8). The value is not stretched to 255.
    EXPECT_EQ(image.GetColorAt(0, 0).rgbRed, 0xF8);
    EXPECT_EQ(image.GetColorAt(0, 0).rgbGreen, 0);

    // Only the header of the first buffer is rewritten. The compression field alone makes the
    // bitmap one that is refused.
    BITMAPINFOHEADER rle{40, 1, 1, 1, 8, BI_RLE8, 4, 0, 0, 0, 0};
    WriteDibHeader(rle, dib.data());
    EXPECT_FALSE(image.CreateFromGlobalDib(dib));
    EXPECT_STREQ(image.GetLastError(), "Unsupported DIB layout");
}

// ---- JPEG ----

TEST_F(RasterImageTest, JpegSavesGreyAsOneComponentAndColourAsThree) {
    CRasterImage grey;
    MakePalette(grey, 4, 4, 8, Grey);
    grey.SetIndexAt(1, 1, 200);
    ASSERT_TRUE(grey.SaveToFile(Path("g.jpg").c_str(), kRasterJpeg)) << grey.GetLastError();
    // A palette whose entries are all grey lets the writer store a single channel; the 24-bit
    // image below needs three.
    EXPECT_EQ(ReadJpeg(Path("g.jpg")).components, 1);

    CRasterImage colour;
    ASSERT_NE(colour.Allocate(4, 4, 24, 0), nullptr);
    colour.SetDpiX(200);
    colour.SetDpiY(200);
    ASSERT_TRUE(colour.SaveToFile(Path("c.jpg").c_str(), kRasterJpeg));
    EXPECT_EQ(ReadJpeg(Path("c.jpg")).components, 3);
    const Bytes file = ReadAll(Path("c.jpg"));
    const size_t jfif = Find(file, {'J', 'F', 'I', 'F', 0});
    ASSERT_NE(jfif, std::string::npos);
    // After the five bytes of the JFIF identifier come two for the version and one for the unit,
    // so the densities start at offset 8. They are stored high byte first: 200 is 00 C8.
    EXPECT_EQ(Bytes(file.begin() + jfif + 8, file.begin() + jfif + 12), (Bytes{0x00, 0xC8, 0x00, 0xC8}));

    CRasterImage sixteen;
    // These 16 entries are coloured, so the picture can be written neither as grey nor directly as
    // 24-bit colour, and the writer refuses it.
    MakePalette(sixteen, 4, 4, 4, [](int i) { return RGBQUAD{BYTE(i * 9), 0, BYTE(255 - i), 0}; });
    EXPECT_FALSE(sixteen.SaveToFile(Path("p.jpg").c_str(), kRasterJpeg));
    EXPECT_STREQ(sixteen.GetLastError(), "JPEG can save only RGB or GreyScale images");
}

// The density is a resolution in dots per inch (unit 1) or per centimetre
// (unit 2); with unit 0 it is only the pixels' aspect ratio, no resolution.
TEST_F(RasterImageTest, JpegLoadsItsDensityByItsUnit) {
    struct Row {
        int unit, x, y;
        // For unit 2 the density is multiplied by 2.54: 118 gives 299.7 and 59 gives 149.9,
        // rounded to 300 and 150. In the last row one density of 0 cancels the other as well, so
        // both come out as 0.
        LONG dpiX, dpiY;
    } rows[] = {
        {1, 300, 150, 300, 150}, {2, 118, 59, 300, 150}, {0, 300, 150, 0, 0}, {0, 1, 1, 0, 0}, {1, 0, 72, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.unit);
        JpegSpec spec;
        spec.densityUnit = r.unit;
        spec.densityX = r.x;
        spec.densityY = r.y;
        WriteJpeg(Path("d.jpg"), spec);
        CRasterImage image;
        ASSERT_TRUE(image.LoadFromFile(Path("d.jpg").c_str(), kRasterJpeg));
        EXPECT_EQ(image.GetDpiX(), r.dpiX);
        EXPECT_EQ(image.GetDpiY(), r.dpiY);
        BITMAPINFOHEADER h{};
        ASSERT_TRUE(ReadDibHeader(image.Dib(), image.GetDibSize(), h));
        // The bitmap header must agree with the resolution: 300 dpi gives 11811 pixels per metre,
        // and no resolution gives 0.
        EXPECT_EQ(h.biXPelsPerMeter, std::lround(r.dpiX * 39.37007874015748));
    }
    JpegSpec spec;
    WriteJpeg(Path("d.jpg"), spec);
    CRasterImage image;
    ASSERT_TRUE(image.LoadFromFile(Path("d.jpg").c_str(), kRasterJpeg));
    EXPECT_EQ(image.Bits(), 24);
    // Rows are bottom-up, colours blue, green, red: the samples were 20, 60, 100.
    const RGBQUAD c = image.GetColorAt(0, 7);
    // JPEG loses some precision in its colour conversion and coding, hence the tolerance of 2.
    EXPECT_NEAR(c.rgbRed, 20, 2);
    EXPECT_NEAR(c.rgbGreen, 60, 2);
    EXPECT_NEAR(c.rgbBlue, 100, 2);
}

TEST_F(RasterImageTest, CmykJpegLoadsAsColourScaledByBlack) {
    JpegSpec spec;
    spec.components = 4;
    spec.space = JCS_CMYK;
    // The samples for cyan, magenta and yellow are 200, 100 and 50, with 128 for black. They are
    // read as amounts of light, not ink, so each is scaled by black: 200 * 128 / 255 gives red
    // 100.
    spec.sample = [](int, int, int c) { return std::uint8_t(c == 0 ? 200 : c == 1 ? 100 : c == 2 ? 50 : 128); };
    WriteJpeg(Path("k.jpg"), spec);
    CRasterImage image;
    ASSERT_TRUE(image.LoadFromFile(Path("k.jpg").c_str(), kRasterJpeg));
    EXPECT_EQ(image.GetDpiX(), 0) << "no JFIF header: no resolution";
    EXPECT_EQ(image.Bits(), 24);
    const RGBQUAD c = image.GetColorAt(3, 3);
    EXPECT_NEAR(c.rgbRed, 200 * 128 / 255, 3);
    EXPECT_NEAR(c.rgbGreen, 100 * 128 / 255, 3);
    EXPECT_NEAR(c.rgbBlue, 50 * 128 / 255, 3);
}

TEST_F(RasterImageTest, DamagedJpegFailsWithoutEndingTheProgram) {
    // The segment after the start marker announces 16 bytes, but the file ends after the first 6
    // of them. The standard error exit of libjpeg ends the process, so the loader has to come back
    // with a failure by another way.
    WriteAll(Path("bad.jpg"), {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'});
    CRasterImage image;
    EXPECT_FALSE(image.LoadFromFile(Path("bad.jpg").c_str(), kRasterJpeg));
    EXPECT_FALSE(image.IsValid());
}

// ---- TIFF ----

struct TiffCase {
    const char* name;
    int bits;
    std::function<RGBQUAD(int)> palette;  // null for 24 bits
    // TIFF's codes: 0 is grey or black-and-white with zero as white, 1 the same with zero as
    // black, 2 is RGB and 3 a palette.
    int photometric;
    // TIFF's codes: 3 is CCITT Group 3 fax coding, 7 is JPEG and 32773 is PackBits.
    int compression;
};

TEST_F(RasterImageTest, TiffWriterChoosesPhotometricAndCompressionByDepth) {
    const TiffCase cases[] = {
        {"1 bit, entry 0 white", 1, [](int i) { return i ? RGBQUAD{0, 0, 0, 0} : RGBQUAD{255, 255, 255, 0}; }, 0, 3},
        {"8-bit grey ramp", 8, Grey, 1, 32773},
        {"8-bit colour", 8, [](int i) { return RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0}; }, 3, 32773},
        {"24 bits", 24, nullptr, 2, 7},
    };
    for (const TiffCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRasterImage image;
        if (c.palette) MakePalette(image, 16, 10, c.bits, c.palette);
        else ASSERT_NE(image.Allocate(16, 10, 24, 0), nullptr);
        image.SetDpiX(300);
        image.SetDpiY(150);
        const std::string path = Path("t.tif");
        ASSERT_TRUE(image.SaveToFile(path.c_str(), kRasterTiff)) << image.GetLastError();
        TIFF* tif = OpenTiff(path);
        ASSERT_NE(tif, nullptr);
        uint16_t photometric = 0, compression = 0, unit = 0;
        uint32_t rowsPerStrip = 0;
        float dpiX = 0, dpiY = 0;
        TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
        TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
        EXPECT_EQ(photometric, c.photometric);
        EXPECT_EQ(compression, c.compression);
        if (c.photometric == 3) {
            uint16_t *r = nullptr, *g = nullptr, *b = nullptr;
            ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_COLORMAP, &r, &g, &b));
            // Entry 10 is blue 10, green 245 and red 5. TIFF colour maps hold 16 bits a channel,
            // and the factor 257 carries 255 exactly to 65535. The arrays belong to the open TIFF,
            // so they are read before TIFFClose.
            EXPECT_EQ(r[10], 5 * 257);
            EXPECT_EQ(g[10], 245 * 257);
            EXPECT_EQ(b[10], 10 * 257);
        }
        if (c.bits == 24) {
            TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
            TIFFGetField(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
            TIFFGetField(tif, TIFFTAG_XRESOLUTION, &dpiX);
            TIFFGetField(tif, TIFFTAG_YRESOLUTION, &dpiY);
            // JPEG codes blocks of 8 rows, so strips hold a multiple of 8. The 10 rows here need
            // two strips, the second with 2 rows.
            EXPECT_EQ(rowsPerStrip, 8u);
            EXPECT_EQ(unit, RESUNIT_INCH);
            EXPECT_EQ(dpiX, 300.0f);
            EXPECT_EQ(dpiY, 150.0f);
        }
        TIFFClose(tif);
    }
}

// ---- GIF ----

TEST_F(RasterImageTest, GifHeaderFlagsCodeSizeAndControlExtension) {
    CRasterImage two;
    MakePalette(two, 3, 2, 1, Grey);
    ASSERT_TRUE(two.SaveToFile(Path("2.gif").c_str(), kRasterGif));
    const Bytes a = ReadAll(Path("2.gif"));
    ASSERT_GT(a.size(), 13u);
    EXPECT_EQ(std::string(a.begin(), a.begin() + 6), "GIF87a");
    // Byte 10 holds the flags of the screen descriptor. 0x80 says that a global colour table
    // follows, and the low three bits, here 0, give its size as 2 to the power of 0 + 1, two
    // entries.
    EXPECT_EQ(a[10], 0x80);
    // The image descriptor: its separator 0x2C, left and top 0, width 3 and height 2 low byte
    // first, then flags of 0. The byte after these ten is the LZW minimum code size.
    const size_t descA = Find(a, {0x2C, 0, 0, 0, 0, 3, 0, 2, 0, 0});
    ASSERT_NE(descA, std::string::npos);
    // GIF asks for a code size of at least 2, even for a picture with 1 bit a pixel.
    EXPECT_EQ(a[descA + 10], 2) << "minimum code size";
    // In the graphic control extension the flag byte 0 means no transparent colour, so the index
    // FF that follows the zero delay has no effect.
    EXPECT_NE(Find(a, {0x21, 0xF9, 0x04, 0x00, 0x00, 0x00, 0xFF, 0x00}), std::string::npos);

    CRasterImage eight;
    MakePalette(eight, 3, 2, 8, Grey);
    eight.SetTransparentIndex(5);
    eight.SetFrameDelay(0x0102);
    ASSERT_TRUE(eight.SaveToFile(Path("8.gif").c_str(), kRasterGif));
    const Bytes b = ReadAll(Path("8.gif"));
    // 0xF7 is 0x80 for a global table, 0x70 for a colour resolution of 8 bits and 7 for 2 to the
    // power of 8, that is 256 entries.
    EXPECT_EQ(b[10], 0xF7);
    const size_t descB = Find(b, {0x2C, 0, 0, 0, 0, 3, 0, 2, 0, 0});
    ASSERT_NE(descB, std::string::npos);
    EXPECT_EQ(b[descB + 10], 8);
    // Now the flag byte is 1 for transparency, the delay 0x0102 is stored low byte first as 02 01,
    // and the transparent index is 5.
    EXPECT_NE(Find(b, {0x21, 0xF9, 0x04, 0x01, 0x02, 0x01, 0x05, 0x00}), std::string::npos);

    CRasterImage colour;
    ASSERT_NE(colour.Allocate(3, 2, 24, 0), nullptr);
    EXPECT_FALSE(colour.SaveToFile(Path("c.gif").c_str(), kRasterGif));
    EXPECT_STREQ(colour.GetLastError(), "GIF Images must be 8 bit or less");
}

TEST_F(RasterImageTest, GifOfNoiseReadsBackAlikeThroughTheReaderAndQt) {
    CRasterImage noise;
    MakePalette(noise, 300, 300, 8, [](int i) { return RGBQUAD{BYTE(i), BYTE(i * 7), BYTE(i * 13), 0}; });
    // The fixed seed gives the same picture on every run. Noise hardly compresses, so the 90,000
    // pixels fill the 4096-entry LZW code table many times over and exercise each widening and
    // clearing of the codes.
    std::mt19937 random(7);
    for (LONG y = 0; y < 300; ++y)
        for (LONG x = 0; x < 300; ++x) noise.SetIndexAt(x, y, static_cast<BYTE>(random() & 0xFF));
    const std::string path = Path("n.gif");
    ASSERT_TRUE(noise.SaveToFile(path.c_str(), kRasterGif));

    CGifImage reader;
    ASSERT_EQ(reader.ReadGif(path.c_str()), 1);
    CRasterImage back;
    ASSERT_TRUE(back.CreateFromGlobalDib(reader.m_dib));
    // Qt's decoder shares nothing with the project's reader, so a mistake that the writer and that
    // reader had in common would still show here.
    QImage qt = QImageReader(QString::fromStdString(path)).read();
    ASSERT_FALSE(qt.isNull());
    int differing = 0, differingQt = 0;
    for (LONG y = 0; y < 300; ++y)
        for (LONG x = 0; x < 300; ++x) {
            differing += back.GetIndexAt(x, y) != noise.GetIndexAt(x, y);
            const RGBQUAD c = noise.GetColorAt(x, y);
            // QImage counts its rows from the top and the raster image from the bottom, hence 299
            // - y.
            differingQt += qt.pixel(x, 299 - y) != qRgb(c.rgbRed, c.rgbGreen, c.rgbBlue);
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(differingQt, 0);
}

// A write that fails (here at the file size limit) is a failure and leaves
// the file that was there, without a temporary; a pipe in the target's
// place is not replaced.
TEST_F(RasterImageTest, GifWriteErrorIsAFailure) {
    CRasterImage image;
    MakePalette(image, 64, 64, 8, Grey);
    const std::string path = Path("w.gif");
    // The unnamed stream is closed at the end of the statement, so the old text is on disk before
    // the limit is lowered.
    std::ofstream(path) << "old";
    rlimit kept {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
    rlimit small = kept;
    // Only the soft limit is lowered, since a process without privileges could not raise a lowered
    // hard limit again. 64 bytes do not even hold the 768 bytes of the colour table.
    small.rlim_cur = 64;
    // Writing beyond the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write returns an error instead.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the handler are restored. Otherwise
    // the limit would also apply to the test's own output files.
    const bool saved = image.SaveToFile(path.c_str(), kRasterGif);
    ::setrlimit(RLIMIT_FSIZE, &kept);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");

    const std::string pipe = Path("p.gif");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Nothing reads from this pipe, and a plain open for writing would wait for a reader, so the
    // save has to give up without such an open.
    EXPECT_FALSE(image.SaveToFile(pipe.c_str(), kRasterGif));
    EXPECT_TRUE(fs::is_fifo(pipe));
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".stitchora-"), std::string::npos) << "a temporary was left";
}

// ---- saving ----

// Every writer saves as the program's other files do: beside the target,
// moved over it once complete. A link planted at the target is replaced,
// the file it points to stays as it was, and a name of the 255-byte limit
// saves.
TEST_F(RasterImageTest, EveryWriterReplacesTheTargetAndTakesTheLongestNames) {
    // An 8-bit grey ramp is a picture that all five writers accept.
    CRasterImage image;
    MakePalette(image, 16, 16, 8, Grey);
    const struct Case {
        const char* extension;
        DWORD format;
    } cases[] = {{".tga", kRasterTga}, {".tif", kRasterTiff}, {".jpg", kRasterJpeg}, {".gif", kRasterGif},
                 {".bmp", kRasterBmp}};
    const std::string kept = Path("kept.bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        std::ofstream(kept) << "someone else's";
        const std::string link = Path((std::string("link") + c.extension).c_str());
        fs::create_symlink(kept, link);
        ASSERT_TRUE(image.SaveToFile(link.c_str(), c.format)) << image.GetLastError();
        // The name must now be a regular file of its own. Had the writer opened the link, the text
        // in the file behind it would be gone.
        EXPECT_FALSE(fs::is_symlink(link));
        EXPECT_GT(fs::file_size(link), 0u);
        std::ifstream in(kept);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's");

        // 251 letters and a 4-character extension make 255 bytes. A temporary named after the
        // target with something added would be too long for the file system.
        const std::string longest = Path((std::string(251, 'n') + c.extension).c_str());
        ASSERT_TRUE(image.SaveToFile(longest.c_str(), c.format)) << image.GetLastError();
        EXPECT_GT(fs::file_size(longest), 0u);
    }
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".stitchora-"), std::string::npos) << "a temporary was left";
}

// ---- TGA and BMP ----

TEST_F(RasterImageTest, TgaAndBmpWritersLayOutTheirFiles) {
    CRasterImage four;
    MakePalette(four, 3, 2, 4, Grey);
    EXPECT_FALSE(four.SaveToFile(Path("4.tga").c_str(), kRasterTga));
    EXPECT_STREQ(four.GetLastError(), "Bit depth must be 8 or 24");

    CRasterImage eight;
    MakePalette(eight, 3, 2, 8, [](int i) { return RGBQUAD{BYTE(i), 1, 2, 0}; });
    ASSERT_TRUE(eight.SaveToFile(Path("8.tga").c_str(), kRasterTga));
    const Bytes tga = ReadAll(Path("8.tga"));
    // An 18-byte header, 256 entries of 3 bytes and the pixels. TGA rows are not padded, so each
    // takes just 3 bytes.
    ASSERT_EQ(tga.size(), 18u + 768 + 3 * 2);
    EXPECT_EQ(tga[1], 1) << "colour-map type";
    EXPECT_EQ(tga[2], 1) << "image type";
    // Bytes 5 and 6 hold the number of colour-map entries, low byte first, and byte 7 the bits of
    // each entry.
    EXPECT_EQ(tga[5] | (tga[6] << 8), 256);
    EXPECT_EQ(tga[7], 24);
    EXPECT_EQ(tga[18 + 3 * 9], 9) << "entries as blue, green, red";

    ASSERT_TRUE(eight.SaveToFile(Path("8.bmp").c_str(), kRasterBmp));
    const Bytes bmp = ReadAll(Path("8.bmp"));
    ASSERT_GT(bmp.size(), 14u);
    // The pixels start after the 14-byte file header, the 40-byte info header and 256 entries of 4
    // bytes: 14 + 40 + 1024 = 1078. The two rows behind them are padded from 3 to 4 bytes.
    EXPECT_EQ(bmp[10] | (bmp[11] << 8) | (bmp[12] << 16), 1078);
    EXPECT_EQ(bmp.size(), 1078u + 4 * 2);
}

// ---- progress ----

// The percentages a progress window was sent.
class PercentRecorder : public testsupport::CountingProgress {
public:
    // Claims a window, so that the code under test has somewhere to send its percentages.
    bool HasProgressWindow() const override { return true; }
    LRESULT SendProgressPercent(int percent) override {
        sent.push_back(percent);
        return 0;
    }
    std::vector<int> sent;
};

// A large picture reports every percent once, in order, while it is coded;
// a small one reports nothing.
TEST_F(RasterImageTest, LargePicturesReportTheirRowsAsProgress) {
    PercentRecorder recorder;
    // Declared after the recorder, so it is destroyed first and never outlasts the object it
    // points to.
    testsupport::ProgressScope scope(&recorder);
    CRasterImage large;
    MakePalette(large, 2050, 2000, 8, Grey);  // 4.1 million pixels
    CRasterImage small;
    MakePalette(small, 64, 64, 8, Grey);

    // The values run from 0 to 99; 100 is not among those sent.
    std::vector<int> everyPercent(100);
    for (int i = 0; i < 100; ++i) everyPercent[i] = i;
    struct Case {
        const char* name;
        DWORD format;
        std::function<bool(const std::string&)> read;
    };
    const Case cases[] = {
        {"p.gif", kRasterGif, [](const std::string& p) { CGifImage r; return r.ReadFile(p.c_str()) == 1; }},
        {"p.tif", kRasterTiff, [](const std::string& p) { CTiffImage r; return r.ReadFile(p.c_str()) == 1; }},
        {"p.tga", kRasterTga, [](const std::string& p) { CTgaImage r; return r.ReadFile(p.c_str()) == 1; }},
        {"p.jpg", kRasterJpeg, [](const std::string& p) { CRasterImage r; return r.LoadFromFile(p.c_str(), kRasterJpeg); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        // Saving and reading the small picture must both leave the list empty. The large picture
        // then overwrites the same file.
        recorder.sent.clear();
        ASSERT_TRUE(small.SaveToFile(path.c_str(), c.format));
        ASSERT_TRUE(c.read(path));
        EXPECT_TRUE(recorder.sent.empty());

        ASSERT_TRUE(large.SaveToFile(path.c_str(), c.format));
        EXPECT_EQ(recorder.sent, everyPercent) << "writing";
        recorder.sent.clear();
        ASSERT_TRUE(c.read(path));
        EXPECT_EQ(recorder.sent, everyPercent) << "reading";
    }

    // PCX goes through the design picture.
    CImage picture;
    ASSERT_EQ(picture.SetFromDib(large.Dib(), large.GetDibSize()), 1);
    recorder.sent.clear();
    ASSERT_EQ(picture.SaveAsPcx(Path("p.pcx").c_str()), 1);
    // The upright copy the file is written from reports its own progress first.
    ASSERT_GE(recorder.sent.size(), everyPercent.size());
    // Only the last 100 values belong to the writing of the file. The size check above is needed
    // first, as stepping back 100 places in a shorter list would be undefined.
    EXPECT_EQ(std::vector<int>(recorder.sent.end() - 100, recorder.sent.end()), everyPercent) << "writing PCX";
    recorder.sent.clear();
    CPcxImage reader;
    ASSERT_EQ(reader.ReadFile(Path("p.pcx").c_str()), 1);
    EXPECT_EQ(recorder.sent, everyPercent) << "reading PCX";
}

}  // namespace test_file_image_rasterimage_test
