#include "geometry/rectvisible.h"

#include "foundation/viewmapping.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "machine/outputparams.h"
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"

namespace {

// The direct test of one rectangle, without copies.
int DirectlyVisible(const DrawContext& ctx, const RECT& rect) {
    if (!RectsIntersectOr(ctx.paintRect, rect, 1)) return 0;
    if (!ctx.bSecondRect) return 1;
    if (ctx.bOffScreen) return RectsIntersectOr(ctx.secondRectDesign, rect, 1);
    // The clip of the device is in window pixels: map as the drawing maps.
    RECT mapped = rect;
    if (ctx.bMapWithScroll) MapDocToClientRect(mapped, ctx.mapping);
    else MapDocToClientRectNoScroll(mapped, ctx.mapping);
    if (IsRectEmpty(&mapped)) return RectsIntersectOr(ctx.secondRectWindow, mapped, 1);
    // Without a device there is nothing to ask: count it as visible.
    if (!ctx.pDC) return 1;
    return ctx.pDC->RectVisible(&mapped) ? 1 : 0;
}

RECT Shifted(const RECT& r, int dx, int dy) {
    RECT s = r;
    OffsetRect(&s, dx, dy);
    return s;
}

}  // namespace

int IsRectVisibleInContext(const DrawContext& ctx, const RECT& rect, int withCopies) {
    if (DirectlyVisible(ctx, rect)) return 1;
    if (!withCopies) return 0;
    const DisplaySwitches* sw = ctx.pSwitches;
    if (!sw || !sw->drawCopies || !sw->outputParams) return 0;
    const HeadCopyGrid& g = ctx.grid;
    if (g.InUse()) {
        const int rows = g.rows < HeadCopyGrid::kMaxRows ? g.rows : HeadCopyGrid::kMaxRows;
        const int cols = g.columns < HeadCopyGrid::kMaxColumns ? g.columns : HeadCopyGrid::kMaxColumns;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                if (g.state[r][c] == HeadCopyGrid::kEmpty) continue;
                RECT copy = g.state[r][c] == HeadCopyGrid::kOwnPlace
                                ? rect
                                : Shifted(rect, g.x[r][c], g.y[r][c]);
                if (DirectlyVisible(ctx, copy)) return 1;
            }
        return 0;
    }
    const OutputParams& op = *sw->outputParams;
    int ratio;
    double space;
    switch (op.machine.nType) {
    case kMachineQuilting: return 1;
    case kMachineEmbroidery:
        ratio = op.embroidery.nRatio;
        space = op.embroidery.NeedleSpace;
        break;
    case kMachineSchiffli:
        ratio = op.schiffli.nRatio;
        space = op.schiffli.NeedleSpace;
        break;
    default: return 0;
    }
    // The copies the stitch drawing's repeat display draws, spaced as it
    // spaces them (truncated), so that no drawn copy is ever culled.
    const int copies = RepeatHalfCount(op);
    const long long d = static_cast<long long>(ratio * space / g_dDesignUnitMM);
    for (int k = 1; k <= copies; ++k) {
        const long long off = k * d;
        if (off > 0x7FFFFFFF || off < -0x7FFFFFFF) break;  // beyond any coordinate
        if (DirectlyVisible(ctx, Shifted(rect, -static_cast<int>(off), 0))) return 1;
        if (DirectlyVisible(ctx, Shifted(rect, static_cast<int>(off), 0))) return 1;
    }
    return 0;
}
