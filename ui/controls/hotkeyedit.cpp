#include "ui/controls/hotkeyedit.h"

#include "platform/win/keystate.h"

IMPLEMENT_DYNAMIC(CHotKeyEdit, CEdit)

namespace {
bool Down(UINT vk) { return (GetKeyState(static_cast<int>(vk)) & 0x8000) != 0; }
}  // namespace

void CHotKeyEdit::AddModifiers(int own) {
    m_nModifiers |= own;
    m_bModifiersChanged = 1;
    if (Down(VK_MENU)) m_nModifiers |= kAlt;
    if (Down(VK_CONTROL)) m_nModifiers |= kCtrl;
    if (Down(VK_SHIFT)) m_nModifiers |= kShift;
    m_pPage->OnHotKeyEdit(0, 1);
}

BOOL CHotKeyEdit::PreTranslateMessage(MSG* pMsg) {
    if (!m_pPage || !pMsg || pMsg->hwnd != m_hWnd) return CEdit::PreTranslateMessage(pMsg);
    const UINT vk = static_cast<UINT>(pMsg->wParam);
    if (pMsg->message == WM_KEYDOWN) {
        if (vk == VK_CONTROL) AddModifiers(kCtrl);
        else if (vk == VK_SHIFT) AddModifiers(kShift);
        else {
            m_bKeyChanged = 1;
            m_nKey = static_cast<int>(vk);
            m_pPage->OnHotKeyEdit(1, 0);
        }
        return TRUE;
    }
    // With Alt held every key arrives as a system key: Ctrl and Shift then
    // add to the modifiers, any other key (F10 too) is the one captured.
    if (pMsg->message == WM_SYSKEYDOWN) {
        if (vk == VK_MENU) {
            AddModifiers(kAlt);
        } else if (vk == VK_CONTROL || vk == VK_SHIFT) {
            AddModifiers(vk == VK_CONTROL ? kCtrl : kShift);
        } else {
            m_bKeyChanged = 1;
            m_nKey = static_cast<int>(vk);
            m_pPage->OnHotKeyEdit(1, 0);
        }
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

BOOL CEnterComboBox::PreTranslateMessage(MSG* pMsg) {
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        // The owner's loss-of-focus handling takes the choice; the dialog's
        // default button is not pressed.
        if (CWnd* top = GetTopLevelParent()) top->SetFocus();
        return TRUE;
    }
    return CComboBox::PreTranslateMessage(pMsg);
}
