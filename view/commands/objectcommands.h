// The object commands of the design view: the attribute sheets of the selected
// objects, the object properties, the start point, tape recognition and the
// stitch count and width of stitch objects.
#pragma once
#include "view/drawingview.h"
#include "view/commands/viewcommandtarget.h"

class CViewObjectCommands : public CViewCommandTarget {
public:
    explicit CViewObjectCommands(CDrawingView& view) : CViewCommandTarget(view) {}
    CViewObjectCommands(const CViewObjectCommands&) = delete;
    CViewObjectCommands& operator=(const CViewObjectCommands&) = delete;

    void OnObjectProperties();
    void OnChangeStitchCount();
    void OnAdjustWidth();
    void OnRecognizeTape();
    // The single selected (or current) object, then the whole selection,
    // rescaled so that its total stitch count becomes target: only the
    // modifiable stitches change, the manual ones keep their number. 1 when
    // something changed.
    int ScaleStitchCountTo(int target);
    int ScaleSelectionStitchCountTo(int target);
    // The stitch-count request by factor on the single object of the
    // command (total and modifiable counts as measured); progress shows the
    // status-bar progress meanwhile.
    int ApplyStitchCountTarget(int total, int modifiable, int target, int progress);
    // One document request on the selection as one undo step; a current
    // object is made the selection first (pick tool) and current again
    // afterwards. single: only when exactly one object is selected then.
    int RunSelectionRequest(int op, void* operand, int undoType, UINT stepName, int single, int progress);
    // Before such a command: the pick tool, with the node-edit tool's object
    // as the selection; 1 when there was one.
    int LeaveNodeEditForSelection();
    // After such a command: the only selected object becomes the node-edit
    // tool's current object again.
    void ReturnToNodeEdit();

    DECLARE_MESSAGE_MAP()
};
