// Row lookups of the walk: levels in the scan-line list, the row of a unit
// holding a crossing, where a travel point sits on a row, travel across a
// unit along its rows, and travel points appended to the output.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engines/regionfill.h"
#include "engines/regionfill_travel.h"

// The list must ascend by level, because the scan gives up at the first level above y. The rows at
// hint, just above it and just below it are tried first, so a caller moving row by row rarely
// needs the scan.
int CRegionFillEngine::FindScanLevel(int y, int hint) const {
    const ScanLine* r = m_pRows;
    const int n = m_nRowCount;
    if (!r || n <= 0) return -1;
    if (n == 1) return r[0].level == y ? 0 : -1;
    if (hint >= 0 && hint < n) {
        if (r[hint].level == y) return hint;
        if (hint + 1 < n && r[hint + 1].level == y) return hint + 1;
        if (hint > 0 && r[hint - 1].level == y) return hint - 1;
    }
    for (int i = 0; i < n; ++i) {
        if (r[i].level == y) return i;
        if (r[i].level > y) break;
    }
    return -1;
}

// Row i itself is not tested. With i equal to m_nRowCount the search starts at the top row; a
// larger i ends the loop at once with -1.
int CRegionFillEngine::FindScanLevelBelow(int y, int i) const {
    for (int k = i - 1; k >= 0 && k < m_nRowCount; --k) {
        if (m_pRows[k].level == y) return k;
        if (m_pRows[k].level < y) break;
    }
    return -1;
}

int CRegionFillEngine::FindScanLevelAbove(int y, int i) const {
    for (int k = i + 1; k >= 0 && k < m_nRowCount; ++k) {
        if (m_pRows[k].level == y) return k;
        if (m_pRows[k].level > y) break;
    }
    return -1;
}

// Both sides are taken to hold as many crossings as side a, though their indices may run in
// opposite directions. With a0 = 10, a1 = 14, b0 = 30 and b1 = 26, crossing 28 lies two steps
// along side b, so the row is a = 12, b = 28.
void CRegionFillEngine::RowOfCrossing(int unit, int c, int& a, int& b) const {
    const UnitRegion& u = m_pUnits[unit];
    a = u.a0;
    b = u.b0;
    const int dA = u.a1 >= u.a0 ? 1 : -1, dB = u.b1 >= u.b0 ? 1 : -1;
    const int steps = std::abs(u.a0 - u.a1);
    // Each side is a run of consecutive indices: the row is found by offset.
    int k = -1;
    if ((c - u.a0) * dA >= 0 && std::abs(c - u.a0) <= steps) k = std::abs(c - u.a0);
    if (k < 0 && (c - u.b0) * dB >= 0 && std::abs(c - u.b0) <= steps) k = std::abs(c - u.b0);
    if (k < 0) return;  // not on the unit: the first row stands in
    a = u.a0 + k * dA;
    b = u.b0 + k * dB;
}

// A row too narrow for the offset or the inset gives its middle; a tie or an empty output takes
// the xa side. With xa = 0, xb = 100, offset 10 and inset 5, the row shrinks to 10..90 and a last
// point at x = 80 gives 85.
int CRegionFillEngine::RowTravelX(int xa, int xb) const {
    const int d = m_nNestOffset;
    if (d != 0) {
        if (xb - xa < 2 * d) {
            xa = xb = (xa + xb) / 2;
        } else {
            xa += d;
            xb -= d;
        }
    }
    const int c = m_nTravelInset;
    if (xb - xa < 2 * c) return (xa + xb) / 2;
    if (m_pOutPoints && m_nOutUsed > 0) {
        const long long x = m_pOutPoints[m_nOutUsed - 1].x;
        if (std::llabs(x - xb) < std::llabs(x - xa)) return xb - c;
    }
    return xa + c;
}

void CRegionFillEngine::TravelInsideUnit(int unit, int from, int to) {
    int fa = 0, fb = 0, ta = 0, tb = 0;
    RowOfCrossing(unit, from, fa, fb);
    RowOfCrossing(unit, to, ta, tb);
    const int sA = fa < ta ? 1 : -1, sB = fb < tb ? 1 : -1;
    const int k = std::abs(fa - ta);
    const EnginePoint* p = m_pCrossings;
    const int step = TravelStepOf();
    POINT last = {0, 0};
    // Only rows strictly between the two crossings' rows get a point, so adjacent rows add none.
    for (int i = 1; i <= k - 1; ++i) {
        const EnginePoint& a = p[fa + i * sA];
        const EnginePoint& b = p[fb + i * sB];
        const POINT at = {RowTravelX(a.x, b.x), a.y};
        const double dist = std::hypot(static_cast<double>(at.x) - last.x, static_cast<double>(at.y) - last.y);
        // The first row is let through by its index, since last holds no real point yet. The row
        // before the target is also kept, however close it is to the previous point.
        if (i == 1 || i == k - 1 || static_cast<long long>(dist) >= step) {
            AddEdgePoint(at.x, at.y);
            last = at;
        }
    }
}

int CRegionFillEngine::LastPointOverFirstRow(int unit) const {
    if (!m_pOutPoints || m_nOutUsed <= 0) return 0;
    const UnitRegion& u = m_pUnits[unit];
    return IsBetween(m_pOutPoints[m_nOutUsed - 1].x, m_pCrossings[u.a0].x, m_pCrossings[u.b0].x);
}

// The x test comes first because it also returns 0 for an empty output, which keeps the index
// m_nOutUsed - 1 from being read.
int CRegionFillEngine::LastPointOnFirstRow(int unit) const {
    return LastPointOverFirstRow(unit) && m_pOutPoints[m_nOutUsed - 1].y == m_pCrossings[m_pUnits[unit].a0].y;
}

int CRegionFillEngine::LastPointOverLastRow(int unit) const {
    if (!m_pOutPoints || m_nOutUsed <= 0) return 0;
    const UnitRegion& u = m_pUnits[unit];
    return IsBetween(m_pOutPoints[m_nOutUsed - 1].x, m_pCrossings[u.a1].x, m_pCrossings[u.b1].x);
}

int CRegionFillEngine::LastPointOnLastRow(int unit) const {
    return LastPointOverLastRow(unit) && m_pOutPoints[m_nOutUsed - 1].y == m_pCrossings[m_pUnits[unit].a1].y;
}

// ---------------------------------------------------------------------------
// Output appends

void CRegionFillEngine::AppendOutput(int x, int y, BYTE travel) {
    // The output is read as one array from m_pOutPoints, so these one-record blocks must lie end
    // to end. Another Alloc left standing between two appends would break that.
    EnginePoint* p = static_cast<EnginePoint*>(Alloc(1, sizeof(EnginePoint)));
    p->Set(x, y, 0);
    p->code2 = travel;
    p->pad = 0;
    if (!m_pOutPoints) m_pOutPoints = p;
    ++m_nOutUsed;
}

// The target itself is left to the caller. With step 10 and a target 35 to the right, k is 3 and
// points go in at 11 and 23; each is computed from last, so rounding does not add up.
void AppendEvenTravel(CRegionFillEngine& engine, const EnginePoint& last, int x, int y) {
    const int step = engine.TravelStepOf();
    const double d = std::hypot(static_cast<double>(x) - last.x, static_cast<double>(y) - last.y);
    if (d <= 1.2 * step) return;
    const long long k = std::max(2LL, static_cast<long long>(d / step));
    const long long dx = static_cast<long long>(x) - last.x, dy = static_cast<long long>(y) - last.y;
    for (long long i = 1; i <= k - 1; ++i)
        engine.AppendOutput(static_cast<int>(last.x + i * dx / k), static_cast<int>(last.y + i * dy / k),
                            CRegionFillEngine::kTravelMark);
}

void CRegionFillEngine::AddEdgePoint(int x, int y) {
    m_nLastRowDir = m_nLastRowA = m_nLastRowB = -1;
    const int step = TravelStepOf();
    if (m_pOutPoints && m_nOutUsed > 0) {
        const EnginePoint last = m_pOutPoints[m_nOutUsed - 1];
        if (m_nUnderlayKind != 0) {
            AppendEvenTravel(*this, last, x, y);
        } else if (last.code2 == kTravelMark && std::llabs(static_cast<long long>(last.x) - x) >= step) {
            const long long gap = std::llabs(static_cast<long long>(last.x) - x);
            const long long s = x > last.x ? step : -step;
            // Rounding up keeps the last filler short of x: a gap of 35 with step 10 gives fillers
            // at 10, 20 and 30, a gap of 30 only at 10 and 20. They all lie on the new point's y.
            const long long k = (gap + step - 1) / step;
            for (long long i = 1; i < k; ++i) AppendOutput(static_cast<int>(last.x + i * s), y, kTravelMark);
        }
    }
    AppendOutput(x, y, kTravelMark);
}
