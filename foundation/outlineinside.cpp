#include "foundation/outlineinside.h"

#include <algorithm>
#include <cstdint>

bool PtInsideOutlinePoints(const POINT* points, const int* counts, int outlineCount, int x, int y) {
    if (!points || !counts || outlineCount <= 0) return false;
    long long total = 0;
    for (int i = 0; i < outlineCount; ++i) total += std::max(counts[i], 0);
    if (total < 3) return false;

    RECT bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (long long i = 1; i < total; ++i) {
        bounds.left = std::min(bounds.left, points[i].x);
        bounds.right = std::max(bounds.right, points[i].x);
        bounds.top = std::min(bounds.top, points[i].y);
        bounds.bottom = std::max(bounds.bottom, points[i].y);
    }
    if (!PtInRect(&bounds, POINT{x, y})) return false;

    // Crossing count of a ray to the right; each outline is closed from its
    // last point back to its first. Edges take their lower end and leave the
    // upper one, so shared vertices are counted once.
    bool inside = false;
    const POINT* ring = points;
    for (int r = 0; r < outlineCount; ++r) {
        const int n = std::max(counts[r], 0);
        for (int i = 0, j = n - 1; i < n; j = i++) {
            const POINT& a = ring[i];
            const POINT& b = ring[j];
            if ((a.y > y) == (b.y > y)) continue;
            // x < a.x + (y − a.y)·(b.x − a.x)/(b.y − a.y), without division.
            __int128 lhs = static_cast<__int128>(static_cast<long long>(x) - a.x) * (static_cast<long long>(b.y) - a.y);
            __int128 rhs = static_cast<__int128>(static_cast<long long>(y) - a.y) * (static_cast<long long>(b.x) - a.x);
            bool left = b.y > a.y ? lhs < rhs : lhs > rhs;
            if (left) inside = !inside;
        }
        ring += n;
    }
    return inside;
}
