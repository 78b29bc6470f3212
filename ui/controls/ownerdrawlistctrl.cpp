#include "ui/controls/ownerdrawlistctrl.h"

#include <algorithm>

#include "foundation/restext.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/keystate.h"

namespace {
constexpr UINT kSwitchTitle = 4054;  // "开关"
constexpr UINT kObjectTitle = 3675;  // "对象"
constexpr int kSwitchWidth = 20;
constexpr int kObjectMargin = 22;
constexpr COLORREF kCurrentBack = RGB(0, 0, 250);
constexpr COLORREF kNoBox = RGB(128, 128, 128);
}  // namespace

BOOL COwnerDrawListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CListCtrl::Create(dwStyle | LVS_OWNERDRAWFIXED, rect, pParentWnd, nID);
}

void COwnerDrawListCtrl::Attach(std::vector<CString>* names, std::vector<BYTE>* marks) {
    m_pNames = names;
    m_pMarks = marks;
    Refill();
}

void COwnerDrawListCtrl::InitColumns() {
    if (!GetSafeHwnd()) return;
    while (GetColumnCount() > 0) DeleteColumn(0);
    CRect rc;
    GetClientRect(&rc);
    InsertColumn(0, LoadResString(kSwitchTitle, 0), LVCFMT_LEFT, kSwitchWidth);
    InsertColumn(1, LoadResString(kObjectTitle, 0), LVCFMT_LEFT, std::max(1, int(rc.Width()) - kObjectMargin));
    Refill();
}

void COwnerDrawListCtrl::Refill() {
    if (!GetSafeHwnd()) return;
    if (GetColumnCount() == 0) {
        InitColumns();
        return;
    }
    DeleteAllItems();
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        InsertItem(i, "");
        SetItemData(i, 1);
    }
    m_nCurrent = std::clamp(m_nCurrent, 0, std::max(0, n - 1));
    Invalidate();
}

int COwnerDrawListCtrl::Count() const {
    if (!m_pNames || !m_pMarks) return 0;
    return int(std::min(m_pNames->size(), m_pMarks->size()));
}

BYTE COwnerDrawListCtrl::Mark(int i) const {
    if (i < 0 || i >= Count()) return kUnavailable;
    return (*m_pMarks)[size_t(i)];
}

bool COwnerDrawListCtrl::ApplyClickRules(BYTE* marks, int n, int current, int i, bool ctrl, bool shift) {
    if (!marks || i < 0 || i >= n) return false;
    bool changed = false;
    auto set = [&](int j, BYTE mark) {
        if (marks[j] == kUnavailable || marks[j] == mark) return;
        marks[j] = mark;
        changed = true;
    };
    if (shift) {
        if (current < 0 || current >= n) current = i;
        const int lo = std::min(current, i), hi = std::max(current, i);
        for (int j = 0; j < n; ++j) set(j, j >= lo && j <= hi ? BYTE(kOn) : (marks[j] == kOn ? BYTE(kOff) : marks[j]));
    } else if (ctrl) {
        set(i, marks[i] == kOn ? kOff : kOn);
    } else {
        for (int j = 0; j < n; ++j)
            if (marks[j] == kOn && j != i) set(j, kOff);
        set(i, kOn);
    }
    return changed;
}

void COwnerDrawListCtrl::ClickRow(int i, bool ctrl, bool shift) {
    const int n = Count();
    if (i < 0 || i >= n) return;
    ApplyClickRules(m_pMarks->data(), n, m_nCurrent, i, ctrl, shift);
    if (!shift) m_nCurrent = i;
    if (GetSafeHwnd()) Invalidate();
}

void COwnerDrawListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    // The row under the point, looked for from the top visible one down.
    int hit = -1;
    for (int i = std::max(0, GetTopIndex()); i < GetItemCount() && hit < 0; ++i) {
        CRect rc;
        if (GetItemRect(i, &rc, LVIR_BOUNDS) && rc.PtInRect(point)) hit = i;
    }
    if (hit >= 0) {
        bool shift = false, ctrl = false, alt = false;
        stitchora::win::GetModifierState(shift, ctrl, alt);
        ClickRow(hit, ctrl || (nFlags & MK_CONTROL), shift || (nFlags & MK_SHIFT));
    }
    Invalidate();
    CListCtrl::OnLButtonDown(nFlags, point);
}

int COwnerDrawListCtrl::RowAfterKey(UINT vk, int current, int n, int top, int perPage) {
    const int page = std::max(1, perPage - 1);
    const int lastVisible = top + std::max(1, perPage) - 1;
    switch (vk) {
    case VK_PRIOR: current = current != top ? top : current - page; break;
    case VK_NEXT: current = current < lastVisible ? lastVisible : current + page; break;
    case VK_UP: --current; break;
    case VK_DOWN: ++current; break;
    default: break;
    }
    return std::clamp(current, 0, std::max(0, n - 1));
}

void COwnerDrawListCtrl::InvalidateRows(int from, int to) {
    if (from > to) std::swap(from, to);
    for (int i = std::max(0, from); i <= to && i < GetItemCount(); ++i) {
        CRect rc;
        if (GetItemRect(i, &rc, LVIR_BOUNDS)) InvalidateRect(&rc, FALSE);
    }
}

void COwnerDrawListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar != VK_PRIOR && nChar != VK_NEXT && nChar != VK_UP && nChar != VK_DOWN) return;
    const int old = m_nCurrent;
    m_nCurrent = RowAfterKey(nChar, m_nCurrent, Count(), GetTopIndex(), GetCountPerPage());
    InvalidateRows(old, m_nCurrent);
    CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COwnerDrawListCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = dis ? dis->hDC : nullptr;
    const int i = dis ? int(dis->itemID) : -1;
    if (!dc || i < 0 || i >= Count()) return;
    const bool current = i == m_nCurrent;
    const COLORREF back = current ? kCurrentBack : RGB(255, 255, 255);
    const COLORREF fore = current ? RGB(255, 255, 255) : RGB(0, 0, 0);
    CPen pen(PS_SOLID, 2, fore);
    CPen* oldPen = dc->SelectObject(&pen);
    const COLORREF oldBack = dc->SetBkColor(back);
    const COLORREF oldText = dc->SetTextColor(fore);

    dc->FillSolidRect(&dis->rcItem, back);
    CRect name, box;
    GetSubItemRect(i, 1, LVIR_BOUNDS, name);
    GetSubItemRect(i, 0, LVIR_LABEL, box);
    dc->TextOut(name.left, name.top, (*m_pNames)[size_t(i)]);
    switch (Mark(i)) {
    case kUnavailable: dc->FillSolidRect(&box, kNoBox); break;
    case kOn:
        dc->MoveTo(box.left + 5, box.top + 6);
        dc->LineTo(box.left + 7, box.top + 8);
        dc->LineTo(box.left + 11, box.top + 4);
        break;
    default: break;
    }
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    dc->SelectObject(oldPen);
}
