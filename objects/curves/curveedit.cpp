// Node editing: closing and opening, breaking, deleting, kind changes and
// the joining constructor. Every operation keeps the node rules: corner
// nodes at both ends, an arc middle between two corners, cubic control points
// in pairs, and a closed curve repeating its first node as its last.
#include <memory>

#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"

namespace {
// A null position reads as 255, so the kind checks further down can compare neighbours without
// testing the position first.
BYTE KindAt(const CCurveNodeList& list, POSITION p) { return p ? list.GetAt(p).code : 255; }

// Compares positions exactly and ignores the node kinds; callers that need corners test the codes
// themselves.
bool SamePlace(const CurveNode& a, const CurveNode& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

// ---- closing and opening ---------------------------------------------------

RECT CCurve::Close(RECT* outBounds) {
    // A curve with fewer than two nodes, or one already closed, is left as it is, and the current
    // bounds are still reported.
    if (!m_bClosed && m_nodes.GetCount() > 1) {
        const CurveNode& h = m_nodes.GetHead();
        const CurveNode& t = m_nodes.GetTail();
        // No closing node is added when the list already ends on its head: at least three nodes,
        // equal ends, both corners. So A B C becomes A B C A, while A B C A keeps its four nodes.
        // The node is copied into a temporary first because h refers to an element of the list
        // that is about to grow.
        if (m_nodes.GetCount() < 3 || !SamePlace(h, t) || h.code || t.code) m_nodes.AddTail(CurveNode(h));
        m_bClosed = 1;
        RecalcUnlessOffset(FALSE);
    }
    if (outBounds) *outBounds = m_header.bounds;
    return m_header.bounds;
}

// Closes the curve and draws just the segment that ends at the tail, which is the one closing
// adds, instead of the whole outline.
RECT CCurve::CloseAndRedraw(RECT* outBounds, DrawContext* ctx) {
    if (!m_bClosed) {
        Close(nullptr);
        POSITION f = nullptr, l = nullptr;
        // The flag is tested again because Close leaves a curve with fewer than two nodes open,
        // and then there is no closing segment to draw.
        if (m_bClosed && GetSegmentRange(m_nodes.GetTailPosition(), &f, &l)) DrawRange(ctx, f, l, FALSE);
    }
    if (outBounds) *outBounds = m_header.bounds;
    return m_header.bounds;
}

// Clears the flag but keeps the repeated tail node, so the outline still ends where it starts and
// no bounds need recalculating.
void CCurve::Open(DrawContext* ctx) {
    if (!m_bClosed) return;
    m_bClosed = 0;
    // The tail's marker was hidden while the curve was closed.
    if (m_nodes.GetCount() > 2 && ctx) DrawNodeMarks(ctx, m_nodes.GetTailPosition(), m_nodes.GetTailPosition());
}

// Stricter than Close, which also accepts two nodes: those would become A B A, a line running out
// and back.
BOOL CCurve::CanClose() const { return !m_bClosed && m_nodes.GetCount() >= 3; }

// ---- breaking ---------------------------------------------------------------

BOOL CCurve::CanBreakAtNode(POSITION node) const {
    // With two nodes or fewer there is no inner node to split at.
    if (!node || m_nodes.GetCount() <= 2) return FALSE;
    if (node == m_nodes.GetHeadPosition() || node == m_nodes.GetTailPosition())
        return m_bClosed && m_style.role == 0;
    // Relies on the numeric order of the kind constants: a kind above the arc middle cannot be a
    // break point. BreakAtNode has a special case for the arc middle, since the arc must first be
    // divided in two.
    return m_nodes.GetAt(node).code <= kNodeArcMiddle;
}

// Splits the curve at a node that ends up in both parts. This object keeps the head up to the
// node, and the returned piece, owned by the caller, takes the node to the tail. Closed A B C D A
// broken at C gives A B C here and C D A in the piece. A null result does not always mean that
// nothing happened, because breaking a closed curve at its end opens it and makes no piece.
CCurve* CCurve::BreakAtNode(POSITION node) {
    if (!CanBreakAtNode(node)) return nullptr;
    if (node == m_nodes.GetHeadPosition() || node == m_nodes.GetTailPosition()) {
        m_bClosed = 0;
        return nullptr;
    }
    if (m_nodes.GetAt(node).code == kNodeArcMiddle) {
        const CurveNode& p0 = m_nodes.GetAt(m_nodes.PrevOf(node));
        const CurveNode& p2 = m_nodes.GetAt(m_nodes.NextOf(node));
        const CurveNode& m = m_nodes.GetAt(node);
        POINT u{}, v{};
        // An arc P0 M P2 is split at M into two arcs with new middles u and v, giving P0 u M v P2.
        // This has to happen before the tail is copied, so that v travels with the piece. The
        // results are computed before the list is changed.
        ArcHalfMiddles(POINT{p0.x, p0.y}, POINT{m.x, m.y}, POINT{p2.x, p2.y}, u, v);
        m_nodes.InsertBefore(node, CurveNode(u.x, u.y, kNodeArcMiddle, 0));
        m_nodes.InsertAfter(node, CurveNode(v.x, v.y, kNodeArcMiddle, 0));
        // M now ends one arc and starts the next, so it must be a corner.
        m_nodes.GetAt(node).code = kNodeCorner;
    }
    auto piece = std::make_unique<CCurve>();
    piece->ResetFields();
    // The break node is copied, not moved, because it remains the tail of this curve.
    piece->m_nodes.AddTail(m_nodes.GetAt(node));
    for (POSITION pos = m_nodes.NextOf(node); pos;) {
        // GetNext moves pos on, so the current position is kept for removal; the node is copied to
        // the piece before it is removed.
        const POSITION here = pos;
        piece->m_nodes.AddTail(m_nodes.GetNext(pos));
        m_nodes.RemoveAt(here);
    }
    // The break node may have been part of a smooth run. As the head of one part and the tail of
    // the other it must be a corner in both.
    piece->m_nodes.GetHead().code = kNodeCorner;
    piece->RecalcGeometry(TRUE);
    m_nodes.GetTail().code = kNodeCorner;
    // Both parts are open even if the curve was closed; they still meet at the old start point
    // because the closed list repeated it.
    m_bClosed = 0;
    RecalcUnlessOffset(TRUE);
    // Selection, editing mode and style are not carried over by copying nodes, so they are handed
    // to the piece separately.
    piece->m_bSelected = m_bSelected;
    piece->SetNodeEditMode(m_bNodeEditing);
    piece->m_style = m_style;
    return piece.release();
}

// ---- deleting ------------------------------------------------------------------

namespace {
// After a deletion: too few nodes empty the list, a closed curve keeps its
// tail on its head (or opens when only three nodes are left).
void ApplySizeRules(CCurve& c) {
    CCurveNodeList& list = c.m_nodes;
    // A single node has no segment, so it is dropped as well.
    if (list.GetCount() < 2) {
        list.RemoveAll();
        return;
    }
    if (!c.m_bClosed) return;
    // A closed list repeats its head, so two nodes left describe one point and nothing to draw.
    if (list.GetCount() == 2) {
        list.RemoveAll();
    } else if (list.GetCount() == 3) {
        // Three nodes left, such as A C A, would be a line out and back. Dropping the tail leaves
        // the open line A C.
        list.RemoveTail();
        c.m_bClosed = 0;
    } else {
        // If the head of A B C D A was deleted, B C D A remains and its tail is moved onto B,
        // giving B C D B. Just the position is set here; CornerEnds takes care of the kind.
        const CurveNode& h = list.GetHead();
        list.GetTail().SetXY(h.x, h.y);
    }
}

// Run after ApplySizeRules, because removing the tail there can make an inner node the new end.
void CornerEnds(CCurveNodeList& list) {
    if (list.IsEmpty()) return;
    list.GetHead().code = kNodeCorner;
    list.GetTail().code = kNodeCorner;
}

// The neighbour of a deleted corner: a run node becomes a corner, an arc
// middle or a cubic control run goes with it.
void ReleaseNeighbour(CCurveNodeList& list, POSITION nb, bool forward) {
    while (nb) {
        CurveNode& n = list.GetAt(nb);
        // The run loses its end corner, so its nearest node takes over that role and the loop
        // stops.
        if (n.code == kNodeCurve || n.code == kNodeQuadControl) {
            n.code = kNodeCorner;
            return;
        }
        if (n.code == kNodeArcMiddle) {
            list.RemoveAt(nb);
            return;
        }
        if (n.code != kNodeCubicControl) return;
        // The following position must be read before nb is removed, as nb is no longer usable
        // afterwards. With X c1 c2 Y and Y deleted, the backward walk removes c2, then c1, and
        // stops at corner X.
        const POSITION after = forward ? list.NextOf(nb) : list.PrevOf(nb);
        list.RemoveAt(nb);
        nb = after && list.GetAt(after).code != kNodeCorner ? after : nullptr;
    }
}
}  // namespace

// Deletes one node together with whatever cannot exist without it, then restores the size and end
// rules before recalculating. It returns 0 for an empty list or a null node, and otherwise 1, even
// when the deletion emptied the curve.
int CCurve::DeleteNode(POSITION node) {
    if (m_nodes.IsEmpty() || !node) return 0;
    const BYTE kind = m_nodes.GetAt(node).code;
    if (kind == kNodeCorner) {
        // Both neighbours are fetched before the removal, since the links cannot be followed from
        // a removed node. In A m1 B m2 C, deleting B also removes both arc middles and leaves the
        // line A C.
        const POSITION prev = m_nodes.PrevOf(node);
        const POSITION next = m_nodes.NextOf(node);
        m_nodes.RemoveAt(node);
        ReleaseNeighbour(m_nodes, prev, false);
        // The backward pass touches nodes before the deleted one, so next is still valid. With
        // fewer than two nodes left the list is emptied below anyway.
        if (m_nodes.GetCount() >= 2) ReleaseNeighbour(m_nodes, next, true);
    } else if (kind == kNodeCubicControl) {
        // The whole control pair goes.
        POSITION p = m_nodes.PrevOf(node);
        // Clears backwards to the nearest corner and then forwards likewise, so either control of
        // A c1 c2 B can be the one picked and A B remains.
        while (p && m_nodes.GetAt(p).code != kNodeCorner) {
            const POSITION before = m_nodes.PrevOf(p);
            m_nodes.RemoveAt(p);
            p = before;
        }
        POSITION n = m_nodes.NextOf(node);
        while (n && m_nodes.GetAt(n).code != kNodeCorner) {
            const POSITION after = m_nodes.NextOf(n);
            m_nodes.RemoveAt(n);
            n = after;
        }
        // The picked node goes last because both walks start from it.
        m_nodes.RemoveAt(node);
    } else if (kind <= kNodeQuadControl) {
        // These kinds can go alone: a run just gets shorter, and an arc without its middle is a
        // straight line between its corners.
        m_nodes.RemoveAt(node);
    }
    ApplySizeRules(*this);
    CornerEnds(m_nodes);
    RecalcUnlessOffset(FALSE);
    return 1;
}

// Returns 1 when the list is empty after the removal, and 0 otherwise, including when nothing was
// selected. Bounds are not recalculated here; DeleteSelectedNodes does that afterwards.
int CCurve::RemoveSelectedNodes() {
    if (!HasSelectedNodes()) return 0;
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        // Reading the node through GetNext advances pos first, so removing the saved position does
        // not break the walk.
        if (m_nodes.GetNext(pos).code3) m_nodes.RemoveAt(here);
    }
    RepairNodeKinds();
    return m_nodes.IsEmpty() ? 1 : 0;
}

int CCurve::DeleteSelectedNodes(DrawContext* ctx) {
    if (!HasSelectedNodes()) return 0;
    // These calls need the old nodes, so they come before the removal; the same three run in
    // reverse order on the new nodes.
    DrawAllControlHandles(ctx);
    DrawAllNodeMarks(ctx);
    Draw(ctx, FALSE);
    RemoveSelectedNodes();
    // An empty curve has nothing to measure or draw, and the result 1 tells the caller so.
    if (m_nodes.IsEmpty()) return 1;
    RecalcGeometry(TRUE);
    Draw(ctx, FALSE);
    DrawAllNodeMarks(ctx);
    DrawAllControlHandles(ctx);
    return 0;
}

// Makes the kinds consistent after arbitrary nodes were removed, in one walk from the second node
// to the tail. Unlike DeleteNode it mostly keeps the remaining nodes and changes their kind: A m1
// m2 C, left after the corner between two arcs is gone, becomes an arc A m1 m2 followed by a line
// to C.
void CCurve::RepairNodeKinds() {
    ApplySizeRules(*this);
    CornerEnds(m_nodes);
    if (m_nodes.GetCount() < 3) return;
    POSITION pos = m_nodes.NextOf(m_nodes.GetHeadPosition());
    // True while the nodes just passed are smooth run nodes, whose last one must become a corner
    // before another segment kind starts.
    bool inRun = false;
    while (pos) {
        CurveNode& n = m_nodes.GetAt(pos);
        const POSITION next = m_nodes.NextOf(pos);
        const POSITION after = m_nodes.NextOf(next);
        if (n.code == kNodeCorner) {
            inRun = false;
        } else if (n.code == kNodeCurve) {
            inRun = true;
            if (!next) n.code = kNodeCorner;
        } else if (n.code == kNodeArcMiddle || n.code == kNodeQuadControl) {
            if (inRun) m_nodes.GetAt(m_nodes.PrevOf(pos)).code = kNodeCorner;
            inRun = false;
            // An arc middle needs a corner right after it, whereas several quadratic controls may
            // follow one another, so for those the end is the first node of another kind.
            POSITION end = next;
            if (n.code == kNodeQuadControl)
                while (end && m_nodes.GetAt(end).code == kNodeQuadControl) end = m_nodes.NextOf(end);
            if (end) m_nodes.GetAt(end).code = kNodeCorner;
            else n.code = kNodeCorner;
            // Continues at the end node, which is now a corner and resets the run state.
            pos = end ? end : next;
            continue;
        } else if (n.code == kNodeCubicControl) {
            // With two nodes following, the control, its partner and the end corner are forced
            // into place. A c1 c2 c3 c4 C, left after the corner between c2 and c3 was removed,
            // turns c3 into a corner; c4 then has just C behind it and takes the incomplete case
            // below.
            if (next && after) {
                if (inRun) m_nodes.GetAt(m_nodes.PrevOf(pos)).code = kNodeCorner;
                m_nodes.GetAt(next).code = kNodeCubicControl;
                m_nodes.GetAt(after).code = kNodeCorner;
                inRun = false;
                pos = after;
                continue;
            }
            if (next) {
                // One node follows, so there is no room for a pair. Inside a smooth run the
                // control joins the run; otherwise the object type decides whether it becomes a
                // quadratic control or is removed.
                if (inRun) {
                    n.code = kNodeCurve;
                } else if (m_header.type == kTypeCode) {
                    n.code = kNodeQuadControl;
                    m_nodes.GetAt(next).code = kNodeCorner;
                } else {
                    // n and pos are invalid after this, so the walk goes on from next.
                    m_nodes.RemoveAt(pos);
                }
                pos = next;
                continue;
            }
            n.code = kNodeCorner;
        } else {
            n.code = kNodeCorner;
        }
        pos = next;
    }
    // Removing a lone control can shorten the list again, for example a closed curve from four
    // nodes to three, so the size and end rules are applied once more.
    ApplySizeRules(*this);
    CornerEnds(m_nodes);
}

// ---- kind changes ------------------------------------------------------------

int CCurve::SetNodeKindChecked(POSITION node, BOOL apply, int kind) {
    // Without apply this is just a question: 1 means the change is allowed and nothing is touched.
    // The callers have already checked the node and its neighbours, because this method does not.
    if (!apply) return 1;
    m_nodes.GetAt(node).code = static_cast<BYTE>(kind);
    RecalcUnlessOffset(FALSE);
    return 1;
}

namespace {
// An inner node with both neighbours, of a curve of at least 3 nodes.
bool InnerNode(const CCurveNodeList& list, POSITION node, POSITION& prev, POSITION& next) {
    // Keeping the ends out is what protects the rule that both ends are corners in the kind
    // changes below.
    if (!node || list.GetCount() < 3) return false;
    if (node == list.GetHeadPosition() || node == list.GetTailPosition()) return false;
    prev = list.PrevOf(node);
    next = list.NextOf(node);
    return prev && next;
}
bool CornerOrKind(BYTE k, BYTE other) { return k == kNodeCorner || k == other; }
}  // namespace

int CCurve::MakeCurvePoint(POSITION node, BOOL apply) {
    const ObjectType type = ObjectTypeOf(this);
    POSITION p = nullptr, n = nullptr;
    if ((type != ObjectType::Curve && type != ObjectType::EdCurve && type != ObjectType::Spline) || !InnerNode(m_nodes, node, p, n)) return 0;
    // A smooth node may border corners and other smooth nodes, but not an arc middle or a cubic
    // control, whose segment it would break.
    if (KindAt(m_nodes, node) == kNodeCurve || !CornerOrKind(KindAt(m_nodes, p), kNodeCurve) ||
        !CornerOrKind(KindAt(m_nodes, n), kNodeCurve))
        return 0;
    return SetNodeKindChecked(node, apply, kNodeCurve);
}

int CCurve::MakeArcMiddle(POSITION node, BOOL apply) {
    const ObjectType type = ObjectTypeOf(this);
    POSITION p = nullptr, n = nullptr;
    if ((type != ObjectType::Curve && type != ObjectType::EdCurve && type != ObjectType::Arc3) || !InnerNode(m_nodes, node, p, n)) return 0;
    // Both neighbours must be corners, because an arc is exactly start, middle and end.
    if (KindAt(m_nodes, node) == kNodeArcMiddle || KindAt(m_nodes, p) != kNodeCorner ||
        KindAt(m_nodes, n) != kNodeCorner)
        return 0;
    return SetNodeKindChecked(node, apply, kNodeArcMiddle);
}

int CCurve::MakeQuadraticControl(POSITION node, BOOL apply) {
    const ObjectType type = ObjectTypeOf(this);
    POSITION p = nullptr, n = nullptr;
    if ((type != ObjectType::Curve && type != ObjectType::EdCurve) || !InnerNode(m_nodes, node, p, n)) return 0;
    // Quadratic controls may stand in a row, so a neighbour of the same kind is accepted as well
    // as a corner.
    if (KindAt(m_nodes, node) == kNodeQuadControl || !CornerOrKind(KindAt(m_nodes, p), kNodeQuadControl) ||
        !CornerOrKind(KindAt(m_nodes, n), kNodeQuadControl))
        return 0;
    return SetNodeKindChecked(node, apply, kNodeQuadControl);
}

int CCurve::ConvertToCubicControls(POSITION node, BOOL apply) {
    const ObjectType type = ObjectTypeOf(this);
    POSITION p = nullptr, n = nullptr;
    if ((type != ObjectType::Curve && type != ObjectType::EdCurve && type != ObjectType::Bezier) || !InnerNode(m_nodes, node, p, n)) return 0;
    // Just a single quadratic control between two corners can be converted; a longer row is
    // refused.
    if (KindAt(m_nodes, node) != kNodeQuadControl || KindAt(m_nodes, p) != kNodeCorner ||
        KindAt(m_nodes, n) != kNodeCorner)
        return 0;
    if (!apply) return 1;
    const CurveNode& p0 = m_nodes.GetAt(p);
    const CurveNode& p2 = m_nodes.GetAt(n);
    const CurveNode& q = m_nodes.GetAt(node);
    // Two thirds of the control point and a third of each end, each division
    // truncated toward zero.
    auto third = [](int v) { return v / 3; };
    // The product is formed in 64 bits, because doubling a large coordinate could overflow an int.
    auto twoThirds = [](int v) { return static_cast<int>(2LL * v / 3); };
    // With ends (0,0) and (90,0) and control (30,60), the new controls are (20,40) and (50,40).
    // The two terms are truncated separately: control 10 and end 5 give 6 + 1 = 7, not 8.
    const CurveNode c1(twoThirds(q.x) + third(p0.x), twoThirds(q.y) + third(p0.y), kNodeCubicControl, 0);
    const CurveNode c2(twoThirds(q.x) + third(p2.x), twoThirds(q.y) + third(p2.y), kNodeCubicControl, 0);
    // Inserting both before the old control, in this order, gives start, c1, c2, end once the old
    // control is removed.
    m_nodes.InsertBefore(node, c1);
    m_nodes.InsertBefore(node, c2);
    m_nodes.RemoveAt(node);
    RecalcUnlessOffset(FALSE);
    return 1;
}

int CCurve::MakeCorner(POSITION node, BOOL apply) {
    POSITION p = nullptr, n = nullptr;
    if (!InnerNode(m_nodes, node, p, n)) return 0;
    const BYTE k = KindAt(m_nodes, node);
    if (k == kNodeCorner) return 0;
    // Here changing the kind is enough, because no other node depends on this one.
    if ((KindAt(m_nodes, p) == kNodeCorner && KindAt(m_nodes, n) == kNodeCorner) || k <= kNodeQuadControl)
        return SetNodeKindChecked(node, apply, kNodeCorner);
    if (k != kNodeCubicControl) return 0;
    POSITION partner = nullptr;
    // The pair must be complete, with a corner on the outer side of the picked control; the
    // partner can lie on either side.
    if (KindAt(m_nodes, p) == kNodeCorner && KindAt(m_nodes, n) == kNodeCubicControl) partner = n;
    else if (KindAt(m_nodes, n) == kNodeCorner && KindAt(m_nodes, p) == kNodeCubicControl) partner = p;
    if (!partner) return 0;
    if (!apply) return 1;
    // The cubic segment becomes a straight line.
    m_nodes.RemoveAt(partner);
    // Both controls have to go, as one left behind would break the pairing rule.
    m_nodes.RemoveAt(node);
    RecalcUnlessOffset(FALSE);
    return 1;
}

// ---- joining ---------------------------------------------------------------------

CCurve::CCurve(CObject* a, CObject* b, int mode, BOOL close, BOOL moveSecond) : CCurve() {
    // These own outlines created for objects that are not node curves. They must live until the
    // copying is done, because la and lb may point into them.
    std::unique_ptr<CCurve> tempA, tempB;
    auto outline = [](CObject* o, std::unique_ptr<CCurve>& temp) -> const CCurveNodeList* {
        if (!o) return nullptr;
        if (IsNodeCurveType(ObjectTypeOf(o))) return GetCurvePointList(o);
        temp.reset(GetClosedOutline(o));
        return temp ? &temp->m_nodes : nullptr;
    };
    const CCurveNodeList* la = outline(a, tempA);
    const CCurveNodeList* lb = outline(b, tempB);
    // Modes 1 and 3 put b first, and modes 2 and 3 walk the second part from its tail. Mode 3
    // therefore gives b followed by a reversed, and any other value gives a followed by b, both
    // forwards.
    const bool bFirst = mode == 1 || mode == 3;
    const bool backward = mode == 2 || mode == 3;
    const CCurveNodeList* one = bFirst ? lb : la;
    const CCurveNodeList* two = bFirst ? la : lb;
    if (one)
        for (POSITION pos = one->GetHeadPosition(); pos;) m_nodes.AddTail(one->GetNext(pos));
    if (two && !two->IsEmpty()) {
        POSITION pos = backward ? two->GetTailPosition() : two->GetHeadPosition();
        auto step = [&](POSITION& p) -> const CurveNode& { return backward ? two->GetPrev(p) : two->GetNext(p); };
        int dx = 0, dy = 0;
        if (!m_nodes.IsEmpty()) {
            // The joining node of the second part is skipped in the copy; the
            // source list keeps it.
            POSITION peek = pos;
            // step returns the joining node and moves peek past it, so assigning peek to pos later
            // skips that node.
            const CurveNode& join = step(peek);
            const CurveNode& tail = m_nodes.GetTail();
            // The whole second part is shifted so that its joining node falls on the tail. A tail
            // at (100,50) and a joining node at (30,20) give the offset (70,30).
            if (moveSecond) {
                dx = tail.x - join.x;
                dy = tail.y - join.y;
                pos = peek;
            } else if (join.code == kNodeCorner && tail.code == kNodeCorner && SamePlace(join, tail)) {
                pos = peek;
            }
        }
        while (pos) {
            // The node is taken by value, so the offset does not reach the source object.
            CurveNode n = step(pos);
            n.Offset(dx, dy);
            m_nodes.AddTail(n);
        }
    }
    RecalcGeometry(TRUE);
    if (close) Close(nullptr);
}
