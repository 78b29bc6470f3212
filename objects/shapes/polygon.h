// CPolygon: the regular polygon and single-stroke star (type 8). Its nodes
// are never edited one by one: they are rebuilt from a few parameters (vertex
// count, star mode and skip, base circle, rotation and scale of the outer
// vertices and of the inner nodes) and carried through its own matrix.
#pragma once
#include "geometry/matrix.h"
#include "objects/curves/curve.h"

class CMemArena;

struct DesignStatistics;

class CPolygon : public CCurve {
    DECLARE_SERIAL(CPolygon)
public:
    static constexpr int kTypeCode = 8;
    static constexpr int kCurrentVersion = 0;
    static constexpr int kMinVertexCount = 3;

    CPolygon();
    // A new polygon with the template's parameters (no nodes yet).
    explicit CPolygon(const CPolygon& templ);
    CPolygon& operator=(const CPolygon&) = delete;

    // Clears the selected byte of every node of the curve, and its node
    // editing when leaveEditing is set. Nothing is redrawn.
    static void DeselectAllNodes(CCurve* curve, BOOL leaveEditing);

    void Serialize(CArchive& ar) override;

    // ---- copying ---------------------------------------------------------------
    using CCurve::CopyFrom;
    void CopyFrom(const CPolygon* source);
    CPolygon* Clone() const;
    // Style, then the shape parameters; with rebuild the outline follows.
    // Whether anything changed.
    int CopyParamsFrom(const CPolygon* other, BOOL rebuild);
    // The polygon's answer to a document request (transform, parameters,
    // copy, bounds, type match); null when the filter refuses it.
    CPolygon* ApplyRequest(DocOpRequest* request, BOOL queryOnly);
    // Counts the object, its class and its nodes into the design statistics.
    DesignStatistics* CountStatistics(DesignStatistics* stats) const;

    // ---- parameter setters (each answers the new bounds; with a context the
    // outline is drawn before and after, erasing it in XOR tracking) ----------
    RECT SetVertexCount(int n, DrawContext* ctx = nullptr);
    RECT ToggleStar(DrawContext* ctx = nullptr);
    RECT SetStarParam(int s, DrawContext* ctx = nullptr);

    // ---- geometry ----------------------------------------------------------------
    void Transform(const AffineMatrix* t, int handleX, int handleY, BOOL keepHandle);
    void Offset(int dx, int dy);
    // The base outline points (n + 1, the last repeating the first) in the
    // arena, in star order when a star walk exists; null for n < 3.
    POINT* BuildBasePoints(CMemArena& arena, int cx, int cy, int radius, int n);
    // Regenerates the nodes from the parameters; false (nodes unchanged)
    // without a work buffer or when the arena runs out.
    bool RebuildNodes();
    // The largest usable star skip for n vertices: -1 when there is none, 0
    // when no memory could be had.
    static int FindStarStep(int n);
    // The single-stroke walk with skip s (lowered until it visits every
    // vertex once): the accepted skip with order[0..n-1] filled, or -1.
    static int FindStarWalk(int s, int n, int* order);

    // ---- creation by dragging -----------------------------------------------------
    void SetFromDrag(POINT p1, POINT p2, BOOL snap);
    void FinishDrag(POINT p1, POINT p2, BOOL snap);

    // ---- node editing (the node changes the parameters) --------------------------
    int HitTest(int x, int y, int* hitKind, int reserved, HitTestInfo* info, int typeMask) override;
    int SelectNodesInRect(DrawContext* ctx, const RECT* rect, int mode) override;
    int MoveNodes(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) override;
    int GetSegmentRange(POSITION node, POSITION* first, POSITION* last) override;
    int SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode) override;
    // A polygon never loses single nodes: 1 (remove the whole polygon) when
    // node editing is on and a node is selected.
    int DeleteSelectedNodes(DrawContext* ctx);
    int DragNode(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1);
    int MoveWhole(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1);
    // Rotation and scale that put the reference point of node i onto t (base
    // coordinates); false when the base points cannot be built.
    bool ComputeNodeParams(POINT t, int index, double* rotation, double* scale);

    int m_nVertexCount = 5;
    int m_nStarMode = 0;
    int m_nStarParam = 0;
    int m_bInnerNodes = 1;
    POINT m_ptCentre = {0, 0};  // the base centre carried through the matrix
    double m_dInnerRotation = 0.0;
    double m_dInnerScale = 1.0;
    double m_dOuterRotation = 0.0;
    double m_dOuterScale = 1.0;
    POINT m_ptBaseCentre = {0, 0};
    int m_nRadius = 0;
    AffineMatrix m_matrix;

private:
    void CopyShapeFrom(const CPolygon& source);
    // Rebuilds, carries the nodes through the matrix and refreshes bounds and
    // centre (unless node editing left the bounds empty).
    void RebuildAndPlace();
};
