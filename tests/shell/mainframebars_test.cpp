// The main frame's control bars: creation order and titles, the first-run
// arrangement, the layout and size keys of the profile, the property bar's
// re-creation and the hiding of every bar for full-screen display.
#include <algorithm>
#include <set>

#include "document/objectparamset.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/profile.h"
#include "platform/base/stringtable.h"
#include "platform/win/bars/controlbar.h"
#include "shell/fullscreen.h"
#include "shell/mainframe.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "platform/win/winprivate.h"
#include "ui/bars/ncmachinebar.h"
#include "ui/bars/propertybar.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace test_file_shell_mainframebars_test {

namespace {

using namespace mainframetest;

// The bar ids of each row of a dock bar, rows in order.
std::vector<std::vector<int>> DockRows(CFrameWnd* frame, UINT side) {
    std::vector<std::vector<int>> out;
    auto* dock = dynamic_cast<CDockBar*>(frame->GetControlBar(side));
    if (!dock) return out;
    for (const auto& row : dock->Rows()) {
        std::vector<int> ids;
        for (CControlBar* bar : row) ids.push_back(bar->GetDlgCtrlID());
        out.push_back(ids);
    }
    return out;
}

CString WindowText(const CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text;
}

using Rows = std::vector<std::vector<int>>;

TEST_F(MainFrameTest, BarsAreMadeInOrderTitledAndDockedAsAtAFirstRun) {
    const std::vector<int> order = {130, 353, 142, 149, 502, 311, 315, 351, 336, 59393, 190, 2161, 4295};
    EXPECT_EQ(frame->CreatedBars(), order);
    EXPECT_EQ(frame->FindBarIndex(502), 4);
    EXPECT_EQ(frame->FindBarIndex(4295), 12);
    EXPECT_EQ(frame->FindBarIndex(777), -1);

    const int titles[CMainFrame::kToolBarCount] = {109, 4351, 110, 111, 112, 3804, 3805, 4349, 3806};
    for (int i = 0; i < CMainFrame::kToolBarCount; ++i)
        EXPECT_EQ(WindowText(frame->GetToolBar(i)), LoadResString(titles[i], 0)) << "toolbar " << i;
    EXPECT_EQ(WindowText(frame->GetColorBar()), CString("颜色工具条"));
    EXPECT_EQ(WindowText(*frame->GetMachineBar()), CString("机器工具列"));
    EXPECT_EQ(WindowText(*frame->GetPropertyBar()), CString("属性条: 页面设置"));
    EXPECT_EQ(WindowText(frame->GetToolBar(0)), CString("标准工具列"));

    EXPECT_EQ(DockRows(frame, AFX_IDW_DOCKBAR_TOP), (Rows{{130, 4295, 142}, {2161}}));
    EXPECT_EQ(DockRows(frame, AFX_IDW_DOCKBAR_LEFT), (Rows{{353, 149}, {502}}));
    EXPECT_EQ(DockRows(frame, AFX_IDW_DOCKBAR_BOTTOM), (Rows{{351, 315, 311, 336}}));
    EXPECT_EQ(DockRows(frame, AFX_IDW_DOCKBAR_RIGHT), (Rows{{190}}));
    for (int id : order) EXPECT_EQ(frame->IsBarVisible(id), 1) << id;

    // The undo and redo buttons drop down their step lists.
    CToolBar& standard = frame->GetToolBar(0);
    for (UINT id : {57643u, 57644u})
        EXPECT_TRUE(standard.GetButtonStyle(standard.CommandToIndex(id)) & TBBS_DROPDOWN) << id;
    EXPECT_FALSE(standard.GetButtonStyle(standard.CommandToIndex(57600)) & TBBS_DROPDOWN);
}

TEST_F(MainFrameTest, BarMenuAndBarCommandsShowAndHideBars) {
    // Every item of the bar menu is a bar of the frame, checked while shown.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(139));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    int items = 0;
    for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
        const UINT id = popup->GetMenuItemID(i);
        if (id == 0) continue;
        ++items;
        EXPECT_NE(frame->FindBarIndex(static_cast<int>(id)), -1) << id;
    }
    EXPECT_EQ(items, 11);
    frame->SendMessage(WM_COMMAND, 142);
    EXPECT_EQ(frame->IsBarVisible(142), 0);
    frame->SendMessage(WM_COMMAND, 142);
    EXPECT_EQ(frame->IsBarVisible(142), 1);
}

// A frame made after the profile was written, as at a later start.
class BarProfileTest : public mainframetest::LaterFrameTest {
protected:
    const CMainFrame::ToolBarEntry& Row(int id) const {
        const auto& table = made->ToolBarTable();
        return *std::find_if(table.begin(), table.end(), [id](const auto& r) { return r.nToolBarId == id; });
    }
    int RowsOf(int id) { return Row(id).pBar->GetToolBarCtrl().GetRows(); }
    void Put(const char* key, int value) { app.WriteProfileIntText("DrawingBarSet00000", key, value); }
};

TEST_F(BarProfileTest, SizeKeysGiveRowsHeldToTheButtonCount) {
    Put("TBSize_Size[353]", 2);  // nine buttons in columns of four: three rows
    Put("TBSize_Col[353]", 4);
    Put("TBSize_Size[142]", 2);  // no columns: nothing changes
    Put("TBSize_Col[142]", 0);
    Put("TBSize_Size[502]", 1);  // more rows than buttons
    Put("TBSize_Row[502]", 999);
    Put("TBSize_Size[4295]", 1);  // the machine toolbar keeps one row
    Put("TBSize_Row[4295]", 3);
    Make();
    ASSERT_EQ(made->CreatedBars().size(), 13u);
    EXPECT_EQ(Row(353).pBar->GetToolBarCtrl().GetButtonCount(), 9);
    EXPECT_EQ(RowsOf(353), 3);
    EXPECT_EQ(RowsOf(142), 1);
    EXPECT_EQ(Row(502).nRows, 12);
    EXPECT_EQ(RowsOf(502), 12);
    EXPECT_EQ(Row(4295).nRows, 1);
    EXPECT_EQ(RowsOf(4295), 1);
    // Free bars size themselves; fixed ones keep their rows.
    EXPECT_TRUE(Row(130).pBar->GetBarStyle() & CBRS_SIZE_DYNAMIC);
    EXPECT_TRUE(Row(353).pBar->GetBarStyle() & CBRS_SIZE_FIXED);
}

TEST_F(BarProfileTest, SizeKeysAreWrittenAtCloseOnlyAfterStartUp) {
    app.SetStartupComplete(false);
    Make();
    made->SaveToolBarSizes();
    EXPECT_EQ(GetProfileInt("DrawingBarSet00000", "TBSize_Size[130]", -1), -1);
    app.SetStartupComplete(true);
    made->SaveToolBarSizes();
    EXPECT_EQ(GetProfileInt("DrawingBarSet00000", "TBSize_Size[130]", -1), 0);
    EXPECT_EQ(GetProfileInt("DrawingBarSet00000", "TBSize_Size[4295]", -1), 1);
    EXPECT_EQ(GetProfileInt("DrawingBarSet00000", "TBSize_Row[4295]", -1), 1);
}

TEST_F(BarProfileTest, LayoutCountIsCutToTheSectionsThatNameABar) {
    struct Case {
        const char* name;
        int bars;               // "Bars" of the summary, -1 none
        std::vector<int> ids;   // "BarID" of sections 0, 1 ... (0: key missing)
        int expected;           // "Bars" afterwards, -1 none
    };
    const Case cases[] = {
        {"first run", -1, {}, -1},
        {"section 1 lacks its id", 4, {130, 0, 142, 149}, 1},
        {"section 2 lacks its id", 5, {130, 353, 0, 149, 502}, 2},
        {"all there", 2, {130, 353}, 2},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(path);
        if (c.bars >= 0) WriteProfileInt("DrawingBarSet00000-Summary", "Bars", c.bars);
        for (size_t k = 0; k < c.ids.size(); ++k) {
            const CString section = CString("DrawingBarSet00000-Bar") + std::to_string(k).c_str();
            WriteProfileInt(section, "Visible", 1);
            if (c.ids[k]) WriteProfileInt(section, "BarID", c.ids[k]);
        }
        CMainFrame frame;
        frame.CheckBarLayoutProfile();
        EXPECT_EQ(GetProfileInt("DrawingBarSet00000-Summary", "Bars", -1), c.expected) << c.name;
    }
}

TEST_F(BarProfileTest, SavedLayoutComesBackAtTheNextStart) {
    Make();
    made->ShowControlBar(&made->GetToolBar(2), FALSE, FALSE);
    made->SaveBarLayout();
    EXPECT_GE(GetProfileInt("DrawingBarSet00000-Summary", "Bars", 0), 13);
    made->DestroyWindow();
    made = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Make();
    EXPECT_EQ(made->IsBarVisible(142), 1);
    made->LoadBarLayout();
    EXPECT_EQ(made->IsBarVisible(142), 0);
    EXPECT_EQ(made->IsBarVisible(130), 1);
}

// ---------------------------------------------------------------- property bar

// A panel that says which object type it shows.
// ---------------------------------------------------------------- full screen

TEST(FullScreenRectTest, ClientAreaCoversTheScreen) {
    struct Case {
        CRect window, client;
        CSize screen;
        CRect expected;
    };
    const Case cases[] = {
        {{0, 0, 1280, 1024}, {8, 50, 1276, 1000}, {1280, 1024}, {-9, -51, 1286, 1050}},
        {{0, 0, 1024, 768}, {4, 30, 1020, 760}, {1024, 768}, {-5, -31, 1030, 778}},
    };
    for (const Case& c : cases) EXPECT_EQ(FullScreenRect(c.window, c.client, c.screen), c.expected);
}

TEST_F(MainFrameTest, FullScreenHidesEveryBarAndLeavingRestoresThem) {
    frame->ShowControlBar(&frame->GetToolBar(5), FALSE, FALSE);
    frame->SendMessage(WM_COMMAND, 32867);
    EXPECT_EQ(g_bFullScreen, 1);
    EXPECT_EQ(g_bFullScreenByUser, 1);
    EXPECT_EQ(frame->IsFullScreen(), 1);
    for (int id : {130, 353, 142, 149, 502, 311, 315, 351, 336, 59393, 190, 2161, 4295})
        EXPECT_EQ(frame->IsBarVisible(id), 0) << id;
    EXPECT_EQ(frame->IsBarVisible(161), 1);
    MINMAXINFO mmi{};
    frame->OnGetMinMaxInfo(&mmi);
    EXPECT_EQ(mmi.ptMaxSize.x, g_rcFullScreen.Width());
    EXPECT_EQ(mmi.ptMaxTrackSize.y, g_rcFullScreen.Height());

    frame->LeaveFullScreen();
    EXPECT_EQ(g_bFullScreen, 0);
    EXPECT_EQ(g_bFullScreenByUser, 0);
    EXPECT_EQ(frame->IsBarVisible(161), 0);
    EXPECT_EQ(frame->IsBarVisible(311), 0);
    for (int id : {130, 353, 142, 149, 502, 315, 351, 336, 59393, 190, 2161, 4295})
        EXPECT_EQ(frame->IsBarVisible(id), 1) << id;
}

TEST_F(MainFrameTest, HeldFullScreenRefusesTheCommandUntilRestored) {
    EXPECT_EQ(frame->RestoreFullScreen(), 0);
    EXPECT_EQ(g_bFullScreen, 0);
    frame->HoldFullScreen();
    EXPECT_EQ(g_bFullScreen, 1);
    frame->SendMessage(WM_COMMAND, 32867);  // F9 while held
    EXPECT_EQ(g_bFullScreen, 1);
    frame->ToggleFullScreenFrom(1);
    EXPECT_EQ(g_bFullScreen, 1);
    frame->RestoreFullScreen();
    EXPECT_EQ(g_bFullScreen, 0);
    EXPECT_EQ(frame->RestoreFullScreen(), 0);

    // The view's corner switches without marking it the user's.
    frame->ToggleFullScreenFrom(0);
    EXPECT_EQ(g_bFullScreen, 1);
    EXPECT_EQ(g_bFullScreenByUser, 0);
    frame->ToggleFullScreenFrom(0);
    EXPECT_EQ(g_bFullScreen, 1);
    frame->ToggleFullScreenFrom(1);
    EXPECT_EQ(g_bFullScreen, 0);
}

}  // namespace

// ---------------------------------------------------------------- look

namespace look {

// The screen rectangle of a window.
CRect ScreenRect(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r;
}

TEST_F(MainFrameTest, FirstRunBarsLooksAsItsTemplateSays) {
    // The frame as it stands on a 1280 x 1024 screen.
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(0, 0, 1280, 1024);
    frame->RecalcLayout();
    QCoreApplication::processEvents();
    CRect client;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    std::vector<std::pair<int, CRect>> placed;
    for (int id : frame->CreatedBars()) {
        CWnd* bar = id == 59393 ? static_cast<CWnd*>(&frame->GetStatusBar()) : frame->GetControlBar(id);
        ASSERT_NE(bar, nullptr) << id;
        const CRect r = ScreenRect(*bar);
        EXPECT_FALSE(r.IsRectEmpty()) << id;
        CRect inside;
        EXPECT_TRUE(inside.IntersectRect(&r, &client) && inside == r) << "bar " << id << " lies inside the frame";
        for (const auto& [other, rect] : placed) {
            CRect overlap;
            EXPECT_FALSE(overlap.IntersectRect(&r, &rect)) << id << " overlaps " << other;
        }
        placed.emplace_back(id, r);
    }
    // Every button of every toolbar is on screen.
    for (int i = 0; i < CMainFrame::kToolBarCount; ++i) {
        CToolBar& bar = frame->GetToolBar(i);
        CRect inner, last;
        bar.GetClientRect(&inner);
        bar.GetItemRect(bar.GetCount() - 1, &last);
        EXPECT_TRUE(inner.PtInRect(last.CenterPoint())) << "toolbar " << i;
    }
    QDir().mkpath(testsupport::UiCheckFolder());
    const QImage picture = frame->Widget()->grab().toImage();
    EXPECT_TRUE(picture.save(testsupport::UiCheckFolder() + "/frame_bars_first_run.png", "PNG"));
}

// Every button of every toolbar explains itself as the person hovers it:
// its tooltip shows and its prompt stands in the status bar, both from the
// string table; leaving the bar takes them away.
TEST_F(MainFrameTest, EveryToolbarButtonShowsItsTooltipAndPrompt) {
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(0, 0, 1280, 1024);
    frame->RecalcLayout();
    QCoreApplication::processEvents();
    // The two last buttons of the tool bar 353 stand for commands the
    // program does not know: they are hidden.
    constexpr UINT kUnknownCommands[] = {33135, 33137};
    for (UINT id : kUnknownCommands)
        EXPECT_TRUE(frame->GetToolBar(1).GetToolBarCtrl().GetState(static_cast<int>(id)) & TBSTATE_HIDDEN) << id;
    // The customise dialog's reset brings the default set back, the two
    // still hidden.
    NMHDR reset{};
    frame->GetToolBar(1).Notify(TBN_RESET, &reset);
    for (UINT id : kUnknownCommands)
        EXPECT_TRUE(frame->GetToolBar(1).GetToolBarCtrl().GetState(static_cast<int>(id)) & TBSTATE_HIDDEN) << id;
    std::vector<CToolBar*> bars;
    for (int i = 0; i < CMainFrame::kToolBarCount; ++i) bars.push_back(&frame->GetToolBar(i));
    bars.push_back(frame->GetMachineBar());
    int hovered = 0;
    for (CToolBar* bar : bars) {
        for (int i = 0; i < bar->GetCount(); ++i) {
            const UINT id = bar->GetItemID(i);
            if (id == 0 || (bar->GetButtonStyle(i) & TBBS_SEPARATOR) ||
                std::find(std::begin(kUnknownCommands), std::end(kUnknownCommands), id) != std::end(kUnknownCommands))
                continue;
            CRect r;
            bar->GetItemRect(i, &r);
            bar->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(r.CenterPoint().x, r.CenterPoint().y));
            const char* text = FindResourceString(id);
            ASSERT_NE(text, nullptr) << "command " << id;
            const CString tip = bar->GetCurrentTip();
            const CString prompt = frame->GetStatusBar().GetPaneText(0);
            EXPECT_FALSE(tip.IsEmpty()) << "command " << id;
            EXPECT_FALSE(prompt.IsEmpty()) << "command " << id;
            EXPECT_NE(CString(text).Find(tip), -1) << "command " << id;
            EXPECT_EQ(CString(text).Find(prompt), 0) << "command " << id;
            ++hovered;
        }
        bar->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(-5, -5));
        EXPECT_TRUE(bar->GetCurrentTip().IsEmpty());
    }
    EXPECT_GE(hovered, 109);
}

// A person's pointer over a button of each bar, wherever the bar is
// docked (the layout, order, object-state and view bars along the bottom,
// the tool bars at the left, the others at the top): the tooltip shows and
// stands beside the button, never over it, where it would take the pointer
// off the button and close at once.
TEST_F(MainFrameTest, AButtonOfEachDockedBarShowsItsTooltipBesideItShownOnTheScreen) {
    // The frame fills the screen: the bottom bars lie at its lower edge.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(screen.left(), screen.top(), screen.width(), screen.height());
    frame->RecalcLayout();
    QCoreApplication::processEvents();
    std::vector<CToolBar*> bars;
    for (int i = 0; i < CMainFrame::kToolBarCount; ++i) bars.push_back(&frame->GetToolBar(i));
    bars.push_back(frame->GetMachineBar());
    std::set<DWORD> sides;
    for (CToolBar* bar : bars) {
        int button = -1;
        for (int i = 0; i < bar->GetCount() && button < 0; ++i)
            if (!(bar->GetButtonStyle(i) & (TBBS_SEPARATOR | TBBS_HIDDEN)) && bar->GetItemID(i) != 0) button = i;
        ASSERT_GE(button, 0) << bar->GetDlgCtrlID();
        CRect r;
        bar->GetItemRect(button, &r);
        testsupport::MouseAt(bar, QEvent::MouseMove, QPoint(r.CenterPoint().x, r.CenterPoint().y), Qt::NoButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(QToolTip::isVisible()) << bar->GetDlgCtrlID();
        EXPECT_FALSE(bar->GetCurrentTip().IsEmpty()) << bar->GetDlgCtrlID();
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(bar->GetCurrentTip().c_str())) << bar->GetDlgCtrlID();
        QWidget* tip = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->inherits("QTipLabel")) tip = w;
        ASSERT_NE(nullptr, tip) << bar->GetDlgCtrlID();
        const QRect item(bar->ClientWidget()->mapToGlobal(QPoint(r.left, r.top)), QSize(r.Width(), r.Height()));
        EXPECT_FALSE(tip->geometry().intersects(item)) << "bar " << bar->GetDlgCtrlID() << " docked "
                                                      << (bar->GetBarStyle() & CBRS_ALIGN_ANY);
        // The first bar along the bottom, as a person sees it.
        if ((bar->GetBarStyle() & CBRS_ALIGN_BOTTOM) && !sides.count(CBRS_ALIGN_BOTTOM)) {
            QDir().mkpath(testsupport::UiCheckFolder());
            const QImage picture = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            EXPECT_TRUE(picture.save(testsupport::UiCheckFolder() + "/bottom_bar_tooltip.png", "PNG"));
        }
        sides.insert(bar->GetBarStyle() & CBRS_ALIGN_ANY);
        bar->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(-5, -5));
        EXPECT_TRUE(bar->GetCurrentTip().IsEmpty());
    }
    EXPECT_EQ(sides, (std::set<DWORD>{CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_BOTTOM}));
}

// Shows the bar menu as the person would see it: the popup is built and
// put up at the clicked point, pictured with the frame under it and closed.
class MenuPictureDriver : public AnswerDriver {
public:
    CWnd* frameWnd = nullptr;
    QPoint at;
    QStringList texts;
    QImage picture;
    UINT ChoosePopupItem(const CMenu& menu) override {
        UINT chosen = 0;
        std::unique_ptr<QMenu> popup(
            stitchora::win::BuildQMenu(const_cast<CMenu*>(&menu), nullptr, nullptr, &chosen));
        popup->popup(at);
        QCoreApplication::processEvents();
        for (QAction* a : popup->actions())
            if (!a->isSeparator()) texts << a->text() + (a->isChecked() ? "+" : "-");
        picture = frameWnd->Widget()->grab().toImage();
        QPainter p(&picture);
        p.drawImage(frameWnd->Widget()->mapFromGlobal(popup->pos()), popup->grab().toImage());
        p.end();
        popup->close();
        return 0;
    }
};

TEST_F(MainFrameTest, BarMenuOnAToolbarLooksAsItsTemplateSays) {
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(0, 0, 1280, 1024);
    frame->ShowControlBar(&frame->GetToolBar(2), FALSE, FALSE);
    QCoreApplication::processEvents();
    MenuPictureDriver pictures;
    pictures.frameWnd = frame;
    CNcMachineBar* machine = frame->GetMachineBar();
    CPoint screen(4, 4);
    machine->ClientToScreen(&screen);
    pictures.at = QPoint(screen.x, screen.y);
    stitchora::win::SetTestDriver(&pictures);
    MSG press{reinterpret_cast<HWND>(machine), WM_RBUTTONDOWN, 0, MAKEPOINTLPARAM(4, 4)};
    frame->PreTranslateMessage(&press);
    stitchora::win::SetTestDriver(&driver);
    const QStringList& texts = pictures.texts;
    ASSERT_EQ(texts.size(), 11);
    // Checked while shown: the zoom toolbar was hidden.
    EXPECT_EQ(texts.front(), QString::fromUtf8("标准工具列+"));
    EXPECT_EQ(texts[2], QString::fromUtf8("视图缩放工具列-"));
    EXPECT_EQ(texts.back(), QString::fromUtf8("颜色工具条+"));
    QDir().mkpath(testsupport::UiCheckFolder());
    EXPECT_TRUE(pictures.picture.save(testsupport::UiCheckFolder() + "/frame_bar_menu.png", "PNG"));
}

// A person's right click (the button pressed and let go) on a bar that has
// no menu of its own, or on the dock area beside the bars, puts up the menu
// of bars there, a check mark at each bar shown.
TEST_F(MainFrameTest, RightClickOnTheMachineBarOrTheDockAreaPutsUpTheBarMenu) {
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(0, 0, 1280, 1024);
    frame->ShowControlBar(&frame->GetToolBar(2), FALSE, FALSE);
    QCoreApplication::processEvents();
    CControlBar* topDock = frame->GetControlBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(topDock, nullptr);
    CRect dockRect;
    topDock->GetClientRect(&dockRect);
    struct Place {
        const char* what;
        CWnd* wnd;
        QPoint at;
    };
    const Place places[] = {
        {"machine toolbar", frame->GetMachineBar(), QPoint(2, 2)},
        {"dock area right of the bars", topDock, QPoint(dockRect.right - 3, dockRect.bottom - 3)},
    };
    for (const Place& place : places) {
        MenuPictureDriver pictures;
        pictures.frameWnd = frame;
        pictures.at = place.wnd->ClientWidget()->mapToGlobal(place.at);
        stitchora::win::SetTestDriver(&pictures);
        testsupport::MouseAt(place.wnd, QEvent::MouseMove, place.at, Qt::NoButton);
        testsupport::MouseAt(place.wnd, QEvent::MouseButtonPress, place.at, Qt::RightButton);
        testsupport::MouseAt(place.wnd, QEvent::MouseButtonRelease, place.at, Qt::RightButton);
        stitchora::win::SetTestDriver(&driver);
        const QStringList& texts = pictures.texts;
        ASSERT_EQ(texts.size(), 11) << place.what;
        EXPECT_EQ(texts.front(), QString::fromUtf8("标准工具列+")) << place.what;
        EXPECT_EQ(texts[2], QString::fromUtf8("视图缩放工具列-")) << place.what;
        EXPECT_EQ(texts.back(), QString::fromUtf8("颜色工具条+")) << place.what;
    }
}

}  // namespace look

}  // namespace test_file_shell_mainframebars_test
