// Edits made in place on the current object, taken as one undo step.
#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "objects/objectdispatch.h"
#include "view/drawingview.h"

namespace {
constexpr int kModifyParamsStep = 300;
}  // namespace

int CDrawingView::ApplyToSelection(const CObject* before, int undo) {
    CDrawingDoc* doc = GetDrawingDoc();
    CObject* obj = doc ? doc->GetCurrentObject() : nullptr;
    if (!obj) return 0;
    ObjectIndexPair pair{};
    UndoContext outer;
    doc->GetUndoContext(outer);
    // Without undo the caller's context, when it records, takes the step.
    if (undo) doc->SetUndoContext(1, kModifyParamsStep, 0);
    if (before && doc->m_bUndoRecording && doc->PosToIndices(doc->m_curPos, pair, 1)) {
        DropRedoSteps();
        // The object's history keeps the state before, so that undo and
        // redo exchange the two whole states.
        const int step = m_nUndoDone;
        if (ObjectHistoryStep(obj, kHistorySave, step, kModifyParamsStep, before)) {
            auto* record = new CUndoRecord(step);
            record->m_posAfter.AddTail(pair);
            record->m_nCursorStitch = m_cursor.m_state.current;
            doc->PushUndo(record);
        }
    }
    if (undo) doc->RestoreUndoContext(outer);
    GenerateObjectStitches(obj, nullptr);
    doc->RecalcExtent(nullptr, 1, 1);
    doc->UpdateAllViews(nullptr, kHintRepaint, nullptr);
    return 1;
}
