/*
 * Turns the guides and parameter record of a satin-family object into the input of the satin
 * engine. Each constructor runs the same sequence: Begin resets the input and walks the guides,
 * Density or FixedSpacing sets the rung spacing, the class's own values follow, and Finish hands
 * everything to the engine. Later steps overwrite defaults from earlier ones, so their order
 * matters. The arena is shared by the guide walk, the loaders and finally the engine, which gets
 * what is left of it.
 */
#include "stitchobjects/satinsetup.h"

#include <algorithm>
#include <climits>

#include "foundation/memarena.h"
#include "geometry/angles.h"

namespace {
constexpr double kMergeRatio = 0.3;
constexpr double kCornerDegrees = 18.0;
constexpr int kFixedRungMode = 1;
constexpr double kFixedToleranceFactor = 0.15;
constexpr double kUnlimitedLength = 1e30;
}  // namespace

// Must run first, because the reset of params would wipe anything set before it. The values here
// are defaults: a class with its own repeat count or corner angle replaces them afterwards. The
// corner angle is kept in radians, 18 degrees becoming about 0.314.
void SatinEngineSetup::Begin(const CStitchFill& object, CMemArena& arena) {
    params = SatinEngineInput{};
    BuildSatinGuides(object.m_guides, object.m_guides, &object.m_patterns, arena, guides);
    ClearLockStitch(params);
    params.endMergeRatio = kMergeRatio;
    params.cornerAngle = kCornerDegrees * g_piBy180;
    params.crossLines = guides.crossLines;
    params.crossLineCount = guides.crossLineCount;
    params.startPoint = guides.start;
    params.endPoint = guides.end;
    params.repeatCount = 1;
    ClearEdgeParams(params.edge);
    // The engine keeps a pointer into the object, so the object must outlive this set-up.
    engine.m_pPatternList = &object.m_patterns;
}

void SatinEngineSetup::Density(const DensityParams& density, CMemArena& arena) {
    params.spacingTolerance = density.fineTune;
    params.rungMode = density.measure;
    params.toleranceValue = density.fineTuneFactor;
    m_variable = LoadSatinDensity(params, density, arena);
    // Read only after the density load, which receives params and reports whether the spacing
    // varies. A constant spacing of 0.4 gives a pair spacing of 0.8; a variable one has no single
    // value and passes 0.
    params.rowPairSpacing = m_variable ? 0.0 : 2.0 * params.spacing;
}

void SatinEngineSetup::FixedSpacing(double spacing) {
    params.spacingTolerance = 0;
    params.rungMode = kFixedRungMode;
    params.toleranceValue = kFixedToleranceFactor;
    params.spacing = spacing;
    params.rowPairSpacing = 2.0 * spacing;
}

void SatinEngineSetup::Widen(const CompensationParams& compensation) {
    engine.m_bWiden = compensation.bOn;
    engine.m_dWiden = compensation.dLen;
}

// Comes after every loader that takes the arena, since the engine is given all the space from the
// current top. The size parameter is an int, so a larger free size is capped at INT_MAX instead of
// wrapping to a wrong value.
void SatinEngineSetup::Finish(CMemArena& arena) {
    engine.SetInputs(guides.points, guides.parts, guides.partCount, params, arena.GetTop(),
                     static_cast<int>(std::min<std::size_t>(arena.GetFreeSize(), INT_MAX)));
}

SatinEngineSetup::SatinEngineSetup(const CTASatin& object, CMemArena& arena) {
    const SatinParams& rec = object.m_params;
    Begin(object, arena);
    Density(rec.density, arena);
    params.minStitchLength = rec.minStep;
    params.maxStitchLength = rec.maxStep;
    params.repeatCount = rec.repeat;
    // The triangle satin's rungs are staggered: the second rail's points sit
    // half a step along from the first's, so the column sews as a zigzag of
    // triangles instead of parallel rungs.
    params.staggered = 1;
    LoadSatinLanes(params.lanes, rec.split);
    LoadSatinEdge(params.edge, rec.insert, arena);
    LoadSatinUnderlay(params.underlay, rec.underlay);
    Widen(rec.compensation);
    Finish(arena);
}

SatinEngineSetup::SatinEngineSetup(const CTurnCeed& object, CMemArena& arena) {
    const TurnTatamiParams& rec = object.m_params;
    Begin(object, arena);
    Density(rec.density, arena);
    // Replaces the doubled value from Density: here a spacing of 0.4 gives a pair spacing of 0.4,
    // not 0.8.
    params.rowPairSpacing = m_variable ? 0.0 : rec.density.spacing;
    params.minStitchLength = rec.minStep;
    params.maxStitchLength = rec.maxStep;
    LoadSatinLanes(params.lanes, rec.split);
    params.alternateRows = 1;
    params.cornerMode = rec.boundaryType;
    params.cornerAngle = rec.boundaryMaxAngle;
    LoadSatinEdge(params.edge, rec.insert, arena);
    LoadSatinUnderlay(params.underlay, rec.underlay);
    Widen(rec.compensation);
    Finish(arena);
    engine.SetSplitLen(rec.boundaryMinStep);
}

SatinEngineSetup::SatinEngineSetup(const CCurveCeed& object, CMemArena& arena) {
    const CurveTatamiParams& rec = object.m_params;
    Begin(object, arena);
    // The record's density covers a pair of rows, so a density of 0.4 gives rungs 0.2 apart.
    FixedSpacing(rec.density * 0.5);
    params.rowPairSpacing = rec.density;
    params.minStitchLength = rec.minStep;
    params.maxStitchLength = rec.maxStep;
    params.useFillPath = 1;
    LoadSatinUnderlay(params.underlay, rec.underlay);
    Finish(arena);
}

SatinEngineSetup::SatinEngineSetup(const CEChar& object, CMemArena& arena) {
    const EStitchParams& rec = object.m_params;
    Begin(object, arena);
    eDensity = rec.density;
    eRunCount = rec.singleCount > 0 ? rec.singleCount : 1;
    eStep = rec.step;
    // A count of zero or less is treated as one run, which also avoids dividing by zero. Density 3
    // with count 3 gives spacing 1; with count 0 it gives spacing 3.
    FixedSpacing(rec.singleCount > 0 ? rec.density / rec.singleCount : rec.density);
    params.minStitchLength = rec.minStep;
    params.maxStitchLength = rec.maxStep;
    params.repeatCount = rec.repeat;
    InitUnderlayParams(params.underlay);
    Widen(rec.compensation);
    Finish(arena);
}

SatinEngineSetup::SatinEngineSetup(const CStereo& object, CMemArena& arena) {
    const StereoParams& rec = object.m_params;
    Begin(object, arena);
    FixedSpacing(rec.density);
    params.minStitchLength = rec.minStep;
    params.maxStitchLength = rec.maxStep;
    params.lanes.laneMode = 1;
    params.lanes.laneCount = rec.segments;
    params.lanes.stagger = 0;
    InitUnderlayParams(params.underlay);
    Widen(rec.compensation);
    Finish(arena);
}

SatinEngineSetup::SatinEngineSetup(const CJumpSat& object, CMemArena& arena) {
    const JumpSatinParams& rec = object.m_params;
    Begin(object, arena);
    // Held in the record's unit; CJumpSat::GenerateStitches scales it when it calls the engine.
    jumpStep = rec.jumpStep;
    Density(rec.density, arena);
    params.minStitchLength = rec.minStep;
    params.maxStitchLength = rec.maxStep;
    LoadSatinEdge(params.edge, rec.insert, arena);
    LoadSatinUnderlay(params.underlay, rec.underlay);
    Widen(rec.compensation);
    Finish(arena);
}

SatinEngineSetup::SatinEngineSetup(const CHelicedShape& object, CMemArena& arena, const DensityParams& spacing,
                                   const SatinInsertParams* edge) {
    Begin(object, arena);
    Density(spacing, arena);
    // A minimum of 0 and a huge maximum leave the stitch length effectively unlimited.
    params.minStitchLength = 0.0;
    params.maxStitchLength = kUnlimitedLength;
    // Without an edge record, the cleared edge settings from Begin stay in force.
    if (edge) LoadSatinEdge(params.edge, *edge, arena);
    InitUnderlayParams(params.underlay);
    Finish(arena);
}
