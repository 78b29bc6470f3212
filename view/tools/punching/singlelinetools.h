// The single-line family of the punching tools: manual stitches (tool 22,
// type 200), running stitch (23, 201), copy fill (31, 210) and the cross
// shape (52, 220). Each needs one outline only, a polyline for manual
// stitches and the cross shape, a curve for the others; the cross shape
// then takes an entry and an exit point.
#pragma once
#include "view/tools/punching/punchtool.h"

class CSingleLineTool : public CPunchTool {
public:
    using CPunchTool::CPunchTool;

    void OnPress(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    // 0 when there is no object under input: the context menu follows.
    int OnRightRelease(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    // Only the manual and running-stitch tools follow the set-cursor message.
    int SetCursor() override;

private:
    // The sub-state of the type's outline input.
    int OutlineState() const;
    // The first press of an object: the outline step opens.
    void Begin();
    // The step after a guide: the outline, else the entry or exit point.
    void NextStep() override;
    bool GuideStepDone(int result, bool enter, bool esc, bool backspace) override;
    // A valid outline.
    bool OutlineReady(const CStitchRun* run) const override;
    // Backspace with no guide open: the last guide goes back into its
    // input; true when one was taken back.
    bool ResumeLastGuide();
};
