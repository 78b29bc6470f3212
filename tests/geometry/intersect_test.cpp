#include "geometry/intersect.h"

#include "geometry/angles.h"
#include "geomtest_util.h"

namespace test_file_geometry_intersect_test {

namespace {

struct SegmentCase {
    const char* name;
    POINT a, b, c, d;
    int expected;
    int x, y;  // the crossing when expected is 1
};

TEST(IntersectTest, SegmentIntersect) {
    const SegmentCase cases[] = {
        {"crossing diagonals", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, 5, 5},
        {"touching ends", {0, 0}, {10, 0}, {10, 0}, {20, 5}, 1, 10, 0},
        {"collinear, A outside CD", {0, 0}, {10, 0}, {5, 0}, {20, 0}, 0, 0, 0},
        {"collinear, A on CD", {0, 0}, {10, 0}, {-5, 0}, {20, 0}, 1, 0, 0},
        {"overlapping verticals", {0, 0}, {0, 10}, {0, 5}, {0, 20}, 0, 0, 0},
        {"point on vertical", {0, 5}, {0, 5}, {0, 0}, {0, 10}, 1, 0, 5},
        {"vertical and sloped", {5, -5}, {5, 5}, {0, 0}, {10, 10}, 1, 5, 5},
        {"lines cross beyond", {0, 0}, {10, 0}, {20, -5}, {20, 5}, 0, 0, 0},
        {"parallel apart", {0, 0}, {10, 0}, {0, 5}, {10, 5}, 0, 0, 0},
        {"verticals apart", {0, 0}, {0, 10}, {3, 0}, {3, 10}, 0, 0, 0},
    };
    for (const SegmentCase& c : cases) {
        POINT out{-99, -99};
        EXPECT_EQ(SegmentIntersect(c.a, c.b, c.c, c.d, out), c.expected) << c.name;
        if (c.expected == 1) {
            EXPECT_TRUE(PointIs(out, c.x, c.y)) << c.name;
        }
    }
}

TEST(IntersectTest, SegmentsTouch) {
    const SegmentCase cases[] = {
        {"collinear overlap", {0, 0}, {10, 10}, {5, 5}, {20, 20}, 1, 0, 0},
        {"collinear gap", {0, 0}, {10, 10}, {11, 11}, {20, 20}, 0, 0, 0},
        {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, 0, 0},
        {"overlapping verticals", {0, 0}, {0, 10}, {0, 5}, {0, 20}, 1, 0, 0},
        {"verticals apart on one line", {0, 0}, {0, 10}, {0, 11}, {0, 20}, 0, 0, 0},
        {"collinear horizontal, A outside", {0, 0}, {10, 0}, {5, 0}, {20, 0}, 0, 0, 0},
        {"parallel apart", {0, 0}, {10, 0}, {0, 5}, {10, 5}, 0, 0, 0},
    };
    for (const SegmentCase& c : cases)
        EXPECT_EQ(SegmentsTouch(c.a, c.b, c.c, c.d), c.expected) << c.name;
}

TEST(IntersectTest, LineIntersection) {
    POINT out{};
    EXPECT_EQ(LineIntersection({0, 0}, {10, 0}, {20, -5}, {20, 5}, out), 0);
    EXPECT_TRUE(PointIs(out, 20, 0));
    EXPECT_EQ(LineIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}, out), 0);
    EXPECT_TRUE(PointIs(out, 5, 5));
    EXPECT_EQ(LineIntersection({0, 0}, {10, 0}, {0, 5}, {10, 5}, out), 3);
    EXPECT_EQ(LineIntersection({0, 0}, {10, 0}, {20, 0}, {30, 0}, out), 0);  // one line
    EXPECT_TRUE(PointIs(out, 0, 0));
    EXPECT_EQ(LineIntersection({0, 0}, {0, 10}, {5, 0}, {5, 10}, out), 2);
    EXPECT_EQ(LineIntersection({0, 0}, {0, 10}, {5, 20}, {5, 30}, out), 1);
    // Nearly parallel lines that meet outside the int range.
    EXPECT_EQ(LineIntersection({0, 0}, {2000000000, 2}, {0, 3}, {2000000000, 6}, out), -1);
}

TEST(IntersectTest, ParallelogramGrid) {
    const POINT b{0, 0}, c{100, 0}, d{100, 100};
    POINT onBC{}, onCD{};
    EXPECT_EQ(ParallelCrossings({30, 60}, b, c, d, onBC, onCD), 3);
    EXPECT_TRUE(PointIs(onBC, 30, 0));
    EXPECT_TRUE(PointIs(onCD, 100, 60));

    struct Case {
        POINT a;
        int result, iBC, iCD, firstHalf;
    } cases[] = {
        {{30, 60}, 3, 3, 2, 1},
        {{38, 60}, 3, 3, 2, 0},
        {{-10, 60}, 2, -1, 2, 1},
        {{100, 50}, 3, 9, 2, 0},
        {{50, 150}, 1, 5, -1, 1},
    };
    for (const Case& k : cases) {
        int iBC = 0, iCD = 0, half = 7;
        EXPECT_EQ(GridCellIndices(k.a, b, c, d, 10, 4, iBC, iCD, &half), k.result) << k.a.x;
        EXPECT_EQ(iBC, k.iBC) << k.a.x;
        EXPECT_EQ(iCD, k.iCD) << k.a.x;
        EXPECT_EQ(half, k.firstHalf) << k.a.x;
    }
    int iBC = 0, iCD = 0;
    EXPECT_EQ(GridCellIndices({30, 60}, b, c, d, 10, 4, iBC, iCD, nullptr), 3);
    EXPECT_EQ(GridCellIndices({30, 60}, b, c, d, 0, 0, iBC, iCD, nullptr), 0);  // no cells
}

TEST(IntersectTest, PointOutcode) {
    const RECT r{0, 0, 10, 10};
    EXPECT_EQ(PointOutcode(-1, 5, r), 1);
    EXPECT_EQ(PointOutcode(11, -1, r), 6);
    EXPECT_EQ(PointOutcode(5, 11, r), 8);
    EXPECT_EQ(PointOutcode(0, 10, r), 0);
}

TEST(IntersectTest, ClipSegmentToRect) {
    const RECT r{0, 0, 10, 10};
    struct Case {
        const char* name;
        POINT p1, p2;
        int result;
        POINT q1, q2;
    } cases[] = {
        {"wholly left", {-5, 0}, {-1, 10}, 0, {-5, 0}, {-1, 10}},
        {"centre to far outside", {5, 5}, {105, 5}, 1, {5, 5}, {10, 5}},
        {"through both sides", {-5, 5}, {15, 5}, 1, {0, 5}, {10, 5}},
        {"diagonal corner to corner", {-10, -10}, {20, 20}, 1, {0, 0}, {10, 10}},
        {"on the edges", {0, 0}, {10, 10}, 1, {0, 0}, {10, 10}},
        {"misses the corner", {-5, 8}, {8, 21}, 0, {-5, 8}, {8, 21}},
    };
    for (const Case& c : cases) {
        POINT p1 = c.p1, p2 = c.p2;
        EXPECT_EQ(ClipSegmentToRect(p1, p2, r), c.result) << c.name;
        EXPECT_TRUE(PointIs(p1, c.q1.x, c.q1.y)) << c.name;
        EXPECT_TRUE(PointIs(p2, c.q2.x, c.q2.y)) << c.name;
    }
    // An inverted rectangle ends without a result instead of cutting forever.
    POINT p1{-5, 5}, p2{15, 5};
    EXPECT_EQ(ClipSegmentToRect(p1, p2, RECT{10, 0, 0, 10}), 0);
}

TEST(IntersectTest, ClipLineThroughPoint) {
    const RECT r{0, 0, 100, 50};
    POINT p1{}, p2{};
    EXPECT_EQ(ClipLineThroughPoint(30.0, 20.4, 0.0, r, p1, p2), 1);
    EXPECT_TRUE(PointIs(p1, 0, 20));
    EXPECT_TRUE(PointIs(p2, 100, 20));
    EXPECT_EQ(ClipLineThroughPoint(30.0, 20.0, g_pi / 2, r, p1, p2), 1);
    EXPECT_TRUE(PointIs(p1, 30, 0));
    EXPECT_TRUE(PointIs(p2, 30, 50));
    // Up and to the right on screen.
    EXPECT_EQ(ClipLineThroughPoint(50.0, 25.0, g_pi / 4, r, p1, p2), 1);
    EXPECT_TRUE(PointIs(p1, 25, 50));
    EXPECT_TRUE(PointIs(p2, 75, 0));
    // A shallow line is cut by the left and right edges.
    EXPECT_EQ(ClipLineThroughPoint(50.0, 25.0, 0.1, r, p1, p2), 1);
    EXPECT_TRUE(PointIs(p1, 0, 30));
    EXPECT_TRUE(PointIs(p2, 100, 20));
    // A line through a point far outside misses the rectangle.
    EXPECT_EQ(ClipLineThroughPoint(500.0, 500.0, g_pi / 4, r, p1, p2), 0);
}

}  // namespace

}  // namespace test_file_geometry_intersect_test
