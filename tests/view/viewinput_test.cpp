// The view's window messages on their way to the current tool: the order of
// the view's own steps around the tool's handler, the digitizer's echo, the
// right button and the context menu, the middle button, the generic keys,
// the sequin key, activation and tracking outside the window. Offscreen, in
// a main frame and a document window that note what reaches them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/sequin.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "ui/bars/ncmachinebar.h"
#include "ui/sheets/sequinpages.h"
#include "view/drawingview.h"
#include "view/tools/snap.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace test_file_view_viewinput_test {

using namespace testsupport;

namespace {

using Log = std::vector<std::string>;

// Sends window messages to a real view and compares a log with the exact sequence expected. The
// tool table, both frames and the view are doubles that write to one log owned by the fixture, so
// the place of an entry shows who was reached before whom. The frames and the view mostly note a
// call and pass it on to their base class, while commands end at the double that notes them.
// Creating windows and moving the focus write entries too, so tests clear the log just before the
// step they check.
constexpr int kClientW = 400;
constexpr int kClientH = 300;

// For example "ldown" at (10, 20) gives "ldown@10,20". With an empty name only "@x,y" is left,
// which the non-client entries append to their hit code.
std::string At(const char* what, POINT p) {
    return std::string(what) + "@" + std::to_string(p.x) + "," + std::to_string(p.y);
}

// A tool table that notes every call; a test may give an event an action.
class RecordingTable : public CToolTable {
public:
    explicit RecordingTable(Log& log) : m_log(log) {}

    int OnSetCursor(CDrawingView&, int tool, UINT) override {
        Note("cursor", tool);
        return 1;
    }
    void OnMouseMove(CDrawingView& v, int tool, UINT, POINT p) override { Event("move", tool, v, p); }
    void OnLButtonDown(CDrawingView& v, int tool, UINT, POINT p) override { Event("ldown", tool, v, p); }
    void OnLButtonUp(CDrawingView& v, int tool, UINT, POINT p) override { Event("lup", tool, v, p); }
    void OnLButtonDblClk(CDrawingView& v, int tool, UINT, POINT p) override { Event("ldbl", tool, v, p); }
    void OnRButtonDown(CDrawingView& v, int tool, UINT, POINT p) override { Event("rdown", tool, v, p); }
    // The release is logged before the answer is given; a nonzero answer keeps the context menu
    // away.
    int OnRButtonUp(CDrawingView& v, int tool, UINT, POINT p) override {
        Event("rup", tool, v, p);
        return consumeRightClick;
    }
    void OnKeyDown(CDrawingView& v, int tool, UINT key, UINT, UINT) override {
        // The key result is written down as the handler finds it, which shows whether the view
        // cleared it before the call.
        Note("keydown:" + std::to_string(key) + " result " + std::to_string(v.Input().m_nKeyResult), tool);
        if (keyAction) keyAction(v);
    }
    void OnKeyUp(CDrawingView&, int tool, UINT key, UINT, UINT) override { Note("keyup:" + std::to_string(key), tool); }
    void OnChar(CDrawingView&, int tool, UINT ch, UINT, UINT) override { Note("char:" + std::to_string(ch), tool); }
    // Gets the code in place of a button message. No tool number is passed, so none is logged.
    int MiddleButtonToKey(CDrawingView&, int code) override {
        m_log.push_back("middle:" + std::to_string(code));
        return 1;
    }
    int IsTextEditingWithText(const CDrawingView&) const override { return editingText; }
    void PlaceTextCaret(CDrawingView&, POINT p) override { m_log.push_back(At("caret", p)); }
    void DestroyTextCaret(CDrawingView&) override { m_log.push_back("caret off"); }

    int consumeRightClick = 0;
    int editingText = 0;
    // Both actions may be empty. This one runs inside every mouse handler, after the entry is
    // written, so whatever it logs follows that entry; keyAction does the same for key presses
    // only.
    std::function<void(CDrawingView&)> eventAction;
    std::function<void(CDrawingView&)> keyAction;

private:
    void Note(const std::string& what, int tool) { m_log.push_back(what + " tool " + std::to_string(tool)); }
    void Event(const char* what, int tool, CDrawingView& v, POINT p) {
        Note(At(what, p), tool);
        if (eventAction) eventAction(v);
    }
    // A reference to the fixture's log. The view owns the table, so the log has to outlive the
    // view.
    Log& m_log;
};

// The main frame double: tracking, single keys, commands and context menus.
class RecordingMainFrame : public CMainFrame {
public:
    explicit RecordingMainFrame(Log& log) : m_log(log) {}
    LRESULT SendMessageString(const char* text) override {
        m_log.push_back(std::string("pane0:") + text);
        return 1;
    }
    // The base call is needed: it sets m_pTrackingView, which tests read back.
    void SetTrackingView(CDrawingView* view) override {
        m_log.push_back("tracking");
        CMainFrame::SetTrackingView(view);
    }
    // Noted first, then looked up for real, so a matching shortcut adds its "frame command" entry
    // after this one.
    int HandleSingleKey(UINT key) override {
        m_log.push_back("single key:" + std::to_string(key));
        return CMainFrame::HandleSingleKey(key);
    }
    // Only noted; no menu opens, so nothing waits for a choice.
    void ShowContextMenuFor(CWnd*, CPoint) override { m_log.push_back("context menu"); }
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        // A command sent without handler info is a request to run it; with info it only asks who
        // would handle it. Only the first kind is noted, and TRUE ends the routing so the real
        // handler does not run.
        if (code == CN_COMMAND && !info) {
            m_log.push_back("frame command:" + std::to_string(id));
            return TRUE;
        }
        return CMainFrame::OnCmdMsg(id, code, extra, info);
    }

private:
    Log& m_log;
};

// Notes where the rulers are told to follow the mouse, then lets them do so. The entry's place
// shows that this comes after the tool's handler.
class RecordingChildFrame : public CChildFrame {
public:
    explicit RecordingChildFrame(Log& log) : m_log(log) {}
    void TrackRulerMouse(int x, int y) override {
        m_log.push_back(At("rulers", POINT{x, y}));
        CChildFrame::TrackRulerMouse(x, y);
    }

private:
    Log& m_log;
};

// The view with its commands noted (an enabled set answers the update
// handlers), its focus and its non-client moves.
class TestView : public CDrawingView {
public:
    explicit TestView(Log& log) : m_log(log) {}
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        const bool known = std::count(enabled.begin(), enabled.end(), id) > 0;
        // The list only decides how an update query is answered. An id outside it goes on to the
        // view's real update handler.
        if (code == CN_UPDATE_COMMAND_UI && known) {
            static_cast<CCmdUI*>(extra)->Enable(TRUE);
            return TRUE;
        }
        // Commands are noted and stopped here whether or not they are in the enabled list, so what
        // is sent can be checked without running it.
        if (code == CN_COMMAND && !info) {
            m_log.push_back("command:" + std::to_string(id));
            return TRUE;
        }
        return CDrawingView::OnCmdMsg(id, code, extra, info);
    }
    void OnSetFocus(CWnd* old) override {
        // Noted before the base class acts, so a caret placed on gaining the focus is logged after
        // "focus".
        m_log.push_back("focus");
        CDrawingView::OnSetFocus(old);
    }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
        // For this message the word parameter is the hit-test code and the point is in screen
        // coordinates.
        if (msg == WM_NCMOUSEMOVE) m_log.push_back("nc move:" + std::to_string(w) + At("", PointFromLParam(l)));
        return CDrawingView::WindowProc(msg, w, l);
    }
    // The stitch steps the arrows send count as enabled: the design here
    // has no stitches to step through.
    std::vector<UINT> enabled = {32885, 32895, 32896, 32897};

private:
    Log& m_log;
};

class ViewInputTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        // The key table is shared by the whole process; a key left down by another test would
        // change how keys are read here.
        stitchora::win::ResetKeyTable();
        main = new RecordingMainFrame(log);
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        view = OpenWindow(doc);
        // The view takes ownership on the next line. The raw pointer is kept to set answers and is
        // good only until the view gets another table.
        table = new RecordingTable(log);
        view->SetToolTable(std::unique_ptr<CToolTable>(table));
        view->m_nTool = 1;
        // Drops what the creation of the windows has logged, so each test starts with an empty
        // log.
        log.clear();
    }
    void TearDown() override {
        // Capture, held keys and Caps Lock are state outside the fixture and would leak into the
        // next test. They are put back while the windows still exist.
        ReleaseCapture();
        stitchora::win::ResetKeyTable();
        stitchora::win::SetKeyToggle(VK_CAPITAL, false);
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        TemplateTest::TearDown();
    }
    // A document window with a view of the document.
    TestView* OpenWindow(CDrawingDoc& d) {
        auto* child = new RecordingChildFrame(log);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        auto* v = new TestView(log);
        d.AddView(v);
        EXPECT_TRUE(v->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                              AFX_IDW_PANE_FIRST));
        return v;
    }
    // Coordinates are relative to the client area. SendMessage returns after the message is
    // handled, so the log is complete by then.
    LRESULT Mouse(UINT msg, UINT flags, int x, int y) { return view->SendMessage(msg, flags, MAKEPOINTLPARAM(x, y)); }
    void Key(UINT vk) { view->SendMessage(WM_KEYDOWN, vk, 1); }
    // The log entries that start with the prefix.
    Log Only(const std::string& prefix) const {
        // Keeps the order of the entries. The match is at the start only, so "command" picks
        // "command:32896" but not "frame command:4343".
        Log out;
        for (const std::string& s : log)
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }

    CWinApp app;
    // Declared before the document and so destroyed after it, since the doubles write to it
    // through references.
    Log log;
    CDrawingDoc doc;
    RecordingMainFrame* main = nullptr;
    TestView* view = nullptr;
    RecordingTable* table = nullptr;
};


}  // namespace

TEST_F(ViewInputTest, PressesAndMovesRunTheViewStepsAroundTheToolHandler) {
    // A digitizer press reaches an unfocused view: it takes the focus first.
    main->SetFocus();
    log.clear();
    Mouse(WM_LBUTTONDOWN, CDrawingView::kDigitizerFlag | MK_LBUTTON, 10, 20);
    EXPECT_EQ((Log{"focus", "ldown@10,20 tool 1"}), log);

    // A right press clears the suppressed context menu before anything else.
    log.clear();
    // Set to 1 beforehand, so the "suppressed 0" logged from inside the tool's handler proves that
    // the view cleared it earlier.
    main->m_bSuppressContextMenu = 1;
    table->eventAction = [&](CDrawingView&) {
        log.push_back("suppressed " + std::to_string(main->m_bSuppressContextMenu));
        // A snapped point the handler leaves behind lives for this message only.
        view->Snapping().SetSnapped(1);
    };
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, 5, 6);
    EXPECT_EQ((Log{"rdown@5,6 tool 1", "suppressed 0"}), log);
    EXPECT_EQ(view->Snapping().IsSnapped(), 0);

    // A move: tracking, handler (which sets a prompt), rulers, the prompt
    // in pane 0, the snap state cleared; the prompt is gone afterwards.
    log.clear();
    // Replaces the earlier action. The prompt set here reaches pane 0 only after the rulers, which
    // shows that the view sends it once the handler is done.
    table->eventAction = [](CDrawingView& v) {
        v.Status().SetToolPrompt("拖动");
        v.Snapping().SetSnapped(1);
    };
    Mouse(WM_MOUSEMOVE, 0, 30, 40);
    EXPECT_EQ((Log{"tracking", "move@30,40 tool 1", "rulers@30,40", "pane0:拖动"}), log);
    EXPECT_EQ(view->Snapping().IsSnapped(), 0);
    EXPECT_EQ(view, main->m_pTrackingView);
    EXPECT_TRUE(view->Status().GetToolPrompt().IsEmpty());

    // Releases, double clicks and key releases: the handler only.
    log.clear();
    // The move's action would otherwise run for these messages too and leave a prompt and a
    // snapped point behind.
    table->eventAction = nullptr;
    Mouse(WM_LBUTTONUP, 0, 1, 2);
    Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, 3, 4);
    view->SendMessage(WM_KEYUP, VK_ESCAPE, 1);
    EXPECT_EQ((Log{"lup@1,2 tool 1", "ldbl@3,4 tool 1", "keyup:27 tool 1"}), log);
}

TEST_F(ViewInputTest, TheDigitizersEchoIsNoMoveOfItsOwn) {
    POINT screen = {10, 10};
    view->ClientToScreen(&screen);
    Mouse(WM_MOUSEMOVE, CDrawingView::kDigitizerFlag, 10, 10);
    Mouse(WM_MOUSEMOVE, 0, 10, 10);  // the system's echo
    // One pixel off the digitizer's point, so it counts as a real move and also ends the wait for
    // an echo.
    Mouse(WM_MOUSEMOVE, 0, 11, 10);
    Mouse(WM_MOUSEMOVE, 0, 10, 10);  // no digitizer move before it now
    // Four moves are sent and three arrive: only the plain move that directly follows the
    // digitizer's at the same point is dropped.
    EXPECT_EQ((Log{"move@10,10 tool 1", "move@11,10 tool 1", "move@10,10 tool 1"}), Only("move"));
}

TEST_F(ViewInputTest, ARightReleaseShowsTheContextMenuUnlessTheToolTookIt) {
    struct Row {
        int tool;
        int consumes;
        Log expected;
    };
    // Under tools 39, 40, 49 and 51 the release reaches neither the handler nor the menu, whatever
    // the table would answer. Tool 1 gets it both times, and its answer decides: 1 ends it there,
    // 0 lets the menu follow.
    const Row rows[] = {
        {39, 1, {}},
        {40, 0, {}},
        {49, 0, {}},
        {51, 0, {}},
        {1, 1, {"rup@7,8 tool 1"}},
        {1, 0, {"rup@7,8 tool 1", "context menu"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("tool " + std::to_string(row.tool) + " consumes " + std::to_string(row.consumes));
        log.clear();
        view->m_nTool = row.tool;
        table->consumeRightClick = row.consumes;
        Mouse(WM_RBUTTONUP, 0, 7, 8);
        EXPECT_EQ(row.expected, log);
        // A suppressed menu takes the flag with it.
        EXPECT_EQ(0, main->m_bSuppressContextMenu);
    }
}

TEST_F(ViewInputTest, TheMiddleButtonIsAKeyOfTheCurveAndStitchInputs) {
    struct Row {
        int tool;
        Log expected;
    };
    // The codes are the message numbers themselves: 519 is WM_MBUTTONDOWN, 520 WM_MBUTTONUP and
    // 521 WM_MBUTTONDBLCLK. Under tools 1 and 32 all three are dropped.
    const Row rows[] = {
        {6, {"middle:519", "middle:520", "middle:521"}},
        {28, {"middle:519", "middle:520", "middle:521"}},
        {56, {"middle:519", "middle:520", "middle:521"}},
        {1, {}},
        {32, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("tool " + std::to_string(row.tool));
        log.clear();
        view->m_nTool = row.tool;
        Mouse(WM_MBUTTONDOWN, MK_MBUTTON, 1, 1);
        Mouse(WM_MBUTTONUP, 0, 1, 1);
        Mouse(WM_MBUTTONDBLCLK, MK_MBUTTON, 1, 1);
        EXPECT_EQ(row.expected, log);
    }
}

TEST_F(ViewInputTest, KeysReachTheGenericHandlingOnlyWhenNoToolHoldsThem) {
    constexpr UINT kViewShortcut = 4242;
    constexpr UINT kFrameShortcut = 4343;
    // Two single-key shortcuts, one for each target. 'Q' must be settled in the view without
    // asking the frame; 'E' must go through the frame's HandleSingleKey.
    main->m_shortcuts = {
        {7, static_cast<int>(kViewShortcut), ShortcutEntry::kTargetView, ShortcutEntry::kSingleKey, 0, 'Q'},
        {8, static_cast<int>(kFrameShortcut), ShortcutEntry::kTargetFrame, ShortcutEntry::kSingleKey, 0, 'E'},
    };
    struct Row {
        const char* name;
        int tool;
        int subState;
        bool capture;
        bool toolTakesKey;
        UINT key;
        Log expected;  // what follows the tool's handler
    };
    // Capture alone does not hold back the arrows: tools 1, 6 and 33 keep them while dragging, but
    // tool 2 lets them through. A frame shortcut pressed during a drag still gets to
    // HandleSingleKey, which then sends no command.
    const Row rows[] = {
        {"left", 1, 0, false, false, VK_LEFT, {"command:32896"}},
        {"right", 1, 0, false, false, VK_RIGHT, {"command:32895"}},
        {"up", 1, 0, false, false, VK_UP, {"command:32885"}},
        {"down", 1, 0, false, false, VK_DOWN, {"command:32897"}},
        {"tool took it", 1, 0, false, true, VK_LEFT, {}},
        {"sub-state", 8, 10002, false, false, VK_LEFT, {}},
        {"text tool", 13, 0, false, false, VK_LEFT, {}},
        {"merge placement", 39, 0, false, false, VK_LEFT, {}},
        {"read-in placement", 51, 0, false, false, VK_LEFT, {}},
        {"pick tool dragging", 1, 0, true, false, VK_LEFT, {}},
        {"node tool dragging", 6, 0, true, false, VK_LEFT, {}},
        {"stitch editing dragging", 33, 0, true, false, VK_LEFT, {}},
        {"zoom tool dragging", 2, 0, true, false, VK_LEFT, {"command:32896"}},
        {"view shortcut", 1, 0, false, false, 'Q', {"command:4242"}},
        {"frame shortcut", 1, 0, false, false, 'E', {"single key:69", "frame command:4343"}},
        {"no shortcut", 1, 0, false, false, 'W', {"single key:87"}},
        {"frame shortcut while dragging", 2, 0, true, false, 'E', {"single key:69"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        view->m_nTool = row.tool;
        view->m_nToolState = row.subState;
        // Set or released for every row, since a capture taken by one row would carry over to the
        // next.
        if (row.capture) view->SetCapture();
        else ReleaseCapture();
        table->keyAction = [&](CDrawingView& v) {
            // A nonzero key result is how a tool says that it used the key; the generic handling
            // then stays out.
            if (row.toolTakesKey) v.Input().m_nKeyResult = 13;
        };
        // A leftover value, so that "result 0" in the expected entry shows the view resets it
        // before calling the tool.
        view->Input().m_nKeyResult = 5;
        log.clear();
        Key(row.key);
        Log expected{"keydown:" + std::to_string(row.key) + " result 0 tool " + std::to_string(row.tool)};
        expected.insert(expected.end(), row.expected.begin(), row.expected.end());
        EXPECT_EQ(expected, log);
        // The key is remembered in every row, even when the tool took it.
        EXPECT_EQ(row.key, view->Input().m_nLastKey);
    }
}

TEST_F(ViewInputTest, NumericPadPlusThenAnArrowCopiesTheSelection) {
    // Set directly, without real objects: the count is what lets plus and an arrow act as a copy.
    view->m_nSelCount = 2;
    Key(VK_ADD);
    // With plus as the key before, Up sends 33009 in place of its usual 32885. Up is then the last
    // key itself, so Left sends its ordinary 32896.
    Key(VK_UP);
    Key(VK_LEFT);  // plus was not the key before
    EXPECT_EQ((Log{"command:33009", "command:32896"}), Only("command"));

    log.clear();
    // With nothing selected, plus has no effect and Down sends its usual command.
    view->m_nSelCount = 0;
    Key(VK_ADD);
    Key(VK_DOWN);
    EXPECT_EQ((Log{"command:32897"}), Only("command"));
}

// Outside the modes that take a direction Shift is only the last key (the
// copy and move commands read it); the 45-degree flag stays.
TEST_F(ViewInputTest, ShiftOutsideTheModesIsTheLastKeyAndKeepsTheFortyFiveDegreeFlag) {
    const int before = view->Input().m_b45Degree;
    Key(VK_SHIFT);
    // Checked after each press, because a flag that toggled would be back at its old value after
    // the second.
    EXPECT_EQ(before, view->Input().m_b45Degree);
    EXPECT_EQ(VK_SHIFT, view->Input().m_nLastKey);
    Key(VK_SHIFT);
    EXPECT_EQ(before, view->Input().m_b45Degree);
}

TEST_F(ViewInputTest, TypedCharactersGoToTheTextToolOnly) {
    view->m_nTool = 13;
    view->SendMessage(WM_CHAR, 'a', 1);
    view->m_nTool = 1;
    for (int i = 0; i < 40; ++i) view->SendMessage(WM_CHAR, 'x', 1);  // more than the view keeps
    EXPECT_EQ((Log{"char:97 tool 13"}), Only("char"));
}

TEST_F(ViewInputTest, TheSequinKeySendsTheSequinCommand) {
    // These settings are global and every row changes them; they are restored at the end.
    const AutoSequinParams saved = g_autoSequinParams;
    // Both commands are enabled, so in the rows only Caps Lock decides which one is sent.
    view->enabled = {32979, 33077};
    struct Row {
        const char* name;
        bool capsLock;
        bool shift;
        bool capture;
        int permitted;
        int deviceMask;
        int answer;       // of the sheet
        Log expected;
    };
    // Without Shift the command goes out at once, even with permitted at 0. With Shift the sheet
    // opens first, and the command follows only after OK, with permitted at 1 and a device mask of
    // 0. A captured mouse stops the key altogether.
    const Row rows[] = {
        {"plain", false, false, false, 0, 0, 0, {"command:32979"}},
        {"caps lock", true, false, false, 0, 0, 0, {"command:33077"}},
        {"shift, ok", false, true, false, 1, 0, IDOK, {"sheet page 0", "command:32979"}},
        {"shift, caps lock, ok", true, true, false, 1, 0, IDOK, {"sheet page 0", "command:33077"}},
        {"shift, device on", false, true, false, 1, 0x1, IDOK, {"sheet page 0"}},
        {"shift, not permitted", false, true, false, 0, 0, IDOK, {"sheet page 0"}},
        {"shift, cancel", false, true, false, 1, 0, IDCANCEL, {"sheet page 0"}},
        {"mouse captured", false, false, true, 0, 0, 0, {}},
    };
    DialogDriver driver;
    DriverScope scope(&driver);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Shift noted as down in one row would still be held in the next.
        stitchora::win::ResetKeyTable();
        stitchora::win::SetKeyToggle(VK_CAPITAL, row.capsLock);
        if (row.shift) stitchora::win::NoteKeyDown(VK_SHIFT);
        if (row.capture) view->SetCapture();
        else ReleaseCapture();
        g_autoSequinParams.bStatusPermitted = row.permitted;
        view->CommandGroups().FuncCodes().m_nSequinDeviceMask = row.deviceMask;
        // Queued for every row but used only when a sheet opens. The leftover is cleared after the
        // row, or it would answer a later sheet with the wrong button.
        driver.scripts.push_back([&](CWnd* w) {
            auto* sheet = dynamic_cast<CAutoSequinSheet*>(w);
            ASSERT_NE(nullptr, sheet);
            log.push_back("sheet page " + std::to_string(sheet->GetActiveIndex()));
            EXPECT_EQ(view, sheet->GetParent());
            Click(sheet->GetDlgItem(row.answer));
        });
        log.clear();
        view->SendMessage(WM_CHAR, 's', 1);
        EXPECT_EQ(row.expected, log);
        driver.scripts.clear();
    }
    // A command that does not apply leaves the key alone.
    stitchora::win::ResetKeyTable();
    stitchora::win::SetKeyToggle(VK_CAPITAL, false);
    ReleaseCapture();
    // Caps Lock is off, so the key stands for 32979, which is now not enabled. The call returns 0
    // and sends nothing, not even the enabled 33077.
    view->enabled = {33077};
    log.clear();
    EXPECT_EQ(0, view->Input().HandleCharKey('S'));
    EXPECT_TRUE(log.empty());
    g_autoSequinParams = saved;
}

TEST_F(ViewInputTest, ActivatingAViewLoadsTheMachineBarFromItsDocument) {
    CNcMachineBar bar;
    ASSERT_TRUE(bar.CreateEx(main, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0), 7300));
    main->m_pMachineBar = &bar;
    CDrawingDoc other;
    other.m_output.machine.nType = kMachineQuilting;
    other.m_output.machine.ValidateFormat();
    doc.m_output.machine.nType = kMachineEmbroidery;
    doc.m_output.machine.ValidateFormat();
    TestView* second = OpenWindow(other);
    // A click activates the view, as a person would.
    MouseAt(second, QEvent::MouseButtonPress, QPoint(50, 50));
    MouseAt(second, QEvent::MouseButtonRelease, QPoint(50, 50));
    // The second document's view is clicked first, then the original one. The bar has to change
    // both times, so it is loaded on each of these activations and not just once.
    EXPECT_EQ(kMachineQuilting, bar.m_machine.nType);
    MouseAt(view, QEvent::MouseButtonPress, QPoint(50, 50));
    MouseAt(view, QEvent::MouseButtonRelease, QPoint(50, 50));
    EXPECT_EQ(kMachineEmbroidery, bar.m_machine.nType);
    // The bar is local to this test, so the frame must let go of it before it is destroyed.
    main->m_pMachineBar = nullptr;
}

TEST_F(ViewInputTest, TrackingOutsideTheWindowSendsANonClientMove) {
    // 50 pixels beyond the lower right corner. Both points are turned into screen coordinates,
    // which is what TrackMouseOutside takes.
    POINT outside = {kClientW + 50, kClientH + 50};
    view->ClientToScreen(&outside);
    POINT inside = {20, 20};
    view->ClientToScreen(&inside);
    const std::string where = At("", outside);

    view->Input().TrackMouseOutside(outside);  // not tracking
    view->SetCapture();
    view->Input().TrackMouseOutside(inside);   // over the client area
    view->Input().TrackMouseOutside(outside);
    ReleaseCapture();
    // A running tool state counts as tracking even without the capture, so this call sends the
    // second move.
    view->m_nToolState = 10002;
    view->Input().TrackMouseOutside(outside);
    const std::string code = std::to_string(HTNOWHERE);
    // Of four calls two send a move: the one with nothing tracked and the one over the client area
    // stay silent.
    EXPECT_EQ((Log{"nc move:" + code + where, "nc move:" + code + where}), Only("nc move"));
}

TEST_F(ViewInputTest, TheMouseMovingOnTakesTheCrossHairAndTheTrackingAlong) {
    const int savedCross = m_bGlobalBigCrossCursor;
    m_bGlobalBigCrossCursor = 1;
    TestView* second = OpenWindow(doc);
    // Each view owns its table, so the second view gets one of its own that writes to the same
    // log.
    second->SetToolTable(std::make_unique<RecordingTable>(log));
    view->UpdateWindow();
    // A pixel on the cross hair's row, away from its column, as the screen
    // shows it (the cross hair lies over the window's picture).
    auto pixel = [&](int y) { return view->ClientWidget()->grab().toImage().pixel(kClientW - 5, y); };
    // Colours taken before any cross hair is drawn; a row that matches them again has been cleaned
    // up.
    const QRgb row10 = pixel(10), row30 = pixel(30);
    Mouse(WM_MOUSEMOVE, 0, 10, 10);
    EXPECT_NE(row10, pixel(10));
    Mouse(WM_MOUSEMOVE, 0, 20, 30);
    EXPECT_EQ(row10, pixel(10));
    EXPECT_NE(row30, pixel(30));
    EXPECT_EQ(1, view->Input().m_bMouseInView);
    // The move reaches only the second view, yet the first one must drop its cross hair and its
    // mouse-inside flag, as the tracking passes from one to the other.
    second->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(12, 12));
    EXPECT_EQ(second, main->m_pTrackingView);
    EXPECT_EQ(0, view->Input().m_bMouseInView);
    EXPECT_EQ(row30, pixel(30));
    m_bGlobalBigCrossCursor = savedCross;
    // A view that goes away is no longer the tracking view.
    second->DestroyWindow();
    EXPECT_EQ(nullptr, main->m_pTrackingView);
}

TEST_F(ViewInputTest, FocusTakesTheTextCaretAwayAndBack) {
    view->SetFocus();
    view->Tools().TextTool().Input().caretShown = 1;
    view->Tools().TextTool().Input().caret = {300, 400};
    log.clear();
    main->SetFocus();
    view->SetFocus();
    // Losing the focus removes the caret, and getting it back places it at the stored point, after
    // the focus itself has arrived.
    EXPECT_EQ((Log{"caret off", "focus", "caret@300,400"}), log);
    view->Tools().TextTool().Input().caretShown = 0;
    log.clear();
    main->SetFocus();
    view->SetFocus();
    // With no caret shown the removal is still sent, but nothing is placed on return.
    EXPECT_EQ((Log{"caret off", "focus"}), log);
}

TEST_F(ViewInputTest, TheToolTableSetsTheCursorAndAnswersForTheTextTool) {
    view->m_nTool = 8;
    EXPECT_TRUE(view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view->m_hWnd), MAKELONG(HTCLIENT, WM_MOUSEMOVE)));
    // Over the scroll bar the table is not asked, which is why a single cursor entry is expected
    // below.
    view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(view->m_hWnd), MAKELONG(HTVSCROLL, WM_MOUSEMOVE));
    EXPECT_EQ((Log{"cursor tool 8"}), log);
    table->editingText = 1;
    EXPECT_EQ(1, view->Tools().IsTextEditingWithText(*view));
    // Without tools the view still routes, through the plain table.
    view->SetToolTable(nullptr);
    // The view owned the old table and has just given it up, so the fixture's pointer must not be
    // used again.
    table = nullptr;
    EXPECT_EQ(0, view->Tools().IsTextEditingWithText(*view));
    log.clear();
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 1, 1);
    EXPECT_TRUE(log.empty());
}

}  // namespace test_file_view_viewinput_test
