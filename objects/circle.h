// CCircle: the full circle (type 15): centre, double radius, and a start
// angle and direction that fix where its outline begins and which way it runs.
#pragma once
#include "foundation/enginepoint.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "stitch/stitchrecord.h"

class CArchive;
class CFile;
class CMemArena;
struct OutputParams;

class CCircle : public CObject {
    DECLARE_SERIAL(CCircle)
public:
    static constexpr int kTypeCode = 15;
    static constexpr int kCurrentVersion = 2;
    static constexpr int kKeyPointCount = 5;
    static constexpr double kDefaultStartAngle = 180.0;

    CCircle();
    CCircle(int cx, int cy, double r);
    ~CCircle() override;
    CCircle(const CCircle&) = delete;
    CCircle& operator=(const CCircle&) = delete;

    // Top, right, bottom, left and the start point.
    void RecalcKeyPoints();
    RECT RecalcBounds(int setRef);
    int SetVisibleState(int hidden);
    void Offset(int dx, int dy);
    // Both receive the start point (the centre for a radius below 1); always 1.
    int GetEndPoints(POINT* first, POINT* last) const;
    double GetLength() const;
    // P(a), P(a + s), P(a + 2s), P(a + 3s), P(a) with s = ±90 by direction and
    // codes 0, 2, 0, 2, 0; none below radius 1.
    EnginePoint* GetOutlinePoints(CMemArena& arena, int* count, int* closed) const;
    bool CompileOutline(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const;

    CCircle* Clone() const;
    void CopyFrom(const CCircle* other);

    int WriteToBuffer(CMemArena* arena) const;
    int ReadFromStream(CFile* file);

    void Serialize(CArchive& ar) override;

    DrawObjectHeader m_header;
    ObjectStyle m_style;
    int m_cx = 0;
    int m_cy = 0;
    double m_radius = 0.0;
    int m_bClockwise = 1;
    double m_startAngle = kDefaultStartAngle;
    BYTE m_nLinkKind = 0;  // 0 "跨步", 1 "翻头跨步"
    POINT m_keyPoints[kKeyPointCount] = {};
    int m_bNodeEdit = 0;
    int m_bSelected = 0;
    int m_bNodeSelected[kKeyPointCount] = {};
    CObList m_attached{10};

private:
    void InitCommon();
    POINT StartPoint() const;
    POINT PointAt(double degrees) const;
    int FillOutlinePoints(EnginePoint* pts) const;
};
