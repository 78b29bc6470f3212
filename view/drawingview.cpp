#include "view/drawingview.h"

#include "document/filehandlers.h"
#include "foundation/helpers.h"
#include "foundation/restext.h"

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

int CDrawingView::ImportMachineFile(const char* path, int code, int flag) {
    return ReadDesignFileAs(*this, path, code, flag);
}

int CDrawingView::ImportDxfFile(const char* path, int flag) { return ReadDesignFileAs(*this, path, kFileDXF, flag); }

int CDrawingView::ImportMetafile(const char* path, int flag) {
    CString ext;
    SplitFilePath(path, nullptr, nullptr, nullptr, &ext, nullptr, nullptr);
    ext.MakeUpper();
    return ReadDesignFileAs(*this, path, ext == "EMF" ? kFileEMF : kFileWMF, flag);
}

int CDrawingView::ImportPlotFile(const char* path, int flag) { return ReadDesignFileAs(*this, path, kFilePLT, flag); }

int CDrawingView::ReadDiskDesign(const char* diskPath, OutputParams*) {
    return ReadDesignFileAs(*this, diskPath, kDiskDesignCode, 0);
}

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
