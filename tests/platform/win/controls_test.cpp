/*
 * Checks that dialog controls built on Qt notify their parent, take input and keep focus as
 * Windows controls do. NotifyDialog turns each notification it records into a line of text, and
 * tests compare that log after acting on a control by program, mouse or keyboard. The fixtures
 * create the dialog from a template, fill its controls and clear the log last, so set-up noise is
 * not counted. Later tests replace a template's edit by a member control and follow a simple combo
 * box whose list is a separate Qt widget.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListView>
#include <QPointer>

#include <string>
#include <vector>

#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "tests/support/dialog_driver.h"

namespace test_file_platform_win_controls_test {

using namespace testsupport;

namespace {

// In this template the tests use edit 1002, check boxes 1020 and 1021, combo box 1030, slider
// 1040, and edit 1050 with its spin 1051. Template 9006 holds the simple combo box 1031.
constexpr UINT kExchangeDialog = 9001;
constexpr UINT kSimpleComboDialog = 9006;

// Records every notification its controls send.
class NotifyDialog : public CDialog {
public:
    explicit NotifyDialog(UINT id = kExchangeDialog) : CDialog(id) {}
    std::vector<std::string> log;
    // Answer given to UDN_DELTAPOS. Zero lets the spin step; anything else refuses the step.
    LRESULT deltaResult = 0;
    BOOL OnCommand(WPARAM w, LPARAM l) override {
        // lParam holds the control's window and is zero for menu and accelerator commands, so
        // those stay out of the log. A line reads "cmd", control id, notification code; a button
        // click has code 0, as in "cmd 1020 0".
        if (l) log.push_back("cmd " + std::to_string(LOWORD(w)) + " " + std::to_string(HIWORD(w)));
        // The base class still gets the command, otherwise OK and Cancel would no longer close the
        // dialog.
        return CDialog::OnCommand(w, l);
    }
    BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* r) override {
        // Notification structures start with an NMHDR, so the pointer can be read as one first and
        // as NMUPDOWN once the code is known.
        const auto* hdr = reinterpret_cast<const NMHDR*>(l);
        std::string s = "notify " + std::to_string(hdr->idFrom) + " " + std::to_string(static_cast<int>(hdr->code));
        // The code field is unsigned while these codes are negative, so it is cast to int before
        // the comparison.
        if (static_cast<int>(hdr->code) == UDN_DELTAPOS) {
            s += " d" + std::to_string(reinterpret_cast<const NMUPDOWN*>(l)->iDelta);
            *r = deltaResult;
        }
        log.push_back(s);
        return TRUE;
    }
    // A slider reports through scroll messages and not through OnCommand, so these need their own
    // log lines.
    void OnHScroll(UINT code, UINT, CScrollBar* bar) override {
        log.push_back("hscroll " + std::to_string(code));
    }
    void OnVScroll(UINT code, UINT, CScrollBar*) override { log.push_back("vscroll " + std::to_string(code)); }
};

class ControlsTest : public testsupport::TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        ASSERT_TRUE(dlg.Create(kExchangeDialog));
        dlg.ShowWindow(SW_SHOW);
        auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(1030));
        combo->AddString("a");
        combo->AddString("b");
        dlg.log.clear();
    }
    NotifyDialog dlg;
};

TEST_F(ControlsTest, ChangesNotifyAsTheSystemsControlsDo) {
    // An action and the exact log it must leave. An empty list means that the change must be
    // silent.
    struct Row {
        const char* what;
        std::function<void(NotifyDialog&)> act;
        std::vector<std::string> expected;
    };
    // An edit tells of new text twice: the update before it is shown, the
    // change after.
    const std::string update = "cmd 1002 " + std::to_string(EN_UPDATE);
    const std::string change = "cmd 1002 " + std::to_string(EN_CHANGE);
    const Row rows[] = {
        {"SetWindowText", [](NotifyDialog& d) { d.GetDlgItem(1002)->SetWindowText("7"); }, {update, change}},
        {"typing 12",
         [](NotifyDialog& d) {
             // Keys go to the control with the focus, so it is set first. Two characters give two
             // update and change pairs, one pair per key.
             d.GetDlgItem(1002)->SetFocus();
             Type("12");
         },
         {update, change, update, change}},
        {"SetCurSel", [](NotifyDialog& d) { static_cast<CComboBox*>(d.GetDlgItem(1030))->SetCurSel(1); }, {}},
        {"SetCheck", [](NotifyDialog& d) { static_cast<CButton*>(d.GetDlgItem(1020))->SetCheck(1); }, {}},
        {"SetPos", [](NotifyDialog& d) { static_cast<CSliderCtrl*>(d.GetDlgItem(1040))->SetPos(30); }, {}},
    };
    for (const Row& r : rows) {
        dlg.log.clear();
        r.act(dlg);
        EXPECT_EQ(dlg.log, r.expected) << r.what;
    }
}

TEST_F(ControlsTest, AutoCheckBoxTogglesAPlainOneOnlyNotifies) {
    auto* autoBox = static_cast<CButton*>(dlg.GetDlgItem(1020));
    auto* plain = static_cast<CButton*>(dlg.GetDlgItem(1021));
    // A change by program, which adds nothing to the log that is compared below.
    autoBox->SetCheck(0);
    Click(autoBox);
    Click(plain);
    EXPECT_EQ(autoBox->GetCheck(), 1);
    EXPECT_EQ(plain->GetCheck(), 0);
    // The edit that had the focus tells it was left, before the first click.
    const std::vector<std::string> expected = {"cmd 1002 " + std::to_string(EN_KILLFOCUS), "cmd 1020 0",
                                               "cmd 1021 0"};
    EXPECT_EQ(dlg.log, expected);
}

TEST_F(ControlsTest, SliderDragAndTrackClick) {
    auto* slider = static_cast<CSliderCtrl*>(dlg.GetDlgItem(1040));
    slider->SetRange(0, 100);
    slider->SetPos(0);
    CRect thumb;
    // Read after range and position are set, because both decide where the thumb stands.
    slider->GetThumbRect(&thumb);
    const QPoint start(thumb.CenterPoint().x, thumb.CenterPoint().y);
    MouseAt(slider, QEvent::MouseButtonPress, start);
    MouseAt(slider, QEvent::MouseMove, start + QPoint(40, 0));
    MouseAt(slider, QEvent::MouseButtonRelease, start + QPoint(40, 0));
    // Protects the indexes below: with fewer than three entries, size() - 3 would wrap round to a
    // huge number.
    ASSERT_GE(dlg.log.size(), 3u);
    // Counted from the end because the number of tracking messages during the drag is not fixed.
    // The last place is left for the entry that follows TB_ENDTRACK, as in the click test below.
    EXPECT_EQ(dlg.log[dlg.log.size() - 3], "hscroll " + std::to_string(TB_THUMBPOSITION));
    EXPECT_EQ(dlg.log[dlg.log.size() - 2], "hscroll " + std::to_string(TB_ENDTRACK));
    EXPECT_GT(slider->GetPos(), 0);
    dlg.log.clear();
    CRect rc;
    slider->GetClientRect(&rc);
    // Three pixels from the right end is beyond the thumb, so the click lands on the track and
    // moves by a page.
    Click(slider, QPoint(rc.right - 3, rc.Height() / 2));
    const std::vector<std::string> expected = {"hscroll " + std::to_string(TB_PAGEDOWN),
                                               "hscroll " + std::to_string(TB_ENDTRACK),
                                               "notify 1040 " + std::to_string(NM_RELEASEDCAPTURE)};
    EXPECT_EQ(dlg.log, expected);
}

// Refuses '-' anywhere but at the start and keeps the focus while its text
// is unusable, unless the user cancels.
class SignedEdit : public CEdit {
public:
    // Id of the control that took the focus. It is -1 until the edit is first left and 0 when the
    // focus went to no window.
    int killedFor = -1;
    void OnChar(UINT c, UINT r, UINT f) override {
        int s = 0, e = 0;
        GetSel(s, e);
        // The caret's position decides, not the text. After "1" the caret is at 1, so the minus of
        // "1-2" is dropped and "12" remains.
        if (c == '-' && s != 0) return;
        CEdit::OnChar(c, r, f);
    }
    void OnKillFocus(CWnd* pNew) override {
        killedFor = pNew ? pNew->GetDlgCtrlID() : 0;
        // The base class finishes losing the focus before the box opens and the focus is taken
        // back.
        CEdit::OnKillFocus(pNew);
        // A null window means that the focus left for no control, so there is nothing to hold it
        // against. Cancel is let through, or the user could not leave the dialog with bad text.
        if (pNew && pNew->GetDlgCtrlID() != IDCANCEL && GetWindowText() == "12") {
            AfxMessageBox("bad");
            SetFocus();
        }
    }
};

TEST_F(ControlsTest, EditInPlaceOfAnItemRefusesCharactersAndHoldsTheFocus) {
    DialogDriver driver;
    DriverScope scope(&driver);
    CRect before;
    dlg.GetDlgItem(1002)->GetWindowRect(&before);
    // Noted before the replacement, to show that the new control takes over the old one's place in
    // the tab order.
    CWnd* nextBefore = dlg.GetNextDlgTabItem(dlg.GetDlgItem(1002));
    SignedEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(1002, &dlg));
    EXPECT_EQ(dlg.GetDlgItem(1002), &edit);
    CRect after;
    edit.GetWindowRect(&after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(dlg.GetNextDlgTabItem(&edit), nextBefore);
    // The edit starts empty, so the text checked after typing comes from the keys alone.
    edit.SetWindowText("");
    edit.SetFocus();
    Type("1-2");
    EXPECT_EQ(edit.GetWindowText(), "12");
    Click(dlg.GetDlgItem(IDOK));
    // Exactly one box: clicking OK moves the focus away, the edit complains and takes it back, and
    // taking it back does not set off a second complaint.
    ASSERT_EQ(driver.focusDuringBox.size(), 1u);
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    EXPECT_TRUE(dlg.IsWindowVisible());  // OK never pressed
    Click(dlg.GetDlgItem(IDCANCEL));
    EXPECT_EQ(edit.killedFor, IDCANCEL);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(ControlsTest, SpinWithoutRangeStepsDownForUpAndMayBeRefused) {
    auto* spin = static_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(1051));
    CWnd* buddy = dlg.GetDlgItem(1050);
    // The tests below read the number from the buddy's text, so the pairing is checked first.
    ASSERT_EQ(spin->GetBuddy(), buddy);
    buddy->SetWindowText("50");
    buddy->SetFocus();
    dlg.log.clear();
    dlg.deltaResult = 1;
    // The dialog refuses this step. The spin asked for -1, because with no range set Up counts
    // down, and the text stays at 50.
    PressKey(Qt::Key_Up);
    ASSERT_FALSE(dlg.log.empty());
    EXPECT_EQ(dlg.log[0], "notify 1051 " + std::to_string(UDN_DELTAPOS) + " d-1");
    EXPECT_EQ(buddy->GetWindowText(), "50");
    dlg.deltaResult = 0;
    PressKey(Qt::Key_Up);
    // The same key is now allowed: 50 - 1 = 49.
    EXPECT_EQ(buddy->GetWindowText(), "49");
}

TEST_F(ControlsTest, ModelessDialogMayDeleteItself) {
    // Must be made with new, as it deletes itself once its window is gone. The flag belongs to the
    // test, so it can still be read after that.
    class SelfDeleting : public CDialog {
    public:
        explicit SelfDeleting(bool* gone) : CDialog(kExchangeDialog), m_gone(gone) {}
        ~SelfDeleting() override { *m_gone = true; }
        void PostNcDestroy() override { delete this; }
        bool* m_gone;
    };
    bool gone = false;
    auto* d = new SelfDeleting(&gone);
    ASSERT_TRUE(d->Create(kExchangeDialog));
    d->EndDialog(IDOK);  // only hides
    EXPECT_FALSE(gone);
    d->DestroyWindow();
    EXPECT_TRUE(gone);
}

}  // namespace

namespace {

TEST_F(ControlsTest, HeldSpinArrowSpeedsUpByItsTable) {
    auto* spin = static_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(1051));
    spin->SetRange32(0, 1000);
    spin->SetPos(0);
    // Pairs of seconds held and step size: steps of 1 from the start, steps of 5 once the arrow
    // has been held for two seconds.
    UDACCEL table[] = {{0, 1}, {2, 5}};
    spin->SetAccel(2, table);
    CRect rc;
    spin->GetClientRect(&rc);
    // One pixel below the top edge is inside the upper arrow, which counts up within this range.
    const QPoint upper(rc.Width() / 2, 1);
    MouseAt(spin, QEvent::MouseButtonPress, upper);
    // The press itself makes the first step, before any timer tick.
    EXPECT_EQ(spin->GetPos(), 1);
    // Each repeat tick stands for a tenth of a second of holding.
    for (int tick = 1; tick <= 25; ++tick) spin->SendMessage(WM_TIMER, 1);
    MouseAt(spin, QEvent::MouseButtonRelease, upper);
    // Ticks 1 to 19 fall before two seconds and add 1 each. Ticks 20 to 25 add 5 each, so 1 + 19 +
    // 30 = 50.
    EXPECT_EQ(spin->GetPos(), 1 + 19 * 1 + 6 * 5);  // two seconds of ones, then fives
    spin->SendMessage(WM_TIMER, 1);  // released: no more steps
    EXPECT_EQ(spin->GetPos(), 50);
}

TEST_F(ControlsTest, ItemsAreChosenFromTheKeyboard) {
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(1030));
    dlg.log.clear();
    ChooseItem(combo, 1);
    EXPECT_EQ(combo->GetCurSel(), 1);
    ASSERT_FALSE(dlg.log.empty());
    // The last entry is checked alone, since opening and closing the list may notify as well.
    EXPECT_EQ(dlg.log.back(), "cmd 1030 " + std::to_string(CBN_SELCHANGE));
}

// A simple combo box shows its list all the time below its edit field.
class SimpleComboTest : public testsupport::TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        ASSERT_TRUE(dlg.Create(kSimpleComboDialog));
        dlg.ShowWindow(SW_SHOW);
        combo = static_cast<CComboBox*>(dlg.GetDlgItem(1031));
        for (const char* line : {"a", "b", "c", "d"}) combo->AddString(line);
        combo->SetCurSel(0);
        // The list is a widget of its own beside the combo box, so the tests look at both to see
        // that they agree.
        list = SimpleComboList(combo);
        ASSERT_NE(list, nullptr);
        dlg.log.clear();
    }
    // Null if the combo box is not backed by a QComboBox.
    QComboBox* Box() const { return qobject_cast<QComboBox*>(combo->ClientWidget()); }
    std::string Selchange() const { return "cmd 1031 " + std::to_string(CBN_SELCHANGE); }
    NotifyDialog dlg{kSimpleComboDialog};
    CComboBox* combo = nullptr;
    QListView* list = nullptr;
};

TEST_F(SimpleComboTest, ListShowsEveryLineBelowTheEditInTheTemplatesRectangle) {
    // The template gives this rectangle in dialog units; MapDialogRect turns it into pixels before
    // the comparison.
    CRect expected(10, 10, 70, 80);
    dlg.MapDialogRect(&expected);
    const QRect box = Box()->geometry();
    EXPECT_EQ(box.topLeft(), QPoint(expected.left, expected.top));
    EXPECT_LE(box.height(), 2 * Box()->fontMetrics().height()) << "the edit field stands at its closed height";
    ASSERT_TRUE(list->isVisible());
    // QRect's bottom() is the last row inside the rectangle, hence the + 1 and - 1. If the box
    // ends at row 43 and the rectangle at 100, the list starts at 44 and is 100 - 43 - 1 = 56
    // high.
    EXPECT_EQ(list->geometry(), QRect(expected.left, box.bottom() + 1, expected.Width(), expected.bottom - box.bottom() - 1));
    ASSERT_EQ(list->model()->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        // A line that needed scrolling would lie partly outside the viewport.
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)))) << row;
    }
    // Moved by the program, the list goes along and keeps the rest of the
    // new rectangle.
    combo->MoveWindow(20, 30, 100, 120);
    EXPECT_EQ(Box()->geometry().topLeft(), QPoint(20, 30));
    // The new bottom edge is 30 + 120 = 150, and the list takes what the box leaves above it.
    EXPECT_EQ(list->geometry(), QRect(20, Box()->geometry().bottom() + 1, 100, 150 - Box()->geometry().bottom() - 1));
}

TEST_F(SimpleComboTest, ClickOnALineChoosesItAndTellsOnce) {
    ClickComboLine(combo, 2);
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetWindowText(), "c");
    EXPECT_EQ(list->currentIndex().row(), 2);
    // Comparing the whole log shows that the click told of the new selection once and sent nothing
    // else.
    EXPECT_EQ(dlg.log, std::vector<std::string>{Selchange()});
}

TEST_F(SimpleComboTest, ProgramChangesShowInTheListWithoutNotifying) {
    combo->SetCurSel(3);
    EXPECT_EQ(list->currentIndex().row(), 3);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(3, QModelIndex()));
    EXPECT_EQ(combo->GetWindowText(), "d");
    // -1 means no selection, and the list has to drop its highlight too.
    combo->SetCurSel(-1);
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    combo->SelectString(-1, "b");
    EXPECT_EQ(list->currentIndex().row(), 1);
    combo->ResetContent();
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    combo->AddString("x");
    EXPECT_EQ(list->model()->rowCount(), 1);
    // Covers every change above, as the log was not cleared in between.
    EXPECT_TRUE(dlg.log.empty());
}

TEST_F(SimpleComboTest, UpAndDownInTheEditMoveTheSelection) {
    // Getting the focus may notify, so the log is cleared after it and before the keys.
    combo->SetFocus();
    dlg.log.clear();
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(list->currentIndex().row(), 2);
    PressKey(Qt::Key_Up);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(combo->GetWindowText(), "b");
    EXPECT_EQ(dlg.log, std::vector<std::string>(3, Selchange()));
}

TEST_F(SimpleComboTest, ListFollowsTheBoxDisabledAndHidden) {
    combo->EnableWindow(FALSE);
    EXPECT_FALSE(list->isEnabled());
    combo->EnableWindow(TRUE);
    EXPECT_TRUE(list->isEnabled());
    combo->ShowWindow(SW_HIDE);
    EXPECT_FALSE(list->isVisible());
    combo->ShowWindow(SW_SHOW);
    EXPECT_TRUE(list->isVisible());
    // The list goes with its box.
    QPointer<QListView> gone(list);
    combo->DestroyWindow();
    // Qt puts off such deletions until control is back in the event loop. None runs here, so they
    // are carried out by hand. The QPointer turns null by itself when the list is deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
}

}  // namespace

namespace {

// A spin keeps its buddy when the buddy edit is replaced by a member
// control: the numbers go to the replacement, never to the destroyed item.
TEST_F(ControlsTest, SpinFollowsItsBuddyToTheReplacingControl) {
    auto* spin = static_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(1051));
    CRect editBefore, spinBefore, editAfter, spinAfter;
    // Given before the replacement, so the test can see that the text is carried over to the new
    // control.
    dlg.GetDlgItem(1050)->SetWindowText("12");
    dlg.GetDlgItem(1050)->GetWindowRect(&editBefore);
    spin->GetWindowRect(&spinBefore);
    CEdit edit;
    // The template's edit is destroyed here and the member control takes over its id, place and
    // text. The spin has to be pointed at the new one.
    ASSERT_TRUE(edit.SubclassDlgItem(1050, &dlg));
    EXPECT_EQ(spin->GetBuddy(), &edit);
    edit.GetWindowRect(&editAfter);
    spin->GetWindowRect(&spinAfter);
    EXPECT_EQ(editAfter, editBefore);
    EXPECT_EQ(spinAfter, spinBefore);
    EXPECT_EQ(edit.GetWindowText(), "12");  // taking over changes no text
    // The range comes first so that 37 is inside it when the position is set.
    spin->SetRange32(0, 100);
    spin->SetPos(37);
    EXPECT_EQ(edit.GetWindowText(), "37");
}

}  // namespace

}  // namespace test_file_platform_win_controls_test
