/*
 * Checks the open or closed polyline: inside tests, splitting by length, vertex records, the range
 * around a node and stepping back during input. Each test builds its lines from a short list of
 * points and reads the result from the node list, the returned group or the record array. The
 * split test runs on a fixture that supplies the work buffer; the others need none.
 */
#include <gtest/gtest.h>

#include <memory>

#include "objects/group.h"
#include "objects/curves/polyline.h"
#include "stitch/stitchrecord.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_polyline_test {

namespace {

// The caller owns the line. The points live in a local vector that is gone on return, so the line
// keeps its own nodes.
CPolyLine* Line(std::initializer_list<POINT> pts) {
    std::vector<POINT> v(pts);
    return new CPolyLine(v.data(), static_cast<int>(v.size()));
}

TEST(PolyLine, InsideTests) {
    std::unique_ptr<CPolyLine> two(Line({{0, 0}, {100, 100}}));
    // Two nodes enclose no area, so even a point on the line itself is not inside.
    EXPECT_FALSE(two->PtInPolygon(50, 50));

    // The outline is closed by repeating its first point. The probes lie one unit to either side
    // of an edge: 25999 is inside and 26001 outside.
    std::unique_ptr<CPolyLine> big(Line({{0, 0}, {26000, 0}, {26000, 26000}, {0, 26000}, {0, 0}}));
    struct Row {
        int x, y;
        bool inside;
    } rows[] = {{25999, 13000, true}, {1, 1, true}, {26001, 13000, false}, {-1, 5, false}};
    for (const Row& r : rows) EXPECT_EQ(r.inside, big->PtInPolygon(r.x, r.y) != 0) << r.x << "," << r.y;
    EXPECT_EQ(11, big->m_header.type);
}

TEST(PolyLine, PolygonInPolygon) {
    std::unique_ptr<CPolyLine> outer(Line({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));
    std::unique_ptr<CPolyLine> inner(Line({{10, 10}, {20, 10}, {20, 20}}));
    std::unique_ptr<CPolyLine> crossing(Line({{50, 50}, {150, 50}}));
    EXPECT_EQ(1, CPolyLine::IsInsidePolygon(inner.get(), outer.get(), 0));
    // With the last argument 0 the node (150, 50) outside is enough to refuse the line; with 1 the
    // node (50, 50) inside is enough to accept it.
    EXPECT_EQ(0, CPolyLine::IsInsidePolygon(crossing.get(), outer.get(), 0));
    EXPECT_EQ(1, CPolyLine::IsInsidePolygon(crossing.get(), outer.get(), 1));
    // The order of arguments differs from the call above: the enclosing polygon comes first, then
    // two lines, and both have to lie inside it.
    EXPECT_EQ(1, CPolyLine::AreInsidePolygon(outer.get(), inner.get(), inner.get(), 0));
    EXPECT_EQ(0, CPolyLine::AreInsidePolygon(outer.get(), inner.get(), crossing.get(), 0));
}

class PolyLineSplit : public WithWorkBuffer {};

TEST_F(PolyLineSplit, HalvesAndRefusals) {
    std::unique_ptr<CPolyLine> line(Line({{0, 0}, {1000, 0}}));
    line->m_style.paletteIndex = 7;
    // A value between 0 and 1 is a share of the length: half of 1000 cuts at x = 500, and both
    // halves hold a node there.
    std::unique_ptr<CGroup> halves(CPolyLine::SplitByLength(line.get(), 0.5));
    ASSERT_TRUE(halves);
    ASSERT_EQ(2, halves->m_members.GetCount());
    auto* a = dynamic_cast<CPolyLine*>(halves->m_members.GetHead());
    auto* b = dynamic_cast<CPolyLine*>(halves->m_members.GetTail());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(2, a->GetNodeCount());
    EXPECT_EQ(2, b->GetNodeCount());
    EXPECT_EQ(500, a->m_nodes.GetTail().x);
    EXPECT_EQ(500, b->m_nodes.GetHead().x);
    EXPECT_EQ(7, a->m_style.paletteIndex);

    // No group is made for these values. 0.001 would cut one unit from the start, and 1.0 and 1.5
    // come to a single piece.
    for (double p : {0.001, 0.0, 1.0, 1.5, -2.0})
        EXPECT_EQ(nullptr, CPolyLine::SplitByLength(line.get(), p)) << "p = " << p;

    // From 2 up the whole part of the value is the number of pieces, so 3.9 gives three just as
    // 3.0 does.
    for (double p : {3.0, 3.9}) {
        std::unique_ptr<CGroup> thirds(CPolyLine::SplitByLength(line.get(), p));
        ASSERT_TRUE(thirds) << p;
        EXPECT_EQ(3, thirds->m_members.GetCount()) << p;
    }
}

TEST(PolyLine, VertexTypesAndMachineFilter) {
    std::unique_ptr<CPolyLine> line(Line({{0, 0}, {10, 0}}));
    line->m_nVertexType = CPolyLine::kVertexCode121;
    CArray<StitchRecord, const StitchRecord&> recs;
    ASSERT_TRUE(line->MakeVertexRecords(nullptr, recs));
    // Two nodes give three records; the first carries the code 121 and the last one 120.
    ASSERT_EQ(3, recs.GetSize());
    EXPECT_EQ(255, recs[0].kind);
    EXPECT_EQ(121, recs[0].code);
    EXPECT_EQ(120, recs[2].code);
}

TEST(PolyLine, SegmentRangeIsTheNeighbours) {
    std::unique_ptr<CPolyLine> line(Line({{0, 0}, {10, 0}, {20, 0}}));
    POSITION f = nullptr, l = nullptr;
    // The first node has no predecessor, so the range starts at the node itself and ends at its
    // successor.
    ASSERT_EQ(1, line->GetSegmentRange(line->m_nodes.GetHeadPosition(), &f, &l));
    EXPECT_EQ(line->m_nodes.GetHeadPosition(), f);
    EXPECT_EQ(NodeAt(*line, 1), l);
    ASSERT_EQ(1, line->GetSegmentRange(NodeAt(*line, 1), &f, &l));
    EXPECT_EQ(line->m_nodes.GetHeadPosition(), f);
    EXPECT_EQ(line->m_nodes.GetTailPosition(), l);
}

TEST(PolyLine, InputStepBack) {
    std::unique_ptr<CPolyLine> line(Line({{0, 0}, {10, 0}, {20, 0}}));
    BOOL armed = FALSE;
    EXPECT_EQ(0, line->RemoveLastInputNode(nullptr, &armed));
    EXPECT_TRUE(armed);
    EXPECT_EQ(0, line->RemoveLastInputNode(nullptr, &armed));
    // Two calls have removed one node, and it is the middle one: the tail is still the point at x
    // = 20.
    EXPECT_EQ(2, line->GetNodeCount());
    EXPECT_EQ(20, line->m_nodes.GetTail().x);
    // With two nodes left the answer changes to 1.
    EXPECT_EQ(1, line->RemoveLastInputNode(nullptr, &armed));
}

}  // namespace

}  // namespace test_file_objects_polyline_test
