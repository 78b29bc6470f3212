#include "foundation/enginepoint.h"

#include <cstring>
#include "foundation/units.h"

void EnginePoint::Scale(double factor) {
    x = RoundToNearest(x * factor);
    y = RoundToNearest(y * factor);
}

int CompareByFirstWord(const void* a, const void* b) {
    DWORD wa, wb;
    std::memcpy(&wa, a, sizeof wa);
    std::memcpy(&wb, b, sizeof wb);
    if (wa < wb) return -1;
    return wa == wb ? 0 : 1;
}
