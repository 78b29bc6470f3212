// The cell of a parallelogram grid under a point: a menu sheet laid on a
// digitizer tablet, known by three of its corners.
#pragma once
#include "platform/base/rect.h"

// Grid-test results.
enum GridCellResult { kGridCellDegenerate = -1, kGridCellOutside = 0, kGridCellHit = 3 };

// The grid spans leftTop..leftBottom (rows, downwards) and
// leftBottom..rightBottom (columns). kGridCellHit with the row (0 to rows - 1)
// and column (0 to columns - 1) of the cell holding (x, y); kGridCellOutside
// off the grid; kGridCellDegenerate when the corners span no area or the
// grid has no cells. result (when given) receives the same value.
int GridCellAtPoint(int x, int y, const POINT& leftTop, const POINT& leftBottom, const POINT& rightBottom, int rows,
                    int columns, int& row, int& column, int* result);
