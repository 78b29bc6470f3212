// The main frame's menus beyond its bars: owner-drawn items, the texts a
// popup takes when it opens, mouse messages that the frame sees first
// (the tracking view, right clicks on bars), the standard toolbar's
// drop-down buttons, the sibling CAD program, full-screen display and the
// frame's activation.
#include <typeinfo>

#include "document/drawingdoc.h"
#include "foundation/commandid.h"
#include "foundation/restext.h"
#include "foundation/viewhelpers.h"
#include "machine/digitizerregistration.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/sysinfo.h"
#include "platform/win/windc.h"
#include "platform/win/winres.h"
#include "shell/appfiles.h"
#include "shell/fullscreen.h"
#include "shell/languagecommands.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"
#include "ui/bars/propertybar.h"
#include "ui/dialogs/repeatdisplaydlg.h"
#include "view/drawingview.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QMainWindow>
#include <QMenuBar>

#include "platform/win/commandpicture.h"

// Menu messages and full-screen changes each pass through state that later messages read. Opening
// a popup starts the menu tracking and adapts the popup, which is recognised by the command id of
// its first item; the select message that reports the close undoes this. Full screen is entered
// and left by one pair of methods that keep the global flag and rectangle, and the toggling,
// holding and restoring entry points all end in that pair. While full screen is held, toggling is
// refused, so a hold has to be followed by its restore.
int g_bFullScreen = 0;
// Written only by an entry or exit made with byUser set; ToggleFullScreenFrom passes 0 and leaves
// it as it was.
int g_bFullScreenByUser = 0;
// Screen position and size worked out by EnterFullScreen. OnGetMinMaxInfo uses its width and
// height, and only while g_bFullScreen is set, so the old value left after an exit does no harm.
CRect g_rcFullScreen(0, 0, 0, 0);

namespace {
constexpr UINT kFullScreenCommand = 32867;
constexpr UINT kSiblingCadMenu = 57610;
constexpr UINT kSiblingCad = 57614;
// One key serves the lookup of a running program, the path and the launch; the three calls in
// OnSiblingCad have to agree on it.
constexpr int kSiblingCadKey = 3;
constexpr UINT kRepeatDisplay = 32920;
constexpr UINT kBarMenu = 139;
constexpr UINT kConversionPopup = 5014;
constexpr UINT kFillPopup = 32926;
constexpr UINT kDigitizerPopup = 33005;
constexpr UINT kDigitizerItem = 33006;
// Text starts here, right of the picture: the picture is drawn from 4 and is 16 wide, so it ends
// at 20 and leaves a gap of 3.
constexpr int kOwnerDrawIndent = 23;
// Menus are drawn in the window colours of the palette.
constexpr int kMenuColour = COLOR_WINDOW;
constexpr int kMenuTextColour = COLOR_WINDOWTEXT;
// Also the side of the raised square round a selected item's picture. Starting at 1, it covers 1
// to 22 and ends just before the text column at 23.
constexpr int kOwnerDrawMinHeight = 22;
constexpr int kOwnerDrawPicture = 16;

// The menu items the frame draws itself: their text with the picture their
// command's row names.
constexpr CommandId kOwnerDrawn[] = {CommandId::EditManagementProgram, CommandId::EditTutorialProgram,
                                     CommandId::SiblingCad};

// Measuring and drawing both ask this, so an item gets its size and its picture here or in neither
// place.
bool IsOwnerDrawn(UINT id) {
    return std::any_of(std::begin(kOwnerDrawn), std::end(kOwnerDrawn),
                       [id](CommandId command) { return CommandNumber(command) == id; });
}

// The language commands with their texts and the language code each
// stands for.
struct LanguageItem {
    UINT command;
    UINT text;
    int code;
};
// The English row has to stay first: OnInitMenuPopup finds the language submenu by the command of
// row 0, and the language popup itself by the literal 5109.
constexpr LanguageItem kLanguageItems[] = {
    {5109, 3810, kLangEnglish},
    {5110, 3811, kLangSimplifiedChinese},
    {5112, 3812, kLangTraditionalChinese},
    {33138, 5113, kLangSpanish},
};

// A null menu counts as one without the item, so callers can pass the result of GetSubMenu
// unchecked.
bool HasItem(const CMenu* menu, UINT id) { return menu && menu->GetMenuState(id, MF_BYCOMMAND) != MENU_ITEM_MISSING; }

void SetItemText(CMenu* menu, UINT id, const CString& text) { menu->SetMenuItemText(id, text, MF_BYCOMMAND); }
}  // namespace

// Both rectangles must be in screen coordinates. The result puts the client area over the whole
// screen with a small overlap. With window (100,100,900,700), client (104,150,896,696) and a
// 1920x1080 screen it gives (-5,-51,1926,1086): the borders and the 50 pixels above the client
// fall outside the screen.
CRect FullScreenRect(const CRect& window, const CRect& client, CSize screen) {
    return CRect(window.left - client.left - 1, window.top - client.top - 1,
                 screen.cx + (window.right - client.right) + 2, screen.cy + (window.bottom - client.bottom) + 2);
}

// ---------------------------------------------------------------- owner-drawn items

void CMainFrame::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT dis) {
    // The null test comes first because the later ones read the structure; whatever is not one of
    // the frame's own menu items goes to the base class untouched.
    if (!dis || dis->CtlType != ODT_MENU || !IsOwnerDrawn(dis->itemID) || !dis->hDC) {
        CMDIFrameWnd::OnDrawItem(nIDCtl, dis);
        return;
    }
    CDC* dc = dis->hDC;
    // The context belongs to whoever sent the message, so both colours are put back before
    // returning.
    const COLORREF oldText = dc->GetTextColor(), oldBack = dc->GetBkColor();
    const CRect rc(dis->rcItem);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    COLORREF fill = GetSysColor(kMenuColour);
    // A selected item is highlighted only from the text column on; the picture gets a raised edge
    // instead, light at the top and left, dark at the bottom and right.
    if (selected) {
        const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
        const int x = rc.left + 1, y = rc.top, size = kOwnerDrawMinHeight;
        dc->FillSolidRect(x, y, size, 1, light);
        dc->FillSolidRect(x, y, 1, size, light);
        dc->FillSolidRect(x, y + size - 1, size, 1, dark);
        dc->FillSolidRect(x + size - 1, y, 1, size, dark);
        fill = GetSysColor(COLOR_HIGHLIGHT);
        dc->FillSolidRect(rc.left + kOwnerDrawIndent, rc.top, rc.Width() - kOwnerDrawIndent, rc.Height(), fill);
    } else {
        dc->FillSolidRect(&rc, fill);
    }
    // The text's background has to match the fill just drawn, or the letters would stand on boxes
    // of another colour.
    dc->SetBkColor(fill);
    // Grayed is tested before selected, so an item that is both shows the disabled picture.
    const PictureState state = (dis->itemState & ODS_GRAYED) ? PictureState::Disabled
                               : selected                       ? PictureState::Selected
                                                                : PictureState::Normal;
    const QPixmap picture = CommandPictureOf(dis->itemID, kOwnerDrawPicture, 1.0, state);
    // A command without a picture still gets its text, at the same indent. The offset of 3 centres
    // 16 pixels in a row of 22.
    if (!picture.isNull()) DrawImageOnDC(dc, rc.left + 4, rc.top + 3, picture.toImage());
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : kMenuTextColour));
    CRect text(rc.left + kOwnerDrawIndent, rc.top, rc.right, rc.bottom);
    dc->DrawText(LoadResString(dis->itemID, 1), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    CMDIFrameWnd::OnDrawItem(nIDCtl, dis);
}

// Reserves the indent beside the same text that OnDrawItem draws. A text 100 wide and 16 high
// gives an item of 123 by 22; a text higher than 22 makes the item grow with it.
void CMainFrame::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT mis) {
    if (mis && mis->CtlType == ODT_MENU && IsOwnerDrawn(mis->itemID)) {
        CClientDC dc(this);
        const CSize size = dc.GetTextExtent(LoadResString(mis->itemID, 1));
        mis->itemWidth = static_cast<UINT>(size.cx + kOwnerDrawIndent);
        mis->itemHeight = static_cast<UINT>(std::max<LONG>(size.cy, kOwnerDrawMinHeight));
    }
    CMDIFrameWnd::OnMeasureItem(nIDCtl, mis);
}

// ---------------------------------------------------------------- standard toolbar

LRESULT CMainFrame::OnToolBarDropDown(NMTOOLBAR* info) {
    // Only undo and redo have a drop-down list. 1 is returned for any other button, 0 once one of
    // these two has been dealt with.
    if (!info || (static_cast<UINT>(info->iItem) != CommandNumber(CommandId::EditUndo) && static_cast<UINT>(info->iItem) != CommandNumber(CommandId::EditRedo))) return 1;
    CToolBar& bar = m_wndToolBar[0];
    CRect button;
    bar.GetItemRect(bar.CommandToIndex(static_cast<UINT>(info->iItem)), &button);
    bar.ClientToScreen(&button);
    // The list is made first and moved afterwards, because its own width and height are kept and
    // only its corner goes to the button's lower left.
    if (CWnd* list = ShowUndoList(static_cast<UINT>(info->iItem)); list && list->GetSafeHwnd()) {
        CRect rc;
        list->GetWindowRect(&rc);
        list->MoveWindow(button.left, button.bottom, rc.Width(), rc.Height(), TRUE);
    }
    return 0;
}

void CMainFrame::OnSiblingCadMenu() {
    CMenu menu;
    if (!menu.CreatePopupMenu()) return;
    // With MF_OWNERDRAW the last argument is item data and not a text; OnMeasureItem and
    // OnDrawItem recognise the item by its command id.
    menu.AppendMenu(MF_OWNERDRAW, kSiblingCad, reinterpret_cast<LPCTSTR>(static_cast<UINT_PTR>(kSiblingCad)));
    CToolBar& bar = m_wndToolBar[0];
    // Stays at zero when the toolbar has no window; the menu then opens at the screen's upper left
    // corner.
    CRect button(0, 0, 0, 0);
    if (bar.GetSafeHwnd()) {
        bar.GetItemRect(bar.CommandToIndex(kSiblingCadMenu), &button);
        bar.ClientToScreen(&button);
    }
    // TrackPopupMenu returns only when the menu has closed, so the pair around it covers the whole
    // time the menu is open.
    SetMenuTracking();
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, button.left, button.bottom, this);
    ClearMenuTracking();
    menu.DestroyMenu();
}

void CMainFrame::OnSiblingCad() {
    // A sibling program already started here keeps running; only one is
    // started.
    if (FindRegisteredWindow(kSiblingCadKey)) return;
    LaunchExternalProgram(kSiblingCadKey, GetSiblingProgramPath(kSiblingCadKey), {});
}

// ---------------------------------------------------------------- popups

void CMainFrame::MarkLanguageMenu(CMenu* popup, int code) {
    if (!popup) return;
    for (const LanguageItem& item : kLanguageItems) {
        // Items the popup lacks are skipped, so a menu offering only some of the languages can be
        // passed too.
        if (!HasItem(popup, item.command)) continue;
        SetItemText(popup, item.command, LoadResString(item.text, 0));
        popup->CheckMenuItem(item.command, MF_BYCOMMAND | (item.code == code ? MF_CHECKED : MF_UNCHECKED));
    }
}

// Returns FALSE for any id outside the language table and for other notification codes, so that
// the caller can route them further.
BOOL RouteLanguageCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const LanguageItem* item = nullptr;
    for (const LanguageItem& row : kLanguageItems)
        if (row.command == nID) item = &row;
    CStitchoraApp* app = GetStitchoraApp();
    if (!item || !app || (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI)) return FALSE;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        if (auto* ui = static_cast<CCmdUI*>(pExtra)) {
            // Only the languages the program can switch to are offered.
            ui->Enable(app->LoadCatalogue(item->code));
            ui->SetCheck(item->code == app->GetCurrentLanguage() ? 1 : 0);
        }
    } else if (!pHandlerInfo) {
        app->SetLanguage(item->code, FALSE);
    }
    return TRUE;
}

void CMainFrame::OnInitMenuPopup(CMenu* popup, UINT nIndex, BOOL bSysMenu) {
    SetMenuTracking();
    CMDIFrameWnd::OnInitMenuPopup(popup, nIndex, bSysMenu);
    // A width of -1 means that no layout is saved yet. The first popup opened after an item was
    // highlighted saves the pane, and submenus opened later find the width set and do not
    // overwrite it; OnMenuSelect puts -1 back at the close.
    if (m_bMenuSelecting && m_savedFirstPane.width == -1 && m_wndStatusBar.GetCount() > 0)
        m_wndStatusBar.GetPaneInfo(0, m_savedFirstPane.id, m_savedFirstPane.style, m_savedFirstPane.width);
    CDrawingView* view = GetActiveDrawingView();
    // Without a design window the popups keep their texts, since the cases below work on the
    // active view.
    if (bSysMenu || !popup || !view || popup->GetMenuItemCount() < 1) return;
    CDrawingDoc* doc = view->GetDrawingDoc();
    // The first item is the popup's only mark of identity here. Putting another item in front in
    // the menu resource would silently switch off its case.
    switch (popup->GetMenuItemID(0)) {
    case CommandNumber(CommandId::EditUndo):
        SetItemText(popup, CommandNumber(CommandId::EditUndo), view->Editing().GetUndoMenuText());
        popup->EnableMenuItem(CommandNumber(CommandId::EditUndo), MF_BYCOMMAND | (view->Editing().m_bCanUndo ? MF_ENABLED : MF_GRAYED));
        SetItemText(popup, CommandNumber(CommandId::EditRedo), view->Editing().GetRedoMenuText());
        popup->EnableMenuItem(CommandNumber(CommandId::EditRedo), MF_BYCOMMAND | (view->Editing().m_bCanRedo ? MF_ENABLED : MF_GRAYED));
        break;
    case kFillPopup:
        // Position 3 is the fourth entry, so at least four items are needed.
        if (doc && popup->GetMenuItemCount() > 3) {
            CObjectPosArray selected;
            doc->GetSelectedPositions(selected);
            const UINT text = doc->GetCommonObjectInfo(selected) == 0 ? 3770 : 3771;
            // Changing the text of an entry that opens a submenu requires MF_POPUP with the
            // submenu's handle; the present handle is passed again so that the same submenu stays
            // attached.
            popup->ModifyMenu(3, MF_BYPOSITION | MF_POPUP,
                              reinterpret_cast<UINT_PTR>(popup->GetSubMenu(3) ? popup->GetSubMenu(3)->GetSafeHmenu()
                                                                              : nullptr),
                              LoadResString(text, 0));
        }
        break;
    case kConversionPopup:
        // Filled for the selection as the context menus fill theirs; emptied
        // again when the menu closes.
        m_pConversionPopup = popup;
        if (doc) {
            CObjectPosArray selected;
            doc->GetSelectedPositions(selected);
            FillConversionMenu(popup, doc->GetSelectionCapabilities(selected, GetCurMotifClip() ? 1 : 0));
        }
        // Set even without a document, so the close brings the popup back to its single 5014 item
        // in either case.
        m_bConversionPopupFilled = 1;
        break;
    case kDigitizerPopup:
        SetItemText(popup, kDigitizerItem, LoadResString(g_bDigitizerConnected ? 3807 : 3808, 0));
        // Starts at 1 because item 0 is the one the switch matched. The submenu is found by its
        // content, not its position, and the search ends at the first that holds the language
        // items.
        for (int i = 1; i < popup->GetMenuItemCount(); ++i) {
            CMenu* sub = popup->GetSubMenu(i);
            if (!sub || !HasItem(sub, kLanguageItems[0].command)) continue;
            popup->ModifyMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(sub->GetSafeHmenu()),
                              LoadResString(3809, 0));
            break;
        }
        break;
    case 5109: {
        CStitchoraApp* app = GetStitchoraApp();
        MarkLanguageMenu(popup, app ? app->GetCurrentLanguage() : -1);
        break;
    }
    default: break;
    }
}

void CMainFrame::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
    CMDIFrameWnd::OnMenuSelect(nItemID, nFlags, hSysMenu);
    // Every close ends the tracking and empties the conversion popup, also
    // when no item was highlighted before the popup opened (no pane layout
    // saved then): a popup left filled would no longer start with 5014 and
    // would keep stale items at its next opening.
    if (nFlags == 0xFFFF && !hSysMenu) {
        m_bMenuSelecting = 0;
        ClearMenuTracking();
        m_savedFirstPane.width = -1;
        if (m_bConversionPopupFilled && m_pConversionPopup) {
            while (m_pConversionPopup->GetMenuItemCount() > 0) m_pConversionPopup->DeleteMenu(0, MF_BYPOSITION);
            m_pConversionPopup->InsertMenu(0, MF_BYPOSITION | MF_STRING, kConversionPopup, "");
        }
        // Dropped at each close, so that the pointer is not used after its menu has been replaced,
        // as a language switch does.
        m_pConversionPopup = nullptr;
        m_bConversionPopupFilled = 0;
        return;
    }
    // Any message other than the close means that an item is highlighted; OnInitMenuPopup waits
    // for this before it saves the pane.
    m_bMenuSelecting = 1;
}

// ---------------------------------------------------------------- pre-translation

BOOL CMainFrame::PreTranslateBarMessage(MSG* msg) {
    // TRUE consumes the message, FALSE lets it go on to its window. Mouse moves are only watched
    // and always go on.
    if (!msg) return FALSE;
    if (msg->message == WM_MOUSEMOVE) {
        if (m_pTrackingView) {
            // The message's point, on the screen.
            CPoint pt = PointFromLParam(msg->lParam);
            if (CWnd* wnd = CWnd::FromHandle(msg->hwnd)) wnd->ClientToScreen(&pt);
            else ::GetCursorPos(&pt);
            m_pTrackingView->Input().TrackMouseOutside(pt);
        }
        return FALSE;
    }
    if (msg->message != WM_RBUTTONDOWN) return FALSE;
    CWnd* wnd = CWnd::FromHandle(msg->hwnd);
    auto* bar = dynamic_cast<CControlBar*>(wnd);
    if (!bar) return FALSE;
    const CPoint client = PointFromLParam(msg->lParam);
    CToolBar& viewSwitches = m_wndToolBar[8];
    if (bar == &viewSwitches) {
        // A right click on this toolbar is consumed whether or not it hits a button, so the bar
        // menu does not open for it; only the repeat display button, with a design open, brings up
        // the dialog.
        if (!(viewSwitches.GetStyle() & WS_VISIBLE)) return FALSE;
        const int index = viewSwitches.HitTest(client);
        CDrawingView* view = GetActiveDrawingView();
        if (index >= 0 && viewSwitches.GetItemID(index) == kRepeatDisplay && view && view->GetDrawingDoc()) {
            // The dialog is given the address of the document's own output settings, not a copy.
            CRepeatDisplayDlg dlg(this, &view->GetDrawingDoc()->m_output, view);
            dlg.DoModal();
        }
        return TRUE;
    }
    // The program's toolbars show their own menu; other bars (the machine
    // toolbar among them) show the bar menu.
    if (auto* own = dynamic_cast<CToolBarEx*>(bar); own && own->HasOwnContextMenu()) return FALSE;
    CMenu menu;
    if (!menu.LoadMenu(kBarMenu)) return FALSE;
    // The popup is part of the loaded menu, which therefore has to live until the tracking is
    // over.
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return FALSE;
    CPoint screen = client;
    bar->ClientToScreen(&screen);
    SetMenuTracking();
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
    ClearMenuTracking();
    return FALSE;
}

void CMainFrame::OnActivate(UINT nState, CWnd*, BOOL) {
    // Keys pressed while another program was active are not reported here, so the panes are read
    // anew on each activation.
    if (nState == WA_ACTIVE || nState == WA_CLICKACTIVE) m_wndStatusBar.RefreshKeyPanes();
}

// ---------------------------------------------------------------- full screen

int CMainFrame::IsFullScreen() const { return g_bFullScreen; }

// The order matters: bars are hidden and the layout redone before measuring, and the maximized
// state and placement are saved before the window changes, since ExitFullScreen goes back to them.
void CMainFrame::EnterFullScreen(int byUser) {
    ShowAllBars(0, 0);
    auto* mw = qobject_cast<QMainWindow*>(Widget());
    m_bSavedMaximized = mw && mw->isMaximized() ? 1 : 0;
    GetWindowRect(&m_rcSavedPlacement);
    RecalcLayout();
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    g_rcFullScreen = FullScreenRect(window, client, CSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    // Set after the rectangle and before the window is enlarged, so that a size query arriving
    // during the change already finds both valid.
    g_bFullScreen = 1;
    // Window managers keep windows on the screen: the frame takes the
    // screen through the full-screen state, without its menu bar.
    if (mw) {
        mw->menuBar()->hide();
        mw->showFullScreen();
    }
    // A toolbar still there from an earlier entry is kept. A new one is stored only when both its
    // window and its buttons could be made.
    if (!m_pFullScreenBar) {
        auto* bar = new CToolBarEx;
        if (bar->CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 3, 3, 3),
                          kFullScreenBarId) &&
            bar->LoadToolBar(kFullScreenBarId)) {
            bar->SetWindowText("Full Screen");
            FloatControlBar(bar, CPoint(100, 100), CBRS_ALIGN_TOP);
            m_pFullScreenBar = bar;
        } else {
            if (bar->GetSafeHwnd()) bar->DestroyWindow();
            delete bar;
            return;  // full screen stays on without its toolbar
        }
    }
    if (byUser) g_bFullScreenByUser = 1;
}

void CMainFrame::ExitFullScreen(int byUser) {
    if (m_pFullScreenBar) {
        // Has to be asked for before the bar's window is destroyed, as the floating frame around
        // it is found through that window. The comparison with this spares the main frame when the
        // bar is docked.
        CFrameWnd* mini = m_pFullScreenBar->GetParentFrame();
        if (m_pFullScreenBar->GetSafeHwnd()) m_pFullScreenBar->DestroyWindow();
        if (mini && mini != this && mini->GetSafeHwnd()) mini->DestroyWindow();
        delete m_pFullScreenBar;
        m_pFullScreenBar = nullptr;
    }
    g_bFullScreen = 0;
    if (auto* mw = qobject_cast<QMainWindow*>(Widget())) {
        mw->menuBar()->show();
        if (m_bSavedMaximized) mw->showMaximized();
        else mw->showNormal();
    }
    // Only a window that was not maximized goes back to its saved rectangle; the bars are shown
    // after that.
    if (!m_bSavedMaximized && !m_rcSavedPlacement.IsRectEmpty()) MoveWindow(&m_rcSavedPlacement, TRUE);
    ShowAllBars(1, 0);
    if (byUser) g_bFullScreenByUser = 0;
}

void CMainFrame::OnFullScreen() {
    if (m_bFullScreenHeld) return;
    if (g_bFullScreen) ExitFullScreen(1);
    else EnterFullScreen(1);
}

void CMainFrame::OnUpdateFullScreen(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(g_bFullScreen ? 1 : 0);
}

void CMainFrame::LeaveFullScreen() {
    // Goes through OnFullScreen, so a held full screen is not left this way.
    if (g_bFullScreen) OnFullScreen();
}

// The caller passes the state it believes is on, and nothing happens if that is out of date: 1
// with full screen already off compares 0 with 1 and returns.
void CMainFrame::ToggleFullScreenFrom(int state) {
    if (m_bFullScreenHeld || (g_bFullScreen ? 1 : 0) != state) return;
    if (state) ExitFullScreen(0);
    else EnterFullScreen(0);
}

void CMainFrame::HoldFullScreen() {
    if (m_bFullScreenHeld) return;
    m_bFullScreenWasOn = g_bFullScreen ? 1 : 0;
    if (!g_bFullScreen) SendMessage(WM_COMMAND, kFullScreenCommand);
    // Set after the command has been carried out, because OnFullScreen does nothing while the hold
    // is on.
    m_bFullScreenHeld = 1;
}

LRESULT CMainFrame::RestoreFullScreen() {
    if (!m_bFullScreenHeld) return 0;
    // Released first for the same reason. If full screen was off before the hold, the flag is now
    // 1 against a remembered 0 and the command switches it off; if it was on, both are 1 and
    // nothing is sent.
    m_bFullScreenHeld = 0;
    if ((g_bFullScreen ? 1 : 0) != m_bFullScreenWasOn) return SendMessage(WM_COMMAND, kFullScreenCommand);
    return m_bFullScreenWasOn;
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* mmi) {
    if (g_bFullScreen && mmi) {
        // The track size is raised as well, because the rectangle is larger than the screen and
        // the default limit could cut it down.
        mmi->ptMaxSize = POINT{g_rcFullScreen.Width(), g_rcFullScreen.Height()};
        mmi->ptMaxTrackSize = mmi->ptMaxSize;
    }
    CMDIFrameWnd::OnGetMinMaxInfo(mmi);
}
