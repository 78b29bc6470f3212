// A recording device context behind a drawing context, for the drawing
// tests of outlines.
#pragma once
#include <string>
#include <vector>

#include "platform/gdi/dc.h"
#include "view/drawcontext.h"

// Every pixel of the top-left w × h of the context, row by row.
inline std::vector<COLORREF> Pixels(const CDC& dc, int w, int h) {
    std::vector<COLORREF> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.push_back(dc.GetPixel(x, y));
    return out;
}

// A recording device context behind a one-to-one drawing context.
struct Painter {
    Painter() : dc(200, 200) {
        ctx.pDC = &dc;
        ctx.pScratch = scratch.data();
        ctx.scratchSize = scratch.size();
        ctx.pSwitches = &switches;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const GdiCall& c : dc.Calls()) n += c.name == name;
        return n;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const GdiCall& c : dc.Calls())
            if (c.name == "Polyline" || c.name == "FillPath" || c.name == "BeginPath" || c.name == "EndPath")
                out.push_back(c.name);
        return out;
    }
    CRecordingDC dc;
    DisplaySwitches switches;
    DrawContext ctx;
    std::vector<char> scratch = std::vector<char>(256 * 1024);
};
