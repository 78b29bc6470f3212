// Line and point input: the line tool 36 and the point tool 37, and the
// same inputs where a line or point becomes a guide of the stitch object
// being punched (modes 2-4) or the reference line of a new motif (modes 5
// and 6). A line is made by press, release, press, release; a point by one
// click.
#include "view/tools/input/linetools.h"

#include <memory>

#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "platform/win/winmsg.h"
#include "shell/mainframeshared.h"
#include "stitchobjects/shapes/crossshape.h"
#include "view/drawcontext.h"
#include "view/toolids.h"
#include "view/tools/input/nodeinput.h"
#include "view/tooltable.h"

namespace {

// These are the codes handed to SetKeyResult, not virtual keys: the Enter key itself is VK_RETURN,
// which is also 13, so the two sets of numbers must not be mixed.
constexpr int kKeyEsc = 13;
constexpr int kKeyEnter = 14;
constexpr int kKeySnap45 = 20;

constexpr int kCursorLine = 183;
constexpr int kCursorPoint = 184;

// A range test on the enum: it holds for 2, 3 and 4 and relies on these values staying next to
// each other, with no other mode between them.
bool IsGuideMode(int mode) {
    return mode >= CLinePointTool::kModeStitchInput && mode <= CLinePointTool::kModeGuideInput;
}
bool IsMotifMode(int mode) {
    return mode >= CLinePointTool::kModeMotifOfSelection && mode <= CLinePointTool::kModeMotifOfRange;
}

// Colour and palette index of a new line or point for the mode.
void ColourForMode(CObject* obj, int mode, CDrawingDoc* doc) {
    // Stays 0 if GetCurrentColorIndex leaves it alone. The index goes with the colour in every
    // mode, also where the colour is not the current thread's.
    int index = 0;
    GetCurrentColorIndex(index);
    COLORREF colour = 0;
    if (IsGuideMode(mode)) {
        // Modes 2 to 4 end here, so a guide looks the same whatever thread colour is current.
        colour = m_StitchObjOutlineCol;
    } else if (IsMotifMode(mode)) {
        // The inverse of the design window's own colour, so the reference line stands out from it.
        // Without a document the inverse of 0 is taken.
        colour = InvertColor(doc ? static_cast<COLORREF>(doc->m_header.m_window.color) : 0);
    } else if (!GetCurrentThreadColor(colour)) {
        return;  // no current colour: the object keeps its own
    }
    SetObjectColor(obj, colour, index);
}

}  // namespace

// An object still under input belongs to the tool and goes with it. Nothing is erased from the
// window here; Cancel does that.
CLinePointTool::~CLinePointTool() {
    delete m_line;
    delete m_point;
}

// Draws (or, drawn again, erases) the line's rubber band with its marks.
void CLinePointTool::XorLine(CLine* line) {
    // XOR drawing: the line must be drawn with the same geometry to disappear. Each change to a
    // shown line therefore stands between two calls, the first taking away the old picture and the
    // second showing the new one.
    if (line) m_ctx.DrawOverlay([line](DrawContext* dc) { line->DrawInput(dc, TRUE); });
}

void CLinePointTool::XorPoint(CPOINT* point) {
    if (point) m_ctx.DrawOverlay([point](DrawContext* dc) { point->DrawAllNodeMarks(dc); });
}

// Puts the input in the state it has after the first release and a move: released, with an open
// end. LineLButtonDown then takes its second-press branch and replaces the last node instead of
// adding one. The input must hold no line beforehand, since the old pointer is overwritten, not
// deleted.
void CLinePointTool::ResumeLine(CLine* line) {
    m_line = line;
    m_moved = false;
    m_rubber = true;
    m_released = true;
}

// Counterpart of LineFinish in the motif modes, which leaves m_line set. Returns null when there
// is no line.
CLine* CLinePointTool::TakeLine() {
    CLine* line = m_line;
    m_line = nullptr;
    m_rubber = false;
    m_released = false;
    return line;
}

void CLinePointTool::Cancel() {
    // With nothing under input the capture, the overlay and the window are left as they are.
    if (!m_line && !m_point) return;
    // The object may no longer be where it was drawn: a repaint takes it away.
    delete m_line;
    delete m_point;
    // Both pointers are cleared before the calls below, so a paint they bring about finds no
    // deleted object in PaintOverlay.
    m_line = nullptr;
    m_point = nullptr;
    m_moved = m_rubber = m_released = false;
    if (m_ctx.HasCapture()) m_ctx.ReleaseCapture();
    m_ctx.ShowOverlay(false);
    m_ctx.Refresh();
}

// A paint wipes out the inverted picture, so it is drawn again into the paint's own dc. Otherwise
// the next XorLine or XorPoint, meant to erase, would draw the old shape instead.
void CLinePointTool::PaintOverlay(CDC* dc) {
    if (!dc) return;
    if (CLine* line = m_line) m_ctx.DrawOverlay([line](DrawContext* ctx) { line->DrawInput(ctx, TRUE); }, dc);
    if (CPOINT* point = m_point) m_ctx.DrawOverlay([point](DrawContext* ctx) { point->DrawAllNodeMarks(ctx); }, dc);
}

// ---------------------------------------------------------------- line

int CLinePointTool::LineLButtonDown(UINT flags, int x, int y, int mode) {
    // Only the line's own tool asks this; the guide and motif modes start a line without it.
    if (mode == kModeOwnTool && !m_ctx.CanCreateObjects()) return kResultNone;
    const POINT client = {x, y};
    const POINT press = m_ctx.ToDesign(flags, client);
    // Counts the nodes a press has fixed, leaving out an open end. After the first press there is
    // 1 node and no open end, after a move 2 nodes with the last one open: both give 1, so the
    // reference is the first point either way.
    const int fixed = m_line ? m_line->m_nCount - (m_rubber ? 1 : 0) : 0;
    const POINT* reference = fixed > 0 ? &m_line->m_pt[fixed - 1] : nullptr;
    const POINT referencePoint = reference ? *reference : POINT{0, 0};
    // The first point of a line the press may start: what snapping finds
    // near the press counts too.
    const bool starts = !m_line && (mode == kModeAnyCapture || !m_ctx.HasCapture());
    CToolContext::PressedPoint pressed;
    const int dialog = m_ctx.PressPoint(flags, client, reference ? &referencePoint : nullptr, pressed,
                                        CToolContext::kPressCancelEnds | (starts ? CToolContext::kPressFindNear : 0u));
    // No state has been touched up to here, so a line under way continues exactly as it was.
    if (dialog < 0) return m_line ? kResultGoesOn : kResultNone;  // the dialog was cancelled: no point
    if (!m_line) {
        if (!starts) return kResultNone;
        if (!m_ctx.HasCapture()) m_ctx.Capture();
        m_released = false;
        const POINT first = pressed.design;
        // Guides are made with the cross-line role from the start; own-tool and motif lines get
        // the default constructor.
        m_line = IsGuideMode(mode) ? new CLine(CLine::kCrossLineRole) : new CLine();
        ColourForMode(m_line, mode, m_ctx.Document());
        // The line begins with one node. The second one appears with the first LineTrack to a
        // different place, or with the second press.
        m_line->AddPoint(first.x, first.y);
        m_line->SetNodeEditMode(1);
        XorLine(m_line);
        m_ctx.ShowOverlay(true);
        m_rubber = false;
        if (dialog == 1) {
            // The point came from the dialog: the next press fixes the end.
            if (m_ctx.HasCapture())
                m_released = true;
            else
                m_ctx.Capture();
        }
    } else if (m_released) {
        // The pointer was let go in between: this press only takes it back and fixes nothing. The
        // release, key and right-button handlers do the same.
        if (!m_ctx.HasCapture()) {
            m_ctx.Capture();
            return kResultGoesOn;
        }
        POINT p = pressed.design;
        // Ctrl snaps only an open second end, as there is no direction to snap before that node
        // exists.
        if ((flags & MK_CONTROL) && m_rubber && m_line->m_nCount == CLine::kMaxPoints) m_line->SnapPointTo45(&p);
        // A typed or snapped point can lie away from the pointer, so the open end is brought there
        // first. If this adds the second node, m_rubber becomes true and the code below sets that
        // node rather than adding a third.
        if (!Same(p, press)) LineTrack(p);
        XorLine(m_line);
        if (m_rubber)
            m_line->SetLastPoint(p.x, p.y);
        else
            m_line->AddPoint(p.x, p.y);
        XorLine(m_line);
        // The end is now fixed. LineFinish accepts the line only in this state, and LineMouseMove
        // stops moving it.
        m_rubber = false;
    }
    // Tells LineKeyUp that letting go of Ctrl must not pull the end back under the pointer.
    m_moved = true;
    m_ctx.HoldSnap();
    return kResultGoesOn;
}

// Both releases come here, told apart by m_released. The first one only sets it, even after a
// drag, and the end goes on following the pointer; the next one, after the press that fixed the
// end, finishes the line.
int CLinePointTool::LineLButtonUp(UINT, int, int, int mode, CObject* stitchObject) {
    if (!m_line) return kResultNone;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return kResultGoesOn;
    }
    if (m_released) return LineFinish(mode, stitchObject, 0);
    m_released = true;
    return kResultGoesOn;
}

int CLinePointTool::LineMouseMove(UINT flags, int x, int y, int) {
    m_ctx.HoldSnap();
    CLine* line = m_line;
    if (!line) return kResultNone;
    if (!m_ctx.HasCapture()) m_ctx.Capture();
    // Between the second press and its release both ends are fixed. Going on would make LineTrack
    // add a third node, because m_rubber is false.
    if (line->m_nCount == CLine::kMaxPoints && !m_rubber) return kResultGoesOn;
    m_ctx.AutoScroll({x, y});
    POINT p;
    POINT client;
    // A snapped point has priority; the plain pointer position is used only when there is none.
    if (!m_ctx.Snapped(p, client)) p = m_ctx.ToDesign(flags, {x, y});
    if ((flags & MK_CONTROL) && m_rubber && line->m_nCount == CLine::kMaxPoints) line->SnapPointTo45(&p);
    LineTrack(p);
    if (line->m_nCount == CLine::kMaxPoints) m_ctx.SetPromptAt(FormatSegmentPrompt(line->m_pt[0], line->m_pt[1]), line->m_pt[1]);
    return kResultGoesOn;
}

// Moves the open end, or creates it. From a line with the single node (100,100), tracking to
// (150,100) adds a second node and sets m_rubber; tracking on to (160,120) only changes that node,
// and the count stays 2.
void CLinePointTool::LineTrack(POINT design) {
    CLine* line = m_line;
    // A point equal to the last node changes nothing, so resting on the first point makes no line
    // of zero length.
    if (!line || line->m_nCount < 1 || Same(line->m_pt[line->m_nCount - 1], design)) return;
    XorLine(line);
    if (m_rubber)
        line->SetLastPoint(design.x, design.y);
    else
        line->AddPoint(design.x, design.y);
    XorLine(line);
    m_rubber = true;
}

int CLinePointTool::LineKeyDown(UINT key, int mode, CObject* stitchObject) {
    CLine* line = m_line;
    if (!line) return kResultNone;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return kResultGoesOn;
    }
    switch (key) {
    case VK_RETURN: m_ctx.SetKeyResult(kKeyEnter); return LineFinish(mode, stitchObject, 0);
    // Backspace ends the line just as Enter does but reports no key result.
    case VK_BACK: return LineFinish(mode, stitchObject, 0);
    case VK_ESCAPE: m_ctx.SetKeyResult(kKeyEsc); return LineFinish(mode, stitchObject, 1);
    case VK_CONTROL:
        if (m_rubber && line->m_nCount == CLine::kMaxPoints) {
            m_ctx.SetKeyResult(kKeySnap45);
            POINT end = line->m_pt[1];
            // Works on a copy of the end, since LineTrack has to erase the line at its old place
            // before the node changes.
            line->SnapEndTo45(&end);
            LineTrack(end);
            // Until a press sets m_moved again, releasing Ctrl undoes the snap.
            m_moved = false;
        }
        return kResultGoesOn;
    default: return kResultGoesOn;
    }
}

int CLinePointTool::LineKeyUp(UINT key, int) {
    CLine* line = m_line;
    if (!line) return kResultNone;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return kResultGoesOn;
    }
    // The end goes back under the pointer.
    if (key == VK_CONTROL && m_rubber && line->m_nCount == CLine::kMaxPoints && !m_moved) LineTrack(m_ctx.PointerDesign());
    return kResultGoesOn;
}

// Returns kResultNone when no line is under input, from which the tool's OnRightRelease tells that
// the click was not used.
int CLinePointTool::LineRButtonUp(UINT, int, int, int mode, CObject* stitchObject) {
    if (!m_line) return kResultNone;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return kResultGoesOn;
    }
    const int result = LineFinish(mode, stitchObject, 0);
    m_ctx.KeepContextMenuAway();
    return result;
}

int CLinePointTool::LineFinish(int mode, CObject* stitchObject, int cancel) {
    CLine* line = m_line;
    if (!line) return kResultNone;
    if (m_ctx.HasCapture()) m_ctx.ReleaseCapture();
    // Enter, Backspace or the right button can come while the end still follows the pointer. Such
    // a line counts as unfinished and is dropped or reported as ended, although cancel is 0.
    const bool ok = !cancel && line->m_nCount == CLine::kMaxPoints && !m_rubber;
    int result = ok ? kResultDone : kResultEnded;
    m_rubber = false;
    m_released = false;
    if (mode == kModeOwnTool) {
        // Erased before FinishInput and before any delete, while the line still draws as it does
        // on the screen.
        XorLine(line);
        line->FinishInput();
        // The input lets go of the line before InsertObject, so it is not painted as an overlay as
        // well or deleted by a later Cancel.
        m_line = nullptr;
        CObject* slot = line;
        if (!ok) {
            delete line;
            slot = nullptr;
        }
        // An unfinished line goes through here too, as a null object; the result is then what
        // InsertObject reports, not ok.
        result = m_ctx.InsertObject(slot, true) ? kResultDone : kResultEnded;
    } else if (IsGuideMode(mode)) {
        if (ok) {
            if (!m_ctx.ToolParked()) {
                line->FinishInput();
                line->SetNodeEditMode(1);
            }
            // When this succeeds the line belongs to the stitch object, so it is neither erased
            // nor deleted here; m_line is just cleared below.
            if (!m_ctx.HandOverGuide(stitchObject, line)) {
                // Nothing took the line: it is not left behind.
                XorLine(line);
                delete line;
                result = kResultEnded;
            }
        } else {
            XorLine(line);
            delete line;
            // The guide that a waiting pattern was to be paired with will not come, so the pattern
            // is given up with it.
            m_ctx.DropPendingPattern();
        }
    } else if (IsMotifMode(mode)) {
        // The reference line stays with the input for the motif.
        line->FinishInput();
        line->SetNodeEditMode(1);
        // Leaves before m_line is cleared, also when the result is kResultEnded. The caller has to
        // fetch the line with TakeLine or get rid of it with Cancel, or the next press will meet
        // it as a line under way.
        return result;
    } else {
        delete line;
    }
    m_line = nullptr;
    if (mode == kModeOwnTool) m_ctx.ShowOverlay(false);
    return result;
}

// ---------------------------------------------------------------- point

int CLinePointTool::PointLButtonDown(UINT flags, int x, int y, int mode, int stitchType, CObject* stitchObject) {
    // Asked in each mode, unlike for the line, where only the own tool needs it.
    if (!m_ctx.CanCreateObjects()) return kResultNone;
    const POINT client = {x, y};
    POINT snapped = {0, 0};
    POINT snappedClient;
    const bool isSnapped = m_ctx.Snapped(snapped, snappedClient);
    const int role = IsGuideMode(mode) ? m_ctx.GuideRole() : 0;
    if (!m_point) {
        if (mode != kModeAnyCapture && m_ctx.HasCapture()) return kResultNone;
        if (!m_ctx.HasCapture()) m_ctx.Capture();
        m_released = false;
        POINT p = snapped;
        // A position already snapped wins, then what FindSnap finds near the press, then the bare
        // pointer position. Without a document no search is made.
        if (!isSnapped) {
            POINT found;
            p = m_ctx.Document() && m_ctx.FindSnap(flags, client, found) ? found : m_ctx.ToDesign(flags, client);
        }
        // The entry and exit points of a cross shape lie on its outline.
        if (mode == kModeStitchInput && (role == CPOINT::kEntryRole || role == CPOINT::kExitRole) &&
            stitchType == kTypeCrossShape && stitchObject && ObjectTypeOf(stitchObject) == ObjectType::CrossShape)
            p = static_cast<CCrossShape*>(stitchObject)->SnapRolePoint(p, role);
        // The point is complete with this press; the release may still shift it before it is
        // finished.
        m_point = new CPOINT(p.x, p.y, role);
        ColourForMode(m_point, mode, m_ctx.Document());
        m_point->SetNodeEditMode(1);
        XorPoint(m_point);
        m_ctx.ShowOverlay(true);
        m_rubber = false;
    } else if (m_released) {
        if (!m_ctx.HasCapture()) {
            m_ctx.Capture();
            return kResultGoesOn;
        }
        const POINT p = isSnapped ? snapped : m_ctx.ToDesign(flags, client);
        XorPoint(m_point);
        m_point->Set(p.x, p.y, role);
        XorPoint(m_point);
        m_rubber = false;
    }
    m_ctx.HoldSnap();
    return kResultGoesOn;
}

// Settles the final position and ends the input at once: a typed point first, else a snap found
// near the release. If neither exists, the point stays where the press put it, even when the
// pointer has moved since.
int CLinePointTool::PointLButtonUp(UINT flags, int x, int y, int mode, CObject* stitchObject) {
    CPOINT* point = m_point;
    if (!point) return kResultNone;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return kResultGoesOn;
    }
    m_released = true;
    POINT design = {0, 0};
    bool snapped = m_ctx.TypedPoint({x, y}, nullptr, design) == 1;
    if (!snapped) snapped = m_ctx.FindSnap(flags, {x, y}, design);
    if (snapped) {
        XorPoint(point);
        // Set writes the role together with the position, so the point's own role is passed back
        // in to keep it.
        point->Set(design.x, design.y, point->m_style.role);
        XorPoint(point);
        // The pointer goes onto the snapped point as after a press.
        m_ctx.MovePointerOnto(design);
    }
    return PointFinish(mode, stitchObject, 0);
}

// The point does not follow the pointer; a move only keeps the snap held.
int CLinePointTool::PointMouseMove(UINT, int, int, int) {
    m_ctx.HoldSnap();
    return m_point ? kResultGoesOn : kResultNone;
}

// Enter places the point and Esc drops it. Other keys are used up while a point is under input and
// change nothing.
int CLinePointTool::PointKeyDown(UINT key, int mode, CObject* stitchObject) {
    if (!m_point) return kResultNone;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return kResultGoesOn;
    }
    if (key == VK_RETURN) {
        m_ctx.SetKeyResult(kKeyEnter);
        return PointFinish(mode, stitchObject, 0);
    }
    if (key == VK_ESCAPE) {
        m_ctx.SetKeyResult(kKeyEsc);
        return PointFinish(mode, stitchObject, 1);
    }
    return kResultGoesOn;
}

int CLinePointTool::PointKeyUp(UINT, int) {
    if (!m_point) return kResultNone;
    if (!m_ctx.HasCapture()) m_ctx.Capture();
    return kResultGoesOn;
}

int CLinePointTool::PointRButtonUp(UINT, int, int, int mode, CObject* stitchObject) {
    if (!m_point) return kResultNone;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return kResultGoesOn;
    }
    const int result = PointFinish(mode, stitchObject, 0);
    m_ctx.KeepContextMenuAway();
    return result;
}

int CLinePointTool::PointFinish(int mode, CObject* stitchObject, int cancel) {
    CPOINT* point = m_point;
    if (!point) return kResultNone;
    if (m_ctx.HasCapture()) m_ctx.ReleaseCapture();
    const bool ok = !cancel && point->m_nCount == 1 && !m_rubber;
    int result = ok ? kResultDone : kResultEnded;
    m_rubber = false;
    m_released = false;
    // Cleared at the start, so each path below works on the local pointer and has to insert, hand
    // over or delete the point itself.
    m_point = nullptr;
    if (mode == kModeOwnTool) {
        XorPoint(point);
        point->SetNodeEditMode(0);
        CObject* slot = point;
        if (!ok) {
            delete point;
            slot = nullptr;
        }
        // A point has no extent: the empty check of other objects would
        // refuse every one.
        result = m_ctx.InsertObject(slot, false) ? kResultDone : kResultEnded;
    } else if (IsGuideMode(mode)) {
        if (ok) {
            point->SetNodeEditMode(1);
            // On success the stitch object has the point, and its marks stay on the screen. A
            // refused point is erased and deleted here.
            if (!m_ctx.HandOverGuide(stitchObject, point)) {
                XorPoint(point);
                delete point;
                result = kResultEnded;
            }
        } else {
            XorPoint(point);
            point->SetNodeEditMode(0);
            delete point;
            m_ctx.DropPendingPattern();
        }
    } else {
        delete point;
    }
    if (mode == kModeOwnTool) m_ctx.ShowOverlay(false);
    return result;
}

// ---------------------------------------------------------------- the tools

void CLineTool::OnPress(UINT flags, POINT client) { LineLButtonDown(flags, client.x, client.y, kModeOwnTool); }

void CLineTool::OnMove(UINT flags, POINT client) { LineMouseMove(flags, client.x, client.y, kModeOwnTool); }

void CLineTool::OnRelease(UINT flags, POINT client) {
    LineLButtonUp(flags, client.x, client.y, kModeOwnTool, nullptr);
}

// Reports 1 when a line was under input, even if the click merely took the pointer back, and 0
// when the tool was idle.
int CLineTool::OnRightRelease(UINT flags, POINT client) {
    return LineRButtonUp(flags, client.x, client.y, kModeOwnTool, nullptr) != kResultNone ? 1 : 0;
}

void CLineTool::OnKeyDown(UINT key, UINT, UINT) { LineKeyDown(key, kModeOwnTool, nullptr); }

void CLineTool::OnKeyUp(UINT key, UINT, UINT) { LineKeyUp(key, kModeOwnTool); }

int CLineTool::SetCursor() { return m_ctx.ShowCursor(kCursorLine); }

void CPointTool::OnPress(UINT flags, POINT client) {
    // The stitch type and object matter only in kModeStitchInput, so -1 and null are enough here.
    PointLButtonDown(flags, client.x, client.y, kModeOwnTool, -1, nullptr);
}

void CPointTool::OnMove(UINT flags, POINT client) { PointMouseMove(flags, client.x, client.y, kModeOwnTool); }

void CPointTool::OnRelease(UINT flags, POINT client) {
    PointLButtonUp(flags, client.x, client.y, kModeOwnTool, nullptr);
}

int CPointTool::OnRightRelease(UINT flags, POINT client) {
    return PointRButtonUp(flags, client.x, client.y, kModeOwnTool, nullptr) != kResultNone ? 1 : 0;
}

void CPointTool::OnKeyDown(UINT key, UINT, UINT) { PointKeyDown(key, kModeOwnTool, nullptr); }

void CPointTool::OnKeyUp(UINT key, UINT, UINT) { PointKeyUp(key, kModeOwnTool); }

int CPointTool::SetCursor() { return m_ctx.ShowCursor(kCursorPoint); }

// Ties the two tool ids to functions that build the tool on the context they are given. The line
// or point under input lives in the tool object, so each tool made has an input of its own.
void RegisterLinePointTools() {
    RegisterToolClass(toolid::kLine, [](CToolContext& context) -> std::unique_ptr<CTool> {
        return std::make_unique<CLineTool>(context);
    });
    RegisterToolClass(toolid::kPoint, [](CToolContext& context) -> std::unique_ptr<CTool> {
        return std::make_unique<CPointTool>(context);
    });
}
