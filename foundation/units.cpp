#include "foundation/units.h"

#include <climits>
#include <cmath>

int RoundToNearest(double x) {
    if (std::isnan(x)) return 0;  // a NaN has no nearest integer; 0 keeps geometry finite
    double v = x >= 0 ? x + 0.500001 : x - 0.500001;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}
