// The text panel's switch buttons reach the panel through the main frame,
// to which the property bar sends its button clicks.
#include <gtest/gtest.h>

#include "tests/shell/mainframefixture.h"
#include "shell/mainframeshared.h"
#include "ui/propertybar.h"
#include "ui/textpanel.h"

namespace test_file_shell_mainframetext_test {

namespace {

using namespace mainframetest;

TEST_F(MainFrameTest, TheBarsArtTextButtonSwitchesTheDefaultOfNewTexts) {
    const int saved = g_letteringFrame.bArtTextDefault;
    g_letteringFrame.bArtTextDefault = 0;
    {
        CPropertyBar bar(frame);
        CTextBarPanel panel(&bar);
        ASSERT_EQ(1, panel.Create(nullptr, nullptr, frame, 0));
        frame->m_pPropertyBar = &bar;
        // As the bar sends a click of its button: the id, from the bar.
        frame->SendMessage(WM_COMMAND, CTextBarPanel::kArtText, reinterpret_cast<LPARAM>(bar.GetSafeHwnd()));
        EXPECT_EQ(1, g_letteringFrame.bArtTextDefault);
        // The same id from elsewhere is no click of the switch.
        frame->SendMessage(WM_COMMAND, CTextBarPanel::kArtText, 0);
        EXPECT_EQ(1, g_letteringFrame.bArtTextDefault);
        frame->m_pPropertyBar = nullptr;
        panel.DestroyControls();
    }
    g_letteringFrame.bArtTextDefault = saved;
}

}  // namespace

}  // namespace test_file_shell_mainframetext_test
