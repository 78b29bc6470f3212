/*
 * Drives CRegionFillEngine stage by stage and checks what each stage leaves behind: unit regions
 * cut from contours, neighbour lists, a visiting order, one route per component, then rows,
 * travels and lock stitches. The Engine fixture owns the arena memory and its Units method runs
 * the first stages, while Walk adds the routes and the laying of rows. The stages share state
 * through the engine's fields, so units come before routes and routes before the walk; some tests
 * fill these fields by hand to run one method alone. A failure shows as false from Guarded, with
 * the code in m_nExitCode and the text in m_szError.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engines/regionfill.h"
#include "tests/engines/regionfill_testing.h"

namespace test_file_engines_regionfill_walk_test {

namespace {

using regionfill_testing::Box;
using regionfill_testing::Node;
using regionfill_testing::Outline;

// A comb: a back along the bottom and teeth pointing up.
std::vector<Node> Comb(int teeth) {
    // Teeth and gaps are both 10 wide and the back is 40 high. Two teeth give (0,0) (30,0)
    // (30,100) (20,100) (20,40) (10,40) (10,100) (0,100), so the nodes run from the rightmost
    // tooth to the left.
    std::vector<Node> c = {{0, 0}, {teeth * 20 - 10, 0}};
    for (int t = teeth - 1; t >= 0; --t) {
        c.push_back({t * 20 + 10, 100});
        c.push_back({t * 20, 100});
        // The leftmost tooth has no gap on its left. Its top left corner (0,100) is the last node
        // and lies right above the first one.
        if (t > 0) {
            c.push_back({t * 20, 40});
            c.push_back({t * 20 - 10, 40});
        }
    }
    return c;
}

// Arena and engine belong together: buf is declared first, so it is built before e and destroyed
// after it, while e works inside its bytes. Make an Engine in place rather than copying one, since
// a copied e would still refer to the buffer of its source.
struct Engine {
    std::vector<BYTE> buf;
    CRegionFillEngine e;
    explicit Engine(std::size_t size = 1 << 20) : buf(size) { e.ArenaInit(buf.data(), buf.size()); }

    // Crossings on levels half a spacing apart and on the horizontal edges,
    // then the unit regions.
    bool Units(const std::vector<std::vector<Node>>& contours, int spacing = 10) {
        // With the reference at 5 and a spacing of 10 the levels fall on 0, 5, 10 and so on, which
        // gives 21 levels over a height of 100. Expected counts and levels in the tests below
        // depend on this pair of values.
        e.m_nRefY = 5;
        std::vector<EnginePoint> pts = Outline(contours);
        return e.Guarded([&] {
            // A result of zero or less leaves nothing to cut into units, so it counts as a failure
            // of the whole build. The neighbour lists come last because they need the units and
            // their count.
            if (e.BuildScanCrossings(pts.data(), static_cast<int>(pts.size()), spacing) <= 0) e.Fail(10);
            e.m_nUnitCount = e.BuildUnitRegions();
            e.BuildNeighbourLists();
        });
    }
    int Level(int crossing) const { return e.m_pCrossings[crossing].y; }
    int X(int crossing) const { return e.m_pCrossings[crossing].x; }
    // Units as "x0-x1@yfirst..ylast" (outer ends of the first row).
    std::string Describe(int u) const {
        // a0 and b0 are the two ends of the first row and a1 is the A end of the last one. They
        // are indices into m_pCrossings, not coordinates, hence the lookups through X and Level.
        const UnitRegion& r = e.m_pUnits[u];
        return std::to_string(X(r.a0)) + "-" + std::to_string(X(r.b0)) + "@" + std::to_string(Level(r.a0)) + ".." +
               std::to_string(Level(r.a1));
    }
    // Looks a unit up by its shape, so that the tests need not know how the engine numbers its
    // units. Gives -1 when no unit matches, which is not an index into m_pUnits.
    int Find(const std::string& d) const {
        for (int u = 0; u < e.m_nUnitCount; ++u)
            if (Describe(u) == d) return u;
        return -1;
    }
    // Returns a copy, so a test can sort the list without changing the engine's own order.
    std::vector<int> Neighbours(int u) const {
        const UnitRegion& r = e.m_pUnits[u];
        return std::vector<int>(r.neighbours, r.neighbours + r.neighbourCount);
    }
};

// ---------------------------------------------------------------------------
// Unit regions

TEST(RegionFillUnits, ShapesSplitIntoBands) {
    struct Row {
        const char* name;
        std::vector<std::vector<Node>> contours;
        std::vector<std::string> units;  // "x0-x1@first..last"
    };
    // A unit ends where the number of spans on a level changes. The hole from 40 to 60 splits the
    // square into a full band, two side pieces and another full band, four units. The U has three,
    // because its arms run to the top and no band closes it.
    const Row rows[] = {
        {"convex square", {Box(0, 0, 100, 100)}, {"0-100@0..100"}},
        {"square hole", {Box(0, 0, 100, 100), Box(40, 40, 60, 60)},
         {"0-100@0..40", "0-40@40..60", "60-100@40..60", "0-100@60..100"}},
        {"U opening upward",
         {{{0, 0}, {100, 0}, {100, 100}, {70, 100}, {70, 40}, {30, 40}, {30, 100}, {0, 100}}},
         {"0-100@0..40", "0-30@40..100", "70-100@40..100"}},
    };
    for (const Row& r : rows) {
        Engine run;
        ASSERT_TRUE(run.Units(r.contours)) << r.name << run.e.m_szError;
        // No two texts within a row are alike, so an equal count together with a hit for each text
        // proves the set of units exactly. Their order stays open.
        ASSERT_EQ(run.e.m_nUnitCount, static_cast<int>(r.units.size())) << r.name;
        std::string all;
        for (int u = 0; u < run.e.m_nUnitCount; ++u) all += run.Describe(u) + " ";
        for (const std::string& d : r.units) EXPECT_GE(run.Find(d), 0) << r.name << " " << d << " in " << all;
    }
}

TEST(RegionFillUnits, HoleSidesTouchTheBandsBelowAndAbove) {
    Engine run;
    ASSERT_TRUE(run.Units({Box(0, 0, 100, 100), Box(40, 40, 60, 60)}));
    const int below = run.Find("0-100@0..40"), left = run.Find("0-40@40..60"), right = run.Find("60-100@40..60"),
              above = run.Find("0-100@60..100");
    // The order inside a neighbour list is not part of what is tested, so both sides are sorted
    // first. Left and right do not list each other, since the hole lies between them.
    auto sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(run.Neighbours(left)), sorted({below, above}));
    EXPECT_EQ(sorted(run.Neighbours(right)), sorted({below, above}));
    EXPECT_EQ(sorted(run.Neighbours(below)), sorted({left, right}));
    EXPECT_EQ(sorted(run.Neighbours(above)), sorted({left, right}));
    // Side 1: the neighbour begins where the unit ends.
    const UnitRegion& b = run.e.m_pUnits[below];
    for (int k = 0; k < b.neighbourCount; ++k) EXPECT_EQ(b.neighbourSides[k], 1);
    const UnitRegion& a = run.e.m_pUnits[above];
    // Side 0 is the opposite case: the left and right pieces end at level 60, where the upper band
    // begins.
    for (int k = 0; k < a.neighbourCount; ++k) EXPECT_EQ(a.neighbourSides[k], 0);
}

TEST(RegionFillUnits, DuplicateRecordsLeaveOne) {
    Engine run;
    ASSERT_TRUE(run.Units({Box(0, 0, 100, 100)}));
    CRegionFillEngine& e = run.e;
    ASSERT_EQ(e.m_nUnitCount, 1);
    UnitRegion* extra = nullptr;
    // RemoveDuplicateUnits takes the units as one array, so the extra record has to lie directly
    // behind unit 0. The assertion after this call makes sure of that before the record is
    // written.
    ASSERT_TRUE(e.Guarded([&] { extra = static_cast<UnitRegion*>(e.Alloc(1, sizeof(UnitRegion))); }));
    ASSERT_EQ(extra, e.m_pUnits + 1);
    // Build again over a fresh array: two equal records follow each other.
    e.m_pUnits[1] = e.m_pUnits[0];
    void* top = e.GetTop();
    int n = 0;
    ASSERT_TRUE(e.Guarded([&] { n = e.RemoveDuplicateUnits(2); }));
    EXPECT_EQ(n, 1);
    // The dropped record also goes back to the arena: the top has to fall by exactly one
    // UnitRegion.
    EXPECT_EQ(static_cast<char*>(top) - static_cast<char*>(e.GetTop()), static_cast<long>(sizeof(UnitRegion)));
}

TEST(RegionFillUnits, ExhaustedArenaFailsCleanly) {
    // The stage at which the memory runs out depends on the size, so either of two exit codes is
    // accepted. What matters is that Guarded returns false instead of the build going on.
    for (std::size_t size : {std::size_t(3000), std::size_t(6000), std::size_t(9000)}) {
        Engine run(size);
        EXPECT_FALSE(run.Units({Box(0, 0, 100, 1000), Box(40, 40, 60, 960)})) << size;
        EXPECT_TRUE(run.e.m_nExitCode == 1 || run.e.m_nExitCode == 2) << size << " " << run.e.m_nExitCode;
    }
}

// ---------------------------------------------------------------------------
// Visiting order over a given adjacency

struct Graph {
    // The engine gets only pointers into these vectors, so they are declared before run and
    // outlive it. lists is a copy of the argument, because the tests may pass a temporary. A
    // copied Graph would still point into the lists of its source.
    std::vector<UnitRegion> units;
    std::vector<std::vector<int>> lists;
    std::vector<std::vector<BYTE>> sides;
    Engine run;
    explicit Graph(const std::vector<std::vector<int>>& adjacency) : units(adjacency.size()), lists(adjacency) {
        for (std::size_t u = 0; u < adjacency.size(); ++u) {
            // sides grows while earlier units already point into it. This holds because a growing
            // outer vector moves its inner vectors, and a moved vector keeps its heap block. The
            // value 1 marks each neighbour as beginning where the unit ends.
            sides.emplace_back(adjacency[u].size(), 1);
            units[u] = UnitRegion{0, 0, 0, 0, 0, static_cast<int>(adjacency[u].size()), lists[u].data(),
                                  sides[u].data()};
        }
        // No contour is scanned here, so there are no crossings behind these units. Only methods
        // that work on the adjacency alone can be called on such an engine.
        run.e.m_pUnits = units.data();
        run.e.m_nUnitCount = static_cast<int>(units.size());
    }
};

TEST(RegionFillOrder, GreedyOrderWithDeadEnds) {
    struct Row {
        const char* name;
        std::vector<std::vector<int>> adjacency;
        int start, end;
        std::vector<int> order;
    };
    // An order names each unit once and closes with the end unit if one is given, but it need not
    // open with the start: from 1 to 2 the chain gives 0, 1, 2. Units next to each other in the
    // order need not touch either. In 0, 2, 1 the first two meet only through unit 1, and in the
    // star the arms 1 and 2 meet only through unit 0.
    const Row rows[] = {
        {"one unit", {{}}, 0, 0, {0}},
        {"chain 0 to 2", {{1}, {0, 2}, {1}}, 0, 2, {0, 1, 2}},
        {"chain 1 to 2", {{1}, {0, 2}, {1}}, 1, 2, {0, 1, 2}},
        {"chain 0 to 1", {{1}, {0, 2}, {1}}, 0, 1, {0, 2, 1}},
        {"star, no end", {{1, 2, 3}, {0}, {0}, {0}}, 0, -1, {1, 2, 0, 3}},
    };
    for (const Row& r : rows) {
        Graph g(r.adjacency);
        CRegionFillEngine& e = g.run.e;
        int ok = 0;
        int* order = nullptr;
        const int n = e.m_nUnitCount;
        ASSERT_TRUE(e.Guarded([&] { order = e.SearchVisitingOrder(nullptr, n, r.start, r.end, ok); })) << r.name;
        EXPECT_EQ(ok, 1) << r.name;
        // order has no length of its own; it holds one entry per unit, so n bounds the read.
        EXPECT_EQ(std::vector<int>(order, order + n), r.order) << r.name;
    }
}

TEST(RegionFillOrder, NoOrderFailsWithItsText) {
    Graph g({{}, {}});  // two units that never meet
    CRegionFillEngine& e = g.run.e;
    int ok = 0;
    EXPECT_FALSE(e.Guarded([&] { e.SearchVisitingOrder(nullptr, 2, 0, -1, ok); }));
    // The number in the text is not the exit code: the text carries 20 while m_nExitCode is 3.
    // Both are checked, so changing one does not go unnoticed.
    EXPECT_EQ(e.m_nExitCode, 3);
    EXPECT_STREQ(e.m_szError, "\nCann't be mined!!\nExit_Code=20\n");
}

TEST(RegionFillOrder, PathsAndComponents) {
    // Two components: the chain 0, 1, 2 and the pair 3, 4.
    Graph g({{1}, {0, 2}, {1}, {4}, {3}});
    CRegionFillEngine& e = g.run.e;
    int path[5] = {};
    int n = 0;
    ASSERT_TRUE(e.Guarded([&] { n = e.FindPath(5, nullptr, 0, 1, path, true); }));
    // The result counts the units on the path with both ends, so direct neighbours give 2 and a
    // path over one unit between gives 3. When the ends lie in different components it is -1.
    EXPECT_EQ(n, 2);
    ASSERT_TRUE(e.Guarded([&] { n = e.FindPath(5, nullptr, 0, 2, path, true); }));
    ASSERT_EQ(n, 3);
    EXPECT_EQ(std::vector<int>(path, path + 3), (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(e.Guarded([&] { n = e.FindPath(5, nullptr, 0, 3, path, true); }));
    EXPECT_EQ(n, -1);
    int components = 0, reach = 0, count = 0;
    int* members = nullptr;
    ASSERT_TRUE(e.Guarded([&] {
        components = e.CountComponents();
        // Packs two answers into one number: 1 for reaching unit 0 makes the tens digit and 0 for
        // unit 4 the ones digit, so 10 is the only right result.
        reach = e.IsReachable(2, 0) * 10 + e.IsReachable(2, 4);
        members = e.CollectComponent(4, count);
    }));
    EXPECT_EQ(components, 2);
    EXPECT_EQ(reach, 10);
    // The members come in rising unit number, although the search was asked to begin at 4.
    EXPECT_EQ(std::vector<int>(members, members + count), (std::vector<int>{3, 4}));
}

// ---------------------------------------------------------------------------
// Component routes

struct RouteRow {
    const char* name;
    std::vector<std::vector<Node>> islands;
    POINT start, end;
    std::vector<int> firstX;  // left x of each route's first unit, in chain order
};

TEST(RegionFillRoutes, IslandsAreChainedFromStartToEnd) {
    // In the second row start and end both lie in the left island. The right island still needs a
    // route, so the chain ends there. In the third row the start fixes B as first and the end
    // fixes C as last, which leaves A for the middle: 200, 0, 400.
    const RouteRow rows[] = {
        {"one piece", {Box(0, 0, 100, 100)}, {0, 0}, {100, 100}, {0}},
        {"end moves to the other island", {Box(0, 0, 100, 100), Box(200, 0, 300, 100)}, {0, 0}, {50, 50}, {0, 200}},
        {"B, then A, then C",
         {Box(0, 0, 100, 100), Box(200, 0, 300, 100), Box(400, 0, 500, 100)},
         {250, 50},
         {450, 50},
         {200, 0, 400}},
    };
    for (const RouteRow& r : rows) {
        Engine run;
        // Both points have to be set before BuildRoutesFromEnds, which chooses the chain from
        // them.
        run.e.m_ptStart = r.start;
        run.e.m_ptEnd = r.end;
        ASSERT_TRUE(run.Units(r.islands)) << r.name;
        CRegionFillEngine& e = run.e;
        ASSERT_TRUE(e.Guarded([&] { e.BuildRoutesFromEnds(); })) << r.name << e.m_szError;
        ASSERT_EQ(e.m_nComponentCount, static_cast<int>(r.firstX.size())) << r.name;
        for (int k = 0; k < e.m_nComponentCount; ++k) {
            const ComponentRoute& c = e.m_pComponents[k];
            // c.units maps a route's own unit numbers to those of the engine. With a single
            // component it is null, and MapIndex then has to return the index itself, here unit 0.
            EXPECT_EQ(run.X(e.m_pUnits[CRegionFillEngine::MapIndex(c.units, 0)].a0), r.firstX[k]) << r.name << k;
            ASSERT_NE(c.order, nullptr) << r.name;
        }
        if (r.firstX.size() == 1) {
            EXPECT_EQ(e.m_pComponents[0].units, nullptr) << r.name;
        }
        // Consecutive routes meet at the closest crossings of the two pieces.
        for (int k = 1; k < e.m_nComponentCount; ++k) {
            EXPECT_EQ(e.m_pComponents[k - 1].end.x, e.m_pComponents[k - 1].exitCrossing.x) << r.name;
            EXPECT_EQ(e.m_pComponents[k].start.x, e.m_pComponents[k].entryCrossing.x) << r.name;
        }
        // Only joins between pieces take their x from a crossing. The outer start stays where the
        // caller put it.
        EXPECT_EQ(e.m_pComponents[0].start.x, r.start.x) << r.name;
    }
}

TEST(RegionFillRoutes, StartOnACrossingTakesItsUnit) {
    Engine run;
    ASSERT_TRUE(run.Units({Box(0, 0, 100, 100), Box(40, 40, 60, 60)}));
    CRegionFillEngine& e = run.e;
    const int right = run.Find("60-100@40..60");
    // Picks the crossing one row inside the unit on its A side, for this unit at x 60 and level
    // 45. The rows at 40 and 60 border on other units, so a point there would not name this one
    // alone. The sign is needed because the A side may run up or down through the crossing
    // numbers.
    const int c = e.m_pUnits[right].a0 + (e.m_pUnits[right].a1 > e.m_pUnits[right].a0 ? 1 : -1);
    int crossing = -1, unit = -1;
    ASSERT_TRUE(e.Guarded([&] { unit = e.FindNearestUnit(run.X(c), run.Level(c), crossing); }));
    EXPECT_EQ(unit, right);
    EXPECT_EQ(crossing, c);
}

// ---------------------------------------------------------------------------
// Row lookups

TEST(RegionFillRows, TravelXOnARow) {
    struct Row {
        const char* name;
        int nest, inset, xa, xb, lastX;  // lastX < 0: empty output
        int want;
    };
    // The margin at each end is the nest offset plus the inset. On 0 to 20 with 4 and 2 this gives
    // 6 on the left and 20 - 6 = 14 on the right. A row shorter than two margins yields its middle
    // in whole numbers: 0 to 7 gives 3. Otherwise the end nearer to the last output point wins,
    // and the left one on a tie or with no output.
    const Row rows[] = {
        {"narrower than twice the inset", 0, 6, 0, 10, -1, 5},
        {"nearer the right end", 0, 3, 0, 10, 9, 7},
        {"nearer the left end", 0, 3, 0, 10, 1, 3},
        {"tie takes the left end", 0, 3, 0, 10, 5, 3},
        {"empty output", 0, 3, 0, 10, -1, 3},
        {"nest offset, left", 4, 2, 0, 20, 0, 6},
        {"nest offset, right", 4, 2, 0, 20, 20, 14},
        {"nest offset on a short row", 4, 2, 0, 7, -1, 3},
    };
    for (const Row& r : rows) {
        Engine run;
        CRegionFillEngine& e = run.e;
        e.m_nNestOffset = r.nest;
        e.m_nTravelInset = r.inset;
        EnginePoint last;
        last.Set(r.lastX, 0, 0);
        // The previous point is read from the output array, so a single local point plays the
        // whole output here. With a negative lastX the array stays empty.
        if (r.lastX >= 0) {
            e.m_pOutPoints = &last;
            e.m_nOutUsed = 1;
        }
        EXPECT_EQ(e.RowTravelX(r.xa, r.xb), r.want) << r.name;
        // last is destroyed before run, so the engine must not keep its address.
        e.m_pOutPoints = nullptr;
    }
}

TEST(RegionFillRows, ScanLevelLookups) {
    Engine run;
    CRegionFillEngine& e = run.e;
    ScanLine rows[] = {{5, 1}, {15, 1}, {25, 1}, {35, 1}};
    e.m_pRows = rows;
    e.m_nRowCount = 4;
    // Only an exact level counts: 20 lies between two rows and gives -1, not the nearest row. The
    // second argument is the row to begin from; -1 means none, and the answer may lie on either
    // side of it.
    EXPECT_EQ(e.FindScanLevel(20, -1), -1);
    EXPECT_EQ(e.FindScanLevel(25, -1), 2);
    EXPECT_EQ(e.FindScanLevel(35, 2), 3);
    EXPECT_EQ(e.FindScanLevel(5, 1), 0);
    EXPECT_EQ(e.FindScanLevelBelow(5, 3), 0);
    // The search above row 0 does not look at row 0 itself, so level 5 is not found although that
    // row has it.
    EXPECT_EQ(e.FindScanLevelAbove(5, 0), -1);
    // With no rows even a starting row of 0 is out of range, so the count has to be checked before
    // the array is read.
    e.m_nRowCount = 0;
    EXPECT_EQ(e.FindScanLevel(5, 0), -1);
    e.m_pRows = nullptr;
}

TEST(RegionFillRows, TravelAcrossAUnitKeepsItsSpacing) {
    Engine run;
    ASSERT_TRUE(run.Units({Box(0, 1, 10, 21)}, 4));  // rows 1, 3 … 21
    CRegionFillEngine& e = run.e;
    ASSERT_EQ(e.m_nUnitCount, 1);
    // The rows are 2 apart, so a step of 5 cannot be met exactly and is rounded up to 6, the next
    // whole number of rows.
    e.m_nTravelStep = 5;
    e.m_nTravelInset = 1;
    const UnitRegion& u = e.m_pUnits[0];
    ASSERT_TRUE(e.Guarded([&] {
        e.m_pOutPoints = static_cast<EnginePoint*>(e.Alloc(0, sizeof(EnginePoint)));
        e.TravelInsideUnit(0, u.a0, u.a1);
    }));
    std::vector<int> levels;
    for (int i = 0; i < e.m_nOutUsed; ++i) levels.push_back(e.m_pOutPoints[i].y);
    std::vector<int> want;
    const int first = run.Level(u.a0), last = run.Level(u.a1);
    // From 1 to 21 this gives 3, 9, 15 and then 19. The travel leaves out the first and last rows
    // themselves, and its final point sits on the row before the last, however short the remaining
    // gap is.
    for (int y = first + 2; y < last - 2; y += 6) want.push_back(y);
    want.push_back(last - 2);
    EXPECT_EQ(levels, want);
    for (int i = 0; i < e.m_nOutUsed; ++i) EXPECT_EQ(e.m_pOutPoints[i].code2, CRegionFillEngine::kTravelMark);
}

// The two extra rows past the target row are counted in rows, whichever way
// the unit's A side runs through the crossing numbers (left of a hole they
// rise, right of it they fall): the rows laid last before a travel lose
// their far end at the border, and the extra rows are laid again on the
// way back, so that no row of the exit unit goes missing.
TEST(RegionFillRows, RowsBetweenOvershootOnEitherSide) {
    Engine run;
    ASSERT_TRUE(run.Units({Box(0, 0, 100, 200), Box(40, 40, 60, 160)}));
    CRegionFillEngine& e = run.e;
    struct Row {
        const char* unit;
        bool ascending;  // A1 after A0 in the crossing array
        int overshoot;
        int rows;
    } rows[] = {
        {"0-40@40..160", true, 0, 9},
        {"0-40@40..160", true, 1, 12},
        {"60-100@40..160", false, 0, 9},
        {"60-100@40..160", false, 1, 12},
    };
    for (const Row& r : rows) {
        const int unit = run.Find(r.unit);
        ASSERT_GE(unit, 0) << r.unit;
        const UnitRegion& u = e.m_pUnits[unit];
        ASSERT_EQ(u.a1 > u.a0, r.ascending) << r.unit;
        const int dA = u.a1 > u.a0 ? 1 : -1;
        // From the first row to the row ten rows up.
        const int target = u.a0 + 10 * dA;
        // All cases share one engine, so output and row direction are cleared; otherwise the count
        // and the side a row begins on would carry over from the case before.
        e.m_pOutPoints = nullptr;
        e.m_nOutUsed = 0;
        e.m_nRowDir = 0;
        ASSERT_TRUE(e.Guarded([&] { e.EmitRowsBetween(unit, u.a0, target, r.overshoot); })) << r.unit;
        // Each row adds two points, one for each end.
        EXPECT_EQ(e.m_nOutUsed, 2 * r.rows) << r.unit << " overshoot " << r.overshoot;
    }
}

// ---------------------------------------------------------------------------
// Lock stitches

using Pts = std::vector<POINT>;

// POINT has no comparison of its own, and as text a failed check prints the coordinates.
std::string Text(const Pts& pts) {
    std::string s;
    for (const POINT& p : pts) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

TEST(RegionFillTies, LockPointsOfEachKind) {
    struct Row {
        const char* name;
        int tieIn, tieOff;  // kinds; exactly one is set
        double length;
        int count, inset;
        double minStep;
        POINT a, b, c, d;
        Pts want;
    };
    const POINT e{-5, 0}, x{50, 50};
    // A tie-in begins with the entry point and a tie-off ends with the exit point. The run tie-in
    // goes from the inset 1 out in two steps of 3 to 7 and back. The cross has its centre 1 from
    // the row end, with arms of 0.5 raised to 1. In the back tie-off 0.7 of a quarter turn is 63
    // degrees, which leaves 27 above the exit row: 3 long gives (2.67, 1.36), rounded to (3, 1).
    const Row rows[] = {
        {"run tie-in", 2, 0, 3, 2, 1, 0, {0, 0}, {10, 0}, {0, 2}, {10, 2}, {e, {1, 0}, {4, 0}, {7, 0}, {4, 0}, {1, 0}}},
        {"cross tie-in, arms raised to the minimum stitch", 1, 0, 0.5, 1, 0, 1.0, {0, 0}, {10, 0}, {0, 2}, {10, 2},
         {e, {1, 0}, {1, -1}, {1, 1}, {2, 0}, {0, 0}}},
        {"run tie-off on a short row", 0, 2, 3, 2, 1, 0, {0, 0}, {0, 0}, {0, 2}, {10, 2}, {{0, 0}, {0, 0}, x}},
        // 0.7 of the quarter turn from the adjacent row back toward the exit row
        {"back tie-off", 0, 1, 3, 1, 1, 0, {0, 0}, {10, 0}, {0, 10}, {10, 10}, {{0, 0}, {3, 1}, {0, 0}, x}},
        {"zigzag tie-off", 0, 3, 3, 2, 1, 0, {0, 0}, {40, 0}, {0, 40}, {40, 40},
         // fractions 1/3 (the 1.5 L reach is beyond the band): 0.25-line, 0.5-line, 0.75-line, mid of C and A
         {{13, 30}, {27, 20}, {13, 10}, {0, 20}, x}},
    };
    for (const Row& r : rows) {
        Engine run;
        CRegionFillEngine& e2 = run.e;
        e2.m_lock.tieInType = r.tieIn;
        e2.m_lock.tieOffType = r.tieOff;
        e2.m_lock.length = r.length;
        e2.m_lock.count = r.count;
        e2.m_nTravelInset = r.inset;
        e2.m_dMinStep = r.minStep;
        // Both records are written for each case, but only the one whose flag is 1 may add points,
        // so n is the length of a single lock.
        e2.m_tieIn = {r.tieIn ? 1 : 0, e, r.a, r.b, r.c, r.d};
        e2.m_tieOff = {x, r.tieOff ? 1 : 0, r.a, r.b, r.c, r.d};
        int n = 0;
        ASSERT_TRUE(e2.Guarded([&] {
            e2.m_pOutPoints = static_cast<EnginePoint*>(e2.Alloc(0, sizeof(EnginePoint)));
            n = e2.AddTieStitches();
        })) << r.name;
        Pts got;
        for (int i = 0; i < n; ++i) {
            got.push_back(POINT{e2.m_pOutPoints[i].x, e2.m_pOutPoints[i].y});
            // Lock points carry code 255 for both tie-ins and tie-offs, the entry and exit points
            // included.
            EXPECT_EQ(e2.m_pOutPoints[i].code, 255) << r.name;
        }
        EXPECT_EQ(Text(got), Text(r.want)) << r.name;
    }
}

TEST(RegionFillTies, TieInGoesBeforeTheOutputAndTheFirstRecordStays) {
    Engine run;
    ASSERT_TRUE(run.Units({Box(0, 0, 100, 100)}));
    CRegionFillEngine& e = run.e;
    const UnitRegion& u = e.m_pUnits[0];
    ComponentRoute first = {}, later = {};
    first.start = POINT{-3, 0};
    first.entryIndex = u.a0;
    later.start = POINT{-9, 0};
    later.entryIndex = u.b1;
    e.m_lock.tieInType = 2;
    e.m_lock.length = 3;
    e.m_lock.count = 1;
    int n = 0;
    ASSERT_TRUE(e.Guarded([&] {
        e.RecordTieIn(0, first, 0);
        // The tie-in belongs to the very first entry of the whole fill. A later route must not
        // overwrite it, so the entry has to stay at -3 and not become -9.
        e.RecordTieIn(0, later, 0);
        e.AddEdgePoint(7, 7);
        // Brings the count up to date first, so that the edge point is part of the output that the
        // lock stitches are put in front of.
        e.m_nOutCount = e.m_nOutUsed;
        n = e.AddTieStitches();
    }));
    EXPECT_EQ(e.m_tieIn.entry.x, -3);
    EXPECT_EQ(e.m_tieIn.rowNear.y, run.Level(u.a0));
    EXPECT_EQ(e.m_tieIn.nextNear.y, run.Level(u.a0) + 5);  // the row beside it inside the unit
    ASSERT_GT(n, 1);
    EXPECT_EQ(e.m_pOutPoints[0].x, -3);
    EXPECT_EQ(e.m_pOutPoints[n - 1].x, 7);
}

TEST(RegionFillTies, OneRowUnitAtTheEndOfTheCrossingsReadsNothingOutside) {
    Engine run;
    CRegionFillEngine& e = run.e;
    // The array holds exactly the two crossings of the one row, so stepping to a next row in
    // either direction would leave it at index -1 or 2.
    std::vector<EnginePoint> crossings(2);
    crossings[0].Set(0, 5, 0);
    crossings[1].Set(10, 5, 0);
    UnitRegion unit = {0, 0, 1, 0, 1, 0, nullptr, nullptr};
    e.m_pCrossings = crossings.data();
    e.m_nCrossingCount = 2;
    e.m_pUnits = &unit;
    e.m_nUnitCount = 1;
    ComponentRoute route = {};
    route.entryIndex = route.exitIndex = 1;
    e.RecordTieIn(0, route, 0);
    e.RecordTieOff(0, route, 1);
    // With no second row the unit's only row serves as its own neighbour: near is the crossing at
    // index 1 with x 10, far is the other end with x 0.
    EXPECT_EQ(e.m_tieIn.nextNear.x, 10);
    EXPECT_EQ(e.m_tieOff.nextFar.x, 0);
}

// ---------------------------------------------------------------------------
// The walk

struct RowEnds {
    int y, x0, x1;
};

// Rows of the walk's output: consecutive plain points on one level.
std::vector<RowEnds> RowsOf(const CRegionFillEngine& e) {
    // Works on pairs, so (0,5) (100,5) (100,10) (0,10) gives two rows. The bound i + 1 lets an
    // output of no points or one point yield none.
    std::vector<RowEnds> rows;
    for (int i = 0; i + 1 < e.m_nOutUsed; ++i) {
        const EnginePoint& a = e.m_pOutPoints[i];
        const EnginePoint& b = e.m_pOutPoints[i + 1];
        // A travel point or a change of level means that no row begins at i, so the scan moves on
        // by one point and tries again.
        if (a.code2 || b.code2 || a.y != b.y) continue;
        // Rows are laid in both directions, so the ends are sorted to make x0 the left one.
        rows.push_back({a.y, std::min(a.x, b.x), std::max(a.x, b.x)});
        // Skips the second point of the pair, which would otherwise be taken as the start of
        // another row.
        ++i;
    }
    return rows;
}

bool Walk(Engine& run, const std::vector<std::vector<Node>>& contours, POINT start, POINT end) {
    // Runs all stages up to the laid rows. It returns false if any of them fails, and m_szError
    // then has the reason.
    run.e.m_ptStart = start;
    run.e.m_ptEnd = end;
    run.e.m_nTravelStep = 20;
    if (!run.Units(contours)) return false;
    return run.e.Guarded([&] {
        run.e.BuildRoutesFromEnds();
        run.e.WalkRoutes();
    });
}

TEST(RegionFillWalk, SquareWithAHoleIsCoveredAroundIt) {
    Engine run;
    ASSERT_TRUE(Walk(run, {Box(0, 0, 100, 100), Box(40, 40, 60, 60)}, {0, 0}, {100, 100})) << run.e.m_szError;
    const CRegionFillEngine& e = run.e;
    ASSERT_GT(e.m_nOutUsed, 0);
    EXPECT_EQ(e.m_pOutPoints[0].x, 0);
    EXPECT_EQ(e.m_pOutPoints[0].y, 0);
    const std::vector<RowEnds> rows = RowsOf(e);
    // Levels 40 and 60 are left out of the checks because there a full band meets the pieces
    // beside the hole. The flags gather over all rows of a level, so a row laid twice does no
    // harm.
    for (int y = 5; y < 100; y += 5) {
        bool full = false, left = false, right = false;
        for (const RowEnds& r : rows) {
            if (r.y != y) continue;
            full |= r.x0 == 0 && r.x1 == 100;
            left |= r.x0 == 0 && r.x1 == 40;
            right |= r.x0 == 60 && r.x1 == 100;
        }
        if (y < 40 || y > 60) {
            EXPECT_TRUE(full) << y;
        } else if (y > 40 && y < 60) {
            EXPECT_TRUE(left && right) << y;
        }
    }
    for (const RowEnds& r : rows) {
        if (r.y > 40 && r.y < 60) {
            // x 50 is the middle of the hole, so a row with ends on both sides of it would run
            // straight through.
            EXPECT_FALSE(r.x0 < 50 && r.x1 > 50) << "row across the hole at " << r.y;
        }
    }
}

TEST(RegionFillWalk, OneUnitStartsAtTheRowNearestTheEntry) {
    struct Row {
        const char* name;
        POINT start, end;
        int firstRowY;
    };
    const Row rows[] = {
        {"entry below", {0, 0}, {100, 100}, 0},
        {"entry above", {0, 100}, {100, 0}, 100},
    };
    for (const Row& r : rows) {
        Engine run;
        ASSERT_TRUE(Walk(run, {Box(0, 0, 100, 100)}, r.start, r.end)) << r.name << run.e.m_szError;
        const std::vector<RowEnds> got = RowsOf(run.e);
        ASSERT_FALSE(got.empty()) << r.name;
        EXPECT_EQ(got.front().y, r.firstRowY) << r.name;
        EXPECT_EQ(got.size(), 21u) << r.name;  // every level 0 … 100 once
    }
}

TEST(RegionFillWalk, StepsToNoNeighbourFail) {
    Engine run;
    ASSERT_TRUE(run.Units({Box(0, 0, 100, 100), Box(40, 40, 60, 60)}));
    CRegionFillEngine& e = run.e;
    ASSERT_TRUE(e.Guarded([&] { e.BuildRoutesFromEnds(); }));
    const int below = run.Find("0-100@0..40"), above = run.Find("0-100@60..100");
    CRegionFillEngine::UnitStep st = {};
    // The upper and lower bands touch only the side pieces, never each other, so prev is no
    // neighbour of unit. next is -1, for no unit at all.
    st.prev = above;
    st.unit = below;
    st.next = -1;
    st.unitCount = e.m_nUnitCount;
    st.route = &e.m_pComponents[0];
    EXPECT_FALSE(e.Guarded([&] { e.UnitRegionBackPoint(st); }));
    EXPECT_EQ(e.m_nExitCode, 9);
    EXPECT_STREQ(e.m_szError, "\nError in UnitRegionBackPoint()!\nExit_Code=9\n");
    // The engine can be used again after a failure: this call replaces the code 9 and its text
    // with its own.
    EXPECT_FALSE(e.Guarded([&] { e.UnitRegionForePoint(&st); }));
    EXPECT_EQ(e.m_nExitCode, 10);
    EXPECT_STREQ(e.m_szError, "\nError in UnitRegionForePoint()!\nExit_Code=10\n");
}

TEST(RegionFillWalk, CombOfTwoHundredTeeth) {
    const int teeth = 200;
    Engine run(std::size_t(16) << 20);
    // The middle of the last tooth, 199 * 20 + 5 = 3985 on a tooth from 3980 to 3990.
    const int endX = (teeth - 1) * 20 + 5;
    ASSERT_TRUE(Walk(run, {Comb(teeth)}, {0, 0}, {endX, 100})) << run.e.m_szError;
    // One unit for each tooth and one for the back.
    EXPECT_EQ(run.e.m_nUnitCount, teeth + 1);
    const std::vector<RowEnds> rows = RowsOf(run.e);
    std::vector<int> toothRows(teeth, 0);
    for (const RowEnds& r : rows)
        if (r.y > 40 && r.x1 - r.x0 == 10 && r.x0 % 20 == 0) ++toothRows[static_cast<std::size_t>(r.x0 / 20)];
    // A tooth has 12 levels above the back, 45 to 100. Only 11 rows are asked for, since one of
    // them may be missing or have another width.
    for (int t = 0; t < teeth; ++t) EXPECT_GE(toothRows[static_cast<std::size_t>(t)], 11) << "tooth " << t;
}

TEST(RegionFillWalk, NestedEnginesMoveRowsInAndRunAlongTheSide) {
    Engine run;
    run.e.SetNestMode(2);
    run.e.SetNestOffset(2);
    run.e.SetUnderlayKind(1);
    run.e.m_dMinStep = 1;
    run.e.m_dMaxStep = 100;
    ASSERT_TRUE(Walk(run, {Box(0, 0, 100, 100)}, {0, 0}, {100, 100})) << run.e.m_szError;
    CRegionFillEngine& e = run.e;
    const std::vector<RowEnds> rows = RowsOf(e);
    // Crossings on every level, rows only on the laid ones (scan-line rows
    // and the unit's two boundary levels).
    ASSERT_LT(rows.size(), 101u);
    // Asks the engine itself how many levels are laid, so the walk and CountRowLevels have to
    // agree on which ones those are.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(e.CountRowLevels(0, 100)));
    for (const RowEnds& r : rows) {
        EXPECT_EQ(r.x0, 2) << r.y;  // both ends moved in by the offset
        EXPECT_EQ(r.x1, 98) << r.y;
    }
    // Rows four levels apart: the run follows side B between them.
    int a0 = 0, b0 = 0, a4 = 0, b4 = 0;
    // Looks up the two ends of a row by its place within unit 0. With a crossing level at each
    // unit of height, 10 and 50 leave room for several travel points at a step of 10.
    e.RowAt(0, 10, a0, b0);
    e.RowAt(0, 50, a4, b4);
    const int before = e.m_nOutUsed;
    e.m_nTravelStep = 10;
    ASSERT_TRUE(e.Guarded([&] { e.RunBetweenRows(a0, b0, a4, b4); })) << e.m_szError;
    ASSERT_GT(e.m_nOutUsed, before);
    // Only the points added by the run are examined. The levels of both rows are excluded, since
    // the rows themselves lie there.
    for (int i = before; i < e.m_nOutUsed; ++i) {
        const EnginePoint& q = e.m_pOutPoints[i];
        EXPECT_EQ(q.x, 98) << i;
        EXPECT_GT(q.y, run.Level(b0)) << i;
        EXPECT_LT(q.y, run.Level(b4)) << i;
        EXPECT_EQ(q.code2, CRegionFillEngine::kTravelMark) << i;
    }
}

}  // namespace

}  // namespace test_file_engines_regionfill_walk_test
