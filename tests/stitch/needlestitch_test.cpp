/*
 * Exercises a whole CNeedleStitch block: storing and loading, cloning, queries, reversal,
 * connections, ties, repeated runs, rectangle picks and exports. Most tests load a block through
 * Fill, call one method and compare the resulting list as rows, so a wrong order fails just like a
 * wrong point. Storage tests compare exact bytes and then read them back. Coordinates are in
 * hundredths of a millimetre, while link and jump steps are in millimetres; tie lengths use
 * coordinate units.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

#include "foundation/enginepoint.h"
#include "foundation/linkline.h"
#include "foundation/memarena.h"
#include "machine/outputparams.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchrecord.h"
#include "storetest_util.h"

namespace test_file_stitch_needlestitch_test {

namespace {

using stitchtest::Load;
using stitchtest::Pt;
using stitchtest::Store;

NeedlePoint St(int x, int y) { return Pt(kPointStitch, kCodeNone, x, y); }
NeedlePoint Code(int code, int x = 0, int y = 0) { return Pt(kPointFunctionCode, code, x, y); }

std::vector<NeedlePoint> PointsOf(const CNeedleStitch& b) {
    std::vector<NeedlePoint> v;
    // GetNext returns the current point and moves pos on; pos becomes null after the tail, which
    // ends the loop. The points are copied, so later changes to the block do not reach the vector.
    for (POSITION pos = b.Points().GetHeadPosition(); pos;) v.push_back(b.Points().GetNext(pos));
    return v;
}

// Replaces the points only; the attribute given to the constructor stays.
void Fill(CNeedleStitch& b, const std::vector<NeedlePoint>& pts) {
    b.Points().RemoveAll();
    for (const NeedlePoint& p : pts) b.Points().AddTail(p);
}

// Kind, code, x and y of each point, for comparisons.
using Row = std::tuple<int, int, int, int>;
// Flags are left out of a row, so ignored points appear like others and marks need a check of
// their own.
std::vector<Row> Rows(const CNeedleStitch& b) {
    std::vector<Row> v;
    for (const NeedlePoint& p : PointsOf(b)) v.emplace_back(p.kind, p.code, p.x, p.y);
    return v;
}

}  // namespace

TEST(NeedleStitchStore, GoldenBytesOfOneStitch) {
    CNeedleStitch b(5);
    b.Points().AddTail(Pt(kPointStitch, kCodeNone, 100, -200, 0x07));
    // Four bytes of version 1, four of attribute 5 and a two-byte count of 1 precede the point.
    // Its 16 bytes are kind 0, code 255, two zeros, x 100 (0x64), y -200 (0xFFFFFF38) and the
    // flags, with 0x07 reduced to 0x02. That makes 4 + 4 + 2 + 16 = 26 bytes.
    const std::vector<BYTE> expected = {0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x01,
                                        0x00, 0x00, 0xFF, 0x00, 0x00, 0x64, 0x00, 0x00, 0x00,
                                        0x38, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00};
    EXPECT_EQ(Store(b), expected);

    CNeedleStitch back;
    Load(back, expected);
    EXPECT_EQ(back.GetAttr(), 5);
    ASSERT_EQ(back.Points().GetCount(), 1);
    const NeedlePoint& p = back.Points().GetHead();
    EXPECT_EQ(p.flags, 0x02);  // only the edited mark survives
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, -200);
}

TEST(NeedleStitchStore, AllIgnoredStoresCountZero) {
    CNeedleStitch b(7);
    Fill(b, {Pt(0, 255, 1, 2, kPointIgnored), Pt(1, 255, 3, 4, kPointIgnored)});
    const std::vector<BYTE> bytes = Store(b);
    // Ignored points are dropped before counting, so the data ends after the two-byte zero count
    // and the attribute is still kept.
    EXPECT_EQ(bytes, (std::vector<BYTE>{1, 0, 0, 0, 7, 0, 0, 0, 0, 0}));
    CNeedleStitch back;
    Load(back, bytes);
    EXPECT_EQ(back.GetAttr(), 7);
    EXPECT_TRUE(back.Points().IsEmpty());
}

TEST(NeedleStitchStore, LargeCountUsesEscape) {
    CNeedleStitch b(0);
    for (int i = 0; i < 70000; ++i) b.Points().AddTail(St(i, 0));
    const std::vector<BYTE> bytes = Store(b);
    // 70000 does not fit in 16 bits, so the count takes six bytes: the marker FF FF and then four
    // bytes holding the real number.
    ASSERT_EQ(bytes.size(), 8u + 6u + 70000u * 16u);
    EXPECT_EQ(bytes[8], 0xFF);
    EXPECT_EQ(bytes[9], 0xFF);
    // 70000 is 0x11170, stored low byte first as 70 11 01 00; the top byte is zero and can be left
    // out here.
    EXPECT_EQ(bytes[10] | bytes[11] << 8 | bytes[12] << 16, 70000);
    CNeedleStitch back;
    Load(back, bytes);
    EXPECT_EQ(back.Points().GetCount(), 70000);
}

// A block of several thousand points moves as one run of stored forms: the
// bytes are the points' own 16-byte forms one after the other, whatever
// the run's pieces, and they read back point for point.
TEST(NeedleStitchStore, LongBlockIsTheRunOfItsPointForms) {
    CNeedleStitch b(9);
    std::vector<BYTE> expected = {1, 0, 0, 0, 9, 0, 0, 0};
    std::vector<NeedlePoint> kept;
    const int n = 2600;  // more than two pieces of the reader
    for (int i = 0; i < n; ++i) {
        // The ignored test comes first, so point 3 is ignored although 3 is also divisible by 3.
        // The mix makes the writer skip points in the middle of a run and strip the picked mark
        // from others.
        const int flags = i % 7 == 3 ? int(kPointIgnored) : i % 3 == 0 ? kPointEdited | kPointPicked : 0;
        const NeedlePoint p = Pt(i % 5 == 0 ? kPointJump : kPointStitch, i % 11 == 0 ? 15 : kCodeNone,
                                 i * 37 - 50000, -i * 13, static_cast<BYTE>(flags));
        b.Points().AddTail(p);
        if (!p.IsIgnored()) kept.push_back(p);
    }
    // 371 of the 2600 points are ignored, leaving 2229 (0x08B5), so the two-byte count B5 08 is
    // enough and no marker is needed.
    expected.push_back(static_cast<BYTE>(kept.size()));
    expected.push_back(static_cast<BYTE>(kept.size() >> 8));
    for (const NeedlePoint& p : kept) {
        BYTE form[NeedlePoint::kStoredSize];
        p.Store(form);
        expected.insert(expected.end(), form, form + NeedlePoint::kStoredSize);
    }
    ASSERT_EQ(Store(b), expected);

    CNeedleStitch back;
    Load(back, expected);
    const std::vector<NeedlePoint> got = PointsOf(back);
    ASSERT_EQ(got.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(Row(got[i].kind, got[i].code, got[i].x, got[i].y), Row(kept[i].kind, kept[i].code, kept[i].x, kept[i].y))
            << "point " << i;
        // Edited survives the round trip and picked does not. Ignored points never reach this
        // comparison.
        EXPECT_EQ(got[i].flags, kept[i].flags & ~kPointPicked) << "point " << i;
    }
    // Points added after a load join the list as before.
    back.Points().AddTail(St(1, 1));
    EXPECT_EQ(back.Points().GetCount(), static_cast<INT_PTR>(kept.size() + 1));
}

TEST(NeedleStitchStore, BadInputFailsTheLoad) {
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        int cause;
    };
    // Each case breaks one thing in the header. The last one announces three points, 48 bytes,
    // while only two bytes follow, and must be reported as a bad count.
    const Case cases[] = {
        {"version 2", {2, 0, 0, 0, 5, 0, 0, 0, 0, 0}, CArchiveException::badVersion},
        {"attribute 100", {1, 0, 0, 0, 100, 0, 0, 0, 0, 0}, CArchiveException::generic},
        {"attribute -1", {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}, CArchiveException::generic},
        {"count beyond the data", {1, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0xFF}, CArchiveException::badCount},
    };
    for (const Case& c : cases) {
        // A failed load leaves the block as it was.
        CNeedleStitch b(7);
        // The block starts with its own attribute and points so that a load which changes them
        // before it fails is noticed.
        Fill(b, {St(1, 2), St(3, 4)});
        try {
            Load(b, c.bytes);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.name;
        }
        EXPECT_EQ(b.GetAttr(), 7) << c.name;
        EXPECT_EQ(Rows(b), (std::vector<Row>{{0, 255, 1, 2}, {0, 255, 3, 4}})) << c.name;
    }
    // Version 0 is read like version 1.
    CNeedleStitch b;
    // 99 is the largest attribute accepted, since 100 is refused above.
    Load(b, {0, 0, 0, 0, 99, 0, 0, 0, 0, 0});
    EXPECT_EQ(b.GetAttr(), 99);
}

TEST(NeedleStitchCopy, CloneKeepsIgnoredAndDropsMarks) {
    CNeedleStitch b(3);
    Fill(b, {Pt(0, 255, 1, 1, 0x0F), Pt(1, 255, 2, 2, 0x05)});
    // Clone returns a new object that the caller owns, so the unique_ptr frees it.
    std::unique_ptr<CNeedleStitch> c(b.Clone());
    EXPECT_EQ(c->GetAttr(), 3);
    const auto pts = PointsOf(*c);
    ASSERT_EQ(pts.size(), 2u);
    // 0x0F loses selected (0x01) and picked (0x04), leaving edited and ignored, 0x0A. Unlike
    // storing, cloning keeps the ignored point in the list.
    EXPECT_EQ(pts[0].flags, 0x0A);
    EXPECT_EQ(pts[1].flags, 0x00);
}

TEST(NeedleStitchConstruct, FromPointsAndEnginePoints) {
    CNeedleStitch cc(8, kCodeColorChange);
    EXPECT_TRUE(cc.IsColourChangeOnly());
    // This constructor makes a block holding just the code. Once that point is ignored, the block
    // no longer counts as a colour change.
    cc.Points().GetHead().SetIgnored(1);
    EXPECT_FALSE(cc.IsColourChangeOnly());

    // The third value of an engine point decides the kind: 1 gives a jump, 0 a stitch. Plain POINT
    // arrays below carry no such value and give stitches.
    const EnginePoint e[2] = {EnginePoint(1, 2, 1, 0), EnginePoint(3, 4, 0, 0)};
    CNeedleStitch b(e, 2, 4);
    EXPECT_EQ(Rows(b), (std::vector<Row>{{1, 255, 1, 2}, {0, 255, 3, 4}}));
    const POINT p[1] = {{9, 8}};
    CNeedleStitch s(p, 1, 2);
    EXPECT_EQ(Rows(s), (std::vector<Row>{{0, 255, 9, 8}}));
}

TEST(NeedleStitchQuery, CountsBoundsAndNth) {
    CNeedleStitch b(1);
    // The ignored point and the code at -99 lie outside the needle points on purpose. Either one
    // would widen the bounds if it were included; the count of 3 leaves out the ignored point but
    // includes the code.
    Fill(b, {St(10, 20), Pt(0, 255, 500, 500, kPointIgnored), Code(10, -99, -99), St(-5, 40)});
    EXPECT_EQ(b.CountPoints(), 3);
    RECT r;
    b.GetBounds(r);
    EXPECT_EQ(r.left, -5);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 10);
    EXPECT_EQ(r.bottom, 40);

    // The counter starts at 1 for the first point and passes over ignored ones, so the third is
    // the tail at (-5, 40), not the code before it.
    int counter = 3;
    EXPECT_EQ(b.GetNthPoint(counter), &b.Points().GetTail());
    CNeedleStitch two(0);
    Fill(two, {St(0, 0), St(1, 1)});
    counter = 3;
    EXPECT_EQ(two.GetNthPoint(counter), nullptr);
    // Two points were used up, leaving 3 - 2 = 1, the number a search would need to go on in a
    // following block.
    EXPECT_EQ(counter, 1);

    CNeedleStitch codes(0);
    Fill(codes, {Code(4, 7, 7), Code(10, 9, 9)});
    codes.GetBounds(r);
    // Codes give no bounds, so a block without needle points yields an all-zero rectangle. The OR
    // is zero only if all four sides are.
    EXPECT_EQ(r.left | r.top | r.right | r.bottom, 0);

    POSITION first = nullptr, last = nullptr;
    ASSERT_TRUE(b.GetFirstNode(first));
    ASSERT_TRUE(b.GetLastNode(last));
    EXPECT_EQ(b.GetNodeEndKind(first), 0);
    EXPECT_EQ(b.GetNodeEndKind(last), 2);
    EXPECT_EQ(b.GetNodeEndKind(nullptr), -1);
}

// A plain reversal would put codes ahead of the stitch they belong to. Codes at the position of a
// needle point must therefore end up behind it again: stitch, trim stays stitch, trim. Among them,
// codes 4 and 10 keep their order, while 1 and 2 swap and 3 stays last. Codes whose position
// matches no needle point are simply reversed with the rest.
TEST(NeedleStitchReverse, RepairsCodeOrder) {
    const int p = 50;
    struct Case {
        const char* name;
        std::vector<NeedlePoint> in;
        std::vector<Row> out;
    };
    const Case cases[] = {
        {"stitch, trim", {St(p, p), Code(10, p, p)}, {{0, 255, p, p}, {255, 10, p, p}}},
        {"stitch, code 4, code 10",
         {St(p, p), Code(4, p, p), Code(10, p, p)},
         {{0, 255, p, p}, {255, 4, p, p}, {255, 10, p, p}}},
        {"stitch, codes 1, 2, 3",
         {St(p, p), Code(1, p, p), Code(2, p, p), Code(3, p, p)},
         {{0, 255, p, p}, {255, 2, p, p}, {255, 1, p, p}, {255, 3, p, p}}},
        {"codes without a needle point at their position",
         {St(1, 1), Code(1, p, p), Code(2, p, p)},
         {{255, 2, p, p}, {255, 1, p, p}, {0, 255, 1, 1}}},
        {"plain run", {St(1, 1), St(2, 2), St(3, 3)}, {{0, 255, 3, 3}, {0, 255, 2, 2}, {0, 255, 1, 1}}},
    };
    for (const Case& c : cases) {
        CNeedleStitch b(0);
        Fill(b, c.in);
        b.Reverse();
        EXPECT_EQ(Rows(b), c.out) << c.name;
    }
}

TEST(NeedleStitchConnection, CutConnectionOverThirtyMillimetres) {
    LinkLineParams link;
    link.CutMode = 1;
    OutputParams out;  // MaxStep 12.1, JumpStep 6.0, nJumpNumForCut 3
    CNeedleStitch b(0);
    b.AddConnection(0, 0, 3000, 0, link, &out, true, false);
    // Three jumps cover 30 mm in steps of 10 mm, within MaxStep. With the first flag set, code 10
    // stands at both ends and is also carried by each jump; the call with it cleared gives the
    // same jumps without any codes.
    EXPECT_EQ(Rows(b), (std::vector<Row>{{255, 10, 0, 0},
                                         {1, 10, 1000, 0},
                                         {1, 10, 2000, 0},
                                         {1, 10, 3000, 0},
                                         {255, 10, 3000, 0}}));
    CNeedleStitch plain(0);
    plain.AddConnection(0, 0, 3000, 0, link, &out, false, false);
    EXPECT_EQ(Rows(plain), (std::vector<Row>{{1, 255, 1000, 0}, {1, 255, 2000, 0}, {1, 255, 3000, 0}}));
}

TEST(NeedleStitchConnection, LongCutUsesJumpStep) {
    LinkLineParams link;
    link.CutMode = 1;
    CNeedleStitch b(0);
    // Three jumps would be 16.7 mm each, above 12.1, so the number comes from the jump step
    // instead. A null OutputParams is allowed and acts here with those limits.
    b.AddConnection(0, 0, 5000, 0, link, nullptr, false, false);
    EXPECT_EQ(b.Points().GetCount(), 8);  // 50 / 6 truncated; 50 / 8 does not exceed 12.1
    // 5000 / 8 = 625, so the first point added is one step along and not at the start.
    EXPECT_EQ(b.Points().GetHead().x, 625);
}

TEST(NeedleStitchConnection, ShortUncutLinkAddsNothing) {
    LinkLineParams link;
    link.CutMode = 0;
    CNeedleStitch b(0);
    b.AddConnection(0, 0, 1000, 0, link, nullptr, true, false);
    // Even the end position is not added, so a caller cannot rely on finding a new point after the
    // call.
    EXPECT_TRUE(b.Points().IsEmpty());
}

TEST(NeedleStitchConnection, UncutLinkAtHeadKeepsSewingOrder) {
    LinkLineParams link;
    link.CutMode = 0;
    link.LinkMode = 0;
    link.LinkStep = 6.0;
    CNeedleStitch b(0);
    Fill(b, {St(2000, 0), St(2100, 0)});
    // 20 mm: u = 3 (20 / 6), so two running stitches before the old first point.
    b.AddConnection(0, 0, 2000, 0, link, nullptr, true, true);
    // The steps are 666.7 long, rounded to 667 and 1333. They stand in sewing order ahead of the
    // old points, and 2000 appears once because the old first point already lies there.
    EXPECT_EQ(Rows(b), (std::vector<Row>{{0, 255, 667, 0}, {0, 255, 1333, 0}, {0, 255, 2000, 0}, {0, 255, 2100, 0}}));
}

TEST(NeedleStitchConnection, NonPositiveStepsActAsSmallestValid) {
    LinkLineParams link;
    OutputParams out;
    // Neither value can serve as a divisor or a count as it stands. They act as a 0.01 mm step and
    // one jump, so the 1 mm link is a single jump, while 20 mm is too far for one jump and falls
    // back to the tiny step.
    out.embroidery.JumpStep = 0.0;
    out.embroidery.nJumpNumForCut = 0;
    link.CutMode = 1;
    CNeedleStitch cut(0);
    cut.AddConnection(0, 0, 100, 0, link, &out, false, false);  // 1 mm: one jump
    EXPECT_EQ(Rows(cut), (std::vector<Row>{{1, 255, 100, 0}}));
    CNeedleStitch far(0);
    far.AddConnection(0, 0, 2000, 0, link, &out, false, false);  // 20 mm over 0.01 mm steps
    // The allowance of one covers rounding when the length is divided by such a small step.
    EXPECT_NEAR(static_cast<double>(far.Points().GetCount()), 2000.0, 1.0);

    link.CutMode = 0;
    link.LinkStep = -1.0;
    out.embroidery.MaxStep = 12.1;
    CNeedleStitch run(0);
    run.AddConnection(0, 0, 1300, 0, link, &out, false, false);
    // About 1300 steps; trimmed, so one more at the target.
    EXPECT_NEAR(static_cast<double>(run.Points().GetCount()), 1300.0, 1.0);
    // Whatever the number of steps, the run has to finish exactly on the target.
    EXPECT_EQ(run.Points().GetTail().x, 1300);
}

TEST(NeedleStitchConnection, ExtendToPointRunsToTheBlock) {
    CNeedleStitch b(0);
    // An empty block has no point to start from, so nothing is added.
    b.ExtendToPoint(10, 10, 2.0, false);
    EXPECT_TRUE(b.Points().IsEmpty());
    Fill(b, {St(0, 0), St(100, 0)});
    b.ExtendToPoint(2100, 0, 6.0, false);  // 20 mm from the last point
    // From x 100 the 2000 units are split into three steps, 20 / 6 truncated, of 666.7 each: 767,
    // 1433, 2100. The target is added as well, since no point of the block lies there.
    EXPECT_EQ(Rows(b), (std::vector<Row>{{0, 255, 0, 0},
                                         {0, 255, 100, 0},
                                         {0, 255, 767, 0},
                                         {0, 255, 1433, 0},
                                         {0, 255, 2100, 0}}));
}

TEST(NeedleStitchTies, TieInOverTheFirstSegment) {
    TieRecord tie;
    tie.enabledAtStart = 1;
    tie.length = 30.0;
    tie.count = 2;
    CNeedleStitch b(0);
    Fill(b, {St(0, 0), St(100, 0), St(200, 0)});
    b.AddTiePoints(tie, 0.0, true);
    // Two steps of 30 go out along the first segment to 60, and one comes back to 30. The 0 after
    // them is the old first point, so just three points are new and sewing then goes on as before.
    EXPECT_EQ(Rows(b), (std::vector<Row>{{0, 255, 30, 0},
                                         {0, 255, 60, 0},
                                         {0, 255, 30, 0},
                                         {0, 255, 0, 0},
                                         {0, 255, 100, 0},
                                         {0, 255, 200, 0}}));
    // Disabled at the end: nothing.
    b.AddTiePoints(tie, 0.0, false);
    EXPECT_EQ(b.Points().GetCount(), 6);
}

TEST(NeedleStitchTies, TieOffAndShortSegment) {
    TieRecord tie;
    tie.enabledAtEnd = 1;
    tie.length = 30.0;
    tie.count = 1;
    CNeedleStitch b(0);
    Fill(b, {St(0, 0), St(100, 0)});
    b.AddTiePoints(tie, 0.0, false);
    // The tie-off goes back from the last point into its own segment: 100 - 30 = 70.
    EXPECT_EQ(Rows(b), (std::vector<Row>{{0, 255, 0, 0}, {0, 255, 100, 0}, {0, 255, 70, 0}}));

    tie.enabledAtStart = 1;
    CNeedleStitch s(0);
    Fill(s, {St(0, 0), St(1, 0)});
    s.AddTiePoints(tie, 0.0, true);
    // The segment is only 1 long, so the 30-unit step is cut to its far end at 1 instead of
    // running past it.
    EXPECT_EQ(Rows(s), (std::vector<Row>{{0, 255, 1, 0}, {0, 255, 0, 0}, {0, 255, 1, 0}}));
}

TEST(NeedleStitchRepeat, OddAndEvenPasses) {
    const NeedlePoint A = St(1, 0), B = St(2, 0), C = St(3, 0);
    struct Case {
        int n;
        std::vector<int> xs;
    };
    // An odd count sews each segment that many times before moving on: for 3 it goes 1, 2, 1, 2
    // and then 3, 2, 3, ending at the last point. An even count runs the whole line forth and
    // back, ending at the first point. Turning points are not doubled, so 4 passes over three
    // points give 9 points, not 12.
    const Case cases[] = {
        {1, {1, 2, 3}},
        {2, {1, 2, 3, 2, 1}},
        {3, {1, 2, 1, 2, 3, 2, 3}},
        {4, {1, 2, 3, 2, 1, 2, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        CNeedleStitch b(0);
        Fill(b, {A, B, C});
        b.RepeatRun(c.n);
        std::vector<int> xs;
        for (const NeedlePoint& p : PointsOf(b)) xs.push_back(p.x);
        EXPECT_EQ(xs, c.xs) << "n = " << c.n;
    }
}

namespace {

// The rectangle pick carries a sequin or trim code only to the code point
// right after a point that answered, and applies the pick mode to it.
TEST(NeedleStitchPick, RectCarryReachesOnlyTheNextCodePoint) {
    constexpr BYTE kPicked = 0x04, kIgnored = 0x08;
    struct Case {
        const char* name;
        std::vector<NeedlePoint> points;
        int mode;
        std::vector<int> pickedAfter;  // picked bit of each point
    };
    const RECT r = {1000, 1000, 2000, 2000};
    // The codes sit at (0, 0), outside the rectangle, so only the carry can reach them. In the
    // first case the stitch hands its pick to code 15, and code 16 gets nothing because the carry
    // is used up. In the toggle case the code was already picked, so the carry clears it.
    const Case cases[] = {
        {"second code is offered, not carried", {St(1500, 1500), Code(15), Code(16)}, 0, {1, 1, 0}},
        {"an ignored point breaks the carry",
         {St(1500, 1500), Pt(kPointStitch, kCodeNone, 0, 0, kIgnored), Code(15)}, 0, {1, 0, 0}},
        {"toggle applies to the carried point",
         {St(1500, 1500), Pt(kPointFunctionCode, 15, 0, 0, kPicked)}, 2, {1, 0}},
        {"add keeps a carried point picked", {St(1500, 1500), Pt(kPointFunctionCode, 83, 0, 0, kPicked)}, 1,
         {1, 1}},
    };
    for (const Case& c : cases) {
        CNeedleStitch b(1);
        Fill(b, c.points);
        // Modes are numbered as for a single point: 0 replaces the pick, 1 adds to it and 2
        // toggles.
        b.PickInRect(r, c.mode, nullptr);
        const std::vector<NeedlePoint> after = PointsOf(b);
        ASSERT_EQ(after.size(), c.pickedAfter.size()) << c.name;
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].IsPicked() != 0, c.pickedAfter[i] != 0) << c.name << " point " << i;
    }
}

}  // namespace

namespace {

// The exports: positions of the counting needle points; one machine record
// per counting point with the block's attribute; nothing for a lone colour
// change.
TEST(NeedleStitchExport, PositionsAndMachineRecords) {
    constexpr BYTE kIgnored = 0x08;
    CNeedleStitch b(7);
    Fill(b, {St(1, 2), Pt(kPointJump, kCodeNone, 3, 4), Code(10), Pt(kPointStitch, kCodeNone, 5, 6, kIgnored),
             St(7, 8)});
    std::vector<char> buffer(4096);
    CMemArena arena;
    // The arena hands out memory from this buffer, so the buffer has to outlive the exported
    // pointers read below.
    arena.Init(buffer.data(), buffer.size());
    int n = -1;
    const POINT* pos = b.ExportNeedlePositions(arena, n);
    // Jumps count as needle positions; the code and the ignored stitch do not, which leaves x 1, 3
    // and 7.
    ASSERT_EQ(n, 3);
    EXPECT_EQ(pos[0].x, 1);
    EXPECT_EQ(pos[1].y, 4);
    EXPECT_EQ(pos[2].x, 7);
    const StitchRecord* rec = b.ExportMachineRecords(arena, n);
    // Machine records include the trim as well, one more than the positions, so the last stitch
    // moves to index 3.
    ASSERT_EQ(n, 4);
    EXPECT_TRUE(StitchRecord::IsJump(rec[1]));
    EXPECT_TRUE(StitchRecord::IsTrim(rec[2]));
    EXPECT_EQ(rec[3].x, 7);
    for (int i = 0; i < n; ++i) EXPECT_EQ(rec[i].value, 7) << i;
    CNeedleStitch change(3, kCodeColorChange);
    change.ExportMachineRecords(arena, n);
    // The count still held 4 from the previous export, so the zero shows that it is written even
    // when there are no records.
    EXPECT_EQ(n, 0);
}

// Engine points are whole: code 1 for a jump, the other code bytes and the
// pad zero whatever the arena held before.
TEST(NeedleStitchExport, EnginePointsAreWrittenWhole) {
    CNeedleStitch b(7);
    Fill(b, {St(1, 2), Pt(kPointJump, kCodeNone, 3, 4), Code(10)});
    // Memory full of 0xFF makes a field the export forgets to write show up as nonzero.
    std::vector<char> buffer(4096, static_cast<char>(0xFF));
    CMemArena arena;
    arena.Init(buffer.data(), buffer.size());
    int n = -1;
    const EnginePoint* e = b.ExportEnginePoints(arena, n);
    ASSERT_EQ(n, 2);
    // Each row lists x, y, code, code2, code3 and pad. The code-10 point has no engine point of
    // its own, so two rows remain from three points.
    const int want[2][6] = {{1, 2, 0, 0, 0, 0}, {3, 4, 1, 0, 0, 0}};
    for (int i = 0; i < 2; ++i) {
        const int got[6] = {e[i].x, e[i].y, e[i].code, e[i].code2, e[i].code3, e[i].pad};
        for (int k = 0; k < 6; ++k) EXPECT_EQ(got[k], want[i][k]) << "point " << i << " field " << k;
    }
}

}  // namespace

}  // namespace test_file_stitch_needlestitch_test
