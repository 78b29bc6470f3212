// CTrapezia: the fan of cap embroidery (type 20), the flat development of
// the side of a truncated cone: a ring sector between two concentric arcs.
// It is a rectangle underneath (drawn from corner to corner, transformed,
// rounded, hit and compiled as one); the fan adds the inner chord on the top
// edge and the three cap parameters it follows from.
#pragma once
#include "foundation/units.h"
#include "objects/shapes/rectangle.h"

// The fan derived from the corners and the cap parameters.
struct FanGeometry {
    POINT ptInnerLeft = {0, 0};
    POINT ptInnerRight = {0, 0};
    POINT ptOuterLeft = {0, 0};   // outline node 6
    POINT ptOuterRight = {0, 0};  // outline node 5
    DPoint dInnerMid = {0.0, 0.0};
    DPoint dOuterMid = {0.0, 0.0};
    DPoint dCentre = {0.0, 0.0};  // common centre of both arcs
    double dChordDistance = 0.0;
    double dTopChord = 0.0;
    double dBottomChord = 0.0;
    double dSlant = 0.0;
    double dEdgeAngle = 0.0;
    int bValid = 0;
};

class CTrapezia : public CRectangle {
    DECLARE_SERIAL(CTrapezia)
public:
    static constexpr int kTypeCode = 20;
    static constexpr int kCurrentVersion = 0;

    CTrapezia();
    // Default state, then the model's link kind, changed style and percent.
    explicit CTrapezia(const CTrapezia* model);

    // ---- shape upkeep ---------------------------------------------------------------
    void RebuildOutline() override;
    // Rebuild, the fan's four corners, then the fan filled; answers 1.
    int UpdateShape();
    void SetFromCorners(int x1, int y1, int x2, int y2, BOOL square = FALSE);
    void Transform(const AffineMatrix& m, int hx, int hy, BOOL useGiven) override;
    void Offset(int dx, int dy) override;

    // ---- copies (the fan itself is not copied: a copy derives it anew) ------------
    CTrapezia* Clone() const;
    void CopyFrom(const CTrapezia* other);
    CTrapezia* ApplyRequest(DocOpRequest* request, BOOL testOnly);
    DesignStatistics* AddToStatistics(DesignStatistics* stats) const;

    void Serialize(CArchive& ar) override;

    // Percent 0: the two radial edges and the two arcs; otherwise the rounded
    // rectangle.
    void DrawOutlinePath(DrawContext& ctx, const POINT nodes[kNodeCount], const POINT corners[5]) override;

    // ---- fan geometry -----------------------------------------------------------------
    // Places the inner corners on the top edge: at its quarter points (and the
    // parameters from the rectangle) for a new fan, else centred with the
    // width the parameters give.
    void DeriveFan();
    void FillFanGeometry();
    // Inner and outer chord widths and the distance between the chords of
    // the cap (r1, r2, h); outputs unchanged when r2 - r1 or r1 is below
    // 0.0001.
    static void ComputeChordWidths(double r1, double r2, double h, double* w1, double* w2);
    static void ComputeChordDistance(double r1, double r2, double h, double* distance);
    // Bounding boxes of the inner and outer arc through the window corners.
    static void ComputeArcBoxes(const POINT& il, const POINT& ir, const POINT& ol, const POINT& orr, RECT* inner,
                                RECT* outer);

    static int IsPointInFan(const POINT& p, const FanGeometry& fan);
    // 1 and the bent point when p lies in a valid fan and the result is a
    // finite point; otherwise 0 and out untouched.
    static int MapPointIntoFan(const POINT& p, POINT* out, const FanGeometry& fan);
    static void WarpPoint(const DPoint& p, DPoint* out, const FanGeometry& fan);
    // p turned about c by +angle or by 2*pi - angle: away from (toward 0) or
    // toward (toward 1) the reference.
    static void RotateTowardOrAway(const DPoint& c, const DPoint& p, double angle, const DPoint& reference,
                                   int toward, DPoint* out);
    // The point on the ray a->b at |ab| + distance from a; 0 when |ab| is
    // below 0.0001.
    static int ExtendThrough(const DPoint& a, const DPoint& b, DPoint* out, double distance);
    static double PointDistance(const DPoint& a, const DPoint& b);

    POINT m_ptInner[2] = {};     // inner left, inner right (design)
    POINT m_ptInnerWnd[2] = {};  // the same in the window, drawing scratch
    FanGeometry m_fan;
    double m_dCapHeight = 0.0;
    double m_dTopRadius = 0.0;
    double m_dBottomRadius = 0.0;
};
