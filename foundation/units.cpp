/*
 * Converts lengths between design units, millimetres and the display unit, rounds them and turns
 * them into text. A conversion goes through the size of each unit in millimetres, with
 * g_dDesignUnitMM as the common base. The display functions read g_nDisplayUnit at each call, so a
 * changed unit takes effect at once. FormatDecimal cuts surplus decimals, so a caller that wants a
 * rounded text has to round first, as FormatDisplayLength does.
 */
#include "foundation/units.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include "platform/base/collections.h"

constinit double g_dDesignUnitMM = 0.1 / 10.0;
int g_nDisplayUnit = kUnitMM;

namespace {

// The same rule with a 64-bit integer step, for rounding to decimals: a value
// times 10^n easily leaves the int range where the plain rule would clamp.
// Beyond 2^62 a double is integral anyway, so it is returned as it is.
double RoundNearestWide(double x) {
    // Converting a NaN or an infinity to an integer is undefined, so both go back unchanged.
    if (!std::isfinite(x)) return x;
    // The small excess over one half catches products that land just below it: 1.005 * 100 gives
    // 100.49999999999999, which still becomes 101.
    double v = x >= 0 ? x + 0.500001 : x - 0.500001;
    if (std::fabs(v) >= 4611686018427387904.0) return x;
    return static_cast<double>(static_cast<std::int64_t>(v));
}

double PowerOf10(int n) {
    double f = 1.0;
    for (int i = 0; i < n; ++i) f *= 10.0;
    return f;
}

// Sizes in mm for the ratio between units; code 5 is the design unit.
double RatioSize(int unit) {
    switch (unit) {
    case kUnitTenthMM: return 0.1;
    case kUnitMM: return 1.0;
    case kUnitCM: return 10.0;
    case kUnitM: return 1000.0;
    case kUnitInch: return 25.4;
    case kUnitDesign: return g_dDesignUnitMM;
    default: return 1.0;
    }
}

// Sizes in mm for the display conversions: the design unit is shown as
// millimetres here.
double DisplaySize(int unit) {
    switch (unit) {
    case kUnitTenthMM: return 0.1;
    case kUnitCM: return 10.0;
    case kUnitM: return 1000.0;
    case kUnitInch: return 25.4;
    default: return 1.0;
    }
}

double RoundedTo(double v, int n) {
    if (n < 0) n = 0;
    double f = PowerOf10(n);
    return RoundNearestWide(v * f) / f;
}

}  // namespace

CPoint RoundPoint(double x, double y) { return CPoint(RoundToNearest(x), RoundToNearest(y)); }

DPoint MakeDPoint(int x, int y) { return DPoint{static_cast<double>(x), static_cast<double>(y)}; }

CPoint PackPoint(int x, int y) { return CPoint(x, y); }

void AddPointInPlace(POINT& p, const POINT& q) {
    p.x += q.x;
    p.y += q.y;
}

// Computed in double, so scaling up cannot overflow; RoundToNearest clamps the result to the int
// range. Scaling down loses the last digit: 15 becomes 2, and scaling that up again gives 20.
void ScaleBy10(int& v, bool up) {
    double d = up ? v * 10.0 : v / 10.0;
    v = RoundToNearest(d);
}

void ScaleDoubleBy10(double& v, bool up) { v = up ? v * 10.0 : v / 10.0; }

void ScalePointBy10(POINT& p, bool up) {
    int x = p.x, y = p.y;
    ScaleBy10(x, up);
    ScaleBy10(y, up);
    p.x = x;
    p.y = y;
}

bool RoundToDecimals(double& v, int n) {
    double r = RoundedTo(v, n);
    // An exact comparison is enough for values already at the precision: 0.29 at two decimals
    // rounds to 29, and 29 / 100 is the same double again, so nothing counts as changed.
    bool changed = r != v;
    v = r;
    return changed;
}

bool RoundToUnitDecimals(double& v, int unit) { return RoundToDecimals(v, GetUnitDecimals(unit)); }

void MultiplyInPlace(double& v, double factor) { v *= factor; }

void SafeDivide(double& v, double d) {
    if (std::fabs(d) <= 1e-15) return;
    v /= d;
}

// The factor that turns a value in from into one in to: inch to millimetre gives 25.4. An unknown
// code counts as millimetres.
double UnitRatio(int from, int to) { return RatioSize(from) / RatioSize(to); }

double DesignToDisplayUnits(double v, bool round) {
    // The inner quotient is the number of design units in one display unit. For centimetres it is
    // 10 / 0.01 = 1000, so 1234 units show as 1.234.
    double r = v / (DisplaySize(g_nDisplayUnit) / g_dDesignUnitMM);
    if (round) r = RoundedTo(r, GetUnitDecimals(g_nDisplayUnit));
    return r;
}

double DesignToDisplayUnitsInt(int v, bool round) { return DesignToDisplayUnits(static_cast<double>(v), round); }

// The inverse of DesignToDisplayUnits, without rounding; a caller that needs whole design units
// has to round the result.
void DisplayToDesignUnits(double& v) { v = v * DisplaySize(g_nDisplayUnit) / g_dDesignUnitMM; }

CPoint UnitsToDesignXY(int x, int y, double unitMM) {
    // A unit size of practically zero means no conversion; multiplying by it would collapse the
    // points onto the origin. Otherwise 7 steps of 0.1 mm become 70 design units.
    if (std::fabs(unitMM) <= 1e-15) return CPoint(x, y);
    return CPoint(RoundToNearest(x * unitMM / g_dDesignUnitMM), RoundToNearest(y * unitMM / g_dDesignUnitMM));
}

double UnitsToDesignLength(double length, double unitMM) {
    if (std::fabs(unitMM) <= 1e-15) return length;
    return length * unitMM / g_dDesignUnitMM;
}

// The length of 10 design units in pixels: at 0.05 mm per pixel, 0.1 mm gives 2.
double ZoomToUnitScale(double mmPerPixel) { return 10.0 * g_dDesignUnitMM / mmPerPixel; }

namespace {
struct Precision {
    const char* name;
    double mm;
};
// Listed in the order the output dialogs offer them.
constexpr Precision kPrecisions[] = {{"0.04 mm", 0.04}, {"0.1 mm", 0.1}, {"1/1000 inch", 0.0254}};
}  // namespace

void GetPrecisionNames(CStringArray& names) {
    // Appends to whatever the array already holds. PrecisionNameToMM searches the same table, so a
    // name listed here is found there.
    for (const auto& p : kPrecisions) names.Add(p.name);
}

double PrecisionNameToMM(const char* name) {
    if (!name) return -1.0;
    for (const auto& p : kPrecisions)
        if (std::strcmp(name, p.name) == 0) return p.mm;
    return -1.0;
}

// For the metric units the last decimal is worth 0.01 mm, one design unit: 0.001 cm or 0.00001 m.
// The fourth decimal of an inch is finer, 0.00254 mm.
int GetUnitDecimals(int unit) {
    switch (unit) {
    case kUnitTenthMM: return 1;
    case kUnitMM: return 2;
    case kUnitCM: return 3;
    case kUnitM: return 5;
    case kUnitInch: return 4;
    case kUnitDesign: return 0;
    default: return 7;
    }
}

CString GetUnitName(int unit) {
    CString name;
    switch (unit) {
    case kUnitTenthMM:
        name.LoadString(3813);
        name += "/10";
        break;
    case kUnitCM: name.LoadString(3814); break;
    case kUnitM: name.LoadString(3815); break;
    case kUnitInch: name.LoadString(3816); break;
    // The design unit and unknown codes take the millimetre name, in step with DisplaySize, which
    // gives them the size of a millimetre.
    default: name.LoadString(3813); break;
    }
    return name;
}

CString GetCurrentUnitName() { return GetUnitName(g_nDisplayUnit); }

void RemoveBlanks(CString& text) { text.Remove(' '); }

CString FormatDecimal(double value, int n) {
    char buf[32];
    int len = std::snprintf(buf, sizeof buf, "%20.10f", value);
    std::string s;
    // snprintf returns the length the full text needs, so a result of 32 or more means that the
    // buffer holds only a cut text.
    if (len >= 0 && static_cast<size_t>(len) < sizeof buf) {
        s.assign(buf, static_cast<size_t>(len));
    } else if (len > 0) {  // very large magnitudes do not fit the field
        // One extra byte for the terminator snprintf writes; the second resize drops it again.
        s.resize(static_cast<size_t>(len) + 1);
        std::snprintf(s.data(), s.size(), "%20.10f", value);
        s.resize(static_cast<size_t>(len));
    }
    std::erase(s, ' ');

    size_t point = s.find('.');
    // Stripping stops at the point, so zeros of the integer part survive: "100.0000000000" becomes
    // "100", and "2.5000000000" becomes "2.5".
    if (n < 0) {
        while (!s.empty()) {
            char c = s.back();
            if (c == '0') {
                s.pop_back();
                continue;
            }
            if (c == '.') s.pop_back();
            break;
        }
    } else if (n == 0) {
        if (point != std::string::npos) s.erase(point);
    } else {
        if (point == std::string::npos) {
            s += '.';
            point = s.size() - 1;
        }
        // The printed text has ten decimals. With n = 2, 1.999 is cut to "1.99"; with n = 12, two
        // zeros are appended.
        size_t decimals = s.size() - point - 1;
        if (decimals > static_cast<size_t>(n))
            s.erase(point + 1 + static_cast<size_t>(n));
        else
            s.append(static_cast<size_t>(n) - decimals, '0');
    }
    return CString(std::move(s));
}

void FormatDecimal(CString& out, double value, int n) { out = FormatDecimal(value, n); }

CString FormatDisplayLength(double length, bool removeBlanks) {
    int d = GetUnitDecimals(g_nDisplayUnit);
    double v = length / (DisplaySize(g_nDisplayUnit) / g_dDesignUnitMM);
    // Rounded before formatting because FormatDecimal only cuts: in millimetres a length of 1234.6
    // is 12.346 and shows as 12.35, where cutting alone would give 12.34.
    v = RoundedTo(v, d);
    CString text = FormatDecimal(v, d);
    if (removeBlanks) RemoveBlanks(text);
    return text;
}

// Uses fewer decimals than GetUnitDecimals and pads to ten characters unless the blanks are
// removed. A value of 1234 is 12.34 mm and reads 12.3 in millimetres, 1.23 in centimetres and 123
// in tenths.
CString FormatUnitValue(double value, bool removeBlanks) {
    CString text;
    double mm = value * g_dDesignUnitMM;
    switch (g_nDisplayUnit) {
    case kUnitTenthMM: {
        // Truncated toward zero; clamped so that huge values stay defined.
        double t = std::trunc(mm * 10.0);
        int i = std::isnan(t) ? 0 : t >= INT_MAX ? INT_MAX : t <= INT_MIN ? INT_MIN : static_cast<int>(t);
        text.Format("%10d", i);
        break;
    }
    case kUnitCM: text.Format("%10.2f", mm * 0.1); break;
    case kUnitM: text.Format("%10.4f", mm * 0.001); break;
    case kUnitInch: text.Format("%10.3f", mm * 0.03937007874015748); break;
    default: text.Format("%10.1f", mm); break;
    }
    if (removeBlanks) RemoveBlanks(text);
    return text;
}

CString FormatUnitValueInt(int value, bool removeBlanks) {
    return FormatUnitValue(static_cast<double>(value), removeBlanks);
}
