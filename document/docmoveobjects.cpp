// Moving given objects right before or after another object of the design,
// as one reordering step (the colour-sort dialog's moves).
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "view/drawingview.h"

namespace {

void ToPairs(const CDrawingDoc& doc, const CObjectPosArray& positions, CObjectPosList& out) {
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        ObjectIndexPair pair{};
        doc.PosToIndices(positions[i], pair, 1);
        out.AddTail(pair);
    }
}

}  // namespace

int CDrawingDoc::MoveObjectsNextTo(const CObArray& objects, CObject* target, int designOrder, int after) {
    if (objects.IsEmpty() || !target) return 0;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        if (objects[i] == target) return 0;
    const ObjectPos targetPos = FindObjectPos(target);
    CObjectPosArray positions;
    if (!targetPos.object || !PositionsOfObjects(objects, positions, designOrder)) return 0;
    CDrawingView* view = GetFirstDrawingView();
    if (view) view->ClearSelectionOrCurrent();
    CObjectPosList before;
    ToPairs(*this, positions, before);
    StitchCursorState cursor;
    if (view) view->m_cursor.SaveState(cursor);
    CLayer* targetLayer = GetLayerAt(targetPos.layer);
    const INT_PTR n = positions.GetSize();
    CObjectPosArray moved;
    moved.SetSize(n);
    // After the target the last goes first, so that the order is kept.
    for (INT_PTR k = 0; k < n; ++k) {
        const INT_PTR i = after ? n - 1 - k : k;
        CObject* obj = GetLayerAt(positions[i].layer)->m_objects.GetAt(positions[i].object);
        GetLayerAt(positions[i].layer)->m_objects.RemoveAt(positions[i].object);
        const POSITION at = after ? targetLayer->m_objects.InsertAfter(targetPos.object, obj)
                                  : targetLayer->m_objects.InsertBefore(targetPos.object, obj);
        moved[i] = ObjectPos{targetPos.layer, at};
    }
    CObjectPosList afterPairs;
    ToPairs(*this, moved, afterPairs);
    RecordUndoForRelocation(before, afterPairs, cursor);
    RecalcExtent(nullptr, 1, 1);
    if (view) view->m_cursor.Reset(1);
    return 1;
}
