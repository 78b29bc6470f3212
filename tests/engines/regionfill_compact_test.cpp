/*
 * Checks how the fill engine removes points from an array and how it picks out the points of one
 * level, using tables of small inputs with their exact results. Each case gets a fresh engine on a
 * small buffer, and the engine call runs inside Guarded, so a failure in the engine shows up as a
 * false result. The tests also check where the arena's tops end up, because these helpers must
 * leave no scratch memory behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/regionfill.h"

namespace test_file_engines_regionfill_compact_test {

namespace {

// The engine works inside buf through a raw pointer, so the buffer has to live as long as the
// engine; keeping both in one struct ties their lifetimes together.
struct Arena {
    std::vector<BYTE> buf = std::vector<BYTE>(4096);
    CRegionFillEngine e;
    Arena() { e.ArenaInit(buf.data(), buf.size()); }
};

// Points 0 … n-1 carry their own index as x; marked ones get the removal mark.
std::vector<EnginePoint> Numbered(int n, const std::vector<int>& marked) {
    std::vector<EnginePoint> pts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) pts[static_cast<std::size_t>(i)].Set(i, 0, 0);
    for (int m : marked) pts[static_cast<std::size_t>(m)].code2 = 1;
    return pts;
}

std::vector<int> Xs(const std::vector<EnginePoint>& pts, int n) {
    std::vector<int> xs;
    for (int i = 0; i < n; ++i) xs.push_back(pts[static_cast<std::size_t>(i)].x);
    return xs;
}

TEST(RegionFillCompact, ModesAndIndexLists) {
    struct Row {
        const char* name;
        int n;
        std::vector<int> marked;
        int mode;
        std::vector<int> list;
        bool useList;
        std::vector<int> kept;
    };
    // In mode 0 a hole is filled from the end. With points 1 and 3 of five marked, hole 1 takes
    // point 4; point 3 is then last and simply falls off, which leaves 0, 4, 2. The list {4, 1, 4,
    // 9, -1} on six points comes down to 1 and 4, since 9 and -1 are out of range and the second 4
    // adds nothing.
    const Row rows[] = {
        {"stable keeps the order", 6, {1, 3}, 1, {}, false, {0, 2, 4, 5}},
        {"unordered fills holes from the end", 5, {1, 3}, 0, {}, false, {0, 4, 2}},
        {"unordered skips marked points at the end", 6, {0, 4, 5}, 0, {}, false, {3, 1, 2}},
        {"unordered, nothing marked", 3, {}, 0, {}, false, {0, 1, 2}},
        {"unordered, everything marked", 3, {0, 1, 2}, 0, {}, false, {}},
        {"list: first listed takes the last unlisted", 6, {}, 0, {1, 2}, true, {0, 5, 4, 3}},
        {"list order, repeats and strays do not matter", 6, {}, 0, {4, 1, 4, 9, -1}, true, {0, 5, 2, 3}},
        {"list ignores marks", 4, {0}, 0, {3}, true, {0, 1, 2}},
        {"list of the last points", 5, {}, 0, {3, 4}, true, {0, 1, 2}},
        {"empty list removes nothing", 3, {1}, 0, {}, true, {0, 1, 2}},
    };
    for (const Row& r : rows) {
        Arena a;
        std::vector<EnginePoint> pts = Numbered(r.n, r.marked);
        const char* before = a.e.GetTempTop();
        int kept = -1;
        const int none = 0;  // an empty list is still a list, unlike no list
        const int* list = r.list.empty() ? &none : r.list.data();
        ASSERT_TRUE(a.e.Guarded([&] {
            kept = r.useList ? a.e.CompactMarked(pts.data(), r.n, r.mode, list, static_cast<int>(r.list.size()))
                             : a.e.CompactMarked(pts.data(), r.n, r.mode);
        })) << r.name;
        EXPECT_EQ(Xs(pts, kept), r.kept) << r.name;
        // Scratch memory taken from the temporary end has to be given back before the call
        // returns.
        EXPECT_EQ(a.e.GetTempTop(), before) << r.name;
    }
}

TEST(RegionFillCompact, CrossingsEndAtTheLowTop) {
    Arena a;
    auto* pts = static_cast<EnginePoint*>(a.e.Alloc(5, sizeof(EnginePoint)));
    for (int i = 0; i < 5; ++i) pts[i].Set(i, 0, 0);
    // Registering the array as the crossing list makes the compaction pull the low top down too.
    // Here hole 0 takes point 4 and hole 2 takes point 3, so 4, 1, 3 remain and the top lies right
    // behind them.
    a.e.m_pCrossings = pts;
    const int list[] = {0, 2};
    int kept = 0;
    ASSERT_TRUE(a.e.Guarded([&] { kept = a.e.CompactMarked(pts, 5, 0, list, 2); }));
    EXPECT_EQ(kept, 3);
    EXPECT_EQ(static_cast<void*>(a.e.GetTop()), static_cast<void*>(pts + 3));
    EXPECT_EQ(pts[0].x, 4);
    EXPECT_EQ(pts[1].x, 1);
    EXPECT_EQ(pts[2].x, 3);
}

TEST(RegionFillPairs, PointsOfOneLevelByX) {
    struct Row {
        const char* name;
        std::vector<POINT> pairs;
        int level;
        std::vector<int> indices;
    };
    // The results are indices into the input, not coordinates. In the first row points 0, 1 and 3
    // lie on level 5 with x = 30, 10 and 20, so the order is 1, 3, 0.
    const Row rows[] = {
        {"sorted by x", {{30, 5}, {10, 5}, {20, 7}, {20, 5}}, 5, {1, 3, 0}},
        {"equal x in index order", {{8, 2}, {3, 2}, {8, 2}, {3, 9}}, 2, {1, 0, 2}},
        {"no point on the level", {{1, 1}, {2, 3}}, 2, {}},
        {"negative coordinates", {{-4, -1}, {-9, -1}, {0, -1}}, -1, {1, 0, 2}},
        {"empty input", {}, 0, {}},
    };
    for (const Row& r : rows) {
        Arena a;
        // Starts at an impossible value, so the call has to write the count even when nothing
        // matches.
        int count = -1;
        int* out = nullptr;
        ASSERT_TRUE(a.e.Guarded([&] {
            out = a.e.PairsAtLevel(r.pairs.data(), static_cast<int>(r.pairs.size()), r.level, count);
        })) << r.name;
        EXPECT_EQ(std::vector<int>(out, out + count), r.indices) << r.name;
        // The index array must end exactly at the low top, also when it is empty.
        EXPECT_EQ(static_cast<void*>(a.e.GetTop()), static_cast<void*>(out + count)) << r.name;
    }
}

}  // namespace

}  // namespace test_file_engines_regionfill_compact_test
