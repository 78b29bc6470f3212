/*
 * Draws the mark of one outline node: a notched block or small square for code 0, otherwise a
 * circle that may carry a dash, a bar or a cross. The two entry points map the point to the
 * window, select the brush (and for XOR the pen and raster mode) through guards, and pass the
 * mapped position to DrawNodeMarkShape. That routine selects no drawing objects itself, so a
 * direct caller must have them in place.
 */
#include <algorithm>

#include "foundation/colors.h"
#include "foundation/enginepoint.h"
#include "foundation/settings.h"
#include "foundation/viewmapping.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"
#include "view/pointmarker.h"

namespace {
// Whether the square of half-size c around (x, y) reaches the clip
// rectangle; an empty clip rectangle lets everything through.
bool TouchesClip(const RECT& clip, int x, int y, int c) {
    if (IsRectEmpty(&clip)) return true;
    return x - c <= clip.right && x + c >= clip.left && y - c <= clip.bottom && y + c >= clip.top;
}

POINT WindowPosition(const EnginePoint& p, const DrawContext& context) {
    POINT w{p.x, p.y};
    if (context.bMapWithScroll) MapDocToClient(w, context.mapping);
    else MapDocToClientNoScroll(w, context.mapping);
    return w;
}
}  // namespace

void EnginePoint::DrawNodeMarkShape(DrawContext& context, int x, int y, bool squareLineNodes) const {
    CDC* dc = context.pDC;
    if (!dc) return;
    const int b = m_nShapeHandW2;
    const int c = b + 1;
    if (code == 0) {
        if (squareLineNodes) {
            // Filled with the node brush chosen by the caller.
            DrawPointMarker(dc, x, y, b / 2, b / 2, 0, 1);
            return;
        }
        // With m_nShapeHandW2 = 5, c is 6 and h is 3: the notch runs from (x - 3, y - 6) down to
        // the node and back up to (x + 3, y - 6).
        const int h = c / 2;
        const POINT notch[7] = {{x - c, y - c}, {x - h, y - c}, {x, y},         {x + h, y - c},
                                {x + c, y - c}, {x + c, y + c}, {x - c, y + c}};
        dc->Polygon(notch, 7);
        return;
    }
    POINT at{x, y};
    // Only the clip test uses this second position; the mark itself is still drawn at the x and y
    // passed in.
    if (!context.bMapWithScroll) {
        // The clip rectangle is in scrolled window coordinates.
        at = POINT{this->x, this->y};
        MapDocToClient(at, context.mapping);
    }
    if (!TouchesClip(context.clipRect, at.x, at.y, c)) return;
    dc->Ellipse(x - c, y - c, x + c, y + c);
    if (code != 2 && code != 3 && code != 4) return;
    // The strokes below move the device context's current position, so it is put back for a caller
    // that is part-way through a MoveTo/LineTo chain.
    const CPoint oldPos = dc->GetCurrentPosition();
    if (code == 2 || code == 4) {
        // LineTo leaves out its end pixel: with c = 5 the dash covers x - 4 to x + 4.
        dc->MoveTo(x - c + 1, y);
        dc->LineTo(x + c, y);
    }
    if (code == 3 || code == 4) {
        dc->MoveTo(x, y - c + 1);
        dc->LineTo(x, y + c);
    }
    dc->MoveTo(oldPos);
}

void EnginePoint::DrawNodeMark(DrawContext& context, bool squareLineNodes) const {
    CDC* dc = context.pDC;
    if (!dc) return;
    const POINT w = WindowPosition(*this, context);
    CBrushGuard brush(dc, code3 ? &g_brushNodeSel : &g_brushNode);
    DrawNodeMarkShape(context, w.x, w.y, squareLineNodes);
}

void EnginePoint::DrawNodeMarkXor(DrawContext& context, bool squareLineNodes) const {
    CDC* dc = context.pDC;
    if (!dc) return;
    const POINT w = WindowPosition(*this, context);
    // In XOR mode a second identical call restores the pixels, so position, brush and size must
    // not change between drawing and erasing.
    CROP2Guard rop(dc, R2_XORPEN);
    CPenBrushGuard objects(dc, &g_penShapeHand, code3 ? &g_brushNodeSel : &g_brushNode);
    DrawNodeMarkShape(context, w.x, w.y, squareLineNodes);
}
