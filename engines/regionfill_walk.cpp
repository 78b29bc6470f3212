// The walk of one component: travel into the entry unit, then every unit of
// the visiting order filled with rows (as pairs of row ends), passing through
// filled units with travel points where two units of the order do not meet.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engines/regionfill.h"

// ---------------------------------------------------------------------------
// Rows of a unit. Row k of u joins A0 + k dA and B0 + k dB; side 1 is the
// unit's last row, side 0 its first.

int CRegionFillEngine::RowCountOf(int unit) const { return std::abs(m_pUnits[unit].a0 - m_pUnits[unit].a1) + 1; }

// The index moves by one per row: with a0 10, a1 7 and k 2 the crossing is 8. The two chains may
// run opposite ways, so their signs are taken separately. k has to stay below RowCountOf.
void CRegionFillEngine::RowAt(int unit, int k, int& a, int& b) const {
    const UnitRegion& u = m_pUnits[unit];
    a = u.a0 + k * (u.a1 >= u.a0 ? 1 : -1);
    b = u.b0 + k * (u.b1 >= u.b0 ? 1 : -1);
}

int CRegionFillEngine::RowIndexOf(int unit, int crossing) const {
    int a = 0, b = 0;
    RowOfCrossing(unit, crossing, a, b);
    return std::abs(a - m_pUnits[unit].a0);
}

// Draws both ends in by m_nNestOffset. With an offset of 5, a row from 100 to 130 becomes 105 to
// 125, while one from 100 to 108 is too short and collapses to its middle, 104, so the ends cannot
// cross over.
void CRegionFillEngine::AddRow(int x1, int y1, int x2, int y2) {
    const int c = m_nNestOffset;
    if (c > 0) {
        const int lo = std::min(x1, x2), hi = std::max(x1, x2);
        if (hi - lo < 2 * c) {
            x1 = x2 = (x1 + x2) / 2;
        } else {
            const int inward = x1 <= x2 ? c : -c;
            x1 += inward;
            x2 -= inward;
        }
    }
    AppendOutput(x1, y1, 0);
    AppendOutput(x2, y2, 0);
}

// Follows the contour from the end of one row to the start of the next with travel points. Nothing
// is added between different contours, on one level, or when the crossings are fewer than three
// apart.
void CRegionFillEngine::RunBetweenRows(int prevStart, int prevEnd, int thisEnd, int thisStart) {
    const EnginePoint* p = m_pCrossings;
    if (ContourOf(p[prevEnd]) != ContourOf(p[thisStart]) || p[prevEnd].y == p[thisStart].y ||
        std::abs(prevEnd - thisStart) < 3)
        return;
    const int step = thisStart > prevEnd ? 1 : -1, other = thisEnd > prevStart ? 1 : -1;
    const int c = m_nNestOffset;
    std::vector<EnginePoint> guide;
    // Both ends are included: from 20 to 24 the guide gets five points. j moves along the opposite
    // chain in step with k, which gives the direction and the room for the shift inward.
    for (int i = 0; prevEnd + i * step != thisStart + step; ++i) {
        const int k = prevEnd + i * step, j = prevStart + i * other;
        EnginePoint q = p[k];
        q.code = q.code2 = q.code3 = q.pad = 0;
        if (j >= 0 && j < m_nCrossingCount) {
            // Moved inward toward the crossing across the band.
            const int x2 = p[j].x;
            if (std::abs(x2 - q.x) < 2 * c)
                q.x = (q.x + x2) / 2;
            else
                q.x += x2 > q.x ? c : -c;
        }
        guide.push_back(q);
    }
    RunEngineParams params;
    params.divisionMode = kRunDivideLarge;
    params.stitchLength = TravelStepOf();
    params.minLength = m_dMinStep;
    params.maxLength = m_dMaxStep;
    // The run works in the free part of the arena; its points are copied out
    // before the output grows over it.
    m_runEngine.SetInput(guide.data(), static_cast<int>(guide.size()), 0, params, TieRequest{0, 0, 1.0, 1}, GetTop(),
                         GetFreeSize());
    int count = 0;
    const GridPoint* run = m_runEngine.GetPoints(count);
    if (!run || count <= 2) return;
    // The first and last points are left out because the two rows supply the ends.
    const std::vector<GridPoint> inner(run + 1, run + count - 1);
    for (const GridPoint& g : inner) AppendOutput(g.x, g.y, kTravelMark);
}

// The connection is made in nest mode when the previous row ran the other way and so ended on the
// side where this one starts. m_nLastRowDir is -1 until the component has a row.
void CRegionFillEngine::EmitRow(int s, int e) {
    if (m_nNestMode && m_nLastRowDir >= 0 && m_nLastRowDir != m_nRowDir)
        RunBetweenRows(m_nLastRowA, m_nLastRowB, e, s);
    m_nLastRowDir = m_nRowDir;
    m_nLastRowA = s;
    m_nLastRowB = e;
    AddRow(m_pCrossings[s].x, m_pCrossings[s].y, m_pCrossings[e].x, m_pCrossings[s].y);
}

// Direction 0 runs from a to b, 1 from b to a. The flip has to follow EmitRow, which still reads
// m_nRowDir, and makes successive rows run back and forth.
void CRegionFillEngine::EmitRowToggle(int a, int b) {
    if (m_nRowDir == 1)
        EmitRow(b, a);
    else
        EmitRow(a, b);
    m_nRowDir ^= 1;
}

void CRegionFillEngine::BoundaryRow(int unit, int side, int& a, int& b) const {
    const UnitRegion& u = m_pUnits[unit];
    a = side ? u.a1 : u.a0;
    b = side ? u.b1 : u.b0;
}

void CRegionFillEngine::EmitBoundaryRow(int unit, int side) {
    int a = 0, b = 0;
    BoundaryRow(unit, side, a, b);
    EmitRowToggle(a, b);
}

// Lays the rows strictly between the two boundary rows and returns how many. In a unit of 6 rows
// entered from side 1 these are 4, 3, 2, 1; a unit of two rows gives none. A limit of 0 means no
// limit.
int CRegionFillEngine::EmitRowsInside(int unit, int fromSide, int limit) {
    const int last = RowCountOf(unit) - 1;
    int laid = 0;
    for (int i = 1; i < last; ++i) {
        if (limit > 0 && laid >= limit) break;
        int a = 0, b = 0;
        RowAt(unit, fromSide ? last - i : i, a, b);
        EmitRowToggle(a, b);
        ++laid;
    }
    return laid;
}

// Lays the rows strictly between those of two crossings: from row 2 to row 6 these are 3, 4 and 5.
// With overshoot and a last row of 12, more than four rows remain beyond, so end becomes 9 and
// rows 6 to 8 follow.
void CRegionFillEngine::EmitRowsBetween(int unit, int from, int to, int overshoot) {
    const int ka = RowIndexOf(unit, from), kb = RowIndexOf(unit, to);
    const int last = RowCountOf(unit) - 1;
    if (std::abs(ka - kb) < 2) return;
    const int dir = kb >= ka ? 1 : -1;
    int end = kb;  // exclusive
    if (overshoot && ((dir > 0 && last - kb > 4) || (dir < 0 && kb > 4))) end = kb + 3 * dir;
    for (int k = ka + dir; k != end; k += dir) {
        int a = 0, b = 0;
        RowAt(unit, k, a, b);
        EmitRowToggle(a, b);
    }
}

void CRegionFillEngine::TravelOnRow(int a, int b) {
    const EnginePoint& pa = m_pCrossings[a];
    const EnginePoint& pb = m_pCrossings[b];
    AddEdgePoint(RowTravelX(std::min(pa.x, pb.x), std::max(pa.x, pb.x)), pa.y);
}

void CRegionFillEngine::TravelOnBoundaryRow(int unit, int side) {
    int a = 0, b = 0;
    BoundaryRow(unit, side, a, b);
    TravelOnRow(a, b);
}

// Needs an interior row: with fewer than three rows nothing is added, and 0 tells the caller to
// travel elsewhere.
int CRegionFillEngine::TravelNextToBoundaryRow(int unit, int side) {
    const int rows = RowCountOf(unit);
    if (rows < 3) return 0;
    int a = 0, b = 0;
    RowAt(unit, side ? rows - 2 : 1, a, b);
    TravelOnRow(a, b);
    return 1;
}

void CRegionFillEngine::TravelAcross(int unit, int fromSide, int head) {
    const int last = RowCountOf(unit) - 1;
    int start = 0;  // rows counted from the side entered
    if (head && last > 1) {
        const int laid = EmitRowsInside(unit, fromSide, 2);
        // One row has turned the direction, two cancel out. Undoing the odd case hands the caller
        // back the direction it had before the head rows.
        if (laid % 2) m_nRowDir ^= 1;
        start = laid;
    }
    const int k = last - start;
    const int step = TravelStepOf();
    POINT prev = {0, 0};
    for (int i = 1; i <= k - 1; ++i) {
        const int row = start + i;
        int a = 0, b = 0;
        RowAt(unit, fromSide ? last - row : row, a, b);
        const EnginePoint& pa = m_pCrossings[a];
        const EnginePoint& pb = m_pCrossings[b];
        const POINT at = {RowTravelX(std::min(pa.x, pb.x), std::max(pa.x, pb.x)), pa.y};
        const double d = std::hypot(static_cast<double>(at.x) - prev.x, static_cast<double>(at.y) - prev.y);
        // The first and last rows visited get a point; in between, one is added once the distance
        // from the last added point reaches the step. prev moves only then, so skipped rows count
        // towards the distance.
        if (i == 1 || i == k - 1 || static_cast<long long>(d) >= step) {
            AddEdgePoint(at.x, at.y);
            prev = at;
        }
    }
}

// Compares a boundary row with the facing row of the neighbour: 1 or 2 for a shared A or B
// crossing, 3 or 4 for partial overlap at the B or A end, 5 if this row contains the other, 6 if
// it lies inside. Rows 0 to 50 and 20 to 80 give 3; swapped, they give 4. Other cases fall back to
// 1.
int CRegionFillEngine::RowRelation(int unit, int other, int side) const {
    const UnitRegion& u = m_pUnits[unit];
    const UnitRegion& v = m_pUnits[other];
    const int a = side ? u.a1 : u.a0, b = side ? u.b1 : u.b0;
    const int c = side ? v.a0 : v.a1, d = side ? v.b0 : v.b1;
    if (a == c) return 1;
    if (b == d) return 2;
    const int xa = m_pCrossings[a].x, xb = m_pCrossings[b].x, xc = m_pCrossings[c].x, xd = m_pCrossings[d].x;
    if (xa < xc && xc < xb && xb < xd) return 3;
    if (xc < xa && xa < xd && xd < xb) return 4;
    if (xa < xc && xd < xb) return 5;
    if (xc < xa && xb < xd) return 6;
    return 1;
}

int CRegionFillEngine::RowWidth(int unit, int side) const {
    int a = 0, b = 0;
    BoundaryRow(unit, side, a, b);
    return m_pCrossings[b].x - m_pCrossings[a].x;
}

// A wider neighbour on this side takes over the row unless the two overlap only partly (3 or 4),
// where its row would not cover this one. Equal width does not take it.
int CRegionFillEngine::OwnsBoundaryRow(int unit, int side) const {
    const UnitRegion& u = m_pUnits[unit];
    for (int k = 0; k < u.neighbourCount; ++k) {
        if (u.neighbourSides[k] != side) continue;
        const int v = u.neighbours[k];
        if (RowWidth(v, !side) <= RowWidth(unit, side)) continue;
        const int r = RowRelation(unit, v, side);
        if (r != 3 && r != 4) return 0;
    }
    return 1;
}

// Gives -1 when there is no other unit and -2 when the other is not a neighbour; callers treat -2
// as a failure.
int CRegionFillEngine::SideOfNeighbour(int unit, int other) const {
    if (other < 0) return -1;
    const UnitRegion& u = m_pUnits[unit];
    for (int k = 0; k < u.neighbourCount; ++k)
        if (u.neighbours[k] == other) return u.neighbourSides[k];
    return -2;
}

// 1 includes equal width, and -1 means there is no unit to compare with. UnitRegionBackPoint also
// passes the next unit as prev.
int CRegionFillEngine::WiderThanPrevious(int unit, int prev, int cp) const {
    if (prev < 0 || cp < 0) return -1;
    return RowWidth(unit, cp) >= RowWidth(prev, !cp) ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Filling one unit

void CRegionFillEngine::EnterBoundaryRow(int unit, int side, int arrival) {
    // A boundary row left to a wider neighbour: the walk only lines up with
    // it, as if it had been laid.
    if (OwnsBoundaryRow(unit, side)) {
        EmitBoundaryRow(unit, side);
        return;
    }
    // arrival is 1 when the walk comes straight from filling the previous unit and 0 after travel
    // through other units; it selects the test for the last point.
    const bool over = arrival ? (side ? LastPointOnLastRow(unit) : LastPointOnFirstRow(unit))
                              : (side ? LastPointOverLastRow(unit) : LastPointOverFirstRow(unit));
    if (over)
        m_nRowDir ^= 1;
    else
        TravelOnBoundaryRow(unit, side);
}

// Fills the unit in which the walk ends, aiming to put the last point at the exit crossing. With
// the exit inside the unit, rows run from the near side up to it, the walk travels to the far row
// and comes back row by row. If the end misses, the output is rolled back and laid again in the
// opposite direction; that second attempt stands as it is.
void CRegionFillEngine::ExitSweep(const UnitStep& st, int fromLast, int hp, int cMatch, bool nested) {
    const int unit = st.unit;
    const UnitRegion& u = m_pUnits[unit];
    const int nearA = fromLast ? u.a1 : u.a0, nearB = fromLast ? u.b1 : u.b0;
    const int farA = fromLast ? u.a0 : u.a1, farB = fromLast ? u.b0 : u.b1;
    const int w = st.route->exitIndex;
    const int entry = st.route->entryIndex;
    int wa = 0, wb = 0;
    RowOfCrossing(unit, w, wa, wb);
    int s = w == wa ? 0 : 1;
    // The parity of the rows still to lay decides the direction: nested
    // engines count the laid levels, the fill its crossings.
    const int levels = nested ? CountRowLevels(m_pCrossings[farA].y, m_pCrossings[w].y) : 0;
    // Without levels, take an exit on chain A (s is 0) four crossings from the far row: x is 1, so
    // the way back starts in direction 1. Its five rows run 1, 0, 1, 0, 1, and the last ends on A.
    const int x = levels > 0 ? levels % 2 : (std::abs((s ? farB : farA) - w) % 2 == 0 ? 1 : 0);
    const int savedUsed = m_nOutUsed;
    void* savedTop = GetTop();
    const int savedRow[3] = {m_nLastRowDir, m_nLastRowA, m_nLastRowB};
    const int exitX = m_pCrossings[w].x;
    const bool onFarRow = w == farA || w == farB;
    const int startDir = m_nRowDir;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (onFarRow) {
            m_nRowDir = x ? 1 - s : s;
            if (attempt) m_nRowDir = 1 - m_nRowDir;
            // Unless this unit is at least as wide as the previous one, the near row is not laid
            // at this point; the direction turns as if it had been.
            if (hp == 1)
                EmitBoundaryRow(unit, fromLast);
            else
                m_nRowDir ^= 1;
            if (cMatch) {
                TravelInsideUnit(unit, entry, nearA);
                EmitBoundaryRow(unit, fromLast);
            } else if (entry == nearA || entry == nearB) {
                EmitBoundaryRow(unit, fromLast);
            }
            RowsBetween(unit, nearA, w, nested);
            EmitBoundaryRow(unit, !fromLast);
            if (m_pOutPoints[m_nOutUsed - 1].x == exitX) return;
        } else {
            if (attempt) m_nRowDir = 1 - startDir;
            if (hp == 1 && w != nearA && w != nearB) EmitBoundaryRow(unit, fromLast);
            if (cMatch) TravelInsideUnit(unit, entry, nearA);
            RowsBetween(unit, nearA, w, nested);
            TravelInsideUnit(unit, w, farA);
            m_nRowDir = x ? 1 - s : s;
            EmitBoundaryRow(unit, !fromLast);
            if (nested)
                EmitLevelRowsBetween(unit, farA, w);
            else
                EmitRowsBetween(unit, farA, w, 0);
            // A nested engine lays the exit row only on a laid level.
            if (!nested || IsLaidLevel(FindLaidLevel(m_pCrossings[w].y))) EmitRowToggle(wa, wb);
            // The end of the exit row is compared with its start: with the exit at 100 and points
            // at 400 then 100, the distances are 300 and 0, and the sweep is done.
            const long long last = std::llabs(static_cast<long long>(m_pOutPoints[m_nOutUsed - 1].x) - exitX);
            const long long before = std::llabs(static_cast<long long>(m_pOutPoints[m_nOutUsed - 2].x) - exitX);
            if (before >= last) return;
            // Turning s reverses the way back in the second attempt; from here on it no longer
            // names the chain of the exit.
            s = 1 - s;
        }
        if (attempt == 0) {
            // The retry starts from the same output and the same last row.
            m_nOutUsed = savedUsed;
            // The output grows in the arena, so its top goes back together with the count.
            // m_nRowDir needs no restoring because both branches set it for the second attempt.
            SetTop(savedTop);
            m_nLastRowDir = savedRow[0];
            m_nLastRowA = savedRow[1];
            m_nLastRowB = savedRow[2];
        }
    }
}

void CRegionFillEngine::RowsBetween(int unit, int from, int to, bool nested) {
    if (nested)
        EmitLevelRowsBetween(unit, from, to);
    else
        EmitRowsBetween(unit, from, to, m_bExtraRows);
}

void CRegionFillEngine::RowsInside(int unit, int fromSide, bool nested) {
    if (nested)
        EmitLevelRowsFrom(unit, fromSide);
    else
        EmitRowsInside(unit, fromSide, 0);
}

int CRegionFillEngine::UnitRegionForePoint(void* stepRecord) {
    return FillUnit(*static_cast<const UnitStep*>(stepRecord), false, m_nUnderlayKind == 0);
}

int CRegionFillEngine::UnitRegionForePointNested(const UnitStep& step) { return FillUnit(step, true, false); }

int CRegionFillEngine::FillUnit(const UnitStep& st, bool nested, bool extraRows) {
    // Two more rows past the boundary (the travel steps and the rows between
    // two crossings): only the fill itself lays them.
    m_bExtraRows = extraRows;
    const int unit = st.unit;
    const UnitRegion& u = m_pUnits[unit];
    m_nCurUnit = unit;
    m_nFirstLevel = FindScanLevel(m_pCrossings[u.a0].y, nested ? -1 : m_nFirstLevel);
    m_nLastLevel = FindScanLevel(m_pCrossings[u.a1].y, nested ? -1 : m_nLastLevel);
    // cp is the side of entry and cn the side of exit; -1 marks the start or end of the walk.
    // Their combination selects the case below.
    const int cp = SideOfNeighbour(unit, st.prev), cn = SideOfNeighbour(unit, st.next);
    if (cp == -2 || cn == -2) Fail(10, kForePointText, 10);
    const int hp = WiderThanPrevious(unit, st.prev, cp);
    if (st.next >= 0) {
        const int r = RowRelation(unit, st.next, cn);
        // Aims the last row at the end where the next unit meets this one: A for relations 1 and
        // 4, otherwise B. With relation 2 and 6 rows f is 1, the rows run 1, 0, 1, 0, 1, 0, and
        // the last ends on B.
        const int f = r == 1 || r == 4 ? 0 : 1;
        const int rows = nested ? CountUnitRows(unit) : RowCountOf(unit);
        m_nRowDir = rows % 2 == 0 ? f : 1 - f;
    }
    int c = 0;
    // A component of one unit has to choose its starting side: 2 begins at the first row, 1 at the
    // last. An entry at 10 with the exit at 50 gives 2; on equal levels the nearer boundary row
    // decides, and a tie gives 1.
    if (st.unitCount == 1) {
        const int ye = st.route->entryCrossing.y, yx = st.route->exitCrossing.y;
        if (ye == yx)
            c = std::abs(m_pCrossings[u.a0].y - ye) < std::abs(m_pCrossings[u.a1].y - ye) ? 2 : 1;
        else
            c = ye < yx ? 2 : 1;
    }
    const int extra = extraRows;
    if (cp >= 0 && cn >= 0 && cp != cn) {
        // Entered on one side, left on the other.
        EnterBoundaryRow(unit, cp, st.arrival);
        RowsInside(unit, cp, nested);
        EmitBoundaryRow(unit, !cp);
    } else if (cp >= 0 && cn == cp) {
        // Entered and left on the same side: travel across first.
        TravelOnBoundaryRow(hp == 1 ? st.prev : unit, hp == 1 ? !cp : cp);
        // The unit's rows are laid on the way back from the far side, so the walk ends on the side
        // it came in by.
        TravelAcross(unit, cp, extra);
        if (OwnsBoundaryRow(unit, !cp))
            EmitBoundaryRow(unit, !cp);
        else
            m_nRowDir ^= 1;
        RowsInside(unit, !cp, nested);
        EmitBoundaryRow(unit, cp);
    } else if (cp < 0 && cn >= 0) {
        // The entry unit: leave towards the next unit's side.
        const int side = !cn;
        if (m_lock.tieInType) RecordTieIn(unit, *st.route, side);
        // A walk that has passed through other units does not start at the entry crossing.
        // Otherwise it travels from there to the end where the first row begins, b for direction
        // 1.
        if (!st.entered) {
            const int a = side ? u.a1 : u.a0, b = side ? u.b1 : u.b0;
            TravelInsideUnit(unit, st.route->entryIndex, m_nRowDir == 1 ? b : a);
        }
        if (OwnsBoundaryRow(unit, side)) EmitBoundaryRow(unit, side);
        RowsInside(unit, side, nested);
        EmitBoundaryRow(unit, !side);
    } else if (cp >= 0) {
        // The exit unit.
        if (m_lock.tieOffType) RecordTieOff(unit, *st.route, cp);
        // c is 0 when the component has several units, so the travel from the entry crossing is
        // skipped.
        ExitSweep(st, cp, hp, cp ? c == 1 : c == 2, nested);
    } else {
        const int fromLast = c == 1;
        if (m_lock.tieInType) RecordTieIn(unit, *st.route, fromLast);
        if (m_lock.tieOffType) RecordTieOff(unit, *st.route, fromLast);
        ExitSweep(st, fromLast, hp, 1, nested);
    }
    return m_nRowDir;
}

// ---------------------------------------------------------------------------
// Passing through a filled unit

void CRegionFillEngine::UnitRegionBackPoint(const UnitStep& st) {
    const int unit = st.unit;
    const int cp = SideOfNeighbour(unit, st.prev), cn = SideOfNeighbour(unit, st.next);
    if (cp == -2 || cn == -2) Fail(9, kBackPointText, 9);
    const int hp = WiderThanPrevious(unit, st.prev, cp);
    const int hn = WiderThanPrevious(unit, st.next, cn);
    // The leaving row gets no point of its own when this unit is at least as wide as the next, or
    // when the next is the one to be filled.
    const bool leaveRow = !(hn == 1 || st.flag);
    if (cp >= 0 && cn == cp) {
        if (hp == 1) TravelOnBoundaryRow(st.prev, !cp);
        // Leaving by the side of entry takes one point just inside; a unit without interior rows
        // uses its far row instead.
        if (!TravelNextToBoundaryRow(unit, cp)) TravelOnBoundaryRow(unit, !cp);
    } else if (cp >= 0 && cn >= 0) {
        if (hp == 0 && st.arrival == 0) TravelOnBoundaryRow(unit, cp);
        TravelAcross(unit, cp, 0);
        if (leaveRow) TravelOnBoundaryRow(unit, cn);
    } else if (cp >= 0) {
        if (m_nUnitCount == 1 && m_lock.tieInType) RecordTieIn(unit, *st.route, cp);
        if (m_lock.tieOffType) RecordTieOff(unit, *st.route, cp);
        TravelAcross(unit, cp, 0);
    } else if (cn >= 0) {
        if (m_lock.tieInType) RecordTieIn(unit, *st.route, !cn);
        const UnitRegion& u = m_pUnits[unit];
        TravelInsideUnit(unit, st.route->entryIndex, cn ? u.a1 : u.a0);
        if (leaveRow) TravelOnBoundaryRow(unit, cn);
    }
}

// ---------------------------------------------------------------------------
// One component

void CRegionFillEngine::PassThrough(const int* path, int first, int end, const ComponentRoute& route,
                                    const int* list, int target, int firstArrival) {
    // path holds positions in list, which MapIndex turns into unit numbers; flag compares
    // positions, so target must be one too. The loop reads path[k + 1], so end has to stop short
    // of the last entry.
    for (int k = first; k < end; ++k) {
        UnitStep st = {};
        st.prev = k > 0 ? MapIndex(list, path[k - 1]) : -1;
        st.arrival = k == first ? firstArrival : 0;
        st.unit = MapIndex(list, path[k]);
        st.next = MapIndex(list, path[k + 1]);
        st.flag = path[k + 1] == target;
        st.route = &route;
        st.entered = 1;
        UnitRegionBackPoint(st);
    }
}

// Travels from the entry to the first unit of the order if they differ, then fills unit by unit.
// prev, arrival and entered record how the walk reached the unit about to be filled.
void CRegionFillEngine::WalkComponent(const ComponentRoute& route, bool firstRoute) {
    m_nCurUnit = m_nFirstLevel = m_nLastLevel = -1;
    m_nLastRowDir = m_nLastRowA = m_nLastRowB = -1;
    m_nRowDir = 0;
    if (m_lock.tieInType == 0) AddEdgePoint(route.start.x, route.start.y);
    if (route.entryCrossing.x != route.start.x || route.entryCrossing.y != route.start.y)
        AppendOutput(route.entryCrossing.x, route.entryCrossing.y, kTravelMark);
    m_tieOff.done = 0;
    if (firstRoute) m_tieIn.done = 0;
    const int n = route.unitCount;
    const int* list = route.units;
    for (int i = 0; i < n; ++i) m_pUnits[MapIndex(list, i)].visited = 0;
    char* tempTop = GetTempTop();
    int* path = static_cast<int*>(AllocTemp(static_cast<std::uint32_t>(n + 1), sizeof(int)));
    int prev = -1, arrival = 0, entered = 0;
    const int* order = route.order;
    if (route.entryUnit != order[0]) {
        const int length = FindPath(n, list, route.entryUnit, order[0], path, false);
        if (length < 2) Fail(9, kBackPointText, 9);
        // With path 4, 2, 7 the units at 4 and 2 are passed, and 2 becomes prev for the fill of 7.
        // A direct path of two entries gets target -1, which leaves flag unset.
        PassThrough(path, 0, length - 1, route, list, length < 3 ? -1 : order[0], 0);
        prev = MapIndex(list, path[length - 2]);
        entered = 1;
    }
    for (int i = 0; i < n; ++i) {
        UnitStep st = {};
        st.prev = prev;
        st.arrival = arrival;
        st.unit = MapIndex(list, order[i]);
        st.unitCount = n;
        st.route = &route;
        st.entered = entered;
        st.next = -1;
        if (i + 1 < n) {
            const int length = FindPath(n, list, order[i], order[i + 1], path, true);
            if (length < 0) Fail(10, kForePointText, 10);
            m_pUnits[st.unit].visited = 1;
            // The next unit is the first step of the path, which need not be the next in the
            // order.
            st.next = MapIndex(list, path[1]);
            st.flag = length < 3;
            CallForePoint(st);
            if (length >= 3) {
                // With path 3, 1, 5, 8 the units at 1 and 5 are passed. Only the first of them
                // follows straight on the fill, and 5 becomes prev for the fill of 8.
                PassThrough(path, 1, length - 1, route, list, order[i + 1], 1);
                prev = MapIndex(list, path[length - 2]);
                arrival = 0;
            } else {
                prev = st.unit;
                arrival = 1;
            }
        } else {
            CallForePoint(st);
        }
        entered = 1;
    }
    m_nOutCount = m_nOutUsed;
    SetTempTop(tempTop);
}

void CRegionFillEngine::WalkRoutes() {
    // Output starts empty and the components append to it in turn; the first one alone resets the
    // tie-in.
    m_pOutPoints = nullptr;
    m_nOutUsed = 0;
    switch (m_nUnderlayMode) {
    case 1: UnderlayGrid(); break;
    case 2: UnderlayEdge(); break;
    case 3: UnderlayWrap(); break;
    case 4: UnderlayWrapEdge(); break;
    case 5: UnderlayGridEdge(); break;
    default:
        for (int k = 0; k < m_nComponentCount; ++k) WalkComponent(m_pComponents[k], k == 0);
        break;
    }
    m_nOutCount = m_nOutUsed;
}
