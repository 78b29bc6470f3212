// The commands that move the selected objects within their layer (the
// drawing and stitching order) and the ones that set or lift the state
// flags of objects (hidden, not printable, not editable, locked).
#include "document/drawingdoc.h"
#include "foundation/commandid.h"
#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/cmdtarget.h"
#include "view/commands/ordercommands.h"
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
    int moveWhenTailInFront;
    int moveWhenHeadInFront;
};
constexpr OrderMove kOrderMoves[] = {
    {5002, 3776, CDrawingDoc::kMoveToEnd, CDrawingDoc::kMoveToStart},
    {5004, 3777, CDrawingDoc::kMoveToStart, CDrawingDoc::kMoveToEnd},
    {5006, 3778, CDrawingDoc::kMoveOneForward, CDrawingDoc::kMoveOneBack},
    {5008, 3779, CDrawingDoc::kMoveOneBack, CDrawingDoc::kMoveOneForward},
};

}  // namespace

BEGIN_MESSAGE_MAP(CViewOrderCommands, CCmdTarget)
    ON_COMMAND(CommandId::OrderToFront, &CViewOrderCommands::OnOrderToFront)
    ON_COMMAND(CommandId::OrderToBack, &CViewOrderCommands::OnOrderToBack)
    ON_COMMAND(CommandId::OrderForwardOne, &CViewOrderCommands::OnOrderForwardOne)
    ON_COMMAND(CommandId::OrderBackwardOne, &CViewOrderCommands::OnOrderBackwardOne)
    ON_COMMAND(CommandId::OrderInFrontOf, &CViewOrderCommands::OnOrderInFrontOf)
    ON_COMMAND(CommandId::OrderBehind, &CViewOrderCommands::OnOrderBehind)
    ON_COMMAND(CommandId::OrderReverse, &CViewOrderCommands::OnOrderReverse)
    ON_UPDATE_COMMAND_UI(CommandId::OrderToFront, &CViewOrderCommands::OnUpdateOrder)
    ON_UPDATE_COMMAND_UI(CommandId::OrderToBack, &CViewOrderCommands::OnUpdateOrder)
    ON_UPDATE_COMMAND_UI(CommandId::OrderForwardOne, &CViewOrderCommands::OnUpdateOrder)
    ON_UPDATE_COMMAND_UI(CommandId::OrderBackwardOne, &CViewOrderCommands::OnUpdateOrder)
    ON_UPDATE_COMMAND_UI(CommandId::OrderInFrontOf, &CViewOrderCommands::OnUpdateOrder)
    ON_UPDATE_COMMAND_UI(CommandId::OrderBehind, &CViewOrderCommands::OnUpdateOrder)
    ON_UPDATE_COMMAND_UI(CommandId::OrderReverse, &CViewOrderCommands::OnUpdateOrderReverse)
    ON_COMMAND(CommandId::ObjectHide, &CViewOrderCommands::OnHideObjects)
    ON_COMMAND(CommandId::ObjectForbidPrinting, &CViewOrderCommands::OnForbidPrinting)
    ON_COMMAND(CommandId::ObjectForbidEditing, &CViewOrderCommands::OnForbidEditing)
    ON_COMMAND(CommandId::ObjectLock, &CViewOrderCommands::OnLockObjects)
    ON_COMMAND(CommandId::ObjectLockAndForbidEditing, &CViewOrderCommands::OnLockAndForbidEditing)
    ON_COMMAND(CommandId::ObjectAllowPrinting, &CViewOrderCommands::OnAllowPrinting)
    ON_COMMAND(CommandId::ObjectUnlock, &CViewOrderCommands::OnUnlockObjects)
    ON_COMMAND(CommandId::ObjectShowAll, &CViewOrderCommands::OnShowAllObjects)
    ON_COMMAND(CommandId::ObjectAllowPrintingAll, &CViewOrderCommands::OnAllowPrintingAll)
    ON_COMMAND(CommandId::ObjectAllowEditingAll, &CViewOrderCommands::OnAllowEditingAll)
    ON_COMMAND(CommandId::ObjectUnlockAll, &CViewOrderCommands::OnUnlockAll)
    ON_UPDATE_COMMAND_UI(CommandId::ObjectForbidPrinting, &CViewOrderCommands::OnUpdatePrintFlagCommands)
    ON_UPDATE_COMMAND_UI(CommandId::ObjectAllowPrinting, &CViewOrderCommands::OnUpdatePrintFlagCommands)
    ON_UPDATE_COMMAND_UI(CommandId::ObjectHide, &CViewOrderCommands::OnUpdateObjectFlagCommands)
    ON_UPDATE_COMMAND_UI(CommandId::ObjectForbidEditing, &CViewOrderCommands::OnUpdateObjectFlagCommands)
    ON_UPDATE_COMMAND_UI(CommandId::ObjectLock, &CViewOrderCommands::OnUpdateObjectFlagCommands)
    ON_UPDATE_COMMAND_UI(CommandId::ObjectLockAndForbidEditing, &CViewOrderCommands::OnUpdateObjectFlagCommands)
    ON_UPDATE_COMMAND_UI(CommandId::ObjectUnlock, &CViewOrderCommands::OnUpdateObjectFlagCommands)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- ordering

void CViewOrderCommands::RunOrderMove(UINT commandId) {
    const OrderMove* move = nullptr;
    for (const OrderMove& m : kOrderMoves)
        if (m.command == commandId) move = &m;
    if (!move || m_view.m_nToolState != 0) return;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    doc->SetUndoContext(1, kOrderStep, static_cast<int>(commandId));
    doc->SetUndoName(LoadResString(move->stepName, 0));
    doc->MoveSelection(m_bObjOrderFrontAsListHead ? move->moveWhenHeadInFront : move->moveWhenTailInFront);
    doc->SetUndoContext(0, 0, 0);
}

void CViewOrderCommands::OnOrderToFront() { RunOrderMove(5002); }
void CViewOrderCommands::OnOrderToBack() { RunOrderMove(5004); }
void CViewOrderCommands::OnOrderForwardOne() { RunOrderMove(5006); }
void CViewOrderCommands::OnOrderBackwardOne() { RunOrderMove(5008); }

int CViewOrderCommands::CanPickOrderTarget() const {
    // Only the pick and node-edit tools end the target pick; any other tool
    // would keep the sub-state, and with it every tool command disabled.
    return m_view.m_nTool == toolid::kPick || m_view.m_nTool == toolid::kNodeEdit ? 1 : 0;
}

void CViewOrderCommands::ArmOrderTargetPick(int inFront) {
    if (m_view.m_nToolState != 0 || !CanPickOrderTarget()) return;
    if (m_view.m_nSelCount == 0 && !m_view.HasCurrentObject()) return;
    const int headInFront = m_bObjOrderFrontAsListHead ? 1 : 0;
    m_view.m_nToolState = (inFront != 0) == (headInFront == 0) ? kStatePlaceBefore : kStatePlaceAfter;
    ShowToolCursorResource(kPickTargetCursor);
    if (CWnd::GetCapture() != &m_view) m_view.SetCapture();
}

void CViewOrderCommands::OnOrderInFrontOf() { ArmOrderTargetPick(1); }
void CViewOrderCommands::OnOrderBehind() { ArmOrderTargetPick(0); }

void CViewOrderCommands::OnOrderReverse() {
    if (m_view.m_nToolState != 0) return;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    doc->SetUndoContext(1, kReverseStep, 5011);
    doc->SetUndoName(LoadResString(3782, 0));
    doc->ReverseSelectionOrder();
    doc->SetUndoContext(0, 0, 0);
}

void CViewOrderCommands::OnUpdateOrder(CCmdUI* pCmdUI) {
    int enable = m_view.m_nToolState == 0 && (m_view.m_nSelCount > 0 || m_view.HasCurrentObject());
    if (pCmdUI->m_nID == 5009 || pCmdUI->m_nID == 5010) enable = enable && CanPickOrderTarget();
    pCmdUI->Enable(enable);
}

void CViewOrderCommands::OnUpdateOrderReverse(CCmdUI* pCmdUI) {
    int group = 0;
    if (m_view.m_nSelCount == 1) {
        const CDrawingDoc* doc = m_view.GetDrawingDoc();
        group = doc && ObjectTypeOf(doc->GetCurrentObject()) == ObjectType::Group;
    }
    pCmdUI->Enable(m_view.m_nToolState == 0 && (m_view.m_nSelCount > 1 || group));
}

// ---------------------------------------------------------------- state flags

void CViewOrderCommands::SetStateFlagsOfSelection(int mask, int restrict, int clearSelection,
                                                  int refusedWhilePrinting) {
    if (refusedWhilePrinting && m_view.m_bPrinting) return;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    CObArray objects;
    doc->GetSelectedObjects(objects);
    if (objects.IsEmpty()) return;
    // A hidden or locked-out object must not stay selected.
    if (clearSelection) m_view.Selection().ClearSelectionOrCurrent();
    doc->ApplyObjectsHeaderFlags(objects, mask, restrict ? 0 : 1, kAllCategories);
    m_view.Status().UpdateObjectInfoPane();
    if (clearSelection) m_view.Invalidate();
}

void CViewOrderCommands::LiftStateFlagEverywhere(int mask) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    CObArray objects;
    doc->CollectObjectsByState(mask, nullptr, kAllCategories, &objects);
    if (objects.IsEmpty()) return;
    doc->ApplyObjectsHeaderFlags(objects, mask, 1, kAllCategories);
    m_view.Status().UpdateObjectInfoPane();
    if (mask == Flags::kVisible) m_view.Invalidate();
}

void CViewOrderCommands::OnHideObjects() { SetStateFlagsOfSelection(Flags::kVisible, 1, 1, 0); }
void CViewOrderCommands::OnForbidPrinting() { SetStateFlagsOfSelection(Flags::kPrintable, 1, 0, 1); }
void CViewOrderCommands::OnForbidEditing() { SetStateFlagsOfSelection(Flags::kEditable, 1, 1, 0); }
void CViewOrderCommands::OnLockObjects() { SetStateFlagsOfSelection(Flags::kLocked, 1, 0, 0); }
void CViewOrderCommands::OnLockAndForbidEditing() {
    SetStateFlagsOfSelection(Flags::kEditable | Flags::kLocked, 1, 1, 0);
}
void CViewOrderCommands::OnAllowPrinting() { SetStateFlagsOfSelection(Flags::kPrintable, 0, 0, 1); }
void CViewOrderCommands::OnUnlockObjects() { SetStateFlagsOfSelection(Flags::kLocked, 0, 0, 1); }
void CViewOrderCommands::OnShowAllObjects() { LiftStateFlagEverywhere(Flags::kVisible); }
void CViewOrderCommands::OnAllowPrintingAll() { LiftStateFlagEverywhere(Flags::kPrintable); }
void CViewOrderCommands::OnAllowEditingAll() { LiftStateFlagEverywhere(Flags::kEditable); }
void CViewOrderCommands::OnUnlockAll() { LiftStateFlagEverywhere(Flags::kLocked); }

void CViewOrderCommands::OnUpdatePrintFlagCommands(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_view.m_bPrinting && (m_view.m_nSelCount > 0 || m_view.HasCurrentObject()));
}

void CViewOrderCommands::OnUpdateObjectFlagCommands(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_view.m_nSelCount > 0 || m_view.HasCurrentObject());
}
