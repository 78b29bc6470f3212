// The current-stitch commands of the design view: the object and layer of the
// stitch cursor's stitch selected or made current.
#pragma once
#include "view/drawingview.h"
#include "view/commands/viewcommandtarget.h"

class CViewCurStitchCommands : public CViewCommandTarget {
public:
    explicit CViewCurStitchCommands(CDrawingView& view) : CViewCommandTarget(view) {}
    CViewCurStitchCommands(const CViewCurStitchCommands&) = delete;
    CViewCurStitchCommands& operator=(const CViewCurStitchCommands&) = delete;

    // 32954: the object of the stitch cursor's current stitch becomes the
    // selection (pick tool; Shift adds, Ctrl toggles) or the current object
    // (node-edit tool); any other tool first gives way to the pick tool.
    void OnSelectCurrentStitchObject();
    // 33022: by GetStitchObjectSelectMode, 1 marks the stitches of the
    // selected objects in the stitch-editing tool, 2 selects the objects
    // that hold marked stitches.
    void OnSelectStitchObjects();
    void OnUpdateSelectStitchObjects(CCmdUI* pCmdUI);
    int GetStitchObjectSelectMode();
    // 33002. The result is 1 when the current stitch's layer is the current
    // layer afterwards.
    void OnSwitchToCurrentStitchLayer();
    int SwitchToCurrentStitchLayer(int showMessages);
    // A selection by position (modes as above) with a view fit for the
    // object: 1 zooms to it, 0 centres it, -1 leaves the view. 1 when done.
    int SelectObjectAtPosition(POSITION layer, POSITION object, int mode, int viewFit);
    void FitViewToObject(const CObject* obj, int viewFit);
    // A tool sub-state, the mouse capture or a text being edited.
    int IsBusyForCurrentStitch();

    DECLARE_MESSAGE_MAP()
};
