// The circle under transforms, its setters and its conversions into curves,
// rails, arcs and star polygons.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "foundation/memarena.h"
#include "geometry/matrix.h"
#include "objects/curves/arc3.h"
#include "objects/shapes/circle.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_circleconvert_test {

namespace {

// Fixture for the tests that build curve objects; the others in this group work on the circle
// alone and use plain TEST.
class CircleConvert : public WithWorkBuffer {};

TEST(CircleTransform, RadiusDirectionAndStartAngleFollowTheMatrix) {
    struct Row {
        const char* name;
        double r;
        double sx;
        double sy;
        double radius;
        int clockwise;
    };
    // The radius is compared to within 1e-9, so the 100.4 row expects 100.0 itself, not 100.4 or
    // 301.2. A mirror has a scale of -1, which keeps the size and turns the direction round.
    const Row rows[] = {
        {"x doubled", 100.0, 2.0, 1.0, 200.0, 1},
        {"y tripled", 100.0, 1.0, 3.0, 300.0, 1},
        {"y tripled, radius not whole", 100.4, 1.0, 3.0, 100.0, 1},
        {"mirror left-right", 100.0, -1.0, 1.0, 100.0, 0},
    };
    for (const Row& row : rows) {
        CCircle c(1000, 1000, row.r);
        AffineMatrix m;
        // Scaling about the circle's own centre keeps that centre fixed, which is why m_cx must
        // still be 1000 in every row.
        MatrixScaleAbout(m, row.sx, row.sy, 1000, 1000);
        c.Transform(m, 0, 0, 0);
        EXPECT_NEAR(c.m_radius, row.radius, 1e-9) << row.name;
        EXPECT_EQ(c.m_bClockwise, row.clockwise) << row.name;
        EXPECT_EQ(c.m_cx, 1000) << row.name;
    }
    // The mirror carries the start point from the left to the right.
    CCircle mirrored(1000, 1000, 100.0);
    // The default start angle is 180 degrees, putting the start at x = 900. Flipped about x = 1000
    // it lands at 1100, which is angle 0.
    AffineMatrix flip;
    mirrored.Transform(MatrixFlipHorizontal(flip, 1000.0), 0, 0, 0);
    EXPECT_NEAR(mirrored.m_startAngle, 0.0, 1e-9);
    EXPECT_EQ(mirrored.m_keyPoints[4].x, 1100);

    CCircle moved(0, 0, 50.0);
    AffineMatrix shift;
    moved.Transform(MatrixTranslate(shift, 10, -20), 0, 0, 0);
    EXPECT_EQ(moved.m_cx, 10);
    // The start point is level with the centre at 180 degrees, so its y is the moved centre's -20.
    EXPECT_EQ(moved.m_keyPoints[4].y, -20);
    EXPECT_EQ(moved.m_radius, 50.0);
}

// A damaged font library can carry a letter's circle to the end of the int
// range: the points a radius away from the centre are held to that range.
TEST(CircleGeometry, ACircleAtTheEndOfTheIntRangeKeepsItsPointsInIt) {
    // To the right, INT_MAX - 100 + 28000 would overflow and is held at INT_MAX; to the left,
    // INT_MAX - 100 - 28000 fits and stays exact. In y the top is held at INT_MIN, while the
    // bottom is INT_MIN + 100 + 28000.
    CCircle c(INT_MAX - 100, INT_MIN + 100, 28000.0);
    EXPECT_EQ(c.m_keyPoints[1].x, INT_MAX);
    EXPECT_EQ(c.m_keyPoints[3].x, INT_MAX - 28100);
    EXPECT_EQ(c.m_keyPoints[0].y, INT_MIN);
    const RECT& b = c.m_header.bounds;
    EXPECT_EQ(b.right, INT_MAX);
    EXPECT_EQ(b.top, INT_MIN);
    EXPECT_EQ(b.bottom, INT_MIN + 28100);
}

TEST(CircleInput, SettersKeepKeyPointsInStep) {
    CCircle c;
    // The point sets both radius and start angle. It lies 100 above the centre, and as y grows
    // downwards, straight up is 270 degrees.
    c.SetFromCentreAndPoint(100, 100, 100, 0);
    EXPECT_EQ(c.m_radius, 100.0);
    EXPECT_NEAR(c.m_startAngle, 270.0, 1e-9);
    EXPECT_EQ(c.m_keyPoints[4].y, 0);
    EXPECT_EQ(c.m_header.bounds.left, 0);
    // Only the angle follows this point; the start moves to the right side at 100 + 100 = 200,
    // with no separate call to recompute the key points.
    c.SetStartAngleFromPoint(200, 100);
    EXPECT_NEAR(c.m_startAngle, 0.0, 1e-9);
    EXPECT_EQ(c.m_keyPoints[4].x, 200);
    RECT out{};
    // A negative radius is held at 0, so the circle shrinks to its centre and out.left becomes
    // 100.
    c.SetRadius(&out, -5.0);
    EXPECT_EQ(c.m_radius, 0.0);
    EXPECT_EQ(out.left, 100);

    CCircle model(0, 0, 30.0);
    model.m_bClockwise = 0;
    model.m_nLinkKind = 1;
    // The new object takes over the model's settings as well as its class, and its bounds are
    // already worked out: the right edge is at 0 + 30.
    std::unique_ptr<CObject> made(NewObjectOfSameType(&model));
    auto* copy = dynamic_cast<CCircle*>(made.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_radius, 30.0);
    EXPECT_EQ(copy->m_bClockwise, 0);
    EXPECT_EQ(copy->m_nLinkKind, 1);
    EXPECT_EQ(copy->m_header.bounds.right, 30);
}

TEST(CircleRails, BothRailsRunToTheOppositePointWithArcCodes) {
    std::vector<BYTE> buf(512);
    for (int clockwise : {1, 0}) {
        CCircle c(1000, 1000, 100.0);
        c.m_bClockwise = clockwise;
        c.RecalcKeyPoints();
        CMemArena arena;
        arena.Init(buf.data(), buf.size());
        // Both closed flags start at 1, so a sum of 0 shows that the call has cleared each of
        // them; rails are open.
        int n1 = 0, n2 = 0, closed1 = 1, closed2 = 1;
        const EnginePoint* p = c.GetRailPoints(arena, &n1, &n2, &closed1, &closed2);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(n1, 3);
        ASSERT_EQ(n2, 3);
        EXPECT_EQ(closed1 + closed2, 0);
        // The two rails lie one after the other in a single array, points 0 to 2 and 3 to 5.
        // Clockwise, the first passes the top at 900 and the second the bottom at 2000 - 900 =
        // 1100; the other direction swaps them.
        const int middleY = clockwise ? 900 : 1100;
        const POINT expected[6] = {{900, 1000}, {1000, middleY}, {1100, 1000},
                                   {900, 1000}, {1000, 2000 - middleY}, {1100, 1000}};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(p[i].x, expected[i].x) << clockwise << " " << i;
            EXPECT_EQ(p[i].y, expected[i].y) << clockwise << " " << i;
            // The middle point of each rail, index 1 or 4, carries the arc code 2.
            EXPECT_EQ(p[i].code, i % 3 == 1 ? 2 : 0) << i;
        }
    }
    CCircle c(0, 0, 10.0);
    c.SetStartAngle(0.0);
    POINT s1{}, e1{}, s2{}, e2{};
    EXPECT_EQ(c.GetRailEndPoints(&s1, &e1, &s2, &e2), 1);
    // With the start at angle 0 both rails run from (10, 0) to the opposite point (-10, 0).
    EXPECT_EQ(s1.x, 10);
    EXPECT_EQ(e2.x, -10);
}

TEST_F(CircleConvert, DivideGivesArcsOrNone) {
    struct Row {
        double n;
        int arcs;
    };
    // A whole number above 1 gives that many arcs, and a fraction below 1 cuts the circle in two
    // at that share. The values 1, 1.5, 0 and -2 give no group at all.
    const Row rows[] = {{4.0, 4}, {0.25, 2}, {1.0, 0}, {1.5, 0}, {0.0, 0}, {-2.0, 0}};
    for (const Row& row : rows) {
        CCircle c(0, 0, 1000.0);
        // Divide returns a new group that the caller owns, or null when the circle is not divided.
        std::unique_ptr<CGroup> g(c.Divide(row.n));
        if (row.arcs == 0) {
            EXPECT_EQ(g, nullptr) << row.n;
            continue;
        }
        ASSERT_NE(g, nullptr) << row.n;
        EXPECT_EQ(g->m_members.GetCount(), row.arcs) << row.n;
        const auto* first = dynamic_cast<const CArc3*>(g->m_members.GetHead());
        ASSERT_NE(first, nullptr);
        const CurveNode& head = first->m_nodes.GetHead();
        // The first arc begins at the circle's start point, by default on the left at (-1000, 0),
        // whichever way the circle is cut.
        EXPECT_EQ(head.x, -1000) << row.n;
        EXPECT_EQ(head.y, 0) << row.n;
    }
    // A quarter clockwise from the left ends at the top.
    CCircle c(0, 0, 1000.0);
    std::unique_ptr<CGroup> g(c.Divide(0.25));
    ASSERT_NE(g, nullptr);
    const CurveNode& end = static_cast<const CArc3*>(g->m_members.GetHead())->m_nodes.GetTail();
    EXPECT_EQ(end.x, 0);
    EXPECT_EQ(end.y, -1000);
    std::unique_ptr<CObject> viaDispatch(DivideObject(&c, 4.0));
    EXPECT_NE(viaDispatch, nullptr);
}

TEST_F(CircleConvert, CurveRailsAndStar) {
    CCircle c(0, 0, 1000.0);
    std::unique_ptr<CCurve> curve(c.ConvertToCurve());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->m_header.type, 4);
    // Four points, the curve repeating the first to close itself.
    ASSERT_EQ(curve->m_nodes.GetCount(), 5);
    EXPECT_EQ(curve->m_nodes.GetHead().x, curve->m_nodes.GetTail().x);
    EXPECT_EQ(curve->m_nodes.GetHead().x, -1000);
    CCurve* a = nullptr;
    CCurve* b = nullptr;
    // On success the caller receives two new curves through the pointers and has to delete them,
    // so they go into unique_ptrs at once.
    ASSERT_EQ(SplitObjectIntoRails(&c, &a, &b), 1);
    std::unique_ptr<CCurve> ra(a), rb(b);
    EXPECT_EQ(ra->m_nodes.GetCount(), 3);
    EXPECT_EQ(rb->m_nodes.GetTail().x, 1000);

    CCircle tiny(0, 0, 0.5);
    EXPECT_EQ(tiny.ConvertToCurve(), nullptr);
    // The pointer a still holds the address of the first rail, now owned by ra. Finding null
    // afterwards shows that a refused split clears it instead of leaving the old value.
    EXPECT_EQ(SplitObjectIntoRails(&tiny, &a, &b), 0);
    EXPECT_EQ(a, nullptr);

    // A step of 0 or less would divide by zero.
    EXPECT_EQ(c.ToStarPolygon(0.0), nullptr);
    EXPECT_EQ(c.ToStarPolygon(-1.0), nullptr);
    std::unique_ptr<CPolygon> star(c.ToStarPolygon(10.0));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->m_nStarMode, 1);
    EXPECT_GE(star->m_nVertexCount, 5);
    EXPECT_GT(star->m_nStarParam, 0);
}

}  // namespace

}  // namespace test_file_objects_circleconvert_test
