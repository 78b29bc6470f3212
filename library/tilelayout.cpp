#include "library/tilelayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/units.h"
#include "library/motif.h"
#include "objects/fillpatterns.h"

namespace {

// A record's length truncated toward zero, held to a range whose products
// and sums below stay far inside 64 bits.
std::int64_t Whole(double v) {
    constexpr double kLimit = 1.0e9;
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int64_t>(std::clamp(v, -kLimit, kLimit));
}

}  // namespace

std::vector<POINT> LayoutPatternTiles(const PatternTileParams& tile, RECT area, TileAnchor anchor) {
    std::vector<POINT> points;
    const std::int64_t L = std::min(area.left, area.right), R = std::max(area.left, area.right);
    const std::int64_t T = std::min(area.top, area.bottom), B = std::max(area.top, area.bottom);
    const std::int64_t cs = Whole(tile.columnSpacing), rs = Whole(tile.rowSpacing);
    const std::int64_t W = Whole(tile.width), H = Whole(tile.height);
    if (cs < 1 || rs < 1) return points;
    const std::int64_t u = Whole(tile.rowOffset) % cs;
    std::int64_t g = Whole(tile.columnOffset) % rs;
    if (g < 0) g += rs;
    // Every tile of one row has the same value of a x + y; it grows by d
    // (always positive, since |u| < cs and g < rs) from row to row.
    const double a = double(g) / double(cs);
    const double d = a * double(u) + double(rs);
    auto rowValue = [a](std::int64_t x, std::int64_t y) { return a * double(x) + double(y); };

    // The bottom-right corner of the tile at the reference point, moved to
    // the row just above the area's top-left corner...
    std::int64_t ax = std::int64_t(tile.refPoint.x) + W, ay = std::int64_t(tile.refPoint.y) + H;
    const double c1 = rowValue(ax, ay), c0 = rowValue(L, T);
    if (c1 >= c0) {
        const std::int64_t k = std::int64_t((c1 - c0) / d) + 1;
        ax -= k * u;
        ay -= k * rs;
    } else {
        const std::int64_t k = std::int64_t((c0 - c1) / d);
        ax += k * u;
        ay += k * rs;
    }
    // ...and along that row to the area's left edge.
    if (ax < L) {
        const std::int64_t n = (L - ax) / cs;
        ax += n * cs;
        ay -= n * g;
    } else if (ax > L) {
        const std::int64_t n = (ax - L) / cs + 1;
        ax -= n * cs;
        ay += n * g;
    }
    std::int64_t x0 = ax - W, y0 = ay - H;
    const std::int64_t perRow = (R - L + 1) / cs + 1, rows = (B - T + 1) / rs + 1;
    points.reserve(static_cast<size_t>(std::min<std::int64_t>(2 * perRow * rows + 2, 1 << 20)));
    const std::int64_t dx = anchor == TileAnchor::kBottomRight ? W : anchor == TileAnchor::kCentre ? W / 2 : 0;
    const std::int64_t dy = anchor == TileAnchor::kBottomRight ? H : anchor == TileAnchor::kCentre ? H / 2 : 0;
    const double last = a * double(R) + double(B);
    while (rowValue(x0, y0) <= last) {
        for (std::int64_t x = x0, y = y0; x <= R; x += cs, y -= g) {
            if (x + W >= L && y <= B && y + H >= T)
                points.push_back(POINT{static_cast<int>(x + dx), static_cast<int>(y + dy)});
            else if (y + H < T)
                break;  // the row has left the area upwards
        }
        x0 += u;
        y0 += rs;
        while (x0 > L) {
            x0 -= cs;
            y0 += g;
        }
    }
    return points;
}

int CopyTileParams(const CObject* item, PatternTileParams& out, double factor) {
    PatternTileParams tile;
    if (const auto* motif = dynamic_cast<const CMotif*>(item)) tile = motif->GetTileParams();
    else if (const auto* vector = dynamic_cast<const CVectorPattern*>(item)) tile = vector->m_params;
    else if (const auto* bitmap = dynamic_cast<const CBitmapPattern*>(item)) tile = bitmap->m_params;
    else return 0;
    if (factor != 1.0) {
        for (double* v : {&tile.width, &tile.height, &tile.rowSpacing, &tile.rowOffset, &tile.columnSpacing,
                          &tile.columnOffset})
            *v *= factor;
        tile.refPoint = {RoundToNearest(tile.refPoint.x * factor), RoundToNearest(tile.refPoint.y * factor)};
    }
    out = tile;
    return 1;
}
