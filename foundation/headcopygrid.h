// The multi-head copy grid of a drawing context: the offsets at which every
// drawn element is repeated so that the screen shows what a multi-head or
// multi-needle machine will stitch.
#pragma once
#include "platform/base/wintypes.h"

struct DrawContext;

struct HeadCopyGrid {
    static constexpr int kMaxRows = 5;
    static constexpr int kMaxColumns = 200;
    // A row is filled with at most this many cells.
    static constexpr int kMaxFilled = 199;

    // Cell states.
    enum { kEmpty = 0, kOwnPlace = 1, kCopy = 2, kActiveNeedle = 3 };

    int active = 0;
    int resetWord = 1;
    int rows = 0;
    int columns = 0;
    int x[kMaxRows][kMaxColumns] = {};
    int y[kMaxRows][kMaxColumns] = {};
    int devX[kMaxRows][kMaxColumns] = {};
    int devY[kMaxRows][kMaxColumns] = {};
    BYTE state[kMaxRows][kMaxColumns] = {};
    // Kept across a rebuild for a schiffli block.
    int keptWords[2] = {0, 0};

    // In use: both the active word and the reset word are 1.
    bool InUse() const { return active == 1 && resetWord == 1; }

    static void Reset(HeadCopyGrid& grid);
    static void Normalize(HeadCopyGrid& grid);
};

// Fills the context's grid from the output parameters of its display
// switches (when their draw-copies flag is on) and normalises it.
void BuildHeadCopyGrid(DrawContext& context);
// Rebuilds the grid for one schiffli block drawn with needle-pattern entry
// patternEntry (0: the pattern's default); returns 1 when the grid is in use
// afterwards, else 0 with the grid as it was.
int SetupSchiffliContext(DrawContext& context, int patternEntry, int always);
