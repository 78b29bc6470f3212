// The guide commands of the design view: entry and exit points, direction
// lines, outlines and boundaries added to the current object, and the node
// kinds of the composite curve's input.
#pragma once
#include "view/drawingview.h"
#include "view/commands/viewcommandtarget.h"

class CViewGuideCommands : public CViewCommandTarget {
public:
    explicit CViewGuideCommands(CDrawingView& view) : CViewCommandTarget(view) {}
    CViewGuideCommands(const CViewGuideCommands&) = delete;
    CViewGuideCommands& operator=(const CViewGuideCommands&) = delete;

    // Commands 5038-5043 and 5066 arm a guide sub-state on the one selected
    // object (pick tool) or the current object (node-edit tool).
    int CanStartGuideInput(int kindBits, int start);
    void OnAddEntryExitPoints();
    void OnAddDirectionLine();
    void OnAddVectorTexture();
    void OnAddOutline();
    void OnAddSatinTextureBoundary();
    void OnAddTwillBoundary();
    void OnAddPatternBoundary();
    // Commands 5097-5101: the kind of the composite curve's next node; while
    // an input runs, its node-kind key instead.
    void OnInputCubicBezierNodes();
    void OnInputQuadraticBezierNodes();
    void OnInputSplineNodes();
    void OnInputPolylineNodes();
    void OnInputArcNodes();
    void SelectNextCurveNodeKind(BYTE kind, UINT key);

    DECLARE_MESSAGE_MAP()
};
