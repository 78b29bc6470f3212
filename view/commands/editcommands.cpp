// The view's editing commands that carry no clipboard work of their own:
// undo, redo, cut, delete, select all, invert selection, modify and copy
// attributes, find and replace, save all and format disk, with their enable
// rules. While a tool operation is in progress (sub-state not 0)
// none of them is available, so that no command runs under a tool's feet.
#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "foundation/commandid.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/cmdtarget.h"
#include "shell/mainframe.h"
#include "ui/dialogs/finddlgs.h"
#include "ui/output/formatdiskdlg.h"
#include "view/commands/editcommands.h"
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

BEGIN_MESSAGE_MAP(CViewEditCommands, CCmdTarget)
    ON_COMMAND(CommandId::EditUndo, &CViewEditCommands::OnEditUndo)
    ON_UPDATE_COMMAND_UI(CommandId::EditUndo, &CViewEditCommands::OnUpdateEditUndo)
    ON_COMMAND(CommandId::EditRedo, &CViewEditCommands::OnEditRedo)
    ON_UPDATE_COMMAND_UI(CommandId::EditRedo, &CViewEditCommands::OnUpdateEditRedo)
    ON_COMMAND(CommandId::EditCut, &CViewEditCommands::OnEditCut)
    ON_UPDATE_COMMAND_UI(CommandId::EditCut, &CViewEditCommands::OnUpdateEditCopyCut)
    ON_UPDATE_COMMAND_UI(CommandId::EditCopy, &CViewEditCommands::OnUpdateEditCopyCut)
    ON_COMMAND(CommandId::ModifyDelete, &CViewEditCommands::OnEditDelete)
    ON_UPDATE_COMMAND_UI(CommandId::ModifyDelete, &CViewEditCommands::OnUpdateEditDelete)
    ON_COMMAND(CommandId::ModifySelectAll, &CViewEditCommands::OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(CommandId::ModifySelectAll, &CViewEditCommands::OnUpdateIdleOnly)
    ON_COMMAND(CommandId::ModifyInvertSelection, &CViewEditCommands::OnInvertSelection)
    ON_UPDATE_COMMAND_UI(CommandId::ModifyInvertSelection, &CViewEditCommands::OnUpdateInvertSelection)
    ON_COMMAND(CommandId::ModifyAttributes, &CViewEditCommands::OnModifyAttributes)
    ON_UPDATE_COMMAND_UI(CommandId::ModifyAttributes, &CViewEditCommands::OnUpdateModifyAttributes)
    ON_COMMAND(CommandId::ModifyCopyAttributes, &CViewEditCommands::OnCopyAttributes)
    ON_UPDATE_COMMAND_UI(CommandId::ModifyCopyAttributes, &CViewEditCommands::OnUpdateCopyAttributes)
    ON_COMMAND(CommandId::EditFindObject, &CViewEditCommands::OnFindObject)
    // Find and replace: their dialogs have no pages yet, so they stay off.
    ON_UPDATE_COMMAND_UI(CommandId::EditFindObject, &CViewEditCommands::OnUpdateAlwaysDisabled)
    ON_COMMAND(CommandId::EditReplaceObject, &CViewEditCommands::OnReplaceObject)
    ON_UPDATE_COMMAND_UI(CommandId::EditReplaceObject, &CViewEditCommands::OnUpdateAlwaysDisabled)
    ON_COMMAND(CommandId::EditFindText, &CViewEditCommands::OnFindText)
    ON_UPDATE_COMMAND_UI(CommandId::EditFindText, &CViewEditCommands::OnUpdateAlwaysDisabled)
    ON_COMMAND(CommandId::EditReplaceText, &CViewEditCommands::OnReplaceText)
    ON_UPDATE_COMMAND_UI(CommandId::EditReplaceText, &CViewEditCommands::OnUpdateAlwaysDisabled)
    ON_COMMAND(CommandId::FileSaveAll, &CViewEditCommands::OnFileSaveAll)
    ON_UPDATE_COMMAND_UI(CommandId::FileSaveAll, &CViewEditCommands::OnUpdateFileSaveAll)
    ON_COMMAND(CommandId::FileFormatDisk, &CViewEditCommands::OnFormatDisk)
    ON_UPDATE_COMMAND_UI(CommandId::FileFormatDisk, &CViewEditCommands::OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

void CViewEditCommands::OnEditUndo() {
    if (!m_view.Editing().UndoLastStep()) return;
    // A step undone after a save leaves a design that differs from the file
    // even when it matches what was saved before: the document stays dirty.
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (doc && !doc->IsModified()) {
        doc->SetModifiedFlag(TRUE);
        doc->UpdateFrameTitle();
    }
    if (CMainFrame* frame = GetMainFrame()) frame->UpdateToolWindows(0);
}

void CViewEditCommands::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_view.Editing().m_bCanUndo && m_view.m_nToolState == 0);
}

void CViewEditCommands::OnEditRedo() {
    if (!m_view.Editing().RedoNextStep()) return;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (doc && !doc->IsModified()) {
        doc->SetModifiedFlag(TRUE);
        doc->UpdateFrameTitle();
    }
    if (CMainFrame* frame = GetMainFrame()) frame->UpdateToolWindows(0);
}

void CViewEditCommands::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_view.Editing().m_bCanRedo && m_view.m_nToolState == 0);
}

void CViewEditCommands::OnEditCut() {
    m_view.SendMessage(WM_COMMAND, kIdEditCopy, 0);
    m_view.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
}

void CViewEditCommands::OnUpdateEditCopyCut(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_view.m_nToolState == 0 && m_view.m_nSelCount > 0);
}

void CViewEditCommands::OnEditDelete() {
    m_view.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
}

void CViewEditCommands::OnUpdateEditDelete(CCmdUI* pCmdUI) {
    if (m_view.m_nToolState != 0) {
        pCmdUI->Enable(FALSE);
        return;
    }
    BOOL enable = m_view.m_nSelCount > 0;
    if (!enable) {
        CDrawingDoc* doc = m_view.GetDrawingDoc();
        CObject* current = doc ? doc->GetCurrentObject() : nullptr;
        enable = current && HasSelectedNodes(current, 0, current);
    }
    if (!enable && m_view.m_nTool == toolid::kStitchEdit)
        enable = m_view.m_cursor.GetTotal() > 0 && m_view.m_cursor.GetRangeCount() > 0;
    pCmdUI->Enable(enable);
}

void CViewEditCommands::EnsurePickTool() {
    if (m_view.m_nTool != toolid::kPick)
        m_view.SendMessage(
            WM_COMMAND,
            m_view.ToolChoice().m_bLineSelect ? CommandNumber(CommandId::ToolLineSelect) : CommandNumber(CommandId::ToolPick), 0);
}

void CViewEditCommands::OnEditSelectAll() {
    EnsurePickTool();
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    RECT r = doc->m_header.m_rcExtent;
    r.left -= kSelectAllMargin;
    r.top -= kSelectAllMargin;
    r.right += kSelectAllMargin;
    r.bottom += kSelectAllMargin;
    m_view.Selection().SelectInRect(r, 0);
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateObjectInfoPane();
}

void CViewEditCommands::OnInvertSelection() {
    EnsurePickTool();
    if (m_view.m_nSelCount == 0) {
        m_view.SendMessage(WM_COMMAND, kIdEditSelectAll, 0);
        return;
    }
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    m_view.Filter().ResetObjectFilter();
    m_view.Selection().EraseSelectionFrame();
    PickRequest request;
    m_view.Selection().PreparePickRequest(request, 0);
    // The document toggles only objects of shown, editable layers; the
    // first selected object becomes its current position.
    RECT united = {0, 0, 0, 0};
    m_view.m_nSelCount = doc->ApplySelectionRule(&united, 1, 1, &request);
    if (m_view.m_nSelCount > 0) m_view.m_rcSelection = united;
    m_view.Selection().UpdateSelectionState(1);
    if (m_view.m_nSelCount > 0) m_view.Selection().DrawSelectionFrame();
    m_view.Invalidate(FALSE);
    m_view.Status().UpdateObjectInfoPane();
    m_view.Status().UpdatePropertyBar();
}

void CViewEditCommands::OnUpdateInvertSelection(CCmdUI* pCmdUI) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    const BOOL extent = doc && (doc->m_header.m_rcExtent.right > doc->m_header.m_rcExtent.left || doc->m_header.m_rcExtent.bottom > doc->m_header.m_rcExtent.top);
    pCmdUI->Enable(m_view.m_nToolState == 0 && extent);
}

// ---------------------------------------------------------------- attributes

int CViewEditCommands::HasOneAttributeObject() const {
    if (m_view.m_nToolState != 0) return 0;
    return (m_view.m_nSelCount == 1 && !m_view.Selection().m_bSelHoldsGroup) || m_view.HasCurrentObject() ? 1 : 0;
}

void CViewEditCommands::OnModifyAttributes() {
    if (!HasOneAttributeObject()) return;
    m_view.SendMessage(WM_COMMAND, kIdObjectProperties, 0);
}

void CViewEditCommands::OnUpdateModifyAttributes(CCmdUI* pCmdUI) { pCmdUI->Enable(HasOneAttributeObject()); }

void CViewEditCommands::OnCopyAttributes() {
    // The target pick shares the ordering picks' rule: only the pick and
    // node-edit tools end it.
    if (!HasOneAttributeObject() || !m_view.CommandGroups().Order().CanPickOrderTarget()) return;
    m_view.m_nToolState = kStateCopyAttributes;
    ShowToolCursorResource(kPickTargetCursor);
    if (CWnd::GetCapture() != &m_view) m_view.SetCapture();
}

void CViewEditCommands::OnUpdateCopyAttributes(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasOneAttributeObject() && m_view.CommandGroups().Order().CanPickOrderTarget());
}

// ---------------------------------------------------------------- find and replace

void CViewEditCommands::OnFindObject() { RunSearchDialog<CFindObjectDlg>(&m_view); }
void CViewEditCommands::OnReplaceObject() { RunSearchDialog<CReplaceObjectDlg>(&m_view); }
void CViewEditCommands::OnFindText() { RunSearchDialog<CFindTextDlg>(&m_view); }
void CViewEditCommands::OnReplaceText() { RunSearchDialog<CReplaceTextDlg>(&m_view); }

// ---------------------------------------------------------------- save all, format disk

void CViewEditCommands::OnFileSaveAll() {
    if (g_bAutoSaving) return;
    if (CMainFrame* frame = GetMainFrame()) frame->AutoSaveAll();
}

void CViewEditCommands::OnUpdateFileSaveAll(CCmdUI* pCmdUI) { pCmdUI->Enable(!g_bAutoSaving); }

void CViewEditCommands::OnFormatDisk() {
    CFormatDiskDlg dlg(nullptr);
    dlg.DoModal();
}
