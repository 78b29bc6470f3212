// The sequin model: sizes, run values and segment records of the six sequin
// kinds. Lengths are millimetres on the sequin pages and design units in the
// generators; the whole record is converted when it passes between them.
#pragma once
#include "exchange/segmentparams.h"
#include "platform/base/wintypes.h"

struct SequinRunValues {
    double values[3];

    // 1.5, 7.0, 0.65.
    static void Init(SequinRunValues& values);
};

struct SequinKindSize {
    double outerDiameter;  // "外直径"
    double innerDiameter;  // "内直径"
};

struct SequinModel {
    SequinKindSize sizes[6];
    BYTE reserved[32];  // kept as it is by the initialiser and the conversions
    SequinRunValues runValues[6];
    SegmentParams segments[6];

    // Kind 1: 6.75 / 1.65 mm, kinds 2 to 6: 5.0 / 1.22 mm; run values and
    // segments at their initial values. Returns the last segment record.
    static SegmentParams* Init(SequinModel& model);
    // The twelve diameters times (toMm non-zero) or divided by the design unit.
    static void ScaleSizes(SequinModel& model, int toMm);
    // ScaleSizes, then the run values and the segment records likewise.
    static void ScaleUnits(SequinModel& model, int toMm);
    // 1 when every kind has an outer diameter of 1 to 100 mm and an inner one
    // of 0.1 mm up to the outer one, else 0.
    static int IsValid(const SequinModel& model);
};

// Multiplies (toMm non-zero) or divides three doubles by the design unit.
void ScaleTriple(double* values, int toMm);
