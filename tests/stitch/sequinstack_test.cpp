#include "stitch/sequinstack.h"

#include <gtest/gtest.h>

#include "foundation/settings.h"
#include "stitch/needledraw.h"

namespace {

// Keeps the sequin globals a test changes and puts them back.
class SequinStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        outer1 = g_SequinOutDiameter;
        outer2 = g_SequinOutDiameter2;
        codeA = MultiSqTypeA;
        codeB = MultiSqTypeB;
        for (int k = 0; k < kSequinKinds; ++k) {
            styles[k] = g_sqDropPattern[k];
            drops[k] = g_sqDropShapes[k];
            rings[k] = g_sqEccentricShapes[k];
        }
    }
    void TearDown() override {
        g_SequinOutDiameter = outer1;
        g_SequinOutDiameter2 = outer2;
        MultiSqTypeA = codeA;
        MultiSqTypeB = codeB;
        for (int k = 0; k < kSequinKinds; ++k) {
            g_sqDropPattern[k] = styles[k];
            g_sqDropShapes[k] = drops[k];
            g_sqEccentricShapes[k] = rings[k];
        }
    }
    double outer1 = 0, outer2 = 0;
    int codeA = 0, codeB = 0;
    BYTE styles[kSequinKinds] = {};
    SequinDropShape drops[kSequinKinds];
    EccentricSequinShape rings[kSequinKinds];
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
        g_SequinOutDiameter = r.outerA;
        g_SequinOutDiameter2 = r.outerB;
        g_sqDropPattern[0] = BYTE(r.styleA);
        g_sqDropPattern[1] = 0;
        g_sqEccentricShapes[0] = EccentricSequinShape{150, 700, 65};
        g_sqDropShapes[0].dInnerDiameter = 122;
        g_sqDropShapes[0].dLenthNarrow = 40;
        MultiSqTypeA = r.codeA;
        MultiSqTypeB = 51;
        EXPECT_EQ(CheckStackedSequinRadii(), r.expected) << r.name;
    }
}

}  // namespace
