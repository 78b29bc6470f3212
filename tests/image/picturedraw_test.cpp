// Drawing a picture against the recording device context: the clip of a
// turned picture's quadrilateral to the window, the visible part stretched
// from the matching part of the bitmap, and the raster operation chosen by
// the merge switch and the plain-copy flag.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "image/image.h"
#include "platform/gdi/dc.h"
#include "tests/image/bmpfixture.h"
#include "view/drawcontext.h"

namespace test_file_image_picturedraw_test {

using Bytes = std::vector<BYTE>;

TEST(PictureDraw, ClipQuadToRect) {
    struct Row {
        const char* what;
        RECT rect;
        POINT quad[4];
        int result;
        std::vector<POINT> polygon;
    };
    const Row rows[] = {
        {"empty rectangle", {10, 10, 10, 50}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 0, {}},
        {"quadrilateral covers the rectangle", {10, 10, 50, 50}, {{30, -100}, {160, 30}, {30, 160}, {-100, 30}}, 0, {}},
        {"quadrilateral inside", {0, 0, 100, 100}, {{50, 10}, {90, 50}, {50, 90}, {10, 50}}, 1, {}},
        {"disjoint", {0, 0, 100, 100}, {{300, 300}, {400, 350}, {350, 450}, {250, 400}}, -1, {}},
        // A diamond whose left half lies in the (inflated) rectangle
        // -1..101: the rectangle's right edge crosses it twice; the three
        // corners inside come last before sorting.
        {"partial overlap",
         {0, 0, 100, 100},
         {{101, 20}, {131, 50}, {101, 80}, {71, 50}},
         2,
         {{101, 20}, {71, 50}, {101, 80}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        POINT out[16];
        int count = -5;
        EXPECT_EQ(CImage::ClipQuadToRect(row.rect, row.quad, out, count), row.result);
        if (row.result != 2) continue;
        ASSERT_EQ(count, static_cast<int>(row.polygon.size()));
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(out[i].x, row.polygon[static_cast<size_t>(i)].x) << i;
            EXPECT_EQ(out[i].y, row.polygon[static_cast<size_t>(i)].y) << i;
        }
    }
}

TEST(PictureDraw, ClipPolygonIsSortedByAngle) {
    // A square turned 45° over the rectangle's top-right corner.
    const RECT rect = {0, 0, 100, 100};
    const POINT quad[4] = {{100, -60}, {160, 0}, {100, 60}, {40, 0}};
    POINT out[16];
    int count = 0;
    ASSERT_EQ(CImage::ClipQuadToRect(rect, quad, out, count), 2);
    ASSERT_GE(count, 3);
    long long sx = 0, sy = 0;
    for (int i = 0; i < count; ++i) {
        sx += out[i].x;
        sy += out[i].y;
    }
    const int cx = static_cast<int>(sx / count), cy = static_cast<int>(sy / count);
    double last = -1;
    for (int i = 0; i < count; ++i) {
        double a = std::atan2(-(out[i].y - cy), out[i].x - cx);
        if (a <= 0) a += 2 * 3.14159265358979323846;
        EXPECT_GT(a, last) << i;
        last = a;
        // Every point lies in the inflated rectangle.
        EXPECT_GE(out[i].x, -1);
        EXPECT_LE(out[i].x, 101);
        EXPECT_GE(out[i].y, -1);
        EXPECT_LE(out[i].y, 101);
    }
}

class PictureDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 100 × 10 pixels of 0.1 mm: a frame of 1000 × 100 design units.
        const Bytes file = bmpfixture::Make({100, 10, 24, 0, 40, 10000});
        const Bytes dib(file.begin() + 14, file.end());
        ASSERT_EQ(picture.SetFromDib(dib.data(), dib.size()), 1);
        ASSERT_EQ(picture.m_header.bounds.right, 1000);
        ctx.pDC = &dc;
        ctx.pSwitches = &switches;
        ctx.mapping.zoomNum = 1;
        ctx.mapping.zoomDen = 10;
    }
    const GdiCall* Stretch() const {
        for (const GdiCall& c : dc.Calls())
            if (c.name == "StretchBlt") return &c;
        return nullptr;
    }
    CImage picture;
    CRecordingDC dc{200, 50};
    DisplaySwitches switches;
    DrawContext ctx;
};

TEST_F(PictureDrawTest, OnlyTheVisiblePartIsStretched) {
    // The window shows design x 500 to 1000: the right half of the frame.
    ctx.mapping.originX = -50;
    ctx.clientRect = CRect(0, 0, 50, 20);
    ctx.paintRect = CRect(500, 0, 1000, 200);
    picture.Draw(&ctx);
    const GdiCall* call = Stretch();
    ASSERT_NE(call, nullptr);
    // x, y, w, h, source x, y, w, h, raster operation.
    ASSERT_GE(call->args.size(), 9u);
    EXPECT_EQ(call->args[0], 0);
    EXPECT_EQ(call->args[2], 50);
    EXPECT_EQ(call->args[4], 50);
    EXPECT_EQ(call->args[6], 50);
    EXPECT_EQ(call->args[5], 0);
    EXPECT_EQ(call->args[7], 10);
}

TEST_F(PictureDrawTest, MergedOnlyWithTheSwitchOnAndPlainCopyOff) {
    struct Row {
        int merge, plain;
        DWORD rop;
    } rows[] = {{0, 0, SRCCOPY}, {1, 0, SRCPAINT}, {1, 1, SRCCOPY}, {0, 1, SRCCOPY}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.merge) + "," + std::to_string(row.plain));
        switches.pictureMerge = row.merge;
        ctx.plainCopy = row.plain;
        dc.ClearCalls();
        picture.Draw(&ctx);
        const GdiCall* call = Stretch();
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->args.back(), static_cast<long long>(row.rop));
    }
}

// A frame or origin at the ends of the int range (a design file refuses
// them; moves and transforms could still get there) is drawn without its
// sums wrapping around: whatever lands on the device is clipped there.
TEST_F(PictureDrawTest, FramesAtTheEndsOfTheIntRangeDrawWithoutWrapping) {
    struct Row {
        const char* what;
        RECT frame;
        LONG originX, originY;
        double zoomNum;
    } rows[] = {
        {"origin near the top", {0, 0, 1000, 100}, INT_MAX - 10, INT_MAX - 10, 1},
        {"origin near the bottom", {0, 0, 1000, 100}, INT_MIN + 10, INT_MIN + 10, 1},
        {"a frame across the whole range", {INT_MIN + 1, INT_MIN + 1, INT_MAX - 1, INT_MAX - 1}, 0, 0, 1},
        {"a huge zoom", {0, 0, 1000000000, 100}, 0, 0, 1e6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CImage copy;
        copy.CopyFrom(&picture);
        copy.m_header.bounds = r.frame;
        copy.m_nOriginX = r.originX;
        copy.m_nOriginY = r.originY;
        ctx.mapping.zoomNum = r.zoomNum;
        for (const bool partial : {false, true}) {
            ctx.clientRect = partial ? CRect(0, 0, 200, 50) : CRect(0, 0, 0, 0);
            ctx.paintRect = partial ? CRect(0, 0, 2000, 500) : CRect(0, 0, 0, 0);
            dc.ClearCalls();
            copy.Draw(&ctx);
        }
    }
}

TEST_F(PictureDrawTest, NothingInTheSimulatedDisplay) {
    switches.shadedPicture = 1;
    picture.Draw(&ctx);
    EXPECT_EQ(Stretch(), nullptr);
}

// A run-length picture in the view: its runs drawn as its colours. 3 × 2
// pixels of 1 mm (100 design units) at 10 device pixels each.
TEST_F(PictureDrawTest, ARunLengthPictureShowsItsColours) {
    Bytes dib = bmpfixture::RunLength(3, 2, 8, {2, 5, 1, 7, 0, 0, 0, 2, 1, 0, 1, 4, 0, 1});
    bmpfixture::Put32(dib, 24, 1000);
    bmpfixture::Put32(dib, 28, 1000);
    ASSERT_EQ(picture.SetFromDib(dib.data(), dib.size()), 1);
    ASSERT_EQ(picture.m_header.bounds.right, 300);
    picture.Draw(&ctx);
    // Colour i is red 3i, green 2i, blue i; the top row has colour 4 in the
    // middle and the pixels the runs skip (colour 0).
    const COLORREF expected[2][3] = {{RGB(0, 0, 0), RGB(12, 8, 4), RGB(0, 0, 0)},
                                     {RGB(15, 10, 5), RGB(15, 10, 5), RGB(21, 14, 7)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(dc.GetPixel(x * 10 + 5, y * 10 + 5), expected[y][x]) << x << "," << y;
}

}  // namespace test_file_image_picturedraw_test
