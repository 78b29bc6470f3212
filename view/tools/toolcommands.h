// The commands that choose the stitch-punching tools, the special shapes,
// the measure tool and stitch editing, with their update rule.
#pragma once
#include "platform/base/wintypes.h"

class CCmdUI;
class CDrawingView;

class CToolCommands {
public:
    explicit CToolCommands(CDrawingView& view) : m_view(view) {}

    // The stitch-punching tools, the special shapes, measure 519.
    void OnStitchToolCommand(UINT id);
    void OnUpdateStitchToolCommand(CCmdUI* pCmdUI);
    // Stitch editing: 622 plain, 624 polygon or line selection.
    void OnStitchEditCommand(UINT id);
    void OnUpdateStitchEditCommand(CCmdUI* pCmdUI);
    // 652-660: tool 55 with a kind of the special-shape panel.
    void OnSpecialShapeKind(UINT id);
    void OnUpdateSpecialShapeKind(CCmdUI* pCmdUI);

private:
    CDrawingView& m_view;
};
