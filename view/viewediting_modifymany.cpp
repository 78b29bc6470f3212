// The pick tool's "修改多个对象属性" (command 5069): the dialog that changes
// many objects at once on this view's design. One selected object that is
// no group, or an object under node editing, is left to the single-object
// commands.
#include "view/commands/commandgroups.h"
#include "platform/win/cmdtarget.h"
#include "ui/dialogs/modifyobjectsdlg.h"
#include "view/drawingview.h"
#include "view/viewediting.h"

void CViewEditing::OnModifyManyObjects() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.HasCurrentObject() || (m_view.m_nSelCount == 1 && !m_view.Selection().m_bSelHoldsGroup)) return;
    CModifyObjectsDlg dlg(&m_view, doc, &m_view);
    dlg.DoModal();
}

void CViewEditing::OnUpdateModifyManyObjects(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_view.m_nToolState == 0 && !m_view.CommandGroups().Edit().HasOneAttributeObject());
}
