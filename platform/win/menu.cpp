/*
 * Keeps menus as trees of plain items and builds Qt menus from them for showing. The trees are
 * read from resource text or put together by calls, and each menu owns the popups below it. When a
 * popup of the menu bar is about to open, the frame is sent WM_INITMENUPOPUP, the update handlers
 * set the item states, and the Qt menu is rebuilt from the tree. A choice ends as WM_COMMAND or as
 * an id for the caller. Accelerator tables are read with the same text helpers and send WM_COMMAND
 * too.
 */
#include "platform/win/menu.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>
#include <QMenuBar>
#include <QPointer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/gdi/dc.h"
#include "platform/win/commandlookup.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/cwnd.h"
#include "platform/win/docview.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "platform/win/winprivate.h"

// One menu, a bar or a popup. Items are held by value, so a pointer to an Item is good only until
// the vector changes; the popups below are separate allocations and stay where they are.
struct HMENU__ {
    struct Item {
        UINT id = 0;
        UINT flags = 0;  // MF_GRAYED, MF_CHECKED, MF_SEPARATOR, MF_POPUP
        CString text;
        HMENU sub = nullptr;  // owned
        UINT_PTR data = 0;    // MF_OWNERDRAW: the owner's item data
        QImage picture{};     // MF_BITMAP: a copy of the bitmap's pixels
    };
    std::vector<Item> items;
    // The menu whose entry holds this one, null for a top menu. InsertMenu refuses a popup that
    // already has a parent, so that it is freed by one owner.
    HMENU parent = nullptr;
    bool popup = false;
    // The CMenu that FromHandle gives out for this menu, made on demand and freed with it. It is
    // marked permanent, so its destructor does not destroy the menu a second time.
    std::unique_ptr<CMenu> wrapper;
};

namespace {

// Frees a menu and the popups below it together with their wrappers, so pointers got from
// FromHandle for them end here. The parent's entry is not touched: callers clear or erase it
// themselves.
void FreeMenu(HMENU h) {
    if (!h) return;
    for (auto& it : h->items) FreeMenu(it.sub);
    delete h;
}

// Finds an item by command (searching popups too) or by position.
HMENU__::Item* FindItem(HMENU h, UINT nPos, UINT nFlags, HMENU* owner = nullptr, size_t* index = nullptr) {
    if (!h) return nullptr;
    // By position, only this menu's own items count; the popups below are not looked into.
    if (nFlags & MF_BYPOSITION) {
        if (nPos >= h->items.size()) return nullptr;
        if (owner) *owner = h;
        if (index) *index = nPos;
        return &h->items[nPos];
    }
    for (size_t i = 0; i < h->items.size(); ++i) {
        auto& it = h->items[i];
        // A popup entry is not matched by id itself. Its items are searched in its place, so the
        // first match in reading order wins, and owner and index describe the menu that really
        // holds it.
        if (it.sub) {
            if (auto* r = FindItem(it.sub, nPos, nFlags, owner, index)) return r;
        } else if (!(it.flags & MF_SEPARATOR) && it.id == nPos) {
            if (owner) *owner = h;
            if (index) *index = i;
            return &it;
        }
    }
    return nullptr;
}

// A file that cannot be opened and one that is empty look the same to callers: both give an empty
// text.
std::string ReadFileText(const std::string& path, size_t limit = 1 << 20) {
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        text.append(buf, n);
        // A text past the limit is dropped whole, as a cut one could still parse as a shorter
        // resource. With the default limit, 1048576 bytes still pass.
        if (text.size() > limit) { text.clear(); break; }
    }
    std::fclose(f);
    return text;
}

// A double-quoted text with the escapes \" \\ \t \n.
bool ParseQuoted(const char*& p, CString& out) {
    while (*p == ' ' || *p == '\t') ++p;
    if (*p != '"') return false;
    ++p;
    std::string s;
    while (*p && *p != '"') {
        if (*p == '\\') {
            ++p;
            switch (*p) {
            case 't': s += '\t'; break;
            case 'n': s += '\n'; break;
            case '\\': s += '\\'; break;
            case '"': s += '"'; break;
            // An unknown escape fails, and so does a backslash at the end of the text, since *p is
            // then the closing zero.
            default: return false;
            }
            ++p;
        } else {
            s += *p++;
        }
    }
    // The loop also stops at the end of the text; without a closing quote it is refused.
    if (*p != '"') return false;
    ++p;
    out = CString(s);
    return true;
}

// One line of a resource text (without its "\n" or "\r\n"); false at the end.
bool NextLine(const char*& p, std::string& line) {
    if (!*p) return false;
    const char* e = p;
    while (*e && *e != '\n') ++e;
    line.assign(p, static_cast<size_t>(e - p));
    // The last line may lack a newline: p then stays on the closing zero, and the next call
    // returns false.
    p = *e ? e + 1 : e;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Takes the next word between blanks and moves p past it. An empty result means that no words are
// left, which callers use to end a loop or to check for extra text.
std::string NextWord(const char*& p) {
    while (*p == ' ' || *p == '\t') ++p;
    const char* b = p;
    while (*p && *p != ' ' && *p != '\t') ++p;
    return std::string(b, static_cast<size_t>(p - b));
}

bool ParseUInt(const std::string& w, UINT& v) {
    if (w.empty() || w.size() > 10) return false;
    char* end = nullptr;
    // Base 0 lets the prefix choose: 0x10 is 16, and 010 is read as octal 8. The ten characters
    // allowed above are enough for 4294967295 and 0xFFFFFFFF.
    const unsigned long x = std::strtoul(w.c_str(), &end, 0);
    if (*end || x > 0xFFFFFFFFul) return false;
    v = static_cast<UINT>(x);
    return true;
}

QString MenuText(const CString& s) { return QString::fromUtf8(s.c_str()); }

}  // namespace

// ------------------------------------------------------------------ CMenu

CMenu::~CMenu() {
    // A wrapper from FromHandle is owned by its menu, and a popup with a parent belongs to that
    // parent; neither frees the menu here.
    if (!m_bPermanent && m_hMenu && !m_hMenu->parent) DestroyMenu();
}

BOOL CMenu::CreateMenu() {
    if (m_hMenu) return FALSE;
    m_hMenu = new HMENU__;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu() {
    if (!CreateMenu()) return FALSE;
    m_hMenu->popup = true;
    return TRUE;
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    if (h->parent) {  // taken out of its owner first
        // The parent's entry stays in place without its popup; left as it was, it would point at
        // freed memory.
        auto& v = h->parent->items;
        for (auto& it : v)
            if (it.sub == h) it.sub = nullptr;
    }
    // When this object is the menu's own wrapper, deleting the menu would delete it while its
    // method still runs, so the menu lets go of it first.
    if (h->wrapper.get() == this) h->wrapper.release();
    FreeMenu(h);
    return TRUE;
}

BOOL CMenu::Attach(HMENU hMenu) {
    if (m_hMenu || !hMenu) return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

// The menu lives on without this object; whoever takes the handle has to free it or give it to a
// parent.
HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

// Repeated calls for one menu return the same object. The menu owns it: callers must not delete
// it, nor use it after the menu is destroyed.
CMenu* CMenu::FromHandle(HMENU h) {
    if (!h) return nullptr;
    if (!h->wrapper) {
        h->wrapper = std::make_unique<CMenu>();
        h->wrapper->m_hMenu = h;
        h->wrapper->m_bPermanent = true;
    }
    return h->wrapper.get();
}

BOOL CMenu::LoadMenu(UINT nID) {
    const std::string file = "menus/" + std::to_string(nID) + ".menu";
    const std::string name = "/" + file;
    std::string text;
    // The language's own menu is tried first. If its file is missing, empty or too large, the text
    // comes back empty and the one in ResourceDir is read instead.
    if (*stitchora::win::LanguageResourceFolder())
        text = ReadFileText(stitchora::win::LanguageResourceFolder() + name);
    if (text.empty()) text = ReadFileText(stitchora::win::ResourceDir() + name);
    if (text.empty()) return FALSE;
    return LoadMenuText(text.c_str(), file.c_str());
}

// Builds the tree in a local menu and takes it over only at the end. On a bad line the local
// menu's destructor frees what was built, and this object stays without a menu. For example, the
// lines POPUP "&Edit", ITEM 200 "&Undo" GRAYED and END give one popup entry that holds one grayed
// item, if the command is accepted.
BOOL CMenu::LoadMenuText(const char* text, const char* resource) {
    if (m_hMenu || !text) return FALSE;
    CMenu bar;
    bar.CreateMenu();
    // The menus still open, innermost last. The first is the bar itself and is not popped.
    std::vector<HMENU> stack{bar.m_hMenu};
    const char* p = text;
    std::string line;
    while (NextLine(p, line)) {
        const char* q = line.c_str();
        const std::string kw = NextWord(q);
        if (kw.empty() || kw[0] == '#') continue;
        HMENU cur = stack.back();
        if (kw == "POPUP") {
            CString t;
            if (!ParseQuoted(q, t)) return FALSE;
            HMENU sub = new HMENU__;
            sub->popup = true;
            sub->parent = cur;
            // Linked to its parent before its items are read, so that a later failure frees it
            // with the rest.
            cur->items.push_back({0, MF_POPUP, t, sub});
            stack.push_back(sub);
        } else if (kw == "END") {
            // Only the bar is open, so this END has no POPUP.
            if (stack.size() < 2) return FALSE;
            stack.pop_back();
        } else if (kw == "SEPARATOR") {
            cur->items.push_back({0, MF_SEPARATOR, CString(), nullptr});
        } else if (kw == "ITEM") {
            UINT id;
            CString t;
            if (!ParseUInt(NextWord(q), id) || id > 0xFFFF || !ParseQuoted(q, t)) return FALSE;
            UINT flags = 0;
            for (std::string w = NextWord(q); !w.empty(); w = NextWord(q)) {
                if (w == "GRAYED") flags |= MF_GRAYED;
                else if (w == "CHECKED") flags |= MF_CHECKED;
                else return FALSE;
            }
            // A command that AcceptResourceCommand refuses is left out without failing the load.
            if (stitchora::win::AcceptResourceCommand(id, resource)) cur->items.push_back({id, flags, t, nullptr});
        } else {
            return FALSE;
        }
    }
    // A POPUP without its END fails the whole text.
    if (stack.size() != 1) return FALSE;
    m_hMenu = bar.Detach();
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    // Position -1 stands for the end of this menu.
    return InsertMenu(static_cast<UINT>(-1), nFlags | MF_BYPOSITION, nIDNewItem, lpszNewItem);
}

// The arguments are checked before anything is changed, so a failed call leaves the menu and the
// popup as they were. nIDNewItem is a command id or, with MF_POPUP, the handle of a popup that the
// menu then owns.
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    if (!m_hMenu) return FALSE;
    HMENU__::Item item;
    item.flags = nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_POPUP | MF_OWNERDRAW | MF_BITMAP);
    // Disabled and grayed are kept as one state, so later tests need to look at MF_GRAYED alone.
    if (item.flags & MF_DISABLED) item.flags = (item.flags & ~MF_DISABLED) | MF_GRAYED;
    // An owner-drawn item's "text" is the owner's data, a bitmap item's its
    // bitmap; neither is read as text.
    if (nFlags & MF_OWNERDRAW) {
        item.data = reinterpret_cast<UINT_PTR>(lpszNewItem);
    } else if (nFlags & MF_BITMAP) {
        const auto* bitmap = reinterpret_cast<const CBitmap*>(lpszNewItem);
        if (!bitmap || !bitmap->Image()) return FALSE;
        // The pixels are copied, so the caller may change or free its bitmap afterwards.
        item.picture = bitmap->Image()->copy();
    } else {
        item.text = lpszNewItem ? lpszNewItem : "";
    }
    if (nFlags & MF_POPUP) {
        HMENU sub = reinterpret_cast<HMENU>(nIDNewItem);
        // A popup that already sits in a menu is refused, as two owners would free it twice.
        if (!sub || sub == m_hMenu || sub->parent) return FALSE;
        sub->parent = m_hMenu;
        item.sub = sub;
    } else {
        item.id = static_cast<UINT>(nIDNewItem);
    }
    HMENU owner = m_hMenu;
    size_t index = m_hMenu->items.size();
    if (nPosition != static_cast<UINT>(-1)) {
        if (nFlags & MF_BYPOSITION) {
            // A position past the end means the end: 9 in a menu of four items becomes 4.
            index = std::min<size_t>(nPosition, m_hMenu->items.size());
        } else if (!FindItem(m_hMenu, nPosition, MF_BYCOMMAND, &owner, &index)) {
            // No such command: the item goes to the end of this menu.
            owner = m_hMenu;
            index = m_hMenu->items.size();
        }
    }
    // By command, the place found may be inside a nested popup, so the parent set above is
    // corrected to the menu that really takes the item.
    if (item.sub) item.sub->parent = owner;
    owner->items.insert(owner->items.begin() + static_cast<long>(index), item);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    HMENU owner = nullptr;
    size_t index = 0;
    if (!FindItem(m_hMenu, nPosition, nFlags, &owner, &index)) return FALSE;
    HMENU__::Item& it = owner->items[index];
    if (nFlags & MF_POPUP) return FALSE;  // the program only changes command items
    // An entry that held a popup becomes a plain item, and the popup is freed with everything
    // below it.
    FreeMenu(it.sub);
    it.sub = nullptr;
    it.id = static_cast<UINT>(nIDNewItem);
    // The state is replaced, not merged: a checked item modified without MF_CHECKED loses its
    // mark.
    it.flags = nFlags & (MF_GRAYED | MF_CHECKED | MF_SEPARATOR | MF_OWNERDRAW);
    if (nFlags & MF_DISABLED) it.flags |= MF_GRAYED;
    it.data = (nFlags & MF_OWNERDRAW) ? reinterpret_cast<UINT_PTR>(lpszNewItem) : 0;
    it.text = (nFlags & MF_OWNERDRAW) || !lpszNewItem ? "" : lpszNewItem;
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    HMENU owner = nullptr;
    size_t index = 0;
    if (!FindItem(m_hMenu, nPosition, nFlags, &owner, &index)) return FALSE;
    // The popup is freed with its entry here, while RemoveMenu leaves it alive.
    FreeMenu(owner->items[index].sub);
    owner->items.erase(owner->items.begin() + static_cast<long>(index));
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
    HMENU owner = nullptr;
    size_t index = 0;
    if (!FindItem(m_hMenu, nPosition, nFlags, &owner, &index)) return FALSE;
    // A removed popup is not destroyed; it belongs to whoever holds it now.
    if (HMENU sub = owner->items[index].sub) sub->parent = nullptr;
    owner->items.erase(owner->items.begin() + static_cast<long>(index));
    return TRUE;
}

int CMenu::GetMenuItemCount() const { return m_hMenu ? static_cast<int>(m_hMenu->items.size()) : -1; }

UINT CMenu::GetMenuItemID(int nPos) const {
    if (!m_hMenu || nPos < 0 || static_cast<size_t>(nPos) >= m_hMenu->items.size()) return MENU_ITEM_MISSING;
    const auto& it = m_hMenu->items[static_cast<size_t>(nPos)];
    // A popup has no command id and gives the same answer as a position out of range; a separator
    // gives 0.
    if (it.sub) return MENU_ITEM_MISSING;
    return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}

// The result belongs to the popup and goes with it. A plain item has no popup and gives null.
CMenu* CMenu::GetSubMenu(int nPos) const {
    if (!m_hMenu || nPos < 0 || static_cast<size_t>(nPos) >= m_hMenu->items.size()) return nullptr;
    return FromHandle(m_hMenu->items[static_cast<size_t>(nPos)].sub);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    const auto* it = FindItem(m_hMenu, nIDItem, nFlags);
    if (!it) {
        rString.Empty();
        return 0;
    }
    rString = it->text;
    return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    const auto* it = FindItem(m_hMenu, nID, nFlags);
    if (!it) return MENU_ITEM_MISSING;
    // For a popup, the number of its entries stands above the low eight flag bits: three entries
    // add 3 << 8, which is 0x300.
    if (it->sub) return (static_cast<UINT>(it->sub->items.size()) << 8) | (it->flags & 0xFF) | MF_POPUP;
    return it->flags;
}

const QImage* CMenu::GetMenuItemBitmap(UINT nID, UINT nFlags) const {
    const auto* it = FindItem(m_hMenu, nID, nFlags);
    return it && (it->flags & MF_BITMAP) ? &it->picture : nullptr;
}

// nCheck carries both how nID is to be read, by position or by command, and the new mark. The old
// mark is returned, so a caller can put it back.
UINT CMenu::CheckMenuItem(UINT nID, UINT nCheck) {
    auto* it = FindItem(m_hMenu, nID, nCheck);
    if (!it) return MENU_ITEM_MISSING;
    const UINT old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return old;
}

UINT CMenu::EnableMenuItem(UINT nID, UINT nEnable) {
    auto* it = FindItem(m_hMenu, nID, nEnable);
    if (!it) return MENU_ITEM_MISSING;
    const UINT old = it->flags & MF_GRAYED;
    // Either MF_GRAYED or MF_DISABLED grays the item; with neither it is enabled.
    it->flags = (it->flags & ~MF_GRAYED) | ((nEnable & (MF_GRAYED | MF_DISABLED)) ? MF_GRAYED : 0);
    return old;
}

// Marks one item of a group and clears the others: for 10 to 12 with 11 chosen, 10 and 12 lose
// their mark and 11 gets one. Ids without an item are passed over, and FALSE means that the chosen
// one was not found in the range.
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
    if (!m_hMenu) return FALSE;
    BOOL found = FALSE;
    for (UINT id = nIDFirst; id <= nIDLast; ++id) {
        auto* it = FindItem(m_hMenu, id, nFlags);
        if (!it) continue;
        if (id == nIDItem) { it->flags |= MF_CHECKED; found = TRUE; }
        else it->flags &= ~MF_CHECKED;
        if (id == nIDLast) break;
    }
    return found;
}

BOOL CMenu::SetMenuItemText(UINT nID, LPCTSTR text, UINT nFlags) {
    auto* it = FindItem(m_hMenu, nID, nFlags);
    if (!it) return FALSE;
    it->text = text ? text : "";
    return TRUE;
}

// Runs the update handlers for the direct items of this menu. Popup entries are passed over: their
// items need a call on the popup itself, which FillFrom makes when it opens.
void CMenu::UpdateCommandUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    if (!m_hMenu || !pTarget) return;
    CCmdUI state;
    state.m_pMenu = this;
    state.m_nIndexMax = static_cast<UINT>(m_hMenu->items.size());
    // A handler may add or remove items, so the present size is checked at each step, and the id
    // is copied out before DoUpdate because the reference can go stale.
    for (UINT i = 0; i < state.m_nIndexMax && i < m_hMenu->items.size(); ++i) {
        const auto& it = m_hMenu->items[i];
        if (it.sub || (it.flags & MF_SEPARATOR) || it.id == 0) continue;
        state.m_nIndex = i;
        state.m_nID = it.id;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT) {
    if (!m_hMenu) return FALSE;
    // Items show their current state: the owner's update handlers run first.
    if (pWnd) {
        CCmdTarget* target = pWnd;
        // The handlers are asked through a frame: another window gives way to its parent frame and
        // stands for itself only when it has none.
        if (CFrameWnd* f = pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd) : pWnd->GetParentFrame())
            target = f;
        UpdateCommandUI(target, FALSE);
    }
    UINT chosen = 0;
    // A test driver chooses in place of a person. Its answer is held to what a person could do: an
    // id that is not in the menu, or a grayed item, counts as no choice.
    if (auto* driver = stitchora::win::GetTestDriver()) {
        chosen = driver->ChoosePopupItem(*this);
        if (chosen && !FindItem(m_hMenu, chosen, MF_BYCOMMAND)) chosen = 0;
        if (chosen && (GetMenuState(chosen, MF_BYCOMMAND) & MF_GRAYED)) chosen = 0;
    } else {
        // Built without an owner, so a click only writes its id to chosen; exec returns once the
        // menu has closed, and chosen stays 0 if nothing was picked.
        std::unique_ptr<QMenu> menu(stitchora::win::BuildQMenu(this, nullptr, nullptr, &chosen));
        menu->exec(QPoint(x, y));
    }
    if (nFlags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    // Posted, not sent: the command is handled after this call, once the message is taken from the
    // queue.
    if (chosen && pWnd) pWnd->PostMessage(WM_COMMAND, chosen, 0);
    return chosen != 0;
}

// ------------------------------------------------------------------ Qt menus

namespace stitchora::win {

namespace {
// AddItems and FillFrom call each other, one round for each level of popups that is opened.
void AddItems(QMenu* qm, CMenu* pMenu, CWnd* pOwner, UINT* chosen, CCmdTarget* updateTarget);

// The owner hears of the highlighted item (WM_MENUSELECT) and of the menu
// closing (WM_MENUSELECT with 0xFFFF and no menu, then WM_EXITMENULOOP).
void ReportHover(QMenu* qm, HMENU h, CWnd* pOwner) {
    // The flag is held by a shared pointer and outlives the window, so the handlers below can read
    // it when pOwner is already gone.
    const std::shared_ptr<const bool> alive = pOwner->AliveFlag();
    QObject::connect(qm, &QMenu::hovered, qm, [=](QAction* a) {
        if (!*alive || !pOwner->GetSafeHwnd()) return;
        // Popup entries and separators carry no data and are reported with id 0.
        const UINT id = a->data().isValid() ? a->data().toUInt() : 0;
        const UINT flags = a->menu() ? MF_POPUP : a->isSeparator() ? MF_SEPARATOR : 0;
        pOwner->SendMessage(WM_MENUSELECT, MAKELONG(static_cast<WORD>(id), static_cast<WORD>(flags)),
                            reinterpret_cast<LPARAM>(h));
    });
    QObject::connect(qm, &QMenu::aboutToHide, qm, [=] {
        if (!*alive || !pOwner->GetSafeHwnd()) return;
        pOwner->SendMessage(WM_MENUSELECT, MAKELONG(0, 0xFFFF), 0);
        pOwner->SendMessage(WM_EXITMENULOOP, FALSE, 0);
    });
}

// An owner-drawn item: its size and drawing come from the owner
// (WM_MEASUREITEM and WM_DRAWITEM with ODT_MENU).
class OwnerDrawnItem : public QWidget {
public:
    // The owner is asked for the size once, here. The request starts at 0 by 0, which stays if the
    // owner does not answer.
    OwnerDrawnItem(QAction* action, HMENU h, UINT id, UINT flags, UINT_PTR data, CWnd* owner)
        : m_pAction(action), m_hMenu(h), m_nID(id), m_nFlags(flags), m_data(data), m_pOwner(owner),
          m_alive(owner->AliveFlag()) {
        setMouseTracking(true);
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, id, 0, 0, data};
        m_pOwner->SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        m_size = QSize(static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight));
    }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!*m_alive || !m_pOwner->GetSafeHwnd()) return;
        // At least one pixel each way, because a QImage without pixels cannot be painted on.
        QImage img(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
        img.fill(palette().color(QPalette::Window));
        CDC dc;
        dc.AttachImage(&img);
        UINT state = 0;
        if (underMouse()) state |= ODS_SELECTED;
        if (m_nFlags & MF_GRAYED) state |= ODS_GRAYED;
        if (m_nFlags & MF_CHECKED) state |= ODS_CHECKED;
        // The window field carries the menu's handle, as it does on Windows for ODT_MENU.
        DRAWITEMSTRUCT dis{ODT_MENU, 0, m_nID, ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(m_hMenu), &dc,
                           RECT{0, 0, width(), height()}, m_data};
        m_pOwner->SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        dc.AttachImage(nullptr);
        QPainter(this).drawImage(0, 0, img);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        // Triggering the action runs the choice set up in AddOwnerDrawnItem; a click on a grayed
        // item does nothing, and the menu stays open.
        if (!(m_nFlags & MF_GRAYED)) m_pAction->trigger();
    }
    void enterEvent(QEnterEvent*) override {
        // Raises the menu's own signal, so that ReportHover tells the owner of this item as it
        // does of plain ones. The repaint draws it selected, and leaveEvent paints it back.
        if (auto* m = qobject_cast<QMenu*>(m_pAction->parent())) emit m->hovered(m_pAction);
        update();
    }
    void leaveEvent(QEvent*) override { update(); }

private:
    QAction* m_pAction;
    HMENU m_hMenu;
    UINT m_nID, m_nFlags;
    UINT_PTR m_data;
    CWnd* m_pOwner;
    std::shared_ptr<const bool> m_alive;
    QSize m_size;
};

void AddOwnerDrawnItem(QMenu* qm, HMENU h, UINT id, UINT flags, UINT_PTR data, CWnd* pOwner, UINT* chosen) {
    auto* a = new QWidgetAction(qm);
    a->setData(QVariant::fromValue(id));
    a->setEnabled(!(flags & MF_GRAYED));
    // The action takes over the widget and the menu owns the action, so clearing the menu frees
    // both.
    a->setDefaultWidget(new OwnerDrawnItem(a, h, id, flags, data, pOwner));
    qm->addAction(a);
    const std::shared_ptr<const bool> alive = pOwner->AliveFlag();
    QObject::connect(a, &QAction::triggered, qm, [=] {
        // The click went to the embedded widget, so the menu is closed by hand, and before the
        // command is sent, which may open a window of its own.
        qm->close();
        if (chosen) *chosen = id;
        else if (*alive && pOwner->GetSafeHwnd()) pOwner->SendMessage(WM_COMMAND, id, 0);
    });
}

// Rebuilds one Qt menu from its tree. The update handlers have to run before AddItems, which
// copies texts and states into the Qt actions; later changes to the tree do not show until the
// next filling.
void FillFrom(QMenu* qm, CMenu* pMenu, CWnd* pOwner, UINT* chosen, CCmdTarget* updateTarget) {
    // Sub-menus of the last opening are rebuilt too.
    for (QMenu* old : qm->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
    qm->clear();
    if (updateTarget) pMenu->UpdateCommandUI(updateTarget, TRUE);
    AddItems(qm, pMenu, pOwner, chosen, updateTarget);
}

void AddItems(QMenu* qm, CMenu* pMenu, CWnd* pOwner, UINT* chosen, CCmdTarget* updateTarget) {
    HMENU h = pMenu->m_hMenu;
    for (size_t i = 0; i < h->items.size(); ++i) {
        const auto& it = h->items[i];
        if (it.flags & MF_SEPARATOR) {
            qm->addSeparator();
        } else if (it.sub) {
            QMenu* sub = qm->addMenu(MenuText(it.text));
            sub->setEnabled(!(it.flags & MF_GRAYED));
            CMenu* subMenu = CMenu::FromHandle(it.sub);
            // With an update target a nested popup stays empty until it is about to open and is
            // then filled with fresh states. Without one, the whole tree below is built at once.
            if (updateTarget) {
                const std::shared_ptr<const bool> alive = pOwner ? pOwner->AliveFlag() : nullptr;
                QObject::connect(sub, &QMenu::aboutToShow, sub, [=] {
                    if (!pOwner || (*alive && pOwner->GetSafeHwnd())) {
                        // The owner may close itself while handling this message, so its flag is
                        // read again before the menu is filled.
                        if (pOwner) pOwner->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(it.sub), i);
                        if (pOwner && !(*alive && pOwner->GetSafeHwnd())) return;
                        FillFrom(sub, subMenu, pOwner, chosen, updateTarget);
                    }
                });
                if (pOwner) ReportHover(sub, it.sub, pOwner);
            } else {
                AddItems(sub, subMenu, pOwner, chosen, nullptr);
            }
        } else if ((it.flags & MF_OWNERDRAW) && pOwner) {
            AddOwnerDrawnItem(qm, h, it.id, it.flags, it.data, pOwner, chosen);
        } else {
            QAction* a = (it.flags & MF_BITMAP) ? qm->addAction(QIcon(QPixmap::fromImage(it.picture)), QString())
                                                : qm->addAction(MenuText(it.text));
            a->setData(QVariant::fromValue(it.id));
            a->setEnabled(!(it.flags & MF_GRAYED));
            // Unchecked items are not made checkable, so a click does not put a mark on them.
            if (it.flags & MF_CHECKED) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            const UINT id = it.id;
            const std::shared_ptr<const bool> alive = pOwner ? pOwner->AliveFlag() : nullptr;
            QObject::connect(a, &QAction::triggered, qm, [=] {
                // A caller waiting for the choice gets the id; only without one is the owner sent
                // the command.
                if (chosen) {
                    *chosen = id;
                } else if (pOwner && *alive && pOwner->GetSafeHwnd()) {
                    pOwner->SendMessage(WM_COMMAND, id, 0);
                }
            });
        }
    }
}

// A menu of the bar closed with Esc hands the keyboard back to the window
// that had it before the menu opened (the design), as the desktop's menus
// do. Left to itself the bar would keep the keyboard in a keyboard state
// that the style does not show, and the next keys (Ctrl+Tab) would reach
// no window until a second Esc.
class MenuBarKeyboard : public QObject {
public:
    explicit MenuBarKeyboard(QMenuBar* bar) : QObject(bar), m_bar(bar) {
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Note(now); });
        Note(QApplication::focusWidget());
    }
    // One object for each bar, kept among the bar's children and found again at the next filling.
    // The class has no Q_OBJECT macro, so dynamic_cast tells it from the other children.
    static MenuBarKeyboard& Of(QMenuBar* bar) {
        for (QObject* o : bar->children())
            if (auto* k = dynamic_cast<MenuBarKeyboard*>(o)) return *k;
        return *new MenuBarKeyboard(bar);
    }
    void Watch(QMenu* menu) { menu->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* e) override {
        // The menu closes itself first; the keyboard is handed on after.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
            QMetaObject::invokeMethod(this, [this] { GiveBack(); }, Qt::QueuedConnection);
        // The key is not taken here: the menu itself has to see the Esc to close.
        return false;
    }

private:
    // The last window of the bar's own window that had the keyboard, other
    // than the bar.
    void Note(QWidget* now) {
        // An open menu is a window of its own, so focus inside it does not replace the remembered
        // widget.
        if (now && now != m_bar && now->window() == m_bar->window()) m_before = now;
    }
    void GiveBack() {
        // After Esc in a nested popup the outer menu is still open and keeps the keyboard. Nothing
        // is done either when the focus has already moved on from the bar.
        if (!m_bar || !m_bar->hasFocus() || QApplication::activePopupWidget()) return;
        // Leaving the bar ends its keyboard state and the highlighted title.
        if (m_before && m_before->isVisible() && m_before->isEnabled()) m_before->setFocus(Qt::MenuBarFocusReason);
        else m_bar->clearFocus();
    }

    QPointer<QMenuBar> m_bar;
    // The widget can be deleted while it is remembered; the pointer then reads null and the bar
    // just gives up the focus.
    QPointer<QWidget> m_before;
};
}  // namespace

// The caller owns the result unless a parent is given. The whole tree is built at once with the
// states it has now, and a null menu gives an empty QMenu.
QMenu* BuildQMenu(CMenu* pMenu, CWnd* pOwner, QWidget* parent, UINT* chosen) {
    auto* qm = new QMenu(parent);
    if (pMenu && pMenu->m_hMenu) AddItems(qm, pMenu, pOwner, chosen, nullptr);
    return qm;
}

void FillMenuBar(QMenuBar* bar, CMenu* pMenu, CFrameWnd* pFrame) {
    // The bar's clear() leaves the menus it made (they are the bar's
    // children, not its actions): without this every rebuild would keep a
    // whole menu tree until the window goes.
    for (QMenu* old : bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
    bar->clear();
    // The bar has been emptied by now, so a null menu leaves it blank.
    if (!pMenu || !pMenu->m_hMenu) return;
    HMENU h = pMenu->m_hMenu;
    for (size_t i = 0; i < h->items.size(); ++i) {
        const auto& it = h->items[i];
        if (it.sub) {
            QMenu* sub = bar->addMenu(MenuText(it.text));
            sub->setEnabled(!(it.flags & MF_GRAYED));
            CMenu* subMenu = CMenu::FromHandle(it.sub);
            // Item states come from the update handlers just before the
            // popup opens.
            const auto alive = pFrame->AliveFlag();
            const HMENU hSub = it.sub;
            QObject::connect(sub, &QMenu::aboutToShow, sub, [=] {
                if (!*alive || !pFrame->GetSafeHwnd()) return;
                // The frame may change the popup's entries on this message, so the filling comes
                // after it, and only if the frame is still there.
                pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hSub), i);
                if (*alive && pFrame->GetSafeHwnd()) FillFrom(sub, subMenu, pFrame, nullptr, pFrame);
            });
            ReportHover(sub, hSub, pFrame);
            MenuBarKeyboard::Of(bar).Watch(sub);
            // A first filling with the stored states; the handler above replaces it when the popup
            // opens.
            FillFrom(sub, subMenu, pFrame, nullptr, nullptr);
        } else if (!(it.flags & MF_SEPARATOR)) {
            QAction* a = bar->addAction(MenuText(it.text));
            a->setEnabled(!(it.flags & MF_GRAYED));
            const UINT id = it.id;
            const auto alive = pFrame->AliveFlag();
            QObject::connect(a, &QAction::triggered, bar, [=] {
                if (*alive && pFrame->GetSafeHwnd()) pFrame->SendMessage(WM_COMMAND, id, 0);
            });
        }
    }
}

namespace {
std::string& LanguageFolder() {
    static std::string folder;
    return folder;
}
}  // namespace

void SetLanguageResourceFolder(const char* folder) { LanguageFolder() = folder ? folder : ""; }
// The pointer is good only until the folder is set again, so it should not be kept.
const char* LanguageResourceFolder() { return LanguageFolder().c_str(); }

const char* ResourceDir() {
    // Worked out at the first call and kept, so a later change of the environment variable has no
    // effect.
    static std::string dir = [] {
        namespace fs = std::filesystem;
        if (const char* env = std::getenv("STITCHORA_RESOURCES"); env && *env) return std::string(env);
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            fs::path p = exe.parent_path();
            // Looks in the program's folder and in up to four above it. For /opt/app/bin/tool,
            // with /opt/app/resources/strings present, the first try is /opt/app/bin and the
            // second gives /opt/app/resources.
            for (int i = 0; i < 5 && !p.empty(); ++i) {
                if (fs::is_directory(p / "resources" / "strings", ec)) return (p / "resources").string();
                // The root is its own parent, so there is nothing further up to try.
                if (p == p.parent_path()) break;
                p = p.parent_path();
            }
        }
        // The source tree this layer was built from.
        return (fs::path(__FILE__).parent_path().parent_path().parent_path() / "resources").string();
    }();
    return dir.c_str();
}

}  // namespace stitchora::win

// ------------------------------------------------------------------ accelerators

namespace {

// Turns a key name into a virtual-key code, in upper or lower case: a letter or digit, F1 to F24,
// VK with a number, or a name from the table. F5 gives VK_F1 + 4, and VK0x2E gives 0x2E.
bool KeyFromName(const std::string& name, UINT& vk) {
    static const std::map<std::string, UINT> named = {
        {"DEL", VK_DELETE}, {"DELETE", VK_DELETE}, {"INS", VK_INSERT}, {"INSERT", VK_INSERT},
        {"HOME", VK_HOME}, {"END", VK_END}, {"PGUP", VK_PRIOR}, {"PGDN", VK_NEXT},
        {"LEFT", VK_LEFT}, {"UP", VK_UP}, {"RIGHT", VK_RIGHT}, {"DOWN", VK_DOWN},
        {"ESC", VK_ESCAPE}, {"ENTER", VK_RETURN}, {"TAB", VK_TAB}, {"SPACE", VK_SPACE},
        {"BACK", VK_BACK}, {"PLUS", VK_ADD}, {"MINUS", VK_SUBTRACT}};
    std::string up;
    for (char c : name) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (up.size() == 1 && ((up[0] >= 'A' && up[0] <= 'Z') || (up[0] >= '0' && up[0] <= '9'))) {
        vk = static_cast<UINT>(up[0]);
        return true;
    }
    // F alone was taken as a letter above. A number outside 1 to 24, as in F25, fails at once.
    if (up.size() >= 2 && up[0] == 'F' && up.find_first_not_of("0123456789", 1) == std::string::npos) {
        const int n = std::atoi(up.c_str() + 1);
        if (n < 1 || n > 24) return false;
        vk = VK_F1 + static_cast<UINT>(n - 1);
        return true;
    }
    if (up.rfind("VK", 0) == 0 && up.size() > 2) {
        UINT v;
        if (!ParseUInt(up.substr(2), v) || v == 0 || v > 0xFE) return false;
        vk = v;
        return true;
    }
    // PLUS and MINUS name the keypad's keys here; the plus of the main keyboard is written as +
    // and handled in ParseAccelerators.
    auto it = named.find(up);
    if (it == named.end()) return false;
    vk = it->second;
    return true;
}

}  // namespace

// The modifiers must match exactly: an entry for Ctrl+S is not found while Shift is held too. The
// first match wins, and 0 can mean none because ParseAccelerators refuses command 0.
UINT AcceleratorTable::Find(UINT vk, bool shift, bool ctrl, bool alt) const {
    for (const ACCEL& a : entries) {
        if (a.key != vk) continue;
        if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl || ((a.fVirt & FALT) != 0) != alt)
            continue;
        return a.cmd;
    }
    return 0;
}

// Reads lines of a key combination and a command id. A bad line returns false with the entries
// read so far still in out, so a caller should drop the table then, as LoadAccelerators does.
bool ParseAccelerators(const char* text, AcceleratorTable& out, const char* resource) {
    out.entries.clear();
    if (!text) return false;
    const char* p = text;
    std::string line;
    while (NextLine(p, line)) {
        const char* q = line.c_str();
        const std::string keys = NextWord(q);
        if (keys.empty() || keys[0] == '#') continue;
        UINT cmd;
        if (!ParseUInt(NextWord(q), cmd) || cmd == 0 || cmd > 0xFFFF || !NextWord(q).empty()) return false;
        ACCEL a{FVIRTKEY, 0, static_cast<WORD>(cmd)};
        size_t start = 0;
        bool haveKey = false;
        // Ctrl++ is taken apart like this: the first + is at 4, which gives the part Ctrl and
        // moves start to 5; the + at 5 is the last character, so it becomes the key.
        while (start <= keys.size()) {
            size_t plus = keys.find('+', start);
            // A trailing "+" is the key itself ("Ctrl++").
            if (plus == start && plus == keys.size() - 1) plus = std::string::npos;
            const std::string part = keys.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            std::string up;
            for (char c : part) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // The key must come last and there can be one only: in A+B the second part is refused.
            if (haveKey) return false;
            // A word is a modifier only with a + after it; Ctrl alone is looked up as a key and
            // fails.
            if (plus != std::string::npos && up == "CTRL") a.fVirt |= FCONTROL;
            else if (plus != std::string::npos && up == "SHIFT") a.fVirt |= FSHIFT;
            else if (plus != std::string::npos && up == "ALT") a.fVirt |= FALT;
            else {
                UINT vk;
                if (part == "+") vk = VK_OEM_PLUS;
                else if (!KeyFromName(part, vk)) return false;
                a.key = static_cast<WORD>(vk);
                haveKey = true;
            }
            if (plus == std::string::npos) break;
            start = plus + 1;
        }
        if (!haveKey) return false;
        if (stitchora::win::AcceptResourceCommand(cmd, resource)) out.entries.push_back(a);
    }
    return true;
}

HACCEL LoadAccelerators(UINT nID) {
    static std::map<UINT, std::unique_ptr<AcceleratorTable>> cache;
    auto it = cache.find(nID);
    // Loaded tables are kept until the program ends, so a handle stays good and later calls return
    // the same one.
    if (it != cache.end()) return it->second.get();
    const std::string file = "accelerators/" + std::to_string(nID) + ".acc";
    const std::string text = ReadFileText(std::string(stitchora::win::ResourceDir()) + "/" + file);
    auto table = std::make_unique<AcceleratorTable>();
    // A failure is not kept: the next call reads the file again.
    if (text.empty() || !ParseAccelerators(text.c_str(), *table, file.c_str())) return nullptr;
    HACCEL h = table.get();
    cache[nID] = std::move(table);
    return h;
}

int TranslateAccelerator(CWnd* pWnd, HACCEL hAccel, const MSG* pMsg) {
    if (!pWnd || !hAccel || !pMsg || (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)) return 0;
    const UINT vk = static_cast<UINT>(pMsg->wParam);
    bool shift, ctrl, alt;
    // While a key event is being translated these are the event's own modifiers; otherwise they
    // come from the held-key table.
    stitchora::win::GetModifierState(shift, ctrl, alt);
    const UINT cmd = hAccel->Find(vk, shift, ctrl, alt);
    if (!cmd) return 0;
    // The 1 in the high word marks a command from an accelerator, as on Windows; the menus send
    // the bare id.
    pWnd->SendMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(cmd), 1), 0);
    return 1;
}
