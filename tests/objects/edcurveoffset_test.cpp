// The offset computation: moved segments, corners, arcs collapsing, loop
// cuts, the circle meetings and the joins with arcs and their join states.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/memarena.h"
#include "foundation/settings.h"
#include "objects/curves/edcurve.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_edcurveoffset_test {

namespace {

class EdCurveOffset : public WithWorkBuffer {};

// A source point of a table row. Code 0 is the end of a segment and code 2 the middle of an arc
// between its neighbours: (500, 0), (300, 400), (0, 500) lie on the circle of radius 500 about the
// origin.
struct P {
    int x, y, code;
};

// The code is narrowed to a byte and the last constructor argument is fixed at 0, so a row can't
// set it.
std::vector<EnginePoint> Points(std::initializer_list<P> pts) {
    std::vector<EnginePoint> v;
    for (const P& p : pts) v.emplace_back(p.x, p.y, static_cast<BYTE>(p.code), 0);
    return v;
}

using XY = std::vector<std::pair<int, int>>;

// Drops the node codes, so comparisons made through it see positions only. With n = 0 the pointer
// is not read.
XY Xy(const EnginePoint* p, int n) {
    XY out;
    for (int i = 0; i < n; ++i) out.emplace_back(p[i].x, p[i].y);
    return out;
}

// The offset of pts at width w on side s; empty when nothing was made.
XY Offset(std::vector<EnginePoint> pts, double w, int side, int* outCount = nullptr) {
    // The arena takes its memory from room, so room has to outlive it, and the points are copied
    // into an XY before both go out of scope on return.
    std::vector<char> room(256 * 1024);
    CMemArena arena;
    arena.Init(room.data(), room.size());
    CEdCurve c;
    int n = 0;
    const EnginePoint* out = c.OffsetPolyline(pts.data(), static_cast<int>(pts.size()), w, side, arena, n);
    // Written on failure too, when out is null.
    if (outCount) *outCount = n;
    return out ? Xy(out, n) : XY{};
}

// True only for a proper crossing: the ends of each segment must lie strictly on opposite sides of
// the other. A shared end point or an overlap on one line makes a product 0 and does not count.
// For (0, 0)-(10, 0) and (5, -5)-(5, 5) the products are -50 * 50 and 50 * -50, so they cross.
bool SegmentsCross(const std::pair<int, int>& a, const std::pair<int, int>& b, const std::pair<int, int>& c,
                   const std::pair<int, int>& d) {
    auto cross = [](const std::pair<int, int>& o, const std::pair<int, int>& p, const std::pair<int, int>& q) {
        // The first factor is a double, so the product of two large coordinate differences can't
        // overflow an int.
        return double(p.first - o.first) * (q.second - o.second) - double(p.second - o.second) * (q.first - o.first);
    };
    return cross(a, b, c) * cross(a, b, d) < 0 && cross(c, d, a) * cross(c, d, b) < 0;
}

bool CrossesItself(const XY& p) {
    // Neighbouring segments share a point, so the inner loop starts two further on. Writing the
    // bound as i + 1 < size keeps an empty polyline from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < p.size(); ++i)
        for (size_t j = i + 2; j + 1 < p.size(); ++j)
            if (SegmentsCross(p[i], p[i + 1], p[j], p[j + 1])) return true;
    return false;
}

}  // namespace

TEST_F(EdCurveOffset, StraightAndCorneredSources) {
    struct Row {
        const char* name;
        std::vector<EnginePoint> pts;
        double w;
        int side;
        XY want;
    };
    // Side 0 moves a segment with direction (dx, dy) along (dy, -dx): down goes to +x, right goes
    // to -y. A corner is where the two moved lines meet. At width 1500 the lines y = 1500 and x =
    // -500 meet outside both moved segments, so one point remains. A negative width gives the same
    // points as its absolute value. The arc scales about its centre: radius 500 to 600 takes (300,
    // 400) to (360, 480), while 600 inwards exceeds the radius and leaves the centre.
    const Row rows[] = {
        {"down, first side", Points({{0, 0, 0}, {0, 800, 0}}), 50.0, 0, {{50, 0}, {50, 800}}},
        {"down, second side", Points({{0, 0, 0}, {0, 800, 0}}), 50.0, 1, {{-50, 0}, {-50, 800}}},
        {"right, first side", Points({{0, 0, 0}, {1000, 0, 0}}), 100.0, 0, {{0, -100}, {1000, -100}}},
        {"L outer mitre", Points({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}), 100.0, 0,
         {{0, -100}, {1100, -100}, {1100, 1000}}},
        {"L inner corner", Points({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}), 100.0, 1,
         {{0, 100}, {900, 100}, {900, 1000}}},
        {"L corner past both segments", Points({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}), 1500.0, 1,
         {{-500, 1500}}},
        {"negative width on the asked side", Points({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}}), -100.0, 0,
         {{0, -100}, {1100, -100}, {1100, 1000}}},
        {"arc collapsing to its centre", Points({{500, 0, 0}, {300, 400, 2}, {0, 500, 0}}), 600.0, 1, {{0, 0}}},
        {"arc moved outward", Points({{500, 0, 0}, {300, 400, 2}, {0, 500, 0}}), 100.0, 0,
         {{600, 0}, {360, 480}, {0, 600}}},
    };
    for (const Row& r : rows) EXPECT_EQ(r.want, Offset(r.pts, r.w, r.side)) << r.name;
}

TEST_F(EdCurveOffset, FailureGivesNothing) {
    // One point makes no segment, and 2 is not one of the sides 0 and 1; both end in an empty list
    // rather than an exception.
    EXPECT_TRUE(Offset(Points({{0, 0, 0}}), 100.0, 0).empty());
    EXPECT_TRUE(Offset(Points({{0, 0, 0}, {100, 0, 0}}), 100.0, 2).empty());
    // An arena too small for the output jumps back.
    std::vector<EnginePoint> pts = Points({{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}});
    // Space for five points in total. Running out surfaces as a CMemArenaJump exception, not as
    // the null result that Offset turns into an empty list, so callers of OffsetPolyline have two
    // kinds of failure to handle.
    std::vector<char> room(5 * sizeof(EnginePoint));
    CMemArena arena;
    arena.Init(room.data(), room.size());
    CEdCurve c;
    int n = 0;
    EXPECT_THROW(c.OffsetPolyline(pts.data(), 4, 50.0, 0, arena, n), CMemArenaJump);
}

TEST_F(EdCurveOffset, WidthZeroGivesTheFlattenedSource) {
    CEdCurve c;
    FillNodes(c, {{0, 0, 0}, {400, 0, 0}, {600, 300, 2}, {900, 0, 0}, {1200, 200, 1}, {1500, 0, 0}});
    c.m_nSideMode = 1;
    c.m_dWidth1 = 0.0;
    ASSERT_TRUE(c.Regenerate());
    int n = 0;
    // The expected points come from flattening the same node list, head to tail, at
    // m_nCurveDispTol. The comparison is exact, so flattening at another tolerance inside
    // Regenerate can break it by changing the number of points.
    const EnginePoint* flat = CurveNodesToPointsEx(&c.m_nodes, c.m_nodes.GetHeadPosition(),
                                                   c.m_nodes.GetTailPosition(), m_nCurveDispTol, FALSE, &n,
                                                   nullptr, 0, nullptr, FALSE);
    ASSERT_NE(nullptr, flat);
    const XY want = Xy(flat, n);
    EXPECT_EQ(want, Positions(c.m_Side1));
}

TEST_F(EdCurveOffset, FailedRegenerationEmptiesBothResults) {
    CEdCurve c;
    FillNodes(c, {{0, 0, 0}, {1000, 0, 0}});
    ASSERT_TRUE(c.Regenerate());
    // Shows that the first run filled a result; without it the emptiness checks below could pass
    // on a curve that never had one.
    EXPECT_EQ(2, c.m_Side2.GetNodeCount());
    c.m_nodes.RemoveTail();  // one node: no segment
    EXPECT_FALSE(c.Regenerate());
    EXPECT_TRUE(c.m_Side1.m_nodes.IsEmpty());
    EXPECT_TRUE(c.m_Side2.m_nodes.IsEmpty());

    // Replaces the global work buffer with an empty one, so this part must stay last: whatever
    // follows it in the test runs without a buffer.
    g_mainWorkBuffer = MainFrameBuffer{};
    CEdCurve noBuffer;
    FillNodes(noBuffer, {{0, 0, 0}, {1000, 0, 0}});
    EXPECT_FALSE(noBuffer.Regenerate());
}

TEST_F(EdCurveOffset, ShortOffsetLoopIsCutAndASourceLoopStays) {
    // A notch 40 wide and 300 deep: offset by 100 towards the notch's open
    // side the two walls' offsets cross and make a small loop.
    const std::vector<EnginePoint> notch = Points({{0, 0, 0}, {1000, 0, 0}, {1000, 300, 0}, {1040, 300, 0},
                                                   {1040, 0, 0}, {2000, 0, 0}, {2000, 600, 0}});
    const XY cut = Offset(notch, 100.0, 1);
    // An empty polyline has no crossings, so the next check would pass without proving anything.
    ASSERT_FALSE(cut.empty());
    EXPECT_FALSE(CrossesItself(cut));

    // A source that crosses itself: the crossing stays in its offset.
    const std::vector<EnginePoint> figure = Points({{0, 0, 0}, {3000, 0, 0}, {3000, 2000, 0}, {1500, 2000, 0},
                                                    {1500, -1500, 0}, {1000, -1500, 0}});
    // The leg going up x = 1500 crosses the first segment at (1500, 0). Moved by 50 to side 0 they
    // become x = 1450 and y = -50 and still cross, now at (1450, -50).
    const XY kept = Offset(figure, 50.0, 0);
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(CrossesItself(kept));
}

// ---- circle meetings and joins with arcs ----------------------------------------------------

TEST(EdCurveCircles, MeetingsOfTwoCircles) {
    struct Row {
        const char* name;
        DPoint c1;
        double r1;
        DPoint c2;
        double r2;
        int want;
    };
    // The result is the number of meeting points, with 3 for one and the same circle and -1 for a
    // circle inside the other. The centre distance decides: 200 equals 100 + 100 and touches, 150
    // is less and gives two points, 250 is more and gives none, and 100 + 50 is less than 200, so
    // the small circle is inside.
    const Row rows[] = {
        {"touching", {0, 0}, 100, {200, 0}, 100, 1},   {"two points", {0, 0}, 100, {150, 0}, 100, 2},
        {"apart", {0, 0}, 100, {250, 0}, 100, 0},      {"same circle", {50, 50}, 100, {50, 50}, 100, 3},
        {"inside", {0, 0}, 200, {100, 0}, 50, -1},
    };
    for (const Row& r : rows) {
        DPoint x1{}, x2{};
        EXPECT_EQ(r.want, CircleCircleIntersect(r.c1, r.r1, r.c2, r.r2, x1, x2)) << r.name;
    }
    DPoint x1{}, x2{};
    // An assertion, because x1 is worth checking only when a meeting was found.
    ASSERT_EQ(1, CircleCircleIntersect({0, 0}, 100, {200, 0}, 100, x1, x2));
    EXPECT_NEAR(100.0, x1.x, 1e-9);
    EXPECT_NEAR(0.0, x1.y, 1e-9);
}

TEST(EdCurveCircles, LineTouchingWithinTwoUnitsGivesTheFoot) {
    DPoint x1{}, x2{};
    // The line passes 2 units outside the circle and still counts as touching. The point returned
    // is the foot of the perpendicular from the centre, (0, 5002), which is not on the circle
    // itself. At 5003 the gap of 3 is too much, although a thousandth of the radius would be 5.
    EXPECT_EQ(1, LineCircleIntersect({-9000, 5002}, {9000, 5002}, {0, 0}, 5000.0, x1, x2));
    EXPECT_NEAR(0.0, x1.x, 1e-9);
    EXPECT_NEAR(5002.0, x1.y, 1e-9);
    EXPECT_EQ(0, LineCircleIntersect({-9000, 5003}, {9000, 5003}, {0, 0}, 5000.0, x1, x2));
    // A small circle allows only a thousandth of its radius.
    EXPECT_EQ(0, LineCircleIntersect({-1000, 101}, {1000, 101}, {0, 0}, 100.0, x1, x2));
    ASSERT_EQ(2, LineCircleIntersect({-1000, 0}, {1000, 0}, {0, 0}, 100.0, x1, x2));
    EXPECT_NEAR(100.0, x1.x, 1e-9);  // on the side of the line's end
}

TEST_F(EdCurveOffset, LineIntoAQuarterArcTowardsItsCentre) {
    // (-1000, 0) -> (0, 0), then a quarter arc of radius 500 round (0, 500)
    // turning towards the second side.
    const std::vector<EnginePoint> pts = Points({{-1000, 0, 0}, {0, 0, 0}, {300, 100, 2}, {500, 500, 0}});
    struct Row {
        const char* name;
        double w;
        int count;
        int state;
    };
    // The moved line is y = w and the arc's radius becomes 500 - w. At 100 the line touches the
    // circle of radius 400 at (0, 100). At 500 the radius is 0 and the line runs through the
    // centre. At 600 the arc is gone and the result is one point shorter.
    const Row rows[] = {
        {"meets the shrunken circle", 100.0, 4, 0},
        {"shrinks to its centre", 500.0, 4, 32},
        {"collapses", 600.0, 3, 31},
    };
    for (const Row& r : rows) {
        // A new curve for each row keeps a join state set by one row from reaching the next.
        CEdCurve c;
        EnginePoint out[7];
        EXPECT_EQ(r.count, c.JoinLineArc(pts.data(), out, r.w, 1)) << r.name;
        EXPECT_EQ(r.state, c.m_nJoinState) << r.name;
        // out[1] is the joint, which must lie on the shrunken circle of radius 400 about (0, 500);
        // one unit is allowed for integer coordinates. In the other states the last point is the
        // centre.
        if (r.state == 0) EXPECT_NEAR(400.0, std::hypot(out[1].x - 0.0, out[1].y - 500.0), 1.0) << r.name;
        else EXPECT_EQ(std::make_pair(0, 500), std::make_pair(out[r.count - 1].x, out[r.count - 1].y)) << r.name;
    }
}

TEST_F(EdCurveOffset, ArcPairsJoinByMeetingOrCornerArc) {
    // An S-bend: right-turning arc then left-turning arc; their moved
    // circles miss on the outer side, so a corner arc joins them.
    const std::vector<EnginePoint> s = Points({{0, 0, 0}, {300, 100, 2}, {500, 500, 0}, {700, 900, 2}, {1000, 1000, 0}});
    CEdCurve c;
    // Seven is the largest count expected from a join here: three arcs in a row, each adding a
    // middle and an end to the first point.
    EnginePoint out[7];
    const int n = c.JoinArcArc(s.data(), out, 50.0, 0);
    // Five points are two arcs sharing a joint; a corner arc between them adds its own middle and
    // end.
    EXPECT_TRUE(n == 5 || n == 7);
    EXPECT_EQ(2, out[1].code);
    // Two right-turning arcs offset away from their centres.
    const std::vector<EnginePoint> rr = Points({{500, 0, 0}, {300, 400, 2}, {0, 500, 0}, {-300, 400, 2}, {-500, 0, 0}});
    // Both arcs lie on the circle of radius 500 about the origin, so moved out by 100 they run
    // from (600, 0) to (-600, 0).
    EXPECT_EQ(5, c.JoinArcArc(rr.data(), out, 100.0, 0));
    EXPECT_EQ(std::make_pair(600, 0), std::make_pair(out[0].x, out[0].y));
    EXPECT_EQ(std::make_pair(-600, 0), std::make_pair(out[4].x, out[4].y));
    // Offset towards both centres beyond both radii: both collapse.
    c.m_nJoinState = 0;
    EXPECT_EQ(3, c.JoinArcArc(rr.data(), out, 700.0, 1));
    EXPECT_EQ(10, c.m_nJoinState);
    // A whole source of arcs keeps its arc middles.
    const XY both = Offset(rr, 100.0, 0);
    ASSERT_EQ(5u, both.size());
    // Index 2 is the joint between the middles at 1 and 3: (0, 500) moved out to radius 600.
    EXPECT_EQ(std::make_pair(0, 600), both[2]);
}

}  // namespace test_file_objects_edcurveoffset_test
