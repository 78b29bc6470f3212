// Drawing of needle-stitch blocks and stitch containers in every display
// mode of the stitch view. Blocks keep no drawing state: everything that
// joins consecutive blocks and objects lives in the stitch-display record of
// the drawing context. The operations are grouped by the class they draw.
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

struct NeedleStitchDraw {
    static constexpr int kDashPeriod = 9;
    static constexpr int kDashLength = 4;

    // hasPrevious: in and out; the block clears it once it has drawn the
    // connection from the previous object.
    static void Draw(CNeedleStitch& block, DrawContext& context, int objectSelected, int objectEditing,
                     int containerHasSelected, int containerHasPicked, int& hasPrevious,
                     int pastCursorAtStart, int connectOnly);
    static void DrawWithCopyGrid(CNeedleStitch& block, DrawContext& context, int objectSelected,
                                 int objectEditing, int containerHasSelected, int containerHasPicked,
                                 int& hasPrevious, int pastCursorAtStart, int connectOnly);
    static void DrawPointMarks(CNeedleStitch& block, DrawContext& context);
    static void DrawPointMarksWithCopyGrid(CNeedleStitch& block, DrawContext& context);
    static int SkipHiddenBlock(CNeedleStitch& block, DrawContext& context, int objectSelectedOrEditing,
                               int containerHasSelected);
    static void TrackSchiffliState(CNeedleStitch& block, DrawContext& context);
    // The shaded picture: the block's records handed to the shade renderer.
    static void DrawShaded(CNeedleStitch& block, DrawContext& context);
    // The records of the shaded picture in the arena (throws the arena's jump
    // when it is full); returns where they begin.
    static struct ShadeRecord* ExportShadingRecords(const CNeedleStitch& block, DrawContext& context,
                                                    CMemArena& arena, int& count);
};

struct StitchDraw {
    static void Draw(CStitch& stitch, DrawContext& context, int objectSelected, int objectEditing);
    static void DrawPassThrough(CStitch& stitch, DrawContext& context, int objectSelected, int objectEditing);
    static void DrawPointMarks(CStitch& stitch, DrawContext& context);
    static int UpdateDrawEnd(CStitch& stitch, void* owner, DrawContext& context, int highlight);
    static void TrackSchiffliState(CStitch& stitch, DrawContext& context);
};
