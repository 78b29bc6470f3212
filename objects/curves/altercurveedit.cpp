// Node editing of a two-sided curve: operations go to the side a hit names or
// to both sides, and the edits that change nodes keep the node pairs matched.
#include <algorithm>

#include "geometry/distance.h"
#include "geometry/matrix.h"
#include "objects/curves/altercurve.h"
#include "view/drawcontext.h"

namespace {
// Hit kinds of the request.
constexpr int kHitNode = 2;
constexpr int kHitSegment = 3;
// Point codes from here on name no segment.
constexpr int kNoPointCode = 128;
// Command codes of the curve's node commands.
enum { kCmdClose = 0, kCmdOpen = 1, kCmdBreak = 2, kCmdRepeat = 11, kCmdMove = 12, kCmdPrevNode = 13, kCmdNextNode = 14 };
}  // namespace

// The value comes from HitTestNode or FindSelectedNode. Null and words other than 0 and 1 give -1,
// so a caller that tests for a negative side needs no null check of its own.
int CAlterCurve::HitSide(const HitTestInfo* request) {
    if (!request) return -1;
    return request->searchWord == 0 || request->searchWord == 1 ? request->searchWord : -1;
}

// Both arguments are ignored: a selected node on either side is enough.
BOOL CAlterCurve::HasSelectedNodes(BOOL, const HitTestInfo*) const {
    return m_side[0].HasSelectedNodes() || m_side[1].HasSelectedNodes();
}

// Clears the flags without drawing, unlike DeselectNodes, which passes its context on. Editing
// mode ends only on request.
void CAlterCurve::ClearNodeSelection(BOOL leaveEditing) {
    if (leaveEditing) m_bNodeEditing = 0;
    for (CCurve& side : m_side) {
        for (POSITION pos = side.m_nodes.GetHeadPosition(); pos;) side.m_nodes.GetNext(pos).SetSelected(false);
        if (leaveEditing) side.SetNodeEditMode(FALSE);
    }
}

void CAlterCurve::DeselectNodes(DrawContext* ctx) {
    for (CCurve& side : m_side) side.DeselectAllNodes(ctx);
}

BOOL CAlterCurve::IsHitNodeSelected(const HitTestInfo* request) const {
    const int s = HitSide(request);
    if (s < 0 || request->hitKind != kHitNode || !request->hitItem) return FALSE;
    return m_side[s].GetNodeAt(request->hitItem).IsSelected();
}

int CAlterCurve::SelectNodesInRect(DrawContext* ctx, const RECT* rect, int mode) {
    for (CCurve& side : m_side) side.SelectNodesInRect(ctx, rect, mode);
    return 1;
}

CCurve* CAlterCurve::SetHitNodeSelected(const HitTestInfo* request, BOOL value) {
    const int s = HitSide(request);
    if (s < 0) return nullptr;
    m_side[s].SetHitNodeSelected(request, value);
    return &m_side[s];
}

// Returns 0 when the node was selected before and still is; the other side then keeps its
// selection too, so a selection over both sides survives a click on one of its nodes.
int CAlterCurve::SelectNodeByHit(DrawContext* ctx, const HitTestInfo* request, int add) {
    const int s = HitSide(request);
    if (s < 0) return 0;
    const bool before = request->hitKind == kHitNode && request->hitItem && m_side[s].GetNodeAt(request->hitItem).IsSelected();
    m_side[s].SelectNodeByHit(ctx, request, add);
    const bool after = request->hitKind == kHitNode && request->hitItem && m_side[s].GetNodeAt(request->hitItem).IsSelected();
    if (before && after) return 0;
    // Without add, the new selection replaces the old one, which includes nodes on the side that
    // was not hit.
    if (!add) m_side[1 - s].DeselectAllNodes(ctx);
    return 1;
}

CCurve* CAlterCurve::FindSelectedNode(HitTestInfo* request, BOOL any) {
    if (!request) return nullptr;
    if (any) {
        // Side 0 is searched first, and the side found is written back so that later calls with
        // this request go to it.
        for (int s = 0; s < 2; ++s) {
            if (CCurve* found = m_side[s].FindSelectedNode(request, TRUE)) {
                request->searchWord = s;
                return found;
            }
        }
        return nullptr;
    }
    const int s = HitSide(request);
    return s < 0 ? nullptr : m_side[s].FindSelectedNode(request, FALSE);
}

void CAlterCurve::DrawHitNodeMark(DrawContext* ctx, const HitTestInfo* request) {
    const int s = HitSide(request);
    if (s >= 0) m_side[s].DrawHitNodeMark(ctx, request);
}

// ---- dragging ------------------------------------------------------------------------

bool CAlterCurve::DragAccepted(const HitTestInfo* hit) const {
    // A segment can be dragged with no node selected, but the hit must name its side. Other drags
    // need a selected node on either side.
    if (hit && hit->hitKind == kHitSegment) return HitSide(hit) >= 0;
    return HasSelectedNodes(TRUE, hit);
}

int CAlterCurve::BeginNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    if (!DragAccepted(hit)) return 0;
    for (CCurve& side : m_side) side.BeginNodeDrag(ctx, hit, x0, y0, x1, y1);
    // The bounds stay empty during the drag and are rebuilt by EndNodeDrag, which has to accept
    // the same hit for that to happen.
    m_header.bounds = RECT{0, 0, 0, 0};
    return 1;
}

int CAlterCurve::EndNodeDrag(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    if (!DragAccepted(hit)) return 0;
    for (CCurve& side : m_side) side.EndNodeDrag(ctx, hit, x0, y0, x1, y1);
    RecalcBounds(TRUE);
    return 1;
}

int CAlterCurve::MoveNodes(DrawContext* ctx, const HitTestInfo* hit, int x0, int y0, int x1, int y1) {
    if (!DragAccepted(hit)) return 0;
    // A segment drag can move nodes that are not selected, so the cross lines of all pairs are
    // redrawn then, not just the selected ones.
    const bool all = hit && hit->hitKind == kHitSegment;
    auto erase = [&] {
        if (all) DrawCrossLines(ctx);
        else DrawSelectedCrossLines(ctx);
    };
    // The first call takes the lines off at the old positions; the second, after both sides moved,
    // draws them at the new ones.
    erase();
    const int emphasis = SuspendEmphasis(ctx);
    const int moved0 = m_side[0].MoveNodes(ctx, hit, x0, y0, x1, y1);
    RestoreEmphasis(ctx, emphasis);
    const int moved1 = m_side[1].MoveNodes(ctx, hit, x0, y0, x1, y1);
    erase();
    return moved0 || moved1 ? 1 : 0;
}

// ---- pair-aware edits ----------------------------------------------------------------------

BOOL CAlterCurve::KindsCompatible() const {
    if (m_side[0].m_nodes.IsEmpty() || m_side[1].m_nodes.IsEmpty()) return TRUE;
    if (m_side[0].GetNodeCount() != m_side[1].GetNodeCount()) return TRUE;
    POSITION p = m_side[0].m_nodes.GetHeadPosition(), q = m_side[1].m_nodes.GetHeadPosition();
    while (p && q) {
        const BYTE a = m_side[0].m_nodes.GetNext(p).code, b = m_side[1].m_nodes.GetNext(q).code;
        // Code 0 goes with every other code: 0 and 2 pass, 1 and 2 do not.
        if (a != 0 && b != 0 && a != b) return FALSE;
    }
    return TRUE;
}

// Finds the place on the other side that corresponds to the found point, using the segment with
// the same node indexes. Where there is no such segment, the found point itself is returned. The
// request must not be null.
POINT CAlterCurve::MapPointToOtherSide(const HitTestInfo* request) const {
    const HitTolerance& t = request->tolerance;
    const POINT own{t.foundX, t.foundY};
    const int s = HitSide(request);
    if (s < 0) return own;
    const CCurve &hitSide = m_side[s], &other = m_side[1 - s];
    const int i = t.firstIndex, j = t.secondIndex;
    // The segment must run from one node to the next in the list; one from the last node back to
    // the first, such as 4 to 0, keeps the own point.
    if (hitSide.GetNodeCount() < 2 || other.GetNodeCount() < 2 || i < 0 || j != i + 1 || t.foundCode >= kNoPointCode)
        return own;
    if (j >= hitSide.GetNodeCount() || j >= other.GetNodeCount()) return own;
    const CurveNode &oi = other.GetNodeAt(other.m_nodes.FindIndex(i)), &oj = other.GetNodeAt(other.m_nodes.FindIndex(j));
    // A straight segment needs only the same position along the other side's line.
    if (t.foundCode == kNodeCorner) return InterpolatePoint(oi.x, oi.y, oj.x, oj.y, t.foundPosition);
    const CurveNode &hi = hitSide.GetNodeAt(hitSide.m_nodes.FindIndex(i)),
                    &hj = hitSide.GetNodeAt(hitSide.m_nodes.FindIndex(j));
    AffineMatrix m;
    // For a curved segment, the line between its end nodes is laid onto the matching line of the
    // other side and the found point goes with it. If that line runs 50 units further down at
    // equal length and direction, a point at (50, 20) lands at (50, 70).
    MatrixFromPointPairs(m, oi.x, oi.y, oj.x, oj.y, hi.x, hi.y, hj.x, hj.y);
    POINT p = own;
    TransformPoint(p, m);
    return p;
}

// Spreads the selection within each pair: if one node is selected, its partner becomes selected
// too. Nothing is deselected.
void CAlterCurve::SyncPairSelection(DrawContext* ctx) {
    POSITION p = m_side[0].m_nodes.GetHeadPosition(), q = m_side[1].m_nodes.GetHeadPosition();
    while (p && q) {
        // Saved before GetNext moves on, as the mark style is asked by position.
        const POSITION pp = p, qq = q;
        CurveNode& a = m_side[0].m_nodes.GetNext(p);
        CurveNode& b = m_side[1].m_nodes.GetNext(q);
        if (a.IsSelected() == b.IsSelected()) continue;
        // s is the side whose node still lacks the selection.
        const int s = a.IsSelected() ? 1 : 0;
        CurveNode& n = s == 1 ? b : a;
        const bool square = m_side[s].GetNodeMarkStyleAt(s == 1 ? qq : pp) == 0;
        // The mark is drawn by exclusive or: once in the old state to remove it, then again after
        // the flag has changed. The same square value serves both draws.
        if (ctx) n.DrawNodeMarkXor(*ctx, square);
        n.SetSelected(true);
        if (ctx) n.DrawNodeMarkXor(*ctx, square);
    }
}

int CAlterCurve::InsertNodePair(DrawContext* ctx, HitTestInfo* request) {
    const int s = HitSide(request);
    if (s < 0 || !KindsCompatible()) return 0;
    DrawCrossLines(ctx);
    // Worked out before the insertion, which shifts the node indexes the request refers to.
    const POINT partner = MapPointToOtherSide(request);
    POSITION added = nullptr;
    if (!m_side[s].InsertNodeAtHit(ctx, request, &added)) {
        // Nothing was inserted, so the second inversion brings the cross lines back.
        DrawCrossLines(ctx);
        return 0;
    }
    // The other side gets a copy with its own point, so the caller's request keeps the point that
    // was hit.
    HitTestInfo other = *request;
    other.tolerance.foundX = partner.x;
    other.tolerance.foundY = partner.y;
    const BOOL result = m_side[1 - s].InsertNodeAtHit(ctx, &other, &added);
    DrawCrossLines(ctx);
    return result;
}

int CAlterCurve::DeleteSelectedNodes(DrawContext* ctx, const HitTestInfo*) {
    if (!HasSelectedNodes(TRUE, nullptr) || !KindsCompatible()) return 0;
    // Without this step a node selected on one side only would go alone, and the later nodes would
    // pair up wrongly.
    SyncPairSelection(ctx);
    DrawCrossLines(ctx);
    // A side's answer only says whether it was emptied: the counts tell
    // whether anything went.
    const int before = m_side[0].GetNodeCount() + m_side[1].GetNodeCount();
    m_side[0].DeleteSelectedNodes(ctx);
    m_side[1].DeleteSelectedNodes(ctx);
    // After a deletion the cross lines stay erased on return; if nothing went, they are inverted
    // back below.
    if (m_side[0].GetNodeCount() + m_side[1].GetNodeCount() != before) {
        RecalcBounds(FALSE);
        return 1;
    }
    DrawCrossLines(ctx);
    return 0;
}

namespace {
bool SideHasSelected(const CCurve& c) {
    for (POSITION pos = c.m_nodes.GetHeadPosition(); pos;)
        if (c.m_nodes.GetNext(pos).IsSelected()) return true;
    return false;
}
}  // namespace

// Runs one node command on both sides and merges the two answers. Sides with incompatible codes
// are refused before anything changes.
void* CAlterCurve::DoNodeCommand(HitTestInfo* request, const NodeCommand* command) {
    if (!command || !KindsCompatible()) return nullptr;
    const int code = command->code;
    HitTestInfo r[2];
    // Each side works on its own copy, so what it writes there reaches neither the other side nor
    // the caller.
    if (request) r[0] = r[1] = *request;
    void* res[2] = {nullptr, nullptr};
    if (code == kCmdRepeat || code == kCmdMove) {
        if (code == kCmdRepeat) SyncPairSelection(nullptr);
        for (int s = 0; s < 2; ++s) res[s] = m_side[s].DoNodeCommand(nullptr, &r[s], command);
    } else if (code == kCmdPrevNode || code == kCmdNextNode) {
        // Stepping runs on the side that has a selection, or on both if both or neither have one.
        // When both answer, side 0's node is returned.
        const bool sel0 = SideHasSelected(m_side[0]), sel1 = SideHasSelected(m_side[1]);
        if (sel0 || !sel1) res[0] = m_side[0].DoNodeCommand(nullptr, &r[0], command);
        if (sel1 || !sel0) res[1] = m_side[1].DoNodeCommand(nullptr, &r[1], command);
        return res[0] ? res[0] : res[1];
    } else {
        const int s = HitSide(request);
        if (s < 0) return nullptr;
        if (code != kCmdClose && code != kCmdOpen) {
            if (request->hitKind != kHitNode || !request->hitItem) return nullptr;
            // The partner is the node with the same index on the other side. If there is none, the
            // command stops here, before either side is touched.
            const int index = m_side[s].GetNodeIndex(request->hitItem);
            const POSITION partner = index < 0 ? nullptr : m_side[1 - s].m_nodes.FindIndex(index);
            if (!partner) return nullptr;
            r[1 - s].hitItem = partner;
            r[1 - s].owner = &m_side[1 - s];
        }
        for (int t = 0; t < 2; ++t) res[t] = m_side[t].DoNodeCommand(nullptr, &r[t], command);
    }
    if (res[0] || res[1]) RecalcBounds(FALSE);
    if (res[0] && res[1]) {
        if (code != kCmdBreak) return this;
        // Each side returned its split-off part as a separate curve. The parts are copied into a
        // new object, which the caller owns, and then deleted.
        auto* broken = new CAlterCurve;
        for (int s = 0; s < 2; ++s) {
            auto* part = static_cast<CCurve*>(res[s]);
            broken->m_side[s].CopyFrom(part);
            broken->m_side[s].RecalcBoundsFromNodes(TRUE);
            delete part;
        }
        broken->m_style = m_style;
        broken->RecalcBounds(TRUE);
        // Set after the sides are filled, since both calls pass the flag on to them.
        broken->SetSelected(m_bSelected);
        broken->SetEditing(m_bNodeEditing);
        return broken;
    }
    if (code == kCmdBreak) {
        // A single part has no partner to form a two-sided curve with, so it is deleted; if there
        // was none, deleting null does nothing.
        delete static_cast<CCurve*>(res[0] ? res[0] : res[1]);
        return nullptr;
    }
    // Reached when at most one side answered; a move on both sides has already returned this
    // object.
    if (code == kCmdMove) return res[0] ? res[0] : res[1];
    return nullptr;
}
