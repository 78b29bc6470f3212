/*
 * Draws needle points, stitch records and copy grids onto a recording DC and compares the recorded
 * GDI calls, their pen colours and in places the pixels with expected values. A typical test sets
 * switches in sw, calls a draw method with ctx and reads the calls back from dc. Recorded calls
 * pile up until ClearCalls, so a test that draws repeatedly clears in between. DrawMarker works at
 * the point's own position, while DrawMark puts function codes and arrangement points at
 * sw.lastNeedleX and lastNeedleY, which a stitch updates. Changed globals are saved and put back
 * by the test itself.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/helpers.h"
#include "foundation/objectcriteria.h"
#include "foundation/settings.h"
#include "machine/outputparams.h"
#include "platform/gdi/dc.h"
#include "shell/stitchoraapp.h"
#include "stitch/needledraw.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchrecord.h"
#include "drawtest_util.h"

namespace test_file_stitch_needledraw_test {

namespace {

using DrawFixture = stitchtest::DrawFixture;

NeedlePoint Point(int kind, int code, int x, int y) {
    NeedlePoint p(kind, code);
    p.x = x;
    p.y = y;
    return p;
}

TEST_F(DrawFixture, StitchCrossOfStyleZeroLeavesLineEndsOut) {
    // GDI's LineTo does not paint its end pixel. An arm of size 3 around 100 therefore runs from
    // 97 to 104 and paints 97 to 103, the same length on both sides.
    sw.markerSize[0] = 3;
    sw.stitchMarkStyle = 0;
    EXPECT_EQ(1, Point(kPointStitch, 255, 100, 50).DrawMarker(ctx));
    EXPECT_EQ((std::vector<std::string>{"MoveTo(97,50)", "LineTo(104,50)", "MoveTo(100,47)", "LineTo(100,54)"}),
              Named({"MoveTo", "LineTo"}));
}

TEST_F(DrawFixture, StitchMarkStyles) {
    struct Case {
        int style;
        std::vector<std::string> calls;
    };
    // With size 2 the horizontal bar runs from 100 - 2 = 98 to 100 + 2 + 1 = 103. Style 7 ignores
    // the size and paints a single pixel.
    const Case cases[] = {
        {1, {"MoveTo(98,50)", "LineTo(103,50)"}},
        {2, {"MoveTo(100,48)", "LineTo(100,53)"}},
        {7, {"MoveTo(100,50)", "LineTo(101,50)"}},
    };
    for (const Case& c : cases) {
        dc.ClearCalls();
        sw.markerSize[0] = 2;
        sw.stitchMarkStyle = c.style;
        Point(kPointStitch, 255, 100, 50).DrawMarker(ctx);
        EXPECT_EQ(c.calls, Named({"MoveTo", "LineTo"})) << "style " << c.style;
    }
}

TEST_F(DrawFixture, StitchWithoutSwitchDrawsNothingAndMarkerRestoresPen) {
    sw.showStitchPoints = 0;
    CPen* before = dc.GetCurrentPen();
    EXPECT_EQ(0, Point(kPointStitch, 255, 100, 50).DrawMarker(ctx));
    EXPECT_TRUE(dc.Calls().empty());
    sw.showStitchPoints = 1;
    Point(kPointStitch, 255, 100, 50).DrawMarker(ctx);
    // The last recorded call used the stitch pen, yet the DC holds the earlier pen again, so the
    // marker selected its pen and put the old one back.
    EXPECT_EQ(before, dc.GetCurrentPen());
    EXPECT_EQ(g_penStitchPt.Color(), dc.Calls().back().penColor);
}

TEST_F(DrawFixture, Code10FigureIsCentredAndSpansTwiceTheSymbolSize) {
    sw.markerSize[2] = 6;
    EXPECT_EQ(1, Point(kPointFunctionCode, 10, 100, 100).DrawMarker(ctx));
    // d = 13, k = 12/13: ox = 100 - 11, oy = 100 - 10.
    const auto& calls = dc.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ("MoveTo(98,94)", calls.front().ToString());
    int minY = 1 << 30, maxY = -(1 << 30);
    for (const GdiCall& c : calls) {
        if (c.name != "MoveTo" && c.name != "LineTo") continue;
        minY = std::min<int>(minY, c.args[1]);
        maxY = std::max<int>(maxY, c.args[1]);
    }
    EXPECT_EQ(12, maxY - minY);
    // The figure is scaled in whole pixels, so its middle may be one pixel off the point.
    EXPECT_LE(std::abs((minY + maxY) / 2 - 100), 1);
    EXPECT_EQ(g_penCodeStitchPt.Color(), calls.back().penColor);
}

TEST_F(DrawFixture, CodeLabelsDependOnDataFormat) {
    struct Case {
        int code;
        int format;
        const char* label;  // null: no label
    };
    // The label depends on code and format together: 34 has one in 2102 but not in 2200, while 47
    // has the same one in both. The draw answers 1 either way.
    const Case cases[] = {
        {34, 2102, "1"}, {34, 2200, nullptr}, {35, 2102, "4"}, {47, 2200, "2"}, {47, 2102, "2"},
        {50, 2000, "6"}, {10, 2102, nullptr},
    };
    for (const Case& c : cases) {
        dc.ClearCalls();
        out.machine.nDataFormat = c.format;
        EXPECT_EQ(1, Point(kPointFunctionCode, c.code, 50, 50).DrawMarker(ctx));
        std::vector<std::string> texts;
        for (const GdiCall& call : dc.Calls())
            if (call.name == "TextOut") texts.push_back(call.text);
        // A std::string must not be built from a null pointer, so the cases without a label take
        // their own branch.
        if (c.label) {
            EXPECT_EQ(std::vector<std::string>{c.label}, texts) << c.code << " " << c.format;
        } else {
            EXPECT_TRUE(texts.empty()) << c.code << " " << c.format;
        }
    }
}

// The labels take the program's sized font at the code symbol size, in the
// character set of the program's language.
TEST_F(DrawFixture, CodeLabelsUseTheProgramFont) {
    CStitchoraApp app(0x0804);
    const int s = sw.markerSize[DisplaySwitches::kMarkerCode];
    // A size of 0 would make the height check below meaningless. The height is negative because
    // GDI reads a negative lfHeight as character height and a positive one as cell height.
    ASSERT_GT(s, 0);
    out.machine.nDataFormat = 2102;
    for (int code : {34, 35, 47, 50}) {
        dc.ClearCalls();
        EXPECT_EQ(1, Point(kPointFunctionCode, code, 50, 50).DrawMarker(ctx));
        // Without this count the loop would pass even if no text had been drawn at all.
        int labels = 0;
        for (const GdiCall& call : dc.Calls()) {
            if (call.name != "TextOut") continue;
            ++labels;
            EXPECT_STREQ(call.font.lfFaceName, "MS Sans Serif") << code;
            EXPECT_EQ(call.font.lfHeight, -s) << code;
            EXPECT_EQ(call.font.lfCharSet, 134) << code;
            EXPECT_EQ(call.font.lfWeight, FW_NORMAL) << code;
        }
        EXPECT_EQ(labels, 1) << code;
    }
}

TEST_F(DrawFixture, CodesWithoutFigureDrawNothing) {
    EXPECT_EQ(0, Point(kPointFunctionCode, 200, 50, 50).DrawMarker(ctx));
    EXPECT_TRUE(dc.Calls().empty());
    // Code 10 does have a figure, so here it is the switch alone that suppresses the drawing.
    sw.showCodeSymbols = 0;
    EXPECT_EQ(0, Point(kPointFunctionCode, 10, 50, 50).DrawMarker(ctx));
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(DrawFixture, SequinFunctionCodeOutlineOrFallbackFigure) {
    // The outer and inner sizes are diameters in device pixels: 20 gives 100 - 10 to 100 + 10, and
    // 6 gives 97 to 103. The draw answers 0 although both circles appear, so the return value does
    // not tell whether anything was drawn.
    sw.sequinOuter[0] = 20;
    sw.sequinInner[0] = 6;
    sw.sequinOuterDesign[0] = 20;
    sw.sequinInnerDesign[0] = 6;
    out.machine.nDataFormat = 2200;
    EXPECT_EQ(0, Point(kPointFunctionCode, 15, 100, 100).DrawMarker(ctx));
    EXPECT_EQ((std::vector<std::string>{"Ellipse(90,90,110,110)", "Ellipse(97,97,103,103)"}), Named({"Ellipse"}));
    EXPECT_EQ(g_penSequin1.Color(), dc.Calls().front().penColor);
    EXPECT_TRUE(Named({"LineTo"}).empty());

    dc.ClearCalls();
    out.machine.nDataFormat = 2102;  // does not carry code 15
    EXPECT_EQ(1, Point(kPointFunctionCode, 15, 100, 100).DrawMarker(ctx));
    EXPECT_TRUE(Named({"Ellipse"}).empty());
    EXPECT_FALSE(Named({"LineTo"}).empty());
}

TEST_F(DrawFixture, JumpOutsideTheClipByMoreThanItsMarginDrawsNothing) {
    sw.markerSize[1] = 5;
    // The margin widens the paint rectangle: x = 105 is within 100 + 10 and is drawn with radius
    // 5, whereas x = 200 is beyond it.
    sw.jumpMargin = 10;
    ctx.paintRect = CRect(0, 0, 100, 100);
    EXPECT_EQ(0, Point(kPointJump, 255, 200, 50).DrawMarker(ctx));
    EXPECT_TRUE(dc.Calls().empty());
    EXPECT_EQ(1, Point(kPointJump, 255, 105, 50).DrawMarker(ctx));
    EXPECT_EQ((std::vector<std::string>{"Ellipse(100,45,110,55)"}), Named({"Ellipse"}));
}

TEST_F(DrawFixture, InViewRectOfFunctionCodeUsesTheLastNeedlePosition) {
    ctx.paintRect = CRect(0, 0, 100, 100);
    sw.codeMargin = 0;
    // The code's own position (5000, 5000) is far outside, but the last needle at (50, 50) is
    // inside and decides. Moving the last needle to 500 reverses the answer.
    sw.lastNeedleX = 50;
    sw.lastNeedleY = 50;
    EXPECT_EQ(1, Point(kPointFunctionCode, 10, 5000, 5000).IsInViewRect(ctx));
    sw.lastNeedleX = 500;
    EXPECT_EQ(0, Point(kPointFunctionCode, 10, 50, 50).IsInViewRect(ctx));
    // In a repeat copy the last needle at 500 no longer keeps the code out of view.
    sw.repeatCopy = 1;
    EXPECT_EQ(1, Point(kPointFunctionCode, 10, 50, 50).IsInViewRect(ctx));
    sw.repeatCopy = 0;
    sw.stitchMargin = 20;
    EXPECT_EQ(1, Point(kPointStitch, 255, 115, 50).IsInViewRect(ctx));
    EXPECT_EQ(0, Point(kPointStitch, 255, 125, 50).IsInViewRect(ctx));
    // The second rectangle is a further condition: (50, 50) lies in the paint rectangle but not in
    // the second one, and is rejected.
    ctx.bSecondRect = 1;
    ctx.secondRectDesign = CRect(0, 0, 10, 10);
    EXPECT_EQ(0, Point(kPointStitch, 255, 50, 50).IsInViewRect(ctx));
}

TEST_F(DrawFixture, CopyGridDrawsEveryOccupiedCellAndOnlyCopiesInTheUnsewnPen) {
    sw.markerSize[0] = 2;
    ctx.grid.active = 1;
    ctx.grid.rows = 2;
    ctx.grid.columns = 3;
    // The columns stand 100 apart, so the point at x = 10 appears at 10, 110 and 210. State 0
    // leaves a cell empty, state 2 draws in the unsewn pen, and 1 and 3 keep the normal stitch
    // pen.
    const BYTE states[2][3] = {{1, 2, 3}, {0, 0, 0}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            ctx.grid.state[r][c] = states[r][c];
            ctx.grid.x[r][c] = c * 100;
        }
    NeedlePoint p = Point(kPointStitch, 255, 10, 10);
    EXPECT_EQ(1, p.DrawMarkerCopyGrid(ctx));
    std::vector<COLORREF> pens;
    std::vector<long long> xs;
    // The end height of 10 selects the horizontal arm of each cross and so gives one entry per
    // cell. Its x is centre + 2 + 1, hence 13, 113 and 213.
    for (const GdiCall& c : dc.Calls())
        if (c.name == "LineTo" && c.args[1] == 10) {
            pens.push_back(c.penColor);
            xs.push_back(c.args[0]);
        }
    EXPECT_EQ((std::vector<COLORREF>{g_penStitchPt.Color(), g_penUnEmbStitch.Color(), g_penStitchPt.Color()}), pens);
    EXPECT_EQ((std::vector<long long>{13, 113, 213}), xs);
    EXPECT_EQ(10, p.x);
    EXPECT_EQ(0, sw.repeatCopy);
    EXPECT_EQ(10, ctx.gridPos.x);
}

// The mark pass draws the same markers as the marker pass: the borer diamond
// of a schiffli borer point among them.
TEST_F(DrawFixture, MarkAndMarkerBothDrawTheBorerDiamond) {
    // The size is looked up by borer number, here entry 2 with the value 4. The polyline's five
    // points start and end at (50, 46), which closes the diamond.
    out.machine.nType = kMachineSchiffli;
    sw.borerIn = 1;
    sw.borerNumber = 2;
    sw.borerSize[2] = 4;
    sw.showBorerPoints = 1;
    const NeedlePoint p = Point(kPointStitch, 255, 50, 50);
    for (int pass = 0; pass < 2; ++pass) {
        dc.ClearCalls();
        EXPECT_EQ(1, pass ? p.DrawMark(ctx) : p.DrawMarker(ctx)) << pass;
        EXPECT_EQ((std::vector<std::string>{"Polyline(5,50,46,46,50,50,54,54,50,50,46)"}), Named({"Polyline"}))
            << (pass ? "DrawMark" : "DrawMarker");
    }
}

// Code 83 (sequin devices A and B) is a sequin code in both passes.
TEST_F(DrawFixture, Code83DrawsTheSameInMarkAndMarker) {
    out.machine.nDataFormat = 2200;
    const NeedlePoint p = Point(kPointFunctionCode, 83, 50, 50);
    p.DrawMarker(ctx);
    // This has to be a copy, because ClearCalls empties the DC's own list before the second pass
    // fills it.
    const std::vector<GdiCall> marker = dc.Calls();
    dc.ClearCalls();
    // The mark pass draws a code at the last needle, so this must equal the point's position for
    // the two lists to agree.
    sw.lastNeedleX = 50;
    sw.lastNeedleY = 50;
    p.DrawMark(ctx);
    ASSERT_EQ(marker.size(), dc.Calls().size());
    for (size_t i = 0; i < marker.size(); ++i) EXPECT_EQ(marker[i].ToString(), dc.Calls()[i].ToString()) << i;
}

TEST_F(DrawFixture, BorerMarkIsADiamondOfTheBorerSize) {
    sw.showBorerPoints = 1;
    sw.borerNumber = 20;  // above 15: the last size
    sw.borerSize[15] = 4;
    // Called directly, the diamond needs neither the schiffli machine type nor borerIn; the switch
    // and the size are enough.
    EXPECT_EQ(1, Point(kPointStitch, 255, 50, 50).DrawBorerMark(ctx));
    ASSERT_EQ(1u, dc.Calls().size());
    EXPECT_EQ("Polyline(5,50,46,46,50,50,54,54,50,50,46)", dc.Calls()[0].ToString());
    EXPECT_EQ(g_penSchiffliBorerPt.Color(), dc.Calls()[0].penColor);
    sw.showBorerPoints = 0;
    EXPECT_EQ(0, Point(kPointStitch, 255, 50, 50).DrawBorerMark(ctx));
}

TEST_F(DrawFixture, MarkPassPlacesCodesAtTheLastNeedleAndKeepsTheCallersPen) {
    sw.markerSize[0] = 1;
    sw.markerSize[2] = 6;
    // The pen is declared before the guard, so the guard is destroyed first and the pen outlives
    // its use in the DC.
    CPen caller(PS_SOLID, 1, RGB(1, 2, 3));
    CPenGuard guard(&dc, &caller);
    EXPECT_EQ(1, Point(kPointStitch, 255, 40, 60).DrawMark(ctx));
    EXPECT_EQ(RGB(1, 2, 3), dc.Calls().back().penColor);
    EXPECT_EQ(40, sw.lastNeedleX);
    dc.ClearCalls();
    // The code is drawn in the code pen at (40, 60), not at its own (900, 900), and leaves the
    // last needle position as the stitch had set it.
    EXPECT_EQ(1, Point(kPointFunctionCode, 10, 900, 900).DrawMark(ctx));
    // First move of the code 10 figure relative to (40, 60).
    EXPECT_EQ("MoveTo(38,54)", dc.Calls().front().ToString());
    EXPECT_EQ(g_penCodeStitchPt.Color(), dc.Calls().front().penColor);
    EXPECT_EQ(40, sw.lastNeedleX);
}

TEST_F(DrawFixture, StitchRecordDrawSkipsMarkersAndDeletedRecords) {
    StitchRecord r;
    r.kind = 0;
    r.x = 10;
    r.y = 10;
    EXPECT_EQ(1, StitchRecord::Draw(r, ctx));
    r.flags = StitchRecord::kDeleted;
    EXPECT_EQ(0, StitchRecord::Draw(r, ctx));
    // The deleted flag is cleared so that kind 252 alone accounts for the refusal.
    r.flags = 0;
    r.kind = 252;
    EXPECT_EQ(0, StitchRecord::Draw(r, ctx));
}

TEST_F(DrawFixture, SequinOnStitchDrawsBothCirclesWhileSymbolsShown) {
    // Code 51 takes its sizes from entry 1, while code 15 takes them from entry 0. Diameters 10
    // and 4 give circles of radius 5 and 2 around (50, 50).
    sw.sequinOuter[1] = 10;
    sw.sequinInner[1] = 4;
    EXPECT_EQ(1, Point(kPointStitch, 51, 50, 50).DrawMarker(ctx));
    EXPECT_EQ((std::vector<std::string>{"Ellipse(45,45,55,55)", "Ellipse(48,48,52,52)"}), Named({"Ellipse"}));
    dc.ClearCalls();
    sw.threadDisplay = 1;
    Point(kPointStitch, 51, 50, 50).DrawMarker(ctx);
    EXPECT_TRUE(Named({"Ellipse"}).empty());
}

TEST_F(DrawFixture, SequinSizeComparisons) {
    // The reaches need not be equal to match: diameters 675 and 500 still pass, whereas 1000
    // against 500 does not.
    sw.sequinOuterDesign[0] = 675;
    sw.sequinOuterDesign[1] = 500;
    EXPECT_EQ(1, IsSequinALarger(ctx));
    EXPECT_EQ(1, SequinABReachesMatch(ctx));
    sw.sequinOuterDesign[0] = 1000;
    EXPECT_EQ(0, SequinABReachesMatch(ctx));
    // A drop reaches half its hole diameter plus its narrow distance:
    // 800 / 2 + 100 = 500 design units, as far as a 10 mm circle.
    sw.sequinType[0] = 2;
    sw.sequinSegments[0].dInnerDiameter = 800.0;
    sw.sequinSegments[0].dLenthNarrow = 100.0;
    sw.sequinOuterDesign[1] = 1000;
    EXPECT_EQ(1, SequinABReachesMatch(ctx));
    // Now the drop reaches 800 / 2 + 400 = 800 against the circle's 500, which is too far apart.
    sw.sequinSegments[0].dLenthNarrow = 400.0;
    EXPECT_EQ(0, SequinABReachesMatch(ctx));
}

// Eccentric sequins: millimetres become device pixels through the view's
// mapping (here 1:10, 0.01 mm design units).
TEST_F(DrawFixture, EccentricSequinSizesFollowTheViewMapping) {
    ctx.mapping.zoomNum = 1.0;
    ctx.mapping.zoomDen = 10.0;
    sw.sequinType[0] = 1;
    sw.sequinRun[0][0] = 1.5;  // hole: 15 px, radius 7
    sw.sequinRun[0][1] = 7.0;  // sequin: 70 px, radius 35
    sw.sequinRun[0][2] = 0.6;  // margin: 6 px
    // Design 500 maps to device 50. The sequin's centre is at 50 + 35 - 6 - 7 = 72, so its circle
    // spans 72 - 35 = 37 to 107. Halving the 15 pixel hole in whole numbers gives 7.
    EXPECT_EQ(1, Point(kPointFunctionCode, 15, 500, 500).DrawSequinSymbol(ctx));
    // Centre (50, 50); the sequin's centre 35 - 6 - 7 below it.
    EXPECT_EQ((std::vector<std::string>{"Ellipse(43,43,57,57)", "Ellipse(15,37,85,107)"}), Named({"Ellipse"}));
}


// A drop-shaped kind at 20 pixels per millimetre: the default drop's wide
// end is centred 108 pixels below the needle point, its hole 12 pixels
// about it.
TEST_F(DrawFixture, DropSequinsAreFilledOnlyInTheShadedThreadDisplay) {
    // A zoom of 2:10 makes 0.2 pixels per unit, so (1000, 2000) becomes (200, 400), and
    // subtracting the scroll (100, 250) gives (100, 150).
    ctx.mapping.zoomNum = 2.0;
    ctx.mapping.zoomDen = 10.0;
    ctx.mapping.scrollX = 100;  // design (1000, 2000) at device (100, 150)
    ctx.mapping.scrollY = 250;
    sw.sequinType[0] = 2;
    SequinDropParams::ScaleUnits(SequinDropParams::SetDefaults(sw.sequinSegments[0]), 0);
    const COLORREF background = dc.GetPixel(0, 0);
    // The blank image has to be copied before the first draw, as the DC goes on painting into its
    // own one.
    const QImage blank = dc.GetImage()->copy();
    const NeedlePoint p = Point(kPointFunctionCode, 15, 1000, 2000);

    EXPECT_EQ(1, p.DrawSequinSymbol(ctx));
    EXPECT_FALSE(Named({"ArcTo"}).empty());
    // (100, 258) is the centre of the wide end, 150 + 108. The next probe, (106, 156), is about 8
    // pixels from the needle point and thus inside the hole of radius 12.
    EXPECT_EQ(background, dc.GetPixel(100, 258)) << "no fill outside the shaded-thread display";
    EXPECT_EQ(background, dc.GetPixel(106, 156));
    // Only the outline's pen colour appears.
    std::vector<QRgb> colours;
    const QImage& drawn = *dc.GetImage();
    // Collects the distinct colours of the pixels that differ from the blank image. None would
    // mean no outline, and a second one would mean a fill.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != blank.pixel(x, y) &&
                std::find(colours.begin(), colours.end(), drawn.pixel(x, y)) == colours.end())
                colours.push_back(drawn.pixel(x, y));
    EXPECT_EQ(colours.size(), 1u);

    // The shaded display comes after the unfilled checks because its fill stays on the same image.
    sw.threadDisplay = 1;
    EXPECT_EQ(1, p.DrawSequinSymbol(ctx));
    EXPECT_EQ(g_SequinSettings.colors[0], dc.GetPixel(100, 258));
    EXPECT_EQ(background, dc.GetPixel(106, 156)) << "the hole stays open";

    dc.ClearCalls();
    // Type 0 is drawn without arcs, so a drop shape kept from before would show up as ArcTo.
    sw.sequinType[0] = 0;
    p.DrawSequinSymbol(ctx);
    EXPECT_TRUE(Named({"ArcTo"}).empty());
}

// Each drawing call with the blue of its pen (the display pens differ only
// in blue, see drawtest_util.h).
std::vector<std::string> CallsWithPen(const CRecordingDC& dc) {
    std::vector<std::string> out;
    for (const GdiCall& c : dc.Calls())
        out.push_back(c.ToString() + "/" + std::to_string(GetBValue(c.penColor)));
    return out;
}

// Arrangement point: three ellipses of the code-symbol size s = 5 (s / 2 = 2)
// around device (100, 50); the point's square must touch the device.
TEST_F(DrawFixture, ArrangementMarkIsThreeEllipses) {
    struct Case {
        const char* name;
        int x, picked, repeatCopy, offScreen;
        int result;
        std::vector<std::string> calls;
    };
    // One ellipse sits above the point, 100 - 2 to 100 + 2 wide and 5 high; two lie below it, left
    // and right, each 5 by 5.
    const std::vector<std::string> at100 = {"Ellipse(98,45,102,50)/2", "Ellipse(95,50,100,55)/2",
                                            "Ellipse(100,50,105,55)/2"};
    // Replaces only the last character, so it works for pens whose blue value is a single digit.
    auto withPen = [&](int blue) {
        std::vector<std::string> v = at100;
        for (std::string& c : v) c.back() = static_cast<char>('0' + blue);
        return v;
    };
    // Repeat copy overrides picked, and picked changes the pen only on screen. The device is 400
    // wide: at x = 404 the square starts at 399, the last column, and at 405 it starts at 400 and
    // nothing is drawn.
    const Case cases[] = {
        {"code-point pen", 100, 0, 0, 0, 1, at100},
        {"picked on screen", 100, 1, 0, 0, 1, withPen(3)},
        {"picked off screen", 100, 1, 0, 1, 1, at100},
        {"repeat copy", 100, 1, 1, 0, 1, withPen(4)},
        {"square touches the right edge", 404, 0, 0, 0, 1,
         {"Ellipse(402,45,406,50)/2", "Ellipse(399,50,404,55)/2", "Ellipse(404,50,409,55)/2"}},
        {"square just off the device", 405, 0, 0, 0, 0, {}},
    };
    sw.markerSize[DisplaySwitches::kMarkerCode] = 5;
    for (const Case& c : cases) {
        dc.ClearCalls();
        sw.repeatCopy = c.repeatCopy;
        ctx.bOffScreen = c.offScreen;
        NeedlePoint p = Point(kPointArrangement, 255, c.x, 50);
        p.SetPicked(c.picked);
        EXPECT_EQ(c.result, p.DrawMarker(ctx)) << c.name;
        EXPECT_EQ(c.calls, CallsWithPen(dc)) << c.name;
    }
    sw.repeatCopy = 0;
    ctx.bOffScreen = 0;
    dc.ClearCalls();
    sw.showCodeSymbols = 0;
    EXPECT_EQ(0, Point(kPointArrangement, 255, 100, 50).DrawMarker(ctx));
    EXPECT_TRUE(dc.Calls().empty());
}

// The mark pass draws the arrangement mark at the last needle position.
TEST_F(DrawFixture, MarkPassDrawsArrangementAtTheLastNeedle) {
    sw.markerSize[DisplaySwitches::kMarkerCode] = 5;
    // The point's own (300, 300) must not matter: the ellipses appear around (100, 50), and the
    // last needle stays there afterwards.
    sw.lastNeedleX = 100;
    sw.lastNeedleY = 50;
    EXPECT_EQ(1, Point(kPointArrangement, 255, 300, 300).DrawMark(ctx));
    EXPECT_EQ((std::vector<std::string>{"Ellipse(98,45,102,50)/2", "Ellipse(95,50,100,55)/2",
                                        "Ellipse(100,50,105,55)/2"}),
              CallsWithPen(dc));
    EXPECT_EQ(100, sw.lastNeedleX);
    // Its square must touch the device, as in the marker pass.
    dc.ClearCalls();
    sw.lastNeedleX = 405;
    EXPECT_EQ(0, Point(kPointArrangement, 255, 300, 300).DrawMark(ctx));
    EXPECT_TRUE(dc.Calls().empty());
}

// Code 40: the circle of the square of half-size s and a triangle with its
// tip s below the point; it answers 0 although it draws.
TEST_F(DrawFixture, Code40IsACircleAroundATriangle) {
    struct Case {
        int s, x;
        int drawn;
        std::vector<std::string> calls;
    };
    // For s = 6 the triangle's top edge lies s / 2 = 3 above the point, from 97 to 103, and its
    // tip at 106. For s = 5 the half rounds down to 2, giving 98 to 102.
    const Case cases[] = {
        {6, 100, 1, {"Ellipse(94,94,106,106)/2", "Polyline(4,97,97,103,97,100,106,97,97)/2"}},
        {5, 100, 1, {"Ellipse(95,95,105,105)/2", "Polyline(4,98,98,102,98,100,105,98,98)/2"}},
        {5, 405, 0, {}},
    };
    for (const Case& c : cases) {
        dc.ClearCalls();
        sw.markerSize[DisplaySwitches::kMarkerCode] = c.s;
        EXPECT_EQ(0, Point(kPointFunctionCode, 40, c.x, 100).DrawMarker(ctx)) << c.s << " " << c.x;
        EXPECT_EQ(c.calls, CallsWithPen(dc)) << c.s << " " << c.x;
    }
    // The mark pass draws it at the last needle position.
    dc.ClearCalls();
    sw.markerSize[DisplaySwitches::kMarkerCode] = 6;
    sw.lastNeedleX = 100;
    sw.lastNeedleY = 100;
    Point(kPointFunctionCode, 40, 0, 0).DrawMark(ctx);
    EXPECT_EQ(cases[0].calls, CallsWithPen(dc));
}

// Codes 81 to 83 on a stitch: the sequins of the devices that codes A and B
// name (here codes 54 and 56, kinds 3 and 5), A before B,
// each circle in its kind's pen; in both passes.
TEST_F(DrawFixture, MultiSequinCodesOnAStitchDrawDevicesAAndB) {
    const int savedA = g_SequinFunctionCodes.codeA, savedB = g_SequinFunctionCodes.codeB;
    const COLORREF saved3 = g_SequinSettings.colors[2], saved5 = g_SequinSettings.colors[4];
    g_SequinFunctionCodes.codeA = 54;
    g_SequinFunctionCodes.codeB = 56;
    g_SequinSettings.colors[2] = RGB(0, 0, 30);
    g_SequinSettings.colors[4] = RGB(0, 0, 50);
    // The pens take their colours when they are created, so they are rebuilt after the colour
    // table changes, and again after it is restored. Kind 3 uses table entry 2 and kind 5 entry 4.
    RecreateDisplayPens(RGB(255, 255, 255));
    sw.markerSize[DisplaySwitches::kMarkerStitch] = 0;
    sw.stitchMarkStyle = 7;
    sw.sequinOuter[2] = 10;
    sw.sequinInner[2] = 4;
    sw.sequinOuter[4] = 8;
    sw.sequinInner[4] = 2;
    const std::vector<std::string> a = {"Ellipse(45,45,55,55)/30", "Ellipse(48,48,52,52)/30"};
    const std::vector<std::string> b = {"Ellipse(46,46,54,54)/50", "Ellipse(49,49,51,51)/50"};
    std::vector<std::string> ab = a;
    ab.insert(ab.end(), b.begin(), b.end());
    struct Case {
        int code;
        std::vector<std::string> sequins;
    };
    // 81 names device A, 82 device B and 83 both. 84 lies just past the range and must bring no
    // sequin, though the stitch mark itself still answers 1.
    const Case cases[] = {{81, a}, {82, b}, {83, ab}, {84, {}}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            dc.ClearCalls();
            const NeedlePoint p = Point(kPointStitch, c.code, 50, 50);
            EXPECT_EQ(1, pass ? p.DrawMark(ctx) : p.DrawMarker(ctx)) << c.code;
            std::vector<std::string> ellipses;
            for (const std::string& call : CallsWithPen(dc))
                if (call.rfind("Ellipse", 0) == 0) ellipses.push_back(call);
            EXPECT_EQ(c.sequins, ellipses) << c.code << (pass ? " DrawMark" : " DrawMarker");
        }
    }
    // The marker pass leaves them out in the shaded-thread display.
    dc.ClearCalls();
    sw.threadDisplay = 1;
    Point(kPointStitch, 83, 50, 50).DrawMarker(ctx);
    EXPECT_TRUE(Named({"Ellipse"}).empty());
    // Later tests share these globals. The checks above are EXPECTs, so a failing one still gets
    // here.
    g_SequinFunctionCodes.codeA = savedA;
    g_SequinFunctionCodes.codeB = savedB;
    g_SequinSettings.colors[2] = saved3;
    g_SequinSettings.colors[4] = saved5;
    RecreateDisplayPens(RGB(255, 255, 255));
}

}  // namespace

TEST_F(DrawFixture, SequinFillIsFilledOnceForEveryOccupiedCell) {
    ctx.grid.active = 1;
    ctx.grid.rows = 2;
    ctx.grid.columns = 3;
    // Four cells hold a non-zero state, yet three fills are expected, so a state above zero does
    // not by itself bring a fill.
    const BYTE states[2][3] = {{1, 2, 3}, {0, 4, 0}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) {
            ctx.grid.state[r][c] = states[r][c];
            ctx.grid.x[r][c] = c * 100;
        }
    sw.sequinOuter[0] = 10;
    sw.sequinInner[0] = 4;
    NeedlePoint p = Point(kPointStitch, 15, 20, 20);
    EXPECT_EQ(0, p.DrawSequinFillCopyGrid(ctx, nullptr));  // only in the thread display
    sw.threadDisplay = 1;
    // Gives the DC a known pen position that the fill must leave unchanged. Clearing afterwards
    // keeps this move out of the recorded calls.
    dc.MoveTo(7, 8);
    dc.ClearCalls();
    // A point hidden for the machine could be skipped for that reason, so this is settled before
    // the fill is judged.
    ASSERT_EQ(0, p.IsHiddenForMachine(&out));
    EXPECT_EQ(1, p.DrawSequinFillCopyGrid(ctx, nullptr));
    EXPECT_EQ(3u, Named({"FillRgn"}).size());
    EXPECT_EQ(CPoint(7, 8), dc.GetCurrentPosition());
    EXPECT_EQ(20, p.x);
}

namespace {

// The hook is a plain function without captured state, so the key held down reaches it through
// this variable.
int g_keyDown = 0;
bool OneKeyDown(int vk) { return vk == g_keyDown; }

TEST_F(DrawFixture, SlowDisplayMarkAsksTheKeysThroughTheHook) {
    const KeyDownHook saved = g_pfnKeyDown;
    g_pfnKeyDown = OneKeyDown;
    ctx.grid.active = 1;
    ctx.grid.rows = 1;
    ctx.grid.columns = 1;
    ctx.grid.state[0][0] = 1;
    sw.slowDisplay = 1;
    struct Case {
        int key, delay, stopped;
    };
    // From a delay of 5 the plus key takes 2 off and the minus key adds 2. Esc leaves the delay
    // alone and sets the abort flag instead.
    const Case cases[] = {{0x6B, 3, 0}, {0x6D, 7, 0}, {0x1B, 5, 1}};  // keypad plus, keypad minus, Esc
    for (const Case& c : cases) {
        g_keyDown = c.key;
        // Both values are reset for each key, since the draw changes them and the next case counts
        // from 5 again.
        sw.slowDelay = 5;
        sw.slowAborted = 0;
        Point(kPointStitch, 255, 10, 10).DrawMarkCopyGrid(ctx);
        EXPECT_EQ(c.delay, sw.slowDelay) << c.key;
        EXPECT_EQ(c.stopped, sw.slowAborted) << c.key;
    }
    // The hook is global, so the earlier one must return before other tests draw.
    g_pfnKeyDown = saved;
}

}  // namespace

}  // namespace test_file_stitch_needledraw_test
