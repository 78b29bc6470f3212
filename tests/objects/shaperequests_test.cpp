// The simple shapes through the request dispatcher, their statistics, curve
// conversions and lengths.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "document/designinfo.h"
#include "foundation/memarena.h"
#include "foundation/objectcriteria.h"
#include "geometry/matrix.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/trapezium.h"
#include "platform/base/file.h"
#include "tests/objects/shapetestsupport.h"

namespace test_file_objects_shaperequests_test {

namespace {

// Names a shape by its numeric class code, the one the dispatcher and the statistics switch go by,
// together with the number of points it adds to the totals.
struct ShapeRow {
    const char* name;
    std::function<CObject*()> make;
    int type;
    int points;  // counted into the statistics
};

// The shapes come as factories, so a test can make a second, untouched example of a row whenever
// it needs one. The caller owns what make returns.
std::vector<ShapeRow> Shapes() {
    return {
        {"point",
         [] {
             // The point's bounds are computed here explicitly, since the tests read them to see
             // whether a move or a copy took effect.
             auto* p = new CPOINT(10, 20);
             p->RecalcBounds(1);
             return p;
         },
         2, 1},
        {"line", [] { return new CLine(0, 0, 30, 40); }, 3, 2},
        {"rectangle", [] { return new CRectangle(0, 0, 100, 60); }, 6, 5},
        {"circle", [] { return new CCircle(50, 50, 25.0); }, 15, 5},
        {"trapezium",
         [] {
             auto* t = new CTrapezia;
             t->SetFromCorners(0, 0, 400, 100);
             return t;
         },
         20, 5},
    };
}

TEST(ShapeRequests, CodesAnswerThroughTheDispatcher) {
    for (const ShapeRow& row : Shapes()) {
        std::unique_ptr<CObject> obj(row.make());
        const RECT before = GetObjectHeader(obj.get())->bounds;
        DocOpRequest unite;
        unite.op = DocOpRequest::kOpUniteBounds;
        // This box lies to the upper left of all the shapes, so a true union has to keep its left
        // edge at -5 and take its right edge from the shape.
        unite.rect = CRect(-5, -5, -4, -4);
        EXPECT_EQ(ApplyObjectOperation(obj.get(), &unite, 0), obj.get()) << row.name;
        EXPECT_EQ(unite.rect.left, -5) << row.name;
        // The point has bounds without width, so this check is left out for it.
        if (before.right > before.left) { EXPECT_EQ(unite.rect.right, before.right) << row.name; }

        DocOpRequest match;
        match.op = DocOpRequest::kOpMatchType;
        // A wrong class code first, to see the request refused, then the same request again with
        // the right one. A match answers with the object both as the return value and in pResult.
        match.word = row.type + 1;
        EXPECT_EQ(ApplyObjectOperation(obj.get(), &match, 0), nullptr) << row.name;
        match.word = row.type;
        EXPECT_EQ(ApplyObjectOperation(obj.get(), &match, 0), obj.get()) << row.name;
        EXPECT_EQ(match.pResult, obj.get()) << row.name;

        AffineMatrix shift;
        MatrixTranslate(shift, 7, 0);
        DocOpRequest move;
        move.op = DocOpRequest::kOpTransform;
        move.pointers[0] = &shift;
        // With 1 as the last argument the dispatcher only tells whether the shape would take the
        // request, and the bounds must not move. With 0 the same request shifts them by 7.
        EXPECT_EQ(ApplyObjectOperation(obj.get(), &move, 1), obj.get()) << row.name;
        EXPECT_EQ(GetObjectHeader(obj.get())->bounds.left, before.left) << row.name << ": test only";
        EXPECT_EQ(ApplyObjectOperation(obj.get(), &move, 0), obj.get()) << row.name;
        EXPECT_EQ(GetObjectHeader(obj.get())->bounds.left, before.left + 7) << row.name;

        DocOpRequest copy;
        copy.op = DocOpRequest::kOpCopy;
        EXPECT_EQ(ApplyObjectOperation(obj.get(), &copy, 0), nullptr) << row.name << ": no source";
        std::unique_ptr<CObject> source(row.make());
        // The source is a fresh example at the original place. The object was moved by 7 just
        // before, so finding the old left edge proves that the copy overwrote it.
        copy.pointers[0] = source.get();
        EXPECT_EQ(ApplyObjectOperation(obj.get(), &copy, 0), obj.get()) << row.name;
        EXPECT_EQ(GetObjectHeader(obj.get())->bounds.left, before.left) << row.name << ": copied back";

        DocOpRequest unknown;
        unknown.op = 999;
        EXPECT_EQ(ApplyObjectOperation(obj.get(), &unknown, 0), nullptr) << row.name;
    }
}

TEST(ShapeRequests, StatisticsCountEachClass) {
    DesignStatistics stats;
    for (const ShapeRow& row : Shapes()) {
        std::unique_ptr<CObject> obj(row.make());
        // The cast relies on the class code of the row matching what its factory makes. A new row
        // needs a case of its own here, or the default stops the test.
        switch (row.type) {
        case 2: static_cast<CPOINT*>(obj.get())->AddToStatistics(&stats); break;
        case 3: static_cast<CLine*>(obj.get())->AddToStatistics(&stats); break;
        case 6: static_cast<CRectangle*>(obj.get())->AddToStatistics(&stats); break;
        case 15: static_cast<CCircle*>(obj.get())->AddToStatistics(&stats); break;
        case 20: static_cast<CTrapezia*>(obj.get())->AddToStatistics(&stats); break;
        default: FAIL() << row.name;
        }
    }
    EXPECT_EQ(stats.nObjects, 5);
    EXPECT_EQ(stats.nOutlines, 5);
    // Points per shape in table order: 1 + 2 + 5 + 5 + 5 = 18, while the largest single count is
    // 5.
    EXPECT_EQ(stats.nNodeTotal, 1 + 2 + 5 + 5 + 5);
    EXPECT_EQ(stats.nMaxNodes, 5);
    EXPECT_EQ(stats.nPoints + stats.nLines + stats.nRectangles + stats.nCircles + stats.nTrapezia, 5);
    EXPECT_EQ(stats.nTrapezia, 1);
    CRectangle rounded(0, 0, 100, 60);
    rounded.SetCornerPercent(10);
    rounded.AddToStatistics(&stats);
    // Rounding the corners raises the rectangle's count from 5 to 17, and that becomes the new
    // maximum.
    EXPECT_EQ(stats.nMaxNodes, 17);
    // A line with a single point is not counted, so the number of lines stays at the 1 from the
    // loop.
    CLine half;
    half.AddPoint(1, 1);
    half.AddToStatistics(&stats);
    EXPECT_EQ(stats.nLines, 1);
}

TEST(ShapeRequests, CurvesLengthsAndSnap) {
    CLine line(0, 0, 30, 40);
    line.m_style.role = 1;
    // The result is a new object owned by the caller; the line remains as it was. The role has to
    // go along, or a rail would turn into a plain curve. A shape without its points yields null.
    std::unique_ptr<CCurve> curve(line.ConvertToCurve());
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->m_header.type, 4);
    EXPECT_EQ(curve->m_style.role, 1);
    EXPECT_EQ(curve->m_nodes.GetCount(), 2);
    EXPECT_EQ(curve->m_nodes.GetTail().y, 40);
    CLine empty;
    EXPECT_EQ(empty.ConvertToCurve(), nullptr);
    CPOINT unset;
    EXPECT_EQ(unset.ConvertToCurve(), nullptr);

    double a = 0.0, b = 0.0;
    EXPECT_EQ(GetObjectLength(&line, &a, &b), 1);
    // The two outputs are not filled alike: the line's length, 50 for sides of 30 and 40, is read
    // from the second, and the circle's, 2 * pi * 10 or about 62.83, from the first.
    EXPECT_DOUBLE_EQ(b, 50.0);
    CCircle circle(0, 0, 10.0);
    EXPECT_EQ(GetObjectLength(&circle, &a, &b), 1);
    EXPECT_NEAR(a, 62.83185, 1e-4);

    // The line rises at about 42 degrees, nearest to 45, so the snapped end must have equal
    // coordinates. The point (100, 3) is under 2 degrees from level and drops to y 0. With one
    // point there is no direction to snap, hence the 0 at the end.
    CLine drawn(0, 0, 100, 90);
    POINT snapped{};
    ASSERT_EQ(drawn.SnapEndTo45(&snapped), 1);
    EXPECT_EQ(snapped.x, snapped.y);
    POINT p{100, 3};
    ASSERT_EQ(drawn.SnapPointTo45(&p), 1);
    EXPECT_EQ(p.y, 0);
    CLine one;
    one.AddPoint(1, 1);
    EXPECT_EQ(one.SnapEndTo45(&snapped), 0);
}

}  // namespace

namespace {

TEST(ShapeRequests, StateFlagsAndColourThroughTheDispatcher) {
    for (const ShapeRow& row : Shapes()) {
        std::unique_ptr<CObject> obj(row.make());
        ASSERT_EQ(SetObjectSelectEdit(obj.get(), 1, 1, 1, 1, nullptr), 1) << row.name;
        int selected = 0, editing = 0;
        ASSERT_NE(GetObjectStateFlags(obj.get(), selected, editing), nullptr) << row.name;
        // Both flags are expected to be 1, so their sum is 2. Switching the editing off afterwards
        // must bring its flag back to 0.
        EXPECT_EQ(selected + editing, 2) << row.name;
        EXPECT_EQ(SetObjectEditing(obj.get(), 0, nullptr), 1) << row.name;
        GetObjectStateFlags(obj.get(), selected, editing);
        EXPECT_EQ(editing, 0) << row.name;
        // The colour is taken although the index 150 is out of range; only the index is refused
        // and stays at -1. The later call with 7 shows that a valid one is stored.
        ASSERT_EQ(SetObjectColor(obj.get(), RGB(1, 2, 3), 150), 1) << row.name;
        EXPECT_EQ(GetObjectRoleField(obj.get())->colour, RGB(1, 2, 3)) << row.name;
        EXPECT_EQ(GetObjectRoleField(obj.get())->paletteIndex, -1) << row.name << ": index out of range kept";
        SetObjectColor(obj.get(), RGB(1, 2, 3), 7);
        EXPECT_EQ(GetObjectRoleField(obj.get())->paletteIndex, 7) << row.name;
    }
}

}  // namespace

namespace {

TEST(ShapeRequests, ExchangeRecordsAndRailsThroughTheDispatcher) {
    CLine line(1, 2, 3, 4);
    line.m_style.role = 15;
    shapetest::ArenaBuffer buf;
    ASSERT_EQ(WriteObjectOutlineToBuffer(&line, &buf.arena), 1);
    std::vector<int> ints = buf.Ints();
    // The type code 3 comes first and five more values follow.
    ASSERT_EQ(ints.size(), 6u);
    EXPECT_EQ(ints[0], 3);
    // The reader is handed the record behind its type code, taken as stored.
    CMemFile file(reinterpret_cast<BYTE*>(ints.data() + 1), static_cast<UINT>((ints.size() - 1) * 4));
    CObject* read = nullptr;
    ASSERT_EQ(ReadObjectFromBuffer(3, &read, &file), 1);
    // Takes ownership before the checks that may leave the test early, so the object is freed in
    // that case too.
    std::unique_ptr<CObject> owned(read);
    auto* back = dynamic_cast<CLine*>(read);
    ASSERT_NE(back, nullptr);
    // The record holds y with the opposite sign and the reader does not turn it back, so the 4
    // written comes out as -4.
    EXPECT_EQ(back->m_pt[1].y, -4);
    EXPECT_EQ(back->m_style.role, 15);

    CCircle small(0, 0, 0.5);
    // A circle of radius 0.5 is refused by the writer.
    EXPECT_EQ(WriteObjectOutlineToBuffer(&small, &buf.arena), 0);
    CObject* none = nullptr;
    // No object can be read for this type code, and the output pointer has to stay null, so there
    // is nothing to free.
    EXPECT_EQ(ReadObjectFromBuffer(20, &none, &file), 0);
    EXPECT_EQ(none, nullptr);

    CCircle circle(0, 0, 100.0);
    std::vector<BYTE> bytes(512);
    CMemArena arena;
    arena.Init(bytes.data(), bytes.size());
    // The closed flags start at 1, so that a sum of 0 at the end shows that the call really wrote
    // them.
    int a = 0, b = 0, closedA = 1, closedB = 1;
    const EnginePoint* rails = GetObjectOffsetOutlinePoints(&circle, &arena, &a, &b, &closedA, &closedB, 2.0);
    ASSERT_NE(rails, nullptr);
    EXPECT_EQ(a + b, 6);
    // The last argument scales the points: the circle's left end at -100 becomes -200.
    EXPECT_EQ(rails[0].x, -200);
    EXPECT_EQ(closedA + closedB, 0);
}

}  // namespace

}  // namespace test_file_objects_shaperequests_test
