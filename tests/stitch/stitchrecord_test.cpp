/*
 * Exercises stitch records from four sides: their flag bits, conversion to and from needle points
 * and machine codes, the passes that rewrite an array of them in place, and their archived bytes.
 * Records for the array tests are built by Rec and loaded through Fill, then one pass runs and the
 * result is read back by index. The tests share no state, so they may run in any order.
 */
#include <gtest/gtest.h>

#include "tests/support/archivebytes.h"

#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchrecord.h"

namespace test_file_stitch_stitchrecord_test {

namespace {

StitchRecord Rec(int kind, int code = 255, int x = 0, int y = 0) {
    StitchRecord r;
    StitchRecord::Init(r, kind, code, 0);
    r.x = x;
    r.y = y;
    return r;
}

// Empties the array first, so one array can serve several cases in a test and the indices start
// from 0 each time.
void Fill(CStitchRecordArray& a, std::initializer_list<StitchRecord> recs) {
    a.RemoveAll();
    for (const StitchRecord& r : recs) a.Add(r);
}

}  // namespace

TEST(StitchRecordFlags, SetModeAcceptsOneModeBit) {
    StitchRecord r = Rec(0);
    r.flags = 0x8F | 0x40;
    // The value 0x30 has two bits set and is refused with 0, yet the mode bit already present is
    // still cleared: 0xCF becomes 0x8F. A caller can't take a return of 0 to mean that the flags
    // are untouched.
    EXPECT_EQ(StitchRecord::SetMode(r, 0x30), 0);
    EXPECT_EQ(r.flags, 0x8F);
    EXPECT_EQ(StitchRecord::SetMode(r, 0x10), 1);
    EXPECT_TRUE(StitchRecord::IsSectionStart(r));
    StitchRecord m = Rec(252);
    StitchRecord::SetDeleted(m, 1);
    // The deleted mark must not turn a kind 252 record into a plain one; it still reports as a
    // marker.
    EXPECT_FALSE(StitchRecord::IsPlain(m));
    EXPECT_TRUE(StitchRecord::IsMarker(m));
}

TEST(StitchRecordConversions, PointAndRecordFlags) {
    NeedlePoint p(kPointFunctionCode, 4);
    p.x = 7, p.y = -9;
    p.flags = 0x07;
    StitchRecord r;
    ASSERT_EQ(NeedlePoint::ToStitchRecord(p, 12, r), 1);
    // The three low bits carry over and the conversion adds 0x20, so 0x07 becomes 0x27. The number
    // 12 comes from the argument, not from the point.
    EXPECT_EQ(r.flags, 0x27);
    EXPECT_EQ(r.value, 12);
    r.flags |= 0x80 | 0x40;
    NeedlePoint q;
    int value = -1;
    ASSERT_EQ(StitchRecord::ToNeedlePoint(r, q, &value), 1);
    // The way back keeps the three low bits and 0x80 but drops 0x40 and 0x20: 0xE7 becomes 0x87.
    EXPECT_EQ(q.flags, 0x87);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(q.x, 7);
    p.SetIgnored(1);
    // An ignored point has no record form, which the return value of 0 reports.
    EXPECT_EQ(NeedlePoint::ToStitchRecord(p, 0, r), 0);
}

TEST(StitchRecordConversions, MachineCodes) {
    // The second argument picks the direction, and the two directions are not full inverses: 16
    // goes to 246, but 246 comes back as 14. Several codes may also share one result, as the three
    // that give 15 do. The pair 51 and 165 does survive both ways.
    EXPECT_EQ(TranslateMachineCode(16, 0), 246);
    EXPECT_EQ(TranslateMachineCode(246, 1), 14);
    for (BYTE b : {BYTE(188), BYTE(220), BYTE(243)}) EXPECT_EQ(TranslateMachineCode(b, 1), 15);
    EXPECT_EQ(TranslateMachineCode(41, 0), 175);
    EXPECT_EQ(TranslateMachineCode(51, 0), 165);
    EXPECT_EQ(TranslateMachineCode(165, 1), 51);
    EXPECT_EQ(TranslateMachineCode(232, 1), 40);
    // The fallback differs by direction: 99 gives 0 one way, while 1 gives 255 the other way.
    EXPECT_EQ(TranslateMachineCode(99, 0), 0);
    EXPECT_EQ(TranslateMachineCode(1, 1), 255);
}

TEST(StitchRecordConversions, SchiffliReadRecords) {
    SchiffliReadRecord in;
    StitchRecord out;
    in.command = 164;
    in.number = 255;
    EXPECT_EQ(MachineRecordToStitchRecord(in, out), 0);
    in.command = 0;
    in.number = 0;
    in.flags = 0x63;
    ASSERT_EQ(MachineRecordToStitchRecord(in, out), 1);
    // A number of 0 is stored as 255, and the flags are remapped instead of copied, 0x63 becoming
    // 0x27.
    EXPECT_EQ(out.value, 255);
    EXPECT_EQ(out.kind, 1);
    EXPECT_EQ(out.flags, 0x27);
    in.flags = 0x80;
    // Only the flags changed since the accepted call, so 0x80 alone causes the refusal.
    EXPECT_EQ(MachineRecordToStitchRecord(in, out), 0);
}

TEST(StitchRecordPasses, ToAbsoluteSkipsCodes) {
    CStitchRecordArray a;
    Fill(a, {Rec(0, 255, 10, 1), Rec(255, 4, 5, 5), Rec(0, 255, 3, 2)});
    StitchRecordsToAbsolute(a);
    // The code record keeps its own 5 and adds nothing to the running sum, so the last stitch
    // lands at 10 + 3 = 13 and 1 + 2 = 3.
    EXPECT_EQ(a[1].x, 5);
    EXPECT_EQ(a[2].x, 13);
    EXPECT_EQ(a[2].y, 3);
}

TEST(StitchRecordPasses, FoldCodeIntoPrecedingStitch) {
    CStitchRecordArray a;
    Fill(a, {Rec(0, 255, 1, 1), Rec(0, 255, 2, 2), Rec(255, 15, 9, 9)});
    // The stitch before the code takes the code over and keeps its own position (2, 2); the code
    // record then leaves the array.
    EXPECT_EQ(FoldCodeIntoPrecedingStitch(a, 15), 1);
    ASSERT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[1].code, 15);
    EXPECT_EQ(a[1].x, 2);

    Fill(a, {Rec(255, 15, 9, 9), Rec(0, 255, 1, 1)});
    // With no stitch in front, the code record itself becomes a stitch of kind 0 at the origin,
    // still carrying code 15, and the call returns 0.
    EXPECT_EQ(FoldCodeIntoPrecedingStitch(a, 15), 0);
    EXPECT_EQ(a[0].kind, 0);
    EXPECT_EQ(a[0].code, 15);
    EXPECT_EQ(a[0].x, 0);

    // A kind 1 record does not count as a preceding stitch, so the outcome is the same as with
    // nothing in front.
    Fill(a, {Rec(1, 255, 4, 4), Rec(255, 15, 9, 9)});
    EXPECT_EQ(FoldCodeIntoPrecedingStitch(a, 15), 0);
    EXPECT_EQ(a[1].kind, 0);
    EXPECT_EQ(a[1].code, 15);
    EXPECT_EQ(a[1].y, 0);
    EXPECT_EQ(FoldCodeIntoPrecedingStitch(a, 255), 0);
}

TEST(StitchRecordPasses, InsertBorerJumps) {
    CStitchRecordArray a;
    Fill(a, {Rec(0), Rec(255, 38), Rec(0), Rec(255, 39), Rec(1, 255, 5, 5), Rec(0)});
    InsertBorerJumps(a, 108);
    // Code 38 gets a jump of +108 before it and code 39 one of -108 after it, so the two offsets
    // cancel out. The second is placed behind the jump that already follows 39, not directly after
    // the code. Six records thus become eight.
    struct Want {
        int kind, code, y;
    } want[] = {{0, 255, 0},  {1, 255, 108}, {255, 38, 0}, {0, 255, 0},
                {255, 39, 0}, {1, 255, 5},   {1, 255, -108}, {0, 255, 0}};
    ASSERT_EQ(a.GetSize(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(a[i].kind, want[i].kind) << i;
        EXPECT_EQ(a[i].code, want[i].code) << i;
        EXPECT_EQ(a[i].y, want[i].y) << i;
    }
}

TEST(StitchRecordPasses, DropJumpsBesideBorerCodes) {
    CStitchRecordArray a;
    Fill(a, {Rec(1), Rec(1), Rec(255, 38), Rec(255, 39), Rec(1), Rec(1), Rec(0)});
    // In the pair of jumps on either side, the first is marked deleted and the second stays. The
    // records are marked, not taken out, so the indices below still match the input.
    DropJumpsBesideBorerCodes(a);
    EXPECT_TRUE(StitchRecord::IsDeleted(a[0]));
    EXPECT_FALSE(StitchRecord::IsDeleted(a[1]));
    EXPECT_TRUE(StitchRecord::IsDeleted(a[4]));
    EXPECT_FALSE(StitchRecord::IsDeleted(a[5]));
}

TEST(StitchRecordArrayStorage, RoundTripAndHugeCount) {
    CStitchRecordArray a;
    Fill(a, {Rec(0, 255, 1, -1), Rec(255, 4, 0x10203, 0)});
    a[0].flags = 0x21;
    a[0].value = 7;
    std::vector<BYTE> bytes = testsupport::Store(a);
    // A two-byte count comes first, then twelve bytes for each record: flags, kind, code and value
    // as single bytes, then x and y as four bytes each, low byte first.
    ASSERT_EQ(bytes.size(), 2u + 24u);
    const BYTE first[] = {2, 0, 0x21, 0, 255, 7, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    for (size_t i = 0; i < sizeof first; ++i) EXPECT_EQ(bytes[i], first[i]) << i;

    {
        CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&in, CArchive::load);
        CStitchRecordArray b;
        b.Serialize(ar);
        ASSERT_EQ(b.GetSize(), 2);
        EXPECT_EQ(b[1].x, 0x10203);
        EXPECT_EQ(b[0].value, 7);
    }
    // A count of 0xFFFFFFFF with no records behind it fails before allocating.
    std::vector<BYTE> bad = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3};
    // The leading 0xFFFF marks a count too large for two bytes, so the next four bytes hold it and
    // just three bytes are left for records.
    CMemFile in(bad.data(), static_cast<UINT>(bad.size()));
    CArchive ar(&in, CArchive::load);
    CStitchRecordArray c;
    try {
        c.Serialize(ar);
        FAIL() << "no error";
    } catch (CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badCount);
    }
    // A failed load must leave the array empty, not sized to the bad count.
    EXPECT_EQ(c.GetSize(), 0);
}

}  // namespace test_file_stitch_stitchrecord_test
