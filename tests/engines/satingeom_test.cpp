/*
 * Checks the integer geometry that satin columns are built on, from single angles and crossings up
 * to divided rails. Free functions and the static circle test are called directly, while methods
 * that return point arrays run inside an engine entry, which lends them a caller's buffer as
 * arena. Such a method hands back a pointer into that arena and a count, and the tests turn the
 * two into a vector before they compare. Curves are first flattened into chains whose neighbours
 * lie at most one unit apart, and rails are divided along chains of that kind. In the angle tests
 * y grows downwards, so sines are negated when points are made from angles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engines/enginegeom.h"
#include "engines/satinengine.h"
#include "geometry/angles.h"

// Found by the assertions through the type's own namespace.
static bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

namespace test_file_engines_satingeom_test {


namespace {

// Text for failure messages; a null array gives an empty string, so a failed call can still be
// printed.
std::string Show(const POINT* p, int n) {
    std::string s;
    for (int i = 0; p && i < n; ++i) s += "(" + std::to_string(p[i].x) + "," + std::to_string(p[i].y) + ") ";
    return s;
}

// Copies n points out of the arena, so the result can be compared as a whole and outlives later
// engine calls. Null gives an empty vector, whatever n says.
std::vector<POINT> Points(const POINT* p, int n) { return p ? std::vector<POINT>(p, p + n) : std::vector<POINT>{}; }

// An engine with 256 KiB of its own (1 << 18 bytes). Both live as long as the fixture, and each
// Run lends the whole buffer to the engine again.
struct Satin {
    std::vector<char> buffer = std::vector<char>(1 << 18);
    CSatinEngine engine;
    // Runs f as an entry of the engine; fails the test when the arena ran out.
    template <class F>
    void Run(F&& f) {
        // ASSERT_TRUE returns from this helper alone: the failure is recorded, but the calling
        // test goes on after Run. An ASSERT inside f likewise leaves just the lambda.
        ASSERT_TRUE(engine.RunEntry(buffer.data(), buffer.size(), f)) << engine.m_szError;
    }
};

TEST(EngineGeometry, AnglesAndCircles) {
    // With y downwards, the direction to (1, 1) points below the x axis, hence the negative angle.
    EXPECT_DOUBLE_EQ(LineDirectionAngle(0, 0, 1, 1), -g_pi / 4);
    double cx, cy, r;
    // Three points on one line have no circle through them, which is reported as -1.
    EXPECT_EQ(SolveArc3(0, 0, 5, 5, 10, 10, cx, cy, r), -1);
    // Casting to int cuts off up to one unit, about 1e-6 rad at this radius, which stays below the
    // tolerance of 1e-5.
    const double radius = 1e6;
    const POINT o{0, 0};
    const POINT a{int(radius * std::cos(0.1)), -int(radius * std::sin(0.1))};
    const POINT b{int(radius * std::cos(6.2)), -int(radius * std::sin(6.2))};
    // The directions are 0.1 and 6.2, so the plain difference is 6.1. The expected angle is the
    // short way through zero, about 0.183.
    EXPECT_NEAR(engine::AngleBetween(a, b, o), 2 * g_pi - 6.1, 1e-5);
    double xy[4];
    // Three heights against a circle of radius 100: y 100 touches it once at (0, 100), y 0 cuts it
    // at x -100 and 100, and y 101 misses it. The order of two solutions is left open, hence the
    // fabs.
    EXPECT_EQ(CSatinEngine::LineCircleIntersect(POINT{-200, 100}, POINT{200, 100}, 0, 0, 100, xy), 1);
    EXPECT_NEAR(xy[0], 0.0, 1e-9);
    EXPECT_NEAR(xy[1], 100.0, 1e-9);
    ASSERT_EQ(CSatinEngine::LineCircleIntersect(POINT{-200, 0}, POINT{200, 0}, 0, 0, 100, xy), 2);
    EXPECT_NEAR(std::fabs(xy[0]), 100.0, 1e-9);
    EXPECT_EQ(CSatinEngine::LineCircleIntersect(POINT{-200, 101}, POINT{200, 101}, 0, 0, 100, xy), 0);
}

TEST(EngineGeometry, RungGeometryPicksPivotOrDirection) {
    struct Row {
        const char* name;
        POINT a, b, c, d;
        // With 1, u and v are the pivot where the two rung lines meet. With 0 and -1 the rungs are
        // parallel, and u and v are a direction: (1, 0) and (0, 1) in these rows.
        int code;
        double u, v;
    };
    const Row rows[] = {
        {"horizontal rails, vertical rungs", {0, 0}, {0, 100}, {500, 0}, {500, 100}, 0, 1.0, 0.0},
        {"vertical rails, horizontal rungs", {0, 0}, {100, 0}, {0, 500}, {100, 500}, -1, 0.0, 1.0},
        {"rungs meet at a point", {0, 100}, {0, 200}, {100, 0}, {200, 0}, 1, 0.0, 0.0},
    };
    for (const Row& row : rows) {
        // Start values that no row expects. The pivot row wants 0, 0, so zeros here would hide a
        // call that writes nothing.
        double u = -9, v = -9;
        int usable = -1;
        EXPECT_EQ(engine::RungGeometry(row.a, row.b, row.c, row.d, u, v, usable), row.code) << row.name;
        EXPECT_NEAR(u, row.u, 1e-9) << row.name;
        EXPECT_NEAR(v, row.v, 1e-9) << row.name;
        EXPECT_EQ(usable, 1) << row.name;
    }
}

TEST(SatinGeometry, PointsAlongSegments) {
    Satin s;
    s.Run([&] {
        // Two parts need three points, both ends included.
        POINT out[3];
        s.engine.DivideSegment(POINT{0, 0}, POINT{10, 5}, 2, out);
        // The exact middle is (5, 2.5); the half is rounded up to 3.
        EXPECT_EQ(out[1], (POINT{5, 3}));
        struct Row {
            double step;
            POINT b;
            std::vector<POINT> expected;
        };
        // A remainder stays as a short last step (9 to 10), an exact fit does not double the end,
        // a step of 0 leaves the two ends, and a segment without length gives one point.
        const Row rows[] = {
            {3, {10, 0}, {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {10, 0}}},
            {5, {10, 0}, {{0, 0}, {5, 0}, {10, 0}}},
            {0, {10, 0}, {{0, 0}, {10, 0}}},
            {3, {0, 0}, {{0, 0}}},
        };
        for (const Row& row : rows) {
            int n = 0;
            POINT* p = s.engine.SegmentAtStep(POINT{0, 0}, row.b, row.step, n);
            EXPECT_EQ(Points(p, n), row.expected) << "step " << row.step << ": " << Show(p, n);
        }
    });
}

TEST(SatinGeometry, Crossings) {
    Satin s;
    s.Run([&] {
        POINT p{};
        // The return value tells the cases apart: 1 for a single crossing, stored in p, 2 for an
        // overlap on the same line, 0 for parallels.
        EXPECT_EQ(s.engine.SegmentIntersect(POINT{0, 0}, POINT{10, 10}, POINT{0, 10}, POINT{10, 0}, p), 1);
        EXPECT_EQ(p, (POINT{5, 5}));
        EXPECT_EQ(s.engine.SegmentIntersect(POINT{0, 0}, POINT{10, 0}, POINT{5, 0}, POINT{8, 0}, p), 2);
        EXPECT_EQ(s.engine.SegmentIntersect(POINT{0, 0}, POINT{10, 0}, POINT{0, 5}, POINT{10, 5}, p), 0);
        int n = 0;
        // An overlap comes back as its grid points, x 5 to 8 here, whichever of the two segments
        // lies inside the other.
        POINT* overlap = s.engine.SegmentCrossings(POINT{0, 0}, POINT{10, 0}, POINT{5, 0}, POINT{8, 0}, n);
        EXPECT_EQ(Points(overlap, n), (std::vector<POINT>{{5, 0}, {6, 0}, {7, 0}, {8, 0}})) << Show(overlap, n);
        overlap = s.engine.SegmentCrossings(POINT{3, 0}, POINT{6, 0}, POINT{0, 0}, POINT{10, 0}, n);
        EXPECT_EQ(Points(overlap, n), (std::vector<POINT>{{3, 0}, {4, 0}, {5, 0}, {6, 0}})) << Show(overlap, n);
        // A square loop, closed by its marker, crossed by a horizontal line.
        const EnginePoint square[] = {{0, 0, 0, 0}, {100, 0, 0, 0}, {100, 100, 0, 0}, {0, 100, 0, 0}, {0, 0, 254, 0}};
        // Crossings follow the direction of the line, not of the outline: it runs from x 150 to
        // -50, so 100 comes before 0.
        POINT* x = s.engine.LineOutlineCrossings(POINT{150, 50}, POINT{-50, 50}, square, 5, n, 0, 0);
        EXPECT_EQ(Points(x, n), (std::vector<POINT>{{100, 50}, {0, 50}})) << Show(x, n);
        // The line meets the chain exactly at its middle point, which belongs to both chain
        // segments but must be listed once.
        const POINT chain[] = {{5, -1}, {5, 0}, {5, 1}};
        x = s.engine.LineChainCrossings(POINT{0, 0}, POINT{10, 0}, chain, 3, n);
        EXPECT_EQ(Points(x, n), (std::vector<POINT>{{5, 0}})) << Show(x, n);
    });
}

// Rails flatten as the fill outlines do: quadratic pieces step by the y
// slope at the piece's end, smooth runs are thinned to 0.01, and an open
// rail's trailing control point gets no line.
TEST(SatinGeometry, FlattenedCurvesFollowTheEngineTolerances) {
    struct Row {
        const char* name;
        // The third value of a point is its code: 0 for a plain point, 1 for a smooth one, 3 for a
        // quadratic control point.
        std::vector<EnginePoint> rail;
        std::size_t count;  // 0: not checked
        // Points the chain must and must not pass through. They pin down where the curve is broken
        // into lines, since a finer or coarser flattening would run close by but miss some of
        // them.
        std::vector<POINT> holds, lacks;
        POINT last;
    } rows[] = {
        {"quadratic",
         {{0, 0, 0, 0}, {500, 1000, 3, 0}, {1000, 0, 0, 0}},
         1251,
         {{33, 65}, {67, 125}, {100, 180}, {134, 232}, {167, 278}, {41, 80}, {45, 87}},
         {{42, 80}, {46, 87}, {59, 110}, {67, 124}, {87, 157}},
         {1000, 0}},
        {"trailing control point", {{0, 0, 0, 0}, {100, 0, 0, 0}, {150, 50, 3, 0}}, 101, {{100, 0}}, {{101, 1}},
         {100, 0}},
        {"gentle smooth run",
         {{0, 0, 0, 0}, {500, 50, 1, 0}, {1000, 0, 0, 0}},
         0,
         {{33, 5}, {67, 10}, {133, 20}, {167, 24}, {233, 32}, {267, 36}, {300, 40}, {333, 43}, {367, 45},
          {433, 49}, {467, 50}, {533, 50}, {567, 49}, {633, 45}, {667, 43}, {700, 40}, {733, 36}, {767, 32},
          {833, 24}, {867, 20}, {933, 10}, {967, 5}},
         {},
         {1000, 0}},
    };
    for (const Row& row : rows) {
        Satin s;
        s.Run([&] {
            const int count = static_cast<int>(row.rail.size());
            std::vector<int> index(row.rail.size(), -1);
            int n = 0;
            // The 0 asks for an open path; outlines pass 1. The index array needs one slot for
            // each rail point.
            POINT* p = s.engine.FlattenCodedPathIndexed(row.rail.data(), count, 0, index.data(), n);
            const std::vector<POINT> chain = Points(p, n);
            if (row.count) {
                EXPECT_EQ(chain.size(), row.count) << row.name;
            }
            ASSERT_FALSE(chain.empty()) << row.name;
            EXPECT_EQ(chain.back(), row.last) << row.name;
            auto has = [&](const POINT& q) { return std::find(chain.begin(), chain.end(), q) != chain.end(); };
            for (const POINT& q : row.holds) EXPECT_TRUE(has(q)) << row.name << ": " << q.x << "," << q.y;
            for (const POINT& q : row.lacks) EXPECT_FALSE(has(q)) << row.name << ": " << q.x << "," << q.y;
            // Neighbours may differ by at most one unit in x and in y, so the chain has no gaps.
            for (std::size_t i = 1; i < chain.size(); ++i)
                ASSERT_LE(std::max(std::abs(chain[i].x - chain[i - 1].x), std::abs(chain[i].y - chain[i - 1].y)), 1)
                    << row.name << " " << i;
            // The path without an index draws the same chain.
            int plain = 0;
            POINT* q = s.engine.FlattenCodedPath(row.rail.data(), count, 0, plain);
            EXPECT_EQ(Points(q, plain), chain) << row.name;
        });
    }
}

TEST(SatinGeometry, FlattenedOutlines) {
    Satin s;
    s.Run([&] {
        const EnginePoint rect[] = {{0, 0, 0, 0}, {4, 0, 0, 0}, {4, 2, 0, 0}, {0, 2, 0, 0}};
        int n = 0;
        POINT* p = s.engine.FlattenCodedPath(rect, 4, 1, n);
        // The perimeter is 4 + 2 + 4 + 2 = 12, and a closed path does not repeat its first point,
        // so there are 12 points and not 13.
        ASSERT_EQ(n, 12) << Show(p, n);
        EXPECT_EQ(p[0], (POINT{0, 0}));
        EXPECT_FALSE(p[n - 1] == p[0]);
        int index[4] = {-1, -1, -1, -1};
        p = s.engine.FlattenCodedPathIndexed(rect, 4, 1, index, n);
        ASSERT_EQ(n, 12) << Show(p, n);
        // Each corner's index is the length walked so far: 0, 4, 4 + 2 = 6 and 6 + 4 = 10.
        EXPECT_EQ(std::vector<int>(index, index + 4), (std::vector<int>{0, 4, 6, 10}));
        // A smooth run through (10, 0) and an arc middle that lies on the path.
        const EnginePoint curved[] = {{0, 0, 0, 0}, {10, 0, 1, 0}, {20, 10, 1, 0}, {30, 0, 2, 0}, {40, 10, 0, 0}};
        int curvedIndex[5] = {-1, -1, -1, -1, -1};
        p = s.engine.FlattenCodedPathIndexed(curved, 5, 0, curvedIndex, n);
        // A point without a place on the chain may keep -1; one that has an index must be found
        // exactly there.
        for (int k = 0; k < 5; ++k)
            if (curvedIndex[k] >= 0) {
                ASSERT_LT(curvedIndex[k], n) << k;
                EXPECT_EQ(p[curvedIndex[k]], (POINT{curved[k].x, curved[k].y})) << k;
            }
        EXPECT_EQ(curvedIndex[4], n - 1);
        // The arc's middle lies on the straight line between its ends, so no circle exists and a
        // line of 11 points, 0 to 10, is drawn.
        const EnginePoint straight[] = {{0, 0, 0, 0}, {5, 5, 2, 0}, {10, 10, 0, 0}};
        p = s.engine.FlattenCodedPath(straight, 3, 0, n);
        EXPECT_EQ(n, 11) << Show(p, n);
        // The end lies off the circle through the three points' grid walk.
        const EnginePoint arc[] = {{0, 0, 0, 0}, {50, 50, 2, 0}, {101, 1, 0, 0}};
        p = s.engine.FlattenCodedPath(arc, 3, 0, n);
        ASSERT_GT(n, 2);
        EXPECT_EQ(p[n - 1], (POINT{101, 1}));
        for (int i = 1; i < n; ++i)
            ASSERT_LE(std::max(std::abs(p[i].x - p[i - 1].x), std::abs(p[i].y - p[i - 1].y)), 1) << i;
    });
}

TEST(SatinGeometry, RunAlongChainUsesTheRunEngine) {
    Satin s;
    s.engine.m_dMinStep = 5;
    s.engine.m_dMaxStep = 1000;
    s.Run([&] {
        const POINT chain[] = {{0, 0}, {100, 0}, {100, 100}};
        POINT* out = nullptr;
        // The chain is 200 long, so a step of 50 gives five points, one of them on the corner.
        const int n = s.engine.RunAlongChain(chain, 3, 50, 1, out);
        EXPECT_EQ(Points(out, n), (std::vector<POINT>{{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}}))
            << Show(out, n);
        // The arena must end right behind the last point, so working memory used on the way has
        // been given back.
        EXPECT_EQ(s.engine.GetTop(), static_cast<void*>(out + n));
    });
}

// A chain of length + 1 grid points on the x axis; length 0 gives a single point.
std::vector<POINT> StraightRail(int length) {
    std::vector<POINT> chain;
    for (int x = 0; x <= length; ++x) chain.push_back(POINT{x, 0});
    return chain;
}

TEST(RailDivision, EvenDivisionOfAStraightRail) {
    struct Row {
        const char* name;
        int length;
        // A count above 0 takes precedence over the step: five points on 100 units lie 25 apart
        // although the step is 10. With 0 the step decides.
        int count;
        double step;
        int halfStart;
        std::vector<int> xs;  // x of the points (half start: the first and the last)
    };
    const Row rows[] = {
        {"step 10", 100, 0, 10, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {"five requested", 100, 5, 10, 0, {0, 25, 50, 75, 100}},
        {"half start", 100, 0, 10, 1, {5, 100}},
        {"shorter than 1.0", 0, 3, 10, 0, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        Satin s;
        s.engine.m_dEndMergeRatio = 0.3;
        const std::vector<POINT> chain = StraightRail(row.length);
        s.Run([&] {
            // Request and answer in one: count, step and halfStart go in, and count and status
            // come back.
            RailDivision division;
            division.count = row.count;
            division.step = row.step;
            division.halfStart = row.halfStart;
            POINT* p = s.engine.DivideRailEven(chain.data(), int(chain.size()), division);
            ASSERT_EQ(division.status, 1) << row.name;
            std::vector<int> xs;
            // A half start puts the first point at half a step, x 5. What lies between it and the
            // rail's end is left unchecked.
            for (int i = 0; i < division.count; ++i)
                if (!row.halfStart || i == 0 || i == division.count - 1) xs.push_back(p[i].x);
            EXPECT_EQ(xs, row.xs) << row.name << ": " << Show(p, division.count);
        });
    }
}

TEST(RailDivision, RequestedCountOfOneFails) {
    Satin s;
    const std::vector<POINT> chain = StraightRail(100);
    s.Run([&] {
        RailDivision division;
        division.count = 1;
        EXPECT_EQ(s.engine.DivideRailEven(chain.data(), int(chain.size()), division), nullptr);
        EXPECT_EQ(division.status, -1);
        // The first call left its status here, so the second request starts from a fresh object.
        division = RailDivision{};
        division.step = 0;
        EXPECT_EQ(s.engine.DivideRailByDirection(chain.data(), int(chain.size()), 1, 0, division), nullptr);
        EXPECT_EQ(division.status, -1);
    });
}

TEST(RailDivision, PivotAndDirectionDivideEvenly) {
    // A quarter circle of radius 100 about the origin, as a grid chain.
    std::vector<POINT> arc;
    // The samples lie about 0.79 units apart on the arc (157 / 200), so rounding yields repeats;
    // these are dropped to leave a chain of distinct neighbours.
    for (int i = 0; i <= 200; ++i) {
        const double t = g_pi / 2 * i / 200;
        POINT p{int(std::lround(100 * std::cos(t))), int(std::lround(-100 * std::sin(t)))};
        if (arc.empty() || !(arc.back() == p)) arc.push_back(p);
    }
    Satin s;
    s.Run([&] {
        RailDivision division;
        division.count = 3;
        POINT* p = s.engine.DivideRailByPivot(arc.data(), int(arc.size()), 0, 0, division);
        ASSERT_EQ(division.count, 3);
        EXPECT_EQ(p[0], arc.front());
        EXPECT_EQ(p[2], arc.back());
        // Three points by pivot mean equal angles about (0, 0), so the middle one lies at 45
        // degrees. The 0.02 rad allow for two units at radius 100.
        EXPECT_NEAR(std::atan2(double(-p[1].y), p[1].x), g_pi / 4, 0.02) << Show(p, 3);
        const std::vector<POINT> chain = StraightRail(100);
        division = RailDivision{};
        division.count = 5;
        // Division along (1, 0) spaces the points evenly in x: 100 / 4 = 25.
        p = s.engine.DivideRailByDirection(chain.data(), int(chain.size()), 1, 0, division);
        ASSERT_EQ(division.count, 5);
        EXPECT_EQ(Points(p, 5), (std::vector<POINT>{{0, 0}, {25, 0}, {50, 0}, {75, 0}, {100, 0}}));
    });
}

}  // namespace

}  // namespace test_file_engines_satingeom_test
