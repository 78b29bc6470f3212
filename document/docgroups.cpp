// Grouping the selected objects of all layers into one new group and
// dissolving selected groups, each as one undo step, and the operations
// that undo and redo those steps from the recorded numbers and the groups'
// templates (the nesting of a dissolved group with nulls for its members).
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/settings.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "view/drawingview.h"

namespace {

CGroup* AsGroup(CObject* obj) { return obj ? DYNAMIC_DOWNCAST(CGroup, obj) : nullptr; }

// The members a group hands over when dissolved: every leaf, or only its
// direct members.
int MemberCount(const CGroup& g, int nested) {
    return nested ? g.CountLeaves() : static_cast<int>(g.m_members.GetCount());
}

// The objects before the current one in its layer that grouping leaves
// there: the index at which the group takes the current object's place.
int StayingBefore(const CLayer& layer, POSITION current) {
    const bool open = layer.IsOpen() != 0;
    int n = 0;
    for (POSITION p = layer.m_objects.GetHeadPosition(); p && p != current;) {
        const CObject* obj = layer.m_objects.GetNext(p);
        int selected = 0, editing = 0;
        GetObjectStateFlags(obj, selected, editing);
        if (!open || !selected) ++n;
    }
    return n;
}

// The grouped or ungrouped objects sit in new list nodes: while the stitch
// browsing shows, the cursor finds its point on the design again; otherwise
// the object-information pane takes the new selection.
void RefreshCursorOrObjectInfo(CDrawingView& view) {
    if (view.ToolChoice().m_bBrowsingDisplay) view.m_cursor.Resync(view.m_cursor.GetCurrent());
    else view.Status().UpdateObjectInfoPane();
}

}  // namespace

// ---- grouping and ungrouping the selection ----

CGroup* CDrawingDoc::GroupSelection() {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || view->m_nSelCount <= 1 || m_layers.IsEmpty()) return nullptr;
    CLayer* currentLayer = GetLayerAt(m_curPos.layer);
    if (!currentLayer || !m_curPos.object || currentLayer->m_objects.IsEmpty()) return nullptr;
    const POSITION currentLayerNode = m_curPos.layer;
    // A node would not do: the object before the current one may itself be
    // selected and leave the layer.
    const int frontIndex = StayingBefore(*currentLayer, m_curPos.object);
    auto* group = new CGroup;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CUndoRecord* record = RecordingView() ? NewRecord(view) : nullptr;

    POSITION lastLayerNode = nullptr;
    POSITION lastNext = nullptr;
    int layerIndex = 0;
    for (POSITION p = m_layers.GetHeadPosition(); p; ++layerIndex) {
        const POSITION node = p;
        auto* layer = static_cast<CLayer*>(m_layers.GetNext(p));
        POSITION next = nullptr;
        if (layer->GroupSelected(group, &next, record, layerIndex)) {
            lastLayerNode = node;
            lastNext = next;
        }
    }
    if (!lastLayerNode) {
        delete group;
        delete record;
        return nullptr;
    }

    POSITION groupNode = nullptr;
    POSITION groupLayer = nullptr;
    if (m_bObjOrderFrontAsListHead) {
        groupLayer = currentLayerNode;
        CObList& list = currentLayer->m_objects;
        const POSITION before = list.FindIndex(frontIndex);
        groupNode = before ? list.InsertBefore(before, group) : list.AddTail(group);
    } else {
        groupLayer = lastLayerNode;
        CObList& list = static_cast<CLayer*>(m_layers.GetAt(lastLayerNode))->m_objects;
        groupNode = lastNext ? list.InsertBefore(lastNext, group) : list.AddTail(group);
    }
    if (record) {
        ObjectIndexPair pair;
        if (PosToIndices({groupLayer, groupNode}, pair, 1)) record->m_posAfter.AddTail(pair);
        PushGroupRecord(record, cursor);
    }
    RecalcExtent(nullptr, 1, 1);
    SelectDrawObject(group, 1, nullptr);
    view->m_nSelCount = 1;
    SetCurrentPos(groupLayer, groupNode);
    view->Selection().UpdateSelectionState(0);
    RefreshCursorOrObjectInfo(*view);
    view->Status().UpdatePropertyBar();
    return group;
}

int CDrawingDoc::UngroupSelectionLevels(int all) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || view->m_nSelCount <= 0 || m_layers.IsEmpty()) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CUndoRecord* record = RecordingView() ? NewRecord(view) : nullptr;
    int sum = 0;
    int layerIndex = 0;
    for (POSITION p = m_layers.GetHeadPosition(); p; ++layerIndex)
        sum += static_cast<CLayer*>(m_layers.GetNext(p))->UngroupSelected(record, layerIndex, all);
    if (record) PushUndoRecord(record, cursor);
    MakeFirstSelectedCurrent();
    view->m_nSelCount = sum;
    view->Selection().UpdateSelectionState(0);
    RefreshCursorOrObjectInfo(*view);
    view->Status().UpdatePropertyBar();
    SetModifiedFlag(TRUE);
    UpdateFrameTitle();
    return sum;
}

// ---- undo and redo of the group steps ----

// The dissolved groups wait, hollowed, in the record: undo fills their
// places again with the objects at the member pairs and hands the same
// group objects out; redo hollows them again and keeps them.
int CDrawingDoc::RegroupAtIndices(const CObjectPosList& groupPairs, const CObjectPosList& memberPairs,
                                  CObList& templates, CObList& out) {
    while (!out.IsEmpty()) delete out.RemoveHead();
    if (templates.IsEmpty() || templates.GetCount() != groupPairs.GetCount()) return 0;
    CObjectPosArray resolved;
    IndexListToPosArray(memberPairs, resolved, 1);
    if (resolved.GetSize() != memberPairs.GetCount()) return 0;
    int places = 0;
    for (POSITION p = templates.GetHeadPosition(); p;) {
        const CGroup* t = AsGroup(templates.GetNext(p));
        // A group without places would come back empty.
        if (!t || t->CountHollowPlaces() == 0) return 0;
        places += t->CountHollowPlaces();
    }
    if (places != resolved.GetSize()) return 0;
    std::vector<ObjectPos> positions;
    for (INT_PTR i = 0; i < resolved.GetSize(); ++i) positions.push_back(resolved[i]);
    size_t cursor = 0;
    int regrouped = 0;
    while (!templates.IsEmpty()) {
        auto* group = static_cast<CGroup*>(templates.RemoveHead());
        regrouped += group->RefillFrom(this, positions, cursor);
        out.AddTail(group);
    }
    if (regrouped) RecalcExtent(nullptr, 1, 1);
    return regrouped;
}

int CDrawingDoc::UngroupAtIndices(const CObjectPosList& groupPairs, const CObjectPosList& memberPairs,
                                  CObList& templates, int nested) {
    if (!templates.IsEmpty() || groupPairs.IsEmpty()) return 0;
    CObjectPosArray groups;
    IndexListToPosArray(groupPairs, groups, 1);
    if (groups.GetSize() != groupPairs.GetCount()) return 0;
    int total = 0;
    for (INT_PTR i = 0; i < groups.GetSize(); ++i) {
        const CGroup* g = AsGroup(GetObjectAtPos(groups[i]));
        if (!g || MemberCount(*g, nested) == 0) return 0;
        total += MemberCount(*g, nested);
    }
    if (total != memberPairs.GetCount()) return 0;
    for (POSITION m = memberPairs.GetHeadPosition(); m;)
        if (memberPairs.GetNext(m).layer < 0) return 0;

    int placed = 0;
    POSITION member = memberPairs.GetHeadPosition();
    for (INT_PTR i = 0; i < groups.GetSize(); ++i) {
        auto* group = AsGroup(DetachObject(groups[i]));
        CObList members;
        group->HollowInto(members, nested);
        templates.AddTail(group);
        // A layer is left (the group came out of one), so appending always
        // finds a place.
        while (!members.IsEmpty()) {
            const ObjectIndexPair& pair = memberPairs.GetNext(member);
            CObject* obj = members.RemoveHead();
            if (!PutObjectAt(pair.layer, pair.object, obj, 0)) PutObjectAt(pair.layer, pair.object, obj, 1);
            ++placed;
        }
    }
    if (placed) RecalcExtent(nullptr, 1, 1);
    return placed;
}
