// The desktop of the suite. Compiled apart from the suite's batches: the X11
// headers define macros (None, Bool, Status...) that other files use as
// names, so the Qt headers come first and nothing else follows.
#include "tests/desktop/desktop.h"

#include "tests/support/xvfb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QToolTip>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "machine/digitizerreports.h"
#include "platform/win/inputinjection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

// Runs a private X server with a window manager on it and drives the test program there by
// injected pointer and key events. One shared state holds the two processes, the tests' own X
// connection and the pointer injector: Start fills it, Stop empties it, and without a connection
// the input and query functions do nothing or return an empty result. Input goes out through the X
// server and comes back over Qt's connection, so it is followed by a spell of event processing in
// this same thread. What the window manager thinks is read from properties it keeps on the root
// window and on its clients.
extern char** environ;

namespace desktop {

namespace {

// The size serves twice: Xvfb's screen is made with it, and MoveTo scales its points against it.
// The two uses have to agree, or the pointer lands beside its target.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;

// Holds what Stop has to release. A process id of -1 means there is none, and an empty display is
// the mark by which Start knows that nothing runs yet.
struct State {
    pid_t server = -1;
    pid_t manager = -1;
    std::string display;
    ::Display* x = nullptr;  // the tests' own connection: keys and queries
    std::unique_ptr<stitchora::win::CInputInjector> pointer;
};

State& S() {
    static State state;
    return state;
}

// Spawns a program with its output in a log file (or nowhere); -1 when it
// cannot be started.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& log) {
    // The actions run in the child, in the order they are added: descriptor 1 is opened first,
    // then 2 becomes a copy of it, so errors and output share one file. O_APPEND adds to a log
    // left from an earlier run.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = log.empty() ? std::string("/dev/null") : log;
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The pointers lead into the strings of argv and env, so both vectors must stay unchanged
    // until the spawn returns. Each list ends in a null pointer, which is how the call finds its
    // end.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    // The program is looked up in PATH when its name has no slash. The result is an error number,
    // not -1 with errno, so 0 alone means a child exists.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// The test's environment with NAME=VALUE settings put over it.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    // Keyed by name, so a later setting replaces an earlier one and no name occurs twice. Only the
    // first '=' divides: "LSAN_OPTIONS=suppressions=x" is the name LSAN_OPTIONS with the value
    // "suppressions=x".
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        const size_t eq = s.find('=');
        if (eq != std::string::npos) vars[s.substr(0, eq)] = s;
    }
    for (const std::string& s : extra) {
        const size_t eq = s.find('=');
        if (eq != std::string::npos) vars[s.substr(0, eq)] = s;
    }
    std::vector<std::string> out;
    for (const auto& [name, setting] : vars) out.push_back(setting);
    return out;
}

// Asks politely, gives the process five seconds, then kills it; either way it is waited for, so no
// zombie is left. The guard matters because kill() takes 0 and -1 as whole groups of processes.
// Setting the id to -1 makes a second call harmless.
void Reap(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    if (!WaitForExit(pid, 5000)) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    pid = -1;
}

Atom AtomOf(const char* name) { return XInternAtom(S().x, name, False); }

// A window property of 32-bit items (as longs, the way Xlib hands them).
std::vector<unsigned long> CardinalProperty(Window w, const char* name, Atom type) {
    // The length of 4096 counts 32-bit units, so at most that many items are read. A property that
    // is absent, or of another type than asked for, gives an empty list. Xlib hands each item over
    // as a long, 8 bytes wide on 64-bit Linux, hence the cast.
    std::vector<unsigned long> out;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(S().x, w, AtomOf(name), 0, 4096, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        out.assign(items, items + count);
    }
    if (data) XFree(data);
    return out;
}

// The length here is 1024 units of 32 bits, so up to 4096 bytes of title. The UTF-8 name comes
// first; the older WM_NAME is asked for only when that is missing or empty.
std::string TextProperty(Window w) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(S().x, w, AtomOf("_NET_WM_NAME"), 0, 1024, False, AtomOf("UTF8_STRING"), &actual, &format,
                           &count, &after, &data) == Success &&
        data && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    if (!text.empty()) return text;
    char* name = nullptr;
    if (XFetchName(S().x, w, &name) && name) {
        text = name;
        XFree(name);
    }
    return text;
}

// A window manager that follows the EWMH standard puts the id of a window of its own into this
// root property once it has taken the screen. Until then the list is empty, which is what Start
// polls for.
bool WindowManagerRuns() {
    if (!S().x) return false;
    const auto check = CardinalProperty(DefaultRootWindow(S().x), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !check.empty() && check.front() != 0;
}

// Holds the whole test run up only as long as needed: the input reaches
// the program through the X server and Qt's own connection.
void Settle() { Pump(30); }

}  // namespace

// ---------------------------------------------------------------- the desktop

bool Start(std::string& failure) {
    // A second call while the desktop runs changes nothing. Each failure below goes through Stop,
    // which copes with a half-built state, so a later Start begins afresh.
    State& s = S();
    if (!s.display.empty()) return true;
    std::filesystem::create_directories(ShotFolder());
    s.display = testsupport::StartXvfb(kScreenWidth, kScreenHeight, 30000, s.server, failure);
    if (s.display.empty()) {
        Stop();
        return false;
    }
    // Has to come before the window manager is spawned: EnvironmentWith copies the environment at
    // that moment, and openbox finds its screen by DISPLAY.
    setenv("DISPLAY", s.display.c_str(), 1);
    s.x = XOpenDisplay(s.display.c_str());
    if (!s.x) {
        failure = "the X server " + s.display + " does not take connections";
        Stop();
        return false;
    }
    s.manager = Spawn({"openbox", "--sm-disable"}, EnvironmentWith({}), ShotFolder() + "/openbox.log");
    if (s.manager < 0) {
        failure = "openbox is not installed (scripts/deps installs it)";
        Stop();
        return false;
    }
    QElapsedTimer t;
    t.start();
    // Sleeps instead of pumping, as no Qt application exists yet. If openbox has ended, waitpid
    // has already collected it, so its id is dropped at once; Stop must not signal a number the
    // system may have given to another process.
    while (!WindowManagerRuns() && t.elapsed() < 30000) {
        int status = 0;
        if (::waitpid(s.manager, &status, WNOHANG) == s.manager) {
            s.manager = -1;
            break;
        }
        ::usleep(20000);
    }
    // The loop ends on success, on timeout or on openbox's exit; asking once more tells the first
    // from the others.
    if (!WindowManagerRuns()) {
        failure = "openbox did not take the screen (see " + ShotFolder() + "/openbox.log)";
        Stop();
        return false;
    }
    s.pointer = stitchora::win::OpenXTestInjector(s.display.c_str());
    if (!s.pointer) {
        failure = "the X server has no XTest extension";
        Stop();
        return false;
    }
    return true;
}

// The order matters: the server goes last, after its clients. Closing a connection whose server is
// gone is a fatal I/O error to Xlib, and that ends the whole test program.
void Stop() {
    State& s = S();
    s.pointer.reset();
    Reap(s.manager);
    if (s.x) {
        XCloseDisplay(s.x);
        s.x = nullptr;
    }
    Reap(s.server);
    s.display.clear();
}

const std::string& Display() { return S().display; }

std::string ShotFolder() { return STITCHORA_DESKTOP_SHOTS; }

// ---------------------------------------------------------------- input

QPoint Pointer() {
    if (!S().x) return {};
    Window root = 0, child = 0;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(S().x, DefaultRootWindow(S().x), &root, &child, &rx, &ry, &wx, &wy, &mask);
    return {rx, ry};
}

// Goes in four equal steps and pumps after each, so the program sees motion on the way and not one
// jump. From (0, 0) to (640, 500) it passes (160, 125), (320, 250) and (480, 375); the last step
// adds the full difference and so hits the target exactly.
void MoveTo(QPoint global) {
    if (!S().pointer) return;
    const QPoint from = Pointer();
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        const QPoint at = from + (global - from) * i / kSteps;
        const POINT abs = NormaliseInjectionPoint(POINT{at.x(), at.y()}, kScreenWidth, kScreenHeight);
        S().pointer->MoveTo(abs.x, abs.y);
        Pump(10);
    }
    Settle();
}

namespace {
// Any number other than 2 or 3 counts as the left button.
int InjectorButton(int button) {
    using stitchora::win::CInputInjector;
    return button == 3 ? CInputInjector::kRight : button == 2 ? CInputInjector::kMiddle : CInputInjector::kLeft;
}
}  // namespace

// The button stays down until Release. Settling in between lets the program handle the press
// before the next event arrives.
void Press(int button) {
    if (S().pointer) S().pointer->Button(InjectorButton(button), true);
    Settle();
}

void Release(int button) {
    if (S().pointer) S().pointer->Button(InjectorButton(button), false);
    Settle();
}

void Click(int button) {
    Press(button);
    Release(button);
}

void ClickAt(QPoint global, int button) {
    MoveTo(global);
    Click(button);
}

namespace {
// The key code of a key symbol and whether Shift makes it.
bool KeyOf(KeySym sym, KeyCode& code, bool& shift) {
    // Shift is needed when the plain key gives another symbol and the shifted one gives this. For
    // 'a' level 0 matches and shift is false; for 'A' level 0 gives 'a' and level 1 gives 'A', so
    // shift is true. Code 0 means that no key makes the symbol.
    code = XKeysymToKeycode(S().x, sym);
    if (code == 0) return false;
    shift = XkbKeycodeToKeysym(S().x, code, 0, 0) != sym && XkbKeycodeToKeysym(S().x, code, 0, 1) == sym;
    return true;
}

// The last argument of the fake event is a delay in milliseconds; CurrentTime is 0, so there is
// none. XSync waits until the server has taken the event, which keeps keys in order.
void FakeKey(KeyCode code, bool down) {
    XTestFakeKeyEvent(S().x, code, down ? True : False, CurrentTime);
    XSync(S().x, False);
}
}  // namespace

void Key(const std::string& chord) {
    if (!S().x) return;
    // Every key pressed stays down until the whole chord is, then all are let go in reverse.
    // "ctrl+a" gives Control_L down, a down, a up, Control_L up.
    std::vector<KeyCode> held;
    size_t start = 0;
    for (;;) {
        // Searching from start + 1 gives a part at least one character before its '+'. In
        // "ctrl+F4" the sign is at 4, the first part is "ctrl", and the next starts at 5 and runs
        // to the end.
        const size_t plus = chord.find('+', start + 1);
        std::string name = chord.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        if (name == "ctrl") name = "Control_L";
        else if (name == "shift") name = "Shift_L";
        else if (name == "alt") name = "Alt_L";
        const KeySym sym = XStringToKeysym(name.c_str());
        KeyCode code = 0;
        bool shift = false;
        if (sym != NoSymbol && KeyOf(sym, code, shift)) {
            if (shift) {
                const KeyCode s = XKeysymToKeycode(S().x, XK_Shift_L);
                FakeKey(s, true);
                held.push_back(s);
            }
            FakeKey(code, true);
            held.push_back(code);
        } else {
            // An unknown name is reported and skipped; the other keys of the chord are still
            // pressed.
            std::fprintf(stderr, "desktop: no key %s\n", name.c_str());
        }
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it) FakeKey(*it, false);
    Settle();
}

void Type(const std::string& text) {
    for (const char c : text) {
        // Printable ASCII characters are their own key symbols.
        const KeySym sym = c == ' ' ? XK_space : static_cast<KeySym>(static_cast<unsigned char>(c));
        KeyCode code = 0;
        bool shift = false;
        // A character no key makes is left out without a message, and the rest of the text goes
        // on.
        if (!S().x || !KeyOf(sym, code, shift)) continue;
        const KeyCode s = XKeysymToKeycode(S().x, XK_Shift_L);
        if (shift) FakeKey(s, true);
        FakeKey(code, true);
        FakeKey(code, false);
        if (shift) FakeKey(s, false);
        Pump(5);
    }
    Settle();
}

void HoldKey(const std::string& name, int ms) {
    if (!S().x) return;
    const KeySym sym = XStringToKeysym(name.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(S().x, sym);
    if (code == 0) {
        std::fprintf(stderr, "desktop: no key %s\n", name.c_str());
        return;
    }
    // Events run while the key is down, so the program can react to it during the hold. Shift is
    // not added here, unlike in Key and Type.
    FakeKey(code, true);
    Pump(ms);
    FakeKey(code, false);
    Settle();
}

// ---------------------------------------------------------------- waiting

bool WaitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        // The condition is tested before the clock, so it is tested at least once even with ms 0,
        // and once more after the last pump. It runs many times and should bear that.
        if (done()) return true;
        if (t.elapsed() >= ms) return false;
        Pump(10);
    }
}

void Pump(int ms) {
    QElapsedTimer t;
    t.start();
    // At least one round of events runs, even for 0 milliseconds. The short sleep keeps the wait
    // from taking a whole processor.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (t.elapsed() < ms) QThread::usleep(2000);
    } while (t.elapsed() < ms);
}

// ---------------------------------------------------------------- the window manager's view

std::vector<ManagedWindow> ManagedWindows() {
    std::vector<ManagedWindow> out;
    if (!S().x) return out;
    XSync(S().x, False);
    const Window root = DefaultRootWindow(S().x);
    for (const unsigned long w : CardinalProperty(root, "_NET_CLIENT_LIST", XA_WINDOW)) {
        ManagedWindow m;
        m.id = w;
        m.title = TextProperty(w);
        XWindowAttributes a{};
        if (XGetWindowAttributes(S().x, w, &a)) {
            int x = 0, y = 0;
            Window child = 0;
            // The window manager puts a client inside a frame window, so the attributes' own x and
            // y may be relative to that frame. Translating the client's corner (0, 0) to the root
            // gives its place on the screen.
            XTranslateCoordinates(S().x, w, root, 0, 0, &x, &y, &child);
            m.frame = QRect(x, y, a.width, a.height);
            m.viewable = a.map_state == IsViewable;
        }
        const auto pid = CardinalProperty(w, "_NET_WM_PID", XA_CARDINAL);
        if (!pid.empty()) m.pid = static_cast<pid_t>(pid.front());
        out.push_back(m);
    }
    return out;
}

std::vector<std::string> WindowTypes(unsigned long id) {
    std::vector<std::string> out;
    if (!S().x) return out;
    for (const unsigned long atom : CardinalProperty(id, "_NET_WM_WINDOW_TYPE", XA_ATOM)) {
        char* name = XGetAtomName(S().x, atom);
        if (!name) continue;
        out.emplace_back(name);
        XFree(name);
    }
    return out;
}

std::vector<long> FrameExtents(unsigned long id) {
    std::vector<long> out;
    if (!S().x) return out;
    for (const unsigned long v : CardinalProperty(id, "_NET_FRAME_EXTENTS", XA_CARDINAL)) out.push_back(static_cast<long>(v));
    return out;
}

bool WaitForManagedWindow(const std::string& titlePart, int ms, ManagedWindow* found) {
    // The first match in the window manager's list wins, and an empty titlePart matches any
    // window. found is written only on success.
    return WaitUntil(
        [&] {
            for (const ManagedWindow& m : ManagedWindows())
                if (m.title.find(titlePart) != std::string::npos) {
                    if (found) *found = m;
                    return true;
                }
            return false;
        },
        ms);
}

void AskToClose(unsigned long id) {
    if (!S().x) return;
    XEvent e{};
    // The message names the window but is sent to the root with the substructure masks, since that
    // is where a window manager listens. On return the request has only reached the server; the
    // window may still be open, so a caller has to wait for it to go.
    e.xclient.type = ClientMessage;
    e.xclient.window = id;
    e.xclient.message_type = AtomOf("_NET_CLOSE_WINDOW");
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2;  // from a pager or task bar: a person's request
    XSendEvent(S().x, DefaultRootWindow(S().x), False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
    XSync(S().x, False);
}

unsigned long ActiveWindow() {
    if (!S().x) return 0;
    const auto active = CardinalProperty(DefaultRootWindow(S().x), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? 0 : active.front();
}

// ---------------------------------------------------------------- the program's windows

QString ShownToolTip() { return QToolTip::isVisible() ? QToolTip::text() : QString(); }

QString WaitForToolTip(int ms) {
    QString text;
    WaitUntil(
        [&] {
            // Kept from inside the condition, so the text returned is the very one that ended the
            // wait, even if the tooltip vanishes right after.
            text = ShownToolTip();
            return !text.isEmpty();
        },
        ms);
    return text;
}

// ---------------------------------------------------------------- pictures

std::string Screenshot(const std::string& name) {
    const std::string path = ShotFolder() + "/" + name + ".png";
    // Gives pending painting time to reach the screen before the grab. The path is returned
    // whether or not the picture could be saved.
    Pump(50);
    if (QScreen* screen = QGuiApplication::primaryScreen()) screen->grabWindow(0).save(QString::fromStdString(path));
    return path;
}

QImage ScreenPicture() {
    if (!S().x) return {};
    const Window root = DefaultRootWindow(S().x);
    XWindowAttributes a{};
    if (!XGetWindowAttributes(S().x, root, &a)) return {};
    XImage* shot = XGetImage(S().x, root, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                             AllPlanes, ZPixmap);
    if (!shot) return {};
    QImage picture(a.width, a.height, QImage::Format_RGB32);
    // The 24-bit screen of the suite comes as 32-bit pixels in the
    // program's own byte order: whole lines at once.
    const bool sameLayout = shot->bits_per_pixel == 32 && shot->byte_order == LSBFirst && shot->red_mask == 0xFF0000 &&
                            shot->green_mask == 0xFF00 && shot->blue_mask == 0xFF;
    for (int y = 0; y < a.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // The server's lines may be padded, so the source advances by bytes_per_line while only
        // width pixels are copied. Setting the top byte below makes each pixel opaque, as the
        // server need not fill it.
        if (sameLayout) std::memcpy(line, shot->data + static_cast<long>(y) * shot->bytes_per_line, sizeof(QRgb) * static_cast<size_t>(a.width));
        for (int x = 0; x < a.width; ++x)
            line[x] = (sameLayout ? line[x] : static_cast<QRgb>(XGetPixel(shot, x, y))) | 0xFF000000u;
    }
    XDestroyImage(shot);
    return picture;
}

double NonBlackShare(const QImage& picture, const QRect& area) {
    // Cutting the area to the picture keeps the line reads inside it, and a non-empty rest means
    // at least one pixel is seen, so the division never meets zero. A 3 by 3 area at the corner
    // samples x and y at 0 and 2: four pixels, and one lit gives 0.25.
    const QRect on = area.intersected(picture.rect());
    if (on.isEmpty() || picture.format() != QImage::Format_RGB32) return 0;
    // Every other pixel of every other line: the share, quickly enough to
    // look at the screen many times a second.
    long lit = 0, seen = 0;
    for (int y = on.top(); y <= on.bottom(); y += 2) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = on.left(); x <= on.right(); x += 2, ++seen)
            if ((line[x] & 0xFFFFFFu) != 0) ++lit;
    }
    return static_cast<double>(lit) / static_cast<double>(seen);
}

// ---------------------------------------------------------------- the program as a process

pid_t StartProgram(const std::vector<std::string>& args, const std::vector<std::string>& extra, const std::string& log) {
    std::vector<std::string> argv = {STITCHORA_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    // The program carries no leak suppressions of its own: on a real X
    // display the D-Bus library keeps its connection block until the end,
    // which the test programs exempt the same way (tests/support/leakcheck.cpp).
    const std::string suppressions = ShotFolder() + "/lsan.supp";
    if (FILE* f = std::fopen(suppressions.c_str(), "w")) {
        std::fputs("leak:libdbus-1.so\nleak:libfontconfig.so\n", f);
        std::fclose(f);
    }
    // The order decides who wins, since EnvironmentWith keeps the last setting of a name: extra
    // may replace LSAN_OPTIONS, but not DISPLAY or the platform, which are added after it.
    std::vector<std::string> env = {"LSAN_OPTIONS=suppressions=" + suppressions};
    env.insert(env.end(), extra.begin(), extra.end());
    env.push_back("DISPLAY=" + S().display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    return Spawn(argv, EnvironmentWith(env), ShotFolder() + "/" + log);
}

// A true result also means that the process is collected, so its id must not be signalled
// afterwards. An error from waitpid, as for a child already collected, counts as ended too.
bool WaitForExit(pid_t pid, int ms, int* status) {
    QElapsedTimer t;
    t.start();
    int st = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &st, WNOHANG);
        if (r == pid || r < 0) {
            if (status) *status = st;
            return true;
        }
        if (t.elapsed() >= ms) return false;
        // With a Qt application the test's own windows stay alive during the wait; without one, as
        // when Start fails early, there are no events to run.
        if (QCoreApplication::instance()) Pump(20);
        else ::usleep(20000);
    }
}

// The guard covers the -1 of a failed StartProgram, which kill() would take as every process it
// may signal. SIGKILL cannot be caught, so the wait needs no time limit.
void Kill(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace desktop
