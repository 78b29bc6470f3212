// The tip window: kept on the screen, shown for the latest request after
// its delay, hidden by the pointer, and the thread colour bar's tip naming
// the colour under the pointer in the started program.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win/sysinfo.h"
#include "shell/tipwnd.h"
#include "ui/bars/colorbar.h"
#include "tests/support/dialog_driver.h"
#include "tests/shell/menudriving.h"

#include <QCursor>
#include <QElapsedTimer>

namespace test_file_shell_tipwnd_test {

namespace {

using namespace apptest;

// Runs the message loop until the condition holds or two seconds passed.
template <class Condition>
bool RunUntil(Condition done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition met in the last pass still counts even when
    // the two seconds have run out.
    return done();
}

// Only the owner window is made here; each test creates the tip itself, which lets one test use a
// tip that has no window yet.
class TipWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(owner.Create(nullptr, "", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0)); }
    void TearDown() override {
        // A test that never called Create leaves the tip without a window. The tip goes before the
        // owner it was created with.
        if (tip.GetSafeHwnd()) tip.DestroyWindow();
        owner.DestroyWindow();
    }
    CWnd owner;
    CTipWnd tip;
};

TEST_F(TipWindow, ARequestBeforeItIsMadeDoesNothing) {
    tip.ShowTip(10, 10, "7", 0);
    // A delay of 0 and a real delay are both tried, as neither may make a window or keep the text.
    tip.ShowTip(10, 10, "7", 500);
    EXPECT_EQ(tip.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(tip.GetShownText().IsEmpty());
}

TEST_F(TipWindow, ATipAtTheScreensCornerMovesWhollyOntoIt) {
    ASSERT_TRUE(tip.Create(&owner));
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    // One pixel from the right and bottom edges, any larger tip would stick out unless it is
    // moved.
    tip.ShowTip(w - 1, h - 1, "100", 0);
    ASSERT_TRUE(tip.IsWindowVisible());
    CRect r;
    tip.GetWindowRect(&r);
    // Without a real width, an empty window would pass the edge checks below.
    EXPECT_GT(r.Width(), 8);
    EXPECT_LE(r.right, w);
    EXPECT_LE(r.bottom, h);
    EXPECT_GE(r.left, 0);
}

TEST_F(TipWindow, TwoQuickRequestsShowOnlyTheSecondAfterItsDelay) {
    ASSERT_TRUE(tip.Create(&owner));
    tip.ShowTip(100, 100, "1", 500);
    // The x differs as well as the text, so the checks below tell whose place was used: 120, not
    // 100.
    tip.ShowTip(120, 100, "2", 500);
    EXPECT_FALSE(tip.IsWindowVisible()) << "not before the delay";
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(RunUntil([&] { return tip.IsWindowVisible(); }));
    // The clock starts just after the request, so slightly under 500 ms can be measured; 450
    // leaves room for that.
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_EQ(std::string(tip.GetShownText()), "2");
    CRect r;
    tip.GetWindowRect(&r);
    EXPECT_EQ(r.left, 120);
}

TEST_F(TipWindow, ThePointerOnTheTipHidesIt) {
    ASSERT_TRUE(tip.Create(&owner));
    tip.ShowTip(100, 100, "3", 0);
    ASSERT_TRUE(tip.IsWindowVisible());
    testsupport::MouseAt(&tip, QEvent::MouseMove, QPoint(2, 2), Qt::NoButton);
    EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(TipWindow, TheSameTextAfterHidingShowsAgain) {
    ASSERT_TRUE(tip.Create(&owner));
    tip.ShowTip(100, 100, "5", 0);
    // Hidden from outside, so a tip that skipped a request merely because its text was unchanged
    // would stay hidden.
    tip.ShowWindow(SW_HIDE);
    tip.ShowTip(100, 100, "5", 0);
    EXPECT_TRUE(tip.IsWindowVisible());
}

// In the started program: the pointer over colour cell 3 of the colour bar.
TEST_F(StartedProgram, TheColourBarNamesTheColourUnderThePointer) {
    CColorBar& bar = frame->GetColorBar();
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);
    CColorPanelDlg& panel = bar.GetPanel();
    int col = 0, row = 0;
    // Colours count from 0 here, so index 2 is the cell whose tip reads "3".
    ASSERT_TRUE(colorgrid::SlotOfColour(panel.CurrentGrid(), panel.GetFirst(), 2, col, row));
    const CPoint centre = colorgrid::SlotRect(col, row).CenterPoint();
    const QPoint cell(centre.x, centre.y);
    testsupport::MouseAt(&panel, QEvent::MouseMove, cell, Qt::NoButton);
    CTipWnd* tip = &panel.GetTip();
    ASSERT_TRUE(RunUntil([&] { return tip->IsWindowVisible(); }));
    EXPECT_EQ(std::string(tip->GetShownText()), "3");
    CPoint screen(cell.x(), cell.y());
    panel.ClientToScreen(&screen);
    CRect r;
    tip->GetWindowRect(&r);
    // The tip stands 16 pixels below the pointer unless the screen ends first: with a height of
    // 1080, a tip 20 high and the pointer at 1070, the top is 1060, not 1086.
    EXPECT_EQ(r.top, std::min<LONG>(screen.y + 16, GetSystemMetrics(SM_CYSCREEN) - r.Height()));
}

}  // namespace

}  // namespace test_file_shell_tipwnd_test
