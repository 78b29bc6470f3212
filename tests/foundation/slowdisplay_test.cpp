/*
 * Checks how a slow stitch display reacts to held keys: PaceSlowDisplay asks a global key hook and
 * then changes the delay or the stop flag in the switches that its draw context points to. The
 * fixture swaps in a hook that answers from a set of key codes and counts the questions, and
 * restores the old hook afterwards.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/helpers.h"
#include "view/drawcontext.h"

namespace test_file_foundation_slowdisplay_test {

namespace {

std::set<int> g_down;
int g_asked = 0;

bool KeysDown(int vk) {
    ++g_asked;
    return g_down.count(vk) != 0;
}

class SlowDisplayContext : public ::testing::Test {
protected:
    void SetUp() override {
        saved = g_pfnKeyDown;
        g_pfnKeyDown = KeysDown;
        g_down.clear();
        g_asked = 0;
        ctx.pSwitches = &sw;
        sw.slowDelay = 5;
    }
    void TearDown() override { g_pfnKeyDown = saved; }

    KeyDownHook saved = nullptr;
    DisplaySwitches sw;
    DrawContext ctx;
};

TEST_F(SlowDisplayContext, KeysChangeTheSwitchesOfTheContext) {
    struct Case {
        std::set<int> keys;
        int before;
        int delay;
        int stopped;
    };
    const Case cases[] = {
        {{}, 5, 5, 0},
        {{0x6D}, 5, 7, 0},        // keypad minus: longer by the step of 5
        {{0x6B}, 5, 3, 0},        // keypad plus: shorter
        {{0x6D}, 195, 200, 0},    // at most 200 ms
        {{0x6B}, 1, 1, 0},        // at least 1 ms
        {{0x6B}, 0, 1, 0},
        {{0x1B}, 5, 5, 1},        // Esc stops
        {{0x1B, 0x6D}, 5, 5, 1},  // Esc before any change
        {{0xBD}, 5, 5, 0},        // the main keyboard's minus does nothing
    };
    for (const Case& c : cases) {
        sw.slowDelay = c.before;
        // A stop left over from the previous case would make the next call return before it asks
        // for keys.
        sw.slowAborted = 0;
        g_down = c.keys;
        PaceSlowDisplay(ctx);
        EXPECT_EQ(sw.slowDelay, c.delay) << c.before;
        EXPECT_EQ(sw.slowAborted, c.stopped) << c.before;
    }
}

// Minus is held, yet neither the delay nor the question count moves: the stop flag is tested
// before the keyboard.
TEST_F(SlowDisplayContext, StoppedDisplayAsksNothing) {
    sw.slowAborted = 1;
    g_down = {0x6D};
    PaceSlowDisplay(ctx);
    EXPECT_EQ(g_asked, 0);
    EXPECT_EQ(sw.slowDelay, 5);
}

TEST_F(SlowDisplayContext, WithoutHookOrSwitchesNoKeyIsDown) {
    // Having no hook counts as having no key pressed, and a context without switches must be
    // accepted too.
    g_pfnKeyDown = nullptr;
    PaceSlowDisplay(ctx);
    EXPECT_EQ(sw.slowDelay, 5);
    EXPECT_EQ(sw.slowAborted, 0);
    DrawContext bare;
    PaceSlowDisplay(bare);  // nothing to pace
}

}  // namespace

}  // namespace test_file_foundation_slowdisplay_test
