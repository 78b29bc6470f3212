// The interactive modify modes (see modifymodes.h).
#include "view/tools/editing/modifymodes.h"

#include <cmath>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/shapes/line.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "view/stitchcursor/stitchcursor.h"

namespace {

constexpr double kModePi = 3.14159265358979323846;

// Prompts and labels of the string table.
constexpr UINT kIdBasePoint = 3856;        // "输入基点"
constexpr UINT kIdSecondPoint = 3857;      // "输入第二点"
constexpr UINT kIdLineEnd1 = 3858;         // "输入水平线端点1"
constexpr UINT kIdLineEnd2 = 3859;         // "输入水平线端点2"
constexpr UINT kIdAngleLabel = 3860;       // "角度"
constexpr UINT kIdLengthLabel = 3861;      // "长度"
constexpr UINT kIdLengthShort = 4144;
constexpr UINT kIdAngleShort = 4145;
constexpr UINT kIdCentreLabel = 3641;      // "中心"
constexpr UINT kIdOffsetLabel = 4352;      // "位移"

// Key-result codes.
constexpr int kModeKeyCopyCursor = 3;
constexpr int kModeKeyDirection = 5;
constexpr int kModeKeyRedraw = 31;
constexpr int kModeKeyCancelled = 22;

// Place and SetSize share one turn, the reverse of the line's own angle about the centre of the
// target frame. In the straight mirrors only the moving point P counts. StepRepeat has no stage of
// its own in this class.
enum class ModeKind { None, Copy, Move, Rotate, Mirror, Place, SetSize, StepRepeat };

// A default-made value means "no mode": kind None and cursor 0, which the handlers test before
// they act.
struct ModifyModeOfState {
    ModeKind kind = ModeKind::None;
    int variant = 0;     // mirrors: 0 vertical axis, 1 horizontal, 2 any; step-and-repeat 0-2
    int range = 0;       // the marked stitch range of tool 33
    int cursor = 0;
    int ctrlCursor = 0;  // while Ctrl is held after the base point
};

// The one place that ties a sub-state number to its behaviour. The handlers ask it afresh instead
// of storing the result. States 10026-10031 repeat 10006-10011 with range set to 1, so 10031 gives
// Mirror, variant 2, range 1. Place, StepRepeat and SetSize have no range form. A new sub-state
// needs a row here, or it falls to the default and is ignored.
ModifyModeOfState ModifyModeOf(int state) {
    switch (state) {
    case 10006: return {ModeKind::Copy, 0, 0, 233, 233};
    case 10007: return {ModeKind::Move, 0, 0, 234, 282};
    case 10008: return {ModeKind::Rotate, 0, 0, 235, 236};
    case 10009: return {ModeKind::Mirror, 0, 0, 237, 238};
    case 10010: return {ModeKind::Mirror, 1, 0, 239, 240};
    case 10011: return {ModeKind::Mirror, 2, 0, 241, 242};
    case 10012: return {ModeKind::Place, 0, 0, 293, 294};
    case 10013: return {ModeKind::StepRepeat, 0, 0, 306, 306};
    case 10014: return {ModeKind::StepRepeat, 1, 0, 307, 307};
    case 10015: return {ModeKind::StepRepeat, 2, 0, 308, 308};
    case 10032: return {ModeKind::SetSize, 0, 0, 310, 309};
    case 10026: return {ModeKind::Copy, 0, 1, 233, 233};
    case 10027: return {ModeKind::Move, 0, 1, 234, 282};
    case 10028: return {ModeKind::Rotate, 0, 1, 235, 236};
    case 10029: return {ModeKind::Mirror, 0, 1, 237, 238};
    case 10030: return {ModeKind::Mirror, 1, 1, 239, 240};
    case 10031: return {ModeKind::Mirror, 2, 1, 241, 242};
    default: return {};
    }
}

// The sub-states whose cursor Ctrl changes after the base point.
bool ChangesCursorWithCtrl(int state) { return (state >= 10007 && state <= 10012) || state == 10032; }

// The placement sub-states in which Ctrl and Alt redraw the preview.
bool RedrawsWithKeys(int state, bool selected) {
    return (state == 10013 && selected) || state == 10014 || state == 10015;
}

// The high bit of GetKeyState makes the value negative while the key is down. It tells the state
// as of the message being handled.
bool ModeCtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

// Integer division drops the half unit towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
POINT RectCentre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

CString ModeStr(UINT id) { return LoadResString(id, 0); }

CString ModeLength(double v) { return FormatDisplayLength(v, true); }

// The label and the angle in degrees with one decimal, without blanks.
CString ModeAngleText(UINT label, double degrees) {
    NormalizeDegrees(degrees);
    degrees += 0.0;  // no "-0.0"
    CString number;
    // The width of 5 pads short numbers, so 45 becomes " 45.0". The blank goes again below,
    // together with blanks in the label.
    number.Format("%5.1f", degrees);
    CString text = ModeStr(label) + number;
    RemoveBlanks(text);
    return text;
}

// Degrees of a turn by d radians as the prompts show it.
double TurnDegrees(double d) { return d * -180.0 / kModePi; }

}  // namespace

// ---------------------------------------------------------------- dispatch

void CModifyModeTool::Reset() {
    // The m_shown... points and m_quad are left alone, so Base(), Current() and Previous() still
    // answer with the last preview after a mode has ended.
    m_step = Step::Base;
    m_shown = false;
    m_anchorDesign = m_previousDesign = m_currentDesign = POINT{0, 0};
    m_previousClient = m_currentClient = POINT{0, 0};
    m_keysHeld = 0;
}

// The event handlers call this before they look at the stage, so a base point given in one mode
// can't leak into another. The reset happens only when the number changes; a mode started twice in
// a row relies on the Reset() in End.
int CModifyModeTool::Follow() {
    const int state = m_ctx.ToolSubState();
    if (state != m_state) {
        Reset();
        m_state = state;
    }
    return state;
}

int CModifyModeTool::SetCursor() {
    const ModifyModeOfState mode = ModifyModeOf(Follow());
    return mode.cursor ? m_ctx.ShowCursor(mode.cursor) : 0;
}

// Step-and-repeat goes to the view with its variant, and the other modes go through Move. With no
// mode running the event is dropped.
void CModifyModeTool::OnMove(UINT flags, POINT client) {
    const ModifyModeOfState mode = ModifyModeOf(Follow());
    if (mode.kind == ModeKind::StepRepeat) m_ctx.StepRepeatMouse(WM_MOUSEMOVE, flags, client, mode.variant);
    else if (mode.kind != ModeKind::None) Move(flags, client);
}

void CModifyModeTool::OnPress(UINT flags, POINT client) {
    const ModifyModeOfState mode = ModifyModeOf(Follow());
    if (mode.kind == ModeKind::StepRepeat) m_ctx.StepRepeatMouse(WM_LBUTTONDOWN, flags, client, mode.variant);
    else if (mode.kind != ModeKind::None) Button(flags, client);
}

int CModifyModeTool::OnRightRelease(UINT, POINT) {
    const ModifyModeOfState mode = ModifyModeOf(Follow());
    // With a base point given but the capture lost, a right click only takes the capture back. In
    // the other cases it ends the placement.
    if (mode.kind == ModeKind::StepRepeat) {
        if (m_ctx.StepRepeatBased() && !m_ctx.HasCapture())
            m_ctx.Capture();
        else
            m_ctx.EndStepRepeat(mode.variant, true);
    }
    // The right button never ends the other modes and never opens a menu.
    m_ctx.KeepContextMenuAway();
    return 1;
}

void CModifyModeTool::OnKeyDown(UINT key, UINT, UINT) {
    const int state = Follow();
    const ModifyModeOfState mode = ModifyModeOf(state);
    // Step-and-repeat presses never reach Button, so m_step stays at Base there and the view must
    // be asked instead.
    const bool based = mode.kind == ModeKind::StepRepeat ? m_ctx.StepRepeatBased() : m_step == Step::Second;
    const bool selected = m_ctx.SelectionCount() > 0;
    if (key == VK_CONTROL && based && selected && ChangesCursorWithCtrl(state)) {
        m_ctx.ShowCursor(mode.ctrlCursor);
        m_ctx.SetKeyResult(kModeKeyCopyCursor);
        return;
    }
    // Shift acts only where the direction from B to P matters and the base point is known. States
    // 10014 and 10015 work without a selection, the others need one.
    if (key == VK_SHIFT && based &&
        (((state == 10008 || state == 10012 || state == 10032 || state == 10013) && selected) || state == 10014 ||
         state == 10015)) {
        // The next mouse move shows the new direction.
        m_ctx.InvertSnap45();
        m_ctx.SetKeyResult(kModeKeyDirection);
        return;
    }
    if ((key == VK_CONTROL || key == VK_MENU) && based && RedrawsWithKeys(state, selected)) {
        const int bit = key == VK_CONTROL ? 1 : 2;
        // Windows repeats the key-down message while a key is held. The bit lets only the first
        // one redraw. Ctrl gives 1, Alt added gives 3, and letting go of Ctrl leaves 2.
        if (!(m_keysHeld & bit)) {
            // A mouse move at the same place redraws the preview with the key.
            m_ctx.NudgePointer();
            m_ctx.SetKeyResult(kModeKeyRedraw);
        }
        m_keysHeld |= bit;
        return;
    }
    if (key == VK_ESCAPE) {
        // Variants 1 and 2 can be cancelled with nothing selected. Variant 0 and the two-click
        // modes go on to the test for a selection below.
        if (mode.kind == ModeKind::StepRepeat && state != 10013) {
            m_ctx.EndStepRepeat(mode.variant, true);
            m_ctx.SetKeyResult(kModeKeyCancelled);
            return;
        }
        if (!selected || mode.kind == ModeKind::None) return;
        if (mode.kind == ModeKind::StepRepeat) m_ctx.EndStepRepeat(mode.variant, true);
        else End(true);
        m_ctx.SetKeyResult(kModeKeyCancelled);
    }
}

// Undoes on screen what the key-down showed: the plain cursor comes back, or the preview is
// redrawn without the key. Before the base point there is nothing to undo.
void CModifyModeTool::OnKeyUp(UINT key, UINT, UINT) {
    const int state = Follow();
    const ModifyModeOfState mode = ModifyModeOf(state);
    const bool based = mode.kind == ModeKind::StepRepeat ? m_ctx.StepRepeatBased() : m_step == Step::Second;
    if (!based) return;
    const bool selected = m_ctx.SelectionCount() > 0;
    if (key == VK_CONTROL && selected && ChangesCursorWithCtrl(state)) {
        m_ctx.ShowCursor(mode.cursor);
    } else if ((key == VK_CONTROL || key == VK_MENU) && RedrawsWithKeys(state, selected)) {
        m_ctx.NudgePointer();
        m_ctx.SetKeyResult(kModeKeyRedraw);
        m_keysHeld &= ~(key == VK_CONTROL ? 1 : 2);
    }
}

// ---------------------------------------------------------------- the two-click frame

RECT CModifyModeTool::TargetRect() const { return m_ctx.ModifyTargetRect(ModifyModeOf(m_ctx.ToolSubState()).range != 0); }

// Builds the transform from the sub-state, B, P and the target frame without changing the tool.
// The preview and most results use it, so both show the same outcome. Only the angle follows the
// 45-degree direction; offsets and mirror axes take P as it is.
bool CModifyModeTool::Matrix(AffineMatrix& m) const {
    const ModifyModeOfState mode = ModifyModeOf(m_ctx.ToolSubState());
    const POINT b = m_anchorDesign;
    const POINT p = m_currentDesign;
    // The direction from B, held to 45-degree steps by the view's flag.
    POINT s = p;
    if (m_ctx.Snap45()) SnapDirectionTo45Degrees(s, b, p);
    const double a = AngleOfVectorY(s.x - b.x, s.y - b.y, 2);
    const POINT c = RectCentre(TargetRect());
    switch (mode.kind) {
    case ModeKind::Copy:
    // With B at (100,50) and P at (130,40) the offset is (30,-10).
    case ModeKind::Move: MatrixTranslate(m, p.x - b.x, p.y - b.y); return true;
    case ModeKind::Rotate: MatrixRotateAbout(m, a, b.x, b.y); return true;
    case ModeKind::Place:
    // A turn by a full circle less a is the reverse of a turn by a, so it takes the drawn line
    // back to angle zero. It goes about the centre of the frame, not about B, so the selection
    // stays in place.
    case ModeKind::SetSize: MatrixRotateAbout(m, 2.0 * kModePi - a, c.x, c.y); return true;
    case ModeKind::Mirror:
        if (mode.variant == 0)
            MatrixFlipHorizontal(m, p.x);
        else if (mode.variant == 1)
            MatrixFlipVertical(m, p.y);
        else
            MatrixMirrorLine(m, b.x, b.y, p.x, p.y);
        return true;
    // The identity keeps m usable even when the result is false, which DrawPreview doesn't check.
    default: MatrixIdentity(m); return false;
    }
}

// Repeats the snapping and the angle of Matrix, so that the numbers in the status line agree with
// the preview. A change to one must be made in the other as well.
CString CModifyModeTool::Prompt() const {
    const ModifyModeOfState mode = ModifyModeOf(m_ctx.ToolSubState());
    const POINT b = m_anchorDesign;
    const POINT p = m_currentDesign;
    POINT s = p;
    if (m_ctx.Snap45()) SnapDirectionTo45Degrees(s, b, p);
    const double a = AngleOfVectorY(s.x - b.x, s.y - b.y, 2);
    switch (mode.kind) {
    case ModeKind::Copy:
    case ModeKind::Move: {
        const POINT c = RectCentre(TargetRect());
        // The centre of the frame after the move. Centre (200,100), B (100,50) and P (130,40) give
        // (230,90), shown with the offset (30,-10) and its length of about 31.6, all before
        // conversion to display units.
        const POINT n = {c.x + p.x - b.x, c.y + p.y - b.y};
        return ModeStr(kIdSecondPoint) + " | " + ModeStr(kIdCentreLabel) + "(" + ModeLength(n.x) + "," +
               ModeLength(n.y) + ")" + "," + ModeStr(kIdOffsetLabel) + ModeLength(PointToPointDistance(c, n)) + "(" +
               ModeLength(n.x - c.x) + "," + ModeLength(n.y - c.y) + ")" + GetCurrentUnitName();
    }
    case ModeKind::Rotate: return ModeStr(kIdSecondPoint) + "[" + ModeAngleText(kIdAngleLabel, TurnDegrees(a)) + "]";
    case ModeKind::Place:
        // The reverse turn, as in Matrix. For a of pi/6, Rotate passes -30 degrees on and this
        // passes -330, before the angle is normalized.
        return ModeStr(kIdLineEnd2) + "[" + ModeAngleText(kIdAngleLabel, TurnDegrees(2.0 * kModePi - a)) + "]";
    case ModeKind::SetSize: {
        const bool abbreviated = m_ctx.AbbreviatedPrompts();
        // Length and components measure B to P as drawn, while the angle after them follows the
        // 45-degree direction when that is on.
        const CString length = ModeStr(abbreviated ? kIdLengthShort : kIdLengthLabel) +
                               ModeLength(PointToPointDistance(b, p)) + "[" + ModeLength(p.x - b.x) + "," +
                               ModeLength(p.y - b.y) + "]" + GetCurrentUnitName();
        return length + "," +
               ModeAngleText(abbreviated ? kIdAngleShort : kIdAngleLabel, TurnDegrees(2.0 * kModePi - a)) +
               ModeStr(kIdSecondPoint);
    }
    case ModeKind::Mirror: {
        // The axis of a straight mirror has a fixed direction, so there is no angle to show.
        if (mode.variant != 2) return ModeStr(kIdSecondPoint);
        const CLine line(b.x, b.y, p.x, p.y);
        return ModeStr(kIdSecondPoint) + "[" + ModeAngleText(kIdAngleLabel, line.GetAngle(0, 1)) + "]";
    }
    default: return CString();
    }
}

// Everything here is drawn inverted, so the same drawing a second time removes it. The quad is
// kept in m_quad because ErasePreview needs exactly the corners that were drawn.
void CModifyModeTool::DrawPreview() {
    const ModifyModeOfState mode = ModifyModeOf(m_ctx.ToolSubState());
    AffineMatrix m;
    Matrix(m);
    m_quad.SetFromRect(TargetRect(), m);
    // Set size shows where the line goes, not the frame.
    if (mode.kind != ModeKind::SetSize) m_ctx.XorQuad(m_quad.corners);
    const POINT b = m_anchorDesign;
    const POINT p = m_currentDesign;
    m_ctx.XorLine(b, p);
    // Copy and move only shift the outlines by the offset; the other modes need the whole matrix.
    if (mode.kind == ModeKind::Copy || mode.kind == ModeKind::Move)
        m_ctx.MoveOutlinePreview(POINT{p.x - b.x, p.y - b.y});
    else
        m_ctx.TransformOutlinePreview(m);
    m_ctx.XorModifyPreview();
}

// Works only while the points, the quad and the sub-state are still those of the last DrawPreview.
// It must run before any of them changes, or lines are left on the screen.
void CModifyModeTool::ErasePreview() {
    if (ModifyModeOf(m_ctx.ToolSubState()).kind != ModeKind::SetSize) m_ctx.XorQuad(m_quad.corners);
    m_ctx.XorLine(m_anchorDesign, m_currentDesign);
    // The ghosts drawn a second time vanish.
    m_ctx.XorModifyPreview();
}

void CModifyModeTool::Move(UINT flags, POINT client) {
    // Without the capture the event only takes it. Moves and clicks count from the next event on.
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    const ModifyModeOfState mode = ModifyModeOf(m_ctx.ToolSubState());
    if (m_step == Step::Base) {
        const POINT at = m_ctx.ToDesign(flags, client);
        m_ctx.SetPromptAt(ModeStr(mode.kind == ModeKind::Place ? kIdLineEnd1 : kIdBasePoint), at);
        return;
    }
    // The first move after the base click only starts the preview, with P still at B. Later moves
    // have something to erase first and then take the pointer's position.
    const bool drawn = m_shown;
    m_shown = true;
    if (drawn) {
        // The position is converted before scrolling, since a scroll changes which design point
        // lies under the pointer. The old preview also goes first, while it still lies where it
        // was drawn.
        const POINT pending = m_ctx.ToDesign(flags, client);
        ErasePreview();
        m_ctx.AutoScroll(client);
        m_previousDesign = m_currentDesign;
        m_previousClient = m_currentClient;
        m_currentDesign = pending;
        m_currentClient = client;
        // The axis of the straight mirrors runs through the mouse.
        if (mode.kind == ModeKind::Mirror && mode.variant == 0) m_anchorDesign.x = pending.x;
        // Keeps the line from B to P level: B (100,50) and a pointer at (130,80) make B (100,80).
        // This has to follow ErasePreview, which still needs the old B.
        if (mode.kind == ModeKind::Mirror && mode.variant == 1) m_anchorDesign.y = pending.y;
    } else {
        m_ctx.BeginModifyPreview(mode.range != 0);
    }
    // These copies outlive Reset, so the points of the preview can be read after the mode has
    // ended.
    m_shownBase = m_anchorDesign;
    m_shownPrevious = m_previousDesign;
    m_shownCurrent = m_currentDesign;
    DrawPreview();
    m_ctx.SetPromptAt(Prompt(), m_currentDesign);
}

void CModifyModeTool::Button(UINT flags, POINT client) {
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    // The second click first runs as a move, so that P and the preview reach the clicked place,
    // and then ends the mode with the transform.
    if (m_step == Step::Second) {
        Move(flags, client);
        End(false);
        return;
    }
    // All three points start at B, so the first preview shows no offset.
    m_anchorDesign = m_previousDesign = m_currentDesign = m_ctx.ToDesign(flags, client);
    m_previousClient = m_currentClient = client;
    m_step = Step::Second;
    m_shown = false;
    m_shownBase = m_shownCurrent = m_shownPrevious = m_anchorDesign;
    const UINT prompt = ModifyModeOf(m_ctx.ToolSubState()).kind == ModeKind::Place ? kIdLineEnd2 : kIdSecondPoint;
    m_ctx.ShowPromptWithCoordinates(ModeStr(prompt), m_currentDesign);
}

// The order matters. Erasing and applying read the points and the sub-state, so they come before
// Reset and ReturnToPreviousTool.
void CModifyModeTool::End(bool cancel) {
    // Without a base point nothing is drawn and nothing can be applied, so cancel makes no
    // difference here.
    if (m_step == Step::Base) {
        if (ModifyModeOf(m_ctx.ToolSubState()).range) m_ctx.DropRangeGroup();
        m_ctx.ReleaseCapture();
        Reset();
        m_ctx.ReturnToPreviousTool();
        m_ctx.DropOutlinePreview();
        return;
    }
    m_ctx.ReleaseCapture();
    // Remembered because m_shown is cleared before the result is applied. A mode that never showed
    // a preview applies nothing.
    const bool drawn = m_shown;
    if (drawn) {
        ErasePreview();
        m_shown = false;
    }
    // Stays -1 unless ApplyResult suspends the paste mode; only then is it resumed at the end. A
    // count of 0 is valid, hence the test for >= 0.
    int undoCount = -1;
    if (!cancel && drawn) ApplyResult(undoCount);
    m_ctx.DropRangeGroup();
    Reset();
    m_ctx.ReturnToPreviousTool();
    m_ctx.DropOutlinePreview();
    if (undoCount >= 0) m_ctx.ResumePasteAfterStitch(undoCount);
}

// ---------------------------------------------------------------- results

void CModifyModeTool::ApplyResult(int& undoCount) {
    const ModifyModeOfState mode = ModifyModeOf(m_ctx.ToolSubState());
    const POINT b = m_anchorDesign;
    const POINT p = m_currentDesign;
    // Read once, at the second click, so the whole result agrees on whether it makes a copy.
    const bool ctrl = ModeCtrlHeld();
    // A copy of the selection goes behind the current stitch only after the
    // copy's own step, so that both undo as one.
    auto suspendPasteMode = [&] {
        // The test keeps the first count if this is called again.
        if (undoCount < 0) undoCount = m_ctx.SuspendPasteAfterStitch();
    };
    switch (mode.kind) {
    case ModeKind::Copy:
    case ModeKind::Move: {
        // Ctrl turns a move into a copy; a copy stays a copy with or without it.
        const bool copy = mode.kind == ModeKind::Copy || ctrl;
        if (mode.range) {
            if (copy) {
                // No matrix, only an offset. The rotate and mirror branch does the opposite and
                // passes its matrix with a zero offset.
                m_ctx.CopyRangeGroup(nullptr, POINT{p.x - b.x, p.y - b.y});
            } else {
                m_ctx.StitchCursor().MoveRange(b, p, 1);
                m_ctx.DropRangeGroup();
            }
            return;
        }
        if (copy) suspendPasteMode();
        // The copy keeps to the nearest 45-degree direction when the flag is
        // set; the move takes the offset as drawn.
        const bool snap45 = m_ctx.Snap45();
        POINT end = p;
        if (copy && snap45) {
            const POINT o = m_ctx.SnapOffsetTo45(b, p);
            end = POINT{b.x + o.x, b.y + o.y};
        }
        m_ctx.DropSelectionHere(copy, b, end, copy && snap45);
        return;
    }
    case ModeKind::Rotate:
    case ModeKind::Mirror: {
        AffineMatrix m;
        Matrix(m);
        if (mode.range) {
            if (ctrl) {
                m_ctx.CopyRangeGroup(&m, POINT{0, 0});
            } else {
                m_ctx.StitchCursor().TransformRange(m, 1);
                m_ctx.DropRangeGroup();
            }
            return;
        }
        // The count must be taken before the copy is made, so that it tells the state before the
        // copy.
        if (ctrl) suspendPasteMode();
        m_ctx.TransformSelectionBy(m, ctrl);
        return;
    }
    case ModeKind::Place: {
        AffineMatrix m;
        Matrix(m);
        if (ctrl) suspendPasteMode();
        m_ctx.TransformSelectionBy(m, ctrl);
        return;
    }
    case ModeKind::SetSize: {
        // Two equal points give neither a length nor a direction to scale by.
        if (b.x == p.x && b.y == p.y) return;
        AffineMatrix m;
        // Here the matrix comes from the size the user gives, not from Matrix. Declining leaves
        // the selection unchanged, and the paste mode hasn't been suspended yet.
        if (!m_ctx.AskTargetSize(b, p, m)) return;
        if (ctrl) suspendPasteMode();
        m_ctx.TransformSelectionBy(m, ctrl);
        return;
    }
    default: return;
    }
}
