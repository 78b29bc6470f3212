// Boxes of the dialogs that hold a page of their own (the text box of several
// lines of 插入文字, a list box) as a person uses them: a click into the box
// gives it the keyboard, and what is typed next lands in the box.
#include "tests/desktop/program.h"

#include <string>

#include "ui/dialogs/inserttextdlg.h"

#include <QApplication>
#include <QWidget>

namespace test_file_desktop_textbox_test {

using desktoptest::ProgramTest;

constexpr UINT kTextBox = 1038;
constexpr UINT kSizeEdit = 1039;
constexpr UINT kSizeList = 1049;

class TextBoxTest : public ProgramTest {
protected:
    // A click in the middle of one of the dialog's controls.
    static void ClickInto(CWnd* control) {
        QWidget* w = control->ClientWidget();
        desktop::ClickAt(w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2)));
    }
};

TEST_F(TextBoxTest, AClickIntoTheInsertTextBoxTakesTheTypedText) {
    CInsertTextDlg dlg(0, {CString("Liberation Sans")}, frame);
    ASSERT_TRUE(dlg.Create(CInsertTextDlg::IDD, frame));
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(desktop::WaitUntil([&] {
        QWidget* w = dlg.ClientWidget()->window();
        return w->isVisible() && w->isActiveWindow();
    })) << "the dialog never became the active window";
    CWnd* box = dlg.GetDlgItem(kTextBox);
    CWnd* list = dlg.GetDlgItem(kSizeList);
    CWnd* size = dlg.GetDlgItem(kSizeEdit);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(size, nullptr);

    // From the size box, whose field takes its clicks, to the text box.
    ClickInto(size);
    ASSERT_TRUE(desktop::WaitUntil([&] { return CWnd::GetFocus() == size; }, 2000));
    ClickInto(box);
    EXPECT_TRUE(desktop::WaitUntil([&] { return CWnd::GetFocus() == box; }, 2000))
        << "a click into the text box left the keyboard elsewhere";
    desktop::Type("AB");
    desktop::Pump(200);
    CString typed;
    dlg.GetDlgItemText(kTextBox, typed);
    EXPECT_EQ(std::string(typed.c_str()), "AB");
    CString sizeText;
    dlg.GetDlgItemText(kSizeEdit, sizeText);
    EXPECT_EQ(std::string(sizeText.c_str()), "10.00") << "the keys went to the size box";
    desktop::Screenshot("inserttext_typed");

    // A click on the list of sizes takes the keyboard there too.
    ClickInto(list);
    EXPECT_TRUE(desktop::WaitUntil([&] { return CWnd::GetFocus() == list; }, 2000))
        << "a click on the size list left the keyboard elsewhere";
    dlg.DestroyWindow();
}

}  // namespace test_file_desktop_textbox_test
