// Where the copies of a tile lie over an area, and an item's tile record
// at a scale.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "library/motif.h"
#include "library/tilelayout.h"
#include "objects/fillpatterns.h"
#include "objects/shapes/line.h"

namespace test_file_library_tilelayout_test {

namespace {

using Points = std::vector<std::pair<int, int>>;

// One size for both sides and one spacing for both directions, so a test differs from the plain
// grid only in the offsets it names.
PatternTileParams Tile(double size, double spacing, double rowOffset = 0, double columnOffset = 0) {
    PatternTileParams t;
    t.width = t.height = size;
    t.rowSpacing = t.columnSpacing = spacing;
    t.rowOffset = rowOffset;
    t.columnOffset = columnOffset;
    return t;
}

Points Layout(const PatternTileParams& t, RECT area, TileAnchor anchor = TileAnchor::kTopLeft) {
    Points out;
    // POINT has no equality operator, so the points become pairs. Their order is kept, and the
    // comparisons therefore check the order of the tiles as well.
    for (const POINT& p : LayoutPatternTiles(t, area, anchor)) out.emplace_back(p.x, p.y);
    return out;
}

}  // namespace

TEST(TileLayout, TilesThatTouchTheAreaRowByRow) {
    struct Row {
        const char* name;
        PatternTileParams tile;
        RECT area;
        TileAnchor anchor;
        Points expected;
    };
    // For the area 1 to 19, tiles begin at 0 and 10: one at -10 ends at 0 and one at 20 begins too
    // late. From 0 on, the tile at -10 touches the edge and counts. The anchor changes only the
    // point reported, adding 10 for the bottom-right corner and 5 for the centre. With spacing 12,
    // the tile at -12 ends at -2 and is left out.
    const Row rows[] = {
        {"inside, top-left corners", Tile(10, 10), {1, 1, 19, 19}, TileAnchor::kTopLeft,
         {{0, 0}, {10, 0}, {0, 10}, {10, 10}}},
        {"inside, bottom-right corners", Tile(10, 10), {1, 1, 19, 19}, TileAnchor::kBottomRight,
         {{10, 10}, {20, 10}, {10, 20}, {20, 20}}},
        {"inside, centres", Tile(10, 10), {1, 1, 19, 19}, TileAnchor::kCentre,
         {{5, 5}, {15, 5}, {5, 15}, {15, 15}}},
        {"tiles touching an edge count", Tile(10, 10), {0, 0, 19, 19}, TileAnchor::kTopLeft,
         {{-10, -10}, {0, -10}, {10, -10}, {-10, 0}, {0, 0}, {10, 0}, {-10, 10}, {0, 10}, {10, 10}}},
        {"a normalised area", Tile(10, 10), {19, 19, 1, 1}, TileAnchor::kTopLeft,
         {{0, 0}, {10, 0}, {0, 10}, {10, 10}}},
        {"spacings larger than the tile", Tile(10, 12), {0, 0, 30, 30}, TileAnchor::kTopLeft,
         {{0, 0}, {12, 0}, {24, 0}, {0, 12}, {12, 12}, {24, 12}, {0, 24}, {12, 24}, {24, 24}}},
    };
    for (const Row& r : rows) EXPECT_EQ(Layout(r.tile, r.area, r.anchor), r.expected) << r.name;
}

TEST(TileLayout, OffsetsWrapAroundTheSpacing) {
    const RECT area = {1, 1, 39, 39};
    struct Row {
        const char* name;
        PatternTileParams tile;
        PatternTileParams same;
    };
    const Row rows[] = {
        {"column offset -3 is 7", Tile(10, 10, 0, -3), Tile(10, 10, 0, 7)},
        {"row offset 14 is 4", Tile(10, 10, 14, 0), Tile(10, 10, 4, 0)},
    };
    for (const Row& r : rows) {
        const Points got = Layout(r.tile, area);
        // Two empty layouts would compare equal and prove nothing.
        EXPECT_FALSE(got.empty()) << r.name;
        EXPECT_EQ(got, Layout(r.same, area)) << r.name;
    }
    // Each column to the right lies 3 higher.
    const Points raised = Layout(Tile(10, 10, 0, 3), {1, 1, 19, 19});
    ASSERT_FALSE(raised.empty());
    // x is a multiple of 10 here, so x / 10 is the column. In column 1 a tile at y = 7 gives 7 + 3
    // = 10, a multiple of the spacing.
    for (const auto& [x, y] : raised) EXPECT_EQ(((y + 3 * (x / 10)) % 10 + 10) % 10, 0) << x << "," << y;
    // A negative row offset stays negative: the second row starts 4 left.
    const Points left = Layout(Tile(10, 10, -4, 0), {0, 0, 29, 29});
    ASSERT_FALSE(left.empty());
    // Now y is the multiple of 10 and y / 10 the row. In row 1 a tile at x = 6 gives 6 + 4 = 10.
    for (const auto& [x, y] : left) EXPECT_EQ((((x + 4 * (y / 10)) % 10) + 10) % 10, 0) << x << "," << y;
}

TEST(TileLayout, SpacingsBelowOneUnitGiveNoTiles) {
    PatternTileParams t = Tile(10, 10);
    t.columnSpacing = 0.5;
    EXPECT_TRUE(LayoutPatternTiles(t, {0, 0, 100, 100}, TileAnchor::kTopLeft).empty());
    // Built anew so that only the row spacing is too small this time. Either one alone is enough,
    // and 0.99 is not rounded up to 1.
    t = Tile(10, 10);
    t.rowSpacing = 0.99;
    EXPECT_TRUE(LayoutPatternTiles(t, {0, 0, 100, 100}, TileAnchor::kTopLeft).empty());
}

TEST(TileLayout, CopiedRecordsScaleTheirLengthsButNotTheLine) {
    CMotif motif(new CLine(0, 0, 1000, 500), 0);
    // Set after the constructor, whose measuring puts the offsets to 0 and the size to 1000 by
    // 500.
    motif.m_dRowOffset = 30;
    motif.m_nOriginX = 15;
    motif.m_dReserved = 9;
    PatternTileParams t;
    ASSERT_EQ(CopyTileParams(&motif, t, 0.5), 1);
    EXPECT_EQ(t.width, 500.0);
    EXPECT_EQ(t.height, 250.0);
    EXPECT_EQ(t.rowOffset, 15.0);
    EXPECT_EQ(t.columnSpacing, 500.0);
    // 15 * 0.5 = 7.5, rounded to 8.
    EXPECT_EQ(t.refPoint.x, 8);
    EXPECT_EQ(t.reserved, 9.0);
    // The reference line keeps its unscaled coordinates, and so does the reserved value above.
    EXPECT_EQ(t.p2.x, motif.m_refEnd.x);

    CBitmapPattern bitmap;
    bitmap.m_params.width = 40;
    ASSERT_EQ(CopyTileParams(&bitmap, t, 1.0), 1);
    EXPECT_EQ(t.width, 40.0);
    CLine line(0, 0, 1, 1);
    // A marker that the bitmap's 40 cannot be mistaken for: a line has no tile record, so the call
    // returns 0 and must not write to t.
    t.width = 77;
    EXPECT_EQ(CopyTileParams(&line, t, 2.0), 0);
    EXPECT_EQ(t.width, 77.0) << "untouched";
}

}  // namespace test_file_library_tilelayout_test
