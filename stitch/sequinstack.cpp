#include "stitch/sequinstack.h"

#include <cstdlib>

#include "foundation/settings.h"
#include "stitch/needledraw.h"

namespace {

constexpr int kMaxStackedRadiusDifference = 200;  // 2 mm in design units

enum SequinStyleValue { kStandardRing = 0, kEccentricRing = 1, kDrop = 2 };

double StandardOuterDiameter(int kind) {
    const double outer[kSequinKinds] = {g_SequinOutDiameter,  g_SequinOutDiameter2, g_SequinOutDiameter3,
                                        g_SequinOutDiameter4, g_SequinOutDiameter5, g_SequinOutDiameter6};
    return outer[kind];
}

}  // namespace

double SequinHoleToEdgeRadius(int kind) {
    switch (g_sqDropPattern[kind]) {
    case kEccentricRing:
        return g_sqEccentricShapes[kind].dInnDm / 2.0 + g_sqEccentricShapes[kind].dLNarw;
    case kDrop:
        return g_sqDropShapes[kind].dInnerDiameter / 2.0 + g_sqDropShapes[kind].dLenthNarrow;
    default:
        return StandardOuterDiameter(kind) / 2.0;
    }
}

int CheckStackedSequinRadii() {
    const int a = SequinKindOfCode(MultiSqTypeA), b = SequinKindOfCode(MultiSqTypeB);
    // The codes come from the profile unchecked: an unknown one reads nothing.
    if (a < 0 || b < 0) return 1;
    const int difference = int(SequinHoleToEdgeRadius(a) - SequinHoleToEdgeRadius(b));
    return std::abs(difference) <= kMaxStackedRadiusDifference ? 1 : 0;
}
