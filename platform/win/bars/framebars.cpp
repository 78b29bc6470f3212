// The frame's side of the control bars: dock bars, docking and floating,
// the layout of bars around the view, the dock context that drags bars,
// the floating mini frame and the bar state kept in the profile.
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVariant>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/base/profile.h"
#include "platform/win/bars/controlbar.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/sysinfo.h"

// The frame keeps its bars in one list and lays them out by cutting strips off the client
// rectangle until only the view's room is left. Docking, floating, showing and restoring a saved
// state change the bars first and then run a layout. A drag goes through the dock context, which
// tracks rectangles from press to release and then has the frame dock or float the bar. A floating
// bar sits in a mini frame that holds a dock bar of its own, so a bar is put in place the same way
// in both cases. The saved state is a list of bar infos, carried between the live bars and
// numbered profile sections.
IMPLEMENT_DYNAMIC(CMiniDockFrameWnd, CFrameWnd)

namespace {
// The dock bars by side, in the order the frame lays them out.
struct DockSide {
    DWORD align;
    UINT id;
};
// Searches through this table stop at the first match, so the order also settles ties: a dragged
// bar that touches both the top and the left side docks at the top.
constexpr DockSide kDockSides[] = {
    {CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
    {CBRS_ALIGN_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
    {CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_LEFT},
    {CBRS_ALIGN_RIGHT, AFX_IDW_DOCKBAR_RIGHT},
};
// An empty dock bar still catches a dragged bar this close to its side.
constexpr int kDockCatch = 8;
// The two limits bound loops whose counts come from the profile, so a damaged count cannot make
// saving or loading run on for millions of keys.
constexpr int kMaxSavedBars = 1024;
constexpr int kMaxRowIds = 4096;

// Tests the widget's own hidden flag, not whether it is on the screen. A bar in a main window that
// is not up yet therefore counts as shown and gets its room in the first layout.
bool BarShown(const CWnd* w) { return w && w->Widget() && !w->Widget()->isHidden(); }

// Shows a floating bar's frame again once its owner, the main window, is on
// the screen. A window manager keeps a tool window above the window it
// belongs to only when it knows that window when the tool window comes: one
// shown first (a floating bar of the saved layout, at start) would stay
// behind the main window.
class ShowWithOwner : public QObject {
public:
    // Being a child of the mini frame's widget, the filter dies with it, so m_mini stays valid for
    // as long as the filter lives; Qt then drops the filter from the owner by itself.
    ShowWithOwner(QWidget* mini, QWidget* owner) : QObject(mini), m_mini(mini) { owner->installEventFilter(this); }
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() != QEvent::Show) return false;
        obj->removeEventFilter(this);
        // The filter is gone before the timer fires, so the lambda holds a guarded pointer to the
        // mini frame and nothing of the filter itself.
        QPointer<QWidget> mini = m_mini;
        // The zero timer lets the owner finish handling its show event first; shown again from
        // inside that event, the tool window could still come too early.
        QTimer::singleShot(0, mini, [mini] {
            // The property is true while a second showing is owed. Clearing it here lets
            // ShowFloatingFrame set up a new filter another time.
            if (!mini || !mini->property("stitchoraShowWithOwner").toBool()) return;
            mini->setProperty("stitchoraShowWithOwner", false);
            // A bar hidden while the main window was coming up stays hidden.
            if (!mini->isVisible()) return;
            mini->hide();
            mini->show();
        });
        // An object must not delete itself inside its own event filter, so the deletion waits for
        // the event loop.
        deleteLater();
        return false;
    }

private:
    QWidget* m_mini;
};

// The frame is shown or hidden at once in every case; with the owner not yet visible, a second
// showing is arranged on top of that. SW_SHOWNA leaves the focus where it is.
void ShowFloatingFrame(CFrameWnd* mini, bool show) {
    QWidget* w = mini->Widget();
    QWidget* owner = w ? w->parentWidget() : nullptr;
    if (show && owner && !owner->isVisible()) {
        // While the property is set a filter is already waiting, so showing the bar twice before
        // the main window appears does not add another.
        if (!w->property("stitchoraShowWithOwner").toBool()) new ShowWithOwner(w, owner);
        w->setProperty("stitchoraShowWithOwner", true);
    }
    mini->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}
}  // namespace

// ================================================================ frame

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
    // The list holds dock bars as well as ordinary bars, so callers that need one kind check
    // IsDockBar themselves. An unknown id gives null.
    for (CControlBar* b : m_listControlBars)
        if (static_cast<UINT>(b->GetDlgCtrlID()) == nID) return b;
    return nullptr;
}

void CFrameWnd::AddControlBar(CControlBar* pBar) {
    // A bar listed twice would be laid out twice by RepositionBars and take its room twice.
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
        m_listControlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
    std::erase(m_listControlBars, pBar);
}

// May be called more than once: sides that already have a dock bar are kept, and only the missing
// ones among those asked for are created.
void CFrameWnd::EnableDocking(DWORD dwDockStyle) {
    for (const DockSide& side : kDockSides) {
        if (!(dwDockStyle & side.align) || GetControlBar(side.id)) continue;
        auto* dock = new CDockBar(FALSE);
        dock->m_bAutoDelete = true;
        const DWORD border = side.align == CBRS_ALIGN_TOP ? CBRS_BORDER_BOTTOM : 0;
        if (!dock->Create(this, side.align | border, side.id)) {
            delete dock;
            continue;
        }
        AddControlBar(dock);
    }
}

// Moves a bar to a side of this frame, out of its mini frame if it floats. A zero id means that
// the bar's own alignment picks the side; when no side accepts the bar, nothing changes.
void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
    if (!pBar || !pBar->GetSafeHwnd()) return;
    CDockBar* dock = nullptr;
    // The two ways to fail differ: a side that exists but that the bar does not accept ends the
    // call with the bar untouched, while an id that names no side leads to the search below.
    if (nDockBarID) {
        CControlBar* b = GetControlBar(nDockBarID);
        dock = b && b->IsDockBar() && !static_cast<CDockBar*>(b)->IsFloatingDock() ? static_cast<CDockBar*>(b) : nullptr;
        if (!dock) lpRect = nullptr;  // an unknown side (a damaged state): the bar's own side
        else if (!pBar->CanDockAt(nDockBarID)) return;
    }
    if (!dock) {
        // The side matching the bar's own alignment that it accepts.
        const DWORD want = pBar->m_dwStyle & pBar->m_dwDockStyle & CBRS_ALIGN_ANY;
        for (const DockSide& side : kDockSides) {
            if (!(want & side.align) || !pBar->CanDockAt(side.id)) continue;
            CControlBar* b = GetControlBar(side.id);
            if (b && b->IsDockBar()) { dock = static_cast<CDockBar*>(b); break; }
        }
        if (!dock) {
            // The second search takes the first side the bar accepts, whatever its present
            // alignment. A bar aligned to the top that may dock only left or right has no bits in
            // want, and so ends up on the left if that dock bar exists.
            for (const DockSide& side : kDockSides) {
                if (!(pBar->m_dwDockStyle & side.align) || !pBar->CanDockAt(side.id)) continue;
                CControlBar* b = GetControlBar(side.id);
                if (b && b->IsDockBar()) { dock = static_cast<CDockBar*>(b); break; }
            }
        }
    }
    if (!dock) return;
    // Read before docking, because afterwards the bar no longer floats and its parent frame is
    // another one.
    CFrameWnd* oldMini = pBar->IsFloating() ? pBar->GetParentFrame() : nullptr;
    dock->DockControlBar(pBar, lpRect);
    if (oldMini && oldMini != this && oldMini->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) {
        // The empty mini frame goes once the event that docked the bar (a
        // double click on its caption, a drag) is over.
        oldMini->ShowWindow(SW_HIDE);
        // The mini frame may be destroyed in some other way before the timer fires. The shared
        // flag outlives it and is tested before the pointer is used.
        const std::shared_ptr<const bool> alive = oldMini->AliveFlag();
        QTimer::singleShot(0, [oldMini, alive] {
            if (*alive && oldMini->GetSafeHwnd()) oldMini->DestroyWindow();
        });
    }
    RecalcLayout();
}

// The point is the top left corner of the mini frame, not of the bar, in screen coordinates, as
// the mini frame is a top-level window.
void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
    if (!pBar || !pBar->GetSafeHwnd()) return;
    if (pBar->IsFloating()) {
        // Already floating: only the mini frame moves.
        if (CFrameWnd* mini = pBar->GetParentFrame()) {
            // The style passed in is not applied here; the bar keeps the alignment it floats with.
            mini->Widget()->move(point.x, point.y);
        }
        return;
    }
    auto* mini = new CMiniDockFrameWnd;
    // The new frame is made before the bar leaves its row, so a failure here leaves the bar docked
    // as it was.
    if (!mini->Create(this, dwStyle)) {
        delete mini;
        return;
    }
    if (pBar->m_pDockBar) pBar->m_pDockBar->RemoveControlBar(pBar);
    // Only the alignment bits are exchanged. A bar docked at the left and floated with
    // CBRS_ALIGN_TOP loses its left bit, gains the top bit and keeps its other style bits.
    pBar->m_dwStyle = (pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | (dwStyle & CBRS_ALIGN_ANY);
    mini->m_wndDockBar.DockControlBar(pBar, nullptr);
    mini->SetWindowText(pBar->GetWindowText());
    // Size and place are settled before the frame is shown, so that it does not appear first with
    // the size it was created with.
    mini->RecalcLayout();
    mini->Widget()->move(point.x, point.y);
    // The frame of a hidden bar stays hidden too; ShowControlBar brings up both later.
    if (BarShown(pBar)) ShowFloatingFrame(mini, true);
    // The side the bar left may need less room now, which goes to the view.
    RecalcLayout();
}

// Shows or hides a bar and, if it floats, its mini frame along with it, since an empty frame would
// otherwise stay on the screen. With bDelay the main layout waits for the event loop, so several
// bars can change before one layout.
void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
    if (!pBar || !pBar->GetSafeHwnd()) return;
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    if (pBar->IsFloating()) {
        if (CFrameWnd* mini = pBar->GetParentFrame(); mini && mini != this) {
            ShowFloatingFrame(mini, bShow);
            mini->RecalcLayout();
        }
    }
    if (bDelay) {
        m_bDelayedLayout = TRUE;
        // Guards the timer against a frame destroyed in the meantime, as in DockControlBar.
        const std::shared_ptr<const bool> alive = AliveFlag();
        QTimer::singleShot(0, [this, alive] {
            // RepositionBars clears the flag, so when a layout has already run, timers still
            // waiting do nothing.
            if (*alive && m_bDelayedLayout) RecalcLayout();
        });
    } else {
        RecalcLayout();
    }
}

// Places the bars and returns what is left for the view. In a client of 800 by 600, a status bar
// 22 high at the bottom and then a top bar 30 high leave y from 30 to 578; a left bar 40 wide that
// follows is 548 high and leaves x from 40 to 800. The order of the list thus decides which bar
// gets the corners.
CRect CFrameWnd::RepositionBars() {
    m_bDelayedLayout = FALSE;
    CRect client;
    GetClientRect(&client);
    // The status bar lies outermost, at the bottom or (CBRS_ALIGN_TOP) the top.
    if (CWnd* bar = GetDlgItem(AFX_IDW_STATUS_BAR); BarShown(bar)) {
        // The height for a status bar window that is not a CStatusBar and cannot be asked for its
        // own.
        int h = 22;
        if (bar->IsKindOf(RUNTIME_CLASS(CStatusBar))) h = static_cast<CStatusBar*>(bar)->GetBarHeight();
        if (bar->GetStyle() & CBRS_ALIGN_TOP) {
            bar->MoveWindow(client.left, client.top, client.Width(), h, TRUE);
            client.top += h;
        } else {
            bar->MoveWindow(client.left, client.bottom - h, client.Width(), h, TRUE);
            client.bottom -= h;
        }
    }
    for (CControlBar* b : m_listControlBars) {
        // Bars held by a dock bar have that as their parent and are placed by its LayoutBars; only
        // direct children of the frame take a strip here.
        if (b->GetParent() != this || !BarShown(b)) continue;
        const DWORD align = b->m_dwStyle & CBRS_ALIGN_ANY;
        const bool horz = (align & CBRS_ORIENT_HORZ) != 0;
        if (b->IsDockBar()) {
            // The dock bar takes the room of its rows along the whole side.
            b->MoveWindow(client.left, client.top, horz ? client.Width() : 0, horz ? 0 : client.Height(), FALSE);
        }
        const CSize s = b->CalcFixedLayout(TRUE, horz);
        // A bar gets at most the room that is left, however much it asks for.
        const int cx = horz ? client.Width() : std::min<LONG>(s.cx, client.Width());
        const int cy = horz ? std::min<LONG>(s.cy, client.Height()) : client.Height();
        // A bar without an alignment bit matches no branch: it takes no room from the view.
        if (align & CBRS_ALIGN_TOP) {
            b->MoveWindow(client.left, client.top, cx, cy, TRUE);
            client.top += cy;
        } else if (align & CBRS_ALIGN_BOTTOM) {
            b->MoveWindow(client.left, client.bottom - cy, cx, cy, TRUE);
            client.bottom -= cy;
        } else if (align & CBRS_ALIGN_LEFT) {
            b->MoveWindow(client.left, client.top, cx, cy, TRUE);
            client.left += cx;
        } else if (align & CBRS_ALIGN_RIGHT) {
            b->MoveWindow(client.right - cx, client.top, cx, cy, TRUE);
            client.right -= cx;
        }
        // The rows are placed only now that the dock bar has its final rectangle.
        if (b->IsDockBar()) static_cast<CDockBar*>(b)->LayoutBars();
    }
    // The status bar's height is not limited above. With no other bars, a client 10 high and a bar
    // of 22 give a bottom of -12, which becomes 0, so the view gets an empty rectangle and not an
    // inverted one.
    if (client.right < client.left) client.right = client.left;
    if (client.bottom < client.top) client.bottom = client.top;
    return client;
}

// A bar's own id serves as the command that toggles it, so a menu item with that id needs no
// handler of its own. Dock bars are refused, since their visibility is not the user's to switch.
BOOL CFrameWnd::OnBarCheck(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    CControlBar* bar = GetControlBar(nID);
    if (!bar || bar->IsDockBar()) return FALSE;
    // With pHandlerInfo set the caller asks only whether the command has a handler, so nothing may
    // be toggled.
    if (pHandlerInfo) return TRUE;
    if (nCode == CN_UPDATE_COMMAND_UI) {
        auto* ui = static_cast<CCmdUI*>(pExtra);
        ui->Enable(TRUE);
        ui->SetCheck(BarShown(bar) ? 1 : 0);
        return TRUE;
    }
    if (nCode == CN_COMMAND) {
        ShowControlBar(bar, !BarShown(bar), FALSE);
        return TRUE;
    }
    return FALSE;
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
    // Windows reports a closed menu with all flag bits set and no menu handle. This is tested
    // first because 0xFFFF also contains the popup and separator bits.
    const bool closed = nFlags == 0xFFFF && !hSysMenu;
    if (closed || nItemID == 0 || (nFlags & (MF_POPUP | MF_SEPARATOR))) SetMessageText(AFX_IDS_IDLEMESSAGE);
    else SetMessageText(nItemID);
}

BOOL CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_MENUSELECT:
        // The low word carries the item and the high word the flags.
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        break;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_EXITMENULOOP: OnExitMenuLoop(static_cast<BOOL>(wParam)); break;
    case WM_SETMESSAGESTRING:
        // A text in lParam wins; only without one is wParam taken as the id of a string.
        if (lParam) SetMessageText(reinterpret_cast<LPCTSTR>(lParam));
        else SetMessageText(static_cast<UINT>(wParam));
        break;
    // Messages not listed go to the base class, which sets the result itself; those handled above
    // all answer zero.
    default: return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
    *pResult = 0;
    return TRUE;
}

// ================================================================ bar state

void CFrameWnd::GetDockState(CDockState& state) const {
    state.Clear();
    for (CControlBar* b : m_listControlBars) {
        // The dock bars of mini frames all share one id and could not be told apart in a saved
        // state. Nothing is lost, as FloatControlBar makes a new one for each bar that floats.
        if (b->IsDockBar() && static_cast<CDockBar*>(b)->IsFloatingDock()) continue;
        CControlBarInfo info;
        b->GetBarInfo(&info);
        // Zero stands for no bar in a saved state, and LoadState would skip such an entry.
        if (info.m_nBarID != 0) state.m_arrBarInfo.push_back(info);
    }
}

// Works in passes whose order matters: bars leave places that no longer hold, then each side
// rebuilds its rows, then each bar takes its own info and visibility, and one layout ends it all.
// The lists point into the state, which must stay unchanged until the end.
void CFrameWnd::SetDockState(const CDockState& state) {
    // Bars the frame lacks are skipped; a bar named twice counts once.
    std::vector<const CControlBarInfo*> bars, docks;
    std::vector<UINT> seen;
    for (const CControlBarInfo& info : state.m_arrBarInfo) {
        CControlBar* b = GetControlBar(info.m_nBarID);
        if (!b || std::find(seen.begin(), seen.end(), info.m_nBarID) != seen.end()) continue;
        seen.push_back(info.m_nBarID);
        (b->IsDockBar() ? docks : bars).push_back(&info);
    }
    // Floating bars first go back to a dock so that docking can place them;
    // a docked bar saved floating leaves its row before the rows are laid
    // out (it floats below). A docked bar saved hidden is hidden before its
    // row is laid out. Neither takes room there, so that neither pushes the
    // saved places of the bars after it along; nor does a shown bar before
    // a hidden one that has grown since.
    for (const CControlBarInfo* info : bars) {
        CControlBar* b = GetControlBar(info->m_nBarID);
        if (!info->m_bFloating && b->IsFloating()) DockControlBar(b);
        if (info->m_bFloating && !b->IsFloating() && b->m_pDockBar) b->m_pDockBar->RemoveControlBar(b);
        if (!info->m_bFloating && !info->m_bVisible) b->ShowWindow(SW_HIDE);
        // A negative coordinate means that no place was saved, as LoadState gives -1 for a missing
        // key; the bar then stays where it is.
        if (!info->m_bFloating && info->m_pointPos.x >= 0 && info->m_pointPos.y >= 0)
            b->Widget()->move(info->m_pointPos.x, info->m_pointPos.y);
    }
    for (const CControlBarInfo* info : docks) {
        auto* dock = static_cast<CDockBar*>(GetControlBar(info->m_nBarID));
        // Bars of this side leave their old places first, in saved order.
        for (UINT id : info->m_arrBarID) {
            // A zero in the list names no bar and is passed over here, but it stays in the list
            // given to SetRowsFromIds.
            CControlBar* b = id ? GetControlBar(id) : nullptr;
            if (b && !b->IsDockBar() && b->m_pDockBar && b->CanDockAt(info->m_nBarID)) {
                // Its saved place: a side laid out before this one may have
                // moved the bar while it still stood there.
                QPoint keep = b->Widget()->pos();
                for (const CControlBarInfo* saved : bars)
                    if (saved->m_nBarID == id && !saved->m_bFloating && saved->m_pointPos.x >= 0 && saved->m_pointPos.y >= 0)
                        keep = QPoint(saved->m_pointPos.x, saved->m_pointPos.y);
                b->m_pDockBar->RemoveControlBar(b);
                b->Widget()->move(keep);
            }
        }
        dock->SetRowsFromIds(info->m_arrBarID, this);
    }
    for (const CControlBarInfo* info : bars) {
        CControlBar* b = GetControlBar(info->m_nBarID);
        // SetBarInfo takes a pointer it could write through, while the state is const, so it gets
        // a copy.
        CControlBarInfo copy = *info;
        b->SetBarInfo(&copy, this);
        // Visibility comes last, when the bar already stands where the state puts it. The frame
        // around a floating bar has a visibility of its own and has to follow.
        b->ShowWindow(info->m_bVisible ? SW_SHOWNA : SW_HIDE);
        if (b->IsFloating())
            if (CFrameWnd* mini = b->GetParentFrame(); mini && mini != this)
                ShowFloatingFrame(mini, info->m_bVisible);
    }
    RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const {
    CDockState state;
    GetDockState(state);
    state.SaveState(lpszProfileName);
}

// With nothing saved under the name the state is empty, so the bars keep their places and only a
// layout runs.
void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName) {
    CDockState state;
    state.LoadState(lpszProfileName);
    SetDockState(state);
}

namespace {
CString Section(LPCTSTR name, const char* suffix) { return CString(name) + suffix; }
// Builds one section name for each bar: the name Main and index 2 give Main-Bar2.
CString BarSection(LPCTSTR name, int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "-Bar%d", i);
    return CString(name) + buf;
}
// Queues one number as text. Nothing reaches the profile until SaveState hands over the whole list
// in one call.
void Put(std::vector<ProfileChange>& out, const CString& sec, const char* key, long v) {
    CString text;
    text.Format("%ld", v);
    out.push_back({sec, key, text});
}
}  // namespace

void CDockState::SaveState(LPCTSTR name) const {
    std::vector<ProfileChange> out;
    // Sections of an earlier, longer state go first.
    const int old = std::clamp(GetProfileInt(Section(name, "-Summary"), "Bars", 0), 0, kMaxSavedBars);
    // With five old bars and three new ones, sections 0 to 4 are queued for removal and 0 to 2 are
    // then written again, so 3 and 4 do not linger and no old key survives in the others.
    for (int i = 0; i < old; ++i) out.push_back({BarSection(name, i), "", "", false, false});
    Put(out, Section(name, "-Summary"), "Bars", static_cast<long>(m_arrBarInfo.size()));
    for (size_t i = 0; i < m_arrBarInfo.size(); ++i) {
        const CControlBarInfo& b = m_arrBarInfo[i];
        const CString sec = BarSection(name, static_cast<int>(i));
        Put(out, sec, "BarID", b.m_nBarID);
        Put(out, sec, "Visible", b.m_bVisible);
        Put(out, sec, "Floating", b.m_bFloating);
        Put(out, sec, "Horz", b.m_bHorz);
        Put(out, sec, "XPos", b.m_pointPos.x);
        Put(out, sec, "YPos", b.m_pointPos.y);
        Put(out, sec, "MRUWidth", b.m_nMRUWidth);
        Put(out, sec, "Docking", b.m_bDocking);
        // The last docked and floating places are written only for a bar that has them; LoadState
        // reads them under the same condition, so the two lists of keys must change together.
        if (b.m_bDocking) {
            Put(out, sec, "MRUDockID", b.m_uMRUDockID);
            Put(out, sec, "MRUDockLeftPos", b.m_rectMRUDockPos.left);
            Put(out, sec, "MRUDockTopPos", b.m_rectMRUDockPos.top);
            Put(out, sec, "MRUDockRightPos", b.m_rectMRUDockPos.right);
            Put(out, sec, "MRUDockBottomPos", b.m_rectMRUDockPos.bottom);
            Put(out, sec, "MRUFloatStyle", b.m_dwMRUFloatStyle);
            Put(out, sec, "MRUFloatXPos", b.m_ptMRUFloatPos.x);
            Put(out, sec, "MRUFloatYPos", b.m_ptMRUFloatPos.y);
        }
        if (b.m_bDockBar) {
            // Written even when it is 0: the presence of this key is what tells LoadState that the
            // entry is a dock bar.
            Put(out, sec, "Bars", static_cast<long>(b.m_arrBarID.size()));
            for (size_t k = 0; k < b.m_arrBarID.size(); ++k) {
                char key[32];
                std::snprintf(key, sizeof key, "Bar#%d", static_cast<int>(k));
                Put(out, sec, key, b.m_arrBarID[k]);
            }
        }
    }
    WriteProfileChanges(out);
}

void CDockState::LoadState(LPCTSTR name) {
    Clear();
    // "Bars" may promise more sections than there are: missing ones are skipped.
    const int n = std::clamp(GetProfileInt(Section(name, "-Summary"), "Bars", 0), 0, kMaxSavedBars);
    for (int i = 0; i < n; ++i) {
        const CString sec = BarSection(name, i);
        CControlBarInfo b;
        const int id = GetProfileInt(sec, "BarID", 0);
        // A missing section reads as id 0. The entry is dropped, but the loop goes on, as later
        // sections may be sound.
        if (id <= 0 || id > 0xFFFF) continue;
        b.m_nBarID = static_cast<UINT>(id);
        b.m_bVisible = GetProfileInt(sec, "Visible", TRUE) != 0;
        b.m_bFloating = GetProfileInt(sec, "Floating", FALSE) != 0;
        b.m_bHorz = GetProfileInt(sec, "Horz", TRUE) != 0;
        b.m_pointPos = CPoint(GetProfileInt(sec, "XPos", -1), GetProfileInt(sec, "YPos", -1));
        const int mru = GetProfileInt(sec, "MRUWidth", 32767);
        // Anything outside 1 to 32767 becomes 32767, the same value a missing key gives.
        b.m_nMRUWidth = mru > 0 && mru <= 32767 ? static_cast<UINT>(mru) : 32767u;
        b.m_bDocking = GetProfileInt(sec, "Docking", FALSE) != 0;
        if (b.m_bDocking) {
            b.m_uMRUDockID = static_cast<UINT>(GetProfileInt(sec, "MRUDockID", 0));
            b.m_rectMRUDockPos = CRect(GetProfileInt(sec, "MRUDockLeftPos", 0), GetProfileInt(sec, "MRUDockTopPos", 0),
                                       GetProfileInt(sec, "MRUDockRightPos", 0), GetProfileInt(sec, "MRUDockBottomPos", 0));
            b.m_dwMRUFloatStyle = static_cast<DWORD>(GetProfileInt(sec, "MRUFloatStyle", 0));
            b.m_ptMRUFloatPos = CPoint(GetProfileInt(sec, "MRUFloatXPos", -1), GetProfileInt(sec, "MRUFloatYPos", -1));
        }
        const int count = GetProfileInt(sec, "Bars", -1);
        // A missing key reads as -1, which marks an ordinary bar and keeps the loop below from
        // running; a dock bar without rows has 0.
        b.m_bDockBar = count >= 0;
        for (int k = 0; k < std::min(count, kMaxRowIds); ++k) {
            char key[32];
            std::snprintf(key, sizeof key, "Bar#%d", k);
            const int bid = GetProfileInt(sec, key, 0);
            // A bad id turns into 0 and is not dropped, so the ids after it keep their positions
            // in the list.
            b.m_arrBarID.push_back(bid > 0 && bid <= 0xFFFF ? static_cast<UINT>(bid) : 0u);
        }
        m_arrBarInfo.push_back(std::move(b));
    }
}

// ================================================================ dock context

CDockBar* CDockContext::DockBarAt(const CRect& rc) const {
    // Compares the whole dragged rectangle with each side, not just the pointer, so a bar docks as
    // soon as its edge overlaps a side it accepts.
    CFrameWnd* site = m_pBar->m_pDockSite;
    if (!site) return nullptr;
    for (const DockSide& side : kDockSides) {
        if (!(m_pBar->m_dwDockStyle & side.align)) continue;
        CControlBar* b = site->GetControlBar(side.id);
        if (!b || !b->IsDockBar()) continue;
        CRect area;
        b->GetWindowRect(&area);
        // An empty side is a thin strip along the frame's edge.
        if (side.align & CBRS_ALIGN_TOP) area.bottom = std::max(area.bottom, area.top + kDockCatch);
        // An empty rectangle never intersects another, so each side is widened towards the view.
        // An empty bottom bar at y 578 catches from 570 to 578.
        if (side.align & CBRS_ALIGN_BOTTOM) area.top = std::min(area.top, area.bottom - kDockCatch);
        if (side.align & CBRS_ALIGN_LEFT) area.right = std::max(area.right, area.left + kDockCatch);
        if (side.align & CBRS_ALIGN_RIGHT) area.left = std::min(area.left, area.right - kDockCatch);
        CRect hit;
        if (hit.IntersectRect(&area, &rc)) return static_cast<CDockBar*>(b);
    }
    return nullptr;
}

// Stores the place for the state the bar is in now and leaves the other one alone. ToggleDocking
// relies on this to go back to where the bar was before.
void CDockContext::RememberDock() {
    if (m_pBar->m_pDockBar && !m_pBar->IsFloating()) {
        m_uMRUDockID = static_cast<UINT>(m_pBar->m_pDockBar->GetDlgCtrlID());
        m_pBar->GetWindowRect(&m_rectMRUDockPos);
    } else if (m_pBar->IsFloating()) {
        CRect rc;
        // The place of a floating bar is that of its frame, which is what FloatControlBar moves.
        if (CFrameWnd* mini = m_pBar->GetParentFrame()) mini->GetWindowRect(&rc);
        m_ptMRUFloatPos = rc.TopLeft();
        m_dwMRUFloatStyle = m_pBar->m_dwStyle & CBRS_ALIGN_ANY;
    }
}

// The rectangles set here only follow the pointer; the bar itself does not move until EndDrag.
void CDockContext::StartDrag(CPoint pt) {
    RememberDock();
    m_bDragging = TRUE;
    m_ptLast = pt;
    // Stays fixed during the drag, while the last point advances with each move; EndDrag measures
    // the distance from here.
    m_ptStart = pt;
    CRect rc;
    if (m_pBar->IsFloating()) {
        if (CFrameWnd* mini = m_pBar->GetParentFrame()) mini->GetWindowRect(&rc);
    } else {
        m_pBar->GetWindowRect(&rc);
    }
    m_rectDragHorz = rc;
    m_rectDragVert = rc;
    m_rectFrameDragHorz = rc;
    // Capture keeps the mouse events coming once the pointer leaves the bar.
    m_pBar->SetCapture();
}

void CDockContext::StartResize(int nHitTest, CPoint pt) {
    m_bResizing = TRUE;
    m_nHitTest = nHitTest;
    m_ptLast = pt;
    CRect rc;
    if (CFrameWnd* mini = m_pBar->GetParentFrame()) mini->GetWindowRect(&rc);
    // Two rectangles are kept: the requested one follows the pointer exactly, the actual one has
    // the size the bar can take. Tracking only the snapped size would lose small moves that do not
    // yet reach the next size.
    m_rectRequestedSize = rc;
    m_rectActualSize = rc;
    m_pBar->SetCapture();
}

void CDockContext::Move(CPoint pt) {
    // Everything works on the distance since the last call, so a call with an unchanged point
    // moves nothing.
    const CPoint d(pt.x - m_ptLast.x, pt.y - m_ptLast.y);
    // The bar sizing itself during a resize reads the pointer from here.
    m_ptLast = pt;
    if (m_bDragging) {
        m_rectDragHorz.OffsetRect(d.x, d.y);
        m_rectDragVert.OffsetRect(d.x, d.y);
        m_rectFrameDragHorz.OffsetRect(d.x, d.y);
    } else if (m_bResizing) {
        CRect& r = m_rectRequestedSize;
        // Only the dragged sides move; a corner belongs to two of these tests and so moves both of
        // its sides.
        if (m_nHitTest == HTLEFT || m_nHitTest == HTTOPLEFT || m_nHitTest == HTBOTTOMLEFT) r.left += d.x;
        if (m_nHitTest == HTRIGHT || m_nHitTest == HTTOPRIGHT || m_nHitTest == HTBOTTOMRIGHT) r.right += d.x;
        if (m_nHitTest == HTTOP || m_nHitTest == HTTOPLEFT || m_nHitTest == HTTOPRIGHT) r.top += d.y;
        if (m_nHitTest == HTBOTTOM || m_nHitTest == HTBOTTOMLEFT || m_nHitTest == HTBOTTOMRIGHT) r.bottom += d.y;
        // Only a pull on the plain top or bottom edge fixes the height. Corners count as a change
        // of width, and the height follows from the bar's layout.
        const bool lengthY = m_nHitTest == HTTOP || m_nHitTest == HTBOTTOM;
        // Converts between frame and bar size. It must agree with RecalcLayout of the mini frame,
        // or the outline would differ from the frame that results.
        const CSize frameExtra(2 * CMiniDockFrameWnd::kEdge, 2 * CMiniDockFrameWnd::kEdge + CMiniDockFrameWnd::kCaption);
        const int length = lengthY ? r.Height() - frameExtra.cy : r.Width() - frameExtra.cx;
        // Without LM_COMMIT this only asks for a size, so the pointer can move on without the bar
        // keeping it.
        const CSize s = m_pBar->CalcDynamicLayout(length, LM_HORZ | (lengthY ? LM_LENGTHY : 0));
        // The bar may snap to another size than the pointer asks: the side
        // opposite the one dragged stays where it is.
        const int w = s.cx + frameExtra.cx, h = s.cy + frameExtra.cy;
        const bool fromLeft = m_nHitTest == HTLEFT || m_nHitTest == HTTOPLEFT || m_nHitTest == HTBOTTOMLEFT;
        const bool fromTop = m_nHitTest == HTTOP || m_nHitTest == HTTOPLEFT || m_nHitTest == HTTOPRIGHT;
        // Pulling the left edge of a frame whose right side is at 300, when the bar settles on a
        // frame width of 180, gives a left of 120 whatever the pointer asked for.
        const int left = fromLeft ? r.right - w : r.left;
        const int top = fromTop ? r.bottom - h : r.top;
        m_rectActualSize = CRect(left, top, left + w, top + h);
    }
}

void CDockContext::EndDrag(CPoint pt) {
    // Takes the release point into account first, as the last move event may have come from
    // another place.
    Move(pt);
    ReleaseCapture();
    CFrameWnd* site = m_pBar->m_pDockSite;
    if (m_bResizing) {
        m_bResizing = FALSE;
        const bool lengthY = m_nHitTest == HTTOP || m_nHitTest == HTBOTTOM;
        const CSize extra(2 * CMiniDockFrameWnd::kEdge, 2 * CMiniDockFrameWnd::kEdge + CMiniDockFrameWnd::kCaption);
        const int length = lengthY ? m_rectActualSize.Height() - extra.cy : m_rectActualSize.Width() - extra.cx;
        // Commits the length taken from the snapped rectangle, not from the pointer, so the bar
        // gets the size last worked out in Move.
        m_pBar->CalcDynamicLayout(length, LM_HORZ | LM_COMMIT | (lengthY ? LM_LENGTHY : 0));
        m_nHitTest = HTNOWHERE;
        if (CFrameWnd* mini = m_pBar->GetParentFrame(); mini && mini != site) {
            mini->RecalcLayout();
            // RecalcLayout sets only the size. A pull on the left or top edge also shifts the
            // corner, so the frame has to be moved as well.
            mini->Widget()->move(m_rectActualSize.left, m_rectActualSize.top);
        }
        return;
    }
    if (!m_bDragging) return;
    m_bDragging = FALSE;
    if (!site) return;
    // A press and a release in one place is no drag: the first click of a
    // double click on a floating bar's title must not dock it where its
    // frame lies (nor a click on a gripper lay the bar again), so that the
    // double click finds the bar as it was.
    if (std::abs(pt.x - m_ptStart.x) <= GetSystemMetrics(SM_CXDRAG) &&
        std::abs(pt.y - m_ptStart.y) <= GetSystemMetrics(SM_CYDRAG))
        return;
    if (CDockBar* dock = DockBarAt(m_rectDragHorz)) {
        site->DockControlBar(m_pBar, static_cast<UINT>(dock->GetDlgCtrlID()), &m_rectDragHorz);
    } else {
        // Uses the alignment the bar last floated with; zero means that it has none, and the bar
        // keeps its present one.
        site->FloatControlBar(m_pBar, m_rectFrameDragHorz.TopLeft(),
                              m_dwMRUFloatStyle ? m_dwMRUFloatStyle : (m_pBar->m_dwStyle & CBRS_ALIGN_ANY));
    }
    // Records the new place, so that a later toggle returns to it.
    RememberDock();
}

void CDockContext::CancelDrag() {
    // Move changes only the rectangles kept here and commits no size, so dropping the flags is
    // enough to leave the bar as it was.
    m_bDragging = m_bResizing = FALSE;
    m_nHitTest = HTNOWHERE;
    ReleaseCapture();
}

// Sends the bar to the place remembered for its other state. The call to RememberDock before each
// change saves the place being left, so toggling twice comes back to it.
void CDockContext::ToggleDocking() {
    CFrameWnd* site = m_pBar->m_pDockSite;
    if (!site) return;
    if (m_pBar->IsFloating()) {
        RememberDock();
        const CRect rc = m_rectMRUDockPos;
        // An empty rectangle means that no docked place is known, and the bar goes to the side
        // without a wanted position. An id of zero also leaves the choice of side to
        // DockControlBar.
        site->DockControlBar(m_pBar, m_uMRUDockID, rc.IsRectEmpty() ? nullptr : &rc);
    } else {
        RememberDock();
        CPoint pt = m_ptMRUFloatPos;
        if (pt.x < 0 || pt.y < 0) {
            // With no floating place to return to, the frame opens over the spot where the bar is
            // docked.
            CRect rc;
            m_pBar->GetWindowRect(&rc);
            pt = rc.TopLeft();
        }
        site->FloatControlBar(m_pBar, pt, m_dwMRUFloatStyle ? m_dwMRUFloatStyle : CBRS_ALIGN_TOP);
    }
}

// ================================================================ mini frame

// The mini frame draws its caption, close box and edges itself.
class MiniFrameFilter : public QObject {
public:
    explicit MiniFrameFilter(CMiniDockFrameWnd* f) : m_pFrame(f) {}
    bool eventFilter(QObject* obj, QEvent* e) override {
        // Events of other widgets pass through untouched; only the frame's own surface is drawn
        // and tracked here.
        if (obj != m_pFrame->Widget()) return false;
        switch (e->type()) {
        case QEvent::Paint: {
            QPainter p(m_pFrame->Widget());
            const QRect r = m_pFrame->Widget()->rect();
            p.fillRect(r, m_pFrame->Widget()->palette().window());
            // The band covers the top edge and the caption together, the same height at which
            // RecalcLayout starts the client area and HitTest ends the caption.
            p.fillRect(QRect(0, 0, r.width(), CMiniDockFrameWnd::kCaption + CMiniDockFrameWnd::kEdge),
                       m_pFrame->Widget()->palette().highlight());
            p.setPen(m_pFrame->Widget()->palette().highlightedText().color());
            p.drawText(QRect(CMiniDockFrameWnd::kEdge, 0, r.width(), CMiniDockFrameWnd::kCaption + CMiniDockFrameWnd::kEdge),
                       Qt::AlignVCenter, QString::fromUtf8(m_pFrame->GetWindowText().c_str()));
            // Returning true keeps the widget from handling the event a second time.
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            m_pFrame->NcMouse(e);
            return true;
        default: return false;
        }
    }
    CMiniDockFrameWnd* m_pFrame;
};

CMiniDockFrameWnd::CMiniDockFrameWnd() = default;

// The owner is taken from the parent frame and makes this a tool window above it. The bars live in
// an inner client widget, which leaves the caption and edges free for the frame's own drawing and
// mouse handling.
QWidget* CMiniDockFrameWnd::CreateWidget(QWidget*) {
    QWidget* owner = m_pParent ? m_pParent->Widget() : nullptr;
    auto* w = new QWidget(owner, Qt::Tool | Qt::FramelessWindowHint);
    m_pClient = new QWidget(w);
    return w;
}

// The rectangle is only a start; RecalcLayout fits the frame to its bar. On failure the caller
// deletes the object.
BOOL CMiniDockFrameWnd::Create(CFrameWnd* pParent, DWORD dwBarStyle) {
    if (!CWnd::Create(nullptr, "", WS_POPUP, CRect(0, 0, 100, 60), pParent, 0)) return FALSE;
    // The dock site is the main frame, not this one.
    m_wndDockBar.m_pDockSite = pParent;
    if (!m_wndDockBar.Create(this, CBRS_ALIGN_TOP | (dwBarStyle & CBRS_ALIGN_ANY), AFX_IDW_DOCKBAR_FLOAT)) return FALSE;
    return TRUE;
}

int CMiniDockFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    auto* f = new MiniFrameFilter(this);
    f->setParent(m_pWidget);
    m_pWidget->installEventFilter(f);
    m_pFilter = f;
    m_pClient->show();
    return 0;
}

void CMiniDockFrameWnd::OnDestroy() {
    // The widget goes later than this object: its filter must not outlive us.
    if (m_pFilter) {
        m_pWidget->removeEventFilter(m_pFilter);
        delete m_pFilter;
        // Cleared so that a second call finds nothing to delete.
        m_pFilter = nullptr;
    }
    CFrameWnd::OnDestroy();
}

CControlBar* CMiniDockFrameWnd::GetBar() const {
    // Slots may be empty, so the first one with a bar counts. The result is null after the bar has
    // docked elsewhere, until the deferred destruction of this frame, and the callers here allow
    // for that.
    for (const CDockBar::Slot& s : m_wndDockBar.m_arrBars)
        if (s.bar) return s.bar;
    return nullptr;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) {
    // Resizing the widget or setting its text can lead back here; the flag stops such a nested
    // layout.
    if (!m_pWidget || m_bInLayout) return;
    m_bInLayout = true;
    CControlBar* bar = GetBar();
    // Keeps a frame without a bar from shrinking to nothing but its edges.
    CSize s(60, 20);
    // A length of -1 prescribes no size; the flags ask for the horizontal layout at the width last
    // used.
    if (bar) s = bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH);
    const int w = s.cx + 2 * kEdge, h = s.cy + 2 * kEdge + kCaption;
    m_pWidget->resize(w, h);
    m_pClient->setGeometry(kEdge, kEdge + kCaption, s.cx, s.cy);
    m_wndDockBar.MoveWindow(0, 0, s.cx, s.cy, TRUE);
    m_wndDockBar.LayoutBars();
    if (bar) SetWindowText(bar->GetWindowText());
    m_bInLayout = false;
}

// Takes screen coordinates. The right and bottom of a rectangle lie just outside it, hence >= on
// those sides and < on the others.
UINT CMiniDockFrameWnd::HitTest(CPoint pt) const {
    CRect rc;
    GetWindowRect(&rc);
    if (!rc.PtInRect(pt)) return HTNOWHERE;
    const bool left = pt.x < rc.left + kEdge, right = pt.x >= rc.right - kEdge;
    const bool top = pt.y < rc.top + kEdge, bottom = pt.y >= rc.bottom - kEdge;
    // Corners come before the plain edges, because a point in a corner also meets both edge tests
    // and would otherwise count as one side only.
    if (top && left) return HTTOPLEFT;
    if (top && right) return HTTOPRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
    // The close box is the part at the right end of the caption that is as wide as the caption is
    // high, measured inside the edge.
    if (pt.y < rc.top + kEdge + kCaption) return pt.x >= rc.right - kEdge - kCaption ? HTCLOSE : HTCAPTION;
    return HTCLIENT;
}

void CMiniDockFrameWnd::NcMouse(QEvent* e) {
    auto* me = static_cast<QMouseEvent*>(e);
    // While a drag holds the capture, the events belong to the bar that took it and must not start
    // anything new here.
    if (stitchora::win::RouteToCapture(me)) return;
    CControlBar* bar = GetBar();
    // For a move event Qt reports no button, so moves without a capture end here.
    if (!bar || me->button() != Qt::LeftButton) return;
    const QPoint g = me->globalPosition().toPoint();
    const CPoint pt(g.x(), g.y());
    const UINT hit = HitTest(pt);
    CDockContext* ctx = bar->GetDockContext();
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (hit == HTCAPTION && ctx) ctx->ToggleDocking();
    } else if (e->type() == QEvent::MouseButtonPress) {
        // The edge and corner codes form one unbroken range from HTLEFT to HTBOTTOMRIGHT. Resizing
        // is offered only to bars whose style says that they can change shape.
        if (hit == HTCAPTION && ctx) ctx->StartDrag(pt);
        else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT && ctx && (bar->GetBarStyle() & CBRS_SIZE_DYNAMIC))
            ctx->StartResize(static_cast<int>(hit), pt);
    } else if (e->type() == QEvent::MouseButtonRelease && hit == HTCLOSE) {
        // Leads to OnClose, which hides the bar and keeps the frame.
        SendMessage(WM_CLOSE);
    }
}

// Going through ShowControlBar hides the bar as well as the frame, so the check mark from
// OnBarCheck goes off too.
void CMiniDockFrameWnd::OnClose() {
    // The close box hides the bar; the frame stays for when it shows again.
    if (CControlBar* bar = GetBar(); bar && bar->m_pDockSite) bar->m_pDockSite->ShowControlBar(bar, FALSE, FALSE);
    else ShowWindow(SW_HIDE);
}

// Without a bar or a dock site there is nobody to ask, and the command counts as not handled.
BOOL CMiniDockFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // Commands of a floating bar belong to the frame it docks in.
    if (CControlBar* bar = GetBar(); bar && bar->m_pDockSite)
        return bar->m_pDockSite->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return FALSE;
}
