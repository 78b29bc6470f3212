// CEllipse: the parametric ellipse, pie and elliptic arc (type 7). Its node
// list is a cubic Bezier outline rebuilt from a rectangle, two angles in
// degrees (from +x toward +y of design coordinates), a direction and the
// accumulated transform; in node editing it offers a start and an end handle.
#pragma once
#include <vector>

#include "geometry/matrix.h"
#include "objects/curves/bezier.h"

class CEllipse : public CTBezier {
    DECLARE_SERIAL(CEllipse)
public:
    static constexpr int kTypeCode = 7;
    static constexpr int kCurrentVersion = 0;
    // GetArcKind.
    enum { kFullEllipse = 0, kPie = 1, kArc = 2 };
    // The centre answered as a snap point by a nearest-point hit test.
    static constexpr int kCentreHitKind = 1;
    static constexpr int kCentreHitValue = 4;

    CEllipse();
    explicit CEllipse(const CEllipse* parameterSource);

    void Serialize(CArchive& ar) override;
    int HitTest(int x, int y, int* hitKind, int reserved, HitTestInfo* info, int typeMask) override;
    int SelectNodesInRect(DrawContext* ctx, const RECT* rect, int mode) override;
    int MoveNodes(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) override;
    int SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode) override;
    void DrawAllNodeMarks(DrawContext* ctx) override;

    CEllipse* Clone() const;
    void CopyEllipseFrom(const CEllipse* source);
    int CopyParamsFrom(const CEllipse* source, BOOL rebuild);
    // The ellipse's answer to a document request (transform, parameters,
    // copy, bounds, type match); null when the filter refuses it.
    CEllipse* ApplyRequest(DocOpRequest* request, BOOL dryRun);

    void SetTrackingRect(int x1, int y1, int x2, int y2, BOOL square);
    void SetBoundingRect(int x1, int y1, int x2, int y2, BOOL square);
    void BuildNodes();
    void RebuildNodes();
    int GetArcKind() const;
    // The kind of an angle range (degrees) and closed flag: a span under
    // 0.2 degrees is a full ellipse, else a pie when closed, an arc when not.
    static int ArcKindOf(double startAngle, double endAngle, int closed);
    void TransformBy(const AffineMatrix* m, int handleX, int handleY, BOOL setHandle);
    void Offset(int dx, int dy);
    // Two plain curves from the start point to the opposite axis point and
    // from the end back to it; only for a full ellipse starting on an axis.
    int SplitIntoHalves(CCurve** first, CCurve** second) const;
    DesignStatistics* CountStats(DesignStatistics* stats) const;

    // Node editing: no node is removed; 1 when a handle was selected.
    int DeleteSelectedNodes(DrawContext* ctx);
    int DragEndHandle(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1);
    int MoveWhole(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1);
    // The handles: the head, and the end handle (null for a full ellipse).
    POSITION StartHandle() const;
    POSITION EndHandle() const;

    int m_nDirection = 1;
    double m_dStartAngle = 90.0;
    double m_dEndAngle = 90.0;
    RECT m_rect = {0, 0, 0, 0};
    AffineMatrix m_matrix;

private:
    // A point of the builders: design coordinates in doubles.
    struct BPoint {
        double x;
        double y;
    };
    void BuildAxisEllipse(int axis, int direction);
    void BuildFullEllipse(double phi, int direction);
    void BuildArc(double s, double e, int direction);
    void BuildArcToAxis(double s, double e);
    void BuildArcFromAxis(double s, double e);
    void BuildArcInQuadrant(double s, double e);
    void Emit(const std::vector<BPoint>& points);
    // The half axes and the reference table (16 points); false, after the
    // single node of an empty rectangle, when both half axes are 0.
    bool PrepareTable(double& a, double& b, double (*table)[2]);
    bool PassesAxisTest(const CurveNode& n, double axis) const;
    void ApplyMatrixAndBounds();
    void TransformNodesByMatrix();
};
