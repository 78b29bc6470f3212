// The line: stored and exchange records, geometry, bounds, selection and
// the marker records of machine output.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/memarena.h"
#include "geometry/matrix.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "tests/objects/archivetestsupport.h"
#include "tests/objects/shapetestsupport.h"

namespace test_file_objects_line_test {

namespace {

using archivetest::Bytes;
using shapetest::IntAt;
using shapetest::ReadRecord;
using shapetest::Record;

constexpr size_t kLineRecordSize = 144;
constexpr size_t kHeaderAndStyleSize = kLineRecordSize - 4 - 8 - 8 - 4 - 1;

TEST(LineRecord, DefaultIs144BytesOfVersion1) {
    CLine line;
    const Bytes b = Record(line);
    ASSERT_EQ(b.size(), kLineRecordSize);
    EXPECT_EQ(IntAt(b, 0), 1);
    EXPECT_EQ(b.back(), 0);  // link kind
}

TEST(LineRecord, FieldsFollowHeaderAndStyleInOrder) {
    CLine line(11, -22, 33, 44);
    line.m_nLinkKind = 1;
    line.m_style.role = 15;
    const Bytes b = Record(line);
    ASSERT_EQ(b.size(), kLineRecordSize);
    const size_t at = 4 + kHeaderAndStyleSize;
    EXPECT_EQ(IntAt(b, at), 11);
    EXPECT_EQ(IntAt(b, at + 4), -22);
    EXPECT_EQ(IntAt(b, at + 8), 33);
    EXPECT_EQ(IntAt(b, at + 12), 44);
    EXPECT_EQ(IntAt(b, at + 16), 2);
    EXPECT_EQ(b[at + 20], 1);

    CLine back;
    ASSERT_TRUE(ReadRecord(back, b));
    EXPECT_EQ(Record(back), b);
    EXPECT_EQ(back.m_style.role, 15);
    EXPECT_EQ(back.m_nLinkKind, 1);
}

TEST(LineRecord, Version0ReadsWithoutLinkKindAndWritesCurrent) {
    CLine line(1, 2, 3, 4);
    Bytes b = Record(line);
    b.pop_back();
    b[0] = 0;
    CLine back;
    ASSERT_TRUE(ReadRecord(back, b));
    EXPECT_EQ(back.m_nLinkKind, 0);
    EXPECT_EQ(back.m_nCount, 2);
    EXPECT_EQ(Record(back), Record(line));
}

TEST(LineRecord, UnknownVersionAbsurdCountAndTruncationFail) {
    CLine line(1, 2, 3, 4);
    const Bytes good = Record(line);
    Bytes v2 = good;
    v2[0] = 2;
    CLine a;
    EXPECT_FALSE(ReadRecord(a, v2));
    Bytes badCount = good;
    badCount[4 + kHeaderAndStyleSize + 16] = 3;
    CLine b;
    EXPECT_FALSE(ReadRecord(b, badCount));
    for (size_t n = 0; n < good.size(); ++n) {
        CLine c;
        EXPECT_FALSE(ReadRecord(c, Bytes(good.begin(), good.begin() + static_cast<long>(n)))) << "length " << n;
    }
}

TEST(LineRecord, RegisteredUnderItsNameWithTypeCode3) {
    CLine line(0, 0, 5, 5);
    EXPECT_STREQ(line.GetRuntimeClass()->m_lpszClassName, "CLine");
    EXPECT_EQ(GetObjectType(&line), 3);
    std::unique_ptr<CObject> loaded(archivetest::Load(archivetest::Store(&line), RUNTIME_CLASS(CLine)));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(static_cast<CLine*>(loaded.get())->m_pt[1].x, 5);
}

TEST(LineExchange, WritesTypeRoleAndPointsWithYNegated) {
    CLine line(1, 2, 3, 4);
    line.m_style.role = 15;
    shapetest::ArenaBuffer buf;
    ASSERT_EQ(line.WriteToBuffer(&buf.arena), 1);
    EXPECT_EQ(buf.Ints(), (std::vector<int>{3, 15, 1, -2, 3, -4}));

    std::vector<int> stream{15, 1, -2, 3, -4};
    CMemFile file(reinterpret_cast<BYTE*>(stream.data()), static_cast<UINT>(stream.size() * 4));
    CLine back;
    ASSERT_EQ(back.ReadFromStream(&file), 1);
    EXPECT_EQ(back.m_style.role, 15);
    EXPECT_EQ(back.m_nCount, 2);
    EXPECT_EQ(back.m_pt[0].y, -2);
    EXPECT_EQ(back.m_pt[1].y, -4);
}

TEST(LineExchange, OnePointWritesNothingAndShortStreamKeepsWholePoints) {
    CLine line;
    line.AddPoint(5, 5);
    shapetest::ArenaBuffer buf;
    EXPECT_EQ(line.WriteToBuffer(&buf.arena), 0);
    EXPECT_TRUE(buf.Ints().empty());

    std::vector<int> stream{1, 7, 8, 9};
    CMemFile file(reinterpret_cast<BYTE*>(stream.data()), static_cast<UINT>(stream.size() * 4));
    CLine back;
    EXPECT_EQ(back.ReadFromStream(&file), 0);
    EXPECT_EQ(back.m_nCount, 1);
}

TEST(LineGeometry, AnglesInBothDirections) {
    struct Row {
        int x2, y2;
        double ccw, cw;
    };
    const Row rows[] = {{100, 100, 315.0, 45.0}, {100, 0, 0.0, 0.0}, {0, -100, 90.0, 270.0}};
    for (const Row& r : rows) {
        CLine line(0, 0, r.x2, r.y2);
        EXPECT_NEAR(line.GetAngle(TRUE, TRUE), r.ccw, 1e-9) << r.x2 << "," << r.y2;
        EXPECT_NEAR(line.GetAngle(FALSE, TRUE), r.cw, 1e-9) << r.x2 << "," << r.y2;
    }
    CLine single;
    single.AddPoint(3, 3);
    EXPECT_EQ(single.GetAngle(TRUE, TRUE), 0.0);
    EXPECT_EQ(single.GetLength(), 0.0);
}

TEST(LineGeometry, InputAndBounds) {
    CLine line;
    EXPECT_EQ(line.AddPoint(10, 20), 1);
    line.FinishInput();
    EXPECT_EQ(CRect(line.m_header.bounds), CRect(RECT{10, 20, 10, 20}));
    EXPECT_EQ(line.AddPoint(0, 0), 2);
    EXPECT_EQ(line.AddPoint(7, 7), 2);
    line.SetLastPoint(30, 0);
    line.FinishInput();
    EXPECT_EQ(CRect(line.m_header.bounds), CRect(RECT{10, 0, 30, 20}));
    EXPECT_EQ(line.m_header.refX, 20);
    EXPECT_NEAR(line.GetLength(), 28.2842712, 1e-6);
}

TEST(LineGeometry, CrossLineKeepsEmptyBoundsAfterOffsetAndTransform) {
    CLine line;
    line.Reset(0, 0, 100, 50, 15);
    EXPECT_EQ(CRect(line.m_header.bounds), CRect(RECT{0, 0, 0, 0}));
    line.Offset(10, 10);
    EXPECT_EQ(CRect(line.m_header.bounds), CRect(RECT{0, 0, 0, 0}));
    EXPECT_EQ(line.m_pt[1].x, 110);
    AffineMatrix m;
    MatrixTranslate(MatrixIdentity(m), 5, 0);
    line.Transform(m, 0, 0, FALSE);
    EXPECT_EQ(CRect(line.m_header.bounds), CRect(RECT{0, 0, 0, 0}));
    EXPECT_EQ(line.m_pt[1].x, 115);
}

TEST(LineSelection, RectExcludesRightEdgeAndModeTwoToggles) {
    CLine line(10, 10, 50, 50);
    RECT out{};
    EXPECT_EQ(line.SelectInRect(RECT{0, 0, 50, 100}, &out, 0), 0);
    EXPECT_EQ(line.SelectInRect(RECT{0, 0, 51, 51}, &out, 0), 1);
    EXPECT_EQ(CRect(out), CRect(line.m_header.bounds));
    EXPECT_EQ(line.SelectByMode(0, &out, 2), 1);  // miss keeps it
    EXPECT_EQ(line.SelectByMode(1, &out, 2), 0);  // hit deselects
    EXPECT_EQ(line.SelectByMode(1, &out, 2), 1);
    line.m_header.visible = 0;
    line.SetSelected(0);
    EXPECT_EQ(line.SelectInRect(RECT{0, 0, 100, 100}, &out, 0), 0);
}

TEST(LineCompile, MarkersValueAndLinkRecord) {
    struct Row {
        int palette;
        BYTE link;
        BYTE value;
        BYTE code;
    };
    const Row rows[] = {{-1, 0, 0, 120}, {150, 1, 99, 121}, {42, 0, 42, 120}};
    for (const Row& r : rows) {
        CLine line(1, 2, 3, 4);
        line.m_style.paletteIndex = r.palette;
        line.m_nLinkKind = r.link;
        CArray<StitchRecord, const StitchRecord&> out;
        ASSERT_TRUE(line.CompileOutline(nullptr, out)) << r.palette;
        ASSERT_EQ(out.GetSize(), 3) << r.palette;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(out[i].kind, 254) << r.palette;
            EXPECT_EQ(out[i].value, r.value) << r.palette;
        }
        EXPECT_EQ(out[2].code, r.code) << r.palette;
        EXPECT_EQ(out[2].x, 3);
    }
    CLine empty;
    CArray<StitchRecord, const StitchRecord&> out;
    EXPECT_FALSE(empty.CompileOutline(nullptr, out));
}

TEST(LineCopies, CloneTakesValuesNotSelection) {
    CLine line(1, 2, 3, 4);
    line.m_nLinkKind = 1;
    line.SetSelected(1);
    line.SetNodeEditMode(1);
    line.m_style.colour = 0x123456;
    std::unique_ptr<CObject> copy(CloneObject(&line));
    ASSERT_NE(copy, nullptr);
    auto* c = static_cast<CLine*>(copy.get());
    EXPECT_EQ(Record(*c), Record(line));
    EXPECT_EQ(c->m_bSelected, 0);
    EXPECT_EQ(c->m_bNodeEdit, 0);

    CLine other;
    EXPECT_EQ(other.CopyParametersFrom(&line), 1);
    EXPECT_EQ(other.m_nLinkKind, 1);
    EXPECT_EQ(other.m_style.colour, 0x123456u);
}

}  // namespace

}  // namespace test_file_objects_line_test
