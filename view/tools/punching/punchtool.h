// CPunchTool: a stitch-punching tool as a class. It punches objects of one
// stitch type: a press starts a copy of the type's default, and the
// object's guides (outlines, boundaries, a direction line, entry and exit
// points) are taken one step after the other, each by the input of the
// step: the tool's own line and point input, or the view's curve,
// polyline and temporary node editing, which the context serves by the
// view's tool sub-state. The object under input and the steps done are in
// the punching input the tools share (CPunchInput, view/tools/punching/punchinput.h).
#pragma once
#include "view/tools/input/linetools.h"

class CStitchRun;

class CPunchTool : public CLinePointTool {
public:
    CPunchTool(CToolContext& context, int type) : CLinePointTool(context), m_type(type) {}

    // The stitch type the tool punches.
    int Type() const { return m_type; }

    // A paint draws the guides of the object under input and the guide
    // being entered again, as their inputs left them on the window.
    void PaintOverlay(CDC* dc) override;

protected:
    // The view's tool sub-states: the input serving the step.
    static constexpr int kStateNodeEdit = 6;
    static constexpr int kStatePolyline = 16;
    static constexpr int kStateCurve = 21;
    static constexpr int kStateLine = 36;
    static constexpr int kStatePoint = 37;
    // The inputs' mode for the punching tools.
    static constexpr int kPunchMode = 2;

    // The object under input of the tool's type, or null.
    CObject* Object();
    CStitchRun* Run();
    int SubState() { return m_ctx.ToolSubState(); }

    // Esc or Backspace: the last guide of the run goes, erased from the window.
    void RemoveLastGuide(CStitchRun* run);
    // The object's input ends: inserted as one undo step when it has an
    // outline, else dropped.
    void End();

    // The step after a guide: the family's next open step.
    virtual void NextStep() = 0;
    // After a step of a curve guide (outline, texture, boundary): the
    // step's result (as the line input's), and whether Enter, Esc or
    // Backspace made it; true when the object's input ended.
    virtual bool GuideStepDone(int result, bool enter, bool esc, bool backspace) = 0;
    // Whether the outline the default entry and exit points go on is there.
    virtual bool OutlineReady(const CStitchRun* run) const = 0;
    // After a step of the entry or exit point, as GuideStepDone. Enter
    // places the default point of the step (for the cross shape the start
    // or the end of its outline); Esc and Backspace act on the guides.
    bool PointStepDone(int result, bool enter, bool esc, bool backspace);
    // The step's prompt is followed by what Enter or the right button does
    // next: end the line being entered, else end the step (the last step
    // ends the object).
    void AppendFinishPrompt(POINT design);

private:
    const int m_type;
};
