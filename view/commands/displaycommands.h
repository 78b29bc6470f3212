// The display commands of the design view: the display switches, needle-point
// shapes, layer and background toggles, zoom presets, the simulated, slow and
// repeat displays and the per-colour and object display windows. The view
// offers them every command it routes.
#pragma once
#include "view/drawingview.h"

class CViewDisplayCommands : public CCmdTarget {
public:
    explicit CViewDisplayCommands(CDrawingView& view) : m_view(view) {}
    CViewDisplayCommands(const CViewDisplayCommands&) = delete;
    CViewDisplayCommands& operator=(const CViewDisplayCommands&) = delete;

    // The zoom steps of the zoom menu (32828, 32829, 32831-32837): about the
    // window's centre, or centred on a clicked client point; 0 for another id.
    int ZoomByMenuCommand(UINT id, const POINT* clicked);
    // The plain switches of the display record, by command.
    void OnDisplaySwitch(UINT id);
    void OnUpdateDisplaySwitch(CCmdUI* pCmdUI);
    // Needle-point shape 0 cross, 1 horizontal, 2 vertical line, 3 dot.
    void OnNeedlePointShape(UINT id);
    void OnUpdateNeedlePointShape(CCmdUI* pCmdUI);
    void OnRedrawAll();
    void OnToggleGridLayer();
    void OnUpdateToggleGridLayer(CCmdUI* pCmdUI);
    void OnToggleGuideLineLayer();
    void OnUpdateToggleGuideLineLayer(CCmdUI* pCmdUI);
    void OnToggleShowBackground();
    void OnUpdateToggleShowBackground(CCmdUI* pCmdUI);
    void OnToggleSimulatedPunching();
    void OnUpdateToggleSimulatedPunching(CCmdUI* pCmdUI);
    void OnToggleSmoothDisplay();
    void OnUpdateToggleSmoothDisplay(CCmdUI* pCmdUI);
    void OnToggleBigCrossCursor();
    void OnUpdateToggleBigCrossCursor(CCmdUI* pCmdUI);
    void OnBackgroundColourCommand(UINT id);
    void OnUpdateBackgroundColourCommand(CCmdUI* pCmdUI);
    // The background of the document and of the display, with the display
    // colours reset for it and the grid and guide lines in its inverse.
    void SetBackgroundColor(COLORREF colour);
    void OnZoomPreset(UINT id);
    // The simulated (F5), slow (F7) and repeat (Ctrl+F5) displays and the
    // dialogs of the slow speed and the simulation parameters.
    void OnToggleSimulatedDisplay();
    void OnUpdateToggleSimulatedDisplay(CCmdUI* pCmdUI);
    void OnSlowDisplay();
    void OnUpdateSlowDisplay(CCmdUI* pCmdUI);
    void OnToggleRepeatDisplay();
    void OnUpdateToggleRepeatDisplay(CCmdUI* pCmdUI);
    void OnSlowDisplaySpeed();
    void OnSimulationParams();
    // F4: switches the per-colour display, or only shows its window again
    // while the display is on and the user had closed the window.
    void OnMonoDisplay();
    void OnUpdateMonoDisplay(CCmdUI* pCmdUI);
    // The per-colour window (while the display is on) and the object
    // display window (while no tool operation runs).
    void OnMonoColorWindow();
    void OnUpdateMonoColorWindow(CCmdUI* pCmdUI);
    void OnObjectDisplayWindow();
    void OnUpdateObjectDisplayWindow(CCmdUI* pCmdUI);

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
