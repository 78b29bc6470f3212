// The keyboard after a menu of the menu bar: 窗口 opened with Alt+W or
// with a click and closed with Esc gives the keys back to the design, so
// that the very next Ctrl+Tab brings the other design window forward.
#include "tests/desktop/program.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace test_file_desktop_menukeyboard_test {

using desktoptest::ProgramTest;

namespace {

// One way of opening the window menu. The name serves three uses: the printed parameter, the
// test's suffix and part of the screenshot names.
struct Opening {
    const char* name;
    bool byClick;  // else Alt+W
};

const Opening kOpenings[] = {{"alt_w", false}, {"click", true}};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Opening;
// without it a failure would print the struct's raw bytes.
void PrintTo(const Opening& o, std::ostream* os) { *os << o.name; }

}  // namespace

// Each opening runs as a test of its own, with a freshly started program, so the click case
// inherits no focus from the Alt+W case.
class MenuKeyboardTest : public ProgramTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(MenuKeyboardTest, EscGivesTheKeysBackToTheDesign) {
    const Opening& o = GetParam();
    CMDIChildWnd* first = frame->MDIGetActive();
    ASSERT_NE(first, nullptr);
    desktop::Key("ctrl+n");
    // The active child may be null while the new one is being made, so a change alone is not
    // enough: it must be non-null and different.
    ASSERT_TRUE(desktop::WaitUntil([&] { return frame->MDIGetActive() && frame->MDIGetActive() != first; }, 5000))
        << "no second design";
    CMDIChildWnd* second = frame->MDIGetActive();
    desktop::Pump(300);

    auto* window = qobject_cast<QMainWindow*>(frame->Widget());
    ASSERT_NE(window, nullptr);
    QMenuBar* bar = window->menuBar();
    QAction* windowMenu = nullptr;
    // QAction::text() keeps the ampersand of the mnemonic, so the label is compared with it. No
    // match leaves null, which the assertion below catches.
    for (QAction* a : bar->actions())
        if (a->text() == QString::fromUtf8("窗口(&W)")) windowMenu = a;
    ASSERT_NE(windowMenu, nullptr);
    ASSERT_NE(windowMenu->menu(), nullptr);
    if (o.byClick) desktop::ClickAt(bar->mapToGlobal(bar->actionGeometry(windowMenu).center()));
    else desktop::Key("alt+w");
    ASSERT_TRUE(desktop::WaitUntil([&] { return windowMenu->menu()->isVisible(); }, 3000)) << "the menu did not open";
    desktop::Pump(200);
    desktop::Screenshot(std::string("menukeyboard_") + o.name + "_open");
    desktop::Key("Escape");
    ASSERT_TRUE(desktop::WaitUntil([&] { return !windowMenu->menu()->isVisible(); }, 3000)) << "Esc left the menu open";
    desktop::Pump(300);
    desktop::Screenshot(std::string("menukeyboard_") + o.name + "_after_esc");
    EXPECT_FALSE(bar->hasFocus()) << "the menu bar keeps the keyboard";

    desktop::Key("ctrl+Tab");
    // Kept in a variable so that the screenshot is taken before a failure is reported.
    const bool switched = desktop::WaitUntil([&] { return frame->MDIGetActive() == first; }, 3000);
    desktop::Screenshot(std::string("menukeyboard_") + o.name + "_ctrl_tab");
    EXPECT_TRUE(switched) << "Ctrl+Tab after the menu did not bring the other design forward";
    EXPECT_NE(frame->MDIGetActive(), second);
}

// GoogleTest accepts only letters, digits and underscores in these suffixes, hence alt_w and not
// alt+w.
INSTANTIATE_TEST_SUITE_P(Openings, MenuKeyboardTest, ::testing::ValuesIn(kOpenings),
                         [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.name); });

}  // namespace test_file_desktop_menukeyboard_test
