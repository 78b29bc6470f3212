// Flatteners of the curved node segments and the distance and probe tests of
// the cross-line generator.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <list>

#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/numeric.h"
#include "objects/curves/crosslines.h"

namespace {
// Refinement of one spline segment never needs more nodes than this; it stops
// there rather than chase rounding noise.
constexpr int kMaxRefineNodes = 100000;
// Halvings of one quadratic step.
constexpr int kMaxQuadHalvings = 100;
// A quadratic march that has not reached its end after this many vertices
// goes straight to it.
constexpr int kMaxQuadSteps = 1000000;
// Splitting depth of one cubic piece.
constexpr int kMaxCubicDepth = 24;

// True when v is too small to change 1.0, about 1e-16 or less in size. The test is absolute: 1e-17
// counts as zero, 1e-15 does not.
bool IsZero(double v) { return v + 1.0 == 1.0; }

// Compares with the last point only, so a path may return to an earlier point.
void AddPoint(std::vector<POINT>& out, int x, int y) {
    if (!out.empty() && out.back().x == x && out.back().y == y) return;
    out.push_back(POINT{x, y});
}

// A linked list kept in a vector: next is an index, and -1 ends the chain. Insertions go to the
// back, so indexes stay valid while references may not.
struct RefineNode {
    double x, y, t;
    int next;
};

// The cubic a + bt + ct² + dt³ by Horner's scheme, with t running from 0 to the span's h.
double SpanX(const SplineSpan& s, double t) { return s.ax + t * (s.bx + t * (s.cx + t * s.dx)); }
double SpanY(const SplineSpan& s, double t) { return s.ay + t * (s.by + t * (s.cy + t * s.dy)); }

// Inserts a node at t between a and its successor when the curve there is at
// least the tolerance away from the chord a-b; true when inserted.
bool InsertIfFar(std::vector<RefineNode>& nodes, int a, const RefineNode& b, const SplineSpan& s, double t,
                 double tolerance) {
    const RefineNode& na = nodes[static_cast<size_t>(a)];
    const RefineNode& nb = nodes[static_cast<size_t>(na.next)];
    // Strict bounds reject roots outside the interval and at its ends, so t rises strictly along
    // the chain.
    if (!(na.t < t && t < nb.t)) return false;
    const double x = SpanX(s, t), y = SpanY(s, t);
    const double dx = b.x - na.x, dy = b.y - na.y;
    const double len = std::hypot(dx, dy);
    const double dist = len > 0.0 ? std::fabs(dx * (y - na.y) - dy * (x - na.x)) / len : 0.0;
    if (dist < tolerance) return false;
    nodes.push_back(RefineNode{x, y, t, na.next});
    // The push may have moved the storage, so the node is reached by index again and not through
    // na.
    nodes[static_cast<size_t>(a)].next = static_cast<int>(nodes.size()) - 1;
    return true;
}

// Adds the refined points of one span after its start point.
void RefineSpan(const SplineSpan& s, double tolerance, std::vector<POINT>& out) {
    // Index 0 is the span's start and index 1 its end, whatever is inserted later; the loop is
    // done when a reaches 1.
    std::vector<RefineNode> nodes{{s.ax, s.ay, 0.0, 1}, {SpanX(s, s.h), SpanY(s, s.h), s.h, -1}};
    int a = 0;
    while (a != 1 && static_cast<int>(nodes.size()) < kMaxRefineNodes) {
        // Copied by value, because an insertion can reallocate the vector while b is still needed
        // as the chord's end.
        const RefineNode b = nodes[static_cast<size_t>(nodes[static_cast<size_t>(a)].next)];
        const RefineNode& na = nodes[static_cast<size_t>(a)];
        const double dx = b.x - na.x, dy = b.y - na.y;
        // The curve is farthest from the chord where its tangent is parallel to it: x'(t)·dy -
        // y'(t)·dx = 0, a quadratic in t. For x = t, y = t - t² and h = 1 the chord is (1, 0), so
        // q2 = 0, q1 = 2, q0 = -1 and t = 0.5, at distance 0.25.
        const double q2 = 3.0 * (s.dx * dy - s.dy * dx);
        const double q1 = 2.0 * (s.cx * dy - s.cy * dx);
        const double q0 = s.bx * dy - s.by * dx;
        bool inserted = false;
        if (IsZero(q2)) {
            if (!IsZero(q1)) inserted = InsertIfFar(nodes, a, b, s, -q0 / q1, tolerance);
        } else {
            const double disc = q1 * q1 - 4.0 * q2 * q0;
            // A discriminant that rounding pushed just below zero still counts as a double root.
            if (disc >= 0.0 || IsZero(disc)) {
                const double r = std::sqrt(std::max(0.0, disc));
                const double t1 = (-q1 + r) / (2.0 * q2), t2 = (-q1 - r) / (2.0 * q2);
                const double hi = std::max(t1, t2), lo = std::min(t1, t2);
                // The larger root goes in first. The smaller one then fits between a and it,
                // giving a, lo, hi, b; in the other order hi would lie beyond a's new successor
                // and be refused.
                inserted = InsertIfFar(nodes, a, b, s, hi, tolerance);
                if (lo != hi) inserted = InsertIfFar(nodes, a, b, s, lo, tolerance) || inserted;
            }
        }
        // a moves on only when nothing was inserted, so each new, shorter chord from a is tested
        // as well.
        if (!inserted) a = nodes[static_cast<size_t>(a)].next;
    }
    // Starts after node 0, since the caller or the span before has already added that point.
    for (int i = nodes[0].next; i >= 0; i = nodes[static_cast<size_t>(i)].next)
        AddPoint(out, RoundByHalf(nodes[static_cast<size_t>(i)].x), RoundByHalf(nodes[static_cast<size_t>(i)].y));
}

struct DP {
    double x, y;
};
DP Mid(DP a, DP b) { return DP{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}; }
double Dist(DP a, DP b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Distance of p from the line through a and b; from b when a and b are
// closer than 1.
double LineDistance(DP p, DP a, DP b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 < 1.0) return Dist(p, b);
    return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::sqrt(len2);
}

// The curve's point at t = 1/2, where a quadratic is farthest from its chord. Ends (0, 0) and (20,
// 0) with control (10, 20) give (10, 10), so the deviation is 10.
DP QuadMiddle(DP s, DP c, DP e) { return DP{(s.x + 2.0 * c.x + e.x) / 4.0, (s.y + 2.0 * c.y + e.y) / 4.0}; }
bool QuadFlat(DP s, DP c, DP e, double tolerance) { return LineDistance(QuadMiddle(s, c, e), s, e) <= tolerance; }

void PushRounded(std::vector<POINT>& out, DP p) { out.push_back(POINT{RoundToNearest(p.x), RoundToNearest(p.y)}); }

void SplitCubic(const DP p[4], std::vector<POINT>& out, double tolerance, int depth) {
    // Halving the distances lets each control lie up to twice the tolerance from the chord.
    const bool flat = (p[0].x == p[3].x && p[0].y == p[3].y) ||
                      (LineDistance(p[1], p[0], p[3]) / 2.0 <= tolerance &&
                       LineDistance(p[2], p[0], p[3]) / 2.0 <= tolerance);
    if (flat || depth >= kMaxCubicDepth) {
        // Emits both controls and the end but not the start, which the piece before has already
        // put out.
        for (int i = 1; i < 4; ++i) PushRounded(out, p[i]);
        return;
    }
    // De Casteljau's halving: m lies on the curve and is shared by both halves. Left goes before
    // right to keep the vertices in curve order.
    const DP a = Mid(p[0], p[1]), b = Mid(p[1], p[2]), c = Mid(p[2], p[3]);
    const DP ab = Mid(a, b), bc = Mid(b, c), m = Mid(ab, bc);
    const DP left[4] = {p[0], a, ab, m}, right[4] = {m, bc, c, p[3]};
    SplitCubic(left, out, tolerance, depth + 1);
    SplitCubic(right, out, tolerance, depth + 1);
}
}  // namespace

// Repeated neighbours are dropped before the spline is solved. Two points or fewer come back
// unchanged, and out stays empty when the solver fails.
void FlattenSplineRun(const POINT* points, int n, double tolerance, std::vector<POINT>& out) {
    out.clear();
    std::vector<POINT> kept;
    for (int i = 0; i < n; ++i) AddPoint(kept, points[i].x, points[i].y);
    if (kept.size() <= 2) {
        out = kept;
        return;
    }
    std::vector<SplineSpan> spans;
    if (!CubicSplineCoefficients(kept.data(), static_cast<int>(kept.size()), spans)) return;
    AddPoint(out, RoundByHalf(spans[0].ax), RoundByHalf(spans[0].ay));
    for (const SplineSpan& s : spans) RefineSpan(s, tolerance, out);
}

void FlattenArc3(int x0, int y0, int x1, int y1, int x2, int y2, std::vector<POINT>& out, double tolerance) {
    out.clear();
    double cx = 0.0, cy = 0.0, r = 0.0;
    if (SolveArc3(x0, y0, x1, y1, x2, y2, cx, cy, r) < 0 || r <= 0.0) {
        out = {POINT{x0, y0}, POINT{x2, y2}};
        return;
    }
    // Angles with the y axis pointing up.
    auto angle = [&](int x, int y) {
        // cy - y turns the y axis up; the vertices below use cy - r·sin to turn it back, so both
        // signs must change together.
        double a = std::atan2(cy - y, x - cx);
        return a < 0.0 ? a + g_twoPi : a;
    };
    const double a0 = angle(x0, y0), a1 = angle(x1, y1), a2 = angle(x2, y2);
    const bool positive = CompareAngleToArc(a0, a1, a2) != 0;
    double sweep = positive ? a2 - a0 : a0 - a2;
    // Brings a sweep across the zero direction back into range: from 350° to 10° in the positive
    // sense, -340° becomes 20°.
    if (sweep < 0.0) sweep += g_twoPi;
    const double c = 1.0 - tolerance / r;
    // A chord over angle s departs from the circle by r(1 - cos(s/2)); setting that to the
    // tolerance gives the step. For r = 100 and tolerance 0.1 it is about 0.0894 rad. Where c is
    // -1 or less, acos is bypassed and a full turn used.
    const double step = c <= -1.0 ? g_twoPi : 2.0 * std::acos(c);
    const int count = RoundToNearest(sweep / step) + 1;
    if (count <= 1) {
        out.push_back(POINT{x2, y2});
        return;
    }
    out.push_back(POINT{x0, y0});
    // count is the number of vertices with both ends. A half circle at that step has 36: 34 here
    // plus the exact end nodes, and the last gap takes the remainder.
    for (int k = 1; k <= count - 2; ++k) {
        const double a = positive ? a0 + k * step : a0 - k * step;
        out.push_back(POINT{RoundToNearest(cx + r * std::cos(a)), RoundToNearest(cy - r * std::sin(a))});
    }
    out.push_back(POINT{x2, y2});
}

// Marches from the start: s, c and p2 always describe the curve still to be drawn. Each round
// halves its front part until that is flat, puts a vertex at the middle of that part and cuts the
// curve there.
void FlattenQuadBezier(int x0, int y0, int cx, int cy, int x2, int y2, std::vector<POINT>& out,
                       double tolerance) {
    out.clear();
    const DP p0{double(x0), double(y0)}, p2{double(x2), double(y2)};
    DP s = p0, c{double(cx), double(cy)};
    out.push_back(POINT{x0, y0});
    for (int steps = 0; steps < kMaxQuadSteps; ++steps) {
        if ((c.x == s.x && c.y == s.y) || QuadFlat(s, c, p2, tolerance)) break;
        DP hc = c, he = p2;
        for (int k = 0; k < kMaxQuadHalvings && !QuadFlat(s, hc, he, tolerance); ++k) {
            // he must be computed first, as it needs the control before halving.
            he = QuadMiddle(s, hc, he);
            hc = Mid(s, hc);
        }
        const DP h = QuadMiddle(s, hc, he);
        const double sc = Dist(s, c);
        // The vertex's parameter on the remaining curve. After one halving hc is halfway from s to
        // c, so tau is 1/4.
        const double tau = sc > 0.0 ? Dist(s, Mid(s, hc)) / sc : 0.0;
        PushRounded(out, h);
        s = h;
        // The control of the part beyond tau, by de Casteljau; the end p2 does not change.
        c = DP{c.x + tau * (p2.x - c.x), c.y + tau * (p2.y - c.y)};
    }
    out.push_back(POINT{x2, y2});
}

void FlattenCubicBezier(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, std::vector<POINT>& out) {
    constexpr double kTolerance = 1.0;
    out.clear();
    const DP p[4] = {{double(x0), double(y0)}, {double(x1), double(y1)}, {double(x2), double(y2)},
                     {double(x3), double(y3)}};
    out.push_back(POINT{x0, y0});
    SplitCubic(p, out, kTolerance, 0);
}

double PointSegmentDistance(int px, int py, int x1, int y1, int x2, int y2) {
    int fx = 0, fy = 0;
    // Axis-parallel segments are handled apart, as the slope below would divide by zero for a
    // vertical one. A segment shrunk to a point also ends up here.
    if (y1 == y2) {
        fx = std::clamp(px, std::min(x1, x2), std::max(x1, x2));
        fy = y1;
    } else if (x1 == x2) {
        fx = x1;
        fy = std::clamp(py, std::min(y1, y2), std::max(y1, y2));
    } else {
        const double dx = double(x2) - x1, dy = double(y2) - y1;
        const double s = dy / dx, c = y1 - s * x1;
        // The projection of the point on the line, 0 at the first end and 1 at the second. For (5,
        // 7) and the segment (0, 0) to (10, 10), u = 120/200 = 0.6 and the foot is (6, 6).
        const double u = ((double(px) - x1) * dx + (double(py) - y1) * dy) / (dx * dx + dy * dy);
        fx = RoundToNearest(x1 + u * dx);
        fy = RoundToNearest(fx * s + c);
        const POINT& left = x1 < x2 ? POINT{x1, y1} : POINT{x2, y2};
        const POINT& right = x1 < x2 ? POINT{x2, y2} : POINT{x1, y1};
        // The line is not vertical, so comparing x alone tells whether the foot is past an end;
        // the nearer end then replaces it.
        if (fx < left.x) fx = left.x, fy = left.y;
        else if (fx > right.x) fx = right.x, fy = right.y;
    }
    return PointDistanceXY(px, py, fx, fy);
}

BOOL IntersectProbeSegment(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, POINT* out) {
    if ((x1 == x2 && y1 == y2) || (x3 == x4 && y3 == y4)) return FALSE;
    using I = std::int64_t;
    // 64-bit products: differences of 100000 already multiply to 10^10, beyond 32 bits. Zero means
    // parallel, and overlapping collinear segments count as no hit too.
    const I den = (I(x2) - x1) * (I(y4) - y3) - (I(x4) - x3) * (I(y2) - y1);
    if (den == 0) return FALSE;
    const I gNum = (I(x3) - x1) * (I(y4) - y3) - (I(y3) - y1) * (I(x4) - x3);
    const I eNum = (I(x3) - x1) * (I(y2) - y1) - (I(y3) - y1) * (I(x2) - x1);
    const double g = double(gNum) / double(den), e = double(eNum) / double(den);
    // g runs along the probe and excludes its ends, so a partner that merely touches the anchor is
    // no hit. e runs along the segment and includes them, so a probe through a vertex is not lost
    // between two neighbours. out is written only on a hit.
    if (!(g > 0.0 && g < 1.0 && e >= 0.0 && e <= 1.0)) return FALSE;
    if (out) *out = POINT{RoundToNearest(x1 + g * (double(x2) - x1)), RoundToNearest(y1 + g * (double(y2) - y1))};
    return TRUE;
}
