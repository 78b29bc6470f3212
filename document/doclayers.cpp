// The document's operations on its layer list: the current layer, adding,
// deleting and moving layers, moving objects between layers, layer
// attributes, the colour split and the page settings.
#include <cstring>
#include <memory>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/colors.h"
#include "foundation/objectlist.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitchobjects/colourlayers.h"
#include "view/drawingview.h"
#include "view/grid.h"

namespace {

constexpr UINT kIdLayerName = 3568;  // "第%1层"
constexpr int kBuiltinLayers = 2;    // the number shown is the count less these
constexpr int kPickTool = 1;
constexpr int kColourSplitType = 1601;
constexpr UINT kIdColourSplit = 32914;
constexpr int kUpdateLayerHint = 2;

CLayer* LayerAt(const CObList& layers, POSITION pos) { return pos ? static_cast<CLayer*>(layers.GetAt(pos)) : nullptr; }

bool IsBuiltinName(const CString& name) {
    for (int kind = CLayer::kGridLayer; kind <= CLayer::kDesktopLayer; ++kind)
        if (name == CLayer::BuiltinName(kind)) return true;
    return false;
}

// The colour index by which the colour split compares objects.
int SplitAttr(CObject* obj) {
    int attr = GetGroupOrStitchAttr(obj, 1, 1);
    if (attr < 0) attr = GetGroupOrStitchAttr(obj, 1, 0);
    if (attr < 0) attr = GetGroupOrStitchAttr(obj, 0, 0);
    return attr;
}

bool SameLayering(const CObList& a, const CObList& b) {
    if (a.GetCount() != b.GetCount()) return false;
    for (POSITION pa = a.GetHeadPosition(), pb = b.GetHeadPosition(); pa && pb;) {
        const CObList& oa = static_cast<CLayer*>(a.GetNext(pa))->m_objects;
        const CObList& ob = static_cast<CLayer*>(b.GetNext(pb))->m_objects;
        if (oa.GetCount() != ob.GetCount()) return false;
        for (POSITION qa = oa.GetHeadPosition(), qb = ob.GetHeadPosition(); qa && qb;) {
            CObject* x = oa.GetNext(qa);
            CObject* y = ob.GetNext(qb);
            const ObjectType t = ObjectTypeOf(x);
            if (t != ObjectTypeOf(y)) return false;
            const int category = GetObjectCategory(t);
            if ((category == 1 || category == 5) && SplitAttr(x) != SplitAttr(y)) return false;
        }
    }
    return true;
}

}  // namespace

CDrawingDoc::LayerAttributes CDrawingDoc::AttributesOf(const CLayer* layer) {
    LayerAttributes a;
    if (!layer) return a;
    a.name = layer->m_strName;
    std::memcpy(a.flags, layer->m_flags, sizeof(a.flags));
    a.colour = layer->m_colour;
    return a;
}

// ---- access and the current layer ----

CLayer* CDrawingDoc::GetLayerAt(int index) const {
    if (index < 0 || index >= m_layers.GetCount()) return nullptr;
    return LayerAt(m_layers, m_layers.FindIndex(index));
}

int CDrawingDoc::SelectLastLayer() {
    m_posCurrentLayer = m_layers.GetTailPosition();
    if (!m_posCurrentLayer) return 0;
    UpdateFrameTitle();
    return 1;
}

int CDrawingDoc::SelectNextLayer(int forward) {
    if (m_layers.IsEmpty()) {
        m_posCurrentLayer = nullptr;
        return 0;
    }
    POSITION pos = m_posCurrentLayer;
    if (pos) forward ? m_layers.GetNext(pos) : m_layers.GetPrev(pos);
    if (!pos) pos = forward ? m_layers.GetHeadPosition() : m_layers.GetTailPosition();
    m_posCurrentLayer = pos;
    UpdateFrameTitle();
    return 1;
}

int CDrawingDoc::SetCurrentLayerByIndex(int index) {
    CDrawingView* view = GetFirstDrawingView();
    const POSITION pos = index >= 0 ? m_layers.FindIndex(index) : nullptr;
    if (!view || !pos) return 0;
    m_posCurrentLayer = pos;
    view->Status().UpdateLayerInfoPane();
    UpdateFrameTitle();
    return 1;
}

int CDrawingDoc::SetCurrentLayer(POSITION pos) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view) return 0;
    if (m_layers.IsEmpty()) {
        m_posCurrentLayer = nullptr;
        return 0;
    }
    if (!pos || pos == m_posCurrentLayer || GetLayerIndex(pos) < 0) return 0;
    m_posCurrentLayer = pos;
    view->Status().UpdateLayerInfoPane();
    UpdateFrameTitle();
    return 1;
}

// ---- adding, deleting and moving layers ----

CLayer* CDrawingDoc::AddNewLayer() {
    CDrawingView* view = GetFirstDrawingView();
    if (!view) return nullptr;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    const int oldIndex = GetCurrentLayerIndex();
    CString number;
    number.Format("%d", static_cast<int>(m_layers.GetCount()) - kBuiltinLayers);
    CString name = number;
    FormatResString1(name, kIdLayerName);
    auto* layer = new CLayer(name);
    const POSITION pos = m_layers.AddTail(layer);
    RecordUndoForNewLayer(layer, pos, cursor, oldIndex);
    SetModifiedFlag(TRUE);
    UpdateFrameTitle();
    return layer;
}

int CDrawingDoc::AppendLayer(CLayer* layer, int cursorMode) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || !layer) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    const int oldIndex = GetCurrentLayerIndex();
    const POSITION pos = m_layers.AddTail(layer);
    RecordUndoForNewLayer(layer, pos, cursor, oldIndex);
    RecalcExtent(nullptr, 1, 1);
    view->m_cursor.MarkCurrent(0);
    view->m_cursor.GoToLastStitch(cursorMode);
    return 1;
}

int CDrawingDoc::AppendLayers(CObList& layers, int cursorMode) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || layers.IsEmpty()) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    const int oldIndex = GetCurrentLayerIndex();
    const int count = static_cast<int>(layers.GetCount());
    POSITION first = nullptr;
    while (!layers.IsEmpty()) {
        const POSITION pos = m_layers.AddTail(layers.RemoveHead());
        if (!first) first = pos;
    }
    RecordUndoForNewLayers(first, count, cursor, oldIndex);
    RecalcExtent(nullptr, 1, 1);
    view->m_cursor.MarkCurrent(0);
    view->m_cursor.GoToLastStitch(cursorMode);
    return 1;
}

int CDrawingDoc::DeleteLayer(int index) {
    int allowed = 0;
    if (!GetLayerAllowedChanges(index, allowed) || !(allowed & kLayerChangeDelete)) return 0;
    const POSITION pos = m_layers.FindIndex(index);
    POSITION next = pos;
    if (pos == m_posCurrentLayer) {
        m_layers.GetNext(next);
        if (!next) {
            next = pos;
            m_layers.GetPrev(next);
        }
    } else {
        next = m_posCurrentLayer;
    }
    CDrawingView* view = GetFirstDrawingView();
    if (!view) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    const int oldIndex = GetCurrentLayerIndex();
    CUndoRecord* record = m_bUndoRecording ? new CUndoRecord(view->Editing().m_nUndoDone) : nullptr;
    auto* layer = LayerAt(m_layers, pos);
    if (view->m_nSelCount <= 0) {
        if (view->m_curObject.layer == pos) view->Selection().ClearCurrentObject(1);
        m_layers.RemoveAt(pos);
    } else {
        const int held = layer->HasSelectedObject();
        m_layers.RemoveAt(pos);
        if (held) {
            view->Selection().UpdateSelectionState(0);
            view->Status().UpdatePropertyBar();
        }
    }
    if (record) {
        record->AddLayer(index, -1, layer);
        PushLayerRecord(record, cursor, oldIndex);
    } else {
        delete layer;
    }
    m_posCurrentLayer = next;
    RecalcExtent(nullptr, 1, 1);
    view->m_cursor.Reset(0);
    view->Status().UpdateObjectInfoPane();
    view->Status().UpdateStitchInfoPane();
    UpdateAllViews(nullptr);
    return 1;
}

int CDrawingDoc::MoveLayer(int from, int to) {
    const int count = static_cast<int>(m_layers.GetCount());
    CDrawingView* view = GetFirstDrawingView();
    if (count < 2 || from < 0 || from >= count || to < 0 || to > count || from == to || !view) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    const int oldIndex = GetCurrentLayerIndex();
    const POSITION pos = m_layers.FindIndex(from);
    const bool wasCurrent = pos == m_posCurrentLayer;
    const bool heldCurrentObject = view->m_curObject.layer == pos;
    const POSITION anchor = to < count ? m_layers.FindIndex(to) : nullptr;
    CObject* layer = m_layers.GetAt(pos);
    m_layers.RemoveAt(pos);
    POSITION placed = nullptr;
    if (to == 0) placed = m_layers.AddHead(layer);
    else if (to == count) placed = m_layers.AddTail(layer);
    else if (from < to) placed = m_layers.InsertAfter(anchor, layer);
    else placed = m_layers.InsertBefore(anchor, layer);
    const int newIndex = GetLayerIndex(placed);
    RecordUndoForLayerMove(from, newIndex, cursor, oldIndex);
    if (wasCurrent) m_posCurrentLayer = placed;
    if (heldCurrentObject) view->m_curObject.layer = placed;
    view->m_cursor.Reset(0);
    // The layer now lies above or below others: its objects are painted again.
    if (view->GetSafeHwnd()) {
        RECT area = static_cast<CLayer*>(layer)->m_header.bounds;
        view->Viewport().DesignRectToDevice(area);
        area = NormalizedRect(area);
        view->InvalidateRect(&area, FALSE);
        view->Renderer().InvalidateRepeatCopies(&area);
    }
    view->Status().UpdateStatusPanes();
    SetModifiedFlag(TRUE);
    UpdateFrameTitle();
    return 1;
}

// ---- objects between layers ----

namespace {

struct LayerPair {
    CLayer* from = nullptr;
    CLayer* to = nullptr;
    POSITION toPos = nullptr;
    std::vector<ObjectPos> selected;
};

}  // namespace

int CDrawingDoc::MoveSelectedObjectsToLayer(int from, int to) {
    CDrawingView* view = GetFirstDrawingView();
    CLayer* source = GetLayerAt(from);
    CLayer* target = GetLayerAt(to);
    if (m_layers.GetCount() < 2 || !source || !target || from == to || !view) return 0;
    if (!source->CheckEditable(1) || !target->CheckEditable(1)) return 0;
    const POSITION sourcePos = m_layers.FindIndex(from);
    std::vector<ObjectPos> selected;
    if (!source->CollectSelectedPositions(selected, sourcePos)) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CObjectPosList before;
    for (const ObjectPos& p : selected) before.AddTail({from, source->GetObjectIndex(p.object)});
    view->Selection().ClearSelectionOrCurrent();
    view->m_cursor.ClearCurrentPosition();
    view->Filter().ResetObjectFilter();
    CObjectPosList after;
    int count = 0;
    RECT united = {0, 0, 0, 0};
    ObjectPos firstSelected;
    for (const ObjectPos& p : selected) {
        CObject* obj = source->m_objects.GetAt(p.object);
        source->m_objects.RemoveAt(p.object);
        const int index = static_cast<int>(target->m_objects.GetCount());
        const POSITION at = target->AddObject(obj);
        after.AddTail({to, index});
        if (!SelectDrawObject(obj, 1, nullptr)) continue;
        RECT r;
        GetObjectRect(obj, r);
        UnionBoundsRect(united, r);
        if (count++ == 0) firstSelected = {m_layers.FindIndex(to), at};
    }
    RecordUndoForRelocation(before, after, cursor);
    source->RecalcRect();
    view->m_cursor.Reset(0);
    if (count) {
        view->m_nSelCount = count;
        view->m_rcSelection = united;
        view->m_curObject = firstSelected;
        view->Selection().UpdateSelectionState(0);
        view->Selection().DrawSelectionFrame();
    }
    // The objects changed layer: a save must follow, and the extent holds
    // the target layer's new rectangle.
    RecalcExtent(nullptr, 0, 1);
    view->Status().UpdatePropertyBar();
    view->Status().UpdateStatusPanes();
    return 1;
}

int CDrawingDoc::CopySelectedObjectsToLayer(int from, int to) {
    CDrawingView* view = GetFirstDrawingView();
    CLayer* source = GetLayerAt(from);
    CLayer* target = GetLayerAt(to);
    if (m_layers.GetCount() < 2 || !source || !target || from == to || !view) return 0;
    if (!source->CheckEditable(1) || !target->CheckEditable(1)) return 0;
    std::vector<ObjectPos> selected;
    if (!source->CollectSelectedPositions(selected, m_layers.FindIndex(from))) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    view->Selection().ClearSelectionOrCurrent();
    view->Filter().ResetObjectFilter();
    ObjectPos firstClone;
    int clones = 0;
    int count = 0;
    RECT united = {0, 0, 0, 0};
    for (const ObjectPos& p : selected) {
        CObject* copy = CloneObject(source->m_objects.GetAt(p.object));
        if (!copy) continue;
        const POSITION at = target->AddObject(copy);
        if (clones++ == 0) firstClone = {m_layers.FindIndex(to), at};
        if (!SelectDrawObject(copy, 1, nullptr)) continue;
        RECT r;
        GetObjectRect(copy, r);
        UnionBoundsRect(united, r);
        ++count;
    }
    if (!clones) return 0;
    RecordUndoForRun(firstClone, clones, cursor, 0, nullptr);
    RecalcExtent(nullptr, 0, 1);
    view->m_cursor.MarkCurrent(0);
    view->m_cursor.GoToLastStitch(0);
    if (count) {
        view->m_nSelCount = count;
        view->m_rcSelection = united;
        view->m_curObject = firstClone;
        view->Selection().UpdateSelectionState(0);
        view->Selection().DrawSelectionFrame();
    }
    view->Status().UpdatePropertyBar();
    view->Status().UpdateStatusPanes();
    return 1;
}

// ---- attributes ----

namespace {

struct SavedAttributes {
    CString name;
    BYTE flags[CLayer::kFlagCount];
    COLORREF colour;
    explicit SavedAttributes(const CLayer& l) : name(l.m_strName), colour(l.m_colour) {
        std::memcpy(flags, l.m_flags, sizeof(flags));
    }
    void RestoreInto(CLayer& l) const {
        l.m_strName = name;
        std::memcpy(l.m_flags, flags, sizeof(flags));
        l.m_colour = colour;
        // The pen follows the colour that is back.
        l.RecreatePen();
    }
};

}  // namespace

int CDrawingDoc::SetLayerAttributes(CLayer* layer, const LayerAttributes& record, int mask) {
    if (!layer || !mask) return 0;
    const SavedAttributes saved(*layer);
    int allowed = 0;
    layer->GetAllowedChanges(allowed);
    const int hadSelection = layer->HasSelectedObject();
    bool refresh = false;
    int colourChanged = 0;
    // Applies one part when it differs; false when its permission is missing.
    auto apply = [&](int bit, int permission, bool differs, auto&& change) {
        if (bit && !(mask & bit)) return true;
        if (!differs) return true;
        if (!(allowed & permission)) return false;
        change();
        return true;
    };
    auto flag = [&](int index, int bit) {
        return apply(bit, bit, layer->m_flags[index] != record.flags[index],
                     [&] { layer->m_flags[index] = record.flags[index]; });
    };
    bool ok = apply(kLayerChangeVisible, kLayerChangeVisible,
                    layer->m_flags[CLayer::kVisible] != record.flags[CLayer::kVisible], [&] {
                        layer->m_flags[CLayer::kVisible] = record.flags[CLayer::kVisible];
                        refresh = true;
                    });
    ok = ok && flag(CLayer::kPrintable, kLayerChangePrintable);
    ok = ok && apply(kLayerChangeEditable, kLayerChangeEditable,
                     layer->m_flags[CLayer::kEditable] != record.flags[CLayer::kEditable], [&] {
                         layer->m_flags[CLayer::kEditable] = record.flags[CLayer::kEditable];
                         if (hadSelection) refresh = true;
                     });
    ok = ok && flag(CLayer::kMain, kLayerChangeMain);
    ok = ok && apply(kLayerChangeColour, kLayerChangeColour, layer->m_colour != record.colour, [&] {
        layer->m_colour = record.colour;
        if (layer->m_flags[CLayer::kMonochrome]) layer->RecreatePen();
        refresh = true;
        colourChanged = 1;
    });
    ok = ok && apply(0, kLayerChangeMonochrome,
                     layer->m_flags[CLayer::kMonochrome] != record.flags[CLayer::kMonochrome], [&] {
                         layer->m_flags[CLayer::kMonochrome] = record.flags[CLayer::kMonochrome];
                         layer->RecreatePen();
                         refresh = true;
                     });
    // Built-in layers are known only by their stored names: no other layer
    // may take one.
    const bool nameDiffers = layer->m_strName != record.name;
    ok = ok && !(mask & kLayerChangeName && nameDiffers && IsBuiltinName(record.name));
    ok = ok && apply(kLayerChangeName, kLayerChangeName, nameDiffers, [&] { layer->m_strName = record.name; });
    ok = ok && flag(CLayer::kSpare, kLayerChangeSpare);
    if (!ok) {
        saved.RestoreInto(*layer);
        return 0;
    }
    layer->PropagateFlagsToObjects(mask);
    if (refresh) UpdateViewsForLayer(layer, colourChanged, hadSelection);
    if (CDrawingView* view = GetFirstDrawingView()) view->Status().UpdateLayerInfoPane();
    SetModifiedFlag(TRUE);
    UpdateFrameTitle();
    return 1;
}

int CDrawingDoc::SetLayerAttributesByIndex(int index, const LayerAttributes& record, int mask) {
    CLayer* layer = GetLayerAt(index);
    return layer ? SetLayerAttributes(layer, record, mask) : 0;
}

int CDrawingDoc::ToggleLayerFlags(CLayer* layer, int mask) {
    if (!layer || !mask || m_layers.IsEmpty()) return 0;
    int allowed = 0;
    layer->GetAllowedChanges(allowed);
    LayerAttributes record = AttributesOf(layer);
    const struct {
        int bit;
        int index;
    } toggles[] = {{kLayerChangeVisible, CLayer::kVisible},
                   {kLayerChangePrintable, CLayer::kPrintable},
                   {kLayerChangeEditable, CLayer::kEditable},
                   {kLayerChangeMain, CLayer::kMain}};
    int bits = 0;
    for (const auto& t : toggles) {
        if (!(mask & t.bit)) continue;
        if (!(allowed & t.bit)) return 0;
        record.flags[t.index] = layer->m_flags[t.index] ? 0 : 1;
        bits |= t.bit;
    }
    return SetLayerAttributes(layer, record, bits);
}

int CDrawingDoc::ToggleLayerFlagsByIndex(int index, int mask) {
    CLayer* layer = GetLayerAt(index);
    return layer ? ToggleLayerFlags(layer, mask) : 0;
}

int CDrawingDoc::RenameLayer(int index, const CString& name) {
    CLayer* layer = GetLayerAt(index);
    if (!layer) return 0;
    LayerAttributes record = AttributesOf(layer);
    record.name = name;
    return SetLayerAttributes(layer, record, kLayerChangeName);
}

int CDrawingDoc::SetLayerColour(CLayer* layer, COLORREF colour) {
    if (!layer) return 0;
    LayerAttributes record = AttributesOf(layer);
    record.colour = colour;
    return SetLayerAttributes(layer, record, kLayerChangeColour);
}

int CDrawingDoc::SetLayerColourByIndex(int index, COLORREF colour) {
    CLayer* layer = GetLayerAt(index);
    return layer ? SetLayerColour(layer, colour) : 0;
}

int CDrawingDoc::GetLayerAllowedChanges(int index, int& mask) const {
    mask = 0;
    const CLayer* layer = GetLayerAt(index);
    return layer ? layer->GetAllowedChanges(mask) : 0;
}

void CDrawingDoc::UpdateViewsForLayer(CLayer* layer, int colourChanged, int hadSelection) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || !layer) return;
    if (layer->IsGridLayer() || layer->IsGuideLineLayer()) {
        if (colourChanged) layer->ApplyColourToBuiltinObjects();
        UpdateAllViews(nullptr);
        if (layer->IsGridLayer()) return;
    } else {
        UpdateAllViews(nullptr, kUpdateLayerHint, layer);
    }
    if (!hadSelection) return;
    if (!layer->IsVisibleAndEditable()) layer->DeselectAll();
    view->Selection().RedrawSelectionMarks(0);
    view->Selection().RedrawSelectionMarks(1);
}

// ---- the colour split ----

int CDrawingDoc::ExchangeLayerList(CObList& layers, int selectLast) {
    if (layers.GetCount() < 2) return 0;
    int grids = 0, guides = 0;
    for (POSITION pos = layers.GetHeadPosition(); pos;) {
        auto* layer = DYNAMIC_DOWNCAST(CLayer, layers.GetNext(pos));
        if (!layer) return 0;
        grids += layer->IsGridLayer();
        guides += layer->IsGuideLineLayer();
    }
    if (grids != 1 || guides != 1) return 0;
    CObList mine;
    mine.AddTail(&m_layers);
    m_layers.RemoveAll();
    m_layers.AddTail(&layers);
    layers.RemoveAll();
    layers.AddTail(&mine);
    m_posCurrentLayer = selectLast ? m_layers.GetTailPosition() : m_layers.GetHeadPosition();
    // The old objects now belong to the given list.
    ClearCurrentPos();
    if (CDrawingView* view = GetFirstDrawingView()) view->m_curObject = ObjectPos();
    return 1;
}

namespace {

// The scratch document's copy of this document's built-in layer objects.
void CopyBuiltinLayer(const CLayer* from, CLayer* to, int type) {
    if (!from || !to) return;
    to->CopyAttributes(*from);
    for (POSITION pos = from->m_objects.GetHeadPosition(); pos;) {
        const CObject* obj = from->m_objects.GetNext(pos);
        if (GetObjectType(obj) != type) continue;
        CObject* copy = CloneObject(obj);
        if (!copy) continue;
        if (type == kTypeGrid) DeleteAllObjects(to->m_objects);
        to->AddObject(copy);
    }
}

}  // namespace

int CDrawingDoc::SetAllStitchFlags(int value) {
    int any = 0;
    for (POSITION p = m_layers.GetHeadPosition(); p;)
        if (static_cast<CLayer*>(m_layers.GetNext(p))->SetObjectsStitchFlag(value)) any = 1;
    return any;
}

void CDrawingDoc::RefreshAllStitches() {
    for (POSITION p = m_layers.GetHeadPosition(); p;) static_cast<CLayer*>(m_layers.GetNext(p))->RefreshObjectsStitches();
}

int CDrawingDoc::LayersByColour() {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || !view->ToolFrame().CanInterruptTool(1) || view->m_nTool != kPickTool || view->m_nSelCount > 0 ||
        m_layers.IsEmpty())
        return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    const int oldIndex = GetCurrentLayerIndex();
    auto scratch = std::make_unique<CDrawingDoc>();
    if (scratch->m_layers.GetCount() == 4) delete scratch->m_layers.RemoveTail();
    CopyBuiltinLayer(FindGridLayer(), scratch->FindGridLayer(), kTypeGrid);
    CopyBuiltinLayer(FindGuideLineLayer(nullptr), scratch->FindGuideLineLayer(nullptr), kTypeGuideLine);
    CObList clones;
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const CObList& objects = static_cast<CLayer*>(m_layers.GetNext(lp))->m_objects;
        for (POSITION op = objects.GetHeadPosition(); op;) {
            const CObject* obj = objects.GetNext(op);
            const ObjectType t = ObjectTypeOf(obj);
            if (t == ObjectType::Grid || t == ObjectType::GuideLine) continue;
            if (CObject* copy = CloneObject(obj)) clones.AddTail(copy);
        }
    }
    if (!clones.IsEmpty()) {
        CObList split;
        SplitObjectsIntoColourLayers(clones, split, m_threadColors);
        scratch->m_layers.AddTail(&split);
    }
    if (SameLayering(m_layers, scratch->m_layers) || !ExchangeLayerList(scratch->m_layers, 1)) return 0;
    const UndoContext before = [&] {
        UndoContext c;
        GetUndoContext(c);
        return c;
    }();
    SetUndoContext(1, kColourSplitType, kIdColourSplit);
    RecordUndoForLayerReplace(scratch->m_layers, oldIndex, cursor);
    RestoreUndoContext(before);
    scratch.reset();
    view->SelectLastLayerIfIdle();
    RecalcExtent(nullptr, 1, 1);
    view->m_cursor.Reset(1);
    return 1;
}

// ---- object flags across layers ----

int CDrawingDoc::QueryObjectFlags(const void* reference, int bits) const {
    constexpr int kLowBits = 0xF;
    const int wanted = bits & kLowBits;
    int answer = 0;
    for (POSITION pos = m_layers.GetHeadPosition(); pos && (answer & wanted) != wanted;)
        answer |= static_cast<CLayer*>(m_layers.GetNext(pos))->QueryObjectFlags(reference, bits);
    return answer;
}

int CDrawingDoc::CollectObjectsByState(int bits, const void* reference, int categoryMask, CObArray* out) const {
    int answer = 0;
    for (POSITION pos = m_layers.GetHeadPosition(); pos;)
        answer |= static_cast<CLayer*>(m_layers.GetNext(pos))->CollectObjectsByState(bits, reference, categoryMask, out);
    return answer;
}

void CDrawingDoc::ApplyObjectsHeaderFlags(const CObArray& objects, int bits, int value, int categoryMask) const {
    for (INT_PTR i = 0; i < objects.GetSize(); ++i) {
        CObject* obj = objects[i];
        const ObjectType t = ObjectTypeOf(obj);
        const int category = GetObjectCategory(t);
        if (categoryMask != -1 && (category == -1 || !(categoryMask & (1 << category)))) continue;
        if (t == ObjectType::Group) static_cast<CGroup*>(obj)->SetHeaderFlagBits(bits, value, categoryMask);
        else DrawObjectHeader::SetFlags(GetObjectHeader(obj), value, bits);
    }
}

CObject* CDrawingDoc::DetachObject(const ObjectPos& pos) {
    if (!pos.layer || !pos.object || GetLayerIndex(pos.layer) < 0) return nullptr;
    CLayer* layer = LayerAt(m_layers, pos.layer);
    if (layer->GetObjectIndex(pos.object) < 0) return nullptr;
    CObject* obj = layer->m_objects.GetAt(pos.object);
    // Nothing may point at the object once it is out of the design.
    if (m_curPos.layer == pos.layer && m_curPos.object == pos.object) ClearCurrentPos();
    layer->m_objects.RemoveAt(pos.object);
    RecalcExtent(nullptr, 1, 1);
    return obj;
}

// ---- page and window ----

void CDrawingDoc::SetPageSettings(const PageSize& page, const WindowSettings& window) {
    const PageSize old = m_header.m_page;
    m_header.m_page.preset = page.preset;
    SetPageSize(page.unit, page.width, page.height);
    m_header.m_window.color = window.color;
    RecreateDisplayPens(static_cast<COLORREF>(window.color));
    m_header.m_window.border = window.border;
    m_header.m_window.shadow = window.shadow;
    m_header.m_window.thwart = window.thwart;
    for (CView* v : Views()) {
        auto* view = DYNAMIC_DOWNCAST(CDrawingView, v);
        if (!view) continue;
        view->Viewport().OnPageChanged();
        if (!SameUnitScale(old, m_header.m_page)) view->Viewport().ClearZoomHistory();
        view->Status().UpdatePropertyBar();
    }
    UpdateAllViews(nullptr);
}

void CDrawingDoc::SetPageSize(int unit, double width, double height) {
    const PageSize old = m_header.m_page;
    m_header.m_page.unit = static_cast<signed char>(unit);
    m_header.m_page.width = width;
    m_header.m_page.height = height;
    g_nDisplayUnit = unit;
    CDrawingView* view = GetFirstDrawingView();
    if (view) view->Viewport().SetRulerUnit(unit);
    if (view && !SameUnitScale(old, m_header.m_page)) view->Viewport().ClearZoomHistory();
    if (CLayer* grid = FindGridLayer())
        if (CGrid* g = grid->GetGridObject()) g->SetUnits(unit, unit);
    if (view) {
        view->Status().UpdateStitchInfoPane();
        view->Status().UpdateObjectInfoPane();
    }
}

void CDrawingDoc::SetPageKindAndSize(int kind, double width, double height) {
    const PageSize old = m_header.m_page;
    m_header.m_page.preset = static_cast<BYTE>(kind);
    m_header.m_page.width = width;
    m_header.m_page.height = height;
    for (CView* v : Views()) {
        auto* view = DYNAMIC_DOWNCAST(CDrawingView, v);
        if (!view) continue;
        view->Viewport().RefreshScrollSizes();
        // The views recorded in the history belong to the old page.
        if (!SameUnitScale(old, m_header.m_page)) view->Viewport().ClearZoomHistory();
    }
    UpdateAllViews(nullptr);
}

void CDrawingDoc::SetLandscape(int flag) {
    m_header.m_window.thwart = flag ? 1 : 0;
    for (CView* v : Views())
        if (auto* view = DYNAMIC_DOWNCAST(CDrawingView, v)) view->Viewport().RefreshScrollSizes();
    UpdateAllViews(nullptr);
}

void CDrawingDoc::SetShowBorder(int flag) {
    m_header.m_window.border = flag ? 1 : 0;
    UpdateAllViews(nullptr);
}

void CDrawingDoc::SetShowShadow(int flag) {
    m_header.m_window.shadow = flag ? 1 : 0;
    UpdateAllViews(nullptr);
}

void CDrawingDoc::SetBackgroundColour(COLORREF colour) {
    m_header.m_window.color = static_cast<int>(colour);
    RecreateDisplayPens(colour);
    UpdateAllViews(nullptr);
}
