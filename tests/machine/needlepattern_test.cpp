/*
 * Checks needle patterns, which are bitmaps of 1008 needles with a repeat length, a name and two
 * code bytes behind the bits. Patterns are built from codes, presets, binary needle records and
 * text tables, then read back needle by needle. The list tests go on to code assignment and to the
 * working copy made for an output format. Needle positions count from 0 in the bitmap but from 1
 * in names.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "machine/needlepattern.h"

namespace test_file_machine_needlepattern_test {

namespace {

std::vector<int> ActiveNeedles(const NeedlePattern& p, int upTo) {
    std::vector<int> v;
    for (int d = 0; d < upTo; ++d)
        if (TestNeedle(p, d)) v.push_back(d);
    return v;
}

TEST(NeedlePattern, PatternsFromCodes) {
    struct Case {
        int code;
        const char* name;
        int ratio;
        std::vector<int> first;  // active needles below 30
        int codeByte;
    } cases[] = {
        {5, "12/4_2", 3, {1, 4, 7, 10, 13, 16, 19, 22, 25, 28}, 5},
        {99, "56/4_8", 14, {7, 21}, 99},
        {1, "4/4_1", 1, {}, 1},
        {0, "0/4_0", 0, {}, 0},
        {100, "4/4", 1, {}, 0xFF},
    };
    // The name is four times the repeat, then the needle. Codes 4 to 6 share the repeat of 3, so 5
    // is its second needle: 12/4_2, active at 1, 4, 7 and on. Code 100 is past the table and gives
    // the plain 4/4 with 0xFF as its code byte.
    for (const Case& c : cases) {
        NeedlePattern p;
        MakePatternFromCode(p, c.code);
        EXPECT_EQ(p.sName, c.name) << c.code;
        EXPECT_EQ(p.nRatio, c.ratio) << c.code;
        EXPECT_EQ(p.ID[126], c.codeByte) << c.code;
        // An empty list means the needles are not compared here; codes 0 and 1 are checked over
        // the full width below.
        if (!c.first.empty()) {
            EXPECT_EQ(ActiveNeedles(p, 30), c.first) << c.code;
        }
    }
    NeedlePattern p;
    MakePatternFromCode(p, 5);
    EXPECT_TRUE(TestNeedle(p, 1006));  // 1006 = 3 * 335 + 1
    EXPECT_FALSE(TestNeedle(p, 1008));
    MakePatternFromCode(p, 0);
    EXPECT_TRUE(ActiveNeedles(p, 1008).empty());
    MakePatternFromCode(p, 1);
    EXPECT_EQ(ActiveNeedles(p, 1008).size(), 1008u);
}

TEST(NeedlePattern, RepeatKeepsTheCodeBytes) {
    NeedlePattern p;
    p.nRatio = 30;
    RepeatPattern(p);
    // A repeat longer than 24 is cut to 24.
    EXPECT_EQ(p.nRatio, 24);

    NeedlePattern q;
    q.nRatio = 3;
    q.ID[126] = 0x11;
    q.ID[127] = 0x22;
    SetNeedle(q, 0, 1);
    SetNeedle(q, 2, 1);
    EXPECT_EQ(RepeatPattern(q), 1);
    std::vector<int> want;
    // The first three bits are copied along the whole width: 0 and 2, then 3 and 5, up to 1005 and
    // 1007.
    for (int b = 0; b < 1008; b += 3) {
        want.push_back(b);
        if (b + 2 < 1008) want.push_back(b + 2);
    }
    EXPECT_EQ(ActiveNeedles(q, 1008), want);
    EXPECT_EQ(q.ID[126], 0x11);
    EXPECT_EQ(q.ID[127], 0x22);
    // Bit 1008 would be the first bit of byte 126, so accepting it would damage the code byte.
    EXPECT_EQ(SetNeedle(q, 1008, 1), 0);
    EXPECT_EQ(SetNeedle(q, -1, 1), 0);
    // The count covers one repeat, not the 672 bits set over the full width.
    EXPECT_EQ(CountActiveNeedles(q), 2);
    CString text;
    EXPECT_EQ(FormatActiveNeedles(q, text), 3);
    EXPECT_EQ(text, "1,3");
}

TEST(NeedlePattern, NeedleFileRecords) {
    BYTE records[2][128] = {};
    // Byte 1 is the repeat and the bits start in byte 2: 0x05 sets needles 1 and 3 of 3. Such a
    // pattern gets 0xFF as its code byte.
    records[0][1] = 3;
    records[0][2] = 0x05;
    records[1][1] = 2;
    records[1][2] = 0x02;
    NeedlePatternList list;
    list.LoadNeedleFileRecords(records, 2);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.patterns[0].sName, "12/4_1,3");
    EXPECT_EQ(list.patterns[0].nRatio, 3);
    EXPECT_EQ(list.patterns[0].ID[126], 0xFF);
    EXPECT_EQ(list.patterns[1].sName, "8/4_2");
}

TEST(NeedlePattern, NeedleTextTable) {
    // There is one row per code, so index 4 is code 5. The first 896 columns are needles and the
    // name follows them, with its blanks trimmed on loading. A word of -1 marks a row as unused.
    std::vector<std::string> rows(99, std::string(946, ' '));
    std::vector<int> words(99, -1);
    rows[4][0] = '|';
    rows[4][2] = '|';
    rows[4].replace(896, 9, "  pat 5  ");
    words[4] = 0;
    std::vector<const char*> texts;
    // These pointers refer into rows, which must not change until the table is loaded.
    for (const std::string& r : rows) texts.push_back(r.c_str());
    NeedlePatternList list;
    list.LoadNeedleTextTable(texts.data(), words.data());
    ASSERT_EQ(list.GetCount(), 1);
    const NeedlePattern& p = list.patterns[0];
    EXPECT_EQ(p.sName, "pat 5");
    EXPECT_EQ(p.nRatio, 3);  // code 5 is a repeat of 3
    EXPECT_EQ(p.ID[126], 5);
    EXPECT_EQ(ActiveNeedles(p, 4), (std::vector<int>{0, 2}));
    EXPECT_TRUE(TestNeedle(p, 896));  // the tail takes the state of needle 0
    EXPECT_TRUE(TestNeedle(p, 1007));
    EXPECT_FALSE(TestNeedle(p, 895));
}

TEST(NeedlePattern, CodesAndWorkingCopy) {
    NeedlePatternList list;
    NeedlePattern p;
    p.nRatio = 2;
    SetNeedle(p, 0, 1);
    p.ID[126] = 200;
    list.patterns = {p, p};
    std::vector<int> codes;
    EXPECT_EQ(list.ComputeCodes(0, codes), 1);
    // Both patterns are needle 1 of a repeat of 2, which is code 2. The first takes it and the
    // duplicate gets the next one, 3, while the stored 200 is not kept.
    EXPECT_EQ(codes, (std::vector<int>{2, 3}));
    list.AssignMissingCodes();
    EXPECT_EQ(list.patterns[1].ID[126], 3);

    NeedlePatternList empty, copy;
    EXPECT_EQ(empty.ComputeCodes(0, codes), 0);
    // An empty source still yields one entry, a pattern named Null with a repeat of 1.
    EXPECT_EQ(BuildWorkingCopy(empty, copy, 2100), 1);
    ASSERT_EQ(copy.GetCount(), 1);
    EXPECT_EQ(copy.patterns[0].sName, "Null");
    EXPECT_EQ(copy.patterns[0].nRatio, 1);

    NeedlePattern wide;
    MakePatternFromCode(wide, 99);
    // From here on the list called empty holds one pattern.
    empty.patterns = {wide};
    // One pattern with a repeat of 14 is spread over 14 entries, starting with a plain 4/4.
    EXPECT_EQ(BuildWorkingCopy(empty, copy, 2104), 14);
    EXPECT_EQ(copy.patterns[0].sName, "4/4");
    // Format 2105 rebuilds every pattern from its code byte.
    NeedlePattern coded;
    MakeDefaultPattern(coded);
    coded.ID[126] = 3;
    empty.patterns = {coded};
    // Code 3 is needle 2 of a repeat of 2, so two entries result and the coded pattern sits at
    // index 1. The default bits it was given are gone.
    EXPECT_EQ(BuildWorkingCopy(empty, copy, 2105), 2);
    EXPECT_EQ(copy.patterns[0].sName, "4/4_1");
    EXPECT_EQ(copy.patterns[1].sName, "8/4_2");
    EXPECT_EQ(ActiveNeedles(copy.patterns[1], 6), (std::vector<int>{1, 3, 5}));
}

TEST(NeedlePattern, PresetsAndHead) {
    NeedlePattern p;
    EXPECT_EQ(MakePresetPattern(p, 8), 1);
    EXPECT_EQ(p.sName, "16/4");
    EXPECT_EQ(ActiveNeedles(p, 12), (std::vector<int>{2, 6, 10}));
    // A preset past the end reports 0 but still leaves a usable 4/4 in the pattern.
    EXPECT_EQ(MakePresetPattern(p, 10), 0);
    EXPECT_EQ(p.sName, "4/4");
    EXPECT_EQ(GetPresetNeedle(10), -1);
    EXPECT_EQ(GetPresetRepeat(0), 1);
    EXPECT_EQ(GetPresetRepeat(5), 3);

    NeedlePatternList list;
    EXPECT_EQ(list.EnsureEmptyHead(1, 1), 0);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.patterns[0].sName, "Null");
    // The second call finds the head in place, returns 1 and adds nothing, so repeated calls do
    // not grow the list.
    EXPECT_EQ(list.EnsureEmptyHead(1, 1), 1);
    EXPECT_EQ(list.GetCount(), 1);
}

}  // namespace

}  // namespace test_file_machine_needlepattern_test
