// The view's members that other parts of the program call by name and that
// its tool parts carry out: the tool choice and the window messages (parts
// the view keeps), and the parts of view/tools/ that work on the view's
// state for one call.
#include "view/drawingview.h"
#include "view/tools/input/digitizer.h"
#include "view/tools/input/inputmethods.h"
#include "view/tools/punching/punchframe.h"
#include "view/tools/editing/targetpicks.h"
#include "view/tools/toolcommands.h"
#include "view/tools/toolhostcommands.h"
#include "view/tools/toolframe.h"
#include "view/commands/commandgroups.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/tools/punching/punchinput.h"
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
    table->SetView(*this);
    // The objects being punched stay with the view.
    if (m_pToolTable) {
        table->Punch().Swap(m_pToolTable->Punch());
        table->GuideInput().Swap(m_pToolTable->GuideInput());
    }
    m_pToolTable = std::move(table);
}

BOOL CDrawingView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const std::shared_ptr<bool> alive = m_pAlive;
    const BOOL handled = (m_pCommandGroups && m_pCommandGroups->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) ||
                         (m_pViewport && m_pViewport->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) ||
                         m_editing.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) ||
                         m_pToolTable->Commands().OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) ||
                         CScrollView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // The document's close command deletes this view on the way.
    if (*alive && nCode == CN_COMMAND && !pHandlerInfo) ToolChoice().CleanUpAfterToolChange(0);
    return handled;
}

// ---- the tool choice (view/viewtools.h)
void CDrawingView::OnToolCommand(UINT id) { ToolChoice().OnToolCommand(id); }
void CDrawingView::OnUpdateToolCommand(CCmdUI* pCmdUI) { ToolChoice().OnUpdateToolCommand(pCmdUI); }
void CDrawingView::OnUpdateAlwaysDisabled(CCmdUI* pCmdUI) { CViewTools::OnUpdateAlwaysDisabled(pCmdUI); }
void CDrawingView::OnNavigationCommand(UINT id) { ToolChoice().OnNavigationCommand(id); }
void CDrawingView::OnUpdateNavigationCommand(CCmdUI* pCmdUI) { ToolChoice().OnUpdateNavigationCommand(pCmdUI); }
void CDrawingView::OnZoomInAtCursor() { ToolChoice().OnZoomInAtCursor(); }
void CDrawingView::OnZoomOutAtCursor() { ToolChoice().OnZoomOutAtCursor(); }
void CDrawingView::OnUpdateZoomAtCursor(CCmdUI* pCmdUI) { CViewTools::OnUpdateZoomAtCursor(pCmdUI); }

// ---- the window messages (view/viewinput.h)
void CDrawingView::OnMouseMove(UINT nFlags, CPoint point) { Input().OnMouseMove(nFlags, point); }
void CDrawingView::OnMouseLeave() { Input().MouseLeftView(); }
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

// ---- tool-selection commands (view/tools/toolcommands.h)
void CDrawingView::OnStitchToolCommand(UINT id) { CToolCommands(*this).OnStitchToolCommand(id); }
void CDrawingView::OnUpdateStitchToolCommand(CCmdUI* pCmdUI) { CToolCommands(*this).OnUpdateStitchToolCommand(pCmdUI); }
void CDrawingView::OnStitchEditCommand(UINT id) { CToolCommands(*this).OnStitchEditCommand(id); }
void CDrawingView::OnUpdateStitchEditCommand(CCmdUI* pCmdUI) { CToolCommands(*this).OnUpdateStitchEditCommand(pCmdUI); }
void CDrawingView::OnSpecialShapeKind(UINT id) { CToolCommands(*this).OnSpecialShapeKind(id); }
void CDrawingView::OnUpdateSpecialShapeKind(CCmdUI* pCmdUI) { CToolCommands(*this).OnUpdateSpecialShapeKind(pCmdUI); }

// ---- input methods (view/tools/input/inputmethods.h)
void CDrawingView::OnTwoLineInputMethod(UINT id) { CInputMethods(*this).OnTwoLineInputMethod(id); }
void CDrawingView::OnUpdateTwoLineInputMethod(CCmdUI* pCmdUI) { CInputMethods(*this).OnUpdateTwoLineInputMethod(pCmdUI); }
void CDrawingView::OnPunchInputMethod(UINT id) { CInputMethods(*this).OnPunchInputMethod(id); }
void CDrawingView::OnUpdatePunchInputMethod(CCmdUI* pCmdUI) { CInputMethods(*this).OnUpdatePunchInputMethod(pCmdUI); }

