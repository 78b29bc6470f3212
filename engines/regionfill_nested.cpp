// Rows of the nested underlay engines. Their crossings lie on every integer
// level so that the units follow the contour closely, while rows are laid
// only on the scan-line levels marked as rows: a unit's rows are counted and
// laid by level, not by crossing.
#include <algorithm>
#include <cstdlib>

#include "engines/regionfill.h"

bool CRegionFillEngine::IsLaidLevel(int index) const {
    if (!m_pRows || index < 0 || index >= m_nRowCount) return false;
    if (m_pRows[index].isRow) return true;
    return m_nCurUnit != -1 && (index == m_nFirstLevel || index == m_nLastLevel);
}

int CRegionFillEngine::FindLaidLevel(int y) const {
    for (int i = 0; m_pRows && i < m_nRowCount; ++i)
        if (m_pRows[i].level == y && IsLaidLevel(i)) return i;
    return -1;
}

int CRegionFillEngine::CountUnitRows(int unit) const {
    const UnitRegion& u = m_pUnits[unit];
    const int i0 = FindScanLevel(m_pCrossings[u.a0].y, -1), i1 = FindScanLevel(m_pCrossings[u.a1].y, -1);
    if (i0 < 0 || i1 < 0) return 0;
    const int lo = std::min(i0, i1), hi = std::max(i0, i1);
    int rows = hi - lo + 1;
    for (int i = lo + 1; i < hi; ++i)
        if (!m_pRows[i].isRow) --rows;
    return rows;
}

int CRegionFillEngine::CountRowLevels(int y1, int y2) const {
    const int lo = std::min(y1, y2), hi = std::max(y1, y2);
    int n = 0;
    for (int i = 0; m_pRows && i < m_nRowCount; ++i)
        if (m_pRows[i].level >= lo && m_pRows[i].level <= hi && IsLaidLevel(i)) ++n;
    return n;
}

void CRegionFillEngine::EmitLevelRowRange(int unit, int kFrom, int kTo) {
    if (std::abs(kFrom - kTo) < 2 || !m_pRows || m_nRowCount <= 0) return;
    const UnitRegion& u = m_pUnits[unit];
    int a = 0, b = 0;
    RowAt(unit, kFrom, a, b);
    const int yFrom = m_pCrossings[a].y;
    RowAt(unit, kTo, a, b);
    const bool down = m_pCrossings[a].y < yFrom;
    // The level search runs from the unit's boundary level on the side the
    // walk starts from and only moves on, one level past each row laid.
    int i = FindScanLevel(m_pCrossings[down ? u.a1 : u.a0].y, -1);
    if (i < 0) i = down ? m_nRowCount - 1 : 0;
    const int dir = kTo > kFrom ? 1 : -1;
    for (int k = kFrom + dir; k != kTo; k += dir) {
        RowAt(unit, k, a, b);
        const int y = m_pCrossings[a].y;
        if (down)
            while (i >= 0 && m_pRows[i].level > y) --i;
        else
            while (i < m_nRowCount && m_pRows[i].level < y) ++i;
        if (i < 0 || i >= m_nRowCount) return;
        if (m_pRows[i].level == y && IsLaidLevel(i)) EmitRowToggle(a, b);
    }
}

void CRegionFillEngine::EmitLevelRowsFrom(int unit, int fromSide) {
    const int last = RowCountOf(unit) - 1;
    if (fromSide)
        EmitLevelRowRange(unit, last, 0);
    else
        EmitLevelRowRange(unit, 0, last);
}

void CRegionFillEngine::EmitLevelRowsBetween(int unit, int from, int to) {
    EmitLevelRowRange(unit, RowIndexOf(unit, from), RowIndexOf(unit, to));
}
