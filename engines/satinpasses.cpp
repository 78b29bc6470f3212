// The last passes over a satin column's stitch points: the underlay runs
// merged in, stitch lengths kept within the minimum and maximum, and the
// finished path repeated.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engines/enginegeom.h"
#include "engines/pathrepeat.h"
#include "engines/satinengine.h"
#include "foundation/randomsource.h"
#include "geometry/matrix.h"

namespace {
constexpr std::uint32_t kPointBytes = sizeof(POINT);
// Allocations and moves here are counted in engine points, which carry two codes besides x and y
// and so are larger than a POINT.
constexpr std::uint32_t kEngineBytes = sizeof(EnginePoint);
constexpr double kRandomModulus = 65536.0;
// With a minimum of 1 and a maximum of 11, the random parts are drawn between 1 + 0.2 * 10 = 3 and
// 1 + 0.8 * 10 = 9.
constexpr double kRandomLow = 0.2;     // of the way from the minimum to the maximum
constexpr double kRandomHigh = 0.8;
constexpr double kMaxCoefficient = 0.4;
constexpr int kMaxFailedDraws = 100;

// Held row ends count as markers here, so that rungs can be found by counting; PlaceUnderlay
// removes them later.
bool IsRowEnd(const EnginePoint& p) { return p.code == kSatinRailPoint || p.code == kSatinRowEndHeld; }

// The coordinates become double before the subtraction, so a difference of two far apart integers
// cannot overflow.
double Distance(const EnginePoint& a, const EnginePoint& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }
}  // namespace

void CSatinEngine::ToPlainPoints(const EnginePoint* points, POINT* out, int n) {
    // Forward copy: the plain points may overlay the engine points.
    for (int i = 0; i < n; ++i) {
        // Both coordinates are read before the write, since out[i] may cover part of points[i].
        // Going upwards is what makes the overlay work: a POINT is smaller, so each write ends
        // before the next unread engine point begins.
        const POINT p{points[i].x, points[i].y};
        out[i] = p;
    }
}

// The first and last points take endCode, the rest innerCode; a run of one point gets endCode.
void CSatinEngine::CopyWithCodes(const POINT* src, EnginePoint* dst, int n, BYTE endCode, BYTE innerCode) {
    for (int i = 0; i < n; ++i) dst[i] = EnginePoint(src[i].x, src[i].y, i == 0 || i == n - 1 ? endCode : innerCode, 0);
}

// Searches strictly after index, so calling it again with its own result moves on to the following
// row end. -1 means there is none, and callers must test for that before indexing.
int CSatinEngine::NextRowEnd(const EnginePoint* points, int count, int index) {
    for (int i = index + 1; i < count; ++i)
        if (IsRowEnd(points[i])) return i;
    return -1;
}

int CSatinEngine::PrevRowEnd(const EnginePoint* points, int count, int index) {
    // An index past the end is pulled back to count, and the search then starts at the last point.
    for (int i = std::min(index, count) - 1; i >= 0; --i)
        if (IsRowEnd(points[i])) return i;
    return -1;
}

// Markers are numbered 2 * rung + side in sewing order, and point 0 counts as a marker whatever
// its code. Rung 2, side 1 is therefore number 5, the sixth marker met. When there are too few
// markers the last point is returned.
int CSatinEngine::RungPosFromStart(const EnginePoint* points, int count, int rung, int side) {
    const long long wanted = 2LL * rung + (side ? 1 : 0);
    if (wanted == 0) return 0;
    long long seen = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !IsRowEnd(points[i])) continue;
        if (seen++ == wanted) return i;
    }
    return count - 1;
}

// Here rung 0 is the last rung. Side 1 of it is number 0, the last point itself whatever its code;
// rung 1, side 0 is number 2 + 1 = 3, the fourth marker from the end. With too few markers the
// result is point 0.
int CSatinEngine::RungPosFromEnd(const EnginePoint* points, int count, int rung, int side, int) {
    // Sides are in sewing order, so the last point is always the second
    // marker (side 1) of the last rung, whichever way that rung runs.
    const long long wanted = 2LL * rung + (side ? 0 : 1);
    long long seen = 0;
    for (int i = count - 1; i >= 0; --i) {
        if (i < count - 1 && !IsRowEnd(points[i])) continue;
        if (seen++ == wanted) return i;
    }
    return 0;
}

namespace {
// Takes one record at the arena top. Successive calls yield a gapless array as long as nothing
// else is allocated between them, which is why callers fetch the array's start with Alloc(0)
// first.
EnginePoint* Append(CSatinEngine& e, const EnginePoint& p) {
    auto* q = static_cast<EnginePoint*>(e.Alloc(1, kEngineBytes));
    *q = p;
    return q;
}
}  // namespace

// Appends the points from `from` to `to` and returns how many were written. Going backwards, the
// piece is either reversed point by point or, with rowWise, taken row by row in falling order
// while each row keeps its own direction. With row ends at 0, 3, 4, 7, 8 and 11, from 8 and to 3,
// it writes 8..11, then 4..7, and stops because the next row would begin at 0.
int CSatinEngine::CopyRowPiece(const EnginePoint* points, int count, int from, int to, int rowWise) {
    int written = 0;
    auto put = [&](int i) {
        Append(*this, points[i]);
        ++written;
    };
    if (from <= to) {
        for (int i = from; i <= to; ++i) put(i);
        return written;
    }
    if (!rowWise) {
        for (int i = from; i >= to; --i) put(i);
        return written;
    }
    int a = from;
    // The starting row runs up to its closing row end. The last point has no row end after it and
    // closes the row itself.
    int c = a == count - 1 ? a : NextRowEnd(points, count, a);
    if (c < 0) c = count - 1;
    while (true) {
        for (int i = a; i <= c; ++i) put(i);
        const int d = PrevRowEnd(points, count, a);
        if (d < 0) break;
        a = PrevRowEnd(points, count, d);
        if (a < 0 || a <= to) break;
        c = d;
    }
    return written;
}

// The row-wise form for columns whose rungs are joined by strokes with points of their own.
// Visiting the rungs in another order, or sewing them the other way, makes the old joining strokes
// useless, so their inner points are recomputed between the new neighbours.
int CSatinEngine::CopyColumnPiece(const EnginePoint* points, int count, int from, int to, int rowWise) {
    if (!rowWise) return CopyRowPiece(points, count, from, to, 0);
    int written = 0;
    EnginePoint* start = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    auto put = [&](const EnginePoint& p) {
        Append(*this, p);
        ++written;
    };
    // The inner points of the old stroke between row ends s and e, carried
    // onto the new stroke from the last point written to `next`.
    auto rebuild = [&](int s, int e, const EnginePoint& next) {
        // Without a point already written there is nothing to start the new stroke from, and
        // neighbouring indices have no inner points to carry over.
        if (written == 0 || e - s < 2) return;
        const EnginePoint last = start[written - 1];
        const double d = Distance(points[s], points[e]);
        // An old stroke of no length gives no ratio to divide by, so its inner points are left
        // out.
        if (!(d > 0.0)) return;
        for (int i = s + 1; i < e; ++i) {
            // The share of the old length is measured from e and applied from the last written
            // point: a point a quarter of the stroke away from e lands a quarter of the way
            // towards `next`. Its two codes are kept.
            const double w = Distance(points[i], points[e]);
            EnginePoint p = engine::LerpEnginePoint(last, next, points[i].code, w / d);
            p.code2 = points[i].code2;
            put(p);
        }
    };
    if (from > to) {
        int end = from == count - 1 ? from : NextRowEnd(points, count, from);
        if (end < 0) end = count - 1;
        for (int i = from; i <= end; ++i) put(points[i]);
        // Rung segments before it, in reverse order, each in its own direction.
        int second = PrevRowEnd(points, count, from);
        while (second >= 0) {
            const int first = PrevRowEnd(points, count, second);
            if (first < 0) break;
            const int strokeEnd = second == from ? from : NextRowEnd(points, count, second);
            // The joining stroke is written before the test against `to`, so the piece ends with
            // the stroke's inner points leading to a rung that is not copied itself.
            rebuild(second, strokeEnd < 0 ? second : strokeEnd, points[first]);
            if (first <= to) break;
            for (int i = first; i <= second; ++i) put(points[i]);
            second = PrevRowEnd(points, count, first);
        }
        return written;
    }
    int begin = PrevRowEnd(points, count, from);
    if (begin < 0) begin = 0;
    // Going forward, the first rung is sewn from `from` back to the marker before it. With row
    // ends at 0, 2, 4 and 6 and from 2, this writes 2, 1, 0, and the loop then writes 6, 5, 4.
    for (int i = from; i >= begin; --i) put(points[i]);
    // Following rungs, each sewn from its second marker to its first.
    int first = NextRowEnd(points, count, from);
    while (first >= 0) {
        const int second = NextRowEnd(points, count, first);
        if (second < 0) break;
        rebuild(from, first, points[second]);
        if (second >= to) break;
        for (int i = second; i >= first; --i) put(points[i]);
        // `from` now marks the second marker of the rung just written, where the next old joining
        // stroke begins.
        from = second;
        first = NextRowEnd(points, count, second);
    }
    return written;
}

// Moves one end of the second piece onto the nearest end of the first, so that the two meet at the
// same point. For a first piece with end1 0 and start1 40 and a second with end2 90 and start2 43,
// the gaps are 90, 3, 50 and 43, so start2 becomes 40. On a tie the earlier gap wins.
void CSatinEngine::SnapPieceEnds(int end1, int start1, int& end2, int& start2) {
    const int q1 = end1, p1 = start1, q2 = end2, p2 = start2;
    auto gap = [](int a, int b) { return std::llabs(static_cast<long long>(a) - b); };
    const long long d[4] = {gap(q1, q2), gap(p1, p2), gap(p1, q2), gap(q1, p2)};
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (d[i] < d[best]) best = i;
    switch (best) {
    case 0: end2 = q1; break;
    case 1: start2 = p1; break;
    case 2: end2 = p1; break;
    default: start2 = q1; break;
    }
}

// The new order is built behind the stitches and then copied down over them: run before, first
// piece, middle run, second piece. The source points must stay untouched until both pieces are
// taken, because marker positions are looked up in them throughout.
int CSatinEngine::PlaceUnderlay(const SatinUnderlayRuns& runs, EnginePoint* points, int count) {
    if (runs.beforeCount <= 0 && runs.middleCount <= 0 && runs.afterCount <= 0) return count;
    SetTop(points + count);
    EnginePoint* result = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    auto appendRun = [&](const POINT* run, int n) {
        if (n <= 0 || !run) return 0;
        EnginePoint* out = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(n), kEngineBytes));
        CopyWithCodes(run, out, n, kSatinUnderlayPoint, kSatinUnderlayPoint);
        return n;
    };
    long long total = appendRun(runs.before, runs.beforeCount);
    const int d = m_ends.rungCount;
    const bool planned = m_ends.planned != 0;
    const bool evenAlternate = m_bAlternateRows && d % 2 == 0;
    // Rungs in the first half are counted from the start and the others from the end. With 10
    // rungs, rung 7 is looked up as rung 2 from the end.
    auto position = [&](int rung, int side) {
        return rung < d / 2 ? RungPosFromStart(points, count, rung, side)
                            : RungPosFromEnd(points, count, d - rung - 1, side, evenAlternate ? 1 : 0);
    };
    auto piece = [&](int from, int to, int rowWise) {
        return m_bAlternateRows ? CopyRowPiece(points, count, from, to, rowWise)
                                : CopyColumnPiece(points, count, from, to, rowWise);
    };
    // Without a plan these values copy the whole column forward as a single piece.
    int q1 = 0, p1 = count - 1, rowWise = 0;
    const int mode = runs.endMode;
    if (planned) {
        p1 = position(runs.middleRung, runs.middleSide);
        switch (mode) {
        case 1: q1 = position(d - 1, 0); break;
        case 2: q1 = position(0, 1); break;
        case 3: q1 = position(d - 1, 1); break;
        default: q1 = 0; break;
        }
        rowWise = (mode == 1 && (!m_bAlternateRows || d % 2 == 1)) || mode == 2 || (mode == 3 && evenAlternate);
    }
    total += piece(q1, p1, rowWise);
    if (planned) {
        total += appendRun(runs.middle, runs.middleCount);
        int p2 = position(runs.middleEndRung, runs.middleEndSide);
        int q2 = 0;
        switch (mode) {
        case 0: q2 = position(d - 1, 1); break;
        case 1: q2 = position(0, 1); break;
        case 2: q2 = position(d - 1, 0); break;
        default: q2 = 0; break;
        }
        SnapPieceEnds(q1, p1, q2, p2);
        total += piece(std::max(q2, 0), std::max(p2, 0), rowWise);
    }
    if (total > INT_MAX) Fail(1);
    int n = 0;
    const bool dropHeld = m_bAlternateRows && planned;
    // Held row ends can go only now that no position is looked up any more. The copy runs upwards
    // and n never passes i, so no unread record is overwritten.
    for (long long i = 0; i < total; ++i)
        if (!dropHeld || result[i].code != kSatinRowEndHeld) points[n++] = result[i];
    // The top is set right behind the compacted points, so the closing run lands directly after
    // them and needs no copy.
    SetTop(points + n);
    n += appendRun(runs.after, runs.afterCount);
    return n;
}

int CSatinEngine::ApplyStitchLengths(int count, double minLength, double maxLength, int randomSplit,
                                     double coefficient) {
    // Nothing can be divided by a maximum that is not positive.
    if (!(maxLength > 0.0)) Fail(1);
    // A minimum above the maximum is lowered to it, which keeps the random range from turning
    // round.
    const double g = std::min(minLength, maxLength);
    StitchSplit split;
    split.maxLength = maxLength;
    split.minLength = g;
    split.low = g + kRandomLow * (maxLength - g);
    split.high = g + kRandomHigh * (maxLength - g);
    split.random = randomSplit != 0;
    RandomSource& random = GetRandomSource();
    random.Reseed();
    split.state = static_cast<double>(random.Next() % static_cast<int>(kRandomModulus));
    split.coefficient = std::clamp(coefficient, 0.0, kMaxCoefficient);
    // One or two points come back unchanged, neither dropped nor divided.
    if (count < 3) return count;
    const int n = DropShortStitches(m_pStitches, count, g);
    return n < 2 ? n : SplitLongStitches(m_pStitches, n, split);
}

// Points that would make a stitch shorter than g go; rail and underlay
// points only for the stitch before them, lane points also for the one
// to the next row end.
int CSatinEngine::DropShortStitches(EnginePoint* points, int count, double g) {
    // The scan from the end finds the last point at least g away from the end point, and what
    // follows it is left out. For g = 10 and rail points at 0, 20, 35 and 40 on a line, 35 is too
    // close to 40, so 0, 20 and 40 remain. If every point is that close, the path shrinks to its
    // first point.
    SetTop(points + count);
    const EnginePoint z = points[count - 1];
    int last = -1;
    for (int k = count - 2; k >= 0 && last < 0; --k)
        if (engine::DistanceToCompare(points[k], z, g) >= g) last = k;
    if (last < 0) {
        SetTop(points + 1);
        return 1;
    }
    EnginePoint* kept = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    int n = 0;
    auto keep = [&](const EnginePoint& p) {
        Append(*this, p);
        ++n;
    };
    keep(points[0]);
    int nextEnd = NextRowEnd(points, count, 0);
    for (int k = 1; k <= last; ++k) {
        // nextEnd is refreshed when k reaches it, so it always lies ahead of the point being
        // judged.
        if (nextEnd >= 0 && nextEnd <= k) nextEnd = NextRowEnd(points, count, k);
        const EnginePoint& p = points[k];
        // The distance is taken from the last kept point, not from the previous one, so small
        // steps add up: with g = 10 and rail points at 0, 6 and 12, the 6 goes and the 12 stays.
        if (engine::DistanceToCompare(kept[n - 1], p, g) < g) continue;
        const bool gentle = p.code == kSatinRailPoint || p.code == kSatinUnderlayPoint;
        if (!gentle && nextEnd >= 0 && engine::DistanceToCompare(p, points[nextEnd], g) < g) continue;
        keep(p);
    }
    keep(z);
    std::memmove(points, kept, static_cast<std::size_t>(n) * kEngineBytes);
    SetTop(points + n);
    return n;
}

// Stitches longer than the maximum divided into equal parts, or into random
// parts between the split's low and high lengths.
int CSatinEngine::SplitLongStitches(EnginePoint* points, int n, StitchSplit& split) {
    const double maxLength = split.maxLength;
    EnginePoint* out = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    long long m = 0;
    auto put = [&](const EnginePoint& p) {
        Append(*this, p);
        ++m;
    };
    put(points[0]);
    for (int i = 0; i + 1 < n; ++i) {
        const EnginePoint& p = points[i];
        const EnginePoint& q = points[i + 1];
        // Most stitches are within the maximum: hypot's own length only for
        // those to divide.
        if (!(engine::DistanceToCompare(p, q, maxLength) > maxLength)) {
            put(q);
            continue;
        }
        const double length = Distance(p, q);
        if (!split.random) {
            // One more than the whole quotient: a length of 100 with a maximum of 40 gives 3 parts
            // of 33.3, and a length of exactly 80 also gives 3, so each part is below the maximum.
            // The bound is checked before the cast to int.
            const double parts = std::floor(length / maxLength) + 1.0;
            if (parts > INT_MAX) Fail(1);
            const int k = static_cast<int>(parts);
            for (int j = 1; j < k; ++j) put(engine::LerpEnginePoint(p, q, kSatinInner, double(j) / k));
        } else {
            double t = 0.0, r = (maxLength + split.minLength) / 2.0;
            int failed = 0;
            while (true) {
                split.state = NextRandomApart(split.state, r, split.low, split.high, split.coefficient);
                const double j = t + r;
                // A draw must leave at least the low length behind it. With minimum 10 and maximum
                // 60 the low length is 20; on a stitch of 100 with 40 already used, a draw of 45
                // reaches 85 and is refused, while 35 reaches 75 and is taken.
                if (j > length - split.low) {
                    // The rest would be too short: draw again, a hundred times at most.
                    ++failed;
                    if (failed <= kMaxFailedDraws) {
                        if (t > length - maxLength) break;
                        continue;
                    }
                    split.state = (length - t) / 2.0;
                }
                t = j;
                failed = 0;
                // Each point is interpolated on the whole stitch from p to q, so the rounding of
                // one point does not carry over to the next.
                put(engine::LerpEnginePoint(p, q, kSatinInner, j / length));
                if (t > length - maxLength) break;
            }
        }
        put(q);
    }
    if (m > INT_MAX) Fail(1);
    // The output starts right behind the input and can be longer than it, so the two ranges may
    // overlap and memmove is required.
    std::memmove(points, out, static_cast<std::size_t>(m) * kEngineBytes);
    SetTop(points + m);
    return static_cast<int>(m);
}

int CSatinEngine::RepeatPath(POINT* points, int count, int n) {
    // An odd n sets the first of the two flags even when the mode is 0: n = 2 then passes both
    // flags off, and n = 3 passes the first one on.
    const bool bySegments = m_nRepeatMode != 0;
    return RepeatPoints(*this, points, count, n, bySegments || n % 2 == 1, bySegments);
}
