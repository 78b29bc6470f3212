// COffsetCurveInput: a source curve entered node by node like the curve of
// tool 21, with its result curves following on the screen. The offset-curve
// tool 17 (COffsetCurveTool) inserts it as a vector object (Alt at the end
// offers more copies at other widths); the punching tools take it, through
// the one the tool host keeps, as the outline of the stitch object under
// input. The curve under input is the punching input's (CPunchInput), so
// that the punching tools see it.
//
//   idle -> press: a new curve with its first node (typed, else snapped)
//   -> release -> each press fixes the rubber node -> right release or
//   Enter: finished by the mode; Backspace takes the last node back, Esc
//   drops the curve.
#pragma once
#include "view/tools/tool.h"

class CObject;

class COffsetCurveInput : public CTool {
public:
    // No curve; the first press is down; the button went up once and each
    // press fixes a node.
    enum class Step { kIdle, kFirstNode, kPlacing };

    explicit COffsetCurveInput(CToolContext& context) : CTool(context) {}

    // The input's steps; mode 1 is the own tool (inserted), 2-4 the guides
    // of the stitch object under input (3 may start while the view holds
    // the pointer). Results as the node inputs' (CNodeInputTool::Result).
    int LButtonDown(UINT flags, int x, int y, int mode, CObject* stitchObject, int stitchType);
    void LButtonUp(UINT flags, int x, int y, int mode);
    int RButtonUp(UINT flags, int x, int y, int mode, CObject* stitchObject);
    void MouseMove(UINT flags, int x, int y, int mode);
    // The rubber node follows the design point.
    void Track(POINT design);
    int KeyDown(UINT key, int mode, CObject* stitchObject);
    int KeyUp(UINT key, int mode, CObject* stitchObject);
    int DeleteLastNode(int mode, CObject* stitchObject);
    int Finish(int mode, CObject* stitchObject, int cancel);
    // Erases (show 0) or regenerates and draws (show 1) the result curves.
    void ShowResults(int show);

    Step GetStep() const { return m_step; }
    // A centre line taken back from its stitch object is under input again:
    // the next press fixes a node.
    void Resume() { m_step = Step::kPlacing; }
    // Another tool becomes current: the curve under input is dropped.
    void Cancel() override;

private:
    Step m_step = Step::kIdle;
    bool m_tracking = false;  // the rubber node follows the pointer (Ctrl held it at 45° when not)
};

// Tool 17.
class COffsetCurveTool : public COffsetCurveInput {
public:
    using COffsetCurveInput::COffsetCurveInput;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    int SetCursor() override;
};
