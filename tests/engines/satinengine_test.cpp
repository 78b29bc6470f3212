/*
 * Pins down the satin engine in three ways: whole columns compared with exact points, single
 * passes called one by one, and random columns checked against general limits. Column tests fill
 * the record in millimetres, and Load hands it to SetInputs and scales it so that 1 mm becomes 100
 * units, before Generate runs. Pass tests work on points placed in the engine's arena, which is
 * open only inside RunEntry, so they go through InEntry. Tests that change global settings do it
 * while a SysParamsGuard is alive, and its destructor restores them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engines/satinengine.h"
#include "tests/engines/satincolumn.h"
#include "foundation/linkline.h"
#include "foundation/randomsource.h"
#include "geometry/angles.h"
#include "geometry/matrix.h"
#include "geometry/polyline_engine.h"
#include "objects/fillpatterns.h"

namespace test_file_engines_satinengine_test {

namespace {

using namespace satintest;

// 100 mm long and 5 mm wide. The default spacing of 0.5 mm is 50 units, which gives 200 intervals,
// 201 rungs and 402 points.
Column LongColumn() { return Column({{0, 0}, {10000, 0}}, {{0, 500}, {10000, 500}}); }

TEST(SatinColumn, RungsFromSpacingAndRequestedCount) {
    Column c = LongColumn();
    const auto out = c.Generate();
    ASSERT_EQ(out.size(), 402u) << c.engine.m_szError;
    // Even indices are rail-A ends and odd ones rail-B ends, since no stroke here is long enough
    // to be split.
    for (int k = 0; k <= 200; ++k) {
        ASSERT_EQ(out[2 * k], std::make_pair(50 * k, 0)) << "rung " << k;
        ASSERT_EQ(out[2 * k + 1], std::make_pair(50 * k, 500)) << "rung " << k;
    }
    struct Row {
        int requested;
        std::size_t points;
    } rows[] = {{5, 17}, {-3, 402}, {0, 402}};
    // A request of 5 means five intervals, so six rungs 2000 apart. Each return stroke is about
    // 2062 long, over the 1210 maximum, and gets one middle point: 12 rung ends + 5 = 17. Zero and
    // negative requests fall back to the spacing.
    for (const Row& r : rows) {
        Column d = LongColumn();
        d.input.requestedRungCount = r.requested;
        const auto got = d.Generate();
        ASSERT_EQ(got.size(), r.points) << "requested " << r.requested;
        // Long return strokes are split; the rail-A ends are the rungs.
        std::vector<int> rungs;
        // Split points of return strokes lie halfway, at y = 250, so testing for y = 0 leaves just
        // the rungs.
        for (const auto& p : got)
            if (p.second == 0) rungs.push_back(p.first);
        if (r.requested == 5) {
            EXPECT_EQ(rungs, (std::vector<int>{0, 2000, 4000, 6000, 8000, 10000}));
        } else {
            EXPECT_EQ(rungs.size(), 201u);
        }
    }
}

TEST(SatinColumn, CompensationAndWidening) {
    struct Row {
        bool system;
        bool widen;
        int railBLength;
        int low, high;
    } rows[] = {
        {false, false, 10000, 0, 500}, {true, false, 10000, -10, 510}, {false, true, 10000, -20, 520},
        {true, true, 10000, -30, 530}, {true, false, 9000, 0, 500},
    };
    // 0.1 mm of compensation moves each rung end 10 units outwards and 0.2 mm of widening moves it
    // 20; together they make 30, hence -30 and 530. With rail B cut to 9000 the same compensation
    // leaves the rungs on the rails.
    for (const Row& r : rows) {
        Column c({{0, 0}, {10000, 0}}, {{0, 500}, {r.railBLength, 500}});
        // The globals are written after the column exists, because its guard member saves the old
        // values on construction.
        g_embroiderySysParams.compensation.bOn = r.system ? 1 : 0;
        g_embroiderySysParams.compensation.dLen = 0.1;
        c.Load();
        // Set after Load and followed by the engine's own Generate, as Column::Generate would load
        // the record again. The width stays in millimetres: the unit scale has already been
        // applied, and 0.2 still moves an end by 20 units.
        c.engine.m_bWiden = r.widen ? 1 : 0;
        c.engine.m_dWiden = 0.2;
        int n = 0;
        const POINT* p = c.engine.Generate(n);
        const std::string name = std::string(r.system ? "system " : "") + (r.widen ? "widen " : "") +
                                 std::to_string(r.railBLength);
        // The entry and exit points stay where the rails began and ended
        // when the rungs moved off them.
        auto onRung = [&](int i) { return p[i].y == r.low || p[i].y == r.high; };
        // With low = -10, an entry point at y = 0 is no rung end, so checking starts at index 1.
        // Without any shift the entry coincides with the first rung and index 0 counts.
        const int first = onRung(0) ? 0 : 1;
        const int last = onRung(n - 1) ? n - 1 : n - 2;
        ASSERT_GT(last - first, 4) << name;
        for (int i = first; i <= last; ++i) {
            ASSERT_TRUE(onRung(i)) << name << " point " << i;
            if (i > first) {
                ASSERT_NE(p[i].y, p[i - 1].y) << name << " point " << i;
            }
        }
    }
}

TEST(SatinColumn, LaneGrids) {
    const std::vector<POINT> a = {{0, 0}, {200, 0}}, b = {{0, 300}, {200, 300}};
    using P = std::vector<std::pair<int, int>>;
    struct Row {
        const char* name;
        int mode, lanes, stagger, alternate;
        P expected;
    } rows[] = {
        {"three equal lanes", 1, 3, 0, 0,
         {{0, 0}, {0, 100}, {0, 200}, {0, 300}, {33, 200}, {67, 100}, {100, 0}, {100, 100}, {100, 200},
          {100, 300}, {133, 200}, {167, 100}, {200, 0}, {200, 100}, {200, 200}, {200, 300}}},
        {"staggered, variant 0", 1, 3, 1, 0,
         {{0, 0}, {0, 100}, {0, 200}, {0, 300}, {100, 0}, {100, 100}, {100, 200}, {100, 300}, {200, 0}, {200, 100},
          {200, 200}, {200, 300}}},
        {"alternating rows without lanes", 0, 0, 0, 1,
         {{0, 0}, {0, 300}, {100, 300}, {100, 0}, {200, 0}, {200, 300}}},
    };
    // A spacing of 1 mm puts rungs at x = 0, 100 and 200. Three equal lanes cut them at y = 100
    // and 200, and the return stroke from (0, 300) to (100, 0) is cut at the same heights, at x =
    // 33 and 67. In the staggered case the return strokes get no points, which leaves 3 x 4 = 12.
    for (const Row& r : rows) {
        Column c(a, b);
        c.input.spacing = 1.0;
        c.input.rowPairSpacing = 2.0;
        c.input.lanes.laneMode = r.mode;
        c.input.lanes.laneCount = r.lanes;
        c.input.lanes.stagger = r.stagger;
        c.input.alternateRows = r.alternate;
        c.input.cornerMode = 3;
        EXPECT_EQ(c.Generate(), r.expected) << r.name;
    }
}

TEST(SatinColumn, WeightedLanesLineUpInAlternatingRows) {
    const int weights[] = {1, 2, 3};
    Column c({{0, 0}, {200, 0}}, {{0, 600}, {200, 600}});
    // Alternating rows lie half a row pair apart: 2 mm gives rows at x = 0, 100 and 200, although
    // the plain spacing is still 0.5 mm.
    c.input.rowPairSpacing = 2.0;
    c.input.alternateRows = 1;
    c.input.cornerMode = 3;
    // Weights 1, 2 and 3 add up to 6 over a width of 600, so the lane borders lie at y = 100 and y
    // = 300. A row sewn from rail B must hit the same borders, which is why its cuts are mirrored
    // rather than counted from its own start. The record holds just the address of the weights.
    c.input.lanes = SatinLaneParams{2, 3, weights, 0.0, 0.0, 0, 0};
    const auto out = c.Generate();
    // Three rows with two ends and two lane cuts each.
    ASSERT_EQ(out.size(), 12u);
    // Row 0 from rail A, row 1 from rail B cut at 3/6 and 5/6 of its way.
    const std::vector<std::pair<int, int>> rows01 = {{0, 0},     {0, 100},   {0, 300},   {0, 600},
                                                     {100, 600}, {100, 300}, {100, 100}, {100, 0}};
    const std::vector<std::pair<int, int>> first(out.begin(), out.begin() + 8);
    EXPECT_EQ(first, rows01);
}

TEST(SatinColumn, BufferChecksAndFailures) {
    struct Row {
        int size;
        int expectedCode;
    } rows[] = {{9, 0}, {10, 1}};
    // Single-point rails give no column in either row. The exit code tells the cases apart: with 9
    // bytes it stays 0, with 10 it becomes 1.
    for (const Row& r : rows) {
        Column c({{0, 0}}, {{0, 300}});
        c.Load(r.size);
        // Starts at 5 so that the check below proves that Generate resets the count on failure.
        int n = 5;
        EXPECT_EQ(c.engine.Generate(n), nullptr) << r.size;
        EXPECT_EQ(n, 0) << r.size;
        EXPECT_EQ(c.engine.m_nExitCode, r.expectedCode) << r.size;
        int m = 0;
        EXPECT_EQ(c.engine.GenerateColumn(c.points.data(), c.parts.data(), 2, c.buffer.data(), r.size, m, 50.0), -1);
    }
    // A maximum stitch length that is not positive ends the entry.
    Column c = LongColumn();
    c.input.maxStitchLength = 0.0;
    EXPECT_TRUE(c.Generate().empty());
    EXPECT_EQ(c.engine.m_nExitCode, 1);
    // The fill path takes no requested rung count: 11 rows across 5 mm.
    Column f = LongColumn();
    // Half of the 1 mm row pair is 50 units, so a width of 500 has 10 intervals and 11 rows. With
    // an odd number of rows the last one runs the same way as the first and ends at x = 10000.
    f.input.useFillPath = 1;
    f.input.rowPairSpacing = 1.0;
    f.input.requestedRungCount = 7;
    const auto filled = f.Generate();
    ASSERT_FALSE(filled.empty()) << f.engine.m_szError;
    EXPECT_EQ(filled.back(), std::make_pair(10000, 500));
    // A missing rail.
    Column d = LongColumn();
    // Takes away the part that describes rail B; its points remain in the point array but belong
    // to no part.
    d.parts.pop_back();
    EXPECT_TRUE(d.Generate().empty());
    EXPECT_EQ(d.engine.m_nExitCode, 1);
}

TEST(SatinColumn, StereoCodesAndColumnEnds) {
    Column c({{0, 0}, {1000, 0}}, {{0, 300}, {1000, 300}});
    c.input.spacing = 1.0;
    c.input.lanes.laneMode = 1;
    c.input.lanes.laneCount = 3;
    c.Load();
    int n = 0;
    const EnginePoint* p = c.engine.GenerateStereo(n);
    // The 11 rungs have 22 ends. Three lanes add two points to each rung (22) and to each of the
    // 10 return strokes (20), which makes 64.
    ASSERT_EQ(n, 64) << c.engine.m_szError;
    int needles = 0;
    for (int i = 0; i < n; ++i)
        if (p[i].code == 0) {
            // Code 0 marks a real needle point here; the lane points in between carry another
            // code.
            ++needles;
            EXPECT_TRUE(p[i].y == 0 || p[i].y == 300) << "needle point " << i << " is no rung end";
        }
    EXPECT_EQ(needles, 22);

    struct Row {
        bool stereo;
        POINT entry, exit;
    } rows[] = {{false, {5, 5}, {9995, 505}}, {true, {0, 0}, {10000, 500}}};
    for (const Row& r : rows) {
        Column d = LongColumn();
        d.Load();
        // SetEnds comes after Load. Generate keeps the ends given here, while GenerateStereo ends
        // up with the column's own first and last rail points.
        d.engine.SetEnds(5, 5, 9995, 505);
        int m = 0;
        if (r.stereo)
            d.engine.GenerateStereo(m);
        else
            d.engine.Generate(m);
        ASSERT_GT(m, 0);
        EXPECT_EQ(Pairs(&d.engine.m_ends.entry, 1), Pairs(&r.entry, 1)) << r.stereo;
        EXPECT_EQ(Pairs(&d.engine.m_ends.exit, 1), Pairs(&r.exit, 1)) << r.stereo;
    }
}

// Each tooth goes from rail A to rail B and back, and the way to the next tooth runs along rail A.
// With a repeat of 2 just every second rung becomes a tooth, so (100, 0) and (300, 0) appear as
// single points on the rail.
TEST(SatinColumn, EStitchCombsFromRailA) {
    using P = std::vector<std::pair<int, int>>;
    struct Row {
        int repeat;
        P expected;
    } rows[] = {
        {1, {{0, 0}, {0, 300}, {0, 0}, {100, 0}, {100, 300}, {100, 0}, {200, 0}, {200, 300}, {200, 0}, {300, 0},
             {300, 300}, {300, 0}, {400, 0}, {400, 300}, {400, 0}}},
        {2, {{0, 0}, {0, 300}, {0, 0}, {100, 0}, {200, 0}, {200, 300}, {200, 0}, {300, 0}, {400, 0}, {400, 300},
             {400, 0}}},
    };
    for (const Row& r : rows) {
        Column c({{0, 0}, {400, 0}}, {{0, 300}, {400, 300}});
        c.input.spacing = 1.0;
        c.Load();
        c.engine.SetRungGrouping(1);
        int n = 0;
        const POINT* p = c.engine.GenerateEChar(n, 0.0, r.repeat, 1200.0);
        EXPECT_EQ(Pairs(p, n), r.expected) << "repeat " << r.repeat << ": " << Show(p, n);
    }
    // Rungs in groups of 3: a column of 9 rungs keeps 7 (6 intervals).
    Column g({{0, 0}, {800, 0}}, {{0, 300}, {800, 300}});
    g.input.spacing = 1.0;
    g.Load();
    g.engine.SetRungGrouping(1);
    int m = 0;
    ASSERT_NE(g.engine.GenerateEChar(m, 0.0, 3, 1200.0), nullptr);
    EXPECT_EQ(g.engine.m_nPairs, 7);
    // The jump-line satin splits at the jump step (design units) and codes
    // like raised satin: every rung and return stroke in two.
    Column j({{0, 0}, {400, 0}}, {{0, 300}, {400, 300}});
    j.input.spacing = 1.0;
    j.Load();
    int n = 0;
    const EnginePoint* p = j.engine.GenerateJumpSatin(n, 250.0);
    // Rungs of 300 and return strokes of about 316 are both longer than 250, so each gets one
    // middle point: 10 ends, 5 rung middles and 4 return middles.
    ASSERT_EQ(n, 5 * 2 + 5 + 4) << j.engine.m_szError;
    for (int i = 0; i < n; ++i) EXPECT_EQ(p[i].code, p[i].y == 0 || p[i].y == 300 ? 0 : 1) << i;
}

TEST(SatinColumn, LoaderClamps) {
    struct Row {
        const char* name;
        double mergeRatio;
        int staggered;
        double expected;
    } ratios[] = {{"above", 0.61, 0, 0.15}, {"kept", 0.6, 0, 0.6}, {"below", 0.00009, 0, 0.15},
                  {"staggered", 0.00009, 1, 0.001}};
    // A merge ratio outside its range is replaced by a default, not moved to the nearest limit:
    // 0.61 becomes 0.15, and so does 0.00009. For a staggered column the too small value becomes
    // 0.001 instead.
    for (const Row& r : ratios) {
        Column c = LongColumn();
        c.input.endMergeRatio = r.mergeRatio;
        c.input.staggered = r.staggered;
        c.Generate();
        EXPECT_DOUBLE_EQ(c.engine.m_dEndMergeRatio, r.expected) << r.name;
    }
    Column t = LongColumn();
    t.input.spacingTolerance = 1;
    t.Load();
    // Written after Load, so it is Generate itself that replaces 0.51 by 0.2.
    t.engine.m_dSpacingTolerance = 0.51;
    int n = 0;
    t.engine.Generate(n);
    EXPECT_DOUBLE_EQ(t.engine.m_dSpacingTolerance, 0.2);

    struct Angle {
        double degrees, expected;
    } angles[] = {{200.0, 180.0}, {2.0, 5.0}, {30.0, 30.0}};
    // Unlike the merge ratio, the corner angle moves to the nearest limit: 200 degrees become 180
    // and 2 become 5. The record takes radians, and the value is already limited once Load is
    // done.
    for (const Angle& a : angles) {
        Column c = LongColumn();
        c.input.alternateRows = 1;
        c.input.cornerAngle = a.degrees * g_piBy180;
        c.Load();
        EXPECT_NEAR(c.engine.m_dCornerAngle / g_piBy180, a.expected, 1e-9) << a.degrees;
    }

    struct Lock {
        TieRequest in, out;
    } locks[] = {{{5, -1, 20000.0, 0}, {3, 0, 10000.0, 1}}, {{1, 3, 0.05, 150}, {1, 2, 0.1, 100}}};
    // The length is held between 0.1 and 10000 and the count between 1 and 100. The two types are
    // limited separately: in the first field 5 becomes 3, in the second -1 becomes 0 and 3 becomes
    // 2.
    for (const Lock& l : locks) {
        CSatinEngine e;
        e.SetLockParams(l.in);
        EXPECT_EQ(e.m_lockParams.tieOffType, l.out.tieOffType);
        EXPECT_EQ(e.m_lockParams.tieInType, l.out.tieInType);
        EXPECT_DOUBLE_EQ(e.m_lockParams.length, l.out.length);
        EXPECT_EQ(e.m_lockParams.count, l.out.count);
    }

    Column s = LongColumn();
    s.input.lockStitch = TieRequest{1, 0, 2.0, 3};
    s.input.underlay = UnderlayParams{1, 0.2, 1.0, 3.0};
    s.input.lanes = SatinLaneParams{3, 3, nullptr, 1.0, 2.0, 0, 0};
    // 100 bytes are enough because nothing is generated; the test looks just at the loaded values.
    s.engine.SetInputs(s.points.data(), s.parts.data(), 2, s.input, s.buffer.data(), 100);
    // A first argument of 0 leaves the lengths as loaded, so the second call still starts from
    // millimetres.
    s.engine.SetUnitScale(0, 1.0);
    EXPECT_DOUBLE_EQ(s.engine.m_dSpacing, 0.5);
    s.engine.SetUnitScale(1, 10.0);
    const double scaled[] = {s.engine.m_dSpacing,          s.engine.m_dMinStep,         s.engine.m_dMaxStep,
                             s.engine.m_dCornerLength,     s.engine.m_underlay.inset,   s.engine.m_underlay.step,
                             s.engine.m_underlay.density,  s.engine.m_lockParams.length, s.engine.m_lanes.edgeLaneWidthA,
                             s.engine.m_lanes.edgeLaneWidthB};
    // Each length is 100 times its value in the record, for instance 12.1 mm becomes 1210 and the
    // underlay inset of 0.2 mm becomes 20. The corner length is not set by this test, so 80 comes
    // from the record's default.
    const double expected[] = {50.0, 50.0, 1210.0, 80.0, 20.0, 100.0, 300.0, 200.0, 100.0, 200.0};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(scaled[i], expected[i], 1e-9) << "length " << i;
}

// Runs f inside an entry of a bare engine over a small buffer.
template <class F>
void InEntry(CSatinEngine& e, std::vector<char>& buffer, F&& f) {
    // The assertion leaves just this helper, not the calling test. In the same way an assertion
    // that fails inside f ends f alone, and code after the call still runs.
    ASSERT_TRUE(e.RunEntry(buffer.data(), buffer.size(), f)) << e.m_szError;
}

// Copies the points into the arena and makes them the engine's current stitches.
// ApplyStitchLengths is given just a count and finds the points through m_pStitches. Call it
// inside an entry, since the memory comes from Alloc.
EnginePoint* Working(CSatinEngine& e, const std::vector<EnginePoint>& pts) {
    auto* p = static_cast<EnginePoint*>(e.Alloc(static_cast<std::uint32_t>(pts.size()), sizeof(EnginePoint)));
    std::copy(pts.begin(), pts.end(), p);
    e.m_pStitches = p;
    return p;
}

TEST(SatinPasses, StitchLengthsAndRandomLengths) {
    SysParamsGuard sys;
    CSatinEngine e;
    std::vector<char> buffer(1 << 16);
    InEntry(e, buffer, [&] {
        Working(e, {{0, 0, 'b', 0}, {2500, 0, 'b', 0}, {2500, 100, 'b', 0}});
        // 2500 units at a maximum of 1000 need three pieces of 833.3, so points go in at 833 and
        // 1667. They carry code 0, while the rail points keep their 'b'. The stroke of 100 is
        // between both limits and stays whole.
        const int n = e.ApplyStitchLengths(3, 50.0, 1000.0, 0, 0.0);
        ASSERT_EQ(n, 5);
        // Read back from the engine instead of through the pointer that Working returned, as the
        // pass may leave its result in another array.
        const EnginePoint* p = e.m_pStitches;
        const int expect[5][3] = {{0, 0, 'b'}, {833, 0, 0}, {1667, 0, 0}, {2500, 0, 'b'}, {2500, 100, 'b'}};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(p[i].x, expect[i][0]) << i;
            EXPECT_EQ(p[i].y, expect[i][1]) << i;
            EXPECT_EQ(p[i].code, expect[i][2]) << i;
        }
    });
    // A lane point within the minimum of the next rail point goes, a rail point stays.
    InEntry(e, buffer, [&] {
        Working(e, {{0, 0, 'b', 0}, {300, 0, 0, 0}, {320, 0, 'b', 0}, {340, 0, 'b', 0}, {600, 0, 'b', 0}});
        const int n = e.ApplyStitchLengths(5, 50.0, 1000.0, 0, 0.0);
        // The lane point at 300 is just 20 from the rail point at 320, below the minimum of 50.
        // Three of the five points remain, and index 1 is 320, not 300.
        ASSERT_EQ(n, 3);
        EXPECT_EQ(e.m_pStitches[1].x, 320);
    });
    // The result is handed back in as the first argument of the next call, which makes the
    // sequence repeatable: 0 leads to 13849 and that leads to 3222. Each result is also left in
    // previous.
    double previous = 0.0;
    double s = NextRandomApart(0.0, previous, 0.0, 65536.0, 0.0);
    EXPECT_EQ(s, 13849.0);
    EXPECT_EQ(previous, 13849.0);
    s = NextRandomApart(s, previous, 0.0, 65536.0, 0.0);
    EXPECT_EQ(s, 3222.0);
    EXPECT_EQ(previous, 3222.0);
    // Random division keeps every piece within the maximum.
    InEntry(e, buffer, [&] {
        Working(e, {{0, 0, 'b', 0}, {10000, 0, 'b', 0}, {10000, 500, 'b', 0}});
        const int n = e.ApplyStitchLengths(3, 50.0, 1000.0, 1, 0.3);
        // 10000 units with pieces of at most 1000 need ten pieces, so eleven points, and the end
        // of the second stroke makes twelve.
        ASSERT_GT(n, 11);
        // Piece ends are rounded to whole units, hence the extra unit of tolerance.
        for (int i = 1; i < n; ++i)
            EXPECT_LE(std::hypot(double(e.m_pStitches[i].x) - e.m_pStitches[i - 1].x,
                                 double(e.m_pStitches[i].y) - e.m_pStitches[i - 1].y),
                      1000.0 + 1.0);
    });
}

TEST(SatinPasses, RepeatPath) {
    const POINT A{0, 0}, B{10, 0}, C{20, 0}, D{30, 0};
    struct Row {
        const char* name;
        std::vector<POINT> path;
        int n, bySegments;
        std::vector<POINT> expected;
    } rows[] = {
        {"once", {A, B, C}, 1, 0, {A, B, C}},
        {"twice", {A, B, C}, 2, 0, {A, B, C, B, A}},
        {"three times", {A, B, C}, 3, 0, {A, B, A, B, C, B, C}},
        {"by segments", {A, B, C, D}, 3, 1, {A, B, A, B, C, D, C, D}},
        {"by segments, twice", {A, B, C, D}, 2, 1, {A, B, C, D}},
        {"single point", {A}, 3, 0, {A}},
    };
    // An even count sews the path forwards and back as a whole: A B C B A. An odd count would not
    // end at C that way, so each segment is gone over in turn: A B A B, then C B C. By segments,
    // the pairs A-B and C-D are repeated and the way from B to C is sewn once; a count of 2 leaves
    // that path as it is.
    for (const Row& r : rows) {
        CSatinEngine e;
        std::vector<char> buffer(4096);
        e.m_nRepeatMode = r.bySegments;
        InEntry(e, buffer, [&] {
            auto* p = static_cast<POINT*>(e.Alloc(static_cast<std::uint32_t>(r.path.size()), sizeof(POINT)));
            std::copy(r.path.begin(), r.path.end(), p);
            // The longer path is read back through p, where 3 points may have become 7. So p has
            // to be the newest block of the arena, with free room behind it.
            const int n = e.RepeatPath(p, static_cast<int>(r.path.size()), r.n);
            EXPECT_EQ(Pairs(p, n), Pairs(r.expected.data(), static_cast<int>(r.expected.size())))
                << r.name << ": " << Show(p, n);
        });
    }
}

TEST(SatinPasses, PlaceUnderlay) {
    const POINT before[] = {{-5, -5}, {-1, -1}}, middle[] = {{7, 7}}, after[] = {{99, 99}};
    const std::vector<EnginePoint> column = {{0, 0, 'b', 0}, {0, 300, 'b', 0}, {100, 300, 'b', 0}, {100, 0, 'b', 0}};
    std::vector<char> buffer(1 << 14);
    {
        CSatinEngine e;
        InEntry(e, buffer, [&] {
            EnginePoint* p = Working(e, column);
            // With no runs to place, the count comes back unchanged.
            EXPECT_EQ(e.PlaceUnderlay(SatinUnderlayRuns{}, p, 4), 4);
        });
    }
    {
        CSatinEngine e;
        SatinUnderlayRuns runs;
        // The record takes pointers to non-const points, but these arrays are const, so the pass
        // may read them and must not write to them.
        runs.before = const_cast<POINT*>(before);
        runs.beforeCount = 2;
        runs.middle = const_cast<POINT*>(middle);
        runs.middleCount = 1;
        runs.after = const_cast<POINT*>(after);
        runs.afterCount = 1;
        InEntry(e, buffer, [&] {
            EnginePoint* p = Working(e, column);
            const int n = e.PlaceUnderlay(runs, p, 4);
            // Two points before, four of the column and one after. This block gives no planned
            // rung count in m_ends, unlike the next one, and the middle run is left out.
            ASSERT_EQ(n, 7);
            const int xs[] = {-5, -1, 0, 0, 100, 100, 99};
            const BYTE codes[] = {'U', 'U', 'b', 'b', 'b', 'b', 'U'};
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(p[i].x, xs[i]) << i;
                EXPECT_EQ(p[i].code, codes[i]) << i;
            }
        });
    }
    {
        // Alternating, two rungs: side 0 of the last rung is its rail-B end.
        CSatinEngine e;
        // The middle run needs to know where its rung lies. With one point before the column, rung
        // 1 takes indices 3 and 4 when nothing is inserted. Rows alternate, so that rung is sewn
        // from (100, 300) to (100, 0); side 0 is its first point, and the run goes in right after
        // it, at index 4.
        e.m_bAlternateRows = 1;
        e.m_ends.planned = 1;
        e.m_ends.rungCount = 2;
        SatinUnderlayRuns runs;
        runs.before = const_cast<POINT*>(before);
        runs.beforeCount = 1;
        runs.middle = const_cast<POINT*>(middle);
        runs.middleCount = 1;
        runs.middleRung = 1;
        runs.middleSide = 0;
        InEntry(e, buffer, [&] {
            EnginePoint* p = Working(e, column);
            const int n = e.PlaceUnderlay(runs, p, 4);
            ASSERT_GE(n, 6);
            EXPECT_EQ(p[3].x, 100);
            EXPECT_EQ(p[3].y, 300);
            EXPECT_EQ(p[4].x, 7);
        });
    }
    struct Codes {
        int n;
        std::vector<BYTE> expected;
    } codes[] = {{1, {'U'}}, {2, {'U', 'U'}}, {3, {'U', 0, 'U'}}};
    // The outer code goes to the first and last point and the inner code to those between, so one
    // or two points have no inner code at all.
    for (const Codes& c : codes) {
        const POINT src[3] = {{1, 1}, {2, 2}, {3, 3}};
        EnginePoint dst[3];
        CSatinEngine::CopyWithCodes(src, dst, c.n, 'U', 0);
        for (int i = 0; i < c.n; ++i) EXPECT_EQ(dst[i].code, c.expected[i]) << c.n << " point " << i;
    }
}

TEST(SatinPasses, PiecesCopiedRungWise) {
    std::vector<char> buffer(1 << 14);
    struct Row {
        const char* name;
        bool alternating;
        std::vector<EnginePoint> points;
        int from, to;
        std::vector<POINT> expected;
    } rows[] = {
        {"alternating rows, whole rows backwards", true,
         {{0, 0, 'b', 0}, {0, 300, 'b', 0}, {100, 300, 'b', 0}, {100, 0, 'b', 0}, {200, 0, 'b', 0}, {200, 300, 'b', 0}},
         4, 0, {{200, 0}, {200, 300}, {100, 300}, {100, 0}}},
        {"return strokes rebuilt between reversed rungs", false,
         {{0, 0, 'b', 0}, {0, 100, 0, 0}, {0, 200, 'b', 0}, {50, 100, 0, 0}, {100, 0, 'b', 0}, {100, 100, 0, 0},
          {100, 200, 'b', 0}, {150, 100, 0, 0}, {200, 0, 'b', 0}, {200, 100, 0, 0}, {200, 200, 'b', 0}},
         8, 0, {{200, 0}, {200, 100}, {200, 200}, {150, 100}, {100, 0}, {100, 100}, {100, 200}, {50, 100}}},
        {"backwards, not row-wise", false,
         {{0, 0, 'b', 0}, {0, 300, 'b', 0}, {100, 0, 'b', 0}}, 2, 0, {{100, 0}, {0, 300}, {0, 0}}},
    };
    // Going backwards reverses the order of the rungs but keeps each rung's own direction. In the
    // first two rows the rung at index 0 is where the copy stops and is not copied itself. In the
    // second row the middle of the return stroke, (150, 100), comes after the rung at x = 200 and
    // leads to the one at x = 100. Without row-wise copying the points are simply reversed, both
    // ends included.
    for (const Row& r : rows) {
        CSatinEngine e;
        InEntry(e, buffer, [&] {
            EnginePoint* p = Working(e, r.points);
            const int count = static_cast<int>(r.points.size());
            // An allocation of no elements yields the next free place in the arena, which is where
            // the copied piece will begin.
            auto* start = static_cast<EnginePoint*>(e.Alloc(0, sizeof(EnginePoint)));
            // The flag is derived from the table: the plain reversal is the row that expects three
            // points. A new row-wise case with three expected points would need a flag of its own.
            const bool rowWise = r.expected.size() != 3;
            const int n = r.alternating ? e.CopyRowPiece(p, count, r.from, r.to, 1)
                                        : e.CopyColumnPiece(p, count, r.from, r.to, rowWise ? 1 : 0);
            std::vector<POINT> got;
            for (int i = 0; i < n; ++i) got.push_back({start[i].x, start[i].y});
            EXPECT_EQ(Pairs(got.data(), n), Pairs(r.expected.data(), static_cast<int>(r.expected.size())))
                << r.name << ": " << Show(got.data(), n);
        });
    }
}

TEST(SatinRails, CarryOverJoinsSuccessiveColumns) {
    // The store and both counts live outside the lambda, because every column gets a new engine
    // and the carried piece can travel just through them. Counts of zero mean that the first
    // column has nothing to take over.
    std::vector<POINT> store(4096);
    int count1 = 0, count2 = 0;
    auto column = [&](int x0) {
        Column c({{x0, 0}, {x0 + 1000, 0}}, {{x0, 300}, {x0 + 1000, 300}});
        c.input.spacing = 1.0;
        c.input.carryOver = 1;
        c.input.carryPoints = store.data();
        c.input.carryCount1 = &count1;
        c.input.carryCount2 = &count2;
        return c.Generate();
    };
    const auto first = column(0);
    // 1000 units at a spacing of 100 make 11 rungs.
    ASSERT_EQ(first.size(), 22u);
    // The piece after the second-to-last rung stays for the next column.
    EXPECT_EQ(count1, 101);
    EXPECT_EQ(count2, 101);
    const auto second = column(5000);
    ASSERT_FALSE(second.empty());
    // The column is entered at its own start and sewn from the carried rung.
    EXPECT_EQ(second.front(), std::make_pair(5000, 0));
    ASSERT_GT(second.size(), 2u);
    // The carried rung lay at x = 900, 100 before the end of the first column. It reappears 100
    // before the start of the second one, at 4900, so the carried piece has moved along to meet
    // the new rails.
    EXPECT_EQ(second[1], std::make_pair(4900, 0));
    EXPECT_EQ(second.back(), std::make_pair(6000, 300));
}

TEST(SatinRails, DivideLength) {
    struct Row {
        double length, step;
        int count;
        double result;
    } rows[] = {{10.0, 3.0, 4, 10.0 / 3.0}, {9.0, 3.0, 4, 3.0}, {2.0, 3.0, 1, 2.0}, {5.0, 0.0, 1, 5.0}};
    // The count is one more than the number of pieces: 10 over a step of 3 gives three pieces of
    // 3.33 and a count of 4. A length shorter than the step, or a step of zero, is not divided;
    // the count is then 1 and the whole length comes back.
    for (const Row& r : rows) {
        int count = 0;
        EXPECT_NEAR(CSatinEngine::DivideLength(r.length, r.step, count), r.result, 1e-12) << r.length;
        EXPECT_EQ(count, r.count) << r.length;
    }
    // Widening by 0.2 mm moves both ends 20 units out; a rung that is a point stays.
    struct Widen {
        POINT a, b, wa, wb;
    } widen[] = {{{0, 0}, {0, 100}, {0, -20}, {0, 120}}, {{7, 7}, {7, 7}, {7, 7}, {7, 7}}};
    for (const Widen& w : widen) {
        // WidenRung changes its points in place, so it works on copies of the table's values.
        POINT a = w.a, b = w.b;
        CSatinEngine::WidenRung(a, b, 0.2);
        EXPECT_EQ(Pairs(&a, 1), Pairs(&w.wa, 1));
        EXPECT_EQ(Pairs(&b, 1), Pairs(&w.wb, 1));
    }
    const POINT chain[] = {{0, 0}, {1, 0}, {2, 1}, {5, 5}};
    // The segments measure 1, the root of 2, and 5 from the steps (3, 4).
    EXPECT_NEAR(CSatinEngine::PolylineLength(chain, 4), 1.0 + std::sqrt(2.0) + 5.0, 1e-12);
}

TEST(SatinRails, CrossLinesMakeSections) {
    // One cross line in the middle of the column: the sections meet there.
    NodePair cross;
    cross.x1 = 5000;
    cross.y1 = -100;
    cross.x2 = 5000;
    cross.y2 = 600;
    Column c = LongColumn();
    // The record holds the address of the cross line, so the line has to live until Generate is
    // done.
    c.input.crossLines = &cross;
    c.input.crossLineCount = 1;
    const auto out = c.Generate();
    ASSERT_GT(out.size(), 300u) << c.engine.m_szError;
    bool atCross = false;
    // Steps by whole rungs. This works because return strokes of about 502 stay below the 1210
    // maximum and add no points; a single split would put the pairs out of step.
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        EXPECT_EQ(out[i].second, 0);
        EXPECT_EQ(out[i + 1].second, 500);
        atCross = atCross || out[i].first == 5000;
    }
    EXPECT_TRUE(atCross);
    // Two cross lines meeting the rails at the same places add one section.
    const NodePair twice[] = {cross, cross};
    Column two = LongColumn();
    two.input.crossLines = twice;
    two.input.crossLineCount = 2;
    EXPECT_EQ(two.Generate(), out);
    // A cross line that meets neither rail adds no section.
    Column d = LongColumn();
    NodePair away;
    away.x1 = 20000;
    away.y1 = 20000;
    away.x2 = 20100;
    away.y2 = 20000;
    d.input.crossLines = &away;
    d.input.crossLineCount = 1;
    // The same 402 points as for the column without a cross line.
    EXPECT_EQ(d.Generate().size(), 402u);
}

// ---- property test: random columns stay inside their band ----

double SegmentDistance(double px, double py, const POINT& a, const POINT& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, l2 = dx * dx + dy * dy;
    double t = l2 > 0.0 ? ((px - a.x) * dx + (py - a.y) * dy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// Treats the points as a closed polygon, since j starts at the last index. A point near an edge is
// accepted at once; for others each edge crossed by a ray to the right flips the result, so an odd
// number of crossings means inside.
bool InsideBand(const std::vector<POINT>& band, const POINT& p, double slack) {
    bool inside = false;
    const std::size_t n = band.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const POINT &a = band[i], &b = band[j];
        if (SegmentDistance(p.x, p.y, a, b) <= slack) return true;
        // The first condition holds just when the edge ends lie on different sides of p.y, so the
        // division never meets b.y equal to a.y. A corner at exactly p.y counts as not above, so
        // it is not counted twice when the outline passes through it.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (double(b.x) - a.x) * (double(p.y) - a.y) / (double(b.y) - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// All turns must have the same sign. A cross product of zero, from three points in a line or a
// repeated point, is rejected too.
bool Convex(const std::vector<POINT>& q) {
    int sign = 0;
    for (std::size_t i = 0; i < q.size(); ++i) {
        const POINT &a = q[i], &b = q[(i + 1) % q.size()], &c = q[(i + 2) % q.size()];
        const double cross = (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0 || (sign && s != sign)) return false;
        sign = s;
    }
    return true;
}

TEST(SatinColumn, RandomColumnsStayInsideTheirBand) {
    // The fixed seed makes failures repeatable. All values come from this one generator, so
    // adding, removing or reordering a draw changes every column after it.
    std::mt19937 rng(20261214);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int weights[] = {1, 3, 2, 5, 4};
    int columns = 0;
    // Even trials try a four-cornered column and odd ones an arc. Rejected shapes raise the trial
    // number but not the column count, so 200 columns are really tested.
    for (int trial = 0; columns < 200; ++trial) {
        std::vector<POINT> a, b;
        if (trial % 2 == 0) {
            const int length = pick(1000, 3000), width = pick(200, 1500);
            a = {{pick(-200, 200), pick(-200, 200)}, {length + pick(-200, 200), pick(-200, 200)}};
            b = {{pick(-200, 200), width + pick(-200, 200)}, {length + pick(-200, 200), width + pick(-200, 200)}};
            // The corners are passed in order around the outline, rail B backwards. Taken rail by
            // rail they would cross over and never look convex.
            if (!Convex({a[0], a[1], b[1], b[0]})) continue;
        } else {
            const double r1 = uniform(800, 2000), r2 = r1 + uniform(200, 1200);
            const double sweep = uniform(10.0, 120.0) * g_piBy180;
            // Steps of about 5 degrees, and at least two: a sweep of 12 degrees gives 2 steps of
            // 6, one of 120 gives about 24.
            const int steps = std::max(2, static_cast<int>(sweep / (5.0 * g_piBy180)));
            for (int i = 0; i <= steps; ++i) {
                const double t = sweep * i / steps;
                a.push_back({static_cast<LONG>(std::lround(r1 * std::cos(t))), static_cast<LONG>(std::lround(r1 * std::sin(t)))});
                b.push_back({static_cast<LONG>(std::lround(r2 * std::cos(t))), static_cast<LONG>(std::lround(r2 * std::sin(t)))});
            }
        }
        ++columns;
        Column c(a, b, columns % 3 == 0 ? 1 << 21 : 1 << 18);
        c.input.spacing = uniform(0.2, 3.0);
        // A row pair holds two rows, so alternating and plain columns get the same distance
        // between rows.
        c.input.rowPairSpacing = 2.0 * c.input.spacing;
        c.input.minStitchLength = uniform(0.1, 0.8);
        c.input.maxStitchLength = uniform(2.0, 8.0);
        c.input.lanes.laneMode = pick(0, 3);
        c.input.lanes.laneCount = pick(2, 5);
        // The five weights cover the largest lane count drawn above.
        c.input.lanes.laneWeights = weights;
        c.input.lanes.edgeLaneWidthA = uniform(0.5, 3.0);
        c.input.lanes.edgeLaneWidthB = uniform(0.5, 3.0);
        c.input.lanes.stagger = pick(0, 1);
        c.input.lanes.staggerVariant = pick(0, 1);
        c.input.staggered = pick(0, 3) == 0;
        c.input.alternateRows = pick(0, 1);
        c.input.cornerMode = pick(0, 3) == 0 ? 3 : pick(0, 1);
        c.input.rungMode = pick(1, 2);
        // The column's guard was built first, so this global setting is undone at the end of each
        // trial.
        g_embroiderySysParams.nMaxStepDivMode = pick(0, 1);
        // Every third column also carries guide passes and an inward edge.
        const double inward[] = {uniform(0.0, 0.2), uniform(0.2, 0.45), uniform(0.0, 0.45)};
        // Both patterns are declared outside the branch because the guide parts keep just their
        // addresses, which must stay valid until Generate has run.
        CSlantTexture twill;
        CBitmapPattern dots;
        if (columns % 3 == 0) {
            twill.m_params.step = uniform(0.3, 3.0);
            twill.m_params.repeat = pick(0, 3);
            twill.m_params.refX = pick(-500, 500);
            const POINT from = a.front(), to = b.back();
            c.AddLine({{from.x - 300, to.y}, {to.x + 300, from.y}});
            if (pick(0, 1)) c.AddGuide(kSatinTwillGuide, &twill);
            if (pick(0, 1)) c.AddGuide(kSatinPatternGuide, &dots);
            c.input.edge.modeA = pick(0, 2);
            c.input.edge.modeB = pick(0, 2);
            // At most 3, the length of the inward table that both sides share.
            c.input.edge.countA = c.input.edge.countB = pick(0, 3);
            c.input.edge.tableA = c.input.edge.tableB = inward;
            g_embroiderySysParams.bAlterSatVecTexture = pick(0, 1);
        }
        // Every fourth column takes its spacing from a density profile.
        double profile[] = {uniform(0.2, 1.0), uniform(0.2, 3.0), uniform(2.0, 4.0), uniform(0.2, 1.0)};
        if (columns % 4 == 1) {
            const int types[] = {0, 3, 11, 12, 13, 14, 15, 16, 17, 18, 19};
            c.input.densityProfile = 1;
            // The upper bound of the draw is the last index of the eleven types, so both have to
            // change together.
            c.input.profileType = types[pick(0, 10)];
            c.input.profileData = profile;
            c.input.profileCount = 2;
        }
        const auto out = c.Generate();
        // Carries the column number and both rails, enough to rebuild a failing shape by hand.
        const std::string name = "column " + std::to_string(columns) + " rails " + Show(a.data(), int(a.size())) +
                                 "/ " + Show(b.data(), int(b.size()));
        ASSERT_FALSE(out.empty()) << name << c.engine.m_szError << " exit " << c.engine.m_nExitCode << " lanes " << c.input.lanes.laneMode << " alt " << c.input.alternateRows << " corner " << c.input.cornerMode << " edge " << c.input.edge.modeA << c.input.edge.modeB << " parts " << c.parts.size();
        std::vector<POINT> band = a;
        // Rail A forwards and rail B backwards form one closed outline without crossing itself.
        band.insert(band.end(), b.rbegin(), b.rend());
        // The record is in millimetres and the points are in units, 100 to the millimetre.
        const double maxStep = c.input.maxStitchLength * 100.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const POINT p{out[i].first, out[i].second};
            // Two units of slack allow for points rounded just outside a slanted or curved rail.
            ASSERT_TRUE(InsideBand(band, p, 2.0)) << name << " point " << i << " " << Show(&p, 1);
            if (i == 0) continue;
            const double step = std::hypot(double(out[i].first) - out[i - 1].first,
                                           double(out[i].second) - out[i - 1].second);
            // The limit holds for every step, return strokes and guide points included, with one
            // unit for rounding.
            ASSERT_LE(step, maxStep + 1.0) << name << " step " << i;
        }
    }
}

}  // namespace

}  // namespace test_file_engines_satinengine_test
