// The polyline and curve node inputs: outlines entered click by click with a
// rubber node that follows the mouse. They serve their own drawing tools
// (16 and 21, mode 1) and, through their mode, the pick tool, the punching
// tools, guide input and the stitch-edit tool.
#include "view/tools/input/nodeinputtools.h"

#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "platform/win/winmsg.h"
#include "stitchobjects/shapes/crossshape.h"
#include "view/drawcontext.h"
#include "view/toolids.h"
#include "view/tools/input/nodeinput.h"
#include "view/tooltable.h"

namespace {

// These codes go to SetKeyResult, one for each kind of key handled below. The last, 20, covers
// both a Ctrl snap and a T that completed an arc.
constexpr int kNodeKeyBack = 9;
constexpr int kNodeKeyKind = 8;
constexpr int kNodeKeyEsc = 13;
constexpr int kNodeKeyEnter = 14;
constexpr int kNodeKeySnap45 = 20;
constexpr int kCrossShapeType = 220;

// Node-kind cursors: line, spline, arc, quadratic, cubic; any other kind.
constexpr int kKindCursors[5] = {170, 171, 172, 243, 244};
// Also the fallback for a kind outside 0 to 4, so kKindCursors is not indexed out of range.
constexpr int kOtherKindCursor = 169;

// Modes whose first press may come while the view holds the capture.
bool FirstPressWithCapture(int mode, bool polyline) {
    // While the view holds the capture and no outline exists, a press in a mode not named here
    // starts nothing. The pick tool has this exception for the polyline only; a curve in that mode
    // needs a view without capture.
    return mode == CNodeInputTool::kModeAnyCapture || mode == CNodeInputTool::kModeStitchEdit ||
           (polyline && mode == CNodeInputTool::kModePick);
}

// A range test, so it depends on the order of the mode constants. Modes that pass give their
// finished outline to HandOverGuide, drop the pending pattern on cancel and get no finish prompt.
bool IsGuideInputMode(int mode) {
    return mode >= CNodeInputTool::kModeStitchInput && mode <= CNodeInputTool::kModeGuideInput;
}

}  // namespace

// The input owns an outline for as long as the member points to it. Code that passes one on must
// clear the member first, or it would be deleted here a second time.
CNodeInputTool::~CNodeInputTool() {
    delete m_polyline;
    delete m_curve;
}

// Repaints the unfinished outline in the state the live XOR drawing left it. The pieces must match
// those that the tracking and finishing methods invert later, since an inversion erases only what
// is really on the screen.
void CNodeInputTool::PaintOverlay(CDC* dc) {
    if (!dc || (!m_polyline && !m_curve)) return;
    CPolyLine* pl = m_polyline;
    CCurve* c = m_curve;
    m_ctx.DrawOverlay(
        [pl, c](DrawContext* ctx) {
            if (ctx->bToolOverlayHidden) return;
            ctx->bXorDrawing = 1;
            // The outline as it was drawn, a piece at a time: each segment
            // of the polyline, each run of the curve from corner to corner.
            if (pl && !pl->m_nodes.IsEmpty()) {
                pl->DrawAllNodeMarks(ctx);
                POSITION from = pl->m_nodes.GetHeadPosition();
                // Nodes A, B, C give the ranges A-B and B-C. With a single node NextOf yields null
                // at once and only the mark is drawn.
                for (POSITION to = pl->m_nodes.NextOf(from); to; from = to, to = pl->m_nodes.NextOf(to))
                    pl->DrawRange(ctx, from, to, FALSE);
            }
            if (c && !c->m_nodes.IsEmpty()) {
                c->DrawAllNodeMarks(ctx);
                // With nodes corner, curve, curve, corner, curve, the loop draws the first through
                // the fourth as one run and moves start to the fourth. The fifth belongs to a run
                // without an end corner and is left to the preview below.
                POSITION start = c->m_nodes.GetHeadPosition();
                for (POSITION at = c->m_nodes.NextOf(start); at; at = c->m_nodes.NextOf(at)) {
                    if (c->m_nodes.GetAt(at).code != kNodeCorner) continue;
                    c->DrawRange(ctx, start, at, FALSE);
                    start = at;
                }
                // The run still open shows its preview.
                if (!c->IsLastNodeCorner()) {
                    BOOL outline = TRUE, track = FALSE;
                    c->GetInputDrawFlags(&outline, &track);
                    c->UpdateInputPreview(ctx, outline, FALSE, track);
                }
            }
        },
        dc);
}

// Resets only the step and the Ctrl state. The outlines and m_rubber stay as they are, so each
// caller deals with those itself.
void CNodeInputTool::Reset() {
    m_step = Step::kIdle;
    m_tracking = false;
}

// Gives a new outline its colour, and in the guide modes its role as well. It must run before the
// first drawing, because the same colour is needed for later inversions to cancel it.
void CNodeInputTool::ColourByMode(CCurve& c, int mode) {
    int index = 0;
    COLORREF colour = 0;
    const bool current = m_ctx.CurrentColour(index, colour);
    switch (mode) {
    case kModeOwnTool:
        // Without a current colour the outline keeps the one it was cloned with.
        if (current) CCurve::SetStyleColor(c.m_style, colour, index);
        break;
    case kModeStitchInput:
    case kModeAnyCapture:
    case kModeGuideInput:
        c.m_style.role = m_ctx.GuideRole();
        CCurve::SetStyleColor(c.m_style, m_StitchObjOutlineCol, index);
        break;
    default: {
        // The selection lines of the pick and stitch-edit tools stand out
        // against the design's own background, which need not be the
        // program's.
        const CDrawingDoc* doc = m_ctx.Document();
        // Without a document the system background colour is the one inverted.
        c.m_style.colour = InvertColor(doc ? static_cast<COLORREF>(doc->m_header.m_window.color) : m_sysBackColor);
        break;
    }
    }
}

// The release after the first press moves the input from kFirstNode to kPlacing, and only then
// does a press fix further nodes. If the capture was lost in between, this release merely takes it
// back and the step stays, so another release is needed.
void CNodeInputTool::ButtonUp(bool active) {
    if (!active) return;
    if (m_ctx.HasCapture()) m_step = Step::kPlacing;
    else m_ctx.Capture();
}

// The part of a right click that both outlines share. Without the capture the click only takes it
// back and returns the caller's waiting value: kResultNone for the polyline, kResultGoesOn for the
// curve. Otherwise finish runs and its result is passed on.
template <typename Finish>
int CNodeInputTool::RightButtonUp(bool active, int waiting, Finish finish) {
    if (!active) return kResultNone;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return waiting;
    }
    const int result = finish();
    m_ctx.KeepContextMenuAway();
    return result;
}

// Continues an outline made elsewhere and takes ownership of it. All its nodes count as fixed, so
// there is no rubber node, and the step is kPlacing at once because no first release is awaited.
// The member is simply overwritten, so call this only when no polyline is held.
void CNodeInputTool::ResumePolyline(CPolyLine* polyline) {
    m_polyline = polyline;
    m_rubber = false;
    m_step = Step::kPlacing;
}

// As ResumePolyline, but the count of trailing curve nodes must be taken from the curve as well,
// since it helps to decide the kind of the next node. The curve must not be null.
void CNodeInputTool::ResumeCurve(CCurve* curve) {
    m_curve = curve;
    m_rubber = false;
    m_trailing = curve->CountTrailingCurveNodes();
    m_step = Step::kPlacing;
}

// Passes the polyline and its ownership to the caller, or null when there is none. This is how an
// outline is collected after PolylineFinish has left it in the member, as it does for the pick and
// stitch-edit modes.
CPolyLine* CNodeInputTool::TakePolyline() {
    CPolyLine* polyline = m_polyline;
    m_polyline = nullptr;
    m_rubber = false;
    Reset();
    return polyline;
}

// Drops the input without inverting anything. The members are cleared before Refresh, so a repaint
// that follows finds no outline to draw.
void CNodeInputTool::Cancel() {
    if (!m_polyline && !m_curve) return;
    // The outline may no longer be where it was drawn: a repaint takes it away.
    delete m_polyline;
    delete m_curve;
    m_polyline = nullptr;
    m_curve = nullptr;
    m_rubber = false;
    Reset();
    if (m_ctx.HasCapture()) m_ctx.ReleaseCapture();
    m_ctx.ShowOverlay(false);
    m_ctx.Refresh();
}

// ---------------------------------------------------------------- polyline

void CNodeInputTool::PolylineLButtonDown(UINT flags, int x, int y, int mode, int typeCode, CObject* stitch) {
    if (!m_ctx.CanCreateObjects()) return;
    POINT client = {x, y};
    // The plain position of the press. It is compared further down with the point after snapping,
    // to see whether the rubber node must be moved before it is fixed.
    const POINT design = m_ctx.ToDesign(flags, client);
    POINT ref{};
    // A reference point exists only if a node remains besides the rubber node. With the rubber
    // node counted, one node is too few and two are enough.
    const int hasRef = m_polyline && m_polyline->GetNodeCount() > (m_rubber ? 1 : 0) &&
                       LastFixedNode(m_polyline, m_rubber ? 1 : 0, ref);
    // The first node of a new outline takes what snapping finds near the
    // press too.
    const bool starts = !m_polyline && (!m_ctx.HasCapture() || FirstPressWithCapture(mode, true));
    CToolContext::PressedPoint pressed;
    const int exact = m_ctx.PressPoint(flags, client, hasRef ? &ref : nullptr, pressed,
                                       CToolContext::kPressCancelEnds | (starts ? CToolContext::kPressFindNear : 0u));
    // A negative answer abandons the press before the outline or the step is changed.
    if (exact < 0) return;
    if (m_polyline) {
        // The first node's release has not been seen yet, so this press adds no node.
        if (m_step != Step::kPlacing) {
            m_tracking = true;
            m_ctx.HoldSnap();
            return;
        }
        if (!m_ctx.HasCapture()) {
            m_ctx.Capture();
            return;
        }
        POINT p = pressed.design;
        // The cast gives null for a null stitch object as well as for one of another type, and the
        // Ctrl branch can then apply.
        auto* cross = dynamic_cast<CCrossShape*>(stitch);
        if (mode == kModeStitchInput && typeCode == kCrossShapeType && cross) {
            // A cross shape decides the place of the node itself, so Ctrl has no effect on it.
            p = cross->SnapNextNode(p, m_polyline, m_rubber ? 1 : 0);
        } else if ((flags & MK_CONTROL) && m_rubber && m_polyline->GetNodeCount() > 1) {
            m_polyline->SnapTo45Degrees(&p);
        }
        // The node is fixed where it is drawn: the rubber node goes there first.
        if (!Same(p, design) || !m_rubber) PolylineTrack(p.x, p.y);
        // Normally the rubber node already stands at p and is simply kept. If there is none and p
        // equals the last fixed node, PolylineTrack returns early and AppendNode adds a second
        // node at the same place.
        if (m_rubber) m_polyline->UpdateLastNode(p.x, p.y, 0, 0);
        else m_polyline->AppendNode(p.x, p.y, 0, 0);
        // Clearing the flag is what fixes the node. With fixed A and B and a rubber node R, the
        // press leaves three fixed nodes, and the next move appends a fourth as the new rubber
        // node.
        m_rubber = false;
    } else {
        if (!starts) return;
        if (!m_ctx.HasCapture()) m_ctx.Capture();
        m_step = Step::kFirstNode;
        POINT p = pressed.design;
        m_polyline = static_cast<CPolyLine*>(CloneDefaultCurve(m_ctx.DefaultObject(CPolyLine::kTypeCode), CPolyLine::kTypeCode));
        ColourByMode(*m_polyline, mode);
        // No stitch object exists yet to place the first node of a cross shape, so the grid of the
        // default cross shape is used.
        if (mode == kModeStitchInput && typeCode == kCrossShapeType && !stitch) {
            if (auto* def = dynamic_cast<CCrossShape*>(m_ctx.DefaultObject(kCrossShapeType))) p = def->SnapToGrid(p);
        }
        m_polyline->AppendNode(p.x, p.y, 0, 0);
        m_polyline->SetNodeEditMode(TRUE);
        CPolyLine* pl = m_polyline;
        m_ctx.DrawInverted([pl](DrawContext* ctx) {
            pl->Draw(ctx, TRUE);
            pl->DrawAllNodeMarks(ctx);
        });
        m_ctx.ShowOverlay(true);
        m_rubber = false;
        // A positive answer puts the input into kPlacing at once instead of waiting for the button
        // release, doing the same work as ButtonUp.
        if (exact > 0) {
            if (m_ctx.HasCapture()) m_step = Step::kPlacing;
            else m_ctx.Capture();
        }
    }
    // True means that the rubber node follows the pointer. Only the Ctrl snap in the key handlers
    // sets it to false while an outline is being entered.
    m_tracking = true;
    m_ctx.HoldSnap();
}

void CNodeInputTool::PolylineLButtonUp(UINT, int, int, int) { ButtonUp(m_polyline != nullptr); }

// A right click that only regains the capture counts as not handled here, hence kResultNone.
int CNodeInputTool::PolylineRButtonUp(UINT, int, int, int mode, CObject* stitch) {
    return RightButtonUp(m_polyline != nullptr, kResultNone, [&] { return PolylineFinish(mode, stitch, 0); });
}

void CNodeInputTool::PolylineMouseMove(UINT flags, int x, int y, int mode, int typeCode, CObject* stitch) {
    m_ctx.HoldSnap();
    if (!m_polyline) return;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    POINT client = {x, y};
    POINT p{}, snapClient{};
    const bool snapped = m_ctx.Snapped(p, snapClient);
    // A snapped point replaces the mouse position before scrolling. An unsnapped one is converted
    // only after AutoScroll, because scrolling changes which design point lies under the pointer.
    if (snapped) client = snapClient;
    m_ctx.AutoScroll(client);
    if (!snapped) p = m_ctx.ToDesign(flags, client);
    auto* cross = dynamic_cast<CCrossShape*>(stitch);
    if (mode == kModeStitchInput && typeCode == kCrossShapeType && cross) {
        p = cross->SnapNextNode(p, m_polyline, m_rubber ? 1 : 0);
    } else if ((flags & MK_CONTROL) && m_rubber && m_polyline->GetNodeCount() > 1) {
        m_polyline->SnapTo45Degrees(&p);
    }
    PolylineTrack(p.x, p.y);
    POINT from{};
    // There is a tail here in any case: PolylineTrack returns early only when a last node exists
    // and otherwise moves or appends one.
    const CurveNode tail = m_polyline->m_nodes.GetTail();
    // The prompt measures from the last fixed node to the rubber node, so it needs at least two
    // nodes.
    if (m_polyline->GetNodeCount() >= 2 && LastFixedNode(m_polyline, 1, from))
        m_ctx.SetPromptAt(FormatSegmentPrompt(from, POINT{tail.x, tail.y}), POINT{tail.x, tail.y});
    // The input goes on until the user ends it: say how (the punching
    // tools that run guide input say it themselves).
    if (!IsGuideInputMode(mode)) m_ctx.AppendPromptAt(FinishInputPrompt(), POINT{tail.x, tail.y});
}

// Moves the rubber node to a design point, creating it if needed. All the XOR work for a moving
// polyline goes through here: the old segment is inverted away before the node changes and the new
// one is inverted in afterwards. Swapping these steps would leave stray lines.
void CNodeInputTool::PolylineTrack(int x, int y) {
    CPolyLine* pl = m_polyline;
    if (!pl) return;
    if (pl->GetNodeCount() > 0) {
        const CurveNode tail = pl->m_nodes.GetTail();
        // The last node is already there, so drawing would change nothing. In this case m_rubber
        // also keeps its value, and a missing rubber node is not created.
        if (tail.x == x && tail.y == y) return;
    }
    const bool rubber = m_rubber;
    m_ctx.DrawInverted([pl, rubber, x, y](DrawContext* ctx) {
        // With a fixed node at (0,0) and the rubber node at (10,0), a move to (10,5) inverts the
        // segment to (10,0), changes the node and draws the segment to (10,5); the count stays 2.
        // Without a rubber node the closing preview is inverted instead and a node is appended.
        // PolylineFinish inverts that preview again when it removes the rubber node.
        if (rubber) pl->DrawLastSegment(ctx, TRUE);
        else pl->DrawClosingPreview(ctx, FALSE);
        if (rubber) pl->UpdateLastNode(x, y, 0, 0);
        else pl->AppendNode(x, y, 0, 0);
        pl->DrawLastSegment(ctx, TRUE);
    });
    m_rubber = true;
}

int CNodeInputTool::PolylineKeyDown(UINT key, UINT, UINT, int mode, CObject* stitch) {
    if (!m_polyline) return kResultNone;
    // A key that arrives without the capture only brings it back; its own action is not carried
    // out.
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return kResultGoesOn;
    }
    switch (key) {
    case VK_BACK: m_ctx.SetKeyResult(kNodeKeyBack); return PolylineDeleteLastNode(mode, stitch);
    case VK_RETURN: m_ctx.SetKeyResult(kNodeKeyEnter); return PolylineFinish(mode, stitch, 0);
    case VK_ESCAPE: m_ctx.SetKeyResult(kNodeKeyEsc); return PolylineFinish(mode, stitch, 1);
    // Pressing Ctrl moves the rubber node to its snapped place without a mouse move. Setting
    // m_tracking to false lets PolylineKeyUp know that it has to return the node to the pointer.
    case VK_CONTROL: {
        POINT p{};
        if (m_rubber && m_polyline->GetNodeCount() > 1 && m_polyline->GetSnappedLastPoint(&p)) {
            m_ctx.SetKeyResult(kNodeKeySnap45);
            PolylineTrack(p.x, p.y);
            m_tracking = false;
        }
        return kResultGoesOn;
    }
    default: return kResultGoesOn;
    }
}

// Undoes the Ctrl snap. When Ctrl did not move the node, m_tracking is still true and the release
// changes nothing.
int CNodeInputTool::PolylineKeyUp(UINT key, UINT, UINT, int, CObject*) {
    if (!m_polyline) return kResultNone;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return kResultGoesOn;
    }
    if (key == VK_CONTROL && m_rubber && m_polyline->GetNodeCount() >= 2 && !m_tracking) {
        const POINT p = m_ctx.ToDesign(0, m_ctx.PointerClient());
        PolylineTrack(p.x, p.y);
        m_tracking = true;
    }
    return kResultGoesOn;
}

// RemoveLastInputNode changes the nodes and the drawing together and may change whether a rubber
// node remains, so the flag is copied out and back. A non-zero answer ends the whole input as a
// cancel.
int CNodeInputTool::PolylineDeleteLastNode(int mode, CObject* stitch) {
    if (!m_polyline) return kResultNone;
    BOOL rubber = m_rubber ? TRUE : FALSE;
    int none = 0;
    CPolyLine* pl = m_polyline;
    m_ctx.DrawInverted([pl, &rubber, &none](DrawContext* ctx) { none = pl->RemoveLastInputNode(ctx, &rubber); });
    m_rubber = rubber != FALSE;
    if (none) return PolylineFinish(mode, stitch, 1);
    return kResultGoesOn;
}

// Ends the input and decides who owns the outline. A cancelled one is deleted, the drawing tool's
// own goes to InsertObject, a guide goes to HandOverGuide, and in the other modes it stays in
// m_polyline for TakePolyline.
int CNodeInputTool::PolylineFinish(int mode, CObject* stitch, int cancel) {
    if (!m_polyline) return kResultNone;
    m_ctx.ReleaseCapture();
    CPolyLine* pl = m_polyline;
    const bool rubber = m_rubber;
    // The rubber node was never confirmed by a press, so it is removed here, after its segment has
    // been inverted away. Both branches invert the node marks, which leaves only the line on the
    // screen for the steps below.
    m_ctx.DrawInverted([pl, rubber](DrawContext* ctx) {
        if (rubber) {
            pl->DrawLastSegment(ctx, TRUE);
            pl->m_nodes.RemoveTail();
            pl->DrawAllNodeMarks(ctx);
            pl->DrawClosingPreview(ctx, FALSE);
        } else {
            pl->DrawAllNodeMarks(ctx);
        }
    });
    m_rubber = false;
    int result = kResultDone;
    if (cancel) {
        m_ctx.DrawInverted([pl](DrawContext* ctx) { pl->Draw(ctx, TRUE); });
        delete pl;
        m_polyline = nullptr;
        // A pattern that waits for its second guide would otherwise remain after that guide was
        // cancelled.
        if (IsGuideInputMode(mode)) m_ctx.DropPendingPattern();
        if (mode == kModeOwnTool) m_ctx.ShowOverlay(false);
        result = kResultEnded;
    } else if (mode == kModeOwnTool) {
        m_ctx.DrawInverted([pl](DrawContext* ctx) { pl->Draw(ctx, TRUE); });
        pl->ResetNodes();
        // Cleared before the insertion, so that neither an overlay repaint nor the destructor
        // touches an object that has been passed on.
        m_polyline = nullptr;
        CObject* slot = pl;
        result = m_ctx.InsertObject(slot, true) ? kResultDone : kResultEnded;
        m_ctx.ShowOverlay(false);
    } else if (IsGuideInputMode(mode)) {
        // Inverts the marks a second time, which brings them back. Unlike the other branches this
        // one does not invert the line, so the guide remains visible.
        m_ctx.DrawInverted([pl](DrawContext* ctx) { pl->DrawAllNodeMarks(ctx); });
        pl->ResetNodes();
        pl->SetNodeEditMode(TRUE);
        m_polyline = nullptr;
        // A guide that is not taken is still owned here and must be deleted. The result is
        // kResultDone in both cases.
        if (!m_ctx.HandOverGuide(stitch, pl)) delete pl;
    } else {
        // The pick tool and the stitch-edit tool take the outline from the
        // input themselves.
        m_ctx.DrawInverted([pl](DrawContext* ctx) { pl->Draw(ctx, TRUE); });
        // m_polyline is left set on purpose; the outline still belongs to the input until it is
        // taken or deleted.
        pl->ResetNodes();
    }
    Reset();
    return result;
}

// ---------------------------------------------------------------- curve

int ShowCurveNodeKindCursor(CToolContext& ctx) {
    const int kind = ctx.CurveNodeKind();
    return ctx.ShowCursor(kind >= 0 && kind < 5 ? kKindCursors[kind] : kOtherKindCursor);
}

// Returns 1 for a key that selects kinds, even when the kind stays the same because the one asked
// for is disabled, and 0 for other keys. Callers use this to tell whether the key is used up.
int SelectCurveNodeKindByKey(CToolContext& ctx, UINT key) {
    const GraphSettings& g = g_graphSettings;
    const int enabled[5] = {g.bLine, g.bSpline, g.bArc, g.bQBezier, g.bTBezier};
    int asked = -1;
    switch (key) {
    case VK_SHIFT: {
        const int current = ctx.CurveNodeKind();
        int k = current >= 0 && current < 5 ? current : 0;
        // Four steps try each of the other kinds once. From kind 1 with kind 2 disabled and 3
        // enabled, k becomes 2, then 3, and 3 is set. If no other kind is enabled, the current one
        // stays.
        for (int step = 0; step < 4; ++step) {
            k = (k + 1) % 5;
            if (enabled[k]) {
                ctx.SetCurveNodeKind(k);
                break;
            }
        }
        return 1;
    }
    case 'L': asked = 0; break;
    case 'S': asked = 1; break;
    case 'A': asked = 2; break;
    case 'Q': asked = 3; break;
    case 'C': asked = 4; break;
    default: return 0;
    }
    if (enabled[asked]) ctx.SetCurveNodeKind(asked);
    return 1;
}

int CNodeInputTool::SetCurveNodeKindCursor() { return ShowCurveNodeKindCursor(m_ctx); }

// The leading :: is needed: the member of the same name hides the free function, and that function
// takes the context as well.
int CNodeInputTool::SelectCurveNodeKindByKey(UINT key) { return ::SelectCurveNodeKindByKey(m_ctx, key); }

// Gives the design point for a move and, through kind, the kind of node it would place. The kind
// must be known first because a point off the curve ignores snapping and uses the plain mouse
// position.
POINT CNodeInputTool::CurveMovePoint(UINT flags, POINT client, int& kind) {
    kind = m_curve->GetInputNodeKind(static_cast<BYTE>(m_ctx.CurveNodeKind()), m_trailing, m_rubber ? 1 : 0);
    POINT p{}, snapClient{};
    const bool snap = m_ctx.Snapped(p, snapClient) && OnCurvePoint(kind);
    if (snap) client = snapClient;
    m_ctx.AutoScroll(client);
    if (!snap) p = m_ctx.ToDesign(flags, client);
    if ((flags & MK_CONTROL) && m_rubber && m_curve->GetNodeCount() > 1) m_curve->SnapTo45Degrees(&p);
    return p;
}

void CNodeInputTool::CurveLButtonDown(UINT flags, int x, int y, int mode) {
    if (!m_ctx.CanCreateObjects()) return;
    POINT client = {x, y};
    const POINT design = m_ctx.ToDesign(flags, client);
    if (!m_curve) {
        const bool held = m_ctx.HasCapture();
        if (held && !FirstPressWithCapture(mode, false)) return;
        // The first node: typed, else snapped, else what snapping finds near
        // the press, else the press itself.
        CToolContext::PressedPoint pressed;
        // No reference point is passed, as no node exists yet.
        const int exact = m_ctx.PressPoint(flags, client, nullptr, pressed,
                                           CToolContext::kPressCancelEnds | CToolContext::kPressFindNear);
        if (exact < 0) return;
        if (!held) m_ctx.Capture();
        m_step = Step::kFirstNode;
        m_ctx.HoldSnap();
        const POINT p = pressed.design;
        m_curve = CloneDefaultCurve(m_ctx.DefaultObject(CCurve::kTypeCode), CCurve::kTypeCode);
        ColourByMode(*m_curve, mode);
        m_trailing = 0;
        m_curve->AddInputNode(static_cast<BYTE>(m_ctx.CurveNodeKind()), m_trailing, p.x, p.y);
        m_curve->SetNodeEditMode(TRUE);
        CCurve* c = m_curve;
        m_ctx.DrawInverted([c](DrawContext* ctx) {
            c->Draw(ctx, TRUE);
            c->DrawAllNodeMarks(ctx);
        });
        m_ctx.ShowOverlay(true);
        // Counted again after the node has been added, so that the next node's kind is worked out
        // from the curve as it now stands.
        m_trailing = m_curve->CountTrailingCurveNodes();
        m_rubber = false;
        if (exact > 0) {
            if (m_ctx.HasCapture()) m_step = Step::kPlacing;
            else m_ctx.Capture();
        }
    } else if (m_step == Step::kPlacing) {
        if (!m_ctx.HasCapture()) {
            m_ctx.Capture();
            return;
        }
        const int kind = m_curve->GetInputNodeKind(static_cast<BYTE>(m_ctx.CurveNodeKind()), m_trailing, m_rubber ? 1 : 0);
        POINT ref{};
        const int hasRef = LastFixedNode(m_curve, m_rubber ? 1 : 0, ref);
        CToolContext::PressedPoint pressed;
        if (m_ctx.PressPoint(flags, client, hasRef ? &ref : nullptr, pressed, CToolContext::kPressCancelEnds) < 0) return;
        // Only a node on the curve takes the typed or snapped point.
        POINT p = design;
        if (pressed.snapped && OnCurvePoint(kind)) {
            p = pressed.design;
            m_ctx.HoldSnap();
        }
        if ((flags & MK_CONTROL) && m_rubber && m_curve->GetNodeCount() > 1) m_curve->SnapTo45Degrees(&p);
        // The node is fixed where it is drawn: the rubber node goes there first.
        if (!Same(p, design) || !m_rubber) CurveTrack(p.x, p.y);
        m_curve->SetLastNode(p.x, p.y, 0, 0, FALSE);
        m_trailing = m_curve->CountTrailingCurveNodes();
        m_rubber = false;
    }
    if (!m_curve) return;
    // T completes an arc only while this flag is clear, so a press makes the key available again.
    m_curve->ClearNodeFlag();
    m_tracking = true;
}

void CNodeInputTool::CurveLButtonUp(UINT, int, int, int) { ButtonUp(m_curve != nullptr); }

int CNodeInputTool::CurveRButtonUp(UINT, int, int, int mode, CObject* stitch) {
    // Unlike the polyline, a right click that only regains the capture reports that the input goes
    // on.
    return RightButtonUp(m_curve != nullptr, kResultGoesOn, [&] { return CurveFinish(mode, stitch, 0); });
}

void CNodeInputTool::CurveMouseMove(UINT flags, int x, int y, int mode) {
    m_ctx.HoldSnap();
    if (!m_curve) return;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return;
    }
    int kind = 0;
    const POINT p = CurveMovePoint(flags, POINT{x, y}, kind);
    CurveTrack(p.x, p.y);
    // The snap was put on hold at the start of the move. A point off the curve makes no use of it,
    // so the hold is given up again.
    if (!OnCurvePoint(kind)) m_ctx.ReleaseSnapHold();
    // The length prompt only for a straight rubber segment.
    POINT from{};
    if (m_curve->GetNodeCount() >= 2 && LastFixedNode(m_curve, 1, from)) {
        const POSITION tail = m_curve->m_nodes.GetTailPosition();
        const CurveNode before = m_curve->GetNodeAt(m_curve->m_nodes.PrevOf(tail));
        const CurveNode last = m_curve->GetNodeAt(tail);
        // Both ends of the last segment must be corners; with any other kind of node the straight
        // distance would not describe what is drawn.
        if (before.code == kNodeCorner && last.code == kNodeCorner)
            m_ctx.AppendPromptAt(FormatSegmentPrompt(from, POINT{last.x, last.y}), POINT{last.x, last.y});
    }
    if (m_curve->GetNodeCount() > 0 && !IsGuideInputMode(mode)) {
        const CurveNode last = m_curve->m_nodes.GetTail();
        m_ctx.AppendPromptAt(FinishInputPrompt(), POINT{last.x, last.y});
    }
}

// The curve's counterpart of PolylineTrack: invert the old preview, change the node, invert the
// new preview. A curve node can affect the whole open run, so that run's preview is redrawn
// instead of a single segment.
void CNodeInputTool::CurveTrack(int x, int y) {
    CCurve* c = m_curve;
    if (!c) return;
    if (c->GetNodeCount() > 0) {
        const CurveNode tail = c->m_nodes.GetTail();
        if (tail.x == x && tail.y == y) return;
    }
    const bool rubber = m_rubber;
    const BYTE kind = static_cast<BYTE>(m_ctx.CurveNodeKind());
    int& trailing = m_trailing;
    m_ctx.DrawInverted([c, rubber, kind, &trailing, x, y](DrawContext* ctx) {
        BOOL outline = TRUE, track = FALSE;
        // With no rubber node and a corner at the end there is no open run, hence no old preview
        // to erase. Inverting one would draw it instead.
        if (rubber || !c->IsLastNodeCorner()) {
            c->GetInputDrawFlags(&outline, &track);
            c->UpdateInputPreview(ctx, outline, rubber ? TRUE : FALSE, track);
        }
        if (rubber) c->SetLastNode(x, y, 0, 0, FALSE);
        else c->AddInputNode(kind, trailing, x, y);
        c->CompleteCurveInput(ctx, -1);
        // The flags are fetched again because the moved or added node can change what has to be
        // drawn.
        c->GetInputDrawFlags(&outline, &track);
        c->UpdateInputPreview(ctx, outline, TRUE, track);
    });
    m_rubber = true;
}

// Before the first node only the keys that select a kind have an effect, and the result is still
// kResultNone. During input these keys are tried before the editing keys in the switch.
int CNodeInputTool::CurveKeyDown(UINT key, UINT, UINT, int mode, CObject* stitch) {
    if (!m_curve) {
        // Tested before the letters, so that a key meant for an input method does not change the
        // node kind.
        if (m_ctx.IsInputMethodKey(key)) return kResultNone;
        if (SelectCurveNodeKindByKey(key)) {
            m_ctx.SetKeyResult(kNodeKeyKind);
            SetCurveNodeKindCursor();
        }
        return kResultNone;
    }
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return kResultGoesOn;
    }
    if (m_ctx.IsInputMethodKey(key)) return kResultGoesOn;
    // SelectCurveNodeKindByKey changes the kind before the curve has accepted it, so the old one
    // is kept. If kind 0 is current and S selects 1 but SetInputKind answers non-zero, 0 is
    // restored and the cursor stays as it was.
    const int previous = m_ctx.CurveNodeKind();
    if (SelectCurveNodeKindByKey(key)) {
        m_ctx.SetKeyResult(kNodeKeyKind);
        CCurve* c = m_curve;
        const BOOL rubber = m_rubber ? TRUE : FALSE;
        const BYTE kind = static_cast<BYTE>(m_ctx.CurveNodeKind());
        int refused = 0;
        m_ctx.DrawInverted([c, rubber, kind, &refused](DrawContext* ctx) { refused = c->SetInputKind(ctx, rubber, kind); });
        if (refused == 0) {
            m_trailing = 1;
            SetCurveNodeKindCursor();
        } else {
            m_ctx.SetCurveNodeKind(previous);
        }
        return kResultGoesOn;
    }
    switch (key) {
    case VK_BACK: m_ctx.SetKeyResult(kNodeKeyBack); return CurveDeleteLastNode(mode, stitch);
    case VK_RETURN: m_ctx.SetKeyResult(kNodeKeyEnter); return CurveFinish(mode, stitch, 0);
    case VK_ESCAPE: m_ctx.SetKeyResult(kNodeKeyEsc); return CurveFinish(mode, stitch, 1);
    case VK_CONTROL: {
        POINT p{};
        // The same Ctrl snap as for the polyline; CurveKeyUp returns the node to the pointer.
        if (m_rubber && m_curve->GetNodeCount() >= 2 && m_curve->GetSnappedLastPoint(&p)) {
            m_ctx.SetKeyResult(kNodeKeySnap45);
            CurveTrack(p.x, p.y);
            m_tracking = false;
        }
        return kResultGoesOn;
    }
    case 'T':
        // Needs a rubber node, at least three nodes and a clear node flag, so holding T down does
        // nothing more once the flag is set.
        if (m_rubber && m_curve->GetNodeCount() >= 3 && !m_curve->IsNodeFlagged()) {
            CCurve* c = m_curve;
            int done = 0;
            m_ctx.DrawInverted([c, &done](DrawContext* ctx) { done = c->CompleteArcInput(ctx, -1); });
            if (done) m_ctx.SetKeyResult(kNodeKeySnap45);
        }
        return kResultGoesOn;
    default: return kResultGoesOn;
    }
}

// Releasing Ctrl returns a snapped rubber node to the pointer. Releasing T removes the last node,
// but only if MarkNodeFlag answers non-zero; the order of the conditions keeps that call from
// being made for other keys.
int CNodeInputTool::CurveKeyUp(UINT key, UINT, UINT, int mode, CObject* stitch) {
    if (!m_curve) return kResultNone;
    if (!m_ctx.HasCapture()) {
        m_ctx.Capture();
        return kResultGoesOn;
    }
    if (key == VK_CONTROL && m_rubber && m_curve->GetNodeCount() >= 2 && !m_tracking) {
        const POINT p = m_ctx.ToDesign(0, m_ctx.PointerClient());
        CurveTrack(p.x, p.y);
        m_tracking = true;
    } else if (key == 'T' && m_rubber && m_curve->MarkNodeFlag(FALSE)) {
        return CurveDeleteLastNode(mode, stitch);
    }
    return kResultGoesOn;
}

// InputStep updates nodes, drawing and rubber flag together, and a non-zero answer cancels the
// input. Afterwards the trailing count is renewed, since the old one described nodes that may be
// gone.
int CNodeInputTool::CurveDeleteLastNode(int mode, CObject* stitch) {
    if (!m_curve) return kResultNone;
    BOOL rubber = m_rubber ? TRUE : FALSE;
    int none = 0;
    CCurve* c = m_curve;
    const BYTE kind = static_cast<BYTE>(m_ctx.CurveNodeKind());
    m_ctx.DrawInverted([c, kind, &rubber, &none](DrawContext* ctx) { none = c->InputStep(ctx, &rubber, kind); });
    m_rubber = rubber != FALSE;
    if (none) return CurveFinish(mode, stitch, 1);
    m_trailing = m_curve->CountTrailingCurveNodes();
    // The selected kind follows the node that is now last: if that is a spline (1) while line (0)
    // is selected, the selection and cursor change to 1. Values outside 0 to 4 are ignored.
    const int last = m_curve->GetLastNodeKind();
    if (last >= 0 && last < 5 && last != m_ctx.CurveNodeKind()) {
        m_ctx.SetCurveNodeKind(last);
        SetCurveNodeKindCursor();
    }
    return kResultGoesOn;
}

// Ends the curve along the same lines as PolylineFinish, but m_curve is cleared in every mode, so
// nothing is left to collect afterwards. From that point the local pointer is the only one held
// here, and each branch must delete the curve or pass it on.
int CNodeInputTool::CurveFinish(int mode, CObject* stitch, int cancel) {
    CCurve* c = m_curve;
    if (!c) return kResultNone;
    m_ctx.ReleaseCapture();
    const bool rubber = m_rubber;
    m_ctx.DrawInverted([c, rubber](DrawContext* ctx) {
        // The preview is inverted away before EndInput changes the nodes it was drawn from. If the
        // curve still ends in an open run, that run is then drawn again without the rubber node.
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
    m_rubber = false;
    const bool guide = IsGuideInputMode(mode);
    // The test of stitch comes first, so GetObjectType is not called without an object.
    const int closed = guide && stitch && IsClosedGuideRole(GetObjectType(stitch), m_ctx.GuideRole());
    int result = kResultDone;
    m_curve = nullptr;
    // A closed guide needs three nodes. With two, even Enter has the effect of a cancel: the curve
    // is deleted, the pending pattern dropped and kResultEnded returned.
    if (cancel || (closed && c->GetNodeCount() < 3)) {
        m_ctx.DrawInverted([c](DrawContext* ctx) { c->Draw(ctx, TRUE); });
        delete c;
        if (guide) m_ctx.DropPendingPattern();
        result = kResultEnded;
    } else if (mode == kModeOwnTool) {
        m_ctx.DrawInverted([c](DrawContext* ctx) { c->Draw(ctx, TRUE); });
        c->ClearEndNodeKinds(nullptr);
        CObject* slot = c;
        result = m_ctx.InsertObject(slot, true) ? kResultDone : kResultEnded;
    } else if (guide) {
        m_ctx.DrawInverted([c, closed](DrawContext* ctx) {
            // The preview of an open run must go before the curve is closed, because closing
            // replaces that run with a different line.
            if (closed) {
                if (!c->IsLastNodeCorner()) c->UpdateInputPreview(ctx, TRUE, FALSE, FALSE);
                c->CloseAndRedraw(nullptr, ctx);
            }
            c->DrawAllNodeMarks(ctx);
            c->ClearEndNodeKinds(ctx);
        });
        c->SetNodeEditMode(TRUE);
        // Taken or not, the result stays kResultDone; only the ownership differs.
        if (!m_ctx.HandOverGuide(stitch, c)) delete c;
    } else {
        // No caller takes a finished curve in the other modes.
        m_ctx.DrawInverted([c](DrawContext* ctx) { c->Draw(ctx, TRUE); });
        delete c;
    }
    if (mode == kModeOwnTool) m_ctx.ShowOverlay(false);
    Reset();
    return result;
}

// ---------------------------------------------------------------- tools 16 and 21

void CPolylineTool::OnPress(UINT flags, POINT p) { PolylineLButtonDown(flags, p.x, p.y, kModeOwnTool, 0, nullptr); }
void CPolylineTool::OnMove(UINT flags, POINT p) { PolylineMouseMove(flags, p.x, p.y, kModeOwnTool, 0, nullptr); }
void CPolylineTool::OnRelease(UINT flags, POINT p) { PolylineLButtonUp(flags, p.x, p.y, kModeOwnTool); }
int CPolylineTool::OnRightRelease(UINT flags, POINT p) {
    // Anything but kResultNone counts as handled. A right click that only regains the capture
    // therefore gives 0 here, whereas the curve tool returns 1.
    return PolylineRButtonUp(flags, p.x, p.y, kModeOwnTool, nullptr) != kResultNone ? 1 : 0;
}
// The result is dropped; what the key did is reported through SetKeyResult.
void CPolylineTool::OnKeyDown(UINT key, UINT repeat, UINT flags) { PolylineKeyDown(key, repeat, flags, kModeOwnTool, nullptr); }
void CPolylineTool::OnKeyUp(UINT key, UINT repeat, UINT flags) { PolylineKeyUp(key, repeat, flags, kModeOwnTool, nullptr); }

void CCurveInputTool::OnPress(UINT flags, POINT p) { CurveLButtonDown(flags, p.x, p.y, kModeOwnTool); }
void CCurveInputTool::OnMove(UINT flags, POINT p) { CurveMouseMove(flags, p.x, p.y, kModeOwnTool); }
void CCurveInputTool::OnRelease(UINT flags, POINT p) { CurveLButtonUp(flags, p.x, p.y, kModeOwnTool); }
int CCurveInputTool::OnRightRelease(UINT flags, POINT p) {
    return CurveRButtonUp(flags, p.x, p.y, kModeOwnTool, nullptr) != kResultNone ? 1 : 0;
}
void CCurveInputTool::OnKeyDown(UINT key, UINT repeat, UINT flags) { CurveKeyDown(key, repeat, flags, kModeOwnTool, nullptr); }
void CCurveInputTool::OnKeyUp(UINT key, UINT repeat, UINT flags) { CurveKeyUp(key, repeat, flags, kModeOwnTool, nullptr); }
int CCurveInputTool::SetCursor() { return SetCurveNodeKindCursor(); }

// Ties the two tool ids to functions that build the tools. Each call makes a new tool on the
// context given, with an outline state of its own.
void RegisterNodeInputTools() {
    RegisterToolClass(toolid::kPolyline, [](CToolContext& ctx) -> std::unique_ptr<CTool> {
        return std::make_unique<CPolylineTool>(ctx);
    });
    RegisterToolClass(toolid::kCurve, [](CToolContext& ctx) -> std::unique_ptr<CTool> {
        return std::make_unique<CCurveInputTool>(ctx);
    });
}
