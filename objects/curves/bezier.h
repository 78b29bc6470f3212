// CTBezier: the outline of cubic Bezier segments (type 13). Its input keeps
// the node pattern corner, control, control, corner; it strokes its segments
// with the platform's cubic primitive. Base of the ellipse and the spiral.
#pragma once
#include "objects/curves/curve.h"

class RecordIO;
struct DesignStatistics;

class CTBezier : public CCurve {
    DECLARE_SERIAL(CTBezier)
public:
    static constexpr int kTypeCode = 13;

    CTBezier();
    explicit CTBezier(const CCurve* styleSource);
    CTBezier(const CTBezier&) = delete;
    CTBezier& operator=(const CTBezier&) = delete;

    RECT CloseAndRedraw(RECT* outBounds, DrawContext* ctx) override;
    int GetNodeNeighbours(POSITION node, POSITION* end, int* count) override;
    void RedrawTracking(DrawContext* ctx, POSITION first, POSITION last, BOOL outline, BOOL marks,
                        BOOL track) override;
    void DrawRubberBand(DrawContext* ctx, POSITION first, POSITION last) override;
    void DrawClosingSegments(DrawContext* ctx) override;
    CurveNode* AppendNode(int x, int y, int kind, int flags) override;
    CurveNode* UpdateLastNode(int x, int y, int kind, int flags) override;
    void EndInput(DrawContext* ctx) override;
    // Ends the input on whole segments: a curve with no complete segment
    // loses every node, a longer one the placed nodes of its unfinished
    // segment, so that it ends on a corner node. The marks of the removed
    // nodes are erased through ctx (none without one).
    void DropIncompleteSegment(DrawContext* ctx);
    int UpdateInputPreview(DrawContext* ctx, BOOL outline, BOOL marks, BOOL track) override;
    int IsLastNodeCorner() override;

    CTBezier* Clone() const;
    // Draws the whole curve; 0 for an empty one.
    int DrawAll(DrawContext* ctx);
    // The curve's drawing of a node range: the base steps, always stroked
    // inside the pen guard through the virtual stroke.
    int DrawBezierRange(DrawContext* ctx, POSITION first, POSITION last);
    // Removes the last placed node during input; 1 when nothing is left to
    // remove (the tool then ends the input).
    int StepBackInput(DrawContext* ctx, int* trackShown);
    void FinishInput();
    DesignStatistics* CountStats(DesignStatistics* stats) const;

protected:
    // The parametric outlines (ellipse, spiral) start from a fresh header
    // and style of their own type, unselected and not in node editing.
    void InitParametric(int type);
    // Their rectangle goes as 16 raw bytes: left, top, right, bottom.
    static void SerializeRect(RecordIO& io, RECT& rect);
};
