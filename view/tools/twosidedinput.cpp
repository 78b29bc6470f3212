// The two-sided curve input: the outline of a column entered as two sides
// at once, one node on the first side, the next on the second, so that
// matching nodes form the column's cross lines.
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "objects/altercurve.h"
#include "objects/objectdispatch.h"
#include "platform/win/cwnd.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/drawingview.h"
#include "view/tools/punchinput.h"
#include "view/tools/nodeinput.h"

namespace {

// True for a rectangle without area, reversed edges included. A flat outline counts as empty too:
// for {0, 0, 10, 0} bottom is not greater than top, and AlterCurveFinish then drops the pair.
bool EmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

// The first press creates the pair and puts the same start node on both sides. Each later press
// fixes a node on the active side and then changes sides, so presses two, three and four go to
// sides 1, 0 and 1. Answers 0 when no input was started and 3 while one is running.
int CDrawingView::AlterCurveLButtonDown(UINT flags, int x, int y, int mode) {
    CAlterCurve*& a = Punch().alterCurve;
    int& trailing = m_nodeInput.trailingCurveNodes;
    if (!CheckToolObjectTypeShown()) return 0;
    // This input takes the window point only, never the tablet's.
    POINT design{x, y};
    DeviceToDesign(design);
    if (!a) {
        const bool held = GetCapture() == this;
        if (held && mode != 3) return 0;
        const int exact = EnterPointByDialog(x, y, nullptr);
        // Giving up the dialog must leave no trace, so this test stands before the capture, the
        // rubber band and the new pair.
        if (exact < 0) return 0;
        if (IsSnapped()) {
            x = m_snap.window.x;
            y = m_snap.window.y;
        }
        if (!held) SetCapture();
        BeginRubberBand(static_cast<int>(flags), x, y, 1);
        SetSnapHold(1);
        const POINT p = IsSnapped() ? m_snap.design : m_track.anchorDesign;
        // The variable is a reference to the slot in Punch(), so this assignment is what makes the
        // pair visible to the move, key and finish handlers.
        a = new CAlterCurve;
        a->SetInputActive(TRUE);
        if (mode == 2 || mode == 3) {
            int index = 0;
            // Without a current color, or with an index of 100 or more, the pair gets index -1: 99
            // is kept, 100 is not.
            if (!GetCurrentColorIndex(index) || index >= 100) index = -1;
            a->SetRole(m_nGuideRole);
            a->SetColor(m_StitchObjOutlineCol, index);
        }
        ToolDraw td(*this);
        a->SetActiveSide(0);
        CCurve* first = a->GetActiveCurve();
        first->AddInputNode(m_nCurveNodeKind, 0, p.x, p.y);
        trailing = first->CountTrailingCurveNodes();
        // The first side's node is final at once, while the second side's node stays a rubber node
        // (1, set below). The next move therefore shifts that node instead of adding another.
        m_bRubberNode = 0;
        a->SetEditing(TRUE);
        first->Draw(&td.ctx, TRUE);
        first->DrawAllNodeMarks(&td.ctx);
        SetToolOverlayHidden(0);
        // The second side starts at the same place and follows the mouse.
        a->SetActiveSide(1);
        CCurve* second = a->GetActiveCurve();
        second->AddInputNode(m_nCurveNodeKind, 0, p.x, p.y);
        second->Draw(&td.ctx, TRUE);
        second->DrawAllNodeMarks(&td.ctx);
        trailing = second->CountTrailingCurveNodes();
        m_bRubberNode = 1;
        // After a typed point the release flag is set here, because the next press is taken as a
        // node only when that flag is set.
        if (exact > 0) {
            if (GetCapture() == this) m_track.released = 1;
            else SetCapture();
        }
    } else if (m_track.released) {
        // A press that finds the capture lost only takes it back; it adds no node.
        if (GetCapture() != this) {
            SetCapture();
            return 3;
        }
        if (a->m_nActiveSide < 0) return 3;
        CCurve* side = a->GetActiveCurve();
        const int kind = side->GetInputNodeKind(m_nCurveNodeKind, trailing, m_bRubberNode);
        POINT p = design;
        // Only a node on the curve can be typed or snapped. Other kinds take the pressed point as
        // it is.
        if (OnCurvePoint(kind)) {
            POINT ref{};
            const int hasRef = LastFixedNode(side, m_bRubberNode, ref);
            if (EnterPointByDialog(x, y, hasRef ? &ref : nullptr) < 0) return 3;
            if (IsSnapped()) {
                p = m_snap.design;
                SetSnapHold(1);
            }
        }
        // The 45 degree snap needs a second node, since a direction can only be measured from an
        // earlier one.
        if ((flags & MK_CONTROL) && m_bRubberNode && side->GetNodeCount() > 1) side->SnapTo45Degrees(&p);
        // The node is fixed where it is drawn: the rubber node goes there first.
        if (!Same(p, design) || !m_bRubberNode) AlterCurveTrack(p);
        side->SetLastNode(p.x, p.y, 0, 0, FALSE);
        m_bRubberNode = 0;
        a->ToggleActiveSide();
        // The count belongs to the active side, so it is taken again after the change of sides.
        trailing = a->GetActiveCurve()->CountTrailingCurveNodes();
    } else {
        return 3;
    }
    m_track.tracking = 1;
    return 3;
}

void CDrawingView::AlterCurveLButtonUp(UINT, int, int, int) { NodeInputLButtonUp(*this, Punch().alterCurve != nullptr); }

int CDrawingView::AlterCurveRButtonUp(UINT, int, int, int mode, CObject* stitch) {
    return NodeInputRButtonUp(*this, Punch().alterCurve != nullptr, 3, [&] { return AlterCurveFinish(mode, stitch, 0); });
}

void CDrawingView::AlterCurveMouseMove(UINT flags, int x, int y, int) {
    CAlterCurve* a = Punch().alterCurve;
    SetSnapHold(1);
    if (!a) return;
    if (GetCapture() != this) {
        SetCapture();
        return;
    }
    CCurve* side = a->GetActiveCurve();
    if (a->m_nActiveSide < 0 || !side || side->GetNodeCount() == 0) return;
    int kind = 0;
    const POINT p = CurveInputMovePoint(*this, side, flags, x, y, m_bRubberNode, kind);
    AlterCurveTrack(p);
    if (!OnCurvePoint(kind)) SetSnapHold(0);
}

// Moves the rubber node of the active side to p, or appends one there when the side has none. The
// preview is drawn once with the old nodes to wipe it and once with the new ones to show it, so no
// node may change before the first drawing.
void CDrawingView::AlterCurveTrack(POINT p) {
    CAlterCurve* a = Punch().alterCurve;
    if (!a || a->m_nActiveSide < 0) return;
    CCurve* side = a->GetActiveCurve();
    if (side->GetNodeCount() > 0) {
        const CurveNode tail = side->m_nodes.GetTail();
        // An unmoved point needs no redraw, and no second node is appended on top of the last.
        if (tail.x == p.x && tail.y == p.y) return;
    }
    ToolDraw td(*this);
    BOOL outline = TRUE, track = FALSE;
    // Taken before the flag changes below: a cross line is on screen only when the second side has
    // a rubber node, since the first side's newest node has no partner yet.
    const bool crossShown = m_bRubberNode && a->m_nActiveSide == 1;
    if (m_bRubberNode || !side->IsLastNodeCorner()) {
        if (side->GetNodeCount() > 1) {
            side->GetInputDrawFlags(&outline, &track);
            side->UpdateInputPreview(&td.ctx, outline, m_bRubberNode, track);
        } else {
            side->DrawAllNodeMarks(&td.ctx);
        }
    }
    if (crossShown) a->DrawLastCrossLine(&td.ctx);
    if (m_bRubberNode) side->SetLastNode(p.x, p.y, 0, 0, FALSE);
    else side->AddInputNode(m_nCurveNodeKind, m_nodeInput.trailingCurveNodes, p.x, p.y);
    side->CompleteCurveInput(&td.ctx, -1);
    if (side->GetNodeCount() > 1) {
        side->GetInputDrawFlags(&outline, &track);
        side->UpdateInputPreview(&td.ctx, outline, TRUE, track);
    } else {
        side->DrawAllNodeMarks(&td.ctx);
    }
    if (a->m_nActiveSide == 1) a->DrawLastCrossLine(&td.ctx);
    m_bRubberNode = 1;
}

int CDrawingView::AlterCurveKeyDown(UINT key, int mode, CObject* stitch) {
    CAlterCurve* a = Punch().alterCurve;
    if (IsInputMethodKey(key)) return a ? 3 : 0;
    if (!a || a->m_nActiveSide < 0) {
        if (SelectCurveNodeKindByKey(key)) {
            m_nKeyResult = 8;
            SetCurveNodeKindCursor();
        }
        return 0;
    }
    if (GetCapture() != this) {
        SetCapture();
        return 3;
    }
    // Selecting by key overwrites the current kind, so the old one is kept for the case that the
    // active side refuses the new kind.
    const BYTE previous = m_nCurveNodeKind;
    if (SelectCurveNodeKindByKey(key)) {
        m_nKeyResult = 8;
        ToolDraw td(*this);
        if (a->GetActiveCurve()->SetInputKind(&td.ctx, m_bRubberNode, m_nCurveNodeKind) == 0) {
            m_nodeInput.trailingCurveNodes = 1;
            SetCurveNodeKindCursor();
            // The pair stays of one kind: the other side's last node follows.
            a->GetInactiveCurve()->SetInputKind(&td.ctx, TRUE, m_nCurveNodeKind);
        } else {
            m_nCurveNodeKind = previous;
        }
        return 3;
    }
    switch (key) {
    case VK_BACK: m_nKeyResult = 9; return AlterCurveDeleteLastNode(mode, stitch);
    case VK_RETURN: m_nKeyResult = 14; return AlterCurveFinish(mode, stitch, 0);
    case VK_ESCAPE: m_nKeyResult = 13; return AlterCurveFinish(mode, stitch, 1);
    case VK_CONTROL: {
        POINT p{};
        CCurve* side = a->GetActiveCurve();
        if (m_bRubberNode && side->GetNodeCount() > 1 && side->GetSnappedLastPoint(&p)) {
            m_nKeyResult = 20;
            AlterCurveTrack(p);
            // Cleared to tell AlterCurveKeyUp that Ctrl moved the node; only then does releasing
            // Ctrl bring it back to the mouse.
            m_track.tracking = 0;
        }
        return 3;
    }
    default: return 3;
    }
}

int CDrawingView::AlterCurveKeyUp(UINT key, int, CObject*) {
    CAlterCurve* a = Punch().alterCurve;
    if (!a || a->m_nActiveSide < 0) return 0;
    if (GetCapture() != this) {
        SetCapture();
        return 3;
    }
    if (key == VK_CONTROL && m_bRubberNode && a->GetActiveCurve()->GetNodeCount() > 1 && !m_track.tracking) {
        POINT p{};
        InputPointFromDigitizer(0, m_ptMouse.x, m_ptMouse.y, p);
        AlterCurveTrack(p);
        m_track.tracking = 1;
    }
    return 3;
}

int CDrawingView::AlterCurveDeleteLastNode(int mode, CObject* stitch) {
    CAlterCurve* a = Punch().alterCurve;
    if (!a) return 0;
    BOOL rubber = m_bRubberNode;
    int none = 0;
    {
        // The inner block closes this drawing context before AlterCurveFinish may open its own.
        ToolDraw td(*this);
        none = a->StepBackInput(&td.ctx, &rubber, m_nCurveNodeKind);
    }
    m_bRubberNode = rubber ? 1 : 0;
    // Stepping back past the first node leaves nothing to edit, so the whole input is cancelled.
    if (none) return AlterCurveFinish(mode, stitch, 1);
    CCurve* side = a->GetActiveCurve();
    m_nodeInput.trailingCurveNodes = side->CountTrailingCurveNodes();
    const int last = side->GetLastNodeKind();
    // The current kind follows the node that is now last, but only for kinds 0 to 4; another value
    // leaves the choice as it was.
    if (last >= 0 && last < 5 && last != m_nCurveNodeKind) {
        m_nCurveNodeKind = static_cast<BYTE>(last);
        SetCurveNodeKindCursor();
    }
    return 3;
}

// Ends the input. Answers 0 when none is open, 1 when the pair was dropped or not taken over, and
// 2 when it was handed over as a guide.
int CDrawingView::AlterCurveFinish(int mode, CObject* stitch, int cancel) {
    CAlterCurve* a = Punch().alterCurve;
    if (!a || a->m_nActiveSide < 0) return 0;
    if (GetCapture() == this) ReleaseCapture();
    ToolDraw td(*this);
    // A cancel wipes all cross lines here, so the one of the rubber node must not be drawn again
    // below; that would bring it back.
    if (cancel) a->DrawCrossLines(&td.ctx);
    CCurve* side = a->GetActiveCurve();
    if (m_bRubberNode) {
        if (!cancel && a->m_nActiveSide == 1) a->DrawLastCrossLine(&td.ctx);
        BOOL outline = TRUE, track = FALSE;
        side->GetInputDrawFlags(&outline, &track);
        side->UpdateInputPreview(&td.ctx, outline, TRUE, track);
        side->EndInput(&td.ctx);
        m_bRubberNode = 0;
        side->DrawAllNodeMarks(&td.ctx);
        if (!side->IsLastNodeCorner()) side->UpdateInputPreview(&td.ctx, TRUE, FALSE, FALSE);
    } else {
        side->DrawAllNodeMarks(&td.ctx);
    }
    // From here the local pointer owns the pair: each path below deletes it, except the one where
    // HandOverGuide takes it.
    Punch().alterCurve = nullptr;
    InitTrackState(m_track, 0, 0, 0, 0);
    if (cancel) {
        for (CCurve& s : a->m_side) {
            s.Draw(&td.ctx, TRUE);
            s.DrawAllNodeMarks(&td.ctx);
        }
        delete a;
        DropPendingPattern(*this);
        return 1;
    }
    a->ToggleActiveSide();
    // Only modes 2 and 3 keep the pair as a guide; in other modes it is wiped from the screen and
    // deleted.
    if (mode != 2 && mode != 3) {
        a->Draw(&td.ctx);
        delete a;
        return 1;
    }
    if (stitch && IsClosedGuideRole(GetObjectType(stitch), m_nGuideRole)) {
        side = a->GetActiveCurve();
        if (!side->IsLastNodeCorner()) side->UpdateInputPreview(&td.ctx, TRUE, FALSE, FALSE);
        side->CloseAndRedraw(nullptr, &td.ctx);
    }
    a->DrawNodeMarks(&td.ctx);
    // Both sides end with a pair: the longer side's extra nodes go.
    a->EqualizeSides(&td.ctx);
    for (CCurve& s : a->m_side)
        if (!s.m_nodes.IsEmpty()) s.RecalcGeometry(TRUE);
    a->RecalcBounds(TRUE);
    a->SetEditing(TRUE);
    if (EmptyRect(a->m_header.bounds)) {
        a->Draw(&td.ctx);
        delete a;
        DropPendingPattern(*this);
        return 1;
    }
    if (!HandOverGuide(*this, stitch, a)) {
        a->Draw(&td.ctx);
        delete a;
        return 1;
    }
    return 2;
}
