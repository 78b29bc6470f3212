// The start-point tool and its commands offscreen: entering it once, the
// needle-point key, a click with Ctrl held against the grid snap, leaving
// it for another tool or a zoom, and clearing the start point.
#include <gtest/gtest.h>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "machine/outputparams.h"
#include "platform/win/cwnd.h"
#include "platform/win/keystate.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/run.h"
#include "view/drawingview.h"
#include "tests/support/dialog_driver.h"

namespace test_file_view_placementtools_test {

namespace {

// Both ids go to the view as WM_COMMAND: the first puts it into tool 40, the second clears
// bStartPoint in the machine output settings.
constexpr UINT kSetStart = 32926;
constexpr UINT kClearStart = 32927;

// The document is a member and the windows are destroyed in TearDown, which runs before the
// members are destructed, so the view never outlives its document.
class StartPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver goes in before the first window is created, and the one it replaces is kept
        // so that TearDown can put it back.
        previous = stitchora::win::SetTestDriver(&driver);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, 1));
        // Zoom and scroll position are fixed here because AddRun converts a window point through
        // the viewport; changing either afterwards would move the needle away from (120, 90) in
        // the window.
        ASSERT_NE(doc.SetZoom(1.0, 0, 1), 0.0);
        view->Viewport().RefreshScrollSizes();
        view->ScrollToPosition(CPoint(0, 0));
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
        // Tool 16 stands for whatever was active before; the tests expect it back after Esc or a
        // finished click, so it must differ from 40, 1 and 2.
        view->m_nTool = 16;
        view->m_nToolState = 0;
    }
    void TearDown() override {
        // The key table and the capture are not part of the fixture, so they are reset here to
        // keep a held key or captured pointer out of the next test.
        stitchora::win::ResetKeyTable();
        ReleaseCapture();
        frame->DestroyWindow();
        stitchora::win::SetTestDriver(previous);
    }
    // A run whose second needle point stands at the window point (120, 90).
    POINT AddRun() {
        POINT needle = {120, 90};
        // Converts in place: from here on needle holds design coordinates, which is also what the
        // caller gets back to compare with ptStart.
        view->Viewport().DeviceToDesign(needle);
        const POINT pts[] = {{needle.x - 400, needle.y}, needle, {needle.x + 400, needle.y + 300}};
        auto* run = new CRun;
        run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 3, 0));
        // The order matters: the bounds are recalculated before the header copies them, and the
        // run is in the layer before the document's extent is recalculated.
        run->m_stitch.RecalcFlags();
        run->m_stitch.RecalcBounds();
        run->m_header.bounds = run->m_stitch.GetBounds();
        layer->AddObject(run);
        doc.RecalcExtent(nullptr, 1, 0);
        return needle;
    }
    bool Enabled(UINT id) {
        CTestCmdUI state;
        state.m_nID = id;
        // A command that no handler answers counts as disabled, just like one whose handler
        // disables it.
        return view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr) && state.m_bEnabled;
    }
    void Move(int x, int y) { view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(x, y)); }
    const OutputMachinePart& Output() const { return doc.m_output.machine; }

    testsupport::DialogDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

}  // namespace

// If the second command saved the current tool again, 40 would replace 16 and Esc would lead back
// into the start-point tool.
TEST_F(StartPointTest, TheCommandEntersTheToolOnce) {
    view->SendMessage(WM_COMMAND, kSetStart, 0);
    EXPECT_EQ(view->m_nTool, 40);
    EXPECT_EQ(view->PlacementPart().m_bStartPointInput, 1);
    view->SendMessage(WM_COMMAND, kSetStart, 0);
    EXPECT_EQ(view->m_nTool, 40);
    // The tool saved by the first press is still the one to come back.
    view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(view->m_nTool, 16);
    EXPECT_EQ(view->PlacementPart().m_bStartPointInput, 0);
    EXPECT_EQ(Output().bStartPoint, 0);
}

TEST_F(StartPointTest, CtrlMovesThePointerOntoTheNeedlePointAndAClickTakesIt) {
    const POINT needle = AddRun();
    view->m_bGridSnap = 1;
    view->SendMessage(WM_COMMAND, kSetStart, 0);
    // The pointer starts 3 pixels right of and 2 below the needle point, because a pointer already
    // on it would not be moved and the count would stay the same.
    Move(123, 92);
    const int moves = stitchora::win::GetCursorMoveRecord().count;
    view->SendMessage(WM_KEYDOWN, VK_CONTROL, 0);
    ASSERT_EQ(stitchora::win::GetCursorMoveRecord().count, moves + 1);
    POINT screen = {120, 90};
    // The cursor record holds screen coordinates, so the expected client point is converted before
    // comparing.
    view->ClientToScreen(&screen);
    EXPECT_EQ(stitchora::win::GetCursorMoveRecord().last.x, screen.x);
    EXPECT_EQ(stitchora::win::GetCursorMoveRecord().last.y, screen.y);
    // With Ctrl held the needle point wins over the grid.
    stitchora::win::NoteKeyDown(VK_CONTROL);
    // The press lands at (122, 91), off the needle by 2 and 1 pixels, so an exact match in ptStart
    // can't come from the pointer position.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKEPOINTLPARAM(122, 91));
    stitchora::win::NoteKeyUp(VK_CONTROL);
    EXPECT_EQ(Output().bStartPoint, 1);
    EXPECT_EQ(Output().ptStart.x, needle.x);
    EXPECT_EQ(Output().ptStart.y, needle.y);
    EXPECT_EQ(view->m_nTool, 16);
}

TEST_F(StartPointTest, AnotherToolCancelsAndAZoomParksIt) {
    view->SendMessage(WM_COMMAND, kSetStart, 0);
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::ToolPick), 0);
    EXPECT_EQ(view->m_nTool, 1);
    EXPECT_EQ(view->PlacementPart().m_bStartPointInput, 0);
    EXPECT_EQ(Output().bStartPoint, 0);

    view->SendMessage(WM_COMMAND, kSetStart, 0);
    ASSERT_EQ(view->m_nTool, 40);
    // Zooming changes the tool to 2 but leaves m_bStartPointInput at 1, so the flag alone doesn't
    // tell that tool 40 is active; the set command then returns to it.
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::ZoomIn), 0);
    ASSERT_EQ(view->m_nTool, 2);
    EXPECT_EQ(view->PlacementPart().m_bStartPointInput, 1);
    view->SendMessage(WM_COMMAND, kSetStart, 0);
    EXPECT_EQ(view->m_nTool, 40);
    EXPECT_EQ(view->PlacementPart().m_bStartPointInput, 1);
}

TEST_F(StartPointTest, ClearingNeedsAStartPointAndDropsTheFlag) {
    EXPECT_FALSE(Enabled(kClearStart));
    // Sets the point directly through the design commands, without entering the tool, so only the
    // stored start point can enable the clear command.
    view->CommandGroups().Design().SetDesignStartPoint(300, 400);
    ASSERT_TRUE(Enabled(kClearStart));
    view->SendMessage(WM_COMMAND, kClearStart, 0);
    EXPECT_EQ(Output().bStartPoint, 0);
    EXPECT_FALSE(Enabled(kClearStart));
    EXPECT_TRUE(Enabled(kSetStart));
}

}  // namespace test_file_view_placementtools_test
