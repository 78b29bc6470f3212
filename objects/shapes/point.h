// CPOINT: one marked position (type 2). Points with the guide roles 13
// (entry) and 14 (exit) of character cells have no bounds and show only as
// node marks.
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

class CPOINT : public CObject {
    DECLARE_SERIAL(CPOINT)
public:
    static constexpr int kTypeCode = 2;
    static constexpr int kCurrentVersion = 1;
    static constexpr int kEntryRole = 13;
    static constexpr int kExitRole = 14;

    CPOINT();
    CPOINT(int x, int y);
    CPOINT(int x, int y, int role);
    ~CPOINT() override;
    CPOINT(const CPOINT&) = delete;
    CPOINT& operator=(const CPOINT&) = delete;

    void Set(int x, int y, int role);

    // ---- geometry -----------------------------------------------------------------
    RECT RecalcBounds(int setRef);
    int SetVisibleState(int hidden);
    void Offset(int dx, int dy);
    int Transform(const AffineMatrix& m, int hx, int hy, BOOL useGiven);
    int GetEndPoints(POINT* first, POINT* last) const;
    EnginePoint* GetOutlinePoints(CMemArena& arena, int* count, int* closed) const;
    // The position through the envelope band (or character n's placement),
    // then the matrix when given, rounded; bounds recomputed when asked.
    // 0 without a position.
    int ApplyEnvelope(const CArtTextEnvelope* envelope, int band, const AffineMatrix* m, BOOL recalc);
    int ApplyEnvelopeObject(const CArtTextCharLayout* layout, int n, const AffineMatrix* m, BOOL recalc);

    // ---- drawing --------------------------------------------------------------------
    int Draw(DrawContext* ctx);
    int DrawNodeMarks(DrawContext* ctx, int first, int last);
    int DrawAllNodeMarks(DrawContext* ctx) { return DrawNodeMarks(ctx, 0, m_nCount - 1); }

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
    // The character cells mark their entry and exit points: 1 when the node
    // ends not selected.
    int SetNodePickedByHit(DrawContext* ctx, const HitTestInfo* hit, int value);
    int SetNodePicked(DrawContext* ctx, int index, int value);

    // ---- copies ---------------------------------------------------------------------
    CPOINT* Clone() const;
    void CopyFrom(const CPOINT* other);
    int CopyParametersFrom(const CPOINT* other);
    CPOINT* ApplyRequest(DocOpRequest* request, BOOL testOnly);
    DesignStatistics* AddToStatistics(DesignStatistics* stats) const;
    // A curve of the one point; null for an unset point.
    CCurve* ConvertToCurve() const;

    // ---- machine output and exchange records --------------------------------------
    bool CompileOutline(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const;
    int WriteToBuffer(CMemArena* arena) const;
    int ReadFromStream(CFile* file);

    void Serialize(CArchive& ar) override;

    DrawObjectHeader m_header;
    ObjectStyle m_style;
    int m_x = 0;
    int m_y = 0;
    int m_nCount = 0;      // 1 when the position is set
    BYTE m_nLinkKind = 0;  // 0 jump link, 1 turned jump link
    int m_bSelected = 0;
    int m_bNodeEdit = 0;
    int m_bNodeSelected = 0;
    CObList m_attached{10};
    CObList m_history{10};  // CUndoRecord steps (owned); neither stored nor copied

private:
    void InitCommon();
    bool IsGuideRole() const { return m_style.role == kEntryRole || m_style.role == kExitRole; }
    void CopyValues(const CPOINT* other);
};
