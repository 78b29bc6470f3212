/*
 * Checks stepping through the points that count, meaning those not ignored, across a list of
 * stitch blocks in both directions. A place in the walk is a pair of positions, one for the block
 * and one for the point within it, which the stepping functions update. Blocks builds the list,
 * and its Walk gathers the x labels until a step returns false.
 */
#include "stitch/stitchwalk.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "storetest_util.h"

namespace test_file_stitch_stitchwalk_test {

namespace {

using stitchtest::Pt;

// Blocks of points given as (x, ignored); x labels the point in a walk.
class Blocks {
public:
    Blocks(std::initializer_list<std::initializer_list<std::pair<int, bool>>> blocks) {
        for (const auto& pts : blocks) {
            m_owned.push_back(std::make_unique<CNeedleStitch>(0));
            for (const auto& [x, ignored] : pts)
                m_owned.back()->Points().AddTail(
                    Pt(kPointStitch, kCodeNone, x, 0, ignored ? BYTE(kPointIgnored) : BYTE(0)));
            m_list.AddTail(m_owned.back().get());
        }
    }
    const CObList& List() const { return m_list; }

    // First or Last must succeed before PointAt is called, since both positions start as null.
    // Each later step moves the pair on, and the loop ends on the first false.
    std::vector<int> Walk(bool forward) const {
        std::vector<int> xs;
        POSITION b = nullptr, n = nullptr;
        bool more = forward ? stitchwalk::FirstCounting(m_list, b, n) : stitchwalk::LastCounting(m_list, b, n);
        while (more) {
            xs.push_back(stitchwalk::PointAt(m_list, b, n).x);
            more = forward ? stitchwalk::NextCounting(m_list, b, n) : stitchwalk::PrevCounting(m_list, b, n);
        }
        return xs;
    }

private:
    // Owns the blocks, while the list below holds bare pointers to them in the same order and
    // frees nothing.
    std::vector<std::unique_ptr<CNeedleStitch>> m_owned;
    CObList m_list;
};

constexpr bool kIgnored = true;
constexpr bool kCounts = false;

}  // namespace

TEST(StitchWalk, CountingPointsBothWaysSkipIgnoredPointsAndEmptyBlocks) {
    // Labels from 10 up belong to ignored points, so one in the result shows a missed skip.
    // Ignored points sit at both ends, and an empty block and a wholly ignored one lie between 2
    // and 3, so a step has to cross several blocks.
    const Blocks blocks{{{10, kIgnored}, {1, kCounts}, {11, kIgnored}, {2, kCounts}},
                        {},
                        {{12, kIgnored}},
                        {{3, kCounts}, {13, kIgnored}},
                        {{14, kIgnored}}};
    EXPECT_EQ(blocks.Walk(true), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(blocks.Walk(false), (std::vector<int>{3, 2, 1}));
}

TEST(StitchWalk, NoCountingPointLeavesPositionsAlone) {
    const Blocks none{{{10, kIgnored}}, {}};
    POSITION b = nullptr, n = nullptr;
    EXPECT_FALSE(stitchwalk::FirstCounting(none.List(), b, n));
    EXPECT_FALSE(stitchwalk::LastCounting(none.List(), b, n));
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(n, nullptr);

    const Blocks one{{{10, kIgnored}, {1, kCounts}, {11, kIgnored}}};
    // The only counting point sits between two ignored ones, so both directions find nothing. The
    // positions must then still name that point, letting a caller go on using it after a failed
    // step.
    ASSERT_TRUE(stitchwalk::FirstCounting(one.List(), b, n));
    const POSITION block = b, node = n;
    EXPECT_FALSE(stitchwalk::NextCounting(one.List(), b, n));
    EXPECT_FALSE(stitchwalk::PrevCounting(one.List(), b, n));
    EXPECT_EQ(b, block);
    EXPECT_EQ(n, node);
}

}  // namespace test_file_stitch_stitchwalk_test
