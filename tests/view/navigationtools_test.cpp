// The navigation tools offscreen: zoom by a click or a rectangle in both
// input modes, the parked tool coming back with its capture and cursor,
// the temporary navigation, the zoom popup of the right button, the
// real-time zoom's smallest step and zooming at the cursor.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "document/drawingdoc.h"
#include "foundation/profileaccess.h"
#include "foundation/settings.h"
#include "platform/base/profile.h"
#include "platform/win/cwnd.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "tests/support/tempprofile.h"
#include "view/drawingview.h"

namespace test_file_view_navigationtools_test {

namespace {

constexpr int kClientW = 300;
constexpr int kClientH = 200;

// The zoom popup as a person would see it: which items are greyed.
class PopupWatcher : public stitchora::win::TestDriver {
public:
    UINT ChoosePopupItem(const CMenu& menu) override {
        ++shown;
        title = menu.GetMenuItemCount();
        selectionGreyed = (menu.GetMenuState(ID_VIEW_ZOOM_SELECTION, MF_BYCOMMAND) & MF_GRAYED) != 0;
        previousGreyed = (menu.GetMenuState(ID_VIEW_PREVIOUS, MF_BYCOMMAND) & MF_GRAYED) != 0;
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
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        if (code == CN_COMMAND && !info && (id == 32828 || id == 32829)) {
            sent.push_back(id);
            return TRUE;
        }
        return CDrawingView::OnCmdMsg(id, code, extra, info);
    }
    std::vector<UINT> sent;
};

class NavigationToolsTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        m_oldDriver = stitchora::win::SetTestDriver(&popup);
        m_oldInputMode = m_nZoomInputMode;
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        winApp.m_pMainWnd = main;
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new NotingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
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
    void Mouse(UINT msg, UINT flags, int x, int y) { view->SendMessage(msg, flags, MAKEPOINTLPARAM(x, y)); }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    POINT DesignAt(int x, int y) {
        POINT p = {x, y};
        view->DeviceToDesign(p);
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
    Command(ID_NAV_ZOOM_IN);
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
    ASSERT_EQ(view->HasPreviousView(1), 1);
    Command(ID_VIEW_PREVIOUS);
    EXPECT_DOUBLE_EQ(doc.m_dZoom, before);
    EXPECT_EQ(view->GetScrollPosition(), scroll);
}

TEST_F(NavigationToolsTest, TemporaryNavigationGivesCaptureAndCursorBack) {
    m_nZoomInputMode = 0;
    view->m_nTool = 28;
    view->m_nToolState = 16;
    view->SetCapture();
    EXPECT_EQ(view->BeginTemporaryNavigation(0, 16, IDC_CROSS), 1);
    EXPECT_EQ(view->m_nTool, 2) << "the options' default navigation tool zooms in";
    EXPECT_EQ(view->m_nKeyResult, 16);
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
    EXPECT_EQ(view->m_navParking.parked, 0);
    EXPECT_EQ(view->m_navParking.capture, -1);
}

TEST_F(NavigationToolsTest, ClickClickModeShowsTheRectangleWithoutAButtonAndZoomsToIt) {
    m_nZoomInputMode = 1;
    Command(ID_NAV_ZOOM_IN);
    const double before = doc.m_dZoom;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 50, 40);
    Mouse(WM_LBUTTONUP, 0, 50, 40);
    EXPECT_EQ(doc.m_dZoom, before) << "the first click only anchors";
    Mouse(WM_MOUSEMOVE, 0, 110, 80);
    EXPECT_EQ(view->m_navTrack.shown, 1) << "the dashed rectangle follows with no button held";
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 110, 80);
    EXPECT_GT(doc.m_dZoom, 2 * before) << "a 60 x 40 rectangle fills the window";
    EXPECT_EQ(view->m_nTool, 16);
    EXPECT_EQ(view->m_navTrack.shown, 0);
}

TEST_F(NavigationToolsTest, ClickClickDoubleClickAtTheFirstCornerZoomsByTwo) {
    m_nZoomInputMode = 1;
    Command(ID_NAV_ZOOM_IN);
    const double before = doc.m_dZoom;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 70, 70);
    Mouse(WM_LBUTTONUP, 0, 70, 70);
    Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, 70, 70);
    Mouse(WM_LBUTTONUP, 0, 70, 70);
    EXPECT_DOUBLE_EQ(doc.m_dZoom, 2 * before);
    EXPECT_EQ(view->m_nTool, 16);
}

TEST_F(NavigationToolsTest, ShiftTogglesTheInputModeOnlyWithoutTheCapture) {
    Command(ID_NAV_ZOOM_IN);
    m_nZoomInputMode = 0;
    view->SendMessage(WM_KEYDOWN, VK_SHIFT, 1);
    EXPECT_EQ(m_nZoomInputMode, 1);
    EXPECT_EQ(view->m_nKeyResult, 12);
    view->SendMessage(WM_KEYDOWN, VK_SHIFT, 1);
    EXPECT_EQ(m_nZoomInputMode, 0);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 70, 70);  // a rectangle in progress
    view->SendMessage(WM_KEYDOWN, VK_SHIFT, 1);
    EXPECT_EQ(m_nZoomInputMode, 0);
    view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(view->m_nKeyResult, 22);
    EXPECT_NE(CWnd::GetCapture(), view);
    EXPECT_EQ(view->m_nTool, 16) << "Esc ends the zoom without zooming and resumes";
}

TEST_F(NavigationToolsTest, RightReleaseShowsTheZoomPopupWithItsItemsGreyed) {
    view->m_nTool = 38;
    view->m_nZoomToolMode = 2986;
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
    Command(ID_NAV_REALTIME_ZOOM);
    const double start = 0.2;
    doc.m_dZoom = start;  // one pixel up multiplies the zoom by 2^(1/200): 0.0007 more
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 150, 100);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 150, 99);
    EXPECT_EQ(doc.m_dZoom, start);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 150, 50);
    EXPECT_NEAR(doc.m_dZoom, start * std::exp2(50 / 200.0), 1e-9);
    Mouse(WM_LBUTTONUP, 0, 150, 50);
    EXPECT_EQ(view->m_nTool, 16);
    EXPECT_NE(CWnd::GetCapture(), view);
}

TEST_F(NavigationToolsTest, ZoomAtCursorCommandByTheOption) {
    Command(ID_ZOOM_IN_AT_CURSOR);
    EXPECT_EQ(view->sent, std::vector<UINT>{32829}) << "option off: zoom about the centre";
    Command(ID_ZOOM_OUT_AT_CURSOR);
    EXPECT_EQ(view->sent, (std::vector<UINT>{32829, 32828}));

    ASSERT_TRUE(app.WriteProfileIntText("SYSPARA_SHORTCUT", "m_bZoomAtCursor", 1));
    POINT screen = {150, 100};
    view->ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    POINT now;
    GetCursorPos(&now);
    if (now.x != screen.x || now.y != screen.y) GTEST_SKIP() << "the platform does not move the pointer";
    view->sent.clear();
    const double before = doc.m_dZoom;
    const POINT under = DesignAt(150, 100);
    Command(ID_ZOOM_IN_AT_CURSOR);
    EXPECT_TRUE(view->sent.empty());
    EXPECT_DOUBLE_EQ(doc.m_dZoom, 2 * before);
    const POINT after = DesignAt(150, 100);
    EXPECT_NEAR(after.x, under.x, 10);
    EXPECT_NEAR(after.y, under.y, 10);
    EXPECT_EQ(view->m_nTool, 16);
}

}  // namespace

}  // namespace test_file_view_navigationtools_test
