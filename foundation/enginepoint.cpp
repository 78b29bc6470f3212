/*
 * Scales and transforms points in place and orders records for qsort.
 */
#include "foundation/enginepoint.h"

#include <cstring>
#include "foundation/units.h"
#include "geometry/matrix.h"

void EnginePoint::Scale(double factor) {
    x = RoundToNearest(x * factor);
    y = RoundToNearest(y * factor);
}

EnginePoint EnginePoint::Transformed(const AffineMatrix& m) {
    POINT p{x, y};
    TransformPoint(p, m);
    x = p.x;
    y = p.y;
    return *this;
}

int CompareByFirstWord(const void* a, const void* b) {
    DWORD wa, wb;
    std::memcpy(&wa, a, sizeof wa);
    // Values are compared, not subtracted, because an unsigned difference would wrap: 0 minus 1
    // looks large.
    std::memcpy(&wb, b, sizeof wb);
    if (wa < wb) return -1;
    return wa == wb ? 0 : 1;
}
