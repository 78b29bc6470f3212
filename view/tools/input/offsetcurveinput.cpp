// The offset-curve input and tool 17.
#include "view/tools/input/offsetcurveinput.h"

#include <memory>

#include "foundation/colors.h"
#include "objects/curves/edcurve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/keystate.h"
#include "platform/win/winmsg.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"
#include "view/tools/input/nodeinput.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/punching/punchinput.h"
#include "view/tooltable.h"

namespace {

// Builds one offset curve node by node from mouse and key events and draws it by inversion, so
// that drawing the same shape again takes it off the window. Presses fix nodes, moves and Ctrl
// shift the rubber node through Track, and Finish inserts, hands over or deletes the curve, while
// Cancel drops it and asks for a repaint. The curve, its rubber flag, its trailing count and the
// shown flag live in the punching input; only the step and the tracking flag are members here. A
// change to the nodes goes between ShowResults(0) and ShowResults(1), or the old result curves
// would stay on the window.
constexpr int kToolOffsetCurve = 17;
constexpr int kOffsetKeyKind = 8;
constexpr int kOffsetKeyBack = 9;
constexpr int kOffsetKeyEsc = 13;
constexpr int kOffsetKeyEnter = 14;
constexpr int kOffsetKeySnap45 = 20;
constexpr int kOffsetOwnTool = 1;
constexpr int kOffsetAnyCapture = 3;

bool IsOffsetGuideMode(int mode) { return mode >= 2 && mode <= 4; }

// A new offset curve with the parameters of the default in force and the
// colour of its use.
CEdCurve* NewOffsetCurve(CToolContext& ctx, int mode, int stitchType) {
    const CEdCurve* params = nullptr;
    // A guide first asks for the outline defaults of its stitch type; the general default object
    // serves when that gives null and for the tool's own curve.
    if (IsOffsetGuideMode(mode)) params = ctx.DefaultOffsetOutline(stitchType);
    if (!params) params = dynamic_cast<const CEdCurve*>(ctx.DefaultObject(CEdCurve::kTypeCode));
    auto* c = new CEdCurve(params);
    int index = 0;
    const int current = GetCurrentColorIndex(index);
    if (!current) index = 0;
    if (mode == kOffsetOwnTool) {
        COLORREF colour = 0;
        // Without a current thread colour only the palette index is set, and the style's colour
        // stays as the constructor left it.
        if (current && GetCurrentThreadColor(colour)) CCurve::SetStyleColor(c->m_style, colour, index);
        else c->m_style.paletteIndex = index;
    } else {
        c->SetRole(ctx.GuideRole());
        CCurve::SetStyleColor(c->m_style, m_StitchObjOutlineCol, index);
    }
    c->SetResultColor(0, 0, TRUE);
    return c;
}

}  // namespace

// Showing and erasing are the same inverted drawing, so the shown flag decides whether to draw at
// all: a second request for the same state returns early, as drawing again would flip the results
// back.
void COffsetCurveInput::ShowResults(int show) {
    CPunchInput& punch = m_ctx.Punch();
    CEdCurve* c = punch.offsetCurve;
    if (!c || (show != 0) == (punch.offsetResultsShown != 0)) return;
    // Fewer than two nodes or a failed Regenerate leave the flag at 0, so the next erase draws
    // nothing. Erasing does not regenerate, because it has to repeat exactly the offsets that are
    // on the window.
    if (show && (c->GetNodeCount() < 2 || !c->Regenerate())) return;
    m_ctx.DrawInverted([c](DrawContext* ctx) { c->DrawOffsets(ctx); });
    punch.offsetResultsShown = show ? 1 : 0;
}

void COffsetCurveInput::Cancel() {
    CPunchInput& punch = m_ctx.Punch();
    if (!punch.offsetCurve) return;
    // The curve may no longer be where it was drawn: a repaint takes it away.
    delete punch.offsetCurve;
    punch.offsetCurve = nullptr;
    // Only the flag is cleared, without an inverted erase, since the Refresh below repaints the
    // view.
    punch.offsetResultsShown = 0;
    punch.curveRubberNode = 0;
    m_step = Step::kIdle;
    m_tracking = false;
    if (m_ctx.HasCapture()) m_ctx.ReleaseCapture();
    m_ctx.ShowOverlay(false);
    m_ctx.Refresh();
}

// The first press creates the curve, later ones fix the rubber node. The result is 0 when objects
// cannot be created or the first press is turned down, else 3, also when a later press fixed
// nothing.
int COffsetCurveInput::LButtonDown(UINT flags, int x, int y, int mode, CObject*, int stitchType) {
    CPunchInput& punch = m_ctx.Punch();
    CEdCurve*& c = punch.offsetCurve;
    int& trailing = punch.curveTrailingNodes;
    const POINT client = {x, y};
    const POINT design = m_ctx.ToDesign(flags, client);
    if (!m_ctx.CanCreateObjects()) return 0;
    if (!c) {
        const bool held = m_ctx.HasCapture();
        // When the view already holds the pointer, a curve may start only in mode 3.
        if (held && mode != kOffsetAnyCapture) return 0;
        // The first node: typed, else the snapped point, else what snapping
        // finds near the press, else the press itself.
        CToolContext::PressedPoint pressed;
        const int exact = m_ctx.PressPoint(flags, client, nullptr, pressed,
                                           CToolContext::kPressCancelEnds | CToolContext::kPressFindNear);
        // Leaving before the capture and the allocation keeps the input idle, with nothing to
        // undo.
        if (exact < 0) return 0;
        if (!held) m_ctx.Capture();
        m_step = Step::kFirstNode;
        m_tracking = false;
        m_ctx.HoldSnap();
        const POINT p = pressed.design;
        c = NewOffsetCurve(m_ctx, mode, stitchType);
        punch.offsetResultsShown = 0;
        trailing = 0;
        c->AddInputNode(static_cast<BYTE>(m_ctx.CurveNodeKind()), trailing, p.x, p.y);
        c->SetNodeEditMode(TRUE);
        CEdCurve* curve = c;
        m_ctx.DrawInverted([curve](DrawContext* ctx) {
            curve->DrawAll(ctx);
            curve->DrawAllNodeMarks(ctx);
        });
        m_ctx.ShowOverlay(true);
        trailing = c->CountTrailingCurveNodes();
        punch.curveRubberNode = 0;
        // A positive answer moves the step on without waiting for the button to come up. If the
        // capture is gone by now it is only taken again, and LButtonUp changes the step.
        if (exact > 0) {
            if (m_ctx.HasCapture()) m_step = Step::kPlacing;
            else m_ctx.Capture();
        }
    } else if (m_step == Step::kPlacing) {
        // A press that arrives without the capture only takes the pointer back; the node is fixed
        // by a further press.
        if (!m_ctx.HasCapture()) {
            m_ctx.Capture();
            return 3;
        }
        const int kind = c->GetInputNodeKind(static_cast<BYTE>(m_ctx.CurveNodeKind()), trailing, punch.curveRubberNode);
        POINT p = design;
        // Only a node that lies on the curve asks for a snapped or typed point; the others keep
        // the plain design point.
        if (OnCurvePoint(kind)) {
            POINT ref{};
            const int hasRef = LastFixedNode(c, punch.curveRubberNode, ref);
            CToolContext::PressedPoint pressed;
            // A called-off point leaves the rubber node unfixed and the input going on.
            if (m_ctx.PressPoint(flags, client, hasRef ? &ref : nullptr, pressed, CToolContext::kPressCancelEnds) < 0) return 3;
            if (pressed.snapped) {
                p = pressed.design;
                m_ctx.HoldSnap();
            }
        }
        // Ctrl is applied after snapping, so the 45° turn wins over a snapped point. It needs a
        // rubber node and at least one node before it.
        if ((flags & MK_CONTROL) && punch.curveRubberNode && c->GetNodeCount() > 1) c->SnapTo45Degrees(&p);
        // The node is fixed where it is drawn: the rubber node goes there first.
        if (!Same(p, design) || !punch.curveRubberNode) Track(p);
        c->SetLastNode(p.x, p.y, 0, 0, FALSE);
        trailing = c->CountTrailingCurveNodes();
        // Clearing this flag is what fixes the node: the next Track then adds a node instead of
        // moving this one.
        punch.curveRubberNode = 0;
    } else {
        return 3;
    }
    // Both the first and the later presses arrive here. 'T' is refused while a node is flagged, so
    // the flag is cleared for the next node, and the pointer is followed again even if Ctrl had
    // stopped it.
    c->ClearNodeFlag();
    m_tracking = true;
    return 3;
}

void COffsetCurveInput::LButtonUp(UINT, int, int, int) {
    if (!m_ctx.Punch().offsetCurve) return;
    // Releases after the first set the same step again. Without the capture the step stays as it
    // is and only the pointer is taken.
    if (m_ctx.HasCapture()) m_step = Step::kPlacing;
    else m_ctx.Capture();
}

int COffsetCurveInput::RButtonUp(UINT, int, int, int mode, CObject* stitch) {
    if (!m_ctx.Punch().offsetCurve) return 0;
    // Without the capture this release does not finish the curve; the next one does.
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return 3;
    }
    const int result = Finish(mode, stitch, 0);
    m_ctx.KeepContextMenuAway();
    return result;
}

void COffsetCurveInput::MouseMove(UINT flags, int x, int y, int) {
    CPunchInput& punch = m_ctx.Punch();
    CEdCurve* c = punch.offsetCurve;
    m_ctx.HoldSnap();
    if (!c) return;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    const int kind =
        c->GetInputNodeKind(static_cast<BYTE>(m_ctx.CurveNodeKind()), punch.curveTrailingNodes, punch.curveRubberNode);
    POINT client = {x, y};
    POINT p{}, snapClient{};
    // Snapped comes first in the test because it also fills p and snapClient; its point counts
    // only for a node on the curve.
    const bool snap = m_ctx.Snapped(p, snapClient) && OnCurvePoint(kind);
    if (snap) client = snapClient;
    m_ctx.AutoScroll(client);
    // The design point is worked out after AutoScroll, since scrolling changes which design point
    // lies under the pixel.
    if (!snap) p = m_ctx.ToDesign(flags, client);
    if ((flags & MK_CONTROL) && punch.curveRubberNode && c->GetNodeCount() > 1) c->SnapTo45Degrees(&p);
    Track(p);
    if (!OnCurvePoint(kind)) m_ctx.ReleaseSnapHold();
    // The length prompt while the segment being placed starts at a line point.
    if (c->GetNodeCount() >= 2) {
        // The count check guarantees that the tail has a predecessor. The nodes are read after
        // Track, so the prompt measures to the point as placed, Ctrl's turn included.
        const POSITION tail = c->m_nodes.GetTailPosition();
        const CurveNode before = c->GetNodeAt(c->m_nodes.PrevOf(tail));
        const CurveNode last = c->GetNodeAt(tail);
        if (before.code == kNodeCorner)
            m_ctx.AppendPromptAt(FormatSegmentPrompt(POINT{before.x, before.y}, POINT{last.x, last.y}),
                                 POINT{last.x, last.y});
    }
}

// One inverted pass does the whole step: the old preview is drawn again to erase it, the rubber
// node is moved or a new one added, and the new preview is drawn.
void COffsetCurveInput::Track(POINT p) {
    CPunchInput& punch = m_ctx.Punch();
    CEdCurve* c = punch.offsetCurve;
    if (!c) return;
    if (c->GetNodeCount() > 0) {
        const CurveNode tail = c->m_nodes.GetTail();
        // A point equal to the last node changes nothing, so a second press on the spot of a node
        // just fixed adds no duplicate.
        if (tail.x == p.x && tail.y == p.y) return;
    }
    ShowResults(0);
    const int rubber = punch.curveRubberNode;
    const BYTE kind = static_cast<BYTE>(m_ctx.CurveNodeKind());
    int& trailing = punch.curveTrailingNodes;
    m_ctx.DrawInverted([c, rubber, kind, &trailing, p](DrawContext* ctx) {
        BOOL outline = TRUE, track = FALSE;
        // After a fixed corner there is no preview to take back, and drawing one here would leave
        // stray lines.
        if (rubber || !c->IsLastNodeCorner()) {
            c->GetInputDrawFlags(&outline, &track);
            c->UpdateInputPreview(ctx, outline, rubber, track);
        }
        if (rubber) c->SetLastNode(p.x, p.y, 0, 0, FALSE);
        else c->AddInputNode(kind, trailing, p.x, p.y);
        c->CompleteCurveInput(ctx, -1);
        c->GetInputDrawFlags(&outline, &track);
        c->UpdateInputPreview(ctx, outline, TRUE, track);
    });
    punch.curveRubberNode = 1;
    ShowResults(1);
}

int COffsetCurveInput::KeyDown(UINT key, int mode, CObject* stitch) {
    CPunchInput& punch = m_ctx.Punch();
    CEdCurve* c = punch.offsetCurve;
    if (m_ctx.IsInputMethodKey(key)) return c ? 3 : 0;
    // Before a curve exists the node kind keys still work and choose the kind of its first node.
    if (!c) {
        if (SelectCurveNodeKindByKey(m_ctx, key)) {
            m_ctx.SetKeyResult(kOffsetKeyKind);
            ShowCurveNodeKindCursor(m_ctx);
        }
        return 0;
    }
    // A key that arrives without the capture only takes the pointer back and has no other effect.
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return 0;
    }
    // The key changes the view's node kind before the curve has accepted it. SetInputKind may
    // refuse, and the earlier kind is then restored.
    const int previous = m_ctx.CurveNodeKind();
    if (SelectCurveNodeKindByKey(m_ctx, key)) {
        m_ctx.SetKeyResult(kOffsetKeyKind);
        ShowResults(0);
        int refused = 0;
        const int rubber = punch.curveRubberNode;
        const BYTE kind = static_cast<BYTE>(m_ctx.CurveNodeKind());
        m_ctx.DrawInverted([c, rubber, kind, &refused](DrawContext* ctx) { refused = c->SetInputKind(ctx, rubber, kind); });
        if (!refused) {
            punch.curveTrailingNodes = 1;
            ShowCurveNodeKindCursor(m_ctx);
        } else {
            m_ctx.SetCurveNodeKind(previous);
        }
        ShowResults(1);
        return 3;
    }
    switch (key) {
    case VK_BACK: m_ctx.SetKeyResult(kOffsetKeyBack); return DeleteLastNode(mode, stitch);
    case VK_RETURN: m_ctx.SetKeyResult(kOffsetKeyEnter); return Finish(mode, stitch, 0);
    // Esc takes the same path as Enter with cancel set, so the curve is erased by inverted
    // drawing.
    case VK_ESCAPE: m_ctx.SetKeyResult(kOffsetKeyEsc); return Finish(mode, stitch, 1);
    case VK_CONTROL: {
        POINT p{};
        // Ctrl turns the rubber node at once, without waiting for a mouse move. Clearing
        // m_tracking tells KeyUp that the node has to return to the pointer.
        if (punch.curveRubberNode && c->GetNodeCount() >= 2 && c->GetSnappedLastPoint(&p)) {
            m_ctx.SetKeyResult(kOffsetKeySnap45);
            Track(p);
            m_tracking = false;
        }
        return 3;
    }
    case 'T':
        // Needs three nodes, counting the rubber one. The results go off and on around the call
        // because it may reshape the curve.
        if (punch.curveRubberNode && c->GetNodeCount() >= 3 && !c->IsNodeFlagged()) {
            ShowResults(0);
            int done = 0;
            m_ctx.DrawInverted([c, &done](DrawContext* ctx) { done = c->CompleteArcInput(ctx, -1); });
            if (done) m_ctx.SetKeyResult(kOffsetKeySnap45);
            ShowResults(1);
        }
        return 3;
    default: return 3;
    }
}

int COffsetCurveInput::KeyUp(UINT key, int mode, CObject* stitch) {
    CPunchInput& punch = m_ctx.Punch();
    CEdCurve* c = punch.offsetCurve;
    if (!c) return 0;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return 3;
    }
    if (key == VK_CONTROL && punch.curveRubberNode && c->GetNodeCount() > 1 && !m_tracking) {
        // A key message carries no position, so the pointer is asked for and the node goes there
        // without waiting for a move.
        Track(m_ctx.ToDesign(0, m_ctx.PointerClient()));
        m_tracking = true;
    } else if (key == 'T' && punch.curveRubberNode && c->MarkNodeFlag(FALSE)) {
        return DeleteLastNode(mode, stitch);
    }
    return 3;
}

int COffsetCurveInput::DeleteLastNode(int mode, CObject* stitch) {
    CPunchInput& punch = m_ctx.Punch();
    CEdCurve* c = punch.offsetCurve;
    if (!c) return 0;
    ShowResults(0);
    BOOL rubber = punch.curveRubberNode;
    int none = 0;
    const BYTE kind = static_cast<BYTE>(m_ctx.CurveNodeKind());
    m_ctx.DrawInverted([c, kind, &rubber, &none](DrawContext* ctx) { none = c->InputStep(ctx, &rubber, kind); });
    // Stored before the test below because Finish reads this flag to choose what it has to erase.
    punch.curveRubberNode = rubber ? 1 : 0;
    // This path deletes the curve, so c must not be used after it.
    if (none) return Finish(mode, stitch, 1);
    ShowResults(1);
    punch.curveTrailingNodes = c->CountTrailingCurveNodes();
    const int last = c->GetLastNodeKind();
    // The view's kind follows the node that is now last, so that input goes on in that kind;
    // values outside 0 to 4 leave the choice alone.
    if (last >= 0 && last < 5 && last != m_ctx.CurveNodeKind()) {
        m_ctx.SetCurveNodeKind(last);
        ShowCurveNodeKindCursor(m_ctx);
    }
    return 3;
}

// Returns 0 without a curve, 1 when it was cancelled, too short or not inserted, and 2 otherwise.
int COffsetCurveInput::Finish(int mode, CObject* stitch, int cancel) {
    CPunchInput& punch = m_ctx.Punch();
    CEdCurve* c = punch.offsetCurve;
    if (!c) return 0;
    m_ctx.ReleaseCapture();
    ShowResults(0);
    const int rubber = punch.curveRubberNode;
    // The rubber preview is erased before EndInput, which may change the nodes it was drawn from;
    // the node count is tested only after this pass.
    m_ctx.DrawInverted([c, rubber](DrawContext* ctx) {
        if (rubber) {
            BOOL outline = TRUE, track = FALSE;
            c->GetInputDrawFlags(&outline, &track);
            c->UpdateInputPreview(ctx, outline, TRUE, track);
            c->EndInput(ctx);
            c->DrawAllNodeMarks(ctx);
            if (!c->IsLastNodeCorner()) c->UpdateInputPreview(ctx, TRUE, FALSE, FALSE);
        } else {
            c->DrawAllNodeMarks(ctx);
        }
    });
    punch.curveRubberNode = 0;
    const bool guide = IsOffsetGuideMode(mode);
    int result = 2;
    // A guide on its way to the stitch object is the one case whose outline stays on the window.
    // The qualified call draws just the base curve, the results being off already.
    if (cancel || c->GetNodeCount() < 2 || !guide) {
        // Off the screen: a discarded curve, or one the document draws anew.
        m_ctx.DrawInverted([c](DrawContext* ctx) { c->CCurve::Draw(ctx, TRUE); });
    }
    if (cancel || c->GetNodeCount() < 2) {
        delete c;
        if (guide) m_ctx.DropPendingPattern();
        result = 1;
    } else if (mode == kOffsetOwnTool) {
        c->Regenerate();
        c->ClearEndNodeKinds(nullptr);
        CObject* slot = c;
        // Alt is read before the insertion, so its state at the moment of finishing counts.
        const bool alt = GetKeyState(VK_MENU) < 0;
        result = m_ctx.InsertObject(slot, true) ? 2 : 1;
        if (result == 2 && alt) m_ctx.OfferOffsetExpansions(*c);
    } else if (guide) {
        ShowResults(1);
        m_ctx.DrawInverted([c](DrawContext* ctx) {
            c->DrawAllNodeMarks(ctx);
            c->ClearEndNodeKinds(ctx);
        });
        c->SetNodeEditMode(TRUE);
        // On success the curve belongs to the receiver; otherwise it is deleted here.
        if (!m_ctx.HandOverGuide(stitch, c)) delete c;
    } else {
        delete c;
    }
    // The slot is emptied whichever branch ran: a pointer left in it would make the next press go
    // on with this curve.
    punch.offsetCurve = nullptr;
    punch.offsetResultsShown = 0;
    if (mode == kOffsetOwnTool) m_ctx.ShowOverlay(false);
    m_step = Step::kIdle;
    m_tracking = false;
    return result;
}

// ---------------------------------------------------------------- tool 17

void COffsetCurveTool::OnPress(UINT flags, POINT p) { LButtonDown(flags, p.x, p.y, kOffsetOwnTool, nullptr, -1); }
void COffsetCurveTool::OnMove(UINT flags, POINT p) { MouseMove(flags, p.x, p.y, kOffsetOwnTool); }
void COffsetCurveTool::OnRelease(UINT flags, POINT p) { LButtonUp(flags, p.x, p.y, kOffsetOwnTool); }
int COffsetCurveTool::OnRightRelease(UINT flags, POINT p) {
    // Any result but 0 counts as handled, also the 3 of a release that only took the pointer back.
    return RButtonUp(flags, p.x, p.y, kOffsetOwnTool, nullptr) != 0 ? 1 : 0;
}
void COffsetCurveTool::OnKeyDown(UINT key, UINT, UINT) { KeyDown(key, kOffsetOwnTool, nullptr); }
void COffsetCurveTool::OnKeyUp(UINT key, UINT, UINT) { KeyUp(key, kOffsetOwnTool, nullptr); }
int COffsetCurveTool::SetCursor() { return ShowCurveNodeKindCursor(m_ctx); }

void RegisterOffsetCurveTool() {
    RegisterToolClass(kToolOffsetCurve, [](CToolContext& ctx) -> std::unique_ptr<CTool> {
        return std::make_unique<COffsetCurveTool>(ctx);
    });
}
