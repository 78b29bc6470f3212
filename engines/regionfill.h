// CRegionFillEngine: fills one closed region (outlines with optional holes)
// with parallel rows of stitches. It is the engine of the tatami fill and,
// through the motif engine, of the motif fill; the underlays run further
// instances nested in the free part of the outer engine's arena.
//
// Every intermediate structure lives in a bump arena over a work buffer the
// caller lends for one fill. Exhausted memory and impossible geometry end the
// running entry: the exit code and the failure text are set, a CMemArenaJump
// carrying the value is thrown and caught at the entry (Guarded), which then
// answers its failure value. The failure texts are never shown.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engines/enginearena.h"
#include "engines/runengine.h"
#include "foundation/enginepoint.h"
#include "foundation/tiedecision.h"

class CCeed;
class CMemArena;
class CObList;
class CStitchFill;

// Contour kinds of the region's input.
enum : int {
    kFillOutline = 1,
    kFillAuxLineA = 16,
    kFillAuxLineB = 17,
    kFillPatternArea = 702,
    kFillTextureArea = 703,
    kFillUnusablePattern = -1,
};

using LockStitchRequest = TieRequest;

// The region record a caller fills before ApplyParams.
struct FillRegionParams {
    int refX = 0;  // not read
    int refY = 0;
    double rowSpacing = 0.0;
    POINT start = {0, 0};
    POINT end = {0, 0};
    int direction[4] = {0, 0, 0, 0};  // x1, y1, x2, y2
    double minStep = 0.0;
    double maxStep = 0.0;
    int underlayMode = 0;
    int borderType = 0;
    int travelInset = 0;
    int travelStep = 0;
    double underlayRowSpacing = 0.0;
    int underlayStep = 0;
    int underlayInset = 0;
    int patternKind = 0;   // 0, 702 or 703 for the whole region
    int patternValue = 0;  // 1-based position in the stitch object's pattern list, 0 none
    int rowMode = 0;       // 0 normal, 1 rows only, 2 given crossings
    int rowsFromBottom = 0;
    int traceContours = 0;
    LockStitchRequest lock;
};

// One input contour; the points of all contours lie one after another.
struct FillContour {
    int count = 0;
    BYTE closed = 1;
    int kind = kFillOutline;
    int value = 0;  // 1-based pattern list position of a pattern area
};

// A sparse raster of pattern cells repeated on a lattice.
struct PatternGrid {
    int lastColumn = 0;
    int lastRow = 0;
    int secondStepY = 0;
    int secondStepX = 0;  // reduced modulo firstStepX
    int firstStepX = 0;
    int firstStepY = 0;   // reduced into 0 .. secondStepY − 1
    int cellCount = 0;
    int* rowStarts = nullptr;  // lastRow + 2 entries, heap
    int* cells = nullptr;      // cellCount columns, row after row, heap
    int originX = 0;
    int originY = 0;
};

struct TextureRecord {
    int count = 1;
    double period = 0.0;
    double phase = 0.0;  // fraction of the period, in [0, 1) once normalised
    double run = 0.0;    // fraction of the period
    int phaseLength = 0;
    int runLength = 0;
    int repeat = 0;
    int refX = 0;
    int refY = 0;
};

struct ContourFill {
    int kind = 0;
    PatternGrid grid;
    TextureRecord texture;
};

struct ScanLine {
    int level;
    BYTE isRow;  // 1: rows are laid here; 0: only marks a horizontal edge
};

struct UnitRegion {
    int visited;
    int a0, b0, a1, b1;
    int neighbourCount;
    int* neighbours;
    BYTE* neighbourSides;
};

// One connected piece of the unit graph, in chain order.
struct ComponentRoute {
    int unitCount;
    int* units;  // ascending unit indices; null: every unit stands for itself
    int* order;  // visiting order, positions in units
    POINT start;
    POINT entryCrossing;
    int entryIndex;
    int entryUnit;
    POINT end;
    POINT exitCrossing;
    int exitIndex;
    int exitUnit;
};

// Turning classes (fourth code byte of a crossing).
enum : BYTE {
    kTurnNone = 0,
    kTurnOpenMax = 1,
    kTurnOpenMin = 2,
    kTurnMin = 3,
    kTurnMax = 4,
    kHoleOffset = 4,  // hole classes are the outline classes + 4
};

class CRegionFillEngine {
public:
    static constexpr std::size_t kErrorTextSize = 80;
    // Failure texts of the later stages, formatted with the code they carry.
    static constexpr const char* kNoOrderText = "\nCann't be mined!!\nExit_Code=%d\n";  // 3, carries 20
    static constexpr int kNoOrderTextCode = 20;
    static constexpr const char* kBackPointText = "\nError in UnitRegionBackPoint()!\nExit_Code=%d\n";  // 9
    static constexpr const char* kForePointText = "\nError in UnitRegionForePoint()!\nExit_Code=%d\n";  // 10

    CRegionFillEngine();
    // An engine over the guides of a tatami object, in the free part of the
    // caller's arena: partIndex -1 fills the whole object, n >= 0 only the
    // n-th visible character of its text guide. Arena exhaustion while
    // gathering the guides is the caller's arena jump.
    CRegionFillEngine(CCeed* object, CMemArena* arena, int partIndex);
    virtual ~CRegionFillEngine();
    CRegionFillEngine(const CRegionFillEngine&) = delete;
    CRegionFillEngine& operator=(const CRegionFillEngine&) = delete;

    // The five operations in their slot order; the motif engine overrides all.
    virtual int Generate(EnginePoint* fillPoints, void* outArea, int* count, double rowSpacing);
    virtual void Scale(double factor);
    virtual int UnitRegionForePoint(void* walkState);
    virtual void AddEdgePoint(int x, int y);
    virtual int StitchRows(EnginePoint* rows, int count);

    void Reset();

    // ---- the fill entry: the output at the start of the work buffer and its
    // count, or null with count 0.
    EnginePoint* Run(int& count);
    // Lays the engine's arena over the whole work buffer.
    void InitWorkArena();
    int MarkAllTravel(EnginePoint* points, int n);
    void TravelToEnd();
    void MoveOutputTo(void* address);
    // Row ends moved apart by the compensation (engine units).
    void ApplyPullCompensation();
    // Consecutive stitches kept between the minimum and the maximum: short
    // steps dropped, long ones split evenly (mode 0) or at random lengths.
    // In place; the low top ends behind the result.
    int FinishStitchLengths(EnginePoint* points, int n, double minimum, double maximum, double evenStep,
                            int splitMode, double coefficient);

    // ---- set-up from a tatami object
    // The guides as contours and points in the arena's low area, the region
    // record filled with start, end and direction; returns whether the
    // chosen character cell stood in for the text.
    static bool GatherGuideContours(const CObList& guides, int partIndex, CMemArena& arena,
                                    FillRegionParams*& region, FillContour*& contours, int& contourCount,
                                    EnginePoint*& points, int& pointCount);
    // The same with the object's pattern list, whose positions give the
    // pattern guides their values. Without splitMarked a guide whose last
    // point is marked stays one contour (the motif fill lays its copies over
    // the whole outline).
    static bool GatherGuideContours(const CObList& guides, const CObList* patterns, int partIndex,
                                    CMemArena& arena, FillRegionParams*& region, FillContour*& contours,
                                    int& contourCount, EnginePoint*& points, int& pointCount,
                                    bool splitMarked = true);
    // One guide's points cut at marked points (bit 7 of the code) into
    // contours of the kind; the mark bytes read 0 afterwards.
    static void SplitMarkedOutline(EnginePoint* points, int n, std::vector<FillContour>& contours, int kind,
                                   int value);
    // Lengths of the object's record times 10^decimals, points divided by the
    // divisor; only on an engine built from an object.
    void SetUnitScale(int decimals, double divisor);

    // ---- row stitches
    // x positions of one kind of contour grouped by scan level.
    struct LevelTable {
        std::vector<int> xs;
        std::vector<int> starts;  // per level from lowest to highest, + the count
        int lowest = 0;
        int highest = -1;
        bool Holds(int y) const { return !xs.empty() && y >= lowest && y <= highest; }
        const int* Begin(int y) const { return xs.data() + starts[static_cast<std::size_t>(y - lowest)]; }
        const int* End(int y) const { return xs.data() + starts[static_cast<std::size_t>(y - lowest) + 1]; }
    };
    struct PatternArea {
        LevelTable table;
        int contour = 0;
    };
    // kind: the contour kinds 16/-16 (split lines), 17, 702 or 703; areas
    // are cleaned into entry and exit pairs.
    LevelTable CollectLevelTable(int kind, int contour, bool areas);
    static LevelTable BuildLevelTable(std::vector<POINT>& points);
    void CollectPatternAreas(std::vector<PatternArea>& areas);
    void PatternGridPositions(int x1, int x2, int y, const PatternGrid& grid, std::vector<int>& list) const;
    void TexturePositions(int x1, int x2, int y, const TextureRecord& texture, std::vector<int>& list) const;
    void AddContourPatterns(int x1, int x2, int y, std::vector<int>& list) const;
    static void AddSplitPositions(int x1, int x2, int y, const LevelTable& table, std::vector<int>& list);
    static void ApplySkipAreas(int x1, int x2, int y, const LevelTable& table, std::vector<int>& list);
    void ApplyPatternArea(int x1, int x2, int y, const PatternArea& area, std::vector<int>& list) const;
    static void ReplaceSpan(std::vector<int>& list, bool descending, int a, int b);
    static void SortPositions(std::vector<int>& list, bool descending);
    void AddFillPositions(int kind, const ContourFill& fill, int x1, int x2, int y, std::vector<int>& list) const;
    int RowNumberOfLevel(int y) const;

    // ---- row finishing at the border (border types 0 and 1: every second
    // row trimmed; 2: turning rows joined at one point); the output is built
    // at the low top.
    int TrimAlternateRows(const EnginePoint* points, EnginePoint* out, int count, int borderType, int unused = 1);
    int TrimAlternateRowsAbs(const EnginePoint* points, EnginePoint* out, int count, int borderType,
                             int unused = 1);
    int JoinRowTurns(const EnginePoint* points, EnginePoint* out, int count, int unused = 1);
    int IsShortStep(const EnginePoint* points, int i, int j) const {
        return IsShortStepXY(points[i].x, points[i].y, points[j].x, points[j].y);
    }
    int IsShortStepXY(int x1, int y1, int x2, int y2) const;
    void AppendPoint(int x, int y, int codeWord, EnginePoint* array, int& count);

    // ---- inputs
    int ApplyParams(FillContour* contours, int count, FillRegionParams* record);
    void Setup(EnginePoint* points, FillContour* contours, int count, FillRegionParams* record, void* workBuf,
               int workSize);
    void CollectFillPoints();
    void SetDirection(int x1, int y1, int x2, int y2);
    void SetLockStitch(const LockStitchRequest& request);
    int BuildPatternGrid(PatternGrid& grid, int listPosition);
    static void NormaliseTexture(TextureRecord& texture);
    void SetStitchObject(CStitchFill* object) { m_pStitchObject = object; }

    // ---- arena (exhaustion: exit code 1 low, 2 temporary, and a jump back)
    void ArenaInit(void* base, std::size_t size) { m_arena.InitArena(base, size); }
    void* Alloc(std::uint32_t count, std::uint32_t size) { return m_arena.Alloc(count, size); }
    void Free(std::size_t n) { m_arena.Free(n); }
    void SetTop(void* p) { m_arena.SetTop(p); }
    void* GetTop() const { return m_arena.GetTop(); }
    std::size_t GetFreeSize() const { return m_arena.GetFreeSize(); }
    void* AllocTemp(std::uint32_t count, std::uint32_t size) { return m_arena.AllocTemp(count, size); }
    void FreeTemp(std::size_t n) { m_arena.FreeTemp(n); }
    void* MoveToTemp(const void* src, std::size_t len) { return m_arena.MoveToTemp(src, len); }
    void* MoveToLow(const void* src, std::size_t len) { return m_arena.MoveToLow(src, len); }
    char* GetTempTop() const { return m_arena.GetTempTop(); }
    void SetTempTop(void* p) { m_arena.SetTempTop(p); }

    // Runs f as one entry: true when it ended normally; otherwise the exit
    // code and text are set (the text cut to the 80-character buffer).
    template <class F>
    bool Guarded(F&& f) {
        m_nExitCode = 0;
        m_szError[0] = '\0';
        try {
            f();
            return true;
        } catch (const CMemArenaJump& jump) {
            TakeFailure(jump.Code());
            return false;
        }
    }
    // Ends the running entry with one of the engine's own failures (3, 9, 10,
    // 11); the text, if any, carries textCode.
    [[noreturn]] void Fail(int code, const char* format = nullptr, int textCode = 0);

    // ---- outline rasteriser: appends at the low top (the output array must
    // end there), m_nOutlineCount points so far.
    void RasteriseOutline(const EnginePoint* points, int count, EnginePoint* output, int closed);

    // ---- scan crossings
    int BuildScanCrossings(EnginePoint* outline, int count, double spacing);
    int UseGivenCrossings(int count);
    void RasteriseContours(EnginePoint* outline, int count);
    void MakeScanLinesFromOrigin(int top, int bottom, double spacing, int skipExponent, int originY);
    void MakeScanLinesFromBottom(int top, int bottom, double spacing);
    void MakeScanLinesAtEdges(double spacing, int skipExponent, int originY);
    int KeepScanLinePoints(EnginePoint* points, int n);
    int NormaliseContours(EnginePoint* points, int n);
    int CleanContours(EnginePoint* points, int n);
    int CleanContour(EnginePoint* points, int start, int end);
    int CompactStable(EnginePoint* points, int n);
    // Drops the marked points (mode 1: the others keep their order; mode 0:
    // the holes take unmarked points from the end) or, with an index list,
    // the listed points (swapped with the last unlisted ones; a null list is
    // no list, an empty one removes nothing).
    int CompactMarked(EnginePoint* points, int n, int mode, const int* list = nullptr, int listLength = 0);

    // ---- contour groups, depths and turning classes
    int NumberContours(EnginePoint* points, int count);
    void BuildContourStarts(EnginePoint* points, int count, int n);
    void ComputeContourDepths(EnginePoint* points, const int* starts, int n);
    void ClassifyTurningEdges(int first, int end, EnginePoint* points);
    int CountEdgePairs(const EnginePoint* points, int count);
    void BuildEdgePairs(EnginePoint* points, int count, int pairCount);
    // Indices of the crossings on one level in the temporary area, ordered
    // by x with the contour-continuation rule for touching contours.
    int* CrossingsAtLevel(int level, int& count);
    int* PointsAtLevel(const EnginePoint* points, int count, int level, int& outCount);
    // Indices of the points with y = level in the low area, by x (index
    // order on equal x; no contour rule).
    int* PairsAtLevel(const POINT* pairs, int count, int level, int& outCount);
    void TurningAnalysis(bool withEdgePairs);

    // ---- unit regions: bands of rows bounded by one chain on each side
    int BuildUnitRegions();
    int CollectEdgeLevel(int pair, int*& list, int*& marks, int& block);
    int MergeEdgeLevel(int* open, const int* list, const int* marks, int n, int m);
    int IsSameBand(int a0, int b0, int a1, int b1) const;
    int RemoveDuplicateUnits(int n);
    int AdjacencyKind(int u, int v) const;
    void BuildNeighbourLists();
    static int HasClass(const EnginePoint& p) { return p.pad != 0; }
    static int RoundUpTo4(int n) { return (n + 3) & ~3; }
    // Records holding pointers start on an 8-byte boundary.
    void AlignLowTop() {
        const std::uintptr_t top = reinterpret_cast<std::uintptr_t>(GetTop());
        if (top % 8) Alloc(static_cast<std::uint32_t>(8 - top % 8), 1);
    }

    // ---- visiting order over the unit adjacency (a null list: every unit)
    static int MapIndex(const int* list, int i) { return list && i >= 0 ? list[i] : i; }
    int PositionOf(const int* list, int n, int unit) const;
    void ReachDistances(int n, const int* list, int source, int* distances, bool includeVisited,
                        int* lastLowered = nullptr);
    int FindPath(int n, const int* list, int from, int to, int* out, bool includeVisited);
    int ReachesAllUnvisited(int position, int n, const int* list);
    int IsReachable(int fromUnit, int toUnit);
    int* CollectComponent(int unit, int& count);
    int CountComponents();
    int* SearchVisitingOrder(const int* list, int n, int start, int end, int& ok);
    void FindComponentLink(const int* listA, int nA, const int* listB, int nB, int& posA, int& crossingA, int& posB,
                           int& crossingB);
    long long UnitDistance(int x, int y, int unit, int& crossing) const;
    int FindNearestUnit(int x, int y, int& crossing) const;
    // Over the units a distance array left unreached (null: every unit).
    int NearestUnitAmong(int x, int y, int& crossing, const int* distances, int fallback) const;
    int FindNearestUnitOutside(int x, int y, int& crossing, int unit);
    int BuildComponentRoutes(int startUnit, int endUnit);
    // The start and end units nearest the fill's start and end points (the end
    // moved to another component when both lie in one), then the routes.
    int BuildRoutesFromEnds();
    // The unit stages of a fill: units (none: failure 11), neighbours, routes.
    void PrepareUnits();

    // ---- lock stitches: recorded during the walk, added after the rows
    void RecordTieIn(int unit, const ComponentRoute& route, int flag);
    void RecordTieOff(int unit, const ComponentRoute& route, int flag);
    void RotateTiePointsBack();
    int AddTieStitches();
    std::vector<POINT> TieInCross() const;
    std::vector<POINT> TieInRun() const;
    std::vector<POINT> TieOffBack() const;
    std::vector<POINT> TieOffRun() const;
    std::vector<POINT> TieOffAngled() const;
    std::vector<POINT> TieOffZigzag(POINT a, POINT b, POINT c, POINT d, double length, int n) const;

    // ---- the walk: one component's rows (pairs of row ends) and travel
    struct UnitStep {
        int prev;     // unit before, -1 none
        int arrival;  // 1: the previous unit of the order was a neighbour
        int unit;
        int next;     // unit after, -1 none
        int flag;     // fore: the next unit is a neighbour; back: it is the target
        int unitCount;
        const ComponentRoute* route;
        int entered;  // 1 once the walk has travelled into the region
    };
    void WalkComponent(const ComponentRoute& route, bool firstRoute);
    // Every route: its underlay passes (by the underlay mode), then its rows.
    void WalkRoutes();

    // ---- underlays: one nested engine per walk, a pass per kind of the mode
    struct UnderlayWalk;
    struct UnderlayPass;
    void UnderlayGrid();
    void UnderlayEdge();
    void UnderlayWrap();
    void UnderlayWrapEdge();
    void UnderlayGridEdge();
    // The crossing builder's contours in the temporary area: outlines where
    // a unit of the route starts on them, ignored otherwise.
    FillContour* BuildRouteContours(const ComponentRoute& route, int& count);

    // ---- edge run (nested engines of underlay kind 2): the outer contour
    // and every hole joined into one run, offset into the region
    int BuildEdgeRun();
    static void FindClosestPointPair(const EnginePoint* a, int na, const EnginePoint* b, int nb, int& ia, int& ib);
    void RunAlongContour(int contour, int from, int to, int side, int inset);
    void RunAroundContour(int contour, int from, int side, int inset);
    void RunStitchesAlong(const EnginePoint* points, int from, int to, const RunEngineParams& request, int side,
                          int inset);
    void UnitRegionBackPoint(const UnitStep& step);
    void PassThrough(const int* path, int first, int end, const ComponentRoute& route, const int* list, int target,
                     int firstArrival);
    // Nested engines take their own walk step (directly, past any
    // override); the fill its virtual one.
    void CallForePoint(UnitStep& step) {
        if (m_nNestMode)
            UnitRegionForePointNested(step);
        else
            UnitRegionForePoint(&step);
    }
    int UnitRegionForePointNested(const UnitStep& step);
    void ExitSweep(const UnitStep& step, int fromLast, int hp, int cMatch, bool nested = false);
    void EnterBoundaryRow(int unit, int side, int arrival);
    int RowCountOf(int unit) const;
    void RowAt(int unit, int k, int& a, int& b) const;
    int RowIndexOf(int unit, int crossing) const;
    void AddRow(int x1, int y1, int x2, int y2);
    void EmitRow(int s, int e);
    // Nested engines: a run along the contour from the previous row's end to
    // this row's start, as travel points.
    void RunBetweenRows(int prevStart, int prevEnd, int thisEnd, int thisStart);
    void EmitRowToggle(int a, int b);
    void BoundaryRow(int unit, int side, int& a, int& b) const;  // side 1: last row, 0: first row
    void EmitBoundaryRow(int unit, int side);
    int EmitRowsInside(int unit, int fromSide, int limit);
    void EmitRowsBetween(int unit, int from, int to, int overshoot);
    void TravelOnRow(int a, int b);
    void TravelOnBoundaryRow(int unit, int side);
    int TravelNextToBoundaryRow(int unit, int side);
    void TravelAcross(int unit, int fromSide, int head);
    int RowRelation(int unit, int other, int side) const;
    int RowWidth(int unit, int side) const;
    int OwnsBoundaryRow(int unit, int side) const;
    int SideOfNeighbour(int unit, int other) const;  // -1 none, -2 not a neighbour
    int WiderThanPrevious(int unit, int other, int side) const;

    // ---- nested engines: crossings on every level, rows only on laid levels
    // (row levels and, while a unit is filled, its two boundary levels)
    bool IsLaidLevel(int index) const;
    // Index of the first laid level at y, -1 none.
    int FindLaidLevel(int y) const;
    int CountUnitRows(int unit) const;
    int CountRowLevels(int y1, int y2) const;
    void EmitLevelRowsFromLast(int unit) { EmitLevelRowsFrom(unit, 1); }
    void EmitLevelRowsFromFirst(int unit) { EmitLevelRowsFrom(unit, 0); }
    // fromSide 1: from next to the last row toward the first; 0 the reverse.
    void EmitLevelRowsFrom(int unit, int fromSide);
    void EmitLevelRowsBetween(int unit, int from, int to);

    // ---- row lookups and travel inside a unit
    int FindScanLevel(int y, int hint) const;
    int FindScanLevelBelow(int y, int i) const;
    int FindScanLevelAbove(int y, int i) const;
    void RowOfCrossing(int unit, int c, int& a, int& b) const;
    int RowTravelX(int xa, int xb) const;
    void TravelInsideUnit(int unit, int from, int to);
    static bool IsBetween(int v, int a, int b) { return (a <= v && v <= b) || (b <= v && v <= a); }
    int LastPointOverFirstRow(int unit) const;
    int LastPointOnFirstRow(int unit) const;
    int LastPointOverLastRow(int unit) const;
    int LastPointOnLastRow(int unit) const;
    static constexpr BYTE kTravelMark = 1;  // code byte 1 of a travel point
    void AppendOutput(int x, int y, BYTE travel);
    // Travel spacing in use: a damaged step below one unit acts as one.
    int TravelStepOf() const { return m_nTravelStep < 1 ? 1 : m_nTravelStep; }

    // ---- contour retracing
    void RetraceContours();
    static int IsDegenerateTrace(const EnginePoint* trace, int n);

    // Contour number of a crossing: code byte 0 with code byte 2 as its high
    // byte, so that regions of more than 256 contours keep distinct numbers.
    static int ContourOf(const EnginePoint& p) { return p.code | (p.code3 << 8); }
    static void SetContour(EnginePoint& p, int number) {
        p.code = static_cast<BYTE>(number & 0xFF);
        p.code3 = static_cast<BYTE>((number >> 8) & 0xFF);
    }

    // ---- accessors
    int GetRowsFromBottom() const { return m_bRowsFromBottom; }
    int GetRotated() const { return m_bRotated; }
    double GetAngle() const { return m_dAngle; }
    int GetRefY() const { return m_nRefY; }
    int GetTravelInset() const { return m_nTravelInset; }
    int GetUnderlayInset() const { return m_nUnderlayInset; }
    int GetUnderlayMode() const { return m_nUnderlayMode; }
    double GetRowSpacing() const { return m_dRowSpacing; }
    double GetUnderlayRowSpacing() const { return m_dUnderlayRowSpacing; }
    int GetRowMode() const { return m_nRowMode; }
    int GetTravelStep() const { return m_nTravelStep; }
    int GetUnderlayStep() const { return m_nUnderlayStep; }
    int GetTraceContours() const { return m_bTraceContours; }
    int GetPatternKind() const { return m_nPatternKind; }
    int GetBorderType() const { return m_nBorderType; }
    double GetMinStep() const { return m_dMinStep; }
    double GetMaxStep() const { return m_dMaxStep; }
    int GetCrossingOnlyFlag() const { return m_nCrossingFlag; }
    void SetNestMode(int mode) { m_nNestMode = mode; }
    int GetNestMode() const { return m_nNestMode; }
    int SetNestOffset(int v) { int old = m_nNestOffset; m_nNestOffset = v; return old; }
    int GetNestOffset() const { return m_nNestOffset; }
    int SetUnderlayKind(int v) { int old = m_nUnderlayKind; m_nUnderlayKind = v; return old; }
    int GetUnderlayKind() const { return m_nUnderlayKind; }
    void* GetTieIn() { return &m_tieIn; }

    struct TieInRecord {
        int done;
        POINT entry, rowNear, rowFar, nextNear, nextFar;
    };
    struct TieOffRecord {
        POINT exit;
        int done;
        POINT rowNear, rowFar, nextNear, nextFar;
    };

    int m_nExitCode = 0;
    CRunEngine m_runEngine;
    BYTE* m_pWorkBuf = nullptr;
    int m_nWorkBufSize = 0;
    EnginePoint* m_pCrossings = nullptr;
    EnginePoint* m_pOutPoints = nullptr;
    int m_nTravelStep = 0;
    POINT m_ptStart = {0, 0};
    POINT m_ptStartCrossing = {0, 0};
    int m_nStartCrossing = 0;
    int m_nStartUnit = 0;
    POINT m_ptEnd = {0, 0};
    POINT m_ptEndCrossing = {0, 0};
    int m_nEndCrossing = 0;
    int m_nEndUnit = 0;
    int m_nCrossingCount = 0;
    int m_nOutUsed = 0;
    int m_nOutCount = 0;
    int m_nContourCount = 0;  // contours of the crossing builder
    int* m_pDepths = nullptr;
    int* m_pContourStarts = nullptr;
    int m_nEdgePairCount = 0;
    int* m_pEdgePairs = nullptr;  // pairs of crossing indices
    EnginePoint* m_pInputPoints = nullptr;
    int m_nInputCount = 0;
    FillContour* m_pContours = nullptr;
    int m_nInputContourCount = 0;
    FillRegionParams* m_pParams = nullptr;
    ContourFill* m_pContourFills = nullptr;
    EnginePoint* m_pFillPoints = nullptr;
    int m_nFillCount = 0;
    double m_dOutScale = 1.0;
    double m_dInScale = 1.0;
    double m_dParamScale = 1.0;
    LockStitchRequest m_lock;
    TieInRecord m_tieIn = {};
    TieOffRecord m_tieOff = {};
    int m_nOwnership = 1;
    int m_bCompensate = 0;
    double m_dCompensation = 0.0;
    CStitchFill* m_pStitchObject = nullptr;
    int m_nSetupCount = 0;
    char m_szError[kErrorTextSize] = {};
    UnitRegion* m_pUnits = nullptr;
    int m_nUnitBuild = 0;
    int m_nUnitCount = 0;
    int m_nComponentCount = 0;
    ComponentRoute* m_pComponents = nullptr;
    ScanLine* m_pRows = nullptr;
    int m_nRowCount = 0;
    int m_nRowIndexOffset = 0;
    int m_nCrossingFlag = 0;
    int m_nNestMode = 0;
    int m_nCleared1 = 0;
    int m_nCleared2 = 0;
    int m_nNestOffset = 0;
    int m_nUnderlayKind = 0;
    int m_nOutlineCount = 0;
    // The motif fill keeps the end unit in the start's component and its
    // own split rule for long stitches (-1: the program-wide options).
    int m_bMoveEndUnit = 1;
    int m_nSplitModeOverride = -1;
    double m_dSplitCoefficientOverride = 0.0;
    // Walk state: the unit being filled, the scan-line indices of its first
    // and last row, the row direction (1: rows run from side B to side A)
    // and the last row laid (direction and crossings, -1 none).
    int m_nCurUnit = -1;
    int m_nFirstLevel = -1;
    int m_nLastLevel = -1;
    int m_nRowDir = 0;
    int m_nLastRowDir = -1;
    int m_nLastRowA = -1;
    int m_nLastRowB = -1;
    double m_dRowSpacing = 0.0;
    int m_bRowsFromBottom = 0;
    int m_bRotated = 0;
    double m_dAngle = 0.0;
    int m_nRefY = 0;
    int m_nTravelInset = 1;
    int m_nUnderlayMode = 0;
    int m_nUnderlayStep = 0;
    int m_nUnderlayInset = 0;
    double m_dUnderlayRowSpacing = 0.0;
    int m_nRowMode = 0;
    int m_bTraceContours = 0;
    int m_nPatternKind = 0;
    int m_nBorderType = 0;
    double m_dMinStep = 0.0;
    double m_dMaxStep = 0.0;
    TextureRecord m_texture;
    PatternGrid m_pattern;

protected:
    // Output and tie records turned back from the row frame.
    virtual void TurnOutputBack();
    // One unit's rows: the fill's walk step or the nested engines' one.
    int FillUnit(const UnitStep& step, bool nested, bool extraRows);

private:
    // The border passes share one walk; mode 0 signed, 1 absolute
    // comparisons, 2 joined turns.
    int FinishRows(const EnginePoint* points, EnginePoint* out, int count, int borderType, int mode);
    void TakeFailure(int code);
    void RunUnderlay(int mode);
    int RunUnderlayPass(UnderlayWalk& walk, ComponentRoute& route, const UnderlayPass& pass);
    static void TakeTieIn(UnderlayWalk& walk, const TieInRecord& record, int laid);
    RunEngineParams EdgeRunRequest() const;
    int m_bExtraRows = 1;
    void RowsBetween(int unit, int from, int to, bool nested);
    void RowsInside(int unit, int fromSide, bool nested);
    // Rows k strictly between kFrom and kTo of the unit, on laid levels only.
    void EmitLevelRowRange(int unit, int kFrom, int kTo);
    void ReleasePatterns();
    bool TakeTexture(int listPosition, TextureRecord& texture);
    CObject* PatternAt(int listPosition) const;
    int BuildVectorPatternGrid(PatternGrid& grid, const CObject* pattern);
    // Adds a scan-line record in the temporary area (ascending creation).
    // Near and far ends of the row holding the crossing and of the row beside
    // it inside the unit (further along the sides when asked).
    void TieRows(int unit, int crossing, int further, POINT* four) const;
    void RecordTie(int unit, const ComponentRoute& route, int flag, bool tieIn);
    void PushScanLine(int level, BYTE isRow);
    void FinishScanLines(ScanLine* firstPushed);
    void AddEdgeLevels(int lastLevel, int rowLevel, int& pairIndex);
    // Level index of the crossings: indices ordered by level, then by index.
    void BuildLevelIndex();
    void BuildLevelRanks();
    int* m_pLevelIndex = nullptr;
    int* m_pLevelRanks = nullptr;
    int m_nLevelIndexCount = 0;

    EngineArena m_arena;
};

// The engine's own helpers of angles, interpolation and line crossings.
namespace regionfill {
// Polar angle of an integer direction, y as passed, in [0, 2 pi); −2 pi for (0, 0).
double GetDirectionAngle(int dx, int dy);
// Direction from the first point to the second, y counted upward.
double AngleOfSegment(int x1, int y1, int x2, int y2);
// The sweep around (cx, cy) from the first point to the second (or back), in [0, 2 pi).
double AngleBetween(int x1, int y1, int x2, int y2, int cx, int cy, int counterClockwise);
POINT LerpPoint(int x1, int y1, int x2, int y2, double t);
// Code 1 and the crossing of the line through (a, b)–(c, d) with the line
// through (e, f)–(g, h); any other code and a unit direction instead.
int IntersectLines(int a, int b, int c, int d, int e, int f, int g, int h, double& x, double& y, int& ok);
// Rotates about (0, 0), rounding each coordinate.
void RotatePoint(int& x, int& y, double angle);
void RotatePoints(EnginePoint* points, int n, double angle);
// Rows of a spacing: trunc(S × 10) / 10, at least 0.1 engine unit.
double RowStepOf(double spacing);
}  // namespace regionfill
