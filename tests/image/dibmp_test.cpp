// The bitmap helpers and CDibmp: header and table sizes, the refusal of a
// top-down bitmap, BMP writing, tiled drawing, printing across the page,
// and a picture's physical size and statistics line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "image/dibhelpers.h"
#include "image/dibmp.h"
#include "image/image.h"
#include "image/picturenotice.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/gdi/dc.h"
#include "tests/image/bmpfixture.h"
#include "tests/support/archivebytes.h"
// Last: the Qt headers it brings define words that the model headers use.
#include "tests/support/dialog_driver.h"

namespace test_file_image_dibmp_test {

using Bytes = std::vector<BYTE>;

Bytes Packed(const bmpfixture::Spec& spec) {
    const Bytes file = bmpfixture::Make(spec);
    return Bytes(file.begin() + 14, file.end());
}

int CountCalls(const CRecordingDC& dc, const char* name) {
    int n = 0;
    for (const GdiCall& c : dc.Calls()) n += c.name == name;
    return n;
}

TEST(DibHelpers, HeaderAndTableSizes) {
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biClrUsed = 16;
    EXPECT_EQ(GetDibHeaderSize(h), 1064);
    EXPECT_EQ(GetDibPaletteBytes(h), 64u);
    EXPECT_EQ(GetDibColourCount(h), 16);
    h.biClrUsed = 0;
    EXPECT_EQ(GetDibPaletteBytes(h), 1024u);
    h.biSize = 12;
    EXPECT_EQ(GetDibPaletteBytes(h), 768u);
    struct Row {
        int bits, planes, normal;
    } rows[] = {{0, 1, 4}, {1, 1, 1}, {2, 1, 4}, {4, 1, 4}, {5, 1, 8}, {8, 1, 8}, {1, 16, 16}, {24, 1, 24},
                {32, 1, 32}, {33, 1, 0}};
    for (const Row& r : rows) EXPECT_EQ(NormaliseBitCount(r.bits, r.planes), r.normal) << r.bits << "x" << r.planes;
}

TEST(DibHelpers, TheCheckOfBitmapsFromFiles) {
    const Bytes good = Packed({4, 3, 8, 256});
    BITMAPINFOHEADER h{};
    EXPECT_TRUE(CheckPackedDib(good.data(), good.size(), h));
    struct Row {
        const char* what;
        size_t at;
        std::uint32_t value;
        int width;  // 2 or 4 bytes
    } rows[] = {{"header size 41", 0, 41, 4}, {"width 0", 4, 0, 4},          {"width 65536", 4, 65536, 4},
                {"height -3", 8, 0xFFFFFFFD, 4}, {"planes 0", 12, 0, 2},       {"bit count 7", 14, 7, 2},
                {"bit fields", 16, 3, 4},        {"run-length at 8 bits with no size", 16, 1, 4},
                {"height beyond the rows", 8, 4, 4}, {"colours used 257", 32, 257, 4}};
    for (const Row& r : rows) {
        Bytes bad = good;
        if (r.width == 2) bmpfixture::Put16(bad, r.at, r.value);
        else bmpfixture::Put32(bad, r.at, r.value);
        bmpfixture::Put32(bad, 20, r.at == 16 ? 0 : 12 * 3);
        EXPECT_FALSE(CheckPackedDib(bad.data(), bad.size(), h)) << r.what;
    }
    EXPECT_FALSE(CheckPackedDib(good.data(), good.size() - 1, h)) << "one byte short";
}

TEST(DibHelpers, RunLengthAndCoreBitmapsDecodeToPlainRows) {
    struct Case {
        const char* what;
        Bytes dib;
        Bytes table;  // 4-byte entries of the plain form (checked when given)
        Bytes rows;   // bottom-up, padded
    };
    const Case cases[] = {
        // A run, pixels as they are (one cut by the width; padded to a
        // word), end of row, a move right 1 and up 1, a run, end of picture.
        {"8-bit runs", bmpfixture::RunLength(4, 3, 8, {2, 5, 0, 3, 7, 8, 9, 0, 0, 0, 0, 2, 1, 1, 1, 4, 0, 1}), {},
         {5, 5, 7, 8, 0, 0, 0, 0, 0, 4, 0, 0}},
        // Nibbles alternate high, low; five as they are take three bytes
        // and a pad.
        {"4-bit runs", bmpfixture::RunLength(5, 2, 4, {3, 0x12, 0, 0, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1}), {},
         {0x12, 0x10, 0, 0, 0x34, 0x56, 0x70, 0}},
        // A stream cut in the middle of pixels as they are ends there.
        {"cut stream", bmpfixture::RunLength(4, 1, 8, {3, 6, 0, 5, 1, 2}), {}, {6, 6, 6, 0}},
        // No end marks at all; runs beyond the last row are dropped.
        {"no end mark", bmpfixture::RunLength(2, 1, 8, {2, 9, 0, 0, 2, 3}), {}, {9, 9, 0, 0}},
        {"24-bit core", bmpfixture::Core(2, 1, 24, {}, {1, 2, 3, 4, 5, 6, 0, 0}), {}, {1, 2, 3, 4, 5, 6, 0, 0}},
        {"1-bit core", bmpfixture::Core(3, 1, 1, {10, 20, 30, 40, 50, 60}, {0xA0, 0, 0, 0}), {10, 20, 30, 0, 40, 50, 60, 0},
         {0xA0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes plain = DecodeToPlainDib(c.dib);
        BITMAPINFOHEADER h{};
        ASSERT_TRUE(CheckPackedDib(plain.data(), plain.size(), h));
        EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
        EXPECT_EQ(h.biSizeImage, c.rows.size());
        ASSERT_GE(plain.size(), c.rows.size());
        EXPECT_EQ(Bytes(plain.end() - static_cast<long>(c.rows.size()), plain.end()), c.rows);
        if (!c.table.empty()) {
            EXPECT_EQ(Bytes(plain.begin() + 40, plain.begin() + 40 + static_cast<long>(c.table.size())), c.table);
        }
        std::vector<BYTE> scratch;
        EXPECT_EQ(PlainDib(c.dib, scratch), plain);
    }
    // A plain bitmap is taken as it is; a damaged one gives nothing.
    const Bytes plain = Packed({3, 2, 24, 0});
    std::vector<BYTE> scratch;
    EXPECT_EQ(&PlainDib(plain, scratch), &plain);
    EXPECT_TRUE(DecodeToPlainDib(Bytes(plain.begin(), plain.end() - 1)).empty());
}

// A 4-bit run-length picture of 1,793 x 65,531 pixels in about a kilobyte:
// runs of 255, an end of row after every 3, then the end of the picture.
Bytes RunLengthBomb() {
    Bytes stream;
    for (int row = 0; row < 140; ++row) {
        for (int k = 0; k < 3; ++k) stream.insert(stream.end(), {255, 0x12});
        stream.insert(stream.end(), {0, 0});
    }
    stream.insert(stream.end(), {0, 1});
    Bytes dib = bmpfixture::RunLength(1, 1, 4, stream);
    bmpfixture::Put32(dib, 4, 1793);
    bmpfixture::Put32(dib, 8, 65531);
    return dib;
}

// Run-length rows must be able to fill their picture, a run of two bytes
// giving at most 255 pixels; the stored form of such a picture is refused
// when read, with the design reader's message.
TEST(DibHelpers, RunLengthRowsThatCannotFillThePictureAreRefused) {
    struct Row {
        const char* what;
        Bytes dib;
        bool taken;
    } rows[] = {
        {"1,793 x 65,531 in 1,226 bytes", RunLengthBomb(), false},
        {"510 pixels from two runs", bmpfixture::RunLength(255, 2, 8, {255, 1, 255, 2}), true},
        {"511 pixels from two runs", bmpfixture::RunLength(511, 1, 8, {255, 1, 255, 2}), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        BITMAPINFOHEADER h{};
        EXPECT_EQ(CheckPackedDib(r.dib.data(), r.dib.size(), h), r.taken);
        EXPECT_EQ(DecodeToPlainDib(r.dib).empty(), !r.taken);
        Bytes stored = {0, 0, 0, 0, 0, 0, 0, 0};
        bmpfixture::Put32(stored, 4, static_cast<std::uint32_t>(r.dib.size()));
        stored.insert(stored.end(), r.dib.begin(), r.dib.end());
        // A refused one is read past and left empty.
        CDibmp read;
        EXPECT_EQ(testsupport::LoadWith(stored, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
        if (r.taken) EXPECT_EQ(read.Width(), h.biWidth);
        else EXPECT_TRUE(read.IsEmpty());
    }
}

// A picture of millions of pixels drawn as a 16 x 16 preview reaches the
// device as 16 x 16 samples, plain or run-length coded alike, and shows the
// same pixels as the whole picture stretched.
TEST(Dibmp, ABigPictureIsSampledDownForASmallPreview) {
    constexpr int kWidth = 2000, kHeight = 1000;
    // Bands of 250 rows, colours 1 to 4 from the bottom: four preview rows
    // each.
    Bytes stream;
    for (int y = 0; y < kHeight; ++y) {
        const auto colour = static_cast<BYTE>(1 + y / 250);
        for (int left = kWidth; left > 0; left -= 255)
            stream.insert(stream.end(), {static_cast<BYTE>(std::min(left, 255)), colour});
        stream.insert(stream.end(), {0, 0});
    }
    stream.insert(stream.end(), {0, 1});
    const Bytes rle = bmpfixture::RunLength(kWidth, kHeight, 8, stream);
    const Bytes plain = DecodeToPlainDib(rle);
    ASSERT_FALSE(plain.empty());
    CRecordingDC whole(16, 16);
    {
        // The whole picture through the device, as drawing did before.
        BITMAPINFOHEADER h{};
        ASSERT_TRUE(CheckPackedDib(plain.data(), plain.size(), h));
        whole.StretchDIBits(0, 0, 16, 16, 0, 0, kWidth, kHeight, plain.data() + 40 + 1024,
                            reinterpret_cast<const BITMAPINFO*>(plain.data()), DIB_RGB_COLORS, SRCCOPY);
    }
    for (const Bytes* dib : {&plain, &rle}) {
        SCOPED_TRACE(dib == &rle ? "run-length" : "plain");
        CDibmp picture;
        ASSERT_TRUE(picture.Attach(*dib));
        CRecordingDC dc(16, 16);
        picture.Draw(&dc, 0, 0, 16, 16);
        ASSERT_EQ(CountCalls(dc, "StretchDIBits"), 1);
        const GdiCall& call = dc.Calls().front();
        EXPECT_EQ(call.args[6], 16) << "source width";
        EXPECT_EQ(call.args[7], 16) << "source height";
        // The middle rows of each band (its edges may round either way).
        for (int y = 1; y < 16; y += (y % 4 == 1 ? 1 : 3))
            for (int x = 0; x < 16; ++x) EXPECT_EQ(dc.GetPixel(x, y), whole.GetPixel(x, y)) << x << "," << y;
        EXPECT_EQ(dc.GetPixel(5, 1), RGB(12, 8, 4)) << "colour 4 on top";
    }
}

TEST(Dibmp, RunLengthAndCoreBitmapsAreDrawn) {
    // 8-bit runs: bottom row colours 5, 5, 7; top row colour 4 in the middle.
    const Bytes rle = bmpfixture::RunLength(3, 2, 8, {2, 5, 1, 7, 0, 0, 0, 2, 1, 0, 1, 4, 0, 1});
    // A 4-bit core picture with its own 3-byte table: colour 1 is blue 10,
    // green 20, red 30; colour 2 blue 40, green 50, red 60.
    Bytes table(16 * 3, 0);
    table[3] = 10, table[4] = 20, table[5] = 30, table[6] = 40, table[7] = 50, table[8] = 60;
    const Bytes core = bmpfixture::Core(3, 2, 4, table, {0x12, 0x00, 0, 0, 0x21, 0x10, 0, 0});
    struct Case {
        const char* what;
        const Bytes& dib;
        COLORREF pixels[2][3];  // top row first
    };
    const Case cases[] = {
        {"runs", rle, {{RGB(0, 0, 0), RGB(12, 8, 4), RGB(0, 0, 0)}, {RGB(15, 10, 5), RGB(15, 10, 5), RGB(21, 14, 7)}}},
        {"core", core, {{RGB(60, 50, 40), RGB(30, 20, 10), RGB(30, 20, 10)}, {RGB(30, 20, 10), RGB(60, 50, 40), RGB(0, 0, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDibmp dib;
        ASSERT_TRUE(dib.Attach(c.dib));
        CRecordingDC dc(40, 30);
        dib.Draw(&dc, 0, 0, 30, 20);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(dc.GetPixel(x * 10 + 5, y * 10 + 5), c.pixels[y][x]) << x << "," << y;
    }
}

TEST(Dibmp, ATopDownBitmapIsRefusedWithAMessage) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    Bytes topDown = Packed({4, 3, 24, 0});
    bmpfixture::Put32(topDown, 8, static_cast<std::uint32_t>(-3));
    CDibmp dib;
    EXPECT_FALSE(dib.Attach(topDown));
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.Width(), 1);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "Dib is too big!");
    {
        QuietPictureNotices quiet;
        EXPECT_FALSE(dib.Attach(topDown));
    }
    EXPECT_EQ(driver.boxes.size(), 1u) << "nothing shown in quiet mode";
    // A bitmap with a palette carries it; a deep one has none.
    ASSERT_TRUE(dib.Attach(Packed({4, 3, 4, 16})));
    ASSERT_NE(dib.Palette(), nullptr);
    EXPECT_EQ(dib.Palette()->GetEntryCount(), 16);
    ASSERT_TRUE(dib.Attach(Packed({4, 3, 24, 0})));
    EXPECT_EQ(dib.Palette(), nullptr);
    EXPECT_EQ(dib.Width(), 4);
    EXPECT_EQ(dib.Height(), 3);
}

TEST(Dibmp, StoredFormAndBmpFiles) {
    // Image size 0: the computed size goes into the header and the file.
    Bytes dib = Packed({5, 3, 24, 0});
    bmpfixture::Put32(dib, 20, 0);
    CMemFile file;
    ASSERT_EQ(WriteDibFile(dib, file), 1);
    const BYTE* data = file.GetData();
    const Bytes written(data, data + file.GetLength());
    const std::uint32_t image = static_cast<std::uint32_t>(bmpfixture::RowBytes(5, 24) * 3);
    Bytes expected = bmpfixture::Make({5, 3, 24, 0});
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written[34], image);
    EXPECT_EQ(dib[20], image);

    // Stored: version 0, the size, the bitmap; an empty one as 0 and 0.
    CDibmp stored;
    ASSERT_TRUE(stored.Attach(Packed({5, 3, 24, 0})));
    const Bytes bytes = testsupport::StoreWith([&](CArchive& ar) { stored.Serialize(ar); });
    Bytes want = {0, 0, 0, 0, static_cast<BYTE>(stored.m_bytes.size()), 0, 0, 0};
    want.insert(want.end(), stored.m_bytes.begin(), stored.m_bytes.end());
    EXPECT_EQ(bytes, want);
    CDibmp empty;
    EXPECT_EQ(testsupport::StoreWith([&](CArchive& ar) { empty.Serialize(ar); }), Bytes(8, 0));
    CMemFile in(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CDibmp back;
    ASSERT_EQ(back.ReadFromFile(in), 1);
    EXPECT_EQ(back.m_bytes, stored.m_bytes);
    Bytes cut(bytes.begin(), bytes.end() - 1);
    CMemFile short_(cut.data(), static_cast<UINT>(cut.size()));
    EXPECT_EQ(back.ReadFromFile(short_), 0);

    // Saved to a file and read back.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("stitchora_dibmp_" + std::to_string(::getpid()) + ".bmp")).string();
    ASSERT_EQ(stored.SaveToFile(path.c_str()), 1);
    CDibmp loaded;
    EXPECT_EQ(loaded.LoadBmpFile(path.c_str()), 1);
    EXPECT_EQ(loaded.m_bytes, stored.m_bytes);
    std::filesystem::remove(path);
}

TEST(Dibmp, AStoredBitmapThatCannotBeShownLeavesItEmptyAndTheArchiveInStep) {
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope(&driver);
    Bytes topDown = Packed({4, 3, 24, 0});
    bmpfixture::Put32(topDown, 8, static_cast<std::uint32_t>(-3));
    Bytes stored = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) stored.push_back(static_cast<BYTE>(topDown.size() >> (8 * i)));
    stored.insert(stored.end(), topDown.begin(), topDown.end());
    for (BYTE b : {0x2A, 0, 0, 0}) stored.push_back(b);  // what the file holds next
    CDibmp read;
    ASSERT_TRUE(read.Attach(Packed({5, 3, 24, 0})));
    int next = 0;
    EXPECT_NO_THROW(testsupport::LoadWith(stored, [&](CArchive& ar) {
        read.Serialize(ar);
        ar >> next;
    }));
    EXPECT_TRUE(read.IsEmpty());
    EXPECT_EQ(read.Width(), 1);
    EXPECT_EQ(next, 0x2A);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "Dib is too big!");
}

TEST(Dibmp, LargeSourcesAreDrawnInTiles) {
    struct Row {
        int width, height, tiles;
    } rows[] = {{2500, 800, 3}, {900, 900, 1}, {1001, 2001, 6}};
    for (const Row& r : rows) {
        const Bytes dib = Packed({r.width, r.height, 8, 256});
        CRecordingDC dc(64, 64);
        const RECT dest = {0, 0, 60, 60};
        const RECT src = {0, 0, r.width, r.height};
        EXPECT_NE(PaintDibTiled(&dc, dest, dib, src, nullptr, false), 0);
        EXPECT_EQ(CountCalls(dc, "StretchDIBits"), r.tiles) << r.width << "x" << r.height;
    }
}

// A printer page of 4800 dots across at 600 dots per inch.
class PrinterPage : public CRecordingDC {
public:
    PrinterPage() : CRecordingDC(16, 16) {}
    BOOL IsPrinting() const override { return TRUE; }
    int GetDeviceCaps(int index) const override {
        if (index == HORZRES) return 4800;
        if (index == LOGPIXELSX || index == LOGPIXELSY) return 600;
        return CRecordingDC::GetDeviceCaps(index);
    }
};

TEST(Dibmp, PrintedAcrossThePage) {
    CDibmp dib;
    ASSERT_TRUE(dib.Attach(Packed({200, 100, 24, 0})));
    PrinterPage page;
    dib.Draw(&page, 0, 0);
    ASSERT_EQ(CountCalls(page, "StretchDIBits"), 1);
    const GdiCall& call = page.Calls().front();
    EXPECT_EQ(call.args[2], 4800);
    EXPECT_EQ(call.args[3], 2400);
    // On the screen: the pixel size, or the size asked for.
    CRecordingDC screen(16, 16);
    dib.Draw(&screen, 3, 4, 0, 50);
    ASSERT_EQ(CountCalls(screen, "StretchDIBits"), 1);
    EXPECT_EQ(screen.Calls().front().args[0], 3);
    EXPECT_EQ(screen.Calls().front().args[2], 200);
    EXPECT_EQ(screen.Calls().front().args[3], 50);
}

TEST(Dibmp, APictureFrameAndStatisticsLine) {
    const Bytes dib = Packed({100, 50, 24, 0, 40, 3937});
    CImage picture;
    ASSERT_EQ(picture.SetFromDib(dib.data(), dib.size()), 1);
    EXPECT_EQ(picture.m_header.bounds.right, 2540);
    EXPECT_EQ(picture.m_header.bounds.bottom, 1270);
    int count = 0;
    CStringArray lines;
    picture.AddStatisticsLine(count, lines);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(std::string(lines[0].c_str()), "RGB-24 bits,15040 bytes,25.4x12.7mm");
    EXPECT_EQ(picture.CreatePaletteObject(), nullptr);
}

}  // namespace test_file_image_dibmp_test
