// CTempNodeEditTool: the temporary node editing of the stitch object under
// input (sub-state 6 of the punching tools, and the guide input's holder of
// collected guides). Between two steps the user selects nodes of the guides
// entered so far by clicking or with a lasso, drags them, and deletes the
// selected ones with Delete. The tool host keeps one; the punching tools
// and the guide input hand it their events. The object it edits is the
// punching input's node-edit object.
#pragma once
#include "foundation/hittest.h"
#include "view/tools/tool.h"

class CTempNodeEditTool : public CTool {
public:
    // The drag under way: none; a press on a node or segment; a lasso.
    enum class Step { Idle, Nodes, Lasso };

    using CTool::CTool;

    // mode 3: the letter tool, which keeps the capture between its presses.
    void Press(UINT flags, POINT client, int mode);
    void OnPress(UINT flags, POINT client) override { Press(flags, client, 0); }
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    // Delete on the selected nodes: 1 with no object, or when Delete left it
    // without nodes.
    int KeyDown(UINT key);
    void OnKeyDown(UINT key, UINT, UINT) override { KeyDown(key); }

    Step GetStep() const { return m_step; }

private:
    Step m_step = Step::Idle;
    int m_shown = 0;  // 1 the nodes have moved, 2 the lasso's frame is on the screen
    POINT m_anchorClient = {0, 0};
    POINT m_previousClient = {0, 0};
    POINT m_anchorDesign = {0, 0};
    POINT m_previousDesign = {0, 0};
    POINT m_currentDesign = {0, 0};
    HitTestInfo m_hit;
};
