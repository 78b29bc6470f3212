#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "document/designinfo.h"
#include "foundation/memarena.h"
#include "objects/curves/polyline.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "stitch/stitchcontainer.h"
#include "stitch/stitchrecord.h"
#include "storetest_util.h"

namespace test_file_stitch_stitchcontainer_test {

namespace {

class CScOtherItem : public CObject {
    DECLARE_SERIAL(CScOtherItem)
public:
    void Serialize(CArchive&) override {}
};
IMPLEMENT_SERIAL(CScOtherItem, CObject, 0)

using stitchtest::Load;
using stitchtest::Pt;
using stitchtest::Store;

CNeedleStitch* Block(int attr, std::initializer_list<NeedlePoint> pts) {
    auto* b = new CNeedleStitch(attr);
    for (const NeedlePoint& p : pts) b->Points().AddTail(p);
    return b;
}

std::vector<CNeedleStitch*> BlocksOf(const CStitch& s) {
    std::vector<CNeedleStitch*> v;
    for (POSITION pos = s.Blocks().GetHeadPosition(); pos;)
        v.push_back(static_cast<CNeedleStitch*>(s.Blocks().GetNext(pos)));
    return v;
}

// Attribute and point count of each block; -attr - 1000 marks a colour-change block.
std::vector<std::pair<int, int>> Shape(const CStitch& s) {
    std::vector<std::pair<int, int>> v;
    for (CNeedleStitch* b : BlocksOf(s))
        v.emplace_back(b->IsColourChangeOnly() ? -1000 - b->GetAttr() : b->GetAttr(),
                       static_cast<int>(b->Points().GetCount()));
    return v;
}

void PutInt(std::vector<BYTE>& v, int x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<BYTE>(static_cast<unsigned>(x) >> (8 * i)));
}
void PutWord(std::vector<BYTE>& v, int x) {
    v.push_back(static_cast<BYTE>(x));
    v.push_back(static_cast<BYTE>(x >> 8));
}
void PutClassTag(std::vector<BYTE>& v, const std::string& name) {
    PutWord(v, 0xFFFF);
    PutWord(v, 0);
    PutWord(v, static_cast<int>(name.size()));
    v.insert(v.end(), name.begin(), name.end());
}
void PutPoint(std::vector<BYTE>& v, const NeedlePoint& p) {
    BYTE b[NeedlePoint::kStoredSize];
    p.Store(b);
    v.insert(v.end(), b, b + NeedlePoint::kStoredSize);
}

StitchRecord Rec(int kind, int code, int value, int x, int y) {
    StitchRecord r;
    StitchRecord::Init(r, kind, code, value);
    r.x = x;
    r.y = y;
    return r;
}

}  // namespace

TEST(StitchContainer, EmptyContainerAnswers) {
    CStitch s;
    EXPECT_EQ(s.GetPointCount(), 0);
    EXPECT_EQ(s.GetFirstAttr(), -1);
    EXPECT_EQ(s.GetLastAttr(), -1);
    EXPECT_EQ(s.GetFirstPoint(0), nullptr);
    EXPECT_EQ(s.GetLastBlock(0), nullptr);
    EXPECT_EQ(s.HasOnlyCodePoints(), 1);
    EXPECT_EQ(s.BuildHitRegion(), nullptr);
    const RECT& r = s.GetBounds();
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);
}

TEST(StitchContainer, ColourChangeBlocksOnly) {
    CStitch s;
    s.Blocks().AddTail(new CNeedleStitch(2, kCodeColorChange));
    s.Blocks().AddTail(new CNeedleStitch(3, kCodeColorChange));
    EXPECT_EQ(s.GetPointCount(), 2);
    EXPECT_EQ(s.HasOnlyCodePoints(), 1);
    EXPECT_EQ(s.BuildHitRegion(), nullptr);
    std::vector<char> buf(1024);
    CMemArena arena;
    arena.Init(buf.data(), buf.size());
    int n = -1;
    s.ToStitchRecords(arena, &n);
    EXPECT_EQ(n, 0);
}

TEST(StitchContainer, IgnoredFlagDecidesCounting) {
    CStitch s;
    s.Blocks().AddTail(Block(4, {Pt(0, 255, 1, 1, kPointIgnored)}));
    s.Blocks().AddTail(Block(6, {Pt(0, 255, 2, 2)}));
    EXPECT_EQ(s.GetPointCount(), 2);  // flag clear: every element
    EXPECT_EQ(s.GetFirstAttr(), 4);
    s.RecalcFlags();
    EXPECT_EQ(s.HasIgnored(), 1);
    EXPECT_EQ(s.GetPointCount(), 1);
    EXPECT_EQ(s.GetFirstAttr(), 6);
    EXPECT_EQ(s.GetFirstPoint(0)->x, 2);
}

TEST(StitchContainerStore, RoundTripKeepsEditsAndDropsMarks) {
    CStitch s;
    s.Blocks().AddTail(Block(3, {Pt(0, 255, 10, 20, kPointSelected | kPointPicked),
                                 Pt(0, 255, 99, 99, kPointIgnored), Pt(255, 10, 0, 0, kPointEdited)}));
    s.Blocks().AddTail(new CNeedleStitch(5, kCodeColorChange));
    s.Blocks().AddTail(Block(5, {Pt(2, 255, 30, -40), Pt(1, 255, 30, -40)}));
    s.RecalcFlags();
    s.SetLeadingAttr(3);
    ASSERT_EQ(s.HasEdited(), 1);

    CStitch back;
    Load(back, Store(s));
    EXPECT_EQ(back.GetLeadingAttr(), 3);
    EXPECT_EQ(back.HasEdited(), 1);
    EXPECT_EQ(back.HasArrangement(), 1);
    EXPECT_EQ(back.HasPicked(), 0);
    EXPECT_EQ(back.HasSelection(), 0);
    EXPECT_EQ(Shape(back), (std::vector<std::pair<int, int>>{{3, 2}, {-1005, 1}, {5, 2}}));
    const auto blocks = BlocksOf(back);
    EXPECT_EQ(blocks[0]->Points().GetHead().flags, 0);
    EXPECT_EQ(blocks[0]->Points().GetTail().flags, kPointEdited);
    const RECT& r = back.GetBounds();
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, -40);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 20);
}

TEST(StitchContainerStore, VersionZeroMarksCodesEdited) {
    std::vector<BYTE> v;
    PutInt(v, 0);  // version
    PutInt(v, 2);  // leading attribute
    PutWord(v, 1);
    PutClassTag(v, "CNeedleStitch");
    PutInt(v, 1);
    PutInt(v, 2);
    PutWord(v, 3);
    PutPoint(v, Pt(255, 10, 0, 0));
    PutPoint(v, Pt(2, 255, 7, 7));
    PutPoint(v, Pt(0, 255, 5, 6));
    CStitch s;
    Load(s, v);
    EXPECT_EQ(s.GetLeadingAttr(), 2);
    EXPECT_EQ(s.HasEdited(), 1);
    EXPECT_EQ(s.HasArrangement(), 1);
    const CNeedleStitch* b = BlocksOf(s).at(0);
    POSITION pos = b->Points().GetHeadPosition();
    EXPECT_TRUE(b->Points().GetNext(pos).IsEdited());
    EXPECT_TRUE(b->Points().GetNext(pos).IsEdited());
    EXPECT_FALSE(b->Points().GetNext(pos).IsEdited());
    EXPECT_EQ(s.GetBounds().left, 5);
}

TEST(StitchContainerStore, BadInputFailsTheLoad) {
    std::vector<BYTE> badVersion;
    PutInt(badVersion, 2);
    PutInt(badVersion, 0);
    PutInt(badVersion, 0);
    PutWord(badVersion, 0);

    std::vector<BYTE> otherClass;
    PutInt(otherClass, 1);
    PutInt(otherClass, 0);
    PutInt(otherClass, 0);
    PutWord(otherClass, 1);
    PutClassTag(otherClass, "CScOtherItem");

    std::vector<BYTE> badAttr;
    PutInt(badAttr, 1);
    PutInt(badAttr, 0);
    PutInt(badAttr, 0);
    PutWord(badAttr, 1);
    PutClassTag(badAttr, "CNeedleStitch");
    PutInt(badAttr, 1);
    PutInt(badAttr, 250);
    PutWord(badAttr, 0);

    // A null block: the plain null tag and the large-index form of index 0.
    std::vector<BYTE> nullBlock, bigNullBlock;
    for (auto* v : {&nullBlock, &bigNullBlock}) {
        PutInt(*v, 1);
        PutInt(*v, 3);
        PutInt(*v, 0);
        PutWord(*v, 1);
    }
    PutWord(nullBlock, 0);
    PutWord(bigNullBlock, 0x7FFF);
    PutInt(bigNullBlock, 0);

    // A good first block, then the file ends inside the second.
    std::vector<BYTE> truncated;
    PutInt(truncated, 1);
    PutInt(truncated, 4);
    PutInt(truncated, 1);
    PutWord(truncated, 2);
    PutClassTag(truncated, "CNeedleStitch");
    PutInt(truncated, 1);
    PutInt(truncated, 4);
    PutWord(truncated, 1);
    PutPoint(truncated, Pt(0, 255, 9000, 9000));
    PutWord(truncated, 0x8001);
    PutInt(truncated, 1);
    PutInt(truncated, 4);
    PutWord(truncated, 5);

    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        int cause;
    };
    const Case cases[] = {
        {"version 2", badVersion, CArchiveException::badVersion},
        {"element of another class", otherClass, CArchiveException::badClass},
        {"block attribute 250", badAttr, CArchiveException::generic},
        {"null block", nullBlock, CArchiveException::badClass},
        {"null block in the large-index form", bigNullBlock, CArchiveException::badClass},
        {"file ends inside a block", truncated, CArchiveException::badCount},
    };
    for (const Case& c : cases) {
        // A failed load leaves the container as it was.
        CStitch s;
        s.Blocks().AddTail(Block(2, {Pt(0, 255, 10, 20), Pt(0, 255, 30, 40)}));
        s.SetLeadingAttr(2);
        s.RecalcBounds();
        const auto shape = Shape(s);
        const RECT bounds = s.GetBounds();
        try {
            Load(s, c.bytes);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.name;
        }
        EXPECT_EQ(Shape(s), shape) << c.name;
        EXPECT_EQ(s.GetLeadingAttr(), 2) << c.name;
        EXPECT_TRUE(EqualRect(&s.GetBounds(), &bounds)) << c.name;
        EXPECT_EQ(s.HasEdited(), 0) << c.name;
    }
}

TEST(StitchContainerCopy, MoveAndCopy) {
    CStitch s;
    s.Blocks().AddTail(Block(1, {Pt(0, 255, 1, 1, kPointPicked), Pt(0, 255, 3, 3, kPointIgnored)}));
    s.RecalcFlags();
    s.RecalcBounds();
    CStitch copy(s, 0);
    EXPECT_EQ(copy.GetMaxBlockSize(), 2);  // ignored points are copied
    EXPECT_EQ(copy.HasIgnored(), 1);
    EXPECT_EQ(copy.HasPicked(), 0);
    EXPECT_FALSE(BlocksOf(copy)[0]->Points().GetHead().IsPicked());

    CStitch moved(s, 1);
    EXPECT_TRUE(s.Blocks().IsEmpty());
    EXPECT_EQ(s.HasPicked(), 0);
    EXPECT_EQ(moved.HasPicked(), 1);
    EXPECT_EQ(moved.GetBounds().right, 1);
}

TEST(StitchContainerRecords, AppendFromRecordsOpensBlocksPerAttribute) {
    const StitchRecord recs[] = {Rec(0, 255, 3, 0, 0), Rec(0, 255, 3, 10, 0), Rec(250, 255, 3, 0, 0),
                                 Rec(1, 255, 5, 20, 0)};
    CStitch s;
    EXPECT_EQ(s.AppendFromStitchRecords(recs, 0), 0);
    EXPECT_EQ(s.AppendFromStitchRecords(recs, 4), 1);
    EXPECT_EQ(Shape(s), (std::vector<std::pair<int, int>>{{3, 2}, {-1005, 1}, {5, 1}}));

    std::vector<char> buf(4096);
    CMemArena arena;
    arena.Init(buf.data(), buf.size());
    int n = 0;
    const StitchRecord* out = s.ToStitchRecords(arena, &n);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(out[0].value, 3);
    EXPECT_EQ(out[2].value, 5);
    EXPECT_EQ(out[2].kind, 1);
    const EnginePoint* e = s.ToEnginePoints(arena, &n);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(e[2].code, 1);
    EXPECT_EQ(e[1].x, 10);
}

TEST(StitchContainerRecords, StitchRecordsToStitchScalesAndClampsColour) {
    CStitchRecordArray arr;
    arr.Add(Rec(0, 255, 0, 1, 2));
    arr.Add(Rec(255, 4, 150, 0, 0));
    arr.Add(Rec(1, 255, 1, -3, 4));
    StitchRecord deleted = Rec(0, 255, 0, 9, 9);
    StitchRecord::SetDeleted(deleted, 1);
    arr.Add(deleted);
    CStitch s;
    const int ox = 0, oy = 0;
    int colour = 0;
    StitchRecordsToStitch(arr, s, &ox, &oy, &colour, 0.1);
    EXPECT_EQ(arr.GetSize(), 0);
    EXPECT_EQ(Shape(s), (std::vector<std::pair<int, int>>{{0, 1}, {-1099, 1}, {1, 1}}));
    const auto blocks = BlocksOf(s);
    EXPECT_EQ(blocks[0]->Points().GetHead().x, 10);
    EXPECT_EQ(blocks[0]->Points().GetHead().y, 20);
    EXPECT_EQ(blocks[2]->Points().GetHead().x, -30);
    EXPECT_EQ(colour, 1);
    EXPECT_EQ(s.GetLeadingAttr(), 0);

    CStitchRecordArray empty;
    StitchRecordsToStitch(empty, s, &ox, &oy, &colour, 0.1);
    EXPECT_EQ(s.Blocks().GetCount(), 3);
}

TEST(StitchContainerAttributes, PropagateAndLeading) {
    CStitch s;
    s.Blocks().AddTail(Block(1, {Pt(0, 255, 0, 0)}));
    s.Blocks().AddTail(new CNeedleStitch(7, kCodeColorChange));
    s.Blocks().AddTail(Block(2, {Pt(0, 255, 1, 1)}));
    s.Blocks().AddTail(new CNeedleStitch(9));  // empty: skipped
    int last = -1, first = -1;
    s.PropagateAttributes(&last, &first);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 7);
    EXPECT_EQ(BlocksOf(s)[2]->GetAttr(), 7);
    EXPECT_EQ(BlocksOf(s)[3]->GetAttr(), 9);
    EXPECT_EQ(s.SetLeadingAttr(4), 1);
    EXPECT_EQ(BlocksOf(s)[0]->GetAttr(), 4);
    EXPECT_EQ(BlocksOf(s)[2]->GetAttr(), 7);
    EXPECT_EQ(s.SetLeadingAttr(4), 0);
}

TEST(StitchContainerGeometry, OffsetRecomputesEmptyBounds) {
    CStitch s;
    s.Blocks().AddTail(Block(0, {Pt(0, 255, 10, 10), Pt(255, 10, 0, 0)}));
    s.Offset(5, 5);  // bounds were all zero
    EXPECT_EQ(s.GetBounds().left, 15);
    s.Offset(1, 2);
    EXPECT_EQ(s.GetBounds().left, 16);
    EXPECT_EQ(s.GetBounds().bottom, 17);
    const NeedlePoint& code = BlocksOf(s)[0]->Points().GetTail();
    EXPECT_EQ(code.x, 0);  // codes keep their stored position
}

TEST(StitchContainerOutline, HitRegionAndStatistics) {
    CStitch s;
    s.Blocks().AddTail(Block(0, {Pt(0, 255, 0, 0), Pt(255, 10, 0, 0), Pt(1, 255, 100, 50)}));
    std::unique_ptr<CPolyLine> poly(s.BuildHitRegion());
    ASSERT_TRUE(poly);
    EXPECT_EQ(poly->GetNodeCount(), 2);
    EXPECT_EQ(poly->m_header.bounds.right, 100);
    CObArray arr;
    s.AddOutlinePolyline(arr);
    ASSERT_EQ(arr.GetSize(), 1);
    EXPECT_EQ(static_cast<CPolyLine*>(arr[0])->m_style.role, 1);
    arr.RemoveAndDeleteAll();

    DesignInfo info;
    s.AddToStatistics(info);
    EXPECT_EQ(info.stats.rcStitch.right, 100);
    EXPECT_EQ(info.stats.rcStitch.bottom, 50);
    EXPECT_EQ(info.stats.bNoPointYet, 0);
    EXPECT_EQ(info.stats.bNoJumpYet, 0);
    EXPECT_EQ(info.stats.bNoTrimYet, 0);
}

TEST(StitchContainerPicked, CopyPickedToBuildsColourChanges) {
    CNeedleStitch a(1);
    a.Points().AddTail(Pt(0, 255, 1, 1, kPointPicked));
    a.Points().AddTail(Pt(0, 255, 2, 2));
    CNeedleStitch b(2);
    b.Points().AddTail(Pt(0, 255, 3, 3, kPointPicked));
    CStitch out;
    a.CopyPickedTo(out);
    b.CopyPickedTo(out);
    EXPECT_EQ(Shape(out), (std::vector<std::pair<int, int>>{{1, 1}, {-1002, 1}, {2, 1}}));
}

}  // namespace test_file_stitch_stitchcontainer_test
