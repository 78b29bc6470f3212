// The commands that tie the stitch cursor back to the objects: select the
// object of the current stitch (F8), turn selected objects into marked
// stitches and marked stitches back into selected objects (Shift+F8), and
// make the current stitch's layer the current layer (Ctrl+F8).
#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/commandid.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/layerwindow.h"
#include "view/commands/curstitchcommands.h"
#include "view/toolids.h"

namespace {

// Connects the stitch cursor's current stitch, or its marked stitches, with the objects and layers
// they belong to. The handlers first test the tool, the mouse capture and the cursor, then resolve
// the cursor's stored path to positions in the document, and change the selection, the node-edit
// object, the marked stitches or the current layer. Selection by position goes through
// SelectObjectAtPosition, which also moves the view. GetStitchObjectSelectMode decides the
// direction of the stitch and object exchange, both for enabling the command and for running it,
// so the two agree.
constexpr UINT kIdSelectCurrentStitchObject = 32954;
// Both are sent to the view as WM_COMMAND; m_bStitchPolygonSelect picks between them when objects
// are turned into marked stitches.
constexpr UINT kIdStitchEditTool = 622;
constexpr UINT kIdStitchEditPolygonTool = 624;

// Messages of the current-stitch commands.
constexpr UINT kIdNoStitchesToEdit = 3701;
constexpr UINT kIdBusyToEdit = 3702;
constexpr UINT kIdObjectNotEditable = 3703;
// Shown in the node-edit tool alone; in the pick tool a tape goes on to the ordinary selection.
constexpr UINT kIdObjectIsTape = 3704;
constexpr UINT kIdAlreadySelected = 3705;
constexpr UINT kIdCannotEdit = 3706;
constexpr UINT kIdNoStitchesToSwitch = 3707;
constexpr UINT kIdBusyToSwitch = 3708;
constexpr UINT kIdNoCurrentStitch = 3709;
// Accompanies a result of 1, since the wanted layer is already the current one.
constexpr UINT kIdAlreadyCurrentLayer = 3710;

// Selection modes of SelectObjectAtPosition.
constexpr int kSelectReplace = 0;
// Used as a trial before the real selection, so that the view moves only for an object that can be
// selected.
constexpr int kSelectTestOnly = 1;
constexpr int kSelectToggle = 2;
constexpr int kSelectAdd = 3;

// View fits for a newly selected object.
constexpr int kFitLeave = -1;
constexpr int kFitCentre = 0;
constexpr int kFitZoom = 1;

// Node-edit marks only, as the node-edit tool shows its current object.
constexpr int kCurrentMarksOnly = -1;

void Warn(UINT id) { AfxMessageBox(LoadResString(id, 0), MB_ICONWARNING); }

// Zoom wins when both browse options are on; with neither, the view stays where it is.
int BrowseObjectFit() {
    if (m_bZoomBrowseObject) return kFitZoom;
    if (m_bCenterBrowseObject) return kFitCentre;
    return kFitLeave;
}

}  // namespace

// The stitch-objects command is enabled from its own state test. The other two handlers check
// their conditions when they run and name the failed one in a message.
BEGIN_MESSAGE_MAP(CViewCurStitchCommands, CCmdTarget)
    ON_COMMAND(CommandId::PatternSelectCurrentStitchObject, &CViewCurStitchCommands::OnSelectCurrentStitchObject)
    ON_UPDATE_COMMAND_UI(CommandId::PatternSelectCurrentStitchObject, &CViewCurStitchCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::PatternSelectStitchObjects, &CViewCurStitchCommands::OnSelectStitchObjects)
    ON_UPDATE_COMMAND_UI(CommandId::PatternSelectStitchObjects, &CViewCurStitchCommands::OnUpdateSelectStitchObjects)
    ON_COMMAND(CommandId::PatternSwitchToStitchLayer, &CViewCurStitchCommands::OnSwitchToCurrentStitchLayer)
    ON_UPDATE_COMMAND_UI(CommandId::PatternSwitchToStitchLayer, &CViewCurStitchCommands::OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- shared

int CViewCurStitchCommands::IsBusyForCurrentStitch() {
    // The capture is compared only when the view has a window. One of the three conditions is
    // enough to count as busy.
    return m_view.m_nToolState != 0 || (m_view.GetSafeHwnd() && m_view.GetCapture() == &m_view) ||
                   m_view.Tools().IsTextEditingWithText(m_view)
               ? 1
               : 0;
}

void CViewCurStitchCommands::FitViewToObject(const CObject* obj, int viewFit) {
    RECT r;
    // A negative fit, a null object or an object without a rectangle leaves the view untouched.
    if (viewFit < 0 || !obj || !GetObjectRect(obj, r)) return;
    m_view.Viewport().EnsureRectVisible(r, 1, viewFit == kFitZoom ? 1 : 0);
}

int CViewCurStitchCommands::SelectObjectAtPosition(POSITION layer, POSITION object, int mode, int viewFit) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // Positions kept by the stitch cursor may no longer match the document, so they are resolved
    // through the validity check and a miss returns 0.
    CObject* obj = doc ? doc->GetObjectIfValid(layer, object) : nullptr;
    if (!obj) return 0;
    // The view moves first, so that the frame and marks are drawn where
    // the object then stands.
    if (m_view.Selection().SelectObjectAtPosition(layer, object, kSelectTestOnly)) FitViewToObject(obj, viewFit);
    // The state is read before the call, because the result of a toggle can be judged only against
    // it. An object with before = 1 that toggles to 0 differs, so 1 is returned; if it stays at 1
    // the result is 0. The other modes return the selection result itself.
    int before = 0, editing = 0;
    GetObjectStateFlags(obj, before, editing);
    const int selected = m_view.Selection().SelectObjectAtPosition(layer, object, mode);
    // A toggle that takes the object out of the selection did what it was
    // asked to do.
    return mode == kSelectToggle ? (selected != before ? 1 : 0) : selected;
}

// ---------------------------------------------------------------- 32954

void CViewCurStitchCommands::OnSelectCurrentStitchObject() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    if (m_view.m_cursor.GetTotal() <= 0) {
        Warn(kIdNoStitchesToEdit);
        return;
    }
    if (IsBusyForCurrentStitch()) {
        Warn(kIdBusyToEdit);
        return;
    }
    // The path is a reference into the live cursor state. The two positions are copied out of it,
    // so the later tool and selection changes work with the values read here.
    const ObjectPath& path = m_view.m_cursor.m_state.path;
    const POSITION layerPos = path.layerPos;
    const POSITION objectPos = path.objectPos;
    CObject* obj = doc->GetObjectIfValid(layerPos, objectPos);
    // The object filter is reset before the pick request is prepared, and the request then decides
    // whether the object may be selected.
    m_view.Filter().ResetObjectFilter();
    PickRequest request;
    m_view.Selection().PreparePickRequest(request, 0);
    if (!obj || !IsObjectSelectable(obj, &request)) {
        Warn(kIdObjectNotEditable);
        return;
    }
    // Tested before the tool can change: node-edit stays in force for this command, while tools
    // other than pick and node-edit are replaced by the pick tool below.
    if (m_view.m_nTool == toolid::kNodeEdit && ObjectTypeOf(obj) == ObjectType::Tape) {
        Warn(kIdObjectIsTape);
        return;
    }
    if (m_view.m_nTool != toolid::kPick && m_view.m_nTool != toolid::kNodeEdit) m_view.CommandGroups().Edit().EnsurePickTool();
    if (m_view.m_nTool == toolid::kNodeEdit && m_view.Selection().CurrentObject() == obj) {
        Warn(kIdAlreadySelected);
        return;
    }
    // This holds just for a selection of exactly one object. With several selected, a plain call
    // goes on and reduces the selection to this object.
    if (m_view.m_nTool == toolid::kPick && m_view.m_nSelCount == 1 && doc->GetCurrentObject() == obj) {
        Warn(kIdAlreadySelected);
        return;
    }
    const int fit = BrowseObjectFit();
    if (m_view.m_nTool == toolid::kNodeEdit) {
        m_view.Filter().ResetObjectFilter();
        m_view.Selection().PreparePickRequest(request, 0);
        // Editing is started on the new object before the old current object is cleared, so a
        // refusal leaves the old one in place.
        if (!SetObjectEditing(obj, 1, &request)) {
            Warn(kIdCannotEdit);
            return;
        }
        if (m_view.HasCurrentObject()) m_view.Selection().ClearCurrentObject(0);
        // The document position is set and the view moved before the marks are set for the new
        // object.
        doc->SetCurrentPos(layerPos, objectPos);
        FitViewToObject(obj, fit);
        m_view.Selection().SetCurrentObject(obj, kCurrentMarksOnly);
        return;
    }
    // The request for the pick tool may not have taken effect, so the tool is tested again before
    // the selection is touched.
    if (m_view.m_nTool != toolid::kPick) return;
    // Shift is tested first: with Shift and Ctrl both down the object is added, not toggled.
    const int mode = GetKeyState(VK_SHIFT) < 0 ? kSelectAdd : GetKeyState(VK_CONTROL) < 0 ? kSelectToggle
                                                                                          : kSelectReplace;
    if (!SelectObjectAtPosition(layerPos, objectPos, mode, fit)) {
        Warn(kIdCannotEdit);
        return;
    }
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateObjectInfoPane();
}

// ---------------------------------------------------------------- 33022

int CViewCurStitchCommands::GetStitchObjectSelectMode() {
    // Returns 0 for nothing to do, 1 for objects to stitches, 2 for stitches to objects. With the
    // pick tool, one selected object and an idle view the result is 1; with nothing selected it
    // falls through to 2. In the stitch-edit tool mode 1 is never given, and a busy tool state or
    // the capture gives 0.
    const bool stitches = m_view.m_cursor.GetTotal() > 0;
    const bool captured = m_view.GetSafeHwnd() && m_view.GetCapture() == &m_view;
    const bool idle = m_view.m_nToolState == 0 && !captured;
    if (m_view.m_nTool == toolid::kStitchEdit) {
        if (m_view.m_nToolState != 0) return 0;
        if (stitches && m_view.m_cursor.GetRangeCount() > 0 && !captured) return 2;
    } else if (idle && stitches &&
               ((m_view.m_nTool == toolid::kPick && m_view.m_nSelCount > 0) ||
                (m_view.m_nTool == toolid::kNodeEdit && m_view.HasCurrentObject()))) {
        return 1;
    }
    return idle && stitches ? 2 : 0;
}

void CViewCurStitchCommands::OnUpdateSelectStitchObjects(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetStitchObjectSelectMode() != 0);
}

void CViewCurStitchCommands::OnSelectStitchObjects() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const int mode = GetStitchObjectSelectMode();
    if (mode == 1) {
        // The positions are gathered before the tool command is sent, since changing the tool may
        // change the selection they come from.
        CObjectPosArray positions;
        doc->GetSelectedPositions(positions);
        bool anyStitch = false;
        for (INT_PTR i = 0; i < positions.GetSize() && !anyStitch; ++i)
            anyStitch = GetGroupOrStitchCount(doc->GetObjectAtPos(positions[i])) > 0;
        if (!anyStitch) return;
        // SendMessage returns after the command has been handled, so the tool can be checked on
        // the next line. The objects are picked just when the stitch-edit tool is really active
        // and no ranges are marked yet; existing ranges are kept.
        m_view.SendMessage(WM_COMMAND, m_view.ToolChoice().m_bStitchPolygonSelect ? kIdStitchEditPolygonTool : kIdStitchEditTool);
        if (m_view.m_nTool == toolid::kStitchEdit && m_view.m_cursor.GetRangeCount() <= 0)
            m_view.m_cursor.PickObjects(positions);
        return;
    }
    if (mode != 2 || m_view.m_cursor.GetTotal() <= 0) return;
    // Mode 2 also covers a cursor without marked ranges. The command then falls back to selecting
    // the object of the current stitch, with that handler's own checks and messages.
    if (m_view.m_nTool != toolid::kStitchEdit || m_view.m_cursor.GetRangeCount() <= 0) {
        m_view.SendMessage(WM_COMMAND, kIdSelectCurrentStitchObject);
        return;
    }
    m_view.Filter().ResetObjectFilter();
    PickRequest request;
    m_view.Selection().PreparePickRequest(request, 0);
    CObjectPosArray positions;
    // The objects are collected while the stitch-edit tool and its marked ranges are still in
    // force. If none qualify, the tool stays as it is.
    if (doc->CollectObjectPositions(positions, 2, &request) <= 0) return;
    m_view.Selection().SelectPickTool();
    for (INT_PTR i = 0; i < positions.GetSize(); ++i)
        if (CObject* obj = doc->GetObjectAtPos(positions[i])) SelectDrawObject(obj, 1, &request);
    // The old frame is erased before m_rcSelection receives the new rectangle, as the frame is
    // drawn again further down from the new state.
    m_view.Selection().EraseSelectionFrame();
    RECT united = {0, 0, 0, 0};
    m_view.m_nSelCount = doc->ApplySelectionRule(&united, 1, 0, &request);
    // With a count of 0 the previous rectangle is kept, and the drawing below is skipped as well.
    if (m_view.m_nSelCount > 0) m_view.m_rcSelection = united;
    m_view.Selection().UpdateSelectionState(1);
    if (m_view.m_nSelCount > 0) {
        m_view.Selection().DrawSelectionFrame();
        m_view.Selection().InvalidateDesignRect(m_view.m_rcSelection);
    }
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateObjectInfoPane();
}

// ---------------------------------------------------------------- 33002

int CViewCurStitchCommands::SwitchToCurrentStitchLayer(int showMessages) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    // Failures give 0 with or without a message, so another caller can pass 0 for showMessages and
    // rely on the result alone.
    auto fail = [showMessages](UINT id) {
        if (showMessages) Warn(id);
        return 0;
    };
    if (m_view.m_cursor.GetTotal() <= 0) return fail(kIdNoStitchesToSwitch);
    if (IsBusyForCurrentStitch()) return fail(kIdBusyToSwitch);
    // A total above zero does not imply a current point, so the path is read only after this test.
    if (!m_view.m_cursor.HasCurrentPoint()) return fail(kIdNoCurrentStitch);
    const POSITION layerPos = m_view.m_cursor.m_state.path.layerPos;
    if (layerPos == doc->m_posCurrentLayer) {
        if (showMessages) Warn(kIdAlreadyCurrentLayer);
        return 1;
    }
    // The layers dialog follows when it is open; it is neither made nor shown.
    if (doc->SetCurrentLayer(layerPos)) ShowLayerDialog(0, 0);
    // Success is judged by the layer that is current now, not by what SetCurrentLayer returned.
    return layerPos == doc->m_posCurrentLayer ? 1 : 0;
}

void CViewCurStitchCommands::OnSwitchToCurrentStitchLayer() { SwitchToCurrentStitchLayer(1); }
