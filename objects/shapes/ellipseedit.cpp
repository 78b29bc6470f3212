// Node editing of the ellipse: two handles instead of nodes. Dragging a
// handle changes the start or end angle and rebuilds the outline; dragging
// the outline moves the whole ellipse, matrix included.
#include <cmath>

#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/shapes/ellipse.h"
#include "view/drawcontext.h"

namespace {
constexpr int kNodeHit = 2;
constexpr int kOutlineHit = 3;
constexpr int kNodesOnlyMask = 0x200;
constexpr int kNearestSearch = 3;

// The node is passed as both ends of a segment, so the segment test becomes a point-in-rectangle
// test.
bool Inside(const CurveNode& n, const RECT* rect) {
    return SegmentInRect(POINT{n.x, n.y}, POINT{n.x, n.y}, *rect) != 0;
}
}  // namespace

POSITION CEllipse::StartHandle() const { return m_nodes.GetHeadPosition(); }

// Finds the node where the arc ends. A pie has two more nodes after that one, so its handle lies
// two steps before the tail, while an open arc ends at the tail itself. A full ellipse has no end
// handle, so callers must be ready for null.
POSITION CEllipse::EndHandle() const {
    if (m_nodes.IsEmpty()) return nullptr;
    switch (GetArcKind()) {
    case kPie: return m_nodes.PrevOf(m_nodes.PrevOf(m_nodes.GetTailPosition()));
    case kArc: return m_nodes.GetTailPosition();
    default: return nullptr;
    }
}

int CEllipse::DeleteSelectedNodes(DrawContext* ctx) {
    if (!m_bNodeEditing || !HasSelectedNodes()) return 0;
    DrawAllNodeMarks(ctx);
    DrawAll(ctx);
    return 1;
}

// Draws the start mark and, when there is one, the end mark. The marks are XOR-drawn, so a second
// call with unchanged nodes erases them; the editing methods rely on this by calling it before and
// after a change.
void CEllipse::DrawAllNodeMarks(DrawContext* ctx) {
    if (!ctx || m_nodes.IsEmpty()) return;
    const POSITION s = StartHandle();
    const CurveNode& sn = m_nodes.GetAt(s);
    sn.DrawNodeMarkXor(*ctx, GetNodeMarkStyleAt(s) == 0);
    const POSITION e = EndHandle();
    if (!e) return;
    const CurveNode& en = m_nodes.GetAt(e);
    // Two XOR marks on the same point would cancel each other, so the end mark is left out when
    // both handles coincide.
    if (en.x != sn.x || en.y != sn.y) en.DrawNodeMarkXor(*ctx, GetNodeMarkStyleAt(e) == 0);
}

// Returns 0 on a hit and -1 otherwise; hitKind receives 1 for a handle, node or centre and 2 for
// the outline. Mode 0 tries the handles first and then the outline, the nearest search looks at
// the centre and the nodes, and other modes go straight to the outline.
int CEllipse::HitTest(int x, int y, int* hitKind, int reserved, HitTestInfo* info, int typeMask) {
    if (hitKind) *hitKind = 0;
    if (!info || !RoleInPickMask(m_style.role, typeMask)) return -1;
    info->Init(this);
    if (m_nodes.IsEmpty()) return -1;
    HitTolerance& tol = info->tolerance;
    auto storeNode = [&](POSITION pos, double distance) {
        const CurveNode& n = m_nodes.GetAt(pos);
        info->owner = this;
        info->hitKind = kNodeHit;
        info->hitItem = pos;
        tol.foundCode = n.code;
        tol.foundX = n.x;
        tol.foundY = n.y;
        tol.foundDistance = distance;
    };
    if (tol.mode == 0) {
        // The start handle is tried first, so it wins where both boxes cover the point.
        for (POSITION h : {StartHandle(), EndHandle()}) {
            if (!h) continue;
            const CurveNode& n = m_nodes.GetAt(h);
            // The handle box spans the node pick distance across and the
            // outline pick distance up and down.
            if (!PtInHitBox(n.x, n.y, tol.nodePickDistance, tol.curvePickDistance, x, y, 0)) continue;
            storeNode(h, PointToPointDistance(n.x, n.y, x, y));
            if (hitKind) *hitKind = 1;
            return 0;
        }
    } else if (tol.mode == kNearestSearch) {
        bool found = false;
        // m_rect is kept untransformed, so its centre has to go through m_matrix before it can be
        // compared with the cursor.
        POINT c{(m_rect.left + m_rect.right) / 2, (m_rect.top + m_rect.bottom) / 2};
        TransformPoint(c, m_matrix);
        const double dc = PointToPointDistance(c.x, c.y, x, y);
        // A negative distance means nothing has been found yet. A stored distance of 12 gives way
        // to a centre at 9, and after that a node must be nearer than 9 to replace it.
        if (tol.foundDistance < 0.0 || tol.foundDistance > dc) {
            // The centre is a snap point, not a node: its hit names no node
            // position but carries the centre's marker value.
            info->owner = this;
            info->hitKind = kCentreHitKind;
            info->hitItem = reinterpret_cast<POSITION>(static_cast<intptr_t>(kCentreHitValue));
            tol.foundX = c.x;
            tol.foundY = c.y;
            tol.foundCode = 0;
            tol.foundDistance = dc;
            found = true;
        }
        for (POSITION pos = m_nodes.GetHeadPosition(); pos; pos = m_nodes.NextOf(pos)) {
            const CurveNode& n = m_nodes.GetAt(pos);
            if (!IsNotSpecialPointCode(n.code)) continue;
            const double d = PointToPointDistance(n.x, n.y, x, y);
            if (tol.foundDistance >= 0.0 && d >= tol.foundDistance) continue;
            storeNode(pos, d);
            found = true;
        }
        if (!found) return -1;
        tol.ResetFoundCode();
        if (hitKind) *hitKind = 1;
        return 0;
    }
    // A mask of -1 has every bit set, this one included, so it is excluded first; otherwise an
    // unrestricted pick would never reach the outline.
    if (typeMask != -1 && (typeMask & kNodesOnlyMask)) return -1;
    const int mode = tol.mode;
    // The inherited test runs in mode 1 for a mode 0 request. The caller's mode is put back before
    // the result is examined, so a miss restores it too; left at 1, the next test with this
    // tolerance would skip the handles.
    if (mode == 0) {
        tol.ResetResult();
        tol.mode = 1;
    }
    int kind = 0;
    const int result = CCurve::HitTest(x, y, &kind, reserved, info, typeMask);
    if (mode == 0) tol.mode = 0;
    if (result != 0 || !kind) {
        if (hitKind) *hitKind = 0;
        return -1;
    }
    // The inherited result is replaced: the found point is the cursor position itself and no node
    // is named, which makes MoveNodes shift the whole ellipse.
    info->owner = this;
    info->hitKind = kOutlineHit;
    info->hitItem = nullptr;
    tol.foundX = x;
    tol.foundY = y;
    info->searchWord = 2;
    tol.ResetFoundCode();
    if (hitKind) *hitKind = 2;
    return 0;
}

// Keeps at most one handle selected: whichever handle becomes selected, the other is switched off.
// Modes 0 and 1 return 0 when the node is already selected; mode 2 flips it.
int CEllipse::SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode) {
    if (!hit || hit->hitKind != kNodeHit || !hit->hitItem) return 0;
    const POSITION s = StartHandle();
    const POSITION e = EndHandle();
    const POSITION n = hit->hitItem;
    CurveNode& node = m_nodes.GetAt(n);
    auto deselectOther = [&]() {
        // For a node that is not a handle, or for the start of a full ellipse, there is no other
        // handle and nothing is deselected.
        const POSITION other = n == s ? e : (n == e ? s : nullptr);
        if (other) ToggleNodeSelected(ctx, &m_nodes.GetAt(other), FALSE);
    };
    switch (mode) {
    case 0:
        if (node.code3) return 0;
        if (n == s || n == e) {
            ToggleNodeSelected(ctx, &node, TRUE);
            deselectOther();
        }
        break;
    case 1:
        if (node.code3) return 0;
        ToggleNodeSelected(ctx, &node, TRUE);
        deselectOther();
        break;
    case 2:
        FlipNodeSelected(ctx, &node);
        if (node.code3) deselectOther();
        break;
    default: break;
    }
    if (m_bClosed) m_nodes.GetTail().code3 = 0;
    return 1;
}

// Applies a selection rectangle to the two handles, with the start handle taking precedence when
// both lie inside. In mode 0 a rectangle that holds neither leaves the selection alone.
int CEllipse::SelectNodesInRect(DrawContext* ctx, const RECT* rect, int mode) {
    if (m_nodes.IsEmpty() || !rect) return 0;
    CurveNode& s = m_nodes.GetAt(StartHandle());
    const POSITION ep = EndHandle();
    if (ep) {
        CurveNode& e = m_nodes.GetAt(ep);
        switch (mode) {
        case 0:
            if (Inside(s, rect)) {
                ToggleNodeSelected(ctx, &s, TRUE);
                ToggleNodeSelected(ctx, &e, FALSE);
            } else if (Inside(e, rect)) {
                ToggleNodeSelected(ctx, &s, FALSE);
                ToggleNodeSelected(ctx, &e, TRUE);
            }
            break;
        case 1:
            // Mode 1 only adds to an empty selection, since a second selected handle would break
            // the one-handle rule.
            if (s.code3 || e.code3) return 0;
            if (Inside(s, rect)) ToggleNodeSelected(ctx, &s, TRUE);
            else if (Inside(e, rect)) ToggleNodeSelected(ctx, &e, TRUE);
            break;
        case 2:
            // With both handles inside and none selected, the first call selects the start. A
            // second call flips the start off and so reaches the end handle, which is selected; a
            // third returns to the start.
            if (Inside(s, rect)) FlipNodeSelected(ctx, &s);
            if (s.code3) ToggleNodeSelected(ctx, &e, FALSE);
            else if (Inside(e, rect)) FlipNodeSelected(ctx, &e);
            break;
        default: break;
        }
    } else if ((mode == 0 || (mode == 1 && !s.code3)) && Inside(s, rect)) {
        ToggleNodeSelected(ctx, &s, TRUE);
    } else if (mode == 2 && Inside(s, rect)) {
        FlipNodeSelected(ctx, &s);
    }
    if (m_bClosed) m_nodes.GetTail().code3 = 0;
    return 1;
}

// A hit on this ellipse decides between turning a handle and moving the whole. Without such a hit,
// the selected handle is dragged by the cursor's displacement.
int CEllipse::MoveNodes(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    if (hit && hit->owner == this) {
        if (hit->hitKind == kNodeHit) return DragEndHandle(ctx, hit, x0, y0, x1, y1);
        if (hit->hitKind == kOutlineHit) return MoveWhole(ctx, hit, x0, y0, x1, y1);
        return 0;
    }
    return DragEndHandle(ctx, hit, x0, y0, x1, y1);
}

int CEllipse::DragEndHandle(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    if (m_nodes.IsEmpty()) return 0;
    const bool named = hit && hit->owner == this;
    const POSITION s = StartHandle();
    const POSITION e = EndHandle();
    POSITION handle = nullptr;
    // A named hit must refer to a node; otherwise the selected handle is looked up, start first.
    // Either way the handle has to be selected already.
    if (named) {
        handle = hit->hitKind == kNodeHit ? hit->hitItem : nullptr;
    } else if (m_nodes.GetAt(s).code3) {
        handle = s;
    } else if (e && m_nodes.GetAt(e).code3) {
        handle = e;
    }
    if (!handle || (handle != s && handle != e) || !m_nodes.GetAt(handle).code3) return 0;
    const CurveNode& h = m_nodes.GetAt(handle);
    POINT target{x1, y1};
    // With a named hit the handle goes to the cursor position; without one it is shifted by the
    // distance from (x0, y0) to (x1, y1).
    if (named) {
        if (h.x == x1 && h.y == y1) return 0;
    } else {
        if (x1 == x0 && y1 == y0) return 0;
        target = POINT{h.x + (x1 - x0), h.y + (y1 - y0)};
    }
    // The angles belong to the untransformed rectangle, so the target is taken back through the
    // inverse matrix before it is measured. A matrix without an inverse ends the drag with nothing
    // changed.
    AffineMatrix inverse;
    if (!MatrixInverse(m_matrix, inverse)) return 0;
    TransformPoint(target, inverse);
    const int dx = target.x - (m_rect.left + m_rect.right) / 2;
    const int dy = target.y - (m_rect.top + m_rect.bottom) / 2;
    // The centre itself gives no direction.
    if (dx == 0 && dy == 0) return 0;
    // The measured angle runs with y up, the stored one from +x toward +y, hence the subtraction.
    // A target straight below the centre, dx 0 and dy 10, measures 270 and is stored as 90.
    const double angle = 360.0 - AngleOfVectorY(dx, dy, 0) * 180.0 / g_pi;
    const bool isEnd = handle == e;
    double& field = isEnd ? m_dEndAngle : m_dStartAngle;
    if (field == angle) return 1;
    // The old marks must be drawn again before the angle changes, because only the same XOR marks
    // at the same places erase them.
    DrawAllNodeMarks(ctx);
    DrawAll(ctx);
    field = angle;
    // Read before the rebuild, which computes new bounds; bounds that were empty during node
    // editing are emptied again afterwards.
    const bool keepEmpty = m_bNodeEditing && IsRectEmpty(&m_header.bounds);
    BuildNodes();
    ApplyMatrixAndBounds();
    if (keepEmpty) m_header.bounds = RECT{0, 0, 0, 0};
    // The handle is looked up again because the nodes were rebuilt. An end handle can be gone if
    // the drag turned the arc into a full ellipse.
    const POSITION moved = isEnd ? EndHandle() : StartHandle();
    if (moved) {
        m_nodes.GetAt(moved).SetSelected(true);
        // The next drag step of this hit continues from the rebuilt node.
        if (named) const_cast<HitTestInfo*>(hit)->hitItem = moved;
    }
    DrawAll(ctx);
    DrawAllNodeMarks(ctx);
    return 1;
}

// Shifts nodes, bounds and matrix together and leaves m_rect and the angles alone. Empty bounds in
// node editing stay empty.
int CEllipse::MoveWhole(DrawContext* ctx, const HitTestInfo*, int x0, int y0, int x1, int y1) {
    const int dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return 0;
    DrawAllNodeMarks(ctx);
    DrawAll(ctx);
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) m_nodes.GetNext(pos).Offset(dx, dy);
    if (!(m_bNodeEditing && IsRectEmpty(&m_header.bounds))) DrawObjectHeader::Offset(&m_header, dx, dy);
    // The shift is also recorded in m_matrix; without it, the next rebuild from m_rect would put
    // the outline back at its old place.
    AffineMatrix move;
    MatrixTranslate(move, dx, dy);
    MatrixMultiply(m_matrix, move);
    DrawAll(ctx);
    DrawAllNodeMarks(ctx);
    return 1;
}
