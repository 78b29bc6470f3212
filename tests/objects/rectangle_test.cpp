// The rectangle: stored record, outline nodes and points, transform and
// offset, copies and outline markers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/memarena.h"
#include "geometry/matrix.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/trapezium.h"
#include "tests/objects/shapetestsupport.h"

namespace test_file_objects_rectangle_test {

namespace {

using archivetest::Bytes;
using shapetest::IntAt;
using shapetest::ReadRecord;
using shapetest::Record;

// The record starts with the version, 1 in what the current writer produces.
constexpr size_t kRectangleRecordSize = 216;
// Counted back from the end: 216 - 16 - 4 - 72 - 1 = 123. The four edges start there, the corner
// percentage follows at 139, the matrix at 143 and the link byte at 215.
constexpr size_t kFieldsAt = kRectangleRecordSize - 16 - 4 - 72 - 1;

TEST(RectangleRecord, DefaultIs216BytesAndFieldsInOrder) {
    CRectangle def;
    const Bytes d = Record(def);
    ASSERT_EQ(d.size(), kRectangleRecordSize);
    EXPECT_EQ(IntAt(d, 0), 1);

    CRectangle r(10, 20, 110, 80);
    r.SetCornerPercent(30);
    AffineMatrix rot;
    MatrixRotateAbout(MatrixIdentity(rot), 0.5, 0, 0);
    // The rotation goes into the matrix. The edges checked below are still 10, 20, 110 and 80, so
    // the record keeps the unrotated rectangle.
    r.Transform(rot, 0, 0, FALSE);
    r.m_nLinkKind = 1;
    const Bytes b = Record(r);
    ASSERT_EQ(b.size(), kRectangleRecordSize);
    EXPECT_EQ(IntAt(b, kFieldsAt), 10);
    EXPECT_EQ(IntAt(b, kFieldsAt + 4), 20);
    EXPECT_EQ(IntAt(b, kFieldsAt + 8), 110);
    EXPECT_EQ(IntAt(b, kFieldsAt + 12), 80);
    EXPECT_EQ(IntAt(b, kFieldsAt + 16), 30);
    EXPECT_EQ(b.back(), 1);
    CRectangle back;
    ASSERT_TRUE(ReadRecord(back, b));
    EXPECT_EQ(Record(back), b);
    // The nodes are not among the fields counted above; this checks that reading rebuilds them
    // from the edges, the percentage and the matrix.
    for (int i = 0; i < CRectangle::kNodeCount; ++i) {
        EXPECT_EQ(back.m_ptNodes[i].x, r.m_ptNodes[i].x) << i;
        EXPECT_EQ(back.m_ptNodes[i].y, r.m_ptNodes[i].y) << i;
    }
}

TEST(RectangleRecord, Version0AndFailures) {
    CRectangle r(0, 0, 100, 60);
    const Bytes good = Record(r);
    // Version 0 ends before the link byte, and reading it leaves the link kind at 0.
    Bytes v0(good.begin(), good.end() - 1);
    v0[0] = 0;
    CRectangle back;
    ASSERT_TRUE(ReadRecord(back, v0));
    EXPECT_EQ(back.m_nLinkKind, 0);
    EXPECT_EQ(Record(back), good);
    Bytes v2 = good;
    v2[0] = 2;
    CRectangle a;
    EXPECT_FALSE(ReadRecord(a, v2));
    // Samples every seventh length from 0 to 210; each cut record has to be refused.
    for (size_t n = 0; n < good.size(); n += 7) {
        CRectangle c;
        EXPECT_FALSE(ReadRecord(c, Bytes(good.begin(), good.begin() + static_cast<long>(n)))) << "length " << n;
    }
    EXPECT_STREQ(r.GetRuntimeClass()->m_lpszClassName, "CRectangle");
    EXPECT_EQ(GetObjectType(&r), 6);
}

TEST(RectangleOutline, NodesAndPointsOfAHalfRoundedRectangle) {
    CRectangle r(0, 0, 100, 60);
    r.SetCornerPercent(50);
    // Full rounding takes half the shorter side, 60 / 2 = 30, so 50 percent moves the nodes 15
    // from the corners. The nodes form one pair per corner: 0 and 2, 1 and 3, 4 and 6, 5 and 7.
    const POINT nodes[] = {{15, 0}, {85, 0}, {0, 15}, {100, 15}, {0, 45}, {100, 45}, {15, 60}, {85, 60}};
    for (int i = 0; i < CRectangle::kNodeCount; ++i) {
        EXPECT_EQ(r.m_ptNodes[i].x, nodes[i].x) << "node " << i;
        EXPECT_EQ(r.m_ptNodes[i].y, nodes[i].y) << "node " << i;
    }
    std::vector<BYTE> buf(1024);
    CMemArena arena;
    arena.Init(buf.data(), buf.size());
    int count = 0;
    int closed = 0;
    const EnginePoint* pts = r.GetOutlinePoints(arena, &count, &closed);
    // Eight nodes, two curve control points at each of the four corners and the closing point: 8 +
    // 8 + 1 = 17.
    ASSERT_EQ(count, 17);
    EXPECT_EQ(closed, 1);
    // Code 4 marks control points. They lie about 0.55 of the radius from the nodes, the usual arc
    // approximation: 85 + 8.3 gives 93 and 15 - 8.3 gives 7.
    const EnginePoint first[] = {{15, 0, 0, 0}, {85, 0, 0, 0}, {93, 0, 4, 0}, {100, 7, 4, 0}, {100, 15, 0, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pts[i].x, first[i].x) << i;
        EXPECT_EQ(pts[i].y, first[i].y) << i;
        EXPECT_EQ(pts[i].code, first[i].code) << i;
    }
    EXPECT_EQ(pts[16].x, 15);
    r.SetCornerPercent(0);
    r.GetOutlinePoints(arena, &count, &closed);
    // Sharp corners need no control points, and each pair falls together: four corners and the
    // closing point.
    EXPECT_EQ(count, 5);
    const RECT& b = r.m_header.bounds;
    EXPECT_EQ((std::vector<LONG>{b.left, b.top, b.right, b.bottom}), (std::vector<LONG>{0, 0, 100, 60}));
}

TEST(RectangleGeometry, OffsetMovesNodesMatrixAndHeader) {
    CRectangle r(0, 0, 100, 60);
    r.SetCornerPercent(20);
    r.Offset(10, -5);
    // 20 percent of 30 is 6, and the offset of 10 makes 16.
    EXPECT_EQ(r.m_ptNodes[0].x, 16);
    EXPECT_EQ(r.m_ptNodes[0].y, -5);
    EXPECT_EQ(r.m_ptCorners[2].x, 110);
    const RECT& b = r.m_header.bounds;
    EXPECT_EQ((std::vector<LONG>{b.left, b.top, b.right, b.bottom}), (std::vector<LONG>{10, -5, 110, 55}));
    CRectangle rebuilt;
    rebuilt.CopyFrom(&r);
    // Rebuilding the copy has to give the moved node again. That works only if the offset also
    // reached the data the outline is built from, not just the finished nodes.
    rebuilt.RebuildOutline();
    EXPECT_EQ(rebuilt.m_ptNodes[7].x, r.m_ptNodes[7].x);
}

// Holding the square key snaps the dragged corner as the other box tools do: a
// drag exactly along a row or a column puts the square on the negative side.
TEST(RectangleTracking, SquareSnapsAsTheDiagonalSnapDoes) {
    // One drag and the square expected from it, as left, top, right and bottom.
    struct Row {
        POINT from, to;
        std::vector<LONG> base;
    };
    // The side is the longer of the two distances, laid off from the start point in the direction
    // of the drag: (30, 70) gives 70 both ways. A distance of zero counts as negative, so (100, 0)
    // spans y from -100 to 0.
    const Row rows[] = {
        {{0, 0}, {100, 0}, {0, -100, 100, 0}},
        {{0, 0}, {0, 100}, {-100, 0, 0, 100}},
        {{10, 10}, {10, -30}, {-30, -30, 10, 10}},
        {{0, 0}, {-50, 0}, {-50, -50, 0, 0}},
        {{0, 0}, {30, 70}, {0, 0, 70, 70}},
        {{0, 0}, {-30, 70}, {-70, 0, 0, 70}},
        {{0, 0}, {80, -20}, {0, -80, 80, 0}},
    };
    // Turns the edges into a vector, which the test library can compare and print in one go.
    auto rectOf = [](const RECT& b) { return std::vector<LONG>{b.left, b.top, b.right, b.bottom}; };
    for (const Row& row : rows) {
        CRectangle tracked;
        // The same square has to come out while the corner is being tracked and when the corners
        // are finally set, or the shape would jump at the end of the drag.
        tracked.TrackCorners(row.from.x, row.from.y, row.to.x, row.to.y, TRUE);
        EXPECT_EQ(rectOf(tracked.m_rcBase), row.base) << row.to.x << "," << row.to.y;

        CRectangle fixed;
        fixed.SetFromCorners(row.from.x, row.from.y, row.to.x, row.to.y, TRUE);
        EXPECT_EQ(rectOf(fixed.m_header.bounds), row.base) << row.to.x << "," << row.to.y;
    }
    // The fan tool's shape takes the same square.
    CTrapezia fan;
    fan.TrackCorners(0, 0, 100, 0, TRUE);
    EXPECT_EQ(rectOf(fan.m_rcBase), (std::vector<LONG>{0, -100, 100, 0}));
    fan.SetFromCorners(0, 0, 0, 100, TRUE);
    EXPECT_EQ(rectOf(fan.m_rcBase), (std::vector<LONG>{-100, 0, 0, 100}));
}

TEST(RectangleCompile, SharpGivesFiveMarkersAndClone) {
    CRectangle r(0, 0, 40, 30);
    CArray<StitchRecord, const StitchRecord&> out;
    ASSERT_TRUE(r.CompileOutline(nullptr, out));
    // Four corners and the closing point give five markers, and a final record ends the outline.
    // Its code is 120 with the link kind left at its default.
    ASSERT_EQ(out.GetSize(), 6);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i].kind, 254) << i;
    EXPECT_EQ(out[5].code, 120);

    // The copy must come out unselected although its source is selected.
    r.SetSelected(1);
    std::unique_ptr<CObject> copy(CloneObject(&r));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Record(*copy), Record(r));
    EXPECT_EQ(static_cast<CRectangle*>(copy.get())->m_bSelected, 0);

    CRectangle model(0, 0, 1, 1);
    // Written straight to the field, past the setter, to get a value out of range. Taking the
    // parameters over limits it to 100.
    model.m_nCornerPercent = 140;
    EXPECT_EQ(r.CopyParametersFrom(&model, TRUE), 1);
    EXPECT_EQ(r.m_nCornerPercent, 100);
}

}  // namespace

}  // namespace test_file_objects_rectangle_test
