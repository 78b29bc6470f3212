// Distances, segments, snapping, rectangles and hit boxes on integer design
// units. Rectangles are (left, top, right, bottom) with y growing downward; the
// overlap tests here are closed (edges included) unless a function says it
// uses PtInRect (right and bottom excluded).
#pragma once
#include "geometry/geomtypes.h"
#include "platform/base/rect.h"

// Distances.
double PointToPointDistance(int x1, int y1, int x2, int y2);
double PointToPointDistance(const POINT& a, const POINT& b);
double PointDistanceXY(int x1, int y1, int x2, int y2);
double PointDistanceD(double x1, double y1, double x2, double y2);
// Euclidean distance of two integer points, exact for far-apart coordinates.
double IntPointDistance(int x1, int y1, int x2, int y2);
double DoublePointDistance(double x1, double y1, double x2, double y2);
// Direction from (x1, y1) to (x2, y2) in radians, in [0, 2 pi); 0 for equal points.
double PointDirectionAngle(int x1, int y1, int x2, int y2);
// point = the nearest integers to (x, y).
void RoundPairToPoint(POINT& point, double x, double y);
// Distance from P to the infinite line AB; |P - B| when A = B.
double PointToLineDistance(int px, int py, int x1, int y1, int x2, int y2);
// Nearest and farthest points of segment AB seen from P.
void PointToSegmentDistance(const POINT& p, const POINT& a, const POINT& b, double& nearDist,
                            double& farDist, POINT& nearPt, POINT& farPt);
// Foot of the perpendicular from P on line AB (integer foot) and |P - foot|.
double FootOnLineDistance(const POINT& p, const POINT& a, const POINT& b, int& footX, int& footY);
POINT FootOnLine(const POINT& p, const POINT& a, const POINT& b);
DPoint FootOnLineD(const DPoint& p, const DPoint& a, const DPoint& b);

// Segments.
POINT InterpolatePoint(const POINT& p, const POINT& q, double t);
POINT InterpolatePoint(int px, int py, int qx, int qy, double t);
// Moves A away from B by a and B away from A by b (negative lengths shorten).
void ExtendSegmentEnds(POINT& a, POINT& b, double lenA, double lenB);
// Corners of the band of half-width h around AB. An oblique segment is
// extended by h at both ends first, in the caller's points.
void SegmentBandCorners(POINT& a, POINT& b, int h, POINT corners[4]);
// 0 no turn at P2, 1 or 2 the side of the turn.
int CornerTurn(const POINT& p1, const POINT& p2, const POINT& p3, double minAngle, double minDist);
// 0 when P0 projects onto P1-P2 (ends included), 1 beyond P1, 2 beyond P2.
int ProjectionSide(const POINT& p0, const POINT& p1, const POINT& p2);

// Snapping of a drawn direction from the fixed point F to the moving point T.
void SnapDirectionTo45Degrees(POINT& out, const POINT& f, const POINT& t);
void SnapDirectionToStep(POINT& out, const POINT& f, const POINT& t, double stepDegrees);
void SnapToDiagonal(const POINT& f, POINT& t);

// Rectangles. "No extent on both axes" means neither width nor height is > 0.
int RectsIntersect(const RECT& r1, const RECT& r2);
int RectsIntersectOr(const RECT& r1, const RECT& r2, int defaultResult);
int RectNearPoint(const RECT& r, int x, int y, int tol, int defaultResult);
int SegmentInRect(const POINT& a, const POINT& b, const RECT& r);
int PointOnRectEdge(const RECT& r, int x, int y);
// 1 when an end lies in the rectangle (PtInRect) or the segment comes within
// 0.01 of its outline.
int SegmentTouchesRect(const POINT& a, const POINT& b, const RECT& r);
// Corners (left, top), (right, top), (right, bottom), (left, bottom), centre.
void RectCornerPoints(POINT out[5], const RECT& r);
void GetRectCenter(double& x, double& y, const RECT& r);
// Union where an all-zero rectangle counts as absent and a flat rectangle
// still contributes its edges.
void UnionBoundsRect(RECT& r1, const RECT& r2);
// Inline: the export's extent and statistics walks widen by every record.
inline void ExtendRectByPoint(RECT& r, int x, int y) {
    if (x < r.left) r.left = x;
    if (x > r.right) r.right = x;
    if (y < r.top) r.top = y;
    if (y > r.bottom) r.bottom = y;
}

// Hit boxes around (x0, y0): half-length L along x, half-width W along y.
// Variant 0 is the plain box, any other value the tapered (diamond) box.
int PtInHitBox(int x0, int y0, double halfLength, double halfWidth, int px, int py, int variant);
int PtInHitBoxInt(int x0, int y0, int halfLength, int halfWidth, int px, int py, int variant);
