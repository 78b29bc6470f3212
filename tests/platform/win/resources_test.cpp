#include <gtest/gtest.h>

#include <QImage>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/controls/imagelist.h"
#include "platform/win/winres.h"

namespace test_file_platform_win_resources_test {

namespace {

constexpr UINT kStripBitmap = 9500;  // two 4 x 4 images, 8 bits, four colours
constexpr UINT kBrokenBitmap = 9501;
constexpr UINT kCornerIcon = 9600;   // 3 x 3, magenta corners
constexpr COLORREF kMagenta = RGB(255, 0, 255);

class ResourcesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { stitchora::win::AddResourceFolder(STITCHORA_TEST_DATA); }
};

QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y); }

// A memory DC drawing into a black bitmap of the given size.
struct BlackCanvas {
    explicit BlackCanvas(int size) {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateBitmap(size, size, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, size, size, RGB(0, 0, 0));
    }
    ~BlackCanvas() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

TEST_F(ResourcesTest, BitmapsLoadWithTheirOwnColourTable) {
    CBitmap bitmap;
    std::vector<RGBQUAD> table;
    ASSERT_TRUE(LoadBitmapResource(bitmap, kStripBitmap, &table));
    ASSERT_NE(bitmap.Image(), nullptr);
    EXPECT_EQ(bitmap.Image()->size(), QSize(8, 4));
    EXPECT_EQ(Pixel(*bitmap.Image(), 0, 0) & 0xFFFFFF, 0xFF00FFu);
    EXPECT_EQ(Pixel(*bitmap.Image(), 1, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(Pixel(*bitmap.Image(), 7, 3) & 0xFFFFFF, 0x008000u);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[3].rgbGreen, 128);
    EXPECT_EQ(table[2].rgbBlue, 255);

    CBitmap kept;
    ASSERT_TRUE(kept.CreateBitmap(2, 2, 1, 32, nullptr));
    EXPECT_FALSE(LoadBitmapResource(kept, 4242));
    EXPECT_FALSE(LoadBitmapResource(kept, kBrokenBitmap));
    EXPECT_EQ(kept.Image()->size(), QSize(2, 2));  // untouched
}

TEST_F(ResourcesTest, ImageListDrawsInEveryStyle) {
    CImageList list;
    ASSERT_TRUE(list.Create(kStripBitmap, 4, 0, kMagenta));
    ASSERT_EQ(list.GetImageCount(), 2);
    list.SetBkColor(RGB(255, 255, 255));
    ASSERT_TRUE(list.SetOverlayImage(1, 1));
    struct Row {
        const char* what;
        int image;
        UINT style;
        COLORREF fg;
        int x, y;
        QRgb expected;
    };
    const Row rows[] = {
        {"transparent mask pixel", 0, ILD_TRANSPARENT, CLR_DEFAULT, 0, 0, 0x00000000},
        {"transparent image pixel", 0, ILD_TRANSPARENT, CLR_DEFAULT, 1, 1, 0xFFFF0000},
        {"normal on the background", 0, ILD_NORMAL, CLR_DEFAULT, 0, 0, 0xFFFFFFFF},
        {"blended half with black", 1, ILD_TRANSPARENT | ILD_BLEND50, RGB(0, 0, 0), 0, 0, 0xFF00007F},
        {"blended quarter with black", 1, ILD_TRANSPARENT | ILD_BLEND25, RGB(0, 0, 0), 0, 0, 0xFF0000BF},
        {"mask of a clear pixel", 0, ILD_MASK, CLR_DEFAULT, 0, 0, 0xFFFFFFFF},
        {"mask of a set pixel", 0, ILD_MASK, CLR_DEFAULT, 2, 2, 0xFF000000},
        {"overlay on top", 0, ILD_TRANSPARENT | INDEXTOOVERLAYMASK(1), CLR_DEFAULT, 1, 1, 0xFF0000FF},
    };
    for (const Row& r : rows) {
        const QImage img = list.Rendered(r.image, r.style, CLR_DEFAULT, r.fg);
        ASSERT_FALSE(img.isNull()) << r.what;
        EXPECT_EQ(img.pixel(r.x, r.y), r.expected) << r.what;
    }

    BlackCanvas canvas(10);
    EXPECT_TRUE(list.Draw(&canvas.dc, 0, CPoint(2, 2), ILD_TRANSPARENT));
    EXPECT_EQ(canvas.dc.GetPixel(2, 2), RGB(0, 0, 0));  // see-through
    EXPECT_EQ(canvas.dc.GetPixel(3, 3), RGB(255, 0, 0));
    EXPECT_FALSE(list.Draw(&canvas.dc, 7, CPoint(0, 0), ILD_NORMAL));
}

TEST_F(ResourcesTest, IconsAreSharedAndDrawnThroughTheirMask) {
    HICON icon = LoadIconResource(kCornerIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconResource(kCornerIcon), icon);
    EXPECT_EQ(LoadIconResource(4242), nullptr);
    {
        BlackCanvas canvas(5);
        EXPECT_TRUE(DrawIcon(&canvas.dc, 1, 1, icon));
        EXPECT_EQ(canvas.dc.GetPixel(1, 1), RGB(0, 0, 0));
        EXPECT_EQ(canvas.dc.GetPixel(2, 2), RGB(255, 255, 255));
    }
    EXPECT_TRUE(DestroyIcon(icon));  // shared: still usable
    EXPECT_EQ(LoadIconResource(kCornerIcon), icon);

    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0));
    CStatic picture;  // a template's icon names its resource
    ASSERT_TRUE(picture.Create("9600", WS_CHILD | WS_VISIBLE | SS_ICON, CRect(0, 0, 10, 10), &owner, 1));
    EXPECT_EQ(picture.GetIcon(), icon);
    owner.DestroyWindow();
}

}  // namespace

}  // namespace test_file_platform_win_resources_test
