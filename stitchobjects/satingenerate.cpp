// Generation of the satin family: each class sets the satin engine up, asks
// for its ties and millimetre-to-unit scale, and stores what its entry gives.
#include <memory>

#include "engines/satinengine.h"
#include "foundation/memarena.h"
#include "foundation/tiedecision.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/generationframe.h"
#include "stitchobjects/satinsetup.h"

namespace {

constexpr int kLengthDecimals = 1;
constexpr double kLengthFactor = 10.0;  // with the decimals: mm to design units
constexpr double kMmToUnits = 100.0;

GenerationStep Stored(bool stored) { return stored ? kStepStored : kStepNothing; }

// The frame around a set-up of the object's class and one entry, which
// stores what it computes.
template <class Object, class Entry>
int GenerateThrough(Object& object, Entry&& entry) {
    return RunGenerationFrame(object, [&](CMemArena& arena) {
        SatinEngineSetup setup(object, arena);
        PrepareSatinEngine(setup.engine, object);
        return Stored(entry(setup));
    });
}

// The classes whose entry is the column (or fill) path with plain points.
template <class Object>
int GeneratePlain(Object& object) {
    return GenerateThrough(object, [&](SatinEngineSetup& setup) {
        int n = 0;
        const POINT* points = setup.engine.Generate(n);
        return AppendPlainBlock(object, points, n);
    });
}

}  // namespace

void PrepareSatinEngine(CSatinEngine& engine, const CStitchRun& object) {
    TieRequest lock;
    if (DecideTies(object.m_link, lock)) engine.SetLockParams(lock);
    engine.SetUnitScale(kLengthDecimals, kLengthFactor);
}

int CSatin::GenerateStitches() {
    if (HasTextGuide()) return GenerateFromTextGuide();
    return RunGenerationFrame(*this, [this](CMemArena& arena) {
        CSatinEngine engine(this, &arena, nullptr);
        PrepareSatinEngine(engine, *this);
        int n = 0;
        const POINT* points = engine.Generate(n);
        return Stored(AppendPlainBlock(*this, points, n));
    });
}

int CTASatin::GenerateStitches() { return GeneratePlain(*this); }
int CTurnCeed::GenerateStitches() { return GeneratePlain(*this); }
// Its set-up selects the engine's fill path.
int CCurveCeed::GenerateStitches() { return GeneratePlain(*this); }

int CEChar::GenerateStitches() {
    return GenerateThrough(*this, [this](SatinEngineSetup& setup) {
        setup.engine.SetRungGrouping(1);
        int n = 0;
        const POINT* points =
            setup.engine.GenerateEChar(n, setup.eDensity * kMmToUnits, setup.eRunCount, setup.eStep * kMmToUnits);
        return AppendPlainBlock(*this, points, n);
    });
}

int CStereo::GenerateStitches() {
    return GenerateThrough(*this, [this](SatinEngineSetup& setup) {
        int n = 0;
        const EnginePoint* points = setup.engine.GenerateStereo(n);
        return AppendEngineBlock(*this, points, n);
    });
}

int CJumpSat::GenerateStitches() {
    return GenerateThrough(*this, [this](SatinEngineSetup& setup) {
        int n = 0;
        const EnginePoint* points = setup.engine.GenerateJumpSatin(n, setup.jumpStep * kMmToUnits);
        return AppendEngineBlock(*this, points, n);
    });
}
