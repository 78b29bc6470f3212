// The built-in shaded picture: colour conversions, the palette of shades,
// the image geometry and the drawing of needle-stitch blocks.
#include <gtest/gtest.h>

#include <vector>

#include "document/designinfo.h"
#include "foundation/enginepoint.h"
#include "foundation/sequin.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"
#include "view/shaded/shaderenderer.h"

namespace test_file_view_shadeimage_test {

namespace {

constexpr COLORREF kBack = RGB(255, 255, 255);

// Fills the two directions of the record, thread to slot and slot to thread, with -1 for threads
// not in use. For 2, 5, 7 the count is 3, indexOf[5] is 1 and used[1] is 5. The threads should be
// distinct and below kCount: a repeated one would take two slots.
ColourUsage Uses(std::vector<int> threads) {
    ColourUsage u;
    for (int i = 0; i < ColourUsage::kCount; ++i) u.indexOf[i] = -1;
    for (int t : threads) {
        u.indexOf[t] = u.usedCount;
        u.used[u.usedCount++] = t;
    }
    return u;
}

TEST(ShadeColours, ConversionsAndShifts) {
    // Hue is in degrees, lightness and saturation run from 0 to 1. Black has no hue of its own and
    // is expected to give 0 for all three.
    struct Row {
        int r, g, b;
        double h, l, s;
    } rows[] = {{0, 255, 0, 120, 0.5, 1}, {255, 0, 0, 0, 0.5, 1}, {0, 0, 255, 240, 0.5, 1}, {0, 0, 0, 0, 0, 0}};
    for (const Row& row : rows) {
        // Starting at -1, outside the expected values, shows up a result that was not written.
        double h = -1, l = -1, s = -1;
        CStitchShadeRenderer::RgbToHls(row.r, row.g, row.b, h, l, s);
        EXPECT_DOUBLE_EQ(h, row.h) << row.r << "," << row.g << "," << row.b;
        EXPECT_DOUBLE_EQ(l, row.l);
        EXPECT_DOUBLE_EQ(s, row.s);
        int r = -1, g = -1, b = -1;
        CStitchShadeRenderer::HlsToRgb(h, l, s, r, g, b);
        EXPECT_EQ(RGB(r, g, b), RGB(row.r, row.g, row.b));
    }
    // A positive factor multiplies the lightness: 255 × 0.5 is 127.5, cut to 127. In these rows -1
    // brings black to lightness 0.3, 76.5 cut to 76, and leaves white at its maximum, while -2
    // brings white down to 0.7, 178.5 cut to 178.
    struct Shift {
        COLORREF in;
        double factor;
        COLORREF out;
    } shifts[] = {{RGB(0, 0, 0), -1, RGB(76, 76, 76)},
                  {RGB(255, 255, 255), 0.5, RGB(127, 127, 127)},
                  {RGB(255, 255, 255), -1, RGB(255, 255, 255)},
                  {RGB(255, 255, 255), -2, RGB(178, 178, 178)}};
    for (const Shift& s : shifts)
        EXPECT_EQ(CStitchShadeRenderer::ShadeColor(s.in, s.factor), s.out) << s.factor;
}

TEST(ShadePalette, ShadesPerColourAndTheirLightness) {
    COLORREF table[100] = {};
    table[2] = RGB(0, 255, 0);  // lightness 0.5
    table[5] = RGB(255, 0, 0);
    table[7] = RGB(0, 0, 255);
    CStitchShadeRenderer r;
    r.SetColourTable(table);
    r.m_Brightness = 5;
    r.m_nContrast = -5;
    const ColourUsage three = Uses({2, 5, 7});
    CPalette* palette = r.BuildPalette(&three);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(r.GetShadesPerColour(), 78);
    EXPECT_EQ(palette->GetEntryCount(), 234);
    // Green from lightness 0.35 to 0.35 + 0.45 × 77/78 (m1 = 0.588…; m2 =
    // l + 1 - l comes out just below 1 in doubles, so green truncates to 254).
    const PALETTEENTRY first = r.GetPaletteBuffer()->palPalEntry[0];
    const PALETTEENTRY last = r.GetPaletteBuffer()->palPalEntry[77];
    EXPECT_EQ(RGB(first.peRed, first.peGreen, first.peBlue), RGB(0, 178, 0));
    EXPECT_EQ(RGB(last.peRed, last.peGreen, last.peBlue), RGB(150, 254, 150));
    EXPECT_EQ(first.peFlags, 4);
    // The colours follow one another in blocks of 78 shades, so entry 78 is the darkest shade of
    // the second colour, thread 5.
    const PALETTEENTRY red = r.GetPaletteBuffer()->palPalEntry[78];
    EXPECT_EQ(RGB(red.peRed, red.peGreen, red.peBlue), RGB(178, 0, 0));

    // The number of shades is 236 divided by the number of colours, rounded down, and the entries
    // are the product. Three colours give 78 shades and 234 entries, 100 colours give 2 and 200.
    struct Count {
        int colours, shades, entries;
    } counts[] = {{1, 236, 236}, {100, 2, 200}, {3, 78, 234}};
    for (const Count& c : counts) {
        std::vector<int> threads;
        for (int i = 0; i < c.colours; ++i) threads.push_back(i);
        const ColourUsage u = Uses(threads);
        ASSERT_NE(r.BuildPalette(&u), nullptr);
        EXPECT_EQ(r.GetShadesPerColour(), c.shades) << c.colours;
        EXPECT_EQ(r.GetPaletteBuffer()->palNumEntries, c.entries) << c.colours;
    }
    // No colour in use: no palette and no image.
    const ColourUsage none = Uses({});
    EXPECT_EQ(r.BuildPalette(&none), nullptr);
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    // The extents and the scale are valid here; the refusal comes from the empty palette before
    // it.
    EXPECT_EQ(r.BeginImage(0, 0, 1000, 1000, &screen, 0.25), 0);
}

// Prepares a renderer with one blue thread in use and a palette built for it. Each test then calls
// BeginImage itself, since the extents and scale differ.
class ShadeImage : public ::testing::Test {
protected:
    COLORREF table[100] = {};
    ColourUsage use = Uses({4});
    CStitchShadeRenderer r;
    CDC screen;
    DisplaySwitches sw;
    DrawContext ctx;

    void SetUp() override {
        table[4] = RGB(30, 90, 200);
        // The colour table must be in place before BuildPalette, which makes its shades from these
        // colours.
        r.SetColourTable(table);
        r.SetBackground(kBack);
        ASSERT_NE(r.BuildPalette(&use), nullptr);
        screen.CreateCompatibleDC(nullptr);
        // The context keeps a pointer to the switches, so a test can change sw later and the next
        // DrawBlock sees it.
        ctx.pSwitches = &sw;
    }
    // Reads the renderer's working bitmap, not the screen, so it is used between BeginImage and
    // EndImage.
    COLORREF Pixel(int x, int y) { return r.GetMemoryDC()->GetPixel(x, y); }
};

TEST_F(ShadeImage, GeometryAtRealSize) {
    ASSERT_EQ(r.BeginImage(0, 0, 30000, 20000, &screen, 0.25), 1);
    int w = 0, h = 0;
    r.GetImageSize(w, h);
    // A unit is 0.01 mm, so 30000 units are 300 mm, or 1200 pixels of 0.25 mm. The bitmap is drawn
    // three times as fine with one pixel of margin on each side: 3 × 1200 + 2 is 3602.
    EXPECT_EQ(w, 1200);
    EXPECT_EQ(h, 800);
    r.GetBitmapSize(w, h);
    EXPECT_EQ(w, 3602);
    EXPECT_EQ(h, 2402);
    EXPECT_DOUBLE_EQ(r.GetPixelScale(), 0.12);
    const EnginePoint one(1000, 500, BYTE(0), BYTE(0));
    r.SetBlockColor(4);
    r.DrawBlock(ctx, &one, 1);
    // The pen point is the position times 0.12 plus the margin: 1000 gives 120 + 1 and 500 gives
    // 60 + 1.
    EXPECT_EQ(r.GetPenPoint(), CPoint(121, 61));
    CBitmap* image = r.EndImage();
    ASSERT_NE(image, nullptr);
    BITMAP bm = {};
    image->GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 3602);
    // The bitmap is examined before this call, after which the renderer reports a width of 0.
    r.ReleaseImage();
    r.GetBitmapSize(w, h);
    EXPECT_EQ(w, 0);
}

TEST_F(ShadeImage, AHugeDesignIsDrawnAtALowerResolution) {
    // 20 m wide at 0.25 mm per pixel would be 240,002 pixels.
    ASSERT_EQ(r.BeginImage(0, 0, 2000000, 50000, &screen, 0.25), 1);
    int w = 0, h = 0;
    r.GetBitmapSize(w, h);
    EXPECT_LE(w, 8192);
    // The lower bound shows that the resolution is reduced just far enough to fit the limit of
    // 8192, not by some coarse step.
    EXPECT_GT(w, 8000);
    EXPECT_LE(h, 8192);
    // A pixel size of zero gives no usable scale, so the image is refused.
    EXPECT_EQ(r.BeginImage(0, 0, 1000, 1000, &screen, 0.0), 0);
}

TEST_F(ShadeImage, BlocksDrawShadedStitchesAndSequinRingsAtThePenPoint) {
    ASSERT_EQ(r.BeginImage(0, 0, 2000, 2000, &screen, 0.25), 1);  // 0.12 px per unit
    // A level stitch across the whole design. It runs from pixel 1 to pixel 241 in row 121, as
    // 2000 × 0.12 + 1 is 241 and 1000 × 0.12 + 1 is 121.
    const EnginePoint stitches[] = {{0, 1000, BYTE(0), BYTE(0)}, {2000, 1000, BYTE(0), BYTE(0)}};
    r.SetBlockColor(4);
    r.DrawBlock(ctx, stitches, 2);
    const CPoint pen = r.GetPenPoint();
    EXPECT_EQ(pen, CPoint(241, 121));
    const COLORREF mid = Pixel(120, 121);
    EXPECT_NE(mid, kBack);
    // Compares channels instead of an exact colour, because the shading decides which shade of the
    // thread lands here. Eleven rows higher the background must be untouched.
    EXPECT_GT(GetBValue(mid), GetRValue(mid));  // a shade of the blue thread
    EXPECT_EQ(Pixel(120, 110), kBack);

    // A block of sequin points only: rings at the pen point, nothing else.
    sw.showCodeSymbols = 1;
    sw.sequinOuter[0] = 20;
    sw.sequinInner[0] = 6;
    const COLORREF ringColour = RGB(250, 10, 10);
    const COLORREF keep = g_SequinSettings.colors[0];
    g_SequinSettings.colors[0] = ringColour;
    // Both points carry code 15 and the position 0, 0. The rings are nevertheless expected around
    // the pen point left by the stitch block, so this part depends on that block having been drawn
    // first.
    const EnginePoint sequins[] = {{0, 0, BYTE(15), BYTE(0)}, {0, 0, BYTE(15), BYTE(0)}};
    r.DrawBlock(ctx, sequins, 2);
    // The program-wide colour is put back right after drawing and before the checks, which use the
    // local copy.
    g_SequinSettings.colors[0] = keep;
    EXPECT_EQ(r.GetPenPoint(), pen);
    EXPECT_EQ(Pixel(pen.x - 6, pen.y), ringColour);   // between the circles
    EXPECT_NE(Pixel(pen.x - 1, pen.y - 1), ringColour);  // the hole
    // A ring placed at the points' own position would lie in this corner of the image.
    EXPECT_EQ(Pixel(10, 10), kBack);
    r.EndImage();
}

}  // namespace

}  // namespace test_file_view_shadeimage_test
