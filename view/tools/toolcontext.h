// CToolContext: the little of the view a tool works with.
//
// The context is what a tool may ask of the view: the document, the mapping
// between window and design, the snapped point of the current message, the
// pointer, the overlay it draws inverted, the prompt, and the view's side of
// the editing, selection and lettering the tools do. The view's context is
// CViewToolContext (view/tools/viewtoolcontext.h); a test drives a tool
// through a stub context, without a window.
#pragma once
#include <functional>
#include <vector>

#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "platform/base/cstring.h"

class CDC;
class CDrawingDoc;
class CEdCurve;
class CGuideLine;
class CLinePointTool;
class CMotif;
class CNodeInputTool;
class CObject;
class CObjectParamSet;
class CPunchInput;
class CStitchCursor;
class CStitchRun;
class CText;
class CUndoRecord;
struct AffineMatrix;
struct DrawContext;
struct HandleTransform;
struct HitTestInfo;
struct StepRepeatParams;
struct ViewMapping;
struct ObjectCriteria;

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
    // The window point of a design point.
    virtual POINT ToClient(POINT design) = 0;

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
    // The pointer stays where the user moves it, not on the snapped point.
    virtual void ReleaseSnapHold() = 0;
    // The point a press gives a tool: in design units, the same point in
    // the window (where the pointer stands on it), and whether it was typed,
    // snapped or found rather than the pointer's own.
    struct PressedPoint {
        POINT design = {0, 0};
        // The window point of design when typed, snapped or found; else the
        // press's own window point.
        POINT client = {0, 0};
        // Typed, snapped or found near the press; false: the digitizer's or
        // the pointer's own point.
        bool snapped = false;
    };
    // How PressPoint goes on when nothing is typed (bits of its options).
    // The first point of a new object: when nothing snapped, what snapping
    // finds near the press (in a document) comes before the press's own
    // point.
    static constexpr unsigned kPressFindNear = 1;
    // A cancelled dialog ends the press: nothing more is asked and the point
    // is the press's own (the tool gives up the press).
    static constexpr unsigned kPressCancelEnds = 2;
    // The point of a press at a window point, the one way a click and a
    // typed point reach a tool: typed in the cursor-coordinate dialog (D
    // held; relative to reference where given), else the snapped point of
    // the message, else (kPressFindNear) the snap point near the press, else
    // the digitizer's or the pointer's. 1 typed, 0 clicked, -1 the dialog
    // was cancelled: the press then counts as a click, unless
    // kPressCancelEnds. A release that ends a drag takes its point the same
    // way.
    int PressPoint(UINT flags, POINT client, const POINT* reference, PressedPoint& point, unsigned options = 0) {
        point = PressedPoint{};
        const int typed = TypedPoint(client, reference, point.design);
        if (typed > 0) {
            point.client = ToClient(point.design);
            point.snapped = true;
            return typed;
        }
        if (typed == 0 || !(options & kPressCancelEnds)) {
            if (Snapped(point.design, point.client)) {
                point.snapped = true;
                return typed;
            }
            if ((options & kPressFindNear) && Document() && FindSnap(flags, client, point.design)) {
                point.client = ToClient(point.design);
                point.snapped = true;
                return typed;
            }
        }
        point.design = ToDesign(flags, client);
        point.client = client;
        return typed;
    }
    // The same, for a tool that needs the design point alone.
    int PressPoint(UINT flags, POINT client, const POINT* reference, POINT& design) {
        PressedPoint point;
        const int typed = PressPoint(flags, client, reference, point);
        design = point.design;
        return typed;
    }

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
    // The text joins the prompt already set for this message (as the
    // prompt when there is none), shown next to a design point.
    virtual void AppendPromptAt(const CString& text, POINT design) = 0;
    // The prompt reaches the status bar at once.
    virtual void ShowPromptNow() = 0;
    // Whether the status bar shows its short keywords.
    virtual bool AbbreviatedPrompts() = 0;
    // What the tool did with the key being pressed.
    virtual void SetKeyResult(int result) = 0;
    // The right release that ended an operation opens no context menu.
    virtual void KeepContextMenuAway() = 0;
    // The status bar shows the text.
    virtual void ShowStatus(const CString& text) = 0;
    // What a tool did with the key being pressed so far (0 nothing).
    virtual int KeyResult() = 0;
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
    // The default object of the type in the object-parameter set in force
    // (owned there), or null.
    virtual CObject* DefaultObject(int type) = 0;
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
    // The view's tool sub-state (0 idle): a sub-tool serves the sub-state
    // of the tool it belongs to.
    virtual int ToolSubState() = 0;
    // The sub-state ends: the tool is idle again, its drag record reset.
    virtual void EndToolSubState() = 0;
    // Key Z: a zoom or pan in between; the operation waits and comes back
    // with the cursor resource given.
    virtual void NavigateInBetween(int cursorResource, int keyResult) = 0;

    // ---- stitch punching ----
    // The input the punching tools share: the object under input per
    // stitch type, the steps done.
    virtual CPunchInput& Punch() = 0;
    // A copy of the type's default of the parameter set in force (its
    // parameters only) becomes the object under input; false when the set
    // has none.
    virtual bool CreatePunchObject(int type) = 0;
    // The object under input of the type is finished: inserted as one undo
    // step with its end-of-input pattern when it has an outline, else
    // dropped; the objects collected for snapping are let go.
    virtual void EndPunchObject(int type) = 0;
    // A new object's input starts: the objects to snap to are collected and
    // the clipboard panes show the selection.
    virtual void CollectSnapObjects() = 0;
    // The objects collected for snapping are let go.
    virtual void DropSnapObjects() = 0;
    // The cursor of the punching step (columnCursor 1 once the object has
    // its first guide).
    virtual void UpdatePunchCursor(int columnCursor) = 0;
    // The view's tool sub-state becomes state.
    virtual void SetToolSubState(int state) = 0;
    // The role of the next guide.
    virtual void SetGuideRole(int role) = 0;
    // The pattern waiting for its guide (the view owns it until it is
    // handed over or dropped); setting one takes it over.
    virtual CObject* PendingPattern() = 0;
    virtual void SetPendingPattern(CObject* pattern) = 0;
    // The stitch element (guide role) the object parameters choose next.
    virtual int ChosenGuideRole() = 0;
    // Whether the pattern clipboard holds the pattern the object parameters
    // choose for a pattern boundary.
    virtual bool HasBoundaryPattern() = 0;
    // A copy of what a boundary of the role pairs with in an object of the
    // type (the chosen clipboard pattern, the type's slant texture); null
    // when there is none.
    virtual CObject* CopyBoundaryPattern(int role, int type) = 0;
    // A guide is open in the input of the view's sub-state.
    virtual bool GuideInputOpen() = 0;
    // The last guide of the run goes back into the input it was entered
    // with (a line only withLine), its role the guide role; null when it
    // cannot. Then, after the next step is chosen, the band starts again at
    // the guide's last point.
    virtual CObject* TakeBackLastGuide(CStitchRun* run, bool withLine) = 0;
    virtual void RestartBandAtGuideEnd(CObject* guide) = 0;
    // Draws inverted into the window through the node inputs' context.
    virtual void DrawInverted(const OverlayDraw& draw) = 0;
    // The view's curve node kind, which every curve input places: 0 line,
    // 1 spline, 2 arc, 3 quadratic, 4 cubic Bezier.
    virtual int CurveNodeKind() = 0;
    virtual void SetCurveNodeKind(int kind) = 0;
    // Whether the punching input method keeps the key for itself (the
    // node-kind keys of the punching tools).
    virtual bool IsInputMethodKey(UINT key) = 0;

    // ---- the view's inputs serving a punching sub-state: 6 temporary node
    // ---- editing, 16 polyline, 21 curve; mode 2 punching, 3 letter library ----
    // Whether the input of the sub-state has a guide under input.
    virtual bool SubInputOpen(int state) = 0;
    virtual void SubInputPress(int state, UINT flags, POINT client, int mode, int stitchType, CObject* stitchObject) = 0;
    virtual void SubInputRelease(int state, UINT flags, POINT client, int mode) = 0;
    // The results as the line input's (CLinePointTool::Result).
    virtual int SubInputRightRelease(int state, UINT flags, POINT client, int mode, CObject* stitchObject) = 0;
    virtual void SubInputMove(int state, UINT flags, POINT client, int mode, int stitchType, CObject* stitchObject) = 0;
    // The results as the line input's; the temporary node editing answers
    // 1 when Delete left its object without nodes.
    virtual int SubInputKeyDown(int state, UINT key, UINT repeat, UINT flags, int mode, CObject* stitchObject) = 0;
    virtual void SubInputKeyUp(int state, UINT key, UINT repeat, UINT flags, int mode, CObject* stitchObject) = 0;
    // The guide under input is dropped.
    virtual void SubInputCancel(int state, int mode) = 0;

    // ---- the column tools and the letter library's satins ----
    // The two-line input method: 0 two rails, 1 a centre line (offset
    // curve), 2 two sides at once.
    virtual int InputMethod() = 0;
    virtual void SetInputMethod(int method) = 0;
    // The guide the input of the sub-state (21 curve, 17 offset curve, 42
    // two-sided) has open, or null.
    virtual CObject* SubInputGuide(int state) = 0;
    // The first offset-curve outline of the type's default object, or null.
    virtual const CEdCurve* DefaultOffsetOutline(int type) = 0;
    // Alt held when the offset-curve tool inserted its curve: the expansion
    // dialog, each copy it asks for inserted as an object and undo step of
    // its own.
    virtual void OfferOffsetExpansions(const CEdCurve& inserted) = 0;
    // The sub-state of the letter library's satin input by the input method.
    virtual int LetterSatinState() = 0;
    // A finished satin becomes a stroke of the letter being digitised (the
    // letter tool owns it from then on).
    virtual void HandStrokeToLetter(CObject* satin) = 0;

    // ---- the lettering tools ----
    // The text tool's caret, which the desktop's input method follows:
    // placed at a design point through the view (the tool host places it);
    // shown over a design rectangle (its width in pixels), moved there and
    // taken off the window; whether the view has it.
    virtual void PlaceTextCaret(POINT design) = 0;
    virtual void ShowCaret(const RECT& design, int width) = 0;
    virtual void MoveCaret(const RECT& design) = 0;
    virtual void RemoveCaret() = 0;
    virtual bool HasCaret() = 0;
    // The window's client rectangle; false without a window.
    virtual bool ClientRect(RECT& client) = 0;
    // Draws into the window at once as the paint draws (not inverted), the
    // caret hidden and the cross hair drawn again over it.
    virtual void DrawIntoWindow(const OverlayDraw& draw) = 0;
    // The window area over a design rectangle, widened by some pixels, is
    // repainted; with the repeat copies' areas; at once.
    virtual void InvalidateDesignArea(const RECT& design, int inflatePixels, bool repeatCopies, bool now) = 0;
    // A new object goes into the design as one insertion step, named or
    // (null) by its type; false when it did not go in.
    virtual bool InsertAsStep(CObject* obj, const char* name) = 0;
    // Whether the lock to objects is on.
    virtual bool ObjectSnapOn() = 0;
    // The view's tool becomes the id as a command of a tool would not (the
    // tool's own start has set it up); the pick tool is chosen.
    virtual void SetToolId(int tool) = 0;
    virtual void SelectPickTool() = 0;
    // What of obj lies under a window point: 1 a marker, 2 a node, 0 none.
    virtual int NodeHitKind(CObject* obj, POINT client) = 0;

    // ---- shapes made by points (the star and special-shape tools) ----
    // The parameter set in force (the tools' defaults).
    virtual CObjectParamSet& ObjectParams() = 0;
    // The current thread's palette index and colour; false when there is
    // no current thread (the index may still be set).
    virtual bool CurrentColour(int& index, COLORREF& colour) = 0;
    // The kind the special-arc commands chose for tool 54.
    virtual int SpecialArcKind() = 0;
    // A finished stitch object in slot goes into the design as one undo
    // step (keep), or is dropped; the slot is emptied.
    virtual void FinishStitchObject(CObject*& slot, bool keep) = 0;
    // The offset from a point to another, turned onto the nearest multiple
    // of 45 degrees.
    virtual POINT SnapOffsetTo45(POINT from, POINT to) = 0;

    // ---- motifs ----
    // A new motif of the kind with the reference line (design units), of
    // copies of the selected objects or else of the marked stitches; null
    // when nothing went into it.
    virtual CMotif* MakeMotif(bool ofSelection, const POINT reference[2], int kind) = 0;
    // The name dialog names the motif, which goes onto the motif clipboard
    // (owned there) whatever the answer.
    virtual void AddMotifToClipboard(CMotif* motif) = 0;

    // ---- placement: what the merge (39), read-in (51) and start-point (40)
    // ---- tools put down waits in the view ----
    // What waits for the tool: 0 nothing, 1 something without an extent to
    // show, 2 something to show (the start point always).
    virtual int PlacementWaiting(int tool) = 0;
    // Draws inverted at a design point what the tool puts down (the
    // source's outline, the read-in object's frame and text, each with the
    // point's label; the start-point mark); a second draw erases it.
    virtual void XorPlacement(int tool, POINT at) = 0;
    // The read-in object moves so that its top-left lies on the point.
    virtual void MovePlacedObject(POINT topLeft) = 0;
    // The point of the pending source that lands on the point pressed
    // ({0, 0} when it has none).
    virtual POINT PlacementReference() = 0;
    // Puts down what waits for the tool at a design point (the merge: the
    // offset of the source), or with cancel drops it; the view goes back to
    // the tool before.
    virtual void EndPlacement(int tool, POINT at, bool cancel) = 0;
    // Key D of the merge tool: the placement dialog; true with the offset
    // chosen.
    virtual bool AskPlacementOffset(POINT& offset) = 0;
    // The window point of the last pointer move.
    virtual POINT PointerClient() = 0;
    // The needle point near a window point, in design units; false when
    // none is near.
    virtual bool NeedlePointNear(POINT client, POINT& design) = 0;
    // The pointer goes to a window point as the user's move would take it.
    virtual void WarpPointer(POINT client) = 0;

    // ---- the selection, as the pick tool reaches it ----
    // The selected objects' count, their frame (design units), the frame's
    // handles (0 scale, 1 rotate and skew), and whether one text is selected
    // and shown with its own turned frame.
    virtual int SelectionCount() = 0;
    virtual RECT SelectionRect() = 0;
    virtual int FrameMode() = 0;
    virtual bool SingleTextFrame() = 0;
    virtual POINT RotationCentre() = 0;
    virtual void SetRotationCentre(POINT centre) = 0;
    virtual void ResetRotationCentre() = 0;
    // The frame handle under a window point: 0 outside or nothing
    // selected, 1 inside, 2-9 scale, 10 the rotation centre, 11-18 rotate
    // and skew, 19 a single text's rotation handle.
    virtual int FrameHandleAt(POINT client) = 0;
    // Selection by a click at a design point and by a rectangle: mode 0
    // replaces, 1 adds, 2 toggles, 3 (a click) makes the hit object current.
    virtual void SelectAt(POINT design, int mode) = 0;
    virtual void SelectInRect(const RECT& design, int mode) = 0;
    // The walk through the objects (Tab, Shift+arrows); capsLock keeps it
    // within the active layer.
    virtual void SelectNext(bool forward, bool capsLock) = 0;
    virtual void SelectFirst(bool capsLock) = 0;
    virtual void SelectLast(bool capsLock) = 0;
    virtual void StepSelection(int direction, bool capsLock, bool vertical) = 0;
    virtual void ClearSelection() = 0;
    // The property bar and the status panes show the selection as it is.
    virtual void ShowSelectionState() = 0;
    // The frame drawn, erased, held hidden (never drawn while hidden) and,
    // when a text shows its own turned frame, that frame brought up to date.
    virtual void DrawSelectionFrame() = 0;
    virtual void EraseSelectionFrame() = 0;
    virtual void HideSelectionFrame(bool hidden) = 0;
    virtual void UpdateTextFrame() = 0;
    // A scale drag measures from the frame's middle.
    virtual void SetCentreScale(bool centre) = 0;
    // The transform of a handle dragged by the offset (design units).
    virtual void ComputeHandleTransform(int handle, POINT offset, HandleTransform& t) = 0;
    // A dragged handle's point onto the grid, by the handle and the frame.
    virtual void SnapHandle(int handle, POINT& client, POINT& design, const RECT& frame, POINT anchor) = 0;
    // The outline copies of the selection a drag shows: built, inverted
    // (a second draw erases them), moved, transformed and dropped.
    virtual void BeginOutlinePreview() = 0;
    virtual void XorOutlinePreview() = 0;
    virtual void MoveOutlinePreview(POINT offset) = 0;
    virtual void TransformOutlinePreview(const AffineMatrix& matrix) = 0;
    virtual void DropOutlinePreview() = 0;
    // The transformed quad and the outline copies inverted, into the window
    // or into the paint's dc when given.
    virtual void XorTransformedFrame(const POINT quad[4], CDC* dc = nullptr) = 0;
    // The transform applied to the selection as one undo step; keepCount
    // keeps the design's stitch count. A rotation centre put elsewhere
    // travels with the objects.
    virtual void TransformSelection(HandleTransform& t, bool keepCount) = 0;
    // Ctrl on the release of the move handle: copies of the selection by the
    // drag from start to end, as the copy-here command; the frame shows again.
    virtual void CopySelectionByDrag(POINT start, POINT end, bool constrain, int handle) = 0;
    // The drop menu at a window point after a right drag from start.
    virtual void ShowDropMenu(POINT start, POINT client) = 0;
    // The single text moved by its own rotation handle: the selection's
    // frame and centres follow it.
    virtual void SelectedTextMoved(const CText& text) = 0;
    // A command of the view by its id.
    virtual void RunCommand(UINT id) = 0;
    // A double click where nothing is selected: the page or a guide line.
    virtual void DoubleClickOffSelection(POINT client) = 0;
    // Where the pointer is now, in window pixels.
    virtual POINT CursorClient() = 0;
    // The line-select variant of the pick tool; a selection line is open
    // in the polyline input; it was started; it ends (selecting what it
    // crosses by the mode when select and it has two nodes).
    virtual bool LineSelect() = 0;
    virtual bool SelectionLineOpen() = 0;
    virtual void NoteSelectionLine() = 0;
    virtual void EndSelectionLine(int mode, bool select) = 0;

    // ---- guide-line drags of the pick and node-edit tools ----
    // Grabs the guide line under a window point (a new press notes the
    // drag's start); false when there is none.
    virtual bool GrabGuideLine(UINT flags, POINT client, bool newPress) = 0;
    virtual bool GuideLineGrabbed() = 0;
    // A line grabbed before the pointer was lost is let go.
    virtual void DropLostGuideLine() = 0;
    virtual void GuideLineMove(UINT flags, POINT client) = 0;
    virtual void GuideLineRelease(UINT flags, POINT client) = 0;
    virtual void GuideLineKeyDown(UINT key, UINT repeat, UINT flags) = 0;
    virtual void GuideLineKeyUp(UINT key, UINT repeat, UINT flags) = 0;
    // The cursor code (100-108) of the grabbed line, or -1 when none is
    // grabbed; of the line under a window point (0 none).
    virtual int GrabbedGuideCursorCode() = 0;
    virtual int GuideLineCursorCodeAt(POINT client) = 0;
    // The guide line under a window point and its cursor code; the part
    // hit (CGuideLine::Part), kPartNone with line null when there is none.
    virtual int HitGuideLine(POINT client, CGuideLine*& line, int& code) = 0;
    // The mapping and the client rectangle the guide lines are drawn with.
    virtual void WindowMapping(ViewMapping& map, RECT& client) = 0;
    // The window area is repainted with its background (null: all of it).
    virtual void RepaintWindow(const RECT* area) = 0;
    // The current tool shows its cursor for where the pointer is.
    virtual void UpdateCursor() = 0;

    // ---- sub-states commands arm on the pick and node-edit tools ----
    // The target picks (10002 place in front, 10003 behind, 10005 copy
    // attributes): the object under the release.
    virtual void PickTarget(int state, UINT flags, POINT client) = 0;
    // The interactive modify modes take the tool's events while they run.
    virtual bool ModifyModeRunning() = 0;
    virtual void ModifyModePress(UINT flags, POINT client) = 0;
    virtual void ModifyModeMove(UINT flags, POINT client) = 0;
    virtual void ModifyModeRightRelease(UINT flags, POINT client) = 0;
    virtual void ModifyModeKeyDown(UINT key) = 0;
    virtual void ModifyModeKeyUp(UINT key) = 0;
    virtual int ModifyModeCursor() = 0;

    // ---- node editing of the current object (the node-edit tool) and of
    // ---- the object under input (the temporary node editing) ----
    // The object the node-edit tool edits, or null.
    virtual CObject* CurrentObject() = 0;
    // The node or segment of obj under a window point, by the parts the
    // filter lets through (-1 all); false when nothing is hit.
    virtual bool HitObjectNode(CObject* obj, POINT client, int filter, HitTestInfo& hit) = 0;
    // The hit tolerance of the zoom in force.
    virtual void PrepareHit(HitTestInfo& hit) = 0;
    // The hit node's own point when it lies within the hit width of the
    // design point; false otherwise.
    virtual bool NodeNear(const HitTestInfo& hit, POINT design, POINT& node) = 0;
    // The snap point of a dragged node (grid, guides, objects, with M or N
    // held); false when nothing snaps.
    virtual bool FindNodeSnap(UINT flags, POINT client, POINT& design) = 0;
    // The point onto the grid and guide lines where those switches are on;
    // false when it did not move.
    virtual bool SnapToGridAndGuides(POINT& design) = 0;
    // The snapped point of the message is used up.
    virtual void ConsumeSnap() = 0;
    // A stitch object's state before an edit is kept for its recount.
    virtual void BeginObjectEdit() = 0;
    // An undo record of a node edit of the selection, with the object as it
    // was before when given; null when none could be made.
    virtual CUndoRecord* NodeEditUndo(CObject* before) = 0;
    // After a node edit: a stitch object is recounted, an outline's extent,
    // frame and panes follow it; the repeat copies are repainted.
    virtual void FinishNodeEdit(CObject* obj) = 0;
    virtual void FinishStitchObjectEdit() = 0;
    // The current object goes back to its state before the drag.
    virtual void PutObjectBack(CObject* obj, const CObject* before) = 0;
    // The selected nodes of obj go as one step; the whole object when no
    // node is left.
    virtual void DeleteObjectNodes(CObject* obj) = 0;
    // The selected nodes take the kind as one step; false when none changed.
    virtual bool SetNodeKind(CObject* obj, const HitTestInfo& hit, BYTE kind) = 0;
    // Another object at the design point becomes current (by its outline
    // only when asked); false when none took it.
    virtual bool MakeOtherObjectCurrent(POINT at, bool outlineOnly) = 0;
    // Without a current object: the object at the design point becomes
    // current.
    virtual void PickObjectToEdit(POINT at) = 0;
    // The stitch edit waiting for Enter is applied, or taken back (false
    // when there was none); Esc's last step clears the selection.
    virtual void ApplyPendingStitchEdit() = 0;
    virtual bool RevertPendingStitchEdit() = 0;
    virtual void ClearSelectionOrCurrent() = 0;
    // The node-edit dialog opens on the hit node, or (obj null) follows the
    // selection.
    virtual void ShowNodeDialog(CObject* obj, HitTestInfo* hit) = 0;
    // The attribute bar's element list follows the guide a release hit in
    // a stitch object.
    virtual void BarFollowsHit(CObject* obj, const HitTestInfo& hit) = 0;
    // The guide of a stitch object its node stepping starts from: the
    // element the bar's panel of its kind shows while that panel edits it
    // (null while it edits another object), else the guide the view keeps
    // as picked when it is one of the object's (null otherwise).
    virtual CObject* SteppingGuide(CObject* obj) = 0;
    // The cursor code of what lies under the pointer (nodes, outline,
    // guide lines).
    virtual int CursorHitCode() = 0;
    // The holder of guides while 10023 edits it, or null.
    virtual CObject* GuideEditTarget() = 0;
    // The guide input of the node-edit tool's guide sub-states: a mouse or
    // key message with its parameters, the cursor and the holder's drawing.
    virtual void GuideInputMouse(UINT message, UINT flags, POINT client) = 0;
    virtual void GuideInputKey(UINT message, UINT key, UINT repeat, UINT flags) = 0;
    virtual void GuideInputCursor() = 0;
    virtual void DrawGuideHolder(CDC* dc) = 0;
    // What the guide input works with besides: the line and point input and
    // the polyline and curve input the tool host keeps for it; whether a
    // navigation parked it with a guide under input; an undo record of the selection (the undo type
    // given) for the guides it hands over, null when none could be made.
    virtual CLinePointTool& LinePointInput() = 0;
    virtual CNodeInputTool& NodeInput() = 0;
    virtual bool GuideInputParked() = 0;
    virtual CUndoRecord* SelectionUndo(int type) = 0;
    // The pointer goes onto a design point; no mouse message follows.
    virtual void PlacePointer(POINT design) = 0;

    // ---- stitch editing (the stitch-edit tool) ----
    // The view's stitch cursor, and its pick filter (reset first when asked).
    virtual CStitchCursor& StitchCursor() = 0;
    virtual ObjectCriteria* StitchPickFilter(bool reset) = 0;
    // Tool 33 marks stitches with a polygon or line.
    virtual bool PolygonSelect() = 0;
    // The stitches the polygon of the polyline input encloses are marked by
    // the mode; the polygon goes.
    virtual void MarkStitchesInPolygon(int mode) = 0;
    // The outline copies of the marked stitches are built, and drawn
    // inverted with the marked range's rectangle at the offset.
    virtual void BeginRangePreview() = 0;
    virtual void XorMarkedRange(POINT offset) = 0;
    // A solid inverted frame in window pixels.
    virtual void XorWindowBand(POINT a, POINT b) = 0;
    // Delete (forward) or Backspace on the stitches, as one step with the
    // groups left empty.
    virtual void DeleteStitches(bool forward) = 0;
    virtual void UpdateStitchInfo() = 0;
    // The release that ended an operation has kept the context menu away.
    virtual bool ContextMenuKeptAway() = 0;
    // The modify mode has its base point; it is cancelled.
    virtual bool ModifyModeBased() = 0;
    virtual void CancelModifyMode() = 0;

    // ---- the modify modes (the tool host's CModifyModeTool) ----
    // The mode's target rectangle: the selection's, or with range the
    // marked stitches' group's.
    virtual RECT ModifyTargetRect(bool range) = 0;
    // The outline copies of the target are built, and drawn inverted (a
    // second draw erases them).
    virtual void BeginModifyPreview(bool range) = 0;
    virtual void XorModifyPreview() = 0;
    // The view's 45-degree flag, and Shift inverting it in the modes that
    // take a direction.
    virtual bool Snap45() = 0;
    virtual void InvertSnap45() = 0;
    // The prompt with the design point's coordinates.
    virtual void ShowPromptWithCoordinates(const CString& text, POINT design) = 0;
    // The pointer moves onto where it is: the view gets a mouse move there.
    virtual void NudgePointer() = 0;
    // The paste mode after the current stitch is suspended: the undo count
    // before, -1 when the mode is off; it comes back, moving the copies made
    // meanwhile behind the current stitch.
    virtual int SuspendPasteAfterStitch() = 0;
    virtual void ResumePasteAfterStitch(int undoCount) = 0;
    // The selection moved, or copied, by the drag from start to end, as the
    // drop menu's commands do it.
    virtual void DropSelectionHere(bool copy, POINT start, POINT end, bool constrain) = 0;
    // The marked stitches' group copied, moved by the offset or transformed
    // by m, as one step; the group is dropped.
    virtual void CopyRangeGroup(const AffineMatrix* m, POINT offset) = 0;
    virtual void DropRangeGroup() = 0;
    // The target-size dialog from B and P; true with the matrix chosen.
    virtual bool AskTargetSize(POINT base, POINT second, AffineMatrix& m) = 0;
    // The selection transformed, or with copy transformed copies of it, as
    // one step.
    virtual void TransformSelectionBy(const AffineMatrix& m, bool copy) = 0;
    // The step-and-repeat placement of sub-states 10013-10015 (variant 0-2):
    // a mouse move or press, its end, and whether it has its base point.
    virtual void StepRepeatMouse(UINT message, UINT flags, POINT client, int variant) = 0;
    virtual void EndStepRepeat(int variant, bool cancel) = 0;
    virtual bool StepRepeatBased() = 0;

    // ---- the step-and-repeat placement (the tool host's CStepRepeatTool) ----
    // The arrangement the dialog chose.
    virtual const StepRepeatParams& StepRepeatSettings() = 0;
    // The outline copies of the unit are built (drawn by XorModifyPreview).
    virtual void BeginUnitPreview() = 0;
    // The view scrolls so that the design point is in the window.
    virtual void EnsureVisible(POINT design) = 0;
    // One copy of the unit transformed by m as one undo step; the copies
    // of the arrangement, in order, as one undo step with the progress in
    // the status bar.
    virtual void InsertUnitCopy(const AffineMatrix& m) = 0;
    virtual void InsertUnitCopies(const std::vector<AffineMatrix>& copies) = 0;
    // The placement ends: its outline copies, the unit in the object
    // clipboard and the objects collected for snapping go.
    virtual void DropStepRepeatUnit() = 0;
};
