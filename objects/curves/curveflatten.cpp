// Flattening and measurement of curves: the node range is copied into the
// high end of the scratch buffer and the polyline engine expands it at the
// buffer's start, so the result stays there after the copy is dropped.
#include <algorithm>
#include <cstdint>

#include "foundation/settings.h"
#include "foundation/viewmapping.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/polyline_engine.h"
#include "objects/curves/curve.h"
#include "objects/curves/curvebuffer.h"
#include "objects/curves/polyline.h"

namespace {
// Lower limit for tolerances supplied by callers: 0 or a negative value becomes 0.00001 before it
// reaches the engine.
constexpr double kMinTolerance = 0.00001;
// Tolerance of conversions and lassos (design units).
constexpr double kConversionTolerance = 1.0;

double ClampTolerance(double t) { return std::max(t, kMinTolerance); }

// The nodes first..last copied to the top of the buffer (mapped when asked);
// the room below them is left for the engine. Null when they do not fit.
struct NodeCopy {
    // Points into the buffer passed to CopyNodesToTop and owns nothing, so it is valid just as
    // long as that buffer.
    EnginePoint* points = nullptr;
    int count = 0;
    // Bytes free between the buffer's start and the copy; the engine is given this size so that
    // its output has a limit.
    int roomBelow = 0;
};

NodeCopy CopyNodesToTop(const CCurveNodeList& list, POSITION first, POSITION last, void* buffer, int size,
                        const ViewMapping* mapping, BOOL withScroll, POINT offset) {
    NodeCopy out;
    std::int64_t n = 0;
    // A first pass counts the nodes, last included, since the start of the copy depends on their
    // number. If last is never met, the range runs to the tail.
    for (POSITION pos = first; pos;) {
        const POSITION here = pos;
        list.GetNext(pos);
        ++n;
        if (here == last) break;
    }
    const std::int64_t bytes = n * static_cast<std::int64_t>(sizeof(EnginePoint));
    // The copy must be strictly smaller than the buffer; otherwise points stays null, which
    // callers treat as failure.
    if (n == 0 || bytes >= size) return out;
    // Rounds the start down to a multiple of 8. With a size of 1000 and 100 bytes of nodes, 900
    // becomes 896, leaving 896 bytes below and 4 unused at the top.
    const std::int64_t start = (static_cast<std::int64_t>(size) - bytes) & ~static_cast<std::int64_t>(7);
    auto* pts = reinterpret_cast<EnginePoint*>(static_cast<char*>(buffer) + start);
    int i = 0;
    for (POSITION pos = first; pos;) {
        const POSITION here = pos;
        EnginePoint p = list.GetNext(pos);
        // The offset is added before the mapping, so it is in document units, not client units.
        p.x += offset.x;
        p.y += offset.y;
        if (mapping) {
            POINT w{p.x, p.y};
            MapDocToClientEx(w, withScroll != 0, *mapping);
            p.x = w.x;
            p.y = w.y;
        }
        pts[i++] = p;
        if (here == last) break;
    }
    out.points = pts;
    out.count = i;
    out.roomBelow = static_cast<int>(start);
    return out;
}
}  // namespace

CurvePoint* CurveNodesToPoints(const CCurveNodeList* list, POSITION first, POSITION last, double tolerance,
                               BOOL closed, int* count, void* buffer, int size, const ViewMapping* mapping,
                               BOOL withScroll, POINT offset) {
    // Zeroed before any check, so a failed call leaves a count of 0 beside the null result.
    if (count) *count = 0;
    if (!list || list->IsEmpty() || !first) return nullptr;
    CurveWorkBuffer wb(buffer, size);
    if (!wb.Ok()) return nullptr;
    // The work goes in two steps: the nodes are parked at the top, then the engine expands them
    // from the bottom. The result lies in the work buffer and is not the caller's to free; it must
    // be used or copied before the same memory is filled again.
    const NodeCopy copy = CopyNodesToTop(*list, first, last, wb.Data(), wb.Size(), mapping, withScroll, offset);
    if (!copy.points) return nullptr;
    CPolylineEngine engine;
    engine.m_dTolerance = ClampTolerance(tolerance);
    int n = 0;
    GridPoint* out = engine.ExpandCurves(copy.points, copy.count, wb.Data(), copy.roomBelow, closed ? 1 : 0, n);
    if (!out || n <= 0) return nullptr;
    if (count) *count = n;
    return out;
}

EnginePoint* CurveNodesToPointsEx(const CCurveNodeList* list, POSITION first, POSITION last, double tolerance,
                                  BOOL closed, int* count, void* buffer, int size, const ViewMapping* mapping,
                                  BOOL withScroll) {
    if (count) *count = 0;
    if (!list || list->IsEmpty() || !first) return nullptr;
    CurveWorkBuffer wb(buffer, size);
    if (!wb.Ok()) return nullptr;
    const NodeCopy copy = CopyNodesToTop(*list, first, last, wb.Data(), wb.Size(), mapping, withScroll, {0, 0});
    if (!copy.points) return nullptr;
    CPolylineEngine engine;
    engine.m_dTolerance = ClampTolerance(tolerance);
    int n = 0;
    // Same route as CurveNodesToPoints, but the output stays in EnginePoint form, which
    // CurveNodesLength needs to tell arcs from straight lines.
    EnginePoint* out =
        engine.ExpandCurvesEx(copy.points, copy.count, wb.Data(), copy.roomBelow, closed ? 1 : 0, n);
    if (!out || n <= 0) return nullptr;
    if (count) *count = n;
    return out;
}

const CurvePoint* CCurve::Flatten(int* count, double tolerance) {
    return CurveNodesToPoints(&m_nodes, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition(), tolerance, m_bClosed,
                              count, nullptr, 0, nullptr, FALSE);
}

RECT CCurve::RecalcGeometry(BOOL resetHandle, void* buffer, int size) {
    // On every failure the stored bounds are returned unchanged.
    if (m_nodes.IsEmpty()) return m_header.bounds;
    CurveWorkBuffer wb(buffer, size);
    if (!wb.Ok()) return m_header.bounds;
    const NodeCopy copy = CopyNodesToTop(m_nodes, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition(), wb.Data(),
                                         wb.Size(), nullptr, FALSE, {0, 0});
    if (!copy.points) return m_header.bounds;
    CPolylineEngine engine;
    // A fixed tolerance is used here, so the bounds do not depend on the curve's own m_CurveTol.
    engine.m_dTolerance = kConversionTolerance;
    RECT r{0, 0, 0, 0};
    // The header is written only once the engine has succeeded.
    if (!engine.GetOutlineBounds(copy.points, copy.count, wb.Data(), copy.roomBelow, 0, r)) return m_header.bounds;
    m_header.bounds = r;
    GetRectCenter(m_header.centreX, m_header.centreY, r);
    if (resetHandle) {
        // The sum is formed in 64 bits: edges at 2000000000 and 2100000000 add up to more than an
        // int holds, yet the centre 2050000000 fits.
        m_header.refX = static_cast<int>((static_cast<long long>(r.left) + r.right) / 2);
        m_header.refY = static_cast<int>((static_cast<long long>(r.top) + r.bottom) / 2);
    }
    return m_header.bounds;
}

int CCurve::InvalidateBounds(BOOL emptyOnly) {
    // Emptying touches the rectangle alone, while the other branch also updates the centre and
    // resets the reference point.
    if (emptyOnly) m_header.bounds = RECT{0, 0, 0, 0};
    else RecalcGeometry(TRUE);
    return 1;
}

double CCurve::GetLength() { return CurveNodesLength(&m_nodes, m_CurveTol, m_bClosed, nullptr, 0); }

double CurveNodesLength(const CCurveNodeList* nodes, double tolerance, BOOL closed, void* buffer, int size) {
    int n = 0;
    // nodes must not be null, because its ends are read before the called function can check it.
    const EnginePoint* p = CurveNodesToPointsEx(nodes, nodes->GetHeadPosition(), nodes->GetTailPosition(), tolerance,
                                                closed, &n, buffer, size, nullptr, FALSE);
    if (!p || n < 2) return 0.0;
    CPolylineEngine walker;
    double length = 0.0;
    int i = 0;
    while (i < n - 1) {
        int end = i;
        const int kind = walker.NextSegmentKind(p, n, i, end);
        // A step that does not move forward ends the walk, as the loop would otherwise never
        // finish.
        if (kind == kNoSegment || end <= i) break;
        if (kind == 0) {
            length += PointToPointDistance(p[i].x, p[i].y, p[end].x, p[end].y);
        } else if (kind == 2 && end < n) {
            // An arc takes three points with its middle right after the start: for i = 1 and end =
            // 3 the middle is point 2.
            length += ArcLength3(POINT{p[i].x, p[i].y}, POINT{p[i + 1].x, p[i + 1].y}, POINT{p[end].x, p[end].y});
        }
        // The end point of one segment is the start of the next.
        i = end;
    }
    return length;
}

int CCurve::ToPolyLine(CPolyLine* target) {
    if (!target || m_nodes.IsEmpty()) return 0;
    int n = 0;
    const CurvePoint* p = CurveNodesToPoints(&m_nodes, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition(),
                                             kConversionTolerance, m_bClosed, &n, nullptr, 0, nullptr, FALSE);
    if (!p || n < 1) return 0;
    // Points are appended, so nodes the target already holds stay in front of them.
    for (int i = 0; i < n; ++i) target->m_nodes.AddTail(CurveNode(p[i].x, p[i].y, 0, 0));
    target->ResetNodes();
    if (m_bClosed) target->Close(nullptr);
    return 1;
}

// Copies the raw nodes, control points included, without flattening. The memory comes from the
// arena, so the caller does not free it separately. The closed flag is reported even when null is
// returned.
EnginePoint* CCurve::GetPoints(CMemArena* arena, int* count, BOOL* closed) const {
    if (count) *count = 0;
    if (closed) *closed = m_bClosed;
    if (!arena || m_nodes.IsEmpty()) return nullptr;
    auto* pts = static_cast<EnginePoint*>(arena->Alloc(static_cast<std::size_t>(m_nodes.GetCount()), sizeof(EnginePoint)));
    int i = 0;
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) pts[i++] = m_nodes.GetNext(pos);
    if (count) *count = i;
    return pts;
}

// Compares every pair of flattened points, so the answer is a pair of outline points and not a
// place between two of them. The work grows with the product of both counts.
int CCurve::GetNearestPoints(const CCurve* other, POINT* onThis, POINT* onOther) {
    if (!other || m_nodes.IsEmpty() || other->m_nodes.IsEmpty()) return 0;
    CurveWorkBuffer wb;
    if (!wb.Ok()) return 0;
    // The first outline is flattened into the lower half, the second above it.
    const int half = wb.Size() / 2 & ~7;
    // Both results must exist at once, so each call gets its own part of the buffer. A size of
    // 1004 gives a lower part of 496 bytes, a multiple of 8, and an upper part of 508.
    char* base = static_cast<char*>(wb.Data());
    int na = 0;
    int nb = 0;
    const CurvePoint* a = CurveNodesToPoints(&m_nodes, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition(),
                                             m_CurveTol, m_bClosed, &na, base, half, nullptr, FALSE);
    const CurvePoint* b =
        CurveNodesToPoints(&other->m_nodes, other->m_nodes.GetHeadPosition(), other->m_nodes.GetTailPosition(),
                           m_CurveTol, other->m_bClosed, &nb, base + half, wb.Size() - half, nullptr, FALSE);
    if (!a || !b) return 0;
    double best = -1.0;
    for (int i = 0; i < na; ++i) {
        for (int j = 0; j < nb; ++j) {
            const double d = PointToPointDistance(a[i].x, a[i].y, b[j].x, b[j].y);
            // A negative best means no pair yet; among equal distances the first pair found is
            // kept.
            if (best >= 0.0 && d >= best) continue;
            best = d;
            if (onThis) *onThis = POINT{a[i].x, a[i].y};
            if (onOther) *onOther = POINT{b[j].x, b[j].y};
        }
    }
    return 1;
}

int CCurve::GetPointDistance(int x, int y, double tolerance, double* minDistance, double* maxDistance) {
    int n = 0;
    const CurvePoint* p = CurveNodesToPoints(&m_nodes, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition(),
                                             tolerance, m_bClosed, &n, nullptr, 0, nullptr, FALSE);
    if (!p || n < 1) return 0;
    double lo = -1.0;
    double hi = 0.0;
    const POINT q{x, y};
    for (int i = 0; i < n; ++i) {
        const POINT a{p[i].x, p[i].y};
        // The last point forms a segment of zero length with itself, so an outline of a single
        // point still yields a distance.
        const POINT b = i + 1 < n ? POINT{p[i + 1].x, p[i + 1].y} : a;
        double nearD = 0.0;
        double farD = 0.0;
        POINT nearP{};
        POINT farP{};
        PointToSegmentDistance(q, a, b, nearD, farD, nearP, farP);
        // A negative lo marks that no segment has been measured yet; a real distance replaces it
        // on the first pass.
        if (lo < 0.0 || nearD < lo) lo = nearD;
        hi = std::max(hi, farD);
    }
    if (minDistance) *minDistance = lo;
    if (maxDistance) *maxDistance = hi;
    return 1;
}

BOOL CCurve::HitOutline(int x, int y, HitTolerance* tolerance) {
    if (!tolerance || m_nodes.IsEmpty()) return FALSE;
    CurveWorkBuffer wb;
    if (!wb.Ok()) return FALSE;
    // The nodes go to the engine unflattened, with the space below them as its working room. A
    // closed curve repeats its first node, so its closing segment is already in the copy.
    const NodeCopy copy = CopyNodesToTop(m_nodes, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition(), wb.Data(),
                                         wb.Size(), nullptr, FALSE, {0, 0});
    if (!copy.points) return FALSE;
    CPolylineEngine engine;
    engine.m_dTolerance = ClampTolerance(tolerance->curveTolerance);
    return engine.HitTest(copy.points, copy.count, x, y, *tolerance, wb.Data(), copy.roomBelow) ? TRUE : FALSE;
}
