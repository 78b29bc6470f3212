// The measure tool offscreen: the status text while the end moves, the
// press that ends it, Ctrl's 45-degree constraint, the right release and
// the line Shift leaves on the screen.
#include "tests/view/stitchcursor_fixture.h"

#include <cmath>

#include "foundation/units.h"
#include "objects/shapes/line.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "tests/view/stubtoolcontext.h"
#include "view/tools/navigation/measuretool.h"

namespace test_file_view_measuretool_test {

using namespace cursortest;

namespace {

// Runs the measure tool in the real view, partly through window messages and partly by calling the
// tool itself. The second fixture in this file drives the same class through a stub context
// without a window.
class MeasureTest : public CursorTest {
protected:
    void SetUp() override {
        CursorTest::SetUp();
        view->m_nTool = 32;
        view->m_bGridSnap = view->m_bGuideSnap = view->m_bObjectSnap = 0;
        // The display unit is a global shared by all tests in the process. It is saved before
        // being overwritten and put back in TearDown.
        oldUnit = g_nDisplayUnit;
        g_nDisplayUnit = 1;  // mm
        // The key table is shared too; a Shift noted by an earlier test would change what the end
        // of a measurement does.
        stitchora::win::ResetKeyTable();
    }
    void TearDown() override {
        stitchora::win::ResetKeyTable();
        g_nDisplayUnit = oldUnit;
        ReleaseCapture();
        // The base fixture is taken down last, the reverse of SetUp, so the view is still there
        // while the capture is released.
        CursorTest::TearDown();
    }
    void Mouse(UINT msg, UINT flags, int x, int y) { view->SendMessage(msg, flags, MAKEPOINTLPARAM(x, y)); }
    void Key(UINT vk) { view->SendMessage(WM_KEYDOWN, vk, 1); }
    POINT DesignAt(int x, int y) {
        POINT p = {x, y};
        view->Viewport().DeviceToDesign(p);
        return p;
    }
    // Press, release and a move to the end: the measurement runs.
    void Start(int x0, int y0) {
        // Leaves the measurement running with the button up; callers send the moves themselves.
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, x0, y0);
        Mouse(WM_LBUTTONUP, 0, x0, y0);
    }
    // The cast is to a reference, so it throws if the current tool is of another class. A wrong
    // tool number then fails the test instead of reading a foreign object.
    CMeasureTool& Tool() { return dynamic_cast<CMeasureTool&>(*view->Tools().GetCurrentTool()); }
    // Null whenever no measurement runs, which the tests use as the sign that it has ended.
    const CLine* Line() { return Tool().Line(); }

    // Whether a pixel of the column x, y - 2 .. y + 2 differs from colour.
    bool DrawnNear(int x, int y, COLORREF colour) {
        CClientDC dc(view);
        // Five rows are looked at because a slanting line may be rounded to a neighbouring row at
        // this column.
        for (int dy = -2; dy <= 2; ++dy)
            if (dc.GetPixel(x, y + dy) != colour) return true;
        return false;
    }

    int oldUnit = 0;
};

TEST_F(MeasureTest, MovingShowsLengthExtentAngleAndEndThenThePressEndsIt) {
    Start(50, 60);
    ASSERT_NE(Line(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), view);
    Tool().OnMove(0, {150, 60});
    const POINT end = DesignAt(150, 60);
    // 100 pixels at zoom 1 are 1000 design units: 10 mm, to the right.
    const std::string expected = std::string("长度10.00[10.00,0.00]") + std::string(GetCurrentUnitName()) +
                                 ",角度0.0,坐标(" + std::string(FormatDisplayLength(end.x, true)) + "," +
                                 std::string(FormatDisplayLength(end.y, true)) + ")";
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), expected);

    // Straight down from the start at (50, 60) by 100 pixels, so the extent is 0 across and 10 mm
    // down.
    Tool().OnMove(0, {50, 160});
    EXPECT_NE(std::string(view->Status().GetToolPrompt()).find("[0.00,10.00]"), std::string::npos)
        << "the extent is end minus start: down is positive";

    // Moving onto the same point again changes nothing.
    view->Status().SetToolPrompt("");
    // The prompt was overwritten just before, so a tool that rebuilt the text for an unchanged
    // point would be noticed.
    Tool().OnMove(0, {50, 160});
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), "");

    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 50, 160);
    EXPECT_EQ(Line(), nullptr) << "the press after the release ends the measurement";
    EXPECT_NE(CWnd::GetCapture(), view);
    EXPECT_EQ(layer->m_objects.GetCount(), 0) << "nothing enters the design";
    // A measurement is not an edit, so there must be nothing to undo.
    EXPECT_EQ(view->Editing().m_undoList.GetCount(), 0);
}

TEST_F(MeasureTest, CtrlConstrainsTo45DegreesAndItsReleaseReturnsToTheMouse) {
    Start(50, 50);
    const POINT first = DesignAt(50, 50);
    Mouse(WM_MOUSEMOVE, 0, 140, 100);
    // 100 pixels across and 8 down from (50, 50) is about 4.6 degrees, nearest to horizontal among
    // the 45-degree directions.
    Mouse(WM_MOUSEMOVE, MK_CONTROL, 150, 58);
    ASSERT_NE(Line(), nullptr);
    EXPECT_EQ(Line()->m_pt[1].y, first.y) << "Ctrl while moving: horizontal";
    Mouse(WM_MOUSEMOVE, 0, 150, 140);
    EXPECT_NE(Line()->m_pt[1].y, first.y);
    // With the end at 100 across and 90 down, about 42 degrees, the nearest direction is the
    // diagonal, so both distances become equal.
    Key(VK_CONTROL);
    EXPECT_EQ(view->Input().m_nKeyResult, 20);
    const POINT end = Line()->m_pt[1];
    EXPECT_EQ(std::abs(end.x - first.x), std::abs(end.y - first.y)) << "pressing Ctrl snaps at once";

    POINT screen = {150, 140};
    view->ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    POINT now;
    GetCursorPos(&now);
    // Checked only where the system really placed the cursor on that pixel; WM_KEYUP itself
    // carries no position.
    if (now.x == screen.x && now.y == screen.y) {
        view->SendMessage(WM_KEYUP, VK_CONTROL, 1);
        const POINT cursor = DesignAt(150, 140);
        EXPECT_EQ(Line()->m_pt[1].x, cursor.x);
        EXPECT_EQ(Line()->m_pt[1].y, cursor.y);
    }
    Key(VK_ESCAPE);
    EXPECT_EQ(view->Input().m_nKeyResult, 22);
    EXPECT_EQ(Line(), nullptr);
}

TEST_F(MeasureTest, RightReleaseEndsTheMeasurementWithoutAMenuAndOtherwiseLeavesTheMenu) {
    // Set to 0 first, so that the check after the right click sees only what the tool did.
    main.m_bSuppressContextMenu = 0;
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 80, 80);
    Mouse(WM_RBUTTONUP, 0, 80, 80);
    EXPECT_EQ(main.m_bSuppressContextMenu, 0) << "no measurement: the context menu may open";

    Start(40, 40);
    Mouse(WM_MOUSEMOVE, 0, 120, 90);
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 120, 90);
    Mouse(WM_RBUTTONUP, 0, 120, 90);
    EXPECT_EQ(main.m_bSuppressContextMenu, 1);
    EXPECT_EQ(Line(), nullptr);
    EXPECT_NE(CWnd::GetCapture(), view);
}

TEST_F(MeasureTest, ShiftHeldAtTheEndLeavesTheLineOnTheScreen) {
    struct Case {
        bool shift;
        bool lineLeft;
    };
    // A slanting line: its middle lies off the rows and columns of the
    // mouse point, where a cross-hair cursor may be drawn.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        // Repaints at the start of each round, so the pixels are compared with a fresh picture.
        // The Shift case comes last because it leaves its line behind.
        Paint();
        COLORREF background;
        {
            // This device context lives in its own block and is released before the tool starts
            // drawing.
            CClientDC dc(view);
            background = dc.GetPixel(100, 70);
        }
        // Without this guard, something already drawn near the pixel would make the later checks
        // pass for the wrong reason.
        ASSERT_FALSE(DrawnNear(100, 70, background));
        Start(40, 40);
        // From (40, 40) to (160, 100) the line falls 60 over 120 pixels. At x = 100 it has fallen
        // 30, so it passes through (100, 70), the pixel being watched.
        Mouse(WM_MOUSEMOVE, 0, 160, 100);
        EXPECT_TRUE(DrawnNear(100, 70, background)) << "the line is drawn while measuring";
        // Shift goes down only after the last move, so what counts is the key state at the moment
        // the measurement ends.
        if (c.shift) stitchora::win::NoteKeyDown(VK_SHIFT);
        Tool().End();
        // Reset before the checks, so the next round starts without a key held.
        stitchora::win::ResetKeyTable();
        EXPECT_EQ(DrawnNear(100, 70, background), c.lineLeft) << "shift " << c.shift;
        EXPECT_EQ(Line(), nullptr);
    }
}

}  // namespace

}  // namespace test_file_view_measuretool_test

// ---------------------------------------------------------------- the class alone

namespace test_file_view_measuretool_alone {

using tooltest::StubToolContext;

// Lengths in millimetres and no key held, for the life of a test.
struct MillimetresNoKeys {
    MillimetresNoKeys() {
        g_nDisplayUnit = 1;
        stitchora::win::ResetKeyTable();
    }
    ~MillimetresNoKeys() {
        stitchora::win::ResetKeyTable();
        g_nDisplayUnit = saved;
    }
    // This initialiser runs before the constructor body, so it takes the old unit before the body
    // overwrites it.
    int saved = g_nDisplayUnit;
};

class MeasureToolAlone : public ::testing::Test {
protected:
    void Press(int x, int y, UINT flags = MK_LBUTTON) { tool.OnPress(flags, {x, y}); }
    void Release(int x, int y) { tool.OnRelease(0, {x, y}); }
    void Move(int x, int y, UINT flags = 0) { tool.OnMove(flags, {x, y}); }

    // Members are built in this order and destroyed in reverse: the unit and key table are set
    // before the tool exists and restored after it is gone, and the context outlives the tool that
    // is constructed with it.
    MillimetresNoKeys units;
    StubToolContext ctx;
    CMeasureTool tool{ctx};
};

TEST_F(MeasureToolAlone, PressReleaseMoveAndPressMeasureWithoutAWindow) {
    EXPECT_EQ(tool.GetStep(), CMeasureTool::Step::Idle);
    Press(10, 20);
    EXPECT_EQ(tool.GetStep(), CMeasureTool::Step::Anchored);
    ASSERT_NE(tool.Line(), nullptr);
    EXPECT_TRUE(ctx.captured);
    EXPECT_TRUE(ctx.overlayShown);
    EXPECT_EQ(ctx.overlayDraws, 1);

    // The start is placed but the button has not come up yet, so this press may neither end the
    // measurement nor move on to the next step.
    Press(60, 20);
    EXPECT_EQ(tool.GetStep(), CMeasureTool::Step::Anchored) << "a press before the release is ignored";
    Release(10, 20);
    EXPECT_EQ(tool.GetStep(), CMeasureTool::Step::Measuring);

    // The end, pixel (110, 20), is design point (1100, 200), shown as 11.00 and 2.00 mm.
    Move(110, 20);
    // 100 pixels are 1000 design units: 10 mm, to the right.
    EXPECT_EQ(ctx.prompt, std::string("长度10.00[10.00,0.00]") + std::string(GetCurrentUnitName()) +
                              ",角度0.0,坐标(11.00,2.00)");
    EXPECT_EQ(std::string(tool.Prompt()), ctx.prompt);
    // The same draw puts the line on and takes it off again, so an odd count means it is visible
    // and an even one that it is erased.
    EXPECT_EQ(ctx.overlayDraws % 2, 1) << "the line is on the screen";

    Press(110, 20);
    EXPECT_EQ(tool.GetStep(), CMeasureTool::Step::Idle);
    EXPECT_EQ(tool.Line(), nullptr);
    EXPECT_FALSE(ctx.captured);
    EXPECT_FALSE(ctx.overlayShown);
    EXPECT_EQ(ctx.overlayDraws % 2, 0) << "the line is erased";
    EXPECT_TRUE(ctx.contextMenuKept);
}

TEST_F(MeasureToolAlone, TheStartIsTheTypedPointElseTheSnappedElseThePointer) {
    struct Case {
        const char* what;
        // 1 takes the typed point even when a snapped one is set too; -1 and 0 both fall through
        // to the snapped point, then to the pointer.
        int typedAnswer;
        bool snapped;
        POINT start;
    };
    const POINT typed = {4321, 1234};
    const POINT snapped = {500, 600};
    const Case cases[] = {
        {"typed in the dialog", 1, true, typed},
        {"dialog cancelled, snapped", -1, true, snapped},
        {"no dialog, snapped", 0, true, snapped},
        {"no dialog, no snap: the pointer", 0, false, StubToolContext::Design({30, 40})},
    };
    for (const Case& c : cases) {
        // A new context and a new tool for every case, so the count of snap holds covers this one
        // press.
        StubToolContext context;
        context.typedAnswer = c.typedAnswer;
        context.typed = typed;
        if (c.snapped) context.snapped = snapped;
        CMeasureTool measure(context);
        measure.OnPress(MK_LBUTTON, {30, 40});
        ASSERT_NE(measure.Line(), nullptr) << c.what;
        EXPECT_EQ(measure.Line()->m_pt[0].x, c.start.x) << c.what;
        EXPECT_EQ(measure.Line()->m_pt[0].y, c.start.y) << c.what;
        EXPECT_EQ(context.snapHolds, 1) << c.what;
    }
}

TEST_F(MeasureToolAlone, KeysAndTheRightReleaseEndOrConstrainTheLine) {
    EXPECT_EQ(tool.OnRightRelease(0, {5, 5}), 0) << "nothing measured: the context menu may open";
    EXPECT_FALSE(ctx.contextMenuKept);

    Press(10, 10);
    Release(10, 10);
    // 40 across and 4 down is about 5.7 degrees, so the constraint makes the line horizontal.
    Move(50, 14);
    tool.OnKeyDown(VK_CONTROL, 1, 0);
    EXPECT_EQ(ctx.keyResult, 20);
    ASSERT_NE(tool.Line(), nullptr);
    EXPECT_EQ(tool.Line()->m_pt[1].y, tool.Line()->m_pt[0].y) << "Ctrl snaps the end to 45 degrees";

    // The key release brings no position, so the tool has to ask the context for the pointer.
    // Pixel (50, 60) is design point (500, 600).
    ctx.pointer = {50, 60};
    tool.OnKeyUp(VK_CONTROL, 1, 0);
    EXPECT_EQ(tool.Line()->m_pt[1].x, 500);
    EXPECT_EQ(tool.Line()->m_pt[1].y, 600) << "releasing Ctrl takes the end back to the pointer";

    EXPECT_EQ(tool.OnRightRelease(0, {50, 60}), 1);
    EXPECT_EQ(tool.Line(), nullptr);
    EXPECT_TRUE(ctx.contextMenuKept);

    // Esc comes straight after the press here, before the button is released, so cancelling is
    // also checked in the anchored step.
    Press(10, 10);
    tool.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(ctx.keyResult, 22);
    EXPECT_EQ(tool.Line(), nullptr);
    EXPECT_FALSE(ctx.captured);
}

TEST_F(MeasureToolAlone, CancelDropsTheLineAndLetsGoOfThePointer) {
    Press(10, 10);
    Release(10, 10);
    Move(40, 40);
    // Remembered because Cancel must not draw once more: the count stays as it is and a single
    // refresh is requested instead.
    const int draws = ctx.overlayDraws;
    tool.Cancel();
    EXPECT_EQ(tool.Line(), nullptr);
    EXPECT_EQ(tool.GetStep(), CMeasureTool::Step::Idle);
    EXPECT_FALSE(ctx.captured);
    EXPECT_EQ(ctx.overlayDraws, draws) << "a repaint, not a second draw, takes the line away";
    EXPECT_EQ(ctx.refreshes, 1);
    EXPECT_EQ(tool.SetCursor(), 1);
    EXPECT_EQ(ctx.cursor, 181);
}

}  // namespace test_file_view_measuretool_alone
