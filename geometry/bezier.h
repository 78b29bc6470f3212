// Root solvers for quadratics and cubics, cubic-spline coefficients and node
// tangents of smooth-curve runs, and the splitting and conversion of Bezier
// pieces. Double pieces are arrays of control points {x, y}.
#pragma once
#include <vector>
#include "platform/base/rect.h"

// Number of real roots of a·x² + b·x + c = 0 (up to two into roots);
// −1 when every x solves it.
int SolveQuadratic(double a, double b, double c, double* roots);
// Number of real roots of a·x³ + b·x² + c·x + d = 0; roots has three slots.
int SolveCubic(double a, double b, double c, double d, double* roots);

// One span of a smooth-curve run from knot j to knot j + 1, chord length h:
// point(s) = a + s·b + s²·c + s³·d for s in [0, h], per coordinate.
struct SplineSpan {
    double ax, ay, bx, by, cx, cy, dx, dy;
    double h;
};

// 1 and one span per pair of distinct successive knots (repeated knots are
// left out); 0 when fewer than two distinct knots or the system is singular.
int CubicSplineCoefficients(const POINT* knots, int n, std::vector<SplineSpan>& spans);
// The derivative of a span at the point (px, py): x(t) = px and y(t) = py are
// solved apart, the closest pair of roots is taken, of that pair the root with
// the smaller residual in the other coordinate. FALSE when an equation has no
// root or t lies before -0.01 or (h not 0) after h + 0.01. An equation that
// every t solves (a span parallel to an axis) leaves the choice to the other.
BOOL SplineTangentAtPoint(int px, int py, const SplineSpan& span, double tangent[2]);
// Tangent direction at every knot; tangents has n slots of {x, y}.
void SplineTangents(const POINT* knots, int n, double (*tangents)[2]);

// 1 and the derivative of the piece (power form c0 + c1·t + c2·t² + c3·t³ per
// coordinate) at the parameter of (px, py), when that parameter is not
// before −0.01 and, with a previous t other than 0, not more than 0.01 past it.
int BezierTangentAtPoint(double px, double py, const double xc[4], const double yc[4],
                         double tangent[2], double previousT);

void QuadraticToCubicBezier(POINT p0, POINT c, POINT p2, POINT out[4]);
// 0 unless 0 < t < 1; else 1 and the two halves.
int SplitQuadBezierAt(const double piece[3][2], double t, double out[6][2]);
int SplitCubicBezierAt(const double piece[4][2], double t, double out[8][2]);
// The three pieces between 0, the smaller t, the larger t and 1; 0 when the
// two points are equal or a split parameter is outside (0, 1).
int SplitCubicBezierBetween(const double piece[4][2], double t1, const double point1[2],
                            double t2, const double point2[2], double out[12][2]);

void VectorBetweenD(int x1, int y1, int x2, int y2, double v[2], double copy[2]);

// Directions shown at the nodes of Bezier pieces (vectors {x, y}).
void QuadBezierTangents(const POINT& p0, const POINT& c, const POINT& p2, double t0[2], double tMid[2],
                        double t2[2]);
void CubicBezierTangents(const POINT& p0, const POINT& c1, const POINT& c2, const POINT& p3, double t0[2],
                         double t1[2], double t2[2], double t3[2]);
