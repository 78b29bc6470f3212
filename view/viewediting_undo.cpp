// The view's undo list: the owned steps in order with the count of those in
// force, the merging and discarding of steps after a point, the records a
// tool or command fills before it changes objects, and undo and redo with
// the edit menu's texts.
#include <string>

#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/commandid.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "view/designchange.h"
#include "view/drawingview.h"
#include "view/viewediting.h"
#include "view/viewselection.h"

// The commands the editing answers; the view offers it every command.
BEGIN_MESSAGE_MAP(CViewEditing, CCmdTarget)
    ON_COMMAND(CommandId::LayoutSortByColour, &CViewEditing::OnSortByColour)
    ON_COMMAND(CommandId::LayoutSortObjects, &CViewEditing::OnSortObjects)
    ON_COMMAND(CommandId::ModifyManyObjects, &CViewEditing::OnModifyManyObjects)
    ON_UPDATE_COMMAND_UI(CommandId::ModifyManyObjects, &CViewEditing::OnUpdateModifyManyObjects)
END_MESSAGE_MAP()

CViewEditing::~CViewEditing() {
    m_undoList.RemoveAndDeleteAll();
    delete m_pRangeGroup;
}

void CViewEditing::DropRedoSteps() {
    if (m_nUndoDone < 0) m_nUndoDone = 0;
    while (m_undoList.GetCount() > m_nUndoDone) delete m_undoList.RemoveTail();
    UpdateUndoRedoState();
}

void CViewEditing::MergeUndoRecordsAfter(int count) {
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

void CViewEditing::UpdateUndoRedoState() {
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

namespace {

// The selection frame is drawn over the window: it goes before a step
// changes the design, and the view remembers what to repaint.
DesignExtents BeginStepRepaint(CDrawingView& view, const CUndoRecord* step) {
    view.Selection().EraseSelectionFrame();
    return DesignExtents(view, step);
}

// What the step changed is repainted, and the frame comes back around the
// selection as the step left it.
void EndStepRepaint(CDrawingView& view, const DesignExtents& before) {
    before.InvalidateChanges();
    view.Selection().UpdateSelectionState(0);
    view.Selection().DrawSelectionFrame();
    // The step may have reselected objects after the recount, and the
    // property bar shows the values the step gave back.
    view.Status().UpdatePropertyBar();
    view.Status().UpdateStatusPanes();
    view.Status().UpdateLayerInfoPane();
}

}  // namespace

int CViewEditing::UndoLastStep() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_nUndoDone <= 0 || m_nUndoDone > m_undoList.GetCount()) return 0;
    auto* step = static_cast<CUndoRecord*>(m_undoList.GetAt(m_undoList.FindIndex(m_nUndoDone - 1)));
    const DesignExtents before = BeginStepRepaint(m_view, step);
    const int done = step->Undo(doc);
    EndStepRepaint(m_view, before);
    if (!done) return 0;
    --m_nUndoDone;
    UpdateUndoRedoState();
    return 1;
}

int CViewEditing::RedoNextStep() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_nUndoDone < 0 || m_nUndoDone >= m_undoList.GetCount()) return 0;
    auto* step = static_cast<CUndoRecord*>(m_undoList.GetAt(m_undoList.FindIndex(m_nUndoDone)));
    const DesignExtents before = BeginStepRepaint(m_view, step);
    const int done = step->Redo(doc);
    EndStepRepaint(m_view, before);
    if (!done) return 0;
    ++m_nUndoDone;
    UpdateUndoRedoState();
    return 1;
}

void CViewEditing::RecountAfterEdit(int preferredStitch) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // Nodes of an object that left the design name nothing any more.
    if (m_view.m_curObject.object && !doc->GetObjectIfValid(m_view.m_curObject.layer, m_view.m_curObject.object)) {
        m_view.m_curObject = ObjectPos();
        m_view.m_pSelection->ForgetCurrentMarks();
    }
    m_view.Selection().UpdateSelectionState(0);
    m_view.m_cursor.Resync(preferredStitch);
    m_view.Status().UpdateStatusPanes();
    m_view.Status().UpdateLayerInfoPane();
}

CString CViewEditing::GetUndoMenuText() const {
    const CUndoRecord* step = m_nUndoDone > 0 && m_nUndoDone <= m_undoList.GetCount()
                                  ? static_cast<const CUndoRecord*>(m_undoList.GetAt(m_undoList.FindIndex(m_nUndoDone - 1)))
                                  : nullptr;
    return MenuText(kIdUndoWord, "(&U)", "Ctrl+Z", step);
}

CString CViewEditing::GetRedoMenuText() const {
    const CUndoRecord* step = m_nUndoDone >= 0 && m_nUndoDone < m_undoList.GetCount()
                                  ? static_cast<const CUndoRecord*>(m_undoList.GetAt(m_undoList.FindIndex(m_nUndoDone)))
                                  : nullptr;
    return MenuText(kIdRedoWord, "(&R)", "Ctrl+Y", step);
}


void CViewEditing::DiscardUndoRecordsFrom(int index) {
    if (index < 0 || index > m_undoList.GetCount()) return;
    while (m_undoList.GetCount() > index) delete m_undoList.RemoveTail();
    m_nUndoDone = index;
    UpdateUndoRedoState();
}

namespace {

// Opens the recording context and starts a record at the next step; null,
// with the context closed again, when the document has no view recording.
CUndoRecord* OpenRecord(CDrawingDoc* doc, int type, int command) {
    if (!doc) return nullptr;
    doc->SetUndoContext(1, type, command);
    CDrawingView* view = doc->GetFirstDrawingView();
    if (!view) {
        doc->SetUndoContext(0, 0, 0);
        return nullptr;
    }
    view->Editing().DropRedoSteps();
    auto* record = new CUndoRecord(view->Editing().m_nUndoDone, type);
    record->m_nCommand = command;
    record->m_nCursorStitch = view->m_cursor.m_state.current;
    return record;
}

// Adds the object at pos: its index pair, a copy of source (the object
// itself when null) for the record, and the state before in the object's
// history under the record's step, which undo and redo exchange.
bool AddSnapshot(const CDrawingDoc& doc, CUndoRecord& record, const ObjectPos& pos, const CObject* source) {
    CObject* obj = doc.GetObjectAtPos(pos);
    ObjectIndexPair pair;
    if (!obj || !doc.PosToIndices(pos, pair, 1)) return false;
    CObject* copy = CloneObject(source ? source : obj);
    if (!copy) return false;
    ObjectHistoryStep(obj, kHistorySave, record.m_nStep, record.m_nNumber, source);
    record.AddObject(pair.layer, pair.object, copy);
    return true;
}

CUndoRecord* Refuse(CDrawingDoc* doc, CUndoRecord* record) {
    delete record;
    if (doc) doc->SetUndoContext(0, 0, 0);
    return nullptr;
}

}  // namespace

CUndoRecord* CViewEditing::CreateUndoRecord(CObject* obj, POSITION layer, POSITION pos, int type, int, int) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CUndoRecord* record = obj ? OpenRecord(doc, type, 0) : nullptr;
    if (!record) return nullptr;
    // The object must be the one at the positions: the copy stands for it.
    if (doc->GetObjectAtPos({layer, pos}) != obj || !AddSnapshot(*doc, *record, {layer, pos}, nullptr))
        return Refuse(doc, record);
    return record;
}

CUndoRecord* CViewEditing::CreateUndoForSelection(int type, int, CObject* copy) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return nullptr;
    // The one selected object or the current object is the document's
    // current position.
    const bool single = m_view.m_nSelCount == 1 || m_view.HasCurrentObject();
    CUndoRecord* record = OpenRecord(doc, type, 0);
    if (!record) return nullptr;
    if (!single || !AddSnapshot(*doc, *record, doc->m_curPos, copy)) return Refuse(doc, record);
    return record;
}

CUndoRecord* CViewEditing::CreateUndoForObjects(const CObArray& objs, const CObjectPosArray& positions, int type,
                                                int commandId) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || objs.IsEmpty() || objs.GetSize() != positions.GetSize()) return nullptr;
    CUndoRecord* record = OpenRecord(doc, type, commandId);
    if (!record) return nullptr;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        // A position that no longer holds its object would make undo put
        // the copy over another object.
        if (doc->GetObjectAtPos(positions[i]) != objs[i] || !AddSnapshot(*doc, *record, positions[i], nullptr)) {
            for (INT_PTR k = 0; k < i; ++k) DropObjectHistory(objs[k], record);
            return Refuse(doc, record);
        }
    }
    return record;
}
