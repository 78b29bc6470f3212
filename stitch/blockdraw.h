// Drawing of needle-stitch blocks and stitch containers in every display
// mode of the stitch view. Blocks keep no drawing state: everything that
// joins consecutive blocks and objects lives in the stitch-display record of
// the drawing context. The classes draw through their own members
// (needlestitch.h, stitchcontainer.h); this header holds the line operations
// that the point drawing shares with them.
#pragma once
#include "platform/base/wintypes.h"

class CDC;
class CMemArena;
class CNeedleStitch;
class CStitch;
struct DrawContext;

// The dashed line of cut jump runs and cut connections: dashes of dash pixels
// every period pixels from (x1, y1) to (x2, y2); a line shorter than the
// period is drawn solid. The current position ends at (x2, y2).
void DrawDashedLine(CDC* dc, int x1, int y1, int x2, int y2, int period, int dash);

// Copy-grid line operations: each segment once for every occupied cell of
// the context's grid (state 1 in the current pen at its own place, states 2
// and 3 displaced by the cell's device offset, in the unsewn pen).
void DrawGridLine(DrawContext& context, CDC* dc, int x1, int y1, int x2, int y2);
void DrawGridDashed(DrawContext& context, CDC* dc, int x1, int y1, int x2, int y2, int period, int dash);
void MoveGrid(DrawContext& context, CDC* dc, int x, int y);
void GridLineTo(DrawContext& context, CDC* dc, int x, int y);
void GridThreadTo(DrawContext& context, CDC* dc, int x, int y);

// Consecutive counting jumps after the point at node of the block at
// blockPos, across the following blocks of the container.
int CountJumpsFrom(const CStitch& container, POSITION blockPos, POSITION node);
