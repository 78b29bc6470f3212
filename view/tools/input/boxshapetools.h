// CBoxShapeTool: the tools that draw a closed shape from a box, rectangle
// 8, ellipse 9, sector 57, polygon 10, spiral 11, mesh 12 and circle 19.
//
//   idle -> left press: a copy of the default object of the parameters in
//   force, anchored at the (typed, else snapped) point -> moves fit it to
//   the box from the anchor to the pointer (Ctrl: square), shown as a
//   rubber band -> the release only notes that the button is up, after a
//   drag as after a click; the shape keeps following the pointer -> the
//   next press fits it finally at its point and inserts it. A press while
//   the button was never released finishes nothing.
//
// Esc discards the shape; the right button neither ends nor cancels it. The
// shape is in node-edit state while it is built, so that it draws itself
// inverted: drawing it a second time erases it.
#pragma once
#include "view/tools/tool.h"

class CObject;

class CBoxShapeTool : public CTool {
public:
    enum class Kind { kRectangle, kEllipse, kSector, kPolygon, kSpiral, kMesh, kCircle };
    // No shape; the button is down since the first press; the button went
    // up, and the next press finishes the shape.
    enum class Step { kIdle, kPressed, kReleased };

    CBoxShapeTool(CToolContext& context, Kind kind) : CTool(context), m_kind(kind) {}
    ~CBoxShapeTool() override;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    // 1 while a shape is under construction and the tool holds the pointer.
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // Only the kinds Ctrl squares follow the key's release.
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void Cancel() override;
    void PaintOverlay(CDC* dc) override;
    int SetCursor() override;

    // ---- state ----
    Kind GetKind() const { return m_kind; }
    Step GetStep() const { return m_step; }
    // The shape under construction (the tool's own), or null.
    CObject* Shape() const { return m_shape; }
    // The box's first corner (the circle's centre), in design units and as
    // the window shows it now.
    POINT AnchorDesign() const { return m_anchorDesign; }
    POINT AnchorWindow() const { return m_anchorWindow; }

private:
    // The press's or release's snapped point, in design units and window pixels.
    struct SnapPoint {
        bool snapped = false;
        POINT design = {0, 0};
        POINT client = {0, 0};
    };
    SnapPoint CurrentSnap();
    // The shape follows the pointer at client (or its snapped point).
    void Follow(UINT flags, POINT client, const SnapPoint& snap);
    // The second corner: the shape follows it, then goes into the design
    // (the mesh as a group of its cells).
    void Finish(UINT flags, POINT client, const SnapPoint& snap);
    // The shape is discarded and the tool idle again.
    void Discard();
    // Shows or erases the shape in the window.
    void Xor();
    bool CtrlSquares() const;
    void Key(UINT key, bool down);

    Kind m_kind;
    Step m_step = Step::kIdle;
    CObject* m_shape = nullptr;
    bool m_shown = false;  // the rubber band is on the screen
    POINT m_anchorWindow = {0, 0};
    POINT m_anchorDesign = {0, 0};
    POINT m_lastDesign = {0, 0};  // the box's other corner as last shown
};
