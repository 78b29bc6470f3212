// The interactive transform modes of the pick tool and of the stitch-editing
// tool's marked range: copy, move, rotate, the three mirrors, place
// horizontally and set size. Every mode asks for a base point B and a
// second point P; between the two clicks the mouse shows the transformed
// frame, the line from B to P and outline ghosts in XOR, and a status
// prompt with the values the transform would use. The second click applies
// the transform (Ctrl: to a transformed copy) as one undo step.
#include <cmath>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "objects/group.h"
#include "objects/line.h"
#include "objects/objectdispatch.h"
#include "objects/objectstitches.h"
#include "platform/win/cwnd.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "shell/mainframe.h"
#include "shell/targetsizedlg.h"
#include "view/drawcontext.h"
#include "view/drawingview.h"

int ShowToolCursorResource(int id);

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCategoryModifyDrag = 5;

constexpr UINT kIdCopyHere = 5027;
constexpr UINT kIdMoveHere = 5028;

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
constexpr UINT kIdTransformStep = 3959;    // "通用变换"
constexpr UINT kIdCopyObjectsStep = 3976;  // "修改/复制对象"
constexpr UINT kIdCopyPointsStep = 4363;   // "拷贝针位"

// Undo operation types.
constexpr int kStepTransform = 1;
constexpr int kStepCopiedPoints = 1000;
constexpr int kStepInsertedCopies = 1002;

// Key-result codes.
constexpr int kKeyCopyCursor = 3;
constexpr int kKeyDirection = 5;
constexpr int kKeyRedraw = 31;
constexpr int kKeyCancelled = 22;

// The paste mode that puts new objects after the current stitch.
constexpr int kPasteAfterStitch = 5;
// Needle-point flag bits: the current-stitch mark (0) and the range mark (2).
constexpr int kCurrentAndRangeBits = 0x5;
constexpr int kRangeBit = 0x4;
// Margin of the repaint around copies without needle points.
constexpr int kRepaintMargin = 5;

enum class Kind { None, Copy, Move, Rotate, Mirror, Place, SetSize, StepRepeat };

// Looked up again from the tool state wherever it is needed, so nothing has to be kept in step
// when the state changes.
struct Mode {
    Kind kind = Kind::None;
    int variant = 0;     // mirrors: 0 vertical axis, 1 horizontal, 2 any; step-and-repeat 0-2
    int range = 0;       // the marked stitch range of tool 33
    int cursor = 0;
    int ctrlCursor = 0;  // while Ctrl is held after the base point
};

// Maps a tool state to its behaviour: 10011 gives a mirror of variant 2 on the selection with
// cursors 241 and 242, and 10031 gives the same with range set to 1. Any state outside the table
// gives Kind::None and cursor 0, which the callers treat as nothing to do.
Mode ModeOf(int state) {
    switch (state) {
    case 10006: return {Kind::Copy, 0, 0, 233, 233};
    case 10007: return {Kind::Move, 0, 0, 234, 282};
    case 10008: return {Kind::Rotate, 0, 0, 235, 236};
    case 10009: return {Kind::Mirror, 0, 0, 237, 238};
    case 10010: return {Kind::Mirror, 1, 0, 239, 240};
    case 10011: return {Kind::Mirror, 2, 0, 241, 242};
    case 10012: return {Kind::Place, 0, 0, 293, 294};
    case 10013: return {Kind::StepRepeat, 0, 0, 306, 306};
    case 10014: return {Kind::StepRepeat, 1, 0, 307, 307};
    case 10015: return {Kind::StepRepeat, 2, 0, 308, 308};
    case 10032: return {Kind::SetSize, 0, 0, 310, 309};
    case 10026: return {Kind::Copy, 0, 1, 233, 233};
    case 10027: return {Kind::Move, 0, 1, 234, 282};
    case 10028: return {Kind::Rotate, 0, 1, 235, 236};
    case 10029: return {Kind::Mirror, 0, 1, 237, 238};
    case 10030: return {Kind::Mirror, 1, 1, 239, 240};
    case 10031: return {Kind::Mirror, 2, 1, 241, 242};
    default: return {};
    }
}

// The sub-states whose cursor Ctrl changes after the base point.
bool ChangesCursorWithCtrl(int state) { return (state >= 10007 && state <= 10012) || state == 10032; }

// The placement sub-states in which Ctrl and Alt redraw the preview.
bool RedrawsWithKeys(int state, bool selected) {
    // State 10013 works on a selection and needs one; 10014 and 10015 redraw without it.
    return (state == 10013 && selected) || state == 10014 || state == 10015;
}

// GetKeyState returns a negative value while the key is down.
bool CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

// Integer halves drop the fraction toward zero: edges 0 and 5 give 2, edges -3 and 0 give -1.
POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

CString Str(UINT id) { return LoadResString(id, 0); }

CString Length(double v) { return FormatDisplayLength(v, true); }

// The label and the angle in degrees with one decimal, without blanks.
CString AngleText(UINT label, double degrees) {
    NormalizeDegrees(degrees);
    degrees += 0.0;  // no "-0.0"
    CString number;
    number.Format("%5.1f", degrees);
    CString text = Str(label) + number;
    // Runs over the joined text, so it removes the padding of the number and any blanks of the
    // label too.
    RemoveBlanks(text);
    return text;
}

// Degrees of a turn by d radians as the prompts show it.
double TurnDegrees(double d) { return d * -180.0 / kPi; }

bool StatusAbbreviated() {
    CMainFrame* frame = GetMainFrame();
    // Without a main frame the long labels are used.
    return frame && frame->IsStatusAbbreviation();
}

}  // namespace

// ---------------------------------------------------------------- dispatch

int CDrawingView::SetTransformModeCursor() {
    const Mode mode = ModeOf(m_nToolState);
    // Returns 0 for a state outside the table, so no cursor is set here.
    return mode.cursor ? ShowToolCursorResource(mode.cursor) : 0;
}

void CDrawingView::OnTransformModeMouseMove(UINT flags, int x, int y) {
    const Mode mode = ModeOf(m_nToolState);
    switch (mode.kind) {
    case Kind::Copy: CopyModeMouseMove(flags, x, y); break;
    case Kind::Move: MoveModeMouseMove(flags, x, y); break;
    case Kind::Rotate: RotateModeMouseMove(flags, x, y); break;
    case Kind::Mirror: MirrorModeMouseMove(flags, x, y, mode.variant); break;
    case Kind::Place: PlaceHorizontallyModeMouseMove(flags, x, y); break;
    case Kind::SetSize: SetSizeModeMouseMove(flags, x, y); break;
    case Kind::StepRepeat: StepRepeatModeMouseMove(flags, x, y, mode.variant); break;
    case Kind::None: break;
    }
}

void CDrawingView::OnTransformModeLButtonDown(UINT flags, int x, int y) {
    const Mode mode = ModeOf(m_nToolState);
    switch (mode.kind) {
    case Kind::Copy: CopyModeLButtonDown(flags, x, y); break;
    case Kind::Move: MoveModeLButtonDown(flags, x, y); break;
    case Kind::Rotate: RotateModeLButtonDown(flags, x, y); break;
    case Kind::Mirror: MirrorModeLButtonDown(flags, x, y, mode.variant); break;
    case Kind::Place: PlaceHorizontallyModeLButtonDown(flags, x, y); break;
    case Kind::SetSize: SetSizeModeLButtonDown(flags, x, y); break;
    case Kind::StepRepeat: StepRepeatModeLButtonDown(flags, x, y, mode.variant); break;
    case Kind::None: break;
    }
}

void CDrawingView::OnTransformModeRButtonUp(UINT, int, int) {
    const Mode mode = ModeOf(m_nToolState);
    // When the base point is set but the capture was lost, the right release only takes the
    // capture back; otherwise it cancels step and repeat.
    if (mode.kind == Kind::StepRepeat) {
        if (m_track.released && GetCapture() != this)
            SetCapture();
        else
            EndStepRepeatMode(mode.variant, 1);
    }
    // The right button never ends the other modes and never opens a menu.
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
}

void CDrawingView::OnTransformModeKeyDown(UINT key) {
    if (GetToolCategory() != kCategoryModifyDrag) return;
    const int state = m_nToolState;
    const Mode mode = ModeOf(state);
    // In the two-click modes the released flag stands for "base point set": TransformModeButton
    // sets it on the first click.
    const bool based = m_track.released != 0;
    const bool selected = m_nSelCount > 0;
    // The copy modes and the marked-range modes are not in this set, so Ctrl leaves their cursor
    // as it is.
    if (key == VK_CONTROL && based && selected && ChangesCursorWithCtrl(state)) {
        ShowToolCursorResource(mode.ctrlCursor);
        m_nKeyResult = kKeyCopyCursor;
        return;
    }
    if (key == VK_SHIFT && based &&
        (((state == 10008 || state == 10012 || state == 10032 || state == 10013) && selected) || state == 10014 ||
         state == 10015)) {
        // The view's key handling has inverted the 45-degree flag already;
        // the next mouse move shows it.
        m_nKeyResult = kKeyDirection;
        return;
    }
    if ((key == VK_CONTROL || key == VK_MENU) && based && RedrawsWithKeys(state, selected)) {
        const int bit = key == VK_CONTROL ? 1 : 2;
        // The bit, 1 for Ctrl and 2 for Alt, remembers that the key is down. Auto-repeat sends the
        // same key again and again, and without the bit each repeat would force another redraw.
        if (!(m_nModeKeysHeld & bit)) {
            // A mouse move at the same place redraws the preview with the key.
            POINT at = {0, 0};
            GetCursorPos(&at);
            SetCursorPos(at.x, at.y);
            m_nKeyResult = kKeyRedraw;
        }
        m_nModeKeysHeld |= bit;
        return;
    }
    if (key == VK_ESCAPE) {
        // States 10014 and 10015 can be cancelled without a selection, so they are handled before
        // the selection test; 10013 goes on to the switch below.
        if (mode.kind == Kind::StepRepeat && state != 10013) {
            EndStepRepeatMode(mode.variant, 1);
            m_nKeyResult = kKeyCancelled;
            return;
        }
        if (!selected) return;
        switch (mode.kind) {
        case Kind::Copy: EndCopyMode(1); break;
        case Kind::Move: EndMoveMode(1); break;
        case Kind::Rotate: EndRotateMode(1); break;
        case Kind::Mirror: EndMirrorMode(mode.variant, 1); break;
        case Kind::Place: EndPlaceHorizontallyMode(1); break;
        case Kind::SetSize: EndSetSizeMode(1); break;
        case Kind::StepRepeat: EndStepRepeatMode(mode.variant, 1); break;
        case Kind::None: return;
        }
        m_nKeyResult = kKeyCancelled;
    }
}

void CDrawingView::OnTransformModeKeyUp(UINT key) {
    // Before the base point is set no key has changed the cursor or a held bit, so there is
    // nothing to put back.
    if (GetToolCategory() != kCategoryModifyDrag || !m_track.released) return;
    const int state = m_nToolState;
    const bool selected = m_nSelCount > 0;
    if (key == VK_CONTROL && selected && ChangesCursorWithCtrl(state)) {
        // Puts back the plain cursor that the Ctrl press replaced.
        ShowToolCursorResource(ModeOf(state).cursor);
    } else if ((key == VK_CONTROL || key == VK_MENU) && RedrawsWithKeys(state, selected)) {
        POINT at = {0, 0};
        GetCursorPos(&at);
        SetCursorPos(at.x, at.y);
        m_nKeyResult = kKeyRedraw;
        // Clears only the bit of the released key, so that its next press redraws again: with both
        // held the value is 3, and releasing Ctrl leaves 2.
        m_nModeKeysHeld &= ~(key == VK_CONTROL ? 1 : 2);
    }
}

// ---------------------------------------------------------------- the two-click frame

RECT CDrawingView::GetTransformTargetRect() {
    RECT r = {0, 0, 0, 0};
    if (ModeOf(m_nToolState).range) {
        // When the group gives no rectangle by the first call, its object rectangle is used.
        // Without a group the rectangle stays all zero.
        if (m_pRangeGroup && !GetGroupOrStitchRect(m_pRangeGroup, r)) GetObjectRect(m_pRangeGroup, r);
        return r;
    }
    return m_rcSelection;
}

// Turns B and P into the matrix of the current mode. The preview and, except for set size, the
// matrix-based results both come from here, so what is applied matches what was shown. For step
// and repeat or an unknown state the matrix is the identity and the result false.
bool CDrawingView::GetTransformModeMatrix(AffineMatrix& m) {
    const Mode mode = ModeOf(m_nToolState);
    const POINT b = m_track.anchorDesign;
    const POINT p = m_track.currentDesign;
    // The direction from B, held to 45-degree steps by the view's flag.
    POINT s = p;
    // Only the angle uses the snapped point s. The offsets of copy and move and the mirror axes
    // below are taken from P as it is.
    if (m_b45Degree) SnapDirectionTo45Degrees(s, b, p);
    const double a = AngleOfVectorY(s.x - b.x, s.y - b.y, 2);
    const POINT c = Centre(GetTransformTargetRect());
    switch (mode.kind) {
    case Kind::Copy:
    case Kind::Move: MatrixTranslate(m, p.x - b.x, p.y - b.y); return true;
    // The direction from B to P is the turn itself, and B stays fixed.
    case Kind::Rotate: MatrixRotateAbout(m, a, b.x, b.y); return true;
    case Kind::Place:
    // The turn is the opposite of the line's direction and goes about the centre of the frame, not
    // about B. With a = pi/6 it is 11*pi/6, the same as -pi/6, which brings the drawn line level.
    case Kind::SetSize: MatrixRotateAbout(m, 2.0 * kPi - a, c.x, c.y); return true;
    case Kind::Mirror:
        // The straight mirrors need one coordinate of P only; the third variant takes the line
        // through B and P as its axis.
        if (mode.variant == 0)
            MatrixFlipHorizontal(m, p.x);
        else if (mode.variant == 1)
            MatrixFlipVertical(m, p.y);
        else
            MatrixMirrorLine(m, b.x, b.y, p.x, p.y);
        return true;
    default: MatrixIdentity(m); return false;
    }
}

CString CDrawingView::GetTransformModePrompt() {
    const Mode mode = ModeOf(m_nToolState);
    const POINT b = m_track.anchorDesign;
    const POINT p = m_track.currentDesign;
    POINT s = p;
    // The same snapping as in GetTransformModeMatrix, so that the angle in the prompt is the one
    // the matrix uses.
    if (m_b45Degree) SnapDirectionTo45Degrees(s, b, p);
    const double a = AngleOfVectorY(s.x - b.x, s.y - b.y, 2);
    switch (mode.kind) {
    case Kind::Copy:
    case Kind::Move: {
        const POINT c = Centre(GetTransformTargetRect());
        // The centre after the shift. With the centre at (100,50), B at (10,10) and P at (40,50)
        // it is (130,90), and the prompt shows the offset 50 (30,40).
        const POINT n = {c.x + p.x - b.x, c.y + p.y - b.y};
        return Str(kIdSecondPoint) + " | " + Str(kIdCentreLabel) + "(" + Length(n.x) + "," + Length(n.y) + ")" +
               "," + Str(kIdOffsetLabel) + Length(PointToPointDistance(c, n)) + "(" + Length(n.x - c.x) + "," +
               Length(n.y - c.y) + ")" + GetCurrentUnitName();
    }
    // TurnDegrees reverses the sign: a turn of pi/2 becomes -90, which AngleText then normalizes.
    case Kind::Rotate: return Str(kIdSecondPoint) + "[" + AngleText(kIdAngleLabel, TurnDegrees(a)) + "]";
    case Kind::Place: return Str(kIdLineEnd2) + "[" + AngleText(kIdAngleLabel, TurnDegrees(2.0 * kPi - a)) + "]";
    case Kind::SetSize: {
        const bool abbreviated = StatusAbbreviated();
        // Length and extent come from P as drawn; the 45-degree flag affects only the angle after
        // them.
        const CString length = Str(abbreviated ? kIdLengthShort : kIdLengthLabel) +
                               Length(PointToPointDistance(b, p)) + "[" + Length(p.x - b.x) + "," +
                               Length(p.y - b.y) + "]" + GetCurrentUnitName();
        return length + "," + AngleText(abbreviated ? kIdAngleShort : kIdAngleLabel, TurnDegrees(2.0 * kPi - a)) +
               Str(kIdSecondPoint);
    }
    case Kind::Mirror: {
        // The axis of a straight mirror has a fixed direction, so there is no angle to report.
        if (mode.variant != 2) return Str(kIdSecondPoint);
        // A temporary line, used only to get the angle of the axis. It takes P unsnapped, as the
        // mirror matrix does.
        const CLine line(b.x, b.y, p.x, p.y);
        return Str(kIdSecondPoint) + "[" + AngleText(kIdAngleLabel, line.GetAngle(0, 1)) + "]";
    }
    default: return CString();
    }
}

void CDrawingView::DrawTransformModePreview(CDC* dc) {
    const Mode mode = ModeOf(m_nToolState);
    AffineMatrix m;
    GetTransformModeMatrix(m);
    // The corners are kept in the view because EraseTransformModePreview must draw exactly the
    // same frame again.
    m_modeQuad.SetFromRect(GetTransformTargetRect(), m);
    // Set size shows where the line goes, not the frame.
    if (mode.kind != Kind::SetSize) XorQuadFrame(dc, 1, m_modeQuad.corners, 0, 0);
    const POINT b = m_track.anchorDesign;
    const POINT p = m_track.currentDesign;
    XorLine(dc, 1, b.x, b.y, p.x, p.y, 0, 0);
    // Either call places the ghosts and DrawOutlinePreview below draws them. Copy and move need
    // only the offset, the other modes the whole matrix.
    if (mode.kind == Kind::Copy || mode.kind == Kind::Move)
        MoveOutlinePreview(p.x - b.x, p.y - b.y);
    else
        TransformOutlinePreview(m);
    DrawContext ctx;
    PrepareDrawContext(ctx, dc, 1, 0);
    DrawOutlinePreview(ctx);
}

// Draws the same frame, line and ghosts once more, which makes them vanish. It must run before the
// track points, the stored corners or the tool state change; otherwise it draws a second picture
// beside the first.
void CDrawingView::EraseTransformModePreview(CDC* dc) {
    if (ModeOf(m_nToolState).kind != Kind::SetSize) XorQuadFrame(dc, 1, m_modeQuad.corners, 0, 0);
    const POINT b = m_track.anchorDesign;
    const POINT p = m_track.currentDesign;
    XorLine(dc, 1, b.x, b.y, p.x, p.y, 0, 0);
    // The ghosts drawn a second time vanish.
    DrawContext ctx;
    PrepareDrawContext(ctx, dc, 1, 0);
    DrawOutlinePreview(ctx);
}

void CDrawingView::TransformModeMove(UINT flags, int x, int y) {
    // A move that finds the capture lost only takes it back; the preview follows from the next
    // move on.
    if (GetCapture() != this) {
        SetCapture();
        return;
    }
    const Mode mode = ModeOf(m_nToolState);
    // Before the base point there is no preview, only the prompt that follows the pointer.
    if (!m_track.released) {
        POINT at = {x, y};
        InputPointFromDigitizer(static_cast<int>(flags), x, y, at);
        SetToolPromptAt(Str(mode.kind == Kind::Place ? kIdLineEnd1 : kIdBasePoint), at.x, at.y);
        return;
    }
    CClientDC dc(this);
    // Tells whether a preview is on the screen. The first move after the base point has nothing to
    // erase, so it only starts the ghosts and draws with the points the click left; later moves
    // take the mouse position.
    const int drawn = m_track.shown;
    m_track.shown = 1;
    if (drawn) {
        POINT pending = {x, y};
        InputPointFromDigitizer(static_cast<int>(flags), x, y, pending);
        // Erased before the scroll below, since scrolling moves the pixels and a second drawing
        // would no longer cover the first.
        EraseTransformModePreview(&dc);
        SIZE scrolled = {0, 0};
        if (AutoScrollAtEdge(x, y, &scrolled)) {
            // A scroll leaves the base point where it is in the design but moves it in the window,
            // so its window position is worked out again.
            POINT base = m_track.anchorDesign;
            DesignToDevice(base);
            m_track.anchorWindow = base;
        }
        m_track.previousDesign = m_track.currentDesign;
        m_track.previousWindow = m_track.currentWindow;
        m_track.currentDesign = pending;
        m_track.currentWindow = POINT{x, y};
        // The axis of the straight mirrors runs through the mouse.
        if (mode.kind == Kind::Mirror && mode.variant == 0) m_track.anchorDesign.x = pending.x;
        // Moving the anchor to the height of the mouse keeps the drawn line level, in line with
        // the axis the matrix takes from P. The vertical mirror does the same with x.
        if (mode.kind == Kind::Mirror && mode.variant == 1) m_track.anchorDesign.y = pending.y;
    } else {
        BeginOutlinePreview(mode.range ? 1 : 0);
    }
    // Copied after the anchor may have been shifted for a straight mirror, so that these points
    // agree with the track.
    m_ptModeBase = m_track.anchorDesign;
    m_ptModePrevious = m_track.previousDesign;
    m_ptModeCurrent = m_track.currentDesign;
    DrawTransformModePreview(&dc);
    SetToolPromptAt(GetTransformModePrompt(), m_track.currentDesign.x, m_track.currentDesign.y);
}

void CDrawingView::TransformModeButton(UINT flags, int x, int y) {
    if (GetCapture() != this) {
        SetCapture();
        return;
    }
    if (m_track.released) {
        // Handles the click as a move first. This brings P to the click when a preview is already
        // up, and it sets the shown flag, without which EndTransformMode would apply nothing.
        TransformModeMove(flags, x, y);
        EndTransformMode(0);
        return;
    }
    BeginRubberBand(static_cast<int>(flags), x, y, 0);
    // Set after BeginRubberBand has set up the track. From here on, moves show the preview and the
    // next click ends the mode.
    m_track.released = 1;
    m_track.shown = 0;
    // All three start at the base point, so the offset is zero until the mouse moves.
    m_ptModeBase = m_ptModeCurrent = m_ptModePrevious = m_track.anchorDesign;
    const UINT prompt = ModeOf(m_nToolState).kind == Kind::Place ? kIdLineEnd2 : kIdSecondPoint;
    ShowToolPromptWithCoordinates(Str(prompt), m_track.currentDesign.x, m_track.currentDesign.y, 0);
}

void CDrawingView::DeleteRangeGroup() {
    // Deleting a null pointer does nothing, and the pointer is cleared afterwards. The method can
    // therefore run again after a result has already deleted the group or handed it to the
    // document.
    delete m_pRangeGroup;
    m_pRangeGroup = nullptr;
}

void CDrawingView::EndTransformMode(int cancel) {
    // Without a base point nothing has been drawn and nothing can be applied, so the mode is only
    // taken down.
    if (!m_track.released) {
        if (ModeOf(m_nToolState).range) DeleteRangeGroup();
        if (GetCapture() == this) ReleaseCapture();
        BeginRubberBand(0, 0, 0, 0);
        PopTool();
        DeleteTemporaryObjects();
        return;
    }
    if (GetCapture() == this) ReleaseCapture();
    const int drawn = m_track.shown;
    // The preview goes before the result is applied, because the design under it is about to
    // change and the second drawing would not cancel the first.
    if (drawn) {
        CClientDC dc(this);
        EraseTransformModePreview(&dc);
        m_track.shown = 0;
    }
    int suspended = 0;
    int undoCount = -1;
    // A cancelled mode, or one whose preview was never shown, leaves the design as it was.
    if (!cancel && drawn) ApplyTransformModeResult(suspended, undoCount);
    DeleteRangeGroup();
    // The track is reset and the tool popped only now: the erase and the result above read B and P
    // from the track and the mode from the tool state.
    BeginRubberBand(0, 0, 0, 0);
    PopTool();
    DeleteTemporaryObjects();
    // The paste mode was switched off while the copy was made. It is switched on again, and the
    // new selection then moves behind the current stitch, with the undo count from before the
    // copy.
    if (suspended) {
        m_pasteModes[kPasteAfterStitch] = 1;
        ReinsertSelectionAfterCurrentStitch(-1, undoCount);
    }
}

// ---------------------------------------------------------------- results

void CDrawingView::ApplyTransformModeResult(int& suspended, int& undoCount) {
    const Mode mode = ModeOf(m_nToolState);
    const POINT b = m_track.anchorDesign;
    const POINT p = m_track.currentDesign;
    // Read once, before the size dialog can open, so letting go of Ctrl in the dialog does not
    // turn a copy into a transform.
    const bool ctrl = CtrlHeld();
    // A copy of the selection goes behind the current stitch only after the
    // copy's own step, so that both undo as one.
    auto suspendPasteMode = [&] {
        if (!m_pasteModes[kPasteAfterStitch] || suspended) return;
        // Noted before the copy records its step, so that ReinsertSelectionAfterCurrentStitch
        // knows where the joined step begins.
        undoCount = m_nUndoDone;
        m_pasteModes[kPasteAfterStitch] = 0;
        suspended = 1;
    };
    switch (mode.kind) {
    case Kind::Copy:
    case Kind::Move: {
        // Ctrl turns a move into a copy; in copy mode it makes no difference.
        const bool copy = mode.kind == Kind::Copy || ctrl;
        if (mode.range) {
            if (copy) {
                CopyRangeGroup(nullptr, p.x - b.x, p.y - b.y);
            } else {
                // The cursor moves the marked stitches themselves, so the group that stood for
                // them in the preview is no longer needed.
                m_cursor.MoveRange(b, p, 1);
                DeleteRangeGroup();
            }
            return;
        }
        if (copy) suspendPasteMode();
        // The copy keeps to the nearest 45-degree direction when the flag is
        // set; the move takes the offset as drawn.
        POINT end = p;
        if (copy && m_b45Degree) {
            const POINT o = SnapOffsetTo45Degrees(b.x, b.y, p.x, p.y);
            end = POINT{b.x + o.x, b.y + o.y};
        }
        // The drag is filled in before the command is sent, as if the selection had been dropped
        // at the end point.
        m_dropDrag.start = b;
        m_dropDrag.end = end;
        m_dropDrag.constrain = copy ? m_b45Degree : 0;
        m_dropDrag.pressedHandle = 0;
        // SendMessage returns only after the command has been handled, so the copy or move is
        // complete before EndTransformMode takes the mode down.
        SendMessage(WM_COMMAND, copy ? kIdCopyHere : kIdMoveHere);
        return;
    }
    case Kind::Rotate:
    case Kind::Mirror: {
        AffineMatrix m;
        GetTransformModeMatrix(m);
        // For a marked range, Ctrl inserts a transformed copy of the group; without it the
        // stitches of the range are transformed in place.
        if (mode.range) {
            if (ctrl) {
                CopyRangeGroup(&m, 0, 0);
            } else {
                m_cursor.TransformRange(m, 1);
                DeleteRangeGroup();
            }
            return;
        }
        if (ctrl) suspendPasteMode();
        ApplyMatrixResult(m, ctrl);
        return;
    }
    case Kind::Place: {
        AffineMatrix m;
        GetTransformModeMatrix(m);
        if (ctrl) suspendPasteMode();
        ApplyMatrixResult(m, ctrl);
        return;
    }
    case Kind::SetSize: {
        // Equal points give neither a length nor a direction, so the dialog does not open.
        if (b.x == p.x && b.y == p.y) return;
        CTargetSizeDlg dlg;
        dlg.m_ptBase = b;
        dlg.m_ptSecond = p;
        // Leaves before the paste mode is suspended, so a dismissed dialog changes neither the
        // selection nor that mode.
        if (dlg.DoModal() != IDOK) return;
        if (ctrl) suspendPasteMode();
        // The matrix comes from the dialog; the one from GetTransformModeMatrix serves only the
        // ghosts in this mode.
        ApplyMatrixResult(dlg.m_matrix, ctrl);
        return;
    }
    default: return;
    }
}

void CDrawingView::ApplyMatrixResult(const AffineMatrix& m, int copy) {
    if (copy)
        CopySelectionTransformed(m);
    else
        TransformSelection(m);
}

// Inserts the preview group as the copy, with no further clone. A matrix takes precedence; dx and
// dy count only when it is null.
void CDrawingView::CopyRangeGroup(const AffineMatrix* m, int dx, int dy) {
    CDrawingDoc* doc = GetDrawingDoc();
    // The cast gives null when there is no group or the object is of another class. Nothing is
    // inserted then, and EndTransformMode deletes what is left.
    auto* group = DYNAMIC_DOWNCAST(CGroup, m_pRangeGroup);
    if (!doc || !group) return;
    // Clears the old range before the copy is in the document; the copy is made the range after
    // its insertion.
    m_cursor.ClearRange();
    ApplyGroupOrStitchFlag(group, kCurrentAndRangeBits);
    if (m)
        group->Transform(m, 0, 0, 0);
    else
        group->Offset(dx, dy);
    // The caller's undo context is kept and put back at the end. No path returns in between, so
    // the settings of this step do not leak into later edits.
    UndoContext outer;
    doc->GetUndoContext(outer);
    doc->SetUndoContext(1, kStepCopiedPoints, 0);
    doc->SetUndoName(Str(kIdCopyPointsStep));
    ObjectPos at;
    if (group->m_members.GetCount() == 1) {
        // A range inside one object copies that object alone, not a group
        // of one.
        CObject* member = group->m_members.GetHead();
        if (doc->InsertObject(member, at, 1, 0)) {
            // RemoveAll empties the list without deleting the object. The member now belongs to
            // the document, so it has to leave the group before DeleteRangeGroup. If the insertion
            // fails, the group keeps it and both go later.
            group->m_members.RemoveAll();
            GetGroupOrStitchRange(member, kRangeBit, 1);
            m_cursor.Refresh(0);
            m_cursor.UpdateRangeRect();
            DeleteRangeGroup();
        }
    } else if (doc->InsertObject(group, at, 1, 0)) {
        m_pRangeGroup = nullptr;  // the document's now
        GetGroupOrStitchRange(group, kRangeBit, 1);
        m_cursor.Refresh(0);
        m_cursor.UpdateRangeRect();
    }
    if (GetSafeHwnd()) Invalidate(FALSE);
    UpdateStitchInfoPane();
    doc->RestoreUndoContext(outer);
}

// Transforms the selected objects in place as one undo step. Returns 1 when that was done and 0
// without a document or a selection.
int CDrawingView::TransformSelection(const AffineMatrix& m) {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc || m_nSelCount <= 0) return 0;
    // Erased while the selection still has its old bounds.
    EraseSelectionFrame();
    UndoContext outer;
    doc->GetUndoContext(outer);
    doc->SetUndoContext(1, kStepTransform, 0);
    doc->SetUndoName(Str(kIdTransformStep));
    POINT centre = m_ptSelCentre;
    // The centre goes through the same matrix as the objects, so it stays the centre of the
    // result: a shift by (30,40) takes (100,50) to (130,90).
    TransformPoint(centre, m);
    ApplyPickRequest(nullptr, 1, m, centre.x, centre.y, 0);
    doc->RestoreUndoContext(outer);
    doc->RecalcExtent(nullptr, 1, 1);
    // Stitch objects made anew by the transform count their stitches again.
    m_cursor.Resync(m_cursor.GetCurrent());
    UpdatePropertyBar();
    UpdateStatusPanes();
    return 1;
}

// Clones the selection, transforms the clones and makes them the new selection; the originals stay
// in place. Returns the number of needle points in the selected copies, so 0 does not mean that
// nothing was copied.
int CDrawingView::CopySelectionTransformed(const AffineMatrix& m) {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc || m_nSelCount <= 0) return 0;
    EraseSelectionFrame();
    CObjectPosArray positions;
    // Collected first, because InsertTransformedClones deselects the sources and they could not be
    // found by selection afterwards.
    doc->GetSelectedPositions(positions);
    const INT_PTR n = positions.GetSize();
    if (n == 0) return 0;
    CObArray sources;
    doc->PositionsToObjects(positions, sources);
    StitchCursorState saved;
    // Saved before the current mark is taken away, so that the undo step gets the cursor as it was
    // before the copy.
    m_cursor.SaveState(saved);
    int sourcePoints = 0;
    // The total decides the way of updating at the end: with needle points the cursor is reset,
    // without them only the area of the copies is repainted.
    for (INT_PTR i = 0; i < sources.GetSize(); ++i) sourcePoints += GetGroupOrStitchCount(sources.GetAt(i));
    if (m_bSelHoldsStitch && sourcePoints > 0) {
        m_cursor.StoreSnapshot();
        m_cursor.MarkCurrent(0);
    }
    // The copies follow the last selected object in its layer.
    const ObjectPos last = positions.GetAt(n - 1);
    if (!doc->GetLayerAt(last.layer)) return 0;
    POINT centre = m_ptSelCentre;
    TransformPoint(centre, m);
    std::vector<CObject*> list;
    for (INT_PTR i = 0; i < sources.GetSize(); ++i)
        if (sources.GetAt(i)) list.push_back(sources.GetAt(i));
    // The second last-object argument is the place to insert after, and the flag before the layer
    // is 1 only for a single source.
    const CopyRun run = InsertTransformedClones(list, 1, m, centre, n == 1 ? 1 : 0, last.layer, last.object, saved);
    const int counted = run.counted;
    // Only accepted copies count as selected: with three sources and one copy hidden by the
    // filter, three are inserted and two are selected.
    m_nSelCount = counted;
    if (counted > 0) {
        doc->m_curPos = run.firstCounted;
        doc->RecalcExtent(nullptr, 1, 1);
        m_ptSelCentre = centre;
        UpdateSelectionState(1);
    } else if (run.inserted > 0) {
        // Copies hidden by the filter are in the document too, so its extent is worked out again
        // even when none is selected.
        doc->RecalcExtent(nullptr, 1, 1);
    }
    if (sourcePoints == 0) {
        if (counted > 0 && GetSafeHwnd()) {
            RECT r = m_rcSelection;
            DesignRectToDevice(r);
            // The edges must be in order before the margin is added. A rectangle with top 40 and
            // bottom 20 would shrink to 35 and 25; put in order first, it grows to 15 and 45.
            r = NormalizedRect(r);
            InflateRect(&r, kRepaintMargin, kRepaintMargin);
            InvalidateRepeatCopies(&r);
            DrawSelectionFrame();
        }
        UpdatePropertyBar();
        UpdateObjectInfoPane();
    } else {
        // Gives back the current mark that was taken away before the copies were inserted, then
        // resets the cursor for the changed stitches.
        m_cursor.MarkCurrent(1);
        m_cursor.Reset(1);
        UpdatePropertyBar();
    }
    return run.points;
}

// Does the cloning for CopySelectionTransformed. The run separates inserted copies from counted
// ones, which passed the display filter; the bounds and the points cover the counted ones. The
// caller sets the selection count from it.
CDrawingView::CopyRun CDrawingView::InsertTransformedClones(const std::vector<CObject*>& sources, int deselectSources,
                                                           const AffineMatrix& m, POINT centre, int singleObject,
                                                           POSITION layerPos, POSITION insertAfter,
                                                           const StitchCursorState& cursorBefore) {
    CopyRun run;
    CDrawingDoc* doc = GetDrawingDoc();
    CLayer* layer = doc && layerPos ? doc->GetLayerAt(layerPos) : nullptr;
    if (!layer) return run;
    // Emptied here and grown below by each accepted copy, so that it ends as the bounds of the new
    // selection.
    m_rcSelection = RECT{0, 0, 0, 0};
    ResetObjectFilter();
    // The copies pass the view's display filter as a pick would.
    PickRequest filter;
    StitchPickSettings stitchFilter;
    PrepareDisplayFilterRequest(filter, stitchFilter);
    for (CObject* source : sources) {
        // Each source is deselected before its clone is selected, so the selection passes from the
        // originals to the copies.
        if (deselectSources) SelectDrawObject(source, 0, nullptr);
        CObject* clone = CloneObject(source);
        // A failed clone skips this source only; the others still get their copies.
        if (!clone) continue;
        const int accepted = SelectDrawObject(clone, 1, &filter);
        RECT out = {0, 0, 0, 0};
        TransformObject(clone, &m, &out, centre.x, centre.y, 0, singleObject);
        const POSITION at = insertAfter ? layer->m_objects.InsertAfter(insertAfter, clone) : layer->m_objects.AddTail(clone);
        // The insertion point moves on with each clone, which keeps the order and leaves the
        // copies next to each other. Sources A and B after X give X, A', B'; a fixed point would
        // give X, B', A'.
        if (insertAfter) insertAfter = at;
        // The undo step below is described by this first position and a count, so the copies must
        // stay one unbroken run in the layer.
        if (!run.firstInserted) run.firstInserted = at;
        ++run.inserted;
        // A copy the display filter hides is kept but not selected.
        if (!accepted) continue;
        if (!run.counted) run.firstCounted = ObjectPos{layerPos, at};
        RECT r = {0, 0, 0, 0};
        // Measured after the transform, so the selection bounds are those of the copy in its new
        // place.
        GetObjectRect(clone, r);
        UnionBoundsRect(m_rcSelection, r);
        ++run.counted;
        run.points += GetGroupOrStitchCount(clone);
    }
    if (run.inserted > 0) {
        // Every inserted copy is in the run, so that undo takes all of them.
        UndoContext outer;
        doc->GetUndoContext(outer);
        doc->SetUndoContext(1, kStepInsertedCopies, 0);
        doc->SetUndoName(Str(kIdCopyObjectsStep));
        doc->RecordUndoForRun(ObjectPos{layerPos, run.firstInserted}, run.inserted, cursorBefore, 0, nullptr);
        doc->RestoreUndoContext(outer);
    }
    return run;
}

// Builds a pick request that follows the view's display settings. The request keeps the addresses
// of the stitch settings and of view members, so the caller's stitch object must live as long as
// the request is used.
void CDrawingView::PrepareDisplayFilterRequest(PickRequest& request, StitchPickSettings& stitch) {
    // Runs first, so that the view's filters set below are not overwritten by the general
    // preparation.
    PreparePickRequest(request, 0);
    stitch.criteria = &m_filter;
    request.pTypeFilter = &m_typeSwitches;
    request.pStitchPick = &stitch;
}
