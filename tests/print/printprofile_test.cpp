// The print parameters in the program profile and in named set files, and
// the copies the print sheets take of them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/viewsettings.h"
#include "foundation/devsettings.h"
#include "platform/base/profile.h"
#include "platform/win/winapp.h"
#include "print/printparams.h"
#include "shell/mainframe.h"
#include "tests/support/printrecord.h"
#include "tests/support/tempprofile.h"

namespace test_file_print_printprofile_test {

namespace {

using Entries = std::vector<std::pair<CString, CString>>;

// Keeps the order and any repeated key, so comparing two lists also checks where each key stands.
std::vector<std::string> Keys(const Entries& entries) {
    std::vector<std::string> keys;
    for (const auto& e : entries) keys.emplace_back(e.first.c_str());
    return keys;
}

// The keys of the print section as a stored profile lists them.
std::vector<std::string> PrintKeys(int items) {
    std::vector<std::string> k = {
        "nTop", "nBottom", "nLeft", "nRight", "nPageHead", "nPageFoot", "nTitleSize", "nContentSize",
        "nPageHeadSize", "nPageFootSize", "nTitleSpace", "nContentSpace", "nPageHeadSpace", "nPageFootSpace",
        "nLineSpace", "dLineWidth", "strTitleType", "strContentType", "strPageHeadType", "strPageFootType",
        "nTitleAlign", "nPageHeadAlign", "nPageFootAlign", "bPageHeadImageFile", "sPHImageFilePath",
        "bNameSameAsFile", "bChgColorSequence", "bEmbStartCross", "bEmbBoundRect", "nTemplate", "tp0_fColumn",
        "tp0_fScale", "tp0_fDraftXPos", "tp0_fDraftYPos", "tp0_fXPos", "tp0_fYPos", "tp0_nScaleSelect",
        "tp0_nXPosSelect", "tp0_nYPosSelect", "tp0_nRuler", "tp0_nUnit", "PRINT_ITEM_TITLE",
        "PRINT_ITEM_PAGEHEAD", "PRINT_ITEM_PAGEFOOT", "PRINT_ITEM_POSNAME", "PRINT_ITEM_TEL", "PRINT_ITEM_NAME",
        "PRINT_ITEM_ADDRESS", "PRINT_ITEM_DISK", "PRINT_ITEM_DESIGNER", "PRINT_ITEM_CLIENT",
        "PRINT_ITEM_COMPANY"};
    // The numbered user texts count from 1, while the item indexes in the next loop count from 0.
    for (int i = 1; i <= 6; ++i) k.push_back("PRINT_ITEM_USERDEF_" + std::to_string(i));
    // Select and order keys alternate item by item. Writing all of one kind first would give the
    // same set of keys but fail the comparison.
    for (int i = 0; i < items; ++i) {
        k.push_back("tp0_bSelect[" + std::to_string(i) + "]");
        k.push_back("tp0_nOrder[" + std::to_string(i) + "]");
    }
    for (const char* key : {"tp0_nImgEdge", "tp0_bSimulate", "tp0_bStitchPoint", "tp0_nRsType", "tp0_bEmbStart"})
        k.push_back(key);
    return k;
}

// The sheet's keys in the order they follow the print keys within the same section. The colour
// table is listed row by row, 16 * 6 = 96 keys.
std::vector<std::string> SheetKeys() {
    std::vector<std::string> k = {"tp2_sOrderSampleNum", "tp2_sMode",      "tp2_iPos1",       "tp2_sPos1",
                                  "tp2_iPos2",           "tp2_sPos2",      "tp2_sPosImageFilePath",
                                  "tp2_bBottomDist",     "tp2_dBottomDist"};
    for (int i = 0; i < 4; ++i) {
        k.push_back("tp2_bPosDist[" + std::to_string(i) + "]");
        k.push_back("tp2_dPosDist[" + std::to_string(i) + "]");
    }
    for (const char* key :
         {"tp2_bPosDistNote", "tp2_sPosDistNote", "tp2_bPosNoteA", "tp2_bPosNoteB", "tp2_bPosNoteC", "tp2_sPosNoteC",
          "tp2_sNameExt", "tp2_iNeedleIndex", "tp2_iNeedle", "tp2_iSpeedIndex", "tp2_iSpeed", "tp2_iSwingIndex",
          "tp2_iSwing", "tp2_iEVAThicknessIndex", "tp2_dEVAThickness", "tp2_iChenilleHeightIndex",
          "tp2_dChenilleHeight", "tp2_bThreadA", "tp2_bThreadB", "tp2_bThreadC", "tp2_bThreadD", "tp2_sThreadD",
          "tp2_bPatternNoteA", "tp2_bPatternNoteB", "tp2_bPatternNoteC", "tp2_sPatternNoteD"})
        k.push_back(key);
    for (int i = 0; i < 8; ++i) k.push_back("tp2_sClothColor[" + std::to_string(i) + "]");
    for (int i = 0; i < 8; ++i) k.push_back("tp2_sClothNum[" + std::to_string(i) + "]");
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 6; ++c) k.push_back("tp2_sChgColor[" + std::to_string(r) + "][" + std::to_string(c) + "]");
    for (const char* key : {"tp2_sOperatorName", "tp2_iDateIndex", "tp2_sDate"}) k.push_back(key);
    return k;
}

// Adds to the temporary profile a path for a named set file and small helpers on the print
// section. g_ioSettings is a global that saving writes out and tests change, so it is kept aside
// and put back for the next test.
class PrintProfileTest : public TempProfileTest {
protected:
    void SetUp() override {
        // The base has to run first, because set is built from its dir.
        TempProfileTest::SetUp();
        keptIo = g_ioSettings;
        set = (dir / "集A.ini").string();
    }
    void TearDown() override {
        g_ioSettings = keptIo;
        TempProfileTest::TearDown();
    }
    // Without a file the program profile is meant. A failed ASSERT here leaves only this helper;
    // the test that called it runs on.
    void Put(const char* key, const char* value, const char* file = nullptr) {
        ASSERT_TRUE(WritePrivateProfileString("PRINT_PARA_DEFAULT", key, value, file ? file : path.c_str()));
    }
    std::string Get(const char* key, const char* file = nullptr) {
        return GetPrivateProfileString("PRINT_PARA_DEFAULT", key, "<none>", file ? file : path.c_str()).c_str();
    }

    IoSettings keptIo;
    std::string set;
};

// A main frame whose installed families the test chooses.
class FacesTest : public PrintProfileTest {
protected:
    void SetUp() override {
        PrintProfileTest::SetUp();
        // Records constructed from here on look up their faces in this frame's families.
        winApp.m_pMainWnd = &frame;
    }
    void TearDown() override {
        // The pointer is cleared while frame still exists, so nothing can reach the frame through
        // it once the fixture is destroyed.
        winApp.m_pMainWnd = nullptr;
        PrintProfileTest::TearDown();
    }
    CWinApp winApp;
    CMainFrame frame;
};

}  // namespace

TEST_F(PrintProfileTest, SavedKeysFollowTheTableAndEndWithTheFileSwitches) {
    // These two come from the global settings and not from the record, and they are saved to a
    // section of their own.
    g_ioSettings.iLoadTVGYD = 1;
    g_ioSettings.iSaveTVGYD = 2;
    CPrintParams p;
    p.SaveToProfile(app);
    std::vector<std::string> want = PrintKeys(CPrintParams::kItems);
    // A section lists its keys in file order, so the whole sequence is compared: the print keys
    // first, then the sheet keys.
    for (const std::string& k : SheetKeys()) want.push_back(k);
    EXPECT_EQ(Keys(GetPrivateProfileSection("PRINT_PARA_DEFAULT", path.c_str())), want);
    const Entries io = GetPrivateProfileSection("SYSPARA_IO", path.c_str());
    ASSERT_EQ(io.size(), 2u);
    EXPECT_EQ(io[0], std::make_pair(CString("iLoadTVGYD"), CString("1")));
    EXPECT_EQ(io[1], std::make_pair(CString("iSaveTVGYD"), CString("2")));
    // Doubles are written with six decimals, whole numbers without any.
    EXPECT_EQ(Get("nTop"), "15.000000");
    EXPECT_EQ(Get("tp0_nOrder[0]"), "10");
    EXPECT_EQ(Get("tp2_sPos1"), "上");
}

TEST_F(PrintProfileTest, WhatIsSavedLoadsBackIntoAFreshRecord) {
    CPrintParams p;
    testsupport::ChangeEveryGroup(p);
    // The profile keeps no sheet list.
    p.nSheetIndex = 0;
    p.lstSheets.clear();
    // 0.25 and 4.5 are exact with six decimals, so the text form loses nothing and the byte
    // comparison at the end can hold.
    p.tp0_fScale = 0.25;
    p.strItemText[18] = "0571-1234";
    p.curSheet.tp2_dPosDist[3] = 4.5;
    p.SaveToProfile(app);
    CPrintParams back;
    back.LoadFromProfile(app);
    // No key exists for this count, so loading has to work it out from the tp0_bSelect values.
    EXPECT_EQ(back.nSelectCount, 30);
    // Compares the stored form of both records, which covers the fields that are not checked by
    // name.
    EXPECT_EQ(testsupport::StoredPrintParams(back), testsupport::StoredPrintParams(p));
}

TEST_F(PrintProfileTest, LoadKeepsWhatIsMissingOrEmptyAndBoundsTheRest) {
    // Each case writes one key to an otherwise empty profile. Out-of-range numbers end as they do
    // in a stored record: template 7 or 2 becomes 0, column 15 becomes 10 and scale -3 becomes 1.
    // An empty text counts as missing and keeps the old one, and clearing item 2 lowers the select
    // count to 28.
    struct Case {
        const char* key;
        const char* text;
        std::function<bool(const CPrintParams&)> holds;
    } cases[] = {
        {"nTemplate", "7", [](const CPrintParams& p) { return p.nTemplate == 0; }},
        {"nTemplate", "2", [](const CPrintParams& p) { return p.nTemplate == 0; }},
        {"nTemplate", "1", [](const CPrintParams& p) { return p.nTemplate == 1; }},
        {"tp0_fColumn", "0", [](const CPrintParams& p) { return p.tp0_fColumn == 1.0; }},
        {"tp0_fColumn", "15", [](const CPrintParams& p) { return p.tp0_fColumn == 10.0; }},
        {"tp0_fScale", "nan", [](const CPrintParams& p) { return p.tp0_fScale == 1.0; }},
        {"tp0_fScale", "-3", [](const CPrintParams& p) { return p.tp0_fScale == 1.0; }},
        {"strContentType", "", [](const CPrintParams& p) { return p.strContentType == CString("keep"); }},
        {"tp2_sMode", "", [](const CPrintParams& p) { return p.curSheet.tp2_sMode == CString("keep"); }},
        {"tp0_bSelect[2]", "0", [](const CPrintParams& p) { return p.nSelectCount == 28; }},
    };
    for (const Case& c : cases) {
        // Without this the key of the previous case would still be there and be loaded too.
        std::filesystem::remove(path);
        Put(c.key, c.text);
        CPrintParams p;
        p.nTop = 33.0;
        p.strContentType = "keep";
        p.curSheet.tp2_sMode = "keep";
        p.curSheet.tp2_iSpeed = 450;
        p.LoadFromProfile(app);
        EXPECT_TRUE(c.holds(p)) << c.key << "=" << c.text;
        // nTop and the speed have no key in the file, so the values set before loading must
        // remain.
        EXPECT_EQ(p.nTop, 33.0) << c.key;
        EXPECT_EQ(p.curSheet.tp2_iSpeed, 450) << c.key;
    }
}

TEST_F(PrintProfileTest, ADesignWithoutViewStartsFromTheProfile) {
    Put("nBottom", "21.500000");
    Put("tp2_sOperatorName", "王");
    // The record reads the profile while it is constructed, so the keys have to be written before
    // this line.
    ViewSettingsRecord rec;
    EXPECT_EQ(rec.m_printParams.nBottom, 21.5);
    EXPECT_EQ(rec.m_printParams.curSheet.tp2_sOperatorName, CString("王"));
}

TEST_F(PrintProfileTest, OldPatternNoteMovesToItsNewKey) {
    Put("tp2_sPatternNote", "旧备注");
    CPrintParams p;
    // Loading also writes: with no note under the new key, the old text is stored there and the
    // old key is removed.
    p.LoadFromProfile(app);
    EXPECT_EQ(p.curSheet.tp2_sPatternNoteD, CString("旧备注"));
    EXPECT_EQ(Get("tp2_sPatternNoteD"), "旧备注");
    EXPECT_EQ(Get("tp2_sPatternNote"), "<none>");

    // A note already under the new key stays; the old key is not read.
    Put("tp2_sPatternNote", "更旧");
    CPrintParams q;
    q.LoadFromProfile(app);
    EXPECT_EQ(q.curSheet.tp2_sPatternNoteD, CString("旧备注"));
    EXPECT_EQ(Get("tp2_sPatternNote"), "更旧");

    // Before start-up completes the move still keeps the text.
    std::filesystem::remove(path);
    Put("tp2_sPatternNote", "启动前");
    // A separate access object that has not been through start-up, unlike the fixture's app. The
    // move must still reach the file, or removing the old key would lose the note.
    CProfileAccess early;
    CPrintParams r;
    r.LoadFromProfile(early);
    EXPECT_EQ(Get("tp2_sPatternNoteD"), "启动前");
    EXPECT_EQ(Get("tp2_sPatternNote"), "<none>");
}

TEST_F(PrintProfileTest, SetFileHoldsNoSheetKeysAndReadsWholeNumbers) {
    g_ioSettings.iSaveTVGYD = 1;
    CPrintParams p;
    p.tp0_fScale = 0.25;
    p.nTitleAlign = 1;
    p.curSheet.tp2_sMode = "型A";
    p.SaveToIniFile(app, set.c_str());
    const Entries entries = GetPrivateProfileSection("PRINT_PARA_DEFAULT", set.c_str());
    // The set file holds the print keys alone. The sheet keys and the file switches go to the
    // program profile, so the set file has a single section.
    EXPECT_EQ(Keys(entries), PrintKeys(CPrintParams::kItems));
    EXPECT_TRUE(GetPrivateProfileSectionNames(set.c_str()).size() == 1);
    EXPECT_EQ(Get("tp0_fScale", set.c_str()), "0.250000");
    // The sheet went to the program profile.
    EXPECT_EQ(Get("tp2_sMode"), "型A");
    EXPECT_EQ(GetPrivateProfileString("SYSPARA_IO", "iSaveTVGYD", "", path.c_str()), CString("1"));

    // The digits before and behind the point must all survive, so the number's text may not be cut
    // short when it is read.
    Put("nTop", "123456.789", set.c_str());
    Put("nTemplate", "7", set.c_str());
    Put("strContentType", "", set.c_str());
    // A null value deletes the key. It was saved as 1, so the 0 found below shows that neither the
    // saved value nor a stored one is used.
    ASSERT_TRUE(WritePrivateProfileString("PRINT_PARA_DEFAULT", "nTitleAlign", nullptr, set.c_str()));
    // Replaces the "型A" that saving put into the program profile, to show from which of the two
    // files the sheet is read.
    Put("tp2_sMode", "型B");
    CPrintParams back;
    back.strContentType = "keep";
    back.LoadFromIniFile(app, set.c_str());
    EXPECT_EQ(back.nTop, 123456.789);
    EXPECT_EQ(back.nTemplate, 0);
    EXPECT_EQ(back.strContentType, CString("keep"));
    EXPECT_EQ(back.nTitleAlign, 0) << "a missing number reads as 0 from a set file";
    EXPECT_EQ(back.tp0_fScale, 0.25);
    EXPECT_EQ(back.curSheet.tp2_sMode, CString("型B")) << "the sheet comes from the program profile";

    // A set file that is not there reads as one without keys.
    CPrintParams none;
    none.LoadFromIniFile(app, (dir / "无.ini").c_str());
    EXPECT_EQ(none.nTop, 0.0);
    EXPECT_EQ(none.tp0_fScale, 1.0);
    EXPECT_EQ(none.tp0_fColumn, 1.0);
    EXPECT_EQ(none.strTitleType, CString("黑体"));
}

TEST_F(PrintProfileTest, LongSetTextsAreCutBetweenCharactersToTheirStoredSize) {
    // The four cases work out as follows: 120 Chinese characters take 240 bytes and fit; 200 would
    // take 400 and are cut to 149, which is exactly 298; 300 letters are cut to 298. With a letter
    // in front, 148 characters reach 1 + 296 = 297, and one more would need 299, so the last byte
    // stays free instead of holding half a character.
    const auto repeat = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += s;
        return r;
    };
    // A text is kept to 298 bytes as the design file stores it: one for an
    // ASCII character, two for a Chinese one.
    struct Case {
        std::string stored, loaded;
    } cases[] = {
        {repeat("汉", 120), repeat("汉", 120)},
        {repeat("汉", 200), repeat("汉", 149)},
        {repeat("a", 300), repeat("a", 298)},
        {"a" + repeat("汉", 200), "a" + repeat("汉", 148)},
    };
    for (const Case& c : cases) {
        Put("PRINT_ITEM_ADDRESS", c.stored.c_str(), set.c_str());
        CPrintParams back;
        back.LoadFromIniFile(app, set.c_str());
        const std::string loaded = back.strItemText[19].c_str();
        EXPECT_EQ(loaded.size(), c.loaded.size()) << c.stored.size();
        // Compared inside EXPECT_TRUE, so a failure reports the stored size and not two very long
        // texts.
        EXPECT_TRUE(loaded == c.loaded) << c.stored.size();
        // The design file takes the text as it was loaded.
        EXPECT_NO_THROW(testsupport::StoredPrintParams(back)) << c.stored.size();
    }
}

TEST_F(FacesTest, FacesAreLookedUpInTheInstalledFamilies) {
    frame.m_arrFontFamilies = {"Alpha", "@Vert", "黑体", "Zeta"};
    EXPECT_EQ(frame.FindFontFamily("Zeta"), 3);
    // The lookup respects case and answers -1 for a family that is not there.
    EXPECT_EQ(frame.FindFontFamily("zeta"), -1);
    // A stored face that is installed is kept, even a vertical one with "@". A missing one becomes
    // "黑体" if that is installed, else entry 0. This differs from ResolveFontFace, which would pick
    // Zeta and not Alpha from the last pair.
    struct Case {
        std::vector<CString> families;
        const char* stored;
        const char* face;
        int index;
    } cases[] = {
        {{"Alpha", "@Vert", "黑体", "Zeta"}, "Zeta", "Zeta", 3},
        {{"Alpha", "@Vert", "黑体", "Zeta"}, "@Vert", "@Vert", 1},
        {{"Alpha", "@Vert", "黑体", "Zeta"}, "Missing", "黑体", 2},
        {{"Alpha", "Zeta"}, "Missing", "Alpha", 0},
    };
    for (const Case& c : cases) {
        // Set before the record is made, because the constructor already resolves the default
        // faces against this list.
        frame.m_arrFontFamilies = c.families;
        Put("strTitleType", c.stored);
        CPrintParams p;
        p.LoadFromProfile(app);
        EXPECT_EQ(p.strTitleType, CString(c.face)) << c.stored;
        EXPECT_EQ(p.nTitleTypeIndex, c.index) << c.stored;
    }
}

TEST_F(FacesTest, DefaultFacesAreResolvedAgainstTheFamilies) {
    frame.m_arrFontFamilies = {"Alpha", "Beta", "隶书"};
    CPrintParams p;
    // "黑体" is not installed: the first horizontal family after entry 0.
    EXPECT_EQ(p.strTitleType, CString("Beta"));
    EXPECT_EQ(p.nTitleTypeIndex, 1);
    // The content face has "隶书" as its default, which is installed here, so it is found at 2 and
    // needs no substitute.
    EXPECT_EQ(p.strContentType, CString("隶书"));
    EXPECT_EQ(p.nContentTypeIndex, 2);
}

TEST(PrintCopies, CopyTakesTheSourcesItemsColoursAndSheets) {
    CPrintParams src;
    src.nTop = 9.0;
    // Copying stops at the source's item count, so items from 30 up in the target are left as they
    // were.
    src.nItemCount = 30;
    src.strItemText[4] = "客户";
    src.bChgColorSequence = 2;
    src.lstPrintColor = {{3, 10, 1.0, 255, 0}, {3, 5, 2.0, 7, 0}, {5, 1, 1.0, 255, 0}};
    // The count is a field of its own beside the list and has to be set along with it.
    src.nPrintColorCount = 3;
    src.curSheet.tp2_sMode = "源";
    src.nSheetIndex = 1;
    src.lstSheets.resize(2);
    src.lstSheets.back().tp2_sDate = "1/2";
    CPrintParams dst;
    dst.strItemText[31] = "留";
    dst.tp0_bSelect[31] = 1;
    // The target starts with more sheets than the source, so a size of 2 afterwards shows that the
    // list is replaced and not extended.
    dst.lstSheets.resize(5);
    dst.CopyFrom(src);
    EXPECT_EQ(dst.nTop, 9.0);
    EXPECT_EQ(dst.nItemCount, 30);
    EXPECT_EQ(dst.strItemText[4], CString("客户"));
    EXPECT_EQ(dst.strItemText[31], CString("留")) << "items above the source's count stay";
    EXPECT_EQ(dst.tp0_bSelect[31], 1);
    ASSERT_EQ(dst.nPrintColorCount, 2) << "stops of one colour merge when the source lists colour changes";
    // The two stops of colour 3 join to 10 + 5 = 15 stitches. The function code is that of the
    // later stop, 7 and not 255.
    EXPECT_EQ(dst.lstPrintColor.front().nStitches, 15);
    EXPECT_EQ(dst.lstPrintColor.front().nFuncCode, 7);
    EXPECT_EQ(dst.curSheet.tp2_sMode, CString("源"));
    ASSERT_EQ(dst.lstSheets.size(), 2u);
    EXPECT_EQ(dst.lstSheets.back().tp2_sDate, CString("1/2"));

    // With 1 in place of 2 the stops are copied one by one. The result is 3 and not 5, so a second
    // copy also replaces the colour list.
    src.bChgColorSequence = 1;
    dst.CopyFrom(src);
    EXPECT_EQ(dst.nPrintColorCount, 3);

    CPrintParams sheets;
    sheets.nTop = 44.0;
    sheets.CopySheetsFrom(src);
    // CopySheetsFrom takes the sheet index and the list but leaves the page settings alone.
    EXPECT_EQ(sheets.nTop, 44.0);
    EXPECT_EQ(sheets.nSheetIndex, 1);
    EXPECT_EQ(sheets.lstSheets.size(), 2u);
    ProcessSheetRecord rec;
    rec.tp2_sChgColor[2][3] = "蓝";
    sheets.SetCurrentSheet(rec);
    EXPECT_EQ(sheets.curSheet.tp2_sChgColor[2][3], CString("蓝"));
    // Copying a record onto itself must leave it intact; emptying the target's lists before
    // reading the source would lose them here.
    sheets.CopyFrom(sheets);
    EXPECT_EQ(sheets.nSheetIndex, 1);
}

TEST(PrintCopies, DesignNameIsTheFileTitleOrTheDocumentTitle) {
    // No document gives an empty name and not a failure.
    EXPECT_EQ(GetDesignName(nullptr), CString());
    CDrawingDoc doc;
    doc.SetTitle("无标题1");
    EXPECT_EQ(GetDesignName(&doc), CString("无标题1"));
    // FALSE keeps the path out of the recent-file list. Once a path is set it decides the name:
    // the folder and the last extension go, while the earlier dot in "花样.二" stays.
    doc.SetPathName("/tmp/设计/花样.二.hvd", FALSE);
    EXPECT_EQ(GetDesignName(&doc), CString("花样.二"));
}

}  // namespace test_file_print_printprofile_test
