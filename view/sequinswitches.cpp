/*
 * Fills a display record with the sizes at which sequins and borer marks are drawn, taken from the
 * global sequin settings and a fixed scale of levels. Lengths in device units depend on the
 * mapping passed in, so they have to be set again when it changes. SequinMarkReach reads the
 * record back and relies on SetSequinDisplaySwitches having filled it.
 */
#include "view/sequinswitches.h"

#include <algorithm>
#include <cmath>

#include "foundation/sequin.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "view/drawcontext.h"

namespace {
int DeviceLength(double designUnits, const ViewMapping& mapping) {
    // Converts the by-value parameter in place, so the caller's length is unchanged.
    MapDocToClientLength(designUnits, mapping);
    return RoundToNearest(designUnits);
}
}  // namespace

void SetSequinDisplaySwitches(DisplaySwitches& s, const ViewMapping& mapping) {
    const SequinSettings& g = g_SequinSettings;
    for (int k = 0; k < kSequinKinds; ++k) {
        s.sequinType[k] = g.styles[k];
        s.sequinSegments[k] = g.drops[k];
        s.sequinOuterDesign[k] = RoundToNearest(g.standard[k].outerDiameter);
        s.sequinInnerDesign[k] = RoundToNearest(g.standard[k].innerDiameter);
        s.sequinOuter[k] = DeviceLength(g.standard[k].outerDiameter, mapping);
        s.sequinInner[k] = DeviceLength(g.standard[k].innerDiameter, mapping);
        const EccentricRingParams& e = g.eccentric[k];
        // The ring values are kept in millimetres, which is why SequinMarkReach divides by the
        // same factor.
        s.sequinRun[k][0] = e.dInnDm * g_dDesignUnitMM;
        s.sequinRun[k][1] = e.dOutDm * g_dDesignUnitMM;
        s.sequinRun[k][2] = e.dLNarw * g_dDesignUnitMM;
    }
}

void SetBorerMarkSizes(DisplaySwitches& s, const ViewMapping& mapping) {
    constexpr int kLevels = sizeof s.borerSize / sizeof s.borerSize[0];
    for (int n = 0; n < kLevels; ++n) {
        // Level 0 gives size 0, and each further level adds 4/15 mm divided by √2, about 0.19 mm.
        const double mm = n * 4.0 / 15.0 / std::sqrt(2.0);
        s.borerSize[n] = DeviceLength(mm / g_dDesignUnitMM, mapping);
    }
}

int SequinMarkReach(const DisplaySwitches& s, int kind) {
    switch (s.sequinType[kind]) {
    case kSequinEccentricRing: return RoundToNearest(s.sequinRun[kind][1] / g_dDesignUnitMM);
    case kSequinEccentricDrop:
        // The larger extent counts: an outer diameter of 30 with a drop height of 42 gives 42.
        return std::max(s.sequinOuterDesign[kind], RoundToNearest(s.sequinSegments[kind].dHeight));
    default: return s.sequinOuterDesign[kind];
    }
}
