// The keyboard shortcut table of the main frame: twenty categories of
// entries that follow the main menu and the toolbars. Fixed entries only
// document the keys the accelerator table, the system and the view's own
// key handling implement; assignable entries carry the keys the user gave
// them ("SYSPARA_SHORTCUT") and act as hot keys of the main window or, for
// a single key, through the frame's and the view's key handling.
#pragma once
#include <vector>

#include "platform/base/cstring.h"
#include "shell/mainframe.h"

class CProfileAccess;
class CWnd;

// One category: a run of entries of the table.
struct CShortcutCategory {
    int nCode = 0;
    int nFirst = 0;
    int nCount = 0;
    // The display name: for 0..11 the top-level item of the design
    // windows' menu without mnemonic and accelerator, for 12..19 the
    // toolbar's title; the English name when neither is there.
    CString GetName() const;
};

class CShortcutTable {
public:
    static constexpr int kCategoryCount = 20;
    static constexpr const char* kSection = "SYSPARA_SHORTCUT";

    // Over an outside list of entries (the frame's), or over a list of its
    // own; an empty list gets the defaults.
    explicit CShortcutTable(std::vector<ShortcutEntry>* entries = nullptr);
    // Unregisters every hot key it registered.
    ~CShortcutTable();
    CShortcutTable(const CShortcutTable&) = delete;
    CShortcutTable& operator=(const CShortcutTable&) = delete;

    // Every category back to its defaults (the keys the user gave go).
    void InstallDefaults();
    // The other's window, switch and entries.
    void CopyFrom(const CShortcutTable& other);

    int GetCategoryCount() const { return kCategoryCount; }
    // Codes outside 0..19 give an empty category.
    CShortcutCategory GetCategory(int code) const;
    std::vector<ShortcutEntry>& Entries() { return *m_pEntries; }
    const std::vector<ShortcutEntry>& Entries() const { return *m_pEntries; }
    bool IsEmpty() const { return m_pEntries->empty(); }

    // 0 for an empty table or without a window, else 1; the table keeps
    // the window.
    int RegisterAll(CWnd* pWnd);
    // 0 when nothing was registered, else 1; the window is forgotten.
    int UnregisterAll();
    // 1 when a hot-key registration was attempted.
    int RegisterEntry(CWnd* pWnd, ShortcutEntry& entry);
    // 1 when the entry was unregistered.
    int UnregisterEntry(ShortcutEntry& entry);
    // The first entry with that id whose flags hold the required bits (and
    // that is usable when asked); null when none.
    ShortcutEntry* FindById(int id, int usableOnly, int requiredFlags);
    // The first entry with exactly these modifiers and key; null when none.
    ShortcutEntry* FindByKeys(int modifiers, int key);

    void LoadProfile(CProfileAccess& profile);
    // Writes nothing before start-up has completed (the profile's gate).
    void SaveProfile(CProfileAccess& profile) const;

    CWnd* GetWindow() const { return m_pWnd; }
    int m_bZoomAtCursor = 0;

private:
    std::vector<ShortcutEntry> m_ownEntries;
    std::vector<ShortcutEntry>* m_pEntries;
    // Where each category starts in the list; the last one ends it.
    int m_firstOfCategory[kCategoryCount + 1] = {};
    CWnd* m_pWnd = nullptr;
};
