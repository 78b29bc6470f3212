// CRectangle: the rectangle shape (type 6): an axis-aligned base rectangle
// in its own frame carried into the design by an accumulated transform,
// with all four corners rounded by one percentage. Its eight outline nodes
// (two per corner) are where the rounded corners meet the straight edges.
#pragma once
#include "foundation/enginepoint.h"
#include "foundation/records_header.h"
#include "geometry/matrix.h"
#include "platform/base/collections.h"
#include "stitch/stitchrecord.h"

class CArchive;
class CCurve;
class CMemArena;
struct DesignStatistics;
struct DocOpRequest;
struct DrawContext;
struct HitTestInfo;
struct HitTolerance;
struct ViewMapping;
class CPolyLine;
struct PickRequest;
struct OutputParams;

class CRectangle : public CObject {
    DECLARE_SERIAL(CRectangle)
public:
    static constexpr int kTypeCode = 6;
    static constexpr int kCurrentVersion = 1;
    static constexpr int kNodeCount = 8;
    static constexpr int kSharpPointCount = 5;
    static constexpr int kRoundPointCount = 17;
    static constexpr int kMaxPercent = 100;

    CRectangle();
    CRectangle(int left, int top, int right, int bottom);
    // Default state, then the model's link kind, changed style and percent.
    explicit CRectangle(const CRectangle* model);
    ~CRectangle() override;
    CRectangle(const CRectangle&) = delete;
    CRectangle& operator=(const CRectangle&) = delete;

    // ---- creation by the tool and importers ---------------------------------------
    void TrackCorners(int x1, int y1, int x2, int y2, BOOL square);
    // As TrackCorners, then the header's bounds, centre and handle follow and
    // node editing ends.
    void SetFromCorners(int x1, int y1, int x2, int y2, BOOL square = FALSE);
    RECT SetCornerPercent(int percent);

    // ---- geometry -----------------------------------------------------------------
    // The trapezium derives its fan at the end of every rebuild.
    virtual void RebuildOutline();
    RECT RecalcBounds(int setRef);
    int SetVisibleState(int hidden);
    virtual void Transform(const AffineMatrix& m, int hx, int hy, BOOL useGiven);
    virtual void Offset(int dx, int dy);
    int GetEndPoints(POINT* first, POINT* last) const;
    // 5 points (sharp) or 17 (rounded, control points with code 4); closed.
    EnginePoint* GetOutlinePoints(CMemArena& arena, int* count, int* closed) const;
    CCurve* ConvertToCurve() const;
    // The length of the exact outline; 0 when no curve can be made.
    double GetLength() const;

    // ---- drawing --------------------------------------------------------------------
    int Draw(DrawContext* ctx);
    // The outline through window nodes and corners (the trapezium draws its fan).
    virtual void DrawOutlinePath(DrawContext& ctx, const POINT nodes[kNodeCount], const POINT corners[5]);
    // All eight marks in outline order, one per window position.
    int DrawNodeMarks(DrawContext* ctx);
    void DrawNodePairMarks(DrawContext* ctx, int a, int b);
    RECT SetCornerPercentRedraw(DrawContext* ctx, int percent);

    // ---- selection ------------------------------------------------------------------
    int SetSelected(int flag) { return m_bSelected = flag ? 1 : 0; }
    int SetNodeEditMode(int flag) { return m_bNodeEdit = flag ? 1 : 0; }
    int SelectByMode(int result, RECT* out, int mode);
    int SelectInRect(const RECT& rect, RECT* out, int mode);
    int SelectAtPoint(int x, int y, RECT* out, int mode, PickRequest* request);
    int SelectInLasso(const CPolyLine* lasso, const int* flags, RECT* out, int mode);
    int PtInside(int x, int y) const;

    // ---- hit tests and node editing (nodes are selected in corner pairs) ----------
    // Modes 0 and 1 answer the node index of a node hit.
    int HitTest(int x, int y, int* kind, const ViewMapping* mapping, HitTestInfo* info, int mask);
    int HitTestOutline(int x, int y, HitTolerance& tol) const;
    int IsArmed() const;
    int BeginNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y);
    int MoveNodes(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1);
    int EndNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x, int y);
    // Dragging a node along its edge sets the corner percent.
    int DragRoundingNode(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1);
    // Where percent 100 would put the eight nodes.
    void GetFullRoundNodes(POINT out[kNodeCount]) const;
    int TestNodes(int flag, const CObject* owner) const;
    int DrawNodeEditImage(DrawContext* ctx, const CObject* owner);
    int ClearNodeSelection(int flag);
    int DeselectNodes(DrawContext* ctx);
    int SetNodePairSelected(DrawContext* ctx, int a, int b, int value);
    int SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode);
    int SelectNodesInRect(DrawContext* ctx, const RECT& rect, int mode);
    int IsNodePicked(const HitTestInfo* hit) const;
    int SwapNodePicked(const HitTestInfo* hit, int value);
    void DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit);
    static int NodePartner(int node);

    // ---- copies ---------------------------------------------------------------------
    CRectangle* Clone() const;
    void CopyFrom(const CRectangle* other);
    int CopyParametersFrom(const CRectangle* model, BOOL apply);
    CRectangle* ApplyRequest(DocOpRequest* request, BOOL testOnly);
    DesignStatistics* AddToStatistics(DesignStatistics* stats) const;

    bool CompileOutline(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const;

    void Serialize(CArchive& ar) override;

    DrawObjectHeader m_header;
    ObjectStyle m_style;
    RECT m_rcBase = {0, 0, 0, 0};
    int m_nCornerPercent = 0;
    AffineMatrix m_mxTransform;
    BYTE m_nLinkKind = 0;  // 0 "跨步", 1 "翻头跨步"
    POINT m_ptCorners[5] = {};
    int m_bNodeEdit = 0;
    POINT m_ptNodes[kNodeCount] = {};
    int m_bNodeSelected[kNodeCount] = {};
    int m_bSelected = 0;
    CObList m_attached{10};
    CObList m_history{10};  // CUndoRecord steps (owned); neither stored nor copied

protected:
    void CopyValues(const CRectangle* other);

private:
    void InitCommon();
    // Fills pts (room for 17) and answers the count.
    int FillOutlinePoints(EnginePoint* pts) const;
};
