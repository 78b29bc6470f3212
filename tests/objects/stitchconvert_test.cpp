/*
 * Runs ConvertStitchObject from one stitch family to another and checks what reaches the target. A
 * case builds a source with outline guides, passes it with a fresh or prepared target and a
 * keep-stitches flag, and expects 1 for a conversion or 0 for a refusal. After a success the
 * guides, patterns and parameters of the target are read back; after a refusal its guide list has
 * to be empty. Some cases also depend on global state, namely the embroidery options and the
 * current motif, which must be set before the call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "library/motif.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/point.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/edgesat.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/shapes/astroidshape.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/objects/stitchtestsupport.h"

namespace test_file_objects_stitchconvert_test {

using namespace guidetest;

// Adds nothing to WithWorkBuffer; it only gives these cases a suite name of their own.
class StitchConversion : public WithWorkBuffer {};

namespace {

// The second rail is listed from right to left, so the end of the first at (1000, 0) lies opposite
// the start of the second at (1000, 200). Taken in turn, the four nodes go round a rectangle.
void TwoOpenRails(CSatin& satin) {
    WithGuides(satin, {{Outline({{0, 0}, {1000, 0}}), kRoleOutline}, {Outline({{1000, 200}, {0, 200}}), kRoleOutline}});
}

// Sets the current motif of the main frame for one test.
struct MotifSlot {
    explicit MotifSlot(CMotif* m) { g_pCurMotifClip = m; }
    // Writes null instead of the earlier value, so two slots must not overlap: the inner one would
    // clear the motif of the outer one.
    ~MotifSlot() { g_pCurMotifClip = nullptr; }
};

}  // namespace

TEST_F(StitchConversion, SatinOnTwoOpenRailsBecomesATatami) {
    OptionGuard guard;
    // With the default direction switched off, the cross line found below shows that a tatami gets
    // one regardless of the option.
    g_embroiderySysParams.bCreateDefaultDirection = 0;
    CSatin satin;
    TwoOpenRails(satin);
    satin.m_link.LockType = 3;
    // A snapshot of the stored form, compared again at the end: the conversion must leave its
    // source unchanged.
    const stitchtest::Bytes before = stitchtest::StoreBody(satin);

    CCeed tatami;
    ASSERT_EQ(ConvertStitchObject(&satin, &tatami, 0), 1);
    // Two open guides went in and one closed guide comes out, so the rails have been joined into a
    // single outline.
    EXPECT_EQ(tatami.CountGuidesOfRole(kRoleOutline), 1);
    EXPECT_EQ(IsObjectClosed(tatami.GetGuideOfRole(kRoleOutline)), 1);
    // The satin was given no pattern, so this slant texture is supplied by the conversion.
    ASSERT_EQ(tatami.m_patterns.GetCount(), 1);
    EXPECT_NE(dynamic_cast<CSlantTexture*>(tatami.m_patterns.GetHead()), nullptr);
    EXPECT_NE(tatami.GetGuideOfRole(kRoleEntryPoint), nullptr);
    EXPECT_NE(tatami.GetGuideOfRole(kRoleExitPoint), nullptr);
    EXPECT_EQ(tatami.CountGuidesOfRole(kRoleCrossLine), 1);  // the default one, option off
    EXPECT_EQ(tatami.m_link.LockType, 3);
    EXPECT_EQ(stitchtest::StoreBody(satin), before);
}

TEST_F(StitchConversion, TheSatinsFirstCrossLineAndPatternsCarryOver) {
    CSatin satin;
    TwoOpenRails(satin);
    // Runs from y -10 to y 210 at x 500, so it crosses both rails, which lie at y 0 and y 200.
    satin.AddGuide(Outline({{500, -10}, {500, 210}}, false, 0), kRoleCrossLine);
    satin.AddPattern(new CVectorPattern, 700);
    CCeed tatami;
    ASSERT_EQ(ConvertStitchObject(&satin, &tatami, 0), 1);
    // A count of one means that the satin's own pattern takes the place of the default slant
    // texture instead of joining it. The single cross line below is to be read the same way.
    ASSERT_EQ(tatami.m_patterns.GetCount(), 1);
    EXPECT_NE(dynamic_cast<CVectorPattern*>(tatami.m_patterns.GetHead()), nullptr);
    EXPECT_EQ(tatami.CountGuidesOfRole(kRoleCrossLine), 1);
}

TEST_F(StitchConversion, TheModeOfPartTwoIsMappedBetweenFamilies) {
    struct Row {
        int satinMode, tatamiMode;
    };
    // Satin modes 4 and 7 both become tatami mode 1, so the mapping loses information and cannot
    // simply be inverted.
    for (const Row& row : {Row{1, 2}, Row{4, 1}, Row{7, 1}, Row{5, 4}, Row{6, 5}}) {
        SCOPED_TRACE(row.satinMode);
        CSatin satin;
        TwoOpenRails(satin);
        *static_cast<int*>(GetObjectPart(&satin, 2)) = row.satinMode;
        CCeed tatami;
        ASSERT_EQ(ConvertStitchObject(&satin, &tatami, 0), 1);
        // GetObjectPart returns an untyped pointer, so part 2 must be read with the same type,
        // int, with which it was written.
        EXPECT_EQ(*static_cast<int*>(GetObjectPart(&tatami, 2)), row.tatamiMode);
    }
    CCeed tatami;
    WithGuides(tatami, {{Outline({{0, 0}, {500, 0}, {500, 500}, {0, 0}}, true), kRoleOutline}});
    *static_cast<int*>(GetObjectPart(&tatami, 2)) = 4;
    CSatin satin;
    // A closed outline offers no satin: refused, nothing added.
    EXPECT_EQ(ConvertStitchObject(&tatami, &satin, 0), 0);
    EXPECT_TRUE(satin.m_guides.IsEmpty());
}

TEST_F(StitchConversion, SameTypeCopiesParametersAndKeepsTheTargetsGuides) {
    CSatin source;
    TwoOpenRails(source);
    source.m_params.maxStep = 7.5;
    CSatin target;
    // The target's rail lies at y 500, a height that neither source rail has, so the node read at
    // the end tells whose guide survived.
    WithGuides(target, {{Outline({{0, 500}, {100, 500}}), kRoleOutline}});
    ASSERT_EQ(ConvertStitchObject(&source, &target, 0), 1);
    EXPECT_EQ(target.m_params.maxStep, 7.5);
    // Still one guide: the two rails of the source were not added to the target's own.
    ASSERT_EQ(target.m_guides.GetCount(), 1);
    EXPECT_EQ(static_cast<CCurve*>(target.m_guides.GetHead())->GetNodeAt(
                  static_cast<CCurve*>(target.m_guides.GetHead())->m_nodes.GetHeadPosition()).y,
              500);
}

TEST_F(StitchConversion, CopyAndMotifFillsNeedACurrentMotif) {
    CRun run;
    WithGuides(run, {{Outline({{0, 0}, {500, 0}, {500, 500}, {0, 500}, {0, 0}}, true), kRoleOutline}});
    {
        // No MotifSlot is alive in this block, so both fills have to refuse the run although its
        // outline is closed.
        CDupFill copy;
        CMotifFill motif;
        EXPECT_EQ(ConvertStitchObject(&run, &copy, 0), 0);
        EXPECT_EQ(ConvertStitchObject(&run, &motif, 0), 0);
        EXPECT_TRUE(copy.m_guides.IsEmpty());
    }
    // Declared before the slot, so it is destroyed after it and the global never points to a dead
    // motif.
    CMotif current;
    MotifSlot slot(&current);
    CMotifFill motif;
    ASSERT_EQ(ConvertStitchObject(&run, &motif, 0), 1);
    ASSERT_EQ(motif.m_patterns.GetCount(), 1);
    EXPECT_NE(dynamic_cast<CMotif*>(motif.m_patterns.GetHead()), nullptr);
    EXPECT_NE(motif.GetGuideOfRole(kRoleEntryPoint), nullptr);
}

TEST_F(StitchConversion, DefaultCrossLinesFollowTheOptionExceptForTatami) {
    OptionGuard guard;
    g_embroiderySysParams.bCreateDefaultDirection = 0;
    CRun run;
    // An edit curve is used as the outline so that the type check below can tell whether the guide
    // kept its kind on the way into the satin.
    auto* ed = new CEdCurve;
    ed->m_nodes.AddTail(CurveNode(0, 0, 0, 0));
    ed->m_nodes.AddTail(CurveNode(1000, 0, 0, 0));
    WithGuides(run, {{ed, kRoleOutline}});
    CSatin satin;
    ASSERT_EQ(ConvertStitchObject(&run, &satin, 0), 1);
    EXPECT_EQ(GetObjectType(satin.GetGuideOfRole(kRoleOutline)), kTypeEdCurve);
    // The same option value gave the tatami of the first test one cross line; a satin gets none.
    EXPECT_EQ(satin.CountGuidesOfRole(kRoleCrossLine), 0);
}

TEST_F(StitchConversion, ASatinBecomesAnEdgeSatinWheneverRunIsAllowed) {
    CSatin satin;
    TwoOpenRails(satin);
    // A precondition: bit 1 of the mask has to be set for this satin, or the conversion below
    // would not test the rule in the test's name.
    ASSERT_NE(satin.GetConvertibleTypes(0) & (1 << 1), 0);
    CEdgeSat edge;
    ASSERT_EQ(ConvertStitchObject(&satin, &edge, 0), 1);
    EXPECT_EQ(edge.CountGuidesOfRole(kRoleOutline), 1);  // the two rails joined
}

TEST_F(StitchConversion, KeepStitchesCopiesTheSourcesNeedlePoints) {
    CSatin satin;
    TwoOpenRails(satin);
    AddStitches(satin, {{0, 0}, {0, 200}, {100, 0}});
    CCeed tatami;
    ASSERT_EQ(ConvertStitchObject(&satin, &tatami, 1), 1);
    EXPECT_EQ(tatami.m_stitch.GetPointCount(), 3);
    // The same source is converted again with the last argument 0. The parameters and guides are
    // the same, so the flag alone decides between three needle points and none.
    CCeed without;
    ASSERT_EQ(ConvertStitchObject(&satin, &without, 0), 1);
    EXPECT_EQ(without.m_stitch.GetPointCount(), 0);
}

TEST_F(StitchConversion, HelicalShapeBecomesARunAlongItsHelix) {
    // Run is offered for a helical shape on one two-sided curve.
    CHelicedShape helical;
    // One guide with two sides at y 0 and y 400, each with three nodes.
    auto* sides = new CAlterCurve;
    for (int s = 0; s < 2; ++s)
        for (int x : {0, 1500, 3000}) sides->m_side[s].m_nodes.AddTail(CurveNode(x, s * 400, 0, 0));
    WithGuides(helical, {{sides, kRoleOutline}});
    helical.m_params.step = 1.7;
    CRun run;
    // Repeat and keepVertices start at values that differ from those expected below, so the checks
    // prove that the conversion writes them and does not merely leave them alone.
    run.m_params.repeat = 3;
    run.m_params.keepVertices = 1;
    ASSERT_EQ(ConvertStitchObject(&helical, &run, 0), 1);
    ASSERT_EQ(run.CountGuidesOfRole(kRoleOutline), 1);
    // The path is the helix (many nodes), not one of the two rails.
    const auto* path = dynamic_cast<const CCurve*>(run.GetGuideOfRole(kRoleOutline));
    ASSERT_NE(path, nullptr);
    // The two sides have 3 nodes each. Joined they would give 6, or 7 with a closing node, so a
    // larger count cannot come from the rails.
    EXPECT_GT(path->m_nodes.GetCount(), 7);
    EXPECT_DOUBLE_EQ(run.m_params.step, 1.7);
    EXPECT_EQ(run.m_params.repeat, 1);
    EXPECT_EQ(run.m_params.keepVertices, 0);
    EXPECT_EQ(run.m_params.division, 1);
}

TEST_F(StitchConversion, AFillOverACircleBecomesAnAstroidOverThatCircle) {
    CCeed tatami;
    WithGuides(tatami, {{new CCircle(1000, 1000, 400.0), kRoleOutline}});
    tatami.m_params.maxStep = 9.0;
    // Bit 19 has to be offered for a fill over a circle before the conversion is tried.
    ASSERT_NE(tatami.GetConvertibleTypes(0) & (1 << 19), 0);
    CAstroidShape astroid;
    ASSERT_EQ(ConvertStitchObject(&tatami, &astroid, 0), 1);
    ASSERT_EQ(astroid.CountGuidesOfRole(kRoleOutline), 1);
    // The outline has to arrive as a true circle, not as a curve traced round it.
    EXPECT_EQ(ObjectTypeOf(astroid.GetGuideOfRole(kRoleOutline)), ObjectType::Circle);
    EXPECT_DOUBLE_EQ(astroid.m_params.maxStep, 9.0);

    // Any other outline is refused before anything is added.
    CCeed square;
    WithGuides(square, {{Outline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, true), kRoleOutline}});
    CAstroidShape refused;
    EXPECT_EQ(ConvertStitchObject(&square, &refused, 0), 0);
    EXPECT_EQ(refused.m_guides.GetCount(), 0);
}

}  // namespace test_file_objects_stitchconvert_test
