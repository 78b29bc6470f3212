// The stitch-editing tool 33 (see stitchedittool.h).
#include "view/tools/editing/stitchedittool.h"

#include <algorithm>

#include "foundation/hittest.h"
#include "foundation/settings.h"
#include "objects/curves/polyline.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "stitch/needlepoint.h"
#include "view/stitchcursor/stitchcursor.h"
#include "view/toolids.h"
#include "view/tools/placement/motifline.h"
#include "view/tooltable.h"

namespace {

constexpr int kStitchEditInputMode = 6;  // the polyline input selects needle points
constexpr int kStitchEditPolyline = 16;  // the polyline input's sub-state
// The polyline input returns this from a right release or a key press; the points in the polygon
// are then marked, provided the input is still open.
constexpr int kPolygonDone = 2;

constexpr int kStateStitchMotifLine = 10025;
constexpr int kStateStitchCopy = 10026;
constexpr int kStateStitchMove = 10027;
constexpr int kStateStitchRotate = 10028;
constexpr int kStateStitchMirrorLast = 10031;

constexpr int kStitchKeyCopyCursor = 3;
constexpr int kStitchKeyRotateOption = 5;
constexpr int kStitchKeyClearMarks = 6;
constexpr int kStitchKeyDelete = 10;
constexpr int kStitchKeyBackspace = 11;
constexpr int kStitchKeyCancelDrag = 22;

constexpr int kCursorPlain = 182;
constexpr int kCursorStitch = 228;
constexpr int kCursorJump = 229;

// The six transform sub-states must stay consecutive, because membership is a range test: 10026 to
// 10031 pass, 10029 and 10030 included, while 10025, the motif line, fails and gets its own branch
// in the dispatchers.
bool IsStitchTransformState(int state) { return state >= kStateStitchCopy && state <= kStateStitchMirrorLast; }

// The cursor of a sub-state, and its copy variant while Ctrl is held.
int StitchStateCursor(int state) {
    // 0 means the sub-state has no cursor of its own, and ShowCursorFor then picks one by what
    // lies under the pointer.
    switch (state) {
    case kStateStitchMotifLine: return 187;
    case kStateStitchCopy: return 233;
    case kStateStitchMove: return 234;
    case kStateStitchRotate: return 235;
    case 10029: return 237;
    case 10030: return 239;
    case 10031: return 241;
    default: return 0;
    }
}

int StitchStateCopyCursor(int state) {
    // The copy sub-state 10026 has no entry, since copying is already its plain meaning;
    // TransformKeyDown asks only from 10027 upwards.
    switch (state) {
    case kStateStitchMove: return 282;
    case kStateStitchRotate: return 236;
    case 10029: return 238;
    case 10030: return 240;
    case 10031: return 242;
    default: return 0;
    }
}

// GetKeyState sets the high bit while a key is down, which makes the returned SHORT negative. Key
// handlers need this because they get no MK_ flags as the mouse handlers do.
bool StitchEditKeyHeld(int vk) { return GetKeyState(vk) < 0; }

// Selection mode of a rectangle or polygon: Shift adds, Ctrl toggles.
int StitchPickMode(bool shift, bool ctrl) { return shift ? 1 : ctrl ? 2 : 0; }

POINT StitchOffset(POINT from, POINT to) { return POINT{to.x - from.x, to.y - from.y}; }

std::unique_ptr<CTool> MakeStitchEditTool(CToolContext& context) { return std::make_unique<CStitchEditTool>(context); }

}  // namespace

void RegisterStitchEditTool() { RegisterToolClass(toolid::kStitchEdit, MakeStitchEditTool); }

CStitchEditTool::CStitchEditTool(CToolContext& context) : CTool(context) {}

// Defined here, where motifline.h is included, so that the motif line tool is a complete type when
// its owner deletes it.
CStitchEditTool::~CStitchEditTool() = default;

// Built on first use and then kept, so that the press, moves and release of one line reach the
// same object and find its state.
CMotifLineTool& CStitchEditTool::MotifLine() {
    if (!m_motifLine) m_motifLine = std::make_unique<CMotifLineTool>(m_ctx);
    return *m_motifLine;
}

// ---------------------------------------------------------------- dispatch

int CStitchEditTool::SetCursor() {
    // The hit kind under the pointer: 1 a stitch, 2 a jump.
    const POINT design = m_ctx.ToDesign(0, m_ctx.PointerClient());
    HitTestInfo hit;
    m_ctx.PrepareHit(hit);
    return ShowCursorFor(m_ctx.StitchCursor().HitTestStitchKind(design.x, design.y, hit));
}

int CStitchEditTool::ShowCursorFor(int hitKind) {
    // The sub-state's cursor wins over the hit kind, but only if ShowCursor accepts it; otherwise
    // the hit decides. In 10027 cursor 234 is tried over a stitch too, while in the plain state a
    // stitch (1) gives 228, a jump (2) 229 and anything else 182.
    if (const int id = StitchStateCursor(m_ctx.ToolSubState()); id && m_ctx.ShowCursor(id)) return 1;
    return m_ctx.ShowCursor(hitKind == 1 ? kCursorStitch : hitKind == 2 ? kCursorJump : kCursorPlain);
}

// The sub-state is read afresh on each event and splits the work three ways: the motif line tool,
// the view's modify mode, or the point editing in the Point methods below. The other handlers
// follow the same split.
void CStitchEditTool::OnPress(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (state == kStateStitchMotifLine) MotifLine().OnPress(flags, client);
    else if (IsStitchTransformState(state)) m_ctx.ModifyModePress(flags, client);
    else PointPress(flags, client);
}

void CStitchEditTool::OnRelease(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    // The transform sub-states work by presses and moves, so a release does nothing in them.
    if (state == kStateStitchMotifLine) MotifLine().OnRelease(flags, client);
    else if (!IsStitchTransformState(state)) PointRelease(flags, client);
}

void CStitchEditTool::OnMove(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (state == kStateStitchMotifLine) MotifLine().OnMove(flags, client);
    else if (IsStitchTransformState(state)) m_ctx.ModifyModeMove(flags, client);
    else PointMove(flags, client);
}

void CStitchEditTool::OnRightPress(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (state == kStateStitchMotifLine) MotifLine().OnRightPress(flags, client);
    else if (!IsStitchTransformState(state)) PointRightPress(flags, client);
}

// Returns 1 in the armed sub-states. In the plain state the answer is read back from the context,
// so PointRightRelease must run first: it is what may ask for the menu to be kept away.
int CStitchEditTool::OnRightRelease(UINT flags, POINT client) {
    const int state = m_ctx.ToolSubState();
    if (IsStitchTransformState(state)) {
        m_ctx.KeepContextMenuAway();
        return 1;
    }
    if (state == kStateStitchMotifLine) {
        MotifLine().OnRightRelease(flags, client);
        return 1;
    }
    PointRightRelease(flags, client);
    return m_ctx.ContextMenuKeptAway() ? 1 : 0;
}

void CStitchEditTool::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const int state = m_ctx.ToolSubState();
    if (state == kStateStitchMotifLine) MotifLine().OnKeyDown(key, repeat, flags);
    else if (IsStitchTransformState(state)) TransformKeyDown(key);
    else PointKeyDown(key);
}

void CStitchEditTool::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    const int state = m_ctx.ToolSubState();
    // The plain state has no key-up action; its keys act when they go down.
    if (state == kStateStitchMotifLine) MotifLine().OnKeyUp(key, repeat, flags);
    else if (IsStitchTransformState(state)) TransformKeyUp(key);
}

void CStitchEditTool::Cancel() {
    // A drag cut short by a change of tool leaves nothing on the screen.
    if (m_step != Step::Idle && m_ctx.HasCapture()) CancelDrag();
    else Reset();
}

void CStitchEditTool::TransformKeyDown(UINT key) {
    const int state = m_ctx.ToolSubState();
    const bool marked = m_ctx.StitchCursor().GetRangeCount() > 0;
    const bool based = m_ctx.ModifyModeBased();
    // Ctrl and Shift count only when the modify mode is based and points are marked, whereas
    // Escape below needs just the marked points. The lower bound on the state leaves out 10026,
    // which has no copy cursor.
    if (key == VK_CONTROL && based && marked && state >= kStateStitchMove) {
        m_ctx.SetKeyResult(kStitchKeyCopyCursor);
        m_ctx.ShowCursor(StitchStateCopyCursor(state));
    } else if (key == VK_SHIFT && based && marked && state == kStateStitchRotate) {
        m_ctx.SetKeyResult(kStitchKeyRotateOption);
        m_ctx.InvertSnap45();
    } else if (key == VK_ESCAPE && marked) {
        m_ctx.CancelModifyMode();
        m_ctx.SetKeyResult(kStitchKeyCancelDrag);
    }
}

void CStitchEditTool::TransformKeyUp(UINT key) {
    // Undoes the cursor change of the Ctrl press, for example from 282 back to 234 in sub-state
    // 10027.
    if (key == VK_CONTROL && m_ctx.ModifyModeBased() && m_ctx.StitchCursor().GetRangeCount() > 0)
        m_ctx.ShowCursor(StitchStateCursor(m_ctx.ToolSubState()));
}

// ---------------------------------------------------------------- sub-state 0

void CStitchEditTool::Reset() {
    // Clears the drag's state but draws nothing. Whatever is inverted on the screen must be erased
    // before this, since the flags and the line point needed for erasing are lost here. The
    // anchors may stay, as PointPress sets them again for each new drag.
    m_step = Step::Idle;
    m_shown = false;
    m_linesShown = false;
    m_previewBuilt = false;
    m_linePoint = POINT{0, 0};
}

// The two rubber lines from the dragged point's place to its neighbours.
void CStitchEditTool::XorNeighbourLines(POINT at) {
    CStitchCursor& cursor = m_ctx.StitchCursor();
    // The first or last point may lack a neighbour, and then one line is left out. Calling again
    // with the same place erases the lines, but only while the cursor still gives the same
    // neighbours.
    const NeedlePoint* prev = cursor.GetPreviousPoint();
    const NeedlePoint* next = cursor.GetNextPoint();
    if (prev) m_ctx.XorLine(at, POINT{prev->x, prev->y});
    if (next) m_ctx.XorLine(at, POINT{next->x, next->y});
}

void CStitchEditTool::PointPress(UINT flags, POINT client) {
    const bool polygonSelect = m_ctx.PolygonSelect();
    // While a polygon is open it takes every press, so no drag starts and the marks are left alone
    // until it is finished.
    if (polygonSelect && m_ctx.SubInputOpen(kStitchEditPolyline)) {
        m_ctx.SubInputPress(kStitchEditPolyline, flags, client, kStitchEditInputMode, -1, nullptr);
        return;
    }
    CStitchCursor& cursor = m_ctx.StitchCursor();
    // Without the capture this press starts a new drag. If the capture is already held, the
    // anchors and the step of the drag under way are kept.
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        Reset();
        m_anchorClient = m_previousClient = client;
        m_anchorDesign = m_previousDesign = m_ctx.ToDesign(flags, client);
        // The old anchor goes first, so that HasRangeAnchor below answers for this press alone: a
        // point hit gives Point, an empty place gives Band.
        cursor.ClearRangeAnchor();
        cursor.StoreSnapshot();
        ObjectCriteria* filter = m_ctx.StitchPickFilter(true);
        HitTestInfo hit;
        m_ctx.PrepareHit(hit);
        const POINT design = m_ctx.ToDesign(flags, client);
        cursor.SetRangeAnchorAt(design.x, design.y, filter, hit);
        m_step = cursor.HasRangeAnchor() ? Step::Point : Step::Band;
    }
    if (m_step != Step::Band) {
        // Shift is tested first and wins when both keys are held. These click modes are not those
        // of StitchPickMode: Shift is 3 here and 1 there.
        const int mode = (flags & MK_SHIFT) ? 3 : (flags & MK_CONTROL) ? 2 : 0;
        cursor.ClickRange(mode, m_ctx.StitchPickFilter(false));
        // The click may leave no point marked, so the count decides what a drag will move: the
        // marked range, or just the point under the press.
        m_step = cursor.GetRangeCount() > 0 ? Step::Marked : Step::Point;
        m_ctx.UpdateStitchInfo();
    } else if (polygonSelect) {
        // With polygon selection on, a press on an empty place sets the first corner instead of
        // starting a rubber band.
        m_ctx.SubInputPress(kStitchEditPolyline, flags, client, kStitchEditInputMode, -1, nullptr);
    }
}

void CStitchEditTool::PointMove(UINT flags, POINT client) {
    if (m_ctx.PolygonSelect() && m_ctx.SubInputOpen(kStitchEditPolyline)) {
        m_ctx.SubInputMove(kStitchEditPolyline, flags, client, kStitchEditInputMode, -1, nullptr);
        return;
    }
    if (!m_ctx.HasCapture() || !(flags & MK_LBUTTON)) return;
    POINT window = client;
    // The threshold applies only until something is drawn; after that the drag may come back close
    // to its start and is still followed.
    if (!m_shown && m_ctx.IsTinyDrag(m_anchorClient, window)) return;
    POINT design = m_ctx.ToDesign(flags, client);
    if (m_step == Step::Point) {
        // Later moves erase the lines at their last place. The first has nothing to erase, but
        // must fetch the neighbours before XorNeighbourLines reads them.
        if (m_linesShown) XorNeighbourLines(m_linePoint);
        else m_ctx.StitchCursor().UpdateNeighbourPoints();
        POINT snapped = design;
        if (m_ctx.FindNodeSnap(flags, client, snapped)) {
            // The snapped place replaces both the design and the window point, so the lines, the
            // scrolling and the remembered position agree.
            design = snapped;
            window = m_ctx.ToClient(snapped);
        }
        m_ctx.AutoScroll(window);
        XorNeighbourLines(design);
        m_linePoint = design;
        m_linesShown = true;
    } else if (m_step == Step::Marked) {
        // The first move builds the preview once; each later one erases the range at the offset it
        // was last drawn with.
        if (m_shown) {
            m_ctx.XorMarkedRange(StitchOffset(m_anchorDesign, m_previousDesign));
        } else if (!m_previewBuilt) {
            m_ctx.BeginRangePreview();
            m_previewBuilt = true;
        }
        m_ctx.AutoScroll(client);
        // Measured from the press and not from the last move, so steps do not add up errors: a
        // press at (100, 50) and a pointer at (130, 45) give (30, -5).
        const POINT offset = StitchOffset(m_anchorDesign, design);
        m_ctx.MoveOutlinePreview(offset);
        m_ctx.XorMarkedRange(offset);
    } else {
        if (m_shown) m_ctx.XorWindowBand(m_anchorClient, m_previousClient);
        m_ctx.AutoScroll(client);
        m_ctx.XorWindowBand(m_anchorClient, window);
    }
    m_shown = true;
    // The next move, the release or a cancel erases by drawing again with these values, so they
    // must be exactly what was drawn last.
    m_previousClient = window;
    m_previousDesign = design;
}

void CStitchEditTool::PointRelease(UINT flags, POINT client) {
    if (m_ctx.PolygonSelect() && m_ctx.SubInputOpen(kStitchEditPolyline)) {
        m_ctx.SubInputRelease(kStitchEditPolyline, flags, client, kStitchEditInputMode);
        return;
    }
    if (!m_ctx.HasCapture()) return;
    m_ctx.ReleaseCapture();
    CStitchCursor& cursor = m_ctx.StitchCursor();
    if (m_step == Step::Band || m_step == Step::Idle) {
        if (m_shown) m_ctx.XorWindowBand(m_anchorClient, m_previousClient);
        // A band dragged back to its start picks nothing and leaves the marks as they are.
        if (m_shown && !m_ctx.IsTinyDrag(m_anchorClient, client)) {
            const int mode = StitchPickMode((flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0);
            ObjectCriteria* filter = m_ctx.StitchPickFilter(true);
            const POINT end = m_ctx.ToDesign(flags, client);
            const POINT a = m_anchorDesign;
            if (client.x < m_anchorClient.x && g_bRectPickRightToLeftMode) {
                // Dragged from right to left: what meets the rectangle counts.
                const POINT corners[4] = {{a.x, a.y}, {end.x, a.y}, {end.x, end.y}, {a.x, end.y}};
                CPolyLine polygon(corners, 4);
                HitTestInfo hit;
                cursor.PickInPolygon(polygon, hit, mode, filter);
            } else {
                // The drag may run in any direction, so the edges are sorted: from (200, 80) to
                // (150, 120) the rectangle is left 150, top 80, right 200, bottom 120.
                const RECT r = {std::min(a.x, end.x), std::min(a.y, end.y), std::max(a.x, end.x), std::max(a.y, end.y)};
                cursor.PickInRect(r, mode, filter);
            }
        }
        Reset();
        return;
    }
    // The inverted drawing goes before the points move, while the cursor still holds the
    // neighbours and range it was drawn from.
    if (m_shown) {
        if (m_step == Step::Marked) {
            m_ctx.XorMarkedRange(StitchOffset(m_anchorDesign, m_previousDesign));
            m_ctx.DropOutlinePreview();
        } else if (m_linesShown) {
            XorNeighbourLines(m_linePoint);
        }
    }
    const bool moved = m_shown;
    // The points go where a point typed or snapped at the release says,
    // else where the drag left them.
    CToolContext::PressedPoint pressed;
    const int dialog = m_ctx.PressPoint(flags, client, nullptr, pressed);
    POINT end = m_linesShown ? m_linePoint : m_previousDesign;
    if (pressed.snapped) {
        end = pressed.design;
        m_ctx.ConsumeSnap();
    }
    // A plain click moves nothing, it has only marked. A result of 1 from PressPoint counts as a
    // move even when the pointer stayed in place.
    if (moved || dialog == 1) {
        // The point under the press is the one moved (the cursor stands on it).
        if (m_step != Step::Marked) cursor.UpdateNeighbourPoints();
        cursor.MoveRange(m_anchorDesign, end, 1);
    }
    Reset();
}

void CStitchEditTool::PointRightPress(UINT flags, POINT client) {
    if (m_ctx.SubInputOpen(kStitchEditPolyline)) return;
    CStitchCursor& cursor = m_ctx.StitchCursor();
    // Ctrl or marked points reserve the right button for the context menu, which PointRightRelease
    // offers under the same two conditions; otherwise the press inserts a point.
    if ((flags & MK_LBUTTON) || (flags & MK_CONTROL) || cursor.GetRangeCount() > 0) return;
    CToolContext::PressedPoint pressed;
    // A negative result ends the press before the stitches are touched.
    if (m_ctx.PressPoint(flags, client, nullptr, pressed, CToolContext::kPressCancelEnds) < 0) return;
    cursor.InsertPointAt(pressed.design.x, pressed.design.y, 1, cursor.m_nInsertMode);
    if (pressed.snapped) m_ctx.ConsumeSnap();
    m_ctx.KeepContextMenuAway();
}

void CStitchEditTool::PointRightRelease(UINT flags, POINT client) {
    if (m_ctx.SubInputOpen(kStitchEditPolyline)) {
        const int result = m_ctx.SubInputRightRelease(kStitchEditPolyline, flags, client, kStitchEditInputMode, nullptr);
        if (result == kPolygonDone && m_ctx.SubInputOpen(kStitchEditPolyline))
            m_ctx.MarkStitchesInPolygon(StitchPickMode((flags & MK_SHIFT) != 0, (flags & MK_CONTROL) != 0));
        m_ctx.KeepContextMenuAway();
        return;
    }
    // The context menu comes only with marked points or with Ctrl.
    const bool offerMenu = (flags & MK_CONTROL) || m_ctx.StitchCursor().GetRangeCount() > 0;
    // Even with marks or Ctrl the menu is held back while the left button is down or a drag has
    // the capture.
    if ((flags & MK_LBUTTON) || m_ctx.HasCapture() || !offerMenu) m_ctx.KeepContextMenuAway();
}

void CStitchEditTool::PointKeyDown(UINT key) {
    // An open polygon gets the keys first, so Delete or Escape typed during its input does not
    // delete stitches or clear the marks here.
    if (m_ctx.SubInputOpen(kStitchEditPolyline)) {
        const int result = m_ctx.SubInputKeyDown(kStitchEditPolyline, key, 0, 0, kStitchEditInputMode, nullptr);
        if (result == kPolygonDone && m_ctx.SubInputOpen(kStitchEditPolyline))
            m_ctx.MarkStitchesInPolygon(StitchPickMode(StitchEditKeyHeld(VK_SHIFT), StitchEditKeyHeld(VK_CONTROL)));
        return;
    }
    switch (key) {
    case VK_DELETE:
    case VK_BACK:
        m_ctx.SetKeyResult(key == VK_DELETE ? kStitchKeyDelete : kStitchKeyBackspace);
        m_ctx.DeleteStitches(key == VK_DELETE);
        break;
    case VK_ESCAPE:
        // Escape works in two stages: during a drag it ends the drag and keeps the marks, and only
        // without one does it clear them.
        if (m_ctx.HasCapture()) {
            CancelDrag();
        } else {
            m_ctx.SetKeyResult(kStitchKeyClearMarks);
            m_ctx.StitchCursor().ClearRange();
        }
        break;
    default: break;
    }
}

// Dragging only draws; the stitches change in PointRelease through MoveRange. Cancelling therefore
// has to erase what the current step drew and drop the preview, with nothing to put back.
void CStitchEditTool::CancelDrag() {
    if (!m_ctx.HasCapture()) return;
    m_ctx.ReleaseCapture();
    if (m_shown) {
        if (m_step == Step::Marked) {
            m_ctx.XorMarkedRange(StitchOffset(m_anchorDesign, m_previousDesign));
            m_ctx.DropOutlinePreview();
        } else if (m_step == Step::Point) {
            if (m_linesShown) XorNeighbourLines(m_linePoint);
        } else {
            m_ctx.XorWindowBand(m_anchorClient, m_previousClient);
        }
    } else if (m_previewBuilt) {
        m_ctx.DropOutlinePreview();
    }
    // Comes last, because the erasing above depends on the step and the remembered positions.
    Reset();
}
