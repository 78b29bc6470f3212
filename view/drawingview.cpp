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
#include "objects/line.h"
#include "objects/objectdispatch.h"
#include "objects/point.h"
#include "objects/objectstitches.h"
#include "platform/win/keystate.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitch/needledraw.h"
#include "view/tools/linetools.h"
#include "view/tools/modifymodes.h"
#include "view/tools/nodeinputtools.h"
#include "view/tools/punchinput.h"
#include "view/tools/tempnodeedit.h"
#include "view/commandgroups.h"
#include "view/viewport.h"
#include "view/viewrenderer.h"
#include "view/viewselection.h"

IMPLEMENT_DYNCREATE(CDrawingView, CScrollView)

namespace {
CDrawingView* g_activeView = nullptr;
// Zoom factor of one notch of the wheel with Ctrl.
constexpr double kWheelZoomStep = 1.25;
constexpr double kWheelNotch = 120.0;
}  // namespace

CDrawingView::CDrawingView()
    : m_pViewport(std::make_unique<CViewport>(*this)),
      m_pRenderer(std::make_unique<CViewRenderer>(*this)),
      m_pSelection(std::make_unique<CViewSelection>(*this)),
      m_pCommandGroups(std::make_unique<CViewCommandGroups>(*this)) {
    m_cursor.SetView(this);
    ObjectCriteria::InitAttrFlags(m_display, nullptr, nullptr);
    ApplyViewDefaults(m_display);
    // A new view shows every type, as a design without a view stores it.
    m_typeSwitches = ViewSettingsRecord(false).m_types;
    m_filterPart.ResetObjectFilter();
    m_nTool = InitialToolOfOperation();
}

CDrawingView::~CDrawingView() {
    if (g_activeView == this) g_activeView = nullptr;
    if (CMainFrame* frame = GetMainFrame()) frame->ForgetTrackingView(this);
    CreateHelpers().DeleteTemporaryObjects();
    delete m_pRangeGroup;
    // The needle-point crosses kept for the next paint: the next view sizes
    // them to its own design.
    ReleaseKeptCrosses();
    *m_pAlive = false;
}

CDrawingDoc* CDrawingView::GetDrawingDoc() const { return DYNAMIC_DOWNCAST(CDrawingDoc, GetDocument()); }

// ---------------------------------------------------------------- window

CSize CDrawingView::ClientSize() const {
    CRect rc;
    if (GetSafeHwnd()) GetClientRect(&rc);
    return CSize(rc.Width(), rc.Height());
}

void CDrawingView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
    AfterViewChange();
}

void CDrawingView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
    AfterViewChange();
}

BOOL CDrawingView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    if (nFlags & MK_CONTROL) {
        if (zDelta == 0) return FALSE;
        POINT client = pt;  // the wheel's point is on the screen
        ScreenToClient(&client);
        const int zoomed = ZoomAtPoint(client.x, client.y, std::pow(kWheelZoomStep, zDelta / kWheelNotch), 1);
        RecordViewInHistory();
        return zoomed;
    }
    const BOOL done = CScrollView::OnMouseWheel(nFlags, zDelta, pt);
    AfterViewChange();
    return done;
}

BOOL CDrawingView::OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt) {
    const BOOL done = CScrollView::OnMouseHWheel(nFlags, zDelta, pt);
    AfterViewChange();
    return done;
}

void CDrawingView::OnSize(UINT nType, int cx, int cy) {
    CScrollView::OnSize(nType, cx, cy);
    m_pViewport->FitToWindow();
}

void CDrawingView::OnDraw(CDC* pDC) {
    m_pRenderer->Draw(pDC);
    if (m_builtinPictures.GetShowBuiltinPictures()) m_builtinPictures.DrawBuiltinPictures(pDC);
}

// ---------------------------------------------------------------- handed on to the parts

void CDrawingView::GetViewTransform(ViewMapping& vm) { m_pViewport->GetViewTransform(vm); }
void CDrawingView::DesignToDevice(POINT& p) { m_pViewport->DesignToDevice(p); }
void CDrawingView::DeviceToDesign(POINT& p) { m_pViewport->DeviceToDesign(p); }
void CDrawingView::DesignRectToDevice(RECT& r) { m_pViewport->DesignRectToDevice(r); }
void CDrawingView::DeviceRectToDesign(RECT& r) { m_pViewport->DeviceRectToDesign(r); }
void CDrawingView::MmToDesign(double& v) { CViewport::MmToDesign(v); }
int CDrawingView::GetMarkerHalfSize() const { return m_pViewport->GetMarkerHalfSize(); }
int CDrawingView::ZoomAtPoint(int cx, int cy, double factor, int relative) {
    return m_pViewport->ZoomAtPoint(cx, cy, factor, relative);
}
int CDrawingView::ZoomAndCentreOn(int cx, int cy, double factor, int relative) {
    return m_pViewport->ZoomAndCentreOn(cx, cy, factor, relative);
}
void CDrawingView::ZoomToRect(int left, int top, int right, int bottom, int record) {
    m_pViewport->ZoomToRect(left, top, right, bottom, record);
}
void CDrawingView::ZoomOutOfRect(int left, int top, int right, int bottom) {
    m_pViewport->ZoomOutOfRect(left, top, right, bottom);
}
int CDrawingView::RealtimeZoomByMouse(int x, int y, int anchorX, int anchorY, SIZE* move, double designAnchorX,
                                      double designAnchorY, double startZoom) {
    return m_pViewport->RealtimeZoomByMouse(x, y, anchorX, anchorY, move, designAnchorX, designAnchorY, startZoom);
}
int CDrawingView::PanByMouse(int x, int y, SIZE* move) { return m_pViewport->PanByMouse(x, y, move); }
int CDrawingView::ScrollByPixels(SIZE* move) { return m_pViewport->ScrollByPixels(move); }
int CDrawingView::AutoScrollAtEdge(int x, int y, SIZE* delta, int diagonal, int testOnly) {
    return m_pViewport->AutoScrollAtEdge(x, y, delta, diagonal, testOnly);
}
int CDrawingView::EnsurePointVisible(int x, int y, int always) { return m_pViewport->EnsurePointVisible(x, y, always); }
int CDrawingView::EnsureRectVisible(const RECT& design, int always, int fit) {
    return m_pViewport->EnsureRectVisible(design, always, fit);
}
void CDrawingView::RefreshScrollSizes() { m_pViewport->RefreshScrollSizes(); }
void CDrawingView::RecordViewInHistory() { m_pViewport->RecordViewInHistory(); }
void CDrawingView::NoteViewBeforeChange() { m_pViewport->NoteViewBeforeChange(); }
void CDrawingView::TrimZoomHistory() { m_pViewport->TrimZoomHistory(); }
void CDrawingView::ClearZoomHistory() { m_pViewport->ClearZoomHistory(); }
int CDrawingView::HasPreviousView(int which) const { return m_pViewport->HasPreviousView(which); }
int CDrawingView::HasNextView(int which) const { return m_pViewport->HasNextView(which); }
const std::vector<ViewHistoryEntry>& CDrawingView::GetZoomHistory() const { return m_pViewport->GetZoomHistory(); }
void CDrawingView::PrepareDrawContext(DrawContext& ctx, CDC* dc, int direct, int printing) {
    m_pRenderer->PrepareDrawContext(ctx, dc, direct, printing);
}
void CDrawingView::RefreshThreadPens() { m_pRenderer->RefreshThreadPens(); }
void CDrawingView::InvalidateRepeatCopies(const RECT* deviceRect) { m_pRenderer->InvalidateRepeatCopies(deviceRect); }
int CDrawingView::SetToolOverlayHidden(int hidden) { return m_pRenderer->SetToolOverlayHidden(hidden); }
void CDrawingView::SetSlowDisplay(int on) { m_pRenderer->SetSlowDisplay(on); }
bool CDrawingView::PaintsThroughBackBuffer() const { return m_pRenderer->PaintsThroughBackBuffer(); }
void CDrawingView::CreateSimulatedSample(COLORREF background, CDC* dc) {
    m_pRenderer->CreateSimulatedSample(background, dc);
}
void CDrawingView::ReleaseSimulatedSample() { m_pRenderer->ReleaseSimulatedSample(); }
void CDrawingView::RefreshSimulatedSample(int white) { m_pRenderer->RefreshSimulatedSample(white); }
const CBitmap* CDrawingView::GetSimulatedSample() const { return m_pRenderer->GetSimulatedSample(); }
void CDrawingView::OnZoomOneToOne() { m_pViewport->OnZoomOneToOne(); }
void CDrawingView::OnZoomSelection() { m_pViewport->OnZoomSelection(); }
void CDrawingView::OnUpdateZoomSelection(CCmdUI* pCmdUI) { m_pViewport->OnUpdateZoomSelection(pCmdUI); }
void CDrawingView::OnZoomAllObjects() { m_pViewport->OnZoomAllObjects(); }
void CDrawingView::OnFitPage() { m_pViewport->OnFitPage(); }
void CDrawingView::OnFitPageWidth() { m_pViewport->OnFitPageWidth(); }
void CDrawingView::OnFitPageHeight() { m_pViewport->OnFitPageHeight(); }
void CDrawingView::OnViewPrevious() { m_pViewport->OnViewPrevious(); }
void CDrawingView::OnViewNext() { m_pViewport->OnViewNext(); }
void CDrawingView::OnUpdateViewPrevious(CCmdUI* pCmdUI) { m_pViewport->OnUpdateViewPrevious(pCmdUI); }
void CDrawingView::OnUpdateViewNext(CCmdUI* pCmdUI) { m_pViewport->OnUpdateViewNext(pCmdUI); }
int CDrawingView::SelectAtPoint(POINT design, const HitTolerance& tolerance, int mode) {
    return m_pSelection->SelectAtPoint(design, tolerance, mode);
}
int CDrawingView::SelectObjectAtPosition(POSITION layer, POSITION object, int mode) {
    return m_pSelection->SelectObjectAtPosition(layer, object, mode);
}
int CDrawingView::SelectInRect(const RECT& design, int mode) { return m_pSelection->SelectInRect(design, mode); }
int CDrawingView::SelectByLine(const CPolyLine* line, int mode) { return m_pSelection->SelectByLine(line, mode); }
int CDrawingView::SelectNextObject(int forward, int capsLock) {
    return m_pSelection->SelectNextObject(forward, capsLock);
}
int CDrawingView::SelectFirstObject(int capsLock) { return m_pSelection->SelectFirstObject(capsLock); }
int CDrawingView::SelectLastObject(int capsLock) { return m_pSelection->SelectLastObject(capsLock); }
void CDrawingView::SelectPickTool() { m_pSelection->SelectPickTool(); }
void CDrawingView::SetCurrentObject(CObject* obj, int mode) { m_pSelection->SetCurrentObject(obj, mode); }
void CDrawingView::AttachCurrentObject(CObject* obj) { m_pSelection->AttachCurrentObject(obj); }
void CDrawingView::ClearCurrentObject(int refreshBar) { m_pSelection->ClearCurrentObject(refreshBar); }
void CDrawingView::ClearSelection(int eraseFrame) { m_pSelection->ClearSelection(eraseFrame); }
int CDrawingView::ClearSelectionOrCurrent() { return m_pSelection->ClearSelectionOrCurrent(); }
void CDrawingView::ResetRotationCentre() { m_pSelection->ResetRotationCentre(); }
void CDrawingView::UpdateSelectionState(int flag) { m_pSelection->UpdateSelectionState(flag); }
void CDrawingView::DrawSelectionFrame() { m_pSelection->DrawSelectionFrame(); }
void CDrawingView::EraseSelectionFrame() { m_pSelection->EraseSelectionFrame(); }
void CDrawingView::ShowSelectionMarks(int show) { m_pSelection->ShowSelectionMarks(show); }
void CDrawingView::RecalcSelectionFrame(int redraw) { m_pSelection->RecalcSelectionFrame(redraw); }
void CDrawingView::RedrawSelectionMarks(int which) { m_pSelection->RedrawSelectionMarks(which); }
void CDrawingView::UpdateTextQuadFrame() { m_pSelection->UpdateTextQuadFrame(); }
int CDrawingView::SetSelectionFrameHidden(int hidden) { return m_pSelection->SetSelectionFrameHidden(hidden); }
void CDrawingView::DrawCurrentObjectFrame() { m_pSelection->DrawCurrentObjectFrame(); }
int CDrawingView::HitTestFrameHandle(POINT client) { return m_pSelection->HitTestFrameHandle(client); }
void CDrawingView::ComputeHandleTransform(int handle, int dx, int dy, HandleTransform& t, int proportional,
                                          int constrain) {
    m_pSelection->ComputeHandleTransform(handle, dx, dy, t, proportional, constrain);
}
bool CDrawingView::IsTinyDrag(POINT a, POINT b) const { return m_pSelection->IsTinyDrag(a, b); }
void CDrawingView::PrepareHitTolerance(HitTolerance& tolerance) { m_pSelection->PrepareHitTolerance(tolerance); }
void CDrawingView::PreparePickRequest(PickRequest& request, int value) {
    m_pSelection->PreparePickRequest(request, value);
}
int CDrawingView::HitTestCurrentObject(POINT win, int* cursor, int value, int filter) {
    return m_pSelection->HitTestCurrentObject(win, cursor, value, filter);
}
int CDrawingView::HitTestObject(CObject* obj, HitTestInfo& info, POINT win, int* cursor, int value, int filter) {
    return m_pSelection->HitTestObject(obj, info, win, cursor, value, filter);
}
int CDrawingView::GetCursorHitCode(POINT screen, int& code) { return m_pSelection->GetCursorHitCode(screen, code); }
int CDrawingView::HitObjectNodeAtPoint(CObject* obj, POINT win) { return m_pSelection->HitObjectNodeAtPoint(obj, win); }
int CDrawingView::HitObjectNodeAtPoint(CObject* obj, POINT win, HitTestInfo& info) {
    return m_pSelection->HitObjectNodeAtPoint(obj, win, info);
}
void CDrawingView::SyncMapping() { m_pViewport->SyncMapping(); }
void CDrawingView::AfterViewChange() { m_pViewport->AfterViewChange(); }
void CDrawingView::FitPage(int mode) { m_pViewport->FitPage(mode); }
void CDrawingView::RedrawShownOverlays(CDC* dc) { m_pSelection->RedrawShownOverlays(dc); }
CObject* CDrawingView::CurrentObject() const { return m_pSelection->CurrentObject(); }
void CDrawingView::InvalidateDesignRect(const RECT& design) { m_pSelection->InvalidateDesignRect(design); }

CDrawingView* GetActiveDrawingView() { return g_activeView; }
void SetActiveDrawingView(CDrawingView* view) { g_activeView = view; }

namespace {
// The generators' connections between characters follow the output settings
// of the design being edited.
const OutputParams* ActiveDocumentOutputParams() {
    CDrawingView* view = GetActiveDrawingView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    return doc ? &doc->m_output : nullptr;
}
const bool g_outputLookupInstalled = (g_pfnActiveOutputParams = &ActiveDocumentOutputParams, true);
// The colour bar's current colour is one of the edited design's threads.
const COLORREF* ActiveDocumentThreadColors(int& count) {
    CDrawingView* view = GetActiveDrawingView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    count = doc ? DesignThreadTable::kSlots : 0;
    return doc ? doc->m_threadColors : nullptr;
}
const bool g_coloursLookupInstalled = (g_pfnActiveThreadColors = &ActiveDocumentThreadColors, true);
}  // namespace


