// Objects entering the design (appended to the active layer, sewn in at the
// stitch cursor, or placed after the current object), leaving a layer without being destroyed, and deleted
// for good (handed to the undo step when one is being recorded).
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/linkline.h"
#include "geometry/distance.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitch/stitchcontainer.h"
#include "view/drawingview.h"

namespace {

constexpr int kPlainInsertion = 0;
constexpr int kSplitInsertion = 1;
constexpr int kGroupSplit = 2;       // the group's member under the cursor cut too
constexpr int kGroupSplitWhole = 3;  // that member whole in the first part
constexpr int kCategoryStitch = 1;
constexpr int kTypeGroup = 10000;
constexpr int kLastPointOfContainer = 2;

// Marks the document modified and widens its extents by the object.
void WidenByObject(CDrawingDoc& doc, const CObject* obj) {
    RECT r;
    if (GetObjectRect(obj, r)) doc.UniteDesignRect(r);
    else doc.UniteDesignRect({0, 0, 0, 0});
    if (GetGroupOrStitchRect(obj, r)) UnionBoundsRect(doc.m_rcStitch, r);
}

void WidenLayerByObject(CLayer& layer, const CObject* obj) {
    RECT r;
    if (GetObjectRect(obj, r)) layer.UniteRect(r);
    if (GetGroupOrStitchRect(obj, r)) layer.UniteStitchRect(r);
}

// Stitch objects, and groups holding one, may be sewn in at the stitch
// cursor; everything else is appended.
bool IsStitchInsertion(CObject* obj) {
    const ObjectType type = ObjectTypeOf(obj);
    if (GetObjectCategory(type) == kCategoryStitch) return true;
    auto* group = type == ObjectType::Group ? DYNAMIC_DOWNCAST(CGroup, obj) : nullptr;
    return group && group->HasStitchMember(0);
}

// Whether new stitches go in at the cursor's needle point rather than at the
// end of the active layer.
bool InsertsAtCursor(const CStitchCursor& cursor, int atCursor) {
    if (!cursor.HasCurrentPoint() || !atCursor) return false;
    return !g_embroiderySysParams.bAddSObjOnlyAtCurLayer || cursor.IsInActiveLayer();
}

// The place the stitch cursor gives new stitch objects: after the node of
// the top-level object under the cursor, in that object's layer; when the
// cursor stands inside a stitch object, that object is cut there and the
// part from the cursor point on follows the new objects.
struct CursorPlace {
    POSITION layerPos = nullptr;
    CLayer* layer = nullptr;
    POSITION after = nullptr;
    CObject* tail = nullptr;  // the split-off part, or null
    int kind = kPlainInsertion;
    CObject* replaced = nullptr;  // a group cut in two parts, kept for undo
};

// A group under the cursor: its members are shared out between two new
// parts at the cursor's point, the first taking the group's node and the
// second following the new objects. Nothing is cut when the cursor stands on
// the group's last needle point or one part would be empty.
void CutGroupAtCursor(CStitchCursor& cursor, CursorPlace& place, CGroup& group) {
    const NeedlePoint* last = GetGroupOrStitchLastPoint(&group);
    if (!last || last->IsSelected()) return;
    // The group finds the cursor's point by its mark.
    cursor.MarkCurrent(1);
    auto* first = new CGroup;
    auto* second = new CGroup;
    const int kind = group.SplitAtCursor(first, second);
    CObject* head = CGroup::Simplify(first);
    CObject* tail = CGroup::Simplify(second);
    // Cleared while the cursor's path still runs through the group.
    cursor.MarkCurrent(0);
    if (!head || !tail || (kind != kGroupSplit && kind != kGroupSplitWhole)) {
        delete head;
        delete tail;
        return;
    }
    place.layer->m_objects.SetAt(place.after, head);
    place.tail = tail;
    place.kind = kind;
    place.replaced = &group;
}

int FindCursorPlace(CDrawingDoc& doc, CDrawingView& view, CursorPlace& place) {
    CStitchCursor& cursor = view.m_cursor;
    const ObjectPath& path = cursor.m_state.path;
    CObject* holder = cursor.GetCurrentStitchObject();
    CLayer* layer = path.layerPos ? doc.GetLayerAt(path.layerPos) : nullptr;
    if (!holder || !layer || !path.objectPos) return 0;
    place.layerPos = path.layerPos;
    place.layer = layer;
    place.after = path.objectPos;
    CObject* top = layer->m_objects.GetAt(path.objectPos);
    if (ObjectTypeOf(top) == ObjectType::Group) {
        CutGroupAtCursor(cursor, place, *static_cast<CGroup*>(top));
        cursor.MarkCurrent(0);
        return 1;
    }
    CStitch* stitch = GetObjectStitch(holder);
    const int where = stitch ? stitch->ClassifyPath(path) : -1;
    cursor.MarkCurrent(0);
    // Inside a group the new objects follow the whole group.
    if (top != holder || where < 0 || where == kLastPointOfContainer) return 1;
    const int total = stitch->GetPointCount();
    const int rest = stitch->CountFromPath(path);
    CObject* tail = stitch->SplitInTwo(holder, total - rest + 1, rest - 1, doc.m_bUndoRecording, view.Editing().m_nUndoDone);
    if (!tail) return 1;
    SelectDrawObject(tail, 0, nullptr);
    SetObjectEditing(tail, 0, nullptr);
    place.tail = tail;
    place.kind = kSplitInsertion;
    return 1;
}

// Puts the objects (in order) and the split-off part after the place's node;
// the node of the first object.
POSITION SewInAtPlace(CursorPlace& place, CObject* const* objects, int n) {
    POSITION first = nullptr;
    POSITION at = place.after;
    for (int i = 0; i < n; ++i) {
        at = place.layer->m_objects.InsertAfter(at, objects[i]);
        if (!first) first = at;
        WidenLayerByObject(*place.layer, objects[i]);
    }
    if (place.tail) place.layer->m_objects.InsertAfter(at, place.tail);
    return first;
}

// After stitches entered the design the cursor is counted again: placed
// anew when the object brought needle points, else kept at its number.
void UpdateCursorAfterInsertion(CStitchCursor& cursor, CObject* withPoints) {
    if (withPoints) cursor.Reset(0);
    else cursor.Refresh(0);
}

}  // namespace

void CDrawingDoc::UniteDesignRect(RECT rect) {
    SetModifiedFlag(TRUE);
    UpdateFrameTitle();
    UnionBoundsRect(m_header.m_rcExtent, rect);
    if (CDrawingView* view = GetFirstDrawingView()) view->Status().UpdateLayerInfoPane();
}

int CDrawingDoc::InsertObject(CObject* obj, ObjectPos& out, int checkLayer, int atCursor) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || !obj) return 0;
    CStitchCursor& cursor = view->m_cursor;
    StitchCursorState saved;
    cursor.SaveState(saved);
    const bool stitches = IsStitchInsertion(obj);
    ObjectPos pos;
    if (stitches && InsertsAtCursor(cursor, atCursor)) {
        // The layer holding the cursor's stitch takes the object, whatever
        // the active layer's state.
        CursorPlace place;
        if (!FindCursorPlace(*this, *view, place)) return 0;
        pos = {place.layerPos, SewInAtPlace(place, &obj, 1)};
        // Without recording the cut group is no longer needed.
        if (!RecordUndoForObject(obj, pos, saved, place.kind, place.replaced)) delete place.replaced;
    } else {
        CLayer* layer = GetCurrentLayer();
        if (!layer || (checkLayer && !layer->CheckEditable(1))) return 0;
        if (stitches && cursor.HasCurrentPoint()) cursor.MarkCurrent(0);
        pos = {m_posCurrentLayer, layer->AddObject(obj)};
        RecordUndoForObject(obj, pos, saved, kPlainInsertion, nullptr);
    }
    WidenByObject(*this, obj);
    out = pos;
    if (stitches) UpdateCursorAfterInsertion(cursor, GetGroupOrStitchLastPoint(obj) ? obj : nullptr);
    return 1;
}

int CDrawingDoc::InsertObjects(CObList& objects, int checkLayer, int atCursor) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view) return 0;
    if (objects.IsEmpty()) return 1;
    CStitchCursor& cursor = view->m_cursor;
    StitchCursorState saved;
    cursor.SaveState(saved);
    std::vector<CObject*> list;
    int points = 0;
    CObject* lastWithPoints = nullptr;
    for (POSITION p = objects.GetHeadPosition(); p;) {
        CObject* obj = objects.GetNext(p);
        list.push_back(obj);
        const int n = GetGroupOrStitchCount(obj);
        points += n;
        if (n > 0) lastWithPoints = obj;
    }
    const int n = static_cast<int>(list.size());
    CLayer* layer = nullptr;
    ObjectPos start;
    int kind = kPlainInsertion;
    CObject* replaced = nullptr;
    if (points > 0 && InsertsAtCursor(cursor, atCursor)) {
        CursorPlace place;
        if (!FindCursorPlace(*this, *view, place)) return 0;
        layer = place.layer;
        start = {place.layerPos, SewInAtPlace(place, list.data(), n)};
        kind = place.kind;
        replaced = place.replaced;
    } else {
        layer = GetCurrentLayer();
        if (!layer || (checkLayer && !layer->CheckEditable(1))) return 0;
        if (points > 0 && cursor.HasCurrentPoint()) cursor.MarkCurrent(0);
        start = {m_posCurrentLayer, nullptr};
        for (CObject* obj : list) {
            const POSITION node = layer->m_objects.AddTail(obj);
            if (!start.object) start.object = node;
        }
    }
    objects.RemoveAll();
    if (!RecordUndoForRun(start, n, saved, kind, replaced)) delete replaced;
    UniteDesignRect(layer->RecalcRect());
    UnionBoundsRect(m_rcStitch, layer->m_rcStitch);
    if (points > 0) UpdateCursorAfterInsertion(cursor, GetGroupOrStitchLastPoint(lastWithPoints) ? lastWithPoints : nullptr);
    return 1;
}

int CDrawingDoc::InsertAfterCurrent(CObject* obj, ObjectPos& out) {
    out = ObjectPos();
    CLayer* layer = m_curPos.layer && m_curPos.object ? GetLayerAt(m_curPos.layer) : nullptr;
    if (!layer || !obj) return 0;
    out = {m_curPos.layer, layer->m_objects.InsertAfter(m_curPos.object, obj)};
    RECT r;
    if (GetObjectRect(obj, r)) layer->UniteRect(r);
    if (GetGroupOrStitchRect(obj, r)) layer->UniteStitchRect(r);
    WidenByObject(*this, obj);
    return 1;
}

int CDrawingDoc::RemoveObject(CObject* obj) {
    for (POSITION p = m_layers.GetHeadPosition(); p;) {
        const POSITION layerPos = p;
        auto* layer = static_cast<CLayer*>(m_layers.GetNext(p));
        if (!layer->IsVisibleAndEditable() || layer->m_objects.IsEmpty()) continue;
        const POSITION at = layer->m_objects.Find(obj);
        if (!at) continue;
        if (m_curPos.layer == layerPos && m_curPos.object == at) ClearCurrentPos();
        layer->m_objects.RemoveAt(at);
        layer->RecalcRect();
        RecalcExtent(nullptr, 1, 1);
        return 1;
    }
    return 0;
}

int CDrawingDoc::DeleteCurrentObject() {
    CDrawingView* view = GetFirstDrawingView();
    CObject* obj = GetCurrentObject();
    if (!view || !obj) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CUndoRecord* record = m_bUndoRecording ? new CUndoRecord(view->Editing().m_nUndoDone) : nullptr;
    ObjectIndexPair pair;
    if (record && !PosToIndices(m_curPos, pair, 1)) {
        delete record;
        record = nullptr;
    }
    GetLayerAt(m_curPos.layer)->m_objects.RemoveAt(m_curPos.object);
    if (record) {
        record->AddObject(pair.layer, pair.object, obj);
        PushDeleteRecord(record, cursor);
    } else {
        delete obj;
    }
    ClearCurrentPos();
    return 1;
}

namespace {

// The end of every deletion pass: a record that received nothing is
// deleted, any other pushed; the extents follow the removal and the current
// position, whose nodes may be gone, is cleared.
int FinishDeletion(CDrawingDoc& doc, CUndoRecord* record, int removed, const StitchCursorState& cursor) {
    if (!removed) {
        delete record;
        return 0;
    }
    if (record) doc.PushDeleteRecord(record, cursor);
    doc.RecalcExtent(nullptr, 1, 1);
    doc.ClearCurrentPos();
    return 1;
}

// What every deletion pass opens: the view (without one, or without layers,
// there is nothing to do), the saved cursor and, while recording, a record.
struct DeletionFrame {
    CDrawingView* view = nullptr;
    StitchCursorState cursor;
    CUndoRecord* record = nullptr;
    bool Open(CDrawingDoc& doc) {
        view = doc.GetFirstDrawingView();
        if (!view || doc.m_layers.IsEmpty()) return false;
        view->m_cursor.SaveState(cursor);
        record = doc.m_bUndoRecording ? new CUndoRecord(view->Editing().m_nUndoDone) : nullptr;
        return true;
    }
};

// A group that holds a stitch member with an empty container, or null.
CGroup* GroupWithEmptyMember(CObject* obj) {
    auto* g = obj ? DYNAMIC_DOWNCAST(CGroup, obj) : nullptr;
    return g && g->HasStitchMember(1) ? g : nullptr;
}

}  // namespace

int CDrawingDoc::DeleteSelected() {
    DeletionFrame frame;
    if (!frame.Open(*this)) return 0;
    CUndoRecord*& record = frame.record;
    int removed = 0;
    int layerIndex = 0;
    for (POSITION p = m_layers.GetHeadPosition(); p; ++layerIndex)
        removed += static_cast<CLayer*>(m_layers.GetNext(p))->DeleteSelected(record, layerIndex);
    return FinishDeletion(*this, record, removed, frame.cursor);
}

void CDrawingDoc::CollectExportOutlines(CObList& out, const OutlineOptions& options) const {
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const CObList& objects = static_cast<const CLayer*>(m_layers.GetNext(lp))->m_objects;
        for (POSITION op = objects.GetHeadPosition(); op;) CollectOutlineCurves(objects.GetNext(op), out, options);
    }
}

int CDrawingDoc::DeleteEmptyObjects(CObjectPosArray& groups) {
    groups.RemoveAll();
    DeletionFrame frame;
    if (!frame.Open(*this)) return 0;
    CUndoRecord*& record = frame.record;
    std::vector<ObjectPos> found;
    int removed = 0;
    int layerIndex = 0;
    for (POSITION p = m_layers.GetHeadPosition(); p; ++layerIndex) {
        const POSITION layerPos = p;
        auto* layer = static_cast<CLayer*>(m_layers.GetNext(p));
        removed += layer->DeleteEmptyStitchObjects(&found, layerPos, record, layerIndex);
    }
    for (const ObjectPos& pos : found) groups.Add(pos);
    return FinishDeletion(*this, record, removed, frame.cursor);
}

int CDrawingDoc::DeleteEmptyObjectsAt(const CObjectPosArray& positions, CObjectPosArray& groups) {
    groups.RemoveAll();
    CObjectIndexArray pairs;
    if (positions.IsEmpty() || !PositionsToIndexArray(positions, pairs)) return 0;
    DeletionFrame frame;
    if (!frame.Open(*this)) return 0;
    CUndoRecord*& record = frame.record;
    int removed = 0;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        const ObjectPos& pos = positions[i];
        CObject* obj = GetObjectAtPos(pos);
        // A group counts when none of its members holds a needle point.
        const bool candidate =
            obj && (DYNAMIC_DOWNCAST(CGroup, obj) || GetObjectCategory(ObjectTypeOf(obj)) == kCategoryStitch);
        if (candidate && IsGroupOrStitchEmpty(obj)) {
            CLayer* layer = GetLayerAt(pos.layer);
            if (!layer->IsOpen()) continue;
            if (record) {
                removed += layer->RemoveObjectAt(record, pos.object, pairs[i].layer, pairs[i].object);
            } else {
                layer->m_objects.RemoveAt(pos.object);
                delete obj;
                ++removed;
            }
        } else if (GroupWithEmptyMember(obj)) {
            groups.Add(pos);
        }
    }
    return FinishDeletion(*this, record, removed, frame.cursor);
}

int CDrawingDoc::PurgeEmptyGroupMembers(const CObjectPosArray& positions) {
    CObjectIndexArray pairs;
    if (positions.IsEmpty() || !PositionsToIndexArray(positions, pairs)) return 0;
    DeletionFrame frame;
    if (!frame.Open(*this)) return 0;
    CUndoRecord*& record = frame.record;
    frame.view->m_cursor.MarkCurrent(0);
    int cleaned = 0;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        CGroup* group = GroupWithEmptyMember(GetObjectAtPos(positions[i]));
        if (!group) continue;
        if (!record) {
            group->RemoveEmptyStitchMembers();
            ++cleaned;
            continue;
        }
        CGroup* copy = group->Clone();
        copy->RemoveEmptyStitchMembers();
        // A copy with nothing left is not put in: the group stays.
        if (CObject* rest = copy->Simplify()) {
            GetLayerAt(positions[i].layer)->ReplaceObjectAt(positions[i].object, rest, 1, record, pairs[i].layer);
            ++cleaned;
        }
    }
    frame.view->m_cursor.Refresh();
    if (!cleaned) {
        delete record;
        return 0;
    }
    if (record) PushReplaceRecord(record, frame.cursor);
    RecalcExtent(nullptr, 1, 1);
    ClearCurrentPos();
    return 1;
}

int CDrawingDoc::PositionsToIndexArray(const CObjectPosArray& positions, CObjectIndexArray& out) const {
    CObjectPosList pairs;
    PosArrayToIndexList(positions, pairs, 1);
    if (pairs.GetCount() != positions.GetSize()) return 0;
    IndexListToArray(pairs, out);
    return out.GetSize() == positions.GetSize() ? 1 : 0;
}

int CDrawingDoc::AddGuideLine(CObject* obj, int updateViews) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || !obj) return 0;
    const POSITION layerPos = FindGuideLineLayerPos();
    if (!layerPos) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CObList& objects = GetLayerAt(layerPos)->m_objects;
    const ObjectPos pos{layerPos, objects.AddTail(obj)};
    RecordUndoForObject(obj, pos, cursor, 0, nullptr);
    if (updateViews) UpdateAllViews(nullptr, 0);
    return 1;
}

void CDrawingDoc::CloneSelection(CObList& out) const {
    CObjectPosArray positions;
    CollectSelectedPositions(positions);
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        CObject* copy = CloneObject(GetObjectAtPos(positions[i]));
        if (!copy) continue;
        SelectDrawObject(copy, 0, nullptr);
        out.AddTail(copy);
    }
}
