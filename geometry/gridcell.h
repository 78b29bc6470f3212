// The cell of a parallelogram grid under a point: a menu sheet laid on a
// digitizer tablet, known by three of its corners.
#pragma once
#include "platform/base/rect.h"

// Grid-test results: the point lies in a cell only when both its row and its
// column were found.
enum GridCellResult { kGridCellOutside = 0, kGridCellHit = 3 };

// The grid spans leftTop..leftBottom (rows, downwards) and
// leftBottom..rightBottom (columns); this is GridCellIndices with the point
// as A and the three corners as B, C and D. kGridCellHit with the row (0 to
// rows - 1) and column (0 to columns - 1) of the cell holding (x, y); the
// edges of the sheet belong to its outer cells; 1 or 2 when only the row or
// only the column was found, kGridCellOutside when neither. firstHalf (when
// given) is 1, or 0 when the point lies in the lower half of its row: a menu
// cell's second state.
int GridCellAtPoint(int x, int y, const POINT& leftTop, const POINT& leftBottom, const POINT& rightBottom, int rows,
                    int columns, int& row, int& column, int* firstHalf);
