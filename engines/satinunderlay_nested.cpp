// The underlays that lay a loose nested satin column between two inset
// lines (zigzag, cross, their combinations with the double edge, and the
// mesh), with the slant helpers of the cross types.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engines/enginegeom.h"
#include "engines/satinengine.h"

using namespace engine;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kSlant = kPi * 0.16666666666666669;  // 30 degrees
constexpr double kNestedMergeRatio = 0.2;
constexpr double kNestedCornerAngle = kPi / 180.0 * 18.0;
constexpr double kDeepShare = 1.0 / 8.0;  // of the last rung the deeper inset adds at most
constexpr double kDeepMinSteps = 2.0;     // or this many minimum stitches

// The coordinates are subtracted as doubles, so a distant pair of points cannot overflow the
// integer type.
double Len(const POINT& a, const POINT& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }
bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
POINT* Top(const EngineArena& arena) { return static_cast<POINT*>(arena.GetTop()); }
POINT Toward(const POINT& p, const POINT& q, double r) { return CSatinEngine::SegmentPointAtDistance(p, q, r, 0); }
}  // namespace

// ---- nested columns ----

int CSatinEngine::NestedColumn(const POINT* line1, int count1, const POINT* line2, int count2,
                               const UnderlayParams& underlay, int staggered, const NodePair* crossLines,
                               int crossCount, bool dropLast) {
    if (!line1 || !line2 || count1 < 2 || count2 < 2) return 0;
    char* const tempMark = GetTempTop();
    auto* points = static_cast<EnginePoint*>(
        AllocTemp(static_cast<std::uint32_t>(count1) + static_cast<std::uint32_t>(count2), sizeof(EnginePoint)));
    CopyWithCodes(line1, points, count1, 0, 0);
    CopyWithCodes(line2, points + count1, count2, 0, 0);
    SatinPart parts[2];
    parts[0].count = count1;
    parts[0].kind = kSatinRailA;
    parts[1].count = count2;
    parts[1].kind = kSatinRailB;
    SatinEngineInput in;
    in.lockStitch = TieRequest{0, 0, 0.0, 0};
    in.underlay = UnderlayParams{};
    // Type 0 matches none of the underlay cases in GenerateUnderlay, so a nested column does not
    // nest another one inside itself.
    in.underlay.type = 0;
    in.startPoint = line1[0];
    in.endPoint = line2[count2 - 1];
    in.staggered = staggered;
    in.spacingTolerance = 0;
    in.rungMode = 1;
    in.endMergeRatio = kNestedMergeRatio;
    in.crossLines = crossLines;
    in.crossLineCount = crossCount;
    in.spacing = underlay.density;
    in.minStitchLength = m_dMinStep;
    in.maxStitchLength = m_dMaxStep;
    in.repeatCount = 1;
    in.cornerAngle = kNestedCornerAngle;
    int m = 0;
    const POINT* out = nullptr;
    {
        // The nested column works in this engine's free low space with its
        // own recovery: a failure there yields nothing here.
        CSatinEngine nested;
        // The free size is read after the points are parked on the temp side, so the room lent to
        // the nested engine leaves them out. It is capped because SetInputs takes an int.
        const int room = static_cast<int>(std::min<std::size_t>(GetFreeSize(), INT_MAX));
        nested.SetInputs(points, parts, 2, in, GetTop(), room);
        out = nested.Generate(m);
    }
    // The nested run is over, so its input can go. Its output still lies in low memory that this
    // arena has not allocated yet, so nothing may be appended before the Alloc below claims it.
    SetTempTop(tempMark);
    // With dropLast a result of a single point leaves nothing to keep, and the function returns 0.
    const int keep = dropLast ? m - 1 : m;
    if (!out || keep <= 0) return 0;
    POINT* got = static_cast<POINT*>(Alloc(static_cast<std::uint32_t>(keep), sizeof(POINT)));
    // The output may begin a little above the claimed block and overlap it, so this has to be
    // memmove and not memcpy.
    if (got != out) std::memmove(got, out, static_cast<std::size_t>(keep) * sizeof(POINT));
    // A lone point has no segment to divide into steps.
    if (keep == 1) return 1;
    return RunChainFrom(got, underlay.step, 1);
}

int CSatinEngine::ZigzagBetween(const POINT* line1, int count1, const POINT* line2, int count2,
                                const UnderlayParams& underlay) {
    // The zigzag follows the column's own cross lines, staggered, and drops the nested column's
    // last point. The cross types pass slanted lines, no stagger, and keep that point.
    return NestedColumn(line1, count1, line2, count2, underlay, 1, m_pCrossLines, m_nCrossLines, true);
}

int CSatinEngine::CrossBetween(const POINT* line1, int count1, const POINT* line2, int count2,
                               const UnderlayParams& underlay, double shiftA, double shiftB) {
    // Checked here as well as in NestedColumn, so that no slanted lines are built for a column
    // that cannot be laid.
    if (count1 < 2 || count2 < 2) return 0;
    char* const tempMark = GetTempTop();
    int lines = 0;
    NodePair* slanted = SlantedCrossLines(shiftA, shiftB, lines);
    const std::size_t bytes = static_cast<std::size_t>(lines) * sizeof(NodePair);
    // The slanted lines are built at the low top, which the nested engine needs as its work space,
    // so they are moved to the temp side first. They must stay there until NestedColumn returns,
    // and are released after it.
    const NodePair* parked = lines > 0 ? static_cast<const NodePair*>(MoveToTemp(slanted, bytes)) : nullptr;
    const int n = NestedColumn(line1, count1, line2, count2, underlay, 0, parked, lines, false);
    SetTempTop(tempMark);
    return n;
}

// Walks from start, backwards for a negative distance, and returns the first vertex at which the
// summed length reaches the distance. With vertices 10 apart, start 3 and distance 25, the sums
// are 10, 20 and 30, giving index 6. Running off the polyline gives -1.
int CSatinEngine::RailIndexAtDistance(const POINT* polyline, int count, int start, double distance) {
    if (!polyline || start < 0 || start >= count) return -1;
    if (std::fabs(distance) < 1.0) return start;
    if (distance == 1.0 || distance == -1.0) return -1;
    const int dir = distance > 0.0 ? 1 : -1;
    const double want = std::fabs(distance);
    double sum = 0.0;
    for (int i = start + dir; i >= 0 && i < count; i += dir) {
        sum += Len(polyline[i - dir], polyline[i]);
        if (sum >= want) return i;
    }
    return -1;
}

NodePair* CSatinEngine::SlantedCrossLines(double shiftA, double shiftB, int& count) {
    count = 0;
    // An empty allocation marks where the array begins. The pairs are then claimed one at a time
    // and form an array because nothing else is allocated between them.
    auto* out = static_cast<NodePair*>(Alloc(0, sizeof(NodePair)));
    if (!m_pRail1 || !m_pRail2 || !m_pSection1 || !m_pSection2) return out;
    // Rail A of the rungs is the second flattened rail once they were swapped.
    const POINT* railA = m_bRailsSwapped ? m_pRail2 : m_pRail1;
    const POINT* railB = m_bRailsSwapped ? m_pRail1 : m_pRail2;
    const int nA = m_bRailsSwapped ? m_nRail2 : m_nRail1;
    const int nB = m_bRailsSwapped ? m_nRail1 : m_nRail2;
    const int* sectA = m_bRailsSwapped ? m_pSection2 : m_pSection1;
    const int* sectB = m_bRailsSwapped ? m_pSection1 : m_pSection2;
    // The first and last sections are left out: with 5 sections, 1 to 3 are shifted.
    for (int i = 1; i < m_nSections - 1; ++i) {
        const int ia = RailIndexAtDistance(railA, nA, sectA[i], shiftA);
        const int ib = RailIndexAtDistance(railB, nB, sectB[i], shiftB);
        // A line whose shifted foot would fall off either rail is dropped, so count can be less
        // than the number of inner sections.
        if (ia < 0 || ib < 0) continue;
        NodePair* p = static_cast<NodePair*>(Alloc(1, sizeof(NodePair)));
        *p = NodePair{railA[ia].x, railA[ia].y, railB[ib].x, railB[ib].y, -1, -1, -1, -1};
        ++count;
    }
    return out;
}

// Follows one rail's inset line from near a column end until the line to the opposite inset point
// d0 leans by more than angle. Returns the crossing, and in index the rung at the far end of the
// segment that holds it, from which callers continue their inset line.
POINT CSatinEngine::FindInsetCrossing(double t, int fromEnd, int sideB, double angle, double r, int& index) {
    const int n = m_nPairs;
    const POINT* a = m_pPairs1;
    const POINT* b = m_pPairs2;
    const POINT pa = fromEnd ? LerpPoint(a[n - 2], a[n - 1], t) : LerpPoint(a[0], a[1], t);
    const POINT pb = fromEnd ? LerpPoint(b[n - 2], b[n - 1], t) : LerpPoint(b[0], b[1], t);
    const POINT c0 = sideB ? Toward(pb, pa, r) : Toward(pa, pb, r);
    const POINT d0 = sideB ? Toward(pa, pb, r) : Toward(pb, pa, r);
    POINT prev = c0, inset = c0;
    const int step = fromEnd ? -1 : 1;
    for (int i = fromEnd ? n - 2 : 1; i >= 0 && i < n; i += step) {
        inset = sideB ? Toward(b[i], a[i], r) : Toward(a[i], b[i], r);
        // A point equal to c0 gives no direction to measure an angle from, so it is passed over
        // and prev stays where it was.
        if (Same(inset, c0)) continue;
        POINT cross[2];
        if (AngleBetween(c0, inset, d0) > angle && FindRungSidePoints(d0, c0, prev, inset, angle, cross) > 0) {
            index = i;
            return cross[0];
        }
        prev = inset;
    }
    // No crossing was found, so the result is the last inset point walked and index is the far end
    // rung. Callers then see that no inner rungs remain: index 0 fails their test i > 0, and n - 1
    // fails i <= n - 2.
    index = fromEnd ? 0 : n - 1;
    return inset;
}

// Measures the inset line between a column end and p, where index is the value FindInsetCrossing
// returned with p. With 10 pairs, index 6 from the end sums p, 7, 8, 9; index 3 from the start
// sums 0, 1, 2, p.
double CSatinEngine::InsetLineLength(const POINT& p, int fromEnd, int sideB, double r, int index) const {
    const int n = m_nPairs;
    auto inset = [&](int c) {
        return sideB ? Toward(m_pPairs2[c], m_pPairs1[c], r) : Toward(m_pPairs1[c], m_pPairs2[c], r);
    };
    double sum = 0.0;
    if (fromEnd) {
        // No rung lies between p and the column's end, so the length counts as zero.
        if (index + 1 >= n) return 0.0;
        POINT prev = p;
        for (int c = std::max(index + 1, 0); c < n; ++c) {
            sum += Len(prev, inset(c));
            prev = inset(c);
        }
        return sum;
    }
    POINT prev = inset(0);
    for (int c = 1; c < std::min(index, n); ++c) {
        sum += Len(prev, inset(c));
        prev = inset(c);
    }
    return sum + Len(prev, p);
}

void CSatinEngine::SlantShifts(double& shiftA, double& shiftB) {
    int i3 = 0, i4 = 0;
    const POINT x3 = FindInsetCrossing(0.75, 1, 0, kSlant, 0.0, i3);
    const POINT x4 = FindInsetCrossing(0.25, 0, 1, kSlant, 0.0, i4);
    // The crossings are taken on the rails themselves, with inset 0, because the shifts are walked
    // along the rails. Opposite signs produce the slant: with shifts of -50 and 60, a cross line
    // moves 50 back on rail A and 60 forward on rail B.
    shiftA = -InsetLineLength(x3, 1, 0, 0.0, i3);
    shiftB = InsetLineLength(x4, 0, 1, 0.0, i4);
}

int CSatinEngine::NestedBetween(const InsetLine& line1, const InsetLine& line2, double r, const UnderlayParams& u,
                                bool cross, double shiftA, double shiftB) {
    // Both lines are built at the low top, then parked for the nested column.
    POINT* start = Top(*this);
    auto build = [&](const InsetLine& line) {
        AppendPoint(line.first);
        // With 6 pairs a full line is its first point, rungs 4 to 1 and its last point. With 2
        // pairs the flag is off and the two end points remain, which is the least NestedColumn
        // accepts.
        ChainInset(line.from, line.to, r, line.fromB, line.when);
        AppendPoint(line.last);
    };
    build(line1);
    const int count1 = static_cast<int>(Top(*this) - start);
    build(line2);
    const int total = static_cast<int>(Top(*this) - start);
    char* const tempMark = GetTempTop();
    const std::size_t bytes = static_cast<std::size_t>(total) * sizeof(POINT);
    const POINT* lines = static_cast<const POINT*>(MoveToTemp(start, bytes));
    const int count2 = total - count1;
    const int n = cross ? CrossBetween(lines, count1, lines + count1, count2, u, shiftA, shiftB)
                        : ZigzagBetween(lines, count1, lines + count1, count2, u);
    SetTempTop(tempMark);
    return n;
}

// ---- the five types ----

namespace {
// The points every nested type reads off the column's two end stretches.
struct EndPoints {
    POINT a1, b1;  // quarter points of the first stretch on rails A and B
    POINT a3, b3;  // three-quarter points of the last stretch
    double d2;     // the deeper inset of the combined types
};

// Needs at least two pairs, which the underlay methods check first. With exactly two, the first
// and last stretch are the same one: on a rail running from 0 to 100 the points fall at 25 and 75.
EndPoints ColumnEnds(const POINT* a, const POINT* b, int n, double deep) {
    EndPoints e;
    e.a1 = CSatinEngine::LerpPoint(a[0], a[1], 0.25);
    e.b1 = CSatinEngine::LerpPoint(b[0], b[1], 0.25);
    e.a3 = CSatinEngine::LerpPoint(a[n - 2], a[n - 1], 0.75);
    e.b3 = CSatinEngine::LerpPoint(b[n - 2], b[n - 1], 0.75);
    e.d2 = deep;
    return e;
}
}  // namespace

double CSatinEngine::DeeperInset(double inset) const {
    const int last = m_nPairs - 1;
    // With a last rung of 400 and a minimum stitch of 10, an eighth is 50 and two stitches are 20,
    // so an inset of 15 becomes 35. A last rung of 80 adds 10 and gives 25.
    return inset + std::min(Len(m_pPairs1[last], m_pPairs2[last]) * kDeepShare, kDeepMinSteps * m_dMinStep);
}

void CSatinEngine::ZigzagUnderlay(ColumnPlan& plan, const UnderlayParams& u) {
    const int n = m_nPairs;
    if (n < 2) return;
    const EndPoints e = ColumnEnds(m_pPairs1, m_pPairs2, n, DeeperInset(u.inset));
    const double d = u.inset;
    const POINT ieA = Toward(e.a3, e.b3, d), ieB = Toward(e.b3, e.a3, d);
    const POINT isA = Toward(e.a1, e.b1, d), isB = Toward(e.b1, e.a1, d);
    const UnderlayStart st = BeginUnderlay(plan, 0.25, 1, 0.25, LerpPoint(e.a1, e.b1, 0.25));
    FirstLeg(st, 0.25, LerpPoint(e.a3, e.b3, 0.25), u.step);
    // Both lines are listed from the end to the start, because the first leg has just reached the
    // far end and the zigzag has to lead back.
    NestedBetween({ieB, n - 2, 1, n > 2, 1, isB}, {ieA, n - 2, 1, n > 2, 0, isA}, d, u, false);
    EndUnderlay(plan, u, st, Len(isB, m_pPairs2[0]) > m_dMinStep);
}

void CSatinEngine::CrossUnderlay(ColumnPlan& plan, const UnderlayParams& u) {
    const int n = m_nPairs;
    if (n < 2) return;
    const EndPoints e = ColumnEnds(m_pPairs1, m_pPairs2, n, DeeperInset(u.inset));
    const double d = u.inset;
    const POINT ieB = Toward(e.b3, e.a3, d), isA = Toward(e.a1, e.b1, d);
    POINT ms = LerpPoint(e.a1, e.b1, 0.5);
    const UnderlayStart st = BeginUnderlay(plan, 0.25, 1, 0.75, LerpPoint(e.a1, e.b1, 0.75));
    // With the entry travel the first leg runs on the quarter line.
    const double t = st.fromTravel ? 0.25 : 0.75;
    // The feet are filled in by BeginUnderlay, so this has to follow it. A natural column with an
    // entry travel closes on the quarter point of those feet instead of the middle of the first
    // stretch.
    if (st.fromTravel && !st.planned) ms = LerpPoint(st.footA, st.footB, 0.25);
    FirstLeg(st, t, LerpPoint(e.a3, e.b3, t), u.step);
    AppendPoint(LerpPoint(e.a3, e.b3, 0.5));
    int i1 = 0, i2 = 0;
    const POINT x1 = FindInsetCrossing(0.75, 1, 0, kSlant, d, i1);
    const POINT x2 = FindInsetCrossing(0.25, 0, 1, kSlant, d, i2);
    double shiftA = 0.0, shiftB = 0.0;
    SlantShifts(shiftA, shiftB);
    NestedBetween({x1, i1, 1, i1 > 0, 0, isA}, {ieB, n - 2, i2, i2 <= n - 2, 1, x2}, d, u, true, shiftA, shiftB);
    AppendPoint(ms);
    EndUnderlay(plan, u, st, Len(ms, m_pPairs2[0]) > m_dMinStep);
}

// Out along rail B's inset line, through the start hook, back along rail A's.
void CSatinEngine::EdgePair(const POINT& ieB, const POINT& isB, const POINT& isA, const POINT& ieA, double d,
                            double step, const POINT& hook) {
    const int n = m_nPairs;
    POINT* chain = ChainStart(ieB);
    ChainInset(n - 2, 1, d, 1, n > 2);
    AppendPoint(isB);
    RunChainFrom(chain, step);
    AppendPoint(hook);
    chain = ChainStart(isA);
    ChainInset(1, n - 2, d, 0, n > 2);
    AppendPoint(ieA);
    RunChainFrom(chain, step);
}

void CSatinEngine::ZigzagEdgeUnderlay(ColumnPlan& plan, const UnderlayParams& u) {
    const int n = m_nPairs;
    if (n < 2) return;
    const POINT* a = m_pPairs1;
    const POINT* b = m_pPairs2;
    const EndPoints e = ColumnEnds(a, b, n, DeeperInset(u.inset));
    const double d = u.inset, d2 = e.d2;
    const POINT ieA = Toward(e.a3, e.b3, d), ieB = Toward(e.b3, e.a3, d);
    const POINT isA = Toward(e.a1, e.b1, d), isB = Toward(e.b1, e.a1, d);
    // The nested lines use the deeper inset and reach the outermost rungs, while the edge lines
    // stop at the quarter points of the end stretches.
    const POINT jeA = Toward(a[n - 1], b[n - 1], d2), jeB = Toward(b[n - 1], a[n - 1], d2);
    const POINT jsA = Toward(a[0], b[0], d2), jsB = Toward(b[0], a[0], d2);
    const UnderlayStart st = BeginUnderlay(plan, 0.75, 1, 0.25, LerpPoint(e.a1, e.b1, 0.75));
    FirstLeg(st, 0.75, LerpPoint(e.a3, e.b3, 0.75), u.step);
    EdgePair(ieB, isB, isA, ieA, d, u.step, Hook(isA, isB, CornerAtStart()));
    NestedBetween({jeB, n - 2, 1, n > 2, 1, jsB}, {jeA, n - 2, 1, n > 2, 0, jsA}, d2, u, false);
    EndUnderlay(plan, u, st, Len(jsB, b[0]) > m_dMinStep);
}

void CSatinEngine::CrossEdgeUnderlay(ColumnPlan& plan, const UnderlayParams& u) {
    const int n = m_nPairs;
    if (n < 2) return;
    const EndPoints e = ColumnEnds(m_pPairs1, m_pPairs2, n, DeeperInset(u.inset));
    const double d = u.inset, d2 = e.d2;
    const bool travel = m_lockParams.tieInType == 1;
    // The first leg keeps to the line on which BeginUnderlay leaves the start point: three
    // quarters after an entry travel, one quarter otherwise. The end point is needed before that
    // call, so the tie-in type is read directly.
    const double f = travel ? 0.75 : 0.25;
    const POINT qe = LerpPoint(e.a3, e.b3, f);
    const POINT ieA = Toward(e.a3, e.b3, d), ieB = Toward(e.b3, e.a3, d);
    const POINT isA = Toward(e.a1, e.b1, d), isB = Toward(e.b1, e.a1, d);
    const POINT keB = Toward(e.b3, e.a3, d2), ksA = Toward(e.a1, e.b1, d2);
    int i1 = 0, i2 = 0;
    const POINT x1 = FindInsetCrossing(0.75, 1, 0, kSlant, d2, i1);
    const POINT x2 = FindInsetCrossing(0.25, 0, 1, kSlant, d2, i2);
    double shiftA = 0.0, shiftB = 0.0;
    SlantShifts(shiftA, shiftB);
    const UnderlayStart st = BeginUnderlay(plan, 0.75, 1, 0.25, LerpPoint(e.a1, e.b1, 0.25));
    FirstLeg(st, f, qe, u.step);
    // From the quarter line the path still has to cross to rail B's side, and the hook leads it
    // there. After an entry travel the leg already ends on that side.
    if (!travel) AppendPoint(Hook(qe, keB, CornerAtEnd()));
    EdgePair(ieB, isB, isA, ieA, d, u.step, Hook(isA, isB, CornerAtStart()));
    // The edges finish beside rail A at the end; the path goes through the middle before the
    // nested column starts.
    AppendPoint(MidpointRounded(e.a3, e.b3));
    NestedBetween({x1, i1, 1, i1 > 0, 0, ksA}, {keB, n - 2, i2, i2 <= n - 2, 1, x2}, d2, u, true, shiftA, shiftB);
    const POINT ms = MidpointRounded(e.a1, e.b1);
    AppendPoint(ms);
    EndUnderlay(plan, u, st, Len(ms, m_pPairs1[0]) < m_dMinStep);
}

void CSatinEngine::MeshUnderlay(ColumnPlan& plan, const UnderlayParams& u) {
    const int n = m_nPairs;
    if (n < 2) return;
    const EndPoints e = ColumnEnds(m_pPairs1, m_pPairs2, n, DeeperInset(u.inset));
    const double d = u.inset, d2 = e.d2;
    const POINT q3e = LerpPoint(e.a3, e.b3, 0.75), q3s = LerpPoint(e.a1, e.b1, 0.75);
    const POINT keB = Toward(e.b3, e.a3, d2), ieA = Toward(e.a3, e.b3, d);
    const POINT isB = Toward(e.b1, e.a1, d), ksA = Toward(e.a1, e.b1, d2);
    const POINT me = MidpointRounded(e.a3, e.b3), ms = MidpointRounded(e.a1, e.b1);
    int i1 = 0, i2 = 0, i3 = 0, i4 = 0, i7 = 0, i8 = 0;
    const POINT x1 = FindInsetCrossing(0.75, 1, 0, kSlant, d2, i1);
    const POINT x2 = FindInsetCrossing(0.25, 0, 1, kSlant, d2, i2);
    double shiftA1 = 0.0, shiftB1 = 0.0;
    SlantShifts(shiftA1, shiftB1);
    // The second slant is the mirror image of the first.
    const POINT x5 = FindInsetCrossing(0.25, 0, 0, kSlant, d, i3);
    const POINT x6 = FindInsetCrossing(0.75, 1, 1, kSlant, d, i4);
    const POINT x7 = FindInsetCrossing(0.25, 0, 0, kSlant, 0.0, i7);
    const POINT x8 = FindInsetCrossing(0.75, 1, 1, kSlant, 0.0, i8);
    // The signs are the reverse of those from SlantShifts: rail A's feet now move forward and rail
    // B's move back, so these cross lines lean against the first set.
    const double shiftA2 = InsetLineLength(x7, 0, 0, 0.0, i7);
    const double shiftB2 = -InsetLineLength(x8, 1, 1, 0.0, i8);
    const UnderlayStart st = BeginUnderlay(plan, 0.75, 1, 0.25, q3s);
    // Four passes follow one another: out on the three-quarter line, back with the first slant,
    // out with the second, and back on the three-quarter line. Each has to start at the end where
    // the one before it stopped, and the middle points me and ms join them.
    FirstLeg(st, 0.75, q3e, u.step);
    AppendPoint(me);
    NestedBetween({x1, i1, 1, i1 > 0, 0, ksA}, {keB, n - 2, i2, i2 <= n - 2, 1, x2}, d2, u, true, shiftA1, shiftB1);
    AppendPoint(ms);
    // This column runs from start to end, so its lines are listed the other way round from the
    // first. It uses the plain inset, the first one the deeper inset.
    NestedBetween({x5, i3, n - 2, i3 <= n - 2, 0, ieA}, {isB, 1, i4, i4 > 0, 1, x6}, d, u, true, shiftA2, shiftB2);
    AppendPoint(me);
    POINT* chain = ChainStart(q3e);
    ChainFrac(n - 2, 1, 0.75, n > 2);
    AppendPoint(q3s);
    RunChainFrom(chain, u.step);
    // The path ends on the three-quarter line, and the rails are asked to be exchanged when that
    // point is within a minimum stitch of rail A's start.
    EndUnderlay(plan, u, st, Len(q3s, m_pPairs1[0]) < m_dMinStep);
}
