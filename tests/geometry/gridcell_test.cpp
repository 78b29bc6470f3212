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
        int result, row, column;
    };
    const Row rows[] = {
        {"first cell", 10, 10, kGridCellHit, 0, 0},
        {"row 6, column 10 (shifted by the shear)", 1180, 650, kGridCellHit, 6, 10},
        {"right edge is outside", 1200, 0, kGridCellOutside, -1, -1},
        {"left of the sheared edge", 50, 1000, kGridCellOutside, -1, -1},
        {"last cell", 1490, 1490, kGridCellHit, 14, 11},
    };
    for (const Row& r : rows) {
        int row = 9, column = 9, out = 9;
        EXPECT_EQ(GridCellAtPoint(r.x, r.y, lt, lb, rb, 15, 12, row, column, &out), r.result) << r.name;
        EXPECT_EQ(out, r.result) << r.name;
        EXPECT_EQ(row, r.row) << r.name;
        EXPECT_EQ(column, r.column) << r.name;
    }
    int row, column;
    EXPECT_EQ(GridCellAtPoint(5, 5, lt, lt, lt, 15, 12, row, column, nullptr), kGridCellDegenerate);
    EXPECT_EQ(GridCellAtPoint(5, 5, lt, lb, rb, 0, 12, row, column, nullptr), kGridCellDegenerate);
}

}  // namespace test_file_geometry_gridcell_test
