// The held-key table: every key and mouse button the program has seen go
// down and not yet up, and the toggle states of Caps Lock and Scroll Lock.
// It answers GetKeyState/GetAsyncKeyState for any virtual key.
#pragma once
#include "platform/win/winmsg.h"

// High bit (value negative) while the key is held; low bit the toggle state.
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int nVirtKey);

class CWnd;

// Hot keys: a key with modifiers that sends WM_HOTKEY (wParam the id, lParam
// MAKELONG(modifiers, key)) to the window wherever the program has the
// keyboard. The desktop offers no keys to other programs' windows here, so
// they act while the program is active. FALSE when the combination or the
// id (for that window) is taken.
BOOL RegisterHotKey(CWnd* pWnd, int id, UINT fsModifiers, UINT vk);
BOOL UnregisterHotKey(CWnd* pWnd, int id);

namespace stitchora::win {
// Records a key or button going down or up (the input layer calls this for
// every event it sees). A press of Caps Lock or Scroll Lock flips its toggle.
void NoteKeyDown(UINT vk);
void NoteKeyUp(UINT vk);
// Whether the key was already held (for the repeat bit of key messages).
bool IsKeyHeld(UINT vk);
// Sets a toggle state, e.g. from the platform's own state at start-up.
void SetKeyToggle(UINT vk, bool on);
// Shift, Ctrl and Alt as the key event being translated has them, else
// as the held-key table has them.
void GetModifierState(bool& shift, bool& ctrl, bool& alt);
// Forgets every held key (after focus leaves the program, and for tests).
void ResetKeyTable();
}  // namespace stitchora::win
