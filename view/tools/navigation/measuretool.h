// CMeasureTool, tool 32: a press anchors a rubber line, the moves drag its
// end and show its length, extent, angle and end point as the prompt, the
// press after the first release (or a right release, or Esc) ends it. The
// line is drawn inverted and nothing enters the design.
#pragma once
#include <memory>

#include "view/tools/tool.h"

class CLine;

class CMeasureTool : public CTool {
public:
    // Idle: no line. Anchored: the start is fixed, the button not yet up.
    // Measuring: the end follows the pointer until the next press.
    enum class Step { Idle, Anchored, Measuring };

    explicit CMeasureTool(CToolContext& context);
    ~CMeasureTool() override;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void Cancel() override;
    void PaintOverlay(CDC* dc) override;
    CString Prompt() const override;
    int SetCursor() override;

    // A design point for the step: the start of the line in Idle; in
    // Measuring the press ends the measurement. Clicked and typed points
    // come here alike.
    void OnPoint(Step step, POINT design);
    // The line's end follows the design point; the prompt shows the values.
    void Track(POINT design);
    // Ends the measurement: the line goes from the screen (with Shift held
    // it stays until the next repaint) and the pointer is let go.
    void End();

    Step GetStep() const { return m_step; }
    // The measuring line, or null.
    const CLine* Line() const { return m_line.get(); }

private:
    void DrawLine();

    Step m_step = Step::Idle;
    std::unique_ptr<CLine> m_line;
    bool m_rubberEnd = false;  // the end follows the pointer (a second point exists)
};
