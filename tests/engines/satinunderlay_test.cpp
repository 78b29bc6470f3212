#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engines/satinengine.h"
#include "foundation/linkline.h"
#include "foundation/randomsource.h"
#include "geometry/polyline_engine.h"
#include "tests/engines/satincolumn.h"

namespace test_file_engines_satinunderlay_test {

namespace {

using Pts = std::vector<std::pair<int, int>>;

Pts Pairs(const POINT* p, int n) {
    Pts v;
    for (int i = 0; p && i < n; ++i) v.emplace_back(p[i].x, p[i].y);
    return v;
}

std::string Show(const Pts& v) {
    std::string s;
    for (const auto& p : v) s += "(" + std::to_string(p.first) + "," + std::to_string(p.second) + ") ";
    return s;
}

// Rung arrays handed straight to an engine, which runs f inside its arena.
struct Rungs {
    std::vector<POINT> a, b;
    std::vector<double> buffer = std::vector<double>(1 << 16);
    CSatinEngine e;

    Rungs(std::vector<POINT> railA, std::vector<POINT> railB) : a(std::move(railA)), b(std::move(railB)) {
        e.m_pPairs1 = a.data();
        e.m_pPairs2 = b.data();
        e.m_nPairs = static_cast<int>(a.size());
        e.m_dMinStep = 5.0;
        e.m_dMaxStep = 1210.0;
        e.m_dRail1Len = 1e9;
    }
    template <class F>
    void Run(F&& f) {
        ASSERT_TRUE(e.RunEntry(buffer.data(), buffer.size() * sizeof(double), f)) << e.m_szError;
    }
    // Points written at the low top by f.
    template <class F>
    Pts Written(F&& f) {
        Pts out;
        Run([&] {
            auto* start = static_cast<POINT*>(e.GetTop());
            const int n = f();
            EXPECT_EQ(static_cast<POINT*>(e.GetTop()) - start, n);
            out = Pairs(start, n);
        });
        return out;
    }
};

// Rungs A_i = (100 i, 0), B_i = (100 i, width), i = 0 .. count - 1.
Rungs Ladder(int count, int width = 500) {
    std::vector<POINT> a, b;
    for (int i = 0; i < count; ++i) {
        a.push_back({100 * i, 0});
        b.push_back({100 * i, width});
    }
    return Rungs(a, b);
}

TEST(SatinTies, LocksAcrossAndAlongSegments) {
    struct Row {
        const char* name;
        int across;  // 1 TieAcrossRung, 0 TieOff
        int length;  // of the segment
        int count;
        double step;
        Pts expected;
    } rows[] = {
        {"across 800", 1, 800, 2, 150, {{250, 0}, {400, 0}, {550, 0}, {400, 0}, {250, 0}, {0, 0}}},
        {"across 1000, three", 1, 1000, 3, 100,
         {{350, 0}, {450, 0}, {550, 0}, {650, 0}, {550, 0}, {450, 0}, {350, 0}, {0, 0}}},
        {"across a point", 1, 1, 2, 150, {{1, 0}, {0, 0}}},
        {"across, count 0", 1, 800, 0, 150, {{325, 0}, {475, 0}, {325, 0}, {0, 0}}},
        {"tie-off 600", 0, 600, 2, 150, {{0, 0}, {150, 0}, {300, 0}, {150, 0}, {0, 0}}},
        {"tie-off 1000, three", 0, 1000, 3, 100, {{0, 0}, {100, 0}, {200, 0}, {300, 0}, {200, 0}, {100, 0}, {0, 0}}},
        {"tie-off short", 0, 1, 2, 150, {{1, 0}, {0, 0}}},
    };
    for (const Row& r : rows) {
        Rungs c({{0, 0}, {0, 100}}, {{900, 0}, {900, 100}});
        ColumnPlan plan;
        plan.startFootA = plan.endFoot = POINT{0, 0};
        plan.startFootB = plan.endFootOther = POINT{r.length, 0};
        plan.startPosition = 0;
        plan.startRung = 0;
        const TieRequest lock{r.across ? 0 : 2, r.across ? 2 : 0, r.step, r.count};
        const Pts got = c.Written([&] { return r.across ? c.e.TieAcrossRung(plan, lock) : c.e.TieOff(plan, lock); });
        EXPECT_EQ(got, r.expected) << r.name << ": " << Show(got);
    }
    Rungs c({{0, 0}}, {{0, 100}});
    EXPECT_EQ(c.Written([&] { return c.e.ZigzagTie({0, 0}, {0, 500}, {300, 0}, {300, 500}, 100, 1); }), Pts{});
    const Pts zig = c.Written([&] { return c.e.ZigzagTie({0, 0}, {0, 500}, {300, 0}, {300, 500}, 100, 4); });
    EXPECT_FALSE(zig.empty());
    // The zigzag ends half way along the end segment.
    EXPECT_EQ(zig.back(), std::make_pair(150, 0)) << Show(zig);
}

// A tie-in whose stretch along the rung middles reaches its length one rung
// after the search rung passes over that rung's middle: the needle follows
// the middles instead of cutting across to the stretch end.
TEST(SatinTies, TieInAlongColumnFollowsTheMiddlesItPasses) {
    // B lies on the segment where the stretch passes a quarter of rung 0, at
    // the overshoot's share of that segment measured from its first point.
    struct Row {
        int width, ax, bx;
        bool passesRung1;
    } rows[] = {
        // A (22,250); q = 125 is passed between rungs 1 and 2: sum 178,
        // B at 53/100 from (100,250).
        {500, 22, 153, true},
        // A (9,100); q = 50 is passed before rung 1: sum 91, B at 41/91
        // from A.
        {200, 9, 50, false},
    };
    for (const Row& row : rows) {
        Rungs c = Ladder(6, row.width);
        ColumnPlan plan;
        plan.startFootA = POINT{0, 0};
        plan.startFootB = POINT{0, row.width};
        plan.entryNeighbour = 0;
        POINT a{}, b{}, cc{};
        int rung = -2;
        const Pts got = c.Written([&] {
            return c.e.TieInAlongColumn(plan, TieRequest{0, 1, 40.0, 1}, a, b, cc, 0.5, rung, 0, 0);
        });
        const int mid = row.width / 2;
        EXPECT_EQ(a.x, row.ax) << row.width;
        EXPECT_EQ(a.y, mid) << row.width;
        EXPECT_EQ(b.x, row.bx) << row.width;
        EXPECT_EQ(b.y, mid) << row.width;
        ASSERT_GE(got.size(), 3u) << Show(got);
        EXPECT_EQ(got.front(), std::make_pair(row.ax, mid)) << Show(got);
        if (row.passesRung1) {
            EXPECT_EQ(got[1], std::make_pair(100, mid)) << Show(got);
        }
        EXPECT_EQ(got[got.size() - 2], std::make_pair(row.bx, mid)) << Show(got);
        EXPECT_EQ(got.back(), std::make_pair(int(cc.x), int(cc.y))) << Show(got);
    }
}

// Tie-off kinds 1 and 3 at the end of a natural column: a stroke back into
// the column (kind 1 returns to the end point), a zigzag with counts above 1.
TEST(SatinTies, ZigzagTieOffStaysInTheColumn) {
    for (const int count : {0, 1, 4, 5}) {
        const int kind = count == 0 ? 1 : 3;
        Rungs c = Ladder(11);
        ColumnPlan plan;
        plan.entry = {0, 0};
        plan.exit = {1000, 500};
        Pts got;
        c.Run([&] {
            c.e.PlanColumnEntryExit(plan);
            auto* start = static_cast<POINT*>(c.e.GetTop());
            const int n = c.e.TieOff(plan, TieRequest{kind, 0, 100.0, std::max(count, 1)});
            got = Pairs(start, n);
        });
        if (count <= 1) {
            EXPECT_EQ(got.size(), 2u) << Show(got);
        }
        if (kind == 1) {
            EXPECT_EQ(got.back(), std::make_pair(1000, 500)) << Show(got);
        }
        ASSERT_FALSE(got.empty()) << count;
        for (const auto& p : got)
            EXPECT_TRUE(p.first >= 0 && p.first <= 1000 && p.second >= 0 && p.second <= 500)
                << count << ": " << Show(got);
    }
}

TEST(SatinPlan, EntryAndExit) {
    struct Row {
        const char* name;
        POINT entry;
        int planned, startRail, startRung, endRail, endRung, startPosition, railAy;
    } rows[] = {
        {"natural", {0, 0}, 0, 0, 0, 1, 10, 1, 0},
        // Entered nearer rail B: the rails are exchanged (rail A's y is 500 now).
        {"rail B", {300, 490}, 1, 0, 3, 0, 10, 0, 500},
    };
    for (const Row& r : rows) {
        Rungs c = Ladder(11);
        ColumnPlan plan;
        plan.entry = r.entry;
        plan.exit = {1000, 500};
        c.e.PlanColumnEntryExit(plan);
        EXPECT_EQ(plan.planned, r.planned) << r.name;
        EXPECT_EQ(plan.startRail, r.startRail) << r.name;
        EXPECT_EQ(plan.startRung, r.startRung) << r.name;
        EXPECT_EQ(plan.endRail, r.endRail) << r.name;
        EXPECT_EQ(plan.endRung, r.endRung) << r.name;
        EXPECT_EQ(plan.startPosition, r.startPosition) << r.name;
        EXPECT_EQ(c.e.m_pPairs1[0].y, r.railAy) << r.name;
    }
    {
        Rungs c({{0, 0}}, {{0, 300}});
        ColumnPlan plan;
        plan.entry = {50, 10};
        plan.exit = {60, 280};
        c.e.PlanColumnEntryExit(plan);
        EXPECT_EQ(Pairs(&plan.startFootA, 1), (Pts{{0, 0}}));
        EXPECT_EQ(Pairs(&plan.startFootB, 1), (Pts{{0, 300}}));
        EXPECT_EQ(Pairs(&plan.endFoot, 1), (Pts{{0, 300}}));
        EXPECT_EQ(Pairs(&plan.endFootOther, 1), (Pts{{0, 0}}));
    }
    int x = 0, y = 0;
    EXPECT_DOUBLE_EQ(CSatinEngine::ProjectToSegment(1200, 100, 900, 0, 1000, 0, x, y), std::hypot(200.0, 100.0));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(1000, 0));
    CSatinEngine::ProjectToSegment(0, 100, 0, 0, 100, 100, x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(50, 50));
    // An exact hit ends the search even when a later point is as near.
    const POINT rail[] = {{5, 5}, {0, 0}, {0, 0}};
    double d = -1.0;
    EXPECT_EQ(CSatinEngine::FindNearestRailPoint(0, 0, rail, 3, d), 1);
    EXPECT_EQ(d, 0.0);
}

TEST(SatinUnderlay, Framework) {
    const UnderlayParams none{0, 0.0, 100.0, 100.0};
    for (const int type : {0, 8}) {
        Rungs c = Ladder(11);
        ColumnPlan plan;
        plan.entry = {0, 0};
        plan.exit = {1000, 500};
        UnderlayParams u = none;
        u.type = type;
        c.e.m_lockParams = TieRequest{2, 2, 150.0, 2};
        Pts got, ends;
        c.Run([&] {
            c.e.PlanColumnEntryExit(plan);
            c.e.GenerateUnderlay(plan, u);
            got = Pairs(c.e.m_runs.before, c.e.m_runs.beforeCount);
            c.e.ResetUnderlayRuns();
            c.e.BuildColumnEnds(plan, c.e.m_lockParams);
            ends = Pairs(c.e.m_runs.before, c.e.m_runs.beforeCount);
        });
        EXPECT_EQ(got, ends) << type;
        EXPECT_FALSE(got.empty()) << type;
    }
    {
        Rungs c({{0, 0}}, {{0, 300}});
        ColumnPlan plan;
        plan.entry = {0, 0};
        plan.exit = {0, 300};
        UnderlayParams u = none;
        u.type = 2;
        c.Run([&] {
            c.e.PlanColumnEntryExit(plan);
            c.e.GenerateUnderlay(plan, u);
        });
        EXPECT_EQ(c.e.m_runs.beforeCount + c.e.m_runs.middleCount + c.e.m_runs.afterCount, 0);
    }
    {
        // Planned, leaving at B[0]: the plan stays, the cover ends at the
        // first rungs and the middle run travels to the far end.
        Rungs c = Ladder(11);
        ColumnPlan plan;
        plan.entry = {300, 10};
        plan.exit = {0, 500};
        UnderlayParams u = none;
        u.type = 1;
        u.inset = 50.0;
        c.Run([&] {
            c.e.PlanColumnEntryExit(plan);
            EXPECT_EQ(plan.planned, 1);
            c.e.GenerateUnderlay(plan, u);
        });
        EXPECT_EQ(plan.planned, 1);
        EXPECT_EQ(plan.endSegmentFirst, 0);
        EXPECT_EQ(plan.endSegmentLast, 1);
        EXPECT_GT(c.e.m_runs.middleCount, 0);
    }
    const POINT below = CSatinEngine::Hook({0, 0}, {1000, 0}, 1.0), above = CSatinEngine::Hook({0, 0}, {1000, 0}, 4.0);
    EXPECT_EQ(std::make_pair(below.x, below.y), std::make_pair(500, -88));
    EXPECT_EQ(std::make_pair(above.x, above.y), std::make_pair(500, 88));
    Rungs c = Ladder(3, 100);
    const Pts beyond = c.Written([&] {
        int n = 0;
        c.e.RungPointsAtInset(0, 2, 150.0, 0, 0, 1, n);
        return n;
    });
    EXPECT_EQ(beyond, (Pts{{0, 150}, {100, 150}, {200, 150}}));
}

// A column of two straight rails through the whole engine.
struct Column {
    std::vector<EnginePoint> points;
    SatinPart parts[2];
    SatinEngineInput input;
    std::vector<double> buffer = std::vector<double>(1 << 17);
    CSatinEngine engine;

    Column(POINT a0, POINT a1, POINT b0, POINT b1) {
        points = {{a0.x, a0.y, kPointLine, 0}, {a1.x, a1.y, kPointLine, 0}, {b0.x, b0.y, kPointLine, 0},
                  {b1.x, b1.y, kPointLine, 0}};
        parts[0].count = parts[1].count = 2;
        parts[0].kind = kSatinRailA;
        parts[1].kind = kSatinRailB;
        input.startPoint = a0;
        input.endPoint = b1;
        input.minStitchLength = 0.5;
        input.maxStitchLength = 12.1;
    }
    Pts Generate() {
        engine.SetInputs(points.data(), parts, 2, input, buffer.data(), static_cast<int>(buffer.size() * 8));
        engine.SetUnitScale(1, 10.0);
        int n = 0;
        const POINT* p = engine.Generate(n);
        return Pairs(p, n);
    }
};

TEST(SatinUnderlay, SingleEdgeWholeColumn) {
    EmbroiderySysParams saved = g_embroiderySysParams;
    g_embroiderySysParams.compensation.bOn = 0;
    Column c({0, 0}, {1000, 0}, {0, 400}, {1000, 400});
    c.input.spacing = 10.0;
    c.input.underlay = UnderlayParams{1, 0.5, 1.0, 3.0};
    const Pts got = c.Generate();
    g_embroiderySysParams = saved;
    const Pts expected = {{0, 0},    {250, 100}, {350, 100}, {450, 100}, {550, 100}, {650, 100},
                          {750, 100}, {750, 50},  {650, 50},  {550, 50},  {450, 50},  {350, 50},
                          {250, 50},  {0, 0},     {0, 400},   {1000, 0},  {1000, 400}};
    EXPECT_EQ(got, expected) << Show(got);
}

TEST(SatinUnderlay, InsetsHooksAndLegs) {
    for (const auto& [width, deep] : {std::make_pair(1600, 150.0), std::make_pair(400, 100.0)}) {
        Rungs c = Ladder(3, width);
        c.e.m_dMinStep = 50.0;
        EXPECT_DOUBLE_EQ(c.e.DeeperInset(50.0), deep) << width;
    }
    // Natural column, no ties: the before run of one underlay type.
    auto before = [](int type, int tieIn, double inset, Rungs& c) {
        ColumnPlan plan;
        plan.entry = c.a.front();
        plan.exit = c.b.back();
        c.e.m_lockParams = TieRequest{0, tieIn, 100.0, 1};
        c.e.m_nPairs = static_cast<int>(c.a.size());
        Pts got;
        c.Run([&] {
            c.e.PlanColumnEntryExit(plan);
            c.e.GenerateUnderlay(plan, UnderlayParams{type, inset, 100.0, 100.0});
            got = Pairs(c.e.m_runs.before, c.e.m_runs.beforeCount);
        });
        return got;
    };
    auto has = [](const Pts& v, std::pair<int, int> p) { return std::find(v.begin(), v.end(), p) != v.end(); };
    {
        Rungs c = Ladder(6, 400);
        const Pts got = before(2, 0, 0.0, c);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_TRUE(has(got, {100 * i, 0})) << i << ": " << Show(got);
            EXPECT_TRUE(has(got, {100 * i, 400})) << i << ": " << Show(got);
        }
    }
    {
        // Type 2, planned, its quarter line ending beside rail A's inset
        // start: the edges are walked the other way round, ending at the hook.
        Rungs c = Ladder(11, 400);
        c.e.m_dMinStep = 60.0;
        ColumnPlan plan;
        plan.entry = {300, 10};
        plan.exit = {1000, 400};
        Pts got;
        c.Run([&] {
            c.e.PlanColumnEntryExit(plan);
            c.e.GenerateUnderlay(plan, UnderlayParams{2, 50.0, 100.0, 100.0});
            got = Pairs(c.e.m_runs.before, c.e.m_runs.beforeCount);
        });
        const POINT hook = CSatinEngine::Hook({25, 50}, {25, 350}, 3.14159 / 2);
        ASSERT_GT(got.size(), 4u);
        EXPECT_EQ(got.back(), std::make_pair(hook.x, hook.y)) << Show(got);
        EXPECT_EQ(got[got.size() - 2], std::make_pair(25, 50)) << Show(got);
    }
    {
        // Type 6: the end hook only without the entry travel; the first leg
        // on the three-quarter line with it.
        Rungs plain = Ladder(6, 400);
        const Pts withHook = before(6, 0, 50.0, plain);
        Rungs travel = Ladder(6, 400);
        const Pts noHook = before(6, 1, 50.0, travel);
        // The deeper inset: 50 + min(400 / 8, 2 × 5).
        const POINT a3{475, 0}, b3{475, 400};
        const POINT hook = CSatinEngine::Hook(CSatinEngine::LerpPoint(a3, b3, 0.25),
                                              CSatinEngine::SegmentPointAtDistance(b3, a3, 60.0, 0), 1.5 * 3.14159);
        EXPECT_TRUE(has(withHook, {hook.x, hook.y})) << Show(withHook);
        EXPECT_FALSE(has(noHook, {hook.x, hook.y})) << Show(noHook);
        EXPECT_TRUE(has(noHook, {475, 300})) << Show(noHook);
    }
    {
        // Type 7: Me after leg 1, Ms after the first cross, Me after the
        // second, and the end at Q3s.
        Rungs c = Ladder(6, 400);
        const Pts got = before(7, 0, 50.0, c);
        const std::pair<int, int> me{475, 200}, ms{25, 200}, q3s{25, 300}, q3e{475, 300};
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back(), q3s) << Show(got);
        auto at = [&](std::pair<int, int> p, std::size_t from) {
            return static_cast<std::size_t>(std::find(got.begin() + from, got.end(), p) - got.begin());
        };
        const std::size_t e1 = at(me, 0);
        ASSERT_LT(e1, got.size()) << Show(got);
        EXPECT_EQ(got[e1 - 1], q3e);
        const std::size_t s1 = at(ms, e1);
        ASSERT_LT(s1, got.size()) << Show(got);
        EXPECT_LT(at(me, s1), got.size()) << Show(got);
    }
}

TEST(SatinUnderlay, SlantHelpers) {
    const POINT line[] = {{0, 0}, {100, 0}, {200, 0}, {300, 0}};
    struct Row {
        int start;
        double distance;
        int expected;
    } rows[] = {{2, 0.5, 2}, {2, -0.9, 2}, {2, 1.0, -1}, {2, -1.0, -1}, {0, 150.0, 2},
                {3, -150.0, 1}, {1, 250.0, -1}, {4, 10.0, -1}, {-1, 10.0, -1}};
    for (const Row& r : rows)
        EXPECT_EQ(CSatinEngine::RailIndexAtDistance(line, 4, r.start, r.distance), r.expected)
            << r.start << " " << r.distance;
    // The 30-degree ray from rail B's end point meets rail A 289 units back
    // (500 tan 30°); on a short column it finds nothing and the walk ends at
    // the last inset point.
    struct Slant {
        int rungs;
        std::pair<int, int> point;
        int index;
    } slants[] = {{11, {686, 0}, 6}, {3, {0, 0}, 0}};
    for (const Slant& r : slants) {
        Rungs c = Ladder(r.rungs);
        int index = -1;
        POINT x{};
        c.Run([&] { x = c.e.FindInsetCrossing(0.75, 1, 0, 3.14159265358979 / 6.0, 0.0, index); });
        EXPECT_EQ(std::make_pair(x.x, x.y), r.point) << r.rungs;
        EXPECT_EQ(index, r.index) << r.rungs;
    }
}

TEST(SatinUnderlay, NestedLegsAndSlantedCrossLines) {
    {
        // A nested column of two one-point rails yields its start alone.
        Rungs c = Ladder(3);
        c.e.m_dMinStep = 50.0;
        const POINT line1[] = {{0, 0}, {0, 0}}, line2[] = {{0, 0}, {0, 0}};
        const Pts got =
            c.Written([&] { return c.e.ZigzagBetween(line1, 2, line2, 2, UnderlayParams{3, 0.0, 100.0, 100.0}); });
        EXPECT_EQ(got, (Pts{{0, 0}}));
        EXPECT_EQ(c.e.m_nExitCode, 0);
    }
    {
        // A nested column between two short lines, run at the underlay step.
        Rungs c = Ladder(3);
        c.e.m_dMinStep = 50.0;
        const POINT line1[] = {{0, 0}, {10, 0}}, line2[] = {{0, 300}, {10, 300}};
        const Pts got =
            c.Written([&] { return c.e.ZigzagBetween(line1, 2, line2, 2, UnderlayParams{3, 0.0, 100.0, 100.0}); });
        ASSERT_GE(got.size(), 3u) << Show(got);
        EXPECT_EQ(got.front(), std::make_pair(0, 0));
        EXPECT_EQ(got.back(), std::make_pair(10, 0));
        EXPECT_EQ(c.Written([&] { return c.e.ZigzagBetween(line1, 1, line2, 2, UnderlayParams{}); }), Pts{});
    }
    // Cross lines at x = 300 and 800 moved 250 back along rail A and 150
    // on along rail B; the second one's rail-B end runs off the rail.
    std::vector<POINT> railA, railB;
    for (int x = 0; x <= 900; x += 100) {
        railA.push_back({x, 0});
        railB.push_back({x, 400});
    }
    int sections1[] = {0, 3, 8, 9}, sections2[] = {0, 3, 8, 9};
    Rungs c = Ladder(3);
    c.e.m_pRail1 = railA.data();
    c.e.m_pRail2 = railB.data();
    c.e.m_nRail1 = c.e.m_nRail2 = static_cast<int>(railA.size());
    c.e.m_pSection1 = sections1;
    c.e.m_pSection2 = sections2;
    c.e.m_nSections = 4;
    c.Run([&] {
        int count = 0;
        const NodePair* lines = c.e.SlantedCrossLines(-250.0, 150.0, count);
        ASSERT_EQ(count, 1);
        EXPECT_EQ(std::make_pair(lines[0].x1, lines[0].y1), std::make_pair(0, 0));
        EXPECT_EQ(std::make_pair(lines[0].x2, lines[0].y2), std::make_pair(500, 400));
        EXPECT_EQ(lines[0].rail1From, -1);
    });
}

TEST(SatinEnds, PlannedColumnsWithoutUnderlay) {
    struct Row {
        const char* name;
        POINT entry, exit;
        int middleRung, reverse, travel;  // travel: middle run present
        std::pair<int, int> lastBefore;
        Pts after;
    } rows[] = {
        // Entered beside rung 3, left at the column end: back to the start first.
        {"end exit", {300, 10}, {1000, 500}, 10, 0, 0, {50, 250}, {}},
        // Entered at the start, left beside rung 6 on rail B: travel on to the end.
        {"middle exit", {0, 0}, {600, 490}, 7, 1, 1, {0, 0}, {{600, 500}, {600, 490}}},
    };
    for (const Row& r : rows) {
        Rungs c = Ladder(11);
        c.e.m_underlay.step = 100.0;
        ColumnPlan plan;
        plan.entry = r.entry;
        plan.exit = r.exit;
        c.Run([&] {
            c.e.PlanColumnEntryExit(plan);
            c.e.GenerateUnderlay(plan, UnderlayParams{0, 0.0, 100.0, 100.0});
        });
        const SatinUnderlayRuns& u = c.e.m_runs;
        const Pts before = Pairs(u.before, u.beforeCount), after = Pairs(u.after, u.afterCount);
        EXPECT_EQ(plan.planned, 1) << r.name;
        EXPECT_EQ(u.middleRung, r.middleRung) << r.name;
        EXPECT_EQ(u.reverse, r.reverse) << r.name;
        EXPECT_EQ(u.middleCount > 0, r.travel != 0) << r.name;
        ASSERT_FALSE(before.empty()) << r.name;
        EXPECT_EQ(before.front(), std::make_pair(r.entry.x, r.entry.y)) << r.name;
        EXPECT_EQ(before.back(), r.lastBefore) << r.name << ": " << Show(before);
        EXPECT_EQ(after, r.after) << r.name << ": " << Show(after);
    }
}

// The cross types on a column with two slanted cross lines: the slanted
// nested legs stay inside the column.
TEST(SatinUnderlay, CrossTypesFollowCrossLines) {
    EmbroiderySysParams saved = g_embroiderySysParams;
    g_embroiderySysParams.compensation.bOn = 0;
    for (const int type : {4, 6, 7}) {
        Column c({0, 0}, {3000, 0}, {0, 600}, {3000, 600});
        c.input.spacing = 0.4;
        const NodePair lines[] = {{1000, 0, 1200, 600, -1, -1, -1, -1}, {2000, 0, 2200, 600, -1, -1, -1, -1}};
        c.input.crossLines = lines;
        c.input.crossLineCount = 2;
        c.input.underlay = UnderlayParams{type, 0.5, 2.0, 2.0};
        const Pts got = c.Generate();
        EXPECT_EQ(c.engine.m_nExitCode, 0) << type;
        int inner = 0;
        for (const auto& p : got) {
            ASSERT_TRUE(p.first >= 0 && p.first <= 3000 && p.second >= 0 && p.second <= 600) << type;
            if (p.second != 0 && p.second != 600) ++inner;
        }
        EXPECT_GT(inner, 100) << type;
    }
    g_embroiderySysParams = saved;
}

// Random convex columns with every underlay type: no point leaves the band
// between the rails by more than 2 units.
TEST(SatinUnderlay, PointsStayInsideTheColumn) {
    std::mt19937 random(37);
    std::uniform_int_distribution<int> length(2000, 20000), width(300, 1500), skew(-300, 300);
    EmbroiderySysParams saved = g_embroiderySysParams;
    g_embroiderySysParams.compensation.bOn = 0;
    for (int round = 0; round < 42; ++round) {
        const int type = 1 + round % 7;
        const int tie = (round / 7) % 2 ? 2 : 0;
        const int len = length(random), w0 = width(random), w1 = width(random), s0 = skew(random), s1 = skew(random);
        const POINT a0{0, s0}, a1{len, s1}, b0{0, s0 + w0}, b1{len, s1 + w1};
        Column c(a0, a1, b0, b1);
        c.input.spacing = 0.4;
        const double narrow = std::min(w0, w1) / 100.0;
        c.input.underlay = UnderlayParams{type, narrow / 4.0 * (round % 3) / 3.0, 2.0, 2.0};
        c.input.lockStitch = TieRequest{tie, tie, 1.0, 2};
        const Pts got = c.Generate();
        ASSERT_FALSE(got.empty()) << "round " << round << " type " << type << ": " << c.engine.m_szError;
        for (const auto& p : got) {
            const double t = double(p.first) / len;
            const double low = s0 + t * (s1 - s0), high = s0 + w0 + t * (s1 + w1 - s0 - w0);
            ASSERT_TRUE(p.first >= -2 && p.first <= len + 2 && p.second >= low - 2 && p.second <= high + 2)
                << "round " << round << " type " << type << " tie " << tie << " point (" << p.first << ","
                << p.second << ")";
        }
    }
    g_embroiderySysParams = saved;
}

// Whether p lies inside the closed polygon, or within `slack` units of its
// edges (stitches on the rails lie on the edges).
bool InsideOrOnEdge(const std::vector<POINT>& polygon, double x, double y, double slack) {
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = polygon[i].x, yi = polygon[i].y, xj = polygon[j].x, yj = polygon[j].y;
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        const double dx = xj - xi, dy = yj - yi, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((x - xi) * dx + (y - yi) * dy) / len2, 0.0, 1.0) : 0.0;
        if (std::hypot(x - (xi + t * dx), y - (yi + t * dy)) <= slack) return true;
    }
    return inside;
}

// A column bent into a half ring, left at the start of rail B: every needle
// point (underlay, cover, the way to the exit) stays inside the column, for
// every underlay type, with and without tie stitches.
TEST(SatinUnderlay, ExitAtTheStartOfRailBStaysInsideACurvedColumn) {
    EmbroiderySysParams saved = g_embroiderySysParams;
    g_embroiderySysParams.compensation.bOn = 0;
    std::vector<POINT> railA, railB;
    constexpr double kPi = 3.14159265358979323846;
    for (int i = 0; i <= 36; ++i) {
        const double a = kPi * i / 36.0;
        railA.push_back({static_cast<int>(std::lround(300 * std::cos(a))), static_cast<int>(std::lround(-300 * std::sin(a)))});
        railB.push_back({static_cast<int>(std::lround(200 * std::cos(a))), static_cast<int>(std::lround(-200 * std::sin(a)))});
    }
    std::vector<POINT> outline = railA;
    outline.insert(outline.end(), railB.rbegin(), railB.rend());
    for (const int tie : {0, 2}) {
        for (int type = 0; type <= 7; ++type) {
            satintest::Column c(railA, railB, 1 << 22);
            c.input.spacing = 0.4;
            c.input.endPoint = railB.front();
            c.input.underlay = UnderlayParams{type, 0.5, 2.0, 2.0};
            c.input.lockStitch = TieRequest{tie, tie, 1.0, 2};
            const Pts got = c.Generate();
            ASSERT_FALSE(got.empty()) << "type " << type << ": " << c.engine.m_szError;
            EXPECT_EQ(got.back(), std::make_pair(railB.front().x, railB.front().y)) << "type " << type;
            for (std::size_t i = 0; i < got.size(); ++i) {
                const auto& p = got[i];
                ASSERT_TRUE(InsideOrOnEdge(outline, p.first, p.second, 2.0))
                    << "type " << type << " tie " << tie << " point " << i << " of " << got.size() << " (" << p.first
                    << "," << p.second << ")";
            }
        }
    }
    g_embroiderySysParams = saved;
}

}  // namespace

}  // namespace test_file_engines_satinunderlay_test
