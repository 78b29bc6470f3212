// Replacement edits: one object of the design gives way to what is derived
// from it (its outlines, a recognised tape's objects, an offset curve's
// parts, a divided curve), as one undo step whose undo puts the old object
// back; and the two small in-place exchanges used by the shape commands
// and the stitch browser.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/colors.h"
#include "lettering/text.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/stitchrun.h"
#include "shell/mainframeshared.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/tape.h"
#include "ui/dialogs/edcurvedlgs.h"
#include "view/drawingview.h"

namespace {

// Put on the copies made by OutlineCopies in place of kRoleOutline, the role that picked their
// guides out.
constexpr int kRolePlain = 0;
// Bounds every index into m_threadColors in StitchColour.
constexpr int kThreadSlots = DesignThreadTable::kSlots;

// The current object and its place, as the replacement edits find them.
struct Frame {
    CDrawingView* view = nullptr;
    // The stitch cursor as it stood before the edit. It is saved first because Prepare takes the
    // highlight away, and it ends up in the undo record.
    StitchCursorState cursor;
    // The layer's number, handed to ReplaceObject with the undo record; the edit itself works on
    // the layer pointer and the node.
    int layerIndex = -1;
    CLayer* layer = nullptr;
    POSITION node = nullptr;
    CObject* current = nullptr;
};

// Fills the frame without changing the document. It returns false when there is no view, the
// current layer has no index or there is no current object; the frame may then be half filled, so
// callers must leave at once.
bool Begin(CDrawingDoc& doc, Frame& f) {
    f.view = doc.GetFirstDrawingView();
    if (!f.view) return false;
    f.view->m_cursor.SaveState(f.cursor);
    f.layerIndex = doc.GetLayerIndex(doc.m_curPos.layer);
    if (f.layerIndex < 0) return false;
    f.current = doc.GetCurrentObject();
    if (!f.current) return false;
    f.layer = doc.GetLayerAt(doc.m_curPos.layer);
    f.node = doc.m_curPos.object;
    return true;
}

// Clears the cursor highlight and the frame, and opens the record.
CUndoRecord* Prepare(CDrawingDoc& doc, CDrawingView* view) {
    view->m_cursor.MarkCurrent(0);
    if (view->m_nSelCount > 0) view->Selection().DrawSelectionFrame();
    // With undo recording off the result is null. That is a normal case, and the code that
    // receives the record has to allow for it.
    return doc.m_bUndoRecording ? new CUndoRecord(view->Editing().m_nUndoDone) : nullptr;
}

// Takes ownership of the replacement: either the layer accepts it or it is deleted here, so
// callers must not touch it afterwards. The returned value is 1 when the exchange took place,
// otherwise 0.
int ReplaceWith(CDrawingDoc& doc, Frame& f, CObject* replacement) {
    CUndoRecord* record = Prepare(doc, f.view);
    f.view->Filter().ResetObjectFilter();
    // With a selection in use the new object must be marked selected here. FinishReplacement marks
    // an object itself only in the other case, when m_nSelCount is zero or less, and then as being
    // edited.
    if (f.view->m_nSelCount > 0) SelectDrawObject(replacement, 1, nullptr);
    int converted = f.layer->ReplaceObject(f.node, replacement, 0, record, f.layerIndex);
    if (!converted) delete replacement;
    return doc.FinishReplacement(converted, record, f.cursor);
}

// Ends an edit that produced no object. It runs the same Prepare and FinishReplacement pair with a
// converted value of 0, which frees the new record and marks the cursor again.
int NothingReplaced(CDrawingDoc& doc, Frame& f) {
    return doc.FinishReplacement(0, Prepare(doc, f.view), f.cursor);
}

// The colour of the thread the object is stitched in: its first block's
// colour index, with that index's colour from the thread table.
void StitchColour(const CDrawingDoc& doc, CObject* obj, COLORREF& colour, int& index) {
    const CStitch* stitch = GetObjectStitch(obj);
    index = stitch ? stitch->GetFirstAttr() : 0;
    // A negative index falls back to slot 0, so -1 gives index 0 and the colour m_threadColors[0].
    // An index at or above kThreadSlots is still returned, but the colour keeps the value the
    // caller put in, which is why callers must set it beforehand.
    if (index < 0) index = 0;
    if (index < kThreadSlots) colour = doc.m_threadColors[index];
}

// A group of plain copies of the object's outlines; null when it has none.
CGroup* OutlineCopies(CObject* obj, COLORREF colour, int index) {
    // Guides exist on stitch runs only, so every other kind of object yields null and is left
    // alone by ConvertToGraphics.
    auto* run = dynamic_cast<CStitchRun*>(obj);
    if (!run) return nullptr;
    auto* group = new CGroup;
    for (POSITION p = run->m_guides.GetHeadPosition(); p;) {
        const CObject* guide = run->m_guides.GetNext(p);
        const ObjectStyle* style = GetObjectRoleField(guide);
        // Guides without a style, or with a role other than outline, are not copied.
        if (!style || style->role != kRoleOutline) continue;
        CObject* copy = CloneObject(guide);
        if (!copy) continue;
        SetObjectRole(copy, kRolePlain);
        SetObjectColor(copy, colour, index);
        group->AddObject(copy);
    }
    // An empty group is freed here, so a group that is returned has at least one member and
    // belongs to the caller.
    if (group->m_members.IsEmpty()) {
        delete group;
        return nullptr;
    }
    return group;
}

}  // namespace

// Common end of the replacement edits. It owns the record from here on: deleted when nothing was
// converted, otherwise passed to PushReplaceRecord. The steps after that bring extent, selection,
// cursor and views in line with the new objects.
int CDrawingDoc::FinishReplacement(int converted, CUndoRecord* record, const StitchCursorState& cursor) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || !converted) {
        delete record;
        if (view) view->m_cursor.MarkCurrent(1);
        return 0;
    }
    // The first new position is copied out before PushReplaceRecord takes the record, because the
    // record is not to be read after that.
    ObjectIndexPair first{-1, -1};
    const bool hasFirst = record && !record->m_posAfter.IsEmpty();
    if (hasFirst) first = record->m_posAfter.GetHead();
    if (record) PushReplaceRecord(record, cursor);
    RecalcExtent(nullptr, 1, 1);
    view->Filter().ResetObjectFilter();
    if (view->m_nSelCount <= 0) {
        ObjectPos pos;
        // Without a recorded position, as when undo recording is off, the current object is looked
        // for through the selection. With one, its indices are turned back into a position, and if
        // that fails no object is current.
        if (!hasFirst) MakeFirstSelectedCurrent();
        else if (IndicesToPos(first, pos, 1)) SetCurrentPos(pos.layer, pos.object);
        else ClearCurrentPos();
        CObject* obj = GetCurrentObject();
        // If there is no current object, or it refuses editing, the view gets an empty position
        // and so does not point at the object that was replaced.
        view->m_curObject = obj && SetObjectEditing(obj, 1, nullptr) ? m_curPos : ObjectPos();
    } else {
        view->m_nSelCount = ApplySelectionRule(&view->m_rcSelection, 1, 0, nullptr);
        view->Selection().UpdateSelectionState(0);
    }
    view->m_cursor.Refresh();
    UpdateAllViews(nullptr, kHintRepaint, nullptr);
    view->Status().UpdatePropertyBar();
    view->Status().UpdateStatusPanes();
    return 1;
}

// Converts each given object that has outlines, all under one undo record. The result is 1 as soon
// as one object was exchanged; the others stay in place.
int CDrawingDoc::ConvertToGraphics(const CObjectPosArray& positions) {
    if (positions.IsEmpty()) return 0;
    CDrawingView* view = GetFirstDrawingView();
    if (!view) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CObjectPosList pairs;
    PosArrayToIndexList(positions, pairs, 1);
    // A shorter list means that some position has no index pair. The loop below walks both lists
    // in step, so it would match pairs to the wrong objects; the call ends here, before any
    // change.
    if (pairs.GetCount() < positions.GetSize()) return 0;
    CUndoRecord* record = Prepare(*this, view);
    // The fallback colour: the system foreground, which GetCurrentThreadColor may overwrite.
    // StitchColour then replaces it per object when the thread index lies within the table.
    COLORREF colour = m_sysForeColor;
    GetCurrentThreadColor(colour);
    view->Filter().ResetObjectFilter();
    int converted = 0;
    POSITION pairPos = pairs.GetHeadPosition();
    for (int i = 0; i < positions.GetSize(); ++i) {
        // Taken before any continue, so that pair and position stay matched when an object is
        // skipped.
        const ObjectIndexPair before = pairs.GetNext(pairPos);
        const ObjectPos& pos = positions[i];
        CObject* obj = GetObjectAtPos(pos);
        // Starts afresh from the fallback for each object; otherwise the colour of one object
        // could carry over to the next.
        COLORREF objectColour = colour;
        int index = 0;
        StitchColour(*this, obj, objectColour, index);
        // An object without outlines stays as it is: an empty group in its
        // place would lose it.
        CGroup* group = OutlineCopies(obj, objectColour, index);
        if (!group) continue;
        if (view->m_nSelCount > 0) SelectDrawObject(group, 1, nullptr);
        if (!GetLayerAt(pos.layer)->ReplaceObject(pos.object, group, 0, record, before.layer)) {
            delete group;
            continue;
        }
        // The layer numbered the object as it stands after the earlier
        // replacements of this call; undo needs its number from before.
        if (record) record->m_posBefore.SetAt(record->m_posBefore.GetTailPosition(), before);
        converted = 1;
    }
    return FinishReplacement(converted, record, cursor);
}

int CDrawingDoc::RecognizeCurrentTape() {
    Frame f;
    if (!Begin(*this, f) || ObjectTypeOf(f.current) != ObjectType::Tape) return 0;
    // Recognition runs on a clone, so the tape in the design stays as it is until ReplaceWith
    // exchanges it. The clone is deleted before the result is used, so the result must not refer
    // to it.
    CObject* copy = CloneObject(f.current);
    if (!copy) return 0;
    CObject* result = static_cast<CTape*>(copy)->RecognizeStitches();
    delete copy;
    return result ? ReplaceWith(*this, f, result) : NothingReplaced(*this, f);
}

// Builds a group of parts in a way that depends on the object's type, then puts the simplified
// group in the object's place. Types without such a way return 0 with nothing touched.
int CDrawingDoc::SeparateCurrentObject() {
    Frame f;
    if (!Begin(*this, f)) return 0;
    const ObjectType type = ObjectTypeOf(f.current);
    const auto* run = dynamic_cast<const CStitchRun*>(f.current);
    CGroup* parts = nullptr;
    if (type == ObjectType::EdCurve) {
        auto* curve = static_cast<CEdCurve*>(f.current);
        CSeparateEdCurveDlg dlg;
        dlg.m_pCurve = curve;
        // Cancelling leaves before Prepare has run, so there is no highlight to restore and no
        // record to free.
        if (dlg.DoModal() != IDOK) return 0;
        parts = curve->MakeSeparateCurves(dlg.m_bAll, dlg.m_bFirstSide, dlg.m_bBaseline, dlg.m_bSecondSide);
    } else if (type == ObjectType::DupFill) {
        parts = static_cast<CDupFill*>(f.current)->BuildObjectCopies();
    } else if (type == ObjectType::Text) {
        parts = static_cast<const CText*>(f.current)->ConvertToStitchGroup(nullptr);
    } else if (run && run->HasTextGuide()) {
        // Each character becomes an object stitched like the one it leaves.
        parts = run->GetTextGuide()->ConvertToStitchGroup(f.current);
    } else {
        return 0;
    }
    // Simplify may hand back another object than the group it was given, so only its result is
    // used from here on.
    CObject* result = parts ? CGroup::Simplify(parts) : nullptr;
    return result ? ReplaceWith(*this, f, result) : NothingReplaced(*this, f);
}

// Puts the caller's object in place of the current one. Ownership shows in *holder, not in the
// return value: if the early checks fail the pointer is left and the caller still owns the object;
// once it is null the object has been taken, even if the layer then refuses it and 0 is returned.
int CDrawingDoc::ReplaceCurrentByResult(CObject** holder) {
    Frame f;
    if (!holder || !*holder || !Begin(*this, f)) return 0;
    CObject* result = *holder;
    if (ObjectTypeOf(result) == ObjectType::Group) {
        result = CGroup::Simplify(result);
        *holder = nullptr;
    }
    if (!result) return NothingReplaced(*this, f);
    *holder = nullptr;
    return ReplaceWith(*this, f, result);
}

// The split is tried on a clone. If it fails, the clone is deleted and the design is unchanged; if
// it succeeds, the clone replaces the original as one undo step.
int CDrawingDoc::ConvertToTwoRailInput() {
    Frame f;
    if (!Begin(*this, f)) return 0;
    CObject* copy = CloneObject(f.current);
    if (!copy) return 0;
    auto* run = dynamic_cast<CStitchRun*>(copy);
    if (!run || !run->SplitCompositeOutline(1)) {
        delete copy;
        return 0;
    }
    return ReplaceWith(*this, f, copy);
}

int CDrawingDoc::SplitAtStitchCursor() {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || view->m_nSelCount != 1) return 0;
    Frame f;
    if (!Begin(*this, f)) return 0;
    CStitchCursor& cursor = view->m_cursor;
    // Both halves are found through the cursor's mark on its current point.
    cursor.MarkCurrent(1);
    CObject* result = nullptr;
    if (ObjectTypeOf(f.current) == ObjectType::Group) {
        auto* first = new CGroup;
        auto* second = new CGroup;
        // On failure the two halves have not yet joined a parent group, so they must be freed one
        // by one.
        if (!static_cast<CGroup*>(f.current)->SplitAtCursor(first, second)) {
            delete first;
            delete second;
            return 0;
        }
        auto* pair = new CGroup;
        pair->AddObject(first);
        pair->AddObject(second);
        pair->RecalcBounds();
        pair->RemoveEmptyStitchMembers();
        result = CGroup::Simplify(pair);
    } else {
        CStitch* stitch = GetObjectStitch(f.current);
        ObjectPath path = cursor.m_state.path;
        // The cursor's block and point nodes name points of this object only
        // when the cursor stands on it; the container checks them as well.
        if (stitch && stitch->HasSelection() && path.layerPos == m_curPos.layer && path.objectPos == f.node)
            result = stitch->SplitAtPathOf(f.current, path, 0);
    }
    // Without a result Prepare has not run, so the edit can end without FinishReplacement.
    return result ? ReplaceWith(*this, f, result) : 0;
}

// Exchanges the current object within its own list node. On 0 the caller keeps obj; on 1 the layer
// holds it, and the old object has gone to the undo record or been deleted.
int CDrawingDoc::ReplaceCurrentInPlace(CObject* obj) {
    CDrawingView* view = GetFirstDrawingView();
    if (!obj || !view || (view->m_nSelCount != 1 && !view->HasCurrentObject())) return 0;
    CObject* old = GetCurrentObject();
    if (!old) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    ObjectIndexPair pair{};
    // The last check that can fail, made before the list is touched.
    if (!PosToIndices(m_curPos, pair, 1)) return 0;
    CUndoRecord* record = m_bUndoRecording ? new CUndoRecord(view->Editing().m_nUndoDone) : nullptr;
    if (record) record->m_posBefore.AddTail(pair);
    GetLayerAt(m_curPos.layer)->m_objects.SetAt(m_curPos.object, obj);
    // The new object's rectangle becomes the selection rectangle, and serves again below as the
    // second repaint hint.
    GetObjectRect(obj, view->m_rcSelection);
    if (view->m_nSelCount == 1) {
        SelectDrawObject(obj, 1, nullptr);
        view->Selection().UpdateSelectionState(1);
    } else {
        SetObjectEditing(obj, 1, nullptr);
        view->m_curObject = m_curPos;
    }
    // When both objects are of category 0, repainting the old and the new rectangle is enough. If
    // either is of another category, the stitch cursor is reset and everything is repainted.
    const bool bothOutlines = GetObjectCategory(ObjectTypeOf(old)) == 0 && GetObjectCategory(ObjectTypeOf(obj)) == 0;
    if (bothOutlines) {
        RECT oldRect{};
        GetObjectRect(old, oldRect);
        CRectHint oldHint(oldRect), newHint(view->m_rcSelection);
        UpdateAllViews(nullptr, kHintDesignRect, &oldHint);
        UpdateAllViews(nullptr, kHintDesignRect, &newHint);
    } else {
        view->m_cursor.Reset(1);
        UpdateAllViews(nullptr, kHintRepaint, nullptr);
    }
    view->Status().UpdatePropertyBar();
    // Must come before the old object is deleted or recorded, since it still reads its stitches.
    if (const CStitch* stitch = GetObjectStitch(old); stitch && stitch->HasSelection())
        view->m_cursor.ClearCurrentPosition();
    if (!record) {
        delete old;
        return 1;
    }
    SetObjectSelectEdit(old, 1, 0, 1, 0, nullptr);
    // The old object lives on in the record, so its point selection is cleared before it is
    // stored.
    ClearGroupOrStitchPointSelection(old);
    record->m_objects.AddTail(old);
    // The node was reused, so the object has the same indices before and after, and one pair
    // serves both lists.
    record->m_posAfter.AddTail(pair);
    PushReplaceRecord(record, cursor);
    return 1;
}

// Returns the old object, which the caller now has to keep or free. Null from the early checks
// means that nothing was swapped and obj is still the caller's. No undo record is made and no view
// is updated here.
CObject* CDrawingDoc::SwapObjectAt(const ObjectPos& pos, CObject* obj, int recalcExtent) {
    if (!pos.layer || !pos.object) return nullptr;
    CLayer* layer = GetLayerAt(pos.layer);
    if (!layer || layer->m_objects.IsEmpty()) return nullptr;
    CObject* old = layer->m_objects.GetAt(pos.object);
    layer->m_objects.SetAt(pos.object, obj);
    // The layer's rectangle is renewed on every swap, and before the document's extent. A caller
    // making several swaps can pass 0 for recalcExtent and leave the extent until the last one.
    layer->RecalcRect();
    if (recalcExtent) RecalcExtent(nullptr, 0, 1);
    return old;
}
