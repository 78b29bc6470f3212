// The astroid, the cross and the special-shape tool object.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "document/objectparamset.h"
#include "foundation/colors.h"
#include "foundation/linkline.h"
#include "objects/curves/arc3.h"
#include "objects/shapes/circle.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/shapes/polygon.h"
#include "objects/curves/polyline.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "stitchobjects/shapes/crossshape.h"
#include "stitchobjects/shapes/specialshape.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/painttestsupport.h"
#include "tests/stitchobjects/shapefixture.h"
#include "tests/objects/stitchtestsupport.h"

namespace test_file_stitchobjects_roundshapes_test {

using namespace stitchtest;

namespace {

// Joins all blocks into one list of places. The kind of each point is lost, and a block must be a
// CNeedleStitch for the cast to hold.
std::vector<POINT> Needles(const CStitchRun& obj) {
    std::vector<POINT> out;
    for (POSITION b = obj.m_stitch.Blocks().GetHeadPosition(); b;) {
        const auto* block = static_cast<const CNeedleStitch*>(obj.m_stitch.Blocks().GetNext(b));
        for (POSITION p = block->Points().GetHeadPosition(); p;) {
            const NeedlePoint& n = block->Points().GetNext(p);
            out.push_back({n.x, n.y});
        }
    }
    return out;
}

// The casts make the subtraction run in double, so far-apart points cannot overflow an int.
double Dist(const POINT& a, const POINT& b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// Makes a guide for AddGuide from a list of corners. The list itself is gone when this returns.
CPolyLine* Poly(std::vector<POINT> pts) { return new CPolyLine(pts.data(), int(pts.size())); }

using Shapes = ShapeGenerationTest;

}  // namespace

// ---- astroid ---------------------------------------------------------------------

TEST_F(Shapes, AstroidStarAndChords) {
    // The circumference of 31416 units at the default density of 2.0 mm (200 units) gives 157
    // vertices. With 157 an odd number, a step of 78 is the nearest to half way round, so each
    // chord passes close to the centre.
    CAstroidShape astroid;
    astroid.AddGuide(new CCircle(0, 0, 5000), kRoleOutline);
    std::unique_ptr<CPolygon> star(astroid.BuildStar());
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->m_nVertexCount, 157);
    EXPECT_EQ(star->m_nStarParam, 78);
    ASSERT_EQ(astroid.GenerateStitches(), 1);
    const std::vector<POINT> pts = Needles(astroid);
    // The last check reads pts[9], so the count has to be settled before anything else.
    ASSERT_GT(pts.size(), 9u);
    // Every chord of about 99.99 mm is cut into 9 equal pieces.
    EXPECT_EQ((pts.size() - 1) % 9, 0u);
    // A chord of about 9999 units in 9 pieces gives stitches of about 1111; 8 pieces would give
    // 1250, over the limit of 1210 (12.1 mm).
    for (size_t i = 1; i < pts.size(); ++i) {
        EXPECT_LE(Dist(pts[i - 1], pts[i]), 1210.0) << i;
        EXPECT_GT(Dist(pts[i - 1], pts[i]), 1100.0) << i;
    }
    // Point 9 ends the first chord, so this measures a whole chord, nearly the full diameter of
    // 10000.
    EXPECT_GT(Dist(pts[0], pts[9]), 9990.0);
}

// Each case is measured against a star sewn once with k stitches. Repeats must multiply the
// stitches, and the row's last field tells whether they double back on each stitch or follow the
// whole star again.
TEST_F(Shapes, AstroidRepeats) {
    struct Row {
        const char* name;
        int repeat;
        int whole;
        size_t factor;  // passes over each of the k stitches
        bool eachStitch;
    };
    CAstroidShape plain;
    plain.AddGuide(new CCircle(0, 0, 1000), kRoleOutline);
    ASSERT_EQ(plain.GenerateStitches(), 1);
    // One less than the needle points, since the first point only marks the start.
    const size_t k = Needles(plain).size() - 1;
    const Row rows[] = {{"twice", 2, 0, 2, false}, {"three per stitch", 3, 0, 3, true}, {"three whole", 3, 1, 3, false}};
    for (const Row& r : rows) {
        CAstroidShape astroid;
        astroid.AddGuide(new CCircle(0, 0, 1000), kRoleOutline);
        astroid.m_params.repeat = r.repeat;
        astroid.m_params.wholeRepeat = r.whole;
        ASSERT_EQ(astroid.GenerateStitches(), 1) << r.name;
        const std::vector<POINT> pts = Needles(astroid);
        ASSERT_EQ(pts.size(), k * r.factor + 1) << r.name;
        // Sewn three times one stitch at a time, the needle goes there, back and there again, so
        // point 2 stands on point 0. When the whole star is repeated, point 2 is already further
        // on. An even repeat goes round whole even with wholeRepeat at 0.
        EXPECT_EQ(Same(pts[2], pts[0]), r.eachStitch) << r.name;
    }
}

TEST_F(Shapes, AstroidKeepsOrDropsStitches) {
    CAstroidShape astroid;
    astroid.AddGuide(new CCircle(0, 0, 1000), kRoleOutline);
    ASSERT_EQ(astroid.GenerateStitches(), 1);
    const size_t made = Needles(astroid).size();
    // A first guide that is not a circle keeps the old stitches.
    CAstroidShape other;
    other.AddGuide(Poly({{0, 0}, {1000, 0}}), kRoleOutline);
    other.m_stitch.CopyFrom(astroid.m_stitch);
    // Both failures return 0, so the return value does not tell whether stitches are left: a wrong
    // guide keeps them, a density that is too small clears them.
    EXPECT_EQ(other.GenerateStitches(), 0);
    EXPECT_EQ(Needles(other).size(), made);
    // A density below 0.1 mm (read from a file) makes no star and no stitches.
    astroid.m_params.density = 0.001;
    EXPECT_EQ(astroid.GenerateStitches(), 0);
    EXPECT_TRUE(Needles(astroid).empty());
}

TEST(AstroidStorage, BlockVersions) {
    CAstroidShape astroid;
    astroid.m_params.wholeRepeat = 1;
    const Bytes all = StoreBody(astroid);
    // Measures the part written by the base class by itself. The offsets below start after it and
    // stay right if that part changes its length.
    const size_t base = testsupport::StoreWith([&](CArchive& ar) { astroid.CStitchRun::Serialize(ar); }).size();
    // The astroid's own part: two versions of 4 bytes, two doubles, an int, a double and two ints,
    // so 8 + 16 + 4 + 8 + 8 = 44.
    ASSERT_EQ(all.size(), base + 44);
    // Class version 0, block version 1, 12.1, 0.5, jump 0, 2.0, repeat 1, flag 1.
    const Bytes expected = {0, 0, 0, 0, 1, 0, 0, 0, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x28, 0x40, 0, 0, 0, 0, 0, 0,
                            0xE0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(Sub(all, base, 44), expected);
    CAstroidShape back;
    LoadBody(back, all);
    EXPECT_EQ(back.m_params.wholeRepeat, 1);
    // Version 0 holds the same fields without the flag.
    Bytes old(all.begin(), all.end() - 4);
    // The block version follows the 4 bytes of the class version, hence base + 4. The number and
    // the length must change together: with version 1 left in place, the reader would look for the
    // 4 bytes just cut off.
    old[base + 4] = 0;
    CAstroidShape fromOld;
    LoadBody(fromOld, old);
    // The flag is absent from the old block, so it has to come out as 0 although the stored object
    // had 1.
    EXPECT_EQ(fromOld.m_params.wholeRepeat, 0);
    EXPECT_EQ(fromOld.m_params.density, 2.0);
    EXPECT_EQ(GetObjectType(&fromOld), 219);
    std::unique_ptr<CObject> sibling(NewObjectOfSameType(&astroid));
    ASSERT_NE(sibling, nullptr);
    EXPECT_STREQ(sibling->GetRuntimeClass()->m_lpszClassName, "CAstroidShape");
    EXPECT_EQ(GetObjectPart(&astroid, 7), nullptr);
    // GetObjectPart hands back a bare pointer, or null where the object has no such part. The
    // caller must know the type behind the number; part 10 of an astroid is an int.
    EXPECT_EQ(*static_cast<int*>(GetObjectPart(&astroid, 10)), 1);
}

// ---- cross -----------------------------------------------------------------------

namespace {

struct CrossCase {
    int type;
    std::vector<POINT> outline;
    const POINT* end;
};

// Sets up the shape and returns its planned rows. The guides stay on the shape, so a later
// BuildObjects or GenerateStitches works from the same outline. Each call adds another outline, so
// use a new shape for every plan.
std::vector<CrossRow> Plan(CCrossShape& cross, const std::vector<POINT>& outline, int type, const POINT* end = nullptr) {
    cross.AddGuide(Poly(outline), kRoleOutline);
    if (end) cross.AddGuide(new CPOINT(end->x, end->y), kRoleExitPoint);
    cross.m_params.type = type;
    std::vector<CrossRow> rows;
    cross.PlanRows(rows);
    return rows;
}

void ExpectRow(const CrossRow& row, POINT from, POINT to, std::vector<POINT> motif, const char* what) {
    EXPECT_TRUE(Same(row.from, from)) << what << " from " << row.from.x << "," << row.from.y;
    EXPECT_TRUE(Same(row.to, to)) << what << " to " << row.to.x << "," << row.to.y;
    // The motif is given relative to the row's start, not in design places. Its length is checked
    // first because the loop below indexes both lists together.
    ASSERT_EQ(row.motif.size(), motif.size()) << what;
    for (size_t i = 0; i < motif.size(); ++i) EXPECT_TRUE(Same(row.motif[i], motif[i])) << what << " point " << i;
}

}  // namespace

// Travel in variant 4 uses a peak over two cells, 800 wide and 400 high. A line of 2000 has five
// cells: two peaks reach 1600, and the odd cell gets a peak of half the size.
TEST(CrossShape, Travel) {
    CCrossShape cross;
    EXPECT_EQ(cross.CellSize(), 400);
    const std::vector<CrossRow> flat = Plan(cross, {{0, 0}, {2000, 0}}, 4);
    ASSERT_EQ(flat.size(), 2u);
    ExpectRow(flat[0], {0, 0}, {1600, 0}, {{0, 0}, {400, 400}, {800, 0}}, "four cells");
    ExpectRow(flat[1], {1600, 0}, {2000, 0}, {{0, 0}, {200, 200}, {400, 0}}, "last cell");
    CCrossShape diagonal;
    // On a diagonal each step crosses one cell both ways. Three steps of (400, -400) reach the end
    // exactly, so there is no extra row for a remainder.
    const std::vector<CrossRow> rising = Plan(diagonal, {{0, 0}, {1200, -1200}}, 4);
    ASSERT_EQ(rising.size(), 1u);
    ExpectRow(rising[0], {0, 0}, {1200, -1200}, {{0, 0}, {400, -400}}, "45 degrees");
}

// With an exit point inside the line, sewing must finish there. Crosses cover 0 to 800, plain
// travel runs on to 2000, and crosses return from 2000 to 800, so no cell gets its cross twice.
TEST(CrossShape, EndPointInTheMiddle) {
    CCrossShape cross;
    const POINT end{800, 0};
    const std::vector<CrossRow> rows = Plan(cross, {{0, 0}, {2000, 0}}, 0, &end);
    ASSERT_EQ(rows.size(), 4u);
    ExpectRow(rows[0], {0, 0}, {800, 0}, {{0, 0}, {400, 400}, {200, 200}, {0, 400}, {400, 0}}, "crosses to E");
    ExpectRow(rows[1], {800, 0}, {1600, 0}, {{0, 0}, {400, 400}, {800, 0}}, "travel");
    ExpectRow(rows[2], {1600, 0}, {2000, 0}, {{0, 0}, {200, 200}, {400, 0}}, "travel, last cell");
    // Going back, the motif is mirrored in x, and three repeats of 400 bring the needle to the
    // exit point.
    ExpectRow(rows[3], {2000, 0}, {800, 0}, {{0, 0}, {-400, 400}, {-200, 200}, {0, 400}, {-400, 0}}, "crosses back");
}

TEST(CrossShape, BandAndTurnedGrid) {
    CCrossShape band;
    const std::vector<CrossRow> one = Plan(band, {{0, 0}, {400, 0}}, 3);
    ASSERT_EQ(one.size(), 1u);
    // A band of one cell sews all four arms of the cross and ends at (0, 400), on the far side of
    // the cell from the line it started on.
    ExpectRow(one[0], {0, 0}, {0, 400}, {{0, 0}, {400, 400}, {200, 200}, {400, 0}, {0, 400}}, "one cell");

    CCrossShape turned;
    turned.m_params.angle = 30;
    AffineMatrix m;
    POINT q{2000, 0};
    // The end of a level line of 2000 is turned by the same 30 degrees as the grid, so the outline
    // lies along a grid direction.
    TransformPoint(q, MatrixRotateAbout(m, -30 * M_PI / 180, 0, 0));
    const std::vector<CrossRow> rows = Plan(turned, {{0, 0}, q}, 4);
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(Same(rows.front().from, {0, 0}));
    // Planned rows are still in the grid's own frame: they are level although the outline is
    // slanted, and the last one ends near x = 2000. The tolerance of 1 takes up the rounding of
    // the turned end point.
    for (const CrossRow& r : rows) EXPECT_EQ(r.from.y, r.to.y);
    EXPECT_NEAR(rows.back().to.x, 2000, 1);
}

namespace {

// The group's rows in sewing order, each with its needle points.
std::vector<const CStitchRun*> RowsOf(const CGroup& group) {
    std::vector<const CStitchRun*> rows;
    for (POSITION pos = group.m_members.GetHeadPosition(); pos;) {
        const CObject* member = group.m_members.GetNext(pos);
        // A non-fatal check, because the fatal ones of the test library cannot be used in a
        // function that returns a value.
        EXPECT_EQ(GetObjectType(member), CDupFill::kType);
        rows.push_back(static_cast<const CStitchRun*>(member));
    }
    return rows;
}

// Strings the rows together. Where one row ends and the next begins, the shared point appears
// twice, once from each.
std::vector<POINT> GroupNeedles(const CGroup& group) {
    std::vector<POINT> all;
    for (const CStitchRun* row : RowsOf(group)) {
        const std::vector<POINT> own = Needles(*row);
        all.insert(all.end(), own.begin(), own.end());
    }
    return all;
}

}  // namespace

// The rows come out as separate objects but must sew without a break: each starts and ends where
// the plan says, and the link settings of the shape are divided among the first and last row.
TEST_F(Shapes, CrossRowsSewAsOnePiece) {
    CCrossShape cross;
    const POINT end{800, 0};
    const std::vector<CrossRow> plan = Plan(cross, {{0, 0}, {2000, 0}}, 0, &end);
    cross.m_link.LockMode = cross.m_link.FixMode = cross.m_link.CutMode = 1;
    std::unique_ptr<CGroup> group(cross.BuildObjects());
    ASSERT_NE(group, nullptr);
    const std::vector<const CStitchRun*> rows = RowsOf(*group);
    ASSERT_EQ(rows.size(), plan.size());
    // Tie-in only before the first row, tie-off and trim only after the last.
    const int modes[][3] = {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 1}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->m_link.LockMode, modes[i][0]) << "row " << i;
        EXPECT_EQ(rows[i]->m_link.FixMode, modes[i][1]) << "row " << i;
        EXPECT_EQ(rows[i]->m_link.CutMode, modes[i][2]) << "row " << i;
        const std::vector<POINT> needles = Needles(*rows[i]);
        ASSERT_FALSE(needles.empty()) << "row " << i;
        EXPECT_TRUE(Same(needles.front(), plan[i].from)) << "row " << i;
        EXPECT_TRUE(Same(needles.back(), plan[i].to)) << "row " << i;
    }
    const std::vector<POINT> travel = Needles(*rows[1]);
    ASSERT_EQ(travel.size(), 3u);
    // Row 1 starts at (800, 0), and its motif's peak of (400, 400) is added to that, giving (1200,
    // 400).
    EXPECT_TRUE(Same(travel[1], {1200, 400}));

    // Four cells make a single row, which is first and last at once and so has to carry all three
    // settings.
    CCrossShape single;
    Plan(single, {{0, 0}, {1600, 0}}, 4);
    single.m_link.LockMode = single.m_link.FixMode = single.m_link.CutMode = 1;
    std::unique_ptr<CGroup> one(single.BuildObjects());
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->m_members.GetCount(), 1);
    const CStitchRun* only = RowsOf(*one)[0];
    EXPECT_EQ(only->m_link.LockMode + only->m_link.FixMode + only->m_link.CutMode, 3);
}

// GenerateStitches must give the cross itself exactly the points that BuildObjects spreads over
// its rows, with one block for each row.
TEST_F(Shapes, CrossTakesTheRowsStitches) {
    CCrossShape cross;
    const POINT end{800, 0};
    Plan(cross, {{0, 0}, {2000, 0}}, 0, &end);
    std::unique_ptr<CGroup> group(cross.BuildObjects());
    ASSERT_NE(group, nullptr);
    const std::vector<POINT> expected = GroupNeedles(*group);
    for (int pass = 0; pass < 2; ++pass) {  // regenerating replaces, never adds
        ASSERT_EQ(cross.GenerateStitches(), 1);
        EXPECT_EQ(cross.m_stitch.Blocks().GetCount(), group->m_members.GetCount());
        const std::vector<POINT> own = Needles(cross);
        ASSERT_EQ(own.size(), expected.size());
        for (size_t i = 0; i < own.size(); ++i) EXPECT_TRUE(Same(own[i], expected[i])) << "point " << i;
    }
    cross.m_params.type = 9;  // no such variant: no rows, and the old stitches go
    EXPECT_EQ(cross.GenerateStitches(), 0);
    EXPECT_TRUE(cross.m_stitch.Blocks().IsEmpty());
}

// The same line is sewn once level and once on a grid turned by 30 degrees. Turning the level
// result about the first node must give the turned one. That node is kept off the origin on
// purpose: a turn about (0, 0) would shift everything by about 579 units.
TEST_F(Shapes, CrossOnATurnedGridTurnsBackAboutTheFirstNode) {
    const POINT first{1000, 500};
    AffineMatrix turn;
    MatrixRotateAbout(turn, -30 * M_PI / 180, first.x, first.y);
    POINT last{first.x + 2000, first.y};
    TransformPoint(last, turn);
    CCrossShape flat, turned;
    turned.m_params.angle = 30;
    Plan(flat, {first, {first.x + 2000, first.y}}, 4);
    Plan(turned, {first, last}, 4);
    std::unique_ptr<CGroup> flatRows(flat.BuildObjects()), turnedRows(turned.BuildObjects());
    ASSERT_NE(flatRows, nullptr);
    ASSERT_NE(turnedRows, nullptr);
    const std::vector<POINT> straight = GroupNeedles(*flatRows);
    const std::vector<POINT> sewn = GroupNeedles(*turnedRows);
    ASSERT_EQ(sewn.size(), straight.size());
    for (size_t i = 0; i < sewn.size(); ++i) {
        POINT want = straight[i];
        TransformPoint(want, turn);
        // End point, needle points and expected points are each rounded to whole units, so a
        // difference of up to 2 is allowed.
        EXPECT_NEAR(sewn[i].x, want.x, 2) << "point " << i;
        EXPECT_NEAR(sewn[i].y, want.y, 2) << "point " << i;
    }
}

TEST(CrossShape, SnappingAndUnusableCells) {
    CCrossShape cross;
    cross.m_params.size = 1.0;
    // A size of 1.0 gives cells of 100 units. Each coordinate goes to the nearest multiple, below
    // zero as well: 149 becomes 100 and -151 becomes -200.
    const POINT snapped = cross.SnapToGrid({149, -151});
    EXPECT_TRUE(Same(snapped, {100, -200}));
    CCrossShape tiny;
    tiny.m_params.size = 0.001;  // rounds below one unit
    EXPECT_EQ(tiny.CellSize(), 0);
    // With a cell size of 0 there is no grid, so the point comes back unchanged, and neither rows
    // nor stitches are made.
    EXPECT_TRUE(Same(tiny.SnapToGrid({149, -151}), {149, -151}));
    EXPECT_TRUE(Plan(tiny, {{0, 0}, {2000, 0}}, 0).empty());
    EXPECT_EQ(tiny.GenerateStitches(), 0);
    EXPECT_EQ(GetObjectPart(&cross, 10), nullptr);
    EXPECT_EQ(*static_cast<double*>(GetObjectPart(&cross, 9)), 0.5);
}

// ---- special shape -----------------------------------------------------------------

namespace {

// Fills the tool object as if the points had been clicked in order. Mode 0 makes plain figures and
// mode 1 stitch objects, for which the type counts. The list must fit into m_points; nothing here
// checks that.
CSpecialShape Shape(int mode, int kind, std::vector<POINT> pts, int type = 202) {
    CSpecialShape s;
    s.m_nMode = mode;
    s.m_nKind = kind;
    s.m_nStitchType = type;
    for (size_t i = 0; i < pts.size(); ++i) s.m_points[i] = pts[i];
    s.m_nPointCount = int(pts.size());
    return s;
}

// The places of a curve's nodes in order, without their other data.
std::vector<POINT> Nodes(const CCurve& c) {
    std::vector<POINT> out;
    for (POSITION p = c.m_nodes.GetHeadPosition(); p;) {
        const CurveNode& n = c.m_nodes.GetNext(p);
        out.push_back({n.x, n.y});
    }
    return out;
}

}  // namespace

TEST(SpecialShape, Figures) {
    // Kind 101 takes its two points as the ends of a diameter. The centre of 500.5 is cut to the
    // whole unit 500, while the radius keeps its half.
    CSpecialShape diameter = Shape(0, 101, {{0, 0}, {1001, 0}});
    std::unique_ptr<CObject> circle(diameter.BuildFigure(nullptr, 0));
    auto* c = dynamic_cast<CCircle*>(circle.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_cx, 500);
    EXPECT_EQ(c->m_radius, 500.5);

    // The middle point is the centre and the other two are the ends. The arc takes the long way
    // round: its middle is (-71, 71), 100 units from the centre, and not (71, -71) on the short
    // side.
    CSpecialShape arc = Shape(0, 0, {{100, 0}, {0, 0}, {0, -100}});
    CGroup* lines = nullptr;
    std::unique_ptr<CObject> figure(arc.BuildFigure(&lines, 1));
    // The construction lines come back through the pointer argument and belong to the caller. They
    // are wrapped before the first check, so a failing test still frees them.
    std::unique_ptr<CGroup> construction(lines);
    auto* a = dynamic_cast<CArc3*>(figure.get());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(construction, nullptr);
    const std::vector<POINT> nodes = Nodes(*a);
    ASSERT_GE(nodes.size(), 3u);
    EXPECT_TRUE(Same(nodes[1], {-71, 71}));
    EXPECT_TRUE(Same(nodes.back(), {0, -100}));

    CSpecialShape rays = Shape(0, 302, {{0, 0}, {1000, 0}});
    std::unique_ptr<CObject> star(rays.BuildFigure(nullptr, 0));
    auto* g = dynamic_cast<CGroup*>(star.get());
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->m_members.GetCount(), 4);
    const std::vector<POINT> second = Nodes(*static_cast<CCurve*>(g->m_members.GetAt(g->m_members.FindIndex(1))));
    // The second line starts 45 degrees on from the point (1000, 0): 1000 * cos 45 is 707 in each
    // direction.
    EXPECT_TRUE(Same(second[0], {707, -707}));
    rays.m_nRayCount = 1;
    // A ray count of 1 gives no figure at all.
    EXPECT_EQ(std::unique_ptr<CObject>(rays.BuildFigure(nullptr, 0)), nullptr);
}

// Every kind is tried with one point too few and then with the full number. The loose test,
// IsComplete(1), accepts the missing point only for the kinds marked loose; kind 202, for example,
// passes with 3 of its 4.
TEST(SpecialShape, Completeness) {
    struct Row {
        int kind;
        int needed;
        bool loose;
    };
    const Row rows[] = {{0, 3, false},   {102, 3, false}, {100, 2, false}, {101, 2, false}, {301, 2, false},
                        {302, 2, false}, {103, 3, true},  {200, 3, true},  {201, 3, true},  {202, 4, true},
                        {203, 5, true}};
    for (const Row& r : rows) {
        CSpecialShape s = Shape(1, r.kind, std::vector<POINT>(r.needed - 1, POINT{0, 0}));
        EXPECT_FALSE(s.IsComplete(0)) << r.kind;
        EXPECT_EQ(s.IsComplete(1) != 0, r.loose && r.needed - 1 >= 2) << r.kind;
        // Raising the count is enough, as completeness goes by the number of points and not by
        // where they lie.
        s.m_nPointCount = r.needed;
        EXPECT_TRUE(s.IsComplete(0)) << r.kind;
    }
    // Kind 300 is never complete, not even with twelve points and the loose test.
    CSpecialShape never = Shape(1, 300, std::vector<POINT>(12, POINT{0, 0}));
    EXPECT_FALSE(never.IsComplete(1));
    EXPECT_EQ(never.IndexToStitchType(5), 213);
    EXPECT_EQ(never.IndexToStitchType(15), 223);
    // The list of stitch types belongs to mode 1. In mode 0 a type that has an index there gives
    // -1.
    never.m_nMode = 0;
    EXPECT_EQ(never.StitchTypeToIndex(213), -1);
}

TEST_F(Shapes, SpecialShapeStitchObjects) {
    CObjectParamSet set;
    // BuildInsertion returns plain pointers that belong to the caller; wrapping them at once frees
    // them even when a later check ends the test.
    auto take = [](std::vector<CObject*> v) {
        std::vector<std::unique_ptr<CObject>> out;
        for (CObject* o : v) out.emplace_back(o);
        return out;
    };
    // The new object is looked up by type number, gets two outlines and already has its stitches
    // when it is returned.
    CSpecialShape ellipse = Shape(1, 103, {{0, 0}, {2000, 0}, {0, 1000}}, 218);
    auto birds = take(ellipse.BuildInsertion(set));
    ASSERT_EQ(birds.size(), 1u);
    auto* bird = static_cast<CStitchRun*>(birds[0].get());
    EXPECT_STREQ(bird->GetRuntimeClass()->m_lpszClassName, "CBirdShape");
    EXPECT_EQ(bird->CountGuidesOfRole(kRoleOutline), 2);
    EXPECT_GT(bird->m_stitch.GetPointCount(), 0);

    // The same two circles are the rails of a single satin (202), but as runs (201) they become
    // two objects.
    CSpecialShape ring = Shape(1, 200, {{0, 0}, {1000, 0}, {2000, 0}}, 202);
    auto satins = take(ring.BuildInsertion(set));
    ASSERT_EQ(satins.size(), 1u);
    EXPECT_EQ(static_cast<CStitchRun*>(satins[0].get())->CountGuidesOfRole(kRoleOutline), 2);
    ring.m_nStitchType = 201;
    EXPECT_EQ(take(ring.BuildInsertion(set)).size(), 2u);

    // A round fill gets its own entry and exit: two points exactly opposite each other on the rim,
    // 1000 from the centre within rounding, and a cross line as well.
    CSpecialShape circle = Shape(1, 100, {{0, 0}, {1000, 0}}, 209);
    auto fills = take(circle.BuildInsertion(set));
    ASSERT_EQ(fills.size(), 1u);
    auto* fill = static_cast<CStitchRun*>(fills[0].get());
    const auto* start = dynamic_cast<const CPOINT*>(fill->GetGuideOfRole(kRoleEntryPoint));
    const auto* end = dynamic_cast<const CPOINT*>(fill->GetGuideOfRole(kRoleExitPoint));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_NEAR(std::hypot(start->m_x, start->m_y), 1000, 1);
    EXPECT_EQ(start->m_x, -end->m_x);
    EXPECT_EQ(start->m_y, -end->m_y);
    EXPECT_NE(fill->GetGuideOfRole(kRoleCrossLine), nullptr);

    // In mode 0 the insertion is the bare circle, with no stitch object around it.
    CSpecialShape vector = Shape(0, 101, {{0, 0}, {1000, 0}});
    auto figures = take(vector.BuildInsertion(set));
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(GetObjectType(figures[0].get()), kTypeCircle);
    EXPECT_NE(set.GetSpecialShapeDefault(0), set.GetSpecialShapeDefault(1));
    EXPECT_EQ(set.GetSpecialShapeDefault(0)->m_nMode, 0);
}

// Exclusive-or drawing is its own undo: the second pass flips the same pixels back. This holds
// only if both passes draw exactly the same, so Draw must not change the shape.
TEST(SpecialShape, PreviewDrawnTwiceLeavesTheImageAsItWas) {
    RecreateDisplayPens(RGB(255, 255, 255));
    CSpecialShape arc = Shape(0, 0, {{150, 100}, {100, 100}, {100, 50}});
    Painter p;
    p.ctx.background = RGB(30, 120, 200);
    p.ctx.bXorDrawing = 1;
    p.dc.FillSolidRect(0, 0, 200, 200, p.ctx.background);
    p.dc.SetROP2(R2_XORPEN);
    const std::vector<COLORREF> before = Pixels(p.dc, 200, 200);
    arc.Draw(&p.ctx);
    // Makes sure that something was drawn; without this, a preview that draws nothing would pass
    // the last comparison too.
    EXPECT_NE(before, Pixels(p.dc, 200, 200));
    arc.Draw(&p.ctx);
    EXPECT_EQ(before, Pixels(p.dc, 200, 200));
    // A context that hides the tool overlays draws nothing.
    Painter hidden;
    hidden.ctx.bToolOverlayHidden = 1;
    arc.Draw(&hidden.ctx);
    EXPECT_TRUE(hidden.dc.Calls().empty());
    // No point, no preview.
    CSpecialShape empty;
    Painter q;
    empty.Draw(&q.ctx);
    EXPECT_TRUE(q.dc.Calls().empty());
}

}  // namespace test_file_stitchobjects_roundshapes_test
