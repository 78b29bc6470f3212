// Angles, arcs and circles.
//
// Two senses of angle are in use: "as stored" runs from +x towards +y of the
// stored coordinates (clockwise on screen, y grows downward), and
// "screen-counterclockwise" runs from +x towards -y. Every function says which.
// The angle of a zero vector is -2*pi; callers test angle > -1 to know that a
// direction exists. A three-point arc is (A, M, B): start, a point on the arc,
// end; its direction is 1 when it runs counterclockwise on screen, 0 clockwise.
#pragma once
#include "geometry/geomtypes.h"
#include "platform/base/rect.h"

// pi = 2*asin(1), 2*pi and pi/180, computed once at start-up.
extern const double g_pi;
extern const double g_twoPi;
extern const double g_piBy180;

// Quadrant of (dx, dy) as stored: 1..4, -1 for the zero vector.
int VectorQuadrant(int dx, int dy);
int VectorQuadrantD(double dx, double dy);

// Angle as stored in [0, 2*pi), -2*pi for (0, 0).
double AngleOfVector(int dx, int dy);
// yMode 3: as stored; any other value: screen-counterclockwise (dy negated).
double AngleOfVectorY(int dx, int dy, int yMode);
double AngleOfVectorD(double dx, double dy, int yMode);
// atan2(y1 - y2, x2 - x1) in (-pi, pi]: screen-counterclockwise direction.
double LineDirectionAngle(int x1, int y1, int x2, int y2);
// atan2(y2 - y1, x2 - x1) as stored, in [0, 2*pi); 0 for equal points.
double DirectionAngle(int x1, int y1, int x2, int y2);

void NormalizeAngle(double& angle);      // into [0, 2*pi)
void NormalizeDegrees(double& degrees);  // into [0, 360)
// Direction of the arc start -> via -> end: 1 increasing, 0 decreasing,
// -1 when start and via coincide.
int CompareAngleToArc(double a, double b, double c);
double AngleSweep(double a, double b, int direction);
double AngleLerp(double a, double b, int direction, double t);
// Screen-counterclockwise angle at corner 2 from the direction towards point 3
// to the direction towards point 1, in [0, 2*pi).
double AngleBetweenLines(int x1, int y1, int x2, int y2, int x3, int y3);
double ArcSweepAroundCentre(double x1, double y1, double cx, double cy, double x2, double y2);

// Bisectors of two vectors, length 1000; 0 when either vector is zero.
int BisectorVector(double ax, double ay, double bx, double by, DPoint& out);
int BisectorVectorCcw(double ax, double ay, double bx, double by, DPoint& out);

// Circle through three points: 1 found, 0 none (collinear, coincident or too
// large). The radius is set to 0 first; on failure the outputs may be partial.
int ArcCentre3(const DPoint& p1, const DPoint& p2, const DPoint& p3, DPoint& centre,
               double& radius);
// The same on integer points. radius (int) is 0 when there is no circle; the
// double outputs are set as soon as they are known; radiusUp = trunc(R + 0.5).
// Returns 1 when the integer outputs were set, else 0.
int ArcCentre3Int(const POINT& p1, const POINT& p2, const POINT& p3, int& radius, int& cx,
                  int& cy, double& dRadius, double& dCx, double& dCy, int& radiusUp);
// 1 and the circle when its integer radius is non-zero, else -1.
int SolveArc3(int x1, int y1, int x2, int y2, int x3, int y3, double& cx, double& cy,
              double& radius);

int ArcDirection3(const POINT& a, const POINT& m, const POINT& b);
// Turning sense of the arc first -> second -> third around the centre of the
// circle through them, angles of (x - cx, cy - y) in [0, 2*pi): 1 towards
// increasing angle, 0 towards decreasing, -1 when there is no circle or the
// first two angles are equal.
int Arc3PointParams(int x1, int y1, int x2, int y2, int x3, int y3);
double ArcLength3(const POINT& a, const POINT& m, const POINT& b);
void PointOnArc3(POINT& out, const POINT& a, const POINT& m, const POINT& b, double t);
POINT ChordMidOffsetPoint(int x1, int y1, int x2, int y2, double h, int left);
int SplitArc3AtPoint(const POINT& a, const POINT& m, const POINT& b, const POINT& p, POINT& u,
                     POINT& v, int& half);
int ArcHalfMiddles(const POINT& a, const POINT& m, const POINT& b, POINT& u, POINT& v);
void Arc3Tangents(const POINT& a, const POINT& m, const POINT& b, DPoint& tA, DPoint& tM,
                  DPoint& tB);
