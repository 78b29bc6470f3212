/*
 * Exercises the settings layer end to end: values go from global variables to an ini file and
 * back, records go through binary archives, and default colours, pens and device values are
 * derived from a few inputs. The profile tests share a fixture that gives them a private ini file
 * and resets the globals first, then let the section writers and readers work on it. Those writers
 * depend on a startup gate in CProfileAccess, while the readers work with it closed. Much of the
 * state is global, so a test that changes a value outside the fixture's reach puts it back itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "foundation/profileaccess.h"
#include "foundation/settings.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/profile.h"
#include "tests/support/archivebytes.h"
#include "platform/gdi/gdiobj.h"

namespace test_file_foundation_settings_test {

namespace fs = std::filesystem;

namespace {

// Gives a test its own directory and ini file, and brings the global settings back to their
// defaults before the body runs. GoogleTest builds a new fixture object for each test, so app
// starts with its write gate closed every time.
class SettingsProfile : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps test processes running in parallel apart. A process id
        // can come round again, so whatever an earlier run left under the same name is removed
        // before the directory is made.
        dir = fs::temp_directory_path() /
              ("stitchora_settings_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        path = (dir / "Stitchora.ini").string();
        SetProfilePath(path.c_str());
        // The background has to be set before the resets, because default colours depend on it: on
        // a black background they come out inverted.
        m_sysBackColor = RGB(255, 255, 255);
        ResetSystemDefaults(0);
        ResetColorDefaults(0);
    }
    void TearDown() override {
        SetProfilePath("");
        fs::remove_all(dir);
    }
    // Returns the raw text, so a test can compare the file without going through the readers it
    // checks. A file that does not exist gives an empty string.
    std::string FileText() const {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The lines of one section, in file order.
    std::vector<std::string> SectionLines(const std::string& section) const {
        // Works on the text alone: a header line switches collecting on or off, and blank lines
        // are dropped. A section that is absent gives an empty vector, so callers check the size
        // before they index.
        std::istringstream in(FileText());
        std::vector<std::string> lines;
        std::string line;
        bool inside = false;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] == '[') {
                // The whole header must match, so SYSPARA_IO does not also pick up a section whose
                // name merely begins that way.
                inside = line == "[" + section + "]";
                continue;
            }
            if (inside && !line.empty()) lines.push_back(line);
        }
        return lines;
    }
    // Writes straight to the ini file and not through app, so it works while the write gate is
    // still closed. A failing ASSERT in here marks the test as failed but only leaves this helper;
    // the test body goes on.
    void Put(const char* section, const char* key, const char* value) {
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, path.c_str()));
    }

    fs::path dir;
    std::string path;
    CProfileAccess app;
};

// Key order is part of what is checked, not just the values: the general section must begin with
// these three keys, and the link line section must equal its list entirely.
TEST_F(SettingsProfile, WritesGeneralAndLinkLineKeysInTableOrder) {
    app.SetStartupComplete(true);
    WriteSystemParams(app);
    auto general = SectionLines("SYSPARA_GENERAL");
    ASSERT_GE(general.size(), 3u);
    EXPECT_EQ(general[0], "m_nShapeHandW2=5");
    EXPECT_EQ(general[1], "m_nGenHandW2=4");
    EXPECT_EQ(general[2], "m_StitchPointSize=10.000000");

    // Comparing whole vectors makes an extra, missing or moved key fail. Doubles are written with
    // six decimals, so 3 mm of LockLength appears as 3.000000.
    const std::vector<std::string> link = {
        "LockMode=0",   "LockMode2=0",         "LockType=0", "LockLength=3.000000",
        "FixMode=0",    "FixMode2=0",          "FixType=0",  "FixLength=2.000000",
        "Number=1",     "RunStep=2.000000",    "CutMode=0",  "CutLength=6.000000",
        "LinkMode=1",   "LinkStep=6.000000"};
    EXPECT_EQ(SectionLines("LINK_LINE_PARA"), link);

    auto io = SectionLines("SYSPARA_IO");
    // Gives the position of a line in the section, or the section's size if it is not there; a
    // missing left-hand line therefore cannot pass the comparisons below.
    auto at = [&](const std::string& line) { return std::find(io.begin(), io.end(), line) - io.begin(); };
    // The count precedes the table it describes, and rpm entry 2 still precedes step entry 0: the
    // two arrays are written one after the other, not interleaved.
    EXPECT_LT(at("dpAutoRpm_iNum=3"), at("dpAutoRpm_iRPM[0]=60"));
    EXPECT_LT(at("dpAutoRpm_iRPM[2]=20"), at("dpAutoRpm_dStep[0]=9.000000"));
    auto emb = SectionLines("SYSPARA_EMBROIDER");
    // The index in this key is padded with blanks to three places, so the spaces belong to the key
    // name. Colour 7 gets needle 0 because the default table is the index modulo 7.
    EXPECT_NE(std::find(emb.begin(), emb.end(), "ColorNeedleTable[  7]=0"), emb.end());
}

// An entry is put in first so that the comparison runs against a file with content: the gated
// calls must neither add to it nor disturb it.
TEST_F(SettingsProfile, WriteGateDropsWritesUntilStartupCompletes) {
    Put("OTHER", "keep", "1");
    const std::string before = FileText();
    // The single-value writers report a dropped write by returning false. The section writers are
    // only judged by the unchanged file text.
    EXPECT_FALSE(app.WriteProfileIntText("SYSPARA_INIT", "nTempZoom", 3));
    EXPECT_FALSE(app.WriteProfileDouble("SYSPARA_INIT", "PageW", 1.5, 6));
    WriteLinkLineSection(app, g_linkLineParams);
    WriteSystemColors(app);
    EXPECT_EQ(FileText(), before);

    app.SetStartupComplete(true);
    EXPECT_TRUE(app.WriteProfileIntText("SYSPARA_INIT", "nTempZoom", 3));
    WriteLinkLineSection(app, g_linkLineParams);
    EXPECT_NE(FileText(), before);
    EXPECT_EQ(app.GetProfileIntText("SYSPARA_INIT", "nTempZoom", 0), 3);
    EXPECT_EQ(app.GetProfileDouble("LINK_LINE_PARA", "LockLength", 0.0, 6), 3.0);
}

// The profile holds none of these keys. The reader uses the variable's present value as the
// fallback, not the factory default, so 9 and 7.5 survive the read.
TEST_F(SettingsProfile, ReaderKeepsCurrentValuesForMissingKeys) {
    m_nShapeHandW2 = 9;
    g_linkLineParams.CutLength = 7.5;
    ReadSystemParams(app);
    EXPECT_EQ(m_nShapeHandW2, 9);
    EXPECT_EQ(g_linkLineParams.CutLength, 7.5);
}

// Puts out-of-range or conflicting entries in the profile and checks what the reader makes of
// them. Some are limited to the nearest bound, such as 500 to 100 and 0.9 to 0.4, while others are
// replaced by a fixed value, such as both peculiar-version flags by 0.
TEST_F(SettingsProfile, ReaderLimitsAndResetsValues) {
    Put("SYSPARA_MONITOR", "g_nMaxZoomPrevLevel", "500");
    Put("SYSPARA_GENERAL", "g_bPeculiarVersion", "1");
    Put("SYSPARA_GENERAL", "g_bPeculiarVersion1", "1");
    Put("SYSPARA_EMBROIDER", "dMSDRandFactor", "0.9");
    // The two sequin modes have different ranges: 5 in the Pat key ends as 1, while 2 in the Dst
    // key is accepted as it is.
    Put("SYSPARA_IO", "iPatSequinCodeMode", "5");
    Put("SYSPARA_IO", "iDstSequinCodeMode", "2");
    // With all five curve kinds switched off there would be nothing left to draw with, so the
    // reader turns bLine back on and leaves the others off.
    for (const char* k : {"bLine", "bSpline", "bArc", "bQBezier", "bTBezier"}) Put("SYSPARA_GRAPH", k, "0");
    // The digitizer type outranks the single keys: type 7 brings its own resolution of 2540, which
    // replaces the 500 stored next to it.
    Put("SYSPARA_DIGITIZER", "nType", "7");
    Put("SYSPARA_DIGITIZER", "xResolution", "500");
    Put("SYSPARA_GENERAL", "m_nGenHandW2", "abc");
    ReadSystemParams(app);
    EXPECT_EQ(g_nMaxZoomPrevLevel, 100);
    EXPECT_EQ(g_bPeculiarVersion, 0);
    EXPECT_EQ(g_bPeculiarVersion1, 0);
    EXPECT_DOUBLE_EQ(g_embroiderySysParams.dMSDRandFactor, 0.4);
    EXPECT_EQ(g_ioSettings.iPatSequinCodeMode, 1);
    EXPECT_EQ(g_ioSettings.iDstSequinCodeMode, 2);
    EXPECT_EQ(g_graphSettings.bLine, 1);
    EXPECT_EQ(g_graphSettings.bSpline, 0);
    EXPECT_EQ(g_digitizerParams.xResolution, 2540);
    EXPECT_EQ(g_digitizerParams.m_nDataBit, 7);
    EXPECT_EQ(m_nGenHandW2, 0);  // a non-numeric text reads as 0

    // Covers the lower bound too. Only the embroidery section is read again, so -1 becomes 0.0
    // without the other sections being touched.
    Put("SYSPARA_EMBROIDER", "dMSDRandFactor", "-1");
    ReadEmbroiderySections(app, g_embroiderySysParams);
    EXPECT_EQ(g_embroiderySysParams.dMSDRandFactor, 0.0);
}

// Each paste default comes back from its own key; a key the profile lacks
// leaves the value in force.
TEST_F(SettingsProfile, PasteDefaultsReadFromTheirOwnKeys) {
    // Needed for WriteEmbroiderySections further down; the rows themselves use Put, which the gate
    // does not hold back.
    app.SetStartupComplete(true);
    struct Row {
        const char* t;  // nPasteTypeDfltT in the profile, null: no key
        const char* f;  // nPasteTypeDfltF
        int wantT, wantF;
    } rows[] = {
        {"0", "1", 0, 1},      // the defaults a first exit writes
        {"4", nullptr, 4, 1},  // only the mode in force recorded
        {nullptr, "3", 0, 3},
        {"2", "2", 2, 2},      // "设为缺省" pressed on mode 2
    };
    // The file is deleted for each row so that no key of the previous row remains, and p is built
    // anew. A missing key thus shows the constructed value: row {"4", null} gives 4 for T and
    // keeps 1 for F.
    for (const Row& r : rows) {
        fs::remove(path);
        if (r.t) Put("SYSPARA_EMBROIDER", "nPasteTypeDfltT", r.t);
        if (r.f) Put("SYSPARA_EMBROIDER", "nPasteTypeDfltF", r.f);
        EmbroiderySysParams p;
        ReadEmbroiderySections(app, p);
        EXPECT_EQ(p.nPasteTypeDfltT, r.wantT) << (r.t ? r.t : "-") << " " << (r.f ? r.f : "-");
        EXPECT_EQ(p.nPasteTypeDfltF, r.wantF) << (r.t ? r.t : "-") << " " << (r.f ? r.f : "-");
    }
    // A start after a start that changed nothing pastes as the first did.
    fs::remove(path);
    EmbroiderySysParams written;
    WriteEmbroiderySections(app, written);
    EmbroiderySysParams next;
    ReadEmbroiderySections(app, next);
    EXPECT_EQ(next.nPasteTypeDfltT, 0);
}

// The stored 3 is ignored and iMode comes back as 0, while iAngle from the same section is taken.
// This shows that the section was read and only the mode is held back.
TEST_F(SettingsProfile, AutoSequinModeAlwaysReadsAsZero) {
    Put("AUTO_SEQUIN_PARA", "iMode", "3");
    Put("AUTO_SEQUIN_PARA", "iAngle", "45");
    AutoSequinParams p;
    ReadAutoSequinSection(app, p);
    EXPECT_EQ(p.iMode, 0);
    EXPECT_EQ(p.iAngle, 45);
}

// Some members of the block exist only while the program runs. They are given values unlike their
// defaults here, so that a key written for one of them, or a value read back, would be noticed.
TEST_F(SettingsProfile, AutoSequinBlockKeepsItsWorkingMembersOutOfTheProfile) {
    AutoSequinParams p;
    EXPECT_DOUBLE_EQ(p.dMaxStep, 3.5);
    EXPECT_EQ(p.iFourLineAngle, 90);
    EXPECT_EQ(p.nRepeat, 0);
    p.nRepeat = 4;
    p.dMaxStep = 2.5;
    p.bSingleSide = 1;
    p.bChanged = 1;
    app.SetStartupComplete(true);
    WriteAutoSequinSection(app, p);
    const std::vector<std::string> lines = SectionLines("AUTO_SEQUIN_PARA");
    // The exact count also catches a new key that the name list below does not know. A member
    // added to the profile on purpose means changing this number.
    EXPECT_EQ(lines.size(), 15u);
    // rfind with position 0 can only match at the start of the line, so a result of 0 means that
    // the line begins with that key.
    for (const std::string& line : lines)
        for (const char* key : {"bChanged=", "nRepeat=", "dMaxStep=", "dMinStep=", "bMaxStep=", "bMinStep=",
                                "iFourLineAngle=", "bSingleSide=", "bBothSides="})
            EXPECT_NE(line.rfind(key, 0), 0u) << line;
    Put("AUTO_SEQUIN_PARA", "iMode", "1");
    AutoSequinParams back;
    // The new block shows its constructed 3.5 for dMaxStep and not the 2.5 that was in p at the
    // write, since the value never reached the file.
    ReadAutoSequinSection(app, back);
    EXPECT_EQ(back.iMode, 0);
    EXPECT_EQ(back.nRepeat, 0);
    EXPECT_DOUBLE_EQ(back.dMaxStep, 3.5);
}

TEST_F(SettingsProfile, DropSequinRecordsOfAnOlderProfileInDesignUnitsAreReadAsSuch) {
    // The readers below work on the global record, so it is saved here and put back at the end for
    // the tests that follow.
    const SequinSettings defaults = g_SequinSettings;
    // Kind 1 in millimetres, kind 2 as an older profile wrote it.
    Put("AUTO_SEQUIN_PARA", "sq95drop1_dHeight", "7.500000");
    Put("AUTO_SEQUIN_PARA", "sq95drop1_dInnerDiameter", "1.000000");
    Put("AUTO_SEQUIN_PARA", "sq95drop2_dHeight", "750.000000");
    Put("AUTO_SEQUIN_PARA", "sq95drop2_dInnerDiameter", "100.000000");
    ReadSystemParams(app);
    // Both kinds must end at the same values: 7.5 mm times 100 is 750 design units, and a stored
    // 750 is taken as design units already and not multiplied again. Index 0 belongs to the key
    // sq95drop1.
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        const SequinDropParams& d = g_SequinSettings.drops[k];
        EXPECT_NEAR(d.dHeight, 750.0, 1e-6);
        EXPECT_NEAR(d.dInnerDiameter, 100.0, 1e-6);
        // A key the profile lacks keeps the value in force.
        EXPECT_NEAR(d.dLenthNarrow, defaults.drops[k].dLenthNarrow, 1e-6);
    }
    EXPECT_NEAR(g_SequinSettings.drops[2].dHeight, defaults.drops[2].dHeight, 1e-6);
    g_SequinSettings = defaults;
}

TEST_F(SettingsProfile, DividingValuesStayPositive) {
    Put("LINK_LINE_PARA", "LinkStep", "0");
    Put("SYSPARA_IO", "nJumpNumForCut", "-2");
    Put("SYSPARA_IO", "dpAutoRpm_iNum", "50");
    Put("SYSPARA_IO", "dpAutoRpm_iRPM[20]", "77");
    Put("SYSPARA_IO", "dpAutoRpm_iRPM[21]", "88");
    ReadSystemParams(app);
    EXPECT_EQ(g_linkLineParams.LinkStep, 6.0);
    EXPECT_EQ(g_ioSettings.nJumpNumForCut, 3);
    EXPECT_EQ(g_ioSettings.dpAutoRpm_iNum, kDpAutoRpmSteps);
    EXPECT_EQ(g_ioSettings.dpAutoRpm_iRPM[20], 77);

    Put("SYSPARA_IO", "dpAutoRpm_iNum", "-4");
    ReadIoSection(app, g_ioSettings);
    EXPECT_EQ(g_ioSettings.dpAutoRpm_iNum, 0);
}

// Five stored entries become three. Type 0 marks an unused entry and is dropped, and the rest move
// up in their old order, so stored entries 1, 2 and 4 end in places 0, 1 and 2.
TEST_F(SettingsProfile, UserCursorEntriesAreValidatedAndPacked) {
    const int types[5] = {0, 3, 8, 0, 1};
    const double values[5] = {5, 5, 17.6, 5, -2};
    for (int n = 0; n < 5; ++n) {
        Put("SYSPARA_GENERAL", IndexedKey("g_iUserCursorInfoType[%d]", n), IndexedKey("%d", types[n]));
        Put("SYSPARA_GENERAL", IndexedKey("g_dUserCursorInfoValue[%d]", n), CString(std::to_string(values[n])));
    }
    ReadSystemParams(app);
    // The value is judged by type: type 3 ends with 0 although 5 was stored, type 8 is limited
    // from 17.6 to 15, and type 1 is raised from -2 to 0.
    EXPECT_EQ(g_iUserCursorInfoType[0], 3);
    EXPECT_EQ(g_dUserCursorInfoValue[0], 0.0);
    EXPECT_EQ(g_iUserCursorInfoType[1], 8);
    EXPECT_EQ(g_dUserCursorInfoValue[1], 15.0);
    EXPECT_EQ(g_iUserCursorInfoType[2], 1);
    EXPECT_EQ(g_dUserCursorInfoValue[2], 0.0);
    for (int n = 3; n < kUserCursorInfoCount; ++n) {
        EXPECT_EQ(g_iUserCursorInfoType[n], 0);
        EXPECT_EQ(g_dUserCursorInfoValue[n], 0.0);
    }
}

// Tries three folders: one that everybody may write to, one that only its owner may write to, and
// one that does not exist. Only the second is taken over from the profile.
TEST_F(SettingsProfile, AutoSaveFolderMustBePrivate) {
    const fs::path shared = dir / "shared";
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 0777);
    // The mode was set with chmod because directories are created subject to the umask, which
    // would normally take away the write bits this case needs.
    Put("SYSPARA_AUTOSAVE", "g_strAutoSaveFolder", shared.c_str());
    ReadSystemParams(app);
    EXPECT_NE(g_strAutoSaveFolder, CString(shared.c_str()));
    EXPECT_TRUE(IsPrivateFolder(g_strAutoSaveFolder));
    // The replacement must really exist on disk, not just be named, and must be closed to group
    // and others: mode 0700.
    struct stat st;
    ASSERT_EQ(::stat(g_strAutoSaveFolder, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const fs::path mine = dir / "mine";
    fs::create_directories(mine);
    ::chmod(mine.c_str(), 0755);
    // Mode 0755 lets others read but not write, and that is enough for the folder to be accepted.
    Put("SYSPARA_AUTOSAVE", "g_strAutoSaveFolder", mine.c_str());
    ReadSystemParams(app);
    EXPECT_EQ(g_strAutoSaveFolder, CString(mine.c_str()));

    Put("SYSPARA_AUTOSAVE", "g_strAutoSaveFolder", (dir / "missing").c_str());
    ReadSystemParams(app);
    EXPECT_NE(g_strAutoSaveFolder, CString((dir / "missing").c_str()));
}

TEST_F(SettingsProfile, IniHelpersReadWholeValues) {
    const std::string other = (dir / "set.ini").string();
    ASSERT_TRUE(WritePrivateProfileString("S", "big", "123456789", other.c_str()));
    EXPECT_EQ(ReadIniInt("S", "big", other.c_str()), 123456789);
    // Three decimals are cut, not rounded: 1234.56789 comes back as 1234.567, where rounding would
    // give 1234.568.
    ASSERT_TRUE(WriteIniDouble("S", "d", 1234.56789, 3, other.c_str()));
    EXPECT_DOUBLE_EQ(ReadIniDouble("S", "d", other.c_str(), 3), 1234.567);
    EXPECT_EQ(ReadIniInt("S", "missing", other.c_str()), 0);
    // Not gated: the helpers write at any time.
    EXPECT_TRUE(WriteIniInt("S", "n", 5, other.c_str()));
    EXPECT_EQ(ReadIniInt("S", "n", other.c_str()), 5);
}

TEST_F(SettingsProfile, ProfileStringHelpers) {
    app.SetStartupComplete(true);
    // The marker text shows that a failed lookup leaves the output string alone, so a caller can
    // preset its default there.
    CString out = "unchanged";
    EXPECT_FALSE(app.HasProfileString("DIALOG", "k"));
    EXPECT_FALSE(app.GetProfileStringIfSet("DIALOG", "k", out));
    EXPECT_EQ(out, "unchanged");
    app.WriteProfileText("DIALOG", "k", "v");
    EXPECT_TRUE(app.GetProfileStringIfSet("DIALOG", "k", out));
    EXPECT_EQ(out, "v");
    EXPECT_TRUE(app.DeleteProfileKey("DIALOG", "k"));
    EXPECT_FALSE(app.HasProfileString("DIALOG", "k"));
}

// The entry number becomes part of the key, as in Code[5], so the write and the read must use the
// same number to meet.
TEST_F(SettingsProfile, DefaultThreadEntryRoundTrips) {
    app.SetStartupComplete(true);
    ThreadRecord e;
    e.number = 12;
    e.code = "1805";
    e.brand = "Madeira";
    e.color = RGB(1, 2, 3);
    e.density = 2;
    WriteDefaultThread(app, e, 5);
    ThreadRecord back;
    ReadDefaultThread(app, back, 5);
    EXPECT_EQ(back.number, 12);
    EXPECT_EQ(back.code, "1805");
    EXPECT_EQ(back.brand, "Madeira");
    EXPECT_EQ(back.color, RGB(1, 2, 3));
    EXPECT_EQ(back.density, 2);

    app.WriteProfileText("SYSEMBTHREAD_DEFAULT", "Code[5]", "12345678901234567890");
    ReadDefaultThread(app, back, 5);
    EXPECT_EQ(back.code, "123456789012345");  // cut to its 16-byte field
}

TEST_F(SettingsProfile, ColourSectionsRoundTrip) {
    app.SetStartupComplete(true);
    // The colour is set to 0 between write and read, so that the final value can only come from
    // the profile. Reading also brings g_penStitchPt to the new colour; the variable and its pen
    // must not drift apart.
    m_StitchPtCol = RGB(10, 20, 30);
    WriteSystemColors(app);
    m_StitchPtCol = 0;
    ReadSystemColors(app);
    EXPECT_EQ(m_StitchPtCol, RGB(10, 20, 30));
    EXPECT_EQ(g_penStitchPt.Color(), RGB(10, 20, 30));
}

// The sequin record's keys: design units as the profile's double texts
// (the drop records in millimetres), colours as decimal COLORREFs; reading
// gives back the same record.
TEST_F(SettingsProfile, SequinSettingsRoundTripThroughTheirKeys) {
    app.SetStartupComplete(true);
    const SequinSettings defaults = g_SequinSettings;
    // One style is moved off its default to show how keys are numbered: array index 4 is written
    // as sq95drop5, counting from 1.
    g_SequinSettings.styles[4] = 2;
    const SequinSettings written = g_SequinSettings;
    WriteSystemParams(app);
    WriteSystemColors(app);
    auto has = [&](const char* section, const std::string& line) {
        const std::vector<std::string> lines = SectionLines(section);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // Drop sizes are divided by 100 on the way out, so 890 design units are written as 8.9 and 202
    // as 2.02, whereas g_SequinOutDiameter stays at 675 design units.
    EXPECT_TRUE(has("AUTO_SEQUIN_PARA", "sq95drop1_dHeight=8.900000"));
    EXPECT_TRUE(has("AUTO_SEQUIN_PARA", "sq95drop6_dOutSEDiameter=2.020000"));
    EXPECT_TRUE(has("AUTO_SEQUIN_PARA", "sq95drop5_bySqPattern=2"));
    EXPECT_TRUE(has("AUTO_SEQUIN_PARA", "MultiSqType=83"));
    EXPECT_TRUE(has("SYSPARA_GENERAL", "g_SequinOutDiameter=675.000000"));
    // A COLORREF keeps blue in its third byte, so 16711680, or 0xFF0000, is pure blue.
    EXPECT_TRUE(has("SYSCOLOR_EMB", "m_SequinColor=16711680"));
    // Emptying the record first means that a value the two readers fail to restore shows up as a
    // difference from written.
    g_SequinSettings = SequinSettings{};
    ReadSystemParams(app);
    ReadSystemColors(app);
    for (int k = 0; k < kSequinKinds; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(g_SequinSettings.standard[k].outerDiameter, written.standard[k].outerDiameter);
        EXPECT_EQ(g_SequinSettings.standard[k].innerDiameter, written.standard[k].innerDiameter);
        EXPECT_EQ(g_SequinSettings.colors[k], written.colors[k]);
        EXPECT_EQ(g_SequinSettings.styles[k], written.styles[k]);
        // The texts hold six decimals of a design unit.
        for (auto m : {&EccentricRingParams::dInnDm, &EccentricRingParams::dOutDm, &EccentricRingParams::dLNarw})
            EXPECT_NEAR(g_SequinSettings.eccentric[k].*m, written.eccentric[k].*m, 1e-6);
        for (auto m : {&SequinDropParams::dHeight, &SequinDropParams::dWidth, &SequinDropParams::dCenterX,
                       &SequinDropParams::dCenterY, &SequinDropParams::dInnerDiameter, &SequinDropParams::dLenthNarrow,
                       &SequinDropParams::dOutSEDiameter, &SequinDropParams::dOutBEDiameter})
            EXPECT_NEAR(g_SequinSettings.drops[k].*m, written.drops[k].*m, 1e-6);
    }
    g_SequinSettings = defaults;
}

// Argument 1 resets one group of colours and 0 resets them all. On black, the general hand colour
// turns from black to white and the shape hand colour is green, the inverse of magenta.
TEST(Colors, DefaultsOnBlackAreInverted) {
    m_sysBackColor = RGB(0, 0, 0);
    ResetColorDefaults(1);
    EXPECT_EQ(m_GenHandColor, RGB(255, 255, 255));
    EXPECT_EQ(m_ShapeHandColor, RGB(0, 255, 0));
    ResetColorDefaults(0);
    EXPECT_EQ(m_StitchPtCol, RGB(255, 255, 255));
    EXPECT_EQ(m_PatternClpBackColor, RGB(64, 128, 128));
    // The background is global, so white is restored and the defaults are derived again before
    // other tests use them.
    m_sysBackColor = RGB(255, 255, 255);
    ResetColorDefaults(0);
    EXPECT_EQ(m_GenHandColor, RGB(0, 0, 0));
}

// Each channel becomes 255 minus itself: 86 gives 169, 52 gives 203 and 18 gives 237. The top byte
// is not part of the colour and must be 0 in the result.
TEST(Colors, InvertColor) {
    EXPECT_EQ(InvertColor(RGB(86, 52, 18)), RGB(169, 203, 237));
    EXPECT_EQ(InvertColor(0xFF000000u), RGB(255, 255, 255));
}

TEST(Colors, DefaultColorTables) {
    COLORREF t10[10];
    FillDefaultColorTable(t10, 10);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(t10[i], RGB(0, 0, 0)) << i;
    for (int i = 7; i < 10; ++i) EXPECT_EQ(t10[i], RGB(255, 255, 255)) << i;

    // The 100-entry table starts with seven rows of twelve shades, each shade 21 above the last:
    // entry 11 is 11 * 21 = 231 and entry 83 is the last of the yellow row. The sixteen entries
    // from 84 on are a separate tail.
    COLORREF t[100];
    FillDefaultColorTable(t, 100);
    EXPECT_EQ(t[11], RGB(231, 231, 231));
    EXPECT_EQ(t[12 + 1], RGB(21, 0, 0));
    EXPECT_EQ(t[6 * 12 + 11], RGB(231, 231, 0));
    EXPECT_EQ(t[84], RGB(64, 64, 64));
    EXPECT_EQ(t[99], RGB(128, 128, 128));

    // Fourteen entries leave two shades for each of the seven rows, 0 and 127, so index 13 is the
    // second shade of the yellow row.
    COLORREF t14[14];
    FillDefaultColorTable(t14, 14);
    EXPECT_EQ(t14[1], RGB(127, 127, 127));
    EXPECT_EQ(t14[13], RGB(127, 127, 0));
}

TEST(Colors, FixedPoint) {
    // The low word counts in 65535ths, not 65536ths, so 32768 reads as slightly more than one
    // half.
    EXPECT_NEAR(FixedToDouble((1 << 16) | 32768), 1.5000076, 1e-7);
    // A negative number is split into a lower whole part and a positive fraction: -0.25 is -1 plus
    // 0.75. The high word therefore has to be read as signed.
    const LONG f = DoubleToFixed(-0.25);
    EXPECT_EQ(static_cast<std::int16_t>(static_cast<DWORD>(f) >> 16), -1);
    EXPECT_EQ(static_cast<DWORD>(f) & 0xFFFF, static_cast<DWORD>(0.75 * 65535));
}

TEST(OutlinePens, SelectPenLimitsIndex) {
    COutlinePenSet set;
    set.mode = 1;
    // The test never calls CreatePens: with dirty set, SelectPen itself has to supply the pens it
    // hands out.
    set.dirty = 1;
    CPen* high = set.SelectPen(nullptr, nullptr, 250);
    EXPECT_EQ(high, set.OwnPen(99));
    ASSERT_NE(high, nullptr);
    // 100 is the first index past the end and must land on pen 99, just as 250 does; negative
    // numbers land on pen 0.
    CPen* edge = set.SelectPen(nullptr, nullptr, 100);
    EXPECT_EQ(edge, set.OwnPen(99));
    CPen* low = set.SelectPen(nullptr, nullptr, -5);
    EXPECT_EQ(low, set.OwnPen(0));
    ASSERT_NE(set.OwnPen(0), nullptr);
    EXPECT_EQ(set.OwnPen(0)->Color(), set.userlist[0]);
    set.mode = 3;
    EXPECT_EQ(set.SelectPen(nullptr, nullptr, 3), nullptr);
}

// Mode 2 needs a thread table that this set was never given. SelectPen then changes the mode to 0
// for good and returns the single red pen, so a caller still gets something to draw with.
TEST(OutlinePens, ThreadModeWithoutTableFallsBackToSinglePen) {
    COutlinePenSet set;
    set.mode = 2;
    set.dirty = 1;
    CPen* pen = set.SelectPen(nullptr, nullptr, 4);
    EXPECT_EQ(set.mode, 0);
    EXPECT_EQ(pen, set.SinglePen());
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->Color(), RGB(255, 0, 0));
}

TEST(OutlinePens, CopyFromTakesColoursNotPens) {
    COutlinePenSet a, b;
    a.mode = 1;
    a.uniqueCol = RGB(1, 2, 3);
    a.userlist[5] = RGB(9, 9, 9);
    // Pens are made first so that there is something to drop. After the copy the single pen is
    // gone, since a kept one would still have the old colour.
    b.CreatePens(nullptr, -1);
    b.CopyFrom(a);
    EXPECT_EQ(b.mode, 1);
    EXPECT_EQ(b.uniqueCol, RGB(1, 2, 3));
    EXPECT_EQ(b.userlist[5], RGB(9, 9, 9));
    EXPECT_EQ(b.SinglePen(), nullptr);
    EXPECT_EQ(b.dirty, 0);
}

TEST(DisplayPens, XorPensCarryTheBackground) {
    m_sysBackColor = RGB(255, 255, 255);
    ResetColorDefaults(0);
    RecreateDisplayPens(RGB(255, 255, 255));
    // An XOR pen must hold its colour already combined with the background: green drawn by XOR
    // over white shows as magenta.
    EXPECT_EQ(g_penShapeHand.Color(), RGB(0, 255, 0));  // magenta XOR white
    EXPECT_EQ(g_penStitchObjOutline.Color(), RGB(255, 0, 255));
    EXPECT_EQ(g_penEmbStartStitchPt.Width(), 2);
    EXPECT_EQ(g_brushCurStitchPt.Color(), RGB(255, 0, 0));
}

// Type 0 takes the given ratios but limits them, top to 0.8 to 3.0 and bobbin to 0.3 to 2.0. Types
// 1 and 2 ignore the input and use fixed pairs.
TEST(ThreadLength, ApplyPresetsAndLimits) {
    struct Case { int type; double top, bobbin, wantTop, wantBobbin; };
    const Case cases[] = {
        {0, 5.0, 0.1, 3.0, 0.3},
        {0, 1.2, 1.1, 1.2, 1.1},
        {0, std::nan(""), 9.0, 0.8, 2.0},
        {1, 0.0, 0.0, 5.0 / 3.0, 2.0 / 3.0},
        {2, 0.0, 0.0, 2.0, 1.0},
    };
    for (const Case& c : cases) {
        ThreadLengthRatios r{c.type, c.top, c.bobbin};
        // The not-a-number row must end at the lower limit of 0.8. Comparisons with such a value
        // are false, so a plain pair of range checks would let it through.
        double top = 0, bobbin = 0;
        EXPECT_EQ(ThreadLengthRatios::Apply(r, top, bobbin), 1);
        EXPECT_DOUBLE_EQ(top, c.wantTop) << c.type;
        EXPECT_DOUBLE_EQ(bobbin, c.wantBobbin) << c.type;
    }
}

TEST(ColorNeedleTable, ResetCyclesThroughSevenNeedles) {
    int table[100];
    ResetColorNeedleTable(table);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(table[i], i % 7);
    ResetSystemDefaults(9);
    EXPECT_EQ(g_ioSettings.ColorNeedleTable[8], 1);
}

using testsupport::Store;

// Copies the bytes because an offset such as 12 need not be aligned for a double. The caller has
// to make sure that off + 8 stays inside the vector.
double DoubleAt(const std::vector<BYTE>& b, size_t off) {
    double v;
    std::memcpy(&v, b.data() + off, 8);
    return v;
}
int IntAt(const std::vector<BYTE>& b, size_t off) {
    int v;
    std::memcpy(&v, b.data() + off, 4);
    return v;
}

// The stored form is a 4-byte version followed by a 96-byte block, 100 bytes in all. The offsets
// below count from the start of the block.
TEST(LinkLineRecord, StoredFormOfNewRecord) {
    LinkLineParams p;
    auto bytes = Store(SerializeLinkLineParams, p);
    ASSERT_EQ(bytes.size(), 100u);
    EXPECT_EQ(IntAt(bytes, 0), 0);  // version
    std::vector<BYTE> block(bytes.begin() + 4, bytes.end());
    EXPECT_EQ(DoubleAt(block, 16), 3.0);
    EXPECT_EQ(DoubleAt(block, 40), 2.0);
    EXPECT_EQ(IntAt(block, 48), 1);
    EXPECT_EQ(DoubleAt(block, 56), 2.0);
    EXPECT_EQ(DoubleAt(block, 72), 6.0);
    EXPECT_EQ(IntAt(block, 80), 1);
    EXPECT_EQ(DoubleAt(block, 88), 6.0);
    // The list includes the gaps before 8-byte fields, such as 52 between the int at 48 and the
    // double at 56. They must be zero as well, so that equal records give equal bytes.
    for (size_t off : {0, 4, 8, 12, 24, 28, 32, 36, 52, 64, 68, 84})
        EXPECT_EQ(IntAt(block, off), 0) << off;
}

TEST(LinkLineRecord, ReadBackAndUnknownVersion) {
    LinkLineParams p;
    p.CutMode = 2;
    p.LinkStep = 4.5;
    auto bytes = Store(SerializeLinkLineParams, p);

    LinkLineParams back;
    {
        // The archive is declared after the file and so is destroyed first, while the file it
        // reads from still exists.
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        SerializeLinkLineParams(ar, back);
    }
    EXPECT_EQ(back.CutMode, 2);
    EXPECT_EQ(back.LinkStep, 4.5);

    bytes[0] = 1;  // a version this reader does not know
    LinkLineParams untouched;
    // The stream holds CutMode 2 and Number 1, so finding 7 and 0 afterwards proves that nothing
    // was copied before the version was refused.
    untouched.Number = 7;
    {
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        try {
            SerializeLinkLineParams(ar, untouched);
            ADD_FAILURE() << "an unknown version must fail the load";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badVersion);
        }
    }
    EXPECT_EQ(untouched.Number, 7);
    EXPECT_EQ(untouched.CutMode, 0);
}

TEST(LinkLineRecord, TruncatedBlockIsAnErrorAndLeavesTheRecord) {
    LinkLineParams p;
    auto bytes = Store(SerializeLinkLineParams, p);
    // Leaves the version and 56 of the 96 block bytes. Number, at block offset 48, is still in the
    // stream, yet the record keeps its 9: fields are only assigned once the whole block has been
    // read.
    bytes.resize(60);
    LinkLineParams back;
    back.Number = 9;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(SerializeLinkLineParams(ar, back), CArchiveException);
    EXPECT_EQ(back.Number, 9);
}

// A stored length that is no finite number is not taken; the others are.
TEST(LinkLineRecord, LengthsThatAreNoNumberKeepTheirValues) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    struct Row {
        size_t offset;
        double stored;
        double LinkLineParams::*field;
        double want;
    } rows[] = {
        {16, inf, &LinkLineParams::LockLength, 3.0},  {40, -inf, &LinkLineParams::FixLength, 2.0},
        {56, nan, &LinkLineParams::RunStep, 2.0},     {72, nan, &LinkLineParams::CutLength, 6.0},
        {88, nan, &LinkLineParams::LinkStep, 6.0},    {88, 4.5, &LinkLineParams::LinkStep, 4.5},
    };
    for (const Row& r : rows) {
        LinkLineParams p;
        p.Number = 5;
        auto bytes = Store(SerializeLinkLineParams, p);
        // The 4 skips the version, since the row offsets count from the block. Overwriting the
        // bytes directly plants a value without depending on the writer to let it through.
        std::memcpy(bytes.data() + 4 + r.offset, &r.stored, 8);
        LinkLineParams back;
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        SerializeLinkLineParams(ar, back);
        EXPECT_EQ(back.*r.field, r.want) << r.offset;
        // Number comes from the same stream as the refused length, so one bad field does not
        // discard the others.
        EXPECT_EQ(back.Number, 5) << r.offset;
    }
    CompensationParams c;
    c.bOn = 1;
    auto bytes = Store(SerializeCompensationParams, c);
    std::memcpy(bytes.data() + 12, &nan, 8);
    CompensationParams back;
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    SerializeCompensationParams(ar, back);
    EXPECT_EQ(back.bOn, 1);
    EXPECT_EQ(back.dLen, 0.167);
}

TEST(CompensationRecord, StoredForm) {
    CompensationParams c;
    const std::vector<BYTE> bytes = Store(SerializeCompensationParams, c);
    // Version, two ints and a double: 4 + 4 + 4 + 8 bytes, which puts dLen at offset 12.
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(IntAt(bytes, 0), 0);
    EXPECT_EQ(IntAt(bytes, 4), 0);
    EXPECT_EQ(IntAt(bytes, 8), 0);
    EXPECT_EQ(DoubleAt(bytes, 12), 0.167);
}

// One object goes through several models in turn, so each call must overwrite what the previous
// model left. The resolution can depend on the page type as well: type 3 gives 2540 for page 2 and
// 254 for page 4.
TEST(Digitizer, ModelsFixTheirValues) {
    DigitizerSettings d;
    d.nType = 3;
    d.nPageType = 2;
    ApplyDigitizerModel(d);
    EXPECT_EQ(d.xResolution, 2540);
    d.nPageType = 4;
    ApplyDigitizerModel(d);
    EXPECT_EQ(d.yResolution, 254);
    d.nType = 2;
    ApplyDigitizerModel(d);
    EXPECT_EQ(d.iOriginLocation, 0);
    // An unknown type gets general values, including origin 1 in place of the 0 that type 2 had
    // set.
    d.nType = 99;
    ApplyDigitizerModel(d);
    EXPECT_EQ(DigitizerModelName(99), "UnKnown");
    EXPECT_EQ(d.xResolution, 1270);
    EXPECT_EQ(d.iOriginLocation, 1);
    EXPECT_EQ(DigitizerModelName(12), "Corvantis");
    ResetDigitizerSettings(d);
    EXPECT_EQ(d.buttonMap[3], 100);
    EXPECT_EQ(d.m_parity, 255);
}

// The kind is passed by reference and corrected when it is switched off. The result is 1 if the
// wanted kind was enabled and 0 if another had to be used.
TEST(Graph, SelectEnabledModeFallsBack) {
    g_graphSettings = GraphSettings();
    BYTE kind = 3;
    EXPECT_EQ(SelectEnabledMode(kind), 1);
    // Kind 3 is now off, and so is kind 0, so the search ends at kind 1. With all five off, bLine
    // is switched on again and kind 0 chosen.
    g_graphSettings.bQBezier = 0;
    g_graphSettings.bLine = 0;
    EXPECT_EQ(SelectEnabledMode(kind), 0);
    EXPECT_EQ(kind, 1);
    g_graphSettings.bSpline = g_graphSettings.bArc = g_graphSettings.bTBezier = 0;
    kind = 4;
    EXPECT_EQ(SelectEnabledMode(kind), 0);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(g_graphSettings.bLine, 1);
    g_graphSettings = GraphSettings();
}

TEST(InitSettingsTest, ToolOfOperationAndDefaults) {
    // Operation 42 does not exist and gets tool 38, the same as operation 2.
    const int ops[][2] = {{0, 1}, {1, 1}, {2, 38}, {3, 6}, {4, 23}, {5, 28}, {6, 22}, {7, 33}, {8, 32}, {42, 38}};
    for (auto& o : ops) {
        g_initSettings.nOperationNum = o[0];
        EXPECT_EQ(InitialToolOfOperation(), o[1]) << o[0];
    }
    m_sysBackColor = RGB(0, 0, 0);
    ResetSystemDefaults(12);
    EXPECT_EQ(g_initSettings.window.color, 0);
    m_sysBackColor = RGB(255, 255, 255);
    ResetSystemDefaults(12);
}

// Category 1 resets the stitch point size from 3 to 10 but leaves the small move step at 0.7,
// which is why the test has to put the step back by hand.
TEST(SystemDefaults, CategoryOneKeepsSmallMoveSteps) {
    m_dSmallMoveDeltax = 0.7;
    m_StitchPointSize = 3.0;
    ResetSystemDefaults(1);
    EXPECT_EQ(m_dSmallMoveDeltax, 0.7);
    EXPECT_EQ(m_StitchPointSize, 10.0);
    EXPECT_DOUBLE_EQ(g_SequinSettings.drops[2].dHeight, 890.0);
    EXPECT_DOUBLE_EQ(g_SequinSettings.drops[2].dOutSEDiameter, 202.0);
    EXPECT_DOUBLE_EQ(g_SequinSettings.eccentric[5].dLNarw, 65.0);
    m_dSmallMoveDeltax = 0.1;
}

// The scale is a fixed screen size divided by the pixel count: 0.5 at 1000 pixels means 500 mm for
// type 5. An unknown type falls back to 250 mm, hence 0.25.
TEST(SystemDefaults, ScreenScaleByMonitorType) {
    m_nMonitorType = 5;
    ComputeScreenScale(1000);
    EXPECT_DOUBLE_EQ(g_dScreenMMPerPixel, 0.5);
    m_nMonitorType = 77;
    ComputeScreenScale(1000);
    EXPECT_DOUBLE_EQ(g_dScreenMMPerPixel, 0.25);
    m_nMonitorType = 0;
}

}  // namespace

}  // namespace test_file_foundation_settings_test
