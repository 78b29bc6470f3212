/*
 * Sends edit requests to stitch objects through ApplyObjectOperation and checks both the answer
 * and the state left behind. A request holds an operation number, a mode, operand pointers and
 * room for results. The answer is the target itself when the operation applies, null when it does
 * not, and a new object in the case of a conversion. The last argument chooses between asking
 * whether an operation applies and carrying it out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/objectcriteria.h"
#include "geometry/matrix.h"
#include "objects/curves/edcurve.h"
#include "objects/curves/polyline.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/tape.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/support/workbuffer.h"

namespace test_file_objects_stitchdocops_test {

namespace {

// Reset runs first so that it cannot wipe the fields set after it. The mode travels in the count
// field. Only the address of the operand is stored, so the operand must stay alive until the
// request has been applied.
DocOpRequest Request(int op, void* operand, int mode = 1) {
    DocOpRequest r;
    DocOpRequest::Reset(r);
    r.op = op;
    r.count = mode;
    r.pointers[0] = operand;
    return r;
}

}  // namespace

TEST(StitchDocOps, StitchCountFactorIsBoundedAndFollowsTheClassRule) {
    struct Row {
        const char* name;
        double factor;
        double expected;
    } rows[] = {{"factor 20 uses 10", 20.0, 0.05}, {"factor 0.05 uses 0.1", 0.05, 4.0}};
    for (const Row& row : rows) {
        CCeed tatami;
        double f = row.factor;
        DocOpRequest r = Request(1, &f);
        EXPECT_EQ(ApplyObjectOperation(&tatami, &r, 0), &tatami) << row.name;
        EXPECT_DOUBLE_EQ(tatami.m_params.density, row.expected) << row.name;
    }
    CRun run;
    double five = 5.0;
    DocOpRequest r = Request(1, &five);
    EXPECT_EQ(ApplyObjectOperation(&run, &r, 0), &run);
    // On a run the factor acts on the step, since it is the step that sets how many stitches fit
    // on the path.
    EXPECT_EQ(run.m_params.step, 0.5);
    // The same factor with mode 0 is turned down, so the mode must be set for this operation to
    // act.
    DocOpRequest noMode = Request(1, &five, 0);
    EXPECT_EQ(ApplyObjectOperation(&run, &noMode, 0), nullptr);
    // A manual object turns down the very request that the run accepted.
    CManual manual;
    EXPECT_EQ(ApplyObjectOperation(&manual, &r, 0), nullptr);
}

TEST(StitchDocOps, DensityByFactor) {
    CCeed tatami;
    // A factor of 1 would change nothing and is answered with null, as if the operation did not
    // apply.
    double same = 1.0;
    DocOpRequest r = Request(100, &same);
    EXPECT_EQ(ApplyObjectOperation(&tatami, &r, 0), nullptr);
    double more = 1.5;
    r = Request(100, &more);
    EXPECT_EQ(ApplyObjectOperation(&tatami, &r, 0), &tatami);
    // Operation 100 multiplies where operation 1 divides: 0.4 * 1.5 = 0.6.
    EXPECT_DOUBLE_EQ(tatami.m_params.density, 0.6);
    double zero = 0.0;
    // Both the factor and the mode are zero here. The density must stay at the 0.6 left by the
    // request before.
    r = Request(100, &zero, 0);
    EXPECT_EQ(ApplyObjectOperation(&tatami, &r, 0), nullptr);
    EXPECT_DOUBLE_EQ(tatami.m_params.density, 0.6);
}

TEST(StitchDocOps, BoundsUnionTypeSelectConvertAndCopy) {
    CCeed a, b;
    CRun c;
    a.m_header.bounds = {0, 0, 10, 10};
    b.m_header.bounds = {20, 5, 30, 40};
    c.m_header.bounds = {-5, 2, 3, 4};
    DocOpRequest r = Request(402, nullptr);
    // One request serves all three objects and its rectangle grows from call to call: (0, 0, 10,
    // 10) after a, (0, 0, 30, 40) after b, and (-5, 0, 30, 40) after c.
    r.rect = CRect(0, 0, 0, 0);
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it from CCeed and CRun pointers.
    for (CStitchRun* o : {static_cast<CStitchRun*>(&a), static_cast<CStitchRun*>(&b), static_cast<CStitchRun*>(&c)})
        EXPECT_EQ(ApplyObjectOperation(o, &r, 0), o);
    EXPECT_EQ(r.rect, CRect(-5, 0, 30, 40));

    // The operand is the target itself, and the answer is null.
    DocOpRequest replace = Request(202, &a);
    EXPECT_EQ(ApplyObjectOperation(&a, &replace, 0), nullptr);

    // The conversion carries the outline over: the run needs one that a
    // satin can take.
    CCurve rail;
    FillNodes(rail, {{0, 0, 0}, {1000, 0, 0}});
    c.AddGuide(new CEdCurve(rail, CEdCurve()), kRoleOutline);
    CSatin templ;
    DocOpRequest convert = Request(201, &templ);
    // A conversion returns a new object that the caller owns, unlike the other operations, which
    // hand back their target. That is why the result goes into a unique_ptr and must differ from
    // c, which lives on the stack.
    std::unique_ptr<CObject> made(ApplyObjectOperation(&c, &convert, 0));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made.get(), &c);
    EXPECT_EQ(GetObjectType(made.get()), 202);

    CCeed source;
    source.m_params.density = 2.0;
    DocOpRequest copy = Request(300, &source);
    // With 1 as the last argument the object is returned but keeps its density of 0.4. The same
    // request with 0 then copies the 2.0.
    EXPECT_EQ(ApplyObjectOperation(&a, &copy, 1), &a);
    EXPECT_EQ(a.m_params.density, 0.4);
    EXPECT_EQ(ApplyObjectOperation(&a, &copy, 0), &a);
    EXPECT_EQ(a.m_params.density, 2.0);
}

TEST(StitchDocOps, FilteredOutObjectAnswersNothing) {
    StitchPickSettings settings;
    settings.stitchOnly = 1;
    PickRequest filter;
    filter.pStitchPick = &settings;
    CCeed tatami;
    double f = 2.0;
    // The operand is a double whatever the operation, although some of these, such as 300, take an
    // object. The filter therefore has to refuse before the operand is looked at. Operations 1 and
    // 100 would accept this factor on an unfiltered tatami.
    for (int op : {0, 1, 3, 100, 200, 300, 400, 402, 404}) {
        DocOpRequest r = Request(op, &f);
        r.pFilter = &filter;
        EXPECT_EQ(ApplyObjectOperation(&tatami, &r, 0), nullptr) << op;
    }
}

TEST(StitchDocOps, SlantTextureAndFirstPatternOnlyForTheirClasses) {
    CSlantTexture texture;
    texture.m_params.step = 1.25;
    CCeed tatami;
    DocOpRequest r = Request(103, &texture);
    EXPECT_EQ(ApplyObjectOperation(&tatami, &r, 0), nullptr);  // no texture to change
    tatami.AddPattern(new CSlantTexture, kTypeSlantTexture);
    EXPECT_EQ(ApplyObjectOperation(&tatami, &r, 0), &tatami);
    EXPECT_EQ(static_cast<CSlantTexture*>(tatami.m_patterns.GetHead())->m_params.step, 1.25);
    DocOpRequest first = Request(401, nullptr);
    // Operation 401 has two answers: the return value says that it applied, and the pattern itself
    // comes back in pResult.
    EXPECT_EQ(ApplyObjectOperation(&tatami, &first, 0), &tatami);
    EXPECT_EQ(first.pResult, tatami.m_patterns.GetHead());
    // This object has the same kind of texture as the tatami, yet both requests fail, so the class
    // decides and not the presence of a pattern.
    CEChar eStitch;
    eStitch.AddPattern(new CSlantTexture, kTypeSlantTexture);
    EXPECT_EQ(ApplyObjectOperation(&eStitch, &r, 0), nullptr);
    EXPECT_EQ(ApplyObjectOperation(&eStitch, &first, 0), nullptr);
}

TEST(StitchDocOps, TransformMovesEditedStitchesAndHandleWithTheGuides) {
    // These cases have no fixture, so the work buffer is set up as a local before stitches are
    // generated.
    ScopedWorkBuffer buffer;
    CRun run;
    const POINT ends[] = {{0, 0}, {3000, 0}};
    run.AddGuide(new CPolyLine(ends, 2), kRoleOutline);
    ASSERT_GT(run.GenerateStitches(), 0);
    // A hand edit in the stitches that a regeneration would lose.
    auto* first = const_cast<NeedlePoint*>(run.m_stitch.GetFirstPoint(0));
    ASSERT_NE(first, nullptr);
    first->y += 7;
    // The coordinates are copied out before the move, because the point that first refers to is
    // about to change.
    const POINT edited = {first->x, first->y};
    const POINT handle = {run.m_header.refX, run.m_header.refY};
    AffineMatrix move;
    MatrixTranslate(move, 300, 200);
    DocOpRequest r = Request(DocOpRequest::kOpTransform, &move);
    EXPECT_EQ(ApplyObjectOperation(&run, &r, 0), &run);
    // Fetched again instead of reusing first, so the check does not depend on the transform
    // keeping the same point storage.
    const NeedlePoint* moved = run.m_stitch.GetFirstPoint(0);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->x, edited.x + 300);
    EXPECT_EQ(moved->y, edited.y + 200);
    EXPECT_EQ(run.m_header.refX, handle.x + 300);
    EXPECT_EQ(run.m_header.refY, handle.y + 200);
}

TEST(StitchDocOps, RailWidthReachesEveryClassThatHasRails) {
    ScopedWorkBuffer buffer;
    CCurve outline;
    FillNodes(outline, {{0, 0, 0}, {2000, 0, 0}});
    RailAdjustment wider;
    wider.first = 50.0;
    wider.second = 50.0;
    CMotifFill motif;
    motif.AddGuide(new CEdCurve(outline, CEdCurve()), kRoleOutline);
    DocOpRequest r = Request(102, &wider);
    // Asked first with 1 and then carried out with 0; both calls must return the fill.
    EXPECT_EQ(ApplyObjectOperation(&motif, &r, 1), &motif);
    EXPECT_EQ(ApplyObjectOperation(&motif, &r, 0), &motif);
    // The copy fill has no rail-width rule.
    CDupFill copies;
    copies.AddGuide(new CEdCurve(outline, CEdCurve()), kRoleOutline);
    EXPECT_EQ(ApplyObjectOperation(&copies, &r, 1), nullptr);
}

// The conversion request carries every family over by its conversion table:
// a running stitch into a tatami takes the tatami's texture and entry and
// exit points, and any stitch object becomes a tape under a tape template.
TEST(StitchDocOps, ConversionFollowsTheTableForEveryFamily) {
    ScopedWorkBuffer buffer;
    const POINT corners[] = {{0, 0}, {2000, 0}, {2000, 2000}, {0, 2000}, {0, 0}};
    // Builds a new outline for each object. The last corner repeats the first, and the closed flag
    // is set as well.
    auto square = [&] {
        auto* outline = new CPolyLine(corners, 5);
        outline->m_bClosed = 1;
        return outline;
    };
    auto makeRun = [&] {
        auto* run = new CRun;
        run->AddGuide(square(), kRoleOutline);
        run->GenerateStitches();
        return std::unique_ptr<CRun>(run);
    };
    CCeed tatamiTemplate;
    std::unique_ptr<CRun> run = makeRun();
    DocOpRequest toTatami = Request(201, &tatamiTemplate);
    std::unique_ptr<CObject> tatami(ApplyObjectOperation(run.get(), &toTatami, 0));
    ASSERT_NE(tatami, nullptr);
    // Must hold before the cast below, which does not check the type itself.
    ASSERT_EQ(GetObjectType(tatami.get()), 209);
    const auto* fill = static_cast<CCeed*>(tatami.get());
    EXPECT_FALSE(fill->m_patterns.IsEmpty());
    EXPECT_NE(fill->GetGuideOfRole(13), nullptr);

    CTape tapeTemplate;
    // Round 0 starts from a run and round 1 from a tatami. The template serves both rounds, while
    // each result is an object of its own.
    for (int family = 0; family < 2; ++family) {
        SCOPED_TRACE(family);
        std::unique_ptr<CStitchRun> source;
        if (family == 0) {
            source = makeRun();
        } else {
            auto* ceed = new CCeed;
            ceed->AddGuide(square(), kRoleOutline);
            ceed->GenerateStitches();
            source.reset(ceed);
        }
        // The source has to hold stitches already, or the round would not show that a stitched
        // object can become a tape.
        ASSERT_FALSE(source->m_stitch.Blocks().IsEmpty());
        DocOpRequest toTape = Request(201, &tapeTemplate);
        std::unique_ptr<CObject> tape(ApplyObjectOperation(source.get(), &toTape, 0));
        ASSERT_NE(tape, nullptr);
        EXPECT_EQ(GetObjectType(tape.get()), kTypeTape);
    }
}

}  // namespace test_file_objects_stitchdocops_test
