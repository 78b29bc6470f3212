// Curve division: the node-edit window splits a curve and hands over the
// second part, which joins the design after the curve as one undo step, or
// becomes the guide of a sibling of the stitch object the curve guides.
#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "stitch/stitchcontainer.h"
#include "view/drawingview.h"

namespace {

constexpr int kCurveSplitStep = 1305;
constexpr int kInsertStep = 1000;
constexpr UINT kIdSplitCurve = 3956;

CString SplitCurveName() { return LoadResString(kIdSplitCurve, 0); }

}  // namespace

int CDrawingDoc::InsertCurvePart(CObject* before, CObject* part) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || !part) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    ObjectIndexPair curvePair{};
    if (!PosToIndices(m_curPos, curvePair, 1)) return 0;
    CObject* curve = GetCurrentObject();
    if (!curve) return 0;
    const int step = view->Editing().m_nUndoDone;
    if (!ObjectHistoryStep(curve, kHistorySave, step, kCurveSplitStep, before)) return 0;
    ObjectPos partPos;
    if (!InsertAfterCurrent(part, partPos)) {
        ObjectHistoryStep(curve, kHistoryDrop, step, kCurveSplitStep);
        return 0;
    }
    ObjectIndexPair partPair{};
    PosToIndices(partPos, partPair, 1);
    SetUndoContext(1, kCurveSplitStep, 0);
    SetUndoName(SplitCurveName());
    auto* record = new CUndoRecord(step);
    record->m_posAfter.AddTail(curvePair);
    record->m_posBefore.AddTail(partPair);
    record->m_nCursorStitch = cursor.current;
    PushPositionsRecord(record);
    SetUndoContext(0, 0, 0);
    return 1;
}

CObject* CDrawingDoc::CreateStitchPartForCurve(CObject* part) {
    if (!part) return nullptr;
    CDrawingView* view = GetFirstDrawingView();
    auto* current = view ? dynamic_cast<CStitchRun*>(GetCurrentObject()) : nullptr;
    CObject* sibling = current ? current->CloneWithGuide(part) : nullptr;
    if (!sibling) {
        delete part;
        return nullptr;
    }
    ClearObjectNodeSelection(sibling, 1);
    SelectDrawObject(sibling, 0, nullptr);
    RECT rect{};
    GenerateObjectStitches(sibling, &rect);
    const CStitch* stitch = GetObjectStitch(sibling);
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    ObjectPos pos;
    if (!stitch || stitch->GetPointCount() == 0 || !InsertAfterCurrent(sibling, pos)) {
        delete sibling;
        return nullptr;
    }
    view->m_cursor.Reset(0);
    UndoContext saved;
    GetUndoContext(saved);
    SetUndoContext(1, kInsertStep, 0);
    SetUndoName(SplitCurveName());
    RecordUndoForObject(sibling, pos, cursor, 0, nullptr);
    RestoreUndoContext(saved);
    return sibling;
}
