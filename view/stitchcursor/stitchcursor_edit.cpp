// Editing at the stitch cursor: the edit check, moving and transforming the
// current point or the marked range, converting stitch kinds, deleting
// points (plainly or by splitting their objects) and inserting function
// codes, colour changes and new points. Every edit is one undo step: a
// record of the object that holds the point, or the document's recording
// context around a pass over the picked points.
#include <algorithm>

#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/colors.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "geometry/matrix.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchedit.h"
#include "view/drawingview.h"
#include "view/stitchcursor/stitchcursor.h"

namespace {

// These values label the undo steps: the first three describe edits within existing objects, and
// kSplitDelete is used by DeleteAndSplit, whose objects may come apart.
enum UndoType { kDeletePoints = 400, kChangePoints = 401, kInsertPoints = 402, kSplitDelete = 1500 };
constexpr UINT kIdsNoStitches = 3715;     // "总针数为零"
constexpr UINT kIdsNoObject = 3716;       // "当前针位所在对象不存在"
constexpr UINT kIdsObjectLocked = 3703;   // "当前针位对象禁止编辑或隐藏,不可编辑当前针位对象"
constexpr UINT kIdsNoPoint = 3717;        // "当前针位不存在"
constexpr UINT kIdsPointLocked = 3718;    // "当前针位不可编辑"
constexpr UINT kIdsDeletePoints = 3946;   // "删除针位"
constexpr UINT kIdsTransformPoints = 3949;  // "变换针位"
constexpr UINT kIdsConvertPoints = 4368;  // "转换针位"
constexpr UINT kIdNextStitch = 32895;       // the next-stitch command

// Right and bottom are the larger coordinates themselves, not one past them: (10, 40) and (30, 20)
// give {10, 20, 30, 40}. Two points on one horizontal line therefore give a rectangle of zero
// height.
RECT PointRect(const NeedlePoint& a, const NeedlePoint& b) {
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

// ---------------------------------------------------------------- checks

int CStitchCursor::CanEditCurrent() {
    // Shows the reason and yields 0, so that a refused check can be returned in one statement.
    auto refuse = [this](UINT id) {
        MessageBox(m_pView, LoadResString(id, 0), g_strAppTitle, MB_OK | MB_ICONWARNING);
        return 0;
    };
    // The checks run from the design down to the point, and the first failure decides which
    // message is shown. Callers may dereference GetCurrentPoint() after a result of 1, since a
    // missing point is refused here.
    if (m_state.total <= 0) return refuse(kIdsNoStitches);
    CObject* obj = GetCurrentStitchObject();
    if (!obj) return refuse(kIdsNoObject);
    // Without a view there are no filter settings: the object is then checked with a null request
    // and the point with a null filter.
    ObjectCriteria* filter = nullptr;
    PickRequest request;
    StitchPickSettings settings;
    if (m_pView) {
        m_pView->Filter().ResetObjectFilter();
        filter = &m_pView->Filter().m_filter;
        settings.criteria = filter;
        request.pTypeFilter = &m_pView->m_typeSwitches;
        request.pStitchPick = &settings;
    }
    if (!IsObjectSelectable(obj, m_pView ? &request : nullptr)) return refuse(kIdsObjectLocked);
    const NeedlePoint* point = GetCurrentPoint();
    if (!point) return refuse(kIdsNoPoint);
    // Only stitches and jumps are put to the stitch filter. A colour change or function code
    // passes once its object is selectable.
    if (point->IsStitchOrJump() && !point->ShownByFilter(filter)) return refuse(kIdsPointLocked);
    return 1;
}

// ---------------------------------------------------------------- neighbours

void CStitchCursor::UpdateNeighbourPoints() {
    // On return the three pointers are either all set or all null. They point straight into the
    // stitch data, so they have to be found again after points are inserted or removed.
    m_pPrevPoint = m_pNextPoint = nullptr;
    m_pAnchorPoint = GetCurrentPoint();
    if (!m_pAnchorPoint || !m_pAnchorPoint->IsStitchOrJump()) {
        m_pAnchorPoint = nullptr;
        return;
    }
    // The search moves the path it is given, so it works on a copy. The copy is taken afresh for
    // the second search, which would otherwise start from the previous stitch.
    ObjectPath probe = m_state.path;
    m_pPrevPoint = PathToPreviousRealStitch(probe) ? GetPointAt(probe) : nullptr;
    probe = m_state.path;
    m_pNextPoint = PathToNextRealStitch(probe) ? GetPointAt(probe) : nullptr;
    // At an end of the design the point stands in for its missing neighbour, so the rectangle code
    // needs no special case for the first or last stitch.
    if (!m_pPrevPoint) m_pPrevPoint = m_pAnchorPoint;
    if (!m_pNextPoint) m_pNextPoint = m_pAnchorPoint;
}

// Gives, in device pixels, the rectangle around the current stitch and its two real neighbours,
// which covers the segments an edit of that stitch changes. It refreshes the neighbour pointers as
// a side effect. On a result of 0 the rectangle is all zero and callers repaint the whole view
// instead.
int CStitchCursor::GetNeighbourRect(RECT& out, int withMarkers) {
    out = {0, 0, 0, 0};
    UpdateNeighbourPoints();
    if (!m_pAnchorPoint || !m_pPrevPoint || !m_pNextPoint || !m_pView) return 0;
    RECT design = PointRect(*m_pAnchorPoint, *m_pPrevPoint);
    design.left = std::min<LONG>(design.left, m_pNextPoint->x);
    design.top = std::min<LONG>(design.top, m_pNextPoint->y);
    design.right = std::max<LONG>(design.right, m_pNextPoint->x);
    design.bottom = std::max<LONG>(design.bottom, m_pNextPoint->y);
    // Tested in design units, before zooming can change the size. A lone stitch, being its own
    // neighbour on both sides, ends here with 0.
    if (design.right == design.left && design.bottom == design.top) return 0;
    m_pView->Viewport().DesignRectToDevice(design);
    // Put in order again after the mapping, because the growth below relies on left <= right and
    // top <= bottom.
    out = NormalizedRect(design);
    if (withMarkers) {
        // Each of the three points gets room for its marker. With half = 5, a point at device x
        // 100 needs 95 to 105, and the final inflation makes that 94 to 106.
        const int half = m_pView->Viewport().GetMarkerHalfSize() + m_CurStitchPointFW;
        for (const NeedlePoint* p : {m_pAnchorPoint, m_pPrevPoint, m_pNextPoint}) {
            POINT d = {p->x, p->y};
            m_pView->Viewport().DesignToDevice(d);
            out.left = std::min<LONG>(out.left, d.x - half);
            out.top = std::min<LONG>(out.top, d.y - half);
            out.right = std::max<LONG>(out.right, d.x + half);
            out.bottom = std::max<LONG>(out.bottom, d.y + half);
        }
        // Windows leaves the right and bottom edges of a rectangle out of the repaint, so one more
        // pixel is needed to include the outermost marker pixels.
        InflateRect(&out, 1, 1);
    }
    return 1;
}

// ---------------------------------------------------------------- moving and converting

namespace {

// The object at the path's top level, its position and the undo record of
// it (null when not asked for or nothing records).
struct EditTarget {
    CObject* top = nullptr;
    CObject* object = nullptr;  // the stitch object (a group's member)
    // Has to be created before the data changes, so that it keeps the old state. It is then either
    // handed over with PushUndo or deleted when the edit fails.
    CUndoRecord* record = nullptr;
};

// Bounds of an edited stitch object and of the group holding it, then the
// design extent.
void RefreshEditedBounds(CDrawingDoc& doc, const EditTarget& t) {
    // The order runs from the inside out: the member's bounds feed the group's, and those feed the
    // design extent.
    if (t.object) RefreshObject(t.object);
    if (t.top && t.top != t.object && ObjectTypeOf(t.top) == ObjectType::Group) static_cast<CGroup*>(t.top)->RecalcBounds();
    doc.RecalcExtent(nullptr, 1, 1);
}

}  // namespace

// With a marked range the points are shifted by the difference; without one the anchor point is
// put at the target itself. From (10, 10) to (15, 8), a range moves by (+5, -2), while the single
// point ends at (15, 8). Equal points return early and leave no undo step.
void CStitchCursor::MoveRange(POINT from, POINT to, int undo) {
    CDrawingDoc* doc = GetDocument();
    if (!doc || m_state.total < 1 || (from.x == to.x && from.y == to.y)) return;
    if (m_nRangeCount > 0) {
        if (undo) doc->SetUndoContext(1, kChangePoints, 0);
        // The pass works on a copy of the count, because the same points stay picked after the
        // move and m_nRangeCount must keep its value.
        int budget = m_nRangeCount;
        doc->MoveMarkedStitches(to.x - from.x, to.y - from.y, budget);
        if (undo) doc->SetUndoContext(0, 0, 0);
        doc->RecalcExtent(nullptr, 1, 1);
        UpdateRangeRect();
        Invalidate();
    } else {
        // The single move needs an earlier UpdateNeighbourPoints (GetNeighbourRect also calls it).
        // Without an anchor nothing is changed or recorded.
        if (!m_pAnchorPoint) return;
        EditTarget t{doc->GetObjectAtPos({m_state.path.layerPos, m_state.path.objectPos}), GetCurrentStitchObject()};
        if (undo && m_pView && t.top)
            t.record = m_pView->Editing().CreateUndoRecord(t.top, m_state.path.layerPos, m_state.path.objectPos, kChangePoints, 0, 0);
        m_pAnchorPoint->x = to.x;
        m_pAnchorPoint->y = to.y;
        doc->SetModifiedFlag(1);
        doc->UpdateFrameTitle();
        if (t.record) doc->PushUndo(t.record);
        if (undo) doc->SetUndoContext(0, 0, 0);
        RefreshEditedBounds(*doc, t);
        Invalidate();
    }
    if (m_pView) m_pView->Status().UpdateStatusPanes();
}

// Works like MoveRange, but applies a matrix to the picked points or to the anchor point, and
// gives the undo step its own name. The single case again depends on UpdateNeighbourPoints having
// set the anchor.
void CStitchCursor::TransformRange(const AffineMatrix& m, int undo) {
    CDrawingDoc* doc = GetDocument();
    if (!doc || m_state.total < 1) return;
    if (m_nRangeCount > 0) {
        if (undo) {
            doc->SetUndoContext(1, kChangePoints, 0);
            doc->SetUndoName(LoadResString(kIdsTransformPoints, 0));
        }
        int budget = m_nRangeCount;
        doc->TransformMarkedStitches(m, budget);
        if (undo) doc->SetUndoContext(0, 0, 0);
        doc->RecalcExtent(nullptr, 1, 1);
        UpdateRangeRect();
        Invalidate();
    } else {
        if (!m_pAnchorPoint || !m_pAnchorPoint->IsStitchOrJump()) return;
        EditTarget t{doc->GetObjectAtPos({m_state.path.layerPos, m_state.path.objectPos}), GetCurrentStitchObject()};
        if (undo && m_pView && t.top) {
            t.record = m_pView->Editing().CreateUndoRecord(t.top, m_state.path.layerPos, m_state.path.objectPos, kChangePoints, 0, 0);
            doc->SetUndoName(LoadResString(kIdsTransformPoints, 0));
            // This path pushes a ready-made record instead of recording through an open context,
            // so the name is also written into the record.
            if (t.record) t.record->m_strName = LoadResString(kIdsTransformPoints, 0);
        }
        m_pAnchorPoint->Transform(m);
        doc->SetModifiedFlag(1);
        doc->UpdateFrameTitle();
        if (t.record) doc->PushUndo(t.record);
        if (undo) doc->SetUndoContext(0, 0, 0);
        RefreshEditedBounds(*doc, t);
        Invalidate();
    }
    if (m_pView) m_pView->Status().UpdateStatusPanes();
}

// Replaces one kind and code by another. Returns 1 when the pass ran or there was nothing to work
// on, 0 without a current point, and 2 when the current point has a different kind or code. With a
// marked range the result is 1 however many points matched.
int CStitchCursor::ConvertStitches(int kind, int code, int newKind, int newCode, int undo) {
    CDrawingDoc* doc = GetDocument();
    if (!doc || m_state.total <= 0) return 1;
    const CString name = LoadResString(kIdsConvertPoints, 0);
    if (m_nRangeCount > 0) {
        if (undo) {
            doc->SetUndoContext(1, kChangePoints, 0);
            doc->SetUndoName(name);
        }
        int budget = m_nRangeCount;
        doc->ConvertMarkedStitches(kind, code, newKind, newCode, budget);
        if (undo) doc->SetUndoContext(0, 0, 0);
        doc->RecalcExtent(nullptr, 1, 1);
        Invalidate();
        if (m_pView) m_pView->Status().UpdateStatusPanes();
        return 1;
    }
    NeedlePoint* p = GetCurrentPoint();
    if (!p) return 0;
    // Both values must match: asked for kind 1 with code 5, a point of kind 1 with code 7 gives 2.
    // The test comes before the record is created, so there is nothing to release.
    if (p->kind != kind || p->code != code) return 2;
    EditTarget t{doc->GetObjectAtPos({m_state.path.layerPos, m_state.path.objectPos}), GetCurrentStitchObject()};
    if (undo && m_pView && t.top) {
        t.record = m_pView->Editing().CreateUndoRecord(t.top, m_state.path.layerPos, m_state.path.objectPos, kChangePoints, 0, 0);
        doc->SetUndoName(name);
        if (t.record) t.record->m_strName = name;
    }
    // Must be read before the kind is overwritten, as it is compared with the new state below.
    const bool wasReal = p->IsStitchOrJump() != 0;
    // The point stores bytes, so only the low eight bits of the arguments are kept: 300 would
    // become 44.
    p->kind = static_cast<BYTE>(newKind);
    p->code = static_cast<BYTE>(newCode);
    doc->SetModifiedFlag(1);
    doc->UpdateFrameTitle();
    if (t.record) doc->PushUndo(t.record);
    if (undo) doc->SetUndoContext(0, 0, 0);
    // The point has not moved. The bounds need rebuilding only when it changes between a stitch or
    // jump and some other kind; turning a stitch into a jump leaves them as they were.
    if (wasReal != (p->IsStitchOrJump() != 0)) RefreshEditedBounds(*doc, t);
    Invalidate();
    if (m_pView) m_pView->Status().UpdateStatusPanes();
    return 1;
}

// ---------------------------------------------------------------- deleting

void CStitchCursor::AfterAllDeleted() {
    // Has to come before Clear, since the container is found through the cursor's current path.
    if (CStitch* stitch = GetStitchContainerAt(m_state.path)) stitch->SetHasSelection(0);
    Clear();
    m_nRangeCount = 0;
    ResetRange();
    Invalidate();
    UpdatePanes();
    if (CMainFrame* frame = GetMainFrame()) frame->ShowMonoColorDialog(1, 0, 0);
}

// Deletes the marked range if there is one, else the current point. The result is the number of
// points removed, so it is also 0 when only a code was taken off a point. The list of changed
// objects is emptied first and stays empty in that case.
int CStitchCursor::Delete(int undo, CObjectPosArray* changed, bool forward) {
    CDrawingDoc* doc = GetDocument();
    if (changed) changed->RemoveAll();
    if (!doc || m_state.total < 1) return 0;
    if (m_nRangeCount > 0) return DeleteRange(undo, changed, forward);
    NeedlePoint* point = GetCurrentPoint();
    const ObjectPos pos{m_state.path.layerPos, m_state.path.objectPos};
    EditTarget t{doc->GetObjectAtPos(pos), GetCurrentStitchObject()};
    // A point carrying a code (a sequin on a stitch) loses the code first;
    // "no code" is 255, so that nothing reaches the machine as a code.
    if (forward && point && point->code >= 2 && point->code <= 254 && (point->x || point->y)) {
        if (undo && m_pView && t.top)
            t.record = m_pView->Editing().CreateUndoRecord(t.top, pos.layer, pos.object, kChangePoints, 0, 0);
        // The point stays in the design, so total and current number do not change and the step is
        // recorded as a change, not a deletion. Pressing Delete again finds code 255, outside 2 to
        // 254, and goes on to remove the point.
        point->code = kCodeNone;
        doc->SetModifiedFlag(1);
        if (t.record) doc->PushUndo(t.record);
        if (undo) doc->SetUndoContext(0, 0, 0);
        ShowCurrent(nullptr);
        return 0;
    }
    if (!CanEditCurrent()) return 0;
    if (undo && m_pView && t.top) t.record = m_pView->Editing().CreateUndoRecord(t.top, pos.layer, pos.object, kDeletePoints, 0, 0);
    RECT area;
    // Must be measured while the point still exists, because its two old segments are what has to
    // be repainted.
    const int haveArea = GetNeighbourRect(area, 1);
    const ObjectPath deleted = m_state.path;
    // A copy, because its kind and position are needed after the point has been removed from the
    // container.
    const NeedlePoint before = *point;
    // The cursor leaves the point silently: the following stitch takes its
    // number (Backspace: the previous one).
    int moved = 0;
    // The cursor steps off before the deletion, so that its path does not name a removed point. At
    // the end of the design it steps the other way; only a design of one point leaves moved at 0.
    if (forward ? CanStepForward(1) : CanStepBack(1)) {
        forward ? StepForward(1, 0) : StepBack(1, 0);
        moved = forward ? 1 : -1;
    } else if (forward ? CanStepBack(1) : CanStepForward(1)) {
        forward ? StepBack(1, 0) : StepForward(1, 0);
        moved = forward ? -1 : 1;
    }
    CStitch* stitch = t.object ? GetObjectStitch(t.object) : nullptr;
    ObjectPath probe = deleted;
    const int ok = stitch && stitch->DeletePointAtPath(probe);
    if (ok) {
        if (changed) changed->Add(pos);
        doc->SetModifiedFlag(1);
        if (t.record) doc->PushUndo(t.record);
        if (before.IsColorChange()) doc->PropagateBlockAttributes();
        m_state.total -= 1;
        // With 10 points and the cursor on 4, Delete steps to 5, and the removal turns that into 4
        // of 9. Backspace steps to 3, which lies before the gap and keeps its number. Delete on
        // point 10 steps back to 9 and likewise needs no correction.
        if (moved == 1) m_state.current -= 1;
        UpdateFirstPath();
        UpdateLastPath();
        RECT bounds;
        // A point strictly inside the rectangle did not define any of its edges, so the bounds can
        // stay. With edges at 0 and 100, a point at x = 100 forces a recalculation and one at 99
        // within the height does not. If no rectangle is available, the bounds are rebuilt.
        const bool inside = GetObjectRect(t.object, bounds) && before.x > bounds.left && before.x < bounds.right &&
                            before.y > bounds.top && before.y < bounds.bottom;
        if (before.IsStitchOrJump() && !inside) RefreshEditedBounds(*doc, t);
    } else {
        delete t.record;
    }
    if (undo) doc->SetUndoContext(0, 0, 0);
    if (!ok) return 0;
    if (m_state.total <= 0) {
        AfterAllDeleted();
        return 1;
    }
    if (!moved) {
        MarkCurrent(0);
        if (forward) PlaceOnLast();
        else if (CanGoToStart()) PlaceOnFirst();
        m_state.current = forward ? m_state.total : 1;
    }
    m_bScrollPending = 1;
    m_nScrollMode = 1;
    // Without a neighbour rectangle, as for a deleted function code, the null argument repaints
    // the whole view.
    ShowCurrent(haveArea ? &area : nullptr);
    return 1;
}

// Removes the picked points in one pass and returns how many went. A cursor standing on a picked
// point is first moved to an unpicked one, so that its mark outlives the removal and the new
// number can be counted from it.
int CStitchCursor::DeleteRange(int undo, CObjectPosArray* changed, bool forward) {
    CDrawingDoc* doc = GetDocument();
    bool noUnpicked = false;
    if (const NeedlePoint* p = GetCurrentPoint(); p && p->IsPicked()) {
        if (!CanEditCurrent()) return 0;
        ObjectPath to = m_state.path;
        // Delete looks ahead first and Backspace looks behind; each tries the other direction when
        // the first finds nothing.
        const bool found = forward ? PathToNextUnpicked(to) || PathToPreviousUnpicked(to)
                                   : PathToPreviousUnpicked(to) || PathToNextUnpicked(to);
        if (found) {
            // MarkCurrent works on the current path, so the old point must lose its mark before
            // the path is replaced.
            MarkCurrent(0);
            SetCurrentPath(to);
        } else {
            noUnpicked = true;
        }
    }
    int count = 0;
    if (m_state.total > 0 && m_nRangeCount > 0) {
        if (undo) doc->SetUndoContext(1, kDeletePoints, 0);
        int budget = m_nRangeCount;
        doc->RemoveMarkedStitches(budget, 1, changed);
        // The pass counts the budget down for the points it removes. With 12 picked and 2 left
        // over, 10 were removed, and the total drops by 10.
        count = m_nRangeCount - budget;
        if (undo) doc->SetUndoContext(0, 0, 0);
        if (count > 0) doc->RecalcExtent(nullptr, 1, 1);
        doc->PropagateBlockAttributes();
        m_state.total -= count;
        m_nRangeCount = 0;
        m_rcRange = {0, 0, 0, 0};
    }
    if (m_state.total <= 0) {
        AfterAllDeleted();
        return count;
    }
    UpdateFirstPath();
    UpdateLastPath();
    // If no unpicked point was found, or the mark is gone from the data, the cursor goes to the
    // first remaining point.
    if (noUnpicked || !RestoreMarkedStitch()) {
        MarkCurrent(0);
        PlaceOnFirst();
    }
    // Picked points may have lain on both sides of the cursor, so the number is counted again from
    // the mark instead of being derived from the old one. It is kept at 1 or more because the
    // design still has points.
    m_state.current = std::max(1, doc->CountStitchesToMark());
    ShowCurrent(nullptr);
    return count;
}

// Deletes through SplitOffMarkedStitches, which works on picked points. Without a range the
// current point is therefore picked for the occasion, and both cases share one path. Returns 1 on
// success, not a count.
int CStitchCursor::DeleteAndSplit(CObjectPosArray* changed, int backward) {
    CDrawingDoc* doc = GetDocument();
    if (changed) changed->RemoveAll();
    if (!doc || m_state.total < 1) return 0;
    const int oldNumber = m_state.current;
    int before = 0;
    int budget = 0;
    bool pickedOwn = false;
    if (m_nRangeCount > 0) {
        // Counts the picked points ahead of the cursor while they still exist; the new cursor
        // number is derived from this.
        doc->CountSelectedToMark(before);
        const NeedlePoint* p = GetCurrentPoint();
        // The edit check concerns the cursor's own point, so it is made only when that point is
        // among those to be deleted.
        if (p && p->IsPicked() && !CanEditCurrent()) return 0;
        budget = m_nRangeCount;
    } else {
        if (!CanEditCurrent()) return 0;
        // The current point is picked for the split and leaves with it.
        CStitch* stitch = GetStitchContainerAt(m_state.path);
        ObjectPath probe = m_state.path;
        if (!stitch || !stitch->SetPickedAtPath(probe, 1)) return 0;
        pickedOwn = true;
        budget = 1;
    }
    const NeedlePoint* current = GetCurrentPoint();
    // Read before the split, after which the point may no longer exist. Removing a colour change
    // affects the blocks that follow.
    const bool colourChange = current && current->IsColorChange();
    // The split may rearrange the objects, so the cursor is carried over by number and not by its
    // mark or path.
    MarkCurrent(0);
    const int count = budget;
    doc->SetUndoContext(1, kSplitDelete, 0);
    doc->SetUndoName(LoadResString(kIdsDeletePoints, 0));
    const int split = doc->SplitOffMarkedStitches(budget, changed);
    doc->SetUndoContext(0, 0, 0);
    if (!split) {
        // Nothing was split off, so the temporary pick is taken back and the mark restored,
        // leaving the point as it was found.
        if (pickedOwn) {
            CStitch* stitch = GetStitchContainerAt(m_state.path);
            ObjectPath probe = m_state.path;
            if (stitch) stitch->SetPickedAtPath(probe, 0);
        }
        MarkCurrent(1);
        return 0;
    }
    if (colourChange || m_nRangeCount > 0) doc->PropagateBlockAttributes();
    const int total = doc->CountDesignStitches();
    m_nRangeCount = 0;
    m_rcRange = {0, 0, 0, 0};
    if (total <= 0) {
        AfterAllDeleted();
        return 1;
    }
    // For a single point at 20, the following point moves up and takes number 20; Backspace goes
    // to 19. For a range with 6 picked points before the cursor, 20 becomes 14, or 13 for
    // Backspace. Refresh clamps the number to the new total.
    m_state.current = pickedOwn ? oldNumber - (backward ? 1 : 0) : oldNumber - before - (backward ? 1 : 0);
    if (m_state.current < 1) m_state.current = 1;
    (void)count;
    // For a single point the repaint is left to ShowCurrent below, after the scroll request is
    // set. For a range Refresh repaints the view itself.
    Refresh(pickedOwn ? 0 : 1, nullptr);
    if (pickedOwn) {
        m_bScrollPending = 1;
        m_nScrollMode = 1;
        ShowCurrent(nullptr);
    }
    return 1;
}

// ---------------------------------------------------------------- inserting

int CStitchCursor::InsertStitch(int kind, int code, int undo, int advance) {
    CDrawingDoc* doc = GetDocument();
    CObject* obj = GetCurrentStitchObject();
    CStitch* stitch = obj ? GetObjectStitch(obj) : nullptr;
    if (!doc || !stitch || !GetCurrentPoint()) return 0;
    EditTarget t{doc->GetObjectAtPos({m_state.path.layerPos, m_state.path.objectPos}), obj};
    if (undo && m_pView && t.top)
        t.record = m_pView->Editing().CreateUndoRecord(t.top, m_state.path.layerPos, m_state.path.objectPos, kInsertPoints, 0, 0);
    // The insertion gets a copy of the path, so the cursor itself stays where it is.
    ObjectPath probe = m_state.path;
    const NeedlePoint* inserted = stitch->InsertCodeAtPath(probe, kind, code);
    if (inserted) {
        if (t.record) doc->PushUndo(t.record);
        m_state.total += 1;
        UpdateFirstPath();
        UpdateLastPath();
        doc->SetModifiedFlag(1);
        if (m_pView) {
            // The new point sits at the current real stitch: the area of its
            // mark there is repainted.
            RECT area;
            if (GetNeighbourRect(area, 1) && m_pView->GetSafeHwnd()) m_pView->InvalidateRect(&area, FALSE);
            else Invalidate();
            m_pView->Status().UpdateStitchInfoPane();
        }
    } else {
        delete t.record;
    }
    if (undo) doc->SetUndoContext(0, 0, 0);
    if (!inserted) return 0;
    // The next-stitch command puts the cursor on the new point, with the
    // panes held and the scroll of every stitch step.
    if (advance) {
        // SendMessage returns only after the command has been handled, so the cursor has already
        // moved when this function returns.
        if (m_pView) m_pView->SendMessage(WM_COMMAND, kIdNextStitch);
        else StepForward(1, 1);
    }
    return 1;
}

int CStitchCursor::InsertColorChange(int colour, int undo) {
    const int inserted = InsertColorChangeAt(m_state.path, colour, 1, undo);
    // The result is also 0 when an existing colour change merely took the new colour; the dialog
    // is refreshed only for an added point.
    if (inserted)
        if (CMainFrame* frame = GetMainFrame()) frame->ShowMonoColorDialog(1, 0, 0);
    return inserted;
}

// Sets a colour at a given path, which need not be the cursor's. The result is 1 only if points
// were added; a mere recolouring returns 0, although it is recorded for undo and marks the
// document as modified.
int CStitchCursor::InsertColorChangeAt(const ObjectPath& path, int colour, int redraw, int undo) {
    CDrawingDoc* doc = GetDocument();
    CObject* obj = GetStitchObjectAt(path);
    CStitch* stitch = obj ? GetObjectStitch(obj) : nullptr;
    if (!doc || !stitch || !GetPointAt(path)) return 0;
    EditTarget t{doc->GetObjectAtPos({path.layerPos, path.objectPos}), obj};
    if (undo && m_pView && t.top)
        t.record = m_pView->Editing().CreateUndoRecord(t.top, path.layerPos, path.objectPos, kInsertPoints, 0, 0);
    ObjectPath probe = path;
    int added = 0;
    const NeedlePoint* accepted = stitch->SetColourAtPath(probe, colour, &added);
    if (accepted) {
        // A block that already began with a colour change only takes the
        // new colour: still a change the step must be able to undo.
        if (t.record) doc->PushUndo(t.record);
        // The document has the record now. Clearing the pointer makes the delete at the end apply
        // only to a record that was not pushed.
        t.record = nullptr;
        if (added > 0) {
            m_state.total += added;
            UpdateFirstPath();
            UpdateLastPath();
            // The new point may lie before the cursor and shift its number, so the cursor is found
            // again by its mark: inserting at 10 turns a cursor on 30 into 31.
            if (!RestoreMarkedStitch()) PlaceOnLast();
        }
        if (redraw && m_pView) {
            m_pView->Status().UpdateStitchInfoPane();
            RECT rect;
            // A new colour can affect many stitches after the change, so the whole top-level
            // object is repainted, not just the surroundings of one point.
            if (GetObjectRect(t.top, rect) && m_pView->GetSafeHwnd()) {
                m_pView->Viewport().DesignRectToDevice(rect);
                rect = NormalizedRect(rect);
                InflateRect(&rect, 2, 2);
                m_pView->InvalidateRect(&rect, FALSE);
                m_pView->Renderer().InvalidateRepeatCopies(&rect);
            } else {
                Invalidate();
            }
        }
        doc->SetModifiedFlag(1);
    }
    delete t.record;
    if (undo) doc->SetUndoContext(0, 0, 0);
    return accepted && added > 0 ? 1 : 0;
}

// Inserts a stitch or jump at a design position and makes it the current point. The mark is moved
// in the data first, and the cursor then follows it.
int CStitchCursor::InsertPointAt(int x, int y, int undo, int jump) {
    CDrawingDoc* doc = GetDocument();
    CObject* obj = GetCurrentStitchObject();
    CStitch* stitch = obj ? GetObjectStitch(obj) : nullptr;
    if (!doc || m_state.total <= 0 || !stitch || !GetCurrentPoint()) return 0;
    RECT area;
    // Taken before the insertion, while the neighbours are still the old ones, so that the segment
    // being replaced is repainted too.
    const int haveArea = GetNeighbourRect(area, 1);
    EditTarget t{doc->GetObjectAtPos({m_state.path.layerPos, m_state.path.objectPos}), obj};
    if (undo && m_pView && t.top)
        t.record = m_pView->Editing().CreateUndoRecord(t.top, m_state.path.layerPos, m_state.path.objectPos, kInsertPoints, 0, 0);
    // The old mark has to go first, so that the search below finds the new point and not the old
    // one.
    MarkCurrent(0);
    ObjectPath probe = m_state.path;
    NeedlePoint* inserted = stitch->InsertStitchAtPath(probe, x, y, jump ? 1 : 0);
    if (inserted) {
        if (t.record) doc->PushUndo(t.record);
        // Marked directly, because the cursor's path does not name the new point yet. The point's
        // bit and the container's flag together form the mark that RestoreMarkedStitch looks for.
        inserted->SetSelected(1);
        stitch->SetHasSelection(1);
        RefreshEditedBounds(*doc, t);
        m_state.total = doc->CountDesignStitches();
        UpdateFirstPath();
        UpdateLastPath();
        if (!RestoreMarkedStitch()) PlaceOnLast();
        // The repaint covers the old and the new surroundings: with 100 to 140 before and 120 to
        // 180 after, the width becomes 100 to 180.
        RECT shown = area;
        if (GetNeighbourRect(area, 1)) {
            if (haveArea) {
                shown.left = std::min(shown.left, area.left);
                shown.top = std::min(shown.top, area.top);
                shown.right = std::max(shown.right, area.right);
                shown.bottom = std::max(shown.bottom, area.bottom);
            } else {
                shown = area;
            }
        }
        // GetNeighbourRect zeroes its rectangle when it fails, so if neither call gave an area the
        // width is 0 and the whole view is repainted.
        ShowCurrent(haveArea || shown.right > shown.left ? &shown : nullptr);
        doc->SetModifiedFlag(1);
    } else {
        delete t.record;
        // The insertion failed and the path is unchanged, so the old point simply gets its mark
        // back.
        MarkCurrent(1);
    }
    if (undo) doc->SetUndoContext(0, 0, 0);
    return inserted ? 1 : 0;
}
