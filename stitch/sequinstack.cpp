#include "stitch/sequinstack.h"

#include <cstdlib>

#include "foundation/sequin.h"
#include "stitch/needledraw.h"

namespace {
constexpr int kMaxStackedRadiusDifference = 200;  // 2 mm in design units
}  // namespace

int CheckStackedSequinRadii() {
    const int a = SequinKindOfCode(g_SequinFunctionCodes.codeA), b = SequinKindOfCode(g_SequinFunctionCodes.codeB);
    // The codes come from the profile unchecked: an unknown one reads nothing.
    if (a < 0 || b < 0) return 1;
    const int difference = int(g_SequinSettings.HoleToEdgeRadius(a) - g_SequinSettings.HoleToEdgeRadius(b));
    return std::abs(difference) <= kMaxStackedRadiusDifference ? 1 : 0;
}
