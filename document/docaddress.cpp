// Naming the objects of a document: list positions, index pairs, the current
// object, and the document-wide moves and texts most edits end with.
#include "document/drawingdoc.h"
#include "document/layer.h"

#include <vector>

#include "foundation/objectlist.h"
#include "foundation/restext.h"
#include "geometry/distance.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/docview.h"
#include "view/drawingview.h"

namespace {

constexpr UINT kStrActiveLayerLocked = 2279;  // "... 活动层: %1 被锁住或不可见"

// Pair a sorts before pair b.
bool PairBefore(const ObjectIndexPair& a, const ObjectIndexPair& b) {
    // The layer decides and the object index only breaks ties, so (1,5) comes before (2,0). Equal
    // pairs give false both ways, which keeps duplicates in their given order when sorting.
    return a.layer < b.layer || (a.layer == b.layer && a.object < b.object);
}

// True only for four zeros; an empty rectangle elsewhere does not count.
bool IsZeroRect(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

}  // namespace

// Gives 0 only without a view; a view without a frame still gives 1.
int CDrawingDoc::UpdateFrameTitle() {
    CDrawingView* view = GetFirstDrawingView();
    if (!view) return 0;
    if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle(TRUE);
    return 1;
}

void CDrawingDoc::GetCurrentPosParts(POSITION& layer, POSITION& object) const {
    layer = m_curPos.layer;
    object = m_curPos.object;
}

void CDrawingDoc::SetCurrentPos(POSITION layer, POSITION object) {
    m_curPos.layer = layer;
    m_curPos.object = object;
}

CLayer* CDrawingDoc::GetLayerAt(POSITION layer) const {
    return layer ? static_cast<CLayer*>(m_layers.GetAt(layer)) : nullptr;
}

// Null parts are caught, but a non-null position must still name a live node; GetObjectIfValid is
// for positions that may be out of date.
CObject* CDrawingDoc::GetObjectAtPos(const ObjectPos& pos) const {
    if (!pos.layer || !pos.object) return nullptr;
    const CLayer* layer = GetLayerAt(pos.layer);
    return layer ? layer->m_objects.GetAt(pos.object) : nullptr;
}

// Both positions are looked up in their lists before either is used to fetch anything, at the cost
// of a search.
CObject* CDrawingDoc::GetObjectIfValid(POSITION layer, POSITION object) const {
    if (!layer || !object || m_layers.IsEmpty() || GetLayerIndex(layer) < 0) return nullptr;
    const CLayer* l = GetLayerAt(layer);
    if (!l || l->GetObjectIndex(object) < 0) return nullptr;
    return l->m_objects.GetAt(object);
}

CObject* CDrawingDoc::GetObjectAtIndices(int layerIndex, int objectIndex) const {
    return GetObjectAt(ObjectIndexPair{layerIndex, objectIndex});
}

// With wantObject 0 only the layer is resolved and pair.object stays -1. When the object is not
// found, pair.layer is already filled although 0 is returned.
int CDrawingDoc::PosToIndices(const ObjectPos& pos, ObjectIndexPair& pair, int wantObject) const {
    pair.object = -1;
    pair.layer = GetLayerIndex(pos.layer);
    if (pair.layer < 0) return 0;
    if (!wantObject) return 1;
    pair.object = GetLayerAt(pos.layer)->GetObjectIndex(pos.object);
    return pair.object >= 0 ? 1 : 0;
}

// Positions that cannot be resolved are dropped, so out may be shorter than the input and entries
// no longer match by index. Callers needing them all compare the counts, as ConvertSeveral does.
void CDrawingDoc::PosArrayToIndexList(const CObjectPosArray& positions, CObjectPosList& out, int wantObject) const {
    out.RemoveAll();
    if (m_layers.IsEmpty()) return;
    for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
        ObjectIndexPair pair;
        if (!PosToIndices(positions[i], pair, wantObject)) continue;
        out.AddTail(pair);
    }
}

// The way back from pairs to positions, with the same dropping of what does not resolve;
// SwapColourValues compares the sizes for this reason.
void CDrawingDoc::IndexListToPosArray(const CObjectPosList& pairs, CObjectPosArray& out, int wantObject) const {
    out.RemoveAll();
    if (m_layers.IsEmpty()) return;
    for (POSITION p = pairs.GetHeadPosition(); p;) {
        ObjectPos pos;
        if (IndicesToPos(pairs.GetNext(p), pos, wantObject)) out.Add(pos);
    }
}

void CDrawingDoc::IndexListToArray(const CObjectPosList& pairs, CObjectIndexArray& out) {
    out.RemoveAll();
    for (POSITION p = pairs.GetHeadPosition(); p;) out.Add(pairs.GetNext(p));
}

// Fills out with indices into pairs in sorted order and leaves pairs alone. For (1,0), (0,5),
// (0,2) it gives 2, 1, 0 and returns 0; 1 means the input was already in order. Each round scans
// the rest for the smallest, so the time grows with the square of the count.
int CDrawingDoc::OrderIndexPairs(const CObjectIndexArray& pairs, CIntArray& out) {
    out.RemoveAll();
    const INT_PTR n = pairs.GetSize();
    if (n <= 1) {
        if (n == 1) out.Add(0);
        return 1;
    }
    std::vector<bool> taken(static_cast<size_t>(n), false);
    int inOrder = 1;
    for (INT_PTR round = 0; round < n; ++round) {
        // An untaken entry always exists, because each round takes exactly one of the n.
        INT_PTR j = 0;
        while (taken[static_cast<size_t>(j)]) ++j;
        for (INT_PTR k = j + 1; k < n; ++k) {
            if (taken[static_cast<size_t>(k)] || !PairBefore(pairs[k], pairs[j])) continue;
            j = k;
            inOrder = 0;
        }
        out.Add(static_cast<int>(j));
        taken[static_cast<size_t>(j)] = true;
    }
    return inOrder;
}

// Takes the lowest pair rather than the head of the list. Clearing first leaves no current object
// when the list is empty or that pair no longer resolves.
void CDrawingDoc::SetCurrentPosToFirstIndex(const CObjectPosList& pairs) {
    ClearCurrentPos();
    if (pairs.IsEmpty()) return;
    POSITION p = pairs.GetHeadPosition();
    ObjectIndexPair first = pairs.GetNext(p);
    while (p) {
        const ObjectIndexPair& pair = pairs.GetNext(p);
        if (PairBefore(pair, first)) first = pair;
    }
    ObjectPos pos;
    if (IndicesToPos(first, pos, 1)) m_curPos = pos;
}

int CDrawingDoc::MakeFirstSelectedCurrent() {
    ClearCurrentPos();
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        // GetNext moves lp on, so the node's own position is kept first; the object loop does the
        // same.
        const POSITION layerPos = lp;
        const CLayer* layer = static_cast<const CLayer*>(m_layers.GetNext(lp));
        if (!layer->IsVisibleAndEditable() || layer->m_objects.IsEmpty()) continue;
        for (POSITION op = layer->m_objects.GetHeadPosition(); op;) {
            const POSITION objectPos = op;
            int selected = 0, editing = 0;
            GetObjectStateFlags(layer->m_objects.GetNext(op), selected, editing);
            // An object being edited counts as selected here.
            if (!selected && !editing) continue;
            SetCurrentPos(layerPos, objectPos);
            return 1;
        }
    }
    return 0;
}

// Unlike MakeFirstSelectedCurrent, this also goes through locked and hidden layers, so no
// selection stays behind in them.
int CDrawingDoc::DeselectAll() {
    ClearCurrentPos();
    if (m_layers.IsEmpty()) return 0;
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const CLayer* layer = static_cast<const CLayer*>(m_layers.GetNext(lp));
        for (POSITION op = layer->m_objects.GetHeadPosition(); op;)
            SelectDrawObject(layer->m_objects.GetNext(op), 0, nullptr);
    }
    return 1;
}

int CDrawingDoc::DropCurrentObject() {
    // Fetched before the clearing, which would otherwise lose the way to the object.
    CObject* obj = GetCurrentObject();
    ClearCurrentPos();
    return obj ? SelectDrawObject(obj, 0, nullptr) : 0;
}

// Everything held in design coordinates must shift together: the layers, the extent, the stitch
// rectangle and, when set, the machine's start point.
int CDrawingDoc::MoveDesign(int dx, int dy) {
    if ((dx == 0 && dy == 0) || m_layers.IsEmpty()) return 0;
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) static_cast<CLayer*>(m_layers.GetNext(lp))->Offset(dx, dy);
    OffsetRect(&m_header.m_rcExtent, dx, dy);
    // Four zeros are treated as no rectangle yet. Shifting them by (10,5) would leave a false
    // point at (10,5), so the rectangles are recalculated instead, after the layers have moved.
    if (!IsZeroRect(m_rcStitch))
        OffsetRect(&m_rcStitch, dx, dy);
    else
        RecalcLayerRects(0, 0);
    if (m_output.machine.bStartPoint) {
        m_output.machine.ptStart.x += dx;
        m_output.machine.ptStart.y += dy;
    }
    return 1;
}

// A result of 0 has two meanings: without a current layer text is left as it was, while a locked
// or hidden layer puts the message in it.
int CDrawingDoc::GetActiveLayerLockText(CString& text) const {
    const CLayer* layer = GetCurrentLayer();
    if (!layer) return 0;
    if (layer->IsVisibleAndEditable()) return 1;
    // text first carries the layer's name into the formatting call, then holds the message.
    text = layer->GetDisplayName();
    FormatResString1(text, kStrActiveLayerLocked);
    return 0;
}
