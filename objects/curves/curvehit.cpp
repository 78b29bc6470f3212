// Hit tests, selection of curves and of their nodes, node geometry queries
// and dragging.
#include <cstdlib>
#include <memory>

#include "foundation/units.h"
#include "geometry/distance.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "view/drawcontext.h"

namespace {
// Kinds 0 to 2 lie on the outline; 3 and 4 are control points.
bool OnCurve(BYTE kind) { return kind <= kNodeArcMiddle; }

// A cheap reject before the exact tests. The rounded pick distance gets one extra unit, so
// rounding down cannot cut off a point that is just in reach: a distance of 2.4 grows the box by
// 3. The four edges are inclusive.
bool InflatedBoundsContain(const RECT& bounds, double distance, int x, int y) {
    const int grow = RoundToNearest(distance) + 1;
    return x >= bounds.left - grow && x <= bounds.right + grow && y >= bounds.top - grow && y <= bounds.bottom + grow;
}

// Writes a node hit: hitKind 2 with the node's POSITION in hitItem, the pair that the node
// selection methods below demand. The stored distance is also the bar that the nearest-node search
// in HitTest compares later nodes with.
void StoreNodeHit(CCurve* owner, HitTestInfo* info, POSITION pos, const CurveNode& n, int index, int x, int y) {
    info->owner = owner;
    info->hitKind = 2;
    info->hitItem = pos;
    HitTolerance& t = info->tolerance;
    t.firstIndex = t.secondIndex = index;
    t.foundCode = n.code;
    t.foundX = n.x;
    t.foundY = n.y;
    t.foundDistance = PointToPointDistance(n.x, n.y, x, y);
    t.foundPosition = 0.0;
}
}  // namespace

// Returns 0 for a hit and -1 for a miss. The two kinds are numbered differently: *hitKind gets 1
// for a node and 2 for the outline, while info->hitKind gets 2 and 3. Nodes are tried before the
// outline, so a node wins where both are in reach.
int CCurve::HitTest(int x, int y, int* hitKind, int, HitTestInfo* info, int typeMask) {
    if (hitKind) *hitKind = 0;
    if (!info || !RoleInPickMask(m_style.role, typeMask)) return -1;
    info->Init(this);
    HitTolerance& tol = info->tolerance;
    const double d = tol.mode == 0 ? tol.nodePickDistance : tol.curvePickDistance;
    if (m_nodes.IsEmpty()) return -1;
    // Mode 0 skips this reject and gets its bounds test only before the outline search, since it
    // also accepts control points, which need not lie near the outline.
    if (tol.mode == 1 && !InflatedBoundsContain(m_header.bounds, d, x, y)) return -1;
    int index = 0;
    if (tol.mode == 0 || tol.mode == 1) {
        // The first node in list order whose box holds the point wins, even if a later one is
        // nearer. On a closed curve the head is therefore found before the tail that repeats it.
        for (POSITION pos = m_nodes.GetHeadPosition(); pos; ++index) {
            const POSITION here = pos;
            const CurveNode& n = m_nodes.GetNext(pos);
            if (tol.mode == 1 && !OnCurve(n.code)) continue;
            if (!PtInHitBox(n.x, n.y, d, d, x, y, 0)) continue;
            StoreNodeHit(this, info, here, n, index, x, y);
            if (hitKind) *hitKind = 1;
            return 0;
        }
    } else if (tol.mode == 3) {
        POSITION best = nullptr;
        for (POSITION pos = m_nodes.GetHeadPosition(); pos; ++index) {
            const POSITION here = pos;
            const CurveNode& n = m_nodes.GetNext(pos);
            if (!OnCurve(n.code)) continue;
            const double dist = PointToPointDistance(n.x, n.y, x, y);
            // A negative foundDistance means there is no candidate yet. After that a node must be
            // strictly nearer to replace the last one, so on a tie the earlier node stays. No pick
            // distance limits this search.
            if (tol.foundDistance >= 0.0 && dist >= tol.foundDistance) continue;
            StoreNodeHit(this, info, here, n, index, x, y);
            best = here;
        }
        if (!best) return -1;
        // The index pair stored with the node is overwritten with 0 and 1 here, so after a
        // nearest-node search the node can be told only from hitItem.
        tol.firstIndex = 0;
        tol.secondIndex = 1;
        if (hitKind) *hitKind = 1;
        return 0;
    }
    // Outline search; bit 0x200 asks for nodes only.
    if (typeMask != -1 && (typeMask & 0x200)) return -1;
    if (tol.mode == 0 && !InflatedBoundsContain(m_header.bounds, d, x, y)) return -1;
    if (!HitOutline(x, y, &tol)) return -1;
    // An outline hit carries no node. SelectHitNode and its relatives refuse it because of kind 3,
    // whereas MoveNodes takes it as an order to move the whole curve.
    info->owner = this;
    info->hitKind = 3;
    info->hitItem = nullptr;
    info->searchWord = 2;
    if (hitKind) *hitKind = 2;
    return 0;
}

// Mode 0 replaces the selection, 1 adds to it and 2 toggles on a hit; other modes leave it alone.
// The result is the new state and not the hit: a mode 2 hit on a selected curve returns 0.
int CCurve::SetSelectedMode(BOOL hit, RECT* outBounds, int mode) {
    switch (mode) {
    case 0: m_bSelected = hit ? 1 : 0; break;
    case 1:
        if (!m_bSelected) m_bSelected = hit ? 1 : 0;
        break;
    case 2:
        if (hit) m_bSelected = !m_bSelected;
        break;
    default: break;
    }
    // The rectangle is written only if the curve ends up selected, so a caller that reads it
    // regardless must set it beforehand.
    if (m_bSelected && outBounds) *outBounds = m_header.bounds;
    return m_bSelected;
}

// The edges are compared by hand because PtInRect leaves out the right and bottom edges, and a
// horizontal line, whose bounds have no height, could then never be picked. The box grows only for
// a request with a nonzero search mode.
BOOL PickBoundsContain(const RECT& bounds, const HitRequest* request, int x, int y) {
    RECT r = bounds;
    if (request && request->searchMode != 0) {
        const int grow = std::abs(RoundToNearest(request->info.tolerance.curvePickDistance));
        InflateRect(&r, grow, grow);
    }
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Search mode 0, or no request, tests the bounds alone; 100 tests the interior; 1 accepts a node
// or outline hit; other values try that first and then fall back to the interior. The interior and
// the outline are examined only if the grown bounds contain the point.
int CCurve::SelectAtPoint(int x, int y, RECT* outBounds, int mode, HitRequest* request) {
    if (!IsHeaderVisible(&m_header)) return 0;
    // Adding to the selection cannot change a curve that is already selected, so the geometry
    // tests are skipped and the bounds are reported at once.
    if (mode == 1 && m_bSelected) {
        if (outBounds) *outBounds = m_header.bounds;
        return m_bSelected;
    }
    BOOL hit = FALSE;
    if (request && request->searchMode != 0) {
        if (PickBoundsContain(m_header.bounds, request, x, y)) {
            if (request->searchMode == 100) {
                hit = PtInside(x, y);
            } else {
                // The hit record keeps its own search mode: the request's
                // mode only says what a miss falls back to.
                int kind = 0;
                hit = HitTest(x, y, &kind, 0, &request->info, -1) == 0;
                if (!hit && request->searchMode != 1) hit = PtInside(x, y);
            }
        }
    } else {
        hit = PickBoundsContain(m_header.bounds, nullptr, x, y);
    }
    // Mode -1 is a pure query: it reports the hit and leaves both the selection and outBounds
    // untouched.
    if (mode == -1) return hit;
    return SetSelectedMode(hit, outBounds, mode);
}

int CCurve::SelectInRect(const RECT* rect, RECT* outBounds, int mode) {
    if (!IsHeaderVisible(&m_header) || !rect) return 0;
    if (mode == 1 && m_bSelected) {
        if (outBounds) *outBounds = m_header.bounds;
        return m_bSelected;
    }
    const RECT& b = m_header.bounds;
    // The diagonal of the bounds stands in for the curve here; the outline itself is not examined.
    const BOOL hit = SegmentInRect(POINT{b.left, b.top}, POINT{b.right, b.bottom}, *rect);
    return SetSelectedMode(hit, outBounds, mode);
}

int CCurve::SelectInLasso(const CPolyLine* lasso, const int* crossing, RECT* outBounds, int mode) {
    if (!IsHeaderVisible(&m_header) || !lasso) return 0;
    if (mode == 1 && m_bSelected) {
        if (outBounds) *outBounds = m_header.bounds;
        return m_bSelected;
    }
    BOOL hit = FALSE;
    // The bounds are compared first to save flattening curves that are far from the lasso. A miss,
    // or a failed flattening, still goes through SetSelectedMode, so mode 0 deselects the curve.
    if (RectsIntersect(lasso->m_header.bounds, m_header.bounds)) {
        CPolyLine outline;
        if (ToPolyLine(&outline)) hit = CPolyLine::IsInsidePolygon(&outline, lasso, crossing ? *crossing : 0);
    }
    return SetSelectedMode(hit, outBounds, mode);
}

int CCurve::PtInside(int x, int y) {
    CPolyLine outline;
    return ToPolyLine(&outline) ? outline.PtInPolygon(x, y) : 0;
}

// ---- node selection --------------------------------------------------------

int CCurve::ToggleNodeSelected(DrawContext* ctx, CurveNode* node, BOOL value) {
    if (!node) return 0;
    const int previous = node->code3;
    // Both sides are reduced to true or false, as value may be any nonzero number. An unchanged
    // node is not redrawn, so callers can run this over the whole list without flicker.
    if ((value != 0) == (previous != 0)) return previous;
    // The tail of a closed curve lies on the head. A second XOR mark there would wipe out the
    // head's mark, so for the tail only the flag changes.
    const bool shown = ctx && !(m_bClosed && node == &m_nodes.GetTail());
    const bool head = node == &m_nodes.GetHead();
    // The first call erases the mark in its old state and the second draws it in the new one. The
    // flag has to change between them, or the erase would not match what is on screen.
    if (shown) node->DrawNodeMarkXor(*ctx, head);
    node->code3 = previous ? 0 : 1;
    if (shown) node->DrawNodeMarkXor(*ctx, head);
    return previous;
}

int CCurve::FlipNodeSelected(DrawContext* ctx, CurveNode* node) {
    return node ? ToggleNodeSelected(ctx, node, !node->code3) : 0;
}

int CCurve::SelectNodesInRect(DrawContext* ctx, const RECT* rect, int mode) {
    if (m_nodes.IsEmpty() || !rect) return 0;
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        CurveNode& n = m_nodes.GetNext(pos);
        const BOOL inside = SegmentInRect(POINT{n.x, n.y}, POINT{n.x, n.y}, *rect);
        if (mode == 1 && n.code3) continue;
        // Mode 2 flips the nodes inside and keeps the rest: a selected node inside gives true !=
        // true and is cleared, while a selected node outside gives false != true and stays
        // selected.
        const BOOL value = mode == 2 ? (inside != (n.code3 != 0)) : inside;
        ToggleNodeSelected(ctx, &n, value);
    }
    // The tail of a closed curve repeats the head and is never selected.
    if (m_bClosed) m_nodes.GetTail().code3 = 0;
    return 1;
}

// Either return yields the state before the call, 0 also standing for a hit that is not on a node.
// The owner is not compared, so hitItem must be a position in this curve's own list.
int CCurve::SelectHitNode(DrawContext* ctx, const HitTestInfo* hit, BOOL value) {
    if (!hit || hit->hitKind != 2 || !hit->hitItem) return 0;
    CurveNode& n = m_nodes.GetAt(hit->hitItem);
    if ((n.code3 != 0) == (value != 0)) return value;
    return ToggleNodeSelected(ctx, &n, value);
}

int CCurve::SetHitNodeSelected(const HitTestInfo* hit, BOOL value) {
    if (!hit || hit->hitKind != 2 || !hit->hitItem) return 0;
    CurveNode& n = m_nodes.GetAt(hit->hitItem);
    const int previous = n.code3;
    // Unlike SelectHitNode this draws nothing, so a mark on screen keeps its old look until the
    // caller redraws it.
    n.SetSelected(value != 0);
    return previous;
}

int CCurve::SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode) {
    if (!hit || hit->hitKind != 2 || !hit->hitItem) return 0;
    const bool selected = m_nodes.GetAt(hit->hitItem).code3 != 0;
    if (mode == 0) {
        // Picking a node that is already selected returns 0 and keeps the other selected nodes, so
        // a group is not broken up by picking one of its members.
        if (selected) return 0;
        for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
            const POSITION here = pos;
            ToggleNodeSelected(ctx, &m_nodes.GetNext(pos), here == hit->hitItem);
        }
    } else if (mode == 1) {
        if (selected) return 0;
        SelectHitNode(ctx, hit, TRUE);
    } else if (mode == 2) {
        SelectHitNode(ctx, hit, !selected);
    }
    // No mark is drawn for a closed curve's tail, so its flag can be cleared without touching the
    // screen.
    if (m_bClosed) m_nodes.GetTail().code3 = 0;
    return 1;
}

// With find false this only checks that the given hit is on a selected node. With find true it
// ignores the old hit and stores the first selected node in list order.
CCurve* CCurve::FindSelectedNode(HitTestInfo* hit, BOOL find) {
    if (!hit || m_nodes.IsEmpty()) return nullptr;
    if (!find) return hit->hitKind == 2 && hit->hitItem && m_nodes.GetAt(hit->hitItem).code3 ? this : nullptr;
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        if (m_nodes.GetNext(pos).code3) {
            hit->owner = this;
            hit->hitKind = 2;
            hit->hitItem = here;
            return this;
        }
    }
    // Only hitItem is cleared when nothing is found; owner and hitKind keep their earlier values,
    // so test the returned pointer or hitItem and not the kind.
    hit->hitItem = nullptr;
    return nullptr;
}

void CCurve::DeselectAllNodes(DrawContext* ctx) {
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) ToggleNodeSelected(ctx, &m_nodes.GetNext(pos), FALSE);
}

// ---- node geometry ---------------------------------------------------------

namespace {
// GetNext and GetPrev move the position passed to them. Here that is a copy, so the caller's
// position stays put, and null comes back past either end.
POSITION Step(const CCurveNodeList& list, POSITION p, bool forward) {
    if (!p) return nullptr;
    if (forward) list.GetNext(p);
    else list.GetPrev(p);
    return p;
}

// From a control or run node, over at most limit nodes of its kind, to the
// node beyond them (the last one reached when the list ends).
POSITION RunEnd(const CCurveNodeList& list, POSITION start, bool forward, int limit) {
    // For corner, c1, c2, corner with limit 2, going forward from c1 passes c2 and returns the
    // last corner; going backward returns the first corner at once. With limit 1 it returns the
    // direct neighbour, whatever its kind.
    const BYTE kind = list.GetAt(start).code;
    POSITION p = start;
    for (int n = 1;; ++n) {
        const POSITION q = Step(list, p, forward);
        if (!q) return p;
        if (list.GetAt(q).code != kind || n >= limit) return q;
        p = q;
    }
}

// An arc has one middle and a cubic segment two controls. Runs of the other kinds have no fixed
// length, so their limit is a number no list will reach.
int RunLimit(BYTE kind) {
    switch (kind) {
    case kNodeArcMiddle: return 1;
    case kNodeCubicControl: return 2;
    default: return 1 << 30;
    }
}
}  // namespace

// Finds the stretch of outline that changes when the node moves, as its first and last node. A
// corner belongs to the segments on both sides: in corners A, B, C, node B gives A to C. At an
// open end that side stays at the node itself.
int CCurve::GetSegmentRange(POSITION node, POSITION* first, POSITION* last) {
    if (m_nodes.IsEmpty() || !node) return 0;
    POSITION f = node;
    POSITION l = node;
    if (m_nodes.GetCount() == 1) {
        f = m_nodes.GetHeadPosition();
        l = m_nodes.GetTailPosition();
    } else if (m_nodes.GetAt(node).code == kNodeCorner) {
        for (bool forward : {false, true}) {
            const POSITION nb = Step(m_nodes, node, forward);
            POSITION& out = forward ? l : f;
            if (!nb) continue;
            const BYTE k = m_nodes.GetAt(nb).code;
            out = k == kNodeCorner ? nb : RunEnd(m_nodes, nb, forward, RunLimit(k));
        }
    } else if (m_nodes.GetAt(node).code == kNodeArcMiddle) {
        const POSITION p = Step(m_nodes, node, false);
        const POSITION n = Step(m_nodes, node, true);
        f = p ? p : node;
        l = n ? n : node;
    } else {
        const int limit = RunLimit(m_nodes.GetAt(node).code);
        f = RunEnd(m_nodes, node, false, limit);
        l = RunEnd(m_nodes, node, true, limit);
        if (m_nodes.GetAt(node).code == kNodeCubicControl) {
            // The pair partner belongs to the same segment.
            const POSITION p = Step(m_nodes, node, false);
            if (p && m_nodes.GetAt(p).code == kNodeCubicControl) f = RunEnd(m_nodes, p, false, 1);
            const POSITION n = Step(m_nodes, node, true);
            if (n && m_nodes.GetAt(n).code == kNodeCubicControl) l = RunEnd(m_nodes, n, true, 1);
        }
    }
    if (first) *first = f;
    if (last) *last = l;
    return 1;
}

// Describes the segment that starts at node: its kind is the code of the next node, and count
// includes both ends. A complete line gives 2, an arc or one-control quadratic 3, a cubic 4. A
// smaller count tells UpdateInputPreview that a control segment is unfinished.
int CCurve::GetNodeNeighbours(POSITION node, POSITION* end, int* count) {
    if (end) *end = nullptr;
    if (count) *count = 0;
    if (m_nodes.IsEmpty() || !node || node == m_nodes.GetTailPosition()) return kNoSegment;
    POSITION e = Step(m_nodes, node, true);
    const int kind = m_nodes.GetAt(e).code;
    int n = 2;
    while (m_nodes.GetAt(e).code != kNodeCorner) {
        const bool arc = m_nodes.GetAt(e).code == kNodeArcMiddle;
        const POSITION q = Step(m_nodes, e, true);
        if (!q) break;
        e = q;
        ++n;
        // An arc ends at the node after its middle whatever that node's kind is, so the walk must
        // not go on to the next corner.
        if (arc) break;
    }
    if (end) *end = e;
    if (count) *count = n;
    return kind;
}

// Finds the handles that move with a node. A corner takes the cubic controls next to it. A first
// control reaches back to its corner, and a second control reaches forward to the node after it.
int CCurve::GetControlRange(POSITION node, POSITION* first, POSITION* last) {
    if (m_nodes.IsEmpty() || !node) return 0;
    POSITION f = node;
    POSITION l = node;
    if (m_nodes.GetCount() <= 2) {
        f = m_nodes.GetHeadPosition();
        l = m_nodes.GetTailPosition();
    } else {
        const POSITION p = Step(m_nodes, node, false);
        const POSITION n = Step(m_nodes, node, true);
        const BYTE k = m_nodes.GetAt(node).code;
        if (k == kNodeCorner) {
            if (p && m_nodes.GetAt(p).code == kNodeCubicControl) f = p;
            if (n && m_nodes.GetAt(n).code == kNodeCubicControl) l = n;
        } else if (k == kNodeCubicControl) {
            if (p && m_nodes.GetAt(p).code == kNodeCubicControl) {
                if (n) l = n;
            } else if (p) {
                f = p;
            }
        }
    }
    if (first) *first = f;
    if (last) *last = l;
    return 1;
}

// ---- dragging ------------------------------------------------------------------

int CCurve::CanEditNodes(const HitTestInfo* hit) {
    // An outline hit on this curve needs no selected nodes, because it drags the whole curve. With
    // no hit, or one on another object, the selected nodes alone decide.
    const bool some = HasSelectedNodes() != FALSE;
    if (hit && hit->owner == this) {
        if (hit->hitKind == 3) return 1;
        if (hit->hitKind == 2) return some ? 1 : 0;
        return 0;
    }
    return some ? 1 : 0;
}

int CCurve::BeginNodeDrag(DrawContext*, const HitTestInfo* hit, int, int, int, int) {
    if (!CanEditNodes(hit)) return 0;
    // The bounds stay zeroed during the drag, and EndNodeDrag calls RecalcGeometry, so the two
    // calls belong together. Both repeat the CanEditNodes test, so the hit and the node selection
    // must still pass it at the end.
    m_header.bounds = RECT{0, 0, 0, 0};
    return 1;
}

int CCurve::EndNodeDrag(DrawContext*, const HitTestInfo* hit, int, int, int, int) {
    if (!CanEditNodes(hit)) return 0;
    RecalcGeometry(TRUE);
    return 1;
}

int CCurve::MoveWhole(DrawContext* ctx, int dx, int dy) {
    if (dx == 0 && dy == 0) return 0;
    // These three calls erase what is on screen, so they must run before any coordinate changes;
    // the same three after the move draw it again.
    DrawAllNodeMarks(ctx);
    DrawAllControlHandles(ctx);
    Draw(ctx, FALSE);
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) m_nodes.GetNext(pos).Offset(dx, dy);
    DrawObjectHeader::Offset(&m_header, dx, dy);
    // Whatever the header's Offset does, the bounds are left at zero, as BeginNodeDrag set them.
    m_header.bounds = RECT{0, 0, 0, 0};
    Draw(ctx, FALSE);
    DrawAllNodeMarks(ctx);
    DrawAllControlHandles(ctx);
    return 1;
}

void CCurve::MoveOneNode(DrawContext* ctx, POSITION node, int tx, int ty) {
    const POSITION head = m_nodes.GetHeadPosition();
    const POSITION tail = m_nodes.GetTailPosition();
    // Head and tail of a closed curve are one point to the user. Both must get the new place, or
    // the curve would open, and the segments on both sides of the joint are redrawn.
    if (m_bClosed && (node == head || node == tail)) {
        DrawEndControlHandles(ctx);
        DrawNodeMarks(ctx, node, node);
        DrawClosingSegments(ctx);
        m_nodes.GetAt(node).SetXY(tx, ty);
        m_nodes.GetAt(node == head ? tail : head).SetXY(tx, ty);
        DrawNodeMarks(ctx, node, node);
        DrawClosingSegments(ctx);
        DrawEndControlHandles(ctx);
        return;
    }
    POSITION sf = node, sl = node, cf = node, cl = node;
    // The ranges depend on the order and kinds of the nodes, not on their coordinates, so one
    // lookup serves both the erase before the move and the redraw after it.
    GetSegmentRange(node, &sf, &sl);
    GetControlRange(node, &cf, &cl);
    DrawControlHandles(ctx, cf, cl);
    DrawNodeMarks(ctx, node, node);
    DrawRange(ctx, sf, sl, FALSE);
    m_nodes.GetAt(node).SetXY(tx, ty);
    DrawNodeMarks(ctx, node, node);
    DrawControlHandles(ctx, cf, cl);
    DrawRange(ctx, sf, sl, FALSE);
}

int CCurve::MoveNodes(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    if (!CanEditNodes(hit)) return 0;
    const int dx = x1 - x0;
    const int dy = y1 - y0;
    const bool onThis = hit && hit->owner == this;
    if (onThis && hit->hitKind == 3) return MoveWhole(ctx, dx, dy);
    POSITION one = nullptr;
    const int selected = GetSelectedNode(nullptr, &one);
    if (selected == 0) return 0;
    const int total = GetNodeCount();
    // The tail of a closed curve is not counted as selectable, so a closed square with 5 nodes
    // counts as fully selected at 4.
    if (selected == total || (m_bClosed && selected == total - 1)) return MoveWhole(ctx, dx, dy);
    if (selected == 1) {
        const CurveNode& n = m_nodes.GetAt(one);
        int tx = n.x + dx;
        int ty = n.y + dy;
        // A node that was grabbed goes to the pointer itself and not by the offset: a node at
        // (10,10), grabbed at (12,11) and dragged to (20,20), lands on (20,20), not (18,19).
        if (onThis) {
            tx = x1;
            ty = y1;
        }
        if (tx == n.x && ty == n.y) return 0;
        MoveOneNode(ctx, one, tx, ty);
        return 1;
    }
    // This test comes after the single-node case because a grabbed node can have a new target even
    // when the offset is zero.
    if (dx == 0 && dy == 0) return 0;
    DrawAllControlHandles(ctx);
    DrawAllNodeMarks(ctx);
    Draw(ctx, FALSE);
    MoveSelectedNodesBy(dx, dy);
    Draw(ctx, FALSE);
    DrawAllNodeMarks(ctx);
    DrawAllControlHandles(ctx);
    return 1;
}

void CCurve::MoveSelectedNodesBy(int dx, int dy) {
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        CurveNode& n = m_nodes.GetNext(pos);
        if (n.code3) n.Offset(dx, dy);
    }
    // Brings the two ends together again if only one of them was selected. The head leads; if both
    // were moved, the copy changes nothing.
    if (m_bClosed) {
        CurveNode& h = m_nodes.GetHead();
        CurveNode& t = m_nodes.GetTail();
        if (h.code3) t.SetXY(h.x, h.y);
        else if (t.code3) h.SetXY(t.x, t.y);
    }
}
