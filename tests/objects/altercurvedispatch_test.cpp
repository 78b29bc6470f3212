// The two-sided curve as the type dispatch reaches it: batch requests,
// statistics, outline records, lasso and nearest-side hits, and the generic
// operations of code 19.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/designinfo.h"
#include "foundation/memarena.h"
#include "foundation/objectcriteria.h"
#include "geometry/matrix.h"
#include "machine/outputparams.h"
#include "objects/curves/altercurve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/base/file.h"
#include "stitch/compile.h"
#include "tests/objects/curvetestsupport.h"
#include "tests/objects/streamtestsupport.h"

namespace test_file_objects_altercurvedispatch_test {

namespace {

class AlterCurveDispatch : public WithWorkBuffer {};

// Two horizontal rails, y = 0 and y = 200, from x = 0 to x = 1000.
void MakeColumn(CAlterCurve& a, int dx = 0) {
    FillNodes(a.m_side[0], {{dx, 0, 0}, {dx + 500, 0, 0}, {dx + 1000, 0, 0}});
    FillNodes(a.m_side[1], {{dx, 200, 0}, {dx + 500, 200, 0}, {dx + 1000, 200, 0}});
    for (CCurve& s : a.m_side) s.RecalcBoundsFromNodes(TRUE);
    a.RecalcBounds(TRUE);
}

void MakeLasso(CPolyLine& lasso, int l, int t, int r, int b) {
    FillNodes(lasso, {{l, t, 0}, {r, t, 0}, {r, b, 0}, {l, b, 0}, {l, t, 0}}, true);
    lasso.RecalcBoundsFromNodes(TRUE);
}

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// ---- batch requests -----------------------------------------------------------------

TEST(AlterCurveRequest, CodesOfTheBatchOperations) {
    AffineMatrix shift;
    MatrixTranslate(shift, 10, 20);
    CAlterCurve other;
    MakeColumn(other, 3000);
    other.m_style.colour = RGB(1, 2, 3);
    CCurve plain;
    constexpr COLORREF kOwnColour = RGB(9, 9, 9);
    struct Row {
        const char* name;
        int op;
        void* data;
        int word;
        BOOL testOnly;
        bool answers;
        int side0FirstX;  // side 0's first node afterwards
        COLORREF colour;
    };
    const Row rows[] = {
        {"transform", DocOpRequest::kOpTransform, &shift, 0, FALSE, true, 10, kOwnColour},
        {"transform, test only", DocOpRequest::kOpTransform, &shift, 0, TRUE, true, 0, kOwnColour},
        {"style of another two-sided curve", DocOpRequest::kOpCopyParams, &other, 0, FALSE, true, 0, RGB(1, 2, 3)},
        {"copy of another two-sided curve", DocOpRequest::kOpCopy, &other, 0, FALSE, true, 3000, RGB(1, 2, 3)},
        {"copy of a plain curve", DocOpRequest::kOpCopy, &plain, 0, FALSE, false, 0, kOwnColour},
        {"type 19 matches", DocOpRequest::kOpMatchType, nullptr, 19, FALSE, true, 0, kOwnColour},
        {"type 4 does not", DocOpRequest::kOpMatchType, nullptr, 4, FALSE, false, 0, kOwnColour},
        {"any object", DocOpRequest::kOpMatchAny, nullptr, 0, FALSE, true, 0, kOwnColour},
        {"unknown code", 999, nullptr, 0, FALSE, false, 0, kOwnColour},
    };
    for (const Row& r : rows) {
        CAlterCurve a;
        MakeColumn(a);
        a.m_style.colour = kOwnColour;
        DocOpRequest request;
        request.op = r.op;
        request.pointers[0] = r.data;
        request.word = r.word;
        CObject* answer = ApplyObjectOperation(&a, &request, r.testOnly);
        EXPECT_EQ(r.answers ? &a : nullptr, answer) << r.name;
        EXPECT_EQ(r.side0FirstX, a.m_side[0].m_nodes.GetHead().x) << r.name;
        EXPECT_EQ(r.colour, a.m_style.colour) << r.name;
        if (r.op == DocOpRequest::kOpTransform && !r.testOnly) {
            EXPECT_EQ(220, a.m_side[1].m_nodes.GetHead().y) << r.name;
            EXPECT_TRUE(SameRect(RECT{10, 20, 1010, 220}, a.m_header.bounds)) << r.name;
        }
        if (r.op == DocOpRequest::kOpMatchType || r.op == DocOpRequest::kOpMatchAny) {
            EXPECT_EQ(r.answers ? &a : nullptr, request.pResult) << r.name;
        }
    }
}

TEST(AlterCurveRequest, UnitesBoundsAndRespectsTheFilter) {
    CAlterCurve a;
    MakeColumn(a);
    DocOpRequest request;
    request.op = DocOpRequest::kOpUniteBounds;
    request.rect = CRect(-50, 100, 20, 400);
    EXPECT_EQ(&a, ApplyObjectOperation(&a, &request, 0));
    EXPECT_TRUE(SameRect(RECT{-50, 0, 1000, 400}, request.rect));
    a.m_header.visible = 0;  // hidden objects are not selectable
    EXPECT_EQ(nullptr, ApplyObjectOperation(&a, &request, 0));
}

// ---- statistics -------------------------------------------------------------------------

TEST(AlterCurveStatistics, TwoOutlinesAndTheNodesOfBothSides) {
    CAlterCurve small, large;
    MakeColumn(small);
    MakeColumn(large);
    large.m_side[1].m_nodes.AddTail(CurveNode(1500, 200, 0, 0));
    DesignInfo info;
    CountObjectStitches(&small, info);
    EXPECT_EQ(6, info.stats.nMaxNodes);
    CountObjectStitches(&large, info);
    EXPECT_EQ(2, info.stats.nObjects);
    EXPECT_EQ(2, info.stats.nAlterCurves);
    EXPECT_EQ(4, info.stats.nOutlines);
    EXPECT_EQ(13, info.stats.nNodeTotal);
    EXPECT_EQ(7, info.stats.nMaxNodes);
    EXPECT_EQ(2, *info.stats.CounterOf(19));
}

// ---- outline records ------------------------------------------------------------------------

TEST_F(AlterCurveDispatch, OutlineRecordsChainSideOneAfterSideZero) {
    OutputParams out;
    {
        CAlterCurve a;
        MakeColumn(a);
        Stream s;
        CompiledSection* k = AppendObjectOutlineRecords(&a, s.arena, out, &s.objects, &s.records, nullptr, 0);
        ASSERT_NE(nullptr, k);
        EXPECT_EQ(&a.m_side[1], k->GetOwner());
        EXPECT_EQ(2, s.objects);
        EXPECT_EQ(4, k->count);  // three nodes and the end code
        EXPECT_EQ(200, k->Records()[0].y);
        EXPECT_EQ(8, s.records);
    }
    {
        CAlterCurve a;
        MakeColumn(a);
        a.m_side[1].m_nodes.RemoveAll();
        Stream s;
        CompiledSection* k = AppendObjectOutlineRecords(&a, s.arena, out, &s.objects, &s.records, nullptr, 0);
        ASSERT_NE(nullptr, k);
        EXPECT_EQ(&a.m_side[0], k->GetOwner());
        EXPECT_EQ(1, s.objects);
    }
    {
        CAlterCurve empty;
        Stream s;
        auto* before = reinterpret_cast<CompiledSection*>(s.buffer.data());
        EXPECT_EQ(before, AppendObjectOutlineRecords(&empty, s.arena, out, &s.objects, &s.records, before, 0));
        EXPECT_EQ(0, s.records);
    }
}

// ---- lasso and hits ---------------------------------------------------------------------------

TEST_F(AlterCurveDispatch, LassoNeedsBothSides) {
    struct Row {
        const char* name;
        RECT lasso;
        int crossingCounts;
        int selected;
    };
    const Row rows[] = {
        {"round both sides", {-10, -10, 1010, 210}, 0, 1},
        {"round side 0 only", {-10, -10, 1010, 100}, 0, 0},
        {"both cross, crossing counts", {-10, -10, 600, 300}, 1, 1},
        {"both cross, crossing does not count", {-10, -10, 600, 300}, 0, 0},
        {"far away", {5000, 5000, 6000, 6000}, 1, 0},
    };
    for (const Row& r : rows) {
        CAlterCurve a;
        MakeColumn(a);
        CPolyLine lasso;
        MakeLasso(lasso, r.lasso.left, r.lasso.top, r.lasso.right, r.lasso.bottom);
        RECT out{0, 0, 0, 0};
        EXPECT_EQ(r.selected, SelectObjectInLasso(&a, &lasso, &r.crossingCounts, &out, 0, nullptr)) << r.name;
        EXPECT_EQ(r.selected, a.m_side[1].m_bSelected) << r.name;
        if (r.selected) {
            EXPECT_TRUE(SameRect(a.m_header.bounds, out)) << r.name;
        }
    }
}

TEST(AlterCurveHit, NearestSideInModesTwoAndThreeFirstSideOtherwise) {
    struct Row {
        const char* name;
        int mode;
        int side;
    };
    // (500, 120) is 120 from side 0's middle node and 80 from side 1's.
    const Row rows[] = {{"mode 0: first side hit", 0, 0}, {"mode 3: nearer side", 3, 1}};
    for (const Row& r : rows) {
        CAlterCurve a;
        MakeColumn(a);
        HitTestInfo info;
        info.tolerance.mode = r.mode;
        info.tolerance.nodePickDistance = 150;
        int kind = 0;
        EXPECT_EQ(0, HitTestObjectNode(&a, 500, 120, nullptr, &kind, info, -1)) << r.name;
        EXPECT_EQ(r.side, info.searchWord) << r.name;
        EXPECT_EQ(&a.m_side[r.side], info.owner) << r.name;
        EXPECT_EQ(200 * r.side, a.m_side[r.side].m_nodes.GetAt(info.hitItem).y) << r.name;
    }
    CAlterCurve a;
    MakeColumn(a);
    HitTestInfo info;
    info.tolerance.mode = 0;
    info.tolerance.nodePickDistance = 10;
    int kind = 0;
    EXPECT_EQ(-1, HitTestObjectNode(&a, 500, 100, nullptr, &kind, info, -1));
}

// ---- the generic operations of code 19 ------------------------------------------------------

TEST_F(AlterCurveDispatch, StateGeometryAndOutlineOperations) {
    CAlterCurve a;
    MakeColumn(a);
    EXPECT_EQ(&a.m_style, GetObjectRoleField(&a));
    EXPECT_EQ(1, SetObjectRole(&a, kRoleOutline));
    EXPECT_EQ(kRoleOutline, a.m_side[1].m_style.role);
    EXPECT_EQ(2, CountObjectElements(&a));
    RECT r;
    EXPECT_EQ(1, SetObjectSelected(&a, 1, &r, nullptr, nullptr));
    EXPECT_EQ(1, a.m_side[0].m_bSelected);
    EXPECT_EQ(1, GetObjectBoundsAndSelected(&a, r));
    EXPECT_EQ(1, SetObjectEditing(&a, 1, nullptr));
    EXPECT_EQ(1, a.m_side[1].m_bNodeEditing);

    double sumA = 0, sumB = 0;
    EXPECT_EQ(1, GetObjectLength(&a, &sumA, &sumB));
    EXPECT_DOUBLE_EQ(0.0, sumA);  // role 1 counts as a rail
    EXPECT_DOUBLE_EQ(2000.0, sumB);

    EXPECT_EQ(1, IsPointOnObject(&a, 500, 100));
    EXPECT_EQ(0, IsPointOnObject(&a, 500, 300));
    POINT p[4];
    EXPECT_EQ(1, GetObjectEndPoints(&a, &p[0], &p[1]));
    EXPECT_EQ(200, p[1].y);
    EXPECT_EQ(1, GetObjectEndSegments(&a, &p[0], &p[1], &p[2], &p[3]));
    EXPECT_EQ(1000, p[1].x);
    EXPECT_EQ(200, p[2].y);

    EXPECT_EQ(1, OffsetObject(&a, 5, 0));
    EXPECT_EQ(5, a.m_side[1].m_nodes.GetHead().x);
    EXPECT_EQ(5, a.m_header.bounds.left);

    CObArray outlines;
    CollectObjectOutlines(&a, outlines);
    ASSERT_EQ(2, outlines.GetSize());
    EXPECT_EQ(3, static_cast<CCurve*>(outlines[1])->GetNodeCount());
    outlines.RemoveAndDeleteAll();

    CMemArena arena;
    arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
    int countA = 0, countB = 0;
    const EnginePoint* sides = GetObjectOffsetOutlinePoints(&a, &arena, &countA, &countB, nullptr, nullptr, 2.0);
    ASSERT_NE(nullptr, sides);
    EXPECT_EQ(3, countA);
    EXPECT_EQ(3, countB);
    EXPECT_EQ(400, sides[3].y);  // side 1 follows, scaled by 2
    int count = 0;
    const EnginePoint* ring = GetObjectOutlinePoints(&a, &arena, &count, nullptr, 1.0);
    ASSERT_EQ(6, count);
    EXPECT_EQ(1005, ring[3].x);  // side 1 runs back
}

TEST_F(AlterCurveDispatch, CopiesBuffersAndTheObjectsOwnUndo) {
    CAlterCurve a;
    MakeColumn(a);
    std::unique_ptr<CObject> made(NewObjectOfSameType(&a));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(19, GetObjectType(made.get()));
    EXPECT_EQ(1, CopyObjectSameClass(made.get(), &a));
    EXPECT_EQ(3, static_cast<CAlterCurve*>(made.get())->m_side[1].GetNodeCount());

    CMemArena arena;
    arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
    const int written = WriteObjectOutlineToBuffer(&a, &arena);
    ASSERT_GT(written, 0);
    auto* base = static_cast<BYTE*>(g_mainWorkBuffer.pData);
    CMemFile file(base, static_cast<UINT>(static_cast<BYTE*>(arena.GetTop()) - base));
    int type = 0;
    ASSERT_EQ(4u, file.Read(&type, 4));
    CObject* read = nullptr;
    EXPECT_EQ(1, ReadObjectFromBuffer(type, &read, &file));
    std::unique_ptr<CObject> owned(read);
    ASSERT_EQ(19, GetObjectType(read));
    // The buffer carries y negated, and reading stores it as read.
    EXPECT_EQ(-200, static_cast<CAlterCurve*>(read)->m_side[1].m_nodes.GetTail().y);

    // Undo to a saved step brings the sides back.
    ASSERT_EQ(1, ObjectHistoryStep(&a, 0, 1, 300));
    OffsetObject(&a, 0, 50);
    EXPECT_EQ(1, ObjectHistoryStep(&a, 2, 1, 0));
    EXPECT_EQ(200, a.m_side[1].m_nodes.GetHead().y);
    EXPECT_EQ(1, a.m_history.GetCount());
}

TEST_F(AlterCurveDispatch, DrawingShowsSidesAndCrossLinesAndKeepsTheEmphasisSwitch) {
    Painter p;
    p.ctx.primaryOutline = 1;
    CAlterCurve a;
    FillNodes(a.m_side[0], {{10, 10, 0}, {10, 150, 0}});
    FillNodes(a.m_side[1], {{150, 10, 0}, {150, 150, 0}});
    a.SetColor(RGB(0, 0, 0), 0);
    for (CCurve& s : a.m_side) s.RecalcBoundsFromNodes(TRUE);
    a.RecalcBounds(TRUE);
    EXPECT_EQ(1, DrawObject(&a, &p.ctx));
    EXPECT_EQ(2, p.Count("Polyline"));  // the sides
    EXPECT_EQ(2, p.Count("LineTo"));    // the cross lines
    EXPECT_EQ(1, p.ctx.primaryOutline);
}

}  // namespace test_file_objects_altercurvedispatch_test
