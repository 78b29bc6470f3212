// Deleting from the design through the view: the selection (or what the
// tool has selected inside an object), the stitch objects left without
// stitches, and objects named by their positions. Each is one undo step.
#include <set>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/restext.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "view/designchange.h"
#include "view/drawingview.h"
#include "view/viewediting.h"

namespace {

constexpr int kDeleteStep = 1004;
constexpr int kDeleteCommand = 32902;
constexpr int kDeleteAtStep = 1500;
constexpr UINT kIdDeleteName = 3953;  // "删除"
constexpr int kStitchCategory = 1;

bool IsSelectedObject(const CObject* obj) {
    int selected = 0, editing = 0;
    GetObjectStateFlags(obj, selected, editing);
    return selected != 0;
}

// Opens the deletion step on the document and closes it again, whatever
// the command's own context was.
class DeletionStep {
public:
    DeletionStep(CDrawingDoc& doc, int type, int command, bool named) : m_doc(doc) {
        doc.GetUndoContext(m_outer);
        doc.SetUndoContext(1, type, command);
        if (named) doc.SetUndoName(LoadResString(kIdDeleteName, 0));
    }
    ~DeletionStep() { m_doc.RestoreUndoContext(m_outer); }
    DeletionStep(const DeletionStep&) = delete;
    DeletionStep& operator=(const DeletionStep&) = delete;

private:
    CDrawingDoc& m_doc;
    UndoContext m_outer;
};

}  // namespace

// The caller repaints what the deletion took away (DesignExtents).
void CViewEditing::AfterObjectsDeleted() {
    m_view.m_curObject = ObjectPos();
    RecountAfterEdit(m_view.m_cursor.GetCurrent());
    m_view.Status().UpdatePropertyBar();
}

int CViewEditing::DeleteSelection(int flag) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    // Nodes or marked stitches the tool holds go before whole objects.
    if (flag && m_view.m_pToolTable->DeleteToolSelection(m_view)) return 1;
    if (m_view.m_nSelCount <= 0) return 0;
    m_view.Selection().EraseSelectionFrame();
    const DesignExtents before(m_view, nullptr);
    int removed = 0;
    {
        DeletionStep step(*doc, kDeleteStep, kDeleteCommand, false);
        removed = doc->DeleteSelected();
    }
    AfterObjectsDeleted();
    before.InvalidateChanges();
    return removed ? 1 : 0;
}

int CViewEditing::DeleteEmptyStitchObjects() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    bool emptySelected = false;
    for (POSITION lp = doc->m_layers.GetHeadPosition(); lp && !emptySelected;) {
        const CObList& objects = static_cast<CLayer*>(doc->m_layers.GetNext(lp))->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p && !emptySelected;) {
            CObject* obj = objects.GetNext(p);
            emptySelected = IsSelectedObject(obj) && GetObjectCategory(ObjectTypeOf(obj)) == kStitchCategory &&
                            IsGroupOrStitchEmpty(obj);
        }
    }
    // The frame would otherwise stand round objects that are gone.
    if (emptySelected) m_view.Selection().ClearSelection(1);
    const DesignExtents before(m_view, nullptr);
    CObjectPosArray groups;
    int removed = 0;
    {
        DeletionStep step(*doc, kDeleteStep, kDeleteCommand, true);
        removed = doc->DeleteEmptyObjects(groups);
    }
    if (removed) AfterObjectsDeleted();
    before.InvalidateChanges();
    return removed;
}

int CViewEditing::DeleteObjectsAt(const CObjectPosArray& positions) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || positions.IsEmpty()) return 0;
    // Indices are taken before anything moves; a position that no longer
    // names an object of the design is passed over, never guessed at.
    struct Victim {
        ObjectPos pos;
        ObjectIndexPair pair;
    };
    std::vector<Victim> victims;
    std::set<POSITION> seen;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        const ObjectPos& pos = positions[i];
        if (!doc->GetObjectIfValid(pos.layer, pos.object) || !seen.insert(pos.object).second) continue;
        Victim v{pos, {}};
        if (!doc->PosToIndices(pos, v.pair, 1)) continue;
        CLayer* layer = doc->GetLayerAt(pos.layer);
        if (!layer || !layer->IsOpen()) continue;
        victims.push_back(v);
    }
    if (victims.empty()) return 0;
    m_view.Selection().EraseSelectionFrame();
    const DesignExtents before(m_view, nullptr);
    {
        DeletionStep step(*doc, kDeleteAtStep, 0, true);
        StitchCursorState cursor;
        m_view.m_cursor.SaveState(cursor);
        CUndoRecord* record = doc->m_bUndoRecording ? new CUndoRecord(m_nUndoDone) : nullptr;
        for (const Victim& v : victims) {
            CLayer* layer = doc->GetLayerAt(v.pos.layer);
            if (record) {
                layer->RemoveObjectAt(record, v.pos.object, v.pair.layer, v.pair.object);
            } else {
                delete layer->m_objects.GetAt(v.pos.object);
                layer->m_objects.RemoveAt(v.pos.object);
            }
        }
        if (record) {
            // An exchange step that leaves nothing new: the removed objects
            // are what undo puts back at their old places.
            while (!record->m_posAfter.IsEmpty()) record->m_posBefore.AddTail(record->m_posAfter.RemoveHead());
            doc->PushReplaceRecord(record, cursor);
        }
    }
    for (POSITION p = doc->m_layers.GetHeadPosition(); p;) static_cast<CLayer*>(doc->m_layers.GetNext(p))->RecalcRect();
    doc->RecalcExtent(nullptr, 1, 1);
    doc->ClearCurrentPos();
    AfterObjectsDeleted();
    before.InvalidateChanges();
    return 1;
}

int CViewEditing::CollectEmptyGroups(const CObjectPosArray& positions, CObjectPosArray& out) {
    out.RemoveAll();
    // A group the user is working on is left alone.
    if (m_view.m_nSelCount > 0 || m_view.m_curObject.object) return 0;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        const ObjectPos& pos = positions[i];
        auto* group = DYNAMIC_DOWNCAST(CGroup, doc->GetObjectIfValid(pos.layer, pos.object));
        if (group && !group->HasStitchPoints(1)) out.Add(pos);
    }
    return static_cast<int>(out.GetSize());
}
