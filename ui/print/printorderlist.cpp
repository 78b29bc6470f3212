#include "ui/print/printorderlist.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/win/keystate.h"
#include "ui/threads/colorlistctrl.h"

namespace {
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kCurrentBack = RGB(0, 0, 0xFF);
}  // namespace

CPrintOrderList::CPrintOrderList() = default;

int CPrintOrderList::ColumnPairs() const {
    if (m_nRowsPerColumn <= 0) return 0;
    return (m_nCount + m_nRowsPerColumn - 1) / m_nRowsPerColumn;
}

CString CPrintOrderList::FitText(CDC* pDC, RECT cell, const CString& text) {
    // Narrower than the cell: one pixel of room is the margin.
    return CColorTextListCtrl::FitText(pDC, text, cell.right - cell.left, 1);
}

void CPrintOrderList::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = dis ? dis->hDC : nullptr;
    const int row = dis ? static_cast<int>(dis->itemID) : -1;
    if (!dc || row < 0 || m_nRowsPerColumn <= 0) return;
    CBrush white(kWhite);
    const COLORREF oldText = dc->SetTextColor(kBlack);
    const COLORREF oldBack = dc->SetBkColor(kWhite);
    const int oldMode = dc->SetBkMode(OPAQUE);
    for (int pair = 0; pair < ColumnPairs(); ++pair) {
        const int k = row + pair * m_nRowsPerColumn;
        CRect number, label;
        GetSubItemRect(row, 2 * pair, LVIR_BOUNDS, number);
        GetSubItemRect(row, 2 * pair + 1, LVIR_BOUNDS, label);
        dc->FillRect(&number, &white);
        dc->FillRect(&label, &white);
        if (k >= m_nCount) continue;
        const bool current = m_nOrder[k] == m_nCurrent;
        dc->SetTextColor(current ? kWhite : kBlack);
        dc->SetBkColor(current ? kCurrentBack : kWhite);
        CString digits;
        digits.Format("%d", m_nOrder[k]);
        dc->TextOut(number.left, number.top, FitText(dc, number, digits));
        dc->SetTextColor(kBlack);
        dc->SetBkColor(kWhite);
        dc->TextOut(label.left, label.top, FitText(dc, label, m_strText[k]));
    }
    dc->SetBkMode(oldMode);
    dc->SetBkColor(oldBack);
    dc->SetTextColor(oldText);
}

int CPrintOrderList::EntryAt(CPoint point) const {
    const int rows = std::min(m_nRowsPerColumn, m_nCount);
    int row = -1;
    for (int i = 0; i < rows && i < GetItemCount() && row < 0; ++i) {
        CRect rc;
        if (GetItemRect(i, &rc, LVIR_BOUNDS) && rc.PtInRect(point)) row = i;
    }
    if (row < 0) return -1;
    for (int sub = 1; sub < GetColumnCount(); sub += 2) {
        CRect cell;
        if (!GetSubItemRect(row, sub, LVIR_BOUNDS, cell) || cell.right < point.x) continue;
        const int k = sub / 2 * m_nRowsPerColumn + row;
        return k < m_nCount ? k : -1;
    }
    return -1;
}

void CPrintOrderList::ClickEntry(int k, bool bContinueAfter) {
    if (k < 0 || k >= m_nCount) return;
    const int clicked = m_nOrder[k];
    if (bContinueAfter) {
        m_nCurrent = clicked;
    } else {
        // The entry leaves its place and comes back right after the last
        // number given; the others keep their sequence.
        for (int i = 0; i < m_nCount; ++i)
            if (m_nOrder[i] > clicked) --m_nOrder[i];
        if (m_nCurrent >= clicked) --m_nCurrent;
        for (int i = 0; i < m_nCount; ++i)
            if (m_nOrder[i] > m_nCurrent) ++m_nOrder[i];
        m_nOrder[k] = ++m_nCurrent;
    }
    if (GetSafeHwnd()) Invalidate();
}

void CPrintOrderList::OnLButtonDown(UINT nFlags, CPoint point) {
    const int k = EntryAt(point);
    if (k < 0) return;
    bool shift = false, ctrl = false, alt = false;
    stitchora::win::GetModifierState(shift, ctrl, alt);
    ClickEntry(k, shift || ctrl || (nFlags & (MK_SHIFT | MK_CONTROL)) != 0);
}
