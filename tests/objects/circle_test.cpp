// The circle: stored and exchange records, key points and start point.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/memarena.h"

#include "objects/shapes/circle.h"
#include "objects/dispatch/objectdispatch.h"
#include "tests/objects/shapetestsupport.h"

namespace test_file_objects_circle_test {

namespace {

using archivetest::Bytes;
using shapetest::IntAt;
using shapetest::ReadRecord;
using shapetest::Record;

constexpr size_t kCircleRecordSize = 152;
// Offset of the circle's own fields, counted back from the end of the record: centre 8 bytes,
// radius 8, direction 4, start angle 8 and link kind 1. That is 152 - 29 = 123, so the direction
// lies at 123 + 16 = 139.
constexpr size_t kFieldsAt = kCircleRecordSize - 8 - 8 - 4 - 8 - 1;

TEST(CircleRecord, DefaultIs152BytesAndRoundTrips) {
    CCircle def;
    const Bytes d = Record(def);
    ASSERT_EQ(d.size(), kCircleRecordSize);
    // The record opens with its version number, 2 for records written now.
    EXPECT_EQ(IntAt(d, 0), 2);

    CCircle c(-30, 40, 123.5);
    c.m_bClockwise = 0;
    c.m_startAngle = 45.0;
    c.m_nLinkKind = 1;
    const Bytes b = Record(c);
    EXPECT_EQ(IntAt(b, kFieldsAt), -30);
    EXPECT_EQ(IntAt(b, kFieldsAt + 4), 40);
    EXPECT_EQ(IntAt(b, kFieldsAt + 16), 0);
    EXPECT_EQ(b.back(), 1);
    CCircle back;
    ASSERT_TRUE(ReadRecord(back, b));
    // Storing the read object again and comparing bytes covers every stored field at once,
    // including those not checked by name.
    EXPECT_EQ(Record(back), b);
    EXPECT_STREQ(c.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_EQ(GetObjectType(&c), 15);
}

TEST(CircleRecord, OlderVersionsKeepDefaultsAndUnknownOrShortFail) {
    CCircle c(1, 2, 50.0);
    const Bytes good = Record(c);
    // A version 0 record ends after the centre and radius. The cut at 139 bytes drops direction,
    // start angle and link kind, so the reader has to leave the first two at 1 and 180 degrees.
    Bytes v0(good.begin(), good.begin() + static_cast<long>(kFieldsAt + 16));
    v0[0] = 0;
    CCircle back;
    ASSERT_TRUE(ReadRecord(back, v0));
    EXPECT_EQ(back.m_bClockwise, 1);
    EXPECT_EQ(back.m_startAngle, 180.0);
    // At 180 degrees the start point lies one radius left of the centre: 1 - 50 = -49.
    EXPECT_EQ(back.m_keyPoints[4].x, -49);
    Bytes v3 = good;
    v3[0] = 3;
    CCircle a;
    EXPECT_FALSE(ReadRecord(a, v3));
    // Each proper prefix, from 0 to 151 bytes, must be refused, so a record cut inside any field
    // fails.
    for (size_t n = 0; n < good.size(); ++n) {
        CCircle t;
        EXPECT_FALSE(ReadRecord(t, Bytes(good.begin(), good.begin() + static_cast<long>(n)))) << "length " << n;
    }
}

TEST(CircleGeometry, KeyPointsAndStartPoint) {
    CCircle c(0, 0, 200.0);
    c.m_startAngle = 90.0;
    // The angle was written straight into the field, which leaves the key points as they were
    // until this call.
    c.RecalcKeyPoints();
    // Top, right, bottom and left, then the start point. Y grows downwards, so 90 degrees is the
    // bottom and the fifth point equals the third.
    const POINT expected[] = {{0, -200}, {200, 0}, {0, 200}, {-200, 0}, {0, 200}};
    for (int i = 0; i < CCircle::kKeyPointCount; ++i) {
        EXPECT_EQ(c.m_keyPoints[i].x, expected[i].x) << i;
        EXPECT_EQ(c.m_keyPoints[i].y, expected[i].y) << i;
    }
    POINT first{};
    POINT last{};
    EXPECT_EQ(c.GetEndPoints(&first, &last), 1);
    EXPECT_EQ(first.y, 200);
    c.Offset(5, 5);
    // Offset moves key points and bounds without a separate recalculation: 200 + 5 = 205 and -200
    // + 5 = -195.
    EXPECT_EQ(c.m_keyPoints[4].y, 205);
    EXPECT_EQ(c.m_header.bounds.left, -195);
}

TEST(CircleOutline, PointsRunByDirectionAndCompile) {
    struct Row {
        int clockwise;
        POINT pts[5];
    };
    // Clockwise from the bottom goes left, top, right; the other direction swaps left and right.
    // The start is repeated as the fifth point to close the outline.
    const Row rows[] = {{1, {{0, 200}, {-200, 0}, {0, -200}, {200, 0}, {0, 200}}},
                        {0, {{0, 200}, {200, 0}, {0, -200}, {-200, 0}, {0, 200}}}};
    std::vector<BYTE> buf(512);
    for (const Row& r : rows) {
        CCircle c(0, 0, 200.0);
        c.m_startAngle = 90.0;
        c.m_bClockwise = r.clockwise;
        c.RecalcKeyPoints();
        CMemArena arena;
        arena.Init(buf.data(), buf.size());
        int count = 0;
        int closed = 0;
        const EnginePoint* pts = c.GetOutlinePoints(arena, &count, &closed);
        ASSERT_EQ(count, 5);
        EXPECT_EQ(closed, 1);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(pts[i].x, r.pts[i].x) << r.clockwise << " point " << i;
            EXPECT_EQ(pts[i].y, r.pts[i].y) << r.clockwise << " point " << i;
            // Odd points are the middles of arcs and carry 2; even points are arc ends and carry
            // 0.
            EXPECT_EQ(pts[i].code, (i % 2) ? 2 : 0) << i;
        }
        CArray<StitchRecord, const StitchRecord&> out;
        ASSERT_TRUE(c.CompileOutline(nullptr, out));
        ASSERT_EQ(out.GetSize(), 6);
        // Arc middles compile to 252 and arc ends to 254. Six records come out for five points;
        // the kind of the sixth is not checked.
        const int kinds[] = {254, 252, 254, 252, 254};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i].kind, kinds[i]) << i;
    }
    CCircle top(1000, 1000, 100.0);
    top.m_startAngle = 270.0;
    top.RecalcKeyPoints();
    std::vector<BYTE> b2(512);
    CMemArena arena;
    arena.Init(b2.data(), b2.size());
    int count = 0;
    // The closed flag is optional, and null is passed for it here. The start is the top at (1000,
    // 900), so the next point clockwise is the right one at x = 1100.
    const EnginePoint* pts = top.GetOutlinePoints(arena, &count, nullptr);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(pts[1].x, 1100);
    CCircle tiny(0, 0, 0.5);
    EXPECT_EQ(tiny.GetOutlinePoints(arena, &count, nullptr), nullptr);
    EXPECT_EQ(count, 0);
}

TEST(CircleExchange, SmallRadiusWritesNothing) {
    CCircle small(0, 0, 0.5);
    shapetest::ArenaBuffer buf;
    // A refused circle leaves the buffer empty, which lets the next write use it from the start.
    EXPECT_EQ(small.WriteToBuffer(&buf.arena), 0);
    EXPECT_TRUE(buf.Ints().empty());
    CCircle c(3, 4, 10.0);
    ASSERT_EQ(c.WriteToBuffer(&buf.arena), 1);
    const std::vector<int> ints = buf.Ints();
    ASSERT_EQ(ints.size(), 5u);
    EXPECT_EQ(ints[0], 15);
    EXPECT_EQ(ints[3], 3);
    // The exchange record turns the y axis round: the centre (3, 4) is written as 3 and -4.
    EXPECT_EQ(ints[4], -4);
    std::unique_ptr<CObject> copy(CloneObject(&c));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Record(*copy), Record(c));
}

}  // namespace

}  // namespace test_file_objects_circle_test
