// Drawing of needle-stitch blocks and stitch containers in every display
// mode of the stitch view. Blocks keep no drawing state: everything that
// joins consecutive blocks and objects lives in the stitch-display record of
// the drawing context. The classes draw through their own members
// (needlestitch.h, stitchcontainer.h); this header holds the line operations
// that the point drawing shares with them.
#pragma once
#include <memory>

#include "platform/base/wintypes.h"

class CDC;
class CMemArena;
class CNeedleStitch;
class CStitch;
struct DrawContext;
struct ViewMapping;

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

// The preview pictures of a save draw the whole design a few times over, at
// scales where most stitches stay in the pixel of the stitch before. While
// one of these lives on the calling thread, a run of plain stitches drawn
// with one of its mappings is walked once for all of them: the walk keeps a
// stitch only where it leaves, in one of the mappings, the pixel of the
// stitch kept before it (and always the run's first and last stitch), and
// every picture draws the kept stitches: the same pixels as the whole run.
// Jumps, trims, colour changes and marked stitches are never part of a run.
// Nothing outlives the object: a block's points can change between two
// saves with nothing to tell.
class SharedPreviewRuns {
public:
    // withScroll: the pictures map with their scroll (bMapWithScroll).
    SharedPreviewRuns(const ViewMapping* mappings, int count, bool withScroll);
    ~SharedPreviewRuns();
    SharedPreviewRuns(const SharedPreviewRuns&) = delete;
    SharedPreviewRuns& operator=(const SharedPreviewRuns&) = delete;

    // The stitches left out of the kept runs so far.
    long long PassedOver() const;

    // What the drawing of the runs finds on the thread (blockdraw.cpp).
    struct State {
        virtual ~State() = default;
    };

private:
    std::unique_ptr<State> m_state;
    State* m_outer = nullptr;  // the one this replaced on the thread
};
