/*
 * Moves the four shading parameters between the renderer's fields and the application profile.
 * Loading and saving share the key constants, so changing one would orphan values already stored
 * under the old key.
 */
#include "view/shaderenderer.h"

#include "foundation/profileaccess.h"
#include "foundation/units.h"

namespace {

constexpr char kSection[] = "3DSIMULATOR";
constexpr char kContrast[] = "m_nContrast";
constexpr char kBrightness[] = "m_Brightness";
constexpr char kLightAngle[] = "m_LightAngle";
constexpr char kThreadWidth[] = "m_ThreadWidth";

}  // namespace

void CStitchShadeRenderer::LoadSettings(CProfileAccess& app) {
    m_nContrast = app.GetProfileIntText(kSection, kContrast, m_nContrast);
    m_Brightness = app.GetProfileIntText(kSection, kBrightness, m_Brightness);
    m_LightAngle = app.GetProfileIntText(kSection, kLightAngle, m_LightAngle);
    // The profile holds the width as a whole number, so a width of 2.4 is saved as 2 and loads as
    // 2.0.
    m_ThreadWidth = app.GetProfileIntText(kSection, kThreadWidth, RoundToNearest(m_ThreadWidth));
}

void CStitchShadeRenderer::SaveSettings(CProfileAccess& app) const {
    app.WriteProfileIntText(kSection, kContrast, m_nContrast);
    app.WriteProfileIntText(kSection, kBrightness, m_Brightness);
    app.WriteProfileIntText(kSection, kLightAngle, m_LightAngle);
    app.WriteProfileIntText(kSection, kThreadWidth, RoundToNearest(m_ThreadWidth));
}
