// The ranges within which the stitch records are used: those their property
// pages accept. A record read from a design file, the object clipboard or an
// object-parameter library is brought into them when it is read, so that a
// damaged or foreign value (a density of 1e11 mm, a stitch length that is not
// a number) never reaches a generator: a value outside its range becomes the
// nearest limit, one that is not a number the record's initial value.
#pragma once
#include "foundation/recordio.h"
#include "foundation/records_stitch.h"

// Step-length limits of the pages, mm.
struct StepLengthLimits {
    static constexpr double kMaxStepLow = 0.01;
    static constexpr double kMaxStepHigh = 9999.0;
    static constexpr double kMinStepLow = 0.0;
    static constexpr double kMinStepHigh = 12.7;
};

// Rows, rung and underlay spacings (densities), mm.
constexpr double kDensityLow = 0.01;
constexpr double kDensityHigh = 12.7;
// Repeat counts.
constexpr int kRepeatHigh = 10000;

// v within [low, high]; `fallback` when v is not a number or infinite.
double BoundValue(double v, double low, double high, double fallback);
int BoundValue(int v, int low, int high);

template <> void BoundLoadedRecord(DensityParams& p);
template <> void BoundLoadedRecord(SatinSplitParams& p);
template <> void BoundLoadedRecord(SatinInsertParams& p);
template <> void BoundLoadedRecord(UnderlayParams& p);
template <> void BoundLoadedRecord(ManualParams& p);
template <> void BoundLoadedRecord(RunParams& p);
template <> void BoundLoadedRecord(SatinParams& p);
template <> void BoundLoadedRecord(JumpSatinParams& p);
template <> void BoundLoadedRecord(SatinTatamiParams& p);
template <> void BoundLoadedRecord(StereoParams& p);
template <> void BoundLoadedRecord(EStitchParams& p);
template <> void BoundLoadedRecord(CurveTatamiParams& p);
template <> void BoundLoadedRecord(TatamiParams& p);
template <> void BoundLoadedRecord(DupFillParams& p);
template <> void BoundLoadedRecord(MotifFillParams& p);
template <> void BoundLoadedRecord(HelicalParams& p);
template <> void BoundLoadedRecord(MaltShapeParams& p);
template <> void BoundLoadedRecord(WaveShapeParams& p);
template <> void BoundLoadedRecord(BirdShapeParams& p);
template <> void BoundLoadedRecord(SpecialShapeParams& p);
template <> void BoundLoadedRecord(LinksShapeParams& p);
template <> void BoundLoadedRecord(AstroidShapeParams& p);
template <> void BoundLoadedRecord(CrossShapeParams& p);
template <> void BoundLoadedRecord(SlantTextureParams& p);
