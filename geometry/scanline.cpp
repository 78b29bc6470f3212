// Scan-line table of rasterised outlines and the tile grid of a repeated
// motif lattice.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/polyline_engine.h"

// ---------------------------------------------------------------------------
// Scan lines

int* CPolylineEngine::CollectRow(const GridPoint* gridPoints, int count, int y, int& rowCount) {
    int* list = static_cast<int*>(Alloc(0, sizeof(int)));
    rowCount = 0;
    for (int i = 0; i < count; ++i) {
        if (gridPoints[i].y != y) continue;
        *static_cast<int*>(Alloc(1, sizeof(int))) = i;
        ++rowCount;
    }
    // Increasing x; equal x keep their order.
    std::stable_sort(list, list + rowCount, [gridPoints](int a, int b) { return gridPoints[a].x < gridPoints[b].x; });
    return list;
}

int* CPolylineEngine::SortIntoScanLines(const GridPoint* gridPoints, int count, int& minY, int& maxY) {
    minY = maxY = 0;
    if (count > 0) {
        minY = maxY = gridPoints[0].y;
        for (int i = 1; i < count; ++i) {
            minY = std::min(minY, gridPoints[i].y);
            maxY = std::max(maxY, gridPoints[i].y);
        }
    }
    const long long rows = static_cast<long long>(maxY) - minY + 1;
    // One block: the x values with the row starts right behind them.
    int* xs = static_cast<int*>(AllocTemp(static_cast<std::size_t>(count) + static_cast<std::size_t>(rows + 1), sizeof(int)));
    int* starts = xs + count;
    // One pass counts the rows, one places the x values: no row rescans the
    // whole point list.
    std::fill(starts, starts + rows + 1, 0);
    for (int i = 0; i < count; ++i) ++starts[gridPoints[i].y - minY + 1];
    for (long long r = 1; r <= rows; ++r) starts[r] += starts[r - 1];
    for (int i = 0; i < count; ++i) xs[starts[gridPoints[i].y - minY]++] = gridPoints[i].x;
    // Each start now holds the next row's start: shift them back by one row.
    for (long long r = rows; r > 0; --r) starts[r] = starts[r - 1];
    starts[0] = 0;
    for (long long r = 0; r < rows; ++r) std::sort(xs + starts[r], xs + starts[r + 1]);
    return xs;
}

int* CPolylineEngine::BuildScanLineTable(const EnginePoint* pts, const int* starts, const int* closedFlags,
                                         int outlineCount, void* buf, int bufSize, int& minY, int& maxY,
                                         int& resultCount) {
    resultCount = 0;
    minY = maxY = 0;
    int* table = nullptr;
    int total = 0;
    bool ok = RunInArena(buf, bufSize, [&]() {
        GridPoint* grid = static_cast<GridPoint*>(Alloc(0, sizeof(GridPoint)));
        total = 0;
        for (int k = 0; pts && starts && k < outlineCount; ++k) {
            const int first = starts[k], n = starts[k + 1] - starts[k];
            if (first < 0 || n < 1) continue;
            CPolylineEngine sub;
            sub.m_pWorkBuf = GetTop();
            sub.m_nWorkBufSize = static_cast<int>(GetFreeSize());
            sub.m_pInPoints = pts + first;
            sub.m_nInCount = n;
            sub.m_bClosed = closedFlags ? closedFlags[k] : 0;
            int m = 0;
            if (!sub.RasterizeOutline(pts + first, n, sub.m_pWorkBuf, sub.m_nWorkBufSize, sub.m_bClosed, m)) continue;
            Alloc(static_cast<std::size_t>(m), sizeof(GridPoint));  // keeps them in place
            total += m;
        }
        int* xs = SortIntoScanLines(grid, total, minY, maxY);
        const std::size_t rows = static_cast<std::size_t>(static_cast<long long>(maxY) - minY + 2);
        std::memmove(buf, xs, (static_cast<std::size_t>(total) + rows) * sizeof(int));
        table = static_cast<int*>(buf);
    });
    if (!ok) return nullptr;
    resultCount = total;
    return table;
}

// ---------------------------------------------------------------------------
// Tile grid

namespace {

// Enumerates the lattice cells that overlap the rectangle; add(x, y) gets
// the point of each cell in the placement mode.
template <class Add>
int EnumerateTiles(const TileLayout& L, RECT& rc, int mode, Add&& add) {
    if (rc.left > rc.right) std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom) std::swap(rc.top, rc.bottom);
    const long long fx = L.columnStep, fy = L.rowStep;
    if (fx <= 0 || fy <= 0) return 0;
    const long long w = L.cellWidth, h = L.cellHeight;
    const long long sx = L.rowShift % fx;
    long long sy = L.columnShift % fy;
    if (sy < 0) sy += fy;
    const double v = double(sy) / double(fx);
    const long long left = rc.left, top = rc.top, right = rc.right, bottom = rc.bottom;
    // First row: from the far corner of cell (0, 0).
    long long x = static_cast<long long>(L.originX) + w, y = static_cast<long long>(L.originY) + h;
    const double a = v * x + y, b = v * left + top;
    const double rowGain = v * sx + fy;  // above 0: |sx| < fx and sy < fy
    if (a >= b) {
        long long n = static_cast<long long>(std::trunc((a - b) / rowGain)) + 1;
        x -= n * sx;
        y -= n * fy;
    } else {
        long long n = static_cast<long long>(std::trunc((b - a) / rowGain));
        x += n * sx;
        y += n * fy;
    }
    if (x < left) {
        long long k = (left - x) / fx;
        x += k * fx;
        y -= k * sy;
    } else if (x > left) {
        long long k = (x - left) / fx + 1;
        x -= k * fx;
        y += k * sy;
    }
    x -= w;
    y -= h;
    long long ox = 0, oy = 0;
    if (mode == 0) {
    } else if (mode == 1) {
        ox = w;
        oy = h;
    } else {
        ox = w / 2;
        oy = h / 2;
    }
    int count = 0;
    const double limit = v * right + bottom;
    while (v * x + y <= limit) {
        for (long long cx = x, cy = y; cx <= right; cx += fx, cy -= sy) {
            if (cy + h < top) break;
            if (cx + w >= left && cy <= bottom) {
                add(static_cast<int>(cx + ox), static_cast<int>(cy + oy));
                ++count;
            }
        }
        x += sx;
        y += fy;
        // Back to the left edge as the first row was placed: to a cell whose
        // far side does not pass it, so that a cell wider than the column
        // step that still reaches into the rectangle is not passed over.
        while (x > left || x + w > left) {
            x -= fx;
            y += sy;
        }
    }
    return count;
}

}  // namespace

GridPoint* CPolylineEngine::BuildTileGridInArena(const TileLayout& layout, RECT& rect, int mode, int& count) {
    GridPoint* first = static_cast<GridPoint*>(Alloc(0, sizeof(GridPoint)));
    count = EnumerateTiles(layout, rect, mode, [this](int x, int y) {
        *static_cast<GridPoint*>(Alloc(1, sizeof(GridPoint))) = GridPoint{x, y};
    });
    return count > 0 ? first : nullptr;
}

CArray<CPoint, CPoint>* BuildTileGrid(const TileLayout& layout, RECT& rect, int mode, int& count) {
    auto* points = new CArray<CPoint, CPoint>;
    count = EnumerateTiles(layout, rect, mode, [points](int x, int y) { points->Add(CPoint(x, y)); });
    if (count == 0) {
        delete points;
        return nullptr;
    }
    return points;
}
