// The temporary node editing of the stitch object under input (see
// tempnodeedit.h).
#include "view/tools/punching/tempnodeedit.h"

#include <algorithm>

#include "objects/dispatch/objectdispatch.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "view/tools/punching/punchinput.h"

namespace {

constexpr int kModeLetterTool = 3;
constexpr int kTempHitSegment = 3;
constexpr int kTempKeyDeleteNodes = 7;

// Shift adds to the selection, Ctrl toggles, otherwise it is replaced.
int TempNodeSelectionMode(UINT flags) { return (flags & MK_SHIFT) ? 1 : (flags & MK_CONTROL) ? 2 : 0; }

bool TempSamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

}  // namespace

// Starts either a node drag or a lasso, depending on whether the press hits a node or segment of
// the object. With a lasso the selection is left alone until the release.
void CTempNodeEditTool::Press(UINT flags, POINT client, int mode) {
    CObject* target = m_ctx.Punch().nodeEditObject;
    if (!target) return;
    // The letter tool keeps the capture between its presses.
    if (m_ctx.HasCapture() && mode != kModeLetterTool) return;
    if (!m_ctx.HasCapture()) m_ctx.Capture();
    // 0 means no drag yet, 1 that the drag has begun, 2 that a lasso frame is on the screen.
    m_shown = 0;
    m_anchorClient = m_previousClient = client;
    m_anchorDesign = m_previousDesign = m_currentDesign = m_ctx.ToDesign(flags, client);
    // Letter keys held down narrow the hit to the parts they name.
    int filter = -1;
    // The filter is set back to -1 when no key names a part, whatever the call left in it.
    if (!GetPickMaskFromKeys(filter, [](int vk) { return GetKeyState(vk) < 0; })) filter = -1;
    if (!m_ctx.HitObjectNode(target, client, filter, m_hit)) {
        m_step = Step::Lasso;
        return;
    }
    m_step = Step::Nodes;
    m_ctx.DrawInverted([&](DrawContext* dc) { SelectObjectNodeByHit(dc, target, &m_hit, TempNodeSelectionMode(flags)); });
    // A press near the node takes the node's own point as the drag's start.
    POINT node;
    if (m_ctx.NodeNear(m_hit, m_anchorDesign, node)) {
        // Later edits are given as steps from the previous point. Starting at the node itself
        // keeps the distance between pointer and node out of the first step.
        m_anchorDesign = m_previousDesign = m_currentDesign = node;
        m_anchorClient = m_previousClient = m_ctx.ToClient(node);
    }
}

void CTempNodeEditTool::OnMove(UINT flags, POINT client) {
    CObject* target = m_ctx.Punch().nodeEditObject;
    if (!target || !(flags & MK_LBUTTON) || !m_ctx.HasCapture()) return;
    POINT window = client;
    // The collected guides of the guide input are edited with the tablet as
    // well: a tablet move brings the tablet's own position.
    POINT design = m_ctx.ToDesign(target == m_ctx.GuideEditTarget() ? flags : 0, client);
    const bool nodes = m_step == Step::Nodes;
    if (!m_shown) {
        // Until the pointer has left the small area round the press nothing is changed, so a
        // slightly shaky click stays a click.
        if (m_ctx.IsTinyDrag(m_anchorClient, window)) return;
        m_shown = 1;
        // Called once per drag, before the first EditObjectNode; OnRelease closes it with
        // EndObjectNodeDrag under the same m_shown test.
        if (nodes) m_ctx.DrawInverted([&](DrawContext* dc) { BeginObjectNodeDrag(dc, target, &m_hit, design.x, design.y); });
    }
    if (nodes) {
        // When the design point snaps, the window point is recomputed, so that scrolling and the
        // stored position follow the snapped place.
        if (m_ctx.SnapToGridAndGuides(design)) window = m_ctx.ToClient(design);
        m_currentDesign = design;
        const SIZE scrolled = m_ctx.AutoScroll(window);
        m_anchorClient.x -= scrolled.cx;
        m_anchorClient.y -= scrolled.cy;
        // Each edit runs from the last point to the new one, and the steps must join up. That is
        // why m_previousDesign is brought forward at the end of every move.
        if (!TempSamePoint(design, m_previousDesign)) {
            const POINT from = m_previousDesign;
            m_ctx.DrawInverted([&](DrawContext* dc) { EditObjectNode(dc, target, &m_hit, from.x, from.y, design.x, design.y); });
        }
    } else {
        // An XOR frame disappears when drawn again at the same corners. It must therefore be
        // erased before the scroll shifts m_anchorClient. On the first lasso move m_shown is 1 and
        // there is no frame to erase.
        if (m_shown > 1) m_ctx.XorWindowFrame(m_anchorClient, m_previousClient);
        const SIZE scrolled = m_ctx.AutoScroll(window);
        m_anchorClient.x -= scrolled.cx;
        m_anchorClient.y -= scrolled.cy;
        m_currentDesign = design;
        m_ctx.XorWindowFrame(m_anchorClient, window);
        m_shown = 2;  // the frame is on the screen
    }
    m_previousClient = window;
    m_previousDesign = m_currentDesign;
}

void CTempNodeEditTool::OnRelease(UINT flags, POINT client) {
    CObject* target = m_ctx.Punch().nodeEditObject;
    if (!target || !m_ctx.HasCapture()) return;
    m_ctx.ReleaseCapture();
    if (m_step == Step::Nodes) {
        if (m_shown) {
            // A point typed or snapped at the release is where the node goes.
            CToolContext::PressedPoint pressed;
            m_ctx.PressPoint(flags, client, nullptr, pressed);
            const POINT s = pressed.design;
            // The node is moved once more only for a snapped point that differs from the last one;
            // otherwise it stays where the last move left it.
            if (pressed.snapped && !TempSamePoint(s, m_previousDesign)) {
                const POINT from = m_previousDesign;
                m_ctx.DrawInverted([&](DrawContext* dc) { EditObjectNode(dc, target, &m_hit, from.x, from.y, s.x, s.y); });
                m_previousDesign = m_currentDesign = s;
                m_ctx.ConsumeSnap();
            }
            const POINT end = m_currentDesign;
            m_ctx.DrawInverted([&](DrawContext* dc) { EndObjectNodeDrag(dc, target, &m_hit, end.x, end.y); });
        } else if (m_hit.hitKind == kTempHitSegment) {
            m_ctx.DrawInverted([&](DrawContext* dc) { AddObjectNodeAtHit(dc, target, &m_hit); });
        }
    } else {
        if (m_shown > 1) m_ctx.XorWindowFrame(m_anchorClient, m_previousClient);
        // A lasso that never drew a frame, or ended close to its start, counts as a click beside
        // the nodes and clears the selection.
        if (m_shown < 2 || m_ctx.IsTinyDrag(m_anchorClient, m_previousClient)) {
            m_ctx.DrawInverted([&](DrawContext* dc) { DeselectObjectNodes(dc, target); });
        } else {
            const POINT a = m_anchorDesign;
            const POINT b = m_previousDesign;
            // The corners are put in order, as the drag may go any way: from (50,80) to (20,120)
            // gives 20, 80, 50, 120. Design points are used because they do not change when the
            // window scrolls.
            const RECT r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
            m_ctx.DrawInverted([&](DrawContext* dc) { SelectObjectNodesInRect(dc, target, &r, TempNodeSelectionMode(flags)); });
        }
    }
    m_shown = 0;
    m_step = Step::Idle;
}

// Without an object to edit the result is 1, for a key not used here 0, and after a deletion
// whatever DeleteSelectedNodes returned.
int CTempNodeEditTool::KeyDown(UINT key) {
    CObject* target = m_ctx.Punch().nodeEditObject;
    if (!target) return 1;
    if (key != VK_DELETE || !HasSelectedNodes(target, 0, target)) return 0;
    m_ctx.SetKeyResult(kTempKeyDeleteNodes);
    // Filled in by the callback through a reference; 0 is returned if the callback does not run.
    int empty = 0;
    m_ctx.DrawInverted([&](DrawContext* dc) { empty = DeleteSelectedNodes(dc, target, target); });
    return empty;
}
