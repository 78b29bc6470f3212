// The selection of a document as lists: positions, objects, their common
// category or type, their stitch counts, and the queries the view's
// selection state asks.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitch/stitchcontainer.h"
#include "view/drawingview.h"

namespace {

// These values are compared both with ObjectInfo's kind and with the result of GetObjectCategory.
constexpr int kCategoryVector = 0;
constexpr int kCategoryStitch = 1;
constexpr int kCategoryImage = 3;

// True for either state, so an object being edited counts even when it is not selected.
bool IsSelectedOrEditing(const CObject* obj) {
    int selected = 0, editing = 0;
    GetObjectStateFlags(obj, selected, editing);
    return selected || editing;
}

int CategoryOf(const CObject* obj) {
    ObjectInfo info;
    GetObjectInfo(obj, info);
    return info.kind;
}

// A member of the group, at any depth, whose category is wanted.
bool GroupHolds(const CObject* obj, int category) {
    // Any object may be passed: one that is not a group gives false, and so does an empty group.
    // The category of obj itself is not tested, so callers check that separately.
    if (ObjectTypeOf(obj) != ObjectType::Group) return false;
    const CObList& members = static_cast<const CGroup*>(obj)->m_members;
    for (POSITION p = members.GetHeadPosition(); p;) {
        const CObject* m = members.GetNext(p);
        if (GetObjectCategory(ObjectTypeOf(m)) == category || GroupHolds(m, category)) return true;
    }
    return false;
}

}  // namespace

// Compares pointers in the layers' own lists. Members inside a group are not searched, so for them
// the result is the empty position.
ObjectPos CDrawingDoc::FindObjectPos(const CObject* obj) const {
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const POSITION layerPos = lp;
        const CLayer* layer = static_cast<const CLayer*>(m_layers.GetNext(lp));
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
            // GetNext moves p on to the following node, so the node of the object being looked at
            // has to be kept first. The other loops of this kind do the same.
            const POSITION at = p;
            if (layer->m_objects.GetNext(p) == obj) return ObjectPos{layerPos, at};
        }
    }
    return ObjectPos();
}

// All or nothing: either every object gets a position, in the order of the input, and the result
// is 1, or the list is emptied and the result is 0. An empty input also gives 0.
int CDrawingDoc::PositionsOfObjects(const CObArray& objects, CObjectPosArray& out, int designOrder) const {
    out.RemoveAll();
    const INT_PTR n = objects.GetSize();
    if (n == 0) return 0;
    // One pass through the design, which works only if the objects are listed in design order
    // without repeats. In a design A, B, C the input A, C is found; for C, A the pass reaches C
    // last, finds no A after it and returns 0. Without designOrder each object is searched from
    // the start, so C, A succeeds.
    if (designOrder) {
        INT_PTR next = 0;
        for (POSITION lp = m_layers.GetHeadPosition(); lp && next < n;) {
            const POSITION layerPos = lp;
            const CLayer* layer = static_cast<const CLayer*>(m_layers.GetNext(lp));
            for (POSITION p = layer->m_objects.GetHeadPosition(); p && next < n;) {
                const POSITION at = p;
                if (layer->m_objects.GetNext(p) != objects[next]) continue;
                out.Add(ObjectPos{layerPos, at});
                ++next;
            }
        }
    } else {
        for (INT_PTR i = 0; i < n; ++i) {
            const ObjectPos pos = FindObjectPos(objects[i]);
            if (!pos.object) break;
            out.Add(pos);
        }
    }
    if (out.GetSize() == n) return 1;
    out.RemoveAll();
    return 0;
}

// Each open layer adds its positions according to the rule and filter; closed layers are passed
// over. The result is the total of the counts the layers report.
int CDrawingDoc::CollectObjectPositions(CObjectPosArray& out, int rule, PickRequest* filter) {
    out.RemoveAll();
    int added = 0;
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const POSITION layerPos = lp;
        CLayer* layer = static_cast<CLayer*>(m_layers.GetNext(lp));
        if (!layer->IsOpen()) continue;
        added += layer->CollectPositionsByMode(out, layerPos, rule, filter);
    }
    return added;
}

// Lists the selected objects of the open layers in design order. An object that is only being
// edited is not asked for here; GetSelectedPositions covers that case through m_curPos.
void CDrawingDoc::CollectSelectedPositions(CObjectPosArray& out) const {
    out.RemoveAll();
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const POSITION layerPos = lp;
        const CLayer* layer = static_cast<const CLayer*>(m_layers.GetNext(lp));
        if (!layer->IsOpen()) continue;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
            const POSITION at = p;
            RECT r;
            if (GetObjectBoundsAndSelected(layer->m_objects.GetNext(p), r)) out.Add(ObjectPos{layerPos, at});
        }
    }
}

void CDrawingDoc::GetSelectedPositions(CObjectPosArray& out) const {
    out.RemoveAll();
    const CDrawingView* view = GetFirstDrawingView();
    // No view, or neither a selection nor a current object, leaves the list empty.
    if (!view || (view->m_nSelCount == 0 && !view->HasCurrentObject())) return;
    // With one selected object, or one being current in the view, m_curPos is taken without a
    // search, so it must be up to date. Only a larger selection without a current object is
    // gathered from the layers.
    if (view->m_nSelCount == 1 || view->HasCurrentObject())
        out.Add(m_curPos);
    else
        CollectSelectedPositions(out);
}

void CDrawingDoc::GetSelectedObjects(CObArray& out) const {
    CObjectPosArray positions;
    GetSelectedPositions(positions);
    PositionsToObjects(positions, out);
}

// Positions that yield no object are dropped. The output can therefore be shorter than the input,
// and its indices need not match those of the positions.
void CDrawingDoc::PositionsToPointers(const CObjectPosArray& positions, CPtrArray& out) const {
    out.RemoveAll();
    for (INT_PTR i = 0; i < positions.GetSize(); ++i)
        if (CObject* obj = GetObjectAtPos(positions[i])) out.Add(obj);
}

void CDrawingDoc::PositionsToObjects(const CObjectPosArray& positions, CObArray& out) const {
    out.RemoveAll();
    for (INT_PTR i = 0; i < positions.GetSize(); ++i)
        if (CObject* obj = GetObjectAtPos(positions[i])) out.Add(obj);
}

// The category shared by all the objects, or -1 when the list is empty, the first has category -1
// or any differs. Two outlines give 0, while an outline and a stitch object give -1.
int CDrawingDoc::GetCommonObjectInfo(const CObjectPosArray& positions) const {
    if (positions.IsEmpty()) return -1;
    const int first = CategoryOf(GetObjectAtPos(positions[0]));
    if (first == -1) return -1;
    for (INT_PTR i = 1; i < positions.GetSize(); ++i)
        if (CategoryOf(GetObjectAtPos(positions[i])) != first) return -1;
    return first;
}

int CDrawingDoc::GetCommonObjectType(const CObjectPosArray& positions) const {
    if (positions.IsEmpty()) return -1;
    const ObjectType first = ObjectTypeOf(GetObjectAtPos(positions[0]));
    // Without this test, a list of positions that all have type None would count as having a type
    // in common.
    if (first == ObjectType::None) return -1;
    for (INT_PTR i = 1; i < positions.GetSize(); ++i)
        if (ObjectTypeOf(GetObjectAtPos(positions[i])) != first) return -1;
    return ToTypeCode(first);
}

int CDrawingDoc::AreAllClosedOutlines(const CObjectPosArray& positions) const {
    // An empty list is answered with 0, so callers do not take no objects at all for closed
    // outlines.
    if (positions.IsEmpty()) return 0;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        ObjectInfo info;
        GetObjectInfo(GetObjectAtPos(positions[i]), info);
        if (info.kind != kCategoryVector || !info.closed) return 0;
    }
    return 1;
}

// The flags depend on the number of objects. One object gives its full command flags, two give the
// flags of the pair, and three or more keep only what is worked out here.
int CDrawingDoc::GetSelectionCapabilities(const CObjectPosArray& positions, int allowPatterns) const {
    constexpr int kStitchContent = 0x100000;
    constexpr int kAllClosed = 0x200;
    const INT_PTR n = positions.GetSize();
    if (n == 0) return 0;
    if (n == 1) return GetObjectCommandFlags(GetObjectAtPos(positions[0]), allowPatterns);
    int content = 0;
    // From each object only the stitch content bit is kept, and one object having it is enough to
    // set it for the whole selection.
    for (INT_PTR i = 0; i < n; ++i)
        content |= GetObjectCommandFlags(GetObjectAtPos(positions[i]), allowPatterns) & kStitchContent;
    if (n == 2) return GetPairCommandFlags(GetObjectAtPos(positions[0]), GetObjectAtPos(positions[1])) | content;
    // Three closed outlines of which none has the content bit give 0x200. If one of three objects
    // is not a closed outline but has stitch content, the result is 0x100000.
    return content | (AreAllClosedOutlines(positions) ? kAllClosed : 0);
}

// Positions without an object add nothing, and an empty list gives 0.
int CDrawingDoc::SumStitchCounts(const CObjectPosArray& positions) const {
    int sum = 0;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i)
        if (CObject* obj = GetObjectAtPos(positions[i])) sum += GetGroupOrStitchCount(obj);
    return sum;
}

int CDrawingDoc::SumStitchCountsNoManual(const CObjectPosArray& positions) const {
    int sum = 0;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i)
        if (CObject* obj = GetObjectAtPos(positions[i])) sum += GetStitchCountNoManual(obj);
    return sum;
}

// Returns the object at pos and moves pos one place on, or back when forward is 0. The step stays
// within the layer: after its last object in that direction pos.object is null while pos.layer is
// kept.
CObject* CDrawingDoc::TakeObjectStep(ObjectPos& pos, int forward) const {
    CObject* obj = GetObjectAtPos(pos);
    if (!obj) return nullptr;
    const CLayer* layer = GetLayerAt(pos.layer);
    forward ? layer->m_objects.GetNext(pos.object) : layer->m_objects.GetPrev(pos.object);
    return obj;
}

// Searches from startLayer to the last layer, or from the first layer when startLayer is null.
// Layers are not tested for being open, unlike in the selection queries.
CObject* CDrawingDoc::FindFirstStitchObject(POSITION startLayer, int colourFlag, int blockSelector) const {
    // The first object of the list (a group: of its members, at any depth)
    // whose stitches match.
    auto matches = [&](CObject* obj) -> bool {
        CStitch* stitch = GetObjectStitch(obj);
        if (!stitch || stitch->Blocks().IsEmpty()) return false;
        // A block selector takes precedence, and colourFlag is then ignored. Without a selector
        // colourFlag demands a first attribute of 0 or more, and with neither of them any object
        // that has blocks matches.
        if (blockSelector) return stitch->GetFirstBlock(blockSelector) != nullptr;
        return !colourFlag || stitch->GetFirstAttr() >= 0;
    };
    // The lambda receives itself as self because it cannot call itself by name. A group is never
    // returned, only a matching member of it, and a group without one lets the search go on to the
    // next object.
    auto search = [&](auto& self, const CObList& list) -> CObject* {
        for (POSITION p = list.GetHeadPosition(); p;) {
            CObject* obj = list.GetNext(p);
            if (ObjectTypeOf(obj) == ObjectType::Group) {
                if (CObject* m = self(self, static_cast<CGroup*>(obj)->m_members)) return m;
            } else if (matches(obj)) {
                return obj;
            }
        }
        return nullptr;
    };
    for (POSITION lp = startLayer ? startLayer : m_layers.GetHeadPosition(); lp;)
        if (CObject* found = search(search, static_cast<const CLayer*>(m_layers.GetNext(lp))->m_objects)) return found;
    return nullptr;
}

// Walks layers and objects from the tail, so the first hit is the last object in design order that
// is selected or being edited. On 0, out is the empty position.
int CDrawingDoc::FindLastSelectedPos(ObjectPos& out) const {
    out = ObjectPos();
    for (POSITION lp = m_layers.GetTailPosition(); lp;) {
        const POSITION layerPos = lp;
        const CLayer* layer = static_cast<const CLayer*>(m_layers.GetPrev(lp));
        if (!layer->IsOpen()) continue;
        for (POSITION p = layer->m_objects.GetTailPosition(); p;) {
            const POSITION at = p;
            if (!IsSelectedOrEditing(layer->m_objects.GetPrev(p))) continue;
            out = {layerPos, at};
            return 1;
        }
    }
    return 0;
}

// Chooses as GetSelectedPositions does: the current position for a single or current object,
// otherwise the last selected one. An incomplete m_curPos gives 0, with out left empty.
int CDrawingDoc::GetSelectionAnchorPos(ObjectPos& out) const {
    out = ObjectPos();
    const CDrawingView* view = GetFirstDrawingView();
    if (!view || (view->m_nSelCount == 0 && !view->HasCurrentObject())) return 0;
    if (view->m_nSelCount == 1 || view->HasCurrentObject()) {
        if (!m_curPos.layer || !m_curPos.object) return 0;
        out = m_curPos;
        return 1;
    }
    return FindLastSelectedPos(out);
}

namespace {

// Runs the test on the top-level objects of the open layers and stops at the first that passes. A
// test that should reach into groups has to do so itself, as the ones with GroupHolds do.
template <class Test>
int AnySelectedObject(const CObList& layers, Test test) {
    for (POSITION lp = layers.GetHeadPosition(); lp;) {
        const CLayer* layer = static_cast<const CLayer*>(layers.GetNext(lp));
        if (!layer->IsOpen()) continue;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;)
            if (test(layer->m_objects.GetNext(p))) return 1;
    }
    return 0;
}

}  // namespace

// Asks for selection only, so a group that is merely being edited does not count, unlike in the
// two queries that follow.
int CDrawingDoc::HasSelectedGroup() const {
    return AnySelectedObject(m_layers, [](const CObject* obj) {
        RECT r;
        return ObjectTypeOf(obj) == ObjectType::Group && GetObjectBoundsAndSelected(obj, r);
    });
}

// A selected group counts as well when a stitch object lies in it at any depth; the member itself
// need not be selected.
int CDrawingDoc::HasSelectedStitchObject() const {
    return AnySelectedObject(m_layers, [](const CObject* obj) {
        return IsSelectedOrEditing(obj) &&
               (GetObjectCategory(ObjectTypeOf(obj)) == kCategoryStitch || GroupHolds(obj, kCategoryStitch));
    });
}

// Works on the same terms for images, so an image nested two groups deep is found through its
// selected outer group.
int CDrawingDoc::HasSelectedImage() const {
    return AnySelectedObject(m_layers, [](const CObject* obj) {
        return IsSelectedOrEditing(obj) &&
               (GetObjectCategory(ObjectTypeOf(obj)) == kCategoryImage || GroupHolds(obj, kCategoryImage));
    });
}
