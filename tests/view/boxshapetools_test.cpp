// The box-drawn shape tools driven by mouse and key messages in a main
// frame and a document window, offscreen: the polygon from command to the
// saved design, Ctrl's square box, the mesh's cells, the spiral's curve, the
// coordinates dialog's first corner, the prompts, Esc and the right button.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "document/undorecord.h"
#include "foundation/units.h"
#include "objects/curves/bezier.h"
#include "objects/shapes/circle.h"
#include "objects/group.h"
#include "objects/shapes/mesh.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/spiral.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "ui/dialogs/cursorcoorddlg.h"
#include "view/drawingview.h"
#include "view/tools/input/boxshapetools.h"
#include "view/tooltable.h"
#include "tests/support/archivebytes.h"
#include "tests/support/workbuffer.h"
// Qt last: its keywords would rename members of the document.
#include "tests/support/dialog_driver.h"

namespace test_file_view_boxshapetools_test {

using namespace testsupport;
namespace fs = std::filesystem;

namespace {

// The mouse points in the tests are client pixels of a view this size, so x runs from 0 to 639;
// the edge test uses kClientW - 1, the last column.
constexpr int kClientW = 640;
constexpr int kClientH = 480;
// The virtual key code of the letter D. Held during a press, it brings up the coordinates dialog
// instead of taking the mouse's point.
constexpr UINT kKeyD = 0x44;

// Context menus and pane 0's texts are noted.
class NotingMainFrame : public CMainFrame {
public:
    // Keeps the latest text and does not pass it on to CMainFrame. The tests read pane0 right
    // after a move to see what the tool prompts.
    LRESULT SendMessageString(const char* text) override {
        pane0 = text;
        return 1;
    }
    // Counting in place of opening a menu keeps a right click from waiting for a choice, and lets
    // a test prove that no menu was asked for.
    void ShowContextMenuFor(CWnd*, CPoint) override { ++contextMenus; }
    std::string pane0;
    int contextMenus = 0;
};

// Builds a main frame, a child frame and a view on a document with a single empty layer, so that
// object and undo counts start at nought. The helpers send real window messages to the view, and
// the tests then read the layer, the undo list, the capture and the shown image.
class BoxShapeToolsTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        stitchora::win::ResetKeyTable();
        // The display unit and the current colour are globals shared with other tests, so both are
        // saved before they are overwritten and put back in TearDown.
        savedUnit = g_nDisplayUnit;
        g_nDisplayUnit = kUnitMM;
        savedColour = g_nCurrentColorIndex;
        // With -1 no palette colour is current: a new shape keeps the colour of its default
        // object.
        g_nCurrentColorIndex = -1;
        main = new NotingMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        app.m_pMainWnd = main;
        auto* child = new CChildFrame;
        ASSERT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), child,
                                 AFX_IDW_PANE_FIRST));
        while (!doc.m_layers.IsEmpty()) delete doc.m_layers.RemoveHead();
        // The layers the document started with were just deleted, so the current-layer position
        // has to be set again to the new one. The raw pointer is kept for checks; the fixture does
        // not delete it.
        layer = new CLayer(CString("A"));
        doc.m_layers.AddTail(layer);
        doc.m_posCurrentLayer = doc.m_layers.GetHeadPosition();
        // One window pixel is one design unit.
        doc.m_dZoom = 10.0;
        // Comes after the zoom is set, so that the scroll sizes are worked out from the new zoom.
        view->Viewport().RefreshScrollSizes();
        // Tool 1 is the pick tool. The tests switch to a box tool themselves, by its number or by
        // a command.
        view->m_nTool = 1;
    }
    // A test that stops at a failed ASSERT may leave a shape half built or a key held. Capture and
    // key table are therefore cleared here, before the window goes, so that the next test does not
    // inherit them.
    void TearDown() override {
        if (CWnd::GetCapture() == view) ReleaseCapture();
        stitchora::win::ResetKeyTable();
        main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        g_nDisplayUnit = savedUnit;
        g_nCurrentColorIndex = savedColour;
        TemplateTest::TearDown();
    }

    // SendMessage returns after the view has handled the message, so the result can be checked on
    // the next line without pumping a queue.
    void Mouse(UINT msg, int x, int y, UINT flags = 0) { view->SendMessage(msg, flags, MAKEPOINTLPARAM(x, y)); }
    // The flags tell which buttons are down after the event: MK_LBUTTON for a press, none for the
    // release below.
    void Press(int x, int y) { Mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON); }
    void Release(int x, int y) { Mouse(WM_LBUTTONUP, x, y); }
    // Moves with the left button up. A drag has to call Mouse with MK_LBUTTON itself. The Ctrl
    // flag comes from the key table, so it agrees with the last KeyDown or KeyUp.
    void Move(int x, int y) { Mouse(WM_MOUSEMOVE, x, y, CtrlHeld() ? MK_CONTROL : 0); }
    // On an idle box tool this sets the first corner and leaves the shape following the pointer.
    // On a tool that already waits for its second point, the press finishes the shape and the
    // release does nothing.
    void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
    static bool CtrlHeld() { return stitchora::win::IsKeyHeld(VK_CONTROL); }
    // The key table is updated before the message goes out, so a handler that asks whether the key
    // is held already sees it down. KeyUp keeps the same order for letting go.
    void KeyDown(UINT vk) {
        stitchora::win::NoteKeyDown(vk);
        view->SendMessage(WM_KEYDOWN, vk, 1);
    }
    void KeyUp(UINT vk) {
        stitchora::win::NoteKeyUp(vk);
        view->SendMessage(WM_KEYUP, vk, 1);
    }
    // Converts with the scroll position and zoom of the moment. After a scroll the same window
    // pixel gives another design point, so points to compare later must be taken beforehand.
    POINT Design(int x, int y) {
        POINT p = {x, y};
        view->Viewport().DeviceToDesign(p);
        return p;
    }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // New objects go to the tail of the list, so the tail is the one inserted last; null for an
    // empty layer.
    CObject* Last() const { return layer->m_objects.IsEmpty() ? nullptr : layer->m_objects.GetTail(); }
    // The object new shapes of this type take their settings from. Tests change it in place, which
    // must happen before the first press to have an effect on the shape.
    CObject* Default(int type) { return GetObjectParamsIf(view).GetDefaultObject(type); }

    // Members are destroyed in reverse order, so the buffer, declared first, outlives both the
    // application and the document.
    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    CWinApp app;
    CDrawingDoc doc;
    NotingMainFrame* main = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
    int savedUnit = kUnitMM;
    int savedColour = -1;
};

// The current box tool and the shape it has under construction (null when
// it is idle).
CBoxShapeTool* BoxTool(CDrawingView& view) { return dynamic_cast<CBoxShapeTool*>(view.Tools().GetCurrentTool()); }
// Also null when the current tool is not a box tool. The pointer belongs to the tool and must not
// be used after the shape is finished or dropped.
CObject* Building(CDrawingView& view) {
    CBoxShapeTool* tool = BoxTool(view);
    return tool ? tool->Shape() : nullptr;
}
// 1 once the button of the first press went up: the next press finishes.
int Released(CDrawingView& view) {
    // The result 0 covers three cases: no box tool, an idle one, and one whose first press is
    // still down. It does not prove by itself that the tool is idle.
    CBoxShapeTool* tool = BoxTool(view);
    return tool && tool->GetStep() == CBoxShapeTool::Step::kReleased ? 1 : 0;
}

// A box drawn up or to the left has its corners swapped: {300, 250, 100, 100} becomes {100, 100,
// 300, 250}.
RECT Normalised(RECT r) {
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

// The box the shape under construction spans, by tool.
RECT BoxOf(CDrawingView& view, int tool) {
    RECT r = {0, 0, 0, 0};
    // The casts rely on the number being that of the current tool and on a shape being under
    // construction. A number without a case gives an empty rectangle, which IsSquare would accept,
    // so a tool added to the Ctrl test needs a case here.
    switch (tool) {
    case 8: r = static_cast<CRectangle*>(Building(view))->m_rcBase; break;
    case 11: r = static_cast<CSpiral*>(Building(view))->m_rect; break;
    case 12: r = static_cast<CMesh*>(Building(view))->m_rect; break;
    case 19: {
        const auto* c = static_cast<CCircle*>(Building(view));
        // Adding 0.5 before the cut rounds to the nearest unit: a radius of 215.41 gives 215 and a
        // box 430 wide.
        const int rad = static_cast<int>(c->m_radius + 0.5);
        r = RECT{c->m_cx - rad, c->m_cy - rad, c->m_cx + rad, c->m_cy + rad};
        break;
    }
    default: break;
    }
    return Normalised(r);
}

// One unit of difference is allowed for rounding. A box of 200 x 80 differs by 120 and fails.
bool IsSquare(const RECT& r) { return std::abs((r.right - r.left) - (r.bottom - r.top)) <= 1; }

// The polygon is fitted into the ellipse of its box: a square box leaves all
// its corners at one distance from the centre (the edge middles, when it
// has such nodes, lie nearer).
bool IsRegular(const CPolygon& p) {
    // Keeps the smallest and the largest distance from the centre, starting from values that the
    // first node replaces. A spread of up to 2 units passes, which leaves room for corners rounded
    // to whole units; an empty node list counts as not regular.
    double nearest = 1e300, farthest = 0.0;
    int index = 0;
    // The index is advanced in the loop header so that it also counts the nodes skipped below.
    // With inner nodes present, nodes 0, 2 and 4 are measured while 1, 3 and 5 are passed over.
    for (POSITION pos = p.m_nodes.GetHeadPosition(); pos; ++index) {
        const CurveNode& n = p.m_nodes.GetNext(pos);
        if (p.m_bInnerNodes && index % 2 == 1) continue;
        const double d = std::hypot(n.x - p.m_ptCentre.x, n.y - p.m_ptCentre.y);
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
    }
    return !p.m_nodes.IsEmpty() && farthest - nearest <= 2.0;
}

// The polygon is judged by its corners, since BoxOf has no case for it; the other tools are judged
// by their rectangle. A shape must be under construction, as its pointer is used unchecked.
bool IsSquareShape(CDrawingView& view, int tool) {
    if (tool == 10)
        return IsRegular(*static_cast<CPolygon*>(Building(view)));
    return IsSquare(BoxOf(view, tool));
}

}  // namespace

TEST_F(BoxShapeToolsTest, ThePolygonCommandDrawsAPolygonIntoTheDesignAsOneStepThatSurvivesSaveAndOpen) {
    // Chosen through the menu command, where the other tests set m_nTool directly, so the way from
    // command to tool is covered too.
    view->SendMessage(WM_COMMAND, CommandNumber(CommandId::ToolPolygon), 0);
    ASSERT_EQ(view->m_nTool, 10);
    auto* def = dynamic_cast<CPolygon*>(Default(CPolygon::kTypeCode));
    ASSERT_NE(def, nullptr);
    // Settings made on the default object, two of which are looked for again on the finished
    // polygon to show that it was built from this object.
    def->m_nVertexCount = 6;
    def->m_nStarMode = 1;
    def->m_nStarParam = 2;

    // A click, a move: nothing yet, and the status bar gives the size.
    Click(100, 100);
    Move(200, 180);
    // A search backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with the word for size.
    EXPECT_EQ(main->pane0.rfind("尺寸", 0), 0u) << main->pane0;
    EXPECT_EQ(layer->m_objects.GetCount(), 0);
    EXPECT_EQ(Steps(), 0);
    // A right click keeps drawing and shows no menu.
    Mouse(WM_RBUTTONDOWN, 250, 200, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, 250, 200);
    EXPECT_EQ(main->contextMenus, 0);
    // Still holding the capture shows that the right click did not end the construction.
    EXPECT_EQ(CWnd::GetCapture(), view);
    Move(300, 250);
    Press(300, 250);
    Release(300, 250);

    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    auto* polygon = dynamic_cast<CPolygon*>(Last());
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->m_nVertexCount, 6);
    EXPECT_EQ(polygon->m_nStarMode, 1);
    EXPECT_EQ(polygon->m_bNodeEditing, 0);
    RECT bounds;
    ASSERT_TRUE(GetObjectRect(polygon, bounds));
    const POINT a = Design(100, 100);
    const POINT b = Design(300, 250);
    // Fitted into the box: inside it, centred in it.
    EXPECT_GE(bounds.left, a.x - 1);
    EXPECT_GE(bounds.top, a.y - 1);
    EXPECT_LE(bounds.right, b.x + 1);
    EXPECT_LE(bounds.bottom, b.y + 1);
    // The bounds above would also accept a tiny polygon, so it must in addition be wider than half
    // the box, here 100 of 200 units.
    EXPECT_GT(bounds.right - bounds.left, (b.x - a.x) / 2);
    EXPECT_NEAR(polygon->m_ptCentre.x, (a.x + b.x) / 2, 1);
    EXPECT_NEAR(polygon->m_ptCentre.y, (a.y + b.y) / 2, 1);
    ASSERT_EQ(Steps(), 1);
    const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    EXPECT_EQ(step->m_nNumber, 1000);
    // The undo menu has to name the step with the word for creating.
    EXPECT_NE(std::string(view->Editing().GetUndoMenuText()).find("创建"), std::string::npos) << view->Editing().GetUndoMenuText();
    EXPECT_EQ(Building(*view), nullptr);
    EXPECT_NE(CWnd::GetCapture(), view);

    // The process id in the name keeps test runs going on at the same time from writing the same
    // file.
    const fs::path path = fs::temp_directory_path() / ("stitchora_polygon_" + std::to_string(::getpid()) + ".hvd");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    CDrawingDoc reopened;
    CDrawingView reopenedView;
    reopened.AddView(&reopenedView);
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str()));
    fs::remove(path);
    auto* again = dynamic_cast<CLayer*>(reopened.m_layers.GetHead());
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->m_objects.GetCount(), 1);
    auto* loaded = dynamic_cast<CPolygon*>(again->m_objects.GetHead());
    ASSERT_NE(loaded, nullptr);
    // Comparing the stored form of both polygons covers what a save writes without naming the
    // fields one by one.
    EXPECT_EQ(Store(*loaded), Store(*polygon));
}

// Press, drag and release: every box tool shows its shape while the mouse
// drags, and the release puts nothing into the design; the shape follows
// the pointer on, and the next press puts it in, as one step, spanning the
// box from the first press to the second.
TEST_F(BoxShapeToolsTest, ADragAndReleaseInsertNothingTheNextPressFinishes) {
    view->UpdateWindow();
    // Puts the pointer on the first press's point beforehand, so that the later changes of the
    // image come from the shape.
    Move(100, 100);
    for (int tool : {8, 9, 10, 11, 12, 19, 57}) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        view->m_nTool = tool;
        // The shapes of earlier passes stay in the layer, so the counts are taken afresh for each
        // tool.
        const int before = static_cast<int>(layer->m_objects.GetCount());
        const int steps = Steps();
        Press(100, 100);
        // A deep copy, since a shared image could change along with the window as the drag
        // repaints it.
        const QImage pressed = view->ShownImage().copy();
        // Sent with the button flag set, as in a real drag; Move would report the button as up.
        Mouse(WM_MOUSEMOVE, 160, 140, MK_LBUTTON);
        Mouse(WM_MOUSEMOVE, 200, 160, MK_LBUTTON);
        EXPECT_NE(view->ShownImage(), pressed) << "the shape follows the drag";
        Release(200, 160);
        EXPECT_EQ(layer->m_objects.GetCount(), before) << "the release inserts nothing";
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(CWnd::GetCapture(), view);
        EXPECT_EQ(Released(*view), 1);
        const QImage released = view->ShownImage().copy();
        Move(300, 250);
        EXPECT_NE(view->ShownImage(), released) << "the shape follows the pointer on";
        EXPECT_EQ(layer->m_objects.GetCount(), before);
        Press(300, 250);
        ASSERT_EQ(layer->m_objects.GetCount(), before + 1) << "the second press finishes the shape";
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_NE(CWnd::GetCapture(), view);
        Release(300, 250);
        // The release that belongs to the finishing press must not insert a second shape.
        EXPECT_EQ(layer->m_objects.GetCount(), before + 1);
        RECT bounds;
        ASSERT_TRUE(GetObjectRect(Last(), bounds));
        const POINT a = Design(100, 100);
        const POINT b = Design(300, 250);
        if (tool == 19) {
            // Centre at the first press, through the second.
            EXPECT_NEAR((bounds.left + bounds.right) / 2.0, a.x, 2.0);
            // The sides of 200 and 150 units give a radius of 250, so the bounds should be 500
            // wide, with 4 units for rounding and the curve's bounds.
            EXPECT_NEAR(bounds.right - bounds.left, 2.0 * std::hypot(b.x - a.x, b.y - a.y), 4.0);
        } else {
            // Inside the box and across most of it (a polygon with an odd
            // corner count need not be centred in it from top to bottom).
            EXPECT_NEAR((bounds.left + bounds.right) / 2.0, (a.x + b.x) / 2.0, 2.0);
            EXPECT_GE(bounds.left, a.x - 2);
            EXPECT_GE(bounds.top, a.y - 2);
            EXPECT_LE(bounds.right, b.x + 2);
            EXPECT_LE(bounds.bottom, b.y + 2);
            EXPECT_GT(bounds.right - bounds.left, (b.x - a.x) / 2);
            EXPECT_GT(bounds.bottom - bounds.top, (b.y - a.y) / 2);
        }
        // The tool is idle again: the next press starts a new shape.
        EXPECT_EQ(Building(*view), nullptr);
    }
}

TEST_F(BoxShapeToolsTest, EscAfterTheFirstPressLeavesDesignUndoListAndWindowAsTheyWere) {
    // The window as the idle pick tool leaves it with the mouse at the
    // last point.
    view->UpdateWindow();
    // The image is compared with the pointer at (260, 220), so every later sequence of moves ends
    // at this same point before its comparison.
    Move(260, 220);
    const QImage before = view->ShownImage().copy();
    for (int tool : {8, 9, 10, 11, 12, 19, 57}) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        view->m_nTool = tool;
        Click(100, 100);
        Move(180, 160);
        Move(260, 220);
        EXPECT_NE(view->ShownImage(), before) << "the shape is shown";
        KeyDown(VK_ESCAPE);
        KeyUp(VK_ESCAPE);
        // Read after the key went up again, so the key-up must leave the result of Esc standing.
        EXPECT_EQ(view->Input().m_nKeyResult, 13);
        EXPECT_TRUE(view->ShownImage() == before);
        EXPECT_NE(CWnd::GetCapture(), view);
        // Idle again: moves draw no shape.
        Move(300, 250);
        // Going away and coming back would leave traces of a shape if the tool were still building
        // one.
        Move(260, 220);
        EXPECT_TRUE(view->ShownImage() == before);
    }
    EXPECT_EQ(layer->m_objects.GetCount(), 0);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(BoxShapeToolsTest, CtrlSquaresTheBoxOfAllButTheCircleAndRedrawsAtOnce) {
    struct Row {
        int tool;
        bool squares;
    };
    const Row rows[] = {{8, true}, {10, true}, {11, true}, {12, true}, {19, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE("tool " + std::to_string(row.tool));
        view->m_nTool = row.tool;
        Click(100, 100);
        KeyDown(VK_CONTROL);
        // The plain box is 200 x 80, far from square, so a square found here can come only from
        // Ctrl.
        Move(300, 180);
        if (row.squares) {
            EXPECT_TRUE(IsSquareShape(*view, row.tool));
            // Ctrl released without moving: the box follows the mouse again.
            KeyUp(VK_CONTROL);
            EXPECT_FALSE(IsSquareShape(*view, row.tool));
            // Pressed again with the mouse at rest: the shape must change on the key message
            // itself, without waiting for a move.
            KeyDown(VK_CONTROL);
            EXPECT_EQ(view->Input().m_nKeyResult, 19);
            EXPECT_TRUE(IsSquareShape(*view, row.tool));
            KeyUp(VK_CONTROL);
        } else {
            // The circle's radius is the distance to the mouse either way.
            const RECT held = BoxOf(*view, row.tool);
            // The box was copied while Ctrl was held, so it can be compared with the one after the
            // key went up.
            KeyUp(VK_CONTROL);
            const RECT free = BoxOf(*view, row.tool);
            EXPECT_TRUE(EqualRect(&held, &free));
            const POINT a = Design(100, 100);
            const POINT b = Design(300, 180);
            EXPECT_NEAR(static_cast<CCircle*>(Building(*view))->m_radius,
                        std::hypot(b.x - a.x, b.y - a.y), 0.5);
        }
        // Drops the shape, so that nothing is inserted and the next row starts from an idle tool.
        KeyDown(VK_ESCAPE);
    }
}

TEST_F(BoxShapeToolsTest, AMeshBecomesAGroupOfRectanglesWhoseEdgesMeet) {
    auto* def = dynamic_cast<CMesh*>(Default(CMesh::kTypeCode));
    ASSERT_NE(def, nullptr);
    // Four columns by three rows make the twelve members expected in the group.
    def->m_nColumns = 4;
    def->m_nRows = 3;
    const POINT origin = Design(100, 100);
    view->m_nTool = 12;
    Click(100, 100);
    Click(190, 160);
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    auto* group = dynamic_cast<CGroup*>(Last());
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->m_members.GetCount(), 12);
    // The box is 90 wide, and 90 * column / 4 cut to whole units gives 0, 22, 45, 67 and 90. The
    // cells are thus 22 or 23 wide, yet neighbours share an edge because both take it from the
    // same division. The height of 60 splits evenly into 20s.
    const int xs[] = {0, 22, 45, 67, 90};
    const int ys[] = {0, 20, 40, 60};
    POSITION pos = group->m_members.GetHeadPosition();
    // The members are expected row by row from the top and from left to right within a row; the
    // walk depends on that order.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            auto* cell = dynamic_cast<CRectangle*>(group->m_members.GetNext(pos));
            ASSERT_NE(cell, nullptr);
            const RECT r = Normalised(cell->m_rcBase);
            EXPECT_EQ(r.left - origin.x, xs[column]) << row << "," << column;
            EXPECT_EQ(r.right - origin.x, xs[column + 1]) << row << "," << column;
            EXPECT_EQ(r.top - origin.y, ys[row]) << row << "," << column;
            EXPECT_EQ(r.bottom - origin.y, ys[row + 1]) << row << "," << column;
        }
    }
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail())->m_nNumber, 1000);
    EXPECT_NE(std::string(view->Editing().GetUndoMenuText()).find("创建"), std::string::npos) << view->Editing().GetUndoMenuText();
}

TEST_F(BoxShapeToolsTest, TheSpiralGoesIntoTheDesignAsABezierCurveWithTheCurrentColour) {
    g_nCurrentColorIndex = 0;
    view->m_nTool = 11;
    Click(100, 100);
    Move(250, 220);
    // Counted before the second press, because the spiral under construction is replaced by the
    // curve when it is finished.
    int spiralNodes = 0;
    if (auto* s = dynamic_cast<CSpiral*>(Building(*view)))
        spiralNodes = static_cast<int>(s->m_nodes.GetCount());
    Press(250, 220);
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    CObject* curve = Last();
    EXPECT_EQ(GetObjectType(curve), 13);
    EXPECT_EQ(dynamic_cast<CSpiral*>(curve), nullptr);
    ASSERT_NE(dynamic_cast<CTBezier*>(curve), nullptr);
    // Guards the comparison below: had no spiral been found, the count would be 0 and two empty
    // lists would agree.
    EXPECT_GT(spiralNodes, 0);
    EXPECT_EQ(static_cast<int>(static_cast<CTBezier*>(curve)->m_nodes.GetCount()), spiralNodes);
    EXPECT_EQ(static_cast<CTBezier*>(curve)->m_style.paletteIndex, 0);
}

TEST_F(BoxShapeToolsTest, AFirstCornerTypedInTheDialogLetsTheNextSinglePressFinish) {
    struct Row {
        int tool;
        int type;
    };
    // Each tool with the type code its finished object must report.
    const Row rows[] = {{8, 6}, {9, 7}, {57, 20}};
    DialogDriver driver;
    DriverScope scope(&driver);
    for (const Row& row : rows) {
        SCOPED_TRACE("tool " + std::to_string(row.tool));
        view->m_nTool = row.tool;
        const POINT typed = Design(120, 110);
        // The script is queued now and runs while the dialog is open inside Press below. It may
        // refer to the typed point because that outlives the call.
        driver.scripts.push_back([&](CWnd* w) {
            // The dialog takes millimetres and a millimetre is 100 design units: a coordinate of
            // 120 is typed as 1.200000.
            TypeInto(w->GetDlgItem(CCursorCoordDlg::kIdX), std::to_string(typed.x / 100.0).c_str());
            TypeInto(w->GetDlgItem(CCursorCoordDlg::kIdY), std::to_string(typed.y / 100.0).c_str());
            // Qualified because the fixture's own Click, which takes a mouse point, hides this
            // one.
            testsupport::Click(w->GetDlgItem(IDOK));
        });
        // Only the key table is told, with no key message to the view: the press looks up whether
        // D is held.
        stitchora::win::NoteKeyDown(kKeyD);
        Press(400, 400);  // the dialog's point counts, not the mouse's
        stitchora::win::NoteKeyUp(kKeyD);
        // An empty queue shows that the dialog did open and used its script.
        ASSERT_TRUE(driver.scripts.empty());
        const auto count = layer->m_objects.GetCount();
        // No release came between the two presses. After a typed corner the tool does not wait for
        // one, unlike after a corner set with the mouse.
        Press(300, 250);
        ASSERT_EQ(layer->m_objects.GetCount(), count + 1);
        CObject* shape = Last();
        EXPECT_EQ(GetObjectType(shape), row.type);
        RECT r;
        ASSERT_TRUE(GetObjectRect(shape, r));
        const POINT b = Design(300, 250);
        EXPECT_NEAR(r.left, typed.x, 2);
        EXPECT_NEAR(r.top, typed.y, 2);
        EXPECT_NEAR(r.right, b.x, 2);
        EXPECT_NEAR(r.bottom, b.y, 2);
        Release(300, 250);
    }
}

// While the button is up, after a click as after a drag, the prompt gives
// only the shape's size (the circle's and the ellipse's centre too).
TEST_F(BoxShapeToolsTest, PromptsGiveTheBoxInTheDisplayUnit) {
    struct Row {
        int tool;
        bool dragged;  // the first press dragged before its release
        const char* prompt;
    };
    // A box of 200 x 150 design units from the anchor.
    const Row rows[] = {
        {8, false, "尺寸2.00x1.50毫米"},  {10, true, "尺寸"},
        {11, false, "尺寸"},               {12, true, "尺寸2.00x1.50毫米"},
        {57, false, "尺寸2.00x1.50毫米"}, {9, false, "圆心(X,Y),轴长2.00x1.50毫米"},
        {19, true, "圆心(X,Y),半径2.50毫米"},
    };
    // These corners are 200 and 150 units apart, shown as 2.00 and 1.50 millimetres. The circle's
    // radius is their diagonal, 250 units or 2.50 millimetres.
    const POINT a = Design(100, 100);
    const POINT b = Design(300, 250);
    for (const Row& row : rows) {
        SCOPED_TRACE("tool " + std::to_string(row.tool));
        view->m_nTool = row.tool;
        Press(100, 100);
        if (row.dragged) Mouse(WM_MOUSEMOVE, 180, 150, MK_LBUTTON);
        Release(row.dragged ? 180 : 100, row.dragged ? 150 : 100);
        // A dragged row was released at (180, 150), so its prompt is right only if it follows the
        // pointer after the release.
        Move(300, 250);
        std::string expected = row.prompt;
        // The circle is centred on its first press, the ellipse on the middle of its box. The
        // centre then takes the place of X,Y in the expected text, formatted as the program does
        // it.
        const POINT centre = row.tool == 19 ? a : POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
        if (auto at = expected.find("X,Y"); at != std::string::npos)
            expected.replace(at, 3,
                             std::string(FormatDisplayLength(centre.x, true)) + "," +
                                 std::string(FormatDisplayLength(centre.y, true)));
        // Only the beginning is compared, as the text may go on; for tools 10 and 11 just the
        // leading word is checked.
        EXPECT_EQ(main->pane0.substr(0, expected.size()), expected) << main->pane0;
        KeyDown(VK_ESCAPE);
    }
}

namespace {
// Entry 3 differs from the others in all its parts, so a colour taken from a wrong index would
// show.
const COLORREF kPalette[4] = {RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0), RGB(40, 50, 60)};
const COLORREF* FourColours(int& count) {
    count = 4;
    return kPalette;
}
}  // namespace

TEST_F(BoxShapeToolsTest, TheNewShapeTakesThePaletteColourOrKeepsItsOwnWithIndexZero) {
    // The colour source is a global function pointer; it is replaced for this test and put back at
    // the end.
    const auto saved = g_pfnActiveThreadColors;
    g_pfnActiveThreadColors = &FourColours;
    auto* def = dynamic_cast<CCircle*>(Default(CCircle::kTypeCode));
    ASSERT_NE(def, nullptr);
    def->m_style.colour = RGB(7, 8, 9);
    def->m_style.paletteIndex = 2;
    struct Row {
        int current;
        COLORREF colour;
        int index;
    };
    // With 3 current the shape takes entry 3 of the palette and that index. With -1 it keeps the
    // default's colour (7, 8, 9), but the default's index 2 becomes 0.
    const Row rows[] = {{3, RGB(40, 50, 60), 3}, {-1, RGB(7, 8, 9), 0}};
    view->m_nTool = 19;
    for (const Row& row : rows) {
        SCOPED_TRACE("current " + std::to_string(row.current));
        // Set before the first press, as the shape under construction must already show the
        // colour. The same values are checked again once it is in the layer.
        g_nCurrentColorIndex = row.current;
        Click(100, 100);
        Move(150, 130);
        auto* building = static_cast<CCircle*>(Building(*view));
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->m_style.colour, row.colour);
        EXPECT_EQ(building->m_style.paletteIndex, row.index);
        Press(150, 130);
        auto* circle = dynamic_cast<CCircle*>(Last());
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(circle->m_style.colour, row.colour);
        EXPECT_EQ(circle->m_style.paletteIndex, row.index);
        Release(150, 130);
    }
    g_pfnActiveThreadColors = saved;
}

TEST_F(BoxShapeToolsTest, ALostCaptureIsTakenBackAndTheEventIgnored) {
    view->m_nTool = 8;
    Press(100, 100);
    Move(200, 150);
    const RECT shown = BoxOf(*view, 8);
    // Stands for the capture being lost in the middle of drawing. The move, the release and the
    // press are each tried this way: the first event restores the capture and has no other effect,
    // and the same event sent again counts.
    ReleaseCapture();
    Move(250, 250);
    EXPECT_EQ(CWnd::GetCapture(), view);
    const RECT after = BoxOf(*view, 8);
    EXPECT_TRUE(EqualRect(&shown, &after)) << "the move is ignored";
    ReleaseCapture();
    Release(100, 100);
    EXPECT_EQ(Released(*view), 0) << "the release only takes the capture back";
    Release(100, 100);
    EXPECT_EQ(Released(*view), 1);
    ReleaseCapture();
    Press(250, 250);
    EXPECT_EQ(layer->m_objects.GetCount(), 0) << "the press only takes the capture back";
    Press(250, 250);
    EXPECT_EQ(layer->m_objects.GetCount(), 1);
}

TEST_F(BoxShapeToolsTest, EachToolShowsItsOwnCursor) {
    for (int tool : {8, 9, 10, 11, 12, 19, 57}) {
        // Setting the number is enough to switch: the current tool is asked for afresh after each
        // change.
        view->m_nTool = tool;
        ASSERT_NE(FindToolClass(tool), nullptr) << tool;
        CTool* current = view->Tools().GetCurrentTool();
        ASSERT_NE(current, nullptr) << tool;
        EXPECT_EQ(current->SetCursor(), 1) << "tool " << tool;
    }
}

TEST_F(BoxShapeToolsTest, AMoveAtTheWindowEdgeScrollsAndTheAnchorKeepsItsDesignPoint) {
    view->m_nTool = 8;
    // Taken before the move scrolls the view, because afterwards the pixel (100, 100) stands for
    // another design point.
    const POINT anchor = Design(100, 100);
    Click(100, 100);
    Move(kClientW - 1, 200);
    EXPECT_EQ(BoxTool(*view)->AnchorDesign().x, anchor.x);
    EXPECT_EQ(BoxTool(*view)->AnchorDesign().y, anchor.y);
    POINT shownAt = anchor;
    view->Viewport().DesignToDevice(shownAt);
    // The scroll moves the anchor's design point to the left in the window. The tool's window
    // anchor must move along with it, or the shape would be drawn from the wrong place.
    ASSERT_LT(shownAt.x, 100) << "the view scrolled";
    EXPECT_EQ(BoxTool(*view)->AnchorWindow().x, shownAt.x);
    EXPECT_EQ(BoxTool(*view)->AnchorWindow().y, shownAt.y);
    Press(kClientW - 1, 200);
    auto* rect = dynamic_cast<CRectangle*>(Last());
    ASSERT_NE(rect, nullptr);
    // Only left and top are checked; the right edge depends on how far the view scrolled.
    EXPECT_EQ(Normalised(rect->m_rcBase).left, anchor.x);
    EXPECT_EQ(Normalised(rect->m_rcBase).top, anchor.y);
}

TEST_F(BoxShapeToolsTest, AShapeWithoutExtentOrAMeshWithoutColumnsIsNotInserted) {
    struct Row {
        int tool;
        int toX, toY;  // the second press; the first is at (100, 100)
        int meshColumns;
    };
    // In the first five rows both presses fall on one point, so the shape has no extent. The last
    // has a box of 100 x 80 but no columns to fill it with.
    const Row rows[] = {
        {8, 100, 100, 4}, {10, 100, 100, 4}, {11, 100, 100, 4}, {12, 100, 100, 4}, {19, 100, 100, 4},
        {12, 200, 180, 0},
    };
    auto* mesh = dynamic_cast<CMesh*>(Default(CMesh::kTypeCode));
    ASSERT_NE(mesh, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE("tool " + std::to_string(row.tool) + " columns " + std::to_string(row.meshColumns));
        // Set for every row so that an earlier value cannot linger; it matters only to the mesh.
        // With 4 columns the mesh fails for its extent alone.
        mesh->m_nColumns = row.meshColumns;
        view->m_nTool = row.tool;
        Click(100, 100);
        Move(row.toX, row.toY);
        Click(row.toX, row.toY);
        EXPECT_EQ(layer->m_objects.GetCount(), 0);
        EXPECT_EQ(Steps(), 0);
        // Although nothing is inserted, the second press still ends the construction: the capture
        // is let go and the tool is idle, ready for the next row.
        EXPECT_NE(CWnd::GetCapture(), view);
        EXPECT_EQ(Building(*view), nullptr);
    }
}

}  // namespace test_file_view_boxshapetools_test
