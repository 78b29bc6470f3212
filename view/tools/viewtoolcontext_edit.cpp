// The design view as the context of its editing tools: the node editing of
// the current object and of the object under input, and the stitch editing
// of the needle points through the view's stitch cursor.
#include "view/commands/commandgroups.h"
#include "view/tools/viewtoolcontext.h"

#include <memory>

#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/hittest.h"
#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "foundation/viewmapping.h"
#include "geometry/distance.h"
#include "objects/curves/curve.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/curves/polyline.h"
#include "platform/win/cwnd.h"
#include "platform/win/winapp.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"
#include "shell/mainframe.h"
#include "shell/targetsizedlg.h"
#include "ui/bars/propertybar.h"
#include "ui/bars/stitchbarpanel.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/tools/punching/guideinput.h"
#include "view/tools/snap.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/viewselection.h"
#include "view/tools/editing/modifymodes.h"
#include "view/tools/input/nodeinput.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/placement/steprepeatplacement.h"

namespace {

// The objects a dragged node snaps to, and the snap category of node drags.
constexpr int kCollectForNodeSnap = 8;
constexpr int kNodeSnapCategory = 4;
// The undo type of every node step in these methods: dragging through NodeEditUndo, deleting nodes
// and changing a node's kind all create their record with it.
constexpr int kEditNodeStep = 200;
// Goes with the command number below into SetUndoContext when deleting nodes ends in deleting the
// whole object.
constexpr int kEditDeleteStep = 1004;
constexpr int kEditDeleteCommand = 32902;
constexpr UINT kIdEditDeleteWord = 3953;   // "删除"
constexpr UINT kIdEditReshapeWord = 3944;  // "整形"
constexpr UINT kIdEditObjectWord = 3675;   // "对象"
constexpr int kEditCodeSetKind = 11;
constexpr int kEditCategoryStitch = 1;
// The paste mode that puts new objects after the current stitch, and the
// drop menu's copy-here and move-here commands.
constexpr int kEditPasteAfterStitch = 5;
// Both are sent to the view as WM_COMMAND by DropSelectionHere, so they must match the identifiers
// the view handles.
constexpr UINT kEditIdCopyHere = 5027;
constexpr UINT kEditIdMoveHere = 5028;

// The category is looked up from the object's type. The methods below compare it with
// kEditCategoryStitch to choose between the stitch path and the path for other drawing objects.
int EditCategoryOf(const CObject* obj) { return GetObjectCategory(ObjectTypeOf(obj)); }

}  // namespace

CObject* CViewToolContext::CurrentObject() { return m_view.Selection().CurrentObject(); }

// The selection answers with a number and a negative one means no hit, so 0 already counts as a
// hit. The details of what was found go into hit.
bool CViewToolContext::HitObjectNode(CObject* obj, POINT client, int filter, HitTestInfo& hit) {
    return m_view.Selection().HitTestObject(obj, hit, client, nullptr, 0, filter) >= 0;
}

void CViewToolContext::PrepareHit(HitTestInfo& hit) { m_view.Selection().PrepareHitTolerance(hit.tolerance); }

// Only hit kinds 1 and 2 are accepted. The found position must also lie near the design point,
// within a width worked out from the current view transform. On false, node keeps its old value.
bool CViewToolContext::NodeNear(const HitTestInfo& hit, POINT design, POINT& node) {
    if (hit.hitKind != 1 && hit.hitKind != 2) return false;
    ViewMapping vm;
    m_view.Viewport().GetViewTransform(vm);
    const double width = ZoomedHitWidth(vm);
    const POINT at = {hit.tolerance.foundX, hit.tolerance.foundY};
    if (!PtInHitBox(design.x, design.y, width, width, at.x, at.y, 0)) return false;
    node = at;
    return true;
}

// The candidates are collected for this one search and cleared again right after it, whether or
// not a snap point was found, so nothing from a node drag stays in the shared object array.
bool CViewToolContext::FindNodeSnap(UINT flags, POINT client, POINT& design) {
    m_view.ToolFrame().CollectFlaggedObjects(kCollectForNodeSnap, nullptr);
    const int found = m_view.Snapping().FindSnapPoint(static_cast<int>(flags), client.x, client.y, 1, design, kNodeSnapCategory);
    m_view.ToolChoice().ClearObjectArray();
    return found != 0;
}

bool CViewToolContext::SnapToGridAndGuides(POINT& design) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // With both switches off the document is not asked at all and the point stays as it is.
    if (!doc || (!m_view.m_bGridSnap && !m_view.m_bGuideSnap)) return false;
    return doc->SnapPoint(design, m_view.m_bGridSnap, m_view.m_bGuideSnap) != 0;
}

// Runs the click handling of the snap as if the left button had just been released, with zero
// flags and position. The hold is set first because the click handling follows directly on it.
void CViewToolContext::ConsumeSnap() {
    m_view.Snapping().SetSnapHold(1);
    m_view.Snapping().ApplySnapOnClick(WM_LBUTTONUP, 0, 0, 0);
}

void CViewToolContext::BeginObjectEdit() { m_view.Editing().BackupStitchObjectForEdit(); }

// The record comes back to the caller, who must either push it to the document or delete it, as
// SetNodeKind does. The before object is the state prior to the edit, for callers that have
// already changed the object.
CUndoRecord* CViewToolContext::NodeEditUndo(CObject* before) {
    return m_view.Editing().CreateUndoForSelection(kEditNodeStep, 0, before);
}

// Brings everything that depends on the object's shape up to date after a node edit. Stitch
// objects leave this to the view's own finishing; for others the extent is recalculated before the
// selection rectangle and the bars are refreshed. Repeat copies are invalidated on both paths.
// Without an object or document nothing happens.
void CViewToolContext::FinishNodeEdit(CObject* obj) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!obj || !doc) return;
    if (EditCategoryOf(obj) == kEditCategoryStitch) {
        m_view.Editing().FinishStitchObjectEdit();
        m_view.Renderer().InvalidateRepeatCopies(nullptr);
        return;
    }
    doc->RecalcExtent(nullptr, 1, 1);
    GetObjectRect(obj, m_view.m_rcSelection);
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateObjectInfoPane();
    // Wide or filled outlines reach outside what the node marks repaint.
    if (const ObjectStyle* style = GetObjectRoleField(obj)) {
        // For role 0, a line width of 1.5 repaints the whole view, while a width of exactly 1.0
        // does so only if the object is both filled and closed. An open outline of width 1.0 gets
        // no full repaint, even with the fill flag set.
        if (style->role == 0 && (style->lineWidth > 1.0 || (style->filled == 1 && IsObjectClosed(obj))))
            m_view.Invalidate(FALSE);
    }
    m_view.Renderer().InvalidateRepeatCopies(nullptr);
}

void CViewToolContext::FinishStitchObjectEdit() { m_view.Editing().FinishStitchObjectEdit(); }

void CViewToolContext::PutObjectBack(CObject* obj, const CObject* before) {
    // The copy brings back other stitch storage: the cursor lets go of its
    // place first and finds its number again afterwards.
    m_view.m_cursor.ClearCurrentPosition();
    m_view.Selection().ShowSelectionMarks(0);
    // The old state is copied into the existing object instead of replacing it, so pointers to obj
    // stay valid. After the copy it is put into editing again. With a null before, only the
    // cursor, frame, bars and display are renewed.
    if (before) {
        CopyObjectSameClass(obj, before);
        SetObjectEditing(obj, 1, nullptr);
    }
    m_view.m_cursor.Refresh(1, nullptr);
    m_view.Selection().RecalcSelectionFrame(1);
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateObjectInfoPane();
    m_view.Invalidate(FALSE);
}

// Deletes the selected nodes and ends in one of two ways. If nodes are left, the change becomes
// one node step with the earlier copy as its before state. If none is left, the object is first
// restored from the copy and then deleted as a whole through the document's selection.
void CViewToolContext::DeleteObjectNodes(CObject* obj) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // Must be taken before the deletion, which works on obj in place. The copy serves either as
    // the undo state or as the source for restoring the object.
    std::unique_ptr<CObject> copy(CloneObject(obj));
    int empty = 0;
    {
        // The inner block ends the drawing context as soon as the nodes are gone, before any undo,
        // bar or repaint work begins.
        ToolDraw draw(m_view);
        empty = DeleteSelectedNodes(&draw.ctx, obj, nullptr);
    }
    const bool stitch = EditCategoryOf(obj) == kEditCategoryStitch;
    if (!empty) {
        if (copy) {
            if (CUndoRecord* record = m_view.Editing().CreateUndoForSelection(kEditNodeStep, 0, copy.get())) {
                doc->PushUndo(record);
                doc->SetUndoContext(0, 0, 0);
            }
        }
        if (stitch) {
            m_view.Editing().FinishStitchObjectEdit();
        } else {
            doc->RecalcExtent(nullptr, 1, 1);
            m_view.Status().UpdatePropertyBar();
            m_view.Status().UpdateObjectInfoPane();
        }
        m_view.Invalidate(FALSE);
        return;
    }
    // No node is left: the whole object goes instead, as one step.
    if (copy) {
        // The restoring comes before DeleteSelected so that the object is removed with its nodes
        // and not in its emptied state. For stitch objects only the guides are copied back.
        if (stitch) CopyStitchGuides(obj, copy.get());
        else CopyObjectSameClass(obj, copy.get());
    }
    copy.reset();
    // Context and name have to be set before DeleteSelected, which runs under them. The context is
    // reset right afterwards so that later changes are not filed under this deletion.
    doc->SetUndoContext(1, kEditDeleteStep, kEditDeleteCommand);
    doc->SetUndoName(LoadResString(kIdEditDeleteWord, 0) + LoadResString(kIdEditReshapeWord, 0) +
                     LoadResString(kIdEditObjectWord, 0));
    // Read before the current object is cleared, and written back at the end for stitch objects,
    // so the stitch cursor keeps its number across the deletion.
    const int cursorStitch = m_view.m_cursor.m_state.current;
    // The current position must not outlive the object.
    m_view.Selection().ClearCurrentObject(0);
    // The document deletes whatever is selected, so everything else is deselected first and only
    // this object is selected.
    doc->DeselectAll();
    SelectDrawObject(obj, 1, nullptr);
    doc->DeleteSelected();
    doc->SetUndoContext(0, 0, 0);
    m_view.Selection().UpdateSelectionState(0);
    m_view.Status().UpdatePropertyBar();
    if (stitch) {
        m_view.m_cursor.m_state.current = cursorStitch;
        m_view.Editing().SetPendingStitchEdit(0);
        if (CMainFrame* frame = GetMainFrame()) frame->ShowMonoColorDialog(1, 0, 0);
    } else {
        m_view.Status().UpdateObjectInfoPane();
    }
    m_view.Invalidate(FALSE);
}

// Creates the undo record first, then runs the node command, and keeps the record only if the
// command changed something. The return value tells whether it did.
bool CViewToolContext::SetNodeKind(CObject* obj, const HitTestInfo& hit, BYTE kind) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // Has to come before the command, since no separate before object is passed and the object
    // still holds its old state here.
    CUndoRecord* record = m_view.Editing().CreateUndoForSelection(kEditNodeStep, 0, nullptr);
    m_view.Selection().ShowSelectionMarks(0);
    NodeCommand command;
    command.code = kEditCodeSetKind;
    command.parameter = kind;
    // The command takes a pointer it may write through, so it works on a copy and the caller's hit
    // stays unchanged.
    HitTestInfo probe = hit;
    const bool changed = DoObjectNodeCommand(obj, &probe, &command) != nullptr;
    m_view.Selection().RecalcSelectionFrame(1);
    if (changed && record && doc) {
        doc->PushUndo(record);
        // The document has the record now. Clearing the pointer keeps the block below from
        // dropping the history step and deleting a record that is in use.
        record = nullptr;
    }
    if (record) {
        // The record given up takes back the snapshot it added to the
        // object's own history.
        ObjectHistoryStep(obj, kHistoryDrop, 0, 0);
        delete record;
    }
    if (changed) {
        m_view.Editing().FinishStitchObjectEdit();
        m_view.Invalidate(FALSE);
    }
    if (doc) doc->SetUndoContext(0, 0, 0);
    return changed;
}

// Looks for another object at the point and makes it current only if it can be put into editing.
// If that fails, the document's position returns to where it was and the current object stays. The
// pick moves the document's position, hence the noting and restoring around it.
bool CViewToolContext::MakeOtherObjectCurrent(POINT at, bool outlineOnly) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    ObjectPos noted;
    doc->GetCurrentPos(noted);
    m_view.Filter().ResetObjectFilter();
    PickRequest request;
    m_view.Selection().PreparePickRequest(request, 1);
    // The search mode is only overridden on request; otherwise the one set by PreparePickRequest
    // applies.
    if (outlineOnly) request.searchMode = 1;
    CObject* current = m_view.Selection().CurrentObject();
    CObject* hit = nullptr;
    if (doc->PickObject(at.x, at.y, nullptr, 0, -1, &request) >= 0) {
        hit = doc->GetCurrentObject();
        // Hitting the object that is already current counts as no hit, so the caller gets false
        // and the edit in progress is left alone.
        if (hit == current) hit = nullptr;
        if (hit) {
            m_view.Filter().ResetObjectFilter();
            if (!SetObjectEditing(hit, 1, nullptr)) hit = nullptr;
        }
    }
    if (!hit) {
        doc->SetCurrentPos(noted.layer, noted.object);
        return false;
    }
    // The new position is put aside and the old one set again, because the pending edit still
    // belongs to the old object and has to be applied while that one is current. Only after the
    // old object has been cleared is the new position restored and its object made current.
    doc->SaveCurrentPos();
    doc->SetCurrentPos(noted.layer, noted.object);
    m_view.Editing().ApplyPendingStitchEdit();
    m_view.Selection().ClearCurrentObject(0);
    doc->RestoreCurrentPos();
    m_view.Selection().SetCurrentObject(hit, -1);
    return true;
}

// For starting an edit where no earlier object has to be closed: unlike MakeOtherObjectCurrent it
// applies no pending edit and notes no position. If the picked object cannot be edited, the
// document's position is set to none.
void CViewToolContext::PickObjectToEdit(POINT at) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    m_view.Filter().ResetObjectFilter();
    PickRequest request;
    m_view.Selection().PreparePickRequest(request, 1);
    if (doc->PickObject(at.x, at.y, nullptr, 0, -1, &request) >= 0) {
        CObject* hit = doc->GetCurrentObject();
        m_view.Filter().ResetObjectFilter();
        if (hit && SetObjectEditing(hit, 1, nullptr)) m_view.Selection().SetCurrentObject(hit, -1);
        else doc->SetCurrentPos(nullptr, nullptr);
    }
}

void CViewToolContext::ApplyPendingStitchEdit() { m_view.Editing().ApplyPendingStitchEdit(); }

bool CViewToolContext::RevertPendingStitchEdit() { return m_view.Editing().RevertPendingStitchEdit() != 0; }

void CViewToolContext::ClearSelectionOrCurrent() { m_view.Selection().ClearSelectionOrCurrent(); }

void CViewToolContext::ShowNodeDialog(CObject* obj, HitTestInfo* hit) {
    if (CMainFrame* frame = GetMainFrame()) frame->ShowNodeEditDialog(obj, hit, 1, obj ? 1 : 0);
}

void CViewToolContext::BarFollowsHit(CObject* obj, const HitTestInfo& hit) {
    CMainFrame* frame = GetMainFrame();
    if (CPropertyBar* bar = frame ? frame->GetPropertyBar() : nullptr) bar->SyncElementFromHit(obj, hit.hitObject, hit.hitKind);
}

// Finds the guide that stepping should start from. The element chosen in the stitch bar panel
// comes first, then the guide picked in the view. A panel that shows a different object gives null
// at once, without looking at the picked guide.
CObject* CViewToolContext::SteppingGuide(CObject* obj) {
    auto* guides = static_cast<CObList*>(GetObjectPart(obj, kPartGuides));
    if (!guides || guides->IsEmpty()) return nullptr;
    CMainFrame* frame = GetMainFrame();
    CPropertyBar* bar = frame ? frame->GetPropertyBar() : nullptr;
    if (CStitchBarPanel* common = bar ? bar->GetStitchCommon(GetObjectType(obj)) : nullptr) {
        if (common->m_pObject != obj) return nullptr;
        if (common->m_pElement) return common->m_pElement;
    }
    const POSITION picked = m_view.Selection().m_posPickedGuide;
    for (POSITION pos = guides->GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the position of the guide being read has to be kept for the
        // comparison. The picked position is only compared and never followed, so one that is not
        // in this list simply finds nothing.
        const POSITION at = pos;
        CObject* guide = guides->GetNext(pos);
        if (at == picked) return guide;
    }
    return nullptr;
}

// Asks for the pointer's position at the moment of the call, in screen coordinates, not for that
// of the message being handled. The code stays 0 if the selection does not set it.
int CViewToolContext::CursorHitCode() {
    POINT screen = {0, 0};
    ::GetCursorPos(&screen);
    int code = 0;
    m_view.Selection().GetCursorHitCode(screen, code);
    return code;
}

CObject* CViewToolContext::GuideEditTarget() { return m_view.Tools().GuideInput().m_pGuideEditTarget; }

// Passes the five mouse messages listed to the guide input of the view; other messages, double
// clicks among them, are ignored.
void CViewToolContext::GuideInputMouse(UINT message, UINT flags, POINT client) {
    CGuideInputTool& guide = m_view.GuideInputTool();
    switch (message) {
    case WM_LBUTTONDOWN: guide.OnPress(flags, client); break;
    case WM_LBUTTONUP: guide.OnRelease(flags, client); break;
    case WM_MOUSEMOVE: guide.OnMove(flags, client); break;
    case WM_RBUTTONDOWN: guide.OnRightPress(flags, client); break;
    case WM_RBUTTONUP: guide.OnRightRelease(flags, client); break;
    default: break;
    }
}

void CViewToolContext::GuideInputKey(UINT message, UINT key, UINT repeat, UINT flags) {
    if (message == WM_KEYDOWN) m_view.GuideInputTool().OnKeyDown(key, repeat, flags);
    else if (message == WM_KEYUP) m_view.GuideInputTool().OnKeyUp(key, repeat, flags);
}

void CViewToolContext::GuideInputCursor() { m_view.GuideInputTool().ShowCursorOf(0); }

void CViewToolContext::DrawGuideHolder(CDC* dc) { m_view.GuideInputTool().PaintOverlay(dc); }

CLinePointTool& CViewToolContext::LinePointInput() { return m_view.Tools().LinePoint(); }

CNodeInputTool& CViewToolContext::NodeInput() { return m_view.Tools().NodeInput(); }

bool CViewToolContext::GuideInputParked() { return m_view.ToolChoice().m_navParking.guideInput != 0; }

CUndoRecord* CViewToolContext::SelectionUndo(int type) { return m_view.Editing().CreateUndoForSelection(type, 0, nullptr); }

// The order of the conversions matters: design to client coordinates first, then client to screen,
// because SetCursorPos expects screen coordinates.
void CViewToolContext::PlacePointer(POINT design) {
    POINT screen = design;
    m_view.Viewport().DesignToDevice(screen);
    m_view.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
}

// ---------------------------------------------------------------- stitch editing

CStitchCursor& CViewToolContext::StitchCursor() { return m_view.m_cursor; }

// Returns the view's own filter, not a copy. A later reset by any other method therefore also
// changes what the caller's pointer shows.
ObjectCriteria* CViewToolContext::StitchPickFilter(bool reset) {
    if (reset) m_view.Filter().ResetObjectFilter();
    return &m_view.Filter().m_filter;
}

bool CViewToolContext::PolygonSelect() { return m_view.ToolChoice().m_bStitchPolygonSelect != 0; }

void CViewToolContext::MarkStitchesInPolygon(int mode) {
    // A reference to the tool's slot, not a copy of the pointer. Setting it to null below empties
    // the slot itself, so the polygon is used up by one call and a second call returns at once.
    CPolyLine*& polygon = m_view.Tools().NodeInput().PolylineSlot();
    if (!polygon) return;
    m_view.Filter().ResetObjectFilter();
    HitTestInfo hit;
    m_view.Selection().PrepareHitTolerance(hit.tolerance);
    m_view.m_cursor.PickInPolygon(*polygon, hit, mode, &m_view.Filter().m_filter);
    delete polygon;
    polygon = nullptr;
}

void CViewToolContext::BeginRangePreview() {
    // The marked stitches as a group are the preview's source only while it
    // is built.
    m_view.Editing().MakeRangeGroup();
    // Source 1 is the marked range. BeginModifyPreview passes 0 or 1 and BeginUnitPreview passes
    // 2.
    m_view.CreateHelpers().BeginOutlinePreview(1);
    m_view.Editing().DeleteRangeGroup();
}

// Draws the range's rectangle, moved by the offset, and the outline preview on a device context of
// its own. It returns without drawing while the view has no window.
void CViewToolContext::XorMarkedRange(POINT offset) {
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    RECT r = m_view.m_cursor.GetRangeRect();
    OffsetRect(&r, offset.x, offset.y);
    m_view.Xor().DrawXorRect(&dc, r);
    DrawContext ctx;
    m_view.Renderer().PrepareDrawContext(ctx, &dc, 1, 0);
    m_view.CreateHelpers().DrawOutlinePreview(ctx);
}

void CViewToolContext::XorWindowBand(POINT a, POINT b) {
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    m_view.Xor().DrawXorFrame(&dc, 0, a.x, a.y, b.x, b.y, 0);
}

// Deletes at the stitch cursor in the given direction and then clears away groups that have become
// empty. The undo count is read before the first deletion, so that every record added since can be
// merged and a single undo brings back both stitches and groups.
void CViewToolContext::DeleteStitches(bool forward) {
    const int before = m_view.Editing().m_nUndoDone;
    CObjectPosArray changed;
    CStitchCursor& cursor = m_view.m_cursor;
    int done = 0;
    // With the option on, the deleted points cut their runs into pieces.
    if (g_embroiderySysParams.bDivideObjWhenDelSP)
        done = cursor.DeleteAndSplit(&changed, forward ? 0 : 1);
    else
        done = forward ? cursor.DeleteForward(1, &changed) : cursor.DeleteBackward(1, &changed);
    if (done && changed.GetSize() > 0) {
        // Groups left without stitches go too, in the same step.
        CObjectPosArray empty;
        m_view.Editing().CollectEmptyGroups(changed, empty);
        if (empty.GetSize() > 0) m_view.Editing().DeleteObjectsAt(empty);
        m_view.Editing().MergeUndoRecordsAfter(before);
    }
}

void CViewToolContext::UpdateStitchInfo() { m_view.Status().UpdateStitchInfoPane(); }

// Without a main frame the answer is false, so the context menu is not held back.
bool CViewToolContext::ContextMenuKeptAway() {
    CMainFrame* frame = GetMainFrame();
    return frame && frame->m_bSuppressContextMenu;
}

bool CViewToolContext::ModifyModeBased() { return m_view.Tools().ModifyModeTool().GetStep() == CModifyModeTool::Step::Second; }

void CViewToolContext::CancelModifyMode() { m_view.Tools().ModifyModeTool().End(true); }


// ---------------------------------------------------------------- the modify modes

RECT CViewToolContext::ModifyTargetRect(bool range) {
    RECT r = {0, 0, 0, 0};
    if (range) {
        CObject* group = m_view.Editing().m_pRangeGroup;
        // The group's own rectangle is tried first, and the general object rectangle is used only
        // if that gives no result. Without a range group the rectangle stays all zero, so the
        // caller has to expect an empty one.
        if (group && !GetGroupOrStitchRect(group, r)) GetObjectRect(group, r);
        return r;
    }
    return m_view.m_rcSelection;
}

// Unlike BeginRangePreview, this neither builds nor deletes the range group, so the group is left
// to the caller.
void CViewToolContext::BeginModifyPreview(bool range) { m_view.CreateHelpers().BeginOutlinePreview(range ? 1 : 0); }

void CViewToolContext::XorModifyPreview() {
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    DrawContext ctx;
    m_view.Renderer().PrepareDrawContext(ctx, &dc, 1, 0);
    m_view.CreateHelpers().DrawOutlinePreview(ctx);
}

bool CViewToolContext::Snap45() { return m_view.Input().m_b45Degree != 0; }

void CViewToolContext::InvertSnap45() { m_view.Input().m_b45Degree = !m_view.Input().m_b45Degree; }

void CViewToolContext::ShowPromptWithCoordinates(const CString& text, POINT design) {
    m_view.Status().ShowToolPromptWithCoordinates(text, design.x, design.y, 0);
}

// The pointer stays where it is. Setting its own position again is a common Windows way to get the
// window under it to handle the pointer anew, without the user moving the mouse.
void CViewToolContext::NudgePointer() {
    POINT at = {0, 0};
    GetCursorPos(&at);
    SetCursorPos(at.x, at.y);
}

// Returns -1 if the mode was off and nothing had to be suspended. Otherwise it switches the mode
// off and returns the current undo count, which ResumePasteAfterStitch needs later.
int CViewToolContext::SuspendPasteAfterStitch() {
    if (!m_view.CommandGroups().Modify().m_pasteModes[kEditPasteAfterStitch]) return -1;
    m_view.CommandGroups().Modify().m_pasteModes[kEditPasteAfterStitch] = 0;
    return m_view.Editing().m_nUndoDone;
}

// Switches the mode on without asking whether it was on before, so it should be called only if the
// suspending call returned something other than -1. The count marks where the records of the work
// done in between begin.
void CViewToolContext::ResumePasteAfterStitch(int undoCount) {
    m_view.CommandGroups().Modify().m_pasteModes[kEditPasteAfterStitch] = 1;
    m_view.CommandGroups().Modify().ReinsertSelectionAfterCurrentStitch(-1, undoCount);
}

void CViewToolContext::DropSelectionHere(bool copy, POINT start, POINT end, bool constrain) {
    // The drag data must be complete before the command is sent. SendMessage returns only after
    // the view has handled it, so the drop is finished when this method returns.
    m_view.Drop().m_dropDrag.start = start;
    m_view.Drop().m_dropDrag.end = end;
    m_view.Drop().m_dropDrag.constrain = constrain ? 1 : 0;
    m_view.Drop().m_dropDrag.pressedHandle = 0;
    m_view.SendMessage(WM_COMMAND, copy ? kEditIdCopyHere : kEditIdMoveHere);
}

void CViewToolContext::CopyRangeGroup(const AffineMatrix* m, POINT offset) {
    m_view.Editing().CopyRangeGroup(m, offset.x, offset.y);
}

void CViewToolContext::DropRangeGroup() { m_view.Editing().DeleteRangeGroup(); }

bool CViewToolContext::AskTargetSize(POINT base, POINT second, AffineMatrix& m) {
    CTargetSizeDlg dlg;
    dlg.m_ptBase = base;
    dlg.m_ptSecond = second;
    if (dlg.DoModal() != IDOK) return false;
    // Written only after the dialog is confirmed. On cancel the caller's matrix keeps its old
    // value and the result is false.
    m = dlg.m_matrix;
    return true;
}

void CViewToolContext::TransformSelectionBy(const AffineMatrix& m, bool copy) {
    if (copy)
        m_view.Editing().CopySelectionTransformed(m);
    else
        m_view.Editing().TransformSelection(m);
}

// Only the left press and pointer moves reach the step and repeat tool; other messages are dropped
// here.
void CViewToolContext::StepRepeatMouse(UINT message, UINT flags, POINT client, int) {
    if (message == WM_LBUTTONDOWN) m_view.Tools().StepRepeatTool().OnPress(flags, client);
    else if (message == WM_MOUSEMOVE) m_view.Tools().StepRepeatTool().OnMove(flags, client);
}

void CViewToolContext::EndStepRepeat(int, bool cancel) { m_view.Tools().StepRepeatTool().End(cancel); }

bool CViewToolContext::StepRepeatBased() { return m_view.Tools().StepRepeatTool().GetStep() == CStepRepeatTool::Step::Second; }

const StepRepeatParams& CViewToolContext::StepRepeatSettings() { return m_view.ToolChoice().m_stepRepeat; }

void CViewToolContext::BeginUnitPreview() { m_view.CreateHelpers().BeginOutlinePreview(2); }

void CViewToolContext::EnsureVisible(POINT design) { m_view.Viewport().EnsurePointVisible(design.x, design.y, 0); }

void CViewToolContext::InsertUnitCopy(const AffineMatrix& m) { m_view.Editing().InsertTransformedUnitCopy(m); }

void CViewToolContext::InsertUnitCopies(const std::vector<AffineMatrix>& copies) {
    CWaitCursor wait;
    CMainFrame* frame = GetMainFrame();
    if (frame) frame->BeginStatusProgress("");
    // Each copy is inserted by its own call, so the undo count is noted first and the records
    // added after it are merged at the end. If the count is 7 and three copies add one record
    // each, it reaches 10 and those three become one step.
    const int saved = m_view.Editing().m_nUndoDone;
    const int total = static_cast<int>(copies.size());
    for (int i = 0; i < total; ++i) {
        m_view.Editing().InsertTransformedUnitCopy(copies[i]);
        // Progress is counted from 1, so the last of five copies reports 5 of 5. With an empty
        // list the loop is skipped, but the progress display is still begun and ended.
        if (frame) frame->StepStatusProgress(i + 1, total);
    }
    m_view.Editing().MergeUndoRecordsAfter(saved);
    if (frame) frame->EndStatusProgress();
}

// Clears the three places the unit can leave objects in: the temporary preview objects, the
// frame's clip objects and the view's object array. The frame is skipped if there is none, and the
// other two are cleared regardless.
void CViewToolContext::DropStepRepeatUnit() {
    m_view.CreateHelpers().DeleteTemporaryObjects();
    if (CMainFrame* frame = GetMainFrame()) frame->ClearClipObjects();
    m_view.ToolChoice().ClearObjectArray();
}
