// The navigation tools: zoom in (2) and zoom out (3) by a rectangle or a
// click, pan (4), real-time zoom (5) and the zoom tool 38, which acts as one
// of 5, 4 or 2 by its mode. Tools 2-5 run once: the tool they were chosen
// from is parked and comes back, with its capture and cursor, after the
// first finished zoom or pan. All of them drag with m_navTrack.
#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "foundation/profileaccess.h"
#include "foundation/settings.h"
#include "platform/win/cwnd.h"
#include "platform/win/menu.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tooltable.h"

namespace {

// The popup is the first submenu of this menu resource.
constexpr UINT kZoomMenu = 148;
// Sent as commands when a zoom step cannot or should not use the cursor position.
constexpr UINT kIdZoomHalf = 32828;
constexpr UINT kIdZoomDouble = 32829;

// Ids for ShowToolCursorResource. The real-time cursor is also shown for a moment while a tool is
// being parked.
constexpr int kCursorZoomIn = 144;
constexpr int kCursorZoomOut = 145;
constexpr int kCursorPan = 146;
constexpr int kCursorRealtime = 147;

// Values of m_nZoomToolMode; with a value other than these two the zoom tool shows the real-time
// cursor.
constexpr int kZoomModePan = 2985;
constexpr int kZoomModeZoomIn = 2986;

// Rectangle input of tools 2 and 3.
constexpr int kDragInput = 0;
constexpr int kClickClickInput = 1;

// Values for m_nKeyResult, by which a key handler reports what the key did.
constexpr int kKeyDeleted = 1;
constexpr int kKeyModeToggled = 12;
constexpr int kKeyCancelled = 22;

// The client area less this margin counts as "at the cursor".
constexpr int kCursorMargin = 2;

// The profile is asked at each call, with 0 (off) as the default for a missing entry.
bool ZoomsAtCursor() {
    CProfileAccess profile;
    return profile.GetProfileIntText("SYSPARA_SHORTCUT", "m_bZoomAtCursor", 0) != 0;
}

}  // namespace

// Shows a cursor resource of the tools; 0 when there is no such resource.
int ShowToolCursorResource(int id) {
    // On 0 the current cursor is left as it was. The setCursor entries of the rows below hand this
    // result on.
    HCURSOR c = LoadCursorResource(static_cast<UINT>(id));
    if (!c) return 0;
    ::SetCursor(c);
    return 1;
}

// A navigation command parks the view's tool through the table, so that a
// table of tests can watch it.
void CToolTable::SuspendToolForNavigation(CDrawingView& view) { view.SuspendToolForNavigation(); }

// ---------------------------------------------------------------- parking

int CDrawingView::IsNavigationTool(int tool) { return toolid::IsNavigation(tool) ? 1 : 0; }

// Second half of the parking. BeginTemporaryNavigation has to note the capture before this runs,
// because the capture is released here and could not be read afterwards.
void CDrawingView::SuspendToolForNavigation() {
    // A navigation tool chosen from another one keeps the first parking.
    if (IsNavigationTool(m_nTool)) return;
    m_navParking.parked = 1;
    if (GetCapture() == this) ReleaseCapture();
    ShowToolCursorResource(kCursorRealtime);
    // The sub-state stays: an interrupted operation goes on afterwards.
    m_parkedTool = {m_nTool, m_nToolState};
}

// Brings back the tool and its sub-state whenever a tool is parked, but the capture and cursor
// only when m_navParking is marked as parked. The mark is cleared at the end, so the noted capture
// and cursor are applied once.
void CDrawingView::ResumeToolAfterNavigation() {
    // Nothing parked (the view started in a navigation tool) leaves it.
    if (m_parkedTool.tool < 1 || IsNavigationTool(m_parkedTool.tool)) return;
    // The tool is set before the cursor part below, which asks m_nTool whether the guide input has
    // to choose its own cursor.
    m_nTool = m_parkedTool.tool;
    m_nToolState = m_parkedTool.state;
    if (!m_navParking.parked) return;
    // Both directions are needed: an operation that held the capture gets it back, and one that
    // did not must not inherit it from the navigation tool.
    if (m_navParking.capture == 1 && GetCapture() != this) SetCapture();
    if (m_navParking.capture == 0 && GetCapture() == this) ReleaseCapture();
    // A tool cursor resource wins over a system cursor; with both 0 the cursor is not touched
    // here.
    if (m_navParking.cursorId) {
        ShowToolCursorResource(m_navParking.cursorId);
    } else if (m_navParking.systemCursor) {
        if (HCURSOR c = LoadStandardCursor(m_navParking.systemCursor)) ::SetCursor(c);
    }
    // The curve sub-states of the guide input have no cursor of their own to
    // park; the guide input sets the one of its sub-state.
    if (m_nTool == toolid::kNodeEdit && GetGuideInputTool()) SetGuideInputCursor(0);
    m_navParking = NavigationParking{};
}

// Entry for a navigation started in the middle of another tool's work. It notes what the tool
// needs on its return, then sends the command of the navigation tool set in nTempZoom: 1 zooms
// out, 2 is real-time zoom, 3 pans, and any other value zooms in.
int CDrawingView::BeginTemporaryNavigation(int cursorId, int keyResult, UINT systemCursor) {
    // Noted before the command goes out, since parking the tool releases the capture.
    m_navParking.capture = GetCapture() == this ? 1 : 0;
    m_navParking.cursorId = cursorId;
    m_navParking.systemCursor = systemCursor;
    // The guide input notes whether a guide was being drawn when it went:
    // that guide is still open when the input comes back.
    m_navParking.guideInput = m_nTool == toolid::kNodeEdit && IsGuideObjectInProgress() ? 1 : 0;
    m_nKeyResult = keyResult;
    UINT command = ID_NAV_ZOOM_IN;
    switch (g_initSettings.nTempZoom) {
    case 1: command = ID_NAV_ZOOM_OUT; break;
    case 2: command = ID_NAV_REALTIME_ZOOM; break;
    case 3: command = ID_NAV_PAN; break;
    default: break;
    }
    // Sent, not posted, so the command has been handled by the time this returns to the
    // interrupted tool.
    SendMessage(WM_COMMAND, command, 0);
    return 1;
}

// Returns 0 when the current tool is not a navigation tool, and 1 once it has been ended.
int CDrawingView::CancelNavigationTool() {
    if (!IsNavigationTool(m_nTool)) return 0;
    if (GetCapture() == this) {
        // The two zoom tools go through their finish with cancel set, because a frame may be on
        // the screen and has to be erased. The other tools draw none, so releasing the capture is
        // enough.
        if (m_nTool == toolid::kZoomIn) {
            ZoomInFinish(1);
        } else if (m_nTool == toolid::kZoomOut) {
            ZoomOutFinish(1);
        } else {
            ReleaseCapture();
            // A drag has already changed the view; it is not taken back, and the view reached goes
            // into the history.
            RecordViewInHistory();
            ResumeToolAfterNavigation();
        }
    } else {
        ResumeToolAfterNavigation();
    }
    return 1;
}

// ---------------------------------------------------------------- zoom rectangle

namespace {

// The rectangle from the anchor to the window point, once the point has
// left the drag threshold; the previous one is erased first.
void TrackZoomRect(CDrawingView& v, UINT flags, int x, int y) {
    // The track belongs to the view and is shared by the navigation tools, so it holds one
    // operation at a time.
    TrackState& t = v.m_navTrack;
    const POINT p = {x, y};
    // Tested only until the first frame is shown; after that the rectangle is followed even when
    // it becomes smaller than the threshold.
    if (!t.shown && v.IsTinyDrag(t.anchorWindow, p)) return;
    CClientDC dc(&v);
    // XOR drawing erases by repeating the same frame, so this needs the old corners and must come
    // before the scroll changes the anchor.
    if (t.shown) v.DrawXorFrame(&dc, 0, t.anchorWindow.x, t.anchorWindow.y, t.previousWindow.x, t.previousWindow.y, 1);
    SIZE scrolled = {0, 0};
    // The anchor is kept in window pixels and has to move with the scrolled picture: with 12
    // pixels scrolled, an anchor x of 200 becomes 188 and stays on the same spot of the design.
    if (v.AutoScrollAtEdge(x, y, &scrolled)) {
        t.anchorWindow.x -= scrolled.cx;
        t.anchorWindow.y -= scrolled.cy;
    }
    v.DrawXorFrame(&dc, 0, t.anchorWindow.x, t.anchorWindow.y, x, y, 1);
    t.shown = 1;
    // These must be the corners just drawn, or the next call would leave remains of this frame on
    // the screen.
    t.previousWindow = t.currentWindow = p;
    POINT design;
    // Converted after the scroll, so that the design point fits the view as it now stands.
    v.InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
    t.previousDesign = t.currentDesign = design;
}

// Shared by tools 2 and 3, which differ only in the finish they pass in. In the drag input a press
// just starts a rectangle; in the click-click input it starts one or, after the first release,
// completes it.
void ZoomRectPress(CDrawingView& v, UINT flags, int x, int y, void (CDrawingView::*finish)(int)) {
    const int mode = m_nZoomInputMode;
    const bool held = CWnd::GetCapture() == &v;
    // If the capture was lost between the clicks, this press only takes it back. The anchor is
    // kept and the following press completes the rectangle.
    if (mode == kClickClickInput && v.m_navTrack.released) {
        if (held) {
            // Makes the press point the second corner even if no move came before it. A point
            // still within the threshold shows no frame, and the finish then zooms as for a click.
            TrackZoomRect(v, flags, x, y);
            (v.*finish)(0);
        } else {
            v.SetCapture();
        }
        return;
    }
    if (mode != kDragInput && mode != kClickClickInput) return;
    // A press that comes while the capture is held leaves the rectangle under way and its anchor
    // alone.
    if (!held) {
        v.SetCapture();
        v.ResetNavigationTrack(static_cast<int>(flags), x, y, 0);
    }
}

void ZoomRectRelease(CDrawingView& v, void (CDrawingView::*finish)(int)) {
    if (CWnd::GetCapture() != &v) return;
    // In the click-click input this is all a release does; the flag makes the next press the
    // second corner.
    v.m_navTrack.released = 1;
    if (m_nZoomInputMode == kDragInput) (v.*finish)(0);
}

// The second press of a quick pair comes as a double click and not as a button press, so a click
// zoom in the click-click input is completed here. Once a frame is shown the double click does
// nothing.
void ZoomRectDoubleClick(CDrawingView& v, void (CDrawingView::*finish)(int)) {
    if (m_nZoomInputMode == kClickClickInput && CWnd::GetCapture() == &v && !v.m_navTrack.shown) (v.*finish)(0);
}

void ZoomRectKey(CDrawingView& v, UINT key, void (CDrawingView::*finish)(int)) {
    const bool held = CWnd::GetCapture() == &v;
    if (key == VK_DELETE) {
        if (v.DeleteSelection(1)) v.m_nKeyResult = kKeyDeleted;
    } else if (key == VK_SHIFT) {
        // Not while a rectangle is being drawn.
        if (held) return;
        // The mode is one variable for both tools: switched in zoom in, it holds in zoom out too.
        // A value other than the two inputs is left alone.
        if (m_nZoomInputMode == kDragInput || m_nZoomInputMode == kClickClickInput) {
            m_nZoomInputMode = m_nZoomInputMode == kDragInput ? kClickClickInput : kDragInput;
            v.m_nKeyResult = kKeyModeToggled;
        }
    } else if (key == VK_ESCAPE) {
        // A pending sub-state is enough for Esc even if the capture has been lost.
        if (held || v.m_nToolState != 0) {
            v.m_nKeyResult = kKeyCancelled;
            (v.*finish)(1);
        }
    }
}

// The end of a rectangle of tool 2 (zoomIn) or 3.
void FinishZoomRect(CDrawingView& v, bool zoomIn, int cancel) {
    if (CWnd::GetCapture() == &v) ReleaseCapture();
    TrackState& t = v.m_navTrack;
    // Without a frame no tracked point left the threshold, so this is a click. With one, the
    // corners are compared again, and a frame drawn back onto its anchor also zooms by the factor
    // instead of to an almost empty rectangle.
    bool tiny = true;
    if (t.shown) {
        CClientDC dc(&v);
        // Erases the last frame. It has to go before the zoom redraws the view at another scale.
        v.DrawXorFrame(&dc, 0, t.anchorWindow.x, t.anchorWindow.y, t.previousWindow.x, t.previousWindow.y, 1);
        t.shown = 0;
        tiny = v.IsTinyDrag(t.previousWindow, t.anchorWindow);
    }
    if (!cancel) {
        // A click uses only the anchor; the second corner matters for a real rectangle.
        const POINT a = t.anchorWindow;
        const POINT b = t.previousWindow;
        if (tiny)
            v.ZoomAtPoint(a.x, a.y, zoomIn ? 2.0 : 0.5, 1);
        else if (zoomIn)
            v.ZoomToRect(a.x, a.y, b.x, b.y, 0);
        else
            v.ZoomOutOfRect(a.x, a.y, b.x, b.y);
    }
    // Done after a cancel as well.
    v.RecordViewInHistory();
    // Under the zoom tool 38 m_nTool is neither id, so the view stays with 38, ready for another
    // rectangle.
    if (v.m_nTool == (zoomIn ? toolid::kZoomIn : toolid::kZoomOut)) v.ResumeToolAfterNavigation();
    // The track is the view's own and not the tool's, so it can still be reset after the parked
    // tool is back.
    v.ResetNavigationTrack(0, 0, 0, 0);
}

}  // namespace

// This and the handlers below only tie the shared rectangle code to a direction, by way of the
// finish they pass on.
void CDrawingView::ZoomInLButtonDown(UINT flags, int x, int y) {
    ZoomRectPress(*this, flags, x, y, &CDrawingView::ZoomInFinish);
}
void CDrawingView::ZoomInLButtonUp(UINT, int, int) { ZoomRectRelease(*this, &CDrawingView::ZoomInFinish); }
void CDrawingView::ZoomInLButtonDblClk(UINT, int, int) { ZoomRectDoubleClick(*this, &CDrawingView::ZoomInFinish); }
void CDrawingView::ZoomInKeyDown(UINT key, UINT, UINT) { ZoomRectKey(*this, key, &CDrawingView::ZoomInFinish); }
void CDrawingView::ZoomInFinish(int cancel) { FinishZoomRect(*this, true, cancel); }

void CDrawingView::ZoomOutLButtonDown(UINT flags, int x, int y) {
    ZoomRectPress(*this, flags, x, y, &CDrawingView::ZoomOutFinish);
}
void CDrawingView::ZoomOutLButtonUp(UINT, int, int) { ZoomRectRelease(*this, &CDrawingView::ZoomOutFinish); }
void CDrawingView::ZoomOutMouseMove(UINT flags, int x, int y) { ZoomRectMouseMove(flags, x, y); }
void CDrawingView::ZoomOutLButtonDblClk(UINT, int, int) { ZoomRectDoubleClick(*this, &CDrawingView::ZoomOutFinish); }
void CDrawingView::ZoomOutKeyDown(UINT key, UINT, UINT) { ZoomRectKey(*this, key, &CDrawingView::ZoomOutFinish); }
void CDrawingView::ZoomOutFinish(int cancel) { FinishZoomRect(*this, false, cancel); }

// Serves both zoom tools. The drag input wants the left button down, while in the click-click
// input the pointer moves between two presses with no button held.
void CDrawingView::ZoomRectMouseMove(UINT flags, int x, int y) {
    if (GetCapture() != this) return;
    if (m_nZoomInputMode == kDragInput && !(flags & MK_LBUTTON)) return;
    if (m_nZoomInputMode != kDragInput && m_nZoomInputMode != kClickClickInput) return;
    TrackZoomRect(*this, flags, x, y);
}

// ---------------------------------------------------------------- pan and real-time zoom

void CDrawingView::NavigationLButtonDown(UINT flags, int x, int y) {
    // A drag under way keeps its anchor and start values when another press arrives.
    if (GetCapture() == this) return;
    // Has to precede the drag, whose first move already changes the view.
    NoteViewBeforeChange();
    SetCapture();
    ResetNavigationTrack(static_cast<int>(flags), x, y, 0);
}

namespace {

// Returns false for a move that is no part of a drag. Otherwise it fills in the current point and
// leaves the previous one to the caller, who still needs it to work out the step.
bool NavigationDragMove(CDrawingView& v, UINT flags, int x, int y) {
    if (CWnd::GetCapture() != &v || !(flags & MK_LBUTTON)) return false;
    TrackState& t = v.m_navTrack;
    t.currentWindow = {x, y};
    v.InputPointFromDigitizer(static_cast<int>(flags), x, y, t.currentDesign);
    return true;
}

// The end of a pan or real-time zoom drag of the given tool.
void EndNavigationDrag(CDrawingView& v, int tool) {
    // Recorded on every call, even when there is no drag left to end.
    v.RecordViewInHistory();
    if (CWnd::GetCapture() == &v || v.m_nToolState != 0) {
        if (CWnd::GetCapture() == &v) ReleaseCapture();
        // Serving the zoom tool 38, m_nTool is not the given tool, and 38 remains active after the
        // drag.
        if (v.m_nTool == tool) v.ResumeToolAfterNavigation();
    }
}

void NavigationDragKey(CDrawingView& v, UINT key, int tool) {
    if (key == VK_DELETE) {
        if (v.DeleteSelection(1)) v.m_nKeyResult = kKeyDeleted;
    } else if (key == VK_ESCAPE && v.m_nToolState != 0) {
        v.m_nKeyResult = kKeyCancelled;
        EndNavigationDrag(v, tool);
    }
}

}  // namespace

void CDrawingView::PanMouseMove(UINT flags, int x, int y) {
    if (!NavigationDragMove(*this, flags, x, y)) return;
    TrackState& t = m_navTrack;
    // Old point less new one: a pointer going from x 300 to 310 gives -10, and subtracting that
    // moves the anchor to the right by 10 with the design. PanByMouse gets the step by pointer, so
    // the anchor follows the value it holds after the call.
    SIZE move = {t.previousWindow.x - x, t.previousWindow.y - y};
    if (PanByMouse(x, y, &move)) {
        t.anchorWindow.x -= move.cx;
        t.anchorWindow.y -= move.cy;
    }
    // Advanced even if the view was not panned, so the next step is again measured from the latest
    // pointer position.
    t.previousWindow = t.currentWindow;
    t.previousDesign = t.currentDesign;
}

void CDrawingView::PanLButtonUp(UINT, int, int) { EndNavigationDrag(*this, toolid::kPan); }
void CDrawingView::PanKeyDown(UINT key, UINT, UINT) { NavigationDragKey(*this, key, toolid::kPan); }

void CDrawingView::RealtimeZoomMouseMove(UINT flags, int x, int y) {
    if (!NavigationDragMove(*this, flags, x, y)) return;
    TrackState& t = m_navTrack;
    // Needed for the call only; its value is not used afterwards.
    SIZE move = {0, 0};
    // Window anchor, design anchor and start zoom all come from the press, so each move sets the
    // zoom anew from there and not from the move before.
    RealtimeZoomByMouse(x, y, t.anchorWindow.x, t.anchorWindow.y, &move, t.anchorDesign.x, t.anchorDesign.y,
                        t.zoomAtStart);
    t.previousWindow = t.currentWindow;
    t.previousDesign = t.currentDesign;
}

void CDrawingView::RealtimeZoomLButtonUp(UINT, int, int) { EndNavigationDrag(*this, toolid::kRealtimeZoom); }
void CDrawingView::RealtimeZoomKeyDown(UINT key, UINT, UINT) { NavigationDragKey(*this, key, toolid::kRealtimeZoom); }

// ---------------------------------------------------------------- menu, cursor, commands

int CDrawingView::NavigationRButtonUp(UINT flags, int x, int y) { return ShowZoomContextMenu(flags, x, y); }

// Returns 1 even when the menu could not be loaded or nothing was chosen, so the right release
// counts as handled in each case.
int CDrawingView::ShowZoomContextMenu(UINT, int x, int y) {
    CMainFrame* frame = GetMainFrame();
    CMenu menu;
    CMenu* popup = menu.LoadMenu(kZoomMenu) ? menu.GetSubMenu(0) : nullptr;
    if (popup) {
        // The items are enabled to match the view at this moment: a selection must exist, or a
        // view before or after this one in the history.
        popup->EnableMenuItem(ID_VIEW_ZOOM_SELECTION, MF_BYCOMMAND | (m_nSelCount > 0 ? MF_ENABLED : MF_GRAYED));
        popup->EnableMenuItem(ID_VIEW_PREVIOUS, MF_BYCOMMAND | (HasPreviousView(1) ? MF_ENABLED : MF_GRAYED));
        popup->EnableMenuItem(ID_VIEW_NEXT, MF_BYCOMMAND | (HasNextView(1) ? MF_ENABLED : MF_GRAYED));
        POINT screen = {x, y};
        // TrackPopupMenu wants screen coordinates, while the mouse message gave client ones.
        ClientToScreen(&screen);
        // Marks the frame just for the time the menu is open, as TrackPopupMenu returns only after
        // it closes.
        if (frame) frame->SetMenuTracking();
        // With TPM_RETURNCMD the chosen id is returned and no command message is sent; 0 means the
        // menu was dismissed.
        const UINT chosen = static_cast<UINT>(
            popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this));
        if (frame) frame->ClearMenuTracking();
        // A zoom step centres on the clicked point; the other items are the
        // view's commands as from any menu.
        const POINT clicked = {x, y};
        // Zoom steps are tried first, as they need the clicked point. Other ids are posted, so
        // they run after this function has destroyed the menu and returned.
        if (chosen && !ZoomByMenuCommand(chosen, &clicked)) PostMessage(WM_COMMAND, chosen, 0);
    }
    // The view's own context menu never follows the zoom popup.
    if (frame) frame->m_bSuppressContextMenu = 1;
    menu.DestroyMenu();
    return 1;
}

int CDrawingView::ZoomToolSetCursor() {
    const int id = m_nZoomToolMode == kZoomModePan      ? kCursorPan
                   : m_nZoomToolMode == kZoomModeZoomIn ? kCursorZoomIn
                                                        : kCursorRealtime;
    return ShowToolCursorResource(id);
}

namespace {

// Zooms about the cursor if the setting is on and the pointer is inside the view; in the other
// cases the centre command does the step.
void ZoomAtCursorOrCentre(CDrawingView& v, double factor, UINT centreCommand) {
    if (ZoomsAtCursor() && v.GetSafeHwnd()) {
        // GetCursorPos gives screen coordinates, and the zoom needs the view's own.
        POINT p;
        GetCursorPos(&p);
        v.ScreenToClient(&p);
        CRect client;
        v.GetClientRect(&client);
        // The right and bottom edges are exclusive in PtInRect: in a client area 800 pixels wide,
        // x from 2 to 797 counts as inside.
        client.DeflateRect(kCursorMargin, kCursorMargin);
        if (client.PtInRect(p)) {
            v.ZoomAtPoint(p.x, p.y, factor, 1);
            v.RecordViewInHistory();
            return;
        }
    }
    v.SendMessage(WM_COMMAND, centreCommand, 0);
}

}  // namespace

// The factor and the command must agree, since either of them may carry out the step: 2.0 goes
// with double, 0.5 with half.
void CDrawingView::OnZoomInAtCursor() { ZoomAtCursorOrCentre(*this, 2.0, kIdZoomDouble); }
void CDrawingView::OnZoomOutAtCursor() { ZoomAtCursorOrCentre(*this, 0.5, kIdZoomHalf); }
void CDrawingView::OnUpdateZoomAtCursor(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// ---------------------------------------------------------------- rows

void RegisterNavigationToolRows() {
    // The lambdas capture nothing and get the view as an argument, so one row serves any view.
    // Both menu forms end in ShowZoomContextMenu.
    auto menu = [](CDrawingView& v, UINT flags, POINT p) { return v.ShowZoomContextMenu(flags, p.x, p.y); };
    auto navMenu = [](CDrawingView& v, UINT flags, POINT p) { return v.NavigationRButtonUp(flags, p.x, p.y); };
    auto noOp = [](CDrawingView&, UINT, POINT) {};

    ToolRow in;
    in.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.ZoomInLButtonDown(f, p.x, p.y); };
    in.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.ZoomInLButtonUp(f, p.x, p.y); };
    in.lButtonDblClk = [](CDrawingView& v, UINT f, POINT p) { v.ZoomInLButtonDblClk(f, p.x, p.y); };
    // The right press is taken and does nothing; the menu comes with the release.
    in.rButtonDown = noOp;
    in.rButtonUp = menu;
    in.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.ZoomRectMouseMove(f, p.x, p.y); };
    in.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.ZoomInKeyDown(k, r, f); };
    // This row also serves the zoom tool 38, whose cursor depends on its mode.
    in.setCursor = [](CDrawingView& v, UINT) {
        return v.m_nTool == toolid::kZoomTool ? v.ZoomToolSetCursor() : ShowToolCursorResource(kCursorZoomIn);
    };
    RegisterToolRow(toolid::kZoomIn, in);

    ToolRow out;
    out.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.ZoomOutLButtonDown(f, p.x, p.y); };
    out.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.ZoomOutLButtonUp(f, p.x, p.y); };
    out.lButtonDblClk = [](CDrawingView& v, UINT f, POINT p) { v.ZoomOutLButtonDblClk(f, p.x, p.y); };
    out.rButtonDown = noOp;
    out.rButtonUp = navMenu;
    out.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.ZoomOutMouseMove(f, p.x, p.y); };
    out.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.ZoomOutKeyDown(k, r, f); };
    // No test for the zoom tool 38 here, because none of its modes acts as zoom out.
    out.setCursor = [](CDrawingView&, UINT) { return ShowToolCursorResource(kCursorZoomOut); };
    RegisterToolRow(toolid::kZoomOut, out);

    ToolRow pan;
    // Pan and real-time zoom start alike; only their moves and their ends differ.
    pan.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.NavigationLButtonDown(f, p.x, p.y); };
    pan.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.PanLButtonUp(f, p.x, p.y); };
    pan.rButtonDown = noOp;
    pan.rButtonUp = navMenu;
    pan.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.PanMouseMove(f, p.x, p.y); };
    pan.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.PanKeyDown(k, r, f); };
    // As in the zoom in row, the zoom tool 38 may be the one acting through this row.
    pan.setCursor = [](CDrawingView& v, UINT) {
        return v.m_nTool == toolid::kZoomTool ? v.ZoomToolSetCursor() : ShowToolCursorResource(kCursorPan);
    };
    RegisterToolRow(toolid::kPan, pan);

    ToolRow realtime;
    realtime.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.NavigationLButtonDown(f, p.x, p.y); };
    realtime.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.RealtimeZoomLButtonUp(f, p.x, p.y); };
    realtime.rButtonDown = noOp;
    realtime.rButtonUp = navMenu;
    realtime.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.RealtimeZoomMouseMove(f, p.x, p.y); };
    realtime.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.RealtimeZoomKeyDown(k, r, f); };
    realtime.setCursor = [](CDrawingView& v, UINT) {
        return v.m_nTool == toolid::kZoomTool ? v.ZoomToolSetCursor() : ShowToolCursorResource(kCursorRealtime);
    };
    RegisterToolRow(toolid::kRealtimeZoom, realtime);
}
