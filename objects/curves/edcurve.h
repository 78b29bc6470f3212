// CEdCurve: the offset curve. A source curve (the base line) carrying up to
// two result curves at fixed distances on its left and right side; the
// results are rebuilt from the source after every change, never edited.
#pragma once
#include "foundation/units.h"
#include "objects/curves/curve.h"

class CGroup;
class CMemArena;

class CEdCurve : public CCurve {
    DECLARE_SERIAL(CEdCurve)
public:
    static constexpr int kTypeCode = 5;
    static constexpr int kCurrentVersion = 1;
    // 2 mm in design units.
    static constexpr double kDefaultWidth = 200.0;
    static constexpr double kDefaultRatio = 0.3;
    // Side modes: first side only, second side only, both.
    static constexpr BYTE kFirstSide = 1;
    static constexpr BYTE kSecondSide = 2;
    static constexpr BYTE kBothSides = 3;
    // Hit parts of the hit record.
    static constexpr int kPartSide1 = 0;
    static constexpr int kPartSide2 = 1;
    static constexpr int kPartSource = 2;

    CEdCurve();
    // Default construction with the offset parameters of params.
    explicit CEdCurve(const CEdCurve* params);
    // An offset curve over a copy of source's nodes, parameters from params.
    CEdCurve(const CCurve& source, const CEdCurve& params);
    ~CEdCurve() override;

    // ---- overrides of the curve operations ------------------------------------
    void Serialize(CArchive& ar) override;
    void CopyFrom(const CCurve* source) override;
    RECT Close(RECT* outBounds) override;
    RECT CloseAndRedraw(RECT* outBounds, DrawContext* ctx) override;
    int ToPolyLine(CPolyLine* target) override;
    int PtInside(int x, int y) override;
    int HitTest(int x, int y, int* hitKind, int reserved, HitTestInfo* info, int typeMask) override;
    int BeginNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) override;
    int EndNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) override;
    int MoveNodes(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) override;
    void* DoNodeCommand(DrawContext* ctx, HitTestInfo* hit, const NodeCommand* command) override;
    void SetNodeEditMode(BOOL on) override;
    void Draw(DrawContext* ctx, BOOL tracking) override;
    int InvalidateBounds(BOOL emptyOnly) override;
    RECT ClearEndNodeKinds(DrawContext* ctx) override;
    COLORREF SetColor(COLORREF colour, int paletteIndex) override;
    CCurve* ConvertToCurve() override;
    int WriteToBuffer(CMemArena* arena) override;
    int ReadFromStream(CFile* file) override;
    // Both rails inside the lasso; in mode 3 a miss falls back to the
    // source's own lasso test.
    int SelectInLasso(const CPolyLine* lasso, const int* crossing, RECT* outBounds, int mode) override;

    // ---- node selection (edcurvenodes.cpp) -------------------------------------------
    // The source's selected bytes; leaveEditing also switches node editing
    // off on the source and the result curves in use.
    void ClearNodeSelection(BOOL leaveEditing);
    // Every node of the source and of the result curves in use, with its mark.
    void DeselectNodes(DrawContext* ctx);
    // The selected byte of a hit node of any curve of the family (0 when
    // the hit is not a node).
    static int IsHitNodeSelected(const CCurve* curve, const HitTestInfo* hit);
    // In node-edit mode with a selected source node: the selected source
    // nodes removed and the results rebuilt, drawn out and in again. 1 when
    // the source became empty.
    int DeleteSelectedNodes(DrawContext* ctx);

    // ---- copying and parameters ---------------------------------------------------
    CEdCurve* Clone() const;
    BOOL CopyOffsetParams(const CEdCurve* other, BOOL regenerate);
    // The document's batch operations: transform keeping sides and widths,
    // take another offset curve's parameters or everything of it, unite the
    // bounds, report itself. Null when the filter refuses it.
    CEdCurve* ApplyOperation(DocOpRequest* request, BOOL queryOnly);
    RECT SetSideMode(int mode);
    RECT SetWidth1(double width);
    RECT SetWidth2(double width);
    RECT SetSideModeRedraw(DrawContext* ctx, int mode);
    RECT SetWidth1Redraw(DrawContext* ctx, double width);
    RECT SetWidth2Redraw(DrawContext* ctx, double width);
    void ReverseDirection();
    void SetRole(int role);
    void SetResultColor(COLORREF colour, int paletteIndex, BOOL useOwn);
    // The second rail of the rail order; null for another side mode.
    CCurve* GetPrincipalCurve();

    // ---- regeneration and bounds -----------------------------------------------------
    bool Regenerate(void* progress = nullptr, int progressArg = 0);
    void RecalcBounds(BOOL updateHandle);
    void TranslateBy(int dx, int dy);
    void Transform(const AffineMatrix* m, int handleX, int handleY, BOOL useHandle);

    // ---- drawing ---------------------------------------------------------------------
    void DrawOffsets(DrawContext* ctx);
    void DrawRangeWithOffsets(DrawContext* ctx, POSITION first, POSITION last);
    void DrawAll(DrawContext* ctx);

    // ---- rails and outlines --------------------------------------------------------------
    EnginePoint* GetOutlinePoints(CMemArena* arena, int* count, BOOL* closed) const;
    int GetRailPoints(CMemArena* arena, EnginePoint** first, int* count1, EnginePoint** second, int* count2,
                      BOOL* closed1, BOOL* closed2) const;
    // which: 0 first result, 1 second result, 2 source.
    EnginePoint* GetSidePoints(int which, CMemArena* arena, int* count, BOOL* closed, BOOL reverse) const;
    int GetRailEnds(POINT* p, POINT* q) const;
    int GetRailEndPoints(POINT* a0, POINT* a1, POINT* b0, POINT* b1) const;
    // Cross lines (CLine, role 15) between the two rails appended to list;
    // the number of lines added.
    int BuildCrossLines(CObList* list, BOOL nodeEdit);

    // ---- parts, counts and widths ----------------------------------------------------------
    CGroup* MakeSeparateCurves(BOOL all, BOOL side1, BOOL source, BOOL side2) const;
    BOOL GetSideCurves(CCurve** first, CCurve** second) const;
    int GetCurveCount() const;
    // One object, one offset curve, its curves in use as outlines and the
    // source's nodes.
    DesignStatistics* AddToStatistics(DesignStatistics* stats) const;
    // Each curve in use as one outline section, chained in side order (side
    // 1 before the source, the source before side 2); the last section
    // written, else last; null at once for an unknown side mode.
    CompiledSection* AppendOutlineRecords(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                          CompiledSection* last, int convert);
    BOOL AdjustWidths(const double delta[2]);

    // ---- offset computation (edcurveoffset.cpp) ------------------------------------------
    bool OffsetSideToList(const EnginePoint* points, int count, CCurveNodeList& target, double width, int side,
                          CMemArena& arena);
    bool OffsetCurveToList(const CCurveNodeList& source, CCurveNodeList& target, double width, int side,
                           CMemArena& arena);
    // The offset of one side at the arena's low top (committed); null and
    // count 0 when nothing could be made. Overflow throws CMemArenaJump.
    EnginePoint* OffsetPolyline(const EnginePoint* points, int count, double width, int side, CMemArena& arena,
                                int& outCount);
    int OffsetLineSegment(const EnginePoint* line, EnginePoint* out, double width, int side);
    int OffsetArcSegment(const EnginePoint* arc, EnginePoint* out, double width, int side);
    int JoinLineLine(const EnginePoint* three, EnginePoint* out, double width, int side);
    // ---- joins with arcs (edcurvejoins.cpp) ----------------------------------------------
    int JoinLineArc(const EnginePoint* four, EnginePoint* out, double width, int side);
    int JoinArcArc(const EnginePoint* five, EnginePoint* out, double width, int side);

    CCurve m_Side1;
    CCurve m_Side2;
    BYTE m_nSideMode = kBothSides;
    double m_dWidth1 = kDefaultWidth;
    double m_dWidth2 = kDefaultWidth;
    double m_dRatio = kDefaultRatio;
    int m_bSwapSides = 0;
    int m_nJoinState = 0;
    int m_bHideOffsets = 0;

private:
    bool UsesFirst() const { return m_nSideMode == kFirstSide || m_nSideMode == kBothSides; }
    bool UsesSecond() const { return m_nSideMode == kSecondSide || m_nSideMode == kBothSides; }
    void CopyParamsAndResults(const CEdCurve& other);
    // Rebuilds one result curve alone (width setters, width drag); false
    // when nothing was computed (no buffer, overflow: the result stays).
    bool RebuildSide(int side, double width, void* buffer, int size);
    // Stores the width of side 0 or 1 and rebuilds that result curve.
    RECT StoreSideWidth(int side, double width);
    // The rails in rail order (swap applied); false for another mode.
    bool Rails(const CCurve*& first, const CCurve*& second) const;
    CCurve* MakePlainSideCopy(const CCurve& side) const;
    int HitTestNearest(int x, int y, int* hitKind, HitTestInfo* info, int typeMask);
    int DragWidth(DrawContext* ctx, const HitTestInfo* hit, int x, int y);
    int MoveWholeObject(DrawContext* ctx, int dx, int dy);
    void XorDraw(DrawContext* ctx);
    // Join state after the join just computed (reset before each join).
    int TakeJoinState();
    friend class EdCurveOffsetRun;
};

// Circles (c1, r1) and (c2, r2): 0 apart, 1 touching (x1 set), 2 two points,
// 3 the same circle, -1 one inside the other.
int CircleCircleIntersect(const DPoint& c1, double r1, const DPoint& c2, double r2, DPoint& x1, DPoint& x2);
// The line a -> b and the circle (c, r): 0 none, 1 touching (within 2 design
// units: the foot of the perpendicular), 2 two points, the first on the side
// of the foot where b lies.
int LineCircleIntersect(const DPoint& a, const DPoint& b, const DPoint& c, double r, DPoint& x1, DPoint& x2);
// Puts the meeting point of two to be used first into x1. a0, a1, a2: the
// first arc's start, middle and end angles around centre c.
void PickArcMeetingPoint(const DPoint& c, double a0, double a1, double a2, DPoint& x1, DPoint& x2);
