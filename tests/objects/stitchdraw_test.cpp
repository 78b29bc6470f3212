/*
 * Checks how stitch objects answer hit tests and what they draw. The hit tests place a satin,
 * tatami or run on simple outlines and try points, rectangles and lassos with different search
 * modes. The drawing tests count the calls recorded by a paint context, so they compare amounts of
 * output and not pictures. The last test works out whether a repeated copy of an object reaches
 * the painted area under a schiffli preview.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/headcopygrid.h"
#include "geometry/rectvisible.h"
#include "machine/outputparams.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "stitchobjects/fillobjects.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/run.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/objects/painttestsupport.h"
#include "view/drawcontext.h"

namespace test_file_objects_stitchdraw_test {

using namespace guidetest;

// Neither fixture adds anything; two names keep the drawing cases apart from the hit tests.
class StitchDrawing : public WithWorkBuffer {};
class StitchHitTests : public WithWorkBuffer {};

namespace {

// A request of the point test: kind (search mode) and pick distance.
PickRequest Request(int kind, double distance = 2.0) {
    PickRequest r;
    r.searchMode = kind;
    r.hit.tolerance.curvePickDistance = distance;
    r.hit.tolerance.nodePickDistance = distance;
    return r;
}

// Rails (0,0)-(1000,0) and (0,200)-(1000,200).
void TwoRailSatin(CSatin& satin) {
    WithGuides(satin, {{Outline({{0, 0}, {1000, 0}}), kRoleOutline}, {Outline({{0, 200}, {1000, 200}}), kRoleOutline}});
}

// Builds the rectangle as a closed polyline whose fifth point repeats the first. The caller owns
// the result, so the tests put it into a unique_ptr.
CPolyLine* Lasso(const RECT& r) {
    auto* p = Outline<CPolyLine>({{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                                  {r.left, r.top}},
                                 true, 0);
    return p;
}

}  // namespace

TEST_F(StitchHitTests, AHiddenObjectIsNeverHit) {
    CSatin satin;
    TwoRailSatin(satin);
    satin.m_header.visible = 0;
    // At this point, between the rails, a visible satin is hit with search mode 2, so the 0 below
    // is due to the visible flag alone.
    PickRequest r = Request(2);
    RECT out{};
    EXPECT_EQ(SelectObjectAtPoint(&satin, 500, 100, &out, -1, &r, nullptr), 0);
    const RECT all = {-100, -100, 2000, 2000};
    EXPECT_EQ(SelectObjectInRect(&satin, &all, &out, 0, nullptr), 0);
    std::unique_ptr<CPolyLine> lasso(Lasso(all));
    // The first word asks for touch, the more generous rule, and the lasso surrounds the whole
    // satin; it must still miss.
    const int data[2] = {1, 0};
    EXPECT_EQ(SelectObjectInLasso(&satin, lasso.get(), data, &out, 0, nullptr), 0);
    EXPECT_EQ(satin.m_bSelected, 0);
}

TEST_F(StitchHitTests, ModeOneOnASelectedObjectAnswersWithoutGeometry) {
    CSatin satin;
    TwoRailSatin(satin);
    satin.m_bSelected = 1;
    PickRequest r = Request(1);
    RECT out{};
    // The point lies far outside the rails, which end at x 1000 and y 200. Being selected is
    // enough in mode 1, and the rectangle is still filled with the object's bounds.
    EXPECT_EQ(satin.HitTestPoint(5000, 5000, &out, 1, &r), 1);
    EXPECT_EQ(out.right, 1000);
    EXPECT_EQ(out.bottom, 200);
}

TEST_F(StitchHitTests, ASatinOnTwoRailsIsHitBetweenThem) {
    struct Row {
        const char* name;
        int x, y, kind, hit;
    };
    // The kind sets how much counts as a hit. The point (500, 100) is hit with kind 2, which
    // includes the space between the rails, but missed with kind 1, which looks at the outline
    // alone. The point at x 1100 is 100 past the rail ends, well over the pick distance of 2.
    const Row rows[] = {
        {"between the rails", 500, 100, 2, 1},  {"on a rail", 500, 0, 1, 1},
        {"between, outline only", 500, 100, 1, 0}, {"beyond the end", 1100, 100, 2, 0},
        {"bounds only", 999, 199, 0, 1},
    };
    CSatin satin;
    TwoRailSatin(satin);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PickRequest r = Request(row.kind);
        EXPECT_EQ(satin.HitTestPoint(row.x, row.y, nullptr, -1, &r), row.hit);
    }
    EXPECT_EQ(IsPointOnObject(&satin, 500, 100), 1);
}

TEST_F(StitchHitTests, ATatamiIsNotHitInItsHole) {
    CCeed tatami;
    // The second outline lies inside the first and cuts a hole from 400 to 600 in both directions,
    // so (500, 500) is its centre.
    WithGuides(tatami, {{Outline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}, true), kRoleOutline},
                        {Outline({{400, 400}, {600, 400}, {600, 600}, {400, 600}, {400, 400}}, true), kRoleOutline}});
    EXPECT_EQ(tatami.HitTestStitches(200, 200), 1);
    EXPECT_EQ(tatami.HitTestStitches(500, 500), 0);
    EXPECT_EQ(tatami.HitTestStitches(1500, 500), 0);
    PickRequest r = Request(2);
    EXPECT_EQ(tatami.HitTestPoint(500, 500, nullptr, -1, &r), 0);
    EXPECT_EQ(tatami.HitTestPoint(200, 200, nullptr, -1, &r), 1);
}

TEST_F(StitchHitTests, ALassoWithoutTouchNeedsBothRails) {
    struct Row {
        const char* name;
        RECT lasso;
        int touch, hit;
    };
    // The second lasso ends at y 100 and leaves out the rail at y 200. Without touch that is a
    // miss; with touch the first rail is enough. The last row shows that touch still needs some
    // contact.
    const Row rows[] = {
        {"both rails inside", {-10, -10, 1010, 210}, 0, 1},
        {"first rail only", {-10, -10, 1010, 100}, 0, 0},
        {"first rail only, touch", {-10, -10, 1010, 100}, 1, 1},
        {"far away", {3000, 3000, 4000, 4000}, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new satin for each row, so a selection made by one hit cannot influence the next.
        CSatin satin;
        TwoRailSatin(satin);
        std::unique_ptr<CPolyLine> lasso(Lasso(row.lasso));
        const int data[2] = {row.touch, 0};
        EXPECT_EQ(SelectObjectInLasso(&satin, lasso.get(), data, nullptr, 0, nullptr), row.hit);
    }
}

TEST_F(StitchHitTests, RunInsideItsClosedOutlineFollowsTheHitOptions) {
    OptionGuard guard;
    CRun run;
    WithGuides(run, {{Outline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}, true), kRoleOutline}});
    PickRequest r = Request(2);
    // With both options off, a point deep inside the closed outline counts as a hit. Setting the
    // second option limits the hit to the outline, so the centre is missed while (500, 0), on the
    // top edge, is still found.
    g_bHitRunObjOutlineByStitch = 0;
    g_bHitRunObjInByOutline = 0;
    EXPECT_EQ(run.HitTestPoint(500, 500, nullptr, -1, &r), 1);
    g_bHitRunObjInByOutline = 1;
    EXPECT_EQ(run.HitTestPoint(500, 500, nullptr, -1, &r), 0);
    EXPECT_EQ(run.HitTestPoint(500, 0, nullptr, -1, &r), 1);  // on the outline itself
}

TEST_F(StitchDrawing, PassWordAndGuidesOnlyWordSteerWhatIsDrawn) {
    // The calls of one drawing with the two words; guides are drawn as
    // polylines, stitches as lines.
    auto draw = [](int passWord, int guidesOnly, int withGuides) {
        CRun run;
        if (withGuides) WithGuides(run, {{Outline({{10, 10}, {150, 10}, {150, 150}}), kRoleOutline}});
        AddStitches(run, {{10, 10}, {80, 10}, {150, 10}, {150, 80}, {150, 150}});
        // Pens and table are static and shared by all calls of the lambda. A null table entry
        // marks a pen not yet created, so each pen gets its handle once, in the first call.
        static CPen pens[DisplaySwitches::kColours];
        static CPen* table[DisplaySwitches::kColours] = {};
        for (int i = 0; i < DisplaySwitches::kColours; ++i) {
            if (!table[i]) pens[i].CreatePen(PS_SOLID, 1, RGB(0, 0, i));
            table[i] = &pens[i];
        }
        Painter paint;
        // Both switches are on in each call, so differences in the count come from the two words
        // and the guides.
        paint.switches.showOutlines = 1;
        paint.switches.showStitchLines = 1;
        paint.switches.colourPens = table;
        paint.ctx.nOutlineOnly = passWord;
        paint.ctx.guidesOnly = guidesOnly;
        // Expected to be 1 even for the call that draws nothing at all.
        EXPECT_EQ(DrawObject(&run, &paint.ctx), 1);
        return paint.dc.Calls().size();
    };
    const std::size_t stitchesAlone = draw(0, 0, 0);
    const std::size_t everything = draw(0, 0, 1);
    const std::size_t guidesAlone = draw(0, 1, 1);
    EXPECT_GT(stitchesAlone, 0u);
    EXPECT_GT(guidesAlone, 0u);
    // The sum holds only if guides and stitches are drawn independently, each with the same calls
    // as when drawn alone.
    EXPECT_EQ(everything, stitchesAlone + guidesAlone);
    EXPECT_EQ(draw(1, 0, 1), 0u);
}

TEST_F(StitchDrawing, AnEditingColumnMarksOnlyItsPrimaryOutline) {
    CSatin satin;
    TwoRailSatin(satin);
    satin.SetEditing(1);
    Painter paint;
    paint.switches.showOutlines = 1;
    paint.ctx.guidesOnly = 1;
    EXPECT_EQ(paint.ctx.primaryOutline, 0);
    DrawObject(&satin, &paint.ctx);
    // Zero before and after: the mark must not stay set in the context, where the next object
    // drawn would find it.
    EXPECT_EQ(paint.ctx.primaryOutline, 0);
    // The primary outline is the last guide, here the rail at y 200.
    EXPECT_EQ(GetPrimaryOutline(satin.m_guides), satin.m_guides.GetTail());
}

// Under a schiffli preview an object off the painted area can still be seen
// through the copies of one of its needle arrangements.
TEST(SchiffliPreview, ArrangementCopiesAreTestedForVisibility) {
    OutputParams params;
    params.machine.nType = kMachineSchiffli;
    params.machine.nDataFormat = 2104;
    OutputSchiffliPart& s = params.schiffli;
    s.npList.bRegular = 0;
    s.NeedleSpace = 5.0;
    s.nDisplayRepNum = 3;
    NeedlePattern pattern;
    // A ratio of 3 at a needle space of 5.0 makes 15, which corresponds to the distance of 1500 in
    // object coordinates.
    pattern.nRatio = 3;
    SetNeedle(pattern, 0, 1);
    SetNeedle(pattern, 1, 1);
    RepeatPattern(pattern);
    s.npList.patterns.push_back(pattern);  // entry 1: copies 1500 apart

    struct Row {
        const char* name;
        int preview;
        int code;  // of the arrangement point; 0: no arrangement point
        bool regular;
        bool visible;
    } rows[] = {
        {"copy of entry 1 reaches the area", 1, 1, false, true},
        {"preview off", 0, 1, false, false},
        {"no arrangement point", 1, 0, false, false},
        {"entry beyond the list", 1, 2, false, false},
        {"regular needle list", 1, 1, true, false},
    };
    for (const Row& r : rows) {
        // The parameters are shared by all rows, so this flag has to be written anew each time.
        s.npList.bRegular = r.regular ? 1 : 0;
        DisplaySwitches switches;
        switches.drawCopies = 1;
        switches.outputParams = &params;
        DrawContext ctx;
        ctx.pSwitches = &switches;
        ctx.paintRect = {0, 0, 100, 100};
        ctx.outputPreview = r.preview;
        // A grid in use that shows the object only at its own place.
        ctx.grid.active = 1;
        ctx.grid.resetWord = 1;
        ctx.grid.rows = 1;
        ctx.grid.columns = 1;
        ctx.grid.state[0][0] = HeadCopyGrid::kOwnPlace;
        CRun run;
        // The stitches span x 1450 to 1550, right of the painted area, which ends at 100. A copy
        // shifted left by 1500 spans -50 to 50 and reaches into it.
        const POINT pts[] = {{1450, 10}, {1550, 50}};
        auto* block = new CNeedleStitch(pts, 2, 0);
        // Placed ahead of the stitches and on the first of them, so it leaves the bounds as they
        // are.
        if (r.code) block->Points().AddHead(NeedlePoint(kPointArrangement, r.code, 1450, 10));
        run.m_stitch.Blocks().AddTail(block);
        // The block was added directly to the list, so flags and bounds are recalculated by hand.
        // The header copy comes last because the visibility check below reads the bounds from
        // there.
        run.m_stitch.RecalcFlags();
        run.m_stitch.RecalcArrangementFlag();
        run.m_stitch.RecalcBounds();
        run.m_header.bounds = run.m_stitch.GetBounds();
        const int columns = ctx.grid.columns;
        // Makes sure the object is out of sight by the ordinary test; otherwise a visible result
        // would prove nothing about the copies.
        ASSERT_EQ(IsRectVisibleInContext(ctx, run.m_header.bounds, 1), 0) << r.name << ": seen without the retest";
        EXPECT_EQ(run.VisibleInSchiffliPreview(ctx), r.visible) << r.name;
        EXPECT_EQ(ctx.grid.columns, columns) << r.name << ": grid restored";
    }
}

}  // namespace test_file_objects_stitchdraw_test
