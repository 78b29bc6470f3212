/*
 * Answers questions about the outline of an object known only as a CObject: its bounds, its nodes,
 * its flattened points and the closest points of two outlines. Each entry point first narrows the
 * object to CCurve; for anything else the bounds come from GetObjectRect, and the others return an
 * empty list or false. Flattening runs through CPolylineEngine, either in the engine's own buffer
 * or, for two outlines at once, in the shared g_mainWorkBuffer, whose contents are then
 * overwritten.
 */
#include "objects/curves/curveservices.h"

#include <algorithm>
#include <cstdint>

#include "foundation/hittest.h"
#include "geometry/polyline_engine.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/curve.h"
#include "shell/mainframeshared.h"

namespace {
// Gives null for a null object as well as for one of another class.
const CCurve* AsPolyLine(const CObject* obj) { return dynamic_cast<const CCurve*>(obj); }

int NodeCount(const CCurve& line) { return line.GetNodeCount(); }

// The nodes as one array, for the engine.
struct NodeArray {
    explicit NodeArray(const CCurve& line) {
        points.reserve(static_cast<size_t>(line.GetNodeCount()));
        for (POSITION pos = line.m_nodes.GetHeadPosition(); pos;) points.push_back(line.m_nodes.GetNext(pos));
    }
    std::vector<EnginePoint> points;
};
// The pointer is good only while the array lives. The callers build the array inside the
// ExpandCurves call, which keeps it alive until that call returns.
const EnginePoint* Nodes(const NodeArray& a) { return a.points.data(); }
}  // namespace

bool GetOutlineObjectRect(const CObject* obj, RECT& rect) {
    if (const CCurve* line = AsPolyLine(obj)) {
        rect = line->m_header.bounds;
        return true;
    }
    return GetObjectRect(obj, rect);
}

std::vector<CurveNode> GetOutlineObjectNodes(const CObject* obj) {
    const CCurve* line = AsPolyLine(obj);
    return line ? NodeArray(*line).points : std::vector<CurveNode>();
}

bool FlattenObjectOutline(const CObject* obj, double tolerance, std::vector<POINT>& points) {
    // Cleared before any check, so a failure leaves an empty list.
    points.clear();
    const CCurve* line = AsPolyLine(obj);
    if (!line || NodeCount(*line) < 1) return false;
    CPolylineEngine engine;
    if (!engine.UseOwnBuffer()) return false;
    engine.m_dTolerance = std::max(tolerance, 0.00001);
    int n = 0;
    const GridPoint* flat =
        engine.ExpandCurves(Nodes(NodeArray(*line)), NodeCount(*line), engine.m_pWorkBuf, engine.m_nWorkBufSize, 0, n);
    if (!flat) return false;
    // Copied out because the engine is local to this function.
    points.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) points.push_back(POINT{flat[i].x, flat[i].y});
    return true;
}

bool FindClosestCurvePoints(const CObject* a, const CObject* b, POINT& onA, POINT& onB) {
    const CCurve* la = AsPolyLine(a);
    const CCurve* lb = AsPolyLine(b);
    if (!la || !lb || NodeCount(*la) < 1 || NodeCount(*lb) < 1) return false;
    if (!g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData || g_mainWorkBuffer.nSize == 0) return false;
    auto* base = static_cast<char*>(g_mainWorkBuffer.pData);
    const auto size = static_cast<int>(std::min<size_t>(g_mainWorkBuffer.nSize, INT32_MAX));
    CPolylineEngine engine;
    int na = 0;
    const GridPoint* pa = engine.ExpandCurves(Nodes(NodeArray(*la)), NodeCount(*la), base, size, 0, na);
    if (!pa || na < 1) return false;
    // The second list goes behind the first, 8-byte aligned.
    const int used = (na * static_cast<int>(sizeof(GridPoint)) + 7) & ~7;
    if (used >= size) return false;
    int nb = 0;
    const GridPoint* pb = engine.ExpandCurves(Nodes(NodeArray(*lb)), NodeCount(*lb), base + used, size - used, 0, nb);
    if (!pb || nb < 1) return false;
    // Negative means no pair yet. Squared distances order the pairs just as well without a root,
    // and the first of equal pairs wins. Only the expanded points are compared, not the stretches
    // between them.
    double best = -1.0;
    for (int i = 0; i < na; ++i) {
        for (int j = 0; j < nb; ++j) {
            const double dx = static_cast<double>(pa[i].x) - pb[j].x;
            const double dy = static_cast<double>(pa[i].y) - pb[j].y;
            const double d = dx * dx + dy * dy;
            if (best < 0 || d < best) {
                best = d;
                onA = POINT{pa[i].x, pa[i].y};
                onB = POINT{pb[j].x, pb[j].y};
            }
        }
    }
    return true;
}
