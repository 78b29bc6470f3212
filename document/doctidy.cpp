// Tidying the needle points of a whole design: every stitch object drops
// its stitches shorter than a minimum step (optionally also inside borer
// sections) and its redundant colour changes, as one undo step.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/helpers.h"
#include "objects/objectdispatch.h"
#include "objects/objectstitches.h"
#include "stitch/stitchedit.h"
#include "view/drawingview.h"
#include "view/toolids.h"

namespace {

constexpr int kSnapshotTidy = 405;

// The request's words are the thinning rule's, in the same order: the
// switches, then the running state that starts empty.
ShortStitchState RuleOf(const TidyStitchRequest& r) {
    ShortStitchState rule;
    rule.enabled = r.mode;
    rule.minLengthSquared = r.minDistanceSquared;
    rule.normaliseColours = r.flags[0];
    rule.alsoInBorer = r.flags[1];
    rule.alsoInCode38 = r.flags[2];
    rule.haveLastPoint = r.reserved1[0];
    rule.lastX = r.reserved1[2];
    rule.lastY = r.reserved1[3];
    rule.curAttr = r.rangeFirst;
    rule.lastAttr = r.rangeLast;
    rule.borerMode = r.reserved2[0];
    rule.code38Mode = r.reserved2[1];
    return rule;
}

// Every object of the layer, marked stitches or not: the rule carries from
// one object to the next so that the design reads as one stitch sequence.
// An object is changed only when the test says it would change and its
// state before could be kept for undo.
int TidyLayer(CLayer& layer, ShortStitchState& rule, CUndoRecord* record, int layerIndex) {
    int any = 0;
    int index = 0;
    for (POSITION p = layer.m_objects.GetHeadPosition(); p; ++index) {
        CObject* obj = layer.m_objects.GetNext(p);
        const ShortStitchState saved = rule;
        if (!TidyGroupOrStitchPoints(obj, rule, 1)) continue;
        rule = saved;
        if (record && !PushObjectHistory(obj, record, kSnapshotTidy)) continue;
        if (!TidyGroupOrStitchPoints(obj, rule, 0)) {
            if (record) DropObjectHistory(obj, record);
            continue;
        }
        any = 1;
        // The stitch rectangle follows the points that are left.
        SetGroupOrStitchState(obj, 0);
        if (record) record->m_posAfter.AddTail({layerIndex, index});
    }
    if (any) layer.RecalcRect();
    return any;
}

// The view's selection frame after the stitches changed under it.
void RenewSelection(CDrawingDoc& doc, CDrawingView& view) {
    if (view.m_nSelCount == 1) {
        if (CObject* current = doc.GetCurrentObject()) GetObjectRect(current, view.m_rcSelection);
        view.UpdatePropertyBar();
    } else if (view.m_nSelCount == 0) {
        if (CObject* edited = view.HasCurrentObject() ? doc.GetObjectAtPos(view.m_curObject) : nullptr) {
            GetObjectRect(edited, view.m_rcSelection);
            view.UpdatePropertyBar();
        } else if (view.m_nTool == toolid::kStitchEdit && view.m_cursor.GetTotal() > 0 &&
                   view.m_cursor.GetRangeCount() > 0) {
            view.m_cursor.UpdateRangeRect();
        }
    } else {
        view.m_nSelCount = doc.ApplySelectionRule(&view.m_rcSelection, 1, 0, nullptr);
        view.UpdatePropertyBar();
    }
    if (view.GetSafeHwnd()) view.Invalidate(FALSE);
}

}  // namespace

int CDrawingDoc::TidyStitches(const TidyStitchRequest& request) {
    ShortStitchState rule = RuleOf(request);
    // The tidy has no budget of points; the pass frame wants one.
    int budget = 1;
    const int changed = RunLayerPass(budget, nullptr, 0, [&](CLayer& layer, int index, POSITION, CUndoRecord* record) {
        return TidyLayer(layer, rule, record, index);
    });
    if (!changed) return 0;
    if (CDrawingView* view = GetFirstDrawingView()) RenewSelection(*this, *view);
    return 1;
}
