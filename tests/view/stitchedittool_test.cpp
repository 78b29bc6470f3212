// The stitch-editing tool offscreen: marking by click and rectangle,
// dragging one point or the marked points, Esc, Delete with the groups it
// empties, and the right press that inserts a running stitch or a jump.
#include "tests/view/stitchcursor_fixture.h"

#include "document/undorecord.h"
#include "foundation/linkline.h"
#include "foundation/settings.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/curves/polyline.h"
#include "platform/win/keystate.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/editing/stitchedittool.h"
#include "tests/support/dialog_driver.h"

namespace test_file_view_stitchedittool_test {

using namespace cursortest;

namespace {

// Plays mouse and key messages into a live view with tool 33 active, then checks the points, the
// stitch cursor, the marks and the undo list. A test adds its runs first and then resets the
// cursor, so that stitch numbers count from 1 through the runs in the order they were added. GoTo
// places the cursor from which a Shift click extends the marks. Mouse positions are device pixels
// while points are stored in design units, so At and DesignAt convert between the two. Messages
// are sent, not posted, so their effects can be checked on the next line.
class StitchEditTest : public CursorTest {
protected:
    void SetUp() override {
        CursorTest::SetUp();
        view->m_nTool = 33;
        view->m_nToolState = 0;
        // With a snap on, a dropped point could land beside the pointer, and the tests that expect
        // exactly DesignAt(to) would fail.
        view->m_bGridSnap = view->m_bGuideSnap = view->m_bObjectSnap = 0;
        // The key table outlives a test, so it is reset here and in TearDown; a key noted as down
        // in one test must not change the drags of the next.
        stitchora::win::ResetKeyTable();
    }
    // The tool serving tool 33, as the view made it.
    const CStitchEditTool& Tool() { return dynamic_cast<CStitchEditTool&>(*view->Tools().GetCurrentTool()); }
    void TearDown() override {
        stitchora::win::ResetKeyTable();
        // A test that stops at a failed assertion in the middle of a drag would otherwise leave
        // the mouse captured while the view is taken down.
        ReleaseCapture();
        CursorTest::TearDown();
    }
    // A run of n stitches 100 units apart from (1000, y), every second one
    // 50 units lower.
    CRun* AddLine(int n, int y = 1000, CLayer* into = nullptr) {
        auto* block = new CNeedleStitch(0);
        // With n = 4 and y = 1000 this gives (1000,1000), (1100,1050), (1200,1000) and
        // (1300,1050): even-numbered stitches of the run are the lower ones.
        for (int i = 0; i < n; ++i) block->Points().AddTail(St(1000 + 100 * i, y + (i % 2) * 50));
        return Add(MakeRun({block}), into);
    }
    void GoTo(int n) {
        Cur().MarkCurrent(0);
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_EQ(Cur().GoToStitch(n), 1);
    }
    void Mouse(UINT msg, UINT flags, POINT at) { view->SendMessage(msg, flags, MAKEPOINTLPARAM(at.x, at.y)); }
    void Key(UINT vk) { view->SendMessage(WM_KEYDOWN, vk, 1); }
    POINT At(int n) {
        const NeedlePoint* p = PointNo(n);
        // A number without a point gives the client corner, so the helper itself does not fail on
        // null.
        return p ? Device(p->x, p->y) : POINT{0, 0};
    }
    void ClickPoint(int n, UINT keys = 0) {
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON | keys, At(n));
        // The position is worked out again for the release, so it still matches the point if the
        // press has moved or scrolled anything.
        Mouse(WM_LBUTTONUP, keys, At(n));
    }
    // Press at from, moves in two steps, release at to.
    void Drag(POINT from, POINT to, UINT keys = 0) {
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON | keys, from);
        // The first move stops halfway, so the tool handles an intermediate position before the
        // final one; the release adds no further travel.
        Mouse(WM_MOUSEMOVE, MK_LBUTTON | keys, POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        Mouse(WM_MOUSEMOVE, MK_LBUTTON | keys, to);
        Mouse(WM_LBUTTONUP, keys, to);
    }
    POINT DesignAt(POINT device) {
        // The conversion works in place on the by-value parameter, so the caller's device point
        // keeps its value.
        view->Viewport().DeviceToDesign(device);
        return device;
    }
    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // A group holding a run of three points, then a run of four; the marks go
    // from point first to point 5 and Delete takes them.
    void DeleteMarkedOfGroupAndRun(int first) {
        // The group's points are numbers 1 to 3 and the run's are 4 to 7. With first = 2 the marks
        // are 2 to 5, four points, and three of the seven stay; with first = 1 five are marked,
        // two stay and the group has none left.
        auto* group = new CGroup;
        auto* block = new CNeedleStitch(0);
        for (int i = 0; i < 3; ++i) block->Points().AddTail(St(1000 + 100 * i, 1000 + (i % 2) * 50));
        group->AddObject(MakeRun({block}));
        group->RecalcBounds();
        Add(group);
        AddLine(4, 2000);
        // The cursor is reset after both objects are in, since GoTo and the Shift click count
        // across the two.
        Cur().Reset(0);
        GoTo(first);
        ClickPoint(5, MK_SHIFT);
        ASSERT_EQ(Cur().GetRangeCount(), 6 - first);
        Key(VK_DELETE);
        EXPECT_EQ(view->Input().m_nKeyResult, 10);
        EXPECT_EQ(doc.CountDesignStitches(), 1 + first);
        EXPECT_EQ(Steps(), 1) << "one step for everything the key deleted";
    }
};

// Each case starts from stitch 5 and clicks stitch 12. Shift counts both ends, 12 - 5 + 1 = 8,
// while Ctrl marks the clicked point alone; in all three cases the cursor ends on 12.
TEST_F(StitchEditTest, AClickMarksThePointWithTheModeOfTheKeys) {
    struct Case {
        const char* what;
        UINT keys;
        int range;    // marked points afterwards
        int current;  // the cursor's stitch afterwards
    };
    const Case cases[] = {
        {"plain: the cursor moves onto the point", 0, 0, 12},
        {"Shift: the range from the cursor to the point", MK_SHIFT, 8, 12},
        {"Ctrl: the point toggles into the range", MK_CONTROL, 1, 12},
    };
    AddLine(20);
    Cur().Reset(0);
    for (const Case& c : cases) {
        // The marks left by the previous case would be counted into this one.
        Cur().ClearRange();
        GoTo(5);
        // Emptied just before the click, so that any text found afterwards was written by the
        // click.
        main.stitchPane.clear();
        ClickPoint(12, c.keys);
        EXPECT_EQ(Cur().GetRangeCount(), c.range) << c.what;
        EXPECT_EQ(Number(), c.current) << c.what;
        EXPECT_FALSE(main.stitchPane.empty()) << c.what << ": the stitch pane is refreshed";
        EXPECT_NE(CWnd::GetCapture(), view);
    }
}

TEST_F(StitchEditTest, ARectangleMarksThePointsInsideInEitherDirection) {
    AddLine(10);
    Cur().Reset(0);
    GoTo(1);
    // Around points 3 to 6 (x 1200..1500), from above to below the run.
    const POINT a = Device(1150, 900);
    // The vertical sides lie halfway between neighbouring points, at 1150 and 1550, and the height
    // 900 to 1150 takes in both rows, 1000 and 1050. The corners are clear of the points, as a
    // press on a point would drag it instead of opening a rectangle.
    const POINT b = Device(1550, 1150);
    // The option is a global shared with other tests, so its value is put back at the end.
    const int old = g_bRectPickRightToLeftMode;
    struct Case {
        const char* what;
        POINT from, to;
        int option;
    };
    const Case cases[] = {
        {"left to right", a, b, 1},
        {"right to left, the option on: by the rectangle's polygon", POINT{b.x, a.y}, POINT{a.x, b.y}, 1},
        {"right to left, the option off", POINT{b.x, a.y}, POINT{a.x, b.y}, 0},
    };
    for (const Case& c : cases) {
        g_bRectPickRightToLeftMode = c.option;
        Cur().ClearRange();
        Drag(c.from, c.to);
        EXPECT_EQ(Cur().GetRangeCount(), 4) << c.what;
        for (int n : {3, 4, 5, 6}) EXPECT_TRUE(PointNo(n)->IsPicked()) << c.what << " point " << n;
        EXPECT_FALSE(PointNo(2)->IsPicked()) << c.what;
        EXPECT_FALSE(PointNo(7)->IsPicked()) << c.what;
    }
    g_bRectPickRightToLeftMode = old;
}

TEST_F(StitchEditTest, ASelectionPolygonMarksThePointsInsideIt) {
    AddLine(10);
    Cur().Reset(0);
    GoTo(1);
    // The command switches the tool from marking by click to collecting polygon corners; the four
    // clicks below then mark nothing by themselves.
    view->SendMessage(WM_COMMAND, 624);
    ASSERT_EQ(view->ToolChoice().m_bStitchPolygonSelect, 1);
    const POINT corners[4] = {Device(1150, 900), Device(1550, 900), Device(1550, 1150), Device(1150, 1150)};
    for (const POINT& c : corners) {
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, c);
        Mouse(WM_LBUTTONUP, 0, c);
    }
    EXPECT_NE(view->Tools().NodeInput().PolylineSlot(), nullptr) << "the polygon is under input";
    // The right press closes the polygon here. Outside polygon input, the same press with nothing
    // marked inserts a stitch, which is why the object count is checked at the end.
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, corners[3]);
    Mouse(WM_RBUTTONUP, 0, corners[3]);
    EXPECT_EQ(view->Tools().NodeInput().PolylineSlot(), nullptr) << "the finished polygon is gone";
    EXPECT_EQ(Cur().GetRangeCount(), 4);
    for (int n : {3, 4, 5, 6}) EXPECT_TRUE(PointNo(n)->IsPicked()) << n;
    EXPECT_EQ(layer->m_objects.GetCount(), 1) << "nothing is inserted";
}

TEST_F(StitchEditTest, DraggingOneUnmarkedPointMovesItAsOneStep) {
    AddLine(6);
    Cur().Reset(0);
    GoTo(1);
    // Taken before the press, because At(3) follows the point once it has moved.
    const POINT from = At(3);
    const POINT to = {from.x + 12, from.y + 20};
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, to);
    // Checked between the move and the release, while the drag is still going on.
    EXPECT_EQ(Tool().LinesShown(), true) << "two rubber lines to the neighbours";
    Mouse(WM_LBUTTONUP, 0, to);
    // A single dragged point lands on the pointer's own position, so the expectation is the
    // converted release point and not the old place plus an offset.
    const POINT expected = DesignAt(to);
    EXPECT_EQ(PointNo(3)->x, expected.x);
    EXPECT_EQ(PointNo(3)->y, expected.y);
    EXPECT_EQ(PointNo(2)->x, 1100) << "its neighbours stay";
    EXPECT_EQ(Steps(), 1);
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(PointNo(3)->x, 1200);
}

TEST_F(StitchEditTest, WithMHeldTheDraggedPointSnapsToANeedlePoint) {
    AddLine(6);
    AddLine(3, 2000);
    Cur().Reset(0);
    GoTo(1);
    // A copy, so the comparison below uses the target's place before the drag. The first run holds
    // numbers 1 to 6, which makes 8 the second point of the second run.
    const NeedlePoint target = *PointNo(8);  // (1100, 2050)
    const POINT near = Device(target.x + 20, target.y - 20);
    // Mouse messages carry flags for Shift and Ctrl but none for M, so the key has to be noted in
    // the key table. The drop is 20 units off on both axes, and only the snap can bring the point
    // exactly onto the target.
    stitchora::win::NoteKeyDown('M');
    Drag(At(3), near);
    stitchora::win::NoteKeyUp('M');
    EXPECT_EQ(PointNo(3)->x, target.x);
    EXPECT_EQ(PointNo(3)->y, target.y);
}

TEST_F(StitchEditTest, DraggingAMarkedPointMovesAllMarkedPointsByOneOffset) {
    AddLine(4, 1000);
    AddLine(4, 2000);
    Cur().Reset(0);
    GoTo(2);
    // The marks 2 to 6 cover three points of the first run and two of the second, hence two
    // preview lines, the first with three nodes.
    ClickPoint(6, MK_SHIFT);
    ASSERT_EQ(Cur().GetRangeCount(), 5);
    const POINT from = At(3);
    const POINT to = {from.x + 5, from.y + 7};
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, POINT{from.x + 2, from.y + 3});
    // After this second move the preview must still hold two lines: each move replaces the earlier
    // lines and does not add to them.
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, to);
    // One rubber line through the marked points of each object.
    ASSERT_EQ(view->ToolChoice().m_outlinePreview.GetSize(), 2);
    auto* first = dynamic_cast<CPolyLine*>(view->ToolChoice().m_outlinePreview.GetAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNodeCount(), 3);
    EXPECT_EQ(view->Editing().m_pRangeGroup, nullptr) << "the group lives only while the preview is built";
    Mouse(WM_LBUTTONUP, 0, to);
    // Marked points shift by the pointer's travel, measured in design units as the difference of
    // both converted ends; they do not jump to the pointer.
    const POINT d0 = DesignAt(from), d1 = DesignAt(to);
    const int dx = d1.x - d0.x, dy = d1.y - d0.y;
    EXPECT_EQ(PointNo(2)->x, 1100 + dx);
    EXPECT_EQ(PointNo(2)->y, 1050 + dy);
    EXPECT_EQ(PointNo(6)->x, 1100 + dx);
    EXPECT_EQ(PointNo(6)->y, 2050 + dy);
    EXPECT_EQ(PointNo(1)->x, 1000) << "outside the marks";
    EXPECT_EQ(PointNo(7)->y, 2000) << "outside the marks";
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(view->ToolChoice().m_outlinePreview.GetSize(), 0) << "the preview is gone";
}

TEST_F(StitchEditTest, EscDuringADragMovesNothingAndWithoutADragClearsTheMarks) {
    AddLine(6);
    Cur().Reset(0);
    GoTo(1);
    const POINT from = At(3);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, from);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, POINT{from.x + 15, from.y + 15});
    Key(VK_ESCAPE);
    EXPECT_NE(CWnd::GetCapture(), view);
    EXPECT_EQ(Tool().LinesShown(), false);
    // The button is still down when Esc ends the drag, so its release arrives later. It must
    // neither move the point nor record a step.
    Mouse(WM_LBUTTONUP, 0, POINT{from.x + 15, from.y + 15});
    EXPECT_EQ(PointNo(3)->x, 1200);
    EXPECT_EQ(PointNo(3)->y, 1000);
    EXPECT_EQ(Steps(), 0);

    // No drag is running now, so the same key takes its other meaning and clears the marks.
    ClickPoint(5, MK_SHIFT);
    ASSERT_GT(Cur().GetRangeCount(), 0);
    Key(VK_ESCAPE);
    EXPECT_EQ(view->Input().m_nKeyResult, 6);
    EXPECT_EQ(Cur().GetRangeCount(), 0);
}

TEST_F(StitchEditTest, DeleteTakesTheMarkedPointsOfTwoObjectsAsOneStep) {
    DeleteMarkedOfGroupAndRun(2);
    EXPECT_EQ(layer->m_objects.GetCount(), 2) << "the group keeps a point";
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(doc.CountDesignStitches(), 7);
}

TEST_F(StitchEditTest, DeleteTakesAGroupItLeftEmptyInTheSameStep) {
    // Marking from point 1 takes the group's three points as well as two of the run, so the group
    // has to go within the step that Delete records; one undo brings back both.
    DeleteMarkedOfGroupAndRun(1);
    EXPECT_EQ(layer->m_objects.GetCount(), 1) << "the emptied group went";
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    EXPECT_EQ(layer->m_objects.GetCount(), 2) << "the group is back";
    EXPECT_EQ(doc.CountDesignStitches(), 7);
}

// The option to split on delete: Delete and Backspace on a point in the
// middle of a run cut the run into two pieces as one step of their own;
// without it the run stays whole.
TEST_F(StitchEditTest, DeleteWithTheSplitOptionCutsTheRunInTwo) {
    struct Case {
        UINT key;
        int split;      // the option
        int pieces;     // stitch objects left in the layer's only object
        // Deleting stitch 5 of 10 leaves four before it and five after. Delete leaves the cursor
        // at number 5, which was stitch 6, while Backspace leaves it at 4.
        int number;     // the cursor's stitch afterwards
        // A split is recorded as type 1500 and a plain deletion as type 400.
        int undoType;
    };
    const Case cases[] = {
        {VK_DELETE, 1, 2, 5, 1500},
        {VK_BACK, 1, 2, 4, 1500},
        {VK_DELETE, 0, 1, 5, 400},
    };
    const int keep = g_embroiderySysParams.bDivideObjWhenDelSP;
    AddLine(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " split " << c.split);
        // Earlier records are dropped so that the count of one below belongs to this case alone.
        // The run itself is reused, since each case ends by undoing its deletion.
        view->Editing().DiscardUndoRecordsFrom(0);
        g_embroiderySysParams.bDivideObjWhenDelSP = c.split;
        Cur().Reset(0);
        GoTo(5);
        Key(c.key);
        EXPECT_EQ(doc.CountDesignStitches(), 9);
        EXPECT_EQ(Number(), c.number);
        ASSERT_EQ(layer->m_objects.GetCount(), 1);
        CObject* result = layer->m_objects.GetHead();
        // Both pieces are held by one group, so the layer has a single object whether or not the
        // run was cut.
        if (c.pieces == 2) {
            ASSERT_EQ(GetObjectType(result), kTypeGroup);
            const CObList& pieces = static_cast<CGroup*>(result)->m_members;
            ASSERT_EQ(pieces.GetCount(), 2);
            EXPECT_EQ(GetGroupOrStitchCount(pieces.GetHead()), 4);
            EXPECT_EQ(GetGroupOrStitchCount(pieces.GetTail()), 5);
        } else {
            EXPECT_NE(GetObjectType(result), kTypeGroup);
        }
        ASSERT_EQ(Steps(), 1);
        const auto* step = static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
        EXPECT_EQ(step->m_nNumber, c.undoType);
        ASSERT_EQ(view->Editing().UndoLastStep(), 1);
        EXPECT_EQ(doc.CountDesignStitches(), 10);
        ASSERT_EQ(layer->m_objects.GetCount(), 1);
        EXPECT_NE(GetObjectType(layer->m_objects.GetHead()), kTypeGroup) << "the run is whole again";
    }
    g_embroiderySysParams.bDivideObjWhenDelSP = keep;
}

TEST_F(StitchEditTest, RightPressWithNothingMarkedInsertsByTheInsertMode) {
    struct Case {
        UINT command;
        int kind;
    };
    AddLine(5);
    Cur().Reset(0);
    for (const Case c : {Case{33054, kPointJump}, Case{33049, kPointStitch}}) {
        SCOPED_TRACE(c.command);
        // The cursor is placed anew in both rounds, as the insertion and its undo may have moved
        // it. The new point goes in behind stitch 2 and becomes number 3.
        GoTo(2);
        view->SendMessage(WM_COMMAND, c.command);
        const POINT at = Device(1230, 1330);
        // Cleared first, so that the value 1 afterwards comes from this press.
        main.m_bSuppressContextMenu = 0;
        Mouse(WM_RBUTTONDOWN, MK_RBUTTON, at);
        Mouse(WM_RBUTTONUP, 0, at);
        EXPECT_EQ(main.m_bSuppressContextMenu, 1) << "no context menu";
        ASSERT_EQ(Total(), 6);
        EXPECT_EQ(Number(), 3);
        const NeedlePoint* p = PointNo(3);
        const POINT design = DesignAt(at);
        EXPECT_EQ(p->kind, c.kind);
        EXPECT_EQ(p->x, design.x);
        EXPECT_EQ(p->y, design.y);
        ASSERT_EQ(view->Editing().UndoLastStep(), 1);
        EXPECT_EQ(doc.CountDesignStitches(), 5);
        EXPECT_EQ(Total(), 5);
    }
}

TEST_F(StitchEditTest, RightPressWithMarksOrCtrlInsertsNothingAndLeavesTheMenu) {
    AddLine(5);
    Cur().Reset(0);
    GoTo(2);
    const POINT at = Device(1230, 1330);
    main.m_bSuppressContextMenu = 0;
    // Ctrl held with nothing marked is the first way to keep the press from inserting; the marks
    // made further down are the second.
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, at);
    Mouse(WM_RBUTTONUP, MK_CONTROL, at);
    EXPECT_EQ(Total(), 5);
    EXPECT_EQ(main.m_bSuppressContextMenu, 0);

    ClickPoint(4, MK_SHIFT);
    ASSERT_GT(Cur().GetRangeCount(), 0);
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, at);
    Mouse(WM_RBUTTONUP, 0, at);
    EXPECT_EQ(Total(), 5);
    EXPECT_EQ(main.m_bSuppressContextMenu, 0);
    EXPECT_EQ(Steps(), 0);
}

}  // namespace

}  // namespace test_file_view_stitchedittool_test
