// The drawing view's state in the design file, its printing hooks, and its
// first show and update hints.
#include <cstring>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/viewsettings.h"
#include "foundation/commandid.h"
#include "foundation/profileaccess.h"
#include "foundation/viewswitches.h"
#include "platform/base/archive.h"
#include "platform/win/printing/printview.h"
#include "shell/childframe.h"
#include "view/drawingview.h"
#include "view/viewstate.h"
#include "view/grid.h"

namespace {

constexpr double kMmPerInch = 25.4;
// Update hint 2 repaints its rectangle with this margin (pixels).
constexpr int kHintMargin = 2;

}  // namespace

CViewState::CViewState(CDrawingView& view) : m_view(view), m_pPrintEngine(std::make_unique<CPrintEngine>()) {
    m_pPrintEngine->m_pView = &view;
    // A new view prints with the saved print defaults.
    CProfileAccess profile;
    m_pPrintEngine->m_params.LoadFromProfile(profile);
}

CViewState::~CViewState() = default;

// ---------------------------------------------------------------- design file

void CViewState::Serialize(CArchive& ar) {
    // The same record a document without a view keeps, filled from the
    // view's members: one description of section 12 for both.
    ViewSettingsRecord rec(m_pPrintEngine == nullptr);
    rec.m_snap[0] = m_view.m_bGridSnap;
    rec.m_snap[1] = m_view.m_bGuideSnap;
    rec.m_snap[2] = m_view.m_bObjectSnap;
    rec.m_nCurrentStitch = m_view.m_cursor.m_state.current;
    rec.m_displayMode = m_view.ToolChoice().m_nCurveNodeKind;
    rec.m_nWord5 = m_view.ToolChoice().m_nTwoLineInput;
    if (m_pPrintEngine) rec.m_printParams = m_pPrintEngine->m_params;
    ViewSwitchesToWords(m_view.m_display, rec.m_display);
    std::memcpy(rec.m_displayFlags, m_view.m_display.colourStates, sizeof rec.m_displayFlags);
    rec.m_types = m_view.m_typeSwitches;
    rec.Serialize(ar);
    if (ar.IsStoring()) return;
    // Read in full (the record reads into a copy): take it over.
    m_view.m_bGridSnap = rec.m_snap[0];
    m_view.m_bGuideSnap = rec.m_snap[1];
    m_view.m_bObjectSnap = rec.m_snap[2];
    m_view.m_cursor.m_state.current = rec.m_nCurrentStitch;
    m_view.ToolChoice().m_nCurveNodeKind = rec.m_displayMode;
    m_view.ToolChoice().m_nTwoLineInput = rec.m_nWord5;
    if (m_pPrintEngine) m_pPrintEngine->m_params = rec.m_printParams;
    ViewSwitchesFromWords(m_view.m_display, rec.m_display);
    std::memcpy(m_view.m_display.colourStates, rec.m_displayFlags, sizeof rec.m_displayFlags);
    m_view.m_typeSwitches = rec.m_types;
    // The stored words leave out the background switches: take the view's.
    m_view.Filter().ResetObjectFilter();
    m_view.m_cursor.Refresh();
}

// ---------------------------------------------------------------- printing

void CViewState::SetPrintEngine(std::unique_ptr<CPrintEngine> engine) {
    if (!engine) return;
    if (m_pPrintEngine) engine->m_params = m_pPrintEngine->m_params;
    m_pPrintEngine = std::move(engine);
    m_pPrintEngine->m_pView = &m_view;
}

BOOL CViewState::OnPreparePrinting(CPrintInfo* pInfo) {
    // Counted on the current printer; another printer chosen in the dialog
    // counts its own pages when the job begins, which bounds the range.
    if (pInfo && !pInfo->m_bPreview && !pInfo->m_bDirect) {
        CPrinterDC dc;
        if (dc.CreateDC(stitchora::win::CurrentPrinter())) {
            m_pPrintEngine->PrepareDesignInfo();
            m_pPrintEngine->CountPages(&dc, pInfo);
        }
    }
    return m_view.DoPreparePrinting(pInfo);
}

void CViewState::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    m_view.m_bPrinting = 1;
    m_pPrintEngine->PrepareDesignInfo();
    m_pPrintEngine->OnBeginPrinting(pDC, pInfo);
}

void CViewState::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    m_pPrintEngine->PrintPage(pDC, pInfo, 0);
    m_pPrintEngine->ComputePageLayout(pDC, pInfo, &m_view.m_placement);
    const int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSX) : 0;
    if (dpi > 0) m_view.m_placement.dMmPerDot = kMmPerInch / dpi;
    m_bPrintingPage = 1;
    m_view.CScrollView::OnPrint(pDC, pInfo);
    m_bPrintingPage = 0;
}

void CViewState::OnEndPrinting(CDC*, CPrintInfo*) {
    m_pPrintEngine->OnEndPrinting();
    m_view.m_bPrinting = 0;
}

void CViewState::OnPrintLayout() {
    m_pPrintEngine->PrepareDesignInfo();
    m_pPrintEngine->ShowPrintSheet();
}

// ---------------------------------------------------------------- first show and hints

void CViewState::OnInitialUpdate() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // The rulers take the grid's units as stored, before the document turns
    // the grid to the page unit.
    const CLayer* gridLayer = doc->FindGridLayer();
    const CGrid* grid = gridLayer ? gridLayer->GetGridObject() : nullptr;
    auto* frame = DYNAMIC_DOWNCAST(CChildFrame, m_view.GetParentFrame());
    if (grid && frame) {
        frame->SetRulerUnit(grid->m_nUnitH, CChildFrame::kHorizontalRuler);
        frame->SetRulerUnit(grid->m_nUnitV, CChildFrame::kVerticalRuler);
    }
    doc->InitGridForView();
    m_view.Viewport().FitPage(0);
    if (m_bZoomToDesignOnShow) {
        m_bZoomToDesignOnShow = 0;
        doc->RecalcExtent(nullptr, 1, 0);
        m_view.Viewport().OnZoomAllObjects();
    }
    // The view's state is read before the design's objects are in place:
    // the cursor counts the stitches of the design as it now stands, and the
    // panes show this design rather than the one shown before.
    m_view.m_cursor.Refresh(0);
    m_view.Status().UpdateStatusPanes();
    m_view.Status().UpdateLayerInfoPane();
}

void CViewState::OnUpdate(CView*, LPARAM lHint, CObject* pHint) {
    if (!m_view.GetSafeHwnd()) return;
    if (lHint == kHintDesignRect) {
        if (const auto* hint = dynamic_cast<const CRectHint*>(pHint)) {
            CRect r(hint->m_rect);
            m_view.Viewport().DesignRectToDevice(r);
            r.NormalizeRect();
            r.InflateRect(kHintMargin, kHintMargin);
            m_view.InvalidateRect(&r, FALSE);
            m_view.Renderer().InvalidateRepeatCopies(&r);
            return;
        }
    }
    if (lHint == kHintPageChanged) m_view.Viewport().RefreshScrollSizes();
    m_view.Invalidate(FALSE);
}
