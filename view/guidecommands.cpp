// The guide commands (Alt+1 ... Alt+7 and the object menu's "添加图素"),
// which arm the node-edit tool to draw one more guide into the selected
// stitch object, and the node-kind commands of the composite-curve input.
#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "foundation/devsettings.h"
#include "foundation/restext.h"
#include "objects/objectdispatch.h"
#include "objects/stitchrun.h"
#include "platform/win/cwnd.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/toolids.h"

namespace {

// The guide kinds a stitch object accepts, one bit per command.
constexpr int kKindEntryExit = 0x01;
constexpr int kKindDirection = 0x02;
constexpr int kKindTexture = 0x04;
constexpr int kKindSatinBoundary = 0x08;
constexpr int kKindSlantBoundary = 0x10;
constexpr int kKindPatternBoundary = 0x20;
constexpr int kKindOutline = 0x40;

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

int CDrawingView::CanStartGuideInput(int kindBits, int start) {
    if (m_nToolState != 0 || (GetSafeHwnd() && GetCapture() == this)) return 0;
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return 0;
    CObject* obj = nullptr;
    if (m_nTool == toolid::kPick) {
        if (m_nSelCount != 1) return 0;
        obj = doc->GetCurrentObject();
    } else if (m_nTool == toolid::kNodeEdit) {
        obj = CurrentObject();
    } else {
        return 0;
    }
    if (!obj || !(GetObjectAddableGuideKinds(obj) & kindBits)) return 0;
    if (!start) return 1;
    // The node-edit tool takes the selected object as the one it edits.
    if (m_nTool == toolid::kPick) SendMessage(WM_COMMAND, CommandNumber(CommandId::ToolNodeEdit));
    return HasCurrentObject();
}

namespace {

void ArmGuideState(CDrawingView& v, int state) {
    v.m_nToolState = state;
    if (!v.SetGuideRoleForSubState()) v.m_nToolState = 0;
}

}  // namespace

void CDrawingView::OnAddEntryExitPoints() {
    if (!CanStartGuideInput(kKindEntryExit, 1)) return;
    CObject* obj = CurrentObject();
    if (!GetObjectPart(obj, kPartStitchFill)) return;
    const auto* run = dynamic_cast<const CStitchRun*>(obj);
    ArmGuideState(*this, run && run->CountGuidesOfRole(kRoleEntryPoint) > 0 ? kStateExit : kStateEntry);
}

void CDrawingView::OnAddDirectionLine() {
    if (CanStartGuideInput(kKindDirection, 1)) ArmGuideState(*this, kStateDirection);
}

void CDrawingView::OnAddVectorTexture() {
    if (CanStartGuideInput(kKindTexture, 1)) ArmGuideState(*this, kStateTexture);
}

void CDrawingView::OnAddOutline() {
    if (CanStartGuideInput(kKindOutline, 1)) ArmGuideState(*this, kStateOutline);
}

void CDrawingView::OnAddSatinTextureBoundary() {
    if (CanStartGuideInput(kKindSatinBoundary, 1)) ArmGuideState(*this, kStateSatinBoundary);
}

void CDrawingView::OnAddTwillBoundary() {
    if (CanStartGuideInput(kKindSlantBoundary, 1)) ArmGuideState(*this, kStateSlantBoundary);
}

void CDrawingView::OnAddPatternBoundary() {
    if (!CanStartGuideInput(kKindPatternBoundary, 1)) return;
    CMainFrame* frame = GetMainFrame();
    if (frame) frame->RefreshClipSelection();
    if (frame && frame->FindPatternClip(GetObjectParamsIf(this).m_posSysPattern)) {
        ArmGuideState(*this, kStatePatternBoundary);
        return;
    }
    AfxMessageBox(LoadResString(kIdNoPattern, 0), MB_ICONWARNING);
}

// ---------------------------------------------------------------- node kinds

void CDrawingView::SelectNextCurveNodeKind(BYTE kind, UINT key) {
    if ((GetSafeHwnd() && GetCapture() == this) || m_nToolState != 0) {
        // The running input switches the kind of its next node by its key.
        SendMessage(WM_KEYDOWN, key, 0);
        return;
    }
    BYTE asked = kind;
    if (SelectEnabledMode(asked)) m_nCurveNodeKind = kind;
}

void CDrawingView::OnInputCubicBezierNodes() { SelectNextCurveNodeKind(4, 'C'); }
void CDrawingView::OnInputQuadraticBezierNodes() { SelectNextCurveNodeKind(3, 'Q'); }
void CDrawingView::OnInputSplineNodes() { SelectNextCurveNodeKind(1, 'S'); }
void CDrawingView::OnInputPolylineNodes() { SelectNextCurveNodeKind(0, 'L'); }
void CDrawingView::OnInputArcNodes() { SelectNextCurveNodeKind(2, 'A'); }
