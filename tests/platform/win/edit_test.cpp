#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/dialogs/dialog.h"
#include "platform/win/controls/richedit.h"
#include "tests/support/dialog_driver.h"

namespace test_file_platform_win_edit_test {

using namespace testsupport;

namespace {

constexpr UINT kTextDialog = 9003;

class EditTest : public testsupport::TemplateTest {};

// Counts EN_CHANGE per control.
class TextDialog : public CDialog {
public:
    TextDialog() : CDialog(kTextDialog) {}
    std::vector<int> changes;
    BOOL OnCommand(WPARAM w, LPARAM l) override {
        if (l && HIWORD(w) == EN_CHANGE) changes.push_back(LOWORD(w));
        return CDialog::OnCommand(w, l);
    }
    int Changes(int id) const { return static_cast<int>(std::count(changes.begin(), changes.end(), id)); }
};

TEST_F(EditTest, MultiLineTextBreaksLinesWithCrLf) {
    TextDialog dlg;
    ASSERT_TRUE(dlg.Create(kTextDialog));
    auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(1300));
    edit->SetFocus();
    Type("ab");
    PressKey(Qt::Key_Return);  // the edit wants Enter: a new line, not OK
    Type("cd");
    EXPECT_EQ(edit->GetWindowText(), CString("ab\r\ncd"));
    EXPECT_EQ(dlg.Changes(1300), 5);
    EXPECT_EQ(edit->GetLineCount(), 2);
    EXPECT_EQ(edit->LineIndex(1), 4);
    EXPECT_EQ(edit->LineFromChar(5), 1);
    EXPECT_EQ(edit->LineLength(1), 2);
    edit->SetSel(4, 6);
    int start = 0, end = 0;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 6);
    edit->SetWindowText("x\r\ny\r\nz");
    EXPECT_EQ(edit->GetLineCount(), 3);
    EXPECT_EQ(edit->GetWindowText(), CString("x\r\ny\r\nz"));
    EXPECT_EQ(dlg.Changes(1300), 6);
    edit->SetLimitText(8);  // CR LF counts two
    edit->SetSel(7, 7);
    Type("12");  // one more fits, the second is refused
    EXPECT_EQ(edit->GetWindowText(), CString("x\r\ny\r\nz1"));
}

// A value set by the program shows from its first character: a number wider
// than a narrow edit ("100.00") must not read as its tail ("00.00").
TEST_F(EditTest, TextSetByTheProgramPutsTheCaretAtTheStart) {
    TextDialog dlg;
    ASSERT_TRUE(dlg.Create(kTextDialog));
    auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(1301));
    for (const char* text : {"100.00", "123456789012345678901234567890"}) {
        edit->SetWindowText(text);
        int start = -1, end = -1;
        edit->GetSel(start, end);
        EXPECT_EQ(start, 0) << text;
        EXPECT_EQ(end, 0) << text;
    }
    edit->SetFocus();
    edit->SetSel(6, 6);
    Type("5");  // typing still goes where the caret was put
    EXPECT_EQ(edit->GetWindowText(), CString("1234565789012345678901234567890"));
}

// The selection stays, hidden, while another window has the focus: a
// command chosen from a button replaces it, as it does in the system's edit.
TEST_F(EditTest, ASelectionOutlivesTheLossOfTheFocus) {
    TextDialog dlg;
    ASSERT_TRUE(dlg.Create(kTextDialog));
    auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(1301));
    auto* other = static_cast<CEdit*>(dlg.GetDlgItem(1300));
    edit->SetWindowText("abcdef");
    edit->SetFocus();
    edit->SetSel(1, 3);
    other->SetFocus();
    int start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    edit->ReplaceSel("X");
    EXPECT_EQ(edit->GetWindowText(), CString("aXdef"));
    // Replaced once: the next text goes to the caret.
    edit->ReplaceSel("Y");
    EXPECT_EQ(edit->GetWindowText(), CString("aXYdef"));
}

TEST_F(EditTest, EnterInAnEditThatDoesNotWantItPressesTheDefaultButton) {
    DialogDriver driver;
    DriverScope scope(&driver);
    TextDialog dlg;
    CString typed;
    driver.scripts.push_back([&](CWnd* w) {
        w->GetDlgItem(1301)->SetFocus();
        Type("ab");
        typed = w->GetDlgItem(1301)->GetWindowText();
        PressKey(Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(typed, CString("ab"));
}

TEST_F(EditTest, RichEditKeepsItsFormatInTwipsAndReportsChangesWhenAsked) {
    TextDialog dlg;
    ASSERT_TRUE(dlg.Create(kTextDialog));
    CWnd* item = dlg.GetDlgItem(1052);
    ASSERT_TRUE(item->IsKindOf(RUNTIME_CLASS(CRichEditCtrl)));
    auto* rich = static_cast<CRichEditCtrl*>(item);
    rich->SetFocus();
    Type("a");
    EXPECT_EQ(dlg.Changes(1052), 0);  // no event mask yet
    rich->SetEventMask(rich->GetEventMask() | ENM_CHANGE);
    Type("b");
    EXPECT_EQ(dlg.Changes(1052), 1);

    CHARFORMAT cf;
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC;
    cf.dwEffects = CFE_BOLD;
    cf.yHeight = 680;  // 12 mm
    std::strcpy(cf.szFaceName, "黑体");
    rich->SetDefaultCharFormat(cf);
    rich->SetWindowText("一\r\n二");
    EXPECT_EQ(rich->GetWindowText(), CString("一\r\n二"));
    EXPECT_EQ(rich->GetTextLength(), 4);
    rich->SetSel(3, 4);
    EXPECT_EQ(rich->GetSelText(), CString("二"));
    CHARFORMAT got;
    rich->GetSelectionCharFormat(got);
    EXPECT_EQ(got.yHeight, 680);
    EXPECT_STREQ(got.szFaceName, "黑体");
    EXPECT_EQ(got.dwEffects & (CFE_BOLD | CFE_ITALIC), CFE_BOLD);
    CHARFORMAT def;
    rich->GetDefaultCharFormat(def);
    EXPECT_EQ(def.yHeight, 680);
}

}  // namespace

}  // namespace test_file_platform_win_edit_test
