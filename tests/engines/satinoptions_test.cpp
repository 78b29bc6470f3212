/*
 * Checks the options that change a satin column: density profiles, varied rung ends, corners,
 * guide lines, twill and pattern masks. Single engine methods run inside an entry of a Bench,
 * while a Column is given rails and input fields and generates the whole stitch path. Options in
 * user units are scaled by 100 on their way into the engine, so a spacing of 1.0 puts rungs 100
 * units apart. Most tests walk a table of rows and build a new engine for each, so no profile or
 * edge setting carries over. The switch for alternating texture lines is the exception: it is a
 * global and has to be set before each generation that depends on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engines/satinengine.h"
#include "geometry/angles.h"
#include "objects/fillpatterns.h"
#include "objects/curves/polyline.h"
#include "tests/engines/satincolumn.h"

namespace test_file_engines_satinoptions_test {

namespace {

using namespace satintest;
// n points from x0 on, step apart, at height y.
std::vector<POINT> Rail(int n, int step, int y, int x0 = 0) {
    std::vector<POINT> r;
    for (int i = 0; i < n; ++i) r.push_back({x0 + i * step, y});
    return r;
}

// ---- density profiles ----

TEST(SatinDensity, ProfileValues) {
    // Tables hold pairs of width and density. This one is given with falling widths, and the
    // profile has to sort its own copy before it can interpolate: width 3 lies halfway between 2
    // and 4 and gives 0.45.
    double userTable[] = {4, 0.4, 2, 0.5};
    double twoPairs[] = {200, 60, 600, 40};
    // These widths are only 0.0005 apart. Between them the mean of both densities is expected, 40,
    // and not the interpolated 38 that 100.0002 would give.
    double closePairs[] = {100, 30, 100.0005, 50};
    struct Row {
        const char* name;
        // Types 11 to 19 depend on the position: 11 rises along the column, 12 falls, 13 peaks in
        // the middle and 14 dips there. Type 3 depends on the rung width instead.
        int type;
        // The order of a and b does not matter to type 12, which starts at the larger value. With
        // 80 and 40, position 2500 of 10000 gives 80 - 0.25 * 40 = 70.
        double a, b;
        double* table;
        // Counts pairs, so the array holds twice as many doubles.
        int count;
        // Outside its range a profile holds the end value: type 12 stays at 40 past the end, and
        // the sorted table gives 0.5 below width 2 and 0.4 above width 4.
        double width, pos, expected;
    } rows[] = {
        {"12 at 0", 12, 40, 80, nullptr, 0, 0, 0, 80},
        {"12 at 2500", 12, 80, 40, nullptr, 0, 0, 2500, 70},
        {"12 at end", 12, 40, 80, nullptr, 0, 0, 10000, 40},
        {"12 beyond", 12, 40, 80, nullptr, 0, 0, 12000, 40},
        {"11 at middle", 11, 40, 80, nullptr, 0, 0, 5000, 60},
        {"11 beyond", 11, 40, 80, nullptr, 0, 0, 11000, 80},
        {"13 middle", 13, 40, 80, nullptr, 0, 0, 5000, 80},
        {"13 ends", 13, 40, 80, nullptr, 0, 0, 0, 40},
        {"14 middle", 14, 40, 80, nullptr, 0, 0, 5000, 40},
        {"14 start", 14, 40, 80, nullptr, 0, 0, 0, 80},
        {"14 end", 14, 40, 80, nullptr, 0, 0, 10000, 80},
        {"14 outside", 14, 40, 80, nullptr, 0, 0, -1, 80},
        {"19 outside", 19, 40, 80, nullptr, 0, 0, 10001, 80},
        {"19 middle", 19, 40, 80, nullptr, 0, 0, 5000, 40},
        {"17 quarter", 17, 40, 80, nullptr, 0, 0, 2500, 80},
        {"18 quarter", 18, 40, 80, nullptr, 0, 0, 2500, 40},
        {"15 end", 15, 40, 80, nullptr, 0, 0, 10000, 80},
        {"16 start", 16, 40, 80, nullptr, 0, 0, 0, 80},
        {"equal", 13, 55, 55, nullptr, 0, 0, 3000, 55},
        {"table between", 3, 0, 0, twoPairs, 2, 400, 0, 50},
        {"sorted 3", 3, 0, 0, userTable, 2, 3, 0, 0.45},
        {"sorted below", 3, 0, 0, userTable, 2, 1, 0, 0.5},
        {"sorted above", 3, 0, 0, userTable, 2, 5, 0, 0.4},
        {"close widths", 3, 0, 0, closePairs, 2, 100.0002, 0, 40},
    };
    for (const Row& r : rows) {
        CSatinEngine e;
        e.SetDensityProfile(r.type, r.a, r.b, r.table, r.count);
        // The length that positions are measured against; 5000 is the middle of the profile only
        // because of this value.
        e.m_dProfileLen = 10000;
        ASSERT_TRUE(e.HasDensityProfile()) << r.name;
        EXPECT_NEAR(e.DensityAt(r.width, r.pos), r.expected, 1e-9) << r.name;
    }
    EXPECT_EQ(userTable[0], 4);  // the caller's table stays as it was
    // A user table is scaled with the other lengths, the built-in one is not.
    double table[] = {2, 0.5, 4, 0.4};
    CSatinEngine e;
    e.SetDensityProfile(3, 0, 0, table, 2);
    // The scale is set after the profile and still reaches the stored table. Both columns grow by
    // 100, so width 300 falls between 200 and 400, and the density is 45.
    e.SetUnitScale(1, 10.0);
    EXPECT_NEAR(e.DensityAt(300, 0), 45, 1e-9);
    EXPECT_EQ(table[2], 4);
}

TEST(SatinDensity, WidthGradientAndTables) {
    CSatinEngine e;
    const POINT a[] = {{0, 0}, {100, 0}, {200, 0}};
    const POINT b[] = {{0, 100}, {100, 300}, {200, 200}};
    // The rungs are 100, 300 and 200 wide. The narrowest and the widest are kept as the two ends
    // of the width gradient.
    e.MeasureRungWidths(a, b, 3);
    EXPECT_EQ(e.m_dProfileWidthAtMax, 100);
    EXPECT_EQ(e.m_dProfileWidthAtMin, 300);
    // Type 0 gives the first value to the narrowest rung and the second to the widest: 80 at 100,
    // 40 at 300, so 60 at 200. Wider rungs stay at 40.
    e.SetDensityProfile(0, 80, 40, nullptr, 0);
    EXPECT_EQ(e.m_dProfileEndDensity, 40);
    struct Row {
        double width, expected;
    } rows[] = {{100, 80}, {200, 60}, {300, 40}, {400, 40}};
    for (const Row& r : rows) EXPECT_NEAR(e.DensityAt(r.width, 0), r.expected, 1e-9) << r.width;
    // Type 2 after type 0: the gradient becomes a two-point table.
    e.SetDensityProfile(2, 0, 0, nullptr, 0);
    // The call passed zeros and no table, so 60 can come only from the gradient type 0 left in the
    // same engine.
    EXPECT_NEAR(e.DensityAt(200, 0), 60, 1e-9);
    EXPECT_EQ(e.m_dProfileEndDensity, 40);
    // Type 1 writes the built-in table into the caller's pairs.
    double builtin[20] = {};
    CSatinEngine f;
    f.SetDensityProfile(1, 0, 0, builtin, 10);
    EXPECT_EQ(builtin[0], 5.0);
    EXPECT_NEAR(builtin[1], 3.1 * 1.6666666666666667, 1e-12);
    EXPECT_NEAR(f.m_dProfileEndDensity, 2.05 * 1.6666666666666667, 1e-12);
    CSatinEngine g;
    g.SetDensityProfile(1, 0, 0, builtin, 9);
    EXPECT_FALSE(g.HasDensityProfile());
}

TEST(SatinDensity, TooSmallDensityEndsTheEntry) {
    Bench bench;
    // Type 11 starts at its smaller value, so the density at position 0 is 0, too small to place
    // rungs with.
    bench.engine.SetDensityProfile(11, 0.0, 0.005, nullptr, 0);
    bench.engine.m_dProfileLen = 100;
    // DensityAt does not return here: it ends the entry, Run reports false and the exit code tells
    // why.
    EXPECT_FALSE(bench.Run([&] { bench.engine.DensityAt(0, 0); }));
    EXPECT_EQ(bench.engine.m_nExitCode, kDensityExitCode);
    struct Row {
        double a, b;
    } rows[] = {{0.0, 0.0}, {-1.0, -0.5}};
    // The same limit reached through a whole column, with zero and with negative densities. The
    // result is empty, not a partial path.
    for (const Row& r : rows) {
        Column c({{0, 0}, {10000, 0}}, {{0, 500}, {10000, 500}});
        double data[] = {r.a, r.b};
        c.input.densityProfile = 1;
        c.input.profileType = 12;
        c.input.profileData = data;
        c.input.profileCount = 1;
        EXPECT_TRUE(c.Generate().empty()) << r.a;
        EXPECT_EQ(c.engine.m_nExitCode, kDensityExitCode) << r.a;
    }
}

TEST(SatinDensity, GradientColumn) {
    Column c({{0, 0}, {10000, 0}}, {{0, 500}, {10000, 500}});
    // Scaled by 100, the gaps start at 100 units and shrink to 50 at the far end.
    double data[] = {1.0, 0.5};
    c.input.densityProfile = 1;
    c.input.profileType = 12;
    c.input.profileData = data;
    c.input.profileCount = 1;
    const Pts out = c.Generate();
    ASSERT_FALSE(out.empty()) << c.engine.m_nExitCode;
    // The x of the points on the first rail (y 0), one for each rung; a repeat of the previous x
    // is skipped.
    std::vector<int> rungs;
    for (const auto& p : out)
        if (p.second == 0 && (rungs.empty() || rungs.back() != p.first)) rungs.push_back(p.first);
    // A gap falling evenly from 100 to 50 over 10000 units calls for about 200 * ln 2 = 139 gaps,
    // so 100 is a loose lower bound. It also keeps the indexes below within range.
    ASSERT_GT(rungs.size(), 100u);
    EXPECT_EQ(rungs.front(), 0);
    EXPECT_EQ(rungs.back(), 10000);
    EXPECT_EQ(rungs[1] - rungs[0], 100);
    // Each gap may exceed the one before by one unit, for rounding. The last gap is left out,
    // because the last rung sits on the rail's end whatever the density asks for.
    for (std::size_t i = 2; i + 1 < rungs.size(); ++i)
        ASSERT_LE(rungs[i] - rungs[i - 1], rungs[i - 1] - rungs[i - 2] + 1) << "gap " << i;
    EXPECT_LE(rungs[rungs.size() - 2] - rungs[rungs.size() - 3], 51);

    // Rails shorter than one unit: a single rung.
    Column d({{0, 0}, {0, 0}}, {{0, 500}, {0, 500}});
    d.input.densityProfile = 1;
    d.input.profileType = 11;
    d.input.profileData = data;
    d.input.profileCount = 1;
    EXPECT_EQ(d.Generate(), (Pts{{0, 0}, {0, 500}}));
}

TEST(SatinDensity, SectionedGradientColumn) {
    // The line crosses both rails at x 5000 and so cuts the column into two sections.
    NodePair cross;
    cross.x1 = 5000;
    cross.y1 = -100;
    cross.x2 = 5000;
    cross.y2 = 600;
    Column c({{0, 0}, {10000, 0}}, {{0, 500}, {10000, 500}});
    double data[] = {0.5, 1.0};
    c.input.densityProfile = 1;
    c.input.profileType = 11;
    c.input.profileData = data;
    c.input.profileCount = 1;
    c.input.crossLines = &cross;
    c.input.crossLineCount = 1;
    const Pts out = c.Generate();
    ASSERT_FALSE(out.empty()) << c.engine.m_nExitCode;
    std::vector<int> rungs;
    for (const auto& p : out)
        if (p.second == 0 && (rungs.empty() || rungs.back() != p.first)) rungs.push_back(p.first);
    // Also guards the subtraction of up to 4 from an unsigned size further down.
    ASSERT_GT(rungs.size(), 10u);
    EXPECT_EQ(rungs.front(), 0);
    EXPECT_EQ(rungs.back(), 10000);
    EXPECT_EQ(rungs[1], 50);
    for (std::size_t i = 1; i < rungs.size(); ++i) {
        // At least 1 means that the section line does not double a rung; at most 101 is the widest
        // gap, 100, plus one for rounding.
        ASSERT_GE(rungs[i] - rungs[i - 1], 1) << "gap " << i;
        ASSERT_LE(rungs[i] - rungs[i - 1], 101) << "gap " << i;
    }
    // The gradient runs on across the section: wider gaps in the second half.
    EXPECT_GT(rungs[rungs.size() - 3] - rungs[rungs.size() - 4], 85);
}

// ---- rung-end variation ----

TEST(SatinVariation, SectionsVaryTheirShortRail) {
    const int sectionRungs[] = {5, 5};  // three rungs kept of the first, five of the last
    struct Row {
        const char* name;
        // The x of side B. Side A has a rung every 100 units, so a section with gaps of 25 on B
        // has a length ratio of 0.25 and falls under the limit of 0.5, while one with gaps of 100
        // has ratio 1 and is left alone.
        std::vector<int> railB;
        std::vector<bool> varied;
    } rows[] = {
        {"second section", {0, 100, 200, 300, 325, 350, 375, 400}, {0, 0, 0, 0, 1, 0, 1, 0}},
        {"both sections, run on", {0, 25, 50, 75, 100, 125, 150, 175}, {0, 1, 0, 1, 0, 1, 0, 0}},
    };
    for (const Row& r : rows) {
        Bench bench;
        auto a = Rail(8, 100, 0);
        std::vector<POINT> b;
        for (int x : r.railB) b.push_back({x, 400});
        const double table[] = {0.5};
        SatinEdgeParams& e = bench.engine.m_edge;
        // With this option the settings of side A apply to whichever rail is shorter. Here that is
        // B, so b moves and a must stay as it was.
        e.shortRailOnly = 1;
        e.ratioLimit = 0.5;
        e.modeA = 1;
        e.countA = 1;
        e.tableA = table;
        ASSERT_TRUE(bench.Run([&] { bench.engine.VaryRungEndsBySection(a.data(), b.data(), 8, sectionRungs, 2); }));
        for (int i = 0; i < 8; ++i) {
            // The table value 0.5 moves an end halfway along its rung, from y 400 to 200.
            EXPECT_EQ(b[i].y, r.varied[i] ? 200 : 400) << r.name << " rung " << i;
            EXPECT_EQ(a[i].y, 0) << r.name << " rung " << i;
        }
        EXPECT_EQ(bench.engine.m_bEdgeApplied, 1) << r.name;
    }
}

TEST(SatinVariation, TableAndRandomRuns) {
    // Side B by the table {0.25, −0.5}: one unchanged rung between repeats.
    {
        Bench bench;
        auto a = Rail(6, 100, 0), b = Rail(6, 100, 400);
        const double table[] = {0.25, -0.5};
        bench.engine.m_edge.modeB = 1;
        bench.engine.m_edge.countB = 2;
        bench.engine.m_edge.tableB = table;
        // The last two arguments are the rail lengths, five gaps of 100 each.
        ASSERT_TRUE(bench.Run([&] { bench.engine.VaryRungEnds(a.data(), b.data(), 6, 500, 500); }));
        // On rungs 400 long, 0.25 shortens by 100 to y 300, and -0.5 lengthens by 200 to y 600.
        // Rung 3 is the unchanged one, rung 4 starts the table again, and the first and last rungs
        // stay.
        EXPECT_EQ(Pairs(b.data(), 6), (Pts{{0, 400}, {100, 300}, {200, 600}, {300, 400}, {400, 300}, {500, 400}}));
        EXPECT_EQ(Pairs(a.data(), 6), Pairs(Rail(6, 100, 0).data(), 6));
        EXPECT_EQ(bench.engine.m_bEdgeApplied, 1);
    }
    // Side A by the table {0.5}: every other inner rung ends at mid-rung.
    {
        Bench bench;
        auto a = Rail(7, 100, 0), b = Rail(7, 100, 400);
        const double table[] = {0.5};
        bench.engine.m_edge.modeA = 1;
        bench.engine.m_edge.countA = 1;
        bench.engine.m_edge.tableA = table;
        ASSERT_TRUE(bench.Run([&] { bench.engine.VaryRungEnds(a.data(), b.data(), 7, 600, 600); }));
        std::vector<int> ys;
        for (const POINT& p : a) ys.push_back(p.y);
        EXPECT_EQ(ys, (std::vector<int>{0, 200, 0, 200, 0, 200, 0}));
    }
    // Chained ends: on the segment from the previous rung's end to the other
    // rail; with both sides on only side A moves.
    {
        Bench bench;
        auto a = Rail(5, 100, 0), b = Rail(5, 100, 400);
        const double table[] = {0.5};
        SatinEdgeParams& e = bench.engine.m_edge;
        e.chainEnds = 1;
        e.modeA = e.modeB = 1;
        e.countA = e.countB = 1;
        e.tableA = e.tableB = table;
        ASSERT_TRUE(bench.Run([&] { bench.engine.VaryRungEnds(a.data(), b.data(), 5, 400, 400); }));
        // Rung 1 ends halfway from the previous end (0, 0) to its own point (100, 400) on the
        // other rail, which is (50, 200). Rung 3 starts from (200, 0) in the same way and ends at
        // (250, 200).
        EXPECT_EQ(Pairs(a.data(), 5), (Pts{{0, 0}, {50, 200}, {200, 0}, {250, 200}, {400, 0}}));
        EXPECT_EQ(Pairs(b.data(), 5), Pairs(Rail(5, 100, 400).data(), 5));
    }
    // The short rail only, in runs of ⌊1/r + 0.5⌋ − 1 = 2 (countA 5), or every rung (countA 0).
    struct Row {
        int countA;
        std::vector<bool> varied;
    } rows[] = {{5, {false, true, true, false, true, true, false}}, {0, {false, true, true, true, true, true, false}}};
    for (const Row& r : rows) {
        std::vector<POINT> first;
        // The second pass uses a new engine and new rails. Equal results show that the variation
        // follows from the column alone and not from state left by an earlier run.
        for (int run = 0; run < 2; ++run) {
            Bench bench;
            auto a = Rail(7, 50, 0), b = Rail(7, 17, 400, 100);
            const double pair[] = {0.2, 0.4};
            SatinEdgeParams& e = bench.engine.m_edge;
            e.shortRailOnly = 1;
            e.ratioLimit = 0.5;
            e.modeA = 2;
            e.countA = r.countA;
            e.tableA = pair;
            // The lengths give r = 100 / 300, below the limit of 0.5. Then 3 + 0.5 rounds down to
            // 3, less 1 is 2: rungs 1 and 2 vary, 3 stays, 4 and 5 vary.
            ASSERT_TRUE(bench.Run([&] { bench.engine.VaryRungEnds(a.data(), b.data(), 7, 300, 100); }));
            const auto plain = Rail(7, 17, 400, 100);
            for (int i = 0; i < 7; ++i) {
                // Mode 2 takes its amounts from between the pair's values, so the test asks just
                // whether a rung moved, not how far.
                EXPECT_EQ(b[i].y != 400, r.varied[i]) << "countA " << r.countA << " rung " << i;
                EXPECT_EQ(a[i].y, 0);
            }
            if (run == 0)
                first = b;
            else
                EXPECT_EQ(Pairs(first.data(), 7), Pairs(b.data(), 7)) << "the same column varies the same way";
        }
    }
}

// Three reasons to leave a column alone although both sides have settings: two rungs have no inner
// rung, equal rails have no short one, and a rail of 0.5 is below one unit. The applied flag must
// then stay 0 as well.
TEST(SatinVariation, NothingToVary) {
    struct Row {
        const char* name;
        int n;
        double la, lb;
        int shortRail;
    } rows[] = {{"two rungs", 2, 500, 500, 0}, {"equal rails", 6, 500, 500, 1}, {"short rail", 6, 0.5, 500, 0}};
    for (const Row& r : rows) {
        Bench bench;
        auto a = Rail(r.n, 100, 0), b = Rail(r.n, 100, 400);
        const double table[] = {0.3, 0.6};
        SatinEdgeParams& e = bench.engine.m_edge;
        e.shortRailOnly = r.shortRail;
        e.ratioLimit = 0.5;
        e.modeA = 2;
        e.countA = 0;
        e.tableA = table;
        e.modeB = 1;
        e.countB = 2;
        e.tableB = table;
        ASSERT_TRUE(bench.Run([&] { bench.engine.VaryRungEnds(a.data(), b.data(), r.n, r.la, r.lb); })) << r.name;
        EXPECT_EQ(Pairs(a.data(), r.n), Pairs(Rail(r.n, 100, 0).data(), r.n)) << r.name;
        EXPECT_EQ(Pairs(b.data(), r.n), Pairs(Rail(r.n, 100, 400).data(), r.n)) << r.name;
        EXPECT_EQ(bench.engine.m_bEdgeApplied, 0) << r.name;
    }
}

// ---- corners ----

TEST(SatinCorners, Variants) {
    // The two rungs are 50 units apart. Mode 2 joins their far ends in one point halfway, (25,
    // 300), and mode 3 keeps both points, which makes a square turn.
    struct Row {
        int mode;
        Pts expected;
    } rows[] = {{2, {{0, 0}, {25, 300}, {50, 0}}}, {3, {{0, 0}, {0, 300}, {50, 300}, {50, 0}}}};
    for (const Row& r : rows) {
        Column c({{0, 0}, {50, 0}}, {{0, 300}, {50, 300}});
        c.input.alternateRows = 1;
        c.input.rowPairSpacing = 1.0;
        c.input.cornerMode = r.mode;
        EXPECT_EQ(c.Generate(), r.expected) << "mode " << r.mode;
    }
}

TEST(SatinCorners, TrimmedRowsAndPlaceholders) {
    const std::vector<EnginePoint> rows = {P(0, 0, 'b'),   P(0, 300, 'b'),   P(100, 300, 'b'), P(100, 0, 'b'),
                                           P(200, 0, 'b'), P(200, 300, 'b'), P(300, 300, 'b'), P(300, 0, 'b')};
    struct Row {
        // Decides what becomes of trimmed points. Without underlay they are removed and eight
        // points shrink to five. With it they stay as placeholders, coded 'B' instead of 'b', and
        // the last point is added once more as a real one.
        bool underlay;
        Pts expected;
        std::string codes;
    } cases[] = {
        {false, {{0, 0}, {0, 300}, {200, 0}, {200, 300}, {300, 0}}, "bbbbb"},
        {true,
         {{0, 0}, {0, 300}, {100, 300}, {100, 0}, {200, 0}, {200, 300}, {300, 300}, {300, 0}, {300, 0}},
         "bbBBbbBBb"},
    };
    for (const Row& r : cases) {
        Bench bench;
        CSatinEngine& e = bench.engine;
        int n = 0;
        ASSERT_TRUE(bench.Run([&] {
            // The two fields are set together: ends planned and one run before the column stand
            // for the underlay case.
            e.m_ends.planned = r.underlay;
            e.m_runs.beforeCount = r.underlay ? 1 : 0;
            e.m_pStitches = bench.Put(rows);
            n = e.TrimRows(8, 1, 80, 18 * g_piBy180);
        }));
        EXPECT_EQ(EnginePairs(e.m_pStitches, n), r.expected) << "underlay " << r.underlay;
        EXPECT_EQ(Codes(e.m_pStitches, n), r.codes) << "underlay " << r.underlay;
    }
    // A lane point exactly h from a row end stays.
    Bench bench;
    int n = 0;
    ASSERT_TRUE(bench.Run([&] {
        // With h = 80 and row ends at y 0 and 300, the points at 79 and 221 lie 79 from an end and
        // go, while those at 80 and 220 are kept.
        bench.engine.m_pStitches =
            bench.Put({P(0, 0, 'b'), P(0, 79), P(0, 80), P(0, 220), P(0, 221), P(0, 300, 'b'), P(100, 300, 'b')});
        n = bench.engine.DropNearRowEnds(7, 80);
    }));
    EXPECT_EQ(EnginePairs(bench.engine.m_pStitches, n), (Pts{{0, 0}, {0, 80}, {0, 220}, {0, 300}, {100, 300}}));
}

// ---- guide passes and merge ----

TEST(SatinGuides, MergeStitchSequences) {
    struct Row {
        const char* name;
        // Two versions of the same column, divided by different guides. Points coded 'b' are rung
        // ends that both must share; the others are divisions, which are merged in order of their
        // distance along the stitch.
        std::vector<EnginePoint> lhs, rhs;
        // If the first point differs, lhs comes back unchanged. If a later rung end differs, what
        // was merged up to there stays and the rest is taken from lhs: the 150 is inserted, the
        // end (50, 300) is not.
        Pts expected;
        std::string codes;
    } rows[] = {
        {"merged", {P(0, 0, 'b'), P(0, 100), P(0, 300, 'b')}, {P(0, 0, 'b'), P(0, 200), P(0, 300, 'b')},
         {{0, 0}, {0, 100}, {0, 200}, {0, 300}}, "b..b"},
        {"elsewhere", {P(0, 0, 'b'), P(0, 100), P(0, 300, 'b')}, {P(5, 0, 'b'), P(0, 200), P(0, 300, 'b')},
         {{0, 0}, {0, 100}, {0, 300}}, "b.b"},
        {"ties keep the earlier", {P(0, 0, 'b'), P(0, 100), P(0, 300, 'b')}, {P(0, 0, 'b'), P(0, 100, '0'), P(0, 300, 'b')},
         {{0, 0}, {0, 100}, {0, 100}, {0, 300}}, "b.0b"},
        {"stops at a differing rung", {P(0, 0, 'b'), P(0, 300, 'b'), P(100, 300, 'b')},
         {P(0, 0, 'b'), P(0, 150), P(0, 300, 'b'), P(50, 300, 'b')}, {{0, 0}, {0, 150}, {0, 300}, {100, 300}}, "b.bb"},
        {"no inner points", {P(0, 0, 'b'), P(0, 300, 'b')}, {P(0, 0, 'b'), P(0, 300, 'b')}, {{0, 0}, {0, 300}}, "bb"},
    };
    for (const Row& r : rows) {
        Bench bench;
        CSatinEngine& e = bench.engine;
        int n = 0;
        EnginePoint* lhs = nullptr;
        ASSERT_TRUE(bench.Run([&] {
            // lhs has to be put first: the merged sequence starts at its address, and the arena
            // then ends right behind the result, which also gives back the room of rhs.
            lhs = bench.Put(r.lhs);
            EnginePoint* rhs = bench.Put(r.rhs);
            n = e.MergeStitchSequences(lhs, int(r.lhs.size()), rhs, int(r.rhs.size()));
            EXPECT_EQ(e.GetTop(), static_cast<void*>(lhs + n)) << r.name;
        }));
        EXPECT_EQ(EnginePairs(lhs, n), r.expected) << r.name;
        EXPECT_EQ(Codes(lhs, n), r.codes) << r.name;
    }
}

TEST(SatinGuides, TwillPartWithoutTextureGivesThePlainColumn) {
    struct Row {
        int alternate;
        // The requested end is the same in both rows, but four alternating rungs from (0, 0)
        // finish on the first rail, so the second path ends at (300, 0).
        POINT end;
        Pts expected;
    } rows[] = {
        {0, {300, 500}, {{0, 0}, {0, 500}, {100, 0}, {100, 500}, {200, 0}, {200, 500}, {300, 0}, {300, 500}}},
        {1, {300, 500}, {{0, 0}, {0, 500}, {100, 500}, {100, 0}, {200, 0}, {200, 500}, {300, 500}, {300, 0}}},
    };
    for (const Row& r : rows) {
        Column c({{0, 0}, {300, 0}}, {{0, 500}, {300, 500}});
        c.input.spacing = 1.0;
        // This spacing spans two rows, so 2.0 gives alternating rows the same 100 units between
        // rungs as a spacing of 1.0.
        c.input.rowPairSpacing = 2.0;
        c.input.alternateRows = r.alternate;
        c.input.cornerMode = 3;
        c.input.endPoint = r.end;
        // A null texture leaves the twill guide with nothing to divide by, and the stitches must
        // come out as if there were no guide.
        c.AddGuide(kSatinTwillGuide, nullptr);
        EXPECT_EQ(c.Generate(), r.expected) << "alternate " << r.alternate;
    }
}

TEST(SatinGuides, TextureLines) {
    // With 1 the lines take turns: a rung is divided by the first line at y 200, the diagonal back
    // by the second at y 100, where it has reached x 75. With 0 each stitch is divided by both,
    // which adds (50, 200) on the diagonal.
    struct Row {
        int alternate;
        Pts expected;
    } rows[] = {
        {1, {{0, 0}, {0, 200}, {0, 400}, {75, 100}, {100, 0}, {100, 200}, {100, 400}, {175, 100}, {200, 0}, {200, 200},
             {200, 400}}},
        {0, {{0, 0},     {0, 100},   {0, 200},   {0, 400},   {50, 200},  {75, 100},  {100, 0},   {100, 100},
             {100, 200}, {100, 400}, {150, 200}, {175, 100}, {200, 0},   {200, 100}, {200, 200}, {200, 400}}},
    };
    for (const Row& r : rows) {
        Column c({{0, 0}, {200, 0}}, {{0, 400}, {200, 400}});
        // A global setting, not part of the column's input, so each row sets it before generating.
        g_embroiderySysParams.bAlterSatVecTexture = r.alternate;
        c.input.spacing = 1.0;
        c.input.endPoint = {200, 400};
        c.AddLine({{-50, 200}, {250, 200}});
        c.AddLine({{-50, 100}, {250, 100}});
        EXPECT_EQ(c.Generate(), r.expected) << "alternate " << r.alternate << ": " << ShowPairs(c.Generate());
    }
    // Alternating rows divide every stitch by every line, the option on or off.
    Pts alternating[2];
    for (int option = 0; option < 2; ++option) {
        Column c({{0, 0}, {200, 0}}, {{0, 400}, {200, 400}});
        g_embroiderySysParams.bAlterSatVecTexture = option;
        c.input.alternateRows = 1;
        c.input.rowPairSpacing = 2.0;
        c.input.cornerMode = 3;
        c.AddLine({{-50, 200}, {250, 200}});
        c.AddLine({{-50, 100}, {250, 100}});
        alternating[option] = c.Generate();
    }
    EXPECT_EQ(alternating[0], alternating[1]);
    EXPECT_EQ(Pts(alternating[1].begin(), alternating[1].begin() + 4), (Pts{{0, 0}, {0, 100}, {0, 200}, {0, 400}}));
    // A crossing at a rung point is not doubled.
    Bench bench;
    // The line runs through (0, 0), the start of the stitch. The point coded 255 closes the list
    // and is not part of the line.
    const std::vector<EnginePoint> line = {P(-50, -50), P(50, 50), P(0, 0, 255)};
    int n = 0;
    EnginePoint* out = nullptr;
    ASSERT_TRUE(bench.Run([&] {
        // SplitStitchAtLines returns a count and no pointer. Its points start at this one-point
        // block, so nothing else may be allocated between the two calls. The tests below that
        // divide a stitch do the same.
        out = static_cast<EnginePoint*>(bench.engine.Alloc(0, sizeof(EnginePoint)));
        n = bench.engine.SplitStitchAtLines({0, 0}, {0, 400}, line.data(), 3, 0, 0);
    }));
    EXPECT_EQ(EnginePairs(out, n), (Pts{{0, 0}, {0, 400}}));
}

// ---- twill ----

TEST(SatinTwill, LoadTexture) {
    struct Row {
        // Offsets are fractions of a step and lose their whole steps: 1.3 becomes 0.3, 0.9 becomes
        // -0.1 and -1.5 becomes -0.5.
        double step, offsetA, offsetB;
        int repeat;
        // The step in engine units, at least 1: 2.0 becomes 200, while 0.004 would be 0.4 and is
        // raised.
        int stepUnits;
        double a, b;
    } rows[] = {{2.0, 1.3, 0.9, 1, 200, 0.3, -0.1}, {0.004, 0.2, 0.2, 0, 1, 0.2, 0.2}, {1.0, -1.5, 0.2, 2, 100, -0.5, 0.2}};
    for (const Row& r : rows) {
        CSatinEngine e;
        e.SetUnitScale(1, 10.0);
        CSlantTexture texture;
        texture.m_params.step = r.step;
        texture.m_params.offsetA = r.offsetA;
        texture.m_params.offsetB = r.offsetB;
        texture.m_params.repeat = r.repeat;
        SatinPart part;
        part.kind = kSatinTwillGuide;
        part.pattern = &texture;
        TwillParams t;
        ASSERT_EQ(e.LoadTwillTexture(t, part), 1) << r.step;
        EXPECT_EQ(t.step, r.stepUnits) << r.step;
        EXPECT_NEAR(t.offsetA, r.a, 1e-12) << r.step;
        EXPECT_NEAR(t.offsetB, r.b, 1e-12) << r.step;
        // The offset in units is the reduced fraction times the step length, rounded; 0.3 of a
        // length of 200 is 60.
        EXPECT_EQ(t.offsetAUnits, static_cast<int>(std::lround(r.a * t.stepLength))) << r.step;
    }
    CSatinEngine e;
    // A pattern of another class is refused with 0, even though the part carries a valid pointer.
    CBitmapPattern other;
    SatinPart part;
    part.pattern = &other;
    TwillParams t;
    EXPECT_EQ(e.LoadTwillTexture(t, part), 0);
}

TEST(SatinTwill, DivideStitch) {
    struct Row {
        POINT p, q;
        // Distance of the first division from the start, for a step of 300: 250 leads to 250, 550
        // and 850. A negative phase is moved on by one step, so -50 gives the same points.
        double phase;
        // With 1 the phase is measured from q: 1000 - 250 = 750, then 450 and 150, still listed in
        // order from p. A stitch without length keeps its two equal ends.
        int fromEnd;
        Pts expected;
    } rows[] = {
        {{0, 0}, {0, 1000}, 250, 0, {{0, 0}, {0, 250}, {0, 550}, {0, 850}, {0, 1000}}},
        {{0, 0}, {0, 1000}, 250, 1, {{0, 0}, {0, 150}, {0, 450}, {0, 750}, {0, 1000}}},
        {{0, 0}, {0, 1000}, -50, 0, {{0, 0}, {0, 250}, {0, 550}, {0, 850}, {0, 1000}}},
        {{7, 7}, {7, 7}, 100, 0, {{7, 7}, {7, 7}}},
    };
    for (const Row& r : rows) {
        Bench bench;
        int n = 0;
        EnginePoint* out = nullptr;
        ASSERT_TRUE(bench.Run([&] {
            out = static_cast<EnginePoint*>(bench.engine.Alloc(0, sizeof(EnginePoint)));
            n = bench.engine.DivideStitch(r.p, r.q, r.phase, r.fromEnd, 300);
        }));
        EXPECT_EQ(EnginePairs(out, n), r.expected) << r.phase << " from end " << r.fromEnd;
        if (n == 5) {
            // The ends are coded 'b' as rung points and the divisions between them '0', which
            // later passes can tell apart.
            EXPECT_EQ(Codes(out, n), "b000b");
        }
    }
}

// A square column of 1000 units with rungs at x 0, 500 and 1000 (spacing 5.0) and a twill step of
// 300. The texture is local, so the column has to be generated before the function returns.
Pts TwillColumn(int repeat, int refX, double offsetA = 0.2, double offsetB = 0.2) {
    Column c({{0, 0}, {1000, 0}}, {{0, 1000}, {1000, 1000}});
    CSlantTexture texture;
    texture.m_params.step = 3.0;
    texture.m_params.refX = refX;
    texture.m_params.repeat = repeat;
    texture.m_params.offsetA = offsetA;
    texture.m_params.offsetB = offsetB;
    c.input.spacing = 5.0;
    c.input.endPoint = {1000, 1000};
    c.AddGuide(kSatinTwillGuide, &texture);
    return c.Generate();
}

TEST(SatinTwill, ZigzagColumn) {
    const Pts out = TwillColumn(1, 700);
    ASSERT_GE(out.size(), 5u);
    // Reference X 700 with a 3 mm step: the first division 100 in.
    EXPECT_EQ(Pts(out.begin(), out.begin() + 5), (Pts{{0, 0}, {0, 100}, {0, 400}, {0, 700}, {0, 1000}}));
    EXPECT_EQ(TwillColumn(0, 700), out);  // a repeat count of 0 acts as 1
    // Stitch 2 is rung 1: with repeat 1 it is shifted by A + B (60 + 90), with
    // repeat 2 by A alone (its division at 960 lies within the 0.5 mm minimum
    // stitch of the rail and goes with the stitch-length pass).
    struct Row {
        int repeat;
        std::vector<int> divisions;
    } rows[] = {{1, {150, 450, 750}}, {2, {60, 360, 660}}};
    for (const Row& r : rows) {
        std::vector<int> got;
        for (const auto& p : TwillColumn(r.repeat, 0, 0.2, 0.3))
            if (p.first == 500 && p.second > 0 && p.second < 1000) got.push_back(p.second);
        EXPECT_EQ(got, r.divisions) << "repeat " << r.repeat;
    }
}

// ---- patterns ----

TEST(SatinPatterns, TilingNormalised) {
    struct Row {
        // The values are width, height, row spacing, row offset, column spacing and column offset,
        // then two that are not compared. Offsets are reduced by the spacing they repeat with:
        // 4500 by 4000 leaves 500 and -4500 leaves -500, while a column offset of -10 becomes 20
        // by adding the row spacing of 30.
        PatternTiling in, out;
    } rows[] = {
        {{10, 10, 20, 5, 0, 3, 0, 0}, {4000, 30, 30, 5, 4000, 3, 0, 0}},
        {{100, 30, 30, 4500, 4000, 0, 0, 0}, {100, 30, 30, 500, 4000, 0, 0, 0}},
        {{100, 30, 30, 0, 4000, -10, 0, 0}, {100, 30, 30, 0, 4000, 20, 0, 0}},
        {{100, 30, 30, -4500, 4000, 40, 0, 0}, {100, 30, 30, -500, 4000, 10, 0, 0}},
    };
    for (const Row& r : rows) {
        PatternTiling t = r.in;
        CSatinEngine::NormalizePatternTiling(t);
        EXPECT_EQ(std::vector<int>({t.width, t.height, t.rowSpacing, t.rowOffset, t.columnSpacing, t.columnOffset}),
                  std::vector<int>({r.out.width, r.out.height, r.out.rowSpacing, r.out.rowOffset, r.out.columnSpacing,
                                    r.out.columnOffset}))
            << r.in.rowOffset << " " << r.in.columnOffset;
    }
}

TEST(SatinPatterns, MasksDivideStitches) {
    CSatinEngine plain;
    PatternMask builtin;
    ASSERT_EQ(plain.BuildPatternMask(builtin, nullptr), 1);
    EXPECT_EQ(builtin.entryCount, 76);
    // Row r owns the entries from rowStarts[r] up to rowStarts[r + 1]. The built-in mask has a
    // first row of 20, eighteen rows of 2 and a last row of 20, together 76, so the table needs 21
    // values for 20 rows.
    std::vector<int> rowTable = {0};
    for (int r = 1; r <= 19; ++r) rowTable.push_back(20 + 2 * (r - 1));
    rowTable.push_back(76);
    EXPECT_EQ(builtin.rowStarts, rowTable);

    // A stored mask of one pixel at x 5 in a 10-unit lattice.
    CBitmapPattern dots;
    dots.m_params.width = 10;
    dots.m_params.rowSpacing = 10;
    dots.m_params.columnSpacing = 10;
    dots.m_nWord1 = 1;
    // The row table {0, 1} says that the single row owns entry 0, and that entry is the pixel's x,
    // 5.
    dots.m_array1.Add(0);
    dots.m_array1.Add(1);
    dots.m_array2.Add(5);
    // CObList stores bare pointers, so dots stays owned by the test and must outlive the list.
    CObList patterns;
    patterns.AddTail(&dots);
    CObList empty;
    SatinPart part;
    part.kind = kSatinPatternGuide;
    part.pattern = &dots;
    struct Row {
        const char* name;
        // The part names dots in each row, but its own mask is used just when the engine's list
        // contains it. With no list or an empty one the built-in mask steps in.
        const CObList* list;
        POINT p, q;
        // A pixel at the very end of a stitch does not divide it, one inside does. The own mask
        // repeats every 10 units and hits x 5, 15 and 25.
        Pts expected;
    } rows[] = {
        {"built-in, touching only at an end", nullptr, {0, 5}, {5, 5}, {{0, 5}, {5, 5}}},
        {"built-in, crossing", &empty, {-5, 5}, {5, 5}, {{-5, 5}, {0, 5}, {5, 5}}},
        {"own mask", &patterns, {0, 0}, {30, 0}, {{0, 0}, {5, 0}, {15, 0}, {25, 0}, {30, 0}}},
    };
    for (const Row& r : rows) {
        Bench bench;
        bench.engine.SetPatternList(r.list);
        PatternMask mask;
        ASSERT_EQ(bench.engine.BuildPatternMask(mask, &part), 1) << r.name;
        int n = 0;
        EnginePoint* out = nullptr;
        ASSERT_TRUE(bench.Run([&] {
            out = static_cast<EnginePoint*>(bench.engine.Alloc(0, sizeof(EnginePoint)));
            n = bench.engine.MaskStitch(r.p, r.q, mask);
        }));
        EXPECT_EQ(EnginePairs(out, n), r.expected) << r.name;
    }
    // A stored mask whose row table is too short is not used.
    dots.m_array1.RemoveAll();
    dots.m_array1.Add(0);
    Bench bench;
    bench.engine.SetPatternList(&patterns);
    PatternMask broken;
    // The pattern is in the list this time, so the result is 0 and not a fallback to the built-in
    // mask.
    EXPECT_EQ(bench.engine.BuildPatternMask(broken, &part), 0);
}

TEST(SatinPatterns, TiledOutlinesDivideStitches) {
    Bench bench;
    const std::vector<EnginePoint> line = {P(0, 5), P(10, 5), P(0, 0, 255)};
    const PatternTiling tiling{10, 10, 10, 0, 10, 0, 0, 0};
    int n = 0;
    EnginePoint* out = nullptr;
    ASSERT_TRUE(bench.Run([&] {
        out = static_cast<EnginePoint*>(bench.engine.Alloc(0, sizeof(EnginePoint)));
        // The line at y 5 repeats every 10 units, so the stitch from y 0 to 30 is cut at 5, 15 and
        // 25.
        n = bench.engine.SplitStitchAtTiles({5, 0}, {5, 30}, line.data(), 3, tiling);
    }));
    EXPECT_EQ(EnginePairs(out, n), (Pts{{5, 0}, {5, 5}, {5, 15}, {5, 25}, {5, 30}}));
}

// A vector pattern of one horizontal line (0, 5)–(10, 5) on a 10-unit lattice.
struct LinePattern {
    CVectorPattern pattern;
    LinePattern() {
        AddLine({0, 5}, {10, 5});
        PatternHeader& h = pattern.m_params;
        h.width = h.height = h.rowSpacing = h.columnSpacing = 10;
        h.rowOffset = h.columnOffset = 0;
        h.refPoint = {0, 0};
    }
    void AddLine(const POINT& from, const POINT& to) {
        auto* line = new CPolyLine;
        line->m_nodes.AddTail(CurveNode(from.x, from.y, kNodeCorner, 0));
        line->m_nodes.AddTail(CurveNode(to.x, to.y, kNodeCorner, 0));
        // Has to follow the two AddTail calls, since the bounds are worked out from the nodes
        // present at that moment.
        line->RecalcBoundsFromNodes(TRUE);
        pattern.m_objects.AddTail(line);
    }
};

TEST(SatinPatterns, VectorPatternColumnAndMask) {
    LinePattern lines;
    // The rails are 100 long, so there are two rungs, at x 3 and 103. Starting at 3 keeps them off
    // the joints between the tiles at multiples of 10.
    Column c({{3, 0}, {103, 0}}, {{3, 30}, {103, 30}});
    c.input.spacing = 1.0;
    // One unit. The divided stitches are just 5 and 10 units long and would otherwise fall to the
    // minimum stitch length of the column.
    c.input.minStitchLength = 0.01;
    c.input.endPoint = {103, 30};
    c.AddGuide(kSatinPatternGuide, &lines.pattern);
    const Pts out = c.Generate();
    ASSERT_GE(out.size(), 5u) << c.engine.m_nExitCode;
    EXPECT_EQ(Pts(out.begin(), out.begin() + 5), (Pts{{3, 0}, {3, 5}, {3, 15}, {3, 25}, {3, 30}})) << ShowPairs(out);
    EXPECT_EQ(out.back(), std::make_pair(103, 30));

    // Rasterised into a mask: one row of eleven pixels.
    CObList list;
    list.AddTail(&lines.pattern);
    SatinPart part;
    part.kind = kSatinPatternGuide;
    part.pattern = &lines.pattern;
    Bench bench;
    bench.engine.SetPatternList(&list);
    PatternMask mask;
    ASSERT_TRUE(bench.Run([&] { EXPECT_EQ(bench.engine.BuildPatternMask(mask, &part), 1); }));
    // The height is the lowest row less the highest, so a single horizontal line has height 0 but
    // still one row, with the pixels x 0 to 10.
    EXPECT_EQ(mask.tiling.height, 0);
    EXPECT_EQ(mask.entryCount, 11);
    EXPECT_EQ(mask.rowStarts, (std::vector<int>{0, 11}));
    // Two outlines: rows 5 to 8, the second line's five pixels in the last.
    lines.AddLine({0, 8}, {4, 8});
    PatternMask two;
    ASSERT_TRUE(bench.Run([&] { EXPECT_EQ(bench.engine.BuildPatternMask(two, &part), 1); }));
    EXPECT_EQ(two.tiling.height, 3);
    EXPECT_EQ(two.entryCount, 16);
    // Four rows for a height of 3: eleven pixels, two empty rows whose start repeats 11, then five
    // more up to 16.
    EXPECT_EQ(two.rowStarts, (std::vector<int>{0, 11, 11, 11, 16}));
    // Outside a generation the engine has no memory: the mask is built in a
    // scratch buffer of its own, the same mask.
    CSatinEngine idle;
    idle.SetPatternList(&list);
    PatternMask outside;
    EXPECT_EQ(idle.BuildPatternMask(outside, &part), 1);
    EXPECT_EQ(outside.entries, two.entries);
    EXPECT_EQ(outside.rowStarts, two.rowStarts);
}

// Generates the same column in buffers from too small to ample. Each size must give either the
// complete path or no path with exit code 1 or 2; a shortened or altered path counts as a failure.
TEST(SatinGuides, SmallBuffersFailCleanly) {
    Column full({{0, 0}, {2000, 0}}, {{0, 400}, {2000, 400}});
    full.AddLine({{-50, 200}, {2050, 200}});
    full.AddGuide(kSatinTwillGuide, nullptr);
    full.input.endPoint = {2000, 400};
    const Pts expected = full.Generate();
    ASSERT_FALSE(expected.empty());
    // The size grows by half and 1000 more each time (1000, 2500, 4750, 8125 and so on), so the
    // memory runs out at different stages of the generation.
    for (int size = 1000; size <= 150000; size = size * 3 / 2 + 1000) {
        Column c({{0, 0}, {2000, 0}}, {{0, 400}, {2000, 400}}, static_cast<std::size_t>(size));
        c.AddLine({{-50, 200}, {2050, 200}});
        c.AddGuide(kSatinTwillGuide, nullptr);
        c.input.endPoint = {2000, 400};
        const Pts out = c.Generate();
        if (out.empty())
            EXPECT_TRUE(c.engine.m_nExitCode == 1 || c.engine.m_nExitCode == 2) << size << " " << c.engine.m_nExitCode;
        else
            EXPECT_EQ(out, expected) << size;
    }
}

}  // namespace

}  // namespace test_file_engines_satinoptions_test
