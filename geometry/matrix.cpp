#include "geometry/matrix.h"

#include <algorithm>
#include <cmath>

#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"

namespace {

void SetIdentity(AffineMatrix& mat) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) mat.m[i][j] = i == j ? 1.0 : 0.0;
}

// Product of two matrices. Zero factors drop out even against infinities and
// NaNs, and factors of exactly +-1 add their partner unchanged, so that
// compositions of moves, flips and quarter turns stay exact.
AffineMatrix Product(const AffineMatrix& a, const AffineMatrix& b) {
    AffineMatrix r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            long double sum = 0.0L;
            for (int k = 0; k < 3; ++k) {
                double x = a.m[i][k], y = b.m[k][j];
                if (x == 0.0 || y == 0.0) continue;
                if (x == 1.0) sum += y;
                else if (x == -1.0) sum -= y;
                else if (y == 1.0) sum += x;
                else if (y == -1.0) sum -= x;
                else sum += static_cast<long double>(x) * y;
            }
            r.m[i][j] = static_cast<double>(sum);
        }
    }
    return r;
}

}  // namespace

bool IsNearZero(double x) { return std::fabs(x) <= kTolNearZero; }

bool IsNearOne(double x) { return x >= 0.0 && 0.999999999999999 <= x && x <= 1.000000000000001; }

AffineMatrix& MatrixIdentity(AffineMatrix& mat) {
    SetIdentity(mat);
    return mat;
}

AffineMatrix& MatrixTranslate(AffineMatrix& mat, int dx, int dy) {
    return MatrixTranslateD(mat, dx, dy);
}

AffineMatrix& MatrixTranslateD(AffineMatrix& mat, double tx, double ty) {
    SetIdentity(mat);
    mat.m[2][0] = tx;
    mat.m[2][1] = ty;
    return mat;
}

AffineMatrix& MatrixScale(AffineMatrix& mat, double sx, double sy) {
    SetIdentity(mat);
    mat.m[0][0] = sx;
    mat.m[1][1] = sy;
    return mat;
}

AffineMatrix& MatrixScaleAbout(AffineMatrix& mat, double sx, double sy, int cx, int cy) {
    return MatrixScaleAboutD(mat, sx, sy, cx, cy);
}

AffineMatrix& MatrixScaleAboutD(AffineMatrix& mat, double sx, double sy, double cx, double cy) {
    MatrixScale(mat, sx, sy);
    AffineMatrix move;
    MatrixTranslateD(move, cx - cx * sx, cy - cy * sy);
    MatrixMultiply(mat, move);
    return mat;
}

AffineMatrix& MatrixRotateAbout(AffineMatrix& mat, double angle, int cx, int cy) {
    return MatrixRotateAboutD(mat, angle, cx, cy);
}

AffineMatrix& MatrixRotateAboutD(AffineMatrix& mat, double angle, double cx, double cy) {
    double c = std::cos(angle), s = std::sin(angle);
    SetIdentity(mat);
    mat.m[0][0] = c;
    mat.m[0][1] = -s;
    mat.m[1][0] = s;
    mat.m[1][1] = c;
    mat.m[2][0] = cx * (1.0 - c) - cy * s;
    mat.m[2][1] = cy * (1.0 - c) + cx * s;
    return mat;
}

AffineMatrix& MatrixFlipHorizontal(AffineMatrix& mat, double x0) {
    SetIdentity(mat);
    mat.m[0][0] = -1.0;
    mat.m[2][0] = 2.0 * x0;
    return mat;
}

AffineMatrix& MatrixFlipVertical(AffineMatrix& mat, double y0) {
    SetIdentity(mat);
    mat.m[1][1] = -1.0;
    mat.m[2][1] = 2.0 * y0;
    return mat;
}

AffineMatrix& MatrixMirrorLine(AffineMatrix& mat, int x1, int y1, int x2, int y2) {
    SetIdentity(mat);
    if (x1 == x2 && y1 == y2) {
        mat.m[0][0] = mat.m[1][1] = -1.0;
        mat.m[2][0] = 2.0 * x1;
        mat.m[2][1] = 2.0 * y1;
    } else if (x1 == x2) {
        mat.m[0][0] = -1.0;
        mat.m[2][0] = 2.0 * x1;
    } else if (y1 == y2) {
        mat.m[1][1] = -1.0;
        mat.m[2][1] = 2.0 * y1;
    } else {
        double dx = double(x2) - x1, dy = double(y2) - y1;
        double s = dy / dx;   // slope of the line
        double m = -dx / dy;  // slope of its normal
        double o = m / (m - s), t = 1.0 / (m - s), d = (y1 - s * x1) / (m - s);
        mat.m[0][0] = 2.0 * o - 1.0;
        mat.m[0][1] = 2.0 * (m * o - m);
        mat.m[1][0] = -2.0 * t;
        mat.m[1][1] = 2.0 * (1.0 - m * t) - 1.0;
        mat.m[2][0] = 2.0 * d;  // the mirror image of the origin
        mat.m[2][1] = 2.0 * m * d;
    }
    return mat;
}

AffineMatrix& MatrixShearX(AffineMatrix& mat, double angle, double a) {
    SetIdentity(mat);
    double s = std::sin(angle);
    if (std::fabs(s) < kTolCircle) return mat;
    double cot = std::cos(angle) / s;
    mat.m[1][0] = -cot;
    mat.m[2][0] = a * cot;
    return mat;
}

AffineMatrix& MatrixShearY(AffineMatrix& mat, double angle, double a) {
    SetIdentity(mat);
    double c = std::cos(angle);
    if (std::fabs(c) < kTolCircle) return mat;
    double tan = std::sin(angle) / c;
    mat.m[0][1] = -tan;
    mat.m[2][1] = a * tan;
    return mat;
}

AffineMatrix& MatrixFromPointPairs(AffineMatrix& mat, int ax, int ay, int bx, int by, int cx,
                                   int cy, int dx, int dy) {
    AffineMatrix step;
    MatrixIdentity(mat);
    MatrixTranslateD(step, double(ax) - cx, double(ay) - cy);
    MatrixMultiply(mat, step);
    POINT c{cx, cy}, d{dx, dy};
    TransformPoint(c, step);
    TransformPoint(d, step);

    // Directions taken with y upward, i.e. counterclockwise on screen.
    double a1 = AngleOfVectorD(double(bx) - ax, double(ay) - by, 3);
    double a2 = AngleOfVectorD(double(d.x) - c.x, double(c.y) - d.y, 3);
    if (a1 > -1.0 && a2 > -1.0 && a1 - a2 != 0.0) {
        MatrixRotateAboutD(step, a1 - a2, c.x, c.y);
        MatrixMultiply(mat, step);
        TransformPoint(c, step);
        TransformPoint(d, step);
    }

    double len = PointToPointDistance(c, d);
    double factor = len >= 1.0 ? PointToPointDistance(ax, ay, bx, by) / len : 1.0;
    MatrixScale(step, factor, factor);
    MatrixMultiply(mat, step);
    TransformPoint(c, step);
    TransformPoint(d, step);

    MatrixTranslateD(step, double(ax) - c.x, double(ay) - c.y);
    MatrixMultiply(mat, step);
    return mat;
}

void MatrixCopy(AffineMatrix& dst, const AffineMatrix& src) { dst = src; }

void MatrixMultiply(AffineMatrix& a, const AffineMatrix& b) { a = Product(a, b); }

void MatrixPreMultiply(AffineMatrix& m, const AffineMatrix& s) { m = Product(s, m); }

void MatrixOffset(AffineMatrix& mat, double tx, double ty) {
    mat.m[2][0] += tx;
    mat.m[2][1] += ty;
}

int MatrixInverse(const AffineMatrix& mat, AffineMatrix& out) {
    const auto& m = mat.m;
    double c[3][3];
    c[0][0] = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    c[0][1] = -(m[1][0] * m[2][2] - m[1][2] * m[2][0]);
    c[0][2] = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    c[1][0] = -(m[0][1] * m[2][2] - m[0][2] * m[2][1]);
    c[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
    c[1][2] = -(m[0][0] * m[2][1] - m[0][1] * m[2][0]);
    c[2][0] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    c[2][1] = -(m[0][0] * m[1][2] - m[0][2] * m[1][0]);
    c[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    double det = m[0][0] * c[0][0] + m[0][1] * c[0][1] + m[0][2] * c[0][2];
    if (!(std::fabs(det) >= kTolSingular)) return 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) out.m[i][j] = c[j][i] / det;
    return 1;
}

int MatrixIsTranslation(const AffineMatrix& mat) {
    const auto& m = mat.m;
    return m[0][0] == 1.0 && m[0][1] == 0.0 && m[1][0] == 0.0 && m[1][1] == 1.0;
}

int MatrixIsAxisAligned(const AffineMatrix& mat, int allowMirror) {
    const auto& m = mat.m;
    if (!IsNearZero(m[0][1]) || !IsNearZero(m[1][0])) return 0;
    return allowMirror || (m[0][0] >= 0.0 && m[1][1] >= 0.0);
}

int MatrixClassify(const AffineMatrix& mat) {
    const auto& m = mat.m;
    const double m00 = m[0][0], m01 = m[0][1], m10 = m[1][0], m11 = m[1][1];
    const bool noTurn = m01 == 0.0 && m10 == 0.0;
    if (m00 == 1.0 && noTurn && m11 == 1.0) return 0;
    if (m00 == 1.0 && m01 == 0.0 && m11 == 1.0) return 6;
    if (m00 == 1.0 && m10 == 0.0 && m11 == 1.0) return 7;
    if (m00 == -1.0 && noTurn && m11 == 1.0) return 3;
    if (m00 == 1.0 && noTurn && m11 == -1.0) return 4;
    if (m00 == -1.0 && noTurn && m11 == -1.0) return 5;
    if (noTurn) return 1;
    if (m00 == m11 && -1.0 <= m00 && m00 <= 1.0 && m01 == -m10 && -1.0 <= m01 && m01 <= 1.0 &&
        std::fabs(m01 * m01 + m00 * m00 - 1.0) <= kTolNearZero)
        return 2;
    // A mirror about an oblique line: the translation is the mirror image of
    // the origin, whose direction is the line's normal; rebuild the linear
    // part from that normal and compare.
    const double m20 = m[2][0], m21 = m[2][1];
    if (std::fabs(m20) > kTolNearZero) {
        double f = m21 / m20;
        if (std::fabs(f) > kTolNearZero) {
            double g = -1.0 / f;
            if (std::fabs(g) > kTolNearZero) {
                double h = f / (f - g), k = 1.0 / (f - g);
                if (std::fabs(m00 - 2.0 * h + 1.0) <= kTolNearZero &&
                    std::fabs(m01 - 2.0 * (h * f - f)) <= kTolNearZero &&
                    std::fabs(m10 + 2.0 * k) <= kTolNearZero &&
                    std::fabs(m11 - 2.0 * (1.0 - k * f) + 1.0) <= kTolNearZero)
                    return 5;
            }
        }
    }
    return -1;
}

void TransformPoint(POINT& p, const AffineMatrix& mat) {
    const auto& m = mat.m;
    double x = p.x, y = p.y;
    p.x = RoundToNearest(x * m[0][0] + y * m[1][0] + m[2][0]);
    p.y = RoundToNearest(x * m[0][1] + y * m[1][1] + m[2][1]);
}

void TransformPointD(DPoint& p, const AffineMatrix& mat) {
    const auto& m = mat.m;
    double x = p.x, y = p.y;
    p.x = x * m[0][0] + y * m[1][0] + m[2][0];
    p.y = x * m[0][1] + y * m[1][1] + m[2][1];
}

void TransformRectCorners(const RECT& r, const AffineMatrix& mat, POINT out[5]) {
    out[0] = POINT{r.left, r.top};
    out[1] = POINT{r.right, r.top};
    out[2] = POINT{r.right, r.bottom};
    out[3] = POINT{r.left, r.bottom};
    long long sx = 0, sy = 0;  // wide enough for four ints
    for (int i = 0; i < 4; ++i) {
        TransformPoint(out[i], mat);
        sx += out[i].x;
        sy += out[i].y;
    }
    out[4] = POINT{RoundToNearest(double(sx) * 0.25), RoundToNearest(double(sy) * 0.25)};
}

void TransformRectBounds(RECT& r, const AffineMatrix& mat) {
    POINT c[5];
    TransformRectCorners(r, mat, c);
    r = RECT{c[0].x, c[0].y, c[0].x, c[0].y};
    for (int i = 1; i < 4; ++i) {
        r.left = std::min(r.left, c[i].x);
        r.right = std::max(r.right, c[i].x);
        r.top = std::min(r.top, c[i].y);
        r.bottom = std::max(r.bottom, c[i].y);
    }
}

void RotateVectorD(double& x, double& y, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    double nx = x * c - y * s;
    double ny = x * s + y * c;
    x = nx;
    y = ny;
}

void RotatePointAboutD(double& x, double& y, int cx, int cy, double angle) {
    double dx = x - cx, dy = y - cy;
    RotateVectorD(dx, dy, angle);
    x = dx + cx;
    y = dy + cy;
}

double NextRandomApart(double state, double& previous, double low, double high, double minFraction) {
    // The generator visits every one of its 65536 states once per cycle; after
    // a whole cycle without a fitting step (minFraction too large, or a state
    // that is not a number) the last draw is taken rather than looping forever.
    const double needed = (high - low) * minFraction;
    double step = previous;
    for (int i = 0; i < 65536; ++i) {
        state = state * 2053.0 + 13849.0;
        state -= 65536.0 * std::trunc(state / 65536.0);
        step = low + state * (high - low) / 65536.0;
        if (std::fabs(step - previous) >= needed) break;
    }
    previous = step;
    return state;
}
