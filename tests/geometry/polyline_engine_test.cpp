/*
 * Exercises the polyline engine from its numeric helpers through subdivision, flattening,
 * rasterisation, expansion and hit testing to scan-line tables and tile grids. Entries such as
 * ExpandCurves take the caller's buffer directly, while inner steps such as FlattenArc3 run in a
 * lambda given to RunInArena, which returns false when the room runs out. Results lie in that
 * buffer, so the tests read or copy one result before the buffer is used again. Point codes choose
 * the piece: 0 a line, 1 a spline knot, 2 an arc middle, 3 a quadratic and 4 a cubic control
 * point.
 */
#include "geometry/polyline_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "enginetest_util.h"
#include "foundation/hittest.h"
#include "geometry/bezier_subdivide.h"
#include "geometry/numeric.h"

namespace test_file_geometry_polyline_engine_test {

namespace {

using geomtest::Buffer;
using geomtest::P;

// Diagonal steps count as connected, equal points do not, so a chain checked with this has neither
// gaps nor repeats: (0, 0) to (1, 1) passes, (0, 0) to (0, 0) and (0, 0) to (2, 0) fail.
bool Adjacent(const GridPoint& a, const GridPoint& b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && (a.x != b.x || a.y != b.y);
}

// Copies the points out of the engine's buffer, so the result stays valid after the buffer is
// reused or freed.
std::vector<std::pair<int, int>> Pairs(const GridPoint* p, int n) {
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < n; ++i) v.emplace_back(p[i].x, p[i].y);
    return v;
}

}  // namespace

// The negative half is the telling case: adding 0.5 and truncating would turn -2.5 into -2 instead
// of -3.
TEST(PolylineNumeric, RoundToIntHalfAwayFromZero) {
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(2.4999), 2);
    EXPECT_EQ(RoundToInt(-0.2), 0);
}

TEST(PolylineNumeric, GetVectorQuadrantTakesAxesAsTheRuleSays) {
    struct Case {
        double dx, dy;
        int quadrant;
    };
    // Each half axis belongs to the quadrant that begins with it: (1, 0) is 1, (0, 1) is 2, (-1,
    // 0) is 3 and (0, -1) is 4. The zero vector has no direction and gives -1, and a negative zero
    // in dy counts as zero.
    const Case cases[] = {
        {1, 0, 1},  {1, 1, 1},  {0, 1, 2},  {-1, 1, 2},  {-1, 0, 3},
        {-1, -1, 3}, {0, -1, 4}, {1, -1, 4}, {0, 0, -1}, {0.5, -0.0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(GetVectorQuadrant(c.dx, c.dy), c.quadrant) << c.dx << "," << c.dy;
}

TEST(PolylineNumeric, CyclicTridiagonalSolvesPeriodicSystems) {
    // The small sizes matter because the wrap-around makes coefficients meet. With n = 1 the three
    // fall on the same unknown, so the right side is 3.75 * 1; with n = 2 the previous and the
    // next unknown are the same one, so row 0 is 3 * 1 + 0.75 * 2 = 4.5.
    for (int n : {1, 2, 3, 4, 7}) {
        // a = 0.5, b = 3, c = 0.25 around the loop; x(i) = i + 1 known.
        std::vector<double> co(4 * n), x(n), rhs(n);
        for (int i = 0; i < n; ++i) x[i] = i + 1;
        for (int i = 0; i < n; ++i) {
            co[4 * i] = 0.5;
            co[4 * i + 1] = 3.0;
            co[4 * i + 2] = 0.25;
            rhs[i] = 0.5 * x[(i + n - 1) % n] + 3.0 * x[i] + 0.25 * x[(i + 1) % n];
        }
        // The solver writes the solution over the right-hand side, which is why rhs is compared
        // with x afterwards. Each row takes four doubles in co, of which three are filled here.
        ASSERT_EQ(SolveCyclicTridiagonal(co.data(), n, rhs.data()), 1) << n;
        for (int i = 0; i < n; ++i) EXPECT_NEAR(rhs[i], x[i], 1e-9) << n << " " << i;
    }
    // A matrix of zeros has no unique solution, and the solver reports that by returning 0.
    std::vector<double> co{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<double> rhs{1, 1, 1};
    EXPECT_EQ(SolveCyclicTridiagonal(co.data(), 3, rhs.data()), 0);
}

// --- Bezier subdivision ---------------------------------------------------

TEST(BezierSubdivider, StraightSegmentIsNotSubdivided) {
    // Both inner control points lie on the chord, at distance 0, so the piece already meets the
    // tolerance and keeps its four points.
    CBezierSubdivider sub(0, 0, 10, 0, 20, 0, 30, 0, 1.0);
    ASSERT_EQ(sub.Subdivide(), 1);
    EXPECT_EQ(sub.Chain().GetCount(), 4);
}

TEST(BezierSubdivider, CurvedSegmentEndsWithinTolerance) {
    CBezierSubdivider sub(0, 0, 0, 1000, 1000, 1000, 1000, 0, 1.0);
    ASSERT_EQ(sub.Subdivide(), 1);
    const BezierPointList& c = sub.Chain();
    INT_PTR n = c.GetCount();
    // Neighbouring cubic pieces share an end point, so k pieces take 3k + 1 points: 4 before any
    // halving, 7 after the first. This curve's control points lie 1000 from its chord, so at least
    // one halving is due.
    EXPECT_GE(n, 7);
    EXPECT_EQ((n - 1) % 3, 0);
    std::vector<BezierPoint> v;
    for (POSITION p = c.GetHeadPosition(); p;) v.push_back(c.GetNext(p));
    // Steps from piece to piece: v[i] and v[i + 3] are the ends of a piece, the two between them
    // its control points, and both must lie within the tolerance of 1.0 from the chord.
    for (std::size_t i = 0; i + 3 < v.size(); i += 3) {
        EXPECT_LE(PointToChordDistance(v[i], v[i + 3], v[i + 1]), 1.0);
        EXPECT_LE(PointToChordDistance(v[i], v[i + 3], v[i + 2]), 1.0);
    }
    EXPECT_EQ(v.front().x, 0);
    EXPECT_EQ(v.back().x, 1000);
}

TEST(BezierSubdivider, AwkwardCurvesAreStillRefined) {
    struct Row {
        const char* name;
        int p[8];
    };
    const Row rows[] = {
        // Start and end coincide: the inner points are measured from the start.
        {"closed loop", {0, 0, 1000, 1000, -1000, 1000, 0, 0}},
        // First control point on the start: halving repeats the start point.
        {"retracted handle", {0, 0, 0, 0, 1000, 1000, 2000, 0}},
    };
    for (const Row& r : rows) {
        CBezierSubdivider sub(r.p[0], r.p[1], r.p[2], r.p[3], r.p[4], r.p[5], r.p[6], r.p[7], 1.0);
        ASSERT_EQ(sub.Subdivide(), 1) << r.name;
        // A count of 4 would mean that the curve was accepted unsplit, although its control points
        // lie far off.
        EXPECT_GT(sub.Chain().GetCount(), 4) << r.name;
    }
}

TEST(BezierSubdivider, MalformedChainGivesZero) {
    CBezierSubdivider sub(0, 0, 1, 1, 2, 2, 3, 3, 1.0);
    // Adding a fifth point by hand breaks the 3k + 1 pattern, so the chain cannot be read as whole
    // cubic pieces.
    sub.m_listChain.AddTail(BezierPoint{4, 4, 0, 0});
    EXPECT_EQ(sub.Subdivide(), 0);
}

// --- Flattening -----------------------------------------------------------

TEST(PolylineFlatten, HalfCircleGives36Points) {
    CPolylineEngine e;
    Buffer buf;
    int n = 0;
    GridPoint* out = nullptr;
    // The lambda captures out and n by reference. The points lie in buf, which belongs to the
    // test, so they can still be read after RunInArena has returned.
    ASSERT_TRUE(e.RunInArena(buf.data(), buf.size(), [&] {
        out = e.FlattenArc3(POINT{1000, 0}, POINT{0, 1000}, POINT{-1000, 0}, 1.0, n);
    }));
    ASSERT_NE(out, nullptr);
    // 36 points make 35 chords of pi / 35, about 0.09 radians each, and a chord of that angle at
    // radius 1000 stays about 1 away from the arc, which matches the tolerance.
    ASSERT_EQ(n, 36);
    EXPECT_EQ(out[0].x, 1000);
    EXPECT_EQ(out[0].y, 0);
    EXPECT_EQ(out[35].x, -1000);
    EXPECT_EQ(out[35].y, 0);
    bool passes = false;
    for (int i = 0; i < n; ++i) {
        // Rounding to whole coordinates moves a point by at most about 0.71, so a sample of the
        // circle stays within 1.0 of the radius.
        EXPECT_NEAR(std::hypot(out[i].x, out[i].y), 1000.0, 1.0);
        EXPECT_GE(out[i].y, 0);
        // Samples lie about 90 apart, so a run through the top must place one within 50 of x = 0,
        // where the height is at least 998.7 before rounding. Together with the check that y is
        // never negative this shows that the arc took the half through its middle point.
        if (std::abs(out[i].x) <= 50 && out[i].y >= 998) passes = true;
    }
    EXPECT_TRUE(passes);
}

TEST(PolylineFlatten, ArcCornerCases) {
    CPolylineEngine e;
    Buffer buf;
    int n = 0;
    GridPoint* out = nullptr;
    e.RunInArena(buf.data(), buf.size(), [&] {
        // Collinear: the chord.
        out = e.FlattenArc3(POINT{0, 0}, POINT{5, 0}, POINT{10, 0}, 1.0, n);
        ASSERT_EQ(n, 2);
        // Tolerance beyond the diameter: the chord.
        out = e.FlattenArc3(POINT{10, 0}, POINT{0, 10}, POINT{-10, 0}, 50.0, n);
        EXPECT_EQ(n, 2);
    });
}

TEST(PolylineFlatten, QuadraticOnItsChordGivesTwoPoints) {
    CPolylineEngine e;
    Buffer buf;
    int n = 0;
    e.RunInArena(buf.data(), buf.size(), [&] {
        // Even a tolerance of 0 adds nothing here, since the control point lies on the chord and
        // its distance is exactly 0.
        GridPoint* out = e.FlattenQuadBezier(0, 0, 50, 0, 100, 0, 0.0, n);
        ASSERT_EQ(n, 2);
        EXPECT_EQ(out[1].x, 100);
        out = e.FlattenQuadBezier(0, 0, 500, 1000, 1000, 0, 1.0, n);
        EXPECT_GT(n, 5);
        EXPECT_EQ(out[0].x, 0);
        EXPECT_EQ(out[n - 1].x, 1000);
    });
}

TEST(PolylineFlatten, SplineCases) {
    CPolylineEngine e;
    Buffer buf;
    e.RunInArena(buf.data(), buf.size(), [&] {
        int n = 0;
        // Knots all on one point: one point.
        EnginePoint same[3] = {P(5, 5, 1), P(5, 5, 1), P(5, 5, 1)};
        GridPoint* out = e.FlattenSpline(same, 3, 1.0, 0, n);
        ASSERT_EQ(n, 1);
        EXPECT_EQ(out[0].x, 5);
        // Straight knots: only the knots remain.
        EnginePoint line[3] = {P(0, 0), P(100, 0, 1), P(200, 0)};
        out = e.FlattenSpline(line, 3, 1.0, 0, n);
        // Samples between the knots lie on the straight line and are dropped, but the middle knot
        // is kept although it lies on that line too.
        ASSERT_EQ(n, 3);
        EXPECT_EQ(out[1].x, 100);
        EXPECT_EQ(out[2].x, 200);
        // A curved open spline passes its knots, in order.
        EnginePoint curve[4] = {P(0, 0), P(1000, 1000, 1), P(2000, 0, 1), P(3000, 1000)};
        out = e.FlattenSpline(curve, 4, 1.0, 0, n);
        ASSERT_GT(n, 4);
        EXPECT_EQ(out[0].x, 0);
        EXPECT_EQ(out[n - 1].x, 3000);
        // Periodic: a closed loop through four knots comes back to the first.
        EnginePoint loop[5] = {P(0, 0), P(1000, 0, 1), P(1000, 1000, 1), P(0, 1000, 1), P(0, 0, 1)};
        // With the periodic flag the first knot is passed again at the end, so four distinct knots
        // take five entries.
        out = e.FlattenSpline(loop, 5, 1.0, 1, n);
        ASSERT_GT(n, 8);
        EXPECT_EQ(out[0].x, 0);
        EXPECT_EQ(out[n - 1].x, 0);
        EXPECT_EQ(out[n - 1].y, 0);
        // The curve leaves and re-enters the first knot in one direction.
        double leave = std::atan2(out[1].y, out[1].x);
        // The first knot is the origin, so out[1] is the direction of leaving, and out[n - 2] with
        // its sign turned is the direction of arriving. Both are short chords between rounded
        // points and not true tangents, hence the slack of 0.15 radians.
        double enter = std::atan2(-out[n - 2].y, -out[n - 2].x);
        EXPECT_NEAR(leave, enter, 0.15) << out[1].x << "," << out[1].y << " " << out[n - 2].x << "," << out[n - 2].y;
        // Mirror symmetry of the square about its diagonal.
        EXPECT_EQ(out[1].x, out[n - 2].y);
        EXPECT_EQ(out[1].y, out[n - 2].x);
    });
}

TEST(PolylineFlatten, StraightCubicKeepsItsFourPoints) {
    CPolylineEngine e;
    Buffer buf;
    e.RunInArena(buf.data(), buf.size(), [&] {
        int n = 0;
        GridPoint* out = e.FlattenCubicBezier(0, 0, 10, 10, 20, 20, 30, 30, 1.0, n);
        // Unlike the quadratic above, a straight cubic does not shrink to its two ends: the
        // unsplit chain is given out with its inner control points, which lie on the line anyway.
        ASSERT_EQ(n, 4);
        EXPECT_EQ(out[3].x, 30);
    });
}

// --- Rasterisation --------------------------------------------------------

TEST(PolylineRaster, Lines) {
    struct Case {
        int x0, y0, x1, y1;
        std::vector<std::pair<int, int>> want;
    };
    // In the first case y would be 1/3 and 2/3 at x = 1 and x = 2, yet both are written as 0, so
    // the smaller coordinate is not rounded to the nearest. A line without length gives its one
    // point.
    const Case cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
        {0, 0, 5, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        {0, 0, 0, -2, {{0, 0}, {0, -1}, {0, -2}}},
        {2, 2, 2, 2, {{2, 2}}},
    };
    for (const Case& c : cases) {
        CPolylineEngine e;
        Buffer buf;
        EnginePoint pts[2] = {P(c.x0, c.y0), P(c.x1, c.y1)};
        int n = 0;
        GridPoint* out = e.RasterizeOutline(pts, 2, buf.data(), buf.size(), 0, n);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(Pairs(out, n), c.want) << c.x1 << "," << c.y1;
    }
}

// A line with room for all its points is written in one go; with one point
// less room (its first point repeating the output's last) it is appended
// point by point. Both give the same points, in every octant and length.
TEST(PolylineRaster, LineWrittenWholeMatchesLineAppendedPointByPoint) {
    // The fixed seed repeats the same trials with a given C library, so a failing line can be run
    // again.
    std::srand(105);
    for (int t = 0; t < 400; ++t) {
        const int x0 = std::rand() % 2001 - 1000, y0 = std::rand() % 2001 - 1000;
        // The first 40 trials use lengths 0 to 3, where special cases gather. The divisor 2 * len
        // + 1 is at least 1, so length 0 is fine and gives a line without extent.
        const int len = t < 40 ? t % 4 : std::rand() % 300;
        const int x1 = x0 + std::rand() % (2 * len + 1) - len, y1 = y0 + std::rand() % (2 * len + 1) - len;
        // A line moves one cell along its longer direction with each step, so it has steps + 1
        // points: a line from (0, 0) to (3, 1) has 3 steps and 4 points.
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        auto raster = [&](int roomPoints) {
            std::vector<GridPoint> buf(static_cast<std::size_t>(roomPoints));
            CPolylineEngine e;
            // The points are copied while the lambda runs, because buf is destroyed when raster
            // returns.
            std::vector<std::pair<int, int>> out;
            const bool ok = e.RunInArena(buf.data(), roomPoints * int(sizeof(GridPoint)), [&] {
                e.StartOutput();
                e.AppendGridPoint(x0, y0);
                e.RasterLine(x0, y0, x1, y1);
                out = Pairs(static_cast<const GridPoint*>(buf.data()), e.m_nOutCount);
            });
            EXPECT_TRUE(ok) << roomPoints;
            return out;
        };
        // Room for steps + 1 points holds the finished line exactly, since the line's first point
        // merges with the one appended before it. The second run has 63 points to spare and may
        // write the line whole.
        EXPECT_EQ(raster(steps + 1), raster(steps + 64)) << x0 << "," << y0 << " -> " << x1 << "," << y1;
    }
}

TEST(PolylineRaster, SinglePointAndClosedSquare) {
    CPolylineEngine e;
    Buffer buf;
    EnginePoint one[1] = {P(7, 8)};
    int n = 0;
    GridPoint* out = e.RasterizeOutline(one, 1, buf.data(), buf.size(), 1, n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(out[0].x, 7);

    EnginePoint sq[4] = {P(0, 0), P(10, 0), P(10, 10), P(0, 10)};
    out = e.RasterizeOutline(sq, 4, buf.data(), buf.size(), 1, n);
    // Four sides of 10 steps give 40 points with each corner written once. The closing side stops
    // at (0, 1), one cell before the start, so the ring does not repeat its first point and the
    // last point touches the first.
    ASSERT_EQ(n, 40);
    for (int i = 0; i + 1 < n; ++i) EXPECT_TRUE(Adjacent(out[i], out[i + 1])) << i;
    EXPECT_TRUE(Adjacent(out[n - 1], out[0]));
}

TEST(PolylineRaster, ArcChainIsConnectedAndEndsAtTheEnd) {
    CPolylineEngine e;
    Buffer buf;
    EnginePoint arc[3] = {P(100, 0), P(0, 100, 2), P(-100, 0)};
    int n = 0;
    GridPoint* out = e.RasterizeOutline(arc, 3, buf.data(), buf.size(), 0, n);
    ASSERT_GT(n, 100);
    EXPECT_EQ(out[0].x, 100);
    EXPECT_EQ(out[n - 1].x, -100);
    EXPECT_EQ(out[n - 1].y, 0);
    for (int i = 0; i + 1 < n; ++i) {
        EXPECT_TRUE(Adjacent(out[i], out[i + 1])) << i;
        EXPECT_NEAR(std::hypot(out[i].x, out[i].y), 100.0, 1.0);
        // The other half of the circle has the same ends, so the sign of y shows that the walk
        // went through (0, 100).
        EXPECT_GE(out[i].y, 0);
    }
}

TEST(PolylineRaster, CurvesStayConnected) {
    // These are a spline, a single quadratic, a cubic and a quadratic chain. Each is drawn from
    // several short lines, so the adjacency check below also covers the joints, where a point
    // written twice would fail just as a gap would.
    const std::vector<EnginePoint> outlines[] = {
        {P(0, 0), P(300, 400, 1), P(600, 0, 1), P(900, 300)},
        {P(0, 0), P(300, 400, 3), P(600, 0)},
        {P(0, 0), P(0, 400, 4), P(600, 400, 4), P(600, 0)},
        {P(0, 0), P(300, 300, 3), P(600, 0, 3), P(900, 300, 3), P(1200, 0)},
    };
    for (const auto& o : outlines) {
        CPolylineEngine e;
        Buffer buf;
        int n = 0;
        GridPoint* out = e.RasterizeOutline(o.data(), int(o.size()), buf.data(), buf.size(), 0, n);
        ASSERT_GT(n, 2);
        EXPECT_EQ(out[0].x, o.front().x);
        EXPECT_EQ(out[n - 1].x, o.back().x);
        EXPECT_EQ(out[n - 1].y, o.back().y);
        for (int i = 0; i + 1 < n; ++i) ASSERT_TRUE(Adjacent(out[i], out[i + 1])) << i;
    }
}

// --- Expansion entries ----------------------------------------------------

TEST(PolylineExpand, EmptyInputGivesNothing) {
    CPolylineEngine e;
    Buffer buf;
    // Presetting n to 5 before each call shows that the entry really sets the count to 0 and does
    // not leave the caller's value.
    int n = 5;
    EXPECT_EQ(e.ExpandCurves(nullptr, 0, buf.data(), buf.size(), 0, n), nullptr);
    EXPECT_EQ(n, 0);
    n = 5;
    EXPECT_EQ(e.ExpandCurvesEx(nullptr, 0, buf.data(), buf.size(), 0, n), nullptr);
    EXPECT_EQ(n, 0);
    n = 5;
    EXPECT_EQ(e.ExpandCurvesBySegment(nullptr, 0, buf.data(), buf.size(), 0, n), nullptr);
    EXPECT_EQ(n, 0);
    RECT r{1, 2, 3, 4};
    EXPECT_EQ(e.GetOutlineBounds(nullptr, 0, buf.data(), buf.size(), 0, r), 0);
}

TEST(PolylineExpand, OneOrTwoPointsAreCopiedWhateverTheirCodes) {
    CPolylineEngine e;
    Buffer buf;
    // Two points are too few for a cubic or an arc, so codes 4 and 2 have no effect. The closed
    // flag adds no way back either, and the result stays at two points.
    EnginePoint two[2] = {P(1, 2, 4), P(3, 4, 2)};
    int n = 0;
    GridPoint* out = e.ExpandCurves(two, 2, buf.data(), buf.size(), 1, n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(out[0].x, 1);
    EXPECT_EQ(out[1].y, 4);
    // Two equal points become one, again without regard to their codes.
    EnginePoint dup[2] = {P(1, 2, 1), P(1, 2, 3)};
    out = e.ExpandCurves(dup, 2, buf.data(), buf.size(), 0, n);
    EXPECT_EQ(n, 1);
    EnginePoint one[1] = {P(9, 9, 3)};
    out = e.ExpandCurves(one, 1, buf.data(), buf.size(), 1, n);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(out[0].x, 9);
}

TEST(PolylineExpand, ClosedTriangleBySegment) {
    CPolylineEngine e;
    Buffer buf;
    EnginePoint tri[3] = {P(0, 0), P(100, 0), P(0, 100)};
    int n = 0;
    EnginePoint* out = e.ExpandCurvesBySegment(tri, 3, buf.data(), buf.size(), 1, n);
    ASSERT_EQ(n, 9);
    // Each of the three sides is written as start, end and a separator, 3 * 3 = 9 entries, the
    // last side being the closing one from (0, 100) to (0, 0). A separator is known by its code
    // 255 and not by its coordinates, since (0, 0) is also a real corner here.
    const int want[9][3] = {{0, 0, 0},     {100, 0, 0}, {0, 0, 255}, {100, 0, 0}, {0, 100, 0},
                            {0, 0, 255},   {0, 100, 0}, {0, 0, 0},   {0, 0, 255}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(out[i].x, want[i][0]) << i;
        EXPECT_EQ(out[i].y, want[i][1]) << i;
        EXPECT_EQ(out[i].code, want[i][2]) << i;
    }
}

TEST(PolylineExpand, ExKeepsArcsAsThreePoints) {
    CPolylineEngine e;
    Buffer buf;
    int n = 0;
    EnginePoint arc[3] = {P(1000, 0), P(0, 1000, 2), P(-1000, 0)};
    EnginePoint* out = e.ExpandCurvesEx(arc, 3, buf.data(), buf.size(), 0, n);
    // The arc is passed on as start, middle and end, with code 2 left on the middle, so a reader
    // of this output has to handle code 2 itself.
    ASSERT_EQ(n, 3);
    EXPECT_EQ(out[1].code, 2);
    // Collinear arc: start and end only.
    EnginePoint flat[3] = {P(0, 0), P(5, 0, 2), P(10, 0)};
    out = e.ExpandCurvesEx(flat, 3, buf.data(), buf.size(), 0, n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(out[1].x, 10);
    // ExpandCurves gives the straight piece.
    GridPoint* g = e.ExpandCurves(flat, 3, buf.data(), buf.size(), 0, n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(g[1].x, 10);
    // Arc middle as the open outline's last point: a line, middle with code 0.
    EnginePoint open[3] = {P(0, 0), P(10, 0), P(10, 10, 2)};
    out = e.ExpandCurvesEx(open, 3, buf.data(), buf.size(), 0, n);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(out[2].code, 0);
    // Closed: the arc runs back to point 0, no closing line.
    EnginePoint closed[3] = {P(1000, 0), P(-1000, 0), P(0, 1000, 2)};
    out = e.ExpandCurvesEx(closed, 3, buf.data(), buf.size(), 1, n);
    // The four points are the start, the line's end (-1000, 0), the arc middle (0, 1000) and point
    // 0 again as the arc's end.
    ASSERT_EQ(n, 4);
    EXPECT_EQ(out[2].code, 2);
    EXPECT_EQ(out[3].x, 1000);
}

TEST(PolylineExpand, EqualPointsMergeOnlyWithLineCodes) {
    CPolylineEngine e;
    Buffer buf;
    int n = 0;
    EnginePoint line[3] = {P(0, 0), P(0, 0), P(5, 5)};
    e.ExpandCurvesEx(line, 3, buf.data(), buf.size(), 0, n);
    EXPECT_EQ(n, 2);
    GridPoint* g = e.ExpandCurves(line, 3, buf.data(), buf.size(), 0, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(g[1].x, 5);
    // Code 7 stands for no piece kind the engine knows, and it keeps the equal point from merging.
    // The result has 4 points from an input of 3, so output may be longer than input even without
    // curves.
    EnginePoint coded[3] = {P(0, 0), P(0, 0, 7), P(5, 5)};
    e.ExpandCurvesEx(coded, 3, buf.data(), buf.size(), 0, n);
    EXPECT_EQ(n, 4);
}

TEST(PolylineExpand, ClosedSplineOutlineIsPeriodic) {
    CPolylineEngine e;
    Buffer buf;
    int n = 0;
    // The closed flag makes the spline return to point 0 by itself, so the first knot is not
    // repeated here, unlike in a direct periodic call of FlattenSpline.
    EnginePoint loop[4] = {P(0, 0), P(1000, 0, 1), P(1000, 1000, 1), P(0, 1000, 1)};
    GridPoint* g = e.ExpandCurves(loop, 4, buf.data(), buf.size(), 1, n);
    ASSERT_GT(n, 8);
    EXPECT_EQ(g[0].x, 0);
    EXPECT_EQ(g[n - 1].x, 0);
    EXPECT_EQ(g[n - 1].y, 0);
    // The loop bulges outside the square on every side.
    int minX = 0, minY = 0;
    // The knots have no negative coordinates, so a value below 0 can come from nothing but the
    // curve swinging out between them.
    for (int i = 0; i < n; ++i) {
        minX = std::min(minX, g[i].x);
        minY = std::min(minY, g[i].y);
    }
    EXPECT_LT(minX, 0);
    EXPECT_LT(minY, 0);
}

TEST(PolylineExpand, OutlineBounds) {
    CPolylineEngine e;
    Buffer buf;
    RECT r;
    EnginePoint one[1] = {P(3, 4)};
    ASSERT_EQ(e.GetOutlineBounds(one, 1, buf.data(), buf.size(), 0, r), 1);
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.bottom, 4);
    EnginePoint arc[3] = {P(1000, 0), P(0, 1000, 2), P(-1000, 0)};
    ASSERT_EQ(e.GetOutlineBounds(arc, 3, buf.data(), buf.size(), 0, r), 1);
    EXPECT_EQ(r.left, -1000);
    EXPECT_EQ(r.right, 1000);
    // Left and right are the arc's end points and must be exact. The bottom is reached in between,
    // where sampling and rounding may miss by one unit.
    EXPECT_NEAR(r.bottom, 1000, 1);
}

TEST(PolylineExpand, OverflowGivesNoResultAndTheText) {
    // A radius of 100000 needs far more points than 256 bytes can hold, whether the arc is
    // flattened or drawn cell by cell.
    EnginePoint arc[3] = {P(100000, 0), P(0, 100000, 2), P(-100000, 0)};
    for (bool raster : {false, true}) {
        CPolylineEngine e;
        Buffer buf(256);
        int n = 7;
        void* out = raster ? static_cast<void*>(e.RasterizeOutline(arc, 3, buf.data(), buf.size(), 0, n))
                           : static_cast<void*>(e.ExpandCurves(arc, 3, buf.data(), buf.size(), 0, n));
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(n, 0);
        // Both exit codes stand for running out of memory, and this test accepts either of them.
        EXPECT_TRUE(e.m_nExitCode == 1 || e.m_nExitCode == 2);
        // With position 0, rfind can match at the very start and nowhere else, so this compares
        // the beginning of the text and leaves what follows the equals sign open.
        EXPECT_EQ(std::string(e.m_szError).rfind("\nMemory is not enough!,Exit_Code=", 0), 0u) << e.m_szError;
    }
    CPolylineEngine e;
    // Here a spline runs out of room in 64 bytes. This case fixes the exit code at 2 and expects
    // an address field in the text.
    Buffer buf(64);
    EnginePoint spline[4] = {P(0, 0), P(300, 400, 1), P(600, 0, 1), P(900, 300)};
    int n = 7;
    EXPECT_EQ(e.ExpandCurvesEx(spline, 4, buf.data(), buf.size(), 0, n), nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(e.m_nExitCode, 2);
    EXPECT_NE(std::string(e.m_szError).find("StartAdd="), std::string::npos);
}

TEST(PolylineEngine, OwnBufferAndSegmentKinds) {
    CPolylineEngine e;
    // The engine supplies its own work buffer of 1048576 bytes, 1 MiB, and the call at the end
    // passes that buffer in like a caller's.
    ASSERT_TRUE(e.UseOwnBuffer());
    EXPECT_EQ(e.m_nWorkBufSize, 1048576);
    EnginePoint pts[6] = {P(0, 0), P(1, 0), P(2, 0, 1), P(3, 0, 1), P(4, 0), P(5, 5, 2)};
    int end = 0;
    EXPECT_EQ(e.NextSegmentKind(pts, 6, 0, end), 0);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(e.NextSegmentKind(pts, 6, 1, end), 1);
    EXPECT_EQ(end, 4);
    // The arc middle is the last point, so its end would be index 6, one past the array. A caller
    // has to take that as point 0 of a closed outline or as a missing end, and must not read
    // pts[6].
    EXPECT_EQ(e.NextSegmentKind(pts, 6, 4, end), 2);
    EXPECT_EQ(end, 6);
    EXPECT_EQ(e.NextSegmentKind(pts, 6, 5, end), 255);
    EXPECT_EQ(end, 6);
    int n = 0;
    GridPoint* out = e.ExpandCurves(pts, 5, e.m_pWorkBuf, e.m_nWorkBufSize, 0, n);
    // The result begins at the very start of the work buffer, so the next call that uses this
    // buffer overwrites it.
    EXPECT_EQ(static_cast<void*>(out), e.m_pWorkBuf);
}

// --- Hit test -------------------------------------------------------------

namespace {
HitTolerance Tol(int mode, double node = 5.0, double curve = 3.0) {
    HitTolerance t;
    t.mode = mode;
    t.nodePickDistance = node;
    t.curvePickDistance = curve;
    return t;
}
}  // namespace

TEST(PolylineHitTest, OnePointIsASquareInMode0) {
    CPolylineEngine e;
    Buffer buf;
    EnginePoint one[1] = {P(100, 100)};
    HitTolerance t = Tol(0);
    // Corner of the square: inside the square, outside the circle.
    EXPECT_EQ(e.HitTest(one, 1, 105, 105, t, buf.data(), buf.size()), 1);
    EXPECT_EQ(t.firstIndex, 0);
    EXPECT_EQ(t.secondIndex, 0);
    // 106 is 6 away and the node distance is 5. The miss also resets firstIndex to -1, so the 0
    // from the hit before does not linger.
    EXPECT_EQ(e.HitTest(one, 1, 106, 100, t, buf.data(), buf.size()), 0);
    EXPECT_EQ(t.firstIndex, -1);
    t = Tol(2);
    // In mode 2 the distance is the straight one: offsets 3 and 4 give 5. The point counts
    // although the curve pick distance is 3.
    EXPECT_EQ(e.HitTest(one, 1, 103, 104, t, buf.data(), buf.size()), 1);
    EXPECT_DOUBLE_EQ(t.foundDistance, 5.0);
}

TEST(PolylineHitTest, LineIndicesAreOutlineIndices) {
    CPolylineEngine e;
    Buffer buf;
    EnginePoint pts[6] = {P(0, 0), P(0, 100), P(100, 100), P(200, 100), P(400, 100), P(400, 300)};
    HitTolerance t = Tol(0);
    // (300, 101) lies 1 away from the middle of the side from (200, 100) to (400, 100), hence
    // position 0.5 and the indices 3 and 4 of the caller's array.
    ASSERT_EQ(e.HitTest(pts, 6, 300, 101, t, buf.data(), buf.size()), 1);
    EXPECT_EQ(t.firstIndex, 3);
    EXPECT_EQ(t.secondIndex, 4);
    EXPECT_EQ(t.foundCode, 0);
    EXPECT_NEAR(t.foundPosition, 0.5, 0.01);
    // Mode 3 answers 0; the record keeps the last hit.
    t = Tol(3);
    EXPECT_EQ(e.HitTest(pts, 6, 300, 101, t, buf.data(), buf.size()), 0);
    EXPECT_EQ(t.firstIndex, 3);
    EXPECT_EQ(t.secondIndex, 4);
    // Mode 2: the nearest piece.
    t = Tol(2);
    EXPECT_EQ(e.HitTest(pts, 6, 410, 200, t, buf.data(), buf.size()), 1);
    EXPECT_EQ(t.firstIndex, 4);
    EXPECT_EQ(t.secondIndex, 5);
    // 10 is more than both pick distances, 5 and 3: mode 2 looks for the nearest piece and reports
    // how far off it is.
    EXPECT_NEAR(t.foundDistance, 10.0, 1e-9);
}

TEST(PolylineHitTest, ClosingSegmentIsNeverHit) {
    CPolylineEngine e;
    Buffer buf;
    EnginePoint sq[4] = {P(0, 0), P(100, 0), P(100, 100), P(0, 100)};
    HitTolerance t = Tol(1);
    // HitTest takes no closed flag, so the outline counts as open. (0, 50) lies on the side from
    // point 3 back to point 0 and misses, while (50, 0) lies on the first side and hits.
    EXPECT_EQ(e.HitTest(sq, 4, 0, 50, t, buf.data(), buf.size()), 0);
    EXPECT_EQ(e.HitTest(sq, 4, 50, 0, t, buf.data(), buf.size()), 1);
}

TEST(PolylineHitTest, SplineKnotsAndSpans) {
    CPolylineEngine e;
    Buffer buf;
    EnginePoint pts[5] = {P(0, 0), P(1000, 0), P(2000, 1000, 1), P(3000, 0, 1), P(4000, 1000)};
    HitTolerance t = Tol(0);
    // On the knot at index 3: code 1 before any spline is computed.
    ASSERT_EQ(e.HitTest(pts, 5, 3001, 2, t, buf.data(), buf.size()), 1);
    EXPECT_EQ(t.firstIndex, 3);
    EXPECT_EQ(t.secondIndex, 3);
    EXPECT_EQ(t.foundCode, 1);
    // On the curve between knots 1 and 2: find a point of the flattened run.
    int n = 0;
    GridPoint* g = e.ExpandCurves(pts, 5, buf.data(), buf.size(), 0, n);
    ASSERT_GT(n, 6);
    // mid is a copy because HitTest below works in the same buffer that g points into. The window
    // from 1300 to 1700 keeps clear of the knots at 1000 and 2000, and if no point falls in it, x
    // stays 0 and the next assertion stops the test.
    GridPoint mid{};
    for (int i = 0; i < n; ++i)
        if (g[i].x > 1300 && g[i].x < 1700) mid = g[i];
    ASSERT_GT(mid.x, 0);
    t = Tol(1, 5.0, 4.0);
    ASSERT_EQ(e.HitTest(pts, 5, mid.x, mid.y, t, buf.data(), buf.size()), 1);
    EXPECT_EQ(t.foundCode, 1);
    // Spline hits name the two knots around the point, as outline indices, however many samples
    // the curve was flattened to.
    EXPECT_EQ(t.firstIndex, 1);
    EXPECT_EQ(t.secondIndex, 2);
}

TEST(PolylineHitTest, ArcAndCubicPieces) {
    CPolylineEngine e;
    Buffer buf;
    EnginePoint pts[7] = {P(0, 0), P(100, 0), P(200, 100, 2), P(300, 0), P(300, 300, 4), P(600, 300, 4),
                          P(600, 0)};
    HitTolerance t = Tol(1);
    // Near the top of the arc from point 1 through 2 to 3.
    ASSERT_EQ(e.HitTest(pts, 7, 200, 101, t, buf.data(), buf.size()), 1);
    EXPECT_EQ(t.foundCode, 2);
    // The point sits next to the arc's middle node, so the hit may belong to either part, 1 to 2
    // or 2 to 3, and the check accepts both.
    EXPECT_GE(t.firstIndex, 1);
    EXPECT_LE(t.secondIndex, 3);
    // Middle of the cubic piece 3..6: at t = 0.5 it passes (450, 225).
    t = Tol(1);
    ASSERT_EQ(e.HitTest(pts, 7, 450, 225, t, buf.data(), buf.size()), 1);
    EXPECT_EQ(t.foundCode, 4);
    // A cubic hit names the piece's end points 3 and 6, not the control points between them. The
    // tested point comes from x = (300 + 3 * 300 + 3 * 600 + 600) / 8 = 450 and y = (3 * 300 + 3 *
    // 300) / 8 = 225.
    EXPECT_EQ(t.firstIndex, 3);
    EXPECT_EQ(t.secondIndex, 6);
}

// --- Scan lines and tiles -------------------------------------------------

TEST(PolylineScanLines, OneClosedOutline) {
    CPolylineEngine e;
    Buffer buf;
    EnginePoint sq[4] = {P(0, 0), P(10, 0), P(10, 10), P(0, 10)};
    // starts holds one entry more than there are outlines: outline i uses the points from
    // starts[i] up to but not including starts[i + 1].
    int starts[2] = {0, 4};
    int closed[1] = {1};
    int minY = 0, maxY = 0, n = 0;
    int* t = e.BuildScanLineTable(sq, starts, closed, 1, buf.data(), buf.size(), minY, maxY, n);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(n, 40);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxY, 10);
    // The table is one block: n x values grouped by row, followed by the row offsets. Row minY + r
    // owns the entries from rows[r] up to rows[r + 1], so there is one offset more than there are
    // rows, and the last one equals n.
    const int* rows = t + n;
    EXPECT_EQ(rows[0], 0);
    EXPECT_EQ(rows[maxY - minY + 1], n);
    for (int r = 0; r <= maxY - minY; ++r) {
        EXPECT_GT(rows[r + 1], rows[r]) << r;
        for (int i = rows[r]; i + 1 < rows[r + 1]; ++i) EXPECT_LE(t[i], t[i + 1]);
    }
    // Row 5 holds the two sides.
    ASSERT_EQ(rows[6] - rows[5], 2);
    EXPECT_EQ(t[rows[5]], 0);
    EXPECT_EQ(t[rows[5] + 1], 10);
}

TEST(PolylineScanLines, TwoOutlinesMixAndNoOutlines) {
    CPolylineEngine e;
    Buffer buf;
    // Two upright open lines of 5 points each, at x = 20 going down and x = 0 going up. Each row
    // must come out as 0, 20 although the line at 20 is given first, which shows that rows are
    // sorted across outlines.
    EnginePoint pts[4] = {P(20, 0), P(20, 4), P(0, 4), P(0, 0)};
    int starts[3] = {0, 2, 4};
    int closed[2] = {0, 0};
    int minY = 0, maxY = 0, n = 0;
    int* t = e.BuildScanLineTable(pts, starts, closed, 2, buf.data(), buf.size(), minY, maxY, n);
    ASSERT_EQ(n, 10);
    const int* rows = t + n;
    for (int r = 0; r <= 4; ++r) {
        ASSERT_EQ(rows[r + 1] - rows[r], 2);
        EXPECT_EQ(t[rows[r]], 0);
        EXPECT_EQ(t[rows[r] + 1], 20);
    }
    t = e.BuildScanLineTable(pts, starts, closed, 0, buf.data(), buf.size(), minY, maxY, n);
    EXPECT_EQ(n, 0);
    // Running out of room gives a count of 0 as well, so the count alone does not tell this case
    // from having no outlines.
    Buffer tiny(64);
    t = e.BuildScanLineTable(pts, starts, closed, 2, tiny.data(), tiny.size(), minY, maxY, n);
    EXPECT_EQ(n, 0);
}

TEST(PolylineScanLines, CollectRowSortsByX) {
    CPolylineEngine e;
    Buffer buf;
    GridPoint g[5] = {{5, 1}, {2, 1}, {9, 2}, {2, 1}, {0, 1}};
    e.RunInArena(buf.data(), buf.size(), [&] {
        int m = 0;
        // The row holds indices into g and not x values. The points of row 1 have x = 0, 2, 2 and
        // 5 at indices 4, 1, 3 and 0; the two equal ones stay in index order, and index 2 is left
        // out because it lies on row 2.
        int* row = e.CollectRow(g, 5, 1, m);
        ASSERT_EQ(m, 4);
        EXPECT_EQ(row[0], 4);
        EXPECT_EQ(row[1], 1);
        EXPECT_EQ(row[2], 3);
        EXPECT_EQ(row[3], 0);
    });
}

TEST(TileGrid, CellsOverlappingTheRectangle) {
    // 10 × 10 cells on a 10 × 10 lattice: rectangle 0..25 → columns and rows
    // whose cells touch it.
    TileLayout L{10, 10, 10, 0, 10, 0, 0, 0};
    RECT r{25, 25, 0, 0};  // normalised in place
    int n = 0;
    // The array comes from the heap and belongs to the caller, who deletes it; a null pointer
    // means that there are no points.
    CArray<CPoint, CPoint>* a = BuildTileGrid(L, r, 0, n);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.bottom, 25);
    std::vector<std::pair<int, int>> got;
    for (int i = 0; i < n; ++i) got.emplace_back((*a)[i].x, (*a)[i].y);
    delete a;
    for (int x : {0, 10, 20})
        for (int y : {0, 10, 20})
            EXPECT_NE(std::find(got.begin(), got.end(), std::make_pair(x, y)), got.end()) << x << "," << y;
    // The loops above check that the nine cells starting inside are present. Here each returned
    // cell must at least touch the rectangle, so cells starting at -10, which end on its edge at
    // 0, are allowed.
    for (auto& p : got) {
        EXPECT_LE(p.first, 25);
        EXPECT_GE(p.first + 10, 0);
        EXPECT_LE(p.second, 25);
        EXPECT_GE(p.second + 10, 0);
    }
    // Mode 2 uses integer halves of odd cell sizes.
    TileLayout odd{7, 5, 100, 0, 100, 0, 0, 0};
    RECT small{2, 2, 20, 20};
    a = BuildTileGrid(odd, small, 2, n);
    ASSERT_EQ(n, 1);
    // The cell at the origin gives 7 / 2 = 3 and 5 / 2 = 2, so mode 2 returns cell centres,
    // rounded down here.
    EXPECT_EQ((*a)[0].x, 3);
    EXPECT_EQ((*a)[0].y, 2);
    delete a;
    // Large cells still cover a small rectangle partly.
    TileLayout big{1000, 1000, 1000, 0, 1000, 0, 0, 0};
    RECT inside{400, 400, 500, 500};
    a = BuildTileGrid(big, inside, 1, n);
    ASSERT_EQ(n, 1);
    // The cell from 0 to 1000 contains the whole rectangle, and mode 1 returns its far corner, 0 +
    // 1000. A search that looked at cell corners inside the rectangle would find nothing.
    EXPECT_EQ((*a)[0].x, 1000);
    delete a;
    // No step: no points.
    TileLayout none{10, 10, 0, 0, 10, 0, 0, 0};
    EXPECT_EQ(BuildTileGrid(none, inside, 0, n), nullptr);
    EXPECT_EQ(n, 0);
}

TEST(TileGrid, ArenaVersionMatchesAndOverflowJumpsBack) {
    TileLayout L{10, 10, 10, 3, 10, -14, 0, 0};
    RECT r{-50, -50, 50, 50};
    int n = 0;
    CArray<CPoint, CPoint>* a = BuildTileGrid(L, r, 1, n);
    ASSERT_NE(a, nullptr);
    CPolylineEngine e;
    Buffer buf;
    int m = 0;
    GridPoint* g = nullptr;
    // g points into buf and is read after the lambda has ended. The comparison goes index by
    // index, so both versions must agree in order as well as in content.
    ASSERT_TRUE(e.RunInArena(buf.data(), buf.size(), [&] { g = e.BuildTileGridInArena(L, r, 1, m); }));
    ASSERT_EQ(m, n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(g[i].x, (*a)[i].x);
        EXPECT_EQ(g[i].y, (*a)[i].y);
    }
    delete a;
    Buffer tiny(32);
    // 32 bytes are too few for this grid, so RunInArena returns false and g and m are not read
    // again.
    EXPECT_FALSE(e.RunInArena(tiny.data(), tiny.size(), [&] { g = e.BuildTileGridInArena(L, r, 1, m); }));
    EXPECT_EQ(e.m_nExitCode, 1);
}

// Every cell of the lattice that reaches into the rectangle is placed once,
// in every row, also when the cells are wider than the column step (tiles
// that overlap their neighbours) and the rows are shifted to the right.
TEST(TileGrid, EveryOverlappingCellInEveryRow) {
    struct Case {
        const char* name;
        TileLayout layout;
        RECT rect;
    };
    const Case cases[] = {
        {"wide cells, rows shifted right", {30, 10, 10, 15, 10, 0, 0, 0}, {35, 5, 40, 45}},
        {"wide cells, rows and columns shifted", {47, 12, 9, 7, 11, 5, -13, 4}, {20, -30, 90, 60}},
        {"cells as wide as the step touch the edge", {10, 10, 10, 5, 10, 0, 0, 0}, {15, 0, 40, 40}},
        {"cells within the step", {8, 6, 10, -3, 10, 14, 2, -5}, {-40, -40, 40, 40}},
    };
    for (const Case& c : cases) {
        const TileLayout& L = c.layout;
        RECT r = c.rect;
        int n = 0;
        CArray<CPoint, CPoint>* a = BuildTileGrid(L, r, 0, n);
        std::vector<std::pair<int, int>> got;
        // The test on a covers the null result for an empty grid, and deleting a null pointer does
        // nothing.
        for (int i = 0; a && i < n; ++i) got.emplace_back((*a)[i].x, (*a)[i].y);
        delete a;
        std::sort(got.begin(), got.end());
        // Shifts that differ by a whole step describe the same lattice, so a row shift of 15 with
        // a step of 10 counts as 5, and a column shift of 14 as 4.
        const int sx = L.rowShift % L.columnStep;
        const int sy = ((L.columnShift % L.rowStep) + L.rowStep) % L.rowStep;
        std::vector<std::pair<int, int>> want;
        for (int j = -60; j <= 60; ++j)
            for (int i = -60; i <= 60; ++i) {
                const int x = L.originX + i * L.columnStep + j * sx, y = L.originY - i * sy + j * L.rowStep;
                // The comparisons include equality, so a cell that merely touches an edge counts:
                // in the third case the cell at x = 5 with width 10 ends exactly at the left edge,
                // 15.
                if (x + L.cellWidth >= r.left && x <= r.right && y + L.cellHeight >= r.top && y <= r.bottom)
                    want.emplace_back(x, y);
            }
        std::sort(want.begin(), want.end());
        // Both lists are sorted because the order of cells is not under test here. Comparing them
        // whole catches a missing, an extra and a doubled cell alike.
        EXPECT_EQ(got, want) << c.name;
    }
}

// --- Curve flattening against hand-computed values -------------------------

namespace {

bool Has(const GridPoint* p, int n, int x, int y) {
    for (int i = 0; i < n; ++i)
        if (p[i].x == x && p[i].y == y) return true;
    return false;
}

}  // namespace

// A damaged letter scaled far out puts knots at both ends of the int range:
// the spline still flattens, open and closed, from its first knot to its last.
TEST(PolylineFlatten, SplineKnotsAtBothEndsOfTheIntRange) {
    CPolylineEngine e;
    Buffer buf;
    e.RunInArena(buf.data(), buf.size(), [&] {
        int n = 0;
        // From INT_MIN to INT_MAX is a distance of 4294967295, more than an int holds, so
        // differences between knots have to be taken in a wider type.
        const EnginePoint open[3] = {P(INT_MIN, 0), P(0, INT_MAX, 1), P(INT_MAX, INT_MIN)};
        const GridPoint* out = e.FlattenSpline(open, 3, 1.0, 0, n);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out[0].x, INT_MIN);
        EXPECT_EQ(out[n - 1].x, INT_MAX);
        EXPECT_EQ(out[n - 1].y, INT_MIN);
        // The periodic loop repeats its first knot at the end, so the last output point must be
        // INT_MIN in both coordinates again.
        const EnginePoint loop[4] = {P(INT_MIN, INT_MIN), P(INT_MAX, INT_MIN, 1), P(0, INT_MAX, 1), P(INT_MIN, INT_MIN, 1)};
        out = e.FlattenSpline(loop, 4, 1.0, 1, n);
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out[n - 1].x, INT_MIN);
        EXPECT_EQ(out[n - 1].y, INT_MIN);
    });
}

TEST(PolylineFlatten, SplineSamplesFollowTheSolvedSystem) {
    // Knots (0, 0), (30, 40), (60, 0): both chords are 50 long, lambda = mu
    // = 1/2. x: rows 2m0 + m1 = 1.8, m0/2 + 2m1 + m2/2 = 1.8, m1 + 2m2 = 1.8
    // give m = 0.6 throughout, so x = 0.6 s on the first span. y: rows
    // 2m0 + m1 = 2.4, m0/2 + 2m1 + m2/2 = 0, m1 + 2m2 = -2.4 give m0 = 1.2,
    // m1 = 0, m2 = -1.2; the first span has c2 = 0.048 - 0.048 = 0 and
    // c3 = -80/125000 + 1.2/2500 = -0.00016, so y = 1.2 s - 0.00016 s^3; the
    // second, by symmetry, mirrors it. Samples at s = 50 t / 15; tolerance 0
    // keeps them all.
    CPolylineEngine e;
    Buffer buf;
    e.RunInArena(buf.data(), buf.size(), [&] {
        const EnginePoint knots[3] = {P(0, 0), P(30, 40, 1), P(60, 0)};
        int n = 0;
        const GridPoint* out = e.FlattenSpline(knots, 3, 0.0, 0, n);
        ASSERT_NE(out, nullptr);
        // Two spans of 15 steps each and the starting point make 31.
        EXPECT_EQ(n, 31);
        struct Sample {
            int x, y;  // s = 10, 20, 30, 40 on the first span and mirrored
        };
        // The first row is step 3 of 15, s = 10: x = 0.6 * 10 = 6 and y = 12 - 0.16 = 11.84, which
        // rounds to 12. The listed points are every third sample.
        const Sample samples[] = {{6, 12},  {12, 23}, {18, 32}, {24, 38}, {30, 40},
                                  {36, 38}, {42, 32}, {48, 23}, {54, 12}, {60, 0}};
        for (const Sample& s : samples) EXPECT_TRUE(Has(out, n, s.x, s.y)) << s.x << ", " << s.y;
    });
}

TEST(PolylineExpand, QuadraticChains) {
    CPolylineEngine e;
    Buffer buf;
    int n = 0;
    // Two pieces joined at the midpoint (100, 200) of the control points.
    const EnginePoint chain[4] = {P(0, 0), P(0, 200, 3), P(200, 200, 3), P(200, 0)};
    const GridPoint* out = e.ExpandCurves(chain, 4, buf.data(), buf.size(), 0, n);
    ASSERT_GT(n, 4);
    EXPECT_TRUE(Pairs(out, 1) == (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(out[n - 1].x, 200);
    EXPECT_EQ(out[n - 1].y, 0);
    EXPECT_TRUE(Has(out, n, 100, 200));
    for (int i = 0; i < n; ++i) {
        // A quadratic piece never leaves the triangle of its three points, so the chain must stay
        // within the box from 0 to 200.
        EXPECT_TRUE(out[i].x >= 0 && out[i].x <= 200 && out[i].y >= 0 && out[i].y <= 200) << i;
        // The first piece stays left of the joint, the second right of it.
        if (i > 0 && out[i - 1].x >= 100) {
            EXPECT_GE(out[i].x, 100) << i;
        }
    }
    // A trailing control point: the closing piece back to point 0 when
    // closed, the straight line to the control point when open.
    const EnginePoint trailing[3] = {P(0, 0), P(200, 0), P(200, 200, 3)};
    out = e.ExpandCurves(trailing, 3, buf.data(), buf.size(), 1, n);
    ASSERT_GT(n, 4);
    EXPECT_EQ(out[n - 1].x, 0);
    EXPECT_EQ(out[n - 1].y, 0);
    // The closing piece runs from (200, 0) to (0, 0) with control point (200, 200), so its middle
    // is ((200 + 400 + 0) / 4, (0 + 400 + 0) / 4) = (150, 100).
    EXPECT_FALSE(Has(out, n, 200, 200));  // a control point, not on the curve
    EXPECT_TRUE(Has(out, n, 150, 100));   // the piece at t = 1/2
    out = e.ExpandCurves(trailing, 3, buf.data(), buf.size(), 0, n);
    EXPECT_EQ(Pairs(out, n), (std::vector<std::pair<int, int>>{{0, 0}, {200, 0}, {200, 200}}));
}

TEST(PolylineHitTest, QuadraticChainIndices) {
    CPolylineEngine e;
    Buffer buf;
    // Pieces: (0,0)-[1]-(100,200), (100,200)-[2]-(300,200), (300,200)-[3]-(400,0).
    const EnginePoint chain[5] = {P(0, 0), P(0, 200, 3), P(200, 200, 3), P(400, 200, 3), P(400, 0)};
    struct Row {
        const char* where;
        int x, y;
        int first, second;
    };
    // A piece is named by the neighbours of its control point, so control point 2 gives 1 and 3; a
    // joint is named by the two control points it lies between. The middle piece at t = 1/4 has x
    // = (9 * 100 + 6 * 200 + 300) / 16 = 150.
    const Row rows[] = {
        {"inside the first piece", 25, 150, 0, 2},       // t = 1/2
        {"on the first joint", 100, 200, 1, 2},           // between control points 1 and 2
        {"inside a middle piece", 150, 200, 1, 3},        // t = 1/4
        {"inside the last piece", 375, 150, 2, 4},        // t = 1/2, ends at point 4
    };
    for (const Row& r : rows) {
        HitTolerance t = Tol(1, 5.0, 3.0);
        ASSERT_EQ(e.HitTest(chain, 5, r.x, r.y, t, buf.data(), buf.size()), 1) << r.where;
        EXPECT_EQ(t.foundCode, 3) << r.where;
        EXPECT_EQ(t.firstIndex, r.first) << r.where;
        EXPECT_EQ(t.secondIndex, r.second) << r.where;
    }
    // The open-end line to a trailing control point is not tested.
    const EnginePoint trailing[3] = {P(0, 0), P(200, 0), P(200, 200, 3)};
    HitTolerance t = Tol(1);
    // (200, 100) is the middle of the straight line that ExpandCurves would draw to the trailing
    // control point, so drawing and hit testing differ here.
    EXPECT_EQ(e.HitTest(trailing, 3, 200, 100, t, buf.data(), buf.size()), 0);
}

TEST(PolylineRaster, ArcWalkStaysWithinItsStepBound) {
    // The walk needs at most about the arc's length in steps; the guard
    // (twice the length and 16) never cuts a walk that meets its end.
    struct Row {
        EnginePoint p0, p1, p2;
    };
    // In the fourth row start and end are neighbouring cells, so coming close to the end right at
    // the start must not finish the walk. In the last row the radius is (1000 * 1000 + 7 * 7) /
    // 14, about 71432, far larger than the arc's own extent.
    const Row rows[] = {
        {P(1, 0), P(0, 1, 2), P(-1, 0)},             // radius 1
        {P(100, 0), P(0, 100, 2), P(-100, 0)},       // half circle
        {P(100, 0), P(71, 71, 2), P(0, 100)},        // quarter, end off the axes' symmetry
        {P(0, 100), P(-100, 0, 2), P(-1, 100)},      // nearly the whole circle
        {P(0, 0), P(1000, 7, 2), P(2000, 0)},        // very flat
    };
    for (const Row& r : rows) {
        const EnginePoint arc[3] = {r.p0, r.p1, r.p2};
        CPolylineEngine e;
        Buffer buf;
        double cx, cy, rad;
        // CircleCentre3 takes the three x values first and then the three y values. The centre it
        // returns serves for the radius check below.
        ASSERT_TRUE(e.CircleCentre3(r.p0.x, r.p1.x, r.p2.x, r.p0.y, r.p1.y, r.p2.y, cx, cy, rad));
        int n = 0;
        const GridPoint* out = e.RasterizeOutline(arc, 3, buf.data(), buf.size(), 0, n);
        ASSERT_NE(out, nullptr) << r.p1.x;
        EXPECT_EQ(out[n - 1].x, r.p2.x) << r.p1.x;
        EXPECT_EQ(out[n - 1].y, r.p2.y) << r.p1.x;
        // The limit is taken from the full circle, twice 2 * pi * rad plus 16 steps, and one more
        // because a walk of k steps writes k + 1 points.
        EXPECT_LE(n, 2.0 * 2.0 * 3.14159266 * rad + 17.0) << r.p1.x;
        for (int i = 0; i + 1 < n; ++i) ASSERT_TRUE(Adjacent(out[i], out[i + 1])) << r.p1.x << " at " << i;
        for (int i = 0; i < n; ++i) EXPECT_NEAR(std::hypot(out[i].x - cx, out[i].y - cy), rad, 1.0) << r.p1.x;
    }
}

}  // namespace test_file_geometry_polyline_engine_test
