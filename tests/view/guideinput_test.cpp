// Guides drawn into an existing stitch object with the node-edit tool's
// guide sub-states, armed by the guide commands, and the node-kind commands
// of the composite-curve input; driven offscreen with the mouse and keys a
// person gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/devsettings.h"
#include "foundation/settings.h"
#include "objects/curves/curve.h"
#include "objects/fillpatterns.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "document/objectparamset.h"
#include "objects/stitchfill.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/support/workbuffer.h"
#include "view/drawingview.h"
#include "view/tools/punching/guideinput.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/input/linetools.h"
// Last: the Qt headers it brings define words the design headers use.
#include "tests/support/dialog_driver.h"

namespace test_file_view_guideinput_test {

namespace {

// Drives the guide sub-states of the node-edit tool through a real drawing view, with commands,
// mouse and keys sent as window messages. A command arms a sub-state for the current object, and
// clicks then build a guide that waits in a holder owned by the input tool. Enter or a right
// release ends the input and moves the collected guides onto the object as one undo step. The
// tests follow that path through the tool state number, the holder, the object's guides by role
// and the undo list. The fixture must have set the object current, or selected it in the pick
// tool, before a command is sent.
constexpr int kPickTool = 1;
constexpr int kNodeEditTool = 6;
constexpr int kCurveTool = 21;

// Context menus are counted; a tablet position may be held.
class NotingMainFrame : public CMainFrame {
public:
    // Counting instead of opening a menu lets a test prove that a right release was used up by the
    // guide input.
    void ShowContextMenuFor(CWnd*, CPoint) override { ++contextMenus; }
    // Returns 0 and leaves the output untouched until a test sets tabletHeld. The point is in raw
    // tablet coordinates, so it still has to go through the document's MapInputPoint.
    int GetDigitizerPoint(POINT& out) override {
        if (!tabletHeld) return 0;
        out = tablet;
        return 1;
    }
    int contextMenus = 0;
    bool tabletHeld = false;
    POINT tablet = {0, 0};
};

// Builds a main frame, a child frame and a visible view on one document for each test. Global
// settings and the key table outlive a test, so they are saved or reset here rather than left to
// the tests.
class GuideInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        stitchora::win::ResetKeyTable();
        // The graph settings are global and the node-kind test overwrites them; TearDown puts this
        // copy back.
        savedGraph = g_graphSettings;
        main = new NotingMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        auto* child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 480), child,
                                 AFX_IDW_PANE_FIRST));
        child->SetActiveView(view);
        SetActiveDrawingView(view);
        // One window pixel is one design unit.
        doc.m_dZoom = 10.0;
        // The scroll sizes depend on the zoom, so they are refreshed after it is set and before
        // any point is converted.
        view->Viewport().RefreshScrollSizes();
        // With the three snaps off, a click at 150 gives a guide point at exactly 150, which the
        // coordinate checks rely on.
        view->m_bGridSnap = view->m_bGuideSnap = view->m_bObjectSnap = 0;
        view->ToolChoice().m_nCurveNodeKind = 0;
    }
    void TearDown() override {
        // A test can stop at a failed ASSERT with a guide still under input, and the mouse capture
        // must not reach the next test.
        if (CWnd::GetCapture() == view) ReleaseCapture();
        SetActiveDrawingView(nullptr);
        stitchora::win::ResetKeyTable();
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        g_graphSettings = savedGraph;
    }

    CLayer* Layer() { return doc.GetLayerAt(doc.m_posCurrentLayer); }
    // Appends to the current layer, so the newest object is the list's tail, and then recomputes
    // the extent to take it in. The document holds the raw pointer from here on; the tests never
    // delete it.
    template <class T>
    T* Add(T* obj) {
        Layer()->m_objects.AddTail(obj);
        doc.RecalcExtent(nullptr, 1, 1);
        return obj;
    }
    // A satin between two rails at y 100 and 200, x 100 to 400.
    CSatin* AddSatin() {
        // Two outlines are the complete set of rails for a satin, so a further outline is refused
        // while direction lines, entry and exit points are still accepted.
        auto* satin = new CSatin;
        guidetest::WithGuides(*satin, {{guidetest::Outline({{100, 100}, {400, 100}}), kRoleOutline},
                                       {guidetest::Outline({{100, 200}, {400, 200}}), kRoleOutline}});
        return Add(satin);
    }
    // The satin current in the node-edit tool.
    CSatin* CurrentSatin() {
        CSatin* satin = AddSatin();
        // The tool is set directly, not through a command, so the tests using this start with the
        // satin already current in the node-edit tool.
        view->m_nTool = kNodeEditTool;
        view->Selection().SetCurrentObject(satin, 0);
        return satin;
    }
    // The object must already be in the document, because selection works on its layer and list
    // position and not on the pointer.
    void Select(CObject* obj) {
        view->Selection().ClearSelection(0);
        const ObjectPos pos = doc.FindObjectPos(obj);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 3);
    }
    // SendMessage returns only after the view has handled the command, so the tool state can be
    // checked on the next line.
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id); }
    // Takes design coordinates and converts them with the viewport as it is at that moment, so the
    // same design point is hit even after a zoom. The point is a copy, so the caller's value stays
    // in design units.
    void Mouse(UINT msg, POINT design, UINT flags = 0) {
        view->Viewport().DesignToDevice(design);
        view->SendMessage(msg, flags, MAKEPOINTLPARAM(design.x, design.y));
    }
    void Click(POINT p) {
        // The move comes first because an open line or curve follows the pointer, as it would
        // under a real hand.
        Mouse(WM_MOUSEMOVE, p);
        Mouse(WM_LBUTTONDOWN, p, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, p);
    }
    // A line by two clicks.
    void Line(POINT a, POINT b) {
        Click(a);
        Click(b);
    }
    // The key table is updated before each message, so code that asks for the key's state while
    // handling the message sees the same thing as the message says.
    void Key(UINT vk) {
        stitchora::win::NoteKeyDown(vk);
        view->SendMessage(WM_KEYDOWN, vk, 1);
        stitchora::win::NoteKeyUp(vk);
        view->SendMessage(WM_KEYUP, vk, 1);
    }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // Null when nothing has been recorded; check Steps() first before following the pointer.
    const CUndoRecord* LastStep() const {
        return view->Editing().m_undoList.IsEmpty() ? nullptr : static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    }
    // The x of the first point of each guide of the role, in list order.
    static std::vector<int> LineXs(const CStitchRun* obj, int role) {
        std::vector<int> xs;
        // The cast to CLine is unchecked, so this may be used only for roles whose guides are
        // lines, such as the direction lines.
        for (int i = 0; i < obj->CountGuidesOfRole(role); ++i)
            xs.push_back(static_cast<const CLine*>(obj->GetNthGuideOfRole(role, i))->m_pt[0].x);
        return xs;
    }

    CWinApp app;
    // Message boxes are answered, never left open.
    testsupport::DialogDriver driver;
    // Declared after the driver because it takes its address; members are destroyed in reverse
    // order, so the scope ends while the driver still exists.
    testsupport::DriverScope driverScope{&driver};
    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    GraphSettings savedGraph;
    CDrawingDoc doc;
    NotingMainFrame* main = nullptr;
    CDrawingView* view = nullptr;
};

// Started from the pick tool, the command has to do three things at once: switch to the node-edit
// tool, make the selected object current and arm the direction sub-state.
TEST_F(GuideInputTest, DirectionLinesFromThePickToolArriveInDrawingOrderAsOneStep) {
    CSatin* satin = AddSatin();
    view->m_nTool = kPickTool;
    Select(satin);
    Command(5039);
    ASSERT_EQ(view->m_nTool, kNodeEditTool);
    EXPECT_EQ(doc.GetObjectAtPos(view->m_curObject), satin);
    ASSERT_EQ(view->m_nToolState, 10001);

    Line({150, 120}, {150, 180});
    // The second line needs no new command, since the sub-state stays armed after a finished
    // guide.
    Line({250, 120}, {250, 180});
    EXPECT_EQ(satin->CountGuidesOfRole(kRoleCrossLine), 0) << "collected until the input ends";
    Key(VK_RETURN);

    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(LineXs(satin, kRoleCrossLine), (std::vector<int>{150, 250}));
    // Two lines but one step: the undo record is made when the input ends, not per guide.
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 200);
    // The holder for object type 202 must be gone, or the next input would start with old guides
    // in it.
    EXPECT_EQ(view->GuideInputTool().Holder(202, 0), nullptr);
}

// The first Backspace takes the finished line out of the holder and opens it again; the second
// drops the open line. With no line and an empty holder the input ends by itself and leaves no
// undo step.
TEST_F(GuideInputTest, BackspaceReopensTheLastLineAndEmptyingTheHolderRecordsNothing) {
    CSatin* satin = CurrentSatin();
    Command(5039);
    ASSERT_EQ(view->m_nToolState, 10001);
    Line({150, 120}, {150, 180});

    Key(VK_BACK);
    ASSERT_NE(view->Tools().LinePoint().Line(), nullptr) << "the line is under input again";
    EXPECT_EQ(view->m_nToolState, 10001);
    POINT end{150, 180};
    view->Viewport().DesignToDevice(end);
    // GetCursorPos answers in screen coordinates, so the expected end goes from design to client
    // to screen. The match shows that reopening puts the pointer back on the line's end.
    view->ClientToScreen(&end);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, end.x);
    EXPECT_EQ(cursor.y, end.y);

    // No new click came in between, so this key meets a line with only its first point fixed.
    Key(VK_BACK);
    EXPECT_EQ(view->m_nToolState, 0) << "the holder was left empty";
    EXPECT_EQ(view->Tools().LinePoint().Line(), nullptr);
    EXPECT_EQ(satin->CountGuidesOfRole(kRoleCrossLine), 0);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(GuideInputTest, TemporaryNavigationNotesAGuideUnderInputAndGivesItBack) {
    // The zoom mode is a global and must be 0 for this path, in which one click zooms and gives
    // the tool back.
    const int savedMode = m_nZoomInputMode;
    m_nZoomInputMode = 0;
    CSatin* satin = CurrentSatin();
    Command(5039);
    ASSERT_EQ(view->m_nToolState, 10001);
    Line({150, 120}, {150, 180});
    struct Case {
        const char* name;
        bool lineOpen;
    };
    for (const Case c : {Case{"nothing under input", false}, Case{"a line under input", true}}) {
        // A single click fixes only the first point, so the line stays open across the zoom in the
        // second pass.
        if (c.lineOpen) Click({250, 120});
        Key('Z');
        ASSERT_EQ(view->m_nTool, 2) << c.name;
        // The parking note is 1 only while a guide is open; it tells the return whether there is a
        // guide to take up again, and is back to 0 afterwards.
        EXPECT_EQ(view->ToolChoice().m_navParking.guideInput, c.lineOpen ? 1 : 0) << c.name;
        Mouse(WM_LBUTTONDOWN, {250, 150}, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, {250, 150});
        EXPECT_EQ(view->m_nTool, kNodeEditTool) << c.name << ": the zoom gave the tool back";
        EXPECT_EQ(view->m_nToolState, 10001) << c.name;
        EXPECT_EQ(view->ToolChoice().m_navParking.guideInput, 0) << c.name;
        EXPECT_EQ(view->Tools().LinePoint().Line() != nullptr, c.lineOpen) << c.name;
    }
    // The one click that was missing: the line opened at (250, 120) before the zoom ends here,
    // which gives the second x of 250.
    Click({250, 180});
    Key(VK_RETURN);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(LineXs(satin, kRoleCrossLine), (std::vector<int>{150, 250})) << "the open line was finished";
    m_nZoomInputMode = savedMode;
}

// One command serves both points. It arms 10016 while the satin has no entry point and 10017 once
// it has one, and in either state a single click ends the input and records its own step.
TEST_F(GuideInputTest, EntryThenExitPointEachEndTheInputWithTheFirstPoint) {
    CSatin* satin = CurrentSatin();
    Command(5038);
    ASSERT_EQ(view->m_nToolState, 10016);
    Click({120, 150});
    EXPECT_EQ(view->m_nToolState, 0);
    ASSERT_EQ(satin->CountGuidesOfRole(kRoleEntryPoint), 1);
    EXPECT_EQ(static_cast<const CPOINT*>(satin->GetGuideOfRole(kRoleEntryPoint))->m_x, 120);
    EXPECT_EQ(Steps(), 1);

    Command(5038);
    ASSERT_EQ(view->m_nToolState, 10017);
    Click({380, 150});
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(satin->CountGuidesOfRole(kRoleExitPoint), 1);
    EXPECT_EQ(Steps(), 2);

    // Two steps were recorded, one for each point, so two undos are needed to get back to the bare
    // satin.
    Command(57643);
    Command(57643);
    // The object is fetched from the list again instead of using the satin pointer, so the check
    // holds even if undo puts another object in its place.
    const auto* restored = static_cast<const CStitchRun*>(Layer()->m_objects.GetTail());
    EXPECT_EQ(restored->CountGuidesOfRole(kRoleEntryPoint), 0) << "undo takes the point back";
    EXPECT_EQ(restored->CountGuidesOfRole(kRoleExitPoint), 0);
}

// Two clicks fix two nodes and the move leaves a third following the pointer. The right release
// drops that one, closes the outline with two nodes and, as the run is then complete, ends the
// whole input.
TEST_F(GuideInputTest, RightReleaseFinishesAnOutlineThatCompletesTheObject) {
    auto* run = Add(new CRun);
    view->m_nTool = kNodeEditTool;
    view->Selection().SetCurrentObject(run, 0);
    Command(5040);
    ASSERT_EQ(view->m_nToolState, 10019);
    Click({100, 100});
    Click({200, 150});
    Mouse(WM_MOUSEMOVE, {300, 100});
    Mouse(WM_RBUTTONDOWN, {300, 100}, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, {300, 100});
    // The release was spent on finishing the outline, so it must not open the context menu as
    // well.
    EXPECT_EQ(main->contextMenus, 0);
    EXPECT_EQ(view->m_nToolState, 0) << "a run needs nothing more than its outline";
    ASSERT_EQ(run->CountGuidesOfRole(kRoleOutline), 1);
    // The node under the pointer was never fixed.
    EXPECT_EQ(static_cast<const CCurve*>(run->GetGuideOfRole(kRoleOutline))->GetNodeCount(), 2);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(GuideInputTest, SlantBoundaryTakesTheDefaultTextureOrBecomesAnOutline) {
    // The switch is global; it is put back at the end of the test.
    const int docParams = g_initSettings.bDocCfgObj;
    g_initSettings.bDocCfgObj = 1;  // the document's own set, fresh for the test
    struct Row {
        const char* name;
        bool texture;
    };
    for (const Row r : {Row{"no texture in the set", false}, Row{"the set's hole texture", true}}) {
        // The row without a texture has to run first, because the textures stay in the document's
        // set once they are there.
        if (r.texture) doc.m_defaultParams.EnsureDefaultTextures(CObjectParamSet::kEnsureAll);
        ASSERT_EQ(doc.m_defaultParams.GetCeedTexture(209) != nullptr, r.texture) << r.name;
        auto* tatami = new CCeed;
        guidetest::WithGuides(
            *tatami, {{guidetest::Outline({{100, 100}, {400, 100}, {400, 400}, {100, 400}}, true), kRoleOutline}});
        Add(tatami);
        // Counted before the input, so that the last check measures only what the boundary added.
        const int patterns = static_cast<int>(tatami->m_patterns.GetCount());
        view->m_nTool = kNodeEditTool;
        view->Selection().SetCurrentObject(tatami, 0);
        Command(5042);
        ASSERT_EQ(view->m_nToolState, 10021) << r.name;
        Click({150, 150});
        Click({250, 150});
        Click({200, 250});
        // The first Enter finishes the boundary but leaves the sub-state armed, since a tatami can
        // take several; the second, with nothing open, ends the input.
        Key(VK_RETURN);
        EXPECT_EQ(view->m_nToolState, 10021) << r.name << ": a tatami may take more";
        Key(VK_RETURN);
        EXPECT_EQ(view->m_nToolState, 0) << r.name;
        // With a texture the boundary gets role 703 and brings one pattern. Without one it joins
        // the outlines, giving 1 + 1 = 2, and the pattern count stays as it was.
        EXPECT_EQ(tatami->CountGuidesOfRole(703), r.texture ? 1 : 0) << r.name;
        EXPECT_EQ(tatami->CountGuidesOfRole(kRoleOutline), r.texture ? 1 : 2) << r.name;
        EXPECT_EQ(static_cast<int>(tatami->m_patterns.GetCount()), patterns + (r.texture ? 1 : 0)) << r.name;
        view->Selection().ClearCurrentObject(0);
    }
    g_initSettings.bDocCfgObj = docParams;
}

TEST_F(GuideInputTest, SpaceTogglesNodeEditingOfTheCollectedGuides) {
    CSatin* satin = CurrentSatin();
    Command(5039);
    // With an empty holder there is nothing to edit, so Space leaves the state alone.
    Key(VK_SPACE);
    EXPECT_EQ(view->m_nToolState, 10001) << "nothing collected yet";
    Line({150, 120}, {150, 180});
    Key(VK_SPACE);
    EXPECT_EQ(view->m_nToolState, 10023);
    // Node editing works on the holder and not on the satin, whose guides do not change until
    // Enter.
    EXPECT_EQ(view->Tools().GuideInput().m_pGuideEditTarget, view->GuideInputTool().Holder(202, 0));
    Key(VK_SPACE);
    EXPECT_EQ(view->m_nToolState, 10001);
    EXPECT_EQ(view->Tools().GuideInput().m_pGuideEditTarget, nullptr);
    Key(VK_RETURN);
    // Switching to node editing and back must not lose the collected line.
    EXPECT_EQ(satin->CountGuidesOfRole(kRoleCrossLine), 1);
}

TEST_F(GuideInputTest, NodeDragInNodeEditingTakesTheTabletPosition) {
    CurrentSatin();
    Command(5039);
    Line({150, 120}, {150, 180});
    Key(VK_SPACE);
    ASSERT_EQ(view->m_nToolState, 10023);
    // Points at the line inside the holder. The drag changes that line in place, so the pointer
    // can be read again afterwards.
    const auto* line = static_cast<const CLine*>(
        static_cast<CStitchRun*>(view->GuideInputTool().Holder(202, 0))->GetGuideOfRole(kRoleCrossLine));
    ASSERT_NE(line, nullptr);
    main->tabletHeld = true;
    main->tablet = {2300, 1700};
    POINT expected = main->tablet;
    // The expected point comes from the document's own mapping, so the test holds whatever scale
    // the tablet has.
    doc.MapInputPoint(expected, 1, 1, 1);
    // If both points were the same, the drag would pass without showing which source was used.
    ASSERT_TRUE(expected.x != 200 || expected.y != 200) << "the tablet point differs from the window point";

    Mouse(WM_MOUSEMOVE, {150, 180});
    // The press lands on the line's second end and carries no tablet flag; only the move and the
    // release do, so the node is picked by the window point and placed by the tablet.
    Mouse(WM_LBUTTONDOWN, {150, 180}, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, {200, 200}, MK_LBUTTON | CDrawingView::kDigitizerFlag);
    Mouse(WM_LBUTTONUP, {200, 200}, CDrawingView::kDigitizerFlag);
    EXPECT_EQ(line->m_pt[1].x, expected.x);
    EXPECT_EQ(line->m_pt[1].y, expected.y);
    EXPECT_EQ(line->m_pt[0].x, 150) << "the other end stays";
    EXPECT_EQ(line->m_pt[0].y, 120);
}

// Deleting the nodes of a curve removes the curve and can empty the holder, which ends the input
// with no step. A line keeps its two nodes, so node editing goes on and the line still reaches the
// object.
TEST_F(GuideInputTest, DeleteInNodeEditingEndsTheInputOnlyWhenNothingIsLeft) {
    struct Row {
        const char* name;
        UINT command;
        int curve;  // the guide is a curve (else a line)
        int ends;
    };
    const Row rows[] = {
        {"the tatami's only outline loses every node", 5040, 1, 1},
        {"the nodes of a direction line stay", 5039, 0, 0},
    };
    for (const Row& r : rows) {
        auto* tatami = new CCeed;
        guidetest::WithGuides(
            *tatami, {{guidetest::Outline({{100, 100}, {400, 100}, {400, 400}, {100, 400}}, true), kRoleOutline}});
        Add(tatami);
        view->m_nTool = kNodeEditTool;
        view->Selection().SetCurrentObject(tatami, 0);
        const int before = static_cast<int>(tatami->m_guides.GetCount());
        Command(r.command);
        ASSERT_NE(view->m_nToolState, 0) << r.name;
        // Remembered because the two commands arm different sub-states, and Space must return to
        // the one it came from.
        const int state = view->m_nToolState;
        if (r.curve) {
            Click({150, 150});
            Click({250, 150});
            Click({200, 190});
            // A curve takes any number of nodes and needs Enter to finish it, while a line is
            // finished by its second click.
            Key(VK_RETURN);
        } else {
            Line({150, 150}, {250, 190});
        }
        Key(VK_SPACE);
        ASSERT_EQ(view->m_nToolState, 10023) << r.name;
        // A lasso round the guide selects its nodes.
        Mouse(WM_MOUSEMOVE, {120, 120});
        Mouse(WM_LBUTTONDOWN, {120, 120}, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, {200, 160}, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, {280, 220}, MK_LBUTTON);
        Mouse(WM_LBUTTONUP, {280, 220});
        Key(VK_DELETE);
        if (r.ends) {
            EXPECT_EQ(view->m_nToolState, 0) << r.name;
            EXPECT_EQ(static_cast<int>(tatami->m_guides.GetCount()), before) << r.name;
            // The count covers the whole test, so this holds only while the row that records
            // nothing comes before the one that records a step.
            EXPECT_EQ(Steps(), 0) << r.name;
        } else {
            EXPECT_EQ(view->m_nToolState, 10023) << r.name;
            Key(VK_SPACE);
            EXPECT_EQ(view->m_nToolState, state) << r.name;
            Key(VK_RETURN);
            // The tatami starts with its one outline, so the surviving line makes two guides.
            EXPECT_EQ(static_cast<int>(tatami->m_guides.GetCount()), before + 1) << r.name;
        }
        view->Selection().ClearCurrentObject(0);
    }
}

// Each row pairs an object with a command it has no room or use for. The command must be refused
// before it changes anything, so the pick tool stays and no sub-state is armed.
TEST_F(GuideInputTest, CommandsTheObjectDoesNotAcceptArmNothing) {
    auto* tatami = new CCeed;
    guidetest::WithGuides(*tatami, {{guidetest::Outline({{100, 100}, {300, 100}, {300, 300}, {100, 300}}, true),
                                     kRoleOutline},
                                    {new CLine(150, 150, 250, 250), kRoleCrossLine}});
    Add(tatami);
    CSatin* satin = AddSatin();
    struct Row {
        const char* name;
        CObject* obj;
        UINT command;
    };
    const Row rows[] = {
        {"direction line on a tatami that has one", tatami, 5039},
        {"slant boundary on a satin", satin, 5042},
        {"outline on a satin with two rails", satin, 5040},
    };
    for (const Row& r : rows) {
        view->m_nTool = kPickTool;
        // The previous row's object must not stay current, or the command could act on it instead
        // of the selected one.
        view->Selection().ClearCurrentObject(0);
        Select(r.obj);
        Command(r.command);
        EXPECT_EQ(view->m_nTool, kPickTool) << r.name;
        EXPECT_EQ(view->m_nToolState, 0) << r.name;
    }
}

TEST_F(GuideInputTest, ReopenedPatternBoundaryTakesItsPatternBackAndPairsAgain) {
    // The pattern command needs a pattern at hand in the main frame; without one it warns and arms
    // nothing.
    main->AddPatternClip(new CVectorPattern);
    auto* tatami = new CCeed;
    guidetest::WithGuides(
        *tatami, {{guidetest::Outline({{100, 100}, {400, 100}, {400, 400}, {100, 400}}, true), kRoleOutline}});
    Add(tatami);
    const int patterns = static_cast<int>(tatami->m_patterns.GetCount());
    view->m_nTool = kNodeEditTool;
    view->Selection().SetCurrentObject(tatami, 0);
    Command(5043);
    EXPECT_TRUE(driver.boxes.empty());
    ASSERT_EQ(view->m_nToolState, 10022);
    Click({150, 150});
    Click({250, 150});
    Click({200, 250});
    Key(VK_RETURN);
    // A tatami's holder is asked for by type 209. It must be a fill, since only then can it keep a
    // pattern next to the boundary.
    auto* holder = dynamic_cast<CStitchFill*>(view->GuideInputTool().Holder(209, 0));
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->m_patterns.GetCount(), 1);

    Key(VK_BACK);
    ASSERT_NE(view->Tools().NodeInput().Curve(), nullptr) << "the boundary is under input again";
    EXPECT_NE(view->Tools().GuideInput().m_pPendingPattern, nullptr) << "with its pattern waiting";
    // Boundary and pattern leave the holder together. The pattern waits as the pending one, so
    // finishing the boundary pairs them again without asking for a new pattern.
    EXPECT_EQ(holder->m_patterns.GetCount(), 0);
    // The first Enter finishes the boundary and takes the pending pattern back into the holder;
    // the second ends the input and hands both to the tatami.
    Key(VK_RETURN);
    Key(VK_RETURN);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(tatami->CountGuidesOfRole(700), 1);
    EXPECT_EQ(static_cast<int>(tatami->m_patterns.GetCount()), patterns + 1);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(GuideInputTest, PatternBoundaryWithoutAPatternWarns) {
    auto* tatami = new CCeed;
    guidetest::WithGuides(
        *tatami, {{guidetest::Outline({{100, 100}, {300, 100}, {300, 300}, {100, 300}}, true), kRoleOutline}});
    Add(tatami);
    view->m_nTool = kNodeEditTool;
    view->Selection().SetCurrentObject(tatami, 0);
    Command(5043);
    // The driver answers the message box and keeps its text, so the test does not hang on it. The
    // text says that no pattern is currently selected.
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "当前无选中图案");
    EXPECT_EQ(view->m_nToolState, 0);
}

TEST_F(GuideInputTest, NodeKindCommands) {
    // While a curve is under input the command reaches it as its key.
    view->m_nTool = kCurveTool;
    Click({100, 100});
    Mouse(WM_MOUSEMOVE, {200, 100});
    ASSERT_EQ(CWnd::GetCapture(), view);
    // Cleared so that the 8 read below can come only from the command and not from an earlier key.
    view->Input().m_nKeyResult = 0;
    Command(5101);
    EXPECT_EQ(view->Input().m_nKeyResult, 8) << "the curve input took the A key";
    EXPECT_EQ(view->ToolChoice().m_nCurveNodeKind, 2);
    // The open curve has to go first, because the rows below test the commands with no curve under
    // input.
    Key(VK_ESCAPE);

    struct Row {
        const char* name;
        UINT command;
        BYTE before;
        int arcEnabled;
        BYTE after;
    };
    const Row rows[] = {
        {"arc points disabled: the kind stays", 5101, 0, 0, 0},
        {"arc points", 5101, 0, 1, 2},
        {"polyline points", 5100, 4, 1, 0},
        {"cubic Bezier points", 5097, 0, 1, 4},
        {"quadratic Bezier points", 5098, 0, 1, 3},
        {"spline points", 5099, 0, 1, 1},
    };
    for (const Row& r : rows) {
        // Starts from the saved settings again, so that one row's arc switch does not reach the
        // next.
        g_graphSettings = savedGraph;
        g_graphSettings.bArc = r.arcEnabled;
        // The start value differs from the expected one wherever a change is due; polyline points
        // end at 0, so that row starts from 4.
        view->ToolChoice().m_nCurveNodeKind = r.before;
        Command(r.command);
        EXPECT_EQ(view->ToolChoice().m_nCurveNodeKind, r.after) << r.name;
    }
}

}  // namespace

}  // namespace test_file_view_guideinput_test
