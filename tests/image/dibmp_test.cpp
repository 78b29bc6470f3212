// The bitmap helpers and CDibmp: header and table sizes, the refusal of a
// top-down bitmap, BMP writing, tiled drawing, printing across the page,
// and a picture's physical size and statistics line.
#include <gtest/gtest.h>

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
