// The drawing context the main frame lends to pictures drawn outside the
// views (the page setup's preview): the display state of the active view of
// the document, or a new view's defaults, with thread pens of the
// document's colours.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "platform/base/wintypes.h"
#include "view/drawcontext.h"

class CDC;
class CDrawingDoc;

// Everything a frame-made context points at; it must outlive the drawing.
struct FrameDrawState {
    DisplaySwitches switches;
    CPen pens[DisplaySwitches::kColours];
    CPen* penTable[DisplaySwitches::kColours] = {};
};

// Scales 1, empty clip rectangles, drawing into dc (as target and memory DC)
// over the background colour.
void InitDrawContext(DrawContext& ctx, CDC* dc, COLORREF background);
// The display switches, thread pens and output parameters of the document.
void InitStitchDrawContext(DrawContext& ctx, FrameDrawState& state, CDrawingDoc* doc);
