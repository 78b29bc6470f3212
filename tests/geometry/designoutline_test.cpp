/*
 * Checks the polygon that CDesignOutline draws around a design's stitches. The constructor divides
 * the record positions by the scale, keeps one radius per whole degree around the centre of the
 * bounds, and turns the radii into a closed outline set 10 units outside the stitches. Directions
 * without a point hold a negative radius. The tests read the public results directly and compare
 * polygons as lists of integer pairs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "geometry/angles.h"
#include "foundation/units.h"
#include "geometry/designoutline.h"
#include "stitch/stitchrecord.h"

namespace test_file_geometry_designoutline_test {

namespace {

// Init fills the record first, since the test then sets only the position itself.
StitchRecord Rec(int kind, int x, int y) {
    StitchRecord r;
    StitchRecord::Init(r, kind, 255, 0);
    r.x = x;
    r.y = y;
    return r;
}

std::vector<std::pair<int, int>> Polygon(const CDesignOutline& o) {
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < o.m_nOutlineCount; ++i) v.push_back({o.m_pOutline[i].x, o.m_pOutline[i].y});
    return v;
}

using Poly = std::vector<std::pair<int, int>>;

TEST(DesignOutline, StraightRunGivesTwoCornersAndTheClosingPoint) {
    std::vector<StitchRecord> recs;
    for (int x = 0; x <= 1000; x += 100) recs.push_back(Rec(0, x, 0));
    CDesignOutline o(recs.data(), int(recs.size()), 1.0, 0, 0);
    // The bounds run from 0 to 1000, so the centre is (500, 0), and the margin puts the corners at
    // -10 and 1010.
    EXPECT_EQ(o.m_ptCentre, CPoint(500, 0));
    EXPECT_EQ(Polygon(o), (Poly{{-10, 0}, {1010, 0}, {-10, 0}}));
    for (int b = 0; b < 360; ++b)
        EXPECT_EQ(o.m_pRadius[b] >= 0, b == 0 || b == 180) << b;
}

TEST(DesignOutline, JumpsCountAndCodesDoNot) {
    std::vector<StitchRecord> recs = {Rec(0, 0, 0), Rec(1, 1000, 0), Rec(255, 5000, 5000), Rec(2, -900, 40)};
    CDesignOutline o(recs.data(), int(recs.size()), 1.0, 0, 0);
    int x0, x1, y0, y1;
    // Only the records of kinds 0 and 1 are counted. If the others took part, 5000 and -900 would
    // show up in the bounds, which come as both x values and then both y values.
    EXPECT_EQ(o.GetBounds(x0, x1, y0, y1), 2);
    EXPECT_EQ(std::vector<int>({x0, x1, y0, y1}), std::vector<int>({0, 1000, 0, 0}));
}

TEST(DesignOutline, ScaleDividesTheInputAndMultipliesTheResult) {
    std::vector<StitchRecord> recs = {Rec(0, 0, 0), Rec(0, 1001, 0)};
    CDesignOutline o(recs.data(), int(recs.size()), 2.0, 0, 0);
    // 1001 / 2 is 500.5 and rounds to 501. The margin is added before scaling back: (501 + 10) * 2
    // = 1022, so it measures 20 in input units.
    EXPECT_EQ(o.m_points[1], CPoint(501, 0));
    EXPECT_EQ(Polygon(o), (Poly{{-20, 0}, {1022, 0}, {-20, 0}}));
}

TEST(DesignOutline, DesignFarFromTheOriginGetsItsTrueBounds) {
    std::vector<StitchRecord> recs = {Rec(0, 50000, 100), Rec(0, 50500, 100), Rec(0, 51000, 100)};
    CDesignOutline o(recs.data(), int(recs.size()), 1.0, 50000, 100);
    int x0, x1, y0, y1;
    o.GetBounds(x0, x1, y0, y1);
    // Bounds that started from zero would stretch to the origin and give x0 = 0 here.
    EXPECT_EQ(std::vector<int>({x0, x1, y0, y1}), std::vector<int>({50000, 51000, 100, 100}));
    EXPECT_EQ(Polygon(o), (Poly{{49990, 100}, {51010, 100}, {49990, 100}}));
    // The same holds on the negative side.
    std::vector<StitchRecord> neg = {Rec(0, -51000, -100), Rec(0, -50000, -100)};
    CDesignOutline n(neg.data(), int(neg.size()), 1.0, -51000, -100);
    EXPECT_EQ(Polygon(n), (Poly{{-51010, -100}, {-49990, -100}, {-51010, -100}}));
}

// Points in the directions 359, 0 and 1 degrees and their mirror images
// around the origin; the 0 and 180 degree points lie `dip` inside a bound
// derived from the flank radii.
struct DipCase {
    bool sharp;  // true: 6 below the flanks; false: exactly 5 below
    int expectedCount;
};

TEST(DesignOutline, NarrowDipsOfMoreThanFiveAreRemoved) {
    const int a = RoundToNearest(100000 * std::cos(g_pi / 180));
    const int b = RoundToNearest(100000 * std::sin(g_pi / 180));
    // The rounded flank point is (99985, 1745), at a distance of about 100000.2. The middle points
    // then get x = 99994 or 99996, about 6.2 or 4.2 short of it.
    const double flank = std::sqrt(double(a) * a + double(b) * b);
    for (DipCase c : {DipCase{true, 5}, DipCase{false, 7}}) {
        const int x = c.sharp ? int(std::floor(flank)) - 6 : int(std::ceil(flank)) - 5;
        std::vector<StitchRecord> recs = {Rec(0, a, b), Rec(0, a, -b), Rec(0, x, 0),
                                          Rec(0, -a, b), Rec(0, -a, -b), Rec(0, -x, 0)};
        CDesignOutline o(recs.data(), int(recs.size()), 1.0, a, 0);
        // The mirrored points put the centre on the origin, so the radii are the plain distances
        // computed above.
        ASSERT_EQ(o.m_ptCentre, CPoint(0, 0));
        // Six directions and the closing point make 7; losing both dips leaves 5.
        EXPECT_EQ(o.m_nOutlineCount, c.expectedCount) << c.sharp;
        EXPECT_EQ(o.m_pRadius[0] < 0, c.sharp);
        EXPECT_EQ(o.m_pRadius[180] < 0, c.sharp);
        EXPECT_LE(o.m_nOutlineCount, CDesignOutline::kMaxOutline);
        EXPECT_EQ(Polygon(o).front(), Polygon(o).back());
    }
}

TEST(DesignOutline, FullRingHasAtMost361Points) {
    std::vector<StitchRecord> recs;
    // Steps of half a degree put samples in each whole-degree direction, giving 360 corners and
    // the closing point.
    for (int d = 0; d < 720; ++d)
        recs.push_back(Rec(0, RoundToNearest(5000 * std::cos(d * g_pi / 360)),
                           RoundToNearest(5000 * std::sin(d * g_pi / 360))));
    CDesignOutline o(recs.data(), int(recs.size()), 1.0, 0, 0);
    EXPECT_EQ(o.m_nOutlineCount, 361);
}

TEST(DesignOutline, NoPointsGiveAnEmptyPolygon) {
    CDesignOutline o(nullptr, 0, 1.0, 0, 0);
    // With no points there is not even a closing point, so Polygon(o).front() would be invalid
    // here.
    EXPECT_EQ(o.m_nOutlineCount, 0);
}

TEST(DesignOutline, QuadrantsAndAngles) {
    struct {
        // An axis belongs to the quadrant it opens, so (0, 1) is already in 2 and (0, -1) in 4.
        int dx, dy, q;
    } cases[] = {{1, 0, 1}, {0, 1, 2}, {-1, 0, 3}, {0, -1, 4}, {0, 0, -1}, {-3, -3, 3}};
    for (auto c : cases) EXPECT_EQ(GetIntVectorQuadrant(c.dx, c.dy), c.q) << c.dx << "," << c.dy;
    EXPECT_EQ(AngleOfVectorOrZero(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(AngleOfVectorOrZero(0, 5), g_pi / 2);
    EXPECT_DOUBLE_EQ(AngleOfVectorOrZero(-5, 0), g_pi);
}

}  // namespace

}  // namespace test_file_geometry_designoutline_test
