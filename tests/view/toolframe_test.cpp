// The tool table and the checks every tool shares: routing to the current
// tool, the zoom tool's modes, the created types, the display check of
// a first press, interrupting a tool, the tool stack, drags and the
// tool-selection commands, offscreen.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "foundation/hittest.h"
#include "foundation/objectcriteria.h"
#include "platform/win/docview.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "stitchobjects/shapes/specialshape.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/runshapepanels.h"
#include "view/drawingview.h"
#include "foundation/linkline.h"
#include "ui/options/optionpages.h"
#include "view/tools/input/inputmethods.h"
#include "view/tools/tool.h"
#include "view/tooltable.h"
#include "tests/support/archivebytes.h"

namespace test_file_view_toolframe_test {

namespace {

// The size of the child view's window. The press at 10,20 that the tests use falls inside it.
constexpr int kClientW = 300;
constexpr int kClientH = 200;

// Answers a message box with OK at once, so no test waits for a person, and keeps the request.
// Tests count the boxes to see whether a check spoke, and read text and type to see which one did.
class BoxRecorder : public stitchora::win::TestDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& r) override {
        boxes.push_back(r);
        return IDOK;
    }
    std::vector<stitchora::win::MessageBoxRequest> boxes;
};

// The factories receive nothing but a tool context, so the test tools report through these
// globals. SetUp resets the three of them, which keeps one test's notes out of the next.
std::vector<std::string> g_toolLog;
CDrawingView* g_toolView = nullptr;
bool g_endsOnEsc = false;

// A test tool: each event notes the tool id it was registered for; with
// g_endsOnEsc, Esc ends the view's operation.
template <int Id>
class NotingTool : public CTool {
public:
    using CTool::CTool;
    // A press at 10,20 that reaches the tool registered under 8 is noted as "8 ldown@10,20", so
    // the log tells which class got the event and with what point.
    void OnPress(UINT, POINT p) override {
        g_toolLog.push_back(std::to_string(Id) + " ldown@" + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void OnKeyDown(UINT key, UINT, UINT) override {
        g_toolLog.push_back(std::to_string(Id) + " key " + std::to_string(key));
        // State 0 means that no operation is running. The view pointer is null unless a test has
        // set it, hence the check before it is used.
        if (key == VK_ESCAPE && g_endsOnEsc && g_toolView) g_toolView->m_nToolState = 0;
    }
};

// The id is a template argument, so each id has a function of its own and the plain address handed
// to RegisterToolClass carries the id along.
template <int Id>
std::unique_ptr<CTool> MakeNotingTool(CToolContext& context) {
    return std::make_unique<NotingTool<Id>>(context);
}

// Registers test tools and puts the program's tool classes back afterwards.
class ToolClassScope {
public:
    void Register(int tool, ToolFactory factory) {
        // The present factory has to be read before it is replaced, otherwise the destructor would
        // put the test tool back.
        m_saved.push_back({tool, FindToolClass(tool)});
        RegisterToolClass(tool, factory);
    }
    ~ToolClassScope() {
        // Restoring runs backwards so that an id registered twice ends with its first factory.
        // After registering A and then B for tool 8, the list holds the program's factory and then
        // A; walking from the end sets A first and the program's last.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) RegisterToolClass(it->first, it->second);
    }

private:
    std::vector<std::pair<int, ToolFactory>> m_saved;
};

// Gives each test a document with one empty layer, a visible view on it, tool 1 and the idle state
// 0. Tests set m_nTool and m_nToolState directly where the way a tool was reached does not matter.
class ToolFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_toolLog.clear();
        g_endsOnEsc = false;
        g_toolView = nullptr;
        // The driver goes in before the windows are made, so a box raised during creation is
        // recorded and answered as well.
        m_oldDriver = stitchora::win::SetTestDriver(&driver);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        // The view joins the document before its window exists, so it already has its document
        // when the creation messages arrive.
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        // The document's own layers are removed first, so the tests know that "A" is the only one.
        // The current position is then taken from the new list, since the old one belonged to a
        // deleted entry.
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
        view->m_nTool = 1;
        view->m_nToolState = 0;
    }
    void TearDown() override {
        // Destroying the frame takes the child view's window with it. The driver is put back only
        // afterwards, so it still answers whatever comes up while the windows go.
        frame->DestroyWindow();
        stitchora::win::SetTestDriver(m_oldDriver);
    }
    void Send(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    CTestCmdUI Probe(UINT id) {
        CTestCmdUI ui;
        ui.m_nID = id;
        // The check starts at -1, which no test expects, so a later 0 proves that the update
        // handler really cleared the mark and did not just leave it alone.
        ui.m_nCheck = -1;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
    // Gives an empty text when no box has appeared, so a comparison fails normally instead of
    // reading from an empty list.
    std::string LastBox() const { return driver.boxes.empty() ? "" : std::string(driver.boxes.back().text); }

    BoxRecorder driver;
    stitchora::win::TestDriver* m_oldDriver = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

}  // namespace

TEST_F(ToolFrameTest, EventsReachTheCurrentToolAndTheZoomToolTakesItsModesTool) {
    ToolClassScope tools;
    tools.Register(2, &MakeNotingTool<2>);
    tools.Register(4, &MakeNotingTool<4>);
    tools.Register(5, &MakeNotingTool<5>);
    tools.Register(8, &MakeNotingTool<8>);
    struct Case {
        int tool, zoomMode;
        std::string expected;  // empty: default processing only
    };
    // The zoom mode matters for tool 38 alone: 2984 leads to the class of tool 5, 2985 to that of
    // 4 and 2986 to that of 2. Tool 8 has the mode 2984 too, yet gets its own press. Tools 7 and
    // 14 must leave the log empty.
    const Case cases[] = {
        {8, 2984, "8 ldown@10,20"}, {38, 2984, "5 ldown@10,20"}, {38, 2985, "4 ldown@10,20"},
        {38, 2986, "2 ldown@10,20"}, {7, 2984, ""}, {14, 2984, ""},
    };
    for (const Case& c : cases) {
        g_toolLog.clear();
        view->m_nTool = c.tool;
        view->ToolChoice().m_nZoomToolMode = c.zoomMode;
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(10, 20));
        // The whole log is compared, not just its last entry, so a press delivered twice or to a
        // second tool fails too.
        EXPECT_EQ(g_toolLog, c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected})
            << "tool " << c.tool << " mode " << c.zoomMode;
    }
    // Ids outside 1..57 have no class and register none.
    RegisterToolClass(0, &MakeNotingTool<0>);
    // 0 and 58 lie just outside the two ends of the range. They bypass ToolClassScope because a
    // refused registration leaves nothing to restore.
    RegisterToolClass(58, &MakeNotingTool<58>);
    EXPECT_EQ(FindToolClass(0), nullptr);
    EXPECT_EQ(FindToolClass(58), nullptr);
    // The lettering tools are registered, as classes of their own.
    EXPECT_NE(FindToolClass(13), nullptr);
    EXPECT_NE(FindToolClass(41), nullptr);
}

TEST_F(ToolFrameTest, CreatedTypeByTool) {
    // Pairs of tool and expected object type, with -1 where the tool gives no type. The numbers
    // follow no common offset: tool 22 gives 200, while tool 8 gives 6.
    const int cases[][2] = {{42, 19}, {22, 200}, {23, 201}, {8, 6}, {21, 4}, {57, 20}, {36, 3},
                            {1, -1},  {24, -1},  {39, -1},  {41, -1}, {55, -1}, {54, -1}, {38, -1}};
    for (const auto& c : cases) {
        view->m_nTool = c[0];
        EXPECT_EQ(view->ToolFrame().GetToolObjectType(), c[1]) << "tool " << c[0];
    }
}

TEST_F(ToolFrameTest, FirstPressChecksTheDisplayFilterAndTheActiveLayer) {
    TypeSwitches& sw = view->m_typeSwitches;
    for (int& f : sw.flags) f = 1;
    sw.flags[TypeSwitches::kAllVectorShapes] = 0;
    sw.flags[TypeSwitches::kLocksOnly] = 0;
    // PositionOfType turns an object type into its index in flags, so the test hides type 11
    // without relying on the layout of the array.
    sw.flags[TypeSwitches::PositionOfType(11)] = 0;  // polylines hidden

    view->m_nTool = 16;
    // A result of 0 refuses the press and comes with a box; 1 lets the tool go on. Tool 16 is
    // refused here because the type it creates is the hidden one.
    EXPECT_EQ(view->ToolFrame().CheckToolObjectTypeShown(), 0);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(LastBox(), "输入对象类型被禁止显示!");
    EXPECT_TRUE(driver.boxes.back().type & MB_ICONWARNING);

    // Tools that create no checked type pass whatever the filter says.
    for (int tool : {42, 54, 55, 1}) {
        view->m_nTool = tool;
        EXPECT_EQ(view->ToolFrame().CheckToolObjectTypeShown(), 1) << "tool " << tool;
    }
    // Still the one box from tool 16, so the tools that passed did so silently.
    EXPECT_EQ(driver.boxes.size(), 1u);
    view->m_nTool = 8;  // rectangles are shown
    EXPECT_EQ(view->ToolFrame().CheckToolObjectTypeShown(), 1);

    // A locked active layer refuses every tool, with the layer's warning.
    layer->m_flags[CLayer::kEditable] = 0;
    // Tool 42 passed the same filter a few lines above, so the refusal that follows can only come
    // from the locked layer.
    view->m_nTool = 42;
    EXPECT_EQ(view->ToolFrame().CheckToolObjectTypeShown(), 0);
    ASSERT_EQ(driver.boxes.size(), 2u);
    EXPECT_NE(LastBox().find("不能完成此操作"), std::string::npos);
}

TEST_F(ToolFrameTest, InterruptingAToolSendsEscAndWarnsWhenItStays) {
    ToolClassScope tools;
    tools.Register(1, &MakeNotingTool<1>);
    // The test tool ends the operation through this pointer; without it Esc would be noted but the
    // state would stay.
    g_toolView = view;
    g_endsOnEsc = true;
    view->m_nTool = 1;
    view->m_nToolState = 10007;  // a move drag: category 5
    // The answer depends on the state after Esc was sent, not on the sending. The tool has set the
    // state to 0, so the result is 1 and no box appears.
    EXPECT_EQ(view->ToolFrame().CanInterruptTool(1), 1);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_TRUE(driver.boxes.empty());

    g_endsOnEsc = false;  // the tool ignores Esc
    view->m_nToolState = 10007;
    // Esc is sent again, but the state is still 10007 afterwards, so the caller gets 0 and must
    // not switch tools.
    EXPECT_EQ(view->ToolFrame().CanInterruptTool(1), 0);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(LastBox(), "不能中断当前操作");

    // Idle: nothing to interrupt.
    view->m_nToolState = 0;
    EXPECT_EQ(view->ToolFrame().CanInterruptTool(1), 1);
}

TEST_F(ToolFrameTest, PushAndPopRestoreToolAndSubState) {
    view->m_nTool = 28;
    view->m_nToolState = 21;
    // The tool and its state are saved as a pair. Both are then overwritten with different values,
    // 39 and 4, so a pop that brought back only one of them would fail.
    view->ToolFrame().PushTool();
    view->m_nTool = 39;
    view->m_nToolState = 4;
    view->ToolFrame().PopTool();
    EXPECT_EQ(view->m_nTool, 28);
    EXPECT_EQ(view->m_nToolState, 21);
}

TEST_F(ToolFrameTest, CollectingEmptiesTheArrayFirst) {
    // A design without flagged objects leaves it empty.
    view->ToolChoice().m_objectArray.Add(view);
    // The view just added is a mere filler entry. With it in the array, a size of 0 afterwards
    // proves that the collection cleared the old content and did not simply add nothing.
    EXPECT_EQ(view->ToolFrame().CollectFlaggedObjects(8, nullptr), 0);
    EXPECT_EQ(view->ToolChoice().m_objectArray.GetSize(), 0);
}

// A main frame whose digitizer holds a tablet position.
class TabletFrame : public CMainFrame {
public:
    // With no position held the result is 0 and out stays as it was, so a caller must look at the
    // result before using the point.
    int GetDigitizerPoint(POINT& out) override {
        if (!held) return 0;
        out = position;
        return 1;
    }
    int held = 1;
    POINT position = {1234, 567};
};

TEST_F(ToolFrameTest, TabletEventsTakeTheDigitizersPoint) {
    CWinApp app;
    TabletFrame tablet;
    // The digitizer is reached through the application's main window, so the frame has to be set
    // here for the view to find it.
    app.m_pMainWnd = &tablet;
    POINT window = {10, 20};
    // The conversion changes the point in place. From here on, window holds the design coordinates
    // of the client point 10,20, which is what a plain mouse event must give.
    view->Viewport().DeviceToDesign(window);
    // Maps the tablet's position as the view is expected to, with the three corrections switched
    // together. It works on a copy, so 1234,567 remains unchanged for the rows that follow.
    auto mapped = [&](int corrections) {
        POINT p = tablet.position;
        return doc.MapInputPoint(p, corrections, corrections, corrections);
    };
    struct Row {
        const char* what;
        int tool;
        UINT flags;
        int held;
        POINT expected;
    };
    // The digitizer's point is used only when the event carries the flag and a position is held. A
    // mouse event ignores the held position, and a flagged event without one falls back to the
    // window point. Tool 49 takes the tablet's point with the corrections off.
    const Row rows[] = {
        {"tablet event", 1, CDrawingView::kDigitizerFlag | MK_LBUTTON, 1, mapped(1)},
        {"tablet event in the registration tool", 49, CDrawingView::kDigitizerFlag, 1, mapped(0)},
        {"mouse event", 1, MK_LBUTTON, 1, window},
        {"tablet without a position", 1, CDrawingView::kDigitizerFlag, 0, window},
    };
    for (const Row& r : rows) {
        view->m_nTool = r.tool;
        tablet.held = r.held;
        POINT out = {0, 0};
        view->ToolFrame().InputPointFromDigitizer(static_cast<int>(r.flags), 10, 20, out);
        EXPECT_EQ(out.x, r.expected.x) << r.what;
        EXPECT_EQ(out.y, r.expected.y) << r.what;
    }
    // The frame is a local declared after the application and so is destroyed first; the
    // application must not keep a pointer to it.
    app.m_pMainWnd = nullptr;
}

TEST_F(ToolFrameTest, ToolCommandsAreLockedWhileAnotherToolWorks) {
    Send(603);
    EXPECT_EQ(view->m_nTool, 28);
    view->m_nToolState = 21;  // a rail under input
    const UINT others[] = {601, 600, 609, 606, 602, 604, 607, 605, 608, 643, 644, 645, 646, 647,
                           33086, 648, 649, 650, 651, 657, 519, 622, 624, 623, 32875};
    // A refused command must be disabled, must not look chosen, and must leave tool 28 in place
    // even when it is sent directly, past a disabled button.
    for (UINT id : others) {
        const CTestCmdUI ui = Probe(id);
        EXPECT_FALSE(ui.m_bEnabled) << id;
        // Compared against 1 and not 0, because a handler that never touches the mark leaves
        // Probe's starting value of -1.
        EXPECT_NE(ui.m_nCheck, 1) << id;
        Send(id);
        EXPECT_EQ(view->m_nTool, 28) << id;
    }
    // The command of the working tool itself stays enabled and checked, so its button still shows
    // what is in progress.
    const CTestCmdUI own = Probe(603);
    EXPECT_TRUE(own.m_bEnabled);
    EXPECT_EQ(own.m_nCheck, 1);
    // These four stay enabled with state 21, which shows that the lock covers the tool choices and
    // not every command of the view.
    for (UINT id : {32812u, 32814u, 32826u, 32827u}) EXPECT_TRUE(Probe(id).m_bEnabled) << id;

    // Idle: the fills still want a current motif.
    view->m_nToolState = 0;
    // 601 was refused in the loop above and is enabled now, with only the state changed. 623 and
    // 32875 stay disabled in both states here, as the design has no current motif.
    EXPECT_TRUE(Probe(601).m_bEnabled);
    EXPECT_FALSE(Probe(623).m_bEnabled);
    EXPECT_FALSE(Probe(32875).m_bEnabled);
}

TEST_F(ToolFrameTest, StitchEditingModesAndNeverEnabledCommands) {
    // 624 and 622 both choose tool 33 and differ only in m_bStitchPolygonSelect. Their check marks
    // therefore have to depend on the flag as well as on the tool, or both buttons would look
    // pressed.
    Send(624);
    EXPECT_EQ(view->m_nTool, 33);
    EXPECT_EQ(view->ToolChoice().m_bStitchPolygonSelect, 1);
    EXPECT_EQ(Probe(624).m_nCheck, 1);
    EXPECT_EQ(Probe(622).m_nCheck, 0);
    Send(622);  // back to plain editing, same tool
    EXPECT_EQ(view->m_nTool, 33);
    EXPECT_EQ(view->ToolChoice().m_bStitchPolygonSelect, 0);
    EXPECT_EQ(Probe(622).m_nCheck, 1);

    Send(519);
    EXPECT_EQ(view->m_nTool, 32);
    Send(652);  // a special-shape kind chooses the special-shape tool first
    EXPECT_EQ(view->m_nTool, 55);

    // Starting again from tool 1 makes a change by one of the refused commands visible.
    view->m_nTool = 1;
    for (UINT id : {32936u, 33072u, 33115u, 33116u, 33123u}) {
        EXPECT_FALSE(Probe(id).m_bEnabled) << id;
        Send(id);
        EXPECT_EQ(view->m_nTool, 1) << id;
    }
}

TEST_F(ToolFrameTest, SpecialShapeKindIsChosenOnThePropertyBarsPanel) {
    CWinApp app;
    CMainFrame main;
    app.m_pMainWnd = &main;
    CPropertyBar bar(frame);
    // The command finds the bar through the main frame's pointer, which the end of the test uses
    // by setting it to null.
    main.m_pPropertyBar = &bar;
    // The tool's default, in stitch mode: the panel the bar shows for it.
    auto* shape = GetObjectParamsIf(view).GetSpecialShapeDefault(CSpecialShape::kStitchMode);
    ASSERT_NE(shape, nullptr);
    // The default object is changed in place, so its kind and mode are noted here and written back
    // at the end.
    const int savedKind = shape->m_nKind, savedMode = shape->m_nMode;
    // The kind starts at 100, so the 102 expected later is a real change and not the value that
    // was there before.
    shape->m_nKind = 100;
    shape->m_nMode = CSpecialShape::kStitchMode;

    ASSERT_EQ(view->m_nTool, 1);  // the pick tool
    // One command has to do two things in order: choose tool 55, which brings up the kind panel,
    // and then select the kind on that panel.
    Send(659);
    EXPECT_EQ(view->m_nTool, 55);
    // Both start at values that differ from the expected 0 and 222, so the checks prove that
    // GetActivePanel filled them in.
    int group = -1, kind = 0;
    auto* panel = dynamic_cast<CSpecialShapeBarPanel*>(bar.GetActivePanel(group, kind));
    ASSERT_NE(panel, nullptr) << "the special-shape tool shows its kind panel, not the page bar";
    EXPECT_EQ(group, 0);
    EXPECT_EQ(kind, 222);
    EXPECT_EQ(panel->GetShape(), shape);
    // The list index is not the kind minus a fixed number: index 2 goes with kind 102 here, and
    // index 7 with 203 below.
    EXPECT_EQ(panel->m_comboKind.GetCurSel(), 2);
    EXPECT_EQ(shape->m_nKind, 102) << "the panel took the change as the user's";
    Send(656);
    // The panel is asked for again because the bar may have replaced it while handling the
    // command.
    panel = dynamic_cast<CSpecialShapeBarPanel*>(bar.GetActivePanel(group, kind));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_comboKind.GetCurSel(), 7);
    EXPECT_EQ(shape->m_nKind, 203);
    // The special-arc tool's panel (stitch mode off) is left alone.
    shape->m_nMode = CSpecialShape::kVectorMode;
    // 652 must not write a kind while the shape is in vector mode, so the 203 from the previous
    // command stays.
    Send(652);
    EXPECT_EQ(shape->m_nKind, 203);

    // Without a bar only the tool changes.
    main.m_pPropertyBar = nullptr;
    shape->m_nMode = CSpecialShape::kStitchMode;
    view->m_nTool = 1;
    // The kind is set by way of the panel. With no bar there is no panel to go through, so tool 55
    // is chosen and the kind keeps its 203.
    Send(653);
    EXPECT_EQ(view->m_nTool, 55);
    EXPECT_EQ(shape->m_nKind, 203);
    shape->m_nKind = savedKind;
    shape->m_nMode = savedMode;
    app.m_pMainWnd = nullptr;
}

TEST_F(ToolFrameTest, InputMethodsAreStoredAndTheTwoLineOneTravelsWithTheDesign) {
    // The punch mode is a program-wide value that outlives this fixture, so it is saved here and
    // restored on the last line.
    const int savedMethod = g_embroiderySysParams.nPunchMode;
    view->m_nToolState = 21;  // column input in progress
    // The two settings differ during input: 32966 is disabled and does nothing when sent, while
    // the punch method may still be changed.
    EXPECT_FALSE(Probe(32966).m_bEnabled);
    Send(32966);
    EXPECT_EQ(view->ToolChoice().m_nTwoLineInput, 0);
    EXPECT_TRUE(Probe(33043).m_bEnabled);
    Send(33043);
    EXPECT_EQ(g_embroiderySysParams.nPunchMode, 2);
    EXPECT_EQ(Probe(33043).m_nCheck, 1);
    EXPECT_EQ(Probe(33041).m_nCheck, 0);
    // The options sheet shows this value and sets it: the buttons follow.
    EXPECT_EQ(COptionPunchPage().m_nPunchMode, 2);
    // Written straight into the parameters, without a command. The marks move from 33043 to 33042
    // because the update handlers read the value each time they are asked.
    g_embroiderySysParams.nPunchMode = 1;
    EXPECT_EQ(Probe(33042).m_nCheck, 1);
    EXPECT_EQ(Probe(33043).m_nCheck, 0);

    view->m_nToolState = 0;
    Send(32966);
    EXPECT_EQ(Probe(32966).m_nCheck, 1);
    const auto bytes = testsupport::StoreWith([&](CArchive& ar) { view->Serialize(ar); });
    CDrawingView fresh;
    testsupport::LoadWith(bytes, [&](CArchive& ar) { fresh.Serialize(ar); });
    // Probe always asks the fixture's view, so the loaded one needs a request of its own. It has
    // neither window nor document, so the mark must come from the stored bytes.
    CTestCmdUI ui;
    ui.m_nID = 32966;
    fresh.OnCmdMsg(32966, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    EXPECT_EQ(ui.m_nCheck, 1);
    EXPECT_TRUE(ui.m_bEnabled);
    g_embroiderySysParams.nPunchMode = savedMethod;
}

namespace {
// The command ids of a toolbar resource in order; 0 for a separator.
std::vector<UINT> ToolbarCommands(UINT id) {
    // Reads a text file with one entry per line, such as "button 601" or "separator". A file that
    // cannot be opened gives an empty list, which then fails the comparison with the expected
    // commands.
    std::ifstream in(std::string(stitchora::win::ResourceDir()) + "/toolbars/" + std::to_string(id) + ".tb");
    std::vector<UINT> ids;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string word;
        UINT command = 0;
        // Blank lines are passed over. Lines beginning with another word add nothing either, and
        // neither does a button line without a readable number.
        if (!(ls >> word)) continue;
        if (word == "separator") ids.push_back(0);
        if (word == "button" && ls >> command) ids.push_back(command);
    }
    return ids;
}
}  // namespace

TEST_F(ToolFrameTest, ToolbarButtonsReachTheirHandlers) {
    struct Bar {
        UINT id;
        std::vector<UINT> commands;
    };
    // The expected ids are written out in button order, so a change in a resource file shows up
    // here, as does a button whose handler is gone.
    const Bar bars[] = {
        {502, {601, 600, 609, 606, 602, 604, 603, 607, 605, 623, 608, 32875}},
        {320, {643, 644, 645, 646, 0, 647, 33086, 648, 0, 649, 650, 651, 657}},
        {353, {32840, 32936, 32841, 622, 624, 32880, 519, 33137, 33135}},
        {307, {32965, 32966, 32967, 33041, 33042, 33043, 33044}},
    };
    const int savedMethod = g_embroiderySysParams.nPunchMode;
    for (const Bar& bar : bars) {
        EXPECT_EQ(ToolbarCommands(bar.id), bar.commands) << "toolbar " << bar.id;
        for (UINT command : bar.commands) {
            // The line-select variant is never enabled; 33135 and 33137 are
            // handled outside the view.
            if (command == 0 || command == 32936 || command == 33135 || command == 33137) continue;
            // Each command is probed from tool 1 in the idle state, so the lock for a working tool
            // cannot be what disables it.
            view->m_nTool = 1;
            view->m_nToolState = 0;
            // With a handler info passed in, OnCmdMsg only looks for a handler and reports whether
            // there is one; the command itself is not carried out.
            AFX_CMDHANDLERINFO info;
            EXPECT_TRUE(view->OnCmdMsg(command, CN_COMMAND, nullptr, &info)) << command;
            // Copy fill and motif fill wait for a current motif.
            EXPECT_TRUE(Probe(command).m_bEnabled || command == 623 || command == 32875) << command;
        }
    }
    g_embroiderySysParams.nPunchMode = savedMethod;
}

}  // namespace test_file_view_toolframe_test
