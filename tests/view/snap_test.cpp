// Point snapping of the drawing view: the snap state around a message, the
// keys that choose object snapping, and the handle snap of frame drags.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/units.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/win/cwnd.h"
#include "platform/win/docview.h"
#include "platform/win/keystate.h"
#include "stitch/needlepoint.h"
#include "stitchobjects/run.h"
#include "tests/support/workbuffer.h"
#include "view/drawingview.h"
#include "view/tools/snap.h"
#include "view/grid.h"

namespace test_file_view_snap_test {

namespace {

// A real view in a frame window is given pointer positions and noted keys, and the outcome is read
// from its snap record. FindSnapPoint searches and returns a point, UpdateSnap stores the outcome
// in the record in window and design units, and ApplySnapOnClick uses the record up, moving the
// pointer on a press with the hold. The noted keys live in a table outside the view, so it is
// reset around each test. SnapHandleToGrid works apart from the record and corrects the points
// passed to it.
constexpr UINT kKeyM = 0x4D;
// Virtual-key codes of letters equal their capital ASCII codes, so 0x4E is N and 0x4D is M.
constexpr UINT kKeyN = 0x4E;

class SnapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A key noted by an earlier test would still count as held and change which targets are
        // searched.
        stitchora::win::ResetKeyTable();
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 1));
        Grid()->SetUnits(kUnitCM, kUnitCM);  // grid nodes 1000 design units apart
        // Both nodes lie off the 1000-unit grid, so a snap to this outline cannot be mistaken for
        // a grid snap. The line is a diagonal on which x equals y, which a later check relies on.
        const POINT nodes[] = {{2300, 2300}, {2900, 2900}};
        target = std::make_unique<CPolyLine>(nodes, 2);
        // A second, hidden outline through the same point must never be a target.
        hidden = new CPolyLine(nodes, 2);
        // The second argument sets or clears the flag named by the third; 0 hides the outline.
        DrawObjectHeader::SetFlags(GetObjectHeader(hidden), 0, DrawObjectHeader::kVisible);
        static_cast<CLayer*>(doc.m_layers.GetHead())->m_objects.AddTail(hidden);
        view->m_nTool = 1;
        view->m_nToolState = 0;
        // All three switches start off, so each test turns on just the kind of snapping it
        // examines.
        view->m_bGridSnap = view->m_bGuideSnap = view->m_bObjectSnap = 0;
    }
    void TearDown() override {
        // The array holds plain pointers, among them one to the fixture's own target, so it is
        // emptied before that object goes away.
        view->ToolChoice().m_objectArray.RemoveAll();
        // Destroying the frame window takes its child view along, so the view needs no call of its
        // own.
        frame->DestroyWindow();
        stitchora::win::ResetKeyTable();
    }
    CGrid* Grid() {
        auto* layer = static_cast<CLayer*>(doc.m_layers.GetHead());
        return layer->GetGridObject();
    }
    // The point is taken by value and converted in place, so the caller's design point stays as it
    // was.
    POINT Window(POINT design) {
        view->Viewport().DesignToDevice(design);
        return design;
    }

    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    std::unique_ptr<CPolyLine> target;
    CPolyLine* hidden = nullptr;  // owned by the document
};

TEST_F(SnapTest, HoldIsKeptOnlyWithASnappedPoint) {
    view->Snapping().SetSnapHold(1);
    EXPECT_EQ(view->Snapping().m_snap.hold, 0) << "nothing snapped";
    view->Snapping().SetSnapped(1);
    view->Snapping().SetSnapHold(1);
    EXPECT_EQ(view->Snapping().m_snap.hold, 1);
    view->Snapping().SetSnapped(0);
    view->Snapping().SetSnapHold(0);
    EXPECT_EQ(view->Snapping().m_snap.hold, 0) << "0 always clears";
}

TEST_F(SnapTest, OnlyAPressWithTheHoldMovesThePointer) {
    struct Row {
        UINT message;
        int hold;
        bool moves;
    };
    const Row rows[] = {
        {WM_MOUSEMOVE, 1, false},
        {WM_LBUTTONDOWN, 0, false},
        {WM_LBUTTONDOWN, 1, true},
        {WM_RBUTTONDOWN, 1, true},
    };
    for (const Row& r : rows) {
        // The record is filled by hand in each round, because every call below clears it.
        view->Snapping().m_snap.snapped = 1;
        view->Snapping().m_snap.hold = r.hold;
        // This differs from the (10, 10) passed with the message, so the check shows that the
        // pointer goes to the snapped point and not to the mouse position.
        view->Snapping().m_snap.window = {40, 25};
        // The move count runs on across rounds, so only the difference counts.
        const int before = stitchora::win::GetCursorMoveRecord().count;
        view->Snapping().ApplySnapOnClick(r.message, 0, 10, 10);
        const auto& rec = stitchora::win::GetCursorMoveRecord();
        EXPECT_EQ(rec.count - before, r.moves ? 1 : 0) << r.message << " hold " << r.hold;
        if (r.moves) {
            POINT screen = {40, 25};
            // The cursor is moved in screen coordinates while the record keeps client ones.
            view->ClientToScreen(&screen);
            EXPECT_EQ(rec.last.x, screen.x);
            EXPECT_EQ(rec.last.y, screen.y);
        }
        // The record serves one message: it is cleared even when the pointer was not moved.
        EXPECT_EQ(view->Snapping().m_snap.snapped, 0);
        EXPECT_EQ(view->Snapping().m_snap.hold, 0);
    }
}

TEST_F(SnapTest, GridSnapAndTheKeysThatOverrideIt) {
    view->m_bGridSnap = 1;
    // With nodes every 1000 units, (1100, 40) lies 100 and 40 units from (1000, 0), its nearest
    // node.
    const POINT w = Window({1100, 40});
    POINT out = {0, 0};
    // Plain tool: the grid node.
    EXPECT_EQ(view->Snapping().FindSnapPoint(0, w.x, w.y, 1, out, 1), 1);
    EXPECT_EQ(out.x, 1000);
    EXPECT_EQ(out.y, 0);
    // UpdateSnap keeps the snapped point in both units.
    view->Snapping().UpdateSnap(WM_LBUTTONDOWN, 0, w.x, w.y);
    EXPECT_EQ(view->Snapping().IsSnapped(), 1);
    EXPECT_EQ(view->Snapping().m_snap.design.x, 1000);
    const POINT node = Window({1000, 0});
    EXPECT_EQ(view->Snapping().m_snap.window.x, node.x);
    EXPECT_EQ(view->Snapping().m_snap.window.y, node.y);

    // The node-edit tool snaps nothing without M or N.
    view->m_nTool = 6;
    EXPECT_EQ(view->Snapping().FindSnapPoint(0, w.x, w.y, 1, out, 1), 0);
    // The expected point is converted back from the pixel position, since rounding to pixels may
    // already have shifted it from (1100, 40).
    POINT plain = w;
    view->Viewport().DeviceToDesign(plain);
    EXPECT_EQ(out.x, plain.x);
    EXPECT_EQ(out.y, plain.y);

    // M over a design without needle points: no snap, not even the grid.
    view->m_nTool = 1;
    stitchora::win::NoteKeyDown(kKeyM);
    EXPECT_EQ(view->Snapping().FindSnapPoint(0, w.x, w.y, 1, out, 1), 0);
    view->Snapping().UpdateSnap(WM_MOUSEMOVE, 0, w.x, w.y);
    EXPECT_EQ(view->Snapping().IsSnapped(), 0);
    // With nothing snapped, the record holds the plain pointer position.
    EXPECT_EQ(view->Snapping().m_snap.window.x, w.x);
}

TEST_F(SnapTest, MSnapsToTheNeedlePointUnderThePointerAndNothingElse) {
    // A run whose needle point lies off the grid; the grid alone would take
    // the pointer to (2000, 2000).
    auto* run = new CRun;
    const POINT pts[] = {{2470, 1530}, {2900, 1800}};
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts, 2, 0));
    // The stitches are put in by hand instead of being generated, so the flags, the bounds and the
    // header's copy of the bounds must be brought up to date before the run joins the layer.
    run->m_stitch.RecalcFlags();
    run->m_stitch.RecalcBounds();
    run->m_header.bounds = run->m_stitch.GetBounds();
    ASSERT_NE(doc.m_posCurrentLayer, nullptr);
    static_cast<CLayer*>(doc.m_layers.GetAt(doc.m_posCurrentLayer))->AddObject(run);
    view->m_bGridSnap = 1;
    stitchora::win::NoteKeyDown(kKeyM);
    struct Row {
        const char* what;
        POINT design;
        int snapped;
        POINT expected;
    };
    const Row rows[] = {
        {"over the needle point", {2470, 1530}, 1, {2470, 1530}},
        {"over empty canvas, grid on", {5400, 5300}, 0, {0, 0}},
    };
    for (const Row& r : rows) {
        const POINT w = Window(r.design);
        view->Snapping().UpdateSnap(WM_LBUTTONDOWN, 0, w.x, w.y);
        EXPECT_EQ(view->Snapping().IsSnapped(), r.snapped) << r.what;
        if (r.snapped) {
            EXPECT_EQ(view->Snapping().m_snap.design.x, r.expected.x) << r.what;
            EXPECT_EQ(view->Snapping().m_snap.design.y, r.expected.y) << r.what;
        } else {
            // The grid switch is on and would offer (5000, 5000) here, yet M keeps the pointer
            // where it is.
            EXPECT_EQ(view->Snapping().m_snap.window.x, w.x) << r.what;
            EXPECT_EQ(view->Snapping().m_snap.window.y, w.y) << r.what;
        }
        // The press clears the record, so the next row starts without a snap left from this one.
        view->Snapping().ApplySnapOnClick(WM_LBUTTONDOWN, 0, w.x, w.y);
    }
}

TEST_F(SnapTest, NCollectsTheTargetsForOneSearch) {
    const POINT w = Window({2300, 2300});
    POINT out = {0, 0};
    // Object snapping needs its switch and collected targets.
    EXPECT_EQ(view->Snapping().FindSnapPoint(0, w.x, w.y, 1, out, 1), 0);
    stitchora::win::NoteKeyDown(kKeyN);
    EXPECT_EQ(view->Snapping().FindSnapPoint(0, w.x, w.y, 1, out, 1), 0) << "only the hidden outline is there";
    // The fixture's target is not in the document, so showing this outline is the only thing that
    // changes between the two searches.
    DrawObjectHeader::SetFlags(GetObjectHeader(hidden), 1, DrawObjectHeader::kVisible);
    EXPECT_EQ(view->Snapping().FindSnapPoint(0, w.x, w.y, 1, out, 1), 1);
    EXPECT_EQ(out.x, 2300);
    EXPECT_EQ(out.y, 2300);
    EXPECT_EQ(view->ToolChoice().m_objectArray.GetSize(), 0) << "emptied again after the search";
    // Category 6 (stitch editing) has no object snapping.
    EXPECT_EQ(view->Snapping().FindSnapPoint(0, w.x, w.y, 1, out, 6), 0);
}

TEST_F(SnapTest, ObjectSwitchSnapsToCollectedTargets) {
    ScopedWorkBuffer buffer(size_t{1} << 16);  // outline hits flatten the curve in it
    view->m_bObjectSnap = 1;
    // The array does not own the target; the fixture's unique_ptr still does.
    view->ToolChoice().m_objectArray.Add(target.get());
    // Normal snapping takes the nearest point of the outline.
    const POINT w = Window({2600, 2600});
    POINT out = {0, 0};
    EXPECT_EQ(view->Snapping().FindSnapPoint(0, w.x, w.y, 1, out, 5), 1);
    // A point on the diagonal has equal coordinates, give or take a unit of rounding. The two
    // checks below place it strictly between the nodes, so neither end node was taken.
    EXPECT_NEAR(out.x, out.y, 1);
    EXPECT_GT(out.x, 2300);
    EXPECT_LT(out.x, 2900);
    EXPECT_EQ(view->Snapping().FindSnapPoint(0, w.x, w.y, 0, out, 5), 0) << "objects not allowed";
    EXPECT_EQ(view->ToolChoice().m_objectArray.GetSize(), 1) << "a tool's own targets stay";
}

TEST_F(SnapTest, HandleSnapCorrectsTheHandlesCoordinates) {
    // The drag runs from (3100, 2100) to (3130, 2140). That would bring the corner (3000, 2000) to
    // (3030, 2040), which snaps back to (3000, 2000). The corrected move is zero, so the handle
    // returns to (3100, 2100).
    const RECT frameRect = {1000, 1000, 3000, 2000};
    POINT win = {7, 9};
    POINT drag = {3130, 2140};
    EXPECT_EQ(view->Snapping().SnapHandleToGrid(8, win, drag, frameRect, 3100, 2100), 0) << "both switches off";
    EXPECT_EQ(drag.x, 3130);
    view->m_bGridSnap = 1;
    struct Row {
        int handle;
        POINT expected;  // the reference corner moves by (30, 40) and snaps back to the grid
    };
    const Row rows[] = {
        {8, {3130, 2100}},  // bottom edge: y only
        {5, {3100, 2140}},  // left edge: x only
        {9, {3100, 2100}},  // corner: both
        {1, {3100, 2100}},  // the corner nearest the start is (right, bottom)
    };
    for (const Row& r : rows) {
        POINT p = {3130, 2140};
        // The values 7 and 9 are markers: an axis the handle does not move must keep them, as x
        // does for handle 8 and y for handle 5.
        POINT w = {7, 9};
        EXPECT_EQ(view->Snapping().SnapHandleToGrid(r.handle, w, p, frameRect, 3100, 2100), 1) << r.handle;
        EXPECT_EQ(p.x, r.expected.x) << r.handle;
        EXPECT_EQ(p.y, r.expected.y) << r.handle;
        const POINT expectedWin = Window(r.expected);
        if (r.handle == 8) EXPECT_EQ(w.x, 7);
        else EXPECT_EQ(w.x, expectedWin.x) << r.handle;
        if (r.handle == 5) EXPECT_EQ(w.y, 9);
        else EXPECT_EQ(w.y, expectedWin.y) << r.handle;
    }
    POINT p = {0, 0}, w = {0, 0};
    // Handle 10 is refused although the grid switch is still on.
    EXPECT_EQ(view->Snapping().SnapHandleToGrid(10, w, p, frameRect, 0, 0), 0);
}

}  // namespace

}  // namespace test_file_view_snap_test
