// Motif fill generation: the motif-fill engine covers the region bounded by
// the outlines with copies of the motif, and its output becomes one block
// of plain needle points (the motif's jumps sewn like every other point).
#include "engines/motiffill.h"
#include "foundation/memarena.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/generationframe.h"

namespace {

// Millimetres of the record to design units: × 10^1 × 10.
constexpr int kMotifDecimals = 1;
constexpr double kMotifFactor = 10.0;

}  // namespace

int CMotifFill::GenerateStitches() {
    // The motif fill asks for no tie-in or tie-off.
    return RunGenerationFrame(*this, [this](CMemArena& arena) {
        CMotifFillEngine engine(this, &arena, kMotifDecimals, kMotifFactor);
        int count = 0;
        const EnginePoint* points = engine.Run(count);
        if (!points || count <= 0) return kStepNothing;
        m_stitch.Blocks().AddTail(
            new CNeedleStitch(points, count, m_stitch.GetLeadingAttr(), CNeedleStitch::PlainPoints{}));
        return kStepStored;
    });
}
