// The frame every stitch generator shares: the old stitches are put aside,
// the class step runs in an arena over the main frame's work buffer, its
// output becomes the new stitches, the kept range and (when the option asks)
// the user's edits are applied again, and the bounds are recomputed.
#pragma once
#include <functional>

class CMemArena;
class CStitchRun;
struct EnginePoint;
struct POINT;

// What a class step reports to the frame.
enum GenerationStep : int {
    kStepNothing = 0,    // no block stored: bounds recomputed, no edits merged
    kStepStored = 1,     // at least one block stored
    kStepNoOutline = 2,  // the guide gave no points: no bounds update either
};

// 0 without guides (the old stitches stay), without a work buffer, when the
// arena overflows or the step stored nothing; 1 when a block was stored.
int RunGenerationFrame(CStitchRun& object, const std::function<GenerationStep(CMemArena&)>& step);
// The same frame for a class step that takes its own work memory.
int RunGenerationFrameOwnMemory(CStitchRun& object, const std::function<GenerationStep()>& step);

// Appends one block of engine points (code 1: jump) with the attribute word
// of the object's stitches; false for a null or empty array.
bool AppendEngineBlock(CStitchRun& object, const EnginePoint* points, int count);
// The same for plain points: every one a needle point.
bool AppendPlainBlock(CStitchRun& object, const POINT* points, int count);
