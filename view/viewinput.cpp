// The view's window messages: each one goes to the current tool's handler
// in the tool table, with the view's own steps around it (focus for the
// digitizer, the snap hooks, tracking, cross hair, rulers, the status
// read-out, the context-menu flag of the main frame) and the generic keys
// once no tool took a key.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "view/commands/commandgroups.h"
#include "foundation/helpers.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/units.h"
#include "foundation/sequin.h"
#include "platform/win/keystate.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "ui/bars/ncmachinebar.h"
#include "ui/sheets/sequinpages.h"
#include "view/drawingview.h"
#include "view/grid.h"
#include "view/tools/snap.h"
#include "view/toolids.h"
#include "view/viewinput.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/tools/punching/punchinput.h"

namespace {

// Key-handled code of an Esc that cleared the selection (as the pick tool's).
constexpr int kKeyResultSelectionCleared = 6;
// What a tool did with a key that leaves no input under way: Esc discarded
// the object being drawn, Enter finished the input, Esc cancelled the
// operation.
constexpr int kKeyResultsEndingInput[] = {13, 14, 22};
// Typed in the view (any case), it shows the view's built-in pictures.
constexpr const char* kPicturesWord = "needlework";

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

template <class Handler>
void CViewInput::RouteButtonPress(UINT message, UINT flags, POINT point, Handler handler) {
    // The digitizer's buttons reach the view without activating it.
    if ((flags & CDrawingView::kDigitizerFlag) && CWnd::GetFocus() != &m_view) m_view.SetFocus();
    if (message == WM_RBUTTONDOWN) {
        if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 0;
    }
    m_view.Snapping().UpdateSnap(static_cast<int>(message), static_cast<int>(flags), point.x, point.y);
    handler();
    m_view.Snapping().ApplySnapOnClick(static_cast<int>(message), static_cast<int>(flags), point.x, point.y);
    m_view.Default();
}

void CViewInput::OnLButtonDown(UINT nFlags, CPoint point) {
    RouteButtonPress(WM_LBUTTONDOWN, nFlags, point, [&] { m_view.m_pToolTable->OnLButtonDown(m_view, m_view.m_nTool, nFlags, point); });
}

void CViewInput::OnRButtonDown(UINT nFlags, CPoint point) {
    RouteButtonPress(WM_RBUTTONDOWN, nFlags, point, [&] { m_view.m_pToolTable->OnRButtonDown(m_view, m_view.m_nTool, nFlags, point); });
}

void CViewInput::OnMouseMove(UINT nFlags, CPoint point) {
    POINT screen = point;
    m_view.ClientToScreen(&screen);
    const bool digitizer = (nFlags & CDrawingView::kDigitizerFlag) != 0;
    // The system moves the pointer to where the digitizer put it: that echo
    // is not a move of its own.
    if (!digitizer && m_bDigitizerMove && screen.x == m_ptDigitizerMove.x && screen.y == m_ptDigitizerMove.y) return;
    m_bDigitizerMove = digitizer ? 1 : 0;
    m_ptDigitizerMove = digitizer ? screen : POINT{0, 0};

    if (CMainFrame* frame = GetMainFrame()) frame->SetTrackingView(&m_view);
    if (m_bMiddlePan) {
        // The paper follows the hand; the tool sees none of it.
        SIZE move = {m_ptMiddlePan.x - point.x, m_ptMiddlePan.y - point.y};
        if (nFlags & MK_MBUTTON) m_view.Viewport().ScrollByPixels(&move);
        else EndMiddlePan();
        m_ptMiddlePan = point;
        m_view.Default();
        return;
    }
    if (m_view.Xor().m_bCrossHairShown) m_view.Xor().ToggleCrossHair();
    m_ptMouse = point;
    m_bMouseInView = 1;
    m_view.Xor().ToggleCrossHair();

    m_view.Snapping().UpdateSnap(WM_MOUSEMOVE, static_cast<int>(nFlags), point.x, point.y);
    m_view.m_pToolTable->OnMouseMove(m_view, m_view.m_nTool, nFlags, point);
    if (auto* frame = DYNAMIC_DOWNCAST(CChildFrame, m_view.GetParentFrame())) frame->TrackRulerMouse(point.x, point.y);
    POINT design = point;
    m_view.Viewport().DeviceToDesign(design);
    m_view.Status().ShowMoveStatus(design);
    m_view.Snapping().ApplySnapOnClick(WM_MOUSEMOVE, static_cast<int>(nFlags), point.x, point.y);
    m_view.Default();
}

void CViewInput::OnLButtonUp(UINT nFlags, CPoint point) {
    FinishPendingViewStep();
    m_view.m_pToolTable->OnLButtonUp(m_view, m_view.m_nTool, nFlags, point);
    m_view.Default();
}

void CViewInput::OnLButtonDblClk(UINT nFlags, CPoint point) {
    m_view.m_pToolTable->OnLButtonDblClk(m_view, m_view.m_nTool, nFlags, point);
    m_view.Default();
}

void CViewInput::OnRButtonUp(UINT nFlags, CPoint point) {
    CMainFrame* frame = GetMainFrame();
    const bool consumed =
        EndsInputOnRightRelease(m_view.m_nTool) || m_view.m_pToolTable->OnRButtonUp(m_view, m_view.m_nTool, nFlags, point) != 0;
    if (consumed && frame) frame->m_bSuppressContextMenu = 1;
    // The default processing asks for the context menu, which the main
    // frame leaves out while the flag is set.
    m_view.Default();
}

void CViewInput::RouteMiddleButton(int code, POINT point) {
    if (m_bMiddlePan) {
        if (code == kMiddleUp) EndMiddlePan();
        m_view.Default();
        return;
    }
    const bool key = TakesMiddleButton(m_view.m_nTool) && m_view.m_pToolTable->MiddleButtonToKey(m_view, code) != 0;
    // A quick second press arrives as a double click: it pans as well.
    if (!key && (code == kMiddleDown || code == kMiddleDoubleClick)) BeginMiddlePan(point);
    m_view.Default();
}

void CViewInput::OnMButtonDown(UINT, CPoint point) { RouteMiddleButton(kMiddleDown, point); }
void CViewInput::OnMButtonUp(UINT, CPoint point) { RouteMiddleButton(kMiddleUp, point); }
void CViewInput::OnMButtonDblClk(UINT, CPoint point) { RouteMiddleButton(kMiddleDoubleClick, point); }

void CViewInput::BeginMiddlePan(POINT point) {
    m_view.Viewport().NoteViewBeforeChange();
    // The cross hair would move with the picture.
    if (m_view.Xor().m_bCrossHairShown) m_view.Xor().ToggleCrossHair();
    m_bMiddlePan = 1;
    m_ptMiddlePan = point;
    m_bMiddlePanHadCapture = CWnd::GetCapture() == &m_view ? 1 : 0;
    if (!m_bMiddlePanHadCapture) m_view.SetCapture();
    if (HCURSOR hand = LoadCursorResource(kPanCursor)) ::SetCursor(hand);
}

void CViewInput::EndMiddlePan() {
    m_bMiddlePan = 0;
    // A tool that held the mouse keeps it.
    if (!m_bMiddlePanHadCapture && CWnd::GetCapture() == &m_view) ::ReleaseCapture();
    m_bMiddlePanHadCapture = 0;
    m_view.Viewport().RecordViewInHistory();
}

BOOL CViewInput::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // Over the scroll bars every tool has the window's own cursor.
    if (nHitTest == HTCLIENT && m_view.m_pToolTable->OnSetCursor(m_view, m_view.m_nTool, nHitTest)) return TRUE;
    return m_view.CScrollView::OnSetCursor(pWnd, nHitTest, message);
}

void CViewInput::TrackMouseOutside(POINT screen) {
    if (!m_view.GetSafeHwnd()) return;
    POINT client = screen;
    m_view.ScreenToClient(&client);
    CRect rc;
    m_view.GetClientRect(&rc);
    if (rc.PtInRect(client)) return;
    // The big cross stays where the pointer is, never behind it.
    if (m_bMouseInView && CWnd::GetCapture() != &m_view) MouseLeftView();
    if (CWnd::GetCapture() != &m_view && m_view.m_nToolState == 0) return;
    const LRESULT hit = m_view.SendMessage(WM_NCHITTEST, 0, PointParam(screen));
    m_view.SendMessage(WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), PointParam(screen));
}

void CViewInput::MouseLeftView() {
    if (m_view.Xor().m_bCrossHairShown) m_view.Xor().ToggleCrossHair();
    m_bMouseInView = 0;
}

// ---------------------------------------------------------------- keys

bool CViewInput::ToolHoldsKeys() const {
    if (IsOneOf(m_view.m_nTool, {toolid::kText, toolid::kMergePlacement, toolid::kReadInPlacement})) return true;
    return IsOneOf(m_view.m_nTool, {toolid::kPick, toolid::kNodeEdit, toolid::kStitchEdit}) && CWnd::GetCapture() == &m_view;
}

void CViewInput::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const UINT previousKey = m_nLastKey;
    m_nKeyResult = 0;
    m_nLastKey = nChar;
    m_view.m_pToolTable->OnKeyDown(m_view, m_view.m_nTool, nChar, nRepCnt, nFlags);
    // The prompt of the last move spoke of the input the key ended (the
    // length of the rubber segment, how to end it): it goes with it.
    for (int ending : kKeyResultsEndingInput)
        if (m_nKeyResult == ending) m_view.Status().ShowStepPrompt();
    if (m_nKeyResult == 0 && m_view.m_nToolState == 0 && !ToolHoldsKeys()) HandleViewKey(nChar, previousKey);
    m_view.Default();
}

void CViewInput::HandleViewKey(UINT key, UINT previousKey) {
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
        const bool copy = previousKey == VK_ADD && m_view.m_nSelCount > 0;
        m_view.SendMessage(WM_COMMAND, copy ? a.copy : a.step);
        return;
    }
    // Esc with nothing in progress lets go of the selection, whatever the tool.
    if (key == VK_ESCAPE && m_view.m_nSelCount > 0 && !::GetCapture()) {
        m_nKeyResult = kKeyResultSelectionCleared;
        m_view.Selection().ClearSelection(1);
        // The bar and the panes show what is left: no selection.
        m_view.Status().UpdatePropertyBar();
        m_view.Status().UpdateStatusPanes();
        return;
    }
    // Z alone zooms in by two at the mouse: a fixed key of the view, which
    // neither the accelerator table (it leaves Z to the view) nor the
    // shortcut table (its fixed entries never act) sends.
    const bool modified = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
    if (key == 'Z' && !modified) {
        m_view.SendMessage(WM_COMMAND, CommandNumber(CommandId::ZoomInAtCursor));
        return;
    }
    CMainFrame* frame = GetMainFrame();
    if (!frame) return;
    if (const UINT command = frame->FindSingleKeyCommand(ShortcutEntry::kTargetView, key)) {
        m_view.SendMessage(WM_COMMAND, command);
        return;
    }
    frame->HandleSingleKey(key);
}

void CViewInput::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    m_view.m_pToolTable->OnKeyUp(m_view, m_view.m_nTool, nChar, nRepCnt, nFlags);
    m_view.Default();
}

void CViewInput::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The text tool types the characters; elsewhere "S" is the sequin key.
    if (m_view.m_nTool == toolid::kText) m_view.m_pToolTable->OnChar(m_view, m_view.m_nTool, nChar, nRepCnt, nFlags);
    else HandleCharKey(nChar);
    m_typedChars[m_nTypedNext] = nChar;
    m_nTypedNext = (m_nTypedNext + 1) % kTypedChars;
    // Words typed into a text are the text's.
    if (m_view.m_nTool != toolid::kText && TypedCharsEndWith(kPicturesWord)) {
        // Forgotten at once, so that the next character does not show
        // them again.
        std::fill(std::begin(m_typedChars), std::end(m_typedChars), 0u);
        m_view.BuiltinPictures().SetShowBuiltinPictures(1);
        m_view.Invalidate(FALSE);
    }
    m_view.Default();
}

bool CViewInput::TypedCharsEndWith(const char* word) const {
    const int n = static_cast<int>(std::strlen(word));
    if (n == 0 || n > kTypedChars) return false;
    for (int i = 0; i < n; ++i) {
        const UINT typed = m_typedChars[(m_nTypedNext - n + i + kTypedChars) % kTypedChars];
        const UINT wanted = static_cast<unsigned char>(word[i]);
        if (typed >= 0x80 || std::tolower(static_cast<int>(typed)) != std::tolower(static_cast<int>(wanted))) return false;
    }
    return true;
}

bool CViewInput::IsCommandEnabled(UINT id) {
    CTestCmdUI state;
    state.m_nID = id;
    if (m_view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr)) return state.m_bEnabled != FALSE;
    // Without an update handler a command is there when something handles it.
    AFX_CMDHANDLERINFO info;
    return m_view.OnCmdMsg(id, CN_COMMAND, nullptr, &info) != FALSE;
}

int CViewInput::HandleCharKey(UINT ch) {
    if ((ch != 'S' && ch != 's') || ::GetCapture()) return 0;
    const bool capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    const UINT command = capsLock ? kIdSequinOn2 : kIdSequinOn;
    if (!IsCommandEnabled(command)) return 0;
    if (GetKeyState(VK_SHIFT) >= 0) {
        m_view.SendMessage(WM_COMMAND, command);
        return 1;
    }
    CAutoSequinSheet sheet("", &m_view, kAutoSequinStartPage);
    if (sheet.DoModal() != IDOK) return 1;
    // The command toggles the device: only switch it on when it is off.
    const int bit = capsLock ? kSequinBit2 : kSequinBit;
    if (g_autoSequinParams.bStatusPermitted && !(m_view.CommandGroups().FuncCodes().m_nSequinDeviceMask & bit)) m_view.SendMessage(WM_COMMAND, command);
    m_view.Invalidate(FALSE);
    return 1;
}

// ---------------------------------------------------------------- focus and activation

void CViewInput::PlaceTextCaret(POINT design) { m_view.m_pToolTable->PlaceTextCaret(m_view, design); }
void CViewInput::DestroyTextCaret() { m_view.m_pToolTable->DestroyTextCaret(m_view); }

void CViewInput::OnKillFocus(CWnd* pNewWnd) {
    DestroyTextCaret();
    m_view.CScrollView::OnKillFocus(pNewWnd);
}

void CViewInput::OnSetFocus(CWnd* pOldWnd) {
    m_view.CScrollView::OnSetFocus(pOldWnd);
    if (m_view.Tools().TextTool().Input().caretShown) PlaceTextCaret(m_view.Tools().TextTool().Input().caret);
}

void CViewInput::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    m_view.CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (!bActivate || pActivateView != &m_view) return;
    CMainFrame* frame = GetMainFrame();
    SetActiveDrawingView(&m_view);
    // Lengths are shown in the unit of this design's grid and rulers, not
    // in the one of the design shown before.
    if (CDrawingDoc* doc = m_view.GetDrawingDoc())
        if (const CLayer* gridLayer = doc->FindGridLayer())
            if (const CGrid* grid = gridLayer->GetGridObject()) g_nDisplayUnit = grid->m_nUnitH;
    if (frame) frame->SetToolWindowView(&m_view);
    if (frame && frame->m_pMachineBar) frame->m_pMachineBar->LoadFromDoc(m_view.GetDrawingDoc());
    // The property bar, and the panes, show the design of the window that
    // came to the front.
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateStatusPanes();
    m_view.Status().UpdateLayerInfoPane();
}
