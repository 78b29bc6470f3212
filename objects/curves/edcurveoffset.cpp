// The offset computation of the offset curve: the source flattened into line
// points and three-point arcs, every segment moved sideways, consecutive
// moved segments joined and spliced, loops of the offset cut out, and the
// result written into a result curve's node list. Everything lives in an
// arena over the work buffer; its jump is the only error path.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/memarena.h"
#include "foundation/settings.h"
#include "geometry/angles.h"
#include "geometry/crossingblockboxes.h"
#include "objects/curves/curvebuffer.h"
#include "objects/curves/edcurve.h"

namespace {

// The most points one join writes.
constexpr int kMaxJoinPoints = 7;
// Jump code of a pair that no join serves: the side fails like an overflow.
constexpr int kGeometryJump = 3;
constexpr BYTE kKeepLoop = 4;
// Join states read by the splicing.
constexpr int kArcLineCollapse = 41;
constexpr int kArcLinePoint = 42;
// A closed source keeps this many leading points out of the loop pass.
constexpr int kClosedLoopSkip = 3;
constexpr int kClosedLoopMinimum = 10;
// How far past the current segment the source is searched for a crossing.
constexpr int kSourceLoopReach = 10;

bool Fits(int kind, int start, int n) { return (kind == 0 && start + 1 < n) || (kind == 2 && start + 2 < n); }

// Moves the c points written at out[k] down: from their point `from` on, to
// out[k - drop]; the new count. Never reaches before the start.
int Splice(EnginePoint* out, int k, int c, int from, int drop) {
    int dest = k - drop;
    if (dest < 0) {
        dest = 0;
        from = 0;
    }
    const int moved = std::max(c - from, 0);
    if (moved > 0) std::memmove(out + dest, out + k + from, static_cast<std::size_t>(moved) * sizeof(EnginePoint));
    return dest + moved;
}

// Arcs whose three points make no circle become two line segments.
void StraightenFlatArcs(EnginePoint* p, int n) {
    for (int i = 1; i + 1 < n; ++i) {
        if (p[i].code != kPointArcMiddle) continue;
        double cx = 0.0, cy = 0.0, r = 0.0;
        if (SolveArc3(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, cx, cy, r) != 1)
            p[i].code = kPointLine;
    }
}

// The source flattened at the display tolerance, committed at the low top.
const EnginePoint* FlattenSource(const CCurveNodeList& list, BOOL closed, CMemArena& arena, int& n) {
    n = 0;
    if (list.IsEmpty()) throw CMemArenaJump(kGeometryJump);
    const int room = static_cast<int>(std::min<std::size_t>(arena.GetFreeSize(), 0x7fffffff));
    EnginePoint* p = CurveNodesToPointsEx(&list, list.GetHeadPosition(), list.GetTailPosition(), m_nCurveDispTol,
                                          closed, &n, arena.GetTop(), room, nullptr, FALSE);
    if (!p || n <= 0) throw CMemArenaJump(kGeometryJump);
    arena.Alloc(static_cast<std::size_t>(n), sizeof(EnginePoint));
    arena.ResetTemp();
    return p;
}

// The line-line join through the given engine: a run's own engine keeps
// what one corner measured for the next.
int LineLineJoin(CPolylineEngine& engine, const EnginePoint* three, EnginePoint* out, double width, int side) {
    const int n = engine.CornerLineLine(three, out, width, side);
    if (n != 0) return n;
    // A width exactly at a segment's limit reaches past it.
    return engine.CornerLineLine(three, out, width * (1.0 + 1e-12), side);
}

}  // namespace

// One side's walk over the flattened source: joins, splices and loop cuts
// into an output that grows at the arena's low top.
class EdCurveOffsetRun {
public:
    EdCurveOffsetRun(CEdCurve& owner, const EnginePoint* p, int n, double w, int side, CMemArena& arena)
        : m_owner(owner), m_p(p), m_n(n), m_w(w), m_side(side), m_arena(arena) {
        m_out = static_cast<EnginePoint*>(arena.Alloc(0, sizeof(EnginePoint)));
        // Room for the boxes of an output of up to kMaxJoinPoints points per
        // source point; a longer output is searched unboxed beyond that.
        const int outRoom = n * kMaxJoinPoints;
        m_boxes.Attach(m_out, outRoom,
                       static_cast<RECT*>(arena.AllocTemp(CrossingBlockBoxes::RoomFor(outRoom), sizeof(RECT))));
        // The source does not change: its boxes are made once.
        m_sourceBoxes.Attach(p, n, static_cast<RECT*>(arena.AllocTemp(CrossingBlockBoxes::RoomFor(n), sizeof(RECT))));
        m_sourceBoxes.Update(n);
        m_engine.SetCrossingBoxes(&m_boxes, &m_sourceBoxes);
    }

    // The crossing search over the first count points of pts (the output
    // after its clean-up) uses freshly made boxes.
    void BoxPoints(const EnginePoint* pts, int count) {
        m_boxes.points = pts;
        m_boxes.Invalidate(0);
        m_boxes.Update(count);
    }

    int Walk() {
        int e1 = 0;
        int k1 = m_engine.NextSegmentKind(m_p, m_n, 0, e1);
        if (!Fits(k1, 0, m_n)) return 0;
        int e2 = 0;
        int k2 = m_engine.NextSegmentKind(m_p, m_n, e1, e2);
        Reserve(kMaxJoinPoints);
        if (!Fits(k2, e1, m_n)) {
            return k1 == 0 ? m_owner.OffsetLineSegment(m_p, m_out, m_w, m_side)
                           : m_owner.OffsetArcSegment(m_p, m_out, m_w, m_side);
        }
        int state = 0;
        int k = Join(k1, k2, m_p, m_out, state);
        for (;;) {
            k1 = k2;
            e1 = e2;
            k2 = m_engine.NextSegmentKind(m_p, m_n, e1, e2);
            if (!Fits(k2, e1, m_n)) break;
            Reserve(k + kMaxJoinPoints);
            // Segment j (kind k1) ends where segment j + 1 starts.
            const int start = e1 - (k1 == 0 ? 1 : 2);
            const int c = Join(k1, k2, m_p + start, m_out + k, state);
            k = SpliceJoin(k1, k2, k, c, state);
            if (k1 == 0 && k2 == 0) k = CutLoop(k, start);
        }
        return k;
    }

    EnginePoint* Out() const { return m_out; }
    CPolylineEngine& Engine() { return m_engine; }
    // Gives back the reserved room beyond count points.
    void Commit(int count) {
        if (m_room > count) m_arena.Free(static_cast<std::size_t>(m_room - count) * sizeof(EnginePoint));
        m_room = count;
    }

private:
    void Reserve(int need) {
        if (need <= m_room) return;
        m_arena.Alloc(static_cast<std::size_t>(need - m_room), sizeof(EnginePoint));
        m_room = need;
    }

    // The join of segments of kinds k1 and k2 starting at in; the join
    // state is that of this join alone.
    int Join(int k1, int k2, const EnginePoint* in, EnginePoint* out, int& state) {
        m_owner.m_nJoinState = 0;
        int c = 0;
        if (k1 == 0 && k2 == 0) c = LineLineJoin(m_engine, in, out, m_w, m_side);
        else if (k1 == 0) c = m_owner.JoinLineArc(in, out, m_w, m_side);
        else if (k2 == 2) c = m_owner.JoinArcArc(in, out, m_w, m_side);
        else c = JoinArcLine(in, out);
        if (c <= 0) throw CMemArenaJump(kGeometryJump);
        state = m_owner.TakeJoinState();
        return c;
    }

    // Arc into line: the line-into-arc join of the reversed points on the
    // other side, reversed back.
    int JoinArcLine(const EnginePoint* in, EnginePoint* out) {
        const EnginePoint rev[4] = {in[3], in[2], in[1], in[0]};
        const int c = m_owner.JoinLineArc(rev, out, m_w, 1 - m_side);
        std::reverse(out, out + std::max(c, 0));
        if (m_owner.m_nJoinState == 31) m_owner.m_nJoinState = kArcLineCollapse;
        else if (m_owner.m_nJoinState == 32) m_owner.m_nJoinState = kArcLinePoint;
        return c;
    }

    int SpliceJoin(int k1, int k2, int k, int c, int state) {
        int from = 1, drop = 1;
        if (k1 != 0) {
            const bool shiftByOne = k2 == 2 ? (state == 10 || state == 11 || state == 12 || state == 21)
                                            : (state == kArcLineCollapse || state == kArcLinePoint);
            from = shiftByOne ? 0 : 1;
            drop = shiftByOne ? 1 : 2;
        }
        m_boxes.Invalidate(std::max(k - drop, 0));
        return Splice(m_out, k, c, from, drop);
    }

    // A crossing of the newest segment with an earlier one closes a loop: it
    // stays when the source crosses itself there, else goes when short.
    int CutLoop(int k, int sourceIndex) {
        int j = 0;
        EnginePoint x;
        // The last point is replaced by the next join: boxes that hold it
        // would be made again at once.
        m_boxes.Update(k - 1);
        if (!m_engine.FindCrossing(m_out, k - 1, j, 0, x) || j <= 0) return k;
        int ji = 0;
        EnginePoint xi;
        const int limit = std::min(sourceIndex + kSourceLoopReach, m_n - 1);
        if (m_engine.FindCrossing(m_p, limit, ji, j, xi)) {
            if (m_out[k - 2].code != kPointArcMiddle) m_out[k - 2].code = kKeepLoop;
            return k;
        }
        if (LoopLength(m_out, k - 1, j, x) >= 2.0 * m_w) return k;
        m_boxes.Invalidate(j + 1);
        m_out[j + 1] = m_out[k - 2];
        m_out[j + 2] = m_out[k - 1];
        return j + 3;
    }

    CEdCurve& m_owner;
    const EnginePoint* m_p;
    int m_n;
    double m_w;
    int m_side;
    CMemArena& m_arena;
    CPolylineEngine m_engine;
    EnginePoint* m_out = nullptr;
    int m_room = 0;
    CrossingBlockBoxes m_boxes;
    CrossingBlockBoxes m_sourceBoxes;
};

int CEdCurve::TakeJoinState() { return m_nJoinState; }

int CEdCurve::OffsetLineSegment(const EnginePoint* line, EnginePoint* out, double width, int side) {
    CPolylineEngine engine;
    return engine.OffsetLineRun(line, out, width, side);
}

int CEdCurve::OffsetArcSegment(const EnginePoint* arc, EnginePoint* out, double width, int side) {
    CPolylineEngine engine;
    return engine.OffsetArcRun(arc, out, width, side);
}

int CEdCurve::JoinLineLine(const EnginePoint* three, EnginePoint* out, double width, int side) {
    CPolylineEngine engine;
    return LineLineJoin(engine, three, out, width, side);
}

EnginePoint* CEdCurve::OffsetPolyline(const EnginePoint* points, int count, double width, int side,
                                      CMemArena& arena, int& outCount) {
    outCount = 0;
    if ((side != 0 && side != 1) || !points || count <= 0) return nullptr;
    if (width == 0.0) {
        auto* copy = static_cast<EnginePoint*>(arena.Alloc(static_cast<std::size_t>(count), sizeof(EnginePoint)));
        std::memcpy(copy, points, static_cast<std::size_t>(count) * sizeof(EnginePoint));
        outCount = count;
        return copy;
    }
    // A negative width lies on the other side of the inverted side: the
    // asked side at its magnitude.
    const double w = std::fabs(width);
    auto* in = static_cast<EnginePoint*>(arena.AllocTemp(static_cast<std::size_t>(count), sizeof(EnginePoint)));
    std::memcpy(in, points, static_cast<std::size_t>(count) * sizeof(EnginePoint));
    StraightenFlatArcs(in, count);

    EdCurveOffsetRun run(*this, in, count, w, side, arena);
    int k = run.Walk();
    EnginePoint* out = run.Out();
    if (k <= 0) {
        run.Commit(0);
        return nullptr;
    }
    RemoveRepeatedPoints(out, k, k);
    run.Engine().RemoveSpikes(out, k, k);
    const int skip = (m_bClosed && k > kClosedLoopMinimum) ? kClosedLoopSkip : 0;
    if (k - skip > 0) {
        int* links = static_cast<int*>(arena.AllocTemp(static_cast<std::size_t>(k - skip), sizeof(int)));
        int rest = 0;
        run.BoxPoints(out + skip, k - skip);
        run.Engine().RemoveLoops(out + skip, k - skip, rest, links);
        k = skip + rest;
    }
    for (int i = 0; i < k; ++i)
        if (out[i].code != kPointLine && out[i].code != kPointArcMiddle) out[i].code = kPointLine;
    run.Commit(k);
    arena.ResetTemp();
    outCount = k;
    return out;
}

bool CEdCurve::OffsetSideToList(const EnginePoint* points, int count, CCurveNodeList& target, double width, int side,
                                CMemArena& arena) {
    int n = 0;
    const EnginePoint* out = OffsetPolyline(points, count, width, side, arena, n);
    if (!out || n <= 0) {
        target.RemoveAll();
        return false;
    }
    // The existing nodes are overwritten first, so a small edit allocates
    // no list nodes.
    int i = 0;
    for (POSITION pos = target.GetHeadPosition(); pos && i < n; ++i) {
        CurveNode& node = target.GetNext(pos);
        node = CurveNode(out[i].x, out[i].y, out[i].code, 0);
    }
    for (; i < n; ++i) target.AddTail(CurveNode(out[i].x, out[i].y, out[i].code, 0));
    while (target.GetCount() > n) target.RemoveTail();
    return true;
}

bool CEdCurve::OffsetCurveToList(const CCurveNodeList& source, CCurveNodeList& target, double width, int side,
                                 CMemArena& arena) {
    try {
        int n = 0;
        const EnginePoint* pts = FlattenSource(source, m_bClosed, arena, n);
        return OffsetSideToList(pts, n, target, width, side, arena);
    } catch (const CMemArenaJump&) {
        return false;
    }
}

bool CEdCurve::Regenerate(void*, int) {
    if (m_nSideMode < kFirstSide || m_nSideMode > kBothSides) return false;
    CurveWorkBuffer wb;
    if (!wb.Ok()) return false;
    CMemArena arena;
    arena.Init(wb.Data(), static_cast<std::size_t>(wb.Size()));
    try {
        int n = 0;
        const EnginePoint* pts = FlattenSource(m_nodes, m_bClosed, arena, n);
        ArenaState afterSource;
        arena.SaveState(afterSource);
        if (UsesFirst() && !OffsetSideToList(pts, n, m_Side1.m_nodes, m_dWidth1, 0, arena))
            throw CMemArenaJump(kGeometryJump);
        arena.RestoreState(afterSource);
        if (UsesSecond() && !OffsetSideToList(pts, n, m_Side2.m_nodes, m_dWidth2, 1, arena))
            throw CMemArenaJump(kGeometryJump);
    } catch (const CMemArenaJump&) {
        m_Side1.m_nodes.RemoveAll();
        m_Side2.m_nodes.RemoveAll();
        return false;
    }
    return true;
}

bool CEdCurve::RebuildSide(int side, double width, void* buffer, int size) {
    CurveWorkBuffer wb(buffer, size);
    if (!wb.Ok()) return false;
    CMemArena arena;
    arena.Init(wb.Data(), static_cast<std::size_t>(wb.Size()));
    // The old result stays when the computation fails.
    CCurveNodeList result;
    CCurve& target = side == 0 ? m_Side1 : m_Side2;
    for (POSITION pos = target.m_nodes.GetHeadPosition(); pos;) result.AddTail(target.m_nodes.GetNext(pos));
    if (!OffsetCurveToList(m_nodes, result, width, side, arena)) return false;
    target.m_nodes.RemoveAll();
    for (POSITION pos = result.GetHeadPosition(); pos;) target.m_nodes.AddTail(result.GetNext(pos));
    return true;
}
