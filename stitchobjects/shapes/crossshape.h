// CCrossShape (type 220): counted cross stitch laid along a polyline outline
// on a square grid. Every pass over a segment is one row: a small motif
// repeated cell by cell along a two-point line by a copy-pattern object; the
// cross takes the rows' stitch blocks over as its own.
#pragma once
#include <vector>

#include "foundation/records_stitch.h"
#include "stitchobjects/run.h"

class CGroup;
class CPolyLine;

using CCrossShapeBase = CParamStitchRun<CrossShapeParams, SerializeCrossShapeParams>;

// One row: the motif (points relative to its start) laid from one point to
// another.
struct CrossRow {
    POINT from;
    POINT to;
    std::vector<POINT> motif;
};

class CCrossShape : public CCrossShapeBase {
    DECLARE_SERIAL(CCrossShape)
public:
    static constexpr int kType = 220;
    CCrossShape() : CCrossShapeBase(kType) {}
    explicit CCrossShape(const CCrossShape& source) : CCrossShapeBase(kType, source) {}
    CStitchRun* Clone() const override { return CloneInto(new CCrossShape); }
    // The rows' stitches as the cross's own; 1 when stitches were stored.
    int GenerateStitches() override;
    // A new group of generated rows turned back into the design, or null.
    CGroup* BuildObjects() const;
    // The rows in the work frame, where the grid is axis-aligned, in sewing
    // order; false (no rows) when the outline or the grid cannot be used.
    bool PlanRows(std::vector<CrossRow>& rows) const;

    // The grid in design units: cell size (0 when it rounds below one unit),
    // lattice offsets and the turn a in degrees.
    int CellSize() const;
    POINT GridOffset() const;
    double GridTurn() const;

    // Snapping of the points a user places while drawing a cross's outline
    // and its start and end points.
    POINT SnapToGrid(POINT p) const;
    POINT SnapNextNode(POINT p, const CPolyLine* input, int useLast) const;
    POINT SnapRolePoint(POINT p, int role) const;

private:
    const CPolyLine* Outline() const;
};
