#include <gtest/gtest.h>

#include <cmath>
#include "geometry/piecehit.h"

namespace test_file_geometry_piecehit_test {

namespace {
HitTolerance Tol(int mode, double node = 3, double curve = 2) {
    HitTolerance t;
    t.mode = mode;
    t.nodePickDistance = node;
    t.curvePickDistance = curve;
    t.curveTolerance = 0.1;
    return t;
}
}  // namespace

TEST(HitTestSegment, EndsAndInnerPoints) {
    struct Case { int mode; POINT p; int result; int first, second; double pos; POINT found; };
    const Case cases[] = {
        {0, {99, 2}, 1, 1, 1, 1.0, {100, 0}},  // node box of B only
        {0, {1, 1}, 1, 0, 0, 0.0, {0, 0}},     // node box of A
        {0, {40, 1}, 1, 0, 1, 0.4, {40, 0}},   // inner, within curve distance
        {0, {40, 2}, 0, -1, -1, 0.0, {0, 0}},  // exactly at curve distance: no hit
        {1, {97, 1}, 1, 0, 1, 0.97, {97, 0}},  // mode 1 boxes use the curve distance
    };
    for (const Case& c : cases) {
        HitTolerance t = Tol(c.mode);
        t.ResetResult();
        EXPECT_EQ(HitTestSegment(c.p.x, c.p.y, {0, 0}, {100, 0}, t), c.result) << c.p.x;
        EXPECT_EQ(t.firstIndex, c.first) << c.p.x;
        EXPECT_EQ(t.secondIndex, c.second) << c.p.x;
        EXPECT_DOUBLE_EQ(t.foundPosition, c.pos) << c.p.x;
        if (c.result) {
            EXPECT_EQ(CPoint(t.foundX, t.foundY), CPoint(c.found)) << c.p.x;
            EXPECT_EQ(t.foundCode, 0);
        }
        EXPECT_DOUBLE_EQ(t.foundDistance, -1.0);
    }
    // Both boxes hold the point: A wins.
    HitTolerance t = Tol(0, 10);
    EXPECT_EQ(HitTestSegment(2, 0, {0, 0}, {4, 0}, t), 1);
    EXPECT_EQ(t.firstIndex, 0);
    // Equal extents: position 0 for inner hits.
    t = Tol(0);
    EXPECT_EQ(HitTestSegment(50, 51, {0, 0}, {100, 100}, t), 1);
    EXPECT_EQ(t.secondIndex, 1);
    EXPECT_DOUBLE_EQ(t.foundPosition, 0.0);
}

TEST(HitTestSegment, NearestKeepsEqualDistance) {
    HitTolerance t = Tol(2);
    EXPECT_EQ(HitTestSegment(30, 5, {0, 0}, {100, 0}, t), 1);
    EXPECT_DOUBLE_EQ(t.foundDistance, 5.0);
    EXPECT_DOUBLE_EQ(t.foundPosition, 0.3);
    EXPECT_EQ(HitTestSegmentNearest(30, 5, {0, 10}, {100, 10}, t), 0);  // equal: kept
    EXPECT_EQ(t.foundY, 0);
    EXPECT_EQ(HitTestSegmentNearest(30, 6, {0, 10}, {100, 10}, t), 1);  // nearer
    EXPECT_EQ(t.foundY, 10);
    EXPECT_DOUBLE_EQ(t.foundDistance, 4.0);
}

TEST(HitTestArc3, NodesPartsAndChords) {
    const POINT a{10, 0}, m{0, -10}, b{-10, 0};
    HitTolerance t = Tol(0);
    EXPECT_EQ(HitTestArc3(0, -11, a, m, b, t), 1);  // middle node
    EXPECT_EQ(t.firstIndex, 1);
    EXPECT_EQ(t.foundCode, 2);
    t = Tol(0);
    EXPECT_EQ(HitTestArc3(-10, 1, a, m, b, t), 1);
    EXPECT_EQ(t.firstIndex, 2);
    EXPECT_DOUBLE_EQ(t.foundPosition, 1.0);
    // On the first part (upper right on screen).
    t = Tol(0);
    EXPECT_EQ(HitTestArc3(7, -8, a, m, b, t), 1);
    EXPECT_EQ(t.firstIndex, 0);
    EXPECT_EQ(t.secondIndex, 1);
    EXPECT_EQ(CPoint(t.foundX, t.foundY), CPoint(7, -8));  // (6.58, -7.53) rounded
    // On the second part.
    t = Tol(0);
    EXPECT_EQ(HitTestArc3(-7, -8, a, m, b, t), 1);
    EXPECT_EQ(t.firstIndex, 1);
    EXPECT_EQ(t.secondIndex, 2);
    // Far from the circle.
    t = Tol(0);
    EXPECT_EQ(HitTestArc3(0, 0, a, m, b, t), 0);
    // Collinear: the chords decide.
    t = Tol(0);
    EXPECT_EQ(HitTestArc3(15, 1, {0, 0}, {10, 0}, {20, 0}, t), 1);
    EXPECT_EQ(t.firstIndex, 1);
    EXPECT_EQ(t.secondIndex, 2);
    EXPECT_EQ(CPoint(t.foundX, t.foundY), CPoint(15, 0));
}

TEST(HitTestArc3, Nearest) {
    const POINT a{10, 0}, m{0, -10}, b{-10, 0};
    HitTolerance t = Tol(2);
    EXPECT_EQ(HitTestArc3(7, -12, a, m, b, t), 1);
    EXPECT_EQ(t.firstIndex, 0);
    EXPECT_NEAR(t.foundDistance, std::hypot(7, 12) - 10, 1e-9);
    double kept = t.foundDistance;
    EXPECT_EQ(HitTestArc3Nearest(7, -12, a, m, b, t), 0);  // equal: kept
    EXPECT_EQ(t.foundDistance, kept);
}

TEST(HitTestBezier, NodesAndCurve) {
    const POINT p0{0, 0}, c{50, 100}, p2{100, 0};
    HitTolerance t = Tol(0);
    EXPECT_EQ(HitTestQuadBezier(51, 99, p0, c, p2, t), 1);  // control point, mode 0 only
    EXPECT_EQ(t.firstIndex, 1);
    EXPECT_EQ(t.foundCode, 3);
    t = Tol(1);
    EXPECT_EQ(HitTestQuadBezier(51, 99, p0, c, p2, t), 0);
    t = Tol(1);
    EXPECT_EQ(HitTestQuadBezier(50, 51, p0, c, p2, t), 1);  // curve top is (50, 50)
    EXPECT_EQ(t.firstIndex, 0);
    EXPECT_EQ(t.secondIndex, 2);
    EXPECT_EQ(CPoint(t.foundX, t.foundY), CPoint(50, 50));
    EXPECT_NEAR(t.foundPosition, 0.5, 1e-9);
    t = Tol(0);
    EXPECT_EQ(HitTestQuadBezier(100, 1, p0, c, p2, t), 1);
    EXPECT_EQ(t.firstIndex, 2);
    EXPECT_DOUBLE_EQ(t.foundPosition, 1.0);

    const POINT q0{0, 0}, q1{0, 100}, q2{100, 100}, q3{100, 0};
    t = Tol(0);
    EXPECT_EQ(HitTestCubicBezier(99, 101, q0, q1, q2, q3, t), 1);
    EXPECT_EQ(t.firstIndex, 2);
    EXPECT_EQ(t.foundCode, 4);
    t = Tol(1);
    EXPECT_EQ(HitTestCubicBezier(50, 76, q0, q1, q2, q3, t), 1);  // top is (50, 75)
    EXPECT_EQ(t.secondIndex, 3);
    EXPECT_EQ(CPoint(t.foundX, t.foundY), CPoint(50, 75));
    t = Tol(2);
    EXPECT_EQ(HitTestCubicBezier(50, 80, q0, q1, q2, q3, t), 1);
    EXPECT_NEAR(t.foundDistance, 5.0, 1e-6);
    EXPECT_EQ(HitTestCubicBezierNearest(500, 500, q0, q1, q2, q3, t), 0);  // the box is farther
}

TEST(BezierCloseHit, ToleranceIsExclusiveAndBoxed) {
    const POINT piece[3] = {{0, 0}, {50, 100}, {100, 0}};
    POINT out;
    double t = -1;
    EXPECT_EQ(QuadBezierCloseHit(piece, 50, 60, out, t, 10.0), 0);  // exactly 10 away
    EXPECT_EQ(QuadBezierCloseHit(piece, 50, 59, out, t, 10.0), 1);
    EXPECT_EQ(CPoint(out), CPoint(50, 50));
    EXPECT_EQ(QuadBezierCloseHit(piece, 50, 200, out, t, 10.0), 0);
    // The search stops once the distance grows past a tenth of the tolerance
    // after the best point: a later, nearer part of the curve is not found.
    const POINT loop[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 1}};
    EXPECT_EQ(CubicBezierCloseHit(loop, 0, 0, out, t, 5.0), 1);
    EXPECT_LT(t, 0.1);
}

}  // namespace test_file_geometry_piecehit_test
