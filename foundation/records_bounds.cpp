#include "foundation/records_bounds.h"

#include <cmath>

namespace {

constexpr double kPiValue = 3.14159265358979323846;

void MaxStep(double& v, double fallback) {
    v = BoundValue(v, StepLengthLimits::kMaxStepLow, StepLengthLimits::kMaxStepHigh, fallback);
}
void MinStep(double& v, double fallback) {
    v = BoundValue(v, StepLengthLimits::kMinStepLow, StepLengthLimits::kMinStepHigh, fallback);
}
void Density(double& v, double fallback) { v = BoundValue(v, kDensityLow, kDensityHigh, fallback); }
void Repeat(int& v) { v = BoundValue(v, 1, kRepeatHigh); }
// A value no page limits: only a number that is not one is replaced.
void Finite(double& v, double fallback) {
    if (!std::isfinite(v)) v = fallback;
}

template <class R>
void Steps(R& p) {
    const R initial;
    MaxStep(p.maxStep, initial.maxStep);
    MinStep(p.minStep, initial.minStep);
}

void Compensation(CompensationParams& c) { Finite(c.dLen, CompensationParams{}.dLen); }

void AuxA(SatinAuxParamsA& a) { Finite(a.value, SatinAuxParamsA{}.value); }

void AuxB(SatinAuxParamsB& a) {
    const SatinAuxParamsB initial;
    Finite(a.angleA, initial.angleA);
    Finite(a.value1, initial.value1);
    Finite(a.angleB, initial.angleB);
    Finite(a.value2, initial.value2);
}

template <class R>
void SatinBody(R& p) {
    BoundLoadedRecord(p.density);
    BoundLoadedRecord(p.split);
    BoundLoadedRecord(p.insert);
    BoundLoadedRecord(p.underlay);
    AuxA(p.auxA);
    AuxB(p.auxB);
    Compensation(p.compensation);
}

}  // namespace

double BoundValue(double v, double low, double high, double fallback) {
    if (!std::isfinite(v)) return fallback;
    return v < low ? low : v > high ? high : v;
}

int BoundValue(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

template <>
void BoundLoadedRecord(DensityParams& p) {
    const DensityParams initial;
    p.fineTuneFactor = BoundValue(p.fineTuneFactor, kDensityLow, kDensityHigh, initial.fineTuneFactor);
    Density(p.spacing, initial.spacing);
    for (int i = 0; i < DensityParams::kMaxRows; ++i) {
        p.rows[i].width = BoundValue(p.rows[i].width, 0.0, StepLengthLimits::kMaxStepHigh, initial.rows[i].width);
        Density(p.rows[i].spacing, initial.rows[i].spacing);
    }
    Density(p.gradientSpacing1, initial.gradientSpacing1);
    Density(p.gradientSpacing2, initial.gradientSpacing2);
}

template <>
void BoundLoadedRecord(SatinSplitParams& p) {
    const SatinSplitParams initial;
    p.count = BoundValue(p.count, 2, 5);
    MaxStep(p.fixedLength1, initial.fixedLength1);
    MaxStep(p.fixedLength2, initial.fixedLength2);
}

template <>
void BoundLoadedRecord(SatinInsertParams& p) {
    const SatinInsertParams initial;
    p.threshold = BoundValue(p.threshold, 0.01, 0.99, initial.threshold);
    p.valueB = BoundValue(p.valueB, 0.0, 0.3, initial.valueB);
    for (EdgeInsertParams* e : {&p.edge1, &p.edge2}) {
        e->count = BoundValue(e->count, 1, 10);
        for (int i = 0; i < 10; ++i) e->ratios[i] = BoundValue(e->ratios[i], -0.99, 10.0, initial.edge1.ratios[i]);
    }
}

template <>
void BoundLoadedRecord(UnderlayParams& p) {
    const UnderlayParams initial;
    p.inset = BoundValue(p.inset, 0.0, 12.7, initial.inset);
    p.step = BoundValue(p.step, 0.1, 12.7, initial.step);
    Density(p.density, initial.density);
}

template <>
void BoundLoadedRecord(ManualParams& p) {
    Steps(p);
}

template <>
void BoundLoadedRecord(RunParams& p) {
    const RunParams initial;
    Steps(p);
    MaxStep(p.step, initial.step);
    Repeat(p.repeat);
    Finite(p.fidelityAngle, initial.fidelityAngle);
}

template <>
void BoundLoadedRecord(SatinParams& p) {
    Steps(p);
    Repeat(p.repeat);
    SatinBody(p);
}

template <>
void BoundLoadedRecord(JumpSatinParams& p) {
    const JumpSatinParams initial;
    Steps(p);
    p.jumpStep = BoundValue(p.jumpStep, 0.1, 12.1, initial.jumpStep);
    BoundLoadedRecord(p.density);
    BoundLoadedRecord(p.insert);
    BoundLoadedRecord(p.underlay);
    AuxA(p.auxA);
    AuxB(p.auxB);
    Compensation(p.compensation);
}

template <>
void BoundLoadedRecord(SatinTatamiParams& p) {
    const SatinTatamiParams initial;
    Steps(p);
    p.boundaryType = BoundValue(p.boundaryType, 0, 3);
    p.boundaryMaxAngle = BoundValue(p.boundaryMaxAngle, kPiValue / 36.0, kPiValue, initial.boundaryMaxAngle);
    p.boundaryMinStep = BoundValue(p.boundaryMinStep, 0.1, 12.7, initial.boundaryMinStep);
    SatinBody(p);
}

template <>
void BoundLoadedRecord(StereoParams& p) {
    const StereoParams initial;
    Steps(p);
    Density(p.density, initial.density);
    p.segments = BoundValue(p.segments, 2, kRepeatHigh);
    AuxA(p.auxA);
    Compensation(p.compensation);
}

template <>
void BoundLoadedRecord(EStitchParams& p) {
    const EStitchParams initial;
    Steps(p);
    Density(p.density, initial.density);
    p.step = BoundValue(p.step, 0.1, 12.7, initial.step);
    p.singleCount = BoundValue(p.singleCount, 1, kRepeatHigh);
    Repeat(p.repeat);
    AuxA(p.auxA);
    Compensation(p.compensation);
}

template <>
void BoundLoadedRecord(CurveTatamiParams& p) {
    const CurveTatamiParams initial;
    Steps(p);
    Density(p.density, initial.density);
    BoundLoadedRecord(p.insert);
    BoundLoadedRecord(p.underlay);
    Compensation(p.compensation);
}

template <>
void BoundLoadedRecord(TatamiParams& p) {
    const TatamiParams initial;
    Steps(p);
    Density(p.density, initial.density);
    p.boundaryType = BoundValue(p.boundaryType, 0, 3);
    Finite(p.angle, initial.angle);
    Finite(p.valueB, initial.valueB);
    // The page does not limit the underlay's inset and step; a step must
    // still be a length the rows can be walked with.
    Finite(p.underlayInset, initial.underlayInset);
    p.underlayStep = BoundValue(p.underlayStep, StepLengthLimits::kMaxStepLow, StepLengthLimits::kMaxStepHigh,
                                initial.underlayStep);
    BoundLoadedRecord(p.insert);
    BoundLoadedRecord(p.underlay);
    Compensation(p.compensation);
}

template <>
void BoundLoadedRecord(DupFillParams& p) {
    const DupFillParams initial;
    Steps(p);
    p.step = BoundValue(p.step, 0.1, 1000.0, initial.step);
    p.spacing = BoundValue(p.spacing, 0.01, 1000.0, initial.spacing);
    p.scale = BoundValue(p.scale, 0.01, 1000.0, initial.scale);
    p.rotation = BoundValue(p.rotation, -3600000.0, 3600000.0, initial.rotation);
    p.mirror = BoundValue(p.mirror, 0, 3);
}

template <>
void BoundLoadedRecord(MotifFillParams& p) {
    const MotifFillParams initial;
    Steps(p);
    p.underlayInset = BoundValue(p.underlayInset, 0.1, 12.7, initial.underlayInset);
    p.underlayStep = BoundValue(p.underlayStep, 0.1, 12.7, initial.underlayStep);
}

template <>
void BoundLoadedRecord(HelicalParams& p) {
    const HelicalParams initial;
    Steps(p);
    p.step = BoundValue(p.step, 0.1, 12.7, initial.step);
    BoundLoadedRecord(p.density);
}

template <>
void BoundLoadedRecord(MaltShapeParams& p) {
    const MaltShapeParams initial;
    Steps(p);
    MaxStep(p.step, initial.step);
    p.densityA = BoundValue(p.densityA, 0.1, kDensityHigh, initial.densityA);
    p.densityB = BoundValue(p.densityB, 0.1, kDensityHigh, initial.densityB);
    Repeat(p.repeat);
}

template <>
void BoundLoadedRecord(WaveShapeParams& p) {
    const WaveShapeParams initial;
    Steps(p);
    MaxStep(p.step, initial.step);
    p.backAndForth = BoundValue(p.backAndForth, 0, kRepeatHigh);
    p.stitchesBetween = BoundValue(p.stitchesBetween, 0, kRepeatHigh);
    Repeat(p.repeat);
}

template <>
void BoundLoadedRecord(BirdShapeParams& p) {
    const BirdShapeParams initial;
    Steps(p);
    MaxStep(p.step, initial.step);
    Repeat(p.repeat);
}

template <>
void BoundLoadedRecord(SpecialShapeParams& p) {
    const SpecialShapeParams initial;
    Steps(p);
    MaxStep(p.step, initial.step);
    Repeat(p.repeat);
}

template <>
void BoundLoadedRecord(LinksShapeParams& p) {
    const LinksShapeParams initial;
    Steps(p);
    MaxStep(p.step, initial.step);
    Repeat(p.repeat);
}

template <>
void BoundLoadedRecord(AstroidShapeParams& p) {
    const AstroidShapeParams initial;
    Steps(p);
    p.density = BoundValue(p.density, 0.1, kDensityHigh, initial.density);
    Repeat(p.repeat);
}

template <>
void BoundLoadedRecord(CrossShapeParams& p) {
    const CrossShapeParams initial;
    Steps(p);
    Finite(p.refX, initial.refX);
    Finite(p.refY, initial.refY);
    Finite(p.angle, initial.angle);
    p.size = BoundValue(p.size, kDensityLow, StepLengthLimits::kMaxStepHigh, initial.size);
}

template <>
void BoundLoadedRecord(SlantTextureParams& p) {
    const SlantTextureParams initial;
    MaxStep(p.step, initial.step);
    p.offsetA = BoundValue(p.offsetA, -1.0, 1.0, initial.offsetA);
    p.offsetB = BoundValue(p.offsetB, -1.0, 1.0, initial.offsetB);
    Repeat(p.repeat);
}
