// The drawing view's tool commands and their update rule, the start-up
// tool, the clean-up of the modes a tool leaves behind, the active-layer
// check and what a reorder does to the stitch cursor, offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/win/docview.h"
#include "platform/win/winapp.h"
#include "view/drawingview.h"

namespace test_file_view_viewtools_test {

namespace {

constexpr int kClientW = 300;
constexpr int kClientH = 200;

// Logs the tool-seam hooks the commands call, with the tool current then.
class RecordingTools : public CToolTable {
public:
    // Keeps a reference to the fixture's log, because the view takes ownership of this table and
    // the test still has to read the entries. The log must therefore outlive the view.
    explicit RecordingTools(std::vector<std::string>& log) : m_log(log) {}
    // Reads m_nTool at the moment of the call, so the entry also proves the order of steps:
    // "suspend in 8" can only appear if the hook ran before the new tool was stored.
    void SuspendToolForNavigation(CDrawingView& view) override {
        m_log.push_back("suspend in " + std::to_string(view.m_nTool));
    }
    void DestroyTextCaret(CDrawingView&) override { m_log.push_back("caret destroyed"); }

private:
    std::vector<std::string>& m_log;
};

// Records every message box instead of showing it.
class BoxRecorder : public stitchora::win::TestDriver {
public:
    // Returning IDOK at once keeps a test from waiting on a dialog. The request is copied, so
    // text, type and caption can be compared after the call that raised it has ended.
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& r) override {
        boxes.push_back(r);
        return IDOK;
    }
    std::vector<stitchora::win::MessageBoxRequest> boxes;
};

// Keeps the update hints a view of the same document receives.
class HintRecorder : public CView {
public:
    // CView declares OnDraw pure virtual, so the empty body is needed for the class to be created
    // at all.
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject*) override { hints.push_back(hint); }
    std::vector<LPARAM> hints;
};

// A document whose command closes the window of its view.
constexpr UINT kIdCloseWindow = 57602;
class ClosingDoc : public CDrawingDoc {
public:
    void OnCloseWindow() {
        // Destroying the frame takes its child windows along, the view included. The pointer is
        // cleared afterwards, which avoids a stale frame and lets the test see that the handler
        // ran.
        if (m_pFrame) m_pFrame->DestroyWindow();
        m_pFrame = nullptr;
    }
    CFrameWnd* m_pFrame = nullptr;
    DECLARE_MESSAGE_MAP()
};
// CDrawingDoc is the base map, so ids other than kIdCloseWindow are looked up there as usual.
BEGIN_MESSAGE_MAP(ClosingDoc, CDrawingDoc)
    ON_COMMAND(kIdCloseWindow, &ClosingDoc::OnCloseWindow)
END_MESSAGE_MAP()

class ViewToolsTest : public ::testing::Test {
public:  // the rows of a table arrange and verify through the fixture
    void SetUp() override {
        // Installed before any window exists, so a box raised during set-up is recorded too. The
        // former driver is kept for TearDown to put back.
        m_oldDriver = stitchora::win::SetTestDriver(&driver);
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        // The frame has to exist first, as it is the parent; destroying it later also ends the
        // view.
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        // The only layer of the document from here on. Those it came with were deleted by hand in
        // the loop above, because RemoveHead merely unlinks a pointer.
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        // A POSITION belongs to one list node, so the current layer has to be set again once the
        // old nodes are gone.
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
        view->SetToolTable(std::make_unique<RecordingTools>(log));
        // The constructor takes its tool from the settings, so tool and sub-state are fixed here
        // to make each test begin with tool 1 idle whatever the profile says.
        view->m_nTool = 1;
        view->m_nToolState = 0;
    }
    void TearDown() override {
        // Frame and view are heap objects that delete themselves with their windows, hence no
        // delete. This happens while the document, the log and the recording driver are still
        // alive; they are fixture members and go only after TearDown.
        frame->DestroyWindow();
        stitchora::win::SetTestDriver(m_oldDriver);
    }

    // The framework asks the update handler before it runs a WM_COMMAND and drops a command that
    // is disabled. Tests that need the handler regardless call OnToolCommand instead.
    void Send(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    // What the update handler of id decides; check -1 when it leaves the check alone.
    CTestCmdUI Probe(UINT id) {
        CTestCmdUI ui;
        ui.m_nID = id;
        // An untouched check must differ from an explicit 0: in UpdateRule, command 32843 gives -1
        // while tool 16 has sub-state 3, but 0 while tool 1 is idle.
        ui.m_nCheck = -1;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui;
    }
    CObject* AddPolyline(int x) {
        // A diagonal from (x, 0) to (x + 500, 500), so calls with 0, 1000 and 2000 give lines that
        // do not overlap. The returned pointer is also held by the layer, and callers do not
        // delete it.
        const POINT nodes[] = {{x, 0}, {x + 500, 500}};
        auto* line = new CPolyLine(nodes, 2);
        layer->AddObject(line);
        return line;
    }

    BoxRecorder driver;
    stitchora::win::TestDriver* m_oldDriver = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
    std::vector<std::string> log;
};

TEST(ViewStartupTool, NewViewStartsInTheProfilesTool) {
    // The settings are global and seen by other tests, so the value is put back at the end. The
    // checks between are EXPECT and not ASSERT, which would return early and skip that step.
    const int saved = g_initSettings.nOperationNum;
    const int rows[][2] = {{4, 23}, {2, 38}};
    for (const auto& r : rows) {
        g_initSettings.nOperationNum = r[0];
        // Must be built after the setting is written, because the tool is chosen during
        // construction: 4 gives tool 23 and 2 gives tool 38.
        CDrawingView view;
        EXPECT_EQ(view.m_nTool, r[1]) << "nOperationNum " << r[0];
        EXPECT_EQ(view.m_nToolState, 0) << "nOperationNum " << r[0];
        for (int flag : view.CommandGroups().Modify().m_pasteModes) EXPECT_EQ(flag, 0);
    }
    g_initSettings.nOperationNum = saved;
}

TEST_F(ViewToolsTest, CommandsChooseTheirTools) {
    struct Row {
        UINT id;
        int tool;  // 0: not a tool command of the view
        bool collects;
    };
    const Row rows[] = {
        {32840, 1, false},  {32841, 6, false},  {32843, 8, true},   {32845, 10, true},  {32847, 12, true},
        {32851, 0, false},  {32852, 0, false},  {32853, 16, true},  {32854, 17, true},  {32855, 18, true},
        {32856, 19, true},  {32858, 21, true},  {32880, 38, false}, {33063, 54, true},  {33071, 54, true},
        {32812, 2, false},  {32814, 3, false},  {32826, 4, false},  {32827, 5, false},  {33115, 57, false},
    };
    for (const Row& r : rows) {
        // The mapping is checked for each row, also for ids that yield 0 and are not sent below.
        EXPECT_EQ(CViewTools::ToolOfCommand(r.id), r.tool) << r.id;
        if (!r.tool || r.id == 33115) continue;  // 33115 is never enabled
        // Starts in a tool other than the expected one, so that a command which did nothing cannot
        // pass. Rows expecting tool 1 start in 38, the others in 1.
        view->m_nTool = r.tool == 1 ? 38 : 1;
        // Cleared for each row, since a collecting row before it leaves the flag set.
        view->ToolChoice().m_bObjectsCollected = 0;
        // A stale entry: collecting empties the array before the design,
        // which has no flagged objects, adds none.
        view->ToolChoice().m_objectArray.RemoveAll();
        view->ToolChoice().m_objectArray.Add(view);
        log.clear();
        Send(r.id);
        EXPECT_EQ(view->m_nTool, r.tool) << r.id;
        // The single stale entry is the probe: size 0 means the array was emptied, as for 32843,
        // and size 1 means the command left it alone, as for 32840.
        const bool collected = view->ToolChoice().m_objectArray.GetSize() == 0;
        EXPECT_EQ(collected, r.collects) << r.id;
        EXPECT_EQ(view->ToolChoice().m_bObjectsCollected != 0, r.collects) << r.id;
    }
}

TEST_F(ViewToolsTest, SecondPolygonCommandChangesNothing) {
    // Called directly, as the routing does once the update rule allowed it:
    // the sub-state of the pick tool is left alone.
    view->m_nToolState = 7;
    view->ToolChoice().m_objectArray.Add(view);
    view->OnToolCommand(32845);
    EXPECT_EQ(view->m_nTool, 10);
    EXPECT_EQ(view->m_nToolState, 7);
    EXPECT_EQ(view->ToolChoice().m_objectArray.GetSize(), 0);  // collected afresh
    EXPECT_EQ(view->ToolChoice().m_bObjectsCollected, 1);
    // Back to idle, so that an operation in progress cannot be the reason why the second command
    // does nothing.
    view->m_nToolState = 0;
    view->ToolChoice().m_objectArray.Add(view);
    // Tool 10 is already current by now, and the routed command must not collect again: the entry
    // just added survives.
    Send(32845);
    EXPECT_EQ(view->m_nTool, 10);
    EXPECT_EQ(view->ToolChoice().m_objectArray.GetSize(), 1);  // no second collection
}

TEST(ViewToolCategory, ByToolAndSubState) {
    struct Row {
        int tool, subState, category;
    };
    // Tool 1 is the one tried with several sub-states: 10006, 10015 and 10032 give category 5,
    // while 0 and the neighbouring 10016 give 0. The other tools are tried at sub-state 0 only.
    const Row rows[] = {
        {1, 0, 0},  {1, 10006, 5}, {1, 10015, 5}, {1, 10032, 5}, {1, 10016, 0}, {13, 0, 1}, {14, 0, 0},
        {15, 0, 1}, {42, 0, 1},    {54, 0, 1},    {57, 0, 1},    {33, 0, 6},    {32, 0, 7}, {22, 0, 7},
        {24, 0, 0}, {38, 0, 0},
    };
    CDrawingView view;
    for (const Row& r : rows) {
        view.m_nTool = r.tool;
        view.m_nToolState = r.subState;
        EXPECT_EQ(view.ToolChoice().GetToolCategory(), r.category) << "tool " << r.tool << " sub-state " << r.subState;
    }
}

TEST_F(ViewToolsTest, SpecialArcCommandsChooseTheKind) {
    Send(33067);
    EXPECT_EQ(view->m_nTool, 54);
    EXPECT_EQ(view->ToolChoice().m_nSpecialArcKind, 301);
    // Sent while tool 54 is already current. The kind must still change from 301 to 201, so
    // choosing it cannot depend on a change of tool.
    Send(33071);
    EXPECT_EQ(view->ToolChoice().m_nSpecialArcKind, 201);
}

TEST_F(ViewToolsTest, UpdateRule) {
    struct Row {
        const char* name;
        int tool, subState;
        UINT id;
        BOOL enabled;
        int check;
    };
    // With tool 16 at sub-state 3, the command of another tool is refused and its check left
    // alone, the tool's own command 32853 stays enabled and checked, and the navigation command
    // 32826 stays enabled but unchecked. With sub-state 0 nothing is in progress, so 32843 is
    // enabled from tool 1.
    const Row rows[] = {
        {"another tool has a sub-state", 16, 3, 32843, FALSE, -1},
        {"own command during its operation", 16, 3, 32853, TRUE, 1},
        {"idle tool, other command", 1, 0, 32843, TRUE, 0},
        {"zoom tool current", 38, 0, 32880, TRUE, 1},
        {"special-arc kind in another operation", 1, 5, 33065, FALSE, -1},
        {"navigation during an operation", 16, 3, 32826, TRUE, 0},
        {"navigation tool current", 4, 0, 32826, TRUE, 1},
        {"zoom out current", 3, 0, 32814, TRUE, 1},
    };
    for (const Row& r : rows) {
        view->m_nTool = r.tool;
        view->m_nToolState = r.subState;
        // Probing only asks the update handler and runs no command. As both inputs are set for
        // each row, the rows do not depend on their order.
        const CTestCmdUI ui = Probe(r.id);
        EXPECT_EQ(ui.m_bEnabled, r.enabled) << r.name;
        EXPECT_EQ(ui.m_nCheck, r.check) << r.name;
    }
}

// Greyed on every update pass, also while no tool has an operation in
// progress: a sent command of these leaves the tool as it was.
TEST_F(ViewToolsTest, AlwaysDisabledCommandsNeverRun) {
    const UINT ids[] = {32842, 32849, 32844, 32846, 32848, 32850, 32857, 32936, 33072, 33115, 33116};
    for (UINT id : ids) {
        EXPECT_FALSE(Probe(id).m_bEnabled) << id;
        // Refused by the same rule the probe has just asked, so tool 1 from SetUp stays current
        // through the whole loop.
        Send(id);
        EXPECT_EQ(view->m_nTool, 1) << id;
    }
    // Neither hook was reached by any of the ids, so refusal comes before a tool is suspended or a
    // caret destroyed.
    EXPECT_TRUE(log.empty());
}

// The ellipse-by-box, spiral, letter, Bezier and spline commands stay
// greyed, while the handlers behind them still choose their tools.
TEST_F(ViewToolsTest, TheGreyedDrawingCommandsKeepTheirHandlers) {
    struct Row {
        UINT id;
        int tool;
    } rows[] = {{32844, 9}, {32846, 11}, {32848, 13}, {32850, 15}, {32857, 20}};
    for (const Row& r : rows) {
        // The direct call of the row before left its own tool current, so the start is restored
        // each time.
        view->m_nTool = 1;
        view->m_nToolState = 0;
        Send(r.id);
        EXPECT_EQ(view->m_nTool, 1) << r.id;
        // Skips the update rule that stopped the same id one step earlier: 32844 leaves tool 1
        // when sent and gives tool 9 when called here.
        view->OnToolCommand(r.id);
        EXPECT_EQ(view->m_nTool, r.tool) << r.id;
        EXPECT_FALSE(Probe(r.id).m_bEnabled) << r.id << ": greyed while its tool is current too";
    }
    view->m_nTool = 1;
}

TEST_F(ViewToolsTest, NavigationParksTheToolFirst) {
    view->m_nTool = 8;
    view->m_nToolState = 2;
    Send(32826);
    // The logged tool is the old one, 8, although 4 is current afterwards: the suspend hook must
    // run before m_nTool changes, or it would see the navigation tool.
    EXPECT_EQ(log, std::vector<std::string>{"suspend in 8"});
    EXPECT_EQ(view->m_nTool, 4);
    EXPECT_EQ(Probe(32826).m_nCheck, 1);
    Send(32826);
    // Repeating the command with tool 4 already current does not suspend a second time.
    EXPECT_EQ(log.size(), 1u);
}

// ---------------------------------------------------------------- clean-up

TEST(ViewCommandRouting, ACommandThatClosesTheViewEndsThere) {
    ClosingDoc doc;
    doc.m_pFrame = new CFrameWnd;
    ASSERT_TRUE(doc.m_pFrame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    auto* view = new CDrawingView;
    doc.AddView(view);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), doc.m_pFrame, 1));
    view->m_nTool = 1;
    // Gives any clean-up after the routed command something to do on the view, which no longer
    // exists by then.
    view->PlacementPart().m_bStartPointInput = 1;  // a mode the clean-up would end
    // Routed through the view to its document, which deletes the view.
    EXPECT_TRUE(view->OnCmdMsg(kIdCloseWindow, CN_COMMAND, nullptr, nullptr));
    // Only the document may be examined here. The view and its frame are gone, so the local view
    // pointer must not be used again.
    EXPECT_EQ(doc.m_pFrame, nullptr);
}


TEST_F(ViewToolsTest, NavigationToolKeepsEveryMode) {
    view->m_nTool = 2;
    view->PlacementPart().m_bStartPointInput = 1;
    view->ToolChoice().m_bObjectsCollected = 1;
    view->ToolChoice().m_bStitchEditMode = 1;
    // A result of 0 means that no mode was ended. The same start-point flag under tool 1 gives 1,
    // as CleanUpReportsTheModeItEnded shows, so it is tool 2 that protects it here.
    EXPECT_EQ(view->ToolChoice().CleanUpAfterToolChange(0), 0);
    EXPECT_EQ(view->PlacementPart().m_bStartPointInput, 1);
    EXPECT_EQ(view->ToolChoice().m_bObjectsCollected, 1);
    EXPECT_EQ(view->ToolChoice().m_bStitchEditMode, 1);
}

TEST_F(ViewToolsTest, LeavingAToolEndsItsMode) {
    struct Row {
        const char* name;
        int leftTool;
        UINT command;  // sent to leave it
        std::function<void(ViewToolsTest&)> arrange;
        std::function<void(ViewToolsTest&)> verify;
    };
    const Row rows[] = {
        {"drawing tool's snap targets", 8, 32840,
         [](ViewToolsTest& t) {
             t.view->ToolChoice().m_bObjectsCollected = 1;
             t.view->ToolChoice().m_objectArray.Add(t.layer);
         },
         [](ViewToolsTest& t) {
             EXPECT_EQ(t.view->ToolChoice().m_bObjectsCollected, 0);
             EXPECT_EQ(t.view->ToolChoice().m_objectArray.GetSize(), 0);
         }},
        {"pick mode", 1, 32841,
         [](ViewToolsTest& t) {
             t.view->ToolChoice().m_bPickMode = 1;
             t.view->Selection().m_nFrameMode = 1;
         },
         [](ViewToolsTest& t) {
             EXPECT_EQ(t.view->ToolChoice().m_bPickMode, 0);
             EXPECT_EQ(t.view->Selection().m_nFrameMode, 0);
         }},
        {"start-point input", 40, 32841, [](ViewToolsTest& t) { t.view->PlacementPart().m_bStartPointInput = 1; },
         [](ViewToolsTest& t) { EXPECT_EQ(t.view->PlacementPart().m_bStartPointInput, 0); }},
        {"stitch editing", 33, 32840,
         [](ViewToolsTest& t) {
             t.view->ToolChoice().m_bStitchEditMode = 1;
             // A real group is stored so that the reset to null is visible. The test keeps no
             // pointer of its own to it.
             t.view->Editing().m_pRangeGroup = new CGroup;
             t.view->Xor().m_bBlockEndShown = 1;
         },
         [](ViewToolsTest& t) {
             EXPECT_EQ(t.view->ToolChoice().m_bStitchEditMode, 0);
             EXPECT_EQ(t.view->Editing().m_pRangeGroup, nullptr);
             EXPECT_EQ(t.view->Xor().m_bBlockEndShown, 0);
         }},
        {"text caret", 13, 32840, [](ViewToolsTest& t) { t.view->Tools().TextTool().Input().caretShown = 1; },
         [](ViewToolsTest& t) {
             EXPECT_EQ(t.view->Tools().TextTool().Input().caretShown, 0);
             // The log is not cleared between rows, so this covers the whole table up to here: one
             // caret shown, one destroyed. Counting the entry leaves room for other hooks in the
             // log.
             EXPECT_EQ(std::count(t.log.begin(), t.log.end(), "caret destroyed"), 1);
         }},
        {"node editing", 6, 32840,
         [](ViewToolsTest& t) {
             CObject* obj = t.AddPolyline(0);
             t.view->Selection().SetCurrentObject(obj, 0);
             t.view->ToolChoice().m_bNodeEditMode = 1;
         },
         [](ViewToolsTest& t) {
             // No other row adds an object to the layer, so the head is the polyline made by
             // arrange.
             CObject* obj = t.layer->m_objects.GetHead();
             int selected = 0, editing = 0;
             GetObjectStateFlags(obj, selected, editing);
             // Leaving node editing does not simply drop the object. It changes from being edited
             // to being selected, counts as the one selected object, and is no longer the current
             // object.
             EXPECT_EQ(editing, 0);
             EXPECT_EQ(selected, 1);
             EXPECT_EQ(t.view->m_nSelCount, 1);
             EXPECT_EQ(t.view->HasCurrentObject(), 0);
             EXPECT_EQ(t.view->ToolChoice().m_bNodeEditMode, 0);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Written directly, not chosen by a command, so the modes that go with the tool have to be
        // set by arrange.
        view->m_nTool = r.leftTool;
        r.arrange(*this);
        Send(r.command);
        EXPECT_EQ(view->m_nTool, CViewTools::ToolOfCommand(r.command));
        r.verify(*this);
        // Nothing is left to end.
        EXPECT_EQ(view->ToolChoice().CleanUpAfterToolChange(0), 0);
    }
}

TEST_F(ViewToolsTest, CleanUpReportsTheModeItEnded) {
    view->m_nTool = 1;
    view->PlacementPart().m_bStartPointInput = 1;
    EXPECT_EQ(view->ToolChoice().CleanUpAfterToolChange(0), 1);
    // The current tool's own mode stays.
    view->m_nTool = 40;
    // Set again because the call above ended it. Tool 40 is the one this mode belongs to, so now
    // the result is 0 and the flag stays.
    view->PlacementPart().m_bStartPointInput = 1;
    EXPECT_EQ(view->ToolChoice().CleanUpAfterToolChange(0), 0);
    EXPECT_EQ(view->PlacementPart().m_bStartPointInput, 1);
}

// ---------------------------------------------------------------- layer check

TEST_F(ViewToolsTest, ActiveLayerCheckWarnsWithTheLayerName) {
    struct Row {
        const char* name;
        BYTE visible, editable;
        bool hasLayer;
        int result;
        bool box;
    };
    // Hidden and locked layers are refused with the same message. Without an active layer the
    // result is also 0, but no box appears.
    const Row rows[] = {
        {"hidden", 0, 1, true, 0, true},
        {"locked", 1, 0, true, 0, true},
        {"shown and editable", 1, 1, true, 1, false},
        {"no active layer", 1, 1, false, 0, false},
    };
    for (const Row& r : rows) {
        driver.boxes.clear();
        layer->m_flags[CLayer::kVisible] = r.visible;
        layer->m_flags[CLayer::kEditable] = r.editable;
        // A null position stands for having no active layer; the layer itself remains in the list.
        doc.m_posCurrentLayer = r.hasLayer ? doc.m_layers.GetHeadPosition() : nullptr;
        EXPECT_EQ(view->ToolChoice().CheckActiveLayerEditable(), r.result) << r.name;
        // Has to be an ASSERT, since boxes[0] is read below and does not exist if the count is
        // wrong.
        ASSERT_EQ(driver.boxes.size(), r.box ? 1u : 0u) << r.name;
        if (!r.box) continue;
        const stitchora::win::MessageBoxRequest& box = driver.boxes[0];
        EXPECT_EQ(std::string(box.text), "不能完成此操作\n活动层: " + std::string(layer->GetDisplayName()) + " 被锁住或不可见")
            << r.name;
        // The type also carries the button bits, so the mask leaves just the icon to compare.
        EXPECT_EQ(box.type & MB_ICONMASK, MB_ICONWARNING) << r.name;
        // The expected caption follows the application object when there is one and otherwise a
        // fixed name, so the test holds in both kinds of test program.
        const CString title = AfxGetApp() ? AfxGetApp()->m_strAppName : CString("Stitchora");
        EXPECT_EQ(box.caption, title) << r.name;
    }
}

// ---------------------------------------------------------------- design state

TEST_F(ViewToolsTest, KeptPointFollowsTheOriginShift) {
    view->m_ptKept = {100, 200};
    ASSERT_EQ(doc.ShiftOrigin(30, -50), 1);
    // The shift is subtracted from the kept point: 100 - 30 = 70, and 200 - (-50) = 250.
    EXPECT_EQ(view->m_ptKept.x, 70);
    EXPECT_EQ(view->m_ptKept.y, 250);
}

// ---------------------------------------------------------------- reorder

TEST_F(ViewToolsTest, ReorderUpdatesViewsUnlessBrowsing) {
    // Has no window that would delete it, so the test does so at the end, before the fixture's
    // document goes.
    auto* other = new HintRecorder;
    doc.AddView(other);
    for (int i = 0; i < 3; ++i) AddPolyline(i * 1000);
    for (int browsing = 0; browsing <= 1; ++browsing) {
        // Drops the hints of the earlier pass, which would otherwise satisfy the search for hint 3
        // while browsing.
        other->hints.clear();
        view->ToolChoice().m_bBrowsingDisplay = browsing;
        ObjectPos first;
        // Looked up afresh in each pass, because the move in the pass before changed which object
        // comes first.
        ASSERT_TRUE(doc.IndicesToPos({0, 0}, first, 1));
        view->Selection().SetCurrentObject(doc.GetObjectAtPos(first), 0);
        doc.MoveSelectionToLayerEnd();
        // Searches the whole list, as a reorder may send other hints as well; only the presence of
        // 3 matters.
        const bool hint3 = std::find(other->hints.begin(), other->hints.end(), LPARAM(3)) != other->hints.end();
        EXPECT_EQ(hint3, browsing == 0) << "browsing " << browsing;
        // Leaves no current object behind, so the next pass begins with just the one it sets.
        view->Selection().ClearCurrentObject(0);
    }
    delete other;
}

}  // namespace

}  // namespace test_file_view_viewtools_test
