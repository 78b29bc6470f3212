// Joins of the offset computation in which a three-point arc takes part:
// line into arc and arc into arc, with the circle meetings they use. Each
// join writes its points (code 0 line point, 2 arc middle) and tells the
// splicing through the join state which special output it made.
#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/angles.h"
#include "geometry/polyline_offset_internal.h"
#include "objects/curves/edcurve.h"

using namespace polyline_offset;

namespace {

constexpr double kSmall = 0.00001;
// Join states of the arc joins.
constexpr int kBothCollapse = 10;
constexpr int kFirstCollapse = 12;
constexpr int kSecondCollapse = 13;
constexpr int kFirstTouchCollapse = 21;
constexpr int kSecondTouchCollapse = 22;
constexpr int kArcCollapses = 31;
constexpr int kArcShrinksToPoint = 32;
// Direction answers of CompareAngleToArc.
constexpr int kTurnsRight = 0;
constexpr int kTurnsLeft = 1;
// Touching within this many design units counts for a line.
constexpr double kLineTouch = 2.0;
constexpr double kLineTouchRatio = 0.001;

struct Arc {
    DPoint c{0.0, 0.0};
    double r = 0.0;
    double a[3] = {0.0, 0.0, 0.0};  // start, middle and end angle
    int dir = -1;
};

bool SolveArc(const EnginePoint* p, Arc& arc) {
    if (SolveArc3(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, arc.c.x, arc.c.y, arc.r) != 1) return false;
    for (int i = 0; i < 3; ++i) arc.a[i] = AngleOn(arc.c.x, arc.c.y, p[i].x, p[i].y);
    arc.dir = CompareAngleToArc(arc.a[0], arc.a[1], arc.a[2]);
    return true;
}

double AngleAround(const DPoint& c, double x, double y) { return AngleOn(c.x, c.y, x, y); }

// An angle plus pi brought back into [0, 2*pi), near 2*pi counting as 0.
double ReducedDirection(double a) {
    if (a > g_twoPi) a -= g_twoPi;
    if (std::fabs(a - g_twoPi) < kSmall) a = 0.0;
    return a;
}

// Halfway between two angles, taken the shorter way.
double MeanAngle(double a, double b) {
    double m = AngleLerp(a, b, 1, 0.5);
    if (AngleSweep(a, b, 1) > g_pi) m += g_pi;
    NormalizeAngle(m);
    return m;
}

// The middle of a corner arc of radius w around s between two points at
// distance w from s.
EnginePoint CornerArcMiddle(const EnginePoint& s, const EnginePoint& p, const EnginePoint& q, double w) {
    const double ap = AngleOn(s.x, s.y, p.x, p.y);
    const double aq = AngleOn(s.x, s.y, q.x, q.y);
    return Moved(s, std::fabs(w), MeanAngle(ap, aq), kPointArcMiddle);
}

// Whether the offset side lies away from the arc's centre; an arc without
// a turn counts as away.
bool AwayFromCentre(int side, int dir) { return !((side == 0 && dir == kTurnsLeft) || (side == 1 && dir == kTurnsRight)); }

EnginePoint MoveOnArc(const EnginePoint& p, double w, double angle, bool away, BYTE code = 0) {
    return Moved(p, w, away ? angle : ReducedDirection(angle + g_pi), code);
}

// The middle of a moved arc from angle from to angle to: its own middle
// while that still lies between them along the arc, else their mean.
double MovedMiddleAngle(double from, double middle, double to, int dir) {
    return CompareAngleToArc(from, middle, to) == dir ? middle : MeanAngle(from, to);
}

void MoveArcPoints(const EnginePoint* p, const Arc& arc, double w, bool away, EnginePoint* out) {
    for (int i = 0; i < 3; ++i) out[i] = MoveOnArc(p[i], w, arc.a[i], away, i == 1 ? kPointArcMiddle : 0);
}

// The meeting point of two moved circles, or false.
bool MeetingPoint(const Arc& k1, double r1, const Arc& k2, double r2, DPoint& x, int* answer = nullptr) {
    DPoint x1, x2;
    const int n = CircleCircleIntersect(k1.c, r1, k2.c, r2, x1, x2);
    if (answer) *answer = n;
    if (n == 2) PickArcMeetingPoint(k1.c, k1.a[0], k1.a[1], k1.a[2], x1, x2);
    if (n != 1 && n != 2) return false;
    x = x1;
    return true;
}

// The five points of two moved arcs that meet in x.
int MeetingOutput(const EnginePoint* p, double w, const Arc& k1, bool away1, double r1, const Arc& k2, bool away2,
                  double r2, const DPoint& x, EnginePoint* out) {
    const double ax1 = AngleAround(k1.c, x.x, x.y);
    const double ax2 = AngleAround(k2.c, x.x, x.y);
    out[0] = MoveOnArc(p[0], w, k1.a[0], away1);
    out[1] = OnCircle(k1.c.x, k1.c.y, r1, MovedMiddleAngle(k1.a[0], k1.a[1], ax1, k1.dir), kPointArcMiddle);
    out[2] = Pt(x.x, x.y);
    out[3] = OnCircle(k2.c.x, k2.c.y, r2, MovedMiddleAngle(ax2, k2.a[1], k2.a[2], k2.dir), kPointArcMiddle);
    out[4] = MoveOnArc(p[4], w, k2.a[2], away2);
    return 5;
}

// Both arcs moved and joined round the shared point by a corner arc.
int CornerJoinedArcs(const EnginePoint* p, double w, const Arc& k1, bool away1, const Arc& k2, bool away2,
                     EnginePoint* out) {
    MoveArcPoints(p, k1, w, away1, out);
    MoveArcPoints(p + 2, k2, w, away2, out + 4);
    out[3] = CornerArcMiddle(p[2], out[2], out[4], w);
    return 7;
}

// Both arcs moved, the second one's start dropped (it continues the first).
int ContinuedArcs(const EnginePoint* p, double w, const Arc& k1, bool away1, const Arc& k2, bool away2,
                  EnginePoint* out) {
    MoveArcPoints(p, k1, w, away1, out);
    out[3] = MoveOnArc(p[3], w, k2.a[1], away2, kPointArcMiddle);
    out[4] = MoveOnArc(p[4], w, k2.a[2], away2);
    return 5;
}

EnginePoint CentreOf(const Arc& k) { return Pt(k.c.x, k.c.y); }

// Middle point at the shared point p2, at distance r towards the mean of the
// directions to both centres.
EnginePoint SharedMiddle(const EnginePoint& p2, double r, const Arc& k1, const Arc& k2) {
    const double m = MeanAngle(AngleOn(p2.x, p2.y, k1.c.x, k1.c.y), AngleOn(p2.x, p2.y, k2.c.x, k2.c.y));
    return Moved(p2, r, m, kPointArcMiddle);
}

int BothRight(const EnginePoint* p, double w, int side, const Arc& k1, const Arc& k2, EnginePoint* out,
              int& state) {
    DPoint x;
    if (side == 0) {
        const double r1 = k1.r + w, r2 = k2.r + w;
        if (MeetingPoint(k1, r1, k2, r2, x)) return MeetingOutput(p, w, k1, true, r1, k2, true, r2, x, out);
        return ContinuedArcs(p, w, k1, true, k2, true, out);
    }
    const double r1 = k1.r - w, r2 = k2.r - w;
    if (r1 <= 0.0 && r2 <= 0.0) {
        state = kBothCollapse;
        out[0] = CentreOf(k1);
        if (r1 != r2) {
            out[1] = CentreOf(k2);
            return 2;
        }
        out[1] = SharedMiddle(p[2], k1.r, k1, k2);
        out[2] = CentreOf(k2);
        return 3;
    }
    if (r1 <= 0.0) {
        state = kFirstCollapse;
        out[0] = CentreOf(k1);
        out[1] = SharedMiddle(p[2], k1.r, k1, k2);
        MoveArcPoints(p + 2, k2, w, false, out + 2);
        return 5;
    }
    if (r2 <= 0.0) {
        state = kSecondCollapse;
        MoveArcPoints(p, k1, w, false, out);
        out[3] = SharedMiddle(p[2], k1.r, k1, k2);
        out[4] = CentreOf(k2);
        return 5;
    }
    int answer = 0;
    if (MeetingPoint(k1, r1, k2, r2, x, &answer)) return MeetingOutput(p, w, k1, false, r1, k2, false, r2, x, out);
    if (answer == 3) return ContinuedArcs(p, w, k1, false, k2, false, out);
    return CornerJoinedArcs(p, w, k1, false, k2, false, out);
}

Arc ReversedArc(const Arc& k) {
    Arc r = k;
    std::swap(r.a[0], r.a[2]);
    r.dir = CompareAngleToArc(r.a[0], r.a[1], r.a[2]);
    return r;
}

int OppositeTurns(const EnginePoint* p, double w, int side, const Arc& k1, const Arc& k2, EnginePoint* out,
                  int& state) {
    const bool away1 = AwayFromCentre(side, k1.dir);
    const bool away2 = AwayFromCentre(side, k2.dir);
    const double r1 = away1 ? k1.r + w : k1.r - w;
    const double r2 = away2 ? k2.r + w : k2.r - w;
    const double d = std::hypot(k2.c.x - k1.c.x, k2.c.y - k1.c.y);
    const bool touchInside = std::fabs(std::fabs(k1.r - k2.r) - d) <= 1e-9 * std::max(1.0, d);
    if (touchInside && !away1 && r1 < 0.0) {
        state = kFirstTouchCollapse;
        out[0] = CentreOf(k1);
        MoveArcPoints(p + 2, k2, w, away2, out + 1);
        return 4;
    }
    if (touchInside && !away2 && r2 <= 0.0) {
        state = kSecondTouchCollapse;
        MoveArcPoints(p, k1, w, away1, out);
        out[3] = CentreOf(k2);
        return 4;
    }
    DPoint x;
    if (r1 > 0.0 && r2 > 0.0 && MeetingPoint(k1, r1, k2, r2, x))
        return MeetingOutput(p, w, k1, away1, r1, k2, away2, r2, x, out);
    return CornerJoinedArcs(p, w, k1, away1, k2, away2, out);
}

}  // namespace

int CircleCircleIntersect(const DPoint& c1, double r1, const DPoint& c2, double r2, DPoint& x1, DPoint& x2) {
    CPolylineEngine engine;
    return engine.CircleCircleCross(c1.x, c1.y, r1, c2.x, c2.y, r2, x1.x, x1.y, x2.x, x2.y);
}

int LineCircleIntersect(const DPoint& a, const DPoint& b, const DPoint& c, double r, DPoint& x1, DPoint& x2) {
    x1 = x2 = DPoint{0.0, 0.0};
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len == 0.0 || r < 0.0) return 0;
    const double along = ((c.x - a.x) * dx + (c.y - a.y) * dy) / len;
    const DPoint foot{a.x + along * dx / len, a.y + along * dy / len};
    const double dist = std::hypot(c.x - foot.x, c.y - foot.y);
    if (dist > r + kLineTouch || dist > (1.0 + kLineTouchRatio) * r) return 0;
    if (std::fabs(dist - r) <= kLineTouch && std::fabs(dist - r) <= kLineTouchRatio * r) {
        x1 = x2 = foot;
        return 1;
    }
    // Two points: the engine's crossing, the first on b's side of the foot.
    CPolylineEngine engine;
    const EnginePoint pa = Pt(a.x, a.y), pb = Pt(b.x, b.y);
    return engine.LineCircleCross(pa, pb, pb, c.x, c.y, r, x1.x, x1.y, x2.x, x2.y);
}

void PickArcMeetingPoint(const DPoint& c, double a0, double a1, double a2, DPoint& x1, DPoint& x2) {
    const double f = AngleAround(c, x1.x, x1.y);
    const double m = AngleAround(c, x2.x, x2.y);
    const int dir = CompareAngleToArc(a0, a1, a2);
    const int t = CompareAngleToArc(a0, f, m);
    const int sweepDir = dir == kTurnsLeft ? 1 : 0;
    const double toEnd = AngleSweep(a0, a2, sweepDir);
    const bool secondNoNearer =
        std::fabs(AngleSweep(a0, m, sweepDir) - toEnd) >= std::fabs(AngleSweep(a0, f, sweepDir) - toEnd);
    const double fEnd = std::fabs(f - a2), mEnd = std::fabs(m - a2);
    const bool tieFavoursFirst = std::fabs(fEnd - mEnd) < kSmall && std::fabs(m - a1) > std::fabs(f - a1);
    bool useFirst;
    if (dir == kTurnsLeft) useFirst = t == 1 ? (fEnd < mEnd || tieFavoursFirst) : secondNoNearer;
    else useFirst = t == 0 ? (secondNoNearer || tieFavoursFirst) : fEnd <= mEnd;
    if (!useFirst) std::swap(x1, x2);
}

int CEdCurve::JoinLineArc(const EnginePoint* p, EnginePoint* out, double w, int side) {
    Arc k;
    if (!SolveArc(p + 1, k)) {
        // No circle through the arc's points: a straight corner to its end.
        const EnginePoint straight[3] = {p[0], p[1], p[3]};
        return JoinLineLine(straight, out, w, side);
    }
    const double normal = NormalAngle(Direction(p[0], p[1]), side);
    const EnginePoint q0 = Moved(p[0], w, normal);
    const EnginePoint q1 = Moved(p[1], w, normal);
    out[0] = q0;
    const bool away = AwayFromCentre(side, k.dir);
    const double r = away ? k.r + w : k.r - w;
    if (!away && r < 0.0) {
        m_nJoinState = kArcCollapses;
        out[1] = q1;
        out[2] = CentreOf(k);
        return 3;
    }
    if (!away && std::fabs(r) < kSmall) {
        m_nJoinState = kArcShrinksToPoint;
        out[1] = q1;
        out[3] = CentreOf(k);
        out[2] = CornerArcMiddle(p[1], q1, out[3], w);
        return 4;
    }
    DPoint x1, x2;
    if (LineCircleIntersect(DPoint{double(q0.x), double(q0.y)}, DPoint{double(q1.x), double(q1.y)}, k.c, r, x1,
                            x2) != 0) {
        const double ax = AngleAround(k.c, x1.x, x1.y);
        out[1] = Pt(x1.x, x1.y);
        out[2] = OnCircle(k.c.x, k.c.y, r, MovedMiddleAngle(ax, k.a[1], k.a[2], k.dir), kPointArcMiddle);
        out[3] = MoveOnArc(p[3], w, k.a[2], away);
        return 4;
    }
    // No meeting (on either side): the line's end, a corner arc round the
    // arc's start and the whole moved arc.
    out[1] = q1;
    MoveArcPoints(p + 1, k, w, away, out + 3);
    out[2] = CornerArcMiddle(p[1], q1, out[3], w);
    return 6;
}

int CEdCurve::JoinArcArc(const EnginePoint* p, EnginePoint* out, double w, int side) {
    Arc k1, k2;
    if (!SolveArc(p, k1) || !SolveArc(p + 2, k2) || k1.dir < 0 || k2.dir < 0) return 0;
    if (k1.dir == kTurnsRight && k2.dir == kTurnsRight) return BothRight(p, w, side, k1, k2, out, m_nJoinState);
    if (k1.dir == kTurnsLeft && k2.dir == kTurnsLeft) {
        // Reversed, both arcs turn right; the output is reversed back.
        const EnginePoint rev[5] = {p[4], p[3], p[2], p[1], p[0]};
        const int n = BothRight(rev, w, 1 - side, ReversedArc(k2), ReversedArc(k1), out, m_nJoinState);
        std::reverse(out, out + n);
        if (m_nJoinState == kFirstCollapse) m_nJoinState = kSecondCollapse;
        else if (m_nJoinState == kSecondCollapse) m_nJoinState = kFirstCollapse;
        return n;
    }
    return OppositeTurns(p, w, side, k1, k2, out, m_nJoinState);
}
