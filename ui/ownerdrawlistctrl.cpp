/*
 * Draws and drives a list whose names and state bytes live in two vectors of the caller, matched
 * by index. Mouse clicks go through ClickEntry to ApplyClickRules, which changes the state bytes
 * in place; keys move only the focus entry. Neither touches the rows: they invalidate the window,
 * and DrawItem reads the vectors afresh.
 */
#include "ui/ownerdrawlistctrl.h"

#include <algorithm>

#include "platform/gdi/dc.h"
#include "platform/win/keystate.h"
#include "platform/win/sysinfo.h"

void COwnerDrawListCtrl::Attach(std::vector<CString>* names, std::vector<BYTE>* states) {
    m_pNames = names;
    m_pStates = states;
    Refill();
}

// Without a window only the pointers from Attach are kept, so Refill has to be called again once
// the window exists.
void COwnerDrawListCtrl::Refill() {
    if (!GetSafeHwnd()) return;
    DeleteAllItems();
    if (GetColumnCount() == 0) {
        CRect rc;
        GetClientRect(&rc);
        InsertColumn(0, "", LVCFMT_LEFT, std::max(10, int(rc.Width())));
    }
    const int n = m_pNames ? int(m_pNames->size()) : 0;
    for (int i = 0; i < n; ++i) InsertItem(i, (*m_pNames)[size_t(i)]);
    // After shrinking to 3 entries a focus of 7 becomes 2, and an empty list gives -1. The anchor
    // is dropped instead, so no run starts from an entry that was not clicked.
    if (m_nFocus >= n) m_nFocus = n - 1;
    if (m_nAnchor >= n) m_nAnchor = -1;
    Invalidate();
}

// An entry without a state byte counts as unavailable, so a short state vector gives grey rows
// instead of a read past its end.
BYTE COwnerDrawListCtrl::State(int i) const {
    if (!m_pStates || i < 0 || i >= int(m_pStates->size())) return kUnavailable;
    return (*m_pStates)[size_t(i)];
}

// Ctrl is tested first and wins over Shift; Shift without a valid anchor acts as a plain click.
// With states 1,2,0,1 and anchor 0, a Shift-click on entry 3 gives 2,2,0,2.
bool COwnerDrawListCtrl::ApplyClickRules(BYTE* states, int n, int anchor, int i, bool ctrl, bool shift) {
    if (!states || i < 0 || i >= n) return false;
    bool changed = false;
    auto set = [&](int j, BYTE state) {
        if (states[j] == kUnavailable || states[j] == state) return;
        states[j] = state;
        changed = true;
    };
    if (ctrl) {
        set(i, states[i] == kOn ? kOff : kOn);
    } else if (shift && anchor >= 0 && anchor < n) {
        const int lo = std::min(anchor, i), hi = std::max(anchor, i);
        for (int j = 0; j < n; ++j) set(j, j >= lo && j <= hi ? BYTE(kOn) : (states[j] == kOn ? BYTE(kOff) : states[j]));
    } else {
        // Entry i is left out, so clicking the only entry that is on reports no change.
        for (int j = 0; j < n; ++j)
            if (states[j] == kOn && j != i) set(j, kOff);
        set(i, kOn);
    }
    return changed;
}

void COwnerDrawListCtrl::ClickEntry(int i, bool ctrl, bool shift) {
    if (!m_pStates || i < 0 || i >= int(m_pStates->size())) return;
    ApplyClickRules(m_pStates->data(), int(m_pStates->size()), m_nAnchor, i, ctrl, shift);
    // Shift keeps the anchor, so a further Shift-click spans a new run from the same start.
    if (!shift) m_nAnchor = i;
    m_nFocus = i;
    if (GetSafeHwnd()) Invalidate();
}

void COwnerDrawListCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    const int i = HitTest(point);
    if (i >= 0) {
        bool shift = false, ctrl = false, alt = false;
        stitchora::win::GetModifierState(shift, ctrl, alt);
        ClickEntry(i, ctrl || (nFlags & MK_CONTROL), shift || (nFlags & MK_SHIFT));
    }
    // The click is not passed to the base class, so the focus is taken here, even for a click
    // beside the entries.
    SetFocus();
}

void COwnerDrawListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const int n = GetItemCount();
    if (n > 0) {
        const int page = std::max(1, GetCountPerPage());
        int f = m_nFocus < 0 ? 0 : m_nFocus;
        switch (nChar) {
        case VK_UP: f -= 1; break;
        case VK_DOWN: f += 1; break;
        case VK_PRIOR: f -= page; break;
        case VK_NEXT: f += page; break;
        case VK_HOME: f = 0; break;
        case VK_END: f = n - 1; break;
        default: CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags); return;
        }
        // With 10 entries, a page of 4 and focus 8, Page Down gives 12, which is held at 9.
        m_nFocus = std::clamp(f, 0, n - 1);
        EnsureVisible(m_nFocus, FALSE);
        Invalidate();
        return;
    }
    CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COwnerDrawListCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
    CDC* dc = dis ? dis->hDC : nullptr;
    const int i = dis ? int(dis->itemID) : -1;
    if (!dc || !m_pNames || i < 0 || i >= int(m_pNames->size())) return;
    const CRect rc(dis->rcItem);
    const BYTE state = State(i);
    const COLORREF face = GetSysColor(state == kOn ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    dc->FillSolidRect(&rc, face);
    dc->SetBkColor(face);
    dc->SetTextColor(GetSysColor(state == kOn             ? COLOR_HIGHLIGHTTEXT
                                 : state == kUnavailable ? COLOR_GRAYTEXT
                                                         : COLOR_WINDOWTEXT));
    CRect text(rc.left + 4, rc.top, rc.right, rc.bottom);
    dc->DrawText((*m_pNames)[size_t(i)], &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The frame appears only while the control has the keyboard focus.
    if (i == m_nFocus && GetFocus() == this) {
        CBrush frame(GetSysColor(COLOR_WINDOWTEXT));
        dc->FrameRect(&rc, &frame);
    }
}
