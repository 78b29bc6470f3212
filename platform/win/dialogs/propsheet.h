// Property sheets: a window with a tab per page, one page shown at a time,
// and the OK, Cancel and Apply buttons. A page is a child dialog made from
// its template the first time it is shown; its template caption is the tab
// text. Leaving a page asks OnKillActive (FALSE keeps it); OK asks the
// active page, then runs OnApply of every page made so far in page order
// (FALSE keeps the sheet open); Cancel runs OnReset (OnCancel) of them.
#pragma once
#include <vector>

#include "platform/win/controls/commctrl.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

class CPropertySheet;

namespace stitchora::win {
// Whether the dialog's data exchange (UpdateData) is running.
bool IsExchangingData(const CWnd* dialog);
}  // namespace stitchora::win

struct PROPSHEETHEADER {
    DWORD dwFlags = 0;
    UINT nStartPage = 0;
};

struct PROPSHEETPAGE {
    DWORD dwFlags = 0;
};
constexpr DWORD PSP_USETITLE = 0x8;
constexpr DWORD PSP_HASHELP = 0x20;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    // A page may go before its sheet (pages are members of sheet
    // subclasses): it leaves the sheet.
    ~CPropertyPage() override;

    // Before the page is shown; TRUE lets it show.
    virtual BOOL OnSetActive();
    // Before another page is shown or the sheet is confirmed; FALSE keeps
    // this page. The default saves and checks the page's data.
    virtual BOOL OnKillActive();
    // On OK and Apply; FALSE keeps the sheet open. The default runs OnOK.
    virtual BOOL OnApply();
    // On Cancel; the default runs OnCancel.
    virtual void OnReset();
    // Whether Cancel may close the sheet.
    virtual BOOL OnQueryCancel() { return TRUE; }
    // A page's OK and Cancel only end the sheet through it: nothing here.
    void OnOK() override {}
    void OnCancel() override {}
    // The edits' change notifications are dropped while the page's data
    // exchange fills them: a change handler that recomputes other edits
    // must see the user's typing only.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Whether OnCommand drops the notification; pages that look at
    // notifications before it ask first.
    bool DropsNotification(WPARAM wParam) const;

    // Marks the page changed: the sheet's Apply button becomes enabled.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    // The tab text: the caption given to the constructor, else the
    // template's.
    CString GetTabText() const;

    PROPSHEETPAGE m_psp;

protected:
    friend class CPropertySheet;
    // Makes the page window inside the sheet at origin (pixels).
    BOOL CreatePage(CPropertySheet* pSheet, CPoint origin);
    BOOL EnsureTemplate();
    const stitchora::win::DialogTemplate& Template() const { return m_template; }

    CPropertySheet* m_pSheet = nullptr;
    CString m_strCaption;
    bool m_bTemplateLoaded = false;
    bool m_bModified = false;
    bool m_bFirstSetActive = true;
};

class CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    // Pages may be added and removed while the sheet is open.
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    // A page that may be added while the sheet is open: the sheet is made
    // large enough for it from the start.
    void MakeRoomFor(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }
    // The shown page; before the window exists, the start page (also while
    // the sheet handles WM_DESTROY).
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CTabCtrl* GetTabControl() const;
    // Acts as a click on the button (PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW).
    BOOL PressButton(int nButton);

    // Modeless; FALSE when a page template is missing.
    BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);

    BOOL OnInitDialog() override;
    // Ctrl+Tab and Ctrl+Shift+Tab turn to the next and the previous page.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    PROPSHEETHEADER m_psh;

    // From a page's SetModified.
    void PageChanged();
    // From a page's destructor: drops it without showing another.
    void ForgetPage(CPropertyPage* pPage);

protected:
    BOOL LoadTemplate(stitchora::win::DialogTemplate& t) override;
    // Shows page nPage, asking the shown page first when bAskLeaving.
    bool Activate(int nPage, bool bAskLeaving);
    // The active page's OnKillActive, then every made page's OnApply.
    bool ApplyPages();
    void OnApplyNow();
    CPoint PageOrigin() const;

    std::vector<CPropertyPage*> m_pages;
    std::vector<CPropertyPage*> m_roomFor;
    int m_nActive = -1;
    CString m_strCaption;
};
