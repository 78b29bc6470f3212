// CSpline: the smooth outline of the spline tool and of imported splines
// (type 12): a corner node at each end and curve points between, flattened
// as one smooth run.
#pragma once
#include "objects/curves/curve.h"

struct DesignStatistics;

class CSpline : public CCurve {
    DECLARE_SERIAL(CSpline)
public:
    static constexpr int kTypeCode = 12;

    CSpline();
    explicit CSpline(const CCurve* styleSource);
    CSpline(const CSpline&) = delete;
    CSpline& operator=(const CSpline&) = delete;

    void DrawClosingSegments(DrawContext* ctx) override;

    CSpline* Clone() const;
    // Draws the outline (and the tail's marker when asked) in XOR while
    // input ends; 0 with fewer than two nodes.
    int RedrawInput(DrawContext* ctx, BOOL withLastMark);
    void FinishInput();
    void Transform(const AffineMatrix* m, int handleX, int handleY, BOOL setHandle);
    DesignStatistics* CountStats(DesignStatistics* stats) const;
};
