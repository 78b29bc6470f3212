// The column-shape engines: rail walk, column steps, compensation, output
// and the four motifs on straight rails.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/linkline.h"
#include "stitchobjects/shapes/shapeengines.h"

namespace test_file_stitchobjects_shapeengine_test {

namespace {

// Rails are given as plain coordinates in hundredths of a millimetre (2000 is 20 mm). Both further
// constructor arguments are 0 for every point.
std::vector<EnginePoint> Rail(std::vector<POINT> pts) {
    std::vector<EnginePoint> out;
    for (const POINT& p : pts) out.emplace_back(p.x, p.y, 0, 0);
    return out;
}

// Rails along x from 0 to length, rail 1 at y = 0 and rail 2 at y = gap.
template <class Engine, class Block>
std::vector<POINT> Motif(const Block& block, int length, int gap = 1000) {
    // The two rails are parallel and equally long, so every column has the same width and the
    // expected coordinates can be worked out by hand.
    Engine engine(Rail({{0, 0}, {length, 0}}), Rail({{0, gap}, {length, gap}}), block);
    engine.SetScale(1, 10.0);
    int n = 0;
    const EnginePoint* p = engine.Generate(&n);
    std::vector<POINT> out;
    // Generate may return null, and the loop then leaves the vector empty. The tests further down
    // rely on this when they expect no points.
    for (int i = 0; p && i < n; ++i) {
        EXPECT_EQ(p[i].code, 0) << i;
        out.push_back({p[i].x, p[i].y});
    }
    return out;
}

// The order of output is kept, not sorted, so a pass that runs back along the rail shows up as
// falling x values.
std::vector<int> XsAt(const std::vector<POINT>& pts, int y) {
    std::vector<int> xs;
    for (const POINT& p : pts)
        if (p.y == y) xs.push_back(p.x);
    return xs;
}

// The settings are global, so the whole struct is saved and put back after each test. A test may
// therefore change any field, as the pull compensation test does.
class CompensationOff : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = g_embroiderySysParams;
        g_embroiderySysParams.compensation.bOn = 0;
    }
    void TearDown() override { g_embroiderySysParams = m_saved; }
    EmbroiderySysParams m_saved;
};

}  // namespace

TEST(ShapeEngine, RailWalk) {
    ShapeRail rail;
    rail.points = {{0, 0}, {10, 0}, {20, 0}};
    // One length per segment, so one fewer than the points; the total is their sum.
    rail.lengths = {10, 10};
    rail.length = 20;
    struct Row {
        // The answer is the segment the walker ends in, or -1 when the step cannot be made, and
        // then the position stays where it was. A corner belongs to the segment that starts there:
        // 5 + 5 = 10 answers 1, and 12 - 2 = 10 stays in 1. Landing exactly on the last point, 16
        // + 4 = 20, already counts as the end. The distance 3e9 does not fit a 32-bit int and is
        // refused.
        const char* name;
        GridPoint from;
        int segment;
        double d;
        int answer;
        GridPoint to;
    };
    const Row rows[] = {
        {"into the next segment", {7, 0}, 0, 5, 1, {12, 0}},
        {"past the last segment", {16, 0}, 1, 5, -1, {16, 0}},
        {"onto the last point", {16, 0}, 1, 4, -1, {16, 0}},
        {"onto a segment end", {5, 0}, 0, 5, 1, {10, 0}},
        {"back into the previous", {12, 0}, 1, -5, 0, {7, 0}},
        {"back onto the segment start", {12, 0}, 1, -2, 1, {10, 0}},
        {"back past the first point", {3, 0}, 0, -5, -1, {3, 0}},
        {"standing", {3, 0}, 0, 0, 0, {3, 0}},
        {"unsound segment", {3, 0}, 2, 1, -1, {3, 0}},
        {"unsound distance", {3, 0}, 0, 3e9, -1, {3, 0}},
    };
    for (const Row& r : rows) {
        RailWalker w{r.from, r.segment};
        EXPECT_EQ(CShapeEngine::StepAlongRail(rail, r.d, w), r.answer) << r.name;
        EXPECT_EQ(w.at.x, r.to.x) << r.name;
        EXPECT_EQ(w.at.y, r.to.y) << r.name;
    }
}

TEST_F(CompensationOff, ColumnStepsFollowTheRailLengths) {
    LinksShapeParams block;
    CLinksShapeEngine engine(Rail({{0, 0}, {10000, 0}}), Rail({{0, 1000}, {5000, 1000}}), block);
    engine.SetScale(1, 10.0);
    ASSERT_TRUE(engine.PrepareRails());
    double s1 = 0, s2 = 0;
    // The spacing of 200 is the mean of both steps, shared out by rail length: the rails average
    // 7500, so rail 1 gets 200 * 10000 / 7500 = 266.67 and rail 2 gets 200 * 5000 / 7500 = 133.33.
    // Both walkers then reach their ends together.
    engine.ColumnSteps(engine.Spacing(), s1, s2);
    EXPECT_NEAR(s1, 266.67, 0.01);
    EXPECT_NEAR(s2, 133.33, 0.01);
    RailWalker w1{{0, 0}, 0}, w2{{0, 1000}, 0};
    int steps = 0;
    // A column counts only when both rails could step. 37 steps take rail 1 to about 9867 of
    // 10000, and a 38th would pass the end.
    while (CShapeEngine::StepAlongRail(engine.Rail(0), s1, w1) >= 0 &&
           CShapeEngine::StepAlongRail(engine.Rail(1), s2, w2) >= 0)
        ++steps;
    EXPECT_EQ(steps, 37);
}

TEST_F(CompensationOff, PullCompensationPushesPairedPointsApart) {
    g_embroiderySysParams.compensation.bOn = 1;
    // 0.167 mm is 16.7 units. The expected shift is 16 on each side, so the fraction is dropped
    // rather than rounded up to 17.
    g_embroiderySysParams.compensation.dLen = 0.167;
    LinksShapeParams block;
    CLinksShapeEngine paired(Rail({{-500, 0}, {-500, 1000}}), Rail({{500, 0}, {500, 1000}}), block);
    ASSERT_TRUE(paired.PrepareRails());
    EXPECT_EQ(paired.Rail(0).points[0].x, -516);
    EXPECT_EQ(paired.Rail(1).points[1].x, 516);
    // Different point counts: no pairs, nothing moves.
    CLinksShapeEngine unpaired(Rail({{-500, 0}, {-500, 500}, {-500, 1000}}), Rail({{500, 0}, {500, 1000}}), block);
    ASSERT_TRUE(unpaired.PrepareRails());
    EXPECT_EQ(unpaired.Rail(0).points[0].x, -500);
    EXPECT_EQ(unpaired.Rail(1).points[0].x, 500);
}

TEST(ShapeEngine, ShortStitchesAndOutputGrowth) {
    std::vector<EnginePoint> pts = Rail({{0, 0}, {3, 0}, {10, 0}});
    int n = 3;
    // The point at 3 lies closer than 5 to its predecessor and goes, and the point at 10 moves
    // down to index 1. The count is changed through n while the vector keeps its size, so only the
    // first n entries are valid afterwards.
    CShapeEngine::RemoveShortStitches(pts.data(), n, 5);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(pts[1].x, 10);

    // Adding points needs no rails, so empty ones will do for testing the output buffer alone.
    CLinksShapeEngine engine({}, {}, LinksShapeParams{});
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(engine.AddPoint({i, 0}));
    EXPECT_EQ(engine.OutputCapacity(), 10);
    // Ten points fill the first allocation exactly, and the eleventh makes it grow to 14.
    ASSERT_TRUE(engine.AddPoint({10, 0}));
    EXPECT_EQ(engine.OutputCapacity(), 14);
    EXPECT_FALSE(engine.Reserve(CShapeEngine::kMaxEntries));
}

TEST_F(CompensationOff, BirdPointCounts) {
    struct Row {
        int kind, drops;
        size_t points;
    };
    // The rail of 2000 takes nine steps of 200, since the tenth would land on the end. The counts
    // are nine times the points per step, plus one: 3 per step gives 28, 4 gives 37 and 5 gives
    // 46. A drops value of 7 gives the same count as 0, and kind 5 the same as kind 1.
    const Row rows[] = {{0, 0, 28}, {0, 3, 46}, {0, 1, 37}, {0, 2, 37}, {0, 7, 28}, {1, 0, 37}, {5, 0, 37}};
    for (const Row& r : rows) {
        BirdShapeParams block;
        block.kind = r.kind;
        block.drops = r.drops;
        EXPECT_EQ(Motif<CBirdShapeEngine>(block, 2000).size(), r.points) << r.kind << "/" << r.drops;
    }
    // The crossing of the single bird lies between the four corners.
    BirdShapeParams both;
    both.kind = 0;
    const std::vector<POINT> p = Motif<CBirdShapeEngine>(both, 2000);
    // Halfway between the columns at 0 and 200, and halfway across the gap of 1000.
    EXPECT_EQ(p[1].x, 100);
    EXPECT_EQ(p[1].y, 500);
    // Mode 1 puts it between A(k) and B(k+1), mode 2 between B(k) and A(k+1).
    BirdShapeParams out = both, back = both;
    out.drops = 1;
    back.drops = 2;
    EXPECT_EQ(Motif<CBirdShapeEngine>(out, 2000)[1].y, 500);
    EXPECT_EQ(Motif<CBirdShapeEngine>(back, 2000)[3].y, 500);
}

TEST(ShapeEngine, CrossingOfSegments) {
    GridPoint x{};
    EXPECT_EQ(CBirdShapeEngine::IntersectSegments({0, 0}, {10, 10}, {0, 10}, {10, 0}, x), 1);
    EXPECT_EQ(x.x, 5);
    EXPECT_EQ(x.y, 5);
    EXPECT_EQ(CBirdShapeEngine::IntersectSegments({0, 0}, {10, 0}, {0, 5}, {10, 5}, x), 0);  // parallel
    EXPECT_EQ(CBirdShapeEngine::IntersectSegments({0, 0}, {0, 0}, {0, 5}, {10, 5}, x), 0);   // degenerate
    // The lines through these points would meet at (5, 5), but the first segment ends at (4, 4). A
    // crossing counts only if it lies on both segments.
    EXPECT_EQ(CBirdShapeEngine::IntersectSegments({0, 0}, {4, 4}, {0, 10}, {10, 0}, x), 0);  // short of it
}

TEST_F(CompensationOff, WavePasses) {
    WaveShapeParams block;  // passes 3, gap 2, spacing 1 mm
    const std::vector<POINT> p = Motif<CWaveShapeEngine>(block, 2000);
    ASSERT_EQ(p.size(), 21u);
    // One wave is passes plus gap times the spacing, (3 + 2) * 100 = 500 long. The first pass runs
    // forward from 0, the second returns shifted by 100, and the third runs forward again shifted
    // by 200.
    EXPECT_EQ(XsAt(p, 0), (std::vector<int>{0, 500, 1000, 1500, 1600, 1100, 600, 100, 200, 700, 1200, 1700}));
    EXPECT_EQ(XsAt(p, 1000), (std::vector<int>{250, 750, 1250, 1350, 850, 350, 450, 950, 1450}));

    WaveShapeParams one = block;
    one.backAndForth = 1;
    one.stitchesBetween = 1;
    const std::vector<POINT> q = Motif<CWaveShapeEngine>(one, 2000);
    // Here a wave is (1 + 1) * 100 = 200 long: ten points on rail 1 and nine on rail 2.
    ASSERT_EQ(q.size(), 19u);
    EXPECT_EQ(XsAt(q, 0).back(), 1800);
    EXPECT_EQ(XsAt(q, 1000).back(), 1700);

    WaveShapeParams none = block, gapOne = block;
    none.backAndForth = 0;
    none.stitchesBetween = 0;
    gapOne.backAndForth = 0;
    gapOne.stitchesBetween = 1;
    const std::vector<POINT> a = Motif<CWaveShapeEngine>(none, 2000), b = Motif<CWaveShapeEngine>(gapOne, 2000);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    // Without passes, a gap of 0 must give the same points as a gap of 1.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].x, b[i].x) << i;

    // The third pass starts at 200, so its first whole wave would end at 700. Neither rail is that
    // long, and the result is empty, not a partial wave.
    EXPECT_TRUE(Motif<CWaveShapeEngine>(block, 650).empty());
    EXPECT_TRUE(Motif<CWaveShapeEngine>(block, 300).empty());
}

TEST_F(CompensationOff, LinksAndTwoLinks) {
    LinksShapeParams block;  // spacing 2 mm: rails of 10 spacings
    const std::vector<POINT> links = Motif<CLinksShapeEngine>(block, 2000);
    ASSERT_EQ(links.size(), 33u);
    const std::vector<POINT> head = {{0, 500}, {150, 1000}, {500, 500}, {350, 0}, {200, 500}, {350, 1000}};
    for (size_t i = 0; i < head.size(); ++i) {
        EXPECT_EQ(links[i].x, head[i].x) << i;
        EXPECT_EQ(links[i].y, head[i].y) << i;
    }
    // Each link starts 200 after the one before and reaches 500 ahead. The eighth starts at 1400
    // and ends at 1900; a ninth would need 2100. Eight links of four points and the closing point
    // make 33.
    EXPECT_EQ(links.back().x, 1600);
    EXPECT_EQ(links.back().y, 500);

    const std::vector<POINT> two = Motif<CTwoLinksShapeEngine>(block, 2000);
    ASSERT_EQ(two.size(), 25u);
    EXPECT_EQ(two[0].x, 0);
    EXPECT_EQ(two[1].x, 480);
    EXPECT_EQ(two.back().x, 1600);
    EXPECT_EQ(two.back().y, 0);
    for (const POINT& p : two) EXPECT_TRUE(p.y == 0 || p.y == 250 || p.y == 750 || p.y == 1000) << p.y;
    // Too short for the first bars: nothing; for the second: the opening.
    EXPECT_TRUE(Motif<CTwoLinksShapeEngine>(block, 470).empty());
    EXPECT_EQ(Motif<CTwoLinksShapeEngine>(block, 800).size(), 7u);
    // The first link would reach exactly 500, and landing on the last point already ends the rail.
    EXPECT_TRUE(Motif<CLinksShapeEngine>(block, 500).empty());
}

TEST_F(CompensationOff, SpacingsBelowThePanelsMinimumStillStitch) {
    // A density factor of 10 on a spacing of 0.5 mm, or a stitch length set
    // by batch modify, gives spacings the panel does not offer.
    for (double spacing : {0.05, 0.02}) {
        BirdShapeParams bird;
        bird.step = spacing;
        bird.drops = 0;
        bird.minStep = 0;
        // 20 mm of rail in steps of the spacing, three points a step.
        EXPECT_GT(Motif<CBirdShapeEngine>(bird, 2000).size(), size_t(2000 / (spacing * 100))) << spacing;
        SpecialShapeParams triangle;
        triangle.step = spacing;
        triangle.minStep = 0;
        // The limits are 400 points for 0.05 mm and 1000 for 0.02 mm, so a spacing silently raised
        // to a larger one would fail here.
        EXPECT_GT(Motif<CTriangleShapeEngine>(triangle, 2000).size(), size_t(2000 / (spacing * 100))) << spacing;
    }
}

TEST_F(CompensationOff, UnsoundBlocksAndRailsGiveNoPoints) {
    LinksShapeParams tiny;
    // Positive, but it would need 2e10 columns on this rail.
    tiny.step = 1e-9;
    EXPECT_TRUE(Motif<CLinksShapeEngine>(tiny, 2000).empty());
    BirdShapeParams zero;
    zero.step = 0;
    EXPECT_TRUE(Motif<CBirdShapeEngine>(zero, 2000).empty());
    WaveShapeParams many;
    // Each value fits an int, but their sum of 4e9 does not.
    many.backAndForth = 2000000000;
    many.stitchesBetween = 2000000000;
    EXPECT_TRUE(Motif<CWaveShapeEngine>(many, 2000).empty());
    // A rail 1 of zero length.
    CLinksShapeEngine flat(Rail({{0, 0}, {0, 0}}), Rail({{0, 1000}, {2000, 1000}}), LinksShapeParams{});
    flat.SetScale(1, 10.0);
    // Starts at -1 to show that Generate sets the count to 0 even when it returns null.
    int n = -1;
    EXPECT_EQ(flat.Generate(&n), nullptr);
    EXPECT_EQ(n, 0);
}

}  // namespace test_file_stitchobjects_shapeengine_test
