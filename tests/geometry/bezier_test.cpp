/*
 * Checks the polynomial solvers, the tridiagonal solver and the spline and Bezier functions, using
 * curves whose results can be worked out by hand. Solvers report how many roots they wrote, or a
 * success flag, and the caller must look at that before reading the output. Spline spans are
 * cubics in the distance from their first knot, so repeated knots, which have no length, get
 * special treatment. The splitting tests compare the joints with points of the original curve.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include "geometry/bezier.h"
#include "geometry/tridiagonal.h"

namespace test_file_geometry_bezier_test {

TEST(SolveQuadratic, Cases) {
    // The count separates three cases without a usable root list: 0 for no real root, 0 for a
    // contradiction such as 5 = 0, and -1 when each x is a solution. A double root counts once.
    struct Case { double a, b, c; int count; std::vector<double> roots; };
    const Case cases[] = {
        {1, -3, 2, 2, {2, 1}}, {2, -4, 2, 1, {1}}, {1, 0, 1, 0, {}},
        {0, 2, -4, 1, {2}},   {0, 0, 5, 0, {}},   {0, 0, 0, -1, {}},
    };
    for (const Case& c : cases) {
        double r[2] = {0, 0};
        ASSERT_EQ(SolveQuadratic(c.a, c.b, c.c, r), c.count) << c.a << " " << c.b << " " << c.c;
        // Roots are compared by position, so the order counts: 2 comes before 1 for x² - 3x + 2.
        for (size_t i = 0; i < c.roots.size(); ++i) EXPECT_NEAR(r[i], c.roots[i], 1e-12);
    }
}

TEST(SolveCubic, Cases) {
    // Repeated roots are reported once: (x - 1)²(x + 2) gives two values. A zero leading
    // coefficient leaves a quadratic to solve.
    struct Case { double a, b, c, d; std::vector<double> roots; };
    const Case cases[] = {
        {1, -6, 11, -6, {1, 2, 3}}, {1, 0, 0, -8, {2}}, {1, -3, 3, -1, {1}},
        {1, 0, -3, 2, {-2, 1}},     {0, 1, -3, 2, {2, 1}},
    };
    for (const Case& c : cases) {
        double r[3] = {0, 0, 0};
        int n = SolveCubic(c.a, c.b, c.c, c.d, r);
        ASSERT_EQ(n, static_cast<int>(c.roots.size()));
        std::vector<double> got(r, r + n);
        // Both lists are sorted, so the test does not depend on the order in which cubic roots are
        // returned.
        std::sort(got.begin(), got.end());
        std::vector<double> want = c.roots;
        std::sort(want.begin(), want.end());
        for (int i = 0; i < n; ++i) EXPECT_NEAR(got[i], want[i], 1e-9);
    }
}

TEST(SolveCubic, NeverNaNNearTripleRoots) {
    // Three close roots make the acos argument land on ±1 up to rounding.
    double r[3];
    // The polynomial is (x - 1)²(x - 1.000001). Such close roots magnify rounding, hence the loose
    // 1e-2, and one to three of them may be reported.
    int n = SolveCubic(1, -3.000001, 3.000002, -1.000001, r);
    ASSERT_GE(n, 1);
    for (int i = 0; i < n; ++i) {
        EXPECT_FALSE(std::isnan(r[i]));
        EXPECT_NEAR(r[i], 1.0, 1e-2);
    }
}

TEST(SolveTridiagonal, SolvesAndDetectsZeroPivot) {
    // 2a + b = 3; a + 2b + c = 4; b + 2c = 3  -> a = b = c = 1
    double c[7] = {2, 1, 1, 2, 1, 1, 2};
    double rhs[3] = {3, 4, 3};
    ASSERT_EQ(SolveTridiagonal(c, 3, rhs), 1);
    for (double v : rhs) EXPECT_NEAR(v, 1.0, 1e-12);
    // This matrix can be inverted, its determinant being -1, but its first pivot is zero. Rows are
    // not exchanged, so the answer is 0.
    double z[4] = {0, 1, 1, 2};
    double r2[2] = {1, 1};
    EXPECT_EQ(SolveTridiagonal(z, 2, r2), 0);
}

TEST(CubicSpline, TwoKnotsGiveStraightSpan) {
    POINT k[2] = {{0, 0}, {3, 4}};
    std::vector<SplineSpan> spans;
    ASSERT_EQ(CubicSplineCoefficients(k, 2, spans), 1);
    ASSERT_EQ(spans.size(), 1u);
    // The parameter is length along the chord: h is 5, so the slope is (3 / 5, 4 / 5) and the
    // higher coefficients vanish.
    EXPECT_NEAR(spans[0].bx, 0.6, 1e-12);
    EXPECT_NEAR(spans[0].by, 0.8, 1e-12);
    EXPECT_NEAR(spans[0].cx, 0, 1e-12);
    EXPECT_NEAR(spans[0].dy, 0, 1e-12);
    EXPECT_DOUBLE_EQ(spans[0].h, 5.0);
}

TEST(CubicSpline, SpansPassThroughKnotsAndSkipRepeats) {
    POINT k[5] = {{0, 0}, {10, 10}, {10, 10}, {20, 0}, {30, 10}};
    std::vector<SplineSpan> spans;
    ASSERT_EQ(CubicSplineCoefficients(k, 5, spans), 1);
    // Five knots with one repeat leave four distinct ones, hence three spans.
    ASSERT_EQ(spans.size(), 3u);
    const POINT ends[3] = {{10, 10}, {20, 0}, {30, 10}};
    for (int j = 0; j < 3; ++j) {
        const SplineSpan& s = spans[j];
        // At s.h the cubic must reach the next knot. This is a + b·h + c·h² + d·h³ in nested form.
        double x = s.ax + s.h * (s.bx + s.h * (s.cx + s.h * s.dx));
        double y = s.ay + s.h * (s.by + s.h * (s.cy + s.h * s.dy));
        EXPECT_NEAR(x, ends[j].x, 1e-9);
        EXPECT_NEAR(y, ends[j].y, 1e-9);
    }
    POINT same[3] = {{1, 1}, {1, 1}, {1, 1}};
    EXPECT_EQ(CubicSplineCoefficients(same, 3, spans), 0);
    EXPECT_EQ(CubicSplineCoefficients(k, 1, spans), 0);
}

TEST(SplineTangents, RepeatedKnotTakesPreviousTangent) {
    POINT k[3] = {{0, 0}, {0, 0}, {10, 0}};
    double t[3][2];
    SplineTangents(k, 3, t);
    EXPECT_DOUBLE_EQ(t[1][0], t[0][0]);
    EXPECT_DOUBLE_EQ(t[1][1], t[0][1]);
    // Tangents of a spline by length have length near 1 on a straight run, whereas exactly two
    // knots, below, return the plain difference (4, 3).
    EXPECT_NEAR(t[0][0], 1.0, 1e-12);
    EXPECT_NEAR(t[2][0], 1.0, 1e-12);

    POINT two[2] = {{0, 0}, {4, 3}};
    double t2[2][2];
    SplineTangents(two, 2, t2);
    EXPECT_DOUBLE_EQ(t2[0][0], 4);
    EXPECT_DOUBLE_EQ(t2[1][1], 3);
    POINT one[1] = {{5, 5}};
    // The nines show that a single knot has its tangent overwritten with zero.
    double t1[1][2] = {{9, 9}};
    SplineTangents(one, 1, t1);
    EXPECT_DOUBLE_EQ(t1[0][0], 0);
}

TEST(Bezier, QuadraticToCubicTruncates) {
    POINT out[4];
    QuadraticToCubicBezier({0, 0}, {3, 3}, {6, 0}, out);
    const POINT want[4] = {{0, 0}, {2, 2}, {4, 2}, {6, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CPoint(out[i]), CPoint(want[i])) << i;
    // Each term is cut towards zero before adding. The first control point is exactly -13/3, which
    // cut once would be -4, but the separate terms give -3.
    QuadraticToCubicBezier({-5, 0}, {-4, 0}, {5, 0}, out);
    EXPECT_EQ(out[1].x, -2 + -1);  // trunc(-8/3) + trunc(-5/3)
    EXPECT_EQ(out[2].x, -2 + 1);
}

TEST(Bezier, SplitQuadAndCubic) {
    const double q[3][2] = {{0, 0}, {5, 10}, {10, 0}};
    double out[6][2];
    // A cut at either end would leave an empty piece, so 0 and 1 are refused.
    EXPECT_EQ(SplitQuadBezierAt(q, 0.0, out), 0);
    EXPECT_EQ(SplitQuadBezierAt(q, 1.0, out), 0);
    ASSERT_EQ(SplitQuadBezierAt(q, 0.5, out), 1);
    // Each half has its own three points, so the joint appears twice, as out[2] and out[3].
    EXPECT_DOUBLE_EQ(out[2][0], 5);
    EXPECT_DOUBLE_EQ(out[2][1], 5);
    EXPECT_DOUBLE_EQ(out[1][1], 5);
    EXPECT_DOUBLE_EQ(out[5][0], 10);

    const double c[4][2] = {{0, 0}, {0, 30}, {30, 30}, {30, 0}};
    double h[8][2];
    ASSERT_EQ(SplitCubicBezierAt(c, 0.5, h), 1);
    EXPECT_DOUBLE_EQ(h[3][0], 15);
    EXPECT_DOUBLE_EQ(h[3][1], 22.5);
    EXPECT_DOUBLE_EQ(h[4][1], 22.5);
    EXPECT_DOUBLE_EQ(h[7][0], 30);

    double three[12][2];
    const double p1[2] = {1, 1}, p2[2] = {2, 2};
    // The parameters may come in descending order; the pieces still run from the start of the
    // curve to its end. The given points do not become the joints, but equal points or equal
    // parameters are refused, as the last two checks show.
    ASSERT_EQ(SplitCubicBezierBetween(c, 0.75, p1, 0.25, p2, three), 1);
    // The joints are the curve's points at 0.25 and 0.75.
    EXPECT_NEAR(three[3][0], 30 * (3 * 0.25 * 0.25 * 0.75 + 0.25 * 0.25 * 0.25), 1e-9);
    EXPECT_NEAR(three[7][0], 30 * (3 * 0.75 * 0.75 * 0.25 + 0.75 * 0.75 * 0.75), 1e-9);
    EXPECT_DOUBLE_EQ(three[4][0], three[3][0]);
    EXPECT_DOUBLE_EQ(three[8][0], three[7][0]);
    EXPECT_DOUBLE_EQ(three[11][0], 30);
    EXPECT_EQ(SplitCubicBezierBetween(c, 0.25, p1, 0.75, p1, three), 0);
    EXPECT_EQ(SplitCubicBezierBetween(c, 0.5, p1, 0.5, p2, three), 0);
}

TEST(Bezier, TangentAtPoint) {
    // x = t·10, y = t²·10
    const double xc[4] = {0, 10, 0, 0}, yc[4] = {0, 0, 10, 0};
    double tan[2];
    ASSERT_EQ(BezierTangentAtPoint(5, 2.5, xc, yc, tan, 0.0), 1);
    EXPECT_NEAR(tan[0], 10, 1e-9);
    EXPECT_NEAR(tan[1], 10, 1e-9);
    // A nonzero last argument is the parameter the match must be near: 0.505 passes for 0.5 and
    // 0.52 does not. The 0.0 above does not restrict the match.
    EXPECT_EQ(BezierTangentAtPoint(5.2, 2.704, xc, yc, tan, 0.5), 0);  // t = 0.52
    EXPECT_EQ(BezierTangentAtPoint(5.05, 2.55025, xc, yc, tan, 0.5), 1);  // t = 0.505
    double v[2], w[2];
    VectorBetweenD(1, 2, 4, 6, v, w);
    EXPECT_DOUBLE_EQ(v[0], 3);
    EXPECT_DOUBLE_EQ(w[1], 4);
}

TEST(Bezier, NodeTangents) {
    double t0[2], tm[2], t2[2];
    QuadBezierTangents({0, 0}, {10, -10}, {20, 0}, t0, tm, t2);
    EXPECT_DOUBLE_EQ(t0[0], 10);
    EXPECT_DOUBLE_EQ(t0[1], -10);
    EXPECT_DOUBLE_EQ(t2[1], 10);
    // Counterclockwise on screen from up-right round to down-right passes
    // straight left halfway.
    EXPECT_NEAR(tm[0], -1000, 1e-9);
    EXPECT_NEAR(tm[1], 0, 1e-9);
    // A zero first leg falls back to the second.
    QuadBezierTangents({0, 0}, {0, 0}, {20, 5}, t0, tm, t2);
    EXPECT_DOUBLE_EQ(tm[0], 20);
    EXPECT_DOUBLE_EQ(tm[1], 5);

    double c0[2], c1[2], c2[2], c3[2];
    CubicBezierTangents({0, 0}, {0, 0}, {10, 0}, {10, 0}, c0, c1, c2, c3);
    EXPECT_DOUBLE_EQ(c1[0], 10);  // t0 is zero: the middle leg
    EXPECT_DOUBLE_EQ(c1[1], 0);
    EXPECT_DOUBLE_EQ(c2[0], 0);  // t3 is zero: falls back to it
    EXPECT_DOUBLE_EQ(c2[1], 0);
    EXPECT_DOUBLE_EQ(c3[0], 0);
}

}  // namespace test_file_geometry_bezier_test
