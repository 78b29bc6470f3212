// CCurve: the node-based outline from which every curve class derives. Its
// nodes say how consecutive points are joined (line, smooth run, arc,
// quadratic or cubic control points); flattening, drawing, hits, node
// editing and interactive input all work on that one list.
#pragma once
#include "foundation/enginepoint.h"
#include "foundation/hittest.h"
#include "foundation/records_header.h"
#include "geometry/polyline_engine.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

class CArchive;
class CArtTextCharLayout;
class CArtTextEnvelope;
class CFile;
class CMemArena;
class CPolyLine;
struct AffineMatrix;
struct DesignStatistics;
struct CompiledSection;
struct DocOpRequest;
struct DrawContext;
struct OutputParams;
struct StitchRecord;
struct ViewMapping;

// Node kinds: the point codes of the polyline engine in their curve roles.
enum : BYTE {
    kNodeCorner = kPointLine,
    kNodeCurve = kPointSpline,
    kNodeArcMiddle = kPointArcMiddle,
    kNodeQuadControl = kPointQuadControl,
    kNodeCubicControl = kPointCubicControl,
};

// The progress shown after an object was stored or read: the archive's object
// counter against its total when storing, the file position against its
// length when reading.
void ShowObjectStorageProgress(CArchive& ar);

// The kind answered by GetNodeNeighbours when no segment starts at a node.
constexpr int kNoSegment = 255;

// A flattened outline point (x, y), the engine's 8-byte output.
using CurvePoint = GridPoint;

// The node list: stored as a count followed by the 12-byte nodes.
class CCurveNodeList : public CList<CurveNode> {
public:
    CCurveNodeList() : CList<CurveNode>(10) {}
    void Serialize(CArchive& ar);
    // The neighbours of a position; null at the ends (or for null).
    POSITION NextOf(POSITION p) const {
        if (p) GetNext(p);
        return p;
    }
    POSITION PrevOf(POSITION p) const {
        if (p) GetPrev(p);
        return p;
    }
};

// How far the two rails of a column move outward (positive) or inward, and
// whether their start and end nodes follow the column's end lines.
struct RailAdjustment {
    double first = 0.0;
    double second = 0.0;
    int adjustStart = 0;
    int adjustEnd = 0;
};

// A node-editing command: code 0 to 14, the mode of code 11, the move of
// code 12.
struct NodeCommand {
    int code = 1;
    BYTE parameter = 0;
    int dx = 0;
    int dy = 0;
};

// What SelectAtPoint is given: a search mode (0 bounds only, 1 to 3 hit
// test, 100 inside test) and the hit record of the request.
struct HitRequest {
    int searchMode = 0;
    HitTestInfo info;
};

// Whether (x, y) lies in the bounds, inflated by the request's pick distance
// when the request asks for a hit test (search mode not 0).
BOOL PickBoundsContain(const RECT& bounds, const HitRequest* request, int x, int y);

class CCurve : public CObject {
    DECLARE_SERIAL(CCurve)
public:
    static constexpr int kTypeCode = 4;
    static constexpr int kOffsetCurveType = 5;
    static constexpr int kCurrentVersion = 1;

    CCurve();
    explicit CCurve(const CCurve* styleSource);
    CCurve(const EnginePoint* points, int count, BOOL close);
    // Joins two outlines into one new curve; the sources stay as they are.
    CCurve(CObject* a, CObject* b, int mode, BOOL close, BOOL moveSecond);
    ~CCurve() override;
    CCurve(const CCurve&) = delete;
    CCurve& operator=(const CCurve&) = delete;

    // ---- virtual operations, in slot order -------------------------------
    void Serialize(CArchive& ar) override;
    virtual void CopyFrom(const CCurve* source);
    virtual RECT Close(RECT* outBounds);
    virtual RECT CloseAndRedraw(RECT* outBounds, DrawContext* ctx);
    virtual int SetSelectedMode(BOOL hit, RECT* outBounds, int mode);
    virtual int ToPolyLine(CPolyLine* target);
    virtual int SelectInLasso(const CPolyLine* lasso, const int* crossing, RECT* outBounds, int mode);
    virtual int SelectInRect(const RECT* rect, RECT* outBounds, int mode);
    virtual int SelectAtPoint(int x, int y, RECT* outBounds, int mode, HitRequest* request);
    virtual int PtInside(int x, int y);
    virtual int HitTest(int x, int y, int* hitKind, int reserved, HitTestInfo* info, int typeMask);
    virtual int SelectNodesInRect(DrawContext* ctx, const RECT* rect, int mode);
    virtual int CanEditNodes(const HitTestInfo* hit);
    virtual int BeginNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1);
    virtual int EndNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1);
    virtual int MoveNodes(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1);
    virtual int GetSegmentRange(POSITION node, POSITION* first, POSITION* last);
    virtual int GetNodeNeighbours(POSITION node, POSITION* end, int* count);
    virtual int GetControlRange(POSITION node, POSITION* first, POSITION* last);
    virtual void DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit);
    virtual int SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode);
    virtual CCurve* FindSelectedNode(HitTestInfo* hit, BOOL find);
    // The curve, the split-off curve or the newly selected node; null when
    // nothing was done.
    virtual void* DoNodeCommand(DrawContext* ctx, HitTestInfo* hit, const NodeCommand* command);
    virtual int ToggleNodeSelected(DrawContext* ctx, CurveNode* node, BOOL value);
    virtual int SelectHitNode(DrawContext* ctx, const HitTestInfo* hit, BOOL value);
    virtual int SetHitNodeSelected(const HitTestInfo* hit, BOOL value);
    virtual void SetNodeEditMode(BOOL on);
    virtual void DrawNodeMarks(DrawContext* ctx, POSITION first, POSITION last);
    virtual void DrawAllNodeMarks(DrawContext* ctx);
    virtual void RedrawTracking(DrawContext* ctx, POSITION first, POSITION last, BOOL outline, BOOL marks,
                                BOOL track);
    virtual void DrawRange(DrawContext* ctx, POSITION first, POSITION last, BOOL tracking);
    virtual void Draw(DrawContext* ctx, BOOL tracking);
    virtual void DrawRubberBand(DrawContext* ctx, POSITION first, POSITION last);
    virtual void DrawClosingSegments(DrawContext* ctx);
    virtual void DrawTrackLine(DrawContext* ctx, POSITION first, POSITION last);
    virtual RECT RecalcGeometry(BOOL resetHandle, void* buffer = nullptr, int size = 0);
    virtual int InvalidateBounds(BOOL emptyOnly);
    virtual double GetLength();
    virtual CurveNode* AddInputNode(int type, int step, int x, int y);
    virtual CurveNode* AppendNode(int x, int y, int kind, int flags);
    virtual int ReplaceLastNode(DrawContext* ctx, int x, int y, int codes, int kind);
    virtual CurveNode* SetLastNode(int x, int y, int kind, int flags, BOOL codesToo);
    virtual CurveNode* UpdateLastNode(int x, int y, int kind, int flags);
    virtual int GetInputNodeKind(int type, int step, BOOL useTail);
    virtual void EndInput(DrawContext* ctx);
    virtual int InputStep(DrawContext* ctx, BOOL* rubberShown, int kind);
    virtual int SetLastNodeKind(DrawContext* ctx, int kind);
    virtual int NormalizeNodeKinds();
    virtual int GetLastNodeKind();
    virtual void GetInputDrawFlags(BOOL* outline, BOOL* track);
    virtual int UpdateInputPreview(DrawContext* ctx, BOOL outline, BOOL marks, BOOL track);
    virtual int CloseInput(DrawContext* ctx, BOOL outline, BOOL marks, BOOL track);
    virtual int IsLastNodeCorner();
    virtual int CountTrailingCurveNodes();
    virtual int GetSnappedLastPoint(POINT* out);
    virtual int SnapTo45Degrees(POINT* point);
    virtual BOOL FitInputArc(const POINT* three, int x, int y, int side, POINT* out);
    virtual int CompleteArcInput(DrawContext* ctx, int side);
    virtual int CompleteCurveInput(DrawContext* ctx, int side);
    virtual int MarkNodeFlag(BOOL set);
    virtual int IsNodeFlagged();
    virtual void ClearNodeFlag();
    virtual RECT ClearEndNodeKinds(DrawContext* ctx);
    virtual COLORREF SetColor(COLORREF colour, int paletteIndex);
    // The colour setter that the simple shapes share with the curves: the
    // colour, and the palette index when it is 0 to 99; the old colour.
    static COLORREF SetStyleColor(ObjectStyle& style, COLORREF colour, int paletteIndex);
    virtual CCurve* ConvertToCurve();
    virtual void SerializeV0(CArchive& ar);
    virtual int WriteToBuffer(CMemArena* arena);
    virtual int ReadFromStream(CFile* file);

    // ---- construction, copying, state --------------------------------------
    static CCurve* CreateCopy(const CCurve* source);
    void ResetFields();
    void CopyRange(const CCurve* source, POSITION first, POSITION last, BOOL backward);
    int CopyStyleFrom(const CCurve* source);
    void SetSelected(BOOL on) { m_bSelected = on ? 1 : 0; }
    void Reverse();
    BOOL HasSelectedNodes() const;
    int GetSelectedNode(CurveNode** out, POSITION* pos);
    BOOL GetEnds(POINT* first, POINT* last) const;
    CurveNode GetNodeAt(POSITION pos) const { return m_nodes.GetAt(pos); }
    int GetNodeCount() const { return static_cast<int>(m_nodes.GetCount()); }
    // Counts one curve with its nodes; returns the record.
    DesignStatistics* AddToStatistics(DesignStatistics* stats) const;
    int GetNodeIndex(POSITION pos) const;
    // Reads the stored body (version word first); the version read.
    int SerializeBody(CArchive& ar);

    // ---- transforms ------------------------------------------------------
    void Transform(const AffineMatrix* m, int handleX, int handleY, BOOL setHandle);
    void Offset(double dx, double dy);
    void Offset(int dx, int dy) { Offset(static_cast<double>(dx), static_cast<double>(dy)); }
    void TransformNodes(const AffineMatrix* m);
    // Exact bounds of the outline from the node list, centre from them, the
    // handle too when asked; nothing on an empty curve.
    RECT RecalcBoundsFromNodes(BOOL setHandle);
    // Every node transformed, bounds from the nodes (no shortcut for a move),
    // the handle set or carried along.
    void TransformWithNodeBounds(const AffineMatrix* m, int handleX, int handleY, BOOL setHandle);
    // Every node mapped through the art-text envelope (param: the band) or
    // the per-character layout (param: the character), then through m when
    // given, and rounded; the geometry recomputed when asked. 0 on an empty
    // curve.
    int ApplyEnvelope(const CArtTextEnvelope* envelope, int param, const AffineMatrix* m, BOOL recalc);
    int ApplyEnvelopeObject(const CArtTextCharLayout* layout, int param, const AffineMatrix* m, BOOL recalc);

    // ---- flattening --------------------------------------------------------
    // All nodes flattened into the main work buffer; the result stays valid
    // until that buffer is next used.
    const CurvePoint* Flatten(int* count, double tolerance);
    EnginePoint* GetPoints(CMemArena* arena, int* count, BOOL* closed) const;
    int GetNearestPoints(const CCurve* other, POINT* onThis, POINT* onOther);
    int GetPointDistance(int x, int y, double tolerance, double* minDistance, double* maxDistance);
    BOOL HitOutline(int x, int y, HitTolerance* tolerance);

    // ---- drawing of parts ----------------------------------------------------
    int GetNodeMarkStyle(const CurveNode* node) const;
    int GetNodeMarkStyleAt(POSITION pos) const;
    void DrawControlHandles(DrawContext* ctx, POSITION first, POSITION last);
    void DrawAllControlHandles(DrawContext* ctx);
    void DrawEndControlHandles(DrawContext* ctx);
    int FlipNodeSelected(DrawContext* ctx, CurveNode* node);
    void DeselectAllNodes(DrawContext* ctx);

    // ---- node editing --------------------------------------------------------
    void Open(DrawContext* ctx);
    BOOL CanClose() const;
    BOOL CanBreakAtNode(POSITION node) const;
    CCurve* BreakAtNode(POSITION node);
    int DeleteNode(POSITION node);
    int DeleteSelectedNodes(DrawContext* ctx);
    int RemoveSelectedNodes();
    void RepairNodeKinds();
    int MakeCurvePoint(POSITION node, BOOL apply);
    int MakeArcMiddle(POSITION node, BOOL apply);
    int MakeQuadraticControl(POSITION node, BOOL apply);
    int ConvertToCubicControls(POSITION node, BOOL apply);
    int MakeCorner(POSITION node, BOOL apply);
    int SmoothNode(POSITION node, BOOL apply);
    int SymmetrizeNode(POSITION node, BOOL apply);
    BOOL ConvertSelectedNodes(BOOL mark, int mode);
    CurveNode* SelectAdjacentNode(int code);
    BOOL InsertNodeAtHit(DrawContext* ctx, HitTestInfo* hit, POSITION* inserted);
    POSITION InsertNodeAtPoint(int x, int y, double tolerance);
    // The key that switches the node being entered between corner and curve
    // point; 1 when there is nothing to change.
    int SetInputKind(DrawContext* ctx, BOOL endRun, int kind);

    // ---- document requests ------------------------------------------------
    // The curve's answer to a document operation: itself when handled, null
    // otherwise (also when it fails the request's filter).
    CCurve* ApplyObjectRequest(DocOpRequest* request, BOOL dryRun);

    // ---- rails -----------------------------------------------------------------
    BOOL RailsRunSameWay(const CCurve* other) const;
    int ShiftAlongNormals(double distance, const double* startVector, const double* endVector);
    int MoveNodeAlong(POSITION node, const double* vector, double distance, BOOL alongVector);

    // ---- conversion and exchange ---------------------------------------------
    // The marker records of the nodes followed by the end-code record; false
    // when no record was made. The value byte is the palette index in 0..99.
    bool MakeOutlineRecords(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const;
    // Those records as one object block of the output stream; null without
    // records.
    CompiledSection* AppendOutlineRecords(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                          CompiledSection* last, int convert);

    DrawObjectHeader m_header;
    ObjectStyle m_style;
    CCurveNodeList m_nodes;
    BYTE m_bClosed = 0;
    BYTE m_nEndCode = 0;
    int m_bSelected = 0;
    int m_bNodeEditing = 0;
    CObList m_history;
    int m_bClosingPreview = 0;

protected:
    BOOL IsOffsetCurve() const { return m_header.type == kOffsetCurveType; }
    // The handle becomes (x, y) when set, else the old handle through m.
    void SetOrCarryHandle(const AffineMatrix& m, int x, int y, BOOL set);
    // The end-code record at the last record's place, unless the machine
    // filters its code.
    void AppendEndCodeRecord(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const;
    // Moves the selected nodes; in a closed curve the first and last node
    // stay together (the last follows a selected first node).
    void MoveSelectedNodesBy(int dx, int dy);
    // Recomputes the geometry unless this is an offset curve (which
    // regenerates its results instead).
    void RecalcUnlessOffset(BOOL resetHandle);
public:
    // Advances the shared object counter of a file operation and reports
    // its progress, as every drawing object does after its fields.
    static void ReportSerializeProgress(CArchive& ar, int typeCode);
    // Writes the current version word, or reads one: 0 or current, any
    // other fails the load with the archive's bad-version error.
    static int ExchangeVersion(CArchive& ar, int current, const char* className);
protected:
    // The drawing gates of every outline (suppressed drawing, node editing,
    // visibility) and the repeat copies of the view, each drawn through
    // DrawRange at its offset; true when the caller draws its own copy next.
    bool DrawRepeatsFirst(DrawContext* ctx, POSITION first, POSITION last);
    // A design offset added to every node while repeat copies are drawn.
    POINT m_drawOffset = {0, 0};
    friend class CurveDrawOffset;

private:
    void DrawRepeatGrid(DrawContext* ctx, POSITION first, POSITION last);
    bool DrawMachineRepeats(DrawContext* ctx, POSITION first, POSITION last);
    void DrawOutline(DrawContext* ctx, POSITION first, POSITION last);
    int MoveWhole(DrawContext* ctx, int dx, int dy);
    void MoveOneNode(DrawContext* ctx, POSITION node, int tx, int ty);
    int SetNodeKindChecked(POSITION node, BOOL apply, int kind);
    int PlaceControlsAround(POSITION node, BOOL apply, bool symmetric);
    // Splits of a hit piece; the inserted selected corner, or null.
    POSITION SplitCubicAtHit(POSITION first, double t);
    POSITION SplitArcAtHit(POSITION first, const POINT& at);
    POSITION SplitQuadraticAtHit(POSITION first, int secondIndex, double t);
    // The arc-start corner reached from the tail, or null.
    POSITION FlaggableNode() const;
    // P0 and P1 of the segment that ends at the corner b; false when its kind
    // gives none.
    bool SegmentBefore(POSITION b, POINT& p0, POINT& p1) const;
};

// An object known to be a curve (a word's outline member) as a curve.
inline CCurve* CurveOf(CObject* obj) { return static_cast<CCurve*>(obj); }

// Flattens the nodes first..last (list order) into 8-byte points at the start
// of buffer (the main work buffer when buffer is null); null and count 0
// when there is nothing or no room. mapping: to window coordinates.
CurvePoint* CurveNodesToPoints(const CCurveNodeList* list, POSITION first, POSITION last, double tolerance,
                               BOOL closed, int* count, void* buffer, int size, const ViewMapping* mapping,
                               BOOL withScroll, POINT offset = {0, 0});
// The same with arcs kept as three points (middle coded 2).
EnginePoint* CurveNodesToPointsEx(const CCurveNodeList* list, POSITION first, POSITION last, double tolerance,
                                  BOOL closed, int* count, void* buffer, int size, const ViewMapping* mapping,
                                  BOOL withScroll);
// The length of the curve the nodes make; buffer (size bytes) holds the
// flattened points, the shared work buffer when it is null.
double CurveNodesLength(const CCurveNodeList* nodes, double tolerance, BOOL closed, void* buffer, int size);

// Moves the two rails of a column outward or inward: 0 when nothing moved,
// bit 0 when the first rail moved, bit 1 when the second did.
int AdjustRailPair(CCurve* first, CCurve* second, const RailAdjustment* adjustment);
