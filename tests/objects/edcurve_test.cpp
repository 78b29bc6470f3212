// The offset curve: defaults and side-mode switches, reversing, closing,
// conversion, its stored form and its exchange-buffer form.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "foundation/memarena.h"
#include "objects/curves/edcurve.h"
#include "objects/shapes/shapecommon.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "tests/objects/edcurvetestsupport.h"

namespace test_file_objects_edcurve_test {

using archivetest::Append;
using archivetest::Bytes;
using archivetest::Int;

namespace {

// The fixture adds nothing of its own and just places these tests on top of WithWorkBuffer.
class EdCurveTest : public WithWorkBuffer {};

// Serialize is called directly, so the bytes start with the curve part and carry no class
// information. Tests can therefore put the expected bytes together field by field.
Bytes StoreBody(CEdCurve& c) {
    return testsupport::StoreWith([&](CArchive& ar) { c.Serialize(ar); });
}

// The bytes are taken in the machine's own order, with no conversion, so the result suits stored
// data just where that order is the same.
Bytes Double(double v) {
    Bytes b(sizeof(double));
    std::memcpy(b.data(), &v, sizeof(double));
    return b;
}

}  // namespace

// Mode 3 stands for both sides, and 200 units are the two millimetres of the test's name. The
// ratio can be compared exactly because the default is stored without any arithmetic on it.
TEST_F(EdCurveTest, NewCurveHasBothSidesAndTwoMillimetres) {
    CEdCurve c;
    EXPECT_EQ(CEdCurve::kTypeCode, c.m_header.type);
    EXPECT_EQ(3, c.m_nSideMode);
    EXPECT_EQ(200.0, c.m_dWidth1);
    EXPECT_EQ(200.0, c.m_dWidth2);
    EXPECT_EQ(0.3, c.m_dRatio);
    EXPECT_EQ(0, c.m_bSwapSides);
    EXPECT_STREQ("CEdCurve", c.GetRuntimeClass()->m_lpszClassName);
}

TEST_F(EdCurveTest, SideModeSwitchesMoveOrCopyTheWidths) {
    struct Row {
        const char* name;
        int from;
        int to;
        double w1, w2;
        double want1, want2;
    };
    // Modes 1 and 2 use one width each, so changing between them exchanges the two and the visible
    // width stays the same. Going to 3 keeps both, unless the width that was unused is too small
    // to show: 0.5 is replaced by the other one, while 1.0 is already large enough.
    const Row rows[] = {
        {"1 to 2 exchanges", 1, 2, 100.0, 40.0, 40.0, 100.0},
        {"2 to 1 exchanges", 2, 1, 100.0, 40.0, 40.0, 100.0},
        {"1 to 3 copies into a small second width", 1, 3, 150.0, 0.5, 150.0, 150.0},
        {"1 to 3 keeps a second width of 1", 1, 3, 150.0, 1.0, 150.0, 1.0},
        {"2 to 3 copies into a small first width", 2, 3, 0.0, 80.0, 80.0, 80.0},
        {"mode 0 changes nothing", 1, 0, 100.0, 40.0, 100.0, 40.0},
    };
    for (const Row& r : rows) {
        CEdCurve c;
        MakeStraight(c, r.from, r.w1, r.w2);
        c.SetSideMode(r.to);
        EXPECT_EQ(r.want1, c.m_dWidth1) << r.name;
        EXPECT_EQ(r.want2, c.m_dWidth2) << r.name;
        // A request for mode 0 is ignored, so the curve must still report the mode it started
        // with.
        EXPECT_EQ(r.to == 0 ? r.from : r.to, c.m_nSideMode) << r.name;
    }
}

TEST_F(EdCurveTest, ReversingTwiceRestoresTheObjectExactly) {
    CEdCurve c;
    // The third value of the node at 600,300 differs from the others, so the byte comparison at
    // the end also notices if it doesn't travel with its node.
    FillNodes(c, {{0, 0, 0}, {400, 0, 0}, {600, 300, 2}, {900, 0, 0}});
    c.m_nSideMode = 1;
    c.m_dWidth1 = 120.0;
    c.m_dWidth2 = 30.0;
    // The mode and widths were written straight into the fields, so the results have to be rebuilt
    // before the reference bytes are taken.
    ASSERT_TRUE(c.Regenerate());
    const Bytes before = StoreBody(c);
    // Left and right change places when the direction turns round. Mode 1 becomes 2 and the widths
    // are exchanged, which keeps the result on the same ground, and the first side is now the
    // empty one.
    c.ReverseDirection();
    EXPECT_EQ(2, c.m_nSideMode);
    EXPECT_EQ(30.0, c.m_dWidth1);
    EXPECT_EQ(120.0, c.m_dWidth2);
    EXPECT_TRUE(c.m_Side1.m_nodes.IsEmpty());
    EXPECT_EQ(900, c.m_nodes.GetHead().x);
    c.ReverseDirection();
    EXPECT_EQ(before, StoreBody(c));
}

TEST_F(EdCurveTest, ClosingNeedsThreeNodes) {
    // Two nodes can't enclose an area, so Close leaves both the flag and the node count as they
    // were.
    CEdCurve two;
    MakeStraight(two);
    two.Close(nullptr);
    EXPECT_EQ(0, two.m_bClosed);
    EXPECT_EQ(2, two.GetNodeCount());

    CEdCurve onFirst;
    // The last node already lies on the first, so closing sets the flag and adds no node: the
    // count stays at 4.
    FillNodes(onFirst, {{0, 0, 0}, {500, 0, 0}, {250, 400, 0}, {0, 0, 0}});
    onFirst.Close(nullptr);
    EXPECT_EQ(1, onFirst.m_bClosed);
    EXPECT_EQ(4, onFirst.GetNodeCount());

    CEdCurve open;
    // Here the ends are apart, and closing adds a node to join them, from 3 to 4. The side result
    // must have been rebuilt as well, as it now has more than the two nodes of a straight piece.
    FillNodes(open, {{0, 0, 0}, {500, 0, 0}, {250, 400, 0}});
    open.Close(nullptr);
    EXPECT_EQ(1, open.m_bClosed);
    EXPECT_EQ(4, open.GetNodeCount());
    EXPECT_GT(open.m_Side1.GetNodeCount(), 2);
}

TEST_F(EdCurveTest, ConversionGivesAPlainCurveOfTheSourceOnly) {
    CEdCurve c;
    MakeStraight(c);
    // The caller owns the new curve. It has the type code 4 of a plain curve and the source's
    // nodes, without the offset results. A curve with no nodes gives null instead of an empty
    // object.
    std::unique_ptr<CCurve> plain(c.ConvertToCurve());
    ASSERT_NE(nullptr, plain);
    EXPECT_STREQ("CCurve", plain->GetRuntimeClass()->m_lpszClassName);
    EXPECT_EQ(4, plain->m_header.type);
    EXPECT_EQ((std::vector<NodeXY>{{0, 0}, {1000, 0}}), Positions(*plain));
    CEdCurve empty;
    EXPECT_EQ(nullptr, empty.ConvertToCurve());
}

TEST_F(EdCurveTest, CloneCopiesParametersAndResultsButNotTheJoinState) {
    CEdCurve c;
    MakeStraight(c, 1, 150.0, 60.0);
    c.m_dRatio = 0.5;
    c.m_bSwapSides = 1;
    // A value other than 0 is needed here, or the check on the clone couldn't tell a reset state
    // from a copied one.
    c.m_nJoinState = 32;
    std::unique_ptr<CEdCurve> copy(c.Clone());
    EXPECT_EQ(1, copy->m_nSideMode);
    EXPECT_EQ(150.0, copy->m_dWidth1);
    EXPECT_EQ(60.0, copy->m_dWidth2);
    EXPECT_EQ(0.5, copy->m_dRatio);
    EXPECT_EQ(1, copy->m_bSwapSides);
    EXPECT_EQ(0, copy->m_nJoinState);
    EXPECT_EQ(Positions(c.m_Side1), Positions(copy->m_Side1));
}

// ---- stored form ------------------------------------------------------------------

TEST_F(EdCurveTest, StoredFormFollowsTheCurvePart) {
    CEdCurve c;
    MakeStraight(c);
    const Bytes curvePart = testsupport::StoreWith([&](CArchive& ar) { c.CCurve::Serialize(ar); });
    // The fields between the curve part and the two results are written out as literal bytes, so a
    // change to their order, size or byte order fails here even if reading and writing still agree
    // with each other.
    Bytes want = curvePart;
    Append(want, {0x01, 0x00, 0x00, 0x00, 0x03});
    Append(want, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x69, 0x40});
    Append(want, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x69, 0x40});
    Append(want, {0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0xD3, 0x3F});
    Append(want, {0x00, 0x00, 0x00, 0x00});
    Append(want, testsupport::Store(c.m_Side1));
    Append(want, testsupport::Store(c.m_Side2));
    EXPECT_EQ(want, StoreBody(c));

    // This round trip stores the object through its pointer, so the load has to create it from its
    // class before reading. The cast checks that class, while back keeps the ownership.
    std::unique_ptr<CObject> back(archivetest::Load(archivetest::Store(&c), RUNTIME_CLASS(CEdCurve)));
    auto* read = dynamic_cast<CEdCurve*>(back.get());
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(Positions(c.m_Side2), Positions(read->m_Side2));
    EXPECT_EQ(200.0, read->m_dWidth2);
}

TEST_F(EdCurveTest, VersionZeroReadsWithoutRatioAndSwap) {
    CEdCurve c;
    MakeStraight(c, 2, 10.0, 20.0);
    // Version 0 is put together by hand: the version, the mode in one byte, two widths, and then
    // the two results straight away. The reader must not look for the ratio and swap flag, and
    // leaves their defaults of 0.3 and 0 in place.
    Bytes old = testsupport::StoreWith([&](CArchive& ar) { c.CCurve::Serialize(ar); });
    Append(old, Int(0));
    Append(old, {0x02});
    Append(old, Double(10.0));
    Append(old, Double(20.0));
    Append(old, testsupport::Store(c.m_Side1));
    Append(old, testsupport::Store(c.m_Side2));
    CEdCurve read;
    const UINT left = testsupport::LoadWith(old, [&](CArchive& ar) { read.Serialize(ar); });
    // No bytes are left over, so the reader took neither too few nor too many for the old layout.
    EXPECT_EQ(0u, left);
    EXPECT_EQ(2, read.m_nSideMode);
    EXPECT_EQ(20.0, read.m_dWidth2);
    EXPECT_EQ(0.3, read.m_dRatio);
    EXPECT_EQ(0, read.m_bSwapSides);
    EXPECT_EQ(Positions(c.m_Side2), Positions(read.m_Side2));
}

TEST_F(EdCurveTest, OtherVersionFailsTheLoad) {
    CEdCurve c;
    MakeStraight(c);
    Bytes bad = testsupport::StoreWith([&](CArchive& ar) { c.CCurve::Serialize(ar); });
    // Versions 0 and 1 are accepted and 2 isn't. The zero bytes after it keep data available, so
    // that the exception comes from the version and not from running out of input.
    Append(bad, Int(2));
    Append(bad, Bytes(40, 0));
    CEdCurve read;
    EXPECT_THROW(testsupport::LoadWith(bad, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
}

// ---- exchange buffer ------------------------------------------------------------------

TEST_F(EdCurveTest, BufferFormRoundTripsAndRefusesAMissingResult) {
    CEdCurve c;
    MakeStraight(c, 3, 100.0, 50.0);
    std::vector<char> room(4096);
    CMemArena arena;
    arena.Init(room.data(), room.size());
    ASSERT_EQ(1, c.WriteToBuffer(&arena));
    // The arena fills room from its start, so the distance to its top is the number of bytes
    // written.
    const auto used = static_cast<UINT>(static_cast<char*>(arena.GetTop()) - room.data());
    // Type word 5, two nodes of 9 bytes, mode, two widths, then two curve records.
    const BYTE* b = reinterpret_cast<const BYTE*>(room.data());
    EXPECT_EQ(5, b[0]);
    // The mode is at offset 26: 4 bytes of type word, 4 more ahead of the nodes, and 2 * 9 for the
    // nodes themselves.
    EXPECT_EQ(3, b[4 + 4 + 18]);

    // ReadFromStream expects the type word to have been consumed already, so the file starts 4
    // bytes in and is 4 shorter.
    CMemFile file(reinterpret_cast<BYTE*>(room.data()) + 4, used - 4);
    CEdCurve read;
    ASSERT_EQ(1, read.ReadFromStream(&file));
    EXPECT_EQ(3, read.m_nSideMode);
    EXPECT_EQ(50.0, read.m_dWidth2);
    EXPECT_EQ(2, read.m_Side2.GetNodeCount());

    // From the same start, the length is now 6 bytes short. The cut falls in the last curve
    // record, and the reader must report 0 instead of accepting half a result.
    CMemFile shortFile(reinterpret_cast<BYTE*>(room.data()) + 4, used - 10);
    CEdCurve cut;
    EXPECT_EQ(0, cut.ReadFromStream(&shortFile));

    // Mode 3 promises two results. With the second one emptied, writing is refused with 0. The
    // buffer can be used again because both reads from it are finished.
    c.m_Side2.m_nodes.RemoveAll();
    CMemArena again;
    again.Init(room.data(), room.size());
    EXPECT_EQ(0, c.WriteToBuffer(&again));
}

}  // namespace test_file_objects_edcurve_test
