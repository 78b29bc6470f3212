// The drawing view's selection: picking by point, by object position,
// by rectangle and along a line, stepping through the objects, the current
// (node-edit) object, and the state the view derives from the selected
// objects (count, frame, centre and what kinds of object it holds). The
// objects keep their own selected flags; the document's pick operations
// change them, and the view erases its frame before and draws it after.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/settings.h"
#include "geometry/distance.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "view/drawingview.h"
#include "view/viewselection.h"
#include "view/toolids.h"

namespace {

constexpr int kToolPick = 1;
constexpr int kModeReplace = 0;
constexpr int kModeToggle = 2;
constexpr int kModeReference = 3;
constexpr int kPositionTestOnly = 1;
constexpr int kPositionToggle = 2;
constexpr int kFrameScale = 0;

// The layers a selection walk visits: open user layers (the grid and the
// guide lines have their own tools).
bool WalksLayer(const CDrawingDoc& doc, const CLayer* layer) {
    return layer && layer->IsOpen() && layer != doc.FindGridLayer() && layer != doc.FindGuideLineLayer(nullptr);
}

// The first selectable object from `from` (exclusive; null: from the end
// of the layer the walk starts in) in the direction given, within the
// start layer or across the walked layers.
ObjectPos FindSteppedObject(const CDrawingDoc& doc, ObjectPos from, int forward, bool oneLayer,
                            const PickRequest& request) {
    POSITION lp = from.layer;
    POSITION op = from.object;
    while (lp) {
        const CLayer* layer = doc.GetLayerAt(lp);
        if (WalksLayer(doc, layer)) {
            const CObList& objects = layer->m_objects;
            if (op) {
                if (forward) objects.GetNext(op);
                else objects.GetPrev(op);
            } else {
                op = forward ? objects.GetHeadPosition() : objects.GetTailPosition();
            }
            for (; op;) {
                const POSITION at = op;
                CObject* obj = forward ? objects.GetNext(op) : objects.GetPrev(op);
                if (IsObjectSelectable(obj, &request)) return ObjectPos{lp, at};
            }
        }
        if (oneLayer) break;
        if (forward) doc.m_layers.GetNext(lp);
        else doc.m_layers.GetPrev(lp);
        op = nullptr;
    }
    return ObjectPos();
}

bool ContainsInclusive(const RECT& r, POINT p) {
    const CRect n = NormalizedRect(r);
    return p.x >= n.left && p.x <= n.right && p.y >= n.top && p.y <= n.bottom;
}

}  // namespace

CObject* CViewSelection::CurrentObject() const {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    return doc && m_view.m_curObject.object ? doc->GetObjectAtPos(m_view.m_curObject) : nullptr;
}

void CViewSelection::InvalidateDesignRect(const RECT& design) {
    if (!m_view.GetSafeHwnd()) return;
    RECT r = design;
    m_view.Viewport().DesignRectToDevice(r);
    CRect n = NormalizedRect(r);
    // The frame and its handles lie outside the objects' own rectangle.
    const int margin = 3 * m_nGenHandW2 + 2;
    n.InflateRect(margin, margin);
    m_view.InvalidateRect(&n, FALSE);
}

void CViewSelection::UpdateSelectionState(int flag) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    CObjectPosArray positions;
    doc->CollectSelectedPositions(positions);
    RECT united = {0, 0, 0, 0};
    for (int i = 0; i < positions.GetSize(); ++i) {
        RECT r;
        if (GetObjectRect(doc->GetObjectAtPos(positions[i]), r)) UnionBoundsRect(united, r);
    }
    // A selected group counts for the stitch objects and pictures it holds.
    m_bSelHoldsGroup = doc->HasSelectedGroup();
    m_bSelHoldsStitch = doc->HasSelectedStitchObject();
    m_bSelHoldsPicture = doc->HasSelectedImage();
    m_view.m_nSelCount = static_cast<int>(positions.GetSize());
    m_view.m_rcSelection = m_view.m_nSelCount ? united : RECT{0, 0, 0, 0};
    const CObject* single = m_view.m_nSelCount == 1 ? doc->GetObjectAtPos(positions[0]) : nullptr;
    m_bSelSingleOle = single && ObjectTypeOf(single) == ObjectType::Ole ? 1 : 0;
    m_bTextFourCorner = single && ObjectTypeOf(single) == ObjectType::Text ? 1 : 0;
    const RECT& sel = m_view.m_rcSelection;
    m_ptSelCentre = POINT{(sel.left + sel.right) / 2, (sel.top + sel.bottom) / 2};
    if (!m_view.m_nSelCount) doc->ClearCurrentPos();
    if (flag == 1) m_nFrameMode = kFrameScale;
    // The rotation centre stays where it was put while the frame rotates.
    if (m_nFrameMode == kFrameScale) m_ptRotationCentre = m_ptSelCentre;
    UpdateTextQuadFrame();
}

namespace {
// Whether the object under the point (if any) is one that is not selected.
bool UnselectedObjectAt(CDrawingView& view, CDrawingDoc& doc, POINT design, const HitTolerance& tolerance) {
    PickRequest request;
    view.Selection().PreparePickRequest(request, 0);
    request.hit.tolerance = tolerance;
    doc.SaveCurrentPos();
    ObjectPos found;
    if (doc.PickObject(design.x, design.y, nullptr, 0, -1, &request)) doc.GetCurrentPos(found);
    doc.RestoreCurrentPos();
    CObject* obj = found.object ? doc.GetObjectIfValid(found.layer, found.object) : nullptr;
    RECT r = {0, 0, 0, 0};
    return obj && !GetObjectBoundsAndSelected(obj, r);
}
}  // namespace

int CViewSelection::SelectAtPoint(POINT design, const HitTolerance& tolerance, int mode) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    if (m_view.m_nSelCount > 0 && mode != kModeToggle && ContainsInclusive(m_view.m_rcSelection, design)) {
        // Alt with one object selected picks through stacked objects
        // instead, and a click on an object that is not selected picks it.
        const bool altWalk = GetKeyState(VK_MENU) < 0 && m_view.m_nSelCount == 1;
        if (!altWalk && !UnselectedObjectAt(m_view, *doc, design, tolerance)) {
            EraseSelectionFrame();
            m_nFrameMode = m_nFrameMode == kFrameScale ? 1 : kFrameScale;
            if (m_nFrameMode == kFrameScale) m_ptRotationCentre = m_ptSelCentre;
            DrawSelectionFrame();
            return m_view.m_nSelCount;
        }
    }
    PickRequest request;
    PreparePickRequest(request, 0);
    request.hit.tolerance = tolerance;
    EraseSelectionFrame();
    const RECT old = m_view.m_rcSelection;
    RECT r = {0, 0, 0, 0};
    if (mode == kModeReference) {
        // A range click: the hit object becomes current, and the objects
        // from the nearest selected one up to it (in drawing order) join the
        // selection.
        doc->PickObject(design.x, design.y, nullptr, 0, -1, &request);
        doc->PickRangeAt(design.x, design.y, &r, &request);
    } else {
        const int whole = m_view.m_nSelCount > 0 ? 1 : 0;
        doc->PickObject(design.x, design.y, &r, whole, whole ? mode : kModeReplace, &request);
    }
    FinishSelectionChange(old, mode == kModeReplace);
    return m_view.m_nSelCount;
}

int CViewSelection::SelectObjectAtPosition(POSITION layer, POSITION object, int mode) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CObject* obj = doc ? doc->GetObjectIfValid(layer, object) : nullptr;
    if (!obj) return 0;
    PickRequest request;
    PreparePickRequest(request, 0);
    if (mode == kPositionTestOnly) return IsObjectSelectable(obj, &request) ? 1 : 0;
    EraseSelectionFrame();
    const RECT old = m_view.m_rcSelection;
    int selected = 0, editing = 0;
    GetObjectStateFlags(obj, selected, editing);
    RECT r = {0, 0, 0, 0};
    if (mode == kModeReplace) {
        doc->DeselectAll();
        if (SetObjectSelected(obj, 1, &r, nullptr, &request)) doc->SetCurrentPos(layer, object);
    } else {
        SetObjectSelected(obj, mode == kPositionToggle && selected ? 0 : 1, &r, nullptr, &request);
    }
    GetObjectStateFlags(obj, selected, editing);
    // The property bar shows the document's current object.
    ObjectPos current;
    if (selected && !doc->GetCurrentPos(current).object) doc->SetCurrentPos(layer, object);
    FinishSelectionChange(old, mode == kModeReplace);
    return selected ? 1 : 0;
}

int CViewSelection::AddObjectsAtPositions(const std::vector<ObjectPos>& positions) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || positions.empty()) return 0;
    PickRequest request;
    PreparePickRequest(request, 0);
    EraseSelectionFrame();
    const RECT old = m_view.m_rcSelection;
    int count = 0;
    for (const ObjectPos& pos : positions) {
        CObject* obj = pos.layer && pos.object ? doc->GetLayerAt(pos.layer)->m_objects.GetAt(pos.object) : nullptr;
        if (!obj) continue;
        RECT r = {0, 0, 0, 0};
        SetObjectSelected(obj, 1, &r, nullptr, &request);
        int selected = 0, editing = 0;
        GetObjectStateFlags(obj, selected, editing);
        if (!selected) continue;
        ++count;
        // The property bar shows the document's current object.
        ObjectPos current;
        if (!doc->GetCurrentPos(current).object) doc->SetCurrentPos(pos.layer, pos.object);
    }
    FinishSelectionChange(old, false);
    return count;
}

int CViewSelection::SelectInRect(const RECT& design, int mode) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    PickRequest request;
    PreparePickRequest(request, 0);
    EraseSelectionFrame();
    const RECT old = m_view.m_rcSelection;
    RECT out = {0, 0, 0, 0};
    doc->SelectObjectsInBox(NormalizedRect(design), &out, mode, &request);
    FinishSelectionChange(old, mode == kModeReplace);
    return m_view.m_nSelCount;
}

int CViewSelection::SelectByLine(const CPolyLine* line, int mode) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !line || line->GetNodeCount() < 2) return 0;
    PickRequest request;
    PreparePickRequest(request, 0);
    EraseSelectionFrame();
    const RECT old = m_view.m_rcSelection;
    int switches[3] = {0, 0, 0};
    RECT out = {0, 0, 0, 0};
    doc->SelectObjectsInRegion(line, switches, &out, mode, &request);
    FinishSelectionChange(old, mode == kModeReplace);
    return m_view.m_nSelCount;
}

int CViewSelection::SelectNextObject(int forward, int capsLock) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nSelCount != 1) return 0;
    CObjectPosArray selected;
    doc->CollectSelectedPositions(selected);
    if (selected.GetSize() != 1) return 0;
    PickRequest request;
    PreparePickRequest(request, 0);
    const ObjectPos next = FindSteppedObject(*doc, selected[0], forward, capsLock != 0, request);
    return next.object ? SelectObjectAtPosition(next.layer, next.object, kModeReplace) : 0;
}

int CViewSelection::SelectFirstObject(int capsLock) { return SelectEndObject(1, capsLock); }

int CViewSelection::SelectLastObject(int capsLock) { return SelectEndObject(0, capsLock); }

int CViewSelection::SelectEndObject(int first, int capsLock) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nSelCount != 0 || doc->m_layers.IsEmpty()) return 0;
    PickRequest request;
    PreparePickRequest(request, 0);
    POSITION start = capsLock ? doc->m_posCurrentLayer
                     : first  ? doc->m_layers.GetHeadPosition()
                              : doc->m_layers.GetTailPosition();
    const ObjectPos end = FindSteppedObject(*doc, ObjectPos{start, nullptr}, first, capsLock != 0, request);
    return end.object ? SelectObjectAtPosition(end.layer, end.object, kModeReplace) : 0;
}

void CViewSelection::FinishSelectionChange(const RECT& old, bool newSelection) {
    UpdateSelectionState(newSelection ? 1 : 0);
    // Selected objects are drawn apart from the others.
    InvalidateDesignRect(old);
    InvalidateDesignRect(m_view.m_rcSelection);
    DrawSelectionFrame();
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateStatusPanes();
}

void CViewSelection::SelectPickTool() {
    if (m_view.m_nTool != kToolPick) {
        m_view.m_nTool = kToolPick;
        m_view.m_nToolState = 0;
    }
    ClearSelection(1);
    m_view.Status().UpdatePropertyBar();
}

void CViewSelection::AttachCurrentObject(CObject* obj) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !obj) return;
    const ObjectPos pos = doc->FindObjectPos(obj);
    if (!pos.object) return;
    m_view.m_curObject = pos;
    doc->SetCurrentPos(pos.layer, pos.object);
    SetObjectEditing(obj, 1, nullptr);
}

void CViewSelection::SetCurrentObject(CObject* obj, int mode) {
    if (!obj || !m_view.GetDrawingDoc()) return;
    if (CurrentObject()) ClearCurrentObject(0);
    AttachCurrentObject(obj);
    // Leaving the node-edit tool hands its object back as the selection.
    if (m_view.m_nTool == toolid::kNodeEdit && CurrentObject()) m_view.ToolChoice().m_bNodeEditMode = 1;
    if (CurrentObject() == obj && m_view.GetSafeHwnd()) {
        CClientDC dc(&m_view);
        XorCurrentMarks(&dc, mode != 1 ? 1 : 0, mode == 0 || mode == 1 ? 1 : 0);
    }
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateStatusPanes();
}

void CViewSelection::ClearCurrentObject(int refreshBar) {
    if (CObject* obj = CurrentObject()) {
        if (m_view.GetSafeHwnd()) {
            CClientDC dc(&m_view);
            XorCurrentMarks(&dc, m_bCurMarksShown, m_shownCurrentFrame.shown);
        }
        SetObjectEditing(obj, 0, nullptr);
        RECT r;
        if (GetObjectRect(obj, r)) InvalidateDesignRect(r);
    }
    m_bCurMarksShown = 0;
    m_shownCurrentFrame.shown = 0;
    m_view.m_curObject = ObjectPos();
    if (refreshBar) m_view.Status().UpdatePropertyBar();
}

void CViewSelection::ForgetCurrentMarks() {
    m_bCurMarksShown = 0;
    m_shownCurrentFrame.shown = 0;
}

void CViewSelection::ClearSelection(int eraseFrame) {
    if (eraseFrame) EraseSelectionFrame();
    // Not erased: the caller repaints, and the frame is no longer on screen.
    m_shownFrame.shown = 0;
    const RECT old = m_view.m_rcSelection;
    if (CDrawingDoc* doc = m_view.GetDrawingDoc()) doc->DeselectAll();
    UpdateSelectionState(0);
    InvalidateDesignRect(old);
}

int CViewSelection::ClearSelectionOrCurrent() {
    if (m_view.m_nSelCount > 0) {
        ClearSelection(1);
        return 1;
    }
    if (m_view.m_curObject.object) {
        ClearCurrentObject(1);
        return 1;
    }
    return 0;
}

void CViewSelection::ResetRotationCentre() {
    if (m_nFrameMode == kFrameScale || m_view.m_nSelCount <= 0) return;
    EraseSelectionFrame();
    m_ptRotationCentre = m_ptSelCentre;
    DrawSelectionFrame();
}
