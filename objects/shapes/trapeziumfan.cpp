// The fan of the cap-embroidery trapezium: the development of a truncated
// cone (top radius r1, bottom radius r2, height h) onto the shape's top and
// bottom edges, the arcs it is drawn with, and the bending of needle points
// from the fan into a straight band.
//
// Every step that divides or takes an arc cosine is guarded: lengths below
// kMinLength leave that step's result as it was, cosines are clamped to
// [-1, 1], so that no NaN ever reaches a coordinate.
#include <algorithm>
#include <climits>
#include <cmath>

#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/shapes/trapezium.h"

namespace {
constexpr double kMinLength = 0.0001;
// The angle used where the triangle of an angle test degenerates.
constexpr double kTinyAngle = 0.00005;
constexpr int kTopLeftNode = 0;
constexpr int kTopRightNode = 1;
constexpr int kOuterLeftNode = 6;

double SafeAcos(double x) { return std::acos(std::clamp(x, -1.0, 1.0)); }

DPoint ToD(const POINT& p) { return DPoint{static_cast<double>(p.x), static_cast<double>(p.y)}; }

// Truncated toward zero, as the fan's corners always are.
POINT Truncated(double x, double y) { return POINT{static_cast<int>(x), static_cast<int>(y)}; }

bool FitsInt(double v) { return std::isfinite(v) && v > INT_MIN && v < INT_MAX; }

// a + (b - a) * t
DPoint Along(const DPoint& a, const DPoint& b, double t) {
    return DPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The cap's developed sizes; false when r2 - r1 or r1 is too small for them.
struct Cap {
    double slant = 0.0;
    double topChord = 0.0;
    double bottomChord = 0.0;
    double chordDistance = 0.0;
    double innerRadius = 0.0;
};

bool CapOf(double r1, double r2, double h, Cap& cap) {
    if (!(r2 - r1 >= kMinLength) || !(r1 >= kMinLength)) return false;
    cap.slant = std::sqrt(h * h + (r2 - r1) * (r2 - r1));
    cap.innerRadius = cap.slant * r1 / (r2 - r1);
    const double outer = cap.innerRadius + cap.slant;
    // r1 / R1 is (r2 - r1) / s, and s is at least r2 - r1.
    const double phase = (0.5 - (r2 - r1) / cap.slant) * g_pi;
    const double halfSin = std::fabs(std::cos(phase));
    cap.topChord = 2.0 * cap.innerRadius * halfSin;
    cap.bottomChord = 2.0 * outer * halfSin;
    cap.chordDistance = std::fabs(std::sin(phase)) * cap.slant;
    return std::isfinite(cap.topChord) && std::isfinite(cap.bottomChord) && std::isfinite(cap.chordDistance);
}

// The angle at the centre between c->p and the axis point q at p's distance
// d: the triangle's cosine rule.
double AngleFromAxis(double d, const DPoint& p, const DPoint& q) {
    if (d < kMinLength) return kTinyAngle;
    const double f = CTrapezia::PointDistance(p, q);
    return SafeAcos((2.0 * d * d - f * f) / (2.0 * d * d));
}

// The point at distance length from c on the ray c->towards; false (out
// unchanged) when the ray has no direction.
bool AtDistance(const DPoint& c, const DPoint& towards, double length, DPoint& out) {
    const double d = CTrapezia::PointDistance(c, towards);
    if (d < kMinLength) return false;
    out = Along(c, towards, length / d);
    return true;
}
}  // namespace

void CTrapezia::ComputeChordWidths(double r1, double r2, double h, double* w1, double* w2) {
    Cap cap;
    if (!CapOf(r1, r2, h, cap)) return;
    if (w1) *w1 = cap.topChord;
    if (w2) *w2 = cap.bottomChord;
}

void CTrapezia::ComputeChordDistance(double r1, double r2, double h, double* distance) {
    Cap cap;
    if (CapOf(r1, r2, h, cap) && distance) *distance = cap.chordDistance;
}

double CTrapezia::PointDistance(const DPoint& a, const DPoint& b) { return std::hypot(b.x - a.x, b.y - a.y); }

void CTrapezia::DeriveFan() {
    const POINT a = m_ptNodes[kTopLeftNode];
    const POINT b = m_ptNodes[kTopRightNode];
    const DPoint da = ToD(a), db = ToD(b);
    if (!m_fan.bValid) {
        // A new fan: inner corners at the quarter points of the top edge, the
        // cap parameters from the rectangle.
        const long long mx = (static_cast<long long>(a.x) + b.x) / 2;
        const long long my = (static_cast<long long>(a.y) + b.y) / 2;
        m_ptInner[0] = POINT{static_cast<int>((a.x + mx) / 2), static_cast<int>((a.y + my) / 2)};
        m_ptInner[1] = POINT{static_cast<int>((mx + b.x) / 2), static_cast<int>((my + b.y) / 2)};
        const DPoint il = ToD(m_ptInner[0]), outerLeft = ToD(m_ptNodes[kOuterLeftNode]);
        const double h = PointDistance(da, outerLeft);
        const double w = PointDistance(il, ToD(m_ptInner[1]));
        const double o = (PointDistance(da, db) - w) / 2.0;
        const double v = PointDistance(il, outerLeft);
        const double ang = o >= kMinLength && v >= kMinLength ? SafeAcos((o * o + v * v - h * h) / (2.0 * o * v))
                                                             : kTinyAngle;
        m_dCapHeight = h;
        const double c = std::cos(ang);
        if (std::fabs(c) < kMinLength) return;
        const double rin = (w / 2.0) / c;
        m_dTopRadius = (g_pi - 2.0 * ang) * rin / g_twoPi;
        m_dBottomRadius = (g_pi - 2.0 * ang) * (rin + v) / g_twoPi;
        return;
    }
    const double length = PointDistance(da, db);
    if (length < kMinLength) {
        m_ptInner[0] = m_ptInner[1] = a;
        return;
    }
    // Parameters without a fan keep the chord where it was.
    Cap cap;
    if (!CapOf(m_dTopRadius, m_dBottomRadius, m_dCapHeight, cap)) return;
    const double g = (length - cap.topChord) / 2.0;
    const DPoint il = Along(da, db, g / length), ir = Along(da, db, (g + cap.topChord) / length);
    if (!FitsInt(il.x) || !FitsInt(il.y) || !FitsInt(ir.x) || !FitsInt(ir.y)) return;
    m_ptInner[0] = Truncated(il.x, il.y);
    m_ptInner[1] = Truncated(ir.x, ir.y);
}

void CTrapezia::FillFanGeometry() {
    FanGeometry& f = m_fan;
    const double r1 = m_dTopRadius, r2 = m_dBottomRadius, h = m_dCapHeight;
    Cap cap;
    const bool valid = CapOf(r1, r2, h, cap);
    if (valid) {
        f.dTopChord = cap.topChord;
        f.dBottomChord = cap.bottomChord;
        f.dChordDistance = cap.chordDistance;
    }
    const double s = std::sqrt(h * h + (r2 - r1) * (r2 - r1));
    f.dSlant = s;
    if (s > kMinLength) f.dEdgeAngle = std::fabs(SafeAcos((f.dBottomChord - f.dTopChord) / (2.0 * s)));
    const DPoint il = ToD(f.ptInnerLeft), ol = ToD(f.ptOuterLeft);
    const double m = PointDistance(ol, il);
    // The centre lies on the left edge's line, R1 beyond the inner corner.
    if (valid && m >= kMinLength) f.dCentre = Along(ol, il, (m + s * r1 / (r2 - r1)) / m);
    const DPoint mid{(il.x + f.ptInnerRight.x) / 2.0, (il.y + f.ptInnerRight.y) / 2.0};
    const double w = PointDistance(f.dCentre, mid);
    if (w >= kMinLength) {
        f.dInnerMid = Along(f.dCentre, mid, PointDistance(f.dCentre, il) / w);
        f.dOuterMid = Along(f.dCentre, mid, PointDistance(f.dCentre, ol) / w);
    }
    // Parameters without a cap leave no fan to bend points into.
    f.bValid = valid ? 1 : 0;
}

void CTrapezia::RotateTowardOrAway(const DPoint& c, const DPoint& p, double angle, const DPoint& reference,
                                   int toward, DPoint* out) {
    if (!out) return;
    const auto turned = [&c, &p](double a) {
        const double dx = p.x - c.x, dy = p.y - c.y;
        return DPoint{c.x + std::cos(a) * dx - std::sin(a) * dy, c.y + std::sin(a) * dx + std::cos(a) * dy};
    };
    const DPoint plus = turned(angle);
    const double before = PointDistance(p, reference);
    const double after = PointDistance(plus, reference);
    const bool takePlus = toward ? after < before : after > before;
    *out = takePlus ? plus : turned(g_twoPi - angle);
}

int CTrapezia::ExtendThrough(const DPoint& a, const DPoint& b, DPoint* out, double distance) {
    const double d = PointDistance(a, b);
    if (d < kMinLength) return 0;
    if (out) *out = Along(a, b, (d + distance) / d);
    return 1;
}

int CTrapezia::IsPointInFan(const POINT& pt, const FanGeometry& fan) {
    const DPoint p = ToD(pt), c = fan.dCentre;
    const double d = PointDistance(p, c);
    const double e = PointDistance(c, fan.dInnerMid);
    if (e < kMinLength) return 0;
    const DPoint q = Along(c, fan.dInnerMid, d / e);
    const double phi = AngleFromAxis(d, p, q);
    return phi <= g_pi - fan.dEdgeAngle + kMinLength && e + kMinLength <= d &&
                   d <= PointDistance(c, fan.dOuterMid) + kMinLength
               ? 1
               : 0;
}

void CTrapezia::WarpPoint(const DPoint& p, DPoint* out, const FanGeometry& fan) {
    if (!out) return;
    const DPoint c = fan.dCentre, m1 = fan.dInnerMid;
    const double a = PointDistance(c, p);
    const double b = PointDistance(ToD(fan.ptInnerLeft), c);
    const double t = a - b;
    // The axis point at P's distance.
    DPoint q = c;
    const double e = PointDistance(c, m1);
    if (e >= kMinLength) q = Along(c, m1, (e + t) / e);
    const double alpha = AngleFromAxis(a, p, q);
    // Turned toward the axis so that its angle becomes alpha * b / a.
    DPoint turned = p;
    if (a >= kMinLength) RotateTowardOrAway(c, p, alpha * t / a, m1, 1, &turned);
    const double gamma = AngleFromAxis(a, turned, q);
    const double k = gamma * a;
    const double r = std::sqrt(k * k + a * a);
    const double delta = r >= kMinLength ? std::asin(std::clamp(k / r, -1.0, 1.0)) - gamma : 0.0;
    DPoint stretched = turned;
    AtDistance(c, turned, r, stretched);
    RotateTowardOrAway(c, stretched, delta, m1, 1, out);
}

int CTrapezia::MapPointIntoFan(const POINT& p, POINT* out, const FanGeometry& fan) {
    if (!out || !fan.bValid || !IsPointInFan(p, fan)) return 0;
    DPoint w{0.0, 0.0};
    WarpPoint(ToD(p), &w, fan);
    if (!FitsInt(w.x) || !FitsInt(w.y)) return 0;
    *out = Truncated(w.x, w.y);
    return 1;
}

void CTrapezia::ComputeArcBoxes(const POINT& il, const POINT& ir, const POINT& ol, const POINT& orr, RECT* inner,
                                RECT* outer) {
    const DPoint dil = ToD(il), dir = ToD(ir), dol = ToD(ol), dor = ToD(orr);
    const double m = PointDistance(dir, dor);
    const double w1 = PointDistance(dil, dir);
    const double w2 = PointDistance(dol, dor);
    if (m < kMinLength) return;
    const double alpha = SafeAcos(((w2 - w1) / 2.0) / m);
    const double sine = std::sin(g_pi / 2.0 - alpha);
    if (std::fabs(sine) < kMinLength) return;
    const double r1 = (w1 / 2.0) / sine;
    // The centre lies on the right edge's line, R1 beyond the inner corner.
    DPoint c{0.0, 0.0};
    if (!ExtendThrough(dor, dir, &c, r1)) return;
    const double diag = std::sin(g_pi / 4.0);
    const double d1 = r1 / diag, d2 = (r1 + m) / diag;
    const DPoint mid{(dil.x + dir.x) / 2.0, (dil.y + dir.y) / 2.0};
    DPoint p1{0.0, 0.0}, p2{0.0, 0.0};
    if (!AtDistance(c, mid, d1, p1) || !AtDistance(c, p1, d2, p2)) return;
    DPoint pa{0.0, 0.0}, pb{0.0, 0.0};
    RotateTowardOrAway(c, p1, g_pi / 4.0, dil, 0, &pa);
    RotateTowardOrAway(c, p2, g_pi / 4.0, dil, 0, &pb);
    DPoint pc = c, pd = c;
    if (!ExtendThrough(pa, c, &pc, d1) || !ExtendThrough(pb, c, &pd, d2)) return;
    for (double v : {pa.x, pa.y, pb.x, pb.y, pc.x, pc.y, pd.x, pd.y})
        if (!FitsInt(v)) return;
    const auto box = [](const DPoint& a, const DPoint& b) {
        return RECT{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y)};
    };
    if (inner) *inner = box(pc, pa);
    if (outer) *outer = box(pd, pb);
}
