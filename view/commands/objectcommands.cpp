// The commands that change the parameters of the selected object through a
// dialog or a property sheet: the property sheet (5012), the target stitch
// count (5068), the column width (5070) and the recognition of tape data
// (5067); each records one undo step. The stitch-count rescaling also
// serves the pick tool, which keeps the count of what it transformed.
#include <memory>

#include "view/commands/commandgroups.h"
#include "document/designinfo.h"
#include "document/drawingdoc.h"
#include "foundation/commandid.h"
#include "foundation/objectcriteria.h"
#include "foundation/profileaccess.h"
#include "foundation/progress.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/objectproperties.h"
#include "ui/dialogs/chgmultiobjdlgs.h"
#include "ui/dialogs/targetstitchcountdlg.h"
#include "view/busyscope.h"
#include "view/commands/objectcommands.h"
#include "view/selection.h"
#include "view/toolids.h"

namespace {

// Request codes of the document's request engine.
constexpr int kOpStitchCount = 1;
constexpr int kOpRailWidth = 102;
// Operation types of the undo steps.
constexpr int kUndoTransform = 1;
constexpr int kUndoParameters = 300;
constexpr int kUndoRecognize = 1300;
constexpr int kRecognizeCommand = 5067;

constexpr UINT kIdsTransformStep = 3959;       // "通用变换"
constexpr UINT kIdsParametersStep = 3945;      // "修改参数"
constexpr UINT kIdsStitchCountStep = 5068;     // "改针数"
constexpr UINT kIdsSelectionCountStep = 4005;  // "多对象修改[改针数]"
constexpr UINT kIdsWidthStep = 5070;           // "宽窄调整"
constexpr UINT kIdsRecognizeStep = 3887;       // "识别纸带"
constexpr UINT kIdsTooFewStitches = 3689;

// Fewer modifiable stitches than this cannot be rescaled.
constexpr int kMinModifiable = 6;
// A target total below this is no stitch count.
constexpr int kMinTarget = 2;

// The object a single-object command works on: the document's current
// object, when one object is selected or the view edits one.
CObject* CommandObject(const CDrawingView& view, const CDrawingDoc& doc) {
    if (view.m_nSelCount != 1 && !view.HasCurrentObject()) return nullptr;
    return doc.GetCurrentObject();
}

// The factor that brings a total of which modifiable stitches can change
// to the target: the fixed stitches keep their number. false when there is
// too little to change, the target is no count or nothing would change.
bool StitchCountFactor(int total, int modifiable, int target, DocOpRequest::StitchCountOperand& out) {
    if (modifiable < kMinModifiable || target < kMinTarget) return false;
    out.ratio = static_cast<double>(modifiable + target - total) / modifiable;
    return out.ratio != 1.0;
}

bool IsContainerType(int type) { return type == kTypeImage || type == kTypeGroup || type == kTypeOle; }

}  // namespace

BEGIN_MESSAGE_MAP(CViewObjectCommands, CCmdTarget)
    ON_COMMAND(CommandId::ObjectProperties, &CViewObjectCommands::OnObjectProperties)
    ON_UPDATE_COMMAND_UI(CommandId::ObjectProperties, &CViewObjectCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::RecognizeTape, &CViewObjectCommands::OnRecognizeTape)
    ON_UPDATE_COMMAND_UI(CommandId::RecognizeTape, &CViewObjectCommands::OnUpdateIdleOnly)
    ON_COMMAND(CommandId::ChangeStitchCount, &CViewObjectCommands::OnChangeStitchCount)
    ON_UPDATE_COMMAND_UI(CommandId::ChangeStitchCount, &CViewObjectCommands::OnUpdateIdleOnly)
    ON_COMMAND(CommandId::AdjustWidth, &CViewObjectCommands::OnAdjustWidth)
    ON_UPDATE_COMMAND_UI(CommandId::AdjustWidth, &CViewObjectCommands::OnUpdateIdleOnly)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- shared requests

int CViewObjectCommands::RunSelectionRequest(int op, void* operand, int undoType, UINT stepName, int single,
                                      int progress) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    // The request works on the selection: an object under node editing
    // becomes the selection first.
    const int switched = LeaveNodeEditForSelection();
    if (single && m_view.m_nSelCount != 1) return 0;
    const CString name = LoadResString(stepName, 0);
    int changed = 0;
    {
        BusyScope busy(progress ? static_cast<const char*>(name) : nullptr);
        DocOpRequest request;
        DocOpRequest::Reset(request);
        request.op = op;
        request.count = 1;  // the operand is ready (a factor, a record)
        request.pointers[0] = operand;
        doc->SetUndoContext(1, undoType, 0);
        doc->SetUndoName(name);
        changed = doc->FindNextSelected(request);
        doc->SetUndoContext(0, 0, 0);
        if (switched) ReturnToNodeEdit();
    }
    return changed;
}

int CViewObjectCommands::LeaveNodeEditForSelection() {
    if (!m_view.HasCurrentObject()) return 0;
    m_view.CommandGroups().Edit().EnsurePickTool();
    // The edited object must be the selection even when the tool change
    // left it current.
    if (m_view.HasCurrentObject()) m_view.ToolChoice().EndNodeEditMode();
    return 1;
}

void CViewObjectCommands::ReturnToNodeEdit() {
    // Entering the node-edit tool makes the lone selection its object again.
    if (m_view.GetDrawingDoc() && m_view.m_nSelCount == 1 && !m_view.HasCurrentObject())
        m_view.SendMessage(WM_COMMAND, CommandNumber(CommandId::ToolNodeEdit), 0);
}

int CViewObjectCommands::ApplyStitchCountTarget(int total, int modifiable, int target, int progress) {
    DocOpRequest::StitchCountOperand operand;
    if (!StitchCountFactor(total, modifiable, target, operand)) return 0;
    return RunSelectionRequest(kOpStitchCount, &operand, kUndoParameters, kIdsStitchCountStep, 1, progress);
}

int CViewObjectCommands::ScaleStitchCountTo(int target) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CObject* obj = doc ? CommandObject(m_view, *doc) : nullptr;
    if (!obj) return 0;
    return ApplyStitchCountTarget(GetGroupOrStitchCount(obj), GetStitchCountNoManual(obj), target,
                                  ObjectTypeOf(obj) == ObjectType::Group);
}

int CViewObjectCommands::ScaleSelectionStitchCountTo(int target) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || target == 0) return 0;
    CObjectPosArray positions;
    doc->CollectSelectedPositions(positions);
    auto info = std::make_unique<DesignInfo>();
    doc->CollectDesignInfoFor(positions, *info);
    const int total = GetDesignStatistic(*info, 1, nullptr);
    const int modifiable = GetDesignStatistic(*info, 2, nullptr);
    // A target equal to the modifiable count is a count like any other.
    DocOpRequest::StitchCountOperand operand;
    if (!StitchCountFactor(total, modifiable, target, operand)) return 0;
    return RunSelectionRequest(kOpStitchCount, &operand, kUndoParameters, kIdsSelectionCountStep, 0, 0);
}

// ---------------------------------------------------------------- 5068, 5070

void CViewObjectCommands::OnChangeStitchCount() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CObject* obj = doc ? CommandObject(m_view, *doc) : nullptr;
    if (!obj) return;
    const int total = GetGroupOrStitchCount(obj);
    const int modifiable = GetStitchCountNoManual(obj);
    if (modifiable < kMinModifiable) {
        AfxMessageBox(LoadResString(kIdsTooFewStitches, 0), MB_OK);
        return;
    }
    CTargetStitchCountDlg dlg(&m_view);
    dlg.m_nPresent = total;
    dlg.m_nModifiable = modifiable;
    dlg.m_nNewTotal = total;
    if (dlg.DoModal() != IDOK) return;
    ApplyStitchCountTarget(total, modifiable, dlg.m_nNewTotal, ObjectTypeOf(obj) == ObjectType::Group);
}

void CViewObjectCommands::OnAdjustWidth() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !CommandObject(m_view, *doc)) return;
    CMainFrame* frame = GetMainFrame();
    CProfileAccess fallback;
    CProfileAccess* profile = frame ? frame->GetProfile() : nullptr;
    CChgMultiObjWidthDlg dlg(profile ? *profile : fallback, &m_view);
    if (dlg.DoModal() != IDOK || (dlg.m_w1 == 0.0 && dlg.m_w2 == 0.0)) return;
    RailAdjustment adjustment;
    adjustment.first = dlg.m_w1 / g_dDesignUnitMM;
    adjustment.second = dlg.m_w2 / g_dDesignUnitMM;
    adjustment.adjustStart = dlg.m_bKeepHeadEnd;
    adjustment.adjustEnd = dlg.m_bKeepTailEnd;
    RunSelectionRequest(kOpRailWidth, &adjustment, kUndoTransform, kIdsWidthStep, 1, 0);
}

// ---------------------------------------------------------------- 5012

void CViewObjectCommands::OnObjectProperties() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    CObject* obj = m_view.m_nSelCount == 1 ? doc->GetCurrentObject() : doc->GetObjectAtPos(m_view.m_curObject);
    if (!obj) return;
    const int keepCount = g_bKeepStitchNumber != 0;
    const int remembered = keepCount ? GetGroupOrStitchCount(obj) : 0;
    if (IsContainerType(GetObjectType(obj))) {
        // The sheet only reports a transform; applied to the selection.
        HandleTransform transform;
        CMainFrame* frame = GetMainFrame();
        if (!frame || frame->EditContainerProperties(obj, &m_view, &transform.matrix) != IDOK) return;
        doc->SetUndoContext(1, kUndoTransform, 0);
        doc->SetUndoName(LoadResString(kIdsTransformStep, 0));
        m_view.Editing().ApplyTransformToSelection(transform, 0);
        doc->SetUndoContext(0, 0, 0);
        return;
    }
    // The sheet edits the object in place; the edit is taken into this view
    // (not the frame's active one, which need not be it) with the copy as
    // the state before, in this step.
    doc->SetUndoContext(1, kUndoParameters, 0);
    doc->SetUndoName(LoadResString(kIdsParametersStep, 0));
    std::unique_ptr<CObject> before(CloneObject(obj));
    if (before && ::EditObjectProperties(obj, &m_view, 1, 0) == IDOK) {
        // The sheet may have moved or resized the object: the selection
        // frame follows it.
        m_view.Selection().EraseSelectionFrame();
        m_view.Editing().ApplyToSelection(before.get(), 0);
        doc->RecalcExtent(nullptr, 1, 1);
        m_view.Selection().UpdateSelectionState(1);
        m_view.Selection().DrawSelectionFrame();
    }
    doc->SetUndoContext(0, 0, 0);
    if (keepCount) ScaleStitchCountTo(remembered);
}

// ---------------------------------------------------------------- 5067

void CViewObjectCommands::OnRecognizeTape() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const int switched = LeaveNodeEditForSelection();
    if (m_view.m_nSelCount != 1) return;
    const CString name = LoadResString(kIdsRecognizeStep, 0);
    BusyScope busy(name);
    doc->SetUndoContext(1, kUndoRecognize, kRecognizeCommand);
    doc->SetUndoName(name);
    doc->RecognizeCurrentTape();
    doc->SetUndoContext(0, 0, 0);
    if (switched) ReturnToNodeEdit();
}
