// CLine: the straight segment between two points (type 3). Used as a plain
// outline and, far more often, as a guide: a role-15 line is the cross line
// of a column and takes no room (empty bounds).
#pragma once
#include "foundation/enginepoint.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "stitch/stitchrecord.h"

class CArchive;
class CArtTextCharLayout;
class CArtTextEnvelope;
class CFile;
class CMemArena;
struct AffineMatrix;
class CCurve;
struct DesignStatistics;
struct DocOpRequest;
struct DrawContext;
class CPolyLine;
struct HitTestInfo;
struct PickRequest;
struct ViewMapping;
struct OutputParams;

class CLine : public CObject {
    DECLARE_SERIAL(CLine)
public:
    static constexpr int kTypeCode = 3;
    static constexpr int kCurrentVersion = 1;
    static constexpr int kCrossLineRole = 15;
    static constexpr int kMaxPoints = 2;

    CLine();
    explicit CLine(int role);
    CLine(int x1, int y1, int x2, int y2);
    ~CLine() override;
    CLine(const CLine&) = delete;
    CLine& operator=(const CLine&) = delete;

    void Reset(int x1, int y1, int x2, int y2, int role);

    // ---- input of the line tool -------------------------------------------------
    int AddPoint(int x, int y);
    void SetLastPoint(int x, int y);
    void FinishInput();
    // The second point snapped to a multiple of 45 degrees about the first;
    // 0 with fewer than two points.
    int SnapEndTo45(POINT* out) const;
    int SnapPointTo45(POINT* p) const;

    // ---- geometry -----------------------------------------------------------------
    double GetLength() const;
    double GetAngle(BOOL counterClockwise, BOOL degrees) const;
    int GetEndPoints(POINT* first, POINT* last) const;
    void RecalcBounds(int setRef);
    int SetVisibleState(int hidden);
    void Offset(int dx, int dy);
    void Transform(const AffineMatrix& m, int hx, int hy, BOOL useGiven);
    // The set points with code 0 in the arena; null without points.
    EnginePoint* GetOutlinePoints(CMemArena& arena, int* count, int* closed) const;

    // ---- drawing --------------------------------------------------------------------
    int Draw(DrawContext* ctx);
    // The marks of points first..last (XOR); 0 when nothing is drawn.
    int DrawNodeMarks(DrawContext* ctx, int first, int last);
    int DrawAllNodeMarks(DrawContext* ctx) { return DrawNodeMarks(ctx, 0, m_nCount - 1); }
    // The rubber band of the line tool: marks first when asked, then the line.
    int DrawInput(DrawContext* ctx, BOOL withMarks);
    int DrawInputWithMarks(DrawContext* ctx);

    // ---- selection ------------------------------------------------------------------
    int SetSelected(int flag) { return m_bSelected = flag ? 1 : 0; }
    int SetNodeEditMode(int flag) { return m_bNodeEdit = flag ? 1 : 0; }
    int SelectByMode(int result, RECT* out, int mode);
    int SelectInRect(const RECT& rect, RECT* out, int mode);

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

    // ---- copies ---------------------------------------------------------------------
    CLine* Clone() const;
    void CopyFrom(const CLine* other);
    int CopyParametersFrom(const CLine* other);
    // The shape itself, or null when the request does not apply to it.
    CLine* ApplyRequest(DocOpRequest* request, BOOL testOnly);
    DesignStatistics* AddToStatistics(DesignStatistics* stats) const;
    // An open curve through the set points; null without points.
    CCurve* ConvertToCurve() const;

    // ---- lettering ------------------------------------------------------------------
    // Every set point through the envelope band (or character n's placement),
    // then the matrix when given, rounded; bounds recomputed when asked.
    // 0 without points.
    int MapThroughEnvelope(const CArtTextEnvelope* envelope, int band, const AffineMatrix* m, BOOL recalc);
    int MapThroughCharLayout(const CArtTextCharLayout* layout, int n, const AffineMatrix* m, BOOL recalc);

    // ---- machine output and exchange records --------------------------------------
    // The marker records of both points and the link record; false without points.
    bool CompileOutline(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const;
    int WriteToBuffer(CMemArena* arena) const;
    int ReadFromStream(CFile* file);

    void Serialize(CArchive& ar) override;

    DrawObjectHeader m_header;
    ObjectStyle m_style;
    POINT m_pt[kMaxPoints] = {{0, 0}, {0, 0}};
    int m_nCount = 0;
    BYTE m_nLinkKind = 0;  // 0 jump link, 1 turned jump link
    int m_bSelected = 0;
    int m_bNodeEdit = 0;
    int m_bNodeSelected[kMaxPoints] = {0, 0};
    CObList m_attached{10};
    CObList m_history{10};  // CUndoRecord steps (owned); neither stored nor copied

private:
    void InitCommon();
    void CopyValues(const CLine* other);
};
