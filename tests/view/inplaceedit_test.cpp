// The in-place cell editor over a report list in a dialog, driven as a
// person would: what it reports to the list's parent, how it grows, and
// that its keys stay away from the dialog.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/controls/listctrl.h"
#include "platform/win/windc.h"
#include "view/inplaceedit.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include <QAbstractScrollArea>
#include <QFontInfo>

namespace test_file_view_inplaceedit_test {

using namespace testsupport;

namespace {

// The dialog template with the two lists. The report list hosts the edited cells, and the other
// list gives the click-away case a second window that can take the focus.
constexpr UINT kListDialog = 9002;  // two lists; 1201 a report list
constexpr int kReportId = 1201, kOtherListId = 1200;

// One recorded ending, copied out of the notification because the text pointer in it is lent for
// the length of the handler. An absent text and an empty one stay apart: Esc gives nullopt, while
// Enter on an emptied editor gives "".
struct EndEdit {
    int item, subitem;
    std::optional<std::string> text;  // none: cancelled (null text)
    int length;
    UINT_PTR from;
    WPARAM wParam;
};

// Records the end-label-edit notifications and any OK or Cancel.
class CellDialog : public CDialog {
public:
    CellDialog() : CDialog(kListDialog) {}
    CListCtrl* report = nullptr;
    std::vector<EndEdit> ends;
    int oks = 0, cancels = 0;
    // Builds the cells the tests count on: rows 行0 to 行2 in the first column and "1" in the
    // second, so an editor over cell (1, 1) starts with "1".
    BOOL OnInitDialog() override {
        report = static_cast<CListCtrl*>(GetDlgItem(kReportId));
        report->InsertColumn(0, "名称", LVCFMT_LEFT, 60);
        report->InsertColumn(1, "针头", LVCFMT_LEFT, 60);
        for (int i = 0; i < 3; ++i) {
            report->InsertItem(i, ("行" + std::to_string(i)).c_str());
            report->SetItemText(i, 1, "1");
        }
        return CDialog::OnInitDialog();
    }
    BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* r) override {
        const auto* hdr = reinterpret_cast<const NMHDR*>(l);
        if (static_cast<int>(hdr->code) != LVN_ENDLABELEDIT) return CDialog::OnNotify(w, l, r);
        const auto* d = reinterpret_cast<const NMLVDISPINFO*>(l);
        // A null text pointer means the edit was cancelled. It is tested before a string is built
        // from it, since constructing std::string from null is undefined.
        ends.push_back({d->item.iItem, d->item.iSubItem,
                        d->item.pszText ? std::optional<std::string>(d->item.pszText) : std::nullopt,
                        d->item.cchTextMax, hdr->idFrom, w});
        return TRUE;
    }
    // Both overrides count without calling the base class, which would close the dialog. A key
    // that leaks out of the editor thus shows up as a count, and the windows stay there to be
    // checked.
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }

    // The editor over cell (item, subitem), as the owners open it.
    std::unique_ptr<CInPlaceEdit> OpenEditor(int item, int subitem, DWORD kind = ES_AUTOHSCROLL) {
        CRect cell;
        report->GetSubItemRect(item, subitem, LVIR_BOUNDS, cell);
        auto editor = std::make_unique<CInPlaceEdit>(item, subitem, report->GetItemText(item, subitem));
        // The 10 by 10 rectangle is a placeholder. The real size comes from moving the editor onto
        // the cell and then fitting it to the text, in that order, because the cell's rectangle is
        // the start from which the editor grows.
        if (!editor->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | kind, CRect(0, 0, 10, 10), report,
                            CInPlaceEdit::kControlId))
            return nullptr;
        editor->MoveWindow(&cell);
        editor->FitToText();
        return editor;
    }
};

class InPlaceEditTest : public TemplateTest {
protected:
    // The dialog is shown because the tests depend on real focus and typed keys. A failed
    // assertion here keeps the test body from running against a dialog that was not created.
    void SetUp() override {
        TemplateTest::SetUp();
        ASSERT_TRUE(dlg.Create(kListDialog));
        dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        dlg.DestroyWindow();
        TemplateTest::TearDown();
    }
    CellDialog dlg;
};

}  // namespace

TEST_F(InPlaceEditTest, EndingReportsTheTextOrACancelToTheListsParent) {
    struct Row {
        const char* name;
        int key;  // 0: a click into the other list
        std::optional<std::string> text;
        int length;
    };
    const Row rows[] = {
        {"Esc", Qt::Key_Escape, std::nullopt, 0},
        {"Enter", Qt::Key_Return, "a1b", 3},
        {"click elsewhere", 0, "a1b", 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Emptied per row, so that the count of one below speaks for this ending alone.
        dlg.ends.clear();
        auto editor = dlg.OpenEditor(1, 1);
        ASSERT_TRUE(editor);
        EXPECT_EQ(CWnd::GetFocus(), editor.get());
        EXPECT_EQ(std::string(editor->GetWindowText().c_str()), "1");
        // The initial text is selected: typing replaces it; "*" is refused.
        Type("a*1b");
        EXPECT_EQ(std::string(editor->GetWindowText().c_str()), "a1b");
        if (r.key) PressKey(r.key);
        else Click(dlg.GetDlgItem(kOtherListId));
        // Ending the edit also moves the focus away, which is an ending of its own in the click
        // case. Exactly one record shows that Enter or Esc followed by the loss of focus is not
        // reported twice.
        ASSERT_EQ(dlg.ends.size(), 1u);
        const EndEdit& e = dlg.ends[0];
        EXPECT_EQ(e.item, 1);
        EXPECT_EQ(e.subitem, 1);
        EXPECT_EQ(e.text, r.text);
        EXPECT_EQ(e.length, r.length);
        EXPECT_EQ(e.from, static_cast<UINT_PTR>(kReportId));
        EXPECT_EQ(e.wParam, static_cast<WPARAM>(kReportId));
        EXPECT_NE(CWnd::GetFocus(), editor.get());
        // The editor stays until its owner deletes it, and tells only once.
        EXPECT_NE(editor->GetSafeHwnd(), nullptr);
        // Destroying the window is the last moment a second report could come, so the count is
        // checked again afterwards. The object itself goes with the unique_ptr at the end of the
        // round.
        editor->DestroyWindow();
        EXPECT_EQ(dlg.ends.size(), 1u);
    }
    EXPECT_EQ(dlg.oks, 0);
    EXPECT_EQ(dlg.cancels, 0);
}

TEST_F(InPlaceEditTest, LongTextWidensTheEditorUpToTheListsRightEdge) {
    auto editor = dlg.OpenEditor(0, 0);
    ASSERT_TRUE(editor);
    CRect client;
    dlg.report->GetClientRect(&client);
    CRect start;
    editor->GetWindowRect(&start);
    // GetWindowRect answers in screen coordinates. Both rectangles are brought into the list's
    // client coordinates so that they can be compared with client.right.
    dlg.report->ScreenToClient(&start);

    Type("ab");
    CRect rc;
    editor->GetWindowRect(&rc);
    dlg.report->ScreenToClient(&rc);
    EXPECT_EQ(rc, start) << "a short text keeps the cell's width";

    // With "ab" this makes 62 characters, more than the list can show. The editor must stop 2
    // pixels short of the list's right edge and keep its left edge and height.
    Type("cdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz");
    editor->GetWindowRect(&rc);
    dlg.report->ScreenToClient(&rc);
    EXPECT_EQ(rc.left, start.left);
    EXPECT_EQ(rc.right, client.right - 2);
    EXPECT_EQ(rc.Height(), start.Height());
    PressKey(Qt::Key_Escape);
}

TEST_F(InPlaceEditTest, DeleteAndCtrlKeysEditTheTextInsideTheEditor) {
    auto editor = dlg.OpenEditor(2, 0);
    ASSERT_TRUE(editor);
    Type("xyz");
    // Ctrl held down as a person holds it: Ctrl+A selects all, Delete
    // clears it, all inside the editor.
    SendKey(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    SendKey(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    PressKey(Qt::Key_Delete);
    EXPECT_EQ(std::string(editor->GetWindowText().c_str()), "");
    EXPECT_EQ(CWnd::GetFocus(), editor.get());
    EXPECT_TRUE(dlg.ends.empty());
    // Enter on the emptied editor is a change to an empty text, not a cancel, so the record must
    // hold "" where Esc would leave nullopt.
    PressKey(Qt::Key_Return);
    ASSERT_EQ(dlg.ends.size(), 1u);
    EXPECT_EQ(dlg.ends[0].text, std::optional<std::string>(""));
    EXPECT_EQ(dlg.oks + dlg.cancels, 0);
}

TEST_F(InPlaceEditTest, TheEditorSharesTheListsFontAndMeasuresItsTextInIt) {
    CFont big;
    // A negative height asks for the character height in pixels rather than the cell height. That
    // is why the widget's pixel size is compared with the absolute value of lfHeight.
    ASSERT_TRUE(big.CreateFont(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Noto Sans"));
    struct Row {
        const char* name;
        CFont* listFont;  // null: the font the list shows from the dialog
    } rows[] = {{"dialog font", nullptr}, {"40 pixel font", &big}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        dlg.report->SetFont(r.listFont);
        CFont* listFont = dlg.report->GetFont();
        ASSERT_NE(listFont, nullptr);
        if (r.listFont) {
            EXPECT_EQ(listFont, r.listFont);
        }
        auto editor = dlg.OpenEditor(0, 1);
        ASSERT_TRUE(editor);
        // One font handle, not a copy, and the editor shows its height.
        EXPECT_EQ(editor->GetFont(), listFont);
        EXPECT_EQ(QFontInfo(editor->Widget()->font()).pixelSize(), std::abs(int(listFont->LogFont().lfHeight)));
        CRect start;
        editor->GetWindowRect(&start);
        dlg.report->ScreenToClient(&start);
        Type("abcd");
        // The width needed is the text's extent in the list's font + 5.
        int width = 0;
        {
            // The inner scope destroys the guard first and then the device context, both before
            // the editor's rectangle is read again.
            CClientDC dc(editor.get());
            CFontGuard guard(&dc, listFont);
            width = dc.GetTextExtent("abcd").cx + 5;
        }
        CRect rc;
        editor->GetWindowRect(&rc);
        dlg.report->ScreenToClient(&rc);
        // The cell's width is the lower bound: a text needing 38 pixels in a 60 pixel cell leaves
        // 60, one needing 95 gives 95.
        EXPECT_EQ(rc.Width(), std::max(start.Width(), width));
        if (r.listFont) {
            EXPECT_GT(rc.Width(), start.Width()) << "the big font widens the cell's editor";
        }
        PressKey(Qt::Key_Escape);
    }
    // big is a local and dies with the test, while the list lives until TearDown, so the list must
    // let go of the font first.
    dlg.report->SetFont(nullptr);
}

TEST_F(InPlaceEditTest, MultiLineTextGrowsToTheListsCornerAndThenScrolls) {
    auto editor = dlg.OpenEditor(0, 0, ES_MULTILINE | ES_AUTOVSCROLL);
    ASSERT_TRUE(editor);
    // A multi-line editor has to be backed by a scrolling Qt widget. The scroll bar is then
    // checked twice, as the window style and as the Qt policy, since the two must agree.
    auto* area = qobject_cast<QAbstractScrollArea*>(editor->Widget());
    ASSERT_NE(area, nullptr);
    CRect client;
    dlg.report->GetClientRect(&client);
    Type("ab cd");
    CRect rc;
    editor->GetWindowRect(&rc);
    dlg.report->ScreenToClient(&rc);
    EXPECT_LT(rc.bottom, client.bottom - 2);
    EXPECT_FALSE(editor->GetStyle() & WS_VSCROLL) << "a short text needs no scroll bar";
    EXPECT_NE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    for (int i = 0; i < 12; ++i) Type(" efgh ijkl mnop qrst uvwx");
    editor->GetWindowRect(&rc);
    dlg.report->ScreenToClient(&rc);
    EXPECT_EQ(rc.right, client.right - 2);
    EXPECT_EQ(rc.bottom, client.bottom - 2);
    EXPECT_TRUE(editor->GetStyle() & WS_VSCROLL);
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    PressKey(Qt::Key_Return);
    ASSERT_EQ(dlg.ends.size(), 1u);
    // "ab cd" is 5 characters and each repeat is five times a blank and four letters, 25, so 5 +
    // 12 * 25 = 305. The selected initial text was replaced and does not count, and Enter ended
    // the edit without adding a line break.
    EXPECT_EQ(dlg.ends[0].length, 5 + 12 * 25);
}

}  // namespace test_file_view_inplaceedit_test
