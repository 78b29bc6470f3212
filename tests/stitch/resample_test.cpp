#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "foundation/memarena.h"
#include "foundation/randomsource.h"
#include "stitch/resample.h"
#include "stitch/stitchrecord.h"

namespace test_file_stitch_resample_test {

namespace {

class FixedSource : public RandomSource {
public:
    void Reseed() override { ++reseeds; }
    int Next() override { return 12345; }
    int reseeds = 0;
};

struct ResampleFixture : ::testing::Test {
    void SetUp() override {
        SetRandomSource(&source);
        arena.Init(buffer.data(), buffer.size());
    }
    void TearDown() override { SetRandomSource(nullptr); }

    std::vector<EnginePoint> Run(std::vector<EnginePoint> in, int dropShort, double minLen, int splitLong,
                                 double maxLen, int mode = 0, double jitter = 0.3, int force = 0) {
        int n = int(in.size());
        EnginePoint* out = ResampleEnginePoints(arena, in.data(), &n, dropShort, minLen, splitLong, maxLen,
                                                mode, jitter, force);
        return std::vector<EnginePoint>(out, out + n);
    }

    FixedSource source;
    std::vector<char> buffer = std::vector<char>(1 << 16);
    CMemArena arena;
};

EnginePoint P(int x, int y, int code = 0) { return EnginePoint(x, y, code, 0); }

std::vector<std::array<int, 3>> Xyc(const std::vector<EnginePoint>& v) {
    std::vector<std::array<int, 3>> r;
    for (const auto& p : v) r.push_back({p.x, p.y, p.code});
    return r;
}

using Rows = std::vector<std::array<int, 3>>;

TEST_F(ResampleFixture, EvenSplitCutsIntoEqualPiecesButNeverTheLastSegment) {
    auto out = Run({P(0, 0), P(1000, 0), P(2000, 0)}, 0, 0.1, 1, 3.0);
    EXPECT_EQ(Xyc(out), (Rows{{0, 0, 0}, {250, 0, 0}, {500, 0, 0}, {750, 0, 0}, {1000, 0, 0}, {2000, 0, 0}}));
    // The result sits at the arena's base and the arena ends right behind it.
    EXPECT_EQ(static_cast<char*>(arena.GetTop()), buffer.data() + out.size() * sizeof(EnginePoint));
}

TEST_F(ResampleFixture, InsertedPointsAreJumpsWhenForcedOrBesideAJump) {
    struct Case {
        int code0, code1, force, expected;
    } cases[] = {{0, 0, 0, 0}, {0, 0, 1, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}};
    for (const auto& c : cases) {
        arena.Init(buffer.data(), buffer.size());
        auto out = Run({P(0, 0, c.code0), P(0, 700, c.code1), P(0, 800)}, 0, 0.1, 1, 3.0, 0, 0.3, c.force);
        ASSERT_EQ(out.size(), 5u);
        EXPECT_EQ(out[1].y, 233);
        EXPECT_EQ(out[2].y, 467);
        EXPECT_EQ(out[1].code, c.expected);
        EXPECT_EQ(out[2].code, c.expected);
    }
}

TEST_F(ResampleFixture, ShortInputComesBackUnchanged) {
    std::vector<EnginePoint> in = {P(0, 0), P(5000, 0)};
    int n = 2;
    EXPECT_EQ(ResampleEnginePoints(arena, in.data(), &n, 1, 0.5, 1, 3.0, 0, 0.3, 0), in.data());
    EXPECT_EQ(n, 2);
}

TEST_F(ResampleFixture, PointsAllCloseToTheEndCollapseToOne) {
    std::vector<EnginePoint> in = {P(0, 0), P(10, 0), P(20, 0)};
    int n = 3;
    EXPECT_EQ(ResampleEnginePoints(arena, in.data(), &n, 1, 0.5, 1, 3.0, 0, 0.3, 0), in.data());
    EXPECT_EQ(n, 1);
}

TEST_F(ResampleFixture, DropShortKeepsPointsAtLeastTheMinimumApart) {
    auto out = Run({P(0, 0), P(10, 0), P(100, 0), P(120, 0), P(200, 0), P(230, 0)}, 1, 0.5, 0, 12.0);
    // 120 is only 20 from 100; 200 lies within 50 of the end and is dropped,
    // while the end itself is always kept.
    EXPECT_EQ(Xyc(out), (Rows{{0, 0, 0}, {100, 0, 0}, {230, 0, 0}}));
}

TEST_F(ResampleFixture, RandomStepsStayInTheBandAndTheGapToTheEndIsBelowTheMaximum) {
    // m = 10, M = 300: band [68, 242].
    auto out = Run({P(0, 0), P(10000, 0), P(10010, 0)}, 0, 0.1, 1, 3.0, 1, 0.3);
    ASSERT_GT(out.size(), 3u);
    EXPECT_EQ(out.front().x, 0);
    EXPECT_EQ(out[out.size() - 2].x, 10000);
    for (size_t i = 1; i + 2 < out.size(); ++i) {
        int step = out[i].x - out[i - 1].x;
        EXPECT_GE(step, 67) << i;
        EXPECT_LE(step, 243) << i;
    }
    EXPECT_LE(out[out.size() - 2].x - out[out.size() - 3].x, 300);
    EXPECT_EQ(source.reseeds, 1);
}

TEST_F(ResampleFixture, JitterIsClampedToItsRange) {
    auto run = [&](double jitter) {
        arena.Init(buffer.data(), buffer.size());
        return Xyc(Run({P(0, 0), P(20000, 0), P(20010, 0)}, 0, 0.1, 1, 3.0, 1, jitter));
    };
    EXPECT_EQ(run(0.7), run(0.4));
    EXPECT_EQ(run(-1.0), run(0.0));
}

TEST_F(ResampleFixture, ZeroMaximumDoesNotLoop) {
    auto out = Run({P(0, 0), P(1000, 0), P(2000, 0)}, 0, 0.0, 1, 0.0, 0);
    EXPECT_EQ(out.size(), 3u);
    arena.Init(buffer.data(), buffer.size());
    out = Run({P(0, 0), P(1000, 0), P(2000, 0)}, 0, 0.0, 1, 0.0, 1);
    EXPECT_EQ(out.size(), 3u);
}

TEST_F(ResampleFixture, ArenaOverflowJumpsBack) {
    alignas(8) char small[64];
    arena.Init(small, sizeof small);
    std::vector<EnginePoint> in = {P(0, 0), P(100000, 0), P(100010, 0)};
    int n = 3;
    try {
        ResampleEnginePoints(arena, in.data(), &n, 0, 0.1, 1, 0.01, 0, 0.0, 0);
        FAIL() << "no jump";
    } catch (const CMemArenaJump& j) {
        EXPECT_EQ(j.Code(), 1);
    }
}

StitchRecord R(int kind, int x, int y, int value = 0, int code = 255, int flags = 0) {
    StitchRecord r;
    StitchRecord::Init(r, kind, code, value);
    r.x = x;
    r.y = y;
    r.flags = BYTE(flags);
    return r;
}

TEST_F(ResampleFixture, StitchRecordsPassCodesThroughAndInsertWithThePreviousValue) {
    std::vector<StitchRecord> in = {
        R(255, 9, 9, 1, 4),                       // takes the first stitch's position
        R(0, 0, 0, 1),
        R(0, 5, 5, 1, 255, StitchRecord::kDeleted),  // dropped
        R(252, 7, 7, 1),                           // marker: dropped
        R(255, 99, 99, 2, 10),                     // trim: takes (0, 0)
        R(0, 1000, 0, 2),
        R(0, 2000, 0, 2),
    };
    int n = int(in.size());
    StitchRecord* out = ResampleStitchRecords(arena, in.data(), &n, 0, 0.1, 1, 3.0, 0, 0.3, 0);
    std::vector<std::array<int, 5>> got;
    for (int i = 0; i < n; ++i) got.push_back({out[i].kind, out[i].code, out[i].value, out[i].x, out[i].y});
    std::vector<std::array<int, 5>> want = {
        {255, 4, 1, 0, 0},   {0, 255, 1, 0, 0},   {255, 10, 2, 0, 0},  {0, 255, 2, 250, 0},
        {0, 255, 2, 500, 0}, {0, 255, 2, 750, 0}, {0, 255, 2, 1000, 0}, {0, 255, 2, 2000, 0},
    };
    EXPECT_EQ(got, want);
}

TEST_F(ResampleFixture, StitchRecordsKeepCodesAmongDroppedTailPoints) {
    std::vector<StitchRecord> in = {R(0, 0, 0), R(0, 200, 0), R(0, 210, 0), R(255, 0, 0, 0, 10), R(0, 220, 0)};
    int n = int(in.size());
    StitchRecord* out = ResampleStitchRecords(arena, in.data(), &n, 1, 0.5, 0, 3.0, 0, 0.3, 0);
    // Only the first point lies 50 from the end; the trim survives the drop.
    ASSERT_EQ(n, 3);
    EXPECT_EQ(out[0].x, 0);
    EXPECT_TRUE(StitchRecord::IsTrim(out[1]));
    EXPECT_EQ(out[1].x, 210);
    EXPECT_EQ(out[2].x, 220);
}

TEST_F(ResampleFixture, RepeatBackAndForth) {
    std::vector<EnginePoint> in = {P(0, 0), P(1, 0), P(2, 0)};
    auto run = [&](int passes, int whole) {
        int n = 3;
        EnginePoint* out = RepeatPointsBackAndForth(arena, in.data(), &n, passes, whole);
        std::vector<int> xs;
        for (int i = 0; i < n; ++i) xs.push_back(out[i].x);
        return xs;
    };
    EXPECT_EQ(run(3, 0), (std::vector<int>{0, 1, 0, 1, 2, 1, 2}));
    EXPECT_EQ(run(5, 0), (std::vector<int>{0, 1, 0, 1, 0, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(run(3, 1), (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
    EXPECT_EQ(run(2, 0), (std::vector<int>{0, 1, 2, 1, 0}));
    EXPECT_EQ(run(1, 0), (std::vector<int>{0, 1, 2}));
    int n = 1;
    EXPECT_EQ(RepeatPointsBackAndForth(arena, in.data(), &n, 3, 0), in.data());
}

}  // namespace

}  // namespace test_file_stitch_resample_test
