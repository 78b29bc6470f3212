// The drawing view's selection: picking by point, by object position, by
// rectangle and along a line, stepping through the objects, the current
// (node-edit) object (viewselection.cpp); the selection frame with its
// handles and the current object's marks, drawn in XOR and recorded so that
// erasing draws the same figure again (viewselection_frame.cpp); hit testing
// of the frame's handles, of objects and their nodes (viewselection_hittest.cpp).
// The view owns one; callers reach it through CDrawingView::Selection(). The
// frame's state (mode, centres, the kind of objects selected, the single
// text's quad) is kept here; the count, the rectangle and the current object
// stay in the view, where the document and the bars read and write them.
#pragma once
#include <vector>

#include "platform/base/rect.h"
#include "view/drawcontext.h"
#include "document/objectposlist.h"
#include "view/selection.h"

class CDrawingView;
class CDC;
class CObject;
class CPolyLine;

class CViewSelection {
public:
    explicit CViewSelection(CDrawingView& view) : m_view(view) {}
    CViewSelection(const CViewSelection&) = delete;
    CViewSelection& operator=(const CViewSelection&) = delete;

    // ---- selection and current object ----
    // Mode 0 replaces, 1 adds, 2 toggles, 3 makes the hit object current
    // and adds what the document selects from it. A click inside the frame
    // of a selection toggles the frame between scale and rotate handles.
    int SelectAtPoint(POINT design, const HitTolerance& tolerance, int mode);
    // Mode 0 replaces, 1 only answers whether the object would be selected,
    // 2 toggles, 3 adds; the result is whether the object is selected.
    int SelectObjectAtPosition(POSITION layer, POSITION object, int mode);
    // Adds the objects at the positions (found in the document just now) to
    // the selection, the first becoming current when none is; the state,
    // the repaint and the bars follow once for all. The count selected.
    int AddObjectsAtPositions(const std::vector<ObjectPos>& positions);
    // Mode 0 a new selection, 1 adds, 2 toggles; the result is the count.
    int SelectInRect(const RECT& design, int mode);
    int SelectByLine(const CPolyLine* line, int mode);
    // Caps Lock keeps the walk within the active layer.
    int SelectNextObject(int forward, int capsLock = 0);
    int SelectFirstObject(int capsLock = 0);
    int SelectLastObject(int capsLock = 0);
    void SelectPickTool();
    // Mode 0 draws node marks and frame, 1 the frame only, else the marks only.
    void SetCurrentObject(CObject* obj, int mode);
    void AttachCurrentObject(CObject* obj);
    void ClearCurrentObject(int refreshBar);
    CObject* CurrentObject() const;
    // The current object left the design: its marks are no longer on screen.
    void ForgetCurrentMarks();
    void ClearSelection(int eraseFrame);
    // 1 when a selection or a current object was cleared.
    int ClearSelectionOrCurrent();
    void ResetRotationCentre();
    // Count, rectangle, centre and kind flags from the objects; flag 1 also
    // sets the frame back to scale handles.
    void UpdateSelectionState(int flag);
    // Repaints the design rectangle (selected objects look different).
    void InvalidateDesignRect(const RECT& design);

    // ---- selection frame and marks ----
    // Draws the frame (when not shown) of the selection, or erases it.
    void DrawSelectionFrame();
    void EraseSelectionFrame();
    void ShowSelectionMarks(int show);
    void RecalcSelectionFrame(int redraw);
    // 0 the current object's marks and frame, 1 the selection frame.
    void RedrawSelectionMarks(int which);
    void UpdateTextQuadFrame();
    // The previous value; while set the frame is never drawn.
    int SetSelectionFrameHidden(int hidden);
    void DrawCurrentObjectFrame();
    // Takes the current object's node marks and frame off the screen before
    // its shape changes; the answer says which were shown (1 marks, 2 frame).
    int HideCurrentMarks();
    // Draws them again, those that were shown, on the shape the object has now.
    void ShowCurrentMarks(int shown);
    // The frame of r (design units when designCoords) widened by 2a + 1 in
    // XOR, with scale (style 0) or rotate (style 1) handles.
    void DrawSelectionFrameOn(CDC* dc, int designCoords, int style, int reserved, RECT r, POINT centre,
                              int withHandles);
    // The shown frame and marks drawn again after a repaint.
    void RedrawShownOverlays(CDC* dc);

    // ---- frame handles and hit testing ----
    // 0 outside or nothing selected, 1 inside, 2-9 scale, 10 the rotation
    // centre, 11-18 rotate and skew, 19 a single text's rotation handle.
    int HitTestFrameHandle(POINT client);
    void ComputeHandleTransform(int handle, int dx, int dy, HandleTransform& t, int proportional, int constrain);
    bool IsTinyDrag(POINT a, POINT b) const;
    void PrepareHitTolerance(HitTolerance& tolerance);
    void PreparePickRequest(PickRequest& request, int value);
    // 0 on a hit (kind in the hit record), -1 otherwise.
    int HitTestCurrentObject(POINT win, int* cursor, int value, int filter);
    int HitTestObject(CObject* obj, HitTestInfo& info, POINT win, int* cursor, int value, int filter);
    // 6 below, 7 right of the client area; else by the tool.
    int GetCursorHitCode(POINT screen, int& code);
    // 2 a node, 3 a segment, -1 nothing.
    int HitObjectNodeAtPoint(CObject* obj, POINT win);
    int HitObjectNodeAtPoint(CObject* obj, POINT win, HitTestInfo& info);

    // ---- the frame's state ----
    int m_nFrameMode = 0;                 // 0 scale handles, 1 rotate and skew handles
    POINT m_ptSelCentre = {0, 0};         // design units
    POINT m_ptRotationCentre = {0, 0};    // design units
    int m_bCentreScale = 0;               // a scale drag measures from the frame middle
    int m_bTextFourCorner = 0;            // one text selected: its own turned frame
    SelectionQuad m_textQuad;
    int m_bSelHoldsGroup = 0;
    int m_bSelHoldsStitch = 0;
    int m_bSelHoldsPicture = 0;
    int m_bSelSingleOle = 0;
    HitTestInfo m_hitInfo;                // the last hit test of the current object
    // The guide last picked in a stitch object, whose element the property
    // bar shows; null when none. Walk the object's guide list before using
    // it: the guide may be gone since.
    POSITION m_posPickedGuide = nullptr;

private:
    // What each XOR overlay was last drawn with, so that it can be erased
    // exactly and drawn again after a repaint.
    struct ShownFrame {
        int shown = 0;
        RECT rect = {0, 0, 0, 0};  // design units
        POINT centre = {0, 0};
        int style = 0;
    };
    void XorSelectionFrame(CDC* dc, const ShownFrame& f);
    // Inverts the current object's node marks and / or its bounding frame.
    void XorCurrentMarks(CDC* dc, int marks, int frame);
    // The first (or last) object with nothing selected.
    int SelectEndObject(int first, int capsLock);
    // After the objects' selected flags changed: state, repaint, frame, bar.
    void FinishSelectionChange(const RECT& old, bool newSelection);

    CDrawingView& m_view;
    ShownFrame m_shownFrame;
    ShownFrame m_shownCurrentFrame;
    int m_bCurMarksShown = 0;
    int m_bSelFrameHidden = 0;
};
