// The guide passes of a finished satin column (twill textures, vector-texture
// lines, vector and bitmap patterns), the merge that joins their divided
// stitches into the column output, and the vector-texture lines themselves.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engines/satinengine.h"
#include "foundation/linkline.h"
#include "geometry/polyline_engine.h"
#include "objects/dispatch/objectdispatch.h"

namespace {
// Adds guide divisions to the stitches of a satin column. CountGuideParts has to run first, since
// its counters decide which passes ApplyGuidePasses starts; the point count runs through the
// passes, and if it ends at 0 the plain rungs are written instead. The finished output begins at
// m_pStitches. The texture-line pass builds its own version of the whole column above it, which
// MergePassOutput then drops, takes over or interleaves, so the arena top must sit right behind
// the last valid point between steps.
constexpr std::uint32_t kPointBytes = sizeof(POINT);
constexpr std::uint32_t kEngineBytes = sizeof(EnginePoint);

EnginePoint Coded(const POINT& p, BYTE code) { return EnginePoint(p.x, p.y, code, 0); }

bool SameXY(const EnginePoint& a, const EnginePoint& b) { return a.x == b.x && a.y == b.y; }

// Widening before the subtraction keeps far-apart coordinates from overflowing: 2000000000 minus
// -2000000000 does not fit in 32 bits.
long long Manhattan(const EnginePoint& a, const EnginePoint& b) {
    return std::llabs(static_cast<long long>(a.x) - b.x) + std::llabs(static_cast<long long>(a.y) - b.y);
}
}  // namespace

// Counts from zero on each call, and a null list gives no passes. A pattern guide of neither type
// raises no counter.
void CSatinEngine::CountGuideParts(const SatinPart* parts, int n) {
    m_bHasGuidePasses = 0;
    m_nTextureLines = m_nTwills = m_nVectorPatterns = m_nBitmapPatterns = 0;
    for (int i = 0; parts && i < n; ++i) {
        switch (parts[i].kind) {
        case kSatinTextureLine: ++m_nTextureLines; break;
        case kSatinTwillGuide: ++m_nTwills; break;
        case kSatinPatternGuide:
            if (IsVectorPatternGuide(parts[i])) ++m_nVectorPatterns;
            if (IsBitmapPatternGuide(parts[i])) ++m_nBitmapPatterns;
            break;
        default: break;
        }
    }
    m_bHasGuidePasses = m_nTextureLines || m_nTwills || m_nVectorPatterns || m_nBitmapPatterns;
    // The passes build the column's stitch lines themselves.
    m_bPostPassLines = m_bHasGuidePasses;
}

const CObject* CSatinEngine::IsVectorPatternGuide(const SatinPart& guide) {
    const auto* pattern = static_cast<const CObject*>(guide.pattern);
    return GetPatternType(pattern) == kTypeVectorPattern ? pattern : nullptr;
}

const CObject* CSatinEngine::IsBitmapPatternGuide(const SatinPart& guide) {
    const auto* pattern = static_cast<const CObject*>(guide.pattern);
    return GetPatternType(pattern) == kTypeBitmapPattern ? pattern : nullptr;
}

int CSatinEngine::ApplyGuidePasses(const EnginePoint* points, const SatinPart* parts, int partCount, int count) {
    if (m_nTwills) count = ApplyTwillTextures(points, parts, partCount, count);
    if (m_nTextureLines) count = ApplyVectorTextureLines(points, parts, partCount, count);
    if (m_nVectorPatterns) count = ApplyVectorPatterns(points, parts, partCount, count);
    if (m_nBitmapPatterns) count = ApplyBitmapPatterns(points, parts, partCount, count, 0);
    if (count > 0) return count;
    // Nothing divided: the plain column, the rung points alone.
    SetTop(m_pStitches);
    // PlainRungs returns 0 while m_bPostPassLines is set, so the flag is lowered for this one call
    // and then restored.
    const int saved = m_bPostPassLines;
    m_bPostPassLines = 0;
    count = m_nPairs > 0 ? PlainRungs(m_nPairs, m_bAlternateRows != 0) : 0;
    m_bPostPassLines = saved;
    return count;
}

// The pass output rhs must not start below the count points already at m_pStitches. Too short an
// output is discarded by pulling the top back. An undivided column has 2 * m_nPairs points (3
// pairs give 6), so with plainShortcut the pass output replaces it without a merge.
int CSatinEngine::MergePassOutput(EnginePoint* rhs, int m, int count, int minimum, bool plainShortcut) {
    if (m < minimum) {
        SetTop(m_pStitches + count);
        return count;
    }
    if (count == 0 || (plainShortcut && count == 2 * m_nPairs)) {
        std::memmove(m_pStitches, rhs, static_cast<std::size_t>(m) * kEngineBytes);
        SetTop(m_pStitches + m);
        return m;
    }
    return MergeStitchSequences(m_pStitches, count, rhs, m);
}

// Interleaves two divisions of the same column row by row. Row ends must coincide; from the first
// pair that does not, the rest comes from lhs alone.
int CSatinEngine::MergeStitchSequences(EnginePoint* lhs, int lhsCount, EnginePoint* rhs, int rhsCount) {
    if (rhsCount < 2) return lhsCount;
    if (lhsCount <= 0 || !SameXY(lhs[0], rhs[0])) {
        SetTop(rhs);
        return lhsCount;
    }
    // The result grows above both inputs, which are still being read, and is moved down onto lhs
    // at the end. put claims one point at a time, so nothing else may allocate in between.
    auto* merged = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    int n = 0;
    auto put = [&](const EnginePoint& p) {
        *static_cast<EnginePoint*>(Alloc(1, kEngineBytes)) = p;
        ++n;
    };
    int ia = 0, ib = 0;
    bool lastWritten = false;
    while (true) {
        const int ja = NextRowEnd(lhs, lhsCount, ia), jb = NextRowEnd(rhs, rhsCount, ib);
        if (ja < 0 || jb < 0 || !SameXY(lhs[ja], rhs[jb])) break;
        put(lhs[ia]);
        int la = ia + 1, lb = ib + 1;
        // Inner points are ordered by distance from the row start: lhs at 30 and 70 with rhs at 50
        // becomes 30, 50, 70. The row end is left out here because the next round writes it as its
        // start.
        while (la < ja && lb < jb) {
            // Ties keep the earlier output's point first.
            if (Manhattan(rhs[lb], rhs[ib]) < Manhattan(lhs[la], lhs[ia]))
                put(rhs[lb++]);
            else
                put(lhs[la++]);
        }
        if (la < ja) {
            while (la < ja) put(lhs[la++]);
            if (ja >= lhsCount - 1) {
                put(lhs[ja]);
                lastWritten = true;
            }
        } else if (lb < jb) {
            while (lb < jb) put(rhs[lb++]);
            if (jb >= rhsCount - 1) {
                put(rhs[jb]);
                lastWritten = ja >= lhsCount - 1;
            }
        }
        ia = ja;
        ib = jb;
    }
    // The rest of the current output, its last point included, stays.
    if (ia < lhsCount - 1 || !lastWritten)
        for (int i = ia; i < lhsCount; ++i) put(lhs[i]);
    std::memmove(lhs, merged, static_cast<std::size_t>(n) * kEngineBytes);
    SetTop(lhs + n);
    return n;
}

// divide must write both ends of its stitch at the arena top and return the number of points
// written. Its third argument numbers the stitch: back-and-forth rows get 0, 2, 4, while in a
// one-way column rungs are even and return strokes odd.
int CSatinEngine::WalkSatinStitches(const std::function<int(const POINT&, const POINT&, int)>& divide) {
    const POINT* a = m_pPairs1;
    const POINT* b = m_pPairs2;
    const int n = m_nPairs;
    auto* start = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    int total = 0;
    if (m_bAlternateRows) {
        for (int i = 0; i < n; i += 2) {
            total += divide(a[i], b[i], 2 * i);
            if (i + 1 < n) total += divide(b[i + 1], a[i + 1], 2 * i + 2);
        }
        return total;
    }
    // A stitch starts where the one before it ended, so that shared point is removed before the
    // next divide. Two undivided pairs give 2 - 1 + 2 - 1 + 2 = 4 points.
    auto dropLast = [&] {
        --total;
        SetTop(start + total);
    };
    for (int i = 0; i < n; ++i) {
        total += divide(a[i], b[i], 2 * i);
        if (i + 1 >= n) break;
        dropLast();
        total += divide(b[i], a[i + 1], 2 * i + 1);
        dropLast();
    }
    return total;
}

// ---- vector-texture lines ----

EnginePoint* CSatinEngine::CollectTextureLines(const EnginePoint* points, const SatinPart* parts, int partCount,
                                               int expandMode, int& lineCount) {
    auto* list = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    lineCount = 0;
    int first = 0;
    // first advances in the loop header, so parts skipped by continue still move past their
    // points.
    for (int i = 0; points && parts && i < partCount; first += std::max(parts[i].count, 0), ++i) {
        const SatinPart& part = parts[i];
        if (part.kind != kSatinTextureLine || part.count <= 0) continue;
        const EnginePoint* p = points + first;
        int n = part.count;
        if (expandMode == 0) {
            auto* out = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(n), kEngineBytes));
            std::memcpy(out, p, static_cast<std::size_t>(n) * kEngineBytes);
        } else {
            CPolylineEngine polyline;
            const int free = static_cast<int>(std::min<std::size_t>(GetFreeSize(), INT_MAX));
            int got = 0;
            if (expandMode == 1) {
                // A failed expansion ends the collection, but the lines gathered so far stay in
                // the list.
                if (!polyline.ExpandCurvesEx(p, n, GetTop(), free, part.closed, got) || got <= 0) break;
                Alloc(static_cast<std::uint32_t>(got), kEngineBytes);
            } else {
                // 8-byte points: widened in place from the end to 12-byte points.
                auto* grid = polyline.ExpandCurves(p, n, GetTop(), free, part.closed, got);
                if (!grid || got <= 0 || static_cast<std::size_t>(got) * kEngineBytes > GetFreeSize()) break;
                auto* out = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(got), kEngineBytes));
                // out[k] begins at byte 12k and the entries still unread end at byte 8k, so
                // counting down never overwrites one. g is a copy because source and target
                // overlap for k = 0 and 1.
                for (int k = got - 1; k >= 0; --k) {
                    const GridPoint g = grid[k];
                    out[k] = EnginePoint(g.x, g.y, kPointLine, 0);
                }
            }
            n = got;
        }
        const BYTE marker = expandMode == 0 && part.closed ? kLineMarkerClosed : kLineMarkerOpen;
        *static_cast<EnginePoint*>(Alloc(1, kEngineBytes)) = EnginePoint(0, 0, marker, 0);
        lineCount += n + 1;
    }
    return list;
}

int CSatinEngine::ApplyVectorTextureLines(const EnginePoint* points, const SatinPart* parts, int partCount,
                                          int count) {
    SetTop(m_pStitches + count);
    int lineCount = 0;
    EnginePoint* lines = CollectTextureLines(points, parts, partCount, 1, lineCount);
    if (lineCount <= 1) {
        SetTop(m_pStitches + count);
        return count;
    }
    const std::size_t bytes = static_cast<std::size_t>(lineCount) * kEngineBytes;
    // Parking the lines in the temporary area lets the pass output follow the current column
    // directly.
    const auto* parked = static_cast<const EnginePoint*>(MoveToTemp(lines, bytes));
    auto* pass = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    const int m = SplitStitchesAtLines(parked, lineCount);
    FreeTemp(bytes);
    return MergePassOutput(pass, m, count, kLeastPassPoints, true);
}

int CSatinEngine::SplitStitchesAtLines(const EnginePoint* lines, int lineCount) {
    const int alternate = !m_bAlternateRows && g_embroiderySysParams.bAlterSatVecTexture ? 1 : 0;
    return WalkSatinStitches([&](const POINT& p, const POINT& q, int k) {
        return SplitStitchAtLines(p, q, lines, lineCount, alternate, k);
    });
}

int CSatinEngine::SplitStitchAtLines(const POINT& p, const POINT& q, const EnginePoint* lines, int lineCount,
                                     int alternate, int stitchNumber, bool keepEnds) {
    auto* out = static_cast<EnginePoint*>(Alloc(1, kEngineBytes));
    out[0] = Coded(p, kSatinRailPoint);
    int found = 0;
    POINT* crossings = LineOutlineCrossings(p, q, lines, lineCount, found, alternate, stitchNumber);
    int from = 0, to = found;
    // A crossing on a stitch end would repeat the rail point written there. With 3 crossings, the
    // first on p, from is 1, inner is 2 and the result has 4 points. Testing to > from keeps a
    // single crossing from being dropped twice.
    if (!keepEnds && to > from && crossings[from].x == p.x && crossings[from].y == p.y) ++from;
    if (!keepEnds && to > from && crossings[to - 1].x == q.x && crossings[to - 1].y == q.y) --to;
    const std::size_t bytes = static_cast<std::size_t>(found) * kPointBytes;
    // The crossings move out of the way so that rest follows out[0] directly; the walk relies on
    // one unbroken run of inner + 2 points.
    const auto* parked = static_cast<const POINT*>(found > 0 ? MoveToTemp(crossings, bytes) : crossings);
    const int inner = to - from;
    auto* rest = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(inner) + 1u, kEngineBytes));
    CopyWithCodes(parked + from, rest, inner, kSatinInner, kSatinInner);
    rest[inner] = Coded(q, kSatinRailPoint);
    if (found > 0) FreeTemp(bytes);
    return inner + 2;
}
