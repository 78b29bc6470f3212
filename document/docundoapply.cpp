// The document operations that undo and redo steps call: take objects out
// at recorded (layer, object) numbers, put saved ones back there, move
// objects and layers between numbered places, and exchange objects with
// their per-object snapshots. Positions are resolved once, before the first
// change, so removals made on the way do not shift them.
#include <algorithm>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "document/undorecord.h"
#include "objects/dispatch/objectdispatch.h"

namespace {


// Every pair as a position; false (and out cleared) unless all resolve.
bool ResolveAll(const CDrawingDoc& doc, const CObjectPosList& pairs, CObjectPosArray& out, int wantObject) {
    out.RemoveAll();
    for (POSITION p = pairs.GetHeadPosition(); p;) {
        ObjectPos pos;
        if (!doc.IndicesToPos(pairs.GetNext(p), pos, wantObject)) {
            out.RemoveAll();
            return false;
        }
        out.Add(pos);
    }
    // An empty list also counts as resolved. SwapObjectsAtIndices relies on this when a step puts
    // objects back without taking others out; callers that need at least one pair test for it
    // themselves.
    return true;
}

// Both directions are snapshot exchanges; undo just picks which of the two exchange operations is
// asked for with the same step number.
int SnapshotOp(int undo) { return undo ? kHistorySwapBeforeStep : kHistorySwapAtStep; }

}  // namespace

// ---- taking out and putting back ----

int CDrawingDoc::TakeObjectsAtPositions(const CObjectPosArray& positions, CObList& out) {
    // A position names a list node, not a number, so removing one object leaves the remaining
    // positions usable. Each node must appear once in the array, because it is gone after its own
    // turn.
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        const ObjectPos& pos = positions[i];
        CLayer* layer = GetLayerAt(pos.layer);
        if (!layer || !pos.object) continue;
        // The current position is dropped while its node still exists; otherwise it would go on
        // naming a removed node.
        if (m_curPos.object == pos.object) ClearCurrentPos();
        // The object is not deleted: the pointer passes to the caller's list, which then has to
        // keep or free it.
        out.AddTail(layer->m_objects.GetAt(pos.object));
        layer->m_objects.RemoveAt(pos.object);
    }
    if (!positions.IsEmpty()) RecalcExtent(nullptr, 1, 1);
    // The count covers the whole list, including what it held before the call. With 2 objects
    // already in it and 3 taken here the result is 5, so callers that judge success by it pass an
    // empty list.
    return static_cast<int>(out.GetCount());
}

// All or nothing: one pair that does not resolve leaves the design untouched and gives 0. The
// numbers all refer to the design before the call, so (3,0) and (3,1) take the first two objects
// of layer 3, not the first and the third.
int CDrawingDoc::TakeObjectsAtIndices(const CObjectPosList& pairs, CObList& out) {
    CObjectPosArray positions;
    if (pairs.IsEmpty() || !ResolveAll(*this, pairs, positions, 1)) return 0;
    return TakeObjectsAtPositions(positions, out);
}

// Unlike the object version, this skips pairs that do not resolve and takes the remaining layers.
// The object number in a pair is ignored, and the layers leave with their objects still inside.
int CDrawingDoc::TakeLayersAtIndices(const CObjectPosList& pairs, CObList& out) {
    CObjectPosArray positions;
    for (POSITION p = pairs.GetHeadPosition(); p;) {
        ObjectPos pos;
        if (IndicesToPos(pairs.GetNext(p), pos, 0)) positions.Add(pos);
    }
    if (positions.IsEmpty()) return 0;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        const POSITION node = positions[i].layer;
        if (m_posCurrentLayer == node) m_posCurrentLayer = nullptr;
        if (m_curPos.layer == node) ClearCurrentPos();
        out.AddTail(m_layers.GetAt(node));
        m_layers.RemoveAt(node);
    }
    // If the current layer was among those taken, the last remaining layer becomes current. With
    // no layers left the tail position is null, and so is the current layer.
    if (!m_posCurrentLayer) m_posCurrentLayer = m_layers.GetTailPosition();
    RecalcExtent(nullptr, 1, 1);
    return static_cast<int>(out.GetCount());
}

// Inserts before whatever now holds objectIndex. In a layer of 3 objects, 1 lands between the
// first and second, 3 is added at the end, and 5 is refused unless allowAppend is set, when it
// also goes to the end. On success the design holds the pointer and the caller must drop its own;
// on 0 the caller still has it. The extent is left for the caller to recompute.
int CDrawingDoc::PutObjectAt(int layerIndex, int objectIndex, CObject* obj, int allowAppend) {
    if (m_layers.IsEmpty() || !obj || layerIndex < 0) return 0;
    if (const POSITION node = m_layers.FindIndex(layerIndex)) {
        CObList& list = static_cast<CLayer*>(m_layers.GetAt(node))->m_objects;
        const POSITION before = objectIndex >= 0 ? list.FindIndex(objectIndex) : nullptr;
        if (before) {
            list.InsertBefore(before, obj);
        } else if (objectIndex == list.GetCount() || allowAppend) {
            list.AddTail(obj);
        } else {
            return 0;
        }
        return 1;
    }
    // The layer number is past the end. The next free number with object 0 starts a new layer;
    // allowAppend accepts larger numbers too. The layer is added at the tail either way, so asking
    // for layer 9 in a design of 4 creates number 4.
    if (!((layerIndex == m_layers.GetCount() && objectIndex == 0) || allowAppend)) return 0;
    auto* layer = new CLayer;
    layer->m_objects.AddTail(obj);
    m_layers.AddTail(layer);
    return 1;
}

// Entry n of the order selects both pair n and object n, so the two lists must run in parallel.
// Objects that find a place leave the list, while refused ones stay in it for the caller.
int CDrawingDoc::PutObjectsInOrder(const CObjectIndexArray& pairs, CObList& objects, const CIntArray& order,
                                   int allowAppend) {
    CArray<POSITION, POSITION> nodes;
    // The nodes are collected before anything is removed, because each placed object leaves the
    // list and would shift the numbers of those behind it.
    for (POSITION p = objects.GetHeadPosition(); p; objects.GetNext(p)) nodes.Add(p);
    int placed = 0;
    for (INT_PTR i = 0; i < order.GetSize(); ++i) {
        const int n = order[i];
        if (n < 0 || n >= nodes.GetSize() || n >= pairs.GetSize()) continue;
        const ObjectIndexPair& pair = pairs[n];
        if (PutObjectAt(pair.layer, pair.object, objects.GetAt(nodes[n]), allowAppend)) {
            objects.RemoveAt(nodes[n]);
            ++placed;
        }
    }
    if (placed) RecalcExtent(nullptr, 1, 1);
    return placed;
}

int CDrawingDoc::PutObjectsAtIndices(const CObjectPosList& pairs, CObList& objects, int allowAppend) {
    if (pairs.IsEmpty() || objects.GetCount() != pairs.GetCount()) return 0;
    CObjectIndexArray array;
    IndexListToArray(pairs, array);
    CIntArray order;
    // Sequence decides whether exact numbers can be met. Take a layer with one object and pairs
    // (3,2), (3,0) without appending: (3,2) is refused if tried first, since the count is 1. With
    // (3,0) placed first the count is 2, and (3,2) fits at the end.
    if (!OrderIndexPairs(array, order)) return PutObjectsInOrder(array, objects, order, allowAppend);
    int placed = 0;
    POSITION obj = objects.GetHeadPosition();
    for (INT_PTR i = 0; i < array.GetSize() && obj; ++i) {
        // The walk moves on before the placed object's node is removed, so the loop does not step
        // from a node that no longer exists.
        const POSITION here = obj;
        objects.GetNext(obj);
        if (PutObjectAt(array[i].layer, array[i].object, objects.GetAt(here), allowAppend)) {
            objects.RemoveAt(here);
            ++placed;
        }
    }
    if (placed) RecalcExtent(nullptr, 1, 1);
    return placed;
}

// Pairs and layers are walked side by side in list order, without sorting, and the walk ends with
// the shorter list. Each number counts the layers already put back, so ascending pairs land at
// their recorded numbers.
int CDrawingDoc::PutLayersAtIndices(const CObjectPosList& pairs, CObList& layers) {
    int placed = 0;
    POSITION pairPos = pairs.GetHeadPosition();
    for (POSITION p = layers.GetHeadPosition(); p && pairPos;) {
        const POSITION here = p;
        layers.GetNext(p);
        const int index = pairs.GetNext(pairPos).layer;
        const POSITION before = index >= 0 ? m_layers.FindIndex(index) : nullptr;
        if (before) {
            m_layers.InsertBefore(before, layers.GetAt(here));
        } else if (index == m_layers.GetCount()) {
            m_layers.AddTail(layers.GetAt(here));
        } else {
            // A number below zero or past the end uses up its pair, but the layer stays in the
            // caller's list.
            continue;
        }
        layers.RemoveAt(here);
        ++placed;
    }
    if (!placed) return 0;
    if (!m_posCurrentLayer) m_posCurrentLayer = m_layers.GetTailPosition();
    RecalcExtent(nullptr, 1, 1);
    return placed;
}

// Taking comes before putting, so putPairs must be numbered for the design without the taken
// objects. On success the list changes its content from the objects put in to those taken out,
// which is what a swap in the opposite direction needs.
int CDrawingDoc::SwapObjectsAtIndices(const CObjectPosList& putPairs, const CObjectPosList& takePairs,
                                      CObList& objects) {
    CObjectPosArray positions;
    if (!ResolveAll(*this, takePairs, positions, 1)) return 0;
    CObList taken;
    TakeObjectsAtPositions(positions, taken);
    if (taken.GetCount() != takePairs.GetCount()) {
        objects.AddTail(taken);
        return 0;
    }
    if (putPairs.IsEmpty() && objects.IsEmpty()) {
        objects.AddTail(taken);
        return 1;
    }
    // The count is noted first because PutObjectsAtIndices removes each object it places from the
    // list.
    const INT_PTR wanted = objects.GetCount();
    const int placed = PutObjectsAtIndices(putPairs, objects, 0);
    if (placed == wanted && objects.IsEmpty()) {
        objects.AddTail(taken);
        return 1;
    }
    // Nothing or not all could be put back: the taken objects return to
    // their places so the design is as it was.
    if (placed == 0) PutObjectsAtIndices(takePairs, taken, 1);
    objects.AddTail(taken);
    return 0;
}

// ---- moving between numbered places ----

int CDrawingDoc::MoveObjectsToIndices(const CObjectPosList& sources, const CObjectPosList& targets) {
    if (sources.IsEmpty() || sources.GetCount() != targets.GetCount()) return 0;
    CObjectPosArray positions;
    if (!ResolveAll(*this, sources, positions, 1)) return 0;
    CObjectIndexArray from;
    CObjectIndexArray to;
    IndexListToArray(sources, from);
    IndexListToArray(targets, to);
    CIntArray order;
    OrderIndexPairs(to, order);
    CObArray objects;
    // The object pointers are read while the nodes still exist; after the removal loop the
    // positions can no longer be used.
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) objects.Add(GetObjectAtPos(positions[i]));
    // Taking every moved object out first and then placing them in ascending
    // target order makes each land at its recorded number.
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        if (m_curPos.object == positions[i].object) ClearCurrentPos();
        GetLayerAt(positions[i].layer)->m_objects.RemoveAt(positions[i].object);
    }
    int moved = 0;
    for (INT_PTR k = 0; k < order.GetSize(); ++k) {
        const int n = order[k];
        // With appending allowed, an object number past the end lands at the end of the layer. A
        // negative layer number is still refused, and that object goes back by its source number.
        if (PutObjectAt(to[n].layer, to[n].object, objects[n], 1)) {
            ++moved;
        } else {
            PutObjectAt(from[n].layer, from[n].object, objects[n], 1);
        }
    }
    RecalcExtent(nullptr, 1, 1);
    return moved;
}

// Layers move one at a time, so each target number counts the list without the layer in hand.
// Moving A from 0 to 2 in A B C D leaves B C D, and inserting before number 2, which is D, gives B
// C A D.
int CDrawingDoc::MoveLayersToIndices(const CObjectPosList& sources, const CObjectPosList& targets) {
    if (sources.IsEmpty() || sources.GetCount() != targets.GetCount()) return 0;
    CObjectPosArray positions;
    if (!ResolveAll(*this, sources, positions, 0)) return 0;
    CObjectIndexArray to;
    IndexListToArray(targets, to);
    CArray<int, int> order;
    for (INT_PTR i = 0; i < to.GetSize(); ++i) order.Add(static_cast<int>(i));
    // Just the layer numbers are compared. The stable sort keeps layers with equal targets in the
    // sequence the caller listed them.
    std::stable_sort(order.GetData(), order.GetData() + order.GetSize(),
                     [&](int a, int b) { return to[a].layer < to[b].layer; });
    int moved = 0;
    for (INT_PTR k = 0; k < order.GetSize(); ++k) {
        const int n = order[k];
        CObject* layer = m_layers.GetAt(positions[n].layer);
        // The following node is remembered before the removal so that a layer with an unusable
        // target can return to its old neighbour.
        POSITION next = positions[n].layer;
        m_layers.GetNext(next);
        const bool wasCurrent = m_posCurrentLayer == positions[n].layer;
        m_layers.RemoveAt(positions[n].layer);
        const int target = to[n].layer;
        POSITION placedAt = nullptr;
        if (const POSITION before = target >= 0 ? m_layers.FindIndex(target) : nullptr) {
            placedAt = m_layers.InsertBefore(before, layer);
            ++moved;
        } else if (target == m_layers.GetCount()) {
            placedAt = m_layers.AddTail(layer);
            ++moved;
        } else {
            placedAt = next ? m_layers.InsertBefore(next, layer) : m_layers.AddTail(layer);
        }
        // Reinserting gives the layer a new node, so the stored position and, if it was current,
        // the current layer must follow it.
        positions[n].layer = placedAt;
        if (wasCurrent) m_posCurrentLayer = placedAt;
    }
    // This runs even when no layer changed its number, since a refused layer was reinserted too
    // and its old node is gone.
    ClearCurrentPos();
    if (moved) RecalcExtent(nullptr, 1, 1);
    return moved;
}

// ---- changes in place ----

int CDrawingDoc::SwapSnapshotsAtIndices(const CObjectPosList& pairs, int step, int undo) {
    CObjectPosArray positions;
    if (pairs.IsEmpty() || !ResolveAll(*this, pairs, positions, 1)) return 0;
    // The loop below counts the objects exchanged before the first refusal, and that count tells
    // the rollback how far to go.
    const int op = SnapshotOp(undo);
    INT_PTR done = 0;
    while (done < positions.GetSize() && ObjectHistoryStep(GetObjectAtPos(positions[done]), op, step, 0)) ++done;
    if (done < positions.GetSize()) {
        // An exchange is its own inverse: the objects already exchanged go
        // back, so the step stays whole.
        for (INT_PTR i = 0; i < done; ++i) ObjectHistoryStep(GetObjectAtPos(positions[i]), op, step, 0);
        return 0;
    }
    RecalcExtent(nullptr, 1, 1);
    return 1;
}

// Uses just the translation row of the matrix, and the step number is ignored. A shift of (12.4,
// -3.6) moves objects by (12, -4) on redo and by (-12, 4) on undo.
int CDrawingDoc::OffsetObjectsAtIndices(const CObjectPosList& pairs, int, const AffineMatrix& m, int undo) {
    CObjectPosArray positions;
    if (pairs.IsEmpty() || !ResolveAll(*this, pairs, positions, 1)) return 0;
    const double sign = undo ? -1.0 : 1.0;
    const int dx = RoundToNearest(sign * m.m[2][0]);
    const int dy = RoundToNearest(sign * m.m[2][1]);
    INT_PTR done = 0;
    while (done < positions.GetSize() && OffsetObject(GetObjectAtPos(positions[done]), dx, dy)) ++done;
    if (done < positions.GetSize()) {
        // Negating the rounded whole numbers takes back exactly what was applied, with no second
        // rounding.
        for (INT_PTR i = 0; i < done; ++i) OffsetObject(GetObjectAtPos(positions[i]), -dx, -dy);
        return 0;
    }
    RecalcExtent(nullptr, 1, 1);
    return 1;
}

int CDrawingDoc::TransformObjectsAtIndices(const CObjectPosList& pairs, int step, const AffineMatrix& m, int undo) {
    CObjectPosArray positions;
    if (pairs.IsEmpty() || !ResolveAll(*this, pairs, positions, 1)) return 0;
    AffineMatrix inverse = {};
    // The inverse is needed in both directions, because a failed redo also has to turn pictures
    // back. A matrix without one is refused before any object changes.
    if (!MatrixInverse(m, inverse)) return 0;
    const int op = SnapshotOp(undo);
    // Pictures and embedded items are transformed directly, everything else
    // exchanges its snapshot; either is undone by its opposite.
    auto apply = [&](CObject* obj, bool forward) {
        const ObjectType t = ObjectTypeOf(obj);
        if (t == ObjectType::Image || t == ObjectType::Ole) {
            // Redo going forward uses the matrix and its rollback the inverse; undo going forward
            // uses the inverse and its rollback the matrix.
            const AffineMatrix& use = (undo != 0) == forward ? inverse : m;
            TransformObject(obj, &use, nullptr, 0, 0, 0, 0);
            return true;
        }
        // The direction flag plays no part here: repeating the same exchange brings the earlier
        // state back.
        return ObjectHistoryStep(obj, op, step, 0) != 0;
    };
    INT_PTR done = 0;
    while (done < positions.GetSize() && apply(GetObjectAtPos(positions[done]), true)) ++done;
    if (done < positions.GetSize()) {
        for (INT_PTR i = 0; i < done; ++i) apply(GetObjectAtPos(positions[i]), false);
        return 0;
    }
    RecalcExtent(nullptr, 1, 1);
    return 1;
}


// Handles a step that changed one object and removed others. The single pair in m_posAfter names
// the changed object, while m_posBefore and m_objects describe the removed ones. Undo needs the
// saved objects; redo takes them from the design again.
int CDrawingDoc::SwapModifyAndRemove(CUndoRecord& r, int step, int undo) {
    if (r.m_posAfter.GetCount() != 1 || r.m_posBefore.IsEmpty() || (undo && r.m_objects.IsEmpty())) return 0;
    ObjectPos target;
    if (!IndicesToPos(r.m_posAfter.GetHead(), target, 1)) return 0;
    // The exchange must come before objects are put back or taken, while the numbers in m_posAfter
    // still match the design.
    if (!SwapSnapshotsAtIndices(r.m_posAfter, step, undo)) return 0;
    int ok = 0;
    if (undo) {
        ok = PutObjectsAtIndices(r.m_posBefore, r.m_objects, 0) > 0;
    } else {
        while (!r.m_objects.IsEmpty()) delete r.m_objects.RemoveHead();
        // The record's list was emptied just above, so a count over zero can come only from this
        // call.
        ok = TakeObjectsAtIndices(r.m_posBefore, r.m_objects) > 0;
    }
    if (!ok) {
        SwapSnapshotsAtIndices(r.m_posAfter, step, undo);  // its own inverse: the step stays whole
        return 0;
    }
    // The modified object's numbers move with the objects put back or taken.
    ObjectIndexPair pair;
    // Example: the changed object is (3,0) and undo puts one back at (3,0). The changed object is
    // now (3,1), and the next redo must look for it there. The position kept in target survives
    // the shift, which is why it was resolved at the start.
    if (PosToIndices(target, pair, 1)) r.m_posAfter.SetAt(r.m_posAfter.GetHeadPosition(), pair);
    return 1;
}
