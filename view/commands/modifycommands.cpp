// The commands that enter the interactive modify modes, the paste modes and
// the move of new objects behind the current stitch.
#include "view/viewguides.h"
#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/commandid.h"
#include "foundation/linkline.h"
#include "objects/group.h"
#include "objects/dispatch/objectstitches.h"
#include "platform/win/cmdtarget.h"
#include "shell/mainframe.h"
#include "stitch/needlepoint.h"
#include "view/commands/modifycommands.h"
#include "view/tools/editing/modifymodes.h"
#include "view/toolids.h"

// Modify commands start interactive modes here, and paste commands choose how the next paste is
// placed. Each modify handler passes its command id to a shared routine, which finds it in a
// table, picks a sub-state for the selection or the marked stitch range and leaves it in the view,
// where the mouse events find it. The paste handlers set one flag of an array before they send the
// ordinary paste command, which reads it. The last part moves the selection behind the current
// stitch by a cut and a paste, and puts back the flags, needle option and clip objects it
// borrowed.
int ShowToolCursorResource(int id);

namespace {

// One modify command: the sub-state it sets on the selection, the one on a
// marked stitch range (0: the command has none) and its cursor.
struct ModifyMode {
    UINT command;
    int selectionState;
    int rangeState;
    int cursor;
};
constexpr UINT kIdCopy = 32929;
constexpr UINT kIdMove = 32935;
// Move, for example, runs as 10007 on a selection and as 10027 on a marked range. The two rows
// with a range state of 0 are refused when nothing is selected.
constexpr ModifyMode kModifyModes[] = {
    {kIdCopy, 10006, 10026, 233},  {kIdMove, 10007, 10027, 234}, {32937, 10008, 10028, 235},
    {32931, 10009, 10029, 237},    {32932, 10010, 10030, 239},   {32933, 10011, 10031, 241},
    {3566, 10012, 0, 293},         {4366, 10032, 0, 310},
};

// Gives null for an id outside the table, which EnterModifyMode takes as a refusal.
const ModifyMode* FindModifyMode(UINT id) {
    for (const ModifyMode& m : kModifyModes)
        if (m.command == id) return &m;
    return nullptr;
}

// The paste-mode commands by the index of the flag they set.
constexpr UINT kPasteModeCommands[CViewModifyCommands::kPasteModes] = {1180, 1182, 1181, 5276, 1170, 1171, 5304};
// These two are indexes into the paste-mode flags and follow the order of kPasteModeCommands,
// where 1170 stands at 4 and 1171 at 5. A change of that order must be made here too.
constexpr int kPasteToCurrentStitch = 4;
constexpr int kPasteAfterCurrentStitch = 5;
constexpr UINT kIdEditCut = 57635;
constexpr UINT kIdEditPaste = 57637;

// The result is also the index into m_pasteModes: 5276 gives 3. Any id not in the list gives -1,
// so callers test the sign before they index the flags.
int PasteModeOf(UINT id) {
    for (int i = 0; i < CViewModifyCommands::kPasteModes; ++i)
        if (kPasteModeCommands[i] == id) return i;
    return -1;
}

}  // namespace

// The paste commands that stand alone are entered as ranges of one id, because OnPasteWithMode
// needs the id as its argument and ON_COMMAND would not pass it.
BEGIN_MESSAGE_MAP(CViewModifyCommands, CCmdTarget)
    ON_COMMAND(CommandId::ModifyCopy, &CViewModifyCommands::OnModifyCopy)
    ON_COMMAND(CommandId::ModifyMove, &CViewModifyCommands::OnModifyMove)
    ON_COMMAND(CommandId::ModifyRotate, &CViewModifyCommands::OnModifyRotate)
    ON_COMMAND(CommandId::ModifyMirrorHorizontal, &CViewModifyCommands::OnModifyMirrorHorizontal)
    ON_COMMAND(CommandId::ModifyMirrorVertical, &CViewModifyCommands::OnModifyMirrorVertical)
    ON_COMMAND(CommandId::ModifyMirrorAny, &CViewModifyCommands::OnModifyMirrorAny)
    ON_COMMAND(CommandId::ModifyPlaceHorizontally, &CViewModifyCommands::OnModifyPlaceHorizontally)
    ON_COMMAND(CommandId::ModifySetSize, &CViewModifyCommands::OnModifySetSize)
    ON_UPDATE_COMMAND_UI(CommandId::ModifyCopy, &CViewModifyCommands::OnUpdateModifyCopyMove)
    ON_UPDATE_COMMAND_UI(CommandId::ModifyMove, &CViewModifyCommands::OnUpdateModifyCopyMove)
    ON_UPDATE_COMMAND_UI(CommandId::ModifyRotate, &CViewModifyCommands::OnUpdateModifyMirrorRotate)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::ModifyMirrorHorizontal, CommandId::ModifyMirrorAny, &CViewModifyCommands::OnUpdateModifyMirrorRotate)
    ON_UPDATE_COMMAND_UI(CommandId::ModifyPlaceHorizontally, &CViewModifyCommands::OnUpdateModifyPlaceHorizontally)
    ON_UPDATE_COMMAND_UI(CommandId::ModifySetSize, &CViewModifyCommands::OnUpdateModifySetSize)
    ON_COMMAND_RANGE(CommandId::PasteAtCurrentStitch, CommandId::PasteAfterCurrentStitch, &CViewModifyCommands::OnPasteWithMode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::PasteAtCurrentStitch, CommandId::PasteAfterCurrentStitch, &CViewModifyCommands::OnUpdatePasteWithMode)
    ON_COMMAND_RANGE(CommandId::PasteAtStartPoint, CommandId::PasteCentreOnStartPoint, &CViewModifyCommands::OnPasteWithMode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::PasteAtStartPoint, CommandId::PasteCentreOnStartPoint, &CViewModifyCommands::OnUpdatePasteWithMode)
    ON_COMMAND_RANGE(CommandId::PasteAtAttributePosition, CommandId::PasteAtAttributePosition, &CViewModifyCommands::OnPasteWithMode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::PasteAtAttributePosition, CommandId::PasteAtAttributePosition, &CViewModifyCommands::OnUpdatePasteWithMode)
    ON_COMMAND_RANGE(CommandId::PasteAtAttributePositionAfterStitch, CommandId::PasteAtAttributePositionAfterStitch, &CViewModifyCommands::OnPasteWithMode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::PasteAtAttributePositionAfterStitch, CommandId::PasteAtAttributePositionAfterStitch, &CViewModifyCommands::OnUpdatePasteWithMode)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- the modes

int CViewModifyCommands::EnterModifyMode(UINT commandId) {
    const ModifyMode* mode = FindModifyMode(commandId);
    if (!mode) return 0;
    // A selection takes precedence: the marked range is looked at only when nothing is selected.
    const int onSelection = m_view.m_nSelCount > 0 ? 1 : 0;
    int state = 0;
    if (onSelection)
        state = mode->selectionState;
    else if (mode->rangeState && m_view.m_nTool == toolid::kStitchEdit && m_view.m_cursor.GetTotal() > 0 &&
             m_view.m_cursor.GetRangeCount() > 0)
        state = mode->rangeState;
    // State 0 means there is nothing to work on. Choosing the mode that already runs also ends
    // here, while a change from copy (10006) to move (10007) goes on.
    if (!state || m_view.m_nToolState == state) return 0;
    if (!m_view.ToolFrame().CanInterruptTool(1)) return 0;
    // The range group is the target of the mode when there is no selection. It is made before the
    // capture, the cursor and the tool are touched, so a failure leaves those as they were.
    if (!onSelection) {
        if (!m_view.Editing().MakeRangeGroup()) return 0;
    }
    m_view.SetCapture();
    ShowToolCursorResource(mode->cursor);
    m_view.Tools().ModifyModeTool().Reset();
    // The tool is pushed while m_nToolState still has its former value; the new sub-state is
    // written only afterwards.
    m_view.ToolFrame().PushTool();
    m_view.m_nToolState = state;
    // This comes last because the anchor is delivered as a mouse click, which must find the new
    // sub-state in force. Its result is ignored: without an anchor the mode has still begun, and
    // the user clicks the base point.
    if ((commandId == kIdCopy || commandId == kIdMove) && m_view.Input().m_nLastKey == VK_SHIFT) TakeShiftAnchor(onSelection);
    return 1;
}

int CViewModifyCommands::TakeShiftAnchor(int onSelection) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    const NeedlePoint* first = nullptr;
    if (onSelection) {
        // A selection without stitches has no needle point to offer, so the objects need not be
        // searched.
        if (!m_view.Selection().m_bSelHoldsStitch) return 0;
        CObjectPosArray positions;
        doc->GetSelectedPositions(positions);
        // The search ends at the first object that yields a point; positions without an object,
        // and objects without a point, are passed over.
        for (INT_PTR i = 0; i < positions.GetSize() && !first; ++i)
            if (CObject* obj = doc->GetObjectAtPos(positions.GetAt(i))) first = GetGroupOrStitchFirstPoint(obj);
    } else if (m_view.Editing().m_pRangeGroup) {
        first = GetGroupOrStitchFirstPoint(m_view.Editing().m_pRangeGroup);
    }
    if (!first) return 0;
    // DesignToDevice converts its argument in place, so the design coordinates are kept apart for
    // ShowBase below.
    const POINT design = {first->x, first->y};
    POINT client = design;
    m_view.Viewport().DesignToDevice(client);
    // The mode takes the two messages as its first click.
    m_view.SendMessage(WM_LBUTTONDOWN, 0, MAKEPOINTLPARAM(client.x, client.y));
    m_view.SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(client.x, client.y));
    // SendMessage returns only after the message has been handled, so the mode has had its click
    // by now. The base is then shown at the exact needle point rather than at the one rounded to
    // device pixels.
    m_view.Tools().ModifyModeTool().ShowBase(design);
    return 1;
}

void CViewModifyCommands::OnModifyCopy() { EnterModifyMode(kIdCopy); }
void CViewModifyCommands::OnModifyMove() { EnterModifyMode(kIdMove); }
void CViewModifyCommands::OnModifyRotate() { EnterModifyMode(32937); }
void CViewModifyCommands::OnModifyMirrorHorizontal() { EnterModifyMode(32931); }
void CViewModifyCommands::OnModifyMirrorVertical() { EnterModifyMode(32932); }
void CViewModifyCommands::OnModifyMirrorAny() { EnterModifyMode(32933); }
void CViewModifyCommands::OnModifyPlaceHorizontally() { EnterModifyMode(3566); }
void CViewModifyCommands::OnModifySetSize() { EnterModifyMode(4366); }

void CViewModifyCommands::OnUpdateModifyCopyMove(CCmdUI* pCmdUI) {
    // The same range test as in EnterModifyMode; the two must agree, or the menu would offer a
    // command that does nothing.
    const bool onRange = m_view.m_nSelCount == 0 && m_view.m_nTool == toolid::kStitchEdit &&
                         m_view.m_cursor.GetTotal() > 0 && m_view.m_cursor.GetRangeCount() > 0;
    pCmdUI->Enable(m_view.m_nSelCount > 0 || onRange);
}

void CViewModifyCommands::OnUpdateModifyMirrorRotate(CCmdUI* pCmdUI) {
    if (m_view.m_nSelCount > 0) {
        pCmdUI->Enable(m_view.m_nToolState != 0 || !m_view.Selection().m_bSelSingleOle);
        return;
    }
    // With nothing selected the marked range alone decides, as for copy and move.
    OnUpdateModifyCopyMove(pCmdUI);
}

void CViewModifyCommands::OnUpdateModifyPlaceHorizontally(CCmdUI* pCmdUI) {
    // There is no range test, as the table gives this command no range state.
    pCmdUI->Enable(m_view.m_nToolState == 0 && m_view.m_nSelCount > 0 && !m_view.Selection().m_bSelSingleOle);
}

void CViewModifyCommands::OnUpdateModifySetSize(CCmdUI* pCmdUI) {
    // Unlike placing, setting the size is also offered for a single OLE object.
    pCmdUI->Enable(m_view.m_nToolState == 0 && m_view.m_nSelCount > 0);
}

// ---------------------------------------------------------------- paste modes

void CViewModifyCommands::OnPasteWithMode(UINT id) {
    const int mode = PasteModeOf(id);
    if (mode < 0) return;
    // With this left at 1 the paste would take its flags from the default mode and the choice made
    // below would be lost.
    s_bUseDefaultPasteMode = 0;
    // All flags are cleared first so that exactly one is set: command 1181 leaves only flag 2 at
    // 1.
    for (int& flag : m_pasteModes) flag = 0;
    m_pasteModes[mode] = 1;
    m_view.SendMessage(WM_COMMAND, kIdEditPaste);
}

void CViewModifyCommands::OnUpdatePasteWithMode(CCmdUI* pCmdUI) {
    const int mode = PasteModeOf(pCmdUI->m_nID);
    pCmdUI->SetCheck(mode >= 0 && m_pasteModes[mode] == 1 ? 1 : 0);
}

// ---------------------------------------------------------------- behind the current stitch

int CViewModifyCommands::ActivateCurrentStitchLayer(int /*showMessage*/) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_cursor.GetTotal() < 1 || !m_view.m_cursor.HasCurrentPoint()) return 0;
    // The layer is looked up through the cursor's path, and a position that is not among the
    // document's layers ends the attempt.
    const int index = doc->GetLayerIndex(m_view.m_cursor.m_state.path.layerPos);
    if (index < 0) return 0;
    if (index != doc->GetCurrentLayerIndex()) CViewGuides(m_view).SetActiveLayer(index, 1);
    // The index is read again because the switch may not have taken place; callers rely on the
    // layer being active, not on the attempt.
    return index == doc->GetCurrentLayerIndex() ? 1 : 0;
}

int CViewModifyCommands::ReinsertSelectionAfterCurrentStitch(int stitchCount, int undoIndex) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame || m_pasteModes[kPasteAfterCurrentStitch] != 1 || m_view.m_nSelCount < 1) return 0;
    // For example, -1 with two selected objects of 120 and 80 stitches gives 200. A count of 0
    // from the caller is taken as it is and refused below.
    if (stitchCount < 0) {
        stitchCount = 0;
        CObjectPosArray positions;
        doc->GetSelectedPositions(positions);
        for (INT_PTR i = 0; i < positions.GetSize(); ++i)
            if (CObject* obj = doc->GetObjectAtPos(positions.GetAt(i))) stitchCount += GetGroupOrStitchCount(obj);
    }
    // Without stitches to move, or a current stitch to put them behind, the selection stays where
    // it is.
    if (stitchCount < 1 || m_view.m_cursor.GetTotal() < 1 || !m_view.m_cursor.HasCurrentPoint()) return 0;
    if (doc->m_layers.IsEmpty()) return 0;
    const POSITION layerPos = m_view.m_cursor.m_state.path.layerPos;
    if (doc->GetLayerIndex(layerPos) < 0) return 0;
    const CLayer* layer = doc->GetLayerAt(layerPos);
    // The layer switch stands last in the condition because it is the only test that changes
    // anything; a locked layer is refused before it.
    if (!layer || !layer->CheckEditable(0) || !ActivateCurrentStitchLayer(0))
        return 0;

    // Flag 4 is off while the paste runs and gets its former value back afterwards.
    const int keptToStitch = m_pasteModes[kPasteToCurrentStitch];
    m_pasteModes[kPasteToCurrentStitch] = 0;
    // The moved objects keep their own needles, whatever the option says;
    // the option comes back afterwards.
    const int keptNeedleOption = g_embroiderySysParams.bCopyWithCurSPNeedle;
    g_embroiderySysParams.bCopyWithCurSPNeedle = 0;
    // The cut below goes through the same clip objects the user may have filled, so these are put
    // aside before it and brought back at the end.
    CObList saved;
    frame->SaveClipObjects(saved);
    m_view.SendMessage(WM_COMMAND, kIdEditCut);
    // The paste must keep the flags in force (flag 5 among them), not take
    // the default mode's.
    s_bUseDefaultPasteMode = 0;
    m_view.SendMessage(WM_COMMAND, kIdEditPaste);
    s_bUseDefaultPasteMode = 1;
    g_embroiderySysParams.bCopyWithCurSPNeedle = keptNeedleOption;
    m_pasteModes[kPasteToCurrentStitch] = keptToStitch;
    // With an index given, the cut and paste join the caller's step, so that one undo takes back
    // the whole operation.
    if (undoIndex >= 0) m_view.Editing().MergeUndoRecordsAfter(undoIndex);
    frame->RestoreClipObjects(saved);
    return 1;
}
