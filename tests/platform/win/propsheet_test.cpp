#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win/dialogs/ddx.h"
#include "platform/win/dialogs/propsheet.h"
#include "tests/support/dialog_driver.h"

namespace test_file_platform_win_propsheet_test {

using namespace testsupport;

namespace {

constexpr UINT kGeneralPage = 9101;
constexpr UINT kAdvancedPage = 9102;
constexpr UINT kOtherPage = 9103;

class PropSheetTest : public testsupport::TemplateTest {};

// A page that writes what happens to it into a shared log and can refuse
// to be left or applied.
class LogPage : public CPropertyPage {
public:
    LogPage(UINT id, std::string name, std::vector<std::string>& log) : CPropertyPage(id), m_name(std::move(name)), m_log(log) {}
    BOOL OnInitDialog() override {
        m_log.push_back(m_name + " init");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override {
        m_log.push_back(m_name + " set");
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        m_log.push_back(m_name + " kill");
        return !vetoKill && CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override {
        m_log.push_back(m_name + " apply");
        if (refuseApply > 0) {
            --refuseApply;
            return FALSE;
        }
        return CPropertyPage::OnApply();
    }
    void OnCancel() override { m_log.push_back(m_name + " cancel"); }
    bool vetoKill = false;
    int refuseApply = 0;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The first page exchanges a checked number.
class NumberPage : public LogPage {
public:
    using LogPage::LogPage;
    int m_nValue = 100;
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 1002, m_nValue);
        DDV_MinMaxInt(pDX, m_nValue, 10, 1000);
    }
};

struct Sheet {
    std::vector<std::string> log;
    NumberPage general{kGeneralPage, "p0", log};
    LogPage advanced{kAdvancedPage, "p1", log};
    LogPage other{kOtherPage, "p2", log};
    CPropertySheet sheet{"属性", nullptr, 1};
    Sheet() {
        sheet.AddPage(&general);
        sheet.AddPage(&advanced);
        sheet.AddPage(&other);
    }
};

std::vector<std::string> Take(std::vector<std::string>& log) {
    std::vector<std::string> v;
    v.swap(log);
    return v;
}

TEST_F(PropSheetTest, LeavingAndConfirmingRunThePagesInOrder) {
    DialogDriver driver;
    DriverScope scope(&driver);
    Sheet s;
    std::vector<std::string> tabs, opening, veto, moved, refused;
    int activeAfterVeto = -1, activeAfterMove = -1;
    bool openAfterRefusal = false;
    bool otherMade = true;
    driver.scripts.push_back([&](CWnd*) {
        CTabCtrl* tab = s.sheet.GetTabControl();
        for (int i = 0; i < tab->GetItemCount(); ++i) tabs.push_back(tab->GetItemText(i).c_str());
        opening = Take(s.log);
        s.advanced.vetoKill = true;
        ChooseTab(tab, 0);
        activeAfterVeto = s.sheet.GetActiveIndex();
        veto = Take(s.log);
        s.advanced.vetoKill = false;
        ChooseTab(tab, 0);
        activeAfterMove = s.sheet.GetActiveIndex();
        moved = Take(s.log);
        s.advanced.refuseApply = 1;
        Click(s.sheet.GetDlgItem(IDOK));
        openAfterRefusal = s.sheet.IsInModalLoop();
        refused = Take(s.log);
        otherMade = s.other.GetSafeHwnd() != nullptr;
        s.sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_EQ(tabs, (std::vector<std::string>{"常规", "高级", "其他"}));
    EXPECT_EQ(opening, (std::vector<std::string>{"p1 init", "p1 set"}));
    EXPECT_EQ(activeAfterVeto, 1);
    EXPECT_EQ(veto, (std::vector<std::string>{"p1 kill"}));
    EXPECT_EQ(activeAfterMove, 0);
    EXPECT_EQ(moved, (std::vector<std::string>{"p1 kill", "p0 init", "p0 set"}));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(refused, (std::vector<std::string>{"p0 kill", "p0 apply", "p1 apply"}));
    EXPECT_FALSE(otherMade);  // never shown, never made
    EXPECT_EQ(s.log, (std::vector<std::string>{"p0 kill", "p0 apply", "p1 apply"}));
}

TEST_F(PropSheetTest, BadValueKeepsThePageAndEnterConfirmsWhenMended) {
    DialogDriver driver;
    DriverScope scope(&driver);
    Sheet s;
    s.sheet.SetActivePage(0);
    int activeAfterBadValue = -1;
    CWnd* focusAfterBadValue = nullptr;
    driver.scripts.push_back([&](CWnd*) {
        s.sheet.GetActivePage()->GetDlgItem(1002)->SetFocus();
        Type("\b\b\b5");
        ChooseTab(s.sheet.GetTabControl(), 2);
        activeAfterBadValue = s.sheet.GetActiveIndex();
        focusAfterBadValue = CWnd::GetFocus();
        Type("50");
        PressKey(Qt::Key_Return);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_EQ(driver.boxes, (std::vector<std::string>{"请输入一个介于 10 和 1000 之间的整数。"}));
    EXPECT_EQ(activeAfterBadValue, 0);
    EXPECT_EQ(focusAfterBadValue ? focusAfterBadValue->GetDlgCtrlID() : 0, 1002);
    EXPECT_EQ(s.general.m_nValue, 50);
}

TEST_F(PropSheetTest, CancelResetsOnlyTheMadePages) {
    DialogDriver driver;
    DriverScope scope(&driver);
    Sheet s;
    driver.scripts.push_back([&](CWnd*) {
        ChooseTab(s.sheet.GetTabControl(), 2);
        s.log.clear();
        PressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(s.log, (std::vector<std::string>{"p1 cancel", "p2 cancel"}));
    EXPECT_EQ(s.sheet.GetActiveIndex(), 2);  // the last page shown, for the start-page memory
}

TEST_F(PropSheetTest, ApplyButtonFollowsModifiedPagesAndTheNoApplyFlag) {
    DialogDriver driver;
    DriverScope scope(&driver);
    {
        Sheet s;
        bool enabledAtStart = true, enabledWhenModified = false, enabledAfterApply = true;
        std::vector<std::string> applied;
        driver.scripts.push_back([&](CWnd*) {
            CWnd* apply = s.sheet.GetDlgItem(static_cast<int>(ID_APPLY_NOW));
            ASSERT_NE(apply, nullptr);
            enabledAtStart = apply->IsWindowEnabled();
            s.advanced.SetModified();
            enabledWhenModified = apply->IsWindowEnabled();
            s.log.clear();
            Click(apply);
            applied = Take(s.log);
            enabledAfterApply = apply->IsWindowEnabled();
            s.sheet.PressButton(PSBTN_CANCEL);
        });
        EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
        EXPECT_FALSE(enabledAtStart);
        EXPECT_TRUE(enabledWhenModified);
        EXPECT_EQ(applied, (std::vector<std::string>{"p1 kill", "p1 apply"}));
        EXPECT_FALSE(enabledAfterApply);
    }
    Sheet s;
    s.sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    bool hasApply = true;
    driver.scripts.push_back([&](CWnd*) {
        hasApply = s.sheet.GetDlgItem(static_cast<int>(ID_APPLY_NOW)) != nullptr;
        s.sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDOK);
    EXPECT_FALSE(hasApply);
}

// A modeless sheet whose pages change while it is open; the active index
// is still known while the sheet handles WM_DESTROY.
class RememberingSheet : public CPropertySheet {
public:
    RememberingSheet() : CPropertySheet("属性") {}
    int activeOnDestroy = -1;
    void OnDestroy() override {
        activeOnDestroy = GetActiveIndex();
        CPropertySheet::OnDestroy();
    }
};

TEST_F(PropSheetTest, ModelessSheetAddsAndRemovesPagesWhileOpen) {
    std::vector<std::string> log;
    LogPage a(kGeneralPage, "a", log), b(kAdvancedPage, "b", log), c(kOtherPage, "c", log);
    RememberingSheet sheet;
    sheet.AddPage(&a);
    sheet.AddPage(&b);
    ASSERT_TRUE(sheet.Create());
    EXPECT_TRUE(sheet.IsWindowVisible());
    sheet.AddPage(&c);
    EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 3);
    EXPECT_TRUE(sheet.SetActivePage(&c));
    EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 2);
    EXPECT_TRUE(c.IsWindowVisible());
    EXPECT_FALSE(a.IsWindowVisible());
    sheet.RemovePage(&a);
    EXPECT_EQ(a.GetSafeHwnd(), nullptr);
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.GetTabControl()->GetItemText(0), CString("高级"));
    sheet.RemovePage(&c);  // the shown page: its neighbour takes its place
    EXPECT_EQ(sheet.GetActivePage(), &b);
    EXPECT_TRUE(b.IsWindowVisible());
    sheet.DestroyWindow();
    EXPECT_EQ(sheet.activeOnDestroy, 0);
}

TEST_F(PropSheetTest, TabRunsThroughThePageIntoTheSheetButtons) {
    DialogDriver driver;
    DriverScope scope(&driver);
    Sheet s;
    s.sheet.SetActivePage(0);
    std::vector<int> order;
    driver.scripts.push_back([&](CWnd*) {
        s.general.GetDlgItem(1002)->SetFocus();
        for (int i = 0; i < 5; ++i) {
            PressKey(Qt::Key_Tab);
            order.push_back(CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0);
        }
        PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        order.push_back(CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0);
        s.sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    // The page's button, OK, Cancel, the tabs (Apply is disabled), the edit;
    // back to the tabs.
    EXPECT_EQ(order, (std::vector<int>{1100, IDOK, IDCANCEL, static_cast<int>(AFX_IDC_TAB_CONTROL), 1002,
                                       static_cast<int>(AFX_IDC_TAB_CONTROL)}));
}

// Ctrl+Tab turns to the next page and Ctrl+Shift+Tab to the previous one,
// round from the last to the first and back, from wherever the focus is.
TEST_F(PropSheetTest, CtrlTabAndCtrlShiftTabTurnThePages) {
    DialogDriver driver;
    DriverScope scope(&driver);
    Sheet s;
    s.sheet.SetActivePage(0);
    std::vector<int> pages;
    driver.scripts.push_back([&](CWnd*) {
        s.general.GetDlgItem(1002)->SetFocus();
        for (int i = 0; i < 3; ++i) {
            PressKey(Qt::Key_Tab, Qt::ControlModifier);
            pages.push_back(s.sheet.GetActiveIndex());
        }
        for (int i = 0; i < 2; ++i) {
            PressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            pages.push_back(s.sheet.GetActiveIndex());
        }
        s.sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(s.sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 0, 2, 1}));
}

// Pages as members of the sheet go before the sheet's own destructor runs.
class OwningSheet : public CPropertySheet {
public:
    OwningSheet() : CPropertySheet("属性") {
        AddPage(&first);
        AddPage(&second);
    }
    std::vector<std::string> log;
    LogPage first{kGeneralPage, "a", log};
    LogPage second{kAdvancedPage, "b", log};
};

TEST_F(PropSheetTest, PagesOwnedByTheSheetMayGoFirst) {
    auto sheet = std::make_unique<OwningSheet>();
    ASSERT_TRUE(sheet->Create());
    ASSERT_TRUE(sheet->SetActivePage(1));
    sheet.reset();  // open, with both pages made
    auto closed = std::make_unique<OwningSheet>();
    EXPECT_EQ(closed->GetPageCount(), 2);
    closed.reset();
}

TEST_F(PropSheetTest, MissingPageTemplateFailsTheSheet) {
    std::vector<std::string> log;
    LogPage missing(4242, "m", log);
    CPropertySheet sheet("属性");
    EXPECT_EQ(sheet.DoModal(), -1);  // no pages
    sheet.AddPage(&missing);
    EXPECT_EQ(sheet.DoModal(), -1);
    EXPECT_FALSE(sheet.Create());
}

}  // namespace

}  // namespace test_file_platform_win_propsheet_test
