#include "ui/threadcolorbar.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/sysinfo.h"
#include "platform/win/windc.h"

IMPLEMENT_DYNAMIC(CThreadColorBar, CControlBar)

namespace {
// Cells per column when the bar stands at a side, per row when it lies.
constexpr int kCellsPerLine = 25;
constexpr COLORREF kEmptyCell = RGB(192, 192, 192);
}  // namespace

int CThreadColorBar::Create(CWnd* pParent, const char* caption, UINT nID, DWORD dwStyle, int defaultSize, int) {
    if (defaultSize > 0) m_nDefaultSize = defaultSize;
    SetBorders(2, 2, 2, 2);
    if (!CWnd::Create(nullptr, caption, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParent, nID)) return 0;
    SetOwner(pParent);
    m_tip.Create(this);
    return 1;
}

void CThreadColorBar::SetColorTable(COLORREF* colours, int current) {
    m_pColours = colours;
    m_nCurrent = current;
    if (GetSafeHwnd()) Invalidate();
}

CSize CThreadColorBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    const int lines = (kColours + kCellsPerLine - 1) / kCellsPerLine;
    CRect r(0, 0, 0, 0);
    CalcInsideRect(r, bHorz);
    const int along = kCellsPerLine * kCell, across = lines * kCell;
    return bHorz ? CSize(along - r.Width(), across - r.Height()) : CSize(across - r.Width(), along - r.Height());
}

CSize CThreadColorBar::CalcDynamicLayout(int, DWORD nMode) { return CalcFixedLayout(FALSE, (nMode & LM_HORZ) != 0); }

// The cells are drawn through the window's own image (OnPaint).
void CThreadColorBar::PaintWidget(const RECT& rcDirty) { CWnd::PaintWidget(rcDirty); }

void CThreadColorBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    for (int i = 0; i < kColours; ++i) {
        const CPoint origin = CellOrigin(i);
        const int x = origin.x, y = origin.y;
        // A dark edge round every cell; the current one gets a wider one.
        const int edge = i == m_nCurrent ? 2 : 1;
        dc.FillSolidRect(x + 1, y + 1, kCell - 2, kCell - 2, RGB(64, 64, 64));
        dc.FillSolidRect(x + 1 + edge, y + 1 + edge, kCell - 2 - 2 * edge, kCell - 2 - 2 * edge,
                         m_pColours ? m_pColours[i] : kEmptyCell);
    }
}

CPoint CThreadColorBar::CellOrigin(int i) const {
    const bool horz = (GetBarStyle() & CBRS_ORIENT_HORZ) != 0;
    const int line = i / kCellsPerLine, pos = i % kCellsPerLine;
    return CPoint((horz ? pos : line) * kCell, (horz ? line : pos) * kCell);
}

int CThreadColorBar::CellAt(CPoint point) const {
    for (int i = 0; i < kColours; ++i) {
        const CPoint o = CellOrigin(i);
        if (point.x >= o.x && point.x < o.x + kCell && point.y >= o.y && point.y < o.y + kCell) return i;
    }
    return -1;
}

void CThreadColorBar::OnMouseMove(UINT nFlags, CPoint point) {
    CControlBar::OnMouseMove(nFlags, point);
    const int cell = CellAt(point);
    if (cell == m_nTipCell) return;
    if (cell < 0) {
        LeaveCells();
        return;
    }
    m_nTipCell = cell;
    CPoint screen = point;
    ClientToScreen(&screen);
    CString number;
    number.Format("%d", cell + 1);
    m_tip.ShowTip(screen.x, screen.y + kTipBelowPointer, number, kTipDelay);
    // No message tells the bar that the pointer left it: it looks.
    SetTimer(kPointerWatchTimer, 100);
}

void CThreadColorBar::LeaveCells() {
    m_nTipCell = -1;
    KillTimer(kPointerWatchTimer);
    if (m_tip.GetSafeHwnd()) {
        m_tip.KillTimer(CTipWnd::kDelayTimer);
        m_tip.ShowWindow(SW_HIDE);
    }
}

void CThreadColorBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kPointerWatchTimer) {
        CControlBar::OnTimer(nIDEvent);
        return;
    }
    POINT pointer;
    if (!GetCursorPos(&pointer)) return;
    CPoint client = pointer;
    ScreenToClient(&client);
    if (CellAt(client) < 0) LeaveCells();
}
