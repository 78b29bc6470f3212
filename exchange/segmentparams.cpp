/*
 * Fills the record with its defaults and converts its lengths between design units and
 * millimetres.
 */
#include "exchange/segmentparams.h"

#include <initializer_list>
#include "foundation/units.h"

void SegmentParams::Init(SegmentParams& params) {
    static constexpr double kInitial[8] = {8.9, 4.94, 0.0, 0.0, 1.22, 0.4, 2.02, 4.94};
    for (int i = 0; i < 8; ++i) params.values[i] = kInitial[i];
}

void SegmentParams::ScaleUnits(SegmentParams& params, int toMm) {
    for (int i : {0, 1, 4, 5, 7}) {
        if (toMm) params.values[i] *= g_dDesignUnitMM;
        else params.values[i] /= g_dDesignUnitMM;
    }
    // Computed last, from converted values: the defaults give 2 × 0.4 + 1.22 = 2.02.
    params.values[6] = 2 * params.values[5] + params.values[4];
}
