// Small helpers shared by the offset sources of the polyline engine.
#pragma once
#include <cmath>

#include "foundation/enginepoint.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/numeric.h"

namespace polyline_offset {

// Rounded inline: every corner of an offset outline makes three points.
inline EnginePoint Pt(double x, double y, BYTE code = 0) {
    EnginePoint p;
    p.Set(RoundToNearest(x), RoundToNearest(y), code);
    p.pad = 0;
    return p;
}

inline bool SameXY(const EnginePoint& a, const EnginePoint& b) { return a.x == b.x && a.y == b.y; }

// Direction angle of the segment p -> q, with the y axis reversed.
inline double Direction(const EnginePoint& p, const EnginePoint& q) {
    return AngleOfVectorD(double(q.x) - p.x, double(q.y) - p.y, 0);
}

inline double NormalAngle(double phi, int side) { return side == 0 ? phi + g_pi / 2.0 : phi - g_pi / 2.0; }

// p moved by r in the direction of angle a.
inline EnginePoint Moved(const EnginePoint& p, double r, double a, BYTE code = 0) {
    return Pt(p.x + r * std::cos(a), p.y - r * std::sin(a), code);
}

inline EnginePoint OnCircle(double cx, double cy, double r, double a, BYTE code = 0) {
    return Pt(cx + r * std::cos(a), cy - r * std::sin(a), code);
}

inline double AngleOn(double cx, double cy, double x, double y) { return AngleOfVectorD(x - cx, y - cy, 0); }

}  // namespace polyline_offset
