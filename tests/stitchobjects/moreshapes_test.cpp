// The malt, square and triangle column shapes: motifs on straight rails,
// stored form, requests and hostile blocks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/linkline.h"
#include "foundation/objectcriteria.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "stitchobjects/docops.h"
#include "stitchobjects/shapes/shapeengines.h"
#include "stitchobjects/shapes/specialshapes.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/stitchobjects/shapefixture.h"
#include "tests/objects/stitchtestsupport.h"

namespace test_file_stitchobjects_moreshapes_test {

using namespace stitchtest;

namespace {

std::vector<EnginePoint> Rail(POINT a, POINT b) { return {EnginePoint(a.x, a.y, 0, 0), EnginePoint(b.x, b.y, 0, 0)}; }

// Runs an engine directly on two straight rails, without a shape, guides or archive around it. The
// points are copied out while the engine is still alive, and a null result becomes an empty
// vector.
template <class Engine, class Block>
std::vector<POINT> Motif(const Block& block, POINT a1, POINT b1, POINT a2, POINT b2) {
    Engine engine(Rail(a1, b1), Rail(a2, b2), block);
    engine.SetScale(1, 10.0);
    int n = 0;
    const EnginePoint* p = engine.Generate(&n);
    std::vector<POINT> out;
    for (int i = 0; p && i < n; ++i) out.push_back({p[i].x, p[i].y});
    return out;
}

// Rails (0,0)-(1000,0) and (0,300)-(1000,300).
template <class Engine>
std::vector<POINT> OnShortColumn(int variant) {
    SpecialShapeParams block;
    block.variant = variant;
    block.minStep = 0.5;
    return Motif<Engine>(block, {0, 0}, {1000, 0}, {0, 300}, {1000, 300});
}

// Compares a run of points starting at an offset and lets the result be longer than the run. The
// ASSERT leaves only this helper, so the calling test carries on after a short result.
void ExpectPoints(const std::vector<POINT>& got, size_t from, const std::vector<POINT>& want, const char* what) {
    ASSERT_GE(got.size(), from + want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[from + i].x, want[i].x) << what << " point " << from + i;
        EXPECT_EQ(got[from + i].y, want[i].y) << what << " point " << from + i;
    }
}

using ShapeRails = ShapeGenerationTest;

// As with the rails elsewhere, the new curve is handed to AddGuide and not deleted by the tests.
CPolyLine* Line(POINT a, POINT b) {
    POINT pts[] = {a, b};
    return new CPolyLine(pts, 2);
}

}  // namespace

TEST(MaltShapeEngine, DefaultBlockOnEqualRails) {
    MaltShapeParams block;
    block.minStep = 0;  // every motif point, none dropped
    const std::vector<POINT> got = Motif<CMaltShapeEngine>(block, {0, 0}, {950, 0}, {0, 1000}, {950, 1000});
    // R1(x) = (x, 0), R2(x) = (x, 1000), C(x) = (x, 500), x in hundredths of a mm.
    const std::vector<POINT> want = {{0, 0},     {200, 500}, {0, 1000},   {300, 500}, {140, 0},   {340, 500},
                                     {140, 1000}, {440, 500}, {280, 0},   {480, 500}, {280, 1000}, {580, 500},
                                     {420, 0},   {620, 500}, {420, 1000}, {720, 500}, {560, 0},   {760, 500},
                                     {560, 1000}, {860, 500}, {700, 0},   {900, 500}, {700, 1000}};
    ASSERT_EQ(got.size(), want.size());
    ExpectPoints(got, 0, want, "malt");
}

TEST(MaltShapeEngine, SmallDensitiesAreSewnAndUnusableOnesGiveNothing) {
    struct Row {
        double a, b;
        std::vector<POINT> opening;  // R1(0), C(2), R2(0), C(2 + A), R1(A + B); none: no points
    };
    // In the first row A is 0.05, so the second centre point is at 200 + 5 = 205 and the next rail
    // point at 5 + 40 = 45. The limit lies between 0.01 and 0.02: 0.02 is still sewn, while 0.01,
    // zero and a negative value in either density give no points at all.
    const Row rows[] = {
        {0.05, 0.4, {{0, 0}, {200, 500}, {0, 1000}, {205, 500}, {45, 0}}},
        {1.0, 0.05, {{0, 0}, {200, 500}, {0, 1000}, {300, 500}, {105, 0}}},
        {0.02, 0.02, {{0, 0}, {200, 500}, {0, 1000}, {202, 500}, {4, 0}}},
        {0.01, 0.4, {}},
        {1.0, 0.01, {}},
        {0.0, 0.4, {}},
        {1.0, -1.0, {}},
    };
    for (const Row& r : rows) {
        MaltShapeParams block;
        block.minStep = 0;
        block.densityA = r.a;
        block.densityB = r.b;
        const std::vector<POINT> got = Motif<CMaltShapeEngine>(block, {0, 0}, {950, 0}, {0, 1000}, {950, 1000});
        if (r.opening.empty()) {
            EXPECT_TRUE(got.empty()) << r.a << " " << r.b;
            continue;
        }
        ExpectPoints(got, 0, r.opening, "small density");
    }
}

TEST(SquareShapeEngine, MotifsOnAShortColumn) {
    const std::vector<POINT> closing = OnShortColumn<CSquareShapeEngine>(0);
    ASSERT_EQ(closing.size(), 28u);
    // These are the four corners of the first motif. Type 0 sews seven points per motif and type 1
    // six, leaving out the second visit to h, so four motifs give 28 and 24. Each motif moves on
    // by the 2.0 mm step, which is why the next one opens at 1 + 200 = 201. A fifth would put v at
    // 299 + 800 = 1099, beyond the rails' 1000.
    const POINT u{1, 199}, h{100, 0}, v{299, 99}, l{200, 300};
    ExpectPoints(closing, 0, {u, h, v, l, u, h, v, {201, 199}}, "type 0");
    const std::vector<POINT> diagonal = OnShortColumn<CSquareShapeEngine>(1);
    ASSERT_EQ(diagonal.size(), 24u);
    ExpectPoints(diagonal, 0, {u, h, v, l, u, v, {201, 199}}, "type 1");
}

TEST(SquareShapeEngine, CoincidentStartsBeginAtTheSecondStep) {
    SpecialShapeParams block;
    // Both rails start at the origin and spread apart, so the first motif has no height there.
    const std::vector<POINT> got = Motif<CSquareShapeEngine>(block, {0, 0}, {1000, 0}, {0, 0}, {1000, 300});
    ASSERT_FALSE(got.empty());
    // The first motif collapses onto the start and is removed down to it.
    EXPECT_EQ(got[0].x, 0);
    EXPECT_EQ(got[0].y, 0);
    // Exactly one point may remain at the start; the one after it has to lie elsewhere, or the
    // column would open with a stitch of no length.
    ASSERT_GT(got.size(), 1u);
    EXPECT_TRUE(got[1].x != 0 || got[1].y != 0);
}

TEST(TriangleShapeEngine, MotifsOnAShortColumn) {
    const std::vector<POINT> closing = OnShortColumn<CTriangleShapeEngine>(0);
    // Type 0 has five points per motif and ends each on its apex, so four motifs give 20 points.
    // The last one starts at 600 and its apex is at 800, halfway between the rails at 150.
    ASSERT_EQ(closing.size(), 20u);
    ExpectPoints(closing, 0, {{0, 0}, {200, 150}, {0, 300}, {0, 0}, {200, 150}, {200, 0}, {400, 150}}, "type 0");
    EXPECT_EQ(closing.back().x, 800);
    EXPECT_EQ(closing.back().y, 150);
    const std::vector<POINT> median = OnShortColumn<CTriangleShapeEngine>(1);
    // Type 1 opens with one extra point in the middle of the rung and then sews five per motif, so
    // 1 + 4 * 5 = 21. Each motif ends on its apex, which is where the next rung's middle lies.
    ASSERT_EQ(median.size(), 21u);
    ExpectPoints(median, 0,
                 {{0, 150}, {0, 0}, {200, 150}, {0, 300}, {0, 150}, {200, 150}, {200, 0}, {400, 150}, {200, 300},
                  {200, 150}, {400, 150}},
                 "type 1");
}

TEST(TriangleShapeEngine, MidpointTruncatesTowardZero) {
    // Rails whose rungs have odd sums: the apex on (0,0)-(1,-3) is (0,-1).
    SpecialShapeParams block;
    block.minStep = 0;
    // One step of 200 along the rails reaches (0, 0) and (1, -3), whose sums are 1 and -3. Halving
    // toward zero gives 0 and -1, whereas rounding down would give -2 for y.
    const std::vector<POINT> got = Motif<CTriangleShapeEngine>(block, {-200, 0}, {800, 0}, {-199, -3}, {801, -3});
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[1].x, 0);
    EXPECT_EQ(got[1].y, -1);
}

TEST(ColumnShapeEngines, ShortColumnsGiveNothing) {
    SpecialShapeParams block;
    for (int variant : {0, 1}) {
        block.variant = variant;
        // With the default step the apex lies 200 along the rails, so a column of 150 can't hold
        // one triangle.
        EXPECT_TRUE((Motif<CTriangleShapeEngine>(block, {0, 0}, {150, 0}, {0, 300}, {150, 300}).empty()));
        // The first square already needs x = 100, which rails of 50 don't reach.
        EXPECT_TRUE((Motif<CSquareShapeEngine>(block, {0, 0}, {50, 0}, {0, 300}, {50, 300}).empty()));
    }
}

TEST_F(ShapeRails, StoredFormsAndClasses) {
    struct Row {
        const char* name;
        int type;
        size_t blockBytes;
        bool hasDensityPart;
    };
    // Class version, block version, the doubles and the words.
    const Row rows[] = {{"CMaltShape", 213, 4 + 4 + 40 + 4, true},
                        {"CTriangleShape", 215, 4 + 4 + 24 + 8, false},
                        {"CSquareShape", 216, 4 + 4 + 24 + 8, false}};
    for (const Row& r : rows) {
        const CRuntimeClass* cls = CRuntimeClass::FromName(r.name);
        ASSERT_NE(cls, nullptr) << r.name;
        std::unique_ptr<CObject> obj(cls->CreateObject());
        auto* shape = dynamic_cast<CStitchFill*>(obj.get());
        ASSERT_NE(shape, nullptr) << r.name;
        EXPECT_EQ(GetObjectType(shape), r.type) << r.name;
        // The qualified call writes the fill part alone, so the difference in size below is
        // exactly the shape's own block.
        const size_t base = testsupport::StoreWith([&](CArchive& ar) { shape->CStitchFill::Serialize(ar); }).size();
        EXPECT_EQ(StoreBody(*shape).size(), base + r.blockBytes) << r.name;
        EXPECT_EQ(GetObjectPart(shape, 6) != nullptr, r.hasDensityPart) << r.name;
        EXPECT_EQ(*static_cast<const double*>(GetObjectPart(shape, 7)), 2.0) << r.name;
        EXPECT_EQ(*static_cast<const int*>(GetObjectPart(shape, 10)), 1) << r.name;
        // The sibling must have the same run-time class, not merely a common base, or it would be
        // stored and dispatched as another shape.
        std::unique_ptr<CObject> sibling(NewObjectOfSameType(shape));
        ASSERT_NE(sibling, nullptr) << r.name;
        EXPECT_STREQ(sibling->GetRuntimeClass()->m_lpszClassName, r.name);
        // Generated between two rails; no points from a hostile spacing.
        shape->AddGuide(Line({0, 0}, {2000, 0}), kRoleOutline);
        shape->AddGuide(Line({0, 1000}, {2000, 1000}), kRoleOutline);
        EXPECT_EQ(shape->GenerateStitches(), 1) << r.name;
        *static_cast<double*>(GetObjectPart(shape, 7)) = 1e-9;
        // The rails are the same as in the successful call above, so the tiny spacing written
        // through part 7 is the sole reason for the 0. It also shows that the pointer leads to the
        // live parameter, not to a copy.
        EXPECT_EQ(shape->GenerateStitches(), 0) << r.name;
    }
    // The malt's block after the fill part: class version 0, block version 0,
    // 12.1, 0.5, 2.0, 1.0, 0.4, 1.
    CMaltShape malt;
    const Bytes all = StoreBody(malt);
    const size_t base = testsupport::StoreWith([&](CArchive& ar) { malt.CStitchFill::Serialize(ar); }).size();
    const Bytes expected = {0, 0, 0, 0, 0, 0, 0, 0, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x28, 0x40, 0, 0, 0, 0, 0, 0,
                            0xE0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0x9A, 0x99, 0x99,
                            0x99, 0x99, 0x99, 0xD9, 0x3F, 1, 0, 0, 0};
    // Checking the length first catches both a missing field and extra bytes at the end, which
    // comparing the slice alone would let through.
    ASSERT_EQ(all.size(), base + expected.size());
    EXPECT_EQ(Sub(all, base, expected.size()), expected);
}

TEST_F(ShapeRails, MaltRequests) {
    CMaltShape malt;
    malt.AddGuide(Line({0, 0}, {2000, 0}), kRoleOutline);
    malt.AddGuide(Line({0, 1000}, {2000, 1000}), kRoleOutline);
    ASSERT_EQ(malt.GenerateStitches(), 1);
    const int points = malt.m_stitch.GetPointCount();
    CMaltShape other;
    // This differs from the default of 1.0, so a copy made despite test mode would be seen in
    // density A.
    other.m_params.densityA = 3.0;
    DocOpRequest copy;
    copy.op = 300;
    copy.pointers[0] = &other;
    EXPECT_EQ(ApplyObjectOperation(&malt, &copy, 1), &malt);
    EXPECT_EQ(malt.m_params.densityA, 1.0);
    EXPECT_EQ(malt.m_stitch.GetPointCount(), points);

    double factor = 2.0;
    DocOpRequest count;
    count.op = 1;
    count.count = 1;
    count.pointers[0] = &factor;
    // For the malt the factor acts on density A, 1.0 / 2 = 0.5, and leaves the step at 2.0.
    EXPECT_EQ(ApplyObjectOperation(&malt, &count, 0), &malt);
    EXPECT_EQ(malt.m_params.densityA, 0.5);
    EXPECT_EQ(malt.m_params.step, 2.0);
    CLinksShape links;
    // The same request divides the step of the links instead, 2.0 / 2 = 1.0, because they have no
    // density part.
    EXPECT_EQ(ApplyObjectOperation(&links, &count, 0), &links);
    EXPECT_EQ(links.m_params.step, 1.0);

    double value = 0.8;
    DocOpRequest density;
    density.op = 100;
    density.count = 0;  // the value itself, not a factor
    density.pointers[0] = &value;
    EXPECT_EQ(ApplyObjectOperation(&malt, &density, 0), &malt);
    EXPECT_EQ(malt.m_params.densityA, 0.8);
    CSquareShape square;
    // The square has no density part either, so the operation is refused with null and not applied
    // to its step.
    EXPECT_EQ(ApplyObjectOperation(&square, &density, 0), nullptr);

    // The largest factor takes density A below the panel's 0.1 mm; the malt is
    // still sewn, more densely.
    value = 0.5;
    // The request still points at the variable, so the new 0.5 takes effect without filling the
    // request again.
    ASSERT_EQ(ApplyObjectOperation(&malt, &density, 0), &malt);
    // Read after the density request, which sews the malt again, so that the comparison at the end
    // shows the effect of the factor alone.
    const int before = malt.m_stitch.GetPointCount();
    factor = 10.0;
    EXPECT_EQ(ApplyObjectOperation(&malt, &count, 0), &malt);
    // The result is 0.5 / 10 = 0.05, still above the values at which the engine gives no points.
    EXPECT_DOUBLE_EQ(malt.m_params.densityA, 0.05);
    EXPECT_GT(malt.m_stitch.GetPointCount(), before);
}

}  // namespace test_file_stitchobjects_moreshapes_test
