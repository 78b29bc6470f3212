// The main frame's tool windows in the started program: opened from the
// menus, kept up to date by the frame's events (content changed, window
// closing, language switched), reopened where they stood, and the undo
// list under the standard toolbar's undo arrow.
#include <gtest/gtest.h>

#include <functional>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/helpers.h"
#include "objects/shapes/rectangle.h"
#include "shell/layerwindow.h"
#include "shell/redoundodlg.h"
#include "ui/dialogs/layerdlg.h"
#include "ui/threads/monocolordlg.h"
#include "ui/dialogs/nodeeditdlg.h"
#include "ui/dialogs/objectdisplaydlg.h"
#include "tests/document/outputtestsupport.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "tests/shell/menudriving.h"

#include <QScreen>

namespace test_file_shell_toolwindows_test {

namespace {

using namespace apptest;

// Drives the main frame's tool windows by menu choices, direct Show calls, saved records and
// UpdateToolWindows events, then checks which of them exist, are visible, and where they stand.
// The fixture opens four windows at once, can put three steps on the undo list, and closes the
// windows before the program goes down. An event may destroy a window and make another, so the
// tests ask the frame (or g_pLayerDlg for the layer window) for the current one again. An
// AliveFlag taken beforehand tells whether the old one really went. Settle must run before such
// checks, because destruction can be deferred.
constexpr UINT kUndo = 57643;

// Tests that close the documents set view and doc to null, so teardown here relies on frame alone.
class ToolWindows : public StartedProgram {
protected:
    // As the main window's close does, before the designs go.
    void TearDown() override {
        // frame is still null if start-up failed before making it.
        if (frame) frame->UpdateToolWindows(CMainFrame::kToolCloseAll);
        // The closed windows are destroyed here, while the program they belong to is still up.
        Settle();
        StartedProgram::TearDown();
    }
    // Leaves four windows open: per-colour switches, object display, layer manager and node edit.
    // The undo list is not among them; tests that want it call ShowUndoList after making some
    // steps. A failed ASSERT returns from this helper only, so the calling test goes on.
    void OpenFromMenus() {
        // The per-colour switches come with the per-colour display.
        view->m_display.monoDisplay = 1;
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"设置(&S)", "单色显示开关"}));
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"设置(&S)", "对象显示开关"}));
        ASSERT_TRUE(ChooseFromMenuBar(frame, {"版面(&L)", "层管理器(&L)"}));
        // Node edit is opened by a direct call here, not from a menu; a nonzero result means it
        // was opened.
        ASSERT_TRUE(frame->ShowNodeEditDialog(nullptr, nullptr, 1, 1));
        ASSERT_NE(frame->GetMonoColorDialog(), nullptr);
        ASSERT_NE(frame->GetObjectDisplayDialog(), nullptr);
        ASSERT_NE(g_pLayerDlg, nullptr);
        ASSERT_NE(frame->GetNodeEditDialog(), nullptr);
    }
    // Runs what is pending, then the deletions. processEvents alone may leave objects given to
    // deleteLater waiting, so DeferredDelete events are sent explicitly; the null receiver means
    // those of all objects.
    static void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Three moves of a rectangle: three undo steps "通用变换".
    void MakeThreeSteps() {
        // The box goes straight into the last layer, not through Editing(), and so adds no undo
        // step. It must be in the layer before FindObjectPos can give the positions the selection
        // needs.
        auto* layer = static_cast<CLayer*>(doc->m_layers.GetTail());
        auto* box = new CRectangle(0, 0, 1000, 1000);
        layer->m_objects.AddTail(box);
        const ObjectPos pos = doc->FindObjectPos(box);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 0);
        // The offsets are 100, 200 and 300, none of them zero, so no pass is an empty move.
        for (int i = 1; i <= 3; ++i) {
            TransformRequest move;
            TransformRequest::Init(move);
            move.offsetX = 100.0 * i;
            ASSERT_TRUE(view->Editing().TransformSelection(move));
        }
        // Exactly 3 also shows that the undo list was empty before the moves; the tests below
        // count down from it.
        ASSERT_EQ(view->Editing().m_nUndoDone, 3);
    }
    // Clicks the drop-down arrow beside a button of the standard toolbar.
    void ClickArrowOf(UINT command) {
        // Toolbar 0 is the standard one. The click lands 3 pixels inside the button's right edge,
        // at half height: a button ending at x = 60 is clicked at x = 57. Nearer the middle it
        // would press the button itself instead of its arrow.
        CToolBar& bar = frame->m_wndToolBar[0];
        CRect button;
        bar.GetItemRect(bar.CommandToIndex(command), &button);
        testsupport::Click(&bar, QPoint(button.right - 3, button.CenterPoint().y));
    }
};

TEST_F(ToolWindows, AnEditRefreshesAndShowsOnlyTheNodeEditAndColourWindows) {
    OpenFromMenus();
    // All four are hidden first, so one that is visible afterwards was shown by the event.
    for (CWnd* w : {static_cast<CWnd*>(frame->GetMonoColorDialog()), static_cast<CWnd*>(frame->GetObjectDisplayDialog()),
                    static_cast<CWnd*>(g_pLayerDlg), static_cast<CWnd*>(frame->GetNodeEditDialog())})
        w->ShowWindow(SW_HIDE);
    frame->UpdateToolWindows(CMainFrame::kToolContentChanged);
    EXPECT_TRUE(frame->GetMonoColorDialog()->IsWindowVisible());
    EXPECT_TRUE(frame->GetNodeEditDialog()->IsWindowVisible());
    EXPECT_FALSE(frame->GetObjectDisplayDialog()->IsWindowVisible());
    EXPECT_FALSE(g_pLayerDlg->IsWindowVisible());
}

// A thread colour given to a selected stitch object from the colour bar:
// the per-colour window lists the design's colours as they now are.
TEST_F(ToolWindows, AColourGivenToStitchesRefreshesThePerColourWindow) {
    OpenFromMenus();
    frame->GetMonoColorDialog()->ShowWindow(SW_HIDE);
    // Only this tape uses colour 1, which is why that colour falls out of use once the tape is
    // recoloured.
    CTape* tape = outputtest::AddTape(*doc, 1, {{0, 0}, {300, 0}, {300, 300}});
    const ObjectPos pos = doc->FindObjectPos(tape);
    view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 0);
    // The window was opened before the tape existed; showing it again brings the colour states up
    // to date for the two asserts that follow.
    frame->ShowMonoColorDialog(1, 0, 0);
    // This points at the view's own states and is no copy, so the same pointer reads the new
    // values after the recolouring.
    const BYTE* states = view->m_display.colourStates;
    ASSERT_NE(states[1], DisplaySwitches::kColourUnused);
    ASSERT_EQ(states[5], DisplaySwitches::kColourUnused);
    // With the tape selected, choosing a current colour also recolours it: state 1 becomes unused
    // and state 5 comes into use.
    frame->SetCurrentColor(5);
    ASSERT_EQ(tape->m_stitch.GetFirstAttr(), 5);
    EXPECT_EQ(states[1], DisplaySwitches::kColourUnused);
    EXPECT_NE(states[5], DisplaySwitches::kColourUnused);
    EXPECT_TRUE(frame->GetMonoColorDialog()->IsWindowVisible());
}

TEST_F(ToolWindows, ClosingTheMainWindowDestroysAllFive) {
    OpenFromMenus();
    MakeThreeSteps();
    ASSERT_NE(frame->ShowUndoList(kUndo), nullptr);
    // The flags are taken while the windows live and can still be read after they are gone, when
    // the window pointers no longer can.
    const auto undoAlive = frame->GetUndoListDialog()->AliveFlag();
    const auto colourAlive = frame->GetMonoColorDialog()->AliveFlag();
    frame->UpdateToolWindows(CMainFrame::kToolCloseAll);
    Settle();
    EXPECT_EQ(frame->GetNodeEditDialog(), nullptr);
    EXPECT_EQ(frame->GetMonoColorDialog(), nullptr);
    EXPECT_EQ(frame->GetObjectDisplayDialog(), nullptr);
    EXPECT_EQ(g_pLayerDlg, nullptr);
    EXPECT_EQ(frame->GetUndoListDialog(), nullptr);
    EXPECT_FALSE(*undoAlive);
    EXPECT_FALSE(*colourAlive);
}

TEST_F(ToolWindows, ALanguageSwitchRemakesOpenWindowsAtTheirCorners) {
    OpenFromMenus();
    MakeThreeSteps();
    CMonoColorDlg* colours = frame->GetMonoColorDialog();
    // A place chosen by the test, so that finding the new window there shows the corner was
    // carried over.
    colours->MoveWindow(100, 120, 200, 300);
    CRect before;
    colours->GetWindowRect(&before);
    frame->GetObjectDisplayDialog()->ShowWindow(SW_HIDE);
    const auto oldColours = colours->AliveFlag();
    CWnd* list = frame->ShowUndoList(kUndo);
    ASSERT_NE(list, nullptr);
    const auto listAlive = list->AliveFlag();

    frame->UpdateToolWindows(CMainFrame::kToolLanguageChanged);
    Settle();
    EXPECT_FALSE(*oldColours) << "made anew";
    ASSERT_NE(frame->GetMonoColorDialog(), nullptr);
    CRect after;
    frame->GetMonoColorDialog()->GetWindowRect(&after);
    // Only the corner is compared; the remade window's size is left open.
    EXPECT_EQ(after.TopLeft(), before.TopLeft());
    EXPECT_TRUE(frame->GetMonoColorDialog()->IsWindowVisible());
    ASSERT_NE(frame->GetObjectDisplayDialog(), nullptr);
    EXPECT_FALSE(frame->GetObjectDisplayDialog()->IsWindowVisible()) << "hidden stays hidden";
    ASSERT_NE(g_pLayerDlg, nullptr);
    EXPECT_TRUE(g_pLayerDlg->IsWindowVisible());
    ASSERT_NE(frame->GetNodeEditDialog(), nullptr);
    EXPECT_TRUE(*listAlive) << "the undo list is left alone";
    // Same pointer and live flag together: the list was neither closed nor replaced.
    EXPECT_EQ(frame->GetUndoListDialog(), list);
}

// With no design open a language switch still makes the open windows anew
// in the new language: they wait hidden, where they are made, for a design.
TEST_F(ToolWindows, ALanguageSwitchWithNoDesignOpenRemakesTheWindowsHidden) {
    OpenFromMenus();
    CMonoColorDlg* colours = frame->GetMonoColorDialog();
    // Moved away from where it was made; otherwise the last check could not tell a window left at
    // its default place from one put back.
    colours->MoveWindow(100, 120, 200, 300);
    CRect before;
    colours->GetWindowRect(&before);
    // Taken before the design closes, so the flags belong to the windows from before the switch.
    const auto oldColours = colours->AliveFlag();
    const auto oldDisplay = frame->GetObjectDisplayDialog()->AliveFlag();
    app->CloseAllDocuments(FALSE);
    Settle();
    // Both pointed into the closed design and must not be used again.
    view = nullptr;
    doc = nullptr;
    ASSERT_EQ(frame->GetActiveDrawingView(), nullptr);
    ASSERT_NE(frame->GetMonoColorDialog(), nullptr) << "closing the design leaves the windows";

    frame->UpdateToolWindows(CMainFrame::kToolLanguageChanged);
    Settle();
    EXPECT_FALSE(*oldColours) << "made anew";
    EXPECT_FALSE(*oldDisplay) << "made anew";
    ASSERT_NE(frame->GetMonoColorDialog(), nullptr);
    ASSERT_NE(frame->GetObjectDisplayDialog(), nullptr);
    ASSERT_NE(g_pLayerDlg, nullptr);
    ASSERT_NE(frame->GetNodeEditDialog(), nullptr);
    for (CWnd* w : {static_cast<CWnd*>(frame->GetMonoColorDialog()), static_cast<CWnd*>(frame->GetObjectDisplayDialog()),
                    static_cast<CWnd*>(g_pLayerDlg), static_cast<CWnd*>(frame->GetNodeEditDialog())})
        EXPECT_FALSE(w->IsWindowVisible());
    // Without a design the new window is not moved to the old corner.
    CRect after;
    frame->GetMonoColorDialog()->GetWindowRect(&after);
    EXPECT_NE(after.TopLeft(), before.TopLeft());
}

// With no design nothing opens: not at start-up, not when the last design
// goes; a node-edit window made hidden by a language switch stays hidden.
TEST_F(ToolWindows, WithNoDesignOpenNoToolWindowOpensOrShows) {
    app->CloseAllDocuments(FALSE);
    Settle();
    view = nullptr;
    doc = nullptr;
    ASSERT_EQ(frame->GetActiveDrawingView(), nullptr);
    // Clears away any window already there, so the null checks below speak for RestoreToolWindows
    // alone.
    frame->UpdateToolWindows(CMainFrame::kToolCloseAll);
    Settle();
    // Each record says "open" and has a usable rectangle, so only the lack of a design can keep
    // the windows from being restored.
    for (int i = 0; i < CMainFrame::kToolWindowCount; ++i) frame->m_toolWindows[i] = CMainFrame::ToolWindowRecord{1, CRect(40, 50, 340, 450)};
    frame->RestoreToolWindows();
    EXPECT_EQ(frame->GetNodeEditDialog(), nullptr);
    EXPECT_EQ(frame->GetMonoColorDialog(), nullptr);
    EXPECT_EQ(frame->GetObjectDisplayDialog(), nullptr);
    EXPECT_EQ(g_pLayerDlg, nullptr);
    EXPECT_EQ(frame->ShowNodeEditDialog(nullptr, nullptr, 1, 1), 0);
    EXPECT_EQ(frame->GetNodeEditDialog(), nullptr);

    // As the language switch makes it: hidden, and it stays so.
    frame->ShowNodeEditDialog(nullptr, nullptr, 0, 1);
    // With 0 as third argument the window is made even without a design; with 1 the call above
    // returned 0 and made nothing.
    ASSERT_NE(frame->GetNodeEditDialog(), nullptr);
    frame->UpdateToolWindows(CMainFrame::kToolViewGone);
    Settle();
    EXPECT_FALSE(frame->GetNodeEditDialog()->IsWindowVisible());
}

// Only the start-up's restore puts a window at its saved place: opened by
// its command, a window that was not restored comes where it is made.
TEST_F(ToolWindows, AWindowOpenedByItsCommandIsNotMovedToTheSavedPlace) {
    // record is the window's index in m_toolWindows and must match the window that open and close
    // handle. open gives null if the frame refuses.
    struct Case {
        const char* what;
        int record;
        std::function<CWnd*()> open;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"node edit", 0,
         [&]() -> CWnd* { return frame->ShowNodeEditDialog(nullptr, nullptr, 1, 1) ? frame->GetNodeEditDialog() : nullptr; },
         [&] { frame->CloseNodeEditDialog(); }},
        {"per-colour switches", 1,
         [&]() -> CWnd* { return frame->ShowMonoColorDialog(1, 1, 1) ? frame->GetMonoColorDialog() : nullptr; },
         [&] { frame->CloseMonoColorDialog(); }},
        {"object show/hide", 2,
         [&]() -> CWnd* { return frame->ShowObjectDisplayDialog(1, 1) ? frame->GetObjectDisplayDialog() : nullptr; },
         [&] { frame->CloseObjectDisplayDialog(); }},
    };
    const CRect saved(40, 50, 340, 450);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A blank record first, so that made is the place the window gets with nothing saved.
        frame->m_toolWindows[c.record] = CMainFrame::ToolWindowRecord{};
        CWnd* first = c.open();
        ASSERT_NE(first, nullptr);
        CRect made;
        first->GetWindowRect(&made);
        c.close();
        // The first window must be gone before the second opening, or that would not be a fresh
        // one.
        Settle();

        // The flag 0 marks a window that was not open at exit, though its rectangle is still on
        // record.
        frame->m_toolWindows[c.record] = CMainFrame::ToolWindowRecord{0, saved};
        CWnd* again = c.open();
        ASSERT_NE(again, nullptr);
        CRect at;
        again->GetWindowRect(&at);
        // Guards the next check: if the default place happened to equal the saved one, being at
        // made would prove nothing.
        EXPECT_NE(at, saved);
        EXPECT_EQ(at, made);
        c.close();
        Settle();
    }
}

TEST_F(ToolWindows, ASavedRectangleIsWhereTheWindowReopens) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        const char* what;
        CRect saved;
    };
    const Case cases[] = {
        {"where it stood", CRect(40, 50, 340, 450)},
        {"no size: where it was made", CRect(0, 0, 0, 0)},
        {"on no screen: on the nearest one", CRect(-5000, -4000, -4800, -3700)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closes the window left by the previous round, so each case measures and restores a new
        // one.
        frame->CloseMonoColorDialog();
        Settle();
        // Where a window is made when nothing moves it.
        frame->m_toolWindows[1] = CMainFrame::ToolWindowRecord{};
        ASSERT_TRUE(frame->ShowMonoColorDialog(1, 0, 1));
        CRect made;
        frame->GetMonoColorDialog()->GetWindowRect(&made);
        frame->CloseMonoColorDialog();
        Settle();
        // The per-colour window keeps the width it is made with, so the
        // rectangle it leaves at exit has that width.
        CRect saved = c.saved;
        // Only the right edge changes. If the window is made 220 wide, (40, 50, 340, 450) becomes
        // (40, 50, 260, 450), and the off-screen case ends at -4780, still off the screen. The
        // empty rectangle stays as it is, since a width would alter that case.
        if (!saved.IsRectEmpty()) saved.right = saved.left + made.Width();

        frame->m_toolWindows[1] = CMainFrame::ToolWindowRecord{1, saved};
        frame->RestoreToolWindows();
        CMonoColorDlg* dlg = frame->GetMonoColorDialog();
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->IsWindowVisible());
        CRect at;
        dlg->GetWindowRect(&at);
        // The empty case has to be tested first: it meets no screen either and would otherwise
        // fall to the last branch, which expects the saved size, here zero.
        if (saved.IsRectEmpty()) {
            EXPECT_EQ(at.Size(), made.Size()) << "not resized to nothing";
        } else if (screen.intersects(QRect(saved.left, saved.top, saved.Width(), saved.Height()))) {
            EXPECT_EQ(at, saved);
        } else {
            EXPECT_EQ(at.Size(), saved.Size());
            // The whole window must lie on the screen, not just a part. QRect takes width and
            // height where CRect holds right and bottom.
            EXPECT_TRUE(screen.contains(QRect(at.left, at.top, at.Width(), at.Height())));
        }
    }
}

TEST_F(ToolWindows, TheUndoArrowListsTheStepsAndUndoesDownToTheChosenOne) {
    MakeThreeSteps();
    ClickArrowOf(kUndo);
    CRedoUnDoDlg* list = frame->GetUndoListDialog();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsWindowVisible());
    CToolBar& bar = frame->m_wndToolBar[0];
    CRect button, at;
    bar.GetItemRect(bar.CommandToIndex(kUndo), &button);
    // GetItemRect answers in the bar's own coordinates, GetWindowRect in the screen's, so the
    // button is converted before the two are compared.
    bar.ClientToScreen(&button);
    list->GetWindowRect(&at);
    EXPECT_EQ(at.TopLeft(), CPoint(button.left, button.bottom)) << "under its button";
    ASSERT_EQ(list->m_list.GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        CString name;
        list->m_list.GetText(i, name);
        EXPECT_EQ(std::string(name), "通用变换");
    }
    const auto alive = list->AliveFlag();
    // The newest step is at index 0, so index 1 takes back two of the three and leaves 3 - 2 = 1.
    testsupport::ClickListItem(&list->m_list, 1);
    Settle();
    EXPECT_EQ(view->Editing().m_nUndoDone, 1) << "the chosen step and the one after it undone";
    // Choosing a step also closes the list; no close call is made here.
    EXPECT_FALSE(*alive);
    EXPECT_EQ(frame->GetUndoListDialog(), nullptr);
}

TEST_F(ToolWindows, UndoListLooksAsItsTemplateSays) {
    MakeThreeSteps();
    CWnd* list = frame->ShowUndoList(kUndo);
    ASSERT_NE(list, nullptr);
    // The expected size and control places are read from the dialog's own template, so a changed
    // template moves the expectation with it.
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CRedoUnDoDlg::IDD, t));
    auto* dlg = static_cast<CRedoUnDoDlg*>(list);
    testsupport::CheckDialogLook(*dlg, t.cx, t.cy, "dialog_359");
    testsupport::CheckControlsAtTemplateRects(*dlg, t);
}

}  // namespace

}  // namespace test_file_shell_toolwindows_test
