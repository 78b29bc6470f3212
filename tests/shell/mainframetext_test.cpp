// The text panel's switch buttons reach the panel through the main frame,
// to which the property bar sends its button clicks.
#include <gtest/gtest.h>

#include "tests/shell/mainframefixture.h"
#include "shell/mainframeshared.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/textpanel.h"

namespace test_file_shell_mainframetext_test {

namespace {

using namespace mainframetest;

TEST_F(MainFrameTest, TheBarsArtTextButtonSwitchesTheDefaultOfNewTexts) {
    const int saved = g_letteringFrame.bArtTextDefault;
    g_letteringFrame.bArtTextDefault = 0;
    CPropertyBar* bar = frame->GetPropertyBar();
    ASSERT_NE(nullptr, bar);
    bar->ShowTextPanel(nullptr, nullptr, frame, 0);
    ASSERT_NE(nullptr, bar->GetTextPanel());
    // As the bar sends a click of its button: the id, from the bar.
    frame->SendMessage(WM_COMMAND, CTextBarPanel::kArtText, reinterpret_cast<LPARAM>(bar->GetSafeHwnd()));
    EXPECT_EQ(1, g_letteringFrame.bArtTextDefault);
    // Without a design window the button is off: a command of the id does
    // nothing.
    frame->SendMessage(WM_COMMAND, CTextBarPanel::kArtText, 0);
    EXPECT_EQ(1, g_letteringFrame.bArtTextDefault);
    g_letteringFrame.bArtTextDefault = saved;
}

}  // namespace

}  // namespace test_file_shell_mainframetext_test
