// The main window's bars and design windows as the desktop shows them: the
// menu of bars under a right click beside the bars, a floating bar that
// comes back above the main window at the next start, and the big cross
// cursor that goes with the pointer when it leaves the design.
#include "tests/desktop/program.h"

#include "foundation/commandid.h"
#include "foundation/settings.h"
#include "platform/win/bars/controlbar.h"
#include "platform/win/bars/toolbar.h"
#include "view/drawingview.h"
#include "view/viewxor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace test_file_desktop_windowstate_test {

using desktoptest::ProgramTest;

namespace {

// Whether the point of the screen shows the widget (or one inside it): Qt
// asks the X server what lies on top there.
bool Shows(QWidget* w, QPoint global) {
    for (QWidget* at = QApplication::widgetAt(global); at; at = at->parentWidget())
        if (at == w) return true;
    return false;
}

}  // namespace

class WindowStateTest : public ProgramTest {
protected:
    // The program started again on the same profile, as a person starts it
    // the next time.
    void StartAgain() { StartInProcess(500); }
    // A double click of the left button where the pointer is.
    static void DoubleClick() {
        desktop::Click();
        desktop::Pump(60);
        desktop::Click();
    }
    // A double click on a docked bar's gripper: the strip across its top
    // when it stands upright, else down its left end.
    static void FloatByGripper(CControlBar& bar) {
        QWidget* outer = bar.Widget();
        const bool upright = outer->height() > outer->width();
        desktop::MoveTo(outer->mapToGlobal(upright ? QPoint(outer->width() / 2, 3) : QPoint(3, outer->height() / 2)));
        DoubleClick();
    }
};

// A right click on the dock area beside the top bars puts up the menu of
// bars, each shown bar checked.
TEST_F(WindowStateTest, RightClickBesideTheBarsPutsUpTheBarMenuWithCheckMarks) {
    frame->ShowControlBar(&frame->GetToolBar(2), FALSE, FALSE);
    desktop::Pump(300);
    CControlBar* topDock = frame->GetControlBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(topDock, nullptr);
    QWidget* dock = topDock->ClientWidget();
    const QPoint beside = dock->mapToGlobal(QPoint(dock->width() - 4, dock->height() - 4));
    ASSERT_TRUE(Shows(dock, beside)) << "no free dock area at the right of the top bars";
    // The menu runs its own loop: a timer reads it while it is up, then
    // closes it.
    QStringList texts;
    bool seen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || seen) return;
        seen = true;
        desktop::Screenshot("windowstate_bar_menu");
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) texts << a->text() + (a->isChecked() ? "+" : "-");
        menu->close();
    });
    watch.start(200);
    // The menu itself on the screen, not an answer of the test's driver.
    stitchora::win::TestDriver* answering = stitchora::win::SetTestDriver(nullptr);
    desktop::ClickAt(beside, 3);
    const bool came = desktop::WaitUntil([&] { return seen && !QApplication::activePopupWidget(); }, 5000);
    stitchora::win::SetTestDriver(answering);
    watch.stop();
    ASSERT_TRUE(came) << "no menu came";
    ASSERT_EQ(texts.size(), 11) << texts.join(' ').toStdString();
    EXPECT_EQ(texts.front(), QString::fromUtf8("标准工具列+"));
    EXPECT_EQ(texts[2], QString::fromUtf8("视图缩放工具列-"));
    EXPECT_EQ(texts.back(), QString::fromUtf8("颜色工具条+"));
}

// The standard toolbar floated by a double click on its gripper is still
// on top of the maximised main window when the program starts again.
TEST_F(WindowStateTest, AFloatingBarComesBackAboveTheMainWindowAtTheNextStart) {
    CToolBar& standard = frame->GetToolBar(0);
    QWidget* outer = standard.Widget();
    FloatByGripper(standard);
    ASSERT_TRUE(desktop::WaitUntil([&] { return standard.IsFloating() && outer->window()->isVisible(); }, 3000));
    desktop::Pump(500);
    frame->SaveBarLayout();
    EndProgram();

    ASSERT_NO_FATAL_FAILURE(StartAgain());
    CToolBar& again = frame->GetToolBar(0);
    ASSERT_TRUE(again.IsFloating());
    QWidget* bar = again.ClientWidget();
    CRect first;
    again.GetItemRect(0, &first);
    // Where the first button is once the window manager has placed the bar.
    const bool onTop = desktop::WaitUntil(
        [&] {
            return bar->window()->isVisible() &&
                   Shows(bar, bar->mapToGlobal(QPoint(first.CenterPoint().x, first.CenterPoint().y)));
        },
        5000);
    desktop::Screenshot("windowstate_floating_after_restart");
    EXPECT_TRUE(onTop) << "the floating bar is hidden behind the main window";
}

// A docked bar dragged along the top to a free place further right stands
// at that place again at the next start.
TEST_F(WindowStateTest, ADockedBarComesBackWhereItWasLeftAtTheNextStart) {
    CToolBar& zoom = frame->GetToolBar(2);
    QWidget* outer = zoom.Widget();
    ASSERT_FALSE(zoom.IsFloating());
    const QPoint grip = outer->mapToGlobal(QPoint(3, outer->height() / 2));
    CControlBar* topDock = frame->GetControlBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(topDock, nullptr);
    QWidget* dock = topDock->ClientWidget();
    // Past the end of the top row, yet with room for the whole bar.
    CRect row;
    frame->GetToolBar(0).GetWindowRect(&row);
    const int target = dock->mapToGlobal(QPoint(dock->width() - outer->width() - 40, 0)).x();
    ASSERT_GT(target, static_cast<int>(row.right) + 100) << "no free room along the top row";
    desktop::MoveTo(grip);
    desktop::Press();
    desktop::MoveTo(QPoint(target, grip.y()));
    desktop::Release();
    ASSERT_TRUE(desktop::WaitUntil([&] { return !zoom.IsFloating() && outer->mapToGlobal(QPoint(0, 0)).x() > row.right + 50; },
                                   3000))
        << "the bar did not move along the top";
    desktop::Pump(300);
    const int left = outer->mapToGlobal(QPoint(0, 0)).x();
    desktop::Screenshot("windowstate_docked_moved");
    frame->SaveBarLayout();
    EndProgram();

    ASSERT_NO_FATAL_FAILURE(StartAgain());
    CToolBar& again = frame->GetToolBar(2);
    desktop::Screenshot("windowstate_docked_after_restart");
    EXPECT_FALSE(again.IsFloating());
    EXPECT_NEAR(again.Widget()->mapToGlobal(QPoint(0, 0)).x(), left, 2) << "the bar did not come back where it was left";
}

// The standard toolbar floated and dropped half-way down the left side
// stands there again at the next start, though it began at the top.
TEST_F(WindowStateTest, ABarDockedOnTheLeftComesBackWhereItWasLeft) {
    CToolBar& standard = frame->GetToolBar(0);
    QWidget* outer = standard.Widget();
    FloatByGripper(standard);
    ASSERT_TRUE(desktop::WaitUntil([&] { return standard.IsFloating() && outer->window()->isVisible(); }, 3000));
    desktop::Pump(300);
    QWidget* mini = outer->window();
    CControlBar* leftDock = frame->GetControlBar(AFX_IDW_DOCKBAR_LEFT);
    ASSERT_NE(leftDock, nullptr);
    const QPoint side = leftDock->ClientWidget()->mapToGlobal(QPoint(0, leftDock->ClientWidget()->height() / 2));
    desktop::MoveTo(mini->mapToGlobal(QPoint(mini->width() / 2, 8)));
    desktop::Press();
    desktop::MoveTo(QPoint(side.x() + 200, side.y()));
    desktop::MoveTo(QPoint(side.x() + 3, side.y()));
    desktop::Release();
    ASSERT_TRUE(desktop::WaitUntil([&] { return standard.IsVertDocked(); }, 3000)) << "the bar did not dock on the left";
    desktop::Pump(300);
    const QPoint at = outer->mapToGlobal(QPoint(0, 0));
    ASSERT_GT(at.y(), leftDock->ClientWidget()->mapToGlobal(QPoint(0, 0)).y() + 100) << "the bar went to the top of the side";
    desktop::Screenshot("windowstate_left_docked");
    frame->SaveBarLayout();
    EndProgram();

    ASSERT_NO_FATAL_FAILURE(StartAgain());
    CToolBar& again = frame->GetToolBar(0);
    desktop::Screenshot("windowstate_left_docked_after_restart");
    EXPECT_TRUE(again.IsVertDocked());
    EXPECT_NEAR(again.Widget()->mapToGlobal(QPoint(0, 0)).y(), at.y(), 2) << "the bar did not come back where it was left";
}

// Two maximised designs; the one in front closed with Ctrl+F4: the other
// fills the window area in turn and the title the window manager shows
// names it.
TEST_F(WindowStateTest, ClosingTheMaximisedDesignLeavesTheNextMaximisedAndNamed) {
    BOOL maximised = FALSE;
    CMDIChildWnd* first = frame->MDIGetActive(&maximised);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(maximised) << "the design at start does not fill the window";
    const CString firstName = first->GetWindowText();
    desktop::Key("ctrl+n");
    ASSERT_TRUE(desktop::WaitUntil([&] { return frame->MDIGetActive() && frame->MDIGetActive() != first; }, 5000));
    desktop::Pump(300);
    desktop::Key("ctrl+F4");
    ASSERT_TRUE(desktop::WaitUntil([&] { return frame->MDIGetActive() == first; }, 5000)) << "the first design did not come forward";
    const auto title = [&] {
        for (const desktop::ManagedWindow& m : desktop::ManagedWindows())
            if (m.pid == ::getpid() && m.title.find(" - [") != std::string::npos) return m.title;
        return std::string();
    };
    const std::string named = std::string(" - [") + firstName.c_str();
    const bool shown = desktop::WaitUntil([&] { return title().find(named) != std::string::npos; }, 3000);
    desktop::Screenshot("windowstate_closed_maximised_design");
    frame->MDIGetActive(&maximised);
    EXPECT_TRUE(maximised) << "the design that came forward is not maximised";
    EXPECT_TRUE(shown) << "the title is \"" << title() << "\"";
}

// A floating bar is sized from either side: its right edge dragged in
// stacks the buttons into rows, its left edge dragged out lays them in one
// row again, the right edge staying where it was.
TEST_F(WindowStateTest, AFloatingBarResizesFromItsLeftEdgeAsFromItsRight) {
    CToolBar& edit = frame->GetToolBar(1);
    QWidget* outer = edit.Widget();
    FloatByGripper(edit);
    ASSERT_TRUE(desktop::WaitUntil([&] { return edit.IsFloating() && outer->window()->isVisible(); }, 3000));
    QWidget* mini = outer->window();
    // Into the middle of the screen by its caption.
    desktop::MoveTo(mini->mapToGlobal(QPoint(mini->width() / 2, 8)));
    desktop::Press();
    desktop::MoveTo(QPoint(400, 300));
    desktop::Release();
    desktop::Pump(300);
    const QRect wide = mini->frameGeometry();
    desktop::MoveTo(QPoint(wide.right() - 1, wide.center().y()));
    desktop::Press();
    desktop::MoveTo(QPoint(wide.left() + wide.width() / 3, wide.center().y()));
    desktop::Release();
    ASSERT_TRUE(desktop::WaitUntil([&] { return mini->width() < wide.width(); }, 3000)) << "the right edge did not size it";
    desktop::Pump(300);
    const QRect tall = mini->frameGeometry();
    EXPECT_GT(tall.height(), wide.height());
    desktop::MoveTo(QPoint(tall.left() + 1, tall.center().y()));
    desktop::Press();
    desktop::MoveTo(QPoint(tall.left() - wide.width(), tall.center().y()));
    desktop::Release();
    const bool sized = desktop::WaitUntil([&] { return mini->width() > tall.width(); }, 3000);
    desktop::Screenshot("windowstate_floating_left_edge");
    EXPECT_TRUE(sized) << "the left edge did not size the bar";
    EXPECT_NEAR(mini->frameGeometry().right(), tall.right(), 2) << "the right edge moved";
}

// With the big cross cursor on, the cross follows the pointer over the
// design and is gone once the pointer is over the toolbox.
TEST_F(WindowStateTest, TheBigCrossGoesWhenThePointerLeavesTheDesign) {
    CDrawingView* view = frame->GetActiveDrawingView();
    ASSERT_NE(view, nullptr);
    QWidget* client = view->ClientWidget();
    // 设置 › 大光标 on (a fresh profile may have it on already).
    const int wasOn = m_bGlobalBigCrossCursor;
    if (!wasOn) frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(CommandId::SetBigCrossCursor));
    ASSERT_NE(m_bGlobalBigCrossCursor, 0);
    desktop::MoveTo(client->mapToGlobal(QPoint(client->width() / 2, client->height() / 2)));
    ASSERT_TRUE(desktop::WaitUntil([&] { return view->Xor().CrossHairShown() != 0; }, 3000)) << "no cross over the design";
    desktop::Screenshot("windowstate_cross_in_view");
    // Out to the left, over the toolbox.
    desktop::MoveTo(client->mapToGlobal(QPoint(-30, client->height() / 2)));
    const bool gone = desktop::WaitUntil([&] { return view->Xor().CrossHairShown() == 0; }, 3000);
    desktop::Screenshot("windowstate_cross_left_view");
    EXPECT_TRUE(gone) << "the cross stays in the design after the pointer left it";
    m_bGlobalBigCrossCursor = wasOn;
}

}  // namespace test_file_desktop_windowstate_test
