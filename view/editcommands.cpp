// The view's editing commands that carry no clipboard work of their own:
// undo, redo, cut, delete, select all, invert selection, modify and copy
// attributes, find and replace, save all and format disk, with their enable
// rules. While a tool operation is in progress (sub-state not 0)
// none of them is available, so that no command runs under a tool's feet.
#include "document/drawingdoc.h"
#include "objects/objectdispatch.h"
#include "platform/win/cmdtarget.h"
#include "shell/mainframe.h"
#include "ui/finddlgs.h"
#include "ui/formatdiskdlg.h"
#include "view/drawingview.h"
#include "view/toolids.h"

int ShowToolCursorResource(int id);

namespace {

constexpr UINT kIdEditCopy = 57634;
constexpr UINT kIdEditSelectAll = 57642;
// Select all reaches a little beyond the design's extent, so that objects
// lying on its edge are inside the rubber band.
constexpr int kSelectAllMargin = 10;
constexpr UINT kIdObjectProperties = 5012;
constexpr int kStateCopyAttributes = 10005;
constexpr int kPickTargetCursor = 179;

// The find and replace dialogs: no parent, the view and the document handed
// over, run, destroyed.
template <class Dialog>
void RunSearchDialog(CDrawingView* view) {
    Dialog dlg(nullptr);
    dlg.m_pView = view;
    dlg.m_pDoc = view->GetDrawingDoc();
    dlg.DoModal();
}

}  // namespace

void CDrawingView::OnUpdateIdleOnly(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nToolState == 0);
}

void CDrawingView::OnEditUndo() {
    if (!UndoLastStep()) return;
    // A step undone after a save leaves a design that differs from the file
    // even when it matches what was saved before: the document stays dirty.
    CDrawingDoc* doc = GetDrawingDoc();
    if (doc && !doc->IsModified()) {
        doc->SetModifiedFlag(TRUE);
        doc->UpdateFrameTitle();
    }
    if (CMainFrame* frame = GetMainFrame()) frame->UpdateToolWindows(0);
}

void CDrawingView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bCanUndo && m_nToolState == 0);
}

void CDrawingView::OnEditRedo() {
    if (!RedoNextStep()) return;
    CDrawingDoc* doc = GetDrawingDoc();
    if (doc && !doc->IsModified()) {
        doc->SetModifiedFlag(TRUE);
        doc->UpdateFrameTitle();
    }
    if (CMainFrame* frame = GetMainFrame()) frame->UpdateToolWindows(0);
}

void CDrawingView::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bCanRedo && m_nToolState == 0);
}

void CDrawingView::OnEditCut() {
    SendMessage(WM_COMMAND, kIdEditCopy, 0);
    SendMessage(WM_KEYDOWN, VK_DELETE, 0);
}

void CDrawingView::OnUpdateEditCopyCut(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nToolState == 0 && m_nSelCount > 0);
}

void CDrawingView::OnEditDelete() {
    SendMessage(WM_KEYDOWN, VK_DELETE, 0);
}

void CDrawingView::OnUpdateEditDelete(CCmdUI* pCmdUI) {
    if (m_nToolState != 0) {
        pCmdUI->Enable(FALSE);
        return;
    }
    BOOL enable = m_nSelCount > 0;
    if (!enable) {
        CDrawingDoc* doc = GetDrawingDoc();
        CObject* current = doc ? doc->GetCurrentObject() : nullptr;
        enable = current && HasSelectedNodes(current, 0, current);
    }
    if (!enable && m_nTool == toolid::kStitchEdit)
        enable = m_cursor.GetTotal() > 0 && m_cursor.GetRangeCount() > 0;
    pCmdUI->Enable(enable);
}

void CDrawingView::EnsurePickTool() {
    if (m_nTool != toolid::kPick) SendMessage(WM_COMMAND, m_bLineSelect ? CommandNumber(CommandId::ToolLineSelect) : CommandNumber(CommandId::ToolPick), 0);
}

void CDrawingView::OnEditSelectAll() {
    EnsurePickTool();
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    RECT r = doc->m_header.m_rcExtent;
    r.left -= kSelectAllMargin;
    r.top -= kSelectAllMargin;
    r.right += kSelectAllMargin;
    r.bottom += kSelectAllMargin;
    SelectInRect(r, 0);
    UpdatePropertyBar();
    UpdateObjectInfoPane();
}

void CDrawingView::OnInvertSelection() {
    EnsurePickTool();
    if (m_nSelCount == 0) {
        SendMessage(WM_COMMAND, kIdEditSelectAll, 0);
        return;
    }
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return;
    ResetObjectFilter();
    EraseSelectionFrame();
    PickRequest request;
    PreparePickRequest(request, 0);
    // The document toggles only objects of shown, editable layers; the
    // first selected object becomes its current position.
    RECT united = {0, 0, 0, 0};
    m_nSelCount = doc->ApplySelectionRule(&united, 1, 1, &request);
    if (m_nSelCount > 0) m_rcSelection = united;
    UpdateSelectionState(1);
    if (m_nSelCount > 0) DrawSelectionFrame();
    Invalidate(FALSE);
    UpdateObjectInfoPane();
    UpdatePropertyBar();
}

void CDrawingView::OnUpdateInvertSelection(CCmdUI* pCmdUI) {
    CDrawingDoc* doc = GetDrawingDoc();
    const BOOL extent = doc && (doc->m_header.m_rcExtent.right > doc->m_header.m_rcExtent.left || doc->m_header.m_rcExtent.bottom > doc->m_header.m_rcExtent.top);
    pCmdUI->Enable(m_nToolState == 0 && extent);
}

// ---------------------------------------------------------------- attributes

int CDrawingView::HasOneAttributeObject() const {
    if (m_nToolState != 0) return 0;
    return (m_nSelCount == 1 && !m_bSelHoldsGroup) || HasCurrentObject() ? 1 : 0;
}

void CDrawingView::OnModifyAttributes() {
    if (!HasOneAttributeObject()) return;
    SendMessage(WM_COMMAND, kIdObjectProperties, 0);
}

void CDrawingView::OnUpdateModifyAttributes(CCmdUI* pCmdUI) { pCmdUI->Enable(HasOneAttributeObject()); }

void CDrawingView::OnCopyAttributes() {
    // The target pick shares the ordering picks' rule: only the pick and
    // node-edit tools end it.
    if (!HasOneAttributeObject() || !CanPickOrderTarget()) return;
    m_nToolState = kStateCopyAttributes;
    ShowToolCursorResource(kPickTargetCursor);
    if (CWnd::GetCapture() != this) SetCapture();
}

void CDrawingView::OnUpdateCopyAttributes(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasOneAttributeObject() && CanPickOrderTarget());
}

// ---------------------------------------------------------------- find and replace

void CDrawingView::OnFindObject() { RunSearchDialog<CFindObjectDlg>(this); }
void CDrawingView::OnReplaceObject() { RunSearchDialog<CReplaceObjectDlg>(this); }
void CDrawingView::OnFindText() { RunSearchDialog<CFindTextDlg>(this); }
void CDrawingView::OnReplaceText() { RunSearchDialog<CReplaceTextDlg>(this); }

// ---------------------------------------------------------------- save all, format disk

void CDrawingView::OnFileSaveAll() {
    if (g_bAutoSaving) return;
    if (CMainFrame* frame = GetMainFrame()) frame->AutoSaveAll();
}

void CDrawingView::OnUpdateFileSaveAll(CCmdUI* pCmdUI) { pCmdUI->Enable(!g_bAutoSaving); }

void CDrawingView::OnFormatDisk() {
    CFormatDiskDlg dlg(nullptr);
    dlg.DoModal();
}
