// Underlays of the region fill: the passes of every mode around the top
// rows, the tie-in hand-over, the edge run and the nested engines' rows by
// level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engines/regionfill.h"
#include "tests/engines/regionfill_testing.h"

namespace test_file_engines_regionfill_underlay_test {

namespace {

using namespace regionfill_testing;

constexpr BYTE kRowLow = 1, kRowHigh = 2;

struct Region {
    std::vector<std::vector<Node>> contours;
    RECT bounds;
};

Region HoledRectangle() { return {{Box(0, 0, 400, 300), Box(150, 100, 250, 200)}, {0, 0, 400, 300}}; }
Region TwoIslands() { return {{Box(0, 0, 200, 200), Box(400, 0, 600, 200)}, {0, 0, 600, 200}}; }

// One closed outline contour per node list.
std::vector<FillContour> OutlineContours(const std::vector<std::vector<Node>>& region) {
    std::vector<FillContour> contours;
    for (const auto& c : region) {
        FillContour fc;
        fc.count = static_cast<int>(c.size());
        contours.push_back(fc);
    }
    return contours;
}

struct FillRun {
    std::vector<double> buf = std::vector<double>(1 << 19);
    std::vector<EnginePoint> pts;
    std::vector<FillContour> contours;
    FillRegionParams params;
    CRegionFillEngine engine;
    std::vector<EnginePoint> out;

    FillRun(const Region& region, int mode, int inset = 5) {
        pts = Outline(region.contours);
        contours = OutlineContours(region.contours);
        params.rowSpacing = 10;
        params.minStep = 0;
        params.maxStep = 60;
        params.borderType = 3;
        params.travelStep = 10;
        params.travelInset = 2;
        params.underlayMode = mode;
        params.underlayRowSpacing = 30;
        params.underlayStep = 20;
        params.underlayInset = inset;
        params.start = POINT{region.bounds.left, region.bounds.top};
        params.end = POINT{region.bounds.right, region.bounds.bottom};
    }
    int Run() {
        engine.Setup(pts.data(), contours.data(), static_cast<int>(contours.size()), &params, buf.data(),
                     static_cast<int>(buf.size() * sizeof(double)));
        int count = 0;
        EnginePoint* p = engine.Run(count);
        out.assign(p, p + (p ? count : 0));
        return count;
    }
    int FirstRowEnd(int from = 0) const {
        for (int i = from; i < static_cast<int>(out.size()); ++i)
            if (out[i].code == kRowLow || out[i].code == kRowHigh) return i;
        return -1;
    }
};

bool Within(const EnginePoint& p, const RECT& r, int slack) {
    return p.x >= r.left - slack && p.x <= r.right + slack && p.y >= r.top - slack && p.y <= r.bottom + slack;
}

double Distance(const EnginePoint& a, const EnginePoint& b) {
    return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

TEST(RegionFillUnderlay, ModesZeroAndOutsideTheRangeLayThePlainFill) {
    for (const Region& region : {HoledRectangle(), TwoIslands()}) {
        FillRun plain(region, 0), other(region, 6);
        ASSERT_GT(plain.Run(), 0) << plain.engine.m_szError;
        ASSERT_EQ(other.Run(), static_cast<int>(plain.out.size()));
        for (std::size_t i = 0; i < plain.out.size(); ++i) {
            EXPECT_EQ(other.out[i].x, plain.out[i].x) << i;
            EXPECT_EQ(other.out[i].y, plain.out[i].y) << i;
            EXPECT_EQ(other.out[i].code, plain.out[i].code) << i;
        }
    }
}

TEST(RegionFillUnderlay, GridOnTwoIslandsLaysEachIslandsGridBeforeItsRows) {
    FillRun grid(TwoIslands(), 1), plain(TwoIslands(), 0);
    ASSERT_GT(grid.Run(), 0) << grid.engine.m_szError;
    ASSERT_GT(plain.Run(), 0);
    // The output visits the first island completely, then the second; each
    // island begins with a long run of travel points (its grid) before its
    // first row, which the plain fill does not have.
    auto island = [](const EnginePoint& p) { return p.x < 300 ? 0 : 1; };
    int switches = 0;
    for (std::size_t i = 1; i < grid.out.size(); ++i) switches += island(grid.out[i]) != island(grid.out[i - 1]);
    EXPECT_EQ(switches, 1);
    int second = 0;
    while (island(grid.out[second]) == 0) ++second;
    const int firstRows = grid.FirstRowEnd(0), secondRows = grid.FirstRowEnd(second);
    ASSERT_GT(firstRows, 0);
    ASSERT_GT(secondRows, second);
    EXPECT_LT(firstRows, second);
    const int plainFirst = plain.FirstRowEnd(0);
    EXPECT_GT(firstRows, plainFirst + 20);
    EXPECT_GT(secondRows - second, 20);
    for (int i = 0; i < firstRows; ++i) EXPECT_EQ(grid.out[i].code, 255) << i;
    for (int i = second; i < secondRows; ++i) EXPECT_EQ(grid.out[i].code, 255) << i;
}

TEST(RegionFillUnderlay, EveryModeGeneratesWithinTheOutline) {
    for (int mode = 1; mode <= 5; ++mode) {
        for (const Region& region : {HoledRectangle(), TwoIslands()}) {
            FillRun plain(region, 0), run(region, mode);
            ASSERT_GT(plain.Run(), 0);
            ASSERT_GT(run.Run(), static_cast<int>(plain.out.size())) << "mode " << mode << run.engine.m_szError;
            for (const EnginePoint& p : run.out) ASSERT_TRUE(Within(p, region.bounds, 1)) << "mode " << mode;
            // The top rows come after the route's underlay.
            EXPECT_GT(run.FirstRowEnd(), plain.FirstRowEnd()) << "mode " << mode;
        }
    }
}

TEST(RegionFillUnderlay, TieInGoesToTheFirstGridPassOrToTheTopRows) {
    const LockStitchRequest lock = {2, 2, 10.0, 1};  // run tie-off and tie-in
    FillRun grid(HoledRectangle(), 1), edge(HoledRectangle(), 2);
    grid.params.lock = lock;
    edge.params.lock = lock;
    ASSERT_GT(grid.Run(), 0) << grid.engine.m_szError;
    ASSERT_GT(edge.Run(), 0) << edge.engine.m_szError;
    constexpr int kTieIn = 6;
    // Grid: the tie-in lies where the first grid pass begins, far from the
    // top rows that follow the grids.
    const int gridRows = grid.FirstRowEnd();
    EXPECT_LE(Distance(grid.out[0], grid.out[kTieIn]), 2 * lock.length + 1);
    EXPECT_GT(gridRows, kTieIn + 20);
    // Edge: the top rows of the first route lay it, at their entry.
    ASSERT_TRUE(edge.engine.m_tieIn.done);
    EXPECT_EQ(edge.out[0].x, edge.engine.m_tieIn.entry.x);
    EXPECT_EQ(edge.out[0].y, edge.engine.m_tieIn.entry.y);
    // The tie-off follows the last route's top rows.
    for (FillRun* run : {&grid, &edge}) {
        ASSERT_TRUE(run->engine.m_tieOff.done);
        int lastRow = -1;
        for (int i = 0; i < static_cast<int>(run->out.size()); ++i)
            if (run->out[i].code == kRowLow || run->out[i].code == kRowHigh) lastRow = i;
        ASSERT_GE(lastRow, 0);
        const EnginePoint& end = run->out.back();
        EXPECT_LE(Distance(end, run->out[lastRow]), 4 * lock.length + 1);
    }
}

// ---------------------------------------------------------------------------
// Edge run

struct EdgeRun {
    std::vector<double> buf = std::vector<double>(1 << 18);
    std::vector<EnginePoint> pts;
    std::vector<FillContour> contours;
    FillRegionParams params;
    CRegionFillEngine engine;
    std::vector<EnginePoint> out;

    EdgeRun(const std::vector<std::vector<Node>>& region, POINT start, int inset, int tieIn) {
        pts = Outline(region);
        contours = OutlineContours(region);
        params.rowSpacing = 10;
        params.maxStep = 1000;
        params.travelStep = 10;
        params.underlayStep = 15;
        params.underlayInset = inset;
        params.start = start;
        params.lock.tieInType = tieIn;
        engine.Setup(pts.data(), contours.data(), static_cast<int>(contours.size()), &params, buf.data(),
                     static_cast<int>(buf.size() * sizeof(double)));
        engine.SetUnderlayKind(2);
        engine.SetNestMode(2);
        int count = 0;
        EnginePoint* p = engine.Run(count);
        out.assign(p, p + (p ? count : 0));
    }
};

// Distance of a point from the nearest side of an axis-aligned box.
double FromBoxSides(const EnginePoint& p, const RECT& r) {
    const double dx = std::min(std::abs(p.x - r.left), std::abs(p.x - r.right));
    const double dy = std::min(std::abs(p.y - r.top), std::abs(p.y - r.bottom));
    const bool insideX = p.x >= r.left && p.x <= r.right, insideY = p.y >= r.top && p.y <= r.bottom;
    if (insideX && insideY) return std::min(dx, dy);
    return std::hypot(insideX ? 0.0 : dx, insideY ? 0.0 : dy);
}

TEST(RegionFillEdgeRun, RunsOnceAroundFromTheNearestContourPoint) {
    EdgeRun run({Box(0, 0, 300, 200)}, POINT{310, 95}, 0, 0);
    ASSERT_GT(run.out.size(), 20u) << run.engine.m_szError;
    for (const EnginePoint& p : run.out) {
        EXPECT_EQ(p.code, 255);
        EXPECT_EQ(p.code2, 1);
    }
    EXPECT_EQ(run.out.front().x, 310);
    EXPECT_EQ(run.out.front().y, 95);
    // After the travel to the contour every point lies on it, and the run
    // ends where it joined it.
    const EnginePoint& joined = run.out[1];
    EXPECT_EQ(joined.x, 300);
    EXPECT_EQ(run.out.back().x, joined.x);
    EXPECT_EQ(run.out.back().y, joined.y);
    for (std::size_t i = 1; i < run.out.size(); ++i) EXPECT_LE(FromBoxSides(run.out[i], {0, 0, 300, 200}), 1.0) << i;
}

TEST(RegionFillEdgeRun, InsetMovesTheRunsIntoTheRegion) {
    const RECT outer = {0, 0, 3000, 2000}, hole = {1000, 700, 1600, 1300};
    // Started in the middle of a side (a vertical one: horizontal edges keep
    // only their ends among the contour's points): every piece of the run
    // then begins and ends away from the outline's corners.
    EdgeRun run({Box(0, 0, 3000, 2000), Box(1000, 700, 1600, 1300)}, POINT{0, 1000}, 30, 0);
    ASSERT_GT(run.out.size(), 50u) << run.engine.m_szError;
    int onHole = 0;
    for (std::size_t i = 1; i < run.out.size(); ++i) {
        const EnginePoint& p = run.out[i];
        const double a = FromBoxSides(p, outer), b = FromBoxSides(p, hole);
        const bool inHole = p.x > hole.left && p.x < hole.right && p.y > hole.top && p.y < hole.bottom;
        EXPECT_FALSE(inHole) << i;
        // On the links between the outline and the hole the run crosses the
        // band; everywhere else it keeps 30 units (0.3 mm) from a side.
        if (std::abs(a - 30) <= 10 || std::abs(b - 30) <= 10) {
            onHole += std::abs(b - 30) <= 10;
            continue;
        }
        // At a corner the run's stitch cuts across it before the offset,
        // so the offset corner comes a little nearer the sides.
        EXPECT_TRUE(p.x > outer.left + 15 && p.x < outer.right - 15 && p.y > outer.top + 15 && p.y < outer.bottom - 15)
            << i << ": " << p.x << ", " << p.y;
    }
    EXPECT_GT(onHole, 20);
}

TEST(RegionFillEdgeRun, WithATieInNothingTravelsFromTheStart) {
    EdgeRun run({Box(0, 0, 300, 200)}, POINT{310, 95}, 0, 2);
    ASSERT_FALSE(run.out.empty());
    EXPECT_NE(run.out.front().x, 310);
}

TEST(RegionFillEdgeRun, HolesInOuterContourOrderAfterTheStart) {
    // One hole by the middle of the left side, one by the middle of the
    // right: from opposite corners the walk along the outline meets them in
    // opposite order, whichever way the outline runs and wherever it starts.
    const std::vector<std::vector<Node>> region = {Box(0, 0, 1000, 1000), Box(50, 450, 150, 550),
                                                   Box(850, 450, 950, 550)};
    auto holeOrder = [&](POINT start) {
        EdgeRun run(region, start, 0, 0);
        std::vector<int> order;
        for (const EnginePoint& p : run.out) {
            const int hole = p.x >= 50 && p.x <= 150 && p.y >= 450 && p.y <= 550     ? 0
                             : p.x >= 850 && p.x <= 950 && p.y >= 450 && p.y <= 550 ? 1
                                                                                     : -1;
            if (hole >= 0 && (order.empty() || order.back() != hole)) order.push_back(hole);
        }
        return order;
    };
    const std::vector<int> fromTopLeft = holeOrder(POINT{0, 0}), fromBottomRight = holeOrder(POINT{1000, 1000});
    ASSERT_EQ(fromTopLeft.size(), 2u);
    ASSERT_EQ(fromBottomRight.size(), 2u);
    EXPECT_EQ(fromTopLeft[0], fromBottomRight[1]);
    EXPECT_EQ(fromTopLeft[1], fromBottomRight[0]);
}

// ---------------------------------------------------------------------------
// Nested walk step

struct LevelUnit {
    std::vector<double> buf = std::vector<double>(1 << 14);
    std::vector<EnginePoint> crossings;
    std::vector<ScanLine> rows;
    UnitRegion unit = {};
    CRegionFillEngine e;

    explicit LevelUnit(std::vector<ScanLine> levels) : rows(std::move(levels)) {
        for (int y = 0; y < 40; ++y) crossings.emplace_back(0, y, 0);
        for (int y = 0; y < 40; ++y) crossings.emplace_back(100, y, 0);
        unit.a0 = 0;
        unit.a1 = 39;
        unit.b0 = 40;
        unit.b1 = 79;
        e.ArenaInit(buf.data(), buf.size() * sizeof(double));
        e.m_pCrossings = crossings.data();
        e.m_nCrossingCount = static_cast<int>(crossings.size());
        e.m_pUnits = &unit;
        e.m_nUnitCount = 1;
        e.m_pRows = rows.data();
        e.m_nRowCount = static_cast<int>(rows.size());
        e.SetNestMode(2);
        e.m_nCurUnit = 0;
        e.m_nFirstLevel = e.FindScanLevel(0, -1);
        e.m_nLastLevel = e.FindScanLevel(39, -1);
    }
};

TEST(RegionFillNestedStep, RowsOnlyOnLaidLevels) {
    LevelUnit u({{0, 0}, {8, 1}, {16, 1}, {24, 1}, {32, 1}, {39, 0}});
    EXPECT_EQ(u.e.CountUnitRows(0), 6);  // even: the start direction is f
    EXPECT_EQ(u.e.CountRowLevels(0, 39), 6);
    EXPECT_EQ(u.e.CountRowLevels(10, 30), 2);
    u.e.m_nRowDir = 0;
    u.e.EmitLevelRowsFromFirst(0);
    std::vector<EnginePoint> rows;
    for (int i = 0; i < u.e.m_nOutUsed; ++i)
        if (u.e.m_pOutPoints[i].code2 == 0) rows.push_back(u.e.m_pOutPoints[i]);
    ASSERT_EQ(rows.size(), 8u);
    const int levels[] = {8, 16, 24, 32};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(rows[2 * r].y, levels[r]);
        EXPECT_EQ(rows[2 * r + 1].y, levels[r]);
        // Alternating: A to B, then B to A.
        EXPECT_EQ(rows[2 * r].x, r % 2 ? 100 : 0) << r;
        EXPECT_EQ(rows[2 * r + 1].x, r % 2 ? 0 : 100) << r;
    }
}

TEST(RegionFillNestedStep, MissingBoundaryLevelCountsNoRows) {
    LevelUnit missing({{0, 0}, {8, 1}, {16, 1}});
    EXPECT_EQ(missing.e.CountUnitRows(0), 0);
    LevelUnit auxiliary({{0, 1}, {8, 0}, {16, 1}, {39, 1}});
    EXPECT_EQ(auxiliary.e.CountUnitRows(0), 3);
}

// The first pair (by a's index, then b's) at the least city-block
// distance, looking at every pair.
void ExpectFirstClosestPair(const std::vector<EnginePoint>& a, const std::vector<EnginePoint>& b,
                            const std::string& what) {
    const int na = static_cast<int>(a.size()), nb = static_cast<int>(b.size());
    int wantA = 0, wantB = 0;
    long long best = -1;
    for (int i = 0; i < na; ++i)
        for (int j = 0; j < nb; ++j) {
            const long long d = std::llabs(static_cast<long long>(a[i].x) - b[j].x) +
                                std::llabs(static_cast<long long>(a[i].y) - b[j].y);
            if (best < 0 || d < best) {
                best = d;
                wantA = i;
                wantB = j;
            }
        }
    int ia = -1, ib = -1;
    CRegionFillEngine::FindClosestPointPair(a.data(), na, b.data(), nb, ia, ib);
    EXPECT_EQ(wantA, ia) << what;
    EXPECT_EQ(wantB, ib) << what;
}

struct Lcg {
    unsigned seed;
    int operator()(int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(n));
    }
};

// The edge run leaves the outer contour at the first pair (by the outer
// point, then the hole's) at the least city-block distance: point sets on a
// coarse lattice, so that many pairs tie, against every pair looked at.
TEST(EdgeRunClosestPair, FirstPairAtTheLeastDistance) {
    Lcg next{2024};
    for (int round = 0; round < 200; ++round) {
        const int na = 1 + next(60), nb = 1 + next(40), spread = 2 + next(30);
        std::vector<EnginePoint> a(static_cast<std::size_t>(na)), b(static_cast<std::size_t>(nb));
        for (EnginePoint& p : a) p.Set(next(spread) * 10 - 100, next(spread) * 10, 0);
        for (EnginePoint& p : b) p.Set(next(spread) * 10, next(spread) * 10 - 50, 0);
        ExpectFirstClosestPair(a, b, "round " + std::to_string(round));
    }
}

// Contours as the fill hands them over, long enough to be looked at run by
// run: a square's outline walked in steps against round holes placed all
// over it (inside, touching, outside), with points snapped to a lattice so
// that pairs tie, and a few strays thrown in out of order.
TEST(EdgeRunClosestPair, ContoursOfManyPointsAgainstEveryPair) {
    Lcg next{77};
    const double twoPi = 2.0 * std::acos(-1.0);
    for (int round = 0; round < 60; ++round) {
        const int side = 2000 + next(4000), step = 7 + next(60), snap = 1 + next(40);
        std::vector<EnginePoint> outer;
        auto snapped = [snap](double v) { return static_cast<int>(std::lround(v / snap)) * snap; };
        for (int t = 0; t < 4 * side; t += step) {
            const int k = t / side, r = t % side;
            const int x = k == 0 ? r : k == 1 ? side : k == 2 ? side - r : 0;
            const int y = k == 0 ? 0 : k == 1 ? r : k == 2 ? side : side - r;
            outer.emplace_back(snapped(x), snapped(y), 0);
        }
        const int strays = next(5);
        for (int s = 0; s < strays; ++s)
            outer.insert(outer.begin() + next(static_cast<int>(outer.size())),
                         EnginePoint(next(side), next(side), 0));
        const int points = 3 + next(400);
        const double radius = 20 + next(side / 3);
        const int cx = next(side + 800) - 400, cy = next(side + 800) - 400;
        std::vector<EnginePoint> hole;
        for (int i = 0; i < points; ++i)
            hole.emplace_back(snapped(cx + radius * std::cos(twoPi * i / points)),
                              snapped(cy + radius * std::sin(twoPi * i / points)), 0);
        ExpectFirstClosestPair(outer, hole, "round " + std::to_string(round));
        ExpectFirstClosestPair(hole, outer, "swapped, round " + std::to_string(round));
    }
}

}  // namespace

}  // namespace test_file_engines_regionfill_underlay_test
