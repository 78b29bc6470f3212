// The per-colour display window over the active design window's colour
// states, driven as a person would.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/dc.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "tests/shell/mainframefixture.h"
#include "ui/threads/monocolordlg.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_ui_monocolordlg_test {

using namespace mainframetest;
using namespace testsupport;

namespace {

class MonoColorWindow : public MainFrameTest {
protected:
    void TearDown() override {
        if (dlg) dlg->DestroyWindow();  // deletes itself
        stitchora::win::ResetKeyTable();
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
        MainFrameTest::TearDown();
    }
    void Open() {
        dlg = new CMonoColorDlg;
        ASSERT_TRUE(dlg->Create());
        list = &dlg->m_list;
    }
    // A design whose colours 0, 3, 6, ... are not used; colour 50 shown.
    void OpenWithDesign() {
        ASSERT_NE(NewDesign(), nullptr);
        view = frame->GetActiveDrawingView();
        ASSERT_NE(view, nullptr);
        for (int i = 0; i < 100; ++i) States()[i] = i % 3 == 0 ? 0 : 1;
        States()[50] = 2;
        Open();
    }
    BYTE* States() { return view->m_display.colourStates; }
    // Runs what a person does with the modifier keys held down.
    template <class F>
    void Holding(Qt::KeyboardModifiers mods, F action) {
        const int keys[] = {Qt::Key_Shift, Qt::Key_Control};
        const Qt::KeyboardModifier flags[] = {Qt::ShiftModifier, Qt::ControlModifier};
        for (int k = 0; k < 2; ++k)
            if (mods & flags[k]) SendKey(QEvent::KeyPress, keys[k], mods);
        action();
        for (int k = 0; k < 2; ++k)
            if (mods & flags[k]) SendKey(QEvent::KeyRelease, keys[k], Qt::NoModifier);
    }
    // Clicks row i (0-based).
    void ClickRow(int i, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        list->SetFocus();
        Holding(mods, [&] { ChooseItem(list, i); });
    }
    // Whether the design window has something to repaint; cleared first by Settle.
    void Settle() {
        view->UpdateWindow();
        view->ValidateRect(nullptr);
    }
    bool ViewRefreshed() {
        CRect rc;
        return view->GetUpdateRect(&rc) && !rc.IsRectEmpty();
    }

    CMonoColorDlg* dlg = nullptr;
    CMonoColorList* list = nullptr;
    CDrawingView* view = nullptr;
};

TEST_F(MonoColorWindow, WithoutADesignWindowTheListIsEmptyAndDisabled) {
    Open();
    EXPECT_EQ(list->GetRowCount(), 0);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_FALSE(list->IsWindowEnabled());
    EXPECT_EQ(dlg->m_bInitialized, 1);
    // Opening a design fills it on the next refresh.
    ASSERT_NE(NewDesign(), nullptr);
    dlg->Refresh();
    EXPECT_EQ(list->GetItemCount(), 100);
    EXPECT_TRUE(list->IsWindowEnabled());
}

TEST_F(MonoColorWindow, ShiftClickShowsTheUsedColoursOfTheRunOnly) {
    OpenWithDesign();
    ClickRow(11);
    ClickRow(3, Qt::ShiftModifier);
    for (int i = 0; i < 100; ++i) {
        const BYTE expected = i % 3 == 0 ? 0 : (i >= 3 && i <= 11 ? 2 : 1);
        EXPECT_EQ(States()[i], expected) << "row " << i + 1;
    }
    // The anchor stays where the plain click put it.
    EXPECT_EQ(list->GetFocusRow(), 11);
}

TEST_F(MonoColorWindow, ClicksRefreshTheViewOnlyWhenAStateChangesWithTheDisplayOn) {
    OpenWithDesign();
    view->m_display.monoDisplay = 1;
    struct Case {
        int row;
        Qt::KeyboardModifiers mods;
        bool refreshed;
        BYTE after;
    };
    const Case cases[] = {
        {0, Qt::ControlModifier, false, 0},  // an unused colour
        {1, Qt::ControlModifier, true, 2},   // added
        {1, Qt::ControlModifier, true, 1},   // and taken away again
        {4, Qt::NoModifier, true, 2},        // the only one shown
    };
    for (const Case& c : cases) {
        Settle();
        const std::vector<BYTE> before(States(), States() + 100);
        ClickRow(c.row, c.mods);
        EXPECT_EQ(States()[c.row], c.after) << c.row;
        EXPECT_EQ(ViewRefreshed(), c.refreshed) << c.row;
        if (c.after == 0) {
            EXPECT_EQ(std::vector<BYTE>(States(), States() + 100), before);
        }
    }
    EXPECT_EQ(States()[50], 1);
    // With the per-colour display off the view is left alone.
    view->m_display.monoDisplay = 0;
    Settle();
    ClickRow(2, Qt::ControlModifier);
    EXPECT_EQ(States()[2], 2);
    EXPECT_FALSE(ViewRefreshed());
}

TEST_F(MonoColorWindow, CtrlAShowsEveryUsedColour) {
    OpenWithDesign();
    view->m_display.monoDisplay = 1;
    list->SetFocus();
    Settle();
    Holding(Qt::ControlModifier, [] { PressKey(Qt::Key_A, Qt::ControlModifier); });
    for (int i = 0; i < 100; ++i) EXPECT_EQ(States()[i], i % 3 == 0 ? 0 : 2) << i;
    EXPECT_TRUE(ViewRefreshed());
}

TEST_F(MonoColorWindow, SpaceReadsTheColourUsageAgain) {
    OpenWithDesign();  // a design without objects uses no colour
    list->SetFocus();
    PressKey(Qt::Key_Space, Qt::NoModifier, " ");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(States()[i], 0) << i;
    EXPECT_EQ(list->GetItemCount(), 100);
}

TEST_F(MonoColorWindow, PageKeysMoveTheFocusRow) {
    OpenWithDesign();
    list->SetFocus();
    const int page = list->GetCountPerPage();
    ASSERT_GT(page, 1);
    PressKey(Qt::Key_PageDown);  // to the last visible row
    EXPECT_EQ(list->GetFocusRow(), page - 1);
    PressKey(Qt::Key_PageDown);  // already there: one page on
    EXPECT_EQ(list->GetFocusRow(), 2 * page - 1);
    for (int i = 0; i < 100 / page + 2; ++i) PressKey(Qt::Key_PageDown);
    EXPECT_EQ(list->GetFocusRow(), 99);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(list->GetFocusRow(), 99);
    PressKey(Qt::Key_Up);
    EXPECT_EQ(list->GetFocusRow(), 98);
    const int top = list->GetTopIndex();
    PressKey(Qt::Key_PageUp);  // to the first visible row
    EXPECT_EQ(list->GetFocusRow(), top);
}

TEST_F(MonoColorWindow, ARowShownDrawsTheCheckMark) {
    OpenWithDesign();
    view->GetDrawingDoc()->m_threadColors[2] = RGB(10, 200, 30);
    States()[1] = 2;
    list->SetFocus();
    PressKey(Qt::Key_PageDown);  // the focus row away from rows 1-3
    list->Invalidate();
    list->UpdateWindow();
    CClientDC dc(list);
    auto inkIn = [&](int row) {
        CRect cell;
        list->GetSubItemRect(row, 2, LVIR_BOUNDS, cell);
        int black = 0;
        for (int x = cell.left + 5; x <= cell.left + 11; ++x)
            for (int y = cell.top + 3; y <= cell.top + 9; ++y)
                if (dc.GetPixel(x, y) == RGB(0, 0, 0)) ++black;
        return black;
    };
    EXPECT_GT(inkIn(1), 4);   // shown: the check mark
    EXPECT_EQ(inkIn(2), 0);   // used, not shown: empty
    CRect cell;
    list->GetSubItemRect(0, 2, LVIR_BOUNDS, cell);
    EXPECT_EQ(dc.GetPixel(cell.CenterPoint().x, cell.CenterPoint().y), RGB(128, 128, 128));  // unused
    list->GetSubItemRect(2, 1, LVIR_BOUNDS, cell);
    EXPECT_EQ(dc.GetPixel(cell.CenterPoint().x, cell.CenterPoint().y), RGB(10, 200, 30));
}

TEST_F(MonoColorWindow, ResizingKeepsTheWidth) {
    Open();
    CRect before;
    dlg->GetWindowRect(&before);
    dlg->MoveWindow(before.left, before.top, before.Width() + 80, before.Height() + 60);
    CRect after;
    dlg->GetWindowRect(&after);
    EXPECT_EQ(after.Width(), before.Width());
    EXPECT_EQ(after.Height(), before.Height() + 60);
    // The list follows the client area.
    CRect client, listRect;
    dlg->GetClientRect(&client);
    list->GetClientRect(&listRect);
    EXPECT_LE(listRect.Height(), client.Height());
    EXPECT_GT(listRect.Height(), client.Height() - 10);
    // A drag of the right edge keeps both side edges.
    CRect drag(before.left - 5, before.top, before.right + 40, before.bottom + 20);
    dlg->OnSizing(2, &drag);
    EXPECT_EQ(drag.left, after.left);
    EXPECT_EQ(drag.right, after.right);
    EXPECT_EQ(drag.bottom, before.bottom + 20);
}

// Tells the test when the window has deleted itself.
class WatchedMonoColorDlg : public CMonoColorDlg {
public:
    explicit WatchedMonoColorDlg(bool* gone) : m_pGone(gone) {}
    ~WatchedMonoColorDlg() override { *m_pGone = true; }

private:
    bool* m_pGone;
};

TEST_F(MonoColorWindow, EscClosesAndDeletesTheWindow) {
    bool gone = false;
    dlg = new WatchedMonoColorDlg(&gone);
    ASSERT_TRUE(dlg->Create());
    dlg->m_list.SetFocus();
    PressKey(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(gone);
    if (gone) dlg = nullptr;
}

TEST_F(MonoColorWindow, LooksAsItsTemplateSays) {
    stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CMonoColorDlg::IDD, t));
    OpenWithDesign();
    CheckDialogLook(*dlg, t.cx, t.cy, "dialog_136");
}

}  // namespace

}  // namespace test_file_ui_monocolordlg_test
