// The view's insertion and placement, deletion, drop menu and the
// cap-embroidery, start-point and block-head commands, offscreen.
#include <gtest/gtest.h>

#include <algorithm>

#include <climits>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/linkline.h"
#include "foundation/settings.h"
#include "machine/outputparams.h"
#include "objects/dropmask.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/trapezium.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "view/tooltable.h"
#include "view/drawingview.h"

namespace test_file_view_viewinsert_test {

namespace {

// Client area in pixels. At the fixture's zoom of 1 ten design units make one pixel, so it spans
// 4000 by 3000 design units.
constexpr int kClientW = 400;
constexpr int kClientH = 300;

// Answers every popup with nothing and keeps the offered commands; records
// message boxes.
class Answerer : public stitchora::win::TestDriver {
public:
    // The list is cleared first, so it describes the latest popup alone. The returned 0 stands for
    // no choice, which is why ShowDropMenu is expected to return 0 in the drop menu test.
    UINT ChoosePopupItem(const CMenu& menu) override {
        offered.clear();
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) offered.push_back(menu.GetMenuItemID(i));
        return 0;
    }
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& r) override {
        // Unlike the offered commands, message boxes pile up over the whole test. A test that
        // provokes one and then expects silence compares the same total twice.
        boxes.push_back(r);
        return IDOK;
    }
    std::vector<UINT> offered;
    std::vector<stitchora::win::MessageBoxRequest> boxes;
};

// A diagonal of two nodes, 500 design units (50 px) on a side. The caller owns the object until a
// layer, list or smart pointer takes it.
CPolyLine* Line(int x, int y) {
    const POINT nodes[] = {{x, y}, {x + 500, y + 500}};
    return new CPolyLine(nodes, 2);
}

// An empty point list gives a run without any stitch block, which is what the tests for empty
// stitch objects and empty groups need. With points, one block is appended straight to the block
// list, so the flags and bounds are recomputed here by hand.
CRun* NewRun(std::initializer_list<POINT> pts) {
    auto* run = new CRun;
    if (pts.size()) {
        run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts.begin(), static_cast<int>(pts.size()), 0));
        run->m_stitch.RecalcFlags();
        run->m_stitch.RecalcBounds();
    }
    // The object's header keeps its own copy of the extent. It is filled after the block is in
    // place, and also for the empty run, so header and stitches agree.
    run->m_header.bounds = run->m_stitch.GetBounds();
    return run;
}

// The rectangle starts zeroed, so if GetObjectRect leaves it untouched the tests compare zeros and
// not stack garbage.
RECT RectOf(const CObject* obj) {
    RECT r = {};
    GetObjectRect(obj, r);
    return r;
}

bool IsSelected(const CObject* obj) {
    int selected = 0, editing = 0;
    GetObjectStateFlags(obj, selected, editing);
    return selected != 0;
}

// The document and the driver are members, while frame, view and layer are made with new. TearDown
// destroys the windows before the members go, so the view still has its document and driver while
// it closes.
class ViewInsertTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hit mode is a global shared with other tests, so its value is kept and put back in
        // TearDown.
        savedHitMode = m_nHitObjectMode;
        m_nHitObjectMode = 0;  // objects are hit inside their rectangles
        // Installed before the frame exists, so popups and message boxes raised during creation
        // are answered here too.
        previous = stitchora::win::SetTestDriver(&driver);
        frame = new CFrameWnd;
        // A failed ASSERT leaves SetUp and skips the test body, but googletest still calls
        // TearDown. The frame is therefore allocated before the first check that can fail.
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), frame, 1));
        // Zoom, scroll sizes and scroll position are set in this order to give the tests one known
        // mapping between client pixels and design units.
        ASSERT_NE(doc.SetZoom(1.0, 0, 1), 0.0);
        view->Viewport().RefreshScrollSizes();
        view->ScrollToPosition(CPoint(0, 0));
        layer = new CLayer(CString("objects"));
        doc.m_layers.AddTail(layer);
        // Appending a layer is not enough. The insertions that take no position are expected in
        // the layer this position names, so it is pointed at the new one.
        doc.m_posCurrentLayer = doc.m_layers.GetTailPosition();
    }
    void TearDown() override {
        // No delete follows for frame or view, because MFC frame and view objects delete
        // themselves when their windows are destroyed.
        frame->DestroyWindow();
        // The installed pointer refers to a member of this fixture and would dangle once the
        // fixture is gone. It is replaced after the window is destroyed, so late message boxes
        // still reach the driver.
        stitchora::win::SetTestDriver(previous);
        m_nHitObjectMode = savedHitMode;
    }

    int Steps() const { return static_cast<int>(view->Editing().m_undoList.GetCount()); }
    // The newest step is at the tail. The list must not be empty, so callers first assert the
    // count from Steps().
    const CUndoRecord* LastStep() const { return static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail()); }
    ObjectPos PosOf(const CObject* obj) const { return doc.FindObjectPos(obj); }
    // The rectangle is far larger than anything the tests select with it. It reaches just the
    // objects that are on a layer at the time of the call.
    void SelectAll() { view->Selection().SelectInRect(RECT{-100000, -100000, 100000, 100000}, 0); }

    int savedHitMode = 0;
    Answerer driver;
    stitchora::win::TestDriver* previous = nullptr;
    CDrawingDoc doc;
    CFrameWnd* frame = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

}  // namespace

// ---------------------------------------------------------------- placement

TEST_F(ViewInsertTest, PlacedObjectsGoInMovedAsOneStep) {
    CObject* a = Line(0, 0);
    CObject* b = Line(1000, 0);
    view->Editing().m_pending.objects.AddTail(a);
    view->Editing().m_pending.objects.AddTail(b);
    // Taken before the insertion, because the insertion shifts these very objects and does not
    // leave the originals where they were.
    const RECT ra = RectOf(a), rb = RectOf(b);
    const int steps = Steps();
    ASSERT_EQ(view->Editing().InsertPlacedObjects(300, -200, 4), 1);
    ASSERT_EQ(Steps(), steps + 1);
    // Number, command and name identify the step together. No undo context was set in this test,
    // so the insertion supplies them itself. The name is compared byte for byte, so the encoding
    // of this source matters.
    EXPECT_EQ(LastStep()->m_nNumber, 1003);
    EXPECT_EQ(LastStep()->m_nCommand, 32901);
    EXPECT_EQ(std::string(LastStep()->m_strName), "拼接画稿");
    EXPECT_TRUE(view->Editing().m_pending.objects.IsEmpty());
    ASSERT_EQ(layer->m_objects.GetCount(), 2);
    EXPECT_EQ(RectOf(a).left, ra.left + 300);
    EXPECT_EQ(RectOf(a).top, ra.top - 200);
    EXPECT_EQ(RectOf(b).left, rb.left + 300);
    EXPECT_EQ(RectOf(b).bottom, rb.bottom - 200);
    EXPECT_EQ(view->m_nSelCount, 2);
}

// With nothing pending, the three insertions must return 0 and leave both the layer and the undo
// list alone, since an empty step would cost the user an undo that does nothing.
TEST_F(ViewInsertTest, NothingPendingRecordsNoStep) {
    struct Row {
        const char* name;
        std::function<int(CDrawingView&)> insert;
    };
    const Row rows[] = {
        {"objects", [](CDrawingView& v) { return v.Editing().InsertPlacedObjects(10, 10, 4); }},
        {"design", [](CDrawingView& v) { return v.Editing().InsertPlacedDesign(10, 10, 1); }},
        {"tape", [](CDrawingView& v) { return v.Editing().InsertPlacedTape(10, 10, 1); }},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.insert(*view), 0) << r.name;
        // The rows share one view, so the count stays at 0 throughout and a step left by one row
        // would fail the later ones too.
        EXPECT_EQ(Steps(), 0) << r.name;
        EXPECT_TRUE(layer->m_objects.IsEmpty()) << r.name;
    }
}

TEST_F(ViewInsertTest, PlacedDesignBringsItsObjectsAndGoes) {
    // The pending design is a whole document of its own, owned by the unique_ptr, with its own
    // layer and object.
    view->Editing().m_pending.design = std::make_unique<CDrawingDoc>();
    auto* other = new CLayer(CString("theirs"));
    view->Editing().m_pending.design->m_layers.AddTail(other);
    CObject* line = Line(0, 0);
    other->AddObject(line);
    const RECT r = RectOf(line);
    ASSERT_EQ(view->Editing().InsertPlacedDesign(100, 50, 2), 1);
    // The pending document has been let go here, yet the line is still read below. The object must
    // therefore leave the source layer before that document is destroyed.
    EXPECT_EQ(view->Editing().m_pending.design, nullptr);
    EXPECT_EQ(Steps(), 1);
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    // The same pointer, so the object itself changes documents and no copy is made. Its former
    // layer does not come along: the line lands in the fixture's layer.
    EXPECT_EQ(layer->m_objects.GetHead(), line);
    EXPECT_EQ(RectOf(line).left, r.left + 100);
    EXPECT_EQ(RectOf(line).top, r.top + 50);
}

TEST_F(ViewInsertTest, TapeGoesIntoTheActiveLayer) {
    // This layer sits at the tail, so an insertion that took the last layer instead of the current
    // one would land here and fail the test.
    auto* second = new CLayer(CString("second"));
    doc.m_layers.AddTail(second);
    doc.m_posCurrentLayer = doc.m_layers.Find(layer);  // the first stays active
    CRun* tape = NewRun({{0, 0}, {100, 0}});
    // Ownership goes to the pending slot. The raw pointer is kept to show that the layer receives
    // this very run.
    view->Editing().m_pending.tape.reset(tape);
    ASSERT_EQ(view->Editing().InsertPlacedTape(20, 30, 1), 1);
    EXPECT_EQ(view->Editing().m_pending.tape, nullptr);
    EXPECT_EQ(Steps(), 1);
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    EXPECT_EQ(layer->m_objects.GetHead(), tape);
    EXPECT_TRUE(second->m_objects.IsEmpty());
}

TEST_F(ViewInsertTest, PastedObjectIsSelectedOnlyOnAnOpenLayer) {
    struct Row {
        const char* name;
        bool locked;
        int selCount;
    };
    const Row rows[] = {{"open layer", false, 1}, {"locked layer", true, 0}};
    for (const Row& r : rows) {
        // The objects of earlier rows stay on the layer, so the selection is cleared to make the
        // count speak for this row's object alone.
        view->Selection().ClearSelection(1);
        layer->m_flags[CLayer::kEditable] = r.locked ? 0 : 1;
        CObject* obj = Line(0, 0);
        // The insertion succeeds on a locked layer as well. What the lock changes is that the
        // pasted object stays unselected.
        ASSERT_EQ(view->Editing().PlacePastedObjects(obj, 1), 1) << r.name;
        EXPECT_TRUE(PosOf(obj).object) << r.name;
        EXPECT_EQ(view->m_nSelCount, r.selCount) << r.name;
        EXPECT_EQ(IsSelected(obj), r.selCount == 1) << r.name;
    }
}

TEST_F(ViewInsertTest, ListAfterAnObjectLandsRightBehindIt) {
    CObject* first = Line(0, 0);
    CObject* last = Line(2000, 0);
    layer->AddObject(first);
    layer->AddObject(last);
    CObList list;
    CObject* a = Line(100, 0);
    CObject* b = Line(200, 0);
    list.AddTail(a);
    list.AddTail(b);
    const ObjectPos at = PosOf(first);
    // The insertion relies on a step opened by its caller. The single step counted below is this
    // one, although two objects went in.
    doc.SetUndoContext(1, 1002, 0);  // the paste command's step
    ASSERT_EQ(view->Editing().InsertObjectListAfter(list, at.layer, at.object), 1);
    EXPECT_TRUE(list.IsEmpty());
    std::vector<CObject*> order;
    for (POSITION p = layer->m_objects.GetHeadPosition(); p;) order.push_back(layer->m_objects.GetNext(p));
    // The list keeps its own order. Putting both objects directly behind the first in turn would
    // give first, b, a, last.
    EXPECT_EQ(order, (std::vector<CObject*>{first, a, b, last}));
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(view->m_nSelCount, 2);
}

TEST_F(ViewInsertTest, PastedListIsOneStepOfTheCallerAndSelected) {
    CObList list;
    list.AddTail(Line(0, 0));
    list.AddTail(Line(1000, 0));
    // The number given here comes back in the recorded step, so this insertion adds to the
    // caller's step. InsertPlacedObjects, by contrast, records 1003 with no context set.
    doc.SetUndoContext(1, 1002, 0);
    ASSERT_EQ(view->Editing().InsertObjectListAndSelect(list, 0), 1);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(layer->m_objects.GetCount(), 2);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1002);
    EXPECT_EQ(view->m_nSelCount, 2);
    EXPECT_FALSE(::IsRectEmpty(&view->m_rcSelection)) << "the frame stands round the pasted objects";
}

// ---------------------------------------------------------------- deletion

TEST_F(ViewInsertTest, DeleteSelectionNeedsASelectionAndIsOneStep) {
    // Without a selection the call returns 0 and must not leave an empty step in the undo list.
    EXPECT_EQ(view->Editing().DeleteSelection(0), 0);
    EXPECT_EQ(Steps(), 0);
    layer->AddObject(Line(0, 0));
    layer->AddObject(Line(1000, 0));
    CObject* kept = Line(5000, 5000);
    SelectAll();
    // At 5000 to 5500 this object lies inside the rectangle of SelectAll, so it escapes deletion
    // purely because it was not yet on the layer.
    layer->AddObject(kept);  // added after the selection was made
    ASSERT_EQ(view->m_nSelCount, 2);
    EXPECT_EQ(view->Editing().DeleteSelection(0), 1);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1004);
    EXPECT_EQ(LastStep()->m_nCommand, 32902);
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    EXPECT_EQ(layer->m_objects.GetHead(), kept);
    EXPECT_EQ(view->m_nSelCount, 0);
}

TEST_F(ViewInsertTest, EmptyStitchObjectsGoAndNothingElse) {
    // Three cases in one layer: a run with stitches, a run without any block, and an outline that
    // is no stitch object at all. The outline has no stitches either but must not be taken for an
    // empty one.
    CRun* full = NewRun({{0, 0}, {100, 0}});
    CRun* empty = NewRun({});
    CObject* line = Line(0, 0);
    layer->AddObject(full);
    layer->AddObject(empty);
    layer->AddObject(line);
    EXPECT_EQ(view->Editing().DeleteEmptyStitchObjects(), 1);
    std::vector<CObject*> left;
    for (POSITION p = layer->m_objects.GetHeadPosition(); p;) left.push_back(layer->m_objects.GetNext(p));
    // Compared as a sequence, which checks the order of the remaining objects as well as their
    // survival.
    EXPECT_EQ(left, (std::vector<CObject*>{full, line}));
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1004);
    EXPECT_EQ(std::string(LastStep()->m_strName), "删除");
}

TEST_F(ViewInsertTest, DeleteAtPassesOverPositionsThatNoLongerResolve) {
    auto* other = new CLayer(CString("other"));
    doc.m_layers.AddTail(other);
    CObject* gone = Line(0, 0);
    CObject* stays = Line(1000, 0);
    CObject* elsewhere = Line(2000, 0);
    layer->AddObject(gone);
    layer->AddObject(stays);
    other->AddObject(elsewhere);
    CObjectPosArray positions;
    positions.Add(PosOf(gone));
    // A node of the other layer under this layer's position names nothing here.
    positions.Add(ObjectPos{PosOf(stays).layer, PosOf(elsewhere).object});
    // The mismatched pair is passed over and does not stop the call: the valid position is still
    // deleted, in a single step.
    ASSERT_EQ(view->Editing().DeleteObjectsAt(positions), 1);
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    EXPECT_EQ(layer->m_objects.GetHead(), stays);
    EXPECT_EQ(other->m_objects.GetCount(), 1);
    ASSERT_EQ(Steps(), 1);
    // This path records number 1500, whereas DeleteSelection and DeleteEmptyStitchObjects record
    // 1004. The step name is the same as that of DeleteEmptyStitchObjects.
    EXPECT_EQ(LastStep()->m_nNumber, 1500);
    EXPECT_EQ(std::string(LastStep()->m_strName), "删除");
}

TEST_F(ViewInsertTest, DeleteAtIsUndoneAndRedone) {
    CObject* first = Line(0, 0);
    CObject* second = Line(1000, 0);
    CObject* third = Line(2000, 0);
    layer->AddObject(first);
    layer->AddObject(second);
    layer->AddObject(third);
    CObjectPosArray positions;
    // Both positions are collected before anything is deleted. A list position stays valid while
    // other nodes are removed, so deleting the first leaves the third reachable.
    positions.Add(PosOf(first));
    positions.Add(PosOf(third));
    ASSERT_EQ(view->Editing().DeleteObjectsAt(positions), 1);
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    ASSERT_NE(view->Editing().UndoLastStep(), 0);
    ASSERT_EQ(layer->m_objects.GetCount(), 3);
    // Index 1 shows that the first and third objects came back on their own sides of the second.
    // Restoring both at the tail would put the second at index 0.
    EXPECT_EQ(layer->m_objects.GetAt(layer->m_objects.FindIndex(1)), second);
    ASSERT_NE(view->Editing().RedoNextStep(), 0);
    ASSERT_EQ(layer->m_objects.GetCount(), 1);
    EXPECT_EQ(layer->m_objects.GetHead(), second);
}

TEST_F(ViewInsertTest, EmptyGroupsAreCollectedOnlyWithNothingSelected) {
    auto* group = new CGroup;
    // The group has a member, but that member has no stitches, and this already counts as an empty
    // group.
    group->AddObject(NewRun({}));
    layer->AddObject(group);
    CObject* line = Line(0, 0);
    layer->AddObject(line);
    CObjectPosArray positions, out;
    positions.Add(PosOf(group));
    positions.Add(PosOf(line));
    EXPECT_EQ(view->Editing().CollectEmptyGroups(positions, out), 1);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_EQ(out[0].object, PosOf(group).object);
    SelectAll();
    EXPECT_EQ(view->Editing().CollectEmptyGroups(positions, out), 0);
    // The array still held one entry from the call before, so the function must clear its output
    // even when it collects nothing.
    EXPECT_EQ(out.GetSize(), 0);
}

// ---------------------------------------------------------------- drop menu

TEST_F(ViewInsertTest, DropMenuOffersWhatTheTwoObjectsAllow) {
    // Client px at zoom 1: ten design units make one pixel.
    CObject* source = Line(0, 0);        // 0..50 px
    CObject* target = Line(1500, 1500);  // 150..200 px
    CObject* third = Line(3000, 0);
    layer->AddObject(source);
    layer->AddObject(target);
    layer->AddObject(third);
    struct Row {
        const char* name;
        // The first object replaces the selection (mode 0) and later ones are added (mode 3).
        int selected;  // how many objects, from the source on, are selected
        POINT release;  // design units
        std::vector<UINT> offered;
        bool hasTarget;
    };
    // The target spans 1500 to 2000, so a release at 1750 falls in its middle and 30000 hits
    // nothing. With three objects selected the target is still recorded, but the menu shrinks to
    // the commands offered over empty space.
    const Row rows[] = {
        {"polyline on polyline", 1, {1750, 1750}, {5027, 5028, 5037, 5044, 5052}, true},
        {"empty space", 1, {30000, 30000}, {5027, 5028, 5029}, false},
        {"three selected", 3, {1750, 1750}, {5027, 5028, 5029}, true},
    };
    for (const Row& r : rows) {
        view->Selection().ClearSelection(1);
        CObject* objs[] = {source, target, third};
        for (int i = 0; i < r.selected; ++i) {
            const ObjectPos p = PosOf(objs[i]);
            view->Selection().SelectObjectAtPosition(p.layer, p.object, i == 0 ? 0 : 3);
        }
        // Set after the selection loop, so that the current object is the source whatever
        // selecting did. The drop is expected to report it as its source even with three objects
        // selected.
        doc.SetCurrentPos(PosOf(source).layer, PosOf(source).object);
        view->Drop().m_dropDrag.start = {100, 100};
        POINT client = r.release;
        view->Viewport().DesignToDevice(client);
        EXPECT_EQ(view->Drop().ShowDropMenu(client), 0u) << r.name;
        EXPECT_EQ(driver.offered, r.offered) << r.name;
        // The expected end is the client pixel converted back, not the release point of the row,
        // because the conversion to whole pixels may round.
        POINT end = client;
        view->Viewport().DeviceToDesign(end);
        EXPECT_EQ(view->Drop().m_dropDrag.start.x, 100) << r.name;
        EXPECT_EQ(view->Drop().m_dropDrag.end.x, end.x) << r.name;
        EXPECT_EQ(view->Drop().m_dropDrag.end.y, end.y) << r.name;
        EXPECT_EQ(view->Drop().m_dropDrag.source, source) << r.name;
        EXPECT_EQ(view->Drop().m_dropDrag.target, r.hasTarget ? target : nullptr) << r.name;
    }
}

// ---------------------------------------------------------------- commands

TEST_F(ViewInsertTest, CapConversionNeedsATrapeziumAndBendsOnlyPointsInItsFan) {
    // The far third point is the control: it must stay where it is while at least one of the
    // others is bent.
    const std::vector<POINT> pts = {{5000, 2500}, {5000, 4000}, {90000, 90000}};
    CRun* run = NewRun({pts[0], pts[1], pts[2]});
    layer->AddObject(run);
    // Reads the points in stitching order through the container's walk. Both positions start null
    // and are set by BeginPointWalk.
    auto pointsOf = [&] {
        std::vector<POINT> out;
        POSITION block = nullptr, node = nullptr;
        run->m_stitch.BeginPointWalk(&block, &node);
        while (NeedlePoint* p = run->m_stitch.NextPointInWalk(&block, &node)) out.push_back({p->x, p->y});
        return out;
    };
    // POINT has no equality operator, so the coordinates are compared one by one.
    auto same = [](const std::vector<POINT>& a, const std::vector<POINT>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
        return true;
    };
    // The command works from the current object. With a run there instead of a trapezium it shows
    // one message and leaves the stitches untouched.
    doc.SetCurrentPos(PosOf(run).layer, PosOf(run).object);
    view->CommandGroups().Design().OnConvertToCapEmbroidery();
    EXPECT_EQ(driver.boxes.size(), 1u) << "no trapezium: a message";
    EXPECT_TRUE(same(pointsOf(), pts));

    auto* fan = new CTrapezia;
    fan->SetFromCorners(0, 0, 10000, 5000);
    fan->UpdateShape();
    layer->AddObject(fan);
    doc.SetCurrentPos(PosOf(fan).layer, PosOf(fan).object);
    std::vector<POINT> expected = pts;
    int mapped = 0;
    // The expected points come from the same mapping function the command is judged by, so the
    // test pins which points are bent and stored, not the arithmetic of the fan. The input is
    // passed as a copy because the result is written over p. The sum counts the points that were
    // mapped.
    for (POINT& p : expected) mapped += CTrapezia::MapPointIntoFan(POINT(p), &p, fan->m_fan);
    ASSERT_GT(mapped, 0);
    ASSERT_LT(mapped, 3) << "the far point lies outside the fan";
    // Cleared so that the modified flag checked at the end can come from nothing but the
    // conversion.
    doc.SetModifiedFlag(FALSE);
    view->CommandGroups().Design().OnConvertToCapEmbroidery();
    EXPECT_EQ(driver.boxes.size(), 1u);
    EXPECT_TRUE(same(pointsOf(), expected));
    // The object's extent follows its bent points, and the change is saved.
    RECT bounds = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    // The rectangle starts inside out, so the first point sets all four sides. The far point takes
    // part although it was not bent, which puts the right and bottom sides at 90000 or beyond.
    for (const POINT& p : expected) {
        bounds = {std::min<LONG>(bounds.left, p.x), std::min<LONG>(bounds.top, p.y),
                  std::max<LONG>(bounds.right, p.x), std::max<LONG>(bounds.bottom, p.y)};
    }
    const RECT& kept = run->m_stitch.GetBounds();
    EXPECT_EQ(kept.left, bounds.left);
    EXPECT_EQ(kept.top, bounds.top);
    EXPECT_EQ(kept.right, bounds.right);
    EXPECT_EQ(kept.bottom, bounds.bottom);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ViewInsertTest, StartPointTakesTheHandleWithinFivePixels) {
    // The option is a global. The loop uses EXPECT and not ASSERT, so a failing row still reaches
    // the line that restores it.
    const int saved = g_embroiderySysParams.bWSES_ShowKeyPt;
    g_embroiderySysParams.bWSES_ShowKeyPt = 1;
    // Stitch rectangle and extent are made equal, so the corner is the same whichever of the two
    // the handles are taken from.
    doc.m_rcStitch = {0, 0, 2000, 1000};
    doc.m_header.m_rcExtent = doc.m_rcStitch;
    struct Row {
        const char* name;
        int dxPixels;
        int code;
    };
    const Row rows[] = {{"3 px off the bottom-right corner", 3, 8}, {"6 px off", 6, 0}};
    for (const Row& r : rows) {
        POINT corner = {2000, 1000};
        view->Viewport().DesignToDevice(corner);
        // The offset is added in pixels and converted back: 3 px are 30 design units and within
        // reach, 6 px are 60 and beyond it.
        corner.x += r.dxPixels;
        view->Viewport().DeviceToDesign(corner);
        view->CommandGroups().Design().SetDesignStartPoint(corner.x, corner.y);
        EXPECT_EQ(doc.m_output.machine.bStartPoint, 1) << r.name;
        // The start point keeps the requested position and does not snap to the corner. The handle
        // is recorded by its code alone, and the second row shows that a miss resets that code to
        // 0.
        EXPECT_EQ(doc.m_output.machine.ptStart.x, corner.x) << r.name;
        EXPECT_EQ(doc.m_output.machine.nStartAlign, r.code) << r.name;
    }
    g_embroiderySysParams.bWSES_ShowKeyPt = saved;
}

TEST_F(ViewInsertTest, NoBlockHeadExists) {
    // Starts at a value other than 0 so that the function's own write can be seen.
    int hasOne = 7;
    EXPECT_FALSE(view->CommandGroups().Design().GetBlockHeadState(hasOne));
    EXPECT_EQ(hasOne, 0);
}

TEST(DropMask, ItemsFollowTheTwoObjects) {
    // Nothing here goes to a layer, so the smart pointers own the objects. The test needs no
    // window and does without the fixture.
    std::unique_ptr<CPolyLine> a(Line(0, 0)), b(Line(100, 0)), closed(Line(0, 0));
    closed->m_bClosed = 1;
    CCeed tatami;
    std::unique_ptr<CRun> run(NewRun({{0, 0}, {10, 0}}));
    CGroup g1, g2;
    struct Row {
        const char* name;
        const CObject* source;
        const CObject* target;
        int mask;
    };
    // The pair is ordered: source first, then target. Being closed widens the choice in both
    // roles: a closed outline dropped on a tatami adds four items to the two of an open one, and a
    // closed target adds the motif fill for a stitch object. Two groups or a missing target give
    // 0.
    const Row rows[] = {
        {"polyline on polyline", a.get(), b.get(), kDropCopyProperties | kDropDupFill | kDropJoinCurves},
        {"open outline on a tatami", a.get(), &tatami, kDropVectorTexture | kDropVectorPattern},
        {"closed outline on a tatami", closed.get(), &tatami,
         kDropVectorTexture | kDropVectorPattern | kDropSatinTexture | kDropStitchOutline | kDropTwillBoundary |
             kDropPatternBoundary},
        {"stitch object on a closed outline", run.get(), closed.get(), kDropDupFill | kDropMotifFill},
        {"stitch object on an open outline", run.get(), a.get(), kDropDupFill},
        {"group on group", &g1, &g2, 0},
        {"no target", a.get(), nullptr, 0},
    };
    for (const Row& r : rows) EXPECT_EQ(GetDropMask(r.source, r.target), r.mask) << r.name;
}

namespace {

// Keeps what the drop handed on to the paste.
class DropView : public CDrawingView {
public:
    // Takes the place of the real paste and notes the flag it was given. It reports success by
    // whether data came in, which lets the test see OnDrop pass that result on.
    int PasteOleObjectFromData(COleDataObject* data, int insertAfter) override {
        pasted.push_back(insertAfter);
        return data ? 1 : 0;
    }
    std::vector<int> pasted;
};

// A tool that holds marked stitches of its own.
class StitchMarkingTool : public CToolTable {
public:
    // Returning 1 says that the tool had something to delete. DeleteSelection must then stop and
    // leave the selected objects alone.
    int DeleteToolSelection(CDrawingView&) override {
        ++deleted;
        return 1;
    }
    int deleted = 0;
};

}  // namespace

TEST(ViewDrop, DroppedDataIsPastedWithTheModeFiveFlagAndTheFormatIsKnown) {
    DropView view;
    COleDataObject data;
    for (int flag : {0, 1}) {
        // The entry at index 5 is what OnDrop hands to the paste as insertAfter, so the recorded
        // values are expected to follow the loop: 0, then 1.
        view.CommandGroups().Modify().m_pasteModes[5] = flag;
        EXPECT_TRUE(view.OnDrop(&data, DROPEFFECT_COPY, CPoint(0, 0)));
    }
    // Checked before the drop without data, which may add another entry to the list.
    EXPECT_EQ(view.pasted, (std::vector<int>{0, 1}));
    EXPECT_FALSE(view.OnDrop(nullptr, DROPEFFECT_COPY, CPoint(0, 0)));
    EXPECT_NE(view.Drop().m_cfObjectDescriptor, 0u);
    // Windows returns the same id whenever a format name is registered again, so equal ids prove
    // that the drop registered this name.
    EXPECT_EQ(view.Drop().m_cfObjectDescriptor, RegisterClipboardFormat("Object Descriptor"));
}

TEST_F(ViewInsertTest, ToolSelectionIsDeletedBeforeObjects) {
    auto tool = std::make_unique<StitchMarkingTool>();
    // The view takes ownership of the tool, so a raw pointer is kept to read its counter. It is
    // valid while the view holds the tool.
    StitchMarkingTool* seen = tool.get();
    view->SetToolTable(std::move(tool));
    layer->AddObject(Line(0, 0));
    SelectAll();
    // With argument 1 the tool gets the first chance, and its success ends the command. The same
    // call with 0 goes to the selected objects, which are still there because the tool consumed
    // the first one.
    EXPECT_EQ(view->Editing().DeleteSelection(1), 1);
    EXPECT_EQ(seen->deleted, 1);
    EXPECT_EQ(layer->m_objects.GetCount(), 1) << "the objects stay";
    EXPECT_EQ(view->Editing().DeleteSelection(0), 1);
    EXPECT_TRUE(layer->m_objects.IsEmpty());
}

}  // namespace test_file_view_viewinsert_test
