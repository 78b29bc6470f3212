// Target picks of the pick and node-edit tools: after "置前于", "置后于"
// or copy attributes the tool waits for one click on the object the
// command acts against. A click on nothing asks whether to go on; the pick
// ends on the first object hit or when the user declines.
#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "platform/win/winapp.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tools/editing/targetpicks.h"

int ShowToolCursorResource(int id);

namespace {

constexpr int kStatePlaceBefore = 10002;
constexpr int kStatePlaceAfter = 10003;
constexpr int kCursorPick = 151;
constexpr int kCursorNodeEdit = 152;
constexpr UINT kIdNoObjectGoOn = 3723;
constexpr UINT kIdPlaceInFront = 3780;
constexpr UINT kIdPlaceBehind = 3781;
constexpr UINT kIdCopyAttributesStep = 3966;
constexpr int kOrderStep = 1100;
constexpr int kCopyAttributesStep = 300;
constexpr int kCmdInFront = 5009;
constexpr int kCmdBehind = 5010;
constexpr int kCmdCopyAttributes = 5037;
constexpr int kRepaintMargin = 5;

}  // namespace

int CTargetPicks::PickTargetAt(UINT flags, int x, int y, ObjectPos& target) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    target = ObjectPos();
    if (!doc) return 0;
    POINT at;
    m_view.ToolFrame().InputPointFromDigitizer(static_cast<int>(flags), x, y, at);
    ObjectPos noted;
    doc->GetCurrentPos(noted);
    PickRequest request;
    m_view.Selection().PreparePickRequest(request, 1);
    m_view.Filter().ResetObjectFilter();
    // Mode -1 only makes the hit object current; the current position is
    // the command's own and comes back at once.
    const int hit = doc->PickObject(at.x, at.y, nullptr, 0, -1, &request);
    if (hit) doc->GetCurrentPos(target);
    doc->SetCurrentPos(noted.layer, noted.object);
    return hit && target.object ? 1 : 0;
}

int CTargetPicks::AskToContinueTargetPick() {
    return AfxMessageBox(LoadResString(kIdNoObjectGoOn, 0), MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
}

void CTargetPicks::EndTargetPick() {
    if (CWnd::GetCapture() == &m_view) ::ReleaseCapture();
    ShowToolCursorResource(m_view.m_nTool == toolid::kNodeEdit ? kCursorNodeEdit : kCursorPick);
    m_view.m_nToolState = 0;
}

void CTargetPicks::PlaceSelectionAtTarget(UINT flags, int x, int y) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const int state = m_view.m_nToolState;
    ObjectPos target;
    if (!PickTargetAt(flags, x, y, target)) {
        if (!AskToContinueTargetPick()) EndTargetPick();
        return;
    }
    // The step is named by what the user sees: in front of or behind the
    // target, whichever end of the list the front is.
    const bool headInFront = m_bObjOrderFrontAsListHead != 0;
    const bool inFront = (state == kStatePlaceBefore) != headInFront;
    doc->SetUndoContext(1, kOrderStep, inFront ? kCmdInFront : kCmdBehind);
    doc->SetUndoName(LoadResString(inFront ? kIdPlaceInFront : kIdPlaceBehind, 0));
    if (state == kStatePlaceBefore)
        doc->MoveSelectionAfter(target.layer, target.object);
    else
        doc->MoveSelectionBefore(target.layer, target.object);
    doc->SetUndoContext(0, 0, 0);
    EndTargetPick();
    if (m_view.GetSafeHwnd()) m_view.Invalidate(FALSE);
}

void CTargetPicks::CopyAttributesToTarget(UINT flags, int x, int y) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    ObjectPos source;
    doc->GetCurrentPos(source);
    CObject* from = doc->GetObjectAtPos(source);
    ObjectPos target;
    if (!PickTargetAt(flags, x, y, target)) {
        if (!AskToContinueTargetPick()) EndTargetPick();
        return;
    }
    CObject* to = doc->GetObjectAtPos(target);
    if (from && to && to != from) {
        doc->SetUndoContext(1, kCopyAttributesStep, kCmdCopyAttributes);
        doc->SetUndoName(LoadResString(kIdCopyAttributesStep, 0));
        CopyObjectProperties(from, to, source, target);
        doc->SetUndoContext(0, 0, 0);
    }
    EndTargetPick();
}

int CTargetPicks::CopyObjectProperties(CObject* source, CObject* target, const ObjectPos& sourcePos,
                                       const ObjectPos& targetPos) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !source || !target || source == target) return 0;
    if (!sourcePos.layer || !sourcePos.object || !targetPos.layer || !targetPos.object) return 0;
    const ObjectType type = ObjectTypeOf(target);
    if (type == ObjectType::None || type == ObjectType::Group || type != ObjectTypeOf(source)) return 0;
    if (doc->GetObjectAtPos(targetPos) != target) return 0;
    const bool stitches = GetObjectCategory(type) == 1;
    const int pointsBefore = stitches ? GetGroupOrStitchCount(target) : 0;
    if (stitches) {
        m_view.m_cursor.StoreSnapshot();
        m_view.m_cursor.MarkCurrent(0);
    }
    RECT before = {0, 0, 0, 0};
    GetObjectRect(target, before);
    // The record holds the target as it was; undo exchanges it back. The
    // caller's context names the step.
    UndoContext caller;
    doc->GetUndoContext(caller);
    CUndoRecord* record =
        caller.recording ? m_view.Editing().CreateUndoRecord(target, targetPos.layer, targetPos.object, kCopyAttributesStep, 0, 0)
                         : nullptr;
    doc->RestoreUndoContext(caller);
    const int copied = CopyObjectParams(target, source);
    if (record) {
        if (copied) {
            doc->PushUndo(record);
        } else {
            DropObjectHistory(target, record);
            delete record;
        }
    }
    doc->RecalcExtent(nullptr, 1, 1);
    const int pointsAfter = stitches ? GetGroupOrStitchCount(target) : 0;
    if (stitches && pointsAfter != pointsBefore) {
        // The design's numbering changed behind the target.
        m_view.m_cursor.Refresh(1);
        m_view.Status().UpdatePropertyBar();
    } else {
        if (stitches) {
            m_view.m_cursor.RestoreSnapshot();
            m_view.m_cursor.MarkCurrent(1);
        }
        if (m_view.GetSafeHwnd()) {
            RECT after = {0, 0, 0, 0};
            GetObjectRect(target, after);
            m_view.Viewport().DesignRectToDevice(before);
            m_view.Viewport().DesignRectToDevice(after);
            before = NormalizedRect(before);
            after = NormalizedRect(after);
            InflateRect(&before, kRepaintMargin, kRepaintMargin);
            InflateRect(&after, 1, 1);
            m_view.Renderer().InvalidateRepeatCopies(&before);
            m_view.Renderer().InvalidateRepeatCopies(&after);
        }
    }
    return copied;
}
