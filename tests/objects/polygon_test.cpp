/*
 * Exercises a polygon whose nodes are derived from parameters: vertex count, star setting, inner
 * and outer scale and rotation, and a matrix. Most tests drag out a shape first, then change a
 * parameter or move a node and compare the rebuilt node list with worked coordinates. With inner
 * nodes on, outer vertices have even indices, inner nodes odd ones, and a closing node repeats the
 * first, so five vertices give 11 nodes. Rebuilding needs the global work buffer supplied by the
 * fixture, and a node has to be selected before it can be dragged. The later tests cover storage,
 * copying, requests through the object dispatch and statistics.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/designinfo.h"
#include "foundation/objectcriteria.h"
#include "geometry/matrix.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/polygon.h"
#include "tests/objects/archivetestsupport.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_polygon_test {

namespace {

using namespace archivetest;

// The base supplies the work buffer that node rebuilding depends on; one test below empties it to
// see the rebuild refused.
class PolygonTest : public WithWorkBuffer {};

// Copies the coordinates in list order, closing node included, so a snapshot stays valid when the
// polygon later rebuilds its list.
std::vector<POINT> Points(const CCurve& c) {
    std::vector<POINT> out;
    for (POSITION pos = c.m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = c.m_nodes.GetNext(pos);
        out.push_back(POINT{n.x, n.y});
    }
    return out;
}

// POINT is a plain struct without an equality operator, so the tests compare its members here.
bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

// Checks x and y separately so that a failure names the wrong coordinate. It is reported at the
// line in this helper, not at the caller's.
void ExpectPoint(const POINT& p, int x, int y) {
    EXPECT_EQ(x, p.x);
    EXPECT_EQ(y, p.y);
}

// Builds the polygon from two opposite corners of its box. The caller owns the result and has to
// delete it, which the tests do through unique_ptr.
CPolygon* Dragged(POINT a, POINT b) {
    auto* p = new CPolygon;
    p->FinishDrag(a, b, FALSE);
    return p;
}

TEST_F(PolygonTest, DefaultPolygonOverASquare) {
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 1000}));
    const std::vector<POINT> pts = Points(*p);
    // Five vertices, five inner nodes and the closing node.
    ASSERT_EQ(11u, pts.size());
    ExpectPoint(pts[0], 500, 0);
    // The centre is (500, 500) and the radius 500, with one vertex every 72 degrees from the top:
    // 500 + 500 sin 72 = 975.5 and 500 - 500 cos 72 = 345.5, stored as 976 and 345.
    ExpectPoint(pts[2], 976, 345);
    // The inner node lies halfway along the edge (inner scale 1).
    ExpectPoint(pts[1], 738, 173);
    EXPECT_TRUE(Same(pts[0], pts[10]));
    EXPECT_EQ(1, p->m_bClosed);
    EXPECT_EQ(0, p->m_bNodeEditing);

    // Dragging from the opposite corner has to give the same nodes in the same order, so the drag
    // direction neither mirrors nor turns the shape.
    std::unique_ptr<CPolygon> back(Dragged({1000, 1000}, {0, 0}));
    const std::vector<POINT> q = Points(*back);
    ASSERT_EQ(pts.size(), q.size());
    for (size_t i = 0; i < q.size(); ++i) EXPECT_TRUE(Same(pts[i], q[i])) << "node " << i;
}

TEST_F(PolygonTest, SharpnessBecomesTheInnerScaleOnce) {
    CPolygon templ;
    // In polygon mode the parameter is a sharpness in percent: 30 becomes an inner scale of 1 -
    // 30/100 = 0.7.
    templ.m_nStarParam = 30;
    CPolygon p(templ);
    // The copy starts without nodes because the template has none; the drag creates them.
    EXPECT_TRUE(p.m_nodes.IsEmpty());
    p.FinishDrag({0, 0}, {1000, 1000}, FALSE);
    EXPECT_DOUBLE_EQ(0.7, p.m_dInnerScale);
    // The parameter is cleared once it has been converted, so a later rebuild does not apply the
    // sharpness a second time.
    EXPECT_EQ(0, p.m_nStarParam);
}

TEST_F(PolygonTest, FlatDragSquashesOntoTheLine) {
    std::unique_ptr<CPolygon> p(Dragged({100, 0}, {100, 600}));
    // A box of zero width still gets its full set of nodes; they share x = 100.
    ASSERT_EQ(11, p->GetNodeCount());
    for (const POINT& pt : Points(*p)) EXPECT_EQ(100, pt.x);
}

// One star case. The order holds indices into the regular polygon with the same vertex count, and
// paramAfter is the parameter the build leaves behind after adjusting it.
struct StarRow {
    int n;
    int param;
    std::vector<int> order;  // vertex indices visited, closing one included
    int paramAfter;
};

TEST_F(PolygonTest, StarWalkVisitsEveryVertexOnce) {
    // The walk advances by the parameter plus one and must share no factor with n. For n = 8 and
    // parameter 3 the step 4 would close after two vertices, so the parameter drops to 2 and the
    // step is 3: 0, 3, 6, 1, 4, 7, 2, 5. For n = 6 the steps 3 and 2 both share a factor, so the
    // result is -1 and the plain outline.
    const StarRow rows[] = {
        {8, 3, {0, 3, 6, 1, 4, 7, 2, 5, 0}, 2},
        {7, 1, {0, 2, 4, 6, 1, 3, 5, 0}, 1},
        {5, 2, {0, 3, 1, 4, 2, 0}, 2},
        {5, 1, {0, 2, 4, 1, 3, 0}, 1},
        {6, 2, {0, 1, 2, 3, 4, 5, 0}, -1},
    };
    for (const StarRow& r : rows) {
        CPolygon regular;
        // Without inner nodes the list holds just the vertices and the closing one, so a list
        // index is a vertex index.
        regular.m_bInnerNodes = 0;
        regular.m_nVertexCount = r.n;
        regular.SetFromDrag({0, 0}, {1000, 1000}, FALSE);
        // The regular polygon serves as the reference: its vertices lie in index order, and the
        // star has to visit these same points in another order.
        const std::vector<POINT> vertices = Points(regular);

        CPolygon star;
        star.m_bInnerNodes = 0;
        star.m_nVertexCount = r.n;
        star.m_nStarMode = 1;
        star.m_nStarParam = r.param;
        star.SetFromDrag({0, 0}, {1000, 1000}, FALSE);
        const std::vector<POINT> got = Points(star);
        ASSERT_EQ(r.order.size(), got.size()) << "n " << r.n;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(Same(vertices[static_cast<size_t>(r.order[i])], got[i])) << "n " << r.n << " node " << i;
        EXPECT_EQ(r.paramAfter, star.m_nStarParam) << "n " << r.n;
    }
}

TEST(PolygonStarStep, LargestUsableSkip) {
    // The answers equal the largest value up to n / 2 whose successor shares no factor with n. For
    // n = 10 the values 5, 4 and 3 give steps 6, 5 and 4, each sharing a factor, and 2 gives step
    // 3. Three and four vertices answer -1 although 4 and 3 share no factor.
    const int answers[][2] = {{3, -1}, {4, -1}, {5, 2}, {6, -1}, {7, 3}, {8, 4}, {9, 4}, {10, 2},
                              {11, 5}, {12, 6}, {13, 6}, {14, 4}, {15, 7}, {16, 8}};
    for (const auto& a : answers) EXPECT_EQ(a[1], CPolygon::FindStarStep(a[0])) << "n " << a[0];
}

TEST_F(PolygonTest, SettersRebuildAndKeepTheirLimits) {
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 1000}));
    // The count is raised to the minimum of three, and the rebuild gives 3 outer, 3 inner and one
    // closing node.
    p->SetVertexCount(1);
    EXPECT_EQ(3, p->m_nVertexCount);
    EXPECT_EQ(7, p->GetNodeCount());
    p->SetStarParam(4);  // polygon mode: nothing changes
    EXPECT_EQ(0, p->m_nStarParam);
    p->ToggleStar();
    EXPECT_EQ(1, p->m_nStarMode);
    EXPECT_EQ(-1, p->m_nStarParam);  // three vertices admit no star
    // With five vertices a star exists again, and parameter 2 is accepted because its step 3
    // shares no factor with 5.
    p->SetVertexCount(5);
    p->SetStarParam(2);
    EXPECT_EQ(2, p->m_nStarParam);
}

TEST_F(PolygonTest, WithoutAWorkBufferTheNodesStay) {
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 1000}));
    const std::vector<POINT> before = Points(*p);
    // Takes the fixture's buffer away, so the rebuild has nothing to work in.
    g_mainWorkBuffer = MainFrameBuffer{};
    // A doubled outer scale would move the outer vertices, so unchanged points show that the
    // failed rebuild left the list alone.
    p->m_dOuterScale = 2.0;
    EXPECT_FALSE(p->RebuildNodes());
    const std::vector<POINT> after = Points(*p);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(Same(before[i], after[i]));
}

// ---- node editing ------------------------------------------------------------------------

HitTestInfo NodeHit(CPolygon& p, int index) {
    HitTestInfo hit;
    hit.owner = &p;
    // Kind 2 stands for a hit on a node, kind 3 for one on the outline. The item is the node's
    // position in the list, which is how the edit methods find it.
    hit.hitKind = 2;
    hit.hitItem = NodeAt(p, index);
    return hit;
}

TEST_F(PolygonTest, DraggingAnOuterVertexScalesOnlyTheOuterVertices) {
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 1000}));
    const std::vector<POINT> before = Points(*p);
    p->SetNodeEditMode(TRUE);
    HitTestInfo hit = NodeHit(*p, 0);
    // The selection comes first, as MoveNodes works on the selected node.
    ASSERT_EQ(1, p->SelectNodeByHit(nullptr, &hit, 0));
    ASSERT_EQ(1, p->MoveNodes(nullptr, &hit, 500, 0, 500, -500));
    // The distance from the centre (500, 500) grows from 500 to 1000, so the scale is 2. The
    // direction is still straight up, so the rotation stays 0.
    EXPECT_DOUBLE_EQ(2.0, p->m_dOuterScale);
    EXPECT_NEAR(0.0, p->m_dOuterRotation, 1e-12);
    const std::vector<POINT> after = Points(*p);
    ExpectPoint(after[0], 500, -500);
    // The already rounded offset (476, -155) is doubled: 500 + 952 = 1452 and 500 - 310 = 190.
    // Doubling the exact offset would give 1451 and 191.
    ExpectPoint(after[2], 1452, 190);  // V1 (976, 345) twice as far from the centre
    for (size_t i = 1; i < after.size(); i += 2) EXPECT_TRUE(Same(before[i], after[i])) << "inner node " << i;
    // A drag onto the node's own place does nothing.
    EXPECT_EQ(0, p->MoveNodes(nullptr, &hit, 500, -500, 500, -500));
}

TEST_F(PolygonTest, DraggingAnInnerNodeOntoTheCentreGivesScaleZero) {
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 1000}));
    HitTestInfo hit = NodeHit(*p, 3);
    p->SelectNodeByHit(nullptr, &hit, 0);
    // The start point (0, 0) is not where node 3 lies, yet the node lands on the end point. The
    // target is therefore the end point itself and not a shift added to the node.
    ASSERT_EQ(1, p->MoveNodes(nullptr, &hit, 0, 0, 500, 500));
    EXPECT_DOUBLE_EQ(0.0, p->m_dInnerScale);
    ExpectPoint(Points(*p)[3], 500, 500);
}

TEST_F(PolygonTest, NodeDragFollowsThePointerThroughTheMatrix) {
    // Squashed to half height: the target goes back through the inverse.
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 500}));
    HitTestInfo hit = NodeHit(*p, 2);
    p->SelectNodeByHit(nullptr, &hit, 0);
    ASSERT_EQ(1, p->MoveNodes(nullptr, &hit, 976, 173, 1100, 150));
    const POINT v1 = Points(*p)[2];
    // Node coordinates are whole numbers, so the vertex meets the target only within rounding; the
    // margin of 2 allows for it.
    EXPECT_NEAR(1100, v1.x, 2);
    EXPECT_NEAR(150, v1.y, 2);
}

TEST_F(PolygonTest, SingularMatrixMeasuresInDesignCoordinates) {
    // A drag of width 0 squashes the outline onto its line: no inverse.
    std::unique_ptr<CPolygon> p(Dragged({100, 0}, {100, 600}));
    // The centre is the middle of the drag line, and the radius along it is 300. Pulling the top
    // vertex to y = -300 makes the distance 600, so the scale is 600 / 300 = 2.
    ExpectPoint(p->m_ptCentre, 100, 300);
    HitTestInfo hit = NodeHit(*p, 0);
    p->SelectNodeByHit(nullptr, &hit, 0);
    ASSERT_EQ(1, p->MoveNodes(nullptr, &hit, 100, 0, 100, -300));
    EXPECT_DOUBLE_EQ(2.0, p->m_dOuterScale);
    EXPECT_DOUBLE_EQ(0.0, p->m_dOuterRotation);
    ExpectPoint(Points(*p)[0], 100, -300);
}

TEST_F(PolygonTest, OnlyOneNodeIsEverSelected) {
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 1000}));
    // The rectangle encloses three nodes, but just the first in list order, index 0, becomes
    // selected.
    const RECT threeNodes{400, -10, 1000, 400};  // V0, M0 and V1
    ASSERT_EQ(1, p->SelectNodesInRect(nullptr, &threeNodes, 0));
    CurveNode* node = nullptr;
    POSITION pos = nullptr;
    EXPECT_EQ(1, p->GetSelectedNode(&node, &pos));
    EXPECT_EQ(0, p->GetNodeIndex(pos));

    HitTestInfo hit = NodeHit(*p, 4);
    EXPECT_EQ(1, p->SelectNodeByHit(nullptr, &hit, 0));
    EXPECT_EQ(1, p->GetSelectedNode(&node, &pos));
    EXPECT_EQ(4, p->GetNodeIndex(pos));
    // A repeated hit on the selected node answers 0, meaning that nothing changed.
    EXPECT_EQ(0, p->SelectNodeByHit(nullptr, &hit, 0));  // already selected

    POSITION first = nullptr, last = nullptr;
    // The range runs from the first node to the last whichever node is asked about, since one
    // dragged node rescales others all round the outline.
    ASSERT_EQ(1, p->GetSegmentRange(NodeAt(*p, 4), &first, &last));
    EXPECT_EQ(p->m_nodes.GetHeadPosition(), first);
    EXPECT_EQ(p->m_nodes.GetTailPosition(), last);
}

TEST_F(PolygonTest, DeleteWithASelectedNodeRemovesTheWholePolygon) {
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 1000}));
    // Without a selected node there is nothing to delete, and the answer is 0.
    EXPECT_EQ(0, p->DeleteSelectedNodes(nullptr));
    p->SetNodeEditMode(TRUE);
    HitTestInfo hit = NodeHit(*p, 2);
    p->SelectNodeByHit(nullptr, &hit, 0);
    EXPECT_EQ(1, p->DeleteSelectedNodes(nullptr));
    // The answer 1 concerns the polygon as a whole: the call itself removes no node, and all 11
    // are still there.
    EXPECT_EQ(11, p->GetNodeCount());
}

TEST_F(PolygonTest, DraggingTheOutlineMovesThroughTheMatrix) {
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 1000}));
    HitTestInfo hit;
    hit.owner = p.get();
    // An outline hit needs no selected node. The drag shifts everything by the pointer's way, (110
    // - 10, 60 - 10) = (100, 50).
    hit.hitKind = 3;
    ASSERT_EQ(1, p->MoveNodes(nullptr, &hit, 10, 10, 110, 60));
    ExpectPoint(Points(*p)[0], 600, 50);
    // The base centre stays put and the shift goes into the matrix's last row. Base plus shift
    // gives the new centre, (600, 550), so moving the base as well would count the shift twice.
    ExpectPoint(p->m_ptBaseCentre, 500, 500);
    ExpectPoint(p->m_ptCentre, 600, 550);
    EXPECT_DOUBLE_EQ(100.0, p->m_matrix.m[2][0]);
    EXPECT_DOUBLE_EQ(50.0, p->m_matrix.m[2][1]);
}

TEST_F(PolygonTest, HitOnANodeAnswersWithoutAFoundCode) {
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 1000}));
    HitTestInfo info;
    info.tolerance.nodePickDistance = 5;
    int kind = 0;
    // The point (501, 1) is about 1.4 from the top vertex, inside the pick distance of 5. The
    // answer 0 counts as a hit and -1 as a miss; what was hit is told by hitKind.
    ASSERT_EQ(0, p->HitTest(501, 1, &kind, 0, &info, -1));
    EXPECT_EQ(2, info.hitKind);
    EXPECT_EQ(255, info.tolerance.foundCode);
    EXPECT_EQ(-1, p->HitTest(5000, 5000, &kind, 0, &info, -1));
}

TEST_F(PolygonTest, OffsetMovesNodesMatrixAndCentreButNotTheBase) {
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 1000}));
    p->Offset(7, -3);
    ExpectPoint(Points(*p)[0], 507, -3);
    ExpectPoint(p->m_ptCentre, 507, 497);
    ExpectPoint(p->m_ptBaseCentre, 500, 500);
    // The offset reaches both the nodes and the matrix, so nodes rebuilt later from the base end
    // up in the same place.
    EXPECT_DOUBLE_EQ(7.0, p->m_matrix.m[2][0]);
}

// ---- storage -------------------------------------------------------------------------

TEST_F(PolygonTest, DefaultPolygonStoresItsFieldsAfterTheCurve) {
    CPolygon p;
    const Bytes stored = Store(&p);
    ASSERT_GE(stored.size(), 144u);
    // The polygon's own part is the last 144 bytes: 4 for the version, 16 for four ints, 8 zero
    // bytes, 32 for four doubles, 12 zero bytes and 72 for the matrix.
    const Bytes tail(stored.end() - 144, stored.end());
    Bytes expected = Int(0);
    Append(expected, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    Append(expected, Bytes(8, 0));
    const Bytes one{0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
    for (int i = 0; i < 4; ++i) Append(expected, i % 2 ? one : Bytes(8, 0));
    Append(expected, Bytes(12, 0));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) Append(expected, r == c ? one : Bytes(8, 0));
    ASSERT_EQ(144u, expected.size());
    EXPECT_EQ(expected, tail);

    // The curve body comes first, under the polygon's class name.
    const Bytes tag = ClassTag("CPolygon");
    EXPECT_TRUE(std::equal(tag.begin(), tag.end(), stored.begin()));
}

TEST_F(PolygonTest, DraggedPolygonRoundTrips) {
    std::unique_ptr<CPolygon> p(Dragged({10, 20}, {910, 420}));
    // These fields are set without a rebuild, so the stored nodes no longer match them. The loaded
    // nodes must still equal the old ones, so reading takes them from the record and does not
    // derive them from the parameters.
    p->m_nStarMode = 1;
    p->m_nStarParam = 2;
    p->m_dInnerRotation = 0.25;
    p->m_dOuterScale = 1.5;
    std::unique_ptr<CObject> read(Load(Store(p.get()), RUNTIME_CLASS(CPolygon)));
    auto* q = dynamic_cast<CPolygon*>(read.get());
    ASSERT_NE(nullptr, q);
    EXPECT_EQ(CPolygon::kTypeCode, GetObjectType(q));
    EXPECT_EQ(p->m_nVertexCount, q->m_nVertexCount);
    EXPECT_EQ(1, q->m_nStarMode);
    EXPECT_EQ(2, q->m_nStarParam);
    EXPECT_EQ(p->m_bInnerNodes, q->m_bInnerNodes);
    ExpectPoint(q->m_ptCentre, p->m_ptCentre.x, p->m_ptCentre.y);
    ExpectPoint(q->m_ptBaseCentre, p->m_ptBaseCentre.x, p->m_ptBaseCentre.y);
    EXPECT_EQ(p->m_nRadius, q->m_nRadius);
    EXPECT_EQ(0.25, q->m_dInnerRotation);
    EXPECT_EQ(p->m_dInnerScale, q->m_dInnerScale);
    EXPECT_EQ(1.5, q->m_dOuterScale);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(p->m_matrix.m[r][c], q->m_matrix.m[r][c]);
    const std::vector<POINT> a = Points(*p), b = Points(*q);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(Same(a[i], b[i]));

    Bytes bad = Store(p.get());
    // The polygon's version opens the final 144 bytes. It is 0, and a record with 1 there is
    // refused with an exception.
    const size_t versionAt = bad.size() - 144;
    bad[versionAt] = 1;
    EXPECT_THROW(Load(bad, RUNTIME_CLASS(CPolygon)), CArchiveException);
}

TEST_F(PolygonTest, CloneAndParameterCopy) {
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 1000}));
    std::unique_ptr<CObject> copy(CloneObject(p.get()));
    auto* c = dynamic_cast<CPolygon*>(copy.get());
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(11, c->GetNodeCount());
    EXPECT_EQ(p->m_nRadius, c->m_nRadius);

    // The source has parameters but no nodes. Copying them makes p rebuild its own, 2 * 6 + 1 =
    // 13, and a second copy finds no difference and answers 0.
    CPolygon six;
    six.m_nVertexCount = 6;
    EXPECT_EQ(1, p->CopyParamsFrom(&six, TRUE));
    EXPECT_EQ(13, p->GetNodeCount());
    EXPECT_EQ(0, p->CopyParamsFrom(&six, TRUE));
}

}  // namespace

namespace {

// The polygon answers the document's requests through the object dispatch.
TEST_F(PolygonTest, DocumentRequestsReachThePolygon) {
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 1000}));
    std::unique_ptr<CPolygon> source(Dragged({0, 0}, {1000, 1000}));
    source->SetVertexCount(7);

    DocOpRequest request;
    request.op = DocOpRequest::kOpCopyParams;
    request.pointers[0] = source.get();
    // The last argument TRUE just asks whether the request applies: the polygon is returned as
    // with FALSE, but its parameters stay.
    EXPECT_EQ(p.get(), ApplyObjectOperation(p.get(), &request, TRUE));
    EXPECT_EQ(5, p->m_nVertexCount) << "a query changes nothing";
    EXPECT_EQ(p.get(), ApplyObjectOperation(p.get(), &request, FALSE));
    EXPECT_EQ(7, p->m_nVertexCount);
    // Seven outer, seven inner and one closing node.
    EXPECT_EQ(15, p->GetNodeCount()) << "parameters taken with a rebuild";

    request.op = DocOpRequest::kOpCopyParams;
    request.pointers[0] = nullptr;
    // A request without a source object is refused with null.
    EXPECT_EQ(nullptr, ApplyObjectOperation(p.get(), &request, FALSE));

    // The polygon answers to the number 8. For another number both the return value and pResult
    // are null.
    struct Row {
        int word;
        bool matches;
    } rows[] = {{8, true}, {4, false}};
    for (const Row& r : rows) {
        DocOpRequest match;
        match.op = DocOpRequest::kOpMatchType;
        match.word = r.word;
        EXPECT_EQ(r.matches ? p.get() : nullptr, ApplyObjectOperation(p.get(), &match, FALSE)) << r.word;
        EXPECT_EQ(r.matches ? p.get() : nullptr, match.pResult) << r.word;
    }
}

}  // namespace

namespace {

TEST_F(PolygonTest, StatisticsCountTheOutlineAndItsNodes) {
    std::unique_ptr<CPolygon> p(Dragged({0, 0}, {1000, 1000}));
    DesignStatistics stats;
    // Preset above the polygon's 11 nodes to show that the maximum is only ever raised.
    stats.nMaxNodes = 20;
    p->CountStatistics(&stats);
    // Counting the same polygon twice adds it twice, 11 + 11 = 22 nodes; the totals do not
    // recognise a repeated object.
    p->CountStatistics(&stats);
    EXPECT_EQ(2, stats.nObjects);
    EXPECT_EQ(2, stats.nOutlines);
    EXPECT_EQ(2, stats.nPolygons);
    EXPECT_EQ(22, stats.nNodeTotal);
    EXPECT_EQ(20, stats.nMaxNodes) << "a smaller object leaves the largest count";
}

}  // namespace

}  // namespace test_file_objects_polygon_test
