/*
 * Runs the dialogs for shading parameters, slow display and stitch information, each as a modal
 * exchange: current values go in, and they are written back after OK, so a cancel changes nothing.
 * The Run functions call an Edit function and then refresh what depends on it. The shading
 * settings live in the renderer shared through GetStitchShadeRenderer, not in the view.
 */
#include "view/shaded/viewsimdialogs.h"

#include <algorithm>

#include "foundation/linkline.h"
#include "foundation/units.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "ui/dialogs/simdisplaydlgs.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/shaded/shaderenderer.h"

// The index runs opposite to the width: 3.0 gives 0 and 1.0 gives 2. Clamping keeps an
// out-of-range width on a valid button, so 5.0 gives 3 - 5 = -2 and then 0.
int ThreadWidthChoice(double threadWidth) { return std::clamp(3 - RoundToNearest(threadWidth), 0, 2); }

double ThreadWidthOfChoice(int choice) { return std::max(1.0, 3.0 - choice); }

bool EditSimulationParams(CWnd* parent, CStitchShadeRenderer& renderer) {
    CSimParamDlg dlg(parent);
    dlg.m_nLightAngle = renderer.m_LightAngle;
    dlg.m_nContrast = renderer.m_nContrast;
    dlg.m_nBrightness = renderer.m_Brightness;
    dlg.m_nWidthIndex = ThreadWidthChoice(renderer.m_ThreadWidth);
    if (dlg.DoModal() != IDOK) return false;
    renderer.m_Brightness = dlg.m_nBrightness;
    renderer.m_nContrast = dlg.m_nContrast;
    renderer.m_LightAngle = dlg.m_nLightAngle;
    renderer.m_ThreadWidth = ThreadWidthOfChoice(dlg.m_nWidthIndex);
    return true;
}

SimParamRedraw RedrawAfterSimulationParams(const DisplaySwitches& display) {
    // The shaded picture is tested first, so a rebuild wins when both switches are on.
    if (display.shadedPicture) return SimParamRedraw::Rebuild;
    if (display.threadDisplay) return SimParamRedraw::Repaint;
    return SimParamRedraw::Nothing;
}

bool EditSlowDisplaySpeed(CWnd* parent, DisplaySwitches& viewDisplay) {
    CSlowSpeedDlg dlg(parent, g_embroiderySysParams.SlowVelocity);
    if (dlg.DoModal() != IDOK) return false;
    g_embroiderySysParams.SlowVelocity = dlg.m_nSpeed;
    viewDisplay.slowDelay = dlg.m_nSpeed;
    return true;
}

bool EditStitchInfoSwitches(int& switches) {
    CStitchInfoSwitchDlg dlg(switches, nullptr);
    if (dlg.DoModal() != IDOK) return false;
    switches = dlg.GetSwitches();
    return true;
}

void RunSimulationParamsCommand(CDrawingView& view) {
    if (!EditSimulationParams(&view, GetStitchShadeRenderer())) return;
    switch (RedrawAfterSimulationParams(view.m_display)) {
    case SimParamRedraw::Rebuild: {
        CWaitCursor wait;
        view.Renderer().ReleaseSimulatedSample();
        view.Renderer().RefreshSimulatedSample(0);
        view.Invalidate();
        break;
    }
    case SimParamRedraw::Repaint: view.Invalidate(); break;
    case SimParamRedraw::Nothing: break;
    }
}

void RunSlowDisplaySpeedCommand(CDrawingView& view) { EditSlowDisplaySpeed(&view, view.m_display); }

void RunStitchPaneDoubleClick(CMainFrame& frame) {
    if (!EditStitchInfoSwitches(frame.m_nStitchIndicatorID)) return;
    // With no active view the new switches are kept and there is no pane to refresh.
    if (CDrawingView* view = frame.GetActiveDrawingView()) view->Status().UpdateStitchInfoPane();
}
