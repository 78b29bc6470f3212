#include "stitch/sequinstack.h"

#include <gtest/gtest.h>

#include "foundation/sequin.h"
#include "stitch/needledraw.h"

namespace test_file_stitch_sequinstack_test {

namespace {

// Keeps the sequin records a test changes and puts them back.
class SequinStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = g_SequinSettings;
        codes = g_SequinFunctionCodes;
    }
    void TearDown() override {
        g_SequinSettings = settings;
        g_SequinFunctionCodes = codes;
    }
    SequinSettings settings;
    SequinFunctionCodes codes;
};

TEST_F(SequinStackTest, KindsOfCodes) {
    const int codes[] = {15, 51, 54, 55, 56, 57};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(SequinKindOfCode(codes[k]), k) << codes[k];
    EXPECT_EQ(SequinKindOfCode(83), -1);
    EXPECT_EQ(SequinKindOfCode(0), -1);
}

TEST_F(SequinStackTest, RadiiByStyle) {
    struct Row {
        const char* name;
        double outerA, outerB;
        int styleA, codeA;
        int expected;
    };
    const Row rows[] = {
        {"standard 6.75 / 5.0 mm", 675, 500, 0, 15, 1},
        {"standard 9.0 / 4.0 mm", 900, 400, 0, 15, 0},
        {"difference of exactly 2 mm", 900, 500, 0, 15, 1},
        {"fraction above 2 mm truncated", 901, 500, 0, 15, 1},
        {"1 unit above 2 mm", 902, 500, 0, 15, 0},
        {"eccentric A: 75 + 65 against 250", 900, 500, 1, 15, 1},
        {"drop A: 61 + 40 against 450", 675, 900, 2, 15, 0},
        {"unknown code A passes", 900, 400, 0, 99, 1},
    };
    for (const Row& r : rows) {
        SequinSettings& s = g_SequinSettings;
        s.standard[0].outerDiameter = r.outerA;
        s.standard[1].outerDiameter = r.outerB;
        s.styles[0] = BYTE(r.styleA);
        s.styles[1] = kSequinStandardRing;
        s.eccentric[0] = EccentricRingParams{150, 700, 65};
        s.drops[0].dInnerDiameter = 122;
        s.drops[0].dLenthNarrow = 40;
        g_SequinFunctionCodes.codeA = r.codeA;
        g_SequinFunctionCodes.codeB = 51;
        EXPECT_EQ(CheckStackedSequinRadii(), r.expected) << r.name;
    }
}

}  // namespace

}  // namespace test_file_stitch_sequinstack_test
