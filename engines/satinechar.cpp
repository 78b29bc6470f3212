// The E-stitch passes: rungs combed from rail A in groups, and the thinning
// and splitting that the E-stitch and the jump-line satin share.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engines/enginegeom.h"
#include "engines/satinengine.h"

namespace {
constexpr std::uint32_t kEngineBytes = sizeof(EnginePoint);

double Distance(const EnginePoint& a, const EnginePoint& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }
}  // namespace

int CSatinEngine::OrderRepeats(int n, int repeat) {
    if (n < 3) return n;
    EnginePoint* p = m_pStitches;
    SetTop(p + n);
    EnginePoint* out = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    // Repeating teeth can make the output longer than the input, so it is counted in 64 bits and
    // checked before it is narrowed.
    long long m = 0;
    auto put = [&](int i) {
        *static_cast<EnginePoint*>(Alloc(1, kEngineBytes)) = p[i];
        ++m;
    };
    const int last = n - 1;
    // The number of marks to move along rail A: 1, 3 or 5 for a repeat of 1, 2 or 3. The marks at
    // even k are written, so for 3 the first and third are, and the next tooth starts at the
    // third.
    const long long group = 2LL * std::max(repeat, 1) - 1;
    put(0);
    int c = 0;
    while (true) {
        const int d = NextRowEnd(p, n, c);
        if (d < 0) break;
        // Out to the mark and back to where the tooth started.
        for (int i = c + 1; i < d; ++i) put(i);
        // For c = 0 and d = 3 the tooth reads 0, 1, 2, 3, 2, 1, 0, the leading 0 having been
        // written before.
        for (int i = d; i >= c; --i) put(i);
        if (d == last) break;
        // Along rail A over the marks of the rungs in between.
        int i = d, reached = -1;
        for (long long k = 0; k < group;) {
            const int next = NextRowEnd(p, n, i);
            // Stopping short of the last mark leaves reached negative, which sends the walk to the
            // closing tooth.
            if (next < 0 || next == last) break;
            if (k % 2 == 0) put(next);
            ++k;
            i = next;
            if (k == group) reached = next;
        }
        if (reached < 0) {
            // The end came first: the last tooth from the mark before it.
            const int a = PrevRowEnd(p, n, last);
            if (a >= 0) {
                for (int j = a + 1; j < last; ++j) put(j);
                for (int j = last; j >= a; --j) put(j);
            }
            break;
        }
        c = reached;
    }
    if (m > INT_MAX) Fail(1);
    std::memmove(p, out, static_cast<std::size_t>(m) * kEngineBytes);
    SetTop(p + m);
    return static_cast<int>(m);
}

int CSatinEngine::ThinAndSplit(int n, double minLength, double maxLength, double splitLength) {
    if (n <= 2) return n;
    // Nothing can be split by a length that is not positive.
    if (!(splitLength > 0.0) || !(maxLength > 0.0)) Fail(1);
    EnginePoint* p = m_pStitches;
    SetTop(p + n);
    EnginePoint* kept = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    int k = 0;
    auto keep = [&](const EnginePoint& q) {
        *static_cast<EnginePoint*>(Alloc(1, kEngineBytes)) = q;
        ++k;
    };
    keep(p[0]);
    int nextMark = NextRowEnd(p, n, 0);
    for (int i = 1; i + 1 < n; ++i) {
        // Keeps nextMark ahead of i, so the test below looks at the coming row end and not one
        // already passed.
        if (nextMark >= 0 && nextMark <= i) nextMark = NextRowEnd(p, n, i);
        // Measured from the last point kept, so short gaps add up: with points 2 apart and a
        // minimum of 5, the third one after a kept point stays.
        if (Distance(kept[k - 1], p[i]) < minLength) continue;
        // Rail and underlay points may lie close before a row end, but still have to clear the
        // last kept point.
        const bool needle = p[i].code == kSatinRailPoint || p[i].code == kSatinUnderlayPoint;
        if (!needle && nextMark >= 0 && Distance(p[nextMark], p[i]) < minLength) continue;
        keep(p[i]);
    }
    // The last point stays however close it is to the one before.
    keep(p[n - 1]);
    std::memmove(p, kept, static_cast<std::size_t>(k) * kEngineBytes);
    SetTop(p + k);

    const double limit = std::min(maxLength, splitLength);
    EnginePoint* out = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    long long m = 0;
    auto put = [&](const EnginePoint& q) {
        *static_cast<EnginePoint*>(Alloc(1, kEngineBytes)) = q;
        ++m;
    };
    put(p[0]);
    for (int i = 0; i + 1 < k; ++i) {
        const double gap = Distance(p[i], p[i + 1]);
        if (gap > limit) {
            // The parts come out shorter than splitLength: a gap of 100 with a split length of 40
            // gives 3 parts of 33.3, and a gap of exactly 80 gives 3 as well.
            const double parts = std::floor(gap / splitLength) + 1.0;
            // Checked while still a double, because converting a value beyond the range of int is
            // undefined.
            if (parts > INT_MAX) Fail(1);
            const int count = static_cast<int>(parts);
            // Writes the inner points alone; both ends of the gap come from the array.
            for (int j = 1; j < count; ++j) put(engine::LerpEnginePoint(p[i], p[i + 1], kSatinInner, double(j) / count));
        }
        put(p[i + 1]);
    }
    if (m > INT_MAX) Fail(1);
    std::memmove(p, out, static_cast<std::size_t>(m) * kEngineBytes);
    SetTop(p + m);
    return static_cast<int>(m);
}
