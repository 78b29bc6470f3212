// The segmentation record of a shaped sequin: eight doubles, lengths in
// millimetres while pages edit them and in design units for the generators.
#pragma once

struct SegmentParams {
    double values[8];

    // 8.9, 4.94, 0.0, 0.0, 1.22, 0.4, 2.02, 4.94.
    static void Init(SegmentParams& params);
    // Multiplies (toMm non-zero) or divides by the design unit the lengths
    // 0, 1, 4, 5 and 7; value 6 becomes 2 × value 5 + value 4.
    static void ScaleUnits(SegmentParams& params, int toMm);
};
