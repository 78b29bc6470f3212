// Underlays of a region fill: before the top rows of each route, further
// engines nested in the free part of this engine's arena lay rows at other
// angles (grid, wrap) or a run along the contours (edge) over the same
// route; their points become travel points of this engine's output. The
// tie-in is handed from the first underlay pass that lays one to the fill.
#include <algorithm>
#include <climits>
#include <cstring>

#include "engines/regionfill.h"

namespace {

constexpr int kIgnoredContour = -1000;
constexpr int kNestedWalk = 2;
constexpr int kNoBorder = -1;

enum PassKind : int { kPassRows = 1, kPassEdge = 2, kPassWrap = 3 };

enum UnderlayMode : int { kGrid = 1, kEdge = 2, kWrap = 3, kWrapEdge = 4, kGridEdge = 5 };

// Where a pass starts and ends.
enum PassPoint : int {
    kRouteStart,  // the route's start point
    kEntry,       // its entry crossing (the route's start while the output is empty or the tie-in pending)
    kExit,        // its exit crossing
    kLastPoint,   // the last output point (the route's start while the output is empty)
};

// How a pass treats the tie-in request.
enum PassLock : int {
    kLockNone,     // carries none
    kLockPending,  // carries the request while pending and takes the tie-in it lays
    kLockKeep,     // keeps the previous pass's request, takes the tie-in it lays
};

}  // namespace

struct CRegionFillEngine::UnderlayPass {
    int kind;
    int dx, dy;  // direction line (0, 0)-(dx, dy) in this engine's row frame
    int start, end;  // PassPoint
    int lock;        // PassLock
};

namespace {

using Pass = CRegionFillEngine::UnderlayPass;
constexpr Pass kGridA = {kPassRows, 1, -1, kRouteStart, kExit, kLockPending};
constexpr Pass kGridB = {kPassRows, 1, 1, kLastPoint, kEntry, kLockNone};
constexpr Pass kEdgeA = {kPassEdge, 0, 0, kRouteStart, kEntry, kLockPending};
constexpr Pass kWrapA = {kPassWrap, 0, -1, kRouteStart, kEntry, kLockPending};
constexpr Pass kWrapB = {kPassWrap, 0, -1, kEntry, kEntry, kLockKeep};
constexpr Pass kGridEdgeB = {kPassRows, 1, -1, kEntry, kExit, kLockKeep};

}  // namespace

// The state of one underlay walk: the nested engine, the crossings it reads
// and the tie-in hand-over.
struct CRegionFillEngine::UnderlayWalk {
    CRegionFillEngine nested;
    EnginePoint* crossings = nullptr;
    LockStitchRequest saved;
    LockStitchRequest tieInRequest;  // the saved request without its tie-off
    LockStitchRequest passLock;      // the request of the last pass
    int state = 0;                   // 0 pending (or none asked), > 0 taken, -1 given up
    TieInRecord taken = {};

    bool Pending() const { return tieInRequest.tieInType != 0 && state == 0; }
};

FillContour* CRegionFillEngine::BuildRouteContours(const ComponentRoute& route, int& count) {
    count = m_nContourCount;
    auto* records = static_cast<FillContour*>(AllocTemp(static_cast<std::uint32_t>(count), sizeof(FillContour)));
    for (int c = 0; c < count; ++c) {
        records[c] = FillContour{};
        records[c].count = m_pContourStarts[c + 1] - m_pContourStarts[c];
        records[c].closed = 1;
        records[c].kind = kIgnoredContour;
    }
    for (int i = 0; i < route.unitCount; ++i) {
        const UnitRegion& u = m_pUnits[MapIndex(route.units, i)];
        for (int crossing : {u.a0, u.b0}) {
            const int c = ContourOf(m_pCrossings[crossing]);
            if (c >= 0 && c < count) records[c].kind = kFillOutline;
        }
    }
    return records;
}

void CRegionFillEngine::TakeTieIn(UnderlayWalk& walk, const TieInRecord& record, int laid) {
    if (!walk.Pending()) return;
    walk.state = laid && record.done ? record.done : -1;
    if (walk.state > 0) walk.taken = record;
}

int CRegionFillEngine::RunUnderlayPass(UnderlayWalk& walk, ComponentRoute& route, const Pass& pass) {
    const bool empty = !m_pOutPoints || m_nOutUsed <= 0;
    auto pointOf = [&](int which) -> POINT {
        switch (which) {
        case kEntry: return empty || walk.Pending() ? route.start : route.entryCrossing;
        case kExit: return route.exitCrossing;
        case kLastPoint:
            return empty ? route.start : POINT{m_pOutPoints[m_nOutUsed - 1].x, m_pOutPoints[m_nOutUsed - 1].y};
        default: return route.start;
        }
    };
    FillRegionParams record;
    record.rowSpacing = m_dUnderlayRowSpacing;
    record.start = pass.start == kEntry || pass.start == kLastPoint ? pointOf(pass.start) : route.start;
    // The end is the crossing itself: the entry rule above only moves starts.
    record.end = pass.end == kExit ? route.exitCrossing : route.entryCrossing;
    record.direction[2] = pass.dx;
    record.direction[3] = pass.dy;
    record.minStep = m_dMinStep;
    record.maxStep = m_dMaxStep;
    record.borderType = kNoBorder;
    record.travelInset = m_nUnderlayInset;
    record.travelStep = m_nTravelStep;
    record.underlayRowSpacing = m_dUnderlayRowSpacing;
    record.underlayStep = m_nUnderlayStep;
    record.underlayInset = m_nUnderlayInset;
    if (pass.lock == kLockPending) walk.passLock = walk.Pending() ? walk.tieInRequest : LockStitchRequest{0, 0};
    if (pass.lock == kLockNone) walk.passLock = LockStitchRequest{0, 0};
    record.lock = walk.passLock;

    char* tempTop = GetTempTop();
    int contourCount = 0;
    FillContour* contours = BuildRouteContours(route, contourCount);
    CRegionFillEngine& nested = walk.nested;
    const std::size_t free = GetFreeSize();
    nested.Setup(walk.crossings, contours, contourCount, &record, GetTop(),
                 static_cast<int>(std::min<std::size_t>(free, INT_MAX)));
    nested.m_nUnderlayKind = pass.kind;
    nested.m_nNestMode = kNestedWalk;
    nested.m_nNestOffset = m_nUnderlayInset + m_nNestOffset;
    nested.m_tieIn = {};
    nested.m_tieOff = {};
    int count = 0;
    const EnginePoint* points = nested.Run(count);
    SetTempTop(tempTop);
    if (!points || count <= 0) return 0;
    // The nested output lies at this engine's low top already; it becomes
    // the next points of the output.
    auto* to = static_cast<EnginePoint*>(GetTop());
    if (to != points) std::memmove(to, points, static_cast<std::size_t>(count) * sizeof(EnginePoint));
    Alloc(static_cast<std::uint32_t>(count), sizeof(EnginePoint));
    if (!m_pOutPoints) m_pOutPoints = to;
    m_nOutUsed += count;
    return count;
}

void CRegionFillEngine::RunUnderlay(int mode) {
    UnderlayWalk walk;
    walk.saved = m_lock;
    walk.tieInRequest = m_lock;
    walk.tieInRequest.tieOffType = 0;
    m_lock.tieOffType = 0;
    m_lock.tieInType = 0;
    char* tempTop = GetTempTop();
    walk.crossings =
        static_cast<EnginePoint*>(AllocTemp(static_cast<std::uint32_t>(m_nCrossingCount), sizeof(EnginePoint)));
    for (int i = 0; i < m_nCrossingCount; ++i) {
        walk.crossings[i] = m_pCrossings[i];
        walk.crossings[i].pad = 0;
    }
    const bool edgeFirst = mode == kEdge || mode == kWrapEdge || mode == kGridEdge;
    for (int r = 0; r < m_nComponentCount; ++r) {
        ComponentRoute& route = m_pComponents[r];
        bool moveStart = true;
        if (mode == kGrid || mode == kWrap) {
            const int laid = RunUnderlayPass(walk, route, mode == kGrid ? kGridA : kWrapA);
            TakeTieIn(walk, walk.nested.m_tieIn, laid);
            if (mode == kGrid) RunUnderlayPass(walk, route, kGridB);
        } else if (edgeFirst) {
            RunUnderlayPass(walk, route, kEdgeA);
            // The edge run lays no tie-in: while one is pending the top rows
            // (edge) or the next pass lay it.
            if (walk.Pending()) {
                m_lock = walk.tieInRequest;
                moveStart = mode != kEdge;
            } else {
                m_lock.tieOffType = 0;
                m_lock.tieInType = 0;
            }
            if (mode != kEdge) {
                const int laid = RunUnderlayPass(walk, route, mode == kWrapEdge ? kWrapB : kGridEdgeB);
                TakeTieIn(walk, walk.nested.m_tieIn, laid);
                if (mode == kGridEdge) RunUnderlayPass(walk, route, kGridB);
            }
        }
        if (moveStart && m_pOutPoints && m_nOutUsed > 0) route.start = route.entryCrossing;
        if (r == m_nComponentCount - 1 && walk.saved.tieOffType != 0) m_lock.tieOffType = walk.saved.tieOffType;
        WalkComponent(route, r == 0);
        if (mode == kEdge) TakeTieIn(walk, m_tieIn, 1);
    }
    if (walk.tieInRequest.tieInType != 0 && walk.state > 0) {
        m_lock.tieInType = walk.saved.tieInType;
        m_tieIn = walk.taken;
    }
    SetTempTop(tempTop);
}

void CRegionFillEngine::UnderlayGrid() { RunUnderlay(kGrid); }
void CRegionFillEngine::UnderlayEdge() { RunUnderlay(kEdge); }
void CRegionFillEngine::UnderlayWrap() { RunUnderlay(kWrap); }
void CRegionFillEngine::UnderlayWrapEdge() { RunUnderlay(kWrapEdge); }
void CRegionFillEngine::UnderlayGridEdge() { RunUnderlay(kGridEdge); }
