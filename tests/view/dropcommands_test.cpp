// The drop menu after a right-button drag of the selection: what it offers,
// copy and move by the drag vector, and the copy fill, motif fill and curve
// join made of the dragged object and the one it was released on, each one
// undo step that gives both objects back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/settings.h"
#include "library/motif.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/shapes/point.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/keystate.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "view/drawingview.h"
#include "tests/view/viewframe.h"
#include "tests/support/workbuffer.h"

namespace test_file_view_dropcommands_test {


// Answers the drop menu with a set command and keeps what it offered.
class MenuDriver : public stitchora::win::TestDriver {
public:
    // Stands in for the user at the popup menu. The ids are kept in menu order, so a test that
    // compares them checks order as well as content, and clearing first means only the last menu
    // shown is held.
    UINT ChoosePopupItem(const CMenu& menu) override {
        offered.clear();
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) offered.push_back(menu.GetMenuItemID(i));
        return choose;
    }
    // Answers with OK at once, so a command that asks something never waits for a person.
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest&) override { return IDOK; }
    // The command handed back as the user's choice. It stays 0, meaning nothing picked, unless a
    // test sets it before the drag.
    UINT choose = 0;
    std::vector<UINT> offered;
};

// Builds a run from one needle stitch block holding the given design points. The header bounds are
// copied from the stitch bounds, so that copy has to come after the recalculation. The caller owns
// the run until it is added to the layer.
CRun* NewRun(std::initializer_list<POINT> pts) {
    auto* run = new CRun;
    run->m_stitch.Blocks().AddTail(new CNeedleStitch(pts.begin(), static_cast<int>(pts.size()), 0));
    run->m_stitch.RecalcFlags();
    run->m_stitch.RecalcBounds();
    run->m_header.bounds = run->m_stitch.GetBounds();
    return run;
}

// Makes a closed polygon 1000 wide and 800 high from its base corner: Triangle(1000, 1000) has
// nodes (1000, 1000), (2000, 1000) and (1500, 1800).
CPolygon* Triangle(int x, int y) {
    auto* p = new CPolygon;
    for (POINT pt : {POINT{x, y}, POINT{x + 1000, y}, POINT{x + 500, y + 800}})
        p->m_nodes.AddTail(CurveNode(pt.x, pt.y, 0, 0));
    // The closed flag joins the last node to the first, so the first point is not repeated in the
    // list.
    p->m_bClosed = 1;
    p->RecalcBoundsFromNodes(TRUE);
    return p;
}

CPolyLine* OpenLine(std::initializer_list<POINT> pts) { return new CPolyLine(pts.begin(), static_cast<int>(pts.size())); }

// The rectangle starts zeroed, so the result is defined even if nothing is written to it.
RECT RectOf(const CObject* obj) {
    RECT r = {};
    GetObjectRect(obj, r);
    return r;
}

class DropCommandsTest : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    // The driver goes in before the frame opens, so a message box raised while opening is already
    // answered. The previous driver and hit mode are kept for TearDown.
    void SetUp() override {
        oldDriver = stitchora::win::SetTestDriver(&driver);
        savedHitMode = m_nHitObjectMode;
        m_nHitObjectMode = 0;  // objects are hit inside their rectangles
        OpenFrame();
        // A fixed scroll position makes a design point map to the window from the same origin in
        // each test.
        view->ScrollToPosition(CPoint(0, 0));
    }
    // Undoes SetUp in reverse: the frame closes while the driver is still installed, then the hit
    // mode and the old driver go back for the tests that follow.
    void TearDown() override {
        CloseFrame();
        m_nHitObjectMode = savedHitMode;
        stitchora::win::SetTestDriver(oldDriver);
    }
    // The object must already be in the document, because it is selected through the layer and
    // object positions looked up for it.
    void SelectAlone(CObject* obj) {
        view->Selection().ClearSelection(1);
        const ObjectPos pos = doc.FindObjectPos(obj);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 0);
    }
    // The point is taken by value and converted in place, so the caller's design point is
    // unchanged. Device coordinates are whole pixels, so converting back later need not give
    // exactly the same design point.
    POINT Win(POINT design) {
        view->Viewport().DesignToDevice(design);
        return design;
    }
    // SendMessage returns only after the view has handled the message, so a test can look at the
    // result on its next line.
    void Mouse(UINT msg, POINT p, UINT flags) { view->SendMessage(msg, flags, MAKEPOINTLPARAM(p.x, p.y)); }
    // The right button pressed on the selection at one design point and
    // released at another, as a person drags it; the menu answers with the
    // driver's command.
    void RightDrag(POINT from, POINT to) {
        // Both ends are converted before the first message goes out, so they share one view
        // position.
        const POINT a = Win(from), b = Win(to);
        Mouse(WM_RBUTTONDOWN, a, MK_RBUTTON);
        // Two moves, one through the midpoint, let the view see a drag under way before the
        // release.
        Mouse(WM_MOUSEMOVE, POINT{(a.x + b.x) / 2, (a.y + b.y) / 2}, MK_RBUTTON);
        Mouse(WM_MOUSEMOVE, b, MK_RBUTTON);
        // The flags are 0 because a button-up message reports the buttons still held, and the
        // right one no longer is.
        Mouse(WM_RBUTTONUP, b, 0);
    }
    // The drag record as the drop menu leaves it, without the menu.
    void Dropped(CObject* source, CObject* target, POINT start, POINT end) {
        // The source becomes the sole selection, as it would be after a real drag. The target may
        // be nullptr, which stands for a release over empty space.
        SelectAlone(source);
        const ObjectPos s = doc.FindObjectPos(source);
        const ObjectPos t = doc.FindObjectPos(target);
        DropDragRecord& d = view->Drop().m_dropDrag;
        // Starting from a fresh record keeps settings of an earlier row, such as constrain, from
        // leaking into this drop.
        d = DropDragRecord();
        // The points are stored as exact design units with no trip through pixels, so tests using
        // this helper can compare positions exactly.
        d.start = start;
        d.end = end;
        d.sourceLayerPos = s.layer;
        d.sourceObjectPos = s.object;
        // The record names each object twice, by position and by pointer. The refusal test below
        // makes the two disagree.
        d.source = source;
        d.targetLayerPos = t.layer;
        d.targetObjectPos = t.object;
        d.target = target;
    }
    // Steps done; an undone step waits in the list for redo.
    int Steps() const { return view->Editing().m_nUndoDone; }
    // Type codes in drawing order let a test check what an undo brought back, and where, without
    // relying on object addresses.
    std::vector<int> Types() const {
        std::vector<int> out;
        for (CObject* obj : Objects()) out.push_back(GetObjectType(obj));
        return out;
    }
    int Undo() { return view->Editing().UndoLastStep(); }

    // As members, the buffer and the driver are built before SetUp and destroyed after TearDown,
    // so both outlast the frame.
    ScopedWorkBuffer workBuffer{size_t{1} << 22};
    MenuDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    int savedHitMode = 0;
};

// ---------------------------------------------------------------- the menu

TEST_F(DropCommandsTest, TheMenuOffersWhatTheTwoObjectsAllow) {
    // Source and target are factories, not objects, because a row's objects go to the layer and
    // are deleted when the next row starts.
    struct Row {
        const char* name;
        CObject* (*source)();
        CObject* (*target)();
        POINT release;
        std::vector<UINT> offered;
    };
    // The casts give each lambda the exact return type the function pointers need. Releasing at
    // (5000, 2000) hits the middle of the target's rectangle, while (20000, 20000) is outside both
    // objects. 5027 and 5028 are expected in each row, 5029 only over empty space.
    const Row rows[] = {
        {"polygon onto tatami", [] { return static_cast<CObject*>(Triangle(1000, 1000)); },
         [] { return static_cast<CObject*>(new CCeed); }, {5000, 2000},
         {5027, 5028, 5030, 5032, 5031, 5034, 5035, 5036}},
        {"run onto rectangle", [] { return static_cast<CObject*>(NewRun({{1000, 1200}, {1800, 1200}})); },
         [] { return static_cast<CObject*>(new CRectangle(4000, 1000, 6000, 3000)); }, {5000, 2000},
         {5027, 5028, 5044, 5045}},
        {"onto empty space", [] { return static_cast<CObject*>(Triangle(1000, 1000)); },
         [] { return static_cast<CObject*>(new CRectangle(4000, 1000, 6000, 3000)); }, {20000, 20000},
         {5027, 5028, 5029}},
    };
    for (const Row& r : rows) {
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        // The old objects were deleted straight from the layer and not through the selection, so
        // the count is reset by hand.
        view->m_nSelCount = 0;
        CObject* source = Add(r.source());
        CObject* target = r.target();
        // The tatami is hit inside the rectangle its header gives.
        if (GetObjectType(target) == 209) static_cast<CCeed*>(target)->m_header.bounds = RECT{4000, 1000, 6000, 3000};
        Add(target);
        SelectAlone(source);
        // Without this, a row whose drag showed no menu could pass on the previous row's list.
        driver.offered.clear();
        const RECT s = RectOf(source);
        // The drag starts at the middle of the source's rectangle, about (1500, 1400) for the
        // triangle, where the hit mode set in SetUp finds it.
        RightDrag(POINT{(s.left + s.right) / 2, (s.top + s.bottom) / 2}, r.release);
        EXPECT_EQ(driver.offered, r.offered) << r.name;
        // The driver still answers 0 here, so merely showing the menu must record no step.
        EXPECT_EQ(Steps(), 0) << r.name;
    }
}

// ---------------------------------------------------------------- copy and move

TEST_F(DropCommandsTest, CopyHereFromTheMenuCopiesByTheDragVectorAsOneStep) {
    CObject* box = Add(new CRectangle(1000, 1000, 2000, 1500));
    SelectAlone(box);
    // Set before the drag, because the menu is answered inside RightDrag.
    driver.choose = 5027;
    RightDrag(POINT{1500, 1200}, POINT{4500, 3200});
    ASSERT_EQ(driver.offered, (std::vector<UINT>{5027, 5028, 5029}));
    const std::vector<CObject*> objects = Objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], box);
    const RECT moved = RectOf(objects[1]);
    // The mouse points went through whole pixels, so the recorded vector is only near (3000,
    // 2000), hence the tolerance of 20. The copy itself must follow the recorded vector exactly.
    const DropDragRecord& drag = view->Drop().m_dropDrag;
    const POINT v = {drag.end.x - drag.start.x, drag.end.y - drag.start.y};
    EXPECT_NEAR(v.x, 3000, 20);
    EXPECT_NEAR(v.y, 2000, 20);
    EXPECT_EQ(moved.left, 1000 + v.x);
    EXPECT_EQ(moved.top, 1000 + v.y);
    EXPECT_EQ(RectOf(box).left, 1000);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1002);
    EXPECT_EQ(std::string(LastStep()->m_strName), "拷贝于此");
    ASSERT_TRUE(Undo());
    // Comparing pointers shows that the original box itself stayed and only the copy went.
    EXPECT_EQ(Objects(), std::vector<CObject*>{box});
}

TEST_F(DropCommandsTest, CopyAndMoveHereTakeTheVectorOrItsNearest45DegreeDirection) {
    struct Row {
        const char* name;
        UINT command;
        int constrain;
        int step;
        const char* stepName;
        POINT at;  // where the moved or copied box's corner lands
        size_t count;
    };
    // The vector is (300, 120), so a free drop puts the corner at (1300, 1120). Its angle is about
    // 21.8 degrees, just under the 22.5 where the diagonal would become nearest, so the
    // constrained copy keeps only the horizontal part and lands at (1300, 1000).
    const Row rows[] = {
        {"copy", 5027, 0, 1002, "拷贝于此", {1300, 1120}, 2},
        {"constrained copy", 5027, 1, 1002, "拷贝于此", {1300, 1000}, 2},
        // A pure translation keeps snapshots of the moved objects, as every
        // axis-aligned transform does.
        {"move", 5028, 0, 4, "移动于此", {1300, 1120}, 1},
    };
    for (const Row& r : rows) {
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        view->m_nSelCount = 0;
        CObject* box = Add(new CRectangle(1000, 1000, 2000, 1500));
        Dropped(box, nullptr, POINT{1500, 1200}, POINT{1800, 1320});
        // Has to follow Dropped, which resets the whole record.
        view->Drop().m_dropDrag.constrain = r.constrain;
        // Steps pile up over the rows, so each row is measured against the count it started with.
        const int steps = Steps();
        Command(r.command);
        ASSERT_EQ(Objects().size(), r.count) << r.name;
        // The last object is the copy after a copy, and the box itself after a move.
        const RECT got = RectOf(Objects().back());
        EXPECT_EQ(got.left, r.at.x) << r.name;
        EXPECT_EQ(got.top, r.at.y) << r.name;
        ASSERT_EQ(Steps(), steps + 1) << r.name;
        EXPECT_EQ(LastStep()->m_nNumber, r.step) << r.name;
        EXPECT_EQ(std::string(LastStep()->m_strName), r.stepName) << r.name;
    }
}

// An undone step waiting for its redo is dropped when the copy records its
// own; the copy's step still carries the drop's name.
TEST_F(DropCommandsTest, CopyHereAfterAnUndoneStepIsOneNamedStep) {
    CObject* box = Add(new CRectangle(1000, 1000, 2000, 1500));
    // One record in the list with a done count of 0 is exactly a step that was undone and can
    // still be redone.
    view->Editing().m_undoList.AddTail(new CUndoRecord(0));
    view->Editing().m_nUndoDone = 0;
    Dropped(box, nullptr, POINT{1500, 1200}, POINT{1800, 1320});
    Command(5027);
    ASSERT_EQ(Objects().size(), 2u);
    // A count of 2 would mean the waiting step had survived beside the new one.
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), 1);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1002);
    EXPECT_EQ(std::string(LastStep()->m_strName), "拷贝于此");
}

TEST_F(DropCommandsTest, CopyHereGoesBehindTheCurrentStitchAsOneStepWhenTheOptionIsOn) {
    CObject* a = Add(NewRun({{1000, 1000}, {1100, 1000}, {1200, 1000}}));
    CObject* b = Add(NewRun({{3000, 1000}, {3100, 1000}, {3200, 1000}}));
    view->m_cursor.Reset(0);
    ASSERT_TRUE(view->m_cursor.PlaceOnObjectStitch(&static_cast<CRun*>(a)->m_stitch, 0, 0, 0));
    // Start-up registers the program's own clipboard format, which the
    // move behind the current stitch goes through.
    g_cfDrawing = static_cast<WORD>(RegisterClipboardFormat("CF_KVD_DRAWING"));
    // The old mode is saved here and put back right after the command, before any assertion can
    // leave the test early.
    const int keptMode = view->CommandGroups().Modify().m_pasteModes[5];
    view->CommandGroups().Modify().m_pasteModes[5] = 1;
    Dropped(b, nullptr, POINT{3100, 1000}, POINT{3100, 3000});
    Command(5027);
    view->CommandGroups().Modify().m_pasteModes[5] = keptMode;
    // a is cut at its current (first) stitch and the copy sewn in between.
    const std::vector<CObject*> objects = Objects();
    // The expected order is the first stitch of a, the copy with 3 stitches, the rest of a, then
    // b. The rest starts at x 1000 again, so the stitch at the cut is found in both parts of a.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(GetGroupOrStitchCount(objects[0]), 1);
    EXPECT_EQ(GetGroupOrStitchCount(objects[1]), 3) << "the copy of b";
    EXPECT_EQ(GetGroupOrStitchFirstPoint(objects[2])->x, 1000) << "the rest of a";
    EXPECT_EQ(objects[3], b);
    EXPECT_EQ(Steps(), 1) << "copy, cut and paste are one step";
    ASSERT_TRUE(Undo());
    const std::vector<CObject*> after = Objects();
    ASSERT_EQ(after.size(), 2u);
    // Back to 3 stitches, so undo has also healed the cut and not just removed the copy.
    EXPECT_EQ(GetGroupOrStitchCount(after[0]), 3);
    EXPECT_EQ(after[1], b);
}

TEST_F(DropCommandsTest, CopyPropertiesGivesTheTargetTheSourcesParametersAsOneStep) {
    const POINT line1[] = {{1000, 3000}, {2000, 3500}};
    const POINT line2[] = {{4000, 3000}, {5000, 3500}};
    auto* source = new CPolyLine(line1, 2);
    auto* target = new CPolyLine(line2, 2);
    // Only the source is given this value; the target must receive it from the command.
    source->m_nVertexType = 2;
    Add(source);
    Add(target);
    Dropped(source, target, POINT{1500, 3250}, POINT{4500, 3250});
    Command(5037);
    EXPECT_EQ(target->m_nVertexType, 2);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 300);
    EXPECT_EQ(LastStep()->m_nCommand, 5037);
    EXPECT_EQ(std::string(LastStep()->m_strName), "拷贝属性");
}

// ---------------------------------------------------------------- new objects of two

TEST_F(DropCommandsTest, DupFillTakesTheRunsPlaceWithBaseLengthsOfItsReferenceLine) {
    // The run's ends lie 1000 design units apart: 10 mm.
    struct Row {
        const char* name;
        // Both orders matter: when the target lies before the run, taking it out shifts the run's
        // index, yet the fill must still land between the two neighbours.
        bool targetFirst;
    };
    for (const Row& r : {Row{"target before the run", true}, Row{"target after the run", false}}) {
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        view->m_nSelCount = 0;
        CObject* rect = new CRectangle(4000, 1000, 6000, 3000);
        // The ends are at x 1000 and 2000, so the reference line is 1000 units, or 10.0 mm, which
        // is what step and spacing must show. The uneven middle stitch at 1600 would expose a
        // measure of one segment, 600 or 400.
        CObject* run = NewRun({{1000, 1200}, {1600, 1200}, {2000, 1200}});
        if (r.targetFirst) Add(rect);
        CObject* before = Add(new CRectangle(100, 100, 200, 200));
        Add(run);
        CObject* after = Add(new CRectangle(300, 300, 400, 400));
        if (!r.targetFirst) Add(rect);
        Dropped(run, rect, POINT{1500, 1200}, POINT{5000, 2000});
        const int steps = Steps();
        Command(5044);
        const std::vector<CObject*> objects = Objects();
        // Four objects less the run and the rectangle, plus the fill, make three.
        ASSERT_EQ(objects.size(), 3u) << r.name;
        EXPECT_EQ(objects[0], before) << r.name;
        EXPECT_EQ(objects[2], after) << r.name;
        auto* fill = dynamic_cast<CDupFill*>(objects[1]);
        ASSERT_NE(fill, nullptr) << r.name;
        EXPECT_DOUBLE_EQ(fill->m_params.step, 10.0) << r.name;
        EXPECT_DOUBLE_EQ(fill->m_params.spacing, 10.0) << r.name;
        // The rectangle leaves the layer and serves as the fill's guide; it is checked by type,
        // not by address.
        EXPECT_EQ(GetObjectType(fill->GetGuideOfRole(1)), CRectangle::kTypeCode) << r.name;
        ASSERT_FALSE(fill->m_patterns.IsEmpty()) << r.name;
        EXPECT_NE(dynamic_cast<CMotif*>(fill->m_patterns.GetHead()), nullptr) << r.name;
        EXPECT_EQ(view->m_nSelCount, 1) << r.name;
        ASSERT_EQ(Steps(), steps + 1) << r.name;
        EXPECT_EQ(LastStep()->m_nNumber, 1402) << r.name;
        EXPECT_EQ(LastStep()->m_nCommand, 5044) << r.name;
        EXPECT_EQ(std::string(LastStep()->m_strName), "拖放创建复版") << r.name;
        ASSERT_TRUE(Undo()) << r.name;
        // 6 is the code of a rectangle and 201 that of a run, so the position of 201 shows that
        // undo put the run back in its old slot.
        const std::vector<int> back = r.targetFirst ? std::vector<int>{6, 6, 201, 6} : std::vector<int>{6, 201, 6, 6};
        EXPECT_EQ(Types(), back) << r.name;
    }
}

TEST_F(DropCommandsTest, ARunDraggedOntoARectangleBecomesItsCopyFillFromTheMenu) {
    CObject* run = Add(NewRun({{1000, 1200}, {1600, 1200}, {2000, 1200}}));
    Add(new CRectangle(4000, 1000, 6000, 3000));
    SelectAlone(run);
    driver.choose = 5044;
    // The same fill as in the test above, but reached through real mouse messages and the menu
    // answer instead of a prepared record.
    RightDrag(POINT{1500, 1200}, POINT{5000, 2000});
    ASSERT_EQ(Objects().size(), 1u);
    auto* fill = dynamic_cast<CDupFill*>(Objects()[0]);
    ASSERT_NE(fill, nullptr);
    EXPECT_DOUBLE_EQ(fill->m_params.step, 10.0);
    EXPECT_EQ(view->m_nSelCount, 1);
    EXPECT_EQ(Steps(), 1);
}

TEST_F(DropCommandsTest, MotifFillStandsInTheRunsPlaceWithPointsOutsideTheCorners) {
    CObject* first = Add(new CRectangle(100, 100, 200, 200));
    CObject* run = Add(NewRun({{1000, 1200}, {1400, 1300}, {1800, 1200}}));
    CObject* rect = Add(new CRectangle(4000, 1000, 6000, 3000));
    Dropped(run, rect, POINT{1500, 1200}, POINT{5000, 2000});
    Command(5045);
    const std::vector<CObject*> objects = Objects();
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], first);
    auto* fill = dynamic_cast<CMotifFill*>(objects[1]);
    ASSERT_NE(fill, nullptr);
    EXPECT_NE(fill->GetGuideOfRole(1), nullptr);
    const auto* entry = dynamic_cast<const CPOINT*>(fill->GetGuideOfRole(13));
    const auto* exit = dynamic_cast<const CPOINT*>(fill->GetGuideOfRole(14));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(exit, nullptr);
    const RECT box = {4000, 1000, 6000, 3000};
    // The points lie 10 units outside opposite corners: entry at (3990, 990) and exit at (6010,
    // 3010).
    EXPECT_EQ(entry->m_x, box.left - 10);
    EXPECT_EQ(entry->m_y, box.top - 10);
    EXPECT_EQ(exit->m_x, box.right + 10);
    EXPECT_EQ(exit->m_y, box.bottom + 10);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1402);
    EXPECT_EQ(LastStep()->m_nCommand, 5045);
    EXPECT_EQ(std::string(LastStep()->m_strName), "拖放创建主题花纹填充");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Types(), (std::vector<int>{6, 201, 6}));
}

TEST_F(DropCommandsTest, TwoOpenCurvesJoinIntoOneAtTheDraggedCurvesPlace) {
    CObject* target = Add(OpenLine({{0, 0}, {1000, 0}, {1000, 1000}}));
    CObject* between = Add(new CRectangle(3000, 3000, 3500, 3500));
    CObject* source = Add(OpenLine({{5000, 0}, {6000, 500}}));
    Add(new CRectangle(8000, 8000, 8500, 8500));
    Dropped(source, target, POINT{5500, 250}, POINT{1000, 500});
    Command(5052);
    const std::vector<CObject*> objects = Objects();
    // The two curves give way to one, leaving three of the four objects. With the target gone from
    // the front, the dragged curve's place is index 1, between the two rectangles.
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0], between);
    auto* joined = dynamic_cast<CCurve*>(objects[1]);
    ASSERT_NE(joined, nullptr);
    // The target's three nodes, then the source moved on to its end.
    ASSERT_EQ(joined->m_nodes.GetCount(), 4);
    // The source runs from (5000, 0) to (6000, 500), an offset of (1000, 500). Added to the
    // target's end at (1000, 1000) it gives (2000, 1500). The shared joint is stored once, so 3
    // and 2 nodes make 4, not 5.
    EXPECT_EQ(joined->m_nodes.GetTail().x, 1000 + 1000);
    EXPECT_EQ(joined->m_nodes.GetTail().y, 1000 + 500);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1402);
    EXPECT_EQ(LastStep()->m_nCommand, 5052);
    EXPECT_EQ(std::string(LastStep()->m_strName), "曲线连接");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Objects().size(), 4u);
    EXPECT_EQ(GetObjectType(Objects()[0]), GetObjectType(target));
    EXPECT_EQ(GetObjectType(Objects()[2]), GetObjectType(source));
    // Redo must rebuild the joined curve from the step, with the same object count and nodes as
    // the first time.
    ASSERT_TRUE(view->Editing().RedoNextStep());
    ASSERT_EQ(Objects().size(), 3u);
    EXPECT_EQ(static_cast<CCurve*>(Objects()[1])->m_nodes.GetCount(), 4);
}

TEST_F(DropCommandsTest, CombiningDropsRefuseAStaleRecordOrASelectionOfTwo) {
    CObject* run = Add(NewRun({{1000, 1200}, {2000, 1200}}));
    CObject* rect = Add(new CRectangle(4000, 1000, 6000, 3000));
    CObject* other = Add(new CRectangle(8000, 1000, 9000, 3000));
    // Each value breaks one condition of an otherwise valid drop: a single selection, a target
    // position that matches its pointer, and a target at all.
    enum Spoil { kTwoSelected, kTargetMoved, kNoTarget };
    struct Row {
        const char* name;
        Spoil spoil;
    };
    const Row rows[] = {
        {"two selected", kTwoSelected},
        {"target position holds another object", kTargetMoved},
        {"no target", kNoTarget},
    };
    for (const Row& r : rows) {
        for (UINT command : {5044u, 5045u, 5052u}) {
            // Rebuilding the record and the selection for each command keeps one row's damage from
            // reaching the next.
            Dropped(run, rect, POINT{1500, 1200}, POINT{5000, 2000});
            const ObjectPos o = doc.FindObjectPos(other);
            if (r.spoil == kTwoSelected) view->Selection().SelectObjectAtPosition(o.layer, o.object, 3);
            // The position now leads to other while the pointer still names rect.
            if (r.spoil == kTargetMoved) view->Drop().m_dropDrag.targetObjectPos = o.object;
            // Only the pointer is cleared; the positions still lead to the rectangle.
            if (r.spoil == kNoTarget) view->Drop().m_dropDrag.target = nullptr;
            Command(command);
            // The same three pointers in the same order mean that nothing was removed, replaced or
            // moved in the list.
            EXPECT_EQ(Objects(), (std::vector<CObject*>{run, rect, other})) << r.name << " " << command;
            EXPECT_EQ(Steps(), 0) << r.name << " " << command;
        }
    }
}

}  // namespace test_file_view_dropcommands_test
