// Needle points picked and selected across a design (by point, rectangle
// and region), the measures of that selection, and the search for the
// previous, next, first and last object that passes the view's filter.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "geometry/distance.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/curves/polyline.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "view/drawcontext.h"

namespace {

bool IsNearestSearch(const PointPickRequest& request) { return request.searchMode == 2 || request.searchMode == 3; }

int LayerPointCount(const CLayer* layer) {
    int n = 0;
    for (POSITION p = layer->m_objects.GetHeadPosition(); p;) n += GetGroupOrStitchCount(layer->m_objects.GetNext(p));
    return n;
}

void ClearLayerPointSelection(const CLayer* layer) {
    for (POSITION p = layer->m_objects.GetHeadPosition(); p;)
        ClearGroupOrStitchPickedPoints(layer->m_objects.GetNext(p));
}

// Each object of the visible, editable layers; stops when fn answers true.
template <class Fn>
bool ForEachEditableObject(const CObList& layers, Fn&& fn) {
    for (POSITION lp = layers.GetHeadPosition(); lp;) {
        const CLayer* layer = static_cast<const CLayer*>(layers.GetNext(lp));
        if (!layer->IsVisibleAndEditable()) continue;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;)
            if (fn(layer->m_objects.GetNext(p))) return true;
    }
    return false;
}

// The needle-point pick of one layer. A hidden or locked layer still counts
// its points into a nearest search's running total so that point numbers
// stay those of the whole design.
int PickPointsInLayer(const CLayer* layer, int x, int y, int add, int mode, ObjectPath& path, ObjectCriteria* filter,
                      PointPickRequest& request) {
    if (!layer->IsVisibleAndEditable()) {
        if (IsNearestSearch(request)) request.runningCount += LayerPointCount(layer);
        return 0;
    }
    int count = 0;
    bool clearRest = false;
    for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
        const POSITION at = p;
        CObject* obj = layer->m_objects.GetNext(p);
        if (clearRest) {
            ClearGroupOrStitchPickedPoints(obj);
            continue;
        }
        ObjectPath probe = path;
        probe.Clear();
        const int n = HitTestObjectStitches(obj, x, y, add, mode, probe, filter, request);
        if (!n) continue;
        probe.layerPos = path.layerPos;
        probe.objectPos = at;
        path = probe;
        if (mode == -1 || !add) return 1;
        if (mode == 0) clearRest = true;
        count += n;
    }
    return count;
}

}  // namespace

int CDrawingDoc::PickStitchPoint(int x, int y, int wholeDesign, int mode, ObjectPath& path, ObjectCriteria* filter,
                                 PointPickRequest& request) {
    if (m_layers.IsEmpty()) return 0;
    if (mode < -1 || mode > 2) mode = 0;
    int result = 0;
    bool done = false;
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const POSITION layerPos = lp;
        const CLayer* layer = static_cast<const CLayer*>(m_layers.GetNext(lp));
        if (done) {
            ClearLayerPointSelection(layer);
            continue;
        }
        ObjectPath probe = path;
        probe.layerPos = layerPos;
        const int d = PickPointsInLayer(layer, x, y, wholeDesign, mode, probe, filter, request);
        if (!d) continue;
        path = probe;
        if (mode == -1) return 1;
        if (!wholeDesign) return d;
        result += d;
        if (mode == 0) done = true;
    }
    if (mode != -1) return result;
    // Nothing under the point itself: a nearest search takes the point it
    // found, by its number in the whole design.
    // The points count the running total up before they measure, so the
    // nearest one's index is already its 1-based number in the design.
    if (!IsNearestSearch(request) || request.runningCount < 0 || request.nearestDistance < 0.0 ||
        request.nearestIndex < 1)
        return 0;
    if (request.searchMode == 3 && request.nearestDistance > request.boxHalfSize0) return 0;
    ObjectPath found;
    if (!PathToStitchNumber(found, request.nearestIndex)) return 0;
    path = found;
    return 1;
}

int CDrawingDoc::SelectStitchesInRect(const RECT& rect, int mode, ObjectCriteria* filter) {
    if (m_layers.IsEmpty()) return 0;
    if (mode < 0 || mode > 2) mode = 0;
    int total = 0;
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const CLayer* layer = static_cast<const CLayer*>(m_layers.GetNext(lp));
        if (!layer->IsOpen()) continue;
        // Edges that touch count as meeting, so a layer whose objects lie on one
        // straight line (a flat rectangle) is still tested; an empty one always is.
        if (!RectsIntersectOr(rect, layer->m_header.bounds, 1)) {
            if (mode == 0) ClearLayerPointSelection(layer);
            continue;
        }
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;)
            total += SelectObjectStitchesInRect(layer->m_objects.GetNext(p), rect, mode, filter);
    }
    return total;
}

int CDrawingDoc::SelectStitchesInRegion(CPolyLine& region, HitTestInfo& switches, int mode, ObjectCriteria* filter) {
    if (m_layers.IsEmpty() || region.GetNodeCount() < 2) return 0;
    if (mode < 0 || mode > 2) mode = 0;
    int total = 0;
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const CLayer* layer = static_cast<const CLayer*>(m_layers.GetNext(lp));
        if (!layer->IsOpen()) continue;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;)
            total += SelectObjectStitchesInLasso(layer->m_objects.GetNext(p), region, switches, mode, filter);
    }
    return total;
}

void CDrawingDoc::GetSelectedStitchesRect(int n, RECT& rect) const {
    rect = {0, 0, 0, 0};
    if (m_layers.IsEmpty() || n <= 0) return;
    int first = 1;
    ForEachEditableObject(m_layers, [&](CObject* obj) {
        MeasureGroupOrStitchSelection(obj, &n, rect, &first);
        return n <= 0;
    });
}

int CDrawingDoc::HasSelectedStitchOfKind(int n, int kind, int code) const {
    for (POSITION p = m_layers.GetHeadPosition(); p && n > 0;)
        if (static_cast<const CLayer*>(m_layers.GetNext(p))->HitSelection(&n, kind, code)) return 1;
    return 0;
}

void CDrawingDoc::GetStitchSelectionExtent(int& count, RECT& rect) const {
    count = 0;
    rect = {0, 0, 0, 0};
    ForEachEditableObject(m_layers, [&](CObject* obj) {
        GetGroupOrStitchSelectionExtent(obj, &count, rect);
        return false;
    });
}

void CDrawingDoc::CollectSelectedStitches(CGroup* group, ObjectCriteria* filter) const {
    if (!group) return;
    ForEachEditableObject(m_layers, [&](CObject* obj) {
        if (filter && !IsObjectSelectable(obj, nullptr)) return false;
        CObList pieces;
        VisitGroupOrStitch(obj, [&](CStitch& stitch) {
            stitch.CopyPickedToTape(pieces, obj);
            return false;
        });
        while (!pieces.IsEmpty()) group->AddObject(pieces.RemoveHead());
        return false;
    });
}

int CDrawingDoc::FilterStitchSelection(ObjectCriteria* filter) {
    if (!filter || m_layers.IsEmpty()) return 0;
    StitchPickSettings pick;
    pick.criteria = filter;
    PickRequest request;
    request.pStitchPick = &pick;
    int removed = 0;
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const CLayer* layer = static_cast<const CLayer*>(m_layers.GetNext(lp));
        const bool editable = layer->IsVisibleAndEditable() != 0;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
            CObject* obj = layer->m_objects.GetNext(p);
            removed += editable ? ApplyRequestToPickedPoints(obj, &request) : ClearGroupOrStitchPickedPoints(obj);
        }
    }
    return removed;
}

int CDrawingDoc::FindObject(ObjectPos& pos, int forward, int filtered, PickRequest* filter) const {
    if (!pos.layer) return 0;
    auto passes = [&](const CLayer* layer, const CObject* obj) {
        // The grid and the guide lines are never found by the object search.
        const ObjectType type = ObjectTypeOf(obj);
        if (type == ObjectType::Grid || type == ObjectType::GuideLine) return false;
        return !filtered || (layer->IsVisibleAndEditable() && IsObjectSelectable(obj, filter));
    };
    POSITION lp = pos.layer;
    POSITION p = pos.object;
    const CObList* objects = &GetLayerAt(lp)->m_objects;
    if (p) forward ? objects->GetNext(p) : objects->GetPrev(p);
    for (;;) {
        const CLayer* layer = GetLayerAt(lp);
        for (; p;) {
            const POSITION at = p;
            const CObject* obj = forward ? objects->GetNext(p) : objects->GetPrev(p);
            if (!passes(layer, obj)) continue;
            pos = {lp, at};
            return 1;
        }
        forward ? m_layers.GetNext(lp) : m_layers.GetPrev(lp);
        if (!lp) return 0;
        objects = &GetLayerAt(lp)->m_objects;
        p = forward ? objects->GetHeadPosition() : objects->GetTailPosition();
    }
}

int CDrawingDoc::FindEndObject(ObjectPos& out, int first, int filtered, PickRequest* filter) const {
    out = ObjectPos();
    for (POSITION lp = first ? m_layers.GetHeadPosition() : m_layers.GetTailPosition(); lp;) {
        const POSITION layerPos = lp;
        const CLayer* layer = static_cast<const CLayer*>(first ? m_layers.GetNext(lp) : m_layers.GetPrev(lp));
        if (layer->m_objects.IsEmpty() || (filtered && !layer->IsVisibleAndEditable())) continue;
        const CObList& objects = layer->m_objects;
        for (POSITION p = first ? objects.GetHeadPosition() : objects.GetTailPosition(); p;) {
            const POSITION at = p;
            const CObject* obj = first ? objects.GetNext(p) : objects.GetPrev(p);
            if (filtered && !IsObjectSelectable(obj, filter)) continue;
            out = {layerPos, at};
            return 1;
        }
    }
    return 0;
}

POINT& CDrawingDoc::GetCurrentHandlePoint(POINT& out) const {
    out = {0, 0};
    if (const CObject* obj = GetCurrentObject()) GetObjectHandlePoint(obj, out);
    return out;
}

void CDrawingDoc::SetCurrentHandlePoint(int x, int y) {
    if (CObject* obj = GetCurrentObject()) SetObjectHandlePoint(obj, x, y);
}

int CDrawingDoc::GetDesignEndPoint(const OutputParams& params, POINT& out, int first) const {
    for (POSITION lp = first ? m_layers.GetHeadPosition() : m_layers.GetTailPosition(); lp;) {
        const auto* layer = static_cast<const CLayer*>(first ? m_layers.GetNext(lp) : m_layers.GetPrev(lp));
        if (layer->GetEndStitchPoint(params, out, first)) return 1;
    }
    return 0;
}
