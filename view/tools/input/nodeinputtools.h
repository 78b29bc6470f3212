// CNodeInputTool: the polyline and curve node inputs, outlines entered
// click by click with a rubber node that follows the pointer.
//
// The input serves its own drawing tools, the polyline tool 16 and the
// curve tool 21 (CPolylineTool, CCurveInputTool: mode 1, the outline goes
// into the design), and through its mode the pick tool's selection line,
// the punching tools' guides, the guide input and the stitch-edit tool's
// selection polygon: those go through the one the tool host keeps.
//
//   idle -> press: a new outline with its first node (typed, else
//   snapped) -> release -> each press fixes the rubber node where the
//   pointer is -> right release or Enter: finished by the mode; Backspace
//   takes the last node back, Esc drops the outline.
#pragma once
#include "view/tools/tool.h"

class CCurve;
class CObject;
class CPolyLine;

class CNodeInputTool : public CTool {
public:
    // What the input serves: the pick tool's selection line (0), its own
    // tool (1), guides of the stitch object under input (2-4; 3 may start
    // while the view holds the pointer), the stitch-edit tool's selection
    // polygon (6).
    enum Mode : int {
        kModePick = 0,
        kModeOwnTool = 1,
        kModeStitchInput = 2,
        kModeAnyCapture = 3,
        kModeGuideInput = 4,
        kModeStitchEdit = 6,
    };
    // What a step did: nothing under input, ended without insertion or
    // hand-over, inserted or handed over, the input goes on.
    enum Result : int { kResultNone = 0, kResultEnded = 1, kResultDone = 2, kResultGoesOn = 3 };
    // No outline; the first press is down; the button went up once and each
    // press fixes a node.
    enum class Step { kIdle, kFirstNode, kPlacing };

    explicit CNodeInputTool(CToolContext& context) : CTool(context) {}
    ~CNodeInputTool() override;

    // ---- the polyline; points are window pixels; typeCode and stitch place
    // ---- the nodes of a cross shape on its grid ----
    void PolylineLButtonDown(UINT flags, int x, int y, int mode, int typeCode, CObject* stitch);
    void PolylineLButtonUp(UINT flags, int x, int y, int mode);
    int PolylineRButtonUp(UINT flags, int x, int y, int mode, CObject* stitch);
    void PolylineMouseMove(UINT flags, int x, int y, int mode, int typeCode, CObject* stitch);
    int PolylineKeyDown(UINT key, UINT repeat, UINT flags, int mode, CObject* stitch);
    int PolylineKeyUp(UINT key, UINT repeat, UINT flags, int mode, CObject* stitch);
    // The rubber node follows the design point.
    void PolylineTrack(int x, int y);
    int PolylineDeleteLastNode(int mode, CObject* stitch);
    // Ends the polyline: inserted (own tool), handed to the stitch object
    // (guides), left for the pick and stitch-edit tools, or with cancel
    // dropped.
    int PolylineFinish(int mode, CObject* stitch, int cancel);

    // ---- the curve ----
    void CurveLButtonDown(UINT flags, int x, int y, int mode);
    void CurveLButtonUp(UINT flags, int x, int y, int mode);
    int CurveRButtonUp(UINT flags, int x, int y, int mode, CObject* stitch);
    void CurveMouseMove(UINT flags, int x, int y, int mode);
    int CurveKeyDown(UINT key, UINT repeat, UINT flags, int mode, CObject* stitch);
    int CurveKeyUp(UINT key, UINT repeat, UINT flags, int mode, CObject* stitch);
    void CurveTrack(int x, int y);
    int CurveDeleteLastNode(int mode, CObject* stitch);
    int CurveFinish(int mode, CObject* stitch, int cancel);

    // ---- the view's curve node kind (0 line, 1 spline, 2 arc, 3 quadratic,
    // ---- 4 cubic Bezier), which every curve input places ----
    // Shift steps to the next enabled node kind, L S A Q C ask for one; 1
    // for these keys (also when nothing changed), else 0.
    int SelectCurveNodeKindByKey(UINT key);
    // The cursor of the node kind; 1 when set.
    int SetCurveNodeKindCursor();

    // ---- state ----
    Step GetStep() const { return m_step; }
    // The outline under input (the input's own), or null.
    CPolyLine* Polyline() const { return m_polyline; }
    CCurve* Curve() const { return m_curve; }
    // The last node follows the pointer, not yet fixed by a press.
    bool RubberNode() const { return m_rubber; }
    // The rubber node follows the pointer (Ctrl held it at 45° when not).
    bool Tracking() const { return m_tracking; }
    int TrailingCurveNodes() const { return m_trailing; }
    // A guide taken back from its stitch object is under input again (the
    // input's own): the next press fixes a node.
    void ResumePolyline(CPolyLine* polyline);
    void ResumeCurve(CCurve* curve);
    // The polyline leaves the input: the caller owns it; the input is idle.
    CPolyLine* TakePolyline();
    // The polyline's slot, for a caller that takes a finished outline left
    // in the input (the stitch-edit tool's selection polygon).
    CPolyLine*& PolylineSlot() { return m_polyline; }

    // Another tool becomes current: the outline under input is dropped, a
    // repaint takes it off the screen and the pointer is let go.
    void Cancel() override;
    // A repaint of the view draws the outline under input again as the
    // input left it on the window (its lines, node marks and the preview of
    // the run being entered), so that the input's next inverted drawing
    // still takes back what it drew.
    void PaintOverlay(CDC* dc) override;

private:
    // The point a mouse move gives the curve: snapped only where the node
    // being placed lies on the curve, scrolled at the window's edge, Ctrl
    // turning it to 45° steps; kind receives the kind of the node.
    POINT CurveMovePoint(UINT flags, POINT client, int& kind);
    // The new outline's colour by the mode.
    void ColourByMode(CCurve& curve, int mode);
    // The releases of an open outline (active): the left marks the first
    // press released once the input holds the pointer; the right takes the
    // pointer first (answering waiting), then finishes the input.
    void ButtonUp(bool active);
    template <typename Finish>
    int RightButtonUp(bool active, int waiting, Finish finish);
    // The input ends: idle again.
    void Reset();

    Step m_step = Step::kIdle;
    CPolyLine* m_polyline = nullptr;
    CCurve* m_curve = nullptr;
    bool m_rubber = false;
    bool m_tracking = false;
    int m_trailing = 0;  // nodes of the curve's trailing run of non-line nodes
};

// The view's curve node kind, for every curve input: Shift steps to the
// next enabled kind, L S A Q C ask for one (1 for these keys, also when
// nothing changed, else 0); the cursor of the kind (1 when set).
int SelectCurveNodeKindByKey(CToolContext& context, UINT key);
int ShowCurveNodeKindCursor(CToolContext& context);

// Tool 16: the polyline goes into the design as one undo step.
class CPolylineTool : public CNodeInputTool {
public:
    using CNodeInputTool::CNodeInputTool;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
};

// Tool 21: the curve of the node kinds chosen goes into the design.
class CCurveInputTool : public CNodeInputTool {
public:
    using CNodeInputTool::CNodeInputTool;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    int SetCursor() override;
};
