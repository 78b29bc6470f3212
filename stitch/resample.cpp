/*
 * Reworks path points held in an arena: drops points that lie too close, cuts steps that are too
 * long and can repeat a path in both directions. One template does the length work for engine
 * points and for stitch records, which are first compacted in place; a traits type tells it what
 * is a code or a jump and how to build an inserted point. New arrays grow at the arena's top, so
 * nothing else may allocate there during a pass. Callers must go on with the returned pointer and
 * count, since the result can be the input array or a new one.
 */
#include "stitch/resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/memarena.h"
#include "foundation/randomsource.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "stitch/stitchrecord.h"

namespace {

struct EnginePointTraits {
    using T = EnginePoint;
    static bool IsCode(const T&) { return false; }
    static bool IsJump(const T& p) { return p.code == 1; }
    static T Inserted(const T& /*before*/, const POINT& at, bool jump) {
        return EnginePoint(at.x, at.y, jump ? 1 : 0, 0);
    }
};

struct StitchRecordTraits {
    using T = StitchRecord;
    // After compaction only stitches, jumps, arrangement points and codes
    // remain; the last two never count for lengths.
    static bool IsCode(const T& r) { return r.kind == 2 || r.kind == 255; }
    static bool IsJump(const T& r) { return r.kind == 1; }
    // An inserted record takes over the value of the record just before it.
    static T Inserted(const T& before, const POINT& at, bool jump) {
        StitchRecord r;
        StitchRecord::Init(r, jump ? 1 : 0, 255, before.value);
        r.x = at.x;
        r.y = at.y;
        return r;
    }
};

template <class T>
double Dist(const T& a, const T& b) {
    // Coordinates become double before the subtraction, so points far apart cannot overflow an
    // integer.
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

// Appends one element at the arena's top; consecutive appends stay
// contiguous because nothing else allocates in between.
template <class T>
void Append(CMemArena& arena, T* base, int& n, const T& p) {
    T* slot = static_cast<T*>(arena.Alloc(1, sizeof(T)));
    (void)base;
    *slot = p;
    ++n;
}

// The two forms of the pass: the generators' length finish (lengths in mm,
// paths of two points and the step into the last point left as they are,
// trunc(h / M) + 1 even pieces), and the placed positions' resampling
// (lengths in design units, every step divided into the fewest even pieces
// not longer than the maximum).
struct ResampleForm {
    // Both length limits are divided by this to reach coordinate units; 1.0 leaves them as given.
    double unit;
    bool placed;
};

template <class Tr>
typename Tr::T* Resample(CMemArena& arena, typename Tr::T* pts, int* count, int dropShort, double minLen,
                         int splitLong, double maxLen, int mode, double jitter, int forceJumps,
                         ResampleForm form = {g_dDesignUnitMM, false}) {
    using T = typename Tr::T;
    const int n = *count;
    if (n <= (form.placed ? 1 : 2)) return pts;

    const double unit = form.unit;
    const double M = maxLen / unit;
    // A negative minimum means no minimum; it must not make steps negative.
    const double m = std::max(0.0, std::min(minLen, maxLen) / unit);
    // The random steps get limits 20 % and 80 % of the way from m to M: 16 and 34 for m = 10 and M
    // = 40.
    const double bandLow = m + (M - m) * 0.2;
    const double bandHigh = m + (M - m) * 0.8;

    RandomSource& rnd = GetRandomSource();
    rnd.Reseed();
    double state = double(rnd.Next() % 65536);
    // The negated test also turns a NaN jitter into 0.
    if (!(jitter >= 0.0)) jitter = 0.0;
    if (jitter > 0.4) jitter = 0.4;

    // The last point (before the last) that lies at least m from the end.
    const T& last = pts[n - 1];
    int tail = -1;
    for (int i = n - 2; i >= 0; --i) {
        if (Tr::IsCode(pts[i])) continue;
        if (Dist(pts[i], last) >= m) {
            tail = i;
            break;
        }
    }
    // No earlier point is far enough from the last one, so the input array itself comes back cut
    // to its first element, even with dropShort clear.
    if (tail < 0) {
        *count = 1;
        return pts;
    }

    T* a = static_cast<T*>(arena.Alloc(static_cast<std::size_t>(n), sizeof(T)));
    int na = 0;
    if (dropShort) {
        a[na++] = pts[0];
        int lastKept = 0;
        // Distance is measured from the last kept point, not the previous one, so short steps add
        // up: with m = 10, points at 0, 4, 8 and 12 leave 0 and 12.
        for (int i = 1; i <= tail; ++i) {
            if (Tr::IsCode(pts[i])) {
                a[na++] = pts[i];
            } else if (Dist(pts[lastKept], pts[i]) >= m) {
                a[na++] = pts[i];
                lastKept = i;
            }
        }
        // Function codes among the dropped tail points must not get lost.
        for (int i = tail + 1; i < n - 1; ++i)
            if (Tr::IsCode(pts[i])) a[na++] = pts[i];
        a[na++] = pts[n - 1];
        // Gives back the unused slots so that the arena's top is the end of a, where b starts.
        arena.Free(static_cast<std::size_t>(n - na) * sizeof(T));
    } else {
        std::memcpy(static_cast<void*>(a), pts, static_cast<std::size_t>(n) * sizeof(T));
        na = n;
    }
    // A maximum of zero (or not a number) cannot cut anything.
    if (!splitLong || !(M > 0.0)) {
        *count = na;
        return a;
    }

    T* b = static_cast<T*>(arena.GetTop());
    int nb = 0;
    Append(arena, b, nb, a[0]);
    int lastPlain = 0;
    // The length finish leaves the step into the last point uncut and appends that point after the
    // loop.
    const int lastSplit = form.placed ? na - 1 : na - 2;
    for (int k = 1; k <= lastSplit; ++k) {
        if (Tr::IsCode(a[k])) {
            Append(arena, b, nb, a[k]);
            continue;
        }
        const T& p = a[lastPlain];
        const T& q = a[k];
        const double h = Dist(p, q);
        if (h > M) {
            const bool jump = forceJumps || Tr::IsJump(p) || Tr::IsJump(q);
            if (mode == 1) {
                double previous = (m + M) / 2.0;
                double covered = 0.0;
                int rejected = 0;
                do {
                    state = NextRandomApart(state, previous, bandLow, bandHigh, jitter);
                    const double step = previous;
                    // A step that would leave less than bandLow before q is drawn again, at most
                    // 100 times in a row. The continue goes to the loop test, which still holds
                    // because covered has not changed.
                    if (covered + step > h - bandLow) {
                        if (rejected < 100) {
                            ++rejected;
                            continue;
                        }
                        state = (h - covered) / 2.0;
                    }
                    rejected = 0;
                    covered += step;
                    POINT at = InterpolatePoint(p.x, p.y, q.x, q.y, covered / h);
                    Append(arena, b, nb, Tr::Inserted(b[nb - 1], at, jump));
                } while (covered <= h - M);
            } else {
                // For h = 30 and M = 10 the placed form makes 3 pieces of 10, the length finish 4
                // of 7.5.
                const double pieces = form.placed ? std::ceil(h / M) : std::trunc(h / M) + 1.0;
                // Checked before the loop so that the count always fits.
                if (pieces - 1.0 > double(arena.GetFreeSize() / sizeof(T)))
                    arena.Exhausted(1, pieces < 1e15 ? static_cast<std::uint64_t>(pieces) * sizeof(T) : UINT64_MAX);
                const int np = static_cast<int>(pieces);
                for (int j = 1; j < np; ++j) {
                    POINT at = InterpolatePoint(p.x, p.y, q.x, q.y, double(j) / np);
                    Append(arena, b, nb, Tr::Inserted(b[nb - 1], at, jump));
                }
            }
        }
        Append(arena, b, nb, q);
        // Codes never move lastPlain, so a step is measured between the needle points on both
        // sides of them.
        lastPlain = k;
    }
    if (!form.placed) Append(arena, b, nb, a[na - 1]);

    // b lies directly above a, so the result slides down over a; the ranges may overlap, hence
    // memmove. Freeing na elements then leaves the top right behind the nb that remain.
    std::memmove(static_cast<void*>(a), b, static_cast<std::size_t>(nb) * sizeof(T));
    arena.Free(static_cast<std::size_t>(na) * sizeof(T));
    *count = nb;
    return a;
}

}  // namespace

EnginePoint* ResampleEnginePoints(CMemArena& arena, EnginePoint* points, int* count, int dropShort,
                                  double minLen, int splitLong, double maxLen, int mode,
                                  double jitter, int forceJumps) {
    return Resample<EnginePointTraits>(arena, points, count, dropShort, minLen, splitLong, maxLen,
                                       mode, jitter, forceJumps);
}

EnginePoint* ResamplePoints(CMemArena& arena, EnginePoint* points, int* count, double minLen, double maxLen,
                            int jumpMark, int mode, double randomFactor) {
    return Resample<EnginePointTraits>(arena, points, count, 1, minLen, 1, maxLen, mode, randomFactor, jumpMark,
                                       ResampleForm{1.0, true});
}

StitchRecord* ResampleStitchRecords(CMemArena& arena, StitchRecord* records, int* count,
                                    int dropShort, double minLen, int splitLong, double maxLen,
                                    int mode, double jitter, int forceJumps) {
    // Compacts the caller's array in place; n never passes i, so no unread record is overwritten.
    int n = 0;
    for (int i = 0; i < *count; ++i) {
        const StitchRecord& r = records[i];
        if (StitchRecord::IsDeleted(r)) continue;
        if (r.kind == 0 || r.kind == 1 || r.kind == 2 || r.kind == 255) records[n++] = r;
    }
    *count = n;
    int first = -1;
    for (int i = 0; i < n && first < 0; ++i)
        if (records[i].kind == 0 || records[i].kind == 1) first = i;
    if (first >= 0) {
        int x = records[first].x, y = records[first].y;
        for (int i = 0; i < n; ++i) {
            StitchRecord& r = records[i];
            if (r.kind == 0 || r.kind == 1) {
                x = r.x;
                y = r.y;
            } else {
                // Codes ahead of the first needle point take that point's position, as Resample
                // measures from index 0 whatever it holds. Without any needle point the positions
                // stay as they are.
                r.x = x;
                r.y = y;
            }
        }
    }
    return Resample<StitchRecordTraits>(arena, records, count, dropShort, minLen, splitLong, maxLen,
                                        mode, jitter, forceJumps);
}

EnginePoint* RepeatPointsBackAndForth(CMemArena& arena, EnginePoint* points, int* count,
                                      int passes, int wholePath) {
    const int n = *count;
    if (passes <= 1 || n <= 1) return points;
    const std::size_t segs = static_cast<std::size_t>(n - 1);
    const std::size_t total = segs * static_cast<std::size_t>(passes) + 1;
    // Checked before allocating, because the count is handed back as an int.
    if (total > static_cast<std::size_t>(0x7FFFFFFF)) throw CMemArenaJump(1);
    EnginePoint* out = static_cast<EnginePoint*>(arena.Alloc(total, sizeof(EnginePoint)));
    std::size_t w = 0;
    // Only an odd number of passes over a segment ends at its far side, where the next one starts;
    // even numbers always take the whole path.
    if ((passes & 1) && !wholePath) {
        out[w++] = points[0];
        const int pairs = (passes - 1) / 2 + 1;
        for (int i = 0; i + 1 < n; ++i) {
            // With 3 points and 3 passes, pairs is 2: the first segment writes 0 1 0 1, the second
            // starts over the last 1 with 1 2 1 2. That makes 7 points, the total allocated.
            --w;  // the pair starts over the last written point
            for (int r = 0; r < pairs; ++r) {
                out[w++] = points[i];
                out[w++] = points[i + 1];
            }
        }
    } else {
        for (int i = 0; i < n; ++i) out[w++] = points[i];
        for (int pass = 1; pass < passes; ++pass) {
            if (pass & 1) {
                // The turning point is already written, so each further pass adds n - 1 points: 3
                // points in 2 passes give 0 1 2 1 0.
                for (int i = n - 2; i >= 0; --i) out[w++] = points[i];
            } else {
                for (int i = 1; i < n; ++i) out[w++] = points[i];
            }
        }
    }
    *count = static_cast<int>(w);
    return out;
}
