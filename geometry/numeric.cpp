#include "geometry/numeric.h"

#include <cmath>

#include "foundation/units.h"
#include "geometry/angles.h"

int RoundByHalf(double x) { return static_cast<int>(x >= 0.0 ? x + 0.5 : x - 0.5); }

int GetVectorQuadrant(double dx, double dy) { return VectorQuadrantD(dx, dy); }

namespace {
bool NegligiblePivot(double p) { return !(std::fabs(p) + 1.0 != 1.0); }
}  // namespace

int SolveCyclicTridiagonal(double* co, int n, double* d) {
    if (n <= 0 || !co || !d) return 0;
    auto a = [co](int i) -> double& { return co[4 * i]; };
    auto b = [co](int i) -> double& { return co[4 * i + 1]; };
    auto c = [co](int i) -> double& { return co[4 * i + 2]; };
    // s(i): the coefficient of row i on the last unknown, filled in as the
    // wrap-around terms are eliminated.
    auto s = [co](int i) -> double& { return co[4 * i + 3]; };
    if (n == 1) {
        double p = a(0) + b(0) + c(0);
        if (NegligiblePivot(p)) return 0;
        d[0] /= p;
        return 1;
    }
    if (n == 2) {
        double p00 = b(0), p01 = a(0) + c(0), p10 = a(1) + c(1), p11 = b(1);
        if (NegligiblePivot(p00)) return 0;
        double f = p10 / p00;
        double q = p11 - f * p01;
        if (NegligiblePivot(q)) return 0;
        d[1] = (d[1] - f * d[0]) / q;
        d[0] = (d[0] - p01 * d[1]) / p00;
        return 1;
    }
    for (int i = 0; i < n - 1; ++i) s(i) = 0.0;
    s(0) = a(0);
    s(n - 2) += c(n - 2);
    // r: the last row's coefficient on the unknown that is eliminated next.
    double r = c(n - 1);
    for (int i = 0; i <= n - 3; ++i) {
        double p = b(i);
        if (NegligiblePivot(p)) return 0;
        c(i) /= p;
        s(i) /= p;
        d[i] /= p;
        double lower = a(i + 1);
        b(i + 1) -= lower * c(i);
        s(i + 1) -= lower * s(i);
        d[i + 1] -= lower * d[i];
        b(n - 1) -= r * s(i);
        d[n - 1] -= r * d[i];
        r = (i + 1 == n - 2 ? a(n - 1) : 0.0) - r * c(i);
    }
    double p = b(n - 2);
    if (NegligiblePivot(p)) return 0;
    s(n - 2) /= p;
    d[n - 2] /= p;
    b(n - 1) -= r * s(n - 2);
    d[n - 1] -= r * d[n - 2];
    if (NegligiblePivot(b(n - 1))) return 0;
    d[n - 1] /= b(n - 1);
    const double last = d[n - 1];
    d[n - 2] -= s(n - 2) * last;
    for (int i = n - 3; i >= 0; --i) d[i] -= c(i) * d[i + 1] + s(i) * last;
    return 1;
}
