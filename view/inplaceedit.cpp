#include "view/inplaceedit.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/keystate.h"
#include "platform/win/controls/listctrl.h"
#include "platform/win/windc.h"

namespace {
constexpr int kTextMargin = 5;  // pixels beyond the text
constexpr int kEdgeGap = 2;     // pixels kept free before the list's edges
constexpr UINT kEnterChar = 0x0D;
constexpr UINT kEscChar = 0x1B;
}  // namespace

CInPlaceEdit::CInPlaceEdit(int item, int subitem, const CString& initialText)
    : m_nItem(item), m_nSubItem(subitem), m_strInitText(initialText) {}

BOOL CInPlaceEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!CEdit::Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
    // The list's own font, shared: the text looks as it does in the cell.
    if (CWnd* parent = GetParent()) SetFont(parent->GetFont());
    SetWindowText(m_strInitText);
    SetFocus();
    FitToText();
    SetSel(0, -1);
    return TRUE;
}

void CInPlaceEdit::FitToText() {
    CWnd* parent = GetParent();
    if (!parent || !GetSafeHwnd()) return;
    CRect rc;
    GetWindowRect(&rc);
    parent->ScreenToClient(&rc);
    CRect client;
    parent->GetClientRect(&client);
    const CString text = GetWindowText();
    CSize needed;
    {
        CClientDC dc(this);
        CFontGuard font(&dc, parent->GetFont());
        if (MultiLine()) {
            // Word-wrapped in the editor's own width and in the width up to
            // the list's right edge: the lower of the two, the wide one on a
            // tie.
            constexpr UINT kMeasure = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
            CRect narrow = rc;
            CRect wide = rc;
            wide.right = client.right;
            dc.DrawText(text, &narrow, kMeasure);
            dc.DrawText(text, &wide, kMeasure);
            const CRect& best = narrow.Height() < wide.Height() ? narrow : wide;
            needed = CSize(best.Width() + kTextMargin, best.Height() + kTextMargin);
        } else {
            const CSize extent = dc.GetTextExtent(text);
            needed = CSize(extent.cx + kTextMargin, extent.cy);
        }
    }
    const CRect before = rc;
    if (needed.cx > rc.Width()) rc.right = std::max(rc.left, std::min(rc.left + needed.cx, client.right - kEdgeGap));
    bool scroll = false;
    if (needed.cy > rc.Height()) {
        rc.bottom = rc.top + needed.cy;
        if (rc.bottom >= client.bottom - kEdgeGap) {
            // Grown to the list's bottom: the rest of the text scrolls.
            rc.bottom = std::max(rc.top, client.bottom - kEdgeGap);
            scroll = true;
        }
    }
    if (rc != before) MoveWindow(&rc);
    if (scroll && !(GetStyle() & WS_VSCROLL)) ShowScrollBar(SB_VERT, TRUE);
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN || pMsg->hwnd != m_hWnd) return CEdit::PreTranslateMessage(pMsg);
    const UINT key = static_cast<UINT>(pMsg->wParam);
    // The pressed bit only: a toggled Ctrl state is no held Ctrl key.
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (key != VK_RETURN && key != VK_DELETE && key != VK_ESCAPE && !ctrl) return CEdit::PreTranslateMessage(pMsg);
    // Handled here either way: the windows around the list never see it.
    if (key == VK_ESCAPE && MultiLine()) return TRUE;
    if (key == VK_RETURN || key == VK_ESCAPE) {
        SendMessage(WM_CHAR, key == VK_RETURN ? kEnterChar : kEscChar, pMsg->lParam);
        return TRUE;
    }
    SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
    if (GetSafeHwnd()) FitToText();
    return TRUE;
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == kEscChar || nChar == kEnterChar) {
        m_bCancelled = nChar == kEscChar ? 1 : 0;
        // Leaving the editor ends the editing.
        if (CWnd* parent = GetParent()) parent->SetFocus();
        return;
    }
    if (nChar == '*') return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
    FitToText();
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    if (m_bEnded) return;
    if (!m_pParent) m_pParent = GetParent();
    if (!m_pGrandParent && m_pParent) m_pGrandParent = m_pParent->GetParent();
    if (!m_pParent || !m_pGrandParent) return;
    m_bEnded = true;
    const CString text = GetWindowText();
    const int listId = m_pParent->GetDlgCtrlID();
    NMLVDISPINFO info{};
    info.hdr = NMHDR{m_pParent->GetSafeHwnd(), static_cast<UINT_PTR>(listId), static_cast<UINT>(LVN_ENDLABELEDIT)};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = m_nItem;
    info.item.iSubItem = m_nSubItem;
    info.item.pszText = m_bCancelled ? nullptr : const_cast<LPTSTR>(text.c_str());
    info.item.cchTextMax = m_bCancelled ? 0 : text.GetLength();
    m_pGrandParent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(listId), reinterpret_cast<LPARAM>(&info));
}
