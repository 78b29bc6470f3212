#include "view/shaded/shaderenderer.h"

#include <algorithm>

#include "foundation/profileaccess.h"
#include "foundation/units.h"

namespace {

constexpr char kSection[] = "3DSIMULATOR";
constexpr char kContrast[] = "m_nContrast";
constexpr char kBrightness[] = "m_Brightness";
constexpr char kLightAngle[] = "m_LightAngle";
constexpr char kThreadWidth[] = "m_ThreadWidth";
constexpr int kMinLevel = -10, kMaxLevel = 10;  // contrast and brightness
constexpr int kMaxLightAngle = 360;
constexpr int kMinThreadWidth = 1, kMaxThreadWidth = 3;

}  // namespace

void CStitchShadeRenderer::LoadSettings(CProfileAccess& app) {
    // The profile can be edited by hand: a thread width of 0 would divide
    // by zero in the section count of every stitch, and the other values
    // leave the ranges the shading and the dialog are made for.
    m_nContrast = std::clamp(app.GetProfileIntText(kSection, kContrast, m_nContrast), kMinLevel, kMaxLevel);
    m_Brightness = std::clamp(app.GetProfileIntText(kSection, kBrightness, m_Brightness), kMinLevel, kMaxLevel);
    m_LightAngle = std::clamp(app.GetProfileIntText(kSection, kLightAngle, m_LightAngle), 0, kMaxLightAngle);
    m_ThreadWidth = std::clamp(app.GetProfileIntText(kSection, kThreadWidth, RoundToNearest(m_ThreadWidth)),
                               kMinThreadWidth, kMaxThreadWidth);
}

void CStitchShadeRenderer::SaveSettings(CProfileAccess& app) const {
    app.WriteProfileIntText(kSection, kContrast, m_nContrast);
    app.WriteProfileIntText(kSection, kBrightness, m_Brightness);
    app.WriteProfileIntText(kSection, kLightAngle, m_LightAngle);
    app.WriteProfileIntText(kSection, kThreadWidth, RoundToNearest(m_ThreadWidth));
}
