// The property bar in the main frame: one bar for the program's life that
// keeps the place the user gave it across panel changes and runs, and its
// look at the first run.
#include <algorithm>

#include "platform/win/bars/controlbar.h"
#include "shell/mainframe.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/uicheck.h"
#include "ui/bars/generalbarpanel.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/ncmachinebar.h"
#include "ui/bars/pagebarpanel.h"
#include "ui/bars/shapebarpanels.h"
#include "ui/bars/stitchparampanels.h"
#include "ui/bars/twopagepanel.h"
#include "stitchobjects/fillobjects.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

namespace test_file_shell_attributebarframe_test {

namespace {

using namespace mainframetest;

bool DockedAt(CFrameWnd* frame, UINT side, int id) {
    auto* dock = dynamic_cast<CDockBar*>(frame->GetControlBar(side));
    if (!dock) return false;
    for (const auto& row : dock->Rows())
        for (CControlBar* bar : row)
            if (bar->GetDlgCtrlID() == id) return true;
    return false;
}

// Each kind change as the view asks for it: the frame prepares the bar,
// then the bar shows the group.
void ShowEachGroup(CMainFrame* frame) {
    frame->PreparePropertyBarGroup(CPropertyBar::kGroupZoom, -1, 1);
    frame->GetPropertyBar()->ShowZoomPanel(nullptr);
    frame->PreparePropertyBarGroup(CPropertyBar::kGroupGeneral, -1, 1);
    frame->GetPropertyBar()->ShowGeneralPanel(nullptr, RECT{0, 0, 1000, 1000}, 1, 0, 0);
    frame->PreparePropertyBarGroup(CPropertyBar::kGroupPage, -1, 1);
    frame->GetPropertyBar()->ShowPagePanel(nullptr, nullptr);
}

TEST_F(MainFrameTest, PropertyBarStaysWhereTheUserPutItAcrossKindChanges) {
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(nullptr, bar);
    const HWND window = bar->GetSafeHwnd();

    frame->FloatControlBar(bar, CPoint(300, 200), CBRS_ALIGN_TOP);
    ASSERT_TRUE(bar->IsFloating());
    CRect floated;
    bar->GetWindowRect(&floated);
    ShowEachGroup(frame);
    EXPECT_EQ(bar, frame->GetPropertyBar());
    EXPECT_EQ(window, bar->GetSafeHwnd());
    EXPECT_TRUE(bar->IsFloating());
    CRect after;
    bar->GetWindowRect(&after);
    EXPECT_EQ(floated.TopLeft(), after.TopLeft());

    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_BOTTOM);
    ShowEachGroup(frame);
    EXPECT_EQ(window, bar->GetSafeHwnd());
    EXPECT_TRUE(DockedAt(frame, AFX_IDW_DOCKBAR_BOTTOM, CPropertyBar::kBarId));

    // The sides refuse it: it docks at the top and the bottom only.
    EXPECT_EQ(static_cast<DWORD>(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM),
              bar->GetEnabledAlignment() & CBRS_ALIGN_ANY);

    // Hidden by its command, it stays hidden.
    frame->SendMessage(WM_COMMAND, CPropertyBar::kBarId);
    EXPECT_EQ(0, frame->IsBarVisible(CPropertyBar::kBarId));
    ShowEachGroup(frame);
    EXPECT_EQ(0, frame->IsBarVisible(CPropertyBar::kBarId));
    EXPECT_EQ(window, bar->GetSafeHwnd());
    frame->SendMessage(WM_COMMAND, CPropertyBar::kBarId);
    EXPECT_EQ(1, frame->IsBarVisible(CPropertyBar::kBarId));
    EXPECT_EQ(0, frame->m_propBarState.bRecorded) << "nothing is recorded around panel changes";
}

// Docked at a side by code or by a saved layout, the property bar refuses
// and stays where it was; other bars still dock there.
TEST_F(MainFrameTest, ThePropertyBarRefusesTheSides) {
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(nullptr, bar);
    const int id = CPropertyBar::kBarId;
    ASSERT_TRUE(DockedAt(frame, AFX_IDW_DOCKBAR_TOP, id));
    for (UINT side : {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
        frame->DockControlBar(bar, side);
        EXPECT_FALSE(DockedAt(frame, side, id)) << side;
        EXPECT_TRUE(DockedAt(frame, AFX_IDW_DOCKBAR_TOP, id)) << side;
    }
    frame->FloatControlBar(bar, CPoint(300, 200), CBRS_ALIGN_TOP);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_TRUE(bar->IsFloating());
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_BOTTOM);
    ASSERT_TRUE(DockedAt(frame, AFX_IDW_DOCKBAR_BOTTOM, id));

    // A saved layout that names the left side for it leaves it at the bottom.
    CDockState state;
    frame->GetDockState(state);
    for (CControlBarInfo& info : state.m_arrBarInfo) {
        if (info.m_nBarID == AFX_IDW_DOCKBAR_BOTTOM) std::erase(info.m_arrBarID, static_cast<UINT>(id));
        if (info.m_nBarID == AFX_IDW_DOCKBAR_LEFT) info.m_arrBarID.insert(info.m_arrBarID.begin(), {UINT(id), 0u});
    }
    frame->SetDockState(state);
    EXPECT_FALSE(DockedAt(frame, AFX_IDW_DOCKBAR_LEFT, id));
    EXPECT_TRUE(DockedAt(frame, AFX_IDW_DOCKBAR_BOTTOM, id));

    // The refusal is the property bar's own: the machine bar docks at the left.
    CControlBar* machine = frame->GetMachineBar();
    ASSERT_NE(nullptr, machine);
    frame->DockControlBar(machine, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_TRUE(DockedAt(frame, AFX_IDW_DOCKBAR_LEFT, machine->GetDlgCtrlID()));
}

TEST_F(LaterFrameTest, SavedLayoutPutsThePropertyBarBackAtTheNextStart) {
    CMainFrame* first = Make();
    first->DockControlBar(first->GetPropertyBar(), AFX_IDW_DOCKBAR_BOTTOM);
    first->SaveBarLayout();
    first->DestroyWindow();
    made = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    CMainFrame* next = Make();
    next->LoadBarLayout();
    EXPECT_TRUE(DockedAt(next, AFX_IDW_DOCKBAR_BOTTOM, CPropertyBar::kBarId));
    EXPECT_FALSE(DockedAt(next, AFX_IDW_DOCKBAR_TOP, CPropertyBar::kBarId));
}

// The bar a person sees at the first run in a 1280 x 1024 frame: the page
// bar, a bird's common part, the general bar and the zoom bar.
TEST_F(MainFrameTest, FirstRunBarsLooksAsItsTemplateSays) {
    frame->MoveWindow(0, 0, 1280, 1024);
    frame->ShowWindow(SW_SHOW);
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(nullptr, bar);
    const auto check = [bar](const char* name) {
        QCoreApplication::processEvents();
        testsupport::CheckControlsApartAndWhole(bar->Widget(), name);
    };
    check("propertybar_page");

    CBirdShape bird;
    frame->PreparePropertyBar(CPropertyBar::kGroupNone, &bird, 1);
    ASSERT_EQ(1, bar->ShowObject(nullptr, &bird, frame, 1));
    auto* panel = dynamic_cast<CBirdShapeBarPanel*>(bar->GetKindPanel(218));
    ASSERT_NE(nullptr, panel);
    ASSERT_EQ(1, panel->SwitchPage(1));
    check("propertybar_stitch_common");

    bar->ShowGeneralPanel(nullptr, RECT{0, 0, 5000, 3000}, 1, 0, 0);
    check("propertybar_general");
    bar->ShowZoomPanel(nullptr);
    check("propertybar_zoom");
}

// The pointer enters and leaves a control as a person's pointer does: the
// toolkit tells the control's widget.
void Enter(CWnd* control) {
    QWidget* w = control->ClientWidget();
    const QPointF centre = QRectF(w->rect()).center();
    QEnterEvent enter(centre, centre, QPointF(w->mapToGlobal(centre.toPoint())));
    QApplication::sendEvent(w, &enter);
}
void Leave(CWnd* control) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(control->ClientWidget(), &leave);
}

class BarHover : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->MoveWindow(0, 0, 1280, 1024);
        frame->RecalcLayout();
        QCoreApplication::processEvents();
    }
    CString Pane() { return frame->GetStatusBar().GetPaneText(0); }
    CWnd* Control(UINT id) { return frame->GetPropertyBar()->GetDlgItem(static_cast<int>(id)); }
};

// Over an edit of the page bar the tooltip part of the edit's string shows
// beside it and the prompt part stands in the status bar; leaving the edit
// takes both away. A spin button's string is a prompt alone: the prompt
// shows and no tooltip.
TEST_F(BarHover, ABarControlShowsItsTooltipAndPromptWhileThePointerIsOverIt) {
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(nullptr, bar);
    CWnd* width = Control(CPageBarPanel::kWidth);
    ASSERT_NE(nullptr, width);
    Enter(width);
    EXPECT_EQ(bar->GetCurrentTip(), "页面宽度");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("页面宽度"));
    EXPECT_EQ(Pane(), "设置页面宽度");
    Leave(width);
    EXPECT_TRUE(bar->GetCurrentTip().IsEmpty());
    EXPECT_NE(Pane(), "设置页面宽度");

    CWnd* spin = Control(CPageBarPanel::kWidthSpin);
    ASSERT_NE(nullptr, spin);
    Enter(spin);
    EXPECT_TRUE(bar->GetCurrentTip().IsEmpty());
    EXPECT_EQ(Pane(), "设置页面宽度/高度");
    Leave(spin);
    EXPECT_NE(Pane(), "设置页面宽度/高度");
}

// The tatami panel's boundary-type button explains itself as the other
// panels' boundary-type controls do, not by the message its id names.
TEST_F(BarHover, TheTatamiBoundaryButtonSaysWhatItSets) {
    CPropertyBar* bar = frame->GetPropertyBar();
    CCeed tatami;
    frame->PreparePropertyBar(CPropertyBar::kGroupNone, &tatami, 1);
    ASSERT_EQ(1, bar->ShowObject(nullptr, &tatami, frame, 1));
    auto* panel = dynamic_cast<CTwoPagePanel*>(bar->GetKindPanel(209));
    ASSERT_NE(nullptr, panel);
    panel->SwitchPage(0);
    CWnd* button = Control(2971);
    ASSERT_NE(nullptr, button);
    Enter(button);
    EXPECT_EQ(bar->GetCurrentTip(), "边界类型");
    EXPECT_EQ(Pane(), "边界类型");
    Leave(button);
}

// The tooltip of a bar edit as a person sees it on the screen, kept as a
// picture of the screen with the frame under it.
TEST_F(BarHover, ABarControlsTooltipShownOnTheScreen) {
    CWnd* width = Control(CPageBarPanel::kWidth);
    ASSERT_NE(nullptr, width);
    Enter(width);
    QCoreApplication::processEvents();
    ASSERT_TRUE(QToolTip::isVisible());
    QDir().mkpath(testsupport::UiCheckFolder());
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    EXPECT_TRUE(screen.save(testsupport::UiCheckFolder() + "/propertybar_edit_tooltip.png", "PNG"));
    const QImage bar = frame->Widget()->grab().toImage();
    EXPECT_TRUE(bar.save(testsupport::UiCheckFolder() + "/propertybar_edit_prompt.png", "PNG"));
    Leave(width);
}

}  // namespace

}  // namespace test_file_shell_attributebarframe_test
