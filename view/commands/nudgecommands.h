// The keyboard nudge of the design view and the arrow copies of the
// selection.
#pragma once
#include "view/drawingview.h"

class CViewNudgeCommands : public CCmdTarget {
public:
    explicit CViewNudgeCommands(CDrawingView& view) : m_view(view) {}
    CViewNudgeCommands(const CViewNudgeCommands&) = delete;
    CViewNudgeCommands& operator=(const CViewNudgeCommands&) = delete;

    // Operations of commands that arm a sub-state of the pick tool, and the
    // stitch-count keeping of a transform; filled by those commands.
    // Copies of the selection moved by (dx, dy) (view/commands/nudgecommands.cpp).
    int CopySelectionByOffset(int dx, int dy, int eraseFrame);
    // Commands 32980-32983 (Ctrl+arrow) and 33007-33010 (Alt+arrow).
    void OnNudgeCommand(UINT id);
    void OnUpdateNudgeCommand(CCmdUI* pCmdUI);
    void OnArrowCopyCommand(UINT id);
    void OnUpdateArrowCopyCommand(CCmdUI* pCmdUI);
    // Moves the selection, else the selected nodes of the current object,
    // else (tool 33) the marked stitches by (dx, dy) design units.
    void NudgeSelection(int dx, int dy);

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
