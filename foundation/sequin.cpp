/*
 * Holds the sequin settings and function codes and fills them with defaults. The default sizes are
 * written in millimetres and divided by g_dDesignUnitMM, so g_SequinSettings starts out in design
 * units. Nothing records which unit a settings object is in; callers have to keep track of it.
 */
#include "foundation/sequin.h"

#include <initializer_list>

#include "foundation/units.h"

SequinFunctionCodes g_SequinFunctionCodes = {83, 15, 51, 51, 51};

namespace {
constexpr SequinKindSize kFirstKindRing = {6.75, 1.65};
constexpr SequinKindSize kOtherKindRing = {5.0, 1.22};
constexpr COLORREF kDefaultSequinColor = RGB(0, 0, 255);
constexpr double kMinOuter = 1.0, kMaxOuter = 100.0, kMinInner = 0.1;

void Scale(double& v, bool toMillimetres) {
    if (toMillimetres) v *= g_dDesignUnitMM;
    else v /= g_dDesignUnitMM;
}
}  // namespace

SequinDropParams& SequinDropParams::SetDefaults(SequinDropParams& shape) {
    shape = {8.9, 4.94, 0.0, 0.0, 1.22, 0.4, 2.02, 4.94};
    return shape;
}

SequinDropParams& SequinDropParams::ScaleUnits(SequinDropParams& shape, int toMillimetres) {
    for (double* v : {&shape.dHeight, &shape.dWidth, &shape.dInnerDiameter, &shape.dLenthNarrow, &shape.dOutBEDiameter})
        Scale(*v, toMillimetres != 0);
    // This diameter is derived, so it is computed after its two sources are scaled. The defaults
    // obey the same rule: 2 × 0.4 + 1.22 = 2.02.
    shape.dOutSEDiameter = 2.0 * shape.dLenthNarrow + shape.dInnerDiameter;
    return shape;
}

EccentricRingParams DefaultEccentricRing() { return {1.5, 7.0, 0.65}; }

void SequinSettings::SetDefaults(SequinSettings& s) {
    for (int k = 0; k < kSequinKinds; ++k) {
        s.standard[k] = k == 0 ? kFirstKindRing : kOtherKindRing;
        s.eccentric[k] = DefaultEccentricRing();
        SequinDropParams::SetDefaults(s.drops[k]);
    }
}

// Each call scales again, so converting twice in one direction spoils the sizes.
void SequinSettings::ConvertUnits(SequinSettings& s, bool toMillimetres) {
    for (int k = 0; k < kSequinKinds; ++k) {
        Scale(s.standard[k].outerDiameter, toMillimetres);
        Scale(s.standard[k].innerDiameter, toMillimetres);
        EccentricRingParams& e = s.eccentric[k];
        for (double* v : {&e.dInnDm, &e.dOutDm, &e.dLNarw}) Scale(*v, toMillimetres);
        SequinDropParams::ScaleUnits(s.drops[k], toMillimetres);
    }
}

bool SequinSettings::IsPlausible(const SequinSettings& s) {
    for (const SequinKindSize& r : s.standard) {
        if (r.outerDiameter < kMinOuter || r.outerDiameter > kMaxOuter) return false;
        if (r.innerDiameter < kMinInner || r.innerDiameter > r.outerDiameter) return false;
    }
    return true;
}

// Uses the unit the settings are in; kind must be a valid index, as it is not checked. Default
// millimetre sizes give 1.5 / 2 + 0.65 = 1.4 for the eccentric ring and 1.22 / 2 + 0.4 = 1.01 for
// the drop.
double SequinSettings::HoleToEdgeRadius(int kind) const {
    switch (styles[kind]) {
    case kSequinEccentricRing: return eccentric[kind].dInnDm / 2.0 + eccentric[kind].dLNarw;
    case kSequinEccentricDrop: return drops[kind].dInnerDiameter / 2.0 + drops[kind].dLenthNarrow;
    default: return standard[kind].outerDiameter / 2.0;
    }
}

void SequinFunctionCodes::SetDefaults(SequinFunctionCodes& c) { c = {83, 15, 51, 51, 51}; }

namespace {
void GeometryInDesignUnits(SequinSettings& s) {
    SequinSettings::SetDefaults(s);
    SequinSettings::ConvertUnits(s, false);
}

SequinSettings InitialSettings() {
    // The braces zero the styles, which GeometryInDesignUnits does not set.
    SequinSettings s{};
    GeometryInDesignUnits(s);
    for (COLORREF& c : s.colors) c = kDefaultSequinColor;
    return s;
}
}  // namespace

SequinSettings g_SequinSettings = InitialSettings();

// Leaves colours and styles as they are; SetDefaultSequinSettings resets the colours too.
void SetDefaultSequinGeometry() {
    GeometryInDesignUnits(g_SequinSettings);
    SequinFunctionCodes::SetDefaults(g_SequinFunctionCodes);
}

void SetDefaultSequinSettings() {
    SetDefaultSequinGeometry();
    for (COLORREF& c : g_SequinSettings.colors) c = kDefaultSequinColor;
}
