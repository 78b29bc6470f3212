// The navigation tools 2-5 (and 38 through them).
#include "view/tools/navigation/navigationtools.h"

#include <memory>

#include "document/drawingdoc.h"
#include "foundation/settings.h"
#include "platform/win/keystate.h"
#include "view/toolids.h"
#include "view/tooltable.h"

namespace {

constexpr int kCursorZoomIn = 144;
constexpr int kCursorZoomOut = 145;
constexpr int kCursorPan = 146;
constexpr int kCursorRealtime = 147;

// Rectangle input of tools 2 and 3 (m_nZoomInputMode).
constexpr int kDragInput = 0;
constexpr int kClickClickInput = 1;

constexpr int kKeyDeleted = 1;
constexpr int kKeyModeToggled = 12;
constexpr int kKeyCancelled = 22;

// Any other stored mode leaves the rectangle input idle: presses and moves are ignored and Shift
// does not change the mode.
bool KnownInput(int mode) { return mode == kDragInput || mode == kClickClickInput; }

}  // namespace

// ---------------------------------------------------------------- all of them

int CNavigationTool::OnRightRelease(UINT flags, POINT client) {
    m_ctx.ShowZoomMenu(flags, client);
    return 1;
}

int CNavigationTool::SetCursor() { return m_ctx.ShowCursor(m_cursor); }

// While the class serves the zoom tool 38, ToolId() differs from m_own, so nothing is resumed here
// and 38 stays for the next operation.
void CNavigationTool::ResumeWhenOwn() {
    if (m_ctx.ToolId() == m_own) m_ctx.ResumeParkedTool();
}

void CNavigationTool::DeleteKey() {
    if (m_ctx.DeleteSelection()) m_ctx.SetKeyResult(kKeyDeleted);
}

// ---------------------------------------------------------------- zoom rectangle

CZoomRectTool::CZoomRectTool(CToolContext& context, bool zoomIn)
    : CNavigationTool(context, zoomIn ? toolid::kZoomIn : toolid::kZoomOut, zoomIn ? kCursorZoomIn : kCursorZoomOut),
      m_zoomIn(zoomIn) {}

void CZoomRectTool::Reset() {
    m_step = Step::Idle;
    m_shown = false;
    m_anchor = m_previous = {0, 0};
}

// The threshold counts only until the first frame is drawn; afterwards the rectangle is followed
// even back onto its anchor. The frame is XORed, so the old one is erased by drawing it again at
// its old corners, before the scroll shifts the anchor: with 10 pixels scrolled, an anchor x of
// 100 becomes 90.
void CZoomRectTool::Track(POINT client) {
    if (!m_shown && m_ctx.IsTinyDrag(m_anchor, client)) return;
    if (m_shown) m_ctx.XorWindowFrame(m_anchor, m_previous);
    const SIZE scrolled = m_ctx.AutoScroll(client);
    m_anchor.x -= scrolled.cx;
    m_anchor.y -= scrolled.cy;
    m_ctx.XorWindowFrame(m_anchor, client);
    m_shown = true;
    m_previous = client;
}

void CZoomRectTool::OnPress(UINT, POINT client) {
    const int mode = m_nZoomInputMode;
    const bool held = m_ctx.HasCapture();
    // The second press of the click-click input. Without the capture it only takes the capture
    // back and keeps the anchor, so that the press after it can set the corner.
    if (mode == kClickClickInput && m_step == Step::Released) {
        if (held) {
            // The press may come without a move to the same point before it, so its point has to
            // become the second corner before the zoom.
            Track(client);
            Finish(false);
        } else {
            m_ctx.Capture();
        }
        return;
    }
    if (!KnownInput(mode) || held) return;
    m_ctx.Capture();
    Reset();
    m_anchor = m_previous = client;
    m_step = Step::Anchored;
}

void CZoomRectTool::OnMove(UINT flags, POINT client) {
    if (!m_ctx.HasCapture()) return;
    if (m_nZoomInputMode == kDragInput && !(flags & MK_LBUTTON)) return;
    if (!KnownInput(m_nZoomInputMode)) return;
    Track(client);
}

// In the click-click input the capture stays held after this; the step is what tells the next
// press that it is the second one.
void CZoomRectTool::OnRelease(UINT, POINT) {
    if (!m_ctx.HasCapture()) return;
    m_step = Step::Released;
    if (m_nZoomInputMode == kDragInput) Finish(false);
}

// A quick second press arrives as a double click instead of a press, so without this handler a
// click zoom in the click-click input would wait for one more press.
void CZoomRectTool::OnDoubleClick(UINT, POINT) {
    if (m_nZoomInputMode == kClickClickInput && m_ctx.HasCapture() && !m_shown) Finish(false);
}

void CZoomRectTool::OnKeyDown(UINT key, UINT, UINT) {
    const bool held = m_ctx.HasCapture();
    if (key == VK_DELETE) {
        DeleteKey();
    } else if (key == VK_SHIFT) {
        // Not while a rectangle is being drawn.
        if (held || !KnownInput(m_nZoomInputMode)) return;
        m_nZoomInputMode = m_nZoomInputMode == kDragInput ? kClickClickInput : kDragInput;
        m_ctx.SetKeyResult(kKeyModeToggled);
    } else if (key == VK_ESCAPE) {
        if (held || m_ctx.OperationPending()) {
            // The result is set first, since Finish may end with this tool replaced.
            m_ctx.SetKeyResult(kKeyCancelled);
            Finish(true);
        }
    }
}

void CZoomRectTool::Finish(bool cancel) {
    m_ctx.ReleaseCapture();
    // Stays true when no frame was shown, as no tracked point had then left the threshold. A frame
    // drawn back close to its anchor is measured again below and counts as a click too.
    bool tiny = true;
    if (m_shown) {
        m_ctx.XorWindowFrame(m_anchor, m_previous);
        m_shown = false;
        tiny = m_ctx.IsTinyDrag(m_previous, m_anchor);
    }
    if (!cancel) {
        if (tiny)
            m_ctx.ZoomAt(m_anchor, m_zoomIn ? 2.0 : 0.5);
        else if (m_zoomIn)
            m_ctx.ZoomInto(m_anchor, m_previous);
        else
            m_ctx.ZoomOutOf(m_anchor, m_previous);
    }
    // Reached by a cancelled zoom as well as a finished one.
    m_ctx.RecordView();
    // The tool is done before the view goes back to the parked tool, which
    // may replace it.
    Reset();
    ResumeWhenOwn();
}

void CZoomRectTool::Abandon() {
    if (m_ctx.HasCapture())
        Finish(true);
    else
        m_ctx.ResumeParkedTool();
}

// ---------------------------------------------------------------- pan and real-time zoom

void CDragNavigationTool::OnPress(UINT flags, POINT client) {
    if (m_ctx.HasCapture()) return;
    m_ctx.NoteViewBeforeChange();
    m_ctx.Capture();
    m_anchor = m_previous = client;
    // Taken once at the press: as soon as the drag changes the zoom, the same pixel stands for
    // another design point.
    m_anchorDesign = m_ctx.ToDesign(flags, client);
    CDrawingDoc* doc = m_ctx.Document();
    // Without a document the start zoom is 0.
    m_zoomAtStart = doc ? doc->m_dZoom : 0.0;
    m_step = Step::Dragging;
}

void CDragNavigationTool::OnMove(UINT flags, POINT client) {
    if (!m_ctx.HasCapture() || !(flags & MK_LBUTTON)) return;
    Drag(client);
    // Follows Drag, because the pan needs the preceding point to get its step.
    m_previous = client;
}

void CDragNavigationTool::End() {
    m_ctx.RecordView();
    m_step = Step::Idle;
    // A release that ends no drag gets no further than the recording above.
    if (m_ctx.HasCapture() || m_ctx.OperationPending()) {
        m_ctx.ReleaseCapture();
        ResumeWhenOwn();
    }
}

void CDragNavigationTool::OnRelease(UINT, POINT) { End(); }

void CDragNavigationTool::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_DELETE) {
        DeleteKey();
    } else if (key == VK_ESCAPE && m_ctx.OperationPending()) {
        m_ctx.SetKeyResult(kKeyCancelled);
        End();
    }
}

// The parked tool is resumed whatever the current tool id is, where End asks for the tool's own id
// first.
void CDragNavigationTool::Abandon() {
    if (m_ctx.HasCapture()) {
        m_ctx.ReleaseCapture();
        m_ctx.RecordView();
        m_step = Step::Idle;
    }
    m_ctx.ResumeParkedTool();
}

CPanTool::CPanTool(CToolContext& context) : CDragNavigationTool(context, toolid::kPan, kCursorPan) {}

void CPanTool::Drag(POINT client) {
    // The step is the old point less the new one: a pointer going from x 300 to 310 gives -10.
    // Subtracting that from the anchor moves it 10 to the right, along with the design, but only
    // if Pan reports a change.
    SIZE move = {m_previous.x - client.x, m_previous.y - client.y};
    if (m_ctx.Pan(client, move)) {
        m_anchor.x -= move.cx;
        m_anchor.y -= move.cy;
    }
}

CRealtimeZoomTool::CRealtimeZoomTool(CToolContext& context)
    : CDragNavigationTool(context, toolid::kRealtimeZoom, kCursorRealtime) {}

// Works from the values of the press and not from the preceding move, so the steps in between do
// not add up.
void CRealtimeZoomTool::Drag(POINT client) { m_ctx.ZoomByDrag(client, m_anchor, m_anchorDesign, m_zoomAtStart); }

// ---------------------------------------------------------------- classes

void RegisterNavigationTools() {
    // One class serves both zoom tools; the flag picks the tool id, the cursor and the direction
    // of the zoom.
    RegisterToolClass(toolid::kZoomIn, [](CToolContext& context) -> std::unique_ptr<CTool> {
        return std::make_unique<CZoomRectTool>(context, true);
    });
    RegisterToolClass(toolid::kZoomOut, [](CToolContext& context) -> std::unique_ptr<CTool> {
        return std::make_unique<CZoomRectTool>(context, false);
    });
    RegisterToolClass(toolid::kPan, [](CToolContext& context) -> std::unique_ptr<CTool> {
        return std::make_unique<CPanTool>(context);
    });
    RegisterToolClass(toolid::kRealtimeZoom, [](CToolContext& context) -> std::unique_ptr<CTool> {
        return std::make_unique<CRealtimeZoomTool>(context);
    });
}
