/*
 * Checks a satin engine's fill path, which covers the band between two rails with back-and-forth
 * rows. The earlier tests mostly call single engine steps inside Bench::Run on hand-built points:
 * straight rows between rail ends, points along a row, merging, trimming and tie-off. Later ones
 * load a Column and look at the rows laid or at the finished output of Generate. Point codes carry
 * the structure from step to step: kSatinRailPoint marks the two ends of a row, other codes mark
 * what was generated between them. Coordinates are integer engine units, while Column inputs such
 * as rowPairSpacing are in mm.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engines/satinengine.h"
#include "geometry/distance.h"
#include "objects/fillpatterns.h"
#include "tests/engines/satincolumn.h"

namespace test_file_engines_satinfillpath_test {

namespace {

using namespace satintest;

// The two rails of a band as engine points and parts.
struct Band {
    // Rail A's points come first and rail B's follow without a gap, in the same order as the
    // parts, because a part's points are found by position. Tests pass data() pointers into both
    // vectors, so a Band must outlive the engine call that reads it.
    std::vector<EnginePoint> points;
    std::vector<SatinPart> parts;
    Band(const std::vector<POINT>& a, const std::vector<POINT>& b) {
        for (const POINT& p : a) points.emplace_back(p.x, p.y, kPointLine, 0);
        for (const POINT& p : b) points.emplace_back(p.x, p.y, kPointLine, 0);
        SatinPart part;
        part.count = static_cast<int>(a.size());
        part.kind = kSatinRailA;
        parts.push_back(part);
        part.count = static_cast<int>(b.size());
        part.kind = kSatinRailB;
        parts.push_back(part);
    }
};

// The rows of a working output: each from one row end to the next.
std::vector<Pts> RowsOf(const EnginePoint* p, int n) {
    std::vector<Pts> rows;
    // Rail points are taken in pairs: one opens a row, the next closes it. For codes b S b b b
    // this gives rows of 3 and 2 points. Fewer than two points give no rows.
    for (int i = 0; i + 1 < n; ++i) {
        if (p[i].code != kSatinRailPoint) continue;
        int j = i + 1;
        while (j < n && p[j].code != kSatinRailPoint) ++j;
        // A row that was opened but has no closing rail point is left out of the result.
        if (j >= n) break;
        rows.push_back(EnginePairs(p + i, j - i + 1));
        // The loop's own increment then steps past the closing point, so a row's end is never
        // reused as the start of the next and the link between two rows is not counted as a row.
        i = j;
    }
    return rows;
}

TEST(SatinFillPath, FindRailPart) {
    Band band({{0, 0}, {5, 0}, {9, 0}}, {{0, 9}, {9, 9}});
    // The guide in front shifts the part indices but owns no points, so the point indices must not
    // move: rail A still takes 0 to 2 and rail B 3 to 4, with last inclusive.
    band.parts.insert(band.parts.begin(), SatinPart{0, 0, kSatinTwillGuide, 0, nullptr});
    int first = 0, last = 0;
    EXPECT_EQ(CSatinEngine::FindRailPart(band.points.data(), band.parts.data(), 3, kSatinRailB, first, last), 2);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 4);
    // With a kind that is not in the list, both indices are set to -1 instead of keeping the 3 and
    // 4 of the call before.
    EXPECT_EQ(CSatinEngine::FindRailPart(band.points.data(), band.parts.data(), 3, kSatinTextureLine, first, last), 0);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

// Rows run on straight lines between the rails' end points, so rail A's middle vertex (500,50) has
// no effect. Each second row is reversed, which puts the link between rows along the side of the
// band. A width of 400 at spacing 100 gives 4 gaps, 5 rows and 10 points; spacing 0 taken as 4
// gives 100 gaps, 101 rows and 202 points.
TEST(SatinFillPath, PlainBandBetweenRailEnds) {
    struct Row {
        const char* name;
        std::vector<POINT> a, b;
        double spacing;
        Pts expected;  // empty: only the count is checked
        int count;
    } rows[] = {
        {"spacing 100", {{0, 0}, {500, 50}, {1000, 0}}, {{0, 400}, {1000, 400}}, 100.0,
         {{0, 0}, {1000, 0}, {1000, 100}, {0, 100}, {0, 200}, {1000, 200}, {1000, 300}, {0, 300}, {0, 400},
          {1000, 400}},
         10},
        {"odd line count ends on rail B's last point first", {{0, 0}, {1000, 0}}, {{0, 300}, {1000, 300}}, 100.0,
         {{0, 0}, {1000, 0}, {1000, 100}, {0, 100}, {0, 200}, {1000, 200}, {1000, 300}, {0, 300}}, 8},
        {"end segments below 1", {{0, 0}, {1000, 0}}, {{0, 0}, {500, 300}, {1000, 0}}, 100.0,
         {{0, 0}, {1000, 0}, {1000, 0}, {0, 0}}, 4},
        {"spacing 0 acts as 4", {{0, 0}, {1000, 0}}, {{0, 400}, {1000, 400}}, 0.0, {}, 202},
    };
    for (const Row& r : rows) {
        Band band(r.a, r.b);
        Bench bench;
        int n = 0, flag = 0;
        EnginePoint* out = nullptr;
        ASSERT_TRUE(bench.Run([&] {
            // The generator returns only a count, so the start of its output is taken from Alloc
            // before the call. The checks below hold only if the generator writes from that same
            // address.
            out = static_cast<EnginePoint*>(bench.engine.Alloc(0, sizeof(EnginePoint)));
            n = bench.engine.FillBetweenRailEnds(band.points.data(), band.parts.data(), 2, r.spacing, flag);
        })) << r.name;
        // The flag starts at 0 and must come back as 1, also for the band whose end segments have
        // no length.
        EXPECT_EQ(flag, 1) << r.name;
        ASSERT_EQ(n, r.count) << r.name;
        if (!r.expected.empty()) { EXPECT_EQ(EnginePairs(out, n), r.expected) << r.name; }
        EXPECT_EQ(Codes(out, n), std::string(static_cast<std::size_t>(n), 'b')) << r.name;
    }
}

// Return rows, the second, fourth and so on, are cut back unless they are the path's last row. A
// return row with no inner points vanishes; one with inner points loses its two rail ends, and its
// outermost inner points become the new ends. In the second case (1000,100) and (0,100) go, and
// the points at x = 750 and x = 250 change from S to b, so 11 points become 9.
TEST(SatinFillPath, FinishFillRows) {
    const BYTE b = kSatinRailPoint, S = kFillTwillPoint;
    struct Row {
        const char* name;
        std::vector<EnginePoint> in;
        Pts expected;
        std::string codes;
    } rows[] = {
        {"return rows without inner points dropped",
         {P(0, 0, b), P(1000, 0, b), P(1000, 100, b), P(0, 100, b), P(0, 200, b), P(1000, 200, b), P(1000, 300, b),
          P(0, 300, b), P(0, 400, b), P(1000, 400, b)},
         {{0, 0}, {1000, 0}, {0, 200}, {1000, 200}, {0, 400}, {1000, 400}},
         "bbbbbb"},
        {"middle row trimmed at both ends",
         {P(0, 0, b), P(500, 0, S), P(1000, 0, b), P(1000, 100, b), P(750, 100, S), P(500, 100, S), P(250, 100, S),
          P(0, 100, b), P(0, 200, b), P(500, 200, S), P(1000, 200, b)},
         {{0, 0}, {500, 0}, {1000, 0}, {750, 100}, {500, 100}, {250, 100}, {0, 200}, {500, 200}, {1000, 200}},
         "bSbbSbbSb"},
        {"last middle row kept whole",
         {P(0, 0, b), P(500, 0, S), P(1000, 0, b), P(1000, 100, b), P(750, 100, S), P(0, 100, b)},
         {{0, 0}, {500, 0}, {1000, 0}, {1000, 100}, {750, 100}, {0, 100}},
         "bSbbSb"},
        {"fewer than 3 points", {P(0, 0, b), P(9, 9, b)}, {{0, 0}, {9, 9}}, "bb"},
    };
    for (const Row& r : rows) {
        Bench bench;
        int n = 0;
        ASSERT_TRUE(bench.Run([&] {
            // The step works in place on m_pStitches, so the input has to be put there first; the
            // result is read back from the same pointer with the returned count.
            bench.engine.m_pStitches = bench.Put(r.in);
            n = bench.engine.FinishFillRows(static_cast<int>(r.in.size()), 50.0, 1000.0);
        })) << r.name;
        EXPECT_EQ(EnginePairs(bench.engine.m_pStitches, n), r.expected) << r.name;
        EXPECT_EQ(Codes(bench.engine.m_pStitches, n), r.codes) << r.name;
    }
}

// Twill points sit at refX modulo step, shifted by the offsets as the row number grows. With refX
// 25 and step 10 the first is at 5. Two rows share a shift because repeat is 2: rows 2 and 3 start
// at 5 + 3 = 8, row 4 at 8 + 4 = 12, which is 2 modulo 10, and row 6 is back at 5.
TEST(SatinFillPath, TwillRows) {
    TwillParams twill;
    twill.step = 10;
    twill.refX = 25;
    twill.repeat = 2;
    twill.offsetAUnits = 3;
    twill.offsetBUnits = 4;
    struct Row {
        int row;
        int first;  // the first twill point's x; the others follow every 10
    } rows[] = {{0, 5}, {1, 5}, {2, 8}, {3, 8}, {4, 2}, {6, 5}};
    // The vertex at x = 40 lies inside the row but on no twill point for these values, so it must
    // be absent from the output of FillRowAlong.
    const POINT row[] = {{0, 0}, {40, 0}, {100, 0}};
    for (const Row& r : rows) {
        Bench bench;
        FillTexture texture;
        texture.twill = 1;
        texture.twillParams = twill;
        int n = 0;
        EnginePoint* out = nullptr;
        ASSERT_TRUE(bench.Run([&] { out = bench.engine.FillRowAlong(row, 3, texture, r.row, n); })) << r.row;
        // The two row ends are added by hand around the twill points, which is why the expected
        // code string has two S fewer than there are points.
        Pts expected{{0, 0}};
        for (int x = r.first; x < 100; x += 10) expected.emplace_back(x, 0);
        expected.emplace_back(100, 0);
        EXPECT_EQ(EnginePairs(out, n), expected) << "row " << r.row;
        EXPECT_EQ(Codes(out, n), "b" + std::string(expected.size() - 2, 'S') + "b") << r.row;
    }
    // The generator's own list keeps every vertex as an anchor and the last twice.
    Bench bench;
    int n = 0;
    EnginePoint* out = nullptr;
    ASSERT_TRUE(bench.Run([&] {
        out = static_cast<EnginePoint*>(bench.engine.Alloc(0, sizeof(EnginePoint)));
        n = bench.engine.TwillRowPoints(row, 3, twill, 0);
    }));
    // Anchors show as dots. Row 0 has twill at 5, 15, 25 and 35, then the vertex 40, then 45 to
    // 95, then the end vertex twice: 14 points in all. FillRowAlong turns such a list into a row
    // by dropping the inner anchors and coding the two ends as rail points.
    EXPECT_EQ(Codes(out, n), ".SSSS.SSSSSS..");
}

TEST(SatinFillPath, LineRowsAndMerge) {
    const POINT row[] = {{0, 0}, {100, 0}, {200, 0}};
    // Two vertical strokes, at x = 50 and x = 150, each closed by a marker entry whose own
    // coordinates (0,0) are not part of the stroke. Each stroke crosses one segment of the row.
    const std::vector<EnginePoint> lines = {P(50, -10), P(50, 10), P(0, 0, kLineMarkerOpen), P(150, -10),
                                            P(150, 10), P(0, 0, kLineMarkerOpen)};
    {
        Bench bench;
        int n = 0;
        EnginePoint* out = nullptr;
        ASSERT_TRUE(bench.Run([&] {
            out = static_cast<EnginePoint*>(bench.engine.Alloc(0, sizeof(EnginePoint)));
            n = bench.engine.TextureLineRowPoints(row, 3, lines.data(), static_cast<int>(lines.size()));
        }));
        EXPECT_EQ(EnginePairs(out, n), (Pts{{0, 0}, {50, 0}, {100, 0}, {150, 0}, {200, 0}, {200, 0}}));
        // Same list form as the twill generator's: vertices as anchors, crossings between them,
        // the last vertex twice. MergeRowPoints needs both lists in this form, since it pairs them
        // up by their anchors.
        EXPECT_EQ(Codes(out, n), ".V.V..");
    }
    {
        // Twill and lines together: merged by distance from each anchor.
        Bench bench;
        FillTexture texture;
        texture.twill = 1;
        texture.twillParams.step = 30;
        texture.twillParams.refX = 20;
        texture.lines = 1;
        texture.lineList = lines.data();
        texture.lineCount = static_cast<int>(lines.size());
        int n = 0;
        EnginePoint* out = nullptr;
        ASSERT_TRUE(bench.Run([&] { out = bench.engine.FillRowAlong(row, 3, texture, 0, n); }));
        // The twill's last step ends exactly on the row's end and is kept.
        EXPECT_EQ(EnginePairs(out, n), (Pts{{0, 0}, {20, 0}, {50, 0}, {50, 0}, {80, 0}, {110, 0}, {140, 0},
                                            {150, 0}, {170, 0}, {200, 0}, {200, 0}}));
        // Twill points fall at 20, 50, 80, 110, 140, 170 and 200, crossings at 50 and 150. Both
        // lists have a point at 50 and both stay, the twill's first; the anchor at 100 is gone.
        EXPECT_EQ(Codes(out, n), "bSSVSSSVSSb");
        // A row whose generators give nothing is its two ends.
        FillTexture none;
        ASSERT_TRUE(bench.Run([&] { out = bench.engine.FillRowAlong(row, 3, none, 0, n); }));
        EXPECT_EQ(EnginePairs(out, n), (Pts{{0, 0}, {200, 0}}));
        EXPECT_EQ(Codes(out, n), "bb");
    }
    const BYTE S = kFillTwillPoint, V = kFillLinePoint;
    // Merging goes from anchor to anchor. While the two lists agree on an anchor, the points up to
    // the next one are interleaved by distance from it; once the anchors differ or the other list
    // runs out, only the first list continues. In the case where anchors part, 10 and 20 are
    // merged up to the common anchor 100, but the next anchors are 200 and 300, so 170 is left out
    // and 150 stays.
    struct Row {
        const char* name;
        std::vector<EnginePoint> list, other;
        Pts expected;
        std::string codes;
    } rows[] = {
        {"by Manhattan distance, ties to the first list",
         {P(0, 0), P(10, 0, S), P(30, 0, S), P(100, 0), P(100, 0)},
         {P(0, 0), P(20, 0, V), P(30, 0, V), P(100, 0), P(100, 0)},
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 0}, {100, 0}, {100, 0}},
         ".SVSV.."},
        {"different first points: the first list alone",
         {P(0, 0), P(10, 0, S), P(100, 0), P(100, 0)},
         {P(1, 0), P(20, 0, V), P(100, 0), P(100, 0)},
         {{0, 0}, {10, 0}, {100, 0}, {100, 0}},
         ".S.."},
        {"anchors part: the rest of the first list",
         {P(0, 0), P(10, 0, S), P(100, 0), P(150, 0, S), P(200, 0), P(200, 0)},
         {P(0, 0), P(20, 0, V), P(100, 0), P(170, 0, V), P(300, 0), P(300, 0)},
         {{0, 0}, {10, 0}, {20, 0}, {100, 0}, {150, 0}, {200, 0}, {200, 0}},
         ".SV.S.."},
        {"one point in the other list", {P(0, 0), P(5, 0, S), P(9, 0)}, {P(0, 0)}, {{0, 0}, {5, 0}, {9, 0}}, ".S."},
        {"the other list ends first: the rest of the first list stays",
         {P(0, 0), P(10, 0, S), P(100, 0), P(150, 0, S), P(200, 0), P(200, 0)},
         {P(0, 0), P(20, 0, V), P(100, 0)},
         {{0, 0}, {10, 0}, {20, 0}, {100, 0}, {150, 0}, {200, 0}, {200, 0}},
         ".SV.S.."},
    };
    for (const Row& r : rows) {
        Bench bench;
        int n = 0;
        EnginePoint* list = nullptr;
        ASSERT_TRUE(bench.Run([&] {
            list = bench.Put(r.list);
            EnginePoint* other = bench.Put(r.other);
            n = bench.engine.MergeRowPoints(list, static_cast<int>(r.list.size()), other,
                                            static_cast<int>(r.other.size()));
        })) << r.name;
        // The merged points are read through list, so the merge overwrites the first list and may
        // make it longer: 5 and 5 points become 7 in the first case, because shared anchors are
        // written once.
        EXPECT_EQ(EnginePairs(list, n), r.expected) << r.name;
        EXPECT_EQ(Codes(list, n), r.codes) << r.name;
    }
}

// A row's vertices are not needle points, so a crossing or a mask pixel
// that falls on one is the only point there and must stay.
TEST(SatinFillPath, GeneratedPointsOnRowVertices) {
    const POINT row[] = {{0, 0}, {100, 0}, {200, 100}};
    // Crosses the first segment at x = 99.5, which rounds onto the vertex.
    const std::vector<EnginePoint> lines = {P(99, -10), P(100, 10), P(0, 0, kLineMarkerOpen)};
    // The textures below hold bare pointers to this mask and to lines, so both must stay alive and
    // unmoved until the last FillRowAlong call.
    PatternMask mask;  // one pixel every 100 units along y = 0
    mask.tiling.width = 10;
    mask.tiling.columnSpacing = 100;
    mask.tiling.rowSpacing = 1000;
    mask.rowStarts = {0, 1, 1};
    mask.entries = {0};
    mask.entryCount = 1;
    PatternTiling tiling;
    // A tile of 1000 units is far larger than the 200-unit row, so the outline meets the row in
    // one place only and the expected list stays as short as for the texture line.
    tiling.width = tiling.height = tiling.columnSpacing = tiling.rowSpacing = 1000;
    struct Row {
        const char* name;
        FillTexture texture;
        Pts expected;
        std::string codes;
    } rows[3];
    rows[0] = {"texture line", {}, {{0, 0}, {100, 0}, {200, 100}}, "bVb"};
    rows[0].texture.lines = 1;
    rows[0].texture.lineList = lines.data();
    rows[0].texture.lineCount = static_cast<int>(lines.size());
    rows[1] = {"vector pattern", {}, {{0, 0}, {100, 0}, {200, 100}}, "bMb"};
    rows[1].texture.patternKind = 1;
    rows[1].texture.outlines = lines.data();
    rows[1].texture.outlineCount = static_cast<int>(lines.size());
    rows[1].texture.tiling = tiling;
    // Every unit point of a segment counts, its two ends included.
    rows[2] = {"mask", {}, {{0, 0}, {0, 0}, {100, 0}, {100, 0}, {200, 100}}, "bMMMb"};
    rows[2].texture.patternKind = 2;
    rows[2].texture.mask = &mask;
    for (const Row& r : rows) {
        Bench bench;
        int n = 0;
        EnginePoint* out = nullptr;
        ASSERT_TRUE(bench.Run([&] { out = bench.engine.FillRowAlong(row, 3, r.texture, 0, n); })) << r.name;
        EXPECT_EQ(EnginePairs(out, n), r.expected) << r.name;
        EXPECT_EQ(Codes(out, n), r.codes) << r.name;
    }
}

// Locks are built from the end of the finished path and stored apart from it in m_pLockPoints. For
// kind 2 the last row is walked back in steps of the requested length and then retraced: count 2
// gives out to 200 and home, 2 * 2 + 1 = 5 points. A large count is capped by the row: of the run
// points 0 to 1000 the last is not used, so 9 steps out give 19 points.
TEST(SatinFillPath, TieOffLocks) {
    const BYTE b = kSatinRailPoint;
    // Two rows of a band: the last from (1000,100) back to (0,100).
    const std::vector<EnginePoint> path = {P(0, 0, b), P(1000, 0, b), P(1000, 100, b), P(0, 100, b)};
    // Has the 4 points that the length check asks for but only two row ends, so kind 1 must refuse
    // it for the missing row end and not for its size.
    const std::vector<EnginePoint> oneRow = {P(0, 0, b), P(300, 0), P(600, 0), P(1000, 0, b)};
    struct Row {
        const char* name;
        int kind, count;
        std::vector<EnginePoint> in;
        Pts expected;
    } rows[] = {
        {"none", 0, 1, path, {}},
        {"fewer than 4 points", 2, 3, {path.begin(), path.begin() + 3}, {}},
        {"kind 1 needs three row ends back", 1, 1, oneRow, {}},
        // A run of 100 along the last row: out over every run point but the
        // last, back, and home.
        {"kind 2, count beyond the run", 2, 100, path,
         {{0, 100}, {100, 100}, {200, 100}, {300, 100}, {400, 100}, {500, 100}, {600, 100}, {700, 100},
          {800, 100}, {900, 100}, {800, 100}, {700, 100}, {600, 100}, {500, 100}, {400, 100}, {300, 100},
          {200, 100}, {100, 100}, {0, 100}}},
        {"kind 2, count 2", 2, 2, path, {{0, 100}, {100, 100}, {200, 100}, {100, 100}, {0, 100}}},
    };
    for (const Row& r : rows) {
        Bench bench;
        bench.engine.SetLockParams(TieRequest{r.kind, 0, 100.0, r.count});
        // The step limits are set on the engine directly because no column input is loaded here.
        // The lock step of 100 lies between them.
        bench.engine.m_dMinStep = 10.0;
        bench.engine.m_dMaxStep = 1000.0;
        ASSERT_TRUE(bench.Run(
            [&] { bench.engine.AddFillLockStitches(bench.Put(r.in), static_cast<int>(r.in.size())); }))
            << r.name;
        EXPECT_EQ(Pairs(bench.engine.m_pLockPoints, bench.engine.m_nLockPoints), r.expected) << r.name;
    }
    // Kind 1: a short stroke away from the end, then the end again.
    const std::vector<EnginePoint> three = {P(0, 0, b),    P(1000, 0, b), P(1000, 100, b),
                                            P(0, 100, b),  P(0, 200, b),  P(500, 200),
                                            P(1000, 200, b)};
    Bench bench;
    bench.engine.SetLockParams(TieRequest{1, 0, 50.0, 1});
    ASSERT_TRUE(bench.Run([&] { bench.engine.AddFillLockStitches(bench.Put(three), 7); }));
    ASSERT_EQ(bench.engine.m_nLockPoints, 2);
    const POINT a = bench.engine.m_pLockPoints[0];
    // The stroke's direction is left open; only its length is checked. The tolerance of 1 allows
    // for rounding the lock point to whole units.
    EXPECT_NEAR(std::hypot(a.x - 1000.0, a.y - 200.0), 50.0, 1.0);
    EXPECT_EQ(Pairs(bench.engine.m_pLockPoints + 1, 1), (Pts{{1000, 200}}));
}

// A band run through the fill path's rungs and rows, before the finish.
struct LaidRows {
    Column column;
    std::vector<Pts> rows;
    // Runs the engine's steps in the order they depend on: Load fills the points, parts and
    // buffer, BuildFillRungs prepares the rungs, and LayFillRows lays rows over them. Stopping
    // there keeps the return rows that the finish would trim or drop, so the rows can be counted.
    LaidRows(const std::vector<POINT>& a, const std::vector<POINT>& b, double rowPairSpacing) : column(a, b) {
        column.input.useFillPath = 1;
        column.input.rowPairSpacing = rowPairSpacing;
        column.Load();
        CSatinEngine& e = column.engine;
        FillTexture texture;
        texture.twill = 1;
        texture.twillParams.step = 100000;  // no twill point on these rows
        int n = 0;
        const bool ok = e.RunEntry(column.buffer.data(), column.buffer.size(), [&] {
            int rungs = 0, result = 0;
            e.BuildFillRungs(column.points.data(), column.parts.data(), 2, rungs, result);
            n = e.LayFillRows(texture, e.m_dSpacing);
        });
        // A fatal assertion cannot be used in a constructor, so a failed run leaves rows empty and
        // the caller's check on the row count stops the test before it reads a row.
        EXPECT_TRUE(ok) << e.m_szError;
        if (ok) rows = RowsOf(e.m_pStitches, n);
    }
};

// The number of rows is the number of spacings across plus one. A pair spacing of 2.0 mm puts rows
// 100 units apart, so a width of 400 gives 4 + 1 = 5. For the lens, half of 600 is 300, and at 50
// units a row that is 6 + 1 = 7.
TEST(SatinFillPath, RowCountAndDirections) {
    struct Row {
        const char* name;
        std::vector<POINT> a, b;
        double rowPairSpacing;  // mm
        std::size_t rows;
    } rows[] = {
        {"four spacings across", {{0, 0}, {1000, 0}}, {{0, 400}, {1000, 400}}, 2.0, 5},
        {"three spacings across", {{0, 0}, {1000, 0}}, {{0, 300}, {1000, 300}}, 2.0, 4},
        // Both end rungs are points: half the widest rung (600) decides.
        {"lens", {{0, 0}, {500, -300}, {1000, 0}}, {{0, 0}, {500, 300}, {1000, 0}}, 1.0, 7},
    };
    for (const Row& r : rows) {
        LaidRows laid(r.a, r.b, r.rowPairSpacing);
        ASSERT_EQ(laid.rows.size(), r.rows) << r.name;
        for (std::size_t k = 0; k < laid.rows.size(); ++k) {
            // Rail A's row forward, then every row the other way.
            const bool forward = k % 2 == 0;
            // Comparing with rail A's x alone is enough, because in each case rail B ends at the
            // same x values as rail A.
            EXPECT_EQ(laid.rows[k].front().first, forward ? r.a.front().x : r.a.back().x) << r.name << " row " << k;
        }
        EXPECT_EQ(laid.rows.front().front(), std::make_pair(r.a.front().x, r.a.front().y)) << r.name;
    }
}

// Bad arguments are refused before the count is touched, which the start value 77 shows. The size
// is passed separately from the real buffer, so 9 can be tried on a buffer of 65536 bytes.
TEST(SatinFillPath, EntryRefusals) {
    Band band({{0, 0}, {1000, 0}}, {{0, 400}, {1000, 400}});
    std::vector<char> buffer(1 << 16);
    struct Row {
        const char* name;
        bool points, parts, buffer;
        int partCount, size;
    } rows[] = {
        {"no points", false, true, true, 2, 1 << 16}, {"no parts", true, false, true, 2, 1 << 16},
        {"no buffer", true, true, false, 2, 1 << 16}, {"no part", true, true, true, 0, 1 << 16},
        {"buffer below 10 bytes", true, true, true, 2, 9},
    };
    for (const Row& r : rows) {
        CSatinEngine e;
        int count = 77;
        EXPECT_EQ(e.GenerateFillPath(r.points ? band.points.data() : nullptr, r.parts ? band.parts.data() : nullptr,
                                     r.partCount, r.buffer ? buffer.data() : nullptr, r.size, count, 100.0),
                  -1)
            << r.name;
        EXPECT_EQ(count, 77) << r.name;
    }
    // A buffer too small for the rows fails through the jump back.
    CSatinEngine e;
    // 64 bytes pass the size check but run out during the work. Unlike a refusal, this failure
    // leaves count at 0, so a caller does not see an old count with a failed call.
    int count = 77;
    EXPECT_EQ(e.GenerateFillPath(band.points.data(), band.parts.data(), 2, buffer.data(), 64, count, 100.0), -1);
    EXPECT_EQ(count, 0);
}

// The points of a band's output must lie between its rails: within tolerance
// of the quadrilateral or of the ring sector.
double OutsideStraightBand(const POINT& p, const POINT* quad) {
    // Convex quad A0 A1 B1 B0: outside distance, 0 inside.
    double worst = 0.0;
    for (int i = 0; i < 4; ++i) {
        const POINT& u = quad[i];
        const POINT& v = quad[(i + 1) % 4];
        const double ex = double(v.x) - u.x, ey = double(v.y) - u.y;
        const double len = std::hypot(ex, ey);
        // An edge of nearly no length has no usable direction, and dividing by its length could
        // divide by zero.
        if (len < 1.0) continue;
        const double side = (ex * (double(p.y) - u.y) - ey * (double(p.x) - u.x)) / len;
        worst = std::max(worst, -side);
    }
    return worst;
}

TEST(SatinFillPath, PlainBandFillsItsQuadrilateral) {
    Column c({{0, 0}, {500, 80}, {1000, 0}}, {{0, 400}, {1000, 400}});
    c.input.useFillPath = 1;
    c.input.rowPairSpacing = 2.0;
    c.input.maxStitchLength = 3.0;
    const Pts out = c.Generate();
    ASSERT_FALSE(out.empty()) << c.engine.m_szError;
    EXPECT_EQ(out.front(), std::make_pair(0, 0));
    EXPECT_EQ(out.back(), std::make_pair(1000, 400));
    // The rows lie on the chords between the rails' ends, not on rail A's
    // bend: rail A's row is split along y = 0.
    bool onChord = false;
    for (const auto& p : out) {
        EXPECT_TRUE(p.first >= 0 && p.first <= 1000 && p.second >= 0 && p.second <= 400)
            << p.first << "," << p.second;
        // The range check alone would accept a row that follows the bend, as (500,80) is inside
        // the box. A point strictly between the ends on y = 0 proves the chord was used; the
        // maximum stitch length makes the 1000-unit row split, so such a point exists.
        onChord = onChord || (p.second == 0 && p.first > 0 && p.first < 1000);
    }
    EXPECT_TRUE(onChord) << ShowPairs(out);
}

// An underlay that turns the column round (its reverse test) exchanges the
// rails for the cover; the fill path's rows still run from rail A, where the
// path is entered, to rail B, where it leaves.
TEST(SatinFillPath, RowsKeepTheirRailsWhenTheUnderlayTurnsTheColumn) {
    CSlantTexture texture;
    texture.m_params.step = 1.5;
    texture.m_params.refX = 30;
    for (int type = 0; type <= 7; ++type) {
        Column c({{0, 0}, {1000, 0}}, {{0, 400}, {1000, 400}});
        c.input.useFillPath = 1;
        c.input.rowPairSpacing = 2.0;
        c.input.maxStitchLength = 3.0;
        c.input.underlay = UnderlayParams{type, 1.0, 2.0, 2.0};
        c.AddGuide(kSatinTwillGuide, &texture);
        const Pts out = c.Generate();
        ASSERT_FALSE(out.empty()) << type << ": " << c.engine.m_szError;
        // The first row after the underlay lies on rail A, the last on rail
        // B, which it leaves at the exit: no stitch across the column's end.
        std::size_t first = 1;
        while (first < out.size() && out[first].second != 0 && out[first].second != 400) ++first;
        ASSERT_LT(first, out.size()) << type << ": " << ShowPairs(out);
        EXPECT_EQ(out[first].second, 0) << "type " << type << ": " << ShowPairs(out);
        // The assertion above guarantees at least two points, since first is 1 or more, so size()
        // - 2 cannot wrap round. Two points on y = 400 show that the last row runs along rail B.
        for (std::size_t i = out.size() - 2; i < out.size(); ++i)
            EXPECT_EQ(out[i].second, 400) << "type " << type << ": " << ShowPairs(out);
    }
}

TEST(SatinFillPath, TwilledBandsStayBetweenTheRails) {
    // The fixed seed makes the trials repeatable with the same library. Adding, removing or
    // reordering a draw changes the shapes of the trials after it.
    std::mt19937 rng(58);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    CSlantTexture texture;
    texture.m_params.step = 1.5;
    texture.m_params.refX = 30;
    texture.m_params.repeat = 2;
    texture.m_params.offsetA = 0.3;
    texture.m_params.offsetB = 0.2;
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<POINT> a, b;
        const bool arc = trial % 2 == 1;
        double cx = 0.0, cy = 0.0, r1 = 0.0, r2 = 0.0;
        if (!arc) {
            // A convex quadrilateral: two rails side by side.
            const int len = 500 + static_cast<int>(unit(rng) * 1500), width = 60 + static_cast<int>(unit(rng) * 600);
            const int skew = static_cast<int>((unit(rng) - 0.5) * width);
            a = {{0, 0}, {len, static_cast<int>((unit(rng) - 0.5) * 100)}};
            b = {{skew, width}, {len + skew / 2, width + static_cast<int>((unit(rng) - 0.5) * 100)}};
        } else {
            cx = 5000;
            cy = 5000;
            r1 = 300 + unit(rng) * 900;
            r2 = r1 + 60 + unit(rng) * 600;
            const double sweep = (10.0 + unit(rng) * 110.0) * M_PI / 180.0, start = unit(rng) * 2 * M_PI;
            // 24 steps keep the polygon close to the circle: at the widest sweep of 120 degrees a
            // step is 5 degrees, and at the largest radius, about 1860, the chord lies 1860 * (1 -
            // cos 2.5°), about 1.8 units, inside the arc.
            const int steps = 24;
            for (int i = 0; i <= steps; ++i) {
                const double t = start + sweep * i / steps;
                a.push_back({static_cast<int>(std::lround(cx + r1 * std::cos(t))),
                             static_cast<int>(std::lround(cy + r1 * std::sin(t)))});
                b.push_back({static_cast<int>(std::lround(cx + r2 * std::cos(t))),
                             static_cast<int>(std::lround(cy + r2 * std::sin(t)))});
            }
        }
        Column c(a, b, 4 << 20);
        c.input.useFillPath = 1;
        c.input.rowPairSpacing = 0.3 + unit(rng) * 1.7;
        c.input.minStitchLength = 0.3;
        c.input.maxStitchLength = 5.0;
        c.AddGuide(kSatinTwillGuide, &texture);
        const Pts out = c.Generate();
        ASSERT_FALSE(out.empty()) << "trial " << trial << ": " << c.engine.m_szError;
        // Corner order as OutsideStraightBand needs it: along rail A, then back along rail B. It
        // is used only for the straight trials.
        const POINT quad[4] = {a.front(), a.back(), b.back(), b.front()};
        for (const auto& p : out) {
            double off = 0.0;
            if (arc) {
                const double r = std::hypot(p.first - cx, p.second - cy);
                // Only one of the two terms can be positive: the first when the point is too near
                // the centre, the second when it is too far out. With the allowance of 2, a point
                // on an arc may be up to 12 units off the ideal ring.
                off = std::max(r1 - r, r - r2) - 2.0;  // the polygon rails cut the circle by < 2
            } else {
                off = OutsideStraightBand(POINT{p.first, p.second}, quad);
            }
            ASSERT_LE(off, 10.0) << "trial " << trial << " point " << p.first << "," << p.second;
        }
    }
}

}  // namespace

}  // namespace test_file_engines_satinfillpath_test
