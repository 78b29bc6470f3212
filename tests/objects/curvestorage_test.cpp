#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/records_header.h"
#include "objects/curves/curve.h"
#include "objects/curves/polyline.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "tests/objects/archivetestsupport.h"
#include "tests/objects/curvetestsupport.h"

namespace test_file_objects_curvestorage_test {

namespace {

using namespace archivetest;

// Header version 0 and the 56 bytes of a default header of type 4.
Bytes DefaultHeader() {
    Bytes b(60, 0);
    b[4] = 4;
    b[4 + 48] = 1;  // visible
    b[4 + 49] = 1;  // printable
    b[4 + 50] = 1;  // editable
    return b;
}

Bytes DefaultStyle() {
    ObjectStyle style;
    ObjectStyle::Init(&style);
    return testsupport::Store(SerializeObjectStyle, style);
}

const Bytes kNode = {0x07, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};

TEST(CurveStorage, OneNodeCurveHasTheDocumentedBytes) {
    CCurve curve;
    curve.m_nodes.AddTail(CurveNode(7, -3, 0, 0));
    const Bytes stored = Store(&curve);

    Bytes expected = ClassTag("CCurve");
    Append(expected, Int(1));
    Append(expected, DefaultHeader());
    const Bytes style = DefaultStyle();
    ASSERT_EQ(59u, style.size());
    Append(expected, style);
    Append(expected, {0x00, 0x00, 0x01, 0x00});
    Append(expected, kNode);
    ASSERT_EQ(12u + 139u, expected.size());
    EXPECT_EQ(expected, stored);
}

TEST(CurveStorage, ReadingKeepsTheStoredBounds) {
    CCurve curve;
    curve.m_nodes.AddTail(CurveNode(7, -3, 0, 0));
    curve.m_header.bounds = RECT{1, 2, 3, 4};  // not what the node gives
    curve.m_header.refX = 9;
    curve.m_nEndCode = 1;
    std::unique_ptr<CObject> read(Load(Store(&curve), RUNTIME_CLASS(CCurve)));
    auto* c = dynamic_cast<CCurve*>(read.get());
    ASSERT_NE(nullptr, c);
    ASSERT_EQ(1, c->GetNodeCount());
    EXPECT_EQ(7, c->m_nodes.GetHead().x);
    EXPECT_EQ(-3, c->m_nodes.GetHead().y);
    EXPECT_EQ(CRect(1, 2, 3, 4), CRect(c->m_header.bounds));
    EXPECT_EQ(9, c->m_header.refX);
    EXPECT_EQ(1, c->m_nEndCode);
}

Bytes CurveOfVersion(int version) {
    Bytes b = ClassTag("CCurve");
    Append(b, Int(version));
    Append(b, DefaultHeader());
    Append(b, DefaultStyle());
    b.push_back(0x01);  // closed; version 0 has no end code
    Append(b, {0x01, 0x00});
    Append(b, kNode);
    return b;
}

TEST(CurveStorage, VersionZeroReadsAndOtherVersionsFail) {
    std::unique_ptr<CObject> read(Load(CurveOfVersion(0), RUNTIME_CLASS(CCurve)));
    auto* c = dynamic_cast<CCurve*>(read.get());
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(1, c->m_bClosed);
    EXPECT_EQ(0, c->m_nEndCode);
    ASSERT_EQ(1, c->GetNodeCount());
    EXPECT_EQ(-3, c->m_nodes.GetHead().y);

    EXPECT_THROW(Load(CurveOfVersion(2), RUNTIME_CLASS(CCurve)), CArchiveException);
}

TEST(CurveStorage, NodeCountBeyondTheDataFailsCleanly) {
    Bytes b = ClassTag("CCurve");
    Append(b, Int(1));
    Append(b, DefaultHeader());
    Append(b, DefaultStyle());
    Append(b, {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10});  // 0x10000000 nodes
    Append(b, kNode);
    EXPECT_THROW(Load(b, RUNTIME_CLASS(CCurve)), CArchiveException);
}

TEST(CurveStorage, PolylineAddsItsVersionAndVertexType) {
    CPolyLine line;
    line.m_nodes.AddTail(CurveNode(7, -3, 0, 0));
    line.m_nVertexType = CPolyLine::kVertexCode121;
    const Bytes stored = Store(&line);
    ASSERT_GE(stored.size(), 5u);
    EXPECT_EQ(Bytes({0x00, 0x00, 0x00, 0x00, 0x02}), Bytes(stored.end() - 5, stored.end()));
    EXPECT_EQ(Bytes(ClassTag("CPolyLine")), Bytes(stored.begin(), stored.begin() + 15));

    std::unique_ptr<CObject> read(Load(stored, RUNTIME_CLASS(CCurve)));
    auto* p = dynamic_cast<CPolyLine*>(read.get());
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(CPolyLine::kVertexCode121, p->m_nVertexType);
    EXPECT_EQ(1, p->GetNodeCount());
}

}  // namespace

}  // namespace test_file_objects_curvestorage_test
