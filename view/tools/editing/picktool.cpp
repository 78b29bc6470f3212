// The pick tool (tool 1): its event dispatch by sub-state, selection by
// click, rubber band and selection line, the idle keys, the right-button
// drag that ends in the drop menu, the double click and the cursor. The
// handle drags are in picktool_drag.cpp; the guide-line drags are the
// view's (guidedrag.cpp), reached through the context.
#include "view/tools/editing/picktool.h"

#include <algorithm>

#include "foundation/commandid.h"
#include "lettering/text.h"
#include "platform/win/keystate.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"
#include "view/toolids.h"
#include "view/tools/placement/motifline.h"
#include "view/tooltable.h"

namespace {

// Sub-states of the pick tool that belong to commands.
constexpr int kStatePlaceBefore = 10002;
constexpr int kStatePlaceAfter = 10003;
constexpr int kStateMotifLine = 10004;
constexpr int kStateCopyAttributes = 10005;

// Selection modes of the view core.
constexpr int kSelectReplace = 0;
constexpr int kSelectAdd = 1;
constexpr int kSelectToggle = 2;
constexpr int kSelectReference = 3;

// Key-result codes.
constexpr int kKeyDeleted = 1;
constexpr int kKeyCleared = 6;
constexpr int kKeyNavigation = 16;
constexpr int kKeyTab = 18;
constexpr int kKeyCentreReset = 21;
constexpr int kKeyStepBack = 29;
constexpr int kKeyStepForward = 30;

constexpr UINT kIdObjectProperties = 5012;
constexpr UINT kKeyZ = 'Z';
constexpr UINT kKeyC = 'C';

// Cursors.
constexpr int kCursorPick = 151;
constexpr int kCursorTarget = 179;
constexpr int kCursorMotifLine = 187;
constexpr int kCursorRotate = 227;
constexpr int kCursorSkewHorizontal = 162;
constexpr int kCursorSkewVertical = 226;
constexpr int kFirstGuideEndCursor = 105;  // 105-108: resources 278-281
constexpr int kGuideEndCursorResource = 278;

// These three sub-states share one flow: the release hands its point to PickTarget, and the right
// button does nothing but keep the context menu away. The motif line is left out because it has a
// tool of its own.
bool IsTargetPick(int state) {
    return state == kStatePlaceBefore || state == kStatePlaceAfter || state == kStateCopyAttributes;
}

// The low bit of GetKeyState is the toggle state, so this tells whether the lock is on, not
// whether the key is down.
bool CapsLockOn() { return (GetKeyState(VK_CAPITAL) & 1) != 0; }
// The high bit is set while the key is down, which makes the SHORT negative.
bool PickKeyHeld(UINT vk) { return GetKeyState(static_cast<int>(vk)) < 0; }

// The cursor code of a frame handle (1-8), as the guide lines give 100-108.
int CursorCodeOfHandle(int handle) {
    // Handles 1 to 19 all have a case, so 0 comes back only when no handle is under the pointer.
    // SetCursor relies on that 0 to go on and ask the guide lines. Handle 5, for example, gives
    // code 2 and so the west-east arrows.
    switch (handle) {
    case 1:
    case 10: return 1;             // move, and the rotation-centre mark
    case 5: case 6: return 2;      // west-east
    case 3: case 8: return 3;      // north-south
    case 4: case 7: return 4;      // north-east / south-west
    case 2: case 9: return 5;      // north-west / south-east
    case 11: case 13: case 16: case 18: case 19: return 6;  // rotate
    case 12: case 17: return 7;    // skew horizontally
    case 14: case 15: return 8;    // skew vertically
    default: return 0;
    }
}

int ShowSystemCursor(UINT idc) {
    HCURSOR c = LoadStandardCursor(idc);
    // The cursor on the screen stays as it was and the caller learns from the 0 that nothing was
    // shown.
    if (!c) return 0;
    ::SetCursor(c);
    return 1;
}

// The selection mode of a release by the keys held with it.
int SelectionModeOf(UINT flags, bool click) {
    // Shift is tested first, so it wins when Control is held too. With Shift a click gives mode 3
    // and a band gives mode 1, since only a click points at a single place.
    if (flags & MK_SHIFT) return click ? kSelectReference : kSelectAdd;
    if (flags & MK_CONTROL) return kSelectToggle;
    return kSelectReplace;
}

// For a selection line ended from the keyboard, where no mouse flags come with the event. A line
// is never a click, so Shift means add here.
int SelectionModeOfKeys() {
    if (PickKeyHeld(VK_SHIFT)) return kSelectAdd;
    if (PickKeyHeld(VK_CONTROL)) return kSelectToggle;
    return kSelectReplace;
}

// The selection line goes through the view's polyline input in its plain mode.
constexpr int kPolylineInput = 16;
constexpr int kSelectionLineMode = 0;

// The corners may come in either order, as a band can be drawn in any direction: (50,10) and
// (20,40) give left 20, top 10, right 50, bottom 40.
RECT NormalisedBand(POINT a, POINT b) {
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

CPickTool::CPickTool(CToolContext& context) : CTool(context) {}

// The motif line tool is a complete type here through motifline.h, which deleting it requires.
CPickTool::~CPickTool() = default;

CMotifLineTool& CPickTool::MotifLine() {
    // Made on first use and then kept, so the press, moves and release of one reference line all
    // reach the same object and find its state.
    if (!m_motifLine) m_motifLine = std::make_unique<CMotifLineTool>(m_ctx);
    return *m_motifLine;
}

// ---------------------------------------------------------------- dispatch

void CPickTool::OnPress(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (state == 0) {
        // Done before BeginDrag, which may itself grab a guide line for the new press.
        m_ctx.DropLostGuideLine();
        BeginDrag(flags, client);
    } else if (state == kStateMotifLine) {
        MotifLine().OnPress(flags, client);
    } else if (m_ctx.ModifyModeRunning()) {
        m_ctx.ModifyModePress(flags, client);
    }
}

void CPickTool::OnRelease(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (state == 0) {
        // A grabbed guide line comes first, because BeginDrag leaves m_handle at 0 for it and
        // EndDrag would take the release for a click or a band. OnMove tests in the same order, so
        // a drag ends in the branch that moved it.
        if (m_ctx.GuideLineGrabbed()) m_ctx.GuideLineRelease(flags, client);
        else if (TextFrame() && m_handle == 19) EndTextReferenceDrag();
        else EndDrag(flags, client);
    } else if (IsTargetPick(state)) {
        // The release makes the pick; moves in these sub-states do nothing.
        m_ctx.PickTarget(state, flags, client);
    } else if (state == kStateMotifLine) {
        MotifLine().OnRelease(flags, client);
    }
}

void CPickTool::OnMove(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (state == 0) {
        if (m_ctx.GuideLineGrabbed()) m_ctx.GuideLineMove(flags, client);
        else if (TextFrame() && m_handle == 19) DragTextReference(flags, client);
        else DragTo(flags, client);
    } else if (state == kStateMotifLine) {
        MotifLine().OnMove(flags, client);
    } else if (m_ctx.ModifyModeRunning()) {
        m_ctx.ModifyModeMove(flags, client);
    }
}

void CPickTool::OnRightPress(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (state == 0) {
        // A right press during a guide-line drag must not start a second drag over it;
        // OnRightRelease returns 0 for the same case.
        if (!m_ctx.GuideLineGrabbed()) BeginRightDrag(flags, client);
    } else if (state == kStateMotifLine) {
        MotifLine().OnRightPress(flags, client);
    }
}

int CPickTool::OnRightRelease(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (state == 0) return m_ctx.GuideLineGrabbed() ? 0 : EndRightDrag(flags, client);
    if (IsTargetPick(state)) {
        m_ctx.KeepContextMenuAway();
        return 1;
    }
    if (state == kStateMotifLine) {
        MotifLine().OnRightRelease(flags, client);
        return 1;
    }
    if (m_ctx.ModifyModeRunning()) {
        m_ctx.ModifyModeRightRelease(flags, client);
        return 1;
    }
    return 0;
}

void CPickTool::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const int state = m_ctx.ToolSubState();
    if (state == 0) {
        // While a guide line is dragged it gets the keys, so Delete or Tab cannot change the
        // selection in the middle of the drag.
        if (m_ctx.GuideLineGrabbed()) m_ctx.GuideLineKeyDown(key, repeat, flags);
        else IdleKeyDown(key, repeat, flags);
    } else if (IsTargetPick(state)) {
        if (key == kKeyZ) m_ctx.NavigateInBetween(kCursorTarget, kKeyNavigation);
    } else if (state == kStateMotifLine) {
        MotifLine().OnKeyDown(key, repeat, flags);
    } else if (m_ctx.ModifyModeRunning()) {
        m_ctx.ModifyModeKeyDown(key);
    }
}

void CPickTool::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    const int state = m_ctx.ToolSubState();
    if (state == 0) {
        if (m_ctx.GuideLineGrabbed()) m_ctx.GuideLineKeyUp(key, repeat, flags);
        else IdleKeyUp(key, repeat, flags);
    } else if (state == kStateMotifLine) {
        MotifLine().OnKeyUp(key, repeat, flags);
    } else if (m_ctx.ModifyModeRunning()) {
        m_ctx.ModifyModeKeyUp(key);
    }
}

void CPickTool::OnDoubleClick(UINT, POINT client) {
    // In a sub-state the clicks belong to the command that armed it, so a double click opens
    // nothing.
    if (m_ctx.ToolSubState() != 0) return;
    // Embedded objects are never activated in place here: their double
    // click opens the properties as for any object.
    const int count = m_ctx.SelectionCount();
    // Windows sends the first press and release before the double click, so the count already
    // reflects what that first click selected.
    if (count == 1) m_ctx.RunCommand(kIdObjectProperties);
    else if (count >= 2) m_ctx.RunCommand(CommandNumber(CommandId::ModifyManyObjects));
    else m_ctx.DoubleClickOffSelection(client);
}

int CPickTool::SetCursor() {
    const int state = m_ctx.ToolSubState();
    if (IsTargetPick(state)) return m_ctx.ShowCursor(kCursorTarget);
    if (state == kStateMotifLine) return m_ctx.ShowCursor(kCursorMotifLine);
    if (m_ctx.ModifyModeRunning()) return m_ctx.ModifyModeCursor();
    // Any other sub-state shows the plain pick cursor and skips the handle and guide-line tests,
    // which apply only when the tool is idle.
    if (state != 0) return m_ctx.ShowCursor(kCursorPick);
    const POINT client = m_ctx.CursorClient();
    int code = m_ctx.GrabbedGuideCursorCode();
    // A negative code means no guide line is grabbed. Otherwise its cursor is kept for the whole
    // drag, whatever the pointer passes over.
    if (code < 0) {
        // Handles are asked before guide lines, in the order BeginDrag uses, so the cursor
        // announces what a press at this point would take. Without a selection the handles are not
        // asked at all.
        code = m_ctx.SelectionCount() > 0 ? CursorCodeOfHandle(m_ctx.FrameHandleAt(client)) : 0;
        if (code == 0) code = m_ctx.GuideLineCursorCodeAt(client);
    }
    switch (code) {
    case 1: case 100: return ShowSystemCursor(IDC_SIZEALL);
    case 2: case 101: return ShowSystemCursor(IDC_SIZEWE);
    case 3: case 102: return ShowSystemCursor(IDC_SIZENS);
    case 4: case 103: return ShowSystemCursor(IDC_SIZENESW);
    case 5: case 104: return ShowSystemCursor(IDC_SIZENWSE);
    case 6: return m_ctx.ShowCursor(kCursorRotate);
    case 7: return m_ctx.ShowCursor(kCursorSkewHorizontal);
    case 8: return m_ctx.ShowCursor(kCursorSkewVertical);
    case 105: case 106: case 107: case 108:
        // Code 107 gives 278 + 107 - 105 = 280.
        return m_ctx.ShowCursor(kGuideEndCursorResource + code - kFirstGuideEndCursor);
    default: return m_ctx.ShowCursor(kCursorPick);
    }
}

// An idle step means that any capture held is not from a drag of this tool, so it is left alone.
// m_textCopy is tested separately and is enough by itself to cancel, even when the capture has
// gone.
void CPickTool::Cancel() {
    // A drag cut short by a change of tool leaves nothing on the screen.
    if ((m_step != Step::Idle && m_ctx.HasCapture()) || m_textCopy) CancelDrag();
}

void CPickTool::PaintOverlay(CDC* dc) {
    // Only a handle drag whose frame is already on the screen is drawn; handle 10, the
    // rotation-centre mark, transforms no frame. The rubber band is not drawn here either, since
    // its m_handle is 0.
    if (!dc || !m_handle || m_handle == 10 || !m_drag.shown || !m_ctx.HasCapture()) return;
    m_ctx.XorTransformedFrame(m_transform.quad.corners, dc);
}

// ---------------------------------------------------------------- left button

void CPickTool::StartDrag(UINT flags, POINT client, Step step) {
    m_step = step;
    m_drag = Drag{};
    // The buttons held at the press decide what kind of drag this is until it ends. DragTo,
    // EndDrag and EndRightDrag read these flags, not the ones of their own event.
    m_drag.flags = flags;
    m_drag.anchorClient = m_drag.previousClient = client;
    m_drag.anchorDesign = m_drag.previousDesign = m_drag.currentDesign = m_ctx.ToDesign(flags, client);
}

// The capture and the centre-scale state are not touched; callers deal with those. Clearing
// m_handle matters beyond the drag, as IdleKeyDown ignores keys while it is set.
void CPickTool::Reset() {
    m_step = Step::Idle;
    m_drag = Drag{};
    m_handle = 0;
    m_rightMoved = false;
}

void CPickTool::EndSelectionLine(int mode, bool select) {
    m_ctx.EndSelectionLine(mode, select);
    m_handle = 0;
    m_centreScale = false;
}

void CPickTool::BeginDrag(UINT flags, POINT client) {
    // While a selection line is open each press goes to the polyline input, and no drag or capture
    // starts here.
    if (m_ctx.SelectionLineOpen()) {
        m_ctx.SubInputPress(kPolylineInput, flags, client, kSelectionLineMode, 0, nullptr);
        return;
    }
    // A press that arrives while the capture is held keeps the anchor and flags of the first one
    // and only looks for the handle again.
    const bool newPress = !m_ctx.HasCapture();
    if (newPress) {
        m_ctx.Capture();
        // Selecting is provisional: it stands for a click or band and becomes Handle below once a
        // handle is found.
        StartDrag(flags, client, Step::Selecting);
        m_rightMoved = false;
        m_ctx.DropOutlinePreview();
        SetCentreScale(false);
    }
    m_handle = m_ctx.FrameHandleAt(client);
    m_centreScaleShown = false;
    if (m_handle == 0) {
        // The capture taken above stays on for the guide-line drag; later events reach it through
        // the GuideLineGrabbed tests in the dispatch.
        if (m_ctx.GrabGuideLine(flags, client, newPress)) return;
        // In line-select mode this press sets the first point of a selection line. Otherwise the
        // step stays Selecting and DragTo draws a band.
        if (m_ctx.LineSelect()) {
            m_ctx.SubInputPress(kPolylineInput, flags, client, kSelectionLineMode, 0, nullptr);
            m_ctx.NoteSelectionLine();
        }
        return;
    }
    m_step = Step::Handle;
    HandleTransform& t = m_transform;
    // A fresh transform, so that nothing of the previous drag carries over. The quad is then laid
    // on the untouched frame through the still unchanged matrix.
    t = HandleTransform();
    t.frame = NormalisedBand(POINT{m_ctx.SelectionRect().left, m_ctx.SelectionRect().top},
                             POINT{m_ctx.SelectionRect().right, m_ctx.SelectionRect().bottom});
    t.quad.SetFromRect(t.frame, t.matrix);
    t.rotationCentre = m_ctx.RotationCentre();
    // Comes last, when the frame, quad and rotation centre of the transform are already set.
    if (TextFrame()) BeginTextFrameDrag();
}

// Drawing is by XOR, so a second call with the same offset erases the first. The offset applies to
// the frame only; the outline preview is drawn wherever MoveOutlinePreview last put it.
void CPickTool::XorMovedFrame(POINT offset) {
    const RECT r = m_ctx.SelectionRect();
    m_ctx.XorFrame(POINT{r.left + offset.x, r.top + offset.y}, POINT{r.right + offset.x, r.bottom + offset.y});
    m_ctx.XorOutlinePreview();
}

void CPickTool::RightDragTo(UINT flags, POINT client) {
    Drag& t = m_drag;
    if (m_ctx.SelectionCount() <= 0 || m_handle) return;
    // The threshold holds only until the drag is shown. After that a move back close to the anchor
    // still counts, so the selection can be returned to its place.
    if (!t.shown && m_ctx.IsTinyDrag(t.anchorClient, client)) return;
    m_rightMoved = true;
    POINT window = client;
    POINT design = m_ctx.ToDesign(flags, client);
    // Snaps as handle 1, the move handle, although m_handle stays 0 during a right drag.
    m_ctx.SnapHandle(1, window, design, m_ctx.SelectionRect(), t.anchorDesign);
    // The first real move has nothing to erase. Later ones must erase at the previous offset
    // before the view scrolls and before previousDesign is overwritten, or a stale frame stays
    // behind.
    if (!t.shown) m_ctx.BeginOutlinePreview();
    else XorMovedFrame(POINT{t.previousDesign.x - t.anchorDesign.x, t.previousDesign.y - t.anchorDesign.y});
    t.shown = true;
    const SIZE scrolled = m_ctx.AutoScroll(window);
    // The client anchor follows the content when the view scrolls: a scroll of 10 moves an anchor
    // at 200 to 190. The design anchor needs no change, as scrolling does not alter design
    // coordinates.
    t.anchorClient.x -= scrolled.cx;
    t.anchorClient.y -= scrolled.cy;
    // The offset is always the total from the anchor, not a step from the last move. With the
    // anchor at 100, pointers at 130 and then 150 give 30 and then 50, so no error builds up.
    const POINT offset = {design.x - t.anchorDesign.x, design.y - t.anchorDesign.y};
    const RECT r = m_ctx.SelectionRect();
    m_ctx.XorFrame(POINT{r.left + offset.x, r.top + offset.y}, POINT{r.right + offset.x, r.bottom + offset.y});
    m_ctx.MoveOutlinePreview(offset);
    m_ctx.XorOutlinePreview();
    t.previousClient = window;
    t.previousDesign = t.currentDesign = design;
}

void CPickTool::DragTo(UINT flags, POINT client) {
    if (m_ctx.SelectionLineOpen()) {
        m_ctx.SubInputMove(kPolylineInput, flags, client, kSelectionLineMode, 0, nullptr);
        return;
    }
    if (!m_ctx.HasCapture()) return;
    Drag& t = m_drag;
    const bool left = (t.flags & MK_LBUTTON) != 0;
    // The left button wins if both were down at the press.
    const bool right = !left && (t.flags & MK_RBUTTON) != 0;
    if (right) {
        RightDragTo(flags, client);
        return;
    }
    if (!left) return;
    if (m_handle) {
        DragHandle(flags, client);
        return;
    }
    // The rubber band.
    if (!t.shown && m_ctx.IsTinyDrag(t.anchorClient, client)) return;
    // The old band is erased with the very points it was drawn with, so this must come before the
    // scroll shifts the anchor.
    if (t.shown) m_ctx.XorWindowFrame(t.anchorClient, t.previousClient);
    const SIZE scrolled = m_ctx.AutoScroll(client);
    t.anchorClient.x -= scrolled.cx;
    t.anchorClient.y -= scrolled.cy;
    m_ctx.XorWindowFrame(t.anchorClient, client);
    t.shown = true;
    t.previousClient = client;
    t.previousDesign = t.currentDesign = m_ctx.ToDesign(flags, client);
}

void CPickTool::EndDrag(UINT flags, POINT client) {
    if (m_ctx.SelectionLineOpen()) {
        m_ctx.SubInputRelease(kPolylineInput, flags, client, kSelectionLineMode);
        return;
    }
    // A release with no drag behind it ends here, such as the one after a double click, which
    // OnDoubleClick handles without taking the capture.
    if (!m_ctx.HasCapture() || !(m_drag.flags & MK_LBUTTON)) return;
    m_ctx.ReleaseCapture();
    const Drag& t = m_drag;
    // A handle that was pressed but never moved falls in here too, so a click on a handle still
    // selects what lies under it.
    if (m_handle == 0 || !t.shown) {
        if (m_handle == 0 && t.shown) m_ctx.XorWindowFrame(t.anchorClient, t.previousClient);
        // A release far from the anchor with no move in between is not a click: it selects by
        // rectangle although no band was ever drawn.
        const bool click = !t.shown && m_ctx.IsTinyDrag(t.anchorClient, client);
        const int mode = SelectionModeOf(flags, click);
        // The click is judged at the point of the press, so a slight slip before the release does
        // not change what is hit.
        if (click) m_ctx.SelectAt(t.anchorDesign, mode);
        else m_ctx.SelectInRect(NormalisedBand(t.anchorDesign, m_ctx.ToDesign(flags, client)), mode);
    } else {
        EndHandleDrag(flags);
    }
    // Must follow all use of t, which refers to the m_drag cleared here.
    Reset();
    SetCentreScale(false);
    m_ctx.ShowSelectionState();
}

// ---------------------------------------------------------------- right button

void CPickTool::BeginRightDrag(UINT flags, POINT client) {
    if (m_ctx.SelectionLineOpen()) return;
    // A right press during a left drag is ignored, so the running drag keeps its flags and anchor.
    if (m_ctx.HasCapture() || m_ctx.SelectionCount() <= 0) return;
    m_ctx.Capture();
    StartDrag(flags, client, Step::RightDrag);
    m_handle = 0;
    m_rightMoved = false;
    m_ctx.DropOutlinePreview();
}

int CPickTool::EndRightDrag(UINT flags, POINT client) {
    if (m_ctx.SelectionLineOpen()) {
        // With the capture held, the right release finishes the line and selects with it; without
        // it, the line is dropped and nothing is selected.
        if (m_ctx.HasCapture()) {
            m_ctx.SubInputRightRelease(kPolylineInput, flags, client, kSelectionLineMode, nullptr);
            m_ctx.KeepContextMenuAway();
            EndSelectionLine(SelectionModeOf(flags, false), true);
        } else {
            m_ctx.Capture();
            EndSelectionLine(0, false);
        }
        return 1;
    }
    if (!m_ctx.HasCapture() || m_ctx.SelectionCount() <= 0) return 0;
    const Drag& t = m_drag;
    // The capture belongs to a drag begun with the left button. The right release is swallowed so
    // that no menu opens, and the drag goes on.
    if ((t.flags & (MK_LBUTTON | MK_RBUTTON)) != MK_RBUTTON) {
        m_ctx.KeepContextMenuAway();
        return 1;
    }
    m_ctx.ReleaseCapture();
    // Drawn once more at the last offset to erase the frame, before the preview is dropped and the
    // menu covers the view.
    if (t.shown) XorMovedFrame(POINT{t.previousDesign.x - t.anchorDesign.x, t.previousDesign.y - t.anchorDesign.y});
    m_ctx.DropOutlinePreview();
    int consumed = 0;
    // A right click that never passed the drag threshold returns 0, which leaves the release to
    // the caller.
    if (m_rightMoved) {
        m_ctx.KeepContextMenuAway();
        // Nothing has been moved so far; the menu gets the design point of the press and the
        // client point of the release.
        m_ctx.ShowDropMenu(t.anchorDesign, client);
        consumed = 1;
    }
    Reset();
    return consumed;
}

// ---------------------------------------------------------------- keys

void CPickTool::IdleKeyDown(UINT key, UINT repeat, UINT flags) {
    if (m_ctx.SelectionLineOpen()) {
        const int result = m_ctx.SubInputKeyDown(kPolylineInput, key, repeat, flags, kSelectionLineMode, nullptr);
        // Result 2 completes the line and selects with it. Result 1, or an input that has closed
        // by itself, drops the line without selecting.
        if (result == 2) EndSelectionLine(SelectionModeOfKeys(), true);
        else if (result == 1 || !m_ctx.SubInputOpen(kPolylineInput)) EndSelectionLine(0, false);
        return;
    }
    if (m_ctx.HasCapture()) {
        // During a drag every key goes to the handle code, so none of the selection keys below can
        // act on objects being dragged.
        HandleKeyDown(key);
        return;
    }
    if (m_ctx.ToolSubState() != 0 || m_handle) return;
    const bool shift = PickKeyHeld(VK_SHIFT);
    const int count = m_ctx.SelectionCount();
    switch (key) {
    case VK_TAB:
        // Set first and taken back to 0 in the last branch, as Tab does nothing with several
        // objects selected. With one it steps on, or back with Shift; with none it takes the
        // first, or the last with Shift.
        m_ctx.SetKeyResult(kKeyTab);
        if (count == 1) m_ctx.SelectNext(!shift, CapsLockOn());
        else if (count == 0 && shift) m_ctx.SelectLast(CapsLockOn());
        else if (count == 0) m_ctx.SelectFirst(CapsLockOn());
        else m_ctx.SetKeyResult(0);
        return;
    case VK_ESCAPE:
        if (count <= 0) return;
        m_ctx.SetKeyResult(kKeyCleared);
        m_ctx.ClearSelection();
        // The bar and the panes show what is left: no selection.
        m_ctx.ShowSelectionState();
        return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        // Arrows without Shift are left alone here and set no key result.
        if (count <= 0 || !shift) return;
        const bool forward = key == VK_RIGHT || key == VK_DOWN;
        const bool vertical = key == VK_UP || key == VK_DOWN;
        m_ctx.SetKeyResult(forward ? kKeyStepForward : kKeyStepBack);
        // Shift+Up, for example, steps by -1 with vertical true and key result 29; Shift+Right
        // steps by 1 with vertical false and result 30.
        m_ctx.StepSelection(forward ? 1 : -1, CapsLockOn(), vertical);
        return;
    }
    case VK_DELETE:
        // With nothing selected the key is offered to the guide lines. Otherwise the result is
        // reported only when DeleteSelection says that it deleted something.
        if (count <= 0) {
            m_ctx.GuideLineKeyDown(key, repeat, flags);
        } else if (m_ctx.DeleteSelection()) {
            m_ctx.SetKeyResult(kKeyDeleted);
        }
        return;
    case kKeyC:
        // Only the letter key: the numeric pad's 3 sends 99, the code of a
        // lower-case c, and must not move the centre.
        if (count <= 0 || m_ctx.FrameMode() != 1) return;
        m_ctx.SetKeyResult(kKeyCentreReset);
        m_ctx.ResetRotationCentre();
        return;
    default: return;
    }
}

void CPickTool::IdleKeyUp(UINT key, UINT repeat, UINT flags) {
    if (m_ctx.SelectionLineOpen()) {
        m_ctx.SubInputKeyUp(kPolylineInput, key, repeat, flags, kSelectionLineMode, nullptr);
        return;
    }
    // Outside a drag the release of a key has no effect; the idle keys act when pressed.
    if (m_ctx.HasCapture()) HandleKeyUp(key);
}

// ---------------------------------------------------------------- registration

void RegisterPickTool() {
    // The table receives a factory, not a tool: each call makes a new CPickTool bound to the given
    // context and owned by the caller.
    RegisterToolClass(toolid::kPick,
                      [](CToolContext& context) -> std::unique_ptr<CTool> { return std::make_unique<CPickTool>(context); });
}
