/*
 * Checks helpers behind the view: text with a coloured range, bitmap rescaling, lettering fonts,
 * the ruler origin and the display switches. The drawing tests work on a CRecordingDC, which keeps
 * both a list of calls and an image, so a test can compare what was asked for with the pixels that
 * came out. Font tests build a LOGFONT and then measure a glyph of it. The ruler tests write keys
 * to a temporary profile and read them back through GetRulerOrigin, while the switch tests convert
 * between the fields of DisplaySwitches and an array of words.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/objectcriteria.h"
#include "foundation/records_lettering.h"
#include "foundation/units.h"
#include "foundation/viewhelpers.h"
#include "foundation/viewswitches.h"
#include "platform/base/profile.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"

namespace test_file_foundation_viewhelpers_test {

namespace fs = std::filesystem;

namespace {

// ---- text with a coloured range ----

const COLORREF kTable[100] = {RGB(1, 2, 3), RGB(200, 0, 0)};

// Keeps just the text output, in drawing order, so that a test can compare position and text of
// each piece without minding other recorded calls.
std::vector<std::string> TextCalls(const CRecordingDC& dc) {
    std::vector<std::string> out;
    for (const GdiCall& c : dc.Calls())
        if (c.name == "TextOut") out.push_back(c.ToString());
    return out;
}

class ColorRangeText : public ::testing::Test {
protected:
    // The blue is a colour that kTable does not hold, so a test can tell whether the old text
    // colour came back.
    void SetUp() override { dc.SetTextColor(RGB(0, 0, 255)); }
    // Measures with the same DC that draws, so the expected positions hold for whatever font the
    // machine supplies.
    int Width(const char* s) const { return dc.GetTextExtent(CString(s)).cx; }
    CRecordingDC dc{200, 40};
};

// Both ends of the range are inclusive character indices, so 3 is already past the end of \"abc\".
// A refused call returns 0, leaves x alone and records nothing.
TEST_F(ColorRangeText, RejectsEmptyTextsAndBadRanges) {
    struct Case {
        const char* text;
        int from, to;
    };
    const Case cases[] = {{"", 0, 0}, {"abc", 2, 1}, {"abc", -1, 1}, {"abc", 0, 3}};
    for (const Case& c : cases) {
        int x = 5, y = 6;
        EXPECT_EQ(DrawTextWithColorRange(&dc, &x, &y, c.text, c.from, c.to, 1, 0, 0, kTable, 0), 0) << c.text;
        EXPECT_EQ(x, 5) << c.text;
    }
    EXPECT_TRUE(dc.Calls().empty());
}

// The last argument 1 asks for measuring alone: x moves on by the width of the text, y stays. The
// image is compared with an untouched DC too, since drawing might reach the pixels without a
// TextOut record.
TEST_F(ColorRangeText, MeasuringAdvancesWithoutDrawing) {
    CRecordingDC blank{200, 40};
    int x = 5, y = 6;
    EXPECT_EQ(DrawTextWithColorRange(&dc, &x, &y, "abc", 0, 2, 1, 1, 1, kTable, 1), 1);
    EXPECT_EQ(x, 5 + Width("abc"));
    EXPECT_EQ(y, 6);
    EXPECT_TRUE(TextCalls(dc).empty());
    EXPECT_TRUE(*dc.GetImage() == *blank.GetImage());
}

// Characters 0 to 3 are drawn with 1 to 2 marked in colour 1 of the table, so the text falls into
// three pieces. Each starts where the one before ended, which makes the final x the sum of the
// three widths, not the width of \"abcd\" measured whole.
TEST_F(ColorRangeText, MarkRangeTakesTheTableColourAndRestoresTheOld) {
    int x = 0, y = 0;
    EXPECT_EQ(DrawTextWithColorRange(&dc, &x, &y, "abcd", 0, 3, 1, 1, 2, kTable, 0), 1);
    const std::vector<std::string> want = {"TextOut(0,0,\"a\")",
                                           "TextOut(" + std::to_string(Width("a")) + ",0,\"bc\")",
                                           "TextOut(" + std::to_string(Width("a") + Width("bc")) + ",0,\"d\")"};
    EXPECT_EQ(TextCalls(dc), want);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 255));
    // The middle piece was drawn red: some pixel of it is.
    bool red = false;
    // Glyph edges may be blended with the background, so one pixel of the pure colour anywhere in
    // the piece is enough.
    for (int px = Width("a"); px < Width("a") + Width("bc"); ++px)
        for (int py = 0; py < 30; ++py) red = red || dc.GetPixel(px, py) == RGB(200, 0, 0);
    EXPECT_TRUE(red);
    EXPECT_EQ(x, Width("a") + Width("bc") + Width("d"));
}

// An index just past the 100 entries, a negative one, a null table or a mark range past the text
// cancels the marking but not the drawing. The call still returns 1 and draws characters 1 to 3 in
// one piece.
TEST_F(ColorRangeText, NoMarkWithoutAValidColourOrRange) {
    struct Case {
        int index;
        const COLORREF* table;
        int markFrom, markTo;
    };
    const Case cases[] = {{100, kTable, 1, 2}, {-1, kTable, 1, 2}, {1, nullptr, 1, 2}, {1, kTable, 2, 9}};
    for (const Case& c : cases) {
        // The DC is shared by the rows, so the calls of the row before must go first.
        dc.ClearCalls();
        int x = 0, y = 0;
        EXPECT_EQ(DrawTextWithColorRange(&dc, &x, &y, "abcd", 1, 3, c.index, c.markFrom, c.markTo, c.table, 0), 1);
        EXPECT_EQ(TextCalls(dc), std::vector<std::string>{"TextOut(0,0,\"bcd\")"}) << c.index;
    }
}

// The text has three characters but more bytes. Marking character 2 must split before the last
// one; counting bytes would cut inside the first.
TEST_F(ColorRangeText, IndicesCountCharactersNotBytes) {
    int x = 0, y = 0;
    EXPECT_EQ(DrawColorMarkedText(&dc, &x, &y, "第1层", 0, 2, 1, 2, 2, kTable, 0), 1);
    const std::vector<std::string> want = {"TextOut(0,0,\"第1\")",
                                           "TextOut(" + std::to_string(Width("第1")) + ",0,\"层\")"};
    EXPECT_EQ(TextCalls(dc), want);
}

// ---- bitmaps ----

TEST(StretchBitmap, RescalesOrLeavesTheBitmap) {
    CRecordingDC dc(10, 10);
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 40, 30));
    {
        // This block ends the selection of the bitmap before it is rescaled, as GDI lets a bitmap
        // be selected into one DC at a time. The guard is declared after the DC and so is
        // destroyed before it.
        CDC mem;
        ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
        CBitmapGuard g(&mem, &bmp);
        mem.FillSolidRect(0, 0, 20, 30, RGB(255, 0, 0));
    }
    const CSize size40(40, 30);
    auto sizeOf = [](const CBitmap& b) {
        BITMAP bm;
        b.GetBitmap(&bm);
        return CSize(bm.bmWidth, bm.bmHeight);
    };
    // Asking for the present size succeeds with the size unchanged. A zero or negative side is
    // refused and the old bitmap stays as it was.
    EXPECT_EQ(StretchBitmapInPlace(bmp, 40, 30, &dc), TRUE);
    EXPECT_EQ(sizeOf(bmp), size40);
    EXPECT_EQ(StretchBitmapInPlace(bmp, 0, 60, &dc), FALSE);
    EXPECT_EQ(StretchBitmapInPlace(bmp, 80, -1, &dc), FALSE);
    EXPECT_EQ(sizeOf(bmp), size40);
    // The DC is optional: a null one still gives the new size.
    EXPECT_EQ(StretchBitmapInPlace(bmp, 80, 60, nullptr), TRUE);
    EXPECT_EQ(sizeOf(bmp), CSize(80, 60));
    // The left half is still red, the right half black.
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
    CBitmapGuard g(&mem, &bmp);
    // Doubling the width moves the colour border from column 20 to column 40, so 39 is the last
    // red column and 40 the first black one. Exact colours on both sides show that the border is
    // not blended.
    EXPECT_EQ(mem.GetPixel(10, 30), RGB(255, 0, 0));
    EXPECT_EQ(mem.GetPixel(39, 59), RGB(255, 0, 0));
    EXPECT_EQ(mem.GetPixel(40, 0), RGB(0, 0, 0));
}

// ---- lettering fonts ----

int BlackBoxHeight(const LOGFONT& lf) {
    // A failed measurement gives -1, a height that none of the checks below accepts.
    GlyphMeasure m;
    if (!MeasureFontGlyph(lf, 'H', m)) return -1;
    return m.blackBox.bottom - m.blackBox.top;
}

// The size sets the height of the letter H, not of the em: a size of 4.0 must give an H of 40
// units, within 1. The em height that achieves this differs between faces, so the test measures
// the glyph instead of expecting a fixed lfHeight.
TEST(TextLogFont, HeightOfHFollowsTheSize) {
    TextFontSpec spec;
    EXPECT_EQ(TextFontPointTenths(spec), 1600);
    LOGFONT lf;
    ASSERT_TRUE(BuildTextLogFont(spec, lf));
    // In GDI a negative height means the character height without internal leading; a positive one
    // would be taken as the cell height.
    EXPECT_LT(lf.lfHeight, 0);
    EXPECT_NEAR(BlackBoxHeight(lf), 100, 1);
    EXPECT_EQ(lf.lfWeight, 400);
    // A width of 0 lets GDI choose the natural width of the face.
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_STREQ(lf.lfFaceName, "Courier New");

    spec.size = 4.0;
    spec.bold = 1;
    spec.italic = 1;
    spec.underline = 1;
    spec.width = 2.0;
    ASSERT_TRUE(BuildTextLogFont(spec, lf));
    EXPECT_NEAR(BlackBoxHeight(lf), 40, 1);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    // lfHeight is negative, so its absolute value is taken before the width factor is applied.
    EXPECT_EQ(lf.lfWidth, std::lround(std::abs(lf.lfHeight) * 2.0));
    // The factor scales the height, not the face's own width: a factor of
    // 0.5 gives characters half as wide as they are high.
    spec.width = 0.5;
    ASSERT_TRUE(BuildTextLogFont(spec, lf));
    EXPECT_EQ(lf.lfWidth, std::lround(std::abs(lf.lfHeight) * 0.5));
}

// A LOGFONT face name holds 32 characters with its terminator, so the long name cannot be stored.
// The valid face is set again before the size becomes 0, so that the size alone causes the last
// failure.
TEST(TextLogFont, ImpossibleFacesFailAndFacesWithoutHFallBack) {
    TextFontSpec spec;
    LOGFONT lf;
    spec.face = "A face name much longer than any font record holds";
    EXPECT_FALSE(BuildTextLogFont(spec, lf));
    spec.face = "";
    EXPECT_FALSE(BuildTextLogFont(spec, lf));
    spec.face = "Courier New";
    spec.size = 0.0;
    EXPECT_FALSE(BuildTextLogFont(spec, lf));
    // A character that no face has: the em height stands in for the box.
    spec.size = 10.0;
    ASSERT_TRUE(BuildTextLogFontMeasuring(spec, lf, 0x10FFFD));
    GlyphMeasure m;
    ASSERT_TRUE(MeasureFontGlyph(lf, 0x10FFFD, m));
    // With no box to measure, the em itself is scaled to ten times the size: 10.0 gives 100.
    EXPECT_NEAR(m.emHeight, 100, 1);
    EXPECT_GT(BlackBoxHeight(lf), 0);
}

// ---- ruler origin ----

class RulerOrigin : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's directory,
    // and anything left there is removed first. The path is a member, so its characters outlive
    // the whole test.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stitchora_ruler_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "Stitchora.ini").string();
        SetProfilePath(path.c_str());
    }
    void TearDown() override {
        SetProfilePath("");
        fs::remove_all(dir);
    }
    // A failed ASSERT in here leaves just this helper, and the test body goes on after it.
    void Put(const char* key, const char* value) {
        ASSERT_TRUE(WritePrivateProfileString("RULER_PARA_DEFAULT", key, value, path.c_str()));
    }
    fs::path dir;
    std::string path;
};

// Axis 0 reads the keys ending in H and X, axis 1 those ending in V and Y, and another axis gets
// the defaults, unit 2 and origin 0, whatever the profile holds. Keys stay in the file from step
// to step. The starting values of -1 show that both outputs are written.
TEST_F(RulerOrigin, DefaultsClampsAndOtherAxes) {
    int unit = -1;
    double origin = -1;
    GetRulerOrigin(0, unit, origin);
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(origin, 0.0);
    Put("m_nUnitV", "9");
    Put("m_dOriginY", "12.5");
    GetRulerOrigin(1, unit, origin);
    // The stored 9 is clamped to 4, the highest unit accepted.
    EXPECT_EQ(unit, 4);
    EXPECT_EQ(origin, 12.5);
    Put("m_nUnitH", "1");
    Put("m_dOriginX", "1e9");
    GetRulerOrigin(0, unit, origin);
    EXPECT_EQ(unit, 1);
    // The limit of 32760 is given in unit 0 and converted to the ruler's own unit before the
    // origin is clamped to it.
    EXPECT_DOUBLE_EQ(origin, 32760.0 * UnitRatio(0, 1));
    Put("m_dOriginX", "-1e9");
    GetRulerOrigin(0, unit, origin);
    EXPECT_DOUBLE_EQ(origin, -32760.0 * UnitRatio(0, 1));
    GetRulerOrigin(2, unit, origin);
    EXPECT_EQ(unit, 2);
    EXPECT_EQ(origin, 0.0);
}

// ---- view display words ----

TEST(ViewSwitches, DefaultsOfANewView) {
    // The last word must follow the duplication setting, so both of its values are tried.
    for (int option : {0, 1}) {
        g_initSettings.bDrawDuplication = option;
        g_embroiderySysParams.SlowVelocity = 70;
        DisplaySwitches s;
        ObjectCriteria::InitAttrFlags(s, nullptr, nullptr);
        // A state left over from before, which the defaults must clear.
        s.colourStates[5] = 2;
        ApplyViewDefaults(s);
        int words[kViewSwitchWords];
        ViewSwitchesToWords(s, words);
        const std::vector<int> want = {1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, option};
        EXPECT_EQ(std::vector<int>(words, words + kViewSwitchWords), want);
        for (BYTE state : s.colourStates) EXPECT_EQ(state, 0);
        EXPECT_EQ(s.stitchesHidden, 0);
        EXPECT_EQ(s.slowDelay, 70);
        EXPECT_EQ(s.stitchesOnly, 0);
        EXPECT_EQ(s.pictureMerge, 0);
    }
    // These globals outlive the test, so they are set to fixed values for those that follow. The
    // checks above are all EXPECTs, and a failed one still gets here.
    g_initSettings.bDrawDuplication = 0;
    g_embroiderySysParams.SlowVelocity = 50;
}

TEST(ViewSwitches, WordsAndFieldsMapBothWays) {
    int words[kViewSwitchWords];
    // Each word gets a value of its own, so two fields mixed up would show: word 2 holds 4 and
    // must arrive in stitchMarkStyle, word 14 holds 16 and must arrive in repeatDisplay.
    for (int i = 0; i < kViewSwitchWords; ++i) words[i] = i + 2;
    words[0] = 0;
    DisplaySwitches s;
    ViewSwitchesFromWords(s, words);
    // Word 0 has the opposite sense of its field: 0 means the stitches are hidden, and 1 further
    // down means they are not.
    EXPECT_EQ(s.stitchesHidden, 1);
    EXPECT_EQ(s.stitchMarkStyle, 4);
    EXPECT_EQ(s.showOutlines, 8);
    EXPECT_EQ(s.shadedPicture, 9);
    EXPECT_EQ(s.monoDisplay, 12);
    EXPECT_EQ(s.showBorerLinks, 15);
    EXPECT_EQ(s.repeatDisplay, 16);
    int back[kViewSwitchWords];
    ViewSwitchesToWords(s, back);
    EXPECT_EQ(std::vector<int>(back, back + kViewSwitchWords), std::vector<int>(words, words + kViewSwitchWords));
    // And from fields: every field comes back.
    DisplaySwitches t;
    ViewSwitchesFromWords(t, back);
    int again[kViewSwitchWords];
    ViewSwitchesToWords(t, again);
    EXPECT_EQ(std::vector<int>(again, again + kViewSwitchWords), std::vector<int>(back, back + kViewSwitchWords));
    words[0] = 1;
    ViewSwitchesFromWords(s, words);
    EXPECT_EQ(s.stitchesHidden, 0);
}

}  // namespace

}  // namespace test_file_foundation_viewhelpers_test
