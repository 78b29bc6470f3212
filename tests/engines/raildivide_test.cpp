#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/satinengine.h"

namespace test_file_engines_raildivide_test {

namespace {

struct Satin {
    std::vector<char> buffer = std::vector<char>(1 << 18);
    CSatinEngine engine;
    template <class F>
    void Run(F&& f) {
        ASSERT_TRUE(engine.RunEntry(buffer.data(), buffer.size(), f)) << engine.m_szError;
    }
};

// A straight rail along x whose chain points stand unevenly apart.
std::vector<POINT> UnevenRail(const std::vector<int>& gaps, int length) {
    std::vector<POINT> chain{POINT{0, 0}};
    for (std::size_t i = 0; chain.back().x < length; ++i) chain.push_back(POINT{chain.back().x + gaps[i % gaps.size()], 0});
    return chain;
}

std::string Xs(const std::vector<int>& xs) {
    std::string s;
    for (int x : xs) s += std::to_string(x) + " ";
    return s;
}

enum class Divider { kEven, kPivot, kDirection };

std::vector<int> Divide(Divider kind, const std::vector<POINT>& chain, int count, int tolerance, double ratio,
                        int halfStart) {
    Satin s;
    s.engine.m_dEndMergeRatio = 0.3;
    std::vector<int> xs;
    s.Run([&] {
        RailDivision division;
        division.count = count;
        division.step = 10;
        division.tolerance = tolerance;
        division.toleranceRatio = ratio;
        division.halfStart = halfStart;
        const int n = int(chain.size());
        POINT* p = kind == Divider::kEven    ? s.engine.DivideRailEven(chain.data(), n, division)
                   : kind == Divider::kPivot ? s.engine.DivideRailByPivot(chain.data(), n, 0, 100000, division)
                                             : s.engine.DivideRailByDirection(chain.data(), n, 1, 0, division);
        if (division.status == 1)
            for (int i = 0; i < division.count; ++i) xs.push_back(p[i].x);
    });
    return xs;
}

}  // namespace

// With a count asked for, the spacing tolerance has no say: the end's
// re-divisions included, the picks are those of a division without it.
TEST(RailDivision, RequestedCountIgnoresTheSpacingTolerance) {
    struct Row {
        const char* name;
        Divider kind;
        std::vector<int> gaps;
        int length;
        int count;
        double ratio;
    };
    const Row rows[] = {
        {"along", Divider::kEven, {4, 1, 1, 6, 2, 8}, 60, 10, 0.5},
        {"along, count cut", Divider::kEven, {1, 4, 2, 7, 3}, 60, 12, 0.5},
        {"around a pivot", Divider::kPivot, {1, 4, 2, 7, 3}, 100, 5, 0.2},
        {"along a direction", Divider::kDirection, {3, 5, 1, 6}, 60, 11, 0.2},
    };
    for (const Row& row : rows) {
        const std::vector<POINT> chain = UnevenRail(row.gaps, row.length);
        const std::vector<int> plain = Divide(row.kind, chain, row.count, 0, row.ratio, 1);
        ASSERT_EQ(int(plain.size()), row.count) << row.name;
        EXPECT_EQ(Xs(Divide(row.kind, chain, row.count, 1, row.ratio, 1)), Xs(plain)) << row.name;
    }
}

}  // namespace test_file_engines_raildivide_test
