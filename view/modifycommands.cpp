// The commands that enter the interactive modify modes, the paste modes and
// the move of new objects behind the current stitch.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/linkline.h"
#include "objects/group.h"
#include "objects/objectstitches.h"
#include "platform/win/cmdtarget.h"
#include "shell/mainframe.h"
#include "stitch/needlepoint.h"
#include "view/drawingview.h"
#include "view/tools/modifymodes.h"
#include "view/toolids.h"

int ShowToolCursorResource(int id);

namespace {

// One modify command: the sub-state it sets on the selection, the one on a
// marked stitch range (0: the command has none) and its cursor.
struct ModifyMode {
    // Matched against the id in FindModifyMode; an id without a row makes EnterModifyMode return
    // 0.
    UINT command;
    int selectionState;
    int rangeState;
    int cursor;
};
constexpr UINT kIdCopy = 32929;
constexpr UINT kIdMove = 32935;
// The last two rows have rangeState 0, so commands 3566 and 4366 work on selected objects only and
// do nothing for a marked stitch range.
constexpr ModifyMode kModifyModes[] = {
    {kIdCopy, 10006, 10026, 233},  {kIdMove, 10007, 10027, 234}, {32937, 10008, 10028, 235},
    {32931, 10009, 10029, 237},    {32932, 10010, 10030, 239},   {32933, 10011, 10031, 241},
    {3566, 10012, 0, 293},         {4366, 10032, 0, 310},
};

const ModifyMode* FindModifyMode(UINT id) {
    for (const ModifyMode& m : kModifyModes)
        if (m.command == id) return &m;
    return nullptr;
}

// The paste-mode commands by the index of the flag they set.
constexpr UINT kPasteModeCommands[CDrawingView::kPasteModes] = {1180, 1182, 1181, 5276, 1170, 1171, 5304};
// Index of command 1170 in kPasteModeCommands. This constant and the next one must follow the
// table if its order changes.
constexpr int kPasteToCurrentStitch = 4;
constexpr int kPasteAfterCurrentStitch = 5;
constexpr UINT kIdEditCut = 57635;
constexpr UINT kIdEditPaste = 57637;

// The returned index is also the index into m_pasteModes; for example 1171 gives 5, which is
// kPasteAfterCurrentStitch. Callers must test for -1 before they use it as an index.
int PasteModeOf(UINT id) {
    for (int i = 0; i < CDrawingView::kPasteModes; ++i)
        if (kPasteModeCommands[i] == id) return i;
    return -1;
}

}  // namespace

int CDrawingView::s_bUseDefaultPasteMode = 1;

// ---------------------------------------------------------------- the modes

int CDrawingView::EnterModifyMode(UINT commandId) {
    const ModifyMode* mode = FindModifyMode(commandId);
    if (!mode) return 0;
    // Selected objects take precedence over a marked stitch range. Command 32935 gives state 10007
    // with a selection, and 10027 with no selection but a range marked in the stitch-editing tool.
    const int onSelection = m_nSelCount > 0 ? 1 : 0;
    int state = 0;
    if (onSelection)
        state = mode->selectionState;
    else if (mode->rangeState && m_nTool == toolid::kStitchEdit && m_cursor.GetTotal() > 0 &&
             m_cursor.GetRangeCount() > 0)
        state = mode->rangeState;
    // State 0 means there is nothing the command can work on. Choosing the mode that is already
    // running changes nothing either.
    if (!state || m_nToolState == state) return 0;
    if (!CanInterruptTool(1)) return 0;
    if (!onSelection) {
        // The view owns the range group of the previous mode, so it is deleted before the member
        // is overwritten. This waits until the checks above have passed, so a refused command
        // leaves the old group alone.
        delete m_pRangeGroup;
        m_pRangeGroup = m_cursor.CreateGroupFromRange();
        if (!m_pRangeGroup) return 0;
    }
    SetCapture();
    ShowToolCursorResource(mode->cursor);
    ModifyModeTool().Reset();
    // Reset and PushTool both run before m_nToolState changes, while the view is still in the
    // former state.
    PushTool();
    m_nToolState = state;
    // The anchor comes last because it sends mouse messages that the new mode has to receive, so
    // m_nToolState must already be set. Its result is ignored: without an anchor the mode still
    // starts and waits for a real click.
    if ((commandId == kIdCopy || commandId == kIdMove) && m_nLastKey == VK_SHIFT) TakeShiftAnchor(onSelection);
    return 1;
}

// Starts a copy or move from the first stitch point instead of a clicked one, by sending the view
// a left click at that point. Returns 0, with no message sent, when no such point is found.
int CDrawingView::TakeShiftAnchor(int onSelection) {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return 0;
    const NeedlePoint* first = nullptr;
    if (onSelection) {
        if (!m_bSelHoldsStitch) return 0;
        CObjectPosArray positions;
        doc->GetSelectedPositions(positions);
        // The search ends at the first object that yields a point; objects without one are passed
        // over.
        for (INT_PTR i = 0; i < positions.GetSize() && !first; ++i)
            if (CObject* obj = doc->GetObjectAtPos(positions.GetAt(i))) first = GetGroupOrStitchFirstPoint(obj);
    } else if (m_pRangeGroup) {
        first = GetGroupOrStitchFirstPoint(m_pRangeGroup);
    }
    if (!first) return 0;
    const POINT design = {first->x, first->y};
    // DesignToDevice converts in place, so the design coordinates stay in their own variable for
    // ShowBase below.
    POINT client = design;
    DesignToDevice(client);
    // The mode takes the two messages as its first click.
    SendMessage(WM_LBUTTONDOWN, 0, MAKEPOINTLPARAM(client.x, client.y));
    // SendMessage returns only after the handler has run, so ShowBase finds the click already
    // processed.
    SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(client.x, client.y));
    ModifyModeTool().ShowBase(design);
    return 1;
}

void CDrawingView::OnModifyCopy() { EnterModifyMode(kIdCopy); }
void CDrawingView::OnModifyMove() { EnterModifyMode(kIdMove); }
void CDrawingView::OnModifyRotate() { EnterModifyMode(32937); }
void CDrawingView::OnModifyMirrorHorizontal() { EnterModifyMode(32931); }
void CDrawingView::OnModifyMirrorVertical() { EnterModifyMode(32932); }
void CDrawingView::OnModifyMirrorAny() { EnterModifyMode(32933); }
void CDrawingView::OnModifyPlaceHorizontally() { EnterModifyMode(3566); }
void CDrawingView::OnModifySetSize() { EnterModifyMode(4366); }

// Uses the same selection and range conditions as EnterModifyMode. The tool state is not tested,
// so the user can change from one running mode to another.
void CDrawingView::OnUpdateModifyCopyMove(CCmdUI* pCmdUI) {
    const bool onRange = m_nSelCount == 0 && m_nTool == toolid::kStitchEdit && m_cursor.GetTotal() > 0 &&
                         m_cursor.GetRangeCount() > 0;
    pCmdUI->Enable(m_nSelCount > 0 || onRange);
}

void CDrawingView::OnUpdateModifyMirrorRotate(CCmdUI* pCmdUI) {
    if (m_nSelCount > 0) {
        // With m_bSelSingleOle set, the command is enabled only while some tool state is active.
        pCmdUI->Enable(m_nToolState != 0 || !m_bSelSingleOle);
        return;
    }
    OnUpdateModifyCopyMove(pCmdUI);
}

void CDrawingView::OnUpdateModifyPlaceHorizontally(CCmdUI* pCmdUI) {
    // No range alternative here, in line with the rangeState of 0 in this command's row.
    pCmdUI->Enable(m_nToolState == 0 && m_nSelCount > 0 && !m_bSelSingleOle);
}

void CDrawingView::OnUpdateModifySetSize(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nToolState == 0 && m_nSelCount > 0); }

// ---------------------------------------------------------------- paste modes

void CDrawingView::OnPasteWithMode(UINT id) {
    const int mode = PasteModeOf(id);
    if (mode < 0) return;
    // Must be cleared before the paste is sent, or the default mode would replace the flag chosen
    // here.
    s_bUseDefaultPasteMode = 0;
    // Clearing all flags first leaves exactly one of them set for this paste.
    for (int& flag : m_pasteModes) flag = 0;
    m_pasteModes[mode] = 1;
    SendMessage(WM_COMMAND, kIdEditPaste);
}

void CDrawingView::OnUpdatePasteWithMode(CCmdUI* pCmdUI) {
    const int mode = PasteModeOf(pCmdUI->m_nID);
    // The test for -1 comes first so that an unknown id never indexes the array; it is shown
    // unchecked.
    pCmdUI->SetCheck(mode >= 0 && m_pasteModes[mode] == 1 ? 1 : 0);
}

// ---------------------------------------------------------------- behind the current stitch

int CDrawingView::ActivateCurrentStitchLayer(int /*showMessage*/) {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc || m_cursor.GetTotal() < 1 || !m_cursor.HasCurrentPoint()) return 0;
    const int index = doc->GetLayerIndex(m_cursor.m_state.path.layerPos);
    if (index < 0) return 0;
    // The current layer is read again after the switch, so a switch that did not take effect
    // returns 0 and the caller stops.
    if (index != doc->GetCurrentLayerIndex()) SetActiveLayer(index, 1);
    return index == doc->GetCurrentLayerIndex() ? 1 : 0;
}

// Moves the selected objects behind the current stitch by cutting them and pasting them with flag
// 5 in force. Each early return comes before the first flag or option is changed, so none of them
// has anything to restore.
int CDrawingView::ReinsertSelectionAfterCurrentStitch(int stitchCount, int undoIndex) {
    CDrawingDoc* doc = GetDrawingDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame || m_pasteModes[kPasteAfterCurrentStitch] != 1 || m_nSelCount < 1) return 0;
    // A negative count asks for the stitches to be counted here, as OnArrowCopyCommand does with
    // -1. A selection without stitches then ends at the next check.
    if (stitchCount < 0) {
        stitchCount = 0;
        CObjectPosArray positions;
        doc->GetSelectedPositions(positions);
        for (INT_PTR i = 0; i < positions.GetSize(); ++i)
            if (CObject* obj = doc->GetObjectAtPos(positions.GetAt(i))) stitchCount += GetGroupOrStitchCount(obj);
    }
    if (stitchCount < 1 || m_cursor.GetTotal() < 1 || !m_cursor.HasCurrentPoint()) return 0;
    if (doc->m_layers.IsEmpty()) return 0;
    const POSITION layerPos = m_cursor.m_state.path.layerPos;
    if (doc->GetLayerIndex(layerPos) < 0) return 0;
    const CLayer* layer = doc->GetLayerAt(layerPos);
    // Activation is tested last because it can change the active layer, which should not happen
    // for a layer that cannot be edited.
    if (!layer || !layer->CheckEditable(0) || !ActivateCurrentStitchLayer(0))
        return 0;

    // Flag 4 is put aside so that it is not in force together with flag 5 during the paste.
    const int keptToStitch = m_pasteModes[kPasteToCurrentStitch];
    m_pasteModes[kPasteToCurrentStitch] = 0;
    // The moved objects keep their own needles, whatever the option says;
    // the option comes back afterwards.
    const int keptNeedleOption = g_embroiderySysParams.bCopyWithCurSPNeedle;
    g_embroiderySysParams.bCopyWithCurSPNeedle = 0;
    // The user's clip objects are kept here because the cut and paste below use the same place;
    // they go back after the paste.
    CObList saved;
    frame->SaveClipObjects(saved);
    SendMessage(WM_COMMAND, kIdEditCut);
    // The paste must keep the flags in force (flag 5 among them), not take
    // the default mode's.
    s_bUseDefaultPasteMode = 0;
    SendMessage(WM_COMMAND, kIdEditPaste);
    s_bUseDefaultPasteMode = 1;
    g_embroiderySysParams.bCopyWithCurSPNeedle = keptNeedleOption;
    m_pasteModes[kPasteToCurrentStitch] = keptToStitch;
    // A negative undoIndex skips the merge. OnArrowCopyCommand passes the undo count from before
    // its copy, so the copy's record is included with those of the cut and paste.
    if (undoIndex >= 0) MergeUndoRecordsAfter(undoIndex);
    frame->RestoreClipObjects(saved);
    return 1;
}
