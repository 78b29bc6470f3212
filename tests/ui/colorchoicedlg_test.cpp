// The colour choice dialog and its owner-drawn colour list: the row texts
// and their colours, the first selection, OK without a row, the row height
// and the shortening of long texts.
#include <gtest/gtest.h>

#include <string>

#include "platform/win/ctrlmsg.h"
#include "platform/win/listctrl.h"
#include "platform/win/windc.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/colorchoicedlg.h"

namespace test_file_ui_colorchoicedlg_test {

using namespace testsupport;

namespace {

class ColorChoice : public TemplateTest {
protected:
    DialogDriver driver;
};

CColorListCtrl* ListOf(CWnd* dlg) { return &static_cast<CChangeColorDlg*>(dlg)->m_list; }

bool IsWholeUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

TEST(ColorList, RowTextsAndTheirColours) {
    struct Case {
        const char* text;
        COLORREF colour;
    };
    const Case cases[] = {
        {"RGB(1,2,3)", 197121},
        {"RGB(", 0},
        {"RGB(255,128,0)", RGB(255, 128, 0)},
        {"", 0},
        {"RGB(20,30,10)", RGB(20, 30, 10)},
    };
    for (const Case& c : cases) EXPECT_EQ(CColorListCtrl::ParseRGBText(c.text), c.colour) << c.text;
    EXPECT_EQ(std::string(CChangeColorDlg::FormatRGBText(0x0A1E14)), "RGB(20,30,10)");
    EXPECT_EQ(std::string(CChangeColorDlg::FormatRGBText(RGB(255, 128, 0))), "RGB(255,128,0)");
}

TEST(ColorList, LongTextsAreShortenedAtWholeCharacters) {
    // Every byte 3 pixels wide: a Chinese character takes 9.
    auto extent = [](const CString& t) { return 3 * t.GetLength(); };
    EXPECT_EQ(std::string(CColorListCtrl::FitTextWithEllipsis("12", 40, 12, extent)), "12") << "fits: unchanged";
    EXPECT_EQ(std::string(CColorListCtrl::FitTextWithEllipsis("", 0, 12, extent)), "");

    const std::string longText(400, '7');
    const std::string cut = CColorListCtrl::FitTextWithEllipsis(longText.c_str(), 60, 12, extent).str();
    ASSERT_GE(cut.size(), 4u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LE(3 * static_cast<int>(cut.size()) + 12, 60);

    for (int width : {20, 30, 35, 40, 45}) {
        const std::string chinese = CColorListCtrl::FitTextWithEllipsis("绣花机械", width, 12, extent).str();
        ASSERT_GE(chinese.size(), 3u) << width;
        EXPECT_EQ(chinese.substr(chinese.size() - 3), "...") << width;
        EXPECT_TRUE(IsWholeUtf8(chinese)) << width << ": " << chinese;
        EXPECT_LT(chinese.size(), std::string("绣花机械...").size()) << width;
    }
}

TEST_F(ColorChoice, ASelectionPastTheEndTakesTheLastRowAndRowsAreTall) {
    COLORREF colours[100];
    for (int i = 0; i < 100; ++i) colours[i] = RGB(i, 2 * i, 255 - i);
    DriverScope scope(&driver);
    CChangeColorDlg dlg;
    dlg.m_pColors = colours;
    dlg.m_nCount = 100;
    dlg.m_nSelection = 100;
    int selected = -2;
    int height = 0;
    std::string row7, number7;
    driver.scripts.push_back([&](CWnd* w) {
        CColorListCtrl* list = ListOf(w);
        selected = list->GetNextItem(-1, LVNI_SELECTED);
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
    EXPECT_EQ(height, CColorListCtrl::kRowHeight);
}

TEST_F(ColorChoice, OkWithoutARowAnswersMinusOne) {
    COLORREF colours[3] = {0, 0x00FF00, 0xFF0000};
    DriverScope scope(&driver);
    CChangeColorDlg dlg;
    dlg.m_pColors = colours;
    dlg.m_nCount = 3;
    driver.scripts.push_back([&](CWnd* w) {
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
        CColorListCtrl* list = ListOf(w);
        ChooseItem(list, 4);
        list->UpdateWindow();
        CRect label;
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
