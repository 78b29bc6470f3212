// The document-level passes over marked needle points: each walks the
// layers in order with the remaining budget of points, and the counted ones
// record one undo step of per-object snapshots.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "objects/dispatch/objectstitches.h"
#include "stitch/stitchcontainer.h"
#include "view/drawingview.h"

namespace {

// Edits, clears and renumbers needle points across the layers of a document. The editing passes go
// through RunLayerPass, either directly or by way of RunMarkedPass, which leaves a pass to supply
// just the operation on one object. RunLayerPass holds the shared frame: the saved cursor, the
// undo record, the budget check between layers and the extent update. The other methods loop over
// the layers themselves, write no undo record and carry their running values in local variables.
constexpr int kSnapshotRemoval = 400;
constexpr int kSnapshotMove = CLayer::kSnapshotPointsMoved;

// Every stitch container of every layer, hidden and locked ones too, in
// design order: the uncounted passes read the design as one sequence.
void ForEachContainer(const CObList& layers, const std::function<void(CStitch&)>& fn) {
    for (POSITION p = layers.GetHeadPosition(); p;) {
        const CObList& objects = static_cast<CLayer*>(layers.GetNext(p))->m_objects;
        for (POSITION q = objects.GetHeadPosition(); q;)
            VisitGroupOrStitch(objects.GetNext(q), [&](CStitch& stitch) {
                fn(stitch);
                return false;
            });
    }
}

}  // namespace

int CDrawingDoc::RunMarkedPass(int& budget, CObjectPosArray* changed, int snapshotKind, int openOnly,
                               const std::function<void(CObject*, int*)>& op) {
    return RunLayerPass(budget, changed, 0, [&](CLayer& layer, int index, POSITION at, CUndoRecord* record) {
        return layer.MarkedStitchPass(&budget, record, index, snapshotKind, openOnly, at, changed, op);
    });
}

int CDrawingDoc::RunLayerPass(int& budget, CObjectPosArray* changed, int replaces,
                              const std::function<int(CLayer&, int, POSITION, CUndoRecord*)>& layerOp) {
    // Emptied ahead of the early return below, so a pass that does nothing leaves no positions
    // from an earlier one in the caller's list.
    if (changed) changed->RemoveAll();
    CDrawingView* view = GetFirstDrawingView();
    if (m_layers.IsEmpty() || budget <= 0 || !view) return 0;
    StitchCursorState cursor;
    // Taken before any layer changes, so the undo step holds the stitch that was current before
    // the pass.
    view->m_cursor.SaveState(cursor);
    CUndoRecord* record = m_bUndoRecording ? new CUndoRecord(view->Editing().m_nUndoDone) : nullptr;
    // PushUndo receives no cursor and reads the stitch back from the record, so it has to be
    // stored here.
    if (record) record->m_nCursorStitch = cursor.current;
    int any = 0;
    int layerIndex = 0;
    // The operation lowers the caller's budget through the reference. If layer 0 uses up 10 of 10
    // points, layer 1 is not visited; an operation that leaves the budget alone reaches every
    // layer.
    for (POSITION p = m_layers.GetHeadPosition(); p && budget > 0; ++layerIndex) {
        // GetNext moves p on to the next layer, so this layer's own position is kept first.
        const POSITION layerPos = p;
        auto* layer = static_cast<CLayer*>(m_layers.GetNext(p));
        if (layerOp(*layer, layerIndex, layerPos, record)) any = 1;
    }
    // A record that names nothing is deleted by the push.
    if (record && replaces) PushReplaceRecord(record, cursor);
    else if (record) PushUndo(record);
    if (any) RecalcExtent(nullptr, 1, 1);
    return any;
}

int CDrawingDoc::RemoveMarkedStitches(int& budget, int mode, CObjectPosArray* changed) {
    return RunMarkedPass(budget, changed, kSnapshotRemoval, 1,
                         [mode](CObject* obj, int* left) { DeleteGroupOrStitchSelection(obj, left, mode); });
}

int CDrawingDoc::SplitOffMarkedStitches(int& budget, CObjectPosArray* changed) {
    // The 1 sends the record to PushReplaceRecord, which also accepts one without after places if
    // it has before places and objects. PushUndo would delete such a record.
    return RunLayerPass(budget, changed, 1, [&](CLayer& layer, int index, POSITION at, CUndoRecord* record) {
        return layer.SplitSelectedPoints(&budget, record, index, at, changed);
    });
}

int CDrawingDoc::MoveMarkedStitches(int dx, int dy, int& budget) {
    return RunMarkedPass(budget, nullptr, kSnapshotMove, 0,
                         [dx, dy](CObject* obj, int* left) { MoveGroupOrStitchSelection(obj, dx, dy, left); });
}

int CDrawingDoc::TransformMarkedStitches(const AffineMatrix& m, int& budget) {
    return RunMarkedPass(budget, nullptr, kSnapshotMove, 0,
                         [&m](CObject* obj, int* left) { TransformGroupOrStitchSelection(obj, m, left); });
}

int CDrawingDoc::ClearStitchMarks() {
    int cleared = 0;
    for (POSITION p = m_layers.GetHeadPosition(); p;) {
        const CObList& objects = static_cast<CLayer*>(m_layers.GetNext(p))->m_objects;
        for (POSITION q = objects.GetHeadPosition(); q;) cleared += ClearGroupOrStitchPickedPoints(objects.GetNext(q));
    }
    return cleared;
}

int CDrawingDoc::ConvertMarkedStitches(int fromKind, int fromCode, int toKind, int toCode, int& budget) {
    return RunLayerPass(budget, nullptr, 0, [&](CLayer& layer, int index, POSITION at, CUndoRecord* record) {
        return layer.DragSelectedPoint(fromKind, fromCode, toKind, toCode, &budget, record, index, at);
    });
}

// The running values carry from object to object and layer to layer.
void CDrawingDoc::PropagateBlockAttributes() {
    int lastChange = -1;
    int firstAttr = -1;
    for (POSITION p = m_layers.GetHeadPosition(); p;)
        static_cast<CLayer*>(m_layers.GetNext(p))->ResolveBlockAttributes(&lastChange, &firstAttr);
}

void CDrawingDoc::UnmarkStitches(int count) {
    ForEachContainer(m_layers, [&](CStitch& stitch) {
        // Once the count is used up, the later containers are still visited but left as they are.
        // The count is this method's own copy, so the caller's value does not change.
        if (count <= 0) return;
        stitch.Unpick(&count);
        // The container drops its has-marks flag even when the count ran
        // out inside it; read it again from the points.
        stitch.RecalcFlags();
    });
}

void CDrawingDoc::PurgeRemovedStitches() {
    // Both values live outside the loop, so what one layer leaves in them is where the next layer
    // starts. Inside the loop each layer would begin again at -1.
    int current = -1;
    int last = -1;
    for (POSITION p = m_layers.GetHeadPosition(); p;)
        static_cast<CLayer*>(m_layers.GetNext(p))->CompactStitches(&current, &last);
}

int CDrawingDoc::DropRedundantColourChanges() {
    int current = -1;
    int last = -1;
    // Collected with |=, which does not short-circuit, so the later layers are still processed
    // after one has reported a change.
    int any = 0;
    for (POSITION p = m_layers.GetHeadPosition(); p;)
        any |= static_cast<CLayer*>(m_layers.GetNext(p))->RenumberStitches(&current, &last) ? 1 : 0;
    return any;
}
