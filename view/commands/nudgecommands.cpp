// The keyboard nudge (Ctrl+arrow) and the arrow copy (Alt+arrow, or the
// numeric-pad plus then an arrow): fixed distances in millimetres from the
// general settings.
#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/commandid.h"
#include "foundation/hittest.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/winapp.h"
#include "stitch/needlepoint.h"
#include "view/commands/nudgecommands.h"
#include "view/toolids.h"
#include "view/tools/input/nodeinput.h"

namespace {

constexpr int kTransformStep = 1;
constexpr int kNodeEditStep = 200;
constexpr int kInsertedCopiesStep = 1002;
constexpr UINT kIdTransformStepName = 3959;
constexpr int kPasteAfterCurrentStitch = 5;
// One design unit in millimetres.
constexpr double kMmPerUnit = 0.01;

struct ArrowCommand {
    UINT id;
    int sx, sy;  // direction: -1, 0 or +1 along each axis
    UINT undoName;
};
constexpr ArrowCommand kNudges[] = {
    {32980, 0, -1, 0}, {32981, 0, 1, 0}, {32982, -1, 0, 0}, {32983, 1, 0, 0}};
constexpr ArrowCommand kCopies[] = {
    {33007, -1, 0, 3977}, {33008, 1, 0, 3978}, {33009, 0, -1, 3979}, {33010, 0, 1, 3980}};

template <size_t N>
const ArrowCommand* Find(const ArrowCommand (&table)[N], UINT id) {
    for (const ArrowCommand& c : table)
        if (c.id == id) return &c;
    return nullptr;
}

int Units(double mm) { return RoundToNearest(mm / kMmPerUnit); }

POINT Offset(const ArrowCommand& c, double mmX, double mmY) {
    return POINT{c.sx * Units(mmX), c.sy * Units(mmY)};
}

}  // namespace

BEGIN_MESSAGE_MAP(CViewNudgeCommands, CCmdTarget)
    ON_COMMAND_RANGE(CommandId::EditNudgeUp, CommandId::EditNudgeRight, &CViewNudgeCommands::OnNudgeCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::EditNudgeUp, CommandId::EditNudgeRight, &CViewNudgeCommands::OnUpdateNudgeCommand)
    ON_COMMAND_RANGE(CommandId::EditCopyLeft, CommandId::EditCopyDown, &CViewNudgeCommands::OnArrowCopyCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::EditCopyLeft, CommandId::EditCopyDown, &CViewNudgeCommands::OnUpdateArrowCopyCommand)
END_MESSAGE_MAP()

void CViewNudgeCommands::OnNudgeCommand(UINT id) {
    if (const ArrowCommand* c = Find(kNudges, id)) {
        const POINT d = Offset(*c, ::m_dSmallMoveDeltax, ::m_dSmallMoveDeltay);
        NudgeSelection(d.x, d.y);
    }
}

void CViewNudgeCommands::OnUpdateNudgeCommand(CCmdUI* pCmdUI) {
    const bool captured = m_view.GetSafeHwnd() && m_view.GetCapture() == &m_view;
    const bool stitches = m_view.m_nTool == toolid::kStitchEdit && m_view.m_cursor.GetTotal() > 0;
    pCmdUI->Enable(m_view.m_nToolState == 0 && !captured &&
                   (m_view.m_nSelCount > 0 || m_view.HasCurrentObject() || stitches));
}

void CViewNudgeCommands::OnUpdateArrowCopyCommand(CCmdUI* pCmdUI) {
    const bool captured = m_view.GetSafeHwnd() && m_view.GetCapture() == &m_view;
    pCmdUI->Enable(m_view.m_nToolState == 0 && !captured && m_view.m_nSelCount > 0);
}

void CViewNudgeCommands::NudgeSelection(int dx, int dy) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nToolState != 0 || (m_view.GetSafeHwnd() && m_view.GetCapture() == &m_view)) return;
    const bool stitches = m_view.m_nTool == toolid::kStitchEdit && m_view.m_cursor.GetTotal() > 0;
    if (m_view.m_nSelCount <= 0 && !m_view.HasCurrentObject() && !stitches) return;
    if (dx == 0 && dy == 0) return;
    UndoContext outer;
    doc->GetUndoContext(outer);
    if (m_view.m_nSelCount > 0) {
        m_view.Selection().EraseSelectionFrame();
        AffineMatrix m;
        MatrixIdentity(m);
        MatrixTranslate(m, dx, dy);
        doc->SetUndoContext(1, kTransformStep, 0);
        doc->SetUndoName(LoadResString(kIdTransformStepName, 0));
        m_view.Editing().ApplyPickRequest(nullptr, 1, m, m_view.Selection().m_ptSelCentre.x + dx, m_view.Selection().m_ptSelCentre.y + dy, 0);
        doc->SetUndoContext(0, 0, 0);
        doc->RestoreUndoContext(outer);
        m_view.m_cursor.Resync(m_view.m_cursor.GetCurrent());
        m_view.Status().UpdatePropertyBar();
        m_view.Status().UpdateStitchInfoPane();
        return;
    }
    if (CObject* obj = m_view.Selection().CurrentObject()) {
        m_view.Selection().ShowSelectionMarks(0);
        CUndoRecord* record = m_view.Editing().CreateUndoForSelection(kNodeEditStep, 0, nullptr);
        // A hit on no node: the selected nodes follow the offset.
        HitTestInfo none;
        int moved = 0;
        {
            ToolDraw draw(m_view);
            moved = EditObjectNode(&draw.ctx, obj, &none, 0, 0, dx, dy);
        }
        if (record) {
            if (moved) {
                doc->PushUndo(record);
            } else {
                DropObjectHistory(obj, record);
                delete record;
            }
        }
        doc->SetUndoContext(0, 0, 0);
        doc->RestoreUndoContext(outer);
        if (moved) {
            m_view.Editing().FinishStitchObjectEdit();
            doc->RecalcExtent(nullptr, 1, 1);
        }
        m_view.Selection().RecalcSelectionFrame(1);
        return;
    }
    // The stitch-editing tool: the marked range, or the current point.
    m_view.m_cursor.UpdateNeighbourPoints();
    POINT from = {0, 0};
    if (m_view.m_cursor.GetRangeCount() == 0) {
        if (const NeedlePoint* p = m_view.m_cursor.GetRealStitchPointAt(m_view.m_cursor.m_state.path))
            from = POINT{p->x, p->y};
    }
    m_view.m_cursor.MoveRange(from, POINT{from.x + dx, from.y + dy}, 1);
}

void CViewNudgeCommands::OnArrowCopyCommand(UINT id) {
    const ArrowCommand* c = Find(kCopies, id);
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!c || !doc) return;
    const POINT d = Offset(*c, g_dArrowCopyDeltax, g_dArrowCopyDeltay);
    UndoContext outer;
    doc->GetUndoContext(outer);
    doc->SetUndoContext(1, kInsertedCopiesStep, 0);
    const CString name = LoadResString(c->undoName, 0);
    doc->SetUndoName(name);
    const int afterStitch = m_view.CommandGroups().Modify().m_pasteModes[kPasteAfterCurrentStitch];
    // The steps in force, not the list's length: undone steps still waiting
    // for a redo go when the copy records its own.
    const int undoCount = m_view.Editing().m_nUndoDone;
    if (afterStitch) m_view.CommandGroups().Modify().m_pasteModes[kPasteAfterCurrentStitch] = 0;
    CopySelectionByOffset(d.x, d.y, 1);
    // The copy's step carries the direction's name.
    if (m_view.Editing().m_nUndoDone > undoCount) static_cast<CUndoRecord*>(m_view.Editing().m_undoList.GetTail())->m_strName = name;
    doc->SetUndoContext(0, 0, 0);
    doc->RestoreUndoContext(outer);
    if (afterStitch) {
        m_view.CommandGroups().Modify().m_pasteModes[kPasteAfterCurrentStitch] = 1;
        m_view.CommandGroups().Modify().ReinsertSelectionAfterCurrentStitch(-1, undoCount);
    }
}

int CViewNudgeCommands::CopySelectionByOffset(int dx, int dy, int eraseFrame) {
    if (m_view.m_nSelCount <= 0) return 0;
    // The copy erases the frame itself.
    (void)eraseFrame;
    AffineMatrix m;
    MatrixIdentity(m);
    MatrixTranslate(m, dx, dy);
    return m_view.Editing().CopySelectionTransformed(m);
}
