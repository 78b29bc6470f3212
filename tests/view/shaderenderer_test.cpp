// The shaded-picture parameters in the profile section "3DSIMULATOR".
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/tempprofile.h"
#include "view/shaderenderer.h"

namespace {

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
    EXPECT_DOUBLE_EQ(back.m_ThreadWidth, 3.0);
}

}  // namespace
