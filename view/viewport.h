// The drawing view's viewport: the mapping of design units to window
// pixels, the zoom, scrolling and the history of viewed zooms and scroll
// positions, and the zoom and view-history commands, which the view offers
// it as a command target. The view owns one; callers reach it through
// CDrawingView::Viewport(). The mapping itself stays in the view's
// m_mapping, which the document and the tools read.
#pragma once
#include <vector>

#include "foundation/viewmapping.h"
#include "platform/base/rect.h"
#include "platform/win/cmdtarget.h"

class CDrawingView;

// One view of the history: the zoom and the scroll position.
struct ViewHistoryEntry {
    double zoom = 1.0;
    int scrollX = 0;
    int scrollY = 0;
    bool operator==(const ViewHistoryEntry&) const = default;
};

class CViewport : public CCmdTarget {
public:
    explicit CViewport(CDrawingView& view) : m_view(view) {}
    CViewport(const CViewport&) = delete;
    CViewport& operator=(const CViewport&) = delete;

    // ---- mapping ----
    // The page's centring offset and the mapping from the current state.
    void SyncMapping();
    // Design to window: design × zoom / 10 − scroll + origin.
    void GetViewTransform(ViewMapping& vm);
    void DesignToDevice(POINT& p);
    void DeviceToDesign(POINT& p);
    // Corner by corner, in place, never normalised.
    void DesignRectToDevice(RECT& r);
    void DeviceRectToDesign(RECT& r);
    static void MmToDesign(double& v);
    // Half size of the needle-point marker at the current zoom, 2..10 px.
    int GetMarkerHalfSize() const;

    // ---- zoom and scrolling ----
    int ZoomAtPoint(int cx, int cy, double factor, int relative);
    // As ZoomAtPoint, and the design point under the client point comes to
    // the window's centre.
    int ZoomAndCentreOn(int cx, int cy, double factor, int relative);
    void ZoomToRect(int left, int top, int right, int bottom, int record);
    void ZoomOutOfRect(int left, int top, int right, int bottom);
    int RealtimeZoomByMouse(int x, int y, int anchorX, int anchorY, SIZE* move, double designAnchorX,
                            double designAnchorY, double startZoom);
    int PanByMouse(int x, int y, SIZE* move);
    // Scrolls by the movement (window pixels) as far as the page goes; the
    // movement applied comes back in move. 1 when it scrolled.
    int ScrollByPixels(SIZE* move);
    int AutoScrollAtEdge(int x, int y, SIZE* delta, int diagonal = 0, int testOnly = 0);
    int EnsurePointVisible(int x, int y, int always);
    int EnsureRectVisible(const RECT& design, int always, int fit);
    void CenterSmallPage(SIZE page);
    // Scroll sizes from the page at the document zoom.
    void RefreshScrollSizes();
    // After every scroll or zoom change: mapping and rulers.
    void AfterViewChange();
    void SyncRulers();
    // Scrolls so that the design point lies at the window point.
    void ScrollDesignPointTo(double dx, double dy, int wx, int wy);
    // 0 the whole page, 1 its width, 2 its height.
    void FitPage(int mode);
    // After the window's size changed: a view still showing the whole page
    // as last fitted is fitted again; one zoomed or scrolled since keeps its
    // zoom and scroll position. A change of the client area alone (a scroll
    // bar coming or going) keeps the zoom in any case, and so does a window
    // behind a maximised one.
    void FitToWindow();
    // After the design's page changed: a view still showing the page as last
    // fitted shows the new page whole; one zoomed or scrolled since keeps
    // its zoom and scroll position.
    void OnPageChanged();
    // The zoom and scroll position in force.
    ViewHistoryEntry CurrentView() const;
    // Zooms by the factor, then puts the design point at the window point
    // (null: the centre of the window as the zoom leaves it).
    int ZoomPlacing(double dx, double dy, const POINT* window, double factor, int relative);

    // ---- view history ----
    void RecordViewInHistory();
    // Before a zoom or pan: the view as it is now goes into the history
    // unless it is the history's current entry, so that the previous view
    // leads back to it.
    void NoteViewBeforeChange();
    void PushViewEntry();
    void TrimZoomHistory();
    void ClearZoomHistory();
    int HasPreviousView(int) const;
    int HasNextView(int) const;
    void GoToHistory(int step);
    const std::vector<ViewHistoryEntry>& GetZoomHistory() const { return m_history; }

    // ---- the zoom and view-history commands ----
    void OnZoomOneToOne();
    void OnZoomSelection();
    void OnUpdateZoomSelection(CCmdUI* pCmdUI);
    void OnZoomAllObjects();
    // Zooms so that the design rectangle fills the window less a margin on
    // every side, and centres it.
    void FitDesignRect(const RECT& design);
    // Both rulers of the view's frame count in the unit.
    void SetRulerUnit(int unit);
    void OnFitPage();
    void OnFitPageWidth();
    void OnFitPageHeight();
    void OnViewPrevious();
    void OnViewNext();
    void OnUpdateViewPrevious(CCmdUI* pCmdUI);
    void OnUpdateViewNext(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    struct FrontWindow;
    FrontWindow Front() const;
    // The fit of FitToWindow once the window's place is known.
    void FitToWindowNow();

    CDrawingView& m_view;
    CSize m_centring{0, 0};  // added to the origin while the page is smaller than the window
    std::vector<ViewHistoryEntry> m_history;
    int m_nHistoryIndex = -1;
    // The window size the page was last fitted to: a change of the client
    // area alone (a scroll bar coming or going) keeps the zoom.
    CSize m_szFittedWindow{0, 0};
    // The view the last whole-page fit left (zoom 0: none yet).
    ViewHistoryEntry m_fittedView{0.0, 0, 0};
    // The window had that size as the maximised design window in front.
    bool m_bFittedMaximised = false;
    // A restored window's fit waits for the windows to settle.
    bool m_bFitDeferred = false;
};
