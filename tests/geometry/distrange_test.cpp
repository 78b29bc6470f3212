#include <gtest/gtest.h>

#include <cmath>
#include "geometry/distrange.h"

namespace test_file_geometry_distrange_test {

namespace {
CPoint C(const POINT& p) { return CPoint(p); }
}  // namespace

TEST(PointToArcDistanceRange, Cases) {
    struct Case { POINT p, a, m, b; double nearD, farD; POINT nearP, farP; };
    const Case cases[] = {
        // On the arc itself: near 0 there, far to the farther end.
        {{6, -8}, {10, 0}, {0, -10}, {-10, 0}, 0.0, std::sqrt(320.0), {6, -8}, {-10, 0}},
        // Outside, towards the arc's middle.
        {{0, -20}, {10, 0}, {0, -10}, {-10, 0}, 10.0, std::sqrt(500.0), {0, -10}, {10, 0}},
        // Opposite the middle: far through the centre.
        {{0, 5}, {10, 0}, {0, -10}, {-10, 0}, std::sqrt(125.0), 15.0, {10, 0}, {0, -10}},
        // Neither direction on the quarter arc: both from the ends.
        {{10, 20}, {10, 0}, {6, -8}, {0, -10}, 20.0, std::sqrt(1000.0), {10, 0}, {0, -10}},
        // Collinear: the chord decides.
        {{5, 3}, {0, 0}, {5, 0}, {10, 0}, 3.0, std::sqrt(34.0), {5, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        double n, f;
        POINT np, fp;
        PointToArcDistanceRange(c.p, c.a, c.m, c.b, n, f, np, fp);
        EXPECT_NEAR(n, c.nearD, 1e-9) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(f, c.farD, 1e-9) << c.p.x << "," << c.p.y;
        EXPECT_EQ(C(np), C(c.nearP)) << c.p.x << "," << c.p.y;
        EXPECT_EQ(C(fp), C(c.farP)) << c.p.x << "," << c.p.y;
        double n2, f2;
        PointToArcDistance(c.p, c.a, c.m, c.b, n2, f2);
        EXPECT_EQ(n2, n);
        EXPECT_EQ(f2, f);
    }
}

TEST(PointToArcDistanceRange, FarSideOfLongArcs) {
    // Three quarters of the circle of radius 10 about the origin, both ways
    // round; seen from points whose direction and opposite direction both lie
    // on the arc, the farthest point is the circle point opposite them.
    struct Case { POINT p, a, m, b; double nearD, farD; POINT nearP, farP; };
    const double r8 = std::sqrt(800.0);
    const Case cases[] = {
        // From the arc's start: the far side of the circle, not the other end.
        {{10, 0}, {10, 0}, {-10, 0}, {0, 10}, 0.0, 20.0, {10, 0}, {-10, 0}},
        {{5, 0}, {10, 0}, {-10, 0}, {0, 10}, 5.0, 15.0, {10, 0}, {-10, 0}},
        {{20, -20}, {10, 0}, {-10, 0}, {0, 10}, r8 - 10.0, r8 + 10.0, {7, -7}, {-7, 7}},
        // The same arc the other way round.
        {{20, 20}, {10, 0}, {-10, 0}, {0, -10}, r8 - 10.0, r8 + 10.0, {7, 7}, {-7, -7}},
        // The opposite direction off the arc: the farther end stays.
        {{-20, -10}, {10, 0}, {-10, 0}, {0, 10}, std::sqrt(500.0) - 10.0, std::sqrt(1000.0), {-9, -4}, {10, 0}},
    };
    for (const Case& c : cases) {
        double n, f;
        POINT np, fp;
        PointToArcDistanceRange(c.p, c.a, c.m, c.b, n, f, np, fp);
        EXPECT_NEAR(n, c.nearD, 1e-9) << c.p.x << "," << c.p.y;
        EXPECT_NEAR(f, c.farD, 1e-9) << c.p.x << "," << c.p.y;
        EXPECT_EQ(C(np), C(c.nearP)) << c.p.x << "," << c.p.y;
        EXPECT_EQ(C(fp), C(c.farP)) << c.p.x << "," << c.p.y;
    }
}

TEST(RectDistances, OutlineAndRectToRect) {
    double n, f;
    RectOutlineDistanceRange({5, 5}, RECT{0, 0, 10, 10}, n, f);
    EXPECT_DOUBLE_EQ(n, 5.0);
    EXPECT_DOUBLE_EQ(f, std::sqrt(50.0));

    POINT p1, p2;
    EXPECT_DOUBLE_EQ(RectToRectDistance(RECT{0, 0, 10, 10}, RECT{20, 0, 30, 10}, p1, p2), 10.0);
    EXPECT_EQ(C(p1), CPoint(10, 5));
    EXPECT_EQ(C(p2), CPoint(20, 5));
    EXPECT_DOUBLE_EQ(RectToRectDistance(RECT{0, 0, 10, 10}, RECT{5, 5, 20, 20}, p1, p2), 0.0);
    EXPECT_EQ(C(p1), CPoint(5, 5));
    EXPECT_DOUBLE_EQ(RectToRectDistance(RECT{0, 0, 10, 10}, RECT{13, 14, 20, 20}, p1, p2), 5.0);

    POINT s, o;
    EXPECT_DOUBLE_EQ(SegmentToRectOutlineDistance({5, 5}, {6, 6}, RECT{0, 0, 10, 10}, s, o), 4.0);
    EXPECT_DOUBLE_EQ(SegmentToRectOutlineDistance({5, 5}, {15, 5}, RECT{0, 0, 10, 10}, s, o), 0.0);
    EXPECT_EQ(C(o), CPoint(10, 5));
}

TEST(SegmentDistances, RangeCrossingAndApproach) {
    double n, f;
    POINT nab, ncd, fab, fcd;
    SegmentDistanceRange({0, 0}, {10, 0}, {0, 5}, {10, 5}, n, f, nab, ncd, fab, fcd);
    EXPECT_DOUBLE_EQ(n, 5.0);
    EXPECT_DOUBLE_EQ(f, std::sqrt(125.0));
    EXPECT_EQ(C(fab), CPoint(0, 0));
    EXPECT_EQ(C(fcd), CPoint(10, 5));

    POINT p, q;
    EXPECT_DOUBLE_EQ(SegmentToSegmentDistance({0, 0}, {10, 10}, {0, 10}, {10, 0}, p, q), 0.0);
    EXPECT_EQ(C(p), CPoint(5, 5));
    EXPECT_EQ(C(q), CPoint(5, 5));
    EXPECT_DOUBLE_EQ(SegmentToSegmentDistance({0, 0}, {0, 0}, {3, 4}, {3, 4}, p, q), 5.0);
    EXPECT_DOUBLE_EQ(SegmentToSegmentDistance({0, 0}, {0, 0}, {-5, 3}, {5, 3}, p, q), 3.0);
    EXPECT_EQ(C(q), CPoint(0, 3));
    // A T without contact: the stem ends 2 below the bar.
    EXPECT_DOUBLE_EQ(SegmentToSegmentDistance({0, 0}, {10, 0}, {5, 2}, {5, 12}, p, q), 2.0);
    EXPECT_EQ(C(p), CPoint(5, 0));
    EXPECT_EQ(C(q), CPoint(5, 2));
    // The approach pair itself uses one parameter on both segments.
    EXPECT_DOUBLE_EQ(SegmentApproach({0, 0}, {10, 0}, {5, 2}, {5, 12}, p, q), 7.0);
    EXPECT_EQ(C(p), CPoint(5, 0));
    EXPECT_EQ(C(q), CPoint(5, 7));
    // Turned segments.
    double d = SegmentToSegmentDistance({0, 0}, {0, 10}, {3, 5}, {8, 5}, p, q);
    EXPECT_DOUBLE_EQ(d, 3.0);
    EXPECT_EQ(C(p), CPoint(0, 5));
}

TEST(PolylineDistances, RangesAndContacts) {
    const POINT poly[4] = {{5, 0}, {5, 10}, {20, 10}, {20, 0}};
    double n, f;
    POINT np, fp;
    EXPECT_EQ(PolylineDistanceRange(poly, 0, {0, 0}, n, f, np, fp), 0);
    ASSERT_EQ(PolylineDistanceRange(poly, 4, {10, 5}, n, f, np, fp), 1);
    EXPECT_DOUBLE_EQ(n, 5.0);
    EXPECT_EQ(C(np), CPoint(5, 5));
    EXPECT_DOUBLE_EQ(f, std::sqrt(125.0));
    EXPECT_EQ(C(fp), CPoint(20, 10));  // the later equal corner does not replace it

    POINT out[4];
    EXPECT_EQ(SegmentPolylineContacts({0, 5}, {30, 5}, poly, 4, out, 4), 2);
    EXPECT_EQ(C(out[0]), CPoint(5, 5));
    EXPECT_EQ(C(out[1]), CPoint(20, 5));
    EXPECT_EQ(SegmentPolylineContacts({0, 5}, {30, 5}, poly, 4, out, 1), 1);
    EXPECT_EQ(SegmentPolylineContacts({0, 5}, {30, 5}, poly, 1, out, 4), 0);
    const POINT onIt[1] = {{7, 5}};
    EXPECT_EQ(SegmentPolylineContacts({0, 5}, {30, 5}, onIt, 1, out, 4), 1);

    const POINT other[2] = {{0, 20}, {30, 20}};
    POINT na, fa, nb, fb;
    ASSERT_EQ(PolylinePairDistanceRange(poly, 4, other, 2, n, f, na, fa, nb, fb), 1);
    EXPECT_DOUBLE_EQ(n, 10.0);
    EXPECT_EQ(na.y, 10);
    EXPECT_EQ(nb.y, 20);
    ASSERT_EQ(PolylinePairDistanceRange(onIt, 1, other, 2, n, f, na, fa, nb, fb), 1);
    EXPECT_DOUBLE_EQ(n, 15.0);
    EXPECT_EQ(C(na), CPoint(7, 5));
    EXPECT_EQ(PolylinePairDistanceRange(onIt, 0, other, 2, n, f, na, fa, nb, fb), 0);
}

TEST(OutlineDistanceRange, LinesAndArcs) {
    const CurveNode nodes[4] = {{10, 0, 0}, {0, -10, 0x2}, {-10, 0, 0}, {-10, 20, 0}};
    double n, f;
    POINT np, fp;
    EXPECT_EQ(OutlineDistanceRange(nodes, 0, {0, 0}, n, f, np, fp), 0);
    ASSERT_EQ(OutlineDistanceRange(nodes, 4, {0, -20}, n, f, np, fp), 1);
    EXPECT_DOUBLE_EQ(n, 10.0);
    EXPECT_EQ(C(np), CPoint(0, -10));
    EXPECT_DOUBLE_EQ(f, std::sqrt(100.0 + 1600.0));
    EXPECT_EQ(C(fp), CPoint(-10, 20));
    ASSERT_EQ(OutlineDistance(nodes, 1, {0, 0}, n, f), 1);
    EXPECT_DOUBLE_EQ(n, 10.0);
}

}  // namespace test_file_geometry_distrange_test
