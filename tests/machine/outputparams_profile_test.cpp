/*
 * Loads output parameters from a temporary profile file and checks what each part holds
 * afterwards. The fixture points the profile functions at an ini file of its own, Put writes keys
 * into it, and LoadProfile then lays them over an OutputParams object that may already hold
 * values. The tests cover defaults, missing keys, the older embroidery section and values outside
 * their range.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/profileaccess.h"
#include "machine/outputparams.h"
#include "platform/base/profile.h"

namespace fs = std::filesystem;

namespace {

class OutputParamsProfile : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name make the folder unique, so tests run in parallel processes do
        // not share a file.
        dir = fs::temp_directory_path() /
              ("stitchora_otpd_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "Stitchora.ini").string();
        SetProfilePath(path.c_str());
    }
    void TearDown() override {
        SetProfilePath("");
        fs::remove_all(dir);
    }
    void Put(const char* section, const char* key, const char* value) {
        // A failed ASSERT leaves Put but not the test that called it, so the later checks run as
        // well.
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, path.c_str()));
    }

    fs::path dir;
    std::string path;
    CProfileAccess app;
};

TEST_F(OutputParamsProfile, SetDefaultsRestoresEveryPart) {
    // One field in each part is moved away from its default, so a part that SetDefaults forgets
    // shows up in the comparison with a fresh object.
    OutputParams p;
    p.machine.nDataFormat = 2002;
    p.embroidery.MaxStep = 3.0;
    p.schiffli.nBorerIn = 1;
    p.schiffli.npList.entries.emplace_back();
    p.quilting.nRowNum = 4;
    EXPECT_EQ(p.SetDefaults(), 1);
    const OutputParams fresh;
    EXPECT_EQ(p.machine.nDataFormat, fresh.machine.nDataFormat);
    // These numbers are spelled out because a comparison with a fresh object would not notice a
    // changed default.
    EXPECT_DOUBLE_EQ(p.embroidery.MaxStep, 12.1);
    EXPECT_DOUBLE_EQ(p.embroidery.JumpStep, 6.0);
    EXPECT_EQ(p.embroidery.nJumpNumForCut, 3);
    EXPECT_EQ(p.schiffli.nBorerIn, 0);
    EXPECT_EQ(p.schiffli.npList.GetCount(), 0);
    EXPECT_EQ(p.quilting.nRowNum, fresh.quilting.nRowNum);
}

TEST_F(OutputParamsProfile, MissingKeysKeepTheValuesInMemory) {
    OutputParams p;
    p.embroidery.MaxStep = 9.5;
    p.machine.nDataFormat = 2200;
    // This key has to exist for the embroidery section to be read; without it the two embroidery
    // values below would be passed over.
    Put("OTPD_EMBROIDERY", "nType", "2200");
    Put("OTPD_EMBROIDERY", "JumpStep", "4.500000");
    Put("OTPD_EMBROIDERY", "nJumpNumForCut", "5");
    Put("OTPD_NCMACHINE", "dPrecision", "0.100000");
    Put("OTPD_SCHIFFLI", "NeedleSpace", "27.100000");
    p.LoadProfile(app);
    EXPECT_DOUBLE_EQ(p.embroidery.MaxStep, 9.5);
    EXPECT_DOUBLE_EQ(p.embroidery.JumpStep, 4.5);
    EXPECT_EQ(p.embroidery.nJumpNumForCut, 5);
    EXPECT_EQ(p.machine.nDataFormat, 2200);
    EXPECT_DOUBLE_EQ(p.schiffli.NeedleSpace, 27.1);
}

TEST_F(OutputParamsProfile, EmbroideryFallsBackToTheOlderSection) {
    OutputParams p;
    p.embroidery.NeedleSpace = 150.0;
    Put("OUTPUTTAPE_PARA_DEFAULT", "MaxStep", "8.000000");
    Put("OUTPUTTAPE_PARA_DEFAULT", "nJumpNumForCut", "4");
    // Without "nType" the new section is not read at all.
    Put("OTPD_EMBROIDERY", "NeedleSpace", "99.000000");
    p.LoadProfile(app);
    EXPECT_DOUBLE_EQ(p.embroidery.MaxStep, 8.0);
    EXPECT_EQ(p.embroidery.nJumpNumForCut, 4);
    // The older section has no such key either, so the value in memory stays and the 99 is not
    // taken.
    EXPECT_DOUBLE_EQ(p.embroidery.NeedleSpace, 150.0);
}

TEST_F(OutputParamsProfile, JumpDivisorsStayPositive) {
    struct Case {
        const char* section;  // with or without the newer section's "nType"
        const char* jumpStep;
        const char* jumpNum;
        double wantStep;
        int wantNum;
    } cases[] = {
        {"OTPD_EMBROIDERY", "0", "0", 6.0, 3},
        {"OTPD_EMBROIDERY", "-2.5", "-1", 6.0, 3},
        {"OTPD_EMBROIDERY", "nan", "abc", 6.0, 3},
        {"OTPD_EMBROIDERY", "0.5", "1", 0.5, 1},
        {"OUTPUTTAPE_PARA_DEFAULT", "0", "-7", 6.0, 3},
        {"OUTPUTTAPE_PARA_DEFAULT", "2.000000", "2", 2.0, 2},
    };
    for (const Case& c : cases) {
        // Keys of the previous case would otherwise remain. A leftover nType alone would keep the
        // older section from being read.
        fs::remove(path);
        if (std::string(c.section) == "OTPD_EMBROIDERY") Put(c.section, "nType", "2200");
        Put(c.section, "JumpStep", c.jumpStep);
        Put(c.section, "nJumpNumForCut", c.jumpNum);
        OutputParams p;
        p.LoadProfile(app);
        EXPECT_DOUBLE_EQ(p.embroidery.JumpStep, c.wantStep) << c.section << " " << c.jumpStep;
        EXPECT_EQ(p.embroidery.nJumpNumForCut, c.wantNum) << c.section << " " << c.jumpNum;
    }
}

TEST_F(OutputParamsProfile, QuiltingRowsAreLimitedAndFilled) {
    OutputParams p;
    Put("OTPD_QUILTING", "nRowNum", "3");
    Put("OTPD_QUILTING", "RowSpace[0]", "10.000000");
    Put("OTPD_QUILTING", "RowSpace[1]", "20.000000");
    Put("OTPD_QUILTING", "RowSpace[2]", "30.000000");  // beyond nRowNum - 1
    Put("OTPD_QUILTING", "NeedlePeriodNum[0]", "3");
    Put("OTPD_QUILTING", "NeedlePeriodID[0][0]", "76");
    Put("OTPD_QUILTING", "NeedlePeriodID[0][1]", "48");  // '0' is no letter
    Put("OTPD_QUILTING", "NeedlePeriodID[0][2]", "84");
    // The period count is limited at both ends: 120 is cut to kMaxPeriod and -4 becomes 0.
    Put("OTPD_QUILTING", "NeedlePeriodNum[1]", "120");
    Put("OTPD_QUILTING", "NeedlePeriodNum[2]", "-4");
    Put("OTPD_QUILTING", "NeedlePeriodNum[3]", "2");  // row beyond nRowNum
    // Unlike a missing key, a row outside nRowNum does not keep its value: the 5 here and the 2 in
    // the file both give way to 0.
    p.quilting.NeedlePeriodNum[3] = 5;
    p.LoadProfile(app);
    const QuiltingPart& q = p.quilting;
    EXPECT_EQ(q.nRowNum, 3);
    EXPECT_DOUBLE_EQ(q.RowSpace[0], 10.0);
    EXPECT_DOUBLE_EQ(q.RowSpace[1], 20.0);
    // Three rows have two gaps, so index 2 onwards gets the standard 76.2, even where the file
    // holds a 30.
    for (int i = 2; i < 9; ++i) EXPECT_DOUBLE_EQ(q.RowSpace[i], 76.2) << i;
    EXPECT_EQ(q.NeedlePeriodNum[0], 3);
    EXPECT_EQ(q.NeedlePeriodID[0][0], 'L');
    // Letters are stored as character codes, 76 for L and 84 for T. A code that is no letter
    // becomes O.
    EXPECT_EQ(q.NeedlePeriodID[0][1], 'O');
    EXPECT_EQ(q.NeedlePeriodID[0][2], 'T');
    // Slots after the last letter hold 0xFF. Without the cast, a signed char would compare as -1
    // and the check would fail.
    EXPECT_EQ(static_cast<unsigned char>(q.NeedlePeriodID[0][3]), 0xFF);
    EXPECT_EQ(q.NeedlePeriodNum[1], QuiltingPart::kMaxPeriod);
    EXPECT_EQ(q.NeedlePeriodNum[2], 0);
    EXPECT_EQ(q.NeedlePeriodNum[3], 0);
    EXPECT_EQ(static_cast<unsigned char>(q.NeedlePeriodID[3][0]), 0xFF);
}

}  // namespace
