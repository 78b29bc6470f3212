// The last stages of a fill: stitch lengths, row stitches with split lines,
// skip areas and textures, and the border finishing passes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engines/regionfill.h"
#include "foundation/randomsource.h"
#include "tests/engines/regionfill_testing.h"

namespace test_file_engines_regionfill_finish_test {

namespace {

using namespace regionfill_testing;

// Returns the same number on each draw, so a random split gives the same points in every run.
class FixedSource : public RandomSource {
public:
    void Reseed() override { m_next = 1234; }
    int Next() override { return m_next; }

private:
    int m_next = 1234;
};

// Engine on a work buffer of 1 << 17 doubles. The buffer is made of doubles so that it is aligned
// for them, while the engine takes its size in bytes. Pointer and size have to be set before
// InitWorkArena runs.
struct Engine {
    std::vector<double> buf = std::vector<double>(1 << 17);
    CRegionFillEngine e;
    Engine() {
        e.m_pWorkBuf = reinterpret_cast<BYTE*>(buf.data());
        e.m_nWorkBufSize = static_cast<int>(buf.size() * sizeof(double));
        e.InitWorkArena();
    }
    // Points placed at the low top, as the passes find them.
    EnginePoint* Place(const std::vector<EnginePoint>& pts) {
        // The block is the last thing at the low end, so a pass can lengthen the list in place
        // behind it.
        auto* p = static_cast<EnginePoint*>(e.Alloc(static_cast<std::uint32_t>(pts.size()), sizeof(EnginePoint)));
        std::copy(pts.begin(), pts.end(), p);
        return p;
    }
};

EnginePoint Pt(int x, int y, int code = 0, int travel = 0) { return EnginePoint(x, y, code, travel); }

// The conversion to double comes before the subtraction, so distant coordinates cannot overflow an
// int.
double Dist(const EnginePoint& a, const EnginePoint& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

TEST(RegionFillLengths, EvenSplitExactMaximumAndShortCodedPoints) {
    struct Row {
        const char* name;
        std::vector<EnginePoint> in;
        double minimum, maximum;
        std::vector<int> xs;
        std::vector<int> codes;
    };
    // A stitch of 10 with a maximum of 4 needs three pieces; the points 0, 3, 6, 10 leave the
    // longest piece, exactly 4, at the end. In the coded row two points share x = 20, and the one
    // with code 69 survives. When no point gets beyond the minimum, only the first is left.
    const Row rows[] = {
        {"step of 10 in three", {Pt(0, 0), Pt(10, 0)}, 0.8, 4.0, {0, 3, 6, 10}, {0, 0, 0, 0}},
        {"exactly the maximum", {Pt(0, 0), Pt(4, 0)}, 0.8, 4.0, {0, 4}, {0, 0}},
        {"coded point replaces the plain one", {Pt(0, 0), Pt(20, 0), Pt(20, 0, 69), Pt(40, 0, 69)}, 2.0, 100.0,
         {0, 20, 40}, {0, 69, 69}},
        {"all within the minimum", {Pt(0, 0), Pt(1, 0), Pt(2, 0)}, 5.0, 100.0, {0}, {0}},
        {"damaged maximum acts as one unit", {Pt(0, 0), Pt(3, 0)}, 0.0, 0.0, {0, 0, 1, 2, 3}, {0, 0, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        Engine en;
        EnginePoint* p = en.Place(r.in);
        int n = 0;
        ASSERT_TRUE(en.e.Guarded([&] {
            // The sixth argument is 0 for the even split; the random test below passes 1.
            n = en.e.FinishStitchLengths(p, static_cast<int>(r.in.size()), r.minimum, r.maximum, r.maximum, 0, 0.3);
        })) << r.name;
        ASSERT_EQ(n, static_cast<int>(r.xs.size())) << r.name;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(p[i].x, r.xs[static_cast<std::size_t>(i)]) << r.name << " point " << i;
            EXPECT_EQ(p[i].code, r.codes[static_cast<std::size_t>(i)]) << r.name << " point " << i;
        }
        EXPECT_EQ(en.e.GetTop(), static_cast<void*>(p + n)) << r.name;
    }
}

TEST(RegionFillLengths, RandomSplitStaysBetweenItsBounds) {
    FixedSource fixed;
    SetRandomSource(&fixed);
    // The bounds of a minimum 0.8 and maximum 4.0 at a hundred times the scale: rounding to whole
    // units moves a piece by at most one unit.
    Engine en;
    EnginePoint* p = en.Place({Pt(0, 0), Pt(100000, 0)});
    int n = 0;
    ASSERT_TRUE(en.e.Guarded([&] { n = en.e.FinishStitchLengths(p, 2, 80.0, 400.0, 400.0, 1, 0.3); }));
    SetRandomSource(nullptr);
    ASSERT_GT(n, 250);
    // The bounds follow from the arguments: the middle of 80 and 400 is 240, and 0.3 of their
    // difference of 320 is 96, which gives 144 to 336. The last piece takes what remains and may
    // reach the full maximum of 400. At 336 a piece, 100000 units need at least 297 pieces, so the
    // count above 250 leaves slack.
    for (int i = 1; i < n; ++i) {
        const double d = Dist(p[i - 1], p[i]);
        EXPECT_GE(d, 144.0 - 1.0) << i;
        EXPECT_LE(d, (i == n - 1 ? 400.0 : 336.0) + 1.0) << i;
    }
}

// ---------------------------------------------------------------------------
// Row stitches

TEST(RegionFillRows, SplitLineAddsANeedleInEveryRow) {
    std::vector<EnginePoint> pts = Outline({Box(0, 0, 100, 40)});
    // The line runs from y = -20 to 60 and so passes right through the box, which ends at 0 and
    // 40.
    EnginePoint a(50, -20, 0, 0), b(50, 60, 0, 0);
    pts.push_back(a);
    pts.push_back(b);
    std::vector<FillContour> contours(2);
    // The points form one flat array, and the counts cut it up: four points of the box, then two
    // of the line.
    contours[0].count = 4;
    contours[1].count = 2;
    contours[1].kind = kFillAuxLineA;
    contours[1].closed = 0;
    FillRegionParams params;
    params.rowSpacing = 8;
    // A minimum of 0 and a maximum of 1000 keep the length rules from removing or adding points in
    // rows 100 wide, so a point inside a row comes from the split line.
    params.minStep = 0;
    params.maxStep = 1000;
    params.borderType = 3;
    params.travelStep = 5;
    std::vector<double> buf(1 << 17);
    CRegionFillEngine e;
    e.Setup(pts.data(), contours.data(), 2, &params, buf.data(), static_cast<int>(buf.size() * sizeof(double)));
    int count = 0;
    EnginePoint* out = e.Run(count);
    ASSERT_NE(out, nullptr) << e.m_szError;
    int rows = 0;
    for (int i = 0; i + 2 < count; ++i) {
        // Looks for three points in a row where the outer two are row ends. Code 1 stands at the
        // left end and 2 at the right, while 0 is a point inside a row and 255 is travel.
        if ((out[i].code != 1 && out[i].code != 2) || out[i + 2].code == 0 || out[i + 2].code == 255) continue;
        // The ends must share a level and lie nearly the box's width apart, which rules out the
        // turns between rows.
        if (out[i].y != out[i + 2].y || std::abs(out[i].x - out[i + 2].x) < 90) continue;
        ++rows;
        EXPECT_EQ(out[i + 1].code, 0) << i;
        EXPECT_EQ(out[i + 1].x, 50) << i;
        EXPECT_EQ(out[i + 2].code, out[i].code == 1 ? 2 : 1) << i;
    }
    // Without this count the test would also pass if the loop never found a row.
    EXPECT_GE(rows, 3);
}

// A level list of one row per ten units from level 0, row numbers shifted.
struct RowLevels {
    // The engine keeps only a pointer to this vector, so the object must outlive the calls that
    // use the levels.
    std::vector<ScanLine> rows;
    RowLevels(CRegionFillEngine& e, int n, int offset) {
        for (int i = 0; i < n; ++i) rows.push_back(ScanLine{i * 10, 1});
        e.m_pRows = rows.data();
        e.m_nRowCount = n;
        e.m_nRowIndexOffset = offset;
        e.m_dRowSpacing = 20.0;
    }
};

TextureRecord Texture(double period, double phase, double run, int repeat) {
    TextureRecord t;
    t.period = period;
    t.phase = phase;
    t.run = run;
    t.repeat = repeat;
    CRegionFillEngine::NormaliseTexture(t);
    return t;
}

TEST(RegionFillRows, SkipAreaCrossedInOneStitch) {
    CRegionFillEngine e;
    RowLevels levels(e, 1, 0);
    std::vector<int> list;
    e.TexturePositions(0, 100, 0, Texture(10, 0, 0, 1), list);
    // A pair of points on level 0 bounds the area. Positions 40 and 50 lie inside and go, while
    // the edges 30 and 60 stay, so one stitch spans the gap in either direction.
    std::vector<POINT> area = {{30, 0}, {60, 0}};
    const CRegionFillEngine::LevelTable table = CRegionFillEngine::BuildLevelTable(area);
    CRegionFillEngine::ApplySkipAreas(0, 100, 0, table, list);
    EXPECT_EQ(list, (std::vector<int>{0, 10, 20, 30, 60, 70, 80, 90, 100}));
    list.clear();
    e.TexturePositions(100, 0, 0, Texture(10, 0, 0, 1), list);
    CRegionFillEngine::ApplySkipAreas(100, 0, 0, table, list);
    EXPECT_EQ(list, (std::vector<int>{100, 90, 80, 70, 60, 30, 20, 10, 0}));
}

TEST(RegionFillRows, TextureShiftsRowsInGroupsOfFour) {
    CRegionFillEngine e;
    RowLevels levels(e, 12, -4);  // row numbers -4 .. 7
    // Phase and run are fractions of the period: 0.1 and 0.3 of 100 give 10 and 30.
    const TextureRecord t = Texture(100, 0.1, 0.3, 2);  // A = 10, B = 30
    for (int i = 0; i < 12; ++i) {
        const int row = i - 4;
        // Division that rounds down, since the plain one rounds towards zero and would put rows -3
        // to -1 into group 0. Row -1 gives q = -1 and r = 3.
        const int q = row >= 0 ? row / 4 : -((-row + 3) / 4);
        const int r = row - 4 * q;
        const int shift = q * 40 + (r >= 2 ? 10 : 0);
        std::vector<int> list;
        e.TexturePositions(0, 1000, i * 10, t, list);
        ASSERT_FALSE(list.empty()) << row;
        // The shift is brought into 0 to 99 before comparing. For row -1 it is -40 + 10 = -30, so
        // the first position is 70.
        EXPECT_EQ(list[0], ((shift % 100) + 100) % 100) << "row " << row;
    }
}

TEST(RegionFillRows, TravelEndsGiveTravelPointsAndNoRow) {
    Engine en;
    en.e.m_nBorderType = 3;
    EnginePoint* p = en.Place({Pt(0, 0, 0, 1), Pt(100, 0, 0, 1)});
    int n = 0;
    ASSERT_TRUE(en.e.Guarded([&] { n = en.e.StitchRows(p, 2); }));
    ASSERT_EQ(n, 2);
    EXPECT_EQ(en.e.m_pOutPoints[0].code, 255);
    EXPECT_EQ(en.e.m_pOutPoints[1].code, 255);
}

// ---------------------------------------------------------------------------
// Border finishing

struct Pass {
    const char* name;
    int type;  // border type
    std::vector<EnginePoint> in;
    std::vector<POINT> out;
    std::vector<int> codes;  // empty: not checked
};

TEST(RegionFillBorder, FinishingPasses) {
    // Two rows, level 0 running right and level 10 running back, joined by a turn at x = 100.
    const std::vector<EnginePoint> turning = {Pt(0, 0, 1),  Pt(50, 0, 0),  Pt(100, 0, 2),
                                              Pt(100, 10, 2), Pt(50, 10, 0), Pt(0, 10, 1)};
    // Type 2 merges the two turn points (100, 0) and (100, 10) into (100, 5). With the minimum
    // step of 5, a row 3 long shrinks to its end point, and the travel point at 102, only 2 away
    // from the row's end, is dropped.
    const Pass passes[] = {
        {"type 2 joins the turn halfway", 2, turning, {{0, 0}, {50, 0}, {100, 5}, {50, 10}, {0, 10}}, {1, 0, 2, 0, 1}},
        {"type 2 keeps only the end of a short row", 2, {Pt(0, 0, 1), Pt(3, 0, 2)}, {{3, 0}}, {2}},
        {"travel near the last point dropped", 2,
         {Pt(0, 0, 1), Pt(50, 0, 0), Pt(100, 0, 2), Pt(102, 0, 255), Pt(200, 0, 255)},
         {{0, 0}, {50, 0}, {100, 0}, {200, 0}}, {}},
        {"type 0 keeps the row of an even level", 0, turning, {{0, 0}, {50, 0}, {100, 0}, {0, 10}}, {}},
        {"type 1 trims it and keeps the odd one", 1, turning, {{50, 0}, {100, 10}, {50, 10}, {0, 10}}, {}},
    };
    for (const Pass& r : passes) {
        Engine en;
        // Level 0 has index 0 and level 10 has index 1; the alternate trimming tells even rows
        // from odd ones by this.
        std::vector<ScanLine> levels = {{0, 1}, {10, 1}};
        en.e.m_pRows = levels.data();
        en.e.m_nRowCount = 2;
        en.e.m_dMinStep = 5.0;
        const EnginePoint* p = en.Place(r.in);
        // Output starts right behind the placed input, so writing it does not overwrite points
        // still to be read.
        auto* out = static_cast<EnginePoint*>(en.e.GetTop());
        const int count = static_cast<int>(r.in.size());
        int n = 0;
        ASSERT_TRUE(en.e.Guarded([&] {
            n = r.type == 2 ? en.e.JoinRowTurns(p, out, count) : en.e.TrimAlternateRows(p, out, count, r.type);
        })) << r.name;
        ASSERT_EQ(n, static_cast<int>(r.out.size())) << r.name;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(out[i].x, r.out[static_cast<std::size_t>(i)].x) << r.name << " " << i;
            EXPECT_EQ(out[i].y, r.out[static_cast<std::size_t>(i)].y) << r.name << " " << i;
            if (!r.codes.empty()) { EXPECT_EQ(out[i].code, r.codes[static_cast<std::size_t>(i)]) << r.name << " " << i; }
        }
    }
}

TEST(RegionFillBorder, TypeThreeLeavesTheRows) {
    Engine en;
    en.e.m_nBorderType = 3;
    en.e.m_dMinStep = 5.0;
    EnginePoint* p = en.Place({Pt(0, 0), Pt(100, 0), Pt(100, 10), Pt(0, 10)});
    int n = 0;
    ASSERT_TRUE(en.e.Guarded([&] { n = en.e.StitchRows(p, 4); }));
    ASSERT_EQ(n, 4);
    // The codes name the side, not the order of sewing, so the second row, which runs leftwards,
    // reads 2 and then 1.
    const int xs[] = {0, 100, 100, 0}, codes[] = {1, 2, 2, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(en.e.m_pOutPoints[i].x, xs[i]) << i;
        EXPECT_EQ(en.e.m_pOutPoints[i].code, codes[i]) << i;
    }
}

}  // namespace

}  // namespace test_file_engines_regionfill_finish_test
