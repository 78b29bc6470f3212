/*
 * Draws text with a stroke font into a recording device context and checks the result through
 * pixels, recorded calls and return values. The refusal checks feed the font altered or shortened
 * copies of the built-in bytes, so they rest on the layout read in the first test: count at 129,
 * first character at 132, top and descender at 136 and 138, then from 144 two bytes per character,
 * one width byte per character, and the strokes.
 */
#include <gtest/gtest.h>

#include "tests/objects/painttestsupport.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "lettering/labelfont.h"
#include "platform/gdi/dc.h"

namespace test_file_lettering_labelfont_test {

namespace {

TEST(StrokeLabelFont, TheDataCarriesTheHeaderFieldsAndAnH) {
    const std::vector<BYTE>& d = StrokeLabelFont::BuiltinData();
    ASSERT_GT(d.size(), 144u);
    // The literal is split because a hex escape runs on through hex digits: written in one piece,
    // the B would join \x08.
    EXPECT_EQ(0, std::memcmp(d.data(), "PK\x08\x08" "BGI ", 8));
    const int n = d[129] | d[130] << 8;
    const int first = d[132];
    EXPECT_EQ(95, n);
    EXPECT_EQ(32, first);
    EXPECT_EQ(12, static_cast<signed char>(d[136]));
    EXPECT_EQ(-4, static_cast<signed char>(d[138]));
    // With 95 characters the width of H is at 144 + 190 + 40 = 374.
    EXPECT_GT(d[144 + 2 * n + ('H' - first)], 0) << "H has an advance";
}

TEST(StrokeLabelFont, ALabelDrawnTwiceLeavesTheImageUnchanged) {
    CRecordingDC dc(120, 40, RGB(20, 200, 90));
    const std::vector<COLORREF> before = Pixels(dc, 120, 40);
    const StrokeLabelFont& font = StrokeLabelFont::Builtin();
    // Drawing with R2_NOT inverts the pixels under the pen, so an identical second call restores
    // them; both calls need the same position, text and size.
    ASSERT_EQ(1, font.Draw(&dc, 4, 4, "X=12.5 mm", 8, 12));
    EXPECT_NE(before, Pixels(dc, 120, 40));
    EXPECT_EQ(R2_NOT, dc.Calls().back().rop2);
    ASSERT_EQ(1, font.Draw(&dc, 4, 4, "X=12.5 mm", 8, 12));
    EXPECT_EQ(before, Pixels(dc, 120, 40));
    EXPECT_EQ(R2_COPYPEN, dc.GetROP2()) << "the raster operation is given back";
}

TEST(StrokeLabelFont, NegativeHeightGivesThatHeightWithProportionalWidths) {
    CRecordingDC dc(200, 60);
    const StrokeLabelFont& font = StrokeLabelFont::Builtin();
    // Top 12 and descender -4 span 16 font units, so a height of 8 gives half a pixel per unit for
    // both axes.
    ASSERT_EQ(1, font.Draw(&dc, 10, 20, "Hg", 0, -8));
    int top = INT_MAX, bottom = INT_MIN, left = INT_MAX, right = INT_MIN;
    for (const GdiCall& c : dc.Calls()) {
        if (c.name != "LineTo" && c.name != "MoveTo") continue;
        top = std::min<int>(top, static_cast<int>(c.args[1]));
        bottom = std::max<int>(bottom, static_cast<int>(c.args[1]));
        left = std::min<int>(left, static_cast<int>(c.args[0]));
        right = std::max<int>(right, static_cast<int>(c.args[0]));
    }
    EXPECT_EQ(20, top) << "the capitals' top at the label's top";
    EXPECT_EQ(28, bottom) << "8 pixels from descender to top";
    EXPECT_EQ(10, left);
    // H is 4 grid units wide (8 font units): 4 pixels at the height's scale;
    // g follows after H's advance of 6 pixels.
    EXPECT_EQ(10 + 6 + 4, right);
}

TEST(StrokeLabelFont, TextsOutsideTheFontAndRefusals) {
    const StrokeLabelFont& font = StrokeLabelFont::Builtin();
    {
        CRecordingDC dc(40, 40);
        // With 95 characters from 32 the last is 126, so 0x7f is the first one past the end. Such
        // characters add no strokes, yet the call still returns 1.
        EXPECT_EQ(1, font.Draw(&dc, 0, 0, "\x01\x7f\x80\xff", 8, 12));
        for (const GdiCall& c : dc.Calls()) EXPECT_TRUE(c.name != "LineTo" && c.name != "MoveTo") << c.name;
    }
    CRecordingDC dc(40, 40);
    EXPECT_EQ(0, font.Draw(&dc, 0, 0, "", 8, 12)) << "empty text";
    EXPECT_EQ(0, font.Draw(&dc, 0, 0, "A", 8, 0)) << "height 0";
    EXPECT_EQ(0, font.Draw(&dc, 0, 0, "A", -8, 12)) << "positive height, negative width";
    const std::vector<BYTE>& d = StrokeLabelFont::BuiltinData();
    EXPECT_EQ(0, StrokeLabelFont(nullptr, 0).Draw(&dc, 0, 0, "A", 8, 12));
    // 138 bytes end just before the descender at offset 138.
    EXPECT_EQ(0, StrokeLabelFont(d.data(), 138).Draw(&dc, 0, 0, "A", 8, 12));
    // The built-in bytes are a const reference, so each altered header starts from its own copy.
    std::vector<BYTE> late = d;
    late[132] = 'I';  // H before the first character
    EXPECT_EQ(0, StrokeLabelFont(late.data(), static_cast<int>(late.size())).Draw(&dc, 0, 0, "A", 8, 12));
    std::vector<BYTE> flat = d;
    flat[136] = static_cast<BYTE>(-6);  // top below the descender
    EXPECT_EQ(0, StrokeLabelFont(flat.data(), static_cast<int>(flat.size())).Draw(&dc, 0, 0, "A", 8, 12));
    std::vector<BYTE> few = d;
    few[129] = 10;  // 32 + 10 does not reach H
    few[130] = 0;
    EXPECT_EQ(0, StrokeLabelFont(few.data(), static_cast<int>(few.size())).Draw(&dc, 0, 0, "A", 8, 12));
    // A width table cut off before H's entry.
    const int n = d[129] | d[130] << 8;
    // The length is 374, which makes 373 the last valid offset, one short of H's width.
    EXPECT_EQ(0, StrokeLabelFont(d.data(), 144 + 2 * n + ('H' - 32)).Draw(&dc, 0, 0, "A", 8, 12));
    // Strokes cut off: drawing stops, the label counts as drawn.
    EXPECT_EQ(1, StrokeLabelFont(d.data(), 144 + 3 * n + 3).Draw(&dc, 0, 0, "~", 8, 12));
}

}  // namespace

}  // namespace test_file_lettering_labelfont_test
