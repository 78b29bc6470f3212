// The property bar on a side shorter than its panel: the items go into
// rows that end at the gaps between the panel's groups, as the other
// toolbars wrap their buttons, and every control goes with its item.
#include <algorithm>
#include <vector>

#include "ui/bars/propertybar.h"

namespace {

// The least width of a gap between two groups of a panel.
constexpr int kGroupGap = 2;

// A bar's child control with the item it stands in.
struct Placed {
    CWnd* control;
    size_t item;
};

// Each child control of the bar with the item whose rectangle holds its
// top-left corner (items of the rows below hold those of their rows).
std::vector<Placed> ControlsInItems(CWnd& bar, const std::vector<CRect>& items) {
    std::vector<Placed> placed;
    for (CWnd* w : bar.GetChildWindows()) {
        CRect r;
        w->GetWindowRect(&r);
        bar.ScreenToClient(&r);
        for (size_t i = 0; i < items.size(); ++i)
            if (!items[i].IsRectEmpty() && r.left >= items[i].left && r.left < items[i].right &&
                r.top >= items[i].top && r.top < items[i].bottom) {
                placed.push_back(Placed{w, i});
                break;
            }
    }
    return placed;
}

}  // namespace

std::vector<CRect> CPropertyBar::ItemRects() {
    std::vector<CRect> rects(static_cast<size_t>(GetCount()));
    for (int i = 0; i < GetCount(); ++i) GetItemRect(i, &rects[static_cast<size_t>(i)]);
    return rects;
}

std::vector<bool> CPropertyBar::RowEndsForRoom(int room) {
    const size_t n = m_buttons.size();
    std::vector<bool> ends(n, false);
    if (room <= 0 || !GetSafeHwnd()) return ends;
    // The room is the bar's: the items have it less the borders.
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, TRUE);
    const int length = room + inside.Width();
    std::vector<bool> holds(n, false);
    for (const Placed& p : ControlsInItems(*this, ItemRects()))
        if (p.item < n) holds[p.item] = true;
    // A gap of the panel: a separator with nothing in it.
    const auto gap = [&](size_t i) { return (m_buttons[i].fsStyle & TBSTYLE_SEP) && !holds[i]; };
    int sum = 0;
    size_t rowStart = 0;
    for (size_t i = 0; i < n; ++i) {
        if (m_buttons[i].fsState & TBSTATE_HIDDEN) continue;
        const int len = ButtonLength(m_buttons[i]);
        if (sum == 0 || sum + len <= length) {
            sum += len;
            continue;
        }
        // The row ends at its last gap between two groups (the panels
        // part a label from its control by one pixel, groups by two or
        // more), else at its last gap, else before the item that does not
        // fit.
        size_t at = n;
        for (size_t j = i; j-- > rowStart && at == n;)
            if (gap(j) && ButtonLength(m_buttons[j]) >= kGroupGap) at = j;
        for (size_t j = i; j-- > rowStart && at == n;)
            if (gap(j)) at = j;
        if (at == n) at = i - 1;
        ends[at] = true;
        rowStart = at + 1;
        sum = 0;
        for (size_t k = rowStart; k <= i; ++k)
            if (!(m_buttons[k].fsState & TBSTATE_HIDDEN)) sum += ButtonLength(m_buttons[k]);
    }
    return ends;
}

CSize CPropertyBar::SizeOfRows(const std::vector<bool>& ends) const {
    const int height = RowHeight();
    int x = 0, y = 0, right = 0, bottom = 0;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const TBBUTTON& b = m_buttons[i];
        if (b.fsState & TBSTATE_HIDDEN) continue;
        const bool ending = i < ends.size() && ends[i];
        if ((b.fsStyle & TBSTYLE_SEP) && ending) {
            // The gap that ends a row lies across under it.
            y += height + ButtonLength(b);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
            x = 0;
            continue;
        }
        x += ButtonLength(b);
        right = std::max(right, x);
        bottom = std::max(bottom, y + height);
        if (ending) {
            x = 0;
            y += height;
        }
    }
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, TRUE);
    return CSize(right - inside.Width(), bottom - inside.Height());
}

CSize CPropertyBar::CalcDockedLayout(int nRoom, BOOL bHorz) {
    if (!bHorz || nRoom <= 0) return CToolBar::CalcDockedLayout(nRoom, bHorz);
    return SizeOfRows(RowEndsForRoom(nRoom));
}

void CPropertyBar::SetDockRoom(int nRoom) {
    CToolBar::SetDockRoom(nRoom);
    // The panel may be new since the last room: its rows are laid again.
    Relayout();
}

void CPropertyBar::PrepareLayout() {
    if (m_bArrangingRows) return;
    const bool alongTop = GetSafeHwnd() && !IsFloating() && IsHorzDocked();
    const std::vector<bool> wanted = RowEndsForRoom(alongTop ? GetDockRoom() : 0);
    bool same = true;
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (((m_buttons[i].fsState & TBSTATE_WRAP) != 0) != wanted[i]) same = false;
    if (!same) ArrangeRows(wanted);
}

void CPropertyBar::ArrangeRows(const std::vector<bool>& ends) {
    m_bArrangingRows = 1;
    // Each control with the item it stands in, before the items move.
    const std::vector<CRect> before = ItemRects();
    const std::vector<Placed> placed = ControlsInItems(*this, before);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i].fsState &= static_cast<BYTE>(~TBSTATE_WRAP);
        if (ends[i]) m_buttons[i].fsState |= TBSTATE_WRAP;
    }
    Relayout();
    const std::vector<CRect> after = ItemRects();
    for (const Placed& p : placed) {
        const CRect& from = before[p.item];
        const CRect& to = after[p.item];
        if (from.TopLeft() == to.TopLeft()) continue;
        CRect r;
        p.control->GetWindowRect(&r);
        ScreenToClient(&r);
        p.control->MoveWindow(r.left + to.left - from.left, r.top + to.top - from.top, r.Width(), r.Height());
    }
    m_bArrangingRows = 0;
}
