// The merge placement (39), read-in placement (51) and start-point (40)
// tools: one class, CPlacementTool; what differs by kind is what waits in
// the view and how a press is turned into the point it is put down at.
#include "view/tools/placement/placementtools.h"

#include <memory>

#include "foundation/restext.h"
#include "platform/win/cwnd.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "view/toolids.h"
#include "view/tooltable.h"

namespace {

constexpr int kPlacementKeyCancelled = 22;
constexpr int kPlacementKeyDialog = 1000;
constexpr UINT kIdStartPointPrompt = 3863;  // "输入起绗点"

// What waits: nothing, something without an extent, something to show.
constexpr int kPlacementNothing = 0;
// Only this value lets OnMove draw a shape. Something that waits without an extent still takes the
// capture and can be put down by a press.
constexpr int kPlacementShowable = 2;

void ShowPlacementSizeAllCursor() {
    if (HCURSOR c = LoadStandardCursor(IDC_SIZEALL)) ::SetCursor(c);
}

// Ctrl or M held at the press: the start point goes onto the needle point
// nearest the press.
bool PlacementNeedleKeyHeld() { return ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState('M') < 0; }

// The registry entry is a plain function pointer that receives just the context, so the kind is
// fixed as a template argument, one instance for each tool id.
template <CPlacementTool::Kind K>
std::unique_ptr<CTool> MakePlacementTool(CToolContext& context) {
    return std::make_unique<CPlacementTool>(context, K);
}

}  // namespace

int CPlacementTool::ToolId() const {
    switch (m_kind) {
    case Kind::kMerge: return toolid::kMergePlacement;
    case Kind::kReadIn: return toolid::kReadInPlacement;
    default: return toolid::kStartPoint;
    }
}

// A point the context has already snapped wins; only without one is the client position converted.
POINT CPlacementTool::EventPoint(UINT flags, POINT client) {
    POINT design = {0, 0}, snappedClient = {0, 0};
    if (m_ctx.Snapped(design, snappedClient)) return design;
    return m_ctx.ToDesign(flags, client);
}

// The shape is drawn in XOR, so drawing it again at the same point removes it. m_at must therefore
// hold the point last drawn at until that drawing has been erased.
void CPlacementTool::OnMove(UINT flags, POINT client) {
    m_ctx.HoldSnap();
    const int tool = ToolId();
    if (m_kind != Kind::kStartPoint) {
        const int waiting = m_ctx.PlacementWaiting(tool);
        if (!m_ctx.HasCapture()) {
            if (waiting == kPlacementNothing) return;
            m_ctx.Capture();
        }
        if (waiting != kPlacementShowable) return;
    }
    POINT design = {0, 0}, snappedClient = {0, 0};
    const bool snapped = m_ctx.Snapped(design, snappedClient);
    if (snapped) client = snappedClient;
    if (m_step == Step::kWaiting) {
        // The first point is snapped as a press would be.
        POINT first = m_ctx.ToDesign(flags, client);
        if (m_kind != Kind::kStartPoint && m_ctx.Document()) {
            if (snapped) first = design;
            else if (POINT found; m_ctx.FindSnap(flags, client, found)) first = found;
        }
        if (m_kind != Kind::kStartPoint) {
            // Pending repaints have to be done before the first XOR drawing. One that came later
            // would wipe the shape, and the next erase would then draw it instead.
            m_ctx.RepaintNow();
            ShowPlacementSizeAllCursor();
        }
        if (m_kind == Kind::kReadIn) m_ctx.MovePlacedObject(first);
        m_at = first;
        m_step = Step::kFollowing;
    } else {
        const POINT at = m_kind == Kind::kStartPoint ? m_ctx.ToDesign(flags, client) : EventPoint(flags, client);
        // The old shape goes first, while m_at, the scroll position and the placed object are
        // still those it was drawn with.
        m_ctx.XorPlacement(tool, m_at);
        if (m_kind != Kind::kStartPoint) m_ctx.AutoScroll(client);
        if (m_kind == Kind::kReadIn) m_ctx.MovePlacedObject(at);
        m_at = at;
    }
    m_ctx.XorPlacement(tool, m_at);
    if (m_kind == Kind::kStartPoint) m_ctx.SetPromptAt(LoadResString(kIdStartPointPrompt, 0), m_at);
    if (m_kind == Kind::kReadIn) m_ctx.SetPromptAt(LoadResString(kReadInPrompt, 0), m_at);
}

void CPlacementTool::OnPress(UINT flags, POINT client) {
    const int tool = ToolId();
    switch (m_kind) {
    case Kind::kMerge: {
        if (!m_ctx.HasCapture()) {
            if (m_ctx.PlacementWaiting(tool) == kPlacementNothing) return;
            m_ctx.Capture();
        }
        // The source's reference point lands on the point pressed.
        const POINT at = EventPoint(flags, client);
        const POINT ref = m_ctx.PlacementReference();
        // Finish gets an offset here, not a point: a press at (500, 300) with the reference at
        // (120, 80) gives (380, 220).
        Finish(POINT{at.x - ref.x, at.y - ref.y}, false);
        return;
    }
    case Kind::kReadIn: {
        if (m_ctx.PlacementWaiting(tool) == kPlacementNothing) return;
        if (!m_ctx.HasCapture()) m_ctx.Capture();
        POINT at = {0, 0};
        m_ctx.PressPoint(flags, client, nullptr, at);
        Finish(at, false);
        return;
    }
    default: {
        POINT at = {0, 0};
        m_ctx.PressPoint(flags, client, nullptr, at);
        // The needle point replaces the pressed point only if a key is held and one is found near;
        // otherwise the press stands.
        if (POINT needle; PlacementNeedleKeyHeld() && m_ctx.NeedlePointNear(client, needle)) at = needle;
        Finish(at, false);
        return;
    }
    }
}

void CPlacementTool::OnKeyDown(UINT key, UINT, UINT) {
    if (key == VK_ESCAPE) {
        m_ctx.SetKeyResult(kPlacementKeyCancelled);
        Finish(m_at, true);
        return;
    }
    if (m_kind == Kind::kStartPoint && (key == VK_CONTROL || key == 'M')) {
        // The pointer jumps onto the needle point nearest it.
        const POINT pointer = m_ctx.PointerClient();
        POINT needle = {0, 0};
        if (!m_ctx.NeedlePointNear(pointer, needle)) return;
        const POINT onto = m_ctx.ToClient(needle);
        // A held key repeats its message, so a pointer already on the needle point is left where
        // it is.
        if (onto.x == pointer.x && onto.y == pointer.y) return;
        m_ctx.WarpPointer(onto);
        return;
    }
    if (m_kind != Kind::kMerge || key != 'D') return;
    if (m_ctx.PlacementWaiting(ToolId()) == kPlacementNothing || !m_ctx.Document()) return;
    m_ctx.SetKeyResult(kPlacementKeyDialog);
    POINT offset = {0, 0};
    // The answer is already an offset, so unlike a press it goes to Finish without the reference
    // point being subtracted.
    if (m_ctx.AskPlacementOffset(offset)) {
        Finish(offset, false);
        return;
    }
    // With the question declined the placement goes on, and the arrows are put back.
    ShowPlacementSizeAllCursor();
}

void CPlacementTool::Finish(POINT at, bool cancel) {
    m_ctx.ReleaseCapture();
    // Erasing is right only if a shape was drawn; in the waiting step this call would draw one.
    if (m_step == Step::kFollowing) m_ctx.XorPlacement(ToolId(), m_at);
    // The step is reset before EndPlacement, so a Cancel that came from the change of tool would
    // return at once.
    m_step = Step::kWaiting;
    m_ctx.EndPlacement(ToolId(), at, cancel);
}

// Unlike Finish this does not call EndPlacement, so the view is not told that the placement is
// over.
void CPlacementTool::Cancel() {
    if (m_step != Step::kFollowing) return;
    // What was shown may no longer be where it was drawn: a repaint takes
    // it away.
    m_step = Step::kWaiting;
    m_ctx.Refresh();
}

// 0 leaves the cursor to the caller, 1 says it has been set.
int CPlacementTool::SetCursor() {
    if (m_kind == Kind::kStartPoint) return 0;
    ShowPlacementSizeAllCursor();
    return 1;
}

// The ids here must match those ToolId returns for the same kind, since the tool passes them to
// the view in its placement calls.
void RegisterPlacementTools() {
    RegisterToolClass(toolid::kMergePlacement, &MakePlacementTool<CPlacementTool::Kind::kMerge>);
    RegisterToolClass(toolid::kReadInPlacement, &MakePlacementTool<CPlacementTool::Kind::kReadIn>);
    RegisterToolClass(toolid::kStartPoint, &MakePlacementTool<CPlacementTool::Kind::kStartPoint>);
}
