// The reference line of a new motif: after "复制到小花样剪贴板" answered
// Yes, the pick tool (sub-state 10004, the selected objects) or the
// stitch-editing tool (10025, the marked stitches) takes a two-point line.
// A line long enough to see makes the motif, which is named and appended
// to the motif clipboard; Esc, a short line or the right button without a
// line end the sub-state without one.
//
// CMotifLineTool is the line input serving that sub-state: the tool host
// keeps one, and the tools whose sub-state it is hand it their events.
// Outside the two sub-states it takes no event.
#pragma once
#include "view/tools/input/linetools.h"

class CMotifLineTool : public CLinePointTool {
public:
    using CLinePointTool::CLinePointTool;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    // 1 in the sub-state: the release is the line's, no context menu follows.
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;

    // Ends the reference line: unless cancelled a line of two points that
    // are not a tiny drag apart makes the motif, which is named and
    // appended to the motif clipboard once the sub-state has ended. The
    // sub-state ends in any case.
    void End(bool cancel);

private:
    // The line input's mode for the view's sub-state; 0 outside the two.
    int Mode() const;
};
