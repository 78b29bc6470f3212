// The program's toolbar lays its buttons out itself: it wraps them into
// rows for every dock and drag size (at separators first), sizes a floating
// bar to a dragged width or height, and lets child controls stand on
// separators whose command is the control's id, hiding them while the bar
// is docked upright.
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "ui/controls/toolbarex.h"

namespace {

constexpr int kWideLength = 32767;  // wide enough for every button in one row
// The bisection over widths ends long before this; a bound keeps a bar
// whose rows do not shrink with the width from spinning.
constexpr int kMaxBisections = 64;
// Common-control versions whose wrapped separators differ (major in the
// high word).
constexpr DWORD kVersion470 = MAKELONG(70, 4);
constexpr DWORD kVersion471 = MAKELONG(71, 4);
constexpr int kOldSeparatorShrink = 3;

DWORD g_dwLayoutVersion = 0;

}  // namespace

DWORD CToolBarEx::GetLayoutVersion() { return g_dwLayoutVersion; }

CSize CToolBarEx::WrappedSeparatorSize(CSize item, DWORD version) {
    if (version <= kVersion470) return CSize(0, item.cy - kOldSeparatorShrink);
    if (version > kVersion471) return CSize(0, item.cx);
    return CSize(0, item.cy);
}

int CToolBarEx::OnCreate(LPCREATESTRUCT lpcs) {
    if (CToolBar::OnCreate(lpcs) == -1) return -1;
    if (g_dwLayoutVersion == 0) g_dwLayoutVersion = GetComCtlVersion();
    return 0;
}

CSize CToolBarEx::ButtonSize(const Buttons& data, size_t index, bool vertical) const {
    const TBBUTTON& b = data[index];
    // The control's buttons share the row height; a separator is never
    // taller than a button.
    CSize size(ButtonLength(b), m_nRowHeight);
    const bool sep = (b.fsStyle & TBSTYLE_SEP) != 0;
    // Looking a child control up walks the windows: only the two cases that
    // depend on it ask, as layouts size every button many times over.
    const auto child = [&]() -> CWnd* {
        return b.idCommand != 0 ? const_cast<CToolBarEx*>(this)->GetDlgItem(b.idCommand) : nullptr;
    };
    if (IsPlaceholder(b)) {
        if (vertical && m_bHideControls) return CSize(0, 0);
        if (b.fsState & TBSTATE_HIDDEN)
            if (CWnd* control = child()) {
                CRect r;
                control->GetWindowRect(&r);
                size = r.Size();
            }
    }
    if (sep && (b.fsState & TBSTATE_WRAP) && !child())
        size = WrappedSeparatorSize(size, g_dwLayoutVersion ? g_dwLayoutVersion : GetComCtlVersion());
    return size;
}

CSize CToolBarEx::RowsSize(const Buttons& data, bool vertical) const {
    int x = 0, y = 0, rowHeight = 0, width = 0, height = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        const TBBUTTON& b = data[i];
        if ((b.fsState & TBSTATE_HIDDEN) && !IsPlaceholder(b)) continue;
        const CSize s = ButtonSize(data, i, vertical);
        const bool wrap = (b.fsState & TBSTATE_WRAP) != 0;
        const bool wrappedSeparator = wrap && (b.fsStyle & TBSTYLE_SEP);
        if (!wrappedSeparator) {
            x += s.cx;
            rowHeight = std::max<int>(rowHeight, s.cy);
            width = std::max(width, x);
            height = std::max(height, y + rowHeight);
        }
        if (wrap) {
            // A row of nothing but its wrapped separator counts one button
            // height; the separator's own height lies under the row.
            y += (rowHeight > 0 ? rowHeight : m_nRowHeight) + (wrappedSeparator ? static_cast<int>(s.cy) : 0);
            height = std::max(height, y);
            x = 0;
            rowHeight = 0;
        }
    }
    return CSize(width, height);
}

int CToolBarEx::WrapAt(Buttons& data, int width, bool vertical) const {
    const auto visible = [this](const TBBUTTON& b) { return !(b.fsState & TBSTATE_HIDDEN) || IsPlaceholder(b); };
    for (TBBUTTON& b : data) b.fsState &= static_cast<BYTE>(~TBSTATE_WRAP);
    int rows = 1;
    int x = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        if (!visible(data[i])) continue;
        const int dx = ButtonSize(data, i, vertical).cx;
        if (x + dx <= width) {
            x += dx;
            continue;
        }
        // Back to the previous wrap: a plain, visible separator first ...
        size_t at = data.size();
        for (size_t j = i + 1; j-- > 0 && !(data[j].fsState & TBSTATE_WRAP);) {
            const TBBUTTON& b = data[j];
            if ((b.fsStyle & TBSTYLE_SEP) && b.idCommand == 0 && !(b.fsState & TBSTATE_HIDDEN)) {
                at = j;
                break;
            }
        }
        // ... else a visible button before the one that does not fit.
        if (at == data.size())
            for (size_t j = i; j-- > 0 && !(data[j].fsState & TBSTATE_WRAP);) {
                if ((data[j].fsState & TBSTATE_HIDDEN) || IsPlaceholder(data[j])) continue;
                at = j;
                break;
            }
        if (at == data.size()) {
            x += dx;
            continue;
        }
        data[at].fsState |= TBSTATE_WRAP;
        ++rows;
        i = at;
        x = 0;
    }
    return rows;
}

void CToolBarEx::SizeTo(Buttons& data, int length, bool byHeight, bool vertical) const {
    if (!byHeight) {
        // The narrowest width that gives as many rows as the length does.
        const int rows = WrapAt(data, length, vertical);
        if (WrapAt(data, 0, vertical) != rows) {
            int narrow = 0, wide = length;
            for (int k = 0; narrow < wide && k < kMaxBisections; ++k) {
                const int mid = narrow + (wide - narrow) / 2;
                if (WrapAt(data, mid, vertical) == rows) {
                    wide = mid;
                } else if (narrow == mid) {
                    WrapAt(data, wide, vertical);
                    break;
                } else {
                    narrow = mid;
                }
            }
        }
        WrapAt(data, static_cast<int>(RowsSize(data, vertical).cx), vertical);
        return;
    }
    // A dragged height: the width whose rows are that high, else the
    // nearest arrangement.
    WrapAt(data, 0, vertical);
    CSize narrow = RowsSize(data, vertical);
    WrapAt(data, kWideLength, vertical);
    CSize wide = RowsSize(data, vertical);
    for (int k = 0; narrow.cx < wide.cx && k < kMaxBisections; ++k) {
        WrapAt(data, static_cast<int>((narrow.cx + wide.cx) / 2), vertical);
        const CSize mid = RowsSize(data, vertical);
        if (mid.cy > length) {
            if (mid == narrow) {
                WrapAt(data, static_cast<int>(wide.cx), vertical);
                return;
            }
            narrow = mid;
        } else if (mid.cy < length) {
            if (mid == wide) {
                WrapAt(data, static_cast<int>(narrow.cx), vertical);
                return;
            }
            wide = mid;
        } else {
            return;
        }
    }
}

CSize CToolBarEx::CalcLayout(DWORD mode, int length, int room) {
    Buttons data = m_buttons;
    m_nRowHeight = RowHeight();
    const bool horizontal = (mode & LM_HORZ) != 0;
    const bool vertical = !(mode & (LM_STRETCH | LM_HORZ));
    const bool dynamic = (m_dwStyle & CBRS_SIZE_DYNAMIC) != 0;
    if (room < 0) room = m_nDockRoom;
    if (!data.empty() && !(m_dwStyle & CBRS_SIZE_FIXED)) {
        if (!dynamic) {
            SizeTo(data, horizontal ? kWideLength : 0, false, vertical);
            if (!IsFloating()) FitDockRoom(data, room, horizontal, vertical);
        } else if (mode & LM_MRUWIDTH) {
            SizeTo(data, m_nMRUWidth, false, vertical);
        } else if (mode & LM_HORZDOCK) {
            SizeTo(data, kWideLength, false, vertical);
            FitDockRoom(data, room, true, vertical);
        } else if (mode & LM_VERTDOCK) {
            SizeTo(data, 0, false, vertical);
            FitDockRoom(data, room, false, vertical);
        } else if (length != -1) {
            // The length asked for is the bar's: the buttons have it less
            // the borders.
            CRect inside(0, 0, 0, 0);
            CalcInsideRect(inside, horizontal);
            const bool byHeight = (mode & LM_LENGTHY) != 0;
            SizeTo(data, length + static_cast<int>(byHeight ? inside.Height() : inside.Width()), byHeight, vertical);
        } else if (IsFloating()) {
            SizeTo(data, m_nMRUWidth, false, vertical);
        } else {
            SizeTo(data, horizontal ? kWideLength : 0, false, vertical);
            FitDockRoom(data, room, horizontal, vertical);
        }
    }
    CSize size = RowsSize(data, vertical);
    if ((mode & LM_COMMIT) && !m_bInLayout) {
        if (IsFloating() && dynamic) m_nMRUWidth = static_cast<int>(size.cx);
        Commit(data);
    }
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, horizontal);
    size.cx -= inside.Width();
    size.cy -= inside.Height();
    const CSize least = CControlBar::CalcFixedLayout((mode & LM_STRETCH) != 0, horizontal);
    return CSize(std::max(size.cx, least.cx), std::max(size.cy, least.cy));
}

void CToolBarEx::FitDockRoom(Buttons& data, int room, bool alongX, bool vertical) const {
    if (room <= 0) return;
    // The room is the bar's: the buttons have it less the borders.
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, alongX);
    const int length = room + static_cast<int>(alongX ? inside.Width() : inside.Height());
    if (length <= 0) return;
    if (alongX) {
        if (RowsSize(data, vertical).cx > length) SizeTo(data, length, false, vertical);
        return;
    }
    if (RowsSize(data, vertical).cy <= length) return;
    // Upright: one column more at a time until the rows fit the height.
    WrapAt(data, 0, vertical);
    const int column = static_cast<int>(RowsSize(data, vertical).cx);
    if (column <= 0) return;
    for (size_t columns = 2; columns <= data.size(); ++columns) {
        const int rows = WrapAt(data, static_cast<int>(columns) * column, vertical);
        if (rows <= 1 || RowsSize(data, vertical).cy <= length) return;
    }
}

CSize CToolBarEx::CalcDockedLayout(int nRoom, BOOL bHorz) {
    return CalcLayout(bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK, -1, nRoom);
}

void CToolBarEx::SetDockRoom(int nRoom) {
    if (nRoom == m_nDockRoom) return;
    m_nDockRoom = nRoom;
    Relayout();
}

void CToolBarEx::Commit(Buttons& data) {
    m_bInLayout = true;
    const bool hide = m_bHideControls && IsVertDocked();
    for (TBBUTTON& b : data) {
        if (!IsPlaceholder(b)) continue;
        if (CWnd* child = GetDlgItem(b.idCommand)) {
            CRect r;
            child->GetWindowRect(&r);
            b.iBitmap = r.Width();
        }
        if (hide) b.fsState |= TBSTATE_HIDDEN;
        else b.fsState &= static_cast<BYTE>(~TBSTATE_HIDDEN);
    }
    for (size_t i = 0; i < data.size() && static_cast<int>(i) < GetCount(); ++i) UpdateButton(static_cast<int>(i), data[i]);
    Relayout();
    // Each child control at its place, centred down the row.
    for (CWnd* w : GetChildWindows()) {
        const int id = w->GetDlgCtrlID();
        const int index = id != 0 ? CommandToIndex(static_cast<UINT>(id)) : -1;
        if (index < 0) {
            w->ShowWindow(SW_HIDE);
            continue;
        }
        CRect item, r;
        GetItemRect(index, &item);
        w->GetWindowRect(&r);
        if (!hide) {
            const int top = static_cast<int>(item.top) + std::max(0, static_cast<int>(item.Height() - r.Height()) / 2);
            w->MoveWindow(item.left, top, r.Width(), r.Height());
        }
        w->ShowWindow(hide ? SW_HIDE : SW_SHOW);
    }
    m_bInLayout = false;
}

void CToolBarEx::PrepareLayout() {
    if (m_bInLayout || !GetSafeHwnd()) return;
    DWORD mode = LM_COMMIT;
    if (IsFloating()) mode |= LM_HORZ | LM_MRUWIDTH;
    else if ((m_dwStyle & CBRS_ORIENT_VERT) && !(m_dwStyle & CBRS_ORIENT_HORZ)) mode |= LM_VERTDOCK;
    else mode |= LM_HORZ | LM_HORZDOCK;
    CalcLayout(mode);
}

CSize CToolBarEx::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0));
}

CSize CToolBarEx::CalcDynamicLayout(int nLength, DWORD nMode) {
    if (nLength == -1 && !(nMode & (LM_MRUWIDTH | LM_COMMIT)) && (nMode & (LM_HORZDOCK | LM_VERTDOCK)))
        return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZDOCK) != 0);
    return CalcLayout(nMode, nLength);
}

void CToolBarEx::PaintWidget(const RECT& rcDirty) {
    CToolBar::PaintWidget(rcDirty);
    QWidget* w = ClientWidget();
    if (!w) return;
    QPainter p(w);
    const QColor face(GetRValue(m_clrFace), GetGValue(m_clrFace), GetBValue(m_clrFace));
    for (int i = 0; i < GetCount(); ++i) {
        const TBBUTTON& b = m_buttons[static_cast<size_t>(i)];
        if (!IsPlaceholder(b)) continue;
        CRect r;
        GetItemRect(i, &r);
        if (r.IsRectEmpty()) continue;
        // The control itself is drawn over it right after.
        p.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), face);
    }
}
