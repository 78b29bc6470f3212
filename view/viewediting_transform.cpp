// Moves, scales, turns and mirrors of the selection or the current object:
// the property bar's requests, the keyboard nudge and the frame drags all
// end in ApplyMatrixToSelection.
#include <cmath>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/settings.h"
#include "document/undorecord.h"
#include "foundation/restext.h"
#include "geometry/distance.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/viewediting.h"

namespace {
// Undo type shared by every kind of request here, for the selection and for a single object alike.
constexpr int kTransformStep = 1;
constexpr UINT kIdTransformStepName = 3959;
// A few rounding steps of a double around 1.0: a computed factor that should be 1 counts as no
// change, while 1.0001 still scales.
constexpr double kUnitScaleEpsilon = 1e-15;
constexpr int kCapsLockFactor = 10;
// Compared with TransformRequest::kind, so whoever fills in a request depends on these numbers.
// Any other kind is refused.
enum { kMove = 0, kScale = 1, kRotate = 2, kMirrorLeftRight = 3, kMirrorTopBottom = 4 };

// The matrix of one request; false when it changes nothing.
bool BuildRequestMatrix(const TransformRequest& r, POINT rotationCentre, AffineMatrix& m) {
    // Set before any check, so that m holds the identity even when the result is false.
    MatrixIdentity(m);
    // values[1] and values[2] are the fixed point of scales and mirrors. A turn has its angle in
    // values[0] and takes its centre from rotationCentre instead.
    const double cx = r.values[1];
    const double cy = r.values[2];
    switch (r.kind) {
    case kMove:
        // Both offsets must be near zero to be refused: a move by (0, 5) goes through.
        if (IsNearZero(r.offsetX) && IsNearZero(r.offsetY)) return false;
        MatrixTranslateD(m, r.offsetX, r.offsetY);
        return true;
    case kScale:
        if (std::fabs(r.scaleX - 1.0) < kUnitScaleEpsilon && std::fabs(r.scaleY - 1.0) < kUnitScaleEpsilon)
            return false;
        MatrixScaleAboutD(m, r.scaleX, r.scaleY, cx, cy);
        return true;
    case kRotate:
        if (IsNearZero(r.values[0])) return false;
        // The design's y axis points down: a positive angle turns
        // counter-clockwise on the screen.
        MatrixRotateAboutD(m, -r.values[0], rotationCentre.x, rotationCentre.y);
        return true;
    // A mirror needs only one coordinate of its axis and has no unchanged case, so it is always
    // carried out.
    case kMirrorLeftRight: MatrixFlipHorizontal(m, cx); return true;
    case kMirrorTopBottom: MatrixFlipVertical(m, cy); return true;
    default: return false;
    }
}

}  // namespace

// Transforms the selection, or the current object when currentOnly is set or nothing is selected,
// and returns 0 if there is neither. The caller passes newCentre already carried through m; it is
// stored as it stands.
int CViewEditing::ApplyMatrixToSelection(CDC* client, const AffineMatrix& m, POINT newCentre, int currentOnly) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    CWaitCursor wait;
    int changed = 0;
    if (!currentOnly && m_view.m_nSelCount > 0) {
        RECT out = {0, 0, 0, 0};
        doc->TransformSelection(out, m, 0, 0);
        changed = 1;
    } else if (CObject* obj = doc->GetObjectAtPos(m_view.m_curObject)) {
        // The clone has to be taken before the transform, since it is the state undo needs. The
        // unique_ptr frees it at the end of this branch, so RecordEditStep only borrows it.
        std::unique_ptr<CObject> before(doc->m_bUndoRecording ? CloneObject(obj) : nullptr);
        RECT out = {0, 0, 0, 0};
        TransformObject(obj, &m, &out, 0, 0, 0, 0);
        RecordEditStep(obj, m_view.m_curObject, before.get());
        doc->RecalcExtent(nullptr, 1, 1);
        changed = 1;
    }
    // With no target, the cursor, the frame centre and the window are left untouched.
    if (!changed) return 0;
    (void)client;
    // Stitch objects made anew by the transform count their stitches again.
    m_view.m_cursor.Resync(m_view.m_cursor.GetCurrent());
    m_view.Status().UpdateStitchInfoPane();
    m_view.Selection().RecalcSelectionFrame(1);
    // Stored after the frame is recalculated, so that the transformed centre is the value that
    // stays.
    m_view.Selection().m_ptSelCentre = newCentre;
    if (m_view.GetSafeHwnd()) m_view.Invalidate(FALSE);
    return 1;
}

// Applies the matrix of a finished handle drag. A zero flag has the frame erased first, while it
// still stands at its old place; with any other value the frame is left to the caller.
int CViewEditing::ApplyTransformToSelection(HandleTransform& rec, int flag) {
    if (!flag) m_view.Selection().EraseSelectionFrame();
    POINT centre = m_view.Selection().m_ptSelCentre;
    TransformPoint(centre, rec.matrix);
    return ApplyMatrixToSelection(nullptr, rec.matrix, centre, m_view.m_nSelCount > 0 ? 0 : 1);
}

// Turns a request into a matrix and applies it as one undo step. A selection goes through
// ApplyMatrixToSelection; the current object is transformed and recorded right here. A result of 0
// means there was no document, no target or no change, and no undo state has been touched by then.
int CViewEditing::TransformSelection(const TransformRequest& request) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    const bool selection = m_view.m_nSelCount > 0;
    CObject* current = selection ? nullptr : doc->GetObjectAtPos(m_view.m_curObject);
    if (!selection && !current) return 0;
    // Only turns use this point. A selection in frame mode turns about the frame's own rotation
    // centre; otherwise the request's centre is rounded to whole units, so 10.5 becomes 11. Scales
    // and mirrors keep the unrounded values.
    const POINT about = selection && m_view.Selection().m_nFrameMode
                            ? m_view.Selection().m_ptRotationCentre
                            : POINT{static_cast<int>(std::lround(request.values[1])),
                                    static_cast<int>(std::lround(request.values[2]))};
    AffineMatrix m;
    if (!BuildRequestMatrix(request, about, m)) return 0;
    POINT centre = m_view.Selection().m_ptSelCentre;
    TransformPoint(centre, m);
    // The context in force is put back at the end, so that an enclosing operation goes on
    // recording under its own type and name.
    UndoContext outer;
    doc->GetUndoContext(outer);
    if (selection) {
        doc->SetUndoContext(1, kTransformStep, 0);
        doc->SetUndoName(LoadResString(kIdTransformStepName, 0));
        ApplyMatrixToSelection(nullptr, m, centre, 0);
        doc->RestoreUndoContext(outer);
    } else {
        // The snapshot is of the object transformed: the view's current
        // object, which the document's current position need not still name.
        CUndoRecord* record = CreateUndoRecord(current, m_view.m_curObject.layer, m_view.m_curObject.object, kTransformStep, 0, 0);
        // The window shows the object where it goes, with its marks, and no
        // longer where it stood.
        RECT before = {0, 0, 0, 0};
        // Measured before the transform, because the old place can no longer be asked for
        // afterwards. Both rectangles are repainted below.
        GetObjectRect(current, before);
        // The returned value goes back to ShowCurrentMarks once the object has its new shape and
        // the frame is recalculated.
        const int marks = m_view.Selection().HideCurrentMarks();
        RECT out = {0, 0, 0, 0};
        TransformObject(current, &m, &out, 0, 0, 0, 0);
        // CreateUndoRecord may have refused with null; the transform then stands without an undo
        // step. It changes the undo context in either case, so the restore below must not depend
        // on the record.
        if (record) doc->PushUndo(record);
        doc->RestoreUndoContext(outer);
        RECT after = {0, 0, 0, 0};
        GetObjectRect(current, after);
        m_view.Selection().InvalidateDesignRect(before);
        m_view.Selection().InvalidateDesignRect(after);
        m_view.Selection().RecalcSelectionFrame(1);
        m_view.Selection().ShowCurrentMarks(marks);
    }
    doc->RecalcExtent(nullptr, 1, 1);
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateStatusPanes();
    return 1;
}

// Nudges by one small step along one axis, vertical when axis is nonzero. If the step comes to 4
// design units, Caps Lock makes it 40, and a negative direction gives an offset of -40.
int CViewEditing::StepSelection(int direction, int capsLock, int axis) {
    double step = axis ? ::m_dSmallMoveDeltay : ::m_dSmallMoveDeltax;
    m_view.Viewport().MmToDesign(step);
    if (capsLock) step *= kCapsLockFactor;
    TransformRequest request;
    // Only one of the two offsets is written below; the other keeps its initial value.
    TransformRequest::Init(request);
    request.kind = kMove;
    (axis ? request.offsetY : request.offsetX) = direction < 0 ? -step : step;
    return TransformSelection(request);
}

// ---------------------------------------------------------------- transformed copies

namespace {

// Undo operation types and names of the modify modes' results.
constexpr int kCopiedPointsStep = 1000;
constexpr int kInsertedCopiesStep = 1002;
constexpr UINT kIdInsertedCopiesStepName = 3976;      // "修改/复制对象"
constexpr UINT kIdCopiedPointsStepName = 4363;        // "拷贝针位"
// Needle-point flag bits: the current-stitch mark (0) and the range mark (2).
constexpr int kCopiedRangeMarkBits = 0x5;
// Bit 2 alone, where the mask above is 0x1 | 0x4 and includes the current-stitch mark.
constexpr int kCopiedRangeBit = 0x4;
// Margin of the repaint around copies without needle points.
constexpr int kCopiesRepaintMargin = 5;

// Repaints the window area of a design rectangle, widened by margin pixels,
// and the repeat copies shown there: the area itself first, which the
// repeat copies' repaint leaves alone.
void InvalidateCopiesAround(CDrawingView& view, RECT designRect, int margin) {
    view.Viewport().DesignRectToDevice(designRect);
    // The conversion may swap edges, and inflating a swapped rectangle shrinks it: 40 to 10 with
    // margin 5 becomes 35 to 15, whereas 10 to 40 becomes 5 to 45.
    designRect = NormalizedRect(designRect);
    InflateRect(&designRect, margin, margin);
    if (view.GetSafeHwnd()) view.InvalidateRect(&designRect, FALSE);
    view.Renderer().InvalidateRepeatCopies(&designRect);
}

}  // namespace

// Replaces any earlier group. The result stays owned by this object until CopyRangeGroup hands it
// to the document or DeleteRangeGroup frees it, so callers must not delete it.
CObject* CViewEditing::MakeRangeGroup() {
    DeleteRangeGroup();
    m_pRangeGroup = m_view.m_cursor.CreateGroupFromRange();
    return m_pRangeGroup;
}

void CViewEditing::DeleteRangeGroup() {
    delete m_pRangeGroup;
    // The destructor deletes this pointer too, so it must not be left dangling.
    m_pRangeGroup = nullptr;
}

// Puts the range group into the design as a copy, moved by the matrix if there is one and
// otherwise by dx and dy. A successful insertion uses the group up: the next copy needs a new
// MakeRangeGroup.
void CViewEditing::CopyRangeGroup(const AffineMatrix* m, int dx, int dy) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // Null both when no group was made and when the object is of another class.
    auto* group = DYNAMIC_DOWNCAST(CGroup, m_pRangeGroup);
    if (!doc || !group) return;
    m_view.m_cursor.ClearRange();
    ApplyGroupOrStitchFlag(group, kCopiedRangeMarkBits);
    if (m)
        group->Transform(m, 0, 0, 0);
    else
        group->Offset(dx, dy);
    UndoContext outer;
    doc->GetUndoContext(outer);
    doc->SetUndoContext(1, kCopiedPointsStep, 0);
    doc->SetUndoName(LoadResString(kIdCopiedPointsStepName, 0));
    ObjectPos at;
    if (group->m_members.GetCount() == 1) {
        // A range inside one object copies that object alone, not a group
        // of one.
        CObject* member = group->m_members.GetHead();
        if (doc->InsertObject(member, at, 1, 0)) {
            // The document holds the member now. The group lets go of it before it is deleted, so
            // that it cannot take the inserted object with it.
            group->m_members.RemoveAll();
            GetGroupOrStitchRange(member, kCopiedRangeBit, 1);
            m_view.m_cursor.Refresh(0);
            m_view.m_cursor.UpdateRangeRect();
            DeleteRangeGroup();
        }
    } else if (doc->InsertObject(group, at, 1, 0)) {
        m_pRangeGroup = nullptr;  // the document's now
        GetGroupOrStitchRange(group, kCopiedRangeBit, 1);
        m_view.m_cursor.Refresh(0);
        m_view.m_cursor.UpdateRangeRect();
    }
    if (m_view.GetSafeHwnd()) m_view.Invalidate(FALSE);
    m_view.Status().UpdateStitchInfoPane();
    doc->RestoreUndoContext(outer);
}

// The overload for a ready matrix. It serves selected objects only, never the current object, and
// goes through ApplyPickRequest.
int CViewEditing::TransformSelection(const AffineMatrix& m) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nSelCount <= 0) return 0;
    m_view.Selection().EraseSelectionFrame();
    UndoContext outer;
    doc->GetUndoContext(outer);
    doc->SetUndoContext(1, kTransformStep, 0);
    doc->SetUndoName(LoadResString(kIdTransformStepName, 0));
    POINT centre = m_view.Selection().m_ptSelCentre;
    TransformPoint(centre, m);
    ApplyPickRequest(nullptr, 1, m, centre.x, centre.y, 0);
    doc->RestoreUndoContext(outer);
    doc->RecalcExtent(nullptr, 1, 1);
    // Stitch objects made anew by the transform count their stitches again.
    m_view.m_cursor.Resync(m_view.m_cursor.GetCurrent());
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateStatusPanes();
    return 1;
}

// Leaves the selected objects in place and inserts transformed clones, which become the new
// selection. Returns the needle points of the selected copies.
int CViewEditing::CopySelectionTransformed(const AffineMatrix& m) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nSelCount <= 0) return 0;
    m_view.Selection().EraseSelectionFrame();
    CObjectPosArray positions;
    doc->GetSelectedPositions(positions);
    const INT_PTR n = positions.GetSize();
    if (n == 0) return 0;
    CObArray sources;
    doc->PositionsToObjects(positions, sources);
    StitchCursorState saved;
    // Saved before the cursor or the design changes, because the undo record of the run keeps it
    // as the state before.
    m_view.m_cursor.SaveState(saved);
    int sourcePoints = 0;
    for (INT_PTR i = 0; i < sources.GetSize(); ++i) sourcePoints += GetGroupOrStitchCount(sources.GetAt(i));
    if (m_view.Selection().m_bSelHoldsStitch && sourcePoints > 0) {
        m_view.m_cursor.StoreSnapshot();
        m_view.m_cursor.MarkCurrent(0);
    }
    // The copies follow the last selected object in its layer.
    const ObjectPos last = positions.GetAt(n - 1);
    if (!doc->GetLayerAt(last.layer)) return 0;
    POINT centre = m_view.Selection().m_ptSelCentre;
    TransformPoint(centre, m);
    std::vector<CObject*> list;
    for (INT_PTR i = 0; i < sources.GetSize(); ++i)
        if (sources.GetAt(i)) list.push_back(sources.GetAt(i));
    // Adjacent sources A, B, C give A, B, C, A', B', C'. The sources are deselected on the way,
    // and a lone source is reported as a single object.
    const CopyRun run = InsertTransformedClones(list, 1, m, centre, n == 1 ? 1 : 0, last.layer, last.object, saved);
    return FinishTransformedCopies(run, sourcePoints, &centre, 1, true);
}

// Makes the run the view's selection and repaints. sourcePoints counts the sources, not the
// copies, and chooses between repainting an area and resetting the stitch cursor.
int CViewEditing::FinishTransformedCopies(const CopyRun& run, int sourcePoints, const POINT* centre, int frameState,
                                          bool refreshBars) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    const int counted = run.counted;
    m_view.m_nSelCount = counted;
    if (counted > 0) {
        // CreateUndoForSelection looks for a single selected object at this position.
        doc->m_curPos = run.firstCounted;
        doc->RecalcExtent(nullptr, 1, 1);
        if (centre) m_view.Selection().m_ptSelCentre = *centre;
        m_view.Selection().UpdateSelectionState(frameState);
    } else if (run.inserted > 0) {
        doc->RecalcExtent(nullptr, 1, 1);
    }
    if (sourcePoints == 0) {
        if (counted > 0 && m_view.GetSafeHwnd()) {
            InvalidateCopiesAround(m_view, m_view.m_rcSelection, kCopiesRepaintMargin);
            m_view.Selection().DrawSelectionFrame();
        }
        // With every copy hidden by the filter the bars still need a refresh if a selection was
        // given up for the run.
        if (counted > 0 || refreshBars) {
            m_view.Status().UpdatePropertyBar();
            m_view.Status().UpdateObjectInfoPane();
        }
    } else {
        m_view.m_cursor.MarkCurrent(1);
        m_view.m_cursor.Reset(1);
        m_view.Status().UpdatePropertyBar();
    }
    return run.points;
}

// Clones each source, transforms the clone and inserts it in the layer, then records all of them
// as one undo step. Without a valid layer the run comes back empty and nothing has changed.
CViewEditing::CopyRun CViewEditing::InsertTransformedClones(const std::vector<CObject*>& sources, int deselectSources,
                                                           const AffineMatrix& m, POINT centre, int singleObject,
                                                           POSITION layerPos, POSITION insertAfter,
                                                           const StitchCursorState& cursorBefore) {
    CopyRun run;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CLayer* layer = doc && layerPos ? doc->GetLayerAt(layerPos) : nullptr;
    if (!layer) return run;
    // Emptied here and grown below by each accepted copy, so that it ends up enclosing only the
    // new selection.
    m_view.m_rcSelection = RECT{0, 0, 0, 0};
    m_view.Filter().ResetObjectFilter();
    // The copies pass the view's display filter as a pick would.
    PickRequest filter;
    StitchPickSettings stitchFilter;
    PrepareDisplayFilterRequest(filter, stitchFilter);
    for (CObject* source : sources) {
        // Done before cloning, so that the copy is not made from an object still flagged selected.
        if (deselectSources) SelectDrawObject(source, 0, nullptr);
        CObject* clone = CloneObject(source);
        if (!clone) continue;
        const int accepted = SelectDrawObject(clone, 1, &filter);
        RECT out = {0, 0, 0, 0};
        TransformObject(clone, &m, &out, centre.x, centre.y, 0, singleObject);
        const POSITION at = insertAfter ? layer->m_objects.InsertAfter(insertAfter, clone) : layer->m_objects.AddTail(clone);
        // Moves on to the copy just inserted, which keeps the sources' order. With a fixed
        // position X, sources A and B would end up as X, B', A'.
        if (insertAfter) insertAfter = at;
        if (!run.firstInserted) run.firstInserted = at;
        ++run.inserted;
        // A copy the display filter hides is kept but not selected.
        if (!accepted) continue;
        // The first accepted copy may come later than the first inserted one, hence the two
        // positions in the run.
        if (!run.counted) run.firstCounted = ObjectPos{layerPos, at};
        RECT r = {0, 0, 0, 0};
        GetObjectRect(clone, r);
        UnionBoundsRect(m_view.m_rcSelection, r);
        ++run.counted;
        run.points += GetGroupOrStitchCount(clone);
    }
    if (run.inserted > 0) {
        // Every inserted copy is in the run, so that undo takes all of them.
        UndoContext outer;
        doc->GetUndoContext(outer);
        doc->SetUndoContext(1, kInsertedCopiesStep, 0);
        doc->SetUndoName(LoadResString(kIdInsertedCopiesStepName, 0));
        // Works from a start and a count, which is enough because the copies stand next to each
        // other. With three inserted and one hidden, inserted is 3 and counted is 2, and undo must
        // cover 3.
        doc->RecordUndoForRun(ObjectPos{layerPos, run.firstInserted}, run.inserted, cursorBefore, 0, nullptr);
        doc->RestoreUndoContext(outer);
    }
    return run;
}

// The request keeps addresses, not copies: stitch and the view's filter must outlive it. Call
// ResetObjectFilter first if the filter's values may be stale.
void CViewEditing::PrepareDisplayFilterRequest(PickRequest& request, StitchPickSettings& stitch) {
    m_view.Selection().PreparePickRequest(request, 0);
    stitch.criteria = &m_view.Filter().m_filter;
    request.pTypeFilter = &m_view.m_typeSwitches;
    request.pStitchPick = &stitch;
}

// ---------------------------------------------------------------- step-and-repeat copies

int CViewEditing::InsertTransformedUnitCopy(const AffineMatrix& m) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame || m_view.HasCurrentObject() || frame->m_clipObjects.IsEmpty()) return 0;
    // Remembered because the count is zeroed below; it later decides whether the bars are
    // refreshed even without a selected copy.
    const int hadSelection = m_view.m_nSelCount > 0;
    // Where the copy goes: after the last selected object, else at the end
    // of the active layer.
    POSITION layerPos = doc->m_posCurrentLayer;
    POSITION insertAfter = nullptr;
    if (hadSelection) {
        ObjectPos last;
        // Must be found before DeselectAll, after which no object is flagged selected.
        if (!doc->FindLastSelectedPos(last) || !last.layer || !last.object) return 0;
        if (!doc->DeselectAll()) return 0;
        layerPos = last.layer;
        insertAfter = last.object;
        m_view.Selection().EraseSelectionFrame();
        // Copied before the selection state is updated, so that the area the old selection covered
        // can still be repainted.
        RECT old = m_view.m_rcSelection;
        m_view.m_nSelCount = 0;
        m_view.Selection().UpdateSelectionState(0);
        if (m_view.GetSafeHwnd()) InvalidateCopiesAround(m_view, old, kCopiesRepaintMargin);
    }
    if (!layerPos || !doc->GetLayerAt(layerPos)) return 0;
    std::vector<CObject*> unit;
    int unitPoints = 0;
    for (POSITION pos = frame->m_clipObjects.GetHeadPosition(); pos;) {
        CObject* member = frame->m_clipObjects.GetNext(pos);
        // The frame keeps its clip objects; only clones of them enter the design, so the same unit
        // can be inserted again.
        unit.push_back(member);
        unitPoints += GetGroupOrStitchCount(member);
    }
    StitchCursorState saved;
    m_view.m_cursor.SaveState(saved);
    if (unitPoints > 0) {
        m_view.m_cursor.StoreSnapshot();
        m_view.m_cursor.MarkCurrent(0);
    }
    // The unit's members are not part of the design's selection, so none is deselected. No frame
    // centre is carried along either: the null below leaves the stored one alone.
    const CopyRun run = InsertTransformedClones(unit, 0, m, POINT{0, 0}, 0, layerPos, insertAfter, saved);
    return FinishTransformedCopies(run, unitPoints, nullptr, 0, hadSelection != 0);
}
