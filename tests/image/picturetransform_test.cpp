// Turning, scaling and mirroring a picture: the resampled copy, a full
// circle of quarter turns, the refusal to turn run-length data, going back
// to the upright picture, and brightness.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "geometry/matrix.h"
#include "image/image.h"
#include "objects/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "tests/image/bmpfixture.h"
#include "view/drawcontext.h"
// Last: the Qt headers it brings define words that the model headers use.
#include "tests/support/dialog_driver.h"

namespace test_file_image_picturetransform_test {

using Bytes = std::vector<BYTE>;
constexpr double kPi = 3.14159265358979323846;

Bytes Packed(const bmpfixture::Spec& spec) {
    const Bytes file = bmpfixture::Make(spec);
    return Bytes(file.begin() + 14, file.end());
}

// The three bytes of pixel (x, y), y from the top, of a 24-bit bitmap.
Bytes PixelOf(const Bytes& dib, int width, int height, int x, int y) {
    const size_t at = 40 + bmpfixture::RowBytes(width, 24) * static_cast<size_t>(height - 1 - y) + static_cast<size_t>(x) * 3;
    return Bytes(dib.begin() + static_cast<long>(at), dib.begin() + static_cast<long>(at) + 3);
}

class PictureTransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        const Bytes dib = Packed({3, 2, 24, 0, 40, 1000});
        ASSERT_EQ(picture.SetFromDib(dib.data(), dib.size()), 1);
    }
    CImage picture;
    testsupport::DialogDriver driver;
    testsupport::DriverScope scope{&driver};
};

TEST_F(PictureTransformTest, AQuarterTurnTurnsThePixels) {
    RotateObject(&picture, kPi / 2);
    ASSERT_EQ(picture.m_bRotated, 1);
    BITMAPINFOHEADER h{};
    ASSERT_TRUE(picture.GetDibHeader(h, true));
    EXPECT_EQ(h.biWidth, 2);
    EXPECT_EQ(h.biHeight, 3);
    EXPECT_EQ(picture.m_nWidth, 2);
    EXPECT_EQ(picture.m_nHeight, 3);
    // Counter-clockwise: the right column becomes the top row.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(PixelOf(picture.m_rotDib, 2, 3, i, j), PixelOf(picture.m_dib, 3, 2, 2 - j, i)) << i << "," << j;
}

TEST_F(PictureTransformTest, FourQuarterTurnsDropTheCopyAtTheNextDraw) {
    for (int i = 0; i < 4; ++i) RotateObject(&picture, kPi / 2);
    EXPECT_TRUE(MatrixIsAxisAligned(picture.m_transform, 0));
    EXPECT_EQ(picture.m_bRotated, 1);
    CRecordingDC dc(40, 40);
    DisplaySwitches switches;
    DrawContext ctx;
    ctx.pDC = &dc;
    ctx.pSwitches = &switches;
    picture.Draw(&ctx);
    EXPECT_EQ(picture.m_bRotated, 0);
    EXPECT_TRUE(picture.m_rotDib.empty());
    EXPECT_EQ(picture.m_nWidth, 3);
}

TEST_F(PictureTransformTest, RunLengthPicturesAreNotTurned) {
    // 2 × 2 at 8 bits, run-length coded: two runs and the end mark.
    Bytes dib = Packed({2, 2, 8, 256});
    dib.resize(40 + 1024);
    const Bytes runs = {2, 5, 0, 0, 2, 7, 0, 0, 0, 1};
    dib.insert(dib.end(), runs.begin(), runs.end());
    bmpfixture::Put32(dib, 16, 1);
    bmpfixture::Put32(dib, 20, static_cast<std::uint32_t>(runs.size()));
    CImage rle;
    ASSERT_EQ(rle.SetFromDib(dib.data(), dib.size()), 1);
    const AffineMatrix before = rle.m_transform;
    const RECT frame = rle.m_header.bounds;
    RotateObject(&rle, kPi / 6);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "不能变换压缩的图象数据");
    EXPECT_EQ(rle.m_bRotated, 0);
    EXPECT_TRUE(rle.m_rotDib.empty());
    EXPECT_EQ(std::memcmp(&rle.m_transform, &before, sizeof before), 0);
    EXPECT_TRUE(EqualRect(&rle.m_header.bounds, &frame));
    EXPECT_EQ(rle.m_dib, dib);
    // Moves and upright scales are still allowed.
    picture.Offset(0, 0);
    ScaleObjectAboutCentre(&rle, 2, 2);
    EXPECT_EQ(driver.boxes.size(), 1u);
}

TEST_F(PictureTransformTest, BackToTheUprightPictureKeepsTheTopLeftAndTheSmallerScale) {
    AffineMatrix m;
    MatrixScale(m, 2, 3);
    picture.Transform(m);
    MatrixFlipHorizontal(m, 300);
    picture.Transform(m);
    ASSERT_EQ(picture.m_bRotated, 1);
    ASSERT_FALSE(picture.m_rotDib.empty());
    const RECT frame = picture.m_header.bounds;
    ASSERT_EQ(picture.RestoreInitialState(1), 1);
    const RECT& f = picture.m_header.bounds;
    EXPECT_EQ(f.left, frame.left);
    EXPECT_EQ(f.top, frame.top);
    EXPECT_EQ(f.right - f.left, 600);
    EXPECT_EQ(f.bottom - f.top, 400);
    EXPECT_EQ(picture.m_bRotated, 0);
    EXPECT_TRUE(picture.m_rotDib.empty());
    EXPECT_EQ(picture.m_nWidth, 3);
    EXPECT_EQ(picture.m_nOriginX, f.left);
}

TEST(PictureBrightness, ShiftsSaturatesAndLeavesDeepPicturesAlone) {
    struct Row {
        int bits, palette, delta;
        bool changes;
    };
    const Row rows[] = {{24, 0, 60, true}, {24, 0, 200, true}, {24, 0, -200, true}, {8, 256, 60, true},
                        {4, 16, -60, true}, {16, 0, 60, false},  {32, 0, 60, false},  {24, 0, 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.bits) + " bits, delta " + std::to_string(row.delta));
        const Bytes dib = Packed({4, 2, row.bits, row.palette});
        CImage picture;
        ASSERT_EQ(picture.SetFromDib(dib.data(), dib.size()), 1);
        const Bytes before = picture.m_dib;
        picture.AdjustBrightness(row.delta);
        if (!row.changes) {
            EXPECT_EQ(picture.m_dib, before);
            continue;
        }
        // The colour table of an indexed picture, the pixel bytes of a
        // 24-bit one; the reserved byte of table entries and the row
        // padding stay.
        const size_t table = static_cast<size_t>(row.palette) * 4;
        const size_t row24 = bmpfixture::RowBytes(4, 24);
        for (size_t at = 40; at < before.size(); ++at) {
            const bool isTable = at < 40 + table;
            const bool shifts = row.bits == 24 ? (at - 40) % row24 < 12 : isTable && (at - 40) % 4 != 3;
            EXPECT_EQ(picture.m_dib[at], shifts ? std::clamp(before[at] + row.delta, 0, 255) : before[at]) << at;
        }
        if (row.delta == 200) {
            EXPECT_EQ(*std::max_element(picture.m_dib.begin() + 40, picture.m_dib.end()), 255);
        }
    }
}

}  // namespace test_file_image_picturetransform_test
