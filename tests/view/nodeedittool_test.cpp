// The node-edit tool driven by mouse and key messages in a main frame and a
// document window, offscreen: node drags with grid snap and Esc, clicks on
// segments, picking another object, the node keys and the double click
// that opens the node-edit dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/units.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/line.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/point.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "stitchobjects/fillobjects.h"
#include "ui/dialogs/nodeeditdlg.h"
#include "view/drawingview.h"
#include "view/tools/editing/nodeedittool.h"
#include "view/grid.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/support/workbuffer.h"

namespace test_file_view_nodeedittool_test {

namespace {

constexpr int kClientW = 640;
constexpr int kClientH = 480;
constexpr int kNodeEditTool = 6;

// Context menus are counted.
class NotingMainFrame : public CMainFrame {
public:
    void ShowContextMenuFor(CWnd*, CPoint) override { ++contextMenus; }
    int contextMenus = 0;
};

// Mouse points are given in design units, turned into window pixels and sent to a real view.
// Objects belong to the document's layers once added; the tests neither delete them nor use an old
// pointer after an undo, but fetch the object again.
class NodeEditToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key table outlives the fixture. Some tests end with a key still down, such as Tab in
        // the Tab test, so it is emptied both before and after a test.
        stitchora::win::ResetKeyTable();
        main = new NotingMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        // The child frame has the main frame as parent and holds the view, so TearDown destroys
        // the main frame alone and the others go with it.
        auto* child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                                 AFX_IDW_PANE_FIRST));
        SetActiveDrawingView(view);
        // One window pixel is one design unit.
        doc.m_dZoom = 10.0;
        view->Viewport().RefreshScrollSizes();
        // Snapping off makes a dragged node land exactly on the pointer's design point, which the
        // tests compare with; the grid test turns its own snap on.
        view->m_bGridSnap = view->m_bGuideSnap = view->m_bObjectSnap = 0;
        view->m_nTool = kNodeEditTool;
    }
    void TearDown() override {
        if (CWnd::GetCapture() == view) ReleaseCapture();
        SetActiveDrawingView(nullptr);
        stitchora::win::ResetKeyTable();
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
    }

    CLayer* Layer() { return doc.GetLayerAt(doc.m_posCurrentLayer); }
    // Adds to the current layer and renews the document's extent, which appending to the list does
    // not do. The object is not yet current: MakeCurrent has to follow before the tool works on
    // it.
    CPolyLine* AddPolyline(std::vector<POINT> nodes) {
        auto* line = new CPolyLine(nodes.data(), static_cast<int>(nodes.size()));
        Layer()->m_objects.AddTail(line);
        doc.RecalcExtent(nullptr, 1, 0);
        return line;
    }
    void MakeCurrent(CObject* obj) { view->Selection().SetCurrentObject(obj, 0); }
    POINT Window(POINT design) {
        view->Viewport().DesignToDevice(design);
        return design;
    }

    void Mouse(UINT msg, POINT design, UINT flags = 0) {
        const POINT w = Window(design);
        view->SendMessage(msg, flags, MAKEPOINTLPARAM(w.x, w.y));
    }
    void Press(POINT p, UINT flags = 0) { Mouse(WM_LBUTTONDOWN, p, flags | MK_LBUTTON); }
    void Move(POINT p, UINT flags = 0) { Mouse(WM_MOUSEMOVE, p, flags | MK_LBUTTON); }
    void Release(POINT p, UINT flags = 0) { Mouse(WM_LBUTTONUP, p, flags); }
    void Click(POINT p, UINT flags = 0) {
        Press(p, flags);
        Release(p, flags);
    }
    // Passes through the midpoint, so the tool gets two moves and their effects must add up: from
    // (400, 200) to (450, 240) by way of (425, 220).
    void Drag(POINT from, POINT to) {
        Press(from);
        Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Release(to);
    }
    // The key message names only the key itself. Whether Shift is down is looked up in the key
    // table, so the table is updated first; in the other order the handler would see the state
    // before the press.
    void KeyDown(UINT vk) {
        stitchora::win::NoteKeyDown(vk);
        view->SendMessage(WM_KEYDOWN, vk, 1);
    }
    void KeyUp(UINT vk) {
        stitchora::win::NoteKeyUp(vk);
        view->SendMessage(WM_KEYUP, vk, 1);
    }
    void ShiftKey(UINT vk) {
        KeyDown(VK_SHIFT);
        KeyDown(vk);
        KeyUp(vk);
        KeyUp(VK_SHIFT);
    }

    // Copies the nodes in list order, so an index is the node's place along the curve. The copy
    // does not follow later changes, so the tests call this again after an action.
    static std::vector<CurveNode> Nodes(const CCurve* c) {
        std::vector<CurveNode> out;
        for (POSITION p = c->m_nodes.GetHeadPosition(); p;) out.push_back(c->m_nodes.GetNext(p));
        return out;
    }
    static POINT At(const CCurve* c, int i) {
        const CurveNode n = Nodes(c)[static_cast<size_t>(i)];
        return {n.x, n.y};
    }
    // A non-zero code3 marks a selected node. Indices come out ascending whatever the order of the
    // clicks, so {0, 2} is also the result of picking 2 and then 0.
    static std::vector<int> SelectedIndices(const CCurve* c) {
        std::vector<int> out;
        const std::vector<CurveNode> nodes = Nodes(c);
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].code3) out.push_back(static_cast<int>(i));
        return out;
    }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // Null when nothing was recorded, which is why the tests assert the number of steps before
    // they read the last one.
    const CUndoRecord* LastStep() const {
        return view->Editing().m_undoList.IsEmpty() ? nullptr : static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    }
    static int HistoryCount(CObject* obj) {
        CObList* history = GetObjectHistoryList(obj);
        return history ? static_cast<int>(history->GetCount()) : 0;
    }

    CWinApp app;
    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    CDrawingDoc doc;
    NotingMainFrame* main = nullptr;
    CDrawingView* view = nullptr;
};

// One grid step is 100 units. The pointer ends at (237, 148): 237 is nearer to 200 than to 300 and
// 148 nearer to 100 than to 200, so node 0 goes from (100, 100) to (200, 100). All moves of the
// drag form one step, numbered 200.
TEST_F(NodeEditToolTest, NodeDragSnapsToTheGridAndIsOneStepThatRestoresTheObject) {
    auto* grid = static_cast<CGrid*>(nullptr);
    for (POSITION p = doc.m_layers.GetHeadPosition(); p && !grid;) grid = static_cast<CLayer*>(doc.m_layers.GetNext(p))->GetGridObject();
    ASSERT_NE(grid, nullptr);
    grid->SetUnits(kUnitMM, kUnitMM);  // grid nodes 100 design units apart
    view->m_bGridSnap = 1;
    CPolyLine* line = AddPolyline({{100, 100}, {300, 100}, {300, 300}});
    MakeCurrent(line);

    Press({100, 100});
    Move({150, 120});
    Move({237, 148});
    EXPECT_EQ(At(line, 0).x, 200) << "moved in grid steps";
    EXPECT_EQ(At(line, 0).y, 100);
    Release({237, 148});
    EXPECT_EQ(At(line, 0).x, 200);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 200);
    EXPECT_EQ(At(line, 1).x, 300) << "the other nodes stay";

    ASSERT_TRUE(view->Editing().UndoLastStep());
    auto* restored = static_cast<CCurve*>(doc.GetObjectAtIndices(doc.GetCurrentLayerIndex(), 0));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(At(restored, 0).x, 100);
    EXPECT_EQ(At(restored, 0).y, 100);
}

TEST_F(NodeEditToolTest, EscDuringANodeDragPutsTheNodesBackWithoutAStep) {
    CPolyLine* line = AddPolyline({{100, 100}, {300, 100}, {300, 300}});
    MakeCurrent(line);
    Press({300, 100});
    Move({340, 130});
    Move({380, 160});
    ASSERT_EQ(At(line, 1).x, 380);
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    EXPECT_EQ(At(line, 1).x, 300);
    EXPECT_EQ(At(line, 1).y, 100);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // In real use the mouse button is still down after Esc and its release arrives later. With the
    // drag over, it must neither move the nodes again nor record a step.
    Release({380, 160});
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(At(line, 1).x, 300);
    EXPECT_TRUE(view->HasCurrentObject()) << "the object stays current";
}

// The restored stitch object brings its own stitch storage: the stitch
// cursor finds its number on it again, with the mark shown.
TEST_F(NodeEditToolTest, EscDuringANodeDragOfAStitchObjectKeepsTheStitchCursorOnItsNumber) {
    auto* satin = new CSatin;
    guidetest::WithGuides(*satin, {{guidetest::Outline({{100, 100}, {400, 100}}), kRoleOutline},
                                   {guidetest::Outline({{100, 200}, {400, 200}}), kRoleOutline}});
    guidetest::AddStitches(*satin, {{100, 100}, {100, 200}, {200, 100}, {200, 200}, {300, 100}, {300, 200}});
    Layer()->m_objects.AddTail(satin);
    doc.RecalcExtent(nullptr, 1, 0);
    MakeCurrent(satin);
    CStitchCursor& cursor = view->m_cursor;
    cursor.Reset(0);
    cursor.MarkCurrent(0);
    // Stitches are numbered from one here: the fourth in the list above is (200, 200), the point
    // expected after Esc.
    ASSERT_EQ(cursor.GoToStitch(4), 1);

    Press({100, 100});
    Move({140, 130});
    Move({180, 160});
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Esc brings back the earlier stitches in other storage, so a pointer kept from before would
    // no longer serve. The cursor has to find number 4 again, while the object itself is still the
    // same satin.
    EXPECT_EQ(cursor.GetCurrent(), 4);
    ASSERT_EQ(cursor.HasCurrentPoint(), 1);
    EXPECT_EQ(cursor.IsMarkShown(), 1) << "the mark stands on the restored stitches";
    EXPECT_EQ(cursor.GetCurrentStitchObject(), satin);
    const NeedlePoint* at = cursor.GetCurrentPoint();
    EXPECT_EQ(at->x, 200);
    EXPECT_EQ(at->y, 200);
    Release({180, 160});
    EXPECT_EQ(Steps(), 0);
}

TEST_F(NodeEditToolTest, PressAndReleaseOnANodeSelectsItByTheKeys) {
    CPolyLine* line = AddPolyline({{100, 100}, {300, 100}, {300, 300}});
    MakeCurrent(line);
    struct Row {
        const char* name;
        POINT at;
        UINT flags;
        std::vector<int> selected;
    };
    // The rows build on one another: the selection left by one is the start of the next, {0}, {0,
    // 2}, {2}, {1}, so their order cannot be changed.
    const Row rows[] = {
        {"plain click replaces", {100, 100}, 0, {0}},
        {"Shift adds", {300, 300}, MK_SHIFT, {0, 2}},
        {"Ctrl toggles off", {100, 100}, MK_CONTROL, {2}},
        {"plain click replaces again", {300, 100}, 0, {1}},
    };
    for (const Row& r : rows) {
        Click(r.at, r.flags);
        EXPECT_EQ(SelectedIndices(line), r.selected) << r.name;
    }
    EXPECT_EQ(Steps(), 0) << "selecting records nothing";
}

// The first click lies halfway between nodes 0 and 1, away from both, so it hits the segment and
// turns three nodes into four.
TEST_F(NodeEditToolTest, SegmentClickAddsANodeAsOneStepOrLeavesNothing) {
    CPolyLine* line = AddPolyline({{100, 100}, {300, 100}, {300, 300}});
    MakeCurrent(line);
    Click({200, 100});
    EXPECT_EQ(Nodes(line).size(), 4u);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 200);

    // A rectangle keeps its node count: the click changes nothing.
    auto* rect = new CRectangle(400, 300, 600, 400);
    Layer()->m_objects.AddTail(rect);
    MakeCurrent(rect);
    // The click falls on an edge of the rectangle. A snapshot taken for an edit that then changes
    // nothing has to go again, which the undo list alone would not show, so the object's history
    // is counted too.
    const int historyBefore = HistoryCount(rect);
    Click({500, 300});
    EXPECT_EQ(Steps(), 1) << "no step";
    EXPECT_EQ(HistoryCount(rect), historyBefore) << "no snapshot left in the object's history";
}

TEST_F(NodeEditToolTest, ClickOffTheCurrentObjectPicksAnother) {
    CPolyLine* big = AddPolyline({{50, 50}, {400, 50}, {400, 400}, {50, 400}});
    CPolyLine* inner = AddPolyline({{150, 200}, {300, 200}});
    CPolyLine* far = AddPolyline({{500, 100}, {600, 100}});
    // The point (550, 100) is the middle of far and well outside inner's rectangle. The later
    // point (225, 200) is the middle of inner but inside big's rectangle of 50 to 400, so there
    // Ctrl is needed to change the object.
    MakeCurrent(inner);

    // Outside the current object's rectangle on another object.
    Click({550, 100});
    EXPECT_EQ(doc.GetObjectAtPos(view->m_curObject), far);

    MakeCurrent(big);
    // Inside the big one's rectangle a plain click only deselects its nodes.
    Click({100, 100});
    Click({225, 200});
    EXPECT_EQ(doc.GetObjectAtPos(view->m_curObject), big);
    EXPECT_TRUE(SelectedIndices(big).empty());
    // With Ctrl another object is picked there by its outline.
    Click({225, 200}, MK_CONTROL);
    EXPECT_EQ(doc.GetObjectAtPos(view->m_curObject), inner);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(NodeEditToolTest, BandSelectsTheNodesInsideIt) {
    CPolyLine* line = AddPolyline({{100, 100}, {300, 100}, {300, 300}});
    MakeCurrent(line);
    // A press off the object opens a band instead of a node drag. From (250, 50) to (350, 350) it
    // holds (300, 100) and (300, 300), while (100, 100) lies to its left.
    Press({250, 50});
    Move({280, 150});
    Move({350, 350});
    Release({350, 350});
    EXPECT_EQ(SelectedIndices(line), (std::vector<int>{1, 2}));
}

TEST_F(NodeEditToolTest, ExitPointAtItsAutomaticPlaceFollowsTheRailsAndAMovedOneStays) {
    // The parameter is global; its value is kept here and put back at the end, so later tests find
    // it unchanged.
    const int keep = g_embroiderySysParams.bKeepDefaultEntry;
    g_embroiderySysParams.bKeepDefaultEntry = 1;
    struct Row {
        const char* name;
        int moved;  // the user moved the exit point off its place first
        // The drag moves the end of the second rail from (400, 200) by 50 and 40. An exit point
        // still on that end goes along to (450, 240); one moved by 5 and 5 before the drag stays
        // at (405, 205).
        POINT expected;
    };
    const Row rows[] = {
        {"at its automatic place", 0, {450, 240}},
        {"moved by the user", 1, {405, 205}},
    };
    for (const Row& r : rows) {
        auto* satin = new CSatin;
        guidetest::WithGuides(*satin, {{guidetest::Outline({{100, 100}, {400, 100}}), kRoleOutline},
                                       {guidetest::Outline({{100, 200}, {400, 200}}), kRoleOutline}});
        ASSERT_NE(satin->CreateEntryExitPoints(27, 0, nullptr, 1), nullptr);
        auto* exit = static_cast<CPOINT*>(satin->GetGuideOfRole(kRoleExitPoint));
        ASSERT_NE(exit, nullptr);
        if (r.moved) exit->Offset(5, 5);
        satin->RecalcBounds(1);
        Layer()->m_objects.AddTail(satin);
        MakeCurrent(satin);
        // The second rail's end, where the exit point sits.
        Drag({400, 200}, {450, 240});
        exit = static_cast<CPOINT*>(satin->GetGuideOfRole(kRoleExitPoint));
        EXPECT_EQ(exit->m_x, r.expected.x) << r.name;
        EXPECT_EQ(exit->m_y, r.expected.y) << r.name;
        view->Selection().ClearCurrentObject(0);
    }
    g_embroiderySysParams.bKeepDefaultEntry = keep;
}

TEST_F(NodeEditToolTest, ShiftSMakesTheSelectedNodesSplineNodesInOneStep) {
    const EnginePoint points[] = {{100, 100, 0, 0}, {200, 50, 0, 0}, {300, 100, 0, 0}, {400, 50, 0, 0},
                                  {500, 100, 0, 0}};
    auto* line = new CCurve(points, 5, FALSE);
    Layer()->m_objects.AddTail(line);
    MakeCurrent(line);
    // Run once with nothing selected, so that the single step found later comes from the second
    // Shift+S alone.
    ShiftKey('S');
    EXPECT_EQ(Steps(), 0) << "no selected node: nothing";
    Click({200, 50});
    Click({300, 100}, MK_SHIFT);
    ASSERT_EQ(SelectedIndices(line), (std::vector<int>{1, 2}));
    ShiftKey('S');
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 200);
    EXPECT_EQ(Nodes(line)[1].code, 1);
    EXPECT_EQ(Nodes(line)[2].code, 1);
    EXPECT_EQ(view->Input().m_nKeyResult, 27);
}

TEST_F(NodeEditToolTest, DeletingEveryNodeDeletesTheObjectAsOneStep) {
    CPolyLine* line = AddPolyline({{100, 100}, {300, 100}, {300, 300}});
    MakeCurrent(line);
    // The band from (50, 50) to (350, 350) covers all three nodes. Deleting them leaves no curve
    // to keep, so the whole object goes and the step gets another number than a reshape; undo must
    // return the object with its three nodes.
    Press({50, 50});
    Move({200, 200});
    Move({350, 350});
    Release({350, 350});
    ASSERT_EQ(SelectedIndices(line).size(), 3u);
    KeyDown(VK_DELETE);
    KeyUp(VK_DELETE);
    EXPECT_TRUE(Layer()->m_objects.IsEmpty());
    EXPECT_FALSE(view->HasCurrentObject());
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1004);
    EXPECT_EQ(LastStep()->m_nCommand, 32902);
    EXPECT_EQ(std::string(LastStep()->m_strName), "删除整形对象");
    ASSERT_TRUE(view->Editing().UndoLastStep());
    ASSERT_EQ(Layer()->m_objects.GetCount(), 1);
    EXPECT_EQ(Nodes(static_cast<CCurve*>(Layer()->m_objects.GetHead())).size(), 3u);
}

TEST_F(NodeEditToolTest, DeletingSomeNodesIsAReshapeStep) {
    CPolyLine* line = AddPolyline({{100, 100}, {300, 100}, {300, 300}});
    MakeCurrent(line);
    Click({300, 100});
    KeyDown(VK_DELETE);
    // Two nodes are left, so the object stays and the change is an ordinary reshape, number 200,
    // unlike the deletion of every node.
    EXPECT_EQ(Nodes(line).size(), 2u);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 200);
    EXPECT_EQ(view->Input().m_nKeyResult, 7);
}

// Delete on the picked end of a satin's cross line takes the line away as
// one reshape step; undo gives it back.
TEST_F(NodeEditToolTest, DeleteOnACrossLineNodeRemovesTheCrossLine) {
    auto* satin = new CSatin;
    guidetest::WithGuides(*satin, {{guidetest::Outline({{100, 100}, {400, 100}}), kRoleOutline},
                                   {guidetest::Outline({{100, 200}, {400, 200}}), kRoleOutline},
                                   {new CLine(250, 40, 250, 260), kRoleCrossLine}});
    satin->RecalcBounds(1);
    Layer()->m_objects.AddTail(satin);
    MakeCurrent(satin);
    // The cross line runs from y 40 to 260 and sticks out 60 units beyond both rails, so a click
    // at (250, 40) meets its end and neither rail.
    Click({250, 40});
    KeyDown(VK_DELETE);
    KeyUp(VK_DELETE);
    EXPECT_EQ(satin->CountGuidesOfRole(kRoleCrossLine), 0);
    EXPECT_EQ(satin->CountGuidesOfRole(kRoleOutline), 2);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 200);
    ASSERT_TRUE(view->Editing().UndoLastStep());
    ASSERT_EQ(Layer()->m_objects.GetCount(), 1);
    const auto* back = static_cast<const CStitchRun*>(Layer()->m_objects.GetHead());
    EXPECT_EQ(back->CountGuidesOfRole(kRoleCrossLine), 1);
}

// Delete on a text whose cell marker is picked takes that cell away as one
// reshape step.
TEST_F(NodeEditToolTest, DeleteOnAPickedCellOfATextRemovesTheCell) {
    auto* text = new CText;
    TextFontSpec spec;
    spec.size = 10.0;
    int pen[2] = {0, 0};
    text->AddString(CString("AB"), &spec, 0, pen, 0, 0, 0, -1);
    text->EndLayout();
    Layer()->m_objects.AddTail(text);
    MakeCurrent(text);
    SetObjectEditing(text, 1, nullptr);
    ASSERT_EQ(text->GetCharCount(0), 2);
    // The cell is marked by hand, so the test depends on the Delete key and not on hitting a
    // marker with the mouse.
    text->GetChar(0, 0)->m_bMarkerPicked = 1;
    KeyDown(VK_DELETE);
    KeyUp(VK_DELETE);
    EXPECT_EQ(text->GetCharCount(0), 1);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 200);
}

TEST_F(NodeEditToolTest, TabStepsTheNodeSelection) {
    CPolyLine* line = AddPolyline({{100, 100}, {300, 100}, {300, 300}});
    MakeCurrent(line);
    Click({300, 100});
    KeyDown(VK_TAB);
    EXPECT_EQ(SelectedIndices(line), (std::vector<int>{2}));
    EXPECT_EQ(view->Input().m_nKeyResult, 1000);
    // Tab went forward from node 1 to node 2. With Shift held it goes back from 2 to 1; Shift
    // stays down until after the Tab message, since the handler needs to find it held.
    KeyDown(VK_SHIFT);
    KeyDown(VK_TAB);
    KeyUp(VK_SHIFT);
    EXPECT_EQ(SelectedIndices(line), (std::vector<int>{1}));
}

TEST_F(NodeEditToolTest, EnterAppliesAPendingStitchEdit) {
    CPolyLine* line = AddPolyline({{100, 100}, {300, 100}});
    MakeCurrent(line);
    view->Editing().m_bPendingStitchEdit = 1;
    // The pending edit is tied to the current object by its position; Enter then applies it and
    // clears the flag.
    view->Editing().m_pendingEditPos = view->m_curObject;
    KeyDown(VK_RETURN);
    EXPECT_EQ(view->Input().m_nKeyResult, 25);
    EXPECT_EQ(view->Editing().m_bPendingStitchEdit, 0);
}

TEST_F(NodeEditToolTest, DoubleClickOnANodeOpensTheDialogWithoutActivatingIt) {
    CPolyLine* line = AddPolyline({{100, 100}, {300, 100}, {300, 300}, {100, 300}});
    MakeCurrent(line);
    CWnd* activeBefore = CWnd::GetForegroundWindow();
    // A real double click starts with an ordinary press and release, so the node is already
    // selected when WM_LBUTTONDBLCLK arrives.
    Click({300, 100});
    Mouse(WM_LBUTTONDBLCLK, {300, 100}, MK_LBUTTON);
    CNodeEditDlg* dlg = main->GetNodeEditDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_NE(CWnd::GetForegroundWindow(), static_cast<CWnd*>(dlg));
    EXPECT_EQ(CWnd::GetForegroundWindow(), activeBefore);
    EXPECT_EQ(SelectedIndices(line), (std::vector<int>{1}));
    EXPECT_TRUE(dlg->UpdateButtons(CNodeEditDlg::kIdDeleteNode));
    main->CloseNodeEditDialog();
    EXPECT_EQ(main->GetNodeEditDialog(), nullptr);
}

TEST_F(NodeEditToolTest, EveryHitCodeHasItsCursor) {
    auto* tool = dynamic_cast<CNodeEditTool*>(view->Tools().GetCurrentTool());
    ASSERT_NE(tool, nullptr);
    for (int code : {0, 1, 2, 3, 100, 101, 102, 103, 104, 105, 106, 107, 108})
        EXPECT_EQ(tool->ShowCursorFor(code), 1) << code;
    // Sub-state 10002 is the pick of a target, which has a cursor of its own even for hit code 0.
    // The state is put back afterwards, so no pick is left open at TearDown.
    view->m_nToolState = 10002;
    EXPECT_EQ(tool->ShowCursorFor(0), 1) << "the target pick's cursor";
    view->m_nToolState = 0;
}

TEST_F(NodeEditToolTest, RightReleaseDuringANodeDragOpensNoMenu) {
    CPolyLine* line = AddPolyline({{100, 100}, {300, 100}});
    MakeCurrent(line);
    Press({100, 100});
    Move({130, 130});
    // MK_LBUTTON tells the view that the left button is still down, so this right release falls
    // within the drag, and a menu opened here would break into it. The second right click comes
    // without the left button and expects one menu.
    Mouse(WM_RBUTTONUP, {130, 130}, MK_LBUTTON);
    EXPECT_EQ(main->contextMenus, 0);
    Release({130, 130});
    // Without the left button the menu comes as usual.
    Mouse(WM_RBUTTONDOWN, {500, 400}, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, {500, 400});
    EXPECT_EQ(main->contextMenus, 1);
}

}  // namespace

}  // namespace test_file_view_nodeedittool_test
