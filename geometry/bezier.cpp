/*
 * Solves polynomials up to degree three in closed form and builds the curve geometry on them. To
 * find a curve's direction at a point, the x and y equations are solved apart, their roots are
 * matched and the derivative is taken at the chosen parameter. Smooth runs through knots start
 * from a tridiagonal system for the knot derivatives, which then fix one cubic per span. Splitting
 * interpolates repeatedly between control points. Results go into storage the caller provides.
 */
#include "geometry/bezier.h"

#include <algorithm>
#include <cmath>
#include "geometry/angles.h"
#include "geometry/tridiagonal.h"

namespace {

constexpr double kTiny = 1e-15;
constexpr double kTinyD = 1e-30;
const double kPi = 2.0 * std::asin(1.0);

double RealCubeRoot(double x) {
    // pow gives NaN for a negative base with a fractional exponent, so the magnitude is used and
    // the sign put back: -8 gives -2.
    double r = std::pow(std::fabs(x), 1.0 / 3.0);
    return x < 0 ? -r : r;
}

double PowerValue(const double c[4], double t) { return c[0] + t * (c[1] + t * (c[2] + t * c[3])); }

}  // namespace

// Steps down a degree when a vanishes, and again when b does. The root with +s comes first, so for
// a > 0 the larger one leads: 1, -3, 2 gives d = 1 and roots 2, 1.
int SolveQuadratic(double a, double b, double c, double* roots) {
    if (std::fabs(a) >= kTiny) {
        double d = b * b - 4.0 * a * c;
        if (d >= kTinyD) {
            double s = std::sqrt(d);
            roots[0] = (-b + s) / (2.0 * a);
            roots[1] = (-b - s) / (2.0 * a);
            return 2;
        }
        if (std::fabs(d) < kTinyD) {
            roots[0] = -b / (2.0 * a);
            return 1;
        }
        return 0;
    }
    if (std::fabs(b) >= kTiny) {
        roots[0] = -c / b;
        return 1;
    }
    return std::fabs(c) >= kTiny ? 0 : -1;
}

// Substituting x = y - b/(3a) leaves y³ + p·y + q = 0, and the sign of disc selects the formula.
// Roots come out unsorted: 1, -6, 11, -6 gives p = -1, q = 0 and y = 1, -1, 0; subtracting the
// shift of -2 makes them 3, 1, 2. With a negligible a, the -1 of SolveQuadratic can be returned
// here too.
int SolveCubic(double a, double b, double c, double d, double* roots) {
    if (std::fabs(a) < kTinyD) return SolveQuadratic(b, c, d, roots);
    double q = 2.0 * b * b * b / (27.0 * a * a * a) - b * c / (3.0 * a * a) + d / a;
    double p = c / a - b * b / (3.0 * a * a);
    double disc = q * q / 4.0 + p * p * p * 0.037037037037037035;
    int count;
    if (disc >= kTinyD) {
        double s = std::sqrt(disc);
        roots[0] = RealCubeRoot(-q / 2.0 + s) + RealCubeRoot(-q / 2.0 - s);
        count = 1;
    } else if (disc <= -kTinyD) {
        double r = std::sqrt(-p * p * p * 0.037037037037037035);
        // Rounding can push the ratio just past ±1; acos would then give NaN.
        double arg = std::clamp(-q / (2.0 * r), -1.0, 1.0);
        double phi = std::acos(arg);
        double s = 2.0 * std::cbrt(r);
        roots[0] = s * std::cos(phi / 3.0);
        roots[1] = s * std::cos(phi / 3.0 + kPi * 0.6666666666666666);
        roots[2] = s * std::cos(phi / 3.0 + kPi * 1.3333333333333333);
        count = 3;
    } else if (std::fabs(p) >= kTiny || std::fabs(q) >= kTiny) {
        // disc is about zero: a simple root 2w and a double root -w, stored once. With p = -3 and
        // q = 2, w is -1 and the roots are -2 and 1.
        double w = RealCubeRoot(-q / 2.0);
        roots[0] = 2.0 * w;
        roots[1] = -w;
        count = 2;
    } else {
        roots[0] = 0.0;
        count = 1;
    }
    double shift = b / (3.0 * a);
    for (int i = 0; i < count; ++i) roots[i] -= shift;
    return count;
}

namespace {
// Roots of one coordinate equation a + b·t + c·t² + d·t³ = v; -1 when every t
// solves it.
int SpanRoots(double a, double b, double c, double d, double v, double roots[3]) {
    return SolveCubic(d, c, b, a - v, roots);
}
}  // namespace

BOOL SplineTangentAtPoint(int px, int py, const SplineSpan& s, double tangent[2]) {
    constexpr double kSlack = 0.01;
    double rx[3], ry[3];
    const int nx = SpanRoots(s.ax, s.bx, s.cx, s.dx, px, rx);
    const int ny = SpanRoots(s.ay, s.by, s.cy, s.dy, py, ry);
    if (nx == 0 || ny == 0 || (nx < 0 && ny < 0)) return FALSE;
    auto X = [&](double t) { return s.ax + t * (s.bx + t * (s.cx + t * s.dx)); };
    auto Y = [&](double t) { return s.ay + t * (s.by + t * (s.cy + t * s.dy)); };
    double t = 0.0;
    if (nx < 0 || ny < 0) {
        // One coordinate is constant: the other decides alone.
        const double* r = nx < 0 ? ry : rx;
        const int n = nx < 0 ? ny : nx;
        double best = -1.0;
        for (int i = 0; i < n; ++i) {
            const double res = nx < 0 ? std::fabs(X(r[i]) - px) : std::fabs(Y(r[i]) - py);
            if (best < 0.0 || res < best) best = res, t = r[i];
        }
    } else {
        double bestGap = -1.0, bestRes = 0.0;
        // Rounding keeps the x and y roots of one point from agreeing exactly, so every pair is
        // compared. Equal gaps are settled by the miss in the coordinate the candidate was not
        // solved for.
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                const double gap = std::fabs(rx[i] - ry[j]);
                const double resX = std::fabs(Y(rx[i]) - py), resY = std::fabs(X(ry[j]) - px);
                const double cand = resX <= resY ? rx[i] : ry[j];
                const double res = std::min(resX, resY);
                if (bestGap < 0.0 || gap < bestGap || (gap == bestGap && res < bestRes)) {
                    bestGap = gap;
                    bestRes = res;
                    t = cand;
                }
            }
    }
    // The parameter is a length along the chord, not a fraction from 0 to 1, so the upper limit is
    // h.
    if (t < -kSlack || (s.h != 0.0 && t > s.h + kSlack)) return FALSE;
    tangent[0] = s.bx + t * (2.0 * s.cx + 3.0 * s.dx * t);
    tangent[1] = s.by + t * (2.0 * s.cy + 3.0 * s.dy * t);
    return TRUE;
}

int CubicSplineCoefficients(const POINT* knots, int n, std::vector<SplineSpan>& spans) {
    spans.clear();
    if (!knots || n < 2) return 0;
    std::vector<POINT> k;
    k.reserve(n);
    for (int i = 0; i < n; ++i)
        if (k.empty() || k.back().x != knots[i].x || k.back().y != knots[i].y) k.push_back(knots[i]);
    const int m = static_cast<int>(k.size());
    if (m < 2) return 0;

    std::vector<double> h(m - 1);
    for (int j = 0; j < m - 1; ++j) {
        h[j] = std::hypot(double(k[j + 1].x - k[j].x), double(k[j + 1].y - k[j].y));
        if (h[j] + 1.0 == 1.0) return 0;
    }

    // Natural-end system for the derivatives with respect to chord length,
    // solved once per coordinate.
    std::vector<double> mx(m), my(m);
    for (int axis = 0; axis < 2; ++axis) {
        auto K = [&](int j) { return double(axis == 0 ? k[j].x : k[j].y); };
        // Rows are packed one after another: row j has its lower, main and upper entries at 3j -
        // 1, 3j and 3j + 1, and the end rows lack one each. Three knots give 2 + 3 + 2 = 7 values.
        std::vector<double> coeffs(3 * m - 2, 0.0);
        std::vector<double>& rhs = axis == 0 ? mx : my;
        // Row 0.
        coeffs[0] = 2.0;
        coeffs[1] = 1.0;
        rhs[0] = 3.0 * (K(1) - K(0)) / h[0];
        for (int j = 1; j < m - 1; ++j) {
            // Keeps the second derivative continuous at knot j. The shorter chord's slope counts
            // more: lengths 1 and 3 give lambda = 0.75 for the first.
            double lambda = h[j] / (h[j - 1] + h[j]);
            double mu = 1.0 - lambda;
            coeffs[3 * (j - 1) + 2] = lambda;  // lower coefficient of row j
            coeffs[3 * j] = 2.0;
            coeffs[3 * j + 1] = mu;
            rhs[j] = 3.0 * (lambda * (K(j) - K(j - 1)) / h[j - 1] + mu * (K(j + 1) - K(j)) / h[j]);
        }
        coeffs[3 * (m - 2) + 2] = 1.0;  // lower coefficient of the last row
        coeffs[3 * (m - 1)] = 2.0;
        rhs[m - 1] = 3.0 * (K(m - 1) - K(m - 2)) / h[m - 2];
        if (!SolveTridiagonal(coeffs.data(), m, rhs.data())) return 0;
    }

    spans.resize(m - 1);
    for (int j = 0; j < m - 1; ++j) {
        SplineSpan& s = spans[j];
        double hh = h[j];
        double dxk = double(k[j + 1].x - k[j].x), dyk = double(k[j + 1].y - k[j].y);
        s.h = hh;
        s.ax = k[j].x;
        s.ay = k[j].y;
        s.bx = mx[j];
        s.by = my[j];
        // c and d follow from the far end: at s = h the cubic must reach knot j + 1 with
        // derivative mx[j + 1], my[j + 1].
        s.cx = 3.0 * dxk / (hh * hh) - (2.0 * mx[j] + mx[j + 1]) / hh;
        s.cy = 3.0 * dyk / (hh * hh) - (2.0 * my[j] + my[j + 1]) / hh;
        s.dx = (mx[j] + mx[j + 1]) / (hh * hh) - 2.0 * dxk / (hh * hh * hh);
        s.dy = (my[j] + my[j + 1]) / (hh * hh) - 2.0 * dyk / (hh * hh * hh);
    }
    return 1;
}

// Chord vectors are filled in first, so every slot is set even if the spline cannot be computed;
// spline derivatives then replace them. Their lengths differ in meaning, so compare directions.
void SplineTangents(const POINT* knots, int n, double (*t)[2]) {
    if (!knots || !t || n <= 0) return;
    if (n == 1) {
        t[0][0] = t[0][1] = 0.0;
        return;
    }
    for (int i = 0; i < n - 1; ++i) {
        t[i][0] = knots[i + 1].x - knots[i].x;
        t[i][1] = knots[i + 1].y - knots[i].y;
    }
    t[n - 1][0] = t[n - 2][0];
    t[n - 1][1] = t[n - 2][1];
    if (n == 2) return;

    std::vector<SplineSpan> spans;
    if (!CubicSplineCoefficients(knots, n, spans)) return;
    t[0][0] = spans[0].bx;
    t[0][1] = spans[0].by;
    size_t k = 0;
    // Repeats are skipped by the same rule as in CubicSplineCoefficients, which keeps k in step
    // with the spans. For knots A, A, B, C the second A copies the first, B reads span 0 and C
    // span 1.
    POINT lastDistinct = knots[0];
    for (int i = 1; i < n; ++i) {
        if (knots[i].x == lastDistinct.x && knots[i].y == lastDistinct.y) {
            t[i][0] = t[i - 1][0];
            t[i][1] = t[i - 1][1];
            continue;
        }
        lastDistinct = knots[i];
        if (k >= spans.size()) break;
        const SplineSpan& s = spans[k];
        t[i][0] = s.bx + 2.0 * s.cx * s.h + 3.0 * s.dx * s.h * s.h;
        t[i][1] = s.by + 2.0 * s.cy * s.h + 3.0 * s.dy * s.h * s.h;
        ++k;
    }
}

int BezierTangentAtPoint(double px, double py, const double xc[4], const double yc[4],
                         double tangent[2], double previousT) {
    double rx[3] = {0, 0, 0}, ry[3] = {0, 0, 0};
    int nx = SolveCubic(xc[3], xc[2], xc[1], xc[0] - px, rx);
    int ny = SolveCubic(yc[3], yc[2], yc[1], yc[0] - py, ry);
    if (nx == 0 || ny == 0) return 0;
    double t;
    if (nx > 0 && ny > 0) {
        // The mean of the first two roots stands unless another pair lies strictly closer; then t
        // is the root of that pair which fits the other coordinate better.
        t = (rx[0] + ry[0]) / 2.0;
        double gap = std::fabs(rx[0] - ry[0]);
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                double g = std::fabs(rx[i] - ry[j]);
                if (g < gap) {
                    gap = g;
                    t = std::fabs(PowerValue(yc, rx[i]) - py) < std::fabs(PowerValue(xc, ry[j]) - px) ? rx[i]
                                                                                                      : ry[j];
                }
            }
    } else if (nx > 0) {
        t = rx[0];  // every t fits y: the x roots decide
    } else if (ny > 0) {
        t = ry[0];
    } else {
        t = previousT;  // a single point: any parameter fits
    }
    // A previousT of 0 switches the second test off. With 0.4, a t of 0.405 passes, 0.5 fails, and
    // 0.1 passes.
    if (t >= -0.01 && (previousT == 0.0 || t - previousT <= 0.01)) {
        tangent[0] = xc[1] + 2.0 * xc[2] * t + 3.0 * xc[3] * t * t;
        tangent[1] = yc[1] + 2.0 * yc[2] * t + 3.0 * yc[3] * t * t;
        return 1;
    }
    return 0;
}

// Each inner point lies two thirds of the way from an end to c. The two terms are truncated
// separately by integer division: c.x = 10 and p0.x = 5 give 6 + 1 = 7.
void QuadraticToCubicBezier(POINT p0, POINT c, POINT p2, POINT out[4]) {
    out[0] = p0;
    out[1].x = 2 * c.x / 3 + p0.x / 3;
    out[1].y = 2 * c.y / 3 + p0.y / 3;
    out[2].x = 2 * c.x / 3 + p2.x / 3;
    out[2].y = 2 * c.y / 3 + p2.y / 3;
    out[3] = p2;
}

namespace {
void Lerp(const double a[2], const double b[2], double u, double t, double out[2]) {
    out[0] = u * a[0] + t * b[0];
    out[1] = u * a[1] + t * b[1];
}
void Copy(const double a[2], double out[2]) {
    out[0] = a[0];
    out[1] = a[1];
}
}  // namespace

int SplitQuadBezierAt(const double piece[3][2], double t, double out[6][2]) {
    if (!(t > 0.0 && t < 1.0)) return 0;
    double u = 1.0 - t, q0[2], q1[2], m[2];
    Lerp(piece[0], piece[1], u, t, q0);
    Lerp(piece[1], piece[2], u, t, q1);
    Lerp(q0, q1, u, t, m);
    Copy(piece[0], out[0]);
    Copy(q0, out[1]);
    Copy(m, out[2]);
    Copy(m, out[3]);
    Copy(q1, out[4]);
    Copy(piece[2], out[5]);
    return 1;
}

// Three rounds of interpolation reduce four points to one; the outer points of each round become
// control points of the halves. out must not overlap piece, because piece[3] is read after out[3]
// is written.
int SplitCubicBezierAt(const double piece[4][2], double t, double out[8][2]) {
    if (!(t > 0.0 && t < 1.0)) return 0;
    double u = 1.0 - t, q[3][2], r[2][2], s[2];
    for (int i = 0; i < 3; ++i) Lerp(piece[i], piece[i + 1], u, t, q[i]);
    for (int j = 0; j < 2; ++j) Lerp(q[j], q[j + 1], u, t, r[j]);
    Lerp(r[0], r[1], u, t, s);
    Copy(piece[0], out[0]);
    Copy(q[0], out[1]);
    Copy(r[0], out[2]);
    Copy(s, out[3]);
    Copy(s, out[4]);
    Copy(r[1], out[5]);
    Copy(q[2], out[6]);
    Copy(piece[3], out[7]);
    return 1;
}

int SplitCubicBezierBetween(const double piece[4][2], double t1, const double point1[2],
                            double t2, const double point2[2], double out[12][2]) {
    if (point1[0] == point2[0] && point1[1] == point2[1]) return 0;
    double lo = std::min(t1, t2), hi = t1 < t2 ? t2 : t1;
    if (t1 == t2) lo = hi = t2;
    double halves[8][2];
    // The larger parameter is cut first. The first half then has its own range 0 to 1, so the
    // smaller one sits at lo / hi in it: 0.25 and 0.75 give 1/3. Equal parameters give a ratio of
    // 1, which is refused. On failure out stays untouched.
    if (!SplitCubicBezierAt(piece, hi, halves)) return 0;
    double first[8][2];
    if (!SplitCubicBezierAt(halves, lo / hi, first)) return 0;
    for (int i = 0; i < 8; ++i) Copy(first[i], out[i]);
    for (int i = 0; i < 4; ++i) Copy(halves[4 + i], out[8 + i]);
    return 1;
}

void VectorBetweenD(int x1, int y1, int x2, int y2, double v[2], double copy[2]) {
    v[0] = copy[0] = double(x2) - x1;
    v[1] = copy[1] = double(y2) - y1;
}

namespace {
// Halfway along the counterclockwise (screen) turn from a to b; fallback when
// either vector is zero.
void BisectOr(const double a[2], const double b[2], const double fallback[2], double out[2]) {
    DPoint v;
    if (BisectorVectorCcw(a[0], a[1], b[0], b[1], v)) {
        out[0] = v.x;
        out[1] = v.y;
    } else {
        out[0] = fallback[0];
        out[1] = fallback[1];
    }
}
}  // namespace

void QuadBezierTangents(const POINT& p0, const POINT& c, const POINT& p2, double t0[2], double tMid[2],
                        double t2[2]) {
    t0[0] = double(c.x) - p0.x;
    t0[1] = double(c.y) - p0.y;
    t2[0] = double(p2.x) - c.x;
    t2[1] = double(p2.y) - c.y;
    BisectOr(t0, t2, t2, tMid);
}

void CubicBezierTangents(const POINT& p0, const POINT& c1, const POINT& c2, const POINT& p3, double t0[2],
                         double t1[2], double t2[2], double t3[2]) {
    t0[0] = double(c1.x) - p0.x;
    t0[1] = double(c1.y) - p0.y;
    t3[0] = double(p3.x) - c2.x;
    t3[1] = double(p3.y) - c2.y;
    const double m[2] = {double(c2.x) - c1.x, double(c2.y) - c1.y};
    BisectOr(t0, m, m, t1);
    // Must follow the line above: t2 halves the turn from t1, not from m, to t3.
    BisectOr(t1, t3, t3, t2);
}
