#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include "foundation/enginepoint.h"
#include "geometry/matrix.h"

namespace test_file_foundation_enginepoint_test {

TEST(EnginePoint, CodeWordBytesFromLowest) {
    EnginePoint p(7, -8, 0x030201);
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, -8);
    EXPECT_EQ(p.code, 1);
    EXPECT_EQ(p.code2, 2);
    EXPECT_EQ(p.code3, 3);
}

TEST(EnginePoint, ConstructorWithTwoCodesClearsThird) {
    EnginePoint p(1, 2, BYTE(4), BYTE(5));
    EXPECT_EQ(p.code, 4);
    EXPECT_EQ(p.code2, 5);
    EXPECT_EQ(p.code3, 0);
}

TEST(EnginePoint, ScaleRoundsHalvesAwayFromZero) {
    EnginePoint p(3, -3, 0);
    p.Scale(0.5);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, -2);
}

TEST(EnginePoint, ClearAndSetKeepPad) {
    EnginePoint p(5, 6, 0x010101);
    p.pad = 0xAB;
    p.Clear();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.code3, 0);
    EXPECT_EQ(p.pad, 0xAB);
    p = EnginePoint(1, 1, 0x030303);
    p.Set(9, 10, 2);
    EXPECT_EQ(p.code, 2);
    EXPECT_EQ(p.code2, 0);
    EXPECT_EQ(p.code3, 0);
    p.SetXY(3, 4);
    p.Offset(-1, 1);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 5);
    EXPECT_EQ(p.code, 2);
    p.SetSelected(true);
    EXPECT_EQ(p.code3, 1);
    p.SetSelected(false);
    EXPECT_EQ(p.code3, 0);
}

TEST(EnginePoint, PointRefEquals) {
    EnginePoint p(3, 4, 0);
    PointRef r(p);
    EXPECT_TRUE(r.Equals(3, 4));
    EXPECT_FALSE(r.Equals(3, 5));
    EXPECT_FALSE(PointRef().Equals(0, 0));
}

TEST(EnginePoint, CompareByFirstWordIsUnsigned) {
    struct Rec { DWORD key; DWORD value; };
    Rec recs[] = {{0xFFFFFFFFu, 1}, {2, 2}, {0x80000000u, 3}, {2, 4}};
    std::qsort(recs, 4, sizeof(Rec), CompareByFirstWord);
    EXPECT_EQ(recs[0].key, 2u);
    EXPECT_EQ(recs[1].key, 2u);
    EXPECT_EQ(recs[2].key, 0x80000000u);
    EXPECT_EQ(recs[3].key, 0xFFFFFFFFu);
    Rec a{1, 0}, b{1, 9};
    EXPECT_EQ(CompareByFirstWord(&a, &b), 0);
}


TEST(EnginePoint, TransformedChangesItselfAndReturnsCopy) {
    AffineMatrix m;
    MatrixTranslate(m, 10, -5);
    EnginePoint p(1, 2, 0x0301);
    EnginePoint q = p.Transformed(m);
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, -3);
    EXPECT_EQ(q.x, 11);
    EXPECT_EQ(q.code, 1);
    EXPECT_EQ(q.code2, 3);
}

}  // namespace test_file_foundation_enginepoint_test
