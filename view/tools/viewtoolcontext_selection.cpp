// The design view as the context of its tools: the selection as the pick
// tool reaches it, the guide-line drags and the sub-states commands arm on
// the pick tool.
#include <cmath>

#include "view/viewguides.h"
#include "view/commands/commandgroups.h"
#include "document/designinfo.h"
#include "document/drawingdoc.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "lettering/text.h"
#include "objects/curves/polyline.h"
#include "platform/win/cwnd.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/tools/snap.h"
#include "view/grid.h"
#include "view/tools/input/nodeinput.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/viewtoolcontext.h"

#include "view/tools/editing/guidedrag.h"
#include "view/tools/editing/modifymodes.h"

namespace {

constexpr int kSelectionContextCopyHere = 5027;
constexpr int kSelectionContextModifyDrag = 5;  // the tool category of the modify modes
constexpr int kSelectionContextPlaceBefore = 10002;
constexpr int kSelectionContextPlaceAfter = 10003;
constexpr int kSelectionContextCopyAttributes = 10005;
constexpr int kSelectionContextTransformStep = 1;
constexpr UINT kSelectionContextTransformName = 3959;  // "通用变换"

}  // namespace

int CViewToolContext::SelectionCount() { return m_view.m_nSelCount; }

RECT CViewToolContext::SelectionRect() { return m_view.m_rcSelection; }

int CViewToolContext::FrameMode() { return m_view.Selection().m_nFrameMode; }

bool CViewToolContext::SingleTextFrame() { return m_view.Selection().m_bTextFourCorner && m_view.m_nSelCount == 1; }

POINT CViewToolContext::RotationCentre() { return m_view.Selection().m_ptRotationCentre; }

void CViewToolContext::SetRotationCentre(POINT centre) { m_view.Selection().m_ptRotationCentre = centre; }

void CViewToolContext::ResetRotationCentre() { m_view.Selection().ResetRotationCentre(); }

int CViewToolContext::FrameHandleAt(POINT client) { return m_view.Selection().HitTestFrameHandle(client); }

void CViewToolContext::SelectAt(POINT design, int mode) {
    HitTolerance tolerance;
    m_view.Selection().PrepareHitTolerance(tolerance);
    m_view.Selection().SelectAtPoint(design, tolerance, mode);
}

void CViewToolContext::SelectInRect(const RECT& design, int mode) { m_view.Selection().SelectInRect(design, mode); }

void CViewToolContext::SelectNext(bool forward, bool capsLock) {
    m_view.Selection().SelectNextObject(forward ? 1 : 0, capsLock ? 1 : 0);
}

void CViewToolContext::SelectFirst(bool capsLock) { m_view.Selection().SelectFirstObject(capsLock ? 1 : 0); }

void CViewToolContext::SelectLast(bool capsLock) { m_view.Selection().SelectLastObject(capsLock ? 1 : 0); }

void CViewToolContext::StepSelection(int direction, bool capsLock, bool vertical) {
    m_view.Editing().StepSelection(direction, capsLock ? 1 : 0, vertical ? 1 : 0);
}

void CViewToolContext::ClearSelection() { m_view.Selection().ClearSelection(1); }

void CViewToolContext::ShowSelectionState() {
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateStatusPanes();
}

void CViewToolContext::DrawSelectionFrame() { m_view.Selection().DrawSelectionFrame(); }

void CViewToolContext::EraseSelectionFrame() { m_view.Selection().EraseSelectionFrame(); }

void CViewToolContext::HideSelectionFrame(bool hidden) { m_view.Selection().SetSelectionFrameHidden(hidden ? 1 : 0); }

void CViewToolContext::UpdateTextFrame() {
    if (m_view.Selection().m_bTextFourCorner) m_view.Selection().UpdateTextQuadFrame();
}

void CViewToolContext::SetCentreScale(bool centre) { m_view.Selection().m_bCentreScale = centre ? 1 : 0; }

void CViewToolContext::ComputeHandleTransform(int handle, POINT offset, HandleTransform& t) {
    m_view.Selection().ComputeHandleTransform(handle, offset.x, offset.y, t, t.proportional, t.constrain);
}

void CViewToolContext::SnapHandle(int handle, POINT& client, POINT& design, const RECT& frame, POINT anchor) {
    m_view.Snapping().SnapHandleToGrid(handle, client, design, frame, anchor.x, anchor.y);
}

void CViewToolContext::BeginOutlinePreview() { m_view.CreateHelpers().BeginOutlinePreview(0); }

void CViewToolContext::XorOutlinePreview() {
    if (!m_view.GetSafeHwnd()) return;
    ToolDraw td(m_view);
    m_view.CreateHelpers().DrawOutlinePreview(td.ctx);
}

void CViewToolContext::MoveOutlinePreview(POINT offset) { m_view.CreateHelpers().MoveOutlinePreview(offset.x, offset.y); }

void CViewToolContext::TransformOutlinePreview(const AffineMatrix& matrix) { m_view.CreateHelpers().TransformOutlinePreview(matrix); }

void CViewToolContext::DropOutlinePreview() { m_view.CreateHelpers().DeleteTemporaryObjects(); }

void CViewToolContext::XorTransformedFrame(const POINT quad[4], CDC* dc) {
    if (dc) {
        m_view.Xor().XorQuadFrame(dc, 1, quad, 0, 0);
        DrawContext ctx;
        m_view.Renderer().PrepareDrawContext(ctx, dc, 0, 0);
        ctx.bXorDrawing = 1;
        m_view.CreateHelpers().DrawOutlinePreview(ctx);
        return;
    }
    if (!m_view.GetSafeHwnd()) return;
    CClientDC window(&m_view);
    m_view.Xor().XorQuadFrame(&window, 1, quad, 0, 0);
    ToolDraw td(m_view);
    m_view.CreateHelpers().DrawOutlinePreview(td.ctx);
}

void CViewToolContext::TransformSelection(HandleTransform& t, bool keepCount) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const bool single = m_view.m_nSelCount == 1;
    DesignInfo before;
    if (keepCount) {
        CObjectPosArray positions;
        doc->CollectSelectedPositions(positions);
        doc->CollectDesignInfoFor(positions, before);
    }
    doc->SetUndoContext(1, kSelectionContextTransformStep, kSelectionContextTransformStep);
    doc->SetUndoName(LoadResString(kSelectionContextTransformName, 0));
    m_view.Editing().ApplyTransformToSelection(t, 1);
    doc->SetUndoContext(0, 0, 0);
    // A rotation centre put somewhere else travels with the objects.
    if (m_view.Selection().m_nFrameMode == 1) TransformPoint(m_view.Selection().m_ptRotationCentre, t.matrix);
    if (keepCount) {
        const int total = GetDesignStatistic(before, 1, nullptr);
        if (single) m_view.CommandGroups().Objects().ScaleStitchCountTo(total);
        else m_view.CommandGroups().Objects().ScaleSelectionStitchCountTo(total);
    }
}

void CViewToolContext::CopySelectionByDrag(POINT start, POINT end, bool constrain, int handle) {
    int mergeFrom = -1;
    if (m_view.ToolChoice().m_bUndoMergePending) {
        mergeFrom = static_cast<int>(m_view.Editing().m_undoList.GetCount());
        m_view.ToolChoice().m_bUndoMergePending = 0;
    }
    m_view.Drop().m_dropDrag.start = start;
    m_view.Drop().m_dropDrag.end = end;
    m_view.Drop().m_dropDrag.constrain = constrain ? 1 : 0;
    m_view.Drop().m_dropDrag.pressedHandle = handle;
    m_view.SendMessage(WM_COMMAND, kSelectionContextCopyHere);
    m_view.Selection().SetSelectionFrameHidden(0);
    m_view.Selection().DrawSelectionFrame();
    if (mergeFrom >= 0) {
        m_view.Status().UpdatePropertyBar();
        m_view.Status().UpdateStatusPanes();
        m_view.ToolChoice().m_bUndoMergePending = 1;
        m_view.CommandGroups().Drops().FinishCopyByOffset(0, mergeFrom);
    }
}

void CViewToolContext::ShowDropMenu(POINT start, POINT client) {
    m_view.Drop().m_dropDrag.start = start;
    m_view.Drop().m_dropDrag.constrain = 0;
    m_view.Drop().m_dropDrag.pressedHandle = 0;
    m_view.Drop().ShowDropMenu(client);
}

void CViewToolContext::SelectedTextMoved(const CText& text) {
    RECT before = m_view.m_rcSelection;
    m_view.m_rcSelection = text.m_header.bounds;
    m_view.Selection().m_ptSelCentre = POINT{static_cast<int>(std::lround(text.m_header.centreX)),
                                 static_cast<int>(std::lround(text.m_header.centreY))};
    if (m_view.Selection().m_nFrameMode == 0) m_view.Selection().m_ptRotationCentre = m_view.Selection().m_ptSelCentre;
    RECT after = m_view.m_rcSelection;
    for (RECT* r : {&before, &after}) {
        m_view.Viewport().DesignRectToDevice(*r);
        *r = NormalizedRect(*r);
        InflateRect(r, 4 * m_nGenHandW2 + 2, 4 * m_nGenHandW2 + 2);
        m_view.InvalidateRect(r, FALSE);
    }
    if (CDrawingDoc* doc = m_view.GetDrawingDoc()) doc->SetModifiedFlag(TRUE);
    m_view.Selection().SetSelectionFrameHidden(0);
    m_view.Selection().UpdateTextQuadFrame();
    m_view.Selection().DrawSelectionFrame();
}

void CViewToolContext::RunCommand(UINT id) { m_view.SendMessage(WM_COMMAND, id); }

void CViewToolContext::DoubleClickOffSelection(POINT client) { CViewGuides(m_view).PageOrGuideDoubleClick(client); }

POINT CViewToolContext::CursorClient() {
    POINT client = {0, 0};
    GetCursorPos(&client);
    m_view.ScreenToClient(&client);
    return client;
}

bool CViewToolContext::LineSelect() { return m_view.ToolChoice().m_bLineSelect != 0; }

bool CViewToolContext::SelectionLineOpen() {
    return m_view.ToolChoice().m_bLineSelect && m_view.ToolChoice().m_bSelectionLine && m_view.Tools().NodeInput().Polyline();
}

void CViewToolContext::NoteSelectionLine() { m_view.ToolChoice().m_bSelectionLine = m_view.Tools().NodeInput().Polyline() ? 1 : 0; }

void CViewToolContext::EndSelectionLine(int mode, bool select) {
    CPolyLine* line = m_view.Tools().NodeInput().TakePolyline();
    if (select && line && line->GetNodeCount() >= 2) m_view.Selection().SelectByLine(line, mode);
    delete line;
    m_view.ToolChoice().m_bSelectionLine = 0;
    m_view.Selection().m_bCentreScale = 0;
    m_view.Status().UpdatePropertyBar();
    m_view.Status().UpdateStatusPanes();
}

bool CViewToolContext::GrabGuideLine(UINT flags, POINT client, bool newPress) {
    return m_view.Tools().GuideLineDrag().Grab(flags, client, newPress);
}

bool CViewToolContext::GuideLineGrabbed() { return m_view.Tools().GuideLineDrag().Grabbed() != nullptr; }

void CViewToolContext::DropLostGuideLine() { m_view.Tools().GuideLineDrag().DropLost(); }

void CViewToolContext::GuideLineMove(UINT flags, POINT client) { m_view.Tools().GuideLineDrag().OnMove(flags, client); }

void CViewToolContext::GuideLineRelease(UINT flags, POINT client) { m_view.Tools().GuideLineDrag().OnRelease(flags, client); }

void CViewToolContext::GuideLineKeyDown(UINT key, UINT repeat, UINT flags) {
    m_view.Tools().GuideLineDrag().OnKeyDown(key, repeat, flags);
}

void CViewToolContext::GuideLineKeyUp(UINT key, UINT repeat, UINT flags) {
    m_view.Tools().GuideLineDrag().OnKeyUp(key, repeat, flags);
}

int CViewToolContext::GrabbedGuideCursorCode() { return m_view.Tools().GuideLineDrag().GrabbedCursorCode(); }

int CViewToolContext::HitGuideLine(POINT client, CGuideLine*& line, int& code) {
    line = nullptr;
    return CViewGuides(m_view).HitTestGuideLines(client, line, code);
}

void CViewToolContext::WindowMapping(ViewMapping& map, RECT& client) {
    m_view.Viewport().GetViewTransform(map);
    m_view.GetClientRect(&client);
}

void CViewToolContext::RepaintWindow(const RECT* area) {
    if (!m_view.GetSafeHwnd()) return;
    if (area) m_view.InvalidateRect(area, TRUE);
    else m_view.Invalidate(TRUE);
}

void CViewToolContext::UpdateCursor() { m_view.OnSetCursor(&m_view, HTCLIENT, WM_MOUSEMOVE); }

int CViewToolContext::GuideLineCursorCodeAt(POINT client) {
    CGuideLine* line = nullptr;
    int code = 0;
    CViewGuides(m_view).HitTestGuideLines(client, line, code);
    return code;
}

void CViewToolContext::PickTarget(int state, UINT flags, POINT client) {
    switch (state) {
    case kSelectionContextPlaceBefore:
    case kSelectionContextPlaceAfter: m_view.Tools().TargetPicks().PlaceSelectionAtTarget(flags, client.x, client.y); return;
    case kSelectionContextCopyAttributes: m_view.Tools().TargetPicks().CopyAttributesToTarget(flags, client.x, client.y); return;
    default: return;
    }
}

bool CViewToolContext::ModifyModeRunning() { return m_view.ToolChoice().GetToolCategory() == kSelectionContextModifyDrag; }

void CViewToolContext::ModifyModePress(UINT flags, POINT client) { m_view.Tools().ModifyModeTool().OnPress(flags, client); }

void CViewToolContext::ModifyModeMove(UINT flags, POINT client) { m_view.Tools().ModifyModeTool().OnMove(flags, client); }

void CViewToolContext::ModifyModeRightRelease(UINT flags, POINT client) {
    m_view.Tools().ModifyModeTool().OnRightRelease(flags, client);
}

void CViewToolContext::ModifyModeKeyDown(UINT key) { m_view.Tools().ModifyModeTool().OnKeyDown(key, 0, 0); }

void CViewToolContext::ModifyModeKeyUp(UINT key) { m_view.Tools().ModifyModeTool().OnKeyUp(key, 0, 0); }

int CViewToolContext::ModifyModeCursor() { return m_view.Tools().ModifyModeTool().SetCursor(); }
