// The cap-embroidery trapezium: stored record, the fan derived from the
// rectangle, the cap sizes and the bending of points into a straight band.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "geometry/matrix.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/trapezium.h"
#include "tests/objects/shapetestsupport.h"

namespace test_file_objects_trapezium_test {

namespace {

using archivetest::Bytes;
using shapetest::IntAt;
using shapetest::ReadRecord;
using shapetest::Record;

// Counting back from the end puts the field block at byte 123: the rectangle at 123, the percent
// at 139, the doubles at 143, 151 and 159, the valid flag at 167, the matrix at 171 and the link
// kind in the last byte, 243.
constexpr size_t kTrapeziumRecordSize = 244;
// Base rectangle, percent, three doubles, valid flag, matrix, link kind.
constexpr size_t kFieldsAt = kTrapeziumRecordSize - 16 - 4 - 24 - 4 - 72 - 1;

// Copies the bytes out because the doubles sit at odd offsets such as 143, where reading through a
// cast pointer would be misaligned. The caller must keep at + 8 within the record.
double DoubleAt(const Bytes& b, size_t at) {
    double v = 0.0;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

double Dist(const DPoint& a, double x, double y) { return std::hypot(x - a.x, y - a.y); }

TEST(TrapeziumRecord, DefaultIs244BytesAndRotatedShapeRoundTrips) {
    CTrapezia def;
    const Bytes d = Record(def);
    ASSERT_EQ(d.size(), kTrapeziumRecordSize);
    EXPECT_EQ(IntAt(d, 0), 0);
    EXPECT_STREQ(def.GetRuntimeClass()->m_lpszClassName, "CTrapezia");
    EXPECT_EQ(GetObjectType(&def), 20);

    CTrapezia t;
    t.SetFromCorners(0, 0, 4000, 1000);
    AffineMatrix rot;
    // The turn is about the rectangle's own centre, (2000, 500). The stored corner is still 4000,
    // 1000 afterwards, so the record holds the unturned rectangle.
    t.Transform(MatrixRotateAbout(rot, 0.3, 2000, 500), 0, 0, FALSE);
    t.m_nLinkKind = 1;
    const Bytes b = Record(t);
    ASSERT_EQ(b.size(), kTrapeziumRecordSize);
    EXPECT_EQ(IntAt(b, kFieldsAt + 8), 4000);
    EXPECT_EQ(IntAt(b, kFieldsAt + 12), 1000);
    EXPECT_DOUBLE_EQ(DoubleAt(b, kFieldsAt + 20), t.m_dTopRadius);
    EXPECT_DOUBLE_EQ(DoubleAt(b, kFieldsAt + 28), t.m_dBottomRadius);
    EXPECT_DOUBLE_EQ(DoubleAt(b, kFieldsAt + 36), t.m_dCapHeight);
    EXPECT_EQ(IntAt(b, kFieldsAt + 44), 1);
    EXPECT_EQ(b.back(), 1);
    CTrapezia back;
    ASSERT_TRUE(ReadRecord(back, b));
    // Storing the reloaded shape again compares whole records, which also covers the percent and
    // the matrix that no line above checks.
    EXPECT_EQ(Record(back), b);
    EXPECT_EQ(back.m_ptInner[0].x, t.m_ptInner[0].x);
    EXPECT_EQ(back.m_ptInner[1].y, t.m_ptInner[1].y);
}

TEST(TrapeziumRecord, OtherVersionsAndTruncationsFail) {
    CTrapezia t;
    t.SetFromCorners(0, 0, 400, 100);
    const Bytes good = Record(t);
    Bytes v1 = good;
    // Changes the low byte of the leading int from 0 to 1 and leaves the length right, so the
    // refusal can only come from that number.
    v1[0] = 1;
    CTrapezia a;
    EXPECT_FALSE(ReadRecord(a, v1));
    // Steps of 3 end at 243, so the longest prefix tried lacks just the final link kind byte.
    for (size_t n = 0; n < good.size(); n += 3) {
        CTrapezia c;
        EXPECT_FALSE(ReadRecord(c, Bytes(good.begin(), good.begin() + static_cast<long>(n)))) << "length " << n;
    }
}

TEST(TrapeziumFan, NewShapeTakesQuarterPointsAndParameters) {
    CTrapezia t;
    t.SetFromCorners(0, 0, 4000, 1000);
    EXPECT_EQ(t.m_header.type, 20);
    EXPECT_EQ(t.m_ptInner[0].x, 1000);
    EXPECT_EQ(t.m_ptInner[0].y, 0);
    EXPECT_EQ(t.m_ptInner[1].x, 3000);
    EXPECT_EQ(t.m_ptInner[1].y, 0);
    // The edge from (1000, 0) to (0, 1000) meets the chords at 45 degrees.
    EXPECT_DOUBLE_EQ(t.m_dCapHeight, 1000.0);
    // At 45 degrees the half chords of 1000 and 2000 give arcs of radius 1000 * sqrt(2) and 2000 *
    // sqrt(2), each spanning a quarter circle. Rolled into a full ring, a quarter arc has a
    // quarter of that radius: about 353.6 and 707.1.
    EXPECT_NEAR(t.m_dTopRadius, 1000.0 * std::sqrt(2.0) / 4.0, 1e-6);
    EXPECT_NEAR(t.m_dBottomRadius, 1000.0 * std::sqrt(2.0) / 2.0, 1e-6);
    EXPECT_EQ(t.m_fan.bValid, 1);
    EXPECT_EQ(t.m_fan.ptOuterLeft.y, 1000);
    // Bounds follow the rectangle-shaped outline.
    EXPECT_EQ(t.m_header.bounds.right, 4000);

    // A copy derives its fan anew.
    std::unique_ptr<CObject> copy(CloneObject(&t));
    auto* c = dynamic_cast<CTrapezia*>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_fan.bValid, 0);
    EXPECT_EQ(c->m_dTopRadius, t.m_dTopRadius);
    EXPECT_EQ(c->m_ptInner[1].x, 3000);

    // The percent is carried over to a new object of the same type, so the next shape drawn starts
    // with 40 and not with the quarter used above.
    t.SetCornerPercent(40);
    std::unique_ptr<CObject> made(NewObjectOfSameType(&t));
    auto* m = dynamic_cast<CTrapezia*>(made.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_nCornerPercent, 40);
    EXPECT_EQ(m->m_header.type, 20);
}

TEST(TrapeziumFan, CapSizesAndPointHelpers) {
    double w1 = -1.0, w2 = -1.0, dist = -1.0;
    // The cap is a cone with radii 300 and 600 and height 400, laid flat. The slant is hypot(300,
    // 400) = 500, R1 = 500 * 300 / 300, R2 = 500 * 600 / 300, and half the opening is 180 * 300 /
    // 500 = 108 degrees. A chord is twice the radius times the sine of that half angle.
    CTrapezia::ComputeChordWidths(300.0, 600.0, 400.0, &w1, &w2);
    // s = 500, R1 = 500, R2 = 1000, half angle 108 degrees.
    const double halfSin = std::sin(0.6 * 3.14159265358979323846);
    EXPECT_NEAR(w1, 1000.0 * halfSin, 1e-9);
    EXPECT_NEAR(w2, 2000.0 * halfSin, 1e-9);
    CTrapezia::ComputeChordDistance(300.0, 600.0, 400.0, &dist);
    // The chords lie 500 * |cos 108| apart, the same as 500 * sin 18, about 154.5.
    EXPECT_NEAR(dist, 500.0 * std::sin(0.1 * 3.14159265358979323846), 1e-9);
    w1 = w2 = dist = -1.0;
    // Equal radii make the difference that divides the slant zero, and a top radius of 0 is
    // refused too. Both calls leave their outputs alone, so the three values of -1 still add up to
    // -3.
    CTrapezia::ComputeChordWidths(500.0, 500.0, 300.0, &w1, &w2);
    CTrapezia::ComputeChordDistance(0.0, 500.0, 300.0, &dist);
    EXPECT_EQ(w1 + w2 + dist, -3.0);

    DPoint out{7.0, 7.0};
    // Goes on past the second point by the given length: the direction is (0.6, 0.8), so 5 more
    // units lead from (3, 4) to (6, 8).
    EXPECT_EQ(CTrapezia::ExtendThrough({0, 0}, {3, 4}, &out, 5.0), 1);
    EXPECT_NEAR(out.x, 6.0, 1e-12);
    EXPECT_NEAR(out.y, 8.0, 1e-12);
    // Two equal points give no direction. The call returns 0 and out keeps the result of the call
    // before.
    EXPECT_EQ(CTrapezia::ExtendThrough({1, 1}, {1, 1}, &out, 5.0), 0);
    EXPECT_NEAR(out.x, 6.0, 1e-12);

    const double quarter = 3.14159265358979323846 / 2.0;
    // The flag picks the sense of the turn by the reference point: 1 turns towards (0, 10), 0
    // turns away from it.
    CTrapezia::RotateTowardOrAway({0, 0}, {10, 0}, quarter, {0, 10}, 1, &out);
    EXPECT_NEAR(out.y, 10.0, 1e-9);
    CTrapezia::RotateTowardOrAway({0, 0}, {10, 0}, quarter, {0, 10}, 0, &out);
    EXPECT_NEAR(out.y, -10.0, 1e-9);
}

TEST(TrapeziumFan, EqualRadiiLeaveNoFanAndNoPointMoves) {
    CTrapezia t;
    t.SetFromCorners(0, 0, 4000, 1000);
    // Written straight into the fields, so that UpdateShape meets a straight cap that the corners
    // alone would not give.
    t.m_dTopRadius = 500.0;
    t.m_dBottomRadius = 500.0;
    t.m_dCapHeight = 300.0;
    t.UpdateShape();
    EXPECT_EQ(t.m_fan.bValid, 0);
    const RECT b = t.m_header.bounds;
    int moved = 0;
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) {
            // Dividing by 99 makes the 100 steps reach both edges of the bounds, so border points
            // are tried as well.
            const POINT p{b.left + (b.right - b.left) * i / 99, b.top + (b.bottom - b.top) * j / 99};
            POINT out{-1, -1};
            moved += CTrapezia::MapPointIntoFan(p, &out, t.m_fan);
            if (out.x != -1 || out.y != -1) ++moved;
        }
    EXPECT_EQ(moved, 0);
}

TEST(TrapeziumFan, AxisPointKeepsItsDistanceAndOutsidePointsStay) {
    CTrapezia t;
    t.SetFromCorners(0, 0, 4000, 1000);
    const FanGeometry& f = t.m_fan;
    ASSERT_EQ(f.bValid, 1);
    const double inner = Dist(f.dCentre, f.dInnerMid.x, f.dInnerMid.y);
    const double outer = Dist(f.dCentre, f.dOuterMid.x, f.dOuterMid.y);
    // The halfway distance below lies inside the band only if the outer arc is farther from the
    // centre than the inner one.
    ASSERT_GT(outer, inner);
    const double d = (inner + outer) / 2.0;
    const double ux = (f.dInnerMid.x - f.dCentre.x) / inner, uy = (f.dInnerMid.y - f.dCentre.y) / inner;
    const POINT onAxis{static_cast<int>(std::lround(f.dCentre.x + ux * d)),
                       static_cast<int>(std::lround(f.dCentre.y + uy * d))};
    POINT out{};
    ASSERT_EQ(CTrapezia::MapPointIntoFan(onAxis, &out, f), 1);
    // The point is rounded to whole units on the way in and again on the way out, hence the
    // tolerance of 2.
    EXPECT_NEAR(Dist(f.dCentre, out.x, out.y), d, 2.0);
    // Still on the axis: no distance across it.
    const double across = (out.x - f.dCentre.x) * uy - (out.y - f.dCentre.y) * ux;
    // The cross product with the unit axis vector is the sideways distance from the axis, with a
    // sign.
    EXPECT_NEAR(across, 0.0, 2.0);

    struct Row {
        const char* name;
        POINT p;
    };
    const POINT centre{static_cast<int>(f.dCentre.x), static_cast<int>(f.dCentre.y)};
    const Row rows[] = {{"far away", {100000, 100000}},
                        {"at the centre", centre},
                        {"beyond the outer arc", {static_cast<int>(f.dCentre.x + ux * (outer + 50)),
                                                  static_cast<int>(f.dCentre.y + uy * (outer + 50))}}};
    // A refused point returns 0 and leaves the output as it was, which the starting value of -7
    // shows.
    for (const Row& r : rows) {
        POINT o{-7, -7};
        EXPECT_EQ(CTrapezia::MapPointIntoFan(r.p, &o, f), 0) << r.name;
        EXPECT_EQ(o.x, -7) << r.name;
    }
}

}  // namespace

}  // namespace test_file_objects_trapezium_test
