// The two-sided curve input: the outline of a column entered as two sides
// at once, one node on the first side, the next on the second, so that
// matching nodes form the column's cross lines.
#include "view/tools/input/twosidedinput.h"

#include "foundation/colors.h"
#include "objects/curves/altercurve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/winmsg.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"
#include "view/tools/input/nodeinput.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/punching/punchinput.h"

namespace {

// Builds a column outline from mouse and keys, the two sides of one curve taking turns. A press
// fixes the rubber node of the active side and passes the turn; moves go through Track, which puts
// the rubber node under the pointer. Enter, the right button, Esc and stepping back past the start
// lead to Finish, which discards the curve or hands it to the stitch object. The curve, its rubber
// flag and its trailing count live in the punching input, the step here. Results are 0 for nothing
// taken up, 1 for ended without a guide, 2 for handed over, 3 for going on.
constexpr int kTwoSidedKeyKind = 8;
constexpr int kTwoSidedKeyBack = 9;
// These numbers are reported through SetKeyResult and are not key codes: 13 means Esc here,
// although VK_RETURN has the same value.
constexpr int kTwoSidedKeyEsc = 13;
constexpr int kTwoSidedKeyEnter = 14;
constexpr int kTwoSidedKeySnap45 = 20;

// No width or no height is enough: bounds of left 0, top 5, right 100, bottom 5 count as empty,
// and Finish drops such an outline.
bool EmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

// Returns at once when no outline is under input, so it can be called in any step. Pointer, rubber
// flag and step are cleared together; the next press then starts a new outline.
void CTwoSidedInput::Cancel() {
    CPunchInput& punch = m_ctx.Punch();
    if (!punch.alterCurve) return;
    // The outline may no longer be where it was drawn: a repaint takes it away.
    delete punch.alterCurve;
    punch.alterCurve = nullptr;
    punch.curveRubberNode = 0;
    m_step = Step::kIdle;
    m_tracking = false;
    if (m_ctx.HasCapture()) m_ctx.ReleaseCapture();
    m_ctx.ShowOverlay(false);
    m_ctx.Refresh();
}

// The first press creates the curve and gives both sides a node at the same point; later ones fix
// one node and pass the turn. In nodes of the first and second side: press 1 leaves 1 and a rubber
// 1, press 2 fixes that one, press 3 makes 2 and 1, press 4 makes 2 and 2.
int CTwoSidedInput::LButtonDown(UINT flags, int x, int y, int mode) {
    CPunchInput& punch = m_ctx.Punch();
    CAlterCurve*& a = punch.alterCurve;
    int& trailing = punch.curveTrailingNodes;
    if (!m_ctx.CanCreateObjects()) return 0;
    // This input takes the window point only, never the tablet's.
    const POINT client = {x, y};
    const POINT design = m_ctx.ToDesign(0, client);
    const BYTE nodeKind = static_cast<BYTE>(m_ctx.CurveNodeKind());
    if (!a) {
        const bool held = m_ctx.HasCapture();
        // A capture already held refuses a new outline, except in mode 3, which carries on under
        // it.
        if (held && mode != 3) return 0;
        // The first node: typed, else the snapped point, else what snapping
        // finds near the press, else the press itself.
        CToolContext::PressedPoint pressed;
        const int exact = m_ctx.PressPoint(flags, client, nullptr, pressed,
                                           CToolContext::kPressCancelEnds | CToolContext::kPressFindNear);
        // Leaving here comes before the capture is taken and the curve created, so there is
        // nothing to undo.
        if (exact < 0) return 0;
        if (!held) m_ctx.Capture();
        m_step = Step::kFirstNode;
        m_tracking = false;
        m_ctx.HoldSnap();
        const POINT p = pressed.design;
        a = new CAlterCurve;
        a->SetInputActive(TRUE);
        if (mode == 2 || mode == 3) {
            int index = 0;
            // Index -1 is passed on when there is no current colour or its index is 100 or more.
            if (!GetCurrentColorIndex(index) || index >= 100) index = -1;
            a->SetRole(m_ctx.GuideRole());
            a->SetColor(m_StitchObjOutlineCol, index);
        }
        CAlterCurve* curve = a;
        // The trailing count is captured by reference and so lands in the punching input. The
        // second side is added last and leaves its own count there, as it has the next turn.
        m_ctx.DrawInverted([curve, nodeKind, &trailing, p](DrawContext* ctx) {
            curve->SetActiveSide(0);
            CCurve* first = curve->GetActiveCurve();
            first->AddInputNode(nodeKind, 0, p.x, p.y);
            trailing = first->CountTrailingCurveNodes();
            curve->SetEditing(TRUE);
            first->Draw(ctx, TRUE);
            first->DrawAllNodeMarks(ctx);
        });
        punch.curveRubberNode = 0;
        m_ctx.ShowOverlay(true);
        // The second side starts at the same place and follows the mouse.
        m_ctx.DrawInverted([curve, nodeKind, &trailing, p](DrawContext* ctx) {
            curve->SetActiveSide(1);
            CCurve* second = curve->GetActiveCurve();
            second->AddInputNode(nodeKind, 0, p.x, p.y);
            second->Draw(ctx, TRUE);
            second->DrawAllNodeMarks(ctx);
            trailing = second->CountTrailingCurveNodes();
        });
        punch.curveRubberNode = 1;
        // A positive answer does not wait for the button to go up: placing starts at once if the
        // capture is still held.
        if (exact > 0) {
            if (m_ctx.HasCapture()) m_step = Step::kPlacing;
            else m_ctx.Capture();
        }
    } else if (m_step == Step::kPlacing) {
        // With the capture lost, the press only takes it back and fixes no node.
        if (!m_ctx.HasCapture()) {
            m_ctx.Capture();
            return 3;
        }
        if (a->m_nActiveSide < 0) return 3;
        CCurve* side = a->GetActiveCurve();
        const int kind = side->GetInputNodeKind(nodeKind, trailing, punch.curveRubberNode);
        POINT p = design;
        // Only a node on the curve takes a typed or snapped position, measured from the last fixed
        // node if there is one; other kinds use the plain pointer point. On a negative answer
        // nothing is fixed and the turn stays.
        if (OnCurvePoint(kind)) {
            POINT ref{};
            const int hasRef = LastFixedNode(side, punch.curveRubberNode, ref);
            CToolContext::PressedPoint pressed;
            if (m_ctx.PressPoint(0, client, hasRef ? &ref : nullptr, pressed, CToolContext::kPressCancelEnds) < 0) return 3;
            if (pressed.snapped) {
                p = pressed.design;
                m_ctx.HoldSnap();
            }
        }
        if ((flags & MK_CONTROL) && punch.curveRubberNode && side->GetNodeCount() > 1) side->SnapTo45Degrees(&p);
        // The node is fixed where it is drawn: the rubber node goes there first.
        if (!Same(p, design) || !punch.curveRubberNode) Track(p);
        side->SetLastNode(p.x, p.y, 0, 0, FALSE);
        punch.curveRubberNode = 0;
        a->ToggleActiveSide();
        // The count belongs to one side, so it is taken afresh after the turn has changed; the
        // kind of the next node is worked out from it.
        trailing = a->GetActiveCurve()->CountTrailingCurveNodes();
    } else {
        return 3;
    }
    m_tracking = true;
    return 3;
}

// Ends the wait after the first press, during which further presses are ignored. Later releases
// set the same step again.
void CTwoSidedInput::LButtonUp(UINT, int, int, int) {
    if (!m_ctx.Punch().alterCurve) return;
    if (m_ctx.HasCapture()) m_step = Step::kPlacing;
    else m_ctx.Capture();
}

int CTwoSidedInput::RButtonUp(UINT, int, int, int mode, CObject* stitch) {
    if (!m_ctx.Punch().alterCurve) return 0;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return 3;
    }
    // The right button keeps the outline, as Enter does. Finish may delete the curve, so it is not
    // touched afterwards.
    const int result = Finish(mode, stitch, 0);
    m_ctx.KeepContextMenuAway();
    return result;
}

void CTwoSidedInput::MouseMove(UINT flags, int x, int y, int) {
    CPunchInput& punch = m_ctx.Punch();
    CAlterCurve* a = punch.alterCurve;
    m_ctx.HoldSnap();
    if (!a) return;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    CCurve* side = a->GetActiveCurve();
    if (a->m_nActiveSide < 0 || !side || side->GetNodeCount() == 0) return;
    const int kind =
        side->GetInputNodeKind(static_cast<BYTE>(m_ctx.CurveNodeKind()), punch.curveTrailingNodes, punch.curveRubberNode);
    POINT client = {x, y};
    POINT p{}, snapClient{};
    // Snapped can fill p even where the node kind turns the snap down; the conversion below then
    // replaces it.
    const bool snap = m_ctx.Snapped(p, snapClient) && OnCurvePoint(kind);
    if (snap) client = snapClient;
    // Any scrolling comes before the conversion, so that the design point fits the view as it then
    // stands.
    m_ctx.AutoScroll(client);
    if (!snap) p = m_ctx.ToDesign(flags, client);
    if ((flags & MK_CONTROL) && punch.curveRubberNode && side->GetNodeCount() > 1) side->SnapTo45Degrees(&p);
    Track(p);
    if (!OnCurvePoint(kind)) m_ctx.ReleaseSnapHold();
}

// Works by inverting: the old preview is drawn over itself, the node is moved or appended, and the
// new preview is drawn. The first half must find the curve as it was last drawn, or traces stay on
// the screen.
void CTwoSidedInput::Track(POINT p) {
    CPunchInput& punch = m_ctx.Punch();
    CAlterCurve* a = punch.alterCurve;
    if (!a || a->m_nActiveSide < 0) return;
    CCurve* side = a->GetActiveCurve();
    if (side->GetNodeCount() > 0) {
        const CurveNode tail = side->m_nodes.GetTail();
        // A point equal to the last node's needs no redraw, and no second node is put on top of a
        // fixed one.
        if (tail.x == p.x && tail.y == p.y) return;
    }
    const int rubber = punch.curveRubberNode;
    const BYTE kind = static_cast<BYTE>(m_ctx.CurveNodeKind());
    int& trailing = punch.curveTrailingNodes;
    m_ctx.DrawInverted([a, side, rubber, kind, &trailing, p](DrawContext* ctx) {
        BOOL outline = TRUE, track = FALSE;
        // A cross line needs a node on both sides, so it belongs to the second side's turn; an old
        // one is there to erase only if a rubber node was.
        const bool crossShown = rubber && a->m_nActiveSide == 1;
        if (rubber || !side->IsLastNodeCorner()) {
            if (side->GetNodeCount() > 1) {
                side->GetInputDrawFlags(&outline, &track);
                side->UpdateInputPreview(ctx, outline, rubber, track);
            } else {
                side->DrawAllNodeMarks(ctx);
            }
        }
        if (crossShown) a->DrawLastCrossLine(ctx);
        if (rubber) side->SetLastNode(p.x, p.y, 0, 0, FALSE);
        else side->AddInputNode(kind, trailing, p.x, p.y);
        side->CompleteCurveInput(ctx, -1);
        if (side->GetNodeCount() > 1) {
            side->GetInputDrawFlags(&outline, &track);
            side->UpdateInputPreview(ctx, outline, TRUE, track);
        } else {
            side->DrawAllNodeMarks(ctx);
        }
        if (a->m_nActiveSide == 1) a->DrawLastCrossLine(ctx);
    });
    punch.curveRubberNode = 1;
}

int CTwoSidedInput::KeyDown(UINT key, int mode, CObject* stitch) {
    CPunchInput& punch = m_ctx.Punch();
    CAlterCurve* a = punch.alterCurve;
    if (m_ctx.IsInputMethodKey(key)) return a ? 3 : 0;
    if (!a || a->m_nActiveSide < 0) {
        // Without an outline the key still chooses the node kind for the next one, but the result
        // stays 0.
        if (SelectCurveNodeKindByKey(m_ctx, key)) {
            m_ctx.SetKeyResult(kTwoSidedKeyKind);
            ShowCurveNodeKindCursor(m_ctx);
        }
        return 0;
    }
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return 3;
    }
    // The key changes the kind in the context before the curve has agreed, so the old kind is kept
    // and put back if SetInputKind refuses.
    const int previous = m_ctx.CurveNodeKind();
    if (SelectCurveNodeKindByKey(m_ctx, key)) {
        m_ctx.SetKeyResult(kTwoSidedKeyKind);
        const int rubber = punch.curveRubberNode;
        const BYTE kind = static_cast<BYTE>(m_ctx.CurveNodeKind());
        int refused = 0;
        m_ctx.DrawInverted([a, rubber, kind, &refused](DrawContext* ctx) {
            refused = a->GetActiveCurve()->SetInputKind(ctx, rubber, kind);
            // The pair stays of one kind: the other side's last node follows.
            if (refused == 0) a->GetInactiveCurve()->SetInputKind(ctx, TRUE, kind);
        });
        if (refused == 0) {
            punch.curveTrailingNodes = 1;
            ShowCurveNodeKindCursor(m_ctx);
        } else {
            m_ctx.SetCurveNodeKind(previous);
        }
        return 3;
    }
    switch (key) {
    case VK_BACK: m_ctx.SetKeyResult(kTwoSidedKeyBack); return DeleteLastNode(mode, stitch);
    case VK_RETURN: m_ctx.SetKeyResult(kTwoSidedKeyEnter); return Finish(mode, stitch, 0);
    case VK_ESCAPE: m_ctx.SetKeyResult(kTwoSidedKeyEsc); return Finish(mode, stitch, 1);
    // Shows the snapped end at once, without a mouse move. m_tracking goes false to tell KeyUp
    // that the node has left the pointer.
    case VK_CONTROL: {
        POINT p{};
        CCurve* side = a->GetActiveCurve();
        if (punch.curveRubberNode && side->GetNodeCount() > 1 && side->GetSnappedLastPoint(&p)) {
            m_ctx.SetKeyResult(kTwoSidedKeySnap45);
            Track(p);
            m_tracking = false;
        }
        return 3;
    }
    default: return 3;
    }
}

int CTwoSidedInput::KeyUp(UINT key, int, CObject*) {
    CPunchInput& punch = m_ctx.Punch();
    CAlterCurve* a = punch.alterCurve;
    if (!a || a->m_nActiveSide < 0) return 0;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return 3;
    }
    // Undoes the snap of the Ctrl press by putting the rubber node back under the pointer, once
    // per snap.
    if (key == VK_CONTROL && punch.curveRubberNode && a->GetActiveCurve()->GetNodeCount() > 1 && !m_tracking) {
        Track(m_ctx.ToDesign(0, m_ctx.PointerClient()));
        m_tracking = true;
    }
    return 3;
}

int CTwoSidedInput::DeleteLastNode(int mode, CObject* stitch) {
    CPunchInput& punch = m_ctx.Punch();
    CAlterCurve* a = punch.alterCurve;
    if (!a) return 0;
    BOOL rubber = punch.curveRubberNode;
    int none = 0;
    const BYTE kind = static_cast<BYTE>(m_ctx.CurveNodeKind());
    // StepBackInput may change whether a rubber node remains, so the flag goes in and comes back.
    // A nonzero answer ends the whole input as a cancel.
    m_ctx.DrawInverted([a, kind, &rubber, &none](DrawContext* ctx) { none = a->StepBackInput(ctx, &rubber, kind); });
    punch.curveRubberNode = rubber ? 1 : 0;
    if (none) return Finish(mode, stitch, 1);
    CCurve* side = a->GetActiveCurve();
    punch.curveTrailingNodes = side->CountTrailingCurveNodes();
    const int last = side->GetLastNodeKind();
    // Input goes on with the kind of the node that is now last, if it is one of the kinds 0 to 4.
    if (last >= 0 && last < 5 && last != m_ctx.CurveNodeKind()) {
        m_ctx.SetCurveNodeKind(last);
        ShowCurveNodeKindCursor(m_ctx);
    }
    return 3;
}

int CTwoSidedInput::Finish(int mode, CObject* stitch, int cancel) {
    CPunchInput& punch = m_ctx.Punch();
    CAlterCurve* a = punch.alterCurve;
    if (!a || a->m_nActiveSide < 0) return 0;
    m_ctx.ReleaseCapture();
    const int rubber = punch.curveRubberNode;
    // Takes the rubber node off before the curve leaves the input. A cancel goes over all cross
    // lines at once, so the last one is not drawn separately.
    m_ctx.DrawInverted([a, rubber, cancel](DrawContext* ctx) {
        if (cancel) a->DrawCrossLines(ctx);
        CCurve* side = a->GetActiveCurve();
        if (rubber) {
            if (!cancel && a->m_nActiveSide == 1) a->DrawLastCrossLine(ctx);
            BOOL outline = TRUE, track = FALSE;
            side->GetInputDrawFlags(&outline, &track);
            side->UpdateInputPreview(ctx, outline, TRUE, track);
            side->EndInput(ctx);
            side->DrawAllNodeMarks(ctx);
            if (!side->IsLastNodeCorner()) side->UpdateInputPreview(ctx, TRUE, FALSE, FALSE);
        } else {
            side->DrawAllNodeMarks(ctx);
        }
    });
    punch.curveRubberNode = 0;
    // From here this method alone owns the curve: each way out deletes it or hands it over.
    punch.alterCurve = nullptr;
    m_step = Step::kIdle;
    m_tracking = false;
    if (cancel) {
        m_ctx.DrawInverted([a](DrawContext* ctx) {
            for (CCurve& s : a->m_side) {
                s.Draw(ctx, TRUE);
                s.DrawAllNodeMarks(ctx);
            }
        });
        delete a;
        m_ctx.DropPendingPattern();
        return 1;
    }
    a->ToggleActiveSide();
    if (mode != 2 && mode != 3) {
        m_ctx.DrawInverted([a](DrawContext* ctx) { a->Draw(ctx); });
        delete a;
        return 1;
    }
    // Without a stitch object there is nothing to close for; otherwise its type and the guide role
    // decide.
    const bool closed = stitch && IsClosedGuideRole(GetObjectType(stitch), m_ctx.GuideRole());
    m_ctx.DrawInverted([a, closed](DrawContext* ctx) {
        if (closed) {
            CCurve* side = a->GetActiveCurve();
            if (!side->IsLastNodeCorner()) side->UpdateInputPreview(ctx, TRUE, FALSE, FALSE);
            side->CloseAndRedraw(nullptr, ctx);
        }
        a->DrawNodeMarks(ctx);
        // Both sides end with a pair: the longer side's extra nodes go.
        a->EqualizeSides(ctx);
    });
    // Node geometry is settled after the sides are equalised and before the bounds, which decide
    // below whether the outline is kept.
    for (CCurve& s : a->m_side)
        if (!s.m_nodes.IsEmpty()) s.RecalcGeometry(TRUE);
    a->RecalcBounds(TRUE);
    a->SetEditing(TRUE);
    if (EmptyRect(a->m_header.bounds)) {
        m_ctx.DrawInverted([a](DrawContext* ctx) { a->Draw(ctx); });
        delete a;
        m_ctx.DropPendingPattern();
        return 1;
    }
    // A refused curve still belongs here and is erased and deleted; an accepted one must not be
    // touched again.
    if (!m_ctx.HandOverGuide(stitch, a)) {
        m_ctx.DrawInverted([a](DrawContext* ctx) { a->Draw(ctx); });
        delete a;
        return 1;
    }
    return 2;
}
