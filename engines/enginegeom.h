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
#include "foundation/enginepoint.h"
#include "platform/base/rect.h"

namespace engine {

double EnginePointDistance(EnginePoint a, EnginePoint b);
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
