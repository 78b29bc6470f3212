#include "view/drawingview.h"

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
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"

IMPLEMENT_DYNCREATE(CDrawingView, CScrollView)

namespace {
CDrawingView* g_activeView = nullptr;
}

CDrawingView::CDrawingView() : m_pPrintEngine(std::make_unique<CPrintEngine>()) {
    m_pPrintEngine->m_pView = this;
    m_cursor.SetView(this);
    ObjectCriteria::InitAttrFlags(m_display, nullptr, nullptr);
    ApplyViewDefaults(m_display);
    // A new view shows every type, as a design without a view stores it.
    m_typeSwitches = ViewSettingsRecord().m_types;
    ResetObjectFilter();
    m_nTool = InitialToolOfOperation();
}

CDrawingView::~CDrawingView() {
    if (g_activeView == this) g_activeView = nullptr;
    if (CMainFrame* frame = GetMainFrame()) frame->ForgetTrackingView(this);
    m_undoList.RemoveAndDeleteAll();
    DeleteTemporaryObjects();
    delete m_pRangeGroup;
    delete m_linePoint.line;
    delete m_linePoint.point;
    delete m_pPendingPattern;
    *m_pAlive = false;
}

CDrawingDoc* CDrawingView::GetDrawingDoc() const { return DYNAMIC_DOWNCAST(CDrawingDoc, GetDocument()); }

int CDrawingView::SetStitchObjectColour(const ObjectPos& pos, int colourIndex, int redraw, int refreshCursor) {
    CDrawingDoc* doc = GetDrawingDoc();
    CObject* obj = doc ? doc->GetObjectAtPos(pos) : nullptr;
    if (!obj || !GetObjectStitch(obj) || !SetGroupOrStitchType(obj, colourIndex)) return 0;
    if (refreshCursor) m_cursor.Refresh();
    if (redraw && GetSafeHwnd()) Invalidate(FALSE);
    return 1;
}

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


