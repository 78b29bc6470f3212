#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engines/regionfill.h"

namespace {

struct Node {
    int x, y;
};

std::vector<EnginePoint> Outline(const std::vector<std::vector<Node>>& contours) {
    std::vector<EnginePoint> out;
    for (std::size_t c = 0; c < contours.size(); ++c)
        for (const Node& n : contours[c]) {
            EnginePoint p;
            p.Set(n.x, n.y, 0);
            CRegionFillEngine::SetContour(p, static_cast<int>(c));
            out.push_back(p);
        }
    return out;
}

std::vector<Node> Box(int x0, int y0, int x1, int y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A comb: a back along the bottom and teeth pointing up.
std::vector<Node> Comb(int teeth) {
    std::vector<Node> c = {{0, 0}, {teeth * 20 - 10, 0}};
    for (int t = teeth - 1; t >= 0; --t) {
        c.push_back({t * 20 + 10, 100});
        c.push_back({t * 20, 100});
        if (t > 0) {
            c.push_back({t * 20, 40});
            c.push_back({t * 20 - 10, 40});
        }
    }
    return c;
}

struct Engine {
    std::vector<BYTE> buf;
    CRegionFillEngine e;
    explicit Engine(std::size_t size = 1 << 20) : buf(size) { e.ArenaInit(buf.data(), buf.size()); }

    // Crossings at rows 5, 15, 25 … (spacing 10) and on the horizontal edges,
    // then the unit regions.
    bool Units(const std::vector<std::vector<Node>>& contours, int spacing = 10) {
        e.m_nRefY = 5;
        std::vector<EnginePoint> pts = Outline(contours);
        return e.Guarded([&] {
            if (e.BuildScanCrossings(pts.data(), static_cast<int>(pts.size()), spacing) <= 0) e.Fail(10);
            e.m_nUnitCount = e.BuildUnitRegions();
            e.BuildNeighbourLists();
        });
    }
    int Level(int crossing) const { return e.m_pCrossings[crossing].y; }
    int X(int crossing) const { return e.m_pCrossings[crossing].x; }
    // Units as "x0-x1@yfirst..ylast" (outer ends of the first row).
    std::string Describe(int u) const {
        const UnitRegion& r = e.m_pUnits[u];
        return std::to_string(X(r.a0)) + "-" + std::to_string(X(r.b0)) + "@" + std::to_string(Level(r.a0)) + ".." +
               std::to_string(Level(r.a1));
    }
    int Find(const std::string& d) const {
        for (int u = 0; u < e.m_nUnitCount; ++u)
            if (Describe(u) == d) return u;
        return -1;
    }
    std::vector<int> Neighbours(int u) const {
        const UnitRegion& r = e.m_pUnits[u];
        return std::vector<int>(r.neighbours, r.neighbours + r.neighbourCount);
    }
};

// ---------------------------------------------------------------------------
// Unit regions

TEST(RegionFillUnits, ShapesSplitIntoBands) {
    struct Row {
        const char* name;
        std::vector<std::vector<Node>> contours;
        std::vector<std::string> units;  // "x0-x1@first..last"
    };
    const Row rows[] = {
        {"convex square", {Box(0, 0, 100, 100)}, {"0-100@0..100"}},
        {"square hole", {Box(0, 0, 100, 100), Box(40, 40, 60, 60)},
         {"0-100@0..40", "0-40@40..60", "60-100@40..60", "0-100@60..100"}},
        {"U opening upward",
         {{{0, 0}, {100, 0}, {100, 100}, {70, 100}, {70, 40}, {30, 40}, {30, 100}, {0, 100}}},
         {"0-100@0..40", "0-30@40..100", "70-100@40..100"}},
    };
    for (const Row& r : rows) {
        Engine run;
        ASSERT_TRUE(run.Units(r.contours)) << r.name << run.e.m_szError;
        ASSERT_EQ(run.e.m_nUnitCount, static_cast<int>(r.units.size())) << r.name;
        std::string all;
        for (int u = 0; u < run.e.m_nUnitCount; ++u) all += run.Describe(u) + " ";
        for (const std::string& d : r.units) EXPECT_GE(run.Find(d), 0) << r.name << " " << d << " in " << all;
    }
}

TEST(RegionFillUnits, HoleSidesTouchTheBandsBelowAndAbove) {
    Engine run;
    ASSERT_TRUE(run.Units({Box(0, 0, 100, 100), Box(40, 40, 60, 60)}));
    const int below = run.Find("0-100@0..40"), left = run.Find("0-40@40..60"), right = run.Find("60-100@40..60"),
              above = run.Find("0-100@60..100");
    auto sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(sorted(run.Neighbours(left)), sorted({below, above}));
    EXPECT_EQ(sorted(run.Neighbours(right)), sorted({below, above}));
    EXPECT_EQ(sorted(run.Neighbours(below)), sorted({left, right}));
    EXPECT_EQ(sorted(run.Neighbours(above)), sorted({left, right}));
    // Side 1: the neighbour begins where the unit ends.
    const UnitRegion& b = run.e.m_pUnits[below];
    for (int k = 0; k < b.neighbourCount; ++k) EXPECT_EQ(b.neighbourSides[k], 1);
    const UnitRegion& a = run.e.m_pUnits[above];
    for (int k = 0; k < a.neighbourCount; ++k) EXPECT_EQ(a.neighbourSides[k], 0);
}

TEST(RegionFillUnits, DuplicateRecordsLeaveOne) {
    Engine run;
    ASSERT_TRUE(run.Units({Box(0, 0, 100, 100)}));
    CRegionFillEngine& e = run.e;
    ASSERT_EQ(e.m_nUnitCount, 1);
    UnitRegion* extra = nullptr;
    ASSERT_TRUE(e.Guarded([&] { extra = static_cast<UnitRegion*>(e.Alloc(1, sizeof(UnitRegion))); }));
    ASSERT_EQ(extra, e.m_pUnits + 1);
    // Build again over a fresh array: two equal records follow each other.
    e.m_pUnits[1] = e.m_pUnits[0];
    void* top = e.GetTop();
    int n = 0;
    ASSERT_TRUE(e.Guarded([&] { n = e.RemoveDuplicateUnits(2); }));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(static_cast<char*>(top) - static_cast<char*>(e.GetTop()), static_cast<long>(sizeof(UnitRegion)));
}

TEST(RegionFillUnits, ExhaustedArenaFailsCleanly) {
    for (std::size_t size : {std::size_t(3000), std::size_t(6000), std::size_t(9000)}) {
        Engine run(size);
        EXPECT_FALSE(run.Units({Box(0, 0, 100, 1000), Box(40, 40, 60, 960)})) << size;
        EXPECT_TRUE(run.e.m_nExitCode == 1 || run.e.m_nExitCode == 2) << size << " " << run.e.m_nExitCode;
    }
}

}  // namespace
