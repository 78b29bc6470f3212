// The node-edit dialog's buttons and their enabled states.
#include "ui/dialogs/nodeeditdlg.h"

#include <memory>

#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/restext.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/toolids.h"

namespace {

constexpr int kNodeEditStep = 200;
constexpr int kSplitStep = 1305;
constexpr UINT kIdSplitName = 3956;  // "分割曲线"
constexpr int kCategoryStitch = 1;
constexpr int kTypeOffsetCurve = 5;

// The node command each kind and close button sends, and the curve's test
// of whether the node takes that kind.
struct KindButton {
    int id;
    int code;
    // UpdateButtons calls this with FALSE on the one selected node, and a nonzero result enables
    // the button; the change itself goes through the command code.
    int (CCurve::*accepts)(POSITION, BOOL);
};
constexpr KindButton kKindButtons[] = {
    {CNodeEditDlg::kIdSmooth, 4, &CCurve::SmoothNode},
    {CNodeEditDlg::kIdSymmetric, 5, &CCurve::SymmetrizeNode},
    {CNodeEditDlg::kIdSpline, 6, &CCurve::MakeCurvePoint},
    {CNodeEditDlg::kIdArc, 7, &CCurve::MakeArcMiddle},
    {CNodeEditDlg::kIdB2, 8, &CCurve::MakeQuadraticControl},
    {CNodeEditDlg::kIdB3, 9, &CCurve::ConvertToCubicControls},
    {CNodeEditDlg::kIdLine, 10, &CCurve::MakeCorner},
};
constexpr int kCodeClose = 0;
constexpr int kCodeSplit = 2;

// Guards the unchecked static_cast to CCurve in UpdateButtons, so a type added here must derive
// from CCurve. It accepts 4, 5 and 11 to 14; 10 or 15 leaves the dialog without a curve.
bool IsHandledCurve(int type) { return type == kTypeOffsetCurve || type == 4 || (type >= 11 && type <= 14); }

}  // namespace

BEGIN_MESSAGE_MAP(CNodeEditDlg, CDialog)
ON_MESSAGE(CNodeEditDlg::kMsgDestroySelf, &CNodeEditDlg::OnDestroySelf)
END_MESSAGE_MAP()

CNodeEditDlg::CNodeEditDlg(CWnd* pParent, CObject* object, const HitTestInfo* node) : CDialog(IDD, pParent) {
    m_pView = GetActiveDrawingView();
    m_pTarget = object;
    if (node) m_hit = *node;
}

// The object and node given here last only until the next UpdateButtons, which takes the target
// from the view's current object and refills m_hit. Once the dialog is initialised that happens at
// the end of this call.
void CNodeEditDlg::SetTarget(CObject* object, const HitTestInfo* node) {
    m_pTarget = object;
    if (node) m_hit = *node;
    m_pView = GetActiveDrawingView();
    if (m_bInitialised) UpdateButtons(0);
}

BOOL CNodeEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    UpdateButtons(0);
    // Set last, because SetTarget and RunButton use it to tell that the controls exist and have
    // had their first update.
    m_bInitialised = 1;
    return TRUE;
}

void CNodeEditDlg::EnableButton(int id, BOOL enable) {
    if (CWnd* button = GetSafeHwnd() ? GetDlgItem(id) : nullptr) button->EnableWindow(enable);
}

// With nothing to edit, a modal dialog ends as cancelled, while a modeless one stays open with its
// buttons greyed.
void CNodeEditDlg::DisableAll() {
    if (!m_bModeless) {
        EndDialog(IDCANCEL);
        return;
    }
    for (int id = kFirstButton; id <= kLastButton; ++id) EnableButton(id, FALSE);
}

// Rebuilds the view, target, hit info, curve and selection count from the current state, then sets
// the buttons. It returns the new state of button id, or 0 for an id outside the button range, so
// callers that only want a refresh pass 0.
int CNodeEditDlg::UpdateButtons(int id) {
    m_pView = GetActiveDrawingView();
    CDrawingDoc* doc = m_pView ? m_pView->GetDrawingDoc() : nullptr;
    // Any tool other than node edit counts as having no target, even when an object is current.
    m_pTarget = doc && m_pView->m_nTool == toolid::kNodeEdit ? doc->GetObjectAtPos(m_pView->m_curObject) : nullptr;
    m_pNodeCurve = nullptr;
    m_nSelected = 0;
    if (!m_pTarget) {
        DisableAll();
        return 0;
    }
    const ObjectType targetType = ObjectTypeOf(m_pTarget);
    m_nCategory = GetObjectCategory(targetType) == kCategoryStitch ? 1 : 0;
    m_hit.Init(m_pTarget);
    // The curve holding the selected node can differ from the target, as with a guide inside a
    // stitch object. Commands therefore go to m_pTarget together with m_hit, while the tests below
    // ask the curve.
    CObject* holder = FindObjectSelectedNode(m_pTarget, &m_hit, 1);
    if (!holder || !IsHandledCurve(GetObjectType(holder))) {
        DisableAll();
        return 0;
    }
    auto* curve = static_cast<CCurve*>(holder);
    m_pNodeCurve = curve;
    POSITION first = nullptr;
    m_nSelected = curve->GetSelectedNode(nullptr, &first);
    // Closing needs an open curve of at least three nodes and no selected node: with three nodes
    // and nothing selected the dialog stays active for this button alone, with two nodes it is
    // disabled.
    const BOOL canClose = !curve->m_bClosed && curve->GetNodeCount() >= 3;
    if (!canClose && m_nSelected == 0) {
        DisableAll();
        return 0;
    }
    // Indexed by the id's distance from kFirstButton, so the button ids must stay one unbroken
    // range. Entries not set below stay 0 and grey their button.
    int state[kLastButton - kFirstButton + 1] = {};
    auto set = [&](int button, bool on) { state[button - kFirstButton] = on ? 1 : 0; };
    set(kIdClose, canClose);
    set(kIdAddNode, false);
    set(kIdDeleteNode, m_nSelected >= 1);
    // Split and the kind buttons act on a single node. With two nodes selected they are off, and
    // delete remains available.
    const bool one = m_nSelected == 1 && first;
    bool splits = one && curve->CanBreakAtNode(first);
    // A guide that has to stay a closed outline of its stitch object does
    // not split.
    if (splits && m_nCategory == 1) {
        const ObjectStyle* style = GetObjectRoleField(curve);
        // A curve without a style record is tested as role 0.
        splits = !IsClosedGuideRole(GetObjectType(m_pTarget), style ? style->role : 0);
    }
    set(kIdSplit, splits);
    for (const KindButton& k : kKindButtons) set(k.id, one && (curve->*k.accepts)(first, FALSE) != 0);
    for (int b = kFirstButton; b <= kLastButton; ++b) EnableButton(b, state[b - kFirstButton]);
    return id >= kFirstButton && id <= kLastButton ? state[id - kFirstButton] : 0;
}

BOOL CNodeEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id >= kFirstButton && id <= kLastButton && HIWORD(wParam) == BN_CLICKED) {
        RunButton(id);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CNodeEditDlg::RunButton(int id) {
    // The state is computed again at the click, since the selection may have changed since the
    // buttons were last drawn. A nonzero result also means that m_pView, m_pTarget and m_hit are
    // fresh, which is why the Run methods use them without null tests.
    if (!m_bInitialised || !UpdateButtons(id)) return;
    if (id == kIdDeleteNode) {
        RunDeleteNode();
    } else if (id == kIdSplit) {
        RunSplit();
    } else if (id == kIdClose) {
        RunNodeCommand(id, kCodeClose);
    } else {
        for (const KindButton& k : kKindButtons)
            if (k.id == id) RunNodeCommand(id, k.code);
    }
}

void CNodeEditDlg::RunDeleteNode() {
    // The view's Delete key deletes the selected nodes as the tool does.
    if (m_pView) m_pView->SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    UpdateButtons(0);
}

// Creates the undo record before the command changes the object, then either pushes it or drops
// it, depending on whether the command returned a result.
void CNodeEditDlg::RunNodeCommand(int, int code) {
    CDrawingView* view = m_pView;
    CDrawingDoc* doc = view->GetDrawingDoc();
    CObject* obj = m_pTarget;
    // Taken before anything is pushed, so that the merge below covers just the records this
    // command adds.
    const int undoCount = view->Editing().m_nUndoDone;
    CUndoRecord* record = view->Editing().CreateUndoForSelection(kNodeEditStep, 0, nullptr);
    view->Selection().ShowSelectionMarks(0);
    NodeCommand command;
    command.code = code;
    const bool changed = DoObjectNodeCommand(obj, &m_hit, &command) != nullptr;
    if (changed && record) {
        doc->PushUndo(record);
        // The pushed record belongs to the document's undo list; clearing the pointer keeps the
        // cleanup below from deleting it.
        record = nullptr;
        if (m_nCategory == 1) {
            doc->SetUndoContext(0, 0, 0);
            view->Editing().FinishStitchObjectEdit();
            view->Editing().MergeUndoRecordsAfter(undoCount);
        }
    }
    view->Selection().RecalcSelectionFrame(1);
    if (record) {
        // Nothing changed, so the object's own history entry for this step goes together with the
        // unused record.
        ObjectHistoryStep(obj, kHistoryDrop, 0, 0);
        delete record;
    }
    doc->SetUndoContext(0, 0, 0);
    if (changed) {
        doc->RecalcExtent(nullptr, 1, 1);
        view->Invalidate(FALSE);
    }
    UpdateButtons(0);
}

// Splits a plain curve in two. The copy made beforehand serves both as the state for undo and as
// the way back when the insertion is refused.
void CNodeEditDlg::RunSplit() {
    if (m_nCategory == 1) {
        RunGuideSplit();
        return;
    }
    CDrawingView* view = m_pView;
    CDrawingDoc* doc = view->GetDrawingDoc();
    CObject* obj = m_pTarget;
    view->Selection().ShowSelectionMarks(0);
    std::unique_ptr<CObject> copy(CloneObject(obj));
    // Without a copy the split could not be undone.
    if (!copy) return;
    NodeCommand command;
    command.code = kCodeSplit;
    auto* part = static_cast<CObject*>(DoObjectNodeCommand(obj, &m_hit, &command));
    // Getting the object itself back means that no second part arose, so it must be neither
    // inserted nor deleted.
    if (part == obj) part = nullptr;
    bool inserted = false;
    if (part) {
        ClearObjectNodeSelection(part, 1);
        SelectDrawObject(part, 0, nullptr);
        inserted = InsertSplitPart(obj, part, copy.get());
        if (!inserted) {
            // Refused: the object takes back its state before the split.
            CopyObjectSameClass(obj, copy.get());
            delete part;
        }
    }
    view->Selection().RecalcSelectionFrame(1);
    doc->SetUndoContext(0, 0, 0);
    if (inserted) doc->UpdateAllViews(nullptr, kHintRepaint, nullptr);
    UpdateButtons(0);
}

// Unlike RunSplit, this pushes the selection's undo record first, then builds a stitch object from
// the part, and finally merges all records added since undoCount, so that one undo reverts the
// whole split.
void CNodeEditDlg::RunGuideSplit() {
    CDrawingView* view = m_pView;
    CDrawingDoc* doc = view->GetDrawingDoc();
    CObject* obj = m_pTarget;
    view->Selection().ShowSelectionMarks(0);
    const int undoCount = view->Editing().m_nUndoDone;
    CUndoRecord* record = view->Editing().CreateUndoForSelection(kNodeEditStep, 0, nullptr);
    NodeCommand command;
    command.code = kCodeSplit;
    auto* part = static_cast<CObject*>(DoObjectNodeCommand(obj, &m_hit, &command));
    if (part == obj) part = nullptr;
    bool inserted = false;
    if (part) {
        if (record) {
            doc->PushUndo(record);
            record = nullptr;
        }
        doc->SetUndoContext(0, 0, 0);
        // The split-off guide part becomes a stitch object of the same kind
        // right after this one; a lettering stroke has no such sibling.
        if (GetObjectType(part) == kTypeStroke) {
            delete part;
        } else {
            // The current position is set to the split object so that the new stitch object is
            // placed relative to it.
            doc->SetCurrentPos(view->m_curObject.layer, view->m_curObject.object);
            inserted = doc->CreateStitchPartForCurve(part) != nullptr;
        }
        view->Editing().FinishStitchObjectEdit();
        view->Editing().MergeUndoRecordsAfter(undoCount);
    }
    view->Selection().RecalcSelectionFrame(1);
    // Still set only when the split gave no part, as the record is pushed otherwise.
    if (record) {
        ObjectHistoryStep(obj, kHistoryDrop, 0, 0);
        delete record;
    }
    doc->SetUndoContext(0, 0, 0);
    if (inserted) doc->UpdateAllViews(nullptr, kHintRepaint, nullptr);
    UpdateButtons(0);
}

// Puts part right behind obj and records both as one undo step. On false the caller still owns
// part and restores obj from the copy.
bool CNodeEditDlg::InsertSplitPart(CObject* obj, CObject* part, const CObject* before) {
    CDrawingView* view = m_pView;
    CDrawingDoc* doc = view->GetDrawingDoc();
    ObjectIndexPair at;
    // The view's current position must still resolve to obj, because the insertion and the
    // recorded indices both rely on it.
    if (!doc->PosToIndices(view->m_curObject, at, 1) || doc->GetObjectAtPos(view->m_curObject) != obj) return false;
    doc->SetUndoContext(1, kSplitStep, 0);
    doc->SetUndoName(LoadResString(kIdSplitName, 0));
    view->Editing().DropRedoSteps();
    // One step: the split object's state before in its own history, and
    // the part at the place after it.
    auto* record = new CUndoRecord(view->Editing().m_nUndoDone, kSplitStep);
    record->m_nCursorStitch = view->m_cursor.m_state.current;
    ObjectPos placed;
    doc->SetCurrentPos(view->m_curObject.layer, view->m_curObject.object);
    if (!doc->InsertAfterCurrent(part, placed)) {
        delete record;
        return false;
    }
    // Saved only after the insertion succeeded, so a refusal leaves no entry in the object's
    // history. It stores the copy from before the split, under the same step number as the record.
    ObjectHistoryStep(obj, kHistorySave, record->m_nStep, kSplitStep, before);
    record->m_posAfter.AddTail(at);
    // The part sits one place after the split object in the same layer: with the object at index
    // 3, the part is recorded at 4.
    record->m_posBefore.AddTail(ObjectIndexPair{at.layer, at.object + 1});
    doc->PushPlainRecord(record);
    doc->RecalcExtent(nullptr, 1, 1);
    return true;
}

void CNodeEditDlg::OnOK() {
    if (!m_bModeless) return CDialog::OnOK();
    if (CMainFrame* frame = GetMainFrame()) frame->CloseNodeEditDialog();
}

void CNodeEditDlg::OnCancel() {
    if (!m_bModeless) return CDialog::OnCancel();
    if (CMainFrame* frame = GetMainFrame()) frame->CloseNodeEditDialog();
}

void CNodeEditDlg::OnClose() {
    if (!m_bModeless) return CDialog::OnClose();
    if (CMainFrame* frame = GetMainFrame()) frame->CloseNodeEditDialog();
}

// Hides the window at once but destroys it through a posted message, so a handler of this dialog
// that is still running can return before PostNcDestroy deletes the object.
void CNodeEditDlg::CloseLater() {
    if (!GetSafeHwnd()) return;
    ShowWindow(SW_HIDE);
    PostMessage(kMsgDestroySelf);
}

LRESULT CNodeEditDlg::OnDestroySelf(WPARAM, LPARAM) {
    DestroyWindow();
    return 0;
}

void CNodeEditDlg::PostNcDestroy() {
    CDialog::PostNcDestroy();
    CMainFrame* frame = GetMainFrame();
    // The frame's pointers are cleared only while they refer to this dialog, so one that already
    // points to another window is kept.
    if (frame && frame->m_pNodeEditDlg == this) frame->m_pNodeEditDlg = nullptr;
    if (frame && frame->m_pToolWindowWnd[0] == this) frame->m_pToolWindowWnd[0] = nullptr;
    // A modeless dialog owns itself and is deleted here, unless its destructor is already running,
    // which would delete it twice. Nothing may touch members after this line.
    if (m_bModeless && !m_bDestructing) delete this;
}
