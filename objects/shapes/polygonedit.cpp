// Node editing of the polygon: a node drag changes the rotation and scale of
// the outer vertices or of the inner nodes and rebuilds the whole outline;
// only one node is ever selected and single nodes are never deleted.
#include <algorithm>
#include <cmath>

#include "foundation/memarena.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/curves/curvebuffer.h"
#include "objects/shapes/polygon.h"

namespace {
// Scales and distances below this count as zero in DragNode, which then measures against the
// radius instead of dividing by them.
constexpr double kMinScaleBase = 0.00001;
constexpr BYTE kNoFoundCode = 255;

// A node is tested as a segment whose two ends coincide, so the segment test also serves for
// points.
bool Inside(const CurveNode& n, const RECT& r) { return SegmentInRect(POINT{n.x, n.y}, POINT{n.x, n.y}, r) != 0; }
}  // namespace

// Turns the base class answer into 0 for a hit and -1 for a miss. A hit writes to info, so the
// caller must supply it.
int CPolygon::HitTest(int x, int y, int* hitKind, int reserved, HitTestInfo* info, int typeMask) {
    if (CCurve::HitTest(x, y, hitKind, reserved, info, typeMask) != 0) return -1;
    info->tolerance.foundCode = kNoFoundCode;
    return 0;
}

int CPolygon::GetSegmentRange(POSITION, POSITION* first, POSITION* last) {
    // Any node change moves every node.
    if (m_nodes.IsEmpty()) return 0;
    // The range is the whole list, whichever node was asked about; for an empty list the outputs
    // keep their values.
    if (first) *first = m_nodes.GetHeadPosition();
    if (last) *last = m_nodes.GetTailPosition();
    return 1;
}

// Modes 0 and 1 select the hit node and answer 0 when it is selected already. Mode 2 toggles it,
// and other modes answer 1 without a change.
int CPolygon::SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode) {
    if (!hit || hit->hitKind != 2 || !hit->hitItem || m_nodes.IsEmpty()) return 0;
    CurveNode& target = m_nodes.GetAt(hit->hitItem);
    if (mode == 0 || mode == 1) {
        if (target.code3) return 0;
    } else if (mode == 2) {
        ToggleNodeSelected(ctx, &target, !target.code3);
        if (!target.code3) return 1;
    } else {
        return 1;
    }
    // Reached when the target ends up selected: one pass switches it on and all other nodes off,
    // which keeps the selection to a single node.
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        CurveNode& n = m_nodes.GetNext(pos);
        ToggleNodeSelected(ctx, &n, &n == &target);
    }
    return 1;
}

int CPolygon::SelectNodesInRect(DrawContext* ctx, const RECT* rect, int mode) {
    if (m_nodes.IsEmpty() || !rect) return 0;
    if (mode == 0) {
        // Mode 0 replaces the selection. The walk stops at the first node inside, so later nodes
        // may still be selected here; the closing pass clears them.
        for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
            CurveNode& n = m_nodes.GetNext(pos);
            const bool inside = Inside(n, *rect);
            ToggleNodeSelected(ctx, &n, inside);
            if (inside) break;
        }
    } else if (mode == 1) {
        // Mode 1 adds a node, which is possible just while none is selected.
        if (GetSelectedNode(nullptr, nullptr) > 0) return 0;
        for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
            CurveNode& n = m_nodes.GetNext(pos);
            if (!Inside(n, *rect)) continue;
            ToggleNodeSelected(ctx, &n, TRUE);
            break;
        }
    } else if (mode == 2) {
        // Mode 2 toggles. With A selected and B not, both inside and A first, A goes off, B goes
        // on and the walk ends. A selected node outside the rectangle also ends it and keeps its
        // selection.
        for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
            CurveNode& n = m_nodes.GetNext(pos);
            const bool inside = Inside(n, *rect);
            if (inside && n.code3) {
                ToggleNodeSelected(ctx, &n, FALSE);
                continue;
            }
            if (inside) ToggleNodeSelected(ctx, &n, TRUE);
            if (inside || n.code3) break;
        }
    }
    // Only the first selected node stays selected.
    bool seen = false;
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        CurveNode& n = m_nodes.GetNext(pos);
        if (seen) ToggleNodeSelected(ctx, &n, FALSE);
        else seen = n.code3 != 0;
    }
    return 1;
}

// Removes nothing itself: the 1 tells the caller to remove the polygon. The marks and outline are
// drawn once, with no second drawing, because the shape is about to go.
int CPolygon::DeleteSelectedNodes(DrawContext* ctx) {
    if (!m_bNodeEditing || GetSelectedNode(nullptr, nullptr) == 0) return 0;
    DrawAllNodeMarks(ctx);
    Draw(ctx, FALSE);
    return 1;
}

int CPolygon::MoveNodes(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    if (!hit) return 0;
    if (hit->owner == this) {
        if (hit->hitKind == 2) return DragNode(ctx, hit, x0, y0, x1, y1);
        if (hit->hitKind == 3) return MoveWhole(ctx, hit, x0, y0, x1, y1);
        return 0;
    }
    // The hit belongs to another object, so the selected node of this polygon follows the same
    // mouse movement.
    return DragNode(ctx, hit, x0, y0, x1, y1);
}

// Measures from the base points, which carry no rotation or scale, so the results are absolute
// values that replace the old parameters. On failure the outputs are left untouched.
bool CPolygon::ComputeNodeParams(POINT t, int index, double* rotation, double* scale) {
    CurveWorkBuffer wb;
    if (!wb.Ok()) return false;
    CMemArena arena;
    arena.Init(wb.Data(), static_cast<size_t>(wb.Size()));
    try {
        const POINT* p = BuildBasePoints(arena, m_ptBaseCentre.x, m_ptBaseCentre.y, m_nRadius, m_nVertexCount);
        if (!p || index < 0) return false;
        // With inner nodes, even indices are vertices and odd ones lie between two of them: node 4
        // refers to P[2], node 3 to the midpoint of P[1] and P[2].
        const bool inner = m_bInnerNodes && index % 2 == 1;
        const int last = m_nVertexCount;  // P[n] repeats P[0]
        POINT q;
        if (!m_bInnerNodes) q = p[std::min(index, last)];
        else if (!inner) q = p[std::min(index / 2, last)];
        else q = InterpolatePoint(p[std::min((index - 1) / 2, last)], p[std::min((index + 1) / 2, last)], 0.5);
        const POINT& c = m_ptBaseCentre;
        *rotation = AngleOfVectorY(q.x - c.x, q.y - c.y, 2) - AngleOfVectorY(t.x - c.x, t.y - c.y, 2);
        // A vertex is scaled against the radius, an inner node against the distance of its
        // midpoint. With radius 100, a vertex dragged to 150 from the centre gets scale 1.5.
        const double d = inner ? PointToPointDistance(q, c) : m_nRadius;
        *scale = d < 1.0 ? 0.0 : PointToPointDistance(t, c) / d;
        return true;
    } catch (const CMemArenaJump&) {
        return false;
    }
}

// A hit on this polygon puts the node at (x1, y1); otherwise the selected node moves by the mouse
// difference. Either way the node must be selected.
int CPolygon::DragNode(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    POSITION pos = nullptr;
    const bool onThis = hit && hit->owner == this;
    if (onThis) pos = hit->hitItem;
    else GetSelectedNode(nullptr, &pos);
    if (!pos || !m_nodes.GetAt(pos).code3) return 0;
    const CurveNode& node = m_nodes.GetAt(pos);
    POINT target{x1, y1};
    POINT from{x0, y0};
    if (onThis) {
        if (node.x == x1 && node.y == y1) return 0;
    } else {
        if (x0 == x1 && y0 == y1) return 0;
        target = POINT{node.x + (x1 - x0), node.y + (y1 - y0)};
        from = POINT{node.x, node.y};
    }
    // Target, start and index are all taken before the rebuild, which regenerates the nodes; the
    // node reference must not be used after it.
    const int i = GetNodeIndex(pos);
    const bool innerNode = m_bInnerNodes && i % 2 == 1;
    DrawAllNodeMarks(ctx);
    Draw(ctx, FALSE);
    AffineMatrix inverse;
    // The parameters are defined in base coordinates, so the target goes back through the matrix
    // first. If they cannot be computed, the old ones stay and the same outline is rebuilt.
    if (MatrixInverse(m_matrix, inverse)) {
        POINT t = target;
        TransformPoint(t, inverse);
        double rotation = 0.0, scale = 0.0;
        if (ComputeNodeParams(t, i, &rotation, &scale)) {
            (innerNode ? m_dInnerRotation : m_dOuterRotation) = rotation;
            (innerNode ? m_dInnerScale : m_dOuterScale) = scale;
        }
    } else {
        // A singular matrix: measure the change about the transformed centre.
        const POINT& c = m_ptCentre;
        // A zero-length vector has no direction, so the angle stays unchanged when either point is
        // on the centre.
        const bool vectors = (target.x != c.x || target.y != c.y) && (from.x != c.x || from.y != c.y);
        const double da =
            vectors ? AngleOfVector(target.x - c.x, target.y - c.y) - AngleOfVector(from.x - c.x, from.y - c.y) : 0.0;
        const double u = PointToPointDistance(target, c);
        const double v = PointToPointDistance(from, c);
        // The sign of f tells two cases apart. Positive is a ratio to multiply by: u 150 and v 100
        // turn scale 0.8 into 1.2. Negative means the node started at the centre, and -f is the
        // new scale itself, measured against the radius.
        const double f = v >= kMinScaleBase ? u / v : (m_nRadius >= 1 ? -(u / m_nRadius) : 0.0);
        const auto rescale = [&](double& s) {
            if (s >= kMinScaleBase) s = f > 0.0 ? f * s : -f;
            else s = m_nRadius > 0 ? u / m_nRadius : 0.0;
        };
        if (!m_bInnerNodes) {
            m_dOuterRotation += da;
            rescale(m_dOuterScale);
        } else if (innerNode) {
            m_dInnerRotation += da;
            rescale(m_dInnerScale);
        } else {
            m_dOuterRotation += da;
            // An outer vertex that starts or ends on the centre keeps its scale here.
            if (f > 0.0) m_dOuterScale *= f;
        }
    }
    RebuildAndPlace();
    DrawAllNodeMarks(ctx);
    Draw(ctx, FALSE);
    return 1;
}

int CPolygon::MoveWhole(DrawContext* ctx, const HitTestInfo*, int x0, int y0, int x1, int y1) {
    if (x0 == x1 && y0 == y1) return 0;
    DrawAllNodeMarks(ctx);
    Draw(ctx, FALSE);
    AffineMatrix move;
    // The base centre and the parameters stay as they are; the move is added to the matrix, and
    // the centre is then derived from it again.
    MatrixMultiply(m_matrix, MatrixTranslate(move, x1 - x0, y1 - y0));
    m_ptCentre = m_ptBaseCentre;
    TransformPoint(m_ptCentre, m_matrix);
    m_header.refX += x1 - x0;
    m_header.refY += y1 - y0;
    RebuildAndPlace();
    DrawAllNodeMarks(ctx);
    Draw(ctx, FALSE);
    return 1;
}
