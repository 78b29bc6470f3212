// Stitch objects made anew after an edit, and the pending edit of the
// reshaping tools that waits with the regeneration until asked.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/devsettings.h"
#include "platform/win/winapp.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/stitchrun.h"
#include "stitch/needlepoint.h"
#include "view/drawingview.h"
#include "view/viewediting.h"

// Rebuilds a stitch object after an edit, either at once or when the user asks for it. A reshaping
// tool calls BackupStitchObjectForEdit before its edit and FinishStitchObjectEdit after it. With
// s_bImmediateStitchRegen set the stitches are generated there; otherwise m_bPendingStitchEdit
// stays raised until the edit is applied, reverted or cleared. g_linkPointContext holds the
// neighbouring stitch points during one generation and is reset after it.
LinkPointContext g_linkPointContext;

namespace {
constexpr int kRevertStep = 200;
}  // namespace

// Expects obj to hold the edit already, with before as its earlier state. Returns 0 with nothing
// touched when obj is no CStitchRun.
int CViewEditing::RegenerateStitchObject(CObject* obj, POSITION layer, POSITION pos, const CObject* before) {
    auto* run = DYNAMIC_DOWNCAST(CStitchRun, obj);
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!run || !doc) return 0;
    if (g_autoSequinParams.bChanged) {
        // The object generates with the sequin settings as they were edited.
        run->SetAutoSequinParams(&g_autoSequinParams);
        // Cleared once taken, so that the next object regenerated keeps its own sequin settings.
        g_autoSequinParams.bChanged = 0;
    }
    CWaitCursor wait;
    // The two phases keep the cursor's place and its mark across.
    StitchRegenMemo memo;
    memo.objects.Add(obj);
    const int redraw = m_view.GetSafeHwnd() ? 1 : 0;
    // Phase 0 must run before the stitches are replaced, and phase 1 with the same memo after it.
    m_view.m_cursor.KeepPositionOnRegenerate(memo, 0, redraw);
    RECT oldRect = {0, 0, 0, 0};
    GetObjectRect(obj, oldRect);
    RecordEditStep(obj, {layer, pos}, before);
    // The neighbours' points must be in place before generation starts.
    SetLinkContextAt(obj, layer, pos);
    RECT newRect = {0, 0, 0, 0};
    GenerateObjectStitches(obj, &newRect);
    ClearLinkContext(0);
    m_view.m_cursor.KeepPositionOnRegenerate(memo, 1, redraw);
    m_view.Selection().InvalidateDesignRect(oldRect);
    // Measured again from the object, so the repaint does not depend on what generation wrote into
    // newRect.
    GetObjectRect(obj, newRect);
    m_view.Selection().InvalidateDesignRect(newRect);
    doc->RecalcExtent(nullptr, 1, 1);
    if (m_view.m_nSelCount > 0) m_view.Selection().UpdateSelectionState(0);
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateStatusPanes();
    m_view.Status().UpdateLayerInfoPane();
    return 1;
}

// Leaves the context blank unless obj really stands at pos in that layer. A neighbour without
// stitch points leaves its side unset, so the first object of a layer gets no entry point.
void CViewEditing::SetLinkContextAt(CObject* obj, POSITION layer, POSITION pos) {
    g_linkPointContext = LinkPointContext();
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CLayer* owner = doc ? doc->GetLayerAt(layer) : nullptr;
    if (!owner || !pos || owner->m_objects.GetAt(pos) != obj) return;
    g_linkPointContext.set = 1;
    POSITION p = pos;
    // GetPrev moves p to the neighbour, or to null at the head of the list; its return value is
    // the object itself.
    owner->m_objects.GetPrev(p);
    if (p) {
        if (const NeedlePoint* last = GetGroupOrStitchLastPoint(owner->m_objects.GetAt(p))) {
            g_linkPointContext.hasEntry = 1;
            g_linkPointContext.entry = {last->x, last->y};
        }
    }
    p = pos;
    owner->m_objects.GetNext(p);
    if (p) {
        if (const NeedlePoint* first = GetGroupOrStitchFirstPoint(owner->m_objects.GetAt(p))) {
            g_linkPointContext.hasExit = 1;
            g_linkPointContext.exit = {first->x, first->y};
        }
    }
}

void CViewEditing::ClearLinkContext(int) { g_linkPointContext = LinkPointContext(); }

// A second call before the edit is settled is refused, so several reshapings in a row keep the
// state before the first one.
int CViewEditing::BackupStitchObjectForEdit() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CObject* obj = doc ? doc->GetObjectAtPos(m_view.m_curObject) : nullptr;
    if (!DYNAMIC_DOWNCAST(CStitchRun, obj) || s_bImmediateStitchRegen || m_bPendingStitchEdit ||
        m_pStitchEditBackup)
        return 0;
    m_pStitchEditBackup.reset(CloneObject(obj));
    m_pendingEditPos = m_view.m_curObject;
    return m_pStitchEditBackup ? 1 : 0;
}

void CViewEditing::FinishStitchObjectEdit() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    if (s_bImmediateStitchRegen) {
        CObject* obj = doc->GetObjectAtPos(m_view.m_curObject);
        if (obj) RegenerateStitchObject(obj, m_view.m_curObject.layer, m_view.m_curObject.object, nullptr);
        m_pStitchEditBackup.reset();
        m_bPendingStitchEdit = 0;
        return;
    }
    m_bPendingStitchEdit = 1;
    doc->RecalcExtent(nullptr, 1, 1);
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateStatusPanes();
}

int CViewEditing::ApplyPendingStitchEdit() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !m_bPendingStitchEdit) return 0;
    // Found by the remembered position, since the current object may have changed while the edit
    // waited.
    CObject* obj = doc->GetObjectAtPos(m_pendingEditPos);
    m_bPendingStitchEdit = 0;
    m_pStitchEditBackup.reset();
    if (!obj) return 0;
    return RegenerateStitchObject(obj, m_pendingEditPos.layer, m_pendingEditPos.object, nullptr);
}

int CViewEditing::RevertPendingStitchEdit() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CObject* obj = doc && m_pStitchEditBackup ? doc->GetObjectAtPos(m_pendingEditPos) : nullptr;
    // The backup stands only for the object it was taken of.
    if (!obj || ObjectTypeOf(obj) != ObjectTypeOf(m_pStitchEditBackup.get())) return 0;
    UndoContext outer;
    doc->GetUndoContext(outer);
    doc->SetUndoContext(1, kRevertStep, 0);
    // The edited state is cloned before it is overwritten, as it becomes the before state of the
    // revert's own undo step.
    std::unique_ptr<CObject> edited(CloneObject(obj));
    const int copied = CopyObjectSameClass(obj, m_pStitchEditBackup.get());
    if (copied) RecordEditStep(obj, m_pendingEditPos, edited.get());
    doc->RestoreUndoContext(outer);
    // A failed copy keeps the backup and the pending flag.
    if (!copied) return 0;
    m_pStitchEditBackup.reset();
    m_bPendingStitchEdit = 0;
    doc->RecalcExtent(nullptr, 1, 1);
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateStatusPanes();
    return 1;
}

// Returns the previous flag. Clearing it drops the backup too; raising it leaves backup and
// position as they are.
int CViewEditing::SetPendingStitchEdit(int flag) {
    const int old = m_bPendingStitchEdit;
    m_bPendingStitchEdit = flag ? 1 : 0;
    if (!flag) m_pStitchEditBackup.reset();
    return old;
}
