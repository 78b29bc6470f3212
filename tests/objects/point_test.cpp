// The point: stored and exchange records, bounds of the guide roles and the
// marker records of machine output.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "geometry/matrix.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "tests/objects/shapetestsupport.h"

namespace test_file_objects_point_test {

namespace {

using archivetest::Bytes;
using shapetest::IntAt;
using shapetest::ReadRecord;
using shapetest::Record;

// The version comes first as an int, and the current writer gives 1 there.
constexpr size_t kPointRecordSize = 136;
// Counted back from the end: 136 - 8 - 4 - 1 = 123. So x lies at 123, y at 127, the count at 131
// and the link byte at 135, the last byte of the record.
constexpr size_t kFieldsAt = kPointRecordSize - 8 - 4 - 1;

TEST(PointRecord, DefaultIs136BytesAndFieldsInOrder) {
    CPOINT def;
    const Bytes d = Record(def);
    ASSERT_EQ(d.size(), kPointRecordSize);
    EXPECT_EQ(IntAt(d, 0), 1);

    CPOINT p(-5, 7, 13);
    p.m_nLinkKind = 1;
    const Bytes b = Record(p);
    ASSERT_EQ(b.size(), kPointRecordSize);
    EXPECT_EQ(IntAt(b, kFieldsAt), -5);
    EXPECT_EQ(IntAt(b, kFieldsAt + 4), 7);
    EXPECT_EQ(IntAt(b, kFieldsAt + 8), 1);
    EXPECT_EQ(b[kFieldsAt + 12], 1);
    CPOINT back;
    ASSERT_TRUE(ReadRecord(back, b));
    // Writing the loaded point again and comparing bytes covers the whole record, including the
    // parts not picked out above.
    EXPECT_EQ(Record(back), b);
}

TEST(PointRecord, Version0AndFailures) {
    CPOINT p(3, 4);
    const Bytes good = Record(p);
    // A version 0 record is the same record without the trailing link byte. The link kind of p is
    // untouched here, so the point read back writes the full 136 bytes of p again.
    Bytes v0(good.begin(), good.end() - 1);
    v0[0] = 0;
    CPOINT back;
    ASSERT_TRUE(ReadRecord(back, v0));
    EXPECT_EQ(Record(back), good);

    Bytes v2 = good;
    v2[0] = 2;
    CPOINT a;
    EXPECT_FALSE(ReadRecord(a, v2));
    Bytes count = good;
    // Changes the low byte of the count from 1 to 2, a value the reader refuses.
    count[kFieldsAt + 8] = 2;
    EXPECT_FALSE(ReadRecord(a, count));
    // Tries each cut from 0 to 135 bytes. The longest one lacks just the link byte: version 1 must
    // fail there, although version 0 loads at that length.
    for (size_t n = 0; n < good.size(); ++n) {
        CPOINT c;
        EXPECT_FALSE(ReadRecord(c, Bytes(good.begin(), good.begin() + static_cast<long>(n)))) << "length " << n;
    }
    EXPECT_STREQ(p.GetRuntimeClass()->m_lpszClassName, "CPOINT");
    EXPECT_EQ(GetObjectType(&p), 2);
}

TEST(PointExchange, Role13WritesTypeRoleXAndNegatedY) {
    CPOINT p(-5, 7, 13);
    shapetest::ArenaBuffer buf;
    ASSERT_EQ(p.WriteToBuffer(&buf.arena), 1);
    EXPECT_EQ(buf.Ints(), (std::vector<int>{2, 13, -5, -7}));

    CPOINT unset;
    shapetest::ArenaBuffer none;
    EXPECT_EQ(unset.WriteToBuffer(&none.arena), 0);
    EXPECT_TRUE(none.Ints().empty());

    // The stream to read has no type word: it starts with the role, then x and y. The y is taken
    // as it stands, -8 staying -8.
    std::vector<int> stream{14, 9, -8};
    CMemFile file(reinterpret_cast<BYTE*>(stream.data()), static_cast<UINT>(stream.size() * 4));
    CPOINT back;
    ASSERT_EQ(back.ReadFromStream(&file), 1);
    EXPECT_EQ(back.m_style.role, 14);
    EXPECT_EQ(back.m_y, -8);
    EXPECT_EQ(back.m_nCount, 1);
    // Eight bytes hold the role and x but no y, so the read fails and the count stays 0.
    CMemFile shortFile(reinterpret_cast<BYTE*>(stream.data()), 8);
    CPOINT other;
    EXPECT_EQ(other.ReadFromStream(&shortFile), 0);
    EXPECT_EQ(other.m_nCount, 0);
}

TEST(PointGeometry, GuideRolesKeepEmptyBounds) {
    struct Row {
        int role;
        RECT bounds;
    };
    // Role 0 gets a bounds rectangle of no size at the moved point: (10, 20) plus (5, 5) is (15,
    // 25). Roles 13 and 14 keep zero bounds through the recalculation, the offset and the
    // transform.
    const Row rows[] = {{0, {15, 25, 15, 25}}, {13, {0, 0, 0, 0}}, {14, {0, 0, 0, 0}}};
    for (const Row& r : rows) {
        CPOINT p(10, 20, r.role);
        p.RecalcBounds(1);
        p.Offset(5, 5);
        EXPECT_EQ(CRect(p.m_header.bounds), CRect(r.bounds)) << r.role;
        AffineMatrix m;
        MatrixTranslate(MatrixIdentity(m), 0, 0);
        EXPECT_EQ(p.Transform(m, 0, 0, FALSE), 1);
        EXPECT_EQ(CRect(p.m_header.bounds), CRect(r.bounds)) << r.role;
    }
    CPOINT unset;
    AffineMatrix m;
    EXPECT_EQ(unset.Transform(MatrixIdentity(m), 0, 0, FALSE), 0);
    // The unset point answers 0 with null outputs, so both may be null in that case.
    EXPECT_EQ(unset.GetEndPoints(nullptr, nullptr), 0);
}

TEST(PointCompile, OneMarkerThenLinkRecord) {
    CPOINT p(1, 2);
    // A palette index of 150 comes out as 99 in the marker's value.
    p.m_style.paletteIndex = 150;
    p.m_nLinkKind = 1;
    CArray<StitchRecord, const StitchRecord&> out;
    ASSERT_TRUE(p.CompileOutline(nullptr, out));
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out[0].kind, 254);
    EXPECT_EQ(out[0].value, 99);
    EXPECT_EQ(out[1].code, 121);
    // The unset point reports failure through its result; the array still holds the two earlier
    // records.
    CPOINT unset;
    EXPECT_FALSE(unset.CompileOutline(nullptr, out));
}

TEST(PointCopies, CloneThroughDispatch) {
    CPOINT p(4, 5, 14);
    p.m_nLinkKind = 1;
    // Selects the source so the copy can be seen to drop the selection. The records still match,
    // so the flag is not part of them.
    p.SetSelected(1);
    std::unique_ptr<CObject> copy(CloneObject(&p));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Record(*copy), Record(p));
    EXPECT_EQ(static_cast<CPOINT*>(copy.get())->m_bSelected, 0);
}

}  // namespace

}  // namespace test_file_objects_point_test
