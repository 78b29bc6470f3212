/*
 * Tests the outline geometry helpers: splitting a node run into pieces, cleaning up malformed
 * nodes, computing bounds of curves and point arrays, and the same work on a CurveNodeList. Node
 * codes select the piece, with 0 a line, 1 a smooth run, 2 an arc middle, 3 a quadratic and 4 a
 * cubic control point; 255 is the answer when no well-formed piece starts at the given node. The
 * last test also copies nodes into a CMemArena from both of its ends.
 */
#include <gtest/gtest.h>

#include <vector>
#include "foundation/memarena.h"
#include "foundation/viewmapping.h"
#include "geometry/outline.h"

namespace test_file_geometry_outline_test {

namespace {
std::vector<CurveNode> Nodes(std::initializer_list<std::array<int, 3>> v) {
    std::vector<CurveNode> out;
    for (const auto& a : v) out.emplace_back(a[0], a[1], BYTE(a[2]), BYTE(0));
    return out;
}
}  // namespace

TEST(NextOutlinePiece, Kinds) {
    struct Case { std::vector<int> kinds; int start; int kind; int end; };
    const Case cases[] = {
        {{0, 0, 0}, 2, 255, 2},        // at the last index
        {{0, 0, 0}, 0, 0, 1},
        {{0, 1, 1, 0}, 0, 1, 3},       // smooth run ending on a line node
        {{0, 1, 1, 1}, 0, 255, 3},     // run to the end without a line node
        {{0, 1, 2, 0}, 0, 255, 1},     // run followed by a foreign kind
        {{0, 2, 0}, 0, 2, 2},          // arc
        {{0, 2, 1, 0}, 0, 255, 1},     // arc middle not followed by its end
        {{0, 3, 3, 3}, 0, 3, 3},       // quadratic chain to the last node
        {{0, 3, 3, 0}, 0, 255, 3},
        {{0, 4, 4, 0}, 0, 4, 3},       // cubic
        {{0, 4, 4}, 0, 255, 1},        // too short for a cubic
        {{0, 7, 0}, 0, 255, 1},
    };
    for (const Case& c : cases) {
        std::vector<CurveNode> n;
        for (int k : c.kinds) n.emplace_back(n.size() * 10, 0, BYTE(k), BYTE(0));
        int end = -1;
        EXPECT_EQ(NextOutlinePiece(n.data(), int(n.size()), c.start, end), c.kind) << ::testing::PrintToString(c.kinds);
        EXPECT_EQ(end, c.end) << ::testing::PrintToString(c.kinds);
    }
}

TEST(NormalizeOutlineNodes, TrimsRepeatsAndMalformedPieces) {
    auto same = Nodes({{5, 5, 2}, {5, 5, 1}, {5, 5, 3}});
    CurveNode* p = same.data();
    int n = 3;
    NormalizeOutlineNodes(p, n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(p[0].code, 0);

    auto lead = Nodes({{0, 0, 0}, {0, 0, 0}, {10, 0, 2}, {20, 0, 1}, {30, 0, 0}, {30, 0, 0}});
    p = lead.data();
    n = 6;
    NormalizeOutlineNodes(p, n);
    // The repeat at the front goes by moving p one node forward, the one at the back by lowering
    // n, so 6 becomes 4. The vector still owns the storage and has to outlive p.
    EXPECT_EQ(p, lead.data() + 1);
    ASSERT_EQ(n, 4);
    // The arc middle without its end became a line node; the smooth run after
    // it is well formed and stays.
    const int kinds[4] = {0, 0, 1, 0};
    for (int i = 0; i < n; ++i) EXPECT_EQ(p[i].code, kinds[i]) << i;

    auto good = Nodes({{0, 0, 4}, {10, 0, 2}, {20, 5, 0}, {30, 0, 1}});
    p = good.data();
    n = 4;
    NormalizeOutlineNodes(p, n);
    // The codes on the first and last node become 0, while the arc middle between two neighbours
    // keeps its 2.
    EXPECT_EQ(p[0].code, 0);
    EXPECT_EQ(p[1].code, 2);
    EXPECT_EQ(p[3].code, 0);
}

TEST(Bounds, QuadraticCubicAndArc) {
    RECT r;
    // At t = 1/2 the curve reaches (0 + 2 * 10 + 0) / 4 = 5, half the height of the control point.
    QuadBezierBounds({0, 0}, {5, 10}, {10, 0}, r);
    EXPECT_EQ(CRect(r), CRect(0, 0, 10, 5));
    QuadBezierBounds(0, 0, 5, -10, 10, 0, r);
    EXPECT_EQ(CRect(r), CRect(0, -5, 10, 0));

    CubicBezierBounds({0, 0}, {0, 100}, {100, 100}, {100, 0}, r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.top, 0);
    EXPECT_NEAR(r.bottom, 75, 1);

    // The points lie on a circle of radius 10 about the origin, and the middle one chooses the
    // half: through (0, -10) the box reaches -10, through (0, 10) it reaches 10. Collinear points
    // return 0 and still fill the box.
    EXPECT_EQ(Arc3Bounds({10, 0}, {0, -10}, {-10, 0}, r), 1);
    EXPECT_EQ(CRect(r), CRect(-10, -10, 10, 0));
    EXPECT_EQ(Arc3Bounds({10, 0}, {0, 10}, {-10, 0}, r), 1);
    EXPECT_EQ(CRect(r), CRect(-10, 0, 10, 10));
    EXPECT_EQ(Arc3Bounds({0, 0}, {5, 5}, {10, 10}, r), 0);
    EXPECT_EQ(CRect(r), CRect(0, 0, 10, 10));
    // Both ends in one quadrant, the arc going the long way round.
    EXPECT_EQ(Arc3Bounds({10, -1}, {-10, 0}, {1, -10}, r), 1);
    EXPECT_NEAR(r.left, -10, 1);
    EXPECT_NEAR(r.bottom, 10, 1);

    int mn, mx;
    CubicRangeOnUnit(0, 0, 0, 42, mn, mx);
    EXPECT_EQ(mn, 42);
    EXPECT_EQ(mx, 42);
    CubicRangeOnUnit(0, 0, 100, 0, mn, mx);  // 100·t on [0, 1]
    EXPECT_LT(mn, 5);
    EXPECT_GE(mx, 90);

    FourPointBounds(r, {3, 4}, {-1, 8}, {5, 0}, {2, 2});
    EXPECT_EQ(CRect(r), CRect(-1, 0, 5, 8));
    LineBounds(5, 1, 2, 7, r);
    EXPECT_EQ(CRect(r), CRect(2, 1, 5, 7));
}

TEST(Bounds, PointArray) {
    ViewMapping vm;
    vm.zoomNum = 2;
    vm.scrollX = 10;
    RECT r{1, 1, 1, 1};
    PointArrayBounds(nullptr, 0, &vm, 1, r);
    EXPECT_EQ(CRect(r), CRect(0, 0, 0, 0));
    POINT pts[3] = {{5, 5}, {-5, 2}, {0, 9}};
    PointArrayBounds(pts, 3, nullptr, 0, r);
    EXPECT_EQ(CRect(r), CRect(-5, 2, 5, 9));
    // With flag 1 the scroll is taken off after zooming: x = 5 gives 2 * 5 - 10 = 0 and x = -5
    // gives -20. With flag 0 the zoom alone applies.
    PointArrayBounds(pts, 3, &vm, 1, r);
    EXPECT_EQ(CRect(r), CRect(-20, 4, 0, 18));
    PointArrayBounds(pts, 3, &vm, 0, r);
    EXPECT_EQ(CRect(r), CRect(-10, 4, 10, 18));
}

TEST(NodeList, PiecesBoundsAndEnginePoints) {
    CurveNodeList list;
    for (const CurveNode& n : Nodes({{0, 0, 0}, {10, 0, 0}, {20, -10, 2}, {30, 0, 0}, {40, 0, 4}, {50, 20, 4}, {60, 0, 0}}))
        list.AddTail(n);
    POSITION p = list.GetHeadPosition(), e = nullptr;
    int n = 0;
    // The count includes both end nodes, and neighbouring pieces share a node, so e serves as the
    // next start. From the tail no piece follows, hence 255 and 0.
    EXPECT_EQ(NextCurvePiece(list, p, e, n), 0);
    EXPECT_EQ(n, 2);
    p = e;
    EXPECT_EQ(NextCurvePiece(list, p, e, n), 2);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(list.GetAt(e).x, 30);
    p = e;
    EXPECT_EQ(NextCurvePiece(list, p, e, n), 4);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(NextCurvePiece(list, e, e, n), 255);
    EXPECT_EQ(n, 0);

    RECT r;
    NodeListBounds(list, nullptr, 0, r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 60);
    EXPECT_EQ(r.top, -10);
    // Control heights 0, 0, 20, 0 give y = 60 t^2 (1 - t), which peaks at t = 2/3 with 80/9.
    EXPECT_GE(r.bottom, 8);  // the cubic bulges to 8.9 below its ends
    EXPECT_LE(r.bottom, 9);

    alignas(8) static char buffer[4096];
    CMemArena arena;
    arena.Init(buffer, sizeof buffer);
    int count = 0;
    POSITION last = list.GetTailPosition();
    POSITION third = list.FindIndex(2);
    // Flag 1 takes the points from the bottom of the arena, flag 0 from its far end, so the second
    // array leaves GetTop where the first one put it.
    EnginePoint* pts = NodeListToEnginePoints(list, list.GetHeadPosition(), third, arena, 1, nullptr, 0, count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(static_cast<void*>(pts), static_cast<void*>(buffer));
    EXPECT_EQ(pts[2].x, 20);
    EXPECT_EQ(pts[2].code, 2);
    ViewMapping vm;
    vm.zoomNum = 2;
    pts = NodeListToEnginePoints(list, third, last, arena, 0, &vm, 1, count);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(static_cast<void*>(pts), static_cast<void*>(buffer + sizeof buffer - 5 * sizeof(EnginePoint)));
    EXPECT_EQ(pts[0].x, 40);
    EXPECT_EQ(pts[4].x, 120);
    EXPECT_EQ(arena.GetTop(), static_cast<void*>(buffer + 3 * sizeof(EnginePoint)));

    char tiny[24];
    CMemArena small;
    small.Init(tiny, sizeof tiny);
    EXPECT_THROW(NodeListToEnginePoints(list, list.GetHeadPosition(), nullptr, small, 1, nullptr, 0, count),
                 CMemArenaJump);
}

}  // namespace test_file_geometry_outline_test
