// The picture readers of background pictures, a table of cases per format
// (BMP, GIF, TIFF, PCX, TGA), the PCX writer's runs and round trip, and
// every truncation of a small valid file of each format read without harm.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "image/bmpimage.h"
#include "image/picturereaders.h"
#include "image/rasterimage.h"
#include "platform/gdi/dib.h"
#include "tests/image/bmpfixture.h"
#include "tests/image/picturefiles.h"

namespace test_file_image_picturereaders_test {

using namespace picturefiles;

BITMAPINFOHEADER HeaderOf(const CImage& picture) {
    BITMAPINFOHEADER h{};
    picture.GetDibHeader(h);
    return h;
}

// The colour of pixel (x, y from the top) of a loaded picture.
RGBQUAD ColourAt(const CImage& picture, LONG x, LONG yFromTop) {
    // A picture that cannot be turned into a raster gives a marker colour, blue 1, green 2, red 3,
    // which matches none of the colours expected in these tests, so the comparison fails instead
    // of passing by chance. The raster counts rows from the bottom: in a picture 3 high, row 0
    // from the top is its row 2.
    CRasterImage raster;
    if (!raster.CreateFromGlobalDib(picture.m_dib)) return {1, 2, 3, 4};
    return raster.GetColorAt(x, raster.Height() - 1 - yFromTop);
}

// The reserved byte is left out because it carries no colour.
bool Same(RGBQUAD a, RGBQUAD b) { return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue; }

class PictureReadersTest : public ScratchFolder {};

// ---- BMP ----

TEST_F(PictureReadersTest, BmpHeaderSizesAndColourCounts) {
    // The Spec values run width, height, bit count, palette entries, header size, pixels per
    // metre, colours used. An 8-bit picture can address 256 colours, so 300 is one case past the
    // limit and 256 sits on it.
    struct Case {
        const char* name;
        bmpfixture::Spec spec;
        bool loads;
    };
    const Case cases[] = {
        {"124-byte header", {4, 3, 24, 0, 124}, true},
        {"108-byte header", {4, 3, 24, 0, 108}, true},
        {"OS/2 12-byte header", {4, 3, 24, 0, 12}, false},
        {"unknown 200-byte header", {4, 3, 24, 0, 200}, false},
        {"300 colours used", {4, 3, 8, 256, 40, 3937, 300}, false},
        {"256 colours used", {4, 3, 8, 256, 40, 3937, 256}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(Path("p.bmp"), bmpfixture::Make(c.spec));
        CBmpImage reader;
        EXPECT_EQ(reader.ReadBmp(Path("p.bmp").c_str()), c.loads ? 1 : 0);
        if (c.loads) {
            // Whatever header the file had, the loaded picture carries the plain 40-byte one; the
            // 108- and 124-byte cases prove the conversion.
            EXPECT_EQ(HeaderOf(reader).biSize, 40u);
        }
    }
}

// ---- GIF ----

// Entry i of the fixture's colour table.
RGBQUAD GifColour(int i) { return {BYTE(i * 20 + 3), BYTE(i * 30 + 2), BYTE(i * 50 + 1), 0}; }

// The byte after the first image descriptor: the LZW minimum code size.
size_t CodeSizeAt(const Bytes& gif) {
    // The descriptor is the 0x2C mark, left and top of two bytes each, both 0 here, width and
    // height of two bytes each, and one flag byte: 1 + 4 + 4 + 1 = 10. With no local colour table
    // the code size comes next.
    const size_t desc = Find(gif, {0x2C, 0, 0, 0, 0});
    return desc == std::string::npos ? desc : desc + 10;
}

TEST_F(PictureReadersTest, GifSignaturesTablesCodeSizesAndInterlace) {
    // The default picture is 5 x 4 with 4 colours. A bitmap has no 2-bit form among those expected
    // here, so it loads as 4 bits with 16 palette entries: 4 from the file and 12 that must be
    // black.
    Bytes four = MakeGif({});
    CGifImage reader;
    ASSERT_EQ(reader.ReadGifBytes(four), 1);
    const BITMAPINFOHEADER h = HeaderOf(reader);
    EXPECT_EQ(h.biBitCount, 4);
    // The palette follows the 40-byte header, four bytes an entry in the order blue, green, red,
    // reserved. The red of entry 3 is at 4 x 3 + 2 and was written as 3 x 50 + 1 = 151.
    const BYTE* table = reader.m_dib.data() + 40;
    EXPECT_EQ(table[4 * 3 + 2], 151) << "entry 3 red";
    for (int i = 4; i < 16; ++i) EXPECT_EQ(table[4 * i] | table[4 * i + 1] | table[4 * i + 2], 0) << i;
    // The first row of the file is the top row of the picture.
    EXPECT_TRUE(Same(ColourAt(reader, 1, 0), GifColour(1)));

    Bytes version = four;
    // Byte 3 is the 8 that the signatures GIF87a and GIF89a share.
    version[3] = '7';
    EXPECT_EQ(reader.ReadGifBytes(version), 0) << "GIF7";
    Bytes code = four;
    ASSERT_NE(CodeSizeAt(code), std::string::npos);
    code[CodeSizeAt(code)] = 9;
    EXPECT_EQ(reader.ReadGifBytes(code), 0) << "minimum code size 9";
    // Keeps the 6-byte signature, the 7-byte screen descriptor and the table of 4 three-byte
    // colours, 25 bytes in all, so the trailer comes where an image should.
    Bytes empty(four.begin(), four.begin() + 13 + 3 * 4);
    empty.push_back(';');
    EXPECT_EQ(reader.ReadGifBytes(empty), 0) << "no picture before the trailer";

    // With one row, the passes that start at rows 4, 2 and 1 lie outside the picture and must be
    // skipped.
    GifSpec line;
    line.height = 1;
    line.interlace = true;
    ASSERT_EQ(reader.ReadGifBytes(MakeGif(line)), 1) << "interlaced, one row";
    EXPECT_TRUE(Same(ColourAt(reader, 2, 0), GifColour(2)));
    GifSpec tall;
    tall.height = 11;
    tall.interlace = true;
    ASSERT_EQ(reader.ReadGifBytes(MakeGif(tall)), 1);
    // Pixel (0, y) has index y % 4. The file's second line is row 8, so a reader that took the
    // lines in file order would show colour 0 in row 1 instead of colour 1.
    for (int y = 0; y < 11; ++y) EXPECT_TRUE(Same(ColourAt(reader, 0, y), GifColour(y % 4))) << "row " << y;
}

// ---- TIFF ----

TEST_F(PictureReadersTest, TiffSubsetIsReadAndTheRestRefused) {
    struct Case {
        const char* name;
        TiffSpec spec;
        bool loads;
    };
    TiffSpec mm;
    // To libtiff the b in a mode means big-endian, not binary.
    mm.mode = "wb";
    TiffSpec big;
    // This writes the large-file variant, whose version number is 43 instead of 42.
    big.mode = "w8";
    TiffSpec planar;
    planar.samples = 3;
    planar.photometric = PHOTOMETRIC_RGB;
    planar.planar = PLANARCONFIG_SEPARATE;
    TiffSpec lzw;
    lzw.compression = COMPRESSION_LZW;
    TiffSpec jpeg;
    jpeg.compression = COMPRESSION_JPEG;
    // libtiff wants JPEG strips in multiples of 8 rows, even though this picture has only 3.
    jpeg.rowsPerStrip = 8;
    TiffSpec fax;
    fax.bits = 1;
    fax.photometric = PHOTOMETRIC_MINISWHITE;
    fax.compression = COMPRESSION_CCITTFAX3;
    TiffSpec packbits;
    packbits.compression = COMPRESSION_PACKBITS;
    packbits.rowsPerStrip = 2;
    const Case cases[] = {
        {"little-endian", {}, true}, {"MM 42", mm, true},    {"version 43", big, false},
        {"planar RGB", planar, false}, {"LZW", lzw, false},  {"JPEG", jpeg, false},
        {"fax", fax, false},           {"PackBits in strips of 2", packbits, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTiff(Path("t.tif"), c.spec);
        CTiffImage reader;
        EXPECT_EQ(reader.ReadFile(Path("t.tif").c_str()), c.loads ? 1 : 0);
        if (c.loads) {
            // Byte i of the samples, top row first, is i × 13 + 5.
            EXPECT_EQ(ColourAt(reader, 1, 2).rgbRed, BYTE((2 * 4 + 1) * 13 + 5));
        }
    }
}

TEST_F(PictureReadersTest, TiffColoursBecomeTheBitmapsPalette) {
    TiffSpec rgb;
    rgb.samples = 3;
    rgb.photometric = PHOTOMETRIC_RGB;
    WriteTiff(Path("rgb.tif"), rgb);
    CTiffImage reader;
    ASSERT_EQ(reader.ReadFile(Path("rgb.tif").c_str()), 1);
    EXPECT_EQ(HeaderOf(reader).biBitCount, 24);
    // The first three bytes of the file, 5, 18 and 31, are red, green and blue. A 24-bit bitmap
    // stores blue first, so this catches a reader that copies them unswapped.
    const RGBQUAD first = ColourAt(reader, 0, 0);
    EXPECT_EQ(first.rgbRed, 5);
    EXPECT_EQ(first.rgbGreen, 18);
    EXPECT_EQ(first.rgbBlue, 31);

    TiffSpec grey4;
    grey4.bits = 4;
    WriteTiff(Path("g4.tif"), grey4);
    ASSERT_EQ(reader.ReadFile(Path("g4.tif").c_str()), 1);
    const BYTE* table = reader.m_dib.data() + 40;
    // Sixteen greys spread over 0 to 255 lie 17 apart, as 15 x 17 = 255. Only the blue byte of
    // each entry is looked at.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(table[4 * i], 17 * i) << i;

    TiffSpec white;
    white.photometric = PHOTOMETRIC_MINISWHITE;
    // With MINISWHITE a sample of 0 stands for white, so an all-zero file must load as 255.
    white.data = [](size_t) { return std::uint8_t(0); };
    WriteTiff(Path("w.tif"), white);
    ASSERT_EQ(reader.ReadFile(Path("w.tif").c_str()), 1);
    EXPECT_TRUE(Same(ColourAt(reader, 0, 0), {255, 255, 255, 0}));
}

// A 4 × 2 8-bit grey PackBits picture in one strip of the raw bytes.
void WriteRawPackBits(const std::string& path, const Bytes& raw) {
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 4);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
    // Both rows go into one strip, which lets a run pass from the first row into the second. The
    // strip must decode to 4 x 2 = 8 bytes.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 2);
    // The raw call stores the bytes without encoding them, so the test decides the runs itself;
    // libtiff's own encoder would choose them otherwise.
    TIFFWriteRawStrip(tif, 0, const_cast<std::uint8_t*>(raw.data()), static_cast<tmsize_t>(raw.size()));
    TIFFClose(tif);
}

TEST_F(PictureReadersTest, TiffPackBitsRunsCrossRowsAndShortStripsFail) {
    // Seven bytes 0x11 (a run three past the first row), then one 0x22.
    WriteRawPackBits(Path("run.tif"), {250, 0x11, 0, 0x22});
    // PackBits reads a count byte of 250 as -6, meaning 1 + 6 = 7 copies, and 0 as one literal
    // byte. The run fills row 0 and the first three pixels of row 1; the literal is pixel (3, 1).
    CTiffImage reader;
    ASSERT_EQ(reader.ReadFile(Path("run.tif").c_str()), 1);
    EXPECT_EQ(ColourAt(reader, 2, 1).rgbRed, 0x11) << "the overshoot starts the next row";
    EXPECT_EQ(ColourAt(reader, 3, 1).rgbRed, 0x22);
    // Seven of the eight bytes only. The same reader still held the picture of run.tif, so the
    // HasPicture check also shows that a failed read leaves no picture behind.
    WriteRawPackBits(Path("short.tif"), {250, 0x11});
    EXPECT_EQ(reader.ReadFile(Path("short.tif").c_str()), 0);
    EXPECT_FALSE(reader.HasPicture());
}

// ---- PCX ----

TEST_F(PictureReadersTest, PcxRunsKeepTheirFormAndPicturesRoundTrip) {
    // A run byte is 0xC0 plus a count of at most 63. Seventy equal bytes become 63 (0xFF) and 7
    // (0xC7), and the last byte 0x21 is written as a run of one (0xC1).
    Bytes data(70, 0x20);
    data.push_back(0x21);
    Bytes out;
    EncodePcxRuns(data, out);
    EXPECT_EQ(out, (Bytes{0xFF, 0x20, 0xC7, 0x20, 0xC1, 0x21}));
    out.clear();
    // A byte with both top bits set would be read as a run count, so even a single 0xD0 needs a
    // run of one.
    EncodePcxRuns({0xD0}, out);
    EXPECT_EQ(out, (Bytes{0xC1, 0xD0}));
    out.clear();
    // Both bytes could stand as literals, but the writer puts the last one out as a run of one;
    // this pins that form.
    EncodePcxRuns({0x41, 0x42}, out);
    EXPECT_EQ(out, (Bytes{0x41, 0xC1, 0x42}));

    // A 24-bit picture written and read back with its resolution.
    std::vector<BYTE> dib = bmpfixture::Make({5, 3, 24, 0, 40, 3937});
    // Drops the 14-byte file header, because SetFromDib takes a packed bitmap that begins with its
    // info header.
    dib.erase(dib.begin(), dib.begin() + 14);
    CImage picture;
    ASSERT_EQ(picture.SetFromDib(dib.data(), dib.size()), 1);
    ASSERT_EQ(picture.SaveAsPcx(Path("p.pcx").c_str()), 1);
    CPcxImage reader;
    ASSERT_EQ(reader.ReadFile(Path("p.pcx").c_str()), 1);
    const BITMAPINFOHEADER h = HeaderOf(reader);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(h.biWidth, 5);
    EXPECT_EQ(h.biHeight, 3);
    // PCX keeps its resolution in dots per inch: 3937 pixels per metre is 100 dpi, and 100 /
    // 0.0254 rounds back to 3937.
    EXPECT_EQ(h.biXPelsPerMeter, 3937);
    EXPECT_EQ(h.biYPelsPerMeter, 3937);
    // Starts behind the 40-byte headers, so it compares the pixel rows with their padding, 16
    // bytes for each 15-byte row.
    EXPECT_TRUE(std::equal(reader.m_dib.begin() + 40, reader.m_dib.end(), picture.m_dib.begin() + 40));

    Bytes file = ReadAll(Path("p.pcx"));
    file[4] = 9;  // x min above x max (4)
    EXPECT_EQ(reader.ReadPcxBytes(file), 0);
    // Put back first, so that the short line length is the only thing wrong in the next read.
    file[4] = 0;
    file[66] = 2;  // lines shorter than the width
    EXPECT_EQ(reader.ReadPcxBytes(file), 0);
}

// A header of 6 x height pixels in three 8-bit planes of lineBytes bytes a
// line, then runs of 63 copies (0xFF, 0x11) to make the file size bytes.
Bytes PcxOfThreePlanes(int height, int lineBytes, size_t size) {
    // The 128 header bytes hold the identifier 10, version 5, run-length coding and 8 bits a
    // plane. Limits are stored inclusively, so x max 5 means 6 pixels and height goes in as height
    // - 1; two-byte values have the low byte first.
    Bytes file(128, 0);
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = 8;
    file[8] = 5;  // x max
    file[10] = static_cast<BYTE>(height - 1);
    file[11] = static_cast<BYTE>((height - 1) >> 8);
    file[65] = 3;
    file[66] = static_cast<BYTE>(lineBytes);
    file[67] = static_cast<BYTE>(lineBytes >> 8);
    while (file.size() < size) file.push_back(file.size() % 2 ? 0x11 : 0xFF);
    return file;
}

// Lines padded beyond a word, or more decoded data than 63 bytes for each
// byte of the file, are refused before anything is allocated for them.
TEST_F(PictureReadersTest, PcxLinesAndDataBeyondWhatTheFileHoldsAreRefused) {
    // The limits are tested one at a time. Two rows of three 10-byte lines are 60 bytes, far below
    // 63 for each of the 72 data bytes, so only the padding can refuse them. The last two cases
    // count file bytes, not runs: 12 bytes are six pairs that decode to 378 bytes, yet 756 is
    // accepted and 43 rows, 774 bytes, are not.
    struct Row {
        const char* what;
        Bytes file;
        int read;
    } rows[] = {
        {"6 x 65,533, lines of 29,486 bytes, in 181 bytes", PcxOfThreePlanes(65533, 29486, 181), 0},
        {"6 x 65,533, lines of 6 bytes, in 181 bytes", PcxOfThreePlanes(65533, 6, 181), 0},
        {"lines of 9 bytes for 6 pixels", PcxOfThreePlanes(2, 9, 200), 1},
        {"lines of 10 bytes for 6 pixels", PcxOfThreePlanes(2, 10, 200), 0},
        // 6 x 3 x 42 = 756 bytes = 63 x 12.
        {"42 rows from 12 bytes", PcxOfThreePlanes(42, 6, 128 + 12), 1},
        {"43 rows from 12 bytes", PcxOfThreePlanes(43, 6, 128 + 12), 0},
    };
    for (const Row& r : rows) {
        // A new reader for each row, so HasPicture tells of this file alone.
        CPcxImage reader;
        EXPECT_EQ(reader.ReadPcxBytes(r.file), r.read) << r.what;
        EXPECT_EQ(reader.HasPicture(), r.read == 1) << r.what;
    }
}

// ---- TGA ----

// An 8-bit colour-mapped TGA of 2 × 2 with 16-bit map entries.
Bytes MappedTga(BYTE type, BYTE descriptor) {
    // The 18-byte header has no id field, so the map follows directly: 18 + 4 map bytes + 4 pixel
    // indices = 26 bytes.
    Bytes t(18, 0);
    t[1] = 1;
    t[2] = type;
    t[5] = 2;  // two map entries
    t[7] = 16;
    t[12] = 2;
    t[14] = 2;
    t[16] = 8;
    t[17] = descriptor;
    // Low byte first, the entries are 0x7C00 and 0x03E0: five bits a colour, with red or green at
    // its full 31. The tests expect 31 x 8 = 248 for them.
    for (BYTE b : {0x00, 0x7C, 0xE0, 0x03}) t.push_back(b);  // red, green
    for (BYTE b : {0, 0, 1, 1}) t.push_back(b);              // first row red, second green
    return t;
}

TEST_F(PictureReadersTest, TgaMapsTypesAndOrigins) {
    CTgaImage reader;
    ASSERT_EQ(reader.ReadTgaBytes(MappedTga(1, 0)), 1);
    EXPECT_TRUE(Same(ColourAt(reader, 0, 1), {0, 0, 248, 0})) << "bottom-left origin: first row at the bottom";
    EXPECT_TRUE(Same(ColourAt(reader, 0, 0), {0, 248, 0, 0}));
    // Descriptor bit 0x20 puts the origin at the top, so the same pixel bytes must now appear the
    // other way up.
    ASSERT_EQ(reader.ReadTgaBytes(MappedTga(1, 0x20)), 1);
    EXPECT_TRUE(Same(ColourAt(reader, 0, 0), {0, 0, 248, 0})) << "top-left origin loads upright";
    // Types 9, 10 and 11 are the run-length forms of TGA.
    for (BYTE type : {9, 10, 11}) EXPECT_EQ(reader.ReadTgaBytes(MappedTga(type, 0)), 0) << int(type);
    Bytes huge = MappedTga(1, 0);
    // Width and height become 65,535 each, while only four index bytes follow the map.
    huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;
    EXPECT_EQ(reader.ReadTgaBytes(huge), 0) << "rows beyond the file";
}

// ---- truncations ----

TEST_F(PictureReadersTest, EveryTruncationOfEachFormatReadsWithoutHarm) {
    std::vector<BYTE> dib = bmpfixture::Make({6, 5, 8, 256, 40, 3937});
    dib.erase(dib.begin(), dib.begin() + 14);
    CImage picture;
    ASSERT_EQ(picture.SetFromDib(dib.data(), dib.size()), 1);
    ASSERT_EQ(picture.SaveAsPcx(Path("v.pcx").c_str()), 1);
    TiffSpec tiffSpec;
    tiffSpec.compression = COMPRESSION_PACKBITS;
    WriteTiff(Path("v.tif"), tiffSpec);
    JpegSpec jpegSpec;
    WriteJpeg(Path("v.jpg"), jpegSpec);
    const Bytes bmp = bmpfixture::Make({6, 5, 8, 256, 40, 3937});
    const Bytes gif = MakeGif({});
    const Bytes tiff = ReadAll(Path("v.tif"));
    const Bytes pcx = ReadAll(Path("v.pcx"));
    const Bytes tga = MappedTga(1, 0);
    const Bytes jpg = ReadAll(Path("v.jpg"));

    // Each loop stops one byte short of the whole file. Results are not checked up to the PCX
    // loop, since a cut may still leave something readable; what counts is that the reader
    // returns. BMP and JPEG are read by path here, so each prefix is written out first.
    for (size_t n = 0; n < bmp.size(); ++n) {
        WriteAll(Path("t.bmp"), Bytes(bmp.begin(), bmp.begin() + n));
        CBmpImage r;
        r.ReadBmp(Path("t.bmp").c_str());
    }
    for (size_t n = 0; n < jpg.size(); ++n) {
        WriteAll(Path("t.jpg"), Bytes(jpg.begin(), jpg.begin() + n));
        CRasterImage r;
        r.LoadFromFile(Path("t.jpg").c_str(), kRasterJpeg);
    }
    for (size_t n = 0; n < gif.size(); ++n) {
        CGifImage r;
        r.ReadGifBytes(Bytes(gif.begin(), gif.begin() + n));
    }
    for (size_t n = 0; n < tiff.size(); ++n) {
        CTiffImage r;
        r.ReadTiffBytes(Bytes(tiff.begin(), tiff.begin() + n));
    }
    for (size_t n = 0; n < pcx.size(); ++n) {
        CPcxImage r;
        r.ReadPcxBytes(Bytes(pcx.begin(), pcx.begin() + n));
    }
    int tgas = 0;
    // The file ends with its last pixel index and has no trailer, so each of the 26 cuts, from 0
    // to 25 bytes, loses needed data. The sum of the results stays 0 only if all are refused.
    for (size_t n = 0; n < tga.size(); ++n) {
        CTgaImage r;
        tgas += r.ReadTgaBytes(Bytes(tga.begin(), tga.begin() + n));
    }
    EXPECT_EQ(tgas, 0) << "a cut-off picture is refused";
}

}  // namespace test_file_image_picturereaders_test
