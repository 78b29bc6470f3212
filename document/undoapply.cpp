// Undoing and redoing one recorded step: which document operations each
// operation type calls, and the frame around them (stitch cursor, the
// reselection of the objects concerned, the warning when the step could not
// be applied).
#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/units.h"
#include "objects/objectdispatch.h"
#include "platform/win/winapp.h"
#include "view/drawingview.h"

namespace {

constexpr int kLevelLayer = 1;
constexpr int kLevelObject = 2;
constexpr int kCurveSplitStep = 1305;
constexpr char kUndoFailed[] = "内部数据错误,无法执行: 撤消";
constexpr char kRedoFailed[] = "内部数据错误,无法执行: 重做";

bool IsSnapshotType(int t) { return t == 1 || t == 200 || t == 300 || (t >= 400 && t <= 405); }
bool IsInsertionType(int t) { return t >= 1000 && t <= 1003; }
bool IsExchangeType(int t) {
    switch (t) {
    case 1300: case 1301: case 1303: case 1304: case 1400: case 1402: case 1500: case 1501: case 1503: case 1600:
        return true;
    default: return false;
    }
}

// Selects the objects at the pairs and makes the first current, only when
// every pair resolves.
void Reselect(CDrawingDoc& doc, CDrawingView& view, const CObjectPosList& pairs) {
    if (pairs.IsEmpty() || view.m_nSelCount) return;
    CObjectPosArray positions;
    doc.IndexListToPosArray(pairs, positions, 1);
    if (positions.GetSize() != pairs.GetCount()) return;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) SelectDrawObject(doc.GetObjectAtPos(positions[i]), 1, nullptr);
    view.m_nSelCount = static_cast<int>(positions.GetSize());
    doc.SetCurrentPos(positions[0].layer, positions[0].object);
}

// A curve split: the part at the second list leaves (undo) or comes back
// (redo), and the curve at the first list exchanges its shape with the
// snapshot taken before the split. Whole or nothing.
int ApplyCurveSplit(CDrawingDoc& doc, CUndoRecord& r, int snapshotStep, int undo) {
    if (undo) {
        if (doc.TakeObjectsAtIndices(r.m_posBefore, r.m_objects) <= 0) return 0;
        if (doc.SwapSnapshotsAtIndices(r.m_posAfter, snapshotStep, 1)) return 1;
        doc.PutObjectsAtIndices(r.m_posBefore, r.m_objects, 0);
        return 0;
    }
    if (!doc.SwapSnapshotsAtIndices(r.m_posAfter, snapshotStep, 0)) return 0;
    if (doc.PutObjectsAtIndices(r.m_posBefore, r.m_objects, 0) > 0) return 1;
    doc.SwapSnapshotsAtIndices(r.m_posAfter, snapshotStep, 0);
    return 0;
}

}  // namespace

int CUndoRecord::ApplyOwn(CDrawingDoc* doc, int undo) {
    const int t = m_nNumber;
    // Snapshots of a step carry its number: redo exchanges with the copy of
    // exactly that number, undo asks for the copy one below the number given.
    const int snapshotStep = undo ? m_nStep + 1 : m_nStep;
    if (IsSnapshotType(t)) return doc->SwapSnapshotsAtIndices(m_posAfter, snapshotStep, undo);
    if (t == 2) {
        const int dx = RoundToNearest(m_matrix.m[2][0]);
        const int dy = RoundToNearest(m_matrix.m[2][1]);
        return undo ? doc->ShiftOrigin(-dx, -dy) : doc->ShiftOrigin(dx, dy);
    }
    if (t == 3) return doc->OffsetObjectsAtIndices(m_posAfter, m_nStep, m_matrix, undo);
    if (t == 4) return doc->TransformObjectsAtIndices(m_posAfter, snapshotStep, m_matrix, undo);
    const bool take = IsInsertionType(t) == (undo != 0);
    if (IsInsertionType(t) || t == 1004) {
        if (m_nLevel == kLevelLayer)
            return take ? doc->TakeLayersAtIndices(m_posAfter, m_removed) > 0
                        : doc->PutLayersAtIndices(m_posAfter, m_removed) > 0;
        if (m_nLevel == kLevelObject)
            return take ? doc->TakeObjectsAtIndices(m_posAfter, m_objects) > 0
                        : doc->PutObjectsAtIndices(m_posAfter, m_objects, 0) > 0;
        return 0;
    }
    if (t == 1100) {
        const CObjectPosList& from = undo ? m_posAfter : m_posBefore;
        const CObjectPosList& to = undo ? m_posBefore : m_posAfter;
        if (m_nLevel == kLevelLayer) return doc->MoveLayersToIndices(from, to) > 0;
        if (m_nLevel == kLevelObject) return doc->MoveObjectsToIndices(from, to) > 0;
        return 0;
    }
    if (t == kCurveSplitStep) return ApplyCurveSplit(*doc, *this, snapshotStep, undo);
    if (IsExchangeType(t)) {
        return undo ? doc->SwapObjectsAtIndices(m_posBefore, m_posAfter, m_objects)
                    : doc->SwapObjectsAtIndices(m_posAfter, m_posBefore, m_objects);
    }
    if (t == 1601) return doc->ExchangeLayerList(m_removed, 1);
    return 0;
}

// Merged steps: undo runs the later steps first, redo the own step first.
int CUndoRecord::Apply(CDrawingDoc* doc, int undo) {
    if (!undo && !ApplyOwn(doc, 0)) return 0;
    if (undo) {
        for (POSITION p = m_children.GetTailPosition(); p;)
            if (!static_cast<CUndoRecord*>(m_children.GetPrev(p))->Apply(doc, 1)) return 0;
        return ApplyOwn(doc, 1);
    }
    for (POSITION p = m_children.GetHeadPosition(); p;)
        if (!static_cast<CUndoRecord*>(m_children.GetNext(p))->Apply(doc, 0)) return 0;
    return 1;
}

namespace {

int RunStep(CUndoRecord& r, CDrawingDoc* doc, int undo, int (CUndoRecord::*apply)(CDrawingDoc*, int)) {
    CDrawingView* view = doc ? doc->GetFirstDrawingView() : nullptr;
    if (!view) return 0;
    StitchCursorState saved;
    view->m_cursor.SaveState(saved);
    // Applying a step records nothing of its own.
    UndoContext context;
    doc->GetUndoContext(context);
    doc->SetUndoContext(0, 0, 0);
    const int ok = (r.*apply)(doc, undo);
    doc->RestoreUndoContext(context);
    saved.current = r.m_nCursorStitch;
    view->m_cursor.RestoreState(saved);
    if (!ok) {
        CString text = undo ? kUndoFailed : kRedoFailed;
        text += "[" + r.m_strName + "]";
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (r.m_nLevel == kLevelObject) Reselect(*doc, *view, r.m_posAfter);
    return 1;
}

}  // namespace

int CUndoRecord::Undo(CDrawingDoc* doc) { return RunStep(*this, doc, 1, &CUndoRecord::Apply); }
int CUndoRecord::Redo(CDrawingDoc* doc) { return RunStep(*this, doc, 0, &CUndoRecord::Apply); }
