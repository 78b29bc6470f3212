// CPolylineEngine: expands outlines whose points carry a point code (line,
// spline, arc, quadratic and cubic Bezier) into plain point lists, rasterises
// them onto the integer grid, bounds and hit-tests them, all inside an arena
// over a buffer the caller supplies. The engine lives on its caller's stack
// for one operation. When the arena runs out the entry drops the whole
// computation and returns no result, with the exit code and error text set.
#pragma once
#include <cstddef>
#include <cstdint>

#include "foundation/enginepoint.h"
#include "foundation/memarena.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

struct CrossingBlockBoxes;
struct HitTolerance;

// 8-byte point of the flattened and rasterised outputs.
struct GridPoint {
    int x;
    int y;
};
static_assert(sizeof(GridPoint) == 8, "GridPoint is an 8-byte point");

// Point codes of outlines: how the outline reaches the point.
enum : BYTE {
    kPointLine = 0,
    kPointSpline = 1,
    kPointArcMiddle = 2,
    kPointQuadControl = 3,
    kPointCubicControl = 4,
    kPointSeparator = 255,  // output of ExpandCurvesBySegment only
};

// Layout of a repeated-motif lattice, eight int32 in this order.
struct TileLayout {
    int cellWidth;
    int cellHeight;
    int rowStep;      // y distance between rows
    int rowShift;     // x shift from one row to the next
    int columnStep;   // x distance between columns
    int columnShift;  // the next column's cell is higher by this
    int originX;
    int originY;
};

// Receives every span of a spline as soon as it is thinned: the span number,
// the run indices of its two knots, and its points from knot to knot.
// Returning true ends the flattening there.
struct SplineSpanVisitor {
    virtual bool Span(int span, int knotA, int knotB, const GridPoint* pts, int n) = 0;

protected:
    ~SplineSpanVisitor() = default;
};

class CPolylineEngine {
public:
    static constexpr int kOwnBufferSize = 1048576;

    CPolylineEngine();
    ~CPolylineEngine();
    CPolylineEngine(const CPolylineEngine&) = delete;
    CPolylineEngine& operator=(const CPolylineEngine&) = delete;

    // For a caller without a buffer: takes 1 MB from the heap as m_pWorkBuf,
    // freed with the engine. false when the memory is not available.
    bool UseOwnBuffer();

    // Expanding entries: a list at the start of buf, its count through
    // outCount; null and count 0 for an empty input or when the arena ran out.
    GridPoint* ExpandCurves(const EnginePoint* pts, int count, void* buf, int bufSize, int closed, int& outCount);
    EnginePoint* ExpandCurvesEx(const EnginePoint* pts, int count, void* buf, int bufSize, int closed,
                                int& outCount);
    EnginePoint* ExpandCurvesBySegment(const EnginePoint* pts, int count, void* buf, int bufSize, int closed,
                                       int& outCount);
    // 1 and the rectangle, 0 for an empty input or when the arena ran out.
    int GetOutlineBounds(const EnginePoint* pts, int count, void* buf, int bufSize, int closed, RECT& rect);
    // 8-connected chain of grid points along the outline.
    GridPoint* RasterizeOutline(const EnginePoint* pts, int count, void* buf, int bufSize, int closed,
                                int& outCount);
    // 1 hit, 0 none or failure; the outline's closing segment is not tested.
    int HitTest(const EnginePoint* pts, int count, int px, int py, HitTolerance& tol, void* buf, int bufSize);
    int HitTestSpline(int px, int py, const EnginePoint* knots, int n, int closed, HitTolerance& tol);

    // Scan-line table of several outlines: the x of every grid point grouped
    // by row from minY to maxY (increasing x within a row), followed by
    // maxY − minY + 2 row starts, the last equal to the count.
    int* BuildScanLineTable(const EnginePoint* pts, const int* starts, const int* closedFlags, int outlineCount,
                            void* buf, int bufSize, int& minY, int& maxY, int& resultCount);
    int* SortIntoScanLines(const GridPoint* gridPoints, int count, int& minY, int& maxY);
    int* CollectRow(const GridPoint* gridPoints, int count, int y, int& rowCount);
    // The tile points in the arena; overflow jumps back to the caller's
    // entry, so call it inside one (see RunInArena).
    GridPoint* BuildTileGridInArena(const TileLayout& layout, RECT& rect, int mode, int& count);

    // Arena.
    void SetArena(void* buf, std::size_t size);
    void* Alloc(std::size_t count, std::size_t size);
    void* AllocTemp(std::size_t count, std::size_t size);
    void* GetTop() const { return m_arena.GetTop(); }
    std::size_t GetFreeSize() const { return m_arena.GetFreeSize(); }
    void Free(std::size_t n) { m_arena.Free(n); }
    void FreeTemp(std::size_t n);
    void ResetTemp() { m_arena.ResetTemp(); }
    void* MoveToTemp(const void* p, std::size_t n);

    // Runs f over the arena of buf; false (with the exit code and error text
    // set) when the arena ran out on the way.
    template <class F>
    bool RunInArena(void* buf, int bufSize, F&& f) {
        m_nExitCode = 0;
        try {
            SetArena(buf, bufSize > 0 ? static_cast<std::size_t>(bufSize) : 0);
            f();
            return true;
        } catch (const CMemArenaJump& jump) {
            m_nExitCode = jump.Code();
            return false;
        }
    }

    // Circle through three points: the radius rounded (0: no circle) and the
    // double centre and radius.
    int CircleCentre3(int x0, int x1, int x2, int y0, int y1, int y2, double& cx, double& cy, double& r);
    int CircleFrom3Points(int x0, int y0, int x1, int y1, int x2, int y2, double& cx, double& cy, double& r);
    // Appends an engine point unless it repeats the last output point with
    // point code 0 on both.
    void EmitPoint(int x, int y, BYTE code);
    void EmitRecord(const EnginePoint& p);
    int NextSegmentKind(const EnginePoint* pts, int count, int index, int& end) const;

    // Flatteners: a list at the low top, from the piece's start to its end.
    GridPoint* FlattenSpline(const EnginePoint* knots, int n, double tolerance, int periodic, int& count,
                             SplineSpanVisitor* visitor = nullptr);
    GridPoint* FlattenArc3(const POINT& p0, const POINT& p1, const POINT& p2, double tolerance, int& count);
    GridPoint* FlattenQuadBezier(int x0, int y0, int x1, int y1, int x2, int y2, double tolerance, int& count);
    GridPoint* FlattenCubicBezier(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3,
                                  double tolerance, int& count);

    // Rasterisers: append to the current grid output.
    void RasterLine(int x0, int y0, int x1, int y1);
    void RasterArc3(int x0, int y0, int x1, int y1, int x2, int y2);
    void RasterSpline(const EnginePoint* knots, int n, double tolerance, int periodic);
    void RasterQuadBezier(int x0, int y0, int x1, int y1, int x2, int y2, double tolerance);
    void RasterCubicBezier(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, double tolerance);
    // Appends the lines between the points of a flattened piece.
    void RasterFlattened(GridPoint* list, int count);

    // Appends under the grid rule: only when the point differs from the last.
    void AppendGridPoint(int x, int y);

    int m_nExitCode = 0;
    int m_nOutCount = 0;
    const EnginePoint* m_pInPoints = nullptr;
    int m_nInCount = 0;
    void* m_pWorkBuf = nullptr;
    int m_nWorkBufSize = 0;
    int m_bClosed = 0;
    double m_dTolerance = 1.0;
    // Splines of RasterizeOutline are thinned to this when it is above 0
    // (the fill engine draws them finer than its Bezier pieces).
    double m_dSplineTolerance = 0.0;
    int m_bBufferGiven = 1;
    int m_bBufferOwned = 0;
    // Offset construction.
    double m_dOffset = 0.0;
    int m_nSide = 0;
    int m_nCornerState = 0;
    // Text of the last overflow, never shown to the user; long enough for
    // two 64-bit addresses.
    char m_szError[160] = {};

    // Offset outline: the open outline shifted by distance to side 0 (left
    // of its direction) or 1 (right), made of line points and arc middles
    // only. The whole buffer is the arena; the result is at its start, or
    // null with count 0 for a bad distance or side or an exhausted arena.
    void SetOffsetParams(double distance, int side);
    EnginePoint* OffsetOutline(const EnginePoint* pts, int count, double distance, int side, void* buf, int bufSize,
                               int& resultCount);
    // Constructions of the offset outline: they read their input points,
    // write into out and return how many points they wrote (see each).
    int OffsetLineRun(const EnginePoint* pts, EnginePoint* out, double distance, int side);
    int CornerLineLine(const EnginePoint* pts, EnginePoint* out, double distance, int side);
    int OffsetArcRun(const EnginePoint* pts, EnginePoint* out, double distance, int side);
    int CornerLineArc(const EnginePoint* pts, EnginePoint* out, double distance, int side);
    int CornerArcArc(const EnginePoint* pts, EnginePoint* out, double distance, int side);
    // Arc-arc variants by the senses of the two arcs (Dec: decreasing
    // angle, Inc: increasing); c1/c2 are the circles (cx, cy, r), a1/a2 the
    // start, middle and end angles of each arc.
    int CornerArcArcDecDec(const EnginePoint* pts, EnginePoint* out, double distance, int side, const double* c1,
                           const double* a1, const double* c2, const double* a2);
    int CornerArcArcIncInc(const EnginePoint* pts, EnginePoint* out, double distance, int side, const double* c1,
                           const double* a1, const double* c2, const double* a2);
    int CornerArcArcDecInc(const EnginePoint* pts, EnginePoint* out, double distance, int side, const double* c1,
                           const double* a1, const double* c2, const double* a2);
    int CornerArcArcIncDec(const EnginePoint* pts, EnginePoint* out, double distance, int side, const double* c1,
                           const double* a1, const double* c2, const double* a2);
    // 0 none, 1 touching (one point), 2 crossing, 3 the same circle, -1 one
    // inside the other.
    int CircleCircleCross(double cx1, double cy1, double r1, double cx2, double cy2, double r2, double& x1,
                          double& y1, double& x2, double& y2);
    // 0 none, 1 tangent, 2 crossing; the first point lies on the side of the
    // reference point.
    int LineCircleCross(const EnginePoint& a, const EnginePoint& b, const EnginePoint& ref, double cx, double cy,
                        double r, double& x1, double& y1, double& x2, double& y2);
    void OrderArcCrossings(double cx, double cy, double a0, double a1, double a2, double& x1, double& y1,
                           double& x2, double& y2);

    // Clean-up passes of the offset outline, in place.
    void RemoveSpikes(EnginePoint* pts, int count, int& resultCount);
    // links: scratch room for count ints (the loop ends found on the way).
    void RemoveLoops(EnginePoint* pts, int count, int& resultCount, int* links);
    // reference 0: crossing of the last segment with an earlier one;
    // otherwise: crossings among the recent segments. foundIndex (0 on entry)
    // is the index of the crossed segment's first point.
    int FindCrossing(const EnginePoint* pts, int a, int& foundIndex, int reference, EnginePoint& crossing);
    // While set, the crossing searches skip the blocks of the described
    // arrays (up to two) that cannot cross the segment searched for: the
    // same answers with fewer tests.
    void SetCrossingBoxes(const CrossingBlockBoxes* a, const CrossingBlockBoxes* b = nullptr) {
        m_pCrossingBoxes[0] = a;
        m_pCrossingBoxes[1] = b;
    }
    // 0 none, 1 one common point (in x), 2 collinear overlap (x to y).
    int SegmentCrossing(const EnginePoint& p1, const EnginePoint& p2, const EnginePoint& p3, const EnginePoint& p4,
                        EnginePoint& x, EnginePoint& y);
    EnginePoint BisectCrossing(const EnginePoint& p1, const EnginePoint& p2, const EnginePoint& p3,
                               const EnginePoint& p4);

    // Internal steps of the entries.
    void StartOutput();
    GridPoint* GridOut() const { return static_cast<GridPoint*>(m_pOut); }
    EnginePoint* EngineOut() const { return static_cast<EnginePoint*>(m_pOut); }
    // Parks a list just built at the low top in the temporary area, appends
    // its points (grid rule, or EmitPoint with code 0) and gives it back.
    void TakeGridList(GridPoint* list, int n);
    void TakeEngineList(GridPoint* list, int n);
    // Knots i..m of an outline, followed by point 0 when wrap: a view into
    // the input, or a copy in the temporary area (tempBytes to give back).
    const EnginePoint* GatherKnots(const EnginePoint* pts, int i, int m, bool wrap, int& n, std::size_t& tempBytes);

private:
    void OverflowText(int code, std::uintptr_t a, std::uintptr_t b);

    CMemArena m_arena;
    void* m_pOut = nullptr;
    const CrossingBlockBoxes* m_pCrossingBoxes[2] = {nullptr, nullptr};
    const CrossingBlockBoxes* BoxesFor(const EnginePoint* pts) const;
    // The second segment of the last line-line corner: its direction, its
    // end moved sideways and its length (below 0 until measured). The next
    // corner along the same outline starts with that segment and takes
    // these instead of computing them again.
    struct CornerSegment {
        EnginePoint from{}, to{};
        double distance = 0.0;
        int side = -1;
        double direction = 0.0;
        EnginePoint moved{};
        double length = -1.0;
    };
    CornerSegment m_lastCornerSegment;
};

// Inner angle at a corner between two direction angles, in [0, pi]: pi
// when the second direction continues the first, 0 when it reverses it.
double InteriorAngle(double a1, double a2);
// Length of the loop closed by the crossing x of segment j..j+1 with the
// segment index-1..index.
double LoopLength(const EnginePoint* pts, int index, int j, const EnginePoint& x);
// Removes every point equal in x and y to the point kept before it.
void RemoveRepeatedPoints(EnginePoint* pts, int count, int& resultCount);

// The tile points as a new growable point array (the caller deletes it);
// null with count 0 when there is none. rect is normalised in place.
CArray<CPoint, CPoint>* BuildTileGrid(const TileLayout& layout, RECT& rect, int mode, int& count);
