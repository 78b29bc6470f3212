// One stitch of the built-in shaded picture: section counts, the shading
// against the light, and the exact pixels of the facet fill and the line.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/shaded/shaderenderer.h"

namespace test_file_view_shadesegment_test {

namespace {

constexpr COLORREF kBack = RGB(255, 255, 255);

// A palette of one group whose shades are told apart by their red value.
struct ShaderFixture : ::testing::Test {
    ShadePalette palette;
    CStitchSegmentShader shader;
    CBitmap bitmap;
    CDC dc;
    CBitmap* old = nullptr;

    void Make(int shades, int width, int height) {
        palette.palNumEntries = static_cast<WORD>(shades);
        for (int k = 0; k < shades; ++k) palette.palPalEntry[k] = {static_cast<BYTE>(k), 0, 200, 4};
        shader.m_pPalette = &palette;
        shader.m_nShades = shades;
        shader.m_nGroup = 0;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(nullptr, width, height));
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, width, height, kBack);
    }
    void TearDown() override {
        if (old) dc.SelectObject(old);
    }
    // The shade index of a pixel, -1 for the background.
    int ShadeAt(int x, int y) const {
        const COLORREF c = dc.GetPixel(x, y);
        return c == kBack ? -1 : GetRValue(c);
    }
    void Stitch(int x1, int y1, int x2, int y2) {
        shader.m_dLength = std::hypot(double(x2 - x1), double(y2 - y1));
        shader.DrawStitch(dc, x1, y1, x2, y2);
    }
    std::vector<int> DrawnShades(int w, int h) const {
        std::vector<int> out;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (ShadeAt(x, y) >= 0) out.push_back(ShadeAt(x, y));
        return out;
    }
};

TEST(StitchSegmentShader, SectionCounts) {
    struct Row {
        double length, width;
        int sections;
    } rows[] = {{40, 3, 12}, {5, 3, 1}, {30, 2, 14}, {6, 3, 2}, {3.9, 2, 1}, {2, 2.5, 1}};
    for (const Row& r : rows)
        EXPECT_EQ(CStitchSegmentShader::SectionCount(r.length, r.width), r.sections) << r.length << " / " << r.width;
}

TEST_F(ShaderFixture, FacetFillStepsTheIntensityAlongEdgesAndSpans) {
    Make(5, 8, 6);
    // Left side intensity 0, right side 1: every row runs through all five
    // shades; the first interior pixel is already one step on.
    const POINT quad[4] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    const double levels[4] = {0.0, 1.0, 1.0, 0.0};
    shader.FillPolygon(4, quad, levels, dc);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const int expected = x <= 4 && y <= 3 ? x : -1;
            EXPECT_EQ(ShadeAt(x, y), expected) << x << "," << y;
        }
}

TEST_F(ShaderFixture, TheClipRectangleBoundsTheFill) {
    Make(5, 8, 6);
    dc.IntersectClipRect(0, 0, 3, 6);
    const POINT quad[4] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    const double levels[4] = {0.0, 1.0, 1.0, 0.0};
    shader.FillPolygon(4, quad, levels, dc);
    dc.SelectClipRgn(nullptr);  // to read every pixel back
    for (int y = 0; y <= 3; ++y)
        for (int x = 0; x <= 4; ++x) EXPECT_EQ(ShadeAt(x, y), x < 3 ? x : -1) << x << "," << y;
}

TEST_F(ShaderFixture, LineLeavesOutItsEndPixel) {
    Make(2, 8, 4);
    shader.DrawLine(0, 0, 5, 2, dc, RGB(1, 0, 0));
    const POINT set[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
    int drawn = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) drawn += ShadeAt(x, y) >= 0;
    EXPECT_EQ(drawn, 5);
    for (const POINT& p : set) EXPECT_EQ(ShadeAt(p.x, p.y), 1) << p.x << "," << p.y;
    EXPECT_EQ(ShadeAt(5, 2), -1);
}

TEST_F(ShaderFixture, FlatOrCrossLitStitchesTakeTheMiddleShade) {
    Make(9, 50, 50);
    shader.m_dThreadWidth = 3;
    // Shorter than twice the width: one flat facet.
    Stitch(10, 10, 15, 10);
    // Across the light (light angle 0 lights along x; the stitch runs along y).
    shader.m_nLightAngle = 0;
    Stitch(30, 5, 30, 45);
    const std::vector<int> shades = DrawnShades(50, 50);
    ASSERT_FALSE(shades.empty());
    for (int s : shades) EXPECT_EQ(s, 4);  // trunc(0.5 × 8)
}

TEST_F(ShaderFixture, TheEndFacingTheLightIsLightest) {
    Make(16, 50, 50);
    shader.m_dThreadWidth = 3;
    shader.m_nLightAngle = 225;  // light from the lower right
    Stitch(10, 10, 40, 40);
    int lightest = -1, darkest = 99;
    POINT atLightest = {}, atDarkest = {};
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const int s = ShadeAt(x, y);
            if (s < 0) continue;
            if (s > lightest) lightest = s, atLightest = {x, y};
            if (s < darkest) darkest = s, atDarkest = {x, y};
        }
    EXPECT_EQ(lightest, 15);
    EXPECT_EQ(darkest, 0);
    EXPECT_GT(atLightest.x + atLightest.y, 60);  // nearer (40, 40)
    EXPECT_LT(atDarkest.x + atDarkest.y, 40);    // nearer (10, 10)
}

TEST_F(ShaderFixture, AThreadWidthBelowOneDrawsNothing) {
    Make(4, 20, 20);
    shader.m_dThreadWidth = 0.0;
    Stitch(2, 2, 18, 18);
    EXPECT_TRUE(DrawnShades(20, 20).empty());
}

}  // namespace

}  // namespace test_file_view_shadesegment_test
