// Travel of the nested engines and of the motif fill: a jump longer than
// 1.2 travel steps is split into equal parts.
#pragma once
#include "engines/regionfill.h"

// Appends the travel points between last and (x, y), the target itself not
// included.
void AppendEvenTravel(CRegionFillEngine& engine, const EnginePoint& last, int x, int y);
