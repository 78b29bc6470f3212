// The size grip of resizable dialogs: the square in the bottom-right corner
// of the client area and its diagonal strokes.
#pragma once
#include "platform/base/rect.h"

class CDC;

// The grip square of a client area cx x cy: as wide as the vertical scroll
// bar and as high as the horizontal one (its arrow).
CRect SizeGripRect(int cx, int cy);
// Diagonal strokes in the square, each a light line above a shadow line, as
// resizable windows show it.
void DrawSizeGrip(CDC& dc, const CRect& square);
