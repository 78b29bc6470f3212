/*
 * Checks the sequin sizes and function codes: defaults, conversion between millimetres and design
 * units (1 mm is 100 units), the range check and the hole-to-edge radius. SetDefaults fills a
 * record in millimetres and the conversions then change it in place, whereas
 * SetDefaultSequinSettings leaves the global settings in design units. The first test works on
 * those globals and restores them from copies; the others use local records.
 */
#include "foundation/sequin.h"

#include <gtest/gtest.h>

namespace test_file_foundation_sequin_test {

namespace {

TEST(SequinSettings, DefaultsInDesignUnits) {
    const SequinSettings saved = g_SequinSettings;
    const SequinFunctionCodes savedCodes = g_SequinFunctionCodes;
    g_SequinSettings.styles[3] = 2;
    // Each of the five values differs from its default, so a code that the reset misses shows up
    // below.
    g_SequinFunctionCodes = {90, 57, 57, 57, 57};
    SetDefaultSequinSettings();
    for (int k = 0; k < kSequinKinds; ++k) {
        SCOPED_TRACE(k);
        EXPECT_DOUBLE_EQ(g_SequinSettings.standard[k].outerDiameter, k == 0 ? 675.0 : 500.0);
        EXPECT_DOUBLE_EQ(g_SequinSettings.standard[k].innerDiameter, k == 0 ? 165.0 : 122.0);
        EXPECT_EQ(g_SequinSettings.colors[k], RGB(0, 0, 255));
        EXPECT_DOUBLE_EQ(g_SequinSettings.eccentric[k].dOutDm, 700.0);
        EXPECT_DOUBLE_EQ(g_SequinSettings.drops[k].dOutSEDiameter, 202.0);
    }
    EXPECT_EQ(g_SequinSettings.styles[3], 2);  // styles are the user's
    const int codes[] = {g_SequinFunctionCodes.mode, g_SequinFunctionCodes.codeA, g_SequinFunctionCodes.codeB,
                         g_SequinFunctionCodes.codeC, g_SequinFunctionCodes.codeD};
    const int expected[] = {83, 15, 51, 51, 51};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(codes[i], expected[i]) << i;
    // The checks above do not end the test on failure, so the globals are always put back.
    g_SequinSettings = saved;
    g_SequinFunctionCodes = savedCodes;
}

// The small end is derived from the hole and the narrow distance whatever
// was stored for it; the centre is the display's and never converted.
TEST(SequinSettings, DropConversionsKeepLengthsAndDeriveTheSmallEnd) {
    SequinSettings s{};
    SequinSettings::SetDefaults(s);
    // 99.0 is the stored small end. It disagrees with the hole and narrow distance, so it must not
    // survive the conversion.
    s.drops[0] = {8.9, 4.94, 3.0, 4.0, 1.22, 0.4, 99.0, 4.94};
    // false converts to design units, true back to millimetres.
    SequinSettings::ConvertUnits(s, false);
    // A reference, so the checks after the second conversion see the new values.
    const SequinDropParams& d = s.drops[0];
    EXPECT_DOUBLE_EQ(d.dHeight, 890.0);
    EXPECT_DOUBLE_EQ(d.dWidth, 494.0);
    EXPECT_DOUBLE_EQ(d.dInnerDiameter, 122.0);
    EXPECT_DOUBLE_EQ(d.dLenthNarrow, 40.0);
    EXPECT_DOUBLE_EQ(d.dOutBEDiameter, 494.0);
    // Hole plus the narrow distance on both sides: 122 + 2 * 40 = 202.
    EXPECT_DOUBLE_EQ(d.dOutSEDiameter, 202.0);
    EXPECT_EQ(d.dCenterX, 3.0);
    EXPECT_EQ(d.dCenterY, 4.0);
    EXPECT_DOUBLE_EQ(s.eccentric[0].dLNarw, 65.0);
    SequinSettings::ConvertUnits(s, true);
    EXPECT_DOUBLE_EQ(d.dHeight, 8.9);
    EXPECT_DOUBLE_EQ(d.dLenthNarrow, 0.4);
    EXPECT_DOUBLE_EQ(d.dOutSEDiameter, 2.02);
    EXPECT_DOUBLE_EQ(s.standard[0].outerDiameter, 6.75);
}

// One drop record: the defaults to design units and back, and a small end
// that disagrees with the hole and narrow end put right either way.
TEST(SequinDrop, DefaultsScaleToDesignUnitsAndBack) {
    SequinDropParams d{};
    d.dCenterX = 5.0;
    // SetDefaults hands back the record it was given, so the calls can be chained. It also clears
    // the centre: the 5.0 set above must end as 0.
    SequinDropParams::ScaleUnits(SequinDropParams::SetDefaults(d), 0);
    using Field = double SequinDropParams::*;
    // The order here must match the design and mm arrays, which are compared by index.
    const Field fields[8] = {&SequinDropParams::dHeight,        &SequinDropParams::dWidth,
                             &SequinDropParams::dCenterX,       &SequinDropParams::dCenterY,
                             &SequinDropParams::dInnerDiameter, &SequinDropParams::dLenthNarrow,
                             &SequinDropParams::dOutSEDiameter, &SequinDropParams::dOutBEDiameter};
    const double design[8] = {890, 494, 0, 0, 122, 40, 202, 494};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(d.*fields[i], design[i], 1e-9) << i;
    SequinDropParams::ScaleUnits(d, 1);
    const double mm[8] = {8.9, 4.94, 0, 0, 1.22, 0.4, 2.02, 4.94};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(d.*fields[i], mm[i], 1e-12) << i;
    // The record is in millimetres at this point, so 0 has to come first and 1 brings it back.
    for (int toMillimetres : {0, 1}) {
        d.dOutSEDiameter = 99.0;
        SequinDropParams::ScaleUnits(d, toMillimetres);
        EXPECT_DOUBLE_EQ(d.dOutSEDiameter, d.dInnerDiameter + 2.0 * d.dLenthNarrow) << toMillimetres;
    }
}

TEST(SequinSettings, Plausibility) {
    // Sizes are in millimetres and the limits belong to the range: outer from 1.0 to 100.0, inner
    // from 0.1 up to the outer one.
    struct Row {
        double outer, inner;
        bool plausible;
    } rows[] = {{5.0, 5.0, true},    {5.0, 5.01, false},    {0.99, 0.5, false}, {1.0, 0.1, true},
                {100.0, 1.0, true},  {100.01, 1.0, false},  {5.0, 0.09, false}};
    for (const Row& r : rows) {
        SequinSettings s{};
        SequinSettings::SetDefaults(s);
        // One bad kind is enough to reject the whole set.
        s.standard[2] = {r.outer, r.inner};  // kind 3
        EXPECT_EQ(SequinSettings::IsPlausible(s), r.plausible) << r.outer << " / " << r.inner;
    }
}

TEST(SequinSettings, HoleToEdgeRadiusByStyle) {
    SequinSettings s{};
    SequinSettings::SetDefaults(s);
    s.styles[0] = kSequinStandardRing;
    s.styles[1] = kSequinEccentricRing;
    s.styles[2] = kSequinEccentricDrop;
    s.styles[3] = 7;  // unknown: the ring
    // A ring gives half its outer diameter: 6.75 / 2 = 3.375.
    EXPECT_DOUBLE_EQ(s.HoleToEdgeRadius(0), 3.375);
    EXPECT_DOUBLE_EQ(s.HoleToEdgeRadius(1), 0.75 + 0.65);
    // Half the hole plus the narrow distance: 1.22 / 2 + 0.4 = 1.01.
    EXPECT_DOUBLE_EQ(s.HoleToEdgeRadius(2), 0.61 + 0.4);
    EXPECT_DOUBLE_EQ(s.HoleToEdgeRadius(3), 2.5);
}

}  // namespace

}  // namespace test_file_foundation_sequin_test
