// The commands that move the selected objects within their layer (the
// drawing and stitching order) and the ones that set or lift the state
// flags of objects (hidden, not printable, not editable, locked).
#include "document/drawingdoc.h"
#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "objects/objectdispatch.h"
#include "platform/win/cmdtarget.h"
#include "view/drawingview.h"
#include "view/toolids.h"

int ShowToolCursorResource(int id);

namespace {

constexpr int kOrderStep = 1100;
constexpr int kReverseStep = 1101;
constexpr int kStatePlaceBefore = 10002;
constexpr int kStatePlaceAfter = 10003;
constexpr int kPickTargetCursor = 179;
constexpr int kAllCategories = -1;

using Flags = DrawObjectHeader;

// One immediate ordering command: the step's name and the document's move
// for either meaning of the front-as-list-head option.
struct OrderMove {
    UINT command;
    UINT stepName;
    // Which end of the object list counts as the front is a user option, so both moves are stored
    // and RunOrderMove picks one when the command runs.
    int moveWhenTailInFront;
    int moveWhenHeadInFront;
};
// The two moves of a row mirror each other. Command 5002, for example, moves to the list's end
// when the tail is in front and to its start when the head is.
constexpr OrderMove kOrderMoves[] = {
    {5002, 3776, CDrawingDoc::kMoveToEnd, CDrawingDoc::kMoveToStart},
    {5004, 3777, CDrawingDoc::kMoveToStart, CDrawingDoc::kMoveToEnd},
    {5006, 3778, CDrawingDoc::kMoveOneForward, CDrawingDoc::kMoveOneBack},
    {5008, 3779, CDrawingDoc::kMoveOneBack, CDrawingDoc::kMoveOneForward},
};

}  // namespace

// ---------------------------------------------------------------- ordering

void CDrawingView::RunOrderMove(UINT commandId) {
    const OrderMove* move = nullptr;
    for (const OrderMove& m : kOrderMoves)
        if (m.command == commandId) move = &m;
    // An unknown command or a tool in the middle of an operation ends the command here, before any
    // undo context has been set.
    if (!move || m_nToolState != 0) return;
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    // The context and name are set before the move and the context is reset to zeros after it. A
    // new early return between the two calls would leave this command's context standing for later
    // changes.
    doc->SetUndoContext(1, kOrderStep, static_cast<int>(commandId));
    doc->SetUndoName(LoadResString(move->stepName, 0));
    doc->MoveSelection(m_bObjOrderFrontAsListHead ? move->moveWhenHeadInFront : move->moveWhenTailInFront);
    doc->SetUndoContext(0, 0, 0);
}

void CDrawingView::OnOrderToFront() { RunOrderMove(5002); }
void CDrawingView::OnOrderToBack() { RunOrderMove(5004); }
void CDrawingView::OnOrderForwardOne() { RunOrderMove(5006); }
void CDrawingView::OnOrderBackwardOne() { RunOrderMove(5008); }

int CDrawingView::CanPickOrderTarget() const {
    // Only the pick and node-edit tools end the target pick; any other tool
    // would keep the sub-state, and with it every tool command disabled.
    return m_nTool == toolid::kPick || m_nTool == toolid::kNodeEdit ? 1 : 0;
}

// Moves nothing itself: it only puts the view into a sub-state that waits for the user to pick the
// target object. While that state is set m_nToolState is not 0, so the other ordering commands
// refuse to run.
void CDrawingView::ArmOrderTargetPick(int inFront) {
    if (m_nToolState != 0 || !CanPickOrderTarget()) return;
    if (m_nSelCount == 0 && !HasCurrentObject()) return;
    const int headInFront = m_bObjOrderFrontAsListHead ? 1 : 0;
    m_nToolState = (inFront != 0) == (headInFront == 0) ? kStatePlaceBefore : kStatePlaceAfter;
    ShowToolCursorResource(kPickTargetCursor);
    // With the capture held, mouse messages reach this view even when the pointer leaves its
    // window. It is not requested again if the view already has it.
    if (CWnd::GetCapture() != this) SetCapture();
}

void CDrawingView::OnOrderInFrontOf() { ArmOrderTargetPick(1); }
void CDrawingView::OnOrderBehind() { ArmOrderTargetPick(0); }

void CDrawingView::OnOrderReverse() {
    if (m_nToolState != 0) return;
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    // Same bracket as in RunOrderMove, with 5011 in the place of the command id.
    doc->SetUndoContext(1, kReverseStep, 5011);
    doc->SetUndoName(LoadResString(3782, 0));
    doc->ReverseSelectionOrder();
    doc->SetUndoContext(0, 0, 0);
}

void CDrawingView::OnUpdateOrder(CCmdUI* pCmdUI) {
    int enable = m_nToolState == 0 && (m_nSelCount > 0 || HasCurrentObject());
    // These two commands need the same tool check that ArmOrderTargetPick makes. Without it they
    // would look enabled and then do nothing.
    if (pCmdUI->m_nID == 5009 || pCmdUI->m_nID == 5010) enable = enable && CanPickOrderTarget();
    pCmdUI->Enable(enable);
}

void CDrawingView::OnUpdateOrderReverse(CCmdUI* pCmdUI) {
    int group = 0;
    // Reversing needs something to reorder: several selected objects, or a single one that is a
    // group. One selected object of another type leaves group at 0 and the command disabled.
    if (m_nSelCount == 1) {
        const CDrawingDoc* doc = GetDrawingDoc();
        group = doc && ObjectTypeOf(doc->GetCurrentObject()) == ObjectType::Group;
    }
    pCmdUI->Enable(m_nToolState == 0 && (m_nSelCount > 1 || group));
}

// ---------------------------------------------------------------- state flags

void CDrawingView::SetStateFlagsOfSelection(int mask, int restrict, int clearSelection, int refusedWhilePrinting) {
    if (refusedWhilePrinting && m_bPrinting) return;
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    CObArray objects;
    // The objects are collected before the selection is cleared, because afterwards there would be
    // no selection left to read them from.
    doc->GetSelectedObjects(objects);
    if (objects.IsEmpty()) return;
    // A hidden or locked-out object must not stay selected.
    if (clearSelection) ClearSelectionOrCurrent();
    // The value passed is the inverse of restrict: hiding and locking both pass 0, and lifting
    // either state passes 1, as LiftStateFlagEverywhere does.
    doc->ApplyObjectsHeaderFlags(objects, mask, restrict ? 0 : 1, kAllCategories);
    UpdateObjectInfoPane();
    if (clearSelection) Invalidate();
}

void CDrawingView::LiftStateFlagEverywhere(int mask) {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    CObArray objects;
    // Works on the objects the document finds by state rather than on the selection, since hiding
    // and forbidding editing deselect their objects.
    doc->CollectObjectsByState(mask, nullptr, kAllCategories, &objects);
    if (objects.IsEmpty()) return;
    doc->ApplyObjectsHeaderFlags(objects, mask, 1, kAllCategories);
    UpdateObjectInfoPane();
    if (mask == Flags::kVisible) Invalidate();
}

// Hiding and forbidding editing clear the selection and are lifted by the commands for all
// objects. Forbidding printing and locking keep it, so their counterparts can be applied to the
// same objects straight away.
void CDrawingView::OnHideObjects() { SetStateFlagsOfSelection(Flags::kVisible, 1, 1, 0); }
void CDrawingView::OnForbidPrinting() { SetStateFlagsOfSelection(Flags::kPrintable, 1, 0, 1); }
void CDrawingView::OnForbidEditing() { SetStateFlagsOfSelection(Flags::kEditable, 1, 1, 0); }
void CDrawingView::OnLockObjects() { SetStateFlagsOfSelection(Flags::kLocked, 1, 0, 0); }
void CDrawingView::OnLockAndForbidEditing() {
    // Both bits go in one call. After two separate calls the second would find no objects, because
    // the first clears the selection.
    SetStateFlagsOfSelection(Flags::kEditable | Flags::kLocked, 1, 1, 0);
}
void CDrawingView::OnAllowPrinting() { SetStateFlagsOfSelection(Flags::kPrintable, 0, 0, 1); }
void CDrawingView::OnUnlockObjects() { SetStateFlagsOfSelection(Flags::kLocked, 0, 0, 1); }
void CDrawingView::OnShowAllObjects() { LiftStateFlagEverywhere(Flags::kVisible); }
void CDrawingView::OnAllowPrintingAll() { LiftStateFlagEverywhere(Flags::kPrintable); }
void CDrawingView::OnAllowEditingAll() { LiftStateFlagEverywhere(Flags::kEditable); }
void CDrawingView::OnUnlockAll() { LiftStateFlagEverywhere(Flags::kLocked); }

void CDrawingView::OnUpdatePrintFlagCommands(CCmdUI* pCmdUI) {
    // The test of m_bPrinting matches the refusal in SetStateFlagsOfSelection, which the printing
    // commands request with their last argument.
    pCmdUI->Enable(!m_bPrinting && (m_nSelCount > 0 || HasCurrentObject()));
}

void CDrawingView::OnUpdateObjectFlagCommands(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nSelCount > 0 || HasCurrentObject());
}
