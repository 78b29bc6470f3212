// The layer's walks over its objects on behalf of the document's selection,
// delete, group, transform, find-and-replace and needle-point operations.
#include "document/designinfo.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/objectcriteria.h"
#include "foundation/objectlist.h"
#include "geometry/distance.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitch/stitchcontainer.h"

#include <cstring>

namespace {

// PickAtPoint stops at the first hit in this mode and returns before it writes the rectangle.
constexpr int kTestOnly = -1;
// In a multiple pick, this mode makes the first hit the sole one; the objects after it are
// deselected without being hit-tested.
constexpr int kSelectOne = 0;
constexpr int kHistoryModify = 300;
constexpr int kHistoryTransform = 1;

// Counts an object that is being edited as selected. IsSelected further down is the narrower test,
// and the walks that delete, group or transform need that one.
bool IsSelectedOrEditing(const CObject* obj) {
    int selected = 0, editing = 0;
    GetObjectStateFlags(obj, selected, editing);
    return selected || editing;
}

void Unite(RECT* out, const RECT& r, bool first) {
    if (!out) return;
    // The first rectangle overwrites whatever the caller left in out, so out needs no initial
    // value and old contents cannot widen the union. Callers pass a flag worked out from their hit
    // count before it is raised.
    if (first) *out = r;
    else UnionBoundsRect(*out, r);
}

}  // namespace

// ---- selection and picking ----

int CLayer::SelectInRect(const RECT& area, RECT* out, int mode, POSITION* first, PickRequest* filter) {
    if (!IsOpen()) return 0;
    int hits = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        // GetNext moves pos on to the following node, so the position of the object under test has
        // to be saved first.
        const POSITION at = pos;
        RECT r = {0, 0, 0, 0};
        if (!SelectObjectInRect(m_objects.GetNext(pos), &area, &r, mode, filter)) continue;
        Unite(out, r, hits == 0);
        // Records the node of the first hit in list order. With no hit at all, neither first nor
        // out is written, so callers must look at the returned count before using them.
        if (hits++ == 0 && first) *first = at;
    }
    return hits;
}

int CLayer::SelectInLasso(const CPolyLine* lasso, const int* request, RECT* out, int mode, POSITION* first,
                          PickRequest* filter) {
    if (!IsOpen()) return 0;
    int hits = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        RECT r = {0, 0, 0, 0};
        if (!SelectObjectInLasso(m_objects.GetNext(pos), lasso, request, &r, mode, filter)) continue;
        Unite(out, r, hits == 0);
        if (hits++ == 0 && first) *first = at;
    }
    return hits;
}

int CLayer::PickAtPoint(int x, int y, RECT* out, int multiple, int mode, POSITION* first, PickRequest* filter,
                        int cycle) {
    if (!IsOpen()) return 0;
    POSITION start = m_objects.GetHeadPosition();
    // Finds out whether exactly one object is selected or being edited. The position is noted at
    // the first one found and is used just when the count ends at 1, so a second selected object
    // turns the stepping off and the walk starts at the head.
    if (cycle) {
        POSITION only = nullptr;
        int selected = 0;
        for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
            const POSITION at = pos;
            if (IsSelectedOrEditing(m_objects.GetNext(pos)) && ++selected == 1) only = at;
        }
        if (selected == 1) {
            // The old selection is cleared before the walk moves past it. With A, B and C stacked
            // and B selected, the test starts at C; with C selected, GetNext yields null and the
            // start wraps to A. A lone object wraps to itself and can be picked again.
            DeselectAll();
            start = only;
            m_objects.GetNext(start);
            if (!start) start = m_objects.GetHeadPosition();
        }
    }
    int hits = 0;
    bool clearing = false;
    for (POSITION pos = start; pos;) {
        const POSITION at = pos;
        CObject* obj = m_objects.GetNext(pos);
        // Reached once a kSelectOne hit has been made: the rest of the list loses its selection,
        // so that no later object stays selected beside the hit.
        if (clearing) {
            SelectDrawObject(obj, 0, nullptr);
            continue;
        }
        RECT r = {0, 0, 0, 0};
        if (!SelectObjectAtPoint(obj, x, y, &r, mode, filter, nullptr)) continue;
        if (hits == 0 && first) *first = at;
        if (mode == kTestOnly) return 1;
        // A single pick ends here with the rectangle of this one object, and the objects after it
        // are not touched.
        if (!multiple) {
            if (out) *out = r;
            return 1;
        }
        if (mode == kSelectOne) clearing = true;
        Unite(out, r, hits == 0);
        ++hits;
    }
    return hits;
}

// Mode 1 inverts each object's selection, and mode 2 selects the objects that hold picked needle
// points and deselects the others. Any other mode changes nothing and just measures the present
// selection. The result is the number of objects selected afterwards, with their united rectangle
// in out.
int CLayer::UpdateSelection(RECT* out, POSITION* first, int mode, PickRequest* filter) {
    if (!IsOpen()) return 0;
    int count = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* obj = m_objects.GetNext(pos);
        int selected = 0, editing = 0;
        GetObjectStateFlags(obj, selected, editing);
        if (mode == 1) SelectDrawObject(obj, selected ? 0 : 1, filter);
        else if (mode == 2) SelectDrawObject(obj, HasGroupOrStitchPickedPoints(obj) ? 1 : 0, filter);
        // The state is read again because the selection call was given the filter, and the earlier
        // values describe the object before the change. The count and the rectangle must follow
        // what the object reports now.
        GetObjectStateFlags(obj, selected, editing);
        if (!selected) continue;
        RECT r;
        GetObjectRect(obj, r);
        Unite(out, r, count == 0);
        if (count++ == 0 && first) *first = at;
    }
    return count;
}

// Appends to out without clearing it, so one vector can gather the positions of several layers,
// each pair naming its layer. Objects that are being edited but not selected are left out.
int CLayer::CollectSelectedPositions(std::vector<ObjectPos>& out, POSITION layerPos) const {
    int n = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        int selected = 0, editing = 0;
        GetObjectStateFlags(m_objects.GetNext(pos), selected, editing);
        if (!selected) continue;
        out.push_back({layerPos, at});
        ++n;
    }
    return n;
}

// Has no guard on the layer's flags, so it also clears the selection on a hidden or locked layer.
void CLayer::DeselectAll() {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) SelectDrawObject(m_objects.GetNext(pos), 0, nullptr);
}

void CLayer::SetAllSelectEdit(int a, int b) {
    if (!a && !b) return;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) SetObjectSelectEdit(m_objects.GetNext(pos), 1, 0, 1, 0, nullptr);
}

int CLayer::FindFirstSelected(POSITION* out, bool fromTail) const {
    for (POSITION pos = fromTail ? m_objects.GetTailPosition() : m_objects.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        const CObject* obj = fromTail ? m_objects.GetPrev(pos) : m_objects.GetNext(pos);
        // Objects being edited count here too, so the position found may belong to one that
        // DeleteSelected or TransformSelected would pass over.
        if (!IsSelectedOrEditing(obj)) continue;
        if (out) *out = at;
        return 1;
    }
    return 0;
}

namespace {

// Stops at the first selected or edited object that satisfies fn; fn is not called for the others.
template <class Fn>
int AnySelected(const CObList& objects, Fn&& fn) {
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CObject* obj = objects.GetNext(pos);
        if (IsSelectedOrEditing(obj) && fn(obj)) return 1;
    }
    return 0;
}

// Null for anything but a group, which lets callers test the type and obtain the cast pointer in
// one step.
const CGroup* GroupOf(const CObject* obj) {
    return ObjectTypeOf(obj) == ObjectType::Group ? static_cast<const CGroup*>(obj) : nullptr;
}

}  // namespace

int CLayer::HasSelectedGroup() const {
    return AnySelected(m_objects, [](CObject* obj) { return GroupOf(obj) != nullptr; });
}

int CLayer::HasSelectedStitchObject() const {
    return AnySelected(m_objects, [](CObject* obj) {
        const CGroup* g = GroupOf(obj);
        // A selected group qualifies through any stitch member it finds, while a single object
        // qualifies through its category.
        return g ? g->FindStitchMember(0, 0, false) != nullptr : GetObjectCategory(ObjectTypeOf(obj)) == 1;
    });
}

int CLayer::HasSelectedImage() const {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const CObject* obj = m_objects.GetNext(pos);
        // A group is asked whether or not it is selected itself, since an image inside it may
        // carry its own selection. That is why this walk does not go through AnySelected, which
        // would skip an unselected group.
        if (const CGroup* g = GroupOf(obj); g && g->HasSelectedImage()) return 1;
        if (IsSelectedOrEditing(obj) && ObjectTypeOf(obj) == ObjectType::Image) return 1;
    }
    return 0;
}

// Exchanges the object pointers and leaves the nodes where they are. Positions held elsewhere stay
// valid, but a and b now lead to each other's object. Both must belong to this layer's list.
int CLayer::SwapObjects(POSITION a, POSITION b) {
    if (!a || !b || a == b || m_objects.GetCount() < 2) return 0;
    CObject* first = m_objects.GetAt(a);
    m_objects.SetAt(a, m_objects.GetAt(b));
    m_objects.SetAt(b, first);
    return 1;
}

POSITION CLayer::FindSelectableObject(POSITION start, bool forward, int filtered, const PickRequest* filter) const {
    if (filtered && !IsVisibleAndEditable()) return nullptr;
    POSITION pos = start;
    // The step is made before the loop so that start itself is not offered again. If start is the
    // last node in the walking direction, pos becomes null and the result is null, without
    // wrapping round.
    if (pos) forward ? m_objects.GetNext(pos) : m_objects.GetPrev(pos);
    else pos = forward ? m_objects.GetHeadPosition() : m_objects.GetTailPosition();
    while (pos) {
        const POSITION at = pos;
        const CObject* obj = forward ? m_objects.GetNext(pos) : m_objects.GetPrev(pos);
        const ObjectType t = ObjectTypeOf(obj);
        if (t == ObjectType::Grid || t == ObjectType::GuideLine) continue;
        if (!filtered || IsObjectSelectable(obj, filter)) return at;
    }
    return nullptr;
}

// ---- removing, grouping, transforming ----

namespace {

// Takes every object for which test holds out of the list, handing it with
// its index in the list as it stood to take; the number taken.
template <class Test, class Take>
int TakeObjects(CObList& objects, Test&& test, Take&& take) {
    // The index advances for taken objects as well, so it refers to the list before any removal.
    // With B and D taken out of A, B, C, D, take receives 1 and 3, not 1 and 2. Putting the
    // objects back in ascending order therefore restores the original places.
    int taken = 0;
    int index = 0;
    for (POSITION pos = objects.GetHeadPosition(); pos; ++index) {
        const POSITION at = pos;
        CObject* obj = objects.GetNext(pos);
        if (!test(obj, at)) continue;
        // The walk has already moved to the next node, so freeing this one does not break it. The
        // object itself is not deleted by RemoveAt; take must give it a new owner or delete it.
        objects.RemoveAt(at);
        take(obj, index, pos);
        ++taken;
    }
    return taken;
}

bool IsSelected(const CObject* obj) {
    int selected = 0, editing = 0;
    GetObjectStateFlags(obj, selected, editing);
    return selected != 0;
}

}  // namespace

int CLayer::DeleteSelected(CUndoRecord* record, int layerIndex) {
    if (!IsOpen()) return 0;
    const int removed = TakeObjects(
        m_objects, [](CObject* obj, POSITION) { return IsSelected(obj); },
        [&](CObject* obj, int index, POSITION) {
            // The record takes over the object together with its original index; without a record
            // nothing else would own it, so it is deleted here.
            if (record) record->AddObject(layerIndex, index, obj);
            else delete obj;
        });
    // The layer's rectangle may shrink when objects go, and uniting can only enlarge it, so it is
    // computed afresh.
    if (removed) RecalcRect();
    return removed ? 1 : 0;
}

int CLayer::RemoveObjectAt(CUndoRecord* record, POSITION pos, int layerIndex, int objectIndex) {
    // A record is required because it becomes the owner of the removed object. The index is stored
    // exactly as the caller gives it, and the layer's rectangle is not recomputed here.
    if (!IsOpen() || !record || !pos) return 0;
    CObject* obj = m_objects.GetAt(pos);
    m_objects.RemoveAt(pos);
    record->AddObject(layerIndex, objectIndex, obj);
    return 1;
}

int CLayer::DeleteEmptyStitchObjects(std::vector<ObjectPos>* groups, POSITION layerPos, CUndoRecord* record,
                                     int layerIndex) {
    if (!IsOpen()) return 0;
    auto empty = [&](CObject* obj, POSITION at) {
        // A group is empty when none of its members holds a needle point; a
        // group of plain outlines is not (they have no stitch container).
        const CGroup* g = GroupOf(obj);
        if ((g || GetObjectCategory(ObjectTypeOf(obj)) == 1) && IsGroupOrStitchEmpty(obj)) return true;
        // The test also reports on the groups that stay: those with a stitch member are noted for
        // the caller. Such a node is kept in the list, so its position stays valid while other
        // nodes are removed.
        if (groups && g && g->HasStitchMember(1)) groups->push_back({layerPos, at});
        return false;
    };
    const int removed = TakeObjects(m_objects, empty, [&](CObject* obj, int index, POSITION) {
        if (record) record->AddObject(layerIndex, index, obj);
        else delete obj;
    });
    if (removed) RecalcRect();
    return removed;
}

int CLayer::RemoveObject(CObject* obj) {
    // Finds the object by its pointer and unlinks it without deleting it, so ownership passes to
    // the caller. A null object or one from another layer gives 0.
    const POSITION pos = obj ? m_objects.Find(obj) : nullptr;
    if (!pos) return 0;
    m_objects.RemoveAt(pos);
    RecalcRect();
    return 1;
}

// Moves the selected objects out of the layer into group, which then holds them. The group is not
// put into the list here; next tells the caller which node followed the last object taken.
int CLayer::GroupSelected(CGroup* group, POSITION* next, CUndoRecord* record, int layerIndex) {
    if (!IsOpen() || !group) return 0;
    const int moved = TakeObjects(
        m_objects, [](CObject* obj, POSITION) { return IsSelected(obj); },
        [&](CObject* obj, int index, POSITION after) {
            // Deselected before joining, so that members do not keep a selection of their own
            // inside the group.
            SelectDrawObject(obj, 0, nullptr);
            group->AddObject(obj);
            // Overwritten at each object, so the last value counts. Grouping B and C out of A, B,
            // C, D first stores the node of C, which is then removed itself, and finally the node
            // of D. It ends null when the last object taken was the tail.
            if (next) *next = after;
            if (record) record->m_posBefore.AddTail({layerIndex, index});
        });
    if (moved) RecalcRect();
    return moved ? 1 : 0;
}

// Puts the contents of each selected group in its place. The result counts the leaves plus the
// selected objects that were no groups, so a nonzero answer does not prove that a group was
// opened.
int CLayer::UngroupSelected(CUndoRecord* record, int layerIndex, int all) {
    if (!IsOpen()) return 0;
    int count = 0;
    // Two indices are needed because the list grows during the walk. Take X, G holding a and b,
    // and H holding c, with G and H selected: G is recorded as 1 before and 1, 2 after; H as 2
    // before and 3 after.
    int index = 0;   // in the layer as it changes
    int before = 0;  // in the layer as it stood
    for (POSITION pos = m_objects.GetHeadPosition(); pos; ++before) {
        const POSITION at = pos;
        CObject* obj = m_objects.GetNext(pos);
        if (!IsSelectedOrEditing(obj)) {
            ++index;
            continue;
        }
        auto* group = const_cast<CGroup*>(GroupOf(obj));
        if (!group) {
            ++count;
            ++index;
            continue;
        }
        m_objects.RemoveAt(at);
        // An empty group leaves nothing in its place, so index stands still while before still
        // advances with the loop.
        if (group->m_members.IsEmpty()) {
            delete group;
            continue;
        }
        CObList leaves;
        group->SetSelected(1);
        // With a record the group itself, hollowed, keeps the nesting (and
        // its own history) for undo.
        const int n = group->HollowInto(leaves, all);
        while (!leaves.IsEmpty()) {
            CObject* leaf = leaves.RemoveHead();
            // pos is the node that followed the group, so inserting each leaf before it keeps
            // their order and puts them where the group stood. The walk goes on from pos and does
            // not visit the new leaves; a null pos means the group was the tail.
            if (pos) m_objects.InsertBefore(pos, leaf);
            else m_objects.AddTail(leaf);
        }
        if (record) {
            for (int k = 0; k < n; ++k) record->m_posAfter.AddTail({layerIndex, index + k});
            record->m_groups.AddTail(group);
            record->m_posBefore.AddTail({layerIndex, before});
        } else {
            delete group;
        }
        index += n;
        count += n;
    }
    RecalcRect();
    return count;
}

// Transforms the selected objects in place, so list order and indices do not change. The
// rectangles reported by the objects that were transformed are united into out.
int CLayer::TransformSelected(const AffineMatrix* m, RECT* out, int x, int y, CUndoRecord* record, int layerIndex,
                              int wholeCopy, int wholeCopyPictures) {
    // Cleared ahead of the guard, so a caller gets an empty rectangle even from a hidden, locked
    // or empty layer.
    if (out) *out = {0, 0, 0, 0};
    if (!IsOpen()) return 0;
    int any = 0;
    int index = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos; ++index) {
        CObject* obj = m_objects.GetNext(pos);
        int selected = 0, editing = 0;
        GetObjectStateFlags(obj, selected, editing);
        if (!selected) continue;
        const ObjectType t = ObjectTypeOf(obj);
        // When whole copies are asked for, either for everything or for images and OLE objects
        // alone, no history is pushed into the object here.
        const bool whole = record && (wholeCopy || (wholeCopyPictures && (t == ObjectType::Image || t == ObjectType::Ole)));
        // The history has to be pushed before the transform, because the object is changed in
        // place and its former state could not be saved afterwards.
        const int pushed = record && !whole ? PushObjectHistory(obj, record, kHistoryTransform) : 0;
        RECT r = {0, 0, 0, 0};
        if (TransformObject(obj, m, &r, x, y, 0, 0)) {
            Unite(out, r, any == 0);
            any = 1;
            if (record) record->m_posAfter.AddTail({layerIndex, index});
        } else if (pushed) {
            // Nothing was transformed, so the history just pushed is taken off again; otherwise
            // undo would hold a step with no change behind it.
            DropObjectHistory(obj, record);
        }
    }
    if (any) RecalcRect();
    return any;
}

// ---- replacing ----

int CLayer::ReplaceObjectAt(POSITION pos, CObject* obj, int recalc, CUndoRecord* record, int layerIndex) {
    if (m_objects.IsEmpty() || !pos) return 0;
    CObject* old = m_objects.GetAt(pos);
    // The object is already in this slot. Going on would hand it to the record, or delete it,
    // while the list still points to it.
    if (old == obj) return 1;
    m_objects.SetAt(pos, obj);
    if (old) {
        if (record) {
            // One object takes the place of one, so the same index serves for both the before and
            // the after list.
            const int index = GetObjectIndex(pos);
            record->m_posBefore.AddTail({layerIndex, index});
            record->m_posAfter.AddTail({layerIndex, index});
            // The old object gives up its object selection and its point selection before the
            // record keeps it.
            SetObjectSelectEdit(old, 1, 0, 1, 0, nullptr);
            ClearGroupOrStitchPointSelection(old);
            record->m_objects.AddTail(old);
        } else {
            delete old;
        }
    }
    if (recalc) RecalcRect();
    return 1;
}

// Spreads the objects of list over the slot at pos and leaves list empty, the layer now owning
// them. Three objects put at index 2 record 2 as the place before and 2, 3 and 4 as the places
// after.
int CLayer::ReplaceObjectWithList(POSITION pos, CObList& list, int recalc, CUndoRecord* record, int layerIndex) {
    if (m_objects.IsEmpty() || list.IsEmpty() || !pos) return 0;
    // The first object takes over the existing node, so pos stays valid. The rectangle is left to
    // the end, when the other objects are in the list as well.
    ReplaceObjectAt(pos, list.RemoveHead(), 0, record, layerIndex);
    POSITION after = pos;
    while (!list.IsEmpty()) {
        after = m_objects.InsertAfter(after, list.RemoveHead());
        if (record) record->m_posAfter.AddTail({layerIndex, GetObjectIndex(after)});
    }
    if (recalc) RecalcRect();
    return 1;
}

// A group with members is dissolved: its members go into the layer one by one, in order. A group
// without members is put in as a plain object.
int CLayer::ReplaceObject(POSITION pos, CObject* obj, int recalc, CUndoRecord* record, int layerIndex) {
    auto* group = const_cast<CGroup*>(GroupOf(obj));
    if (!group || group->m_members.IsEmpty()) return ReplaceObjectAt(pos, obj, recalc, record, layerIndex);
    const int done = ReplaceObjectWithList(pos, group->m_members, recalc, record, layerIndex);
    // By now the members belong to the layer and the group is an empty shell. On failure the list
    // was not touched, so the group with its members stays with the caller.
    if (done) delete group;
    return done;
}

CLayer* CLayer::FindReplaceObjects(DocOpRequest* request, int operation, int selectedOnly, CUndoRecord* record,
                                   int layerIndex) {
    constexpr int kFind = 2, kApply = 3, kReplace = 4, kModify = 5;
    constexpr int kSkipRunsTarget = 121;
    if (!IsOpen() || !request || operation < kFind || operation > kModify) return nullptr;
    bool matched = false;
    int index = 0;
    // The index advances in the loop header, so objects skipped by continue are counted and the
    // recorded places stay right.
    for (POSITION pos = m_objects.GetHeadPosition(); pos; ++index) {
        const POSITION at = pos;
        CObject* obj = m_objects.GetNext(pos);
        int selected = 0, editing = 0;
        GetObjectStateFlags(obj, selected, editing);
        if (selectedOnly && !selected) continue;
        if (operation == kFind) {
            // With 1 as the last argument the operation only tests; with 0, as below, it is
            // carried out. The search ends at the first match and hands the object over in the
            // request.
            if (!ApplyObjectOperation(obj, request, 1)) continue;
            request->pResult = obj;
            return this;
        }
        if (operation == kApply) {
            CObject* result = ApplyObjectOperation(obj, request, 0);
            // A new object from the conversion has no owner here.
            if (result && result != obj) delete result;
            matched |= result != nullptr;
            continue;
        }
        if (operation == kReplace) {
            // The class name is compared exactly, so an object of a class derived from CRun is not
            // skipped.
            if (request->word == kSkipRunsTarget && std::strcmp(obj->GetRuntimeClass()->m_lpszClassName, "CRun") == 0) continue;
            // Testing first spares the cost of cloning objects that the operation would not touch.
            if (!ApplyObjectOperation(obj, request, 1)) continue;
            // With a record the operation runs on a clone, so that the original stays unchanged
            // and can be kept for undo. Without one it works on the object itself.
            CObject* source = record ? CloneObject(obj) : obj;
            CObject* result = source ? ApplyObjectOperation(source, request, 0) : nullptr;
            // The clone is deleted unless it came back as the result. This covers both a failed
            // operation and one that built a separate new object.
            if (source != obj && result != source) delete source;
            if (!result) continue;
            // Possible without a record, when the object was changed in place: it is still in its
            // node and nothing has to be exchanged.
            if (result == obj) {
                matched = true;
                continue;
            }
            // The replacement takes on the selection and editing state read from the old object at
            // the start of this step, since replacing under a record clears that state on the old
            // one.
            SelectDrawObject(result, selected, nullptr);
            SetObjectEditing(result, editing, nullptr);
            ReplaceObjectAt(at, result, 0, record, layerIndex);
            matched = true;
            continue;
        }
        if (!ApplyObjectOperation(obj, request, 1)) continue;
        const int pushed = PushObjectHistory(obj, record, kHistoryModify);
        // With a record, an object whose history could not be saved is left unchanged, because its
        // change could not be undone. Without a record the change goes ahead.
        if (record && !pushed) continue;
        if (ApplyObjectOperation(obj, request, 0)) {
            if (record) record->m_posAfter.AddTail({layerIndex, index});
            matched = true;
        } else if (pushed) {
            DropObjectHistory(obj, record);
        }
    }
    if (matched) RecalcRect();
    return matched ? this : nullptr;
}

// ---- needle points ----

int CLayer::CountPoints() const {
    int n = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) n += GetGroupOrStitchCount(m_objects.GetNext(pos));
    return n;
}

// Counting and clearing are one step: each object answers with a number as it drops its picked
// points, and the numbers are added up. Use CountPoints for a count that leaves the selection
// alone.
int CLayer::CountSelectedPointsDeselecting() {
    int n = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) n += ClearGroupOrStitchPickedPoints(m_objects.GetNext(pos));
    return n;
}

void CLayer::DeselectAllPoints() {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) ClearGroupOrStitchPointSelection(m_objects.GetNext(pos));
}

int CLayer::GetFirstSelectedPointIndex(int& index) const { return CountListSelection(m_objects, index); }

CObject* CLayer::FindStitchObject(int query, int value, bool fromTail) const {
    for (POSITION pos = fromTail ? m_objects.GetTailPosition() : m_objects.GetHeadPosition(); pos;) {
        CObject* obj = fromTail ? m_objects.GetPrev(pos) : m_objects.GetNext(pos);
        if (const CGroup* g = GroupOf(obj)) {
            // The answer is the member found inside the group, not the group, so the object
            // returned need not be in this layer's own list.
            if (CObject* found = g->FindStitchMember(query, value, fromTail)) return found;
            continue;
        }
        const CStitch* stitch = GetObjectStitch(obj);
        if (!stitch) continue;
        // A nonzero value decides alone and asks for a block with that value. With value 0, query
        // 0 accepts any object that has a stitch container, and another query wants a first
        // attribute of at least 0.
        if (value ? stitch->GetFirstBlock(value) != nullptr : !query || stitch->GetFirstAttr() >= 0) return obj;
    }
    return nullptr;
}

void CLayer::MarkUsedColours(int* table, int count) const {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        if (const CGroup* g = GroupOf(obj)) {
            g->MarkUsedColours(table, count);
        } else if (const CStitch* stitch = GetObjectStitch(obj)) {
            // The last argument tells whether the object is selected, being edited or holds
            // selected points, so the container can mark colours of selected objects differently.
            stitch->MarkUsedColours(table, count, IsSelectedOrEditing(obj) || stitch->HasSelection());
        }
    }
}

int CLayer::GetTotalLength(double* a, double* b) const {
    double sumA = 0.0, sumB = 0.0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        double oa = 0.0, ob = 0.0;
        // An object that reports no length adds nothing to either sum. An empty layer gives 0.0
        // for both, and the answer is still 1.
        if (!GetObjectLength(m_objects.GetNext(pos), &oa, &ob)) continue;
        sumA += oa;
        sumB += ob;
    }
    if (a) *a = sumA;
    if (b) *b = sumB;
    return 1;
}

int CLayer::CountObjectStitches(DesignInfo& info) const {
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function that does the counting for one object.
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) ::CountObjectStitches(m_objects.GetNext(pos), info);
    return 1;
}

int CLayer::QueryObjectFlags(const void* reference, int bits) const {
    constexpr int kLowBits = 0xF;
    // The four low bits decide when the walk may stop. With bits 0x13, wanted is 3 and the loop
    // ends once both low bits are in the answer, even if 0x10 has not turned up. With bits 0x10,
    // wanted is 0 and no object is tested.
    const int wanted = bits & kLowBits;
    int answer = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos && (answer & wanted) != wanted;)
        answer |= TestObjectHeaderFlags(m_objects.GetNext(pos), reference, bits);
    return answer;
}

// Gathers the objects that show at least one of the asked bits and answers all bits found. They
// are appended to out, which may be null when the bits alone matter; the layer goes on owning
// them.
int CLayer::CollectObjectsByState(int bits, const void* reference, int categoryMask, CObArray* out) const {
    int answer = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        CObject* obj = m_objects.GetNext(pos);
        const int category = GetObjectCategory(ObjectTypeOf(obj));
        // A mask of -1 admits all categories, otherwise bit n admits category n, so a mask of 2
        // admits category 1. Category -1 is turned away first, as shifting by a negative count is
        // undefined.
        if (categoryMask != -1 && (category == -1 || !(categoryMask & (1 << category)))) continue;
        int found = DrawObjectHeader::GetFlagMask(GetObjectHeader(obj), reference, bits);
        // The members are asked just when the group's own header lacks some of the bits. What they
        // show is credited to the group, and the group is what goes into out.
        if (const CGroup* g = GroupOf(obj); g && (found & bits) != bits) found |= g->TestHeaderFlags(reference, bits);
        if (!found) continue;
        if (out) out->Add(obj);
        answer |= found;
    }
    return answer;
}
