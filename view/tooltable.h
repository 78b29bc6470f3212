// CToolTable: the current tool's part of the view. The view owns the window
// messages; for each one it asks the table to run the handler of the current
// tool (given by its id) and to draw the objects a tool has under
// construction as the last overlay of a paint. The tools replace the plain
// table, which serves only the lettering tools (the text tool 13 and the
// letter-library tool 41, tooltable.cpp), so a view without tools still
// routes, snaps, tracks and paints.
#pragma once
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CDC;
class CDrawingView;

class CToolTable {
public:
    virtual ~CToolTable() = default;

    // ---- one handler per event, for the tool with the given id ----
    // 1 when the tool set the cursor.
    virtual int OnSetCursor(CDrawingView& view, int tool, UINT hitTest);
    virtual void OnMouseMove(CDrawingView& view, int tool, UINT flags, POINT client);
    virtual void OnLButtonDown(CDrawingView& view, int tool, UINT flags, POINT client);
    virtual void OnLButtonUp(CDrawingView& /*view*/, int /*tool*/, UINT /*flags*/, POINT /*client*/) {}
    virtual void OnLButtonDblClk(CDrawingView& /*view*/, int /*tool*/, UINT /*flags*/, POINT /*client*/) {}
    virtual void OnRButtonDown(CDrawingView& /*view*/, int /*tool*/, UINT /*flags*/, POINT /*client*/) {}
    // 1 when the tool consumed the click (no context menu follows).
    virtual int OnRButtonUp(CDrawingView& view, int tool, UINT flags, POINT client);
    virtual void OnKeyDown(CDrawingView& view, int tool, UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(CDrawingView& /*view*/, int /*tool*/, UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) {}
    virtual void OnChar(CDrawingView& view, int tool, UINT ch, UINT repeat, UINT flags);

    // ---- hooks the view calls around the handlers ----
    // The snapped point of a press or move, before the handler (msg: the
    // window message).
    virtual void UpdateSnap(CDrawingView& /*view*/, UINT /*msg*/) {}
    // After the handler of a press or move.
    virtual void ApplySnapOnClick(CDrawingView& /*view*/, UINT /*msg*/) {}
    // The middle button of the curve tools: code 519 press, 520 release,
    // 521 double click.
    virtual void MiddleButtonToKey(CDrawingView& /*view*/, int /*code*/) {}
    // A navigation command parks the current tool first.
    virtual void SuspendToolForNavigation(CDrawingView& /*view*/) {}
    // Fills the view's collected-object array with the objects whose state
    // bits match; the count.
    virtual int CollectFlaggedObjects(CDrawingView& /*view*/, int /*stateMask*/, void* /*templateObject*/) {
        return 0;
    }
    // Whether the text tool is editing a text with a visible character.
    virtual int IsTextEditingWithText(const CDrawingView& view) const;
    // The text tool's caret: placed at a design point (its height follows
    // the zoom), and taken off the window.
    virtual void PlaceTextCaret(CDrawingView& view, POINT design);
    virtual void DestroyTextCaret(CDrawingView& view);
    // Draws (XOR) the tool objects under construction into the window.
    virtual void DrawToolObjects(CDrawingView& /*view*/, CDC* /*dc*/) {}
    // Deletes the nodes or marked stitches the current tool holds, as a step
    // of its own; 1 when it had such a selection.
    virtual int DeleteToolSelection(CDrawingView& /*view*/) { return 0; }
};
