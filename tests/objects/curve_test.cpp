/*
 * Exercises the curve object: measuring and flattening, node editing, interactive input, and
 * conversion to buffers and records. A curve is a list of nodes whose code gives the kind: 0
 * corner, 1 smooth node, 2 arc middle, 3 quadratic control, 4 cubic control. A closed curve stores
 * its start again as its last node, and many cases check that this duplicate is neither counted,
 * selected nor left behind wrongly. Most cases fill a curve, run one operation and compare the
 * list of kinds, so a broken node pattern shows at once. Flattening depends on a global work
 * buffer, which the fixtures based on WithWorkBuffer are there to provide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/memarena.h"
#include "geometry/matrix.h"
#include "geometry/polyline_engine.h"
#include "objects/curves/curve.h"
#include "objects/shapes/polygon.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_curve_test {

namespace {

// One case below empties the global work buffer itself, so the cases that run after it count on
// the fixture to supply it again.
class CurveGeometry : public WithWorkBuffer {};

TEST_F(CurveGeometry, LengthsOfLinesAndArcs) {
    CCurve square;
    FillNodes(square, {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}, {0, 0, 0}}, true);
    // The fifth node repeats the first and the curve is marked closed, yet the closing side must
    // be counted once: 4 * 1000.
    EXPECT_NEAR(4000.0, square.GetLength(), 1e-9);

    CCurve arc;
    FillNodes(arc, {{-500, 0, 0}, {0, -500, 2}, {500, 0, 0}});
    // The three nodes describe a half circle of radius 500 about the origin, hence 500 * pi.
    EXPECT_NEAR(500.0 * M_PI, arc.GetLength(), 1e-6);

    CCurve empty;
    EXPECT_EQ(0.0, empty.GetLength());
}

TEST_F(CurveGeometry, FlatteningToleranceHasAFloor) {
    CCurve arc;
    FillNodes(arc, {{-20, 0, 0}, {0, -20, 2}, {20, 0, 0}});
    int n0 = 0, nFloor = 0, nNegative = 0;
    std::vector<CurvePoint> a, b;
    const CurvePoint* p = arc.Flatten(&n0, 0.0);
    ASSERT_NE(nullptr, p);
    // Copied out at once, so that the points can still be compared after later calls to Flatten.
    a.assign(p, p + n0);
    p = arc.Flatten(&nFloor, 0.00001);
    ASSERT_NE(nullptr, p);
    b.assign(p, p + nFloor);
    arc.Flatten(&nNegative, -3.0);
    // Zero, a tiny value and a negative value all fall to the same smallest tolerance, so they
    // give the same number of points. Without the floor, a tolerance of 0 would ask for an endless
    // subdivision of the arc.
    ASSERT_EQ(n0, nFloor);
    EXPECT_EQ(n0, nNegative);
    for (int i = 0; i < n0; ++i) EXPECT_TRUE(a[i].x == b[i].x && a[i].y == b[i].y) << "point " << i;

    CCurve line;
    FillNodes(line, {{0, 0, 0}, {100, 50, 0}});
    int n = 0;
    p = line.Flatten(&n, 1.0);
    ASSERT_EQ(2, n);
    EXPECT_EQ(100, p[1].x);
}

TEST_F(CurveGeometry, ClosedCurveIsNotClosedTwice) {
    CCurve square;
    FillNodes(square, {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}, {0, 0, 0}}, true);
    int n = 0;
    const CurvePoint* p = square.Flatten(&n, 1.0);
    // Five nodes give five points. A sixth would mean that the closed flag had added the start
    // again after the stored closing node.
    ASSERT_EQ(5, n);
    EXPECT_TRUE(p[4].x == 0 && p[4].y == 0);
}

TEST_F(CurveGeometry, NoWorkBufferGivesEmptyResultsAndKeepsBounds) {
    CCurve c;
    FillNodes(c, {{0, 0, 0}, {100, 50, 0}});
    c.m_header.bounds = RECT{1, 1, 2, 2};
    // With an empty buffer Flatten must return null and also reset the count, which is why n
    // starts at 5. RecalcGeometry then has no outline to measure and leaves the old bounds in
    // place.
    g_mainWorkBuffer = MainFrameBuffer{};
    int n = 5;
    EXPECT_EQ(nullptr, c.Flatten(&n, 1.0));
    EXPECT_EQ(0, n);
    c.RecalcGeometry(TRUE);
    EXPECT_EQ(CRect(1, 1, 2, 2), CRect(c.m_header.bounds));
}

TEST_F(CurveGeometry, BoundsAndCentreFromTheOutline) {
    CCurve arc;
    FillNodes(arc, {{-500, 0, 0}, {0, -500, 2}, {500, 0, 0}});
    arc.RecalcGeometry(TRUE);
    // The arc middle is at y = -500 and the ends are at y = 0, so the box is 500 high and its
    // centre is at -250. The same value is kept as a double in centreY and as an integer in refY.
    EXPECT_EQ(CRect(-500, -500, 500, 0), CRect(arc.m_header.bounds));
    EXPECT_DOUBLE_EQ(-250.0, arc.m_header.centreY);
    EXPECT_EQ(-250, arc.m_header.refY);
}

TEST_F(CurveGeometry, TranslationMovesNodesByWholeUnits) {
    CCurve c;
    FillNodes(c, {{0, 0, 0}, {100, 50, 0}, {30, 30, 1}});
    c.RecalcGeometry(TRUE);
    AffineMatrix m;
    MatrixTranslateD(m, 10.4, -0.6);
    c.Transform(&m, 0, 0, FALSE);
    // The offsets act as 10 and -1: 10.4 rounds down, and -0.6 rounds to -1 where truncation would
    // give 0. The same shift for all three nodes keeps the shape free of distortion.
    const int expected[][2] = {{10, -1}, {110, 49}, {40, 29}};
    int i = 0;
    for (POSITION pos = c.m_nodes.GetHeadPosition(); pos; ++i) {
        const CurveNode& n = c.m_nodes.GetNext(pos);
        EXPECT_TRUE(n.x == expected[i][0] && n.y == expected[i][1]) << "node " << i;
    }
}

TEST(CurveCopy, CopyRangeFromANodeToItself) {
    CCurve closed;
    FillNodes(closed, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}}, true);
    CCurve copy;
    const POSITION second = NodeAt(closed, 1);
    // On a closed curve an equal start and end mean one full turn, not one node: a source of 4
    // nodes gives 5, and the copy is closed.
    copy.CopyRange(&closed, second, second, FALSE);
    EXPECT_EQ(5, copy.GetNodeCount());
    EXPECT_EQ(1, copy.m_bClosed);

    CCurve one;
    FillNodes(one, {{5, 5, 0}});
    // On an open curve there is no turn to make, so the same request gives the single node. The
    // target still held 5 nodes, so the count also shows that CopyRange replaces the old content.
    copy.CopyRange(&one, one.m_nodes.GetHeadPosition(), one.m_nodes.GetHeadPosition(), FALSE);
    EXPECT_EQ(1, copy.GetNodeCount());

    // Part of a closed curve is open.
    copy.CopyRange(&closed, NodeAt(closed, 0), NodeAt(closed, 1), FALSE);
    EXPECT_EQ(2, copy.GetNodeCount());
    EXPECT_EQ(0, copy.m_bClosed);
}

TEST(CurveColour, PaletteIndexOnlyInRange) {
    CCurve c;
    c.m_style.paletteIndex = 5;
    struct Row {
        int index;
        int kept;
    } rows[] = {{100, 5}, {-1, 5}, {99, 99}, {0, 0}};
    for (const Row& r : rows) {
        c.SetColor(RGB(1, 2, 3), r.index);
        EXPECT_EQ(r.kept, c.m_style.paletteIndex) << "index " << r.index;
        EXPECT_EQ(RGB(1, 2, 3), c.m_style.colour);
    }
}

class CurveEditing : public WithWorkBuffer {};

TEST_F(CurveEditing, QuadraticToCubicControlsTruncate) {
    CCurve c;
    FillNodes(c, {{1, 0, 0}, {10, -19, 3}, {-20, 5, 0}});
    ASSERT_EQ(1, c.ConvertToCubicControls(NodeAt(c, 1), TRUE));
    ASSERT_EQ(4, c.GetNodeCount());
    const CurveNode& c1 = c.m_nodes.GetAt(NodeAt(c, 1));
    const CurveNode& c2 = c.m_nodes.GetAt(NodeAt(c, 2));
    // The controls are (S + 2C) / 3 and (2C + E) / 3. In one division the first x would be 21 / 3
    // = 7; the expected 6 matches truncating each term alone, 1 / 3 to 0 and 20 / 3 to 6. For y,
    // -38 / 3 = -12.67 becomes -12, towards zero. Merging the terms or rounding them would move
    // these points.
    EXPECT_TRUE(c1.x == 6 && c1.y == -12 && c1.code == 4) << c1.x << "," << c1.y;
    EXPECT_TRUE(c2.x == 0 && c2.y == -11 && c2.code == 4) << c2.x << "," << c2.y;
    // Only quadratic controls between two corners convert.
    EXPECT_EQ(0, c.ConvertToCubicControls(NodeAt(c, 1), FALSE));
}

TEST_F(CurveEditing, DeletingACornerOfAClosedTriangleOpensIt) {
    CCurve c;
    FillNodes(c, {{0, 0, 0}, {100, 0, 0}, {50, 80, 0}, {0, 0, 0}}, true);
    // Without the corner the list would be (0, 0), (50, 80), (0, 0), a loop that runs back over
    // itself. The closing node is therefore dropped as well, which leaves an open line of two
    // nodes.
    ASSERT_EQ(1, c.DeleteNode(NodeAt(c, 1)));
    EXPECT_EQ(2, c.GetNodeCount());
    EXPECT_EQ(0, c.m_bClosed);
    EXPECT_EQ((std::vector<int>{0, 0}), Kinds(c));
}

TEST_F(CurveEditing, BreakingAtAnArcMiddleLeavesTwoFullArcs) {
    CCurve c;
    FillNodes(c, {{-500, 0, 0}, {0, -500, 2}, {500, 0, 0}});
    // The curve keeps the part before the break and the caller owns the returned part. The break
    // point (0, -500) ends one and starts the other.
    std::unique_ptr<CCurve> piece(c.BreakAtNode(NodeAt(c, 1)));
    ASSERT_TRUE(piece);
    EXPECT_EQ((std::vector<int>{0, 2, 0}), Kinds(c));
    EXPECT_EQ((std::vector<int>{0, 2, 0}), Kinds(*piece));
    EXPECT_EQ(0, c.m_nodes.GetTail().x);
    EXPECT_EQ(-500, piece->m_nodes.GetHead().y);
    // Both halves need a new arc middle, since the old one has become an end. That middle has
    // whole coordinates, so the length may be off a little from the quarter circle's 250 * pi.
    EXPECT_NEAR(250.0 * M_PI, c.GetLength(), 2.0);
    EXPECT_NEAR(250.0 * M_PI, piece->GetLength(), 2.0);
}

TEST_F(CurveEditing, BreakingAClosedCurveAtItsHeadOnlyOpensIt) {
    CCurve c;
    FillNodes(c, {{0, 0, 0}, {100, 0, 0}, {50, 80, 0}, {0, 0, 0}}, true);
    // The start and the closing node already lie on the same point, so clearing the closed flag is
    // all the break needs. No second piece arises and all four nodes stay.
    EXPECT_EQ(nullptr, c.BreakAtNode(c.m_nodes.GetHeadPosition()));
    EXPECT_EQ(0, c.m_bClosed);
    EXPECT_EQ(4, c.GetNodeCount());
}

TEST_F(CurveEditing, JoiningLeavesTheSourcesAlone) {
    CCurve a, b;
    FillNodes(a, {{0, 0, 0}, {10, 0, 0}});
    FillNodes(b, {{10, 0, 0}, {20, 5, 0}});
    CCurve joined(&a, &b, 0, FALSE, FALSE);
    // The shared point (10, 0) is stored once: 2 + 2 - 1 = 3.
    EXPECT_EQ(3, joined.GetNodeCount());
    EXPECT_EQ(2, b.GetNodeCount());
    // The same a is joined again with the last argument set, and 3 nodes once more show that the
    // first join did not lengthen it.
    CCurve moved(&a, &b, 0, FALSE, TRUE);
    EXPECT_EQ(3, moved.GetNodeCount());
    EXPECT_EQ(20, moved.m_nodes.GetTail().x);
    EXPECT_EQ(2, b.GetNodeCount());
}

TEST(CurveNodes, PolygonDeselectClearsEverySelectedByte) {
    CCurve c;
    FillNodes(c, {{0, 0, 0}, {1, 1, 0}});
    c.m_nodes.GetHead().code3 = 1;
    c.m_nodes.GetTail().code3 = 2;
    c.m_bNodeEditing = 1;
    // The two nodes carry different nonzero values in code3, 1 and 2, so clearing only the value 1
    // would leave the sum at 2.
    CPolygon::DeselectAllNodes(&c, TRUE);
    EXPECT_EQ(0, c.m_bNodeEditing);
    EXPECT_EQ(0, c.m_nodes.GetHead().code3 + c.m_nodes.GetTail().code3);
}

// ---- interactive input -----------------------------------------------------

// Clicks a node as the drawing tool does: the kind from the input type and
// the current run length.
void Click(CCurve& c, int type, int x) { c.AddInputNode(type, c.GetNodeCount() ? c.CountTrailingCurveNodes() : 0, x, 0); }

// The run length since the last corner decides when a corner is due: after one control for types 2
// and 3, after two for type 4. Type 1 goes on without a corner, and type 0 places corners only.
TEST(CurveInput, KindsFollowTheInputType) {
    struct Row {
        int type;
        int clicks;
        std::vector<int> kinds;
    } rows[] = {
        {4, 4, {0, 4, 4, 0}},
        {2, 3, {0, 2, 0}},
        {3, 3, {0, 3, 0}},
        {1, 3, {0, 1, 1}},
        {0, 3, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        CCurve c;
        for (int i = 0; i < r.clicks; ++i) Click(c, r.type, 10 * i);
        EXPECT_EQ(r.kinds, Kinds(c)) << "type " << r.type;
    }
}

TEST(CurveInput, EndInputDropsAnIncompleteControlRun) {
    CCurve c;
    Click(c, 3, 0);
    Click(c, 3, 10);
    c.AppendNode(20, 0, 0, 0);  // the rubber-band node
    // Removing the rubber-band node leaves a corner and one control. The control has no end point,
    // so it goes too, and a lone corner is no curve, so nothing remains.
    c.EndInput(nullptr);
    EXPECT_EQ(0, c.GetNodeCount());

    CCurve cubic;
    for (int i = 0; i < 4; ++i) Click(cubic, 4, 10 * i);  // a complete segment
    Click(cubic, 4, 50);                                    // one control of the next
    cubic.AppendNode(60, 0, 0, 0);
    // Only the unfinished part is cut: the control at 50 goes, while the complete segment and the
    // corner that ends it stay.
    cubic.EndInput(nullptr);
    EXPECT_EQ((std::vector<int>{0, 4, 4, 0}), Kinds(cubic));
}

TEST(CurveInput, StepBackDownToTwoNodesEndsTheTool) {
    CCurve c;
    Click(c, 0, 0);
    c.AppendNode(10, 0, 0, 0);
    BOOL shown = TRUE;
    EXPECT_EQ(1, c.InputStep(nullptr, &shown, 0));
    shown = FALSE;
    EXPECT_EQ(0, c.InputStep(nullptr, &shown, 0));
    // The call writes to the flag as well: it went in as FALSE and comes back as TRUE.
    EXPECT_TRUE(shown);
    POINT p{};
    CCurve one;
    Click(one, 0, 0);
    EXPECT_EQ(0, one.GetSnappedLastPoint(&p));
}

// ---- flat object buffer and records ----------------------------------------

TEST(CurveExchange, FlatBufferNegatesY) {
    CCurve c;
    FillNodes(c, {{5, 10, 0}, {300, -7, 2}, {600, 10, 0}});
    // Filled with a nonzero byte, so that a zero which was not written shows up in the comparison.
    std::vector<BYTE> buf(256, 0xAA);
    CMemArena arena;
    arena.Init(buf.data(), buf.size());
    ASSERT_EQ(1, c.WriteToBuffer(&arena));
    const std::vector<BYTE> expected = {0x04, 0, 0, 0, 0x03, 0, 0, 0, 0x05, 0, 0,    0,    0xF6, 0xFF, 0xFF, 0xFF, 0x00,
                                        0x2C, 1, 0, 0, 0x07, 0, 0, 0, 0x02, 0x58, 0x02, 0,    0,    0xF6, 0xFF, 0xFF,
                                        0xFF, 0x00};
    EXPECT_EQ(expected, std::vector<BYTE>(buf.begin(), buf.begin() + static_cast<long>(expected.size())));
    CCurve empty;
    EXPECT_EQ(0, empty.WriteToBuffer(&arena));

    // Reading keeps y as it is.
    CMemFile file(const_cast<BYTE*>(expected.data()) + 4, static_cast<UINT>(expected.size() - 4));
    CCurve back;
    ASSERT_EQ(1, back.ReadFromStream(&file));
    ASSERT_EQ(3, back.GetNodeCount());
    // The two directions are not mirror images: y = 10 is written as -10 and read back as -10, so
    // a round trip flips the curve.
    EXPECT_EQ(-10, back.m_nodes.GetHead().y);
    EXPECT_EQ((std::vector<int>{0, 2, 0}), Kinds(back));
}

TEST(CurveExchange, ShortStreamReadsZero) {
    std::vector<BYTE> bytes = {0x03, 0, 0, 0, 0x05, 0, 0, 0, 0xF6, 0xFF, 0xFF, 0xFF, 0x00, 0x2C};
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CCurve c;
    EXPECT_EQ(0, c.ReadFromStream(&file));
    // Three nodes cannot fit in the bytes left: refused before any is read.
    EXPECT_EQ(0, c.GetNodeCount());
    std::vector<BYTE> none = {0x01, 0x00};
    CMemFile shortCount(none.data(), 2);
    // Here two bytes are too few even for the node count.
    EXPECT_EQ(0, c.ReadFromStream(&shortCount));
}

TEST(CurveExchange, MarkerRecordsClampThePaletteIndex) {
    struct Row {
        int palette;
        int value;
    } rows[] = {{150, 99}, {-3, 0}, {42, 42}};
    for (const Row& r : rows) {
        CCurve c;
        FillNodes(c, {{0, 0, 0}, {10, 0, 1}, {20, 0, 0}});
        // Written straight to the field, because SetColor ignores an index outside 0 to 99. The
        // records clamp instead: 150 becomes 99 and -3 becomes 0.
        c.m_style.paletteIndex = r.palette;
        CArray<StitchRecord, const StitchRecord&> recs;
        ASSERT_TRUE(c.MakeOutlineRecords(nullptr, recs)) << r.palette;
        ASSERT_EQ(4, recs.GetSize());
        EXPECT_EQ(r.value, recs[0].value) << "palette " << r.palette;
        EXPECT_EQ(254, recs[0].kind);
        EXPECT_EQ(253, recs[1].kind);
        EXPECT_EQ(255, recs[3].kind);
        EXPECT_EQ(120, recs[3].code);
    }
}

TEST_F(CurveGeometry, ConvertToCurveOfAClosedPolygon) {
    CCurve c;
    FillNodes(c, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, true);
    c.m_header.type = 8;
    // The result is a new curve that the caller owns. It takes over the nodes and the closed flag,
    // but not the type: 8 becomes 4.
    std::unique_ptr<CCurve> plain(c.ConvertToCurve());
    ASSERT_TRUE(plain);
    EXPECT_EQ(5, plain->GetNodeCount());
    EXPECT_EQ(1, plain->m_bClosed);
    EXPECT_EQ(4, plain->m_header.type);
}

}  // namespace

namespace {

TEST_F(CurveEditing, NodeCommandsKeepTheNodeRules) {
    CCurve c;
    FillNodes(c, {{0, 0, 0}, {50, 20, 0}, {100, 0, 0}});
    c.m_nodes.GetAt(NodeAt(c, 1)).code3 = 1;
    NodeCommand convert;
    convert.code = 11;
    // The command acts on the node whose code3 is set. Only the kind changes, from 0 to 1; the
    // selection survives, so a further command would reach the same node.
    EXPECT_EQ(&c, c.DoNodeCommand(nullptr, nullptr, &convert));
    EXPECT_EQ((std::vector<int>{0, 1, 0}), Kinds(c));
    EXPECT_EQ(1, c.m_nodes.GetAt(NodeAt(c, 1)).code3);

    CCurve cubic;
    FillNodes(cubic, {{0, 0, 0}, {30, 40, 4}, {70, 40, 4}, {100, 0, 0}});
    HitTestInfo hit;
    hit.hitKind = 2;
    hit.hitItem = NodeAt(cubic, 2);
    NodeCommand corner;
    corner.code = 10;
    // The hit names one control, but both go: a cubic segment needs its two controls, so a single
    // one cannot stay between the corners.
    EXPECT_EQ(&cubic, cubic.DoNodeCommand(nullptr, &hit, &corner));
    EXPECT_EQ((std::vector<int>{0, 0}), Kinds(cubic));

    NodeCommand none;
    none.code = 4;
    // A command that is not carried out returns null, whereas the two above return the curve
    // itself.
    EXPECT_EQ(nullptr, cubic.DoNodeCommand(nullptr, nullptr, &none));
}

TEST_F(CurveEditing, StepSelectionSkipsTheClosingNode) {
    CCurve c;
    FillNodes(c, {{0, 0, 0}, {100, 0, 0}, {50, 80, 0}, {0, 0, 0}}, true);
    c.m_nodes.GetAt(NodeAt(c, 2)).code3 = 1;
    // The selection stands on the last distinct corner. The node after it is the closing
    // duplicate, so the step goes on to the head, and stepping back from the head passes over the
    // duplicate in the same way.
    CurveNode* next = c.SelectAdjacentNode(13);
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(&c.m_nodes.GetHead(), next);
    EXPECT_EQ(0, c.m_nodes.GetTail().code3);
    EXPECT_EQ(0, c.m_nodes.GetAt(NodeAt(c, 2)).code3);
    CurveNode* back = c.SelectAdjacentNode(14);
    EXPECT_EQ(&c.m_nodes.GetAt(NodeAt(c, 2)), back);
}

TEST_F(CurveEditing, InsertingOnALineAddsASelectedCorner) {
    CCurve c;
    FillNodes(c, {{0, 0, 0}, {100, 0, 0}});
    c.RecalcGeometry(TRUE);
    const POSITION added = c.InsertNodeAtPoint(40, 0, 1.0);
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(3, c.GetNodeCount());
    const CurveNode& n = c.m_nodes.GetAt(added);
    EXPECT_TRUE(n.x == 40 && n.y == 0 && n.code == 0 && n.code3 == 1);
    // The returned position is the second place in the list, between the ends of the line that was
    // hit.
    EXPECT_EQ(added, NodeAt(c, 1));
}

TEST_F(CurveEditing, SmoothingPutsBothControlsOnOneLine) {
    CCurve c;
    FillNodes(c, {{0, 0, 0}, {20, -40, 4}, {60, -60, 4}, {100, 0, 0}, {140, -30, 4}, {180, -20, 4}, {200, 0, 0}});
    ASSERT_EQ(1, c.SmoothNode(NodeAt(c, 3), TRUE));
    const CurveNode& p = c.m_nodes.GetAt(NodeAt(c, 2));
    const CurveNode& n = c.m_nodes.GetAt(NodeAt(c, 4));
    // p, the node and n are collinear, on either side of the node.
    const long long cross = static_cast<long long>(p.x - 100) * (n.y - 0) - static_cast<long long>(p.y - 0) * (n.x - 100);
    EXPECT_LE(std::llabs(cross), 200);
    EXPECT_LT(p.x, 100);
    EXPECT_GT(n.x, 100);
}

TEST(CurveInputArcs, TangentArcContinuesTheLine) {
    CCurve c;
    FillNodes(c, {{0, 0, 0}, {100, 0, 0}, {200, 100, 2}});
    ASSERT_EQ(1, c.CompleteArcInput(nullptr, 2));
    ASSERT_EQ((std::vector<int>{0, 0, 2, 0}), Kinds(c));
    const CurveNode& m = c.m_nodes.GetAt(NodeAt(c, 2));
    // The line arrives along +x at (100, 0), so the circle's centre is straight above it at (100,
    // 100) with radius 100. Half of the quarter turn gives (100 + 70.7, 100 - 70.7), or about
    // (171, 29). The clicked point becomes the end corner and this middle is inserted before it.
    EXPECT_NEAR(171, m.x, 1);
    EXPECT_NEAR(29, m.y, 1);
    EXPECT_EQ(1, c.m_nodes.GetAt(NodeAt(c, 1)).code2 & 1);
    EXPECT_EQ(1, c.IsNodeFlagged());
    c.ClearNodeFlag();
    EXPECT_EQ(0, c.IsNodeFlagged());
}

}  // namespace

namespace {

class CurveRails : public WithWorkBuffer {};

TEST_F(CurveRails, RailsMoveApartOrStay) {
    struct Row {
        const char* name;
        double a, b;
        bool reverseSecond;
        int result;
        int firstY, secondY;
    } rows[] = {
        {"outward", 10.0, 10.0, false, 3, -10, 60},
        {"inward", -5.0, -5.0, false, 3, 5, 45},
        {"only first", 10.0, 0.0, false, 1, -10, 50},
        {"nothing", 0.0, 0.0, false, 0, 0, 50},
    };
    for (const Row& r : rows) {
        CCurve first, second;
        FillNodes(first, {{0, 0, 0}, {100, 0, 0}});
        if (r.reverseSecond) FillNodes(second, {{100, 50, 0}, {0, 50, 0}});
        else FillNodes(second, {{0, 50, 0}, {100, 50, 0}});
        RailAdjustment adj;
        adj.first = r.a;
        adj.second = r.b;
        adj.adjustStart = adj.adjustEnd = 1;
        EXPECT_EQ(r.result, AdjustRailPair(&first, &second, &adj)) << r.name;
        EXPECT_EQ(r.firstY, first.m_nodes.GetHead().y) << r.name;
        EXPECT_EQ(r.firstY, first.m_nodes.GetTail().y) << r.name;
        EXPECT_EQ(r.secondY, second.m_nodes.GetTail().y) << r.name;
        EXPECT_EQ(0, first.m_nodes.GetHead().x) << r.name;
    }
}

}  // namespace

namespace {

TEST_F(CurveEditing, InsertingOnArcsAndCubicsSplitsThem) {
    struct Row {
        const char* name;
        std::vector<NodeRow> nodes;
        POINT at;
        std::vector<int> kinds;
    } rows[] = {
        {"arc", {{-500, 0, 0}, {0, -500, 2}, {500, 0, 0}}, {354, -354}, {0, 2, 0, 2, 0}},
        {"cubic", {{0, 0, 0}, {0, 100, 4}, {100, 100, 4}, {100, 0, 0}}, {50, 75}, {0, 4, 4, 0, 4, 4, 0}},
        {"quadratic", {{0, 0, 0}, {50, 100, 3}, {100, 0, 0}}, {50, 50}, {0, 3, 0, 3, 0}},
    };
    for (const Row& r : rows) {
        CCurve c;
        for (const NodeRow& n : r.nodes) c.m_nodes.AddTail(CurveNode(n.x, n.y, n.kind, 0));
        c.RecalcGeometry(TRUE);
        const double before = c.GetLength();
        const POSITION added = c.InsertNodeAtPoint(r.at.x, r.at.y, 1.0);
        ASSERT_NE(nullptr, added) << r.name;
        EXPECT_EQ(r.kinds, Kinds(c)) << r.name;
        EXPECT_EQ(1, c.m_nodes.GetAt(added).code3) << r.name;
        // Splitting must not change the shape. The new nodes have whole coordinates, so the length
        // is compared within 1 percent.
        EXPECT_NEAR(before, c.GetLength(), before * 0.01) << r.name;
    }
}

TEST_F(CurveEditing, InsertingOnAQuadraticRunMakesItsImpliedPointsCorners) {
    struct Row {
        const char* name;
        std::vector<NodeRow> nodes;
        POINT at;
        std::vector<NodeRow> result;
    } rows[] = {
        {"first of two pieces",
         {{0, 0, 0}, {0, 200, 3}, {200, 200, 3}, {200, 0, 0}},
         {25, 150},
         {{0, 0, 0}, {0, 100, 3}, {25, 150, 0}, {50, 200, 3}, {100, 200, 0}, {200, 200, 3}, {200, 0, 0}}},
        {"last of two pieces",
         {{0, 0, 0}, {0, 200, 3}, {200, 200, 3}, {200, 0, 0}},
         {175, 150},
         {{0, 0, 0}, {0, 200, 3}, {100, 200, 0}, {150, 200, 3}, {175, 150, 0}, {200, 100, 3}, {200, 0, 0}}},
        {"middle of three pieces",
         {{0, 0, 0}, {0, 200, 3}, {200, 200, 3}, {400, 200, 3}, {400, 0, 0}},
         {200, 200},
         {{0, 0, 0}, {0, 200, 3}, {100, 200, 0}, {150, 200, 3}, {200, 200, 0}, {250, 200, 3}, {300, 200, 0},
          {400, 200, 3}, {400, 0, 0}}},
    };
    for (const Row& r : rows) {
        CCurve c;
        for (const NodeRow& n : r.nodes) c.m_nodes.AddTail(CurveNode(n.x, n.y, n.kind, 0));
        c.RecalcGeometry(TRUE);
        const double before = c.GetLength();
        const POSITION added = c.InsertNodeAtPoint(r.at.x, r.at.y, 1.0);
        ASSERT_NE(nullptr, added) << r.name;
        std::vector<int> kinds;
        std::vector<NodeXY> places;
        for (const NodeRow& n : r.result) {
            kinds.push_back(n.kind);
            places.emplace_back(n.x, n.y);
        }
        EXPECT_EQ(kinds, Kinds(c)) << r.name;
        EXPECT_EQ(places, Positions(c)) << r.name;
        const CurveNode& n = c.m_nodes.GetAt(added);
        EXPECT_TRUE(n.x == r.at.x && n.y == r.at.y && n.code == 0 && n.code3 == 1) << r.name;
        EXPECT_NEAR(before, c.GetLength(), before * 0.01) << r.name;
    }
}

}  // namespace

}  // namespace test_file_objects_curve_test
