// The status bar: the first-start layout, stored layouts, the pane texts,
// the divider arithmetic, the progress display and the stitch pane's double
// click, on a real main frame with a temporary profile.
#include <gtest/gtest.h>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "objects/shapes/line.h"

#include "platform/win/keystate.h"
#include "shell/hystatusbar.h"
#include "shell/mainframe.h"
#include "tests/support/tempprofile.h"
#include "platform/gdi/dc.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "view/drawingview.h"
#include "tests/support/dialog_driver.h"

#include <QImage>
#include <QString>

#include <QCoreApplication>

namespace test_file_shell_hystatusbar_test {

using namespace testsupport;

namespace {

// The commands the status bar sends to the active view.
std::vector<UINT> g_viewCommands;
// Stands in for the drawing view and swallows commands instead of running them. OnCommand keeps
// the low word of wParam, which holds the command id, and returns TRUE so that the command counts
// as handled. The log is a global, so a test can read it without a typed pointer to a view that
// the document template created.
class CommandRecordingView : public CDrawingView {
    DECLARE_DYNCREATE(CommandRecordingView)
protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        g_viewCommands.push_back(UINT(LOWORD(wParam)));
        return TRUE;
    }
};
// Together with the DECLARE macro this supplies the runtime class, which lets OpenDesign pass the
// class to a document template that creates the view by itself.
IMPLEMENT_DYNCREATE(CommandRecordingView, CDrawingView)

TEST(StatusPaneLayout, FirstStartWidthsFollowTheScreenAndTheLanguage) {
    struct Row {
        int cx, language;
        int kinds[6];
        int widths[6];
    };
    // Changing the language from 0 to 10 moves width from pane 3 to pane 4 and leaves the other
    // four as they are. At 1280 pixels pane 3 drops from 252 to 204 while pane 4 grows from 142 to
    // 188.
    const Row rows[] = {
        {1280, 0, {102, 103, 181, 160, 179, 101}, {537, 89, 104, 252, 142, 43}},
        {1280, 10, {102, 103, 181, 160, 179, 101}, {537, 89, 104, 204, 188, 43}},
        {1024, 0, {102, 103, 181, 160, 179, 101}, {430, 71, 83, 202, 113, 34}},
        {1024, 10, {102, 103, 181, 160, 179, 101}, {430, 71, 83, 163, 151, 34}},
    };
    for (const Row& r : rows) {
        const auto layout = DefaultStatusPaneLayout(r.cx, r.language, 6);
        // An ASSERT rather than an EXPECT, because the loop below indexes six entries and a
        // shorter layout would be read past its end.
        ASSERT_EQ(layout.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(layout[size_t(i)].kind, r.kinds[i]) << r.cx << " pane " << i;
            EXPECT_EQ(layout[size_t(i)].width, r.widths[i]) << r.cx << "/" << r.language << " pane " << i;
        }
    }
    // The last argument is the number of panes, so a smaller count must give a shorter layout and
    // not six panes with some left empty.
    EXPECT_EQ(DefaultStatusPaneLayout(1280, 0, 2).size(), 2u);
}

TEST(StatusPaneLayout, StoredWidthsFillTheFrameAndStayWithinIt) {
    struct Row {
        std::vector<int> stored;
        int b, maxWidth;
        std::vector<int> expected;
    };
    // The stored widths count as proportions. In the first row they add up to 400 and three panes
    // at b = 100 make 300, so each is multiplied by 0.75. In the second the target is 450, the
    // factor is 1.125, and 112.5 rounds up to 113.
    const Row rows[] = {
        {{200, 100, 100}, 100, 354, {150, 75, 75}},
        {{100, 100, 200}, 150, 1000, {113, 113, 225}},
        // A hand-edited 0 becomes 1, a huge width the frame's width, before
        // scaling; without a first guess (b 0) the clamped widths stay.
        {{0, 100000, 50}, 0, 800, {1, 800, 50}},
    };
    for (const Row& r : rows) EXPECT_EQ(ScaleStoredPaneWidths(r.stored, r.b, r.maxWidth), r.expected) << r.b;
}

// The invariant is that both panes together keep their total and neither falls below one pixel.
// With 80 and 60 a move of 500 stops at 139 and 1, and the total stays 140.
TEST(StatusPaneLayout, DividerMovesWidthBetweenNeighboursAndKeepsBothVisible) {
    struct Row {
        int a, b, delta, newA, newB;
    };
    // The last two rows land exactly on the limit. Moving 80 by -80 would leave 0 and moving it by
    // 60 would leave 0 for the neighbour, so in both cases the pane that would vanish gets 1.
    const Row rows[] = {
        {100, 50, -30, 70, 80}, {100, 50, -150, 1, 149}, {80, 60, 500, 139, 1}, {80, 60, 0, 80, 60},
        {80, 60, -80, 1, 139},  {80, 60, 60, 139, 1},
    };
    for (const Row& r : rows) {
        // No row expects 0, so an output that the function failed to write would show up as a
        // mismatch.
        int a = 0, b = 0;
        MoveStatusDivider(r.a, r.b, r.delta, a, b);
        EXPECT_EQ(a, r.newA) << r.delta;
        EXPECT_EQ(b, r.newB) << r.delta;
    }
}

TEST(StatusPaneTexts, LargeBarSplitsAtABreakCharacterAndNeverInsideACharacter) {
    // Ten pixels a character, whatever its bytes.
    auto measure = [](const CString& t) { return int(QString::fromUtf8(t.c_str()).size()) * 10; };
    struct Row {
        const char* text;
        int width;
        const char* first;
        const char* second;
    };
    // At ten pixels a character a width of 100 holds ten characters. "abcde:fghijkl" is therefore
    // cut back to the colon at six, while "abcdefghijklmnop" has no break and is cut at ten. In
    // the Chinese row five characters fit into 55 pixels although each takes three bytes in UTF-8,
    // so a cut counted in bytes would split one. Trailing spaces stay with the first part.
    const Row rows[] = {
        {"short", 100, "short", ""},
        {"abcde:fghijkl", 100, "abcde:", "fghijkl"},
        // A break character before a third of the text is not taken.
        {"abc:defghijkl", 100, "abc:defghi", "jkl"},
        {"ab size 100x200 mm", 120, "ab size 100x", "200 mm"},
        {"abcdefghijklmnop", 100, "abcdefghij", "klmnop"},
        {"针迹针迹针迹针迹针迹针迹", 55, "针迹针迹针", "迹针迹针迹针迹"},
        {"a|b   cdefghij", 60, "a|b   ", "cdefghij"},
    };
    for (const Row& r : rows) {
        CString first, second;
        SplitStatusPaneText(r.text, r.width, measure, first, second);
        EXPECT_EQ(first, CString(r.first)) << r.text;
        EXPECT_EQ(second, CString(r.second)) << r.text;
    }
}

// The three builders get their state as arguments, so this test needs neither a frame nor a real
// clock or keyboard.
TEST(StatusPaneTexts, ClockKeyAndLockTexts) {
    const StatusClockTime t{2026, 3, 5, 14, 5, 9};
    struct Row {
        int mask;
        long long running;
        const char* text;
    };
    // Each mask bit selects one item. 384 is 128 + 256 and gives running hours and minutes; 1920
    // adds 512 for the seconds and 1024 for the label, so 3725 seconds read 01:02:05. Hour 14
    // appears as 02, on a twelve-hour clock. Date parts are not padded, and items that are not
    // neighbours are parted by a space, as in "2026 05 01". Mask 0 gives an empty text whatever
    // the running time.
    const Row clock[] = {
        {384, 2 * 3600 + 7 * 60, "02:07"},
        {1920, 3725, "运行 01:02:05"},
        {7, 0, "2026-3-5"},
        {8 | 16 | 32, 0, "02:05:09"},
        {1 | 16 | 512, 61, "2026 05 01"},
        {0, 100, ""},
    };
    for (const Row& r : clock) EXPECT_EQ(BuildStatusTimeText(r.mask, t, r.running), CString(r.text)) << r.mask;

    // The mask says what may appear and the flags say which keys are on. Bit 1 is the label: 31
    // includes it, 30 leaves it out, and 1 alone shows the label without any key. Mask 0 wins over
    // all four flags.
    EXPECT_EQ(BuildStatusKeyText(31, true, true, false, false), CString("键盘: 大写|数字"));
    EXPECT_EQ(BuildStatusKeyText(30, true, false, true, true), CString("大写|滚动|覆盖"));
    EXPECT_EQ(BuildStatusKeyText(0, true, true, true, true), CString(""));
    EXPECT_EQ(BuildStatusKeyText(1, false, false, false, false), CString("键盘: "));

    // Unlike the key text, this one has no mask, so its label remains even when all three switches
    // are off.
    EXPECT_EQ(BuildStatusLockText(1, 0, 1), CString("锁定: 栅格|对象"));
    EXPECT_EQ(BuildStatusLockText(0, 1, 0), CString("锁定: 向导线"));
    EXPECT_EQ(BuildStatusLockText(0, 0, 0), CString("锁定: "));
}

// Answers the status bar's menu: records which items carry a check mark and
// chooses one command.
class MenuDriver : public DialogDriver {
public:
    // The command the next menu reports as chosen; 0 means that the menu was closed without a
    // choice.
    UINT choice = 0;
    std::vector<UINT> checked;
    UINT ChoosePopupItem(const CMenu& menu) override {
        // Starts afresh for each menu, so that checked describes the latest one and not a sum of
        // all menus so far.
        checked.clear();
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            const UINT id = menu.GetMenuItemID(i);
            // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu.
            // Neither has a command whose state could be asked for by id, so both are passed over,
            // and entries inside submenus are not visited.
            if (id != 0 && id != UINT(-1) && (menu.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED)) checked.push_back(id);
        }
        return choice;
    }
};

// A main frame that reads its settings from the test's profile from the
// start, so that its status bar sees the stored layout.
class StatusBarTest : public TempProfileTest {
protected:
    // The dialog templates are registered once for the whole suite; the double-click tests need
    // them to open the switch dialogs.
    static void SetUpTestSuite() { stitchora::win::AddDialogTemplateFolder(STITCHORA_TEST_DATA "/dialogs"); }
    void SetUp() override {
        TempProfileTest::SetUp();
        // Key states live outside the fixture, so they are cleared here to keep one test's held or
        // toggled keys from reaching the next.
        stitchora::win::ResetKeyTable();
    }
    // The order matters. The frame goes first, because closing it writes the layout and the
    // profile must still exist for that. Then the deferred deletions are run by hand, since no
    // event loop is running here to do it. The base class, which owns the profile, is torn down
    // last.
    void TearDown() override {
        // A test that destroys the frame itself must set the pointer to null, or the frame would
        // be destroyed a second time here.
        if (frame) frame->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        winApp.m_pMainWnd = nullptr;
        stitchora::win::SetKeyToggle(VK_CAPITAL, false);
        stitchora::win::SetKeyToggle(VK_NUMLOCK, false);
        TempProfileTest::TearDown();
    }
    // Creates the main frame for a test. Stored settings have to be written to the profile before
    // this call, because the status bar reads its layout while the frame is being loaded.
    void MakeFrame() {
        frame = new CMainFrame;
        // Has to come before LoadFrame, which creates the status bar; later the stored layout
        // would no longer be seen.
        frame->SetProfile(&app);
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        // The clock tick looks at the main window, so without this assignment the bar would leave
        // its time panes unchanged.
        winApp.m_pMainWnd = frame;
    }
    CHyStatusBar& Bar() { return frame->GetStatusBar(); }
    // Sends the message straight to the bar with the point in the bar's client coordinates, x in
    // the low word and y in the high word, so no real pointer is involved.
    void DoubleClickAt(CPoint c) { Bar().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELONG(WORD(c.x), WORD(c.y))); }
    void DoubleClickPane(int i) {
        CRect r;
        Bar().GetItemRect(i, &r);
        DoubleClickAt(r.CenterPoint());
    }
    std::vector<int> Kinds() {
        std::vector<int> out;
        for (int i = 0; i < Bar().GetCount(); ++i) out.push_back(Bar().PaneKind(i));
        return out;
    }
    // The id and style are fetched only because GetPaneInfo returns all three values together.
    int Width(int i) {
        UINT id = 0, style = 0;
        int w = 0;
        Bar().GetPaneInfo(i, id, style, w);
        return w;
    }
    // Finds the first pane of a kind, or -1 if no pane shows it. Tests use it so as not to depend
    // on where the default layout puts a kind.
    int PaneOfKind(int kind) {
        for (int i = 0; i < Bar().GetCount(); ++i)
            if (Bar().PaneKind(i) == kind) return i;
        return -1;
    }

    // Opens a new, empty design; the null path stands for no file. The view class can be replaced,
    // which is how the command test gets its recording view. MakeFrame must have run, since the
    // active view is asked of the frame.
    CDrawingView* OpenDesign(const CRuntimeClass* viewClass = RUNTIME_CLASS(CDrawingView)) {
        winApp.AddDocTemplate(
            new CMultiDocTemplate(129, RUNTIME_CLASS(CDrawingDoc), RUNTIME_CLASS(CChildFrame), viewClass));
        winApp.OpenDocumentFile(nullptr);
        return frame->GetActiveDrawingView();
    }

    // The application object with the main window and the document templates. It is separate from
    // app, the profile holder that comes from the base fixture.
    CWinApp winApp;
    CMainFrame* frame = nullptr;
    MenuDriver driver;
    // Declared after driver on purpose: members are destroyed in reverse order, so the scope ends
    // while the driver it points to still exists.
    DriverScope scope{&driver};
};

TEST_F(StatusBarTest, FirstStartShowsSixPanesRunsTheClockAndWritesTheLayoutOnClose) {
    MakeFrame();
    EXPECT_EQ(Kinds(), (std::vector<int>{102, 103, 181, 160, 179, 101}));
    EXPECT_EQ(Bar().m_bTimerOn, 1);
    EXPECT_EQ(Bar().GetItemID(0), 0u) << "pane 0 keeps id 0 for the frame's prompts";
    EXPECT_TRUE(Bar().GetPaneStyle(0) & SBPS_OWNERDRAW);
    EXPECT_TRUE(frame->ShowsCoordinates());
    EXPECT_EQ(Bar().GetPaneText(PaneOfKind(kPaneStitch)), CString("针迹: 0/0"));
    // Read now because the bar is gone after DestroyWindow, and the stored width has to be
    // compared with the one that was shown.
    const int w3 = Width(3);
    frame->DestroyWindow();
    frame = nullptr;
    // The default -1 is never a stored value here, so it tells a key that was not written from one
    // written as 0.
    EXPECT_EQ(app.GetProfileIntText(CHyStatusBar::kSection, "nVersion", -1), 1);
    EXPECT_EQ(app.GetProfileIntText(CHyStatusBar::kSection, "m_IndicatorNum", -1), 6);
    EXPECT_EQ(app.GetProfileIntText(CHyStatusBar::kSection, "IndicatorID[0]", -1), 102);
    EXPECT_EQ(app.GetProfileIntText(CHyStatusBar::kSection, "IndicatorID[5]", -1), 101);
    EXPECT_EQ(app.GetProfileIntText(CHyStatusBar::kSection, "IndicatorWidth[3]", -1), w3);
}

TEST_F(StatusBarTest, WritesWaitForTheEndOfStartUp) {
    // While start-up is marked as incomplete, closing the frame must not write the layout. The
    // version key then still yields its default, -1.
    app.SetStartupComplete(false);
    MakeFrame();
    frame->DestroyWindow();
    frame = nullptr;
    EXPECT_EQ(app.GetProfileIntText(CHyStatusBar::kSection, "nVersion", -1), -1);
}

TEST_F(StatusBarTest, StoredLayoutsAreReadByVersion) {
    // Version 2 reads the pane keys only: the absurd count is not even read.
    app.WriteProfileIntText(CHyStatusBar::kSection, "nVersion", 2);
    app.WriteProfileIntText(CHyStatusBar::kSection, "m_IndicatorNum", 3);
    app.WriteProfileIntText(CHyStatusBar::kSection, "m_Size", 1);
    for (int i = 0; i < 6; ++i) {
        // Only pane 1 gets a real kind. Seeing 160 there and 0 elsewhere proves that the pane keys
        // were read, while the stored count of 3 and size of 1 had no effect.
        app.WriteProfileIntText(CHyStatusBar::kSection, IndexedKey("IndicatorID[%d]", i), i == 1 ? 160 : 0);
        app.WriteProfileIntText(CHyStatusBar::kSection, IndexedKey("IndicatorWidth[%d]", i), 100);
    }
    MakeFrame();
    EXPECT_EQ(Bar().GetCount(), 6);
    EXPECT_EQ(Bar().m_Size, 0);
    EXPECT_EQ(Kinds(), (std::vector<int>{0, 160, 0, 0, 0, 0}));
    // No pane has kind 102 in this layout, so the frame reports that it shows no coordinates.
    EXPECT_FALSE(frame->ShowsCoordinates());
}

TEST_F(StatusBarTest, AnAbsurdCountKeepsSixPanesAndAZeroWidthBecomesOne) {
    app.WriteProfileIntText(CHyStatusBar::kSection, "nVersion", 1);
    app.WriteProfileIntText(CHyStatusBar::kSection, "m_IndicatorNum", 9);
    for (int i = 0; i < 6; ++i) {
        app.WriteProfileIntText(CHyStatusBar::kSection, IndexedKey("IndicatorID[%d]", i), 101 + i);
        // Five panes ask for 100000 pixels and one for 0, which tries both ends of the clamping in
        // one layout.
        app.WriteProfileIntText(CHyStatusBar::kSection, IndexedKey("IndicatorWidth[%d]", i), i == 2 ? 0 : 100000);
    }
    MakeFrame();
    EXPECT_EQ(Bar().GetCount(), 6);
    // Kinds are taken as stored, even those the bar has no text for; such a pane stays and is
    // simply blank.
    EXPECT_EQ(Kinds(), (std::vector<int>{101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(Width(2), 1);
    CRect rc;
    frame->GetWindowRect(&rc);
    for (int i = 0; i < 6; ++i) EXPECT_LE(Width(i), rc.Width()) << i;
    // A kind outside the table shows nothing.
    EXPECT_EQ(Bar().PaneKindText(105), CString());
}

TEST_F(StatusBarTest, FrameTextsReachThePanesOfTheirKind) {
    MakeFrame();
    // 31 sets all five bits, the label and the four keys, so that the text depends on the key
    // states alone.
    frame->m_nKeyIndicatorID = 31;
    stitchora::win::SetKeyToggle(VK_CAPITAL, true);
    stitchora::win::SetKeyToggle(VK_NUMLOCK, true);
    // The kind is changed before RefreshKeyPanes, because the frame passes its text to panes of
    // the matching kind only.
    Bar().SetPaneKind(1, kPaneKeys);
    frame->RefreshKeyPanes();
    EXPECT_EQ(Bar().GetPaneText(1), CString("键盘: 大写|数字"));

    frame->SetStatusLockSwitches(1, 0, 1);
    EXPECT_EQ(Bar().GetPaneText(PaneOfKind(kPaneLock)), CString("锁定: 栅格|对象"));
    frame->SetStitchText("针迹: 5/9");
    EXPECT_EQ(Bar().GetPaneText(PaneOfKind(kPaneStitch)), CString("针迹: 5/9"));
    frame->SetDocumentText("层 1");
    EXPECT_EQ(Bar().GetPaneText(PaneOfKind(kPaneDocument)), CString("层 1"));
    frame->SetCoordinateText("(10,20)");
    EXPECT_EQ(Bar().GetPaneText(0), CString("(10,20)"));

    frame->m_nTimeIndicatorID = 1920;
    // Replaces the source of the running time by a fixed value, so the expected text does not
    // depend on how long the test has been running.
    Bar().m_fnRunningSeconds = [] { return 3725LL; };
    // Two steps: the first builds the text from the mask and the clock, the second puts it into
    // the pane.
    Bar().BuildTimeText();
    Bar().RefreshPane(PaneOfKind(kPaneTime));
    EXPECT_EQ(Bar().GetPaneText(PaneOfKind(kPaneTime)), CString("运行 01:02:05"));
}

TEST_F(StatusBarTest, ProgressCountShowsInTheStitchPaneAndTheOldTextsComeBack) {
    MakeFrame();
    Bar().SetPaneKind(1, kPaneObject);
    frame->SetObjectTexts("对象 A", "细节");
    frame->SetStitchText("针迹: 1/2");
    // Progress mode is still off, so the count must leave the stitch text alone.
    Bar().ShowProgressCount(1, 2);
    EXPECT_EQ(Bar().GetPaneText(PaneOfKind(kPaneStitch)), CString("针迹: 1/2")) << "only in progress mode";
    Bar().SetProgressMode(1);
    Bar().ShowProgressCount(30, 300);
    EXPECT_EQ(Bar().GetPaneText(PaneOfKind(kPaneStitch)), CString("30/300"));
    // Leaving progress mode must bring back the stitch text and also the object text, so the bar
    // has to keep both while the count is shown.
    Bar().SetProgressMode(0);
    EXPECT_EQ(Bar().GetPaneText(PaneOfKind(kPaneStitch)), CString("针迹: 1/2"));
    EXPECT_EQ(Bar().GetPaneText(1), CString("对象 A"));
}

TEST_F(StatusBarTest, PaneCountKeepsTheFirstKindsWithEqualWidths) {
    MakeFrame();
    CRect rc;
    frame->GetWindowRect(&rc);
    Bar().SetPaneCount(3);
    EXPECT_EQ(Kinds(), (std::vector<int>{102, 103, 181}));
    // The frame's width less 36 is shared by the panes, and each share loses another 6. For a
    // frame of 1236 pixels that is 1200 / 3 - 6 = 394. The max keeps a very narrow frame from
    // giving a negative width.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Width(i), std::max(0, (rc.Width() - 36) / 3 - 6)) << i;
    Bar().SetPaneCount(6);
    // Shrinking to three panes forgets the dropped kinds, so growing back gives panes of kind 0
    // and not the earlier ones.
    EXPECT_EQ(Kinds(), (std::vector<int>{102, 103, 181, 0, 0, 0}));
    // Six is the upper limit, and a request for seven leaves six panes.
    Bar().SetPaneCount(7);
    EXPECT_EQ(Bar().GetCount(), 6);

    Bar().SetPaneCount(2);
    UINT id = 0, style = 0;
    int a = 0, b = 0;
    Bar().GetPaneInfo(0, id, style, a);
    Bar().GetPaneInfo(1, id, style, b);
    // Divider 1 lies between panes 0 and 1. The move asks for ten pixels more than pane 0 has, so
    // pane 0 stops at 1 and its neighbour takes the rest. The kind and the id 0 of the first pane
    // must survive this.
    Bar().MoveDivider(1, -(a + 10));
    EXPECT_EQ(Width(0), 1);
    EXPECT_EQ(Width(1), a + b - 1);
    EXPECT_EQ(Bar().PaneKind(0), 102);
    EXPECT_EQ(Bar().GetItemID(0), 0u);
}

TEST_F(StatusBarTest, DoubleClicksOnTheCoordinateAndStitchPanes) {
    MakeFrame();
    auto doubleClick = [&](int kind) {
        const int i = PaneOfKind(kind);
        ASSERT_GE(i, 0);
        CRect r;
        Bar().GetItemRect(i, &r);
        const CPoint c = r.CenterPoint();
        Bar().SendMessage(WM_LBUTTONDBLCLK, 0, MAKELONG(WORD(c.x), WORD(c.y)));
    };
    doubleClick(kPaneCoordinates);
    EXPECT_EQ(frame->m_nCoordIndicatorID, 1);
    doubleClick(kPaneCoordinates);
    EXPECT_EQ(frame->m_nCoordIndicatorID, 0);

    // The script has to be queued before the double click, because the dialog is modal: the
    // message does not return until the script has pressed a button. A script that has run leaves
    // the queue, so an empty queue shows that the dialog did open.
    driver.scripts.push_back([&](CWnd* w) {
        Click(w->GetDlgItem(1059));
        Click(w->GetDlgItem(IDOK));
    });
    const int before = frame->m_nStitchIndicatorID;
    doubleClick(kPaneStitch);
    EXPECT_TRUE(driver.scripts.empty()) << "dialog 279 opened";
    EXPECT_NE(frame->m_nStitchIndicatorID, before);

    // The key pane opens dialog 282; unticking every box empties the pane.
    Bar().SetPaneKind(1, kPaneKeys);
    driver.scripts.push_back([&](CWnd* w) {
        for (int id : {1035, 1036, 1037, 1038}) {
            EXPECT_TRUE(w->IsDlgButtonChecked(id)) << id;
            Click(w->GetDlgItem(id));
        }
        EXPECT_FALSE(w->IsDlgButtonChecked(1040));
        Click(w->GetDlgItem(IDOK));
    });
    // With Caps Lock on, a key pane that still had its bit set would show a word, so the empty
    // text below is due to the mask and not to idle keys.
    stitchora::win::SetKeyToggle(VK_CAPITAL, true);
    doubleClick(kPaneKeys);
    EXPECT_TRUE(driver.scripts.empty()) << "dialog 282 opened";
    EXPECT_EQ(frame->m_nKeyIndicatorID, 0);
    EXPECT_EQ(Bar().GetPaneText(1), CString());

    // With Ctrl held nothing opens.
    stitchora::win::NoteKeyDown(VK_CONTROL);
    doubleClick(kPaneCoordinates);
    stitchora::win::NoteKeyUp(VK_CONTROL);
    EXPECT_EQ(frame->m_nCoordIndicatorID, 0);
}

TEST_F(StatusBarTest, ContextMenuChecksThePaneAndItsCommandsChangeIt) {
    MakeFrame();
    auto rightClick = [&](CPoint p, UINT command) {
        // The driver notes the check marks when the menu opens, before the chosen command takes
        // effect. So checked describes the state before each command, and the pane kinds the state
        // after it.
        driver.choice = command;
        Bar().SendMessage(WM_RBUTTONDOWN, 0, MAKELONG(WORD(p.x), WORD(p.y)));
        QCoreApplication::processEvents();  // the chosen command is posted
    };
    CRect r;
    Bar().GetItemRect(2, &r);
    rightClick(r.CenterPoint(), 32787);
    EXPECT_EQ(driver.checked, (std::vector<UINT>{32952, 32804, 32806, 32811}));
    EXPECT_EQ(Bar().PaneKind(2), kPaneNoneChosen);
    rightClick(r.CenterPoint(), 0);
    EXPECT_EQ(driver.checked.front(), 32787u) << "a pane showing nothing checks \"无(&N)\"";
    EXPECT_EQ(frame->IsMenuTracking(), 0);

    // Outside every pane: no check mark, and a kind command changes nothing
    // while the bar's own commands still act.
    CRect client;
    Bar().GetClientRect(&client);
    // Five pixels beyond the lower right corner, which lies in no pane.
    const CPoint outside(client.right + 5, client.bottom + 5);
    rightClick(outside, 32790);
    EXPECT_TRUE(driver.checked.empty());
    EXPECT_EQ(Kinds(), (std::vector<int>{102, 103, 191, 160, 179, 101}));
    rightClick(outside, 33020);
    EXPECT_TRUE(frame->IsStatusAbbreviation());
    const int smallHeight = Bar().GetBarHeight();
    rightClick(outside, 32802);
    EXPECT_EQ(Bar().m_Size, 1);
    EXPECT_GT(Bar().GetBarHeight(), smallHeight);
    // The large bar uses a font of twice the basic height, while m_lfBar keeps the basic one.
    EXPECT_EQ(Bar().m_fontBar.LogFont().lfHeight, 2 * Bar().m_lfBar.lfHeight);
    rightClick(outside, 32809);
    EXPECT_EQ(Bar().GetCount(), 4);
    rightClick(outside, 32805);
    CRect bar;
    Bar().GetWindowRect(&bar);
    frame->ScreenToClient(&bar);
    EXPECT_EQ(bar.top, 0) << "the bar moved to the top";
    // The choices are stored with the layout.
    frame->DestroyWindow();
    frame = nullptr;
    EXPECT_EQ(app.GetProfileIntText(CHyStatusBar::kSection, "m_Size", -1), 1);
    EXPECT_EQ(app.GetProfileIntText(CHyStatusBar::kSection, "m_bAbbreviation", -1), 1);
    EXPECT_EQ(app.GetProfileIntText(CHyStatusBar::kSection, "m_IndicatorNum", -1), 4);
    EXPECT_EQ(app.GetProfileIntText(CHyStatusBar::kSection, "m_Place", -1), 0);
    // The next start finds the bar large and at the top.
    MakeFrame();
    EXPECT_EQ(Bar().m_Place, 0);
    EXPECT_EQ(Bar().m_Size, 1);
    Bar().GetWindowRect(&bar);
    frame->ScreenToClient(&bar);
    EXPECT_EQ(bar.top, 0);
}

TEST_F(StatusBarTest, AViewPromptInPaneZeroStaysWhileTheViewHoldsIt) {
    MakeFrame();
    CDrawingView* view = OpenDesign();
    ASSERT_NE(view, nullptr);
    frame->SetCoordinateText("(1,1)");
    // A second coordinate pane is needed to show that the new position still arrives somewhere
    // while pane 0 is held.
    Bar().SetPaneKind(1, kPaneCoordinates);
    // While this lock is set, pane 0 belongs to the view's prompt: the coordinate text skips it
    // but still goes to the other panes of that kind.
    view->Status().m_nPromptLock = 1;
    Bar().SetPaneText(0, "选择起点");
    frame->SetCoordinateText("(5,6)");
    EXPECT_EQ(Bar().GetPaneText(0), CString("选择起点"));
    EXPECT_EQ(Bar().GetPaneText(1), CString("(5,6)"));
    view->Status().m_nPromptLock = 0;
    winApp.CloseAllDocuments(TRUE);
}

TEST_F(StatusBarTest, LockPaneDrawsTheWordsOfTheSwitchesThatAreOn) {
    MakeFrame();
    frame->SetStatusLockSwitches(1, 0, 1);
    const int pane = PaneOfKind(kPaneLock);
    CRect rc;
    Bar().GetItemRect(pane, &rc);
    // The 200 spare pixels leave room for words that run past the right edge of the pane.
    QImage img(rc.Width() + 200, rc.Height(), QImage::Format_RGB32);
    img.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&img);
    // The bar draws at the pane's own position. Shifting the origin by the pane's corner makes
    // rc.left, rc.top the image's pixel 0, 0, so drawing and reading below can both use the bar's
    // coordinates.
    dc.SetViewportOrg(-rc.left, -rc.top);
    DRAWITEMSTRUCT dis{ODT_STATIC, 0, UINT(kPaneLock), ODA_DRAWENTIRE, 0, Bar().GetSafeHwnd(), &dc, rc, 0};
    Bar().DrawItem(&dis);
    // Which colours each word's stretch of the line holds.
    const COLORREF dark = GetSysColor(COLOR_WINDOWTEXT), grey = GetSysColor(COLOR_GRAYTEXT);
    // Each separator belongs to the word before it and shares its colour. The pieces must match
    // what the bar draws, since the stretches to be searched are measured from them.
    const CString words[3] = {"栅格|", "向导线|", "对象"};
    // The words are laid out in the bar's text font.
    dc.SelectObject(&Bar().m_fontText);
    int x = rc.left;
    const bool on[3] = {true, false, true};
    for (int w = 0; w < 3; ++w) {
        const int end = x + dc.GetTextExtent(words[w]).cx;
        bool sawDark = false, sawGrey = false;
        for (int px = x; px < end; ++px)
            for (int py = rc.top; py < rc.bottom; ++py) {
                const COLORREF c = dc.GetPixel(px, py);
                // An exact match is enough because one full-coloured pixel proves that the colour
                // was used; blended pixels at the edges of the letters match neither colour.
                sawDark |= c == dark;
                sawGrey |= c == grey;
            }
        // Both colours are checked, so a word drawn in the right colour and also in the wrong one
        // would fail.
        EXPECT_EQ(sawDark, on[w]) << w;
        EXPECT_EQ(sawGrey, !on[w]) << w;
        x = end;
    }
    dc.AttachImage(nullptr);
}

TEST_F(StatusBarTest, PaneTextsAreDrawnInTheBoldTextFont) {
    MakeFrame();
    frame->SetStitchText("针迹: 12/345");
    frame->SetStatusLockSwitches(1, 1, 1);
    // A precondition: 700 is the bold weight, and without it the reference image would not show
    // bold text.
    ASSERT_EQ(Bar().m_lfBar.lfWeight, 700);
    struct Row {
        int kind;
        std::vector<CString> pieces;  // written one after the other
    };
    const Row rows[] = {{kPaneStitch, {"针迹: 12/345"}}, {kPaneLock, {"栅格|", "向导线|", "对象"}}};
    for (const Row& r : rows) {
        CRect rc;
        Bar().GetItemRect(PaneOfKind(r.kind), &rc);
        // What the bar draws, and the same text written in its bold text font.
        QImage drawn(rc.Width() + 200, rc.Height(), QImage::Format_RGB32), wanted = drawn;
        drawn.fill(Qt::white);
        wanted.fill(Qt::white);
        CDC dc;
        dc.AttachImage(&drawn);
        dc.SetViewportOrg(-rc.left, -rc.top);
        DRAWITEMSTRUCT dis{ODT_STATIC, 0, UINT(r.kind), ODA_DRAWENTIRE, 0, Bar().GetSafeHwnd(), &dc, rc, 0};
        Bar().DrawItem(&dis);
        dc.AttachImage(nullptr);
        CDC ref;
        ref.AttachImage(&wanted);
        ref.SetViewportOrg(-rc.left, -rc.top);
        // The reference needs the same font, colour and transparent background as the bar's
        // drawing, because the images are compared pixel by pixel.
        ref.SelectObject(&Bar().m_fontText);
        ref.SetBkMode(TRANSPARENT);
        ref.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        int x = rc.left;
        // The pieces are written one by one, each starting where the measured width of the last
        // one ends. Writing the line in one go could place later letters differently.
        for (const CString& piece : r.pieces) {
            ref.TextOut(x, rc.top, piece);
            x += ref.GetTextExtent(piece).cx;
        }
        ref.AttachImage(nullptr);
        EXPECT_TRUE(drawn == wanted) << r.kind;
    }
}

TEST_F(StatusBarTest, DraggingADividerOrTheOuterEdge) {
    MakeFrame();
    Bar().SetPaneCount(3);
    auto mouse = [&](UINT msg, UINT flags, int x, int y) {
        // The cast through short keeps negative positions intact in the 16-bit halves: -12 is
        // packed as 0xFFF4 and reads as -12 again when taken as signed. Drags above the bar's top
        // edge need this.
        Bar().SendMessage(msg, flags, MAKELONG(WORD(short(x)), WORD(short(y))));
    };
    CRect left, right;
    Bar().GetItemRect(0, &left);
    Bar().GetItemRect(1, &right);
    const int a = left.Width(), b = right.Width();
    const int gap = left.right, y = left.CenterPoint().y;
    // HitTest gives 2 on a divider, 1 on the outer edge and 0 inside a pane.
    EXPECT_EQ(Bar().HitTest(gap, y, 0, 0), 2);
    EXPECT_EQ(Bar().HitTest(left.CenterPoint().x, y, 0, 0), 0);
    mouse(WM_LBUTTONDOWN, MK_LBUTTON, gap, y);
    mouse(WM_MOUSEMOVE, MK_LBUTTON, gap - 30, y);
    mouse(WM_LBUTTONUP, 0, gap - 30, y);
    EXPECT_EQ(Width(0), a - 30);
    EXPECT_EQ(Width(1), b + 30);
    EXPECT_EQ(Bar().m_nDragMode, 0);

    // A small bottom bar whose top edge went up becomes large; going down
    // again makes it small.
    const int small = Bar().GetBarHeight();
    EXPECT_EQ(Bar().HitTest(5, 1, 0, 0), 1);
    mouse(WM_LBUTTONDOWN, MK_LBUTTON, 5, 1);
    // The drag starts at y = 1, so ending at -12 is a move upward, away from the frame's lower
    // edge.
    mouse(WM_MOUSEMOVE, MK_LBUTTON, 5, -12);
    mouse(WM_LBUTTONUP, 0, 5, -12);
    EXPECT_EQ(Bar().m_Size, 1);
    EXPECT_GT(Bar().GetBarHeight(), small);
    mouse(WM_LBUTTONDOWN, MK_LBUTTON, 5, 1);
    mouse(WM_MOUSEMOVE, MK_LBUTTON, 5, -3);
    mouse(WM_LBUTTONUP, 0, 5, -3);
    EXPECT_EQ(Bar().m_Size, 1) << "a large bar grows no further";
    mouse(WM_LBUTTONDOWN, MK_LBUTTON, 5, 1);
    mouse(WM_MOUSEMOVE, MK_LBUTTON, 5, 9);
    mouse(WM_LBUTTONUP, 0, 5, 9);
    EXPECT_EQ(Bar().m_Size, 0);
}

TEST_F(StatusBarTest, LockWordsOfTheClickedPaneMapToTheirSnapCommands) {
    MakeFrame();
    const int pane = PaneOfKind(kPaneLock);
    // MeasureLockWords works on the pane named here, so this must be set before the call;
    // LockCommandAt then looks the point up in the measured rectangles.
    Bar().m_nContextPane = pane;
    Bar().MeasureLockWords();
    const UINT expected[3] = {CHyStatusBar::kCmdSnapGrid, CHyStatusBar::kCmdSnapGuides, CHyStatusBar::kCmdSnapObjects};
    for (int i = 0; i < 3; ++i) {
        const CPoint c = Bar().m_rcLockWords[i].CenterPoint();
        EXPECT_EQ(Bar().LockCommandAt(c.x, c.y), expected[i]) << i;
    }
    CRect rc;
    Bar().GetItemRect(pane, &rc);
    EXPECT_EQ(Bar().LockCommandAt(rc.left - 1, rc.top + 1), 0u) << "before the first word";

    // A large bar with a narrow lock pane puts the third word on the second
    // line, where its click still finds it.
    Bar().HandleContextCommand(32802);
    UINT id = 0, style = 0;
    int width = 0;
    Bar().GetPaneInfo(pane, id, style, width);
    const int firstTwo = Bar().m_rcLockWords[1].right - Bar().m_rcLockWords[0].left;
    // Four pixels more than the first two words need leaves no room for the third, which forces
    // the line break.
    Bar().SetPaneInfo(pane, id, style, firstTwo + 4);
    // The rectangles are not updated by the new width, so they are measured again before they are
    // used, and the pane's own rectangle is read again too.
    Bar().MeasureLockWords();
    Bar().GetItemRect(pane, &rc);
    const CRect third = Bar().m_rcLockWords[2];
    EXPECT_EQ(third.left, rc.left);
    EXPECT_EQ(third.top, (rc.top + rc.bottom) / 2);
    EXPECT_EQ(Bar().LockCommandAt(third.CenterPoint().x, third.CenterPoint().y), CHyStatusBar::kCmdSnapObjects);
}

TEST_F(StatusBarTest, DoubleClicksOpenTheSwitchDialogOfThePaneKind) {
    MakeFrame();
    struct Row {
        int kind;
        const char* caption;
        std::vector<int> ticked;  // the boxes left ticked on OK
        // A pointer to the frame's member lets one loop check a different switch mask for each
        // dialog.
        int CMainFrame::*mask;
        int stored;
    };
    // Each ticked box adds its own bit to the stored mask. The two boxes of the document dialog
    // give 128 + 256 = 384, and no ticked box at all gives 0.
    const Row rows[] = {
        {kPaneObjectDetail, "对象详细信息", {1032}, &CMainFrame::m_nObjDetIndicatorID, 32},
        {kPaneObject, "对象信息", {1028}, &CMainFrame::m_nObjIndicatorID, 2},
        {kPaneTime, "时间信息", {}, &CMainFrame::m_nTimeIndicatorID, 0},
        {kPaneDocument, "当前层/文档信息显示开关", {1074, 1072}, &CMainFrame::m_nDocIndicatorID, 384},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        Bar().SetPaneKind(1, r.kind);
        CString caption;
        driver.scripts.push_back([&](CWnd* w) {
            caption = w->GetWindowText();
            // Untick everything, then tick the row's boxes, as a person would.
            for (CWnd* c = w->GetWindow(GW_CHILD); c; c = c->GetNextWindow(GW_HWNDNEXT)) {
                const int id = c->GetDlgCtrlID();
                // Ids 1 and 2 are OK and Cancel, and clicking either would close the dialog too
                // early. Other checked controls are clicked once, which unticks them.
                if (id > 2 && w->IsDlgButtonChecked(id)) Click(c);
            }
            for (int id : r.ticked) Click(w->GetDlgItem(id));
            Click(w->GetDlgItem(IDOK));
        });
        DoubleClickPane(1);
        EXPECT_TRUE(driver.scripts.empty());
        EXPECT_EQ(caption, CString(r.caption));
        EXPECT_EQ(frame->*r.mask, r.stored);
    }
    EXPECT_EQ(Bar().GetPaneText(PaneOfKind(kPaneTime)), CString()) << "no clock item chosen";

    // Cancel changes nothing.
    Bar().SetPaneKind(1, kPaneObject);
    driver.scripts.push_back([](CWnd* w) {
        // The box is changed before Cancel, so the unchanged mask shows that the edit was dropped
        // and not merely that nothing was edited.
        Click(w->GetDlgItem(1027));
        Click(w->GetDlgItem(IDCANCEL));
    });
    DoubleClickPane(1);
    EXPECT_EQ(frame->m_nObjIndicatorID, 2);

    // With Ctrl held nothing opens.
    stitchora::win::NoteKeyDown(VK_CONTROL);
    DoubleClickPane(1);
    stitchora::win::NoteKeyUp(VK_CONTROL);
    EXPECT_EQ(frame->m_nObjIndicatorID, 2);
}

TEST_F(StatusBarTest, TheLockPaneAndTheLayerPaneSendTheirCommandsToTheView) {
    MakeFrame();
    g_viewCommands.clear();
    const int lock = PaneOfKind(kPaneLock), layer = PaneOfKind(kPaneDocument);
    // The guide-line word of the lock pane.
    Bar().m_nContextPane = lock;
    // Run without a view as well, because the word's position comes from the pane and not from a
    // design.
    Bar().MeasureLockWords();
    const CPoint guide = Bar().m_rcLockWords[1].CenterPoint();
    DoubleClickAt(guide);
    EXPECT_TRUE(g_viewCommands.empty()) << "without a view nothing happens";

    ASSERT_NE(OpenDesign(RUNTIME_CLASS(CommandRecordingView)), nullptr);
    // Cleared again because opening the design may itself have sent commands to the view.
    g_viewCommands.clear();
    DoubleClickAt(guide);
    EXPECT_EQ(g_viewCommands, (std::vector<UINT>{CHyStatusBar::kCmdSnapGuides}));

    // Ctrl+click on the layer pane: the next layer.
    g_viewCommands.clear();
    CRect r;
    Bar().GetItemRect(layer, &r);
    const CPoint c = r.CenterPoint();
    // The held Ctrl key is passed in the message's flags, which is enough for this click; the key
    // table is not touched.
    Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELONG(WORD(c.x), WORD(c.y)));
    Bar().SendMessage(WM_LBUTTONUP, MK_CONTROL, MAKELONG(WORD(c.x), WORD(c.y)));
    EXPECT_EQ(g_viewCommands, (std::vector<UINT>{CHyStatusBar::kCmdNextLayer}));
    winApp.CloseAllDocuments(TRUE);
}

TEST_F(StatusBarTest, DragsDrawTheDividerLineAndTheEdgeTrackerWithTheirSizingCursors) {
    MakeFrame();
    frame->ShowWindow(SW_SHOW);
    Bar().SetPaneCount(3);
    // Lets the pending paint run, so that the image copied below shows the finished bar.
    QCoreApplication::processEvents();
    auto mouse = [&](UINT msg, UINT flags, int x, int y) {
        Bar().SendMessage(msg, flags, MAKELONG(WORD(short(x)), WORD(short(y))));
    };
    auto cursorNow = [&] {
        // Asks the bar for its cursor as the system would on a pointer move. The low word holds
        // the hit code and the high word the message that caused it.
        Bar().SendMessage(WM_SETCURSOR, WPARAM(Bar().GetSafeHwnd()), MAKELONG(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    CRect left;
    Bar().GetItemRect(0, &left);
    const int gap = left.right, y = left.CenterPoint().y;
    // A deep copy, because the bar's own image changes during the drag and is compared with this
    // state.
    const QImage before = Bar().ShownImage().copy();
    ASSERT_GT(before.width(), gap);
    // The divider line inverts the pixels under it. Flipping all bits also flips the alpha byte,
    // so that is set back to opaque: 0xFF102030 becomes 0xFFEFDFCF.
    auto inverted = [&](int x) { return Bar().ShownImage().pixel(x, y) == (~before.pixel(x, y) | 0xFF000000u); };

    mouse(WM_LBUTTONDOWN, MK_LBUTTON, gap, y);
    EXPECT_TRUE(inverted(gap)) << "the line at the divider";
    EXPECT_EQ(cursorNow(), LoadStandardCursor(IDC_SIZEWE));
    mouse(WM_MOUSEMOVE, MK_LBUTTON, gap - 30, y);
    // Inverting twice gives the old pixel back, so a moved line must first be drawn again at its
    // old place.
    EXPECT_FALSE(inverted(gap)) << "the old line is gone";
    EXPECT_TRUE(inverted(gap - 30));
    mouse(WM_LBUTTONUP, 0, gap - 30, y);
    EXPECT_EQ(Bar().m_nLineX, -1);

    // The edge: the tracker proposes a bar twice as high, growing upward.
    CRect bar;
    Bar().GetWindowRect(&bar);
    mouse(WM_LBUTTONDOWN, MK_LBUTTON, 5, 1);
    EXPECT_EQ(cursorNow(), LoadStandardCursor(IDC_SIZENS));
    mouse(WM_MOUSEMOVE, MK_LBUTTON, 5, -12);
    EXPECT_EQ(Bar().m_bTrackerShown, 1);
    // The new top is one bar height above the old one: with a top of 700 and a bottom of 720 it is
    // 1400 - 720 = 680, so the tracker is 40 high while the bottom stays.
    EXPECT_EQ(Bar().m_rcTracker, CRect(bar.left, 2 * bar.top - bar.bottom, bar.right, bar.bottom));
    mouse(WM_MOUSEMOVE, MK_LBUTTON, 5, 8);
    EXPECT_EQ(Bar().m_rcTracker, bar) << "below the start the bar keeps its size";
    mouse(WM_MOUSEMOVE, MK_LBUTTON, 5, -4);
    mouse(WM_LBUTTONUP, 0, 5, -4);
    EXPECT_EQ(Bar().m_bTrackerShown, 0);
    EXPECT_EQ(Bar().m_Size, 1);
}

TEST_F(StatusBarTest, TheFrameHandsKeysToTheKeyPanes) {
    MakeFrame();
    frame->m_nKeyIndicatorID = 31;
    Bar().SetPaneKind(1, kPaneKeys);
    // The toggle is set before the message is passed on, because the key message only makes the
    // frame refresh its key panes; the state itself is read from the key table.
    stitchora::win::SetKeyToggle(VK_CAPITAL, true);
    MSG msg{frame->GetSafeHwnd(), WM_KEYDOWN, VK_CAPITAL, 1};
    frame->PreTranslateMessage(&msg);
    EXPECT_EQ(Bar().GetPaneText(1), CString("键盘: 大写"));
    stitchora::win::SetKeyToggle(VK_CAPITAL, false);
    msg.message = WM_KEYUP;
    frame->PreTranslateMessage(&msg);
    EXPECT_EQ(Bar().GetPaneText(1), CString("键盘: "));
}

TEST_F(StatusBarTest, NewDetailSwitchesShowAtOnceForTheCurrentObject) {
    MakeFrame();
    CDrawingView* view = OpenDesign();
    ASSERT_NE(view, nullptr);
    CDrawingDoc* doc = view->GetDrawingDoc();
    CLayer* layer = doc->GetCurrentLayer();
    ASSERT_NE(layer, nullptr);
    auto* line = new CLine(0, 0, 100, 100);
    line->m_header.locked = 1;
    layer->AddObject(line);
    // The line was appended last, so the tail position is its own. Document and view must both
    // point to it, or the pane would have no current object to describe.
    doc->SetCurrentPos(doc->m_posCurrentLayer, layer->m_objects.GetTailPosition());
    view->m_curObject = doc->m_curPos;
    Bar().SetPaneKind(1, kPaneObjectDetail);
    driver.scripts.push_back([](CWnd* w) {
        for (int id : {1033, 1029, 1034, 1030, 1031, 1032, 1035})
            if (w->IsDlgButtonChecked(id) != (id == 1031)) Click(w->GetDlgItem(id));
        Click(w->GetDlgItem(IDOK));
    });
    DoubleClickPane(1);
    EXPECT_EQ(frame->m_nObjDetIndicatorID, 16);
    // The text has to be there as soon as the dialog closes, without selecting the object again.
    EXPECT_EQ(Bar().GetPaneText(1), CString("+锁定"));
    winApp.CloseAllDocuments(TRUE);
}

TEST_F(StatusBarTest, TheClockTickRebuildsTheClockPanesOfTheMainWindowsBar) {
    MakeFrame();
    const int clock = PaneOfKind(kPaneTime);
    ASSERT_GE(clock, 0);
    frame->m_nTimeIndicatorID = 1920;
    long long seconds = 3725;
    // Captures the variable by reference, so the test can move the clock on between two ticks.
    Bar().m_fnRunningSeconds = [&] { return seconds; };
    Bar().SendMessage(WM_TIMER, CHyStatusBar::kClockTimer);
    EXPECT_EQ(Bar().GetPaneText(clock), CString("运行 01:02:05"));
    // A bar of a frame that is not the main window leaves its clock alone.
    winApp.m_pMainWnd = nullptr;
    // Had the bar followed this tick, the pane would read 02:00:00; the old text shows that it did
    // not.
    seconds = 7200;
    Bar().SendMessage(WM_TIMER, CHyStatusBar::kClockTimer);
    EXPECT_EQ(Bar().GetPaneText(clock), CString("运行 01:02:05"));
    // Put back so that the frame is closed in TearDown as the main window, just as in the other
    // tests.
    winApp.m_pMainWnd = frame;
}

}  // namespace

}  // namespace test_file_shell_hystatusbar_test
