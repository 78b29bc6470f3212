// CTool: one interactive tool of the design view, and CToolContext: the
// little of the view a tool works with.
//
// A tool is a class of its own with its state as its own members; the tool
// host (CToolTable) owns the current one and hands it the view's events in
// window pixels. A tool turns a press into a design point (typed in the
// cursor-coordinate dialog, else snapped, else the pointer's or the
// digitizer's) and hands it to its own OnPoint(step, point): the one entry
// for clicked and typed points alike.
//
// The context is what a tool may ask of the view: the document, the mapping
// between window and design, the snapped point of the current message, the
// pointer, the overlay it draws inverted, and the prompt. A test drives a
// tool through a stub context, without a window.
#pragma once
#include <functional>

#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "platform/base/cstring.h"

class CDC;
class CDrawingDoc;
class CObject;
struct DrawContext;

class CToolContext {
public:
    virtual ~CToolContext() = default;

    // ---- document ----
    // The view's document, or null.
    virtual CDrawingDoc* Document() = 0;

    // ---- mapping ----
    // The design point of a window point: the digitizer's own position for
    // a tablet event (flags), else the window point converted.
    virtual POINT ToDesign(UINT flags, POINT client) = 0;
    // The design point under the pointer now.
    virtual POINT PointerDesign() = 0;

    // ---- snapping and typed points ----
    // The snapped point of the message being handled, in design units and
    // window pixels; false when there is none.
    virtual bool Snapped(POINT& design, POINT& client) = 0;
    // After a press: the pointer moves onto the snapped point.
    virtual void HoldSnap() = 0;
    // A point typed in the cursor-coordinate dialog (D held), relative to
    // reference where given: 1 typed (design holds it), 0 no dialog, -1 the
    // dialog was cancelled.
    virtual int TypedPoint(POINT client, const POINT* reference, POINT& design) = 0;

    // The tablet's own position (tablet units) of a tablet event (flags);
    // false for a mouse event or without a tablet.
    virtual bool TabletPoint(UINT flags, POINT& tablet) = 0;
    // The snap point (grid, guides, objects) for a window point of a
    // message with the key-state flags; false when nothing snaps.
    virtual bool FindSnap(UINT flags, POINT client, POINT& design) = 0;
    // The design point becomes the snapped point of the message and the
    // pointer goes onto it at once.
    virtual void MovePointerOnto(POINT design) = 0;

    // ---- pointer ----
    virtual bool HasCapture() = 0;
    virtual void Capture() = 0;
    virtual void ReleaseCapture() = 0;
    // Scrolls when the window point is at the edge; the pixels scrolled.
    virtual SIZE AutoScroll(POINT client) = 0;
    // Shows a cursor resource; 0 when there is none.
    virtual int ShowCursor(int resource) = 0;

    // ---- overlay ----
    // Runs draw on a context that draws inverted into the window (a second
    // draw erases it), or into the paint's dc when given.
    using OverlayDraw = std::function<void(DrawContext*)>;
    virtual void DrawOverlay(const OverlayDraw& draw, CDC* dc = nullptr) = 0;
    // Inverted lines and frames into the window, in design units (a second
    // draw erases them).
    virtual void XorLine(POINT a, POINT b) = 0;
    virtual void XorQuad(const POINT quad[4]) = 0;
    virtual void XorFrame(POINT a, POINT b) = 0;
    // Whether the paint draws the tool's overlay.
    virtual void ShowOverlay(bool shown) = 0;

    // ---- prompt and answers ----
    virtual void SetPrompt(const CString& text) = 0;
    // The prompt, shown next to a design point.
    virtual void SetPromptAt(const CString& text, POINT design) = 0;
    // The prompt reaches the status bar at once.
    virtual void ShowPromptNow() = 0;
    // Whether the status bar shows its short keywords.
    virtual bool AbbreviatedPrompts() = 0;
    // What the tool did with the key being pressed.
    virtual void SetKeyResult(int result) = 0;
    // The right release that ended an operation opens no context menu.
    virtual void KeepContextMenuAway() = 0;
    // The window is repainted: later, or now.
    virtual void Refresh() = 0;
    virtual void RepaintNow() = 0;
    // A tool that took over for one operation gives the view back to the
    // tool it came from.
    virtual void ReturnToPreviousTool() = 0;

    // ---- viewport (the navigation tools), in window pixels ----
    // Zooms by the factor about a window point.
    virtual void ZoomAt(POINT client, double factor) = 0;
    // The rectangle a..b comes to fill the window; the window comes to fit
    // into the rectangle a..b.
    virtual void ZoomInto(POINT a, POINT b) = 0;
    virtual void ZoomOutOf(POINT a, POINT b) = 0;
    // Scrolls as the pointer at client drags the design by move; the
    // movement applied comes back in move. True when it scrolled.
    virtual bool Pan(POINT client, SIZE& move) = 0;
    // The zoom of a drag from the window point anchor (over the design
    // point designAnchor, begun at the zoom startZoom) to client.
    virtual void ZoomByDrag(POINT client, POINT anchor, POINT designAnchor, double startZoom) = 0;
    // Before a zoom or pan the view as it is goes into the view history;
    // after one, the view it left.
    virtual void NoteViewBeforeChange() = 0;
    virtual void RecordView() = 0;
    // Whether two window points are too close to count as a drag.
    virtual bool IsTinyDrag(POINT a, POINT b) = 0;
    // A dashed inverted frame in window pixels (a second draw erases it).
    virtual void XorWindowFrame(POINT a, POINT b) = 0;
    // The zoom popup at a window point; the view's own context menu does
    // not follow it.
    virtual void ShowZoomMenu(UINT flags, POINT client) = 0;

    // ---- new objects ----
    // Whether the tool may create its objects: the current layer takes
    // them and their type is shown; else the user is told.
    virtual bool CanCreateObjects() = 0;
    // Inserts the new object in slot into the design as one undo step and
    // empties the slot; with checkEmpty an object without extent is
    // refused (and deleted). True when it went in.
    virtual bool InsertObject(CObject*& slot, bool checkEmpty) = 0;

    // ---- guides of the stitch object under input ----
    // The role of the next guide.
    virtual int GuideRole() = 0;
    // A finished guide goes to the stitch object by the guide role (with
    // the pattern waiting for it); false when nothing took it: the tool
    // keeps the guide.
    virtual bool HandOverGuide(CObject* stitchObject, CObject* guide) = 0;
    // The pattern waiting for its guide is dropped.
    virtual void DropPendingPattern() = 0;

    // ---- the tool host ----
    // The view's current tool id (the zoom tool 38 is served by 2, 4 or 5).
    virtual int ToolId() = 0;
    // The view's tool sub-state is not idle: an operation is under way or
    // waits for the navigation that interrupted it.
    virtual bool OperationPending() = 0;
    // A navigation tool gives the view back to the tool it parked.
    virtual void ResumeParkedTool() = 0;
    // A navigation command has parked the view's tool.
    virtual bool ToolParked() = 0;
    // Delete: removes the selection; true when something went.
    virtual bool DeleteSelection() = 0;
};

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
