// The star tool and the special-shape tools, driven with the mouse and the
// keys a person gives, offscreen.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "document/objectparamset.h"
#include "document/undorecord.h"
#include "foundation/devsettings.h"
#include "foundation/units.h"
#include "objects/curves/arc3.h"
#include "objects/shapes/circle.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/stitchrun.h"
#include "platform/win/keystate.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/specialshape.h"
#include "view/drawingview.h"
#include "view/tools/punching/specialshapetools.h"
#include "tests/view/punchtest.h"

namespace test_file_view_specialshapetools_test {

using namespace punchtest;

// Clicks, moves, keys and menu commands drive three tools that build a figure from a few points. A
// figure under input belongs to the current tool; finishing it puts one or more objects in the
// layer with undo steps, and cancelling leaves both untouched. The star tool needs two presses.
// The special arc and special stitch tools read their kind from a stored default, which a command
// or a test sets before the first click. That default and several globals outlive a single input,
// so the fixtures save and restore what they change.
constexpr int kToolStar = 50;
constexpr int kToolSpecialArc = 54;
constexpr int kToolSpecialStitch = 55;

class ShapeToolTest : public PunchToolTest {
protected:
    void SetUp() override {
        PunchToolTest::SetUp();
        savedUnit = g_nDisplayUnit;
        // The prompt test expects lengths with the millimetre word behind them, so the unit is
        // fixed whatever an earlier test left.
        g_nDisplayUnit = kUnitMM;
    }
    void TearDown() override {
        g_nDisplayUnit = savedUnit;
        PunchToolTest::TearDown();
    }
    void Send(UINT message, int x, int y, UINT flags = 0) {
        view->SendMessage(message, flags, MAKEPOINTLPARAM(x, y));
    }
    // Both halves go through the view here, so the view's own handling of the right button is part
    // of what is tested.
    void RightClick(int x, int y) {
        Send(WM_RBUTTONDOWN, x, y, MK_RBUTTON);
        Send(WM_RBUTTONUP, x, y);
    }
    const CUndoRecord* LastStep() const {
        return view->Editing().m_undoList.IsEmpty() ? nullptr : static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail());
    }
    // The circle or shape under input of the current tool, or null.
    const CCircle* StarCircle() {
        // The tool is looked up on each call. Once a finished star has handed over to another tool
        // the cast fails, and null then means that no star is under input.
        auto* star = dynamic_cast<CStarTool*>(view->Tools().GetCurrentTool());
        return star ? star->Circle() : nullptr;
    }
    const CSpecialShape* Special() {
        auto* tool = dynamic_cast<CSpecialShapeTool*>(view->Tools().GetCurrentTool());
        return tool ? tool->Shape() : nullptr;
    }
    int savedUnit = kUnitMM;
};

// The coordinates become double before the subtraction, so distant points cannot overflow an
// integer.
double Distance(POINT a, POINT b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

TEST_F(ShapeToolTest, StarInsertsOneAstroidShapeAroundTheCircleThroughTheSecondPress) {
    struct Case {
        const char* name;
        bool moveFirst;
    };
    const Case cases[] = {{"press, release, move, press", true}, {"press, release, press", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        // Set again in each round, because a finished star leaves the running stitch as the tool.
        view->m_nTool = kToolStar;
        // The objects are deleted between rounds but the undo list is not, so the steps are
        // counted from here.
        const int steps = Steps();
        Click(100, 100);
        ASSERT_NE(StarCircle(), nullptr);
        EXPECT_EQ(Objects(), 0);
        // The move stops about 71 pixels from the centre, while the press that follows is about 58
        // pixels away (50 across, 30 down). A radius taken from the move would therefore stand
        // out.
        if (c.moveFirst) Send(WM_MOUSEMOVE, 170, 90);
        // The second press fixes the radius where it is, not where the
        // pointer last moved.
        Send(WM_LBUTTONDOWN, 150, 130, MK_LBUTTON);
        Send(WM_LBUTTONUP, 150, 130);

        ASSERT_EQ(Objects(), 1);
        EXPECT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStep()->m_nNumber, 1000);
        auto* star = dynamic_cast<CAstroidShape*>(Inserted());
        ASSERT_NE(star, nullptr);
        ASSERT_EQ(star->CountGuidesOfRole(1), 1);
        const auto* circle = dynamic_cast<const CCircle*>(star->GetGuideOfRole(1));
        ASSERT_NE(circle, nullptr);
        const POINT centre = Design(100, 100);
        EXPECT_EQ(circle->m_cx, centre.x);
        EXPECT_EQ(circle->m_cy, centre.y);
        // Points are rounded to whole design units, so the radius may differ by up to one.
        EXPECT_NEAR(circle->m_radius, Distance(centre, Design(150, 130)), 1.0);
        EXPECT_EQ(StarCircle(), nullptr);
        EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(CAstroidShape::kType), nullptr);
        // The tool holds the mouse capture while the radius is dragged, and a capture left behind
        // would keep sending mouse input to the view.
        EXPECT_NE(CWnd::GetCapture(), view);
        EXPECT_EQ(view->m_nTool, kToolRun) << "the running stitch follows by the option";
    }
}

TEST_F(ShapeToolTest, StarPromptsCentreAndRadiusAndEscInsertsNothing) {
    view->m_nTool = kToolStar;
    Click(100, 100);
    view->Tools().GetCurrentTool()->OnMove(0, {160, 100});
    const POINT centre = Design(100, 100);
    // The -1 stands for a missing circle, so the check below fails where a null pointer would
    // crash the test.
    const double radius = StarCircle() ? StarCircle()->m_radius : -1;
    EXPECT_NEAR(radius, Distance(centre, Design(160, 100)), 1.0);
    // The text gives the centre as (x, y) and then the radius. It is built with
    // FormatDisplayLength, so the check covers the wording and the values without fixing the
    // number of decimals.
    const std::string expected = std::string("圆心(") + std::string(FormatDisplayLength(centre.x, true)) + "," +
                                 std::string(FormatDisplayLength(centre.y, true)) + "),半径" +
                                 std::string(FormatDisplayLength(radius, true)) + "毫米";
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), expected);
    // A right release while the radius is dragged belongs to the circle.
    EXPECT_EQ(view->Tools().GetCurrentTool()->OnRightRelease(0, {160, 100}), 1);

    Key(VK_ESCAPE);
    EXPECT_EQ(StarCircle(), nullptr);
    EXPECT_EQ(Objects(), 0);
    EXPECT_EQ(Steps(), 0);
    EXPECT_NE(CWnd::GetCapture(), view);
    // The tool is idle again: the next press starts a new circle.
    Click(120, 120);
    EXPECT_NE(StarCircle(), nullptr);
    // The second circle is cancelled too, so the test does not end with an input still open.
    Key(VK_ESCAPE);
}

TEST_F(ShapeToolTest, SpecialArcKindsFinishOrCancelByTheirPoints) {
    enum Ending { kNone, kEnter, kRight };
    struct Case {
        UINT command;  // chooses tool 54 and the kind
        int clicks;
        Ending ending;
        int insertedType;  // 0: nothing inserted
    };
    // The right button means different things by kind: after two points it finishes the elliptic
    // ring (33070) but drops the arc (33063), which still needs its third. The rows with three
    // clicks end by themselves, without a key or a right click.
    const Case cases[] = {
        {33065, 3, kNone, CCircle::kTypeCode},  // three points: circle
        {33063, 3, kNone, CArc3::kTypeCode},    // start, centre, end: the third click finishes
        {33063, 2, kRight, 0},                  // right click after two cancels the arc
        {33070, 2, kRight, CCircle::kTypeCode}, // the elliptic ring takes two points with the right button
        {33064, 1, kEnter, 0},                  // Enter after one click builds nothing
    };
    const POINT points[] = {{60, 60}, {140, 60}, {100, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + " after " + std::to_string(c.clicks));
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        const int steps = Steps();
        // The command selects the tool and sets the kind, so each row starts afresh whatever the
        // last one left.
        view->SendMessage(WM_COMMAND, c.command);
        ASSERT_EQ(view->m_nTool, kToolSpecialArc);
        for (int i = 0; i < c.clicks; ++i) Click(points[i].x, points[i].y);
        if (c.ending == kEnter) Key(VK_RETURN);
        // The right click lands 5 pixels beside the last point, for example at (145, 60) after two
        // clicks, so finishing does not depend on hitting that point exactly.
        if (c.ending == kRight) RightClick(points[c.clicks - 1].x + 5, points[c.clicks - 1].y);

        // Finished or cancelled, the tool must hold neither a shape nor the capture afterwards.
        EXPECT_EQ(Special(), nullptr);
        EXPECT_NE(CWnd::GetCapture(), view);
        if (!c.insertedType) {
            EXPECT_EQ(Objects(), 0);
            EXPECT_EQ(Steps(), steps);
            continue;
        }
        ASSERT_EQ(Objects(), 1);
        EXPECT_EQ(GetObjectType(layer->m_objects.GetTail()), c.insertedType);
        ASSERT_EQ(Steps(), steps + 1);
        EXPECT_EQ(LastStep()->m_nNumber, 1000);
        EXPECT_EQ(LastStep()->m_nCommand, 0);
    }
}

TEST_F(ShapeToolTest, SpecialArcToolDrawsTheKindOfItsDefault) {
    // This is the stored default the tool works from, not a copy, so a kind written to it takes
    // effect at the next input. It also stays there after the test, which is why the old kind is
    // put back.
    CSpecialShape* def = GetObjectParamsIf(view).GetSpecialShapeDefault(CSpecialShape::kVectorMode);
    ASSERT_NE(def, nullptr);
    const int savedKind = def->m_nKind;
    // A kind command leaves its kind in the default the bar shows.
    view->SendMessage(WM_COMMAND, 33067);
    ASSERT_EQ(view->m_nTool, kToolSpecialArc);
    EXPECT_EQ(def->m_nKind, 301);
    const POINT p0 = Design(60, 60), p1 = Design(140, 60);
    struct Case {
        int kind;  // as the bar's kind combo stores it
        int insertedType;
        int left;  // of the figure's box
    };
    // The circle on the diameter p0-p1; the asterisk about p0 (302 has no
    // command of its own: the combo is its only way in).
    const Case cases[] = {{101, CCircle::kTypeCode, p0.x}, {302, kTypeGroup, 2 * p0.x - p1.x}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        // Only the default changes. The tool is not chosen again, so this shows that it reads the
        // kind when a new figure begins.
        def->m_nKind = c.kind;
        Click(60, 60);
        Click(140, 60);
        EXPECT_EQ(Special(), nullptr);
        ASSERT_EQ(Objects(), 1);
        CObject* made = layer->m_objects.GetTail();
        EXPECT_EQ(GetObjectType(made), c.insertedType);
        RECT box{};
        ASSERT_TRUE(GetObjectRect(made, box));
        // The two units of tolerance allow for rounding when the figure is built.
        EXPECT_NEAR(box.left, c.left, 2);
    }
    def->m_nKind = savedKind;
}

TEST_F(ShapeToolTest, BackspaceTakesPointsBackThenCancels) {
    view->SendMessage(WM_COMMAND, 33065);
    Click(60, 60);
    Click(140, 60);
    Send(WM_MOUSEMOVE, 100, 130);
    const CSpecialShape* shape = Special();
    ASSERT_NE(shape, nullptr);
    // Two fixed points and the rubber point that follows the mouse make three.
    ASSERT_EQ(shape->m_nPointCount, 3);
    Key(VK_BACK);
    // Backspace shortens the shape under input and does not replace it, so the pointer taken above
    // is still good.
    ASSERT_EQ(Special(), shape);
    EXPECT_EQ(shape->m_nPointCount, 2) << "the second fixed point is gone";
    EXPECT_EQ(shape->m_points[1].x, Design(100, 130).x) << "the rubber point took its number";
    // Only the first fixed point is left now, and taking that back ends the input as a whole.
    Key(VK_BACK);
    EXPECT_EQ(Special(), nullptr);
    EXPECT_EQ(Objects(), 0);
}

TEST_F(ShapeToolTest, CtrlKeepsTheRubberSegmentOnFortyFiveDegrees) {
    view->SendMessage(WM_COMMAND, 33065);
    Click(60, 60);
    Click(140, 60);
    const CSpecialShape* shape = Special();
    ASSERT_NE(shape, nullptr);
    Send(WM_MOUSEMOVE, 200, 90);
    // Ctrl is entered in the key table as well as in the message flags, so both sources agree that
    // it is held.
    stitchora::win::NoteKeyDown(VK_CONTROL);
    Send(WM_MOUSEMOVE, 220, 68, MK_CONTROL);
    // Ctrl is let go in the table before the last move, which carries no flag either.
    stitchora::win::ResetKeyTable();
    ASSERT_EQ(shape->m_nPointCount, 3);
    // From (140, 60) to (220, 68) the segment runs 80 across and 8 down, about 6 degrees. The
    // nearest multiple of 45 is 0, so the point keeps the height of the one before and only its x
    // follows the mouse.
    EXPECT_EQ(shape->m_points[2].y, shape->m_points[1].y);
    EXPECT_EQ(shape->m_points[2].x, Design(220, 68).x);
    Send(WM_MOUSEMOVE, 220, 68);
    EXPECT_EQ(shape->m_points[2].y, Design(220, 68).y) << "without Ctrl the point follows the mouse";
    Key(VK_ESCAPE);
    EXPECT_EQ(Special(), nullptr);
    EXPECT_EQ(Objects(), 0);
}

// Tool 55's default with a kind and a stitch type, put back afterwards.
class SpecialStitchTest : public ShapeToolTest {
protected:
    void SetUp() override {
        ShapeToolTest::SetUp();
        // The default is kept by the view's parameters, not by the fixture, so its fields are
        // saved here and written back in TearDown.
        def = GetObjectParamsIf(view).GetSpecialShapeDefault(1);
        ASSERT_NE(def, nullptr);
        // TearDown restores by position, so the order here must match its indexes 0 to 3.
        saved = {def->m_nMode, def->m_nKind, def->m_nStitchType, def->m_nRayCount};
        // With the option off the tool stays chosen after an insertion, which the running stitch
        // test checks.
        g_embroiderySysParams.bRunAfterInputOther = 0;
    }
    void TearDown() override {
        def->m_nMode = saved[0];
        def->m_nKind = saved[1];
        def->m_nStitchType = saved[2];
        def->m_nRayCount = saved[3];
        ShapeToolTest::TearDown();
    }
    // Call this before the first click. It fills the default that the tool draws from and then
    // selects the tool; the ray count of 4 is the number of lines the tests expect.
    void Use(int kind, int type) {
        def->m_nMode = CSpecialShape::kStitchMode;
        def->m_nKind = kind;
        def->m_nStitchType = type;
        def->m_nRayCount = 4;
        view->m_nTool = kToolSpecialStitch;
    }
    CSpecialShape* def = nullptr;
    std::array<int, 4> saved{};
};

TEST_F(SpecialStitchTest, StarLinesWithARunningStitchGiveOneRunPerLine) {
    Use(301, 201);
    Click(60, 100);
    Click(180, 100);
    ASSERT_EQ(Objects(), 4);
    // Each of the four lines enters as an object of its own with its own undo step, so undoing the
    // whole star takes four steps.
    EXPECT_EQ(Steps(), 4);
    for (POSITION pos = layer->m_objects.GetHeadPosition(); pos;) {
        CObject* obj = layer->m_objects.GetNext(pos);
        ASSERT_EQ(GetObjectType(obj), 201);
        // One outline per run shows that the lines were shared out and not all given to each run.
        EXPECT_EQ(static_cast<CStitchRun*>(obj)->CountGuidesOfRole(1), 1);
    }
    EXPECT_EQ(view->m_nTool, kToolSpecialStitch);
    EXPECT_EQ(Special(), nullptr);
}

TEST_F(SpecialStitchTest, TatamiWithoutStoredEntryAndExitTakesThemFromItsRails) {
    // Star lines leave the shape without entry, exit and direction.
    Use(301, 209);
    Click(60, 100);
    Click(180, 100);
    ASSERT_EQ(Objects(), 1);
    // Unlike the running stitch, the fill takes the four lines together as rails of a single
    // object, so one step covers it.
    EXPECT_EQ(Steps(), 1);
    CStitchRun* fill = Inserted();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(GetObjectType(fill), 209);
    EXPECT_EQ(fill->CountGuidesOfRole(1), 4);
    const auto* entry = dynamic_cast<const CPOINT*>(fill->GetGuideOfRole(13));
    const auto* exit = dynamic_cast<const CPOINT*>(fill->GetGuideOfRole(14));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(exit, nullptr);
    // Near the rails' box, not at the design's origin.
    const POINT a = Design(60, 100);
    const POINT b = Design(180, 100);
    const double reach = Distance(a, b);
    const POINT middle = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    // The limit is a circle around the middle of the two clicks with their distance, 120 pixels on
    // screen, as its radius. Points taken from the rails fall inside it.
    EXPECT_LT(Distance(middle, POINT{entry->m_x, entry->m_y}), reach);
    EXPECT_LT(Distance(middle, POINT{exit->m_x, exit->m_y}), reach);
    // Two equal points would also pass the distance checks, so it is tested separately that entry
    // and exit differ.
    EXPECT_FALSE(entry->m_x == exit->m_x && entry->m_y == exit->m_y);
    // The direction, role 15, was missing from the shape as well and must have been supplied
    // exactly once.
    EXPECT_EQ(fill->CountGuidesOfRole(15), 1);
}

}  // namespace test_file_view_specialshapetools_test
