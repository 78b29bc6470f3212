// The order and object-state commands of the design view: the selection moved
// in the drawing order, and objects hidden, locked, barred from printing or
// editing, and back.
#pragma once
#include "view/drawingview.h"

class CViewOrderCommands : public CCmdTarget {
public:
    explicit CViewOrderCommands(CDrawingView& view) : m_view(view) {}
    CViewOrderCommands(const CViewOrderCommands&) = delete;
    CViewOrderCommands& operator=(const CViewOrderCommands&) = delete;

    // 5002-5008 move the selection as one step; 5009 and 5010 arm the pick
    // of the object to place it in front of or behind (pick and node-edit
    // tools only: only they end that pick); 5011 reverses the order.
    void OnOrderToFront();
    void OnOrderToBack();
    void OnOrderForwardOne();
    void OnOrderBackwardOne();
    void OnOrderInFrontOf();
    void OnOrderBehind();
    void OnOrderReverse();
    void OnUpdateOrder(CCmdUI* pCmdUI);
    void OnUpdateOrderReverse(CCmdUI* pCmdUI);
    void RunOrderMove(UINT commandId);
    int CanPickOrderTarget() const;
    void ArmOrderTargetPick(int inFront);
    // The state flags (mask bits of DrawObjectHeader) set or lifted on the
    // selection, or lifted on every object that has them; no undo step.
    void OnHideObjects();
    void OnForbidPrinting();
    void OnForbidEditing();
    void OnLockObjects();
    void OnLockAndForbidEditing();
    void OnAllowPrinting();
    void OnUnlockObjects();
    void OnShowAllObjects();
    void OnAllowPrintingAll();
    void OnAllowEditingAll();
    void OnUnlockAll();
    void OnUpdatePrintFlagCommands(CCmdUI* pCmdUI);
    void OnUpdateObjectFlagCommands(CCmdUI* pCmdUI);
    void SetStateFlagsOfSelection(int mask, int restrict, int clearSelection, int refusedWhilePrinting);
    void LiftStateFlagEverywhere(int mask);

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
