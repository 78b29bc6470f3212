#include "view/sequinswitches.h"

#include <algorithm>

#include "foundation/sequin.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "view/drawcontext.h"

namespace {
int DeviceLength(double designUnits, const ViewMapping& mapping) {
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
        s.sequinRun[k][0] = e.dInnDm * g_dDesignUnitMM;
        s.sequinRun[k][1] = e.dOutDm * g_dDesignUnitMM;
        s.sequinRun[k][2] = e.dLNarw * g_dDesignUnitMM;
    }
}

int SequinMarkReach(const DisplaySwitches& s, int kind) {
    switch (s.sequinType[kind]) {
    case kSequinEccentricRing: return RoundToNearest(s.sequinRun[kind][1] / g_dDesignUnitMM);
    case kSequinEccentricDrop:
        return std::max(s.sequinOuterDesign[kind], RoundToNearest(s.sequinSegments[kind].dHeight));
    default: return s.sequinOuterDesign[kind];
    }
}
