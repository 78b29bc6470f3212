// CCircle: the full circle (type 15): centre, double radius, and a start
// angle and direction that fix where its outline begins and which way it runs.
#pragma once
#include "foundation/enginepoint.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "stitch/stitchrecord.h"

struct AffineMatrix;
class CArchive;
class CCurve;
class CFile;
class CGroup;
class CMemArena;
class CPolygon;
struct DesignStatistics;
struct DocOpRequest;
struct DrawContext;
class CPolyLine;
struct HitTestInfo;
struct PickRequest;
struct ViewMapping;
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
    // A circle with the radius, direction, start angle, link kind and changed
    // style fields of the model, its bounds around (0, 0).
    explicit CCircle(const CCircle* model);
    ~CCircle() override;
    CCircle(const CCircle&) = delete;
    CCircle& operator=(const CCircle&) = delete;

    // Top, right, bottom, left and the start point.
    void RecalcKeyPoints();

    // ---- input and editing ------------------------------------------------------
    // Rubber band: centre and radius only.
    void SetCentreAndRadius(int cx, int cy, int px, int py);
    // Centre, radius and the start angle of the point, then key points, bounds
    // and header.
    void SetFromCentreAndPoint(int cx, int cy, int px, int py);
    void FinishInput();
    // A negative radius becomes 0; answers the bounds in out.
    void SetRadius(RECT* out, double r);
    void SetStartAngle(double degrees);
    void SetStartAngleFromPoint(int x, int y);
    int CopyParametersFrom(const CCircle* model);
    CCircle* ApplyRequest(DocOpRequest* request, BOOL testOnly);
    DesignStatistics* AddToStatistics(DesignStatistics* stats) const;

    // Stays a circle: a non-uniform scaling changes only the radius, a mirror
    // inverts the direction.
    void Transform(const AffineMatrix& m, int hx, int hy, int useGiven);

    // ---- drawing --------------------------------------------------------------------
    int Draw(DrawContext* ctx);
    // The marks of key points first..last (XOR); nothing for a bad range.
    int DrawNodeMarks(DrawContext* ctx, int first, int last);
    int DrawAllNodeMarks(DrawContext* ctx) { return DrawNodeMarks(ctx, 0, kKeyPointCount - 1); }
    void SetRadiusRedraw(RECT* out, DrawContext* ctx, double r);
    // The circle and the star polygon of the given step over it.
    void DrawWithStarPreview(DrawContext* ctx, double step);

    // ---- picking and node editing ---------------------------------------------------
    int SelectAtPoint(int x, int y, RECT* out, int mode, PickRequest* request);
    int SelectInLasso(const CPolyLine* lasso, const int* flags, RECT* out, int mode);
    int HitTest(int x, int y, int* kind, const ViewMapping* mapping, HitTestInfo* info, int mask);
    int IsArmed() const;
    int BeginNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y);
    int MoveNodes(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1);
    int EndNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y);
    int TestNodes(int flag, CObject* owner) const;
    int DrawNodeEditImage(DrawContext* ctx, CObject* owner);
    int ClearNodeSelection(int flag);
    int DeselectNodes(DrawContext* ctx);
    int SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode);
    int SelectNodesInRect(DrawContext* ctx, const RECT& rect, int mode);
    int IsNodePicked(const HitTestInfo* hit) const;
    int SwapNodePicked(const HitTestInfo* hit, int value);
    void DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit);
    int PtInside(int x, int y) const;
    int SelectByMode(int result, RECT* out, int mode);
    int SelectInRect(const RECT& rect, RECT* out, int mode);
    int SetSelected(int flag) { return m_bSelected = flag ? 1 : 0; }
    int SetNodeEditMode(int flag) { return m_bNodeEdit = flag ? 1 : 0; }

    // ---- conversions ------------------------------------------------------------
    // A closed curve through the first four outline points; none below radius 1.
    CCurve* ConvertToCurve() const;
    // Two rails of three points (codes 0, 2, 0) from the start point to the
    // opposite point, one on each side.
    EnginePoint* GetRailPoints(CMemArena& arena, int* count1, int* count2, int* closed1, int* closed2) const;
    int GetRailEndPoints(POINT* start1, POINT* end1, POINT* start2, POINT* end2) const;
    int SplitIntoRails(CCurve** curve1, CCurve** curve2) const;
    // n >= 2: int(n) equal arcs; 0 < n < 1: cut at fraction n after the start
    // point; otherwise none. A new group (owned by the caller) or null.
    CGroup* Divide(double n) const;
    // A star polygon with a vertex about every step millimetres; none for a
    // step of 0 or less.
    CPolygon* ToStarPolygon(double step) const;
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
    CObList m_history{10};  // CUndoRecord steps (owned); neither stored nor copied

private:
    void InitCommon();
    POINT StartPoint() const;
    POINT PointAt(double degrees) const;
    int FillOutlinePoints(EnginePoint* pts) const;
    int FillRailPoints(EnginePoint* pts) const;
};
