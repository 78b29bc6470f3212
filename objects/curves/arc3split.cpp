// Splitting a three-point arc chain at a fraction of its length, or into
// pieces of equal length; the pieces are new arcs in a new group.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/curves/arc3.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"

namespace {
// A cut this close (design units) to a node, and within these ratios of the
// segment, moves onto the node.
constexpr double kSnapLength = 1.5;
// The length and ratio tests must both hold. A cut 1.2 units into a 100-unit segment (ratio 0.012)
// moves to the node; in a 20-unit segment (0.06) it stays where it is.
constexpr double kSnapNearStart = 0.05;
constexpr double kSnapNearEnd = 0.95;
// Segments shorter than this are never cut.
constexpr double kMinSegment = 1.0;

bool HasExtent(const RECT& r) { return r.right - r.left >= 1 || r.bottom - r.top >= 1; }

void AddCopy(CArc3& piece, const CurveNode& n) {
    CurveNode c = n;
    c.code3 = 0;
    piece.m_nodes.AddTail(c);
}

std::unique_ptr<CArc3> NewPiece() {
    auto piece = std::make_unique<CArc3>();
    // Pieces stay plain, so RebuildNodes in SplitOnce recomputes their bounds without shaping
    // them.
    piece->ResetArcParams();
    return piece;
}

// One segment of the walk: a line N-I or an arc N-I-J.
struct Segment {
    const CurveNode* middle = nullptr;  // I of an arc
    const CurveNode* end = nullptr;     // I of a line, J of an arc
    double length = 0.0;
};
}  // namespace

CGroup* AcceptArcPieces(CGroup* pieces, const ObjectStyle& style) {
    // Ownership is taken first, so each refusal deletes the group and the caller must not use its
    // pointer again.
    std::unique_ptr<CGroup> group(pieces);
    if (!group || group->m_members.GetCount() < 2 || !HasExtent(group->m_header.bounds)) return nullptr;
    for (POSITION pos = group->m_members.GetHeadPosition(); pos;) {
        RECT r;
        if (!GetObjectRect(group->m_members.GetNext(pos), r) || !HasExtent(r)) return nullptr;
    }
    group->SetColor(style.colour, style.paletteIndex);
    return group.release();
}

// Walks the chain segment by segment, filling one piece until the target length is reached, cuts
// once and copies the rest into a second piece. The chain must have at least one node, which
// SplitAtFraction checks for its own chain.
CGroup* CArc3::SplitOnce(double f) const {
    const double total = const_cast<CArc3*>(this)->GetLength();
    const double target = total * f;
    auto group = std::make_unique<CGroup>();
    std::unique_ptr<CArc3> piece = NewPiece();
    const auto finish = [&] {
        piece->RebuildNodes();
        group->AddObject(piece.release());
        piece = NewPiece();
    };
    POSITION pos = m_nodes.GetHeadPosition();
    const CurveNode& head = m_nodes.GetNext(pos);
    AddCopy(*piece, head);
    POINT n{head.x, head.y};
    double walked = 0.0;
    bool cut = false;
    while (pos) {
        const CurveNode& i = m_nodes.GetNext(pos);
        if (cut) {
            AddCopy(*piece, i);
            continue;
        }
        Segment seg;
        if (i.code != kNodeCorner && pos) {
            const CurveNode& j = m_nodes.GetNext(pos);
            if (i.code != kNodeArcMiddle || j.code != kNodeCorner) return nullptr;
            seg = Segment{&i, &j, ArcLength3(n, POINT{i.x, i.y}, POINT{j.x, j.y})};
        } else {
            seg = Segment{nullptr, &i, PointToPointDistance(n, POINT{i.x, i.y})};
        }
        const auto appendSegment = [&](CArc3& to) {
            if (seg.middle) AddCopy(to, *seg.middle);
            AddCopy(to, *seg.end);
        };
        const double after = walked + seg.length;
        const POINT end{seg.end->x, seg.end->y};
        // Segments under one unit go whole to the first piece even when the target falls inside
        // them; the cut then waits for a later, longer segment.
        if (seg.length < kMinSegment || after < target) {
            appendSegment(*piece);
            n = end;
            walked = after;
            continue;
        }
        // With segments of 40 and 160 units and f = 0.25 the target is 50: the second segment has
        // r = 10 and ratio 0.0625, so it is cut inside.
        const double r = target - walked;
        const double ratio = r / seg.length;
        cut = true;
        if (after == target || (after - target < kSnapLength && std::fabs(ratio) > kSnapNearEnd)) {
            if (piece->m_nodes.IsEmpty()) return nullptr;
            appendSegment(*piece);
            finish();
            AddCopy(*piece, *seg.end);
        } else if (r < kSnapLength && std::fabs(ratio) < kSnapNearStart) {
            // A single node here means that the cut is at the chain's start, which leaves nothing
            // for a first piece.
            if (piece->GetNodeCount() < 2) return nullptr;
            finish();
            piece->m_nodes.AddTail(CurveNode(n.x, n.y, kNodeCorner, 0));
            appendSegment(*piece);
        } else if (!seg.middle) {
            const POINT c = InterpolatePoint(n, end, ratio);
            // The cut point ends one piece and starts the next, so the two still meet.
            piece->m_nodes.AddTail(CurveNode(c.x, c.y, kNodeCorner, 0));
            finish();
            piece->m_nodes.AddTail(CurveNode(c.x, c.y, kNodeCorner, 0));
            AddCopy(*piece, *seg.end);
        } else {
            POINT c{}, m1{}, m2{};
            PointOnArc3(c, n, POINT{seg.middle->x, seg.middle->y}, end, ratio);
            // The old middle need not lie on both parts, so each gets its own: n, m1, c and c, m2,
            // end.
            if (!ArcHalfMiddles(n, c, end, m1, m2)) return nullptr;
            piece->m_nodes.AddTail(CurveNode(m1.x, m1.y, kNodeArcMiddle, 0));
            piece->m_nodes.AddTail(CurveNode(c.x, c.y, kNodeCorner, 0));
            finish();
            piece->m_nodes.AddTail(CurveNode(c.x, c.y, kNodeCorner, 0));
            piece->m_nodes.AddTail(CurveNode(m2.x, m2.y, kNodeArcMiddle, 0));
            AddCopy(*piece, *seg.end);
        }
    }
    if (!cut) return nullptr;
    finish();
    return AcceptArcPieces(group.release(), m_style);
}

CGroup* CArc3::SplitAtFraction(double f) const {
    // The negated test also turns away NaN.
    if (!(f > 0.0) || f == 1.0 || (f > 1.0 && f < 2.0)) return nullptr;
    if (!HasExtent(m_header.bounds) || m_nodes.GetCount() < 2) return nullptr;
    if (const_cast<CArc3*>(this)->GetLength() < kMinSegment) return nullptr;
    if (f < 1.0) return SplitOnce(f);
    const double limit = static_cast<double>(INT32_MAX);
    // f = 2.7 gives 2 parts. The limit is applied before the cast, since converting a double
    // beyond the int range is undefined.
    const int parts = static_cast<int>(std::min(f, limit));
    std::unique_ptr<CGroup> group(SplitOnce(1.0 / parts));
    if (!group || group->m_members.GetCount() != 2) return nullptr;
    // Each round splits the remainder: for four parts the cuts are at 1/4 of the whole, 1/3 of the
    // rest and 1/2 of what is left, so each piece gets about a quarter.
    for (int m = parts - 1; m >= 2; --m) {
        std::unique_ptr<CObject> last(group->m_members.GetTail());
        if (GetObjectType(last.get()) != kTypeCode) {
            // The group still holds this object, so last lets go of it here to avoid a second
            // deletion.
            last.release();
            return nullptr;
        }
        group->m_members.RemoveTail();
        group->RecalcBounds();
        // last is out of the group by now and is deleted at the end of the round; its two halves
        // take its place in chain order.
        std::unique_ptr<CGroup> halves(static_cast<CArc3*>(last.get())->SplitOnce(1.0 / m));
        if (!halves || halves->m_members.GetCount() != 2) return nullptr;
        while (!halves->m_members.IsEmpty()) group->AddObject(halves->m_members.RemoveHead());
    }
    return AcceptArcPieces(group.release(), m_style);
}
