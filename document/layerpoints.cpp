// The layer's needle-point picking: the guard, the test of the layer's own
// rectangle and the walk over its objects.
#include <cmath>

#include "document/layer.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "geometry/distrange.h"
#include "objects/objectdispatch.h"
#include "objects/objectstitches.h"
#include "objects/polyline.h"
#include "stitch/needlepoint.h"
#include "view/drawcontext.h"

namespace {

constexpr int kTestOnly = -1;
constexpr int kSelectOne = 0;
constexpr int kRectFirst = 2;  // with -1, the request modes that test the layer's rectangle first

bool Nearest(const PointPickRequest& r) { return r.searchMode == 2 || r.searchMode == 3; }
bool HasBest(const PointPickRequest& r) { return r.nearestIndex >= 0 && r.nearestDistance >= 0.0; }
bool Tiny(const RECT& r) { return r.right - r.left < 1 && r.bottom - r.top < 1; }

}  // namespace

int CLayer::PickPointAtPoint(int x, int y, int add, int mode, ObjectPath& path, ObjectCriteria* filter,
                             PointPickRequest& request) {
    if (!IsVisibleAndEditable()) {
        if (Nearest(request)) request.runningCount += CountPoints();
        return 0;
    }
    if (m_objects.IsEmpty()) return 0;
    if (mode == kTestOnly || mode == kRectFirst) {
        const RECT& r = m_header.bounds;
        const POINT p{x, y};
        if (!Nearest(request) || !HasBest(request)) {
            if (!Nearest(request)) {
                if (Tiny(r)) return 0;
                const int grow = RoundToNearest(request.searchMode == 0 ? request.boxHalfSize0 : request.boxHalfSize1);
                RECT widened = r;
                InflateRect(&widened, grow, grow);
                if (!PtInRect(&widened, p)) return 0;
            }
        } else {
            bool passOver = Tiny(r);
            if (!passOver && !PtInRect(&r, p)) {
                double nearDist = 0.0, farDist = 0.0;
                POINT a, b, c, d;
                SegmentDistanceRange(p, p, POINT{r.left, r.top}, POINT{r.right, r.bottom}, nearDist, farDist, a, b,
                                     c, d);
                passOver = nearDist >= request.nearestDistance;
            }
            if (passOver) {
                request.runningCount += CountPoints();
                return 0;
            }
        }
    }
    int hits = 0;
    bool clearing = false;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* obj = m_objects.GetNext(pos);
        if (clearing) {
            ClearGroupOrStitchPickedPoints(obj);
            continue;
        }
        if (!HitTestObjectStitches(obj, x, y, add, mode, path, filter, request)) continue;
        path.objectPos = at;
        if (mode == kTestOnly) return 1;
        if (!add) return 1;
        if (mode == kSelectOne) clearing = true;
        ++hits;
    }
    return hits;
}

int CLayer::SelectPointsInRect(const RECT& rect, int add, ObjectCriteria* filter) {
    if (!IsOpen()) return 0;
    if (!RectsIntersectOr(rect, m_header.bounds, 1)) {
        if (!add) CountSelectedPointsDeselecting();
        return 0;
    }
    int n = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        n += SelectObjectStitchesInRect(m_objects.GetNext(pos), rect, add ? 1 : 0, filter);
    return n;
}

int CLayer::SelectPointsInRegion(CPolyLine& region, HitTestInfo& regionData, int add, ObjectCriteria* filter) {
    if (!IsOpen()) return 0;
    if (!RectsIntersect(region.m_header.bounds, m_header.bounds)) {
        if (!add) CountSelectedPointsDeselecting();
        return 0;
    }
    int n = 0;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        n += SelectObjectStitchesInLasso(m_objects.GetNext(pos), region, regionData, add ? 1 : 0, filter);
    return n;
}

int CLayer::PathToFirstPoint(ObjectPath& path) const {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* obj = m_objects.GetNext(pos);
        const int depth = path.count;
        if (AppendGroupOrStitchFirstPath(obj, path)) {
            path.objectPos = at;
            return 1;
        }
        path.count = depth;
    }
    return 0;
}
