/*
 * Sizes, frames and paints a control bar whose client area is filled by one panel of colour cells.
 * Layout requests are answered from three stored sizes, m_szHorz, m_szVert and m_szFloat, fitted
 * to the cell grid by the colorgrid functions. OnNcCalcSize cuts a gripper and a sizing edge out
 * of a docked bar and leaves their rectangles for hit testing, painting and dragging. An edge drag
 * runs through StartTracking, MoveTracker and StopTracking; the stored size changes when the drag
 * is committed, and the frame then lays out again.
 */
#include "ui/bars/colorbar.h"

#include <algorithm>

#include "platform/win/sysinfo.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCursor>
#include <QPainter>
#include <QWidget>

namespace {
// Reported along the dock side when a stretched bar is asked for, in place of a measured length.
constexpr int kStretchLength = 32760;
// The mini frame's caption and edges above and below the bar: what a
// height measured on the mini frame holds besides the cells.
constexpr int kFloatCaption = CMiniDockFrameWnd::kCaption + 2 * CMiniDockFrameWnd::kEdge;

QColor BarQColour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A raised 3-D frame: highlight at the top and left, shadow at the bottom
// and right.
void DrawRaisedFrame(QPainter& p, const CRect& r) {
    // This lets OnNcPaint pass the edge of a floating bar, which OnNcCalcSize has emptied.
    if (r.IsRectEmpty()) return;
    p.setPen(BarQColour(GetSysColor(COLOR_BTNHIGHLIGHT)));
    // Qt draws both end points of a line, so the highlight stops at right - 2 and leaves the
    // corner to the shadow. On a frame from 0 to 10 it covers 0 to 8 and the shadow lies at 9.
    p.drawLine(r.left, r.top, r.right - 2, r.top);
    p.drawLine(r.left, r.top, r.left, r.bottom - 2);
    p.setPen(BarQColour(GetSysColor(COLOR_BTNSHADOW)));
    p.drawLine(r.left, r.bottom - 1, r.right - 1, r.bottom - 1);
    p.drawLine(r.right - 1, r.top, r.right - 1, r.bottom - 1);
}
}  // namespace

CColorBar::CColorBar() : m_panel(this) {}

CColorBar::~CColorBar() {
    // The panel is a child of the bar's window: it goes first.
    if (m_panel.GetSafeHwnd()) m_panel.DestroyWindow();
}

BOOL CColorBar::Create(CWnd* pParentWnd, LPCTSTR title, UINT nID, DWORD dwStyle, int colourCount, COLORREF* colours) {
    // The bar starts with no extent; its size comes from the layout later.
    if (!CWnd::Create(nullptr, title, dwStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
    m_dwStyle = (m_dwStyle & ~CBRS_ALL) | (dwStyle & CBRS_ALL);
    m_crBackground = GetSysColor(COLOR_BTNFACE);
    SetOwner(pParentWnd);
    m_nColours = std::max(0, colourCount);
    // The table is kept by pointer and not freed here, so the caller has to keep it alive while
    // the bar uses it.
    m_pColours = colours;
    m_panel.Create(CColorPanelDlg::IDD, this);
    m_panel.GetTip().Create(this);
    CRect client;
    GetClientRect(&client);
    if (m_panel.GetSafeHwnd()) m_panel.MoveWindow(0, 0, client.Width(), client.Height());
    return TRUE;
}

// The count stays as Create set it, so a new table needs at least that many entries. A null table
// disables the panel.
void CColorBar::SetColorTable(COLORREF* colours, int current) {
    m_pColours = colours;
    m_panel.SetCurrent(current);
    if (m_panel.GetSafeHwnd()) m_panel.SetEnabled(colours != nullptr);
}

// A bar without a dock bar reports the floating id too, which sends it to the default case in
// OnNcCalcSize.
UINT CColorBar::GetDockBarId() const {
    if (IsFloating() || !m_pDockBar) return AFX_IDW_DOCKBAR_FLOAT;
    return static_cast<UINT>(m_pDockBar->GetDlgCtrlID());
}

bool CColorBar::IsHorizontalBar() const {
    const UINT id = GetDockBarId();
    return id == AFX_IDW_DOCKBAR_TOP || id == AFX_IDW_DOCKBAR_BOTTOM;
}

// The dock site comes first because the parent frame of a floating bar is its mini frame, not the
// frame it docks to.
CFrameWnd* CColorBar::DockFrame() const { return m_pDockSite ? m_pDockSite : GetParentFrame(); }

// ---------------------------------------------------------------- sizes

CSize CColorBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CFrameWnd* frame = DockFrame();
    CRect dock(0, 0, 0, 0);
    if (frame) {
        // The direction alone is known here, so the top side also stands for the bottom one and
        // the left for the right.
        if (CControlBar* side = frame->GetControlBar(bHorz ? AFX_IDW_DOCKBAR_TOP : AFX_IDW_DOCKBAR_LEFT))
            side->GetWindowRect(&dock);
        // A side without bars yet has no extent: the frame's client area.
        if (bHorz ? dock.Width() <= 0 : dock.Height() <= 0) frame->GetClientRect(&dock);
    }
    if (bHorz) {
        // The snapped height is stored back, so the next layout or edge drag starts from a size
        // that fits the grid.
        m_szHorz.cy = colorgrid::SnapDockedHeight(m_szHorz.cy, dock.Width(), m_nColours);
        return CSize(bStretch ? kStretchLength : static_cast<int>(dock.Width()), m_szHorz.cy);
    }
    m_szVert.cx = colorgrid::SnapDockedWidth(m_szVert.cx, dock.Height(), m_nColours);
    return CSize(m_szVert.cx, bStretch ? kStretchLength : static_cast<int>(dock.Height()));
}

CSize CColorBar::CalcDynamicLayout(int nLength, DWORD nMode) {
    // Docked requests are settled first; everything below deals with the floating size.
    if (nMode & (LM_HORZDOCK | LM_VERTDOCK)) return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZDOCK) != 0);
    if (nMode & LM_MRUWIDTH) return m_szFloat;
    if (nMode & LM_COMMIT) {
        // A resize by the top or bottom edge hands its height: the width
        // stays as the resize left it.
        if (!(nMode & LM_LENGTHY) && nLength > 0) m_szFloat.cx = nLength;
        return m_szFloat;
    }
    CDockContext* ctx = m_pDockContext;
    // HTLEFT to HTBOTTOMRIGHT are 10 to 17, the four edges and four corners. During such a drag
    // the new size is worked out from the mini frame and the last pointer position, and nLength is
    // ignored.
    if (IsFloating() && ctx && ctx->m_bResizing && ctx->m_nHitTest >= static_cast<int>(HTLEFT) &&
        ctx->m_nHitTest <= static_cast<int>(HTBOTTOMRIGHT)) {
        CRect frame(0, 0, 0, 0);
        if (CFrameWnd* mini = GetParentFrame()) mini->GetWindowRect(&frame);
        m_szFloat = colorgrid::FloatingResize(ctx->m_nHitTest, frame, ctx->m_ptLast, kFloatCaption, m_szFloat, m_nColours);
        return m_szFloat;
    }
    // With LM_LENGTHY the length is a height and is stored; without it the length is a width,
    // answered below without storing it.
    if (nMode & LM_LENGTHY) {
        m_szFloat.cy = std::max(nLength, colorgrid::kMinHeight);
        return m_szFloat;
    }
    return CSize(std::max(nLength, colorgrid::kMinWidth), m_szFloat.cy);
}

void CColorBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    if (!pTarget || !m_panel.m_btnNoColour.GetSafeHwnd()) return;
    CCmdUI ui;
    ui.m_nID = CColorPanelDlg::kIdNoColour;
    ui.m_pOther = &m_panel.m_btnNoColour;
    ui.DoUpdate(pTarget, bDisableIfNoHndler);
}

// ---------------------------------------------------------------- non-client area

void CColorBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* p) {
    // The rectangle comes in as the window and goes out as the client area. m_rcEdge and
    // m_rcGripper are measured from the window's own corner instead, which OnNcHitTest and
    // StartTracking rely on.
    CRect r(p->rgrc[0]);
    const int w = r.Width(), h = r.Height();
    m_rcEdge = CRect(0, 0, w, h);
    // The border flags of the previous side must go before those of the present one are set.
    m_dwStyle &= ~CBRS_BORDER_ANY;
    // The sizing edge lies on the side facing away from the dock side, and that side gets no
    // border flag. For a top bar 40 high it runs from 40 - kEdge to 40.
    switch (GetDockBarId()) {
    case AFX_IDW_DOCKBAR_TOP:
        r = CRect(r.left + colorgrid::kGripper, r.top + colorgrid::kBorder, r.right - colorgrid::kBorder, r.bottom - colorgrid::kEdge);
        m_rcEdge.top = m_rcEdge.bottom - colorgrid::kEdge;
        m_rcGripper = CRect(0, 0, colorgrid::kGripper, h);
        m_dwStyle |= CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        r = CRect(r.left + colorgrid::kBorder, r.top + colorgrid::kGripper, r.right - colorgrid::kEdge, r.bottom - colorgrid::kBorder);
        m_rcEdge.left = m_rcEdge.right - colorgrid::kEdge;
        m_rcGripper = CRect(0, 0, w, colorgrid::kGripper);
        m_dwStyle |= CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        r = CRect(r.left + colorgrid::kEdge, r.top + colorgrid::kGripper, r.right - colorgrid::kBorder, r.bottom - colorgrid::kBorder);
        m_rcEdge.right = m_rcEdge.left + colorgrid::kEdge;
        m_rcGripper = CRect(0, 0, w, colorgrid::kGripper);
        m_dwStyle |= CBRS_BORDER_TOP | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        r = CRect(r.left + colorgrid::kGripper, r.top + colorgrid::kEdge, r.right - colorgrid::kBorder, r.bottom - colorgrid::kBorder);
        m_rcEdge.bottom = m_rcEdge.top + colorgrid::kEdge;
        m_rcGripper = CRect(0, 0, colorgrid::kGripper, h);
        m_dwStyle |= CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM;
        break;
    default:
        m_rcEdge.SetRectEmpty();
        m_rcGripper.SetRectEmpty();
        m_dwStyle |= CBRS_BORDER_ANY;
        break;
    }
    // A bar smaller than its strips, such as the empty one Create makes, would otherwise get an
    // inverted client area.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    p->rgrc[0] = r;
}

UINT CColorBar::OnNcHitTest(CPoint point) {
    if (IsFloating()) return CControlBar::OnNcHitTest(point);
    CRect window;
    GetWindowRect(&window);
    const CPoint at(point.x - window.left, point.y - window.top);
    // The two strips overlap in a corner; the gripper is tested first and wins there.
    if (m_rcGripper.PtInRect(at)) return HTCAPTION;
    if (m_rcEdge.PtInRect(at)) return HTSIZE;
    return CControlBar::OnNcHitTest(point);
}

void CColorBar::OnNcPaint() {
    QWidget* w = Widget();
    if (!w) return;
    QPainter p(w);
    p.fillRect(w->rect(), BarQColour(GetSysColor(COLOR_BTNFACE)));
    DrawRaisedFrame(p, m_rcEdge);
    if (IsFloating()) return;
    const CRect g = m_rcGripper;
    if (IsHorizontalBar()) {
        // Two ridges, each 3 pixels thick, at 2 to 5 and 5 to 8 from the left. The upright bar
        // below has them at 2 to 5 and 6 to 9 from the top.
        for (int dx : {0, 3}) DrawRaisedFrame(p, CRect(g.left + 2 + dx, g.top + 3, g.left + 5 + dx, g.bottom - 3));
    } else {
        for (int dy : {0, 4}) DrawRaisedFrame(p, CRect(g.left + 3, g.top + 2 + dy, g.right - 2, g.top + 5 + dy));
    }
}

void CColorBar::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    // A press during an edge drag must not start a second drag.
    if (m_bTracking) return;
    if (!IsFloating() && nHitTest == HTCAPTION && m_pDockContext) {
        m_pDockContext->StartDrag(point);
        return;
    }
    if (!IsFloating() && nHitTest == HTSIZE) {
        StartTracking(point);
        return;
    }
    CControlBar::OnNcLButtonDown(nHitTest, point);
}

void CColorBar::OnNcLButtonDblClk(UINT nHitTest, CPoint point) {
    if (m_pDockBar && nHitTest == HTCAPTION && m_pDockContext) m_pDockContext->ToggleDocking();
}

void CColorBar::OnNcMouseMove(UINT nHitTest, CPoint) {
    QWidget* w = Widget();
    if (!w || m_bTracking) return;
    if (nHitTest == HTSIZE && !IsFloating()) w->setCursor(IsHorizontalBar() ? Qt::SizeVerCursor : Qt::SizeHorCursor);
    else w->unsetCursor();
}

void CColorBar::OnWindowPosChanged() {
    // The strips depend on the dock side as well as the size, so they are renewed before the
    // client area is read for the panel.
    RecalcNonClient();
    CRect client;
    GetClientRect(&client);
    if (m_panel.GetSafeHwnd()) m_panel.MoveWindow(0, 0, client.Width(), client.Height());
}

void CColorBar::OnSize(UINT nType, int cx, int cy) {
    CControlBar::OnSize(nType, cx, cy);
    if (m_panel.GetSafeHwnd()) {
        m_panel.MoveWindow(0, 0, cx, cy);
        m_panel.Invalidate();
    }
}

void CColorBar::PaintWidget(const RECT& rcDirty) { CControlBar::PaintWidget(rcDirty); }

// ---------------------------------------------------------------- edge tracking

void CColorBar::PlaceTracker() {
    // The edge's new place as a halftone band, one pixel inside it.
    CRect band = m_rcTracker;
    // A strip two pixels thick or less is empty after this, and the tracker is left as it was.
    band.DeflateRect(1, 1);
    if (band.IsRectEmpty()) return;
    m_tracker.ShowAt(band);
}

void CColorBar::StartTracking(CPoint) {
    // Capture brings the moves and the release here even when the pointer is off the bar.
    SetCapture();
    m_bTracking = true;
    CRect window;
    GetWindowRect(&window);
    m_rcTracker = m_rcEdge;
    m_rcTracker.OffsetRect(window.left, window.top);
    // Measured in screen coordinates from the middle of the strip, not from the point pressed.
    // MoveTracker and StopTracking both take their distances from it.
    m_ptStart = m_rcTracker.CenterPoint();
    m_ptTrackerStart = m_ptStart;
    PlaceTracker();
}

void CColorBar::MoveTracker(CPoint screen) {
    if (!m_bTracking || IsFloating()) return;
    const UINT side = GetDockBarId();
    const bool horz = IsHorizontalBar();
    CRect client;
    GetClientRect(&client);
    // Whole pitches only, towards zero.
    const int pitch = horz ? colorgrid::kPitchY : colorgrid::kPitchX;
    const int raw = horz ? screen.y - m_ptStart.y : screen.x - m_ptStart.x;
    // Top and left bars grow as the coordinate rises, bottom and right bars as it falls.
    const int sign = (side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_LEFT) ? 1 : -1;
    // Integer division drops the remainder: with a pitch of 16, a raw 40 gives 32 and -40 gives
    // -32.
    int grow = sign * (raw / pitch) * pitch;
    const int size = horz ? m_szHorz.cy : m_szVert.cx;
    const int minimum = horz ? colorgrid::kMinHeight : colorgrid::kMinWidth;
    // Rounded to the nearest pitch, so it can pass the minimum slightly. With a pitch of 16, a
    // size of 68 and a minimum of 22 it is 48, leaving 20; StopTracking raises that to the
    // minimum.
    const int shrink = ((size - minimum) + pitch / 2) / pitch * pitch;
    // Rows or columns still lacking to show all the colours. Growth stops there, and a bar that
    // already has enough cannot grow.
    const int more = horz ? colorgrid::RowsNeeded(colorgrid::ColsFor(client.Width(), false), m_nColours) - colorgrid::RowsFor(client.Height(), false)
                          : colorgrid::ColsNeeded(colorgrid::RowsFor(client.Height(), false), m_nColours) - colorgrid::ColsFor(client.Width(), false);
    grow = std::clamp(grow, -shrink, std::max(0, more) * pitch);
    CRect window;
    GetWindowRect(&window);
    // Rebuilt from the edge's present place on each move, so that offsets do not add up.
    m_rcTracker = m_rcEdge;
    m_rcTracker.OffsetRect(window.left, window.top);
    if (horz) m_rcTracker.OffsetRect(0, sign * grow);
    else m_rcTracker.OffsetRect(sign * grow, 0);
    PlaceTracker();
}

void CColorBar::StopTracking(bool commit) {
    if (!m_bTracking) return;
    // Cleared before the capture is released, so that OnCaptureChanged does not take the release
    // for a cancelled drag.
    m_bTracking = false;
    m_tracker.Hide();
    if (GetCapture() == this) ReleaseCapture();
    if (!commit) return;
    const UINT side = GetDockBarId();
    const CPoint centre = m_rcTracker.CenterPoint();
    const int sign = (side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_LEFT) ? 1 : -1;
    // For a bottom bar whose edge was dragged up by 32 the distance is -32 and the sign -1, so the
    // height grows by 32.
    if (IsHorizontalBar()) m_szHorz.cy = std::max(colorgrid::kMinHeight, m_szHorz.cy + sign * (centre.y - m_ptStart.y));
    else m_szVert.cx = std::max(colorgrid::kMinWidth, m_szVert.cx + sign * (centre.x - m_ptStart.x));
    if (CFrameWnd* frame = DockFrame()) frame->RecalcLayout();
}

BOOL CColorBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The pointer left the bar: the cell it was over and its tip go with it.
    constexpr UINT kMouseLeave = 0x02A3;
    if (message == kMouseLeave && m_panel.GetSafeHwnd()) m_panel.EndHover();
    return CControlBar::OnWndMsg(message, wParam, lParam, pResult);
}

void CColorBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bTracking) {
        // MoveTracker compares with m_ptStart, which is in screen coordinates.
        ClientToScreen(&point);
        MoveTracker(point);
        return;
    }
    CControlBar::OnMouseMove(nFlags, point);
}

void CColorBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bTracking) {
        ClientToScreen(&point);
        // The release point is applied first, so the committed size is that of the pointer's final
        // position.
        MoveTracker(point);
        StopTracking(true);
        return;
    }
    CControlBar::OnLButtonUp(nFlags, point);
}

void CColorBar::OnCaptureChanged(CWnd* pWnd) {
    // Losing the capture to another window abandons the drag and keeps the stored size.
    if (m_bTracking && pWnd != this) StopTracking(false);
    CControlBar::OnCaptureChanged(pWnd);
}
