// CDrawingView: the design's drawing view on a scroll view. It owns three
// parts that callers reach directly: Viewport() (view/viewport.h: mapping,
// zoom, scrolling, view history and their commands), Renderer()
// (view/viewrenderer.h: draw contexts, painting through the back buffer,
// overlays, the simulated picture) and Selection() (view/viewselection.h:
// selection, current object, frame and handles, hit testing). The view
// keeps the view state in the design file and the printing hooks
// (viewstate.cpp), and the state the document, the tools and the bars read
// and write: the mapping, the display switches, the undo list with its done
// count, the selection count and rectangle, the current object, the snap
// switches and the stitch cursor.
#pragma once
#include <memory>
#include <vector>

#include "document/objectposlist.h"
#include "foundation/objectcriteria.h"
#include "foundation/viewmapping.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/clipboard.h"
#include "platform/win/docview.h"
#include "platform/win/oledata.h"
#include "print/printengine.h"
#include "foundation/commandid.h"
#include "foundation/hittest.h"
#include "foundation/helpers.h"
#include "geometry/matrix.h"
#include "view/builtinpictures.h"
#include "view/drawcontext.h"
#include "view/objectpatterns.h"
#include "view/placement.h"
#include "view/selection.h"
#include "view/tools/lettertool.h"
#include "view/tools/steprepeatplacement.h"
#include "view/tools/texttool.h"
#include "view/stitchcursor.h"
#include "view/tooltable.h"
#include "view/tools/toolstate.h"
#include "view/viewediting.h"
#include "view/viewdrop.h"
#include "view/viewfilter.h"
#include "view/viewplacement.h"
#include "view/viewport.h"
#include "view/viewrenderer.h"
#include "view/viewselection.h"
#include "view/viewstate.h"
#include "view/viewstatus.h"
#include "view/viewxor.h"

class CDrawingDoc;
class CGuideLine;
class CImage;
class CArchive;
class CCmdUI;
class CLine;
class CLinePointTool;
class CEdCurve;
class CGuideLineDrag;
class CModifyModeTool;
class CStepRepeatTool;
class CMotifLineTool;
class CNodeInputTool;
class COffsetCurveInput;
class CTwoSidedInput;
class CPunchInput;
class CGuideInputState;
class CPOINT;
class CPolyLine;
class CCurve;
class CTBezier;
class CSpline;
class CArc3;
class CUndoRecord;
class CText;
class CWord;

// Update hints of the drawing view.
constexpr LPARAM kHintRepaint = 0;
constexpr LPARAM kHintDesignRect = 2;  // pHint: a CRectHint with a design rectangle
constexpr LPARAM kHintPageChanged = 3;

// The design rectangle that update hint 2 carries.
class CRectHint : public CObject {
public:
    explicit CRectHint(const RECT& r) : m_rect(r) {}
    RECT m_rect;
};

// The rectangle with its corners in order.
inline CRect NormalizedRect(const RECT& r) {
    CRect n(r);
    n.NormalizeRect();
    return n;
}

class CViewport;
class CViewRenderer;
class CViewSelection;
class CViewCommandGroups;
class CViewTools;
class CViewInput;

class CDrawingView : public CScrollView {
    DECLARE_DYNCREATE(CDrawingView)
    // The parts (declared first: they outlive every other member).
    friend class CViewport;
    friend class CViewRenderer;
    friend class CViewSelection;
    friend class CViewEditing;
    friend class CViewStatus;
    friend class CViewFilter;
    friend class CViewDrop;
    friend class CViewXorOverlays;
    friend class CViewPlacement;
    friend class CViewState;
    std::unique_ptr<CViewport> m_pViewport;
    std::unique_ptr<CViewRenderer> m_pRenderer;
    std::unique_ptr<CViewSelection> m_pSelection;
    CViewEditing m_editing{*this};
    CViewStatus m_status{*this};
    CViewFilter m_filterPart{*this};
    CViewDrop m_drop{*this};
    CViewXorOverlays m_xor{*this};
    CViewPlacement m_placementPart{*this};
    CViewState m_state{*this};
    // The command groups (view/commandgroups.h), offered each command first.
    friend class CViewCommandGroups;
    friend class CViewAlignCommands;
    friend class CViewClipboardCommands;
    friend class CViewConversionCommands;
    friend class CViewCurStitchCommands;
    friend class CViewCurveCommands;
    friend class CViewDisplayCommands;
    friend class CViewDropCommands;
    friend class CViewEditCommands;
    friend class CViewFuncCodeCommands;
    friend class CViewGuideCommands;
    friend class CViewLayoutCommands;
    friend class CViewLibraryCommands;
    friend class CViewModifyCommands;
    friend class CViewMotifClipCommands;
    friend class CViewNudgeCommands;
    friend class CViewObjectCommands;
    friend class CViewOrderCommands;
    friend class CViewPictureCommands;
    friend class CViewPlaceCommands;
    friend class CViewSettingsCommands;
    friend class CViewStepRepeatCommands;
    friend class CViewStitchNavCommands;
    friend class CViewStitchObjectCommands;
    std::unique_ptr<CViewCommandGroups> m_pCommandGroups;

public:
    CDrawingView();
    ~CDrawingView() override;

    CDrawingDoc* GetDrawingDoc() const;
    CViewport& Viewport() const { return *m_pViewport; }
    CViewRenderer& Renderer() const { return *m_pRenderer; }
    CViewSelection& Selection() const { return *m_pSelection; }
    CViewCommandGroups& CommandGroups() const { return *m_pCommandGroups; }

    // ---- the renderer (view/viewrenderer.h) ----
    void OnDraw(CDC* pDC) override;

    // ---- the two built-in pictures (view/builtinpictures.h) ----
    // The next paint draws both pictures at the visible area's top-left,
    // the second beside the first, and clears the flag.
    void SetShowBuiltinPictures(int show) { m_bShowBuiltinPictures = show; }
    int GetShowBuiltinPictures() const { return m_bShowBuiltinPictures; }
    void DrawBuiltinPictures(CDC* dc) {
        CBuiltinPictures::Draw(dc);
        m_bShowBuiltinPictures = 0;
    }
    // The window's picture on the screen, with the cross hair over it
    // (view/viewxor.h).
    void PaintWidget(const RECT& rcDirty) override {
        CScrollView::PaintWidget(rcDirty);
        m_xor.PaintCrossHair(rcDirty);
    }
    // The current tool's part of the view; null puts back the plain table
    // that only routes.
    void SetToolTable(std::unique_ptr<CToolTable> table);
    // The tool object of the current tool, made current; null for a tool
    // that has no class.
    CTool* GetCurrentTool() { return m_pToolTable->CurrentTool(*this, m_nTool); }

    // ---- view state and printing (view/viewstate.h), handed on ----
    void Serialize(CArchive& ar) override { m_state.Serialize(ar); }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_state.OnBeginPrinting(pDC, pInfo); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override { m_state.OnPrint(pDC, pInfo); }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_state.OnEndPrinting(pDC, pInfo); }
    void SetPrintEngine(std::unique_ptr<CPrintEngine> engine) { m_state.SetPrintEngine(std::move(engine)); }
    CPrintEngine* GetPrintEngine() const { return m_pPrintEngine.get(); }
    void OnInitialUpdate() override { m_state.OnInitialUpdate(); }
    int m_bZoomToDesignOnShow = 0;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override { m_state.OnUpdate(pSender, lHint, pHint); }
    // The scroll view's shift of the viewport would count the scroll twice:
    // the mapping already holds it.
    void OnPrepareDC(CDC* pDC) override {}
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override { CView::OnPrepareDC(pDC, pInfo); }

    // ---- the editing of the design (view/viewediting.h), handed on ----
    CViewEditing& Editing() { return m_editing; }
    void DropRedoSteps() { m_editing.DropRedoSteps(); }
    void UpdateUndoRedoState() { m_editing.UpdateUndoRedoState(); }
    void MergeUndoRecordsAfter(int count) { m_editing.MergeUndoRecordsAfter(count); }
    int UndoLastStep() { return m_editing.UndoLastStep(); }
    int RedoNextStep() { return m_editing.RedoNextStep(); }
    void RecountAfterEdit(int preferredStitch) { m_editing.RecountAfterEdit(preferredStitch); }
    CString GetUndoMenuText() const { return m_editing.GetUndoMenuText(); }
    CString GetRedoMenuText() const { return m_editing.GetRedoMenuText(); }
    void DiscardUndoRecordsFrom(int index) { m_editing.DiscardUndoRecordsFrom(index); }
    CUndoRecord* CreateUndoRecord(CObject* obj, POSITION layer, POSITION pos, int type, int a, int b) {
        return m_editing.CreateUndoRecord(obj, layer, pos, type, a, b);
    }
    CUndoRecord* CreateUndoForSelection(int type, int subKind, CObject* copy) {
        return m_editing.CreateUndoForSelection(type, subKind, copy);
    }
    CUndoRecord* CreateUndoForObjects(const CObArray& objs, const CObjectPosArray& positions, int type, int command) {
        return m_editing.CreateUndoForObjects(objs, positions, type, command);
    }
    int ApplyToSelection(const CObject* before, int undo) { return m_editing.ApplyToSelection(before, undo); }
    int RegenerateStitchObject(CObject* obj, POSITION layer, POSITION pos, const CObject* before) {
        return m_editing.RegenerateStitchObject(obj, layer, pos, before);
    }
    void SetLinkContextAt(CObject* obj, POSITION layer, POSITION pos) { m_editing.SetLinkContextAt(obj, layer, pos); }
    void ClearLinkContext(int flag) { m_editing.ClearLinkContext(flag); }
    int BackupStitchObjectForEdit() { return m_editing.BackupStitchObjectForEdit(); }
    void FinishStitchObjectEdit() { m_editing.FinishStitchObjectEdit(); }
    int ApplyPendingStitchEdit() { return m_editing.ApplyPendingStitchEdit(); }
    int RevertPendingStitchEdit() { return m_editing.RevertPendingStitchEdit(); }
    int SetPendingStitchEdit(int flag) { return m_editing.SetPendingStitchEdit(flag); }
    // The reshaping tools regenerate stitch objects at once (else on demand).
    static inline int s_bImmediateStitchRegen = 0;
    int m_bPendingStitchEdit = 0;
    std::unique_ptr<CObject> m_pStitchEditBackup;
    ObjectPos m_pendingEditPos;  // where the backed-up object lies
    int PlacePastedObjects(CObject* obj, int insertAfter) { return m_editing.PlacePastedObjects(obj, insertAfter); }
    int InsertObjectListAndSelect(CObList& list, int insertAfter) {
        return m_editing.InsertObjectListAndSelect(list, insertAfter);
    }
    int InsertNewObjectAsStep(CObject* obj, int type, int command, const char* name) {
        return m_editing.InsertNewObjectAsStep(obj, type, command, name);
    }
    int InsertObjectListAfter(CObList& list, POSITION layer, POSITION object) {
        return m_editing.InsertObjectListAfter(list, layer, object);
    }
    int InsertPlacedObjects(int dx, int dy, int kind) { return m_editing.InsertPlacedObjects(dx, dy, kind); }
    int InsertPlacedDesign(int dx, int dy, int kind) { return m_editing.InsertPlacedDesign(dx, dy, kind); }
    int InsertPlacedTape(int dx, int dy, int flag) { return m_editing.InsertPlacedTape(dx, dy, flag); }
    PendingPlacement m_pending;
    int DeleteSelection(int flag) { return m_editing.DeleteSelection(flag); }
    int DeleteEmptyStitchObjects() { return m_editing.DeleteEmptyStitchObjects(); }
    int DeleteObjectsAt(const CObjectPosArray& positions) { return m_editing.DeleteObjectsAt(positions); }
    int CollectEmptyGroups(const CObjectPosArray& positions, CObjectPosArray& out) {
        return m_editing.CollectEmptyGroups(positions, out);
    }
    int SetRectangleCornerSmoothness(CObject* obj, const int* value, int force, int undo) {
        return m_editing.SetRectangleCornerSmoothness(obj, value, force, undo);
    }
    int SetTrapeziumCornerSmoothness(CObject* obj, const int* value, int force, int undo) {
        return m_editing.SetTrapeziumCornerSmoothness(obj, value, force, undo);
    }
    int SetPolygonParam(CObject* obj, const int* value, int selector, int undo, int force = 0) {
        return m_editing.SetPolygonParam(obj, value, selector, undo, force);
    }
    int SetEdCurveParam(CObject* obj, const double* value, int selector, int force = 0) {
        return m_editing.SetEdCurveParam(obj, value, selector, force);
    }
    int SetCircleParam(CObject* obj, const double* value, int selector, int force = 0) {
        return m_editing.SetCircleParam(obj, value, selector, force);
    }
    int CloseCurve(CObject* obj, const int* value, int force) { return m_editing.CloseCurve(obj, value, force); }
    int GroupSelection() { return m_editing.GroupSelection(); }
    int UngroupSelection() { return m_editing.UngroupSelection(); }
    int UngroupAll() { return m_editing.UngroupAll(); }
    int ApplyMatrixToSelection(CDC* client, const AffineMatrix& m, POINT newCentre, int currentOnly) {
        return m_editing.ApplyMatrixToSelection(client, m, newCentre, currentOnly);
    }
    int ApplyPickRequest(CDC* client, int, const AffineMatrix& m, int centreX, int centreY, int currentOnly) {
        return ApplyMatrixToSelection(client, m, POINT{centreX, centreY}, currentOnly);
    }
    int ApplyTransformToSelection(HandleTransform& rec, int flag) { return m_editing.ApplyTransformToSelection(rec, flag); }
    int TransformSelection(const TransformRequest& request) { return m_editing.TransformSelection(request); }
    int StepSelection(int direction, int capsLock, int axis) { return m_editing.StepSelection(direction, capsLock, axis); }
    void CopyRangeGroup(const AffineMatrix* m, int dx, int dy) { m_editing.CopyRangeGroup(m, dx, dy); }
    void DeleteRangeGroup() { m_editing.DeleteRangeGroup(); }
    int TransformSelection(const AffineMatrix& m) { return m_editing.TransformSelection(m); }
    int CopySelectionTransformed(const AffineMatrix& m) { return m_editing.CopySelectionTransformed(m); }
    int InsertTransformedUnitCopy(const AffineMatrix& m) { return m_editing.InsertTransformedUnitCopy(m); }
    void PrepareDisplayFilterRequest(PickRequest& request, StitchPickSettings& stitch) {
        m_editing.PrepareDisplayFilterRequest(request, stitch);
    }
    void OnSortByColour() { m_editing.OnSortByColour(); }
    void OnSortObjects() { m_editing.OnSortObjects(); }
    void OnModifyManyObjects() { m_editing.OnModifyManyObjects(); }
    void OnUpdateModifyManyObjects(CCmdUI* pCmdUI) { m_editing.OnUpdateModifyManyObjects(pCmdUI); }

    // ---- the tool choice (view/viewtools.h) and the window messages
    // ---- (view/viewinput.h): parts the view makes on first use; the tool
    // ---- parts of view/tools/ (toolframe.h, punchframe.h, createhelpers.h,
    // ---- targetpicks.h, toolcommands.h, inputmethods.h, digitizer.h) work
    // ---- on the view's state for the calls below (drawingview_tools.cpp) ----
    friend class CViewTools;
    friend class CViewInput;
    friend class CToolFrame;
    friend class CPunchFrame;
    friend class CCreateHelpers;
    friend class CTargetPicks;
    friend class CToolCommands;
    friend class CInputMethods;
    friend class CDigitizerSetup;
    CViewTools& ToolChoice() const;
    CViewInput& Input() const;
    static int ToolOfCommand(UINT id);
    int GetToolCategory() const;
    void OnToolCommand(UINT id);
    void OnUpdateToolCommand(CCmdUI* pCmdUI);
    void OnUpdateAlwaysDisabled(CCmdUI* pCmdUI);
    void OnNavigationCommand(UINT id);
    void OnUpdateNavigationCommand(CCmdUI* pCmdUI);
    int CleanUpAfterToolChange(int);
    int CheckActiveLayerEditable();
    int ClearObjectArray();
    // Every command that reaches the view ends the modes of the tools left.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    int m_bLineSelect = 0;        // the pick tool's line-select variant
    int m_bObjectsCollected = 0;  // a drawing tool collected m_objectArray
    CObArray m_objectArray;       // snap targets (not owned)
    static constexpr int kPasteModes = 7;
    int m_pasteModes[kPasteModes] = {};
    int m_nNeedleSearch = 0;       // handed unchanged to the stitch cursor's searches
    int m_nSpecialArcKind = 0;     // the kind the special-arc commands chose for tool 54
    int m_bPickMode = 0;           // tool 1 changed the selection display
    int m_bStitchEditMode = 0;     // tool 33's marks and block-end mark are in use
    int m_bNodeEditMode = 0;       // tool 6 edits the current object's nodes
    int m_bBrowsingDisplay = 0;    // the stitch cursor's browsing display is on
    ObjectPath m_blockEndPath;     // the needle point of the block-end mark
    CObject* m_pRangeGroup = nullptr;  // temporary group of a marked range (owned)
    // Moves freshly made selected objects behind the current stitch while
    // the paste mode after the current stitch is on; 1 when it moved them.
    // A stitch count below 0 is counted from the selection; an undo index of
    // 0 or more merges the later steps into that one (view/modifycommands.h).
    int ReinsertSelectionAfterCurrentStitch(int stitchCount, int undoIndex);
    // False once the view is deleted: a command may close the view that
    // routed it.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);

    int HasCurrentObject() const { return m_curObject.object ? 1 : 0; }
    // The stitch object at pos takes the colour number through its stitch
    // container (its blocks up to the first colour change); redraw also
    // repaints the view. 0 when there is no container or nothing changed.
    int SetStitchObjectColour(const ObjectPos& pos, int colourIndex, int redraw, int refreshCursor);
    int SelectLastLayerIfIdle();
    int IsTextEditingWithText() const { return m_pToolTable->IsTextEditingWithText(*this); }
    void UpdateLayersDialog() {}

    // ---- event points, tool checks, saved tool (view/tools/toolframe.h) ----
    void InputPointFromDigitizer(int flags, int x, int y, POINT& out);
    int CollectFlaggedObjects(int stateMask, const void* templateObject);
    int GetToolObjectType() const;
    int CheckToolObjectTypeShown();
    int CanInterruptTool(int flag);
    int RememberStitchTool();
    int SwitchStitchInputTool();
    void PushTool();
    void PopTool();
    struct ToolPair {
        int tool = 0;
        int state = 0;
    };
    ToolPair m_savedTool;   // PushTool / PopTool
    // ---- node inputs: polyline and curve (view/tools/nodeinputtools.h) ----
    // The node input of the current tool, or the one the tool host keeps
    // for the pick, punching, guide and stitch-edit tools.
    CNodeInputTool& NodeInput();
    const CNodeInputTool& NodeInput() const;

    // Mode of the zoom tool 38: 2984 real-time zoom, 2985 pan, 2986 zoom in.
    // It starts as a zoom tool is known: a click zooms in, a box zooms to
    // the box.
    int m_nZoomToolMode = 2986;

    // ---- navigation: the parked tool, temporary navigation, the zoom popup (view/viewtools.h);
    // ---- the navigation tools 2-5 are classes of their own (view/tools/navigationtools.h) ----
    int ShowZoomContextMenu(UINT flags, int x, int y);
    int BeginTemporaryNavigation(int cursorId, int keyResult, UINT systemCursor);
    void SuspendToolForNavigation();
    void ResumeToolAfterNavigation();
    static int IsNavigationTool(int tool);
    int CancelNavigationTool();
    void OnZoomInAtCursor();
    void OnZoomOutAtCursor();
    void OnUpdateZoomAtCursor(CCmdUI* pCmdUI);
    struct NavigationParking {
        int parked = 0;         // a navigation command parked the tool
        int capture = -1;       // -1 not recorded, 1 the parked tool held the capture, 0 it did not
        int cursorId = 0;       // cursor resource to restore, 0 none
        UINT systemCursor = 0;  // system cursor to restore, 0 none
        int guideInput = 0;     // 1: the guide input was parked with a guide under input
    };
    NavigationParking m_navParking;

    // ---- line and point input (view/tools/linetools.h) ----
    // The line and point input of the current tool, or the one the tool
    // host keeps for the column and guide tools.
    CLinePointTool& LinePoint();
    const CLinePointTool& LinePoint() const;
    // The guide input's state, kept by the tool host.
    CGuideInputState& GuideInput();
    const CGuideInputState& GuideInput() const;

    // ---- stitch punching: the frame (view/tools/punchframe.h) ----
    // The input the punching tools share (the object under input per type,
    // the steps done, the offset and two-sided curves, the temporary node
    // editing), kept by the tool host.
    CPunchInput& Punch();
    const CPunchInput& Punch() const;
    CObject*& PunchSlot(int type);
    void UpdateToolCursor(int columnCursor, int hitKind, int mode);
    int IsGuideInputActive() const;
    int MiddleButtonToKey(int message);
    void FinishStitchInput(CObject*& slot, int keep);
    int EndStitchTypeInput(int type);
    const CEdCurve* GetDefaultOffsetOutline(int type);

    // The offset-curve and two-sided inputs of the punching tools
    // (view/tools/offsetcurveinput.h, view/tools/twosidedinput.h), kept by
    // the tool host; the offset-curve tool 17 is its own.
    COffsetCurveInput& OffsetCurveInput();
    CTwoSidedInput& TwoSidedInput();

    // Temporary node editing of the object under input, sub-state 6: the
    // tool host's CTempNodeEditTool (view/tools/tempnodeedit.h). The key handler answers 1 with no
    // object, or when Delete left it without nodes.
    void PunchNodeEditLButtonDown(UINT flags, int x, int y, int mode);
    void PunchNodeEditLButtonUp(UINT flags, int x, int y);
    void PunchNodeEditMouseMove(UINT flags, int x, int y);
    int PunchNodeEditKeyDown(UINT key, UINT repeat, UINT flags);

    // ---- what the punching tools ask of the view (view/tools/punchframe.h) ----
    int CreatePunchObject(int type);
    CObject* TakeBackLastGuide(class CStitchRun* run, int withLine);
    void RestartBandAtGuideEnd(CObject* guide);

    // ---- the guide-line drags of tools 1 and 6: the tool host's
    // ---- CGuideLineDrag (view/tools/guidedrag.h); the pick tool itself is
    // ---- CPickTool (view/tools/picktool.h) ----
    CGuideLineDrag& GuideLineDrag() { return m_pToolTable->GuideLineDrag(*this); }
    int m_bSelectionLine = 0;              // the polyline input holds a selection line
    int m_bUndoMergePending = 0;           // a copy by offset waits to merge its steps
    // Target picks of sub-states 10002, 10003 and 10005 in the pick and
    // node-edit tools (view/tools/targetpicks.h).
    void PlaceSelectionAtTarget(UINT flags, int x, int y);
    void CopyAttributesToTarget(UINT flags, int x, int y);
    int CopyObjectProperties(CObject* source, CObject* target, const ObjectPos& sourcePos, const ObjectPos& targetPos);
    // Operations of commands that arm a sub-state of the pick tool, and the
    // stitch-count keeping of a transform; filled by those commands.
    // Copies of the selection moved by (dx, dy) (view/nudgecommands.h).
    int CopySelectionByOffset(int dx, int dy, int eraseFrame);
    // After a copy by offset that copied stitches: with the option to insert
    // copies after the current stitch, the copies go behind it and the undo
    // steps from undoCount on become one (view/dropcommands.h).
    void FinishCopyByOffset(int stitchCount, int undoCount);

    // ---- interactive transform modes: the tool host's CModifyModeTool
    // ---- (view/tools/modifymodes.h); the view's results (viewtransform.cpp) ----
    CModifyModeTool& ModifyModeTool() { return m_pToolTable->ModifyMode(*this); }
    // The cursor of the mode's sub-state; 1 when one was shown.
    int SetTransformModeCursor();
    // The step-and-repeat placement (10013-10015): the tool host's
    // CStepRepeatTool (view/tools/steprepeatplacement.h).
    CStepRepeatTool& StepRepeatTool() { return m_pToolTable->StepRepeat(*this); }
    // What the text and letter-library tools have under input
    // (view/tools/texttool.h, view/tools/lettertool.h).
    TextInputState& TextState() { return TextTool().Input(); }
    LetterInputState& LetterState() { return LetterLibraryTool().Input(); }

    // ---- tool-selection commands (view/tools/toolcommands.h) ----
    void OnStitchToolCommand(UINT id);
    void OnUpdateStitchToolCommand(CCmdUI* pCmdUI);
    void OnStitchEditCommand(UINT id);
    void OnUpdateStitchEditCommand(CCmdUI* pCmdUI);
    void OnSpecialShapeKind(UINT id);
    void OnUpdateSpecialShapeKind(CCmdUI* pCmdUI);
    void OnNoOperation() {}
    int m_bStitchPolygonSelect = 0;  // tool 33 selects stitches with a polygon or line

    // ---- copies to the pattern and motif clipboards (view/motifclipcommands.h)
    // ---- and the motif reference line, sub-states 10004 and 10025 (view/tools/motifline.h) ----
    // A new motif of the kind holding the selected objects / the objects at
    // the positions in order (copies, or with copy 0 taken out of their
    // layers), deselected and out of node editing, moved so that their box
    // starts at the origin. reference: two design points that move with the
    // objects and become the motif's reference line; null for the box's
    // corners. Null when no object was taken.
    class CMotif* MakeMotifFromSelection(int kind, const POINT* reference, int copy);
    // Dialog 746 names the motif (OK only); the motif is appended either way.
    void NameMotifAndAddToClipboard(class CMotif* motif);
    // The reference line of sub-states 10004 and 10025: the tool host's
    // CMotifLineTool, which the pick, node-edit and stitch-edit tools hand
    // their events in those sub-states.
    CMotifLineTool& MotifLine();

    // ---- the node-edit tool, tool 6 (view/tools/nodeedittool.h) ----
    // The cursor of a hit code while the node-edit tool is current; 1 when
    // one was shown.
    int NodeEditSetCursor(int hitCode);
    // Guide input: the node-edit tool's CGuideInputTool
    // (view/tools/guideinput.h), kept as state by the tool host: the
    // sub-state's cursor (kind picks the node-editing cursor in 10023) and
    // the events of the guide sub-states 10001 and 10016-10023.
    friend class CGuideInputTool;
    int SetGuideInputCursor(int kind);
    void GuideInputLButtonDown(UINT flags, int x, int y);
    void GuideInputLButtonUp(UINT flags, int x, int y);
    void GuideInputRButtonDown(UINT flags, int x, int y);
    void GuideInputRButtonUp(UINT flags, int x, int y);
    void GuideInputMouseMove(UINT flags, int x, int y);
    void GuideInputKeyDown(UINT key, UINT repeat, UINT flags);
    void GuideInputKeyUp(UINT key, UINT repeat, UINT flags);

    // The role of the current guide sub-state into the guide input state;
    // 1 when the sub-state has one.
    int SetGuideRoleForSubState();
    // The serving input of the sub-state: 36 line, 37 point, 21 curve, 6
    // the holder's node editing, 0 none.
    int GetGuideInputTool() const;
    // 1 while the serving input has a guide under input.
    int IsGuideObjectInProgress() const;
    // The holder of the type (the view owns it; with detach the caller).
    CObject* GetGuideHolder(int type, int detach);
    // Draws the holder of the current object's type into a repaint.
    void DrawGuideHolder(CDC* dc);

    // ---- input methods of the punching tools (view/tools/inputmethods.h) ----
    void OnTwoLineInputMethod(UINT id);
    void OnUpdateTwoLineInputMethod(CCmdUI* pCmdUI);
    void OnPunchInputMethod(UINT id);
    void OnUpdatePunchInputMethod(CCmdUI* pCmdUI);
    int IsInputMethodKey(UINT key) const;

    // ---- interactive modify commands and paste modes (view/modifycommands.h) ----
    // Set when start-up has ended and after every paste: the paste command
    // then takes the paste-mode flags from the default paste mode.
    static int s_bUseDefaultPasteMode;

    // ---- object properties, stitch count, width and tape recognition
    // ---- (view/objectcommands.h): each changes the selection (or the
    // ---- current object) as one undo step ----
    // The single selected (or current) object, then the whole selection,
    // rescaled so that its total stitch count becomes target: only the
    // modifiable stitches change, the manual ones keep their number. 1 when
    // something changed.
    int ScaleStitchCountTo(int target);
    int ScaleSelectionStitchCountTo(int target);
    // Before such a command: the pick tool, with the node-edit tool's object
    // as the selection; 1 when there was one.
    int LeaveNodeEditForSelection();
    // After such a command: the only selected object becomes the node-edit
    // tool's current object again.
    void ReturnToNodeEdit();

    // ---- stitch-editing tool 33 (view/tools/stitchedittool.h) ----
    // The rotate drag's option of marked stitches that Shift toggles.
    int m_bStitchRotateOption = 0;

    // ---- stitch-object edits (view/stitchobjectcommands.h) ----
    void OnSwapHeadTail();
    static void FillTidyRequest(TidyStitchRequest& request, int deleteSmall, double minStepMM, int afterBorer,
                                int afterAwl);

    // ---- function codes and stitch points at the stitch cursor
    // ---- (view/funccodecommands.h) ----
    // Availability of a code after the current stitch: variant 0 embroidery,
    // 1 schiffli, 2 quilting; code 255 asks only for the machine type.
    int CanInsertFunctionCode(int code, int variant);

    // ---- objects of the current stitch (view/curstitchcommands.h) ----
    int GetStitchObjectSelectMode();
    int SwitchToCurrentStitchLayer(int showMessages);
    // A selection by position (modes as above) with a view fit for the
    // object: 1 zooms to it, 0 centres it, -1 leaves the view. 1 when done.
    int SelectObjectAtPosition(POSITION layer, POSITION object, int mode, int viewFit);

    // ---- snapping and exact point input: CViewSnapping (view/tools/snap.h) ----
    // Before and after the tool handler of a left press, right press or move.
    void UpdateSnap(int message, int flags, int x, int y);
    void ApplySnapOnClick(int message, int flags, int x, int y);
    int IsSnapped() const { return m_snap.snapped; }
    void SetSnapped(int snapped) { m_snap.snapped = snapped; }
    // Sets the hold flag to value when value is 0 or a point is snapped.
    void SetSnapHold(int value);
    // 1 with the snapped design point; 0 with the plain design point.
    int FindSnapPoint(int flags, int x, int y, int allowObjects, POINT& designPoint, int category);
    // The stitch or jump needle point under the window point, or null.
    const struct NeedlePoint* FindObjectPointNear(int x, int y);
    // Corrects a frame or handle drag by the snap of the handle's reference
    // point; the result is that of the document's snap.
    int SnapHandleToGrid(int handle, POINT& windowPoint, POINT& designPoint, const RECT& frame, int x0, int y0);
    // With D held: the coordinates dialog for the window point; 1 when
    // confirmed (the snap state holds the point), -1 when cancelled (the
    // state untouched); 0 when D is not held. reference (design units) is
    // what relative input is added to, or null.
    int EnterPointByDialog(int x, int y, const POINT* reference);
    SnapState m_snap;

    // ---- drops that hand the dragged objects to a stitch object: guides,
    // ---- main pattern and texture boundaries: CViewDropGuides (view/dropguides.h) ----
    friend class CViewDropGuides;
    // Commands 5030, 5031, 5034, 5032, 5033, 5035 and 5036 of the drop menu.
    void OnDropMakeVectorTexture();
    void OnDropMakeSatinTextureBoundary();
    void OnDropMakeStitchOutline();
    void OnDropMakeVectorPattern();
    void OnDropMakeBitmapPattern();
    void OnDropMakeTwillBoundary();
    void OnDropMakePatternBoundary();
    // After a change that took the selection out of the design: the object
    // at pos alone selected and current, the stitch cursor recounted, the
    // old frame (design units) and the new one repainted.
    void SelectObjectAlone(const ObjectPos& pos, const RECT& oldFrame);
    // The object at pos taken out of the design, neither selected nor in
    // node editing. With a record the record keeps it (and its place, when
    // given) and a copy comes back; null when nothing was there or no copy
    // could be made.
    CObject* TakeOutForDrop(const ObjectPos& pos, CUndoRecord* record, const struct ObjectIndexPair* place);

    // ---- design information (ui/designinfodlg.cpp) ----
    // Command 32771: the design information dialog of the view's document.
    void OnDesignInfo();

    // ---- merging and placing files (view/placecommands.h) ----
    int LoadDxfForPlacement(const char* path, int merged);
    int LoadPlotFileForPlacement(const char* path, int merged);
    int LoadMetafileForPlacement(const char* path, int merged);
    int OpenStitchFileForPlacement(const char* path, int format);
    // "X:\NAME.EXT" of a machine floppy; settings receive the disk reader's
    // read settings.
    int OpenDiskFileForPlacement(const char* diskPath, struct OutputParams* settings);
    BOOL GrowPageToFit(int left, int top, int right, int bottom);
    // The point of the pending source of the kind that the placement keeps
    // under the mouse: 0 start point, 1 first stitch, 4 the rectangle's
    // top-left, -1 no source of that kind.
    int GetPlacementReferencePoint(int kind, int left, int top, int right, int bottom, POINT& out);
    int m_bPlacementPending = 0;
    int m_bPlacementOpened = 0;
    int m_nPlacementKind = 0;
    CString m_strMergeFileName;

    // ---- what the placement and start-point tools put down (view/viewplacement.h), handed on ----
    void XorPlacementMark(int tool, POINT at) { m_placementPart.XorPlacementMark(tool, at); }
    int AskPlacementOffset(POINT& offset) { return m_placementPart.AskPlacementOffset(offset); }
    void MergePlacementFinish(UINT nFlags, int x, int y, int cancel, int given) {
        m_placementPart.MergePlacementFinish(nFlags, x, y, cancel, given);
    }
    int BeginReadInPlacement(CObject* obj, int kind) { return m_placementPart.BeginReadInPlacement(obj, kind); }
    void MoveReadInObjectTo(POINT topLeft) { m_placementPart.MoveReadInObjectTo(topLeft); }
    void ReadInPlacementFinish(POINT at, int cancel) { m_placementPart.ReadInPlacementFinish(at, cancel); }
    // The placed picture into the active layer as one step; 0 for no picture.
    int InsertPlacedPicture(CObject* obj);
    void StartPointFinish(POINT at, int cancel) { m_placementPart.StartPointFinish(at, cancel); }
    void OnSetStartPoint() { m_placementPart.OnSetStartPoint(); }
    void OnClearStartPoint() { m_placementPart.OnClearStartPoint(); }
    void OnUpdateSetStartPoint(CCmdUI* pCmdUI) { m_placementPart.OnUpdateSetStartPoint(pCmdUI); }
    void OnUpdateClearStartPoint(CCmdUI* pCmdUI) { m_placementPart.OnUpdateClearStartPoint(pCmdUI); }
    void OnUpdateInsertText(CCmdUI* pCmdUI) { m_placementPart.OnUpdateInsertText(pCmdUI); }
    std::unique_ptr<CObject> m_pReadInObject;
    int m_nReadInKind = 0;

    // ---- align, equal size, even spacing and the keyboard nudge
    // Modes 1-7 align, 8-10 give equal sizes, 11-18 space evenly; the first
    // selected object in document order is the reference.
    void AlignSelection(int mode);
    // Moves the selection, else the selected nodes of the current object,
    // else (tool 33) the marked stitches by (dx, dy) design units.
    void NudgeSelection(int dx, int dy);

    // ---- digitizer registration (view/tools/digitizer.h) ----
    void OnDigitizerSetup();
    int PlaceDigitizerCursor(POINT& point);
    void OnCenterDigitizerCursor();
    void OnUpdateCenterDigitizerCursor(CCmdUI* pCmdUI);

    // ---- step-and-repeat (view/steprepeatcommands.h, view/tools/steprepeatplacement.cpp) ----
    // The arrangement the dialog gave (view/tools/steprepeatplacement.h).
    using StepRepeatParams = ::StepRepeatParams;
    StepRepeatParams m_stepRepeat;
    void OnUpdateStepRepeatSelection(CCmdUI* pCmdUI);
    void OnUpdateStepRepeatPattern(CCmdUI* pCmdUI);
    void OnUpdateStepRepeatMotif(CCmdUI* pCmdUI);
    // The matrices of the copies for base point b and second point p, in
    // placement order (the free arrangement's one copy included; turned by
    // the drag direction only with rotate).
    void GetStepRepeatMatrices(POINT b, POINT p, std::vector<AffineMatrix>& out, int rotate = 1) {
        StepRepeatMatrices(m_stepRepeat, b, p, m_b45Degree != 0, rotate != 0, out);
    }

    // ---- object creation helpers (view/tools/createhelpers.h) ----
    int InsertNewObject(CObject*& slot, int checkEmpty);
    POINT SnapOffsetTo45Degrees(int x0, int y0, int x1, int y1);
    void BeginOutlinePreview(int mode);
    void MoveOutlinePreview(int dx, int dy);
    void TransformOutlinePreview(const struct AffineMatrix& matrix);
    int DrawOutlinePreview(DrawContext& ctx);
    int DeleteTemporaryObjects();
    CObArray m_outlineSources;   // the outline copies' sources (owned)
    CObArray m_outlinePreview;   // their moved or transformed clones (owned)

    // ---- editing commands (view/editcommands.h) ----
    void OnEditSelectAll();
    // Enabled exactly while no tool operation is in progress.
    void OnUpdateIdleOnly(CCmdUI* pCmdUI);
    // Sends the pick-tool command (the line-select variant when chosen)
    // unless the pick tool is current.
    void EnsurePickTool();

    // ---- attribute, search, save-all and disk commands (view/editcommands.h) ----
    // Idle, and one selected object that is no group, or a current object.
    int HasOneAttributeObject() const;
    // Find object 57636, replace object 57641, find text 32777 and replace
    // text 32779: each runs its dialog, which searches, replaces and records
    // its own undo steps.
    void OnFindObject();
    void OnReplaceObject();
    void OnFindText();
    void OnReplaceText();

    // ---- clipboard commands (view/clipboardcommands.h) ----
    // Puts the main frame's object clipboard on the system clipboard in the
    // program's own format; FALSE when it is empty or the clipboard cannot
    // be opened.
    BOOL CopyClipListToClipboard();

    // ---- scanner input (view/clipboardcommands.h) ----
    // Moves obj so that the middle of its rectangle stands at the middle of
    // the client area.
    void CentreObjectInWindow(CObject* obj);

    // ---- stitch-type conversion commands (view/conversioncommands.h) ----
    void ShowConvertedObject(CObject* obj);
    // The update handler of the commands whose availability the menus that
    // offer them decide: always enabled.
    void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);

    // ---- stitch navigation and generation commands (view/stitchnavcommands.h) ----
    void GenerateStitches();

    // ---- ordering and object-state commands (view/ordercommands.h) ----
    int CanPickOrderTarget() const;

    // ---- window messages to the current tool (view/viewinput.h) ----
    // Bit 31 of a mouse message's flags: the event came from the digitizer.
    static constexpr UINT kDigitizerFlag = 0x80000000u;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    void OnMButtonDown(UINT nFlags, CPoint point) override;
    void OnMButtonUp(UINT nFlags, CPoint point) override;
    void OnMButtonDblClk(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void TrackMouseOutside(POINT screen);
    int HandleCharKey(UINT ch);
    void MouseLeftView();
    void PlaceTextCaret(POINT design);
    void DestroyTextCaret();

    int m_nKeyResult = 0;     // set by a tool that used the key being pressed
    UINT m_nLastKey = 0;      // virtual-key code of the last key pressed
    int m_b45Degree = 0;      // inverted by every Shift key press
    int m_nDragState = 0;     // 0 idle (a context menu may open)
    PickRequest m_hitRequest;
    int m_nSequinDeviceMask = 0;   // sequin devices switched on: 0x1 code 15, 0x2 code 51, ...

    // ---- the layout menu and snap switches (view/layoutcommands.h) ----
    // Handed on to the display commands (view/displaycommands.h).
    void OnToggleSimulatedPunching();

    // ---- the settings commands (view/settingscommands.h) ----
    // Runs the options sheet (page selector 0: all pages, 7: the link-line
    // page alone) and brings the view in line with what it changed.
    void ShowOptionSheet(int selector);

    // ---- the text tool, tool 13 (view/tools/texttool.h) ----
    CTextTool& TextTool() { return m_pToolTable->TextTool(*this); }
    // Command 32848: the tool takes the desktop's input method and shows
    // its caret at the kept point when it is in the window, else centred.
    void OnTextTool() { TextTool().Begin(); }
    // Enabled as the other drawing tools, while an outline face is installed.
    void OnUpdateTextTool(CCmdUI* pCmdUI) {
        OnUpdateToolCommand(pCmdUI);
        if (!CTextTool::CanType()) pCmdUI->Enable(FALSE);
    }
    // The typed characters become one text in the design, one undo step.
    void FinishTextInput() { TextTool().Finish(); }
    // A text of the string in the default style centred on the point; null
    // for an empty string or a text without extent.
    CText* MakeTextFromString(const CString& text, POINT centre) { return TextTool().MakeTextFromString(text, centre); }
    void DrawTextInProgress(CDC* dc) { TextTool().DrawText(dc); }
    CText* GetTextInProgress() const { return m_pToolTable->TypedText(); }

    // ---- the letter-library tool, tool 41, and the library commands (view/tools/lettertool.h) ----
    CLetterLibraryTool& LetterLibraryTool() { return m_pToolTable->LetterTool(*this); }
    void OnStoreInLetterLibrary() { CLetterLibraryTool::StoreSelection(GetDrawingDoc()); }
    void OnUpdateStoreInLetterLibrary(CCmdUI* pCmdUI) {
        pCmdUI->Enable(CLetterLibraryTool::CanStoreSelection(GetDrawingDoc()));
    }
    void OnCreateLetterLibrary() { StartLetterTool(0); }
    void OnUpdateCreateLetterLibrary(CCmdUI* pCmdUI) {
        pCmdUI->Enable(m_nToolState == 0 && LetterLibraryTool().FindTarget() != nullptr);
    }
    // Command 32953 (view/placecommands.h).
    void OnInsertText();
    // Starts tool 41 on the target text; collecting gathers the digitised
    // letters into a new text that ends as the guide of a new satin. 0
    // when there is no target.
    int StartLetterTool(int collecting) { return LetterLibraryTool().Start(collecting); }
    // The satin input's sub-state for the two-line input method: 21, 17, 42.
    int LetterSatinInputState() { return LetterLibraryTool().SatinInputState(); }
    // A finished satin of the satin input (taken over): its rails become a
    // stroke of the current letter; a satin without rails is dropped.
    void AddStrokeToLetterCell(CObject* satin) { LetterLibraryTool().AddStroke(satin); }

    // ---- picture commands (view/picturecommands.h) ----
    // A picture file at the client centre as one step (the scan command's
    // result); dots per inch of 0 or less keep the file's. 0 when the file
    // does not load.
    int InsertPictureFileAtCentre(const char* path, double dpiX, double dpiY);

    // ---- guide lines and layers: CViewGuides (view/viewguides.h) ----
    // The first guide line hit at a client point, in list order, with its
    // hit part and cursor code; -1, null and 0 when none is hit or the
    // guide-line layer is hidden, locked or empty.
    int HitTestGuideLines(POINT client, CGuideLine*& line, int& code);
    // A double click near the page outline asks for the page setup, one on a
    // guide line for the guide-line settings; 1 when a command was sent.
    int PageOrGuideDoubleClick(POINT client);
    // Makes the layer at index current; flag 1 also refreshes the main
    // frame's layers dialog.
    int SetActiveLayer(int index, int flag);
    void OnNextLayer();
    void OnPreviousLayer();

    // ---- inverting overlays and the cross hair (view/viewxor.h), handed on ----
    void XorLine(CDC* dc, int designCoords, int x1, int y1, int x2, int y2, int style, int markers) {
        m_xor.XorLine(dc, designCoords, x1, y1, x2, y2, style, markers);
    }
    void XorQuadFrame(CDC* dc, int designCoords, const POINT quad[4], int style, int markers) {
        m_xor.XorQuadFrame(dc, designCoords, quad, style, markers);
    }
    void DrawXorFrame(CDC* dc, int designCoords, int left, int top, int right, int bottom, int dashed) {
        m_xor.DrawXorFrame(dc, designCoords, left, top, right, bottom, dashed);
    }
    void DrawXorRect(CDC* dc, const RECT& design) { m_xor.DrawXorRect(dc, design); }
    void DrawTrackLabel(CDC* dc, POINT design, const CString& text, int fontSize) {
        m_xor.DrawTrackLabel(dc, design, text, fontSize);
    }
    void ToggleCrossHair() { m_xor.ToggleCrossHair(); }
    void EraseCrossHair() { ToggleCrossHair(); }
    int CrossHairShown() const { return m_bCrossHairShown; }
    void CrossHairLines(POINT client, CRect& row, CRect& column) const { m_xor.CrossHairLines(client, row, column); }
    void DrawStartPointMark(DrawContext& ctx, POINT design, int state) { m_xor.DrawStartPointMark(ctx, design, state); }
    void DrawStartPointMarkAtCursor(DrawContext& ctx) { m_xor.DrawStartPointMarkAtCursor(ctx); }
    void ClearBlockEndMark(int erase) { m_xor.ClearBlockEndMark(erase); }
    void ToggleStitchCursorMark() { m_xor.ToggleStitchCursorMark(); }

    POINT m_ptMouse = {0, 0};             // client px of the last mouse move
    int m_bMouseInView = 0;
    int m_bStartPointInput = 0;           // the start-point tool takes its point
    POINT m_ptBlockEnd = {0, 0};          // design units
    int m_bBlockEndShown = 0;

    // ---- prompts, status panes and property bar (view/viewstatus.h), handed on ----
    CViewStatus& Status() { return m_status; }
    int SetToolPrompt(const char* text) { return m_status.SetToolPrompt(text); }
    int SetToolPromptAt(const char* text, int x, int y) { return m_status.SetToolPromptAt(text, x, y); }
    int AppendToolPromptAt(const char* text, int x, int y) { return m_status.AppendToolPromptAt(text, x, y); }
    int ShowToolPromptNow(int flag) { return m_status.ShowToolPromptNow(flag); }
    void ShowToolPromptWithCoordinates(const char* text, int x, int y, int flag) {
        m_status.ShowToolPromptWithCoordinates(text, x, y, flag);
    }
    void ShowMoveStatus(POINT design) { m_status.ShowMoveStatus(design); }
    CString GetToolPrompt() const { return m_status.GetToolPrompt(); }
    CString FormatPointLabel(int x, int y) const { return m_status.FormatPointLabel(x, y); }
    CString FormatCoordinate(int value) const { return m_status.FormatCoordinate(value); }
    void ShowStatusMessage(const char* text, int highlight) { m_status.ShowStatusMessage(text, highlight); }
    void UpdateStatusPanes() { m_status.UpdateStatusPanes(); }
    void UpdateObjectInfoPane() { m_status.UpdateObjectInfoPane(); }
    void UpdateLayerInfoPane() { m_status.UpdateLayerInfoPane(); }
    void UpdateStitchInfoPane() { m_status.UpdateStitchInfoPane(); }
    void UpdatePropertyBar() { m_status.UpdatePropertyBar(); }
    void RefreshPropertyBar() { m_status.RefreshPropertyBar(); }
    int ShowToolDefaultOnBar() { return m_status.ShowToolDefaultOnBar(); }

    // ---- object display filter (view/viewfilter.h), handed on ----
    void ResetObjectFilter() { m_filterPart.ResetObjectFilter(); }
    void ReapplyObjectFilter(bool clearMarkedRange) { m_filterPart.ReapplyObjectFilter(clearMarkedRange); }
    void ApplyDisplaySwitches() { ReapplyObjectFilter(true); }
    void RefreshMonoColorStates() { m_filterPart.RefreshMonoColorStates(); }
    int PassesObjectFilter(CObject* obj) const { return m_filterPart.PassesObjectFilter(obj); }

    int m_nPromptLock = 0;           // while set the tool prompt stays
    int m_bSuppressObjectPane = 0;   // the object pane is not refreshed
    int m_bSuppressLayerPane = 0;    // the layer pane is not refreshed
    int m_bShowBackground = 1;       // pictures and OLE objects under the background options
    ObjectCriteria m_filter;         // the object display filter over m_display and m_typeSwitches

    CObList m_undoList;  // CUndoRecord steps (owned)
    int m_nUndoDone = 0;
    int m_bCanUndo = 0;
    int m_bCanRedo = 0;
    int m_nSelCount = 0;
    int m_nTool = 1;
    int m_nToolState = 0;  // the current tool's sub-state; 0: no operation in progress
    ObjectPos m_curObject;
    RECT m_rcSelection = {0, 0, 0, 0};  // design units
    POINT m_ptKept = {0, 0};            // a design point the view keeps across origin shifts
    int m_bGridSnap = 0;
    int m_bGuideSnap = 0;
    int m_bObjectSnap = 0;
    BYTE m_nCurveNodeKind = 0;  // 0 polyline, 1 spline, 2 arc, 3 quadratic, 4 cubic Bezier
    int m_nTwoLineInput = 0;    // two-line input method 0..2
    CStitchCursor m_cursor;
    ViewMapping m_mapping;      // refreshed with every zoom and scroll
    DisplaySwitches m_display;  // the display record of every draw
    TypeSwitches m_typeSwitches;
    int m_bPrinting = 0;        // from OnBeginPrinting to OnEndPrinting, preview too
    PrintPlacement m_placement;  // kept while printing

    void OnPrintLayout() { m_state.OnPrintLayout(); }

    // ---- design commands (view/designcommands.h) ----
    void OnConvertToCapEmbroidery();
    void SetDesignStartPoint(int x, int y);
    BOOL GetBlockHeadState(int& hasOne) const;

    // ---- vector patterns made of design objects (view/objectpatterns.h) ----
    class CVectorPattern* MakePatternFromObjects(const CObjectPosArray& positions, int copy) {
        return CObjectPatterns::MakePattern(GetDrawingDoc(), positions, copy);
    }
    int TakeObjectsInto(const CObjectPosArray& positions, int copy, CObList& out) {
        return CObjectPatterns::TakeObjectsInto(GetDrawingDoc(), positions, copy, out);
    }

    // ---- drops (view/viewdrop.h), handed on ----
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) { return m_drop.OnDrop(data, effect, point); }
    virtual int PasteOleObjectFromData(COleDataObject* data, int insertAfter);
    void DeactivateInPlaceItem() { m_drop.DeactivateInPlaceItem(); }
    UINT ShowDropMenu(POINT release) { return m_drop.ShowDropMenu(release); }
    DropDragRecord m_dropDrag;
    // Offered by data that can be dropped here.
    UINT m_cfObjectDescriptor = RegisterClipboardFormat("Object Descriptor");

    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    // The wheel scrolls down (with Shift across); with Ctrl it zooms about
    // the cursor.
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    BOOL OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt) override;

    DECLARE_MESSAGE_MAP()

protected:
    void OnSize(UINT nType, int cx, int cy) override;

private:
    // Repaints exactly what a change of the design touched.
    friend class DesignExtents;
    CSize ClientSize() const;
    // The node tool's current object becomes the selection (view/viewtools.h).
    void EndNodeEditMode();


    void RepaintCrossHairLines(POINT client) { m_xor.RepaintCrossHairLines(client); }
    void XorBlockEndMark(CDC* dc) { m_xor.XorBlockEndMark(dc); }
    void FinishInsertion(const std::vector<CObject*>& inserted) { m_editing.FinishInsertion(inserted); }
    int m_bCrossHairShown = 0;
    POINT m_ptCrossHair = {0, 0};  // client px

    int m_bToolOverlayHidden = 0;
    int m_bShowBuiltinPictures = 0;
    int m_bPrintingPage = 0;  // OnPrint is drawing a page
    std::unique_ptr<CToolTable> m_pToolTable = std::make_unique<CToolTable>();
    std::unique_ptr<CPrintEngine> m_pPrintEngine;

    // The parts made on first use (drawingview_tools.cpp).
    mutable std::shared_ptr<CViewTools> m_pToolChoice;
    mutable std::shared_ptr<CViewInput> m_pInput;
};

// The points stitch generation links the object's stitches to: the exit of
// the object before and the entry of the object after.
struct LinkPointContext {
    int set = 0;
    int hasEntry = 0;
    int hasExit = 0;
    POINT entry = {0, 0};  // the last needle point before the object
    POINT exit = {0, 0};   // the first needle point after it
};
extern LinkPointContext g_linkPointContext;

// The view whose document's object parameters are in force; the main frame
// sets it when a view is activated.
CDrawingView* GetActiveDrawingView();
void SetActiveDrawingView(CDrawingView* view);
