// The main window's bars and design windows as the desktop shows them: the
// menu of bars under a right click beside the bars, a floating bar that
// comes back above the main window at the next start, and the big cross
// cursor that goes with the pointer when it leaves the design.
#include "tests/desktop/program.h"

#include "foundation/commandid.h"
#include "platform/win/bars/controlbar.h"
#include "platform/win/bars/toolbar.h"
#include "view/drawingview.h"
#include "view/viewxor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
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
    void StartAgain() {
        app = std::make_unique<CStitchoraApp>(0x0804);
        app->SetInstanceFolder((dir / "run").c_str());
        ASSERT_TRUE(app->InitInstance());
        frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(desktop::WaitUntil([&] {
            QWidget* w = frame->GetSafeHwnd() ? frame->ClientWidget()->window() : nullptr;
            return w && w->isVisible() && w->isActiveWindow();
        }));
        desktop::Pump(500);
    }
    // A double click of the left button where the pointer is.
    static void DoubleClick() {
        desktop::Click();
        desktop::Pump(60);
        desktop::Click();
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
    desktop::ClickAt(beside, 3);
    QMenu* menu = nullptr;
    ASSERT_TRUE(desktop::WaitUntil([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 3000))
        << "no menu came";
    desktop::Pump(200);
    desktop::Screenshot("windowstate_bar_menu");
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text() + (a->isChecked() ? "+" : "-");
    desktop::Key("Escape");
    desktop::WaitUntil([] { return !QApplication::activePopupWidget(); }, 2000);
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
    desktop::MoveTo(outer->mapToGlobal(QPoint(3, outer->height() / 2)));
    DoubleClick();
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
    const QPoint button = bar->mapToGlobal(QPoint(first.CenterPoint().x, first.CenterPoint().y));
    const bool onTop = desktop::WaitUntil([&] { return bar->window()->isVisible() && Shows(bar, button); }, 3000);
    desktop::Screenshot("windowstate_floating_after_restart");
    EXPECT_TRUE(onTop) << "the floating bar is hidden behind the main window";
}

// With the big cross cursor on, the cross follows the pointer over the
// design and is gone once the pointer is over the toolbox.
TEST_F(WindowStateTest, TheBigCrossGoesWhenThePointerLeavesTheDesign) {
    CDrawingView* view = frame->GetActiveDrawingView();
    ASSERT_NE(view, nullptr);
    frame->SendMessage(WM_COMMAND, CommandId::SetBigCrossCursor);
    QWidget* client = view->ClientWidget();
    desktop::MoveTo(client->mapToGlobal(QPoint(client->width() / 2, client->height() / 2)));
    ASSERT_TRUE(desktop::WaitUntil([&] { return view->Xor().CrossHairShown() != 0; }, 3000)) << "no cross over the design";
    desktop::Screenshot("windowstate_cross_in_view");
    // Out to the left, over the toolbox.
    desktop::MoveTo(client->mapToGlobal(QPoint(-30, client->height() / 2)));
    const bool gone = desktop::WaitUntil([&] { return view->Xor().CrossHairShown() == 0; }, 3000);
    desktop::Screenshot("windowstate_cross_left_view");
    EXPECT_TRUE(gone) << "the cross stays in the design after the pointer left it";
    frame->SendMessage(WM_COMMAND, CommandId::SetBigCrossCursor);
}

}  // namespace test_file_desktop_windowstate_test
