/*
 * Checks where stitch objects begin and end, which cross lines they are given, and when their
 * input counts as complete. The cases put simple outlines into a satin or a tatami, ask for
 * default points or lines, and compare the created guides with positions worked out from the
 * outline. Creating guides changes later answers: defaults already present are not added twice,
 * and the set of guide kinds that may still be added shrinks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "objects/curves/altercurve.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "stitchobjects/fillobjects.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/guidetestsupport.h"

namespace test_file_objects_stitchentry_test {

using namespace guidetest;

class StitchCrossLines : public WithWorkBuffer {};
class StitchEntryExit : public WithWorkBuffer {};
class StitchInput : public WithWorkBuffer {};

namespace {

// Casts without a check, so the argument must be a point guide and must not be null.
POINT PointAt(const CObject* p) { return POINT{static_cast<const CPOINT*>(p)->m_x, static_cast<const CPOINT*>(p)->m_y}; }

// Both rails run from left to right, so the end of the second is the corner diagonally opposite
// the start of the first.
void TwoRailSatin(CSatin& satin) {
    WithGuides(satin, {{Outline({{0, 0}, {1000, 0}}), kRoleOutline}, {Outline({{0, 200}, {1000, 200}}), kRoleOutline}});
}

// The corner at the origin appears again as the fifth node to close the box.
CCurve* Box(int w, int h) { return Outline({{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}}, true); }

}  // namespace

TEST_F(StitchEntryExit, ASatinOnTwoRailsEntersAtTheFirstAndLeavesAtTheSecond) {
    CSatin satin;
    TwoRailSatin(satin);
    POINT in{}, out{};
    EXPECT_EQ(GetObjectEntryExitPoints(&satin, &in, &out), 1);
    EXPECT_EQ(in.x, 0);
    EXPECT_EQ(in.y, 0);
    EXPECT_EQ(out.x, 1000);
    EXPECT_EQ(out.y, 200);
    // The state is 3 although no entry or exit guide has been created yet.
    EXPECT_EQ(satin.GetDefaultEntryExitState(), 3);

    ASSERT_NE(satin.CreateEntryExitPoints(27, 0, nullptr, 1), nullptr);
    EXPECT_EQ(PointAt(satin.GetGuideOfRole(kRoleEntryPoint)).y, 0);
    EXPECT_EQ(PointAt(satin.GetGuideOfRole(kRoleExitPoint)).x, 1000);
    EXPECT_EQ(PointAt(satin.GetGuideOfRole(kRoleExitPoint)).y, 200);
    EXPECT_EQ(satin.GetDefaultEntryExitState(), 3);  // both on their places
    static_cast<CPOINT*>(satin.GetGuideOfRole(kRoleEntryPoint))->Offset(5, 5);
    // Moving only the entry point takes the state from 3 to 2. Bit 1 thus stands for the entry
    // being at its default and bit 2 for the exit.
    EXPECT_EQ(satin.GetDefaultEntryExitState(), 2);
    // The argument uses the same bits: 1 sends the entry point back, which had been moved to x 5.
    EXPECT_EQ(satin.MoveEntryExitToDefaults(1), 1);
    EXPECT_EQ(PointAt(satin.GetGuideOfRole(kRoleEntryPoint)).x, 0);
    // Both present now: nothing more may be added.
    EXPECT_EQ(satin.CreateEntryExitPoints(13, 0, nullptr, 1), nullptr);
}

// A circle is sewn from its start point round to the opposite point on both
// sides: that is where a column over it enters and leaves.
TEST_F(StitchEntryExit, AColumnOverACircleEntersAtItsStartAndLeavesOpposite) {
    CSatin satin;
    WithGuides(satin, {{new CCircle(1000, 1000, 400.0), kRoleOutline}});
    POINT ends[4] = {};
    ASSERT_EQ(GetObjectEndSegments(satin.GetGuideOfRole(kRoleOutline), &ends[0], &ends[1], &ends[2], &ends[3]), 1);
    POINT in{}, out{};
    ASSERT_EQ(GetObjectEntryExitPoints(&satin, &in, &out), 1);
    // The centre is at x 1000 and the radius is 400, so the start lies at 1000 - 400 = 600 and the
    // opposite point at 1000 + 400 = 1400, both at the height of the centre.
    EXPECT_EQ(in.x, 600);
    EXPECT_EQ(in.y, 1000);
    EXPECT_EQ(out.x, 1400);
    EXPECT_EQ(out.y, 1000);
    ASSERT_NE(satin.CreateEntryExitPoints(27, 0, nullptr, 1), nullptr);
    EXPECT_EQ(PointAt(satin.GetGuideOfRole(kRoleEntryPoint)).x, 600);
    EXPECT_EQ(PointAt(satin.GetGuideOfRole(kRoleExitPoint)).x, 1400);
    EXPECT_EQ(PointAt(satin.GetGuideOfRole(kRoleExitPoint)).y, 1000);
}

TEST_F(StitchEntryExit, ATatamiWithoutAreaSeedsOutsideItsBounds) {
    CCeed tatami;
    WithGuides(tatami, {{Box(300, 200), kRoleOutline}});
    ASSERT_NE(tatami.CreateEntryExitPoints(27, 0, nullptr, 1), nullptr);
    const POINT in = PointAt(tatami.GetGuideOfRole(kRoleEntryPoint));
    const POINT out = PointAt(tatami.GetGuideOfRole(kRoleExitPoint));
    // With no area given, each point lies 10 outside a corner of the 300 by 200 box: (-10, -10)
    // and (310, 210).
    EXPECT_EQ(in.x, -10);
    EXPECT_EQ(in.y, -10);
    EXPECT_EQ(out.x, 310);
    EXPECT_EQ(out.y, 210);
}

TEST_F(StitchEntryExit, ATatamiMadeOverAnAreaEntersAndLeavesOnItsOutline) {
    // The corners of the area lie on a box's outline but well off a
    // circle's: either way the fill enters and leaves on the outline.
    struct Row {
        const char* name;
        CObject* outline;
        RECT area;
        POINT in, out;
    } rows[] = {
        {"box", Box(300, 200), RECT{0, 0, 300, 200}, {0, 0}, {300, 200}},
        {"circle", new CCircle(3000, 3000, 2000.0), RECT{1000, 1000, 5000, 5000}, {1586, 1586}, {4414, 4414}},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        CCeed tatami;
        WithGuides(tatami, {{row.outline, kRoleOutline}});
        ASSERT_NE(tatami.CreateEntryExitPoints(27, 0, &row.area, 1), nullptr);
        const POINT in = PointAt(tatami.GetGuideOfRole(kRoleEntryPoint));
        const POINT out = PointAt(tatami.GetGuideOfRole(kRoleExitPoint));
        // A tolerance of 2 leaves room for rounding where the circle is met.
        EXPECT_NEAR(in.x, row.in.x, 2);
        EXPECT_NEAR(in.y, row.in.y, 2);
        EXPECT_NEAR(out.x, row.out.x, 2);
        EXPECT_NEAR(out.y, row.out.y, 2);
    }
}

TEST_F(StitchCrossLines, TheTatamiLineSitsBelowItsBounds) {
    struct Row {
        int width;
        int length;
    };
    // The length is not a fixed share of the width: 50 is a sixth of 300, but 30 is a third of 90.
    for (const Row& row : {Row{300, 50}, Row{90, 30}}) {
        SCOPED_TRACE(row.width);
        CCeed tatami;
        WithGuides(tatami, {{Box(row.width, 200), kRoleOutline}});
        EXPECT_EQ(GenerateStitchCrossLines(&tatami, 0, nullptr), 1);
        const auto* line = static_cast<const CLine*>(tatami.GetGuideOfRole(kRoleCrossLine));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->m_pt[0].x, 0);
        // The box ends at y 200 and the line sits 5 further on, starting at the left edge.
        EXPECT_EQ(line->m_pt[0].y, 205);
        EXPECT_EQ(line->m_pt[1].x, row.length);
        EXPECT_EQ(line->m_pt[1].y, 205);
        // A tatami with its line takes no second one.
        EXPECT_EQ(GenerateStitchCrossLines(&tatami, 0, nullptr), 0);
    }
}

TEST_F(StitchCrossLines, ASatinOnOneTwoSidedCurveGetsNone) {
    CSatin satin;
    // The same geometry as two separate rails at y 0 and y 200, but held in a single guide. That
    // alone is enough for no cross line to be made.
    auto* alter = new CAlterCurve;
    for (int s = 0; s < 2; ++s) {
        alter->m_side[s].m_nodes.AddTail(CurveNode(0, s * 200, 0, 0));
        alter->m_side[s].m_nodes.AddTail(CurveNode(1000, s * 200, 0, 0));
    }
    WithGuides(satin, {{alter, kRoleOutline}});
    EXPECT_EQ(GenerateStitchCrossLines(&satin, 0, nullptr), 0);
    EXPECT_EQ(satin.CountGuidesOfRole(kRoleCrossLine), 0);
}

TEST_F(StitchInput, ASatinIsCompleteWithItsRailsUnlessEntryPointsAreAskedFor) {
    OptionGuard guard;
    CSatin satin;
    // Without any outline the input cannot be complete, whatever the option says.
    EXPECT_EQ(satin.IsInputComplete(), 0);
    TwoRailSatin(satin);
    g_embroiderySysParams.bSatinEntryPt = 0;
    EXPECT_EQ(satin.IsInputComplete(), 1);
    // The rails are unchanged; switching the option on makes the same satin incomplete until the
    // points are created below.
    g_embroiderySysParams.bSatinEntryPt = 1;
    EXPECT_EQ(satin.IsInputComplete(), 0);
    satin.CreateEntryExitPoints(13, 0, nullptr, 1);
    EXPECT_EQ(satin.IsInputComplete(), 1);
}

// Satin and TA satin take vector-texture lines; while they are punched only
// when the option asks for them. The tools ask by type before an object exists.
TEST_F(StitchInput, VectorTextureByTypeAndOption) {
    OptionGuard guard;
    struct Case {
        int type, duringInput, option, expected;
    };
    // For 202 and 203 the option matters only during input: with it off, 202 gives 1 outside input
    // and 0 during it. The other types give 0 even with the option on.
    const Case cases[] = {
        {202, 0, 0, 1}, {203, 0, 0, 1}, {202, 1, 0, 0}, {203, 1, 1, 1},
        {202, 1, 1, 1}, {204, 0, 1, 0}, {207, 1, 1, 0}, {209, 0, 1, 0},
    };
    for (const Case& c : cases) {
        g_embroiderySysParams.bSatinVectorTexture = c.option;
        EXPECT_EQ(TakesVectorTexture(c.type, c.duringInput), c.expected) << c.type << "," << c.duringInput;
    }
    // The method on an object must agree with the answer by type, here for type 202 with the
    // option off.
    CSatin satin;
    g_embroiderySysParams.bSatinVectorTexture = 0;
    EXPECT_EQ(satin.TakesVectorTexture(0), 1);
    EXPECT_EQ(satin.TakesVectorTexture(1), 0);
}

TEST_F(StitchInput, GuideKindsThatMayStillBeAdded) {
    CCeed tatami;
    WithGuides(tatami, {{Box(300, 200), kRoleOutline}});
    EXPECT_EQ(GetObjectAddableGuideKinds(&tatami), 0x7F);
    tatami.CreateEntryExitPoints(27, 0, nullptr, 1);
    tatami.CreateDefaultCrossLines(0, nullptr);
    // Of the seven bits in 0x7F the two lowest are gone in 0x7C, now that the entry and exit
    // points and the cross line exist. The other five kinds may still be added.
    EXPECT_EQ(GetObjectAddableGuideKinds(&tatami), 0x7C);
    EXPECT_EQ(tatami.IsInputComplete(), 1);
    // Both are present, yet neither may be taken away from the tatami.
    EXPECT_EQ(tatami.CanRemoveCrossLine(), 0);
    EXPECT_EQ(tatami.CanRemoveEntryExit(), 0);

    CSatin satin;
    TwoRailSatin(satin);
    // A satin with only its rails offers just the three lowest kinds.
    EXPECT_EQ(GetObjectAddableGuideKinds(&satin), 0x7);
}

}  // namespace test_file_objects_stitchentry_test
