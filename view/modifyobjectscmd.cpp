// The pick tool's "修改多个对象属性" (command 5069): the dialog that changes
// many objects at once on this view's design. One selected object that is
// no group, or an object under node editing, is left to the single-object
// commands.
#include "platform/win/cmdtarget.h"
#include "ui/modifyobjectsdlg.h"
#include "view/drawingview.h"

void CDrawingView::OnModifyManyObjects() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc || HasCurrentObject() || (m_nSelCount == 1 && !m_bSelHoldsGroup)) return;
    CModifyObjectsDlg dlg(this, doc, this);
    dlg.DoModal();
}

void CDrawingView::OnUpdateModifyManyObjects(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nToolState == 0 && !HasOneAttributeObject());
}
