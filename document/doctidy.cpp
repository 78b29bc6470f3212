// Tidying the needle points of a whole design: every stitch object drops
// its stitches shorter than a minimum step (optionally also inside borer
// sections) and its redundant colour changes, as one undo step.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/helpers.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "stitch/stitchedit.h"
#include "view/drawingview.h"
#include "view/toolids.h"

namespace {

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

// The view's selection frame after the stitches changed under it.
void RenewSelection(CDrawingDoc& doc, CDrawingView& view) {
    if (view.m_nSelCount == 1) {
        if (CObject* current = doc.GetCurrentObject()) GetObjectRect(current, view.m_rcSelection);
        view.Status().UpdatePropertyBar();
    } else if (view.m_nSelCount == 0) {
        if (CObject* edited = view.HasCurrentObject() ? doc.GetObjectAtPos(view.m_curObject) : nullptr) {
            GetObjectRect(edited, view.m_rcSelection);
            view.Status().UpdatePropertyBar();
        } else if (view.m_nTool == toolid::kStitchEdit && view.m_cursor.GetTotal() > 0 &&
                   view.m_cursor.GetRangeCount() > 0) {
            view.m_cursor.UpdateRangeRect();
        }
    } else {
        view.m_nSelCount = doc.ApplySelectionRule(&view.m_rcSelection, 1, 0, nullptr);
        view.Status().UpdatePropertyBar();
    }
    if (view.GetSafeHwnd()) view.Invalidate(FALSE);
}

}  // namespace

int CDrawingDoc::TidyStitches(const TidyStitchRequest& request) {
    ShortStitchState rule = RuleOf(request);
    // The tidy has no budget of points; the pass frame wants one.
    int budget = 1;
    const int changed = RunLayerPass(budget, nullptr, 0, [&](CLayer& layer, int index, POSITION, CUndoRecord* record) {
        // Every object, marked stitches or not: the command runs only
        // while no stitches are marked.
        return layer.TidyPoints(rule, record, index, 0);
    });
    if (!changed) return 0;
    if (CDrawingView* view = GetFirstDrawingView()) RenewSelection(*this, *view);
    return 1;
}
