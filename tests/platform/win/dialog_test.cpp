/*
 * Checks dialogs built from text templates: where items land, how Tab moves, which templates are
 * refused, and how values pass between members and controls. Modal tests queue a script on a
 * DialogDriver, install it with a DriverScope and then call DoModal, which runs the script while
 * the dialog is open. Results the script captures by reference are checked after DoModal returns.
 * Message boxes raised meanwhile are collected in driver.boxes.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <string>
#include <vector>

#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/ddx.h"
#include "platform/win/dialogs/dialog.h"
#include "tests/support/dialog_driver.h"

namespace test_file_platform_win_dialog_test {

using namespace testsupport;
using stitchora::win::DialogTemplate;

namespace {

constexpr UINT kShapePage = 227;
constexpr UINT kExchangeDialog = 9001;

class DialogTest : public testsupport::TemplateTest {};

// A missing item yields a rectangle of -1s, so the comparison fails with the item's id instead of
// dereferencing null. GetWindowRect gives screen coordinates, hence the conversion to the dialog's
// client area.
CRect ItemRect(CWnd* dlg, int id) {
    CWnd* w = dlg->GetDlgItem(id);
    if (!w) return CRect(-1, -1, -1, -1);
    CRect r;
    w->GetWindowRect(&r);
    dlg->ScreenToClient(&r);
    return r;
}

TEST_F(DialogTest, TemplateUnitsBecomePixelsThroughTheBaseUnits) {
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kShapePage));
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 314);
    EXPECT_EQ(client.Height(), 219);
    struct Row {
        int id;
        CRect expected;
    };
    const Row rows[] = {
        {1077, CRect(11, 11, 47, 50)},
        {1078, CRect(47, 11, 83, 50)},
        {1108, CRect(263, 167, 299, 206)},
        {1044, CRect(212, 2, 222, 11)},
    };
    for (const Row& r : rows) EXPECT_EQ(ItemRect(&dlg, r.id), r.expected) << r.id;
    // Item 1044 has a position but no WS_VISIBLE; the Tab test relies on this when it expects the
    // focus to pass over it.
    ASSERT_NE(dlg.GetDlgItem(1044), nullptr);
    EXPECT_FALSE(dlg.GetDlgItem(1044)->GetStyle() & WS_VISIBLE);
}

TEST_F(DialogTest, TabFollowsTemplateOrderAndSkipsHiddenItems) {
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kShapePage));
    dlg.GetDlgItem(1077)->SetFocus();
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(1078));
    dlg.GetDlgItem(1108)->SetFocus();
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(1077));  // wraps past the hidden 1044
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(1108));
}

TEST_F(DialogTest, MissingOrMalformedTemplateFails) {
    CDialog missing(4242);
    EXPECT_EQ(missing.DoModal(), -1);
    CDialog modeless;
    EXPECT_FALSE(modeless.Create(4242));
    // Each text breaks the format: a size without a height, an unknown control class, an unclosed
    // quote, a control with no size line before it, and a negative control width.
    const char* bad[] = {"size 10", "size 10 10\ncontrol NOSUCH 1 \"\" 0 0 1 1", "caption \"open",
                         "control PUSHBUTTON 1 \"\" 0 0 1 1", "size 10 10\ncontrol PUSHBUTTON 1 \"\" 0 0 -1 1"};
    for (const char* text : bad) {
        DialogTemplate t;
        EXPECT_FALSE(stitchora::win::ParseDialogTemplate(text, t)) << text;
    }
}

// ---- data exchange

class ExchangeDialog : public CDialog {
public:
    ExchangeDialog() : CDialog(kExchangeDialog) {}
    int m_nCount = 100;
    double m_dRatio = 1.0 / 3.0;
    int m_nRadio = 1;
    int m_nCheck = 1;
    int m_nCombo = 2;
    // Serves both directions: it fills the controls from the members on opening and reads them
    // back on OK. The range check sits right after its own DDX_Text, so a refused number sends the
    // focus back to edit 1002.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 1002, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 10, 1000);
        DDX_Text(pDX, 1003, m_dRatio);
        DDX_Radio(pDX, 1010, m_nRadio);
        DDX_Check(pDX, 1020, m_nCheck);
        DDX_CBIndex(pDX, 1030, m_nCombo);
    }
    BOOL OnInitDialog() override {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(1030));
        // The entries go in before the base call, which fills the controls from the members: index
        // 2 can select 三 only once three strings exist.
        for (const char* s : {"一", "二", "三"}) combo->AddString(s);
        return CDialog::OnInitDialog();
    }
};

CString Text(CWnd* dlg, int id) { return dlg->GetDlgItem(id)->GetWindowText(); }

TEST_F(DialogTest, ExchangeShowsValidatesAndRoundTrips) {
    DialogDriver driver;
    DriverScope scope(&driver);
    ExchangeDialog dlg;
    std::vector<std::string> shown;
    int selStart = -1, selEnd = -1;
    CWnd* focusAfterFailure = nullptr;
    bool stillOpen = false;
    driver.scripts.push_back([&](CWnd* w) {
        shown = {Text(w, 1002).c_str(), Text(w, 1003).c_str()};
        auto* edit = static_cast<CEdit*>(w->GetDlgItem(1002));
        edit->SetFocus();
        // Selecting all makes the 5 replace the shown 100. As 5 is below the minimum of 10, Enter
        // raises the box and the dialog stays; the refused text is left selected from 0 to 1, so
        // typing 250 replaces it.
        edit->SetSel(0, -1);
        Type("5");
        PressKey(Qt::Key_Return);
        stillOpen = w->IsInModalLoop();
        focusAfterFailure = CWnd::GetFocus();
        edit->GetSel(selStart, selEnd);
        Type("250");
        PressKey(Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"100", "0.333333333333333"}));
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "请输入一个介于 10 和 1000 之间的整数。");
    EXPECT_TRUE(stillOpen);
    EXPECT_NE(focusAfterFailure, nullptr);
    EXPECT_EQ(focusAfterFailure ? focusAfterFailure->GetDlgCtrlID() : 0, 1002);
    EXPECT_EQ(selStart, 0);
    EXPECT_EQ(selEnd, 1);
    EXPECT_EQ(dlg.m_nCount, 250);
    EXPECT_EQ(dlg.m_dRatio, 0.333333333333333);  // what was shown, read back
    EXPECT_EQ(dlg.m_nRadio, 1);
    EXPECT_EQ(dlg.m_nCheck, 1);
    EXPECT_EQ(dlg.m_nCombo, 2);
}

TEST_F(DialogTest, DecimalCommaIsRefusedWhateverTheLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string savedC = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // ignored where not installed
    DialogDriver driver;
    DriverScope scope(&driver);
    ExchangeDialog dlg;
    const double before = dlg.m_dRatio;
    driver.scripts.push_back([&](CWnd* w) {
        w->GetDlgItem(1003)->SetWindowText("2,5");
        PressKey(Qt::Key_Return);  // focus is on the first tab stop
        w->GetDlgItem(1003)->SetWindowText("2.5");
        PressKey(Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Both locales are restored before the first ASSERT, which leaves the function on failure and
    // would let the German settings leak into later tests.
    QLocale::setDefault(saved);
    std::setlocale(LC_NUMERIC, savedC.c_str());
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "请输入一个数字。");
    EXPECT_NE(before, dlg.m_dRatio);
    EXPECT_DOUBLE_EQ(dlg.m_dRatio, 2.5);
}

TEST_F(DialogTest, EscapeAndCloseCancelWithoutExchange) {
    DialogDriver driver;
    DriverScope scope(&driver);
    for (bool viaClose : {false, true}) {
        ExchangeDialog dlg;
        driver.scripts.push_back([viaClose](CWnd* w) {
            // 7 is outside 10 to 1000, so an exchange on the way out would raise a box; no box and
            // an m_nCount still at 100 show that neither way of cancelling reads the controls.
            w->GetDlgItem(1002)->SetWindowText("7");
            if (viaClose) w->SendMessage(WM_CLOSE);
            else PressKey(Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << viaClose;
        EXPECT_EQ(dlg.m_nCount, 100) << viaClose;
    }
    EXPECT_TRUE(driver.boxes.empty());
}

}  // namespace

}  // namespace test_file_platform_win_dialog_test
