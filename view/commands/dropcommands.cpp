// The commands of the drop menu after a right-button drag of the selection:
// copy or move the selection by the drag vector, copy the dragged object's
// parameters onto the object it was released on, build a copy fill or a
// motif fill from the dragged object's motif and the target's outline, or
// join two curves into one.
#include <memory>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/undoscope.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/commandid.h"
#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "library/motif.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/winapp.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/fillobjects.h"
#include "view/commands/dropcommands.h"

namespace {

constexpr int kCopyStep = 1002;
constexpr int kMoveStep = 1;
constexpr int kParamStep = 300;
constexpr int kDropFillStep = 1402;
constexpr UINT kCmdCopyProperties = 5037;
constexpr UINT kCmdDupFill = 5044;
constexpr UINT kCmdMotifFill = 5045;
constexpr UINT kCmdJoinCurves = 5052;
constexpr UINT kIdCopyHereStep = 3964;      // "拷贝于此"
constexpr UINT kIdMoveHereStep = 3965;      // "移动于此"
constexpr UINT kIdCopyPropertiesStep = 3966;  // "拷贝属性"
constexpr UINT kIdDupFillStep = 3973;       // "拖放创建复版"
constexpr UINT kIdMotifFillStep = 3974;     // "拖放创建主题花纹填充"
constexpr UINT kIdJoinCurvesStep = 3975;    // "曲线连接"
constexpr int kRoleOutline = 1;
constexpr int kPatternMotif = 704;
// The motif of a copy fill keeps its stitches apart from the fill's own.
constexpr int kMotifKindCopyFill = 1;
constexpr int kMotifKindMotifFill = 0;
// The motif fill's entry and exit points stand this far outside the
// target's rectangle, at its top-left and bottom-right corners.
constexpr int kCornerPush = 10;
constexpr double kMmPerUnit = 0.01;

POINT DragVector(const DropDragRecord& d) { return POINT{d.end.x - d.start.x, d.end.y - d.start.y}; }

// The source and target of a drop that makes one new object of the two.
struct DropPair {
    ObjectPos source;
    ObjectPos target;
    ObjectIndexPair sourceAt;
    ObjectIndexPair targetAt;
};

// Exactly one selected object, both positions set, resolving and still
// holding the objects the drag recorded.
bool CheckDropPair(const CDrawingView& view, const CDrawingDoc& doc, DropPair& out) {
    const DropDragRecord& d = view.Drop().m_dropDrag;
    if (view.m_nSelCount != 1 || !d.source || !d.target || d.source == d.target) return false;
    out.source = ObjectPos{d.sourceLayerPos, d.sourceObjectPos};
    out.target = ObjectPos{d.targetLayerPos, d.targetObjectPos};
    if (!out.source.layer || !out.source.object || !out.target.layer || !out.target.object) return false;
    if (!doc.PosToIndices(out.source, out.sourceAt, 1) || !doc.PosToIndices(out.target, out.targetAt, 1)) return false;
    return doc.GetObjectIfValid(out.source.layer, out.source.object) == d.source &&
           doc.GetObjectIfValid(out.target.layer, out.target.object) == d.target;
}

bool Before(const ObjectIndexPair& a, const ObjectIndexPair& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.object < b.object;
}

// What builds the new object from the two taken out (both owned by the
// builder); generate is set when its stitches are to be made afterwards.
using DropBuilder = CObject* (*)(CObject* source, CObject* target, int& generate);

// The frame shared by the copy fill, the motif fill and the curve join: the
// two objects leave the design, the new object takes the source's place in
// its list, one exchange step.
void MakeObjectFromDrop(CDrawingView& view, UINT command, UINT stepName, DropBuilder build) {
    CDrawingDoc* doc = view.GetDrawingDoc();
    DropPair pair;
    if (!doc || !CheckDropPair(view, *doc, pair)) return;
    CLayer* sourceLayer = doc->GetLayerAt(pair.source.layer);
    if (!sourceLayer) return;
    CWaitCursor wait;
    UndoStepScope step(*doc, kDropFillStep, command, LoadResString(stepName, 0));
    StitchCursorState cursor;
    view.m_cursor.SaveState(cursor);
    CUndoRecord* record = doc->m_bUndoRecording ? new CUndoRecord(view.Editing().m_nUndoDone) : nullptr;
    const bool sourceFirst = Before(pair.sourceAt, pair.targetAt);
    if (record) {
        record->m_posBefore.AddTail(sourceFirst ? pair.sourceAt : pair.targetAt);
        record->m_posBefore.AddTail(sourceFirst ? pair.targetAt : pair.sourceAt);
    }
    const RECT oldFrame = view.m_rcSelection;
    view.Selection().EraseSelectionFrame();
    view.m_cursor.MarkCurrent(0);
    // No node editing may stay on an object that leaves the design.
    if (view.m_curObject.object == pair.source.object || view.m_curObject.object == pair.target.object)
        view.Selection().ClearCurrentObject(0);
    // The record keeps its objects in the order of its positions.
    CObject* source = nullptr;
    CObject* target = nullptr;
    if (sourceFirst) {
        source = view.CommandGroups().DropGuides().TakeOutForDrop(pair.source, record, nullptr);
        target = view.CommandGroups().DropGuides().TakeOutForDrop(pair.target, record, nullptr);
    } else {
        target = view.CommandGroups().DropGuides().TakeOutForDrop(pair.target, record, nullptr);
        source = view.CommandGroups().DropGuides().TakeOutForDrop(pair.source, record, nullptr);
    }
    view.m_nSelCount = 0;
    // Where the source stood once both are out: one place earlier when the
    // target stood before it in the same list.
    int place = pair.sourceAt.object;
    if (pair.targetAt.layer == pair.sourceAt.layer && pair.targetAt.object < pair.sourceAt.object) --place;
    int generate = 0;
    CObject* made = source && target ? build(source, target, generate) : nullptr;
    if (!made) {
        // An object that could not be copied: the design gets the two back
        // where they stood, nothing recorded.
        CObList back;
        CObjectPosList at;
        if (record) {
            delete source;
            delete target;
            back.AddTail(&record->m_objects);
            record->m_objects.RemoveAll();
            at.AddTail(&record->m_posBefore);
            delete record;
        } else {
            CObject* first = sourceFirst ? source : target;
            CObject* second = sourceFirst ? target : source;
            if (first) {
                back.AddTail(first);
                at.AddTail(sourceFirst ? pair.sourceAt : pair.targetAt);
            }
            if (second) {
                back.AddTail(second);
                at.AddTail(sourceFirst ? pair.targetAt : pair.sourceAt);
            }
        }
        doc->PutObjectsAtIndices(at, back, 1);
        doc->RecalcExtent(nullptr, 1, 1);
        view.Invalidate(FALSE);
        return;
    }
    const POSITION next = sourceLayer->m_objects.FindIndex(place);
    const POSITION at = next ? sourceLayer->m_objects.InsertBefore(next, made) : sourceLayer->m_objects.AddTail(made);
    const ObjectPos madePos{pair.source.layer, at};
    if (record) {
        ObjectIndexPair madeAt{};
        if (doc->PosToIndices(madePos, madeAt, 1)) record->m_posAfter.AddTail(madeAt);
        doc->PushReplaceRecord(record, cursor);
    }
    if (generate) {
        RECT r = {0, 0, 0, 0};
        GenerateObjectStitches(made, &r);
    }
    view.CommandGroups().DropGuides().SelectObjectAlone(madePos, oldFrame);
}

// The outline guide of a new fill; the target is deleted when refused.
void GiveOutline(CObject* fill, CObject* target) {
    RECT r = {0, 0, 0, 0};
    POINT h = {0, 0};
    if (!AddGuideToStitchObject(fill, target, kRoleOutline, &r, &h, 0)) delete target;
}

// The motif as the fill's pattern; 1 when accepted (else it is deleted).
int GiveMotif(CObject* fill, CMotif* motif, int regenerate) {
    RECT r = {0, 0, 0, 0};
    POINT h = {0, 0};
    if (AddPatternToStitchObject(fill, motif, kPatternMotif, &r, &h, regenerate)) return 1;
    delete motif;
    return 0;
}

CObject* BuildDupFill(CObject* source, CObject* target, int& generate) {
    auto* motif = new CMotif(source, kMotifKindCopyFill);
    auto* fill = new CDupFill;
    GiveOutline(fill, target);
    // Both base lengths start as the motif's reference line, in mm.
    const double length = PointToPointDistance(motif->m_refStart, motif->m_refEnd) * kMmPerUnit;
    fill->m_params.step = length;
    fill->m_params.spacing = length;
    generate = GiveMotif(fill, motif, 0);
    if (generate) fill->SetLengthFromMotif(1);
    return fill;
}

CObject* BuildMotifFill(CObject* source, CObject* target, int& generate) {
    RECT box = {0, 0, 0, 0};
    GetObjectRect(target, box);
    auto* motif = new CMotif(source, kMotifKindMotifFill);
    auto* fill = new CMotifFill;
    GiveOutline(fill, target);
    const struct {
        int x, y, role;
    } corners[] = {{box.left - kCornerPush, box.top - kCornerPush, CPOINT::kEntryRole},
                   {box.right + kCornerPush, box.bottom + kCornerPush, CPOINT::kExitRole}};
    for (const auto& c : corners) {
        auto* point = new CPOINT(c.x, c.y, c.role);
        RECT r = {0, 0, 0, 0};
        POINT h = {0, 0};
        if (!AddGuideToStitchObject(fill, point, c.role, &r, &h, 0)) delete point;
    }
    // Added with its regeneration: nothing is left to generate afterwards.
    GiveMotif(fill, motif, 1);
    generate = 0;
    return fill;
}

CObject* BuildJoinedCurve(CObject* source, CObject* target, int& generate) {
    generate = 0;
    ObjectStyle kept;
    const ObjectStyle* style = GetObjectRoleField(target);
    if (style) kept = *style;
    auto* joined = new CCurve(target, source, 0, FALSE, TRUE);
    delete target;
    delete source;
    // The target's pen and fill go over; the new curve keeps its own role
    // and pattern link, which belong to no other object.
    if (ObjectStyle* own = GetObjectRoleField(joined); own && style) {
        const int role = own->role;
        const POSITION link = own->patternLink;
        const int linkIndex = own->patternIndex;
        *own = kept;
        own->role = role;
        own->patternLink = link;
        own->patternIndex = linkIndex;
    }
    return joined;
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewDropCommands, CCmdTarget)
    ON_COMMAND(CommandId::DropCopyHere, &CViewDropCommands::OnDropCopyHere)
    ON_UPDATE_COMMAND_UI(CommandId::DropCopyHere, &CViewDropCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMoveHere, &CViewDropCommands::OnDropMoveHere)
    ON_UPDATE_COMMAND_UI(CommandId::DropMoveHere, &CViewDropCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropCancel, &CViewDropCommands::OnDropCancel)
    ON_UPDATE_COMMAND_UI(CommandId::DropCancel, &CViewDropCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropCopyProperties, &CViewDropCommands::OnDropCopyProperties)
    ON_UPDATE_COMMAND_UI(CommandId::DropCopyProperties, &CViewDropCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakeCopyFill, &CViewDropCommands::OnDropMakeDupFill)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeCopyFill, &CViewDropCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropMakeMotifFill, &CViewDropCommands::OnDropMakeMotifFill)
    ON_UPDATE_COMMAND_UI(CommandId::DropMakeMotifFill, &CViewDropCommands::OnUpdateAlwaysEnabled)
    ON_COMMAND(CommandId::DropJoinCurves, &CViewDropCommands::OnDropJoinCurves)
    ON_UPDATE_COMMAND_UI(CommandId::DropJoinCurves, &CViewDropCommands::OnUpdateDropKeepState)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- copy and move

void CViewDropCommands::OnDropCopyHere() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nSelCount < 1) return;
    const int undoCount = m_view.Editing().m_nUndoDone;
    const DropDragRecord& d = m_view.Drop().m_dropDrag;
    const POINT offset =
        d.constrain ? m_view.CreateHelpers().SnapOffsetTo45Degrees(d.start.x, d.start.y, d.end.x, d.end.y) : DragVector(d);
    int copied = 0;
    {
        UndoStepScope step(*doc, kCopyStep, 0, LoadResString(kIdCopyHereStep, 0));
        copied = m_view.CommandGroups().Nudge().CopySelectionByOffset(offset.x, offset.y, d.pressedHandle != 1 ? 1 : 0);
        // The insertion names its own step; the drop's name stands.
        if (m_view.Editing().m_nUndoDone > undoCount)
            static_cast<CUndoRecord*>(m_view.Editing().m_undoList.GetTail())->m_strName = LoadResString(kIdCopyHereStep, 0);
    }
    if (copied > 0) FinishCopyByOffset(copied, undoCount);
}

void CViewDropCommands::FinishCopyByOffset(int stitchCount, int undoCount) {
    if (stitchCount > 0) m_view.CommandGroups().Modify().ReinsertSelectionAfterCurrentStitch(stitchCount, undoCount);
}

void CViewDropCommands::OnDropMoveHere() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nSelCount < 1) return;
    m_view.Selection().EraseSelectionFrame();
    const POINT v = DragVector(m_view.Drop().m_dropDrag);
    AffineMatrix m;
    MatrixIdentity(m);
    MatrixTranslate(m, v.x, v.y);
    UndoStepScope step(*doc, kMoveStep, 0, LoadResString(kIdMoveHereStep, 0));
    m_view.Editing().ApplyMatrixToSelection(nullptr, m, POINT{m_view.Selection().m_ptSelCentre.x + v.x, m_view.Selection().m_ptSelCentre.y + v.y}, 0);
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateObjectInfoPane();
}

void CViewDropCommands::OnDropCancel() {}

// ---------------------------------------------------------------- parameters

void CViewDropCommands::OnDropCopyProperties() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nSelCount < 1) return;
    const DropDragRecord& d = m_view.Drop().m_dropDrag;
    UndoStepScope step(*doc, kParamStep, kCmdCopyProperties, LoadResString(kIdCopyPropertiesStep, 0));
    m_view.Tools().TargetPicks().CopyObjectProperties(d.source, d.target, ObjectPos{d.sourceLayerPos, d.sourceObjectPos},
                         ObjectPos{d.targetLayerPos, d.targetObjectPos});
}

// ---------------------------------------------------------------- new objects of two

void CViewDropCommands::OnDropMakeDupFill() { MakeObjectFromDrop(m_view, kCmdDupFill, kIdDupFillStep, BuildDupFill); }

void CViewDropCommands::OnDropMakeMotifFill() {
    MakeObjectFromDrop(m_view, kCmdMotifFill, kIdMotifFillStep, BuildMotifFill);
}

void CViewDropCommands::OnDropJoinCurves() {
    MakeObjectFromDrop(m_view, kCmdJoinCurves, kIdJoinCurvesStep, BuildJoinedCurve);
}

void CViewDropCommands::OnUpdateDropKeepState(CCmdUI* /*pCmdUI*/) {}
