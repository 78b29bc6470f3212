// The column family of the punching tools: every stitch object that lies
// between two rails (satin and its relatives, the special shapes), tools
// 24-29, 34, 43-48, 53 and 56. The outline is entered by the two-line
// input method (two rails as curves, a centre line as an offset curve, or
// two sides at once), then the texture line, the direction lines and the
// entry and exit points, one step after the other; then the object is
// inserted. The letter-library tool digitises its strokes as satins with
// the same input (kLetterMode): a finished satin goes to the letter, not
// into the design.
#pragma once
#include "view/tools/punching/punchtool.h"

class CColumnTool : public CPunchTool {
public:
    // The inputs' modes: punching into the design, strokes of a letter.
    static constexpr int kColumnMode = 2;
    static constexpr int kLetterMode = 3;

    // The step of the object under input: the view's tool sub-state, each
    // served by its input (the curve, offset-curve, two-sided and node
    // inputs of the view, the tool's own line and point input).
    enum class Step : int {
        kIdle = 0,
        kNodeEdit = 6,
        kOffsetCurve = 17,
        kCurve = 21,
        kLine = 36,
        kPoint = 37,
        kTwoSided = 42,
    };

    CColumnTool(CToolContext& context, int type, int mode = kColumnMode)
        : CPunchTool(context, type), m_mode(mode) {}

    void OnPress(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    // 0 when there is no object under input: the context menu follows.
    int OnRightRelease(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;

    // The current step.
    Step CurrentStep() { return static_cast<Step>(SubState()); }

private:
    void SetStep(Step step) { m_ctx.SetToolSubState(static_cast<int>(step)); }
    // The outline's step by the input method.
    Step OutlineStep();
    // The first press of an object: the steps the type takes open.
    void Begin();
    // A new rail or side is drawn in the second outline colour while it is
    // entered; the object under input is made on the first guide.
    void AfterOutlineStarted(CObject* guide, bool secondRail);
    // Shift before the first press: the next input method.
    void NextInputMethod();
    void NextStep() override;
    bool GuideStepDone(int result, bool enter, bool esc, bool backspace) override;
    bool OutlineReady(const CStitchRun* run) const override;
    bool DirectionStepDone(int result, bool enter, bool esc, bool backspace);
    bool ColumnPointStepDone(int result, bool enter, bool esc, bool backspace);
    // Esc, or a Backspace that cannot take a guide back: the last guide goes.
    bool RemoveLast();
    // Backspace with no guide open: the last guide goes back into its
    // input; true when one was taken back.
    bool ResumeLastGuide();
    // Method 0, one rail and Enter: the rail becomes an offset outline like
    // the type's default one; true when the input ended.
    bool RailToOffsetOutline();
    // The object's input ends: inserted, or handed to the letter.
    void EndInput();

    const int m_mode;
};
