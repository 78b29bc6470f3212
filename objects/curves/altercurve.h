// CAlterCurve: the two-sided curve. Two outlines entered together as the two
// sides of a column; the i-th nodes of both sides form a node pair, and the
// straight line between them is a cross line of the column.
#pragma once
#include "objects/curves/curve.h"
#include "objects/curves/nodepair.h"

class CMemArena;
class CPolyLine;
struct CompiledSection;
struct DesignStatistics;
struct DocOpRequest;
struct OutputParams;

class CAlterCurve : public CObject {
    DECLARE_SERIAL(CAlterCurve)
public:
    static constexpr int kTypeCode = 19;
    static constexpr int kCurrentVersion = 0;

    CAlterCurve();
    ~CAlterCurve() override;
    CAlterCurve(const CAlterCurve&) = delete;
    CAlterCurve& operator=(const CAlterCurve&) = delete;

    void Serialize(CArchive& ar) override;

    // ---- creation and copying ------------------------------------------------
    CAlterCurve* Clone() const;
    void CopyFrom(const CAlterCurve* source);
    int CopyStyleChanged(const CObject* other);
    // A new CCurve copy of each side appended to list; 1 when one was added.
    int AppendSideCopies(CObList* list) const;
    // The document's batch operations; this object when one applied, else null.
    CAlterCurve* ApplyObjectRequest(DocOpRequest* request, BOOL testOnly);

    // ---- whole object ------------------------------------------------------------
    void Draw(DrawContext* ctx);
    void DrawNodeMarks(DrawContext* ctx);
    void DrawControlHandles(DrawContext* ctx);
    void SetSelected(BOOL flag);
    int SetEditing(BOOL flag);
    int SetSelectedMode(BOOL hit, RECT* outBounds, int mode);
    void RecalcBounds(BOOL withHandle);
    int SetVisibleState(BOOL flag);
    double GetLength();
    void Transform(const AffineMatrix* m, int x, int y, BOOL keepHandle);
    void Offset(int dx, int dy);
    // Both sides mapped as the curve maps itself; bounds and handle after.
    // 1 when either side had nodes.
    int ApplyEnvelope(const CArtTextEnvelope* envelope, int param, const AffineMatrix* m);
    int ApplyEnvelopeObject(const CArtTextCharLayout* layout, int param, const AffineMatrix* m);
    COLORREF SetColor(COLORREF colour, int paletteIndex);
    void SetRole(int role);
    int ApplyVectorToSides(const RailAdjustment* adjustment);

    // ---- selection and hits --------------------------------------------------------
    int SelectAtPoint(int x, int y, RECT* outBounds, int mode, HitRequest* request);
    int SelectInRect(const RECT* rect, RECT* outBounds, int mode);
    // Inside when both sides lie in the lasso; lassoData's first word asks
    // a crossing to count as inside.
    int SelectInLasso(const CPolyLine* lasso, const int* lassoData, RECT* outBounds, int mode);
    int PtInOutline(int x, int y);
    // The side hit goes to the request's last word.
    int HitTestNode(int x, int y, int* hitKind, HitTestInfo* request, int typeMask);
    EnginePoint* GetOutlinePoints(CMemArena* arena, int* count, BOOL* closed) const;
    EnginePoint* GetSidePoints(CMemArena* arena, int* count0, int* count1) const;
    int GetEndPoints(POINT* first, POINT* last) const;
    int GetEndSegments(POINT* a0, POINT* b0, POINT* a1, POINT* b1) const;
    int CountNodePairs() const;
    int GetNodePairs(NodePair* records, int* count, int max) const;
    int CountElements() const { return 2; }
    DesignStatistics* AddToStatistics(DesignStatistics* stats) const;
    // Each side as one outline section, side 1 chained after side 0; the
    // last section written, else last.
    CompiledSection* AppendOutlineRecords(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                          CompiledSection* last, int convert);
    int QueryGuideRails() const { return 0; }

    // ---- interactive input -------------------------------------------------------------
    void SetInputActive(BOOL flag) { m_nActiveSide = flag ? 0 : -1; }
    void SetActiveSide(int side) { m_nActiveSide = side < 0 ? 0 : (side > 1 ? 1 : side); }
    void ToggleActiveSide() { m_nActiveSide = m_nActiveSide == 0 ? 1 : 0; }
    CCurve* GetActiveCurve();
    CCurve* GetInactiveCurve();
    int StepBackInput(DrawContext* ctx, BOOL* pending, int kind);
    void DrawActiveTrackLine(DrawContext* ctx);
    void EqualizeSides(DrawContext* ctx);

    // ---- cross lines (drawn by inversion: twice erases) ----------------------------------
    void DrawCrossLine(DrawContext* ctx, const CurveNode& node0, const CurveNode& node1);
    void DrawCrossLines(DrawContext* ctx);
    void DrawSelectedCrossLines(DrawContext* ctx);
    void DrawLastCrossLine(DrawContext* ctx);

    // ---- buffer form -----------------------------------------------------------------------
    int WriteToBuffer(CMemArena* arena);
    int ReadFromStream(CFile* file);

    // ---- node editing ------------------------------------------------------------------------
    BOOL HasSelectedNodes(BOOL any, const HitTestInfo* request) const;
    void ClearNodeSelection(BOOL leaveEditing);
    void DeselectNodes(DrawContext* ctx);
    BOOL IsHitNodeSelected(const HitTestInfo* request) const;
    int SelectNodesInRect(DrawContext* ctx, const RECT* rect, int mode);
    CCurve* SetHitNodeSelected(const HitTestInfo* request, BOOL value);
    int SelectNodeByHit(DrawContext* ctx, const HitTestInfo* request, int add);
    CCurve* FindSelectedNode(HitTestInfo* request, BOOL any);
    void DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* request);
    int BeginNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1);
    int EndNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1);
    int MoveNodes(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1);
    BOOL KindsCompatible() const;
    POINT MapPointToOtherSide(const HitTestInfo* request) const;
    void SyncPairSelection(DrawContext* ctx);
    int InsertNodePair(DrawContext* ctx, HitTestInfo* request);
    int DeleteSelectedNodes(DrawContext* ctx, const HitTestInfo* request);
    // This object, a new two-sided curve (break), a node or null.
    void* DoNodeCommand(HitTestInfo* request, const NodeCommand* command);

    DrawObjectHeader m_header;
    ObjectStyle m_style;
    int m_nActiveSide = -1;
    CCurve m_side[2];
    int m_bSelected = 0;
    int m_bNodeEditing = 0;
    CObList m_history;

private:
    // The side a hit request names (its last word): 0, 1, or -1.
    static int HitSide(const HitTestInfo* request);
    bool PairsComparable() const;
    bool DragAccepted(const HitTestInfo* hit) const;
    // Side 0 is drawn without the context's current-object emphasis, so that
    // it shows once, on side 1: the switch's value before, for the restore.
    static int SuspendEmphasis(DrawContext* ctx);
    static void RestoreEmphasis(DrawContext* ctx, int saved);
};

// The column outline: A's points, then B's from last to first; 0 when a side
// does not convert to a polyline.
int BuildOutlinePolygon(CCurve* curveA, CCurve* curveB, CPolyLine* polyline);
