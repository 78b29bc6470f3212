// CStitchEditTool, tool 33: needle points are marked by a click, a rubber
// rectangle or (with the polygon-select flag) a polygon, dragged to a new
// place, deleted, or a new point is inserted after the current one with the
// right button. Every change goes through the view's stitch cursor; the
// tool only turns mouse and keys into its operations and draws the rubber
// bands inverted.
//
// The sub-states commands arm on tool 33 are served here too: the motif's
// reference line (10025) and the copy, move, rotate and mirror drags of the
// marked stitches (10026-10031), which run the view's modify modes.
#pragma once
#include <memory>

#include "view/tools/tool.h"

class CMotifLineTool;

class CStitchEditTool : public CTool {
public:
    // The drag of sub-state 0: none; a press beside the stitches (a band);
    // a press on a needle point that moves it, or the marked points with it.
    enum class Step { Idle, Band, Point, Marked };

    explicit CStitchEditTool(CToolContext& context);
    ~CStitchEditTool() override;

    void OnPress(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    void OnRightPress(UINT flags, POINT client) override;
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void Cancel() override;
    int SetCursor() override;

    // The cursor of the sub-state, else of the hit kind under the pointer
    // (1 a stitch, 2 a jump); 1 when one was shown.
    int ShowCursorFor(int hitKind);

    Step GetStep() const { return m_step; }
    // The two rubber lines from the dragged point to its neighbours are on
    // the screen.
    bool LinesShown() const { return m_linesShown; }
    // The motif's reference line of the sub-state a command arms.
    CMotifLineTool& MotifLine();

private:
    void PointPress(UINT flags, POINT client);
    void PointMove(UINT flags, POINT client);
    void PointRelease(UINT flags, POINT client);
    void PointRightPress(UINT flags, POINT client);
    void PointRightRelease(UINT flags, POINT client);
    void PointKeyDown(UINT key);
    void TransformKeyDown(UINT key);
    void TransformKeyUp(UINT key);
    void CancelDrag();
    void XorNeighbourLines(POINT at);
    void Reset();

    Step m_step = Step::Idle;
    bool m_shown = false;         // the band, lines or preview are on the screen
    bool m_linesShown = false;    // the two rubber lines to the neighbours
    bool m_previewBuilt = false;  // the outline preview of the marked stitches
    POINT m_linePoint = {0, 0};   // design units: the dragged point's place
    POINT m_anchorClient = {0, 0};
    POINT m_previousClient = {0, 0};
    POINT m_anchorDesign = {0, 0};
    POINT m_previousDesign = {0, 0};
    std::unique_ptr<CMotifLineTool> m_motifLine;
};
