#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enginetest_util.h"
#include "geometry/angles.h"
#include "geometry/polyline_engine.h"

namespace test_file_geometry_polyline_offset_test {

namespace {

using geomtest::Buffer;
using geomtest::P;

::testing::AssertionResult Is(const EnginePoint& p, int x, int y, int code = 0) {
    if (p.x == x && p.y == y && p.code == code) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ", code " << int(p.code)
                                         << ") instead of (" << x << ", " << y << ", code " << code << ")";
}

struct Offset {
    CPolylineEngine engine;
    Buffer buf;
    std::vector<EnginePoint> pts;
    int count = -1;
    EnginePoint* result = nullptr;

    std::vector<EnginePoint> Run(std::vector<EnginePoint> in, double d, int side, int bufBytes = -1) {
        engine.SetOffsetParams(d, side);
        result = engine.OffsetOutline(in.data(), static_cast<int>(in.size()), d, side, buf.data(),
                                      bufBytes < 0 ? buf.size() : bufBytes, count);
        pts.assign(result, result + (result ? count : 0));
        return pts;
    }
};

// True when two non-adjacent segments of the list cross properly.
bool SelfCrosses(const std::vector<EnginePoint>& v) {
    auto cross = [](const EnginePoint& a, const EnginePoint& b, const EnginePoint& c) {
        return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
    };
    for (std::size_t i = 0; i + 1 < v.size(); ++i) {
        for (std::size_t k = i + 2; k + 1 < v.size(); ++k) {
            const double d1 = cross(v[i], v[i + 1], v[k]), d2 = cross(v[i], v[i + 1], v[k + 1]);
            const double d3 = cross(v[k], v[k + 1], v[i]), d4 = cross(v[k], v[k + 1], v[i + 1]);
            if (d1 * d2 < 0 && d3 * d4 < 0) return true;
        }
    }
    return false;
}

bool Contains(const std::vector<EnginePoint>& v, int x, int y) {
    for (const EnginePoint& p : v)
        if (p.x == x && p.y == y) return true;
    return false;
}

// A straight run to the right followed by a small feature.
std::vector<EnginePoint> WithFeature(const std::vector<EnginePoint>& feature) {
    std::vector<EnginePoint> v;
    for (int x = 0; x < 100; x += 20) v.push_back(P(x, 0));
    v.insert(v.end(), feature.begin(), feature.end());
    return v;
}

}  // namespace

TEST(PolylineOffsetTest, StraightStretches) {
    Offset o;
    auto r = o.Run({P(0, 0), P(100, 0)}, 10, 0);
    ASSERT_EQ(o.count, 2);
    EXPECT_TRUE(Is(r[0], 0, -10));  // side 0 lies left of the direction: up on screen
    EXPECT_TRUE(Is(r[1], 100, -10));
    r = o.Run({P(0, 0), P(0, 100)}, 10, 1);
    ASSERT_EQ(o.count, 2);
    EXPECT_TRUE(Is(r[0], -10, 0));
    EXPECT_TRUE(Is(r[1], -10, 100));
    r = o.Run({P(0, 0), P(100, 0), P(200, 0)}, 10, 1);
    ASSERT_EQ(o.count, 3);
    EXPECT_TRUE(Is(r[0], 0, 10));
    EXPECT_TRUE(Is(r[1], 100, 10));
    EXPECT_TRUE(Is(r[2], 200, 10));
    EXPECT_EQ(o.result, o.buf.data());
}

TEST(PolylineOffsetTest, LineCorners) {
    CPolylineEngine e;
    EnginePoint out[3];
    // Outer corner: A, the mitre at d / sin(delta / 2) from the corner, B.
    const EnginePoint right[3] = {P(0, 0), P(100, 0), P(100, 100)};
    ASSERT_EQ(e.CornerLineLine(right, out, 10, 0), 3);
    EXPECT_TRUE(Is(out[0], 0, -10));
    EXPECT_TRUE(Is(out[1], 110, -10));
    EXPECT_TRUE(Is(out[2], 110, 100));
    const EnginePoint sharp[3] = {P(0, 0), P(1000, 0), P(0, 577)};
    ASSERT_EQ(e.CornerLineLine(sharp, out, 10, 0), 3);
    const double delta = InteriorAngle(0.0, AngleOfVectorD(-1000, -577, 0));
    EXPECT_NEAR(std::hypot(out[1].x - 1000.0, out[1].y), 10 / std::sin(delta / 2), 1.0);
    // Inner corners: a segment shorter than its reach gives way to the mitre.
    struct Inner {
        const char* name;
        EnginePoint in[3];
        int want[3][2];
    };
    const Inner inner[] = {
        {"both long", {P(0, 0), P(100, 0), P(100, 100)}, {{0, 10}, {90, 10}, {90, 100}}},
        {"first short", {P(0, 0), P(5, 0), P(5, 100)}, {{-5, 10}, {-5, 10}, {-5, 100}}},
        // len * tan(pi / 4) is the width itself: rounded through the angle it
        // falls short.
        {"first as long as the width", {P(0, 0), P(10, 0), P(10, 100)}, {{0, 10}, {0, 10}, {0, 100}}},
        {"second short", {P(0, 0), P(100, 0), P(100, 5)}, {{0, 10}, {90, 10}, {90, 10}}},
        {"both short", {P(0, 0), P(5, 0), P(5, 5)}, {{-5, 10}, {-5, 10}, {-5, 10}}},
    };
    for (const Inner& c : inner) {
        ASSERT_EQ(e.CornerLineLine(c.in, out, 10, 1), 3) << c.name;
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(Is(out[i], c.want[i][0], c.want[i][1])) << c.name << " point " << i;
    }
    // Reversal onto itself: the corner moves along the line.
    const EnginePoint back[3] = {P(0, 0), P(100, 0), P(50, 0)};
    ASSERT_EQ(e.CornerLineLine(back, out, 10, 0), 3);
    EXPECT_TRUE(Is(out[0], 0, -10));
    EXPECT_TRUE(Is(out[1], 90, 0));
    EXPECT_TRUE(Is(out[2], 50, 10));
}

TEST(PolylineOffsetTest, OuterCornerThroughTheOutline) {
    Offset o;
    auto r = o.Run({P(0, 0), P(100, 0), P(100, 100)}, 10, 0);
    ASSERT_EQ(o.count, 3);
    EXPECT_TRUE(Is(r[1], 110, -10));
}

TEST(PolylineOffsetTest, Arcs) {
    // Upper half circle of radius 100 round the origin, clockwise on screen.
    const std::vector<EnginePoint> arc = {P(-100, 0), P(0, -100, 2), P(100, 0)};
    Offset o;
    auto r = o.Run(arc, 10, 0);
    ASSERT_EQ(o.count, 3);
    EXPECT_TRUE(Is(r[0], -110, 0));
    EXPECT_TRUE(Is(r[1], 0, -110, 2));
    EXPECT_TRUE(Is(r[2], 110, 0));
    r = o.Run(arc, 10, 1);
    ASSERT_EQ(o.count, 3);
    EXPECT_TRUE(Is(r[1], 0, -90, 2));
    for (double d : {100.0, 150.0}) {
        r = o.Run(arc, d, 1);
        ASSERT_EQ(o.count, 1) << d;
        EXPECT_TRUE(Is(r[0], 0, 0));
    }
    // A segment running tangentially into the arc, offset outward.
    r = o.Run({P(-100, 200), P(-100, 0), P(0, -100, 2), P(100, 0)}, 10, 0);
    ASSERT_EQ(o.count, 4);
    EXPECT_TRUE(Is(r[0], -110, 200));
    EXPECT_TRUE(Is(r[1], -110, 0));
    EXPECT_EQ(r[2].code, 2);
    EXPECT_NEAR(std::hypot(r[2].x, r[2].y), 110, 1.0);
    EXPECT_TRUE(Is(r[3], 110, 0));
}

TEST(PolylineOffsetTest, DegenerateArcsFallBackToStraightCorners) {
    CPolylineEngine e;
    EnginePoint out[7];
    const EnginePoint line[3] = {P(0, 0), P(50, 0, 2), P(100, 0)};
    ASSERT_EQ(e.OffsetArcRun(line, out, 10, 0), 3);
    EXPECT_TRUE(Is(out[0], 0, -10));
    EXPECT_TRUE(Is(out[1], 50, -10));
    EXPECT_TRUE(Is(out[2], 100, -10));
    const EnginePoint lineArc[4] = {P(0, 100), P(0, 0), P(50, 0, 2), P(100, 0)};
    EXPECT_EQ(e.CornerLineArc(lineArc, out, 10, 0), 3);
    const EnginePoint arcs[5] = {P(0, 0), P(50, 0, 2), P(100, 0), P(150, 0, 2), P(200, 0)};
    EXPECT_EQ(e.CornerArcArc(arcs, out, 10, 0), 0);
}

TEST(PolylineOffsetTest, CircleCrossings) {
    CPolylineEngine e;
    double x1, y1, x2, y2;
    EXPECT_EQ(e.CircleCircleCross(0, 0, 10, 30, 0, 10, x1, y1, x2, y2), 0);
    EXPECT_EQ(e.CircleCircleCross(0, 0, 10, 20, 0, 10, x1, y1, x2, y2), 1);
    EXPECT_NEAR(x1, 10, 1e-9);
    EXPECT_EQ(e.CircleCircleCross(0, 0, 10, 0, 0, 10, x1, y1, x2, y2), 3);
    EXPECT_EQ(e.CircleCircleCross(0, 0, 10, 1, 0, 3, x1, y1, x2, y2), -1);
    EXPECT_EQ(e.CircleCircleCross(0, 0, -1, 1, 0, 3, x1, y1, x2, y2), 0);
    // Touching inside: the point lies on both circles whichever is larger.
    EXPECT_EQ(e.CircleCircleCross(0, 0, 10, 5, 0, 5, x1, y1, x2, y2), 1);
    EXPECT_NEAR(x1, 10, 1e-9);
    EXPECT_EQ(e.CircleCircleCross(5, 0, 5, 0, 0, 10, x1, y1, x2, y2), 1);
    EXPECT_NEAR(x1, 10, 1e-9);
    ASSERT_EQ(e.CircleCircleCross(0, 0, 5, 8, 0, 5, x1, y1, x2, y2), 2);
    EXPECT_NEAR(x1, 4, 1e-9);
    EXPECT_NEAR(x2, 4, 1e-9);
    EXPECT_NEAR(std::fabs(y1), 3, 1e-9);
    EXPECT_NEAR(y1, -y2, 1e-9);
    // Centre 1 between the foot of the chord and centre 2.
    ASSERT_EQ(e.CircleCircleCross(0, 0, 5, 3, 0, 7, x1, y1, x2, y2), 2);
    EXPECT_NEAR(std::hypot(x1, y1), 5, 1e-6);
    EXPECT_NEAR(std::hypot(x1 - 3, y1), 7, 1e-6);

    EXPECT_EQ(e.LineCircleCross(P(0, 20), P(10, 20), P(0, 0), 0, 0, 10, x1, y1, x2, y2), 0);
    EXPECT_EQ(e.LineCircleCross(P(0, 10), P(10, 10), P(0, 0), 0, 0, 10, x1, y1, x2, y2), 1);
    ASSERT_EQ(e.LineCircleCross(P(-20, 6), P(20, 6), P(-50, 0), 0, 0, 10, x1, y1, x2, y2), 2);
    EXPECT_NEAR(x1, -8, 1e-9);  // on the side of the reference point
    EXPECT_NEAR(x2, 8, 1e-9);
    EXPECT_EQ(e.LineCircleCross(P(3, 3), P(3, 3), P(0, 0), 0, 0, 10, x1, y1, x2, y2), 0);
}

TEST(PolylineOffsetTest, NoResultForBadArguments) {
    for (auto [d, side] : {std::pair{0.0, 0}, std::pair{-5.0, 1}, std::pair{10.0, 2}, std::pair{10.0, -1}}) {
        Offset o;
        o.Run({P(0, 0), P(100, 0), P(100, 100)}, d, side);
        EXPECT_EQ(o.result, nullptr);
        EXPECT_EQ(o.count, 0);
    }
    Offset o;
    o.Run({P(0, 0)}, 10, 0);
    EXPECT_EQ(o.result, nullptr);
    EXPECT_EQ(o.count, 0);
}

TEST(PolylineOffsetTest, SmallBufferEndsWithoutWritingBeyondIt) {
    std::vector<EnginePoint> in;
    for (int i = 0; i < 40; ++i) in.push_back(P(i * 100, (i % 2) * 100));
    // Room for the expanded input and a few output points only.
    const int bytes = static_cast<int>(in.size() + 5) * static_cast<int>(sizeof(EnginePoint));
    Offset o;
    std::fill(o.buf.storage.begin(), o.buf.storage.end(), 12345.0);
    o.Run(in, 10, 0, bytes);
    EXPECT_EQ(o.result, nullptr);
    EXPECT_EQ(o.count, 0);
    EXPECT_EQ(o.engine.m_nExitCode, 1);
    for (std::size_t i = (bytes + 7) / 8; i < o.buf.storage.size(); ++i) ASSERT_EQ(o.buf.storage[i], 12345.0) << i;
    // The same engine works again with enough room.
    o.Run(in, 10, 0);
    EXPECT_GT(o.count, 0);
}

TEST(PolylineOffsetTest, SegmentCrossing) {
    CPolylineEngine e;
    struct Case {
        EnginePoint a, b, c, d;
        int result;
    };
    const Case cases[] = {
        {P(0, 0), P(10, 0), P(10, 0), P(20, 0), 1},    // collinear, end to end
        {P(0, 0), P(10, 0), P(5, 0), P(20, 0), 2},     // collinear, overlapping
        {P(0, 0), P(10, 0), P(11, 0), P(20, 0), 0},    // collinear, apart
        {P(0, 0), P(0, 10), P(0, 10), P(0, 20), 1},    // vertical, end to end
        {P(0, 0), P(0, 10), P(0, 5), P(0, 20), 2},     // vertical, overlapping
        {P(0, 0), P(10, 0), P(0, 5), P(10, 5), 0},     // parallel
        {P(0, 0), P(10, 10), P(0, 10), P(10, 0), 1},   // crossing
        {P(0, 0), P(10, 10), P(20, 10), P(30, 0), 0},  // x ranges apart
        {P(0, 0), P(10, 10), P(5, 0), P(15, 2), 0},    // the lines cross outside
        {P(0, 0), P(10, 0), P(10, 0), P(10, 10), 1},   // meeting at an end
    };
    for (const Case& k : cases) {
        EnginePoint x, y;
        EXPECT_EQ(e.SegmentCrossing(k.a, k.b, k.c, k.d, x, y), k.result)
            << k.a.x << "," << k.a.y << " " << k.b.x << "," << k.b.y << " / " << k.c.x << "," << k.c.y << " "
            << k.d.x << "," << k.d.y;
    }
    EnginePoint x, y;
    ASSERT_EQ(e.SegmentCrossing(P(0, 0), P(10, 10), P(0, 10), P(10, 0), x, y), 1);
    EXPECT_TRUE(Is(x, 5, 5));
}

TEST(PolylineOffsetTest, FindCrossing) {
    CPolylineEngine e;
    const EnginePoint loop[] = {P(0, 0), P(100, 0), P(120, 0), P(120, -20), P(110, -20), P(110, 20), P(110, 60)};
    int j = 0;
    EnginePoint x;
    EXPECT_EQ(e.FindCrossing(loop, 5, j, 0, x), 0);
    EXPECT_EQ(j, 0);
    ASSERT_EQ(e.FindCrossing(loop, 6, j, 0, x), 1);  // segment 4-5 crosses segment 1-2
    EXPECT_EQ(j, 1);
    EXPECT_TRUE(Is(x, 110, 0));
    j = 0;
    ASSERT_EQ(e.FindCrossing(loop, 7, j, 5, x), 1);
    EXPECT_EQ(j, 1);
    const EnginePoint straight[] = {P(0, 0), P(10, 0), P(20, 0), P(30, 5), P(40, 0), P(50, 0), P(60, 0)};
    j = 0;
    EXPECT_EQ(e.FindCrossing(straight, 7, j, 0, x), 0);
    j = 0;
    EXPECT_EQ(e.FindCrossing(straight, 7, j, 3, x), 0);
}

TEST(PolylineOffsetTest, RemoveRepeatedPointsAndSpikes) {
    std::vector<EnginePoint> v = {P(0, 0), P(0, 0, 2), P(5, 5), P(5, 5), P(5, 5), P(0, 0)};
    int n = 0;
    RemoveRepeatedPoints(v.data(), static_cast<int>(v.size()), n);
    ASSERT_EQ(n, 3);
    EXPECT_TRUE(Is(v[0], 0, 0));
    EXPECT_TRUE(Is(v[1], 5, 5));
    EXPECT_TRUE(Is(v[2], 0, 0));

    CPolylineEngine e;
    std::vector<EnginePoint> two = {P(0, 0), P(10, 0)};
    e.RemoveSpikes(two.data(), 2, n);
    EXPECT_EQ(n, 2);
    // A near-reversal goes; straight runs and right angles stay.
    std::vector<EnginePoint> spike = {P(0, 0), P(100, 0), P(200, 0), P(100, 3), P(100, 100)};
    e.RemoveSpikes(spike.data(), 5, n);
    ASSERT_EQ(n, 4);
    EXPECT_TRUE(Is(spike[1], 100, 0));
    EXPECT_TRUE(Is(spike[2], 100, 3));
    // Next to an arc middle nothing is removed.
    std::vector<EnginePoint> arc = {P(0, 0), P(100, 0, 2), P(200, 0), P(100, 3), P(100, 100)};
    e.RemoveSpikes(arc.data(), 5, n);
    EXPECT_EQ(n, 5);
}

TEST(PolylineOffsetTest, InteriorAngle) {
    EXPECT_DOUBLE_EQ(InteriorAngle(1.0, 1.0), g_pi);
    EXPECT_NEAR(InteriorAngle(0.0, g_pi), 0.0, 1e-12);
    EXPECT_NEAR(InteriorAngle(0.0, g_pi / 2), g_pi / 2, 1e-12);
    EXPECT_NEAR(InteriorAngle(g_twoPi, g_pi / 2), g_pi / 2, 1e-12);
}

TEST(PolylineOffsetTest, SmallLoopsOfTheOffsetAreCut) {
    // A hook whose inner side is narrower than twice the distance: the
    // shifted outline loops where the input does not cross itself.
    const auto hook =
        WithFeature({P(100, 0), P(104, 0), P(104, -4), P(106, -4), P(106, 4), P(106, 100), P(106, 200)});
    Offset o;
    auto r = o.Run(hook, 2, 1);
    ASSERT_GT(o.count, 0);
    EXPECT_FALSE(SelfCrosses(r));
    EXPECT_TRUE(Contains(r, 104, 200));
    for (const EnginePoint& p : r) EXPECT_GT(p.y, 0) << p.x;
    // A curl of the input itself crossing near the corner: the loop stays.
    const auto curl =
        WithFeature({P(100, 0), P(104, 0), P(104, -4), P(102, -4), P(102, 4), P(102, 100), P(102, 200)});
    r = o.Run(curl, 2, 1);
    ASSERT_GT(o.count, 0);
    EXPECT_TRUE(Contains(r, 106, -6));
    EXPECT_TRUE(Contains(r, 100, -6));
    for (const EnginePoint& p : r) EXPECT_TRUE(p.code == 0 || p.code == 2);
}

TEST(PolylineOffsetTest, RemoveLoopsFarIntoTheList) {
    // 300 points along x with two small crossing loops starting near
    // indices 130 and 270, beyond what a byte could index.
    std::vector<EnginePoint> v;
    auto loopAt = [&](int x0, int y0) {
        v.push_back(P(x0 + 20, y0));
        v.push_back(P(x0 + 20, y0 - 10));
        v.push_back(P(x0 + 10, y0 - 10));
        v.push_back(P(x0 + 10, y0 + 10));
    };
    for (int i = 0; i < 130; ++i) v.push_back(P(i * 10, 0));
    loopAt(1290, 0);
    while (v.size() < 270) v.push_back(P(static_cast<int>(v.size()) * 10, 10));
    loopAt(2690, 10);
    while (v.size() < 300) v.push_back(P(static_cast<int>(v.size()) * 10, 20));
    ASSERT_EQ(v.size(), 300u);
    ASSERT_TRUE(SelfCrosses(v));
    CPolylineEngine e;
    std::vector<int> links(v.size());
    int n = 0;
    e.RemoveLoops(v.data(), 300, n, links.data());
    v.resize(n);
    EXPECT_EQ(n, 296);
    EXPECT_FALSE(SelfCrosses(v));
    EXPECT_FALSE(Contains(v, 1300, -10));
    EXPECT_FALSE(Contains(v, 2700, 0));
    // Each loop is cut at its crossing point: (1300, 0) and (2700, 10).
    for (int i = 0; i < n; ++i) {
        if (v[i].x == 1290 && v[i].y == 0) {
            ASSERT_LT(i + 2, n);
            EXPECT_TRUE(Is(v[i + 1], 1300, 0));
            EXPECT_TRUE(Is(v[i + 2], 1300, 10));
        }
    }
    EXPECT_TRUE(Contains(v, 1300, 0));
    EXPECT_TRUE(Contains(v, 2700, 10));
    EXPECT_TRUE(Contains(v, 2700, 20));
    for (const EnginePoint& p : v) EXPECT_EQ(p.code, 0);
}

TEST(PolylineOffsetTest, RemoveLoopsKeepsSomeLoops) {
    CPolylineEngine e;
    int links[8];
    int n = 0;
    // The loop starts at point 1: nothing is deleted.
    std::vector<EnginePoint> first = {P(0, 0), P(20, 0), P(20, -10), P(10, -10), P(10, 10), P(10, 20), P(10, 30)};
    e.RemoveLoops(first.data(), 7, n, links);
    EXPECT_EQ(n, 7);
    std::vector<EnginePoint> later = {P(-20, 0), P(-10, 0), P(0, 0),   P(20, 0),
                                      P(20, -10), P(10, -10), P(10, 10), P(10, 30)};
    e.RemoveLoops(later.data(), 8, n, links);
    ASSERT_EQ(n, 6);
    EXPECT_TRUE(Is(later[2], 0, 0));
    EXPECT_TRUE(Is(later[3], 10, 0));  // the crossing point
    EXPECT_TRUE(Is(later[4], 10, 10));
    // A loop through an arc middle stays.
    std::vector<EnginePoint> arc = {P(-20, 0),     P(-10, 0),  P(0, 0),   P(20, 0),
                                    P(20, -10, 2), P(10, -10), P(10, 10), P(10, 30)};
    e.RemoveLoops(arc.data(), 8, n, links);
    EXPECT_EQ(n, 8);
    // A keep mark at the loop's end keeps it and is cleared.
    std::vector<EnginePoint> kept = {P(-20, 0),  P(-10, 0),  P(0, 0),      P(20, 0),
                                     P(20, -10), P(10, -10), P(10, 10, 4), P(10, 30)};
    e.RemoveLoops(kept.data(), 8, n, links);
    EXPECT_EQ(n, 8);
    EXPECT_EQ(kept[6].code, 0);
}

namespace {

// A run along the x axis crossed back by a zigzag, `crossings` times: the
// zigzag's segments cross the run's segments in reverse order, so the loops
// they close nest inside each other, `crossings` - 1 deep inside the outer one.
std::vector<EnginePoint> NestedLoops(int crossings) {
    std::vector<EnginePoint> v = {P(-30, 0), P(-20, 0), P(-10, 0)};
    for (int i = 0; i <= crossings; ++i) v.push_back(P(10 * i, 0));
    v.push_back(P(10 * crossings + 10, 0));
    v.push_back(P(10 * crossings + 10, 10));
    int y = 5;
    for (int i = crossings; i >= 0; --i, y = -y) v.push_back(P(10 * i, y));
    v.push_back(P(0, 4 * -y));
    return v;
}

}  // namespace

TEST(PolylineOffsetTest, RemoveLoopsByNestingDepth) {
    // Depths 1 and 3 (and deeper than 4) keep every loop; depths 2 and 4 cut
    // the innermost loop at its crossing, so the connector of the run and the
    // zigzag goes.
    struct Row {
        int crossings;
        bool innermostCut;
    };
    const Row rows[] = {{2, false}, {3, true}, {4, false}, {5, true}, {6, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "depth " << row.crossings - 1);
        std::vector<EnginePoint> v = NestedLoops(row.crossings);
        const int count = static_cast<int>(v.size());
        CPolylineEngine e;
        std::vector<int> links(v.size());
        int n = 0;
        e.RemoveLoops(v.data(), count, n, links.data());
        v.resize(n);
        const int end = 10 * row.crossings;
        EXPECT_EQ(n, row.innermostCut ? count - 3 : count);
        EXPECT_NE(Contains(v, end + 10, 10), row.innermostCut);
        EXPECT_EQ(Contains(v, end - 5, 0), row.innermostCut);
        // The innermost loop's start point becomes its crossing point.
        EXPECT_NE(Contains(v, end, 0), row.innermostCut);
    }
}

TEST(PolylineOffsetTest, ArcThatVanishesBetweenTwoSegments) {
    // Side 0 runs inside the arc (centre (10, 0), radius 10) and the offset
    // is a hair below the radius: the segment-to-arc corner ends at the
    // centre (its degenerate state), while the reversed construction of the
    // arc-to-segment corner, run with the opposite side, does not see the
    // radius as zero. The state the first corner left tells the second that
    // the output ends at the centre, so nothing before it is dropped: the
    // outline runs as two well-formed arcs through the centre.
    const std::vector<EnginePoint> path = {P(-50, 0), P(0, 0), P(10, 10, 2), P(20, 0), P(70, 0)};
    Offset o;
    const auto r = o.Run(path, 10.0 - 1e-7, 0);
    ASSERT_EQ(o.count, 7);
    const int want[7][3] = {{-50, -10, 0}, {0, -10, 0}, {7, -7, 2}, {10, 0, 0}, {13, -7, 2}, {20, -10, 0}, {70, -10, 0}};
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(Is(r[i], want[i][0], want[i][1], want[i][2])) << i;
    // Every arc middle sits between two ordinary points.
    for (int i = 1; i + 1 < o.count; ++i) {
        if (r[i].code == 2) {
            EXPECT_TRUE(r[i - 1].code == 0 && r[i + 1].code == 0) << i;
        }
    }
}

TEST(PolylineOffsetTest, ScallopsOffsetOutwardJoinAboveTheirCusp) {
    // Two semicircular humps of radius 100 meeting at (100, 0). Shifted
    // outward by 10, their circles cross at (100, -45.8) above the cusp and
    // at (100, 45.8) below it; the join belongs above, next to the ends of
    // the arcs, wherever the computed centres put the end angle (just above
    // 0 or just below 2*pi).
    const std::vector<EnginePoint> left = {P(-100, 0), P(0, -100, 2), P(100, 0), P(200, -100, 2), P(300, 0)};
    const std::vector<EnginePoint> right(left.rbegin(), left.rend());
    const int want[5][3] = {{-110, 0, 0}, {0, -110, 2}, {100, -46, 0}, {200, -110, 2}, {310, 0, 0}};
    struct Case {
        const std::vector<EnginePoint>* path;
        int side;
        bool reversed;
    };
    for (const Case& k : {Case{&left, 0, false}, Case{&right, 1, true}}) {
        CPolylineEngine e;
        EnginePoint out[8];
        ASSERT_EQ(e.CornerArcArc(k.path->data(), out, 10, k.side), 5) << k.side;
        for (int i = 0; i < 5; ++i) {
            const int* w = want[k.reversed ? 4 - i : i];
            EXPECT_TRUE(Is(out[i], w[0], w[1], w[2])) << "corner, side " << k.side << ", point " << i;
        }
        Offset o;
        const auto r = o.Run(*k.path, 10, k.side);
        ASSERT_EQ(o.count, 5) << k.side;
        for (int i = 0; i < 5; ++i) {
            const int* w = want[k.reversed ? 4 - i : i];
            EXPECT_TRUE(Is(r[i], w[0], w[1], w[2])) << "outline, side " << k.side << ", point " << i;
        }
    }
    // A second hump taller than a half circle: its offset circle crosses the
    // first one above the cusp (the join) and below the end of the first arc.
    {
        Offset o;
        const auto r = o.Run({P(-100, 0), P(0, -100, 2), P(100, 0), P(150, -87, 2), P(250, 0)}, 10, 0);
        ASSERT_EQ(o.count, 5);
        EXPECT_EQ(r[2].code, 0);
        EXPECT_LT(r[2].y, -40) << r[2].x << ", " << r[2].y;
        EXPECT_NEAR(std::hypot(r[2].x, r[2].y), 110, 1.0);
    }
    // The order of two crossings on a circle does not depend on whether an
    // angle near 0 is written as 0 or as 2*pi.
    CPolylineEngine e;
    for (double end : {0.0, g_twoPi - 1e-12, 1e-12}) {
        double x1 = 100, y1 = 45.8, x2 = 100, y2 = -45.8;
        e.OrderArcCrossings(0, 0, g_pi, g_pi / 2.0, end, x1, y1, x2, y2);
        EXPECT_DOUBLE_EQ(y1, -45.8) << end;
        EXPECT_DOUBLE_EQ(y2, 45.8) << end;
    }
}

TEST(PolylineOffsetTest, EmptyCleanedOutputIsTheBufferWithNoPoints) {
    // An inner corner whose reach along the first segment equals the
    // distance exactly gives no points; the answer is still the buffer.
    const std::vector<EnginePoint> path = {P(0, 0), P(10, 0), P(10, 20)};
    const double delta = InteriorAngle(AngleOfVectorD(10, 0, 0), AngleOfVectorD(0, -20, 0));
    const double d = 10.0 * std::tan(delta / 2.0);
    Offset o;
    o.Run(path, d, 1);
    EXPECT_EQ(o.count, 0);
    EXPECT_EQ(o.result, o.buf.data());
}

}  // namespace test_file_geometry_polyline_offset_test
