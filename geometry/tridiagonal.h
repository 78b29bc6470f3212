// Tridiagonal linear systems of the spline code.
#pragma once

// coeffs holds 3n − 2 doubles: for each row i < n − 1 its diagonal, its upper
// coefficient and the lower coefficient of row i + 1, then the diagonal of
// row n − 1. Elimination without pivoting; the solution replaces rhs and the
// coefficients are changed. 1 on success, 0 when a pivot p has |p| + 1 = 1.
int SolveTridiagonal(double* coeffs, int n, double* rhs);
