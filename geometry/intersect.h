// Crossings of segments and lines, clipping to a rectangle, and the location
// of a point in a parallelogram grid. Points are integer design units.
#pragma once
#include "platform/base/rect.h"

// 1 and the rounded crossing of segments AB and CD (touching ends count).
int SegmentIntersect(const POINT& a, const POINT& b, const POINT& c, const POINT& d, POINT& out);
// 1 when the segments cross or touch, also when collinear ones overlap.
int SegmentsTouch(const POINT& a, const POINT& b, const POINT& c, const POINT& d);
// 0 and the crossing of the infinite lines AB and CD; non-zero when there is
// none (-1 crossing out of range, 1 or 2 collinear or vertical parallels,
// 3 parallels apart).
int LineIntersection(const POINT& a, const POINT& b, const POINT& c, const POINT& d, POINT& out);
// Crossings of the parallels through A with the edges BC and CD of the
// parallelogram: bit 0 a point on CD was found, bit 1 a point on BC.
int ParallelCrossings(const POINT& a, const POINT& b, const POINT& c, const POINT& d,
                      POINT& onBC, POINT& onCD);
// Cell of A in the grid spanned by B-C (nBC cells) and C-D (nCD cells).
// Result: 3 both indices found, 1 only iBC, 2 only iCD, 0 neither.
int GridCellIndices(const POINT& a, const POINT& b, const POINT& c, const POINT& d, int nBC,
                    int nCD, int& iBC, int& iCD, int* firstHalf);
// Region code: 1 left of, 2 right of, 4 above (y < top), 8 below; edges are in.
int PointOutcode(double x, double y, const RECT& r);
// 1 and the part of P1-P2 inside the rectangle (edges included), or 0 with
// the points unchanged.
int ClipSegmentToRect(POINT& p1, POINT& p2, const RECT& r);
// The part inside the rectangle of the line through (x0, y0) at a
// screen-counterclockwise angle.
int ClipLineThroughPoint(double x0, double y0, double angle, const RECT& r, POINT& p1, POINT& p2);
