// Rows to stitches: the walk's path of row pairs and travel points becomes
// row ends (codes 1 and 2), needle positions inside the rows (code 0) where
// the region's pattern or texture, split lines, skip areas and pattern areas
// ask for them, and travel points (255); then the border finishing pass.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engines/regionfill.h"

namespace {

// Builds the stitches in stages that share the engine's low stack and output pointer. Split lines,
// skip areas and pattern areas are first rasterised into tables of x crossings per scan line, work
// that borrows the low stack and hands it back. StitchRows then walks the path once, gathers each
// row's needle positions in a list that later steps may thin out or extend, and appends the result
// to an array growing at the stack top. The border pass finally rewrites that array. Position
// lists end up in the row's stitching direction, while the tables run from small to large x.
constexpr BYTE kTravelCode = 255;
constexpr BYTE kRowLowEnd = 1;   // the end with the smaller x
constexpr BYTE kRowHighEnd = 2;  // the end with the larger x
constexpr int kSplitLineClosed = -16;
// A lattice walk never needs more rows than this to cross one fill row; a
// damaged lattice whose rows barely advance is cut off there.
constexpr long long kMaxLatticeRows = 1 << 20;

}  // namespace

// A row is two consecutive points of which neither carries kTravelMark, and its level is the y of
// the first. The record count is returned and also kept in m_nOutCount; a null path or n of zero
// or less leaves the output empty.
int CRegionFillEngine::StitchRows(EnginePoint* P, int n) {
    m_pOutPoints = P;
    m_nOutCount = std::max(n, 0);
    if (!P || n <= 0) {
        m_nOutCount = 0;
        return 0;
    }
    MoveOutputTo(m_pWorkBuf);
    // MoveOutputTo may have changed where the path lies, so it is read through m_pOutPoints from
    // here on.
    P = m_pOutPoints;
    char* const tempTop = GetTempTop();

    // All tables must be complete before the output array is opened below: the collector resets
    // the low stack to where it found it, which would release stitches already appended.
    const LevelTable splits = CollectLevelTable(kFillAuxLineA, -1, false);
    const LevelTable skips = CollectLevelTable(kFillAuxLineB, -1, true);
    std::vector<PatternArea> areas;
    CollectPatternAreas(areas);

    // Asking for zero records yields the place where the next one will start. emit then claims one
    // record at a time, so out stays contiguous only while nothing else in the loop allocates from
    // the low stack.
    EnginePoint* out = static_cast<EnginePoint*>(Alloc(0, sizeof(EnginePoint)));
    int count = 0;
    auto emit = [&](const EnginePoint& p) {
        Alloc(1, sizeof(EnginePoint));
        out[count++] = p;
    };
    std::vector<int> list;
    for (int i = 0; i < n;) {
        // A point that cannot form a pair becomes a travel point by itself. With the path a b M c
        // M, where M is marked, a and b form a row, M is travel, c is travel because its successor
        // is marked, and the last M is travel too.
        if (i == n - 1 || P[i].code2 == kTravelMark || P[i + 1].code2 == kTravelMark) {
            EnginePoint p = P[i];
            p.code = kTravelCode;
            emit(p);
            ++i;
            continue;
        }
        EnginePoint s = P[i], e = P[i + 1];
        const int x1 = s.x, x2 = e.x, y = s.y;
        // The comparison is strict, so in a row of zero width the first point gets kRowHighEnd and
        // the second kRowLowEnd.
        s.code = x1 < x2 ? kRowLowEnd : kRowHighEnd;
        e.code = x1 < x2 ? kRowHighEnd : kRowLowEnd;
        list.clear();
        // The order of these steps decides which source wins. Patterns and split lines only add
        // positions, skip areas then clear their spans, and pattern areas come last so that their
        // own positions survive. Where two pattern areas overlap, the later contour clears what
        // the earlier one put inside its span.
        if (m_nPatternKind == kFillPatternArea)
            PatternGridPositions(x1, x2, y, m_pattern, list);
        else if (m_nPatternKind == kFillTextureArea)
            TexturePositions(x1, x2, y, m_texture, list);
        AddContourPatterns(x1, x2, y, list);
        if (splits.Holds(y)) AddSplitPositions(x1, x2, y, splits, list);
        if (skips.Holds(y)) ApplySkipAreas(x1, x2, y, skips, list);
        for (const PatternArea& area : areas)
            if (area.table.Holds(y)) ApplyPatternArea(x1, x2, y, area, list);
        emit(s);
        for (int x : list) {
            EnginePoint p = s;
            p.x = x;
            p.code = 0;
            emit(p);
        }
        emit(e);
        i += 2;
    }
    SetTempTop(tempTop);
    m_pOutPoints = out;
    m_nOutCount = count;
    MoveOutputTo(m_pWorkBuf);

    const int type = m_nBorderType;
    // Any other border type leaves the rows as they were stitched.
    if (type >= 0 && type <= 2) {
        EnginePoint* finished = static_cast<EnginePoint*>(Alloc(0, sizeof(EnginePoint)));
        if (type == 2)
            m_nOutCount = JoinRowTurns(m_pOutPoints, finished, m_nOutCount, 1);
        else if (m_bRowsFromBottom)
            m_nOutCount = TrimAlternateRowsAbs(m_pOutPoints, finished, m_nOutCount, type, 1);
        else
            m_nOutCount = TrimAlternateRows(m_pOutPoints, finished, m_nOutCount, type, 1);
        m_pOutPoints = finished;
        MoveOutputTo(m_pWorkBuf);
    }
    m_nOutUsed = m_nOutCount;
    return m_nOutCount;
}

// ---------------------------------------------------------------------------
// Tables of split lines, skip areas and pattern areas

CRegionFillEngine::LevelTable CRegionFillEngine::CollectLevelTable(int kind, int contour, bool areas) {
    // With contour at zero or above only that contour is used, whatever its kind. With -1 every
    // contour of the kind goes into one shared table. The areas flag closes the outlines and
    // normalises the crossings, which callers then read in pairs as entry and exit.
    LevelTable table;
    if (!m_pContours || !m_pInputPoints || m_nInputContourCount <= 0) return table;
    void* const lowTop = GetTop();
    char* const tempTop = GetTempTop();
    // RasteriseOutline appends at m_nOutlineCount, so the caller's value is set aside here, the
    // count restarts at zero for the scratch raster, and the old value is put back before
    // returning.
    const int savedOutline = m_nOutlineCount;
    EnginePoint* raster = static_cast<EnginePoint*>(Alloc(0, sizeof(EnginePoint)));
    m_nOutlineCount = 0;
    int from = 0;
    for (int i = 0; i < m_nInputContourCount; ++i) {
        const FillContour& c = m_pContours[i];
        const int n = std::max(c.count, 0);
        const bool wanted = contour >= 0 ? i == contour
                                         : (c.kind == kind || (kind == kFillAuxLineA && c.kind == kSplitLineClosed));
        if (wanted && n > 0) {
            // A copy turned into the fill frame; the input stays as it is.
            auto* copy = static_cast<EnginePoint*>(AllocTemp(static_cast<std::uint32_t>(n), sizeof(EnginePoint)));
            std::memcpy(copy, m_pInputPoints + from, static_cast<std::size_t>(n) * sizeof(EnginePoint));
            if (m_bRotated) regionfill::RotatePoints(copy, n, m_dAngle);
            const int closed = areas || c.kind == kSplitLineClosed || c.closed ? 1 : 0;
            const int before = m_nOutlineCount;
            RasteriseOutline(copy, n, raster, closed);
            for (int k = before; k < m_nOutlineCount; ++k) {
                raster[k].code2 = 0;
                raster[k].code3 = 0;
                raster[k].pad = 0;
                SetContour(raster[k], i);
            }
            FreeTemp(static_cast<std::size_t>(n) * sizeof(EnginePoint));
        }
        // This runs for unwanted contours as well: the input points lie back to back, and from
        // must reach the start of the next contour.
        from += n;
    }
    int count = KeepScanLinePoints(raster, m_nOutlineCount);
    if (areas && count > 0) {
        SetTop(raster + count);
        count = NormaliseContours(raster, count);
        count = CleanContours(raster, count);
        count = NormaliseContours(raster, count);
    }
    // The crossings are copied out before SetTop below gives up the stack memory they lie in.
    std::vector<POINT> points(static_cast<std::size_t>(std::max(count, 0)));
    for (int k = 0; k < count; ++k) points[static_cast<std::size_t>(k)] = POINT{raster[k].x, raster[k].y};
    m_nOutlineCount = savedOutline;
    SetTop(lowTop);
    SetTempTop(tempTop);
    return BuildLevelTable(points);
}

// Packs the crossings so that one level is a slice of xs. The points (5,10), (2,10) and (7,12)
// give xs 2, 5, 7 and starts 0, 2, 2, 3: level 10 owns the first two, level 11 is empty and level
// 12 owns the last.
CRegionFillEngine::LevelTable CRegionFillEngine::BuildLevelTable(std::vector<POINT>& points) {
    LevelTable t;
    if (points.empty()) return t;
    std::stable_sort(points.begin(), points.end(),
                     [](const POINT& a, const POINT& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    t.lowest = points.front().y;
    t.highest = points.back().y;
    t.xs.reserve(points.size());
    // One entry per level plus a closing one, because a level's slice ends where the next level's
    // begins.
    t.starts.assign(static_cast<std::size_t>(t.highest - t.lowest) + 2, 0);
    std::size_t k = 0;
    for (int level = t.lowest; level <= t.highest; ++level) {
        t.starts[static_cast<std::size_t>(level - t.lowest)] = static_cast<int>(t.xs.size());
        for (; k < points.size() && points[k].y == level; ++k) t.xs.push_back(points[k].x);
    }
    t.starts.back() = static_cast<int>(t.xs.size());
    return t;
}

void CRegionFillEngine::CollectPatternAreas(std::vector<PatternArea>& areas) {
    for (int i = 0; m_pContours && i < m_nInputContourCount; ++i) {
        const int kind = m_pContours[i].kind;
        // Contours without points have no outline to rasterise; AddContourPatterns applies their
        // fill to whole rows instead.
        if ((kind != kFillPatternArea && kind != kFillTextureArea) || m_pContours[i].count <= 0) continue;
        PatternArea area;
        area.contour = i;
        area.table = CollectLevelTable(kind, i, true);
        areas.push_back(std::move(area));
    }
}

// ---------------------------------------------------------------------------
// Position lists

void CRegionFillEngine::SortPositions(std::vector<int>& list, bool descending) {
    if (descending)
        std::sort(list.begin(), list.end(), std::greater<int>());
    else
        std::sort(list.begin(), list.end());
}

// Clears the positions strictly between a and b and makes sure both edges are needle positions. It
// needs a <= b whatever the direction. The list 2, 5, 8, 11 with the span 4 to 9 becomes 2, 4, 9,
// 11.
void CRegionFillEngine::ReplaceSpan(std::vector<int>& list, bool descending, int a, int b) {
    std::vector<int> kept;
    kept.reserve(list.size() + 2);
    bool hasA = false, hasB = false;
    for (int p : list) {
        if (p <= a || p >= b) kept.push_back(p);
        hasA = hasA || p == a;
        hasB = hasB || p == b;
    }
    if (!hasA) kept.push_back(a);
    if (!hasB) kept.push_back(b);
    // If both edges were already present, nothing was appended and the kept positions still have
    // their old order.
    if (!hasA || !hasB) SortPositions(kept, descending);
    list.swap(kept);
}

void CRegionFillEngine::AddSplitPositions(int x1, int x2, int y, const LevelTable& table, std::vector<int>& list) {
    const int lo = std::min(x1, x2), hi = std::max(x1, x2);
    const int* b = table.Begin(y);
    const int* e = table.End(y);
    // Emptiness has to be tested first, since e[-1] needs at least one crossing.
    if (b == e || hi < b[0] || lo > e[-1]) return;
    // Crossings ascend, so the loop can stop at the first one beyond hi. Crossings exactly on a
    // row end count as inside.
    for (const int* p = b; p != e && *p <= hi; ++p)
        if (*p >= lo) list.push_back(*p);
    SortPositions(list, x1 > x2);
}

void CRegionFillEngine::ApplySkipAreas(int x1, int x2, int y, const LevelTable& table, std::vector<int>& list) {
    const int lo = std::min(x1, x2), hi = std::max(x1, x2);
    const int* b = table.Begin(y);
    const int* e = table.End(y);
    // Crossings pair up as entry and exit, and a leftover odd one is ignored. Only a span lying
    // wholly within the row is applied: a row from 12 to 40 is not changed by the span 10 to 20.
    for (const int* p = b; p + 1 < e; p += 2)
        if (p[0] >= lo && p[1] <= hi) ReplaceSpan(list, x1 > x2, p[0], p[1]);
}

void CRegionFillEngine::AddFillPositions(int kind, const ContourFill& fill, int x1, int x2, int y,
                                         std::vector<int>& list) const {
    if (kind == kFillPatternArea)
        PatternGridPositions(x1, x2, y, fill.grid, list);
    else if (kind == kFillTextureArea)
        TexturePositions(x1, x2, y, fill.texture, list);
}

void CRegionFillEngine::ApplyPatternArea(int x1, int x2, int y, const PatternArea& area,
                                         std::vector<int>& list) const {
    const int lo = std::min(x1, x2), hi = std::max(x1, x2);
    const bool descending = x1 > x2;
    const int* b = area.table.Begin(y);
    const int* e = area.table.End(y);
    // Without fill records a pattern area acts like a skip area: its span is cleared and just the
    // two edges remain.
    const ContourFill* fill = m_pContourFills ? &m_pContourFills[area.contour] : nullptr;
    for (const int* p = b; p + 1 < e; p += 2) {
        if (p[0] < lo || p[1] > hi) continue;
        ReplaceSpan(list, descending, p[0], p[1]);
        if (!fill) continue;
        std::vector<int> inner;
        AddFillPositions(fill->kind, *fill, descending ? p[1] : p[0], descending ? p[0] : p[1], y, inner);
        if (inner.empty()) continue;
        list.insert(list.end(), inner.begin(), inner.end());
        SortPositions(list, descending);
    }
}

void CRegionFillEngine::AddContourPatterns(int x1, int x2, int y, std::vector<int>& list) const {
    if (!m_pContours || !m_pContourFills) return;
    bool added = false;
    for (int i = 0; i < m_nInputContourCount; ++i) {
        // A contour with points is confined to its own outline and is handled by ApplyPatternArea,
        // so only empty contours pass here.
        if (m_pContours[i].count != 0) continue;
        const ContourFill& f = m_pContourFills[i];
        if (f.kind != kFillPatternArea && f.kind != kFillTextureArea) continue;
        AddFillPositions(f.kind, f, x1, x2, y, list);
        added = true;
    }
    if (added) SortPositions(list, x1 > x2);
}

// Finds the last row whose level is not above y, held within the row table, and adds the offset.
// The division only guesses a start; the two loops correct it and rely on ascending levels. For
// levels 0, 4, 8, a spacing of 8 and y = 5, the guess is 1, the first loop moves to 2 and the
// second back to 1.
int CRegionFillEngine::RowNumberOfLevel(int y) const {
    if (!m_pRows || m_nRowCount <= 0) return m_nRowIndexOffset;
    const double q = std::max(m_dRowSpacing / 2.0, 1.0);
    long long i = static_cast<long long>((static_cast<double>(y) - m_pRows[0].level) / q);
    i = std::clamp<long long>(i, 0, m_nRowCount - 1);
    while (i + 1 < m_nRowCount && m_pRows[i].level < y) ++i;
    while (i > 0 && m_pRows[i].level > y) --i;
    return static_cast<int>(i) + m_nRowIndexOffset;
}

// Puts needle positions at a fixed step of t.count along the row and shifts them sideways by row
// number. Rows come in cycles of two blocks of T rows; the second block is shifted by A, and each
// new cycle by A + B. With T = 2, A = 3, B = 5 and refX = 0, rows 0 and 1 have offset 0, rows 2
// and 3 offset 3, rows 4 and 5 offset 8.
void CRegionFillEngine::TexturePositions(int x1, int x2, int y, const TextureRecord& t, std::vector<int>& list) const {
    const int lo = std::min(x1, x2), hi = std::max(x1, x2);
    const double A = t.phase * t.period, B = t.run * t.period;
    const long long i = RowNumberOfLevel(y);
    const long long T = std::max(t.repeat, 1);
    // Division rounding down, needed because the row offset can make i negative and C++ rounds
    // toward zero. For i = -1 and T = 1 this gives Q = -1 and R = 1, so R stays within 0 to 2T -
    // 1.
    const long long Q = i >= 0 ? i / (2 * T) : -((-i + 2 * T - 1) / (2 * T));
    const long long R = i - 2 * T * Q;
    const double offset = static_cast<double>(Q) * (A + B) + (R >= T ? A : 0.0) + t.refX;
    const double s = std::max(t.count, 1);
    const std::size_t first = list.size();
    // Starts at the first step not left of lo: with lo = 10, offset 3 and step 4, k is 2 and x is
    // 11.
    for (double k = std::ceil((lo - offset) / s);; k += 1.0) {
        const double x = offset + k * s;
        if (x > hi) break;
        // Cutting off the fraction cannot leave the row, since both limits are whole numbers.
        if (x >= lo) list.push_back(static_cast<int>(x));
    }
    if (list.size() > first) SortPositions(list, x1 > x2);
}

// Covers the row with copies of one cell set on a lattice. One step moves a copy by (Cs, -Co), the
// other by (Ro, Rs), and (px, py) is the copy's corner with the largest x and y. The value g * x +
// y does not change along the first step and grows by k along the second, so it numbers the
// lattice rows.
void CRegionFillEngine::PatternGridPositions(int x1, int x2, int y, const PatternGrid& grid,
                                             std::vector<int>& list) const {
    const long long Cs = grid.firstStepX, Co = grid.firstStepY, Ro = grid.secondStepX, Rs = grid.secondStepY;
    const long long W = grid.lastColumn, H = grid.lastRow;
    if (Cs <= 0 || !grid.rowStarts || !grid.cells || H < 0) return;
    const double g = static_cast<double>(Co) / static_cast<double>(Cs);
    const double k = g * static_cast<double>(Ro) + static_cast<double>(Rs);
    if (!(k > 0.0)) return;  // an unusable lattice never covers the row
    const long long lo = std::min(x1, x2), hi = std::max(x1, x2);
    const double o = y + g * lo, r = y + g * hi;
    long long px = W + grid.originX, py = H + grid.originY;
    const double m = g * px + py;
    // Picks the lattice row whose value is at or just below o. With k = 4 and o = 10, m = 17 goes
    // back two steps to 9, and m = 1 goes forward two steps, also to 9.
    long long n = m >= o ? static_cast<long long>((m - o) / k) + 1 : static_cast<long long>((o - m) / k);
    if (m >= o) n = -n;
    px += n * Ro;
    py += n * Rs;
    // Slides along the lattice row until px is at or left of lo by less than one step, or by a
    // full step at most. With lo = 10 and Cs = 4, both px = 1 and px = 17 end at 9.
    if (px < lo) {
        n = (lo - px) / Cs;
        px += n * Cs;
        py -= n * Co;
    } else if (px > lo) {
        n = (px - lo) / Cs + 1;
        px -= n * Cs;
        py += n * Co;
    }
    const std::size_t first = list.size();
    for (long long rows = 0; g * (px - W) + (py - H) <= r && rows < kMaxLatticeRows; ++rows) {
        for (long long qx = px, qy = py;; qx += Cs, qy -= Co) {
            const long long ox = qx - W, oy = qy - H;
            if (ox > hi) break;
            if (qx >= lo && oy <= y) {
                // For a Co of zero or more, later copies in this lattice row lie no higher, so
                // none of them can reach y again.
                if (qy < y) break;
                // Here qy >= y and oy <= y, so row lies within 0 to H. rowStarts therefore needs H
                // + 2 entries.
                const long long row = y - oy;
                for (int c = grid.rowStarts[row]; c < grid.rowStarts[row + 1]; ++c) {
                    const long long x = ox + grid.cells[c];
                    // Leaving early relies on the cells of one pattern row being in ascending
                    // order.
                    if (x > hi) break;
                    if (x >= lo) list.push_back(static_cast<int>(x));
                }
            } else if (qy < y) {
                break;
            }
        }
        px += Ro;
        py += Rs;
        if (py <= y)
            while (px >= lo + Cs) {
                px -= Cs;
                py += Co;
            }
    }
    if (list.size() > first) SortPositions(list, x1 > x2);
}
