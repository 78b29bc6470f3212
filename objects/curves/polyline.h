// CPolyLine: the polyline (type 11), a curve of corner nodes joined by
// straight segments, with a vertex type that says how its vertices go to the
// machine. It is also the polygon of every inside test of the system.
#pragma once
#include "objects/curves/curve.h"

class CGroup;

class CPolyLine : public CCurve {
    DECLARE_SERIAL(CPolyLine)
public:
    static constexpr int kTypeCode = 11;
    static constexpr int kCurrentVersion = 0;
    // Vertex types: plain marker record, function code 120, function code 121.
    enum : BYTE { kVertexPlain = 0, kVertexCode120 = 1, kVertexCode121 = 2 };

    CPolyLine();
    CPolyLine(const POINT* points, int count);
    // An empty polyline with the template's style and vertex type.
    explicit CPolyLine(const CPolyLine& templ);
    CPolyLine& operator=(const CPolyLine&) = delete;

    void Serialize(CArchive& ar) override;
    int PtInside(int x, int y) override;
    int GetSegmentRange(POSITION node, POSITION* first, POSITION* last) override;

    using CCurve::CopyFrom;
    void CopyFrom(const CPolyLine* source);
    CPolyLine* Clone() const;
    // Counts one polyline with its nodes; returns the record.
    DesignStatistics* CountStatistics(DesignStatistics* stats) const;
    int CopyParamsFrom(const CPolyLine* other);
    // Every node becomes a line node with cleared flags, node editing ends,
    // and bounds, centre and handle come from the nodes.
    void ResetNodes();
    void Transform(const AffineMatrix* m, int handleX, int handleY, BOOL setHandle) {
        TransformWithNodeBounds(m, handleX, handleY, setHandle);
    }

    // Inside tests on the nodes taken as polygons (even-odd rule, exact).
    BOOL PtInPolygon(int x, int y) const;
    static int IsInsidePolygon(const CPolyLine* inner, const CPolyLine* outer, int reportCrossing);
    static int AreInsidePolygon(const CPolyLine* container, const CPolyLine* first, const CPolyLine* second,
                                int reportCrossing);

    // Pieces of equal length as a new group (owned by the caller), or null.
    static CGroup* SplitByLength(const CPolyLine* polyline, double parameter);

    // Vertex records by vertex type, then the end-code record.
    bool MakeVertexRecords(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const;
    // Those records as one object block of the output stream; null without
    // records.
    CompiledSection* AppendOutlineRecords(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                          CompiledSection* last, int convert);

    // Input steps of the polyline tool (XOR drawing).
    int DrawLastSegment(DrawContext* ctx, BOOL withMark);
    int DrawClosingPreview(DrawContext* ctx, BOOL withMark);
    int RemoveLastInputNode(DrawContext* ctx, BOOL* armed);

    BYTE m_nVertexType = kVertexPlain;

private:
    // Splits once at fraction p of the length; null when it cannot.
    static CGroup* SplitOnce(const CPolyLine* polyline, double p);
};
