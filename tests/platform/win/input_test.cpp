/*
 * Feeds synthetic Qt mouse, key and activation events to CWnd windows and checks the Win32-style
 * messages, return values and key states that result. RecordingWnd turns each message it handles
 * into one line of text, so a test compares strings instead of message parameters. The InputTest
 * fixture resets the key table and creates a new visible RecordingWnd for each test. The tests
 * outside the fixture build their own windows for sent and posted messages, window properties, hot
 * keys and pre-translation. Logs grow until a test clears them, so a test that needs exact
 * contents clears the log after its setup steps.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/keystate.h"
#include "platform/win/menu.h"
#include "platform/win/winprivate.h"
#include "wintest.h"

namespace test_file_platform_win_input_test {

using namespace wintest;

namespace {

// Formats a point as "(10,20)", without a space. The expected strings in the tests are written in
// exactly this form.
std::string P(CPoint p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// Most handlers log and do not call the base class, so default processing stays out of the
// picture. The two that do pass on are the right-button release and, while no cursor is set,
// OnSetCursor.
class RecordingWnd : public CWnd {
public:
    std::vector<std::string> log;
    // While this is null, OnSetCursor falls through to default processing; otherwise the handler
    // shows this cursor itself.
    HCURSOR cursorToSet = nullptr;

    void OnLButtonDown(UINT f, CPoint p) override { Add("LDown", f, p); }
    void OnLButtonUp(UINT f, CPoint p) override { Add("LUp", f, p); }
    void OnLButtonDblClk(UINT f, CPoint p) override { Add("LDbl", f, p); }
    void OnRButtonDown(UINT f, CPoint p) override { Add("RDown", f, p); }
    void OnRButtonUp(UINT f, CPoint p) override {
        Add("RUp", f, p);
        CWnd::OnRButtonUp(f, p);  // default processing raises the context menu
    }
    void OnRButtonDblClk(UINT f, CPoint p) override { Add("RDbl", f, p); }
    void OnMButtonDown(UINT f, CPoint p) override { Add("MDown", f, p); }
    void OnMButtonUp(UINT f, CPoint p) override { Add("MUp", f, p); }
    void OnMButtonDblClk(UINT f, CPoint p) override { Add("MDbl", f, p); }
    void OnMouseMove(UINT f, CPoint p) override { Add("Move", f, p); }
    // The log line tells whether the window named in the message is this one. The point is left
    // out.
    void OnContextMenu(CWnd* w, CPoint p) override { log.push_back("Context " + std::string(w == this ? "self" : "other")); }
    void OnKeyDown(UINT c, UINT r, UINT f) override { AddKey("KeyDown", c, r, f); }
    void OnKeyUp(UINT c, UINT r, UINT f) override { AddKey("KeyUp", c, r, f); }
    void OnChar(UINT c, UINT r, UINT f) override { AddKey("Char", c, r, f); }
    // Logs the hit-test code and the mouse message that caused the request: "SetCursor 1 512" is
    // HTCLIENT and WM_MOUSEMOVE.
    BOOL OnSetCursor(CWnd*, UINT hit, UINT msg) override {
        log.push_back("SetCursor " + std::to_string(hit) + " " + std::to_string(msg));
        if (cursorToSet) {
            ::SetCursor(cursorToSet);
            // TRUE reports the cursor as set, so the default handling must not replace it.
            return TRUE;
        }
        return CWnd::OnSetCursor(this, hit, msg);
    }
    void OnTimer(UINT_PTR id) override { log.push_back("Timer " + std::to_string(id)); }
    // The argument is the window that gains the capture, and null when the capture is simply
    // released.
    void OnCaptureChanged(CWnd* w) override { log.push_back(std::string("CaptureChanged ") + (w ? "to-other" : "none")); }
    void OnSetFocus(CWnd* old) override { log.push_back(std::string("SetFocus ") + (old ? "from-other" : "none")); }
    void OnKillFocus(CWnd* to) override { log.push_back(std::string("KillFocus ") + (to ? "to-other" : "none")); }

    // Returns a copy of the log without the lines that begin with the prefix. Searching with rfind
    // from position 0 can match only at the start of a line, so a prefix inside a line does not
    // count. The log itself stays as it is.
    std::vector<std::string> Without(const char* prefix) const {
        std::vector<std::string> v;
        for (auto& s : log)
            if (s.rfind(prefix, 0) != 0) v.push_back(s);
        return v;
    }

private:
    void Add(const char* what, UINT f, CPoint p) { log.push_back(std::string(what) + " " + std::to_string(f) + " " + P(p)); }
    // Writes the code, the repeat count and two bits of the flags: 0x4000 (16384) says the key was
    // already down, 0x8000 (32768) that it is being released. A normal key-up has both, 49152. The
    // mask drops the other flag bits, such as the scan code, so the strings do not depend on them.
    void AddKey(const char* what, UINT c, UINT r, UINT f) {
        log.push_back(std::string(what) + " " + std::to_string(c) + " x" + std::to_string(r) + " " +
                      std::to_string(f & 0xC000));
    }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Key state is read through free functions and not through a window, so a key left down by
        // one test could otherwise show up in the next.
        stitchora::win::ResetKeyTable();
        // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a
        // created window.
        ASSERT_TRUE(wnd.Create(nullptr, "input", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 120), nullptr, 0));
    }
    RecordingWnd wnd;
};

TEST_F(InputTest, CtrlLeftPressArrivesWithFlagsAndClientPoint) {
    Mouse(&wnd, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 20));
    // Calling back() on an empty vector is undefined, so an undelivered press has to end the test
    // here. The set-cursor lines are filtered out because they are not what this test is about.
    ASSERT_FALSE(wnd.Without("SetCursor").empty());
    EXPECT_EQ(wnd.Without("SetCursor").back(), "LDown 9 (10,20)");  // MK_LBUTTON | MK_CONTROL
}

// One button with its modifiers, and all the messages expected from a whole double click.
struct ButtonCase {
    Qt::MouseButton button;
    Qt::KeyboardModifiers mods;
    std::vector<std::string> expected;
};

// The numbers are MK_ flags. Shift with the right button gives 2 + 4 = 6 on the press and 4 on the
// release; the middle button with Ctrl and Shift gives 16 + 8 + 4 = 28 and then 12. The
// context-menu line follows both right releases because RecordingWnd passes that release on to
// CWnd.
TEST_F(InputTest, DoubleClickIsPressReleaseDoubleClickRelease) {
    const ButtonCase cases[] = {
        {Qt::LeftButton, Qt::NoModifier, {"LDown 1 (5,6)", "LUp 0 (5,6)", "LDbl 1 (5,6)", "LUp 0 (5,6)"}},
        {Qt::RightButton, Qt::ShiftModifier,
         {"RDown 6 (5,6)", "RUp 4 (5,6)", "Context self", "RDbl 6 (5,6)", "RUp 4 (5,6)", "Context self"}},
        {Qt::MiddleButton, Qt::ControlModifier | Qt::ShiftModifier,
         {"MDown 28 (5,6)", "MUp 12 (5,6)", "MDbl 28 (5,6)", "MUp 12 (5,6)"}},
    };
    for (const auto& c : cases) {
        // All the rows share the fixture's window, so the lines of the previous button must go
        // first.
        wnd.log.clear();
        const QPoint p(5, 6);
        Mouse(&wnd, QEvent::MouseButtonPress, c.button, c.button, c.mods, p);
        // The fourth argument lists the buttons still held after the event. On a release it is
        // empty, which is why the up messages lack their own button's flag.
        Mouse(&wnd, QEvent::MouseButtonRelease, c.button, Qt::NoButton, c.mods, p);
        Mouse(&wnd, QEvent::MouseButtonDblClick, c.button, c.button, c.mods, p);
        Mouse(&wnd, QEvent::MouseButtonRelease, c.button, Qt::NoButton, c.mods, p);
        EXPECT_EQ(wnd.Without("SetCursor"), c.expected) << c.button;
    }
}

TEST_F(InputTest, MoveWithoutButtonIsDeliveredAfterSetCursor) {
    Mouse(&wnd, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, QPoint(30, 40));
    // The whole log is compared, without filtering, because the order matters here: the cursor
    // request has to come before the move.
    const std::vector<std::string> expected = {"SetCursor 1 512", "Move 0 (30,40)"};
    EXPECT_EQ(wnd.log, expected);
}

TEST_F(InputTest, SetCursorHandlerShowsItsCursorOnTheWindow) {
    wnd.cursorToSet = LoadStandardCursor(IDC_CROSS);
    ASSERT_NE(wnd.cursorToSet, nullptr);
    Mouse(&wnd, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, QPoint(3, 3));
    // The cursor is checked on both sides: the handle that GetCursor reports, and the shape on the
    // Qt widget, which is what the user sees.
    EXPECT_EQ(GetCursor(), wnd.cursorToSet);
    EXPECT_EQ(wnd.ClientWidget()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(LoadStandardCursor(IDC_CROSS), wnd.cursorToSet);  // one handle per shape
}

TEST_F(InputTest, ButtonStateIsHeldDuringThePress) {
    // The state has to be read while the handler runs; after Mouse returns, the test could not
    // tell when the button became held. The probe therefore stores the value from inside
    // OnLButtonDown.
    struct Probe : RecordingWnd {
        SHORT during = 0;
        void OnLButtonDown(UINT, CPoint) override { during = GetKeyState(VK_LBUTTON); }
    } probe;
    ASSERT_TRUE(probe.Create(nullptr, "p", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    Mouse(&probe, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    // A held key sets the top bit of the SHORT, which makes the value negative. A released key
    // leaves it zero or positive, whatever the toggle bit says.
    EXPECT_LT(probe.during, 0);
    Mouse(&probe, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

TEST_F(InputTest, ShiftIsHeldUntilItsKeyUp) {
    Key(&wnd, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    // Exactly one line: Shift carries no text, so no Char message may follow its KeyDown. The 16
    // in the next check is VK_SHIFT.
    ASSERT_EQ(wnd.log.size(), 1u);
    EXPECT_EQ(wnd.log[0], "KeyDown 16 x1 0");
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    // Pressing and releasing a letter in between must not end the held Shift.
    Key(&wnd, QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    Key(&wnd, QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
    Key(&wnd, QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(wnd.log.back(), "KeyUp 16 x1 49152");  // previous-state and transition bits
}

// The four events give five messages. The first press yields KeyDown and Char with no
// previous-state bit, the repeat release yields nothing, the repeat press yields both messages
// with 16384, and the real release yields KeyUp with 49152. KeyDown carries the virtual key 65
// ('A') while Char carries the typed character 97 ('a').
TEST_F(InputTest, KeyDownThenCharAndRepeatsCarryThePreviousStateBit) {
    Key(&wnd, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    Key(&wnd, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", true);  // repeat release: not a key-up
    Key(&wnd, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a", true);
    Key(&wnd, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    const std::vector<std::string> expected = {"KeyDown 65 x1 0", "Char 97 x1 0", "KeyDown 65 x1 16384",
                                               "Char 97 x1 16384", "KeyUp 65 x1 49152"};
    EXPECT_EQ(wnd.log, expected);
}

// Calls the translation directly on key events, without sending them to a window. The keypad
// modifier decides between codes for the same Qt key: Key_7 is '7' on the main block and
// VK_NUMPAD0 + 7 on the keypad.
TEST_F(InputTest, VirtualKeyCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        UINT vk;
    };
    const Case cases[] = {
        {Qt::Key_Control, Qt::ControlModifier, VK_CONTROL}, {Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE},
        {Qt::Key_Return, Qt::NoModifier, VK_RETURN},        {Qt::Key_Delete, Qt::NoModifier, VK_DELETE},
        {Qt::Key_Left, Qt::NoModifier, VK_LEFT},            {Qt::Key_PageDown, Qt::NoModifier, VK_NEXT},
        {Qt::Key_F5, Qt::NoModifier, VK_F1 + 4},            {Qt::Key_7, Qt::NoModifier, '7'},
        {Qt::Key_7, Qt::KeypadModifier, VK_NUMPAD0 + 7},    {Qt::Key_Plus, Qt::KeypadModifier, VK_ADD},
        {Qt::Key_Minus, Qt::NoModifier, VK_OEM_MINUS},      {Qt::Key_Space, Qt::NoModifier, VK_SPACE},
    };
    for (const auto& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(stitchora::win::VirtualKeyOf(&e), c.vk) << c.key;
    }
}

TEST_F(InputTest, LockKeysToggleOnEachPress) {
    for (UINT vk : {VK_CAPITAL, VK_SCROLL}) {
        const int qtKey = vk == VK_CAPITAL ? Qt::Key_CapsLock : Qt::Key_ScrollLock;
        // The low bit of GetKeyState is the toggle, separate from the held bit at the top. The
        // starting value is read and not assumed, so the test holds whether the lock begins on or
        // off.
        const int before = GetKeyState(static_cast<int>(vk)) & 1;
        Key(&wnd, QEvent::KeyPress, qtKey);
        Key(&wnd, QEvent::KeyPress, qtKey, Qt::NoModifier, QString(), true);  // repeat: no flip
        Key(&wnd, QEvent::KeyRelease, qtKey);
        // One press flips the bit once even though a repeat came with it; a second full press
        // brings it back to the starting value.
        EXPECT_EQ(GetKeyState(static_cast<int>(vk)) & 1, before ^ 1);
        Key(&wnd, QEvent::KeyPress, qtKey);
        Key(&wnd, QEvent::KeyRelease, qtKey);
        EXPECT_EQ(GetKeyState(static_cast<int>(vk)) & 1, before);
    }
}

TEST_F(InputTest, CaptureTakesMouseMessagesAndAnnouncesItsLoss) {
    RecordingWnd other;
    ASSERT_TRUE(other.Create(nullptr, "other", WS_OVERLAPPED | WS_VISIBLE, CRect(300, 0, 400, 100), nullptr, 0));
    // SetCapture returns the previous holder, which is null because nothing held the capture
    // before.
    EXPECT_EQ(wnd.SetCapture(), nullptr);
    EXPECT_EQ(GetCapture(), &wnd);
    EXPECT_EQ(CWnd::GetCapture(), &wnd);

    // A move over the other window goes to the capture window, in its
    // client coordinates, without set-cursor.
    Mouse(&other, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier, QPoint(5, 5));
    // Empty means that not even a cursor request reached the window under the pointer.
    EXPECT_TRUE(other.log.empty());
    ASSERT_EQ(wnd.log.size(), 1u);
    // The expected point is worked out by way of screen coordinates, so the check does not depend
    // on where the windows really stand.
    POINT pt{5, 5};
    other.ClientToScreen(&pt);
    wnd.ScreenToClient(&pt);
    EXPECT_EQ(wnd.log[0], "Move 0 " + P(CPoint(pt.x, pt.y)));

    // The capture passes straight from one window to the other, so the old holder is told of a
    // successor. The release further down has none, hence "none".
    other.SetCapture();
    EXPECT_EQ(wnd.log.back(), "CaptureChanged to-other");
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(other.log.back(), "CaptureChanged none");
    EXPECT_EQ(GetCapture(), nullptr);
}

// While a window holds the capture a fresh press outside its client area
// is not its own: the capture ends and the press reaches the window it was
// made on (the menu bar opens, a toolbar button works). Presses inside, and
// a further button during a drag, stay with the capture.
TEST_F(InputTest, APressOutsideTheCaptureWindowEndsTheCaptureAndGoesWhereItWasMade) {
    RecordingWnd other;
    ASSERT_TRUE(other.Create(nullptr, "other", WS_OVERLAPPED | WS_VISIBLE, CRect(300, 0, 400, 100), nullptr, 0));
    POINT onOther{5, 5};
    other.ClientToScreen(&onOther);
    wnd.ScreenToClient(&onOther);  // the same place in the capture window's client coordinates
    // One press made while wnd holds the capture. A row's press is fresh when held contains just
    // the pressed button; the last row holds the left button as well, which makes it part of a
    // drag.
    struct Row {
        const char* what;
        CWnd* deliveredTo;  // where the input arrives: the window pressed, or the grab's window
        QPoint at;
        Qt::MouseButton button;
        Qt::MouseButtons held;
        bool captureStays;
        // The last line expected in each window's log, leaving out set-cursor lines; an empty
        // string means that nothing else was logged.
        std::string wndGets, otherGets;
    };
    const Row rows[] = {
        {"a press on the other window", &other, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton, false,
         "CaptureChanged none", "LDown 1 (5,5)"},
        {"a press outside brought by the grab", &wnd, QPoint(onOther.x, onOther.y), Qt::LeftButton, Qt::LeftButton,
         false, "CaptureChanged none", "LDown 1 (5,5)"},
        {"a right press on the other window", &other, QPoint(5, 5), Qt::RightButton, Qt::RightButton, false,
         "CaptureChanged none", "RDown 2 (5,5)"},
        {"a press inside the capture window", &wnd, QPoint(20, 30), Qt::LeftButton, Qt::LeftButton, true,
         "LDown 1 (20,30)", ""},
        {"a second button during a drag", &other, QPoint(5, 5), Qt::RightButton, Qt::LeftButton | Qt::RightButton,
         true, "RDown 3 " + P(CPoint(onOther.x, onOther.y)), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        wnd.log.clear();
        other.log.clear();
        // Each row takes the capture again, since the rows before may have ended it.
        wnd.SetCapture();
        Mouse(row.deliveredTo, QEvent::MouseButtonPress, row.button, row.held, Qt::NoModifier, row.at);
        EXPECT_EQ(GetCapture() == &wnd, row.captureStays);
        const auto wndLog = wnd.Without("SetCursor");
        const auto otherLog = other.Without("SetCursor");
        EXPECT_EQ(wndLog.empty() ? "" : wndLog.back(), row.wndGets);
        EXPECT_EQ(otherLog.empty() ? "" : otherLog.back(), row.otherGets);
        // Rows in which the capture stays would otherwise carry it into the next row or past the
        // end of the test. The logs were copied before this, so the loss it announces does not
        // disturb the checks.
        ReleaseCapture();
    }
}

// Shows that the two conversions undo each other, not where the window stands on the screen.
TEST_F(InputTest, ClientAndScreenPointsRoundTrip) {
    POINT p{17, 9};
    wnd.ClientToScreen(&p);
    wnd.ScreenToClient(&p);
    EXPECT_EQ(p.x, 17);
    EXPECT_EQ(p.y, 9);
    POINT c;
    EXPECT_TRUE(SetCursorPos(40, 50));  // allowed to do nothing
    // Only success is checked. The position read is not compared, because the move before it may
    // have had no effect.
    EXPECT_TRUE(GetCursorPos(&c));
}

TEST_F(InputTest, FocusMovesWithMessagesToBothWindows) {
    RecordingWnd other;
    ASSERT_TRUE(other.Create(nullptr, "other", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    // Gives wnd the focus first so that the next SetFocus has a previous window to return and to
    // notify.
    wnd.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &wnd);
    wnd.log.clear();
    EXPECT_EQ(other.SetFocus(), &wnd);
    EXPECT_EQ(CWnd::GetFocus(), &other);
    ASSERT_FALSE(wnd.log.empty());
    EXPECT_EQ(wnd.log[0], "KillFocus to-other");
    EXPECT_EQ(other.log.back(), "SetFocus from-other");
}

TEST_F(InputTest, TimersDeliverUntilKilled) {
    ASSERT_EQ(wnd.SetTimer(7, 0), 7u);
    // Polls for at most 200 rounds and stops at the first logged message, so a timer that does not
    // fire fails the next assertion instead of hanging the test.
    for (int i = 0; i < 200 && wnd.log.empty(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_FALSE(wnd.log.empty());
    EXPECT_EQ(wnd.log[0], "Timer 7");
    EXPECT_TRUE(wnd.KillTimer(7));
    // The first call removed the timer, so there is nothing left to kill under this id.
    EXPECT_FALSE(wnd.KillTimer(7));
    wnd.log.clear();
    // Events are processed again after the kill, so a tick that still got through would appear in
    // the cleared log.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(wnd.log.empty());
}

constexpr UINT WM_TEST = WM_USER + 5;

class MessageWnd : public CWnd {
public:
    std::vector<int> seen;
    // Records the argument before recursing, so seen lists the calls from the outside in.
    // SendMessage(WM_TEST, 3) returns 30 + 20 + 10 + 0 = 60 and leaves 3, 2, 1, 0; the argument 0
    // ends the recursion.
    LRESULT OnTest(WPARAM w, LPARAM) {
        seen.push_back(static_cast<int>(w));
        // Re-entrant: a handler may send to its own window.
        if (w > 0) return 10 * static_cast<LRESULT>(w) + SendMessage(WM_TEST, w - 1);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
// Ties WM_TEST to OnTest for sent and posted messages alike.
BEGIN_MESSAGE_MAP(MessageWnd, CWnd)
    ON_MESSAGE(WM_TEST, &MessageWnd::OnTest)
END_MESSAGE_MAP()

TEST(WindowMessages, SendRunsNowAndReentrantlyPostWaitsForTheLoop) {
    MessageWnd w;
    ASSERT_TRUE(w.Create(nullptr, "m", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(w.SendMessage(WM_TEST, 3), 30 + 20 + 10);
    EXPECT_EQ(w.seen, (std::vector<int>{3, 2, 1, 0}));
    w.seen.clear();
    EXPECT_TRUE(w.PostMessage(WM_TEST, 0));
    // Posting must not run the handler; that happens in the event loop below.
    EXPECT_TRUE(w.seen.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(w.seen, std::vector<int>{0});
    // A destroyed window drops what was posted to it.
    EXPECT_TRUE(w.PostMessage(WM_TEST, 0));
    // The window goes away before the loop runs, so the second posted message has no receiver and
    // seen keeps its single entry from the first.
    w.DestroyWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.seen.size(), 1u);
    EXPECT_FALSE(w.PostMessage(WM_TEST, 0));
}

TEST(WindowBasics, TextEnableParentAndChildById) {
    CWnd top;
    ASSERT_TRUE(top.Create(nullptr, "上层", WS_OVERLAPPED, CRect(0, 0, 100, 80), nullptr, 0));
    CWnd child;
    // The rectangle gives corners in the parent, (5,5) to (25,15), so the client area is 20 by 10
    // and starts at 0,0. The last argument is the id by which GetDlgItem finds the child.
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(5, 5, 25, 15), &top, 42));
    EXPECT_EQ(top.GetDlgItem(42), &child);
    EXPECT_EQ(top.GetDlgItem(43), nullptr);
    EXPECT_EQ(child.GetParent(), &top);
    CRect rc;
    child.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 20, 10));
    CString text;
    top.GetWindowText(text);
    EXPECT_EQ(text, "上层");
    child.SetWindowText("子");
    EXPECT_EQ(child.GetWindowTextLength(), 3);  // bytes of UTF-8
    EXPECT_TRUE(child.IsWindowEnabled());
    child.EnableWindow(FALSE);
    EXPECT_FALSE(child.IsWindowEnabled());
    // MoveWindow takes a position and a size, not two corners, so the new client area is 30 by 40.
    child.MoveWindow(1, 2, 30, 40);
    child.GetClientRect(&rc);
    EXPECT_EQ(rc, CRect(0, 0, 30, 40));
    // Destroying the parent takes the child's window with it.
    top.DestroyWindow();
    EXPECT_EQ(child.GetSafeHwnd(), nullptr);
}

}  // namespace

namespace {

class HotKeyWnd : public CWnd {
public:
    // One pair for each WM_HOTKEY: the id it was registered with, then the modifiers and the key
    // packed together.
    std::vector<std::pair<WPARAM, LPARAM>> hits;
    LRESULT OnHotKey(WPARAM w, LPARAM l) {
        hits.emplace_back(w, l);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(HotKeyWnd, CWnd)
    ON_MESSAGE(WM_HOTKEY, &HotKeyWnd::OnHotKey)
END_MESSAGE_MAP()

TEST(HotKeys, ReachTheirWindowFromAnyWindowOfTheProgram) {
    HotKeyWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, "owner", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    RecordingWnd typing;
    ASSERT_TRUE(typing.Create(nullptr, "typing", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 0));
    // VK_F1 + 1 is F2, the key sent below. Owner registers the key, but typing receives the key
    // press, so the message has to cross from one window to the other.
    ASSERT_TRUE(RegisterHotKey(&owner, 4411, MOD_CONTROL | MOD_SHIFT, VK_F1 + 1));
    EXPECT_FALSE(RegisterHotKey(&owner, 4411, MOD_ALT, 'Q'));            // id taken
    EXPECT_FALSE(RegisterHotKey(&typing, 1, MOD_CONTROL | MOD_SHIFT, VK_F1 + 1));  // keys taken
    Key(&typing, QEvent::KeyPress, Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(owner.hits.size(), 1u);
    EXPECT_EQ(owner.hits[0].first, 4411u);
    // The modifiers stand in the low word and the virtual key in the high word: 113 * 65536 + 6
    // for Ctrl+Shift+F2.
    EXPECT_EQ(owner.hits[0].second, MAKELONG(MOD_CONTROL | MOD_SHIFT, VK_F1 + 1));
    EXPECT_TRUE(typing.Without("SetCursor").empty());  // taken by the hot key
    Key(&typing, QEvent::KeyPress, Qt::Key_F2, Qt::ControlModifier);  // other modifiers: an ordinary key
    EXPECT_EQ(owner.hits.size(), 1u);
    EXPECT_TRUE(UnregisterHotKey(&owner, 4411));
    EXPECT_FALSE(UnregisterHotKey(&owner, 4411));
    // With the registration gone, the same keys no longer reach owner, and the count stays at 1.
    Key(&typing, QEvent::KeyPress, Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(owner.hits.size(), 1u);
}

TEST(WindowBasics, PreCreateWindowShapesTheWindow) {
    struct Shaped : CWnd {
        // The changes made to cs must reach the window that is created: it becomes 77 wide instead
        // of the 10 passed to Create, and it starts disabled.
        BOOL PreCreateWindow(CREATESTRUCT& cs) override {
            cs.cx = 77;
            cs.style |= WS_DISABLED;
            return TRUE;
        }
    } w;
    ASSERT_TRUE(w.Create(nullptr, "s", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    CRect rc;
    w.GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), 77);
    EXPECT_FALSE(w.IsWindowEnabled());
    // Returning FALSE vetoes the creation, so Create fails and no handle is left behind.
    struct Refused : CWnd {
        BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
    } r;
    EXPECT_FALSE(r.Create(nullptr, "r", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(r.GetSafeHwnd(), nullptr);
}

}  // namespace

namespace {

// Notes what reaches PreTranslateMessage and the activation messages.
class TranslatingWnd : public RecordingWnd {
public:
    // Kept apart from the inherited log, so that what was seen before dispatch can be compared
    // separately from what was delivered.
    std::vector<std::string> seen;
    // Char messages are not noted, so a typed letter gives just "down 65" and "up 65". FALSE lets
    // each message go on to its handler; TRUE would swallow it, and the KeyUp line would be
    // missing from the log.
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP)
            seen.push_back((msg->message == WM_KEYDOWN ? "down " : "up ") + std::to_string(msg->wParam));
        return FALSE;
    }
    // The low word of wParam holds the activation state: 1 for active, 0 for inactive. The message
    // still goes on to the base class.
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
        if (message == WM_ACTIVATE) seen.push_back("activate " + std::to_string(LOWORD(w)));
        return RecordingWnd::WindowProc(message, w, l);
    }
};

}  // namespace

TEST(WindowMessages, KeyUpsArePreTranslatedAndTopLevelWindowsHearActivation) {
    // This test does not use the InputTest fixture, so it has to reset the key table itself.
    stitchora::win::ResetKeyTable();
    TranslatingWnd w;
    ASSERT_TRUE(w.Create(nullptr, "keys", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    Key(&w, QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    Key(&w, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", true);  // a repeat's release is no key-up
    Key(&w, QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    const std::vector<std::string> keys = {"down 65", "up 65"};
    EXPECT_EQ(w.seen, keys);
    EXPECT_EQ(w.log.back(), "KeyUp 65 x1 49152") << "the release is still delivered";
    w.seen.clear();
    QEvent on(QEvent::WindowActivate), off(QEvent::WindowDeactivate);
    // The events go straight to the widget, so the test does not depend on a window system really
    // activating it. sendEvent does not take ownership, which is why they can live on the stack.
    QCoreApplication::sendEvent(w.Widget(), &on);
    QCoreApplication::sendEvent(w.Widget(), &off);
    const std::vector<std::string> states = {"activate 1", "activate 0"};
    EXPECT_EQ(w.seen, states);
}

}  // namespace test_file_platform_win_input_test
