// The node-editing commands of the node-edit tool: the command dispatcher,
// smoothing of corners, conversion of the selected nodes, stepping the
// selection and inserting nodes where the outline was hit.
#include <algorithm>
#include <cmath>

#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/curves/curve.h"

namespace {
bool IsControl(BYTE k) { return k == kNodeQuadControl || k == kNodeCubicControl; }

// Direction angle of the vector from a to b with the y axis up.
double Direction(const CurveNode& a, const CurveNode& b) { return AngleOfVector(b.x - a.x, a.y - b.y); }

// The y term is subtracted because angles here count with the y axis up while stored coordinates
// grow downward. Around (100, 100), a quarter turn and distance 10 give (100, 90).
void PlaceAt(CurveNode& n, const CurveNode& centre, double angle, double distance) {
    const CPoint p = RoundPoint(centre.x + distance * std::cos(angle), centre.y - distance * std::sin(angle));
    n.SetXY(p.x, p.y);
}

constexpr double kQuarterTurn = M_PI / 2.0;
}  // namespace

// Shared worker of SmoothNode and SymmetrizeNode. With apply FALSE it changes nothing and only
// tells by 1 or 0 whether the operation is possible, so each test has to come before the first
// write. Only a kNodeCorner with a neighbour on both sides qualifies, which is why the head and
// the tail give 0.
int CCurve::PlaceControlsAround(POSITION node, BOOL apply, bool symmetric) {
    if (!node || node == m_nodes.GetHeadPosition() || node == m_nodes.GetTailPosition()) return 0;
    const POSITION pp = m_nodes.PrevOf(node);
    const POSITION np = m_nodes.NextOf(node);
    if (!pp || !np) return 0;
    const CurveNode& c = m_nodes.GetAt(node);
    CurveNode& p = m_nodes.GetAt(pp);
    CurveNode& n = m_nodes.GetAt(np);
    if (c.code != kNodeCorner) return 0;
    // A neighbour lying exactly on the node gives a vector without direction, so the branches that
    // turn control points refuse it.
    const bool atNode = (p.x == c.x && p.y == c.y) || (n.x == c.x && n.y == c.y);
    const double dp = PointToPointDistance(p.x, p.y, c.x, c.y);
    const double dn = PointToPointDistance(n.x, n.y, c.x, c.y);
    if (!symmetric) {
        if ((p.code == kNodeCorner && n.code == kNodeCurve) || (n.code == kNodeCurve && p.code == kNodeCorner) ||
            (p.code == kNodeCurve && n.code == kNodeCorner)) {
            // No coordinate changes in this case. Only the node's own code does, and the
            // neighbours stay as they are.
            if (apply) {
                m_nodes.GetAt(node).code = kNodeCurve;
                RecalcUnlessOffset(FALSE);
            }
            return 1;
        }
        const bool prevCorner = p.code == kNodeCorner && IsControl(n.code);
        const bool nextCorner = n.code == kNodeCorner && IsControl(p.code);
        if ((prevCorner || nextCorner) && !atNode) {
            if (!apply) return 1;
            // The control point goes onto the line from the corner through
            // the node, at its own distance.
            const CurveNode& corner = prevCorner ? p : n;
            // Only the control point moves; corner and node stay. With the corner at (0, 0), the
            // node at (10, 0) and the control at (10, 5), the direction is 0 and the distance 5,
            // so the control lands on (15, 0).
            CurveNode& control = prevCorner ? n : p;
            PlaceAt(control, c, Direction(corner, c), prevCorner ? dn : dp);
            RecalcUnlessOffset(FALSE);
            return 1;
        }
    }
    // From here on both neighbours must be control points, for the symmetric call as well as for a
    // smoothing call that matched none of the cases above.
    if (!IsControl(p.code) || !IsControl(n.code) || atNode) return 0;
    if (!apply) return 1;
    // Both directions and both lengths are taken before either control is moved, since p and n
    // refer to the live nodes.
    const double a1 = Direction(c, p);
    const double a2 = Direction(c, n);
    const double m = AngleLerp(a1, a2, 1, 0.5);
    // Symmetric means equal lengths: distances of 10 and 20 both become 15. Otherwise each control
    // keeps the distance it had.
    const double lp = symmetric ? (dp + dn) / 2.0 : dp;
    const double ln = symmetric ? (dp + dn) / 2.0 : dn;
    // Across the bisector; the previous control keeps to its own side.
    double toPrev = m + kQuarterTurn;
    // The larger cosine marks the smaller angle to the old direction a1. With the node at (0, 0),
    // the previous control at (-10, 0) and the next at (0, -10), the candidates are 225 and 45
    // degrees; 225 is nearer to the old 180, so the controls go close to (-7, 7) and (7, -7).
    if (std::cos(toPrev - a1) < std::cos(m - kQuarterTurn - a1)) toPrev = m - kQuarterTurn;
    PlaceAt(p, c, toPrev, lp);
    // Half a turn from the previous control, which puts both controls and the node on one line
    // apart from rounding.
    PlaceAt(n, c, toPrev + M_PI, ln);
    RecalcUnlessOffset(FALSE);
    return 1;
}

int CCurve::SmoothNode(POSITION node, BOOL apply) { return PlaceControlsAround(node, apply, false); }

int CCurve::SymmetrizeNode(POSITION node, BOOL apply) { return PlaceControlsAround(node, apply, true); }

// Converts at most one node per call and returns TRUE at once, so the position loop does not run
// on over a list the conversion may have changed. The caller repeats the call until it returns
// FALSE.
BOOL CCurve::ConvertSelectedNodes(BOOL mark, int mode) {
    if (m_nodes.GetCount() <= 2) return FALSE;
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        CurveNode& n = m_nodes.GetNext(pos);
        if (n.code3 != 1) continue;
        // The mark 2 takes the node out of the test for 1 above, also when its conversion fails.
        // Without it a repeated call would come to the same node again. The caller has to turn the
        // marks back into 1.
        if (mark) n.code3 = 2;
        int done = 0;
        if (n.code != kNodeCorner) {
            done = MakeCorner(here, TRUE);
        } else {
            switch (mode) {
            case 0:
                // Mode 0 tries the conversions in this order and stops at the first that succeeds,
                // as || does not evaluate the rest.
                done = MakeCurvePoint(here, TRUE) || MakeArcMiddle(here, TRUE) || MakeQuadraticControl(here, TRUE) ||
                       ConvertToCubicControls(here, TRUE);
                break;
            case 1: done = MakeCurvePoint(here, TRUE); break;
            case 2: done = MakeArcMiddle(here, TRUE); break;
            case 3: done = MakeQuadraticControl(here, TRUE); break;
            case 4: done = ConvertToCubicControls(here, TRUE); break;
            default: break;
            }
        }
        if (done) return TRUE;
    }
    return FALSE;
}

// Moves the selection one step, forward for code 13 and backward for any other code, wrapping at
// the ends. Nodes already selected are passed over. A null result leaves the selection as it was.
CurveNode* CCurve::SelectAdjacentNode(int code) {
    if (m_nodes.IsEmpty() || (m_bClosed && m_nodes.GetCount() < 3)) return nullptr;
    const bool forward = code == 13;
    const POSITION head = m_nodes.GetHeadPosition();
    const POSITION tail = m_nodes.GetTailPosition();
    POSITION start = nullptr;
    GetSelectedNode(nullptr, &start);
    const bool hadSelection = start != nullptr;
    // With nothing selected the walk begins at the opposite end, so the first step wraps: forward
    // to the head, backward to the tail.
    if (!start) start = forward ? tail : head;
    POSITION pos = start;
    // The count bounds the walk even if it never meets its start again, for instance when the
    // start is the tail of a closed curve, which is skipped below.
    for (INT_PTR guard = 0; guard <= m_nodes.GetCount(); ++guard) {
        pos = forward ? m_nodes.NextOf(pos) : m_nodes.PrevOf(pos);
        if (!pos) pos = forward ? head : tail;
        // The tail of a closed curve is never selected. In a closed list of four nodes with the
        // third selected, code 13 steps to the tail, passes it and selects the head.
        if (m_bClosed && pos == tail) continue;
        if (pos == start) return nullptr;
        if (!m_nodes.GetAt(pos).code3) break;
    }
    // Catches a walk that ended through the guard without finding a free node.
    if (pos == start || (m_bClosed && pos == tail)) return nullptr;
    if (hadSelection) m_nodes.GetAt(start).code3 = 0;
    CurveNode& found = m_nodes.GetAt(pos);
    found.code3 = 1;
    return &found;
}

// The result is null when the command did nothing. Its type depends on the code: codes 13 and 14
// give the newly selected CurveNode, code 2 whatever BreakAtNode returns, and the others this
// curve, so a caller must look at the code before casting.
void* CCurve::DoNodeCommand(DrawContext* ctx, HitTestInfo* hit, const NodeCommand* command) {
    if (!command) return nullptr;
    const int code = command->code;
    const bool nodeHit = hit && hit->hitKind == 2 && hit->hitItem;
    // Codes 2 to 10 act on the node under the pointer and need a hit of kind 2. The remaining
    // codes work on the whole curve or on the selection and run without a hit.
    if (code >= 2 && code <= 10 && !nodeHit) return nullptr;
    const POSITION node = nodeHit ? hit->hitItem : nullptr;
    switch (code) {
    case 0:
        if (!CanClose()) return nullptr;
        Close(nullptr);
        return this;
    case 2: return BreakAtNode(node);
    case 3: DeleteNode(node); return this;
    case 4: return SmoothNode(node, TRUE) ? this : nullptr;
    case 5: return SymmetrizeNode(node, TRUE) ? this : nullptr;
    case 6: return MakeCurvePoint(node, TRUE) ? this : nullptr;
    case 7: return MakeArcMiddle(node, TRUE) ? this : nullptr;
    case 8: return MakeQuadraticControl(node, TRUE) ? this : nullptr;
    case 9: return ConvertToCubicControls(node, TRUE) ? this : nullptr;
    case 10: return MakeCorner(node, TRUE) ? this : nullptr;
    case 11: {
        bool changed = false;
        while (ConvertSelectedNodes(TRUE, command->parameter)) changed = true;
        // Turns the marks left by ConvertSelectedNodes back into plain selection. This also runs
        // when nothing was converted, because failed nodes are marked too.
        for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
            CurveNode& n = m_nodes.GetNext(pos);
            if (n.code3 == 2) n.code3 = 1;
        }
        return changed ? this : nullptr;
    }
    case 12: {
        bool any = false;
        for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
            CurveNode& n = m_nodes.GetNext(pos);
            if (!n.code3) continue;
            n.Offset(command->dx, command->dy);
            any = true;
        }
        // Recalculated once after all the selected nodes have moved, not per node.
        if (any) RecalcUnlessOffset(TRUE);
        return any ? this : nullptr;
    }
    case 13:
    case 14: return SelectAdjacentNode(code);
    default: (void)ctx; return nullptr;
    }
}

// ---- inserting -----------------------------------------------------------------

namespace {
// A new node is born selected (code3 is 1). Nodes selected earlier keep their selection.
CurveNode SelectedCorner(int x, int y) {
    CurveNode c(x, y, kNodeCorner, 0);
    c.code3 = 1;
    return c;
}
}  // namespace

// Splits the cubic segment that starts at n and is followed by its two control points and its end
// node. The two old controls give way to four new ones with the new corner in the middle, so the
// list grows by three.
POSITION CCurve::SplitCubicAtHit(POSITION n, double s) {
    const POSITION c1 = m_nodes.NextOf(n), c2 = m_nodes.NextOf(c1), e = m_nodes.NextOf(c2);
    if (!e) return nullptr;
    if (s <= 0.0 || s >= 1.0) {
        // At an end: a corner on the segment's own corner, right after it.
        const POSITION corner = s <= 0.0 ? n : e;
        const CurveNode& cn = m_nodes.GetAt(corner);
        return m_nodes.InsertAfter(corner, SelectedCorner(cn.x, cn.y));
    }
    auto lerp = [s](const DPoint& p, const DPoint& q) { return DPoint{p.x + (q.x - p.x) * s, p.y + (q.y - p.y) * s}; };
    auto d = [this](POSITION p) {
        const CurveNode& c = m_nodes.GetAt(p);
        return DPoint{static_cast<double>(c.x), static_cast<double>(c.y)};
    };
    // De Casteljau at s.
    const DPoint p01 = lerp(d(n), d(c1)), p12 = lerp(d(c1), d(c2)), p23 = lerp(d(c2), d(e));
    // For (0, 0), (0, 10), (10, 10), (10, 0) and s = 0.5 the first level is (0, 5), (5, 10), (10,
    // 5), the second (2.5, 7.5) and (7.5, 7.5), and the split point (5, 7.5). Rounding waits until
    // the nodes are built, so errors do not add up between levels.
    const DPoint q1 = lerp(p01, p12), q2 = lerp(p12, p23), split = lerp(q1, q2);
    auto node = [](const DPoint& p, BYTE k) {
        const CPoint r = RoundPoint(p.x, p.y);
        return CurveNode(r.x, r.y, k, 0);
    };
    // The positions c1 and c2 are invalid from here on; all that was needed from them is already
    // in the points above.
    m_nodes.RemoveAt(c1);
    m_nodes.RemoveAt(c2);
    // Each insertion goes directly before e, so the nodes end up in the order written: p01, q1,
    // split, q2, p23.
    m_nodes.InsertBefore(e, node(p01, kNodeCubicControl));
    m_nodes.InsertBefore(e, node(q1, kNodeCubicControl));
    const CurveNode sn = node(split, kNodeCorner);
    const POSITION added = m_nodes.InsertBefore(e, SelectedCorner(sn.x, sn.y));
    m_nodes.InsertBefore(e, node(q2, kNodeCubicControl));
    m_nodes.InsertBefore(e, node(p23, kNodeCubicControl));
    return added;
}

POSITION CCurve::SplitQuadraticAtHit(POSITION n, int secondIndex, double s) {
    const POSITION m = m_nodes.FindIndex(secondIndex);
    if (!m) return nullptr;
    const CurveNode& a = m_nodes.GetAt(n);
    const CurveNode& b = m_nodes.GetAt(m);
    if (m_nodes.NextOf(n) == m && a.code == kNodeQuadControl && b.code == kNodeQuadControl) {
        // The implied on-curve point between two control points becomes a node.
        const POINT mid = InterpolatePoint(a.x, a.y, b.x, b.y, 0.5);
        return m_nodes.InsertAfter(n, SelectedCorner(mid.x, mid.y));
    }
    // The hit piece is the one of the control point after n. Where the piece
    // starts or ends between two control points, that implied on-curve point
    // becomes an explicit corner first, so the piece lies between two nodes.
    const POSITION c = m_nodes.NextOf(n);
    const POSITION e = m_nodes.NextOf(c);
    if (!e || m_nodes.GetAt(c).code != kNodeQuadControl) return nullptr;
    // This refusal must stay ahead of the corners inserted below, so that a failed split leaves
    // the list untouched.
    if (s <= 0.0 || s >= 1.0) return nullptr;
    auto cornerBetween = [this](POSITION a, POSITION b) {
        const CurveNode &na = m_nodes.GetAt(a), &nb = m_nodes.GetAt(b);
        const POINT mid = InterpolatePoint(na.x, na.y, nb.x, nb.y, 0.5);
        return m_nodes.InsertAfter(a, CurveNode(mid.x, mid.y, kNodeCorner, 0));
    };
    // The new corner goes between n and c, or between c and e, so c stays the only control point
    // between start and end. These helper corners are not selected.
    const POSITION start = m_nodes.GetAt(n).code == kNodeQuadControl ? cornerBetween(n, c) : n;
    const POSITION end = m_nodes.GetAt(e).code == kNodeQuadControl ? cornerBetween(c, e) : e;
    const CurveNode &p0 = m_nodes.GetAt(start), &q = m_nodes.GetAt(c), &p2 = m_nodes.GetAt(end);
    // Both points must be computed before c is overwritten, because q refers to that node. With
    // (0, 0), (10, 20), (20, 0) and s = 0.5 they are (5, 10) and (15, 10), and the split point is
    // (10, 10).
    const POINT q0 = InterpolatePoint(p0.x, p0.y, q.x, q.y, s);
    const POINT q1 = InterpolatePoint(q.x, q.y, p2.x, p2.y, s);
    const POINT sp = InterpolatePoint(q0, q1, s);
    m_nodes.GetAt(c).SetXY(q0.x, q0.y);
    const POSITION added = m_nodes.InsertAfter(c, SelectedCorner(sp.x, sp.y));
    m_nodes.InsertAfter(added, CurveNode(q1.x, q1.y, kNodeQuadControl, 0));
    return added;
}

namespace {
// Brings an angle into one positive turn. fmod keeps the sign, so minus a quarter turn has to be
// lifted to three quarters.
double NormalizedTurn(double a) {
    a = std::fmod(a, 2.0 * M_PI);
    return a < 0.0 ? a + 2.0 * M_PI : a;
}

// Fraction of the arc a-m-b at which p lies (its angle about the centre).
double ArcFraction(const POINT& a, const POINT& m, const POINT& b, const POINT& p) {
    double cx = 0.0, cy = 0.0, r = 0.0;
    // Three points without a solvable circle count as hit halfway.
    if (SolveArc3(a.x, a.y, m.x, m.y, b.x, b.y, cx, cy, r) != 1) return 0.5;
    auto angle = [&](const POINT& q) { return std::atan2(q.y - cy, q.x - cx); };
    const double toB = NormalizedTurn(angle(b) - angle(a));
    const double toM = NormalizedTurn(angle(m) - angle(a));
    // The arc runs in the direction of growing angle exactly when its middle is met before its end
    // that way. For a half circle from 0 over 90 to 180 degrees, a point at 45 degrees gives 0.25.
    const bool ccw = toM < toB;
    const double total = ccw ? toB : 2.0 * M_PI - toB;
    const double toP = ccw ? NormalizedTurn(angle(p) - angle(a)) : NormalizedTurn(angle(a) - angle(p));
    // A point beyond the arc is clamped to an end, which SplitArcAtHit then refuses.
    return total > 0.0 ? std::clamp(toP / total, 0.0, 1.0) : 0.5;
}
}  // namespace

POSITION CCurve::SplitArcAtHit(POSITION n, const POINT& at) {
    if (!n) return nullptr;
    const POSITION m = m_nodes.NextOf(n);
    const POSITION e = m_nodes.NextOf(m);
    if (!m || !e) return nullptr;
    const CurveNode &a = m_nodes.GetAt(n), &mid = m_nodes.GetAt(m), &b = m_nodes.GetAt(e);
    // Copies, because the middle node is overwritten below while a, mid and b refer to live nodes.
    const POINT pa{a.x, a.y}, pm{mid.x, mid.y}, pb{b.x, b.y};
    const double t = ArcFraction(pa, pm, pb, at);
    if (t <= 0.0 || t >= 1.0) return nullptr;
    // The middles of the two arcs on either side of the hit point.
    POINT u{}, v{};
    // With the hit at t = 0.25 the new middles lie at 0.125 and 0.625 of the old arc, halfway
    // through each part.
    PointOnArc3(u, pa, pm, pb, t / 2.0);
    PointOnArc3(v, pa, pm, pb, (1.0 + t) / 2.0);
    m_nodes.GetAt(m).SetXY(u.x, u.y);
    const POSITION added = m_nodes.InsertAfter(m, SelectedCorner(at.x, at.y));
    m_nodes.InsertAfter(added, CurveNode(v.x, v.y, kNodeArcMiddle, 0));
    return added;
}

// Needs an outline hit (kind 3). On failure it returns FALSE and *inserted is null; on success
// *inserted is the new, selected node.
BOOL CCurve::InsertNodeAtHit(DrawContext* ctx, HitTestInfo* hit, POSITION* inserted) {
    if (inserted) *inserted = nullptr;
    if (!hit || hit->hitKind != 3) return FALSE;
    const HitTolerance& t = hit->tolerance;
    const int count = GetNodeCount();
    // The indices come from an earlier hit test, so they are checked against the present list
    // before use.
    if (t.firstIndex < 0 || t.secondIndex < 0 || t.firstIndex >= count || t.secondIndex >= count) return FALSE;
    const POSITION n = m_nodes.FindIndex(t.firstIndex);
    const POINT at{t.foundX, t.foundY};
    POSITION f = nullptr, l = nullptr;
    GetSegmentRange(n, &f, &l);
    // Has to run before the list changes, since it must trace the old outline to take it away.
    if (ctx) DrawRange(ctx, f, l, FALSE);
    POSITION added = nullptr;
    switch (t.foundCode) {
    case kNodeCorner:
    case kNodeCurve: {
        CurveNode c = SelectedCorner(at.x, at.y);
        // The new node takes the code found by the hit, so a kNodeCurve piece gets a kNodeCurve
        // node.
        c.code = t.foundCode;
        added = m_nodes.InsertAfter(n, c);
        break;
    }
    case kNodeArcMiddle:
        // The hit may name the arc's second half, which starts at its middle.
        added = SplitArcAtHit(m_nodes.GetAt(n).code == kNodeArcMiddle ? m_nodes.PrevOf(n) : n, at);
        break;
    case kNodeQuadControl: added = SplitQuadraticAtHit(n, t.secondIndex, t.foundPosition); break;
    case kNodeCubicControl: added = SplitCubicAtHit(n, t.foundPosition); break;
    default: break;
    }
    if (!added) {
        // Nothing changed: the erased outline is drawn back.
        if (ctx) DrawRange(ctx, f, l, FALSE);
        return FALSE;
    }
    if (ctx) {
        // The erased range keeps its first and last node, so drawing it again
        // shows the outline that was taken away, now through the new node.
        DrawRange(ctx, f, l, FALSE);
        DrawNodeMarks(ctx, added, added);
    }
    if (inserted) *inserted = added;
    return TRUE;
}

// Inserts without drawing, as no context is passed on. A point that hits a node or misses the
// outline gives null. The given tolerance only sets curveTolerance; both pick distances are fixed
// at 1.0.
POSITION CCurve::InsertNodeAtPoint(int x, int y, double tolerance) {
    HitTestInfo request;
    request.tolerance.mode = 2;
    request.tolerance.nodePickDistance = 1.0;
    request.tolerance.curvePickDistance = 1.0;
    request.tolerance.curveTolerance = tolerance;
    int kind = 0;
    if (HitTest(x, y, &kind, 0, &request, -1) != 0 || request.hitKind != 3) return nullptr;
    POSITION added = nullptr;
    return InsertNodeAtHit(nullptr, &request, &added) ? added : nullptr;
}
