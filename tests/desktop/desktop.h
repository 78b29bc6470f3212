// A desktop of the suite's own: an X server (Xvfb) on a free display with a
// window manager (openbox) on it. The program runs its windows there on the
// xcb platform and the tests drive it with real pointer and key events
// (XTest), as a person at the desktop would; what the window manager and
// the X server make of the windows (stacking, decorations, the list of
// managed windows, tooltips, focus) is part of what they see.
//
// The suite's environment (environment.cpp) starts the desktop before the
// Qt application exists and points DISPLAY and the per-user folders at
// private ones; every test of the suite can then use the functions below.
#pragma once
#include <sys/types.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace desktop {

// ---- the desktop ----

// Starts Xvfb and openbox and sets DISPLAY; false with the reason when
// either cannot be had.
bool Start(std::string& failure);
// Ends the window manager and the X server.
void Stop();
// ":N" of the running desktop, empty before Start.
const std::string& Display();
// The folder under the build directory where screenshots and the logs of
// the desktop's programs go.
std::string ShotFolder();

// ---- input, through the X server ----

// Moves the pointer to a point of the screen in steps, as a hand does.
void MoveTo(QPoint global);
// Presses and releases a button (1 left, 2 middle, 3 right) where the
// pointer is, or at a point after moving there.
void Click(int button = 1);
void ClickAt(QPoint global, int button = 1);
void Press(int button = 1);
void Release(int button = 1);
// Keys by their X names, joined by '+' for chords: "Return", "ctrl+a",
// "ctrl+F4", "alt+f", "Escape", "BackSpace". Modifiers: ctrl, shift, alt.
void Key(const std::string& chord);
// Types plain ASCII text key by key.
void Type(const std::string& text);
// Holds a key (by its X name) down for ms milliseconds, as a hand does,
// long enough for work that looks at the keyboard now and then.
void HoldKey(const std::string& name, int ms);
// Where the X server has the pointer now.
QPoint Pointer();

// ---- waiting ----

// Runs the program's events until done() holds or ms milliseconds pass;
// whether it held.
bool WaitUntil(const std::function<bool()>& done, int ms = 10000);
// Runs the program's events for ms milliseconds.
void Pump(int ms);

// ---- what the window manager sees ----

struct ManagedWindow {
    unsigned long id = 0;
    std::string title;  // _NET_WM_NAME, else WM_NAME
    QRect frame;        // on the screen, without the decorations
    pid_t pid = 0;      // _NET_WM_PID, 0 when unknown
    bool viewable = false;  // mapped, so on the screen unless covered
};
// The windows the window manager manages now (_NET_CLIENT_LIST).
std::vector<ManagedWindow> ManagedWindows();
// The window types a window declares (_NET_WM_WINDOW_TYPE), by their atom
// names ("_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_SPLASH"...).
std::vector<std::string> WindowTypes(unsigned long id);
// What the window manager adds around a window (_NET_FRAME_EXTENTS: left,
// right, top, bottom); empty when it says nothing.
std::vector<long> FrameExtents(unsigned long id);
// Waits for a managed window whose title contains the text (in UTF-8).
bool WaitForManagedWindow(const std::string& titlePart, int ms = 20000, ManagedWindow* found = nullptr);
// Asks the window manager to close a window, as its close button does
// (_NET_CLOSE_WINDOW).
void AskToClose(unsigned long id);
// The window the window manager has made active (_NET_ACTIVE_WINDOW), 0
// for none.
unsigned long ActiveWindow();

// ---- the program's own windows ----

// The text of the tooltip the program shows now, empty for none.
QString ShownToolTip();
// Waits for the program's tooltip; its text, empty when none came.
QString WaitForToolTip(int ms = 5000);

// ---- pictures ----

// Saves the whole screen as <ShotFolder>/<name>.png; the file's path.
std::string Screenshot(const std::string& name);
// The whole screen as the X server shows it now, read at once, without
// running the test's own events first.
QImage ScreenPicture();
// The share (0 to 1) of the pixels of an area that are not black, counted
// on every other pixel of every other line; what lies off the picture does
// not count.
double NonBlackShare(const QImage& picture, const QRect& area);

// ---- the program as a process of its own ----

// Starts the program binary with the arguments; extra holds NAME=VALUE
// settings put over the test's environment. Its output goes to
// <ShotFolder>/<log>. The process id, or -1.
pid_t StartProgram(const std::vector<std::string>& args, const std::vector<std::string>& extra, const std::string& log);
// Waits for the process to end; whether it did (its wait status in status).
bool WaitForExit(pid_t pid, int ms, int* status = nullptr);
// Ends a process that did not end by itself.
void Kill(pid_t pid);

}  // namespace desktop
