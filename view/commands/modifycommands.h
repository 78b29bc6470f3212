// The modify commands of the design view: the interactive copy, move, rotate,
// mirror, place and size modes and the paste modes.
#pragma once
#include "view/drawingview.h"

class CViewModifyCommands : public CCmdTarget {
public:
    explicit CViewModifyCommands(CDrawingView& view) : m_view(view) {}
    CViewModifyCommands(const CViewModifyCommands&) = delete;
    CViewModifyCommands& operator=(const CViewModifyCommands&) = delete;

    // Moves freshly made selected objects behind the current stitch while
    // the paste mode after the current stitch is on; 1 when it moved them.
    // A stitch count below 0 is counted from the selection; an undo index of
    // 0 or more merges the later steps into that one (view/commands/modifycommands.cpp).
    int ReinsertSelectionAfterCurrentStitch(int stitchCount, int undoIndex);
    // Copy 32929, move 32935, rotate 32937 and the mirrors 32931-32933 put
    // the pick tool into its mode on the selection, or in tool 33 on the
    // marked stitch range (held in the editing part's m_pRangeGroup); place horizontally 3566
    // and set size 4366 work on the selection only. Each mode keeps the mouse
    // and its cursor; PushTool saved the tool it gives back at its end.
    void OnModifyCopy();
    void OnModifyMove();
    void OnModifyRotate();
    void OnModifyMirrorHorizontal();
    void OnModifyMirrorVertical();
    void OnModifyMirrorAny();
    void OnModifyPlaceHorizontally();
    void OnModifySetSize();
    void OnUpdateModifyCopyMove(CCmdUI* pCmdUI);
    void OnUpdateModifyMirrorRotate(CCmdUI* pCmdUI);
    void OnUpdateModifyPlaceHorizontally(CCmdUI* pCmdUI);
    void OnUpdateModifySetSize(CCmdUI* pCmdUI);
    // The shared steps of the eight commands; 1 when the mode began.
    int EnterModifyMode(UINT commandId);
    // Copy and move chosen right after Shift: the first needle point of the
    // target becomes the base point, given to the mode as a click.
    int TakeShiftAnchor(int onSelection);
    // The paste-mode commands (1170, 1171, 1180-1182, 5276, 5304): the next
    // paste, and only that one, uses the command's mode.
    void OnPasteWithMode(UINT id);
    void OnUpdatePasteWithMode(CCmdUI* pCmdUI);
    // The layer of the current stitch becomes the active layer when the
    // design has stitches; 1 when it is active afterwards.
    int ActivateCurrentStitchLayer(int showMessage);

    // The paste-mode flags the next paste uses, one per mode.
    static constexpr int kPasteModes = 7;
    int m_pasteModes[kPasteModes] = {};
    // Set when start-up has ended and after every paste: the paste command
    // then takes the paste-mode flags from the default paste mode.
    static inline int s_bUseDefaultPasteMode = 1;

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
