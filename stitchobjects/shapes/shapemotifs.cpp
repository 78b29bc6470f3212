// The motif of each column-shape family.
#include <cmath>
#include <cstdint>

#include "geometry/numeric.h"
#include "stitchobjects/shapes/shapeengines.h"

namespace {

// A double, so that Hint can compare before it converts; casting a double beyond the integer range
// would be undefined.
constexpr double kMaxEntries = static_cast<double>(CShapeEngine::kMaxEntries);

// Integer halving toward zero, as the rails' centre points use it.
GridPoint Half(const GridPoint& a, const GridPoint& b) {
    // The sums are formed in 64 bits because two int coordinates may overflow when added. 3 and 4
    // give 3, -3 and -4 give -3.
    return {static_cast<int>((std::int64_t(a.x) + b.x) / 2), static_cast<int>((std::int64_t(a.y) + b.y) / 2)};
}
// Halving twice truncates twice: between 0 and 10 the near quarter is Half(0, 5) = 2 and the far
// one Half(10, 5) = 7.
GridPoint QuarterNear(const GridPoint& p1, const GridPoint& p2) { return Half(p1, Half(p1, p2)); }
GridPoint QuarterFar(const GridPoint& p1, const GridPoint& p2) { return Half(p2, Half(p1, p2)); }

// The output hint (steps × per + extra) when it stays below the entry limit.
std::int64_t Hint(double steps, double per, double extra) {
    const double v = std::trunc(steps) * per + extra;
    // A NaN fails this test just like a negative or too large value and takes the limit, so a step
    // of zero still yields a usable count. 10.7 steps at 6 with 106 extra give 166.
    return v >= 0 && v < kMaxEntries ? static_cast<std::int64_t>(v) : CShapeEngine::kMaxEntries;
}

}  // namespace

// ---- bird ----------------------------------------------------------------------------

int CBirdShapeEngine::IntersectSegments(const GridPoint& a, const GridPoint& b, const GridPoint& c,
                                        const GridPoint& d, GridPoint& out) {
    if ((a.x == b.x && a.y == b.y) || (c.x == d.x && c.y == d.y)) return 0;
    const double ux = double(b.x) - a.x, uy = double(b.y) - a.y;
    const double vx = double(d.x) - c.x, vy = double(d.y) - c.y;
    const double den = ux * vy - uy * vx;
    if (den == 0) return 0;
    const double cx = double(c.x) - a.x, cy = double(c.y) - a.y;
    // Solves a + t·u = c + w·v by cross products. For (0,0)→(10,10) and (0,10)→(10,0) den is -200
    // and both numerators are -100, so t = w = 0.5 and the crossing is (5,5).
    const double t = (cx * vy - cy * vx) / den;
    const double w = (cx * uy - cy * ux) / den;
    // The ends of a→b do not count but those of c→d do, so swapping the two pairs can change the
    // answer. The negated form also rejects a NaN. out stays untouched whenever 0 is returned.
    if (!(t > 0 && t < 1 && w >= 0 && w <= 1)) return 0;
    out = {RoundToInt(a.x + t * ux), RoundToInt(a.y + t * uy)};
    return 1;
}

bool CBirdShapeEngine::BuildMotif() {
    double s1 = 0, s2 = 0;
    ColumnSteps(Spacing(), s1, s2);
    const bool single = m_block.kind == 0;
    const int m = m_block.drops;
    // The single form has one crossing per step and the double form two. Drops on one stroke
    // therefore cost 1 or 2 more points, drops on both strokes twice that: single with drops 3
    // gives per = 6.
    const int extra = m == 0 ? 0 : (m == 1 || m == 2) ? (single ? 1 : 2) : (single ? 2 : 4);
    const int per = (single ? 4 : 5) + extra;
    if (!Reserve(Hint(m_rail1.length / s1, per, 100 + per))) return false;
    return single ? BuildSingle(s1, s2) : BuildDouble(s1, s2);
}

// A step is sewn a → b1 → b → a1, so it ends where the next one begins and a is not added again.
// The first step has to succeed; a later one that fails is the normal end of the column and
// returns true.
bool CBirdShapeEngine::BuildSingle(double s1, double s2) {
    RailWalker a{m_rail1.points[0], 0}, b{m_rail2.points[0], 0};
    if (!AddPoint(a.at)) return false;
    RailWalker a1 = a, b1 = b;
    if (!StepBoth(a1, s1, b1, s2)) return false;
    for (;;) {
        GridPoint x{};
        const bool crossed = IntersectSegments(a.at, b1.at, b.at, a1.at, x) != 0;
        // The crossing lies on both a → b1 and b → a1. This test puts it on the first stroke, the
        // DropsBack test below on the second.
        if (DropsOut() && crossed && !AddPoint(x)) return false;
        if (!AddPoint(b1.at) || !AddPoint(b.at)) return false;
        if (DropsBack() && crossed && !AddPoint(x)) return false;
        if (!AddPoint(a1.at)) return false;
        a = a1;
        b = b1;
        if (!StepBoth(a1, s1, b1, s2)) return true;
    }
}

// The needle goes diagonally to A(k), back along the rail to A(k-1), diagonally to B(k) and back
// to B(k-1). The diagonals span two steps and so cross two others, which is why two crossings are
// handled per step. A column of a single step keeps just the opening five points.
bool CBirdShapeEngine::BuildDouble(double s1, double s2) {
    // a[0..2] hold A(k-1), A(k), A(k+1) as the walk goes, b[0..3] B(k-2) to B(k+1).
    RailWalker a0{m_rail1.points[0], 0}, b0{m_rail2.points[0], 0};
    const GridPoint mid = Half(a0.at, b0.at);
    if (!AddPoint(mid)) return false;
    RailWalker a1 = a0, b1 = b0;
    if (!StepBoth(a1, s1, b1, s2)) return false;
    if (!AddPoint(a1.at) || !AddPoint(a0.at) || !AddPoint(b1.at) || !AddPoint(b0.at)) return false;
    RailWalker a2 = a1, b2 = b1;
    if (!StepBoth(a2, s1, b2, s2)) return true;
    int beforeB1 = 3;  // where B(1) stands in the output
    GridPoint x{};
    if (IntersectSegments(mid, a1.at, a0.at, b1.at, x)) {
        if (DropsBack()) {
            // The output holds mid, A(1), A(0), B(1), B(0), so place 1 lies on the stroke mid →
            // A(1). The insertion pushes B(1) one place on, and beforeB1 has to follow.
            if (!InsertPoint(1, x)) return false;
            ++beforeB1;
        }
        if (DropsOut()) {
            if (!InsertPoint(beforeB1, x)) return false;
            ++beforeB1;
        }
    }
    if (IntersectSegments(a0.at, b1.at, b0.at, a2.at, x)) {
        // This crossing also belongs on A(0) → B(1), behind the first one, hence again right
        // before B(1). For the stroke B(0) → A(2) it can simply be appended, as A(2) has not been
        // added yet.
        if (DropsOut() && !InsertPoint(beforeB1, x)) return false;
        if (DropsBack() && !AddPoint(x)) return false;
    }
    // From here on: prevA = A(k-1), curA = A(k), B2back = B(k-2), prevB = B(k-1), curB = B(k).
    RailWalker prevA = a1, curA = a2, bBack = b0, prevB = b1, curB = b2;
    for (;;) {
        GridPoint xa{};
        // xa lies on B(k-2) → A(k), which is sewn next, and on A(k-1) → B(k), which follows; these
        // are the two places where it may be added.
        const bool crossedA = IntersectSegments(prevA.at, curB.at, bBack.at, curA.at, xa) != 0;
        if (DropsBack() && crossedA && !AddPoint(xa)) return false;
        if (!AddPoint(curA.at) || !AddPoint(prevA.at)) return false;
        if (DropsOut() && crossedA && !AddPoint(xa)) return false;
        if (!AddPoint(curB.at) || !AddPoint(prevB.at)) return false;
        RailWalker nextA = curA, nextB = curB;
        if (!StepBoth(nextA, s1, nextB, s2)) return true;
        GridPoint xb{};
        if (IntersectSegments(prevA.at, curB.at, prevB.at, nextA.at, xb)) {
            // This crossing needs A(k+1), which is known only after the step, when A(k-1) → B(k)
            // is already in the output. Two places from the end is right before B(k). Appending
            // first would shift that place, so the insertion has to come first.
            if (DropsOut() && !InsertPoint(OutputCount() - 2, xb)) return false;
            if (DropsBack() && !AddPoint(xb)) return false;
        }
        prevA = curA;
        curA = nextA;
        bBack = prevB;
        prevB = curB;
        curB = nextB;
    }
}

// ---- wave ----------------------------------------------------------------------------

namespace {

// The walkers of the wave and the points they give.
struct WaveWalk {
    CShapeEngine& engine;
    const ShapeRail& r1;
    const ShapeRail& r2;
    RailWalker w1;
    RailWalker w2;
    bool full = false;  // the output reached its limit

    // Walks one rail and emits its point; false when the walk failed.
    bool Step(int rail, double d) {
        RailWalker& w = rail == 1 ? w1 : w2;
        // A failed walk leaves full unset while a refused point sets it. BuildMotif uses the
        // difference to tell the end of a rail from a full output.
        if (CShapeEngine::StepAlongRail(rail == 1 ? r1 : r2, d, w) < 0) return false;
        if (!engine.AddPoint(w.at)) {
            full = true;
            return false;
        }
        return true;
    }
    // The zigzag of a forward pass; J counts the pass's points.
    void Zigzag(double S1, double S2, std::int64_t& J) {
        // A pass starts on rail 1 with two points already counted, so the parity of J names the
        // rail of the last point: odd is rail 1, even is rail 2.
        for (;;) {
            if (!Step(1, S1)) return;
            ++J;
            if (!Step(2, S2)) return;
            ++J;
        }
    }
    // Takes the pass's last point back so that the last two points are the
    // walkers' positions.
    bool TakeBack(double S1, double S2, std::int64_t& J) {
        // With J even the last point is on rail 2, so w2 goes back one stride while w1 already
        // stands on the point before it. J = 6 becomes 5, ending on rail 1.
        RailWalker& w = J % 2 == 0 ? w2 : w1;
        if (CShapeEngine::StepAlongRail(J % 2 == 0 ? r2 : r1, J % 2 == 0 ? -S2 : -S1, w) < 0) return false;
        engine.DropLastPoint();
        --J;
        return true;
    }
};

}  // namespace

// One pass strides over a whole bundle, and the later passes fall beside its strokes, one spacing
// further on. With 3 passes and 2 empty steps h is 5: at s1 = 10 the stride is 50, the passes
// start at 0, 10 and 20 on rail 1, and 50 belongs to the next bundle.
bool CWaveShapeEngine::BuildMotif() {
    std::int64_t passes = m_block.backAndForth, gap = m_block.stitchesBetween;
    // The clamping keeps h at 1 or more, so the strides do not collapse to zero through h. With no
    // passes the first forward pass is still sewn, because the loop for the others starts at 2.
    if (passes < 1) {
        passes = 0;
        if (gap < 1) gap = 1;
    } else if (gap < 1) {
        gap = 0;
    }
    const double h = double(passes + gap);
    double s1 = 0, s2 = 0;
    ColumnSteps(Spacing(), s1, s2);
    const double S1 = s1 * h, S2 = s2 * h;
    if (!Reserve(Hint(m_rail1.length / S1 + 100, h * 3, 0))) return false;
    WaveWalk walk{*this, m_rail1, m_rail2, {m_rail1.points[0], 0}, {m_rail2.points[0], 0}};
    if (!AddPoint(walk.w1.at)) return false;
    if (!walk.Step(2, S2 / 2)) return false;
    std::int64_t J = 2;
    walk.Zigzag(S1, S2, J);
    if (walk.full || J < 3 || !walk.TakeBack(S1, S2, J)) return false;
    for (std::int64_t m = 2; m <= passes; ++m) {
        if (m % 2 == 1) {
            // When a rail ends here, the passes sewn so far stand and the result is true; a full
            // output makes it false.
            if (!walk.Step(1, s1) || !walk.Step(2, s2)) return !walk.full;
            J = 2;
            walk.Zigzag(S1, S2, J);
            if (walk.full || J < 3) return false;
            if (!walk.TakeBack(S1, S2, J)) return true;
        } else if (J % 2 == 1) {
            // The back pass starts on the rail where the forward pass ended and is given the same
            // number of points. J is left alone: counting n up to it ends the pass on rail 1,
            // where the next forward pass sets out. The even case below does the same from rail 2.
            if (!walk.Step(1, s1) || !walk.Step(2, s2)) return !walk.full;
            for (std::int64_t n = 2; n < J;) {
                if (!walk.Step(1, -S1)) break;
                if (++n >= J) break;
                if (!walk.Step(2, -S2)) break;
                ++n;
            }
        } else {
            if (!walk.Step(2, s2) || !walk.Step(1, s1)) return !walk.full;
            for (std::int64_t n = 2; n < J; n += 2)
                if (!walk.Step(2, -S2) || !walk.Step(1, -S1)) break;
        }
        if (walk.full) return false;
    }
    return true;
}

// ---- links ---------------------------------------------------------------------------

namespace {

// Two walkers, one on each rail, moved by the same nominal distance.
struct RailPair {
    RailWalker k1;
    RailWalker k2;
    // f counts steps, and a negative f walks back. When rail 2 fails, k1 has already moved, so
    // callers end their walk on false.
    bool Move(const ShapeRail& r1, const ShapeRail& r2, double f, double s1, double s2) {
        return CShapeEngine::StepAlongRail(r1, f * s1, k1) >= 0 && CShapeEngine::StepAlongRail(r2, f * s2, k2) >= 0;
    }
};

}  // namespace

// Counted in steps, the centre points lie at 0, 2.5, 1, 3.5, 2 and so on, the rail 2 points at
// 0.75, 1.75 and the rail 1 points at 1.75, 2.75. A round moves the pair by 2.5 - 1.5 = 1, the
// same gain as the rail walkers.
bool CLinksShapeEngine::BuildMotif() {
    double s1 = 0, s2 = 0;
    ColumnSteps(Spacing(), s1, s2);
    if (!Reserve(Hint(m_rail1.length / s1 + 21, 5, 0))) return false;
    const GridPoint first1 = m_rail1.points[0], first2 = m_rail2.points[0];
    RailWalker w1{first1, 0}, w2{first2, 0};
    RailPair pair{{first1, 0}, {first2, 0}};
    auto move = [&](double f) { return pair.Move(m_rail1, m_rail2, f, s1, s2); };
    auto centre = [&] { return AddPoint(Half(pair.k1.at, pair.k2.at)); };
    // The rail walkers stay behind the pair, so their walks cannot fail.
    if (!AddPoint(Half(first1, first2))) return false;
    StepAlongRail(m_rail2, 0.75 * s2, w2);
    if (!AddPoint(w2.at) || !move(2.5) || !centre()) return false;
    StepAlongRail(m_rail1, 1.75 * s1, w1);
    if (!AddPoint(w1.at) || !move(-1.5) || !centre()) return false;
    // The pair tries its step before the rail walkers move, so the loop ends without a loose rail
    // point.
    while (move(2.5)) {
        StepAlongRail(m_rail2, s2, w2);
        if (!AddPoint(w2.at) || !centre()) return false;
        StepAlongRail(m_rail1, s1, w1);
        if (!AddPoint(w1.at) || !move(-1.5) || !centre()) return false;
    }
    return true;
}

bool CTwoLinksShapeEngine::BuildMotif() {
    double s1 = 0, s2 = 0;
    ColumnSteps(Spacing(), s1, s2);
    if (!Reserve(Hint(m_rail1.length / s1 + 21, 5, 0))) return false;
    const GridPoint first1 = m_rail1.points[0], first2 = m_rail2.points[0];
    RailWalker c1{first1, 0}, c2{first2, 0};
    RailPair bars{{first1, 0}, {first2, 0}};
    auto move = [&](double f) { return bars.Move(m_rail1, m_rail2, f, s1, s2); };
    auto bar = [&](bool outward) {
        const GridPoint near = QuarterNear(bars.k1.at, bars.k2.at), far = QuarterFar(bars.k1.at, bars.k2.at);
        // The order follows the direction of sewing: near rail 1 first on the way to rail 2, far
        // first on the way back.
        return outward ? AddPoint(near) && AddPoint(far) : AddPoint(far) && AddPoint(near);
    };
    if (!AddPoint(first1) || !move(2.4) || !bar(true)) return false;
    StepAlongRail(m_rail2, s2, c2);
    if (!AddPoint(c2.at) || !AddPoint(QuarterFar(first1, first2)) || !AddPoint(QuarterNear(first1, first2)))
        return false;
    StepAlongRail(m_rail1, 2 * s1, c1);
    if (!AddPoint(c1.at)) return false;
    if (!move(2)) return true;
    do {
        if (!bar(true)) return false;
        StepAlongRail(m_rail2, 2 * s2, c2);
        if (!AddPoint(c2.at) || !move(-2.8) || !bar(false)) return false;
        StepAlongRail(m_rail1, 2 * s1, c1);
        if (!AddPoint(c1.at)) return false;
    } while (move(4.8));
    return true;
}

// ---- malt ----------------------------------------------------------------------------

namespace {

// The smallest density (design units) that still moves the centre walkers:
// a walk of two units moves a point at least one unit along any segment,
// while a shorter one may truncate to no move at all.
constexpr double kLeastDensityUnits = 2.0;

}  // namespace

bool CMaltShapeEngine::BuildMotif() {
    const double k = LengthScale();
    const double a = m_block.densityA * k, b = m_block.densityB * k;
    // Densities too small to move the walkers (or not numbers) would let the
    // motif stand still; such a block makes no points. Any larger density,
    // also one below the panel's 0.1 mm, is sewn.
    if (!std::isfinite(a) || !std::isfinite(b) || !(a >= kLeastDensityUnits) || !(b >= kLeastDensityUnits))
        return false;
    const double period = a + b;
    double s1 = 0, s2 = 0;
    ColumnSteps(period, s1, s2);
    // Rail length per design unit, so move takes a distance in design units. With a = 10, b = 20
    // and s1 = 36, f1 is 1.2 and move(10) walks 12 along rail 1.
    const double f1 = s1 / period, f2 = s2 / period;
    if (!Reserve(Hint(m_rail1.length / s1 + 21, 5, 0))) return false;
    const GridPoint first1 = m_rail1.points[0], first2 = m_rail2.points[0];
    RailWalker x1{first1, 0}, x2{first2, 0};
    RailPair pair{{first1, 0}, {first2, 0}};
    auto move = [&](double d) { return pair.Move(m_rail1, m_rail2, d, f1, f2); };
    auto centre = [&] { return AddPoint(Half(pair.k1.at, pair.k2.at)); };
    if (!AddPoint(first1) || !move(Spacing()) || !centre() || !AddPoint(first2)) return false;
    if (!move(a)) return true;
    // The centre points advance by a and b in turn while a rail walker takes a whole period. With
    // a spacing of 30, a = 10 and b = 20 the centres lie at 30, 40, 60, 70 and the points of both
    // rails at 0, 30, 60. Running out of rail in here is the normal end.
    for (;;) {
        if (!centre()) return false;
        if (StepAlongRail(m_rail1, s1, x1) < 0) return true;
        if (!AddPoint(x1.at)) return false;
        if (!move(b)) return true;
        if (!centre()) return false;
        if (StepAlongRail(m_rail2, s2, x2) < 0) return true;
        if (!AddPoint(x2.at)) return false;
        if (!move(a)) return true;
    }
}

// ---- square --------------------------------------------------------------------------

namespace {

// d turned by ±45° and shortened by √2, each coordinate truncated twice.
GridPoint QuarterTurn(const GridPoint& h, double dx, double dy, int sense) {
    // sense flips the sine and with it the side of the corner. For d = (100, 0) and sense 1 both
    // products are 70.7, cut to 70, and 70 / √2 = 49.5 is cut to 49: the corner is h + (49, 49).
    const double c = std::cos(M_PI / 4), s = std::sin(M_PI / 4) * sense;
    const double tx = std::trunc(dx * c - dy * s), ty = std::trunc(dy * c + dx * s);
    return {h.x + static_cast<int>(std::trunc(tx / M_SQRT2)), h.y + static_cast<int>(std::trunc(ty / M_SQRT2))};
}

}  // namespace

bool CSquareShapeEngine::BuildMotif() {
    double s1 = 0, s2 = 0;
    ColumnSteps(Spacing(), s1, s2);
    const bool again = m_block.variant == 0;  // the square, then two of its edges again
    if (!Reserve(Hint(m_rail1.length / s1, again ? 8 : 7, again ? 108 : 107))) return false;
    const GridPoint first1 = m_rail1.points[0], first2 = m_rail2.points[0];
    const double w = std::hypot(double(first2.x) - first1.x, double(first2.y) - first1.y);
    RailWalker h{first1, 0}, l{first2, 0};
    // Rail 1 is entered by a third of the first rung's width and rail 2 by two thirds, which
    // slants the diagonal: w = 300 puts h at 100 and l at 200. If this step fails, no point has
    // been added.
    if (!StepBoth(h, w / 3, l, 2 * w / 3)) return false;
    do {
        const double dx = double(l.at.x) - h.at.x, dy = double(l.at.y) - h.at.y;
        const GridPoint u = QuarterTurn(h.at, dx, dy, 1), v = QuarterTurn(h.at, dx, dy, -1);
        // h and l are opposite corners, u and v the other two. The outline closes at u; then
        // follow the edges u → h → v again, or the diagonal u → v alone.
        for (const GridPoint& p : {u, h.at, v, l.at, u}) {
            if (!AddPoint(p)) return false;
        }
        if (again ? !AddPoint(h.at) || !AddPoint(v) : !AddPoint(v)) return false;
    } while (StepBoth(h, s1, l, s2));
    return true;
}

// ---- triangle ------------------------------------------------------------------------

bool CTriangleShapeEngine::BuildMotif() {
    double s1 = 0, s2 = 0;
    ColumnSteps(Spacing(), s1, s2);
    if (!Reserve(Hint(m_rail1.length / s1, 6, 106))) return false;
    const bool closing = m_block.variant == 0;  // else sewn from the middle of the base
    GridPoint p1 = m_rail1.points[0], p2 = m_rail2.points[0];
    RailWalker h{p1, 0}, l{p2, 0};
    if (!closing && !AddPoint(Half(p1, p2))) return false;
    if (!AddPoint(p1) || !StepBoth(h, s1, l, s2)) return false;
    // p1 and p2 are the current base, h and l the rung ahead. p1 went out before the loop, so the
    // first round must not add it again.
    for (bool first = true;; first = false) {
        if (!first && !AddPoint(p1)) return false;
        const GridPoint m = Half(h.at, l.at);
        if (!AddPoint(m) || !AddPoint(p2)) return false;
        // Type 0 closes at the base's corner; the other returns to the
        // middle of the base, four places back in the output.
        const GridPoint back = closing ? p1 : GridPoint{Output()[OutputCount() - 4].x, Output()[OutputCount() - 4].y};
        if (!AddPoint(back) || !AddPoint(m)) return false;
        // The rung ahead becomes the base. The needle stands at m, the middle of that new base,
        // and this is the entry found four places back next time, once p1, the new m and p2 have
        // followed it.
        p1 = h.at;
        p2 = l.at;
        if (!StepBoth(h, s1, l, s2)) return true;
    }
}
