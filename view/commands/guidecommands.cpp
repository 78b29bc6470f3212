// The guide commands (Alt+1 ... Alt+7 and the object menu's "添加图素"),
// which arm the node-edit tool to draw one more guide into the selected
// stitch object, and the node-kind commands of the composite-curve input.
#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "foundation/commandid.h"
#include "foundation/devsettings.h"
#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "platform/win/cwnd.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "view/commands/guidecommands.h"
#include "view/toolids.h"
#include "view/tools/punching/guideinput.h"

namespace {

// The guide kinds a stitch object accepts, one bit per command.
constexpr int kKindEntryExit = 0x01;
// The values are separate bits because GetObjectAddableGuideKinds answers with a mask. An object
// reporting 0x42 accepts a direction line (0x02) and an outline (0x40) but not a texture (0x04).
constexpr int kKindDirection = 0x02;
constexpr int kKindTexture = 0x04;
constexpr int kKindSatinBoundary = 0x08;
constexpr int kKindSlantBoundary = 0x10;
constexpr int kKindPatternBoundary = 0x20;
constexpr int kKindOutline = 0x40;

// Values for the view's m_nToolState. None of them is 0, so once one is armed CanStartGuideInput
// refuses further guide commands until the state is back at 0.
constexpr int kStateDirection = 10001;
constexpr int kStateEntry = 10016;
constexpr int kStateExit = 10017;
constexpr int kStateTexture = 10018;
constexpr int kStateOutline = 10019;
constexpr int kStateSatinBoundary = 10020;
constexpr int kStateSlantBoundary = 10021;
constexpr int kStatePatternBoundary = 10022;

constexpr UINT kIdNoPattern = 3712;  // "当前无选中图案"

}  // namespace

BEGIN_MESSAGE_MAP(CViewGuideCommands, CCmdTarget)
    ON_COMMAND(CommandId::AddEntryExitPoints, &CViewGuideCommands::OnAddEntryExitPoints)
    ON_UPDATE_COMMAND_UI(CommandId::AddEntryExitPoints, &CViewGuideCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::AddDirectionLine, &CViewGuideCommands::OnAddDirectionLine)
    ON_UPDATE_COMMAND_UI(CommandId::AddDirectionLine, &CViewGuideCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::AddVectorTexture, &CViewGuideCommands::OnAddVectorTexture)
    ON_UPDATE_COMMAND_UI(CommandId::AddVectorTexture, &CViewGuideCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::AddStitchOutline, &CViewGuideCommands::OnAddOutline)
    ON_UPDATE_COMMAND_UI(CommandId::AddStitchOutline, &CViewGuideCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::AddSatinTextureBoundary, &CViewGuideCommands::OnAddSatinTextureBoundary)
    ON_UPDATE_COMMAND_UI(CommandId::AddSatinTextureBoundary, &CViewGuideCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::AddTwillBoundary, &CViewGuideCommands::OnAddTwillBoundary)
    ON_UPDATE_COMMAND_UI(CommandId::AddTwillBoundary, &CViewGuideCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::AddPatternBoundary, &CViewGuideCommands::OnAddPatternBoundary)
    ON_UPDATE_COMMAND_UI(CommandId::AddPatternBoundary, &CViewGuideCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::InputCubicBezierNodes, &CViewGuideCommands::OnInputCubicBezierNodes)
    ON_UPDATE_COMMAND_UI(CommandId::InputCubicBezierNodes, &CViewGuideCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::InputQuadraticBezierNodes, &CViewGuideCommands::OnInputQuadraticBezierNodes)
    ON_UPDATE_COMMAND_UI(CommandId::InputQuadraticBezierNodes, &CViewGuideCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::InputSplineNodes, &CViewGuideCommands::OnInputSplineNodes)
    ON_UPDATE_COMMAND_UI(CommandId::InputSplineNodes, &CViewGuideCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::InputPolylineNodes, &CViewGuideCommands::OnInputPolylineNodes)
    ON_UPDATE_COMMAND_UI(CommandId::InputPolylineNodes, &CViewGuideCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::InputArcNodes, &CViewGuideCommands::OnInputArcNodes)
    ON_UPDATE_COMMAND_UI(CommandId::InputArcNodes, &CViewGuideCommands::OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

int CViewGuideCommands::CanStartGuideInput(int kindBits, int start) {
    // Refuses while another input is running or while the view holds the mouse capture, since
    // arming would overwrite the tool state of the work in progress.
    if (m_view.m_nToolState != 0 || (m_view.GetSafeHwnd() && m_view.GetCapture() == &m_view)) return 0;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    CObject* obj = nullptr;
    // The two tools name their object differently: the pick tool needs exactly one selected
    // object, while the node-edit tool uses the one it is editing. Any other tool has no object to
    // extend and is refused.
    if (m_view.m_nTool == toolid::kPick) {
        if (m_view.m_nSelCount != 1) return 0;
        obj = doc->GetCurrentObject();
    } else if (m_view.m_nTool == toolid::kNodeEdit) {
        obj = m_view.Selection().CurrentObject();
    } else {
        return 0;
    }
    if (!obj || !(GetObjectAddableGuideKinds(obj) & kindBits)) return 0;
    // With start 0 the method is a pure question and stops before the tool is switched.
    if (!start) return 1;
    // The node-edit tool takes the selected object as the one it edits.
    if (m_view.m_nTool == toolid::kPick) m_view.SendMessage(WM_COMMAND, CommandNumber(CommandId::ToolNodeEdit));
    // Asked after the switch, because the node-edit tool may have ended up without an object; the
    // guide must not be armed then.
    return m_view.HasCurrentObject();
}

namespace {

void ArmGuideState(CDrawingView& v, int state) {
    // SetRoleForSubState takes no argument, so the state has to be in place before the call. If it
    // fails, the state goes back to 0; otherwise the view would look busy and CanStartGuideInput
    // would block the next command.
    v.m_nToolState = state;
    if (!v.GuideInputTool().SetRoleForSubState()) v.m_nToolState = 0;
}

}  // namespace

void CViewGuideCommands::OnAddEntryExitPoints() {
    if (!CanStartGuideInput(kKindEntryExit, 1)) return;
    // Read after CanStartGuideInput, which may have switched from the pick tool to the node-edit
    // tool. From then on the object comes from the selection in both cases.
    CObject* obj = m_view.Selection().CurrentObject();
    if (!GetObjectPart(obj, kPartStitchFill)) return;
    const auto* run = dynamic_cast<const CStitchRun*>(obj);
    // One command adds both points in turn. With no entry point yet it arms 10016, and with one or
    // more it arms 10017. An object that is not a CStitchRun gives a null pointer and starts with
    // the entry point.
    ArmGuideState(m_view, run && run->CountGuidesOfRole(kRoleEntryPoint) > 0 ? kStateExit : kStateEntry);
}

void CViewGuideCommands::OnAddDirectionLine() {
    if (CanStartGuideInput(kKindDirection, 1)) ArmGuideState(m_view, kStateDirection);
}

void CViewGuideCommands::OnAddVectorTexture() {
    if (CanStartGuideInput(kKindTexture, 1)) ArmGuideState(m_view, kStateTexture);
}

void CViewGuideCommands::OnAddOutline() {
    if (CanStartGuideInput(kKindOutline, 1)) ArmGuideState(m_view, kStateOutline);
}

void CViewGuideCommands::OnAddSatinTextureBoundary() {
    if (CanStartGuideInput(kKindSatinBoundary, 1)) ArmGuideState(m_view, kStateSatinBoundary);
}

void CViewGuideCommands::OnAddTwillBoundary() {
    if (CanStartGuideInput(kKindSlantBoundary, 1)) ArmGuideState(m_view, kStateSlantBoundary);
}

void CViewGuideCommands::OnAddPatternBoundary() {
    if (!CanStartGuideInput(kKindPatternBoundary, 1)) return;
    CMainFrame* frame = GetMainFrame();
    // Refreshed before the lookup so that FindPatternClip works with the current clip selection
    // and not with an earlier one.
    if (frame) frame->RefreshClipSelection();
    // The boundary is armed only if the position stored in the object parameters leads to a
    // pattern.
    if (frame && frame->FindPatternClip(GetObjectParamsIf(&m_view).m_posSysPattern)) {
        ArmGuideState(m_view, kStatePatternBoundary);
        return;
    }
    // Reached when there is no main frame or no pattern was found. By then the node-edit tool may
    // already be active, as CanStartGuideInput ran first.
    AfxMessageBox(LoadResString(kIdNoPattern, 0), MB_ICONWARNING);
}

// ---------------------------------------------------------------- node kinds

void CViewGuideCommands::SelectNextCurveNodeKind(BYTE kind, UINT key) {
    // While an input runs, the stored choice is left alone and the key goes to the input instead,
    // so changing the next node of the current curve does not alter what later curves begin with.
    if ((m_view.GetSafeHwnd() && m_view.GetCapture() == &m_view) || m_view.m_nToolState != 0) {
        // The running input switches the kind of its next node by its key.
        m_view.SendMessage(WM_KEYDOWN, key, 0);
        return;
    }
    // SelectEnabledMode works on a copy, so whatever it does to its argument, the kind stored
    // afterwards is the one the command asked for.
    BYTE asked = kind;
    if (SelectEnabledMode(asked)) m_view.ToolChoice().m_nCurveNodeKind = kind;
}

// Each handler pairs a node kind with the key that selects it during input. An uppercase letter
// equals its virtual key code, so 'C' can be sent directly as the WM_KEYDOWN value. Kind and key
// must be changed together, or the command would act differently during an input and between
// inputs.
void CViewGuideCommands::OnInputCubicBezierNodes() { SelectNextCurveNodeKind(4, 'C'); }
void CViewGuideCommands::OnInputQuadraticBezierNodes() { SelectNextCurveNodeKind(3, 'Q'); }
void CViewGuideCommands::OnInputSplineNodes() { SelectNextCurveNodeKind(1, 'S'); }
void CViewGuideCommands::OnInputPolylineNodes() { SelectNextCurveNodeKind(0, 'L'); }
void CViewGuideCommands::OnInputArcNodes() { SelectNextCurveNodeKind(2, 'A'); }
