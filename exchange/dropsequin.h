// The drop-shaped sequin's symbol in a view: a small cap about the needle
// hole, straight sides and the lower half of a wide round end, hanging
// toward larger device y. Built from the kind's record in millimetres whose
// centre fields hold the needle point's device position; drawn through the
// context's device context.
#pragma once
#include <vector>

#include "foundation/sequin.h"
#include "foundation/units.h"
#include "platform/base/wintypes.h"

struct DrawContext;

// Turns point about centre by angle (radians): counter-clockwise on the
// screen, whose y axis points down, for a positive angle.
void RotatePointAbout(const DPoint& centre, DPoint& point, double angle);

// Device pixels per millimetre of the context's mapping.
double DropSequinScale(const DrawContext& c);

// Empties and fills the two lists: outline holds narrow-end left, narrow-end
// right, wide-end right, wide-end left and narrow-end left again; arcs the
// narrow end's box (two corners), the narrow arc's start and end, the wide
// end's box and the wide arc's start and end.
void BuildDropSequinSymbol(const DrawContext& c, const SequinDropParams& shape, std::vector<POINT>& outline,
                           std::vector<POINT>& arcs);
// Fills the symbol, the hole left open, with a solid brush of colour.
// Nothing without an outline.
void FillDropSequinSymbol(const DrawContext& c, const SequinDropParams& shape, const std::vector<POINT>& outline,
                          const std::vector<POINT>& arcs, COLORREF colour);
// Draws the hole and the symbol's edge with the current pen (the hole with
// the current brush too); the arc direction is left clockwise. Nothing
// without an outline.
void DrawDropSequinSymbol(const DrawContext& c, const SequinDropParams& shape, const std::vector<POINT>& outline,
                          const std::vector<POINT>& arcs);
