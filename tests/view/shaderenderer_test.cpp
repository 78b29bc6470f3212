// The shaded-picture parameters in the profile section "3DSIMULATOR".
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/tempprofile.h"
#include "view/shaded/shaderenderer.h"

namespace test_file_view_shaderenderer_test {

namespace {

// Checks how CStitchShadeRenderer loads and saves its four parameters, with no drawing involved.
// The tests pass app, the profile that the base fixture provides, to LoadSettings and
// SaveSettings, then look at the renderer's fields. FileText reads the file at path directly, so
// the order and spelling of the stored lines can be checked as well as the values that come back.
class ShadeRendererSettings : public TempProfileTest {
protected:
    std::string FileText() const {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(ShadeRendererSettings, DefaultsStayWithoutTheSection) {
    CStitchShadeRenderer r;
    r.LoadSettings(app);
    EXPECT_EQ(r.m_nContrast, 0);
    EXPECT_EQ(r.m_Brightness, 0);
    EXPECT_EQ(r.m_LightAngle, 45);
    EXPECT_DOUBLE_EQ(r.m_ThreadWidth, 2.0);
}

TEST_F(ShadeRendererSettings, WrittenInOrderAsWholeNumbersAndReadBack) {
    CStitchShadeRenderer r;
    r.m_nContrast = -3;
    r.m_Brightness = 7;
    r.m_LightAngle = 120;
    r.m_ThreadWidth = 2.5;  // half away from zero
    r.SaveSettings(app);
    const std::string text = FileText();
    const size_t section = text.find("[3DSIMULATOR]");
    ASSERT_NE(section, std::string::npos);
    const char* lines[] = {"m_nContrast=-3", "m_Brightness=7", "m_LightAngle=120", "m_ThreadWidth=3"};
    // The search resumes from the last match, so a key written ahead of its predecessor is not
    // found. A missing line leaves the position alone, and the remaining keys are still checked.
    size_t at = section;
    for (const char* line : lines) {
        const size_t found = text.find(line, at);
        EXPECT_NE(found, std::string::npos) << line;
        if (found != std::string::npos) at = found;
    }
    CStitchShadeRenderer back;
    back.LoadSettings(app);
    EXPECT_EQ(back.m_nContrast, -3);
    EXPECT_EQ(back.m_Brightness, 7);
    EXPECT_EQ(back.m_LightAngle, 120);
    // The fraction does not survive the round trip: 2.5 is stored as 3 and loads as 3.0.
    EXPECT_DOUBLE_EQ(back.m_ThreadWidth, 3.0);
}

TEST_F(ShadeRendererSettings, HandEditedValuesLoadWithinTheirRanges) {
    struct Row {
        const char* key;
        int stored;
        int loaded;
    };
    // Each key is tried beyond its limits and on at least one value that must pass unchanged. A
    // stored width of 9 loads as 3, and an angle of -1 loads as 0.
    const Row rows[] = {
        {"m_ThreadWidth", 0, 1},   {"m_ThreadWidth", -4, 1}, {"m_ThreadWidth", 9, 3},  {"m_ThreadWidth", 2, 2},
        {"m_nContrast", -11, -10}, {"m_nContrast", 25, 10},  {"m_nContrast", -10, -10},
        {"m_Brightness", 11, 10},  {"m_Brightness", -99, -10}, {"m_Brightness", 10, 10},
        {"m_LightAngle", -1, 0},   {"m_LightAngle", 361, 360}, {"m_LightAngle", 360, 360},
    };
    for (const Row& row : rows) {
        app.WriteProfileIntText("3DSIMULATOR", row.key, row.stored);
        CStitchShadeRenderer r;
        r.LoadSettings(app);
        const std::string key = row.key;
        const int loaded = key == "m_ThreadWidth" ? static_cast<int>(r.m_ThreadWidth)
                           : key == "m_nContrast" ? r.m_nContrast
                           : key == "m_Brightness" ? r.m_Brightness
                                                   : r.m_LightAngle;
        EXPECT_EQ(loaded, row.loaded) << row.key << "=" << row.stored;
        // Leaves an in-range value behind, because the rows share one profile and LoadSettings
        // reads all the keys each time.
        app.WriteProfileIntText("3DSIMULATOR", row.key, row.loaded);
    }
}

}  // namespace

}  // namespace test_file_view_shaderenderer_test
