// The editing commands of the design view that carry no clipboard work: undo,
// redo, cut, delete, select all, invert selection, modify and copy attributes,
// find and replace, save all and format disk.
#pragma once
#include "view/drawingview.h"
#include "view/commands/viewcommandtarget.h"

class CViewEditCommands : public CViewCommandTarget {
public:
    explicit CViewEditCommands(CDrawingView& view) : CViewCommandTarget(view) {}
    CViewEditCommands(const CViewEditCommands&) = delete;
    CViewEditCommands& operator=(const CViewEditCommands&) = delete;

    // Undo 57643, redo 57644, cut 57635, delete 32902, select all 57642 and
    // invert selection 32956. A tool operation in progress (sub-state not 0)
    // disables every one of them.
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    void OnEditCut();
    // Cut and copy: idle and at least one object selected.
    void OnUpdateEditCopyCut(CCmdUI* pCmdUI);
    void OnEditDelete();
    void OnUpdateEditDelete(CCmdUI* pCmdUI);
    void OnEditSelectAll();
    void OnInvertSelection();
    void OnUpdateInvertSelection(CCmdUI* pCmdUI);
    // Sends the pick-tool command (the line-select variant when chosen)
    // unless the pick tool is current.
    void EnsurePickTool();
    // Modify attributes 32781 opens the object's property sheet (5012); copy
    // attributes 32792 arms the target pick 10005, which only the pick and
    // node-edit tools end, so it is offered only in those two tools.
    void OnModifyAttributes();
    void OnCopyAttributes();
    void OnUpdateModifyAttributes(CCmdUI* pCmdUI);
    void OnUpdateCopyAttributes(CCmdUI* pCmdUI);
    // Idle, and one selected object that is no group, or a current object.
    int HasOneAttributeObject() const;
    // Find object 57636, replace object 57641, find text 32777 and replace
    // text 32779: each runs its dialog, which searches, replaces and records
    // its own undo steps.
    void OnFindObject();
    void OnReplaceObject();
    void OnFindText();
    void OnReplaceText();
    // Save all 57608: the automatic save applied at once; off while an
    // automatic save runs.
    void OnFileSaveAll();
    void OnUpdateFileSaveAll(CCmdUI* pCmdUI);
    // Format disk 33001: the format-embroidery-disk dialog.
    void OnFormatDisk();

    DECLARE_MESSAGE_MAP()
};
