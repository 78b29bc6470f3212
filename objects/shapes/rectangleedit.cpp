// Hit tests and node editing of the rectangle (and the trapezium): nodes are
// picked and selected in corner pairs, and dragging one along its edge
// rounds all four corners.
#include <algorithm>

#include "foundation/hittest.h"
#include "foundation/memarena.h"
#include "geometry/distance.h"
#include "geometry/polyline_engine.h"
#include "objects/shapes/rectangle.h"
#include "shell/mainframeshared.h"

namespace {
// The rounding at 100 percent, as a fraction of the shorter edge; it has to agree with the
// percentage scale used by RebuildOutline.
constexpr double kFullRound = 0.5;
constexpr double kMinEdge = 1.0;
constexpr double kMinTolerance = 0.00001;
// When this bit is set in a pick mask other than -1, HitTest looks at the nodes and skips the
// outline.
constexpr int kOutlineHitMask = 0x200;
// Corner pairs in the order they are deselected.
constexpr int kPairs[4][2] = {{0, 2}, {1, 3}, {5, 7}, {4, 6}};
// The corner next to each node and the two corners of its edge.
constexpr int kNodeCorner[CRectangle::kNodeCount] = {0, 1, 0, 1, 3, 2, 3, 2};
// Node 4, for example, belongs to corner 3 and slides along the edge between corners 0 and 3.
constexpr int kNodeEdge[CRectangle::kNodeCount][2] = {{0, 1}, {0, 1}, {0, 3}, {1, 2}, {0, 3}, {1, 2}, {3, 2}, {3, 2}};

bool ValidNode(int i) { return i >= 0 && i < CRectangle::kNodeCount; }

// Checks the kind and the index of the hit, not its owner.
bool OwnNodeHit(const HitTestInfo* hit) { return hit && hit->hitKind == 1 && ValidNode(hit->nodeIndex); }
}  // namespace

// The two nodes of a corner are each other's partner (0 and 2, 1 and 3, 4 and 6, 5 and 7); -1 for
// an index out of range.
int CRectangle::NodePartner(int node) {
    constexpr int kPartner[kNodeCount] = {2, 3, 0, 1, 6, 7, 4, 5};
    return ValidNode(node) ? kPartner[node] : -1;
}

// ---- hit tests ---------------------------------------------------------------------

int CRectangle::HitTestOutline(int x, int y, HitTolerance& tol) const {
    if (!g_mainWorkBuffer.bExists || !g_mainWorkBuffer.pData) return 0;
    CMemArena arena;
    arena.Init(g_mainWorkBuffer.pData, g_mainWorkBuffer.nSize);
    try {
        int count = 0;
        const EnginePoint* pts = GetOutlinePoints(arena, &count, nullptr);
        // The raised tolerances are written back into the caller's record.
        tol.curvePickDistance = std::max(tol.curvePickDistance, kMinTolerance);
        tol.nodePickDistance = std::max(tol.nodePickDistance, kMinTolerance);
        CPolylineEngine engine;
        // The points take the front of the work buffer and the engine works in what remains behind
        // them. If nothing remains it must get a buffer of its own, or the test counts as a miss.
        void* rest = arena.GetTop();
        const int restSize = static_cast<int>(std::min<size_t>(arena.GetFreeSize(), INT32_MAX));
        if (!rest && !engine.UseOwnBuffer()) return 0;
        return engine.HitTest(pts, count, x, y, tol, rest, rest ? restSize : 0);
    } catch (const CMemArenaJump&) {
        // The arena ran out while the points were being built: reported as no hit.
        return 0;
    }
}

// Answers -1 for a miss. Since 0 can mean node 0, the nearest node of mode 3 or the outline,
// callers tell them apart by kind (1 node, 2 outline) or by hitKind (1 node, 3 outline).
int CRectangle::HitTest(int x, int y, int* kind, const ViewMapping*, HitTestInfo* info, int mask) {
    if (kind) *kind = 0;
    if (!info || !RoleInPickMask(m_style.role, mask)) return -1;
    info->Init(this);
    HitTolerance& tol = info->tolerance;
    const double h = tol.nodePickDistance;
    const auto takeNode = [&](int i) {
        info->hitKind = 1;
        info->nodeIndex = i;
        tol.firstIndex = tol.secondIndex = -1;
        tol.foundCode = 255;
        tol.foundX = m_ptNodes[i].x;
        tol.foundY = m_ptNodes[i].y;
        tol.foundDistance = PointToPointDistance(m_ptNodes[i].x, m_ptNodes[i].y, x, y);
        if (kind) *kind = 1;
    };
    if (tol.mode == 0 || tol.mode == 1) {
        // The lowest index wins. On a sharp rectangle the nodes of a pair coincide, so 0, 1, 4 or
        // 5 is reported and never its partner; DragRoundingNode makes up for that.
        for (int i = 0; i < kNodeCount; ++i)
            if (PtInHitBox(m_ptNodes[i].x, m_ptNodes[i].y, h, h, x, y, 0)) {
                takeNode(i);
                return i;
            }
    } else if (tol.mode == 3) {
        int best = -1;
        // The search starts from the distance already found, so a node must be nearer than that to
        // count. A negative value means nothing was found yet, and the first node is taken.
        double bestDistance = tol.foundDistance;
        for (int i = 0; i < kNodeCount; ++i) {
            const double d = PointToPointDistance(m_ptNodes[i].x, m_ptNodes[i].y, x, y);
            if (bestDistance < 0.0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        if (best < 0) return -1;
        takeNode(best);
        return 0;
    }
    // A mask of -1 has this bit set as well, so it is excluded first.
    if (mask != -1 && (mask & kOutlineHitMask)) return -1;
    const int savedMode = tol.mode;
    // Mode 0 tests the outline as mode 1 with a fresh result. The caller's mode is put back before
    // either return.
    if (tol.mode == 0) {
        tol.mode = 1;
        tol.ResetResult();
    }
    const int hitOutline = HitTestOutline(x, y, tol);
    tol.mode = savedMode;
    if (!hitOutline) return -1;
    info->hitKind = 3;
    info->pickedX = x;
    info->pickedY = y;
    info->searchWord = 2;
    if (kind) *kind = 2;
    return 0;
}

// ---- node dragging -------------------------------------------------------------------

int CRectangle::IsArmed() const {
    return m_bNodeEdit && std::any_of(std::begin(m_bNodeSelected), std::end(m_bNodeSelected), [](int f) { return f; });
}

namespace {
// Whether a drag with this record moves the rectangle.
bool DragApplies(const CRectangle& r, const HitTestInfo* hit) {
    // A hit on another object moves this rectangle when a node is selected in node editing. An own
    // outline hit needs no selection, while an own node hit needs both a selection and a valid
    // index.
    if (!hit) return false;
    if (hit->owner != &r) return r.IsArmed() != 0;
    if (hit->hitKind == 3) return true;
    return hit->hitKind == 1 && r.IsArmed() && ValidNode(hit->nodeIndex);
}
}  // namespace

int CRectangle::BeginNodeDrag(DrawContext*, const HitTestInfo* hit, int, int) {
    if (!DragApplies(*this, hit)) return 0;
    // The bounds stay empty during the drag; EndNodeDrag measures them again under the same
    // condition.
    m_header.bounds = {0, 0, 0, 0};
    return 1;
}

int CRectangle::EndNodeDrag(DrawContext*, const HitTestInfo* hit, int, int) {
    if (!DragApplies(*this, hit)) return 0;
    RecalcBounds(1);
    return 1;
}

int CRectangle::MoveNodes(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    if (!DragApplies(*this, hit)) return 0;
    if (hit->owner == this && hit->hitKind == 3) {
        if (x0 == x1 && y0 == y1) return 0;
        DrawNodeMarks(ctx);
        Draw(ctx);
        Offset(x1 - x0, y1 - y0);
        // Offset has also moved the header, so the bounds are emptied again for the rest of the
        // drag.
        m_header.bounds = {0, 0, 0, 0};
        Draw(ctx);
        DrawNodeMarks(ctx);
        return 1;
    }
    if (hit->owner == this && hit->hitKind != 1) return 0;
    return DragRoundingNode(ctx, hit, x0, y0, x1, y1);
}

// Must give the nodes that RebuildOutline would give at 100 percent, because DragRoundingNode
// measures against them. With edges of 200 and 100, along is 0.25 and across 0.5: 50 units on
// both.
void CRectangle::GetFullRoundNodes(POINT out[kNodeCount]) const {
    const POINT* c = m_ptCorners;
    const double d1 = PointToPointDistance(c[0], c[1]);
    const double d2 = PointToPointDistance(c[0], c[3]);
    const bool flat = d1 < kMinEdge || d2 < kMinEdge;
    const double along = flat ? 0.0 : (d1 >= d2 ? d2 * kFullRound / d1 : kFullRound);
    const double across = flat ? 0.0 : (d1 >= d2 ? kFullRound : d1 * kFullRound / d2);
    for (int i = 0; i < kNodeCount; ++i) {
        const int own = kNodeCorner[i];
        // The node slides away from its own corner towards the other end of its edge.
        const int other = kNodeEdge[i][0] == own ? kNodeEdge[i][1] : kNodeEdge[i][0];
        const bool topOrBottom = i == 0 || i == 1 || i == 6 || i == 7;
        out[i] = InterpolatePoint(c[own], c[other], topOrBottom ? along : across);
    }
}

// An own hit takes the node to the mouse; for a hit on another object the first selected node
// moves by the mouse difference. The node must be selected in both cases.
int CRectangle::DragRoundingNode(DrawContext* ctx, HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    const bool onThis = hit && hit->owner == this;
    int d = onThis ? hit->nodeIndex : -1;
    if (!onThis)
        for (int i = 0; i < kNodeCount && d < 0; ++i)
            if (m_bNodeSelected[i]) d = i;
    if (!ValidNode(d) || !m_bNodeSelected[d]) return 0;
    POINT t{x1, y1};
    if (onThis) {
        if (t.x == m_ptNodes[d].x && t.y == m_ptNodes[d].y) return 0;
    } else {
        if (x0 == x1 && y0 == y1) return 0;
        t = POINT{m_ptNodes[d].x + x1 - x0, m_ptNodes[d].y + y1 - y0};
    }
    POINT full[kNodeCount];
    GetFullRoundNodes(full);
    // Projects the target onto the edge of the node and expresses the distance from the corner as
    // a percentage of the full rounding. With a span of 50, a foot 20 from the corner gives 40.
    // Before the corner it is 0, beyond the full position 100.
    const auto percentAlong = [&](int node) {
        const POINT& c = m_ptCorners[kNodeCorner[node]];
        const POINT p = FootOnLine(t, m_ptCorners[kNodeEdge[node][0]], m_ptCorners[kNodeEdge[node][1]]);
        switch (ProjectionSide(p, c, full[node])) {
        case 1: return 0;
        case 2: return kMaxPercent;
        default: {
            const double span = PointToPointDistance(c, full[node]);
            return span > kMinEdge ? RoundToNearest(PointToPointDistance(p, c) / span * kMaxPercent) : 0;
        }
        }
    };
    int q = percentAlong(d);
    // A sharp corner rounds along either of its edges.
    if (q == 0 && m_nCornerPercent == 0) {
        // Both nodes of a sharp corner lie on the same spot, so the hit cannot tell which edge is
        // meant; the partner is tried when the first edge gives no rounding.
        d = NodePartner(d);
        q = percentAlong(d);
    }
    if (q == m_nCornerPercent) return 0;
    DrawNodeMarks(ctx);
    Draw(ctx);
    // Later moves with this record continue on the chosen edge. The partner passes the selection
    // test above because pairs are selected together.
    if (onThis) hit->nodeIndex = d;
    m_nCornerPercent = std::clamp(q, 0, kMaxPercent);
    // All four corners follow from the one percentage. The bounds are left to EndNodeDrag.
    RebuildOutline();
    Draw(ctx);
    DrawNodeMarks(ctx);
    return 1;
}

// ---- node selection ------------------------------------------------------------------

int CRectangle::SetNodePairSelected(DrawContext* ctx, int a, int b, int value) {
    // In both branches the answer is the earlier state of the pair. Nodes a and b must be
    // partners, as just a is tested.
    if (m_bNodeSelected[a] == value) return value;
    DrawNodePairMarks(ctx, a, b);
    m_bNodeSelected[a] = m_bNodeSelected[b] = value;
    DrawNodePairMarks(ctx, a, b);
    return value == 0 ? 1 : 0;
}

int CRectangle::SelectNodeByHit(DrawContext* ctx, const HitTestInfo* hit, int mode) {
    if (!OwnNodeHit(hit)) return 0;
    const int i = hit->nodeIndex;
    // Mode 1 on a selected node leaves the whole selection as it is; mode 0 goes on and clears the
    // other pairs.
    if (m_bNodeSelected[i] && mode == 1) return 1;
    const int partner = NodePartner(i);
    if (mode == 0 || mode == 1) SetNodePairSelected(ctx, i, partner, 1);
    else if (mode == 2) SetNodePairSelected(ctx, i, partner, m_bNodeSelected[i] ? 0 : 1);
    // A pair that has just been switched off by mode 2 skips this, so the other pairs are left
    // alone.
    if (m_bNodeSelected[i])
        for (const auto& pair : kPairs)
            if (pair[0] != i && pair[1] != i && m_bNodeSelected[pair[0]])
                SetNodePairSelected(ctx, pair[0], pair[1], 0);
    return 1;
}

int CRectangle::SelectNodesInRect(DrawContext* ctx, const RECT& rect, int mode) {
    int found = -1;
    // The first node inside decides. PtInRect leaves out the right and bottom edges, so a node
    // exactly on them does not count.
    for (int i = 0; i < kNodeCount && found < 0; ++i)
        if (PtInRect(&rect, m_ptNodes[i])) found = i;
    if (found >= 0) {
        // A node found this way goes through the same selection rules as a click on it; an empty
        // rectangle clears the selection in mode 0 alone.
        HitTestInfo hit;
        hit.Init(this);
        hit.hitKind = 1;
        hit.nodeIndex = found;
        SelectNodeByHit(ctx, &hit, mode == 0 ? 0 : mode);
    } else if (mode == 0) {
        DeselectNodes(ctx);
    }
    return 1;
}

int CRectangle::DeselectNodes(DrawContext* ctx) {
    for (const auto& pair : kPairs)
        if (m_bNodeSelected[pair[0]]) SetNodePairSelected(ctx, pair[0], pair[1], 0);
    return 1;
}

// Unlike DeselectNodes this draws nothing, so marks on the screen are the caller's concern. A set
// flag ends node editing too.
int CRectangle::ClearNodeSelection(int flag) {
    std::fill(std::begin(m_bNodeSelected), std::end(m_bNodeSelected), 0);
    if (flag) m_bNodeEdit = 0;
    return 0;
}

int CRectangle::IsNodePicked(const HitTestInfo* hit) const {
    return OwnNodeHit(hit) ? m_bNodeSelected[hit->nodeIndex] : 0;
}

// Answers the old state so that the caller can put it back later. Both nodes of the pair are
// written, which keeps them equal, and nothing is drawn.
int CRectangle::SwapNodePicked(const HitTestInfo* hit, int value) {
    if (!OwnNodeHit(hit)) return 0;
    const int old = m_bNodeSelected[hit->nodeIndex];
    m_bNodeSelected[hit->nodeIndex] = m_bNodeSelected[NodePartner(hit->nodeIndex)] = value;
    return old;
}

void CRectangle::DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* hit) {
    if (!OwnNodeHit(hit)) return;
    const int i = hit->nodeIndex;
    // Starting from the lower index gives the same drawing order for either node of a pair: a hit
    // on 6 draws 4 and 6.
    const int first = std::min(i, NodePartner(i));
    DrawNodePairMarks(ctx, first, NodePartner(first));
}

int CRectangle::TestNodes(int, const CObject*) const { return IsArmed(); }

int CRectangle::DrawNodeEditImage(DrawContext* ctx, const CObject*) {
    if (!IsArmed()) return 0;
    DrawNodeMarks(ctx);
    Draw(ctx);
    return 1;
}
