#include "view/inplaceedit.h"

#include <algorithm>

#include "platform/win/ctrlmsg.h"
#include "platform/win/listctrl.h"
#include "platform/win/windc.h"

namespace {
constexpr int kTextMargin = 5;  // pixels beyond the text
}

CInPlaceEdit::CInPlaceEdit(int row, int column, const CString& text)
    : m_nRow(row), m_nColumn(column), m_strInitial(text) {}

BOOL CInPlaceEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!CEdit::Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
    SetWindowText(m_strInitial);
    SetFocus();
    SetSel(0, -1);
    return TRUE;
}

void CInPlaceEdit::FitToText() {
    CWnd* parent = GetParent();
    if (!parent || !GetSafeHwnd()) return;
    CSize extent;
    {
        CClientDC dc(this);
        extent = dc.GetTextExtent(GetWindowText());
    }
    CRect rc;
    GetWindowRect(&rc);
    parent->ScreenToClient(&rc);
    CRect client;
    parent->GetClientRect(&client);
    const int wanted = extent.cx + kTextMargin;
    if (wanted > rc.Width()) rc.right = std::min(client.right, rc.left + wanted);
    MoveWindow(&rc);
}

LRESULT CInPlaceEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Enter, Esc and Delete belong to the editor, not to the dialog around
    // the list.
    if (message == WM_GETDLGCODE) return CEdit::DefWindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    return CEdit::DefWindowProc(message, wParam, lParam);
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN || nChar == VK_ESCAPE) {
        m_bCancelled = nChar == VK_ESCAPE;
        if (CWnd* parent = GetParent()) parent->SetFocus();
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == '*' || nChar == VK_RETURN || nChar == VK_ESCAPE) return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
    FitToText();
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    if (m_bEnded) return;
    m_bEnded = true;
    CWnd* list = GetParent();
    CWnd* owner = list ? list->GetParent() : nullptr;
    if (!owner) return;
    const CString text = GetWindowText();
    NMLVDISPINFO info{};
    info.hdr = NMHDR{list->GetSafeHwnd(), static_cast<UINT_PTR>(list->GetDlgCtrlID()), static_cast<UINT>(LVN_ENDLABELEDIT)};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = m_nRow;
    info.item.iSubItem = m_nColumn;
    info.item.pszText = m_bCancelled ? nullptr : const_cast<LPTSTR>(text.c_str());
    owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(list->GetDlgCtrlID()), reinterpret_cast<LPARAM>(&info));
}
