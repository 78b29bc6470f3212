// CTwoSidedInput: the outline of a column entered as two sides at once, one
// node on the first side, the next on the second, so that matching nodes
// form the column's cross lines. The punching tools take it (modes 2 and 3)
// through the one the tool host keeps; the curve under input is the
// punching input's (CPunchInput).
#pragma once
#include "view/tools/tool.h"

class CObject;

class CTwoSidedInput : public CTool {
public:
    // No outline; the first press is down; the button went up once and each
    // press fixes a node of the side whose turn it is.
    enum class Step { kIdle, kFirstNode, kPlacing };

    explicit CTwoSidedInput(CToolContext& context) : CTool(context) {}

    // Results as the node inputs' (CNodeInputTool::Result).
    int LButtonDown(UINT flags, int x, int y, int mode);
    void LButtonUp(UINT flags, int x, int y, int mode);
    int RButtonUp(UINT flags, int x, int y, int mode, CObject* stitchObject);
    void MouseMove(UINT flags, int x, int y, int mode);
    // The rubber node of the side whose turn it is follows the design point.
    void Track(POINT design);
    int KeyDown(UINT key, int mode, CObject* stitchObject);
    int KeyUp(UINT key, int mode, CObject* stitchObject);
    int DeleteLastNode(int mode, CObject* stitchObject);
    int Finish(int mode, CObject* stitchObject, int cancel);

    Step GetStep() const { return m_step; }
    // An outline taken back from its stitch object is under input again.
    void Resume() { m_step = Step::kPlacing; }
    void Cancel() override;

private:
    Step m_step = Step::kIdle;
    bool m_tracking = false;
};
