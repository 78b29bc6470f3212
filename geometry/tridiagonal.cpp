/*
 * Solves a tridiagonal system in place: one pass down turns each diagonal into 1 and clears the
 * coefficient below it, then one pass up substitutes back.
 */
#include "geometry/tridiagonal.h"

#include <cmath>

namespace {
bool NegligiblePivot(double p) { return std::fabs(p) + 1.0 == 1.0; }
}  // namespace

int SolveTridiagonal(double* c, int n, double* rhs) {
    if (n <= 0 || !c || !rhs) return 0;
    for (int i = 0; i < n - 1; ++i) {
        double p = c[3 * i];
        if (NegligiblePivot(p)) return 0;
        c[3 * i + 1] /= p;
        rhs[i] /= p;
        c[3 * i] = 1.0;
        double lower = c[3 * i + 2];
        c[3 * (i + 1)] -= lower * c[3 * i + 1];
        rhs[i + 1] -= lower * rhs[i];
        c[3 * i + 2] = 0.0;
    }
    double last = c[3 * (n - 1)];
    if (NegligiblePivot(last)) return 0;
    rhs[n - 1] /= last;
    // The diagonals are 1 by now, so no division is left.
    for (int i = n - 2; i >= 0; --i) rhs[i] -= c[3 * i + 1] * rhs[i + 1];
    return 1;
}
