// Interactive input: the drawing tool appends nodes with the kinds of its
// input type, the tail node follows the pointer, and every preview is drawn
// in XOR so that the same call erases it again.
#include <cmath>

#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/curves/curve.h"

namespace {
// Input types of the drawing tools.
enum { kInputLines = 0, kInputCurve = 1, kInputArcs = 2, kInputQuad = 3, kInputCubic = 4 };
}  // namespace

// Step counts the nodes within one segment, and step 0 is its starting corner. For cubic input,
// steps 1, 2 and 3 give control, control, corner. With useTail the tail's present kind overrides
// the input type for later steps.
int CCurve::GetInputNodeKind(int type, int step, BOOL useTail) {
    if (step <= 0) return kNodeCorner;
    if (useTail && !m_nodes.IsEmpty()) return m_nodes.GetTail().code;
    switch (type) {
    case kInputCurve: return kNodeCurve;
    case kInputArcs: return step == 1 ? kNodeArcMiddle : kNodeCorner;
    case kInputQuad: return step == 1 ? kNodeQuadControl : kNodeCorner;
    case kInputCubic: return step == 1 || step == 2 ? kNodeCubicControl : kNodeCorner;
    default: return kNodeCorner;
    }
}

CurveNode* CCurve::AddInputNode(int type, int step, int x, int y) {
    return AppendNode(x, y, GetInputNodeKind(type, step, FALSE), 0);
}

// The pointer refers to the node inside the list, so it must not be used after that node is
// removed.
CurveNode* CCurve::AppendNode(int x, int y, int kind, int flags) {
    return &m_nodes.GetAt(m_nodes.AddTail(CurveNode(x, y, static_cast<BYTE>(kind), static_cast<BYTE>(flags))));
}

CurveNode* CCurve::SetLastNode(int x, int y, int kind, int flags, BOOL codesToo) {
    if (m_nodes.IsEmpty()) return nullptr;
    CurveNode& t = m_nodes.GetTail();
    t.SetXY(x, y);
    // Without codesToo only the position changes, which suits a tail that follows the pointer.
    // With it the kind and flags are replaced too, and the node is deselected.
    if (codesToo) {
        t.code = static_cast<BYTE>(kind);
        t.code2 = static_cast<BYTE>(flags);
        t.code3 = 0;
    }
    return &t;
}

CurveNode* CCurve::UpdateLastNode(int x, int y, int kind, int flags) { return SetLastNode(x, y, kind, flags, TRUE); }

// Returns 0 once the tail is replaced and 1 if there is nothing to replace. The old preview is
// erased with the range and flags that fit the old tail, before the node changes.
int CCurve::ReplaceLastNode(DrawContext* ctx, int x, int y, int codes, int kind) {
    if (m_nodes.IsEmpty()) return 1;
    POSITION f = nullptr, l = nullptr;
    if (!GetSegmentRange(m_nodes.GetTailPosition(), &f, &l)) return 1;
    BOOL outline = TRUE, track = FALSE;
    GetInputDrawFlags(&outline, &track);
    RedrawTracking(ctx, f, l, outline, TRUE, track);
    CurveNode& t = m_nodes.GetTail();
    t = CurveNode(x, y, codes);
    // The separate kind overrides whatever kind the constructor took from codes.
    t.code = static_cast<BYTE>(kind);
    NormalizeNodeKinds();
    // A new tail kind can switch the preview between outline and control polygon and can change
    // the segment's extent, so flags and range are both fetched again before drawing.
    GetInputDrawFlags(&outline, &track);
    GetSegmentRange(m_nodes.GetTailPosition(), &f, &l);
    RedrawTracking(ctx, f, l, outline, TRUE, track);
    return 0;
}

// Makes the last nodes a valid sequence: the head is a corner, and the tail takes the kind its
// predecessor calls for. It returns 1 if it changed a kind. Nodes between the head and the tail
// are not corrected.
int CCurve::NormalizeNodeKinds() {
    if (m_nodes.IsEmpty()) return 0;
    int changed = 0;
    CurveNode& head = m_nodes.GetHead();
    if (head.code != kNodeCorner) {
        head.code = kNodeCorner;
        changed = 1;
    }
    // With only a head before it, the tail may have whatever kind the tool gave it.
    if (m_nodes.GetCount() < 3) return changed;
    const POSITION tp = m_nodes.GetTailPosition();
    const POSITION pp = m_nodes.PrevOf(tp);
    CurveNode& t = m_nodes.GetAt(tp);
    const CurveNode& p = m_nodes.GetAt(pp);
    auto set = [&](BYTE k) {
        if (t.code != k) {
            t.code = k;
            changed = 1;
        }
    };
    switch (p.code) {
    case kNodeCorner: break;
    case kNodeCurve: set(kNodeCurve); break;
    case kNodeArcMiddle:
    case kNodeQuadControl: set(kNodeCorner); break;
    // The node before the first control tells how far the cubic has come. After corner, control
    // the tail becomes the second control; after corner, control, control it becomes the closing
    // corner.
    case kNodeCubicControl: {
        const BYTE before = m_nodes.GetAt(m_nodes.PrevOf(pp)).code;
        if (before == kNodeCorner) set(kNodeCubicControl);
        else if (before == kNodeCubicControl) set(kNodeCorner);
        break;
    }
    default: changed = 1; break;
    }
    return changed;
}

// Gives the kind of the last segment, not of the last node. A closing corner says nothing about
// its segment, so the node before it is read: corner, quad control, corner yields the quad
// control.
int CCurve::GetLastNodeKind() {
    if (m_nodes.GetCount() < 2) return kNodeCorner;
    const CurveNode& t = m_nodes.GetTail();
    if (t.code != kNodeCorner) return t.code;
    return m_nodes.GetAt(m_nodes.PrevOf(m_nodes.GetTailPosition())).code;
}

void CCurve::GetInputDrawFlags(BOOL* outline, BOOL* track) {
    const int k = GetLastNodeKind();
    // Exactly one of the two flags is set. A quadratic or cubic segment shows its control polygon
    // until its closing corner exists, and its outline from then on.
    const bool controls = (k == kNodeQuadControl || k == kNodeCubicControl) && !IsLastNodeCorner();
    if (outline) *outline = controls ? FALSE : TRUE;
    if (track) *track = controls ? TRUE : FALSE;
}

int CCurve::IsLastNodeCorner() { return !m_nodes.IsEmpty() && m_nodes.GetTail().code == kNodeCorner; }

// Counts back from the tail up to and including the nearest corner. Corner, control, control gives
// 3, so EndInput removes one node fewer than this count to keep the corner.
int CCurve::CountTrailingCurveNodes() {
    const int total = GetNodeCount();
    if (total <= 1) return total;
    if (IsLastNodeCorner()) return 1;
    int n = 0;
    for (POSITION pos = m_nodes.GetTailPosition(); pos;) {
        ++n;
        if (m_nodes.GetPrev(pos).code == kNodeCorner) break;
    }
    return n;
}

// Draws the last segment in XOR, so a second call with the same arguments and unchanged nodes
// erases it. The result is nonzero for a curve run or a complete arc, quadratic or cubic segment,
// and 0 for a straight line.
int CCurve::UpdateInputPreview(DrawContext* ctx, BOOL outline, BOOL marks, BOOL track) {
    if (m_nodes.GetCount() < 2) return 0;
    POSITION f = nullptr, l = nullptr;
    if (!GetSegmentRange(m_nodes.GetTailPosition(), &f, &l)) return 0;
    POSITION end = nullptr;
    int n = 0;
    const int k = GetNodeNeighbours(f, &end, &n);
    if (marks) DrawNodeMarks(ctx, m_nodes.GetTailPosition(), m_nodes.GetTailPosition());
    // A quadratic outline needs its 3 nodes and a cubic its 4; with fewer there is no curve to
    // draw yet, and only the control polygon can be shown.
    if (outline && !(k == kNodeQuadControl && n != 3) && !(k == kNodeCubicControl && n != 4))
        DrawRange(ctx, f, l, FALSE);
    if (track && (k == kNodeQuadControl || k == kNodeCubicControl)) DrawTrackLine(ctx, f, end);
    switch (k) {
    case kNodeCorner: return 0;
    case kNodeCurve: return 1;
    case kNodeQuadControl: return n == 3;
    case kNodeCubicControl: return n == 4;
    default: return IsLastNodeCorner();
    }
}

// Previews the closing segment by adding a copy of the head at the end for the length of one draw.
// The node is removed again, so a second call with an unchanged list erases the preview.
int CCurve::CloseInput(DrawContext* ctx, BOOL outline, BOOL marks, BOOL track) {
    if (!m_bClosingPreview || m_bClosed || m_nodes.GetCount() <= 2) return 0;
    const CurveNode h = m_nodes.GetHead();
    const CurveNode& t = m_nodes.GetTail();
    // If the last node already lies on the head, no closing segment is left to show.
    if (h.x == t.x && h.y == t.y) return 0;
    const POSITION added = m_nodes.AddTail(h);
    // The flag is off only while the temporary node is in the list, and both are restored before
    // returning.
    m_bClosingPreview = 0;
    const int result = UpdateInputPreview(ctx, outline, marks, track);
    m_nodes.RemoveAt(added);
    m_bClosingPreview = 1;
    return result;
}

void CCurve::EndInput(DrawContext* ctx) {
    if (m_nodes.IsEmpty()) return;
    // The tail is the node that followed the pointer and was not placed, so it goes first; the
    // tests below look at the placed nodes only.
    m_nodes.RemoveTail();
    const int k = GetLastNodeKind();
    const INT_PTR left = m_nodes.GetCount();
    // With so few nodes not even the first segment is complete: a quadratic needs 3 and a cubic 4.
    // The marks are erased while the nodes still exist, and the curve ends up empty, which the
    // caller has to expect.
    if ((k == kNodeQuadControl && left >= 1 && left <= 2) || (k == kNodeCubicControl && left >= 1 && left <= 3)) {
        DrawAllNodeMarks(ctx);
        m_nodes.RemoveAll();
        return;
    }
    if ((k == kNodeQuadControl || k == kNodeCubicControl) && !IsLastNodeCorner()) {
        // The incomplete control run goes, down to the corner that starts it.
        for (int n = CountTrailingCurveNodes() - 1; n > 0 && !m_nodes.IsEmpty(); --n) {
            DrawNodeMarks(ctx, m_nodes.GetTailPosition(), m_nodes.GetTailPosition());
            m_nodes.RemoveTail();
        }
    }
}

// Takes back the last placed node, which is the one before the tail, while the tail keeps
// following the pointer. It returns 1 when there is nothing to take back. A call with the flag off
// removes nothing; it only sets the flag for the next call.
int CCurve::InputStep(DrawContext* ctx, BOOL* rubberShown, int kind) {
    const INT_PTR count = m_nodes.GetCount();
    const BOOL shown = rubberShown ? *rubberShown : FALSE;
    // With two nodes, removing the one before the tail would take the starting point itself.
    if (count < 2 || (count == 2 && shown)) return 1;
    const POSITION tail = m_nodes.GetTailPosition();
    if (!shown) {
        POSITION f = nullptr, l = nullptr;
        if (IsLastNodeCorner() && GetLastNodeKind() >= kNodeQuadControl && GetSegmentRange(tail, &f, &l))
            DrawTrackLine(ctx, f, l);
        if (rubberShown) *rubberShown = TRUE;
        return 0;
    }
    const POSITION before = m_nodes.PrevOf(tail);
    POSITION f = nullptr, l = nullptr;
    GetSegmentRange(tail, &f, &l);
    const int last = GetLastNodeKind();
    // The tail's mark shows its kind: it goes before the kinds change and is
    // drawn again after.
    DrawNodeMarks(ctx, tail, tail);
    if (last == kNodeQuadControl || last == kNodeCubicControl) {
        // The preview goes as it was drawn: the segment's outline once its
        // end corner follows the pointer, the control polygon before that.
        BOOL drawnOutline = TRUE, drawnTrack = FALSE;
        GetInputDrawFlags(&drawnOutline, &drawnTrack);
        RedrawTracking(ctx, f, l, drawnOutline, FALSE, drawnTrack);
        // The mark must be erased before RemoveAt, because the position is invalid once the node
        // is gone.
        DrawNodeMarks(ctx, before, before);
        const bool wasCorner = IsLastNodeCorner() != 0;
        m_nodes.RemoveAt(before);
        // Taking the second control out of corner, control, control, corner leaves a tail that may
        // no longer be a corner. It gets the requested kind, and NormalizeNodeKinds then makes it
        // the second control.
        if (wasCorner) m_nodes.GetTail().code = static_cast<BYTE>(kind);
    } else {
        DrawRange(ctx, f, l, FALSE);
        DrawNodeMarks(ctx, before, before);
        m_nodes.RemoveAt(before);
        m_nodes.GetTail().code = static_cast<BYTE>(kind);
    }
    NormalizeNodeKinds();
    DrawNodeMarks(ctx, tail, tail);
    BOOL outline = TRUE, track = FALSE;
    GetInputDrawFlags(&outline, &track);
    // The range is looked up anew because the old one may refer to the removed node. The tail's
    // own position is still good, as that node stayed in the list.
    if (GetSegmentRange(m_nodes.GetTailPosition(), &f, &l)) RedrawTracking(ctx, f, l, outline, FALSE, track);
    return 0;
}

// Drops the tail and gives the requested kind to the node before it, which becomes the new tail.
// NormalizeNodeKinds may still override that kind, for example back to a corner if only the head
// is left.
int CCurve::SetLastNodeKind(DrawContext* ctx, int kind) {
    if (m_nodes.GetCount() < 2) return 1;
    POSITION f = nullptr, l = nullptr;
    BOOL outline = TRUE, track = FALSE;
    GetInputDrawFlags(&outline, &track);
    if (GetSegmentRange(m_nodes.GetTailPosition(), &f, &l)) RedrawTracking(ctx, f, l, outline, FALSE, track);
    m_nodes.RemoveTail();
    if (m_nodes.IsEmpty()) return 0;
    m_nodes.GetTail().code = static_cast<BYTE>(kind);
    NormalizeNodeKinds();
    GetInputDrawFlags(&outline, &track);
    if (GetSegmentRange(m_nodes.GetTailPosition(), &f, &l)) RedrawTracking(ctx, f, l, outline, FALSE, track);
    return 0;
}

// Works on a copy of the tail's position, so the node itself does not move; the caller has to
// apply the snapped point.
int CCurve::GetSnappedLastPoint(POINT* out) {
    if (m_nodes.GetCount() < 2 || !out) return 0;
    const CurveNode& t = m_nodes.GetTail();
    *out = POINT{t.x, t.y};
    return SnapTo45Degrees(out);
}

int CCurve::SnapTo45Degrees(POINT* point) {
    if (m_nodes.GetCount() < 2 || !point) return 0;
    // The direction is measured from the second last node, since the tail is the one being placed.
    const CurveNode& from = m_nodes.GetAt(m_nodes.PrevOf(m_nodes.GetTailPosition()));
    POINT out{};
    SnapDirectionTo45Degrees(out, POINT{from.x, from.y}, *point);
    *point = out;
    return 1;
}

RECT CCurve::ClearEndNodeKinds(DrawContext* ctx) {
    // This runs before the end kinds are forced to corners, so it acts only on an arc that was
    // really completed and leaves an unfinished one alone.
    ClearNodeFlag();
    if (!m_nodes.IsEmpty()) {
        const POSITION head = m_nodes.GetHeadPosition();
        // The mark's look depends on the node's kind, so it is erased with the old kind and drawn
        // with the new one.
        if (ctx) DrawNodeMarks(ctx, head, head);
        m_nodes.GetHead().code = kNodeCorner;
        if (ctx) DrawNodeMarks(ctx, head, head);
        if (m_nodes.GetCount() > 1) {
            const POSITION tail = m_nodes.GetTailPosition();
            // As in ToggleNodeSelected, the tail of a closed curve has no mark of its own.
            const bool redraw = ctx && !m_bClosed;
            if (redraw) DrawNodeMarks(ctx, tail, tail);
            m_nodes.GetTail().code = kNodeCorner;
            if (redraw) DrawNodeMarks(ctx, tail, tail);
        }
    }
    SetNodeEditMode(FALSE);
    return RecalcGeometry(TRUE);
}

// ---- arc runs entered with tangent continuation ------------------------------

namespace {
// A bit in code2 of the corner where an arc begins. It records that the arc continues the
// direction of the segment before it, and CompleteCurveInput refits only arcs that carry it.
constexpr BYTE kArcStartMark = 0x01;

POINT At(const CurveNode& n) { return POINT{n.x, n.y}; }
bool Same(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

// Finds the corner B that starts the last arc. The list ends either in B, middle, corner or in B
// and a tail that is not a corner. B needs a straight or arc segment before it, since otherwise
// there is no direction to continue.
POSITION CCurve::FlaggableNode() const {
    if (m_nodes.GetCount() <= 2) return nullptr;
    POSITION p = m_nodes.PrevOf(m_nodes.GetTailPosition());
    if (m_nodes.GetTail().code == kNodeCorner) {
        if (m_nodes.GetAt(p).code != kNodeArcMiddle) return nullptr;
        p = m_nodes.PrevOf(p);
    }
    if (!p || m_nodes.GetAt(p).code != kNodeCorner) return nullptr;
    const POSITION before = m_nodes.PrevOf(p);
    if (!before) return nullptr;
    const BYTE k = m_nodes.GetAt(before).code;
    return k == kNodeCorner || k == kNodeArcMiddle ? p : nullptr;
}

// Returns 1 if a suitable node exists, even if the bit already had the wanted value. The other
// bits of code2 are kept, whereas ClearNodeFlag sets the whole field to 0.
int CCurve::MarkNodeFlag(BOOL set) {
    const POSITION p = FlaggableNode();
    if (!p) return 0;
    CurveNode& n = m_nodes.GetAt(p);
    n.code2 = set ? (n.code2 | kArcStartMark) : (n.code2 & ~kArcStartMark);
    return 1;
}

int CCurve::IsNodeFlagged() {
    const POSITION p = FlaggableNode();
    return p && (m_nodes.GetAt(p).code2 & kArcStartMark) ? 1 : 0;
}

void CCurve::ClearNodeFlag() {
    if (m_nodes.GetCount() < 3 || m_nodes.GetTail().code != kNodeCorner) return;
    const POSITION m = m_nodes.PrevOf(m_nodes.GetTailPosition());
    const POSITION b = m_nodes.PrevOf(m);
    if (!b || m_nodes.GetAt(m).code != kNodeArcMiddle || m_nodes.GetAt(b).code != kNodeCorner) return;
    m_nodes.GetAt(b).code2 = 0;
}

// Finds the middle of an arc that leaves B in the direction in which the previous segment arrives
// and ends at (x, y). The array holds start, middle and end of that segment; for a straight one
// SegmentBefore makes the first two equal.
BOOL CCurve::FitInputArc(const POINT* three, int x, int y, int, POINT* out) {
    if (!three || !out) return FALSE;
    const POINT p0 = three[0], p1 = three[1], b = three[2];
    if (Same(p0, b)) return FALSE;
    // Direction of travel at B: the tangent of the arc through the three
    // points, or the chord from P1 (P0) to B.
    double tx = static_cast<double>(b.x) - p1.x;
    double ty = static_cast<double>(b.y) - p1.y;
    // If P1 lies on B the chord has no length, so P0 gives the direction. P0 differs from B, as
    // tested above.
    if (tx == 0.0 && ty == 0.0) {
        tx = static_cast<double>(b.x) - p0.x;
        ty = static_cast<double>(b.y) - p0.y;
    }
    double cx = 0.0, cy = 0.0, r = 0.0;
    if (!Same(p0, p1) && SolveArc3(p0.x, p0.y, p1.x, p1.y, b.x, b.y, cx, cy, r) == 1) {
        double ax = -(b.y - cy), ay = b.x - cx;
        // The perpendicular to the radius can point either way along the circle. The chord towards
        // B shows which way the previous arc was travelled, so a perpendicular against it is
        // reversed.
        if (ax * tx + ay * ty < 0.0) {
            ax = -ax;
            ay = -ay;
        }
        tx = ax;
        ty = ay;
    }
    // The circle through B and E that touches the direction at B.
    const double nx = -ty, ny = tx;
    const double dx = static_cast<double>(b.x) - x, dy = static_cast<double>(b.y) - y;
    const double along = nx * dx + ny * dy;
    const double mx = (static_cast<double>(b.x) + x) / 2.0, my = (static_cast<double>(b.y) + y) / 2.0;
    // The end lies on the tangent line or on B itself, so no finite circle fits, and the middle of
    // the chord is used.
    if (along == 0.0) {
        *out = POINT{RoundToNearest(mx), RoundToNearest(my)};
        return TRUE;
    }
    // The centre is B + s*n, with s chosen so that B and E are equally far from it. For B (0,0),
    // direction (1,0) and E (10,10): n is (0,1), along is -10, s is 200/20 = 10, and the centre is
    // (0,10).
    const double s = -(dx * dx + dy * dy) / (2.0 * along);
    const double ccx = b.x + s * nx, ccy = b.y + s * ny;
    // The normal is not of unit length, so s has to be scaled by that length to give a distance.
    const double radius = std::abs(s) * std::hypot(nx, ny);
    double ux = mx - ccx, uy = my - ccy;
    double len = std::hypot(ux, uy);
    if (len == 0.0) {
        // A half circle: its middle lies across the chord.
        ux = -dy;
        uy = dx;
        len = std::hypot(ux, uy);
    }
    POINT cand[2];
    // The line from the centre through the middle of the chord meets the circle on both sides.
    // Both points are needed, because the arc may be shorter or longer than a half circle.
    for (int k = 0; k < 2; ++k) {
        const double sign = k == 0 ? 1.0 : -1.0;
        cand[k] = POINT{RoundToNearest(ccx + sign * radius * ux / len), RoundToNearest(ccy + sign * radius * uy / len)};
    }
    // The arc leaves B along the direction: its middle lies on the side of
    // the chord that the direction points to.
    const double ex = static_cast<double>(x) - b.x, ey = static_cast<double>(y) - b.y;
    // In the example above the candidates are (7,3) and (-7,17). Side is -10 and sideOf gives -40
    // for (7,3); the signs agree, so (7,3) is the middle.
    const double side = ex * ty - ey * tx;
    auto sideOf = [&](const POINT& p) { return ex * (p.y - b.y) - ey * (p.x - b.x); };
    *out = (sideOf(cand[0]) * side > 0.0) ? cand[0] : cand[1];
    return TRUE;
}

// Reads the segment that ends at B. A straight one returns its start in both points, which makes
// FitInputArc use the chord; an arc returns its start and middle. Other kinds fail, so no arc is
// fitted after them.
bool CCurve::SegmentBefore(POSITION b, POINT& p0, POINT& p1) const {
    const POSITION c = m_nodes.PrevOf(b);
    if (!c) return false;
    const CurveNode& cn = m_nodes.GetAt(c);
    if (cn.code == kNodeCorner) {
        p0 = p1 = At(cn);
        return true;
    }
    if (cn.code != kNodeArcMiddle) return false;
    const POSITION before = m_nodes.PrevOf(c);
    if (!before) return false;
    p1 = At(cn);
    p0 = At(m_nodes.GetAt(before));
    return true;
}

// Turns B and a tail of arc-middle kind into a full arc: the tail becomes the end corner where it
// stands, and a computed middle is inserted before it. It returns 0 and changes nothing if the
// nodes do not allow this.
int CCurve::CompleteArcInput(DrawContext* ctx, int side) {
    if (m_nodes.GetCount() <= 2) return 0;
    const POSITION m = m_nodes.GetTailPosition();
    const POSITION b = m_nodes.PrevOf(m);
    if (m_nodes.GetAt(m).code != kNodeArcMiddle || m_nodes.GetAt(b).code != kNodeCorner) return 0;
    if (Same(At(m_nodes.GetAt(b)), At(m_nodes.GetAt(m)))) return 0;
    POINT three[3];
    if (!SegmentBefore(b, three[0], three[1])) return 0;
    three[2] = At(m_nodes.GetAt(b));
    POINT middle{};
    const CurveNode& mn = m_nodes.GetAt(m);
    if (!FitInputArc(three, mn.x, mn.y, side, &middle)) return 0;
    // The old preview is erased while the list still has its old form, and the matching call below
    // draws the new arc.
    UpdateInputPreview(ctx, TRUE, FALSE, FALSE);
    m_nodes.InsertBefore(m, CurveNode(middle.x, middle.y, kNodeArcMiddle, 0));
    m_nodes.GetAt(m).code = kNodeCorner;
    DrawNodeMarks(ctx, m, m);
    UpdateInputPreview(ctx, TRUE, FALSE, FALSE);
    // Without this mark CompleteCurveInput would refuse to refit the arc when its end moves.
    m_nodes.GetAt(b).code2 |= kArcStartMark;
    return 1;
}

// Refits the middle of a marked arc to the present place of its end. It needs at least four nodes:
// one before B, then B, the middle and the end. Only the middle's mark is redrawn here; the
// outline is left to the caller.
int CCurve::CompleteCurveInput(DrawContext* ctx, int side) {
    if (m_nodes.GetCount() <= 3) return 0;
    const POSITION t = m_nodes.GetTailPosition();
    const POSITION m = m_nodes.PrevOf(t);
    const POSITION b = m_nodes.PrevOf(m);
    const CurveNode& tn = m_nodes.GetAt(t);
    const CurveNode& bn = m_nodes.GetAt(b);
    if (tn.code != kNodeCorner || m_nodes.GetAt(m).code != kNodeArcMiddle || bn.code != kNodeCorner ||
        !(bn.code2 & kArcStartMark) || Same(At(bn), At(tn)))
        return 0;
    POINT three[3];
    if (!SegmentBefore(b, three[0], three[1])) return 0;
    three[2] = At(bn);
    POINT middle{};
    if (!FitInputArc(three, tn.x, tn.y, side, &middle)) return 0;
    DrawNodeMarks(ctx, m, m);
    m_nodes.GetAt(m) = CurveNode(middle.x, middle.y, kNodeArcMiddle, 0);
    DrawNodeMarks(ctx, m, m);
    return 1;
}

int CCurve::SetInputKind(DrawContext* ctx, BOOL endRun, int kind) {
    if (m_nodes.GetCount() < 2) return 1;
    // A corner tail already ends its segment, so its kind is changed only when the caller asks to
    // end the run.
    if (IsLastNodeCorner() && !endRun) return 1;
    const POSITION tail = m_nodes.GetTailPosition();
    const POSITION before = m_nodes.PrevOf(tail);
    CurveNode& p = m_nodes.GetAt(before);
    // The tail is the first node after a corner, so no earlier node depends on its kind and it can
    // be changed directly.
    if (p.code == kNodeCorner) {
        DrawNodeMarks(ctx, tail, tail);
        m_nodes.GetTail().code = static_cast<BYTE>(kind);
        DrawNodeMarks(ctx, tail, tail);
        return 0;
    }
    if (p.code != kNodeCurve) return 0;
    // Without endRun the curve run simply ends at the tail, which becomes its closing corner.
    if (!endRun) {
        m_nodes.GetTail().code = kNodeCorner;
        return 0;
    }
    UpdateInputPreview(ctx, TRUE, FALSE, FALSE);
    DrawNodeMarks(ctx, before, before);
    // The last placed curve node becomes the corner that closes the run, and the tail starts a new
    // segment: corner, curve, curve, tail turns into corner, curve, corner, tail of the new kind.
    // The preview is erased before this and drawn after it.
    p.code = kNodeCorner;
    DrawNodeMarks(ctx, before, before);
    CurveNode t = m_nodes.RemoveTail();
    t.code = static_cast<BYTE>(kind);
    m_nodes.AddTail(t);
    UpdateInputPreview(ctx, TRUE, FALSE, FALSE);
    return 0;
}
