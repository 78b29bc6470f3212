// Line and point input: the one body that takes a two-point line (press,
// release, press, release) or a single point (one click) from the pointer,
// the keys and the cursor-coordinate dialog.
//
// CLinePointTool holds the line or point under input with its own state.
// Its tools are the line tool 36 and the point tool 37 (CLineTool,
// CPointTool), which insert what they take into the design; the punching
// tools take their direction lines and entry and exit points through it as
// guides of the stitch object under input, and the motif's reference line
// (CMotifLineTool, view/tools/placement/motifline.h) is one. The tool host keeps one
// for the tools that are not classes of their own yet.
#pragma once
#include "view/tools/tool.h"

class CLine;
class CObject;
class CPOINT;

class CLinePointTool : public CTool {
public:
    // What the input serves: its own tool, a guide of the stitch object
    // under input (2 and 4; 3 may start while the view holds the pointer),
    // or the reference line of a new motif (5 of the selection, 6 of the
    // marked stitches).
    enum Mode : int {
        kModeOwnTool = 1,
        kModeStitchInput = 2,
        kModeAnyCapture = 3,
        kModeGuideInput = 4,
        kModeMotifOfSelection = 5,
        kModeMotifOfRange = 6,
    };
    // What a step did: nothing under input, ended without an object,
    // inserted or handed over, the input goes on.
    enum Result : int { kResultNone = 0, kResultEnded = 1, kResultDone = 2, kResultGoesOn = 3 };

    explicit CLinePointTool(CToolContext& context) : CTool(context) {}
    ~CLinePointTool() override;

    // ---- the line; points are window pixels ----
    int LineLButtonDown(UINT flags, int x, int y, int mode);
    int LineLButtonUp(UINT flags, int x, int y, int mode, CObject* stitchObject);
    int LineRButtonUp(UINT flags, int x, int y, int mode, CObject* stitchObject);
    int LineMouseMove(UINT flags, int x, int y, int mode);
    // The line's end follows the design point.
    void LineTrack(POINT design);
    int LineKeyDown(UINT key, int mode, CObject* stitchObject);
    int LineKeyUp(UINT key, int mode);
    // Ends the line: inserted (own tool), handed to stitchObject (guides),
    // kept for the motif, or with cancel dropped.
    int LineFinish(int mode, CObject* stitchObject, int cancel);

    // ---- the point; stitchType and stitchObject place the entry and exit
    // points of a cross shape on its outline ----
    int PointLButtonDown(UINT flags, int x, int y, int mode, int stitchType, CObject* stitchObject);
    int PointLButtonUp(UINT flags, int x, int y, int mode, CObject* stitchObject);
    int PointRButtonUp(UINT flags, int x, int y, int mode, CObject* stitchObject);
    int PointMouseMove(UINT flags, int x, int y, int mode);
    int PointKeyDown(UINT key, int mode, CObject* stitchObject);
    int PointKeyUp(UINT key, int mode);
    int PointFinish(int mode, CObject* stitchObject, int cancel);

    // ---- state ----
    // The line or point under input (the input's own), or null.
    CLine* Line() const { return m_line; }
    CPOINT* Point() const { return m_point; }
    // The last node follows the pointer, not yet fixed by a press.
    bool RubberEnd() const { return m_rubber; }
    // The button went up after the first press.
    bool Released() const { return m_released; }
    // A line guide taken back from the stitch object: it is under input
    // again (the input's own), its end follows the pointer and the next
    // press fixes it.
    void ResumeLine(CLine* line);
    // The finished reference line of a motif leaves the input: the caller
    // owns it; the input is idle.
    CLine* TakeLine();

    // Another tool becomes current: the input under way ends without a
    // result, a repaint takes it off the screen and the pointer is let go.
    void Cancel() override;
    // Draws the object under input into a paint.
    void PaintOverlay(CDC* dc) override;

protected:
    // Draws the line or point inverted into the window (a second draw erases it).
    void XorLine(CLine* line);
    void XorPoint(CPOINT* point);

private:
    CLine* m_line = nullptr;
    CPOINT* m_point = nullptr;
    bool m_moved = false;     // a press fixed a point since Ctrl last snapped
    bool m_rubber = false;    // the last node follows the pointer
    bool m_released = false;  // the first press was released
};

// Tool 36: the line goes into the design as one undo step.
class CLineTool : public CLinePointTool {
public:
    using CLinePointTool::CLinePointTool;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    int SetCursor() override;
};

// Tool 37: one click puts a point into the design.
class CPointTool : public CLinePointTool {
public:
    using CLinePointTool::CLinePointTool;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    int SetCursor() override;
};
