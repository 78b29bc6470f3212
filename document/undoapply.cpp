// Undoing and redoing one recorded step: which document operations each
// operation type calls, and the frame around them (stitch cursor, the
// reselection of the objects concerned, the warning when the step could not
// be applied).
#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/units.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/winapp.h"
#include "view/drawingview.h"
#include "view/toolids.h"

namespace {

constexpr int kLevelLayer = 1;
constexpr int kLevelObject = 2;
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

constexpr int kDeleteType = 1004;
constexpr int kReverseType = 1101;
constexpr int kGroupType = 1200;
constexpr int kUngroupType = 1201;
constexpr int kUngroupAllType = 1202;
constexpr int kSplitCurveType = 1305;
constexpr int kModifyRemoveType = 1401;
// The insertion sub-kind of a stitch object cut at the stitch cursor.
constexpr int kCursorSplitKind = 1;
constexpr int kGroupSplitKind = 2;
constexpr int kGroupSplitWholeKind = 3;

bool IsGroupType(int t) { return t >= kGroupType && t <= kUngroupAllType; }

// Puts the objects at the pairs; what cannot be placed there goes to the
// end of its layer (or a new one) so that nothing is lost. 1 when every
// object landed at its pair.
int PutAllAt(CDrawingDoc& doc, const CObjectPosList& pairs, CObList& objects) {
    const int placed = doc.PutObjectsAtIndices(pairs, objects, 0);
    const bool whole = placed == pairs.GetCount() && objects.IsEmpty();
    const int lastLayer = static_cast<int>(doc.m_layers.GetCount()) - 1;
    while (!objects.IsEmpty()) {
        CObject* obj = objects.RemoveHead();
        if (!doc.PutObjectAt(lastLayer, -1, obj, 1)) delete obj;  // only without any layer
    }
    return whole ? 1 : 0;
}

// A group step undone: the group at the first pair gives its members back
// to the places of the second list and stays, empty, in the record, so
// that redo puts the same object (with its own history) back.
int UndoGroupStep(CDrawingDoc& doc, CUndoRecord& r) {
    ObjectPos pos;
    if (r.m_posAfter.GetCount() != 1 || !r.m_objects.IsEmpty() || !doc.IndicesToPos(r.m_posAfter.GetHead(), pos, 1))
        return 0;
    auto* group = DYNAMIC_DOWNCAST(CGroup, doc.GetObjectAtPos(pos));
    if (!group || group->m_members.GetCount() != r.m_posBefore.GetCount()) return 0;
    doc.DetachObject(pos);
    CObList members;
    while (!group->m_members.IsEmpty()) members.AddTail(group->m_members.RemoveHead());
    r.m_objects.AddTail(group);
    return PutAllAt(doc, r.m_posBefore, members);
}

// Redone: the objects of the second list go back, in that order, into the
// group the record kept, which returns to the first pair as it was.
int RedoGroupStep(CDrawingDoc& doc, CUndoRecord& r) {
    if (r.m_posAfter.GetCount() != 1 || r.m_objects.GetCount() != 1) return 0;
    auto* group = DYNAMIC_DOWNCAST(CGroup, r.m_objects.GetHead());
    if (!group || !group->m_members.IsEmpty()) return 0;
    CObList taken;
    if (doc.TakeObjectsAtIndices(r.m_posBefore, taken) <= 0) return 0;
    r.m_objects.RemoveAll();
    while (!taken.IsEmpty()) {
        CObject* obj = taken.RemoveHead();
        SelectDrawObject(obj, 0, nullptr);
        group->m_members.AddTail(obj);
    }
    CObList one;
    one.AddTail(group);
    return PutAllAt(doc, r.m_posAfter, one);
}

// A curve split: the part at the second list leaves (undo) or comes back
// (redo) and the curve at the first pair exchanges its snapshot; when the
// part cannot follow, the exchange is made again so the step stays whole.
int ApplySplitStep(CDrawingDoc& doc, CUndoRecord& r, int snapshotStep, int undo) {
    if (r.m_posAfter.GetCount() != 1 || r.m_posBefore.IsEmpty()) return 0;
    if (!doc.SwapSnapshotsAtIndices(r.m_posAfter, snapshotStep, undo)) return 0;
    const int moved = undo ? doc.TakeObjectsAtIndices(r.m_posBefore, r.m_objects) > 0
                           : doc.PutObjectsAtIndices(r.m_posBefore, r.m_objects, 0) == r.m_posBefore.GetCount();
    if (moved) return 1;
    doc.SwapSnapshotsAtIndices(r.m_posAfter, snapshotStep, undo);  // its own inverse
    return 0;
}

// An insertion that cut the stitch object under the stitch cursor: that
// object, right before the inserted run, exchanges its snapshot as the run
// and the cut-off part leave (undo) or come back (redo), so the cut is taken
// back with them; when the exchange fails the objects move back again.
int ApplyCursorSplitInsertion(CDrawingDoc& doc, CUndoRecord& r, int snapshotStep, int undo) {
    if (r.m_posAfter.IsEmpty() || r.m_posAfter.GetHead().object < 1) return 0;
    ObjectIndexPair cut = r.m_posAfter.GetHead();
    --cut.object;
    CObjectPosList cutPair;
    cutPair.AddTail(cut);
    if (undo) {
        if (doc.TakeObjectsAtIndices(r.m_posAfter, r.m_objects) <= 0) return 0;
        if (doc.SwapSnapshotsAtIndices(cutPair, snapshotStep, 1)) return 1;
        doc.PutObjectsAtIndices(r.m_posAfter, r.m_objects, 0);
        return 0;
    }
    if (doc.PutObjectsAtIndices(r.m_posAfter, r.m_objects, 0) <= 0) return 0;
    if (doc.SwapSnapshotsAtIndices(cutPair, snapshotStep, 0)) return 1;
    doc.TakeObjectsAtIndices(r.m_posAfter, r.m_objects);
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
    if (t == 5) {
        const int done = doc->SwapColoursAtIndices(m_posAfter, snapshotStep, m_values, undo);
        if (done) doc->ThreadColourStepApplied(-1, 0, 0);
        return done;
    }
    if (t == 6) {
        // The thread's own colour goes back (or forward) with the outlines.
        const int done = doc->SwapOutlineColoursAtIndices(m_posAfter, snapshotStep, m_values, undo);
        if (done && !m_values.IsEmpty())
            doc->ThreadColourStepApplied(m_values.GetHead().object, 1, undo ? m_clrOld : m_clrNew);
        return done;
    }
    const bool take = IsInsertionType(t) == (undo != 0);
    if (IsInsertionType(t) || t == kDeleteType) {
        if (m_nLevel == kLevelLayer)
            return take ? doc->TakeLayersAtIndices(m_posAfter, m_removed) > 0
                        : doc->PutLayersAtIndices(m_posAfter, m_removed) > 0;
        if (IsInsertionType(t) && m_nLevel == kLevelObject && m_nKind == kCursorSplitKind)
            return ApplyCursorSplitInsertion(*doc, *this, snapshotStep, undo);
        // A group cut at the cursor: its parts and the new objects exchange
        // places with the whole group the record keeps.
        if (IsInsertionType(t) && m_nLevel == kLevelObject && (m_nKind == kGroupSplitKind || m_nKind == kGroupSplitWholeKind))
            return undo ? doc->SwapObjectsAtIndices(m_posBefore, m_posAfter, m_objects)
                        : doc->SwapObjectsAtIndices(m_posAfter, m_posBefore, m_objects);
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
    if (IsExchangeType(t)) {
        return undo ? doc->SwapObjectsAtIndices(m_posBefore, m_posAfter, m_objects)
                    : doc->SwapObjectsAtIndices(m_posAfter, m_posBefore, m_objects);
    }
    if (t == 1601) return doc->ExchangeLayerList(m_removed, 1);
    if (t == kGroupType) return undo ? UndoGroupStep(*doc, *this) : RedoGroupStep(*doc, *this);
    if (t == kUngroupType || t == kUngroupAllType) {
        if (!undo) return doc->UngroupAtIndices(m_posBefore, m_posAfter, m_groups, t == kUngroupAllType) > 0;
        CObList groups;
        if (doc->RegroupAtIndices(m_posBefore, m_posAfter, m_groups, groups) <= 0) return 0;
        return PutAllAt(*doc, m_posBefore, groups);
    }
    if (t == kSplitCurveType) return ApplySplitStep(*doc, *this, snapshotStep, undo);
    if (t == kModifyRemoveType) return doc->SwapModifyAndRemove(*this, snapshotStep, undo);
    if (t == kReverseType) return doc->ReverseOrderAtIndices(m_posAfter);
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
    // The highlight goes first: the step may take its point away.
    view->m_cursor.MarkCurrent(0);
    // Applying a step records nothing of its own.
    UndoContext context;
    doc->GetUndoContext(context);
    doc->SetUndoContext(0, 0, 0);
    const int ok = (r.*apply)(doc, undo);
    doc->RestoreUndoContext(context);
    // Whatever the step did, the selection and the cursor count what is in
    // the design now.
    view->Editing().RecountAfterEdit(r.m_nCursorStitch);
    if (!ok) {
        CString text = undo ? kUndoFailed : kRedoFailed;
        text += "[" + r.m_strName + "]";
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
        return 0;
    }
    // Grouping steps leave their objects at the second list when undone;
    // a step that took its objects out of the design leaves nothing to
    // select at its pairs.
    const bool tookOut = IsInsertionType(r.m_nNumber) ? undo != 0 : r.m_nNumber == kDeleteType && !undo;
    // Only the pick tool shows a selection: under the other tools (node
    // editing, drawing) the objects are left as the user had them.
    if (r.m_nLevel == kLevelObject && !tookOut && view->m_nTool == toolid::kPick) {
        Reselect(*doc, *view, undo && IsGroupType(r.m_nNumber) ? r.m_posBefore : r.m_posAfter);
        view->Selection().UpdateSelectionState(0);
    }
    return 1;
}

}  // namespace

int CUndoRecord::Undo(CDrawingDoc* doc) { return RunStep(*this, doc, 1, &CUndoRecord::Apply); }
int CUndoRecord::Redo(CDrawingDoc* doc) { return RunStep(*this, doc, 0, &CUndoRecord::Apply); }
