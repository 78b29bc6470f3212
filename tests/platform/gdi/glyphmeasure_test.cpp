/*
 * Checks MeasureFontGlyph by measuring fonts of known height and comparing em height, black box
 * and average width. Each test builds its LOGFONT through Font and requires the call to succeed
 * before it reads the result.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"

namespace test_file_platform_gdi_glyphmeasure_test {

namespace {

LOGFONT Font(int height) {
    LOGFONT lf;
    std::memset(&lf, 0, sizeof(lf));
    // A negative lfHeight asks for an em height instead of a cell height, which is why Font(50)
    // must report an emHeight of 50.
    lf.lfHeight = -height;
    lf.lfWeight = FW_NORMAL;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    return lf;
}

TEST(GlyphMeasure, BlackBoxSitsOnTheBaselineAndScales) {
    GlyphMeasure small, big;
    ASSERT_TRUE(MeasureFontGlyph(Font(50), 'H', small));
    ASSERT_TRUE(MeasureFontGlyph(Font(100), 'H', big));
    EXPECT_EQ(small.emHeight, 50);
    EXPECT_EQ(big.emHeight, 100);
    // A capital stands on the baseline: its box ends there and rises above it.
    EXPECT_NEAR(big.blackBox.bottom, 0, 1);
    EXPECT_LT(big.blackBox.top, -50);
    const int hs = small.blackBox.bottom - small.blackBox.top;
    const int hb = big.blackBox.bottom - big.blackBox.top;
    // Box heights are whole pixels, so doubling hs also doubles its rounding error.
    EXPECT_NEAR(hb, 2 * hs, 2);
    EXPECT_GT(big.averageWidth, small.averageWidth);
}

TEST(GlyphMeasure, CharacterWithoutAGlyphHasAnEmptyBox) {
    GlyphMeasure m;
    ASSERT_TRUE(MeasureFontGlyph(Font(40), 0x10FFFD, m));
    EXPECT_EQ(m.blackBox.bottom - m.blackBox.top, 0);
    EXPECT_EQ(m.emHeight, 40);
}

}  // namespace

}  // namespace test_file_platform_gdi_glyphmeasure_test
