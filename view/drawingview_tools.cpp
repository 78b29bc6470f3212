// The view's members that other parts of the program call by name and that
// its tool parts carry out: the tool choice and the window messages (parts
// the view keeps), and the parts of view/tools/ that work on the view's
// state for one call.
#include "view/drawingview.h"
#include "view/tools/createhelpers.h"
#include "view/tools/digitizer.h"
#include "view/tools/inputmethods.h"
#include "view/tools/punchframe.h"
#include "view/tools/targetpicks.h"
#include "view/tools/toolcommands.h"
#include "view/tools/toolframe.h"
#include "view/commandgroups.h"
#include "view/tools/guideinputstate.h"
#include "view/tools/punchinput.h"
#include "view/viewinput.h"
#include "view/viewtools.h"

CViewTools& CDrawingView::ToolChoice() const {
    if (!m_pToolChoice) m_pToolChoice = std::make_shared<CViewTools>(const_cast<CDrawingView&>(*this));
    return *m_pToolChoice;
}

CViewInput& CDrawingView::Input() const {
    if (!m_pInput) m_pInput = std::make_shared<CViewInput>(const_cast<CDrawingView&>(*this));
    return *m_pInput;
}

void CDrawingView::SetToolTable(std::unique_ptr<CToolTable> table) {
    if (!table) table = std::make_unique<CToolTable>();
    // The objects being punched stay with the view.
    if (m_pToolTable) {
        table->PunchInput().Swap(m_pToolTable->PunchInput());
        table->GuideInput().Swap(m_pToolTable->GuideInput());
    }
    m_pToolTable = std::move(table);
}

BOOL CDrawingView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const std::shared_ptr<bool> alive = m_pAlive;
    const BOOL handled = (m_pCommandGroups && m_pCommandGroups->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) ||
                         (m_pViewport && m_pViewport->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) ||
                         CScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // The document's close command deletes this view on the way.
    if (*alive && nCode == CN_COMMAND && !pHandlerInfo) CleanUpAfterToolChange(0);
    return handled;
}

// ---- the tool choice (view/viewtools.h)
int CDrawingView::ToolOfCommand(UINT id) { return CViewTools::ToolOfCommand(id); }
int CDrawingView::GetToolCategory() const { return ToolChoice().GetToolCategory(); }
void CDrawingView::OnToolCommand(UINT id) { ToolChoice().OnToolCommand(id); }
void CDrawingView::OnUpdateToolCommand(CCmdUI* pCmdUI) { ToolChoice().OnUpdateToolCommand(pCmdUI); }
void CDrawingView::OnUpdateAlwaysDisabled(CCmdUI* pCmdUI) { CViewTools::OnUpdateAlwaysDisabled(pCmdUI); }
void CDrawingView::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { CViewTools::OnUpdateAlwaysEnabled(pCmdUI); }
void CDrawingView::OnUpdateIdleOnly(CCmdUI* pCmdUI) { ToolChoice().OnUpdateIdleOnly(pCmdUI); }
void CDrawingView::OnNavigationCommand(UINT id) { ToolChoice().OnNavigationCommand(id); }
void CDrawingView::OnUpdateNavigationCommand(CCmdUI* pCmdUI) { ToolChoice().OnUpdateNavigationCommand(pCmdUI); }
int CDrawingView::CleanUpAfterToolChange(int flag) { return ToolChoice().CleanUpAfterToolChange(flag); }
int CDrawingView::CheckActiveLayerEditable() { return ToolChoice().CheckActiveLayerEditable(); }
int CDrawingView::ClearObjectArray() { return ToolChoice().ClearObjectArray(); }
void CDrawingView::EndNodeEditMode() { ToolChoice().EndNodeEditMode(); }
int CDrawingView::IsNavigationTool(int tool) { return CViewTools::IsNavigationTool(tool); }
void CDrawingView::SuspendToolForNavigation() { ToolChoice().SuspendToolForNavigation(); }
void CDrawingView::ResumeToolAfterNavigation() { ToolChoice().ResumeToolAfterNavigation(); }
int CDrawingView::BeginTemporaryNavigation(int cursorId, int keyResult, UINT systemCursor) {
    return ToolChoice().BeginTemporaryNavigation(cursorId, keyResult, systemCursor);
}
int CDrawingView::CancelNavigationTool() { return ToolChoice().CancelNavigationTool(); }
int CDrawingView::ShowZoomContextMenu(UINT flags, int x, int y) { return ToolChoice().ShowZoomContextMenu(flags, x, y); }
void CDrawingView::OnZoomInAtCursor() { ToolChoice().OnZoomInAtCursor(); }
void CDrawingView::OnZoomOutAtCursor() { ToolChoice().OnZoomOutAtCursor(); }
void CDrawingView::OnUpdateZoomAtCursor(CCmdUI* pCmdUI) { CViewTools::OnUpdateZoomAtCursor(pCmdUI); }

// ---- the window messages (view/viewinput.h)
void CDrawingView::OnMouseMove(UINT nFlags, CPoint point) { Input().OnMouseMove(nFlags, point); }
void CDrawingView::OnLButtonDown(UINT nFlags, CPoint point) { Input().OnLButtonDown(nFlags, point); }
void CDrawingView::OnLButtonUp(UINT nFlags, CPoint point) { Input().OnLButtonUp(nFlags, point); }
void CDrawingView::OnLButtonDblClk(UINT nFlags, CPoint point) { Input().OnLButtonDblClk(nFlags, point); }
void CDrawingView::OnRButtonDown(UINT nFlags, CPoint point) { Input().OnRButtonDown(nFlags, point); }
void CDrawingView::OnRButtonUp(UINT nFlags, CPoint point) { Input().OnRButtonUp(nFlags, point); }
void CDrawingView::OnMButtonDown(UINT nFlags, CPoint point) { Input().OnMButtonDown(nFlags, point); }
void CDrawingView::OnMButtonUp(UINT nFlags, CPoint point) { Input().OnMButtonUp(nFlags, point); }
void CDrawingView::OnMButtonDblClk(UINT nFlags, CPoint point) { Input().OnMButtonDblClk(nFlags, point); }
void CDrawingView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Input().OnKeyDown(nChar, nRepCnt, nFlags); }
void CDrawingView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { Input().OnKeyUp(nChar, nRepCnt, nFlags); }
void CDrawingView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { Input().OnChar(nChar, nRepCnt, nFlags); }
BOOL CDrawingView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    return Input().OnSetCursor(pWnd, nHitTest, message);
}
void CDrawingView::OnSetFocus(CWnd* pOldWnd) { Input().OnSetFocus(pOldWnd); }
void CDrawingView::OnKillFocus(CWnd* pNewWnd) { Input().OnKillFocus(pNewWnd); }
void CDrawingView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    Input().OnActivateView(bActivate, pActivateView, pDeactiveView);
}
void CDrawingView::TrackMouseOutside(POINT screen) { Input().TrackMouseOutside(screen); }
int CDrawingView::HandleCharKey(UINT ch) { return Input().HandleCharKey(ch); }
void CDrawingView::MouseLeftView() { Input().MouseLeftView(); }
void CDrawingView::PlaceTextCaret(POINT design) { Input().PlaceTextCaret(design); }
void CDrawingView::DestroyTextCaret() { Input().DestroyTextCaret(); }

// ---- event points, tool checks, saved tool (view/tools/toolframe.h)
void CDrawingView::InputPointFromDigitizer(int flags, int x, int y, POINT& out) {
    CToolFrame(*this).InputPointFromDigitizer(flags, x, y, out);
}
int CDrawingView::CollectFlaggedObjects(int stateMask, const void* templateObject) {
    return CToolFrame(*this).CollectFlaggedObjects(stateMask, templateObject);
}
int CDrawingView::GetToolObjectType() const { return CToolFrame(const_cast<CDrawingView&>(*this)).GetToolObjectType(); }
int CDrawingView::CheckToolObjectTypeShown() { return CToolFrame(*this).CheckToolObjectTypeShown(); }
int CDrawingView::CanInterruptTool(int flag) { return CToolFrame(*this).CanInterruptTool(flag); }
int CDrawingView::RememberStitchTool() { return CToolFrame(*this).RememberStitchTool(); }
int CDrawingView::SwitchStitchInputTool() { return CToolFrame(*this).SwitchStitchInputTool(); }
void CDrawingView::PushTool() { CToolFrame(*this).PushTool(); }
void CDrawingView::PopTool() { CToolFrame(*this).PopTool(); }

// ---- stitch punching (view/tools/punchframe.h)
CObject*& CDrawingView::PunchSlot(int type) { return CPunchFrame(*this).PunchSlot(type); }
void CDrawingView::UpdateToolCursor(int columnCursor, int hitKind, int mode) {
    CPunchFrame(*this).UpdateToolCursor(columnCursor, hitKind, mode);
}
int CDrawingView::IsGuideInputActive() const { return CPunchFrame(const_cast<CDrawingView&>(*this)).IsGuideInputActive(); }
int CDrawingView::MiddleButtonToKey(int message) { return CPunchFrame(*this).MiddleButtonToKey(message); }
void CDrawingView::FinishStitchInput(CObject*& slot, int keep) { CPunchFrame(*this).FinishStitchInput(slot, keep); }
int CDrawingView::EndStitchTypeInput(int type) { return CPunchFrame(*this).EndStitchTypeInput(type); }
const CEdCurve* CDrawingView::GetDefaultOffsetOutline(int type) {
    return CPunchFrame(*this).GetDefaultOffsetOutline(type);
}
int CDrawingView::CreatePunchObject(int type) { return CPunchFrame(*this).CreatePunchObject(type); }
CObject* CDrawingView::TakeBackLastGuide(CStitchRun* run, int withLine) {
    return CPunchFrame(*this).TakeBackLastGuide(run, withLine);
}
void CDrawingView::RestartBandAtGuideEnd(CObject* guide) { CPunchFrame(*this).RestartBandAtGuideEnd(guide); }

// ---- target picks (view/tools/targetpicks.h)
void CDrawingView::PlaceSelectionAtTarget(UINT flags, int x, int y) {
    CTargetPicks(*this).PlaceSelectionAtTarget(flags, x, y);
}
void CDrawingView::CopyAttributesToTarget(UINT flags, int x, int y) {
    CTargetPicks(*this).CopyAttributesToTarget(flags, x, y);
}
int CDrawingView::CopyObjectProperties(CObject* source, CObject* target, const ObjectPos& sourcePos,
                                       const ObjectPos& targetPos) {
    return CTargetPicks(*this).CopyObjectProperties(source, target, sourcePos, targetPos);
}

// ---- tool-selection commands (view/tools/toolcommands.h)
void CDrawingView::OnStitchToolCommand(UINT id) { CToolCommands(*this).OnStitchToolCommand(id); }
void CDrawingView::OnUpdateStitchToolCommand(CCmdUI* pCmdUI) { CToolCommands(*this).OnUpdateStitchToolCommand(pCmdUI); }
void CDrawingView::OnStitchEditCommand(UINT id) { CToolCommands(*this).OnStitchEditCommand(id); }
void CDrawingView::OnUpdateStitchEditCommand(CCmdUI* pCmdUI) { CToolCommands(*this).OnUpdateStitchEditCommand(pCmdUI); }
void CDrawingView::OnSpecialShapeKind(UINT id) { CToolCommands(*this).OnSpecialShapeKind(id); }
void CDrawingView::OnUpdateSpecialShapeKind(CCmdUI* pCmdUI) { CToolCommands(*this).OnUpdateSpecialShapeKind(pCmdUI); }

// ---- input methods (view/tools/inputmethods.h)
void CDrawingView::OnTwoLineInputMethod(UINT id) { CInputMethods(*this).OnTwoLineInputMethod(id); }
void CDrawingView::OnUpdateTwoLineInputMethod(CCmdUI* pCmdUI) { CInputMethods(*this).OnUpdateTwoLineInputMethod(pCmdUI); }
void CDrawingView::OnPunchInputMethod(UINT id) { CInputMethods(*this).OnPunchInputMethod(id); }
void CDrawingView::OnUpdatePunchInputMethod(CCmdUI* pCmdUI) { CInputMethods(*this).OnUpdatePunchInputMethod(pCmdUI); }
int CDrawingView::IsInputMethodKey(UINT key) const { return CInputMethods(const_cast<CDrawingView&>(*this)).IsInputMethodKey(key); }

// ---- the digitizer (view/tools/digitizer.h)
void CDrawingView::OnDigitizerSetup() { CDigitizerSetup(*this).OnDigitizerSetup(); }
int CDrawingView::PlaceDigitizerCursor(POINT& point) { return CDigitizerSetup(*this).PlaceDigitizerCursor(point); }
void CDrawingView::OnCenterDigitizerCursor() { CDigitizerSetup(*this).OnCenterDigitizerCursor(); }
void CDrawingView::OnUpdateCenterDigitizerCursor(CCmdUI* pCmdUI) {
    CDigitizerSetup(*this).OnUpdateCenterDigitizerCursor(pCmdUI);
}

// ---- object creation (view/tools/createhelpers.h)
int CDrawingView::InsertNewObject(CObject*& slot, int checkEmpty) {
    return CCreateHelpers(*this).InsertNewObject(slot, checkEmpty);
}
POINT CDrawingView::SnapOffsetTo45Degrees(int x0, int y0, int x1, int y1) {
    return CCreateHelpers::SnapOffsetTo45Degrees(x0, y0, x1, y1);
}
void CDrawingView::BeginOutlinePreview(int mode) { CCreateHelpers(*this).BeginOutlinePreview(mode); }
void CDrawingView::MoveOutlinePreview(int dx, int dy) { CCreateHelpers(*this).MoveOutlinePreview(dx, dy); }
void CDrawingView::TransformOutlinePreview(const AffineMatrix& matrix) {
    CCreateHelpers(*this).TransformOutlinePreview(matrix);
}
int CDrawingView::DrawOutlinePreview(DrawContext& ctx) { return CCreateHelpers(*this).DrawOutlinePreview(ctx); }
int CDrawingView::DeleteTemporaryObjects() { return CCreateHelpers(*this).DeleteTemporaryObjects(); }
