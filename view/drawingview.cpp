#include "view/drawingview.h"

#include "document/filehandlers.h"
#include "foundation/helpers.h"
#include "foundation/restext.h"

#include "document/drawingdoc.h"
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
