// A guide line in the window: the part of the infinite line that crosses the
// client rectangle, its hit parts, dragging by a part and drawing.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/settings.h"
#include "foundation/units.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"
#include "view/grid.h"

namespace {

constexpr double kHalfTurn = 180.0;
// Dividing degrees by this gives radians, multiplying radians by it gives degrees.
constexpr double kDegreesPerRadian = kHalfTurn / std::numbers::pi;
// Window pixels at either end of the visible part that turn the line.
constexpr double kEndZonePx = 8.0;
constexpr double kMinHitPx = 3.0;
// Cursor codes of the end parts by the line's direction.
constexpr int kCursorEndHorizontal = 103;
constexpr int kCursorEndVertical = 104;
constexpr int kCursorEndFalling = 105;  // 22.5° to 67.5°
constexpr int kCursorEndRising = 106;   // 112.5° to 157.5°

struct Line2 {
    double px, py;  // a point, window pixels
    double ux, uy;  // unit direction
};

// A zero denominator gives scale 0, which VisiblePart refuses, so such a mapping shows no line.
double Scale(const ViewMapping& m) { return m.zoomDen != 0.0 ? m.zoomNum / m.zoomDen : 0.0; }

double ToWindowX(double x, const ViewMapping& m) { return x * Scale(m) - m.scrollX + m.originX; }
double ToWindowY(double y, const ViewMapping& m) { return y * Scale(m) - m.scrollY + m.originY; }
// The inverse of ToWindowX. It divides by the scale, so the mapping must have passed VisiblePart
// first, as it has in DragPart.
double ToDesignX(double x, const ViewMapping& m) { return (x - m.originX + m.scrollX) / Scale(m); }
double ToDesignY(double y, const ViewMapping& m) { return (y - m.originY + m.scrollY) / Scale(m); }

// The direction of a line of a kind, in degrees; false for a kind that is
// no line.
bool DirectionOf(int kind, double angle, double& degrees) {
    switch (kind) {
    case CGuideLine::kHorizontal: degrees = 0.0; return true;
    case CGuideLine::kVertical: degrees = 90.0; return true;
    case CGuideLine::kSlanted: degrees = angle; return true;
    default: return false;
    }
}

// Liang-Barsky: narrows [t0, t1] to where p + t·d stays within [lo, hi].
bool ClipAxis(double p, double d, double lo, double hi, double& t0, double& t1) {
    // Parallel to this pair of edges: the position alone decides, the interval stays as it is and
    // no division by zero occurs.
    if (d == 0.0) return p >= lo && p <= hi;
    double a = (lo - p) / d;
    double b = (hi - p) / d;
    // A negative direction meets the far edge first. With p = 10, d = -1 and the range 0 to 100, a
    // = 10 and b = -90 are swapped to give -90 to 10.
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
}

// Expects an angle folded into [0, 180). The limits 67.5 and 112.5 count as vertical, 22.5 as
// falling and 157.5 as rising. Window y grows downward, so 45° falls to the right.
int EndCursor(double degrees) {
    if (degrees < 22.5 || degrees > 157.5) return kCursorEndHorizontal;
    if (degrees >= 67.5 && degrees <= 112.5) return kCursorEndVertical;
    return degrees < 67.5 ? kCursorEndFalling : kCursorEndRising;
}

// Exact comparison suffices because DragPart passes whole degrees.
int KindOfAngle(double degrees) {
    if (degrees == 0.0) return CGuideLine::kHorizontal;
    return degrees == 90.0 ? CGuideLine::kVertical : CGuideLine::kSlanted;
}

}  // namespace

double FoldAngle(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    double a = std::fmod(degrees, kHalfTurn);
    if (a < 0.0) a += kHalfTurn;
    // A tiny negative remainder plus 180 can round to exactly 180, which must become 0 to stay
    // inside the half-open range. Ordinary cases: -30 gives 150 and 270 gives 90.
    return a >= kHalfTurn ? 0.0 : a;
}

bool CGuideLine::VisiblePart(const ViewMapping& map, const RECT& client, double& x0, double& y0, double& x1,
                             double& y1) const {
    double degrees = 0.0;
    if (!DirectionOf(m_nKind, m_angle, degrees) || Scale(map) <= 0.0) return false;
    const double a = degrees / kDegreesPerRadian;
    const Line2 l{ToWindowX(m_x, map), ToWindowY(m_y, map), std::cos(a), std::sin(a)};
    // Directions along an axis exactly, so that a horizontal line is never
    // tilted by rounding of the cosine.
    const double ux = std::abs(l.ux) < 1e-12 ? 0.0 : l.ux;
    const double uy = std::abs(l.uy) < 1e-12 ? 0.0 : l.uy;
    // Starts with the whole infinite line, which each axis then narrows. A horizontal line through
    // window point (50, 20) in a client area of 200 by 100 ends with t from -50 to 150, that is
    // (0, 20) to (200, 20).
    double t0 = -HUGE_VAL;
    double t1 = HUGE_VAL;
    if (!ClipAxis(l.px, ux, client.left, client.right, t0, t1) ||
        !ClipAxis(l.py, uy, client.top, client.bottom, t0, t1) || !std::isfinite(t0) || !std::isfinite(t1))
        return false;
    x0 = l.px + t0 * ux;
    y0 = l.py + t0 * uy;
    x1 = l.px + t1 * ux;
    y1 = l.py + t1 * uy;
    return true;
}

// A horizontal or vertical line gives a rectangle without height or width, which Windows regards
// as empty; rely on the return value instead.
int CGuideLine::GetWindowRect(const ViewMapping& map, const RECT& client, RECT& out) const {
    double x0, y0, x1, y1;
    if (!VisiblePart(map, client, x0, y0, x1, y1)) {
        SetRectEmpty(&out);
        return 0;
    }
    out = {RoundToNearest(std::min(x0, x1)), RoundToNearest(std::min(y0, y1)), RoundToNearest(std::max(x0, x1)),
           RoundToNearest(std::max(y0, y1))};
    return 1;
}

int CGuideLine::HitTest(POINT win, const ViewMapping& map, const RECT& client, int& cursorCode) const {
    cursorCode = 0;
    double x0, y0, x1, y1;
    double degrees = 0.0;
    if (!DirectionOf(m_nKind, m_angle, degrees) || !VisiblePart(map, client, x0, y0, x1, y1)) return kPartNone;
    const double len = std::hypot(x1 - x0, y1 - y0);
    const double dx = win.x - x0;
    const double dy = win.y - y0;
    // The pointer's foot on the visible part, as a distance from the first end. A line that only
    // touches a corner of the client area has length 0 and is treated as a single point.
    const double along = len > 0.0 ? std::clamp((dx * (x1 - x0) + dy * (y1 - y0)) / len, 0.0, len) : 0.0;
    const double fx = len > 0.0 ? x0 + along * (x1 - x0) / len : x0;
    const double fy = len > 0.0 ? y0 + along * (y1 - y0) / len : y0;
    // The setting can widen the reach, but never narrow it below kMinHitPx.
    const double reach = std::max(kMinHitPx, static_cast<double>(m_nCurveHitW2));
    if (std::hypot(win.x - fx, win.y - fy) > reach) return kPartNone;
    if (along <= kEndZonePx || len - along <= kEndZonePx) {
        cursorCode = EndCursor(FoldAngle(degrees));
        // The first end wins where both end zones overlap, on visible parts of up to 16 pixels;
        // such a line has no middle part to grab.
        return along <= kEndZonePx ? kPartFirstEnd : kPartLastEnd;
    }
    cursorCode = kCursorMiddle;
    return kPartMiddle;
}

void CGuideLine::DragPart(int part, POINT win, const ViewMapping& map, const RECT& client) {
    double x0, y0, x1, y1;
    if (!VisiblePart(map, client, x0, y0, x1, y1)) return;
    if (part == kPartMiddle) {
        // The line's point moves to the pointer, without keeping the offset of the grab.
        // Horizontal and vertical lines take only the coordinate that shifts them; a slanted line
        // takes both and keeps its angle.
        if (m_nKind != kVertical) m_y = ToDesignY(win.y, map);
        if (m_nKind != kHorizontal) m_x = ToDesignX(win.x, map);
        return;
    }
    if (part != kPartFirstEnd && part != kPartLastEnd) return;
    // Turned about the other end of the visible part.
    const double px = part == kPartFirstEnd ? x1 : x0;
    const double py = part == kPartFirstEnd ? y1 : y0;
    // With the pointer on the pivot there is no direction to turn to.
    if (win.x == px && win.y == py) return;
    // Rounding to whole degrees lets the line settle exactly on an axis. Pulling the left end
    // straight out gives 180°, which folds to 0; a pointer 100 right of and 3 below the pivot
    // gives 1.7°, so 2°.
    const double degrees = FoldAngle(std::round(std::atan2(win.y - py, win.x - px) * kDegreesPerRadian));
    // The pivot becomes the line's point; with the old one kept, the new angle would move the end
    // that has to stay fixed.
    m_x = ToDesignX(px, map);
    m_y = ToDesignY(py, map);
    m_angle = degrees;
    m_nKind = KindOfAngle(degrees);
}

int CGuideLine::Draw(DrawContext* ctx, int xorDraw) {
    if (!ctx || !ctx->pDC) return 0;
    ViewMapping map = ctx->mapping;
    if (!ctx->bMapWithScroll) map.scrollX = map.scrollY = 0;
    double x0, y0, x1, y1;
    if (!VisiblePart(map, ctx->clientRect, x0, y0, x1, y1)) return 0;
    CDC* dc = ctx->pDC;
    CROP2Guard rop(dc, xorDraw ? R2_XORPEN : dc->GetROP2());
    // XORing this pen onto the background yields the line's own colour, since background ^ (colour
    // ^ background) = colour; a second pass restores the background.
    CPen pen(PS_SOLID, 1, xorDraw ? (m_colour ^ ctx->background) : m_colour);
    // The pen is declared before the guard, so it is destroyed after it.
    CPenGuard guard(dc, &pen);
    dc->MoveTo(RoundToNearest(x0), RoundToNearest(y0));
    dc->LineTo(RoundToNearest(x1), RoundToNearest(y1));
    return 1;
}
