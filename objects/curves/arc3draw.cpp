// Drawing and input of the three-point arc: the stroke of lines and circular
// arcs, the segment ranges that a node move redraws, and the node pattern
// and tangent fits of the arc tool.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/viewmapping.h"
#include "geometry/angles.h"
#include "objects/curves/arc3.h"
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"

namespace {
// Window pixels between the points that stroke a circular arc, and the most
// points one arc gets.
constexpr double kArcStepPixels = 2.0;
constexpr int kMaxArcSteps = 2048;

bool IsArcMiddle(const CurveNode& n) { return n.code == kNodeArcMiddle; }

// Appends the arc from a through m to b (window points, a already there):
// points along the circle, or the end point when no circle fits.
void AppendArc3(std::vector<POINT>& out, POINT a, POINT m, POINT b) {
    double cx = 0.0, cy = 0.0, r = 0.0;
    if (SolveArc3(a.x, a.y, m.x, m.y, b.x, b.y, cx, cy, r) != 1) {
        out.push_back(b);
        return;
    }
    const double length = ArcLength3(a, m, b);
    // A 101-pixel arc gives 50.5, rounded up to 51 steps. The floor of 2 keeps at least one point
    // between the ends, and the cap makes the steps of very long arcs wider than two pixels.
    const int steps = std::clamp(static_cast<int>(std::ceil(length / kArcStepPixels)), 2, kMaxArcSteps);
    for (int i = 1; i < steps; ++i) {
        POINT p{};
        PointOnArc3(p, a, m, b, static_cast<double>(i) / steps);
        out.push_back(p);
    }
    // b is added as given, not computed, so rounding cannot open a gap to the next segment.
    out.push_back(b);
}
}  // namespace

// ---- input ------------------------------------------------------------------------

CurveNode* CArc3::AppendNode(int x, int y, int, int) {
    // The caller's kind is ignored; place alone decides. Nodes 1, 3 and 5 become corners, 2 and 4
    // arc middles, which keeps the start, middle, end pattern of the chain.
    const BYTE kind = (m_nodes.GetCount() + 1) % 2 == 0 ? kNodeArcMiddle : kNodeCorner;
    return &m_nodes.GetAt(m_nodes.AddTail(CurveNode(x, y, kind, 0)));
}

CurveNode* CArc3::UpdateLastNode(int x, int y, int kind, int flags) { return SetLastNode(x, y, kind, flags, FALSE); }

int CArc3::IsLastNodeCorner() {
    if (m_nodes.GetCount() <= 2) return 0;
    // The answer comes from the node before the tail, not from the tail's own code: a tail that
    // follows an arc middle is the end of an arc.
    return IsArcMiddle(m_nodes.GetAt(m_nodes.PrevOf(m_nodes.GetTailPosition()))) ? 1 : 0;
}

void CArc3::SetLastNodeKindRaw(int kind) {
    if (!m_nodes.IsEmpty()) m_nodes.GetTail().code = static_cast<BYTE>(kind);
}

void CArc3::RemoveLastNode() {
    if (m_nodes.IsEmpty()) return;
    m_nodes.RemoveTail();
    if (m_nodes.IsEmpty()) m_nodes.RemoveAll();
}

int CArc3::CompleteArcInput(DrawContext* ctx, int side) {
    const INT_PTR n = m_nodes.GetCount();
    // Works on the last four nodes S, M, P, T: a finished arc S-M-P and a new point T that still
    // has the middle kind. T becomes the end of a second arc from P, with a fitted middle put in
    // between. Each refusal returns 0 before a node is changed or drawn.
    if (n < 4 || n % 2 != 0) return 0;
    const POSITION tPos = m_nodes.GetTailPosition();
    const POSITION pPos = m_nodes.PrevOf(tPos);
    const POSITION mPos = m_nodes.PrevOf(pPos);
    const POSITION sPos = m_nodes.PrevOf(mPos);
    CurveNode& t = m_nodes.GetAt(tPos);
    CurveNode& p = m_nodes.GetAt(pPos);
    const CurveNode& m = m_nodes.GetAt(mPos);
    const CurveNode& s = m_nodes.GetAt(sPos);
    if (!IsArcMiddle(t) || p.code != kNodeCorner || (p.x == t.x && p.y == t.y) || !IsArcMiddle(m) ||
        s.code != kNodeCorner)
        return 0;
    const POINT three[3] = {{s.x, s.y}, {m.x, m.y}, {p.x, p.y}};
    POINT fitted{};
    if (!FitInputArc(three, t.x, t.y, side, &fitted)) return 0;
    POSITION f = nullptr, l = nullptr;
    if (ctx) {
        // The old stroke P-T is drawn before the nodes change, because GetSegmentRange answers
        // from the current kinds; after the insertion the same call gives P, the fitted middle and
        // T.
        DrawNodeMarks(ctx, tPos, tPos);
        if (GetSegmentRange(tPos, &f, &l)) DrawRange(ctx, f, l);
    }
    m_nodes.InsertBefore(tPos, CurveNode(fitted.x, fitted.y, kNodeArcMiddle, 0));
    t.code = kNodeCorner;
    if (ctx) {
        DrawNodeMarks(ctx, tPos, tPos);
        if (GetSegmentRange(tPos, &f, &l)) DrawRange(ctx, f, l);
    }
    // CompleteCurveInput looks for this bit on the third node before it refits the first arc.
    p.code2 |= 1;  // the arc-start mark
    return 1;
}

int CArc3::CompleteCurveInput(DrawContext* ctx, int side) {
    if (m_nodes.GetCount() < 5) return 0;
    // Refits the first arc to the second: CompleteArcInput turns four entered nodes into five, and
    // those five are checked here. Later nodes of a longer chain are not looked at.
    POSITION pos[5];
    pos[0] = m_nodes.GetHeadPosition();
    for (int i = 1; i < 5; ++i) pos[i] = m_nodes.NextOf(pos[i - 1]);
    const BYTE kinds[5] = {kNodeCorner, kNodeArcMiddle, kNodeCorner, kNodeArcMiddle, kNodeCorner};
    for (int i = 0; i < 5; ++i)
        if (m_nodes.GetAt(pos[i]).code != kinds[i]) return 0;
    const CurveNode& n0 = m_nodes.GetAt(pos[0]);
    const CurveNode& n2 = m_nodes.GetAt(pos[2]);
    if (!(n2.code2 & 1) || (n2.x == n0.x && n2.y == n0.y)) return 0;
    const CurveNode& n3 = m_nodes.GetAt(pos[3]);
    const CurveNode& n4 = m_nodes.GetAt(pos[4]);
    // The second arc walked backwards gives the tangent at N2.
    const POINT three[3] = {{n4.x, n4.y}, {n3.x, n3.y}, {n2.x, n2.y}};
    POINT fitted{};
    if (!FitInputArc(three, n0.x, n0.y, side, &fitted)) return 0;
    if (ctx) DrawNodeMarks(ctx, pos[1], pos[1]);
    // Just the middle of the first arc is replaced; N0 and N2 stay put, so the second arc keeps
    // its shape.
    m_nodes.GetAt(pos[1]) = CurveNode(fitted.x, fitted.y, kNodeArcMiddle, 0);
    if (ctx) DrawNodeMarks(ctx, pos[1], pos[1]);
    return 1;
}

// ---- ranges and drawing --------------------------------------------------------------

int CArc3::GetSegmentRange(POSITION node, POSITION* first, POSITION* last) {
    if (m_nodes.IsEmpty() || !node) return 0;
    POSITION f = node, l = node;
    if (m_nodes.GetCount() > 1) {
        const POSITION prev = m_nodes.PrevOf(node);
        const POSITION next = m_nodes.NextOf(node);
        if (prev) f = prev;
        if (next) l = next;
        if (m_nodes.GetAt(node).code == kNodeCorner) {
            // A corner can belong to two arcs, so the range reaches past each neighbouring middle
            // to the far corner. In A, M1, B, M2, C, node B gives A to C while M1 gives A to B.
            if (prev && IsArcMiddle(m_nodes.GetAt(prev)) && m_nodes.PrevOf(prev)) f = m_nodes.PrevOf(prev);
            if (next && IsArcMiddle(m_nodes.GetAt(next)) && m_nodes.NextOf(next)) l = m_nodes.NextOf(next);
        }
    }
    if (first) *first = f;
    if (last) *last = l;
    return 1;
}

void CArc3::DrawRubberBand(DrawContext* ctx, POSITION first, POSITION last) {
    if (!ctx || !ctx->pDC || m_nodes.IsEmpty() || !first) return;
    struct WindowNode {
        POINT p;
        BYTE kind;
    };
    std::vector<WindowNode> nodes;
    for (POSITION pos = first; pos;) {
        const POSITION here = pos;
        const CurveNode& n = m_nodes.GetNext(pos);
        POINT p{n.x + m_drawOffset.x, n.y + m_drawOffset.y};
        MapDocToClientEx(p, ctx->bMapWithScroll != 0, ctx->mapping);
        nodes.push_back(WindowNode{p, n.code});
        // A null last never matches, so the walk then runs to the tail.
        if (here == last) break;
    }
    if (nodes.size() < 2) return;
    std::vector<POINT> stroke{nodes[0].p};
    for (size_t i = 1; i < nodes.size(); ++i) {
        // A middle with no corner after it, such as a newly appended second node, is joined by a
        // straight line.
        if (nodes[i].kind == kNodeArcMiddle && i + 1 < nodes.size() && nodes[i + 1].kind == kNodeCorner) {
            AppendArc3(stroke, stroke.back(), nodes[i].p, nodes[i + 1].p);
            ++i;
        } else {
            stroke.push_back(nodes[i].p);
        }
    }
    CDC* dc = ctx->pDC;
    dc->Polyline(stroke.data(), static_cast<int>(stroke.size()));
    // Polyline leaves the GDI current position alone, so it is moved to the end of the stroke
    // separately.
    dc->MoveTo(stroke.back().x, stroke.back().y);
}

void CArc3::DrawRange(DrawContext* ctx, POSITION first, POSITION last) { CCurve::DrawRange(ctx, first, last, FALSE); }

void CArc3::DrawAll(DrawContext* ctx) {
    if (!m_nodes.IsEmpty()) DrawRange(ctx, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition());
}

int CArc3::RedrawLastSegment(DrawContext* ctx, BOOL eraseMark) {
    if (m_nodes.GetCount() < 2) return 0;
    const POSITION tail = m_nodes.GetTailPosition();
    if (eraseMark) DrawNodeMarks(ctx, tail, tail);
    POSITION f = nullptr, l = nullptr;
    if (GetSegmentRange(tail, &f, &l)) DrawRange(ctx, f, l);
    if (!f || f == tail) return 1;
    const POSITION after = m_nodes.NextOf(f);
    // The result is 0 for a line and 1 for an arc: a line's start is directly followed by the
    // tail, an arc's start by its middle.
    if (after == tail || m_nodes.GetAt(after).code == kNodeCorner) return 0;
    return 1;
}
