// The commands that change stitch objects as a whole: back to their
// outlines, head and tail swapped, small stitches and empty stitch objects
// tidied away, and one stitch object cut at the current stitch.
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/commandid.h"
#include "foundation/helpers.h"
#include "foundation/profileaccess.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "ui/dialogs/tidystitchdlg.h"
#include "view/busyscope.h"
#include "view/commands/stitchobjectcommands.h"

namespace {

// Changes whole stitch objects and keeps the change undoable and the stitch cursor valid. The
// enabling checks look at the selection, or at the current object without one. The commands then
// open an undo context or build an undo record before touching an object, and close the context
// afterwards. Swapping and tidying also mark the cursor before the change and refresh it after.
// Where one command leaves several undo records, the count taken at its start is used to merge
// them into one step.
constexpr int kCategoryStitch = 1;
constexpr int kToGraphicsStep = 1304;
constexpr UINT kIdToGraphics = 5050;
constexpr UINT kIdToGraphicsName = 3772;  // "转化为图形"
constexpr int kReverseStep = 404;
constexpr UINT kIdReverseOrder = 5011;
constexpr int kTidyStep = 405;
constexpr UINT kIdTidy = 32957;
constexpr int kSplitStep = 1301;
constexpr UINT kIdSplit = 32968;
constexpr UINT kIdSplitName = 3769;  // "分割"
constexpr UINT kIdSelectStitchObject = 32954;
constexpr UINT kIdStitchEdit = 622;
constexpr UINT kIdStitchEditPolygon = 624;

// Null answers false, so a failed lookup can be passed straight in.
bool IsStitchObject(const CObject* obj) { return obj && GetObjectCategory(ObjectTypeOf(obj)) == kCategoryStitch; }

// The selected positions, or the current object's alone without a
// selection.
void CollectTargets(const CDrawingView& view, CDrawingDoc& doc, CObjectPosArray& out) {
    // Emptied first, so with neither a selection nor a current object the caller gets an empty
    // list, which the enabling checks read as no.
    out.RemoveAll();
    if (view.m_nSelCount > 0) doc.CollectSelectedPositions(out);
    else if (view.HasCurrentObject()) out.Add(view.m_curObject);
}

// Every top-level group whose stitch members all lost their stitches.
void CollectEmptiedGroups(CDrawingDoc& doc, CObjectPosArray& out) {
    out.RemoveAll();
    for (POSITION lp = doc.m_layers.GetHeadPosition(); lp;) {
        // GetNext moves the position on, so it is saved first; the result needs the position of
        // the layer and object just read, not of the next one.
        const POSITION layerPos = lp;
        const CObList& objects = static_cast<CLayer*>(doc.m_layers.GetNext(lp))->m_objects;
        for (POSITION p = objects.GetHeadPosition(); p;) {
            const POSITION at = p;
            auto* group = DYNAMIC_DOWNCAST(CGroup, objects.GetNext(p));
            // The stitch member test keeps groups made only of graphics out of the list. Groups
            // are only collected here, as deleting them during the walk would pull the list from
            // under it.
            if (group && group->HasStitchMember(1) && IsGroupOrStitchEmpty(group)) out.Add({layerPos, at});
        }
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewStitchObjectCommands, CCmdTarget)
    ON_COMMAND(CommandId::ConvertToGraphics, &CViewStitchObjectCommands::OnConvertToGraphics)
    ON_COMMAND(CommandId::PatternSwapHeadTail, &CViewStitchObjectCommands::OnSwapHeadTail)
    ON_COMMAND(CommandId::PatternTidyStitches, &CViewStitchObjectCommands::OnTidyStitches)
    ON_COMMAND(CommandId::PatternSplitAtStitch, &CViewStitchObjectCommands::OnSplitAtStitch)
    ON_UPDATE_COMMAND_UI(CommandId::ConvertToGraphics, &CViewStitchObjectCommands::OnUpdateConvertToGraphics)
    ON_UPDATE_COMMAND_UI(CommandId::PatternSwapHeadTail, &CViewStitchObjectCommands::OnUpdateSwapHeadTail)
    ON_UPDATE_COMMAND_UI(CommandId::PatternTidyStitches, &CViewStitchObjectCommands::OnUpdateTidyStitches)
    ON_UPDATE_COMMAND_UI(CommandId::PatternSplitAtStitch, &CViewStitchObjectCommands::OnUpdateSplitAtStitch)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- to graphics

int CViewStitchObjectCommands::CanConvertToGraphics(const CObjectPosArray* positions) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    CObjectPosArray own;
    // Called with positions, only those objects are judged. Called with null, the view's own
    // targets are taken and the tool must be idle as well.
    if (!positions) {
        if (m_view.m_nToolState != 0) return 0;
        CollectTargets(m_view, *doc, own);
        positions = &own;
    }
    if (positions->IsEmpty()) return 0;
    for (INT_PTR i = 0; i < positions->GetSize(); ++i) {
        const CObject* obj = doc->GetObjectAtPos((*positions)[i]);
        // One unsuitable object refuses the whole set: with three runs and one tape selected, the
        // answer is no.
        if (!IsStitchObject(obj) || ObjectTypeOf(obj) == ObjectType::Tape) return 0;
    }
    return 1;
}

void CViewStitchObjectCommands::OnConvertToGraphics() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || (m_view.m_nSelCount < 1 && !m_view.HasCurrentObject())) return;
    CObjectPosArray positions;
    // With fewer than two selected, the document's current position stands for the single target.
    if (m_view.m_nSelCount < 2) positions.Add(doc->m_curPos);
    else doc->CollectSelectedPositions(positions);
    // Null is passed on purpose: handing over the positions would leave out the test for an idle
    // tool.
    if (!CanConvertToGraphics(nullptr)) return;
    CWaitCursor wait;
    // Context and name must be in place before the conversion so that its undo step carries them.
    // The call with zeros closes the context again and has to follow on this path.
    doc->SetUndoContext(1, kToGraphicsStep, static_cast<int>(kIdToGraphics));
    doc->SetUndoName(LoadResString(kIdToGraphicsName, 0));
    doc->ConvertToGraphics(positions);
    doc->SetUndoContext(0, 0, 0);
}

void CViewStitchObjectCommands::OnUpdateConvertToGraphics(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanConvertToGraphics(nullptr));
}

// ---------------------------------------------------------------- head and tail

void CViewStitchObjectCommands::SwapHeadTailOfCurrent() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // The one selected object and the current object both stand at the
    // document's current position.
    CObject* obj = doc->GetCurrentObject();
    if (!obj) return;
    // Made before the reversal, because the record has to hold the object as it was.
    CUndoRecord* record = m_view.Editing().CreateUndoForSelection(kReverseStep, 0, nullptr);
    // A reversal that undo could not take back is not made.
    if (!record) return;
    m_view.m_cursor.MarkCurrent(0);
    // A successful reversal gives the record to the document. After a failed one, the history step
    // taken for the object is dropped and the record deleted, so no undo step is left for a change
    // that did not happen.
    if (ReverseObject(obj)) {
        doc->PushUndo(record);
    } else {
        ObjectHistoryStep(obj, kHistoryDrop, 0, 0);
        delete record;
    }
    doc->SetUndoContext(0, 0, 0);
    m_view.m_cursor.Refresh(1);
}

void CViewStitchObjectCommands::OnSwapHeadTail() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // One object has no stitching order to turn round, so this branch returns before the
    // reverse-order command.
    if (m_view.m_nSelCount <= 1) {
        if (m_view.m_nSelCount == 1 || m_view.HasCurrentObject()) SwapHeadTailOfCurrent();
        return;
    }
    // Remembered so that the swap and the reverse-order command can be joined at the end.
    const int before = m_view.Editing().m_nUndoDone;
    CObjectPosArray positions;
    doc->CollectSelectedPositions(positions);
    CObArray objects;
    doc->PositionsToObjects(positions, objects);
    if (!objects.IsEmpty()) {
        if (CUndoRecord* record = m_view.Editing().CreateUndoForObjects(objects, positions, kReverseStep, 0)) {
            m_view.m_cursor.MarkCurrent(0);
            int reversed = 0;
            // A failure does not stop the loop; the count only decides whether the record is kept.
            for (INT_PTR i = 0; i < objects.GetSize(); ++i) reversed += ReverseObject(objects[i]) ? 1 : 0;
            // The objects that did reverse keep their change, so the step
            // must stay to take it back; the others are restored unchanged.
            if (reversed > 0) {
                doc->PushUndo(record);
            } else {
                // Nothing was reversed, so the history step of each object goes, and the record
                // with it.
                for (INT_PTR i = 0; i < objects.GetSize(); ++i) ObjectHistoryStep(objects[i], kHistoryDrop, 0, 0);
                delete record;
            }
            doc->SetUndoContext(0, 0, 0);
            m_view.m_cursor.Refresh(1);
        }
    }
    // The stitching order of the objects turns round with them.
    m_view.SendMessage(WM_COMMAND, kIdReverseOrder);
    // From a count of 5, the swap makes 6 and the order command 7. As 7 is above 6, the two are
    // merged and one undo takes both back. A single new record needs no merging.
    if (m_view.Editing().m_nUndoDone > before + 1) m_view.Editing().MergeUndoRecordsAfter(before);
}

void CViewStitchObjectCommands::OnUpdateSwapHeadTail(CCmdUI* pCmdUI) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    int enable = doc && m_view.m_nToolState == 0;
    if (enable) {
        CObjectPosArray positions;
        CollectTargets(m_view, *doc, positions);
        enable = positions.IsEmpty() ? 0 : 1;
        // Stops at the first object that is no stitch object. Tapes are let through here, while
        // the conversion to graphics refuses them.
        for (INT_PTR i = 0; enable && i < positions.GetSize(); ++i)
            enable = IsStitchObject(doc->GetObjectAtPos(positions[i]));
    }
    pCmdUI->Enable(enable);
}

// ---------------------------------------------------------------- tidy

void CViewStitchObjectCommands::FillTidyRequest(TidyStitchRequest& request, int deleteSmall, double minStepMM,
                                                int afterBorer, int afterAwl) {
    TidyStitchRequest::Init(request);
    // A minimum step of exactly 0 turns the deletion of small stitches off, whatever the tick box
    // says.
    request.mode = minStepMM != 0.0 ? deleteSmall : 0;
    // The limit is stored squared, so it can be compared with a squared distance without taking a
    // root. With a design unit of 0.01 mm, 0.5 mm is 50 units and the stored limit 2500.
    const double units = minStepMM / g_dDesignUnitMM;
    request.minDistanceSquared = RoundToNearest(units * units);
    request.flags[0] = 1;
    request.flags[1] = afterBorer;
    request.flags[2] = afterAwl;
    for (int& w : request.reserved1) w = 0;
    request.rangeFirst = request.rangeLast = -1;
}

void CViewStitchObjectCommands::OnTidyStitches() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // The frame's profile keeps what the user confirmed for the next time.
    CProfileAccess fallback;
    // Without a frame or a profile the dialog works on the local one, which is declared before the
    // dialog and so outlives it.
    CMainFrame* frame = GetMainFrame();
    CProfileAccess* profile = frame ? frame->GetProfile() : nullptr;
    CTidyStitchDlg dlg(profile ? *profile : fallback, &m_view);
    if (dlg.DoModal() != IDOK) return;
    BusyScope busy(LoadResString(kIdTidy, 1));
    // Comes after the dialog was confirmed and before the stitches change; Refresh below is its
    // counterpart.
    m_view.m_cursor.MarkCurrent(0);
    TidyStitchRequest request;
    FillTidyRequest(request, dlg.m_bDelMinSTep, dlg.m_MinStep, dlg.m_bDelAfter_ON_BORER_CODE,
                    dlg.m_bDelAfter_SMC_BORER_ON);
    // Taken before tidying, so that the tidying step itself is among the records merged later.
    const int before = m_view.Editing().m_nUndoDone;
    doc->SetUndoContext(1, kTidyStep, 0);
    doc->TidyStitches(request);
    doc->SetUndoContext(0, 0, 0);
    m_view.m_cursor.Refresh(1);
    // Deletion follows the tidying because removing small stitches can leave an object empty.
    // Groups are collected only after the empty objects have gone, so the positions are those of
    // the lists as they then stand.
    if (dlg.m_bDelEmptySObj) {
        m_view.Editing().DeleteEmptyStitchObjects();
        CObjectPosArray groups;
        CollectEmptiedGroups(*doc, groups);
        if (!groups.IsEmpty()) m_view.Editing().DeleteObjectsAt(groups);
        // From a count of 3, tidying, deleting objects and deleting groups can bring it to 6; the
        // three records become one undo step.
        if (before >= 0 && m_view.Editing().m_nUndoDone > before + 1) m_view.Editing().MergeUndoRecordsAfter(before);
    }
}

void CViewStitchObjectCommands::OnUpdateTidyStitches(CCmdUI* pCmdUI) {
    // Tidying needs stitches to work on and no marked range in the cursor, and waits for an idle
    // tool.
    pCmdUI->Enable(m_view.GetDrawingDoc() && m_view.m_nToolState == 0 && m_view.m_cursor.GetTotal() > 0 &&
                   m_view.m_cursor.GetRangeCount() == 0);
}

// ---------------------------------------------------------------- split

int CViewStitchObjectCommands::CanSplitAtCurrentStitch() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nToolState != 0 || CWnd::GetCapture() == (&m_view) || m_view.Tools().IsTextEditingWithText(m_view)) return 0;
    // A single selected object comes first, then the current object, then the object that holds
    // the cursor's stitch.
    CObject* obj = nullptr;
    if (m_view.m_nSelCount == 1) obj = doc->GetCurrentObject();
    else if (m_view.HasCurrentObject()) obj = doc->GetObjectAtPos(m_view.m_curObject);
    else obj = m_view.m_cursor.GetCurrentStitchObject();
    if (!obj) return 0;
    if (ObjectTypeOf(obj) == ObjectType::Group) {
        // The group is cut where its members' last stitch stands, unless
        // that is the cursor's own marked point.
        const NeedlePoint* item = GetGroupOrStitchLastPoint(obj);
        return item && !item->IsSelected() ? 1 : 0;
    }
    const CStitch* stitch = GetObjectStitch(obj);
    // An object without stitch data or without stitch blocks offers no place to cut.
    if (!stitch || stitch->Blocks().IsEmpty()) return 0;
    // The filter is reset before it is used, so the answer does not depend on what an earlier
    // caller left in it.
    m_view.Filter().ResetObjectFilter();
    if (!stitch->PassesColourFilter(&m_view.Filter().m_filter)) return 0;
    // Cut at the first or an inner stitch; after the last one nothing is left.
    const int where = stitch->ClassifyPath(m_view.m_cursor.m_state.path);
    return where == 0 || where == 1 ? 1 : 0;
}

void CViewStitchObjectCommands::OnSplitAtStitch() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    int rangeCleared = 0;
    if (m_view.m_nSelCount != 1) {
        // The cut needs exactly one selected object, so a command is sent to select one. A current
        // object is selected through the pick or the line-select tool, whichever is in use;
        // otherwise the object of the current stitch is taken.
        UINT command = kIdSelectStitchObject;
        if (m_view.HasCurrentObject()) {
            command =
                m_view.ToolChoice().m_bLineSelect ? CommandNumber(CommandId::ToolLineSelect) : CommandNumber(CommandId::ToolPick);
        } else if (m_view.m_cursor.GetRangeCount() > 0) {
            // A marked range is cleared before the select command is sent, and the flag remembers
            // to go back to stitch editing after the cut.
            m_view.m_cursor.ClearRange();
            rangeCleared = 1;
        }
        m_view.SendMessage(WM_COMMAND, command);
    }
    // The select command has been handled by now, so the count shows whether it worked. Without
    // exactly one object nothing is cut.
    if (m_view.m_nSelCount != 1) return;
    doc->SetUndoContext(1, kSplitStep, static_cast<int>(kIdSplit));
    doc->SetUndoName(LoadResString(kIdSplitName, 0));
    doc->SplitAtStitchCursor();
    doc->SetUndoContext(0, 0, 0);
    // Only a command that cleared a range goes back to stitch editing, in its polygon or plain
    // form as last chosen.
    if (rangeCleared)
        m_view.SendMessage(WM_COMMAND, m_view.ToolChoice().m_bStitchPolygonSelect ? kIdStitchEditPolygon : kIdStitchEdit);
}

void CViewStitchObjectCommands::OnUpdateSplitAtStitch(CCmdUI* pCmdUI) { pCmdUI->Enable(CanSplitAtCurrentStitch()); }
