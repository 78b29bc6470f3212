// The Bezier (15), spline (20) and three-point arc (18) tools: nodes placed
// click by click with a rubber node, as in the polyline input, each for its
// own curve class, and the result inserted into the design.
#include "objects/arc3.h"
#include "objects/bezier.h"
#include "objects/curve.h"
#include "objects/spline.h"
#include "platform/win/cwnd.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "view/drawingview.h"
#include "view/tools/nodeinput.h"
#include "view/toolids.h"
#include "view/tooltable.h"

namespace {

// Runs one click-by-click input for three curve classes, with the tool id choosing the class and
// its slot in m_nodeInput. The first press clones a default curve and fixes its first node; mouse
// moves go through CurveToolTrack, which appends or shifts a rubber node at the tail, and the next
// press fixes it by clearing rubberNode. Right button and Enter finish through CurveToolFinish,
// Escape cancels there, and Backspace steps back. While a curve is open the handlers need the
// mouse capture: one that finds it lost mostly just takes it back and ignores the event.
constexpr int kToolArc3 = 18;
constexpr int kToolSpline = 20;

// The kind of the nodes a tool places: the spline's are curve points (its
// ends become corners when the input ends); the other classes choose their
// own.
int PlacedKind(int tool) { return tool == 20 ? kNodeCurve : kNodeCorner; }

// An id without a case of its own gets the arc class here, while ToolCurve finds no slot for it,
// so a new tool needs a case in both and in SetToolCurve.
int TypeOfTool(int tool) {
    switch (tool) {
    case toolid::kBezier: return CTBezier::kTypeCode;
    case kToolSpline: return CSpline::kTypeCode;
    default: return CArc3::kTypeCode;
    }
}

CCurve* ToolCurve(const CDrawingView::NodeInputState& s, int tool) {
    switch (tool) {
    case toolid::kBezier: return s.bezier;
    case kToolSpline: return s.spline;
    case kToolArc3: return s.arc;
    default: return nullptr;
    }
}

// The casts are unchecked: c must be null or of the class TypeOfTool names for the same tool.
void SetToolCurve(CDrawingView::NodeInputState& s, int tool, CCurve* c) {
    switch (tool) {
    case toolid::kBezier: s.bezier = static_cast<CTBezier*>(c); break;
    case kToolSpline: s.spline = static_cast<CSpline*>(c); break;
    case kToolArc3: s.arc = static_cast<CArc3*>(c); break;
    default: break;
    }
}

// The whole object as the tool draws it.
void DrawWhole(int tool, CCurve* c, DrawContext* ctx) {
    switch (tool) {
    case toolid::kBezier: static_cast<CTBezier*>(c)->DrawAll(ctx); break;
    case kToolSpline: static_cast<CSpline*>(c)->RedrawInput(ctx, FALSE); break;
    default: static_cast<CArc3*>(c)->DrawAll(ctx); break;
    }
}

// The part that changes with the rubber node, with the last node's mark; a
// spline segment depends on its neighbours, so the spline is drawn whole.
void DrawPreview(int tool, CCurve* c, DrawContext* ctx) {
    switch (tool) {
    case toolid::kBezier: {
        BOOL outline = TRUE, track = FALSE;
        c->GetInputDrawFlags(&outline, &track);
        c->UpdateInputPreview(ctx, outline, TRUE, track);
        break;
    }
    case kToolSpline: static_cast<CSpline*>(c)->RedrawInput(ctx, TRUE); break;
    default: static_cast<CArc3*>(c)->RedrawLastSegment(ctx, TRUE); break;
    }
}

}  // namespace

void CDrawingView::CurveToolLButtonDown(int tool, UINT flags, int x, int y) {
    NodeInputState& s = m_nodeInput;
    if (!CheckToolObjectTypeShown()) return;
    POINT design{};
    InputPointFromDigitizer(static_cast<int>(flags), x, y, design);
    CCurve* c = ToolCurve(s, tool);
    if (!c) {
        // Without an open curve, a capture already held by this window means another mouse
        // operation is running, so no curve is started.
        if (GetCapture() == this) return;
        const int exact = EnterPointByDialog(x, y, nullptr);
        if (exact < 0) return;
        if (IsSnapped()) {
            x = m_snap.window.x;
            y = m_snap.window.y;
        }
        SetCapture();
        BeginRubberBand(static_cast<int>(flags), x, y, 1);
        c = CloneDefaultCurve(*this, TypeOfTool(tool));
        int index = 0;
        COLORREF colour = 0;
        if (GetCurrentColorIndex(index) && GetCurrentThreadColor(colour)) CCurve::SetStyleColor(c->m_style, colour, index);
        else c->m_style.paletteIndex = 0;
        const POINT p = IsSnapped() ? m_snap.design : m_track.anchorDesign;
        c->AppendNode(p.x, p.y, 0, 0);
        c->SetNodeEditMode(TRUE);
        SetToolCurve(s, tool, c);
        {
            ToolDraw td(*this);
            DrawWhole(tool, c, &td.ctx);
            c->DrawAllNodeMarks(&td.ctx);
        }
        SetToolOverlayHidden(0);
        // The first node is already fixed, so the next mouse move appends a node instead of
        // shifting this one.
        s.rubberNode = 0;
        // A point entered in the dialog counts as a completed click: released is set here just as
        // CurveToolLButtonUp would set it, so the next press can place a second node.
        if (exact > 0) {
            if (GetCapture() == this) m_track.released = 1;
            else SetCapture();
        }
    } else if (m_track.released) {
        if (GetCapture() != this) {
            SetCapture();
            return;
        }
        // The Bezier tool snaps and offers exact input only for on-curve
        // points, never for control points.
        const bool onCurve =
            tool != toolid::kBezier || OnCurvePoint(c->GetInputNodeKind(4, s.trailingCurveNodes, s.rubberNode));
        if (onCurve) {
            POINT ref{};
            const int hasRef = LastFixedNode(c, s.rubberNode, ref);
            if (EnterPointByDialog(x, y, hasRef ? &ref : nullptr) < 0) return;
        }
        POINT p = IsSnapped() && onCurve ? m_snap.design : design;
        // Reducing to 45 degrees needs a node before the rubber node to measure from, hence the
        // count above 1.
        if ((flags & MK_CONTROL) && s.rubberNode && c->GetNodeCount() > 1) c->SnapTo45Degrees(&p);
        // The rubber node follows the mouse, so it is moved again when snapping or Ctrl gave
        // another point, and created when no move came since the last press. A press exactly on
        // the last fixed node creates none: CurveToolTrack returns early, and the update below
        // rewrites that node in place.
        if (!Same(p, design) || !s.rubberNode) CurveToolTrack(tool, p.x, p.y);
        c->UpdateLastNode(p.x, p.y, PlacedKind(tool), 0);
        s.rubberNode = 0;
    } else if (tool != toolid::kBezier) {
        return;
    }
    // A press ends any position that the Ctrl key had imposed, so releasing Ctrl later does not
    // pull the fixed node to the mouse.
    m_track.tracking = 1;
    if (tool == toolid::kBezier) return;
    SetSnapHold(1);
    if (tool != kToolArc3) return;
    // SendMessage below returns only after the right-button handling has run and finished the
    // curve, so nothing after it may use c.
    c->ClearNodeFlag();
    // An arch of the arc's third type is made of two points: the second
    // press finishes it.
    if (static_cast<CArc3*>(c)->m_nArcMode == CArc3::kModeArch && c->GetNodeCount() > 1)
        SendMessage(WM_RBUTTONUP, flags, MAKEPOINTLPARAM(x, y));
}

void CDrawingView::CurveToolLButtonUp(int tool, UINT, int, int) {
    if (!ToolCurve(m_nodeInput, tool)) return;
    // A release that arrives without the capture only takes the capture back; it does not set
    // released.
    if (GetCapture() == this) m_track.released = 1;
    else SetCapture();
}

int CDrawingView::CurveToolRButtonUp(int tool, UINT, int, int) {
    if (!ToolCurve(m_nodeInput, tool)) return 0;
    if (GetCapture() != this) {
        SetCapture();
        return 0;
    }
    const int result = CurveToolFinish(tool, 0);
    // Set after the finish, whatever its result, so the click that ends the input does not also
    // bring up the context menu.
    if (CMainFrame* frame = GetMainFrame()) frame->m_bSuppressContextMenu = 1;
    return result;
}

void CDrawingView::CurveToolMouseMove(int tool, UINT flags, int x, int y) {
    NodeInputState& s = m_nodeInput;
    SetSnapHold(1);
    CCurve* c = ToolCurve(s, tool);
    if (!c) return;
    if (GetCapture() != this) {
        SetCapture();
        return;
    }
    const bool onCurve =
        tool != toolid::kBezier || OnCurvePoint(c->GetInputNodeKind(4, s.trailingCurveNodes, s.rubberNode));
    const bool snap = IsSnapped() && onCurve;
    // The window point is replaced as well as the design point, so that scrolling at the edge goes
    // by the snapped position.
    if (snap) {
        x = m_snap.window.x;
        y = m_snap.window.y;
    }
    AutoScrollAtEdge(x, y, nullptr);
    POINT p{};
    if (snap) p = m_snap.design;
    else InputPointFromDigitizer(static_cast<int>(flags), x, y, p);
    if ((flags & MK_CONTROL) && s.rubberNode && c->GetNodeCount() > 1) c->SnapTo45Degrees(&p);
    CurveToolTrack(tool, p.x, p.y);
    if (!onCurve) SetSnapHold(0);
}

void CDrawingView::CurveToolTrack(int tool, int x, int y) {
    NodeInputState& s = m_nodeInput;
    CCurve* c = ToolCurve(s, tool);
    if (!c) return;
    if (c->GetNodeCount() > 0) {
        // With a rubber node the tail is that node, and an unmoved mouse causes no redraw. Without
        // one the tail is the last fixed node, so no duplicate is appended. After a node fixed at
        // (100, 50), a move to (101, 50) appends one node, and a move to (105, 52) shifts that
        // same node.
        const CurveNode tail = c->m_nodes.GetTail();
        if (tail.x == x && tail.y == y) return;
    }
    ToolDraw td(*this);
    // Before a node is fixed the Bezier's corner state says whether its
    // preview is on the screen.
    const bool shown = s.rubberNode || tool != toolid::kBezier || !c->IsLastNodeCorner();
    // This draw must see the nodes as they were when the preview was last drawn, since it takes
    // the old one off the screen; the draw after the node change puts up the new one.
    if (shown && (s.rubberNode || tool != toolid::kBezier)) DrawPreview(tool, c, &td.ctx);
    if (s.rubberNode) c->UpdateLastNode(x, y, PlacedKind(tool), 0);
    else c->AppendNode(x, y, PlacedKind(tool), 0);
    if (tool == kToolArc3) c->CompleteCurveInput(&td.ctx, -1);
    DrawPreview(tool, c, &td.ctx);
    // Set last, because the lines above still need to know whether the node was there before.
    s.rubberNode = 1;
}

// Returns 0 when no curve is open, 3 while the input goes on, and the result of CurveToolFinish
// when the key ends it.
int CDrawingView::CurveToolKeyDown(int tool, UINT key, UINT, UINT) {
    NodeInputState& s = m_nodeInput;
    CCurve* c = ToolCurve(s, tool);
    if (!c) return 0;
    if (GetCapture() != this) {
        SetCapture();
        return 3;
    }
    switch (key) {
    case VK_BACK: m_nKeyResult = 9; return CurveToolDeleteLastNode(tool);
    case VK_RETURN: m_nKeyResult = 14; return CurveToolFinish(tool, 0);
    case VK_ESCAPE: m_nKeyResult = 13; return CurveToolFinish(tool, 1);
    case VK_CONTROL: {
        POINT p{};
        // Ctrl moves the rubber node to its snapped place without waiting for a mouse move.
        // Clearing tracking records this, and CurveToolKeyUp returns the node to the mouse
        // position only in that state.
        if (s.rubberNode && c->GetNodeCount() >= 2 && c->GetSnappedLastPoint(&p)) {
            m_nKeyResult = 20;
            CurveToolTrack(tool, p.x, p.y);
            m_track.tracking = 0;
        }
        return 3;
    }
    case 'T':
        if (tool == kToolArc3 && s.rubberNode && !c->IsNodeFlagged() && c->GetNodeCount() >= 4) {
            ToolDraw td(*this);
            if (c->CompleteArcInput(&td.ctx, -1)) m_nKeyResult = 20;
        }
        return 3;
    default: return 3;
    }
}

int CDrawingView::CurveToolKeyUp(int tool, UINT key, UINT, UINT) {
    NodeInputState& s = m_nodeInput;
    CCurve* c = ToolCurve(s, tool);
    if (!c) return 0;
    if (GetCapture() != this) {
        SetCapture();
        return 3;
    }
    if (key == VK_CONTROL && s.rubberNode && c->GetNodeCount() >= 2 && !m_track.tracking) {
        POINT p{};
        InputPointFromDigitizer(0, m_ptMouse.x, m_ptMouse.y, p);
        CurveToolTrack(tool, p.x, p.y);
        m_track.tracking = 1;
    } else if (key == 'T' && tool == kToolArc3 && s.rubberNode && c->MarkNodeFlag(FALSE)) {
        // Releasing T takes a step back on the same path as Backspace, but only if MarkNodeFlag
        // reports success.
        return Arc3InputStep();
    }
    return 3;
}

int CDrawingView::Arc3InputStep() { return CurveToolDeleteLastNode(kToolArc3); }

int CDrawingView::CurveToolDeleteLastNode(int tool) {
    NodeInputState& s = m_nodeInput;
    CCurve* c = ToolCurve(s, tool);
    if (!c) return 0;
    int none = 0;
    {
        // The block ends this drawing context before CurveToolFinish opens its own.
        ToolDraw td(*this);
        if (tool == toolid::kBezier) {
            none = static_cast<CTBezier*>(c)->StepBackInput(&td.ctx, &s.rubberNode);
        } else {
            BOOL rubber = s.rubberNode;
            const bool spline = tool == kToolSpline;
            // A spline is redrawn whole on both sides of the step, as removing a node also changes
            // the segments next to it. The second draw is left out when no input remains.
            if (spline && c->GetNodeCount() >= 2) static_cast<CSpline*>(c)->RedrawInput(&td.ctx, TRUE);
            none = c->InputStep(&td.ctx, &rubber, spline ? 1 : 2);
            if (spline && !none && c->GetNodeCount() >= 2) static_cast<CSpline*>(c)->RedrawInput(&td.ctx, TRUE);
            s.rubberNode = rubber ? 1 : 0;
        }
    }
    // Stepping back past the last node counts as a cancel, which deletes the curve.
    if (none) return CurveToolFinish(tool, 1);
    return 3;
}

int CDrawingView::CurveToolFinish(int tool, int cancel) {
    NodeInputState& s = m_nodeInput;
    CCurve* c = ToolCurve(s, tool);
    if (!c) return 0;
    ReleaseCapture();
    // From here c is the only pointer this function has to the curve, and the handlers find no
    // open input.
    SetToolCurve(s, tool, nullptr);
    {
        ToolDraw td(*this);
        // The rubber node was never clicked, so it does not become part of the result: three fixed
        // nodes plus a rubber node leave a three-node spline.
        if (s.rubberNode) {
            DrawPreview(tool, c, &td.ctx);
            if (tool == toolid::kBezier) {
                c->EndInput(&td.ctx);
            } else {
                c->m_nodes.RemoveTail();
                if (tool == kToolArc3) static_cast<CArc3*>(c)->SetLastNodeKindRaw(kNodeCorner);
            }
            c->DrawAllNodeMarks(&td.ctx);
            if (tool == kToolSpline) static_cast<CSpline*>(c)->RedrawInput(&td.ctx, FALSE);
        } else {
            c->DrawAllNodeMarks(&td.ctx);
        }
        s.rubberNode = 0;
        DrawWhole(tool, c, &td.ctx);
    }
    // The class-specific finishing changes node kinds or rebuilds nodes, so it has to follow the
    // drawing above, which must match what the input put on the screen.
    switch (tool) {
    case toolid::kBezier: static_cast<CTBezier*>(c)->FinishInput(); break;
    case kToolSpline:
        // GetHead and GetTail need a non-empty list. With a single node both refer to the same
        // one.
        if (!c->m_nodes.IsEmpty()) {
            c->m_nodes.GetHead().code = kNodeCorner;
            c->m_nodes.GetTail().code = kNodeCorner;
        }
        static_cast<CSpline*>(c)->FinishInput();
        break;
    default:
        if (!c->m_nodes.IsEmpty()) static_cast<CArc3*>(c)->RebuildNodes();
        c->SetNodeEditMode(FALSE);
        break;
    }
    if (cancel) {
        delete c;
        c = nullptr;
    }
    // After a cancel the slot is null; InsertNewObject then inserts nothing but still resets the
    // tool overlay. Otherwise it takes ownership of the curve, and may delete it as too small.
    CObject* slot = c;
    const int inserted = InsertNewObject(slot, 1);
    // 2 means the curve is in the document, 1 that the input ended without one.
    return inserted ? 2 : 1;
}

void RegisterCurveToolRows() {
    static constexpr int kTools[] = {toolid::kBezier, kToolSpline, kToolArc3};
    // One row per tool; the tool id picks the curve class.
    auto row = []<int Tool>() {
        ToolRow r;
        r.lButtonDown = [](CDrawingView& v, UINT f, POINT p) { v.CurveToolLButtonDown(Tool, f, p.x, p.y); };
        r.lButtonUp = [](CDrawingView& v, UINT f, POINT p) { v.CurveToolLButtonUp(Tool, f, p.x, p.y); };
        r.rButtonUp = [](CDrawingView& v, UINT f, POINT p) { return v.CurveToolRButtonUp(Tool, f, p.x, p.y) ? 1 : 0; };
        r.mouseMove = [](CDrawingView& v, UINT f, POINT p) { v.CurveToolMouseMove(Tool, f, p.x, p.y); };
        r.keyDown = [](CDrawingView& v, UINT k, UINT n, UINT f) { v.CurveToolKeyDown(Tool, k, n, f); };
        r.keyUp = [](CDrawingView& v, UINT k, UINT n, UINT f) { v.CurveToolKeyUp(Tool, k, n, f); };
        return r;
    };
    // Each index must go with the template argument of the same tool, or an id would run another
    // curve's input.
    RegisterToolRow(kTools[0], row.template operator()<toolid::kBezier>());
    RegisterToolRow(kTools[1], row.template operator()<kToolSpline>());
    RegisterToolRow(kTools[2], row.template operator()<kToolArc3>());
}
