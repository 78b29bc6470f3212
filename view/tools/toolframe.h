// What every tool of a view shares: the design point of an event, the
// objects collected for snapping, the checks before a tool creates or is
// interrupted, and the tool saved and restored around an operation that
// borrows the view.
#pragma once
#include "platform/base/rect.h"

class CDrawingView;

class CToolFrame {
public:
    explicit CToolFrame(CDrawingView& view) : m_view(view) {}

    // The design point of a mouse event: the digitizer's point for a tablet
    // event (bit 31 of flags), else the window point converted.
    void InputPointFromDigitizer(int flags, int x, int y, POINT& out);
    // Fills the view's snap targets with the objects whose state bits
    // match; the OR of the matched bits.
    int CollectFlaggedObjects(int stateMask, const void* templateObject);
    // The type code the current tool creates; -1 for tools that create none.
    int GetToolObjectType() const;
    // Guard of a drawing or punching tool's first press: 0 when the active
    // layer refuses edits or the tool's type is hidden by the view's object
    // display filter (after a warning); else 1.
    int CheckToolObjectTypeShown();
    // Asked by commands that need the view free: ends the operation in
    // progress with Esc where it may; 0 (after a warning) when it did not end.
    int CanInterruptTool(int flag);
    // The right button's switch between the running-stitch tool and another
    // stitch tool: only tools of category 2 take part, and no tool has it,
    // so both answer 0 and change nothing.
    int RememberStitchTool();
    int SwitchStitchInputTool();
    // The current tool and sub-state, saved and restored by the placement,
    // start-point and modify operations.
    void PushTool();
    void PopTool();

private:
    CDrawingView& m_view;
};
