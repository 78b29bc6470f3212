// The view's window messages: each one goes to the current tool's handler
// in the tool table, with the view's own steps around it (focus for the
// digitizer, the snap hooks, tracking, cross hair, rulers, the status
// read-out, the context-menu flag of the main frame) and the generic keys
// once no tool took a key.
#include <algorithm>
#include <initializer_list>

#include "foundation/helpers.h"
#include "document/drawingdoc.h"
#include "foundation/sequin.h"
#include "platform/win/keystate.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "ui/ncmachinebar.h"
#include "ui/sequinpages.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tools/guideinputstate.h"
#include "view/tools/punchinput.h"

namespace {

// Key-handled code of an Esc that cleared the selection (as the pick tool's).
constexpr int kKeyResultSelectionCleared = 6;

// The middle button of the curve and stitch inputs acts as a key.
constexpr int kMiddleDown = 519;
constexpr int kMiddleUp = 520;
constexpr int kMiddleDoubleClick = 521;
// The cursor of a pan.
constexpr UINT kPanCursor = 146;

// Stitch-cursor steps of the arrow keys.
constexpr UINT kIdStepBackOne = 32896;
constexpr UINT kIdStepForwardOne = 32895;
constexpr UINT kIdStepBackTen = 32885;
constexpr UINT kIdStepForwardTen = 32897;
// Copies of the selection by the arrow-copy offsets (numeric-pad plus, then
// an arrow).
constexpr UINT kIdCopyLeft = 33007;
constexpr UINT kIdCopyRight = 33008;
constexpr UINT kIdCopyUp = 33009;
constexpr UINT kIdCopyDown = 33010;

// The sequin-on commands of the two sequin devices, with their bits in the
// view's sequin-device mask.
constexpr UINT kIdSequinOn = 32979;
constexpr UINT kIdSequinOn2 = 33077;
constexpr int kSequinBit = 0x1;
constexpr int kSequinBit2 = 0x2;
constexpr UINT kAutoSequinStartPage = 0;


// Tools whose right release ends their input: no context menu follows.
bool EndsInputOnRightRelease(int tool) {
    return IsOneOf(tool, {toolid::kMergePlacement, toolid::kStartPoint, toolid::kDigitizer, toolid::kReadInPlacement});
}

// Tools whose middle button stands for a key of their input.
bool TakesMiddleButton(int tool) {
    return tool == toolid::kNodeEdit || (tool >= 22 && tool <= 31) || tool == 34 || tool == 35 || tool == 41 ||
           (tool >= 43 && tool <= 48) || tool == 50 || tool == 52 || tool == 53 || tool == 56;
}

LPARAM PointParam(POINT p) { return MAKEPOINTLPARAM(p.x, p.y); }

}  // namespace

void CDrawingView::SetToolTable(std::unique_ptr<CToolTable> table) {
    if (!table) table = std::make_unique<CToolTable>();
    // The objects being punched stay with the view.
    if (m_pToolTable) {
        table->PunchInput().Swap(m_pToolTable->PunchInput());
        table->GuideInput().Swap(m_pToolTable->GuideInput());
    }
    m_pToolTable = std::move(table);
}

template <class Handler>
void CDrawingView::RouteButtonPress(UINT message, UINT flags, POINT point, Handler handler) {
    // The digitizer's buttons reach the view without activating it.
    if ((flags & kDigitizerFlag) && GetFocus() != this) SetFocus();
    if (message == WM_RBUTTONDOWN) {
        if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 0;
    }
    UpdateSnap(static_cast<int>(message), static_cast<int>(flags), point.x, point.y);
    handler();
    ApplySnapOnClick(static_cast<int>(message), static_cast<int>(flags), point.x, point.y);
    Default();
}

void CDrawingView::OnLButtonDown(UINT nFlags, CPoint point) {
    RouteButtonPress(WM_LBUTTONDOWN, nFlags, point, [&] { m_pToolTable->OnLButtonDown(*this, m_nTool, nFlags, point); });
}

void CDrawingView::OnRButtonDown(UINT nFlags, CPoint point) {
    RouteButtonPress(WM_RBUTTONDOWN, nFlags, point, [&] { m_pToolTable->OnRButtonDown(*this, m_nTool, nFlags, point); });
}

void CDrawingView::OnMouseMove(UINT nFlags, CPoint point) {
    POINT screen = point;
    ClientToScreen(&screen);
    const bool digitizer = (nFlags & kDigitizerFlag) != 0;
    // The system moves the pointer to where the digitizer put it: that echo
    // is not a move of its own.
    if (!digitizer && m_bDigitizerMove && screen.x == m_ptDigitizerMove.x && screen.y == m_ptDigitizerMove.y) return;
    m_bDigitizerMove = digitizer ? 1 : 0;
    m_ptDigitizerMove = digitizer ? screen : POINT{0, 0};

    if (CMainFrame* frame = GetMainFrame()) frame->SetTrackingView(this);
    if (m_bMiddlePan) {
        // The paper follows the hand; the tool sees none of it.
        SIZE move = {m_ptMiddlePan.x - point.x, m_ptMiddlePan.y - point.y};
        if (nFlags & MK_MBUTTON) ScrollByPixels(&move);
        else EndMiddlePan();
        m_ptMiddlePan = point;
        Default();
        return;
    }
    if (m_bCrossHairShown) ToggleCrossHair();
    m_ptMouse = point;
    m_bMouseInView = 1;
    ToggleCrossHair();

    UpdateSnap(WM_MOUSEMOVE, static_cast<int>(nFlags), point.x, point.y);
    m_pToolTable->OnMouseMove(*this, m_nTool, nFlags, point);
    if (auto* frame = DYNAMIC_DOWNCAST(CChildFrame, GetParentFrame())) frame->TrackRulerMouse(point.x, point.y);
    POINT design = point;
    DeviceToDesign(design);
    ShowMoveStatus(design);
    ApplySnapOnClick(WM_MOUSEMOVE, static_cast<int>(nFlags), point.x, point.y);
    Default();
}

void CDrawingView::OnLButtonUp(UINT nFlags, CPoint point) {
    FinishPendingViewStep();
    m_pToolTable->OnLButtonUp(*this, m_nTool, nFlags, point);
    Default();
}

void CDrawingView::OnLButtonDblClk(UINT nFlags, CPoint point) {
    m_pToolTable->OnLButtonDblClk(*this, m_nTool, nFlags, point);
    Default();
}

void CDrawingView::OnRButtonUp(UINT nFlags, CPoint point) {
    CMainFrame* frame = GetMainFrame();
    const bool consumed =
        EndsInputOnRightRelease(m_nTool) || m_pToolTable->OnRButtonUp(*this, m_nTool, nFlags, point) != 0;
    if (consumed && frame) frame->m_bSuppressContextMenu = 1;
    // The default processing asks for the context menu, which the main
    // frame leaves out while the flag is set.
    Default();
}

void CDrawingView::RouteMiddleButton(int code, POINT point) {
    if (m_bMiddlePan) {
        if (code == kMiddleUp) EndMiddlePan();
        Default();
        return;
    }
    const bool key = TakesMiddleButton(m_nTool) && m_pToolTable->MiddleButtonToKey(*this, code) != 0;
    // A quick second press arrives as a double click: it pans as well.
    if (!key && (code == kMiddleDown || code == kMiddleDoubleClick)) BeginMiddlePan(point);
    Default();
}

void CDrawingView::OnMButtonDown(UINT, CPoint point) { RouteMiddleButton(kMiddleDown, point); }
void CDrawingView::OnMButtonUp(UINT, CPoint point) { RouteMiddleButton(kMiddleUp, point); }
void CDrawingView::OnMButtonDblClk(UINT, CPoint point) { RouteMiddleButton(kMiddleDoubleClick, point); }

void CDrawingView::BeginMiddlePan(POINT point) {
    NoteViewBeforeChange();
    // The cross hair would move with the picture.
    if (m_bCrossHairShown) ToggleCrossHair();
    m_bMiddlePan = 1;
    m_ptMiddlePan = point;
    m_bMiddlePanHadCapture = GetCapture() == this ? 1 : 0;
    if (!m_bMiddlePanHadCapture) SetCapture();
    if (HCURSOR hand = LoadCursorResource(kPanCursor)) ::SetCursor(hand);
}

void CDrawingView::EndMiddlePan() {
    m_bMiddlePan = 0;
    // A tool that held the mouse keeps it.
    if (!m_bMiddlePanHadCapture && GetCapture() == this) ReleaseCapture();
    m_bMiddlePanHadCapture = 0;
    RecordViewInHistory();
}

BOOL CDrawingView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // Over the scroll bars every tool has the window's own cursor.
    if (nHitTest == HTCLIENT && m_pToolTable->OnSetCursor(*this, m_nTool, nHitTest)) return TRUE;
    return CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

void CDrawingView::TrackMouseOutside(POINT screen) {
    if (GetCapture() != this && m_nToolState == 0) return;
    if (!GetSafeHwnd()) return;
    POINT client = screen;
    ScreenToClient(&client);
    CRect rc;
    GetClientRect(&rc);
    if (rc.PtInRect(client)) return;
    const LRESULT hit = SendMessage(WM_NCHITTEST, 0, PointParam(screen));
    SendMessage(WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), PointParam(screen));
}

void CDrawingView::MouseLeftView() {
    if (m_bCrossHairShown) ToggleCrossHair();
    m_bMouseInView = 0;
}

// ---------------------------------------------------------------- keys

bool CDrawingView::ToolHoldsKeys() const {
    if (IsOneOf(m_nTool, {toolid::kText, toolid::kMergePlacement, toolid::kReadInPlacement})) return true;
    return IsOneOf(m_nTool, {toolid::kPick, toolid::kNodeEdit, toolid::kStitchEdit}) && GetCapture() == this;
}

void CDrawingView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const UINT previousKey = m_nLastKey;
    m_nKeyResult = 0;
    m_nLastKey = nChar;
    if (nChar == VK_SHIFT) m_b45Degree = !m_b45Degree;
    m_pToolTable->OnKeyDown(*this, m_nTool, nChar, nRepCnt, nFlags);
    if (m_nKeyResult == 0 && m_nToolState == 0 && !ToolHoldsKeys()) HandleViewKey(nChar, previousKey);
    Default();
}

void CDrawingView::HandleViewKey(UINT key, UINT previousKey) {
    struct ArrowCommands {
        UINT key;
        UINT step;
        UINT copy;
    };
    static constexpr ArrowCommands kArrows[] = {
        {VK_LEFT, kIdStepBackOne, kIdCopyLeft},
        {VK_RIGHT, kIdStepForwardOne, kIdCopyRight},
        {VK_UP, kIdStepBackTen, kIdCopyUp},
        {VK_DOWN, kIdStepForwardTen, kIdCopyDown},
    };
    for (const ArrowCommands& a : kArrows) {
        if (a.key != key) continue;
        const bool copy = previousKey == VK_ADD && m_nSelCount > 0;
        SendMessage(WM_COMMAND, copy ? a.copy : a.step);
        return;
    }
    // Esc with nothing in progress lets go of the selection, whatever the tool.
    if (key == VK_ESCAPE && m_nSelCount > 0 && !::GetCapture()) {
        m_nKeyResult = kKeyResultSelectionCleared;
        ClearSelection(1);
        return;
    }
    // Z alone zooms in by two at the mouse: a fixed key of the view, which
    // neither the accelerator table (it leaves Z to the view) nor the
    // shortcut table (its fixed entries never act) sends.
    const bool modified = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
    if (key == 'Z' && !modified) {
        SendMessage(WM_COMMAND, CommandNumber(CommandId::ZoomInAtCursor));
        return;
    }
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    if (const UINT command = frame->FindSingleKeyCommand(ShortcutEntry::kTargetView, key)) {
        SendMessage(WM_COMMAND, command);
        return;
    }
    frame->HandleSingleKey(key);
}

void CDrawingView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    m_pToolTable->OnKeyUp(*this, m_nTool, nChar, nRepCnt, nFlags);
    Default();
}

void CDrawingView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The text tool types the characters; elsewhere "S" is the sequin key.
    if (m_nTool == toolid::kText) m_pToolTable->OnChar(*this, m_nTool, nChar, nRepCnt, nFlags);
    else HandleCharKey(nChar);
    m_typedChars[m_nTypedNext] = nChar;
    m_nTypedNext = (m_nTypedNext + 1) % kTypedChars;
    Default();
}

bool CDrawingView::IsCommandEnabled(UINT id) {
    CTestCmdUI state;
    state.m_nID = id;
    if (OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr)) return state.m_bEnabled != FALSE;
    // Without an update handler a command is there when something handles it.
    AFX_CMDHANDLERINFO info;
    return OnCmdMsg(id, CN_COMMAND, nullptr, &info) != FALSE;
}

int CDrawingView::HandleCharKey(UINT ch) {
    if ((ch != 'S' && ch != 's') || ::GetCapture()) return 0;
    const bool capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    const UINT command = capsLock ? kIdSequinOn2 : kIdSequinOn;
    if (!IsCommandEnabled(command)) return 0;
    if (GetKeyState(VK_SHIFT) >= 0) {
        SendMessage(WM_COMMAND, command);
        return 1;
    }
    CAutoSequinSheet sheet("", this, kAutoSequinStartPage);
    if (sheet.DoModal() != IDOK) return 1;
    // The command toggles the device: only switch it on when it is off.
    const int bit = capsLock ? kSequinBit2 : kSequinBit;
    if (g_autoSequinParams.bStatusPermitted && !(m_nSequinDeviceMask & bit)) SendMessage(WM_COMMAND, command);
    Invalidate(FALSE);
    return 1;
}

// ---------------------------------------------------------------- focus and activation

void CDrawingView::PlaceTextCaret(POINT design) { m_pToolTable->PlaceTextCaret(*this, design); }
void CDrawingView::DestroyTextCaret() { m_pToolTable->DestroyTextCaret(*this); }

void CDrawingView::OnKillFocus(CWnd* pNewWnd) {
    DestroyTextCaret();
    CScrollView::OnKillFocus(pNewWnd);
}

void CDrawingView::OnSetFocus(CWnd* pOldWnd) {
    CScrollView::OnSetFocus(pOldWnd);
    if (TextState().caretShown) PlaceTextCaret(TextState().caret);
}

void CDrawingView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!bActivate || pActivateView != this) return;
    CMainFrame* frame = GetMainFrame();
    SetActiveDrawingView(this);
    if (frame) frame->SetToolWindowView(this);
    if (frame && frame->m_pMachineBar) frame->m_pMachineBar->LoadFromDoc(GetDrawingDoc());
    // The panes show the design of the window that came to the front.
    UpdateStatusPanes();
    UpdateLayerInfoPane();
}
