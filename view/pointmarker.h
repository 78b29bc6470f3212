// The small markers that the view draws at a point: an axis-aligned
// rectangle or diamond, and a four-corner mark turned by an angle. Header
// only, so that the non-windowed drawing code can use them.
#pragma once
#include <cmath>

#include "foundation/units.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"

// A marker of half width hw and half height hh centred on (x, y) in the
// current pen. Shape 0 is the rectangle covering x - hw .. x + hw and
// y - hh .. y + hh, pen included; shape 1 the diamond through the middles
// of that rectangle's sides. filled 1 fills with the current brush, 0 leaves
// the inside as it is.
inline void DrawPointMarker(CDC* dc, int x, int y, int hw, int hh, int shape, int filled) {
    if (!dc) return;
    CBrush hollow;
    if (!filled) hollow.CreateStockObject(HOLLOW_BRUSH);
    CBrushGuard brush(dc, filled ? nullptr : &hollow);
    if (shape == 1) {
        const POINT diamond[4] = {{x, y - hh}, {x + hw, y}, {x, y + hh}, {x - hw, y}};
        dc->Polygon(diamond, 4);
        return;
    }
    dc->Rectangle(x - hw, y - hh, x + hw + 1, y + hh + 1);
}

// A four-corner mark turned by angle (radians, counter-clockwise on screen)
// about (x, y). Kind 0 is the rectangle of half sizes hw x hh, kind 1 its
// half from -hw to 0 and kind 2 its half from 0 to hw (the lines use kind 0,
// single points kinds 1 and 2). filled: a polygon filled with the current
// brush; otherwise its outline only.
inline void DrawRotatedMarker(CDC* dc, int x, int y, int hw, int hh, int kind, double angle, int filled) {
    if (!dc) return;
    const int left = kind == 2 ? 0 : -hw;
    const int right = kind == 1 ? 0 : hw;
    const int local[4][2] = {{left, -hh}, {right, -hh}, {right, hh}, {left, hh}};
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    POINT pts[5];
    for (int i = 0; i < 4; ++i) {
        const double dx = local[i][0];
        const double dy = local[i][1];
        // Screen y grows downward: a counter-clockwise turn on screen.
        pts[i].x = x + RoundToNearest(dx * c + dy * s);
        pts[i].y = y + RoundToNearest(-dx * s + dy * c);
    }
    pts[4] = pts[0];
    if (filled) dc->Polygon(pts, 4);
    else dc->Polyline(pts, 5);
}

// A 1-px pen of the given style, a hollow brush and the inverting raster
// operation for a scope: every overlay drawn inside it is erased by drawing
// it again.
class CXorPenScope {
public:
    explicit CXorPenScope(CDC* dc, int style = PS_SOLID)
        : m_pen(style, 1, RGB(0, 0, 0)), m_penGuard(dc, &m_pen),
          m_brushGuard(dc, static_cast<CBrush*>(GetStockObject(NULL_BRUSH))), m_rop(dc, R2_NOT) {}

private:
    CPen m_pen;
    CPenGuard m_penGuard;
    CBrushGuard m_brushGuard;
    CROP2Guard m_rop;
};

// A cross of half size `half` about (x, y); the vertical stroke leaves out
// the centre pixel so that an inverting pen touches every pixel once.
inline void DrawCrossMark(CDC* dc, int x, int y, int half) {
    if (!dc) return;
    dc->MoveTo(x - half, y);
    dc->LineTo(x + half + 1, y);
    dc->MoveTo(x, y - half);
    dc->LineTo(x, y);
    dc->MoveTo(x, y + 1);
    dc->LineTo(x, y + half + 1);
}
