// The desktop's input injection through XTest, on an X server of the test's
// own. Compiled apart from the suite's batches: the X11 headers define
// macros that other files use as names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "machine/digitizerreports.h"
#include "platform/win/inputinjection.h"
#include "tests/support/xvfb.h"

extern char** environ;

namespace test_file_platform_win_xtestinjection_test {

namespace {

// Xvfb started on a free display for this file's tests.
class OwnXServer {
public:
    // Started in the body, because the call also fills m_pid and m_failure, which must already be
    // constructed. An empty display name means that no server came up.
    OwnXServer() { m_display = testsupport::StartXvfb(1280, 1024, 20000, m_pid, m_failure); }
    ~OwnXServer() {
        // The id stays -1 if no server was started, and kill with -1 would signal every process
        // the user may signal. Waiting afterwards collects the ended child, so no zombie remains.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
    }
    const std::string& Display() const { return m_display; }
    const std::string& Failure() const { return m_failure; }

private:
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_failure;
};

}  // namespace

TEST(XTestInjection, AbsoluteCoordinatesBecomeTheNearestPixel) {
    struct Case {
        int absolute, extent, pixel;
    };
    // The scale is rounded and then held inside the extent. 32767 of 1280 comes to about 639.98
    // and must give 640, where cutting off would give 639. 65535 stays on the last pixel, 1279;
    // 70000 and -5 go to the edges, and an extent of 0 gives 0.
    const Case cases[] = {{0, 1280, 0}, {32767, 1280, 640}, {32767, 1024, 512}, {65535, 1280, 1279},
                          {13653, 1920, 400}, {18204, 1080, 300}, {70000, 800, 799}, {-5, 800, 0}, {100, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(stitchora::win::AbsoluteToPixel(c.absolute, c.extent), c.pixel) << c.absolute << " of " << c.extent;
}

TEST(XTestInjection, PointerAndButtonsReachTheServer) {
    OwnXServer server;
    // A machine without a usable server skips the test instead of failing it.
    if (server.Display().empty()) GTEST_SKIP() << "no X server for the test: " << server.Failure();
    ::Display* dpy = XOpenDisplay(server.Display().c_str());
    ASSERT_NE(dpy, nullptr);
    const Window root = DefaultRootWindow(dpy);
    // Covers the whole screen from the origin, so every click lands in it and its coordinates
    // equal those of the root window.
    const Window win = XCreateSimpleWindow(dpy, root, 0, 0, 1280, 1024, 0, 0, 0);
    // Chosen before mapping, or the MapNotify awaited below could be missed.
    XSelectInput(dpy, win, ButtonPressMask | ButtonReleaseMask | StructureNotifyMask);
    XMapWindow(dpy, win);
    // Waits until the window is mapped; a button pressed earlier would not be delivered to it.
    for (XEvent e;;) {
        XNextEvent(dpy, &e);
        if (e.type == MapNotify) break;
    }

    auto injector = stitchora::win::OpenXTestInjector(server.Display().c_str());
    ASSERT_NE(injector, nullptr);
    // MoveTo takes absolute coordinates, so the pixel is converted first and has to come back as
    // 640, 512.
    const POINT abs = NormaliseInjectionPoint(POINT{640, 512}, 1280, 1024);
    ASSERT_TRUE(injector->MoveTo(abs.x, abs.y));
    Window rootReturn = 0, child = 0;
    int rootX = -1, rootY = -1, winX = 0, winY = 0;
    unsigned int mask = 0;
    // Asks the server over the test's own connection, so the move must really have been sent.
    ASSERT_TRUE(XQueryPointer(dpy, root, &rootReturn, &child, &rootX, &rootY, &winX, &winY, &mask));
    EXPECT_EQ(rootX, 640);
    EXPECT_EQ(rootY, 512);

    ASSERT_TRUE(injector->Button(stitchora::win::CInputInjector::kLeft, true));
    ASSERT_TRUE(injector->Button(stitchora::win::CInputInjector::kLeft, false));
    XEvent press, release;
    // Blocks until the event arrives, so no delay is needed after the injection.
    XWindowEvent(dpy, win, ButtonPressMask, &press);
    XWindowEvent(dpy, win, ButtonReleaseMask, &release);
    EXPECT_EQ(press.xbutton.button, 1u);
    EXPECT_EQ(press.xbutton.x, 640);
    EXPECT_EQ(press.xbutton.y, 512);
    EXPECT_EQ(release.xbutton.button, 1u);
    // Keys the digitizer does not type are refused.
    EXPECT_TRUE(injector->Key(0x1B, true));
    EXPECT_TRUE(injector->Key(0x1B, false));
    EXPECT_FALSE(injector->Key(0x41, true));
    // Released while the server is still running; the server object ends last.
    injector.reset();
    XCloseDisplay(dpy);
}

}  // namespace test_file_platform_win_xtestinjection_test
