// Typed text and the text an input method is composing.
//
// Characters reach a window as WM_CHAR, one message per character (its
// Unicode value), whether a key carries them (a plain key, a key of a
// keyboard layout that types whole CJK characters, text sent by a program)
// or an input method commits them. While an input method composes (the
// letters typed before a candidate is chosen), the composition shows at
// the window's caret, underlined, as the desktop's composition window
// shows it where the window draws nothing of its own.
#pragma once
#include <functional>

#include "platform/base/cstring.h"
#include "platform/win/winmsg.h"

class CWnd;
class QInputMethodEvent;
class QRect;
class QString;

namespace stitchora::win {

// Whether the window is still there after a message it handled.
using WindowAlive = std::function<bool()>;

// Sends the text to the window as WM_CHAR messages (Delete, which has no
// character, is left out); false when the window went while it read them.
bool SendTypedText(CWnd* wnd, const QString& text, LPARAM lParam, const WindowAlive& alive);

// Takes an input method's event for the window: its commit string is
// typed, its composition shown at the caret (caretRect, client pixels).
void TakeInputMethodEvent(CWnd* wnd, const QInputMethodEvent& event, const QRect& caretRect,
                          const WindowAlive& alive);
// Draws the window's composition over a paint of the dirty area.
void DrawCompositionOver(CWnd* wnd, const QRect& dirty, const QRect& caretRect);
// The window's composition goes (focus lost, caret or window gone).
void EndComposition(const CWnd* wnd);
// The text being composed in the window (UTF-8), empty when none.
CString CompositionText(const CWnd* wnd);

}  // namespace stitchora::win
