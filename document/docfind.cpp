// Find and batch requests: one routine carries every request that the find
// and replace dialogs, the batch-modify commands and the view send to the
// whole design, and records a change of many objects as one undo step.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/objectcriteria.h"
#include "objects/dispatch/objectdispatch.h"
#include "view/drawingview.h"

namespace {

constexpr int kOpStitchCount = 1;
constexpr int kKindNext = 1;
constexpr int kKindFirstLayer = 2;
constexpr int kKindCollect = 3;
constexpr int kKindReplace = 4;
constexpr double kMinRatio = 0.1;
constexpr double kMaxRatio = 10.0;
constexpr int kMinCount = 2;

// Turns a target count into the ratio of the selection's scalable needle
// points (manual stitches and tapes keep theirs) and bounds it; 0 when
// there is nothing to scale or the ratio is exactly 1.
int PrepareStitchRatio(const CDrawingDoc& doc, DocOpRequest& r) {
    auto* operand = static_cast<DocOpRequest::StitchCountOperand*>(r.pointers[0]);
    if (!operand) return 0;
    if (!r.count) {
        CObjectPosArray positions;
        doc.CollectSelectedPositions(positions);
        if (positions.IsEmpty()) return 0;
        const int all = doc.SumStitchCounts(positions);
        const int scalable = doc.SumStitchCountsNoManual(positions);
        const int target = operand->target;
        if (scalable < kMinCount || target < kMinCount) return 0;
        r.count = 1;
        operand->ratio = static_cast<double>(target + scalable - all) / scalable;
    }
    double ratio = operand->ratio;
    if (ratio < kMinRatio) ratio = kMinRatio;
    if (ratio > kMaxRatio) ratio = kMaxRatio;
    operand->ratio = ratio;
    return ratio == 1.0 ? 0 : 1;
}

// The next object from the search position that answers; the position
// moves only when one does.
int FindNextAnswering(CDrawingDoc& doc, DocOpRequest& r, int selectedOnly) {
    auto* filter = const_cast<PickRequest*>(r.pFilter);
    ObjectPos pos{r.path.layerPos, r.path.objectPos};
    int found = pos.layer && pos.object ? doc.FindNextObject(pos, 1, filter) : doc.FindFirstObject(pos, 1, filter);
    while (found) {
        CObject* obj = doc.GetObjectAtPos(pos);
        int selected = 0, editing = 0;
        GetObjectStateFlags(obj, selected, editing);
        if ((!selectedOnly || selected) && ApplyObjectOperation(obj, &r, 0)) {
            r.path.layerPos = pos.layer;
            r.path.objectPos = pos.object;
            return 1;
        }
        found = doc.FindNextObject(pos, 1, filter);
    }
    return 0;
}

int AskLayers(CDrawingDoc& doc, DocOpRequest& r, int kind, int selectedOnly, CUndoRecord* record) {
    int answered = 0;
    int index = 0;
    for (POSITION p = doc.m_layers.GetHeadPosition(); p; ++index) {
        const POSITION at = p;
        auto* layer = static_cast<CLayer*>(doc.m_layers.GetNext(p));
        if (!layer->FindReplaceObjects(&r, kind, selectedOnly, record, index)) continue;
        if (kind == kKindFirstLayer) {
            r.path.layerPos = at;
            return 1;
        }
        answered = 1;
    }
    return answered;
}

}  // namespace

int CDrawingDoc::FindNext(DocOpRequest& r, int selectedOnly) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || m_layers.IsEmpty()) return 0;
    StitchCursorState cursor;
    view->m_cursor.SaveState(cursor);
    const int kind = DocOpRequest::WalkKind(r.op);
    if (!kind) return 0;
    if (r.op == kOpStitchCount && !PrepareStitchRatio(*this, r)) return 0;
    if (kind == kKindNext) return r.pointers[0] ? FindNextAnswering(*this, r, selectedOnly) : 0;
    if (kind == kKindFirstLayer || kind == kKindCollect) return AskLayers(*this, r, kind, selectedOnly, nullptr);
    CUndoRecord* record = m_bUndoRecording ? new CUndoRecord(view->Editing().m_nUndoDone) : nullptr;
    view->m_cursor.MarkCurrent(0);
    view->Selection().DrawSelectionFrame();
    const int changed = AskLayers(*this, r, kind, selectedOnly, record);
    if (changed) {
        if (record && kind == kKindReplace) PushReplaceRecord(record, cursor);
        else if (record) PushUndoRecordForObject(record, cursor);
        RecalcExtent(nullptr, 1, 1);
        view->m_nSelCount = ApplySelectionRule(&view->m_rcSelection, 1, 0, const_cast<PickRequest*>(r.pFilter));
        view->Selection().UpdateSelectionState(0);
    } else {
        delete record;
    }
    view->Selection().DrawSelectionFrame();
    if (changed) {
        view->m_cursor.Refresh();
        view->Status().UpdatePropertyBar();
    } else {
        view->m_cursor.MarkCurrent(1);
    }
    return changed;
}
