// The navigation tools: zoom in (2) and zoom out (3) by a rectangle or a
// click, pan (4) and real-time zoom (5); the zoom tool 38 is served by one
// of 5, 4 or 2 by its mode. Chosen by their commands, tools 2-5 run once:
// the view parks the tool they were chosen from and it comes back, with
// its capture and cursor, after the first finished zoom or pan. A right
// release shows the zoom popup; Delete removes the selection.
#pragma once
#include "view/tools/tool.h"

class CNavigationTool : public CTool {
public:
    // own: the tool's id, the one that gives the view back to the parked
    // tool when it ends (not the zoom tool it may serve).
    CNavigationTool(CToolContext& context, int own, int cursor) : CTool(context), m_own(own), m_cursor(cursor) {}

    int OnRightRelease(UINT flags, POINT client) override;
    int SetCursor() override;
    // Ends the operation without a zoom, as Esc does, and gives the view
    // back to the parked tool.
    virtual void Abandon() = 0;

protected:
    // After a finished zoom or pan: the view is recorded in its history and,
    // when the tool was chosen by its own command, the parked tool is back.
    void ResumeWhenOwn();
    // Delete: the selection goes (key result 1).
    void DeleteKey();

    const int m_own;
    const int m_cursor;
};

// Tools 2 and 3. In the drag input a press anchors the rectangle and the
// release zooms; in the click-click input the second press does. A
// rectangle within the drag threshold is a click: zoom by 2 (or 0.5) about
// the point. Shift switches the input without a rectangle under way.
class CZoomRectTool : public CNavigationTool {
public:
    // Idle: no rectangle. Anchored: the first corner is fixed. Released:
    // the click-click input waits for the second corner.
    enum class Step { Idle, Anchored, Released };

    CZoomRectTool(CToolContext& context, bool zoomIn);

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    void OnDoubleClick(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void Abandon() override;

    // The zoom ends: with cancel without zooming, else to the rectangle (or
    // by the click's factor).
    void Finish(bool cancel);

    Step GetStep() const { return m_step; }
    // The dashed rectangle is on the screen.
    bool RectangleShown() const { return m_shown; }

private:
    // The rectangle from the anchor to the window point, once the point has
    // left the drag threshold; the previous one is erased first.
    void Track(POINT client);
    void Reset();

    const bool m_zoomIn;
    Step m_step = Step::Idle;
    bool m_shown = false;
    POINT m_anchor = {0, 0};
    POINT m_previous = {0, 0};
};

// Tools 4 and 5: a drag with the button held pans the design with the
// pointer, or zooms it (up zooms in) about the press point.
class CDragNavigationTool : public CNavigationTool {
public:
    enum class Step { Idle, Dragging };
    using CNavigationTool::CNavigationTool;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void Abandon() override;

    Step GetStep() const { return m_step; }

protected:
    // A move of the drag to client.
    virtual void Drag(POINT client) = 0;
    void End();

    Step m_step = Step::Idle;
    POINT m_anchor = {0, 0};        // window pixels
    POINT m_anchorDesign = {0, 0};  // design units under the press
    POINT m_previous = {0, 0};
    double m_zoomAtStart = 0.0;
};

class CPanTool : public CDragNavigationTool {
public:
    explicit CPanTool(CToolContext& context);

protected:
    void Drag(POINT client) override;
};

class CRealtimeZoomTool : public CDragNavigationTool {
public:
    explicit CRealtimeZoomTool(CToolContext& context);

protected:
    void Drag(POINT client) override;
};
