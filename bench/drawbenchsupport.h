// The set-up the drawing benchmarks share: a table of colour pens and a
// drawing context over an image, shown at 1/100.
#pragma once
#include <vector>

#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/gdi/dc.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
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

// A satin of 1,000,000 stitches: zigzag rows over most of a page, 100
// blocks of 10,000 stitches in ten colours, about a pixel apart when the
// design is seen whole in a window 2,000 pixels across.
inline CSatin* MillionStitchSatin() {
    constexpr int kBlocks = 100;
    constexpr int kPointsPerBlock = 10000;
    auto* satin = new CSatin;
    satin->AddGuide(Rail(1000, 1000, 40000), kRoleOutline);
    satin->AddGuide(Rail(1000, 29000, 40000), kRoleOutline);
    int i = 0;
    for (int b = 0; b < kBlocks; ++b) {
        auto* block = new CNeedleStitch(b % 10);
        for (int k = 0; k < kPointsPerBlock; ++k, ++i) {
            NeedlePoint p(kPointStitch, kCodeNone);
            const int row = i / 2000;
            const int col = i % 2000;
            p.x = 1000 + (row % 2 ? 1999 - col : col) * 19;
            p.y = 1000 + row * 56 + (k % 2) * 40;
            block->Points().AddTail(p);
        }
        satin->m_stitch.Blocks().AddTail(block);
    }
    satin->RecalcBounds(1);
    return satin;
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
