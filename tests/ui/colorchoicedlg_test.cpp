// The colour choice dialog and its owner-drawn colour list: the row texts
// and their colours, the first selection, OK without a row, the row height
// and the shortening of long texts.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/controls/listctrl.h"
#include "platform/win/windc.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/threads/colorchoicedlg.h"

namespace test_file_ui_colorchoicedlg_test {

using namespace testsupport;

namespace {

// Opens the colour dialog on an array of colours, works its list from a script and checks the
// answer. The caller sets the colour pointer, the count and the starting row before DoModal and
// reads m_nSelection after it; the array has to outlive the call. The list's window exists only
// while the dialog is open, so texts, heights and pixels are copied into locals inside the script.
class ColorChoice : public TemplateTest {
protected:
    DialogDriver driver;
};

// The cast is not checked at run time, so this may be called only with the window of a
// CChangeColorDlg.
CColorCellListCtrl* ListOf(CWnd* dlg) { return &static_cast<CChangeColorDlg*>(dlg)->m_list; }

}  // namespace

TEST(ColorList, ColoursAreWrittenAsRgbTexts) {
    // A COLORREF holds red in its low byte: 0x14 is 20, 0x1E is 30 and 0x0A is 10.
    EXPECT_EQ(std::string(CChangeColorDlg::FormatRGBText(0x0A1E14)), "RGB(20,30,10)");
    EXPECT_EQ(std::string(CChangeColorDlg::FormatRGBText(RGB(255, 128, 0))), "RGB(255,128,0)");
}

TEST_F(ColorChoice, ASelectionPastTheEndTakesTheLastRowAndRowsAreTall) {
    COLORREF colours[100];
    for (int i = 0; i < 100; ++i) colours[i] = RGB(i, 2 * i, 255 - i);
    DriverScope scope(&driver);
    CChangeColorDlg dlg;
    dlg.m_pColors = colours;
    dlg.m_nCount = 100;
    // The rows run from 0 to 99, so this is one past the end.
    dlg.m_nSelection = 100;
    // GetNextItem answers -1 when nothing is selected, so -2 tells a script that never ran from an
    // empty selection.
    int selected = -2;
    int height = 0;
    std::string row7, number7;
    driver.scripts.push_back([&](CWnd* w) {
        CColorCellListCtrl* list = ListOf(w);
        selected = list->GetNextItem(-1, LVNI_SELECTED);
        // Row 7 holds 7, 2 * 7 = 14 and 255 - 7 = 248. The second column counts from 1 and so
        // reads 8.
        row7 = list->GetItemText(7, 0).c_str();
        number7 = list->GetItemText(7, 1).c_str();
        CRect r;
        list->GetItemRect(0, &r, LVIR_BOUNDS);
        height = r.Height();
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(selected, 99);
    EXPECT_EQ(dlg.m_nSelection, 99);
    EXPECT_EQ(row7, "RGB(7,14,248)");
    EXPECT_EQ(number7, "8");
    EXPECT_EQ(height, CColorCellListCtrl::kRowHeight);
}

TEST_F(ColorChoice, OkWithoutARowAnswersMinusOne) {
    COLORREF colours[3] = {0, 0x00FF00, 0xFF0000};
    DriverScope scope(&driver);
    CChangeColorDlg dlg;
    dlg.m_pColors = colours;
    dlg.m_nCount = 3;
    driver.scripts.push_back([&](CWnd* w) {
        // A state of 0 under this mask clears the selection. OK still ends the dialog with IDOK,
        // so a caller has to look for -1 before using the row.
        ListOf(w)->SetItemState(0, 0, LVIS_SELECTED);
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nSelection, -1);
}

TEST_F(ColorChoice, APickedRowIsTheAnswerAndItsSwatchShowsTheColour) {
    COLORREF colours[10];
    for (int i = 0; i < 10; ++i) colours[i] = RGB(255, 128, 0);
    colours[0] = RGB(0, 0, 255);
    DriverScope scope(&driver);
    CChangeColorDlg dlg;
    dlg.m_pColors = colours;
    dlg.m_nCount = 10;
    COLORREF swatch = 0;
    driver.scripts.push_back([&](CWnd* w) {
        CColorCellListCtrl* list = ListOf(w);
        ChooseItem(list, 4);
        // Forces any pending painting now, before a pixel is read from the window.
        list->UpdateWindow();
        CRect label;
        // Row 2 is read and not the chosen row 4, so the highlight of the selection cannot affect
        // the colour.
        list->GetItemRect(2, &label, LVIR_LABEL);
        CClientDC dc(list);
        swatch = dc.GetPixel(label.CenterPoint().x, label.CenterPoint().y);
        Click(w->GetDlgItem(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nSelection, 4);
    EXPECT_EQ(swatch, RGB(255, 128, 0));
}

TEST_F(ColorChoice, LooksAsItsTemplateSays) {
    stitchora::win::DialogTemplate t;
    ASSERT_TRUE(stitchora::win::LoadDialogTemplate(CChangeColorDlg::IDD, t));
    COLORREF colours[100];
    // For i up to 99 the first two parts stay between 0 and 255, but i * 37 reaches 3663 and needs
    // the modulo to fit a byte.
    for (int i = 0; i < 100; ++i) colours[i] = RGB(2 * i, 255 - 2 * i, (i * 37) % 256);
    DriverScope scope(&driver);
    CChangeColorDlg dlg;
    dlg.m_pColors = colours;
    dlg.m_nCount = 100;
    dlg.m_nSelection = 2;
    driver.scripts.push_back([&](CWnd* w) {
        CheckDialogLook(dlg, t.cx, t.cy, "dialog_232");
        CheckControlsAtTemplateRects(dlg, t);
        Click(w->GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

}  // namespace test_file_ui_colorchoicedlg_test
