// CStepRepeatTool: the step-and-repeat placement of the pick tool
// (sub-states 10013-10015). The unit in the main frame's object clipboard
// is put down as a free copy, a grid of rows and columns or copies around a
// centre. A click gives the base point B, the mouse the second point P
// while every copy's frame and ghosts follow inverted, and the last click
// inserts the copies as one undo step. The free arrangement stays for
// further copies until Esc or the right button.
//
// The tool host keeps one; the modify modes hand it the mouse of the
// placement's sub-states and ask it whether B is given, and their keys and
// right button end it.
#pragma once
#include <vector>

#include "geometry/matrix.h"
#include "view/selection.h"
#include "view/tools/tool.h"

// The arrangement of the copies of a step-and-repeat unit, as the dialog
// gave it; read by the placement. Design units and radians
// (screen-counterclockwise) unless said otherwise.
struct StepRepeatParams {
    int arrangement = 0;  // 0 free, 1 rectangular, 2 polar
    RECT unit = {0, 0, 0, 0};
    POINT ref1 = {0, 0};
    int ref1Given = 0;
    double refAngle = 0.0;
    int refAngleGiven = 0;
    POINT ref2 = {0, 0};
    int ref2Given = 0;
    int autoToRef2 = 0;
    int rows = 1;
    int columns = 1;
    int rowSpacingGiven = 0;
    int columnSpacingGiven = 0;
    double rowSpacing = 0.0;     // millimetres
    double columnSpacing = 0.0;  // millimetres
    int count = 1;
    double startAngle = 0.0;
    double endAngle = 0.0;
    int direction = 0;  // 0 clockwise, 1 anticlockwise
};

// The matrices of the copies for base point b and second point p, in
// placement order (the free arrangement's one copy included; its direction
// held to 45-degree steps with snap45, turned by the drag direction only
// with rotate, scaled with Ctrl and mirrored with Alt held).
void StepRepeatMatrices(const StepRepeatParams& s, POINT b, POINT p, bool snap45, bool rotate,
                        std::vector<AffineMatrix>& out);

class CStepRepeatTool : public CTool {
public:
    // The stage of the placement: waiting for B, or for P with B given.
    enum class Step { Base, Second };

    using CTool::CTool;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;

    // A placement starts afresh: no base point, nothing on the screen.
    void Reset();
    // Ends the step: the preview erased and, unless cancelled, the copies
    // inserted. The free arrangement then waits for its next copy; any
    // other (or a cancel) ends the placement and the view goes back to the
    // tool state before it.
    void End(bool cancel);

    Step GetStep() const { return m_step; }
    POINT Base() const { return m_base; }
    POINT Current() const { return m_current; }

private:
    CString Prompt() const override;
    // The preview for B and P drawn inverted, or erased: the free copy's
    // frame and ghosts are erased as they were drawn, since Ctrl and Alt
    // may have changed in between.
    void XorPreview(bool erase);

    Step m_step = Step::Base;
    bool m_shown = false;       // a preview is on the screen
    POINT m_base = {0, 0};      // B, design units
    POINT m_current = {0, 0};   // P
    SelectionQuad m_quad;       // the free copy's frame of the last preview
};
