#include <gtest/gtest.h>

#include "geometry/gridcell.h"

namespace test_file_geometry_gridcell_test {

TEST(GridCell, CellsOfAParallelogramSheet) {
    // 12 columns x 15 rows of 100 x 100, the sheet sheared 300 to the right
    // at its bottom.
    const POINT lt = {0, 0}, lb = {300, 1500}, rb = {1500, 1500};
    struct Row {
        const char* name;
        int x, y;
        int result, row, column, firstHalf;
    };
    const Row rows[] = {
        {"upper half of the first cell", 10, 10, kGridCellHit, 0, 0, 1},
        {"lower half of the first cell", 30, 80, kGridCellHit, 0, 0, 0},
        {"row 6, column 10, upper half (shifted by the shear)", 1180, 620, kGridCellHit, 6, 10, 1},
        {"row 6, column 10, lower half", 1190, 680, kGridCellHit, 6, 10, 0},
        {"the right edge belongs to the last column", 1264, 320, kGridCellHit, 3, 11, 1},
        {"the bottom edge belongs to the last row", 850, 1500, kGridCellHit, 14, 5, 0},
        {"last cell", 1490, 1490, kGridCellHit, 14, 11, 0},
        {"left of the sheared edge", 50, 1000, kGridCellOutside, -1, -1, 1},
        {"below the sheet", 800, 1600, kGridCellOutside, -1, -1, 1},
    };
    for (const Row& r : rows) {
        int row = 9, column = 9, half = 9;
        EXPECT_EQ(GridCellAtPoint(r.x, r.y, lt, lb, rb, 15, 12, row, column, &half), r.result) << r.name;
        EXPECT_EQ(row, r.row) << r.name;
        EXPECT_EQ(column, r.column) << r.name;
        EXPECT_EQ(half, r.firstHalf) << r.name;
    }
    int row, column;
    EXPECT_NE(GridCellAtPoint(5, 5, lt, lt, lt, 15, 12, row, column, nullptr), kGridCellHit);
    EXPECT_NE(GridCellAtPoint(5, 5, lt, lb, rb, 0, 12, row, column, nullptr), kGridCellHit);
}

}  // namespace test_file_geometry_gridcell_test
