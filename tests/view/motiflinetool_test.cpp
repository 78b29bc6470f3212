// The motif's reference line driven through its class alone, on a stub
// context without a window: a finished line asks for the motif of the
// sub-state's objects and hands it to the clipboard only once the sub-state
// has ended; Esc, a line too short to see, the right button before the end
// is fixed and a refused motif end it without one; outside its sub-states
// it takes nothing; Z zooms in between with the line kept.
#include <gtest/gtest.h>

#include "objects/shapes/line.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "tests/view/stubtoolcontext.h"
#include "view/toolids.h"
#include "view/tools/placement/motifline.h"

namespace test_file_view_motiflinetool_test {
namespace {

using tooltest::StubToolContext;

constexpr int kMotifOfSelection = 10004;
constexpr int kMotifOfRange = 10025;

// The tool is fed device points but hands on design points; the expected ends go through the
// stub's own conversion, so the tests do not depend on its scale.
POINT Design(int x, int y) { return StubToolContext::Design({x, y}); }

// POINT is a plain Windows struct without an equality operator.
bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// Calls the tool directly with device pixels, so a difference of 1 here is one pixel. The release
// carries no button flag because the button is already up.
void ClickAt(CTool& tool, int x, int y) {
    tool.OnPress(MK_LBUTTON, {x, y});
    tool.OnRelease(0, {x, y});
}

class MotifLineAlone : public ::testing::Test {
protected:
    void SetUp() override {
        // The key table is shared by the whole process, so keys left down by an earlier test are
        // cleared.
        stitchora::win::ResetKeyTable();
        ctx.subState = kMotifOfSelection;
        ctx.toolId = toolid::kPick;
    }

    StubToolContext ctx;
    // Built from the context declared before it, and built before SetUp sets the sub-state. The
    // tool therefore has to read the sub-state when an event arrives, not once in its constructor.
    CMotifLineTool tool{ctx};
};

TEST_F(MotifLineAlone, TwoClicksMakeTheMotifOfTheSubStatesObjects) {
    struct Case {
        const char* what;
        int subState;
        int toolId;
        bool ofSelection;
        int cursor;  // the host tool's own, once the line has ended
    };
    const Case cases[] = {
        {"the pick tool's selection", kMotifOfSelection, toolid::kPick, true, 151},
        {"the node-edit tool's selection", kMotifOfSelection, toolid::kNodeEdit, true, 152},
        {"the stitch-editing tool's marked stitches", kMotifOfRange, toolid::kStitchEdit, false, 182},
    };
    // A new context and tool for each case, so the counts of asks, draws and ended sub-states
    // start from nothing.
    for (const Case& c : cases) {
        StubToolContext context;
        context.subState = c.subState;
        context.toolId = c.toolId;
        CMotifLineTool line(context);
        ClickAt(line, 5, 6);
        ASSERT_NE(line.Line(), nullptr) << c.what;
        EXPECT_TRUE(context.captured) << c.what;
        EXPECT_FALSE(context.status.empty()) << c.what << ": the second point is asked for";
        line.OnMove(0, {20, 12});
        EXPECT_FALSE(context.prompt.empty()) << c.what;
        ClickAt(line, 25, 16);

        ASSERT_EQ(context.motifAsks.size(), 1u) << c.what;
        const auto& ask = context.motifAsks[0];
        EXPECT_EQ(ask.ofSelection, c.ofSelection) << c.what;
        EXPECT_EQ(ask.kind, 1) << c.what << ": a line entered by hand";
        EXPECT_TRUE(Same(ask.reference[0], Design(5, 6))) << c.what;
        // The end is the point of the second click, (25, 16), not the last place the pointer moved
        // to, (20, 12).
        EXPECT_TRUE(Same(ask.reference[1], Design(25, 16))) << c.what;
        ASSERT_EQ(context.motifsAdded.size(), 1u) << c.what;
        EXPECT_EQ(context.motifsAdded[0].motif, context.motifs[0].get()) << c.what;
        // The stub noted the sub-state and the capture at the moment the motif was added, so these
        // two checks prove the order: first the line ends, then the motif is handed over. The name
        // dialog could not work properly with the mouse still captured.
        EXPECT_EQ(context.motifsAdded[0].subState, 0) << c.what << ": the name is asked after the sub-state";
        EXPECT_FALSE(context.motifsAdded[0].captured) << c.what << ": and with the pointer free";
        EXPECT_EQ(context.subStatesEnded, 1) << c.what;
        EXPECT_EQ(context.cursor, c.cursor) << c.what;
        EXPECT_EQ(line.Line(), nullptr) << c.what;
        EXPECT_FALSE(context.overlayShown) << c.what;
        // Drawing the overlay a second time removes it, so an even number of draws leaves nothing
        // on the screen and an odd one would leave a stray line.
        EXPECT_EQ(context.overlayDraws % 2, 0) << c.what << ": the line is erased";
    }
}

TEST_F(MotifLineAlone, EndsWithoutAMotif) {
    struct Case {
        const char* what;
        // The gestures capture nothing, so the lambdas convert to plain function pointers; a
        // gesture that needs a local would not compile here.
        void (*gesture)(CMotifLineTool&);
        bool makeable;
        int asks;        // motifs asked for
        int keyResult;
    };
    // The first four gestures must end before a motif is even asked for. The last draws a proper
    // line of 25 pixels, so the motif is asked for once and the context refuses it. Only Esc
    // leaves a key result, 13; the mouse gestures leave it at 0.
    const Case cases[] = {
        {"Esc before the first point", [](CMotifLineTool& t) { t.OnKeyDown(VK_ESCAPE, 1, 0); }, true, 0, 13},
        {"Esc before the second point",
         [](CMotifLineTool& t) {
             ClickAt(t, 5, 5);
             t.OnMove(0, {30, 5});
             t.OnKeyDown(VK_ESCAPE, 1, 0);
         },
         true, 0, 13},
        {"a line of one pixel",
         [](CMotifLineTool& t) {
             ClickAt(t, 5, 5);
             ClickAt(t, 6, 5);
         },
         true, 0, 0},
        {"the right button while the end follows the pointer",
         [](CMotifLineTool& t) {
             ClickAt(t, 5, 5);
             t.OnMove(0, {30, 5});
             // 1 reports the right button as used up, so that no context menu follows it.
             EXPECT_EQ(t.OnRightRelease(0, {30, 5}), 1);
         },
         true, 0, 0},
        {"nothing to make the motif of",
         [](CMotifLineTool& t) {
             ClickAt(t, 5, 5);
             ClickAt(t, 30, 5);
         },
         false, 1, 0},
    };
    for (const Case& c : cases) {
        StubToolContext context;
        context.subState = kMotifOfSelection;
        context.motifMakeable = c.makeable;
        CMotifLineTool line(context);
        c.gesture(line);
        EXPECT_EQ(context.motifAsks.size(), static_cast<size_t>(c.asks)) << c.what;
        EXPECT_TRUE(context.motifsAdded.empty()) << c.what;
        EXPECT_EQ(context.subState, 0) << c.what;
        EXPECT_EQ(context.keyResult, c.keyResult) << c.what;
        EXPECT_EQ(line.Line(), nullptr) << c.what;
        EXPECT_FALSE(context.captured) << c.what;
        EXPECT_EQ(context.overlayDraws % 2, 0) << c.what;
    }
}

TEST_F(MotifLineAlone, OutsideItsSubStatesItTakesNothing) {
    // No sub-state at all and two foreign ones, which lie close to 10004 but must not be taken for
    // it.
    for (const int state : {0, 10002, 10005}) {
        StubToolContext context;
        context.subState = state;
        CMotifLineTool line(context);
        ClickAt(line, 5, 5);
        line.OnMove(0, {30, 5});
        line.OnKeyDown(VK_ESCAPE, 1, 0);
        EXPECT_EQ(line.OnRightRelease(0, {30, 5}), 0) << state << ": the context menu may open";
        EXPECT_EQ(line.Line(), nullptr) << state;
        EXPECT_FALSE(context.captured) << state;
        EXPECT_EQ(context.subStatesEnded, 0) << state;
        // Esc is left unanswered, so whoever owns the current sub-state can still act on it.
        EXPECT_EQ(context.keyResult, 0) << state;
    }
}

TEST_F(MotifLineAlone, ZZoomsInBetweenAndTheLineGoesOn) {
    ClickAt(tool, 5, 5);
    tool.OnKeyDown('Z', 1, 0);
    // The zoom is given the line's own cursor, 187, and not that of the pick tool, because the
    // line is still being entered.
    EXPECT_EQ(ctx.navigationCursor, 187);
    EXPECT_EQ(ctx.keyResult, 16);
    tool.OnKeyUp('Z', 1, 0);
    // Neither the press nor the release of Z may drop the first point or end the sub-state; the
    // next click has to count as the second point.
    ASSERT_NE(tool.Line(), nullptr);
    EXPECT_EQ(ctx.subState, kMotifOfSelection);
    // Lies 35 pixels from the first point, so the line is long enough, and exactly one motif shows
    // that the zoom added no point of its own.
    ClickAt(tool, 40, 5);
    EXPECT_EQ(ctx.motifsAdded.size(), 1u);
}

}  // namespace
}  // namespace test_file_view_motiflinetool_test
