// Picking objects of a document: by point (with the two-pass search that
// falls back to inside-shape hits), by range of drawing order, by rectangle,
// by region and by rule. Each object decides its own hit and selected flag;
// the document keeps the current position on the first object that counted
// and unites the rectangles of the selected ones.
#include "document/drawingdoc.h"

#include <algorithm>
#include <cmath>

#include "document/layer.h"
#include "geometry/distance.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/curves/polyline.h"
#include "platform/win/keystate.h"
#include "view/drawcontext.h"

namespace {

// Search modes of a pick request (PickRequest::searchMode).
constexpr int kSearchOutline = 1;
constexpr int kSearchTwoPass = 2;
constexpr int kSearchInside = 100;

int CountSelectedObjects(const CLayer* layer, POSITION* only) {
    int n = 0;
    for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
        const POSITION at = p;
        int selected = 0, editing = 0;
        GetObjectStateFlags(layer->m_objects.GetNext(p), selected, editing);
        if (selected) {
            ++n;
            if (only) *only = at;
        }
    }
    return n;
}

void DeselectLayer(CLayer* layer) {
    for (POSITION p = layer->m_objects.GetHeadPosition(); p;) SelectDrawObject(layer->m_objects.GetNext(p), 0, nullptr);
}

// The pick of one layer: its objects tested in list order. With Alt held
// and one object of the layer selected, the test starts after that object
// (at the head when it was the last) so that repeated clicks walk through
// stacked objects.
int PickInLayer(CLayer* layer, int x, int y, RECT& rect, int wholeDesign, int mode, POSITION& first,
                PickRequest* request) {
    first = nullptr;
    if (!layer->IsOpen()) return 0;
    CObList& objects = layer->m_objects;
    POSITION start = objects.GetHeadPosition();
    POSITION selectedAt = nullptr;
    if (GetKeyState(VK_MENU) < 0 && CountSelectedObjects(layer, &selectedAt) == 1) {
        DeselectLayer(layer);
        start = selectedAt;
        objects.GetNext(start);
        if (!start) start = objects.GetHeadPosition();
    }
    int count = 0;
    bool deselectRest = false;
    rect = {0, 0, 0, 0};
    for (POSITION p = start; p;) {
        const POSITION at = p;
        CObject* obj = objects.GetNext(p);
        if (deselectRest) {
            SelectDrawObject(obj, 0, nullptr);
            continue;
        }
        RECT r = {0, 0, 0, 0};
        if (!SelectObjectAtPoint(obj, x, y, &r, mode, request, nullptr)) continue;
        if (!first) first = at;
        if (mode == -1) return 1;
        if (!wholeDesign) {
            rect = r;
            return 1;
        }
        ++count;
        UnionBoundsRect(rect, r);
        if (mode == 0) deselectRest = true;
    }
    return count;
}

// How far the point lies from the object: the distance its own hit test
// found to its outline, else the distance to the nearest side of its
// rectangle (0 on a side: a rectangle's edge is its outline).
double Nearness(const CObject* obj, int x, int y, const PickRequest* request) {
    if (request && request->hit.tolerance.foundDistance >= 0.0) return request->hit.tolerance.foundDistance;
    RECT r = {0, 0, 0, 0};
    GetObjectRect(obj, r);
    const double dx = x < r.left ? r.left - x : (x > r.right ? x - r.right : std::min(x - r.left, r.right - x));
    const double dy = y < r.top ? r.top - y : (y > r.bottom ? y - r.bottom : std::min(y - r.top, r.bottom - y));
    const bool insideX = x >= r.left && x <= r.right;
    const bool insideY = y >= r.top && y <= r.bottom;
    if (insideX && insideY) return std::min(dx, dy);
    if (insideX) return dy;
    if (insideY) return dx;
    return std::hypot(dx, dy);
}

// Whether the object counts as hit at the point. Picking by rectangle
// counts the rectangle's own sides and what lies within the pick distance
// of them; the object's own test decides at the nearest point inside.
bool HitAt(CObject* obj, int x, int y, PickRequest* request) {
    if (request) request->hit.tolerance.foundDistance = -1.0;
    if (SelectObjectAtPoint(obj, x, y, nullptr, -1, request, nullptr)) return true;
    if (!request || request->searchMode != 0) return false;
    RECT r = {0, 0, 0, 0};
    if (!GetObjectRect(obj, r) || r.right <= r.left || r.bottom <= r.top) return false;
    const int grow = std::abs(static_cast<int>(std::lround(request->hit.tolerance.curvePickDistance)));
    if (x < r.left - grow || x > r.right + grow || y < r.top - grow || y > r.bottom + grow) return false;
    return SelectObjectAtPoint(obj, std::clamp(x, static_cast<int>(r.left), static_cast<int>(r.right) - 1),
                               std::clamp(y, static_cast<int>(r.top), static_cast<int>(r.bottom) - 1), nullptr, -1,
                               request, nullptr) != 0;
}

// The object under the point: of all the objects hit there, the one the
// point lies nearest to; of equally near ones the one drawn last, on top.
ObjectPos NearestHitAt(CObList& layers, int x, int y, PickRequest* request) {
    ObjectPos best;
    double bestDistance = 0.0;
    for (POSITION lp = layers.GetHeadPosition(); lp;) {
        const POSITION layerPos = lp;
        auto* layer = static_cast<CLayer*>(layers.GetNext(lp));
        if (!layer->IsOpen()) continue;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
            const POSITION at = p;
            CObject* obj = layer->m_objects.GetNext(p);
            if (!HitAt(obj, x, y, request)) continue;
            const double d = Nearness(obj, x, y, request);
            if (best.object && d > bestDistance) continue;
            best = ObjectPos{layerPos, at};
            bestDistance = d;
        }
    }
    return best;
}

// The picked object made current (mode -1) or selected by the pick's mode:
// 0 alone (over the whole design the rest is deselected), 1 added, 2
// toggled; the result is the count PickObject answers.
int SelectPicked(CDrawingDoc& doc, const ObjectPos& found, CObject* obj, RECT* rectOut, int wholeDesign, int mode,
                 PickRequest* request) {
    if (mode == -1) {
        doc.SetCurrentPos(found.layer, found.object);
        return 1;
    }
    RECT r = {0, 0, 0, 0};
    if (mode == 0) {
        if (wholeDesign) doc.DeselectAll();
        if (!SetObjectSelected(obj, 1, &r, nullptr, request)) return 0;
        doc.SetCurrentPos(found.layer, found.object);
        if (rectOut) *rectOut = r;
        return 1;
    }
    int selected = 1;
    if (mode == 2) selected = GetObjectBoundsAndSelected(obj, r) ? 0 : 1;
    SetObjectSelected(obj, selected, &r, nullptr, request);
    return doc.ApplySelectionRule(rectOut, 1, 0, nullptr);
}

}  // namespace

int CDrawingDoc::PickObject(int x, int y, RECT* rectOut, int wholeDesign, int mode, PickRequest* request) {
    if (m_layers.IsEmpty()) return 0;
    if (mode < -1 || mode > 2) mode = 0;
    // Where several objects lie under the point the nearest one is picked
    // (not merely the first in the list); Alt keeps walking through stacked
    // objects one by one.
    if (GetKeyState(VK_MENU) >= 0) {
        const int searchMode = request ? request->searchMode : 0;
        if (searchMode == kSearchTwoPass) request->searchMode = kSearchOutline;
        ObjectPos found = NearestHitAt(m_layers, x, y, request);
        if (!found.object && searchMode == kSearchTwoPass) {
            request->searchMode = kSearchInside;
            found = NearestHitAt(m_layers, x, y, request);
        }
        if (request) request->searchMode = searchMode;
        if (CObject* obj = found.object ? GetObjectAtPos(found) : nullptr) {
            return SelectPicked(*this, found, obj, rectOut, wholeDesign, mode, request);
        }
    }
    const bool twoPass = request && request->searchMode == kSearchTwoPass;
    if (twoPass) {
        const ObjectPos remembered = m_curPos;
        request->searchMode = kSearchOutline;
        const int hit = PickObject(x, y, nullptr, 0, -1, request);
        const ObjectPos found = m_curPos;
        m_curPos = remembered;
        CObject* obj = hit ? GetObjectAtPos(found) : nullptr;
        if (!hit) request->searchMode = kSearchInside;
        if (obj) {
            request->searchMode = kSearchTwoPass;
            return SelectPicked(*this, found, obj, rectOut, wholeDesign, mode, request);
        }
    }
    int result = 0;
    bool done = false;
    RECT total = {0, 0, 0, 0};
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const POSITION layerPos = lp;
        CLayer* layer = static_cast<CLayer*>(m_layers.GetNext(lp));
        if (done) {
            DeselectLayer(layer);
            continue;
        }
        RECT r;
        POSITION first = nullptr;
        const int n = PickInLayer(layer, x, y, r, wholeDesign, mode, first, request);
        if (!n) continue;
        if (!result) SetCurrentPos(layerPos, first);
        if (mode == -1) {
            result = 1;
            break;
        }
        if (!wholeDesign) {
            result = n;
            total = r;
            break;
        }
        if (mode == 0) {
            done = true;
            total = r;
        } else {
            UnionBoundsRect(total, r);
        }
        result += n;
    }
    if (twoPass) request->searchMode = kSearchTwoPass;
    if (result && rectOut) *rectOut = total;
    return result;
}

int CDrawingDoc::PickRangeAt(int x, int y, RECT* rectOut, PickRequest* request) {
    if (rectOut) *rectOut = {0, 0, 0, 0};
    SaveCurrentPos();
    const int hit = PickObject(x, y, nullptr, 0, -1, request);
    const ObjectPos found = m_curPos;
    RestoreCurrentPos();
    return hit ? SelectRangeTo(found.layer, found.object, rectOut, request) : 0;
}

int CDrawingDoc::SelectRangeTo(POSITION layer, POSITION object, RECT* rectOut, PickRequest* filter) {
    if (rectOut) *rectOut = {0, 0, 0, 0};
    const ObjectPos pos = {layer, object};
    CObject* obj = GetObjectIfValid(layer, object);
    RECT r = {0, 0, 0, 0};
    if (!obj || GetObjectBoundsAndSelected(obj, r)) return 0;
    ObjectPos previous, next;
    const int around = FindSelectedAround(pos, previous, next);
    if (around & 1) return SelectRangeBetween(previous, pos, 2, rectOut, filter);
    if (around == 2) {
        const int n = SelectRangeBetween(pos, next, 1, rectOut, filter);
        if (n > 0) MakeFirstSelectedCurrent();
        return n;
    }
    if (!SetObjectSelected(obj, 1, &r, nullptr, filter)) return 0;
    m_curPos = pos;
    if (rectOut) *rectOut = r;
    return 1;
}

int CDrawingDoc::SelectRangeBetween(const ObjectPos& start, const ObjectPos& end, int inclusion, RECT* rectOut,
                                    PickRequest* filter) {
    inclusion = std::clamp(inclusion, 0, 3);
    if (!start.layer || !start.object || !end.layer || !end.object) return 0;
    RECT total = {0, 0, 0, 0};
    int count = 0;
    bool started = false;
    auto select = [&](CObject* obj) {
        RECT r = {0, 0, 0, 0};
        if (!SetObjectSelected(obj, 1, &r, nullptr, filter)) return;
        ++count;
        UnionBoundsRect(total, r);
    };
    // Walks the design in drawing order until the end object.
    [&] {
        for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
            const POSITION layerPos = lp;
            CLayer* layer = static_cast<CLayer*>(m_layers.GetNext(lp));
            if (!layer->IsOpen()) continue;
            for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
                const ObjectPos here = {layerPos, p};
                CObject* obj = layer->m_objects.GetNext(p);
                const bool isStart = here.layer == start.layer && here.object == start.object;
                const bool isEnd = here.layer == end.layer && here.object == end.object;
                if (!started && !isStart) {
                    if (isEnd) return;
                    continue;
                }
                if (isStart && !started) {
                    started = true;
                    if ((inclusion & 1) || (isEnd && inclusion == 2)) select(obj);
                    if (isEnd) return;
                    continue;
                }
                if (isEnd) {
                    if (inclusion & 2) select(obj);
                    return;
                }
                select(obj);
            }
        }
    }();
    if (rectOut) *rectOut = total;
    return count;
}

int CDrawingDoc::FindSelectedAround(const ObjectPos& pos, ObjectPos& previous, ObjectPos& next) const {
    previous = next = ObjectPos();
    if (!pos.layer || !pos.object || m_layers.IsEmpty()) return 0;
    bool passed = false;
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const POSITION layerPos = lp;
        const CLayer* layer = static_cast<const CLayer*>(m_layers.GetNext(lp));
        if (!layer->IsOpen()) continue;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
            const ObjectPos here = {layerPos, p};
            CObject* obj = layer->m_objects.GetNext(p);
            if (here.layer == pos.layer && here.object == pos.object) {
                passed = true;
                continue;
            }
            RECT r;
            if (!GetObjectBoundsAndSelected(obj, r)) continue;
            if (!passed) {
                previous = here;
            } else {
                next = here;
                return 2 + (previous.object ? 1 : 0);
            }
        }
    }
    return previous.object ? 1 : 0;
}

int CDrawingDoc::SelectObjectsInBox(RECT rect, RECT* rectOut, int mode, PickRequest* filter) {
    if (mode < 0 || mode > 2) mode = 0;
    return SelectEachObject(rectOut, 1, [&](CObject* obj, RECT& r) { return SelectObjectInRect(obj, &rect, &r, mode, filter); });
}

int CDrawingDoc::SelectObjectsInRegion(const CPolyLine* region, int* switches, RECT* rectOut, int mode,
                                       PickRequest* filter) {
    if (!region || region->GetNodeCount() < 2) return 0;
    if (mode < 0 || mode > 2) mode = 0;
    if (region->GetNodeCount() == 2 && switches) switches[0] = switches[2] = 1;
    return SelectEachObject(
        rectOut, 1, [&](CObject* obj, RECT& r) { return SelectObjectInLasso(obj, region, switches, &r, mode, filter); });
}

int CDrawingDoc::SelectEachObject(RECT* rectOut, int setCurrent, const std::function<int(CObject*, RECT&)>& test) {
    int total = 0;
    RECT united = {0, 0, 0, 0};
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const POSITION layerPos = lp;
        CLayer* layer = static_cast<CLayer*>(m_layers.GetNext(lp));
        if (!layer->IsOpen()) continue;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
            const POSITION at = p;
            RECT r = {0, 0, 0, 0};
            if (!test(layer->m_objects.GetNext(p), r)) continue;
            if (!total && setCurrent) SetCurrentPos(layerPos, at);
            ++total;
            UnionBoundsRect(united, r);
        }
    }
    if (total && rectOut) *rectOut = united;
    return total;
}

int CDrawingDoc::ApplySelectionRule(RECT* rectOut, int setCurrent, int rule, PickRequest* filter) {
    if (rule < 0 || rule > 2) rule = 0;
    return SelectEachObject(rectOut, setCurrent, [&](CObject* obj, RECT& r) {
        const int selected = GetObjectBoundsAndSelected(obj, r);
        if (rule == 1) SelectDrawObject(obj, selected ? 0 : 1, filter);
        if (rule == 2) SelectDrawObject(obj, HasGroupOrStitchPickedPoints(obj) ? 1 : 0, filter);
        return GetObjectBoundsAndSelected(obj, r);
    });
}
