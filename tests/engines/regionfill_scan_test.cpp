/*
 * Follows an outline through the first half of a fill: from contour nodes to a chain of unit
 * steps, from there to the crossings with the scan lines, and on to contour depths, turning
 * classes and edge pairs. The Engine helper runs a stage on a private arena and leaves the results
 * in the engine's fields, where the tests read them. Some cases call a single step, such as the
 * scan line grid or the contour clean-up, on hand-made input. Others drive the whole stage or
 * starve it of memory to see how it reports failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <random>
#include <vector>

#include "engines/regionfill.h"
#include "tests/engines/regionfill_testing.h"

namespace test_file_engines_regionfill_scan_test {

namespace {

using regionfill_testing::Box;
using regionfill_testing::Node;
using regionfill_testing::Outline;

// An engine on its own arena, 256 KiB unless a test asks for another size. The helpers use EXPECT,
// not ASSERT, because GoogleTest's fatal checks only work in functions that return void.
struct Engine {
    std::vector<BYTE> buf;
    CRegionFillEngine e;
    explicit Engine(std::size_t size = 1 << 18) : buf(size) { e.ArenaInit(buf.data(), buf.size()); }

    // Turns one contour into its chain of raster points and hands back a copy. The arena is left
    // as it was found, so one engine can draw many contours in turn.
    std::vector<POINT> Raster(const std::vector<Node>& nodes, int closed) {
        std::vector<EnginePoint> pts = Outline({nodes});
        // The count belongs to the engine and outlives a call, so it has to start from zero for
        // each contour.
        e.m_nOutlineCount = 0;
        // Allocating zero points reserves nothing; it only yields the place at the low top where
        // the chain will grow.
        EnginePoint* out = static_cast<EnginePoint*>(e.Alloc(0, sizeof(EnginePoint)));
        EXPECT_TRUE(e.Guarded([&] { e.RasteriseOutline(pts.data(), static_cast<int>(pts.size()), out, closed); }))
            << e.m_szError;
        std::vector<POINT> chain;
        for (int i = 0; i < e.m_nOutlineCount; ++i) chain.push_back(POINT{out[i].x, out[i].y});
        // Frees the chain for the next call, which is why the points were copied out first.
        e.SetTop(out);
        return chain;
    }

    // Runs the whole stage from contours to classified crossings and returns their number. The
    // crossings, levels, depths and pairs stay in the engine for the caller to inspect, so fields
    // such as m_nRefY have to be set before this call.
    int Crossings(const std::vector<std::vector<Node>>& contours, double spacing) {
        std::vector<EnginePoint> pts = Outline(contours);
        int n = 0;
        EXPECT_TRUE(e.Guarded([&] { n = e.BuildScanCrossings(pts.data(), static_cast<int>(pts.size()), spacing); }))
            << e.m_szError;
        return n;
    }

    // Levels in list order, including those that are no stitch rows.
    std::vector<int> Rows() const {
        std::vector<int> levels;
        for (int i = 0; i < e.m_nRowCount; ++i) levels.push_back(e.m_pRows[i].level);
        return levels;
    }
};

bool Contains(const std::vector<POINT>& chain, int x, int y) {
    return std::any_of(chain.begin(), chain.end(), [&](const POINT& p) { return p.x == x && p.y == y; });
}

// ---------------------------------------------------------------------------
// Outline rasteriser

TEST(RegionFillRaster, RandomContoursGiveUnitStepChains) {
    // The fixed seed makes a failing contour number reproducible with the same standard library.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> coord(-300, 300), kind(0, 4), count(3, 10), tiny(-2, 2);
    // Nearly collinear arc points that close back past their start make arcs
    // along most of a circle of a radius of thousands of units.
    Engine run(std::size_t(4) << 20);
    for (int c = 0; c < 200; ++c) {
        std::vector<Node> nodes;
        const int n = count(rng);
        int x = coord(rng), y = coord(rng);
        for (int i = 0; i < n; ++i) {
            // Every third contour takes tiny steps (tiny arcs); the others wide
            // ones, some nearly collinear (huge arcs).
            if (c % 3 == 0) {
                x += tiny(rng);
                y += tiny(rng);
            } else if (c % 3 == 1) {
                // Steps of 100 across with a rise of 9 at every second one keep the points close
                // to a straight line.
                x += 100;
                y += (i % 2) ? 9 : 0;
            } else {
                x = coord(rng);
                y = coord(rng);
            }
            // The first node is always of kind 0, a point on the outline, so the contour has a
            // definite place to start; the others may be of any kind.
            nodes.push_back({x, y, i == 0 ? 0 : kind(rng)});
        }
        const std::vector<POINT> chain = run.Raster(nodes, 1);
        ASSERT_FALSE(chain.empty()) << "contour " << c;
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const int dx = std::abs(chain[i].x - chain[i - 1].x), dy = std::abs(chain[i].y - chain[i - 1].y);
            // Neighbours in the chain must differ, and by at most one unit in either direction.
            // That rules out gaps as well as repeated points.
            ASSERT_TRUE(dx <= 1 && dy <= 1 && dx + dy > 0) << "contour " << c << " at " << i;
        }
        // Only nodes of kind 0 are checked, because a control point need not lie on its curve.
        for (const Node& node : nodes)
            if (node.kind == 0) {
                EXPECT_TRUE(Contains(chain, node.x, node.y)) << "contour " << c;
            }
        // The chain of a closed contour has to end on its start or right next to it.
        const POINT a = chain.front(), b = chain.back();
        EXPECT_TRUE(std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1) << "contour " << c;
    }
}

TEST(RegionFillRaster, DegenerateCurvesBecomeLines) {
    struct Row {
        const char* name;
        std::vector<Node> curve;
        std::vector<Node> line;
    };
    // Kind 1 is a spline knot, 2 an arc point and 3 a quadratic control point. In the third row
    // the true curve would swing out to about x = 13.3 before coming back to 10, but the expected
    // chain is the plain line that stops at 10.
    const Row rows[] = {
        {"collinear arc", {{0, 0, 0}, {5, 5, 2}, {10, 10, 0}}, {{0, 0, 0}, {10, 10, 0}}},
        {"arc with equal points", {{0, 0, 0}, {0, 0, 2}, {10, 3, 0}}, {{0, 0, 0}, {10, 3, 0}}},
        {"quadratic control beyond the end", {{0, 0, 0}, {20, 0, 3}, {10, 0, 0}}, {{0, 0, 0}, {10, 0, 0}}},
        // A run whose knots all lie on one place draws nothing, not even
        // that place.
        {"spline run of one place", {{4, 4, 0}, {4, 4, 1}, {4, 4, 1}}, {}},
    };
    for (const Row& r : rows) {
        Engine run;
        const std::vector<POINT> a = run.Raster(r.curve, 0);
        const std::vector<POINT> b = run.Raster(r.line, 0);
        ASSERT_EQ(a.size(), b.size()) << r.name;
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].x == b[i].x && a[i].y == b[i].y) << r.name;
    }
}

TEST(RegionFillRaster, OpenContourEndingOnAControlPointStopsBeforeIt) {
    struct Row {
        const char* name;
        std::vector<Node> open;
        std::vector<Node> drawn;  // the same chain as these points give
    };
    // A quadratic piece needs an end point behind its control point. An open contour that stops on
    // the control point draws no such piece, and if nothing comes before it, not even the start
    // appears.
    const Row rows[] = {
        {"line then control point", {{0, 0, 0}, {10, 0, 0}, {20, 10, 3}}, {{0, 0, 0}, {10, 0, 0}}},
        {"control point alone", {{0, 0, 0}, {5, 5, 3}}, {}},
    };
    for (const Row& r : rows) {
        Engine run;
        const std::vector<POINT> a = run.Raster(r.open, 0);
        const std::vector<POINT> b = run.Raster(r.drawn, 0);
        ASSERT_EQ(a.size(), b.size()) << r.name;
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].x == b[i].x && a[i].y == b[i].y) << r.name;
    }
}

TEST(RegionFillRaster, QuadraticStepTakesTheYSlopeAtTheEnd) {
    // u = |Ry Mx - My Rx| = 2000 and the step's y part (2 (y2 - y1))^2 =
    // 4e6 already reach u at t = 0: the piece is its chord, drawn from
    // (0, 0) to (1, 1000) with the x step after y = 500.
    Engine run;
    const std::vector<POINT> chain = run.Raster({{0, 0, 0}, {1, 0, 3}, {1, 1000, 0}}, 0);
    // One point for each y from 0 to 1000, so the single step in x happens on a diagonal move.
    ASSERT_EQ(chain.size(), 1001u);
    EXPECT_TRUE(Contains(chain, 0, 500));
    EXPECT_TRUE(Contains(chain, 1, 501));
    // On the true curve, x = 2t - t² and y = 1000t², x would pass one half near y = 86, and (1,
    // 300) would be part of the chain. Its absence shows that the chord was drawn.
    EXPECT_FALSE(Contains(chain, 1, 300));
}

TEST(RegionFillRaster, QuadraticControlPairsJoinAtTheTruncatedMidpoint) {
    struct Row {
        int sign;
        int midX, otherX;
    };
    // Two control points in a row imply a point on the curve halfway between them. For (3, 10) and
    // (4, -10) that is (3.5, 0), which becomes x = 3. The mirrored case gives -3 and not -4, so
    // the cut goes towards zero and does not round down.
    for (const Row r : {Row{1, 3, 4}, Row{-1, -3, -4}}) {
        Engine run;
        const int s = r.sign;
        const std::vector<POINT> chain =
            run.Raster({{0, 0, 0}, {3 * s, 10 * s, 3}, {4 * s, -10 * s, 3}, {8 * s, 0, 0}}, 0);
        EXPECT_TRUE(Contains(chain, r.midX, 0)) << r.sign;
        EXPECT_FALSE(Contains(chain, r.otherX, 0)) << r.sign;
    }
}

TEST(RegionFillRaster, ClosedSquareDoesNotRepeatItsStart) {
    Engine run;
    const std::vector<POINT> chain = run.Raster(Box(0, 0, 10, 10), 1);
    // The square has a perimeter of 40 unit steps, and each step gives one point. The last one is
    // (0, 1), just above the start, which is not written a second time.
    EXPECT_EQ(chain.size(), 40u);
    EXPECT_EQ(chain.back().x, 0);
    EXPECT_EQ(chain.back().y, 1);
}

TEST(RegionFillRaster, ExhaustedArenaFailsCleanly) {
    // The outline needs about 4000 points, far more than 200 bytes can hold. The call is made
    // directly because the Raster helper expects success.
    Engine run(200);
    std::vector<EnginePoint> pts = Outline({Box(0, 0, 1000, 1000)});
    run.e.m_nOutlineCount = 0;
    EnginePoint* out = static_cast<EnginePoint*>(run.e.Alloc(0, sizeof(EnginePoint)));
    EXPECT_FALSE(run.e.Guarded([&] { run.e.RasteriseOutline(pts.data(), 4, out, 1); }));
    EXPECT_EQ(run.e.m_nExitCode, 1);
    // With its terminator the message takes up no more than 80 bytes.
    EXPECT_LE(std::strlen(run.e.m_szError), 79u);
}

// ---------------------------------------------------------------------------
// Scan lines

TEST(RegionFillScanLines, GridThroughTheOrigin) {
    struct Row {
        const char* name;
        double spacing;
        int origin;
        std::vector<int> firstRows;
        int count;
        int offset;
    };
    // The offset is the number of the first row counted from the origin. With origin 5000 and
    // spacing 10, level 0 is row (0 - 5000) / 10 = -500; with origin -15, level 5 is row 2. At a
    // spacing of 0.1 ten grid rows fall into one unit, so each of the 101 levels appears just
    // once, while the offset still counts the fine grid and comes to -50000.
    const Row rows[] = {
        {"origin inside", 10, 5, {5, 15, 25}, 10, 0},
        {"origin far above", 10, 5000, {0, 10, 20}, 11, -500},
        // Exact positions -179 + 2.1 k: the walk's carried remainder puts the
        // half at -0.5 on level 0, which is a row.
        {"a half below the bottom", 2.1, 1291, {0, 2, 4, 6}, 49, -615},
        {"origin below", 10, -15, {5, 15}, 10, 2},
        {"origin far below", 10, -100005, {5, 15}, 10, 10001},
        {"origin at the end of the range", 10, -1999999995, {5, 15}, 10, 200000000},
        {"spacing 0.05 acts as 0.1", 0.05, 5000, {0, 1, 2}, 101, -50000},
        {"spacing 0", 0, 5000, {0, 1, 2}, 101, -50000},
        {"negative spacing", -4, 5000, {0, 1, 2}, 101, -50000},
    };
    for (const Row& r : rows) {
        Engine run;
        run.e.MakeScanLinesFromOrigin(100, 0, r.spacing, 2, r.origin);
        const std::vector<int> levels = run.Rows();
        ASSERT_EQ(static_cast<int>(levels.size()), r.count) << r.name;
        for (std::size_t i = 0; i < r.firstRows.size(); ++i) EXPECT_EQ(levels[i], r.firstRows[i]) << r.name;
        EXPECT_EQ(run.e.m_nRowIndexOffset, r.offset) << r.name;
    }
    Engine run;
    run.e.MakeScanLinesFromOrigin(100, 0, 10, 2, 5);
    EXPECT_EQ(run.Rows().back(), 95);  // 100 − 95 < 9: no row at the top
}

TEST(RegionFillScanLines, RowsFromTheBottom) {
    struct Row {
        int top;
        std::vector<int> last;
    };
    // The top level itself is always a row. With the top at 96 the regular row at 90 stays, being
    // 6 away, but with the top at 93 it is only 3 away and is dropped in favour of 93.
    const Row rows[] = {{96, {80, 90, 96}}, {93, {70, 80, 93}}, {100, {90, 100}}};
    for (const Row& r : rows) {
        Engine run;
        run.e.m_ptStart = POINT{0, -50};  // outside the level range
        run.e.MakeScanLinesFromBottom(r.top, 0, 10);
        const std::vector<int> levels = run.Rows();
        ASSERT_GE(levels.size(), r.last.size()) << r.top;
        EXPECT_EQ(levels.front(), 0) << r.top;
        EXPECT_TRUE(std::equal(r.last.begin(), r.last.end(), levels.end() - r.last.size())) << r.top;
    }
}

TEST(RegionFillScanLines, FromTheBottomAPointedEndMovesInward) {
    // A diamond has one raster point on its bottom and top levels and two next
    // to them: with the start inside the level range the rows begin one level in.
    struct Row {
        POINT start;
        int first, last, count;
    };
    // At spacing 20 the rows lie 10 apart. A start inside the range gives 1, 11 and so on to 91,
    // then 99; a start below it gives 0, 10 and so on to 100. Both lists have 11 levels, so only
    // their ends tell them apart.
    for (const Row r : {Row{{50, 50}, 1, 99, 11}, Row{{50, -20}, 0, 100, 11}}) {
        Engine run;
        // These fields steer how the levels are built, so they must be set before Crossings runs.
        run.e.m_bRowsFromBottom = 1;
        run.e.m_ptStart = r.start;
        ASSERT_GT(run.Crossings({{{50, 0, 0}, {100, 50, 0}, {50, 100, 0}, {0, 50, 0}}}, 20), 0);
        const std::vector<int> levels = run.Rows();
        ASSERT_EQ(static_cast<int>(levels.size()), r.count) << r.start.y;
        EXPECT_EQ(levels.front(), r.first) << r.start.y;
        EXPECT_EQ(levels[1], r.first + 10) << r.start.y;
        EXPECT_EQ(levels.back(), r.last) << r.start.y;
    }
}

TEST(RegionFillScanLines, SpacingIsTruncatedToTenths) {
    auto rows = [](double spacing) {
        Engine run;
        run.e.MakeScanLinesFromOrigin(10, 0, spacing, 0, 0);
        return run.Rows();
    };
    // With 2.3 the positions 0, 2.3, 4.6, 6.9 and 9.2 round to 0, 2, 5, 7 and 9. Rounding the
    // spacing up to 2.4 would put the last one at 9.6 and so on level 10, which the third check
    // relies on.
    EXPECT_EQ(rows(2.37), (std::vector<int>{0, 2, 5, 7, 9}));
    EXPECT_EQ(rows(2.37), rows(2.31));
    EXPECT_NE(rows(2.37), rows(2.4));
}

TEST(RegionFillScanLines, CleanUpRulesOfOneContour) {
    struct Row {
        const char* name;
        std::vector<POINT> in;
        std::vector<POINT> out;  // empty: the contour is dropped
    };
    // Where two neighbours share a level in the middle of a climb or a descent, the one next to
    // the higher level stays: (5, 10) in the first row, (15, 10) in the second. A longer run on
    // the top level keeps its two ends and loses the middle.
    const Row rows[] = {
        {"rising staircase step", {{0, 0}, {0, 10}, {5, 10}, {5, 20}, {20, 20}, {20, 10}, {20, 0}},
         {{0, 0}, {5, 10}, {5, 20}, {20, 20}, {20, 10}, {20, 0}}},
        {"falling staircase step", {{0, 0}, {0, 10}, {0, 20}, {15, 20}, {15, 10}, {20, 10}, {20, 0}},
         {{0, 0}, {0, 10}, {0, 20}, {15, 20}, {15, 10}, {20, 0}}},
        {"bottom run and middle of a top run",
         {{0, 0}, {4, 0}, {8, 0}, {8, 10}, {8, 20}, {4, 20}, {0, 20}, {0, 10}, {2, 0}},
         {{0, 0}, {8, 10}, {8, 20}, {0, 20}, {0, 10}, {2, 0}}},
        {"equal pair then a peak", {{0, 0}, {0, 10}, {0, 10}, {5, 20}, {10, 10}, {10, 0}}, {}},
        {"leading point off the last level, bottom pair trimmed", {{3, 5}, {0, 0}, {0, 10}, {9, 10}, {9, 0}, {4, 0}},
         {{0, 0}, {0, 10}, {9, 10}, {9, 0}}},
        {"three points", {{0, 0}, {5, 10}, {10, 0}}, {}},
    };
    for (const Row& r : rows) {
        std::vector<EnginePoint> pts;
        for (const POINT& p : r.in) pts.emplace_back(p.x, p.y, 0, 0);
        // No arena is set up here: the clean-up works in place on the array it is given.
        CRegionFillEngine e;
        // Returns the index behind the last kept point. As the contour starts at 0, that is also
        // the number of points kept, and 0 means it was dropped.
        const int end = e.CleanContour(pts.data(), 0, static_cast<int>(pts.size()));
        ASSERT_EQ(end, static_cast<int>(r.out.size())) << r.name;
        for (int i = 0; i < end; ++i)
            EXPECT_TRUE(pts[i].x == r.out[i].x && pts[i].y == r.out[i].y) << r.name << " at " << i;
    }
}

// ---------------------------------------------------------------------------
// Crossings, depths and turning classes

int ClassOf(const CRegionFillEngine& e, int i) { return e.m_pCrossings[i].pad; }

TEST(RegionFillCrossings, ConvexRegionIsOneBand) {
    Engine run;
    // Puts the levels at 5, 15 and so on to 95, clear of the box's horizontal edges at 0 and 100.
    run.e.m_nRefY = 5;
    const int n = run.Crossings({Box(0, 0, 100, 100)}, 20);
    ASSERT_EQ(n, 20);  // two per row 5 … 95
    const CRegionFillEngine& e = run.e;
    EXPECT_EQ(e.m_nContourCount, 1);
    EXPECT_EQ(e.m_pDepths[0], 0);
    EXPECT_EQ(e.m_pCrossings[0].y, 5);
    EXPECT_EQ(e.m_pCrossings[n - 1].y, 5);
    // The list runs around the contour, so the two crossings of the lowest row are its first and
    // last entries. The pad field of a crossing holds its turning class.
    EXPECT_EQ(ClassOf(e, 0), kTurnMin);
    EXPECT_EQ(ClassOf(e, n - 1), kTurnMin);
    int top = 0;
    for (int i = 0; i < n; ++i) {
        if (e.m_pCrossings[i].y == 95) {
            EXPECT_EQ(ClassOf(e, i), kTurnMax);
            ++top;
        } else if (i != 0 && i != n - 1) {
            EXPECT_EQ(ClassOf(e, i), kTurnNone) << i;
        }
    }
    EXPECT_EQ(top, 2);
    // One pair for the bottom edge and one for the top. The pairs are stored flat as two indices
    // each, so entry 2 begins the second pair.
    ASSERT_EQ(e.m_nEdgePairCount, 2);
    EXPECT_EQ(e.m_pCrossings[e.m_pEdgePairs[0]].y, 5);
    EXPECT_EQ(e.m_pCrossings[e.m_pEdgePairs[0]].x, 0);  // left point first
    EXPECT_EQ(e.m_pCrossings[e.m_pEdgePairs[2]].y, 95);
}

TEST(RegionFillCrossings, TurnedRegionAndStartPoint) {
    Engine run;
    run.e.m_nRefY = 5;
    run.e.m_bRotated = 1;
    run.e.m_dAngle = std::acos(0.0);  // a quarter turn: (x, y) becomes (−y, x)
    run.e.m_ptStart = POINT{10, 0};
    EXPECT_EQ(run.Crossings({Box(0, 0, 100, 100)}, 20), 20);
    // The start point turns together with the region: (10, 0) becomes (0, 10). The turned box
    // covers x from -100 to 0 and still y from 0 to 100, so the number of crossings does not
    // change.
    EXPECT_EQ(run.e.m_ptStart.x, 0);
    EXPECT_EQ(run.e.m_ptStart.y, 10);
    for (int i = 0; i < run.e.m_nCrossingCount; ++i) EXPECT_TRUE(run.e.m_pCrossings[i].x <= 0) << i;
}

TEST(RegionFillCrossings, NestedEnginesKeepEveryLevelAndListEdgeLevels) {
    Engine run;
    run.e.m_nRefY = 5;
    run.e.SetNestMode(2);
    // More than the usual 20, because levels between the rows keep their crossings as well.
    ASSERT_GT(run.Crossings({Box(0, 0, 100, 100)}, 20), 20);
    // The bottom and top of the region join the list as levels that are no rows. They are told
    // apart by isRow, and the row offset stays 0 in spite of the extra entry in front.
    std::vector<int> want = {0};
    for (int y = 5; y <= 95; y += 10) want.push_back(y);
    want.push_back(100);
    EXPECT_EQ(run.Rows(), want);
    EXPECT_EQ(run.e.m_pRows[0].isRow, 0);
    EXPECT_EQ(run.e.m_pRows[1].isRow, 1);
    EXPECT_EQ(run.e.m_pRows[run.e.m_nRowCount - 1].isRow, 0);
    EXPECT_EQ(run.e.m_nRowIndexOffset, 0);
    EXPECT_EQ(run.e.m_nEdgePairCount, 2);
}

TEST(RegionFillCrossings, HolesAreOddDepthsWithHoleClasses) {
    struct Row {
        const char* name;
        int holes;
        int trace;
    };
    for (const Row r : {Row{"one hole", 1, 0}, Row{"200 holes", 200, 0}, Row{"200 holes retraced", 200, 1}}) {
        std::vector<std::vector<Node>> contours = {Box(0, 0, 2020, 100)};
        for (int i = 0; i < r.holes; ++i) {
            // A hundred holes to a line, 10 wide with gaps of 10. The last one ends at x = 2000,
            // inside the box of 2020. Each hole spans two rows: 25 and 35 in the lower line, 65
            // and 75 in the upper.
            const int x = 10 + 20 * (i % 100), y = i < 100 ? 20 : 60;
            contours.push_back(Box(x, y, x + 10, y + 20));
        }
        Engine run(std::size_t(4) << 20);
        run.e.m_nRefY = 5;
        run.e.m_bTraceContours = r.trace;
        ASSERT_GT(run.Crossings(contours, 20), 0) << r.name;
        const CRegionFillEngine& e = run.e;
        ASSERT_EQ(e.m_nContourCount, r.holes + 1) << r.name;
        int holes = 0;
        for (int k = 0; k < e.m_nContourCount; ++k) {
            // The start list has one entry more than there are contours, so k + 1 is valid for the
            // last contour too.
            const int first = e.m_pContourStarts[k], last = e.m_pContourStarts[k + 1] - 1;
            // Only the outer box reaches x = 0. It is recognised by position because retracing may
            // change the order of the contours.
            if (e.m_pCrossings[first].x == 0) {
                EXPECT_EQ(e.m_pDepths[k], 0) << r.name;
                continue;
            }
            ++holes;
            EXPECT_EQ(e.m_pDepths[k], 1) << r.name << " contour " << k;
            // A hole uses the same turning classes as an outer contour, moved up by kHoleOffset.
            EXPECT_EQ(ClassOf(e, first), kTurnMin + kHoleOffset) << r.name << " contour " << k;
            EXPECT_EQ(ClassOf(e, last), kTurnMin + kHoleOffset) << r.name << " contour " << k;
        }
        EXPECT_EQ(holes, r.holes) << r.name;
    }
}

TEST(RegionFillCrossings, NotchOfAUShapeIsAnUnpairedMinimum) {
    Engine run;
    run.e.m_nRefY = 5;
    // The notch lies between x = 30 and 70 and has its floor at y = 40, so level 45 is the first
    // row to cross it.
    const std::vector<Node> u = {{0, 0, 0},    {100, 0, 0},  {100, 100, 0}, {70, 100, 0},
                                 {70, 40, 0},  {30, 40, 0},  {30, 100, 0},  {0, 100, 0}};
    const int n = run.Crossings({u}, 20);
    ASSERT_GT(n, 0);
    const CRegionFillEngine& e = run.e;
    auto classAt = [&](int x, int y) {
        for (int i = 0; i < n; ++i)
            if (e.m_pCrossings[i].x == x && e.m_pCrossings[i].y == y) return ClassOf(e, i);
        // No class has this value in the checks below, so a crossing that is absent fails them.
        return -1;
    };
    // The notch splits the band: its neighbours on level 55 are no row pair.
    EXPECT_EQ(classAt(30, 45), kTurnOpenMin);
    EXPECT_EQ(classAt(70, 45), kTurnOpenMin);
    // Each arm ends in a maximum edge whose neighbours are a row pair.
    for (int x : {0, 30, 70, 100}) EXPECT_EQ(classAt(x, 95), kTurnMax) << x;
    // The bottom edge, the notch floor and the tops of the two arms.
    EXPECT_EQ(e.m_nEdgePairCount, 4);
}

TEST(RegionFillCrossings, DegenerateOutlinesGiveNoCrossings) {
    struct Row {
        const char* name;
        std::vector<std::vector<Node>> contours;
    };
    // An outline without area is valid input: the helper still expects the guarded call to
    // succeed, only with nothing found.
    const Row rows[] = {
        {"empty", {}},
        {"two points", {{{0, 0, 0}, {100, 0, 0}}}},
        {"a line there and back", {{{0, 0, 0}, {0, 100, 0}, {0, 0, 0}}}},
    };
    for (const Row& r : rows) {
        Engine run;
        run.e.m_nRefY = 5;
        EXPECT_EQ(run.Crossings(r.contours, 20), 0) << r.name;
    }
}

TEST(RegionFillCrossings, GenerateReportsMissingCrossingsAndExhaustion) {
    struct Row {
        const char* name;
        std::vector<std::vector<Node>> contours;
        std::size_t buffer;
        int exitCode;
    };
    // Exit code 10 means that no crossings were found, 1 that the arena ran out, and 0 success.
    const Row rows[] = {
        {"no outline", {}, 4096, 10},
        {"buffer too small", {Box(0, 0, 5000, 5000)}, 2048, 1},
        {"room enough", {Box(0, 0, 500, 500)}, 1 << 20, 0},
    };
    for (const Row& r : rows) {
        std::vector<EnginePoint> pts = Outline(r.contours);
        std::vector<FillContour> contours(r.contours.size());
        for (std::size_t c = 0; c < r.contours.size(); ++c) contours[c].count = static_cast<int>(r.contours[c].size());
        std::vector<BYTE> buf(r.buffer);
        FillRegionParams params;
        params.rowSpacing = 20;
        params.refY = 5;
        CRegionFillEngine e;
        e.Setup(pts.data(), contours.data(), static_cast<int>(contours.size()), &params, buf.data(),
                static_cast<int>(buf.size()));
        int count = 0;
        // Called without Guarded, since Generate catches the failure itself and reports it through
        // the exit code and a result that is not positive.
        const int n = e.Generate(nullptr, nullptr, &count, params.rowSpacing);
        EXPECT_EQ(n > 0, r.exitCode == 0) << r.name;
        EXPECT_EQ(e.m_nExitCode, r.exitCode) << r.name << ": " << e.m_szError;
    }
}

// ---------------------------------------------------------------------------
// Retracing

std::vector<EnginePoint> CrossingsOf(const CRegionFillEngine& e) {
    return std::vector<EnginePoint>(e.m_pCrossings, e.m_pCrossings + e.m_nCrossingCount);
}

TEST(RegionFillRetrace, SliverContoursAreDropped) {
    Engine alone, withSliver;
    alone.e.m_nRefY = withSliver.e.m_nRefY = 5;
    alone.e.m_bTraceContours = withSliver.e.m_bTraceContours = 1;
    ASSERT_GT(alone.Crossings({Box(0, 0, 100, 100)}, 20), 0);
    // The second box is only 2 units wide and high, yet level 45 touches its lower edge. Retracing
    // has to drop it without disturbing the crossings of the large box, which are compared point
    // by point.
    ASSERT_GT(withSliver.Crossings({Box(0, 0, 100, 100), Box(300, 45, 302, 47)}, 20), 0);
    const std::vector<EnginePoint> a = CrossingsOf(alone.e), b = CrossingsOf(withSliver.e);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].x == b[i].x && a[i].y == b[i].y) << i;
}

TEST(RegionFillRetrace, OnlyTracingReordersTheContours) {
    // The first input contour lies above the second: tracing starts from the
    // lowest point, the rasteriser's order keeps the input's.
    for (int trace : {0, 1}) {
        Engine run;
        run.e.m_nRefY = 5;
        run.e.m_bTraceContours = trace;
        ASSERT_GT(run.Crossings({Box(0, 200, 100, 300), Box(0, 0, 100, 100)}, 20), 0) << trace;
        EXPECT_EQ(run.e.m_nContourCount, 2) << trace;
        // Compares two truths: without tracing the first crossing belongs to the upper box, with
        // tracing to the lower one.
        EXPECT_EQ(run.e.m_pCrossings[0].y >= 200, trace == 0) << trace;
    }
}

TEST(RegionFillRetrace, StrayPointsEndInDeadEndsAndVanish) {
    Engine run;
    // A closed 5 × 5 ring of unit steps with a stray run of three points
    // hanging off its top right corner.
    std::vector<EnginePoint> pts;
    auto add = [&](int x, int y) {
        EnginePoint p;
        p.Set(x, y, 0);
        p.pad = 0;
        pts.push_back(p);
    };
    // Four sides of five points each, with no corner repeated, make 20 points. The stray run (6,
    // 6), (7, 7), (8, 8) touches the ring diagonally at (5, 5), so a trace can wander into it.
    for (int x = 0; x < 5; ++x) add(x, 0);
    for (int y = 0; y < 5; ++y) add(5, y);
    for (int x = 5; x > 0; --x) add(x, 5);
    for (int y = 5; y > 0; --y) add(0, y);
    for (int k = 1; k <= 3; ++k) add(5 + k, 5 + k);
    EnginePoint* cloud = static_cast<EnginePoint*>(run.e.Alloc(static_cast<std::uint32_t>(pts.size()), 12));
    std::copy(pts.begin(), pts.end(), cloud);
    // Retracing takes its input from these two fields and leaves its result there, so the test
    // fills them by hand and afterwards reads through the engine, not through cloud.
    run.e.m_pCrossings = cloud;
    run.e.m_nCrossingCount = static_cast<int>(pts.size());
    ASSERT_TRUE(run.e.Guarded([&] { run.e.RetraceContours(); })) << run.e.m_szError;
    EXPECT_EQ(run.e.m_nCrossingCount, 20);
    // The stray points all have x of 6 or more, so this bound together with the count of 20 shows
    // that only the ring is left.
    for (int i = 0; i < run.e.m_nCrossingCount; ++i) EXPECT_LE(run.e.m_pCrossings[i].x, 5);
}

}  // namespace

}  // namespace test_file_engines_regionfill_scan_test
