// The set-up the drawing benchmarks share: a table of colour pens and a
// drawing context over an image, shown at 1/100.
#pragma once
#include <vector>

#include "objects/curve.h"
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"

namespace drawbench {

struct ColourPens {
    ColourPens() {
        for (int i = 0; i < DisplaySwitches::kColours; ++i) {
            pens[i].CreatePen(PS_SOLID, 1, RGB(i * 2, 255 - i * 2, 128));
            table[i] = &pens[i];
        }
    }
    CPen pens[DisplaySwitches::kColours];
    CPen* table[DisplaySwitches::kColours];
};

// A straight two-node curve from (x0, y) to (x1, y): a satin rail.
inline CCurve* Rail(int x0, int y, int x1) {
    auto* c = new CCurve;
    c->m_nodes.AddTail(CurveNode(x0, y, 0, 0));
    c->m_nodes.AddTail(CurveNode(x1, y, 0, 0));
    c->RecalcBoundsFromNodes(TRUE);
    return c;
}

inline DrawContext ImageContext(CDC& dc, DisplaySwitches& sw, std::vector<char>* scratch) {
    DrawContext ctx;
    ctx.pDC = &dc;
    ctx.pSwitches = &sw;
    if (scratch) {
        ctx.pScratch = scratch->data();
        ctx.scratchSize = scratch->size();
    }
    ctx.mapping.zoomNum = 1.0;
    ctx.mapping.zoomDen = 100.0;
    return ctx;
}

}  // namespace drawbench
