// Division of the copy fill's guide by length along it: the guide is
// rasterised so that neighbouring vertices are one grid step apart, copies
// start at the vertices nearest the multiples of the interval and end at
// the vertex nearest one step further on.
#include <cmath>
#include <cstring>

#include "engines/dupfill.h"
#include "geometry/distance.h"
#include "geometry/numeric.h"
#include "geometry/polyline_engine.h"

namespace {

constexpr double kSqrt2 = 1.4142135623730951;
// Mode 2 keeps a last start only when the tail passes this share of the
// interval.
constexpr double kAdjustTailShare = 0.8;

// Neighbouring grid points are 0, 1 or sqrt(2) apart exactly.
double SegmentLength(const POINT& a, const POINT& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double squared = dx * dx + dy * dy;
    if (squared == 0.0) return 0.0;
    if (squared == 1.0) return 1.0;
    if (squared == 2.0) return kSqrt2;
    return std::sqrt(squared);
}

double PolylineLength(const POINT* v, int n) {
    double length = 0.0;
    for (int i = 1; i < n; ++i) length += SegmentLength(v[i - 1], v[i]);
    return length;
}

// The vertex nearer to the target of the two around the crossing; a tie
// goes to the later one.
bool LaterIsNearer(double acc, double length, double d) {
    return std::fabs(acc - length) <= std::fabs(acc - length - d);
}

}  // namespace

int CDupFillEngine::ForwardWalk(const POINT* v, int n, int s, double length) const {
    double acc = 0.0;
    for (int k = 1; s + k <= n - 1; ++k) {
        const double d = SegmentLength(v[s + k - 1], v[s + k]);
        acc += d;
        if (acc > length) return LaterIsNearer(acc, length, d) ? s + k : s + k - 1;
    }
    return n - 1;
}

int CDupFillEngine::BackwardWalk(const POINT* v, int n, double length) const {
    double acc = 0.0;
    for (int j = n - 2; j >= 0; --j) {
        const double d = SegmentLength(v[j], v[j + 1]);
        acc += d;
        if (acc > length) return LaterIsNearer(acc, length, d) ? j : j + 1;
    }
    return 0;
}

int* CDupFillEngine::SplitByLength(const POINT* v, int c, double period, double step, int* outCount, int mode) {
    int* starts = static_cast<int*>(Alloc(1, sizeof(int)));
    int count = 1;
    starts[0] = 0;
    auto append = [&](int k) {
        Alloc(1, sizeof(int));
        starts[count++] = k;
    };
    double acc = 0.0;
    for (int k = 1; k < c;) {
        const double d = SegmentLength(v[k - 1], v[k]);
        acc += d;
        if (acc > period) {
            const double e = acc - period;
            if (std::fabs(e) <= std::fabs(e - d)) {
                append(k);
                acc = e;
            } else {
                // The same segment is walked again from the earlier vertex.
                append(k - 1);
                acc = e - d;
                continue;
            }
        }
        ++k;
    }
    if (starts[count - 1] != c - 1) {
        const double tail = acc;
        switch (mode) {
        case kRemainderAuto:
            if (tail > period / 2.0 || count == 1)
                append(c - 1);
            else
                starts[count - 1] = c - 1;
            break;
        case kRemainderKeep:
            if (tail < step && count > 1) --count;
            break;
        default:
            if (count == 1 || tail > kAdjustTailShare * period) append(c - 1);
            break;
        }
    }
    *outCount = count;
    return starts;
}

void CDupFillEngine::PlaceAtBase(const POINT* pairs, int count) {
    auto* base = static_cast<POINT*>(m_pBase);
    if (count > 0 && base != pairs) std::memmove(base, pairs, sizeof(POINT) * static_cast<std::size_t>(count));
    // The pairs may have come from above the low top (the temporary end):
    // the top is set from the base up.
    m_window.ResetTemp();
    SetTop(base);
    Alloc(static_cast<std::size_t>(count), sizeof(POINT));
    m_pPlacement = base;
    m_nPlacementCount = count;
}

void CDupFillEngine::PlaceByArcLength(const EnginePoint* outline, int count, int count2, double* step,
                                      double* interval) {
    // The rasteriser works in the free space and leaves its points at the
    // start of it; they are then taken into the window where they lie.
    CPolylineEngine flattener;
    int n = 0;
    void* scratch = GetTop();
    const std::size_t free = GetFreeSize();
    const int size = free > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(free);
    const GridPoint* flat = flattener.RasterizeOutline(outline, count, scratch, size, count2, n);
    if (!flat) n = 0;
    auto* v = static_cast<POINT*>(Alloc(static_cast<std::size_t>(n), sizeof(POINT)));
    if (n > 0 && static_cast<const void*>(flat) != v) std::memmove(v, flat, sizeof(POINT) * static_cast<std::size_t>(n));
    if (n == 0) {
        PlaceAtBase(v, 0);
        return;
    }

    double& S = *step;
    double& I = *interval;
    const double W = PolylineLength(v, n);
    auto* pairs = static_cast<POINT*>(Alloc(0, sizeof(POINT)));
    int pairCount = 0;
    auto add = [&](int from, int to) {
        Alloc(2, sizeof(POINT));
        pairs[pairCount++] = v[from];
        pairs[pairCount++] = v[to];
    };
    if (W <= I && W <= S) {
        add(0, n - 1);
    } else {
        int N = RoundToInt(W / I);
        double R = W - N * I;
        if (R > S) {
            R -= S;
            ++N;
        }
        if (N <= 1 && R < I / 2.0) {
            add(0, n - 1);
        } else if (N <= 1) {
            const int firstEnd = ForwardWalk(v, n, 0, S);
            const int lastStart = BackwardWalk(v, n, S);
            add(0, firstEnd);
            add(lastStart, n - 1);
        } else {
            int r = n - 1;
            if (m_nRemainderMode == kRemainderAuto) {
                r = BackwardWalk(v, n, S);
                const double U = PolylineLength(v + r, n - r);
                I = I / 2.0 > R ? (W - U) / (N - 1) : (W - U) / (N + 1);
            } else if (m_nRemainderMode != kRemainderKeep) {
                r = BackwardWalk(v, n, S);
                const double V = N * I + S;
                if (R != 0.0 && V > 0.0) {
                    const double f = 1.0 + R / V;
                    I *= f;
                    S *= f;
                }
            }
            int M = 0;
            // The starts are scratch below the pairs: the pairs are taken
            // after them.
            const int* starts = SplitByLength(v, r + 1, I, S, &M, m_nRemainderMode);
            pairs = static_cast<POINT*>(Alloc(0, sizeof(POINT)));
            for (int k = 0; k < M; ++k) add(starts[k], ForwardWalk(v, n, starts[k], S));
        }
    }
    PlaceAtBase(pairs, pairCount);
    m_firstCopyEnd = m_pPlacement[1];
    if (m_nPlacementCount <= 2) return;
    // Every copy ends exactly one step from its start, on the line towards
    // the vertex the walk found.
    for (int k = 0; 2 * k + 1 < m_nPlacementCount; ++k) {
        const POINT a = m_pPlacement[2 * k];
        POINT& b = m_pPlacement[2 * k + 1];
        const double length = PointToPointDistance(a, b);
        if (length <= 0.0) continue;
        b.x = a.x + RoundToInt((double(b.x) - a.x) * S / length);
        b.y = a.y + RoundToInt((double(b.y) - a.y) * S / length);
    }
}
