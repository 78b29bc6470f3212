// Copies of the selection to the main frame's pattern clipboard (5046) and
// motif clipboard (5047). A motif takes the selected objects, or in the
// stitch-editing tool the marked stitches, with a reference line that the
// user either enters (sub-states 10004 and 10025, tools/motifline.cpp) or
// leaves to the motif's box. Neither command changes the design.
#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/objectposlist.h"
#include "foundation/commandid.h"
#include "foundation/restext.h"
#include "library/motif.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "ui/dialogs/motifnamedlg.h"
#include "view/commands/motifclipcommands.h"
#include "view/toolids.h"
#include "view/objectpatterns.h"

// Selected objects, or a marked stitch range, are copied here into patterns and motifs for the
// main frame's clipboards. The command handlers check the kind of the objects, leave node editing
// if needed and call the makers, which return a new object that the caller owns until the frame
// takes it. A motif with the default line is made, named and added at once. If the user wants to
// enter the line, the handler only sets a sub-state and a cursor, and the motif is made later from
// the mouse events.
int ShowToolCursorResource(int id);

namespace {

// The categories are compared with the result of GetCommonObjectInfo, the sub-states below are
// written to m_nToolState.
constexpr int kCategoryVector = 0;
constexpr int kCategoryStitch = 1;
constexpr int kStateMotifOfSelection = 10004;
constexpr int kStateMotifOfRange = 10025;
constexpr int kCursorMotifLine = 187;
constexpr UINT kIdAskReferenceLine = 3711;  // "输入参考线?(否,则采用缺省参考线)"
constexpr UINT kIdFirstReferencePoint = 3865;
// A motif whose reference line was entered serves copy fills, one with the
// default line motif fills.
constexpr int kMotifKindDefaultLine = 0;

// The common category of what the commands take: the selection, or the
// current (node-edit) object; -1 for nothing or a mix.
int CommonCategory(const CDrawingView& view) {
    const CDrawingDoc* doc = view.GetDrawingDoc();
    if (!doc) return -1;
    CObjectPosArray positions;
    doc->GetSelectedPositions(positions);
    return doc->GetCommonObjectInfo(positions);
}

// The cursor's range counts only in the stitch-editing tool; in any other tool a range left in the
// cursor is ignored.
int HasMarkedStitchRange(CDrawingView& view) {
    return view.m_nTool == toolid::kStitchEdit && view.m_cursor.GetTotal() > 0 && view.m_cursor.GetRangeCount() > 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewMotifClipCommands, CCmdTarget)
    ON_COMMAND(CommandId::CopyToPatternClipboard, &CViewMotifClipCommands::OnCopyToPatternClipboard)
    ON_UPDATE_COMMAND_UI(CommandId::CopyToPatternClipboard, &CViewMotifClipCommands::OnUpdateCopyToPatternClipboard)
    ON_COMMAND(CommandId::CopyToMotifClipboard, &CViewMotifClipCommands::OnCopyToMotifClipboard)
    ON_UPDATE_COMMAND_UI(CommandId::CopyToMotifClipboard, &CViewMotifClipCommands::OnUpdateCopyToMotifClipboard)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- making patterns and motifs

CVectorPattern* CViewMotifClipCommands::MakePatternFromSelection(int copy) {
    // Returns null when nothing is selected or no pattern could be made. The caller owns the
    // result and must hand it on or delete it.
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nSelCount == 0) return nullptr;
    CObjectPosArray positions;
    doc->CollectSelectedPositions(positions);
    return CObjectPatterns::MakePattern(m_view.GetDrawingDoc(), positions, copy);
}

// The reference is either null, for the default line, or points to two points.
CMotif* CViewMotifClipCommands::MakeMotifFromSelection(int kind, const POINT* reference, int copy) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nSelCount == 0) return nullptr;
    CObjectPosArray positions;
    doc->CollectSelectedPositions(positions);
    return MakeMotifFromPositions(positions, copy, reference, kind);
}

CMotif* CViewMotifClipCommands::MakeMotifFromPositions(const CObjectPosArray& positions, int copy,
                                                       const POINT* reference, int kind) {
    if (!m_view.GetDrawingDoc() || positions.GetSize() == 0) return nullptr;
    auto* motif = new CMotif(kind);
    // When the objects cannot be taken, the half-made motif is deleted and the caller gets null,
    // so no empty motif reaches the clipboard.
    if (!CObjectPatterns::TakeObjectsInto(m_view.GetDrawingDoc(), positions, copy, motif->m_objects)) {
        delete motif;
        return nullptr;
    }
    // Measure gets a local copy of the two points, so the caller's const array cannot be altered.
    // A null passed on makes it fall back on the default line.
    POINT line[2];
    if (reference) {
        line[0] = reference[0];
        line[1] = reference[1];
    }
    motif->Measure(reference ? line : nullptr);
    return motif;
}

// Takes ownership in every case: the motif goes to the frame, or is deleted when there is no
// frame. Callers must not use it afterwards.
void CViewMotifClipCommands::AddToMotifClipboard(CMotif* motif) {
    if (!motif) return;
    CMainFrame* frame = GetMainFrame();
    if (!frame) {
        delete motif;
        return;
    }
    frame->AddMotifClip(motif);
}

void CViewMotifClipCommands::NameMotifAndAddToClipboard(CMotif* motif) {
    // Null is accepted because the makers return it on failure; the user is then not asked for a
    // name.
    if (!motif) return;
    CMotifNameDlg dlg(&m_view);
    // Cancelling the dialog drops only the name. The motif is still added, with the name it was
    // created with.
    if (dlg.DoModal() == IDOK) motif->m_strName = dlg.m_strName;
    AddToMotifClipboard(motif);
}

// ---------------------------------------------------------------- 5046

void CViewMotifClipCommands::OnCopyToPatternClipboard() {
    if (m_view.m_nToolState != 0) return;
    // The result records whether node editing was left, and the code below has no early return, so
    // the tool is given back even when no pattern was made.
    const int switched = m_view.CommandGroups().Objects().LeaveNodeEditForSelection();
    // Only outlines make a vector pattern.
    if (m_view.m_nSelCount > 0 && CommonCategory(m_view) == kCategoryVector) {
        // The argument 1 asks for copies, so the objects stay in the design.
        if (CVectorPattern* pattern = MakePatternFromSelection(1)) {
            if (CMainFrame* frame = GetMainFrame())
                frame->AddPatternClip(pattern);
            else
                delete pattern;
        }
    }
    if (switched) m_view.CommandGroups().Objects().ReturnToNodeEdit();
}

void CViewMotifClipCommands::OnUpdateCopyToPatternClipboard(CCmdUI* pCmdUI) {
    // CommonCategory also covers the object in node editing, so the command is offered there
    // without a selection.
    pCmdUI->Enable(m_view.m_nToolState == 0 && CommonCategory(m_view) == kCategoryVector);
}

// ---------------------------------------------------------------- 5047

void CViewMotifClipCommands::OnCopyToMotifClipboard() {
    if (m_view.m_nToolState != 0) return;
    const int switched = m_view.CommandGroups().Objects().LeaveNodeEditForSelection();
    if (switched && m_view.m_nSelCount == 0) return;
    if (m_view.m_nSelCount > 0) {
        // Outlines alone or stitches alone will do; a mix gives -1 and is refused before the user
        // is asked anything.
        const int category = CommonCategory(m_view);
        if (category != kCategoryVector && category != kCategoryStitch) return;
    } else if (!HasMarkedStitchRange(m_view)) {
        return;
    }
    // Any answer but Yes takes the default line and finishes the motif here, without a sub-state.
    if (AfxMessageBox(LoadResString(kIdAskReferenceLine, 0), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        CMotif* motif = nullptr;
        if (m_view.m_nSelCount > 0) {
            // The selection is tried before the marked range, in the same order as in the checks
            // above and in the choice of the sub-state below.
            motif = MakeMotifFromSelection(kMotifKindDefaultLine, nullptr, 1);
        } else if (HasMarkedStitchRange(m_view)) {
            motif = m_view.m_cursor.CreateMotifFromRange(nullptr, kMotifKindDefaultLine);
        }
        NameMotifAndAddToClipboard(motif);
        if (switched) m_view.CommandGroups().Objects().ReturnToNodeEdit();
        return;
    }
    int state = 0;
    if (m_view.m_nSelCount > 0) {
        // The line is entered in the pick tool, whose events run the motif
        // line; the selection stays.
        m_view.CommandGroups().Edit().EnsurePickTool();
        // Armed anywhere else the sub-state would wait for events no
        // handler takes.
        if (m_view.m_nTool != toolid::kPick) return;
        // The two states tell the later mouse events where the motif comes from: 10004 takes the
        // selection, 10025 the marked stitches.
        state = kStateMotifOfSelection;
    } else if (HasMarkedStitchRange(m_view)) {
        state = kStateMotifOfRange;
    }
    if (!state) return;
    // From here the command is only armed. While the state is not 0, both clipboard commands are
    // disabled and their handlers return at once.
    m_view.m_nToolState = state;
    ShowToolCursorResource(kCursorMotifLine);
    m_view.Status().ShowStatusMessage(LoadResString(kIdFirstReferencePoint, 0), 0);
}

void CViewMotifClipCommands::OnUpdateCopyToMotifClipboard(CCmdUI* pCmdUI) {
    if (m_view.m_nToolState != 0) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // An object in node editing counts like a selection, since the handler leaves node editing
    // before it looks at the selection.
    if (m_view.m_nSelCount > 0 || m_view.HasCurrentObject()) {
        const int category = CommonCategory(m_view);
        pCmdUI->Enable(category == kCategoryVector || category == kCategoryStitch);
        return;
    }
    pCmdUI->Enable(HasMarkedStitchRange(m_view));
}
