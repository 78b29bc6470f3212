// The Bezier (15), spline (20) and three-point arc (18) tools: one class,
// CCurveTool; what differs by curve class is in the switches below.
#include "view/tools/input/curvetools.h"

#include <memory>

#include "objects/curves/arc3.h"
#include "objects/curves/bezier.h"
#include "objects/curves/curve.h"
#include "objects/curves/spline.h"
#include "platform/win/winmsg.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"
#include "view/tools/input/nodeinput.h"
#include "view/toolids.h"
#include "view/tooltable.h"

namespace {

// Builds a curve node by node from mouse and keyboard input and hands the finished object to the
// tool context. The first press clones a default curve; moves go through Track, which keeps one
// provisional tail node under the pointer, and a later press fixes that tail by clearing m_rubber.
// Drawing is inverted, so a visible preview is drawn a second time to erase it before the curve
// changes. Track, DeleteLastNode and Finish all rely on m_rubber to tell whether the tail is
// provisional. When the capture has been lost, the next event mostly just takes it back.
constexpr int kCurveKeyBack = 9;
constexpr int kCurveKeyEnter = 14;
constexpr int kCurveKeyEsc = 13;
constexpr int kCurveKeySnap45 = 20;

using CurveKind = CCurveTool::Kind;

// The kind of the nodes a tool places: the spline's are curve points (its
// ends become corners when the input ends); the other classes choose their
// own.
int PlacedKind(CurveKind kind) { return kind == CurveKind::kSpline ? kNodeCurve : kNodeCorner; }

// The same code picks the default object and tells CloneDefaultCurve what to make, so the static
// casts in this tool rest on this mapping: under kSpline, m_curve must really be a CSpline.
int TypeOfKind(CurveKind kind) {
    switch (kind) {
    case CurveKind::kBezier: return CTBezier::kTypeCode;
    case CurveKind::kSpline: return CSpline::kTypeCode;
    default: return CArc3::kTypeCode;
    }
}

// Listed in the order of CCurveTool::Kind, because RegisterCurveTools pairs entry K with a factory
// that casts K to the kind: entry 1, tool 20, makes a kSpline tool. Reordering one of the two
// lists alone would give a tool number the wrong curve class.
constexpr int kCurveToolIds[] = {toolid::kBezier, 20, 18};

// The whole object as the tool draws it.
void DrawWhole(CurveKind tool, CCurve* c, DrawContext* ctx) {
    switch (tool) {
    case CurveKind::kBezier: static_cast<CTBezier*>(c)->DrawAll(ctx); break;
    case CurveKind::kSpline: static_cast<CSpline*>(c)->RedrawInput(ctx, FALSE); break;
    default: static_cast<CArc3*>(c)->DrawAll(ctx); break;
    }
}

// The part that changes with the rubber node, with the last node's mark; a
// spline segment depends on its neighbours, so the spline is drawn whole.
void DrawPreview(CurveKind tool, CCurve* c, DrawContext* ctx) {
    switch (tool) {
    case CurveKind::kBezier: {
        BOOL outline = TRUE, track = FALSE;
        c->GetInputDrawFlags(&outline, &track);
        c->UpdateInputPreview(ctx, outline, TRUE, track);
        break;
    }
    case CurveKind::kSpline: static_cast<CSpline*>(c)->RedrawInput(ctx, TRUE); break;
    default: static_cast<CArc3*>(c)->RedrawLastSegment(ctx, TRUE); break;
    }
}


}  // namespace

// The tool owns the curve until Finish takes it over and clears m_curve. A tool destroyed in the
// middle of input frees it here; one destroyed later deletes null.
CCurveTool::~CCurveTool() { delete m_curve; }

bool CCurveTool::PlacingOnCurve() const {
    // For the Bezier this reads m_curve, so callers make sure that a curve exists first.
    return m_kind != CurveKind::kBezier || OnCurvePoint(m_curve->GetInputNodeKind(4, m_trailing, m_rubber));
}

void CCurveTool::OnPress(UINT flags, POINT client) {
    if (!m_ctx.CanCreateObjects()) return;
    const POINT design = m_ctx.ToDesign(flags, client);
    if (!m_curve) {
        if (m_ctx.HasCapture()) return;
        // The first node: typed, else the snapped point, else what snapping
        // finds near the press, else the press itself.
        CToolContext::PressedPoint pressed;
        // A negative result drops the press before any curve exists. Zero leaves the tool in
        // kFirstNode until the button goes up, and a positive result moves on to kPlacing at once
        // if the capture is still held.
        const int exact = m_ctx.PressPoint(flags, client, nullptr, pressed,
                                           CToolContext::kPressCancelEnds | CToolContext::kPressFindNear);
        if (exact < 0) return;
        m_ctx.Capture();
        const POINT p = pressed.design;
        const int type = TypeOfKind(m_kind);
        CCurve* c = CloneDefaultCurve(m_ctx.DefaultObject(type), type);
        int index = 0;
        COLORREF colour = 0;
        // The current colour is taken only when both its index and its value can be read;
        // otherwise the style gets palette index 0.
        if (GetCurrentColorIndex(index) && GetCurrentThreadColor(colour)) CCurve::SetStyleColor(c->m_style, colour, index);
        else c->m_style.paletteIndex = 0;
        c->AppendNode(p.x, p.y, 0, 0);
        c->SetNodeEditMode(TRUE);
        m_curve = c;
        m_step = Step::kFirstNode;
        m_tracking = false;
        const CurveKind kind = m_kind;
        m_ctx.DrawInverted([kind, c](DrawContext* ctx) {
            DrawWhole(kind, c, ctx);
            c->DrawAllNodeMarks(ctx);
        });
        m_ctx.ShowOverlay(true);
        // The node just added is a fixed one, so the next Track appends a second node instead of
        // moving this one.
        m_rubber = false;
        if (exact > 0) {
            if (m_ctx.HasCapture()) m_step = Step::kPlacing;
            else m_ctx.Capture();
        }
    } else if (m_step == Step::kPlacing) {
        // A press that finds the capture gone only takes it back. No node is placed, and the user
        // has to press again.
        if (!m_ctx.HasCapture()) {
            m_ctx.Capture();
            return;
        }
        // The Bezier tool snaps and offers exact input only for on-curve
        // points, never for control points.
        const bool onCurve = PlacingOnCurve();
        POINT p = design;
        if (onCurve) {
            POINT ref{};
            const int hasRef = LastFixedNode(m_curve, m_rubber ? 1 : 0, ref);
            CToolContext::PressedPoint pressed;
            if (m_ctx.PressPoint(flags, client, hasRef ? &ref : nullptr, pressed, CToolContext::kPressCancelEnds) < 0) return;
            p = pressed.design;
        }
        // Ctrl acts after snapping and typed input, so it has the last word on p. It needs a
        // second node, as one node alone has no direction to turn.
        if ((flags & MK_CONTROL) && m_rubber && m_curve->GetNodeCount() > 1) m_curve->SnapTo45Degrees(&p);
        // Without a rubber node it is Track that appends the node fixed on the next line. If the
        // tail is already at p, Track returns at once: a second press at (100, 50) just after a
        // node was fixed there adds no duplicate.
        if (!Same(p, design) || !m_rubber) Track(p);
        m_curve->UpdateLastNode(p.x, p.y, PlacedKind(m_kind), 0);
        // This is what fixes the node: its coordinates stay in the curve, and the next Track
        // appends a new tail.
        m_rubber = false;
    } else if (m_kind != CurveKind::kBezier) {
        return;
    }
    m_tracking = true;
    if (m_kind == CurveKind::kBezier) return;
    m_ctx.HoldSnap();
    if (m_kind != CurveKind::kArc3) return;
    // Resets the flag that KeyDown tests for T, so that T can act again on the next rubber node.
    m_curve->ClearNodeFlag();
    // An arch of the arc's third type is made of two points: the second
    // press finishes it as the right button would.
    if (static_cast<CArc3*>(m_curve)->m_nArcMode == CArc3::kModeArch && m_curve->GetNodeCount() > 1)
        OnRightRelease(flags, client);
}

void CCurveTool::OnRelease(UINT, POINT) {
    if (!m_curve) return;
    // The first release ends kFirstNode, and from then on presses fix nodes. Later releases only
    // set the same step again.
    if (m_ctx.HasCapture()) m_step = Step::kPlacing;
    else m_ctx.Capture();
}

int CCurveTool::OnRightRelease(UINT, POINT) {
    if (!m_curve) return 0;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return 0;
    }
    // A curve exists here, so Finish returns 1 or 2 and the method reports 1 even when no object
    // was inserted.
    const int result = Finish(false);
    m_ctx.KeepContextMenuAway();
    return result ? 1 : 0;
}

void CCurveTool::OnMove(UINT flags, POINT client) {
    m_ctx.HoldSnap();
    if (!m_curve) return;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    const bool onCurve = PlacingOnCurve();
    POINT snapDesign = {0, 0}, snapClient = {0, 0};
    const bool snap = onCurve && m_ctx.Snapped(snapDesign, snapClient);
    if (snap) client = snapClient;
    m_ctx.AutoScroll(client);
    // Converted after AutoScroll, because scrolling changes the design point that lies under the
    // same window pixel.
    POINT p = snap ? snapDesign : m_ctx.ToDesign(flags, client);
    if ((flags & MK_CONTROL) && m_rubber && m_curve->GetNodeCount() > 1) m_curve->SnapTo45Degrees(&p);
    Track(p);
}

void CCurveTool::Track(POINT design) {
    CCurve* c = m_curve;
    if (!c) return;
    if (c->GetNodeCount() > 0) {
        const CurveNode tail = c->m_nodes.GetTail();
        // Stops a node from being appended on top of the last one. With a single node at (100,
        // 50), Track to (100, 50) leaves the count at 1, while Track to (101, 50) makes it 2.
        if (tail.x == design.x && tail.y == design.y) return;
    }
    const CurveKind kind = m_kind;
    const bool rubber = m_rubber;
    m_ctx.DrawInverted([kind, c, rubber, design](DrawContext* ctx) {
        // Before a node is fixed the Bezier's corner state says whether its
        // preview is on the screen.
        const bool shown = rubber || kind != CurveKind::kBezier || !c->IsLastNodeCorner();
        // The old preview has to be drawn over itself before the tail moves, since inverted
        // strokes cancel only when the geometry is unchanged.
        if (shown && (rubber || kind != CurveKind::kBezier)) DrawPreview(kind, c, ctx);
        if (rubber) c->UpdateLastNode(design.x, design.y, PlacedKind(kind), 0);
        else c->AppendNode(design.x, design.y, PlacedKind(kind), 0);
        if (kind == CurveKind::kArc3) c->CompleteCurveInput(ctx, -1);
        DrawPreview(kind, c, ctx);
    });
    m_rubber = true;
}

int CCurveTool::KeyDown(UINT key) {
    CCurve* c = m_curve;
    if (!c) return 0;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return 3;
    }
    switch (key) {
    case VK_BACK: m_ctx.SetKeyResult(kCurveKeyBack); return DeleteLastNode();
    case VK_RETURN: m_ctx.SetKeyResult(kCurveKeyEnter); return Finish(false);
    case VK_ESCAPE: m_ctx.SetKeyResult(kCurveKeyEsc); return Finish(true);
    case VK_CONTROL: {
        POINT p{};
        // Ctrl works without a mouse move: the rubber node jumps to the snapped place, and
        // m_tracking turns false so that KeyUp knows it has to bring the node back.
        if (m_rubber && c->GetNodeCount() >= 2 && c->GetSnappedLastPoint(&p)) {
            m_ctx.SetKeyResult(kCurveKeySnap45);
            Track(p);
            m_tracking = false;
        }
        return 3;
    }
    case 'T':
        // The four nodes include the rubber node, so three must already be fixed.
        if (m_kind == CurveKind::kArc3 && m_rubber && !c->IsNodeFlagged() && c->GetNodeCount() >= 4) {
            int completed = 0;
            m_ctx.DrawInverted([c, &completed](DrawContext* ctx) { completed = c->CompleteArcInput(ctx, -1); });
            if (completed) m_ctx.SetKeyResult(kCurveKeySnap45);
        }
        return 3;
    default: return 3;
    }
}

int CCurveTool::KeyUp(UINT key) {
    CCurve* c = m_curve;
    if (!c) return 0;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return 3;
    }
    if (key == VK_CONTROL && m_rubber && c->GetNodeCount() >= 2 && !m_tracking) {
        // The rubber node goes back under the pointer.
        Track(m_ctx.PointerDesign());
        m_tracking = true;
    } else if (key == 'T' && m_kind == CurveKind::kArc3 && m_rubber && c->MarkNodeFlag(FALSE)) {
        return DeleteLastNode();
    }
    return 3;
}

void CCurveTool::OnKeyDown(UINT key, UINT, UINT) { KeyDown(key); }

void CCurveTool::OnKeyUp(UINT key, UINT, UINT) { KeyUp(key); }

int CCurveTool::DeleteLastNode() {
    CCurve* c = m_curve;
    if (!c) return 0;
    int none = 0;
    const CurveKind kind = m_kind;
    int rubber = m_rubber ? 1 : 0;
    m_ctx.DrawInverted([kind, c, &none, &rubber](DrawContext* ctx) {
        if (kind == CurveKind::kBezier) {
            none = static_cast<CTBezier*>(c)->StepBackInput(ctx, &rubber);
            return;
        }
        BOOL shown = rubber;
        const bool spline = kind == CurveKind::kSpline;
        // Drawn before and after the step, first to erase the old spline and then to show the new
        // one; with fewer than two nodes neither drawing takes place.
        if (spline && c->GetNodeCount() >= 2) static_cast<CSpline*>(c)->RedrawInput(ctx, TRUE);
        none = c->InputStep(ctx, &shown, spline ? 1 : 2);
        if (spline && !none && c->GetNodeCount() >= 2) static_cast<CSpline*>(c)->RedrawInput(ctx, TRUE);
        rubber = shown ? 1 : 0;
    });
    // Written back before Finish is called, because Finish reads m_rubber to decide whether there
    // is a provisional tail to remove.
    m_rubber = rubber != 0;
    if (none) return Finish(true);
    return 3;
}

int CCurveTool::Finish(bool cancel) {
    CCurve* c = m_curve;
    if (!c) return 0;
    m_ctx.ReleaseCapture();
    // From here on the local pointer owns the curve, and calls that come in while it is being
    // ended find no curve and return.
    m_curve = nullptr;
    m_step = Step::kIdle;
    const CurveKind kind = m_kind;
    const bool rubber = m_rubber;
    m_ctx.DrawInverted([kind, c, rubber](DrawContext* ctx) {
        if (rubber) {
            DrawPreview(kind, c, ctx);
            if (kind == CurveKind::kBezier) {
                c->EndInput(ctx);
            } else {
                // The rubber node was never confirmed by a press, so it is no part of the result:
                // three pressed nodes and a rubber one leave three. The preview has to be erased
                // before this, while the tail is still there.
                c->m_nodes.RemoveTail();
                if (kind == CurveKind::kArc3) static_cast<CArc3*>(c)->SetLastNodeKindRaw(kNodeCorner);
            }
            c->DrawAllNodeMarks(ctx);
            if (kind == CurveKind::kSpline) static_cast<CSpline*>(c)->RedrawInput(ctx, FALSE);
        } else if (kind == CurveKind::kBezier) {
            // Ended right on the last click: the preview of the segment under
            // input goes, and so do the placed nodes of a segment not
            // finished, which no stroke shows.
            DrawPreview(kind, c, ctx);
            static_cast<CTBezier*>(c)->DropIncompleteSegment(ctx);
            c->DrawAllNodeMarks(ctx);
        } else {
            c->DrawAllNodeMarks(ctx);
        }
        DrawWhole(kind, c, ctx);
    });
    m_rubber = false;
    m_tracking = false;
    switch (kind) {
    case CurveKind::kBezier: static_cast<CTBezier*>(c)->FinishInput(); break;
    case CurveKind::kSpline:
        // An empty list has no head or tail to change; with one node both lines set the same one.
        // The kinds are set before FinishInput so that it works with the final ones.
        if (!c->m_nodes.IsEmpty()) {
            c->m_nodes.GetHead().code = kNodeCorner;
            c->m_nodes.GetTail().code = kNodeCorner;
        }
        static_cast<CSpline*>(c)->FinishInput();
        break;
    default:
        if (!c->m_nodes.IsEmpty()) static_cast<CArc3*>(c)->RebuildNodes();
        // Takes back the node-edit mode that the first press switched on.
        c->SetNodeEditMode(FALSE);
        break;
    }
    if (cancel) {
        delete c;
        c = nullptr;
    }
    CObject* slot = c;
    // Called after a cancel too, then with a null slot. Its result alone decides between 2 and 1.
    return m_ctx.InsertObject(slot, true) ? 2 : 1;
}

void CCurveTool::Cancel() {
    if (!m_curve) return;
    // The curve may no longer be where it was drawn: a repaint takes it away.
    delete m_curve;
    m_curve = nullptr;
    m_step = Step::kIdle;
    m_rubber = m_tracking = false;
    m_ctx.ReleaseCapture();
    m_ctx.ShowOverlay(false);
    m_ctx.Refresh();
}

namespace {

template <int K>
std::unique_ptr<CTool> MakeCurveTool(CToolContext& context) {
    // The cast is unchecked, so K has to be a value of Kind. It is a template argument because the
    // factory's only parameter is the context.
    return std::make_unique<CCurveTool>(context, static_cast<CurveKind>(K));
}

}  // namespace

void RegisterCurveTools() {
    RegisterToolClass(kCurveToolIds[0], &MakeCurveTool<0>);
    RegisterToolClass(kCurveToolIds[1], &MakeCurveTool<1>);
    RegisterToolClass(kCurveToolIds[2], &MakeCurveTool<2>);
}
