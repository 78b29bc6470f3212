// CMesh: the grid of the mesh tool (type 10), a rectangle divided into equal
// columns and rows. It only lives while the tool drags it (and as the
// default mesh of the object parameters); the finished grid becomes a group
// of rectangles. It has no nodes.
#pragma once
#include "geometry/matrix.h"
#include "objects/curves/curve.h"

class CGroup;

class CMesh : public CCurve {
    DECLARE_SERIAL(CMesh)
public:
    static constexpr int kTypeCode = 10;
    static constexpr int kCurrentVersion = 1;
    // The mesh page's limit; a stored count beyond it is absurd.
    static constexpr int kMaxCount = 50;

    CMesh();
    // A new mesh with the template's style and counts.
    explicit CMesh(const CMesh& templ);
    CMesh& operator=(const CMesh&) = delete;

    void Serialize(CArchive& ar) override;
    void SerializeV0(CArchive& ar) override;

    using CCurve::CopyFrom;
    void CopyFrom(const CMesh* source);
    int CopyParamsFrom(const CMesh* other);

    void SetRectFromDrag(int x1, int y1, int x2, int y2, BOOL snap);
    void SetFromDrag(int x1, int y1, int x2, int y2, BOOL snap);

    // The tool's rubber band: the grid lines. Always 1.
    using CCurve::Draw;
    int Draw(DrawContext* ctx);
    void DrawRange(DrawContext* ctx, POSITION first, POSITION last, BOOL tracking) override;
    // Columns x rows rectangles in row order as a new group (owned by the
    // caller), or null when a count is 0 or less.
    CGroup* ToRectangleGroup() const;

    int m_nColumns = 4;
    int m_nRows = 3;
    RECT m_rect = {0, 0, 0, 0};
    AffineMatrix m_matrix;

private:
    void SerializeFields(CArchive& ar);
    void DrawGrid(DrawContext* ctx);
    // Edge k of n equal parts of the span from a to b (64-bit products).
    static int Edge(int a, int b, int k, int n);
};
