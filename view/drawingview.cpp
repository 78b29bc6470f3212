/*
 * Ties the drawing view to its parts and keeps a record of which view is active. Scroll and wheel
 * messages go to the scroll view first and then to the viewport, while painting goes to the
 * renderer. Code that knows no view reaches the active design through two function pointers
 * installed here, which go from the active view to its document.
 */
#include "view/drawingview.h"

#include <cmath>

#include "document/drawingdoc.h"
#include "document/filehandlers.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "document/viewsettings.h"
#include "foundation/devsettings.h"
#include "foundation/viewswitches.h"
#include "foundation/helpers.h"
#include "foundation/restext.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/dispatch/objectstitches.h"
#include "platform/win/keystate.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitch/needledraw.h"
#include "view/tools/input/linetools.h"
#include "view/tools/editing/modifymodes.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/punching/punchinput.h"
#include "view/tools/punching/tempnodeedit.h"
#include "view/commands/commandgroups.h"
#include "view/viewport.h"
#include "view/viewrenderer.h"
#include "view/viewselection.h"

IMPLEMENT_DYNCREATE(CDrawingView, CScrollView)

namespace {
// Borrowed, not owned: null until a view is set, and cleared by the destructor of the view it
// points to.
CDrawingView* g_activeView = nullptr;
// Zoom factor of one notch of the wheel with Ctrl.
constexpr double kWheelZoomStep = 1.25;
constexpr double kWheelNotch = 120.0;
}  // namespace

// The parts receive the view while it is still being built: m_display, m_mapping and m_cursor are
// declared later and do not exist yet, so a part's constructor may keep the reference but must not
// read them.
CDrawingView::CDrawingView()
    : m_pViewport(std::make_unique<CViewport>(*this)),
      m_pRenderer(std::make_unique<CViewRenderer>(*this)),
      m_pSelection(std::make_unique<CViewSelection>(*this)),
      m_pCommandGroups(std::make_unique<CViewCommandGroups>(*this)) {
    m_cursor.SetView(this);
    ObjectCriteria::InitAttrFlags(m_display, nullptr, nullptr);
    // Must follow InitAttrFlags, which fills the same record and could overwrite these values.
    ApplyViewDefaults(m_display);
    // A new view shows every type, as a design without a view stores it.
    m_typeSwitches = ViewSettingsRecord(false).m_types;
    m_filterPart.ResetObjectFilter();
    m_nTool = InitialToolOfOperation();
}

CDrawingView::~CDrawingView() {
    // Another view may already be active when this one goes, and its registration has to stay.
    if (g_activeView == this) g_activeView = nullptr;
    if (CMainFrame* frame = GetMainFrame()) frame->ForgetTrackingView(this);
    CreateHelpers().DeleteTemporaryObjects();
    // The needle-point crosses kept for the next paint: the next view sizes
    // them to its own design.
    ReleaseKeptCrosses();
    *m_pAlive = false;
}

// Null when there is no document or it is of another class, so callers have to test the result.
CDrawingDoc* CDrawingView::GetDrawingDoc() const { return DYNAMIC_DOWNCAST(CDrawingDoc, GetDocument()); }

// ---------------------------------------------------------------- window

CSize CDrawingView::ClientSize() const {
    CRect rc;
    if (GetSafeHwnd()) GetClientRect(&rc);
    return CSize(rc.Width(), rc.Height());
}

void CDrawingView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
    // Runs after the base class has scrolled, so that the viewport works from the new position.
    m_pViewport->AfterViewChange();
}

void CDrawingView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
    m_pViewport->AfterViewChange();
}

BOOL CDrawingView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    if (nFlags & MK_CONTROL) {
        // No movement would mean a factor of 1; leaving here also keeps an unchanged view out of
        // the history.
        if (zDelta == 0) return FALSE;
        POINT client = pt;  // the wheel's point is on the screen
        ScreenToClient(&client);
        // The factor is a power of the notches turned: 120 gives 1.25, -120 gives 0.8 and 240
        // gives 1.5625, so one notch in and one out cancel. The result is held back because the
        // history entry is made whether or not the zoom succeeded.
        const int zoomed =
            m_pViewport->ZoomAtPoint(client.x, client.y, std::pow(kWheelZoomStep, zDelta / kWheelNotch), 1);
        m_pViewport->RecordViewInHistory();
        return zoomed;
    }
    const BOOL done = CScrollView::OnMouseWheel(nFlags, zDelta, pt);
    m_pViewport->AfterViewChange();
    return done;
}

BOOL CDrawingView::OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt) {
    const BOOL done = CScrollView::OnMouseHWheel(nFlags, zDelta, pt);
    m_pViewport->AfterViewChange();
    return done;
}

void CDrawingView::OnSize(UINT nType, int cx, int cy) {
    CScrollView::OnSize(nType, cx, cy);
    m_pViewport->FitToWindow();
}

void CDrawingView::OnDraw(CDC* pDC) {
    m_pRenderer->Draw(pDC);
    // Drawn after the design, so these pictures lie on top of it.
    if (m_builtinPictures.GetShowBuiltinPictures()) m_builtinPictures.DrawBuiltinPictures(pDC);
}

// ---------------------------------------------------------------- handed on to the parts


CDrawingView* GetActiveDrawingView() { return g_activeView; }
void SetActiveDrawingView(CDrawingView* view) { g_activeView = view; }

namespace {
// The generators' connections between characters follow the output settings
// of the design being edited.
const OutputParams* ActiveDocumentOutputParams() {
    CDrawingView* view = GetActiveDrawingView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    // Points into the document itself, so the result must not be kept beyond the document's life.
    return doc ? &doc->m_output : nullptr;
}
// The comma expression stores the pointer during static initialisation and yields true; the
// constant exists only to make that happen.
const bool g_outputLookupInstalled = (g_pfnActiveOutputParams = &ActiveDocumentOutputParams, true);
// The colour bar's current colour is one of the edited design's threads.
const COLORREF* ActiveDocumentThreadColors(int& count) {
    CDrawingView* view = GetActiveDrawingView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    // Written on both paths, so a caller gets a count of 0 together with the null table.
    count = doc ? DesignThreadTable::kSlots : 0;
    return doc ? doc->m_threadColors : nullptr;
}
const bool g_coloursLookupInstalled = (g_pfnActiveThreadColors = &ActiveDocumentThreadColors, true);
}  // namespace


