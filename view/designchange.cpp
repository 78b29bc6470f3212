// What a change of the design touched, found by comparing the design before
// and after it, and invalidated in the view.
#include "view/designchange.h"

#include <algorithm>
#include <unordered_set>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "objects/dispatch/objectdispatch.h"
#include "stitch/stitchcontainer.h"
#include "view/drawingview.h"

namespace {

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The rectangles of the objects at the pairs of the step and its merged
// steps; a pair naming a whole layer gives that layer's objects.
void CollectPairRects(const CDrawingDoc& doc, const CUndoRecord& step, std::vector<RECT>& out) {
    // Runs against the design as it stands at the moment of the call, before the change or after
    // it, so a pair's layer may not exist in that state; such a pair adds nothing.
    const auto addList = [&](const CObjectPosList& pairs) {
        for (POSITION p = pairs.GetHeadPosition(); p;) {
            const ObjectIndexPair& pair = pairs.GetNext(p);
            const CLayer* layer = doc.GetLayerAt(pair.layer);
            if (!layer) continue;
            RECT r;
            // A negative object index names the whole layer: the pair {2, -1} gives the rectangle
            // of every object on layer 2, and the single-object lookup below is skipped.
            if (pair.object < 0) {
                for (POSITION o = layer->m_objects.GetHeadPosition(); o;)
                    if (GetObjectRect(layer->m_objects.GetNext(o), r)) out.push_back(r);
                continue;
            }
            if (GetObjectRect(doc.GetObjectAtIndices(pair.layer, pair.object), r)) out.push_back(r);
        }
    };
    // Both position lists are read whichever state the design is in, since an object may stand at
    // one index before the step and at another after it. Children that are not undo records are
    // passed over.
    addList(step.m_posAfter);
    addList(step.m_posBefore);
    for (POSITION p = step.m_children.GetHeadPosition(); p;)
        if (const auto* child = dynamic_cast<const CUndoRecord*>(step.m_children.GetNext(p)))
            CollectPairRects(doc, *child, out);
}

}  // namespace

// Has to be built before the design changes, with InvalidateChanges called after it. Only the
// pointer to the step is kept, and InvalidateChanges reads it again, so the record must live until
// then; null means no named pairs.
DesignExtents::DesignExtents(CDrawingView& view, const CUndoRecord* step) : m_view(view), m_step(step) {
    m_objects = TakeObjects();
    m_layers = TakeLayers();
    AddNamedRects(m_named);
    if (const CDrawingDoc* doc = view.GetDrawingDoc())
        m_threads.assign(std::begin(doc->m_threadColors), std::end(doc->m_threadColors));
    m_cursorCurrent = view.m_cursor.GetCurrent();
    m_cursorTotal = view.m_cursor.GetTotal();
}

// Appends to the list without clearing it. The constructor's call gives the rectangles from before
// the change, the call in InvalidateChanges those from after it.
void DesignExtents::AddNamedRects(std::vector<RECT>& out) const {
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (doc && m_step) CollectPairRects(*doc, *m_step, out);
}

// Objects are keyed by address, so an object replaced by a copy counts as one that went and one
// that came.
std::unordered_map<const CObject*, DesignExtents::ObjectState> DesignExtents::TakeObjects() const {
    std::unordered_map<const CObject*, ObjectState> out;
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return out;
    int order = 0;
    for (POSITION lp = doc->m_layers.GetHeadPosition(); lp;) {
        const auto* layer = static_cast<const CLayer*>(doc->m_layers.GetNext(lp));
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
            const CObject* obj = layer->m_objects.GetNext(p);
            const CStitch* stitch = GetObjectStitch(const_cast<CObject*>(obj));
            // The rectangle starts out as zeros, so it has a defined value even if GetObjectRect
            // fills in nothing. The order number runs on across layers: after a first layer of
            // three objects, the next layer starts at 3.
            ObjectState s{{0, 0, 0, 0}, layer, order++, 0, 0, stitch && !stitch->Blocks().IsEmpty()};
            GetObjectRect(obj, s.rect);
            GetObjectStateFlags(obj, s.selected, s.editing);
            out.emplace(obj, s);
        }
    }
    return out;
}

// Copies the values that decide a layer's look, because the layer may be altered in place or gone
// by the time of the comparison; from then on the old pointer is only a key.
std::unordered_map<const CLayer*, DesignExtents::LayerLook> DesignExtents::TakeLayers() const {
    std::unordered_map<const CLayer*, LayerLook> out;
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return out;
    for (POSITION lp = doc->m_layers.GetHeadPosition(); lp;) {
        const auto* layer = static_cast<const CLayer*>(doc->m_layers.GetNext(lp));
        out.emplace(layer, LayerLook{layer->m_flags[CLayer::kVisible], layer->m_flags[CLayer::kMonochrome],
                                     layer->m_colour});
    }
    return out;
}

// Compares the stored state with a fresh one taken here. Objects that went may already be deleted,
// so their pointers are only compared and looked up, never followed; what is needed of them comes
// from the stored state.
void DesignExtents::InvalidateChanges() const {
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !m_view.GetSafeHwnd()) return;
    const bool threadsChanged =
        !std::equal(m_threads.begin(), m_threads.end(), std::begin(doc->m_threadColors), std::end(doc->m_threadColors));
    // These changes can show anywhere, so the whole window is invalidated and the object
    // comparison is skipped.
    if (threadsChanged || m_view.m_cursor.GetCurrent() != m_cursorCurrent || m_view.m_cursor.GetTotal() != m_cursorTotal) {
        m_view.Invalidate(FALSE);
        return;
    }
    const auto now = TakeObjects();
    const auto layersNow = TakeLayers();
    std::vector<RECT> dirty = m_named;
    AddNamedRects(dirty);
    const auto lookChanged = [&](const CLayer* layer) {
        // A layer absent from either state counts as changed, so objects on an added or removed
        // layer are repainted.
        const auto a = m_layers.find(layer);
        const auto b = layersNow.find(layer);
        if (a == m_layers.end() || b == layersNow.end()) return true;
        return a->second.visible != b->second.visible || a->second.monochrome != b->second.monochrome ||
               a->second.colour != b->second.colour;
    };
    // Those that went, and those whose look changed.
    std::vector<std::pair<int, const CObject*>> keptBefore, keptAfter;
    std::vector<const CObject*> changed;
    for (const auto& [obj, was] : m_objects) {
        const auto it = now.find(obj);
        if (it == now.end()) {
            dirty.push_back(was.rect);
            changed.push_back(obj);
            continue;
        }
        const ObjectState& is = it->second;
        // Only objects present in both states enter these two lists, so they have the same length
        // and the same members, and one index serves both below.
        keptBefore.emplace_back(was.order, obj);
        keptAfter.emplace_back(is.order, obj);
        if (!SameRect(was.rect, is.rect) || was.layer != is.layer || was.selected != is.selected ||
            was.editing != is.editing || was.stitches != is.stitches || lookChanged(was.layer) ||
            lookChanged(is.layer)) {
            dirty.push_back(was.rect);
            dirty.push_back(is.rect);
            changed.push_back(obj);
        }
    }
    // Those that came.
    for (const auto& [obj, is] : now)
        if (!m_objects.count(obj)) {
            dirty.push_back(is.rect);
            changed.push_back(obj);
        }
    // Those that changed their place in the draw order among the objects
    // that stayed: what overlaps them may now lie above or below.
    std::sort(keptBefore.begin(), keptBefore.end());
    std::sort(keptAfter.begin(), keptAfter.end());
    // Ranks among the survivors are compared, not raw order numbers. If B is removed from A B C,
    // the numbers of A and C go from 0, 2 to 0, 1, yet both lists read A, C and nothing counts as
    // moved. If A B C becomes B A C, places 0 and 1 differ and A and B are repainted.
    for (size_t i = 0; i < keptBefore.size(); ++i) {
        if (keptBefore[i].second == keptAfter[i].second) continue;
        dirty.push_back(m_objects.at(keptBefore[i].second).rect);
        dirty.push_back(now.at(keptAfter[i].second).rect);
        changed.push_back(keptBefore[i].second);
        changed.push_back(keptAfter[i].second);
    }
    // Link lines run outside the rectangles gathered so far. This comes last because it needs the
    // full list of changed objects.
    if (m_view.m_display.showLinkLines && !m_view.m_display.stitchesHidden) AddLinkRects(now, changed, dirty);
    for (const RECT& r : dirty) m_view.Selection().InvalidateDesignRect(r);
}

namespace {

// The sewn objects in draw order.
template <class States>
std::vector<const CObject*> SewnInOrder(const States& states) {
    // The map has no order of its own, so the draw order is restored by sorting on the order
    // number, which differs for every object in one state.
    std::vector<std::pair<int, const CObject*>> sewn;
    for (const auto& [obj, state] : states)
        if (state.stitches) sewn.emplace_back(state.order, obj);
    std::sort(sewn.begin(), sewn.end());
    std::vector<const CObject*> out;
    out.reserve(sewn.size());
    for (const auto& entry : sewn) out.push_back(entry.second);
    return out;
}

// For example, {0, 0, 10, 10} and {20, 5, 30, 15} give {0, 0, 30, 15}.
RECT UnitedRect(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

}  // namespace

void DesignExtents::AddLinkRects(const std::unordered_map<const CObject*, ObjectState>& now,
                                 const std::vector<const CObject*>& changed, std::vector<RECT>& out) const {
    // With no changed object the neighbours are the same as before, so no link line can have
    // moved.
    if (changed.empty()) return;
    const std::unordered_set<const CObject*> moved(changed.begin(), changed.end());
    const std::vector<const CObject*> before = SewnInOrder(m_objects);
    const std::vector<const CObject*> after = SewnInOrder(now);
    // Each neighbour pair of one order, keyed by its first object.
    const auto successors = [](const std::vector<const CObject*>& order) {
        std::unordered_map<const CObject*, const CObject*> next;
        // The last object gets no entry, which the walk below treats as a changed neighbour.
        // Writing i + 1 < size keeps an empty list from wrapping round, as size - 1 would.
        for (size_t i = 0; i + 1 < order.size(); ++i) next.emplace(order[i], order[i + 1]);
        return next;
    };
    const auto nextBefore = successors(before);
    const auto nextAfter = successors(after);
    // A link line runs from one object's last stitch to the next one's
    // first: it lies within the two objects' united rectangles.
    const auto walk = [&](const std::vector<const CObject*>& order,
                          const std::unordered_map<const CObject*, ObjectState>& states,
                          const std::unordered_map<const CObject*, const CObject*>& other) {
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            const CObject* a = order[i];
            const CObject* b = order[i + 1];
            const auto same = other.find(a);
            // A pair is left out only if both objects are unchanged and still follow each other in
            // the other state. Take A B C with B removed: the walk over the old order adds A with
            // B and B with C, and the walk over the new order adds A with C, because A was
            // followed by B before.
            if (!moved.count(a) && !moved.count(b) && same != other.end() && same->second == b) continue;
            out.push_back(UnitedRect(states.at(a).rect, states.at(b).rect));
        }
    };
    // Each order is walked with its own rectangles: the first call covers the lines to be wiped
    // out, the second those to be drawn.
    walk(before, m_objects, nextAfter);
    walk(after, now, nextBefore);
}
