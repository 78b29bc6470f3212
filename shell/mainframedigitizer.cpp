// The main frame's side of the digitizer tablet: its press, release,
// double-click and move messages become mouse or key input of the active
// view, commands of the tablet menu, or moves and clicks of the system
// pointer; the thread-colour commands that the tablet menu carries.
#include <algorithm>
#include <cstdlib>

#include "document/drawingdoc.h"
#include "document/objectparamset.h"
#include "foundation/commandid.h"
#include "foundation/devsettings.h"
#include "foundation/units.h"
#include "machine/digitizerregistration.h"
#include "machine/digitizerreports.h"
#include "platform/base/timing.h"
#include "platform/win/inputinjection.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winapp.h"
#include "shell/digitizermonitor.h"
#include "shell/mainframe.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "view/drawingview.h"
#include "view/toolids.h"

namespace {

// ClassifyTabletPoint hands back its kind as a plain number that OnDigitizerMessage uses directly
// as the action, so these values must stay equal to the kinds it returns.
constexpr int kActionView = 1;
constexpr int kActionPointer = 2;
constexpr int kActionCommand = 3;
constexpr int kActionKey = 4;

constexpr DWORD kTabletCommandTimeout = 60000;
// The ten digit commands must stay consecutive, because the digit is worked out as the id minus
// 5083: 5087 stands for 4.
constexpr UINT kFirstColourCommand = 5083;  // "设置绣线颜色0"
constexpr UINT kLastDigitCommand = 5092;    // "设置绣线颜色9"
constexpr UINT kHundredCommand = 5093;      // "设置绣线颜色00"
constexpr UINT kEntryCommand = 5094;        // "设置绣线颜色XX"
// Marks an empty digit slot. Digits are stored as the characters '0' to '9', codes 48 to 57, so
// 255 can't be mistaken for one.
constexpr BYTE kNoDigit = 255;

// The keys of button functions 100..105.
constexpr UINT kFunctionKeys[6] = {VK_BACK, VK_DELETE, VK_RETURN, VK_SHIFT, VK_TAB, VK_ESCAPE};

// Commands of button functions 4, 5 and 400..404; 0 for the others.
UINT TabletFunctionCommand(int b) {
    switch (b) {
    case 4: return 5102;   // the tablet cursor to the middle of the window
    case 5: return 32869;  // redraw the whole view
    case 400: return 5100;
    case 401: return 5099;
    case 402: return 5101;
    case 403: return 5098;
    case 404: return 5097;
    default: return 0;
    }
}

// Commands a tablet menu still runs while the view is busy: node kinds,
// snap switches, stepping through stitches, full screen and the like.
bool RunsWhileViewBusy(UINT command) {
    static constexpr UINT kCommands[] = {641,   5097,  5098,  5099,  5100,  5101,  32816, 32820, 32861, 32863, 32865,
                                         32867, 32883, 32885, 32891, 32893, 32896, 32898, 32899, 33027, 33030};
    return std::find(std::begin(kCommands), std::end(kCommands), command) != std::end(kCommands);
}

// Kind 1: sent at once and again while the button is held.
bool IsSteppingCommand(UINT command) {
    // The second states that PartnerCommand gives for these commands pass this test too, so
    // swapping 32885 for 32897 keeps the repeat while the button is held.
    return command == 32885 || (command >= 32890 && command <= 32900) || command == 33027 || command == 33030;
}

// The command a menu cell's second state stands for; 0 when it has none.
UINT PartnerCommand(UINT command) {
    // Read from left to right only: 32891 gives 32892, but 32892 gives 0. Just 33027 and 33030 are
    // listed both ways.
    static constexpr UINT kPairs[][2] = {
        {32885, 32897}, {32891, 32892}, {32893, 32894}, {32896, 32895}, {32898, 32900}, {32899, 32890}, {32962, 32963},
        {32971, 32972}, {32976, 32977}, {32979, 32978}, {33024, 33025}, {33027, 33030}, {33029, 33028}, {33030, 33027},
        {33032, 33033}, {33034, 33035}, {33039, 33040}, {33084, 33085}, {57643, 57644}};
    for (const auto& p : kPairs)
        if (p[0] == command) return p[1];
    return 0;
}

LPARAM ClientPointParam(POINT p) {
    // Each coordinate is cut to 16 bits before packing, so a negative x can't spill into the y
    // half. The point (-3, 20) becomes 0x0014FFFD, which reads back as -3 and 20 when the halves
    // are taken as signed.
    return static_cast<LPARAM>((static_cast<uint32_t>(p.y & 0xFFFF) << 16) | static_cast<uint32_t>(p.x & 0xFFFF));
}

// Whether the window takes input now: enabled, shown, not an icon.
bool TakesInput(const CWnd* w) { return w && w->GetSafeHwnd() && w->IsWindowEnabled() && w->IsWindowVisible(); }

}  // namespace

// ---------------------------------------------------------------- the monitor

int CMainFrame::GetDigitizerPoint(POINT& out) {
    if (!m_bDigitizerPoint) return 0;
    out = m_ptDigitizer;
    return 1;
}

// The leading :: calls the global function; without it the method would call itself.
int CMainFrame::RestartDigitizerMonitor(int tabletSize) { return ::RestartDigitizerMonitor(tabletSize); }

int CMainFrame::IsDigitizerMonitorRunning() const { return g_bDigitizerConnected ? 1 : 0; }

void CMainFrame::OnConnectDigitizer() { ToggleDigitizerMonitor(this); }

// ---------------------------------------------------------------- the messages

LRESULT CMainFrame::OnDigitizerMessage(UINT code, WPARAM wParam, LPARAM position) {
    if (!GetSafeHwnd()) return 0;
    const uint32_t word = static_cast<uint32_t>(wParam);
    // While a tablet command waits, this call consumes the message. The stored digitizer point
    // then keeps its old value, since it is written only further down.
    if (RunPendingCommand(code, word)) return 1;
    const int x = static_cast<int>(static_cast<uint32_t>(position) & 0xFFFF);
    const int y = static_cast<int>((static_cast<uint32_t>(position) >> 16) & 0xFFFF);
    // The point is kept before the tablet size is checked, so GetDigitizerPoint has a position
    // even when the message is then dropped for a missing size.
    m_bDigitizerPoint = 1;
    m_ptDigitizer = {x, y};
    const CDigitizerMonitor& monitor = TheDigitizerMonitor();
    if (monitor.TabletWidth() < 1 || monitor.TabletHeight() < 1) return 0;

    const DigitizerSettings& settings = g_digitizerParams;
    int b = 0;
    // A word from 1 to 16 is a button number that the settings translate: 3 reads buttonMap[2].
    // Otherwise the top three bits name function 1, 2 or 3, the highest set bit winning. With none
    // of them b stays 0, no button.
    if (word >= 1 && word <= 16) b = settings.buttonMap[word - 1];
    else if (word & 0x80000000u) b = 1;
    else if (word & 0x40000000u) b = 2;
    else if (word & 0x20000000u) b = 3;
    const int leftPress = code == kDigitizerPress && b == 1;

    int action = kActionPointer;
    int command = 0;
    int state = 1;
    CDrawingView* view = GetActiveDrawingView();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    CWnd* capture = CWnd::GetCapture();
    // The view or the tablet menu gets the message only while the frame is in the foreground and
    // both windows take input. In all other cases the action stays the pointer, so other windows
    // and dialogs can be worked from the tablet.
    if (TakesInput(this) && !IsIconic() && CWnd::GetForegroundWindow() == this && TakesInput(view)) {
        // The digitizer tool gets its points directly, without asking whether they fall on a menu
        // cell.
        if (view->m_nTool == toolid::kDigitizer) {
            action = kActionView;
        } else if (settings.bRegisterScrRgn || capture == view || (!capture && CWnd::GetFocus() == view)) {
            if (doc) {
                short kind = 0;
                doc->ClassifyTabletPoint(x, y, kind, command, leftPress, &state);
                action = kind;
            }
        } else if (capture) {
            action = kActionPointer;
        }
    }
    // Runs after the classification because a menu command may have to give way to the view's
    // current operation.
    action = RestrictMenuAction(action, view, static_cast<UINT>(command));

    if (action == kActionView) {
        if (!view) return 1;
        POINT client = {x, y};
        // The tablet position is taken as a screen point here, so the view must convert it before
        // it can serve as a mouse position.
        view->ScreenToClient(&client);
        const LRESULT hit = view->DefWindowProc(WM_NCHITTEST, 0, position);
        // The cursor is set before the mouse message goes out; the low half of the parameter
        // carries the hit-test code just obtained, as WM_SETCURSOR expects.
        view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view->GetSafeHwnd()),
                          static_cast<LPARAM>((0x405u << 16) | (static_cast<uint32_t>(hit) & 0xFFFF)));
        const LPARAM at = ClientPointParam(client);
        // The low bits are the usual mouse key flags: 1 left, 2 right, 0x10 middle. The top bit is
        // set in all four values, also when no button is down.
        WPARAM mouseKeys = 0x80000000u;
        if (b == 1) mouseKeys = 0x80000001u;
        else if (b == 2) mouseKeys = 0x80000002u;
        else if (b == 3) mouseKeys = 0x80000010u;
        const bool mouse = b >= 1 && b <= 3;
        const bool key = b >= 100 && b <= 105;
        switch (code) {
        case kDigitizerPress:
            if (mouse) {
                static constexpr UINT kDown[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
                view->SendMessage(kDown[b - 1], mouseKeys, at);
            } else if (key) {
                view->SendMessage(WM_KEYDOWN, kFunctionKeys[b - 100], 0);
            } else if (const UINT c = TabletFunctionCommand(b)) {
                // Functions 4, 5 and 400 to 404 run their command on the press. On release, 4 and
                // 5 are accepted without effect, while 400 to 404 return 0.
                view->SendMessage(WM_COMMAND, c, 0);
            } else {
                return 0;
            }
            break;
        case kDigitizerRelease:
            if (mouse) {
                static constexpr UINT kUp[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
                view->SendMessage(kUp[b - 1], mouseKeys, at);
            } else if (key) {
                view->SendMessage(WM_KEYUP, kFunctionKeys[b - 100], 0);
            } else if (b != 4 && b != 5) {
                return 0;
            }
            break;
        case kDigitizerDoubleClick:
            if (mouse) {
                static constexpr UINT kDouble[3] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
                view->SendMessage(kDouble[b - 1], mouseKeys, at);
            } else if (b != 4 && b != 5) {
                return 0;
            }
            break;
        case kDigitizerMove:
            // A move is passed on whatever b is; only functions 1 to 3 add a button flag to it.
            view->SendMessage(WM_MOUSEMOVE, mouseKeys, at);
            break;
        default:
            return 0;
        }
        return 1;
    }
    if (action == kActionCommand) {
        if (!view || command <= 0) return 1;
        UINT id = static_cast<UINT>(command);
        // An open two-digit colour entry gets the command first; a digit it takes must not also
        // run as a single colour command.
        if (TakeThreadColourDigit(id)) return 1;
        const bool toFrame = (id >= kFirstColourCommand && id <= kEntryCommand) || id == 32867;
        CWnd* target = toFrame ? static_cast<CWnd*>(this) : static_cast<CWnd*>(view);
        // May replace id with its second state, so the waiting command and its kind are set from
        // id only after this call. TRUE means the switch already stands as the cell wants and
        // nothing is to be sent.
        if (!toFrame && ApplyMenuCommandState(view, state, id)) return 1;
        if (m_tabletCommand.bPending) return 1;
        // A kind 0 command is only noted here and sent by RunPendingCommand on release, unless
        // 60000 ms have passed. A stepping command has timeout 0, meaning no limit, and is sent at
        // once.
        PendingTabletCommand& p = m_tabletCommand;
        p.bPending = 1;
        p.nCommand = id;
        p.hTarget = target->GetSafeHwnd();
        p.dwStart = m_digitizerClock ? m_digitizerClock() : GetTickCount();
        p.nKind = IsSteppingCommand(id) ? 1 : 0;
        p.dwTimeout = p.nKind == 0 ? kTabletCommandTimeout : 0;
        if (p.nKind == 1) {
            ReleaseDigitizerSender();
            target->SendMessage(WM_COMMAND, id, 0);
        }
        return 1;
    }
    if (action == kActionKey) {
        if (!view || command <= 0) return 1;
        // Only codes 8 and 13 have a key, and just the key-down is sent. Other codes are consumed
        // without effect.
        if (command == 8) view->SendMessage(WM_KEYDOWN, VK_BACK, 0);
        else if (command == 13) view->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        return 1;
    }
    DriveSystemPointer(code, b, x, y, view);
    return 1;
}

// Returns TRUE whenever a command was waiting, even if it is dropped here, so the message that
// ends or repeats a command never also acts as a click or move.
BOOL CMainFrame::RunPendingCommand(UINT code, uint32_t word) {
    PendingTabletCommand& p = m_tabletCommand;
    if (!p.bPending) return FALSE;
    CDrawingView* view = GetActiveDrawingView();
    const DWORD now = m_digitizerClock ? m_digitizerClock() : GetTickCount();
    const bool targetKnown = view && (p.hTarget == view->GetSafeHwnd() || p.hTarget == GetSafeHwnd());
    // The command is dropped if its target is no longer the active view or this frame, or if it
    // waited too long. The unsigned subtraction survives the tick counter's wrap: start 0xFFFFFFF0
    // and now 0x10 give 32 ms.
    if (!targetKnown || p.nCommand == 0 || !p.hTarget || (p.dwTimeout && now - p.dwStart >= p.dwTimeout)) {
        p = PendingTabletCommand{};
        return TRUE;
    }
    CWnd* target = CWnd::FromHandle(p.hTarget);
    const UINT command = p.nCommand;
    if (code == kDigitizerRelease || word == 0) {
        const int kind = p.nKind;
        // The record is cleared before the command is sent, because the command may handle further
        // tablet messages while it runs and these must not find it still waiting. A stepping
        // command just ends here, having run already.
        p = PendingTabletCommand{};
        if (kind == 0) {
            ReleaseDigitizerSender();
            target->SendMessage(WM_COMMAND, command, 0);
            if (CWinApp* app = AfxGetApp()) app->OnIdle(0);
        }
        return TRUE;
    }
    // The button is still held: each further message repeats a stepping command, while a kind 0
    // command goes on waiting.
    if (p.nKind == 1) {
        ReleaseDigitizerSender();
        target->SendMessage(WM_COMMAND, command, 0);
        if (CWinApp* app = AfxGetApp()) app->OnIdle(0);
    }
    return TRUE;
}

int CMainFrame::RestrictMenuAction(int action, CDrawingView* view, UINT command) {
    if (action != kActionCommand) return action;
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!view || !doc) return kActionPointer;
    const bool busy = CWnd::GetCapture() == view || view->m_nToolState != 0;
    // While the view has the mouse capture or its tool is mid-operation, a command outside the
    // list is turned into plain input: for the view if an input area is on, otherwise for the
    // pointer.
    if (busy && !RunsWhileViewBusy(command)) return doc->m_inputMap.areaOn ? kActionView : kActionPointer;
    return action;
}

BOOL CMainFrame::ApplyMenuCommandState(CDrawingView* view, int state, UINT& command) {
    if (!view) return FALSE;
    switch (command) {
    case 645:
    case 646:
    case 648: {
        // The option of the stitch kind's default that the tool draws with.
        CObjectParamSet& set = ::GetObjectParamsIf(view);
        // State 0 selects option 1 and any other state option 0. The result is FALSE, so the
        // command itself still runs and finds the option already set.
        const int option = state == 0 ? 1 : 0;
        if (command == 648) {
            if (auto* bird = dynamic_cast<CBirdShape*>(set.GetDefaultObject(218))) bird->m_params.kind = option;
        } else if (auto* shape = dynamic_cast<CSquareShapeBase*>(set.GetDefaultObject(command == 645 ? 215 : 216))) {
            shape->m_params.variant = option;
        }
        return FALSE;
    }
    case 32861:
    case 32863:
    case 32865: {
        // With grid snap on, state 1 returns TRUE and the toggle is skipped, as it would switch
        // the snap off; state 0 returns FALSE and the toggle runs.
        const int on = command == 32861 ? view->m_bGridSnap : command == 32863 ? view->m_bGuideSnap : view->m_bObjectSnap;
        // The cell sets the switch; the command only toggles it.
        return (state != 0) == (on != 0) ? TRUE : FALSE;
    }
    default:
        if (state == 0)
            if (const UINT partner = PartnerCommand(command)) command = partner;
        return FALSE;
    }
}

// The reply is 1 in every case; the real answer is m_bDigitizerDoubleClick, which is set only when
// the view would receive the click and is not cleared here.
LRESULT CMainFrame::OnDigitizerAskDoubleClick(WPARAM wParam, LPARAM) {
    if (wParam != 1) return 1;
    if (!TakesInput(this) || IsIconic() || CWnd::GetForegroundWindow() != this || IsMenuTracking()) return 1;
    CDrawingView* view = GetActiveDrawingView();
    if (!TakesInput(view)) return 1;
    CWnd* capture = CWnd::GetCapture();
    if (capture == view || (!capture && CWnd::GetFocus() == view)) m_bDigitizerDoubleClick = 1;
    return 1;
}

// ---------------------------------------------------------------- the system pointer

BOOL CMainFrame::DriveSystemPointer(UINT code, int b, int x, int y, CDrawingView* view) {
    const DigitizerSettings& settings = g_digitizerParams;
    const CDigitizerMonitor& monitor = TheDigitizerMonitor();
    DigitizerPointerMapping m;
    m.screenW = GetSystemMetrics(SM_CXSCREEN);
    m.screenH = GetSystemMetrics(SM_CYSCREEN);
    m.screenRegion = settings.bRegisterScrRgn != 0;
    m.regionTopLeft = settings.scrLTP;
    m.regionBottomRight = settings.scrRBP;
    m.tabletWidth = monitor.TabletWidth();
    m.tabletHeight = monitor.TabletHeight();
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (view && doc && view->GetSafeHwnd()) {
        // Points and rectangles are mapped with the corrections off while the digitizer tool is
        // active and on for the other tools. The point and the input area must use the same
        // setting to be comparable.
        const int corrected = view->m_nTool != toolid::kDigitizer ? 1 : 0;
        POINT design = {x, y};
        doc->MapInputPoint(design, corrected, corrected, corrected);
        POINT s = design;
        view->Viewport().DesignToDevice(s);
        view->ClientToScreen(&s);
        m.hasViewPoint = true;
        m.viewPoint = s;
        if (doc->m_inputMap.areaOn) {
            m.tabletArea = true;
            RECT a = NormalizedRect(doc->m_inputMap.inputArea);
            doc->MapInputRect(a, corrected, corrected, corrected);
            CRect area = NormalizedRect(a);
            CRect client;
            view->GetClientRect(&client);
            RECT c = client;
            view->Viewport().DeviceRectToDesign(c);
            CRect visible = NormalizedRect(c);
            CRect both;
            // The visible part is cut down to the input area. If the two don't overlap, the whole
            // client area is kept.
            if (both.IntersectRect(&area, &visible)) visible = both;
            m.insideArea = visible.left <= design.x && design.x <= visible.right && visible.top <= design.y &&
                           design.y <= visible.bottom;
            RECT vs = visible;
            view->Viewport().DesignRectToDevice(vs);
            CRect vsScreen = NormalizedRect(vs);
            view->ClientToScreen(&vsScreen);
            int tw = m.tabletWidth, th = m.tabletHeight;
            ScaleBy10(tw, true);
            ScaleBy10(th, true);
            // The tablet's rectangle is shifted by the design origin: with origin (100, 50) and a
            // scaled width of 3000 it runs from -100 to 2900 across.
            RECT ts = {-doc->m_ptOrigin.x, -doc->m_ptOrigin.y, tw - doc->m_ptOrigin.x, th - doc->m_ptOrigin.y};
            view->Viewport().DesignRectToDevice(ts);
            CRect tsScreen = NormalizedRect(ts);
            view->ClientToScreen(&tsScreen);
            m.visibleArea = vsScreen;
            m.wholeTablet = tsScreen;
        }
    }
    if (code != kDigitizerPress && code != kDigitizerRelease && code != kDigitizerMove) return FALSE;
    const bool mouse = b >= 1 && b <= 3;
    const bool key = b >= 100 && b <= 105;
    if (code != kDigitizerMove) {
        // Functions 4 and 5 count as handled, but neither move the pointer nor press anything.
        if (b == 4 || b == 5) return TRUE;
        if (!mouse && !key) return FALSE;
    }
    stitchora::win::CInputInjector* injector =
        m_pInputInjector ? m_pInputInjector : stitchora::win::DesktopInputInjector();
    if (!injector) return FALSE;
    // Keys go out before the position is mapped, so they work even where the tablet point has no
    // place on the screen.
    if (code != kDigitizerMove && key)
        return injector->Key(kFunctionKeys[b - 100], code == kDigitizerPress) ? TRUE : FALSE;
    POINT screen;
    // Without a view a position outside the screen region has no place:
    // the pointer stays where it is.
    if (!MapDigitizerToScreen(m, x, y, screen)) return FALSE;
    const POINT abs = NormaliseInjectionPoint(screen, m.screenW, m.screenH);
    // The pointer moves before the button changes, so that the click lands at the new position.
    bool ok = injector->MoveTo(abs.x, abs.y);
    if (code != kDigitizerMove) {
        static constexpr int kButtons[3] = {stitchora::win::CInputInjector::kLeft, stitchora::win::CInputInjector::kRight,
                                            stitchora::win::CInputInjector::kMiddle};
        // Button stands left of the && so that it is called even after a failed move; a release is
        // therefore still attempted. Keys have returned above, so b is 1 to 3 here.
        ok = injector->Button(kButtons[b - 1], code == kDigitizerPress) && ok;
    }
    return ok ? TRUE : FALSE;
}

// ---------------------------------------------------------------- thread colours by number

void CMainFrame::SendThreadColourNumber(int number) {
    CColorPanelDlg& panel = m_wndColorBar.GetPanel();
    if (panel.GetSafeHwnd()) panel.SendMessage(CColorPanelDlg::WM_SELECT_COLOUR, static_cast<WPARAM>(number), 0);
}

void CMainFrame::EndThreadColourEntry() {
    m_bColorEntryActive = 0;
    m_colorEntryDigits[0] = m_colorEntryDigits[1] = kNoDigit;
}

BOOL CMainFrame::TakeThreadColourDigit(UINT command) {
    if (!m_bColorEntryActive) return FALSE;
    // Any other command ends the entry and returns FALSE, so the caller goes on to carry it out. A
    // first digit already typed is lost.
    if (command < kFirstColourCommand || command > kLastDigitCommand) {
        EndThreadColourEntry();
        return FALSE;
    }
    const BYTE digit = static_cast<BYTE>('0' + (command - kFirstColourCommand));
    if (m_colorEntryDigits[0] == kNoDigit) {
        m_colorEntryDigits[0] = digit;
        return TRUE;
    }
    // The second digit completes the number and is never stored: after 5094, the commands 5087 and
    // 5085 give 4 * 10 + 2 = 42. The entry is closed before the number is sent.
    if (m_colorEntryDigits[1] == kNoDigit) {
        const int number = (m_colorEntryDigits[0] - '0') * 10 + (digit - '0');
        EndThreadColourEntry();
        SendThreadColourNumber(number);
        return TRUE;
    }
    EndThreadColourEntry();
    return FALSE;
}

void CMainFrame::OnThreadColourCommand(UINT id) {
    if (id == kEntryCommand) {
        m_bColorEntryActive = 1;
        // Choosing the entry command again starts over with two empty slots.
        m_colorEntryDigits[0] = m_colorEntryDigits[1] = kNoDigit;
    } else if (id == kHundredCommand) {
        SendThreadColourNumber(100);
    } else if (id == kFirstColourCommand) {
        // Outside an entry the digit 0 selects number 10, while 1 to 9 select themselves.
        if (!m_bColorEntryActive) SendThreadColourNumber(10);
    } else if (id > kFirstColourCommand && id <= kLastDigitCommand) {
        SendThreadColourNumber(static_cast<int>(id - kFirstColourCommand));
    }
}

void CMainFrame::OnUpdateThreadColourCommand(CCmdUI* pCmdUI) {
    CDrawingView* view = GetActiveDrawingView();
    // The same test of capture and tool state by which RestrictMenuAction calls the view busy;
    // keep the two in step.
    pCmdUI->Enable(view && CWnd::GetCapture() != view && view->m_nToolState == 0);
}
