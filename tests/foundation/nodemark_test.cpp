/*
 * Checks the node markers that EnginePoint draws, using a recording DC that keeps both a list of
 * GDI calls and a real image. DrawNodeMarkShape takes a window position from the caller, while
 * DrawNodeMark and DrawNodeMarkXor first map the point through the context. The point code picks
 * the shape, and marker size, colours and pens come from globals that the fixture sets before each
 * test. The DC has to come back with the pen, brush and raster mode it had before.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/enginepoint.h"
#include "foundation/settings.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"

namespace test_file_foundation_nodemark_test {

namespace {

class NodeMarkTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_nShapeHandW2 = 5;  // b = 5, c = 6
        ResetColorDefaults(0);
        RecreateDisplayPens(RGB(255, 255, 255));
        ctx.pDC = &dc;
        // Zoom 2/1, scroll (10, 20), origin (5, 5): design (50, 60) is
        // window (95, 105) with the scroll and (105, 125) without.
        ctx.mapping = ViewMapping{10, 20, 5, 5, 2.0, 1.0};
        // Each test compares whole call lists, so the list has to start empty.
        dc.ClearCalls();
    }
    // The marker size is a global that outlives the fixture, and one test changes it to 4.
    void TearDown() override { m_nShapeHandW2 = 5; }

    // Without state the strings hold only the call and its coordinates; with state they add pen,
    // brush and raster mode.
    std::vector<std::string> Calls(bool withState = false) const { return dc.CallStrings(withState); }

    CRecordingDC dc{300, 300};
    DrawContext ctx;
};

TEST_F(NodeMarkTest, ShapesByPointCode) {
    struct Case {
        BYTE code;
        bool square;
        std::vector<std::string> calls;
    };
    // Round and V-cut markers span 100 - 6 to 100 + 6, and the V opens at 100 - 3 and 100 + 3. The
    // small square is 5 wide from 98; GDI leaves out the right and bottom edge, so it covers 98 to
    // 102, centred on 100. The final MoveTo(0,0) puts the current position back after the bars.
    // The leading 7 in Polygon is its point count.
    const std::vector<Case> cases = {
        // A square with a V cut from the middle of its top edge to the centre.
        {0, false, {"Polygon(7,94,94,97,94,100,100,103,94,106,94,106,106,94,106)"}},
        {0, true, {"Rectangle(98,98,103,103)"}},
        {1, false, {"Ellipse(94,94,106,106)"}},
        {2, false, {"Ellipse(94,94,106,106)", "MoveTo(95,100)", "LineTo(106,100)", "MoveTo(0,0)"}},
        {3, false, {"Ellipse(94,94,106,106)", "MoveTo(100,95)", "LineTo(100,106)", "MoveTo(0,0)"}},
        {4,
         false,
         {"Ellipse(94,94,106,106)", "MoveTo(95,100)", "LineTo(106,100)", "MoveTo(100,95)", "LineTo(100,106)",
          "MoveTo(0,0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        dc.ClearCalls();
        EnginePoint p(0, 0, c.code, 0);
        p.DrawNodeMarkShape(ctx, 100, 100, c.square);
        EXPECT_EQ(Calls(), c.calls);
    }
}

TEST_F(NodeMarkTest, HalfOfOddMarkerSizeRoundsTowardZero) {
    // The outer corners lie at 10 - 5 and 10 + 5. The V opens at 8 and 12; rounding the half up
    // would give 7 and 13.
    m_nShapeHandW2 = 4;  // c = 5, c / 2 = 2
    EnginePoint p(0, 0, 0, 0);
    p.DrawNodeMarkShape(ctx, 10, 10, false);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Polygon(7,5,5,8,5,10,10,12,5,15,5,15,15,5,15)"});
}

TEST_F(NodeMarkTest, CurveMarkersOutsideTheClipRectangleAreSkipped) {
    EnginePoint p(50, 60, 1, 0);
    // The clip test works on the marker around (95, 105), which ends at (101, 111), well short of
    // 200.
    ctx.clipRect = CRect(200, 200, 250, 250);
    p.DrawNodeMarkShape(ctx, 95, 105, false);
    EXPECT_TRUE(Calls().empty());
    // A square that just reaches the clip edge is drawn.
    ctx.clipRect = CRect(101, 111, 250, 250);
    // 95 + 6 = 101 and 105 + 6 = 111 meet the left and top clip edges exactly, so touching counts
    // as visible.
    p.DrawNodeMarkShape(ctx, 95, 105, false);
    // One call in total also shows that the first attempt recorded nothing, since the list was not
    // cleared in between.
    EXPECT_EQ(Calls().size(), 1u);
    // Line nodes are always drawn.
    dc.ClearCalls();
    ctx.clipRect = CRect(200, 200, 250, 250);
    // Code 0 bypasses the clip test, though this is the same place and clip rectangle that hid the
    // curve marker.
    EnginePoint line(50, 60, 0, 0);
    line.DrawNodeMarkShape(ctx, 95, 105, true);
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(NodeMarkTest, WithoutScrollTheClipTestUsesTheScrolledPosition) {
    ctx.bMapWithScroll = 0;
    EnginePoint p(50, 60, 1, 0);  // scrolled window position (95, 105)
    // This rectangle surrounds (95, 105) but not the drawing position (200, 200), and the marker
    // is still drawn at 200.
    ctx.clipRect = CRect(90, 100, 99, 109);
    p.DrawNodeMarkShape(ctx, 200, 200, false);
    EXPECT_EQ(Calls(), std::vector<std::string>{"Ellipse(194,194,206,206)"});
    dc.ClearCalls();
    // Here the rectangle surrounds the drawing position, yet the marker is skipped because (95,
    // 105) lies outside it.
    ctx.clipRect = CRect(190, 190, 210, 210);
    p.DrawNodeMarkShape(ctx, 200, 200, false);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(NodeMarkTest, MarkMapsThePointAndUsesTheNodeBrushOfItsState) {
    // Distinct objects are selected first, so that the test can tell whether the DC gets exactly
    // these back.
    CBrush own(RGB(1, 2, 3));
    CPen pen(PS_SOLID, 1, RGB(9, 9, 9));
    dc.SelectObject(&own);
    dc.SelectObject(&pen);
    struct Case {
        bool selected;
        int mapWithScroll;
        std::string call;
    };
    // The centre is (95, 105) with scroll and (105, 125) without, each extended by 6. An
    // unselected node uses a hollow brush (style 1), a selected one a solid white brush (style 0).
    // The pen stays the caller's, and 13 is R2_COPYPEN.
    const std::vector<Case> cases = {
        {false, 1, "Ellipse(89,99,101,111) pen=0/1/#090909 brush=1/#000000 rop=13"},
        {true, 1, "Ellipse(89,99,101,111) pen=0/1/#090909 brush=0/#ffffff rop=13"},
        {false, 0, "Ellipse(99,119,111,131) pen=0/1/#090909 brush=1/#000000 rop=13"},
    };
    for (const Case& c : cases) {
        dc.ClearCalls();
        ctx.bMapWithScroll = c.mapWithScroll;
        EnginePoint p(50, 60, 1, 0);
        p.SetSelected(c.selected);
        p.DrawNodeMark(ctx, false);
        // An assertion that stops the test is needed here, because the next line reads element 0.
        ASSERT_EQ(dc.Calls().size(), 1u);
        EXPECT_EQ(dc.Calls()[0].ToString(true), c.call);
        EXPECT_EQ(dc.GetCurrentBrush(), &own);
        EXPECT_EQ(dc.GetCurrentPen(), &pen);
    }
}

TEST_F(NodeMarkTest, XorMarkUsesTheNodePenAndRestoresTheDC) {
    CPen pen(PS_SOLID, 1, RGB(9, 9, 9));
    dc.SelectObject(&pen);
    // Code 4 draws a circle and both bars, so several kinds of call are checked for their state.
    EnginePoint p(50, 60, 4, 0);
    p.DrawNodeMarkXor(ctx, false);
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(dc.Calls().empty());
    for (const GdiCall& call : dc.Calls()) {
        // MoveTo paints nothing, so its raster mode and pen do not matter.
        if (call.name == "MoveTo") continue;
        EXPECT_EQ(call.rop2, R2_XORPEN) << call.ToString();
        EXPECT_EQ(call.penColor, g_penShapeHand.Color()) << call.ToString();
    }
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    EXPECT_EQ(dc.GetCurrentPen(), &pen);
}

TEST_F(NodeMarkTest, XorMarkDrawnTwiceRestoresTheImage) {
    // A picture under the markers: stripes of two colours.
    CBrush stripe(RGB(30, 140, 200));
    // Stripes 8 wide every 16 pixels put two different backgrounds under the marker.
    for (int x = 0; x < 300; x += 16) {
        CRect r(x, 0, x + 8, 300);
        dc.FillRect(&r, &stripe);
    }
    // A separate copy is needed, since the DC goes on painting into its own image.
    const QImage before = dc.GetImage()->copy();
    for (BYTE code : {0, 1, 2, 3, 4}) {
        for (bool selected : {false, true}) {
            for (bool square : {false, true}) {
                SCOPED_TRACE(testing::Message() << int(code) << selected << square);
                EnginePoint p(50, 60, code, 0);
                p.SetSelected(selected);
                p.DrawNodeMarkXor(ctx, square);
                // Without this check a marker that draws nothing would also pass the comparison
                // below.
                EXPECT_NE(*dc.GetImage(), before);
                // XOR with the same pen twice gives the old pixel back. This holds only if both
                // calls touch exactly the same pixels.
                p.DrawNodeMarkXor(ctx, square);
                EXPECT_EQ(*dc.GetImage(), before);
            }
        }
    }
}

}  // namespace

}  // namespace test_file_foundation_nodemark_test
