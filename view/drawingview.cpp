#include "view/drawingview.h"

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"

IMPLEMENT_DYNAMIC(CDrawingView, CView)

namespace {
CDrawingView* g_activeView = nullptr;
}

CDrawingView::~CDrawingView() {
    if (g_activeView == this) g_activeView = nullptr;
    m_undoList.RemoveAndDeleteAll();
}

CDrawingDoc* CDrawingView::GetDrawingDoc() const { return DYNAMIC_DOWNCAST(CDrawingDoc, GetDocument()); }

void CDrawingView::DropRedoSteps() {
    if (m_nUndoDone < 0) m_nUndoDone = 0;
    while (m_undoList.GetCount() > m_nUndoDone) delete m_undoList.RemoveTail();
    UpdateUndoRedoState();
}

void CDrawingView::UpdateUndoRedoState() {
    m_bCanUndo = m_nUndoDone > 0 ? 1 : 0;
    m_bCanRedo = m_undoList.GetCount() > m_nUndoDone ? 1 : 0;
}

CDrawingView* GetActiveDrawingView() { return g_activeView; }
void SetActiveDrawingView(CDrawingView* view) { g_activeView = view; }

void CDrawingView::ClearSelectionOrCurrent() {
    if (CDrawingDoc* doc = GetDrawingDoc())
        for (POSITION pos = doc->m_layers.GetHeadPosition(); pos;)
            static_cast<CLayer*>(doc->m_layers.GetNext(pos))->DeselectAll();
    m_nSelCount = 0;
    m_rcSelection = {0, 0, 0, 0};
    m_curObject = ObjectPos();
}

int CDrawingView::SelectLastLayerIfIdle() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return 0;
    doc->SelectLastLayer();
    UpdateLayerInfoPane();
    return 1;
}
