// The box-drawn shape tools driven through their class alone, on a stub
// context without a window: press, drag and release insert nothing, the
// shape follows the pointer on and the next press inserts it spanning the
// box (the circle through that press's point), leaving the window as it
// was; after a click the next press finishes the same way; Esc and a
// change of tool drop the shape; the right button belongs to the tool only
// while it builds a shape.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "objects/shapes/circle.h"
#include "objects/shapes/ellipse.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/trapezium.h"
#include "platform/gdi/dc.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "tests/view/stubtoolcontext.h"
#include "view/tools/input/boxshapetools.h"

namespace test_file_view_boxshapetoolclass_test {
namespace {

using tooltest::StubToolContext;
using Kind = CBoxShapeTool::Kind;
using Step = CBoxShapeTool::Step;

RECT Normalised(RECT r) {
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

// The box a finished shape spans (the circle's square around its centre).
RECT BoxOf(Kind kind, CObject* obj) {
    switch (kind) {
    case Kind::kRectangle:
    case Kind::kSector: return Normalised(static_cast<CRectangle*>(obj)->m_rcBase);
    case Kind::kEllipse: return Normalised(static_cast<CEllipse*>(obj)->m_rect);
    case Kind::kCircle: {
        const auto* c = static_cast<CCircle*>(obj);
        const int r = static_cast<int>(std::lround(c->m_radius));
        return RECT{c->m_cx - r, c->m_cy - r, c->m_cx + r, c->m_cy + r};
    }
    default: return RECT{};
    }
}

class BoxShapeToolAlone : public ::testing::Test {
protected:
    void SetUp() override { stitchora::win::ResetKeyTable(); }
};

TEST_F(BoxShapeToolAlone, ADragAndReleaseInsertNothingTheNextPressInsertsTheShapeOfTheBox) {
    struct Case {
        Kind kind;
        RECT box;  // design units: the stub makes ten of one pixel
    };
    // Pressed at (10, 10), dragged to (20, 18) and released there, pressed
    // again at (30, 25); the circle is centred on the first press and
    // passes through the second.
    const Case cases[] = {{Kind::kRectangle, {100, 100, 300, 250}},
                          {Kind::kSector, {100, 100, 300, 250}},
                          {Kind::kEllipse, {100, 100, 300, 250}},
                          {Kind::kCircle, {-150, -150, 350, 350}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        StubToolContext ctx;
        CBoxShapeTool tool(ctx, c.kind);
        CDC paintDc;
        tool.OnPress(MK_LBUTTON, {10, 10});
        ASSERT_NE(tool.Shape(), nullptr);
        EXPECT_EQ(tool.GetStep(), Step::kPressed);
        EXPECT_TRUE(ctx.captured);
        EXPECT_TRUE(ctx.overlayShown);
        EXPECT_EQ(tool.AnchorDesign().x, 100);
        EXPECT_EQ(tool.AnchorDesign().y, 100);

        tool.OnMove(MK_LBUTTON, {15, 14});
        tool.OnMove(MK_LBUTTON, {20, 18});
        tool.OnRelease(0, {20, 18});
        EXPECT_TRUE(ctx.inserted.empty()) << "the release inserts nothing";
        EXPECT_EQ(tool.GetStep(), Step::kReleased);
        EXPECT_TRUE(ctx.captured);
        ASSERT_NE(tool.Shape(), nullptr);
        const int drawn = ctx.overlayDraws;
        tool.OnMove(0, {30, 25});
        EXPECT_EQ(ctx.overlayDraws, drawn + 2) << "the shape follows the pointer on";
        EXPECT_EQ(ctx.overlayDraws % 2, 1) << "the rubber band is shown";
        tool.PaintOverlay(&paintDc);
        EXPECT_EQ(ctx.paints, 1) << "a paint draws the band again";
        EXPECT_TRUE(ctx.inserted.empty());

        tool.OnPress(MK_LBUTTON, {30, 25});
        ASSERT_EQ(ctx.inserted.size(), 1u);
        EXPECT_TRUE(ctx.inserted[0].checkEmpty);
        const RECT box = BoxOf(c.kind, ctx.inserted[0].object.get());
        if (c.kind == Kind::kCircle) {
            EXPECT_NEAR(box.right - 100, 250, 1);
            EXPECT_EQ((box.left + box.right) / 2, 100);
        } else {
            EXPECT_TRUE(EqualRect(&box, &c.box)) << box.left << "," << box.top << " " << box.right << "," << box.bottom;
        }
        EXPECT_EQ(ctx.overlayDraws % 2, 0) << "the band is erased";
        EXPECT_FALSE(ctx.captured);
        EXPECT_EQ(tool.Shape(), nullptr);
        EXPECT_EQ(tool.GetStep(), Step::kIdle);
        tool.PaintOverlay(&paintDc);
        EXPECT_EQ(ctx.paints, 1) << "idle: nothing to paint";
        tool.OnRelease(0, {30, 25});
        EXPECT_EQ(tool.Shape(), nullptr) << "the release after the finishing press starts nothing";
    }
}

// A press while the button of the first press was never seen going up
// finishes nothing.
TEST_F(BoxShapeToolAlone, APressBeforeTheReleaseFinishesNothing) {
    StubToolContext ctx;
    CBoxShapeTool tool(ctx, Kind::kRectangle);
    tool.OnPress(MK_LBUTTON, {10, 10});
    tool.OnMove(MK_LBUTTON, {30, 25});
    tool.OnPress(MK_LBUTTON, {30, 25});
    EXPECT_TRUE(ctx.inserted.empty());
    EXPECT_EQ(tool.GetStep(), Step::kPressed);
    tool.OnRelease(0, {30, 25});
    EXPECT_TRUE(ctx.inserted.empty()) << "the release only notes that the button is up";
    tool.OnPress(MK_LBUTTON, {30, 25});
    EXPECT_EQ(ctx.inserted.size(), 1u);
}

TEST_F(BoxShapeToolAlone, AClickWaitsForTheSecondPointAndSnappedPointsAreTaken) {
    StubToolContext ctx;
    CBoxShapeTool tool(ctx, Kind::kRectangle);
    // The press snaps to a point of its own, the second corner to what
    // snapping finds near the last press.
    ctx.snapped = POINT{120, 130};
    tool.OnPress(MK_LBUTTON, {10, 10});
    ctx.snapped.reset();
    EXPECT_EQ(tool.AnchorDesign().x, 120);
    EXPECT_EQ(tool.AnchorDesign().y, 130);
    tool.OnRelease(0, {12, 13});
    EXPECT_EQ(tool.GetStep(), Step::kReleased);
    EXPECT_TRUE(ctx.captured);
    tool.OnMove(0, {40, 30});
    EXPECT_EQ(tool.GetStep(), Step::kReleased);
    EXPECT_TRUE(ctx.inserted.empty());

    ctx.snapped = POINT{500, 410};
    tool.OnPress(MK_LBUTTON, {50, 40});
    ASSERT_EQ(ctx.inserted.size(), 1u);
    const RECT box = BoxOf(Kind::kRectangle, ctx.inserted[0].object.get());
    const RECT expected = {120, 130, 500, 410};
    EXPECT_TRUE(EqualRect(&box, &expected));
    EXPECT_FALSE(ctx.captured);
    // The release after the finishing press starts nothing.
    tool.OnRelease(0, {50, 40});
    EXPECT_EQ(tool.Shape(), nullptr);
    EXPECT_EQ(ctx.inserted.size(), 1u);
}

TEST_F(BoxShapeToolAlone, EscOrAChangeOfToolDropsTheShapeAndTheRightButtonIsTheToolsOnlyMeanwhile) {
    for (bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc ? "Esc" : "change of tool");
        StubToolContext ctx;
        CBoxShapeTool tool(ctx, Kind::kEllipse);
        EXPECT_EQ(tool.OnRightRelease(0, {5, 5}), 0) << "idle: the context menu follows";
        EXPECT_FALSE(ctx.contextMenuKept);
        tool.OnPress(MK_LBUTTON, {10, 10});
        tool.OnMove(MK_LBUTTON, {30, 25});
        EXPECT_EQ(tool.OnRightRelease(0, {30, 25}), 1);
        EXPECT_TRUE(ctx.contextMenuKept);
        ASSERT_NE(tool.Shape(), nullptr) << "the right button neither ends nor cancels";
        if (byEsc) {
            tool.OnKeyDown(VK_ESCAPE, 1, 0);
            EXPECT_EQ(ctx.keyResult, 13);
            EXPECT_EQ(ctx.overlayDraws % 2, 0) << "the band is erased";
        } else {
            tool.Cancel();
            EXPECT_GT(ctx.refreshes, 0) << "a repaint takes the band away";
        }
        EXPECT_EQ(tool.Shape(), nullptr);
        EXPECT_EQ(tool.GetStep(), Step::kIdle);
        EXPECT_FALSE(ctx.captured);
        EXPECT_FALSE(ctx.overlayShown);
        EXPECT_TRUE(ctx.inserted.empty());
        tool.OnMove(0, {40, 40});
        EXPECT_EQ(tool.Shape(), nullptr) << "idle: moves build nothing";
    }
}

}  // namespace
}  // namespace test_file_view_boxshapetoolclass_test
