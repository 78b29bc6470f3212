// Background pictures: the BMP reader with its repairs and its refusals of
// damaged files, the BMP writer's bytes, quarter-turn rotations and the
// stored form of one picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "geometry/matrix.h"
#include "image/image.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/gdi/dib.h"
#include "tests/image/bmpfixture.h"
#include "tests/support/archivebytes.h"

namespace test_file_image_image_test {

using Bytes = std::vector<BYTE>;
constexpr double kPi = 3.14159265358979323846;

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("stitchora_image_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Writes the bytes as a file of that name and loads it.
    int Load(CImage& picture, const Bytes& bytes, const char* name = "p.bmp") {
        const std::filesystem::path path = dir / name;
        bmpfixture::Write(path, bytes);
        return picture.LoadPictureFile(path.string().c_str());
    }
    std::filesystem::path dir;
};

BITMAPINFOHEADER HeaderOf(const CImage& picture, bool rotated = false) {
    BITMAPINFOHEADER h{};
    EXPECT_TRUE(picture.GetDibHeader(h, rotated));
    return h;
}

TEST_F(PictureTest, EveryUncompressedDepthLoadsAsTheFileHoldsIt) {
    struct Row {
        int bits, width, palette;
        int frameWidth;  // 100 dpi pixels of 0.254 mm in 0.01 mm, truncated
    };
    const Row rows[] = {{1, 8, 2, 203}, {4, 4, 16, 101}, {8, 3, 256, 76}, {24, 4, 0, 101}, {32, 2, 0, 50}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bits);
        const Bytes file = bmpfixture::Make({row.width, 3, row.bits, row.palette});
        CImage picture;
        ASSERT_EQ(Load(picture, file), 1);
        EXPECT_EQ(picture.m_dib, Bytes(file.begin() + 14, file.end()));
        EXPECT_EQ(picture.m_nWidth, row.width);
        EXPECT_EQ(picture.m_nHeight, 3);
        const RECT& f = picture.m_header.bounds;
        EXPECT_EQ(f.left, 0);
        EXPECT_EQ(f.top, 0);
        EXPECT_EQ(f.right, row.frameWidth);
        EXPECT_EQ(f.bottom, 76);
        EXPECT_EQ(picture.m_header.editable, 1);
    }
}

TEST_F(PictureTest, TheReaderRepairsWhatItCan) {
    // A wrong size field in the file header is replaced by the file length.
    Bytes wrongSize = bmpfixture::Make({});
    bmpfixture::Put32(wrongSize, 2, 12345);
    CImage a;
    EXPECT_EQ(Load(a, wrongSize), 1);

    // A 124-byte header becomes the plain 40-byte one with the file's fields.
    bmpfixture::Spec big;
    big.headerSize = 124;
    const Bytes v5 = bmpfixture::Make(big);
    CImage b;
    ASSERT_EQ(Load(b, v5), 1);
    const BITMAPINFOHEADER h = HeaderOf(b);
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, 4);
    EXPECT_EQ(h.biBitCount, 24);
    EXPECT_EQ(b.m_dib.size(), 40 + bmpfixture::RowBytes(4, 24) * 3);
    EXPECT_TRUE(std::equal(b.m_dib.begin() + 40, b.m_dib.end(), v5.begin() + 14 + 124));

    // A 24-bit picture that carries a colour table loses it.
    bmpfixture::Spec table;
    table.paletteEntries = 16;
    table.colorsUsed = 16;
    const Bytes withTable = bmpfixture::Make(table);
    CImage c;
    ASSERT_EQ(Load(c, withTable), 1);
    EXPECT_EQ(HeaderOf(c).biClrUsed, 0u);
    EXPECT_TRUE(std::equal(c.m_dib.begin() + 40, c.m_dib.end(), withTable.begin() + 14 + 40 + 64));

    // An image size of 0 is computed from the rows.
    Bytes noImageSize = bmpfixture::Make({});
    bmpfixture::Put32(noImageSize, 34, 0);
    CImage d;
    ASSERT_EQ(Load(d, noImageSize), 1);
    EXPECT_EQ(HeaderOf(d).biSizeImage, bmpfixture::RowBytes(4, 24) * 3);
}

TEST_F(PictureTest, DamagedOrAbsurdFilesGiveNoPicture) {
    const Bytes good = bmpfixture::Make({});
    struct Row {
        const char* what;
        std::function<void(Bytes&)> damage;
    };
    const auto put32 = [](size_t at, std::uint32_t v) { return [=](Bytes& b) { bmpfixture::Put32(b, at, v); }; };
    const auto put16 = [](size_t at, std::uint32_t v) { return [=](Bytes& b) { bmpfixture::Put16(b, at, v); }; };
    const auto cut = [](size_t size) { return [=](Bytes& b) { b.resize(size); }; };
    const Row rows[] = {
        {"nine bytes", cut(9)},
        {"file header only", cut(14)},
        {"half an info header", cut(30)},
        {"rows cut short", cut(good.size() - 5)},
        {"not BM", put16(0, 0x5842)},
        {"OS/2 core header", put32(14, 12)},
        {"header size 0", put32(14, 0)},
        {"header size beyond the file", put32(14, 0xFFFFFFFF)},
        {"width 0", put32(18, 0)},
        {"height 0", put32(22, 0)},
        {"negative width", put32(18, 0xFFFFFFFF)},
        {"absurd width", put32(18, 0x7FFFFFFF)},
        {"absurd height", put32(22, 0x7FFFFFFF)},
        {"width and height multiply past 32 bits", [](Bytes& b) {
             bmpfixture::Put32(b, 18, 0x10000);
             bmpfixture::Put32(b, 22, 0x10000);
         }},
        {"depth 7", put16(28, 7)},
        {"depth 0", put16(28, 0)},
        {"depth 65535", put16(28, 0xFFFF)},
        {"run-length compressed", put32(30, 1)},
        {"colours used beyond the file", put32(46, 0xFFFFFFFF)},
        {"8-bit rows without their colour table", [](Bytes& b) { bmpfixture::Put16(b, 28, 8); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Bytes bytes = good;
        row.damage(bytes);
        CImage picture;
        EXPECT_EQ(Load(picture, bytes), 0);
        EXPECT_FALSE(picture.HasPicture());
    }
    CImage missing;
    EXPECT_EQ(missing.LoadPictureFile((dir / "absent.bmp").string().c_str()), 0);
    EXPECT_EQ(missing.LoadPictureFile(dir.string().c_str()), 0) << "a folder";
    // A bitmap under another type's extension goes to that type's reader,
    // which refuses it.
    CImage gif;
    EXPECT_EQ(Load(gif, good, "p.gif"), 0);
}

// Resolutions no picture has (a damaged header, or 1 dot per inch, which
// only gives the pixels' aspect ratio) would make it kilometres
// or micrometres across, and a turned copy of hundreds of megabytes: the
// picture takes the screen's resolution instead, on both axes.
TEST_F(PictureTest, AbsurdResolutionsReadAsNone) {
    struct Row {
        std::int32_t x, y;
        bool kept;
    } rows[] = {
        {3937, 3937, true},         {100, 100, true},        {3937008, 3937008, true}, {7874, 3937, true},
        {3937, 62992, true},        {99, 99, false},         {39, 39, false},          {3937009, 3937009, false},
        {2835, 42000000, false},    {2835, 0x76000000, false}, {3937, 62993, false},   {-3937, 3937, false},
    };
    CImage screen;
    ASSERT_EQ(Load(screen, bmpfixture::Make({4, 3, 24, 0, 40, 0})), 1);
    const LONG screenX = HeaderOf(screen).biXPelsPerMeter;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.x) + " x " + std::to_string(r.y));
        Bytes bytes = bmpfixture::Make({24, 1, 4, 16});
        bmpfixture::Put32(bytes, 38, static_cast<std::uint32_t>(r.x));
        bmpfixture::Put32(bytes, 42, static_cast<std::uint32_t>(r.y));
        CImage picture;
        ASSERT_EQ(Load(picture, bytes), 1);
        const BITMAPINFOHEADER h = HeaderOf(picture);
        EXPECT_EQ(h.biXPelsPerMeter, r.kept ? r.x : screenX);
        EXPECT_EQ(h.biYPelsPerMeter, r.kept ? r.y : screenX);
        // A turned copy stays within a few times the picture's own square.
        RotateObject(&picture, kPi / 4);
        EXPECT_LE(picture.m_rotDib.size(), 40u + 64 + 16 * 26 * 26 * 2);
    }
}

TEST_F(PictureTest, AnUntransformedPictureIsSavedByteForByte) {
    for (const bmpfixture::Spec& spec : {bmpfixture::Spec{4, 3, 24, 0}, bmpfixture::Spec{3, 2, 8, 256},
                                         bmpfixture::Spec{8, 2, 1, 2}}) {
        SCOPED_TRACE(spec.bits);
        const Bytes file = bmpfixture::Make(spec);
        CImage picture;
        ASSERT_EQ(Load(picture, file), 1);
        const std::filesystem::path out = dir / "out.bmp";
        ASSERT_EQ(picture.SavePictureFile(out.string().c_str()), 1);
        // "BM", the file size, 0, the offset of the bits: header, table and 14.
        EXPECT_EQ(bmpfixture::Read(out), file);
    }
    CImage picture;
    ASSERT_EQ(Load(picture, bmpfixture::Make({})), 1);
    EXPECT_EQ(picture.SavePictureFile((dir / "out.ico").string().c_str()), 0) << "no writer";
    EXPECT_FALSE(std::filesystem::exists(dir / "out.ico"));
    EXPECT_EQ(picture.SavePictureFile((dir / "no" / "such" / "out.bmp").string().c_str()), 0);
}

TEST_F(PictureTest, QuarterTurnsResampleAndAFullTurnRestores) {
    const Bytes file = bmpfixture::Make({4, 3, 24, 0});
    CImage picture;
    ASSERT_EQ(Load(picture, file), 1);
    const RECT first = picture.m_header.bounds;

    // A half turn puts the first pixel of the top row last in the bottom row.
    CImage half;
    half.CopyFrom(&picture);
    RotateObject(&half, kPi);
    ASSERT_EQ(half.m_bRotated, 1);
    const BITMAPINFOHEADER hh = HeaderOf(half, true);
    EXPECT_EQ(hh.biWidth, 4);
    EXPECT_EQ(hh.biHeight, 3);
    const size_t row = bmpfixture::RowBytes(4, 24);
    const BYTE* src = picture.m_dib.data() + 40;
    const BYTE* dst = half.m_rotDib.data() + 40;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(dst[row * static_cast<size_t>(y) + static_cast<size_t>(x) * 3 + static_cast<size_t>(k)],
                          src[row * static_cast<size_t>(2 - y) + static_cast<size_t>(3 - x) * 3 + static_cast<size_t>(k)]);

    // A quarter turn exchanges width and height; two more make a full turn.
    RotateObject(&picture, 3 * kPi / 2);
    EXPECT_EQ(HeaderOf(picture, true).biWidth, 3);
    EXPECT_EQ(HeaderOf(picture, true).biHeight, 4);
    EXPECT_EQ(picture.m_nWidth, 3);
    RotateObject(&picture, 3 * kPi / 2);
    RotateObject(&picture, kPi);
    EXPECT_TRUE(MatrixIsAxisAligned(picture.m_transform, 0));
    const RECT& back = picture.m_header.bounds;
    EXPECT_EQ(back.left, first.left);
    EXPECT_EQ(back.top, first.top);
    EXPECT_EQ(back.right, first.right);
    EXPECT_EQ(back.bottom, first.bottom);
    EXPECT_EQ(picture.m_rotDib, picture.m_dib) << "resampled through the full turn, pixel for pixel";
    ASSERT_EQ(picture.RestoreInitialState(0), 1);
    EXPECT_EQ(picture.m_bRotated, 0);
    EXPECT_EQ(picture.m_nWidth, 4);
}

TEST_F(PictureTest, StoredFormInTheDesignFile) {
    CImage picture;
    ASSERT_EQ(Load(picture, bmpfixture::Make({2, 2, 24, 0})), 1);
    picture.Offset(100, 200);
    picture.SetLocked(1);
    const Bytes stored = testsupport::StoreWith([&](CArchive& ar) { picture.Serialize(ar); });

    Bytes expected = {0, 0, 0, 0};
    const auto append = [&](const Bytes& part) { expected.insert(expected.end(), part.begin(), part.end()); };
    append(testsupport::StoreWith([&](CArchive& ar) { SerializeDrawObjectHeader(ar, picture.m_header); }));
    append(testsupport::StoreWith([&](CArchive& ar) { SerializeObjectStyle(ar, picture.m_style); }));
    append({100, 0, 0, 0, 200, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0});
    append(testsupport::StoreWith([&](CArchive& ar) { SerializeMatrix(ar, picture.m_transform); }));
    append({0, 0, 0, 0, 56, 0, 0, 0});
    append(picture.m_dib);
    EXPECT_EQ(stored, expected);

    {
        CMemFile file(const_cast<BYTE*>(stored.data()), static_cast<UINT>(stored.size()));
        CArchive ar(&file, CArchive::load);
        CImage back;
        back.Serialize(ar);
        EXPECT_EQ(back.m_dib, picture.m_dib);
        EXPECT_EQ(back.m_header.bounds.left, 100);
        EXPECT_EQ(back.m_header.editable, 0);
        EXPECT_EQ(GetObjectType(&back), 100);
    }
    // Written with its class tag, the picture comes back as a CImage.
    {
        const Bytes tagged = testsupport::StoreWith([&](CArchive& ar) { ar.WriteObject(&picture); });
        ASSERT_NE(std::search(tagged.begin(), tagged.end(), std::begin("CImage"), std::end("CImage") - 1), tagged.end());
        CMemFile file(const_cast<BYTE*>(tagged.data()), static_cast<UINT>(tagged.size()));
        CArchive ar(&file, CArchive::load);
        std::unique_ptr<CObject> read(ar.ReadObject(nullptr));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(GetObjectType(read.get()), CImage::kTypeCode);
        EXPECT_EQ(static_cast<CImage*>(read.get())->m_dib, picture.m_dib);
    }
    // Another version would leave the design read out of step: the read
    // fails.
    Bytes other = stored;
    other[0] = 1;
    {
        CMemFile file(other.data(), static_cast<UINT>(other.size()));
        CArchive ar(&file, CArchive::load);
        CImage back;
        EXPECT_THROW(back.Serialize(ar), CArchiveException);
        EXPECT_FALSE(back.HasPicture());
    }
    // A picture block cut short is a damaged file.
    Bytes cut(stored.begin(), stored.end() - 10);
    CMemFile file(cut.data(), static_cast<UINT>(cut.size()));
    CArchive ar(&file, CArchive::load);
    CImage back;
    EXPECT_THROW(back.Serialize(ar), CArchiveException);
}

}  // namespace test_file_image_image_test
