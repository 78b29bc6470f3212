// CGuideInputTool: the guide input of the node-edit tool. While the tool has
// a stitch object as its current object, a guide command puts it into a
// guide sub-state (10001 direction lines, 10016 entry and 10017 exit points,
// 10018 texture lines, 10019 outlines, 10020-10022 texture boundaries) in
// which the user draws with the line, point or curve input the tool host
// keeps. The finished guides wait in a holder, an empty stitch object of the
// current object's type kept in the punching slot of that type; when the
// input ends they move onto the current object as one undo step. Space
// edits the nodes of the collected guides (sub-state 10023).
//
// The node-edit tool hands it the events of its guide sub-states. What it
// keeps between events, the role of the next guide, the pattern waiting for
// it, the sub-state's role and the holder being edited, is the tool host's
// CGuideInputState (view/tools/punching/guideinputstate.h), which the punching tools
// share; the tool works on that state, and on the view through its context
// alone.
#pragma once
#include "view/tools/tool.h"

class CGuideInputState;
class CStitchRun;

class CGuideInputTool : public CTool {
public:
    CGuideInputTool(CToolContext& context, CGuideInputState& state) : CTool(context), m_state(state) {}

    void OnPress(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    // The right press does nothing: the right release ends a guide.
    void OnRightPress(UINT flags, POINT client) override;
    // 1 when it ended the guide input or the sub-state has no serving input.
    int OnRightRelease(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    // Draws the holder of the current object's type into a repaint.
    void PaintOverlay(CDC* dc) override;
    int SetCursor() override { return ShowCursorOf(0); }

    // The sub-state's cursor; kind (0-2) picks the node-editing cursor in
    // 10023. Always 0.
    int ShowCursorOf(int kind);
    // The role of the current guide sub-state into the guide input state;
    // 1 when the sub-state has one.
    int SetRoleForSubState();
    // The serving input of the sub-state: 36 line, 37 point, 21 curve, 6
    // the holder's node editing, 0 none.
    int ServingInput() const;
    // 1 while the serving input has a guide under input.
    int GuideInProgress() const;
    // The holder of the type (the view owns it; with detach the caller).
    CObject* Holder(int type, int detach) const;

private:
    int CurrentType();
    int CreateHolder(int type);
    int PreparePattern(int type);
    // After a step of the serving input (result as the inputs answer;
    // finish, cancel, back: Enter or right release, Esc, Backspace); 1 when
    // the guide input ended.
    int AfterCurveStep(int type, int result, int finish, int cancel, int back);
    int AfterLineStep(int type, int result, int finish, int cancel, int back);
    int AfterPointStep(int type, int result, int finish, int cancel, int back);
    // Enter, Esc or Backspace with nothing under input.
    int AfterIdleStep(int type, CStitchRun* holder, int finish, int cancel, int back);
    // The last guide of the holder goes back into the input it came from.
    int ReopenLastGuide(int type);
    // Back to the guide sub-state of the sub-state role, with the role as
    // the next guide's and no pattern waiting.
    void RestoreSubState();
    // The collected guides go onto the current object as one undo step.
    void End();
    // Node editing of the holder, sub-state 10023; the key handler answers
    // 1 with no holder or when Delete left it without nodes.
    void HolderEditPress(UINT flags, int x, int y);
    void HolderEditRelease(UINT flags, int x, int y);
    void HolderEditMove(UINT flags, int x, int y);
    int HolderEditKeyDown(UINT key, UINT repeat, UINT flags);

    CGuideInputState& m_state;
};
