// CTool: one interactive tool of the design view.
//
// A tool is a class of its own with its state as its own members; the tool
// host (CToolTable) owns the current one and hands it the view's events in
// window pixels. A tool takes the design point of a press through
// CToolContext::PressPoint (typed in the cursor-coordinate dialog, else
// snapped, else the pointer's or the digitizer's): the one entry for
// clicked and typed points alike.
#pragma once
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"
#include "view/tools/toolcontext.h"

class CDC;

class CTool {
public:
    explicit CTool(CToolContext& context) : m_ctx(context) {}
    virtual ~CTool() = default;
    CTool(const CTool&) = delete;
    CTool& operator=(const CTool&) = delete;

    // ---- events, in window pixels ----
    virtual void OnPress(UINT /*flags*/, POINT /*client*/) {}
    virtual void OnMove(UINT /*flags*/, POINT /*client*/) {}
    virtual void OnRelease(UINT /*flags*/, POINT /*client*/) {}
    virtual void OnDoubleClick(UINT /*flags*/, POINT /*client*/) {}
    virtual void OnRightPress(UINT /*flags*/, POINT /*client*/) {}
    // 1 when the tool consumed the release (no context menu follows).
    virtual int OnRightRelease(UINT /*flags*/, POINT /*client*/) { return 0; }
    virtual void OnKeyDown(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
    virtual void OnKeyUp(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
    virtual void OnChar(UINT /*ch*/, UINT /*repeat*/, UINT /*flags*/) {}
    // Another tool becomes current: the operation in progress ends without
    // a result and the tool lets go of the pointer.
    virtual void Cancel() {}

    // ---- what the tool shows ----
    // Draws the object under construction into a paint.
    virtual void PaintOverlay(CDC* /*dc*/) {}
    // The tool's prompt for its current step.
    virtual CString Prompt() const { return CString(); }
    // 1 when the tool set the cursor.
    virtual int SetCursor() { return 0; }

protected:
    CToolContext& m_ctx;
};
