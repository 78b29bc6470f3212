/*
 * Drives CTBezier and CSpline through the calls a drawing tool makes: nodes are appended, moved or
 * stepped back, input is ended, and the finished curve is drawn, counted, cloned or transformed. A
 * Bezier keeps its nodes in a repeating pattern of one corner and two control nodes, so a complete
 * curve has 3k + 1 nodes, and most Bezier checks follow from that. Tests either go through
 * AppendNode, which applies the pattern, or use FillNodes to lay down nodes with given codes.
 * Drawing is checked by counting the GDI calls that a Painter's device context has recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/designinfo.h"
#include "geometry/matrix.h"
#include "objects/curves/bezier.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/spline.h"
#include "platform/gdi/dc.h"
#include "tests/objects/curvetestsupport.h"
#include "view/drawcontext.h"

namespace test_file_objects_bezier_test {

namespace {


class BezierCurve : public WithWorkBuffer {};

TEST_F(BezierCurve, AppendKeepsTheCornerControlPattern) {
    CTBezier b;
    // The code of a node comes from its position, not from the argument. Index 0 is passed 4 and
    // becomes 0, index 1 is passed 0 and becomes 4, and only indexes 0, 3 and 6 end as corners.
    const int passed[] = {4, 0, 1, 2, 0, 3, 4};
    for (int i = 0; i < 7; ++i) b.AppendNode(i * 10, i, passed[i], 1);
    EXPECT_EQ(Kinds(b), (std::vector<int>{0, 4, 4, 0, 4, 4, 0}));
    EXPECT_EQ(b.m_nodes.GetTail().code2, 0);
    // Moving the last node changes its place but not its kind: 1 is passed as the code, and the
    // tail at index 6 stays a corner.
    b.UpdateLastNode(99, 98, 1, 1);
    EXPECT_EQ(b.m_nodes.GetTail().x, 99);
    EXPECT_EQ(b.m_nodes.GetTail().code, 0);
}

TEST_F(BezierCurve, EndInputTrimsAnIncompleteSegment) {
    struct Row {
        int present;
        // Kept counts are the largest 3k + 1 that fits: 5 and 6 nodes fall back to 4, and 8 falls
        // back to 7. A single node forms no segment, so it is dropped and the curve ends up empty.
        int kept;
    } rows[] = {{4, 0}, {5, 4}, {6, 4}, {8, 7}, {1, 0}};
    for (const Row& r : rows) {
        Painter p;
        CTBezier b;
        for (int i = 0; i < r.present; ++i) b.AppendNode(i, i, 0, 0);
        b.EndInput(&p.ctx);
        EXPECT_EQ(b.GetNodeCount(), r.kept) << r.present << " nodes present";
        // An empty curve has no tail to read, so the corner check runs only when nodes are left.
        if (r.kept) {
            EXPECT_EQ(b.m_nodes.GetTail().code, kNodeCorner) << r.present;
        }
    }
}

TEST_F(BezierCurve, LastNodeCornerOnlyAfterTheFirstSegment) {
    struct Row {
        int nodes;
        // A lone first node sits at a corner position but does not count, because no segment ends
        // there yet; nodes 4 and 7 each close one.
        int corner;
    } rows[] = {{1, 0}, {4, 1}, {5, 0}, {6, 0}, {7, 1}};
    for (const Row& r : rows) {
        CTBezier b;
        for (int i = 0; i < r.nodes; ++i) b.AppendNode(i, i, 0, 0);
        EXPECT_EQ(b.IsLastNodeCorner() != 0, r.corner != 0) << r.nodes << " nodes";
    }
}

TEST_F(BezierCurve, StrokeDrawsCubicPiecesAndSkipsAnIncompleteTail) {
    Painter p;
    CTBezier b;
    // The first four nodes make one cubic piece. The last two are control nodes without an end
    // corner, so they add neither a curve nor a line.
    FillNodes(b, {{0, 0, 0}, {10, 0, 4}, {20, 10, 4}, {20, 20, 0}, {30, 20, 4}, {40, 30, 4}});
    b.DrawRubberBand(&p.ctx, b.m_nodes.GetHeadPosition(), b.m_nodes.GetTailPosition());
    EXPECT_EQ(p.Count("PolyBezierTo"), 1);
    EXPECT_EQ(p.Count("LineTo"), 0);
    // A closed curve ends with a straight closing segment.
    p.dc.ClearCalls();
    CTBezier closed;
    // The piece ends at (20, 20) and the fifth node repeats the start, so the way back to (0, 0)
    // is the one LineTo.
    FillNodes(closed, {{0, 0, 0}, {10, 0, 4}, {20, 10, 4}, {20, 20, 0}, {0, 0, 0}}, true);
    closed.DrawRubberBand(&p.ctx, closed.m_nodes.GetHeadPosition(), closed.m_nodes.GetTailPosition());
    EXPECT_EQ(p.Count("PolyBezierTo"), 1);
    EXPECT_EQ(p.Count("LineTo"), 1);
}

TEST_F(BezierCurve, DrawAllStrokesThroughThePenGuard) {
    Painter p;
    CTBezier b;
    FillNodes(b, {{10, 10, 0}, {60, 10, 4}, {110, 60, 4}, {110, 110, 0}});
    b.RecalcBoundsFromNodes(TRUE);
    EXPECT_EQ(b.DrawAll(&p.ctx), 1);
    EXPECT_EQ(p.Count("PolyBezierTo"), 1);
    // A curve without nodes returns 0 from DrawAll, where a drawn one returns 1.
    CTBezier empty;
    EXPECT_EQ(empty.DrawAll(&p.ctx), 0);
}

TEST_F(BezierCurve, NeighboursWalkToTheNextCorner) {
    CTBezier b;
    FillNodes(b, {{0, 0, 0}, {1, 0, 4}, {2, 0, 4}, {3, 0, 0}, {4, 0, 0}});
    POSITION end = nullptr;
    int count = -1;
    // The result is the kind of segment that starts at the node, and count includes both of its
    // ends. Node 0 starts a cubic over nodes 0 to 3, giving 4 and 4; node 3 starts a straight line
    // to node 4, giving 0 and 2; the last node starts nothing.
    EXPECT_EQ(b.GetNodeNeighbours(NodeAt(b, 0), &end, &count), 4);
    EXPECT_EQ(end, NodeAt(b, 3));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(b.GetNodeNeighbours(NodeAt(b, 3), &end, &count), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(b.GetNodeNeighbours(NodeAt(b, 4), &end, &count), kNoSegment);
    EXPECT_EQ(count, 0);
}

TEST_F(BezierCurve, CountStatsAddsOneOutlineAndItsNodes) {
    CTBezier b;
    for (int i = 0; i < 7; ++i) b.AppendNode(i, i, 0, 0);
    DesignStatistics s;
    // The totals start above zero to tell adding from replacing: the node total grows from 5 to 5
    // + 7 = 12, while the maximum is replaced by 7 because 7 is larger than 3.
    s.nMaxNodes = 3;
    s.nNodeTotal = 5;
    EXPECT_EQ(b.CountStats(&s), &s);
    EXPECT_EQ(s.nNodeTotal, 12);
    EXPECT_EQ(s.nMaxNodes, 7);
    EXPECT_EQ(s.nBeziers, 1);
    EXPECT_EQ(s.nObjects, 1);
    EXPECT_EQ(s.nOutlines, 1);
}

TEST_F(BezierCurve, FinishInputSetsBoundsAndHandle) {
    CTBezier b;
    FillNodes(b, {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}});
    b.SetNodeEditMode(TRUE);
    b.FinishInput();
    EXPECT_EQ(b.m_bNodeEditing, 0);
    EXPECT_EQ(b.m_header.bounds.right, 100);
    // The reference point is the middle of the bounds: 100 / 2 = 50 and 50 / 2 = 25.
    EXPECT_EQ(b.m_header.refX, 50);
    EXPECT_EQ(b.m_header.refY, 25);
}

TEST_F(BezierCurve, CloneAndDispatchKeepTheClass) {
    CTBezier b;
    FillNodes(b, {{0, 0, 0}, {1, 0, 4}, {2, 0, 4}, {3, 0, 0}});
    // The clone belongs to the caller, so the unique_ptr deletes it. Its type code, 13 here and 12
    // for the spline below, shows that the class survived the copy.
    std::unique_ptr<CObject> copy(CloneObject(&b));
    ASSERT_TRUE(copy);
    EXPECT_EQ(GetObjectType(copy.get()), 13);
    EXPECT_EQ(static_cast<CTBezier*>(copy.get())->GetNodeCount(), 4);
    CSpline s;
    std::unique_ptr<CObject> sc(CloneObject(&s));
    EXPECT_EQ(GetObjectType(sc.get()), 12);
}

class Spline : public WithWorkBuffer {};

TEST_F(Spline, InputEndsWithCornersAtBothEnds) {
    Painter p;
    CSpline s;
    s.AppendNode(0, 0, 0, 0);
    s.SetNodeEditMode(TRUE);
    for (int i = 1; i < 5; ++i) s.AppendNode(i * 20, (i % 2) * 30, 1, 0);
    s.m_nodes.GetTail().code = kNodeCorner;  // the tool's last step
    s.FinishInput();
    // Unlike a Bezier, a spline keeps the code each node was given. The fifth node was appended as
    // 1 and is a corner only because its code was set before FinishInput.
    EXPECT_EQ(Kinds(s), (std::vector<int>{0, 1, 1, 1, 0}));
    EXPECT_EQ(s.m_bNodeEditing, 0);
}

TEST_F(Spline, CloseAndRedrawOnAClosedSplineDrawsNothing) {
    Painter p;
    CSpline s;
    FillNodes(s, {{10, 10, 0}, {50, 40, 1}, {90, 10, 1}, {10, 10, 0}}, true);
    s.RecalcGeometry(TRUE);
    RECT out{};
    // The bounds come back twice, as the return value and through out, even though nothing is
    // drawn.
    const RECT r = s.CloseAndRedraw(&out, &p.ctx);
    EXPECT_TRUE(p.dc.Calls().empty());
    EXPECT_EQ(r.right, s.m_header.bounds.right);
    EXPECT_EQ(out.bottom, s.m_header.bounds.bottom);
}

TEST_F(Spline, TransformByATranslationMovesNodesAndFlattensBounds) {
    CSpline s;
    FillNodes(s, {{0, 0, 0}, {50, 40, 1}, {100, 0, 0}});
    s.RecalcGeometry(TRUE);
    const RECT before = s.m_header.bounds;
    AffineMatrix m;
    MatrixTranslate(m, 10, 0);
    s.Transform(&m, 0, 0, FALSE);
    // A shift by 10 takes the nodes from 50 to 60 and from 100 to 110, and both side bounds move
    // by the same 10.
    EXPECT_EQ(s.GetNodeAt(NodeAt(s, 1)).x, 60);
    EXPECT_EQ(s.GetNodeAt(NodeAt(s, 2)).x, 110);
    EXPECT_EQ(s.m_header.bounds.left, before.left + 10);
    EXPECT_EQ(s.m_header.bounds.right, before.right + 10);
    // The smooth run bulges beyond its middle node.
    EXPECT_GE(s.m_header.bounds.bottom, 40);
    DesignStatistics st;
    s.CountStats(&st);
    EXPECT_EQ(st.nSplines, 1);
    EXPECT_EQ(st.nNodeTotal, 3);
}

}  // namespace

namespace {
class BezierInput : public WithWorkBuffer {};

TEST_F(BezierInput, StepBackRemovesThePlacedNode) {
    struct Row {
        const char* name;
        int nodes;
        // The flag passed in; shownAfter is what the call leaves in the same variable.
        int shown;
        int result;
        int left;
        int shownAfter;
    } rows[] = {
        {"one node", 1, 0, 1, 1, 0},
        {"two nodes with track", 2, 1, 1, 2, 1},
        {"first press shows the track", 5, 0, 0, 5, 1},
        {"second press removes", 5, 1, 0, 4, 1},
    };
    for (const Row& r : rows) {
        Painter p;
        CTBezier b;
        for (int i = 0; i < r.nodes; ++i) b.AppendNode(i * 10, i * 5, 0, 0);
        int shown = r.shown;
        // With one or two nodes the call returns 1 and removes nothing. With five it returns 0:
        // the first press only turns the flag from 0 to 1, and the next one, finding it set, takes
        // a node away and leaves four.
        EXPECT_EQ(b.StepBackInput(&p.ctx, &shown), r.result) << r.name;
        EXPECT_EQ(b.GetNodeCount(), r.left) << r.name;
        EXPECT_EQ(shown, r.shownAfter) << r.name;
    }
}
}  // namespace

}  // namespace test_file_objects_bezier_test
