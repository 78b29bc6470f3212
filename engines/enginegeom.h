// Free geometry helpers of the stitch engines: distances and angles of
// integer points seen from a centre, boxes and segment membership, and the
// rung geometry of a satin column. Angles are radians with the y axis
// pointing up (a point P seen from C has the angle of (Px − Cx, Cy − Py)).
// The engines' other helpers come from geometry/: RoundToInt and
// GetVectorQuadrant (numeric.h), LineDirectionAngle as the segment angle,
// AngleOfVectorD with y as passed as the vector angle, SolveArc3 as the
// circle through three points, ArcLength3 and PointOnArc3 for arcs,
// PointDistanceXY and PointToLineDistance (distance.h).
#pragma once
#include <cmath>

#include "foundation/enginepoint.h"
#include "platform/base/rect.h"

class CPolylineEngine;
struct GridPoint;

namespace engine {

double EnginePointDistance(EnginePoint a, EnginePoint b);

// The engines flatten their outlines alike: smooth-curve runs are thinned
// to kSplineTolerance, quadratic and cubic pieces to kBezierTolerance.
inline constexpr double kSplineTolerance = 0.01;
inline constexpr double kBezierTolerance = 1.0;
// The quadratic piece (x0, y0) (x1, y1) (x2, y2) flattened into sample
// points at the polyline engine's low top (join them with RasterFlattened).
// The step's y part is the slope at the end of the piece (2 (y2 - y1)), not
// at t: the fill rows and the satin rails follow these points.
GridPoint* FlattenQuadratic(CPolylineEngine& e, int x0, int y0, int x1, int y1, int x2, int y2, double tolerance,
                            int& count);

// The length of a step between neighbouring grid points (offsets of -1, 0
// or 1 each), the steps a flattened rail is made of: from a table, with one
// test for both offsets. False for points farther apart.
inline bool NeighbourStepLength(const POINT& a, const POINT& b, double& length) {
    static constexpr double kDiagonal = 1.4142135623730951;
    static constexpr double kLengths[9] = {kDiagonal, 1.0, kDiagonal, 1.0, 0.0, 1.0, kDiagonal, 1.0, kDiagonal};
    const unsigned long long ux = static_cast<unsigned long long>(static_cast<long long>(b.x) - a.x + 1);
    const unsigned long long uy = static_cast<unsigned long long>(static_cast<long long>(b.y) - a.y + 1);
    if (!((ux <= 2) & (uy <= 2))) return false;
    length = kLengths[ux * 3 + uy];
    return true;
}

// The distance from a to b for comparing with g alone: the comparison comes
// out as with hypot's value. The square root of the exact sum of squares
// (correctly rounded, several times cheaper than hypot) lies within two
// units in the last place of hypot's, so it stands in wherever it is
// farther than that from g; nearer, hypot itself decides.
inline double DistanceToCompare(const EnginePoint& a, const EnginePoint& b, double g) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double sum = dx * dx + dy * dy;  // exact below 2^53
    const double root = std::sqrt(sum);
    if (sum < 0x1p53 && std::fabs(root - g) > root * 0x1p-48) return root;
    return std::hypot(dx, dy);
}
// The angle of the vector from (x1, y1) to (x2, y2) with y pointing up.
double SegmentAngleInt(int x1, int y1, int x2, int y2);
// The angle swept from A's direction to B's around P in the given sense
// (1 increasing), brought into [0, 2 pi).
double RungAngleDelta(const POINT& a, const POINT& b, const POINT& p, int sense);
// The same difference folded: below −pi raised by 2 pi, above pi lowered by pi.
double SweepAngleSigned(const POINT& a, const POINT& b, const POINT& p, int sense);
// Folding of a swept angle as the rail walks use it.
double FoldSweep(double delta);
// The smaller angle between the directions of A and B seen from P (0 .. pi).
double AngleBetween(const POINT& a, const POINT& b, const POINT& p);
double AngleGap(double a1, double a2);
double ProjectedLength(const POINT& a, const POINT& b, double cx, double cy);
// 1 when P lies in the box spanned by A and B, edges included.
int InBox(const POINT& p, const POINT& a, const POINT& b);
int PointOnSegment(const POINT& p, const POINT& a, const POINT& b);
// 1 when P seen from the centre lies on the arc start–middle–end.
int AngleOnArc(const POINT& p, const POINT& start, const POINT& middle, const POINT& end, double cx, double cy);
POINT MidpointRounded(const POINT& a, const POINT& b);
void LerpPointD(const POINT& a, const POINT& b, double t, double& x, double& y);
EnginePoint LerpEnginePoint(const EnginePoint& a, const EnginePoint& b, BYTE code, double t);
// Nearest first by |x − px| + |y − py|.
void SortByManhattan(POINT* points, int n, int x, int y);

// 1 and the crossing (x, y) when the line through P1 and P2 meets the
// segment P3–P4, ends included; 0 for parallel lines or a miss.
int IntersectLineWithSegment(const POINT& p1, const POINT& p2, const POINT& p3, const POINT& p4, double& x,
                             double& y);

// Where the first rung (A on rail 1, B on rail 2) and the last rung (C, D)
// point: code 1 and a pivot in (u, v), any other code and the unit
// direction (cos, sin) in which steps are measured. usable is 0 when a
// crossing exists but lies beyond 2e9.
int RungGeometry(const POINT& a, const POINT& b, const POINT& c, const POINT& d, double& u, double& v, int& usable);

}  // namespace engine
