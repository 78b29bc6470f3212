// CDrawingView: the design's drawing view on a scroll view. It owns three
// parts and hands their calls on to them: the viewport (view/viewport.h:
// mapping, zoom, scrolling, view history), the renderer
// (view/viewrenderer.h: draw contexts, painting through the back buffer,
// overlays, the simulated picture) and the selection (view/viewselection.h:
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

// One view of the history: the zoom and the scroll position.
struct ViewHistoryEntry {
    double zoom = 1.0;
    int scrollX = 0;
    int scrollY = 0;
    bool operator==(const ViewHistoryEntry&) const = default;
};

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
    std::unique_ptr<CViewport> m_pViewport;
    std::unique_ptr<CViewRenderer> m_pRenderer;
    std::unique_ptr<CViewSelection> m_pSelection;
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

    // ---- the viewport (view/viewport.h) ----
    void GetViewTransform(ViewMapping& vm);
    void DesignToDevice(POINT& p);
    void DeviceToDesign(POINT& p);
    void DesignRectToDevice(RECT& r);
    void DeviceRectToDesign(RECT& r);
    static void MmToDesign(double& v);
    int GetMarkerHalfSize() const;
    int ZoomAtPoint(int cx, int cy, double factor, int relative);
    int ZoomAndCentreOn(int cx, int cy, double factor, int relative);
    // The zoom steps of the zoom menu (32828, 32829, 32831-32837): about the
    // window's centre, or centred on a clicked client point; 0 for another id.
    int ZoomByMenuCommand(UINT id, const POINT* clicked);
    void ZoomToRect(int left, int top, int right, int bottom, int record);
    void ZoomOutOfRect(int left, int top, int right, int bottom);
    int RealtimeZoomByMouse(int x, int y, int anchorX, int anchorY, SIZE* move, double designAnchorX,
                            double designAnchorY, double startZoom);
    int PanByMouse(int x, int y, SIZE* move);
    int ScrollByPixels(SIZE* move);
    int AutoScrollAtEdge(int x, int y, SIZE* delta, int diagonal = 0, int testOnly = 0);
    int EnsurePointVisible(int x, int y, int always);
    int EnsureRectVisible(const RECT& design, int always, int fit);
    void RefreshScrollSizes();
    void RecordViewInHistory();
    void NoteViewBeforeChange();
    void TrimZoomHistory();
    void ClearZoomHistory();
    int HasPreviousView(int) const;
    int HasNextView(int) const;
    const std::vector<ViewHistoryEntry>& GetZoomHistory() const;

    // ---- the renderer (view/viewrenderer.h) ----
    void PrepareDrawContext(DrawContext& ctx, CDC* dc, int direct, int printing);
    void RefreshThreadPens();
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
    // (viewxor.cpp).
    void PaintWidget(const RECT& rcDirty) override;
    void InvalidateRepeatCopies(const RECT* deviceRect);
    int SetToolOverlayHidden(int hidden);
    void SetSlowDisplay(int on);
    bool PaintsThroughBackBuffer() const;
    void CreateSimulatedSample(COLORREF background, CDC* dc);
    void ReleaseSimulatedSample();
    void RefreshSimulatedSample(int white);
    const CBitmap* GetSimulatedSample() const;
    // The current tool's part of the view; null puts back the plain table
    // that only routes.
    void SetToolTable(std::unique_ptr<CToolTable> table);
    // The tool object of the current tool, made current; null for a tool
    // that has no class.
    CTool* GetCurrentTool() { return m_pToolTable->CurrentTool(*this, m_nTool); }

    // ---- view state and printing (viewstate.cpp) ----
    void Serialize(CArchive& ar) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Installs another print engine (the view becomes its owner).
    void SetPrintEngine(std::unique_ptr<CPrintEngine> engine);
    CPrintEngine* GetPrintEngine() const { return m_pPrintEngine.get(); }
    // The page fitted into the window, or the design when the file was one
    // put down at open (m_bZoomToDesignOnShow).
    void OnInitialUpdate() override;
    int m_bZoomToDesignOnShow = 0;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // The scroll view's shift of the viewport would count the scroll twice:
    // the mapping already holds it.
    void OnPrepareDC(CDC* pDC) override {}
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override { CView::OnPrepareDC(pDC, pInfo); }

    // Removes and deletes the undone records from the end of the undo list.
    void DropRedoSteps();
    // Can-undo and can-redo from the list length and the done count.
    void UpdateUndoRedoState();
    // The steps recorded after the first count become children of the step
    // at count: they undo and redo as one.
    void MergeUndoRecordsAfter(int count);
    // Undo the last step in force / redo the next undone one; 0 (done count
    // unchanged) when there is none or it could not be applied.
    int UndoLastStep();
    int RedoNextStep();
    // After objects left, entered or changed in the design: the node-edit
    // object kept only while it is still there, the selection count and
    // frame from the objects still selected, the stitch cursor recounted
    // (preferredStitch when no stitch carries the mark) and the panes.
    void RecountAfterEdit(int preferredStitch);
    // The edit menu's item texts, naming the step they would apply.
    CString GetUndoMenuText() const;
    CString GetRedoMenuText() const;

    // ---- the undo list (viewundo.cpp) ----
    // Deletes the records at and after index; the done count becomes index.
    // An index outside 0..length changes nothing.
    void DiscardUndoRecordsFrom(int index);
    // Opens the recording context with type and returns a record holding a
    // copy of obj, its index pair and the cursor's stitch; the object's own
    // history keeps the state before under the record's step. Null (context
    // closed again) when nothing can record.
    CUndoRecord* CreateUndoRecord(CObject* obj, POSITION layer, POSITION pos, int type, int, int);
    // The same for the one selected object or the current object, holding
    // its own copy of copy (or of the object when null): the caller keeps
    // its copy. Null, context closed, without such an object.
    CUndoRecord* CreateUndoForSelection(int type, int subKind, CObject* copy);
    // One record for several objects (positions[i] holds objs[i]), opened
    // with (type, commandId). Null, context closed, when there are none.
    CUndoRecord* CreateUndoForObjects(const CObArray& objs, const CObjectPosArray& positions, int type,
                                      int commandId);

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
    // The copy of the marked stitches held in the temporary range group,
    // moved by the offset or transformed by m, inserted as one step; its
    // points become the marked range.
    void CopyRangeGroup(const AffineMatrix* m, int dx, int dy);
    void DeleteRangeGroup();
    // The selection transformed in place as one undo step ("通用变换").
    int TransformSelection(const AffineMatrix& m);
    // Transformed copies of the selected objects after the last of them,
    // selected, one undo step; the needle points of the copies.
    int CopySelectionTransformed(const AffineMatrix& m);
    // What InsertTransformedClones put into the layer.
    struct CopyRun {
        int inserted = 0;  // copies in the layer
        int counted = 0;   // copies the display filter let be selected
        int points = 0;    // needle points of the selected copies
        POSITION firstInserted = nullptr;
        ObjectPos firstCounted;
    };
    // Clones of sources (each source deselected first when asked),
    // transformed by m about centre and inserted in order after insertAfter
    // in the layer (at its end when null); each clone is selected through
    // the view's display filter, which may keep it unselected. The selection
    // rectangle becomes the selected copies' bounds, and the copies are one
    // undo step of inserted copies taking the cursor state before.
    CopyRun InsertTransformedClones(const std::vector<CObject*>& sources, int deselectSources, const AffineMatrix& m,
                                    POINT centre, int singleObject, POSITION layerPos, POSITION insertAfter,
                                    const StitchCursorState& cursorBefore);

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
    void OnUpdateModifyManyObjects(CCmdUI* pCmdUI);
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

    // ---- modify many objects (view/modifyobjectscmd.cpp) ----
    void OnModifyManyObjects();

    // ---- what the placement and start-point tools put down (view/viewplacement.cpp;
    // ---- the tools: view/tools/placementtools.*) ----
    // Draws inverted at a design point what tool 39, 51 or 40 puts down.
    void XorPlacementMark(int tool, POINT at);
    // The placement dialog of tool 39; 1 with the offset chosen.
    int AskPlacementOffset(POINT& offset);
    void MergePlacementFinish(UINT nFlags, int x, int y, int cancel, int given);
    // Tool 51 for a text (kind 1) or a picture (kind 2); 0 when refused (the
    // caller keeps and deletes the object).
    int BeginReadInPlacement(CObject* obj, int kind);
    void MoveReadInObjectTo(POINT topLeft);
    void ReadInPlacementFinish(POINT at, int cancel);
    // The read-in text into the active layer as one step; 0 for no text.
    int InsertPlacedText(CObject* obj);
    // The placed picture into the active layer as one step; 0 for no picture.
    int InsertPlacedPicture(CObject* obj);
    void StartPointFinish(POINT at, int cancel);
    void OnSetStartPoint();
    void OnClearStartPoint();
    void OnUpdateSetStartPoint(CCmdUI* pCmdUI);
    void OnUpdateClearStartPoint(CCmdUI* pCmdUI);
    void OnUpdateInsertText(CCmdUI* pCmdUI);
    std::unique_ptr<CObject> m_pReadInObject;
    int m_nReadInKind = 0;
    int m_nKeyPointMask = 0;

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
    // One copy of the unit transformed by m, inserted after the last
    // selected object (or at the end of the active layer) and selected
    // alone, one undo step; the needle points of the copy. 0 and no change
    // while the view has a current object or the unit is empty.
    int InsertTransformedUnitCopy(const AffineMatrix& m);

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

    // ---- the selection (view/viewselection.h) ----
    int SelectAtPoint(POINT design, const HitTolerance& tolerance, int mode);
    int SelectObjectAtPosition(POSITION layer, POSITION object, int mode);
    int SelectInRect(const RECT& design, int mode);
    int SelectByLine(const CPolyLine* line, int mode);
    int SelectNextObject(int forward, int capsLock = 0);
    int SelectFirstObject(int capsLock = 0);
    int SelectLastObject(int capsLock = 0);
    void SelectPickTool();
    void SetCurrentObject(CObject* obj, int mode);
    void AttachCurrentObject(CObject* obj);
    void ClearCurrentObject(int refreshBar);
    void ClearSelection(int eraseFrame);
    int ClearSelectionOrCurrent();
    void ResetRotationCentre();
    void UpdateSelectionState(int flag);
    void DrawSelectionFrame();
    void EraseSelectionFrame();
    void ShowSelectionMarks(int show);
    void RecalcSelectionFrame(int redraw);
    void RedrawSelectionMarks(int which);
    void UpdateTextQuadFrame();
    int SetSelectionFrameHidden(int hidden);
    void DrawCurrentObjectFrame();
    int HitTestFrameHandle(POINT client);
    void ComputeHandleTransform(int handle, int dx, int dy, HandleTransform& t, int proportional, int constrain);
    bool IsTinyDrag(POINT a, POINT b) const;
    void PrepareHitTolerance(HitTolerance& tolerance);
    void PreparePickRequest(PickRequest& request, int value);
    // A pick request that passes only what the view's type and colour
    // filter shows; stitch points use the given settings (kept by the caller).
    void PrepareDisplayFilterRequest(PickRequest& request, StitchPickSettings& stitch);
    int HitTestCurrentObject(POINT win, int* cursor, int value, int filter);
    int HitTestObject(CObject* obj, HitTestInfo& info, POINT win, int* cursor, int value, int filter);
    int GetCursorHitCode(POINT screen, int& code);
    int HitObjectNodeAtPoint(CObject* obj, POINT win);
    int HitObjectNodeAtPoint(CObject* obj, POINT win, HitTestInfo& info);

    // ---- XOR overlays (viewxor.cpp) ----
    // designCoords 1: the points are design units, 0 window pixels. Style 2
    // is dotted. markers: 3-px squares at the ends.
    void XorLine(CDC* dc, int designCoords, int x1, int y1, int x2, int y2, int style, int markers);
    void XorQuadFrame(CDC* dc, int designCoords, const POINT quad[4], int style, int markers);
    // Dashed: 4-px dashes every 5 px; sides shorter than 10 px solid.
    void DrawXorFrame(CDC* dc, int designCoords, int left, int top, int right, int bottom, int dashed);
    void DrawXorRect(CDC* dc, const RECT& design);
    // The text 2 px right of and 16 px below the point; size 0 means 12 px.
    void DrawTrackLabel(CDC* dc, POINT design, const CString& text, int fontSize);
    // The full-window cross hair (大光标) at the mouse: shown when hidden
    // (with the setting on and the mouse in the window), hidden when shown.
    // It is never drawn into the window's picture: PaintWidget lays it over
    // the picture as the window reaches the screen, so showing, moving or
    // hiding it repaints its two lines from the picture and cannot leave a
    // mark, whatever is drawn meanwhile.
    void ToggleCrossHair();
    void EraseCrossHair() { ToggleCrossHair(); }
    int CrossHairShown() const { return m_bCrossHairShown; }
    // The cross hair's two lines at a window point: one pixel high across
    // the window, one pixel wide down it.
    void CrossHairLines(POINT client, CRect& row, CRect& column) const;
    void DrawStartPointMark(DrawContext& ctx, POINT design, int state);
    void DrawStartPointMarkAtCursor(DrawContext& ctx);
    void ClearBlockEndMark(int erase);
    void ToggleStitchCursorMark();

    int m_nFrameMode = 0;                 // 0 scale handles, 1 rotate and skew handles
    POINT m_ptSelCentre = {0, 0};         // design units
    POINT m_ptRotationCentre = {0, 0};    // design units
    int m_bCentreScale = 0;               // a scale drag measures from the frame middle
    int m_bTextFourCorner = 0;            // one text selected: its own turned frame
    SelectionQuad m_textQuad;
    int m_bSelHoldsGroup = 0;
    int m_bSelHoldsStitch = 0;
    int m_bSelHoldsPicture = 0;
    int m_bSelSingleOle = 0;
    HitTestInfo m_hitInfo;                // the last hit test of the current object
    // The guide last picked in a stitch object, whose element the property
    // bar shows; null when none. Walk the object's guide list before using
    // it: the guide may be gone since.
    POSITION m_posPickedGuide = nullptr;
    POINT m_ptMouse = {0, 0};             // client px of the last mouse move
    int m_bMouseInView = 0;
    int m_bStartPointInput = 0;           // the start-point tool takes its point
    POINT m_ptBlockEnd = {0, 0};          // design units
    int m_bBlockEndShown = 0;

    // ---- prompts and status panes (viewstatus.cpp) ----
    // The tool prompt for the next mouse move: unless prompts are locked,
    // the text (and its anchor in design units, shown as a point label);
    // 1 when set.
    int SetToolPrompt(const char* text);
    int SetToolPromptAt(const char* text, int x, int y);
    // Adds " | " + text to a prompt set during this move, else as
    // SetToolPromptAt.
    int AppendToolPromptAt(const char* text, int x, int y);
    // Sends the current prompt to pane 0 at once; 1 when the frame took it.
    int ShowToolPromptNow(int);
    void ShowToolPromptWithCoordinates(const char* text, int x, int y, int);
    // The status step of a mouse move: coordinates and the prompt of this
    // move, which is then cleared.
    void ShowMoveStatus(POINT design);
    CString GetToolPrompt() const { return m_strToolPrompt; }
    // "[" x "," y "]" in the display unit (with its name by the main
    // frame's option).
    CString FormatPointLabel(int x, int y) const;
    // One coordinate: blank-padded to a fixed width when the main frame asks
    // for it, compact otherwise; long values widen the text.
    CString FormatCoordinate(int value) const;
    // Sets the status highlight, then the text into pane 0.
    void ShowStatusMessage(const char* text, int highlight);
    void UpdateStatusPanes();
    void UpdateObjectInfoPane();
    void UpdateLayerInfoPane();
    void UpdateStitchInfoPane();

    // ---- property bar (viewstatus.cpp) ----
    void UpdatePropertyBar();
    void RefreshPropertyBar();
    // The current tool's default object on the bar; 0 while a tool
    // operation or text editing runs.
    int ShowToolDefaultOnBar();

    // ---- object display filter (viewfilter.cpp) ----
    void ResetObjectFilter();
    // Deselects what the filter no longer passes, rebuilds the per-colour
    // simulated picture and repaints; clearMarkedRange also drops the
    // marked stitches.
    void ReapplyObjectFilter(bool clearMarkedRange);
    void ApplyDisplaySwitches() { ReapplyObjectFilter(true); }
    // The per-colour states from the design's colour usage: unused colours
    // 0, colours of selected objects 2, other used colours keep 2 or get 1.
    void RefreshMonoColorStates();
    // Whether the object passes the type switches and, in the per-colour
    // display, the colour states.
    int PassesObjectFilter(CObject* obj) const;

    int m_nPromptLock = 0;           // while set the tool prompt stays
    int m_bSuppressObjectPane = 0;   // the object pane is not refreshed
    int m_bSuppressLayerPane = 0;    // the layer pane is not refreshed
    int m_bShowBackground = 1;       // pictures and OLE objects under the background options
    ObjectCriteria m_filter;         // the object display filter over m_display and m_typeSwitches
    // Takes an edit made in place on the current object (viewapply.cpp):
    // its stitches are made anew and the change is one undo step whose state
    // before is before (copied, not kept): with undo nonzero in a context of
    // its own ("修改参数"), else in the caller's when it records. 0 without a
    // current object.
    int ApplyToSelection(const CObject* before, int undo);
    // The undo step of an edit made in place on obj at pos, whose state
    // before is before, in the open context; 0 when nothing records.
    int RecordEditStep(CObject* obj, const ObjectPos& pos, const CObject* before);

    // ---- transforms of the selection (viewtransform.cpp) ----
    // m applied to the selection (or the current object alone) as edits of
    // the context the caller opened; the selection centre moves to
    // newCentre. Stitch objects keep their stitches and the stitch cursor.
    int ApplyMatrixToSelection(CDC* client, const AffineMatrix& m, POINT newCentre, int currentOnly);
    int ApplyPickRequest(CDC* client, int, const AffineMatrix& m, int centreX, int centreY, int currentOnly) {
        return ApplyMatrixToSelection(client, m, POINT{centreX, centreY}, currentOnly);
    }
    // flag 0 erases the frame first.
    int ApplyTransformToSelection(HandleTransform& rec, int flag);
    // One request of the property bar's fields, one undo step.
    int TransformSelection(const TransformRequest& request);
    // The keyboard nudge by the general settings' small move distances:
    // direction +1 right/down, -1 left/up along axis 0 (x) or 1 (y); ten
    // times as far with Caps Lock.
    int StepSelection(int direction, int capsLock, int axis);

    // ---- stitch regeneration and pending stitch edits (viewregen.cpp) ----
    // Stitches of obj made anew at its positions; the undo step holds
    // before while the document records.
    int RegenerateStitchObject(CObject* obj, POSITION layer, POSITION pos, const CObject* before);
    // The entry and exit points generation links to, from obj's neighbours.
    void SetLinkContextAt(CObject* obj, POSITION layer, POSITION pos);
    void ClearLinkContext(int);
    // 1 when a clone of the current stitch object was kept for a later
    // revert (immediate regeneration off, nothing pending or kept yet).
    int BackupStitchObjectForEdit();
    void FinishStitchObjectEdit();
    int ApplyPendingStitchEdit();
    int RevertPendingStitchEdit();
    // The old flag; clearing it deletes the backup.
    int SetPendingStitchEdit(int flag);
    // The reshaping tools regenerate stitch objects at once (else on demand).
    static int s_bImmediateStitchRegen;
    int m_bPendingStitchEdit = 0;
    std::unique_ptr<CObject> m_pStitchEditBackup;
    ObjectPos m_pendingEditPos;  // where the backed-up object lies

    // ---- parameter setters and grouping (viewsetters.cpp) ----
    int SetRectangleCornerSmoothness(CObject* obj, const int* value, int force, int undo);
    int SetTrapeziumCornerSmoothness(CObject* obj, const int* value, int force, int undo);
    int SetPolygonParam(CObject* obj, const int* value, int selector, int undo, int force = 0);
    int SetEdCurveParam(CObject* obj, const double* value, int selector, int force = 0);
    int SetCircleParam(CObject* obj, const double* value, int selector, int force = 0);
    int CloseCurve(CObject* obj, const int* value, int force);
    int GroupSelection();
    int UngroupSelection();
    int UngroupAll();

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

    // Zoom and view-history commands, handed on to the viewport.
    void OnZoomOneToOne();
    void OnZoomSelection();
    void OnUpdateZoomSelection(CCmdUI* pCmdUI);
    void OnZoomAllObjects();
    void OnFitPage();
    void OnFitPageWidth();
    void OnFitPageHeight();
    void OnViewPrevious();
    void OnViewNext();
    void OnUpdateViewPrevious(CCmdUI* pCmdUI);
    void OnUpdateViewNext(CCmdUI* pCmdUI);
    void OnPrintLayout();
    // The colour-sort dialog on the design's colour blocks, or on its objects.
    void OnSortByColour();
    void OnSortObjects();

    // ---- insertion and placement (viewinsert.cpp) ----
    // One pasted object (already placed by the paste command) into the
    // active layer, after the current object when insertAfter is set; it is
    // selected when the active layer is open and the filter shows it. 0,
    // the object left with the caller, when the document refused it.
    int PlacePastedObjects(CObject* obj, int insertAfter);
    // The list's objects (taken from the list) as one step, selected.
    int InsertObjectListAndSelect(CObList& list, int insertAfter);
    // A new object into the active layer as one undo step of the type and
    // command (named name, or the document's default); 0, the object left
    // with the caller, when the document refused it.
    int InsertNewObjectAsStep(CObject* obj, int type, int command, const char* name);
    int InsertObjectListAfter(CObList& list, POSITION layer, POSITION object);
    // The pending sources put down moved by (dx, dy) as one step; 0 and no
    // step when nothing of that kind is pending. Kinds: objects 4, 5 or 10;
    // a design 1-3; a tape 1.
    int InsertPlacedObjects(int dx, int dy, int kind);
    int InsertPlacedDesign(int dx, int dy, int kind);
    int InsertPlacedTape(int dx, int dy, int flag);
    PendingPlacement m_pending;

    // ---- deletion (viewdelete.cpp) ----
    // flag 1 lets the tool delete its nodes or marked stitches first; else
    // the selected objects as one step. 0 with nothing selected.
    int DeleteSelection(int flag);
    // The stitch objects without stitches, as one step; the count removed.
    int DeleteEmptyStitchObjects();
    // The objects at the positions as one step; positions that no longer
    // name an object are passed over.
    int DeleteObjectsAt(const CObjectPosArray& positions);
    // The groups among the positions without stitches left; nothing while
    // something is selected or current.
    int CollectEmptyGroups(const CObjectPosArray& positions, CObjectPosArray& out);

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

    // ---- drops (viewdrop.cpp) ----
    // Data dropped from another program is pasted as an embedded object,
    // after the current stitch when paste mode 5 is on.
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point);
    virtual int PasteOleObjectFromData(COleDataObject* data, int insertAfter);
    void DeactivateInPlaceItem();
    // After a right-button drag of the selection: fills the drag record
    // from the release point (client px) and runs the drop menu; the
    // command chosen, 0 for none.
    UINT ShowDropMenu(POINT release);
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
    // Handed on to the viewport.
    void SyncMapping();
    void AfterViewChange();
    void FitPage(int mode);
    // The node tool's current object becomes the selection (view/viewtools.h).
    void EndNodeEditMode();

    // The prompt of the current mouse move.
    CString m_strToolPrompt;
    int m_bPromptSet = 0;
    int m_bPromptAnchored = 0;
    POINT m_ptPromptAnchor = {0, 0};
    int m_bPromptShown = 0;  // the last move put a prompt into pane 0
    // Sends pane 0's text, retrying while the frame refuses it.
    static int SendPaneText(const char* text);
    // The group-1 page bar.
    void ShowPageBar();
    // One object on the bar; 0 when its kind has no panel.
    int ShowObjectOnBar(CObject* obj, int enable);

    // The screen shows the cross hair's lines at the point again (from the
    // picture, with or without the cross hair as it stands).
    void RepaintCrossHairLines(POINT client);
    void XorBlockEndMark(CDC* dc);
    // Handed on to the selection.
    void RedrawShownOverlays(CDC* dc);
    CObject* CurrentObject() const;
    // The inserted objects selected (as the active layer allows) or, when
    // none is, the window and bars refreshed.
    void FinishInsertion(const std::vector<CObject*>& inserted);
    int SelectInsertedObject(CObject* obj);
    // Selection, current object and bars after objects left the design.
    void AfterObjectsDeleted();
    // The topmost object under the client point other than the dragged one.
    int FindDropTarget(POINT client, ObjectPos& out);
    void InvalidateDesignRect(const RECT& design);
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
