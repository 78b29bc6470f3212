/*
 * Finds the handler for a command, message or notification by searching tables of entries. Each
 * search starts at the object's own map and follows the links to its base classes, so the first
 * match wins and a derived class overrides its base. CCmdUI uses the same search to bring a menu
 * item up to date: it first looks for an update handler and, if none settles the matter, enables
 * the item according to whether a command handler exists.
 */
#include "platform/win/cmdtarget.h"

#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/menu.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // An entry without a message and without functions ends a table; the search loops rely on it.
    // The null base link ends the chain.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage || e->pfnCommand || e->pfnUpdate || e->pfnMessage; ++e) {
            // An entry covers a range of ids, both ends included; one for a single command has the
            // same id at both ends.
            if (e->nMessage != WM_COMMAND || e->nCode != nCode || nID < e->nID || nID > e->nLastID) continue;
            // With pHandlerInfo the call is only a question: it reports who would handle the
            // command and runs nothing.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            if (nCode == CN_UPDATE_COMMAND_UI) {
                auto* ui = static_cast<CCmdUI*>(pExtra);
                // Cleared before the call so that the handler can set it again; the result is then
                // FALSE and the caller may try another target.
                ui->m_bContinueRouting = FALSE;
                e->pfnUpdate(this, ui);
                return !ui->m_bContinueRouting;
            }
            e->pfnCommand(this, nID);
            return TRUE;
        }
        if (map->pfnGetBaseMap == nullptr) break;
    }
    return FALSE;
}

// result is written only on a match; on FALSE the caller must not rely on it.
BOOL CCmdTarget::DispatchMappedMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage || e->pfnCommand || e->pfnUpdate || e->pfnMessage; ++e) {
            if (e->pfnMessage && e->nMessage == message) {
                result = e->pfnMessage(this, wParam, lParam);
                return TRUE;
            }
        }
        if (map->pfnGetBaseMap == nullptr) break;
    }
    return FALSE;
}

BOOL CCmdTarget::DispatchNotify(int nCode, UINT nID, LPARAM lParam, LRESULT& result) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage || e->pfnCommand || e->pfnUpdate || e->pfnMessage; ++e) {
            if (e->nMessage == WM_NOTIFY && e->pfnMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) {
                result = e->pfnMessage(this, nID, lParam);
                return TRUE;
            }
        }
        if (map->pfnGetBaseMap == nullptr) break;
    }
    return FALSE;
}

BOOL CCmdTarget::DispatchReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    int code = 0;
    if (message == WM_COMMAND) code = static_cast<int>(HIWORD(wParam));
    else if (message == WM_NOTIFY && lParam) code = static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code);
    else return FALSE;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage || e->pfnCommand || e->pfnUpdate || e->pfnMessage; ++e) {
            // The added base keeps messages reflected to a control apart from the same messages it
            // receives as a parent.
            if (e->nMessage == WM_REFLECT_BASE + message && e->pfnMessage && e->nCode == code) {
                result = e->pfnMessage(this, wParam, lParam);
                return TRUE;
            }
        }
        if (map->pfnGetBaseMap == nullptr) break;
    }
    return FALSE;
}

void CCmdUI::Enable(BOOL bOn) {
    if (m_pMenu) m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
    // Set even without a menu, because DoUpdate reads it to learn whether a handler has decided.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCTSTR lpszText) {
    if (m_pMenu) m_pMenu->SetMenuItemText(m_nIndex, lpszText, MF_BYPOSITION);
}

void CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    if (m_nID == 0 || !pTarget) return;
    m_bEnableChanged = FALSE;
    if (pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr)) return;
    // A handler that called Enable but let routing continue has already decided, so the default
    // must not overwrite it.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        // Passing info makes this a query, so refreshing a menu does not carry out the command.
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
}
