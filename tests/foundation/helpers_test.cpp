#include "foundation/helpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "platform/base/beep.h"
#include "platform/base/collections.h"

namespace test_file_foundation_helpers_test {

namespace {

namespace fs = std::filesystem;

std::string LittleEndian(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}

class DesignFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("stitchora_units_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& bytes) {
        std::string path = (dir / "f.hvd").string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path dir;
};

TEST_F(DesignFileTest, VersionsAndSignature) {
    const std::string sig = "CORVANTIS_EMBROIDERY_DATA_FILE";
    struct Case {
        std::string bytes;
        int result, version;
    } cases[] = {
        {LittleEndian(0), 1, 0},
        {LittleEndian(0) + "anything", 1, 0},
        {LittleEndian(427) + sig, 0, -1},
        {LittleEndian(-1) + sig, 0, -1},
        {LittleEndian(426) + sig, 1, 426},
        {LittleEndian(1) + sig + "more", 1, 1},
        {LittleEndian(426) + sig.substr(0, 29), 0, -1},  // 33 bytes
        {LittleEndian(5) + "CORVANTIS_EMBROIDERY_DATA_FILX", 0, -1},
        {"", 0, -1},
        {std::string(3, '\0'), 0, -1},
    };
    for (const auto& c : cases) {
        int version = 99;
        EXPECT_EQ(IsDesignFile(Write(c.bytes).c_str(), version), c.result) << c.bytes.size();
        EXPECT_EQ(version, c.version) << c.bytes.size();
    }
}

TEST_F(DesignFileTest, MissingOrUnreadable) {
    int version = 99;
    EXPECT_EQ(IsDesignFile((dir / "none.hvd").c_str(), version), 0);
    EXPECT_EQ(version, -1);
    EXPECT_EQ(IsDesignFile(dir.c_str(), version), 0);  // a folder
    EXPECT_EQ(IsDesignFile(nullptr, version), 0);
}

TEST(FontLibraryFile, SignatureAndLength) {
    std::string good = "CORVANTIS_FONT" + std::string(30, 'x');
    std::istringstream a(good);
    a.seekg(10);
    EXPECT_EQ(IsFontLibraryFile(a), 1);  // read from the beginning
    std::istringstream shortFile(good.substr(0, 43));
    EXPECT_EQ(IsFontLibraryFile(shortFile), 0);
    std::istringstream wrong("CORVANTIS_FONX" + std::string(30, 'x'));
    EXPECT_EQ(IsFontLibraryFile(wrong), 0);
}

TEST(SplitFilePath, Parts) {
    CString title, name, folder, ext, noExt, driveFolder;
    SplitFilePath("/home/u/designs/rose.v2.final.hvd", &title, &name, &folder, &ext, &noExt, &driveFolder);
    EXPECT_EQ(title, "rose.v2.final");
    EXPECT_EQ(name, "rose.v2.final.hvd");
    EXPECT_EQ(folder, "/home/u/designs/");
    EXPECT_EQ(ext, "hvd");
    EXPECT_EQ(noExt, "/home/u/designs/rose.v2.final");
    EXPECT_EQ(driveFolder, "/home/u/designs/");
    SplitFilePath("plain", &title, nullptr, &folder, &ext, nullptr, nullptr);
    EXPECT_EQ(title, "plain");
    EXPECT_EQ(folder, "");
    EXPECT_EQ(ext, "");
    SplitFilePath("/d.x/name", &title, nullptr, nullptr, &ext, nullptr, nullptr);
    EXPECT_EQ(title, "name");  // a dot in the folder is not an extension
    EXPECT_EQ(ext, "");
}

std::vector<std::pair<DWORD, DWORD>> g_tones;
void RecordTone(DWORD f, DWORD ms) { g_tones.emplace_back(f, ms); }

TEST(DigitizerTone, NotesOctavesAndLengths) {
    SetBeepHandler(&RecordTone);
    g_tones.clear();
    EXPECT_EQ(PlayDigitizerTone('M', '6', 8), 1);  // 440 Hz: divisor 1355
    EXPECT_EQ(PlayDigitizerTone('l', '1', 2), 1);  // 131 Hz: divisor 4554
    EXPECT_EQ(PlayDigitizerTone('H', '0', 1), 1);  // below '1': the middle octave's 494 Hz
    EXPECT_EQ(PlayDigitizerTone('L', '0', 1), 0);
    EXPECT_EQ(PlayDigitizerTone('X', '1', 1), 0);
    EXPECT_EQ(PlayDigitizerTone('M', '8', 1), 0);
    SetBeepHandler(nullptr);
    ASSERT_EQ(g_tones.size(), 3u);
    EXPECT_EQ(g_tones[0], (std::pair<DWORD, DWORD>{1193180 / 1355, 100}));
    EXPECT_EQ(g_tones[1], (std::pair<DWORD, DWORD>{1193180 / 4554, 25}));
    EXPECT_EQ(g_tones[2], (std::pair<DWORD, DWORD>{1193180 / (1193180 / 988), 12}));
}

TEST(SmallHelpers, NearestColour) {
    const COLORREF table[] = {RGB(0, 0, 0), RGB(10, 0, 0), RGB(0, 10, 0), RGB(255, 255, 255)};
    EXPECT_EQ(NearestColourIndex(RGB(5, 5, 0), table, 4), 0);  // 0, 1 and 2 are equally near: the first
    EXPECT_EQ(NearestColourIndex(RGB(5, 5, 0), table + 1, 3), 0);
    EXPECT_EQ(NearestColourIndex(RGB(6, 5, 0), table, 4), 1);
    EXPECT_EQ(NearestColourIndex(RGB(200, 220, 250), table, 4), 3);
    EXPECT_EQ(NearestColourIndex(RGB(1, 1, 1), table, 0), -1);
    EXPECT_EQ(NearestColourIndex(RGB(1, 1, 1), nullptr, 4), -1);
}

TEST(SmallHelpers, SortStringsNoCase) {
    CStringArray a;
    for (const char* s : {"beta", "Alpha", "gamma", "ALPHA2", "Beta0"}) a.Add(s);
    SortStringsNoCase(a);
    const char* expected[] = {"Alpha", "ALPHA2", "beta", "Beta0", "gamma"};
    ASSERT_EQ(a.GetSize(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i], expected[i]);
}

TEST(SmallHelpers, LetterIndex) {
    struct Case {
        const char* text;
        int index;
    } cases[] = {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"b", 0}, {"E", 0}, {"AB", 0}, {"", 0}, {nullptr, 0}};
    for (const auto& c : cases) EXPECT_EQ(IndexOfLetterAToD(c.text), c.index);
}

TEST(SmallHelpers, RequestRecords) {
    TransformRequest t;
    TransformRequest::Init(t);
    EXPECT_EQ(t.kind, 0);
    EXPECT_EQ(t.offsetX, 0.0);
    EXPECT_EQ(t.scaleY, 1.0);
    EXPECT_EQ(t.values[2], 0.0);
    TidyStitchRequest r;
    TidyStitchRequest::Init(r);
    EXPECT_EQ(r.mode, 0);
    EXPECT_EQ(r.minDistanceSquared, 100);
    EXPECT_EQ(r.flags[0] + r.flags[1] + r.flags[2], 3);
    EXPECT_EQ(r.rangeFirst, -1);
    EXPECT_EQ(r.rangeLast, -1);
    EXPECT_EQ(r.reserved1[3], 0);
}

TEST(SlowDisplay, DelaySteps) {
    struct Case {
        int d, step;
    } cases[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {19, 3}, {20, 4}, {39, 4}, {40, 8}, {69, 8}, {70, 15}, {149, 15}, {150, 20}};
    for (const auto& c : cases) EXPECT_EQ(SlowDisplayDelayStep(c.d), c.step) << c.d;
}

}  // namespace

}  // namespace test_file_foundation_helpers_test
