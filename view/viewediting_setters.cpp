// The property bar's parameter fields on the one selected or current
// object, and grouping of the selection; each change is one undo step. And
// a stitch object's thread colour, set from the colour bar.
#include <functional>

#include "document/drawingdoc.h"
#include "document/undoscope.h"
#include "document/undorecord.h"
#include "foundation/objectcriteria.h"
#include "foundation/restext.h"
#include "objects/shapes/circle.h"
#include "objects/curves/edcurve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/trapezium.h"
#include "platform/win/winapp.h"
#include "view/drawingview.h"
#include "view/viewediting.h"

namespace {
constexpr int kParamsStep = 300;
constexpr int kGroupStep = 1200;
constexpr int kUngroupStep = 1201;
constexpr int kUngroupAllStep = 1202;
constexpr int kGroupCommand = 2162;
constexpr int kUngroupCommand = 2163;
constexpr int kUngroupAllCommand = 2164;
constexpr UINT kIdGroupsHidden = 3679;
// The names of the grouping steps in the undo list.
constexpr UINT kIdGroupName = 3784;
constexpr UINT kIdUngroupName = 3763;
constexpr UINT kIdUngroupAllName = 3764;
// Selector values for the setters below. Each set starts again at 0, so selector 0 means the
// vertex count for a polygon, the side for a CEdCurve and the radius for a circle.
enum { kPolygonVertices = 0, kPolygonStar = 1, kPolygonStarParam = 2 };
enum { kEdSide = 0, kEdWidth1 = 1, kEdWidth2 = 2, kEdClosed = 3 };
enum { kCircleRadius = 0, kCircleDirection = 1, kCircleStartAngle = 2 };
}  // namespace

namespace {

// The one selected or current object, when it is obj.
bool IsSingleTarget(CDrawingView& view, CDrawingDoc& doc, const CObject* obj) {
    if (!obj) return false;
    // With one object selected the document's current object decides, with none the view's own.
    // With two or more the answer is false, so the setters refuse a multiple selection.
    if (view.m_nSelCount == 1) return doc.GetCurrentObject() == obj;
    return view.m_nSelCount == 0 && doc.GetObjectAtPos(view.m_curObject) == obj;
}

}  // namespace

// The common course of a parameter change: the step (when undo), the change,
// the frame, the repaint, the extent, the bar and the panes.
static int ChangeParameter(CDrawingView& view, CObject* obj, int undo, const std::function<void()>& change) {
    // Callers have already checked the object and the value; from here on the change is carried
    // out.
    CDrawingDoc* doc = view.GetDrawingDoc();
    if (!doc) return 0;
    UndoContext outer;
    doc->GetUndoContext(outer);
    // Made before change() runs and pushed after it. With undo 0, or when no record comes back,
    // the change is still made, just without a step.
    CUndoRecord* record = undo ? view.Editing().CreateUndoForSelection(kParamsStep, 0, nullptr) : nullptr;
    RECT oldRect = {0, 0, 0, 0};
    GetObjectRect(obj, oldRect);
    change();
    if (record) doc->PushUndo(record);
    doc->RestoreUndoContext(outer);
    // The frame is recalculated after the change, as a new radius or width can alter the object's
    // bounds.
    view.Selection().RecalcSelectionFrame(1);
    if (view.GetSafeHwnd()) view.Invalidate(FALSE);
    doc->RecalcExtent(nullptr, 1, 1);
    view.Status().UpdatePropertyBar();
    view.Status().UpdateStatusPanes();
    return 1;
}

// Returns 0 when nothing was done: wrong class, null value, not the single target, or a value
// already set. With force an equal value is applied again, so 40 on a corner already at 40 still
// goes through.
int CViewEditing::SetRectangleCornerSmoothness(CObject* obj, const int* value, int force, int undo) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    auto* rect = DYNAMIC_DOWNCAST(CRectangle, obj);
    if (!doc || !rect || !value || !IsSingleTarget(m_view, *doc, obj)) return 0;
    if (!force && rect->m_nCornerPercent == *value) return 0;
    return ChangeParameter(m_view, obj, undo, [&] { rect->SetCornerPercent(*value); });
}

// The shared setter casts to CRectangle, so a trapezium passes only by being one of those as well.
// The check here keeps plain rectangles out.
int CViewEditing::SetTrapeziumCornerSmoothness(CObject* obj, const int* value, int force, int undo) {
    // The trapezium keeps its corner smoothness as the rectangle does.
    if (!DYNAMIC_DOWNCAST(CTrapezia, obj)) return 0;
    return SetRectangleCornerSmoothness(obj, value, force, undo);
}

int CViewEditing::SetPolygonParam(CObject* obj, const int* value, int selector, int undo, int force) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    auto* polygon = DYNAMIC_DOWNCAST(CPolygon, obj);
    if (!doc || !polygon || !value || !IsSingleTarget(m_view, *doc, obj)) return 0;
    // The field pointer serves the comparison alone; the change goes through the polygon's own
    // methods. An unknown selector gives null and is refused even with force.
    int* field = selector == kPolygonVertices ? &polygon->m_nVertexCount
                 : selector == kPolygonStar   ? &polygon->m_nStarMode
                 : selector == kPolygonStarParam ? &polygon->m_nStarParam
                                                 : nullptr;
    if (!field || (!force && *field == *value)) return 0;
    return ChangeParameter(m_view, obj, undo, [&] {
        if (selector == kPolygonVertices) polygon->SetVertexCount(*value);
        // The outline follows the form: a star drawn as a star.
        else if (selector == kPolygonStar) {
            // ToggleStar takes no target state, so it is called only when star and non-star
            // differ. Without this test, a forced 1 on a polygon that is already a star would
            // toggle it.
            if ((polygon->m_nStarMode != 0) != (*value != 0)) polygon->ToggleStar(nullptr);
        }
        else polygon->SetStarParam(*value);
    });
}

// All values arrive as double. Unlike the rectangle and polygon setters this one has no undo
// argument and always asks for a step.
int CViewEditing::SetEdCurveParam(CObject* obj, const double* value, int selector, int force) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    auto* curve = DYNAMIC_DOWNCAST(CEdCurve, obj);
    if (!doc || !curve || !value || !IsSingleTarget(m_view, *doc, obj)) return 0;
    // The cast cuts toward zero, so 1.9 counts as 1 for the side and closed selectors.
    const int asInt = static_cast<int>(*value);
    bool same = false;
    switch (selector) {
    case kEdSide: same = curve->m_nSideMode == asInt; break;
    // Widths are compared with a tolerance, so a value that differs just by rounding makes no undo
    // step.
    case kEdWidth1: same = IsNearZero(curve->m_dWidth1 - *value); break;
    case kEdWidth2: same = IsNearZero(curve->m_dWidth2 - *value); break;
    case kEdClosed: same = (curve->m_bClosed != 0) == (asInt != 0); break;
    // Unknown selectors leave here, which lets the last branch of the change below stand for
    // kEdClosed.
    default: return 0;
    }
    if (same && !force) return 0;
    return ChangeParameter(m_view, obj, 1, [&] {
        if (selector == kEdSide) curve->SetSideMode(asInt);
        else if (selector == kEdWidth1) curve->SetWidth1(*value);
        else if (selector == kEdWidth2) curve->SetWidth2(*value);
        else if (asInt && !curve->m_bClosed) curve->Close(nullptr);
    });
}

// Works as SetEdCurveParam does: compare first, then change under one step. Radius and start angle
// go through the circle's methods, while the direction is written straight to its field as 0 or 1.
int CViewEditing::SetCircleParam(CObject* obj, const double* value, int selector, int force) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    auto* circle = DYNAMIC_DOWNCAST(CCircle, obj);
    if (!doc || !circle || !value || !IsSingleTarget(m_view, *doc, obj)) return 0;
    bool same = false;
    switch (selector) {
    case kCircleRadius: same = IsNearZero(circle->m_radius - *value); break;
    case kCircleDirection: same = circle->m_bClockwise == static_cast<int>(*value); break;
    case kCircleStartAngle: same = IsNearZero(circle->m_startAngle - *value); break;
    default: return 0;
    }
    if (same && !force) return 0;
    return ChangeParameter(m_view, obj, 1, [&] {
        if (selector == kCircleRadius) circle->SetRadius(nullptr, *value);
        else if (selector == kCircleDirection) circle->m_bClockwise = static_cast<int>(*value) ? 1 : 0;
        else circle->SetStartAngle(*value);
    });
}

// Works on whatever outline IsObjectClosed and CloseObjectOutline handle, with no class check of
// its own.
int CViewEditing::CloseCurve(CObject* obj, const int* value, int force) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !obj || !value || !IsSingleTarget(m_view, *doc, obj)) return 0;
    // Both sides are reduced to closed or open, so a value of 5 on a closed curve counts as no
    // change. A value of 0 stops at the next test, even with force.
    if (!force && (IsObjectClosed(obj) != 0) == (*value != 0)) return 0;
    // Only closing is asked of the field: an open curve stays as drawn.
    if (!*value) return 0;
    return ChangeParameter(m_view, obj, 1, [&] { CloseObjectOutline(obj); });
}

namespace {

// The grouping operation inside its own step.
template <class Op>
int RunGroupingStep(CDrawingView& view, int type, int command, UINT nameId, Op op) {
    // Without a selection no step is opened, so the undo list gets no empty entry.
    CDrawingDoc* doc = view.GetDrawingDoc();
    if (!doc || view.m_nSelCount <= 0) return 0;
    // Erased while the selection is still the one the frame was drawn round; op may change it.
    view.Selection().EraseSelectionFrame();
    int result = 0;
    {
        const CString name = LoadResString(nameId, 0);
        // The step lives just for this block and closes before the selection and the bars are
        // refreshed. name is declared first, so it outlives the step.
        UndoStepScope step(*doc, type, static_cast<UINT>(command), name);
        result = op(*doc);
    }
    // The refresh runs even when op returns 0, because the frame has been erased by then and must
    // be drawn again.
    view.Selection().UpdateSelectionState(1);
    view.Selection().DrawSelectionFrame();
    if (view.GetSafeHwnd()) view.Invalidate(FALSE);
    view.Status().UpdatePropertyBar();
    view.Status().UpdateStatusPanes();
    return result;
}

}  // namespace

// Refused with a message while groups are not shown, before any step is opened or the frame is
// touched.
int CViewEditing::GroupSelection() {
    if (!m_view.m_typeSwitches.flags[TypeSwitches::kShowGroups]) {
        AfxMessageBox(LoadResString(kIdGroupsHidden, 0), MB_ICONWARNING);
        return 0;
    }
    return RunGroupingStep(m_view, kGroupStep, kGroupCommand, kIdGroupName,
                           [](CDrawingDoc& doc) { return doc.GroupSelection() ? 1 : 0; });
}

// Hands back the document's own result, where GroupSelection reduces it to 1 or 0.
int CViewEditing::UngroupSelection() {
    return RunGroupingStep(m_view, kUngroupStep, kUngroupCommand, kIdUngroupName,
                           [](CDrawingDoc& doc) { return doc.UngroupSelection(); });
}

// Takes the same course as UngroupSelection, under its own step type, command and name.
int CViewEditing::UngroupAll() {
    return RunGroupingStep(m_view, kUngroupAllStep, kUngroupAllCommand, kIdUngroupAllName,
                           [](CDrawingDoc& doc) { return doc.UngroupSelectionAll(); });
}

// Addresses the object by position, so it need not be selected or current. Opens no undo step
// itself.
int CViewEditing::SetStitchObjectColour(const ObjectPos& pos, int colourIndex, int redraw, int refreshCursor) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CObject* obj = doc ? doc->GetObjectAtPos(pos) : nullptr;
    // The colour is set inside this condition, as the object's stitch type, and only once the
    // object is known to have a stitch. Past this line the change has been accepted, so a refusal
    // causes neither a cursor refresh nor a repaint.
    if (!obj || !GetObjectStitch(obj) || !SetGroupOrStitchType(obj, colourIndex)) return 0;
    if (refreshCursor) m_view.m_cursor.Refresh();
    if (redraw && m_view.GetSafeHwnd()) m_view.Invalidate(FALSE);
    return 1;
}
