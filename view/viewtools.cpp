// The view core's tool commands: choosing the pick, node-edit, drawing and
// zoom tools and the navigation tools, their update rule, the modes a tool
// leaves behind when another becomes current, and the active-layer check
// the tools make before they change anything. The parking of a tool while
// a navigation tool runs, the temporary navigation, the zoom popup and the
// zoom at the cursor.
#include <memory>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "foundation/devsettings.h"
#include "platform/win/cwnd.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "objects/curves/polyline.h"
#include "shell/mainframe.h"
#include "shell/shortcuts.h"
#include "stitchobjects/shapes/specialshape.h"
#include "view/drawingview.h"
#include "view/commands/commandgroups.h"
#include "view/tools/punching/guideinput.h"
#include "view/toolids.h"
#include "view/viewtools.h"
#include "view/tools/navigation/navigationtools.h"
#include "view/tools/input/nodeinputtools.h"

namespace {

// A run of commands selecting tool + step × (id − first).
struct CommandTools {
    UINT first;
    UINT last;
    int tool;
    int step;
};
constexpr CommandTools kToolCommands[] = {
    {CommandNumber(CommandId::ZoomIn), CommandNumber(CommandId::ZoomIn), toolid::kZoomIn, 0},
    {CommandNumber(CommandId::ZoomOut), CommandNumber(CommandId::ZoomOut), toolid::kZoomOut, 0},
    {CommandNumber(CommandId::ZoomPan), CommandNumber(CommandId::ZoomPan), toolid::kPan, 0},
    {CommandNumber(CommandId::ZoomRealtime), CommandNumber(CommandId::ZoomRealtime), toolid::kRealtimeZoom, 0},
    {CommandNumber(CommandId::ToolPick), CommandNumber(CommandId::ToolPick), toolid::kPick, 0},
    {CommandNumber(CommandId::ToolNodeEdit), CommandNumber(CommandId::ToolNodeEdit), toolid::kNodeEdit, 0},
    {CommandNumber(CommandId::ToolRectangle), CommandNumber(CommandId::ToolBezier), toolid::kRectangle, 1},
    {CommandNumber(CommandId::ToolPolyline), CommandNumber(CommandId::ToolCompositeCurve), toolid::kPolyline, 1},
    {CommandNumber(CommandId::ToolZoom), CommandNumber(CommandId::ToolZoom), toolid::kZoomTool, 0},
    {CommandNumber(CommandId::ToolArcStartCentreEnd), CommandNumber(CommandId::ToolSpecialArc), toolid::kSpecialArc, 0},
    {CommandNumber(CommandId::ToolSector), CommandNumber(CommandId::ToolSector), toolid::kSector, 0},
};

// The special-arc commands and the shape kind each chooses for tool 54.
struct ArcKind {
    UINT id;
    int kind;
};
constexpr ArcKind kArcKinds[] = {
    {33063, 0},   {33064, 101}, {33065, 102}, {33066, 103}, {33067, 301},
    {33068, 200}, {33069, 202}, {33070, 203}, {33071, 201},
};

// The drawing tools whose commands collect the design's objects as snap
// targets (the text and freehand tools take no snap).
bool CollectsSnapTargets(int tool) {
    return (tool >= toolid::kRectangle && tool <= toolid::kMesh) || (tool >= toolid::kBezier && tool <= toolid::kCurve) ||
           tool == toolid::kSpecialArc || tool == toolid::kSector;
}

constexpr int kCollectStateMask = 8;

// Sub-states of the pick tool's modify drags started by a command.
constexpr int kFirstModifyDrag = 10006;
constexpr int kLastModifyDrag = 10015;
constexpr int kSizeFromTwoPoints = 10032;

constexpr int kCategoryDrawing = 1;
constexpr int kCategoryModifyDrag = 5;
constexpr int kCategoryStitchEdit = 6;
constexpr int kCategoryOwnCursor = 7;

}  // namespace

int CViewTools::ToolOfCommand(UINT id) {
    for (const CommandTools& c : kToolCommands)
        if (id >= c.first && id <= c.last) return c.tool + c.step * static_cast<int>(id - c.first);
    return 0;
}

int CViewTools::GetToolCategory() const {
    const int t = m_view.m_nTool;
    if ((t >= toolid::kRectangle && t <= toolid::kText) || (t >= toolid::kBezier && t <= toolid::kCurve) ||
        t == toolid::kLine || t == toolid::kPoint || t == toolid::kTwoSidedCurve || t == toolid::kSpecialArc ||
        t == toolid::kSector)
        return kCategoryDrawing;
    if (t == toolid::kPick && ((m_view.m_nToolState >= kFirstModifyDrag && m_view.m_nToolState <= kLastModifyDrag) ||
                               m_view.m_nToolState == kSizeFromTwoPoints))
        return kCategoryModifyDrag;
    if (t == toolid::kStitchEdit) return kCategoryStitchEdit;
    if (t == toolid::kManualStitch || t == toolid::kRunStitch || t == toolid::kMeasure) return kCategoryOwnCursor;
    return 0;
}

// ---------------------------------------------------------------- commands

void CViewTools::OnToolCommand(UINT id) {
    const int tool = ToolOfCommand(id);
    if (!tool) return;
    bool kindChosen = false;
    for (const ArcKind& a : kArcKinds) {
        if (a.id != id) continue;
        m_nSpecialArcKind = a.kind;
        // The kind goes into the vector tool's default, which the bar's kind
        // combo shows and edits and from which the tool copies its figure.
        if (CSpecialShape* def = GetObjectParamsIf(&m_view).GetSpecialShapeDefault(CSpecialShape::kVectorMode)) {
            def->m_nKind = a.kind;
            kindChosen = true;
        }
    }
    if (m_view.m_nTool == tool) {
        if (kindChosen) m_view.Status().UpdatePropertyBar();
        return;
    }
    // The sub-state stays: the update rule keeps these commands away while
    // another tool has an operation in progress.
    m_view.m_nTool = tool;
    if (tool == toolid::kNodeEdit) BeginNodeEditMode();
    // The text tool settles its face before the bar shows it.
    if (tool == toolid::kText) m_view.Tools().TextTool().Begin();
    m_view.Status().UpdatePropertyBar();
    if (CollectsSnapTargets(tool)) {
        m_bObjectsCollected = 1;
        m_view.ToolFrame().CollectFlaggedObjects(kCollectStateMask, nullptr);
    }
}

void CViewTools::OnUpdateToolCommand(CCmdUI* pCmdUI) {
    const int tool = ToolOfCommand(pCmdUI->m_nID);
    if (m_view.m_nTool != tool && m_view.m_nToolState != 0) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_view.m_nTool == tool ? 1 : 0);
}

void CViewTools::OnUpdateAlwaysDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

void CViewTools::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CViewTools::OnUpdateIdleOnly(CCmdUI* pCmdUI) { pCmdUI->Enable(m_view.m_nToolState == 0); }

void CViewTools::OnNavigationCommand(UINT id) {
    const int tool = ToolOfCommand(id);
    if (!tool || m_view.m_nTool == tool) return;
    // The tool is parked with its operation, to be resumed after the
    // navigation.
    if (m_view.m_pToolTable) m_view.m_pToolTable->SuspendToolForNavigation(m_view);
    m_view.m_nTool = tool;
    m_view.Status().UpdatePropertyBar();
}

void CViewTools::OnUpdateNavigationCommand(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_view.m_nTool == ToolOfCommand(pCmdUI->m_nID) ? 1 : 0);
}


// ---------------------------------------------------------------- clean-up

int CViewTools::ClearObjectArray() {
    const int last = static_cast<int>(m_objectArray.GetSize()) - 1;
    m_objectArray.RemoveAll();
    return last;
}

int CViewTools::CleanUpAfterToolChange(int) {
    // A navigation tool parks the tool it interrupted, modes and all.
    if (toolid::IsNavigation(m_view.m_nTool)) return 0;
    int ended = 0;
    if (m_bPickMode && m_view.m_nTool != toolid::kPick) {
        m_bPickMode = 0;
        m_view.Selection().UpdateSelectionState(1);
        ended = 1;
    }
    if (m_view.Tools().TextTool().Input().active && m_view.m_nTool != toolid::kText) {
        m_view.Tools().TextTool().Finish();
        ended = 1;
    }
    if (m_view.Tools().TextTool().Input().caretShown && m_view.m_nTool != toolid::kText) {
        m_view.Tools().TextTool().Input().caretShown = 0;
        m_view.Input().DestroyTextCaret();
        if (m_view.GetSafeHwnd()) m_view.EnableInputMethod(FALSE);
        ended = 1;
    }
    if (m_bStitchEditMode && m_view.m_nTool != toolid::kStitchEdit) {
        m_bStitchEditMode = 0;
        EndStitchEditMode();
        ended = 1;
    }
    if (m_bNodeEditMode && m_view.m_nTool != toolid::kNodeEdit) {
        m_bNodeEditMode = 0;
        EndNodeEditMode();
        ended = 1;
    }
    if (m_view.PlacementPart().m_bStartPointInput && m_view.m_nTool != toolid::kStartPoint) {
        // Cancelled as Esc would: no start point is set.
        if (m_view.GetSafeHwnd() && CWnd::GetCapture() == &m_view) ::ReleaseCapture();
        m_view.PlacementPart().m_bStartPointInput = 0;
        if (m_view.GetSafeHwnd()) m_view.Invalidate(FALSE);  // the key-point boxes go with the repaint
        ended = 1;
    }
    // The pick tool's selection line lives in the polyline input: another
    // tool must not find it there and carry it on.
    if (m_bSelectionLine && m_view.m_nTool != toolid::kPick) {
        delete m_view.Tools().NodeInput().TakePolyline();
        m_bSelectionLine = 0;
        if (m_view.GetSafeHwnd()) m_view.Invalidate(FALSE);
        ended = 1;
    }
    if (m_bObjectsCollected && GetToolCategory() != kCategoryDrawing) {
        m_bObjectsCollected = 0;
        ClearObjectArray();
        ended = 1;
    }
    return ended;
}

void CViewTools::EndStitchEditMode() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (doc && doc->ClearStitchMarks() > 0 && m_view.GetSafeHwnd()) m_view.Invalidate(FALSE);
    // The cursor's count and rectangle of the range go with the picks:
    // back in the tool, Delete and a drag act on the current stitch again.
    m_view.m_cursor.ForgetRange();
    m_view.Status().UpdateStitchInfoPane();
    m_view.Xor().ClearBlockEndMark(1);
    m_view.Editing().DeleteRangeGroup();
}

void CViewTools::BeginNodeEditMode() {
    m_bNodeEditMode = 1;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nSelCount != 1 || m_view.HasCurrentObject()) return;
    CObject* obj = doc->GetCurrentObject();
    if (!obj) return;
    m_view.Selection().ClearSelection(1);
    m_view.Selection().SetCurrentObject(obj, -1);
}

void CViewTools::EndNodeEditMode() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    const ObjectPos pos = m_view.m_curObject;
    if (!doc || !pos.object) return;
    // The edited object stays as the selection, so that the commands that
    // left the node tool for the pick tool find it selected.
    m_view.Selection().ClearCurrentObject(0);
    m_view.Selection().SelectObjectAtPosition(pos.layer, pos.object, 0);
}

// ---------------------------------------------------------------- layer check

int CViewTools::CheckActiveLayerEditable() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !doc->GetCurrentLayer()) return 0;
    CString text;
    if (doc->GetActiveLayerLockText(text)) return 1;
    AfxMessageBox(text, MB_ICONWARNING);
    return 0;
}

// ---------------------------------------------------------------- navigation: parking

namespace {

constexpr UINT kZoomMenu = 148;
constexpr int kCursorRealtime = 147;

// The client area less this margin counts as "at the cursor".
constexpr int kCursorMargin = 2;

// The shortcut table's switch in force, changed by the options at once.
bool ZoomsAtCursor() {
    CMainFrame* frame = GetMainFrame();
    return frame && frame->GetShortcutTable().m_bZoomAtCursor != 0;
}

}  // namespace

// Shows a cursor resource of the tools; 0 when there is no such resource.
int ShowToolCursorResource(int id) {
    HCURSOR c = LoadCursorResource(static_cast<UINT>(id));
    if (!c) return 0;
    ::SetCursor(c);
    return 1;
}

int CViewTools::IsNavigationTool(int tool) { return toolid::IsNavigation(tool) ? 1 : 0; }

void CViewTools::SuspendToolForNavigation() {
    // A navigation tool chosen from another one keeps the first parking.
    if (IsNavigationTool(m_view.m_nTool)) return;
    m_navParking.parked = 1;
    if (CWnd::GetCapture() == &m_view) ::ReleaseCapture();
    ShowToolCursorResource(kCursorRealtime);
    // The sub-state stays: an interrupted operation goes on afterwards.
    m_parkedTool = {m_view.m_nTool, m_view.m_nToolState};
}

void CViewTools::ResumeToolAfterNavigation() {
    // Nothing parked (the view started in a navigation tool) leaves it.
    if (m_parkedTool.tool < 1 || IsNavigationTool(m_parkedTool.tool)) return;
    m_view.m_nTool = m_parkedTool.tool;
    m_view.m_nToolState = m_parkedTool.state;
    if (!m_navParking.parked) return;
    if (m_navParking.capture == 1 && CWnd::GetCapture() != &m_view) m_view.SetCapture();
    if (m_navParking.capture == 0 && CWnd::GetCapture() == &m_view) ::ReleaseCapture();
    if (m_navParking.cursorId) {
        ShowToolCursorResource(m_navParking.cursorId);
    } else if (m_navParking.systemCursor) {
        if (HCURSOR c = LoadStandardCursor(m_navParking.systemCursor)) ::SetCursor(c);
    }
    // The curve sub-states of the guide input have no cursor of their own to
    // park; the guide input sets the one of its sub-state.
    if (m_view.m_nTool == toolid::kNodeEdit && m_view.GuideInputTool().ServingInput()) m_view.GuideInputTool().ShowCursorOf(0);
    m_navParking = NavigationParking{};
}

int CViewTools::BeginTemporaryNavigation(int cursorId, int keyResult, UINT systemCursor) {
    m_navParking.capture = CWnd::GetCapture() == &m_view ? 1 : 0;
    m_navParking.cursorId = cursorId;
    m_navParking.systemCursor = systemCursor;
    // The guide input notes whether a guide was being drawn when it went:
    // that guide is still open when the input comes back.
    m_navParking.guideInput = m_view.m_nTool == toolid::kNodeEdit && m_view.GuideInputTool().GuideInProgress() ? 1 : 0;
    m_view.Input().m_nKeyResult = keyResult;
    CommandId command = CommandId::ZoomIn;
    switch (g_initSettings.nTempZoom) {
    case 1: command = CommandId::ZoomOut; break;
    case 2: command = CommandId::ZoomRealtime; break;
    case 3: command = CommandId::ZoomPan; break;
    default: break;
    }
    m_view.SendMessage(WM_COMMAND, CommandNumber(command), 0);
    return 1;
}

int CViewTools::CancelNavigationTool() {
    if (!IsNavigationTool(m_view.m_nTool)) return 0;
    if (auto* navigation = dynamic_cast<CNavigationTool*>(m_view.Tools().GetCurrentTool()))
        navigation->Abandon();
    else
        ResumeToolAfterNavigation();
    return 1;
}

// ---------------------------------------------------------------- navigation: popup and zoom at the cursor

int CViewTools::ShowZoomContextMenu(UINT, int x, int y) {
    CMainFrame* frame = GetMainFrame();
    CMenu menu;
    CMenu* popup = menu.LoadMenu(kZoomMenu) ? menu.GetSubMenu(0) : nullptr;
    if (popup) {
        popup->EnableMenuItem(CommandNumber(CommandId::ZoomSelection),
                              MF_BYCOMMAND | (m_view.m_nSelCount > 0 ? MF_ENABLED : MF_GRAYED));
        popup->EnableMenuItem(CommandNumber(CommandId::ZoomPreviousView),
                              MF_BYCOMMAND | (m_view.Viewport().HasPreviousView(1) ? MF_ENABLED : MF_GRAYED));
        popup->EnableMenuItem(CommandNumber(CommandId::ZoomNextView),
                              MF_BYCOMMAND | (m_view.Viewport().HasNextView(1) ? MF_ENABLED : MF_GRAYED));
        POINT screen = {x, y};
        m_view.ClientToScreen(&screen);
        if (frame) frame->SetMenuTracking();
        const UINT chosen = static_cast<UINT>(
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, &m_view));
        if (frame) frame->ClearMenuTracking();
        // A zoom step centres on the clicked point; the other items are the
        // view's commands as from any menu.
        const POINT clicked = {x, y};
        if (chosen && !m_view.CommandGroups().Display().ZoomByMenuCommand(chosen, &clicked)) m_view.PostMessage(WM_COMMAND, chosen, 0);
    }
    // The view's own context menu never follows the zoom popup.
    if (frame) frame->m_bSuppressContextMenu = 1;
    menu.DestroyMenu();
    return 1;
}

namespace {

void ZoomAtCursorOrCentre(CDrawingView& v, double factor, CommandId centreCommand) {
    if (ZoomsAtCursor() && v.GetSafeHwnd()) {
        POINT p;
        GetCursorPos(&p);
        v.ScreenToClient(&p);
        CRect client;
        v.GetClientRect(&client);
        client.DeflateRect(kCursorMargin, kCursorMargin);
        if (client.PtInRect(p)) {
            v.Viewport().ZoomAtPoint(p.x, p.y, factor, 1);
            v.Viewport().RecordViewInHistory();
            return;
        }
    }
    v.SendMessage(WM_COMMAND, CommandNumber(centreCommand), 0);
}

}  // namespace

void CViewTools::OnZoomInAtCursor() { ZoomAtCursorOrCentre(m_view, 2.0, CommandId::ZoomDouble); }
void CViewTools::OnZoomOutAtCursor() { ZoomAtCursorOrCentre(m_view, 0.5, CommandId::ZoomHalf); }
void CViewTools::OnUpdateZoomAtCursor(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// ---------------------------------------------------------------- step-and-repeat

void CViewTools::GetStepRepeatMatrices(POINT b, POINT p, std::vector<AffineMatrix>& out, int rotate) {
    StepRepeatMatrices(m_stepRepeat, b, p, m_view.Input().m_b45Degree != 0, rotate != 0, out);
}
