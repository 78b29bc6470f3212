// The document-level passes over marked needle points: each walks the
// layers in order with the remaining budget of points, and the counted ones
// record one undo step of per-object snapshots.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "objects/objectstitches.h"
#include "stitch/stitchcontainer.h"
#include "view/drawingview.h"

namespace {

constexpr int kSnapshotRemoval = 400;
constexpr int kSnapshotMove = 401;

}  // namespace

int CDrawingDoc::RunMarkedPass(int& budget, CObjectPosArray* changed, int snapshotKind, int openOnly,
                               const std::function<void(CObject*, int*)>& op) {
    if (changed) changed->RemoveAll();
    CDrawingView* view = GetFirstDrawingView();
    if (m_layers.IsEmpty() || budget <= 0 || !view) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CUndoRecord* record = m_bUndoRecording ? new CUndoRecord(view->m_nUndoDone) : nullptr;
    if (record) record->m_nCursorStitch = cursor.current;
    int any = 0;
    int layerIndex = 0;
    for (POSITION p = m_layers.GetHeadPosition(); p && budget > 0; ++layerIndex) {
        const POSITION layerPos = p;
        auto* layer = static_cast<CLayer*>(m_layers.GetNext(p));
        if (layer->MarkedStitchPass(&budget, record, layerIndex, snapshotKind, openOnly, layerPos, changed, op))
            any = 1;
    }
    // A record that names nothing is deleted by the push.
    if (record) PushUndo(record);
    if (any) RecalcExtent(nullptr, 1, 1);
    return any;
}

int CDrawingDoc::RemoveMarkedStitches(int& budget, int mode, CObjectPosArray* changed) {
    return RunMarkedPass(budget, changed, kSnapshotRemoval, 1,
                         [mode](CObject* obj, int* left) { DeleteGroupOrStitchSelection(obj, left, mode); });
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

void CDrawingDoc::PropagateBlockAttributes() {
    // The design reads as one stitch sequence: the running values carry
    // from object to object and layer to layer.
    int lastChange = -1;
    int firstAttr = -1;
    for (POSITION p = m_layers.GetHeadPosition(); p;)
        static_cast<CLayer*>(m_layers.GetNext(p))->ResolveBlockAttributes(&lastChange, &firstAttr);
}
