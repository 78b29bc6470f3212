/*
 * Draws a grid of thread colour cells from a table that it does not own. SetColorTable stores the
 * pointer and the current index and asks for a repaint; OnPaint later reads the colours straight
 * from that table. The layout methods size the bar from kCell and kColours, which OnPaint also
 * draws with.
 */
#include "ui/threadcolorbar.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/sysinfo.h"
#include "platform/win/windc.h"
#include "ui/colorbartip.h"

IMPLEMENT_DYNAMIC(CThreadColorBar, CControlBar)

namespace {
constexpr COLORREF kEmptyCell = RGB(192, 192, 192);
}  // namespace

int CThreadColorBar::Create(CWnd* pParent, const char* caption, UINT nID, DWORD dwStyle, int defaultSize, int) {
    if (defaultSize > 0) m_nDefaultSize = defaultSize;
    SetBorders(2, 2, 2, 2);
    if (!CWnd::Create(nullptr, caption, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParent, nID)) return 0;
    SetOwner(pParent);
    AttachColorBarTip(this);
    return 1;
}

// The table is kept by pointer, so a non-null one must hold kColours entries and stay alive while
// the bar can paint.
void CThreadColorBar::SetColorTable(COLORREF* colours, int current) {
    m_pColours = colours;
    m_nCurrent = current;
    if (GetSafeHwnd()) Invalidate();
}

CSize CThreadColorBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    const int lines = (kColours + kColorCellsPerLine - 1) / kColorCellsPerLine;
    CRect r(0, 0, 0, 0);
    // Shrinking an empty rectangle by the borders gives negative sizes, so subtracting them below
    // adds the borders to the cell area.
    CalcInsideRect(r, bHorz);
    const int along = kColorCellsPerLine * kCell, across = lines * kCell;
    return bHorz ? CSize(along - r.Width(), across - r.Height()) : CSize(across - r.Width(), along - r.Height());
}

CSize CThreadColorBar::CalcDynamicLayout(int, DWORD nMode) { return CalcFixedLayout(FALSE, (nMode & LM_HORZ) != 0); }

// The cells are drawn through the window's own image (OnPaint).
void CThreadColorBar::PaintWidget(const RECT& rcDirty) { CWnd::PaintWidget(rcDirty); }

void CThreadColorBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const bool horz = (GetBarStyle() & CBRS_ORIENT_HORZ) != 0;
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    for (int i = 0; i < kColours; ++i) {
        const CPoint cell = ColorCellOrigin(i, horz);
        const int x = client.left + cell.x, y = client.top + cell.y;
        // A dark edge round every cell; the current one gets a wider one.
        const int edge = i == m_nCurrent ? 2 : 1;
        // With 12-pixel cells the dark square is 10 pixels wide and the colour inside it 8, or 6
        // for the current cell. Index -1 matches no cell.
        dc.FillSolidRect(x + 1, y + 1, kCell - 2, kCell - 2, RGB(64, 64, 64));
        dc.FillSolidRect(x + 1 + edge, y + 1 + edge, kCell - 2 - 2 * edge, kCell - 2 - 2 * edge,
                         m_pColours ? m_pColours[i] : kEmptyCell);
    }
}
