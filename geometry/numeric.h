// Numeric helpers shared by the polyline engine and the stitch engines.
#pragma once

// Half away from zero: x ± 0.500001 truncated toward zero; the same rule as
// RoundToNearest, under the name the engines use.
int RoundToInt(double x);

// Periodic tridiagonal system of n equations:
//   a(i)·x(i−1) + b(i)·x(i) + c(i)·x(i+1) = rhs(i), indices taken modulo n.
// coeffs holds 4n doubles, row by row a(i), b(i), c(i) and one scratch value.
// Gaussian elimination without pivoting; the solution replaces rhs and the
// coefficients are changed. 1 on success, 0 when a pivot p has |p| + 1 = 1.
int SolveCyclicTridiagonal(double* coeffs, int n, double* rhs);
