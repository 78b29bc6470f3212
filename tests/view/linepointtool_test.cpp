// The line and point input driven through its classes alone, on a stub
// context without a window: the line tool's press, release, press, release
// and its discards, where a first point comes from, the point tool's one
// click with the snap of its release, guides handed to (or refused by) the
// stitch object, a guide line taken back, and a tool change mid-input.
#include <gtest/gtest.h>

#include "objects/shapes/line.h"
#include "objects/shapes/point.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "tests/view/stubtoolcontext.h"
#include "view/tools/input/linetools.h"

namespace test_file_view_linepointtool_test {
namespace {

using tooltest::StubToolContext;

// Ten design units make one pixel of the stub.
POINT Design(int x, int y) { return StubToolContext::Design({x, y}); }

// POINT is a plain Win32 struct without operator==, so points are compared by coordinate here
// instead of with EXPECT_EQ.
bool Same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// The press carries MK_LBUTTON and the release 0, because Windows reports the button as already up
// in the release message.
void ClickAt(CTool& tool, int x, int y) {
    tool.OnPress(MK_LBUTTON, {x, y});
    tool.OnRelease(0, {x, y});
}

class LineToolAlone : public ::testing::Test {
protected:
    // The key table is not a member of the fixture, so building a new fixture for a test would not
    // clear it; it has to be reset by hand.
    void SetUp() override { stitchora::win::ResetKeyTable(); }
    void Click(CTool& tool, int x, int y) { ClickAt(tool, x, y); }

    // Both tools are built from the context, so it must be declared before them: members are
    // constructed in this order and destroyed in reverse, which lets the context outlive the
    // tools.
    StubToolContext ctx;
    CLineTool line{ctx};
    CPointTool point{ctx};
};

TEST_F(LineToolAlone, PressReleaseMovePressReleaseInsertsOneLine) {
    Click(line, 5, 6);
    // One full click only sets the start. The line stays under input, with the pointer captured
    // and the overlay up, until a second press fixes its end.
    ASSERT_NE(line.Line(), nullptr);
    EXPECT_TRUE(ctx.captured);
    EXPECT_TRUE(ctx.overlayShown);
    EXPECT_TRUE(line.Released());

    // The move stops at (14, 10), one pixel short of the press at (15, 11) on both axes, so the
    // check of the end point can tell the press from the last move.
    line.OnMove(0, {14, 10});
    EXPECT_TRUE(line.RubberEnd()) << "the end follows the pointer";
    EXPECT_FALSE(ctx.prompt.empty()) << "two points: length and angle are shown";
    Click(line, 15, 11);

    ASSERT_EQ(ctx.inserted.size(), 1u);
    EXPECT_TRUE(ctx.inserted[0].checkEmpty);
    const auto* made = static_cast<const CLine*>(ctx.inserted[0].object.get());
    EXPECT_TRUE(Same(made->m_pt[0], Design(5, 6)));
    EXPECT_TRUE(Same(made->m_pt[1], Design(15, 11))) << "the press fixes the end, not the last move";
    EXPECT_EQ(line.Line(), nullptr);
    EXPECT_FALSE(ctx.captured);
    EXPECT_FALSE(ctx.overlayShown);
    // A second draw of the band takes the first one away, so an odd count would mean that a band
    // is still on the screen.
    EXPECT_EQ(ctx.overlayDraws % 2, 0) << "the rubber band is erased";
}

// A line is discarded while its end still follows the pointer, whichever key ends the input. The
// key result does differ: 14 after Enter, 13 after Esc and 0 after Backspace.
TEST_F(LineToolAlone, DiscardedLinesInsertNothing) {
    struct Case {
        const char* what;
        void (*gesture)(CLineTool&);
        int keyResult;
    };
    const Case cases[] = {
        {"press, drag, release, Enter: the end never fixed",
         [](CLineTool& t) {
             // Dragging with the button held does not fix the end: the release at (12, 9) leaves
             // it loose, and a second press would be needed before Enter could keep the line.
             t.OnPress(MK_LBUTTON, {4, 4});
             t.OnMove(MK_LBUTTON, {12, 9});
             t.OnRelease(0, {12, 9});
             t.OnKeyDown(VK_RETURN, 1, 0);
         },
         14},
        {"Esc after the first click",
         [](CLineTool& t) {
             ClickAt(t, 4, 4);
             t.OnMove(0, {12, 9});
             t.OnKeyDown(VK_ESCAPE, 1, 0);
         },
         13},
        {"Backspace before the end is fixed",
         [](CLineTool& t) {
             ClickAt(t, 4, 4);
             t.OnMove(0, {12, 9});
             t.OnKeyDown(VK_BACK, 1, 0);
         },
         0},
    };
    for (const Case& c : cases) {
        // A context and tool of its own for each row keeps insertions, key results and draw counts
        // from carrying over to the next.
        StubToolContext context;
        CLineTool tool(context);
        c.gesture(tool);
        EXPECT_TRUE(context.inserted.empty()) << c.what;
        EXPECT_EQ(context.keyResult, c.keyResult) << c.what;
        EXPECT_EQ(tool.Line(), nullptr) << c.what;
        EXPECT_FALSE(context.captured) << c.what;
        EXPECT_EQ(context.overlayDraws % 2, 0) << c.what;
    }
}

TEST_F(LineToolAlone, TheFirstPointIsTypedElseSnappedElseThePointer) {
    struct Case {
        const char* what;
        int typedAnswer;
        bool snapped;
        bool started;
        POINT first;
    };
    const POINT typed = {4321, 1234};
    const POINT snapped = {500, 600};
    // The typed and the cancelled row also offer a snap. This shows that a typed point wins over
    // it, and that cancelling the dialog starts no line instead of falling back to the snap or the
    // pointer.
    const Case cases[] = {
        {"typed in the dialog", 1, true, true, typed},
        {"dialog cancelled: no point", -1, true, false, {0, 0}},
        {"no dialog, snapped", 0, true, true, snapped},
        {"no dialog, no snap: the pointer", 0, false, true, Design(3, 4)},
    };
    for (const Case& c : cases) {
        StubToolContext context;
        context.typedAnswer = c.typedAnswer;
        context.typed = typed;
        if (c.snapped) context.snapped = snapped;
        CLineTool tool(context);
        tool.OnPress(MK_LBUTTON, {3, 4});
        // This has to be an ASSERT, since the checks below read through Line(). The cancelled row
        // leaves the loop body early, so its {0, 0} is never compared.
        ASSERT_EQ(tool.Line() != nullptr, c.started) << c.what;
        if (!c.started) continue;
        EXPECT_TRUE(Same(tool.Line()->m_pt[0], c.first)) << c.what;
        // A typed first point waits for the end's press without a release.
        EXPECT_EQ(tool.Released(), c.typedAnswer == 1) << c.what;
    }
}

TEST_F(LineToolAlone, OnlyTheCaptureModeStartsWhileThePointerIsHeld) {
    // The loop relies on the modes being consecutive integers from kModeOwnTool to
    // kModeGuideInput.
    for (int mode = CLinePointTool::kModeOwnTool; mode <= CLinePointTool::kModeGuideInput; ++mode) {
        CLinePointTool input(ctx);
        // The context is shared by the passes and ending an input can let the pointer go, so the
        // capture is set again for every mode.
        ctx.captured = true;
        const int result = input.LineLButtonDown(MK_LBUTTON, 6, 6, mode);
        const bool starts = mode == CLinePointTool::kModeAnyCapture;
        EXPECT_EQ(result, starts ? CLinePointTool::kResultGoesOn : CLinePointTool::kResultNone) << mode;
        // Finishing shows whether the press left anything behind: kResultEnded where a line had
        // started, kResultNone where the press was turned down.
        EXPECT_EQ(input.LineFinish(mode, nullptr, 1), starts ? CLinePointTool::kResultEnded : CLinePointTool::kResultNone)
            << mode;
    }
}

TEST_F(LineToolAlone, RightReleaseEndsTheInputAndKeepsTheContextMenuAway) {
    EXPECT_EQ(line.OnRightRelease(0, {1, 1}), 0) << "nothing under input: the menu may open";
    EXPECT_FALSE(ctx.contextMenuKept);
    Click(line, 4, 4);
    line.OnMove(0, {12, 9});
    EXPECT_EQ(line.OnRightRelease(0, {12, 9}), 1);
    EXPECT_TRUE(ctx.contextMenuKept);
    EXPECT_EQ(line.Line(), nullptr);
    EXPECT_TRUE(ctx.inserted.empty()) << "the end was still following the pointer";
}

TEST_F(LineToolAlone, AnotherToolDropsTheInputAndLetsThePointerGo) {
    Click(line, 4, 4);
    line.OnMove(0, {12, 9});
    // Cancel removes the band through a refresh, not by drawing it a second time, so this test
    // counts refreshes and not overlay draws.
    line.Cancel();
    EXPECT_EQ(line.Line(), nullptr);
    EXPECT_FALSE(ctx.captured);
    EXPECT_FALSE(ctx.overlayShown);
    EXPECT_EQ(ctx.refreshes, 1) << "a repaint takes the band away";
    EXPECT_TRUE(ctx.inserted.empty());
}

TEST_F(LineToolAlone, PointToolInsertsAPointWhereTheReleaseSnaps) {
    point.OnPress(MK_LBUTTON, {9, 7});
    ASSERT_NE(point.Point(), nullptr);
    EXPECT_TRUE(Same({point.Point()->m_x, point.Point()->m_y}, Design(9, 7)));
    // The snap target appears only after the press, so the press puts the point at the pointer and
    // the release alone can move it to (95, 75).
    ctx.found = POINT{95, 75};
    point.OnRelease(0, {9, 7});
    ASSERT_EQ(ctx.inserted.size(), 1u);
    EXPECT_FALSE(ctx.inserted[0].checkEmpty) << "a point has no extent";
    const auto* made = static_cast<const CPOINT*>(ctx.inserted[0].object.get());
    EXPECT_EQ(made->m_x, 95);
    EXPECT_EQ(made->m_y, 75);
    EXPECT_EQ(made->m_bNodeEdit, 0);
    // The optional is dereferenced next, so an empty one must stop the test here.
    ASSERT_TRUE(ctx.pointerMovedTo.has_value());
    EXPECT_TRUE(Same(*ctx.pointerMovedTo, {95, 75})) << "the pointer goes onto the snapped point";
    EXPECT_FALSE(ctx.captured);
    EXPECT_EQ(ctx.overlayDraws % 2, 0);
}

TEST_F(LineToolAlone, GuidesGoToTheStitchObjectOrLeaveNothingBehind) {
    struct Case {
        const char* what;
        bool taken;
        bool cancel;
        int result;
        int dropped;  // pending patterns dropped
    };
    // Refused and cancelled both return kResultEnded; the dropped pattern tells them apart. The
    // cancelled row would have had its guide taken, so only the finish keeps it out.
    const Case cases[] = {
        {"taken", true, false, CLinePointTool::kResultDone, 0},
        {"refused", false, false, CLinePointTool::kResultEnded, 0},
        {"cancelled", true, true, CLinePointTool::kResultEnded, 1},
    };
    const int mode = CLinePointTool::kModeGuideInput;
    for (const Case& c : cases) {
        for (const bool isLine : {true, false}) {
            StubToolContext context;
            context.guidesTaken = c.taken;
            // The offered role is the entry role for both kinds. The point takes it over, while
            // the line is still expected to carry kCrossLineRole.
            context.guideRole = CPOINT::kEntryRole;
            CLinePointTool input(context);
            int result = 0;
            if (isLine) {
                // A line needs press, release, move and a second press before its last release
                // hands it over; a point is handed over by the release of its only press.
                input.LineLButtonDown(MK_LBUTTON, 2, 2, mode);
                input.LineLButtonUp(0, 2, 2, mode, nullptr);
                input.LineMouseMove(0, 8, 2, mode);
                input.LineLButtonDown(MK_LBUTTON, 8, 2, mode);
                result = c.cancel ? input.LineFinish(mode, nullptr, 1) : input.LineLButtonUp(0, 8, 2, mode, nullptr);
            } else {
                input.PointLButtonDown(MK_LBUTTON, 2, 2, mode, -1, nullptr);
                result = c.cancel ? input.PointFinish(mode, nullptr, 1) : input.PointLButtonUp(0, 2, 2, mode, nullptr);
            }
            const char* kind = isLine ? "line" : "point";
            EXPECT_EQ(result, c.result) << c.what << ", " << kind;
            EXPECT_EQ(context.guides.size(), c.taken && !c.cancel ? 1u : 0u) << c.what << ", " << kind;
            EXPECT_EQ(context.patternsDropped, c.dropped) << c.what << ", " << kind;
            EXPECT_TRUE(context.inserted.empty()) << c.what << ", " << kind;
            EXPECT_EQ(input.Line(), nullptr) << c.what << ", " << kind;
            EXPECT_EQ(input.Point(), nullptr) << c.what << ", " << kind;
            // The stored guide is cast without a check, so the branch has to follow the kind that
            // was drawn.
            if (!context.guides.empty() && isLine) {
                const auto* guide = static_cast<const CLine*>(context.guides[0].get());
                EXPECT_EQ(guide->m_style.role, CLine::kCrossLineRole) << c.what;
            } else if (!context.guides.empty()) {
                EXPECT_EQ(static_cast<const CPOINT*>(context.guides[0].get())->m_style.role, CPOINT::kEntryRole);
            }
        }
    }
}

TEST_F(LineToolAlone, AGuideLineTakenBackEndsAtTheNextPress) {
    const int mode = CLinePointTool::kModeGuideInput;
    CLinePointTool input(ctx);
    // The test never deletes this line: it passes through the input to the context's guides, where
    // the last check finds the very same object, not a copy.
    auto* taken = new CLine(CLine::kCrossLineRole);
    taken->AddPoint(100, 100);
    taken->AddPoint(300, 100);
    input.ResumeLine(taken);
    // The capture is set by hand because no first press of this input took the pointer. A held
    // pointer would stop a new line in this mode, but here one is already under input, so the
    // press is accepted.
    ctx.captured = true;
    EXPECT_TRUE(input.RubberEnd());
    EXPECT_TRUE(input.Released());
    input.LineLButtonDown(MK_LBUTTON, 40, 20, mode);
    // The start stays at (100, 100), and the press overwrites the old end (300, 100) in m_pt[1].
    EXPECT_TRUE(Same(taken->m_pt[1], Design(40, 20))) << "the press moves the end, no third point";
    EXPECT_EQ(input.LineLButtonUp(0, 40, 20, mode, nullptr), CLinePointTool::kResultDone);
    ASSERT_EQ(ctx.guides.size(), 1u);
    EXPECT_EQ(ctx.guides[0].get(), taken);
}

}  // namespace
}  // namespace test_file_view_linepointtool_test
