// The keyboard nudge (Ctrl+arrow) and the arrow copy (Alt+arrow, or the
// numeric-pad plus then an arrow): fixed distances in millimetres from the
// general settings.
#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/hittest.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "objects/objectdispatch.h"
#include "platform/win/winapp.h"
#include "stitch/needlepoint.h"
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tools/nodeinput.h"

namespace {

constexpr int kTransformStep = 1;
constexpr int kNodeEditStep = 200;
constexpr int kInsertedCopiesStep = 1002;
constexpr UINT kIdTransformStepName = 3959;
// Must equal the constant of the same name in view/modifycommands.cpp, since both index
// m_pasteModes.
constexpr int kPasteAfterCurrentStitch = 5;
// One design unit in millimetres.
constexpr double kMmPerUnit = 0.01;

// undoName is 0 in the nudge rows because NudgeSelection sets the name of its step itself.
struct ArrowCommand {
    UINT id;
    int sx, sy;  // direction: -1, 0 or +1 along each axis
    UINT undoName;
};
constexpr ArrowCommand kNudges[] = {
    {32980, 0, -1, 0}, {32981, 0, 1, 0}, {32982, -1, 0, 0}, {32983, 1, 0, 0}};
constexpr ArrowCommand kCopies[] = {
    {33007, -1, 0, 3977}, {33008, 1, 0, 3978}, {33009, 0, -1, 3979}, {33010, 0, 1, 3980}};

// N is deduced, so one function searches both tables. An id in neither the given table nor its
// range of rows gives null, and the callers then do nothing.
template <size_t N>
const ArrowCommand* Find(const ArrowCommand (&table)[N], UINT id) {
    for (const ArrowCommand& c : table)
        if (c.id == id) return &c;
    return nullptr;
}

// 0.25 mm becomes 25 units. A distance below half a unit, such as 0.004 mm, rounds to 0.
int Units(double mm) { return RoundToNearest(mm / kMmPerUnit); }

// Each row moves along one axis, so the other term is 0: command 32982 with 0.5 mm gives (-50, 0).
POINT Offset(const ArrowCommand& c, double mmX, double mmY) {
    return POINT{c.sx * Units(mmX), c.sy * Units(mmY)};
}

}  // namespace

void CDrawingView::OnNudgeCommand(UINT id) {
    if (const ArrowCommand* c = Find(kNudges, id)) {
        const POINT d = Offset(*c, ::m_dSmallMoveDeltax, ::m_dSmallMoveDeltay);
        NudgeSelection(d.x, d.y);
    }
}

void CDrawingView::OnUpdateNudgeCommand(CCmdUI* pCmdUI) {
    // The capture is compared only when the view has a window. A held capture means a mouse action
    // is in progress.
    const bool captured = GetSafeHwnd() && GetCapture() == this;
    const bool stitches = m_nTool == toolid::kStitchEdit && m_cursor.GetTotal() > 0;
    pCmdUI->Enable(m_nToolState == 0 && !captured && (m_nSelCount > 0 || HasCurrentObject() || stitches));
}

void CDrawingView::OnUpdateArrowCopyCommand(CCmdUI* pCmdUI) {
    const bool captured = GetSafeHwnd() && GetCapture() == this;
    // Unlike the nudge, the copy needs selected objects; a current object or a stitch range is not
    // enough.
    pCmdUI->Enable(m_nToolState == 0 && !captured && m_nSelCount > 0);
}

// Moves the first of these that exists: the selected objects, the selected nodes of the current
// object, or the stitches at the cursor. The conditions of OnUpdateNudgeCommand are tested again,
// so a direct call obeys them too.
void CDrawingView::NudgeSelection(int dx, int dy) {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc || m_nToolState != 0 || (GetSafeHwnd() && GetCapture() == this)) return;
    const bool stitches = m_nTool == toolid::kStitchEdit && m_cursor.GetTotal() > 0;
    if (m_nSelCount <= 0 && !HasCurrentObject() && !stitches) return;
    // Leaves before any undo context is set, so a zero distance adds no empty undo step.
    if (dx == 0 && dy == 0) return;
    UndoContext outer;
    // The caller's undo context is saved here and restored in both branches that set or clear it.
    doc->GetUndoContext(outer);
    if (m_nSelCount > 0) {
        // The frame is erased while the selection still has its old position.
        EraseSelectionFrame();
        AffineMatrix m;
        MatrixIdentity(m);
        MatrixTranslate(m, dx, dy);
        doc->SetUndoContext(1, kTransformStep, 0);
        doc->SetUndoName(LoadResString(kIdTransformStepName, 0));
        // The centre is shifted by the same offset as the matrix, so both describe one move.
        ApplyPickRequest(nullptr, 1, m, m_ptSelCentre.x + dx, m_ptSelCentre.y + dy, 0);
        doc->SetUndoContext(0, 0, 0);
        doc->RestoreUndoContext(outer);
        // The cursor may stand on a stitch that has just moved, so it is synchronised again at its
        // current index before the bar and pane are refreshed.
        m_cursor.Resync(m_cursor.GetCurrent());
        UpdatePropertyBar();
        UpdateStitchInfoPane();
        return;
    }
    if (CObject* obj = CurrentObject()) {
        ShowSelectionMarks(0);
        // Created before the edit, so that it can hold the state from before the move.
        CUndoRecord* record = CreateUndoForSelection(kNodeEditStep, 0, nullptr);
        // A hit on no node: the selected nodes follow the offset.
        HitTestInfo none;
        int moved = 0;
        {
            // The inner block ends the life of the drawing helper before the undo record and the
            // extent are dealt with.
            ToolDraw draw(*this);
            moved = EditObjectNode(&draw.ctx, obj, &none, 0, 0, dx, dy);
        }
        // A record is pushed only if something moved. Otherwise the object's history entry for it
        // is dropped first, while the record still exists, and then the record is deleted.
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
            FinishStitchObjectEdit();
            doc->RecalcExtent(nullptr, 1, 1);
        }
        // Runs even if nothing moved, because the selection marks were hidden above.
        RecalcSelectionFrame(1);
        return;
    }
    // The stitch-editing tool: the marked range, or the current point.
    m_cursor.UpdateNeighbourPoints();
    // With a range marked, only the difference between the two points counts, so from stays at (0,
    // 0). Without one it is the current stitch: from (300, 200) a nudge of (0, -50) gives the
    // target (300, 150).
    POINT from = {0, 0};
    if (m_cursor.GetRangeCount() == 0) {
        if (const NeedlePoint* p = m_cursor.GetRealStitchPointAt(m_cursor.m_state.path)) from = POINT{p->x, p->y};
    }
    m_cursor.MoveRange(from, POINT{from.x + dx, from.y + dy}, 1);
}

void CDrawingView::OnArrowCopyCommand(UINT id) {
    const ArrowCommand* c = Find(kCopies, id);
    CDrawingDoc* doc = GetDrawingDoc();
    if (!c || !doc) return;
    const POINT d = Offset(*c, g_dArrowCopyDeltax, g_dArrowCopyDeltay);
    UndoContext outer;
    doc->GetUndoContext(outer);
    doc->SetUndoContext(1, kInsertedCopiesStep, 0);
    const CString name = LoadResString(c->undoName, 0);
    doc->SetUndoName(name);
    const int afterStitch = m_pasteModes[kPasteAfterCurrentStitch];
    const int undoCount = static_cast<int>(m_undoList.GetCount());
    // Flag 5 is off while the copy is made; the placing behind the current stitch is a separate
    // step at the end.
    if (afterStitch) m_pasteModes[kPasteAfterCurrentStitch] = 0;
    const int steps = static_cast<int>(m_undoList.GetCount());
    CopySelectionByOffset(d.x, d.y, 1);
    // The copy's step carries the direction's name.
    if (m_undoList.GetCount() > steps) static_cast<CUndoRecord*>(m_undoList.GetTail())->m_strName = name;
    doc->SetUndoContext(0, 0, 0);
    doc->RestoreUndoContext(outer);
    if (afterStitch) {
        // The flag must be set again before the call, because ReinsertSelectionAfterCurrentStitch
        // returns 0 without it.
        m_pasteModes[kPasteAfterCurrentStitch] = 1;
        ReinsertSelectionAfterCurrentStitch(-1, undoCount);
    }
}

int CDrawingView::CopySelectionByOffset(int dx, int dy, int eraseFrame) {
    if (m_nSelCount <= 0) return 0;
    // The copy erases the frame itself.
    (void)eraseFrame;
    AffineMatrix m;
    MatrixIdentity(m);
    MatrixTranslate(m, dx, dy);
    return CopySelectionTransformed(m);
}
