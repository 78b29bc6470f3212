// Stored forms of the print parameters and the process sheets: the bytes
// they write, what an older or damaged block does to them.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "platform/base/exceptions.h"
#include "print/printparams.h"
#include "tests/support/archivebytes.h"
#include "tests/support/printrecord.h"

namespace test_file_print_printparams_test {

namespace {

using testsupport::Bytes;

// Stores through the same helper as the profile tests, so both suites compare one stored form of
// the record.
Bytes StoreParams(CPrintParams& p) { return testsupport::StoredPrintParams(p); }

// Loads bytes into p; answers the archive exception's cause, -1 when none.
int LoadParams(const Bytes& b, CPrintParams& p, UINT* left = nullptr) {
    // Only an archive exception becomes a return value; an exception of another type passes
    // through and fails the calling test.
    try {
        // The byte count goes through a local first, so left is written only after a load that
        // ends without an exception. On failure the caller's start value stays.
        UINT rest = testsupport::LoadWith(b, [&](CArchive& ar) { p.Serialize(ar); });
        if (left) *left = rest;
    } catch (const CArchiveException& e) {
        return e.m_cause;
    }
    return -1;
}

// Copies with memcpy because strings of any length precede the ints in a record, so an int can sit
// at an unaligned offset. The caller must keep off + 4 within the block.
void PutInt(Bytes& b, size_t off, int v) { std::memcpy(b.data() + off, &v, 4); }
int IntAt(const Bytes& b, size_t off) {
    int v;
    std::memcpy(&v, b.data() + off, 4);
    return v;
}
void PutDouble(Bytes& b, size_t off, double v) { std::memcpy(b.data() + off, &v, 8); }

// An empty needle would count as found, so the needle has to hold at least one byte to prove
// something.
bool Contains(const Bytes& hay, const Bytes& needle) {
    return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

// Offset of group 8 (tp0_fColumn first) in a stored version-7 record.
size_t ColumnOffset(const Bytes& stored, const CPrintParams& p) {
    // version, 16 doubles, 4 ints, then the four face names and the rest.
    Bytes probe(8);
    // Looks for the column's own bit pattern, so p must be the record the bytes were stored from.
    // Starting at byte 4 + 16 * 8 = 132 skips the version and the leading doubles, one of which
    // could hold the same value. Without a match the result is the size of the block, which is no
    // usable offset.
    std::memcpy(probe.data(), &p.tp0_fColumn, 8);
    auto it = std::search(stored.begin() + 4 + 16 * 8, stored.end(), probe.begin(), probe.end());
    return static_cast<size_t>(it - stored.begin());
}

}  // namespace

// ---- golden bytes ----

TEST(PrintParamsStored, FirstItemGroupAndSheetStartAreTheKnownBytes) {
    CPrintParams p;
    const Bytes b = StoreParams(p);
    EXPECT_EQ(IntAt(b, 0), 7);
    // Item 0: selected, label and text "花样" in GBK, order 10.
    const Bytes item0 = {0x01, 0x00, 0x00, 0x00, 0x04, 0xBB, 0xA8, 0xD1, 0xF9,
                         0x04, 0xBB, 0xA8, 0xD1, 0xF9, 0x0A, 0x00, 0x00, 0x00};
    // Searches for the group instead of fixing its offset, because the face names stored before it
    // vary in length.
    EXPECT_TRUE(Contains(b, item0));

    ProcessSheetRecord sheet;
    const Bytes s = testsupport::StoreWith([&](CArchive& ar) { CPrintParams::SerializeSheet(ar, sheet); });
    // Split up, these 20 bytes are version 4, two empty strings of one length byte each, mask 2
    // with its text "上" (length 2, C9 CF), then mask 2 with its text "前" (length 2, C7 B0).
    const Bytes head = {0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
                        0x02, 0xC9, 0xCF, 0x02, 0x00, 0x00, 0x00, 0x02, 0xC7, 0xB0};
    // Ends the test on a short block, because the next check takes head.size() bytes from its
    // start.
    ASSERT_GE(s.size(), head.size());
    EXPECT_EQ(Bytes(s.begin(), s.begin() + static_cast<long>(head.size())), head);
}

TEST(PrintParamsStored, ReadsBackWhatItWrote) {
    CPrintParams p;
    testsupport::ChangeEveryGroup(p);
    CPrintParams back;
    // Starts at 99 so that the 0 checked below has to come from the loader: it read the record to
    // its end and left nothing over.
    UINT left = 99;
    ASSERT_EQ(LoadParams(StoreParams(p), back, &left), -1);
    EXPECT_EQ(left, 0u);
    // The picks reach from the first double to the last sheet of the list. A field read in the
    // wrong place shifts what follows it, so it shows up in one of the later checks too.
    EXPECT_EQ(back.nTop, 12.5);
    EXPECT_EQ(back.dLineWidth, 1.5);
    EXPECT_EQ(back.strTitleType, CString("宋体"));
    EXPECT_EQ(back.nTemplate, 1);
    EXPECT_EQ(back.tp0_nOrder[30], 27);
    EXPECT_EQ(back.strItemText[30], CString("批号A"));
    EXPECT_EQ(back.nSelectCount, 30);
    EXPECT_EQ(back.curSheet.tp2_sChgColor[15][5], CString("绿"));
    ASSERT_EQ(back.lstSheets.size(), 2u);
    EXPECT_EQ(back.lstSheets.back().tp2_sMode, CString("M2"));
}

// Each of the three values comes back as 0. The value 1 is kept, as ReadsBackWhatItWrote shows.
TEST(PrintParamsStored, StoredProcessSheetTemplateReadsAsDesignSheet) {
    for (int stored : {2, -1, 5}) {
        CPrintParams p;
        p.nTemplate = stored;
        CPrintParams back;
        ASSERT_EQ(LoadParams(StoreParams(p), back), -1);
        EXPECT_EQ(back.nTemplate, 0) << stored;
    }
}

// ---- damaged blocks ----

TEST(PrintParamsDamaged, UnknownVersionOrItemCountFailsAndChangesNothing) {
    CPrintParams p;
    Bytes b = StoreParams(p);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        int cause;
    } cases[] = {
        {"version 9", [](Bytes& x) { PutInt(x, 0, 9); }, CArchiveException::badVersion},
        {"version -1", [](Bytes& x) { PutInt(x, 0, -1); }, CArchiveException::badVersion},
        {"item count 36",
         [&](Bytes& x) {
             // nItemCount is the int just before item 0's group.
             const Bytes item0 = {0x01, 0x00, 0x00, 0x00, 0x04, 0xBB, 0xA8};
             // Seven bytes are enough to find item 0: its selected flag, the length 4 of its label
             // and the label's first character. The count is the int that ends where the match
             // begins, hence the step back by 4.
             auto it = std::search(x.begin(), x.end(), item0.begin(), item0.end());
             PutInt(x, static_cast<size_t>(it - x.begin()) - 4, 36);
         },
         CArchiveException::badCount},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so the cases do not add up.
        Bytes d = b;
        c.damage(d);
        CPrintParams target;
        // The stored record carries the default nTop of 15, so 33 survives only if nothing from
        // the damaged block was assigned to the target.
        target.nTop = 33.0;
        EXPECT_NE(LoadParams(d, target), -1) << c.what;
        EXPECT_EQ(target.nTop, 33.0) << c.what;
    }
}

// Cuts the record at each length from 0 to one byte short, so the end falls inside ints, doubles,
// strings and sheets in turn. The loader has to read the whole record before it changes the
// target, since even the last byte can be the one that is absent.
TEST(PrintParamsDamaged, EveryTruncationFailsAndChangesNothing) {
    CPrintParams p;
    // With one sheet in the list the cuts also pass through a list entry, not just the current
    // sheet.
    p.lstSheets.resize(1);
    const Bytes b = StoreParams(p);
    for (size_t n = 0; n < b.size(); ++n) {
        CPrintParams target;
        target.nTop = 33.0;
        target.curSheet.tp2_sMode = "keep";
        EXPECT_NE(LoadParams(Bytes(b.begin(), b.begin() + static_cast<long>(n)), target), -1) << n;
        // ASSERT ends the test at the first bad length; an early assignment in the loader would
        // otherwise be reported again for the lengths that follow.
        ASSERT_EQ(target.nTop, 33.0) << n;
        ASSERT_EQ(target.curSheet.tp2_sMode, CString("keep")) << n;
    }
}

TEST(PrintParamsDamaged, SheetCountsBeyondTheDataFailNegativeOnesAreEmpty) {
    CPrintParams p;
    p.lstSheets.resize(1);
    Bytes b = StoreParams(p);
    // The count is the int before the last stored sheet; a stored sheet
    // begins with its version word 4 and the order number's empty string.
    ProcessSheetRecord plain;
    const Bytes sheet = testsupport::StoreWith([&](CArchive& ar) { CPrintParams::SerializeSheet(ar, plain); });
    // The sheet list closes the record, and its one default sheet has the same bytes as plain.
    // Going back from the end by that sheet and 4 more bytes reaches the list's count. The
    // assertion below confirms the offset before anything is overwritten there.
    const size_t countAt = b.size() - sheet.size() - 4;
    ASSERT_EQ(IntAt(b, countAt), 1);

    Bytes huge = b;
    // 1 << 30 sheets cannot fit in the bytes that remain. The expected cause is badCount, so the
    // count itself has to be refused, before reading sheets runs out of data.
    PutInt(huge, countAt, 1 << 30);
    CPrintParams target;
    EXPECT_EQ(LoadParams(huge, target), CArchiveException::badCount);

    // The cut keeps the count and drops the sheet behind it. With -2 read as no sheets, the record
    // then ends exactly where the loader stops.
    Bytes negative(b.begin(), b.begin() + static_cast<long>(countAt) + 4);
    PutInt(negative, countAt, -2);
    CPrintParams back;
    // Three sheets in the target beforehand show that a negative count replaces the list with an
    // empty one and does not leave it alone.
    back.lstSheets.resize(3);
    ASSERT_EQ(LoadParams(negative, back), -1);
    EXPECT_TRUE(back.lstSheets.empty());
}

// The column is held between 1 and 10: 0 and minus infinity rise to 1, 15 falls to 10, 3 stays. A
// scale that is NaN, zero or negative becomes 1.0, and 2.5 stays.
TEST(PrintParamsDamaged, ColumnsAndScaleComeBackInRange) {
    struct Case {
        double column, scale, wantColumn, wantScale;
    } cases[] = {
        {0.0, std::numeric_limits<double>::quiet_NaN(), 1.0, 1.0},
        {15.0, -2.0, 10.0, 1.0},
        {3.0, 0.0, 3.0, 1.0},
        {-std::numeric_limits<double>::infinity(), 2.5, 1.0, 2.5},
    };
    for (const Case& c : cases) {
        CPrintParams p;
        Bytes b = StoreParams(p);
        const size_t at = ColumnOffset(b, p);
        PutDouble(b, at, c.column);
        // The scale is the double right behind the column, the order in which OldRecord writes
        // them too.
        PutDouble(b, at + 8, c.scale);
        CPrintParams back;
        // 7.0 is neither a stored value nor the fallback, so 1.0 in the result shows that a bad
        // scale is replaced by 1.0 and not by what the target held.
        back.tp0_fScale = 7.0;
        ASSERT_EQ(LoadParams(b, back), -1);
        EXPECT_EQ(back.tp0_fColumn, c.wantColumn) << c.column;
        EXPECT_EQ(back.tp0_fScale, c.wantScale) << c.scale;
    }
}

TEST(PrintParamsDefaults, DateItemIsTheLocalDate) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CPrintParams p;
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. Month and day get no
    // leading zero, so March gives 3 and not 03.
    const std::string want = std::to_string(local.tm_year + 1900) + "." + std::to_string(local.tm_mon + 1) + "." +
                             std::to_string(local.tm_mday);
    EXPECT_EQ(std::string(p.strItemText[21].c_str()), want);
}

// ---- older versions ----

namespace {

// A stored record of an older version, written field by field as that
// version laid it out; the sheet block only for versions 5 and 6.
Bytes OldRecord(int version, const CPrintParams& p) {
    // The version tests below have to match the loader's field by field: one field too many or too
    // few moves each read after it.
    return testsupport::StoreWith([&](CArchive& ar) {
        ar << version;
        // Fifteen doubles, not the sixteen of version 7: dLineWidth is left out, because versions
        // up to 6 do not store it.
        for (double d : {p.nTop, p.nBottom, p.nLeft, p.nRight, p.nPageHead, p.nPageFoot, p.nTitleSize,
                         p.nContentSize, p.nPageHeadSize, p.nPageFootSize, p.nTitleSpace, p.nContentSpace,
                         p.nPageHeadSpace, p.nPageFootSpace, p.nLineSpace})
            ar << d;
        for (int v : {p.nTitleTypeIndex, p.nContentTypeIndex, p.nPageHeadTypeIndex, p.nPageFootTypeIndex}) ar << v;
        for (const CString* s : {&p.strTitleType, &p.strContentType, &p.strPageHeadType, &p.strPageFootType})
            ar << *s;
        ar << p.nTitleAlign << p.nPageHeadAlign << p.nPageFootAlign;
        if (version >= 1) ar << p.bPageHeadImageFile << p.sPHImageFilePath;
        // The number of switches depends on the version: version 2 stores one, version 3 two,
        // version 4 and later four. Versions 0 and 1 pass all three tests and store none.
        if (version >= 4) ar << p.bNameSameAsFile << p.bChgColorSequence << p.bEmbStartCross << p.bEmbBoundRect;
        else if (version == 3) ar << p.bNameSameAsFile << p.bChgColorSequence;
        else if (version == 2) ar << p.bNameSameAsFile;
        ar << p.nTemplate;
        for (double d : {p.tp0_fColumn, p.tp0_fScale, p.tp0_fDraftXPos, p.tp0_fDraftYPos, p.tp0_fXPos, p.tp0_fYPos})
            ar << d;
        ar << p.rcDraft.left << p.rcDraft.top << p.rcDraft.right << p.rcDraft.bottom;
        ar << p.tp0_nScaleSelect << p.tp0_nXPosSelect << p.tp0_nYPosSelect << p.tp0_nRuler << p.tp0_nUnit
           << p.nItemCount;
        for (int i = 0; i < p.nItemCount; ++i)
            ar << p.tp0_bSelect[i] << p.strItemLabel[i] << p.strItemText[i] << p.tp0_nOrder[i];
        ar << p.tp0_nImgEdge << p.tp0_bSimulate << p.tp0_bStitchPoint << p.tp0_nRsType << p.tp0_bEmbStart;
        // SerializeSheet takes a non-const reference, as it serves loading too, so it works on a
        // copy. The sheet goes out in its current form with its own version word 4, which is
        // independent of the record's version.
        ProcessSheetRecord sheet = p.curSheet;
        if (version == 5) CPrintParams::SerializeSheet(ar, sheet);
        if (version == 6) {
            // Version 6 stores the sheet index along with the sheets, all through one call. It is
            // made on a copy because p is const here.
            CPrintParams copy = p;
            copy.SerializeSheets(ar);
        }
    });
}

// A stored sheet of version 0 or 1 in the old layout.
Bytes OldSheet(int version, int pos1, int pos2, std::vector<int> quantities) {
    return testsupport::StoreWith([&](CArchive& ar) {
        ar << version << CString("单1") << CString("型") << pos1 << CString("左") << pos2 << CString("后")
           << CString("");
        ar << 3.5 << 0 << CString("ext");
        // In the order the fields are loaded, 11 becomes tp2_iNeedle and the closing -1 becomes
        // tp2_iEVAThicknessIndex.
        for (int v : {0, 11, 0, 700, 0, 3, -1}) ar << v;
        ar << 1.5 << -1 << 2.5;
        for (int v : {0, 1, 0, 1}) ar << v;
        ar << CString("牌D") << CString("注");
        for (int i = 0; i < 8; ++i) ar << CString("白");
        // Quantities are ints in this layout and become texts on loading. The sheet has 8 slots,
        // so a shorter list is filled up with zeros.
        for (int i = 0; i < 8; ++i) ar << (i < static_cast<int>(quantities.size()) ? quantities[i] : 0);
        // Version 0 has 3 colour columns a row and version 1 has 6. Each cell holds row * 10 +
        // column, so row 15, column 5 reads "155" and a cell that lands in the wrong place can be
        // told from its neighbours.
        const int columns = version == 0 ? 3 : 6;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < columns; ++c) ar << CString(std::to_string(r * 10 + c));
        ar << CString("张") << 2 << CString("1/2");
    });
}

// start comes in by value and is loaded over, so a field the stored version lacks comes back with
// the value start had. Leftover bytes count as a failure, which catches a reader that stops too
// early.
ProcessSheetRecord LoadSheet(const Bytes& b, ProcessSheetRecord start = ProcessSheetRecord()) {
    UINT left = testsupport::LoadWith(b, [&](CArchive& ar) { CPrintParams::SerializeSheet(ar, start); });
    EXPECT_EQ(left, 0u);
    return start;
}

}  // namespace

TEST(PrintParamsOlder, FieldsAVersionLacksKeepTheirValues) {
    CPrintParams stored;
    stored.nTop = 21.0;
    stored.nTemplate = 1;
    stored.tp0_bEmbStart = 1;
    stored.bChgColorSequence = 0;
    stored.bEmbBoundRect = 0;
    stored.nTitleAlign = 1;
    stored.nPageHeadAlign = 0;
    stored.nPageFootAlign = 2;
    stored.bPageHeadImageFile = 1;
    stored.sPHImageFilePath = "/p.png";
    stored.curSheet.tp2_sMode = "五";
    // The same values are written in each layout from 0 to 6. bChgColorSequence shows the rule:
    // the target holds 1 and the record 0, so it stays 1 up to version 2, which lacks the field,
    // and turns 0 from version 3 on.
    for (int version = 0; version <= 6; ++version) {
        CPrintParams back;
        back.dLineWidth = 3.0;
        back.bChgColorSequence = 1;
        back.nSheetIndex = 4;
        UINT left = 99;
        ASSERT_EQ(LoadParams(OldRecord(version, stored), back, &left), -1) << version;
        EXPECT_EQ(left, 0u) << version;
        EXPECT_EQ(back.nTop, 21.0) << version;
        EXPECT_EQ(back.dLineWidth, 3.0) << version;
        EXPECT_EQ(back.nTemplate, 1) << version;
        EXPECT_EQ(back.nPageFootAlign, 2) << version;
        EXPECT_EQ(back.bPageHeadImageFile, version >= 1 ? 1 : 0) << version;
        EXPECT_EQ(back.bChgColorSequence, version >= 3 ? 0 : 1) << version;
        EXPECT_EQ(back.bEmbBoundRect, version >= 4 ? 0 : 1) << version;
        EXPECT_EQ(back.bEmbStartCross, version >= 4 ? 0 : 1) << version;
        EXPECT_EQ(back.curSheet.tp2_sMode, CString(version >= 5 ? "五" : "")) << version;
        // Only version 6 carries the index; the stored default 0 then replaces the 4 set above.
        EXPECT_EQ(back.nSheetIndex, version >= 6 ? 0 : 4) << version;
    }
}

TEST(PrintParamsOlder, OldSheetsConvertTheirChoicesAndQuantities) {
    const ProcessSheetRecord one = LoadSheet(OldSheet(1, 3, 5, {7, 0, -3, 12}));
    // The old layout stores a place as an index, and loading turns index n into the mask 1 << n: 3
    // becomes 8 and 5 becomes 32.
    EXPECT_EQ(one.tp2_iPos1, 8);
    EXPECT_EQ(one.tp2_iPos2, 32);
    EXPECT_EQ(one.tp2_sPos1, CString("左"));
    // A positive quantity becomes its decimal text, while 0 and -3 both become an empty one.
    EXPECT_EQ(one.tp2_sClothNum[0], CString("7"));
    EXPECT_EQ(one.tp2_sClothNum[1], CString(""));
    EXPECT_EQ(one.tp2_sClothNum[2], CString(""));
    EXPECT_EQ(one.tp2_sClothNum[3], CString("12"));
    EXPECT_EQ(one.tp2_iNeedle, 11);
    EXPECT_EQ(one.tp2_iEVAThicknessIndex, -1);
    EXPECT_EQ(one.tp2_bThreadB, 1);
    EXPECT_EQ(one.tp2_sChgColor[15][5], CString("155"));
    EXPECT_EQ(one.tp2_sDate, CString("1/2"));
    // What the old layout lacks stays.
    EXPECT_EQ(one.tp2_bBottomDist, 1);
    EXPECT_EQ(one.tp2_dPosDist[2], 2.0);

    // Index -1 stands for no choice and gives mask 0. Index 0 is a real choice and gives 1, so the
    // two remain distinct.
    const ProcessSheetRecord none = LoadSheet(OldSheet(1, -1, -1, {}));
    EXPECT_EQ(none.tp2_iPos1, 0);
    EXPECT_EQ(none.tp2_iPos2, 0);
    EXPECT_EQ(LoadSheet(OldSheet(1, 0, 2, {})).tp2_iPos1, 1);

    ProcessSheetRecord start;
    // The colour table does not follow the rule that missing fields stay. Version 0 stores columns
    // 0 to 2, and the cells checked behind them are empty after loading, even the one filled here.
    start.tp2_sChgColor[4][4] = "旧";
    const ProcessSheetRecord zero = LoadSheet(OldSheet(0, 1, 1, {}), start);
    EXPECT_EQ(zero.tp2_sChgColor[4][2], CString("42"));
    EXPECT_EQ(zero.tp2_sChgColor[4][3], CString(""));
    EXPECT_EQ(zero.tp2_sChgColor[4][4], CString(""));
}

// Makes the older forms by cutting up a version-4 sheet. The offsets hold only while the texts
// before each cut keep their lengths, so a changed default text would move them.
TEST(PrintParamsOlder, SheetVersionsTwoAndThreeLeaveTheLaterFields) {
    ProcessSheetRecord full;
    full.tp2_sPosNoteC = "C";
    full.tp2_bPosNoteB = 1;
    full.tp2_sNameExt = "ext";
    const Bytes v4 = testsupport::StoreWith([&](CArchive& ar) { CPrintParams::SerializeSheet(ar, full); });
    // Cut the version-4 groups out to make the older forms: after the
    // picture path (version, 2 empty strings, int, "上", int, "前", "") come
    // the switch, the distance, 4 pairs, the note switch and note.
    const size_t afterPath = 4 + 1 + 1 + 4 + 3 + 4 + 3 + 1;
    // afterPath is 21. Version 3 keeps bytes 0 to 20, skips the 4-byte switch and takes the 8-byte
    // distance at 25 to 32.
    Bytes v3(v4.begin(), v4.begin() + static_cast<long>(afterPath));
    v3.insert(v3.end(), v4.begin() + static_cast<long>(afterPath + 4), v4.begin() + static_cast<long>(afterPath + 12));
    // 21 + 4 + 8 + 48 + 4 + 1 = 86: behind the distance lie four pairs of an int and a double, 12
    // bytes each, then the note switch and the single length byte of an empty note.
    const size_t notes = afterPath + 4 + 8 + 4 * 12 + 4 + 1;
    v3.insert(v3.end(), v4.begin() + static_cast<long>(notes), v4.end());
    // The loader chooses the layout by this word; left at 4, it would read the cut bytes with the
    // version-4 fields.
    PutInt(v3, 0, 3);
    ProcessSheetRecord start;
    // The stored sheet had this switch at its default 1, so a 0 in the result must be the value
    // set here.
    start.tp2_bBottomDist = 0;
    start.tp2_sPosDistNote = "keep";
    const ProcessSheetRecord three = LoadSheet(v3, start);
    EXPECT_EQ(three.tp2_bBottomDist, 0);
    EXPECT_EQ(three.tp2_sPosDistNote, CString("keep"));
    EXPECT_EQ(three.tp2_sPosNoteC, CString("C"));
    EXPECT_EQ(three.tp2_sNameExt, CString("ext"));

    // Version 2 also lacks note switches B and C and note C's text.
    Bytes v2(v3.begin(), v3.begin() + static_cast<long>(afterPath + 8 + 4));
    // The first part ends at byte 33, behind the distance and note switch A. Switches B and C take
    // 8 bytes and the text "C" with its length byte 2, so copying resumes at 43.
    v2.insert(v2.end(), v3.begin() + static_cast<long>(afterPath + 8 + 4 + 8 + 2), v3.end());
    PutInt(v2, 0, 2);
    start.tp2_sPosNoteC = "old";
    const ProcessSheetRecord two = LoadSheet(v2, start);
    EXPECT_EQ(two.tp2_sPosNoteC, CString("old"));
    // The sheet that was stored had this switch on; 0 is the start value, kept because version 2
    // does not hold it.
    EXPECT_EQ(two.tp2_bPosNoteB, 0);
    EXPECT_EQ(two.tp2_sNameExt, CString("ext"));
}

// ---- texts and colour lines ----

TEST(PrintTexts, MasksDatesAndFaces) {
    // Set bits name choices, and the names are joined with a slash: 6 is bits 1 and 2, "上/下". Bit
    // 0 gives "自定义" only when it stands alone, so 3 reads the same as 2. A mask of 0 or one
    // without a named bit, such as 0x100, gives an empty text.
    struct MaskCase {
        void (*format)(int, CString&);
        int mask;
        const char* want;
    } masks[] = {
        {FormatPos1Mask, 0x30, "右/已滚边"}, {FormatPos2Mask, 0x82, "前/墙"}, {FormatPos1Mask, 2, "上"},
        {FormatPos1Mask, 6, "上/下"},        {FormatPos1Mask, 3, "上"},       {FormatPos1Mask, 1, "自定义"},
        {FormatPos1Mask, 0, ""},             {FormatPos2Mask, 0x100, ""},
    };
    for (const MaskCase& c : masks) {
        // The leftover text proves that a formatter replaces its output even when no name applies.
        CString text = "stale";
        c.format(c.mask, text);
        EXPECT_EQ(text, CString(c.want)) << c.mask;
    }
    EXPECT_EQ(FormatDateByIndex(-1), CString());
    EXPECT_EQ(FormatDateByIndex(4), CString());
    EXPECT_EQ(FormatDateByIndex(0).GetLength(), 5);

    // A face found behind entry 0 is kept. Otherwise the first family behind entry 0 without a
    // leading "@" is taken, so "Z" with A, @B, C gives C at 2. Being entry 0 does not count as
    // found: "@V" gives way to D. If no such family exists, the face stays and the index is 0.
    struct FaceCase {
        const char* face;
        std::vector<CString> families;
        const char* want;
        int index;
    } faces[] = {
        {"Z", {"A", "@B", "C"}, "C", 2},
        {"@V", {"@V", "D"}, "D", 1},
        {"@V", {"@V", "@W"}, "@V", 0},
        {"X", {"P", "Q"}, "Q", 1},
        {"Q", {"P", "Q"}, "Q", 1},
        {"N", {}, "N", 0},
    };
    for (const FaceCase& c : faces) {
        CString face = c.face;
        EXPECT_EQ(CPrintParams::ResolveFontFace(face, c.families), c.index) << c.face;
        EXPECT_EQ(face, CString(c.want)) << c.face;
    }
}

TEST(PrintColours, StopsMergeByNeighbouringColourAndEmptyOnesDrop) {
    std::list<PrintColorEntry> stops;
    // Only neighbours merge: 3, 3, 3, 5, 3 gives three entries, the first with 3 * 10 stitches and
    // 3 * 2.5 length. nExtra is taken over and not added up. The two stops that follow are dropped
    // in both modes, one for having no stitches and one for having no length.
    for (int colour : {3, 3, 3, 5, 3}) stops.push_back({colour, 10, 2.5, 255, 7});
    stops.push_back({8, 0, 4.0, 255, 0});
    stops.push_back({9, 4, 0.0, 255, 0});
    CPrintParams p;
    p.CopyPrintColors(stops, TRUE);
    ASSERT_EQ(p.nPrintColorCount, 3);
    EXPECT_EQ(p.lstPrintColor.front().nStitches, 30);
    EXPECT_EQ(p.lstPrintColor.front().dLength, 7.5);
    EXPECT_EQ(p.lstPrintColor.front().nExtra, 7);
    p.CopyPrintColors(stops, FALSE);
    EXPECT_EQ(p.nPrintColorCount, 5);

    // Both arrays are indexed by colour number, so the entry at 4 comes back as colour 4.
    double lengths[100] = {};
    int stitches[100] = {};
    lengths[4] = 9.0;
    stitches[4] = 3;
    stitches[6] = 5;  // no length: dropped
    p.BuildPrintColors(lengths, stitches);
    ASSERT_EQ(p.nPrintColorCount, 1);
    int colour = 0, st = 0, code = 0;
    double length = 0;
    EXPECT_TRUE(p.GetPrintColor(0, colour, length, st, code));
    EXPECT_EQ(colour, 4);
    EXPECT_EQ(code, 255);
    // Past the end the call answers FALSE but still writes its output: colour is 1 now and no
    // longer 4.
    EXPECT_FALSE(p.GetPrintColor(1, colour, length, st, code));
    EXPECT_EQ(colour, 1);
    // Without a length array the list is emptied, and the entry from the call before does not
    // remain.
    p.BuildPrintColors(nullptr, stitches);
    EXPECT_EQ(p.nPrintColorCount, 0);
}

TEST(PrintColours, ColourLineNamesNumberLengthAndStitches) {
    CPrintParams p;
    p.tp0_nUnit = 1;
    p.CopyPrintColors({{99, 57, 1234.0, 255, 0}, {4, 1, 1.0, 255, 0}, {11, 1, 1.0, 255, 0}}, FALSE);
    int range[2] = {-1, -1};
    int colour = -1;
    // The printed number is the colour plus one with at least two digits: 99 gives #100 and 4
    // gives #05. In this unit the length 1234 is divided by 100 and shown with three decimals.
    // range covers the digits behind the "#", and colour receives the number before the addition.
    EXPECT_EQ(p.GetItemText(16, 0, range, &colour), CString("#100: 12.340(57s)"));
    EXPECT_EQ(range[0], 1);
    EXPECT_EQ(range[1], 3);
    EXPECT_EQ(colour, 99);
    EXPECT_EQ(std::string(p.GetItemText(16, 1, range, nullptr).c_str()).substr(0, 3), "#05");
    EXPECT_EQ(range[1], 2);
    EXPECT_EQ(std::string(p.GetItemText(16, 2, range, nullptr).c_str()).substr(0, 3), "#12");
    // An index behind the last colour gives an empty text, which also marks the end when stepping
    // through the lines.
    EXPECT_EQ(p.GetItemText(16, 3, range, nullptr), CString());
    EXPECT_EQ(p.GetItemText(0, 0, nullptr, nullptr), CString());
    EXPECT_EQ(p.GetItemText(1, 0, nullptr, nullptr), p.strItemText[1]);
    p.tp0_fScale = 1.5;
    EXPECT_EQ(p.GetItemText(9, 0, nullptr, nullptr), p.strItemLabel[9] + ": 1.50");
    EXPECT_EQ(p.GetItemText(13, 0, nullptr, nullptr), p.strItemLabel[13] + ": " + p.strItemText[13]);
    EXPECT_EQ(p.CountOrderedItems(), 26);
}

// ---- process-sheet files ----

TEST(ProcessSheetFile, SavedSheetsLoadBackAndDamagedFilesChangeNothing) {
    const std::string dir = ::testing::TempDir();
    // The process id in the name keeps test processes that run at the same time from sharing a
    // file.
    const std::string path = dir + "/sheets_" + std::to_string(::getpid()) + ".TGD";
    CPrintParams p;
    p.curSheet.tp2_sOrderSampleNum = "订单7";
    p.nSheetIndex = 1;
    p.lstSheets.resize(2);
    p.lstSheets.front().tp2_sMode = "一";
    p.lstSheets.back().tp2_sMode = "二";
    ASSERT_TRUE(p.SaveSheetFile(path.c_str()));
    CPrintParams back;
    ASSERT_TRUE(back.LoadSheetFile(path.c_str()));
    // Comparing serialized bytes covers each stored sheet field at once and needs no comparison
    // operator on the records.
    const auto block = [](CPrintParams& x) { return testsupport::StoreWith([&](CArchive& ar) { x.SerializeSheets(ar); }); };
    EXPECT_EQ(block(back), block(p));

    Bytes file;
    {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        int ch;
        while ((ch = std::fgetc(f)) != EOF) file.push_back(static_cast<BYTE>(ch));
        std::fclose(f);
    }
    // Opening with "wb" empties the file first, so a short block leaves nothing of a longer one
    // behind.
    const auto write = [&](const Bytes& b) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
    };
    std::vector<Bytes> bad;
    Bytes v2 = file;
    // Overwrites the int at offset 21. Of the cuts below, 20 ends before this int and 24 inside
    // it, lacking its last byte; the others are an empty file, 30 bytes and one byte short of the
    // whole.
    PutInt(v2, 21, 2);
    bad.push_back(v2);
    Bytes tag = file;
    tag[0] = 'X';
    bad.push_back(tag);
    for (size_t n : {size_t(0), size_t(20), size_t(24), size_t(30), file.size() - 1})
        bad.emplace_back(file.begin(), file.begin() + static_cast<long>(n));
    for (const Bytes& b : bad) {
        write(b);
        CPrintParams target;
        // Both markers must outlast a failed load, so LoadSheetFile may change the record only
        // once the file has been read in full.
        target.curSheet.tp2_sMode = "keep";
        target.nSheetIndex = 3;
        EXPECT_FALSE(target.LoadSheetFile(path.c_str())) << b.size();
        EXPECT_EQ(target.curSheet.tp2_sMode, CString("keep"));
        EXPECT_EQ(target.nSheetIndex, 3);
    }
    std::remove(path.c_str());
    CPrintParams none;
    EXPECT_FALSE(none.LoadSheetFile((dir + "/missing.TGD").c_str()));
}

}  // namespace test_file_print_printparams_test
