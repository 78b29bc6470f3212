// Design units (0.01 mm), display units and the one rounding rule.
#pragma once
#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/base/cstring.h"
#include "platform/base/rect.h"

class CStringArray;

// Length-unit codes as stored in documents and settings.
enum LengthUnit {
    kUnitTenthMM = 0,
    kUnitMM = 1,
    kUnitCM = 2,
    kUnitM = 3,
    kUnitInch = 4,
    kUnitDesign = 5,  // only for UnitRatio and the decimals table
};

// Size of one design unit in millimetres (0.01). Constant-initialised, so it
// is valid before any static initialiser of the program reads it. Every
// conversion goes through it instead of a literal.
extern double g_dDesignUnitMM;
// The display unit in force: a copy of the active document's grid and ruler
// unit (millimetres until a document is active).
extern int g_nDisplayUnit;

struct DPoint {
    double x;
    double y;
};

// Half away from zero: x ± 0.500001 truncated toward zero. Values outside the
// int range are clamped first, so that the conversion is always defined.
// Inline: the drawing maps every point of every stitch through it.
inline int RoundToNearest(double x) {
    if (std::isnan(x)) return 0;  // a NaN has no nearest integer; 0 keeps geometry finite
    const double v = x >= 0 ? x + 0.500001 : x - 0.500001;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}
// A sum or product taken in 64 bits, held to the int range.
inline int ClampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The same rule under the name the vector exchange and the sequin symbols
// call it by: one body, two names.
inline constexpr int (&RoundHalfAway)(double) = RoundToNearest;

CPoint RoundPoint(double x, double y);
DPoint MakeDPoint(int x, int y);
CPoint PackPoint(int x, int y);
void AddPointInPlace(POINT& p, const POINT& q);
void ScaleBy10(int& v, bool up);
void ScaleDoubleBy10(double& v, bool up);
void ScalePointBy10(POINT& p, bool up);
// Rounds to n decimals (n < 0 counts as 0); true when the value changed.
bool RoundToDecimals(double& v, int n);
bool RoundToUnitDecimals(double& v, int unit);
void MultiplyInPlace(double& v, double factor);
// v / d, except that a divisor within 1e-15 of zero leaves v unchanged.
void SafeDivide(double& v, double d);

// size(from) / size(to), design unit included as code 5.
double UnitRatio(int from, int to);
double DesignToDisplayUnits(double v, bool round);
double DesignToDisplayUnitsInt(int v, bool round);
void DisplayToDesignUnits(double& v);
// Inline: the export converts every stitch of the design through it.
inline CPoint DesignToUnitsXY(int x, int y, double unitMM) {
    if (std::fabs(unitMM) <= 1e-15) return CPoint(x, y);
    return CPoint(RoundToNearest(x * g_dDesignUnitMM / unitMM), RoundToNearest(y * g_dDesignUnitMM / unitMM));
}
// DesignToUnitsXY for one unit over many points, with the same integers:
// a coordinate is first scaled by the one quotient of the two units (a
// multiplication instead of a division). That product and the two-step
// quotient differ by less than 1e-6 below 2^30, so where the scaled value
// lies more than 1e-5 from the rounding threshold both round alike; nearer
// to it (one coordinate in ten for a tenth-millimetre unit, the exact
// halves) the two-step quotient itself decides.
//
// A unit of a whole number k of design units (0.1 mm is 10 of them) maps
// in integers: v / k with the remainder rounded half away from zero, as
// the two-step quotient rounds (within 1e-6 of v / k, whose fraction is a
// multiple of 1 / k, so never in the 1e-6 below one half the rounding's
// 0.500001 leaves to the other side).
class DesignToUnitsMap {
public:
    explicit DesignToUnitsMap(double unitMM)
        : m_unitMM(unitMM), m_scale(g_dDesignUnitMM / unitMM), m_same(std::fabs(unitMM) <= 1e-15),
          m_divisor(WholeDivisor(unitMM)) {}
    int operator()(int v) const {
        if (m_same) return v;
        if (m_divisor && v > -kIntLimit && v < kIntLimit) {
            const int a = v < 0 ? -v : v;
            const int q = a / m_divisor + (2 * (a % m_divisor) >= m_divisor ? 1 : 0);
            return v < 0 ? -q : q;
        }
        const double t = v * m_scale;
        if (t > -kLimit && t < kLimit) {
            const double w = t >= 0 ? t + 0.500001 : t - 0.500001;
            const int r = static_cast<int>(w);
            const double f = std::fabs(w - r);  // exact: w and r share the integer part
            if (f > kMargin && f < 1.0 - kMargin) return r;
        }
        return RoundToNearest(v * g_dDesignUnitMM / m_unitMM);
    }
    CPoint operator()(int x, int y) const { return CPoint((*this)(x), (*this)(y)); }

private:
    static constexpr double kLimit = 1073741824.0;  // 2^30
    static constexpr int kIntLimit = 1073741824;
    static constexpr double kMargin = 1e-5;
    // k when the unit is k design units (1 <= k <= 1000), else 0.
    static int WholeDivisor(double unitMM) {
        if (!(unitMM > 0.0) || !(g_dDesignUnitMM > 0.0)) return 0;
        const double k = unitMM / g_dDesignUnitMM;
        if (k < 1.0 || k > 1000.0) return 0;
        const double whole = std::round(k);
        return std::fabs(k - whole) < 1e-9 ? static_cast<int>(whole) : 0;
    }
    double m_unitMM;
    double m_scale;
    bool m_same;
    int m_divisor;
};
CPoint UnitsToDesignXY(int x, int y, double unitMM);
double UnitsToDesignLength(double length, double unitMM);
double ZoomToUnitScale(double mmPerPixel);

// Machine precisions: "0.04 mm", "0.1 mm", "1/1000 inch".
void GetPrecisionNames(CStringArray& names);
// The step in millimetres of a precision name (exact match), else -1.0.
double PrecisionNameToMM(const char* name);

int GetUnitDecimals(int unit);
CString GetUnitName(int unit);
CString GetCurrentUnitName();
void RemoveBlanks(CString& text);
// "%20.10f" without blanks; n < 0 drops trailing zeros (and a bare point),
// n = 0 cuts at the point, n > 0 keeps exactly n decimals (cut, not rounded).
CString FormatDecimal(double value, int n);
void FormatDecimal(CString& out, double value, int n);
CString FormatDisplayLength(double length, bool removeBlanks);
CString FormatUnitValue(double value, bool removeBlanks);
CString FormatUnitValueInt(int value, bool removeBlanks);
