// One matrix applied to the whole selection, and thread colours given to the
// selected objects, each recorded compactly: a move keeps only its matrix,
// a colour change the previous values of every object it changed; groups
// keep snapshots.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/records_header.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "objects/group.h"
#include "objects/dispatch/objectcasts.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "shell/mainframe.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/dupfill.h"
#include "view/drawingview.h"
#include "view/viewport.h"
#include "view/viewrenderer.h"

namespace {

constexpr int kTypeTransform = 1;
constexpr int kTypeAxisTransform = 4;
constexpr int kSnapshotColour = 5;
constexpr int kSnapshotOutline = 6;
constexpr int kColourCount = 100;
constexpr int kNoPaletteIndex = -1;
constexpr int kCategoryVector = 0;
constexpr int kCategoryStitch = 1;

bool IsStitchObject(const CObject* obj) { return GetObjectCategory(ObjectTypeOf(obj)) == kCategoryStitch; }

// A copy fill whose motif copies are shapes carries its own colour record
// (the copies' colour pair); other stitch objects are coloured through their
// stitches.
CDupFill* CopyFillWithColour(CObject* obj) {
    if (ObjectTypeOf(obj) != ObjectType::DupFill) return nullptr;
    auto* fill = static_cast<CDupFill*>(obj);
    return fill->HasVectorCopies() && fill->GetFirstCopyStyle() ? fill : nullptr;
}

// The stitch colour number a stitch object is recoloured from: only thread
// numbers count, not the "no colour yet" of an object without blocks.
int StitchColourNumber(CObject* obj) {
    const CStitch* stitch = GetObjectStitch(obj);
    const int attr = stitch ? stitch->GetFirstAttr() : -1;
    return attr >= 0 && attr < kColourCount ? attr : -1;
}

bool IsGroup(const CObject* obj) { return ObjectTypeOf(obj) == ObjectType::Group; }
bool IsVector(const CObject* obj) { return GetObjectCategory(ObjectTypeOf(obj)) == kCategoryVector; }

// The selection as positions and the pairs that name them.
bool SelectionPairs(const CDrawingDoc& doc, CObjectPosArray& positions, CObjectPosList& pairs) {
    doc.GetSelectedPositions(positions);
    if (positions.IsEmpty()) return false;
    doc.PosArrayToIndexList(positions, pairs, 1);
    return !pairs.IsEmpty();
}

// The record only describes a change when it names every value it holds.
bool Describes(const CUndoRecord& r) {
    return !r.m_posAfter.IsEmpty() && r.m_posAfter.GetCount() == r.m_values.GetCount();
}

}  // namespace

RECT& CDrawingDoc::TransformSelection(RECT& out, const AffineMatrix& m, int x, int y) {
    out = {0, 0, 0, 0};
    CDrawingView* view = GetFirstDrawingView();
    if (!view || m_layers.IsEmpty()) return out;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CUndoRecord* record = RecordingView() ? NewRecord(view) : nullptr;
    // A move keeps snapshots as every other axis-aligned transform does:
    // moving back by the offset would not give back what an object holds in
    // fractions (a scaled shape's matrix) or takes from its members (a
    // group's bounds), so its undo would not restore the same object.
    int axisAligned = 0;
    if (record && m_nUndoType == kTypeTransform) {
        axisAligned = MatrixIsAxisAligned(m, 1);
        if (axisAligned) record->m_matrix = m;
    }
    int any = 0;
    int layerIndex = 0;
    for (POSITION p = m_layers.GetHeadPosition(); p; ++layerIndex) {
        RECT r = {0, 0, 0, 0};
        if (!static_cast<CLayer*>(m_layers.GetNext(p))
                 ->TransformSelected(&m, &r, x, y, record, layerIndex, 0, axisAligned))
            continue;
        if (any) UnionBoundsRect(out, r);
        else out = r;
        any = 1;
    }
    if (record) {
        if (axisAligned) m_nUndoType = kTypeAxisTransform;
        PushUndoRecordForObject(record, cursor);
    }
    RecalcExtent(nullptr, 1, 1);
    return out;
}

void CDrawingDoc::ApplyColourToSelection(int k) {
    if (k >= kColourCount) return;
    m_threads.current = k;
    if (k >= 0) ColourSelection(k, 0, 0);
}

void CDrawingDoc::RecolourSelectionOutlines(int k, COLORREF previousColour) {
    if (k >= 0 && k < kColourCount) ColourSelection(k, 1, previousColour);
}

// Thread k's colour given to the selection: with its colour number (a
// vector object already of number k is left alone), or as the outline
// colour alone. Every changed object is recorded with its previous value;
// groups through a snapshot.
void CDrawingDoc::ColourSelection(int k, int outline, COLORREF previousColour) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || m_layers.IsEmpty()) return;
    CObjectPosArray positions;
    CObjectPosList pairs;
    if (!SelectionPairs(*this, positions, pairs)) return;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    CUndoRecord* record = RecordingView() ? NewRecord(view) : nullptr;
    const COLORREF colour = m_threadColors[k];
    const int number = outline ? kNoPaletteIndex : k;
    int changed = 0;
    int stitchChanged = 0;
    RECT changedArea = view->m_rcSelection;
    POSITION pair = pairs.GetHeadPosition();
    for (INT_PTR i = 0; i < positions.GetSize() && pair; ++i) {
        const ObjectIndexPair at = pairs.GetNext(pair);
        CObject* obj = GetObjectAtPos(positions[i]);
        ObjectIndexPair value = {0, outline ? k : 0};
        int done = 0;
        if (IsGroup(obj)) {
            const int pushed = PushObjectHistory(obj, record, outline ? kSnapshotOutline : kSnapshotColour);
            done = SetObjectColor(obj, colour, number);
            if (!outline && SetGroupOrStitchType(obj, k)) done = stitchChanged = 1;
            if (!done && pushed) DropObjectHistory(obj, record);
        } else if (!outline && IsStitchObject(obj)) {
            done = ColourStitchObject(*view, positions[i], obj, k, value);
            stitchChanged |= done && !CopyFillWithColour(obj);
        } else if (const ObjectStyle* style = IsVector(obj) ? GetObjectRoleField(obj) : nullptr) {
            if (outline || style->paletteIndex != k) {
                value = {static_cast<int>(style->colour), outline ? k : style->paletteIndex};
                done = SetObjectColor(obj, colour, number);
            }
        }
        if (!done) continue;
        changed = 1;
        RECT bounds;
        if (GetObjectRect(obj, bounds)) UnionBoundsRect(changedArea, bounds);
        if (record) {
            record->m_posAfter.AddTail(at);
            record->m_values.AddTail(value);
        }
    }
    if (record && Describes(*record)) {
        if (outline) {
            record->m_clrOld = previousColour;
            record->m_clrNew = colour;
        }
        PushUndoRecordForObject(record, cursor);
    } else {
        delete record;
    }
    if (stitchChanged) {
        view->m_cursor.Refresh();
        // The per-colour window lists the colours the stitches now use.
        if (CMainFrame* frame = GetMainFrame()) frame->ShowMonoColorDialog(1, 1, 0);
    } else if (changed && view->GetSafeHwnd()) {
        // Only outlines changed colour: their area, and the repeat copies of
        // it, are painted again.
        view->Viewport().DesignRectToDevice(changedArea);
        CRect area = NormalizedRect(changedArea);
        area.InflateRect(2, 2);
        view->InvalidateRect(&area, FALSE);
        view->Renderer().InvalidateRepeatCopies(&area);
    }
    if (changed) {
        view->Status().UpdateObjectInfoPane();
        SetModifiedFlag(TRUE);
        UpdateFrameTitle();
    }
}

// Thread k given to one stitch object: a copy fill with its own colour
// record changes that record, any other stitch object whose stitches carry
// a thread number takes k through the view. value receives what undo puts
// back.
int CDrawingDoc::ColourStitchObject(CDrawingView& view, const ObjectPos& pos, CObject* obj, int k,
                                    ObjectIndexPair& value) {
    if (CDupFill* fill = CopyFillWithColour(obj)) {
        const ObjectStyle* style = fill->GetFirstCopyStyle();
        if (style->paletteIndex == k) return 0;
        value = {static_cast<int>(style->colour), style->paletteIndex};
        return fill->SetCopiesParam(m_threadColors[k], k) ? 1 : 0;
    }
    const int previous = StitchColourNumber(obj);
    if (previous < 0) return 0;
    value = {0, previous};
    return view.Editing().SetStitchObjectColour(pos, k, 0, 0);
}

// ---- undo and redo of the colour steps ----

// Exchanges the saved value of each object with its current one; a group
// exchanges its snapshot. Whole or nothing: objects already exchanged when
// one fails are exchanged back (an exchange is its own inverse).
// A stitch object's recorded colour exchanged with its current one: the
// copy fill's own record, or the stitches' thread number.
bool CDrawingDoc::ExchangeStitchColour(CObject* obj, ObjectIndexPair& value) {
    if (CDupFill* fill = CopyFillWithColour(obj)) {
        const ObjectStyle* style = fill->GetFirstCopyStyle();
        const ObjectIndexPair current = {static_cast<int>(style->colour), style->paletteIndex};
        fill->SetCopiesParam(static_cast<COLORREF>(value.layer), value.object);
        value = current;
        return true;
    }
    const int current = StitchColourNumber(obj);
    if (current < 0 || value.object < 0 || value.object >= kColourCount) return false;
    SetGroupOrStitchType(obj, value.object);
    value = {0, current};
    return true;
}

int CDrawingDoc::SwapColourValues(const CObjectPosList& pairs, int step, CObjectPosList& values, int undo,
                                  int outline) {
    if (pairs.IsEmpty() || pairs.GetCount() != values.GetCount() || !GetFirstDrawingView()) return 0;
    CObjectPosArray positions;
    IndexListToPosArray(pairs, positions, 1);
    if (positions.GetSize() != pairs.GetCount()) return 0;
    const int op = undo ? kHistorySwapBeforeStep : kHistorySwapAtStep;
    const int thread = values.GetHead().object;
    auto exchange = [&](CObject* obj, ObjectIndexPair& value) {
        if (IsGroup(obj)) return ObjectHistoryStep(obj, op, step, 0) != 0;
        if (!outline && IsStitchObject(obj)) return ExchangeStitchColour(obj, value);
        ObjectStyle* style = IsVector(obj) ? GetObjectRoleField(obj) : nullptr;
        if (!style) return false;
        const ObjectIndexPair current = {static_cast<int>(style->colour), outline ? thread : style->paletteIndex};
        SetObjectColor(obj, static_cast<COLORREF>(value.layer), outline ? kNoPaletteIndex : value.object);
        // The colour number -1 is not one the dispatcher stores.
        if (!outline) style->paletteIndex = value.object;
        value = current;
        return true;
    };
    INT_PTR done = 0;
    POSITION v = values.GetHeadPosition();
    for (; done < positions.GetSize(); ++done) {
        ObjectIndexPair& value = values.GetAt(v);
        if (!exchange(GetObjectAtPos(positions[done]), value)) break;
        values.GetNext(v);
    }
    if (done == positions.GetSize()) return 1;
    v = values.GetHeadPosition();
    for (INT_PTR i = 0; i < done; ++i) exchange(GetObjectAtPos(positions[i]), values.GetNext(v));
    return 0;
}

namespace {
// Objects coloured with thread k take its new colour; groups pass it on to
// their members.
void RecolourThreadUsers(CObject* obj, int k, COLORREF colour) {
    if (IsGroup(obj)) {
        const CObList& members = AsGroup(obj)->m_members;
        for (POSITION p = members.GetHeadPosition(); p;) RecolourThreadUsers(members.GetNext(p), k, colour);
        return;
    }
    const ObjectStyle* style = GetObjectRoleField(obj);
    if (style && style->paletteIndex == k) SetObjectColor(obj, colour, k);
}
}  // namespace

void CDrawingDoc::SetThreadColor(int k, COLORREF colour) {
    if (k < 0 || k >= kColourCount) return;
    m_threadColors[k] = colour;
    m_threads.slots[k].color = colour;
    for (POSITION lp = m_layers.GetHeadPosition(); lp;) {
        const CObList& objects = static_cast<CLayer*>(m_layers.GetNext(lp))->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p;) RecolourThreadUsers(objects.GetNext(p), k, colour);
    }
    SetModifiedFlag();
}

void CDrawingDoc::ThreadColourStepApplied(int k, int hasColour, COLORREF colour) {
    if (hasColour && k >= 0 && k < kColourCount) SetThreadColor(k, colour);
    if (g_pfnThreadColourRestored) g_pfnThreadColourRestored(this, k);
}
