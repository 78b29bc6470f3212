/*
 * Tests the choice of tie-in and tie-off stitches for an object, and whether a transform may keep
 * existing stitches. DecideTies combines the link line parameters with the global g_tieContext,
 * which describes the neighbouring objects and has to be filled before the call. The fixture
 * clears that context around the tests.
 */
#include <gtest/gtest.h>

#include "foundation/linkline.h"
#include "foundation/tiedecision.h"
#include "geometry/matrix.h"
#include "stitch/stitchcontainer.h"

namespace test_file_foundation_tiedecision_test {

namespace {

class TieDecision : public ::testing::Test {
protected:
    void SetUp() override {
        g_tieContext = TieContext{};
        EnableTieContext(0);
    }
    void TearDown() override { EnableTieContext(0); }
};

TEST_F(TieDecision, TieInByDistanceFromPreviousEnd) {
    LinkLineParams params;
    params.LockMode = 2;
    params.LockMode2 = 1;
    params.LockLength = 3.0;
    params.LockType = 1;
    params.RunStep = 0.8;
    params.Number = 3;
    // LockLength 3.0 is compared with a distance in hundredths: 300 reaches the limit and ties,
    // 299 does not.
    struct Case {
        int distance;
        int want;
    } cases[] = {{300, 1}, {299, 0}, {400, 1}};
    for (const Case& c : cases) {
        CStitch none;
        g_tieContext = TieContext{};
        SetTiePrevious(&none, 1000, 500);
        SetTieOwnEnds(1000 + c.distance, 500, 0, 0);
        TieRequest r;
        EXPECT_EQ(c.want, DecideTies(params, r)) << c.distance;
        EXPECT_EQ(c.want ? 2 : 0, r.tieInType) << c.distance;
        EXPECT_EQ(0, r.tieOffType);
        EXPECT_DOUBLE_EQ(c.want ? 0.8 : 1.0, r.length);
        EXPECT_EQ(c.want ? 3 : 1, r.count);
    }
}

TEST_F(TieDecision, BothModesOffLeaveDefaults) {
    LinkLineParams params;
    params.LockMode = 0;
    params.FixMode = 0;
    EnableTieContext(1);
    TieRequest r;
    // Odd starting values show that DecideTies resets the request to 1.0 and 1 even when it
    // decides on no tie.
    r.length = 7.0;
    r.count = 9;
    EXPECT_EQ(0, DecideTies(params, r));
    EXPECT_DOUBLE_EQ(1.0, r.length);
    EXPECT_EQ(1, r.count);
}

TEST_F(TieDecision, TieOffAtTrimAndAlways) {
    CStitch next;
    auto* b = new CNeedleStitch(0);
    b->Points().AddTail(NeedlePoint(kPointFunctionCode, kCodeTrim));
    next.Blocks().AddTail(b);
    LinkLineParams params;
    // FixMode 2 ties only under a condition, here that the next object starts with a trim code.
    // FixMode 1 ties even without a next object.
    params.FixMode = 2;
    params.FixMode2 = 0;
    params.FixType = 0;
    g_tieContext.nextValid = 1;
    g_tieContext.nextFirst = next.GetFirstPoint(0);
    TieRequest r;
    EXPECT_EQ(1, DecideTies(params, r));
    EXPECT_EQ(1, r.tieOffType);
    g_tieContext.nextValid = 0;  // conditions are not evaluated without a next object
    EXPECT_EQ(0, DecideTies(params, r));
    params.FixMode = 1;
    EXPECT_EQ(1, DecideTies(params, r));
}

TEST_F(TieDecision, TransformKeepsStitchesOnlyWhenRegenerationIsOff) {
    CStitch s;
    POINT pts[2] = {{0, 0}, {100, 0}};
    s.Blocks().AddTail(new CNeedleStitch(pts, 2, 0));
    AffineMatrix mirror;
    MatrixFlipHorizontal(mirror, 0.0);
    // Both outputs start at 9, so the zeros prove that they were written. With regeneration
    // switched off the mirror flag becomes 1, but a null container gives 0 again.
    int rot = 9, mir = 9;
    TransformKeepsStitches(mirror, &s, rot, mir);
    EXPECT_EQ(0, rot);
    EXPECT_EQ(0, mir);
    const int saved = g_embroiderySysParams.bReCreateStitch_Mirror;
    g_embroiderySysParams.bReCreateStitch_Mirror = 0;
    TransformKeepsStitches(mirror, &s, rot, mir);
    EXPECT_EQ(1, mir);
    TransformKeepsStitches(mirror, nullptr, rot, mir);
    EXPECT_EQ(0, mir);
    g_embroiderySysParams.bReCreateStitch_Mirror = saved;
}

}  // namespace

}  // namespace test_file_foundation_tiedecision_test
