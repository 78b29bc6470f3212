// Menus and accelerator tables. Both are data: a menu is a tree of items
// (id, text with "&" mnemonic and "\t" shortcut text, state), loaded from
// resources/menus/<id>.menu or built at run time; a Qt menu is made from it
// only when it is shown.
//
// Menu file format (UTF-8, one statement a line, "#" starts a comment):
//   POPUP "文件(&F)"
//     ITEM 57600 "新建(&N)\tCtrl+N"
//     ITEM 57601 "打开(&O)..." GRAYED CHECKED
//     SEPARATOR
//   END
// Accelerator file format (resources/accelerators/<id>.acc):
//   Ctrl+S   57603
//   Shift+F5 32850
// keys: a letter or digit, F1-F24, Del, Ins, Home, End, PgUp, PgDn, Left,
// Up, Right, Down, Esc, Enter, Tab, Space, Back, Plus, Minus, or VK<number>.
#pragma once
#include <vector>
#include "platform/win/cmdtarget.h"

class CWnd;
class QImage;

class CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Loads resources/menus/<nID>.menu; FALSE when missing or malformed.
    BOOL LoadMenu(UINT nID);
    // Parses menu text (the file format above). An item whose id the
    // command lookup does not know is left out (see commandlookup.h);
    // resource names the text in that report.
    BOOL LoadMenuText(const char* text, const char* resource = "menu");
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    // The permanent wrapper of a handle (owned by the menu itself).
    static CMenu* FromHandle(HMENU hMenu);

    // nIDNewItem is the popup's handle with MF_POPUP; the popup is then owned
    // by this menu.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);

    int GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;  // 0 separator, -1 popup or missing
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;  // MENU_ITEM_MISSING when absent
    // Return the previous state (MF_CHECKED / MF_GRAYED bits) or
    // MENU_ITEM_MISSING.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    BOOL SetMenuItemText(UINT nID, LPCTSTR text, UINT nFlags);
    // The picture of an MF_BITMAP item; null for other items.
    const QImage* GetMenuItemBitmap(UINT nID, UINT nFlags) const;

    // Shows the popup at screen point (x, y). With TPM_RETURNCMD returns the
    // chosen id (0 when none); else sends it to pWnd as WM_COMMAND and returns
    // TRUE when an item was chosen. A test driver answers instead of a
    // person when installed.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // Runs the update handlers of pTarget for every item of this popup (as
    // before it opens).
    void UpdateCommandUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    HMENU m_hMenu = nullptr;

private:
    bool m_bPermanent = false;  // a FromHandle wrapper: never destroys
};

struct ACCEL {
    BYTE fVirt;  // FVIRTKEY | FSHIFT | FCONTROL | FALT
    WORD key;    // virtual key
    WORD cmd;
};

struct AcceleratorTable {
    std::vector<ACCEL> entries;
    // The command for a key press with the given modifiers, or 0.
    UINT Find(UINT vk, bool shift, bool ctrl, bool alt) const;
};

// Loads resources/accelerators/<nID>.acc once and keeps it; nullptr when
// missing or malformed.
HACCEL LoadAccelerators(UINT nID);
// Parses accelerator text; the table is owned by the caller. A key whose
// command the command lookup does not know is left out.
bool ParseAccelerators(const char* text, AcceleratorTable& out, const char* resource = "accelerators");
// Sends WM_COMMAND (HIWORD 1) to pWnd when the key message matches.
int TranslateAccelerator(CWnd* pWnd, HACCEL hAccel, const struct MSG* pMsg);

namespace stitchora::win {
// The folder of the program's data files (resources/): $STITCHORA_RESOURCES,
// else the first "resources" folder found beside the executable or above
// it, else the source tree's.
const char* ResourceDir();
// The folder of the language catalogue in force (empty: the built-in one).
// Its menus and dialog templates are taken before the built-in ones.
void SetLanguageResourceFolder(const char* folder);
const char* LanguageResourceFolder();
}  // namespace stitchora::win
