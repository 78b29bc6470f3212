// The design view as the context of its tools.
#include "view/commands/commandgroups.h"
#include "view/tools/viewtoolcontext.h"

#include "document/drawingdoc.h"
#include <memory>

#include "document/objectparamset.h"
#include "foundation/profileaccess.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/stitchrun.h"
#include "platform/win/cwnd.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitch/needlepoint.h"
#include "ui/dialogs/edcurvedlgs.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"
#include "view/tools/snap.h"
#include "view/toolids.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/tools/input/nodeinput.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/input/offsetcurveinput.h"
#include "view/tools/input/twosidedinput.h"
#include "view/tools/punching/punchinput.h"
#include "view/tools/punching/tempnodeedit.h"

// The tools' cursor resources (view/viewtools.cpp).
int ShowToolCursorResource(int id);

namespace {

// The view's punching sub-states and the inputs' mode for the punching tools.
constexpr int kStateNodeEdit = 6;
// These values are stored as the view's tool state and choose the input in the SubInput methods
// below. A state missing from one of those switches falls to its default, which does nothing or
// answers 0, false or null, so a new state has to be added to each switch that concerns it.
constexpr int kStatePolyline = 16;
constexpr int kStateOffsetCurve = 17;
constexpr int kStateCurve = 21;
constexpr int kStateTwoSided = 42;
constexpr int kPunchMode = 2;
// The objects a new punched object snaps to.
constexpr int kCollectForPunching = 8;
constexpr int kTatamiType = 209;
// The two guide roles that can bring a pattern of their own; CopyBoundaryPattern answers null for
// other roles.
constexpr int kRolePatternBoundary = 700;
constexpr int kRoleSlantBoundary = 703;

}  // namespace

CDrawingDoc* CViewToolContext::Document() { return m_view.GetDrawingDoc(); }

// The flags are passed on whole because bit 31 decides between the tablet's point and the
// converted window point.
POINT CViewToolContext::ToDesign(UINT flags, POINT client) {
    POINT design = client;
    m_view.ToolFrame().InputPointFromDigitizer(static_cast<int>(flags), client.x, client.y, design);
    return design;
}

// Asks the system where the pointer is now, not where it was at the last message, then goes from
// screen to client to design units. PointerClient gives the position stored by the input handling
// instead.
POINT CViewToolContext::PointerDesign() {
    POINT p = {0, 0};
    GetCursorPos(&p);
    m_view.ScreenToClient(&p);
    m_view.Viewport().DeviceToDesign(p);
    return p;
}

// The point is a copy that is converted in place, so the caller's point keeps its design units.
POINT CViewToolContext::ToClient(POINT design) {
    m_view.Viewport().DesignToDevice(design);
    return design;
}

// Both points are written only when the answer is true; otherwise the caller's values stay as they
// were.
bool CViewToolContext::Snapped(POINT& design, POINT& client) {
    if (!m_view.Snapping().IsSnapped()) return false;
    design = m_view.Snapping().m_snap.design;
    client = m_view.Snapping().m_snap.window;
    return true;
}

void CViewToolContext::HoldSnap() { m_view.Snapping().SetSnapHold(1); }

void CViewToolContext::ReleaseSnapHold() { m_view.Snapping().SetSnapHold(0); }

// A positive answer means a point was typed, and only then is design written. The input handlers
// treat a negative answer as a press given up, so a caller has to test the sign before it goes on.
int CViewToolContext::TypedPoint(POINT client, const POINT* reference, POINT& design) {
    const int typed = m_view.Snapping().EnterPointByDialog(client.x, client.y, reference);
    // The dialog leaves the typed point as the snapped point of the press.
    if (typed > 0) design = m_view.Snapping().m_snap.design;
    return typed;
}

// Answers false for an ordinary mouse event, without a main frame, or when the frame has no tablet
// point to give.
bool CViewToolContext::TabletPoint(UINT flags, POINT& tablet) {
    if (!(flags & CDrawingView::kDigitizerFlag)) return false;
    CMainFrame* frame = GetMainFrame();
    return frame && frame->GetDigitizerPoint(tablet);
}

bool CViewToolContext::FindSnap(UINT flags, POINT client, POINT& design) {
    return m_view.Snapping().FindSnapPoint(static_cast<int>(flags), client.x, client.y, 1, design, m_view.ToolChoice().GetToolCategory()) != 0;
}

// Builds the state of a snapped press by hand. The point is stored in design units and in window
// pixels, and the snapped and hold flags are set, all before ApplySnapOnClick runs as if the left
// button went down there.
void CViewToolContext::MovePointerOnto(POINT design) {
    m_view.Snapping().m_snap.design = design;
    POINT window = design;
    m_view.Viewport().DesignToDevice(window);
    m_view.Snapping().m_snap.window = window;
    m_view.Snapping().m_snap.snapped = 1;
    m_view.Snapping().SetSnapHold(1);
    m_view.Snapping().ApplySnapOnClick(WM_LBUTTONDOWN, 0, window.x, window.y);
}

CObject* CViewToolContext::DefaultObject(int type) { return GetObjectParamsIf(&m_view).GetDefaultObject(type); }

bool CViewToolContext::CanCreateObjects() { return m_view.ToolFrame().CheckToolObjectTypeShown() != 0; }

// The slot is passed on by reference, so a change InsertNewObject makes to the pointer reaches the
// caller.
bool CViewToolContext::InsertObject(CObject*& slot, bool checkEmpty) {
    return m_view.CreateHelpers().InsertNewObject(slot, checkEmpty ? 1 : 0) != 0;
}

int CViewToolContext::GuideRole() { return m_view.Tools().GuideInput().m_nGuideRole; }

bool CViewToolContext::HandOverGuide(CObject* stitchObject, CObject* guide) {
    // The :: is needed here and in DropPendingPattern: inside the class the plain name finds the
    // member, which hides the free function of the same name.
    return ::HandOverGuide(m_view, stitchObject, guide) != 0;
}

void CViewToolContext::DropPendingPattern() { ::DropPendingPattern(m_view); }

bool CViewToolContext::ToolParked() { return m_view.ToolChoice().m_navParking.parked != 0; }

bool CViewToolContext::HasCapture() { return CWnd::GetCapture() == &m_view; }

void CViewToolContext::Capture() {
    // Without a window there is nothing to capture for, so the call is left out.
    if (m_view.GetSafeHwnd()) m_view.SetCapture();
}

void CViewToolContext::ReleaseCapture() {
    // Released only while the view holds it, so that a capture taken by another window stays in
    // place.
    if (CWnd::GetCapture() == &m_view) ::ReleaseCapture();
}

SIZE CViewToolContext::AutoScroll(POINT client) {
    // Starts at zero, so a caller that shifts its anchor by the result is given no movement unless
    // the viewport reports one.
    SIZE scrolled = {0, 0};
    m_view.Viewport().AutoScrollAtEdge(client.x, client.y, &scrolled);
    return scrolled;
}

int CViewToolContext::ShowCursor(int resource) { return ShowToolCursorResource(resource); }

// With a dc the overlay is drawn there and no window is needed; without one it goes straight to
// the view's client area, or nowhere when the view has no window. The window dc lives until after
// the draw call, since the context was prepared with it.
void CViewToolContext::DrawOverlay(const OverlayDraw& draw, CDC* dc) {
    DrawContext ctx;
    if (dc) {
        m_view.Renderer().PrepareDrawContext(ctx, dc, 1, 0);
        draw(&ctx);
        return;
    }
    if (!m_view.GetSafeHwnd()) return;
    CClientDC window(&m_view);
    m_view.Renderer().PrepareDrawContext(ctx, &window, 1, 0);
    draw(&ctx);
}

void CViewToolContext::XorLine(POINT a, POINT b) {
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    // Drawing by XOR undoes itself: a second call with the same two points removes the line. A
    // caller therefore has to remember the points it last drew.
    m_view.Xor().XorLine(&dc, 1, a.x, a.y, b.x, b.y, 0, 0);
}

void CViewToolContext::XorQuad(const POINT quad[4]) {
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    m_view.Xor().XorQuadFrame(&dc, 1, quad, 0, 0);
}

void CViewToolContext::XorFrame(POINT a, POINT b) {
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    m_view.Xor().DrawXorFrame(&dc, 1, a.x, a.y, b.x, b.y, 0);
}

// The renderer keeps the opposite sense, a hidden flag, so shown becomes 0 and not shown becomes
// 1.
void CViewToolContext::ShowOverlay(bool shown) { m_view.Renderer().SetToolOverlayHidden(shown ? 0 : 1); }

void CViewToolContext::SetPrompt(const CString& text) { m_view.Status().SetToolPrompt(text); }

void CViewToolContext::SetPromptAt(const CString& text, POINT design) {
    m_view.Status().SetToolPromptAt(text, design.x, design.y);
}

void CViewToolContext::AppendPromptAt(const CString& text, POINT design) {
    m_view.Status().AppendToolPromptAt(text, design.x, design.y);
}

void CViewToolContext::ShowPromptNow() { m_view.Status().ShowToolPromptNow(0); }

bool CViewToolContext::AbbreviatedPrompts() {
    CMainFrame* frame = GetMainFrame();
    // Without a main frame the answer is false, which gives the full prompts.
    return frame && frame->IsStatusAbbreviation();
}

void CViewToolContext::SetKeyResult(int result) { m_view.Input().m_nKeyResult = result; }

void CViewToolContext::KeepContextMenuAway() {
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
}

void CViewToolContext::ShowStatus(const CString& text) { m_view.Status().ShowStatusMessage(text, 0); }

int CViewToolContext::KeyResult() { return m_view.Input().m_nKeyResult; }

void CViewToolContext::Refresh() {
    // Only marks the client area for painting, without erasing the background; the painting comes
    // with a later paint message.
    if (m_view.GetSafeHwnd()) m_view.Invalidate(FALSE);
}

void CViewToolContext::RepaintNow() {
    if (!m_view.GetSafeHwnd()) return;
    // Invalidate has to come first, because UpdateWindow paints at once only when some area is
    // marked as needing it.
    m_view.Invalidate(FALSE);
    m_view.UpdateWindow();
}

void CViewToolContext::ReturnToPreviousTool() { m_view.ToolFrame().PopTool(); }

void CViewToolContext::ZoomAt(POINT client, double factor) { m_view.Viewport().ZoomAtPoint(client.x, client.y, factor, 1); }

void CViewToolContext::ZoomInto(POINT a, POINT b) { m_view.Viewport().ZoomToRect(a.x, a.y, b.x, b.y, 0); }

void CViewToolContext::ZoomOutOf(POINT a, POINT b) { m_view.Viewport().ZoomOutOfRect(a.x, a.y, b.x, b.y); }

bool CViewToolContext::Pan(POINT client, SIZE& move) { return m_view.Viewport().PanByMouse(client.x, client.y, &move) != 0; }

void CViewToolContext::ZoomByDrag(POINT client, POINT anchor, POINT designAnchor, double startZoom) {
    // The movement is required by the call but not handed back, unlike in Pan, where the caller
    // receives it.
    SIZE move = {0, 0};
    m_view.Viewport().RealtimeZoomByMouse(client.x, client.y, anchor.x, anchor.y, &move, designAnchor.x, designAnchor.y,
                               startZoom);
}

void CViewToolContext::NoteViewBeforeChange() { m_view.Viewport().NoteViewBeforeChange(); }

void CViewToolContext::RecordView() { m_view.Viewport().RecordViewInHistory(); }

bool CViewToolContext::IsTinyDrag(POINT a, POINT b) { return m_view.Selection().IsTinyDrag(a, b); }

void CViewToolContext::XorWindowFrame(POINT a, POINT b) {
    if (!m_view.GetSafeHwnd()) return;
    CClientDC dc(&m_view);
    // Uses the same helper as XorFrame, but with 0 instead of 1 after the dc and 1 instead of 0 at
    // the end. A frame drawn by one of the two methods has to be removed by the same one, or the
    // lines may not coincide.
    m_view.Xor().DrawXorFrame(&dc, 0, a.x, a.y, b.x, b.y, 1);
}

void CViewToolContext::ShowZoomMenu(UINT flags, POINT client) { m_view.ToolChoice().ShowZoomContextMenu(flags, client.x, client.y); }

int CViewToolContext::ToolId() { return m_view.m_nTool; }

// Any nonzero sub-state counts as pending, so SetToolSubState and EndToolSubState decide this
// answer.
bool CViewToolContext::OperationPending() { return m_view.m_nToolState != 0; }

void CViewToolContext::ResumeParkedTool() { m_view.ToolChoice().ResumeToolAfterNavigation(); }

bool CViewToolContext::DeleteSelection() { return m_view.Editing().DeleteSelection(1) != 0; }

int CViewToolContext::ToolSubState() { return m_view.m_nToolState; }

void CViewToolContext::EndToolSubState() {
    // The step-and-repeat tool drops its own state together with the view's, so that neither is
    // left saying an operation is running.
    m_view.Tools().StepRepeatTool().Reset();
    m_view.m_nToolState = 0;
}

void CViewToolContext::NavigateInBetween(int cursorResource, int keyResult) {
    m_view.ToolChoice().BeginTemporaryNavigation(cursorResource, keyResult, 0);
}

// Makes a motif from the selection, with the two points as its reference, or from the range that
// the same two points give. The kind comes first in one call and last in the other.
CMotif* CViewToolContext::MakeMotif(bool ofSelection, const POINT reference[2], int kind) {
    if (ofSelection) return m_view.CommandGroups().MotifClip().MakeMotifFromSelection(kind, reference, 1);
    // A local copy is passed, so whatever the call does to the range does not reach the caller's
    // constant points.
    POINT range[2] = {reference[0], reference[1]};
    return m_view.m_cursor.CreateMotifFromRange(range, kind);
}

void CViewToolContext::AddMotifToClipboard(CMotif* motif) { m_view.CommandGroups().MotifClip().NameMotifAndAddToClipboard(motif); }

CPunchInput& CViewToolContext::Punch() { return m_view.Tools().Punch(); }

bool CViewToolContext::CreatePunchObject(int type) { return m_view.Tools().PunchFrame().CreatePunchObject(type) != 0; }

void CViewToolContext::EndPunchObject(int type) {
    m_view.Tools().PunchFrame().EndStitchTypeInput(type);
    // The objects gathered by CollectSnapObjects serve one input only; left in the array, they
    // would remain there for the next one.
    m_view.ToolChoice().m_objectArray.RemoveAll();
}

void CViewToolContext::CollectSnapObjects() {
    // Fills the view's object array with the snap targets for punching. DropSnapObjects and
    // EndPunchObject empty it again.
    m_view.ToolFrame().CollectFlaggedObjects(kCollectForPunching, nullptr);
    if (CMainFrame* frame = GetMainFrame()) frame->RefreshClipSelection();
}

void CViewToolContext::DropSnapObjects() { m_view.ToolChoice().m_objectArray.RemoveAll(); }

void CViewToolContext::UpdatePunchCursor(int columnCursor) { m_view.Tools().PunchFrame().UpdateToolCursor(columnCursor, 0, kPunchMode); }

void CViewToolContext::SetToolSubState(int state) { m_view.m_nToolState = state; }

void CViewToolContext::SetGuideRole(int role) { m_view.Tools().GuideInput().m_nGuideRole = role; }

CObject* CViewToolContext::PendingPattern() { return m_view.Tools().GuideInput().m_pPendingPattern; }

void CViewToolContext::SetPendingPattern(CObject* pattern) { m_view.Tools().GuideInput().m_pPendingPattern = pattern; }

int CViewToolContext::ChosenGuideRole() { return GetObjectParamsIf(&m_view).GetStitchElementType(); }

bool CViewToolContext::HasBoundaryPattern() {
    CMainFrame* frame = GetMainFrame();
    // The clip is looked up by the pattern position in the object parameters, the same lookup that
    // CopyBoundaryPattern makes for role 700.
    return frame && frame->FindPatternClip(GetObjectParamsIf(&m_view).m_posSysPattern);
}

// Gives a new copy of the pattern that goes with the role, or null when there is none. Role 703
// with type 209 copies the slant texture, while role 703 with another type gives null.
CObject* CViewToolContext::CopyBoundaryPattern(int role, int type) {
    CObjectParamSet& params = GetObjectParamsIf(&m_view);
    if (role == kRolePatternBoundary) {
        CMainFrame* frame = GetMainFrame();
        const CVectorPattern* clip = frame ? frame->FindPatternClip(params.m_posSysPattern) : nullptr;
        // A copy is handed out because the clip found through the frame is only borrowed and must
        // not become part of the design.
        return clip ? CloneObject(clip) : nullptr;
    }
    // Only a tatami carries a slant texture.
    if (role == kRoleSlantBoundary && type == kTatamiType) {
        if (const CSlantTexture* texture = params.GetCeedTexture(type)) return texture->Clone();
    }
    return nullptr;
}

bool CViewToolContext::GuideInputOpen() { return m_view.Tools().PunchFrame().IsGuideInputActive() != 0; }

CObject* CViewToolContext::TakeBackLastGuide(CStitchRun* run, bool withLine) {
    return m_view.Tools().PunchFrame().TakeBackLastGuide(run, withLine ? 1 : 0);
}

void CViewToolContext::RestartBandAtGuideEnd(CObject* guide) { m_view.Tools().PunchFrame().RestartBandAtGuideEnd(guide); }

void CViewToolContext::DrawInverted(const OverlayDraw& draw) {
    // The same drawing helper that the two-sided input uses for its previews; it lasts for this
    // one call, so draw must not keep the pointer to its context.
    ToolDraw td(m_view);
    draw(&td.ctx);
}

int CViewToolContext::CurveNodeKind() { return m_view.ToolChoice().m_nCurveNodeKind; }

// Stored in one byte, so the kind must lie between 0 and 255; a -1 would come back as 255.
void CViewToolContext::SetCurveNodeKind(int kind) { m_view.ToolChoice().m_nCurveNodeKind = static_cast<BYTE>(kind); }

bool CViewToolContext::IsInputMethodKey(UINT key) { return m_view.InputMethods().IsInputMethodKey(key) != 0; }

// An input is open while its curve exists. Node editing has no curve of its own here, so state 6
// answers false.
bool CViewToolContext::SubInputOpen(int state) {
    switch (state) {
    case kStatePolyline: return m_view.Tools().NodeInput().Polyline() != nullptr;
    case kStateCurve: return m_view.Tools().NodeInput().Curve() != nullptr;
    case kStateOffsetCurve: return m_view.Tools().Punch().offsetCurve != nullptr;
    case kStateTwoSided: return m_view.Tools().Punch().alterCurve != nullptr;
    default: return false;
    }
}

void CViewToolContext::SubInputPress(int state, UINT flags, POINT client, int mode, int stitchType,
                                     CObject* stitchObject) {
    // The inputs take different arguments. The polyline wants the stitch type before the stitch
    // object and the offset curve the other way round, and the curve and two-sided inputs take
    // neither.
    switch (state) {
    case kStateNodeEdit: m_view.Tools().TempNodeEdit().Press(flags, POINT{client.x, client.y}, mode); break;
    case kStatePolyline: m_view.Tools().NodeInput().PolylineLButtonDown(flags, client.x, client.y, mode, stitchType, stitchObject); break;
    case kStateCurve: m_view.Tools().NodeInput().CurveLButtonDown(flags, client.x, client.y, mode); break;
    case kStateOffsetCurve:
        m_view.Tools().OffsetCurveInput().LButtonDown(flags, client.x, client.y, mode, stitchObject, stitchType);
        break;
    case kStateTwoSided: m_view.Tools().TwoSidedInput().LButtonDown(flags, client.x, client.y, mode); break;
    default: break;
    }
}

void CViewToolContext::SubInputRelease(int state, UINT flags, POINT client, int mode) {
    switch (state) {
    // Node editing takes its mode with the press only; the release and the move go without it.
    case kStateNodeEdit: m_view.Tools().TempNodeEdit().OnRelease(flags, POINT{client.x, client.y}); break;
    case kStatePolyline: m_view.Tools().NodeInput().PolylineLButtonUp(flags, client.x, client.y, mode); break;
    case kStateCurve: m_view.Tools().NodeInput().CurveLButtonUp(flags, client.x, client.y, mode); break;
    case kStateOffsetCurve: m_view.Tools().OffsetCurveInput().LButtonUp(flags, client.x, client.y, mode); break;
    case kStateTwoSided: m_view.Tools().TwoSidedInput().LButtonUp(flags, client.x, client.y, mode); break;
    default: break;
    }
}

int CViewToolContext::SubInputRightRelease(int state, UINT flags, POINT client, int mode, CObject* stitchObject) {
    // State 6 is not listed, so a right release during node editing answers 0 and is left to the
    // caller.
    switch (state) {
    case kStatePolyline: return m_view.Tools().NodeInput().PolylineRButtonUp(flags, client.x, client.y, mode, stitchObject);
    case kStateCurve: return m_view.Tools().NodeInput().CurveRButtonUp(flags, client.x, client.y, mode, stitchObject);
    case kStateOffsetCurve: return m_view.Tools().OffsetCurveInput().RButtonUp(flags, client.x, client.y, mode, stitchObject);
    case kStateTwoSided: return m_view.Tools().TwoSidedInput().RButtonUp(flags, client.x, client.y, mode, stitchObject);
    default: return 0;
    }
}

void CViewToolContext::SubInputMove(int state, UINT flags, POINT client, int mode, int stitchType,
                                    CObject* stitchObject) {
    switch (state) {
    // The move goes to node editing as well, although that state has no right release, key release
    // or cancel here.
    case kStateNodeEdit: m_view.Tools().TempNodeEdit().OnMove(flags, POINT{client.x, client.y}); break;
    case kStatePolyline: m_view.Tools().NodeInput().PolylineMouseMove(flags, client.x, client.y, mode, stitchType, stitchObject); break;
    case kStateCurve: m_view.Tools().NodeInput().CurveMouseMove(flags, client.x, client.y, mode); break;
    case kStateOffsetCurve: m_view.Tools().OffsetCurveInput().MouseMove(flags, client.x, client.y, mode); break;
    case kStateTwoSided: m_view.Tools().TwoSidedInput().MouseMove(flags, client.x, client.y, mode); break;
    default: break;
    }
}

int CViewToolContext::SubInputKeyDown(int state, UINT key, UINT repeat, UINT flags, int mode, CObject* stitchObject) {
    // Repeat count and key flags reach only the polyline and curve inputs; the other three decide
    // by the key alone.
    switch (state) {
    case kStateNodeEdit: return m_view.Tools().TempNodeEdit().KeyDown(key);
    case kStatePolyline: return m_view.Tools().NodeInput().PolylineKeyDown(key, repeat, flags, mode, stitchObject);
    case kStateCurve: return m_view.Tools().NodeInput().CurveKeyDown(key, repeat, flags, mode, stitchObject);
    case kStateOffsetCurve: return m_view.Tools().OffsetCurveInput().KeyDown(key, mode, stitchObject);
    case kStateTwoSided: return m_view.Tools().TwoSidedInput().KeyDown(key, mode, stitchObject);
    default: return 0;
    }
}

void CViewToolContext::SubInputKeyUp(int state, UINT key, UINT repeat, UINT flags, int mode, CObject* stitchObject) {
    switch (state) {
    case kStatePolyline: m_view.Tools().NodeInput().PolylineKeyUp(key, repeat, flags, mode, stitchObject); break;
    case kStateCurve: m_view.Tools().NodeInput().CurveKeyUp(key, repeat, flags, mode, stitchObject); break;
    case kStateOffsetCurve: m_view.Tools().OffsetCurveInput().KeyUp(key, mode, stitchObject); break;
    case kStateTwoSided: m_view.Tools().TwoSidedInput().KeyUp(key, mode, stitchObject); break;
    default: break;
    }
}

void CViewToolContext::SubInputCancel(int state, int mode) {
    // The last argument, 1, asks each input to cancel, and the null stitch object means there is
    // nothing to attach a guide to. The results are not passed on.
    switch (state) {
    case kStatePolyline: m_view.Tools().NodeInput().PolylineFinish(mode, nullptr, 1); break;
    case kStateCurve: m_view.Tools().NodeInput().CurveFinish(mode, nullptr, 1); break;
    case kStateOffsetCurve: m_view.Tools().OffsetCurveInput().Finish(mode, nullptr, 1); break;
    case kStateTwoSided: m_view.Tools().TwoSidedInput().Finish(mode, nullptr, 1); break;
    default: break;
    }
}

int CViewToolContext::InputMethod() { return m_view.ToolChoice().m_nTwoLineInput; }

void CViewToolContext::SetInputMethod(int method) { m_view.ToolChoice().m_nTwoLineInput = method; }

CObject* CViewToolContext::SubInputGuide(int state) {
    // Gives the curve still held by the running input, not a copy, so the caller must not delete
    // it. A polyline answers null here even while SubInputOpen says it is open.
    switch (state) {
    case kStateCurve: return m_view.Tools().NodeInput().Curve();
    case kStateOffsetCurve: return m_view.Tools().Punch().offsetCurve;
    case kStateTwoSided: return m_view.Tools().Punch().alterCurve;
    default: return nullptr;
    }
}

const CEdCurve* CViewToolContext::DefaultOffsetOutline(int type) { return m_view.Tools().PunchFrame().GetDefaultOffsetOutline(type); }

// Lets the user make further copies of an offset curve that was just inserted. The dialog starts
// from that curve's side mode and two widths, and each resulting copy is inserted as an object of
// its own.
void CViewToolContext::OfferOffsetExpansions(const CEdCurve& inserted) {
    CProfileAccess profile;
    CExpandEdCurveDlg dlg(profile, &m_view);
    dlg.m_nSideMode = inserted.m_nSideMode;
    dlg.m_dCurrentWidth1 = inserted.m_dWidth1;
    dlg.m_dCurrentWidth2 = inserted.m_dWidth2;
    // Leaving the dialog any other way adds nothing; the curve already inserted stays.
    if (dlg.DoModal() != IDOK) return;
    int failed = 0;
    for (std::unique_ptr<CEdCurve>& copy : MakeExpansionCopies(inserted, dlg, &failed)) {
        // The copy gives up its ownership before the insertion, because InsertNewObject works on a
        // plain pointer. Otherwise the object would be deleted at the end of the loop while the
        // design still used it.
        CObject* slot = copy.release();
        m_view.CreateHelpers().InsertNewObject(slot, 1);
    }
}

int CViewToolContext::LetterSatinState() { return m_view.Tools().LetterLibraryTool().SatinInputState(); }

void CViewToolContext::HandStrokeToLetter(CObject* satin) { m_view.Tools().LetterLibraryTool().AddStroke(satin); }

CObjectParamSet& CViewToolContext::ObjectParams() { return GetObjectParamsIf(&m_view); }

bool CViewToolContext::CurrentColour(int& index, COLORREF& colour) {
    // The colour is asked for only when there is a current index, so a false answer can leave
    // index already written.
    return GetCurrentColorIndex(index) && GetCurrentThreadColor(colour);
}

int CViewToolContext::SpecialArcKind() { return m_view.ToolChoice().m_nSpecialArcKind; }

void CViewToolContext::FinishStitchObject(CObject*& slot, bool keep) { m_view.Tools().PunchFrame().FinishStitchInput(slot, keep ? 1 : 0); }

POINT CViewToolContext::SnapOffsetTo45(POINT from, POINT to) {
    return m_view.CreateHelpers().SnapOffsetTo45Degrees(from.x, from.y, to.x, to.y);
}

// ---- placement ----

int CViewToolContext::PlacementWaiting(int tool) {
    // Answers 0 when the tool has nothing to place, 1 when something waits but has no usable
    // extent, and 2 when it can be placed with its mark.
    RECT r;
    switch (tool) {
    case toolid::kMergePlacement:
        if (!m_view.CommandGroups().Placement().m_bPlacementPending) return 0;
        r = m_view.Editing().m_pending.placedRect;
        // One side of at least 1 is enough here: {0, 0, 5, 0} gives 2, and only a rectangle with
        // neither width nor height, such as {3, 3, 3, 3}, gives 1.
        return r.right - r.left >= 1 || r.bottom - r.top >= 1 ? 2 : 1;
    case toolid::kReadInPlacement:
        if (!m_view.PlacementPart().m_pReadInObject) return 0;
        // Stricter than the merge case: IsRectEmpty is true as soon as one side is missing, so {0,
        // 0, 5, 0} gives 1 here. An object without a rectangle gives 1 as well.
        return GetObjectRect(m_view.PlacementPart().m_pReadInObject.get(), r) && !::IsRectEmpty(&r) ? 2 : 1;
    case toolid::kStartPoint: return 2;
    default: return 0;
    }
}

void CViewToolContext::XorPlacement(int tool, POINT at) { m_view.PlacementPart().XorPlacementMark(tool, at); }

void CViewToolContext::MovePlacedObject(POINT topLeft) { m_view.PlacementPart().MoveReadInObjectTo(topLeft); }

POINT CViewToolContext::PlacementReference() {
    const RECT& r = m_view.Editing().m_pending.sourceRect;
    POINT ref = {0, 0};
    // A negative result means there is no reference point. The origin is then returned explicitly,
    // whatever the call may have written to ref.
    if (m_view.CommandGroups().Placement().GetPlacementReferencePoint(m_view.CommandGroups().Placement().m_nPlacementKind, r.left, r.top, r.right, r.bottom, ref) < 0)
        return POINT{0, 0};
    return ref;
}

void CViewToolContext::EndPlacement(int tool, POINT at, bool cancel) {
    // All three endings serve both placing and cancelling, told apart by the flag, so a tool ends
    // its placement through this one method.
    switch (tool) {
    case toolid::kMergePlacement: m_view.PlacementPart().MergePlacementFinish(0, at.x, at.y, cancel ? 1 : 0, 1); break;
    case toolid::kReadInPlacement: m_view.PlacementPart().ReadInPlacementFinish(at, cancel ? 1 : 0); break;
    case toolid::kStartPoint: m_view.PlacementPart().StartPointFinish(at, cancel ? 1 : 0); break;
    default: break;
    }
}

bool CViewToolContext::AskPlacementOffset(POINT& offset) { return m_view.PlacementPart().AskPlacementOffset(offset) != 0; }

POINT CViewToolContext::PointerClient() { return m_view.Input().m_ptMouse; }

bool CViewToolContext::NeedlePointNear(POINT client, POINT& design) {
    // The needle point found is only borrowed, so its coordinates are copied out at once; without
    // one near, design stays unchanged.
    const NeedlePoint* p = m_view.Snapping().FindObjectPointNear(client.x, client.y);
    if (!p) return false;
    design = {p->x, p->y};
    return true;
}

void CViewToolContext::WarpPointer(POINT client) {
    POINT screen = client;
    // SetCursorPos expects screen coordinates, while the message below needs client ones, so the
    // conversion is done on a copy.
    m_view.ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    // Sent, not posted, so the view has handled the move to the new place before this method
    // returns. The zero says that no button or modifier key is down.
    m_view.SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(client.x, client.y));
}
