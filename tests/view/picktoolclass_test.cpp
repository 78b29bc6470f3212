// The pick tool driven through its class alone, on a stub context without
// a window: a click selects at its point and a rubber band what lies in it
// (the keys held choosing the mode), a frame handle's drag applies its
// transform, a right drag of the selection ends in the drop menu, and Esc
// leaves the window as it was; every band and frame drawn is erased again.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "tests/view/stubtoolcontext.h"
#include "view/tools/editing/picktool.h"

namespace test_file_view_picktoolclass_test {
namespace {

using tooltest::StubToolContext;
using Step = CPickTool::Step;

// Each test drives a CPickTool against the stub context, which records what the tool asks for in
// vectors, flags and counters that the checks then read. The table of held keys lives outside the
// fixture, so it is reset first, or a key noted by one test would still count as held in the next.
class PickToolAlone : public ::testing::Test {
protected:
    void SetUp() override { stitchora::win::ResetKeyTable(); }
    StubToolContext ctx;
};

TEST_F(PickToolAlone, AClickSelectsAtItsPointAndABandWhatLiesInItByTheKeysHeld) {
    struct Case {
        const char* name;
        POINT release;  // pressed at (10, 10), moved through (20, 15)
        // Modifier flags only: the loop adds MK_LBUTTON for the press and the moves and leaves it
        // out at the release, when the button is up.
        UINT keys;
        const char* kind;
        RECT rect;  // design units: the stub makes ten of one pixel
        // Shift gives 3 for a click but 1 for a band; Ctrl gives 2 for both.
        int mode;
    };
    // Click rows expect the press point, (10, 10) times ten, even where the release is a pixel
    // away. The band from (10, 10) to (2, 4) has the design corners (100, 100) and (20, 40), which
    // must come out in order as {20, 40, 100, 100}.
    const Case cases[] = {
        {"click", {11, 10}, 0, "at", {100, 100, 100, 100}, 0},
        {"Shift click", {10, 11}, MK_SHIFT, "at", {100, 100, 100, 100}, 3},
        {"Ctrl click", {10, 10}, MK_CONTROL, "at", {100, 100, 100, 100}, 2},
        {"band", {30, 25}, 0, "rect", {100, 100, 300, 250}, 0},
        {"band up and left", {2, 4}, 0, "rect", {20, 40, 100, 100}, 0},
        {"Shift band", {30, 25}, MK_SHIFT, "rect", {100, 100, 300, 250}, 1},
        {"Ctrl band", {30, 25}, MK_CONTROL, "rect", {100, 100, 300, 250}, 2},
    };
    for (const Case& c : cases) {
        // A context of its own for each row, so the counts checked below start from zero.
        StubToolContext context;
        CPickTool tool(context);
        tool.OnPress(MK_LBUTTON | c.keys, POINT{10, 10});
        EXPECT_EQ(tool.GetStep(), Step::Selecting) << c.name;
        EXPECT_TRUE(context.captured) << c.name;
        const bool band = std::string(c.kind) == "rect";
        // A click row sends no move at all. A band row sends two, so that a band already drawn has
        // to be replaced by the next one.
        if (band) {
            tool.OnMove(MK_LBUTTON | c.keys, POINT{20, 15});
            tool.OnMove(MK_LBUTTON | c.keys, c.release);
        }
        tool.OnRelease(c.keys, c.release);
        ASSERT_EQ(context.selections.size(), 1u) << c.name;
        const auto& s = context.selections[0];
        EXPECT_EQ(s.kind, c.kind) << c.name;
        EXPECT_TRUE(EqualRect(&s.rect, &c.rect))
            << c.name << ": " << s.rect.left << "," << s.rect.top << "," << s.rect.right << "," << s.rect.bottom;
        EXPECT_EQ(s.mode, c.mode) << c.name;
        EXPECT_EQ(tool.GetStep(), Step::Idle) << c.name;
        EXPECT_FALSE(context.captured) << c.name;
        EXPECT_EQ(context.selectionShown, 1) << c.name;
        // Drawing and erasing are counted alike, so an even count means that each band drawn was
        // also taken away.
        EXPECT_EQ(context.overlayDraws % 2, 0) << c.name << ": the band is erased";
        EXPECT_EQ(context.overlayDraws > 0, band) << c.name;
    }
}

TEST_F(PickToolAlone, AHandleDragAppliesItsTransformAndShowsTheFrameAgain) {
    ctx.selectionCount = 1;
    // Left and right, and top and bottom, are swapped on purpose: the tool has to sort them before
    // it works out corners.
    ctx.selectionRect = RECT{300, 200, 100, 100};
    // Handle 1, the one that moves the selection, lies at the press point; 0 stands for no handle.
    ctx.frameHandleAt = [](POINT client) { return client.x == 10 && client.y == 10 ? 1 : 0; };
    CPickTool tool(ctx);
    tool.OnPress(MK_LBUTTON, POINT{10, 10});
    EXPECT_EQ(tool.GetStep(), Step::Handle);
    EXPECT_EQ(tool.GrabbedHandle(), 1);
    const RECT frame = tool.Transform().frame;
    const RECT normalised = {100, 100, 300, 200};
    EXPECT_TRUE(EqualRect(&frame, &normalised)) << "the frame is taken in order";
    tool.OnMove(MK_LBUTTON, POINT{11, 10});
    EXPECT_EQ(ctx.frameErases, 0) << "a tiny move is no drag";
    tool.OnMove(MK_LBUTTON, POINT{20, 15});
    tool.OnMove(MK_LBUTTON, POINT{30, 25});
    EXPECT_TRUE(ctx.frameHidden);
    EXPECT_TRUE(ctx.previewBuilt);
    // The drag from (10, 10) to (30, 25) is 20 by 15 pixels, or 200 by 150 design units. Corner 0
    // therefore goes from (100, 100) to (300, 250), and the same offset is expected in row 2 of
    // the matrix.
    const POINT* q = tool.Transform().quad.corners;
    EXPECT_EQ(q[0].x, 300);
    EXPECT_EQ(q[0].y, 250);
    tool.OnRelease(0, POINT{30, 25});
    ASSERT_EQ(ctx.transforms.size(), 1u);
    EXPECT_EQ(ctx.transforms[0].transform.matrix.m[2][0], 200.0) << "the drag's offset";
    EXPECT_EQ(ctx.transforms[0].transform.matrix.m[2][1], 150.0);
    EXPECT_FALSE(ctx.transforms[0].keepCount);
    EXPECT_FALSE(ctx.frameHidden);
    EXPECT_FALSE(ctx.previewBuilt);
    EXPECT_GT(ctx.frameDraws, 0);
    EXPECT_EQ(ctx.overlayDraws % 2, 0) << "the moved frame is erased";
    // A drag that began on a handle must not end as a click or a band as well.
    EXPECT_TRUE(ctx.selections.empty());
    EXPECT_EQ(tool.GetStep(), Step::Idle);
    EXPECT_EQ(tool.GrabbedHandle(), 0);
    EXPECT_FALSE(ctx.captured);
}

TEST_F(PickToolAlone, CtrlOnTheMoveHandleCopiesAndEscCancelsTheDrag) {
    ctx.selectionCount = 1;
    ctx.selectionRect = RECT{100, 100, 300, 200};
    ctx.frameHandleAt = [](POINT) { return 1; };
    {
        CPickTool tool(ctx);
        tool.OnPress(MK_LBUTTON, POINT{10, 10});
        tool.OnMove(MK_LBUTTON, POINT{30, 25});
        // Ctrl is given at the release alone, and that is enough to turn the move into a copy.
        tool.OnRelease(MK_CONTROL, POINT{30, 25});
        ASSERT_EQ(ctx.copies.size(), 1u);
        // At ten units a pixel, 100 fits the press at x = 10 and 250 the release at y = 25.
        EXPECT_EQ(ctx.copies[0].first.x, 100);
        EXPECT_EQ(ctx.copies[0].second.y, 250);
        EXPECT_TRUE(ctx.transforms.empty());
    }
    // The first tool drew on the same context; from zero, the parity check below counts the second
    // drag alone.
    ctx.overlayDraws = 0;
    CPickTool tool(ctx);
    tool.OnPress(MK_LBUTTON, POINT{10, 10});
    tool.OnMove(MK_LBUTTON, POINT{30, 25});
    tool.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(ctx.keyResult, 22);
    EXPECT_EQ(tool.GetStep(), Step::Idle);
    EXPECT_FALSE(ctx.captured);
    EXPECT_FALSE(ctx.frameHidden);
    EXPECT_EQ(ctx.overlayDraws % 2, 0);
    // The button still comes up after Esc. This release must find nothing to finish, so the one
    // copy is that of the first tool.
    tool.OnRelease(0, POINT{30, 25});
    EXPECT_TRUE(ctx.transforms.empty());
    EXPECT_EQ(ctx.copies.size(), 1u);
}

TEST_F(PickToolAlone, CtrlScalesAboutTheMiddleUntilTheDragEnds) {
    ctx.selectionCount = 1;
    ctx.selectionRect = RECT{100, 100, 300, 200};
    ctx.frameHandleAt = [](POINT) { return 9; };  // the bottom-right scale handle
    CPickTool tool(ctx);
    // Both drags use the same tool, so a Ctrl state left over from the first would show in the
    // second.
    for (int drag = 0; drag < 2; ++drag) {
        tool.OnPress(MK_LBUTTON, POINT{30, 20});
        tool.OnMove(MK_LBUTTON, POINT{40, 30});
        // Cleared so that the 26 read below can only come from the key sent next.
        ctx.keyResult = 0;
        if (drag == 0) {
            tool.OnKeyDown(VK_CONTROL, 1, 0);
            EXPECT_EQ(ctx.keyResult, 26);
            EXPECT_TRUE(ctx.centreScale);
            tool.OnKeyDown(VK_CONTROL, 1, 0);
            EXPECT_EQ(ctx.keyResult, 26) << "auto-repeat switches once";
            // Released with Ctrl still held: the next drag starts plain.
            tool.OnRelease(MK_CONTROL, POINT{40, 30});
            EXPECT_FALSE(ctx.centreScale);
        } else {
            // Leaving the centre mode would redraw the frame and raise this count.
            const int draws = ctx.overlayDraws;
            tool.OnKeyUp(VK_CONTROL, 1, 0);
            EXPECT_EQ(ctx.overlayDraws, draws) << "a Ctrl let go from the last drag changes nothing";
            EXPECT_FALSE(ctx.centreScale);
            tool.OnRelease(0, POINT{40, 30});
        }
    }
    EXPECT_EQ(ctx.transforms.size(), 2u);
    EXPECT_EQ(ctx.overlayDraws % 2, 0);
}

TEST_F(PickToolAlone, ARightDragOfTheSelectionEndsInTheDropMenu) {
    ctx.selectionCount = 2;
    ctx.selectionRect = RECT{100, 100, 300, 200};
    CPickTool tool(ctx);
    // (12, 12) is (120, 120) in design units, inside the selection.
    tool.OnRightPress(MK_RBUTTON, POINT{12, 12});
    EXPECT_EQ(tool.GetStep(), Step::RightDrag);
    tool.OnMove(MK_RBUTTON, POINT{20, 15});
    tool.OnMove(MK_RBUTTON, POINT{40, 30});
    EXPECT_TRUE(ctx.previewBuilt);
    EXPECT_EQ(tool.OnRightRelease(0, POINT{40, 30}), 1);
    ASSERT_EQ(ctx.dropMenus.size(), 1u);
    // The menu gets the press point, 12 times ten, and not the release at (400, 300).
    EXPECT_EQ(ctx.dropMenus[0].x, 120);
    EXPECT_EQ(ctx.dropMenus[0].y, 120);
    EXPECT_TRUE(ctx.contextMenuKept);
    EXPECT_FALSE(ctx.previewBuilt);
    EXPECT_EQ(ctx.overlayDraws % 2, 0);
    EXPECT_EQ(tool.GetStep(), Step::Idle);
    // A right click without a move leaves the context menu to the view.
    ctx.contextMenuKept = false;
    tool.OnRightPress(MK_RBUTTON, POINT{12, 12});
    EXPECT_EQ(tool.OnRightRelease(0, POINT{12, 12}), 0);
    EXPECT_EQ(ctx.dropMenus.size(), 1u);
    EXPECT_FALSE(ctx.contextMenuKept);
}

TEST_F(PickToolAlone, IdleKeysAndTheDoubleClickActOnTheSelection) {
    CPickTool tool(ctx);
    // OnKeyDown carries no modifier flags, so Shift has to be noted in the key table for Tab to
    // pick the last object.
    stitchora::win::NoteKeyDown(VK_SHIFT);
    tool.OnKeyDown(VK_TAB, 1, 0);
    stitchora::win::NoteKeyUp(VK_SHIFT);
    ASSERT_EQ(ctx.selections.size(), 1u);
    EXPECT_EQ(ctx.selections[0].kind, "last");
    EXPECT_EQ(ctx.keyResult, 18);
    tool.OnDoubleClick(0, POINT{5, 5});
    EXPECT_EQ(ctx.offSelectionDoubleClicks, 1);
    // With a count of 0 the double click above fell beside the selection; with 1 the same point
    // sends a command instead.
    ctx.selectionCount = 1;
    tool.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(ctx.selections.back().kind, "clear");
    EXPECT_EQ(ctx.keyResult, 6);
    tool.OnDoubleClick(0, POINT{5, 5});
    ASSERT_EQ(ctx.commands.size(), 1u);
    EXPECT_EQ(ctx.commands[0], 5012u);
    // A target pick armed by a command takes the release.
    ctx.subState = 10003;
    tool.OnPress(MK_LBUTTON, POINT{5, 5});
    tool.OnRelease(0, POINT{5, 5});
    ASSERT_EQ(ctx.targetPicks.size(), 1u);
    EXPECT_EQ(ctx.targetPicks[0], 10003);
}

}  // namespace
}  // namespace test_file_view_picktoolclass_test
