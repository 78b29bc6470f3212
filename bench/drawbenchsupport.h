// The set-up the drawing benchmarks share: a table of colour pens and a
// drawing context over an image, shown at 1/100.
#pragma once
#include <vector>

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
