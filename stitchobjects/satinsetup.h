// The satin engine set up from a satin-family object's guides and record:
// one guide walk for all, one parameter translation per class.
#pragma once
#include "engines/satinengine.h"
#include "engines/satinguideset.h"
#include "stitchobjects/fillobjects.h"

class CMemArena;

// The object's ties and the millimetre-to-unit scale, which every satin
// generator applies before its entry.
void PrepareSatinEngine(CSatinEngine& engine, const CStitchRun& object);

struct SatinEngineSetup {
    SatinEngineSetup(const CTASatin& object, CMemArena& arena);
    SatinEngineSetup(const CTurnCeed& object, CMemArena& arena);
    SatinEngineSetup(const CCurveCeed& object, CMemArena& arena);
    SatinEngineSetup(const CEChar& object, CMemArena& arena);
    SatinEngineSetup(const CStereo& object, CMemArena& arena);
    SatinEngineSetup(const CJumpSat& object, CMemArena& arena);
    // The helical stitch: its spacing block and, when given, a rung-end
    // variation.
    SatinEngineSetup(const CHelicedShape& object, CMemArena& arena, const DensityParams& spacing,
                     const SatinInsertParams* edge);
    SatinEngineSetup(const SatinEngineSetup&) = delete;
    SatinEngineSetup& operator=(const SatinEngineSetup&) = delete;

    // E-stitch: the record's density, run count (at least 1) and step.
    double eDensity = 0.0;
    int eRunCount = 1;
    double eStep = 0.0;
    // Jump-line satin: the jump step.
    double jumpStep = 1.0;

    SatinEngineInput params;
    SatinGuideSet guides;
    CSatinEngine engine;

private:
    // The walk and the settings every set-up shares.
    void Begin(const CStitchFill& object, CMemArena& arena);
    // Density by the record's mode, with the rung tolerance of the record.
    void Density(const DensityParams& density, CMemArena& arena);
    // A fixed spacing with the default rung tolerance.
    void FixedSpacing(double spacing);
    void Widen(const CompensationParams& compensation);
    void Finish(CMemArena& arena);
    bool m_variable = false;
};
