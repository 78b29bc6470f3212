#include "view/drawingview.h"

#include <string>

#include "document/drawingdoc.h"
#include "document/filehandlers.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "document/viewsettings.h"
#include "foundation/viewswitches.h"
#include "foundation/helpers.h"
#include "foundation/restext.h"
#include "objects/objectdispatch.h"
#include "objects/objectstitches.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"

IMPLEMENT_DYNCREATE(CDrawingView, CScrollView)

namespace {
CDrawingView* g_activeView = nullptr;
}

CDrawingView::CDrawingView() : m_pPrintEngine(std::make_unique<CPrintEngine>()) {
    m_pPrintEngine->m_pView = this;
    ObjectCriteria::InitAttrFlags(m_display, nullptr, nullptr);
    ApplyViewDefaults(m_display);
    // A new view shows every type, as a design without a view stores it.
    m_typeSwitches = ViewSettingsRecord().m_types;
    ResetObjectFilter();
}

CDrawingView::~CDrawingView() {
    if (g_activeView == this) g_activeView = nullptr;
    if (CMainFrame* frame = GetMainFrame()) frame->ForgetTrackingView(this);
    m_undoList.RemoveAndDeleteAll();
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

void CDrawingView::DropRedoSteps() {
    if (m_nUndoDone < 0) m_nUndoDone = 0;
    while (m_undoList.GetCount() > m_nUndoDone) delete m_undoList.RemoveTail();
    UpdateUndoRedoState();
}

void CDrawingView::MergeUndoRecordsAfter(int count) {
    if (count < 0 || m_undoList.GetCount() <= count + 1) return;
    const POSITION firstPos = m_undoList.FindIndex(count);
    auto* first = static_cast<CUndoRecord*>(m_undoList.GetAt(firstPos));
    POSITION p = firstPos;
    m_undoList.GetNext(p);
    while (p) {
        const POSITION at = p;
        CObject* later = m_undoList.GetNext(p);
        m_undoList.RemoveAt(at);
        first->m_children.AddTail(later);
    }
    if (m_nUndoDone > count) m_nUndoDone = count + 1;
    UpdateUndoRedoState();
}

void CDrawingView::UpdateUndoRedoState() {
    m_bCanUndo = m_nUndoDone > 0 ? 1 : 0;
    m_bCanRedo = m_undoList.GetCount() > m_nUndoDone ? 1 : 0;
}

namespace {
constexpr UINT kIdUndoWord = 4048;
constexpr UINT kIdRedoWord = 4047;
constexpr int kMaxMenuStepName = 16;

// The name cut after its first max characters (not bytes), marked with "...".
CString ShortenedName(const CString& name, int max) {
    const std::string bytes(static_cast<const char*>(name));
    int chars = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80) continue;
        if (chars++ == max) return CString(bytes.substr(0, i).c_str()) + "...";
    }
    return name;
}

CString MenuText(UINT wordId, const char* mnemonic, const char* accelerator, const CUndoRecord* step) {
    CString text = LoadResString(wordId, 0) + mnemonic;
    if (step) {
        text += " " + ShortenedName(step->m_strName, kMaxMenuStepName);
    }
    return text + "\t" + accelerator;
}
}  // namespace

int CDrawingView::UndoLastStep() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc || m_nUndoDone <= 0 || m_nUndoDone > m_undoList.GetCount()) return 0;
    auto* step = static_cast<CUndoRecord*>(m_undoList.GetAt(m_undoList.FindIndex(m_nUndoDone - 1)));
    if (!step->Undo(doc)) return 0;
    --m_nUndoDone;
    UpdateUndoRedoState();
    return 1;
}

int CDrawingView::RedoNextStep() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc || m_nUndoDone < 0 || m_nUndoDone >= m_undoList.GetCount()) return 0;
    auto* step = static_cast<CUndoRecord*>(m_undoList.GetAt(m_undoList.FindIndex(m_nUndoDone)));
    if (!step->Redo(doc)) return 0;
    ++m_nUndoDone;
    UpdateUndoRedoState();
    return 1;
}

CString CDrawingView::GetUndoMenuText() const {
    const CUndoRecord* step = m_nUndoDone > 0 && m_nUndoDone <= m_undoList.GetCount()
                                  ? static_cast<const CUndoRecord*>(m_undoList.GetAt(m_undoList.FindIndex(m_nUndoDone - 1)))
                                  : nullptr;
    return MenuText(kIdUndoWord, "(&U)", "Ctrl+Z", step);
}

CString CDrawingView::GetRedoMenuText() const {
    const CUndoRecord* step = m_nUndoDone >= 0 && m_nUndoDone < m_undoList.GetCount()
                                  ? static_cast<const CUndoRecord*>(m_undoList.GetAt(m_undoList.FindIndex(m_nUndoDone)))
                                  : nullptr;
    return MenuText(kIdRedoWord, "(&R)", "Ctrl+Y", step);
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

