/*
 * Checks the region fill engine from its small parts up: the two-ended memory arena, failure
 * reporting, the angle and line helpers, the limits put on inputs, and the loading of fill
 * patterns. The pattern tests share one path: a pattern goes onto a CCeed's list, SetStitchObject
 * hands that object to the engine, and ApplyParams or Setup turns kind and value pairs into grids
 * or a texture. SetStitchObject has to come first, because an engine without a stitch object marks
 * a pattern contour unusable. Results are read straight from the engine's fields, so renaming or
 * regrouping those fields breaks these tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engines/regionfill.h"
#include "geometry/angles.h"
#include "objects/fillpatterns.h"
#include "objects/curves/polyline.h"
#include "stitchobjects/fillobjects.h"

namespace test_file_engines_regionfill_test {

namespace {

// Both texts stop at the equals sign, so the tests don't depend on what the engine writes after
// it.
const char kLowText[] = "\nMemory is not enough!,Exit_Code=1\nCurrentMemTopAdd=";
const char kTempText[] = "\nMemory is not enough!,Exit_Code=2\nStartAdd=";

// Compares as many characters as the prefix has; whatever follows in the text goes unchecked.
bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// Alloc and AllocTemp draw on one buffer of 1000 bytes from opposite ends. 100 + 900 fills it
// exactly and must succeed; 100 + 901 = 1001 must fail. The exit code tells which side asked last:
// 1 for Alloc, 2 for AllocTemp.
TEST(RegionFillArena, BothAreasMeetExactlyAndFailWithCutTexts) {
    struct Row {
        const char* name;
        bool lowFirst;
        std::uint32_t first;
        std::uint32_t second;
        int exitCode;
        const char* text;
    };
    const Row rows[] = {
        {"low ends at the temporary top", false, 100, 900, 0, ""},
        {"low one byte more", false, 100, 901, 1, kLowText},
        {"temporary starts at the low top", true, 100, 900, 0, ""},
        {"temporary one byte more", true, 100, 901, 2, kTempText},
    };
    std::vector<BYTE> buf(1000);
    for (const Row& row : rows) {
        // A new engine for each row keeps an earlier row's exit code and error text out of the
        // next check.
        CRegionFillEngine e;
        // Guarded runs the lambda and reports a failure inside it as false, so the exit code and
        // text can be read afterwards.
        const bool ok = e.Guarded([&] {
            e.ArenaInit(buf.data(), buf.size());
            if (row.lowFirst) {
                e.Alloc(row.first, 1);
                e.AllocTemp(row.second, 1);
            } else {
                e.AllocTemp(row.first, 1);
                e.Alloc(row.second, 1);
            }
        });
        EXPECT_EQ(ok, row.exitCode == 0) << row.name;
        EXPECT_EQ(e.m_nExitCode, row.exitCode) << row.name;
        EXPECT_TRUE(StartsWith(e.m_szError, row.text)) << row.name << ": " << e.m_szError;
        // 79 characters and the terminator make 80 bytes; a longer message has to arrive cut to
        // that length.
        EXPECT_LE(std::strlen(e.m_szError), 79u) << row.name;
    }
}

TEST(RegionFillArena, FreeTempPastTheEndChangesNothing) {
    std::vector<BYTE> buf(256);
    CRegionFillEngine e;
    e.ArenaInit(buf.data(), buf.size());
    e.AllocTemp(10, 1);
    const std::size_t before = e.GetFreeSize();
    // One more than the 10 held. The request is ignored as a whole, not reduced to 10, which is
    // why the next FreeTemp(10) still has something to release and brings the free size back to
    // the full 256.
    e.FreeTemp(11);
    EXPECT_EQ(e.GetFreeSize(), before);
    e.FreeTemp(10);
    EXPECT_EQ(e.GetFreeSize(), buf.size());
}

TEST(RegionFillArena, EngineFailuresCarryTheirValueAndText) {
    CRegionFillEngine e;
    // The exit code and the message are independent: the engine reports 3 while the text itself
    // ends in 20.
    EXPECT_FALSE(e.Guarded([&] { e.Fail(3, CRegionFillEngine::kNoOrderText, CRegionFillEngine::kNoOrderTextCode); }));
    EXPECT_EQ(e.m_nExitCode, 3);
    EXPECT_STREQ(e.m_szError, "\nCann't be mined!!\nExit_Code=20\n");
    // The same engine fails a second time, and the new value has to replace the 3 left by the
    // first failure.
    EXPECT_FALSE(e.Guarded([&] { e.Fail(11); }));
    EXPECT_EQ(e.m_nExitCode, 11);
    EXPECT_STREQ(e.m_szError, "");
}

// Angles run counterclockwise from the positive x axis through 0 to below 2 pi. A zero vector has
// no direction and gives -2 pi, a value outside that range, so callers can tell it from a real
// angle.
TEST(RegionFillHelpers, DirectionAnglesAndSegmentAngles) {
    struct Row {
        int dx, dy;
        double angle;
    };
    const double pi = g_pi;
    const Row rows[] = {{1, 0, 0.0},           {0, 1, pi / 2},           {-1, 0, pi},
                        {0, -1, 1.5 * pi},     {1, -1, 1.75 * pi},       {0, 0, -2 * pi}};
    for (const Row& r : rows)
        EXPECT_NEAR(regionfill::GetDirectionAngle(r.dx, r.dy), r.angle, 1e-12) << r.dx << "," << r.dy;
    // y counted upward: the second point above the first is a quarter turn.
    EXPECT_NEAR(regionfill::AngleOfSegment(100, 100, 100, 0), pi / 2, 1e-12);
    // Both points lie on the same ray from the centre (0, 0), so their different distances, 10 and
    // 20, don't matter.
    EXPECT_EQ(regionfill::AngleBetween(10, 0, 20, 0, 0, 0, 1), 0.0);
    EXPECT_NEAR(regionfill::AngleBetween(10, 0, 0, -10, 0, 0, 1), pi / 2, 1e-12);
    // Halfway from 0 to 3 is 1.5; the expected 2 shows that the result is rounded, not truncated.
    const POINT p = regionfill::LerpPoint(0, 0, 3, 3, 0.5);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 2);
}

// The return code decides how x and y are to be read. With 1 they are the crossing point, here (5,
// 0). With -1 the lines are parallel and they hold a direction, here (0, 1), at right angles to
// both lines. The ok flag is 1 in both cases, so it can't tell them apart.
TEST(RegionFillHelpers, IntersectLinesGivesCrossingOrDirection) {
    struct Row {
        const char* name;
        int l[8];
        int code;
        double x, y;
    };
    const Row rows[] = {
        {"x axis and vertical", {0, 0, 10, 0, 5, -5, 5, 5}, 1, 5.0, 0.0},
        {"two horizontal lines", {0, 0, 10, 0, 0, 5, 10, 5}, -1, 0.0, 1.0},
    };
    for (const Row& r : rows) {
        double x = 0, y = 0;
        int ok = 0;
        const int code = regionfill::IntersectLines(r.l[0], r.l[1], r.l[2], r.l[3], r.l[4], r.l[5], r.l[6], r.l[7], x,
                                                    y, ok);
        EXPECT_EQ(code, r.code) << r.name;
        EXPECT_NEAR(x, r.x, 1e-9) << r.name;
        EXPECT_NEAR(y, r.y, 1e-9) << r.name;
        EXPECT_EQ(ok, 1) << r.name;
    }
}

TEST(RegionFillInputs, DirectionAndLockRequest) {
    CRegionFillEngine e;
    e.SetDirection(100, 100, 200, 100);
    EXPECT_EQ(e.GetAngle(), 0.0);
    EXPECT_EQ(e.GetRotated(), 0);
    // Screen y grows downward, so going from y 100 to y 0 points up and gives a quarter turn.
    e.SetDirection(100, 100, 100, 0);
    EXPECT_NEAR(e.GetAngle(), g_pi / 2, 1e-12);
    EXPECT_EQ(e.GetRotated(), 1);
    // Start and end coincide, so there is no direction to take; the rotated flag set by the call
    // before must be cleared.
    e.SetDirection(5, 5, 5, 5);
    EXPECT_EQ(e.GetRotated(), 0);

    // Each field is forced into its range instead of being refused. The first request shows the
    // upper limit of the tie-off type and the lower limits of the others, the second the upper
    // limits of length (10000) and count (100).
    LockStitchRequest r;
    r.tieOffType = 7;
    r.tieInType = -2;
    r.length = 0.05;
    r.count = 0;
    e.SetLockStitch(r);
    EXPECT_EQ(e.m_lock.tieOffType, 3);
    EXPECT_EQ(e.m_lock.tieInType, 0);
    EXPECT_EQ(e.m_lock.length, 0.1);
    EXPECT_EQ(e.m_lock.count, 1);
    r.length = 20000.0;
    r.count = 500;
    e.SetLockStitch(r);
    EXPECT_EQ(e.m_lock.length, 10000.0);
    EXPECT_EQ(e.m_lock.count, 100);
}

TEST(RegionFillInputs, SlantTexturesAreNormalised) {
    struct Row {
        double period, phase, run;
        int count;
        double phaseOut, runOut;
        int phaseLength, runLength;
    };
    const Row rows[] = {
        {2.4, 1.25, 0.5, 2, 0.25, 0.5, 1, 1},
        {2.4, -0.25, 1.5, 2, 0.75, -0.5, 2, -1},
    };
    for (const Row& r : rows) {
        CCeed ceed;
        auto* texture = new CSlantTexture;
        texture->m_params.step = r.period;
        texture->m_params.offsetA = r.phase;
        texture->m_params.offsetB = r.run;
        ceed.m_patterns.AddTail(texture);
        CRegionFillEngine e;
        e.SetStitchObject(&ceed);
        FillRegionParams params;
        params.patternKind = kFillTextureArea;
        params.patternValue = 1;
        // No contours are passed, so the texture can come only from the region's own pattern kind
        // and value.
        e.ApplyParams(nullptr, 0, &params);
        ASSERT_EQ(e.GetPatternKind(), kFillTextureArea) << r.phase;
        EXPECT_EQ(e.m_texture.count, r.count) << r.phase;
        EXPECT_NEAR(e.m_texture.phase, r.phaseOut, 1e-12) << r.phase;
        EXPECT_NEAR(e.m_texture.run, r.runOut, 1e-12) << r.phase;
        EXPECT_EQ(e.m_texture.phaseLength, r.phaseLength) << r.phase;
        EXPECT_EQ(e.m_texture.runLength, r.runLength) << r.phase;
    }
}

// A contour without points; the pattern tests need just its kind and value.
FillContour Area(int kind, int value) {
    FillContour c;
    c.count = 0;
    c.kind = kind;
    c.value = value;
    return c;
}

// With nothing on the list, pattern value 0 still yields a built-in grid, while texture value 1
// has nothing to refer to and becomes unusable. The outline contour between them keeps its kind.
TEST(RegionFillPatterns, EmptyListGivesTheHollowSquare) {
    CCeed ceed;
    CRegionFillEngine e;
    e.SetStitchObject(&ceed);
    FillContour contours[] = {Area(kFillOutline, 0), Area(kFillPatternArea, 0), Area(kFillTextureArea, 1)};
    FillRegionParams params;
    e.ApplyParams(contours, 3, &params);
    EXPECT_EQ(e.m_pContourFills[0].kind, kFillOutline);
    EXPECT_EQ(e.m_pContourFills[2].kind, kFillUnusablePattern);
    ASSERT_EQ(e.m_pContourFills[1].kind, kFillPatternArea);
    const PatternGrid& g = e.m_pContourFills[1].grid;
    EXPECT_EQ(g.lastColumn, 19);
    EXPECT_EQ(g.lastRow, 19);
    EXPECT_EQ(g.cellCount, 76);
    EXPECT_EQ(g.secondStepY, 30);
    EXPECT_EQ(g.secondStepX, 10);
    EXPECT_EQ(g.firstStepX, 30);
    EXPECT_EQ(g.firstStepY, 10);
    // rowStarts has one entry more than there are rows, so row r owns cells rowStarts[r] up to,
    // but not including, rowStarts[r + 1]. For 20 rows: a full row of 20, then 18 rows of 2, then
    // a full row, 20 + 36 + 20 = 76.
    std::vector<int> starts(g.rowStarts, g.rowStarts + 21);
    std::vector<int> want = {0};
    for (int s = 20; s <= 56; s += 2) want.push_back(s);
    want.push_back(76);
    EXPECT_EQ(starts, want);
    // The first two cells of row 1 are its end columns, 0 and 19, which makes the square hollow.
    EXPECT_EQ(g.cells[20], 0);
    EXPECT_EQ(g.cells[21], 19);
}

// The first array holds row starts and the second columns: row 0 has column 0, row 1 has columns 0
// and 2. A width of 2 and a height of 1 are thus the last column and row index, not counts.
CBitmapPattern* Bitmap(double firstStepX, double secondStepY) {
    auto* b = new CBitmapPattern;
    b->m_params.width = 2;
    b->m_params.height = 1;
    b->m_params.rowSpacing = secondStepY;
    b->m_params.rowOffset = 7;
    b->m_params.columnSpacing = firstStepX;
    b->m_params.columnOffset = -3;
    b->m_params.refPoint = POINT{4, 6};
    for (int v : {0, 1, 3}) b->m_array1.Add(v);
    for (int v : {0, 0, 2}) b->m_array2.Add(v);
    return b;
}

// Both main steps must be positive, since the cross steps are reduced to remainders of them. Zero
// leaves nothing to divide by, and a negative step is refused too.
TEST(RegionFillPatterns, BitmapLatticeIsReducedOrRefused) {
    struct Row {
        const char* name;
        double firstStepX, secondStepY;
        int kind;
    };
    const Row rows[] = {
        {"usable", 4, 5, kFillPatternArea},
        {"first step x 0", 0, 5, kFillUnusablePattern},
        {"second step y 0", 4, 0, kFillUnusablePattern},
        {"rows that go back", 4, -5, kFillUnusablePattern},
    };
    for (const Row& r : rows) {
        CCeed ceed;
        ceed.m_patterns.AddTail(Bitmap(r.firstStepX, r.secondStepY));
        CRegionFillEngine e;
        e.SetStitchObject(&ceed);
        FillContour contours[] = {Area(kFillPatternArea, 1)};
        FillRegionParams params;
        params.patternKind = kFillPatternArea;
        params.patternValue = 1;
        e.ApplyParams(contours, 1, &params);
        EXPECT_EQ(e.m_pContourFills[0].kind, r.kind) << r.name;
        // A refused pattern shows differently in the two places: the contour is marked unusable,
        // but the region's own kind falls back to 0.
        EXPECT_EQ(e.GetPatternKind(), r.kind == kFillPatternArea ? kFillPatternArea : 0) << r.name;
        if (r.kind != kFillPatternArea) continue;
        const PatternGrid& g = e.m_pContourFills[0].grid;
        EXPECT_EQ(g.secondStepX, 3) << r.name;  // 7 mod 4
        EXPECT_EQ(g.firstStepY, 2) << r.name;   // −3 mod 5 brought into 0..4
        EXPECT_EQ(g.cellCount, 3) << r.name;
        EXPECT_EQ(g.rowStarts[2], 3) << r.name;
        EXPECT_EQ(g.cells[2], 2) << r.name;
        EXPECT_EQ(g.originX, 4) << r.name;
    }
}

// Lengths are divided by ten on the way into the grid: the 90 wide square spans columns 0 to 9,
// and the steps 200, 50, 150 and 30 become 20, 5, 15 and 3.
TEST(RegionFillPatterns, VectorPatternIsRasterisedAtATenth) {
    auto* square = new CPolyLine;
    for (POINT p : {POINT{0, 0}, POINT{90, 0}, POINT{90, 90}, POINT{0, 90}})
        square->m_nodes.AddTail(CurveNode(p.x, p.y, kNodeCorner, 0));
    // Four nodes give three sides; the closed flag supplies the fourth, from (0, 90) back to (0,
    // 0), which the ring of 36 cells needs.
    square->m_bClosed = 1;
    auto* pattern = new CVectorPattern;
    pattern->m_objects.AddTail(square);
    pattern->m_params.width = 90;
    pattern->m_params.rowSpacing = 200;
    pattern->m_params.rowOffset = 50;
    pattern->m_params.columnSpacing = 150;
    pattern->m_params.columnOffset = 30;
    CCeed ceed;
    ceed.m_patterns.AddTail(pattern);
    CRegionFillEngine e;
    e.SetStitchObject(&ceed);
    FillContour contours[] = {Area(kFillPatternArea, 1)};
    FillRegionParams params;
    e.ApplyParams(contours, 1, &params);
    ASSERT_EQ(e.m_pContourFills[0].kind, kFillPatternArea);
    const PatternGrid& g = e.m_pContourFills[0].grid;
    // The ring of a 9 × 9 square: full bottom and top rows, two cells between.
    EXPECT_EQ(g.lastColumn, 9);
    EXPECT_EQ(g.lastRow, 9);
    EXPECT_EQ(g.cellCount, 36);
    // The first row has 10 cells, the eight between have 2 each and the last has 10: 10 + 16 + 10
    // = 36.
    EXPECT_EQ(g.rowStarts[1], 10);
    EXPECT_EQ(g.rowStarts[2], 12);
    EXPECT_EQ(g.rowStarts[10], 36);
    EXPECT_EQ(g.cells[11], 9);
    EXPECT_EQ(g.secondStepY, 20);
    EXPECT_EQ(g.secondStepX, 5);
    EXPECT_EQ(g.firstStepX, 15);
    EXPECT_EQ(g.firstStepY, 3);
}

// Each Setup loads three patterns, two for the contours and one for the region, so a repeated call
// has to free three grids before it replaces them.
TEST(RegionFillPatterns, SecondSetupReleasesTheFirstLoad) {
    // The sanitizer's leak check sees any pattern array the second load dropped.
    CCeed ceed;
    CRegionFillEngine e;
    e.SetStitchObject(&ceed);
    FillContour contours[] = {Area(kFillPatternArea, 0), Area(kFillPatternArea, 0)};
    FillRegionParams params;
    params.patternKind = kFillPatternArea;
    std::vector<BYTE> buf(4096);
    e.Setup(nullptr, contours, 2, &params, buf.data(), static_cast<int>(buf.size()));
    e.Setup(nullptr, contours, 2, &params, buf.data(), static_cast<int>(buf.size()));
    EXPECT_EQ(e.m_nSetupCount, 2);
    EXPECT_EQ(e.m_pContourFills[1].kind, kFillPatternArea);
    EXPECT_EQ(e.GetPatternKind(), kFillPatternArea);
}

// Value 0 gives the built-in square only when a stitch object is set. Here none is, so the contour
// becomes unusable and the region's kind 0, even though Setup itself is also given no buffer.
TEST(RegionFillPatterns, LoadedFromArraysTheEngineTakesNoPattern) {
    CRegionFillEngine e;
    FillContour contours[] = {Area(kFillPatternArea, 0)};
    FillRegionParams params;
    params.patternKind = kFillPatternArea;
    e.Setup(nullptr, contours, 1, &params, nullptr, 0);
    EXPECT_EQ(e.m_pContourFills[0].kind, kFillUnusablePattern);
    EXPECT_EQ(e.GetPatternKind(), 0);
}

}  // namespace

}  // namespace test_file_engines_regionfill_test
