#include "ui/threads/monocolordlg.h"

#include <algorithm>

#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "ui/controls/ownerdrawlistctrl.h"
#include "view/drawingview.h"

namespace {

constexpr UINT kIdNumberColumn = 4053;  // "序号"
constexpr UINT kIdColourColumn = 3644;  // "颜色"
constexpr UINT kIdChoiceColumn = 4057;  // "选择"
constexpr int kColumnWidth = 40;
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kFocusBack = RGB(0, 0, 250);
// Edges of a sizing drag that only change the height.
constexpr UINT kSizeTop = 3, kSizeBottom = 6;
constexpr int kMinHeight = 48;  // pixels: the header and a row

CDrawingView* ActiveView() {
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetActiveDrawingView() : nullptr;
}

}  // namespace

// ---- the list ----

BOOL CMonoColorList::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= LVS_OWNERDRAWFIXED;
    return CListCtrl::PreCreateWindow(cs);
}

void CMonoColorList::Bind(CDrawingView* view) {
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (view && doc) {
        m_pView = view;
        m_pStates = view->m_display.colourStates;
        m_pColors = doc->m_threadColors;
        m_nCount = kRows;
    } else {
        m_pView = nullptr;
        m_pStates = nullptr;
        m_pColors = nullptr;
        m_nCount = 0;
    }
    m_nFocus = std::clamp(m_nFocus, 0, std::max(0, m_nCount - 1));
    if (!GetSafeHwnd()) return;
    if (GetItemCount() != m_nCount) {
        DeleteAllItems();
        for (int i = 0; i < m_nCount; ++i) InsertItem(i, "");
    }
    Invalidate();
}

void CMonoColorList::RepaintRow(int row) {
    CRect rc;
    if (GetSafeHwnd() && GetItemRect(row, &rc, LVIR_BOUNDS)) InvalidateRect(&rc);
}

void CMonoColorList::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = dis ? dis->hDC : nullptr;
    if (!dc) return;
    const int i = int(dis->itemID);
    const CRect row(dis->rcItem);
    const bool focus = i == m_nFocus;
    const COLORREF back = focus ? kFocusBack : RGB(255, 255, 255);
    const COLORREF ink = focus ? RGB(255, 255, 255) : RGB(0, 0, 0);
    dc->FillSolidRect(&row, back);
    CPen pen(PS_SOLID, 2, ink);
    CPen* oldPen = dc->SelectObject(&pen);
    const COLORREF oldText = dc->SetTextColor(ink);
    const COLORREF oldBack = dc->SetBkColor(back);

    CString number;
    number.Format("%3d", i + 1);
    dc->TextOut(row.left, row.top, number);

    const bool bound = Bound() && i >= 0 && i < m_nCount;
    CRect cell;
    if (GetSubItemRect(i, 1, LVIR_BOUNDS, cell))
        dc->FillSolidRect(&cell, bound ? m_pColors[i] : kGrey);
    if (GetSubItemRect(i, 2, LVIR_BOUNDS, cell)) {
        if (!bound || m_pStates[i] == 0) {
            dc->FillSolidRect(&cell, kGrey);
        } else if (m_pStates[i] == 2) {
            dc->MoveTo(cell.left + 5, cell.top + 6);
            dc->LineTo(cell.left + 7, cell.top + 8);
            dc->LineTo(cell.left + 11, cell.top + 4);
        }
    }
    dc->SetBkColor(oldBack);
    dc->SetTextColor(oldText);
    dc->SelectObject(oldPen);
}

void CMonoColorList::ApplyToView() {
    CDrawingView* view = ActiveView();
    if (view && view->m_display.monoDisplay) view->Filter().ApplyDisplaySwitches();
}

void CMonoColorList::OnLButtonDown(UINT nFlags, CPoint point) {
    SetFocus();
    if (!Bound()) return;
    // Rows from the first visible one down to the last.
    const int first = GetTopIndex();
    const int last = std::min(m_nCount - 1, first + GetCountPerPage());
    int hit = -1;
    for (int i = first; i <= last && hit < 0; ++i) {
        CRect rc;
        if (GetItemRect(i, &rc, LVIR_BOUNDS) && rc.PtInRect(point)) hit = i;
    }
    if (hit < 0) return;
    bool shift = false, ctrl = false, alt = false;
    stitchora::win::GetModifierState(shift, ctrl, alt);
    shift = shift || (nFlags & MK_SHIFT);
    ctrl = ctrl || (nFlags & MK_CONTROL);
    const bool changed = COwnerDrawListCtrl::ApplyClickRules(m_pStates, m_nCount, m_nFocus, hit, ctrl, shift);
    if (!shift) m_nFocus = hit;
    Invalidate();
    if (changed) ApplyToView();
}

void CMonoColorList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_SPACE) {
        CDrawingView* view = ActiveView();
        if (view) view->Filter().RefreshMonoColorStates();
        Bind(view);
        return;
    }
    if (!Bound()) {
        CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    bool shift = false, ctrl = false, alt = false;
    stitchora::win::GetModifierState(shift, ctrl, alt);
    const int first = GetTopIndex();
    const int page = std::max(1, GetCountPerPage());
    const int lastVisible = first + page - 1;
    const int old = m_nFocus;
    int focus = m_nFocus;
    bool selectAll = false;
    switch (nChar) {
    case VK_PRIOR: focus = focus == first ? focus - page : first; break;
    case VK_NEXT: focus = focus >= lastVisible ? focus + page : lastVisible; break;
    case VK_UP: --focus; break;
    case VK_DOWN: ++focus; break;
    case 'A':
        if (!ctrl) {
            CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
            return;
        }
        for (int i = 0; i < m_nCount; ++i)
            if (m_pStates[i] == 1) m_pStates[i] = 2;
        focus = first;
        selectAll = true;
        break;
    default: CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
    m_nFocus = std::clamp(focus, 0, m_nCount - 1);
    EnsureVisible(m_nFocus, FALSE);
    if (selectAll) {
        Invalidate();
        ApplyToView();
    } else {
        RepaintRow(old);
        RepaintRow(m_nFocus);
    }
}

// ---- the window ----

CMonoColorDlg::CMonoColorDlg() : CDialog(IDD, nullptr) {}

BOOL CMonoColorDlg::Create() {
    if (!CDialog::Create(IDD, nullptr)) return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CMonoColorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LVS_REPORT | LVS_OWNERDRAWFIXED, client, this,
                  CMonoColorList::kId);
    m_list.InsertColumn(0, LoadResString(kIdNumberColumn, 0), LVCFMT_LEFT, kColumnWidth);
    m_list.InsertColumn(1, LoadResString(kIdColourColumn, 0), LVCFMT_LEFT, kColumnWidth);
    m_list.InsertColumn(2, LoadResString(kIdChoiceColumn, 0), LVCFMT_LEFT, kColumnWidth);
    Refresh();
    m_bInitialized = 1;
    return TRUE;
}

void CMonoColorDlg::Refresh() {
    CDrawingView* view = ActiveView();
    m_list.Bind(view);
    if (m_list.GetSafeHwnd()) m_list.EnableWindow(m_list.GetRowCount() > 0 ? TRUE : FALSE);
}

void CMonoColorDlg::OnSizing(UINT fwSide, LPRECT pRect) {
    if (!pRect || fwSide == kSizeTop || fwSide == kSizeBottom) return;
    CRect now;
    GetWindowRect(&now);
    pRect->left = now.left;
    pRect->right = now.right;
}

void CMonoColorDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CDialog::OnGetMinMaxInfo(lpMMI);
    // Only the height follows a drag: the width stays as the window was
    // made, the height may go from a header and a row to the screen's.
    lpMMI->ptMaxTrackSize.x = lpMMI->ptMinTrackSize.x = std::max(lpMMI->ptMinTrackSize.x, LONG(1));
    lpMMI->ptMinTrackSize.y = kMinHeight;
    lpMMI->ptMaxTrackSize.y = std::max(lpMMI->ptMaxSize.y, LONG(kMinHeight));
}

void CMonoColorDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    if (m_list.GetSafeHwnd()) m_list.MoveWindow(0, 0, cx, cy);
}

BOOL CMonoColorDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == kMsgDestroySelf) {
        DestroyWindow();
        if (pResult) *pResult = 0;
        return TRUE;
    }
    const BOOL handled = CDialog::OnWndMsg(message, wParam, lParam, pResult);
    // Another design window may have become active meanwhile.
    if (message == WM_ACTIVATE && m_bInitialized) Refresh();
    return handled;
}

// The window goes once the key or click that closed it has been handled
// through it.
void CMonoColorDlg::CloseModeless() {
    ShowWindow(SW_HIDE);
    PostMessage(kMsgDestroySelf);
}

void CMonoColorDlg::OnOK() {
    if (m_bModeless) CloseModeless();
    else CDialog::OnOK();
}

void CMonoColorDlg::OnCancel() {
    if (m_bModeless) CloseModeless();
    else CDialog::OnCancel();
}

void CMonoColorDlg::OnClose() {
    if (m_bModeless) CloseModeless();
    else CDialog::OnClose();
}

void CMonoColorDlg::PostNcDestroy() {
    CDialog::PostNcDestroy();
    if (m_bModeless) delete this;
}
