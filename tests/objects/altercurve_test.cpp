#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/memarena.h"
#include "objects/curves/altercurve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_altercurve_test {

namespace {

class AlterCurveTest : public WithWorkBuffer {};

using Bytes = std::vector<BYTE>;

Bytes Archived(const std::function<void(CArchive&)>& write) { return testsupport::StoreWith(write); }

void Fill(CAlterCurve& a, std::initializer_list<NodeRow> side0, std::initializer_list<NodeRow> side1) {
    FillNodes(a.m_side[0], side0);
    FillNodes(a.m_side[1], side1);
    for (CCurve& s : a.m_side) s.RecalcBoundsFromNodes(TRUE);
    a.RecalcBounds(TRUE);
}

POINT NodePoint(const CCurve& c, int i) {
    const CurveNode n = c.GetNodeAt(c.m_nodes.FindIndex(i));
    return POINT{n.x, n.y};
}

// ---- pairs and input -----------------------------------------------------------

TEST(AlterCurve, EqualizeCutsTheLongerSide) {
    CAlterCurve a;
    a.SetInputActive(TRUE);
    Fill(a, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {400, 0, 0}}, {{0, 100, 0}, {100, 100, 0}, {200, 100, 1}});
    a.EqualizeSides(nullptr);
    EXPECT_EQ(3, a.m_side[0].GetNodeCount());
    EXPECT_EQ(3, a.m_side[1].GetNodeCount());
    EXPECT_EQ(200, NodePoint(a.m_side[0], 2).x);
    EXPECT_EQ(0, a.m_side[1].m_nodes.GetTail().code);  // end kinds cleared
    EXPECT_EQ(1, a.m_nActiveSide);
}

TEST(AlterCurve, CountsInnerPairsWithCrossLineKinds) {
    struct Row {
        const char* name;
        std::initializer_list<NodeRow> s0, s1;
        int pairs;
    };
    const Row rows[] = {
        {"4 and 4 corners", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{0, 9, 0}, {1, 9, 0}, {2, 9, 0}, {3, 9, 0}}, 2},
        {"one inner control", {{0, 0, 0}, {1, 0, 3}, {2, 0, 0}, {3, 0, 0}}, {{0, 9, 0}, {1, 9, 0}, {2, 9, 0}, {3, 9, 0}}, 1},
        {"4 and 5", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{0, 9, 0}, {1, 9, 0}, {2, 9, 0}, {3, 9, 0}, {4, 9, 0}}, 0},
    };
    for (const Row& r : rows) {
        CAlterCurve a;
        Fill(a, r.s0, r.s1);
        EXPECT_EQ(r.pairs, a.CountNodePairs()) << r.name;
    }
}

TEST(AlterCurve, GetNodePairsStopsAtMax) {
    CAlterCurve a;
    Fill(a, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {{0, 9, 0}, {1, 9, 0}, {2, 9, 0}, {3, 9, 0}});
    NodePair records[2];
    int count = 0;
    EXPECT_EQ(0, a.GetNodePairs(records, &count, 1));
    EXPECT_EQ(1, count);
    const int expected[8] = {1, 0, 1, 9, -1, -1, -1, -1};
    EXPECT_EQ(0, std::memcmp(expected, &records[0], sizeof expected));
    count = 0;
    EXPECT_EQ(1, a.GetNodePairs(records, &count, 0));
    EXPECT_EQ(2, count);
    count = -1;
    EXPECT_EQ(0, a.GetNodePairs(records, &count, 0));
}

TEST(AlterCurve, ActiveSideAndColour) {
    CAlterCurve a;
    EXPECT_EQ(-1, a.m_nActiveSide);
    a.SetActiveSide(5);
    EXPECT_EQ(1, a.m_nActiveSide);
    a.SetActiveSide(-3);
    EXPECT_EQ(0, a.m_nActiveSide);
    a.ToggleActiveSide();
    EXPECT_EQ(&a.m_side[1], a.GetActiveCurve());
    EXPECT_EQ(&a.m_side[0], a.GetInactiveCurve());
    a.SetInputActive(FALSE);
    EXPECT_EQ(nullptr, a.GetActiveCurve());

    a.SetColor(RGB(1, 2, 3), 7);
    a.SetColor(RGB(4, 5, 6), 100);
    EXPECT_EQ(RGB(4, 5, 6), a.m_style.colour);
    EXPECT_EQ(7, a.m_style.paletteIndex);
    for (const CCurve& s : a.m_side) {
        EXPECT_EQ(RGB(4, 5, 6), s.m_style.colour);
        EXPECT_EQ(7, s.m_style.paletteIndex);
    }
    EXPECT_EQ(19, GetObjectType(&a));
}

TEST_F(AlterCurveTest, OutlinePointsRunRoundTheColumn) {
    CAlterCurve a;
    Fill(a, {{0, 0, 0}, {100, 0, 0}}, {{0, 50, 0}, {100, 50, 0}});
    std::vector<char> buf(4096);
    CMemArena arena;
    arena.Init(buf.data(), buf.size());
    int count = 0;
    BOOL closed = FALSE;
    const EnginePoint* p = a.GetOutlinePoints(&arena, &count, &closed);
    ASSERT_NE(nullptr, p);
    ASSERT_EQ(4, count);
    EXPECT_TRUE(closed);
    EXPECT_EQ(100, p[2].x);
    EXPECT_EQ(50, p[2].y);
    EXPECT_EQ(0, p[3].x);
    EXPECT_TRUE(a.PtInOutline(50, 25));
    EXPECT_FALSE(a.PtInOutline(50, 75));

    HitRequest inside;
    inside.searchMode = 100;
    RECT r{};
    EXPECT_EQ(1, a.SelectAtPoint(50, 25, &r, 0, &inside));
    EXPECT_EQ(1, a.m_bSelected);
    EXPECT_EQ(1, a.m_side[1].m_bSelected);
    EXPECT_EQ(50, r.bottom);
    EXPECT_EQ(0, a.SelectAtPoint(500, 25, &r, 0, &inside));
    EXPECT_EQ(0, a.m_bSelected);
}

TEST(AlterCurve, CrossLinesDrawnTwiceVanish) {
    CRecordingDC dc(200, 200);
    DrawContext ctx;
    ctx.pDC = &dc;
    CAlterCurve a;
    Fill(a, {{10, 10, 0}, {10, 150, 0}, {10, 151, 0}}, {{150, 10, 0}, {150, 150, 0}, {10, 151, 3}});
    const COLORREF before = dc.GetPixel(80, 10);
    a.DrawCrossLines(&ctx);
    EXPECT_NE(before, dc.GetPixel(80, 10));
    EXPECT_NE(before, dc.GetPixel(80, 150));
    a.DrawCrossLines(&ctx);
    EXPECT_EQ(before, dc.GetPixel(80, 10));
    EXPECT_EQ(before, dc.GetPixel(80, 150));
    int lines = 0;
    for (const GdiCall& c : dc.Calls()) lines += c.name == "LineTo";
    EXPECT_EQ(4, lines);  // the pair with a control point draws nothing
}

// ---- storage ------------------------------------------------------------------------

TEST(AlterCurveStorage, ArchiveLayoutAndRoundTrip) {
    CAlterCurve a;
    Fill(a, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}, {{0, 90, 0}, {100, 90, 2}, {200, 90, 0}});
    a.m_style.role = 1;
    a.SetActiveSide(1);
    a.SetSelected(TRUE);
    const Bytes stored = Archived([&](CArchive& ar) { a.Serialize(ar); });

    Bytes expected = {0, 0, 0, 0};
    for (const Bytes& part : {Archived([&](CArchive& ar) { SerializeDrawObjectHeader(ar, a.m_header); }),
                              Archived([&](CArchive& ar) { SerializeObjectStyle(ar, a.m_style); }),
                              Archived([&](CArchive& ar) { a.m_side[0].Serialize(ar); }),
                              Archived([&](CArchive& ar) { a.m_side[1].Serialize(ar); })})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(expected, stored);
    ASSERT_GT(stored.size(), 64u);
    EXPECT_EQ(0x13, stored[8]);  // byte 4 of the 60-byte header: the type code

    CMemFile file(const_cast<BYTE*>(stored.data()), static_cast<UINT>(stored.size()));
    CArchive ar(&file, CArchive::load);
    CAlterCurve back;
    back.Serialize(ar);
    EXPECT_EQ(-1, back.m_nActiveSide);
    EXPECT_EQ(0, back.m_bSelected);
    EXPECT_EQ(1, back.m_style.role);
    EXPECT_EQ(0, std::memcmp(&a.m_header.bounds, &back.m_header.bounds, sizeof(RECT)));
    for (int s = 0; s < 2; ++s) {
        ASSERT_EQ(3, back.m_side[s].GetNodeCount());
        EXPECT_EQ(Kinds(a.m_side[s]), Kinds(back.m_side[s]));
        EXPECT_EQ(NodePoint(a.m_side[s], 1).y, NodePoint(back.m_side[s], 1).y);
    }
}

TEST(AlterCurveStorage, OtherVersionFailsTheLoad) {
    Bytes bytes = {1, 0, 0, 0};
    bytes.resize(200, 0);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    CAlterCurve back;
    EXPECT_THROW(back.Serialize(ar), CArchiveException);
}

TEST(AlterCurveStorage, BufferForm) {
    CAlterCurve a;
    Fill(a, {{0, 0, 0}, {100, 0, 0}}, {{0, 90, 0}, {100, 90, 0}});
    std::vector<BYTE> buf(512, 0xAA);
    CMemArena arena;
    arena.Init(buf.data(), buf.size());
    ASSERT_EQ(1, a.WriteToBuffer(&arena));
    const Bytes head = {0x13, 0, 0, 0, 0x04, 0, 0, 0, 0x02, 0, 0, 0};
    EXPECT_EQ(head, Bytes(buf.begin(), buf.begin() + 12));
    const size_t sideSize = 4 + 4 + 2 * 9;

    CMemFile file(buf.data() + 4, static_cast<UINT>(2 * sideSize));
    CAlterCurve back;
    ASSERT_EQ(1, back.ReadFromStream(&file));
    EXPECT_EQ(2, back.m_side[1].GetNodeCount());
    EXPECT_EQ(-90, back.m_side[1].m_nodes.GetHead().y);

    buf[4 + sideSize] = 0x05;  // side 1 not a curve
    CMemFile bad(buf.data() + 4, static_cast<UINT>(2 * sideSize));
    CAlterCurve refused;
    EXPECT_EQ(0, refused.ReadFromStream(&bad));
    CMemFile shortFile(buf.data() + 4, 2);
    EXPECT_EQ(0, refused.ReadFromStream(&shortFile));
}

// ---- node editing ------------------------------------------------------------------------

HitTestInfo SegmentHit(int side, int i, BYTE code, int x, int y, double t) {
    HitTestInfo h;
    h.hitKind = 3;
    h.searchWord = side;
    h.tolerance.firstIndex = i;
    h.tolerance.secondIndex = i + 1;
    h.tolerance.foundCode = code;
    h.tolerance.foundX = x;
    h.tolerance.foundY = y;
    h.tolerance.foundPosition = t;
    return h;
}

HitTestInfo NodeHit(CAlterCurve& a, int side, int i) {
    HitTestInfo h;
    h.hitKind = 2;
    h.searchWord = side;
    h.owner = &a.m_side[side];
    h.hitItem = a.m_side[side].m_nodes.FindIndex(i);
    return h;
}

TEST_F(AlterCurveTest, InsertedNodeGetsItsPartnerAtTheSameShare) {
    CAlterCurve a;
    Fill(a, {{0, 0, 0}, {1000, 0, 0}}, {{0, 500, 0}, {2000, 500, 0}});
    HitTestInfo hit = SegmentHit(0, 0, kNodeCorner, 300, 0, 0.3);
    ASSERT_EQ(1, a.InsertNodePair(nullptr, &hit));
    ASSERT_EQ(3, a.m_side[0].GetNodeCount());
    ASSERT_EQ(3, a.m_side[1].GetNodeCount());
    EXPECT_EQ(300, NodePoint(a.m_side[0], 1).x);
    EXPECT_EQ(600, NodePoint(a.m_side[1], 1).x);
    EXPECT_EQ(500, NodePoint(a.m_side[1], 1).y);

    HitTestInfo noSide = SegmentHit(2, 0, kNodeCorner, 100, 0, 0.1);
    EXPECT_EQ(0, a.InsertNodePair(nullptr, &noSide));
    EXPECT_EQ(3, a.m_side[0].GetNodeCount());
}

TEST_F(AlterCurveTest, PartnerOnAnArcFollowsTheSegmentMatrix) {
    CAlterCurve a;
    Fill(a, {{0, 0, 0}, {100, 0, 0}}, {{0, 500, 0}, {200, 500, 0}});
    const HitTestInfo hit = SegmentHit(0, 0, kNodeArcMiddle, 50, 20, 0.5);
    const POINT p = a.MapPointToOtherSide(&hit);
    EXPECT_EQ(100, p.x);  // scaled by 2 and moved by (0, 500)
    EXPECT_EQ(540, p.y);
}

TEST_F(AlterCurveTest, DeleteCopiesTheSelectionToThePartner) {
    CAlterCurve a;
    Fill(a, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}, {{0, 90, 0}, {100, 90, 0}, {200, 90, 0}});
    a.SetEditing(TRUE);
    a.m_side[0].m_nodes.GetAt(a.m_side[0].m_nodes.FindIndex(1)).SetSelected(true);
    ASSERT_EQ(1, a.DeleteSelectedNodes(nullptr, nullptr));
    EXPECT_EQ(2, a.m_side[0].GetNodeCount());
    EXPECT_EQ(2, a.m_side[1].GetNodeCount());
    EXPECT_EQ(200, NodePoint(a.m_side[1], 1).x);
}

TEST_F(AlterCurveTest, IncompatibleKindsRefuseEveryEdit) {
    CAlterCurve a;
    Fill(a, {{0, 0, 0}, {50, 50, 1}, {100, 0, 0}}, {{0, 500, 0}, {50, 550, 2}, {100, 500, 0}});
    a.SetEditing(TRUE);
    a.m_side[0].m_nodes.GetAt(a.m_side[0].m_nodes.FindIndex(1)).SetSelected(true);
    EXPECT_FALSE(a.KindsCompatible());
    HitTestInfo seg = SegmentHit(0, 0, kNodeCurve, 20, 20, 0.4);
    EXPECT_EQ(0, a.InsertNodePair(nullptr, &seg));
    EXPECT_EQ(0, a.DeleteSelectedNodes(nullptr, nullptr));
    HitTestInfo node = NodeHit(a, 0, 1);
    NodeCommand corner;
    corner.code = 10;
    EXPECT_EQ(nullptr, a.DoNodeCommand(&node, &corner));
    EXPECT_EQ((std::vector<int>{0, 1, 0}), Kinds(a.m_side[0]));
    EXPECT_EQ((std::vector<int>{0, 2, 0}), Kinds(a.m_side[1]));
    EXPECT_EQ(3, a.m_side[1].GetNodeCount());
}

TEST_F(AlterCurveTest, BreakAtAPairGivesANewTwoSidedCurve) {
    CAlterCurve a;
    Fill(a, {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}, {300, 0, 0}, {400, 0, 0}},
         {{0, 90, 0}, {100, 90, 0}, {200, 90, 0}, {300, 90, 0}, {400, 90, 0}});
    a.SetSelected(TRUE);
    a.SetEditing(TRUE);
    HitTestInfo node = NodeHit(a, 0, 2);
    NodeCommand brk;
    brk.code = 2;
    void* result = a.DoNodeCommand(&node, &brk);
    ASSERT_NE(nullptr, result);
    ASSERT_NE(static_cast<void*>(&a), result);
    std::unique_ptr<CAlterCurve> broken(static_cast<CAlterCurve*>(result));
    EXPECT_EQ(1, broken->m_bSelected);
    EXPECT_EQ(1, broken->m_bNodeEditing);
    EXPECT_EQ(1, broken->m_side[1].m_bNodeEditing);
    EXPECT_EQ(broken->m_side[0].GetNodeCount(), broken->m_side[1].GetNodeCount());
    EXPECT_EQ(a.m_side[0].GetNodeCount(), a.m_side[1].GetNodeCount());
    EXPECT_EQ(5, a.m_side[0].GetNodeCount() + broken->m_side[0].GetNodeCount() - 1);
}

}  // namespace

}  // namespace test_file_objects_altercurve_test
