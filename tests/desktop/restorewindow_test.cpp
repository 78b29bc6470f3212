// The main window un-maximised, as a person does it with a double click on
// its title bar: the window that comes back stands with its whole frame,
// title bar included, inside the screen's available area, and its title
// bar can be grabbed and the window moved. The profile is a fresh one.
#include "tests/desktop/program.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <sstream>

namespace test_file_desktop_restorewindow_test {

using desktoptest::ProgramTest;

namespace {

// The main window as the window manager has it: its client area and its
// frame with the decorations around it.
struct Placed {
    bool found = false;
    QRect client;
    QRect frame;
    int titleHeight = 0;
};

Placed MainWindowOnScreen() {
    Placed p;
    for (const desktop::ManagedWindow& m : desktop::ManagedWindows()) {
        if (m.pid != ::getpid() || m.title.find(" - [") == std::string::npos) continue;
        const std::vector<long> e = desktop::FrameExtents(m.id);
        if (e.size() != 4) continue;
        p.found = true;
        p.client = m.frame;
        p.frame = m.frame.adjusted(static_cast<int>(-e[0]), static_cast<int>(-e[2]), static_cast<int>(e[1]),
                                   static_cast<int>(e[3]));
        p.titleHeight = static_cast<int>(e[2]);
    }
    return p;
}

std::string Describe(const QRect& r) {
    std::ostringstream s;
    s << r.width() << " x " << r.height() << " at (" << r.x() << ", " << r.y() << ")";
    return s.str();
}

// A point in the middle of the title bar.
QPoint OnTitle(const Placed& p) { return QPoint(p.frame.center().x(), p.frame.top() + p.titleHeight / 2); }

}  // namespace

TEST_F(ProgramTest, UnmaximisedMainWindowHasItsTitleBarOnTheScreenAndMoves) {
    QWidget* top = frame->Widget()->window();
    ASSERT_TRUE(desktop::WaitUntil([&] { return top->isMaximized(); }, 5000)) << "the main window is not maximised";
    Placed maximised;
    ASSERT_TRUE(desktop::WaitUntil([&] { return (maximised = MainWindowOnScreen()).found && maximised.titleHeight > 0; }, 5000))
        << "the window manager shows no title bar";
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    desktop::MoveTo(OnTitle(maximised));
    desktop::Click();
    desktop::Pump(60);
    desktop::Click();
    ASSERT_TRUE(desktop::WaitUntil([&] { return !top->isMaximized(); }, 5000)) << "the double click did not restore";
    // The window manager and the program settle the restored window.
    Placed restored;
    const bool inside = desktop::WaitUntil(
        [&] {
            restored = MainWindowOnScreen();
            return restored.found && area.contains(restored.frame);
        },
        5000);
    desktop::Pump(300);
    restored = MainWindowOnScreen();
    desktop::Screenshot("restorewindow_restored");
    EXPECT_TRUE(inside) << "the frame is " << Describe(restored.frame) << ", the screen's area "
                        << Describe(area);
    ASSERT_GT(restored.titleHeight, 0);

    // Grabbed by the title and moved down and to the right.
    const QPoint grab = OnTitle(restored);
    ASSERT_TRUE(area.contains(grab)) << "the title bar is off the screen";
    const QPoint by(120, 80);
    desktop::MoveTo(grab);
    desktop::Press();
    desktop::MoveTo(grab + by / 2);
    desktop::MoveTo(grab + by);
    desktop::Release();
    Placed moved;
    const bool followed = desktop::WaitUntil(
        [&] {
            moved = MainWindowOnScreen();
            return moved.found && (moved.client.topLeft() - restored.client.topLeft() - by).manhattanLength() <= 2;
        },
        5000);
    desktop::Pump(300);
    desktop::Screenshot("restorewindow_moved");
    EXPECT_TRUE(followed) << "the window did not follow its title bar: " << Describe(restored.client) << " became "
                          << Describe(moved.client);
}

}  // namespace test_file_desktop_restorewindow_test
