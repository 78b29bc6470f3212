/*
 * Checks the angle and three-point arc functions against hand-worked values, in a plane where y
 * grows downward as on screen. Angles grow from +x towards +y, so (0, 5) has pi / 2 and the growth
 * looks clockwise to the viewer. Several arc tests share one half circle, from (10, 0) over (0,
 * -10) to (-10, 0); the middle point decides which way round an arc runs. Three points without a
 * usable circle are treated as straight legs or as a chord, and the tests pin that path next to
 * the round one.
 */
#include "geometry/angles.h"

#include <climits>
#include <cmath>
#include <string>

#include "geomtest_util.h"

namespace test_file_geometry_angles_test {

namespace {

const double pi = 2.0 * std::asin(1.0);  // local copy: no reliance on initialisation order

// The zero vector has no direction and reports -2 * pi, which lies outside the range of real
// directions, so a caller can tell it from the angle 0.0 of (7, 0).
TEST(AnglesTest, AngleOfVectorByQuadrant) {
    struct Case {
        int dx, dy;
        double expected;
    } cases[] = {
        {0, 0, -2 * pi},     {0, 5, pi / 2},       {0, -5, 3 * pi / 2}, {1, 1, pi / 4},
        {-1, 1, 3 * pi / 4}, {-1, -1, 5 * pi / 4}, {1, -1, 7 * pi / 4}, {-1, 0, pi},
        {7, 0, 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(AngleOfVector(c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
        EXPECT_DOUBLE_EQ(AngleOfVectorD(c.dx, c.dy, 3), c.expected) << c.dx << "," << c.dy;
    }
    // Mode 1 mirrors y before measuring: (1, 1) is read as (1, -1), hence 7 * pi / 4. Mode 3
    // leaves y alone, and the double form mirrors for mode 2 as well.
    EXPECT_DOUBLE_EQ(AngleOfVectorY(1, 1, 1), 7 * pi / 4);
    EXPECT_DOUBLE_EQ(AngleOfVectorY(1, 1, 3), pi / 4);
    EXPECT_DOUBLE_EQ(AngleOfVectorD(1.0, 1.0, 2), 7 * pi / 4);
    EXPECT_EQ(AngleOfVectorD(0.0, 0.0, 1), -2 * pi);
    // INT_MIN has no positive int counterpart, so the mirroring must not be done as an int
    // negation. The mirrored vector points towards +y.
    EXPECT_DOUBLE_EQ(AngleOfVectorY(0, INT_MIN, 1), pi / 2);
    EXPECT_DOUBLE_EQ(LineDirectionAngle(0, 0, 0, -10), pi / 2);
    // Equal points give plain 0.0 here, not the -2 * pi marker of AngleOfVector.
    EXPECT_EQ(LineDirectionAngle(3, 3, 3, 3), 0.0);
    EXPECT_EQ(VectorQuadrant(0, 0), -1);
    EXPECT_EQ(VectorQuadrantD(0.0, -2.0), 4);
}

TEST(AnglesTest, Normalize) {
    struct Case {
        double in, out;
    } radians[] = {{-2 * pi, 0.0}, {2 * pi, 0.0}, {5 * pi, pi}, {-pi / 2, 3 * pi / 2}, {1.0, 1.0}};
    for (const Case& c : radians) {
        double a = c.in;
        NormalizeAngle(a);
        EXPECT_NEAR(a, c.out, 1e-12) << c.in;
    }
    // The result lies from 0 up to but not including a full turn, so 360 becomes 0. -720.5 needs
    // three added turns, -720.5 + 1080 = 359.5; a single correction would not be enough.
    Case degrees[] = {{-90.0, 270.0}, {720.0, 0.0}, {360.0, 0.0}, {45.0, 45.0}, {-720.5, 359.5}};
    for (const Case& c : degrees) {
        double a = c.in;
        NormalizeDegrees(a);
        EXPECT_NEAR(a, c.out, 1e-12) << c.in;
    }
}

TEST(AnglesTest, CompareAngleToArc) {
    // Equal ends make no arc, and -1 says so whatever angle is asked about.
    for (double x : {0.0, 1.0, 3.0}) EXPECT_EQ(CompareAngleToArc(1.0, 1.0, x), -1);
    EXPECT_EQ(CompareAngleToArc(0.0, 1.0, 1.0), 0);  // the ends count as inside
    EXPECT_EQ(CompareAngleToArc(0.0, 1.0, 2.0), 1);
    // A start above the end wraps through zero: the arc from 2.0 to 1.0 holds 0.5, and only the
    // gap between 1.0 and 2.0, such as 1.5, is outside.
    EXPECT_EQ(CompareAngleToArc(2.0, 1.0, 0.5), 0);
    EXPECT_EQ(CompareAngleToArc(2.0, 1.0, 1.5), 1);
    // The zero-vector marker -2 * pi works as a start of 0, so 0.5 lies within 0 to 1.
    EXPECT_EQ(CompareAngleToArc(-2 * pi, 1.0, 0.5), 0);
}

TEST(AnglesTest, SweepAndLerp) {
    EXPECT_DOUBLE_EQ(AngleSweep(3 * pi / 2, pi / 2, 1), pi);
    EXPECT_DOUBLE_EQ(AngleSweep(3 * pi / 2, pi / 2, 0), pi);
    EXPECT_EQ(AngleSweep(3 * pi / 2, pi / 2, 2), 0.0);
    // Direction 1 sweeps with growing angles and 0 against them. From 0 back to pi / 2 is
    // therefore three quarters of a turn; other directions, such as 2 above, give 0.
    EXPECT_DOUBLE_EQ(AngleSweep(0.0, pi / 2, 0), 3 * pi / 2);
    EXPECT_DOUBLE_EQ(AngleLerp(0.0, pi, 1, 0.5), pi / 2);
    // Half of the backward sweep of 3 * pi / 2 is 3 * pi / 4; 0 minus that is brought back into
    // range as 5 * pi / 4.
    EXPECT_DOUBLE_EQ(AngleLerp(0.0, pi / 2, 0, 0.5), 5 * pi / 4);
    EXPECT_EQ(AngleLerp(0.0, pi / 2, 7, 0.5), 0.0);
}

TEST(AnglesTest, AngleBetweenLines) {
    // The vertex is the middle pair of arguments. Swapping the outer points gives the rest of the
    // turn: 3 * pi / 2 and pi / 2 add up to 2 * pi.
    EXPECT_DOUBLE_EQ(AngleBetweenLines(10, 0, 0, 0, 0, -10), 3 * pi / 2);
    EXPECT_DOUBLE_EQ(AngleBetweenLines(0, -10, 0, 0, 10, 0), pi / 2);
    EXPECT_DOUBLE_EQ(ArcSweepAroundCentre(10, 0, 0, 0, 0, -10), 3 * pi / 2);
}

TEST(AnglesTest, Bisectors) {
    DPoint out;
    // Opposite vectors cancel, yet the call still returns 1, so a caller must be ready for a
    // result near (0, 0).
    EXPECT_EQ(BisectorVector(1, 0, -1, 0, out), 1);
    EXPECT_NEAR(out.x, 0.0, 1e-12);
    EXPECT_NEAR(out.y, 0.0, 1e-12);
    EXPECT_EQ(BisectorVector(0, 0, 3, 4, out), 0);
    EXPECT_EQ(out.x, 3.0);
    EXPECT_EQ(out.y, 4.0);
    // The result is not of unit length: both directions at length 1000 average to (500, 500).
    EXPECT_EQ(BisectorVector(10, 0, 0, 10, out), 1);
    EXPECT_DOUBLE_EQ(out.x, 500.0);
    EXPECT_DOUBLE_EQ(out.y, 500.0);

    EXPECT_EQ(BisectorVectorCcw(1, 0, -1, 0, out), 1);
    EXPECT_NEAR(out.x, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(out.y, -1000.0);  // straight up on screen
    EXPECT_EQ(BisectorVectorCcw(1, 0, 0, 0, out), 0);
}

TEST(AnglesTest, CircleThroughThreePoints) {
    DPoint c;
    double r = -1.0;
    EXPECT_EQ(ArcCentre3({0, 0}, {10, 10}, {20, 0}, c, r), 1);
    EXPECT_NEAR(c.x, 10.0, 1e-9);
    EXPECT_NEAR(c.y, 0.0, 1e-9);
    EXPECT_NEAR(r, 10.0, 1e-9);

    struct Case {
        const char* name;
        DPoint a, b, c;
    } none[] = {
        {"collinear", {0, 0}, {10, 0}, {20, 0}},
        {"collinear oblique", {0, 0}, {5, 5}, {10, 10}},
        {"vertical", {3, 0}, {3, 7}, {3, 20}},
        {"coincident", {1, 1}, {1, 1}, {5, 0}},
        {"too large", {0, 0}, {1e9, 1}, {2e9, 0}},
        // Radius 5e9: past the 2e9 limit, though within the 2e11 one.
        {"beyond the integer range", {0, 0}, {100000, 1}, {200000, 0}},
    };
    for (const Case& k : none) {
        // A fresh -1 before each call shows that the 0.0 expected below was really written by a
        // failing call.
        r = -1.0;
        EXPECT_EQ(ArcCentre3(k.a, k.b, k.c, c, r), 0) << k.name;
        const std::string name = k.name;
        // The two oversized circles do exist mathematically, so their radius is left unchecked.
        if (name != "too large" && name != "beyond the integer range") {
            EXPECT_EQ(r, 0.0) << k.name;
        }
    }
    // Such an arc is measured and divided as its chord.
    EXPECT_EQ(ArcDirection3(POINT{0, 0}, POINT{100000, 1}, POINT{200000, 0}), -1);
    EXPECT_DOUBLE_EQ(ArcLength3(POINT{0, 0}, POINT{100000, 1}, POINT{200000, 0}), 200000.0);
}

TEST(AnglesTest, CircleOnIntegerPoints) {
    int r = -1, cx = -1, cy = -1, up = -1;
    double dr = -1, dcx = -1, dcy = -1;
    EXPECT_EQ(ArcCentre3Int({0, 0}, {10, 10}, {20, 0}, r, cx, cy, dr, dcx, dcy, up), 1);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(cx, 10);
    EXPECT_EQ(cy, 0);
    EXPECT_EQ(up, 10);
    EXPECT_NEAR(dr, 10.0, 1e-9);

    EXPECT_EQ(ArcCentre3Int({0, 0}, {10, 0}, {20, 0}, r, cx, cy, dr, dcx, dcy, up), 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(dr, 0.0);

    // A circle beyond the integer range: the doubles are known, the ints not,
    // and the rounded-up radius saturates instead of overflowing.
    EXPECT_EQ(ArcCentre3Int({0, 0}, {200000, 1}, {400000, 0}, r, cx, cy, dr, dcx, dcy, up), 0);
    // The sagitta is 1 on a half chord of 200000, so the radius is about 2e10, far above INT_MAX.
    EXPECT_EQ(r, 0);
    EXPECT_GT(dr, 2e9);
    EXPECT_EQ(up, INT_MAX);

    double x, y, rad;
    // Here a missing circle is -1, where ArcCentre3 and ArcCentre3Int return 0.
    EXPECT_EQ(SolveArc3(0, 0, 10, 0, 20, 0, x, y, rad), -1);
    EXPECT_EQ(SolveArc3(0, 0, 10, 10, 20, 0, x, y, rad), 1);
    EXPECT_NEAR(x, 10.0, 1e-9);
    EXPECT_NEAR(rad, 10.0, 1e-9);
}

TEST(AnglesTest, ArcDirectionAndLength) {
    EXPECT_EQ(ArcDirection3({10, 0}, {0, -10}, {-10, 0}), 1);  // passes above the centre
    EXPECT_EQ(ArcDirection3({-10, 0}, {0, -10}, {10, 0}), 0);
    EXPECT_EQ(ArcDirection3({0, 0}, {5, 0}, {10, 0}), -1);
    EXPECT_NEAR(ArcLength3({10, 0}, {0, -10}, {-10, 0}), 10 * pi, 1e-9);
    // The middle point (0, 10) forces the long way round: three quarters of 2 * pi * 10 is 15 *
    // pi.
    EXPECT_NEAR(ArcLength3({10, 0}, {0, 10}, {0, -10}), 15 * pi, 1e-9);
    EXPECT_DOUBLE_EQ(ArcLength3({0, 0}, {3, 4}, {6, 8}), 10.0);  // no circle: the chord
}

TEST(AnglesTest, PointOnArc) {
    const POINT a{10, 0}, m{0, -10}, b{-10, 0};
    struct Case {
        double t;
        int x, y;
    } cases[] = {{0.0, 10, 0}, {-1.0, 10, 0}, {0.5, 0, -10}, {1.0, -10, 0}, {2.0, -10, 0}};
    // Values of t outside 0 to 1 are held at the ends, so -1.0 gives the start and 2.0 the end.
    for (const Case& c : cases) {
        POINT p;
        PointOnArc3(p, a, m, b, c.t);
        EXPECT_TRUE(PointIs(p, c.x, c.y)) << c.t;
    }
    POINT p;
    PointOnArc3(p, {0, 0}, {5, 2}, {10, 4}, 0.5);  // no circle: along the chord
    EXPECT_TRUE(PointIs(p, 5, 2));
}

TEST(AnglesTest, PointOnArcFollowsTheArcToItsEnd) {
    POINT p;
    // A quarter arc counterclockwise on screen ends at its end point.
    PointOnArc3(p, {10, 0}, {7, -7}, {0, -10}, 1.0);
    EXPECT_TRUE(PointIs(p, 0, -10));
    // Three quarters clockwise on screen: from the right, down, left, up.
    PointOnArc3(p, {10, 0}, {0, 10}, {0, -10}, 0.5);
    // Half of 270 degrees is 135 degrees, which is (-7.07, 7.07) before rounding.
    EXPECT_TRUE(PointIs(p, -7, 7));
    PointOnArc3(p, {10, 0}, {0, 10}, {0, -10}, 1.0);
    EXPECT_TRUE(PointIs(p, 0, -10));
}

TEST(AnglesTest, ChordMidOffsetPoint) {
    EXPECT_TRUE(PointIs(ChordMidOffsetPoint(0, 0, 10, 0, 5.0, 1), 5, -5));  // left is up
    EXPECT_TRUE(PointIs(ChordMidOffsetPoint(0, 0, 10, 0, 5.0, 0), 5, 5));
    EXPECT_TRUE(PointIs(ChordMidOffsetPoint(0, 0, 10, 0, 0.0, 1), 5, 0));
    EXPECT_TRUE(PointIs(ChordMidOffsetPoint(3, 3, 3, 3, 5.0, 1), 3, 3));
}

TEST(AnglesTest, SplitArcAtPoint) {
    const POINT a{10, 0}, m{0, -10}, b{-10, 0};
    POINT u{}, v{};
    int half = 9;
    EXPECT_EQ(SplitArc3AtPoint(a, m, b, {7, -7}, u, v, half), 1);
    EXPECT_EQ(half, 0);
    // The hit lies at 45 degrees. The pair runs in travel order: the middle of the stretch from
    // the start, at 22.5 degrees or (9.24, -3.83), then the hit itself.
    EXPECT_TRUE(PointIs(u, 9, -4));
    EXPECT_TRUE(PointIs(v, 7, -7));

    EXPECT_EQ(SplitArc3AtPoint(a, m, b, {-7, -7}, u, v, half), 1);
    EXPECT_EQ(half, 1);
    // In the second half the order turns round: first the hit, then the middle between it and the
    // end.
    EXPECT_TRUE(PointIs(u, -7, -7));
    EXPECT_TRUE(PointIs(v, -9, -4));

    // A point off the arc (below the centre) splits nothing.
    EXPECT_EQ(SplitArc3AtPoint(a, m, b, {0, 10}, u, v, half), 0);
    EXPECT_EQ(half, -1);

    // Without a circle the thirds of the nearer leg are used.
    EXPECT_EQ(SplitArc3AtPoint({0, 0}, {30, 0}, {60, 0}, {10, 1}, u, v, half), 1);
    EXPECT_EQ(half, 0);
    EXPECT_TRUE(PointIs(u, 10, 0));
    EXPECT_TRUE(PointIs(v, 20, 0));
    EXPECT_EQ(SplitArc3AtPoint({0, 0}, {30, 0}, {60, 0}, {50, 1}, u, v, half), 1);
    EXPECT_EQ(half, 1);
    EXPECT_TRUE(PointIs(u, 40, 0));
    EXPECT_TRUE(PointIs(v, 50, 0));
}

TEST(AnglesTest, ArcHalfMiddles) {
    POINT u{}, v{};
    EXPECT_EQ(ArcHalfMiddles({10, 0}, {0, -10}, {-10, 0}, u, v), 1);
    EXPECT_TRUE(PointIs(u, 7, -7));
    EXPECT_TRUE(PointIs(v, -7, -7));
    EXPECT_EQ(ArcHalfMiddles({0, 0}, {10, 0}, {20, 0}, u, v), 1);
    EXPECT_TRUE(PointIs(u, 5, 0));
    EXPECT_TRUE(PointIs(v, 15, 0));
}

TEST(AnglesTest, ArcTangentsFollowTravel) {
    DPoint ta, tm, tb;
    Arc3Tangents({10, 0}, {0, -10}, {-10, 0}, ta, tm, tb);
    EXPECT_NEAR(ta.x, 0.0, 1e-9);
    EXPECT_NEAR(ta.y, -1000.0, 1e-9);  // leaves the start upward on screen
    EXPECT_NEAR(tm.x, -1000.0, 1e-9);
    EXPECT_NEAR(tm.y, 0.0, 1e-9);
    EXPECT_NEAR(tb.y, 1000.0, 1e-9);

    Arc3Tangents({0, 0}, {5, 2}, {10, 4}, ta, tm, tb);  // no circle: the chord
    // The chord comes back as it is, (10, 4), not scaled to 1000 like the round tangents.
    EXPECT_EQ(ta.x, 10.0);
    EXPECT_EQ(tm.y, 4.0);
    EXPECT_EQ(tb.x, 10.0);
}

}  // namespace

}  // namespace test_file_geometry_angles_test
