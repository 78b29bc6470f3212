// The viewport of the drawing view: the mapping of design units to window
// pixels, the zoom, scrolling and the history of viewed zooms and scroll
// positions.
#include <algorithm>
#include <cmath>

#include "document/drawingdoc.h"
#include "foundation/commandid.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "platform/win/keystate.h"
#include "shell/childframe.h"
#include "view/drawingview.h"
#include "view/viewport.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QTimer>

namespace {

// Design units per window pixel at zoom 1.
constexpr double kUnitFactor = 10.0;
// Design units per millimetre.
constexpr double kDesignUnitsPerMm = 100.0;
// Needle-point marker half sizes (pixels).
constexpr int kMinMarkerHalf = 2;
constexpr int kMaxMarkerHalf = 10;
// Distance from a client edge within which a drag scrolls.
constexpr int kAutoScrollZone = 5;
// Zoom changes of the real-time zoom at or below this are not applied.
constexpr double kRealtimeZoomStep = 0.001;
// The part of the window left free on each side of a design fitted into it.
constexpr double kFitMargin = 0.05;
// The real-time zoom doubles for each this many pixels up, halves down.
constexpr double kRealtimeDoublingPixels = 200.0;

}  // namespace

// ---------------------------------------------------------------- mapping

void CViewport::SyncMapping() {
    ViewMapping vm;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    vm.zoomNum = doc ? doc->m_dZoom : 1.0;
    vm.zoomDen = kUnitFactor;
    POINT origin = {0, 0};
    if (doc) doc->GetDeviceOrigin(origin);
    vm.originX = origin.x + m_centring.cx;
    vm.originY = origin.y + m_centring.cy;
    vm.scrollX = m_view.m_ptScroll.x;
    vm.scrollY = m_view.m_ptScroll.y;
    m_view.m_mapping = vm;
}

void CViewport::GetViewTransform(ViewMapping& vm) {
    SyncMapping();
    vm = m_view.m_mapping;
}

void CViewport::DesignToDevice(POINT& p) {
    SyncMapping();
    MapDocToClient(p, m_view.m_mapping);
}

void CViewport::DeviceToDesign(POINT& p) {
    SyncMapping();
    MapClientToDoc(p, m_view.m_mapping);
}

void CViewport::DesignRectToDevice(RECT& r) {
    SyncMapping();
    MapDocToClientRect(r, m_view.m_mapping);
}

void CViewport::DeviceRectToDesign(RECT& r) {
    SyncMapping();
    MapClientToDocRect(r, m_view.m_mapping);
}

void CViewport::MmToDesign(double& v) { v *= kDesignUnitsPerMm; }

int CViewport::GetMarkerHalfSize() const {
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    const double zoom = doc ? doc->m_dZoom : 1.0;
    return std::clamp(RoundToNearest(m_StitchPointSize * zoom / kUnitFactor / 2.0), kMinMarkerHalf, kMaxMarkerHalf);
}

// ---------------------------------------------------------------- scrolling

void CViewport::CenterSmallPage(SIZE page) {
    const CSize client = m_view.ClientSize();
    // The scroll view already keeps the scroll at 0 on an axis the page
    // does not fill.
    m_centring.cx = page.cx < client.cx ? (client.cx - page.cx) / 2 : 0;
    m_centring.cy = page.cy < client.cy ? (client.cy - page.cy) / 2 : 0;
}

void CViewport::RefreshScrollSizes() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    POINT page;
    doc->GetPageSize(page, 0);
    const CSize oldCentring = m_centring;
    const SIZE line = {std::max(m_LineScrollSize, 1), std::max(m_LineScrollSize, 1)};
    m_view.SetScrollSizes(MM_TEXT, CSize(page.x, page.y), CScrollView::sizeDefault, line);
    CenterSmallPage(SIZE{page.x, page.y});
    if (m_centring != oldCentring && m_view.GetSafeHwnd()) m_view.Invalidate(FALSE);
    AfterViewChange();
}

void CViewport::AfterViewChange() {
    SyncMapping();
    SyncRulers();
}

void CViewport::SyncRulers() {
    auto* frame = DYNAMIC_DOWNCAST(CChildFrame, m_view.GetSafeHwnd() ? m_view.GetParentFrame() : nullptr);
    if (!frame) return;
    frame->SetHRulerScroll(m_view.m_ptScroll.x, 0);
    frame->SetVRulerScroll(m_view.m_ptScroll.y, 0);
    frame->SetRulerOrigins(m_view.m_mapping.originX, m_view.m_mapping.originY);
    frame->SetRulerZoom(m_view.m_mapping.zoomNum);
}

void CViewport::ScrollDesignPointTo(double dx, double dy, int wx, int wy) {
    SyncMapping();
    const ViewMapping& vm = m_view.m_mapping;
    const CPoint target(RoundToNearest(dx * vm.zoomNum / vm.zoomDen + vm.originX - wx),
                        RoundToNearest(dy * vm.zoomNum / vm.zoomDen + vm.originY - wy));
    m_view.ScrollToPosition(target);
    AfterViewChange();
}

int CViewport::AutoScrollAtEdge(int x, int y, SIZE* delta, int diagonal, int testOnly) {
    if (delta) *delta = SIZE{0, 0};
    if (GetKeyState(VK_SCROLL) & 1) return 0;
    const CSize client = m_view.ClientSize();
    const CSize total = m_view.GetTotalSize();
    if (total.cx <= client.cx && total.cy <= client.cy) return 0;
    const CSize line = m_view.GetLineSize();
    auto wanted = [](int pos, int extent, int step) {
        if (pos < kAutoScrollZone) return -step;
        if (pos >= extent - kAutoScrollZone) return step;
        return 0;
    };
    const CPoint cur = m_view.m_ptScroll;
    const CPoint reachable =
        m_view.ClampScroll(CPoint(cur.x + wanted(x, client.cx, line.cx), cur.y + wanted(y, client.cy, line.cy)));
    int dx = reachable.x - cur.x;
    const int dy = reachable.y - cur.y;
    // Near a corner only the vertical scroll, unless asked for both.
    if (dy != 0 && !diagonal) dx = 0;
    if (dx == 0 && dy == 0) return 0;
    if (delta) *delta = SIZE{dx, dy};
    if (testOnly) return 1;
    m_view.ScrollToPosition(CPoint(cur.x + dx, cur.y + dy));
    AfterViewChange();
    // The uncovered strip is painted before the caller draws its overlay again.
    m_view.UpdateWindow();
    return 1;
}

int CViewport::PanByMouse(int x, int y, SIZE* move) {
    SIZE edge;
    if (AutoScrollAtEdge(x, y, &edge, 0, 0)) {
        if (move) *move = edge;
        return 1;
    }
    return ScrollByPixels(move);
}

int CViewport::ScrollByPixels(SIZE* move) {
    const SIZE wanted = move ? *move : SIZE{0, 0};
    if (move) *move = SIZE{0, 0};
    const CSize client = m_view.ClientSize();
    const CSize total = m_view.GetTotalSize();
    if (total.cx <= client.cx && total.cy <= client.cy) return 0;
    const CPoint cur = m_view.m_ptScroll;
    const CPoint next = m_view.ClampScroll(CPoint(cur.x + wanted.cx, cur.y + wanted.cy));
    if (next == cur) return 0;
    m_view.ScrollToPosition(next);
    AfterViewChange();
    m_view.UpdateWindow();
    if (move) *move = SIZE{next.x - cur.x, next.y - cur.y};
    return 1;
}

int CViewport::EnsurePointVisible(int x, int y, int always) {
    POINT p = {x, y};
    DesignToDevice(p);
    const CSize client = m_view.ClientSize();
    if (!always && p.x >= 0 && p.y >= 0 && p.x < client.cx && p.y < client.cy) return 0;
    ScrollDesignPointTo(x, y, client.cx / 2, client.cy / 2);
    return 1;
}

int CViewport::EnsureRectVisible(const RECT& design, int always, int fit) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    const RECT d = NormalizedRect(design);
    const double midX = (static_cast<double>(d.left) + d.right) / 2.0;
    const double midY = (static_cast<double>(d.top) + d.bottom) / 2.0;
    const CSize client = m_view.ClientSize();
    RECT dev = d;
    DesignRectToDevice(dev);
    dev = NormalizedRect(dev);
    if (fit) {
        // An empty rectangle has no zoom that fills the window with it.
        if (d.right - d.left < 1 || d.bottom - d.top < 1) return 0;
        doc->ZoomToFitRect(RECT{0, 0, client.cx, client.cy}, dev);
        RefreshScrollSizes();
    } else if (!always && dev.left >= 0 && dev.top >= 0 && dev.right <= client.cx && dev.bottom <= client.cy) {
        return 0;
    }
    // The centre of the window as it is after the zoom (with its scroll bars).
    ScrollDesignPointTo(midX, midY, m_view.ClientSize().cx / 2, m_view.ClientSize().cy / 2);
    if (fit) m_view.Invalidate(FALSE);
    return 1;
}

// ---------------------------------------------------------------- zoom

int CViewport::ZoomPlacing(double dx, double dy, const POINT* window, double factor, int relative) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !std::isfinite(factor) || factor <= 0.0) return 0;
    if (doc->SetZoom(factor, relative, 1) == 0.0) return 0;
    RefreshScrollSizes();
    const CSize client = m_view.ClientSize();
    ScrollDesignPointTo(dx, dy, window ? window->x : client.cx / 2, window ? window->y : client.cy / 2);
    m_view.Invalidate(FALSE);
    return 1;
}

int CViewport::ZoomAtPoint(int cx, int cy, double factor, int relative) {
    SyncMapping();
    double dx = 0, dy = 0;
    MapClientToDocD(cx, cy, dx, dy, m_view.m_mapping);
    NoteViewBeforeChange();
    const POINT window = {cx, cy};
    return ZoomPlacing(dx, dy, &window, factor, relative);
}

int CViewport::ZoomAndCentreOn(int cx, int cy, double factor, int relative) {
    SyncMapping();
    double dx = 0, dy = 0;
    MapClientToDocD(cx, cy, dx, dy, m_view.m_mapping);
    NoteViewBeforeChange();
    return ZoomPlacing(dx, dy, nullptr, factor, relative);
}

void CViewport::ZoomToRect(int left, int top, int right, int bottom, int record) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    const RECT r = NormalizedRect(RECT{left, top, right, bottom});
    if (!doc || r.right - r.left < 1 || r.bottom - r.top < 1) return;
    SyncMapping();
    double mx = 0, my = 0;
    MapClientToDocD((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, mx, my, m_view.m_mapping);
    const CSize client = m_view.ClientSize();
    NoteViewBeforeChange();
    doc->ZoomToFitRect(RECT{0, 0, client.cx, client.cy}, r);
    RefreshScrollSizes();
    ScrollDesignPointTo(mx, my, m_view.ClientSize().cx / 2, m_view.ClientSize().cy / 2);
    m_view.Invalidate(FALSE);
    if (record) RecordViewInHistory();
}

void CViewport::ZoomOutOfRect(int left, int top, int right, int bottom) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    const RECT r = NormalizedRect(RECT{left, top, right, bottom});
    if (!doc || r.right - r.left < 1 || r.bottom - r.top < 1) return;
    SyncMapping();
    double mx = 0, my = 0;
    MapClientToDocD((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, mx, my, m_view.m_mapping);
    const CSize client = m_view.ClientSize();
    NoteViewBeforeChange();
    // The window shrinks into the rectangle: the zoom falls by their ratio.
    doc->ZoomToFitRect(r, RECT{0, 0, client.cx, client.cy});
    RefreshScrollSizes();
    ScrollDesignPointTo(mx, my, m_view.ClientSize().cx / 2, m_view.ClientSize().cy / 2);
    m_view.Invalidate(FALSE);
}

int CViewport::RealtimeZoomByMouse(int x, int y, int anchorX, int anchorY, SIZE* move, double designAnchorX,
                                      double designAnchorY, double startZoom) {
    if (move) *move = SIZE{x - anchorX, y - anchorY};
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    const CSize client = m_view.ClientSize();
    if (!doc || client.cy <= 0) return 0;
    const double maxZoom = doc->GetMaxZoom();
    const double minZoom = doc->m_dMinZoom;
    // The same distance gives the same ratio at every zoom: up doubles,
    // down halves, per kRealtimeDoublingPixels.
    double zoom = startZoom * std::exp2((anchorY - y) / kRealtimeDoublingPixels);
    zoom = std::clamp(zoom, minZoom, std::max(minZoom, maxZoom));
    if (!std::isfinite(zoom) || std::fabs(zoom - doc->m_dZoom) <= kRealtimeZoomStep) return 0;
    if (doc->SetZoom(zoom, 0, 1) == 0.0) return 0;
    RefreshScrollSizes();
    ScrollDesignPointTo(designAnchorX, designAnchorY, anchorX, anchorY);
    m_view.Invalidate(FALSE);
    return 0;
}

void CViewport::FitPage(int mode) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const CSize client = m_view.ClientSize();
    doc->ZoomToFitPage(RECT{0, 0, client.cx, client.cy}, mode);
    RefreshScrollSizes();
    m_view.Invalidate(FALSE);
    if (mode == 0) m_fittedView = CurrentView();
}

ViewHistoryEntry CViewport::CurrentView() const {
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    return ViewHistoryEntry{doc ? doc->m_dZoom : 0.0, m_view.m_ptScroll.x, m_view.m_ptScroll.y};
}

// The view's design window in the frame's window area, and the one in front
// there with whether it is maximised.
struct CViewport::FrontWindow {
    CMDIChildWnd* own = nullptr;
    CMDIChildWnd* front = nullptr;
    BOOL maximised = FALSE;
};

CViewport::FrontWindow CViewport::Front() const {
    FrontWindow f;
    f.own = dynamic_cast<CMDIChildWnd*>(m_view.GetParentFrame());
    if (CMDIFrameWnd* main = f.own ? f.own->GetMDIFrame() : nullptr) f.front = main->MDIGetActive(&f.maximised);
    return f;
}

void CViewport::FitToWindow() {
    CRect window;
    m_view.GetWindowRect(&window);
    if (window.Size() == m_szFittedWindow) {
        // Only the scroll bars came or went: the zoom stays.
        RefreshScrollSizes();
        return;
    }
    const FrontWindow f = Front();
    if (m_bFittedMaximised && !(f.own && f.front == f.own && f.maximised)) {
        // The maximised design window is restored: maybe behind another
        // that takes the maximised place (a new design, one brought
        // forward), where no one sees it. Which it is shows once the
        // windows have settled.
        if (m_bFitDeferred) return;
        m_bFitDeferred = true;
        const std::shared_ptr<const bool> alive = m_view.AliveFlag();
        QTimer::singleShot(0, [this, alive] {
            if (!*alive) return;
            m_bFitDeferred = false;
            const FrontWindow now = Front();
            // Behind a maximised window the design keeps the zoom it
            // showed, which its title and the window menu tell, and finds
            // its window as it left it when it comes forward maximised.
            if (now.front && now.front != now.own && now.maximised) return;
            FitToWindowNow();
        });
        return;
    }
    FitToWindowNow();
}

void CViewport::FitToWindowNow() {
    CRect window;
    m_view.GetWindowRect(&window);
    if (window.Size() == m_szFittedWindow) {
        RefreshScrollSizes();
        return;
    }
    m_szFittedWindow = window.Size();
    const FrontWindow f = Front();
    m_bFittedMaximised = f.own && f.front == f.own && f.maximised;
    // A window never fitted yet (its first size) takes the whole page.
    if (m_fittedView.zoom != 0.0 && CurrentView() != m_fittedView) {
        // The person chose this zoom and place: another design coming,
        // the window maximised or restored, a bar floating or docking
        // leave them as they are.
        RefreshScrollSizes();
        m_view.Invalidate(FALSE);
        return;
    }
    FitPage(0);
}

void CViewport::OnPageChanged() {
    if (m_fittedView.zoom != 0.0 && CurrentView() == m_fittedView) {
        FitPage(0);
        return;
    }
    RefreshScrollSizes();
}

// ---------------------------------------------------------------- history

void CViewport::RecordViewInHistory() {
    if (m_view.GetSafeHwnd() && GetCapture() == &m_view) return;
    PushViewEntry();
}

void CViewport::NoteViewBeforeChange() {
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const ViewHistoryEntry now{doc->m_dZoom, m_view.m_ptScroll.x, m_view.m_ptScroll.y};
    if (m_nHistoryIndex >= 0 && m_history[m_nHistoryIndex] == now) return;
    PushViewEntry();
}

void CViewport::PushViewEntry() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const ViewHistoryEntry entry{doc->m_dZoom, m_view.m_ptScroll.x, m_view.m_ptScroll.y};
    if (m_nHistoryIndex + 1 < static_cast<int>(m_history.size()))
        m_history.erase(m_history.begin() + (m_nHistoryIndex + 1), m_history.end());
    if (m_nHistoryIndex < 0 || !(m_history[m_nHistoryIndex] == entry)) {
        m_history.push_back(entry);
        m_nHistoryIndex = static_cast<int>(m_history.size()) - 1;
    }
    TrimZoomHistory();
}

void CViewport::TrimZoomHistory() {
    if (g_nMaxZoomPrevLevel <= 0) {
        ClearZoomHistory();
        return;
    }
    const size_t keep = static_cast<size_t>(g_nMaxZoomPrevLevel) + 1;
    if (m_history.size() <= keep) return;
    const int dropped = static_cast<int>(m_history.size() - keep);
    m_history.erase(m_history.begin(), m_history.begin() + dropped);
    m_nHistoryIndex = std::max(m_nHistoryIndex - dropped, 0);
}

void CViewport::ClearZoomHistory() {
    m_history.clear();
    m_nHistoryIndex = -1;
}

int CViewport::HasPreviousView(int) const { return m_nHistoryIndex > 0 ? 1 : 0; }

int CViewport::HasNextView(int) const {
    return m_nHistoryIndex >= 0 && m_nHistoryIndex + 1 < static_cast<int>(m_history.size()) ? 1 : 0;
}

void CViewport::GoToHistory(int step) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    const int target = m_nHistoryIndex + step;
    if (!doc || target < 0 || target >= static_cast<int>(m_history.size())) return;
    m_nHistoryIndex = target;
    const ViewHistoryEntry e = m_history[target];
    doc->SetZoom(e.zoom, 0, 1);
    RefreshScrollSizes();
    m_view.ScrollToPosition(CPoint(e.scrollX, e.scrollY));
    AfterViewChange();
    m_view.Invalidate(FALSE);
}

// ---------------------------------------------------------------- commands

// The view offers the viewport every command before its own map.
BEGIN_MESSAGE_MAP(CViewport, CCmdTarget)
    ON_COMMAND(CommandId::ZoomOneToOne, &CViewport::OnZoomOneToOne)
    ON_COMMAND(CommandId::ZoomSelection, &CViewport::OnZoomSelection)
    ON_UPDATE_COMMAND_UI(CommandId::ZoomSelection, &CViewport::OnUpdateZoomSelection)
    ON_COMMAND(CommandId::ZoomAllObjects, &CViewport::OnZoomAllObjects)
    ON_COMMAND(CommandId::ZoomFitPage, &CViewport::OnFitPage)
    ON_COMMAND(CommandId::ZoomFitPageWidth, &CViewport::OnFitPageWidth)
    ON_COMMAND(CommandId::ZoomFitPageHeight, &CViewport::OnFitPageHeight)
    ON_COMMAND(CommandId::ZoomPreviousView, &CViewport::OnViewPrevious)
    ON_UPDATE_COMMAND_UI(CommandId::ZoomPreviousView, &CViewport::OnUpdateViewPrevious)
    ON_COMMAND(CommandId::ZoomNextView, &CViewport::OnViewNext)
    ON_UPDATE_COMMAND_UI(CommandId::ZoomNextView, &CViewport::OnUpdateViewNext)
END_MESSAGE_MAP()

void CViewport::OnZoomOneToOne() {
    const CSize client = m_view.ClientSize();
    ZoomAndCentreOn(client.cx / 2, client.cy / 2, ZoomToUnitScale(g_dScreenMMPerPixel), 0);
    RecordViewInHistory();
}

void CViewport::OnZoomSelection() {
    if (m_view.m_nSelCount <= 0) return;
    NoteViewBeforeChange();
    EnsureRectVisible(m_view.m_rcSelection, 1, 1);
    RecordViewInHistory();
}

void CViewport::OnUpdateZoomSelection(CCmdUI* pCmdUI) { pCmdUI->Enable(m_view.m_nSelCount > 0); }

void CViewport::OnZoomAllObjects() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const RECT ext = NormalizedRect(doc->m_header.m_rcExtent);
    // A straight line is a design too; only a design of nothing has no view.
    if (ext.right <= ext.left && ext.bottom <= ext.top) return;
    NoteViewBeforeChange();
    FitDesignRect(ext);
    RecordViewInHistory();
}

void CViewport::FitDesignRect(const RECT& design) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const double w = std::max(1.0, static_cast<double>(design.right) - design.left);
    const double h = std::max(1.0, static_cast<double>(design.bottom) - design.top);
    // The zoom is taken from the design's own size (a design of a few
    // millimetres seen from afar is less than a pixel high), and taken again
    // once the scroll bars the new zoom brings have narrowed the window.
    for (int pass = 0; pass < 2; ++pass) {
        const CSize client = m_view.ClientSize();
        if (client.cx < 1 || client.cy < 1) return;
        const double usableW = std::max(1.0, client.cx * (1.0 - 2.0 * kFitMargin));
        const double usableH = std::max(1.0, client.cy * (1.0 - 2.0 * kFitMargin));
        const double zoom = std::min(usableW * kUnitFactor / w, usableH * kUnitFactor / h);
        if (!std::isfinite(zoom) || doc->SetZoom(std::max(zoom, doc->m_dMinZoom), 0, 1) == 0.0) return;
        RefreshScrollSizes();
    }
    const CSize client = m_view.ClientSize();
    ScrollDesignPointTo((static_cast<double>(design.left) + design.right) / 2.0,
                        (static_cast<double>(design.top) + design.bottom) / 2.0, client.cx / 2, client.cy / 2);
    m_view.Invalidate(FALSE);
}

void CViewport::SetRulerUnit(int unit) {
    auto* frame = DYNAMIC_DOWNCAST(CChildFrame, m_view.GetSafeHwnd() ? m_view.GetParentFrame() : nullptr);
    if (frame) frame->SetRulerUnit(unit, CChildFrame::kBothRulers);
}

void CViewport::OnFitPage() {
    NoteViewBeforeChange();
    FitPage(0);
    RecordViewInHistory();
}

void CViewport::OnFitPageWidth() {
    NoteViewBeforeChange();
    FitPage(1);
    RecordViewInHistory();
}

void CViewport::OnFitPageHeight() {
    NoteViewBeforeChange();
    FitPage(2);
    RecordViewInHistory();
}

void CViewport::OnViewPrevious() { GoToHistory(-1); }
void CViewport::OnViewNext() { GoToHistory(1); }
void CViewport::OnUpdateViewPrevious(CCmdUI* pCmdUI) { pCmdUI->Enable(HasPreviousView(1)); }
void CViewport::OnUpdateViewNext(CCmdUI* pCmdUI) { pCmdUI->Enable(HasNextView(1)); }
