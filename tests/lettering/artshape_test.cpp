/*
 * Checks how lettering is bent to a shape, in two ways. CArtTextEnvelope builds upper and lower
 * guide curves for a box and maps points between them; CArtTextCharLayout sets whole characters
 * along a path. Both take an adjust point that they may write back: with the flag 1 it goes to the
 * shape's default, with 0 the given point is used and limited where the shape has a range.
 * Coordinates are integers with y growing downward, so the top of a box has the smaller y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/units.h"
#include "lettering/artshape.h"

namespace test_file_lettering_artshape_test {

namespace {

// The arcsine of 1 is half of pi.
const double kPi = 2.0 * std::asin(1.0);

// Copies one guide into a vector. GetGuide returns -1 for a number the shape does not have and 0
// when nothing was built; both give an empty vector here.
std::vector<POINT> Guide(CArtTextEnvelope& e, int n) {
    POINT* p = nullptr;
    const int count = e.GetGuide(n, &p);
    return count > 0 ? std::vector<POINT>(p, p + count) : std::vector<POINT>{};
}

TEST(ArtEnvelopeTest, ShapeZeroAtItsDefaultGivesTwoFullWidthLinesAndMovesTheHandleBelow) {
    const RECT box{100, 200, 1100, 700};
    POINT a{0, 0};
    CArtTextEnvelope e;
    e.Build(0, box, &a, 1);
    const std::vector<POINT> up = Guide(e, 1), down = Guide(e, 2);
    ASSERT_EQ(2u, up.size());
    ASSERT_EQ(2u, down.size());
    EXPECT_EQ(100, up[0].x);
    EXPECT_EQ(1100, up[1].x);
    EXPECT_EQ(200, up[0].y);
    EXPECT_EQ(700, down[1].y);
    // The handle sits at (100 + 1100) / 2 = 600 and 5 units below the lower guide at 700.
    EXPECT_EQ(600, a.x);  // middle of the lower guide
    EXPECT_EQ(705, a.y);
}

TEST(ArtEnvelopeTest, AdjustPointsAreLimitedToTheShapesRange) {
    // For shape 25 the limit is a third of the height, 600 / 3 = 200. For shape 31 with height
    // 480, Y1 is 160 and the range runs from 160 - 100 = 60 to 160 + 50 = 210.
    struct Row {
        const char* name;
        int shape;
        int height;  // box 0..1000 wide, 0..height high
        int given;   // adjust y
        int expected;
    } rows[] = {
        {"25 keeps 0.3 H", 25, 600, 180, 180},
        {"25 limits 0.4 H to H/3", 25, 600, 240, 200},
        {"31 above Y1 - 5H/24", 31, 480, 0, 160 - 100},
        {"31 below Y1 + 5H/48", 31, 480, 400, 160 + 50},
        {"31 inside", 31, 480, 170, 170},
    };
    for (const Row& r : rows) {
        POINT a{500, r.given};
        CArtTextEnvelope e;
        e.Build(r.shape, RECT{0, 0, 1000, r.height}, &a, 0);
        EXPECT_EQ(r.expected, a.y) << r.name;
    }
}

TEST(ArtEnvelopeTest, ShapeThirtyOneHasThreeBandsTopsAtThirds) {
    POINT a{0, 0};
    CArtTextEnvelope e;
    e.Build(31, RECT{0, 20, 900, 500}, &a, 1);
    // The box is 480 high, so each band takes 160 and the tops lie at 180 and 340. Three bands
    // with an upper and a lower guide each make the six guides counted below.
    EXPECT_DOUBLE_EQ(20 + 160, e.m_bandTop[1]);
    EXPECT_DOUBLE_EQ(20 + 320, e.m_bandTop[2]);
    for (int n = 1; n <= 6; ++n) EXPECT_GE(Guide(e, n).size(), 2u) << n;
    EXPECT_EQ(-1, e.GetGuide(7, nullptr));
}

TEST(ArtEnvelopeTest, ShapeTwelveGivesTheUpperHalfOfTheEllipseAndAnInnerArc) {
    const RECT box{0, 0, 400, 200};
    POINT a{0, 0};
    CArtTextEnvelope e;
    e.Build(12, box, &a, 1);
    const std::vector<POINT> up = Guide(e, 1), down = Guide(e, 2);
    // Half an ellipse in steps of 10 degrees has 18 steps and so 19 points; index 9 is its middle.
    ASSERT_EQ(19u, up.size());
    EXPECT_EQ(0, up.front().x);
    EXPECT_EQ(100, up.front().y);
    EXPECT_EQ(200, up[9].x);  // angle 3 pi / 2: the top of the ellipse
    EXPECT_EQ(0, up[9].y);
    EXPECT_EQ(400, up.back().x);
    ASSERT_EQ(19u, down.size());
    // The inner arc has radii of 100 and 50 about the centre (200, 100). It starts at x = 100 and
    // its top is at y = 50. The handle goes to its first point.
    EXPECT_EQ(100, down.front().x);  // half the radii
    EXPECT_EQ(50, down[9].y);
    EXPECT_EQ(down.front().x, a.x);
    EXPECT_EQ(down.front().y, a.y);
}

TEST(ArtEnvelopeTest, PointListCounts) {
    const RECT box{0, 0, 200, 100};
    // Equal start and end points mean a full turn, not an empty arc: 36 steps of 10 degrees and 37
    // points in either direction. A null buffer only asks for the count.
    EXPECT_EQ(37, ArcPoints(nullptr, box, POINT{0, 50}, POINT{0, 50}, 1));
    EXPECT_EQ(37, ArcPoints(nullptr, box, POINT{0, 50}, POINT{0, 50}, 0));
    EXPECT_EQ(17, QuadBezierPoints(nullptr, POINT{0, 0}, POINT{5, 5}, POINT{10, 0}));
    POINT q[17];
    QuadBezierPoints(q, POINT{0, 0}, POINT{50, 100}, POINT{100, 0});
    // Index 8 of 0..16 is the middle of the curve: a quarter of each end and half of the control
    // point give x = 25 + 25 = 50 and y = 50.
    EXPECT_EQ(50, q[8].x);
    EXPECT_EQ(50, q[8].y);
}

TEST(ArtEnvelopeTest, BoxCornersMapOntoTheGuideEnds) {
    const RECT box{100, 100, 900, 400};
    for (int shape : {1, 16, 24, 32, 18}) {
        POINT a{0, 0};
        CArtTextEnvelope e;
        e.Build(shape, box, &a, 1);
        const std::vector<POINT> up = Guide(e, 1), down = Guide(e, 2);
        ASSERT_FALSE(up.empty()) << shape;
        const DPoint tl = e.MapPoint(box.left, box.top, 1);
        const DPoint br = e.MapPoint(box.right, box.bottom, 1);
        EXPECT_NEAR(up.front().x, tl.x, 1e-9) << shape;
        EXPECT_NEAR(up.front().y, tl.y, 1e-9) << shape;
        EXPECT_NEAR(down.back().x, br.x, 1e-9) << shape;
        EXPECT_NEAR(down.back().y, br.y, 1e-9) << shape;
    }
}

TEST(ArtEnvelopeTest, DegenerateBoxesBuildNothingAndLeavePointsInPlace) {
    struct Row {
        int shape;
        RECT box;
    } rows[] = {{12, RECT{0, 0, 500, 1}}, {20, RECT{0, 0, 1, 500}}, {22, RECT{0, 0, 1, 500}}, {12, RECT{0, 0, 500, 500}}};
    for (const Row& r : rows) {
        // A side of 1 unit leaves the first three boxes too thin. The last box is large enough,
        // but its point at the centre (250, 250) is kept by the flag 0 and leaves no arc to build.
        POINT a{r.box.right / 2, r.box.bottom / 2};  // the last row: adjust point at the centre
        CArtTextEnvelope e;
        e.Build(r.shape, r.box, &a, r.box.right == 500 && r.box.bottom == 500 ? 0 : 1);
        EXPECT_EQ(0, e.GetGuide(1, nullptr)) << r.shape;
        const DPoint p = e.MapPoint(0, 0, 1);
        EXPECT_EQ(0.0, p.x);
        EXPECT_EQ(0.0, p.y);
    }
}

TEST(ArtTextBandTest, LinesGoToTheirBands) {
    struct Row {
        // Lines left over after an even share go to the lower bands: five lines over three bands
        // give 1, 2 and 2. Shape 5 has one band for all its lines.
        int shape, lines;
        std::vector<int> bands;
    } rows[] = {
        {30, 3, {1, 2, 2}},
        {31, 5, {1, 2, 2, 3, 3}},
        {31, 1, {1}},
        {5, 3, {1, 1, 1}},
    };
    for (const Row& r : rows)
        for (int line = 1; line <= r.lines; ++line)
            EXPECT_EQ(r.bands[line - 1], ArtTextBandOfLine(r.shape, r.lines, line)) << r.shape << " line " << line;
}

// ---- per-character placement ----------------------------------------------------------------

TEST(ArtCharLayoutTest, CircleShapesUseTheBoxsHalfHeight) {
    const RECT box{0, 0, 1000, 400};
    const RECT chars[] = {{100, 100, 200, 300}};
    for (int shape : {10, 11}) {
        POINT a{0, 0};
        // The circle has radius 200 about (500, 200), so the path runs from x = 300 to x = 700.
        // Shape 10 passes over the top at y = 0 and shape 11 under the bottom at y = 400.
        CArtTextCharLayout layout(shape, box, &a, chars, 1, 1, 1, 0);
        EXPECT_EQ(300, a.x) << shape;  // left end of the circle of radius 200 about (500, 200)
        EXPECT_EQ(200, a.y) << shape;
        POINT* p = nullptr;
        const int n = layout.GetPath(&p);
        ASSERT_EQ(19, n) << shape;
        EXPECT_EQ(700, p[n - 1].x) << shape;
        EXPECT_EQ(shape == 10 ? 0 : 400, p[9].y) << shape;
    }
}

TEST(ArtCharLayoutTest, ScaleIsPathLengthOverTextLength) {
    // A half circle of radius 100 is 314 long; two characters spanning 157
    // are scaled by 2.
    const RECT box{0, 0, 200, 200};
    const RECT chars[] = {{0, 90, 10, 100}, {147, 90, 157, 100}};
    POINT a{0, 100};
    CArtTextCharLayout layout(8, box, &a, chars, 2, 0, 1, 0);
    ASSERT_EQ(2u, layout.m_placements.size());
    const double k = layout.m_path.total / layout.m_baseLength;
    EXPECT_NEAR(2.0, k, 0.01);
    EXPECT_EQ(RoundToNearest(10 * k), layout.m_placements[0].width);
    // A point 5 units right of the first character's centre lands about
    // 10 units from its target point.
    const DPoint p = layout.MapPoint(10, 95, 0);
    const CharPlacement& at = layout.m_placements[0];
    EXPECT_NEAR(std::hypot(p.x - at.x, p.y - at.y), 10 * k / 2, 0.01);
    // With 0 the point moved with the first placement. With 2, while only two placements exist, it
    // comes back unchanged.
    const DPoint same = layout.MapPoint(10, 95, 2);
    EXPECT_EQ(10.0, same.x);
    EXPECT_EQ(95.0, same.y);
}

TEST(ArtCharLayoutTest, AMirrorWithinFiveDegreesStillGivesTwoPointsTenDegreesApart) {
    const RECT box{-1000, -1000, 1000, 1000};
    const RECT chars[] = {{0, 0, 10, 10}};
    for (int shape : {8, 10}) {
        // The point lies about 1.1 degrees left of the top, so it and its mirror are only 2.3
        // degrees apart, less than one 10-degree step. The path must still have a direction, hence
        // two points.
        POINT a{-20, -1000};  // just left of the top; its mirror lies just right of it
        CArtTextCharLayout layout(shape, box, &a, chars, 1, 0, 1, 0);
        POINT* p = nullptr;
        ASSERT_EQ(2, layout.GetPath(&p)) << shape;
        const double a0 = std::atan2(p[0].y, p[0].x), a1 = std::atan2(p[1].y, p[1].x);
        EXPECT_NEAR(kPi / 18, a1 - a0, 0.01) << shape;
    }
}

TEST(ArtCharLayoutTest, WithoutBaseLengthNothingIsPlaced) {
    // The only character has no width, so the text length is 0 and the scale, path length over
    // text length, does not exist.
    const RECT chars[] = {{100, 100, 100, 100}};
    POINT a{0, 0};
    CArtTextCharLayout layout(8, RECT{0, 0, 400, 200}, &a, chars, 1, 1, 1, 0);
    EXPECT_TRUE(layout.m_placements.empty());
    const DPoint p = layout.MapPoint(100, 100, 0);
    EXPECT_EQ(100.0, p.x);
}

}  // namespace

}  // namespace test_file_lettering_artshape_test
