// Node editing of the rectangle: hits, corner-pair selection and the
// rounding drag.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/hittest.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/trapezium.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/painttestsupport.h"
#include "tests/objects/shapetestsupport.h"

namespace test_file_objects_rectangleedit_test {

namespace {

// The base supplies a work buffer. Only the hit test below runs on this fixture; the selection and
// drag tests do without it.
class RectangleEdit : public WithWorkBuffer {};

using shapetest::NodeHit;

// Puts the eight flags into a vector, so a test can compare the whole selection at once and notice
// a node selected by mistake.
std::vector<int> Selected(const CRectangle& r) {
    return std::vector<int>(std::begin(r.m_bNodeSelected), std::end(r.m_bNodeSelected));
}

TEST(RectangleEditing, SelectingANodeSelectsItsPairOnly) {
    Painter p;
    CRectangle r(0, 0, 100, 60);
    r.SetCornerPercent(50);
    r.SetNodeEditMode(1);
    HitTestInfo first = NodeHit(&r, 0);
    ASSERT_EQ(r.SelectNodeByHit(&p.ctx, &first, 0), 1);
    // Nodes 0 and 2 are the two ends of the top left rounding, (15, 0) and (0, 15), so they are
    // selected together.
    EXPECT_EQ(Selected(r), (std::vector<int>{1, 0, 1, 0, 0, 0, 0, 0}));
    HitTestInfo five = NodeHit(&r, 5);
    ASSERT_EQ(r.SelectNodeByHit(&p.ctx, &five, 0), 1);
    // Mode 0 replaces the selection: the pair 5 and 7 of the bottom right corner is on, and the
    // first pair is off.
    EXPECT_EQ(Selected(r), (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 1}));
    // Toggling the pair off leaves nothing selected.
    ASSERT_EQ(r.SelectNodeByHit(&p.ctx, &five, 2), 1);
    EXPECT_EQ(Selected(r), std::vector<int>(8, 0));
    HitTestInfo outline;
    outline.Init(&r);
    outline.hitKind = 3;
    // An outline hit names no node, so nothing is selected.
    EXPECT_EQ(r.SelectNodeByHit(&p.ctx, &outline, 0), 0);

    // Just node 3 at (100, 15) lies inside, and its partner 1 at (85, 0) is selected with it.
    const RECT aroundNode3{95, 10, 110, 20};
    r.SelectNodesInRect(&p.ctx, aroundNode3, 0);
    EXPECT_EQ(Selected(r), (std::vector<int>{0, 1, 0, 1, 0, 0, 0, 0}));
    const RECT empty{200, 200, 210, 210};
    // With mode 1 a rectangle that meets no node keeps the selection; with mode 0 it clears it.
    r.SelectNodesInRect(&p.ctx, empty, 1);
    EXPECT_EQ(r.m_bNodeSelected[1], 1);
    r.SelectNodesInRect(&p.ctx, empty, 0);
    EXPECT_EQ(Selected(r), std::vector<int>(8, 0));
    HitTestInfo seven = NodeHit(&r, 7);
    // The answer is 0 although the pair 5 and 7 has become selected, so the result does not tell
    // whether anything was picked.
    EXPECT_EQ(r.SwapNodePicked(&seven, 1), 0);
    EXPECT_EQ(r.m_bNodeSelected[5], 1);
    EXPECT_EQ(r.IsNodePicked(&seven), 1);
}

TEST(RectangleEditing, DraggingASharpCornerDownItsLeftEdgeRoundsIt) {
    Painter p;
    CRectangle r(0, 0, 100, 60);
    r.SetNodeEditMode(1);
    HitTestInfo hit = NodeHit(&r, 0);
    r.SelectNodeByHit(&p.ctx, &hit, 0);
    ASSERT_EQ(r.BeginNodeDrag(&p.ctx, &hit, 0, 0), 1);
    // The bounds are emptied while the drag lasts, and EndNodeDrag sets them again.
    EXPECT_EQ(r.m_header.bounds.right, 0);
    ASSERT_EQ(r.MoveNodes(&p.ctx, &hit, 0, 0, 0, 20), 1);
    // In a sharp corner nodes 0 and 2 lie on the same point. Moving down the left edge decides for
    // node 2, and the hit is changed to match, so later moves follow that node.
    EXPECT_EQ(hit.nodeIndex, 2);
    // 20 of the 30 units to the full rounding of the short sides.
    EXPECT_EQ(r.m_nCornerPercent, 67);
    ASSERT_EQ(r.EndNodeDrag(&p.ctx, &hit, 0, 20), 1);
    EXPECT_EQ(r.m_header.bounds.right, 100);

    struct Row {
        const char* name;
        POINT to;
        int percent;
    };
    // Node 0 runs along the top edge between the corner and 30 units from it. Places beyond either
    // end are held at 0 or 100 percent, and 10 of 30 units give 33.
    const Row rows[] = {{"beyond the corner", {-30, 0}, 0}, {"beyond full rounding", {80, 0}, 100},
                        {"a third along", {10, 0}, 33}};
    for (const Row& row : rows) {
        CRectangle s(0, 0, 100, 60);
        s.SetCornerPercent(50);
        s.SetNodeEditMode(1);
        HitTestInfo h = NodeHit(&s, 0);
        s.SelectNodeByHit(&p.ctx, &h, 0);
        // The move starts at the node's current place, (15, 0) at 50 percent.
        s.MoveNodes(&p.ctx, &h, s.m_ptNodes[0].x, 0, row.to.x, row.to.y);
        EXPECT_EQ(s.m_nCornerPercent, row.percent) << row.name;
    }
    // Without selected nodes nothing is dragged.
    CRectangle idle(0, 0, 100, 60);
    HitTestInfo none = NodeHit(&idle, 0);
    EXPECT_EQ(idle.MoveNodes(&p.ctx, &none, 0, 0, 0, 20), 0);
}

TEST_F(RectangleEdit, HitsNodesThenTheOutline) {
    CRectangle r(0, 0, 100, 60);
    r.SetCornerPercent(50);
    HitTestInfo info;
    info.tolerance.mode = 0;
    info.tolerance.nodePickDistance = 3.0;
    info.tolerance.curvePickDistance = 3.0;
    int kind = -1;
    // Node 5 lies at (100, 45), about 1.4 away and within the pick distance of 3. A node hit
    // returns the node's index and sets kind to 1.
    EXPECT_EQ(r.HitTest(101, 44, &kind, nullptr, &info, -1), 5);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(info.nodeIndex, 5);
    // No node is near, but the top edge is one unit away. An outline hit returns 0, as a hit on
    // node 0 would, so kind and hitKind are needed to tell them apart.
    EXPECT_EQ(r.HitTest(50, 1, &kind, nullptr, &info, -1), 0);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(info.hitKind, 3);
    EXPECT_EQ(info.tolerance.mode, 0);
    EXPECT_EQ(r.HitTest(50, 30, &kind, nullptr, &info, -1), -1);
    EXPECT_EQ(kind, 0);
    // The last argument selects what may be hit: with these bits in place of -1 the same outline
    // point is missed.
    EXPECT_EQ(r.HitTest(50, 1, &kind, nullptr, &info, 0x200 | 1), -1);

    // In mode 3 the pick distance does not hold the search back: node 7 at (85, 60) is found from
    // about 7 units away. The answer is 0, and the index is in nodeIndex.
    info.tolerance.mode = 3;
    info.tolerance.foundDistance = -1.0;
    EXPECT_EQ(r.HitTest(90, 55, &kind, nullptr, &info, -1), 0);
    EXPECT_EQ(info.nodeIndex, 7);

    // The trapezium is hit on its rectangle-shaped outline.
    CTrapezia t;
    t.SetFromCorners(0, 0, 400, 100);
    info.tolerance.mode = 0;
    // The point is the middle of the left side of the box from (0, 0) to (400, 100).
    EXPECT_EQ(t.HitTest(0, 50, &kind, nullptr, &info, -1), 0);
    EXPECT_EQ(info.hitKind, 3);
}

}  // namespace

}  // namespace test_file_objects_rectangleedit_test
