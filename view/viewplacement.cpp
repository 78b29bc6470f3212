// The view's side of the placement tools (view/tools/placement/placementtools.*):
// what waits to be put down (a pending file source, a read-in text or
// picture, the start point), how it looks while it follows the pointer,
// the placement dialog, and putting it down or dropping it. The start-point
// commands live here too.
#include <memory>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/undorecord.h"
#include "foundation/restext.h"
#include "lettering/text.h"
#include "machine/outputparams.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/cwnd.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"
#include "stitch/needlepoint.h"
#include "stitch/stitchcontainer.h"
#include "ui/dialogs/placementdlg.h"
#include "view/commands/commandgroups.h"
#include "view/drawingview.h"
#include "view/tools/placement/placementtools.h"
#include "view/tools/snap.h"
#include "view/viewplacement.h"
#include "view/toolids.h"

namespace {

constexpr int kPlacedLabelSize = 8;
constexpr UINT kIdInsertTextStep = 3963;  // "插入文字"
constexpr int kInsertTextUndoType = 1000;
constexpr int kInsertTextCommand = 32953;
constexpr int kReadInKindText = 1;
constexpr int kReadInKindPicture = 2;
constexpr int kPlacedKindTape = 0;

// Kinds 1 to 3 are whole designs and 0 is a tape; MergePlacementFinish hands every other kind to
// InsertPlacedObjects.
bool PlacedKindIsDesign(int kind) { return kind >= 1 && kind <= 3; }

// The pending source's outline with its reference point at a design point,
// and the label with the coordinates and the file's name.
void XorMergeOutline(CDrawingView& v, CDC* dc, POINT at) {
    // The pending rectangle is relative to the reference point, so a copy is shifted and the
    // stored one stays as it was. From -50,-20 to 50,20 with the pointer at (200,100), the frame
    // runs from 150,80 to 250,120.
    RECT r = v.Editing().m_pending.placedRect;
    ::OffsetRect(&r, at.x, at.y);
    v.Xor().DrawXorFrame(dc, 1, r.left, r.top, r.right, r.bottom, 1);
    CString label = v.Status().FormatPointLabel(at.x, at.y);
    if (!v.CommandGroups().Placement().m_strMergeFileName.IsEmpty()) label += " " + v.CommandGroups().Placement().m_strMergeFileName;
    v.Xor().DrawTrackLabel(dc, at, label, kPlacedLabelSize);
}

// The read-in object's frame where it lies, its text, and the label of
// the point it follows.
void XorReadInObject(CDrawingView& v, CDC* dc, POINT at) {
    // Only the label uses the given point. The frame and text are drawn at the object's own
    // position, so MoveReadInObjectTo has to bring the object there before it is drawn.
    CObject* obj = v.PlacementPart().m_pReadInObject.get();
    RECT r;
    if (!obj || !GetObjectRect(obj, r)) return;
    v.Xor().DrawXorFrame(dc, 1, r.left, r.top, r.right, r.bottom, 1);
    CString label = v.Status().FormatPointLabel(at.x, at.y);
    // Only a picture's label carries the file name; a text shows its coordinates alone.
    if (v.PlacementPart().m_nReadInKind == kReadInKindPicture && !v.CommandGroups().Placement().m_strMergeFileName.IsEmpty())
        label += " " + v.CommandGroups().Placement().m_strMergeFileName;
    v.Xor().DrawTrackLabel(dc, at, label, kPlacedLabelSize);
    if (v.PlacementPart().m_nReadInKind == kReadInKindText) {
        // The text itself is drawn as well as its frame. The XOR flag must be set before Draw, so
        // that the drawing can be undone by drawing it again in the same place.
        if (auto* text = dynamic_cast<CText*>(obj)) {
            DrawContext ctx;
            v.Renderer().PrepareDrawContext(ctx, dc, 1, 0);
            ctx.bXorDrawing = 1;
            text->Draw(&ctx);
        }
    }
}

// The points the placement dialog offers: of the current design, and of
// the pending source by its kind.
void FillPlacementDialogPoints(CDrawingView& v, CFilePlacementDlg& dlg) {
    // The view must have a document here; AskPlacementOffset has already returned 0 if there is
    // none.
    CDrawingDoc* doc = v.GetDrawingDoc();
    CFilePlacementDlg::Points& ref = dlg.m_reference;
    const OutputMachinePart& out = doc->m_output.machine;
    ref.hasStart = out.bStartPoint ? 1 : 0;
    ref.start = out.ptStart;
    // A design without stitches yields null, and the dialog then keeps its initial values for the
    // first and last point.
    if (const NeedlePoint* p = v.m_cursor.GetFirstStitchPoint()) {
        ref.hasFirst = 1;
        ref.first = {p->x, p->y};
    }
    if (const NeedlePoint* p = v.m_cursor.GetLastStitchPoint()) {
        ref.hasLast = 1;
        ref.last = {p->x, p->y};
    }
    // Integer halves drop the fraction towards zero: edges 0 and 101 give 50, edges -5 and 0 give
    // -2.
    auto centreOf = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
    const RECT extent = doc->m_header.m_rcExtent;
    ref.centre = centreOf(extent);
    ref.topLeft = {extent.left, extent.top};
    RECT page;
    doc->GetPageRect(page);
    ref.pageCentre = centreOf(page);
    ref.pageTopLeft = {page.left, page.top};

    const int kind = v.CommandGroups().Placement().m_nPlacementKind;
    dlg.m_nKind = kind;
    CFilePlacementDlg::Points& placed = dlg.m_placed;
    // The tape and the loose objects take their centre and top-left from this rectangle. A pending
    // design replaces it below with its own extent, and it alone also offers a start point and
    // page points.
    RECT rect = v.Editing().m_pending.sourceRect;
    if (kind == kPlacedKindTape && v.Editing().m_pending.tape) {
        if (const CStitch* stitch = GetObjectStitch(v.Editing().m_pending.tape.get())) {
            if (const NeedlePoint* p = stitch->GetFirstPoint(1)) {
                placed.hasFirst = 1;
                placed.first = {p->x, p->y};
            }
            if (const NeedlePoint* p = stitch->GetLastPoint(1)) {
                placed.hasLast = 1;
                placed.last = {p->x, p->y};
            }
        }
    } else if (PlacedKindIsDesign(kind) && v.Editing().m_pending.design) {
        CDrawingDoc& design = *v.Editing().m_pending.design;
        placed.hasStart = design.m_output.machine.bStartPoint ? 1 : 0;
        placed.start = design.m_output.machine.ptStart;
        ObjectPath path;
        // The path is meaningful only when the search succeeded, so it is looked up only then. A
        // failed search counts as no point, and the same path variable can serve for the last
        // stitch.
        if (const NeedlePoint* p = design.PathToFirstStitch(path) ? design.GetPointAtPath(path) : nullptr) {
            placed.hasFirst = 1;
            placed.first = {p->x, p->y};
        }
        if (const NeedlePoint* p = design.PathToLastStitch(path) ? design.GetPointAtPath(path) : nullptr) {
            placed.hasLast = 1;
            placed.last = {p->x, p->y};
        }
        rect = design.m_header.m_rcExtent;
        RECT theirPage;
        design.GetPageRect(theirPage);
        placed.pageCentre = centreOf(theirPage);
        placed.pageTopLeft = {theirPage.left, theirPage.top};
    }
    placed.centre = centreOf(rect);
    placed.topLeft = {rect.left, rect.top};
}

// Moves the object so that its rectangle's top-left lies on the point.
void MovePlacedTopLeftTo(CObject* obj, POINT at) {
    // The shift is the difference between the wanted and the present corner: from (30,40) to
    // (100,100) the object moves by 70 and 60. An object without a rectangle stays where it is.
    RECT r;
    if (!obj || !GetObjectRect(obj, r)) return;
    OffsetObject(obj, at.x - r.left, at.y - r.top);
}

}  // namespace

// The tool is a parameter, not read from the view, so the caller decides whose mark is drawn.
// Other tools have no mark, and without a window nothing is drawn.
void CViewPlacement::XorPlacementMark(int tool, POINT at) {
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    switch (tool) {
    case toolid::kMergePlacement: XorMergeOutline(m_view, &dc, at); break;
    case toolid::kReadInPlacement: XorReadInObject(m_view, &dc, at); break;
    case toolid::kStartPoint: {
        DrawContext ctx;
        m_view.Renderer().PrepareDrawContext(ctx, &dc, 1, 0);
        m_view.Xor().DrawStartPointMark(ctx, at, 1);
        break;
    }
    default: break;
    }
}

int CViewPlacement::AskPlacementOffset(POINT& offset) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    // Both updates come before the dialog is filled, because FillPlacementDialogPoints reads the
    // start point and the extent straight from the document.
    doc->UpdateOutputOrigin();
    doc->RecalcExtent(nullptr, 1, 0);
    CFilePlacementDlg dlg(&m_view);
    FillPlacementDialogPoints(m_view, dlg);
    // While the view held the capture, the dialog would not get the mouse.
    if (m_view.GetCapture() == &m_view) ReleaseCapture();
    const INT_PTR answer = dlg.DoModal();
    // The placement goes on after the dialog, even a cancelled one, so the capture is taken again.
    // The window is tested afresh because messages ran while the dialog was open. The offset is
    // written only on OK.
    if (m_view.GetSafeHwnd()) m_view.SetCapture();
    if (answer != IDOK) return 0;
    offset = {dlg.m_nResultX, dlg.m_nResultY};
    return 1;
}

// ---------------------------------------------------------------- tool 39

void CViewPlacement::MergePlacementFinish(UINT nFlags, int x, int y, int cancel, int given) {
    if (m_view.GetCapture() == &m_view) ReleaseCapture();
    // The flag is cleared before anything is inserted, so a second call during or after the
    // insertion only releases the capture and returns.
    if (!m_view.CommandGroups().Placement().m_bPlacementPending) return;
    m_view.CommandGroups().Placement().m_bPlacementPending = 0;
    // Only a source with neither width nor height is dropped here. One of width 0 and height 10,
    // such as an upright line, is still placed.
    if (m_view.Editing().m_pending.placedRect.right - m_view.Editing().m_pending.placedRect.left < 1 &&
        m_view.Editing().m_pending.placedRect.bottom - m_view.Editing().m_pending.placedRect.top < 1) {
        m_view.Editing().m_pending.Clear();
        m_view.ToolFrame().PopTool();
        return;
    }
    // With given set, x and y are already the design point. Otherwise a snapped point wins, and
    // failing that x and y are converted from the input position.
    POINT offset = {x, y};
    if (!given) {
        if (m_view.Snapping().IsSnapped()) offset = m_view.Snapping().m_snap.design;
        else m_view.ToolFrame().InputPointFromDigitizer(static_cast<int>(nFlags), x, y, offset);
    }
    const int kind = m_view.CommandGroups().Placement().m_nPlacementKind;
    if (!cancel) {
        if (kind == kPlacedKindTape) m_view.Editing().InsertPlacedTape(offset.x, offset.y, 1);
        else if (PlacedKindIsDesign(kind)) m_view.Editing().InsertPlacedDesign(offset.x, offset.y, kind);
        else m_view.Editing().InsertPlacedObjects(offset.x, offset.y, kind);
    }
    // Whatever was not taken (cancelled or refused) goes.
    m_view.Editing().m_pending.Clear();
    m_view.ToolFrame().PopTool();
}

// ---------------------------------------------------------------- tool 51

int CViewPlacement::BeginReadInPlacement(CObject* obj, int kind) {
    // One object waits at a time, and kind 0 means that none does. On a return of 0 the caller
    // still owns the object; on 1 it belongs to m_pReadInObject.
    if (!obj || kind == 0 || m_pReadInObject) return 0;
    RECT r;
    if (!GetObjectRect(obj, r) || (r.right - r.left < 1 && r.bottom - r.top < 1)) return 0;
    m_view.Selection().ClearSelectionOrCurrent();
    if (m_view.GetSafeHwnd()) m_view.SetCapture();
    if (HCURSOR c = LoadStandardCursor(IDC_SIZEALL)) ::SetCursor(c);
    m_pReadInObject.reset(obj);
    m_nReadInKind = kind;
    // The present tool is pushed before m_nTool is overwritten, so that PopTool in
    // ReadInPlacementFinish can bring it back.
    m_view.ToolFrame().PushTool();
    m_view.m_nTool = toolid::kReadInPlacement;
    m_view.m_nToolState = 0;
    // Until the pointer moves over the view nothing is shown there: the
    // status bar asks for the click at once.
    m_view.Status().ShowStatusMessage(LoadResString(CPlacementTool::kReadInPrompt, 0), 0);
    return 1;
}

void CViewPlacement::MoveReadInObjectTo(POINT topLeft) { MovePlacedTopLeftTo(m_pReadInObject.get(), topLeft); }

void CViewPlacement::ReadInPlacementFinish(POINT at, int cancel) {
    if (m_view.GetCapture() == &m_view) ReleaseCapture();
    if (!m_pReadInObject) return;
    m_view.ToolFrame().PopTool();
    // The object moves into a local, which leaves the member empty: a nested call returns early,
    // and a new placement can begin. On cancel the local deletes the object as it goes out of
    // scope.
    std::unique_ptr<CObject> obj = std::move(m_pReadInObject);
    const int kind = m_nReadInKind;
    m_nReadInKind = 0;
    if (cancel) return;
    MovePlacedTopLeftTo(obj.get(), at);
    int taken = 0;
    if (kind == kReadInKindText) taken = InsertPlacedText(obj.get());
    else if (kind == kReadInKindPicture) taken = m_view.CommandGroups().Pictures().InsertPlacedPicture(obj.get());
    // An object that was taken now belongs to its new holder, so it is let go without being
    // deleted. A refused one is deleted here.
    if (taken) (void)obj.release();
}

int CViewPlacement::InsertPlacedText(CObject* obj) {
    if (!obj || ObjectTypeOf(obj) != ObjectType::Text) return 0;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return 0;
    m_view.Selection().SelectPickTool();
    // The insertion runs under an undo context and name of its own. The outer context is put back
    // whether or not the text was placed, or later steps would run under this one.
    UndoContext outer;
    doc->GetUndoContext(outer);
    doc->SetUndoContext(1, kInsertTextUndoType, kInsertTextCommand);
    doc->SetUndoName(LoadResString(kIdInsertTextStep, 0));
    const int placed = m_view.Editing().PlacePastedObjects(obj, 0);
    doc->RestoreUndoContext(outer);
    // ReadInPlacementFinish reads this result as the answer to who owns the object: nonzero means
    // the caller must not delete it.
    return placed;
}

// ---------------------------------------------------------------- tool 40

void CViewPlacement::OnSetStartPoint() {
    if (m_view.m_nTool == toolid::kStartPoint) return;
    // A navigation tool may lie over a start-point input that is still open. The command then ends
    // the navigation and returns to that input, where a second push would stack another one.
    if (m_bStartPointInput && m_view.ToolChoice().IsNavigationTool(m_view.m_nTool)) {
        m_view.ToolChoice().CancelNavigationTool();
        return;
    }
    m_view.Selection().ClearSelectionOrCurrent();
    // The low bit of GetKeyState is the toggle state: with Scroll Lock on, the mouse is not
    // captured.
    if (!(::GetKeyState(VK_SCROLL) & 1) && m_view.GetSafeHwnd()) m_view.SetCapture();
    m_nKeyPointMask = 0;
    m_view.ToolFrame().PushTool();
    m_view.m_nTool = toolid::kStartPoint;
    m_view.m_nToolState = 0;
    m_bStartPointInput = 1;
    if (m_view.GetSafeHwnd()) {
        CClientDC dc(&m_view);
        DrawContext ctx;
        m_view.Renderer().PrepareDrawContext(ctx, &dc, 1, 0);
        // The mark shows at the cursor at once, without waiting for the first mouse move.
        m_view.Xor().DrawStartPointMarkAtCursor(ctx);
    }
}

void CViewPlacement::OnClearStartPoint() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // Only the flag goes; ptStart keeps its coordinates, so readers must test bStartPoint before
    // they use it.
    doc->m_output.machine.bStartPoint = 0;
    m_view.Invalidate(FALSE);
}

void CViewPlacement::OnUpdateSetStartPoint(CCmdUI* pCmdUI) { pCmdUI->Enable(m_view.m_nToolState == 0); }

void CViewPlacement::OnUpdateInsertText(CCmdUI* pCmdUI) { pCmdUI->Enable(m_view.m_nToolState == 0); }

void CViewPlacement::OnUpdateClearStartPoint(CCmdUI* pCmdUI) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    // Greyed without a document as well as without a start point.
    pCmdUI->Enable(doc && doc->m_output.machine.bStartPoint);
}

void CViewPlacement::StartPointFinish(POINT at, int cancel) {
    if (m_view.GetCapture() == &m_view) ReleaseCapture();
    if (!cancel) m_view.CommandGroups().Design().SetDesignStartPoint(at.x, at.y);
    // Pops only when the start point is the current tool, since otherwise another tool would be
    // taken off. The input flag is cleared in either case, so the next OnSetStartPoint begins a
    // new input.
    if (m_view.m_nTool == toolid::kStartPoint) m_view.ToolFrame().PopTool();
    m_bStartPointInput = 0;
}
