// The navigation tools offscreen: zoom by a click or a rectangle in both
// input modes, the parked tool coming back with its capture and cursor,
// the temporary navigation, the zoom popup of the right button, the
// real-time zoom's smallest step and zooming at the cursor. Then each tool
// driven through its class alone on a stub context.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/profileaccess.h"
#include "foundation/settings.h"
#include "platform/base/profile.h"
#include "platform/win/cwnd.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/shortcuts.h"
#include "tests/support/tempprofile.h"
#include "tests/view/stubtoolcontext.h"
#include "view/drawingview.h"
#include "view/tools/navigation/navigationtools.h"

namespace test_file_view_navigationtools_test {

namespace {

constexpr int kClientW = 300;
constexpr int kClientH = 200;

// The zoom popup as a person would see it: which items are greyed.
class PopupWatcher : public stitchora::win::TestDriver {
public:
    // Reads the greyed states while the menu is offered and returns 0, which names no command, so
    // the popup is seen without any of its items being run. The counter tells one popup from none
    // or several.
    UINT ChoosePopupItem(const CMenu& menu) override {
        ++shown;
        title = menu.GetMenuItemCount();
        selectionGreyed = (menu.GetMenuState(CommandNumber(CommandId::ZoomSelection), MF_BYCOMMAND) & MF_GRAYED) != 0;
        previousGreyed = (menu.GetMenuState(CommandNumber(CommandId::ZoomPreviousView), MF_BYCOMMAND) & MF_GRAYED) != 0;
        return 0;
    }
    int shown = 0;
    int title = 0;
    bool selectionGreyed = false;
    bool previousGreyed = false;
};

// The view with the commands it sends to itself noted.
class NotingView : public CDrawingView {
public:
    // Catches the two zoom commands about the centre, 32829 for in and 32828 for out, and reports
    // them as handled, so the zoom itself is not done. A call with a non-null info only asks who
    // would handle the command; it goes to the base class like everything else, otherwise a query
    // would be noted as a command.
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        if (code == CN_COMMAND && !info && (id == 32828 || id == 32829)) {
            sent.push_back(id);
            return TRUE;
        }
        return CDrawingView::OnCmdMsg(id, code, extra, info);
    }
    std::vector<UINT> sent;
};

// Runs the tools inside a real frame and view window. Mouse and Command use SendMessage, which
// returns only after the handler has finished, so a check may follow on the next line without
// pumping messages.
class NavigationToolsTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        m_oldDriver = stitchora::win::SetTestDriver(&popup);
        // The input mode is shared by the whole program and not held by the view, so a test that
        // changes it would otherwise change the tests after it.
        m_oldInputMode = m_nZoomInputMode;
        // The frames and the view are made with new and ended with DestroyWindow alone: MFC
        // windows of these kinds delete themselves once their window is gone, so a delete in
        // TearDown would free them twice.
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        winApp.m_pMainWnd = main;
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new NotingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
        // The starting tool is the polyline tool with no operation under way. The zoom commands
        // park it, and the tests look for 16 again to see that it was resumed.
        view->m_nTool = 16;
        view->m_nToolState = 0;
    }
    void TearDown() override {
        ReleaseCapture();
        frame->DestroyWindow();
        main->DestroyWindow();
        winApp.m_pMainWnd = nullptr;
        m_nZoomInputMode = m_oldInputMode;
        stitchora::win::SetTestDriver(m_oldDriver);
        TempProfileTest::TearDown();
    }
    // Points are client pixels and flags name the buttons held when the message is sent, so a left
    // press carries MK_LBUTTON and its release 0.
    void Mouse(UINT msg, UINT flags, int x, int y) { view->SendMessage(msg, flags, MAKEPOINTLPARAM(x, y)); }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    // Gives the design point under a pixel at the present zoom and scroll. Taken before and after
    // a zoom at the same pixel, the two values show whether the zoom was made about that point.
    POINT DesignAt(int x, int y) {
        POINT p = {x, y};
        view->Viewport().DeviceToDesign(p);
        return p;
    }

    CWinApp winApp;
    PopupWatcher popup;
    stitchora::win::TestDriver* m_oldDriver = nullptr;
    int m_oldInputMode = 0;
    CDrawingDoc doc;
    CMainFrame* main = nullptr;
    CFrameWnd* frame = nullptr;
    NotingView* view = nullptr;
};

TEST_F(NavigationToolsTest, DragModeClickZoomsByTwoAboutThePointAndReturnsToTheParkedTool) {
    m_nZoomInputMode = 0;
    const double before = doc.m_dZoom;
    const POINT under = DesignAt(120, 90);
    const CPoint scroll = view->GetScrollPosition();
    Command(CommandNumber(CommandId::ZoomIn));
    ASSERT_EQ(view->m_nTool, 2);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 120, 90);
    EXPECT_EQ(CWnd::GetCapture(), view);
    Mouse(WM_LBUTTONUP, 0, 120, 90);
    EXPECT_DOUBLE_EQ(doc.m_dZoom, 2 * before);
    const POINT after = DesignAt(120, 90);
    EXPECT_NEAR(after.x, under.x, 10);
    EXPECT_NEAR(after.y, under.y, 10);
    EXPECT_EQ(view->m_nTool, 16) << "the parked polyline tool is back";
    EXPECT_NE(CWnd::GetCapture(), view) << "the polyline tool held no capture";
    // The view before the zoom is the previous view.
    ASSERT_EQ(view->Viewport().HasPreviousView(1), 1);
    Command(CommandNumber(CommandId::ZoomPreviousView));
    EXPECT_DOUBLE_EQ(doc.m_dZoom, before);
    EXPECT_EQ(view->GetScrollPosition(), scroll);
}

// An operation in progress is interrupted by a navigation and then continued. Tool 28, sub-state
// 16, the capture and the cross cursor must all be found again after a single click zoom, or the
// interrupted operation could not go on.
TEST_F(NavigationToolsTest, TemporaryNavigationGivesCaptureAndCursorBack) {
    m_nZoomInputMode = 0;
    view->m_nTool = 28;
    view->m_nToolState = 16;
    view->SetCapture();
    EXPECT_EQ(view->ToolChoice().BeginTemporaryNavigation(0, 16, IDC_CROSS), 1);
    EXPECT_EQ(view->m_nTool, 2) << "the options' default navigation tool zooms in";
    EXPECT_EQ(view->Input().m_nKeyResult, 16);
    EXPECT_NE(CWnd::GetCapture(), view) << "parking releases the capture";
    EXPECT_EQ(view->m_nToolState, 16) << "the interrupted operation keeps its sub-state";
    const double before = doc.m_dZoom;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 60, 60);
    Mouse(WM_LBUTTONUP, 0, 60, 60);
    EXPECT_DOUBLE_EQ(doc.m_dZoom, 2 * before);
    EXPECT_EQ(view->m_nTool, 28);
    EXPECT_EQ(view->m_nToolState, 16);
    EXPECT_EQ(CWnd::GetCapture(), view);
    EXPECT_EQ(GetCursor(), LoadStandardCursor(IDC_CROSS));
    EXPECT_EQ(view->ToolChoice().m_navParking.parked, 0);
    EXPECT_EQ(view->ToolChoice().m_navParking.capture, -1);
}

// Mode 1 needs two clicks: the first press and release only set a corner, moves without a button
// stretch the rectangle, and the second press zooms at once without waiting for its release.
TEST_F(NavigationToolsTest, ClickClickModeShowsTheRectangleWithoutAButtonAndZoomsToIt) {
    m_nZoomInputMode = 1;
    Command(CommandNumber(CommandId::ZoomIn));
    const double before = doc.m_dZoom;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 50, 40);
    Mouse(WM_LBUTTONUP, 0, 50, 40);
    EXPECT_EQ(doc.m_dZoom, before) << "the first click only anchors";
    Mouse(WM_MOUSEMOVE, 0, 110, 80);
    auto* zoom = dynamic_cast<CZoomRectTool*>(view->Tools().GetCurrentTool());
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(zoom->RectangleShown()) << "the dashed rectangle follows with no button held";
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 110, 80);
    // The rectangle runs from (50, 40) to (110, 80). Fitting it into 300 x 200 gives 300 / 60 = 5,
    // well above the factor 2 of a plain click, so the two kinds of zoom cannot be confused here.
    EXPECT_GT(doc.m_dZoom, 2 * before) << "a 60 x 40 rectangle fills the window";
    EXPECT_EQ(view->m_nTool, 16);
}

TEST_F(NavigationToolsTest, ClickClickDoubleClickAtTheFirstCornerZoomsByTwo) {
    m_nZoomInputMode = 1;
    Command(CommandNumber(CommandId::ZoomIn));
    const double before = doc.m_dZoom;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 70, 70);
    Mouse(WM_LBUTTONUP, 0, 70, 70);
    // In a double click Windows sends WM_LBUTTONDBLCLK in place of the second WM_LBUTTONDOWN, so
    // the tool has to take this message as its second corner. Both corners coincide, which makes
    // it a click that zooms by two.
    Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, 70, 70);
    Mouse(WM_LBUTTONUP, 0, 70, 70);
    EXPECT_DOUBLE_EQ(doc.m_dZoom, 2 * before);
    EXPECT_EQ(view->m_nTool, 16);
}

// Shift switches the mode between 0 and 1 while no rectangle is under way and leaves 12 as the key
// result. Once a press holds the capture the mode must stay as it is, since the rest of the
// rectangle is read by its rules.
TEST_F(NavigationToolsTest, ShiftTogglesTheInputModeOnlyWithoutTheCapture) {
    Command(CommandNumber(CommandId::ZoomIn));
    m_nZoomInputMode = 0;
    view->SendMessage(WM_KEYDOWN, VK_SHIFT, 1);
    EXPECT_EQ(m_nZoomInputMode, 1);
    EXPECT_EQ(view->Input().m_nKeyResult, 12);
    view->SendMessage(WM_KEYDOWN, VK_SHIFT, 1);
    EXPECT_EQ(m_nZoomInputMode, 0);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 70, 70);  // a rectangle in progress
    view->SendMessage(WM_KEYDOWN, VK_SHIFT, 1);
    EXPECT_EQ(m_nZoomInputMode, 0);
    view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(view->Input().m_nKeyResult, 22);
    EXPECT_NE(CWnd::GetCapture(), view);
    EXPECT_EQ(view->m_nTool, 16) << "Esc ends the zoom without zooming and resumes";
}

TEST_F(NavigationToolsTest, RightReleaseShowsTheZoomPopupWithItsItemsGreyed) {
    view->m_nTool = 38;
    view->ToolChoice().m_nZoomToolMode = 2986;
    // Cleared first, so that the 1 found after the release can only have been set while the right
    // button was handled.
    main->m_bSuppressContextMenu = 0;
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 80, 80);
    Mouse(WM_RBUTTONUP, 0, 80, 80);
    EXPECT_EQ(popup.shown, 1);
    EXPECT_EQ(popup.title, 12) << "the items and separators of the zoom popup";
    EXPECT_TRUE(popup.selectionGreyed) << "nothing is selected";
    EXPECT_TRUE(popup.previousGreyed) << "no view history";
    EXPECT_EQ(main->m_bSuppressContextMenu, 1);
    EXPECT_EQ(main->IsMenuTracking(), 0);
    EXPECT_EQ(view->m_nTool, 38) << "the zoom tool stays";
}

TEST_F(NavigationToolsTest, RealtimeZoomAppliesNoChangeOfAThousandthOrLess) {
    Command(CommandNumber(CommandId::ZoomRealtime));
    // A low zoom is needed here: at 0.2 one pixel adds about 0.0007, while at 1.0 it would add
    // about 0.0035 and pass the limit of a thousandth.
    const double start = 0.2;
    doc.m_dZoom = start;  // one pixel up multiplies the zoom by 2^(1/200): 0.0007 more
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 150, 100);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 150, 99);
    EXPECT_EQ(doc.m_dZoom, start);
    // The zoom follows the distance from the press at y 100, not from the last move, so the pixel
    // that was not applied is not lost. 50 pixels up give 0.2 x 2^0.25, about 0.238.
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 150, 50);
    EXPECT_NEAR(doc.m_dZoom, start * std::exp2(50 / 200.0), 1e-9);
    Mouse(WM_LBUTTONUP, 0, 150, 50);
    EXPECT_EQ(view->m_nTool, 16);
    EXPECT_NE(CWnd::GetCapture(), view);
}

// With the option off the command is passed on as the zoom about the centre, which NotingView
// catches. With the option on the view zooms by itself about the pointer and sends nothing.
TEST_F(NavigationToolsTest, ZoomAtCursorCommandByTheOption) {
    Command(CommandNumber(CommandId::ZoomInAtCursor));
    EXPECT_EQ(view->sent, std::vector<UINT>{32829}) << "option off: zoom about the centre";
    Command(CommandNumber(CommandId::ZoomOutAtCursor));
    EXPECT_EQ(view->sent, (std::vector<UINT>{32829, 32828}));

    // The switch in force is the shortcut table's, not the one stored.
    ASSERT_TRUE(app.WriteProfileIntText("SYSPARA_SHORTCUT", "m_bZoomAtCursor", 1));
    view->sent.clear();
    Command(CommandNumber(CommandId::ZoomInAtCursor));
    EXPECT_EQ(view->sent, std::vector<UINT>{32829}) << "stored on, table off: about the centre";
    main->GetShortcutTable().m_bZoomAtCursor = 1;
    // The stored value is now the opposite of the table's, so reading the profile instead of the
    // table would give the zoom about the centre and fail the checks below.
    ASSERT_TRUE(app.WriteProfileIntText("SYSPARA_SHORTCUT", "m_bZoomAtCursor", 0));
    POINT screen = {150, 100};
    view->ClientToScreen(&screen);
    // The command message has no point in it, so the pointer itself must be moved, in screen
    // coordinates. It is read back because the rest of the test means nothing if it did not
    // arrive.
    SetCursorPos(screen.x, screen.y);
    POINT now;
    GetCursorPos(&now);
    if (now.x != screen.x || now.y != screen.y) GTEST_SKIP() << "the platform does not move the pointer";
    view->sent.clear();
    const double before = doc.m_dZoom;
    const POINT under = DesignAt(150, 100);
    Command(CommandNumber(CommandId::ZoomInAtCursor));
    EXPECT_TRUE(view->sent.empty());
    EXPECT_DOUBLE_EQ(doc.m_dZoom, 2 * before);
    const POINT after = DesignAt(150, 100);
    EXPECT_NEAR(after.x, under.x, 10);
    EXPECT_NEAR(after.y, under.y, 10);
    EXPECT_EQ(view->m_nTool, 16);
}


// ---------------------------------------------------------------- the tool classes alone

using tooltest::StubToolContext;

// Tools built straight on a stub context, with no window or document. The stub records what a tool
// asks for, so a test checks the requests and not their effect on a view.
class NavigationToolClassTest : public ::testing::Test {
protected:
    void SetUp() override { m_oldInputMode = m_nZoomInputMode; }
    void TearDown() override { m_nZoomInputMode = m_oldInputMode; }
    StubToolContext ctx;
    int m_oldInputMode = 0;
};

// A press and a release at the same point, or a rectangle within the drag
// threshold, zoom by the tool's factor about the press point; the tool gives
// the view back to the parked tool only when chosen by its own command.
TEST_F(NavigationToolClassTest, ClickZoomsByTheToolsFactorAndResumesOnlyAsItsOwnTool) {
    struct Case {
        const char* name;
        bool zoomIn;
        // The tool the view is said to have chosen. With 2 or 3 the zoom is its own command and
        // resumes the parked tool; 38 means the zoom tool is using it and has to stay chosen.
        int toolId;
        // At (62, 41) the release is 2 and 1 pixels off the press, too little for a rectangle, yet
        // the zoom is still made about the press point (60, 40).
        POINT release;
        double factor;
        int resumes;
    } const cases[] = {
        {"zoom in", true, 2, {60, 40}, 2.0, 1},
        {"zoom out", false, 3, {60, 40}, 0.5, 1},
        {"zoom in within the threshold", true, 2, {62, 41}, 2.0, 1},
        {"zoom in serving the zoom tool", true, 38, {60, 40}, 2.0, 0},
    };
    for (const Case& c : cases) {
        StubToolContext stub;
        stub.toolId = c.toolId;
        m_nZoomInputMode = 0;
        CZoomRectTool tool(stub, c.zoomIn);
        tool.OnPress(MK_LBUTTON, {60, 40});
        EXPECT_TRUE(stub.captured) << c.name;
        EXPECT_EQ(tool.GetStep(), CZoomRectTool::Step::Anchored) << c.name;
        tool.OnMove(MK_LBUTTON, c.release);
        tool.OnRelease(0, c.release);
        ASSERT_EQ(stub.zooms.size(), 1u) << c.name;
        EXPECT_EQ(stub.zooms[0].kind, "at") << c.name;
        EXPECT_EQ(stub.zooms[0].a.x, 60) << c.name;
        EXPECT_EQ(stub.zooms[0].a.y, 40) << c.name;
        EXPECT_EQ(stub.zooms[0].factor, c.factor) << c.name;
        EXPECT_FALSE(stub.captured) << c.name;
        EXPECT_EQ(stub.overlayDraws, 0) << c.name << ": no rectangle is drawn for a click";
        EXPECT_EQ(stub.viewsRecorded, 1) << c.name;
        EXPECT_EQ(stub.resumes, c.resumes) << c.name;
        EXPECT_EQ(tool.GetStep(), CZoomRectTool::Step::Idle) << c.name;
    }
}

TEST_F(NavigationToolClassTest, DragDrawsTheDashedRectangleAndZoomsToIt) {
    for (const bool zoomIn : {true, false}) {
        StubToolContext stub;
        stub.toolId = zoomIn ? 2 : 3;
        m_nZoomInputMode = 0;
        CZoomRectTool tool(stub, zoomIn);
        tool.OnPress(MK_LBUTTON, {50, 40});
        tool.OnMove(0, {90, 70});
        EXPECT_FALSE(tool.RectangleShown()) << "the drag input follows only with the button held";
        tool.OnMove(MK_LBUTTON, {90, 70});
        EXPECT_TRUE(tool.RectangleShown());
        EXPECT_EQ(stub.overlayDraws, 1);
        tool.OnMove(MK_LBUTTON, {110, 80});
        // Drawing the same dashed rectangle a second time removes it. The first move draws once,
        // the second erases and draws again, making 3, and the release erases once more, making 4;
        // an even count therefore means that nothing is left on the window.
        EXPECT_EQ(stub.overlayDraws, 3) << "the previous rectangle is erased before the next";
        tool.OnRelease(0, {110, 80});
        EXPECT_EQ(stub.overlayDraws % 2, 0) << "the rectangle leaves the window";
        EXPECT_FALSE(tool.RectangleShown());
        ASSERT_EQ(stub.zooms.size(), 1u);
        EXPECT_EQ(stub.zooms[0].kind, zoomIn ? "into" : "out of");
        EXPECT_EQ(stub.zooms[0].a.x, 50);
        EXPECT_EQ(stub.zooms[0].a.y, 40);
        EXPECT_EQ(stub.zooms[0].b.x, 110);
        EXPECT_EQ(stub.zooms[0].b.y, 80);
        EXPECT_EQ(stub.resumes, 1);
    }
}

TEST_F(NavigationToolClassTest, ClickClickInputWaitsForTheSecondCorner) {
    m_nZoomInputMode = 1;
    ctx.toolId = 2;
    CZoomRectTool tool(ctx, true);
    tool.OnPress(MK_LBUTTON, {50, 40});
    tool.OnRelease(0, {50, 40});
    EXPECT_EQ(tool.GetStep(), CZoomRectTool::Step::Released);
    EXPECT_TRUE(ctx.zooms.empty()) << "the first click only anchors";
    tool.OnMove(0, {110, 80});
    EXPECT_TRUE(tool.RectangleShown()) << "no button is needed to draw the rectangle";
    // This press lies 10 pixels beyond the last move in both directions, so the corner in the
    // request shows that the press point is used and not the last point drawn.
    tool.OnPress(MK_LBUTTON, {120, 90});
    ASSERT_EQ(ctx.zooms.size(), 1u);
    EXPECT_EQ(ctx.zooms[0].kind, "into");
    EXPECT_EQ(ctx.zooms[0].b.x, 120) << "the second press is the second corner";
    EXPECT_EQ(ctx.zooms[0].b.y, 90);
    EXPECT_EQ(ctx.overlayDraws % 2, 0);
    EXPECT_EQ(tool.GetStep(), CZoomRectTool::Step::Idle);
    EXPECT_FALSE(ctx.captured);
}

TEST_F(NavigationToolClassTest, ShiftSwitchesTheInputOnlyBetweenRectanglesAndEscZoomsNothing) {
    m_nZoomInputMode = 0;
    ctx.toolId = 2;
    CZoomRectTool tool(ctx, true);
    tool.OnKeyDown(VK_SHIFT, 1, 0);
    EXPECT_EQ(m_nZoomInputMode, 1);
    EXPECT_EQ(ctx.keyResult, 12);
    tool.OnKeyDown(VK_SHIFT, 1, 0);
    EXPECT_EQ(m_nZoomInputMode, 0);
    ctx.keyResult = 0;
    tool.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(ctx.keyResult, 0) << "Esc without a rectangle or a waiting operation does nothing";
    tool.OnPress(MK_LBUTTON, {70, 70});
    tool.OnMove(MK_LBUTTON, {120, 100});
    tool.OnKeyDown(VK_SHIFT, 1, 0);
    EXPECT_EQ(m_nZoomInputMode, 0) << "not while a rectangle is drawn";
    tool.OnKeyDown(VK_ESCAPE, 1, 0);
    EXPECT_EQ(ctx.keyResult, 22);
    EXPECT_TRUE(ctx.zooms.empty());
    EXPECT_FALSE(ctx.captured);
    EXPECT_EQ(ctx.overlayDraws % 2, 0);
    EXPECT_EQ(ctx.resumes, 1);
}

TEST_F(NavigationToolClassTest, PanMovesTheDesignWithThePointerWhileTheButtonIsHeld) {
    ctx.toolId = 4;
    CPanTool tool(ctx);
    tool.OnMove(MK_LBUTTON, {40, 40});
    EXPECT_TRUE(ctx.pans.empty()) << "no press, no pan";
    tool.OnPress(MK_LBUTTON, {100, 100});
    EXPECT_EQ(ctx.viewsNoted, 1) << "the view before the pan goes into the history";
    EXPECT_EQ(tool.GetStep(), CPanTool::Step::Dragging);
    // The request is the previous point minus the new one: 100 - 90 = 10 and 100 - 95 = 5, then 90
    // - 70 = 20 and 95 - 95 = 0. Measured from the press, the second would be 30 and 5 and the
    // design would run ahead of the pointer.
    tool.OnMove(MK_LBUTTON, {90, 95});
    tool.OnMove(MK_LBUTTON, {70, 95});
    ASSERT_EQ(ctx.pans.size(), 2u);
    EXPECT_EQ(ctx.pans[0].move.cx, 10);
    EXPECT_EQ(ctx.pans[0].move.cy, 5);
    EXPECT_EQ(ctx.pans[1].move.cx, 20) << "each step from the previous point";
    EXPECT_EQ(ctx.pans[1].move.cy, 0);
    tool.OnRelease(0, {70, 95});
    EXPECT_FALSE(ctx.captured);
    EXPECT_EQ(ctx.viewsRecorded, 1);
    EXPECT_EQ(ctx.resumes, 1);
    EXPECT_EQ(tool.GetStep(), CPanTool::Step::Idle);
}

TEST_F(NavigationToolClassTest, RealtimeZoomDragsFromThePressPointAndItsZoom) {
    ctx.toolId = 38;  // serving the zoom tool: it stays
    CRealtimeZoomTool tool(ctx);
    tool.OnPress(MK_LBUTTON, {150, 100});
    tool.OnMove(MK_LBUTTON, {150, 50});
    ASSERT_EQ(ctx.zooms.size(), 1u);
    EXPECT_EQ(ctx.zooms[0].kind, "drag");
    EXPECT_EQ(ctx.zooms[0].a.y, 100) << "the anchor is the press point";
    EXPECT_EQ(ctx.zooms[0].b.y, 50);
    // The stub takes one pixel as ten design units, so the press at (150, 100) becomes (1500,
    // 1000). The anchor belongs to the press and does not follow the moving pointer.
    EXPECT_EQ(ctx.dragAnchorDesign.x, 1500);
    EXPECT_EQ(ctx.dragAnchorDesign.y, 1000);
    tool.OnRelease(0, {150, 50});
    EXPECT_FALSE(ctx.captured);
    EXPECT_EQ(ctx.resumes, 0);
}

TEST_F(NavigationToolClassTest, RightReleaseDeleteAndCursor) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CNavigationTool>(StubToolContext&)> make;
        int id;
        int cursor;
    } const cases[] = {
        {"zoom in", [](StubToolContext& c) { return std::make_unique<CZoomRectTool>(c, true); }, 2, 144},
        {"zoom out", [](StubToolContext& c) { return std::make_unique<CZoomRectTool>(c, false); }, 3, 145},
        {"pan", [](StubToolContext& c) { return std::make_unique<CPanTool>(c); }, 4, 146},
        {"real-time zoom", [](StubToolContext& c) { return std::make_unique<CRealtimeZoomTool>(c); }, 5, 147},
    };
    for (const Case& c : cases) {
        StubToolContext stub;
        auto tool = c.make(stub);
        EXPECT_EQ(tool->OnRightRelease(0, {10, 10}), 1) << c.name;
        EXPECT_EQ(stub.zoomMenus, 1) << c.name;
        EXPECT_EQ(tool->SetCursor(), 1) << c.name;
        EXPECT_EQ(stub.cursor, c.cursor) << c.name;
        tool->OnKeyDown(VK_DELETE, 1, 0);
        EXPECT_EQ(stub.deletes, 1) << c.name;
        // The deletes counter holds requests, including this one that found nothing to delete; the
        // key result changes only when the context has something deletable.
        EXPECT_EQ(stub.keyResult, 0) << c.name << ": nothing was deleted";
        stub.selectionDeletable = true;
        tool->OnKeyDown(VK_DELETE, 1, 0);
        EXPECT_EQ(stub.keyResult, 1) << c.name;
        // Abandoned with the button held: no zoom, the view recorded, the parked tool back.
        stub.toolId = c.id;
        tool->OnPress(MK_LBUTTON, {20, 20});
        // Abandon is not a release: letting go at the press point would make the rectangle tools
        // zoom, but here no zoom may be requested, while the capture, the recorded view and the
        // parked tool are dealt with as at a normal end.
        tool->Abandon();
        EXPECT_FALSE(stub.captured) << c.name;
        EXPECT_TRUE(stub.zooms.empty()) << c.name;
        EXPECT_EQ(stub.viewsRecorded, 1) << c.name;
        EXPECT_EQ(stub.resumes, 1) << c.name;
    }
}

}  // namespace

}  // namespace test_file_view_navigationtools_test
