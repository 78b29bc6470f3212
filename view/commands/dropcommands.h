// The drop menu's commands of the design view: copy or move the dragged
// objects here, copy their parameters, make a copy or motif fill of them, join
// curves, or cancel.
#pragma once
#include "view/drawingview.h"
#include "view/commands/viewcommandtarget.h"

class CViewDropCommands : public CViewCommandTarget {
public:
    explicit CViewDropCommands(CDrawingView& view) : CViewCommandTarget(view) {}
    CViewDropCommands(const CViewDropCommands&) = delete;
    CViewDropCommands& operator=(const CViewDropCommands&) = delete;

    // After a copy by offset that copied stitches: with the option to insert
    // copies after the current stitch, the copies go behind it and the undo
    // steps from undoCount on become one (view/commands/dropcommands.cpp).
    void FinishCopyByOffset(int stitchCount, int undoCount);
    // The commands of the menu after a right-button drag of the selection
    // (the drag record m_dropDrag): the selection copied or moved by the
    // drag vector, the source's parameters onto the target, a copy fill or a
    // motif fill of the source's motif inside the target outline, or one
    // curve of the two. Each is one undo step; refusals are silent.
    void OnDropCopyHere();
    void OnDropMoveHere();
    void OnDropCancel();
    void OnDropCopyProperties();
    void OnDropMakeDupFill();
    void OnDropMakeMotifFill();
    void OnDropJoinCurves();
    // The drop item keeps the state the menu gave it.
    void OnUpdateDropKeepState(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};
