// The align commands of the design view: the selected objects aligned, made
// the same size or evenly spaced, one undo step each.
#pragma once
#include "view/drawingview.h"

class CViewAlignCommands : public CCmdTarget {
public:
    explicit CViewAlignCommands(CDrawingView& view) : m_view(view) {}
    CViewAlignCommands(const CViewAlignCommands&) = delete;
    CViewAlignCommands& operator=(const CViewAlignCommands&) = delete;

    // (view/commands/aligncommands.cpp, view/commands/nudgecommands.cpp) ----
    // Commands 32986-32997 and 33014-33019, each one undo step of type 1.
    void OnAlignCommand(UINT id);
    void OnUpdateAlignCommand(CCmdUI* pCmdUI);
    // Modes 1-7 align, 8-10 give equal sizes, 11-18 space evenly; the first
    // selected object in document order is the reference.
    void AlignSelection(int mode);

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
