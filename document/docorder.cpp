// The order of the objects in their layers, which is the order they are
// drawn and sewn in: the selection moved to a layer's front or back, one
// place on, next to a clicked object, or reversed among its places, each
// as one undo step; and the colour-block lists the colour sort edits.
#include "document/colorblocks.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "view/drawingview.h"

namespace {

constexpr LPARAM kHintReordered = 3;
constexpr int kNoColour = -1;
constexpr int kColourCount = 100;

CObList& ObjectsOf(const CDrawingDoc& doc, POSITION layer) { return doc.GetLayerAt(layer)->m_objects; }

// Takes the object at pos out of its layer.
CObject* Take(CDrawingDoc& doc, const ObjectPos& pos) {
    CObList& list = ObjectsOf(doc, pos.layer);
    CObject* obj = list.GetAt(pos.object);
    ObjectPos current;
    if (doc.GetCurrentPos(current).object == pos.object) doc.ClearCurrentPos();
    list.RemoveAt(pos.object);
    return obj;
}

bool Contains(const CObjectPosArray& positions, POSITION object) {
    for (INT_PTR i = 0; i < positions.GetSize(); ++i)
        if (positions[i].object == object) return true;
    return false;
}

int ColourOf(CObject* obj) {
    int c = GetGroupOrStitchAttr(obj, 1, 1);
    const int category = GetObjectCategory(ObjectTypeOf(obj));
    if (c < 0 && (category == 1 || category == 5)) {
        c = GetGroupOrStitchAttr(obj, 1, 0);
        if (c < 0) c = GetGroupOrStitchAttr(obj, 0, 0);
    }
    return c;
}

// The selection as positions, or the current object alone when nothing is
// selected (its rectangle becomes the view's selection rectangle); false
// when there is no view or nothing to move.
bool SelectionToMove(CDrawingDoc& doc, CDrawingView*& view, CObjectPosArray& positions) {
    view = doc.GetFirstDrawingView();
    if (!view) return false;
    if (!view->m_nSelCount) {
        const CObject* current = doc.GetCurrentObject();
        if (!current) return false;
        GetObjectRect(current, view->m_rcSelection);
    }
    doc.GetSelectedPositions(positions);
    return !positions.IsEmpty();
}

// While the stitch browsing shows, the cursor starts over on the design in
// its new order; otherwise every view takes the new order.
void FinishMove(CDrawingDoc& doc, CDrawingView& view) {
    doc.RecalcExtent(nullptr, 1, 1);
    // The moved objects sit in new list nodes and their stitches count in
    // the new order: the cursor finds its mark again.
    view.m_cursor.Resync(view.m_cursor.GetCurrent());
    if (view.ToolChoice().m_bBrowsingDisplay) {
        if (view.GetSafeHwnd()) view.Invalidate(FALSE);
    } else {
        doc.UpdateAllViews(nullptr, kHintReordered);
    }
    view.Status().UpdateStatusPanes();
}

}  // namespace

// Moves the objects at p (in their order) to where how says, writing where
// each landed into moved; 0 when nothing moved.
int CDrawingDoc::RelocateObjects(const CObjectPosArray& p, int how, const ObjectPos& target, CObjectPosArray& moved) {
    const INT_PTR n = p.GetSize();
    moved.SetSize(n);
    switch (how) {
    case kMoveToEnd: {
        const POSITION layer = p[n - 1].layer;
        for (INT_PTR i = 0; i < n; ++i) moved[i] = {layer, ObjectsOf(*this, layer).AddTail(Take(*this, p[i]))};
        return 1;
    }
    case kMoveToStart: {
        const POSITION layer = p[0].layer;
        for (INT_PTR i = n - 1; i >= 0; --i) moved[i] = {layer, ObjectsOf(*this, layer).AddHead(Take(*this, p[i]))};
        return 1;
    }
    case kMoveOneForward: {
        POSITION next = p[n - 1].object;
        ObjectsOf(*this, p[n - 1].layer).GetNext(next);
        if (!next) return RelocateObjects(p, kMoveToEnd, target, moved);
        return RelocateObjects(p, kMoveAfter, {p[n - 1].layer, next}, moved);
    }
    case kMoveOneBack: {
        POSITION previous = p[0].object;
        ObjectsOf(*this, p[0].layer).GetPrev(previous);
        if (!previous) return RelocateObjects(p, kMoveToStart, target, moved);
        return RelocateObjects(p, kMoveBefore, {p[0].layer, previous}, moved);
    }
    case kMoveAfter:
        for (INT_PTR i = n - 1; i >= 0; --i)
            moved[i] = {target.layer, ObjectsOf(*this, target.layer).InsertAfter(target.object, Take(*this, p[i]))};
        return 1;
    case kMoveBefore:
        for (INT_PTR i = 0; i < n; ++i)
            moved[i] = {target.layer, ObjectsOf(*this, target.layer).InsertBefore(target.object, Take(*this, p[i]))};
        return 1;
    default: return 0;
    }
}

int CDrawingDoc::MoveSelection(int how, const ObjectPos& target) {
    CDrawingView* view = nullptr;
    CObjectPosArray positions;
    if (!SelectionToMove(*this, view, positions)) return 0;
    if ((how == kMoveAfter || how == kMoveBefore) && (!target.object || Contains(positions, target.object))) return 0;
    CObjectPosList before;
    PosArrayToIndexList(positions, before, 1);
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CObjectPosArray moved;
    RelocateObjects(positions, how, target, moved);
    CObjectPosList after;
    PosArrayToIndexList(moved, after, 1);
    SetCurrentPosToFirstIndex(after);
    RecordUndoForRelocation(before, after, cursor);
    FinishMove(*this, *view);
    return 1;
}

int CDrawingDoc::MoveObjectsNextTo(const CObArray& objects, CObject* target, int designOrder, int after) {
    if (objects.IsEmpty() || !target) return 0;
    for (INT_PTR i = 0; i < objects.GetSize(); ++i)
        if (objects[i] == target) return 0;
    const ObjectPos at = FindObjectPos(target);
    if (!at.object) return 0;
    CObjectPosArray positions;
    if (!PositionsOfObjects(objects, positions, designOrder)) return 0;
    CDrawingView* view = GetFirstDrawingView();
    if (view) view->Selection().ClearSelectionOrCurrent();
    CObjectPosList before;
    PosArrayToIndexList(positions, before, 1);
    StitchCursorState cursor;
    if (view) view->m_cursor.SaveState(cursor);
    CObjectPosArray moved;
    RelocateObjects(positions, after ? kMoveAfter : kMoveBefore, at, moved);
    CObjectPosList afterPairs;
    PosArrayToIndexList(moved, afterPairs, 1);
    RecordUndoForRelocation(before, afterPairs, cursor);
    RecalcExtent(nullptr, 1, 1);
    if (view) view->m_cursor.Resync(view->m_cursor.GetCurrent());
    return 1;
}

int CDrawingDoc::ReverseSelectionOrder() {
    CDrawingView* view = nullptr;
    CObjectPosArray positions;
    if (!SelectionToMove(*this, view, positions)) return 0;
    CObjectPosList before;
    PosArrayToIndexList(positions, before, 1);
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    ReversePositionRuns(positions);
    SetCurrentPosToFirstIndex(before);
    RecordUndoForPositions(before, cursor);
    FinishMove(*this, *view);
    return 1;
}

int CDrawingDoc::ReverseOrderAtIndices(const CObjectPosList& pairs) {
    if (pairs.IsEmpty()) return 0;
    CObjectPosArray positions;
    IndexListToPosArray(pairs, positions, 1);
    return ReversePositionRuns(positions);
}

int CDrawingDoc::ReversePositionRuns(const CObjectPosArray& p) {
    if (p.IsEmpty()) return 0;
    for (INT_PTR i = 0; i < p.GetSize(); ++i)
        if (auto* g = DYNAMIC_DOWNCAST(CGroup, GetObjectAtPos(p[i]))) g->ReverseOrder();
    for (INT_PTR b = 0; b < p.GetSize();) {
        INT_PTR e = b;
        while (e + 1 < p.GetSize() && p[e + 1].layer == p[b].layer) ++e;
        CLayer* layer = GetLayerAt(p[b].layer);
        for (INT_PTR lo = b, hi = e; lo < hi; ++lo, --hi) layer->SwapObjects(p[lo].object, p[hi].object);
        b = e + 1;
    }
    return 1;
}

// ---- colour blocks ----

namespace {

// Every object of the design in drawing order but grids and guide lines;
// colour gives the block key of an object (blocks join equal keys of
// neighbours; null: one block an object).
void BuildBlocks(const CObList& layers, ColorBlockList& list, int (*colour)(CObject*)) {
    list.DeleteAll();
    ColorBlock* block = nullptr;
    for (POSITION l = layers.GetHeadPosition(); l;) {
        const CObList& objects = static_cast<const CLayer*>(layers.GetNext(l))->m_objects;
        for (POSITION o = objects.GetHeadPosition(); o;) {
            CObject* obj = objects.GetNext(o);
            const ObjectType t = ObjectTypeOf(obj);
            if (t == ObjectType::Grid || t == ObjectType::GuideLine) continue;
            const int key = colour ? colour(obj) : kNoColour;
            if (!colour || !block || block->colourIndex != key) {
                block = new ColorBlock;
                block->listIndex = static_cast<int>(list.GetCount());
                block->colourIndex = key;
                list.AddTail(block);
            }
            block->objects.Add(obj);
        }
    }
}

int BlockColour(CObject* obj) {
    const int c = ColourOf(obj);
    return c >= 0 ? c : kNoColour;
}

}  // namespace

void CDrawingDoc::BuildColorBlocks(ColorBlockList& list) const {
    BuildBlocks(m_layers, list, BlockColour);
    int number = 0;
    for (POSITION p = list.GetHeadPosition(); p;) {
        auto* b = static_cast<ColorBlock*>(list.GetNext(p));
        b->colourNumber = b->colourIndex >= 0 && b->colourIndex < kColourCount ? number++ : -1;
    }
}

void CDrawingDoc::BuildSingleObjectBlocks(ColorBlockList& list) const { BuildBlocks(m_layers, list, nullptr); }
