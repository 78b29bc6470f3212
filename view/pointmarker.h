// The small square marker that the view draws at a point. Header only, so
// that the non-windowed drawing code can use it.
#pragma once
#include "platform/gdi/dc.h"

// An axis-aligned rectangle width x height centred on (x, y) in the current
// pen and brush. Kind 0 is the only kind drawn here.
inline void DrawPointMarker(CDC* dc, int x, int y, int width, int height, int kind, int /*extra*/) {
    if (!dc || kind != 0) return;
    const int left = x - width / 2;
    const int top = y - height / 2;
    dc->Rectangle(left, top, left + width, top + height);
}
