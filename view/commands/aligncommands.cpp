// Align, equal size and even spacing of the selected objects. The reference
// is always an object of the selection, taken in document order: the first
// selected object for the alignments and sizes, the first and the last for
// the spacings.
#include <cmath>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/commandid.h"
#include "foundation/records_header.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/winapp.h"
#include "view/commands/aligncommands.h"
#include "view/toolids.h"

namespace {

constexpr int kAlignStep = 1;
// The object's saved state in its own history, as a transform saves it.
constexpr int kHistoryTransform = 1;

struct AlignCommand {
    UINT id;
    int mode;
    UINT undoName;
};
// Modes 1-10 need two selected objects, 11-18 three.
constexpr AlignCommand kAlignCommands[] = {
    {32986, 1, 3981},  {32987, 2, 3982},  {32988, 3, 3983},  {32989, 4, 3984},  {32990, 5, 3985},
    {32991, 6, 3986},  {32992, 7, 3987},  {32993, 8, 3988},  {32994, 9, 3989},  {32995, 10, 3990},
    {32996, 11, 3991}, {32997, 12, 3992}, {33014, 13, 3993}, {33015, 14, 3994}, {33016, 15, 3995},
    {33017, 16, 3996}, {33018, 17, 3997}, {33019, 18, 3998},
};

const AlignCommand* FindAlignCommand(UINT id) {
    for (const AlignCommand& c : kAlignCommands)
        if (c.id == id) return &c;
    return nullptr;
}

int MinimumSelection(int mode) { return mode >= 11 ? 3 : 2; }

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
// Half of a sum of two coordinates, truncated toward zero.
int Mid(LONG a, LONG b) { return (a + b) / 2; }

// The size factor that gives `to` the reference extent `from`; an object
// without extent keeps its size.
double SizeFactor(int from, int to) { return to < 1 ? 1.0 : static_cast<double>(from) / to; }

}  // namespace

// Two ranges for each handler, because the ids are not contiguous: mode 12 ends at 32997 and mode
// 13 starts at 33014.
BEGIN_MESSAGE_MAP(CViewAlignCommands, CCmdTarget)
    ON_COMMAND_RANGE(CommandId::AlignLeft, CommandId::AlignSpaceVertically, &CViewAlignCommands::OnAlignCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::AlignLeft, CommandId::AlignSpaceVertically, &CViewAlignCommands::OnUpdateAlignCommand)
    ON_COMMAND_RANGE(CommandId::AlignSpaceLeftEdges, CommandId::AlignSpaceBottomEdges, &CViewAlignCommands::OnAlignCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::AlignSpaceLeftEdges, CommandId::AlignSpaceBottomEdges, &CViewAlignCommands::OnUpdateAlignCommand)
END_MESSAGE_MAP()

void CViewAlignCommands::OnAlignCommand(UINT id) {
    const AlignCommand* command = FindAlignCommand(id);
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!command || !doc) return;
    // The outer context is saved first and put back last, so a caller that had set its own finds
    // it again after the command.
    UndoContext outer;
    doc->GetUndoContext(outer);
    doc->SetUndoContext(1, kAlignStep, static_cast<int>(id));
    doc->SetUndoName(LoadResString(command->undoName, 0));
    AlignSelection(command->mode);
    doc->SetUndoContext(0, 0, 0);
    doc->RestoreUndoContext(outer);
}

void CViewAlignCommands::OnUpdateAlignCommand(CCmdUI* pCmdUI) {
    const AlignCommand* command = FindAlignCommand(pCmdUI->m_nID);
    // Stricter than AlignSelection, which turns two objects away only for modes 11 and 12. For
    // modes 13 to 18 it would find no object between the two ends and move nothing.
    pCmdUI->Enable(command && m_view.m_nToolState == 0 && m_view.m_nSelCount >= MinimumSelection(command->mode));
}

void CViewAlignCommands::AlignSelection(int mode) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || m_view.m_nTool != toolid::kPick || m_view.m_nSelCount < 1) return;
    if (m_view.GetSafeHwnd() && m_view.GetCapture() == &m_view) return;
    if (mode < 1 || mode > 18) return;
    CObjectPosArray positions;
    doc->CollectSelectedPositions(positions);
    const int n = static_cast<int>(positions.GetSize());
    if (n < 2 || (n < 3 && (mode == 11 || mode == 12))) return;
    const DrawObjectHeader* first = GetObjectHeader(doc->GetObjectAtPos(positions[0]));
    const DrawObjectHeader* last = GetObjectHeader(doc->GetObjectAtPos(positions[n - 1]));
    if (!first || !last) return;
    // Copies: an object moved earlier in the loop may be the reference.
    const RECT F = first->bounds;
    const RECT L = last->bounds;

    StitchCursorState saved;
    // Taken before anything moves, since PushUndoRecordForObject gets this cursor state together
    // with the record.
    m_view.m_cursor.SaveState(saved);
    CWaitCursor wait;
    CUndoRecord* record = nullptr;
    if (doc->m_bUndoRecording) {
        m_view.Editing().DropRedoSteps();
        record = new CUndoRecord(m_view.Editing().m_nUndoDone);
    }
    m_view.m_cursor.MarkCurrent(0);
    // The frame is erased while the objects still have their old bounds; it is drawn again after
    // the loop.
    m_view.Selection().EraseSelectionFrame();

    RECT U = F;
    UnionBoundsRect(U, L);
    double sumW = 0.0, sumH = 0.0;
    for (int i = 0; i < n; ++i) {
        if (const DrawObjectHeader* h = GetObjectHeader(doc->GetObjectAtPos(positions[i]))) {
            sumW += Width(h->bounds);
            sumH += Height(h->bounds);
        }
    }
    // n objects have n - 1 gaps; n is at least 2 here, so the divisor is never zero.
    const double m = n - 1;
    double step = 0.0;
    switch (mode) {
    // The free space is shared equally among the gaps. With F at 0..10, L at 90..100 and an object
    // 20 wide between them, step is (100 - 40) / 2 = 30. It is negative when the widths add up to
    // more than the span, and the objects then overlap.
    case 11: step = (Width(U) - sumW) / m; break;
    case 12: step = (Height(U) - sumH) / m; break;
    // Modes 13 to 18 spread one edge or the centre evenly from the first object to the last and
    // ignore the sizes in between. Left edges at 0 and 100 with four objects give a step of 33.33.
    case 13: step = (L.left - F.left) / m; break;
    case 14: step = (Mid(L.left, L.right) - Mid(F.left, F.right)) / m; break;
    case 15: step = (L.right - F.right) / m; break;
    case 16: step = (L.top - F.top) / m; break;
    case 17: step = (Mid(L.top, L.bottom) - Mid(F.top, F.bottom)) / m; break;
    case 18: step = (L.bottom - F.bottom) / m; break;
    default: break;
    }

    // Alignment and sizing work on the objects after the first; spacing also leaves the last one
    // in place, as it is the far end.
    const int end = mode <= 10 ? n - 1 : n - 2;
    RECT P = F;
    for (int i = 1; i <= end; ++i) {
        CObject* obj = doc->GetObjectAtPos(positions[i]);
        const DrawObjectHeader* h = GetObjectHeader(obj);
        if (!h) continue;
        const RECT H = h->bounds;
        AffineMatrix mat;
        MatrixIdentity(mat);
        int dx = 0, dy = 0;
        bool scale = false;
        double kx = 1.0, ky = 1.0;
        switch (mode) {
        case 1: dx = F.left - H.left; break;
        case 2: dx = F.right - H.right; break;
        case 3: dy = F.top - H.top; break;
        case 4: dy = F.bottom - H.bottom; break;
        case 5: dx = Mid(F.right, F.left) - Mid(H.left, H.right); break;
        case 6: dy = Mid(F.bottom, F.top) - Mid(H.bottom, H.top); break;
        case 7:
            dx = Mid(F.right, F.left) - Mid(H.left, H.right);
            dy = Mid(F.bottom, F.top) - Mid(H.bottom, H.top);
            break;
        case 8:
        case 9:
        case 10:
            scale = true;
            // A reference 100 wide and an object 50 wide give kx = 2. The scaling is about the
            // object's own centre; mode 8 leaves the height alone and mode 9 the width.
            if (mode != 9) kx = SizeFactor(Width(F), Width(H));
            if (mode != 8) ky = SizeFactor(Height(F), Height(H));
            break;
        case 11:
            // The row is built in document order away from the first object: to the right if that
            // one is at the left end of U, else to the left. With the step of 30 above, the left
            // edge goes to 10 + 30 = 40; mirrored, with F at 90..100, the right edge goes to 90 -
            // 30 = 60.
            dx = F.left == U.left ? RoundToNearest(P.right + step - H.left) : RoundToNearest(P.left - step - H.right);
            break;
        case 12:
            dy = F.top == U.top ? RoundToNearest(P.bottom + step - H.top) : RoundToNearest(P.top - step - H.bottom);
            break;
        // Measured from F and not from the previous object, so rounding errors do not add up: with
        // a step of 33.33 from 0, the third object (i = 2) goes to 67.
        case 13: dx = RoundToNearest(step * i + F.left - H.left); break;
        case 14: dx = RoundToNearest(step * i + Mid(F.right, F.left) - Mid(H.left, H.right)); break;
        case 15: dx = RoundToNearest(step * i + F.right - H.right); break;
        case 16: dy = RoundToNearest(step * i + F.top - H.top); break;
        case 17: dy = RoundToNearest(step * i + Mid(F.bottom, F.top) - Mid(H.top, H.bottom)); break;
        case 18: dy = RoundToNearest(step * i + F.bottom - H.bottom); break;
        default: break;
        }
        if (scale) MatrixScaleAboutD(mat, kx, ky, h->centreX, h->centreY);
        else MatrixTranslate(mat, dx, dy);

        int layerIndex = -1, objectIndex = -1;
        bool recorded = false;
        // The history is saved before the object changes, and only an object whose state was saved
        // is listed in the record.
        if (record && doc->PosToIndicesChecked(positions[i], layerIndex, objectIndex) && objectIndex >= 0 &&
            PushObjectHistory(obj, record, kHistoryTransform)) {
            record->m_posAfter.AddTail({layerIndex, objectIndex});
            recorded = true;
        }
        RECT out = {0, 0, 0, 0};
        // TransformObject stands left of the && because it has to run with or without a record. If
        // it returns 0, the position and the history entry just added are taken back.
        if (!TransformObject(obj, &mat, &out, 0, 0, 0, 0) && recorded) {
            record->m_posAfter.RemoveTail();
            DropObjectHistory(obj, record);
        }
        // The object as it stands now is the previous one of the next.
        if (const DrawObjectHeader* moved = GetObjectHeader(obj)) P = moved->bounds;
        else P = H;
    }

    if (record) {
        // A record that lists no object would make an empty undo step, so it is deleted here;
        // otherwise it goes to the document.
        if (record->m_posAfter.IsEmpty()) delete record;
        else doc->PushUndoRecordForObject(record, saved);
    }
    doc->RecalcExtent(nullptr, 1, 1);
    m_view.Selection().UpdateSelectionState(1);
    m_view.Selection().DrawSelectionFrame();
    m_view.m_cursor.Refresh(1);
    m_view.Status().UpdatePropertyBar();
}
