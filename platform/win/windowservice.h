// Serving the window system while the program is busy on its user-interface
// thread. The desktop paints a window only when the program answers it:
// a window shown, uncovered, moved or sized while the program sleeps or
// works stays black or stale on the screen until the events are handled.
// These calls handle what the window system asks (exposure, the window
// manager's placing and sizing, the painting and its delivery to the
// screen) and nothing else: the person's keys and clicks, a request to
// close a window, timers, sockets and the program's own posted messages
// wait until the program is ready for them, in their order.
#pragma once

class CWnd;

namespace stitchora::win {

// Serves the window system for the given time, then returns.
void ServeWindowSystemFor(int milliseconds);
// Serves what the window system has asked for until now, without waiting.
void ServeWindowSystem();
// Between two steps of a long drawing or other work on the user-interface
// thread: copies what a paint in progress has drawn so far to the screen
// (CWnd::ShowPaintInProgress) and serves the window system, at most every
// few hundredths of a second however often it is called.
void ShowWorkInProgress();
// Whether a key (Windows virtual-key code) is held now, for work that
// polls the keyboard on the user-interface thread while the program's input
// waits (Esc and the keypad's plus and minus of the slow display): the X11
// desktop's keyboard when the program runs on it (KeyDownOnDesktop), else
// the keys the program has seen (GetAsyncKeyState).
bool KeyHeldNow(int virtualKey);
// Serves the window system until the top-level window of pWnd, just shown,
// is on the screen and painted, or at most the given time: a window is
// never left black while the program goes on working.
void PaintShownWindow(CWnd* pWnd, int maxMilliseconds = 1000);
}  // namespace stitchora::win
