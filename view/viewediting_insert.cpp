// Objects entering the design through the view: pasted objects and lists,
// and the sources a placement tool carried (objects, a whole design, a merge
// tape) put down at their final offset. Every insertion is one undo step
// and ends with the pasted objects selected where the active layer allows.
#include <unordered_map>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "view/designchange.h"
#include "view/drawingview.h"
#include "view/viewediting.h"
#include "view/placement.h"
#include "view/toolids.h"

namespace {

constexpr int kPlaceStep = 1003;
constexpr int kPlaceCommand = 32901;
constexpr UINT kIdPlaceName = 4119;  // "拼接画稿"
// Source kinds of the placement tools.
constexpr int kKindObjectsA = 4;
constexpr int kKindObjectsB = 5;
constexpr int kKindObjectsC = 10;
constexpr int kKindDesignFirst = 1;
constexpr int kKindDesignLast = 3;
constexpr int kKindTape = 1;

// An undo step of its own (type, command, name; a null name leaves the
// document's), closed whatever happens; by default the placement step.
class PlacementStep {
public:
    explicit PlacementStep(CDrawingDoc& doc)
        : PlacementStep(doc, kPlaceStep, kPlaceCommand, LoadResString(kIdPlaceName, 0)) {}
    PlacementStep(CDrawingDoc& doc, int type, int command, const char* name) : m_doc(doc) {
        doc.GetUndoContext(m_outer);
        doc.SetUndoContext(1, type, command);
        doc.SetUndoName(name);
    }
    ~PlacementStep() { m_doc.RestoreUndoContext(m_outer); }
    PlacementStep(const PlacementStep&) = delete;
    PlacementStep& operator=(const PlacementStep&) = delete;

private:
    CDrawingDoc& m_doc;
    UndoContext m_outer;
};

std::vector<CObject*> Members(const CObList& list) {
    std::vector<CObject*> out;
    for (POSITION p = list.GetHeadPosition(); p;) out.push_back(list.GetNext(p));
    return out;
}

}  // namespace

int CViewEditing::SelectInsertedObjects(const std::vector<CObject*>& inserted) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CLayer* layer = doc ? doc->GetCurrentLayer() : nullptr;
    if (!layer || !layer->IsVisibleAndEditable() || inserted.empty()) return 0;
    // One walk over the design finds every inserted object's place: a file
    // of thousands of objects is put down in one pass, not one per object.
    std::unordered_map<const CObject*, size_t> order;
    for (size_t i = 0; i < inserted.size(); ++i)
        if (m_view.Filter().PassesObjectFilter(inserted[i])) order.emplace(inserted[i], i);
    std::vector<ObjectPos> positions(inserted.size());
    for (POSITION lp = doc->m_layers.GetHeadPosition(); lp && !order.empty();) {
        const POSITION layerPos = lp;
        const CLayer* l = static_cast<const CLayer*>(doc->m_layers.GetNext(lp));
        for (POSITION p = l->m_objects.GetHeadPosition(); p;) {
            const POSITION at = p;
            const auto found = order.find(l->m_objects.GetNext(p));
            if (found == order.end()) continue;
            positions[found->second] = ObjectPos{layerPos, at};
            order.erase(found);
        }
    }
    std::erase_if(positions, [](const ObjectPos& pos) { return !pos.object; });
    return m_view.Selection().AddObjectsAtPositions(positions);
}

void CViewEditing::FinishInsertion(const std::vector<CObject*>& inserted) {
    // The inserted objects replace what was selected before, rather than
    // joining it.
    if (m_view.m_nSelCount > 0) m_view.Selection().ClearSelection(1);
    const int selected = SelectInsertedObjects(inserted);
    // The selection already repainted and refreshed the bars.
    if (selected) return;
    m_view.Invalidate(FALSE);
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateStatusPanes();
}

int CViewEditing::PlacePastedObjects(CObject* obj, int insertAfter) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !obj) return 0;
    ObjectPos pos;
    const DesignExtents before(m_view, nullptr);
    // The paste command has placed the object already; a refused insertion
    // leaves it with the caller.
    if (!doc->InsertObject(obj, pos, 0, insertAfter)) return 0;
    FinishInsertion({obj});
    before.InvalidateChanges();
    return 1;
}

int CViewEditing::InsertNewObjectAsStep(CObject* obj, int type, int command, const char* name) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !obj) return 0;
    ObjectPos pos;
    const DesignExtents before(m_view, nullptr);
    {
        PlacementStep step(*doc, type, command, name);
        if (!doc->InsertObject(obj, pos, 0, 0)) return 0;
    }
    FinishInsertion({obj});
    before.InvalidateChanges();
    return 1;
}

int CViewEditing::InsertObjectListAndSelect(CObList& list, int insertAfter) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || list.IsEmpty()) return 0;
    const std::vector<CObject*> inserted = Members(list);
    const DesignExtents before(m_view, nullptr);
    if (!doc->InsertObjects(list, 0, insertAfter)) return 0;
    FinishInsertion(inserted);
    before.InvalidateChanges();
    return 1;
}

int CViewEditing::InsertObjectListAfter(CObList& list, POSITION layerPos, POSITION objectPos) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || list.IsEmpty() || !doc->GetObjectIfValid(layerPos, objectPos)) return 0;
    CLayer* layer = doc->GetLayerAt(layerPos);
    StitchCursorState cursor;
    m_view.m_cursor.SaveState(cursor);
    const std::vector<CObject*> inserted = Members(list);
    POSITION after = objectPos;
    POSITION first = nullptr;
    while (!list.IsEmpty()) {
        after = layer->m_objects.InsertAfter(after, list.RemoveHead());
        if (!first) first = after;
    }
    doc->RecordUndoForRun({layerPos, first}, static_cast<int>(inserted.size()), cursor, 0, nullptr);
    doc->UniteDesignRect(layer->RecalcRect());
    FinishInsertion(inserted);
    return 1;
}

int CViewEditing::InsertPlacedObjects(int dx, int dy, int kind) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (kind != kKindObjectsA && kind != kKindObjectsB && kind != kKindObjectsC) return 0;
    // Nothing carried: no empty step in the undo list.
    if (!doc || m_pending.objects.IsEmpty()) return 0;
    for (CObject* obj : Members(m_pending.objects)) OffsetObject(obj, dx, dy);
    const std::vector<CObject*> inserted = Members(m_pending.objects);
    int done = 0;
    {
        PlacementStep step(*doc);
        done = doc->InsertObjects(m_pending.objects, 0, 0);
    }
    if (!done) {
        // Refused (no active layer): the objects stay pending where they were.
        for (CObject* obj : inserted) OffsetObject(obj, -dx, -dy);
        return 0;
    }
    doc->RecalcExtent(nullptr, 1, 1);
    FinishInsertion(inserted);
    return 1;
}

int CViewEditing::InsertPlacedDesign(int dx, int dy, int kind) {
    if (kind < kKindDesignFirst || kind > kKindDesignLast || !m_pending.design) return 0;
    CDrawingDoc& design = *m_pending.design;
    m_pending.ClearObjects();
    for (POSITION lp = design.m_layers.GetHeadPosition(); lp;) {
        auto* layer = static_cast<CLayer*>(design.m_layers.GetNext(lp));
        // The grid and the guide lines belong to that design's page.
        if (layer->IsGridLayer() || layer->IsGuideLineLayer()) continue;
        while (!layer->m_objects.IsEmpty()) m_pending.objects.AddTail(layer->m_objects.RemoveHead());
    }
    m_pending.design.reset();
    return InsertPlacedObjects(dx, dy, kKindObjectsA);
}

int CViewEditing::InsertPlacedTape(int dx, int dy, int flag) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (flag != kKindTape || !doc || !m_pending.tape) return 0;
    CObject* tape = m_pending.tape.get();
    OffsetObject(tape, dx, dy);
    ObjectPos pos;
    int done = 0;
    {
        PlacementStep step(*doc);
        done = doc->InsertObject(tape, pos, 0, 0);
    }
    if (!done) {
        OffsetObject(tape, -dx, -dy);
        return 0;
    }
    (void)m_pending.tape.release();
    doc->RecalcExtent(nullptr, 1, 1);
    FinishInsertion({tape});
    return 1;
}
