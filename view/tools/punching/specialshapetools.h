// The star tool 50 and the special-shape tools 54 (special arcs) and 55
// (special stitches).
//
// Star: the first press fixes the centre of a circle, the mouse drags its
// radius and the second press fixes it; the circle becomes the outline of a
// new star stitch, inserted at once. Esc drops the circle.
//
// Special shapes: every press fixes one point of a special shape (a copy of
// the tool's default in the parameters in force); between presses a rubber
// point follows the mouse. The press that gives the shape's kind all its
// points finishes it: the figure goes into the design, or, when the default
// carries a stitch type, the stitch objects made around it. Enter finishes
// early, Esc and an early right press cancel, Backspace takes points back.
#pragma once
#include <memory>

#include "view/tools/tool.h"

class CCircle;
class CSpecialShape;

// The drag both tools keep: where it began and where the pointer is, in
// window pixels and design units, and whether the button went up after the
// first press.
struct ShapeToolBand {
    POINT anchorWindow = {0, 0};
    POINT anchorDesign = {0, 0};
    POINT currentWindow = {0, 0};
    POINT currentDesign = {0, 0};
    bool released = false;
};

class CStarTool : public CTool {
public:
    // Idle: no circle. Radius: the centre is fixed, the radius follows the
    // pointer until the press after the first release.
    enum class Step { kIdle, kRadius };

    explicit CStarTool(CToolContext& context);
    ~CStarTool() override;

    void OnPress(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    int OnRightRelease(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void Cancel() override;
    void PaintOverlay(CDC* dc) override;

    Step GetStep() const { return m_circle ? Step::kRadius : Step::kIdle; }
    // The circle under input, or null.
    const CCircle* Circle() const { return m_circle.get(); }

private:
    void DrawCircle();
    // The circle becomes the outline of a new star stitch, inserted.
    void End();

    std::unique_ptr<CCircle> m_circle;
    ShapeToolBand m_band;
    bool m_shown = false;  // the circle is drawn in the window
};

class CSpecialShapeTool : public CTool {
public:
    // Idle: no shape. Points: the shape takes its points, the last one
    // following the pointer when it is a rubber point.
    enum class Step { kIdle, kPoints };

    // stitchTool: tool 55, the special stitches; else tool 54.
    CSpecialShapeTool(CToolContext& context, bool stitchTool);
    ~CSpecialShapeTool() override;

    void OnPress(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    void OnRightPress(UINT flags, POINT client) override;
    int OnRightRelease(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void Cancel() override;
    void PaintOverlay(CDC* dc) override;
    int SetCursor() override;

    Step GetStep() const { return m_shape ? Step::kPoints : Step::kIdle; }
    // The shape under input, or null.
    const CSpecialShape* Shape() const { return m_shape.get(); }

private:
    void DrawShape();
    // The move step again where the pointer stands.
    void MoveAtPointer();
    // The last point follows a point of the window and the design: the
    // rubber point, or the next point after a fixed one.
    void Follow(POINT window, POINT design);
    // Ends the shape: built and inserted, or with cancel dropped.
    void Finish(bool cancel);

    const bool m_stitchTool;
    std::unique_ptr<CSpecialShape> m_shape;
    ShapeToolBand m_band;
    bool m_rubber = false;  // the last point follows the pointer
    bool m_moved = false;   // the pointer moved since Ctrl last went down
};
