#include "foundation/sequin.h"

#include <initializer_list>
#include "foundation/units.h"

void SequinRunValues::Init(SequinRunValues& v) {
    v.values[0] = 1.5;
    v.values[1] = 7.0;
    v.values[2] = 0.65;
}

void ScaleTriple(double* values, int toMm) {
    for (int i = 0; i < 3; ++i) {
        if (toMm) values[i] *= g_dDesignUnitMM;
        else values[i] /= g_dDesignUnitMM;
    }
}

SegmentParams* SequinModel::Init(SequinModel& model) {
    for (int k = 0; k < 6; ++k) {
        model.sizes[k] = k == 0 ? SequinKindSize{6.75, 1.65} : SequinKindSize{5.0, 1.22};
        SequinRunValues::Init(model.runValues[k]);
        SegmentParams::Init(model.segments[k]);
    }
    return &model.segments[5];
}

void SequinModel::ScaleSizes(SequinModel& model, int toMm) {
    for (auto& s : model.sizes) {
        for (double* d : {&s.outerDiameter, &s.innerDiameter}) {
            if (toMm) *d *= g_dDesignUnitMM;
            else *d /= g_dDesignUnitMM;
        }
    }
}

void SequinModel::ScaleUnits(SequinModel& model, int toMm) {
    ScaleSizes(model, toMm);
    for (auto& r : model.runValues) ScaleTriple(r.values, toMm);
    for (auto& s : model.segments) SegmentParams::ScaleUnits(s, toMm);
}

int SequinModel::IsValid(const SequinModel& model) {
    for (const auto& s : model.sizes) {
        if (s.outerDiameter < 1.0 || s.outerDiameter > 100.0) return 0;
        if (s.innerDiameter < 0.1 || s.innerDiameter > s.outerDiameter) return 0;
    }
    return 1;
}
