// The main frame's digitizer input: puck buttons mapped to keys and mouse
// buttons, tablet-menu commands sent at the release or while held, the
// thread-colour commands by number, and the whole path from a serial tablet
// through the monitor to a selection in a real window.
#include <string>
#include <thread>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/undorecord.h"
#include "foundation/devsettings.h"
#include "machine/digitizerregistration.h"
#include "machine/digitizerreports.h"
#include "objects/shapes/line.h"
#include "platform/win/inputinjection.h"
#include "platform/win/sysinfo.h"
#include "shell/digitizermonitor.h"
#include "shell/mainframe.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/linkfakes.h"
#include "view/drawingview.h"
#include "view/toolids.h"

#include "menudriving.h"

namespace test_file_shell_mainframedigitizer_test {

namespace {

struct ViewMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<ViewMessage>* g_tabletViewMessages = nullptr;

// A design view that records the mouse, key and command messages it gets
// and keeps the mouse and keys to itself.
class TabletView : public CDrawingView {
    DECLARE_DYNCREATE(TabletView)
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const bool input = (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) || message == WM_KEYDOWN ||
                           message == WM_KEYUP;
        if ((input || message == WM_COMMAND) && g_tabletViewMessages)
            g_tabletViewMessages->push_back({message, wParam, lParam});
        if (input) return 0;
        return CDrawingView::WindowProc(message, wParam, lParam);
    }
};

// What the desktop would have been given.
class RecordingInjector : public stitchora::win::CInputInjector {
public:
    bool MoveTo(int x, int y) override {
        log.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool Button(int button, bool down) override {
        log.push_back("button " + std::to_string(button) + (down ? " down" : " up"));
        return true;
    }
    bool Key(UINT vk, bool down) override {
        log.push_back("key " + std::to_string(vk) + (down ? " down" : " up"));
        return true;
    }
    std::vector<std::string> log;
};

LPARAM At(int x, int y) { return static_cast<LPARAM>((static_cast<uint32_t>(y) << 16) | static_cast<uint32_t>(x)); }

// The tablet menu lies over (0, 0)..(120, 150) in cells of 10 × 10; the
// centre of the cell in row r, column c.
LPARAM Cell(int row, int column) { return At(column * 10 + 5, row * 10 + 5); }

constexpr uint32_t kLeftPuck = 2;  // puck button 2 is the left button by default

class TabletFrameTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        saved = g_digitizerParams;
        g_tabletViewMessages = &messages;
        oldDriver = stitchora::win::SetTestDriver(&driver);
        frame = new CMainFrame;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        winApp.m_pMainWnd = frame;
        frame->SetProfile(&app);
        winApp.AddDocTemplate(new CMultiDocTemplate(mainframetest::kDocTemplateId, RUNTIME_CLASS(CDrawingDoc),
                                                    RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(TabletView)));
        frame->InitFrameState();
        frame->InitFrameSettings();
        frame->m_digitizerClock = [this] { return now; };
        frame->m_pInputInjector = &injector;
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->MoveWindow(0, 0, 1000, 700);
        frame->RecalcLayout();
        doc = dynamic_cast<CDrawingDoc*>(winApp.OpenDocumentFile(nullptr));
        ASSERT_NE(doc, nullptr);
        view = frame->GetActiveDrawingView();
        ASSERT_NE(view, nullptr);
        frame->SetForegroundWindow();
        view->SetFocus();
        QCoreApplication::processEvents();
        DigitizerSettings& d = g_digitizerParams;
        d.bRegisterMenu = 1;
        d.menuLTP = {0, 0};
        d.menuLBP = {0, 150};
        d.menuRBP = {120, 150};
        // A screen region far from everything: the other points are design
        // input of the view.
        d.bRegisterScrRgn = 1;
        d.scrLTP = {60000, 60000};
        d.scrRBP = {61000, 61000};
        messages.clear();
    }
    void TearDown() override {
        winApp.CloseAllDocuments(TRUE);
        frame->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        winApp.m_pMainWnd = nullptr;
        stitchora::win::SetTestDriver(oldDriver);
        g_tabletViewMessages = nullptr;
        g_digitizerParams = saved;
        TempProfileTest::TearDown();
    }
    LRESULT Tablet(UINT code, uint32_t word, LPARAM at) { return frame->SendMessage(code, word, at); }
    // A press and its release with the left puck button.
    void TapMenu(LPARAM cell) {
        Tablet(kDigitizerPress, kLeftPuck, cell);
        Tablet(kDigitizerRelease, kLeftPuck, cell);
    }
    std::vector<UINT> Commands() {
        std::vector<UINT> out;
        for (const ViewMessage& m : messages)
            if (m.message == WM_COMMAND) out.push_back(static_cast<UINT>(m.wParam));
        return out;
    }

    CWinApp winApp;
    mainframetest::AnswerDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    CMainFrame* frame = nullptr;
    CDrawingDoc* doc = nullptr;
    CDrawingView* view = nullptr;
    DigitizerSettings saved;
    RecordingInjector injector;
    std::vector<ViewMessage> messages;
    DWORD now = 1000;
};

}  // namespace

IMPLEMENT_DYNCREATE(TabletView, CDrawingView)

TEST_F(TabletFrameTest, PuckButtonsBecomeKeysAndMouseButtonsOfTheView) {
    ASSERT_EQ(CWnd::GetForegroundWindow(), frame);
    g_digitizerParams.buttonMap[2] = 100;
    // Puck button 3 mapped to Backspace: its press and its release.
    EXPECT_EQ(Tablet(kDigitizerPress, 3, At(300, 300)), 1);
    EXPECT_EQ(Tablet(kDigitizerRelease, 3, At(300, 300)), 1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(messages[0].wParam, static_cast<WPARAM>(VK_BACK));
    EXPECT_EQ(messages[1].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(messages[1].wParam, static_cast<WPARAM>(VK_BACK));
    POINT last;
    ASSERT_EQ(frame->GetDigitizerPoint(last), 1);
    EXPECT_EQ(CPoint(last), CPoint(300, 300));

    // Bit 30 without a button number: the right button, at the client point.
    messages.clear();
    Tablet(kDigitizerPress, 0x40000000u, At(310, 320));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_RBUTTONDOWN));
    EXPECT_EQ(messages[0].wParam, static_cast<WPARAM>(0x80000002u));
    POINT client = {310, 320};
    view->ScreenToClient(&client);
    EXPECT_EQ(messages[0].lParam, At(client.x & 0xFFFF, client.y & 0xFFFF));

    // A function no code knows does nothing; a move always reaches the view.
    messages.clear();
    g_digitizerParams.buttonMap[4] = 77;
    EXPECT_EQ(Tablet(kDigitizerPress, 5, At(300, 300)), 0);
    EXPECT_EQ(Tablet(kDigitizerMove, 0, At(305, 300)), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(messages[0].wParam, static_cast<WPARAM>(0x80000000u));
}

TEST_F(TabletFrameTest, MenuCommandsAreSentAtTheReleaseOrWhileHeld) {
    // 32861 (snap to grid) at row 7, column 7: sent once at a release 59 s
    // after the press.
    const LPARAM snapCell = Cell(7, 7);
    ASSERT_EQ(view->m_bGridSnap, 0);
    Tablet(kDigitizerPress, kLeftPuck, snapCell);
    EXPECT_TRUE(Commands().empty());
    now += 59000;
    Tablet(kDigitizerRelease, kLeftPuck, snapCell);
    EXPECT_EQ(Commands(), std::vector<UINT>{32861});
    EXPECT_EQ(view->m_bGridSnap, 1);
    // The cell says "on": with the switch on already the command is not sent.
    messages.clear();
    TapMenu(snapCell);
    EXPECT_TRUE(Commands().empty());
    // Released after 61 s: never sent, and the release goes no further.
    view->m_bGridSnap = 0;
    messages.clear();
    Tablet(kDigitizerPress, kLeftPuck, snapCell);
    now += 61000;
    EXPECT_EQ(Tablet(kDigitizerRelease, kLeftPuck, snapCell), 1);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(view->m_bGridSnap, 0);

    // 32885 (ten stitches back) held: at the press and with every message
    // that still carries the button, not after the release.
    Tablet(kDigitizerPress, kLeftPuck, Cell(0, 4));
    Tablet(kDigitizerMove, kLeftPuck, At(200, 200));
    Tablet(kDigitizerPress, kLeftPuck, At(210, 200));
    Tablet(kDigitizerRelease, kLeftPuck, At(210, 200));
    Tablet(kDigitizerMove, 0, At(220, 200));
    EXPECT_EQ(Commands(), (std::vector<UINT>{32885, 32885, 32885}));
    // A cell's other state: the opposite direction.
    UINT command = 32885;
    EXPECT_FALSE(frame->ApplyMenuCommandState(view, 0, command));
    EXPECT_EQ(command, 32897u);
    command = 32885;
    EXPECT_FALSE(frame->ApplyMenuCommandState(view, 1, command));
    EXPECT_EQ(command, 32885u);

    // While the view is busy only the listed commands run; the others become
    // pointer input.
    view->m_nToolState = 3;
    EXPECT_EQ(frame->RestrictMenuAction(3, view, 32820), 3);
    EXPECT_EQ(frame->RestrictMenuAction(3, view, 602), 2);
    doc->m_inputMap.areaOn = 1;
    EXPECT_EQ(frame->RestrictMenuAction(3, view, 602), 1);
    doc->m_inputMap.areaOn = 0;
    view->m_nToolState = 0;
}

TEST_F(TabletFrameTest, TheLowerHalfOfAMenuCellGivesItsSecondCommand) {
    // Row 0, column 4 holds 32885 (ten stitches back) in its upper half and
    // the opposite direction, 32897, in its lower half.
    TapMenu(At(45, 2));
    EXPECT_EQ(Commands(), std::vector<UINT>{32885});
    messages.clear();
    TapMenu(At(45, 8));
    EXPECT_EQ(Commands(), std::vector<UINT>{32897});

    // Snap to grid (row 7, column 7): the lower half switches it off.
    view->m_bGridSnap = 1;
    messages.clear();
    TapMenu(At(75, 78));
    EXPECT_EQ(Commands(), std::vector<UINT>{32861});
    EXPECT_EQ(view->m_bGridSnap, 0);
    messages.clear();
    TapMenu(At(75, 78));  // already off: nothing to send
    EXPECT_TRUE(Commands().empty());

    // The right edge of the sheet belongs to its last column: 600 in row 0.
    messages.clear();
    TapMenu(At(120, 2));
    EXPECT_EQ(Commands(), std::vector<UINT>{600});
}

TEST_F(TabletFrameTest, ThreadColoursByNumberFromTheTabletMenu) {
    // The colour cells: "1" (row 12, column 11), "2" (12, 10), "3" (12, 9),
    // "4" (12, 8), "0" (14, 10), "XX" (14, 9).
    const LPARAM one = Cell(12, 11), two = Cell(12, 10), three = Cell(12, 9), zero = Cell(14, 10),
                 entry = Cell(14, 9);
    auto* line = new CLine(0, 0, 2000, 2000);
    CObject* inserted = line;
    ASSERT_EQ(view->CreateHelpers().InsertNewObject(inserted, 0), 1);
    view->CommandGroups().Edit().OnEditSelectAll();
    const int steps = view->Editing().m_nUndoDone;
    CColorPanelDlg& panel = frame->GetColorBar().GetPanel();

    TapMenu(entry);
    TapMenu(one);
    TapMenu(two);
    EXPECT_EQ(panel.GetCurrent(), 11);
    EXPECT_EQ(frame->m_nCurColor, 11);
    ASSERT_EQ(view->Editing().m_nUndoDone, steps + 1);
    const auto* step =
        static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetAt(view->Editing().m_undoList.FindIndex(view->Editing().m_nUndoDone - 1)));
    EXPECT_EQ(std::string(step->m_strName), "改变颜色号");

    // "XX", "0", "0" asks for colour 0, which the panel ignores.
    TapMenu(entry);
    TapMenu(zero);
    TapMenu(zero);
    EXPECT_EQ(panel.GetCurrent(), 11);
    EXPECT_EQ(frame->m_bColorEntryActive, 0);

    // "XX", "3", then another command: the entry ends, the command runs.
    TapMenu(entry);
    TapMenu(three);
    messages.clear();
    TapMenu(Cell(0, 4));
    EXPECT_EQ(Commands(), std::vector<UINT>{32885});
    EXPECT_EQ(panel.GetCurrent(), 11);
    EXPECT_EQ(frame->m_bColorEntryActive, 0);

    // From the keyboard during an entry: 5087 chooses colour 4, 5083 nothing.
    TapMenu(entry);
    ASSERT_EQ(frame->m_bColorEntryActive, 1);
    frame->SendMessage(WM_COMMAND, 5087);
    EXPECT_EQ(panel.GetCurrent(), 3);
    frame->SendMessage(WM_COMMAND, 5083);
    EXPECT_EQ(panel.GetCurrent(), 3);
    EXPECT_EQ(frame->m_bColorEntryActive, 1);

    // All twelve are off while the view holds the mouse.
    for (UINT id = 5083; id <= 5094; ++id) {
        CTestCmdUI ui;
        ui.m_nID = id;
        frame->OnUpdateThreadColourCommand(&ui);
        EXPECT_TRUE(ui.m_bEnabled) << id;
    }
    view->SetCapture();
    for (UINT id = 5083; id <= 5094; ++id) {
        CTestCmdUI ui;
        ui.m_nID = id;
        frame->OnUpdateThreadColourCommand(&ui);
        EXPECT_FALSE(ui.m_bEnabled) << id;
    }
    ReleaseCapture();
}

TEST_F(TabletFrameTest, PositionsOutsideTheViewDriveTheSystemPointer) {
    // No region and no tablet area: the tablet scaled to the screen.
    g_digitizerParams.bRegisterScrRgn = 0;
    g_digitizerParams.bRegisterMenu = 0;
    view->SetFocus();
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const POINT expected = {std::min(w - 1, 400), std::min(h - 1, 300)};
    const POINT abs = NormaliseInjectionPoint(expected, w, h);
    const std::string move = "move " + std::to_string(abs.x) + "," + std::to_string(abs.y);
    EXPECT_EQ(Tablet(kDigitizerPress, kLeftPuck, At(400, 300)), 1);
    EXPECT_EQ(Tablet(kDigitizerRelease, kLeftPuck, At(400, 300)), 1);
    g_digitizerParams.buttonMap[2] = 102;
    Tablet(kDigitizerPress, 3, At(400, 300));
    EXPECT_EQ(injector.log,
              (std::vector<std::string>{move, "button 1 down", move, "button 1 up", "key 13 down"}));
    EXPECT_TRUE(messages.empty());
    // A move moves the pointer whatever the button does.
    injector.log.clear();
    EXPECT_TRUE(frame->DriveSystemPointer(kDigitizerMove, 102, 400, 300, view));
    EXPECT_EQ(injector.log, std::vector<std::string>{move});
    // A double click is never injected.
    EXPECT_FALSE(frame->DriveSystemPointer(kDigitizerDoubleClick, 1, 400, 300, view));
    EXPECT_TRUE(frame->DriveSystemPointer(kDigitizerPress, 4, 400, 300, view));
    EXPECT_FALSE(frame->DriveSystemPointer(kDigitizerPress, 77, 400, 300, view));
}

TEST_F(TabletFrameTest, DoubleClickPermission) {
    frame->m_bDigitizerDoubleClick = 0;
    EXPECT_EQ(frame->SendMessage(kDigitizerAskDoubleClick, 1, At(300, 300)), 1);
    EXPECT_EQ(frame->m_bDigitizerDoubleClick, 1);
    frame->m_bDigitizerDoubleClick = 0;
    frame->SetMenuTracking();
    frame->SendMessage(kDigitizerAskDoubleClick, 1, At(300, 300));
    EXPECT_EQ(frame->m_bDigitizerDoubleClick, 0);
    frame->ClearMenuTracking();
}

}  // namespace test_file_shell_mainframedigitizer_test

namespace test_file_shell_mainframedigitizer_test {

namespace {

class TabletProgram : public apptest::StartedProgram {
protected:
    void SetUp() override {
        saved = g_digitizerParams;
        apptest::StartedProgram::SetUp();
    }
    void TearDown() override {
        apptest::StartedProgram::TearDown();
        g_digitizerParams = saved;
    }
    DigitizerSettings saved;
};

}  // namespace

TEST_F(TabletProgram, ASerialTabletSelectsAnObjectInTheWindow) {
    linktest::PtyPair pty;
    ASSERT_FALSE(pty.path.empty());
    app->WriteProfileText("PORT_DEVICES", "COM2", pty.path.c_str());
    DigitizerSettings& d = g_digitizerParams;
    d.m_iPort = 2;
    d.iDataFormat = kDigitizerFormatAscii;
    d.nPageType = 4;
    d.xResolution = d.yResolution = 1270;
    d.iOriginLocation = 0;
    d.bRegisterScrRgn = 0;
    d.bRegisterMenu = 0;
    ResetDigitizerButtons(d);

    // Where the report of the middle of the tablet puts the pointer, as the
    // monitor reads it (10 pixels on), and the design point that stands for.
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    POINT at = DigitizerReportToScreen(DigitizerReport{11430, 7620, 2}, DigitizerTabletCounts(4, 1270, 1270), w, h, 0);
    at.x += 10;
    at.y += 10;
    POINT design = at;
    doc->MapInputPoint(design, 1, 1, 1);
    // A line through that point, not selected; the design's tablet area
    // covers the tablet, and the point is in the window.
    CObject* line = new CLine(design.x - 500, design.y - 500, design.x + 500, design.y + 500);
    ASSERT_EQ(view->CreateHelpers().InsertNewObject(line, 0), 1);
    view->Selection().ClearSelection(1);
    ASSERT_EQ(view->m_nSelCount, 0);
    doc->m_inputMap.areaOn = 1;
    doc->m_inputMap.inputArea = {0, 0, 65535, 65535};
    view->Viewport().EnsurePointVisible(design.x, design.y, 1);

    ASSERT_TRUE(apptest::ChooseFromMenuBar(frame, {"编辑(&E)", "选取对象"}));
    ASSERT_TRUE(apptest::ChooseFromMenuBar(frame, {"设置(&S)", "连接数字化仪"}));
    ASSERT_TRUE(TheDigitizerMonitor().WorkerRunning());
    frame->SetForegroundWindow();
    view->SetFocus();
    QCoreApplication::processEvents();

    // Puck button 2 pressed over the line.
    const std::string report = "11430,7620,0\r\n11430,7620,2\r\n";
    pty.WriteMaster(std::vector<BYTE>(report.begin(), report.end()));
    for (int round = 0; round < 1000 && view->m_nSelCount == 0; ++round) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(view->m_nSelCount, 1);
    POINT last = {0, 0};
    ASSERT_EQ(frame->GetDigitizerPoint(last), 1);
    EXPECT_EQ(CPoint(last), CPoint(at));

    // The item now reads 断开数字化仪 and stops the monitor.
    ASSERT_TRUE(apptest::ChooseFromMenuBar(frame, {"设置(&S)", "断开数字化仪"}));
    EXPECT_FALSE(TheDigitizerMonitor().WorkerRunning());
    EXPECT_EQ(g_bDigitizerConnected, 0);
}

}  // namespace test_file_shell_mainframedigitizer_test
