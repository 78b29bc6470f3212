// Scan crossings of the fill region: the contours are turned by the fill
// angle, rasterised, cut down to the levels of the scan lines and cleaned, so
// that every contour starts at its lowest point and crosses each scan level
// only where a row can end.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engines/regionfill.h"

namespace {

constexpr int kUnitLevels = 2;      // underlay kind that works at every level
constexpr int kFillSkipExponent = 2;
constexpr double kExtraRowGap = 0.9;
constexpr double kBottomGapWide = 0.35;
constexpr double kBottomGapMoved = 0.7;

constexpr BYTE kRemove = 1;

long long PowerOfTen(int e) {
    long long p = 1;
    for (int i = 0; i < e; ++i) p *= 10;
    return p;
}

// Walks the levels above a row by the rounding rule: each exact row position
// goes to its nearest level, a half upward.
struct RowWalk {
    double q;
    long long level;
    double d = 0.0;

    // The next row's level.
    long long Next() {
        for (;;) {
            ++level;
            d += 1.0;
            if (d > q) {
                const double o = d - q, o2 = o - 1.0;
                if (std::fabs(o) > std::fabs(o2)) {
                    --level;
                    d = o2;
                } else {
                    d = o;
                }
                return level;
            }
        }
    }
};

// Rows that far below the region are stepped over by count, not walked.
constexpr double kSkipRows = 4.0;
// The walk's carried remainder decides which level a half position takes, so
// rows are walked level by level; only a start this many levels below (a
// grid origin far outside any design) is stepped over.
constexpr long long kLongWalkLevels = 1LL << 22;

// Moves a walk that starts far below `target` to a row a few rows short of it:
// the row of exact position y + K q lies on its nearest level (a half upward)
// and the walk carries its distance from there. Returns K.
long long SkipRowsBelow(RowWalk& walk, long long target) {
    if (target - walk.level <= kLongWalkLevels) return 0;
    const double rows = std::floor(static_cast<double>(target - walk.level) / walk.q) - kSkipRows;
    if (!(rows > kSkipRows)) return 0;
    const double exact = static_cast<double>(walk.level) + rows * walk.q;
    const double level = std::floor(exact + 0.5);
    walk.level = static_cast<long long>(level);
    walk.d = level - exact;
    return static_cast<long long>(rows);
}

bool SameXY(const EnginePoint& a, const EnginePoint& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// ---------------------------------------------------------------------------
// Stage entry

int CRegionFillEngine::BuildScanCrossings(EnginePoint* outline, int count, double spacing) {
    if (!outline || count < 3) return 0;
    if (m_bRotated) {
        regionfill::RotatePoints(outline, count, m_dAngle);
        regionfill::RotatePoint(m_ptStart.x, m_ptStart.y, m_dAngle);
        regionfill::RotatePoint(m_ptEnd.x, m_ptEnd.y, m_dAngle);
    }
    RasteriseContours(outline, count);
    if (m_bTraceContours) RetraceContours();
    if (m_nCrossingCount <= 0) return 0;
    int bottom = m_pCrossings[0].y, top = m_pCrossings[0].y;
    for (int i = 1; i < m_nCrossingCount; ++i) {
        bottom = std::min(bottom, m_pCrossings[i].y);
        top = std::max(top, m_pCrossings[i].y);
    }
    const bool unitLevels = m_nUnderlayKind == kUnitLevels || m_nNestMode != 0;
    m_nRowCount = 0;
    m_pRows = nullptr;
    if (unitLevels) {
        if (m_bRowsFromBottom)
            MakeScanLinesFromBottom(top, bottom, 1.0);
        else
            MakeScanLinesFromOrigin(top, bottom, 1.0, 0, m_nRefY);
    } else if (m_bRowsFromBottom) {
        MakeScanLinesFromBottom(top, bottom, spacing / 2.0);
    } else {
        MakeScanLinesFromOrigin(top, bottom, spacing / 2.0, kFillSkipExponent, m_nRefY);
    }
    const bool keep = !unitLevels ||
                      (m_nRowCount > 0 && (m_pRows[0].level != bottom || m_pRows[m_nRowCount - 1].level != top));
    if (keep) m_nCrossingCount = KeepScanLinePoints(m_pCrossings, m_nCrossingCount);
    m_nCrossingCount = NormaliseContours(m_pCrossings, m_nCrossingCount);
    m_nCrossingCount = CleanContours(m_pCrossings, m_nCrossingCount);
    m_nCrossingCount = NormaliseContours(m_pCrossings, m_nCrossingCount);
    if (m_nRowMode == 1) return m_nCrossingCount;
    TurningAnalysis(m_nUnderlayKind != kUnitLevels);
    if (m_nUnderlayKind != kUnitLevels && m_nNestMode != 0) {
        if (m_nRowCount > 0) FreeTemp(static_cast<std::size_t>(m_nRowCount) * sizeof(ScanLine));
        MakeScanLinesAtEdges(spacing / 2.0, kFillSkipExponent, m_nRefY);
    }
    return m_nCrossingCount;
}

int CRegionFillEngine::UseGivenCrossings(int count) {
    m_nRowMode = 2;
    if (m_bRotated) {
        regionfill::RotatePoint(m_ptStart.x, m_ptStart.y, m_dAngle);
        regionfill::RotatePoint(m_ptEnd.x, m_ptEnd.y, m_dAngle);
    }
    m_nCrossingCount = count;
    TurningAnalysis(true);
    return count;
}

void CRegionFillEngine::RasteriseContours(EnginePoint* outline, int count) {
    m_pCrossings = static_cast<EnginePoint*>(Alloc(0, sizeof(EnginePoint)));
    m_nOutlineCount = 0;
    int ordinal = 0;
    for (int first = 0; first < count; ++ordinal) {
        int end = first + 1;
        while (end < count && ContourOf(outline[end]) == ContourOf(outline[first])) ++end;
        const int before = m_nOutlineCount;
        RasteriseOutline(outline + first, end - first, m_pCrossings, 1);
        for (int i = before; i < m_nOutlineCount; ++i) {
            EnginePoint& p = m_pCrossings[i];
            p.code2 = 0;
            p.code3 = 0;
            p.pad = 0;
            SetContour(p, ordinal);
        }
        first = end;
    }
    m_nCrossingCount = m_nOutlineCount;
}

// ---------------------------------------------------------------------------
// Scan-line makers

void CRegionFillEngine::PushScanLine(int level, BYTE isRow) {
    // Levels only ever rise; a level reached twice (spacings below one unit)
    // is listed once.
    if (m_nRowCount > 0 && m_pRows[0].level >= level) return;
    ScanLine* s = static_cast<ScanLine*>(AllocTemp(1, sizeof(ScanLine)));
    s->level = level;
    s->isRow = isRow;
    m_pRows = s;
    ++m_nRowCount;
}

// The records were pushed downward in memory: turn them to ascend.
void CRegionFillEngine::FinishScanLines(ScanLine*) {
    if (m_nRowCount > 1) std::reverse(m_pRows, m_pRows + m_nRowCount);
}

void CRegionFillEngine::MakeScanLinesFromOrigin(int top, int bottom, double spacing, int e, int originY) {
    const double q = regionfill::RowStepOf(spacing);
    m_nRowCount = 0;
    m_pRows = nullptr;
    long long k = 0;
    long long y = bottom;
    if (e > 0 && bottom < originY) {
        const long long block = PowerOfTen(e);
        const long long step = std::max<long long>(1, static_cast<long long>(q * static_cast<double>(block)));
        // Whole blocks of rows down from the origin until at or below the bottom.
        const long long gap = static_cast<long long>(originY) - bottom;
        const long long blocks = std::max<long long>(1, (gap + step - 1) / step);
        y = originY - blocks * step;
        k = -blocks * block;
    } else if (e > 0) {
        y = originY;
    }
    bool recorded = false;
    if (y >= bottom && y <= top) {
        PushScanLine(static_cast<int>(y), 1);
        recorded = true;
    }
    RowWalk walk{q, y};
    if (!recorded) k += SkipRowsBelow(walk, bottom);
    for (;;) {
        const long long r = walk.Next();
        if (r > top) break;
        if (!recorded) ++k;
        if (r >= bottom) {
            PushScanLine(static_cast<int>(r), 1);
            recorded = true;
        }
    }
    m_nRowIndexOffset = static_cast<int>(k);
    if (m_nRowCount == 0) return;
    if (top - m_pRows[0].level >= kExtraRowGap * q) PushScanLine(top, 1);
    FinishScanLines(m_pRows);
}

void CRegionFillEngine::MakeScanLinesFromBottom(int top, int bottom, double spacing) {
    const double q = regionfill::RowStepOf(spacing);
    m_nRowCount = 0;
    m_pRows = nullptr;
    m_nRowIndexOffset = 0;
    if (m_ptStart.y >= bottom && m_ptStart.y <= top && spacing > 1.0) {
        int onBottom = 0, aboveBottom = 0, onTop = 0, belowTop = 0;
        for (int i = 0; i < m_nCrossingCount; ++i) {
            const int y = m_pCrossings[i].y;
            onBottom += y == bottom;
            aboveBottom += y == bottom + 1;
            onTop += y == top;
            belowTop += y == top - 1;
        }
        if (onBottom < aboveBottom) ++bottom;
        if (onTop < belowTop) --top;
    }
    PushScanLine(bottom, 1);
    RowWalk walk{q, bottom};
    for (long long r = walk.Next(); r <= top; r = walk.Next()) PushScanLine(static_cast<int>(r), 1);
    const int gap = top - m_pRows[0].level;
    if (gap >= kExtraRowGap * q || (gap > kBottomGapWide * q && gap > 1) || gap > kBottomGapMoved * q)
        PushScanLine(top, 1);
    else if (gap > 0)
        m_pRows[0].level = top;
    FinishScanLines(m_pRows);
}

void CRegionFillEngine::AddEdgeLevels(int lastLevel, int rowLevel, int& pairIndex) {
    for (; pairIndex < m_nEdgePairCount; ++pairIndex) {
        const int level = m_pCrossings[m_pEdgePairs[2 * pairIndex]].y;
        if (level >= rowLevel) break;
        if (level > lastLevel && (m_nRowCount == 0 || level > m_pRows[0].level)) PushScanLine(level, 0);
    }
}

void CRegionFillEngine::MakeScanLinesAtEdges(double spacing, int e, int originY) {
    m_nRowCount = 0;
    m_pRows = nullptr;
    if (m_nEdgePairCount < 2) return;
    const double q = regionfill::RowStepOf(spacing);
    const int c = m_pCrossings[m_pEdgePairs[0]].y;
    const int t = m_pCrossings[m_pEdgePairs[2 * (m_nEdgePairCount - 1)]].y;
    long long k = 0;
    long long y = c;
    if (e > 0 && c < originY) {
        const long long block = PowerOfTen(e);
        const long long step = std::max<long long>(1, static_cast<long long>(q * static_cast<double>(block)));
        const long long blocks = std::max<long long>(1, (static_cast<long long>(originY) - c + step - 1) / step);
        y = originY - blocks * step;
        k = -blocks * block;
    } else if (e > 0) {
        y = originY;
    }
    int pairIndex = 0;
    bool recorded = false;
    if (y == c) {
        PushScanLine(c, 1);
        recorded = true;
    }
    RowWalk walk{q, y};
    if (!recorded) k += SkipRowsBelow(walk, c);
    for (;;) {
        const long long r = walk.Next();
        if (r > t) break;
        if (!recorded) ++k;
        if (r <= c) continue;
        if (!recorded) PushScanLine(c, 0);
        AddEdgeLevels(m_pRows[0].level, static_cast<int>(r), pairIndex);
        PushScanLine(static_cast<int>(r), 1);
        recorded = true;
    }
    m_nRowIndexOffset = static_cast<int>(k);
    if (m_nRowCount == 0) return;
    if (m_pRows[0].level < t) PushScanLine(t, 0);
    FinishScanLines(m_pRows);
}

// ---------------------------------------------------------------------------
// Keeping, normalising and cleaning the crossings

int CRegionFillEngine::KeepScanLinePoints(EnginePoint* points, int n) {
    if (m_nRowCount <= 0) return n;
    const ScanLine* rows = m_pRows;
    const int rowCount = m_nRowCount;
    for (int i = 0; i < n; ++i) {
        const int y = points[i].y;
        const ScanLine* at =
            std::lower_bound(rows, rows + rowCount, y, [](const ScanLine& s, int v) { return s.level < v; });
        points[i].code2 = at != rows + rowCount && at->level == y ? 0 : kRemove;
    }
    return CompactStable(points, n);
}

int CRegionFillEngine::CompactStable(EnginePoint* points, int n) {
    int w = 0;
    for (int r = 0; r < n; ++r)
        if (points[r].code2 != kRemove) points[w++] = points[r];
    if (points == m_pCrossings) SetTop(points + w);
    return w;
}

int CRegionFillEngine::CompactMarked(EnginePoint* points, int n, int mode, const int* list, int listLength) {
    if (!list && mode == 1) return CompactStable(points, n);
    int kept = n;
    if (!list) {
        // The first hole takes the last unmarked point, and so on inward.
        int j = n - 1;
        for (int i = 0; i <= j; ++i) {
            if (points[i].code2 != kRemove) continue;
            while (j > i && points[j].code2 == kRemove) --j;
            if (j == i) break;
            std::swap(points[i], points[j--]);
        }
        kept = 0;
        while (kept < n && points[kept].code2 != kRemove) ++kept;
    } else if (listLength > 0) {
        // The listed indices, ascending and each once (indices out of range
        // name no point), are the holes; the first listed point below the
        // new count takes the last unlisted point behind it.
        int* holes = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(listLength), sizeof(int)));
        int m = 0;
        for (int k = 0; k < listLength; ++k)
            if (list[k] >= 0 && list[k] < n) holes[m++] = list[k];
        std::sort(holes, holes + m);
        m = static_cast<int>(std::unique(holes, holes + m) - holes);
        kept = n - m;
        int h = m - 1;  // listed indices at or behind kept are walked from the end
        int src = n - 1;
        for (int k = 0; k < m && holes[k] < kept; ++k) {
            while (h >= 0 && holes[h] == src) --h, --src;
            std::swap(points[holes[k]], points[src--]);
        }
        FreeTemp(static_cast<std::size_t>(listLength) * sizeof(int));
    }
    if (points == m_pCrossings) SetTop(points + kept);
    return kept;
}

int CRegionFillEngine::NormaliseContours(EnginePoint* points, int n) {
    for (int first = 0; first < n;) {
        int end = first + 1;
        while (end < n && ContourOf(points[end]) == ContourOf(points[first])) ++end;
        const int len = end - first;
        EnginePoint* c = points + first;
        int low = 0;
        for (int i = 1; i < len; ++i)
            if (c[i].y < c[low].y || (c[i].y == c[low].y && c[i].x < c[low].x)) low = i;
        const EnginePoint& prev = c[(low + len - 1) % len];
        const EnginePoint& next = c[(low + 1) % len];
        const bool keepOrder = prev.y == c[low].y || (next.y == prev.y && next.x < prev.x);
        if (len > 1 && (!keepOrder || low != 0)) {
            const std::size_t bytes = static_cast<std::size_t>(len) * sizeof(EnginePoint);
            EnginePoint* copy = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(len), sizeof(EnginePoint)));
            std::memcpy(copy, c, bytes);
            for (int i = 0; i < len; ++i) c[i] = keepOrder ? copy[(low + i) % len] : copy[(low - i + len) % len];
            Free(bytes);
        }
        first = end;
    }
    return n;
}

namespace {

// One clean-up rule as the in-place passes do it: the points are read left
// to right and a removal closes the gap at once, so the following tests see
// the kept neighbour. Every pass is linear; passes repeat until none removes.
// Returns false when fewer than four points are left.
template <class Pass>
bool RepeatPasses(EnginePoint* c, int& len, Pass&& pass) {
    for (;;) {
        const int before = len;
        len = pass(c, len);
        if (len < 4) return false;
        if (len == before) return true;
    }
}

// Where two consecutive points are equal both go, until no such pair is
// left. Cancelling pairs this way ends in the same points whatever the order,
// so one pass against the last kept point does it.
int DropEqualPairs(EnginePoint* c, int len) {
    int w = 0;
    for (int r = 0; r < len; ++r) {
        if (w > 0 && SameXY(c[w - 1], c[r])) {
            --w;
            continue;
        }
        c[w++] = c[r];
    }
    return w;
}

// Inner points for which drop(prev kept, point, next) holds go.
template <class Drop>
int DropInner(EnginePoint* c, int len, Drop&& drop) {
    if (len < 3) return len;
    int w = 1;
    for (int r = 1; r < len - 1; ++r) {
        if (drop(c[w - 1], c[r], c[r + 1])) continue;
        c[w++] = c[r];
    }
    c[w++] = c[len - 1];
    return w;
}

// Removes the point at index i (shifting the rest down).
void RemoveAt(EnginePoint* c, int& len, int i) {
    std::memmove(c + i, c + i + 1, static_cast<std::size_t>(len - i - 1) * sizeof(EnginePoint));
    --len;
}

// Staircase steps: a pair (i − 1, i) on one level inside a rising (or
// falling) run; one point of the pair goes.
int DropStairSteps(EnginePoint* c, int len, bool rising) {
    if (len < 4) return len;
    int w = 2;  // c[0], c[1] kept so far
    for (int r = 2; r < len - 1; ++r) {
        // Kept points: ..., c[w-2], c[w-1]; the pair is (c[w-1], c[r]).
        const EnginePoint& a = c[w - 2];
        const EnginePoint& b = c[w - 1];
        const EnginePoint& p = c[r];
        const EnginePoint& nx = c[r + 1];
        if (b.y == p.y) {
            if (rising && a.y < b.y && p.y < nx.y) {
                c[w - 1] = p;  // b goes, p takes its place
                continue;
            }
            if (!rising && a.y > b.y && nx.y < p.y) continue;  // p goes
        }
        c[w++] = p;
    }
    c[w++] = c[len - 1];
    return w;
}

}  // namespace

int CRegionFillEngine::CleanContour(EnginePoint* points, int start, int end) {
    EnginePoint* c = points + start;
    int len = end - start;
    if (len < 4) return start;
    auto y = [&](int i) { return c[i].y; };
    if (!RepeatPasses(c, len, DropEqualPairs)) return start;
    {
        // Leading points off the last point's level go, all at once.
        int j = 0;
        while (j < len && y(j) != y(len - 1)) ++j;
        if (len - j < 4) return start;
        if (j > 0) {
            std::memmove(c, c + j, static_cast<std::size_t>(len - j) * sizeof(EnginePoint));
            len -= j;
        }
    }
    auto extremum = [](const EnginePoint& a, const EnginePoint& p, const EnginePoint& b) {
        return (p.y > a.y && p.y > b.y) || (p.y < a.y && p.y < b.y);
    };
    if (!RepeatPasses(c, len, [&](EnginePoint* q, int n) { return DropInner(q, n, extremum); })) return start;
    while (y(len - 1) == y(0) && y(len - 2) == y(0)) {
        --len;
        if (len < 4) return start;
    }
    if (y(len - 1) == y(0)) {
        int run = 1;
        while (run < len - 1 && y(run) == y(0)) ++run;
        const int drop = run - 1;
        if (drop > 0) {
            std::memmove(c + 1, c + run, static_cast<std::size_t>(len - run) * sizeof(EnginePoint));
            len -= drop;
            if (len < 4) return start;
        }
    }
    auto middle = [](const EnginePoint& a, const EnginePoint& p, const EnginePoint& b) {
        return a.y == p.y && b.y == p.y;
    };
    if (!RepeatPasses(c, len, [&](EnginePoint* q, int n) { return DropInner(q, n, middle); })) return start;
    if (!RepeatPasses(c, len, [](EnginePoint* q, int n) { return DropStairSteps(q, n, true); })) return start;
    if (!RepeatPasses(c, len, [](EnginePoint* q, int n) { return DropStairSteps(q, n, false); })) return start;
    while (len >= 2 && SameXY(c[len - 1], c[0])) {
        RemoveAt(c, len, 0);
        --len;
        if (len < 4) return start;
    }
    len = DropEqualPairs(c, len);
    return len >= 4 ? start + len : start;
}

int CRegionFillEngine::CleanContours(EnginePoint* points, int n) {
    for (int first = 0; first < n;) {
        int end = first + 1;
        while (end < n && ContourOf(points[end]) == ContourOf(points[first])) ++end;
        const int kept = CleanContour(points, first, end);
        for (int i = kept; i < end; ++i) points[i].code2 = kRemove;
        first = end;
    }
    return CompactStable(points, n);
}
