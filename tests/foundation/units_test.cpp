/*
 * Checks rounding, the conversion between design units of 0.01 mm and display units, and the text
 * made from lengths. Many of the helpers change their argument in place, so a test may reuse one
 * variable and start from the result of the check before. The display conversions and formatters
 * read the global g_nDisplayUnit, which the tests set through DisplayUnitScope and get back at the
 * end of the block. Expected values are written out by hand, except that DesignToUnitsMap is
 * compared with DesignToUnitsXY over a large set of inputs.
 */
#include "foundation/units.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>
#include "platform/base/collections.h"

namespace test_file_foundation_units_test {

namespace {

// Restores the display unit so that the order of the tests does not matter.
class DisplayUnitScope {
public:
    // The initialiser list copies the old unit before the body overwrites the global. Scopes must
    // nest or follow one another, since each puts back what it found.
    explicit DisplayUnitScope(int unit) : m_saved(g_nDisplayUnit) { g_nDisplayUnit = unit; }
    ~DisplayUnitScope() { g_nDisplayUnit = m_saved; }

private:
    int m_saved;
};

// The cases bracket the bias: 0.4999995 must reach 1 while 0.4999989 must stay 0, so the amount
// added is at least 0.0000005 and below 0.0000011. Negative inputs mirror this, -0.4999995 giving
// -1 and -0.4999989 giving 0.
TEST(RoundToNearest, HalfAwayFromZeroWithItsSmallBias) {
    struct Case {
        double in;
        int out;
    } cases[] = {
        {0.4999989, 0}, {0.4999995, 1}, {-0.5, -1}, {-0.4999989, 0}, {2.5, 3},   {-2.5, -3},
        {2.4999995, 3}, {0.0, 0},       {-0.0, 0},  {7.0, 7},        {-7.2, -7}, {1e-300, 0},
        {0.499998, 0},  {-0.4999995, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundToNearest(c.in), c.out) << c.in;
    // The exchange's name for the rule rounds the same.
    for (const auto& c : cases) EXPECT_EQ(RoundHalfAway(c.in), c.out) << c.in;
}

// Converting a double outside the int range is undefined in C++, so the clamp has to come before
// the cast. NaN is neither above nor below a limit and needs an answer of its own, 0.
TEST(RoundToNearest, OutOfRangeClampsInsteadOfOverflowing) {
    EXPECT_EQ(RoundToNearest(1e30), INT_MAX);
    EXPECT_EQ(RoundToNearest(-1e30), INT_MIN);
    EXPECT_EQ(RoundToNearest(HUGE_VAL), INT_MAX);
    EXPECT_EQ(RoundToNearest(-HUGE_VAL), INT_MIN);
    EXPECT_EQ(RoundToNearest(NAN), 0);
    // Still in range: it rounds up to 2147483647, which is INT_MAX itself.
    EXPECT_EQ(RoundToNearest(2147483646.6), INT_MAX);
}

TEST(Units, DesignUnitIsHundredthOfMillimetre) { EXPECT_DOUBLE_EQ(g_dDesignUnitMM, 0.01); }

TEST(Units, PointHelpers) {
    CPoint p = RoundPoint(1.5, -1.5);
    EXPECT_EQ(p, CPoint(2, -2));
    DPoint d = MakeDPoint(3, -4);
    EXPECT_EQ(d.x, 3.0);
    EXPECT_EQ(d.y, -4.0);
    CPoint q = PackPoint(5, 6);
    AddPointInPlace(q, CPoint(1, -10));
    EXPECT_EQ(q, CPoint(6, -4));
}

// The flag false divides by ten and true multiplies. The result goes back into an int, so a
// division loses digits: 15 becomes 2, and scaling that up again would give 20.
TEST(Units, ScaleBy10RoundsEachStep) {
    int v = 15;
    ScaleBy10(v, false);  // 1.5 rounds away from zero
    EXPECT_EQ(v, 2);
    v = -15;
    ScaleBy10(v, false);
    EXPECT_EQ(v, -2);
    v = 12;
    ScaleBy10(v, true);
    EXPECT_EQ(v, 120);
    CPoint p(25, -34);
    ScalePointBy10(p, false);
    // Each coordinate rounds on its own: 2.5 gives 3 and -3.4 gives -3.
    EXPECT_EQ(p, CPoint(3, -3));
    double d = 1.25;
    ScaleDoubleBy10(d, false);
    EXPECT_DOUBLE_EQ(d, 0.125);
}

// The return value tells whether the variable was altered: 1.23456 becomes 1.23 with true, and a
// second call finds nothing left to change.
TEST(Units, RoundToDecimalsReportsChange) {
    double v = 1.23456;
    EXPECT_TRUE(RoundToDecimals(v, 2));
    EXPECT_DOUBLE_EQ(v, 1.23);
    EXPECT_FALSE(RoundToDecimals(v, 2));
    v = 2.5;
    EXPECT_TRUE(RoundToDecimals(v, -3));  // negative counts as 0
    EXPECT_EQ(v, 3.0);
    v = 0.12345;
    // Centimetres keep three decimals: 0.12345 is scaled to 123.45, rounded to 123 and scaled
    // back.
    EXPECT_TRUE(RoundToUnitDecimals(v, kUnitCM));
    EXPECT_DOUBLE_EQ(v, 0.123);
    // Large values times 10^n stay exact instead of clamping.
    v = 5e7;
    // The product is 5e14, far beyond int, so this step cannot go through the clamping of
    // RoundToNearest.
    EXPECT_FALSE(RoundToDecimals(v, 7));
    EXPECT_EQ(v, 5e7);
}

// A divisor as small as 1e-16 leaves the value as it was and reports nothing, so a caller cannot
// tell a skipped division from one by 1.
TEST(Units, SafeDivideIgnoresTinyDivisors) {
    double v = 6.0;
    SafeDivide(v, 1e-16);
    EXPECT_EQ(v, 6.0);
    SafeDivide(v, -2.0);
    EXPECT_EQ(v, -3.0);
    MultiplyInPlace(v, 2.0);
    EXPECT_EQ(v, -6.0);
}

// The ratio is the size of the first unit over that of the second: an inch of 25.4 mm over 0.1 mm
// gives 254.
TEST(Units, UnitRatio) {
    EXPECT_DOUBLE_EQ(UnitRatio(kUnitCM, kUnitMM), 10.0);
    EXPECT_DOUBLE_EQ(UnitRatio(kUnitMM, kUnitDesign), 100.0);
    EXPECT_DOUBLE_EQ(UnitRatio(kUnitInch, kUnitTenthMM), 254.0);
    EXPECT_DOUBLE_EQ(UnitRatio(kUnitM, 99), 1000.0);  // unknown code has size 1
}

// 1234 design units are 12.34 mm. With rounding on, each unit keeps its own number of decimals:
// 12.34 / 25.4 = 0.48583 becomes 0.4858 with four. kUnitDesign is shown in whole millimetres,
// hence 12.0 and not 1234.
TEST(Units, DesignToDisplayUnitsPerUnit) {
    struct Case {
        int unit;
        double expected;
    } cases[] = {{kUnitMM, 12.34}, {kUnitTenthMM, 123.4}, {kUnitCM, 1.234},
                 {kUnitM, 0.01234}, {kUnitInch, 0.4858}, {kUnitDesign, 12.0}};
    for (const auto& c : cases) {
        DisplayUnitScope scope(c.unit);
        EXPECT_DOUBLE_EQ(DesignToDisplayUnits(1234, true), c.expected) << c.unit;
        EXPECT_DOUBLE_EQ(DesignToDisplayUnitsInt(1234, true), c.expected) << c.unit;
    }
    DisplayUnitScope scope(kUnitInch);
    EXPECT_DOUBLE_EQ(DesignToDisplayUnits(1234, false), 1234.0 / 2540.0);
}

// 1.23456 cm is 12.3456 mm or 1234.56 design units; the fraction is left for the caller to round.
TEST(Units, DisplayToDesignUnitsIsNotRounded) {
    DisplayUnitScope scope(kUnitCM);
    double v = 1.23456;
    DisplayToDesignUnits(v);
    EXPECT_DOUBLE_EQ(v, 1234.56);
}

TEST(Units, ConversionsWithExplicitUnitSize) {
    // The last argument is the unit size in millimetres: 1000 * 0.01 / 0.1 = 100, and -25.5 rounds
    // away from zero to -26. A size of 0 or 1e-16 passes the coordinates through unchanged instead
    // of dividing by it.
    EXPECT_EQ(DesignToUnitsXY(1000, -255, 0.1), CPoint(100, -26));
    EXPECT_EQ(DesignToUnitsXY(1000, -255, 0.0), CPoint(1000, -255));
    EXPECT_EQ(UnitsToDesignXY(100, -3, 0.1), CPoint(1000, -30));
    EXPECT_EQ(UnitsToDesignXY(7, 8, 1e-16), CPoint(7, 8));
    EXPECT_DOUBLE_EQ(UnitsToDesignLength(2.5, 0.0254), 6.35);
    EXPECT_DOUBLE_EQ(UnitsToDesignLength(2.5, 0.0), 2.5);
    EXPECT_DOUBLE_EQ(ZoomToUnitScale(0.25), 0.4);
}

// The one-quotient map gives the very integers of the two-step conversion:
// every coordinate of a span around zero (all the exact halves of each
// unit among them), scattered ones over the whole int range, and the ends.
TEST(Units, DesignToUnitsMapMatchesTheTwoStepConversion) {
    const double units[] = {0.1, 0.04, 0.05, 0.0254, 0.01, 0.02, 0.3, 0.07, 1.0, 10.0, 1.0 / 3.0, 0.0, 1e-16};
    std::vector<int> values;
    for (int v = -30000; v <= 30000; ++v) values.push_back(v);
    // The fixed seed gives the same values on every run. Unsigned arithmetic wraps by definition,
    // and the cast spreads the values over both signs.
    std::uint32_t seed = 12345;
    for (int k = 0; k < 60000; ++k) {
        seed = seed * 1664525u + 1013904223u;
        values.push_back(static_cast<int>(seed));
    }
    for (int v : {INT_MAX, INT_MIN, INT_MAX - 5, INT_MIN + 5, 1 << 30, -(1 << 30), 107374182, -107374185})
        values.push_back(v);
    for (double unit : units) {
        // One map serves all values of its unit. Mismatches are counted, not reported singly,
        // because each unit is checked with 120009 values.
        const DesignToUnitsMap map(unit);
        int wrong = 0;
        for (int v : values)
            if (map(v, 7) != DesignToUnitsXY(v, 7, unit) || map(v) != DesignToUnitsXY(v, v, unit).x) ++wrong;
        EXPECT_EQ(wrong, 0) << "unit " << unit;
    }
}

TEST(Units, Precisions) {
    CStringArray names;
    GetPrecisionNames(names);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[0], "0.04 mm");
    EXPECT_EQ(names[1], "0.1 mm");
    EXPECT_EQ(names[2], "1/1000 inch");
    // Names must match to the letter: a leading blank, other capitals or a null pointer give -1.0.
    // The inch name gives 25.4 / 1000 = 0.0254.
    EXPECT_DOUBLE_EQ(PrecisionNameToMM("0.1 mm"), 0.1);
    EXPECT_DOUBLE_EQ(PrecisionNameToMM("0.04 mm"), 0.04);
    EXPECT_DOUBLE_EQ(PrecisionNameToMM("1/1000 inch"), 0.0254);
    EXPECT_EQ(PrecisionNameToMM(" 0.1 mm"), -1.0);
    EXPECT_EQ(PrecisionNameToMM("0.1 MM"), -1.0);
    EXPECT_EQ(PrecisionNameToMM(nullptr), -1.0);
}

TEST(Units, DecimalsAndNames) {
    const int decimals[] = {1, 2, 3, 5, 4, 0};
    for (int u = 0; u < 6; ++u) EXPECT_EQ(GetUnitDecimals(u), decimals[u]);
    // A code past the table still gets an answer, seven decimals here and the millimetre name
    // below.
    EXPECT_EQ(GetUnitDecimals(6), 7);
    EXPECT_EQ(GetUnitName(kUnitTenthMM), "毫米/10");
    EXPECT_EQ(GetUnitName(kUnitMM), "毫米");
    EXPECT_EQ(GetUnitName(kUnitCM), "厘米");
    EXPECT_EQ(GetUnitName(kUnitM), "米");
    EXPECT_EQ(GetUnitName(kUnitInch), "英寸");
    EXPECT_EQ(GetUnitName(kUnitDesign), "毫米");
    EXPECT_EQ(GetUnitName(42), "毫米");
    DisplayUnitScope scope(kUnitCM);
    EXPECT_EQ(GetCurrentUnitName(), "厘米");
}

// The value is printed with ten decimals and that text is then cut, so 2.75 with none gives 2. A
// count of -1 drops the trailing zeros and a bare point, and a count above ten pads with zeros.
TEST(FormatDecimal, Table) {
    struct Case {
        double value;
        int n;
        const char* text;
    } cases[] = {
        {1.0, 3, "1.000"},
        {1.23456, 0, "1"},
        {2.75, 0, "2"},  // cut, not rounded
        {-0.00000000001, -1, "-0"},
        {2.5, -1, "2.5"},
        {3.0, -1, "3"},
        {100.0, -1, "100"},
        {2.675, 2, "2.67"},  // its "%20.10f" text is 2.6750000000
        {1.5, 12, "1.500000000000"},
        {-12.3456789, 6, "-12.345678"},
        {0.123456789012, 10, "0.1234567890"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDecimal(c.value, c.n), c.text) << c.value << " " << c.n;
    CString out;
    FormatDecimal(out, 0.5, 1);
    EXPECT_EQ(out, "0.5");
}

// 1e25 has 26 digits before the point, so its text with ten decimals takes 37 characters, well
// over the field width of 20.
TEST(FormatDecimal, HugeValuesDoNotTruncate) {
    CString s = FormatDecimal(1e25, 0);
    EXPECT_EQ(s.GetLength(), 26);
    EXPECT_EQ(s.Left(2), "10");
}

TEST(Units, RemoveBlanks) {
    CString s(" a b  c ");
    RemoveBlanks(s);
    EXPECT_EQ(s, "abc");
}

TEST(Units, FormatDisplayLength) {
    struct Case {
        int unit;
        const char* text;
    } cases[] = {{kUnitMM, "12.34"}, {kUnitTenthMM, "123.4"}, {kUnitCM, "1.234"},
                 {kUnitM, "0.01234"}, {kUnitInch, "0.4858"}, {kUnitDesign, "12"}};
    for (const auto& c : cases) {
        DisplayUnitScope scope(c.unit);
        EXPECT_EQ(FormatDisplayLength(1234, true), c.text) << c.unit;
    }
}

// Inches have four decimals and show three here, rounded: 0.48583 gives 0.486. kUnitDesign shows
// one decimal although its own count is 0. With the blanks kept, the text is right-aligned in ten
// characters.
TEST(Units, FormatUnitValueShowsOneDecimalFewer) {
    struct Case {
        int unit;
        bool removeBlanks;
        const char* text;
    } cases[] = {
        {kUnitTenthMM, true, "123"},  {kUnitMM, true, "12.3"},   {kUnitCM, true, "1.23"},
        {kUnitM, true, "0.0123"},     {kUnitInch, true, "0.486"}, {kUnitDesign, true, "12.3"},
        {kUnitMM, false, "      12.3"},
    };
    for (const auto& c : cases) {
        DisplayUnitScope scope(c.unit);
        EXPECT_EQ(FormatUnitValue(1234.0, c.removeBlanks), c.text) << c.unit;
        EXPECT_EQ(FormatUnitValueInt(1234, c.removeBlanks), c.text) << c.unit;
    }
    DisplayUnitScope scope(kUnitTenthMM);
    // -1239 is -123.9 tenths of a millimetre; rounding would have given -124.
    EXPECT_EQ(FormatUnitValue(-1239.0, true), "-123");  // truncated toward zero
}

}  // namespace

}  // namespace test_file_foundation_units_test
