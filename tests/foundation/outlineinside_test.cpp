/*
 * Checks PtInsideOutlinePoints, which gets all outlines as one run of points plus the number of
 * points in each, and applies the even-odd rule across them.
 */
#include <gtest/gtest.h>

#include <vector>
#include "foundation/outlineinside.h"

namespace test_file_foundation_outlineinside_test {

namespace {
// Gives four corners without repeating the first, so closing the outline is left to the function.
std::vector<POINT> Square(int x, int y, int size) {
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}
}  // namespace

TEST(PtInsideOutlinePoints, HoleIsOutside) {
    std::vector<POINT> pts = Square(0, 0, 100);
    std::vector<POINT> hole = Square(25, 25, 50);
    // The hole follows directly after the outer square; only the counts {4, 4} tell where one ends
    // and the next begins.
    pts.insert(pts.end(), hole.begin(), hole.end());
    const int counts[2] = {4, 4};
    EXPECT_TRUE(PtInsideOutlinePoints(pts.data(), counts, 2, 10, 10));
    EXPECT_FALSE(PtInsideOutlinePoints(pts.data(), counts, 2, 50, 50));
    EXPECT_FALSE(PtInsideOutlinePoints(pts.data(), counts, 2, 150, 50));
    // With one outline the hole's points are not read, so the same centre is now inside.
    EXPECT_TRUE(PtInsideOutlinePoints(pts.data(), counts, 1, 50, 50));
}

TEST(PtInsideOutlinePoints, TooFewPoints) {
    const POINT two[2] = {{0, 0}, {10, 10}};
    const int counts[1] = {2};
    EXPECT_FALSE(PtInsideOutlinePoints(two, counts, 1, 5, 5));
    // A null array gives false although the count claims two points.
    EXPECT_FALSE(PtInsideOutlinePoints(nullptr, counts, 1, 5, 5));
}

TEST(PtInsideOutlinePoints, WideAndFarOutlines) {
    // Wider than the 16-bit range and far from the origin.
    const int counts[1] = {3};
    const POINT tri[3] = {{-2000000, 1000000}, {2000000, 1000000}, {0, 3000000}};
    EXPECT_TRUE(PtInsideOutlinePoints(tri, counts, 1, 0, 1500000));
    // At y = 1100000 the triangle reaches 1900000 to each side, so x = 1500000 is inside. At y =
    // 2000000 it reaches only 1000000.
    EXPECT_TRUE(PtInsideOutlinePoints(tri, counts, 1, 1500000, 1100000));
    EXPECT_FALSE(PtInsideOutlinePoints(tri, counts, 1, 1500000, 2000000));
    // Adding two such coordinates exceeds a 32-bit int. The slanted edge is x + y = 4100000000:
    // the first point sums to 4000000020 and is inside, the second to 4180000000 and is outside.
    const POINT edge[3] = {{2000000000, 2000000000}, {2100000000, 2000000000}, {2000000000, 2100000000}};
    EXPECT_TRUE(PtInsideOutlinePoints(edge, counts, 1, 2000000010, 2000000010));
    EXPECT_FALSE(PtInsideOutlinePoints(edge, counts, 1, 2090000000, 2090000000));
}

}  // namespace test_file_foundation_outlineinside_test
