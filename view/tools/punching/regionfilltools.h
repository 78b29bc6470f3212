// The region-fill family of the punching tools: tatami (tool 30, type 209)
// and motif fill (tool 35, type 211). The area is given by closed outline
// curves; a tatami may also carry texture and boundary curves of the kind
// the object parameters choose, one direction line, and both take entry
// and exit points. Space switches the temporary node editing of the object
// on and off, Tab reopens the area steps.
#pragma once
#include "view/tools/punching/punchtool.h"

class CRegionFillTool : public CPunchTool {
public:
    using CPunchTool::CPunchTool;

    void OnPress(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    // 0 when there is no object under input: the context menu follows.
    int OnRightRelease(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;

private:
    // A press on an object under input: the curve's role is the kind of
    // boundary the object parameters choose while its step is open, else
    // one more outline. True when the chosen role was taken.
    bool ChooseRole();
    // A boundary that pairs with a pattern gets its pattern waiting; false
    // when there is none to pair with (the curve becomes an outline).
    bool PreparePattern();
    // The step after a guide: outlines and boundaries, the direction line,
    // the entry and exit points.
    void NextStep() override;
    // The outline, texture and boundary curves.
    bool GuideStepDone(int result, bool enter, bool esc, bool backspace) override;
    // An outline curve.
    bool OutlineReady(const CStitchRun* run) const override;
    // After the direction line's step, as GuideStepDone.
    bool DirectionStepDone(int result, bool enter, bool esc, bool backspace);
    // Backspace with no guide open: the last guide goes back into its input
    // (a boundary with its pattern); true when one was taken back.
    bool ResumeLastGuide();
};
