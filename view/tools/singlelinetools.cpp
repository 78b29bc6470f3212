// The single-line family of the punching tools: manual stitches (tool 22),
// running stitch (23), copy fill (31) and the cross shape (52). Each needs
// one outline only; the cross shape then takes an entry and an exit point.
#include "foundation/restext.h"
#include "objects/curve.h"
#include "objects/line.h"
#include "objects/objectdispatch.h"
#include "objects/point.h"
#include "objects/polyline.h"
#include "objects/stitchrun.h"
#include "platform/win/cwnd.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "view/tools/linetools.h"
#include "view/tools/nodeinput.h"
#include "view/tooltable.h"

#include <iterator>
#include <utility>

namespace {

// Takes a polyline or curve as the outline and, for objects that ask for them, two points, then
// ends the object. Events go to the input chosen by m_nToolState; the step-done methods read its
// result and either finish or call SingleLineNextStep. Progress is kept in m_punch.stepMask, where
// a set bit is a closed step, and the first press creates the stitch object once an input has
// opened. TakeBackLastGuide and RestartBandAtGuideEnd reopen the last guide for Backspace, here
// and in the region-fill tools, and must run in that order.
constexpr int kMaskEntryExit = 0x01;
constexpr int kMaskDirection = 0x02;
constexpr int kMaskOutline = 0x40;

constexpr int kStatePolyline = 16;
constexpr int kStateCurve = 21;
constexpr int kStatePoint = 37;

constexpr int kPunchMode = 2;
constexpr int kResultNone = 0;
constexpr int kResultEnded = 1;
constexpr int kResultHandedOver = 2;

constexpr UINT kIdOutlinePrompt = 3872;  // "输入轮廓线"
constexpr UINT kIdPointPrompt = 3879;    // "输入入/出口"

constexpr int kManualType = 200;
constexpr int kRunType = 201;
constexpr int kCopyFillType = 210;
constexpr int kCrossType = 220;

bool IsSingleLineType(int type) {
    return type == kManualType || type == kRunType || type == kCopyFillType || type == kCrossType;
}

// Manual stitches and the cross shape take their outline as a polyline.
int OutlineState(int type) { return type == kManualType || type == kCrossType ? kStatePolyline : kStateCurve; }

CStitchRun* RunOf(CObject* obj) { return dynamic_cast<CStitchRun*>(obj); }

bool TakesEntryExit(const CStitchRun* run) { return run && run->NeedsEntryExit(1); }

}  // namespace

// Bit 0x40 is clear in both masks, so the outline is open. 0x3E also leaves 0x01 open for the
// cross shape's points; 0x3F closes it for the other types.
int CDrawingView::BeginSingleLineInput(int type) {
    m_punch.stepMask = type == kCrossType ? 0x3E : 0x3F;
    m_nToolState = OutlineState(type);
    m_nGuideRole = kRoleOutline;
    DropPendingPattern(*this);
    UpdateToolCursor(0, 0, kPunchMode);
    CollectFlaggedObjects(8, nullptr);
    if (CMainFrame* frame = GetMainFrame()) frame->RefreshClipSelection();
    return 1;
}

int CDrawingView::CreateSingleLineObject(int type) { return IsSingleLineType(type) ? CreatePunchObject(type) : 0; }

// With an object in the slot the press just feeds the current input. Without one it starts the
// input first and creates the object afterwards, so a press that opened nothing creates nothing.
void CDrawingView::SingleLineLButtonDown(int type, UINT flags, int x, int y) {
    if (!CheckToolObjectTypeShown()) return;
    CObject* obj = PunchSlot(type);
    if (!obj) BeginSingleLineInput(type);
    bool started = false;
    switch (m_nToolState) {
    case kStatePolyline: {
        // Only a press that turns an empty slot into an open input counts as a start; further
        // nodes on the same outline do not.
        const bool had = m_nodeInput.polyline != nullptr;
        PolylineLButtonDown(flags, x, y, kPunchMode, type, obj);
        started = !had && m_nodeInput.polyline;
        break;
    }
    case kStateCurve: {
        const bool had = m_nodeInput.curve != nullptr;
        CurveLButtonDown(flags, x, y, kPunchMode);
        started = !had && m_nodeInput.curve;
        break;
    }
    case kStatePoint: {
        const bool had = LinePoint().Point() != nullptr;
        LinePoint().PointLButtonDown(flags, x, y, kPunchMode, type, obj);
        started = !had && LinePoint().Point();
        break;
    }
    default: break;
    }
    if (obj) return;
    if (started && CreateSingleLineObject(type)) return;
    // Nothing to punch into: the press is undone and the tool stays idle.
    if (m_nodeInput.polyline) PolylineFinish(kPunchMode, nullptr, 1);
    if (m_nodeInput.curve) CurveFinish(kPunchMode, nullptr, 1);
    if (LinePoint().Point()) LinePoint().PointFinish(kPunchMode, nullptr, 1);
    // Back to state 0 with no role, so later moves and releases reach no input and the next press
    // begins afresh.
    m_nToolState = 0;
    m_nGuideRole = 0;
    m_objectArray.RemoveAll();
}

// Only the point input finishes on a release. Outline results come through the right button and
// the keys.
void CDrawingView::SingleLineLButtonUp(int type, UINT flags, int x, int y) {
    switch (m_nToolState) {
    case kStatePolyline: PolylineLButtonUp(flags, x, y, kPunchMode); break;
    case kStateCurve: CurveLButtonUp(flags, x, y, kPunchMode); break;
    case kStatePoint:
        SingleLinePointStepDone(type, LinePoint().PointLButtonUp(flags, x, y, kPunchMode, PunchSlot(type)), 0, 0, 0);
        break;
    default: break;
    }
}

void CDrawingView::SingleLineRButtonDown(int, UINT flags, int x, int y) {
    if (m_nToolState == kStatePolyline || m_nToolState == kStateCurve || m_nToolState == kStatePoint)
        OnNodeInputEventNoOp(flags, x, y);
}

// Returns 1 without an object and 0 after handling the click. The step gets enter = 1, which for
// an outline has no effect of its own but in the point step accepts the default point.
int CDrawingView::SingleLineRButtonUp(int type, UINT flags, int x, int y) {
    CObject* obj = PunchSlot(type);
    if (!obj) return 1;
    switch (m_nToolState) {
    case kStatePolyline:
        SingleLineGuideStepDone(type, PolylineRButtonUp(flags, x, y, kPunchMode, obj), 1, 0, 0);
        break;
    case kStateCurve: SingleLineGuideStepDone(type, CurveRButtonUp(flags, x, y, kPunchMode, obj), 1, 0, 0); break;
    case kStatePoint: SingleLinePointStepDone(type, LinePoint().PointRButtonUp(flags, x, y, kPunchMode, obj), 1, 0, 0); break;
    default: break;
    }
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
    return 0;
}

void CDrawingView::SingleLineMouseMove(int type, UINT flags, int x, int y) {
    POINT p{};
    InputPointFromDigitizer(static_cast<int>(flags), x, y, p);
    CObject* obj = PunchSlot(type);
    switch (m_nToolState) {
    case kStatePolyline:
        SetToolPromptAt(LoadResString(kIdOutlinePrompt, 0), p.x, p.y);
        PolylineMouseMove(flags, x, y, kPunchMode, type, obj);
        break;
    case kStateCurve:
        SetToolPromptAt(LoadResString(kIdOutlinePrompt, 0), p.x, p.y);
        CurveMouseMove(flags, x, y, kPunchMode);
        break;
    case kStatePoint:
        SetToolPromptAt(LoadResString(kIdPointPrompt, 0), p.x, p.y);
        LinePoint().PointMouseMove(flags, x, y, kPunchMode);
        break;
    default: break;
    }
}

void CDrawingView::SingleLineKeyDown(int type, UINT key, UINT repeat, UINT keyFlags) {
    CObject* obj = PunchSlot(type);
    // Tested before the state switch, so Z never reaches the open input while an object exists.
    if (obj && key == 'Z') {
        // A zoom or pan in between; the input goes on where it was.
        BeginTemporaryNavigation(0, 16, 0);
        return;
    }
    const int enter = key == VK_RETURN, esc = key == VK_ESCAPE, back = key == VK_BACK;
    switch (m_nToolState) {
    case kStatePolyline:
        SingleLineGuideStepDone(type, PolylineKeyDown(key, repeat, keyFlags, kPunchMode, obj), enter, esc, back);
        break;
    case kStateCurve:
        SingleLineGuideStepDone(type, CurveKeyDown(key, repeat, keyFlags, kPunchMode, obj), enter, esc, back);
        break;
    case kStatePoint: SingleLinePointStepDone(type, LinePoint().PointKeyDown(key, kPunchMode, obj), enter, esc, back); break;
    default: break;
    }
}

void CDrawingView::SingleLineKeyUp(int type, UINT key, UINT repeat, UINT keyFlags) {
    CObject* obj = PunchSlot(type);
    // Its press was used for navigation, so the release is not passed to an input.
    if (obj && key == 'Z') return;
    switch (m_nToolState) {
    case kStatePolyline: PolylineKeyUp(key, repeat, keyFlags, kPunchMode, obj); break;
    case kStateCurve: CurveKeyUp(key, repeat, keyFlags, kPunchMode, obj); break;
    case kStatePoint: LinePoint().PointKeyUp(key, kPunchMode); break;
    default: break;
    }
}

// Brings the mask in line with the object and its open inputs, then selects the outline or the
// point state. If both steps are closed, state and role stay unchanged.
void CDrawingView::SingleLineNextStep(int type) {
    CStitchRun* run = RunOf(PunchSlot(type));
    if (!run) return;
    int& mask = m_punch.stepMask;
    mask |= kMaskDirection;
    if (!TakesEntryExit(run)) mask |= kMaskEntryExit;
    // An outline that is open or not valid comes before the points. After a cross shape's outline
    // the mask is 0x7E: 0x40 is set and 0x01 clear, so the point state follows with the entry
    // role.
    if (!run->HasValidOutlines() || m_nodeInput.curve || m_nodeInput.polyline) mask &= ~kMaskOutline;
    else if (TakesEntryExit(run) && (!run->CountGuidesOfRole(kRoleEntryPoint) || !run->CountGuidesOfRole(kRoleExitPoint)))
        mask &= ~kMaskEntryExit;
    if (!(mask & kMaskOutline)) {
        m_nToolState = OutlineState(type);
        m_nGuideRole = kRoleOutline;
    } else if (!(mask & kMaskEntryExit)) {
        m_nToolState = kStatePoint;
        m_nGuideRole = run->CountGuidesOfRole(kRoleEntryPoint) ? kRoleExitPoint : kRoleEntryPoint;
    }
    DropPendingPattern(*this);
    UpdateToolCursor(1, 0, kPunchMode);
}

int CDrawingView::EndManualInput() { return EndStitchTypeInput(kManualType); }
int CDrawingView::EndRunInput() { return EndStitchTypeInput(kRunType); }
int CDrawingView::EndCopyFillInput() { return EndStitchTypeInput(kCopyFillType); }
int CDrawingView::EndCrossInput() { return EndStitchTypeInput(kCrossType); }

namespace {

// The end-of-input operation of the type, then the collected objects go.
void EndSingleLine(CDrawingView& view, int type) {
    switch (type) {
    case kManualType: view.EndManualInput(); break;
    case kRunType: view.EndRunInput(); break;
    case kCopyFillType: view.EndCopyFillInput(); break;
    case kCrossType: view.EndCrossInput(); break;
    default: return;
    }
    view.m_objectArray.RemoveAll();
}

}  // namespace

// Judges an outline result, or Esc and Backspace passed on from the point step. It returns 1 when
// the object was ended and 0 when input continues.
int CDrawingView::SingleLineGuideStepDone(int type, int result, int enter, int esc, int backspace) {
    CStitchRun* run = RunOf(PunchSlot(type));
    if (!run) return 0;
    const bool complete = run->HasValidOutlines() != 0;
    if (result == kResultHandedOver) {
        // An object without entry and exit points is complete with its first valid outline, so it
        // ends here and needs no Enter.
        if (complete && !TakesEntryExit(run)) {
            EndSingleLine(*this, type);
            return 1;
        }
        // An outline that is not valid leaves the bit clear, and SingleLineNextStep then asks for
        // an outline again.
        if (complete) m_punch.stepMask |= kMaskOutline;
        SingleLineNextStep(type);
        return 0;
    }
    if (result == kResultEnded) {
        // The test here is whether an outline guide exists at all, which differs from the
        // HasValidOutlines test used for moving on.
        if (run->CountGuidesOfRole(kRoleOutline)) return 0;
        EndSingleLine(*this, type);
        return 1;
    }
    // Enter alone never ends a single-line object: only a finished outline
    // or the exit point does.
    if (result != kResultNone || enter) return 0;
    if (backspace && run->m_guides.IsEmpty()) {
        EndSingleLine(*this, type);
        return 1;
    }
    // An outline is reopened for drawing, while a tail guide that cannot be resumed is removed
    // below. On a cross shape with its entry point placed, Backspace removes the point and the
    // entry role comes up again.
    if (backspace && SingleLineResumeLastGuide(type)) return 0;
    if (!esc && !backspace) return 0;
    {
        // The drawing context is confined to this block, so it is gone before the next step or the
        // end of the object runs.
        ToolDraw td(*this);
        run->RemoveLastGuide(&td.ctx);
    }
    if (run->CountGuidesOfRole(kRoleOutline)) {
        SingleLineNextStep(type);
        return 0;
    }
    EndSingleLine(*this, type);
    return 1;
}

// A placed point and a default point made by Enter follow the same course: entry leads to exit,
// and exit ends the object.
int CDrawingView::SingleLinePointStepDone(int type, int result, int enter, int esc, int backspace) {
    CStitchRun* run = RunOf(PunchSlot(type));
    if (!run) return 0;
    if (result == kResultHandedOver) {
        // The count is 0 after the entry point, so the step repeats; it is 1 once the exit point
        // is in.
        if (run->CountGuidesOfRole(kRoleExitPoint) == 1) {
            EndSingleLine(*this, type);
            return 1;
        }
        SingleLineNextStep(type);
        return 0;
    }
    if (result == kResultEnded) {
        if (run->CountGuidesOfRole(kRoleOutline)) return 0;
        EndSingleLine(*this, type);
        return 1;
    }
    if (result != kResultNone) return 0;
    if (enter) {
        if (!run->HasValidOutlines()) {
            EndSingleLine(*this, type);
            return 1;
        }
        // The default point: for the cross shape the start or the end of
        // its outline.
        const int role = m_nGuideRole;
        // Null means that no point was made; the marks are skipped and the step advances all the
        // same.
        if (CPOINT* made = run->CreateEntryExitPoints(role, 1, nullptr, 1)) {
            ToolDraw td(*this);
            made->DrawAllNodeMarks(&td.ctx);
        }
        if (role == kRoleEntryPoint) {
            SingleLineNextStep(type);
            return 0;
        }
        EndSingleLine(*this, type);
        return 1;
    }
    // Enter is passed as 0, so the guide step takes its undo path.
    if (esc || backspace) return SingleLineGuideStepDone(type, kResultNone, 0, esc, backspace);
    return 0;
}

// Moves the last guide out of the object and back into the input that draws it. Null means that
// nothing was changed: the refusals all come before the guide is changed or unlinked. With
// withLine = 0 a line is refused.
CObject* CDrawingView::TakeBackLastGuide(CStitchRun* run, int withLine) {
    // An active input already fills the slots set below, and taking back a second guide would
    // overwrite it.
    if (!run || run->m_guides.IsEmpty() || IsGuideInputActive()) return nullptr;
    CObject* guide = run->m_guides.GetTail();
    const ObjectStyle* style = GetObjectRoleField(guide);
    const int role = style ? style->role : 0;
    switch (ObjectTypeOf(guide)) {
    case ObjectType::Curve: {
        auto* curve = static_cast<CCurve*>(guide);
        // A guide of fewer than two nodes has no segment to continue from.
        if (curve->GetNodeCount() < 2) return nullptr;
        curve->SetNodeEditMode(TRUE);
        m_nodeInput.curve = curve;
        m_nodeInput.rubberNode = 0;
        // Recounted from the nodes, because the input's own count belongs to whatever was drawn
        // last.
        m_nodeInput.trailingCurveNodes = curve->CountTrailingCurveNodes();
        break;
    }
    case ObjectType::PolyLine: {
        auto* polyline = static_cast<CPolyLine*>(guide);
        if (polyline->GetNodeCount() < 2) return nullptr;
        polyline->SetNodeEditMode(TRUE);
        m_nodeInput.polyline = polyline;
        m_nodeInput.rubberNode = 0;
        break;
    }
    case ObjectType::Line: {
        auto* line = static_cast<CLine*>(guide);
        if (!withLine || line->m_nCount < 2) return nullptr;
        // The end point follows the mouse again; the next press fixes it.
        LinePoint().ResumeLine(line);
        break;
    }
    default: return nullptr;
    }
    // From here the input slot holds the guide and the object's list no longer does, so it is not
    // counted as finished while it is being drawn.
    run->m_guides.RemoveTail();
    m_nGuideRole = role;
    // No mouse button is down after a key press, so the tracking starts as released; the capture
    // then keeps moves coming to this view.
    m_track.released = 1;
    if (GetCapture() != this) SetCapture();
    return guide;
}

// Starts the rubber band at the guide's last point and moves the mouse pointer there, so drawing
// continues from where the guide stopped. A guide from TakeBackLastGuide has at least two points,
// so a last one exists.
void CDrawingView::RestartBandAtGuideEnd(CObject* guide) {
    POINT last{};
    auto* curve = dynamic_cast<CCurve*>(guide);
    if (curve && !curve->m_nodes.IsEmpty()) {
        const CurveNode tail = curve->m_nodes.GetTail();
        last = POINT{tail.x, tail.y};
    } else if (auto* line = dynamic_cast<CLine*>(guide); line && line->m_nCount > 0) {
        // With m_nCount 2 this is m_pt[1], the end of the line.
        last = line->m_pt[line->m_nCount - 1];
    }
    POINT at = last;
    // Guide points are in design coordinates and the band needs device ones. SetCursorPos takes
    // screen coordinates, hence the further conversion below.
    DesignToDevice(at);
    BeginRubberBand(1, at.x, at.y, 1);
    m_track.released = 1;
    POINT screen = at;
    ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    // A polyline's nodes are all line nodes: only a curve sets the kind.
    const int kind = curve && ObjectTypeOf(guide) == ObjectType::Curve ? curve->GetLastNodeKind() : -1;
    // -1 marks a guide that sets no kind. Only 0 to 4 are accepted, and an unchanged kind leaves
    // the cursor as it is.
    if (kind >= 0 && kind < 5 && kind != m_nCurveNodeKind) {
        m_nCurveNodeKind = static_cast<BYTE>(kind);
        SetCurveNodeKindCursor();
    }
}

// The step is chosen after the guide is back in its slot: SingleLineNextStep sees the open outline
// and clears 0x40, so a cross shape's 0x7E becomes 0x3E and the polyline state returns.
int CDrawingView::SingleLineResumeLastGuide(int type) {
    CStitchRun* run = RunOf(PunchSlot(type));
    CObject* guide = TakeBackLastGuide(run, 0);
    if (!guide) return 0;
    SingleLineNextStep(type);
    RestartBandAtGuideEnd(guide);
    return 1;
}

// ---- the rows of the single-line tools ----

namespace {

struct SingleLineTool {
    int tool;
    int type;
};
// The index in this table is the template argument of SingleLineRow, so a new entry is registered
// without further code.
constexpr SingleLineTool kSingleLineTools[] = {{22, kManualType}, {23, kRunType}, {31, kCopyFillType}, {52, kCrossType}};

template <int I>
ToolRow SingleLineRow() {
    // A constant expression passed by value, which the lambdas below may use without capturing it.
    constexpr int T = kSingleLineTools[I].type;
    ToolRow row;
    row.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.SingleLineLButtonDown(T, f, p.x, p.y); };
    row.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.SingleLineLButtonUp(T, f, p.x, p.y); };
    row.rButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.SingleLineRButtonDown(T, f, p.x, p.y); };
    // The view method gives 0 for a handled click and the row gives 1, so the value is turned
    // round.
    row.rButtonUp = [](CDrawingView& v, UINT f, POINT p) { return v.SingleLineRButtonUp(T, f, p.x, p.y) ? 0 : 1; };
    row.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.SingleLineMouseMove(T, f, p.x, p.y); };
    row.keyDown = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.SingleLineKeyDown(T, k, r, f); };
    row.keyUp = [](CDrawingView& v, UINT k, UINT r, UINT f) { v.SingleLineKeyUp(T, k, r, f); };
    // Only the manual and running-stitch tools follow the set-cursor message.
    if (T == kManualType || T == kRunType) {
        row.setCursor = [](CDrawingView& v, UINT) {
            v.UpdateToolCursor(0, 0, kPunchMode);
            return 1;
        };
    }
    return row;
}

// The fold over the comma operator registers the rows from left to right.
template <int... I>
void RegisterAll(std::integer_sequence<int, I...>) {
    (RegisterToolRow(kSingleLineTools[I].tool, SingleLineRow<I>()), ...);
}

}  // namespace

void RegisterSingleLineToolRows() {
    // The table has four entries, so the sequence is 0, 1, 2, 3 and follows the table's size.
    RegisterAll(std::make_integer_sequence<int, static_cast<int>(std::size(kSingleLineTools))>{});
}
