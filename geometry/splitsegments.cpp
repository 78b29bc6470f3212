#include "geometry/splitsegments.h"

#include <algorithm>
#include <cmath>
#include "foundation/memarena.h"
#include "foundation/randomsource.h"
#include "foundation/units.h"

namespace {

double Dist(const EnginePoint& a, const EnginePoint& b) {
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

EnginePoint* AllocPoints(CMemArena& arena, std::size_t n) {
    return static_cast<EnginePoint*>(arena.Alloc(n, sizeof(EnginePoint)));
}

// Number of equal parts for a segment of length d: trunc(d / maxLen), plus one
// when a remainder is left. A maximum that is not positive splits nothing.
double PartCount(double d, double maxLen) {
    if (!(maxLen > 0.0)) return 1.0;
    double n = std::trunc(d / maxLen);
    if (d > maxLen * n) n += 1.0;
    return std::max(n, 1.0);
}

// Appends the inner points of a → b at i/n and then b, in one allocation.
void AppendSplit(CMemArena& arena, const EnginePoint& a, const EnginePoint& b, double parts, BYTE code, int& outCount) {
    // A part count beyond the arena's room cannot be stored: report exhaustion
    // before converting it to an integer.
    if (parts > double(arena.GetFreeSize() / sizeof(EnginePoint)))
        arena.Exhausted(1, parts < 1e15 ? static_cast<std::uint64_t>(parts) * sizeof(EnginePoint) : UINT64_MAX);
    const int n = static_cast<int>(parts);
    EnginePoint* out = AllocPoints(arena, std::size_t(n));
    for (int i = 1; i < n; ++i) {
        double f = double(i) / n;
        out[i - 1] = EnginePoint(RoundToNearest(a.x + (double(b.x) - a.x) * f),
                                 RoundToNearest(a.y + (double(b.y) - a.y) * f), code, BYTE(0));
    }
    out[n - 1] = b;
    outCount += n;
}

}  // namespace

EnginePoint* SplitLongSegments(const EnginePoint* points, int count, double minLen, double maxLen, int forceJump,
                               CMemArena& arena, int& outCount, int mode, double jitter) {
    outCount = 0;
    if (!points || count < 1) return nullptr;
    // Only even spacing is in use; the value drawn would serve the jittered
    // spacing.
    RandomSource& random = GetRandomSource();
    random.Reseed();
    (void)random.Next();

    const double m = std::min(minLen, maxLen);
    EnginePoint* first = AllocPoints(arena, 1);
    *first = points[0];
    outCount = 1;
    if (count == 1) return first;

    if (count == 2) {
        double w = Dist(points[0], points[1]);
        if (w < m) return first;
        double parts = w >= maxLen ? PartCount(w, maxLen) : 1.0;
        AppendSplit(arena, points[0], points[1], parts, forceJump ? 1 : 0, outCount);
        return first;
    }

    const EnginePoint& lastIn = points[count - 1];
    int t = -1;
    for (int i = count - 2; i >= 0; --i)
        if (Dist(points[i], lastIn) >= m) {
            t = i;
            break;
        }
    if (t < 0) return first;

    // First pass: drop points too close to the last kept one.
    int keptCount = 1;
    for (int i = 1; i <= t; ++i)
        if (Dist(points[i], first[keptCount - 1]) >= m) {
            *AllocPoints(arena, 1) = points[i];
            ++keptCount;
        }
    *AllocPoints(arena, 1) = lastIn;
    ++keptCount;

    // Second pass, right after the first: split the long segments.
    EnginePoint* second = AllocPoints(arena, 1);
    *second = first[0];
    outCount = 1;
    for (int j = 0; j + 1 < keptCount; ++j) {
        const EnginePoint& a = first[j];
        const EnginePoint& b = first[j + 1];
        double d = Dist(a, b);
        double parts = d > maxLen ? PartCount(d, maxLen) : 1.0;
        BYTE code = (forceJump || a.code == 1 || b.code == 1) ? 1 : 0;
        AppendSplit(arena, a, b, parts, code, outCount);
    }
    return second;
}
