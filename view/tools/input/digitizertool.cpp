// The registration tool 49 of the digitizer tablet. Registration points are
// kept in tablet units, as the document's input mapping compares them with
// tablet positions.
#include "view/tools/input/digitizertool.h"

#include "document/drawingdoc.h"
#include "foundation/devsettings.h"
#include "foundation/restext.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "machine/digitizerregistration.h"
#include "view/toolids.h"
#include "view/tooltable.h"

namespace {

// Collects registration points one by one and stores them only when the last is in. Begin fills
// two equal masks: m_requested keeps what was asked for, while m_pending loses a bit with each
// point. Its lowest set bit is the current step, which picks the prompt, the cursor and the slot
// in m_points. OnPress turns the press into tablet units for OnPoint, and the last point runs
// Apply and then Finish. Esc goes through Abandon, which skips Apply. Marks are drawn by XOR, so
// erasing one means repeating it with the same points.
constexpr int kKeyCancelled = 22;
constexpr UINT kIdFirstStepPrompt = 3845;  // "输入图纸原点", then one per step
// Step i shows cursor 295 + i, so the cursor resources have to follow the order of the Step
// values.
constexpr int kFirstStepCursor = 295;
constexpr int kIdleCursor = 284;

using Step = CDigitizerTool::Step;

constexpr int Bit(Step step) { return 1 << static_cast<int>(step); }
constexpr int Index(Step step) { return static_cast<int>(step); }

// Design units back to tablet units, the inverse of the plain mapping.
POINT DesignToTablet(const CDrawingDoc& doc, POINT design) {
    // Design units per tablet unit. With a ratio of 2 and an origin of 10, design 90 becomes (90 +
    // 10) / 2 = 50. A ratio of zero or less cannot divide, and the point comes back unconverted.
    const double f = UnitRatio(g_digitizerParams.unit, kUnitDesign);
    if (f <= 0.0) return design;
    return {RoundToNearest((design.x + doc.m_ptOrigin.x) / f), RoundToNearest((design.y + doc.m_ptOrigin.y) / f)};
}

// The zeros switch the mapping's corrections off, so marks and prompts do not depend on the
// registration that is being replaced.
POINT TabletToDesignPlain(const CDrawingDoc& doc, POINT tablet) {
    POINT p = tablet;
    doc.MapInputPoint(p, 0, 0, 0);
    return p;
}

}  // namespace

CDigitizerTool::Step CDigitizerTool::CurrentStep() const {
    // The lowest bit wins, whatever the gaps: with 0x603 pending, steps 0 and 1 come first, then 9
    // and 10.
    for (int i = 0; i < kStepCount; ++i)
        if (m_pending & (1 << i)) return static_cast<Step>(i);
    return Step::Done;
}

CString CDigitizerTool::Prompt() const {
    const Step step = CurrentStep();
    if (step == Step::Done) return CString();
    return LoadResString(kIdFirstStepPrompt + static_cast<UINT>(Index(step)), 0);
}

int CDigitizerTool::SetCursor() {
    const Step step = CurrentStep();
    return m_ctx.ShowCursor(step != Step::Done ? kFirstStepCursor + Index(step) : kIdleCursor);
}

void CDigitizerTool::Begin(int requested) {
    // Bits beyond the last step are cut off. CurrentStep would never reach them, so m_pending
    // could not become 0 and the tool would not finish.
    m_requested = m_pending = requested & ((1 << kStepCount) - 1);
    m_marksShown = false;
    m_pointer = {0, 0};
    if (!m_pending) return;
    m_ctx.Capture();
    SetCursor();
}

void CDigitizerTool::OnMove(UINT flags, POINT client) {
    m_ctx.HoldSnap();
    if (!m_ctx.HasCapture()) {
        if (!m_pending) return;
        m_ctx.Capture();
    }
    POINT design;
    POINT snappedClient;
    const bool snapped = m_ctx.Snapped(design, snappedClient);
    if (snapped) client = snappedClient;
    if (!m_marksShown) {
        // The first move: a clean window under the marks.
        m_ctx.RepaintNow();
        SetCursor();
        m_marksShown = true;
    } else {
        // This call erases the marks at the old pointer, and the one after the branch draws them
        // at the new one. The pointer change and the scrolling have to stay between the two.
        DrawMarks(false);
        if (!snapped) design = m_ctx.ToDesign(flags, client);
        m_ctx.AutoScroll(client);
        m_pointer = design;
    }
    DrawMarks(false);
    if (m_pending) m_ctx.SetPromptAt(Prompt(), m_pointer);
}

void CDigitizerTool::OnPress(UINT flags, POINT client) {
    if (!m_ctx.HasCapture()) {
        if (!m_pending) return;
        m_ctx.Capture();
    }
    // Typed, else snapped, else the window point: a tablet event's own
    // position is taken below as it is, unmapped.
    CToolContext::PressedPoint pressed;
    m_ctx.PressPoint(0, client, nullptr, pressed);
    if (!m_pending) {
        Finish();
        return;
    }
    // Erases the rubber lines while m_pending is unchanged; once OnPoint has cleared the bit, the
    // same call would draw different lines.
    if (m_marksShown) DrawMarks(false);
    CDrawingDoc* doc = m_ctx.Document();
    if (!doc) {
        m_requested = m_pending = 0;
        Finish();
        return;
    }
    // The tablet's own position for a tablet event; a typed, snapped or
    // pointer point is taken back to the tablet.
    POINT tablet;
    // A snapped point wins over the tablet's raw position, so TabletPoint is not even asked then.
    if (pressed.snapped || !m_ctx.TabletPoint(flags, tablet)) tablet = DesignToTablet(*doc, pressed.design);
    OnPoint(CurrentStep(), tablet);
}

void CDigitizerTool::OnPoint(Step step, POINT tablet) {
    CDrawingDoc* doc = m_ctx.Document();
    // A point for a step other than the current one is ignored, so points are accepted only in
    // step order.
    if (step == Step::Done || step != CurrentStep() || !doc) return;
    m_points[Index(step)] = tablet;
    m_pending &= ~Bit(step);
    if (m_pending) {
        // Runs after the bit is cleared and with all set, so that a line, quad or frame completed
        // by this point is drawn as well.
        DrawMarks(true);
        SetCursor();
        m_ctx.SetPromptAt(Prompt(), TabletToDesignPlain(*doc, tablet));
        return;
    }
    // Apply reads m_requested to see which groups were entered, so the mask is cleared only
    // afterwards.
    Apply();
    m_requested = 0;
    Finish();
}

void CDigitizerTool::Apply() {
    CDrawingDoc* doc = m_ctx.Document();
    if (!doc) return;
    const POINT* p = m_points;
    InputMapping& map = doc->m_inputMap;
    // Testing the first step of a group is enough, because CDigitizerSetup asks for whole groups.
    if (m_requested & Bit(Step::Origin)) {
        map.refPoints[2] = p[Index(Step::Origin)];
        map.refPoints[3] = p[Index(Step::Rotation)];
        const RECT& extent = doc->m_header.m_rcExtent;
        const bool empty = extent.right <= extent.left || extent.bottom <= extent.top;
        // Points 0 and 1 are set only by the first registration or while the design is empty.
        // Otherwise they stay, and only points 2 and 3 take the paper's new place.
        if (!map.registered || empty) {
            map.refPoints[0] = p[Index(Step::Origin)];
            map.refPoints[1] = p[Index(Step::Rotation)];
            map.registered = 1;
        }
    } else if (m_requested & Bit(Step::Initial1)) {
        const POINT i1 = p[Index(Step::Initial1)], i2 = p[Index(Step::Initial2)];
        const POINT t1 = p[Index(Step::Target1)], t2 = p[Index(Step::Target2)];
        AffineMatrix m;
        // One matrix made from both pairs moves points 2 and 3 together, while 0 and 1 stay as
        // registered.
        MatrixFromPointPairs(m, t1.x, t1.y, t2.x, t2.y, i1.x, i1.y, i2.x, i2.y);
        TransformPoint(map.refPoints[2], m);
        TransformPoint(map.refPoints[3], m);
    }
    if (m_requested & Bit(Step::Menu1)) {
        g_digitizerRegistration.menuOn = 1;
        g_digitizerRegistration.menuTopLeft = p[Index(Step::Menu1)];
        g_digitizerRegistration.menuBottomLeft = p[Index(Step::Menu2)];
        g_digitizerRegistration.menuBottomRight = p[Index(Step::Menu3)];
    }
    if (m_requested & Bit(Step::Screen1)) {
        g_digitizerRegistration.screenOn = 1;
        g_digitizerRegistration.screenTopLeft = p[Index(Step::Screen1)];
        g_digitizerRegistration.screenBottomRight = p[Index(Step::Screen2)];
    }
}

void CDigitizerTool::OnKeyDown(UINT key, UINT, UINT) {
    if (key != VK_ESCAPE) return;
    m_ctx.SetKeyResult(kKeyCancelled);
    Abandon();
}

void CDigitizerTool::Abandon() {
    // Has to come before m_pending is cleared, since DrawMarks does nothing once no step is
    // pending.
    if (m_pending && m_marksShown) DrawMarks(false);
    m_requested = m_pending = 0;
    Finish();
}

// Callers have emptied m_pending by now, so a Cancel caused by the change of tool returns at once.
void CDigitizerTool::Finish() {
    m_ctx.ReleaseCapture();
    m_marksShown = false;
    m_pointer = {0, 0};
    m_ctx.ReturnToPreviousTool();
}

void CDigitizerTool::Cancel() {
    if (!m_pending) return;
    // Another tool was chosen: the steps left are dropped, a repaint takes
    // the marks away.
    m_requested = m_pending = 0;
    m_marksShown = false;
    m_ctx.ReleaseCapture();
    m_ctx.Refresh();
}

void CDigitizerTool::DrawMarks(bool all) {
    CDrawingDoc* doc = m_ctx.Document();
    if (!m_pending || !doc) return;
    // With 0x3 requested and 0x2 pending, done is 0x1: the origin is stored, and a line runs from
    // it to the pointer.
    const int done = m_requested & ~m_pending;
    const POINT mouse = m_pointer;
    auto at = [&](Step step) { return TabletToDesignPlain(*doc, m_points[Index(step)]); };
    auto has = [&](Step step) { return (done & Bit(step)) != 0; };
    // A line from a stored first point to the stored second one (drawn only
    // with all) or to the pointer while the second is pending.
    auto pair = [&](Step first, Step second) {
        if (!has(first)) return;
        const POINT a = at(first);
        if (has(second)) {
            if (all) m_ctx.XorLine(a, at(second));
        } else {
            m_ctx.XorLine(a, mouse);
        }
    };
    pair(Step::Origin, Step::Rotation);
    pair(Step::Initial1, Step::Initial2);
    pair(Step::Target1, Step::Target2);
    // With one corner the menu is just a line; from the second corner on, the quad below takes its
    // place.
    if (has(Step::Menu1) && !has(Step::Menu2)) pair(Step::Menu1, Step::Menu2);
    if (has(Step::Menu2)) {
        const POINT a = at(Step::Menu1), b = at(Step::Menu2);
        const POINT c = has(Step::Menu3) ? at(Step::Menu3) : mouse;
        if (!has(Step::Menu3) || all) {
            // The fourth corner completes a parallelogram as a + c - b: (0, 0), (0, 40) and (60,
            // 40) give (60, 0).
            const POINT quad[4] = {a, b, c, {a.x + c.x - b.x, a.y + c.y - b.y}};
            m_ctx.XorQuad(quad);
        }
    }
    if (has(Step::Screen1) && (!has(Step::Screen2) || all)) {
        const POINT a = at(Step::Screen1);
        const POINT b = has(Step::Screen2) ? at(Step::Screen2) : mouse;
        m_ctx.XorFrame(a, b);
    }
}

void RegisterDigitizerTool() {
    // The factory passes on only the context; the steps to register arrive later through Begin.
    RegisterToolClass(toolid::kDigitizer, [](CToolContext& context) -> std::unique_ptr<CTool> {
        return std::make_unique<CDigitizerTool>(context);
    });
}
