// The stitch-cursor commands of the design view: stepping the stitch cursor,
// going to a stitch number, the thread table, the outline and opening tape of
// the design and the generation of the stitches.
#pragma once
#include "view/drawingview.h"

class CViewStitchNavCommands : public CCmdTarget {
public:
    explicit CViewStitchNavCommands(CDrawingView& view) : m_view(view) {}
    CViewStitchNavCommands(const CViewStitchNavCommands&) = delete;
    CViewStitchNavCommands& operator=(const CViewStitchNavCommands&) = delete;

    // The cursor moves of the keys and menus (641, 32883, 32885, 32890 to
    // 32900): each runs with the object and layer panes held still.
    void OnStitchNavCommand(UINT id);
    void OnUpdateStitchNavCommand(CCmdUI* pCmdUI);
    // The go-to dialog (628), stitch generation (33073), the design outline
    // (32998), the opening tape (33021), the thread table (4226,
    // greyed) and the lock-type towel switch (33133, 33134).
    void OnStitchGenerateCommand(UINT id);
    void OnUpdateStitchGenerateCommand(CCmdUI* pCmdUI);
    int CanGenerateStitches();
    void GenerateStitches();
    void CreateDesignOutline();
    // A running stitch around the design, in a new document.
    void CreateOpeningTape();

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
