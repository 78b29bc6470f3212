// The circle: stored and exchange records, key points and start point.
#include <gtest/gtest.h>

#include <memory>

#include "objects/circle.h"
#include "objects/objectdispatch.h"
#include "tests/objects/shapetestsupport.h"

namespace {

using archivetest::Bytes;
using shapetest::IntAt;
using shapetest::ReadRecord;
using shapetest::Record;

constexpr size_t kCircleRecordSize = 152;
constexpr size_t kFieldsAt = kCircleRecordSize - 8 - 8 - 4 - 8 - 1;

TEST(CircleRecord, DefaultIs152BytesAndRoundTrips) {
    CCircle def;
    const Bytes d = Record(def);
    ASSERT_EQ(d.size(), kCircleRecordSize);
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
    EXPECT_EQ(Record(back), b);
    EXPECT_STREQ(c.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_EQ(GetObjectType(&c), 15);
}

TEST(CircleRecord, OlderVersionsKeepDefaultsAndUnknownOrShortFail) {
    CCircle c(1, 2, 50.0);
    const Bytes good = Record(c);
    Bytes v0(good.begin(), good.begin() + static_cast<long>(kFieldsAt + 16));
    v0[0] = 0;
    CCircle back;
    ASSERT_TRUE(ReadRecord(back, v0));
    EXPECT_EQ(back.m_bClockwise, 1);
    EXPECT_EQ(back.m_startAngle, 180.0);
    EXPECT_EQ(back.m_keyPoints[4].x, -49);
    Bytes v3 = good;
    v3[0] = 3;
    CCircle a;
    EXPECT_FALSE(ReadRecord(a, v3));
    for (size_t n = 0; n < good.size(); ++n) {
        CCircle t;
        EXPECT_FALSE(ReadRecord(t, Bytes(good.begin(), good.begin() + static_cast<long>(n)))) << "length " << n;
    }
}

TEST(CircleGeometry, KeyPointsAndStartPoint) {
    CCircle c(0, 0, 200.0);
    c.m_startAngle = 90.0;
    c.RecalcKeyPoints();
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
    EXPECT_EQ(c.m_keyPoints[4].y, 205);
    EXPECT_EQ(c.m_header.bounds.left, -195);
}

TEST(CircleExchange, SmallRadiusWritesNothing) {
    CCircle small(0, 0, 0.5);
    shapetest::ArenaBuffer buf;
    EXPECT_EQ(small.WriteToBuffer(&buf.arena), 0);
    EXPECT_TRUE(buf.Ints().empty());
    CCircle c(3, 4, 10.0);
    ASSERT_EQ(c.WriteToBuffer(&buf.arena), 1);
    const std::vector<int> ints = buf.Ints();
    ASSERT_EQ(ints.size(), 5u);
    EXPECT_EQ(ints[0], 15);
    EXPECT_EQ(ints[3], 3);
    EXPECT_EQ(ints[4], -4);
    std::unique_ptr<CObject> copy(CloneObject(&c));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Record(*copy), Record(c));
}

}  // namespace
