// Node editing of the objects a stroke holds, reached through the cell:
// a circle and a two-sided curve are picked, dragged and deleted like the
// same objects outside lettering.
#include <gtest/gtest.h>

#include "foundation/hittest.h"
#include "lettering/stroke.h"
#include "lettering/word.h"
#include "objects/curves/altercurve.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "tests/lettering/letteringtestsupport.h"
#include "tests/objects/painttestsupport.h"

namespace test_file_lettering_strokenodes_test {

namespace {

using namespace lettertest;

constexpr int kCentreX = 500, kCentreY = 500, kRadius = 100;
constexpr int kSideX[2] = {1000, 1100};
constexpr int kDragX = 50;

// A two-sided curve of two vertical sides with three nodes each.
CAlterCurve* TwoSided() {
    auto* a = new CAlterCurve;
    for (int s = 0; s < 2; ++s) {
        for (int y : {0, 200, 400}) a->m_side[s].m_nodes.AddTail(CurveNode(kSideX[s], y, kNodeCorner, 0));
        a->m_side[s].RecalcBoundsFromNodes(TRUE);
    }
    a->RecalcBounds(TRUE);
    return a;
}

// A mode-1 cell whose one stroke holds a circle and a two-sided curve,
// node editing on.
struct Scene {
    Scene() {
        circle = new CCircle(kCentreX, kCentreY, kRadius);
        twoSided = TwoSided();
        auto* s = new CStroke;
        s->m_objects.AddTail(circle);
        s->m_objects.AddTail(twoSided);
        s->RecalcBounds(1);
        MakeLibraryCell(cell, 'A', "Arial", {s});
        cell.SetEditing(1);
    }
    CStroke* Stroke() { return static_cast<CStroke*>(cell.m_strokes.GetHead()); }
    int MiddleX(int side) const {
        const CCurve& c = twoSided->m_side[side];
        return c.m_nodes.GetAt(c.m_nodes.FindIndex(1)).x;
    }

    CWord cell;
    CCircle* circle = nullptr;
    CAlterCurve* twoSided = nullptr;
};

class StrokeNodesTest : public ::testing::Test {
protected:
    WorkBuffer m_buffer;
};

TEST_F(StrokeNodesTest, CircleAndTwoSidedCurveNodesArePickedAndDraggedThroughTheCell) {
    struct Row {
        const char* name;
        POINT node;  // the node picked and dragged
        bool byHit;  // picked by a hit, else by a rectangle round it
        double radius;
        int middleX;
    } rows[] = {
        {"circle's right point, rectangle", {kCentreX + kRadius, kCentreY}, false, kRadius + kDragX, kSideX[0]},
        {"circle's right point, hit", {kCentreX + kRadius, kCentreY}, true, kRadius + kDragX, kSideX[0]},
        {"two-sided middle node, rectangle", {kSideX[0], 200}, false, kRadius, kSideX[0] + kDragX},
        {"two-sided middle node, hit", {kSideX[0], 200}, true, kRadius, kSideX[0] + kDragX},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scene scene;
        Painter p;
        ViewMapping vm;
        HitTestInfo hit;
        if (row.byHit) {
            hit.tolerance.Init(&vm);
            ASSERT_EQ(0, scene.cell.HitTestNode(row.node.x, row.node.y, &vm, hit, 0));
            ASSERT_EQ(CWord::kHitSubObject, hit.resultWords[CWord::kHitKindWord]);
            ASSERT_EQ(1, scene.cell.SelectNodeByHit(&p.ctx, &hit, 0));
            EXPECT_EQ(1, scene.cell.IsNodePicked(&hit));
        } else {
            const RECT around{row.node.x - 5, row.node.y - 5, row.node.x + 5, row.node.y + 5};
            scene.cell.SelectNodesInRect(&p.ctx, around, 0);
        }
        ASSERT_EQ(1, scene.cell.CanEditNodes(&hit));
        ASSERT_EQ(1, scene.cell.BeginNodeDrag(&p.ctx, &hit, row.node.x, row.node.y));
        EXPECT_EQ(1, scene.cell.MoveNodes(&p.ctx, &hit, row.node.x, row.node.y, row.node.x + kDragX, row.node.y));
        scene.cell.EndNodeDrag(&p.ctx, &hit, row.node.x + kDragX, row.node.y);
        EXPECT_NEAR(row.radius, scene.circle->m_radius, 1e-6);
        EXPECT_EQ(kCentreX, scene.circle->m_cx);
        EXPECT_EQ(row.middleX, scene.MiddleX(0));
        EXPECT_EQ(1, scene.cell.m_bHandEdited);
        EXPECT_FALSE(IsRectEmpty(&scene.cell.m_header.bounds)) << "the box follows the drag";
    }
}

TEST_F(StrokeNodesTest, DeletingPickedNodesTakesTheCircleAndShortensTheTwoSidedCurve) {
    Scene scene;
    Painter p;
    // The circle's right point, then the middle node of the first side.
    scene.cell.SelectNodesInRect(&p.ctx, RECT{kCentreX + kRadius - 5, kCentreY - 5, kCentreX + kRadius + 5, kCentreY + 5}, 0);
    scene.cell.SelectNodesInRect(&p.ctx, RECT{kSideX[0] - 5, 195, kSideX[0] + 5, 205}, 1);
    ASSERT_EQ(1, scene.Stroke()->HasPickedNodes());
    const CAlterCurve* twoSided = scene.twoSided;
    EXPECT_EQ(0, scene.cell.DeleteNodes(&p.ctx)) << "the cell keeps its stroke";
    // The circle cannot lose one of its fixed nodes: it goes whole. The
    // two-sided curve loses the picked pair.
    ASSERT_EQ(1, scene.Stroke()->m_objects.GetCount());
    EXPECT_EQ(twoSided, scene.Stroke()->m_objects.GetHead());
    EXPECT_EQ(2, twoSided->m_side[0].GetNodeCount());
    EXPECT_EQ(2, twoSided->m_side[1].GetNodeCount());
}

}  // namespace

}  // namespace test_file_lettering_strokenodes_test
