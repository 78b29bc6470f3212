// CDrawingView: the design's drawing view on a scroll view. It owns three
// parts that callers reach directly: Viewport() (view/viewport.h: mapping,
// zoom, scrolling, view history and their commands), Renderer()
// (view/viewrenderer.h: draw contexts, painting through the back buffer,
// overlays, the simulated picture) and Selection() (view/viewselection.h:
// selection, current object, frame and handles, hit testing). Its other
// parts (editing and undo, status, filter, overlays, placement, drops, view
// state and printing, the tool choice, input and tool host, the command
// groups) are reached through their accessors below. The view keeps the
// state the document, the tools and the bars read and write: the mapping,
// the display switches, the selection count and rectangle, the current
// object, the snap switches and the stitch cursor.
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
#include "view/placement.h"
#include "view/selection.h"
#include "view/tools/punching/lettertool.h"
#include "view/tools/createhelpers.h"
#include "view/tools/input/inputmethods.h"
#include "view/tools/placement/steprepeatplacement.h"
#include "view/tools/input/texttool.h"
#include "view/stitchcursor/stitchcursor.h"
#include "view/tooltable.h"
#include "view/tools/toolframe.h"
#include "view/tools/toolstate.h"
#include "view/viewediting.h"
#include "view/viewdrop.h"
#include "view/viewfilter.h"
#include "view/viewinput.h"
#include "view/viewplacement.h"
#include "view/viewport.h"
#include "view/viewrenderer.h"
#include "view/viewselection.h"
#include "view/viewstate.h"
#include "view/viewstatus.h"
#include "view/viewtools.h"
#include "view/viewxor.h"

class CDrawingDoc;
class CGuideLine;
class CImage;
class CArchive;
class CCmdUI;
class CLine;
class CPOINT;
class CPolyLine;
class CCurve;
class CTBezier;
class CSpline;
class CArc3;
class CUndoRecord;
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
    CBuiltinPictures m_builtinPictures;
    // The command groups (view/commands/commandgroups.h), offered each command first.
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
    // The tool host: the current tool and the tools and inputs it keeps.
    CToolTable& Tools() const { return *m_pToolTable; }

    // ---- the renderer (view/viewrenderer.h) ----
    void OnDraw(CDC* pDC) override;

    // The window's picture on the screen, with the cross hair over it
    // (view/viewxor.h).
    void PaintWidget(const RECT& rcDirty) override {
        CScrollView::PaintWidget(rcDirty);
        m_xor.PaintCrossHair(rcDirty);
    }
    // The current tool's part of the view; null puts back the plain table
    // that only routes.
    void SetToolTable(std::unique_ptr<CToolTable> table);

    // ---- view state and printing (view/viewstate.h), handed on ----
    void Serialize(CArchive& ar) override { m_state.Serialize(ar); }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override { return m_state.OnPreparePrinting(pInfo); }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_state.OnBeginPrinting(pDC, pInfo); }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override { m_state.OnPrint(pDC, pInfo); }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override { m_state.OnEndPrinting(pDC, pInfo); }
    void OnInitialUpdate() override { m_state.OnInitialUpdate(); }
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override { m_state.OnUpdate(pSender, lHint, pHint); }
    // The scroll view's shift of the viewport would count the scroll twice:
    // the mapping already holds it.
    void OnPrepareDC(CDC* pDC) override {}
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override { CView::OnPrepareDC(pDC, pInfo); }

    // ---- the editing of the design, its undo list (view/viewediting.h) ----
    CViewEditing& Editing() { return m_editing; }
    CViewSnapping& Snapping() { return m_pToolTable->Snapping(*this); }
    CGuideInputTool& GuideInputTool() { return m_pToolTable->GuideInputTool(*this); }
    const CViewEditing& Editing() const { return m_editing; }
    CToolFrame ToolFrame() { return CToolFrame(*this); }
    CCreateHelpers CreateHelpers() { return CCreateHelpers(*this); }
    CInputMethods InputMethods() { return CInputMethods(*this); }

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
    void OnToolCommand(UINT id);
    void OnUpdateToolCommand(CCmdUI* pCmdUI);
    void OnUpdateAlwaysDisabled(CCmdUI* pCmdUI);
    void OnNavigationCommand(UINT id);
    void OnUpdateNavigationCommand(CCmdUI* pCmdUI);
    // Every command that reaches the view ends the modes of the tools left.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // False once the view is deleted: a command may close the view that
    // routed it.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);

    int HasCurrentObject() const { return m_curObject.object ? 1 : 0; }
    int SelectLastLayerIfIdle();
    void UpdateLayersDialog() {}


    // ---- navigation: the parked tool, temporary navigation, the zoom popup (view/viewtools.h);
    // ---- the navigation tools 2-5 are classes of their own (view/tools/navigation/navigationtools.h) ----
    void OnZoomInAtCursor();
    void OnZoomOutAtCursor();
    void OnUpdateZoomAtCursor(CCmdUI* pCmdUI);

    // ---- tool-selection commands (view/tools/toolcommands.h) ----
    void OnStitchToolCommand(UINT id);
    void OnUpdateStitchToolCommand(CCmdUI* pCmdUI);
    void OnStitchEditCommand(UINT id);
    void OnUpdateStitchEditCommand(CCmdUI* pCmdUI);
    void OnSpecialShapeKind(UINT id);
    void OnUpdateSpecialShapeKind(CCmdUI* pCmdUI);
    void OnNoOperation() {}


    // ---- input methods of the punching tools (view/tools/input/inputmethods.h) ----
    void OnTwoLineInputMethod(UINT id);
    void OnUpdateTwoLineInputMethod(CCmdUI* pCmdUI);
    void OnPunchInputMethod(UINT id);
    void OnUpdatePunchInputMethod(CCmdUI* pCmdUI);

    // The drop menu's guide commands (view/dropguides.h).
    friend class CViewDropGuides;

    // ---- the start-point commands of the placement part (view/viewplacement.h) ----
    void OnSetStartPoint() { m_placementPart.OnSetStartPoint(); }
    void OnClearStartPoint() { m_placementPart.OnClearStartPoint(); }
    void OnUpdateSetStartPoint(CCmdUI* pCmdUI) { m_placementPart.OnUpdateSetStartPoint(pCmdUI); }
    void OnUpdateClearStartPoint(CCmdUI* pCmdUI) { m_placementPart.OnUpdateClearStartPoint(pCmdUI); }
    void OnUpdateInsertText(CCmdUI* pCmdUI) { m_placementPart.OnUpdateInsertText(pCmdUI); }


    // ---- window messages to the current tool (view/viewinput.h) ----
    // Bit 31 of a mouse message's flags: the event came from the digitizer.
    static constexpr UINT kDigitizerFlag = 0x80000000u;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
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

    // ---- prompts and panes, the display filter, the inverting overlays, what the placement
    // ---- tools put down, drops, the view state and printing, the built-in pictures
    // ---- (view/viewstatus.h, viewfilter.h, viewxor.h, viewplacement.h, viewdrop.h, viewstate.h) ----
    CViewStatus& Status() { return m_status; }
    const CViewStatus& Status() const { return m_status; }
    CViewFilter& Filter() { return m_filterPart; }
    const CViewFilter& Filter() const { return m_filterPart; }
    CViewXorOverlays& Xor() { return m_xor; }
    const CViewXorOverlays& Xor() const { return m_xor; }
    CViewPlacement& PlacementPart() { return m_placementPart; }
    const CViewPlacement& PlacementPart() const { return m_placementPart; }
    CViewDrop& Drop() { return m_drop; }
    const CViewDrop& Drop() const { return m_drop; }
    CViewState& State() { return m_state; }
    const CViewState& State() const { return m_state; }
    CBuiltinPictures& BuiltinPictures() { return m_builtinPictures; }

    int m_bShowBackground = 1;       // pictures and OLE objects under the background options

    int m_nSelCount = 0;
    int m_nTool = 1;
    int m_nToolState = 0;  // the current tool's sub-state; 0: no operation in progress
    ObjectPos m_curObject;
    RECT m_rcSelection = {0, 0, 0, 0};  // design units
    POINT m_ptKept = {0, 0};            // a design point the view keeps across origin shifts
    int m_bGridSnap = 0;
    int m_bGuideSnap = 0;
    int m_bObjectSnap = 0;
    CStitchCursor m_cursor;
    ViewMapping m_mapping;      // refreshed with every zoom and scroll
    DisplaySwitches m_display;  // the display record of every draw
    TypeSwitches m_typeSwitches;
    int m_bPrinting = 0;        // from OnBeginPrinting to OnEndPrinting, preview too
    PrintPlacement m_placement;  // kept while printing

    void OnPrintLayout() { m_state.OnPrintLayout(); }

    // ---- drops (view/viewdrop.h): the window layer's entries ----
    BOOL OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point) { return m_drop.OnDrop(data, effect, point); }
    virtual int PasteOleObjectFromData(COleDataObject* data, int insertAfter);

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

    std::unique_ptr<CToolTable> m_pToolTable = std::make_unique<CToolTable>(this);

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
