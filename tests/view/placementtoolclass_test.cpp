// The merge, read-in and start-point placement tools driven through their
// class alone, on a stub context without a window: moves show what waits
// following the pointer, a press puts it down at the right point and leaves
// the window as it was, Esc drops it, and the start point's needle key and
// the merge's dialog give their own points.
#include <gtest/gtest.h>

#include <string>

#include "document/drawingdoc.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "tests/view/stubtoolcontext.h"
#include "view/tools/placement/placementtools.h"

namespace test_file_view_placementtoolclass_test {
namespace {

using tooltest::StubToolContext;
using Kind = CPlacementTool::Kind;
using Step = CPlacementTool::Step;

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

class PlacementToolAlone : public ::testing::Test {
protected:
    void SetUp() override { stitchora::win::ResetKeyTable(); }
    void TearDown() override { stitchora::win::ResetKeyTable(); }
};

TEST_F(PlacementToolAlone, MovesShowWhatWaitsAndAPressPutsItDownWhereItWasShown) {
    struct Case {
        Kind kind;
        int tool;
        bool captures;     // the tool holds the pointer while it follows
        bool movesObject;  // the read-in object follows the pointer itself
        POINT putAt;       // where the press at (20, 15) puts it down
    };
    // The merge puts the source's reference point (30, 40) on the point
    // pressed: its offset is the point less the reference.
    const Case cases[] = {{Kind::kMerge, 39, true, false, {170, 110}},
                          {Kind::kReadIn, 51, true, true, {200, 150}},
                          {Kind::kStartPoint, 40, false, false, {200, 150}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        StubToolContext ctx;
        ctx.placementReference = {30, 40};
        CPlacementTool tool(ctx, c.kind);

        tool.OnMove(0, {10, 10});
        EXPECT_EQ(tool.GetStep(), Step::kFollowing);
        EXPECT_EQ(ctx.captured, c.captures);
        ASSERT_EQ(ctx.placementMarks.size(), 1u);
        EXPECT_TRUE(SamePoint(ctx.placementMarks[0], {100, 100}));
        EXPECT_EQ(ctx.placedObjectAt.has_value(), c.movesObject);

        tool.OnMove(0, {20, 15});
        ASSERT_EQ(ctx.placementMarks.size(), 3u);
        EXPECT_TRUE(SamePoint(ctx.placementMarks[1], {100, 100})) << "the old place is erased";
        EXPECT_TRUE(SamePoint(tool.ShownAt(), {200, 150}));
        if (c.movesObject) { EXPECT_TRUE(SamePoint(*ctx.placedObjectAt, {200, 150})); }
        if (c.kind == Kind::kStartPoint) { EXPECT_EQ(ctx.prompt, "输入起绗点") << "the prompt follows the mark"; }

        tool.OnPress(MK_LBUTTON, {20, 15});
        tool.OnRelease(0, {20, 15});
        EXPECT_EQ(tool.GetStep(), Step::kWaiting);
        EXPECT_FALSE(ctx.captured);
        EXPECT_EQ(ctx.overlayDraws % 2, 0) << "the window is as it was";
        ASSERT_EQ(ctx.placementsEnded.size(), 1u);
        EXPECT_EQ(ctx.placementsEnded[0].tool, c.tool);
        EXPECT_FALSE(ctx.placementsEnded[0].cancel);
        EXPECT_TRUE(SamePoint(ctx.placementsEnded[0].at, c.putAt))
            << ctx.placementsEnded[0].at.x << "," << ctx.placementsEnded[0].at.y;
        EXPECT_EQ(tool.OnRightRelease(0, {20, 15}), 1) << "no context menu";
    }
}

TEST_F(PlacementToolAlone, SnappedAndTypedPointsWinOverThePointer) {
    // The merge and read-in tools follow the snapped point; a typed point
    // puts the read-in object and the start point down (the merge has its
    // own dialog instead).
    for (Kind kind : {Kind::kMerge, Kind::kReadIn, Kind::kStartPoint}) {
        SCOPED_TRACE(static_cast<int>(kind));
        StubToolContext ctx;
        CPlacementTool tool(ctx, kind);
        ctx.snapped = POINT{500, 600};
        tool.OnMove(0, {10, 10});
        EXPECT_TRUE(SamePoint(tool.ShownAt(), {500, 600}));
        ctx.snapped.reset();
        ctx.typedAnswer = 1;
        ctx.typed = {700, 800};
        tool.OnPress(MK_LBUTTON, {10, 10});
        ASSERT_EQ(ctx.placementsEnded.size(), 1u);
        const POINT expected = kind == Kind::kMerge ? POINT{100, 100} : POINT{700, 800};
        EXPECT_TRUE(SamePoint(ctx.placementsEnded[0].at, expected));
    }
}

TEST_F(PlacementToolAlone, EscDropsWhatWaitsAndNothingWaitingLeavesThePointerAlone) {
    for (Kind kind : {Kind::kMerge, Kind::kReadIn, Kind::kStartPoint}) {
        SCOPED_TRACE(static_cast<int>(kind));
        StubToolContext ctx;
        CPlacementTool tool(ctx, kind);
        tool.OnMove(0, {10, 10});
        tool.OnKeyDown(VK_ESCAPE, 1, 0);
        EXPECT_EQ(ctx.keyResult, 22);
        ASSERT_EQ(ctx.placementsEnded.size(), 1u);
        EXPECT_TRUE(ctx.placementsEnded[0].cancel);
        EXPECT_EQ(ctx.overlayDraws % 2, 0);
        EXPECT_EQ(tool.GetStep(), Step::kWaiting);
    }
    for (Kind kind : {Kind::kMerge, Kind::kReadIn}) {
        StubToolContext ctx;
        ctx.placementWaiting = 0;
        CPlacementTool tool(ctx, kind);
        tool.OnMove(0, {10, 10});
        tool.OnPress(MK_LBUTTON, {10, 10});
        EXPECT_FALSE(ctx.captured);
        EXPECT_EQ(ctx.overlayDraws, 0);
        EXPECT_EQ(tool.GetStep(), Step::kWaiting);
    }
    // Something without an extent takes the pointer but shows nothing.
    StubToolContext ctx;
    ctx.placementWaiting = 1;
    CPlacementTool tool(ctx, Kind::kMerge);
    tool.OnMove(0, {10, 10});
    EXPECT_TRUE(ctx.captured);
    EXPECT_EQ(ctx.overlayDraws, 0);
}

TEST_F(PlacementToolAlone, TheMergeDialogAndTheStartPointsNeedleKeyGiveTheirPoints) {
    {
        StubToolContext ctx;
        CPlacementTool tool(ctx, Kind::kMerge);
        tool.OnMove(0, {10, 10});
        tool.OnKeyDown('D', 1, 0);
        EXPECT_EQ(ctx.placementDialogs, 0) << "no dialog without a design";
        CDrawingDoc doc;
        ctx.doc = &doc;
        tool.OnKeyDown('D', 1, 0);
        EXPECT_EQ(ctx.placementDialogs, 1);
        EXPECT_TRUE(ctx.placementsEnded.empty()) << "a cancelled dialog puts nothing down";
        ctx.placementDialogOffset = POINT{-5, 7};
        tool.OnKeyDown('D', 1, 0);
        EXPECT_EQ(ctx.keyResult, 1000);
        ASSERT_EQ(ctx.placementsEnded.size(), 1u);
        EXPECT_TRUE(SamePoint(ctx.placementsEnded[0].at, {-5, 7}));
        EXPECT_EQ(ctx.overlayDraws % 2, 0);
    }
    {
        StubToolContext ctx;
        CPlacementTool tool(ctx, Kind::kStartPoint);
        ctx.needlePoint = POINT{120, 90};
        // The pointer already on the needle point stays; else it jumps there.
        ctx.pointer = {12, 9};
        tool.OnKeyDown(VK_CONTROL, 1, 0);
        EXPECT_FALSE(ctx.pointerWarpedTo.has_value());
        ctx.pointer = {13, 10};
        tool.OnKeyDown('M', 1, 0);
        ASSERT_TRUE(ctx.pointerWarpedTo.has_value());
        EXPECT_TRUE(SamePoint(*ctx.pointerWarpedTo, {12, 9}));
        // With Ctrl held the press takes the needle point, whatever snaps.
        ctx.snapped = POINT{300, 300};
        stitchora::win::NoteKeyDown(VK_CONTROL);
        tool.OnPress(MK_LBUTTON | MK_CONTROL, {13, 10});
        stitchora::win::NoteKeyUp(VK_CONTROL);
        ASSERT_EQ(ctx.placementsEnded.size(), 1u);
        EXPECT_TRUE(SamePoint(ctx.placementsEnded[0].at, {120, 90}));
    }
}

}  // namespace
}  // namespace test_file_view_placementtoolclass_test
