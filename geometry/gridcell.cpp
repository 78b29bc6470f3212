#include "geometry/gridcell.h"

#include "geometry/intersect.h"

int GridCellAtPoint(int x, int y, const POINT& leftTop, const POINT& leftBottom, const POINT& rightBottom, int rows,
                    int columns, int& row, int& column, int* firstHalf) {
    return GridCellIndices(POINT{x, y}, leftTop, leftBottom, rightBottom, rows, columns, row, column, firstHalf);
}
