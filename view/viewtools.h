// CViewTools: the choice of the view's tool. The commands that choose the
// pick, node-edit, drawing, zoom and navigation tools with their update
// rule, the tool category, the modes a tool leaves behind when another
// becomes current, the active-layer check the tools make before they change
// anything, the parking of a tool while a navigation tool runs, the
// temporary navigation, the zoom popup and the zoom at the cursor. The view
// owns one and hands these calls on to it.
#pragma once
#include <vector>

#include "geometry/matrix.h"
#include "platform/base/collections.h"
#include "platform/base/wintypes.h"
#include "view/tools/placement/steprepeatplacement.h"

class CCmdUI;
class CDrawingView;

class CViewTools {
public:
    explicit CViewTools(CDrawingView& view) : m_view(view) {}
    CViewTools(const CViewTools&) = delete;
    CViewTools& operator=(const CViewTools&) = delete;

    // ---- tool commands ----
    // The tool a tool command of the view selects; 0 for other commands.
    static int ToolOfCommand(UINT id);
    // 1 drawing tools, 5 a modify drag of the pick tool, 6 stitch editing,
    // 7 stitch input with an own cursor, else 0.
    int GetToolCategory() const;
    void OnToolCommand(UINT id);
    void OnUpdateToolCommand(CCmdUI* pCmdUI);
    static void OnUpdateAlwaysDisabled(CCmdUI* pCmdUI);
    static void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    // Enabled exactly while no tool operation is in progress.
    void OnUpdateIdleOnly(CCmdUI* pCmdUI);
    // Zoom in, zoom out, pan and real-time zoom park the current tool first.
    void OnNavigationCommand(UINT id);
    void OnUpdateNavigationCommand(CCmdUI* pCmdUI);

    // ---- mode clean-up ----
    // Ends the modes left behind by tools that are no longer current; 1 when
    // one was ended. Nothing while a navigation tool is current.
    int CleanUpAfterToolChange(int);
    // Empties the snap-target array; the old last index (-1 when empty).
    int ClearObjectArray();
    // The stitch-edit tool's marks, block-end mark and range group go.
    void EndStitchEditMode();
    // Entering the node-edit tool: a lone selected object becomes the
    // current object that the tool edits; leaving it, the object becomes
    // the selection again.
    void BeginNodeEditMode();
    void EndNodeEditMode();
    // 1 when the active layer is shown and editable; else 0, after a
    // warning naming the layer (no box without an active layer).
    int CheckActiveLayerEditable();

    // ---- navigation ----
    static int IsNavigationTool(int tool);
    void SuspendToolForNavigation();
    void ResumeToolAfterNavigation();
    // Z of a tool in the middle of an operation: the navigation tool of the
    // options runs once, then the tool is back with its capture and the
    // cursor given (a resource number, else a system cursor id; 0 none).
    int BeginTemporaryNavigation(int cursorId, int keyResult, UINT systemCursor);
    // Ends a running navigation tool without zooming; 1 when one ran.
    int CancelNavigationTool();
    // The right release of every navigation tool: the zoom popup of menu 148.
    int ShowZoomContextMenu(UINT flags, int x, int y);
    // 32984 / 32985: zoom by 2 / 0.5 at the mouse cursor (or about the centre).
    void OnZoomInAtCursor();
    void OnZoomOutAtCursor();
    static void OnUpdateZoomAtCursor(CCmdUI* pCmdUI);

    // ---- step-and-repeat ----
    // The matrices of the copies for base point b and second point p, in
    // placement order (the free arrangement's one copy included; turned by
    // the drag direction only with rotate).
    void GetStepRepeatMatrices(POINT b, POINT p, std::vector<AffineMatrix>& out, int rotate = 1);

    // ---- what the tools keep across their turns ----
    struct ToolPair {
        int tool = 0;
        int state = 0;
    };
    struct NavigationParking {
        int parked = 0;         // a navigation command parked the tool
        int capture = -1;       // -1 not recorded, 1 the parked tool held the capture, 0 it did not
        int cursorId = 0;       // cursor resource to restore, 0 none
        UINT systemCursor = 0;  // system cursor to restore, 0 none
        int guideInput = 0;     // 1: the guide input was parked with a guide under input
    };
    int m_bLineSelect = 0;        // the pick tool's line-select variant
    int m_bObjectsCollected = 0;  // a drawing tool collected m_objectArray
    CObArray m_objectArray;       // snap targets (not owned)
    int m_nSpecialArcKind = 0;     // the kind the special-arc commands chose for tool 54
    int m_bPickMode = 0;           // tool 1 changed the selection display
    int m_bStitchEditMode = 0;     // tool 33's marks and block-end mark are in use
    int m_bNodeEditMode = 0;       // tool 6 edits the current object's nodes
    int m_bBrowsingDisplay = 0;    // the stitch cursor's browsing display is on
    ToolPair m_savedTool;   // PushTool / PopTool (view/tools/toolframe.h)
    // Mode of the zoom tool 38: 2984 real-time zoom, 2985 pan, 2986 zoom in.
    // It starts as a zoom tool is known: a click zooms in, a box zooms to
    // the box.
    int m_nZoomToolMode = 2986;
    NavigationParking m_navParking;
    int m_bSelectionLine = 0;              // the polyline input holds a selection line
    int m_bUndoMergePending = 0;           // a copy by offset waits to merge its steps
    int m_bStitchPolygonSelect = 0;  // tool 33 selects stitches with a polygon or line
    // The node kind the curve input places: 0 polyline, 1 spline, 2 arc,
    // 3 quadratic, 4 cubic Bezier.
    BYTE m_nCurveNodeKind = 0;
    int m_nTwoLineInput = 0;    // two-line input method 0..2 (view/tools/input/inputmethods.h)
    // The arrangement the step-and-repeat dialog gave.
    StepRepeatParams m_stepRepeat;
    // The outline copies of view/tools/createhelpers.h.
    CObArray m_outlineSources;   // the outline copies' sources (owned)
    CObArray m_outlinePreview;   // their moved or transformed clones (owned)

private:
    CDrawingView& m_view;
    // The tool and sub-state a navigation tool was started from.
    ToolPair m_parkedTool;
};
