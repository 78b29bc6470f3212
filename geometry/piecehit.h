// Hit tests of one outline piece (segment, three-point arc, quadratic or
// cubic Bezier piece) against a test point. They fill the result part of a
// HitTolerance: indices local to the piece, the point code, the point hit and
// the position along the piece (0 at its start, 1 at its end). Mode 2 looks
// for the nearest hit; the other modes take the first hit within the pick
// distances. Results are non-zero on a hit.
#pragma once
#include "foundation/hittest.h"
#include "platform/base/rect.h"

int HitTestSegment(int px, int py, const POINT& a, const POINT& b, HitTolerance& tol);
int HitTestSegmentNearest(int px, int py, const POINT& a, const POINT& b, HitTolerance& tol);
int HitTestArc3(int px, int py, const POINT& a, const POINT& m, const POINT& b, HitTolerance& tol);
int HitTestArc3Nearest(int px, int py, const POINT& a, const POINT& m, const POINT& b, HitTolerance& tol);
int HitTestQuadBezier(int px, int py, const POINT& p0, const POINT& c, const POINT& p2, HitTolerance& tol);
int HitTestQuadBezierNearest(int px, int py, const POINT& p0, const POINT& c, const POINT& p2, HitTolerance& tol);
int HitTestCubicBezier(int px, int py, const POINT& p0, const POINT& c1, const POINT& c2, const POINT& p3,
                       HitTolerance& tol);
int HitTestCubicBezierNearest(int px, int py, const POINT& p0, const POINT& c1, const POINT& c2, const POINT& p3,
                              HitTolerance& tol);

// 1 and the closest sampled point (t = 0.001 … 1) nearer than the tolerance.
int QuadBezierCloseHit(const POINT piece[3], int px, int py, POINT& out, double& t, double tolerance);
int CubicBezierCloseHit(const POINT piece[4], int px, int py, POINT& out, double& t, double tolerance);
