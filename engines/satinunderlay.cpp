// The satin underlays: the dispatch, the start and end every underlay
// shares, and the single-edge and double-edge legs. Runs are built at the
// arena's low top: the before run first, then the middle and after runs.
#include <algorithm>
#include <cmath>

#include "engines/enginegeom.h"
#include "engines/satinengine.h"

using namespace engine;

namespace {
constexpr double kPi = 3.14159265358979323846;
// The two angles lie 10 degrees to either side of the segment and share a cosine of about 0.985,
// so a hook bends by the same amount whichever way it turns.
constexpr double kHookWide = kPi * 1.9444444444444444;  // 350 degrees
constexpr double kHookNarrow = kPi * 0.05555555555555556;  // 10 degrees
constexpr double kHookFlat = 1.25;

double Len(const POINT& a, const POINT& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }
bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
POINT* Top(const EngineArena& arena) { return static_cast<POINT*>(arena.GetTop()); }
}  // namespace

void CSatinEngine::ResetUnderlayRuns() {
    // The lower bound keeps a column with no pairs at rung 0 instead of -1. With 10 pairs both
    // middle rungs start at 9 and keep that value unless FinishUnderlayRuns sets them.
    const int last = std::max(m_nPairs - 1, 0);
    m_runs = SatinUnderlayRuns{};
    m_runs.middleRung = m_runs.middleEndRung = last;
}

void CSatinEngine::GenerateUnderlay(ColumnPlan& plan, const UnderlayParams& underlay) {
    // The reset comes before the guard, so a column without rails or pairs leaves fresh runs and
    // not those of an earlier call.
    ResetUnderlayRuns();
    if (!m_pPairs1 || !m_pPairs2 || m_nPairs < 1) return;
    switch (underlay.type) {
    case 1: SingleEdgeUnderlay(plan, underlay); break;
    case 2: DoubleEdgeUnderlay(plan, underlay); break;
    case 3: ZigzagUnderlay(plan, underlay); break;
    case 4: CrossUnderlay(plan, underlay); break;
    case 5: ZigzagEdgeUnderlay(plan, underlay); break;
    case 6: CrossEdgeUnderlay(plan, underlay); break;
    case 7: MeshUnderlay(plan, underlay); break;
    default: BuildColumnEnds(plan, m_lockParams); break;
    }
    m_pRunBase = nullptr;
    // FinishUnderlayRuns may already have swapped the rails, and then this second swap undoes the
    // first. Called with reverse set and end rail 0, it flips the end rail to 1, swaps, and sets
    // m_runs.reverse, so the rails end as they began; with end rail 1 they stay swapped once.
    if (m_runs.reverse) SwapRails();
}

POINT CSatinEngine::Hook(const POINT& p, const POINT& q, double corner) {
    const double theta = corner >= kPi ? kHookWide : kHookNarrow;
    const double c = std::cos(theta);
    const double h = c == 0.0 ? Len(p, q) / 2.0 * kHookFlat : Len(p, q) / 2.0 / std::fabs(c);
    return PolarPoint(p.x, p.y, theta + SegmentAngleInt(p.x, p.y, q.x, q.y), h);
}

// The corner is taken at rail A's first point, between the first rung and rail A's onward
// direction. The rail point comes from a search, since neighbouring rungs may share a rail point
// and would then give no direction.
double CSatinEngine::CornerAtStart() const {
    const int j = NextDistinctRailIndex(0, 0, m_nPairs, 0);
    return RungAngleDelta(m_pPairs2[0], m_pPairs1[j], m_pPairs1[0], 1);
}

double CSatinEngine::CornerAtEnd() const {
    const int last = m_nPairs - 1;
    const int j = NextDistinctRailIndex(1, 0, m_nPairs, last);
    return RungAngleDelta(m_pPairs2[last], m_pPairs1[j], m_pPairs1[last], 1);
}

// The top has to be read before the append moves it. The returned pointer marks where the chain
// begins and is later handed to RunChainFrom.
POINT* CSatinEngine::ChainStart(const POINT& p) {
    POINT* chain = Top(*this);
    AppendPoint(p);
    return chain;
}

// Callers also pass descending ranges, such as n - 2 down to 1, so a crossed range cannot stand
// for an empty one. With n = 2 the inner range 1 to n - 2 would read 1 to 0; the flag says that
// there are no inner rungs.
void CSatinEngine::ChainFrac(int first, int last, double t, bool when) {
    int rows = 0;
    if (when) RungPointsAtFraction(first, last, t, 0, rows);
}

void CSatinEngine::ChainInset(int first, int last, double r, int fromB, bool when) {
    int rows = 0;
    if (when) RungPointsAtInset(first, last, r, 0, fromB, 1, rows);
}

// The common start: the entry point, then the entry travel (tie-in kind 1),
// or the tie-in stitches and the start point C of a planned column.
CSatinEngine::UnderlayStart CSatinEngine::BeginUnderlay(ColumnPlan& plan, double t, int kStep, double feetT,
                                                        const POINT& naturalC) {
    UnderlayStart s;
    const int n = m_nPairs;
    s.planned = plan.planned != 0;
    m_runs.before = m_pRunBase = Top(*this);
    AppendPoint(plan.entry);
    const int kind = m_lockParams.tieInType;
    if (kind == 1) {
        // Side 1 needs a planned column that is entered on side 1; a natural column uses side 0.
        const int side = s.planned && plan.entrySide == 1 ? 1 : 0;
        // This call also fills in the feet, the start point and the rung index of s. The feet are
        // set on this path alone, so callers check fromTravel before they use them.
        TieInAlongColumn(plan, m_lockParams, s.footA, s.footB, s.c, t, s.k, 0, side);
        s.fromTravel = true;
        return s;
    }
    if (!s.planned) {
        TieAcrossRung(plan, m_lockParams);
        s.c = naturalC;
        s.k = 1;
        return s;
    }
    int k = std::clamp(plan.entryNeighbour, 0, n - 1);
    // The start rung moves one further in the direction of the leg that follows, so that the leg
    // does not begin by stepping back. With 10 pairs, neighbour 3, forward 1 and kStep 1, k
    // becomes 4. The limits keep k between 0 and n - 1.
    if (kStep > 0 && plan.forward == 1 && k < n - 1) ++k;
    if (kStep < 0 && plan.forward == 0 && k > 1) --k;
    s.k = k;
    // The tie's last point is dropped because the start point C, appended below, takes its place.
    if (kind == 2 && TieAcrossRung(plan, m_lockParams) > 0) DropLastPoint(m_runs.before);
    s.c = kind == 0 ? LerpPoint(plan.startFootA, plan.startFootB, feetT) : RungAt(k, feetT);
    AppendPoint(s.c);
    return s;
}

void CSatinEngine::FirstLeg(const UnderlayStart& start, double t, const POINT& end, double step) {
    const int n = m_nPairs;
    POINT* chain = ChainStart(start.c);
    // With 6 pairs and k = 1 the chain is C, rungs 1 to 4, then the end point. A start on rung 0
    // or on the last rung goes straight to the end.
    ChainFrac(start.k, n - 2, t, start.k > 0 && start.k < n - 1);
    AppendPoint(end);
    // RunChainFrom is given the chain's beginning but no length, so the chain must be complete and
    // be the last thing at the low top.
    RunChainFrom(chain, step);
}

void CSatinEngine::EndUnderlay(ColumnPlan& plan, const UnderlayParams& underlay, const UnderlayStart& start,
                               int reverse) {
    // Counts are pointer differences up to the low top, so nothing but the run's own points may be
    // allocated there while a run is built. This count must be taken before the next run starts.
    m_runs.beforeCount = static_cast<int>(Top(*this) - m_runs.before);
    if (start.planned) {
        FinishUnderlayRuns(plan, underlay, reverse);
        return;
    }
    const int n = m_nPairs;
    const POINT lastB = m_pPairs2[n - 1];
    // A natural column gets no middle run; the middle fields keep their reset values.
    m_runs.reverse = reverse;
    m_runs.after = m_pRunBase = Top(*this);
    if (reverse) AppendPoint(lastB);
    if (m_lockParams.tieOffType != 0) TieOff(plan, m_lockParams);
    if (m_lockParams.tieOffType != 3 && !Same(plan.exit, lastB)) AppendPoint(plan.exit);
    m_runs.afterCount = static_cast<int>(Top(*this) - m_runs.after);
}

void CSatinEngine::FinishUnderlayRuns(ColumnPlan& plan, const UnderlayParams& underlay, int reverse) {
    const int n = m_nPairs;
    if (reverse) {
        // The end rail flips together with the swap, so the exit stays on the same physical rail.
        // Both must come before a and b are read below.
        plan.endRail = 1 - plan.endRail;
        SwapRails();
    }
    const POINT* a = m_pPairs1;
    const POINT* b = m_pPairs2;
    // An exit at the start of rail B is planned like any other: the cover
    // stops at the start, the middle run travels to the far end under the
    // cover still to come, and the cover comes back to end at the exit. (Made
    // natural, the column would end at its far end and the way back to the
    // exit would run straight across the fabric.)
    if (plan.forward == 0) std::swap(plan.endSegmentFirst, plan.endSegmentLast);
    // The cover stitches start at the column's natural start.
    plan.entry = a[0];
    plan.startPosition = 1;
    plan.startFootA = a[0];
    plan.startFootB = b[0];
    plan.startRail = 0;
    plan.startRung = 0;
    plan.entrySide = -1;
    // With two pairs the neighbour is rung 0, with three or more it is rung 1.
    plan.entryNeighbour = n < 2 ? 0 : std::min(n - 2, 1);
    plan.forward = 1;
    plan.backward = 0;
    if (plan.endRail == 1) m_runs.reverse = 1;
    const int first = std::clamp(plan.endSegmentFirst, 0, n - 1);
    const int last = std::clamp(plan.endSegmentLast, 0, n - 1);
    m_runs.middleRung = first;
    m_runs.middleSide = 1;
    if (!m_bAlternateRows) {
        m_runs.middleRung = last;
        m_runs.middleSide = 0;
    }
    m_runs.middle = m_pRunBase = Top(*this);
    // The middle run is laid when rungs remain beyond the exit segment. With 10 pairs and a
    // segment from 4 to 5 it follows rungs 5 to 8 and ends three quarters along the last stretch.
    // Otherwise the run is empty and its end rung stays at n - 1.
    if (n > 2 && last < n - 1) {
        const double t = plan.endRail == 1 ? 0.75 : 0.25;
        const POINT a3 = LerpPoint(a[n - 2], a[n - 1], 0.75), b3 = LerpPoint(b[n - 2], b[n - 1], 0.75);
        POINT* chain = Top(*this);
        ChainFrac(last, n - 2, t, true);
        AppendPoint(LerpPoint(a3, b3, t));
        RunChainFrom(chain, underlay.step);
        m_runs.middleEndRung = last;
        m_runs.middleEndSide = 0;
    }
    m_runs.middleCount = static_cast<int>(Top(*this) - m_runs.middle);
    m_runs.after = m_pRunBase = Top(*this);
    if (m_runs.reverse) AppendPoint(plan.endFoot);
    if (m_lockParams.tieOffType != 0) {
        const int tie = TieOff(plan, m_lockParams);
        // The exit appended below replaces the tie-off's last point, so the after run ends exactly
        // on the exit.
        if (tie > 0 && m_lockParams.tieOffType != 1) DropLastPoint(m_runs.after);
    }
    AppendPoint(plan.exit);
    m_runs.afterCount = static_cast<int>(Top(*this) - m_runs.after);
}

// ---- single and double edge ----

void CSatinEngine::SingleEdgeUnderlay(ColumnPlan& plan, const UnderlayParams& u) {
    const int n = m_nPairs;
    // The end stretches need two rungs. A single pair leaves the runs as they were reset.
    if (n < 2) return;
    const POINT* a = m_pPairs1;
    const POINT* b = m_pPairs2;
    const double d = u.inset, s = u.step;
    const POINT a1 = LerpPoint(a[0], a[1], 0.25), b1 = LerpPoint(b[0], b[1], 0.25);
    const POINT a3 = LerpPoint(a[n - 2], a[n - 1], 0.75), b3 = LerpPoint(b[n - 2], b[n - 1], 0.75);
    const POINT qe = LerpPoint(a3, b3, 0.25);
    const POINT ie = SegmentPointAtDistance(a3, b3, d, 0);
    const POINT is = SegmentPointAtDistance(a1, b1, d, 0);
    const UnderlayStart st = BeginUnderlay(plan, 0.25, 1, 0.25, LerpPoint(a1, b1, 0.25));
    // Out on the quarter line, then back along rail A's inset line. With 6 pairs the way back
    // takes rungs 4 to 1.
    FirstLeg(st, 0.25, qe, s);
    POINT* chain = ChainStart(ie);
    ChainInset(n - 2, 1, d, 0, n > 2);
    AppendPoint(is);
    RunChainFrom(chain, s);
    // Ending within a minimum stitch of the entry asks for the rails to be exchanged.
    EndUnderlay(plan, u, st, Len(is, plan.entry) < m_dMinStep);
}

void CSatinEngine::DoubleEdgeUnderlay(ColumnPlan& plan, const UnderlayParams& u) {
    const int n = m_nPairs;
    if (n < 2) return;
    const POINT* a = m_pPairs1;
    const POINT* b = m_pPairs2;
    const double d = u.inset, s = u.step, g0 = m_dMinStep;
    const POINT a1 = LerpPoint(a[0], a[1], 0.25), b1 = LerpPoint(b[0], b[1], 0.25);
    const POINT a3 = LerpPoint(a[n - 2], a[n - 1], 0.75), b3 = LerpPoint(b[n - 2], b[n - 1], 0.75);
    const POINT cs = LerpPoint(LerpPoint(a[0], a[1], 0.5), LerpPoint(b[0], b[1], 0.5), 0.25);
    const POINT isA = SegmentPointAtDistance(a1, b1, d, 0), isB = SegmentPointAtDistance(b1, a1, d, 0);
    const POINT ieA = SegmentPointAtDistance(a3, b3, d, 0), ieB = SegmentPointAtDistance(b3, a3, d, 0);
    const UnderlayStart st = BeginUnderlay(plan, 0.25, -1, 0.25, cs);
    // Out along rail A's inset line, a hook at the end, back along rail B's.
    auto edges = [&] {
        POINT* chain = ChainStart(isA);
        ChainInset(1, n - 2, d, 0, n > 2);
        AppendPoint(ieA);
        RunChainFrom(chain, s);
        AppendPoint(Hook(ieA, ieB, CornerAtEnd()));
        chain = ChainStart(ieB);
        ChainInset(n - 2, 1, d, 1, n > 2);
        AppendPoint(isB);
        RunChainFrom(chain, s);
    };
    auto backToStart = [&] {
        POINT* chain = ChainStart(st.c);
        // From k = 4 this passes rungs 3, 2 and 1 before cs; from k = 1 or 0 it goes directly to
        // cs.
        ChainFrac(st.k - 1, 1, 0.25, st.k > 1);
        AppendPoint(cs);
        RunChainFrom(chain, s);
    };
    if (st.planned) {
        backToStart();
        // When cs lies less than a minimum stitch from isA, the path goes round by a hook point.
        const bool hook = Len(cs, isA) < g0;
        if (hook) AppendPoint(Hook(isA, isB, CornerAtStart()));
        POINT* before = m_runs.before;
        // g counts the points up to and including the hook. With g = 12 and a total of 40, indices
        // 11 to 39 are reversed: the hook moves to index 39 and the 11 points before it keep their
        // order.
        const int g = static_cast<int>(Top(*this) - before);
        AppendPoint(isA);
        edges();
        const int total = static_cast<int>(Top(*this) - before);
        POINT last = isB;
        if (hook && g >= 1 && g < total) {
            // The edges walked the other way round, ending at the start hook.
            std::reverse(before + g - 1, before + total);
            last = isA;
        }
        EndUnderlay(plan, u, st, Len(last, b[0]) > g0);
        return;
    }
    if (st.fromTravel) {
        backToStart();
        if (Len(cs, isA) < g0) AppendPoint(LerpPoint(st.footA, st.footB, 0.25));
    } else if (Len(isA, a[0]) <= g0) {
        const POINT m0 = LerpPoint(a[0], b[0], 0.5);
        AppendPoint(m0);
        AppendPoint(Hook(isA, m0, CornerAtStart()));
    }
    AppendPoint(isA);
    edges();
    EndUnderlay(plan, u, st, Len(isB, b[0]) > g0);
}
