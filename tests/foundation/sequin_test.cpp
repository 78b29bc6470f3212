#include "foundation/sequin.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SequinModel, InitialValues) {
    SequinModel m;
    std::memset(m.reserved, 0xAB, sizeof m.reserved);
    SegmentParams* last = SequinModel::Init(m);
    EXPECT_EQ(last, &m.segments[5]);
    EXPECT_EQ(m.sizes[0].outerDiameter, 6.75);
    EXPECT_EQ(m.sizes[0].innerDiameter, 1.65);
    for (int k = 1; k < 6; ++k) {
        EXPECT_EQ(m.sizes[k].outerDiameter, 5.0);
        EXPECT_EQ(m.sizes[k].innerDiameter, 1.22);
    }
    const double segment[8] = {8.9, 4.94, 0.0, 0.0, 1.22, 0.4, 2.02, 4.94};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(m.runValues[k].values[0], 1.5);
        EXPECT_EQ(m.runValues[k].values[1], 7.0);
        EXPECT_EQ(m.runValues[k].values[2], 0.65);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(m.segments[k].values[i], segment[i]);
    }
    for (BYTE b : m.reserved) EXPECT_EQ(b, 0xAB);  // not the initialiser's
    EXPECT_EQ(SequinModel::IsValid(m), 1);
}

TEST(SequinModel, Validity) {
    struct Case {
        double outer, inner;
        int valid;
    } cases[] = {{5.0, 5.0, 1},   {5.0, 5.01, 0}, {0.99, 0.5, 0}, {1.0, 0.1, 1},
                 {100.0, 1.0, 1}, {100.01, 1.0, 0}, {5.0, 0.09, 0}};
    for (const auto& c : cases) {
        SequinModel m;
        SequinModel::Init(m);
        m.sizes[2] = {c.outer, c.inner};  // kind 3
        EXPECT_EQ(SequinModel::IsValid(m), c.valid) << c.outer << " " << c.inner;
    }
}

TEST(SequinModel, UnitsRoundTrip) {
    SequinModel m;
    SequinModel::Init(m);
    SequinModel mm = m;
    SequinModel::ScaleUnits(m, 0);  // to design units
    EXPECT_DOUBLE_EQ(m.sizes[0].outerDiameter, 675.0);
    EXPECT_DOUBLE_EQ(m.runValues[3].values[1], 700.0);
    EXPECT_DOUBLE_EQ(m.segments[0].values[0], 890.0);
    EXPECT_EQ(m.segments[0].values[2], 0.0);          // not a length
    EXPECT_DOUBLE_EQ(m.segments[0].values[6], 202.0);  // 2 × 40 + 122
    SequinModel::ScaleUnits(m, 1);
    for (int k = 0; k < 6; ++k) {
        EXPECT_DOUBLE_EQ(m.sizes[k].outerDiameter, mm.sizes[k].outerDiameter);
        EXPECT_DOUBLE_EQ(m.sizes[k].innerDiameter, mm.sizes[k].innerDiameter);
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(m.runValues[k].values[i], mm.runValues[k].values[i]);
        for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(m.segments[k].values[i], mm.segments[k].values[i]);
    }
    SequinModel::ScaleSizes(m, 0);
    EXPECT_DOUBLE_EQ(m.sizes[1].innerDiameter, 122.0);
    EXPECT_DOUBLE_EQ(m.runValues[1].values[0], 1.5);  // run values untouched
}

TEST(SequinModel, ScaleTriple) {
    double v[3] = {1.0, 2.0, 3.0};
    ScaleTriple(v, 0);
    EXPECT_DOUBLE_EQ(v[2], 300.0);
    ScaleTriple(v, 1);
    EXPECT_DOUBLE_EQ(v[0], 1.0);
}

}  // namespace
