#include "geometry/matrix.h"

#include <cmath>
#include <limits>

#include "geometry/angles.h"
#include "geomtest_util.h"

namespace test_file_geometry_matrix_test {

namespace {

AffineMatrix Filled(double v) {
    AffineMatrix m;
    for (auto& row : m.m)
        for (double& x : row) x = v;
    return m;
}

POINT Mapped(const AffineMatrix& m, int x, int y) {
    POINT p{x, y};
    TransformPoint(p, m);
    return p;
}

TEST(MatrixTest, PiIsTwiceArcsineOfOne) {
    EXPECT_EQ(g_pi, 2.0 * std::asin(1.0));
    EXPECT_EQ(g_twoPi, 2.0 * g_pi);
    EXPECT_DOUBLE_EQ(g_piBy180 * 180.0, g_pi);
}

TEST(MatrixTest, InverseRefusesNearlySingularMatrixAndLeavesOutput) {
    AffineMatrix m, out = Filled(7.0);
    MatrixScale(m, 0.0009765625, 0.0009765625);  // determinant 2^-20, about 9.54e-7
    EXPECT_EQ(MatrixInverse(m, out), 0);
    for (auto& row : out.m)
        for (double x : row) EXPECT_EQ(x, 7.0);

    MatrixScale(m, 0.0009765625, 0.001953125);  // determinant about 1.91e-6
    EXPECT_EQ(MatrixInverse(m, out), 1);
    EXPECT_EQ(out.m[0][0], 1024.0);
    EXPECT_EQ(out.m[1][1], 512.0);

    m = Filled(std::numeric_limits<double>::quiet_NaN());
    out = Filled(7.0);
    EXPECT_EQ(MatrixInverse(m, out), 0);
    EXPECT_EQ(out.m[0][0], 7.0);
}

TEST(MatrixTest, InverseUndoesRotationAboutPoint) {
    AffineMatrix m, inv;
    MatrixRotateAbout(m, 0.7, 100, 50);
    MatrixOffset(m, 12.0, -30.0);
    ASSERT_EQ(MatrixInverse(m, inv), 1);
    MatrixMultiply(m, inv);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.m[i][j], i == j ? 1.0 : 0.0, 1e-12);
}

TEST(MatrixTest, ClassifyKnownBuilders) {
    AffineMatrix m;
    struct Case {
        const char* name;
        AffineMatrix matrix;
        int expected;
    } cases[] = {
        {"rotate by 0", MatrixRotateAbout(m, 0.0, 3, 4), 0},
        {"translate", MatrixTranslate(m, 5, -7), 0},
        {"rotate by pi/2", MatrixRotateAbout(m, g_pi / 2, 10, 20), 2},
        {"rotate by 1 rad", MatrixRotateAboutD(m, 1.0, 0.5, 0.5), 2},
        {"mirror on oblique line", MatrixMirrorLine(m, 0, 5, 5, 10), 5},
        {"mirror on line through origin", MatrixMirrorLine(m, 0, 0, 1, 1), -1},
        {"mirror through point", MatrixMirrorLine(m, 4, 4, 4, 4), 5},
        {"shear x", MatrixShearX(m, g_pi / 4, 0.0), 6},
        {"shear y", MatrixShearY(m, g_pi / 4, 0.0), 7},
        {"flip horizontal", MatrixFlipHorizontal(m, 5.0), 3},
        {"flip vertical", MatrixFlipVertical(m, 5.0), 4},
        {"scale", MatrixScaleAbout(m, 2.0, 3.0, 1, 1), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(MatrixClassify(c.matrix), c.expected) << c.name;

    MatrixIdentity(m);
    m.m[0][1] = 0.5;
    m.m[1][0] = 0.3;
    EXPECT_EQ(MatrixClassify(m), -1);
}

TEST(MatrixTest, IsTranslationComparesExactOnes) {
    AffineMatrix m;
    MatrixTranslateD(m, 1e9, -3.5);
    EXPECT_EQ(MatrixIsTranslation(m), 1);
    m.m[0][0] = std::nextafter(1.0, 2.0);
    EXPECT_EQ(MatrixIsTranslation(m), 0);
}

TEST(MatrixTest, IsAxisAligned) {
    AffineMatrix m;
    EXPECT_EQ(MatrixIsAxisAligned(MatrixScale(m, 2.0, 3.0), 0), 1);
    EXPECT_EQ(MatrixIsAxisAligned(MatrixFlipHorizontal(m, 0.0), 0), 0);
    EXPECT_EQ(MatrixIsAxisAligned(MatrixFlipHorizontal(m, 0.0), 1), 1);
    EXPECT_EQ(MatrixIsAxisAligned(MatrixRotateAbout(m, 0.3, 0, 0), 1), 0);
    EXPECT_TRUE(IsNearOne(1.0 + 1e-16));
    EXPECT_FALSE(IsNearOne(1.00001));
    EXPECT_TRUE(IsNearZero(-1e-15));
    EXPECT_FALSE(IsNearZero(2e-15));
}

TEST(MatrixTest, MirrorLineMapsAcrossTheLine) {
    AffineMatrix m, flip;
    MatrixMirrorLine(m, 0, 5, 5, 10);  // the line y = x + 5
    EXPECT_TRUE(PointIs(Mapped(m, 0, 5), 0, 5));
    EXPECT_TRUE(PointIs(Mapped(m, 5, 10), 5, 10));
    EXPECT_TRUE(PointIs(Mapped(m, 0, 10), 5, 5));

    MatrixMirrorLine(m, 3, 0, 3, 9);
    MatrixFlipHorizontal(flip, 3.0);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(m.m[i][j], flip.m[i][j]);

    MatrixMirrorLine(m, 4, 6, 4, 6);
    EXPECT_TRUE(PointIs(Mapped(m, 0, 0), 8, 12));
}

TEST(MatrixTest, ShearWithVanishingSineIsIdentity) {
    for (double angle : {0.0, g_pi}) {
        AffineMatrix m;
        MatrixShearX(m, angle, 5.0);
        EXPECT_EQ(MatrixClassify(m), 0) << angle;
    }
    AffineMatrix m;
    MatrixShearX(m, g_pi / 4, 10.0);  // fixed on y = 10
    EXPECT_TRUE(PointIs(Mapped(m, 3, 10), 3, 10));
    EXPECT_TRUE(PointIs(Mapped(m, 3, 20), -7, 20));
}

TEST(MatrixTest, RotateAboutTurnsCounterclockwiseOnScreen) {
    AffineMatrix m;
    MatrixRotateAbout(m, g_pi / 2, 10, 10);
    // Right of the centre goes to above it (smaller y) on screen.
    EXPECT_TRUE(PointIs(Mapped(m, 20, 10), 10, 0));
    EXPECT_TRUE(PointIs(Mapped(m, 10, 10), 10, 10));
}

TEST(MatrixTest, MultiplyOrderAndExactFactors) {
    AffineMatrix a, b;
    MatrixTranslate(a, 5, 0);
    MatrixScale(b, 2.0, 2.0);
    MatrixMultiply(a, b);  // move first, then scale
    EXPECT_TRUE(PointIs(Mapped(a, 1, 0), 12, 0));

    MatrixScale(a, 2.0, 2.0);
    MatrixTranslate(b, 5, 0);
    MatrixPreMultiply(a, b);  // the translation goes first
    EXPECT_TRUE(PointIs(Mapped(a, 1, 0), 12, 0));

    // A zero factor drops an infinite partner instead of producing NaN.
    MatrixIdentity(a);
    a.m[2][0] = std::numeric_limits<double>::infinity();
    MatrixScale(b, 0.0, 1.0);
    MatrixMultiply(a, b);
    EXPECT_EQ(a.m[2][0], 0.0);
}

TEST(MatrixTest, ScaleAboutKeepsCentre) {
    AffineMatrix m;
    MatrixScaleAbout(m, 2.0, 3.0, 10, 10);
    EXPECT_TRUE(PointIs(Mapped(m, 10, 10), 10, 10));
    EXPECT_TRUE(PointIs(Mapped(m, 11, 11), 12, 13));
}

TEST(MatrixTest, FromPointPairsCarriesSegmentOntoSegment) {
    AffineMatrix m;
    // (0,0)->(10,0) onto (100,100)->(100,80): a quarter turn and a factor 2.
    MatrixFromPointPairs(m, 100, 100, 100, 80, 0, 0, 10, 0);
    EXPECT_TRUE(PointIs(Mapped(m, 0, 0), 100, 100));
    EXPECT_TRUE(PointIs(Mapped(m, 10, 0), 100, 80));
    EXPECT_TRUE(PointIs(Mapped(m, 0, 10), 120, 100));  // no mirroring

    // C = D: only the move.
    MatrixFromPointPairs(m, 100, 100, 100, 80, 5, 5, 5, 5);
    EXPECT_TRUE(PointIs(Mapped(m, 5, 5), 100, 100));
    EXPECT_TRUE(PointIs(Mapped(m, 6, 5), 101, 100));

    // A = B: factor 0, everything lands on A.
    MatrixFromPointPairs(m, 7, 8, 7, 8, 0, 0, 10, 0);
    EXPECT_TRUE(PointIs(Mapped(m, 0, 0), 7, 8));
    EXPECT_TRUE(PointIs(Mapped(m, 33, -4), 7, 8));
}

TEST(MatrixTest, TransformPointRoundsHalfAwayFromZero) {
    AffineMatrix m;
    MatrixScale(m, 0.5, 0.5);
    EXPECT_TRUE(PointIs(Mapped(m, 5, -5), 3, -3));
    DPoint d{5.0, -5.0};
    TransformPointD(d, m);
    EXPECT_EQ(d.x, 2.5);
    EXPECT_EQ(d.y, -2.5);
}

TEST(MatrixTest, RectCornersAndBounds) {
    AffineMatrix m;
    POINT c[5];
    TransformRectCorners(RECT{0, 0, 3, 3}, MatrixIdentity(m), c);
    EXPECT_TRUE(PointIs(c[0], 0, 0));
    EXPECT_TRUE(PointIs(c[1], 3, 0));
    EXPECT_TRUE(PointIs(c[2], 3, 3));
    EXPECT_TRUE(PointIs(c[3], 0, 3));
    EXPECT_TRUE(PointIs(c[4], 2, 2));  // 1.5 rounds up

    RECT r{0, 0, 10, 20};
    TransformRectBounds(r, MatrixRotateAbout(m, g_pi / 2, 0, 0));
    EXPECT_TRUE(RectIs(r, 0, -10, 20, 0));
}

TEST(MatrixTest, RotateVectorTurnsClockwiseOnScreen) {
    double x = 1.0, y = 0.0;
    RotateVectorD(x, y, g_pi / 2);
    EXPECT_NEAR(x, 0.0, 1e-15);
    EXPECT_NEAR(y, 1.0, 1e-15);
    x = 20.0, y = 10.0;
    RotatePointAboutD(x, y, 10, 10, g_pi);
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(y, 10.0, 1e-12);
}

TEST(MatrixTest, NextRandomApartDrawsFromTheGenerator) {
    double previous = 0.0;
    double state = NextRandomApart(0.0, previous, 0.0, 65536.0, 0.1);
    EXPECT_EQ(state, 13849.0);
    EXPECT_EQ(previous, 13849.0);
    // Draws until the step is far enough from the previous one.
    for (int i = 0; i < 50; ++i) {
        double before = previous = 15.0;
        state = NextRandomApart(state, previous, 10.0, 20.0, 0.3);
        EXPECT_GE(state, 0.0);
        EXPECT_LT(state, 65536.0);
        EXPECT_GE(previous, 10.0);
        EXPECT_LT(previous, 20.0);
        EXPECT_GE(std::fabs(previous - before), 3.0);
    }
}

TEST(MatrixTest, NextRandomApartEndsWhenNoStepCanFit) {
    // No step in [0, 1) can differ from 0.5 by 1: the draw still ends.
    double previous = 0.5;
    double state = NextRandomApart(5.0, previous, 0.0, 1.0, 1.0);
    EXPECT_GE(state, 0.0);
    EXPECT_LT(state, 65536.0);
    previous = 0.5;
    NextRandomApart(std::numeric_limits<double>::quiet_NaN(), previous, 0.0, 1.0, 0.2);
}

}  // namespace

}  // namespace test_file_geometry_matrix_test
