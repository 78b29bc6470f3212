// The pick tool's "修改多个对象属性" (command 5069): the dialog that changes
// many objects at once on this view's design.
#include "ui/modifyobjectsdlg.h"
#include "view/drawingview.h"

void CDrawingView::OnModifyManyObjects() {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    CModifyObjectsDlg dlg(this, doc, this);
    dlg.DoModal();
}
