// The step-and-repeat commands: the unit (the selection, the current
// pattern clip or the current motif clip) is copied into the main frame's
// object clipboard, the arrangement is asked in the step-and-repeat dialog
// and the pick tool waits in a placement sub-state for the user's clicks.
#include <cmath>
#include <string>

#include "document/drawingdoc.h"
#include "foundation/commandid.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "library/motif.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "ui/dialogs/steprepeatdlg.h"
#include "view/commands/steprepeatcommands.h"

int ShowToolCursorResource(int id);

namespace {

constexpr int kStateSelection = 10013;
constexpr int kStatePattern = 10014;
constexpr int kStateMotif = 10015;
constexpr int kStepRepeatCursor = 306;
// The objects a drawing tool snaps to: vector, stitch and group objects.
constexpr int kSnapTargetFlags = 8;
constexpr int kArrangementRectangular = 1;
constexpr int kArrangementPolar = 2;
// More copies than any hoop or quilting frame holds.
constexpr int kMaxStepRepeatCopies = 10000;

// Degrees as the dialog shows them (clockwise on screen) to the stored
// radians, screen-counterclockwise in [0, 2*pi).
double StoredAngle(double degrees) {
    double a = -degrees * g_piBy180;
    NormalizeAngle(a);
    return a;
}

// Copies of the clip's members into the object clipboard; 1 when they have
// an extent, else the clipboard is left empty and 0.
int FillUnitFromClip(CMainFrame& frame, const CObList& members) {
    frame.ClearClipObjects();
    RECT extent = {0, 0, 0, 0};
    for (POSITION pos = members.GetHeadPosition(); pos;) {
        CObject* clone = CloneObject(members.GetNext(pos));
        if (!clone) continue;
        frame.m_clipObjects.AddTail(clone);
        RECT r = {0, 0, 0, 0};
        if (GetObjectRect(clone, r)) UnionBoundsRect(extent, r);
    }
    if (frame.m_clipObjects.IsEmpty()) return 0;
    if (extent.left >= extent.right && extent.top >= extent.bottom) {
        frame.ClearClipObjects();
        return 0;
    }
    return 1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewStepRepeatCommands, CCmdTarget)
    ON_COMMAND(CommandId::ModifyStepRepeatSelection, &CViewStepRepeatCommands::OnStepRepeatSelection)
    ON_COMMAND(CommandId::ModifyStepRepeatPattern, &CViewStepRepeatCommands::OnStepRepeatPattern)
    ON_COMMAND(CommandId::ModifyStepRepeatMotif, &CViewStepRepeatCommands::OnStepRepeatMotif)
    ON_UPDATE_COMMAND_UI(CommandId::ModifyStepRepeatSelection, &CViewStepRepeatCommands::OnUpdateStepRepeatSelection)
    ON_UPDATE_COMMAND_UI(CommandId::ModifyStepRepeatPattern, &CViewStepRepeatCommands::OnUpdateStepRepeatPattern)
    ON_UPDATE_COMMAND_UI(CommandId::ModifyStepRepeatMotif, &CViewStepRepeatCommands::OnUpdateStepRepeatMotif)
END_MESSAGE_MAP()

int CViewStepRepeatCommands::RunStepRepeatDialog(int state) {
    CMainFrame* frame = GetMainFrame();
    if (!frame || frame->m_clipObjects.IsEmpty()) return 0;
    CStepRepeatDlg dlg(&m_view);
    dlg.m_pObjects = &frame->m_clipObjects;
    if (dlg.DoModal() != IDOK) {
        frame->ClearClipObjects();
        return 0;
    }
    // A typed count in the millions would build copies until memory runs
    // out: it is refused like a number out of a field's range.
    double copies = 1.0;
    if (dlg.m_nArrangement == kArrangementRectangular) copies = dlg.m_dRows * dlg.m_dColumns;
    if (dlg.m_nArrangement == kArrangementPolar) copies = dlg.m_dCount;
    if (!(copies <= kMaxStepRepeatCopies)) {
        CString text;
        AfxFormatString2(text, AFX_IDP_PARSE_INT_RANGE, "1", std::to_string(kMaxStepRepeatCopies).c_str());
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        frame->ClearClipObjects();
        return 0;
    }
    if (state != kStateSelection) m_view.Selection().SelectPickTool();
    ShowToolCursorResource(kStepRepeatCursor);
    m_view.Tools().StepRepeatTool().Reset();
    m_view.ToolFrame().PushTool();
    m_view.m_nToolState = state;
    StepRepeatParams& p = m_view.ToolChoice().m_stepRepeat;
    p.arrangement = dlg.m_nArrangement;
    p.unit = dlg.m_rcExtent;
    p.ref1 = POINT{RoundToNearest(dlg.m_dRef1X), RoundToNearest(dlg.m_dRef1Y)};
    p.ref1Given = 1;
    p.refAngle = StoredAngle(dlg.m_dRefAngle);
    p.refAngleGiven = 1;
    p.ref2 = POINT{RoundToNearest(dlg.m_dRef2X), RoundToNearest(dlg.m_dRef2Y)};
    p.ref2Given = 1;
    p.autoToRef2 = dlg.m_bGoToRef2 ? 1 : 0;
    p.rows = RoundToNearest(dlg.m_dRows);
    p.columns = RoundToNearest(dlg.m_dColumns);
    p.rowSpacingGiven = dlg.m_bRowSpacing ? 1 : 0;
    p.columnSpacingGiven = dlg.m_bColumnSpacing ? 1 : 0;
    p.rowSpacing = dlg.m_dRowSpacing;
    p.columnSpacing = dlg.m_dColumnSpacing;
    p.count = RoundToNearest(dlg.m_dCount);
    p.startAngle = StoredAngle(dlg.m_dStartAngle);
    p.endAngle = StoredAngle(dlg.m_dEndAngle);
    p.direction = dlg.m_nRotation ? 1 : 0;
    m_view.ToolFrame().CollectFlaggedObjects(kSnapTargetFlags, nullptr);
    return 1;
}

void CViewStepRepeatCommands::OnStepRepeatSelection() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame || m_view.m_nSelCount <= 0 || m_view.m_nToolState == kStateSelection) return;
    if (!m_view.ToolFrame().CanInterruptTool(1)) return;
    frame->ClearClipObjects();
    CObList clones;
    doc->CloneSelection(clones);
    while (!clones.IsEmpty()) frame->m_clipObjects.AddTail(clones.RemoveHead());
    if (frame->m_clipObjects.IsEmpty()) return;
    RunStepRepeatDialog(kStateSelection);
}

void CViewStepRepeatCommands::OnStepRepeatPattern() {
    CMainFrame* frame = GetMainFrame();
    if (!frame || m_view.m_nToolState == kStatePattern || !m_view.ToolFrame().CanInterruptTool(1)) return;
    CVectorPattern* pattern = frame->GetCurPatternClip();
    if (!pattern || pattern->m_objects.IsEmpty()) return;
    if (!FillUnitFromClip(*frame, pattern->m_objects)) return;
    RunStepRepeatDialog(kStatePattern);
}

void CViewStepRepeatCommands::OnStepRepeatMotif() {
    CMainFrame* frame = GetMainFrame();
    if (!frame || m_view.m_nToolState == kStateMotif || !m_view.ToolFrame().CanInterruptTool(1)) return;
    CMotif* motif = frame->GetCurMotifClip();
    if (!motif || motif->m_objects.IsEmpty()) return;
    if (!FillUnitFromClip(*frame, motif->m_objects)) return;
    RunStepRepeatDialog(kStateMotif);
}

void CViewStepRepeatCommands::OnUpdateStepRepeatSelection(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_view.m_nToolState == 0 && m_view.GetCapture() != (&m_view) && m_view.m_nSelCount > 0);
}

void CViewStepRepeatCommands::OnUpdateStepRepeatPattern(CCmdUI* pCmdUI) {
    CMainFrame* frame = GetMainFrame();
    pCmdUI->Enable(m_view.m_nToolState == 0 && m_view.GetCapture() != (&m_view) && frame && frame->GetCurPatternClip());
}

void CViewStepRepeatCommands::OnUpdateStepRepeatMotif(CCmdUI* pCmdUI) {
    CMainFrame* frame = GetMainFrame();
    pCmdUI->Enable(m_view.m_nToolState == 0 && m_view.GetCapture() != (&m_view) && frame && frame->GetCurMotifClip());
}
