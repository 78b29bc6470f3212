#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "foundation/records_header.h"
#include "objects/curve.h"
#include "objects/polyline.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "tests/objects/curvetestsupport.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes Int(int v) {
    Bytes b(4);
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(i)] = static_cast<BYTE>(static_cast<unsigned>(v) >> (8 * i));
    return b;
}

void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

Bytes ClassTag(const char* name) {
    Bytes b{0xFF, 0xFF, 0x00, 0x00, static_cast<BYTE>(std::strlen(name)), 0x00};
    b.insert(b.end(), name, name + std::strlen(name));
    return b;
}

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
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ObjectStyle style;
        ObjectStyle::Init(&style);
        SerializeObjectStyle(ar, style);
        ar.Close();
    }
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

const Bytes kNode = {0x07, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};

TEST(CurveStorage, OneNodeCurveHasTheDocumentedBytes) {
    CCurve curve;
    curve.m_nodes.AddTail(CurveNode(7, -3, 0, 0));
    const Bytes stored = StoreObjectBytes(&curve);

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
    std::unique_ptr<CObject> read(LoadObjectBytes(StoreObjectBytes(&curve), RUNTIME_CLASS(CCurve)));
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
    std::unique_ptr<CObject> read(LoadObjectBytes(CurveOfVersion(0), RUNTIME_CLASS(CCurve)));
    auto* c = dynamic_cast<CCurve*>(read.get());
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(1, c->m_bClosed);
    EXPECT_EQ(0, c->m_nEndCode);
    ASSERT_EQ(1, c->GetNodeCount());
    EXPECT_EQ(-3, c->m_nodes.GetHead().y);

    EXPECT_THROW(LoadObjectBytes(CurveOfVersion(2), RUNTIME_CLASS(CCurve)), CArchiveException);
}

TEST(CurveStorage, NodeCountBeyondTheDataFailsCleanly) {
    Bytes b = ClassTag("CCurve");
    Append(b, Int(1));
    Append(b, DefaultHeader());
    Append(b, DefaultStyle());
    Append(b, {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10});  // 0x10000000 nodes
    Append(b, kNode);
    EXPECT_THROW(LoadObjectBytes(b, RUNTIME_CLASS(CCurve)), CArchiveException);
}

TEST(CurveStorage, PolylineAddsItsVersionAndVertexType) {
    CPolyLine line;
    line.m_nodes.AddTail(CurveNode(7, -3, 0, 0));
    line.m_nVertexType = CPolyLine::kVertexCode121;
    const Bytes stored = StoreObjectBytes(&line);
    ASSERT_GE(stored.size(), 5u);
    EXPECT_EQ(Bytes({0x00, 0x00, 0x00, 0x00, 0x02}), Bytes(stored.end() - 5, stored.end()));
    EXPECT_EQ(Bytes(ClassTag("CPolyLine")), Bytes(stored.begin(), stored.begin() + 15));

    std::unique_ptr<CObject> read(LoadObjectBytes(stored, RUNTIME_CLASS(CCurve)));
    auto* p = dynamic_cast<CPolyLine*>(read.get());
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(CPolyLine::kVertexCode121, p->m_nVertexType);
    EXPECT_EQ(1, p->GetNodeCount());
}

}  // namespace
