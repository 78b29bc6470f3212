/*
 * Checks how an ellipse's rectangle, angles, closed flag and direction become curve nodes, and how
 * edits act on those fields and nodes. Shape writes the fields directly and then rebuilds, because
 * the nodes are made from the fields; Nodes and Corners copy the list into plain values that can
 * be compared. Angles are in degrees with y growing downwards, so 0 is the right end, 90 the
 * bottom, and direction 1 runs towards larger angles. The editing tests pass a HitTestInfo to the
 * ellipse and then look at the end angle, the selection, or the nodes after another rebuild, which
 * shows whether a change was kept in more than the node list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/matrix.h"
#include "objects/shapes/ellipse.h"
#include "platform/gdi/dc.h"
#include "tests/objects/curvetestsupport.h"
#include "view/drawcontext.h"

namespace test_file_objects_ellipse_test {

namespace {

// The defaulted comparison covers all three members, so comparing two lists checks the node codes
// as well as the positions.
struct Pt {
    int x;
    int y;
    int kind;
    bool operator==(const Pt&) const = default;
};

std::vector<Pt> Nodes(const CCurve& c) {
    std::vector<Pt> out;
    // GetNext returns the node at pos and moves pos on; it becomes null after the tail, which ends
    // the loop.
    for (POSITION pos = c.m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = c.m_nodes.GetNext(pos);
        out.push_back(Pt{n.x, n.y, n.code});
    }
    return out;
}

// Keeps the on-curve nodes, code 0, in outline order and drops the Bezier control points, code 4.
std::vector<Pt> Corners(const CCurve& c) {
    std::vector<Pt> out;
    for (const Pt& p : Nodes(c))
        if (p.kind == 0) out.push_back(p);
    return out;
}

void Shape(CEllipse& e, RECT r, double start, double end, int closed, int direction) {
    e.m_rect = r;
    e.m_dStartAngle = start;
    e.m_dEndAngle = end;
    e.m_bClosed = static_cast<BYTE>(closed);
    e.m_nDirection = direction;
    // Has to follow the assignments, since it builds the nodes from them.
    e.RebuildNodes();
}


class Ellipse : public WithWorkBuffer {};

TEST_F(Ellipse, DefaultIsAFullEllipseFromTheBottom) {
    CEllipse e;
    EXPECT_EQ(e.m_header.type, 7);
    EXPECT_EQ(e.m_bClosed, 1);
    Shape(e, RECT{0, 0, 400, 200}, 90, 90, 1, 1);
    // Four quarters of three nodes each plus the first node make 13; each quarter is a cubic with
    // two control points.
    EXPECT_EQ(Kinds(e), (std::vector<int>{0, 4, 4, 0, 4, 4, 0, 4, 4, 0, 4, 4, 0}));
    EXPECT_EQ(Corners(e), (std::vector<Pt>{{200, 200, 0}, {0, 100, 0}, {200, 0, 0}, {400, 100, 0}, {200, 200, 0}}));
    // The control point lies about 0.5523 of the half width from the corner: 200 - 110.5 = 89.5,
    // rounded to 90.
    EXPECT_EQ(Nodes(e)[1], (Pt{90, 200, 4}));
    EXPECT_EQ(e.GetArcKind(), CEllipse::kFullEllipse);
    // Direction 0 starts at the same bottom node but goes by the right end first.
    Shape(e, RECT{0, 0, 400, 200}, 90, 90, 1, 0);
    EXPECT_EQ(Corners(e), (std::vector<Pt>{{200, 200, 0}, {400, 100, 0}, {200, 0, 0}, {0, 100, 0}, {200, 200, 0}}));
}

TEST_F(Ellipse, ArcsRunInTheirDirection) {
    const RECT r{0, 0, 1000, 600};
    CEllipse e;
    Shape(e, r, 0, 90, 0, 1);
    // One quarter, with control points at 300 + 0.5523 * 300 = 466 and 500 + 0.5523 * 500 = 776
    // after rounding.
    EXPECT_EQ(Nodes(e), (std::vector<Pt>{{1000, 300, 0}, {1000, 466, 4}, {776, 600, 4}, {500, 600, 0}}));
    EXPECT_EQ(e.GetArcKind(), CEllipse::kArc);
    Shape(e, r, 0, 90, 0, 0);
    // From 0 to 90 the other way round is three quarters, 3 * 3 + 1 nodes.
    EXPECT_EQ(e.GetNodeCount(), 10);
    EXPECT_EQ(Corners(e), (std::vector<Pt>{{1000, 300, 0}, {500, 0, 0}, {0, 300, 0}, {500, 600, 0}}));
    struct Row {
        int direction;
        // From 10 to 20 degrees the arc stays inside one quadrant: one piece, 4 nodes. Against
        // that direction it is cut at 0, 270, 180 and 90, which gives five pieces and 5 * 3 + 1 =
        // 16 nodes.
        int count;
    } rows[] = {{1, 4}, {0, 16}};
    for (const Row& row : rows) {
        Shape(e, r, 10, 20, 0, row.direction);
        EXPECT_EQ(e.GetNodeCount(), row.count) << "direction " << row.direction;
    }
}

TEST_F(Ellipse, PieAddsTheCentreAndClosesOnTheFirstNode) {
    CEllipse e;
    Shape(e, RECT{0, 0, 1000, 600}, 0, 90, 1, 1);
    const std::vector<Pt> n = Nodes(e);
    ASSERT_EQ(n.size(), 6u);
    // The four arc nodes come first, then the centre, then a copy of the first node.
    EXPECT_EQ(n[4], (Pt{500, 300, 0}));
    EXPECT_EQ(n[5], n[0]);
    EXPECT_EQ(e.GetArcKind(), CEllipse::kPie);
    // The end handle is the last node of the arc, not the tail of the list, so code that wants the
    // arc's end of a pie can't use the tail.
    EXPECT_EQ(e.EndHandle(), NodeAt(e, 3));
}

TEST_F(Ellipse, StartOffAnAxisSplitsItsQuadrant) {
    // The start node lies near the ray at the start angle in every quadrant
    // (the split parameter is an estimate, a few units off).
    const RECT r{0, 0, 400, 200};
    for (double start : {30.0, 60.0, 120.0, 150.0, 200.0, 250.0, 300.0, 340.0}) {
        CEllipse e;
        Shape(e, r, start, start, 1, 1);
        // The start cuts its quadrant in two, so there are five pieces and 16 nodes. Equal angles
        // mean a full outline, so no centre is added.
        ASSERT_EQ(e.GetNodeCount(), 16) << start;
        const double t = start * M_PI / 180.0;
        const double a = 200, b = 100;
        // a * b / d is the distance from the centre to the outline along the ray at angle t. At t
        // = 0, d is b = 100 and the distance is 200, the half width.
        const double d = std::sqrt(std::sin(t) * std::sin(t) * a * a + std::cos(t) * std::cos(t) * b * b);
        const Pt head = Nodes(e).front();
        EXPECT_NEAR(head.x, 200 + std::cos(t) * a * b / d, 6.0) << start;
        EXPECT_NEAR(head.y, 100 + std::sin(t) * a * b / d, 6.0) << start;
        EXPECT_EQ(Nodes(e).back(), head) << start;
    }
}

TEST_F(Ellipse, TinyOrEmptyRectangles) {
    CEllipse e;
    Shape(e, RECT{0, 0, 2, 2}, 30, 30, 1, 1);
    // Too small to split: the count is that of four whole quarters and the outline starts at (2,
    // 1), the right end, instead of at 30 degrees.
    EXPECT_EQ(e.GetNodeCount(), 13);
    EXPECT_EQ(Nodes(e).front(), (Pt{2, 1, 0}));
    Shape(e, RECT{5, 7, 5, 7}, 30, 30, 1, 1);
    // A rectangle without extent leaves a single node at its corner, so node loops can't count on
    // a segment.
    EXPECT_EQ(Nodes(e), (std::vector<Pt>{{5, 7, 0}}));
}

TEST_F(Ellipse, NearlyFullSpanSnapsToAFullOutline) {
    CEllipse e;
    Shape(e, RECT{0, 0, 400, 200}, 0.05, 359.95, 1, 1);
    // The 13 nodes are four unsplit quarters. The two angles still differ and the shape is closed,
    // so the centre and the closing node are added as for a pie.
    EXPECT_EQ(e.GetNodeCount(), 13 + 2);
}

TEST_F(Ellipse, ArcFromAnAxisEndsWithTwoNodesAtTheEnd) {
    CEllipse e;
    Shape(e, RECT{0, 0, 400, 200}, 0, 30, 0, 1);
    const std::vector<Pt> n = Nodes(e);
    ASSERT_GE(n.size(), 2u);
    EXPECT_EQ(n.front(), (Pt{400, 100, 0}));
    // The last two nodes share a position, so a direction can't be taken from their difference.
    EXPECT_EQ(n[n.size() - 1].x, n[n.size() - 2].x);
    EXPECT_EQ(n[n.size() - 1].y, n[n.size() - 2].y);
}

TEST_F(Ellipse, SplitsIntoHalvesOnlyFromAnAxis) {
    CEllipse e;
    Shape(e, RECT{0, 0, 400, 200}, 90, 90, 1, 1);
    CCurve* a = nullptr;
    CCurve* b = nullptr;
    ASSERT_EQ(e.SplitIntoHalves(&a, &b), 1);
    // The halves are new objects that the caller must delete.
    std::unique_ptr<CCurve> first(a), second(b);
    EXPECT_EQ(first->GetNodeCount(), 7);
    EXPECT_EQ(second->GetNodeCount(), 7);
    // Each half has two quarters, 2 * 3 + 1 nodes. Both end at the top, opposite the start, so the
    // second half runs against the outline's own order.
    EXPECT_EQ(Nodes(*first).back(), (Pt{200, 0, 0}));
    EXPECT_EQ(Nodes(*second).back(), (Pt{200, 0, 0}));
    Shape(e, RECT{0, 0, 400, 200}, 30, 30, 1, 1);
    EXPECT_EQ(e.SplitIntoHalves(&a, &b), 0);
    // a still held the pointer owned by first, so null here shows that a refused split clears it.
    EXPECT_EQ(a, nullptr);
}

TEST_F(Ellipse, TransformsAccumulateInTheMatrix) {
    CEllipse e;
    Shape(e, RECT{0, 0, 400, 200}, 90, 90, 1, 1);
    AffineMatrix m;
    MatrixTranslate(m, 30, 40);
    e.TransformBy(&m, 0, 0, FALSE);
    e.Offset(5, 5);
    const std::vector<Pt> moved = Nodes(e);
    // (200, 200) moved by (30, 40) and then by (5, 5).
    EXPECT_EQ(moved.front(), (Pt{235, 245, 0}));
    // Rebuilding makes the nodes anew, so a move that had touched only the node list would be lost
    // here.
    e.RebuildNodes();
    EXPECT_EQ(Nodes(e), moved);
}

TEST_F(Ellipse, CopyParamsRebuildsWithTheSourceAngles) {
    CEllipse source;
    source.m_dStartAngle = 0;
    source.m_dEndAngle = 90;
    source.m_bClosed = 0;
    CEllipse e;
    e.m_rect = RECT{0, 0, 1000, 600};
    // The angles and the closed flag come from the source while e keeps its own rectangle; four
    // nodes are the open quarter.
    EXPECT_EQ(e.CopyParamsFrom(&source, TRUE), 1);
    EXPECT_EQ(e.GetNodeCount(), 4);
    CEllipse made(&source);
    EXPECT_EQ(made.m_dEndAngle, 90.0);
    // Constructing from another ellipse takes its parameters but builds no nodes, whereas Clone
    // carries the nodes over as well.
    EXPECT_EQ(made.GetNodeCount(), 0);
    std::unique_ptr<CEllipse> clone(e.Clone());
    EXPECT_EQ(Nodes(*clone), Nodes(e));
    EXPECT_EQ(clone->m_rect.right, 1000);
}

// ---- node editing ------------------------------------------------------------

HitTestInfo NodeHit(CEllipse& e, POSITION node) {
    // Hit kind 2 means a node, and hitItem then holds its list position.
    HitTestInfo h;
    h.owner = &e;
    h.hitKind = 2;
    h.hitItem = node;
    return h;
}

TEST_F(Ellipse, DraggingTheEndHandleSetsTheEndAngle) {
    Painter p;
    CEllipse e;
    Shape(e, RECT{0, 0, 1000, 600}, 0, 45, 0, 1);
    e.SetNodeEditMode(TRUE);
    e.m_nodes.GetTail().SetSelected(true);
    HitTestInfo hit = NodeHit(e, e.EndHandle());
    // (500, 500) is straight below the centre (500, 300), hence 90 degrees.
    EXPECT_EQ(e.MoveNodes(&p.ctx, &hit, 0, 0, 500, 500), 1);
    EXPECT_DOUBLE_EQ(e.m_dEndAngle, 90.0);
    // The drag rebuilds the nodes, so the hit must be pointed at the new tail and the selection
    // set again; the second drag below uses the same hit.
    EXPECT_EQ(hit.hitItem, e.m_nodes.GetTailPosition());
    EXPECT_TRUE(e.m_nodes.GetTail().IsSelected());
    // The point is on the ray at 0 degrees, which is also the start angle. The end angle becomes
    // 360 rather than 0.
    EXPECT_EQ(e.MoveNodes(&p.ctx, &hit, 0, 0, 900, 300), 1);
    EXPECT_DOUBLE_EQ(e.m_dEndAngle, 360.0);
}

TEST_F(Ellipse, SingularMatrixStopsAHandleDrag) {
    CEllipse e;
    Shape(e, RECT{0, 0, 1000, 600}, 0, 45, 0, 1);
    e.m_nodes.GetTail().SetSelected(true);
    const std::vector<Pt> before = Nodes(e);
    // This matrix has no inverse, so the pointer can't be mapped back into the ellipse's own
    // coordinates. The drag returns 0 and must leave angle and nodes alone.
    e.m_matrix = AffineMatrix{};
    HitTestInfo hit = NodeHit(e, e.EndHandle());
    EXPECT_EQ(e.MoveNodes(nullptr, &hit, 0, 0, 500, 500), 0);
    EXPECT_DOUBLE_EQ(e.m_dEndAngle, 45.0);
    EXPECT_EQ(Nodes(e), before);
}

TEST_F(Ellipse, DeleteRemovesNoNode) {
    CEllipse e;
    Shape(e, RECT{0, 0, 1000, 600}, 0, 45, 0, 1);
    e.SetNodeEditMode(TRUE);
    const int count = e.GetNodeCount();
    EXPECT_EQ(e.DeleteSelectedNodes(nullptr), 0);
    e.m_nodes.GetHead().SetSelected(true);
    // The 1 says that a node was selected, not that one was removed: the count stays the same.
    EXPECT_EQ(e.DeleteSelectedNodes(nullptr), 1);
    EXPECT_EQ(e.GetNodeCount(), count);
}

TEST_F(Ellipse, NearestSearchReportsTheCentre) {
    CEllipse e;
    Shape(e, RECT{0, 0, 1000, 600}, 90, 90, 1, 1);
    HitTestInfo info;
    info.tolerance.mode = 3;
    int kind = 0;
    // A return of 0 is a hit and -1 a miss. The point is 5 units from the centre, and the x found
    // is the centre's own 500.
    EXPECT_EQ(e.HitTest(505, 300, &kind, 0, &info, -1), 0);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(info.hitKind, CEllipse::kCentreHitKind);
    // For the centre hitItem carries a marker number, not a list position, so hitKind must be
    // checked before it is used as a node.
    EXPECT_EQ(reinterpret_cast<intptr_t>(info.hitItem), CEllipse::kCentreHitValue);
    EXPECT_EQ(info.tolerance.foundX, 500);
    // Near an on-curve node the node wins.
    HitTestInfo near;
    near.tolerance.mode = 3;
    EXPECT_EQ(e.HitTest(995, 300, &kind, 0, &near, -1), 0);
    EXPECT_EQ(near.hitKind, 2);
}

// A handle's pick box is as wide as the node pick distance and as tall as the
// outline pick distance, so a click just below the bottom handle of a flat
// ellipse does not grab it.
TEST_F(Ellipse, HandlePickBoxUsesBothPickDistances) {
    CEllipse e;
    Shape(e, RECT{0, 0, 1000, 600}, 90, 90, 1, 1);
    ASSERT_EQ(e.m_nodes.GetAt(e.StartHandle()).x, 500);
    ASSERT_EQ(e.m_nodes.GetAt(e.StartHandle()).y, 600);
    struct Case {
        int x, y;
        int result, kind;
    };
    // Around the handle at (500, 600): 4 across is within 5, and 2 down just reaches the limit of
    // 2. 4 down misses handle and outline alike. 6 across misses the handle but still hits the
    // flat outline, kind 2.
    for (const Case& c : {Case{504, 600, 0, 1}, Case{500, 602, 0, 1}, Case{500, 604, -1, 0}, Case{506, 600, 0, 2}}) {
        HitTestInfo info;
        info.tolerance.mode = 0;
        info.tolerance.nodePickDistance = 5.0;
        info.tolerance.curvePickDistance = 2.0;
        info.tolerance.curveTolerance = 0.5;
        // Set to -1 so that the expected 0 of a miss must have been written by HitTest.
        int kind = -1;
        EXPECT_EQ(e.HitTest(c.x, c.y, &kind, 0, &info, -1), c.result) << c.x << "," << c.y;
        EXPECT_EQ(kind, c.kind) << c.x << "," << c.y;
        if (c.kind == 1) {
            EXPECT_EQ(info.hitItem, e.StartHandle());
        }
    }
}

TEST_F(Ellipse, HandleSelectionKeepsOneHandle) {
    CEllipse e;
    Shape(e, RECT{0, 0, 1000, 600}, 0, 45, 0, 1);
    e.SetNodeEditMode(TRUE);
    // These references hold only while the list is not rebuilt; selecting changes flags and leaves
    // the nodes in place.
    CurveNode& s = e.m_nodes.GetAt(e.StartHandle());
    CurveNode& end = e.m_nodes.GetAt(e.EndHandle());
    s.SetSelected(true);
    const RECT aroundEnd{end.x - 5, end.y - 5, end.x + 5, end.y + 5};
    // With a last argument of 1 the end handle is refused while the start is selected; with 0 it
    // takes over the selection.
    EXPECT_EQ(e.SelectNodesInRect(nullptr, &aroundEnd, 1), 0);
    EXPECT_FALSE(end.IsSelected());
    EXPECT_EQ(e.SelectNodesInRect(nullptr, &aroundEnd, 0), 1);
    EXPECT_TRUE(end.IsSelected());
    EXPECT_FALSE(s.IsSelected());
    HitTestInfo hit = NodeHit(e, e.StartHandle());
    EXPECT_EQ(e.SelectNodeByHit(nullptr, &hit, 0), 1);
    EXPECT_TRUE(s.IsSelected());
    EXPECT_FALSE(end.IsSelected());
}

TEST_F(Ellipse, DraggingTheOutlineMovesNodesAndMatrix) {
    CEllipse e;
    Shape(e, RECT{0, 0, 1000, 600}, 90, 90, 1, 1);
    AffineMatrix rot;
    MatrixRotateAbout(rot, 0.5, 500, 300);
    e.TransformBy(&rot, 0, 0, FALSE);
    // Taken after the rotation and before the drag from (100, 100) to (110, 105), which moves each
    // node by (10, 5).
    std::vector<Pt> expected = Nodes(e);
    for (Pt& p : expected) {
        p.x += 10;
        p.y += 5;
    }
    HitTestInfo hit;
    hit.owner = &e;
    hit.hitKind = 3;
    EXPECT_EQ(e.MoveNodes(nullptr, &hit, 100, 100, 110, 105), 1);
    EXPECT_EQ(Nodes(e), expected);
    // Builds the nodes from the matrix again, so the drag must have reached it. Rounding may
    // differ by one unit, as the dragged nodes were already rounded.
    e.RebuildNodes();
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(Nodes(e)[i].x, expected[i].x, 1) << i;
        EXPECT_NEAR(Nodes(e)[i].y, expected[i].y, 1) << i;
    }
}

}  // namespace

}  // namespace test_file_objects_ellipse_test
