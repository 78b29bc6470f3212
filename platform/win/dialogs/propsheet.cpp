/*
 * Builds a tabbed dialog from templates made in memory: the sheet measures its pages, lays out the
 * tab control and the buttons around the largest one, and makes a page's window when that page is
 * first activated. Tab clicks, Ctrl+Tab, SetActivePage and the removal of the shown page all end
 * in Activate. Sheet and pages hold plain pointers to each other, and each destructor clears the
 * other side's. Page handlers may destroy the sheet, so Activate and ApplyPages copy m_pAlive
 * first and test it before they touch members again.
 */
#include "platform/win/dialogs/propsheet.h"
#include "platform/win/keystate.h"

#include <QWidget>
#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

using stitchora::win::ControlKind;
using stitchora::win::DialogItemTemplate;
using stitchora::win::DialogTemplate;

namespace {
// The sheet's layout in dialog units of its pages' font.
constexpr int kMargin = 4;
constexpr int kTabHeader = 14;  // the row of tabs above the pages
constexpr int kTabBorder = 2;   // the display frame around a page
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kSheetButtons = 3;

CString LoadText(UINT id) {
    CString s;
    s.LoadString(id);
    return s;
}

// Turns the corners of r into the template's origin and size. WS_CHILD and WS_VISIBLE are added
// here, so callers pass only the styles that differ.
DialogItemTemplate Item(ControlKind kind, UINT id, const CString& text, CRect r, DWORD style) {
    DialogItemTemplate item;
    item.kind = kind;
    item.id = id;
    item.text = text;
    item.x = r.left;
    item.y = r.top;
    item.cx = r.Width();
    item.cy = r.Height();
    item.style = WS_CHILD | WS_VISIBLE | style;
    return item;
}
}  // namespace

// ------------------------------------------------------------ CPropertyPage

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate) {
    // An id of 0 means no caption was given: the flag stays clear and GetTabText falls back to the
    // template's caption.
    if (nIDCaption) {
        m_strCaption = LoadText(nIDCaption);
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

CPropertyPage::~CPropertyPage() {
    // m_pSheet is null for a page that was never added, was removed or outlived its sheet, so only
    // a page still listed reports itself.
    if (m_pSheet) m_pSheet->ForgetPage(this);
}

BOOL CPropertyPage::OnSetActive() {
    // The first showing follows OnInitDialog, which has filled the
    // controls already.
    if (m_bFirstSetActive) m_bFirstSetActive = false;
    else UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// OnOK returns nothing, so this default cannot refuse; a page that wants to refuse overrides
// OnApply or fails in OnKillActive.
BOOL CPropertyPage::OnApply() {
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }

// The notification code is the high word of wParam. Only these two codes count, so a button click
// still reaches its handler during an exchange.
bool CPropertyPage::DropsNotification(WPARAM wParam) const {
    return (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_UPDATE) && stitchora::win::IsExchangingData(this);
}

BOOL CPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (DropsNotification(wParam)) return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}

// The sheet looks at the flags of all its pages, so clearing one leaves Apply enabled while
// another page is still modified.
void CPropertyPage::SetModified(BOOL bChanged) {
    m_bModified = bChanged != FALSE;
    if (m_pSheet) m_pSheet->PageChanged();
}

// A successful load is kept and shared by the sheet's layout, the tab text and CreatePage. A
// failed one leaves the flag clear, so the next call tries again.
BOOL CPropertyPage::EnsureTemplate() {
    if (!m_bTemplateLoaded) m_bTemplateLoaded = LoadTemplate(m_template);
    return m_bTemplateLoaded;
}

// Without PSP_USETITLE the text comes from m_template, so EnsureTemplate has to run first, as
// AddPage and LoadTemplate see to.
CString CPropertyPage::GetTabText() const {
    if (m_psp.dwFlags & PSP_USETITLE) return m_strCaption;
    return m_template.caption;
}

BOOL CPropertyPage::CreatePage(CPropertySheet* pSheet, CPoint origin) {
    if (!EnsureTemplate()) return FALSE;
    // Set again for each new window, as its controls are filled by OnInitDialog and OnSetActive
    // must not fill them twice.
    m_bFirstSetActive = true;
    const DialogTemplate t = m_template;
    return CreateFromTemplate(t, pSheet, true, origin);
}

// ------------------------------------------------------------ CPropertySheet

CPropertySheet::CPropertySheet() = default;

// iSelectPage is stored unchecked, since no page has been added yet; OnInitDialog deals with an
// index that has no page.
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(LoadText(nIDCaption)) {
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption ? pszCaption : "") {
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::~CPropertySheet() {
    // The pages belong to the caller; their windows go with the sheet's.
    m_bDestructing = true;
    if (GetSafeHwnd()) DestroyWindow();
    // Keeps a page that outlives the sheet from calling ForgetPage on it. Pages that are members
    // of a sheet subclass were destroyed before this destructor ran and have already left m_pages.
    for (CPropertyPage* p : m_pages) p->m_pSheet = nullptr;
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
    // Duplicates are refused, so a page has one index, the same in m_pages and in the tab control.
    if (!pPage || GetPageIndex(pPage) >= 0) return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    // Without a window only the list grows, and OnInitDialog inserts the tabs later. On an open
    // sheet the tab goes to the end, to match push_back.
    if (CTabCtrl* tab = GetSafeHwnd() ? GetTabControl() : nullptr) {
        pPage->EnsureTemplate();
        tab->InsertItem(tab->GetItemCount(), pPage->GetTabText());
    }
}

// An unknown page gives index -1, which the other overload ignores.
void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::MakeRoomFor(CPropertyPage* pPage) {
    if (pPage && std::find(m_roomFor.begin(), m_roomFor.end(), pPage) == m_roomFor.end()) m_roomFor.push_back(pPage);
}

void CPropertySheet::RemovePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount()) return;
    CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
    if (GetSafeHwnd()) {
        // The right neighbour takes over, or the left one for the last page, and the page being
        // removed is not asked. With pages 0 to 2 and page 2 shown, page 1 is activated.
        if (nPage == m_nActive && GetPageCount() > 1) Activate(nPage + 1 < GetPageCount() ? nPage + 1 : nPage - 1, false);
        if (page->GetSafeHwnd()) page->DestroyWindow();
        if (CTabCtrl* tab = GetTabControl()) tab->DeleteItem(nPage);
        // Pages behind the removed one move down: with page 3 shown, removing page 1 makes the
        // shown index 2. If the removed page is still the active one, because it was alone or its
        // neighbour refused, no page is active.
        if (nPage < m_nActive) --m_nActive;
        else if (nPage == m_nActive) m_nActive = -1;
    }
    page->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + nPage);
}

// Runs inside the page's destructor, where its virtual handlers would no longer reach the
// subclass. So only the tab, the active index and the list entry are adjusted.
void CPropertySheet::ForgetPage(CPropertyPage* pPage) {
    const int at = GetPageIndex(pPage);
    if (at < 0) return;
    // No other page is shown for one that is going away.
    if (CTabCtrl* tab = GetSafeHwnd() ? GetTabControl() : nullptr) tab->DeleteItem(at);
    if (at < m_nActive) --m_nActive;
    else if (at == m_nActive) m_nActive = -1;
    m_pages.erase(m_pages.begin() + at);
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

int CPropertySheet::GetActiveIndex() const {
    return m_nActive >= 0 ? m_nActive : static_cast<int>(m_psh.nStartPage);
}

// Before the window exists the choice is only remembered as the start page. On an open sheet the
// shown page is asked and may refuse, which gives FALSE.
BOOL CPropertySheet::SetActivePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
    if (!GetSafeHwnd()) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return Activate(nPage, true);
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT) {
    m_strCaption = lpszText ? lpszText : "";
    if (GetSafeHwnd()) SetWindowText(m_strCaption);
}

// Null when no child has the id or the child is of another class, so callers test the result.
CTabCtrl* CPropertySheet::GetTabControl() const {
    CWnd* w = GetDlgItem(static_cast<int>(AFX_IDC_TAB_CONTROL));
    return w && w->IsKindOf(RUNTIME_CLASS(CTabCtrl)) ? static_cast<CTabCtrl*>(w) : nullptr;
}

BOOL CPropertySheet::LoadTemplate(DialogTemplate& t) {
    // A sheet without pages, or with a page whose template is missing, fails here before any
    // window is made.
    if (m_pages.empty()) return FALSE;
    int cx = 0, cy = 0;
    for (CPropertyPage* p : m_pages) {
        if (!p->EnsureTemplate()) return FALSE;
        cx = std::max(cx, p->Template().cx);
        cy = std::max(cy, p->Template().cy);
    }
    for (CPropertyPage* p : m_roomFor) {
        // These pages only reserve room, so a missing template among them does not stop the sheet.
        if (!p->EnsureTemplate()) continue;
        cx = std::max(cx, p->Template().cx);
        cy = std::max(cy, p->Template().cy);
    }
    const DialogTemplate& first = m_pages.front()->Template();
    t = DialogTemplate();
    // Dialog units depend on the font. Taking the first page's font makes the sheet's units match
    // those of the page sizes.
    t.pointSize = first.pointSize;
    t.faceName = first.faceName;
    t.caption = m_strCaption;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    const bool apply = !(m_psh.dwFlags & PSH_NOAPPLYNOW);
    // Apply is the last entry of the row below, so leaving it out only shortens the loop.
    const int buttons = apply ? kSheetButtons : kSheetButtons - 1;
    // The wider of the page area and the button row. Three buttons need 3 * 54 - 4 = 158 units; a
    // page 200 wide needs 204 and decides.
    const int tabWidth = std::max(cx + 2 * kTabBorder, buttons * (kButtonWidth + kButtonGap) - kButtonGap);
    const int tabHeight = kTabHeader + cy + kTabBorder;
    t.cx = tabWidth + 2 * kMargin;
    const int buttonTop = kMargin + tabHeight + kMargin;
    t.cy = buttonTop + kButtonHeight + kMargin;
    t.items.push_back(Item(ControlKind::Tab, AFX_IDC_TAB_CONTROL, CString(),
                           CRect(kMargin, kMargin, kMargin + tabWidth, kMargin + tabHeight), WS_TABSTOP | WS_GROUP));
    struct Button {
        UINT id;
        UINT text;
        DWORD style;
    };
    const Button row[] = {{IDOK, AFX_IDS_PS_OK, BS_DEFPUSHBUTTON | WS_GROUP},
                          {IDCANCEL, AFX_IDS_PS_CANCEL, BS_PUSHBUTTON},
                          {ID_APPLY_NOW, AFX_IDS_PS_APPLY_NOW, BS_PUSHBUTTON | WS_DISABLED}};
    // Aligns the row to the right. With t.cx = 212 and three buttons x starts at 212 - 4 - 162 + 4
    // = 50, and the last button ends at 208, one margin from the edge.
    int x = t.cx - kMargin - buttons * (kButtonWidth + kButtonGap) + kButtonGap;
    for (int i = 0; i < buttons; ++i, x += kButtonWidth + kButtonGap)
        t.items.push_back(Item(ControlKind::Button, row[i].id, LoadText(row[i].text),
                               CRect(x, buttonTop, x + kButtonWidth, buttonTop + kButtonHeight),
                               WS_TABSTOP | row[i].style));
    return TRUE;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD) {
    if (pParentWnd) m_pParentWnd = pParentWnd;
    DialogTemplate t;
    if (!LoadTemplate(t)) return FALSE;
    // The value -1 keeps the template's style. WS_VISIBLE is taken out because the window is shown
    // below, once its creation has succeeded.
    if (dwStyle != static_cast<DWORD>(-1)) t.style = dwStyle & ~WS_VISIBLE;
    if (!CreateFromTemplate(t, m_pParentWnd, false, CPoint(0, 0))) return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

// The tab control's display area is carried over screen coordinates into the sheet's, because
// pages are children of the sheet and not of the tab control.
CPoint CPropertySheet::PageOrigin() const {
    CTabCtrl* tab = GetTabControl();
    if (!tab) return CPoint(0, 0);
    CRect r;
    tab->GetClientRect(&r);
    tab->AdjustRect(FALSE, &r);
    tab->ClientToScreen(&r);
    ScreenToClient(&r);
    return r.TopLeft();
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
    bool shift = false, ctrl = false, alt = false;
    stitchora::win::GetModifierState(shift, ctrl, alt);
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && ctrl && !alt && GetPageCount() > 1 &&
        GetSafeHwnd()) {
        // Only a key meant for the sheet or a window inside it turns the page; for other windows
        // the walk up ends at null.
        CWnd* w = CWnd::FromHandle(pMsg->hwnd);
        while (w && w != this) w = w->GetParent();
        if (w == this) {
            const int n = GetPageCount();
            // Backwards is n - 1 steps forward, which avoids a negative index: from page 0 of 3,
            // Shift gives (0 + 2) % 3 = 2.
            const int step = shift ? n - 1 : 1;
            // As a click on the tab: the shown page may refuse to be left.
            Activate((GetActiveIndex() + step) % n, true);
            // The key is used up even when the shown page refused to be left.
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CPropertySheet::OnInitDialog() {
    CDialog::OnInitDialog();
    // An index left from an earlier window would make Activate treat that page as the one to
    // leave.
    m_nActive = -1;
    CTabCtrl* tab = GetTabControl();
    if (tab)
        for (CPropertyPage* p : m_pages) tab->InsertItem(tab->GetItemCount(), p->GetTabText());
    const int start = static_cast<int>(m_psh.nStartPage) < GetPageCount() ? static_cast<int>(m_psh.nStartPage) : 0;
    // Page 0 is the second choice when the start page cannot be made or refuses in OnSetActive.
    if (!Activate(start, false) && start != 0) Activate(0, false);
    // The page has focused its first control; without one the tabs take it.
    CWnd* focus = GetFocus();
    while (focus && focus != this) focus = focus->GetParent();
    if (!focus && tab) tab->SetFocus();
    // By the WM_INITDIALOG convention FALSE says that the focus has already been set.
    return FALSE;
}

// Asks the old page, makes the new one if needed, asks that one through OnSetActive, and only then
// hides, records and shows. A refusal on the way returns before m_nActive is changed.
bool CPropertySheet::Activate(int nPage, bool bAskLeaving) {
    CPropertyPage* page = GetPage(nPage);
    if (!page) return false;
    // For the page already shown old stays null, so it is neither asked nor hidden, though its
    // OnSetActive runs again.
    CPropertyPage* old = m_nActive == nPage ? nullptr : GetPage(m_nActive);
    if (old && !old->GetSafeHwnd()) old = nullptr;
    const auto alive = m_pAlive;
    if (bAskLeaving && old && !old->OnKillActive()) return false;
    if (!*alive) return false;
    if (!page->GetSafeHwnd()) {
        if (!page->CreatePage(this, PageOrigin()) || !*alive) return false;
        // Pages sit between the tabs and the buttons in the tab order.
        if (CWnd* ok = GetDlgItem(IDOK)) page->Widget()->stackUnder(ok->Widget());
    }
    if (!page->OnSetActive() || !*alive) return false;
    if (old && old->GetSafeHwnd()) old->ShowWindow(SW_HIDE);
    m_nActive = nPage;
    // Turns that did not start with a click on a tab need the selection moved here.
    if (CTabCtrl* tab = GetTabControl()) tab->SetCurSel(nPage);
    page->ShowWindow(SW_SHOW);
    return true;
}

bool CPropertySheet::ApplyPages() {
    const auto alive = m_pAlive;
    CPropertyPage* active = GetPage(m_nActive);
    // The shown page has not been left yet, so its data is saved and checked before the first
    // OnApply runs.
    if (active && active->GetSafeHwnd() && !active->OnKillActive()) return false;
    // Pages never shown have nothing to apply.
    for (size_t i = 0; i < m_pages.size() && *alive; ++i) {
        // Read by index, with size and flag tested on each round, because an OnApply may change
        // the page list or destroy the sheet.
        CPropertyPage* p = m_pages[i];
        // A refusal stops the run. Pages before this one have been applied by then, yet all
        // modified flags stay as they are.
        if (p->GetSafeHwnd() && !p->OnApply()) return false;
    }
    if (!*alive) return false;
    for (CPropertyPage* p : m_pages) p->m_bModified = false;
    PageChanged();
    return true;
}

void CPropertySheet::PageChanged() {
    CWnd* apply = GetSafeHwnd() ? GetDlgItem(static_cast<int>(ID_APPLY_NOW)) : nullptr;
    if (!apply) return;
    const bool any = std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->IsModified(); });
    apply->EnableWindow(any);
}

void CPropertySheet::OnOK() {
    // ApplyPages also returns false when a handler has destroyed the sheet, so EndDialog is not
    // reached then.
    if (ApplyPages()) EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
    CPropertyPage* active = GetPage(m_nActive);
    // Asked before the first OnReset, so a refused Cancel has reset no page.
    if (active && active->GetSafeHwnd() && !active->OnQueryCancel()) return;
    for (CPropertyPage* p : m_pages)
        if (p->GetSafeHwnd()) p->OnReset();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow() { ApplyPages(); }

BOOL CPropertySheet::PressButton(int nButton) {
    switch (nButton) {
    case PSBTN_OK: OnOK(); return TRUE;
    case PSBTN_CANCEL: OnCancel(); return TRUE;
    case PSBTN_APPLYNOW: {
        CWnd* apply = GetDlgItem(static_cast<int>(ID_APPLY_NOW));
        // FALSE tells the caller that nothing was applied, as Apply is absent or no page is
        // modified.
        if (!apply || !apply->IsWindowEnabled()) return FALSE;
        OnApplyNow();
        return TRUE;
    }
    default: return FALSE;
    }
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == ID_APPLY_NOW && HIWORD(wParam) == BN_CLICKED) {
        OnApplyNow();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (!hdr || hdr->idFrom != AFX_IDC_TAB_CONTROL) return CDialog::OnNotify(wParam, lParam, pResult);
    if (static_cast<int>(hdr->code) == TCN_SELCHANGING) {
        CPropertyPage* active = GetPage(m_nActive);
        const bool stay = active && active->GetSafeHwnd() && !active->OnKillActive();
        // A nonzero result to TCN_SELCHANGING keeps the old tab selected.
        if (pResult) *pResult = stay;
        return TRUE;
    }
    if (static_cast<int>(hdr->code) == TCN_SELCHANGE) {
        CTabCtrl* tab = GetTabControl();
        // The old page agreed at TCN_SELCHANGING and is not asked again. If the new page refuses,
        // the tab control has already moved its selection and is set back.
        if (tab && !Activate(tab->GetCurSel(), false)) tab->SetCurSel(m_nActive);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}
