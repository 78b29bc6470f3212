// CDrawingView: the design's drawing view. So far only the state the
// document reads and writes: the undo list with its done count, the
// selection count, the current object, the grid-snap switch, the stitch
// cursor and the mapping of design to window units. The
// pane and bar refreshes the document calls do nothing yet.
#pragma once
#include "document/objectposlist.h"
#include "foundation/viewmapping.h"
#include "platform/win/docview.h"
#include "view/stitchcursor.h"

class CDrawingDoc;

class CDrawingView : public CView {
    DECLARE_DYNAMIC(CDrawingView)
public:
    CDrawingView() = default;
    ~CDrawingView() override;

    CDrawingDoc* GetDrawingDoc() const;
    void OnDraw(CDC*) override {}

    // Removes and deletes the undone records from the end of the undo list.
    void DropRedoSteps();
    // Can-undo and can-redo from the list length and the done count.
    void UpdateUndoRedoState();
    // Undo the last step in force / redo the next undone one; 0 (done count
    // unchanged) when there is none or it could not be applied.
    int UndoLastStep();
    int RedoNextStep();
    // The edit menu's item texts, naming the step they would apply.
    CString GetUndoMenuText() const;
    CString GetRedoMenuText() const;

    // Importers of other files into the document, through the format's
    // registered reader; 1 on success.
    int ImportMachineFile(const char* path, int code, int flag);
    int ImportDxfFile(const char* path, int flag);
    int ImportMetafile(const char* path, int flag);
    int ImportPlotFile(const char* path, int flag);
    // A design on a machine floppy; no floppy reader exists yet.
    int ReadDiskDesign(const char* diskPath, struct OutputParams* output);

    void UpdateLayerInfoPane() {}
    void UpdateObjectInfoPane() {}
    void UpdateStatusPanes() {}
    void UpdatePropertyBar() {}
    void UpdateSelectionState(int) {}
    int HasCurrentObject() const { return m_curObject.object ? 1 : 0; }
    void UpdateStitchInfoPane() {}
    // The tool state the layer operations need: the current tool (1 the
    // pick tool) and whether a running tool operation may be ended (no
    // tool operation runs yet, so it always may).
    int CanInterruptTool(int /*flag*/) { return 1; }
    int SelectLastLayerIfIdle();
    void ClearCurrentObject(int /*refreshBar*/) { m_curObject = ObjectPos(); }
    void ClearSelectionOrCurrent();
    void ResetObjectFilter() {}
    void RedrawSelectionMarks(int /*which*/) {}
    void DrawSelectionFrame() {}
    void RefreshScrollSizes() {}
    void ClearZoomHistory() {}

    CObList m_undoList;  // CUndoRecord steps (owned)
    int m_nUndoDone = 0;
    int m_bCanUndo = 0;
    int m_bCanRedo = 0;
    int m_nSelCount = 0;
    int m_nToolId = 1;
    ObjectPos m_curObject;
    RECT m_rcSelection = {0, 0, 0, 0};  // design units
    POINT m_ptKept = {0, 0};            // a design point the view keeps across origin shifts
    int m_bGridSnap = 0;
    CStitchCursor m_cursor;
    ViewMapping m_mapping;
    // Per-colour display: while on, only the colours whose switch is set
    // are shown.
    static constexpr int kColourSwitches = 100;
    int m_bMonoColour = 0;
    BYTE m_colourSwitches[kColourSwitches] = {};
};

// The view whose document's object parameters are in force; the main frame
// sets it when a view is activated.
CDrawingView* GetActiveDrawingView();
void SetActiveDrawingView(CDrawingView* view);
