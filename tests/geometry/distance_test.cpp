/*
 * Checks distances, projections, snapping and rectangle tests on small figures whose answers can
 * be worked out by hand. Many functions compute in double and round to integer points only at the
 * end, so the tables include halves, extreme coordinates and figures shrunk to a point. Several
 * functions change their arguments in place, which is why those tests work on copies. Whether an
 * edge counts as inside differs from one function to another, and the rectangle and hit box tests
 * fix that for each.
 */
#include "geometry/distance.h"

#include <climits>
#include <cmath>

#include "geomtest_util.h"

namespace test_file_geometry_distance_test {

namespace {

TEST(DistanceTest, PointAndLineDistances) {
    EXPECT_DOUBLE_EQ(PointToPointDistance(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(PointToPointDistance(POINT{1, 1}, POINT{4, 5}), 5.0);
    EXPECT_DOUBLE_EQ(PointDistanceXY(0, 0, -3, -4), 5.0);
    EXPECT_DOUBLE_EQ(PointDistanceD(0.5, 0.0, 0.5, 2.5), 2.5);
    // The difference is 2^32 - 1, which does not fit an int, so the coordinates must be widened
    // before subtracting.
    EXPECT_DOUBLE_EQ(PointToPointDistance(INT_MIN, 0, INT_MAX, 0), 4294967295.0);
    EXPECT_DOUBLE_EQ(PointToLineDistance(0, 5, 0, 0, 10, 0), 5.0);
    EXPECT_DOUBLE_EQ(PointToLineDistance(30, 5, 0, 0, 10, 0), 5.0);  // the infinite line
    // Equal line points give no direction, so the distance to that point is used: 5 for (3, 4).
    EXPECT_DOUBLE_EQ(PointToLineDistance(3, 4, 0, 0, 0, 0), 5.0);    // A = B
}

TEST(DistanceTest, DirectionAngleAndRounding) {
    const double pi = std::acos(-1.0);
    // Here y is not mirrored: (0, -10) gives 1.5 * pi, and equal points give 0.0.
    struct Row { int x1, y1, x2, y2; double angle; };
    const Row rows[] = {
        {0, 0, 0, -10, 1.5 * pi}, {0, 0, -10, 0, pi}, {5, 5, 5, 5, 0.0},
        {0, 0, 10, 0, 0.0},       {0, 0, 0, 10, 0.5 * pi}, {0, 0, 10, -10, 1.75 * pi},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(PointDirectionAngle(r.x1, r.y1, r.x2, r.y2), r.angle, 1e-12)
            << r.x1 << "," << r.y1 << " -> " << r.x2 << "," << r.y2;
    EXPECT_DOUBLE_EQ(IntPointDistance(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(DoublePointDistance(0.0, 0.0, -3.0, 4.0), 5.0);
    POINT p{};
    RoundPairToPoint(p, 2.5, -2.4);
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, -2);
}

TEST(DistanceTest, PointToSegmentNearAndFar) {
    // The far result is the more distant end of the segment. In "above middle" both ends are
    // equally far, and the first one is reported.
    struct Case {
        const char* name;
        POINT p, a, b;
        double nearDist;
        int nx, ny;
        double farDist;
        int fx, fy;
    } cases[] = {
        {"above middle", {5, 5}, {0, 0}, {10, 0}, 5.0, 5, 0, std::sqrt(50.0), 0, 0},
        {"beyond B", {15, 3}, {0, 0}, {10, 0}, std::sqrt(34.0), 10, 0, std::sqrt(234.0), 0, 0},
        {"vertical", {4, 5}, {0, 0}, {0, 10}, 4.0, 0, 5, std::sqrt(41.0), 0, 0},
        {"oblique foot", {0, 10}, {0, 0}, {10, 10}, std::sqrt(50.0), 5, 5, 10.0, 0, 0},
        {"oblique beyond", {20, 22}, {0, 0}, {10, 10}, std::sqrt(244.0), 10, 10,
         std::sqrt(884.0), 0, 0},
        {"one point", {3, 4}, {0, 0}, {0, 0}, 5.0, 0, 0, 5.0, 0, 0},
    };
    for (const Case& c : cases) {
        double nearDist = -1, farDist = -1;
        POINT np{}, fp{};
        // Past an end the nearest point is that end, not the foot on the longer line: (15, 3)
        // gives (10, 0) and the root of 25 + 9.
        PointToSegmentDistance(c.p, c.a, c.b, nearDist, farDist, np, fp);
        EXPECT_NEAR(nearDist, c.nearDist, 1e-12) << c.name;
        EXPECT_TRUE(PointIs(np, c.nx, c.ny)) << c.name;
        EXPECT_NEAR(farDist, c.farDist, 1e-12) << c.name;
        EXPECT_TRUE(PointIs(fp, c.fx, c.fy)) << c.name;
    }
}

TEST(DistanceTest, FootOfPerpendicular) {
    EXPECT_TRUE(PointIs(FootOnLine({0, 10}, {0, 0}, {10, 10}), 5, 5));
    EXPECT_TRUE(PointIs(FootOnLine({3, 7}, {0, 2}, {9, 2}), 3, 2));
    EXPECT_TRUE(PointIs(FootOnLine({3, 7}, {1, 0}, {1, 9}), 1, 7));
    int fx = 0, fy = 0;
    EXPECT_NEAR(FootOnLineDistance({0, 10}, {0, 0}, {10, 10}, fx, fy), std::sqrt(50.0), 1e-12);
    EXPECT_TRUE(PointIs(POINT{fx, fy}, 5, 5));
    DPoint f = FootOnLineD({0, 1}, {0, 0}, {2, 1});
    // The projection factor is (0 * 2 + 1 * 1) / 5 = 0.2, giving (0.4, 0.2), which the double form
    // keeps unrounded.
    EXPECT_NEAR(f.x, 0.4, 1e-12);
    EXPECT_NEAR(f.y, 0.2, 1e-12);
}

TEST(DistanceTest, InterpolateAndExtend) {
    EXPECT_TRUE(PointIs(InterpolatePoint(POINT{0, 0}, POINT{10, 5}, 0.5), 5, 3));
    // Halves round away from zero, so -2.5 becomes -3, just as 2.5 becomes 3 above.
    EXPECT_TRUE(PointIs(InterpolatePoint(0, 0, -10, -5, 0.5), -5, -3));

    struct Case {
        const char* name;
        POINT a, b;
        // Each length moves its own end outward along the segment and a negative one moves it
        // inward: -5 on the segment of length 10 takes (0, 0) to its middle (3, 4). Equal points
        // have no direction and stay put.
        double la, lb;
        int ax, ay, bx, by;
    } cases[] = {
        {"vertical down", {0, 0}, {0, 10}, 2, 3, 0, -2, 0, 13},
        {"vertical up", {0, 10}, {0, 0}, 2, 3, 0, 12, 0, -3},
        {"horizontal", {5, 1}, {0, 1}, 1, 1, 6, 1, -1, 1},
        {"oblique", {0, 0}, {3, 4}, 5, 5, -3, -4, 6, 8},
        {"shorten", {0, 0}, {6, 8}, -5, 0, 3, 4, 6, 8},
        {"equal points", {4, 4}, {4, 4}, 2, 3, 4, 4, 4, 4},
    };
    for (const Case& c : cases) {
        POINT a = c.a, b = c.b;
        ExtendSegmentEnds(a, b, c.la, c.lb);
        EXPECT_TRUE(PointIs(a, c.ax, c.ay)) << c.name;
        EXPECT_TRUE(PointIs(b, c.bx, c.by)) << c.name;
    }
}

TEST(DistanceTest, SegmentBandCorners) {
    struct Case {
        const char* name;
        POINT a, b;
        // The half width h is added along the segment as well as across it. For (0, 0) to (3, 4)
        // with h = 5, the ends become (-3, -4) and (6, 8), and the sideways offset (4, -3) gives
        // the first corner (1, -7).
        int h;
        POINT corners[4];
    } cases[] = {
        {"point", {5, 5}, {5, 5}, 2, {{3, 3}, {7, 3}, {7, 7}, {3, 7}}},
        {"vertical", {0, 0}, {0, 10}, 2, {{-2, -2}, {2, -2}, {2, 12}, {-2, 12}}},
        {"horizontal leftward", {10, 0}, {0, 0}, 1, {{11, -1}, {-1, -1}, {-1, 1}, {11, 1}}},
        {"oblique", {0, 0}, {3, 4}, 5, {{1, -7}, {10, 5}, {2, 11}, {-7, -1}}},
    };
    for (const Case& c : cases) {
        POINT a = c.a, b = c.b, out[4];
        SegmentBandCorners(a, b, c.h, out);
        // The corners are compared in order: neighbours in the array are neighbours on the band's
        // outline, so it can be drawn as a ring.
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(PointIs(out[i], c.corners[i].x, c.corners[i].y)) << c.name << " " << i;
    }
    POINT a{0, 0}, b{3, 4}, out[4];
    SegmentBandCorners(a, b, 5, out);
    EXPECT_TRUE(PointIs(a, -3, -4));  // the caller's points are extended
    EXPECT_TRUE(PointIs(b, 6, 8));
}

TEST(DistanceTest, CornerTurn) {
    struct Case {
        const char* name;
        POINT p1, p2, p3;
        // A bend is dropped when it stays within both limits. The last two rows have the same
        // angle of about 0.01, below 0.1, so the distance limit alone decides: 5.0 drops the bend
        // and 0.5 keeps it.
        double minAngle, minDist;
        // 0 is no turn, 1 a turn to the left on screen and 2 one to the right. Coinciding points
        // have fixed answers of their own.
        int expected;
    } cases[] = {
        {"straight on", {0, 0}, {10, 0}, {20, 0}, 0.0, 0.0, 0},
        {"turn down on screen", {0, 0}, {10, 0}, {10, 10}, 0.0, 0.0, 2},
        {"turn up on screen", {0, 0}, {10, 0}, {10, -10}, 0.0, 0.0, 1},
        {"P1 = P2", {0, 0}, {0, 0}, {10, 0}, 0.0, 0.0, 0},
        {"P1 = P3", {0, 0}, {5, 5}, {0, 0}, 0.0, 0.0, 0},
        {"P2 = P3", {0, 0}, {5, 5}, {5, 5}, 0.0, 0.0, 1},
        {"slight bend ignored", {0, 0}, {100, 0}, {200, -1}, 0.1, 5.0, 0},
        {"slight bend kept", {0, 0}, {100, 0}, {200, -1}, 0.1, 0.5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CornerTurn(c.p1, c.p2, c.p3, c.minAngle, c.minDist), c.expected) << c.name;
}

TEST(DistanceTest, ProjectionSide) {
    struct Case {
        POINT p0, p1, p2;
        // 0 means the foot falls on the segment, ends included, 1 before p1 and 2 past p2. For
        // (20, 10) on the diagonal the factor is 300 / 200 = 1.5, hence 2. When p1 and p2
        // coincide, only that very point gives 0.
        int expected;
    } cases[] = {
        {{5, 7}, {0, 0}, {10, 0}, 0},   {{-3, 0}, {0, 0}, {10, 0}, 1},
        {{12, 0}, {0, 0}, {10, 0}, 2},  {{10, 0}, {0, 0}, {10, 0}, 0},
        {{3, -1}, {0, 0}, {0, 10}, 1},  {{10, 0}, {0, 0}, {10, 10}, 0},
        {{-5, 0}, {0, 0}, {10, 10}, 1}, {{20, 10}, {0, 0}, {10, 10}, 2},
        {{3, 3}, {3, 3}, {3, 3}, 0},    {{3, 4}, {3, 3}, {3, 3}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectionSide(c.p0, c.p1, c.p2), c.expected)
            << c.p0.x << "," << c.p0.y << " on " << c.p1.x << "," << c.p1.y << "-" << c.p2.x
            << "," << c.p2.y;
}

TEST(DistanceTest, SnapDirections) {
    struct Case {
        POINT t;
        // The larger offset is kept and the other becomes either 0 or equal to it in size: (10,
        // -9) goes to (10, -10), not to a point at the same distance.
        int x, y;
    } cases[] = {
        {{10, -3}, 10, 0},  {{10, -9}, 10, -10}, {{0, 0}, 0, 0},
        {{5, -5}, 5, -5},   {{-3, 10}, 0, 10},   {{-9, -10}, -10, -10},
    };
    for (const Case& c : cases) {
        POINT out;
        SnapDirectionTo45Degrees(out, {0, 0}, c.t);
        EXPECT_TRUE(PointIs(out, c.x, c.y)) << c.t.x << "," << c.t.y;
    }
    POINT out;
    SnapDirectionToStep(out, {0, 0}, {10, -3}, 30.0);
    // This form keeps the length instead. (10, -3) lies at 16.7 degrees with length 10.44; the
    // nearest step is 30 degrees, giving (9.04, -5.22).
    EXPECT_TRUE(PointIs(out, 9, -5));
    // A step of zero offers no directions to snap to, so the point is passed through.
    SnapDirectionToStep(out, {0, 0}, {10, -3}, 0.0);
    EXPECT_TRUE(PointIs(out, 10, -3));
    SnapDirectionToStep(out, {0, 0}, {0, -7}, 45.0);  // already on a step
    EXPECT_TRUE(PointIs(out, 0, -7));

    POINT t{3, 7};
    SnapToDiagonal({0, 0}, t);
    EXPECT_TRUE(PointIs(t, 7, 7));
    t = POINT{7, 7};
    SnapToDiagonal({0, 0}, t);
    EXPECT_TRUE(PointIs(t, 7, 7));
    t = POINT{5, 12};
    // The offset is (-5, 2). The larger size, 5, goes to both axes and each keeps its sign: (10 -
    // 5, 10 + 5).
    SnapToDiagonal({10, 10}, t);
    EXPECT_TRUE(PointIs(t, 5, 15));
}

TEST(DistanceTest, RectangleOverlaps) {
    const RECT r{0, 0, 10, 10};
    EXPECT_EQ(RectsIntersect(r, RECT{10, 10, 20, 20}), 1);  // closed
    EXPECT_EQ(RectsIntersect(r, RECT{11, 0, 20, 20}), 0);
    // The last argument is the answer when a rectangle has neither width nor height. The 7 cannot
    // be mistaken for the ordinary 0 or 1.
    EXPECT_EQ(RectsIntersectOr(RECT{3, 3, 3, 3}, r, 7), 7);
    EXPECT_EQ(RectsIntersectOr(RECT{5, 0, 5, 5}, r, 7), 1);  // width 0, height 5 is tested
    EXPECT_EQ(RectsIntersectOr(RECT{5, 20, 5, 25}, r, 7), 0);
    // The point is 3 to the right of the edge at 10, so a reach of 3 just touches and 2 does not.
    EXPECT_EQ(RectNearPoint(r, 13, 5, 3, 7), 1);
    EXPECT_EQ(RectNearPoint(r, 13, 5, 2, 7), 0);
    EXPECT_EQ(RectNearPoint(RECT{0, 0, 0, 0}, 0, 0, 2, 7), 7);
    EXPECT_EQ(SegmentInRect({0, 0}, {9, 9}, r), 1);
    EXPECT_EQ(SegmentInRect({0, 0}, {10, 5}, r), 0);  // right edge excluded
    EXPECT_EQ(PointOnRectEdge(r, 0, 5), 1);
    EXPECT_EQ(PointOnRectEdge(r, 5, 10), 1);
    EXPECT_EQ(PointOnRectEdge(r, 5, 5), 0);
    // (11, 10) is level with the bottom edge but beyond its end, so it must not count.
    EXPECT_EQ(PointOnRectEdge(r, 11, 10), 0);
    EXPECT_EQ(SegmentTouchesRect({5, 5}, {50, 50}, r), 1);     // an end inside
    EXPECT_EQ(SegmentTouchesRect({-5, 5}, {15, 5}, r), 1);     // passes through
    EXPECT_EQ(SegmentTouchesRect({10, -5}, {10, 20}, r), 1);   // runs along the right edge
    EXPECT_EQ(SegmentTouchesRect({12, -5}, {12, 20}, r), 0);
}

TEST(DistanceTest, RectanglePointsAndUnion) {
    POINT c[5];
    RectCornerPoints(c, RECT{0, 0, 3, 3});
    EXPECT_TRUE(PointIs(c[1], 3, 0));
    EXPECT_TRUE(PointIs(c[3], 0, 3));
    EXPECT_TRUE(PointIs(c[4], 1, 1));
    // Adding left and right here would overflow an int. The middle of the y range is INT_MAX -
    // 1.5, cut down to INT_MAX - 2.
    RectCornerPoints(c, RECT{INT_MAX - 1, INT_MAX - 3, INT_MAX, INT_MAX});
    EXPECT_TRUE(PointIs(c[4], INT_MAX - 1, INT_MAX - 2));
    double x, y;
    GetRectCenter(x, y, RECT{0, 0, 3, 3});
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, 1.5);

    struct Case {
        const char* name;
        // A rectangle of four zeros stands for "none" and adds nothing. A flat one still counts:
        // {0, 0, 10, 0} keeps its width of 10 in the union.
        RECT r1, r2, expected;
    } cases[] = {
        {"first absent", {0, 0, 0, 0}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"second absent", {1, 2, 3, 4}, {0, 0, 0, 0}, {1, 2, 3, 4}},
        {"both absent", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"flat first", {0, 0, 10, 0}, {5, 5, 6, 6}, {0, 0, 10, 6}},
        {"both full", {0, 0, 5, 5}, {3, 3, 8, 9}, {0, 0, 8, 9}},
    };
    for (const Case& k : cases) {
        RECT r = k.r1;
        UnionBoundsRect(r, k.r2);
        EXPECT_TRUE(RectIs(r, k.expected.left, k.expected.top, k.expected.right,
                           k.expected.bottom))
            << k.name;
    }
    RECT r{0, 0, 5, 5};
    ExtendRectByPoint(r, -3, 9);
    EXPECT_TRUE(RectIs(r, -3, 0, 5, 9));
}

TEST(DistanceTest, HitBoxes) {
    // Plain boxes: the double one is closed, the int one excludes right and bottom.
    EXPECT_EQ(PtInHitBox(0, 0, 2.0, 2.0, 2, 0, 0), 1);
    // The sizes are measured from the centre to each side, so 2.0 reaches from -2 to 2.
    EXPECT_EQ(PtInHitBox(0, 0, 2.0, 2.0, 3, 0, 0), 0);
    EXPECT_EQ(PtInHitBoxInt(0, 0, 2, 2, -2, -2, 0), 1);
    EXPECT_EQ(PtInHitBoxInt(0, 0, 2, 2, 2, 0, 0), 0);

    // Tapered: a diamond, at h = W only the centre line.
    struct Case {
        // With half sizes 4 and 2, a point is inside when |px| / 4 + |py| / 2 is at most 1: (2, 1)
        // gives exactly 1 and counts, (3, 1) gives 1.25 and does not. Both forms must agree,
        // border included.
        int px, py, expected;
    } cases[] = {{0, 2, 1}, {1, 2, 0}, {2, 1, 1}, {3, 1, 0}, {0, 3, 0}, {-4, 0, 1}, {4, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(PtInHitBox(0, 0, 4.0, 2.0, c.px, c.py, 1), c.expected) << c.px << "," << c.py;
        EXPECT_EQ(PtInHitBoxInt(0, 0, 4, 2, c.px, c.py, 1), c.expected) << c.px << "," << c.py;
    }
    EXPECT_EQ(PtInHitBox(0, 0, 4.0, 0.0, 0, 0, 1), 0);  // no width, no diamond
}

}  // namespace

}  // namespace test_file_geometry_distance_test
