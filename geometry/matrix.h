// 3x3 affine matrices and their application to points and rectangles.
//
// A point is the row vector [x y 1] multiplied by the matrix:
//   x' = x*m00 + y*m10 + m20,  y' = x*m01 + y*m11 + m21.
// Builders overwrite all nine elements and return the matrix they filled.
#pragma once
#include "geometry/geomtypes.h"
#include "platform/base/rect.h"

struct AffineMatrix {
    double m[3][3];  // row order: m[row][column]
};

// |x| <= 1e-15.
bool IsNearZero(double x);
// x >= 0 and within 1e-15 of 1.
bool IsNearOne(double x);

AffineMatrix& MatrixIdentity(AffineMatrix& mat);
AffineMatrix& MatrixTranslate(AffineMatrix& mat, int dx, int dy);
AffineMatrix& MatrixTranslateD(AffineMatrix& mat, double tx, double ty);
AffineMatrix& MatrixScale(AffineMatrix& mat, double sx, double sy);
AffineMatrix& MatrixScaleAbout(AffineMatrix& mat, double sx, double sy, int cx, int cy);
AffineMatrix& MatrixScaleAboutD(AffineMatrix& mat, double sx, double sy, double cx, double cy);
// A positive angle turns counterclockwise as seen on screen.
AffineMatrix& MatrixRotateAbout(AffineMatrix& mat, double angle, int cx, int cy);
AffineMatrix& MatrixRotateAboutD(AffineMatrix& mat, double angle, double cx, double cy);
AffineMatrix& MatrixFlipHorizontal(AffineMatrix& mat, double x0);  // about x = x0
AffineMatrix& MatrixFlipVertical(AffineMatrix& mat, double y0);    // about y = y0
AffineMatrix& MatrixMirrorLine(AffineMatrix& mat, int x1, int y1, int x2, int y2);
AffineMatrix& MatrixShearX(AffineMatrix& mat, double angle, double a);
AffineMatrix& MatrixShearY(AffineMatrix& mat, double angle, double a);
// The similarity (no mirroring) that carries segment C->D onto A->B.
AffineMatrix& MatrixFromPointPairs(AffineMatrix& mat, int ax, int ay, int bx, int by, int cx,
                                   int cy, int dx, int dy);

void MatrixCopy(AffineMatrix& dst, const AffineMatrix& src);
// a := a x b: points go through a first, then b.
void MatrixMultiply(AffineMatrix& a, const AffineMatrix& b);
// m := s x m: points go through s first, then the old m.
void MatrixPreMultiply(AffineMatrix& m, const AffineMatrix& s);
void MatrixOffset(AffineMatrix& mat, double tx, double ty);
// 1 and the inverse, or 0 (output untouched) when the determinant is below
// 1e-6 in magnitude or not a number.
int MatrixInverse(const AffineMatrix& mat, AffineMatrix& out);
int MatrixIsTranslation(const AffineMatrix& mat);
int MatrixIsAxisAligned(const AffineMatrix& mat, int allowMirror);
// 0 move, 1 axis scaling, 2 rotation, 3 mirror left-right, 4 mirror
// top-bottom, 5 mirror through a point or an oblique line, 6 slant along x,
// 7 slant along y, -1 general.
int MatrixClassify(const AffineMatrix& mat);

// Integer points are rounded with RoundToNearest.
void TransformPoint(POINT& p, const AffineMatrix& mat);
void TransformPointD(DPoint& p, const AffineMatrix& mat);
// The four transformed corners (left-top, right-top, right-bottom,
// left-bottom) and their centre.
void TransformRectCorners(const RECT& r, const AffineMatrix& mat, POINT out[5]);
void TransformRectBounds(RECT& r, const AffineMatrix& mat);
// Turn the opposite way to MatrixRotateAbout: clockwise on screen for a
// positive angle.
void RotateVectorD(double& x, double& y, double angle);
void RotatePointAboutD(double& x, double& y, int cx, int cy, double angle);

// Steps of random resampling: draws from a 65536-state generator until the
// new step differs from the previous by (high - low)*minFraction. Returns the
// new state and writes the step into previous.
double NextRandomApart(double state, double& previous, double low, double high, double minFraction);
