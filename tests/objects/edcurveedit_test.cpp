// Editing the offset curve: transforms, width drags, breaking, hits, cross
// lines, and its parts, counts and width changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/objectcriteria.h"
#include "foundation/objectlist.h"
#include "geometry/matrix.h"
#include "objects/curves/edcurve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "tests/objects/edcurvetestsupport.h"

namespace test_file_objects_edcurveedit_test {

namespace {

class EdCurveEditing : public WithWorkBuffer {};

// Points are multiplied as row vectors, so a translation belongs in the bottom row, as the move by
// m[2][0] further down shows. The braces clear the remaining cells, and the corner must be 1.
AffineMatrix Linear(double a, double b, double c, double d) {
    AffineMatrix m{};
    m.m[0][0] = a;
    m.m[0][1] = b;
    m.m[1][0] = c;
    m.m[1][1] = d;
    m.m[2][2] = 1.0;
    return m;
}

// Mode 0 is the ordinary pick and mode 2 the search for the nearest curve. The tests point at x
// 500, far from the end nodes at 0 and 1000, so they meet the curve and not a node.
HitTestInfo Request(int mode) {
    HitTestInfo info;
    info.tolerance.mode = mode;
    info.tolerance.nodePickDistance = 3.0;
    info.tolerance.curvePickDistance = 30.0;
    info.tolerance.curveTolerance = 1.0;
    return info;
}

std::vector<const char*> ClassNames(const CGroup& g) {
    std::vector<const char*> out;
    for (POSITION pos = g.m_members.GetHeadPosition(); pos;) out.push_back(g.m_members.GetNext(pos)->GetRuntimeClass()->m_lpszClassName);
    return out;
}

}  // namespace

TEST_F(EdCurveEditing, MirroringKeepsTheResultOnItsSide) {
    CEdCurve c;
    MakeStraight(c, 1, 100.0, 30.0);
    const AffineMatrix mirror = Linear(-1.0, 0.0, 0.0, 1.0);
    // Mirroring x reverses the line's direction, so what was its first side is now its second.
    // Mode and widths change over together and the swap flag turns from 0 to 1. Without that, the
    // result would jump across the source to y 100.
    c.Transform(&mirror, 0, 0, TRUE);
    EXPECT_EQ(2, c.m_nSideMode);
    EXPECT_EQ(30.0, c.m_dWidth1);
    EXPECT_EQ(100.0, c.m_dWidth2);
    EXPECT_EQ(1, c.m_bSwapSides);
    // The result was above the source (y -100) and stays there.
    EXPECT_EQ((std::vector<NodeXY>{{0, -100}, {-1000, -100}}), Positions(c.m_Side2));
}

TEST_F(EdCurveEditing, ScalingMeasuresTheWidthsAnew) {
    CEdCurve c;
    MakeStraight(c, 3, 200.0, 200.0);
    const AffineMatrix twice = Linear(2.0, 0.0, 0.0, 2.0);
    c.Transform(&twice, 0, 0, FALSE);
    // The widths are taken from the transformed geometry and not multiplied by the factor, hence
    // the tolerance of one unit around 400.
    EXPECT_NEAR(400.0, c.m_dWidth1, 1.0);
    EXPECT_NEAR(400.0, c.m_dWidth2, 1.0);
    EXPECT_EQ((std::vector<NodeXY>{{0, 400}, {2000, 400}}), Positions(c.m_Side2));

    AffineMatrix move = Linear(1.0, 0.0, 0.0, 1.0);
    // A plain move shifts the results along with the source, so the first node goes from 0 to 10,
    // and the width stays at 400.
    move.m[2][0] = 10.0;
    c.Transform(&move, 0, 0, FALSE);
    EXPECT_EQ(10, c.m_Side1.m_nodes.GetHead().x);
    EXPECT_NEAR(400.0, c.m_dWidth1, 1.0);
}

TEST_F(EdCurveEditing, DraggingAResultOntoTheSourceGivesWidthZero) {
    Painter p;
    CEdCurve c;
    MakeStraight(c, 3, 200.0, 200.0);
    // Node editing is switched on before the hit test, and the record that HitTest fills then goes
    // on to MoveNodes. Its fifth result word names the part that was hit, here the first side at y
    // -200.
    c.SetNodeEditMode(TRUE);
    HitTestInfo hit = Request(0);
    int kind = 0;
    ASSERT_EQ(0, c.HitTest(500, -200, &kind, 0, &hit, -1));
    EXPECT_EQ(CEdCurve::kPartSide1, hit.resultWords[4]);
    // Moving down by 200 puts the first side exactly on the source at y 0. Its width becomes 0 and
    // its nodes match the source's, while the second side keeps its 200.
    EXPECT_EQ(1, c.MoveNodes(&p.ctx, &hit, 500, -200, 500, 0));
    EXPECT_EQ(0.0, c.m_dWidth1);
    EXPECT_EQ(Positions(c), Positions(c.m_Side1));
    EXPECT_EQ(200.0, c.m_dWidth2);
}

TEST_F(EdCurveEditing, SourceHitWinsOverAResultUnderThePointer) {
    CEdCurve c;
    MakeStraight(c, 3, 10.0, 10.0);
    HitTestInfo hit = Request(0);
    int kind = 0;
    // The pointer at y 5 is equally far from the source at 0 and the second side at 10, and well
    // inside the pick distance of 30 for both. In this mode the source is preferred.
    ASSERT_EQ(0, c.HitTest(500, 5, &kind, 0, &hit, -1));
    EXPECT_EQ(CEdCurve::kPartSource, hit.resultWords[4]);

    CEdCurve wide;
    MakeStraight(wide, 3, 200.0, 200.0);
    HitTestInfo side = Request(0);
    ASSERT_EQ(0, wide.HitTest(500, 200, &kind, 0, &side, -1));
    EXPECT_EQ(CEdCurve::kPartSide2, side.resultWords[4]);
    EXPECT_EQ(3, side.hitKind);
    // The owner is the offset curve itself and not the side curve inside it, so later calls reach
    // the object that can rebuild its results.
    EXPECT_EQ(&wide, side.owner);
}

// Nearest-of-several (snapping): the curve that lies closest to the pointer
// wins, the source no longer always; the record names the offset curve and
// the part, and its found point lies on that curve.
TEST_F(EdCurveEditing, NearestSearchPicksTheClosestOfSourceAndResults) {
    struct Row {
        int sideMode;
        int y;
        int part;
        int foundY;
    };
    // The results lie at y -10 and 10. For y 8 the second side is 2 away and the source 8, so the
    // side wins. With one side switched off, a pointer on that side falls back to the source. The
    // last row is 90 from the nearest curve, beyond the pick distance of 30, and is still found,
    // so this search has no such limit.
    const Row rows[] = {
        {3, 8, CEdCurve::kPartSide2, 10},   {3, -8, CEdCurve::kPartSide1, -10}, {3, 2, CEdCurve::kPartSource, 0},
        {3, -3, CEdCurve::kPartSource, 0},  {2, -8, CEdCurve::kPartSource, 0},  {2, 8, CEdCurve::kPartSide2, 10},
        {1, -8, CEdCurve::kPartSide1, -10}, {1, 8, CEdCurve::kPartSource, 0},   {3, 100, CEdCurve::kPartSide2, 10},
    };
    for (const Row& r : rows) {
        CEdCurve c;
        MakeStraight(c, r.sideMode, 10.0, 10.0);
        HitTestInfo hit = Request(2);
        int kind = 0;
        const int result = c.HitTest(500, r.y, &kind, 0, &hit, -1);
        const std::string where = "side mode " + std::to_string(r.sideMode) + " y " + std::to_string(r.y);
        ASSERT_EQ(0, result) << where;
        EXPECT_EQ(r.part, hit.resultWords[4]) << where;
        EXPECT_EQ(&c, hit.owner) << where;
        EXPECT_EQ(3, hit.hitKind) << where;
        EXPECT_EQ(500, hit.tolerance.foundX) << where;
        EXPECT_EQ(r.foundY, hit.tolerance.foundY) << where;
    }
}

// The document's batch transform reaches the offset curve's own transform,
// which keeps the result on its side of a mirrored source.
TEST_F(EdCurveEditing, BatchTransformKeepsTheSides) {
    CEdCurve c;
    MakeStraight(c, 1, 100.0, 30.0);
    const AffineMatrix mirror = Linear(-1.0, 0.0, 0.0, 1.0);
    DocOpRequest request;
    request.op = DocOpRequest::kOpTransform;
    // The request holds a plain pointer to the matrix, so the matrix has to stay alive through
    // both calls below.
    request.pointers[0] = const_cast<AffineMatrix*>(&mirror);
    // With TRUE the call answers that the object takes the operation but changes nothing, as the
    // mode is still 1 afterwards. The transform takes place in the second call, with FALSE.
    EXPECT_EQ(&c, ApplyObjectOperation(&c, &request, TRUE));
    EXPECT_EQ(1, c.m_nSideMode);
    ASSERT_EQ(&c, ApplyObjectOperation(&c, &request, FALSE));
    EXPECT_EQ(2, c.m_nSideMode);
    EXPECT_EQ(30.0, c.m_dWidth1);
    EXPECT_EQ(100.0, c.m_dWidth2);

    CEdCurve params;
    MakeStraight(params, 3, 50.0, 60.0);
    // The same request is used again with another operation, and its first pointer now means the
    // curve to copy from. Mode and both widths come over.
    request.op = DocOpRequest::kOpCopyParams;
    request.pointers[0] = &params;
    ASSERT_EQ(&c, ApplyObjectOperation(&c, &request, FALSE));
    EXPECT_EQ(3, c.m_nSideMode);
    EXPECT_EQ(50.0, c.m_dWidth1);
    EXPECT_EQ(60.0, c.m_dWidth2);
}

TEST_F(EdCurveEditing, BreakingMakesASecondOffsetCurveWithTheSameParameters) {
    CEdCurve c;
    FillNodes(c, {{0, 0, 0}, {500, 0, 0}, {1000, 0, 0}});
    c.m_nSideMode = 1;
    c.m_dWidth1 = 120.0;
    c.m_dRatio = 0.4;
    c.m_bSwapSides = 1;
    ASSERT_TRUE(c.Regenerate());
    HitTestInfo hit;
    hit.owner = &c;
    hit.hitKind = 2;
    // The break is at the middle node. The original keeps 0..500 and the returned piece gets
    // 500..1000, so both have a node at 500. The piece is a new object that belongs to the caller.
    hit.hitItem = NodeAt(c, 1);
    hit.resultWords[4] = CEdCurve::kPartSource;
    NodeCommand split;
    split.code = 2;
    std::unique_ptr<CEdCurve> piece(static_cast<CEdCurve*>(c.DoNodeCommand(nullptr, &hit, &split)));
    ASSERT_NE(nullptr, piece);
    ASSERT_NE(&c, piece.get());
    EXPECT_STREQ("CEdCurve", piece->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(1, piece->m_nSideMode);
    EXPECT_EQ(120.0, piece->m_dWidth1);
    EXPECT_EQ(0.4, piece->m_dRatio);
    EXPECT_EQ(1, piece->m_bSwapSides);
    EXPECT_EQ((std::vector<NodeXY>{{500, -120}, {1000, -120}}), Positions(piece->m_Side1));
    EXPECT_EQ((std::vector<NodeXY>{{0, -120}, {500, -120}}), Positions(c.m_Side1));

    // A hit on a result can't break the curve, since the results are derived from the source. The
    // same command then returns null.
    hit.resultWords[4] = CEdCurve::kPartSide1;
    EXPECT_EQ(nullptr, c.DoNodeCommand(nullptr, &hit, &split));
}

TEST_F(EdCurveEditing, CrossLinesRunAcrossTheBand) {
    CEdCurve c;
    MakeStraight(c, 2, 0.0, 200.0);
    CObList guides;
    // The return value equals the number of lines added to the list. The list doesn't free them,
    // hence the DeleteAllObjects at the end.
    const int n = c.BuildCrossLines(&guides, TRUE);
    EXPECT_GT(n, 0);
    EXPECT_EQ(n, static_cast<int>(guides.GetCount()));
    auto* line = dynamic_cast<CLine*>(guides.GetHead());
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(CLine::kCrossLineRole, line->m_style.role);
    EXPECT_EQ(1, line->m_bNodeEdit);
    POINT a{}, b{};
    line->GetEndPoints(&a, &b);
    // The band runs from the source at y 0 to the second side at y 200, and the line goes past
    // both edges, so it crosses the whole width.
    EXPECT_LT(a.y, 0);    // from beyond the source
    EXPECT_GT(b.y, 200);  // to beyond the second side
    DeleteAllObjects(guides);
}

// ---- parts, counts and widths ----------------------------------------------------------

TEST_F(EdCurveEditing, SeparationGivesPlainCurvesInRailOrder) {
    CEdCurve c;
    MakeStraight(c, 3, 100.0, 50.0);
    c.m_style.colour = 0x123456;
    // The first flag asks for all the curves. They come in order across the band, from the first
    // side at y -100 through the source to the second side at 50, with the source's colour. The
    // swap flag turns that order round.
    std::unique_ptr<CGroup> all(c.MakeSeparateCurves(TRUE, FALSE, FALSE, FALSE));
    ASSERT_EQ(3, all->m_members.GetCount());
    const auto* first = static_cast<CCurve*>(all->m_members.GetHead());
    const auto* last = static_cast<CCurve*>(all->m_members.GetTail());
    EXPECT_EQ(-100, first->m_nodes.GetHead().y);
    EXPECT_EQ(50, last->m_nodes.GetHead().y);
    EXPECT_EQ(0x123456u, first->m_style.colour);
    for (const char* name : ClassNames(*all)) EXPECT_STREQ("CCurve", name);

    c.m_bSwapSides = 1;
    std::unique_ptr<CGroup> swapped(c.MakeSeparateCurves(TRUE, FALSE, FALSE, FALSE));
    EXPECT_EQ(50, static_cast<CCurve*>(swapped->m_members.GetHead())->m_nodes.GetHead().y);

    CEdCurve second;
    MakeStraight(second, 2, 100.0, 50.0);
    // The second flag alone finds nothing in a curve of side mode 2. The answer is an empty group
    // and not null, so callers can read its members without a test.
    std::unique_ptr<CGroup> none(second.MakeSeparateCurves(FALSE, TRUE, FALSE, FALSE));
    EXPECT_EQ(0, none->m_members.GetCount());
}

TEST_F(EdCurveEditing, SideCurvesOnlyForBothSides) {
    CEdCurve one;
    MakeStraight(one, 1, 100.0, 50.0);
    // The pointers start with a value that is neither null nor ever followed, so the checks show
    // that a refused call sets both to null.
    CCurve* a = reinterpret_cast<CCurve*>(1);
    CCurve* b = reinterpret_cast<CCurve*>(1);
    EXPECT_FALSE(one.GetSideCurves(&a, &b));
    EXPECT_EQ(nullptr, a);
    EXPECT_EQ(nullptr, b);

    CEdCurve both;
    MakeStraight(both, 3, 100.0, 50.0);
    both.m_bSwapSides = 1;
    ASSERT_TRUE(both.GetSideCurves(&a, &b));
    // The two curves are new plain objects that the caller must free. With the swap flag set, the
    // first one returned is the second side, at y 50.
    std::unique_ptr<CCurve> ka(a), kb(b);
    EXPECT_EQ(50, a->m_nodes.GetHead().y);
    EXPECT_EQ(4, a->m_header.type);
    // The count is the source plus the results present: 1 + 1 for a single side and 1 + 2 for
    // both.
    EXPECT_EQ(2, one.GetCurveCount());
    EXPECT_EQ(3, both.GetCurveCount());
}

TEST_F(EdCurveEditing, WidthAdjustmentByAVector) {
    struct Row {
        const char* name;
        int mode;
        double dx, dy;
        bool changed;
        int wantMode;
        double want1, want2;
    };
    // The first component is added to the first width and the second to the second. A side that
    // was off starts from 0 and not from its stored width, so 150 gives 150 and not 190, and the
    // mode becomes 3. A width stops at 0, as 100 - 300 shows, and the side stays on. A vector of
    // zero changes nothing and returns FALSE.
    const Row rows[] = {
        {"second side switched on", 1, 0.0, 150.0, true, 3, 100.0, 150.0},
        {"first width never negative", 1, -300.0, 0.0, true, 1, 0.0, 40.0},
        {"both sides", 3, 20.0, -10.0, true, 3, 120.0, 30.0},
        {"no vector", 3, 0.0, 0.0, false, 3, 100.0, 40.0},
    };
    for (const Row& r : rows) {
        CEdCurve c;
        MakeStraight(c, r.mode, 100.0, 40.0);
        const double delta[2] = {r.dx, r.dy};
        EXPECT_EQ(r.changed, c.AdjustWidths(delta) != FALSE) << r.name;
        EXPECT_EQ(r.wantMode, c.m_nSideMode) << r.name;
        EXPECT_EQ(r.want1, c.m_dWidth1) << r.name;
        EXPECT_EQ(r.want2, c.m_dWidth2) << r.name;
    }
}

}  // namespace test_file_objects_edcurveedit_test
