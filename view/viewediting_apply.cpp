// Edits made in place on the selected or current object, taken as one undo
// step.
#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "view/drawingview.h"
#include "view/viewediting.h"

namespace {
constexpr int kModifyParamsStep = 300;
}  // namespace

int CViewEditing::RecordEditStep(CObject* obj, const ObjectPos& pos, const CObject* before) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    ObjectIndexPair pair{};
    if (!doc || !obj || !before || !doc->m_bUndoRecording || !doc->PosToIndices(pos, pair, 1)) return 0;
    DropRedoSteps();
    // The object's history keeps the state before, so that undo and redo
    // exchange the two whole states.
    const int step = m_nUndoDone;
    if (!ObjectHistoryStep(obj, kHistorySave, step, doc->m_nUndoType, before)) return 0;
    auto* record = new CUndoRecord(step);
    record->m_posAfter.AddTail(pair);
    record->m_nCursorStitch = m_view.m_cursor.m_state.current;
    return doc->PushUndo(record);
}

int CViewEditing::ApplyToSelection(const CObject* before, int undo) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    // With a selection the document's current object is the one edited,
    // else the view's own current object; a panel bound to the document's
    // current object before the view attached it edits that one.
    const ObjectPos pos = m_view.m_nSelCount > 0 || !m_view.m_curObject.object ? doc->m_curPos : m_view.m_curObject;
    CObject* obj = doc->GetObjectAtPos(pos);
    if (!obj) return 0;
    UndoContext outer;
    doc->GetUndoContext(outer);
    if (undo) doc->SetUndoContext(1, kModifyParamsStep, 0);
    if (DYNAMIC_DOWNCAST(CStitchRun, obj)) {
        RegenerateStitchObject(obj, pos.layer, pos.object, before);
    } else {
        const ObjectType type = ObjectTypeOf(obj);
        if (type == ObjectType::Tape || type == ObjectType::Group) m_view.m_cursor.Refresh();
        RECT oldRect = {0, 0, 0, 0};
        if (before) GetObjectRect(before, oldRect);
        RecordEditStep(obj, pos, before);
        RECT newRect = {0, 0, 0, 0};
        GetObjectRect(obj, newRect);
        m_view.Selection().InvalidateDesignRect(oldRect);
        m_view.Selection().InvalidateDesignRect(newRect);
        doc->RecalcExtent(nullptr, 1, 1);
        // The frame goes round the selection as the edit left it (a turned
        // picture stands upright in it).
        if (m_view.m_nSelCount > 0) m_view.Selection().RecalcSelectionFrame(1);
        m_view.Status().UpdatePropertyBar();
        m_view.Status().UpdateStatusPanes();
    }
    if (undo) doc->RestoreUndoContext(outer);
    return 1;
}
