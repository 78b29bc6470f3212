// Keeping stitch lines within the machine's stitch lengths: points too close
// to the previous kept point are dropped and segments longer than the maximum
// are split into equal parts.
#pragma once
#include "foundation/enginepoint.h"

class CMemArena;

// The result is a contiguous block in the arena's low area (null and outCount
// 0 without points). forceJump marks every inserted point as a jump; only
// mode 0 (even spacing) is in use and jitter is then ignored. Arena
// exhaustion throws the arena's jump.
EnginePoint* SplitLongSegments(const EnginePoint* points, int count, double minLen, double maxLen, int forceJump,
                               CMemArena& arena, int& outCount, int mode, double jitter);
