#include "geometry/gridcell.h"

#include <cmath>

int GridCellAtPoint(int x, int y, const POINT& leftTop, const POINT& leftBottom, const POINT& rightBottom, int rows,
                    int columns, int& row, int& column, int* result) {
    row = column = -1;
    auto answer = [&](int r) {
        if (result) *result = r;
        return r;
    };
    // p - leftTop = s * across + t * down, solved by Cramer's rule.
    const double ax = rightBottom.x - leftBottom.x, ay = rightBottom.y - leftBottom.y;
    const double dx = leftBottom.x - leftTop.x, dy = leftBottom.y - leftTop.y;
    const double det = ax * dy - ay * dx;
    if (rows < 1 || columns < 1 || det == 0.0) return answer(kGridCellDegenerate);
    const double px = x - leftTop.x, py = y - leftTop.y;
    const double s = (px * dy - py * dx) / det;
    const double t = (ax * py - ay * px) / det;
    if (!(s >= 0.0 && s < 1.0 && t >= 0.0 && t < 1.0)) return answer(kGridCellOutside);
    column = static_cast<int>(std::floor(s * columns));
    row = static_cast<int>(std::floor(t * rows));
    return answer(kGridCellHit);
}
