// The layout menu of the design view: page setup, the layer window, layers by
// colour, the grid and ruler sheet, the guide-line sheet and the snap
// switches.
#pragma once
#include "view/drawingview.h"

class CViewLayoutCommands : public CCmdTarget {
public:
    explicit CViewLayoutCommands(CDrawingView& view) : m_view(view) {}
    CViewLayoutCommands(const CViewLayoutCommands&) = delete;
    CViewLayoutCommands& operator=(const CViewLayoutCommands&) = delete;

    // The commands of the layout menu: page setup, layer window, layers by
    // colour, grid and ruler sheet, guide-line sheet and the snap switches.
    void OnLayoutCommand(UINT id);
    void OnUpdateSnapSwitch(CCmdUI* pCmdUI);
    void OnRulerGridSettings();
    void OnGuideLineSettings();
    void OnPageSetup();
    void OnLayersByColour();
    // Next layer 32962 and previous layer 32963: the neighbouring layer that
    // is neither the grid nor the guide-line layer becomes current.
    void OnNextLayer();
    void OnPreviousLayer();

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
