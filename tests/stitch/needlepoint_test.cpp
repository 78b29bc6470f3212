/*
 * Exercises single needle points and the function-code tables: the 16-byte stored form, the kind
 * tests, code names, which codes a machine and format hide, and picking. Points and machine
 * settings are built directly in each test. The pick tests send several HitTest calls through one
 * PointPickRequest, which keeps its count and nearest result between calls, so the order of those
 * calls matters.
 */
#include <gtest/gtest.h>

#include "machine/outputparams.h"
#include "platform/base/collections.h"
#include "stitch/needlepoint.h"

namespace test_file_stitch_needlepoint_test {

namespace {

OutputParams Machine(int kind, int format) {
    OutputParams p;
    p.machine.nType = kind;
    p.machine.nDataFormat = format;
    return p;
}

NeedlePoint Code(int c) { return NeedlePoint(kPointFunctionCode, c); }

}  // namespace

TEST(NeedlePointStoredForm, SixteenBytesWithoutSelectedAndPickedBits) {
    NeedlePoint p;
    // Kind and code arrive packed in one value: kind 255 in the low byte, code 15 in the next.
    p.Set(255 | (15 << 8), 0x01020304, -2, kPointSelected | kPointEdited | kPointPicked);
    BYTE buf[16];
    // The 0xCC fill exposes bytes that Store leaves unwritten; bytes 2, 3 and 13 to 15 must come
    // out as zero.
    std::fill(buf, buf + 16, 0xCC);
    p.Store(buf);
    const BYTE expected[16] = {255, 15, 0, 0, 0x04, 0x03, 0x02, 0x01,
                               0xFE, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(buf[i], expected[i]) << "byte " << i;

    NeedlePoint back;
    back.Load(buf);
    EXPECT_EQ(back.kind, 255);
    EXPECT_EQ(back.code, 15);
    EXPECT_EQ(back.x, 0x01020304);
    EXPECT_EQ(back.y, -2);
    EXPECT_TRUE(back.IsEdited());
    EXPECT_FALSE(back.IsSelected());
    EXPECT_FALSE(back.IsPicked());
}

TEST(NeedlePointKinds, IgnoredPointAnswersNoToEveryKindTest) {
    NeedlePoint s(kPointStitch, 15);
    s.SetIgnored(1);
    EXPECT_FALSE(s.IsStitch());
    EXPECT_FALSE(s.IsStitchOrJump());
    EXPECT_FALSE(s.HasStitchCode());
    // The refused change returns 0 and leaves code 15 in place.
    EXPECT_EQ(s.SetStitchCode(4), 0);
    EXPECT_EQ(s.code, 15);
    NeedlePoint c = Code(4);
    c.SetIgnored(1);
    EXPECT_FALSE(c.IsFunctionCode(4));
    EXPECT_FALSE(c.IsColorChange());
    // 255 is the mark for no code, so it fails even when asked for by value.
    EXPECT_FALSE(NeedlePoint(kPointStitch, 255).HasStitchCode(255));
    EXPECT_TRUE(NeedlePoint(kPointStitch, 51).HasStitchCode(51));
}

TEST(FunctionCodeNames, ListsPerFamily) {
    CStringArray names;
    BYTE codes[30];
    std::fill(codes, codes + 30, 0x77);
    EXPECT_EQ(GetFunctionCodeNames(names, codes, 5, 1), 5);
    const BYTE first5[] = {1, 4, 30, 31, 32};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(codes[i], first5[i]);
    // The limit of 5 is also a write bound: later entries must still hold the 0x77 fill.
    for (int i = 5; i < 30; ++i) EXPECT_EQ(codes[i], 0x77) << i;
    EXPECT_EQ(names.GetSize(), 5);
    EXPECT_STREQ(names[0].c_str(), "空针");

    CStringArray both;
    EXPECT_EQ(GetFunctionCodeNames(both, codes, 20, -1), 20);
    // With -1 the two lists follow each other. The second starts at index 13, which is why code 1
    // appears twice in a row.
    const BYTE expected[20] = {4, 10, 3, 11, 12, 13, 14, 15, 16, 17, 8, 9, 1,
                               1, 4, 30, 31, 32, 33, 34};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(codes[i], expected[i]) << i;

    CStringArray none;
    // An unknown family returns 0 but still overwrites the ten entries with 255, clearing codes
    // left by the previous call.
    EXPECT_EQ(GetFunctionCodeNames(none, codes, 10, 2), 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(codes[i], 255);
    EXPECT_EQ(GetFunctionCodeNames(none, codes, 0, 0), 0);
}

TEST(FunctionCodeNames, NamesMadeFromTheSecondSequinDevice) {
    EXPECT_STREQ(GetFunctionCodeName(54, 0).c_str(), "开亮片(3)");
    EXPECT_STREQ(GetFunctionCodeName(81, 0).c_str(), "开亮片(A)");
    EXPECT_STREQ(GetFunctionCodeName(14, 1).c_str(), "关雕刀/关亮片");
    EXPECT_STREQ(GetFunctionCodeName(14, 0).c_str(), "关雕刀");
    EXPECT_STREQ(Code(54).GetName(0).c_str(), "开亮片(3)");
    EXPECT_STREQ(NeedlePoint(kPointStitch, 255).GetName(0).c_str(), "运针");
    EXPECT_STREQ(NeedlePoint(kPointStitch, 15).GetName(0).c_str(), "开亮片");
    EXPECT_STREQ(NeedlePoint(kPointJump, 255).GetName(0).c_str(), "跳针");
    EXPECT_TRUE(Code(120).GetName(0).IsEmpty());
}

TEST(MachineAcceptance, TableByMachineAndFormat) {
    struct Case {
        int kind, format, code, hidden;
    } cases[] = {
        {2, 2002, 120, 0}, {2, 2000, 120, 1}, {0, 2200, 120, 1}, {1, 2100, 120, 1},
        {2, 2002, 121, 0}, {2, 2002, 4, 1},   {0, 2211, 4, 1},   {0, 2200, 4, 0},
        {1, 2100, 15, 0},  {1, 2101, 15, 1},  {1, 2100, 52, 0},  {1, 2101, 52, 1},
        {1, 2108, 42, 0},  {0, 2200, 83, 0},  {0, 2201, 14, 0},  {0, 2201, 15, 1},
        {0, 2221, 9, 0},   {0, 2221, 8, 1},   {3, 2200, 4, 1},
    };
    for (const Case& c : cases) {
        OutputParams p = Machine(c.kind, c.format);
        // Machine kind, format and code decide together: code 4 is kept by kind 0 with format
        // 2200, but hidden with 2211 and hidden by kind 3 with 2200.
        EXPECT_EQ(Code(c.code).IsHiddenForMachine(&p), c.hidden)
            << c.kind << "/" << c.format << "/" << c.code;
    }
    OutputParams p = Machine(0, 2211);
    EXPECT_EQ(NeedlePoint(kPointStitch, 255).IsHiddenForMachine(&p), 0);
    // Without machine settings nothing is hidden.
    EXPECT_EQ(Code(4).IsHiddenForMachine(nullptr), 0);
}

TEST(MachineAcceptance, ArrangementPointsOnlyOnIrregularSchiffliFormats) {
    OutputParams p = Machine(1, 2100);
    p.schiffli.npList.bRegular = 0;
    NeedlePoint a(kPointArrangement, 3);
    // Both conditions are needed: changing only the format to 2101, or only bRegular to 1, hides
    // the point.
    EXPECT_EQ(a.IsHiddenForMachine(&p), 0);
    p.machine.nDataFormat = 2101;
    EXPECT_EQ(a.IsHiddenForMachine(&p), 1);
    p.machine.nDataFormat = 2100;
    p.schiffli.npList.bRegular = 1;
    EXPECT_EQ(a.IsHiddenForMachine(&p), 1);
}

TEST(NeedlePointPick, SelectionModes) {
    PointPickRequest req;
    req.boxHalfSize0 = 5;
    NeedlePoint p(kPointStitch, 255);
    p.x = 100, p.y = 100;
    // Mode 2 toggles on a hit. The query is off by 2 and 1, inside the half size of 5, so the
    // first call picks and the second unpicks.
    EXPECT_EQ(p.HitTest(102, 101, 2, nullptr, req), 1);
    EXPECT_EQ(p.HitTest(102, 101, 2, nullptr, req), 0);
    EXPECT_EQ(p.HitTest(500, 500, 2, nullptr, req), 0);
    p.SetPicked(1);
    // Mode 1 keeps an earlier pick despite the miss, whereas mode 0 below clears it.
    EXPECT_EQ(p.HitTest(900, 900, 1, nullptr, req), 1);
    // Misses are counted too, hence four after four calls.
    EXPECT_EQ(req.runningCount, 4);
    EXPECT_EQ(p.HitTest(900, 900, 0, nullptr, req), 0);
    EXPECT_FALSE(p.IsPicked());
}

TEST(NeedlePointPick, NearestSearchKeepsTheFirstAtEqualDistance) {
    PointPickRequest req;
    req.searchMode = 2;
    NeedlePoint pts[3];
    pts[0].x = 10;
    pts[1].x = 3;
    pts[2].x = -3;
    for (NeedlePoint& p : pts) EXPECT_EQ(p.HitTest(0, 0, 0, nullptr, req), 0);
    EXPECT_DOUBLE_EQ(req.nearestDistance, 3.0);
    // The index counts from 1, so 2 means pts[1]. The third point is also 3 away but does not
    // replace it.
    EXPECT_EQ(req.nearestIndex, 2);
}

}  // namespace test_file_stitch_needlepoint_test
