// Objects entering the design (appended to the active layer or placed after
// the current object), leaving a layer without being destroyed, and deleted
// for good (handed to the undo step when one is being recorded).
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "geometry/distance.h"
#include "objects/group.h"
#include "objects/objectdispatch.h"
#include "objects/objectstitches.h"
#include "view/drawingview.h"

namespace {

constexpr int kPlainInsertion = 0;

// Marks the document modified and widens its extents by the object.
void WidenByObject(CDrawingDoc& doc, const CObject* obj) {
    RECT r;
    if (GetObjectRect(obj, r)) doc.UniteDesignRect(r);
    else doc.UniteDesignRect({0, 0, 0, 0});
    if (GetGroupOrStitchRect(obj, r)) UnionBoundsRect(doc.m_rcStitch, r);
}

}  // namespace

void CDrawingDoc::UniteDesignRect(RECT rect) {
    SetModifiedFlag(TRUE);
    UpdateFrameTitle();
    UnionBoundsRect(m_header.m_rcExtent, rect);
    if (CDrawingView* view = GetFirstDrawingView()) view->UpdateLayerInfoPane();
}

// The stitch cursor does not stand on needle points yet, so every object
// takes the appending road: the end of the active layer.
int CDrawingDoc::InsertObject(CObject* obj, ObjectPos& out, int checkLayer, int) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || !obj) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CLayer* layer = GetCurrentLayer();
    if (!layer || (checkLayer && !layer->CheckEditable(1))) return 0;
    const ObjectPos pos{m_posCurrentLayer, layer->AddObject(obj)};
    RecordUndoForObject(obj, pos, cursor, kPlainInsertion, nullptr);
    WidenByObject(*this, obj);
    out = pos;
    return 1;
}

int CDrawingDoc::InsertObjects(CObList& objects, int checkLayer, int) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view) return 0;
    if (objects.IsEmpty()) return 1;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CLayer* layer = GetCurrentLayer();
    if (!layer || (checkLayer && !layer->CheckEditable(1))) return 0;
    const int n = static_cast<int>(objects.GetCount());
    POSITION first = nullptr;
    while (!objects.IsEmpty()) {
        const POSITION node = layer->m_objects.AddTail(objects.RemoveHead());
        if (!first) first = node;
    }
    RecordUndoForRun({m_posCurrentLayer, first}, n, cursor, kPlainInsertion, nullptr);
    UniteDesignRect(layer->RecalcRect());
    UnionBoundsRect(m_rcStitch, layer->m_rcStitch);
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
    CUndoRecord* record = m_bUndoRecording ? new CUndoRecord(view->m_nUndoDone) : nullptr;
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

constexpr int kCategoryStitch = 1;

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
        record = doc.m_bUndoRecording ? new CUndoRecord(view->m_nUndoDone) : nullptr;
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
        if (GetObjectCategory(GetObjectType(obj)) == kCategoryStitch && IsGroupOrStitchEmpty(obj)) {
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
