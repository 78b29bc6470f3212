// Building the guides of the envelope shapes and the point lists they are
// made of (arcs, quadratic curves, sine waves).
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/units.h"
#include "geometry/numeric.h"
#include "lettering/artshape.h"

namespace {

const double kPi = 2.0 * std::asin(1.0);
const double kStep = kPi / 18.0;  // ten degrees: one point of an arc or wave
// ArcPointsImpl and SinePoints return 0 points for a curve of more steps than this.
constexpr int kMaxSteps = 999;
constexpr int kQuadPoints = 17;
constexpr int kHandleGap = 5;  // how far a handle sits outside its guide

// Returns the number of points and writes them only when out is given, so a caller can size its
// buffer with a first call. The start and end points matter only by their direction from the box
// centre; that angle is used as the ellipse's parameter. As y grows downwards, a positive sweep
// runs clockwise on the screen.
int ArcPointsImpl(POINT* out, const RECT& box, POINT start, POINT end, int positive, bool atLeastOneStep) {
    const int cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const int rx = (box.right - box.left) / 2, ry = (box.bottom - box.top) / 2;
    double ts = std::atan2(static_cast<double>(start.y - cy), static_cast<double>(start.x - cx));
    double te = std::atan2(static_cast<double>(end.y - cy), static_cast<double>(end.x - cx));
    double sweep;
    if (positive) {
        // Equal angles become a full turn, giving 36 steps and 37 points. Shapes 6 and 7 rely on
        // this by passing the same point twice.
        if (te <= ts) te += 2.0 * kPi;
        sweep = te - ts;
    } else {
        if (!(ts > te)) ts += 2.0 * kPi;
        sweep = ts - te;
    }
    int n = RoundToNearest(sweep / kStep);
    if (n > kMaxSteps) return 0;
    // A sweep below five degrees rounds to no step and yields a single point. Path arcs in the
    // positive direction get one full ten-degree step instead.
    if (n == 0 && positive && atLeastOneStep) {
        n = 1;
        sweep = kStep;
    }
    if (out) {
        const double sign = positive ? 1.0 : -1.0;
        for (int k = 0; k <= n; ++k) {
            // The steps are stretched to end exactly on the end angle: 94 degrees become 9 steps
            // of about 10.4. With n 0 the division is skipped and the start angle is used.
            const double t = n == 0 ? ts : ts + sign * k * sweep / n;
            out[k] = POINT{cx + RoundToNearest(rx * std::cos(t)), cy + RoundToNearest(ry * std::sin(t))};
        }
    }
    return n + 1;
}

// The derived measures of a build's box.
struct Box {
    // CX and MX are both the middle but round differently for negative coordinates: with left -3
    // and right 0, CX is -1 and MX is -2. CY and MY differ likewise, so swapping one for the other
    // can move a guide by a unit.
    int L, T, R, B, W, H, CX, CY, MX, MY;
    explicit Box(const RECT& r)
        : L(r.left), T(r.top), R(r.right), B(r.bottom), W(r.right - r.left), H(r.bottom - r.top),
          CX((r.left + r.right) / 2), CY((r.top + r.bottom) / 2), MX(r.left + (r.right - r.left) / 2),
          MY(r.top + (r.bottom - r.top) / 2) {}
};

// A guide's points as the builders produce them before they are kept.
using Points = std::vector<POINT>;

Points Line(std::initializer_list<POINT> p) { return Points(p); }

Points Quad(POINT a, POINT b, POINT c) {
    Points p(kQuadPoints);
    QuadBezierPoints(p.data(), a, b, c);
    return p;
}

// The first call counts, the second fills, so both need the same arguments. A refused arc gives an
// empty list, which makes Band drop the pair.
Points Arc(const RECT& box, POINT s, POINT e, int positive) {
    Points p(static_cast<size_t>(std::max(ArcPoints(nullptr, box, s, e, positive), 0)));
    if (!p.empty()) ArcPoints(p.data(), box, s, e, positive);
    return p;
}

Points Sine(int x0, int y0, int x1, int y1, double period, double phase) {
    Points p(static_cast<size_t>(std::max(SinePoints(nullptr, x0, y0, x1, y1, period, phase), 0)));
    if (!p.empty()) SinePoints(p.data(), x0, y0, x1, y1, period, phase);
    return p;
}

// Limits v to lo..hi.
int Limit(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

// Reflects about the centre line: in a box from 0 to 100, x 30 becomes 70.
POINT MirrorX(const Box& b, POINT p) { return POINT{2 * b.CX - p.x, p.y}; }
POINT MirrorY(const Box& b, POINT p) { return POINT{p.x, 2 * b.CY - p.y}; }

}  // namespace

// A very short arc may come back as a single point here; PathArcPoints differs only in asking for
// one step at least in the positive direction.
int ArcPoints(POINT* out, const RECT& box, POINT start, POINT end, int positive) {
    return ArcPointsImpl(out, box, start, end, positive, false);
}

int PathArcPoints(POINT* out, const RECT& box, POINT start, POINT end, int positive) {
    return ArcPointsImpl(out, box, start, end, positive, true);
}

// Writes 17 points, so out must have room for them; null only asks for the count. The curve starts
// at p0, ends at p2 and at its middle lies halfway between p1 and the middle of the chord. The
// builders use this to make a curve touch a chosen height.
int QuadBezierPoints(POINT* out, POINT p0, POINT p1, POINT p2) {
    if (out) {
        for (int k = 0; k < kQuadPoints; ++k) {
            // One sixteenth is exact in binary, so the last t is exactly 1 and the curve ends on
            // p2.
            const double t = k * 0.0625;
            const double x = ((p2.x - 2.0 * p1.x + p0.x) * t + 2.0 * (p1.x - p0.x)) * t + p0.x;
            const double y = ((p2.y - 2.0 * p1.y + p0.y) * t + 2.0 * (p1.y - p0.y)) * t + p0.y;
            out[k] = POINT{RoundByHalf(x), RoundByHalf(y)};
        }
    }
    return kQuadPoints;
}

// The wave swings between y0 and y1 around their middle while x runs from x0 to x1. The period is
// in x units, the phase in radians. As with the arcs, null out only counts.
int SinePoints(POINT* out, int x0, int y0, int x1, int y1, double period, double phase) {
    // Written as a negation so that a NaN period is refused along with zero and negative ones.
    if (!(period > 0.0)) return 0;
    const int cy = (y0 + y1) / 2, a = (y1 - y0) / 2;
    const int span = x1 - x0;
    // The whole angle covered: a span of 200 with period 100 gives two turns, so 72 steps and 73
    // points. A span running backwards makes n negative and is refused.
    const double total = 2.0 * kPi * span / period;
    const int n = RoundToNearest(total / kStep);
    if (n > kMaxSteps || n < 0) return 0;
    if (out) {
        for (int i = 0; i <= n; ++i) {
            const double f = n == 0 ? 0.0 : static_cast<double>(i) / n;
            const double angle = n == 0 ? phase : phase + i * total / n;
            out[i] = POINT{RoundToNearest(x0 + f * span), RoundToNearest(cy - a * std::sin(angle))};
        }
    }
    return n + 1;
}

namespace {

// One build: the box measures, the adjust point and the guides made so far.
struct EnvelopeBuild {
    const Box b;
    // Starts as the caller's point or the default. The builders limit it, derive the guides from
    // it and set it back on its handle position, from where Build returns it.
    POINT a;
    // Guides lie in pairs: band k has its upper guide at 2k and its lower at 2k + 1.
    Points g[CArtTextEnvelope::kGuides];

    // Keeps a band's two guides only when both have points.
    void Band(int band, Points upper, Points lower) {
        if (upper.empty() || lower.empty()) return;
        g[2 * band] = std::move(upper);
        g[2 * band + 1] = std::move(lower);
    }
    void Band1(Points upper, Points lower) { Band(0, std::move(upper), std::move(lower)); }
    // The first and last point of guide i, or the adjust point when it has none.
    POINT First(int i) const { return g[i].empty() ? a : g[i].front(); }
    POINT Last(int i) const { return g[i].empty() ? a : g[i].back(); }
    void LeftOf(POINT p) { a = POINT{p.x - kHandleGap, p.y}; }
    void RightOf(POINT p) { a = POINT{p.x + kHandleGap, p.y}; }
    // a.y = base + sign * m with m = sign * (a.y - base) limited to lo..hi.
    int ClampY(int base, int sign, int lo, int hi) {
        // With base 100, sign -1, a.y 70 and limits 0..25, the distance 30 is cut to 25 and a.y
        // becomes 75. Guides use both a.y and the returned m, so this has to run before they are
        // built.
        const int m = Limit(sign * (a.y - base), lo, hi);
        a.y = base + sign * m;
        return m;
    }
};

// The handle position used when Build is asked to reset. Points at l5 or r5 sit just outside the
// box at the left or right, the others at a middle or quarter position. The builders still limit
// the result, so a default need not be exact.
POINT DefaultAdjust(int shape, const Box& b) {
    const int l5 = b.L - kHandleGap, r5 = b.R + kHandleGap;
    switch (shape) {
    case 0: return {b.CX, b.B + kHandleGap};
    // A third of the way down: with top 0 and bottom 90 it is 30, inside the sixth to half that
    // BuildStraight allows.
    case 1: return {l5, (b.B + 2 * b.T) / 3};
    case 2: case 3: return {l5, b.CY};
    case 4: return {l5, b.T + b.H / 4};
    case 5: return {l5, b.B - b.H / 4};
    case 6: case 7: return {b.MX, b.B - b.H / 4};
    case 12: case 13: case 15: return {b.L + b.W / 4, b.MY};
    case 14: return {b.MX, b.B - b.H / 4};
    case 16: case 26: case 28: case 36: case 37: return {l5, b.T + b.H / 2};
    case 17: return {r5, b.T + b.H / 2};
    case 18: return {b.MX, b.B - b.H / 6};
    case 19: return {b.MX, b.T + b.H / 6};
    case 20: case 21: return {l5, b.T + b.H / 6};
    case 22: case 23: return {l5, b.T + b.H / 10};
    case 24: case 33: return {l5, b.T + b.H / 3};
    case 25: return {b.MX, b.T + b.H / 3};
    case 27: case 29: case 30: return {b.MX, b.T + b.H / 2};
    case 31: return {b.MX, b.T + b.H / 4};
    case 32: return {r5, b.T + b.H / 3};
    case 34: return {b.L + b.W / 4, b.T - kHandleGap};
    case 35: return {b.L + b.W / 4, b.B + kHandleGap};
    case 38: return {r5, b.T + b.H / 4};
    case 39: return {l5, b.T + b.H / 4};
    default: return {0, 0};
    }
}

// Shapes 0-5 and 32-39: straight guides.
bool BuildStraight(int shape, EnvelopeBuild& e) {
    // Each case limits the adjust point, builds the guides from it and then puts the handle back
    // beside a guide. An unlisted shape returns false with the build untouched, so Build can try
    // the next family.
    const Box& b = e.b;
    POINT& a = e.a;
    switch (shape) {
    case 0: {
        // The handle sits under the middle of the lower guide, which moves by half of what its end
        // moves, hence the factor 2. With width 100, a handle 10 right of the middle gives m 20;
        // the lower guide then runs from 20 to 100 and its middle is again 10 to the right.
        const int m = Limit(2 * (a.x - b.MX), -2 * b.W / 5, 2 * b.W / 5);
        if (m < 0) e.Band1(Line({{b.L - m, b.T}, {b.R, b.T}}), Line({{b.L, b.B}, {b.R + m, b.B}}));
        else e.Band1(Line({{b.L, b.T}, {b.R - m, b.T}}), Line({{b.L + m, b.B}, {b.R, b.B}}));
        a = POINT{(e.First(1).x + e.Last(1).x) / 2, b.B + kHandleGap};
        return true;
    }
    case 1: {
        // At the upper limit of half the height, the ends of both guides meet at mid-height.
        const int m = e.ClampY(b.T, 1, b.H / 6, b.H / 2);
        e.Band1(Line({{b.L, a.y}, {b.L + b.W / 3, b.T}, {b.R - b.W / 3, b.T}, {b.R, a.y}}),
                Line({{b.L, b.B - m}, {b.L + b.W / 3, b.B}, {b.R - b.W / 3, b.B}, {b.R, b.B - m}}));
        e.LeftOf(e.First(0));
        return true;
    }
    case 2:
        // At the top of the box the upper guide is flat; at the bottom its ends reach the lower
        // guide.
        a.y = Limit(a.y, b.T, b.B);
        e.Band1(Line({{b.L, a.y}, {b.MX, b.T}, {b.R, a.y}}), Line({{b.L, b.B}, {b.R, b.B}}));
        e.LeftOf(e.First(0));
        return true;
    case 3:
        a.y = Limit(a.y, b.T, b.B);
        e.Band1(Line({{b.L, b.T}, {b.R, b.T}}), Line({{b.L, a.y}, {b.MX, b.B}, {b.R, a.y}}));
        e.LeftOf(e.First(1));
        return true;
    case 4: {
        // The ends of the upper guide drop by m and the middle of the lower one rises by m, so the
        // band is equally high at both places: with height 100 and m 25 it is 75.
        const int m = e.ClampY(b.T, 1, 0, b.H / 2);
        e.Band1(Line({{b.L, a.y}, {b.MX, b.T}, {b.R, a.y}}), Line({{b.L, b.B}, {b.MX, b.B - m}, {b.R, b.B}}));
        e.LeftOf(e.First(0));
        return true;
    }
    case 5: {
        // The chevron of shape 4 turned over, with m measured up from the bottom.
        const int m = e.ClampY(b.B, -1, 0, b.H / 2);
        e.Band1(Line({{b.L, b.T}, {b.MX, b.T + m}, {b.R, b.T}}), Line({{b.L, a.y}, {b.MX, b.B}, {b.R, a.y}}));
        e.LeftOf(e.First(1));
        return true;
    }
    case 32: {
        // Both right ends move inwards by m, so half the height closes the band to a point there.
        const int m = e.ClampY(b.T, 1, 0, b.H / 2);
        e.Band1(Line({{b.L, b.T}, {b.R, a.y}}), Line({{b.L, b.B}, {b.R, b.B - m}}));
        e.RightOf(e.Last(0));
        return true;
    }
    case 33: {
        const int m = e.ClampY(b.T, 1, 0, b.H / 2);
        e.Band1(Line({{b.L, a.y}, {b.R, b.T}}), Line({{b.L, b.B - m}, {b.R, b.B}}));
        e.LeftOf(e.First(0));
        return true;
    }
    case 34: case 35: {
        if (a.x - b.L < 0) a.x = b.L;
        else if (a.x - b.L > b.W / 2) a.x = b.L + b.W / 2 - 1;
        const int m = a.x - b.L;
        if (shape == 34) {
            e.Band1(Line({{a.x, b.T}, {b.R - m, b.T}}), Line({{b.L, b.B}, {b.R, b.B}}));
            a = POINT{e.First(0).x, e.First(0).y - kHandleGap};
        } else {
            e.Band1(Line({{b.L, b.T}, {b.R, b.T}}), Line({{a.x, b.B}, {b.R - m, b.B}}));
            a = POINT{e.First(1).x, e.First(1).y + kHandleGap};
        }
        return true;
    }
    case 36: {
        // Both guides slant by the same m, which leaves a band of height H - m at both ends. The
        // limit of three quarters keeps at least a quarter of the box height.
        const int m = e.ClampY(b.T, 1, 0, 3 * b.H / 4);
        e.Band1(Line({{b.L, a.y}, {b.R, b.T}}), Line({{b.L, b.B}, {b.R, b.B - m}}));
        e.LeftOf(e.First(0));
        return true;
    }
    case 37: {
        const int m = e.ClampY(b.B, -1, 0, 3 * b.H / 4);
        e.Band1(Line({{b.L, b.T}, {b.R, b.T + m}}), Line({{b.L, a.y}, {b.R, b.B}}));
        e.LeftOf(e.First(1));
        return true;
    }
    case 38: {
        // The lower guide rises by m on the right while the upper one drops by a sixth of it on
        // the left: with height 120 and m 60 the band is 110 high at the left and 60 at the right.
        const int m = e.ClampY(b.B, -1, 0, 3 * b.H / 4);
        e.Band1(Line({{b.L, b.T + m / 6}, {b.R, b.T}}), Line({{b.L, b.B}, {b.R, a.y}}));
        e.RightOf(e.Last(1));
        return true;
    }
    case 39: {
        const int m = e.ClampY(b.B, -1, 0, 3 * b.H / 4);
        e.Band1(Line({{b.L, b.T}, {b.R, b.T + m / 6}}), Line({{b.L, a.y}, {b.R, b.B}}));
        e.LeftOf(e.First(1));
        return true;
    }
    default: return false;
    }
}

// Shapes 16, 17 and 24-29: quadratic curves.
bool BuildBezier(int shape, EnvelopeBuild& e) {
    // A curve's middle lies halfway between its control point and the middle of its chord, so the
    // control points are set twice as far out as the curve should bend. Like BuildStraight, this
    // returns false for shapes it does not build.
    const Box& b = e.b;
    POINT& a = e.a;
    switch (shape) {
    case 16: case 17: {
        const int m = e.ClampY(b.T, 1, 0, 3 * b.H / 5);
        // The ends lie m / 3 above the bottom and the control point as far below it, so the curve
        // just touches the bottom at its middle.
        Points lower = Quad({b.L, b.B - m / 3}, {b.MX, b.B + m / 3}, {b.R, b.B - m / 3});
        if (shape == 16) {
            e.Band1(Quad({b.L, a.y}, {b.L + b.W / 4, b.T + 5 * m / 4}, {b.R, b.T}), std::move(lower));
            e.LeftOf(e.First(0));
        } else {
            // Shape 16 mirrored: the control point moves to three quarters of the width and the
            // handle to the right end.
            e.Band1(Quad({b.L, b.T}, {b.L + 3 * b.W / 4, b.T + 5 * m / 4}, {b.R, a.y}), std::move(lower));
            e.RightOf(e.Last(0));
        }
        return true;
    }
    case 24: {
        const int m = e.ClampY(b.T, 1, 0, b.H / 3);
        // Both curves touch the box at their middle and are m inside it at their ends. With height
        // 90 and the largest m of 30, the band is 90 high in the middle and 30 at the ends.
        e.Band1(Quad({b.L, a.y}, {b.MX, b.T - m}, {b.R, a.y}), Quad({b.L, b.B - m}, {b.MX, b.B + m}, {b.R, b.B - m}));
        e.LeftOf(e.First(0));
        return true;
    }
    case 25: {
        const int m = e.ClampY(b.T, 1, 0, b.H / 3);
        // a.y + m is 2m below the top, so the upper curve's middle lies exactly at a.y, where the
        // handle sits. The lower curve rises by the same m.
        e.Band1(Quad({b.L, b.T}, {b.MX, a.y + m}, {b.R, b.T}), Quad({b.L, b.B}, {b.MX, b.B - 2 * m}, {b.R, b.B}));
        a = POINT{b.MX, a.y};
        return true;
    }
    case 26: {
        const int m = e.ClampY(b.B, -1, 0, b.H / 2);
        // The control point m below the box makes the lower curve touch the bottom at its middle.
        e.Band1(Line({{b.L, b.T}, {b.R, b.T}}), Quad({b.L, a.y}, {b.MX, b.B + m}, {b.R, a.y}));
        e.LeftOf(e.First(1));
        return true;
    }
    case 27: {
        const int m = e.ClampY(b.B, -1, 0, 7 * b.H / 8);
        // a.y - m is 2m above the bottom, so the curve passes through the handle at a.y. The limit
        // of seven eighths keeps the middle of the band open.
        e.Band1(Line({{b.L, b.T}, {b.R, b.T}}), Quad({b.L, b.B}, {b.MX, a.y - m}, {b.R, b.B}));
        a = POINT{b.MX, a.y};
        return true;
    }
    case 28: {
        const int m = e.ClampY(b.T, 1, 0, b.H / 2);
        e.Band1(Quad({b.L, a.y}, {b.MX, b.T - m}, {b.R, a.y}), Line({{b.L, b.B}, {b.R, b.B}}));
        e.LeftOf(e.First(0));
        return true;
    }
    case 29: {
        const int m = e.ClampY(b.T, 1, 0, 7 * b.H / 8);
        e.Band1(Quad({b.L, b.T}, {b.MX, a.y + m}, {b.R, b.T}), Line({{b.L, b.B}, {b.R, b.B}}));
        a = POINT{b.MX, a.y};
        return true;
    }
    default: return false;
    }
}

// Shapes 6, 7, 18-23: ellipse arcs and sine waves.
bool BuildArcsAndWaves(int shape, EnvelopeBuild& e) {
    // Shapes that reach Build's last branch are drawn here. An arc's direction decides which half
    // of its ellipse is used: from left to right, the positive one runs over the top and the other
    // through the bottom.
    const Box& b = e.b;
    POINT& a = e.a;
    switch (shape) {
    case 6: case 7: {
        // m is the height of two equal ellipses, one hung from the top and one standing on the
        // bottom: with height 100 and m 75 they span 0..75 and 25..100. Start and end coincide at
        // the left, which gives full turns; shape 7 runs them the other way.
        const int m = e.ClampY(b.T, 1, b.H / 2, b.H);
        const int positive = shape == 6;
        e.Band1(Arc(RECT{b.L, b.T, b.R, a.y}, {b.L, b.T + m / 2}, {b.L, b.T + m / 2}, positive),
                Arc(RECT{b.L, b.B - m, b.R, b.B}, {b.L, b.B - m / 2}, {b.L, b.B - m / 2}, positive));
        a = POINT{b.MX, Limit(a.y, b.T + b.H / 2, b.B)};
        return true;
    }
    case 18: {
        // Both guides are upper half ellipses that bow up by m. The lower one's box reaches m
        // below the bottom, so its ends lie on the bottom edge.
        const int m = e.ClampY(b.B, -1, 0, b.H / 3);
        e.Band1(Arc(RECT{b.L, b.T, b.R, b.T + 2 * m}, {b.L, b.T + m}, {b.R, b.T + m}, 1),
                Arc(RECT{b.L, a.y, b.R, b.B + m}, {b.L, b.B}, {b.R, b.B}, 1));
        a = POINT{b.MX, a.y};
        return true;
    }
    case 19: {
        // The counterpart of shape 18: negative arcs from left to right take the lower halves, so
        // both guides sag by m.
        const int m = e.ClampY(b.T, 1, 0, b.H / 3);
        e.Band1(Arc(RECT{b.L, b.T - m, b.R, a.y}, {b.L, b.T}, {b.R, b.T}, 0),
                Arc(RECT{b.L, b.B - 2 * m, b.R, b.B}, {b.L, b.B - m}, {b.R, b.B - m}, 0));
        a = POINT{b.MX, a.y};
        return true;
    }
    case 20: case 21: case 22: case 23: {
        const bool half = shape >= 22;
        // Shapes 22 and 23 fit two waves into the width, 20 and 21 a single one.
        const double period = half ? b.W / 2 : b.W;
        // A box too narrow for a wave has no period: nothing to build.
        if (b.W < 2) return true;
        // k is the wave's amplitude. The two guides run in step, so the band keeps the height H -
        // 2k: with height 100 and k 20 it is 60.
        const int k = e.ClampY(b.T, 1, 0, half ? b.H / 10 : b.H / 5);
        // Half a turn turns the wave over, so it first goes down instead of up.
        const double phase = (shape == 21 || shape == 23) ? kPi : 0.0;
        e.Band1(Sine(b.L, b.T, b.R, b.T + 2 * k, period, phase), Sine(b.L, b.B - 2 * k, b.R, b.B, period, phase));
        e.LeftOf(e.First(0));
        return true;
    }
    default: return false;
    }
}

// The inner radii of shapes 12-15 for the adjust point's distance.
void InnerRadii(int shape, const Box& b, POINT a, int& irx, int& iry) {
    // Finds the ellipse with the box's proportions that passes through the point. The y distance
    // is scaled to a circle of radius rx: with rx 100, ry 50 and a point 25 below the centre, dy
    // is 50, so the radii become 50 and 25. It divides by rx and ry, which BuildEllipsePair has
    // checked for zero.
    const int rx = b.W / 2, ry = b.H / 2;
    const double dy = static_cast<double>(a.y - b.CY) * rx / ry;
    const int r = RoundToNearest(std::sqrt(static_cast<double>(a.x - b.CX) * (a.x - b.CX) + dy * dy));
    // A point outside the box's ellipse is held on it, so both guides then follow the same curve.
    if (r > rx) {
        irx = rx;
        iry = ry;
    } else if (shape == 15 && r < rx / 3) {
        irx = rx / 3;
        iry = ry / 3;
    } else {
        irx = r;
        iry = RoundToNearest(static_cast<double>(ry) * r / rx);
    }
}

// Shapes 12-15: arcs on the box's inscribed ellipse and a concentric one
// through the adjust point.
void BuildEllipsePair(int shape, EnvelopeBuild& e) {
    const Box& b = e.b;
    POINT& a = e.a;
    // A box without a half extent has no ellipse to bend along.
    if (b.W / 2 == 0 || b.H / 2 == 0) return;
    // At the centre the point gives no direction for the arcs; no guides are made and the adjust
    // point stays as it was.
    if (a.x == b.CX && a.y == b.CY) return;
    int irx = 0, iry = 0;
    InnerRadii(shape, b, a, irx, iry);
    const RECT outer{b.L, b.T, b.R, b.B};
    const RECT inner{b.CX - irx, b.CY - iry, b.CX + irx, b.CY + iry};
    switch (shape) {
    case 12:
        // From the adjust point clockwise to its mirror image. With the point on the left this
        // runs over the top, where the outer arc is the upper guide.
        e.Band1(Arc(outer, a, MirrorX(b, a), 1), Arc(inner, a, MirrorX(b, a), 1));
        a = e.First(1);
        return;
    case 13:
        // The opposite direction runs through the bottom, where the inner arc lies above the outer
        // one, so the two swap places.
        e.Band1(Arc(inner, a, MirrorX(b, a), 0), Arc(outer, a, MirrorX(b, a), 0));
        a = e.First(0);
        return;
    case 14:
        e.Band1(Arc(outer, a, MirrorY(b, a), 1), Arc(inner, a, MirrorY(b, a), 1));
        a = e.First(1);
        return;
    default: break;
    }
    double theta = std::atan2(static_cast<double>(a.y - b.CY), static_cast<double>(a.x - b.CX));
    if (theta < 0) theta += 2.0 * kPi;
    else if (theta > kPi / 2 && theta < kPi) theta = kPi;
    a = POINT{b.CX + RoundToNearest(irx * std::cos(theta)), b.CY + RoundToNearest(iry * std::sin(theta))};
    // The adjust point reflected through the centre; it ends the lower arcs and bounds the middle
    // lines on the right when the handle is on the left.
    const POINT across{2 * b.CX - a.x, 2 * b.CY - a.y};
    e.Band(0, Arc(outer, a, MirrorX(b, a), 1), Arc(inner, a, MirrorX(b, a), 1));
    // The lower arcs mirror the upper ones and run in the negative direction, so that they too go
    // from the handle's side to the far side.
    e.Band(2, Arc(inner, MirrorY(b, a), across, 0), Arc(outer, MirrorY(b, a), across, 0));
    // The straight middle band is added only when both arc bands were kept; guides 0 and 4 are
    // their upper guides.
    if (!e.g[0].empty() && !e.g[4].empty()) {
        const int ry = b.H / 2;
        e.Band(1, Line({{a.x, b.CY + iry - ry}, {across.x, b.CY + iry - ry}}),
               Line({{a.x, b.CY + ry - iry}, {across.x, b.CY + ry - iry}}));
    }
    a = e.First(1);
}

}  // namespace

void CArtTextEnvelope::Build(int shape, const RECT& box, POINT* adjust, int reset) {
    // Old guides go first, so an unknown shape or a null adjust leaves the envelope empty instead
    // of showing the previous shape.
    Clear();
    m_box = box;
    const Box b(box);
    // Starting values for one band over the whole box; shapes 30 and 31 replace them with halves
    // and thirds.
    for (double& top : m_bandTop) top = b.T;
    m_bandHeight = b.H;
    const bool known = (shape >= 0 && shape <= 7) || (shape >= 12 && shape <= 39);
    if (!known || !adjust) return;
    // With reset set, the caller's point is ignored on input, but it is still overwritten with the
    // final handle position.
    EnvelopeBuild e{b, reset ? DefaultAdjust(shape, b) : *adjust, {}};
    if (shape == 30) {
        const int m = e.ClampY(b.CY, 1, -3 * b.H / 8, 3 * b.H / 8);
        // Each of the two curves stays g away from the dividing line: with height 200, g is 10 and
        // the bands are 20 apart.
        const int g = b.H / 20;
        m_bandTop[1] = b.CY;
        m_bandHeight = b.H * 0.5;
        POINT& a = e.a;
        // The control point is 2m from the ends of the curve, so its middle moves by m, the same
        // distance as the handle.
        e.Band(0, Line({{b.L, b.T}, {b.R, b.T}}), Quad({b.L, b.CY - g}, {b.MX, a.y + m - g}, {b.R, b.CY - g}));
        e.Band(1, Quad({b.L, b.CY + g}, {b.MX, a.y + m + g}, {b.R, b.CY + g}), Line({{b.L, b.B}, {b.R, b.B}}));
        a = POINT{b.MX, a.y};
    } else if (shape == 31) {
        const int y1 = b.T + b.H / 3;
        // The limits are uneven: with height 240 the dividing curves can bend up by 50 but down by
        // only 25.
        const int m = e.ClampY(y1, 1, -5 * b.H / 24, 5 * b.H / 48);
        const int h3 = 2 * b.H / 3, g = b.H / 20;
        m_bandTop[1] = y1;
        m_bandTop[2] = b.T + h3;
        m_bandHeight = b.H * 0.3333333333333333;
        POINT& a = e.a;
        const int y2 = b.T + h3;
        e.Band(0, Line({{b.L, b.T}, {b.R, b.T}}), Quad({b.L, y1 - g}, {b.MX, a.y + m - g}, {b.R, y1 - g}));
        e.Band(1, Quad({b.L, y1 + g}, {b.MX, a.y + m + g}, {b.R, y1 + g}),
               Quad({b.L, y2 - g}, {b.MX, y2 - g + 2 * m}, {b.R, y2 - g}));
        e.Band(2, Quad({b.L, y2 + g}, {b.MX, y2 + g + 2 * m}, {b.R, y2 + g}), Line({{b.L, b.B}, {b.R, b.B}}));
        a = POINT{b.MX, a.y};
    } else if (shape >= 12 && shape <= 15) {
        BuildEllipsePair(shape, e);
    } else if (!BuildStraight(shape, e) && !BuildBezier(shape, e)) {
        BuildArcsAndWaves(shape, e);
    }
    *adjust = e.a;
    for (int band = 0; band < kBands; ++band) {
        const int n1 = static_cast<int>(e.g[2 * band].size()), n2 = static_cast<int>(e.g[2 * band + 1].size());
        // A band is kept whole or not at all: one guide with fewer than two points or more than
        // kMaxGuidePoints leaves both empty.
        if (n1 < 2 || n2 < 2 || n1 > kMaxGuidePoints || n2 > kMaxGuidePoints) continue;
        for (int i = 2 * band; i <= 2 * band + 1; ++i) m_guides[i].Assign(e.g[i].data(), static_cast<int>(e.g[i].size()));
    }
}

int CArtTextEnvelope::GetGuide(int n, POINT** points) {
    // Guides are numbered from 1, upper before lower within a band, so band k, counted from 0, has
    // guides 2k + 1 and 2k + 2. A number outside the range gives -1, an empty guide a null
    // pointer.
    if (n < 1 || n > kGuides) return -1;
    EnvelopeGuide& g = m_guides[n - 1];
    // The pointer leads into the envelope's own storage, so it must not be kept across another
    // Build.
    if (points) *points = g.points.empty() ? nullptr : g.points.data();
    return g.Count();
}
