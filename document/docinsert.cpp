// Objects entering the design (appended to the active layer or placed after
// the current object), leaving a layer without being destroyed, and deleted
// for good (handed to the undo step when one is being recorded).
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "geometry/distance.h"
#include "objects/objectdispatch.h"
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

int CDrawingDoc::DeleteSelected() {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || m_layers.IsEmpty()) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CUndoRecord* record = m_bUndoRecording ? new CUndoRecord(view->m_nUndoDone) : nullptr;
    int removed = 0;
    int layerIndex = 0;
    for (POSITION p = m_layers.GetHeadPosition(); p; ++layerIndex) {
        auto* layer = static_cast<CLayer*>(m_layers.GetNext(p));
        if (!layer->IsVisibleAndEditable() || layer->m_objects.IsEmpty()) continue;
        int objectIndex = 0;
        int removedHere = 0;
        for (POSITION q = layer->m_objects.GetHeadPosition(); q; ++objectIndex) {
            const POSITION here = q;
            CObject* obj = layer->m_objects.GetNext(q);
            RECT r;
            if (!GetObjectBoundsAndSelected(obj, r)) continue;
            layer->m_objects.RemoveAt(here);
            if (record) record->AddObject(layerIndex, objectIndex, obj);
            else delete obj;
            ++removedHere;
        }
        if (removedHere) layer->RecalcRect();
        removed += removedHere;
    }
    if (!removed) {
        delete record;
        return 0;
    }
    if (record) PushDeleteRecord(record, cursor);
    RecalcExtent(nullptr, 1, 1);
    ClearCurrentPos();
    return 1;
}
