/*
 * Draws curves through a Painter, whose device context records the GDI calls, and compares the
 * names, pens and points of those calls with what is expected. Style, role, edit state and the
 * switches of the context decide together whether a curve is stroked, filled, repeated or left
 * out. Fill and wide pen also depend on the bounds, so RecalcGeometry has to run after the nodes
 * are set and before Draw. The second half asks the curve what lies at a point, and selects, drags
 * or inserts nodes with the answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/objectcriteria.h"
#include "foundation/records_header.h"
#include "machine/outputparams.h"
#include "objects/curves/curve.h"
#include "objects/drawpenbrush.h"
#include "platform/gdi/dc.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/painttestsupport.h"
#include "view/drawcontext.h"

namespace test_file_objects_curvedraw_test {

namespace {

// Starts at (10, 10), so an unshifted copy can be told by its first x of 10, and repeats that node
// at the end, as a closed curve requires.
void MakeSquare(CCurve& c, int s) {
    FillNodes(c, {{10, 10, 0}, {10 + s, 10, 0}, {10 + s, 10 + s, 0}, {10, 10 + s, 0}, {10, 10, 0}}, true);
}

class CurveDrawing : public WithWorkBuffer {};

TEST_F(CurveDrawing, PenGuardStrokesAndFills) {
    struct Row {
        const char* name;
        double width;
        int role;
        int filled;
        BOOL xorDrawing;
        std::vector<std::string> calls;
    } rows[] = {
        {"thin", 1.0, 0, 0, FALSE, {"Polyline"}},
        {"width 1.0 filled", 1.0, 0, 1, FALSE, {"BeginPath", "Polyline", "EndPath", "FillPath", "Polyline"}},
        {"guide not filled", 1.0, 1, 1, FALSE, {"Polyline"}},
        {"guide never wide", 3.0, 15, 0, TRUE, {"Polyline"}},
        {"xor thin", 1.0, 0, 0, TRUE, {"Polyline"}},
        {"wide", 3.0, 0, 0, FALSE, {"Polyline"}},
        {"wide xor", 3.0, 0, 0, TRUE, {"Polyline", "Polyline"}},
        {"filled wide xor", 3.0, 0, 1, TRUE, {"BeginPath", "Polyline", "EndPath", "FillPath", "Polyline", "Polyline"}},
    };
    for (const Row& r : rows) {
        Painter p;
        CCurve c;
        MakeSquare(c, 100);
        c.RecalcGeometry(TRUE);
        c.m_style.lineWidth = r.width;
        c.m_style.role = r.role;
        c.m_style.filled = r.filled;
        // Node editing is what switches the curve to XOR drawing here. A width of 1.0 does not
        // count as wide. A wide stroke in XOR is followed by a second one, a fill is put down
        // before the strokes, and the roles 1 and 15 suppress the fill and the wide pen
        // respectively.
        c.m_bNodeEditing = r.xorDrawing;
        c.Draw(&p.ctx, FALSE);
        EXPECT_EQ(r.calls, p.Names()) << r.name;
    }
}

// With the view's type filter showing no vector shapes, a plain curve is
// hidden while a curve that guides a stitch object is still drawn.
TEST_F(CurveDrawing, GuidesPassTheViewTypeFilter) {
    struct Row {
        const char* name;
        int role;
        int strokes;
    } rows[] = {
        {"plain", 0, 0},
        {"outline or rail", 1, 1},
        {"cross line", 15, 1},
        {"hole outline", 16, 1},
    };
    for (const Row& r : rows) {
        TypeSwitches noShapes;
        ObjectCriteria filter;
        filter.pTypes = &noShapes;
        Painter p;
        p.ctx.pDisplayFilter = &filter;
        CCurve c;
        MakeSquare(c, 100);
        c.RecalcGeometry(TRUE);
        c.m_style.role = r.role;
        c.Draw(&p.ctx, FALSE);
        EXPECT_EQ(r.strokes, p.Count("Polyline")) << r.name;
    }
}

TEST_F(CurveDrawing, WideXorStrokeEndsThin) {
    Painter p;
    CCurve c;
    MakeSquare(c, 100);
    c.RecalcGeometry(TRUE);
    c.m_style.lineWidth = 3.0;
    c.m_bNodeEditing = 1;
    c.Draw(&p.ctx, FALSE);
    std::vector<int> widths;
    std::vector<int> rops;
    for (const GdiCall& call : p.dc.Calls()) {
        // Both strokes trace the same outline, first with the wide pen and then with a pen of
        // width 1. In R2_XORPEN an identical second stroke would erase the first, so the change of
        // width is what keeps the outline visible.
        if (call.name != "Polyline") continue;
        widths.push_back(call.penWidth);
        rops.push_back(call.rop2);
    }
    ASSERT_EQ(2u, widths.size());
    EXPECT_EQ(200, widths[0]);
    EXPECT_EQ(1, widths[1]);
    EXPECT_EQ(R2_XORPEN, rops[1]);
}

// A guard given no style or header takes the object's own: a filled wide
// outline is filled and stroked wide as when they are passed.
TEST_F(CurveDrawing, PenGuardReadsTheObjectsStyleAndHeaderWhenNotGiven) {
    for (bool given : {true, false}) {
        Painter p;
        CCurve c;
        MakeSquare(c, 100);
        c.RecalcGeometry(TRUE);
        c.m_style.lineWidth = 3.0;
        c.m_style.filled = 1;
        // Prepare has to come before the fill and the pen, and Restore ends the guard's work.
        // Nothing is stroked in between, so the recorded calls are the guard's own and contain no
        // Polyline.
        CDrawPenBrush guard(&c, given ? &c.m_style : nullptr, given ? &c.m_header : nullptr, FALSE, TRUE, &p.ctx);
        guard.Prepare(TRUE);
        EXPECT_EQ(1, guard.FillPath()) << given;
        EXPECT_EQ(1, guard.SelectWidePen()) << given;
        guard.Restore();
        EXPECT_EQ((std::vector<std::string>{"BeginPath", "EndPath", "FillPath"}), p.Names()) << given;
    }
}

TEST_F(CurveDrawing, EmptyBoundsAreNeitherFilledNorWide) {
    Painter p;
    CCurve c;
    // RecalcGeometry is left out on purpose, so the bounds are still empty. The curve is then
    // drawn with one plain stroke, although its style asks for a fill and a wide pen.
    MakeSquare(c, 100);
    c.m_style.lineWidth = 3.0;
    c.m_style.filled = 1;
    c.Draw(&p.ctx, FALSE);
    EXPECT_EQ((std::vector<std::string>{"Polyline"}), p.Names());
}

TEST_F(CurveDrawing, ClosingPreviewNeedsThreeNodes) {
    struct Row {
        int nodes;
        int points;
    } rows[] = {{2, 2}, {3, 4}};
    // Two nodes enclose nothing and are drawn as they are. With three, the preview adds the first
    // point again, 3 + 1 = 4, but only in the drawing: the node list keeps its length.
    for (const Row& r : rows) {
        Painter p;
        CCurve c;
        for (int i = 0; i < r.nodes; ++i) c.AppendNode(10 + 50 * i, 10 + 40 * (i % 2), 0, 0);
        c.m_bClosingPreview = 1;
        c.DrawRubberBand(&p.ctx, c.m_nodes.GetHeadPosition(), c.m_nodes.GetTailPosition());
        ASSERT_EQ(1, p.Count("Polyline")) << r.nodes << " nodes";
        EXPECT_EQ(r.points, p.dc.Calls()[0].args[0]) << r.nodes << " nodes";
        EXPECT_EQ(r.nodes, c.GetNodeCount());
    }
}

TEST_F(CurveDrawing, EditedCurvesAreSkippedWhenTheContextSaysSo) {
    Painter p;
    CCurve c;
    MakeSquare(c, 100);
    c.RecalcGeometry(TRUE);
    c.m_bNodeEditing = 1;
    p.ctx.drawEditing = 0;
    c.Draw(&p.ctx, FALSE);
    EXPECT_EQ(0, p.Count("Polyline"));
    p.switches.shadedPicture = 1;
    p.ctx.drawEditing = 1;
    c.Draw(&p.ctx, FALSE);
    // The painter keeps its calls across both draws, so the count of 0 covers them together. The
    // shaded picture leaves out a curve in editing even though drawEditing now allows it.
    EXPECT_EQ(0, p.Count("Polyline"));
}

TEST_F(CurveDrawing, RepeatGridDrawsCopiesWithoutMovingTheCurve) {
    Painter p;
    CCurve c;
    MakeSquare(c, 20);
    c.RecalcGeometry(TRUE);
    HeadCopyGrid& g = p.ctx.grid;
    g.active = g.resetWord = 1;
    g.rows = 1;
    g.columns = 3;
    g.state[0][0] = HeadCopyGrid::kOwnPlace;
    g.state[0][1] = HeadCopyGrid::kCopy;
    g.x[0][1] = 50;
    g.state[0][2] = HeadCopyGrid::kEmpty;
    c.Draw(&p.ctx, FALSE);
    std::vector<long long> starts;
    for (const GdiCall& call : p.dc.Calls())
        if (call.name == "Polyline") starts.push_back(call.args[1]);
    // The curve's own cell draws at x = 10 and the copy at 10 + 50 = 60, while the empty cell
    // draws nothing. Afterwards the nodes are where they were and the grid is still active.
    EXPECT_EQ((std::vector<long long>{10, 60}), starts);
    EXPECT_EQ(10, c.m_nodes.GetHead().x);
    EXPECT_EQ(1, g.active);
}

TEST_F(CurveDrawing, MachineRepeatCopiesFollowTheOddHeadCount) {
    struct Row {
        int heads;
        std::vector<long long> starts;
    } rows[] = {
        {4, {-990, 1010, 10}},  // an even count shows one copy each side
        {5, {-990, 1010, -1990, 2010, 10}},
        {1, {10}},  // a single head shows no copy
    };
    for (const Row& r : rows) {
        Painter p;
        OutputParams out;
        out.machine.nType = kMachineEmbroidery;
        out.embroidery.NeedleSpace = 10.0;  // 1000 design units
        out.embroidery.nDisplayRepNum = r.heads;
        p.switches.outputParams = &out;
        p.switches.repeatDisplay = 1;
        CCurve c;
        MakeSquare(c, 20);
        c.RecalcGeometry(TRUE);
        c.Draw(&p.ctx, FALSE);
        std::vector<long long> starts;
        for (const GdiCall& call : p.dc.Calls())
            if (call.name == "Polyline") starts.push_back(call.args[1]);
        EXPECT_EQ(r.starts, starts) << r.heads << " heads";
        EXPECT_EQ(10, c.m_nodes.GetHead().x);
        EXPECT_EQ(1, p.switches.repeatDisplay);
    }
}

// ---- hits and selection -------------------------------------------------------

HitTestInfo Request(int mode) {
    HitTestInfo info;
    info.tolerance.mode = mode;
    info.tolerance.nodePickDistance = 3.0;
    info.tolerance.curvePickDistance = 3.0;
    info.tolerance.curveTolerance = 1.0;
    return info;
}

TEST_F(CurveDrawing, NodeOnlyMaskAndNearestOnCurveNode) {
    CCurve c;
    FillNodes(c, {{0, 0, 0}, {50, 0, 3}, {100, 0, 0}});
    c.RecalcGeometry(TRUE);
    HitTestInfo info = Request(0);
    int kind = 0;
    EXPECT_EQ(-1, c.HitTest(75, 20, &kind, 0, &info, 0x200));  // on the outline, far from nodes
    info = Request(0);
    EXPECT_EQ(0, c.HitTest(1, 1, &kind, 0, &info, 0x200));
    EXPECT_EQ(1, kind);
    EXPECT_EQ(2, info.hitKind);

    info = Request(3);
    ASSERT_EQ(0, c.HitTest(50, 1, &kind, 0, &info, -1));
    // The point is 1 unit from the quadratic control at (50, 0), yet mode 3 passes over it and
    // reports a corner, although both corners are about 50 away.
    EXPECT_NE(3, info.tolerance.foundCode);
    EXPECT_EQ(0, info.tolerance.foundCode);
    EXPECT_NE(NodeAt(c, 1), info.hitItem);
}

TEST_F(CurveDrawing, RectangleSelectionNeverSelectsTheClosingNode) {
    Painter p;
    CCurve c;
    MakeSquare(c, 100);
    c.m_bNodeEditing = 1;
    const RECT all{0, 0, 200, 200};
    for (int mode : {0, 1, 2}) {
        // Cleared before each mode, so that no mode can pass on what the one before it selected.
        for (POSITION pos = c.m_nodes.GetHeadPosition(); pos;) c.m_nodes.GetNext(pos).code3 = 0;
        c.SelectNodesInRect(&p.ctx, &all, mode);
        // Head and tail lie on the same point and the rectangle covers both. Only the head may be
        // selected, or the one corner would count as two.
        EXPECT_EQ(0, c.m_nodes.GetTail().code3) << "mode " << mode;
        EXPECT_EQ(1, c.m_nodes.GetHead().code3) << "mode " << mode;
    }
}

TEST_F(CurveDrawing, DraggingTheHeadOfAClosedCurveMovesTheTail) {
    Painter p;
    CCurve c;
    MakeSquare(c, 100);
    c.RecalcGeometry(TRUE);
    c.m_bNodeEditing = 1;
    c.m_nodes.GetHead().code3 = 1;
    HitTestInfo hit;
    hit.owner = &c;
    hit.hitKind = 2;
    hit.hitItem = c.m_nodes.GetHeadPosition();
    // The drag goes from (10, 10) to (0, 5), a shift of (-10, -5). Only the head is selected, so
    // the tail has to be carried along, or the square would come apart at its corner.
    ASSERT_EQ(1, c.MoveNodes(&p.ctx, &hit, 10, 10, 0, 5));
    EXPECT_EQ(0, c.m_nodes.GetTail().x);
    EXPECT_EQ(5, c.m_nodes.GetTail().y);
    EXPECT_EQ(0, c.m_nodes.GetHead().x);
}

TEST(CurveSelection, ToggleModeWithoutHitChangesNothing) {
    for (int start : {0, 1}) {
        CCurve c;
        c.m_bSelected = start;
        RECT r{};
        EXPECT_EQ(start, c.SetSelectedMode(FALSE, &r, 2));
        EXPECT_EQ(start, c.m_bSelected);
        // With a hit, the same mode flips the state, whichever it was.
        EXPECT_EQ(!start, c.SetSelectedMode(TRUE, &r, 2));
    }
}

TEST_F(CurveDrawing, PointInsideAClosedCurve) {
    CCurve c;
    MakeSquare(c, 100);
    c.RecalcGeometry(TRUE);
    EXPECT_TRUE(c.PtInside(50, 50));
    EXPECT_FALSE(c.PtInside(150, 50));
    HitRequest req;
    req.searchMode = 100;
    RECT r{};
    // The point is 40 units from the nearest side, so it is the inside of the closed curve that
    // picks it.
    EXPECT_EQ(1, c.SelectAtPoint(50, 50, &r, 0, &req));
    EXPECT_EQ(1, c.m_bSelected);
}

// A click inside a curve's bounds but away from its outline does not pick
// it, whatever fallback the request names; a click on the outline does.
TEST_F(CurveDrawing, PickingByPointNeedsTheOutlineOrTheInside) {
    CCurve c;
    FillNodes(c, {{0, 0, 0}, {1000, 1000, 0}});
    c.RecalcGeometry(TRUE);
    for (int search : {1, 2, 3}) {
        HitRequest req;
        req.searchMode = search;
        req.info.tolerance.nodePickDistance = 10.0;
        req.info.tolerance.curvePickDistance = 10.0;
        req.info.tolerance.curveTolerance = 1.0;
        // The point is inside the box but about 566 from the diagonal, far beyond the pick
        // distance of 10. (503, 500) is only about 2 away, and (995, 1000) is 5 from the end node.
        EXPECT_EQ(0, c.SelectAtPoint(900, 100, nullptr, -1, &req)) << "search " << search;
        EXPECT_EQ(0, req.info.tolerance.mode) << "search " << search;
        EXPECT_EQ(1, c.SelectAtPoint(503, 500, nullptr, -1, &req)) << "search " << search;
        EXPECT_EQ(1, c.SelectAtPoint(995, 1000, nullptr, -1, &req)) << "search " << search;
    }
}

// Inserting a node while the outline is shown in XOR erases the outline the
// new node changes and draws it back: the window then shows the new outline
// with the new node's marker, nothing missing.
TEST_F(CurveDrawing, InsertingANodeRedrawsWhatItErased) {
    struct Row {
        const char* name;
        std::vector<NodeRow> nodes;
        POINT at;
    } rows[] = {
        {"line", {{20, 100, 0}, {100, 100, 0}, {180, 100, 0}}, {140, 100}},
        {"quadratic run", {{20, 20, 0}, {20, 180, 3}, {180, 180, 3}, {180, 20, 0}}, {40, 140}},
    };
    for (const Row& r : rows) {
        CCurve c;
        for (const NodeRow& n : r.nodes) c.m_nodes.AddTail(CurveNode(n.x, n.y, n.kind, 0));
        c.RecalcGeometry(TRUE);
        c.m_bNodeEditing = 1;
        // This painter lives through the insertion and collects both the erasing and the
        // redrawing, while fresh below starts from nothing.
        Painter shown;
        shown.ctx.drawEditing = 1;
        c.Draw(&shown.ctx, FALSE);
        HitTestInfo hit;
        hit.tolerance.mode = 2;
        hit.tolerance.nodePickDistance = 1.0;
        hit.tolerance.curvePickDistance = 1.0;
        hit.tolerance.curveTolerance = 1.0;
        int kind = 0;
        // The insertion works from the result of this hit test, so both must see the same
        // geometry. For the run, (40, 140) is the middle of the first piece: (20 + 2 * 20 + 100) /
        // 4 and (20 + 2 * 180 + 180) / 4.
        ASSERT_EQ(0, c.HitTest(r.at.x, r.at.y, &kind, 0, &hit, -1)) << r.name;
        POSITION added = nullptr;
        ASSERT_TRUE(c.InsertNodeAtHit(&shown.ctx, &hit, &added)) << r.name;
        Painter fresh;
        fresh.ctx.drawEditing = 1;
        c.Draw(&fresh.ctx, FALSE);
        c.DrawNodeMarks(&fresh.ctx, added, added);
        // In XOR a part erased but not redrawn leaves a gap, and a part drawn twice vanishes.
        // Comparing all pixels finds both, even away from the new node.
        EXPECT_TRUE(Pixels(fresh.dc, 200, 200) == Pixels(shown.dc, 200, 200)) << r.name;
    }
}

}  // namespace

}  // namespace test_file_objects_curvedraw_test
