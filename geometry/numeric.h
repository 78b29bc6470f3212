// Numeric helpers shared by the polyline engine and the stitch engines.
#pragma once

#include "foundation/units.h"

// Half away from zero: x ± 0.500001 truncated toward zero; the same rule as
// RoundToNearest, under the name the engines use (inline: the lane cuts and
// divisions of a satin column round every point they make).
inline int RoundToInt(double x) { return RoundToNearest(x); }
// Half away from zero by exactly 0.5, then truncated: a value just below .5
// stays down, unlike RoundToInt. The spline flattening of cross lines and
// the art-text envelopes round their points so.
int RoundByHalf(double x);

// Quadrant of a vector, y as passed: 1 for dx > 0 and dy >= 0, 2 for dx <= 0
// and dy > 0, 3 for dx < 0 and dy <= 0, 4 for dx >= 0 and dy < 0, -1 for the
// zero vector. The arc rasteriser picks its candidate moves by it.
int GetVectorQuadrant(double dx, double dy);

// Periodic tridiagonal system of n equations:
//   a(i)·x(i−1) + b(i)·x(i) + c(i)·x(i+1) = rhs(i), indices taken modulo n.
// coeffs holds 4n doubles, row by row a(i), b(i), c(i) and one scratch value.
// Gaussian elimination without pivoting; the solution replaces rhs and the
// coefficients are changed. 1 on success, 0 when a pivot p has |p| + 1 = 1.
int SolveCyclicTridiagonal(double* coeffs, int n, double* rhs);
