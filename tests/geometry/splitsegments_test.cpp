/*
 * Checks how SplitLongSegments thins and subdivides a polyline: points too close are dropped, long
 * segments get evenly spaced extra points, and codes mark jumps. The fixture installs a constant
 * random source and a small arena before each test, then the tests compare the returned points by
 * position and code. Null or empty input, non-positive limits and a full arena are covered too.
 */
#include <gtest/gtest.h>

#include <vector>
#include "foundation/memarena.h"
#include "foundation/randomsource.h"
#include "geometry/splitsegments.h"

namespace test_file_geometry_splitsegments_test {

namespace {

class FixedSource : public RandomSource {
public:
    void Reseed() override { ++reseeds; }
    int Next() override { return 7; }
    int reseeds = 0;
};

struct SplitFixture : ::testing::Test {
    void SetUp() override { SetRandomSource(&source); arena.Init(buffer, sizeof buffer); }
    // The source is a member of the fixture, so it is unregistered before it is destroyed.
    void TearDown() override { SetRandomSource(nullptr); }
    std::vector<EnginePoint> Split(std::vector<EnginePoint> in, double minLen, double maxLen, int forceJump = 0) {
        int n = -1;
        EnginePoint* out = SplitLongSegments(in.data(), int(in.size()), minLen, maxLen, forceJump, arena, n, 0, 0.0);
        // Copies the points out of the arena; a null result becomes an empty vector. The arena is
        // not reset between calls within a test.
        return out ? std::vector<EnginePoint>(out, out + n) : std::vector<EnginePoint>();
    }
    FixedSource source;
    alignas(8) char buffer[4096];
    CMemArena arena;
};

std::vector<std::array<int, 3>> Xyc(const std::vector<EnginePoint>& v) {
    std::vector<std::array<int, 3>> out;
    for (const EnginePoint& p : v) out.push_back({p.x, p.y, p.code});
    return out;
}

using Pts = std::vector<std::array<int, 3>>;

}  // namespace

TEST_F(SplitFixture, TwoPoints) {
    // 25 over a maximum of 10 needs 3 parts of 8.33, so the inner points 8.33 and 16.67 round to 8
    // and 17. A length of exactly 10 stays whole.
    EXPECT_EQ(Xyc(Split({{0, 0, 0}, {25, 0, 0}}, 1, 10)), (Pts{{0, 0, 0}, {8, 0, 0}, {17, 0, 0}, {25, 0, 0}}));
    EXPECT_EQ(Split({{0, 0, 0}, {10, 0, 0}}, 1, 10).size(), 2u);
    EXPECT_EQ(Xyc(Split({{0, 0, 0}, {5, 0, 0}}, 6, 10)), (Pts{{0, 0, 0}}));
    // A jump end does not make the inserted points jumps with two points...
    EXPECT_EQ(Xyc(Split({{0, 0, 1}, {20, 0, 1}}, 1, 10)), (Pts{{0, 0, 1}, {10, 0, 0}, {20, 0, 1}}));
    // ...but forceJump does.
    EXPECT_EQ(Xyc(Split({{0, 0, 0}, {20, 0, 0}}, 1, 10, 1)), (Pts{{0, 0, 0}, {10, 0, 1}, {20, 0, 0}}));
    // Five Split calls above, five reseeds in total.
    EXPECT_EQ(source.reseeds, 5);
}

TEST_F(SplitFixture, EmptyAndSingle) {
    // Starts at 9 so that the 0 checked below must have been written by the call.
    int n = 9;
    EXPECT_EQ(SplitLongSegments(nullptr, 3, 1, 10, 0, arena, n, 0, 0), nullptr);
    EXPECT_EQ(n, 0);
    EnginePoint p(1, 2, 0);
    EXPECT_EQ(SplitLongSegments(&p, 0, 1, 10, 0, arena, n, 0, 0), nullptr);
    EXPECT_EQ(Xyc(Split({{1, 2, 3}}, 1, 10)), (Pts{{1, 2, 3}}));
}

TEST_F(SplitFixture, ThreeOrMorePoints) {
    // All points within m of the last: the first point alone.
    EXPECT_EQ(Xyc(Split({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 5, 10)), (Pts{{0, 0, 0}}));
    // Close points are dropped, long segments split; a jump end makes jumps.
    EXPECT_EQ(Xyc(Split({{0, 0, 0}, {1, 0, 0}, {20, 0, 1}, {20, 30, 0}}, 3, 10)),
              (Pts{{0, 0, 0}, {10, 0, 1}, {20, 0, 1}, {20, 10, 1}, {20, 20, 1}, {20, 30, 0}}));
    EXPECT_EQ(Xyc(Split({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 1, 10)), (Pts{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}));
}

TEST_F(SplitFixture, NonPositiveMaximumSplitsNothing) {
    // The 25-long segment stays whole, as a maximum of 0 means no limit.
    EXPECT_EQ(Xyc(Split({{0, 0, 0}, {25, 0, 0}}, 0, 0)), (Pts{{0, 0, 0}, {25, 0, 0}}));
    EXPECT_EQ(Xyc(Split({{0, 0, 0}, {5, 0, 0}, {25, 0, 0}}, -1, -1)), (Pts{{0, 0, 0}, {5, 0, 0}, {25, 0, 0}}));
}

TEST_F(SplitFixture, ExhaustionThrowsArenaJump) {
    // A length of 1000000 in steps of 0.001 asks for about a billion points, far beyond the
    // 4096-byte buffer.
    std::vector<EnginePoint> in = {{0, 0, 0}, {1000000, 0, 0}};
    int n = 0;
    EXPECT_THROW(SplitLongSegments(in.data(), 2, 0.001, 0.001, 0, arena, n, 0, 0), CMemArenaJump);
}

}  // namespace test_file_geometry_splitsegments_test
