/*
 * Implements an outline of straight segments together with the polygon tests, length splitting and
 * machine records built on it. The nodes live in the inherited m_nodes list, and the geometric
 * tests first copy them into a plain point array. Those tests also rely on m_header.bounds for
 * quick rejection, so the bounds must follow the nodes; ResetNodes rebuilds them. Splitting fills
 * new polylines made by the template constructor and hands them over in a group that the caller
 * owns. The input steps at the end draw ranges of the live node list, and one of them lengthens
 * that list briefly and restores it before returning.
 */
#include "objects/curves/polyline.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "document/designinfo.h"
#include "foundation/outlineinside.h"
#include "geometry/distance.h"
#include "geometry/intersect.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "stitch/stitchrecord.h"

IMPLEMENT_SERIAL(CPolyLine, CCurve, 0)

namespace {
// Copies the positions in list order into contiguous storage, which the outline test needs. The
// head is not repeated at the end, so the array holds just the stored nodes.
std::vector<POINT> NodePoints(const CPolyLine& line) {
    std::vector<POINT> pts;
    pts.reserve(static_cast<size_t>(line.GetNodeCount()));
    for (POSITION pos = line.m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = line.m_nodes.GetNext(pos);
        pts.push_back(POINT{n.x, n.y});
    }
    return pts;
}

// Sorts each axis by itself, so a segment may run in any direction: (10,2) to (4,8) gives left 4,
// top 2, right 10, bottom 8.
RECT NormalizedBox(const POINT& a, const POINT& b) {
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Whether a segment of the polyline with fewer nodes crosses or touches one
// of the other's.
bool OutlinesCross(const CPolyLine& a, const CPolyLine& b) {
    const bool aSmaller = a.GetNodeCount() <= b.GetNodeCount();
    // The shorter polyline drives the outer loop, so each rejected box saves a whole pass over the
    // longer one.
    const CPolyLine& few = aSmaller ? a : b;
    const CPolyLine& many = aSmaller ? b : a;
    const std::vector<POINT> p = NodePoints(few);
    const std::vector<POINT> q = NodePoints(many);
    // Written as i + 1 < size because size() - 1 would wrap around for an empty array.
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        // Depends on current bounds in the longer polyline; stale ones would skip segments that do
        // cross.
        if (!RectsIntersect(NormalizedBox(p[i], p[i + 1]), many.m_header.bounds)) continue;
        for (size_t j = 0; j + 1 < q.size(); ++j)
            if (SegmentsTouch(p[i], p[i + 1], q[j], q[j + 1])) return true;
    }
    return false;
}

// Stops at the first node found outside. An empty inner polyline would answer true, so both
// callers demand at least one node before they come here.
bool AllNodesInside(const CPolyLine& inner, const CPolyLine& outer) {
    const std::vector<POINT> ring = NodePoints(outer);
    const int count = static_cast<int>(ring.size());
    for (POSITION pos = inner.m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = inner.m_nodes.GetNext(pos);
        if (!PtInsideOutlinePoints(ring.data(), &count, 1, n.x, n.y)) return false;
    }
    return true;
}
}  // namespace

CPolyLine::CPolyLine() { m_header.type = kTypeCode; }

// A null array or a count of zero or less gives an empty polyline, which keeps the bounds of a new
// object.
CPolyLine::CPolyLine(const POINT* points, int count) : CPolyLine() {
    for (int i = 0; points && i < count; ++i) m_nodes.AddTail(CurveNode(points[i].x, points[i].y, 0, 0));
    if (!m_nodes.IsEmpty()) ResetNodes();
}

// Although it has the form of a copy constructor, it copies no nodes. SplitOnce relies on that to
// start its pieces empty; a full copy needs Clone or CopyFrom.
CPolyLine::CPolyLine(const CPolyLine& templ) : CPolyLine() {
    CopyStyleFrom(&templ);
    m_nVertexType = templ.m_nVertexType;
}

// The base body goes first, and the fields here follow only when it reports its current version.
// Reading must keep the order of writing: version, then vertex type.
void CPolyLine::Serialize(CArchive& ar) {
    if (CCurve::SerializeBody(ar) != CCurve::kCurrentVersion) return;
    int version = kCurrentVersion;
    if (ar.IsStoring()) {
        ar << version << m_nVertexType;
        return;
    }
    ar >> version;
    if (version != kCurrentVersion) AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CPolyLine");
    ar >> m_nVertexType;
}

void CPolyLine::CopyFrom(const CPolyLine* source) {
    if (!source) return;
    CCurve::CopyFrom(source);
    m_nVertexType = source->m_nVertexType;
}

// The caller owns the new object. It goes through CopyFrom because the copy constructor would
// leave the nodes behind.
CPolyLine* CPolyLine::Clone() const {
    auto* copy = new CPolyLine;
    copy->CopyFrom(this);
    return copy;
}

// Takes style and vertex type but leaves the nodes alone. The answer is nonzero if either part
// changed, so a caller can tell whether there is anything to update.
int CPolyLine::CopyParamsFrom(const CPolyLine* other) {
    if (!other) return 0;
    int changed = CopyStyleFrom(other);
    if (m_nVertexType != other->m_nVertexType) {
        m_nVertexType = other->m_nVertexType;
        changed = 1;
    }
    return changed;
}

void CPolyLine::ResetNodes() {
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        CurveNode& n = m_nodes.GetNext(pos);
        n.code = 0;
        n.code2 = 0;
    }
    // Comes before the empty test so that node editing ends for an empty polyline too.
    CCurve::SetNodeEditMode(FALSE);
    if (m_nodes.IsEmpty()) return;
    const CurveNode& h = m_nodes.GetHead();
    // The box starts at the head node, not at zero, which would pull in the origin: nodes (50,60)
    // and (80,70) must give 50,60,80,70 and not 0,0,80,70.
    RECT r{h.x, h.y, h.x, h.y};
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = m_nodes.GetNext(pos);
        ExtendRectByPoint(r, n.x, n.y);
    }
    m_header.bounds = r;
    DrawObjectHeader::UpdateCentre(&m_header, 1);
}

int CPolyLine::PtInside(int x, int y) { return PtInPolygon(x, y); }

// Gives the stretch that a change to one node affects, which with straight segments reaches only
// to its neighbours. For nodes a b c d, b gives a to c, a gives a to b, and d gives c to d. On 0
// the outputs stay unwritten.
int CPolyLine::GetSegmentRange(POSITION node, POSITION* first, POSITION* last) {
    if (m_nodes.IsEmpty() || !node) return 0;
    POSITION prev = node;
    POSITION next = node;
    m_nodes.GetPrev(prev);
    m_nodes.GetNext(next);
    if (first) *first = prev ? prev : node;
    if (last) *last = next ? next : node;
    return 1;
}

BOOL CPolyLine::PtInPolygon(int x, int y) const {
    if (GetNodeCount() < 3) return FALSE;
    const POINT p{x, y};
    // PtInRect counts the left and top edges but not the right and bottom ones, so with bounds
    // from 0 to 10 a point at x = 10 already ends here.
    if (!PtInRect(&m_header.bounds, p)) return FALSE;
    const std::vector<POINT> ring = NodePoints(*this);
    const int count = static_cast<int>(ring.size());
    return PtInsideOutlinePoints(ring.data(), &count, 1, x, y) ? TRUE : FALSE;
}

// With reportCrossing set, 1 means inside or touching the outline; without it, crossings are
// ignored and 1 means that all nodes of inner lie inside outer.
int CPolyLine::IsInsidePolygon(const CPolyLine* inner, const CPolyLine* outer, int reportCrossing) {
    if (!inner || !outer) return 0;
    const int ni = inner->GetNodeCount();
    const int no = outer->GetNodeCount();
    // The sum rule lets two segments (2 + 2) through for the crossing test but rejects a single
    // node against a two-node outer, where there is neither a segment to cross nor an area.
    if (ni < 1 || no < 2 || ni + no < 4) return 0;
    if (ni >= 2 && OutlinesCross(*inner, *outer) && reportCrossing) return 1;
    // A two-node outer can be crossed but has no interior.
    if (no < 3) return 0;
    return AllNodesInside(*inner, *outer) ? 1 : 0;
}

// Follows the rules of IsInsidePolygon for two polylines at once: one crossing is enough for a
// report, but containment needs both inside.
int CPolyLine::AreInsidePolygon(const CPolyLine* container, const CPolyLine* first, const CPolyLine* second,
                                int reportCrossing) {
    if (!container || !first || !second) return 0;
    const int nc = container->GetNodeCount();
    if (first->GetNodeCount() < 1 || second->GetNodeCount() < 1 || nc < 2 ||
        nc + first->GetNodeCount() + second->GetNodeCount() < 5)
        return 0;
    bool crossed = first->GetNodeCount() >= 2 && OutlinesCross(*first, *container);
    if (!crossed) crossed = second->GetNodeCount() >= 2 && OutlinesCross(*second, *container);
    if (crossed && reportCrossing) return 1;
    if (nc < 3) return 0;
    return AllNodesInside(*first, *container) && AllNodesInside(*second, *container) ? 1 : 0;
}

bool CPolyLine::MakeVertexRecords(const OutputParams* params, CArray<StitchRecord, const StitchRecord&>& out) const {
    out.RemoveAll();
    // Keeps the number within two digits: -1 becomes 0 and 120 becomes 99. It is used for marker
    // records only.
    const int value = std::clamp(m_style.paletteIndex, 0, 99);
    for (POSITION pos = m_nodes.GetHeadPosition(); pos;) {
        const CurveNode& n = m_nodes.GetNext(pos);
        StitchRecord r;
        bool made = false;
        if (m_nVertexType == kVertexCode120 || m_nVertexType == kVertexCode121)
            made = MakeCode120Record(m_nVertexType == kVertexCode120 ? 0 : 1, n.x, n.y, r, params) != 0;
        // Reached by plain vertices and also when no code 120 or 121 record could be made, so such
        // a vertex still gets a marker.
        if (!made) made = MakeMarkerRecord(OutlineMarker{n.x, n.y, n.code}, value, r) != 0;
        if (made) out.Add(r);
    }
    // The end code follows at least one vertex record; it is never sent alone.
    if (out.IsEmpty()) return false;
    AppendEndCodeRecord(params, out);
    return true;
}

// ---- split by length -----------------------------------------------------

namespace {
// A node-only piece: kinds and flags cleared, node editing off, bounds from
// the nodes.
void FinishPiece(CPolyLine& piece) {
    for (POSITION pos = piece.m_nodes.GetHeadPosition(); pos;) {
        CurveNode& n = piece.m_nodes.GetNext(pos);
        n.code = 0;
        n.code2 = 0;
    }
    piece.SetNodeEditMode(FALSE);
    piece.RecalcBoundsFromNodes(TRUE);
}

// Distances below which a split point snaps onto a node.
constexpr double kSnapDistance = 1.5;
// Share of the segment that must hold together with the distance. A cut 1 unit from the end of a
// 10-unit segment (10 percent) gets a node of its own; on a 100-unit segment (1 percent) it snaps.
constexpr double kSnapFraction = 0.05;
}  // namespace

// Walks the segments while a adds up their lengths. Nodes go to the first piece until the target
// length is reached, and the rest go to the second.
CGroup* CPolyLine::SplitOnce(const CPolyLine* polyline, double p) {
    const double target = const_cast<CPolyLine*>(polyline)->GetLength() * p;
    auto first = std::make_unique<CPolyLine>(*polyline);
    std::unique_ptr<CPolyLine> second;
    auto plain = [](CurveNode n) {
        n.code3 = 0;
        return n;
    };
    POSITION pos = polyline->m_nodes.GetHeadPosition();
    CurveNode b = plain(polyline->m_nodes.GetNext(pos));
    first->m_nodes.AddTail(b);
    double a = 0.0;
    while (pos) {
        const CurveNode c = plain(polyline->m_nodes.GetNext(pos));
        if (second) {
            second->m_nodes.AddTail(c);
        } else {
            const double v = PointToPointDistance(b.x, b.y, c.x, c.y);
            // A segment shorter than 1 is never cut, but its length still counts. The next segment
            // can then start at or past the target, making g zero or negative, and the cut snaps
            // back to b.
            if (v >= 1.0 && a + v >= target) {
                const double g = target - a;
                second = std::make_unique<CPolyLine>(*polyline);
                if (a + v == target || ((a + v) - target < kSnapDistance && g / v > 1.0 - kSnapFraction)) {
                    first->m_nodes.AddTail(c);
                    second->m_nodes.AddTail(c);
                } else if (g < kSnapDistance && g / v < kSnapFraction) {
                    // With the cut on the head node the first piece would have no segment, so
                    // there is no split.
                    if (first->GetNodeCount() < 2) return nullptr;
                    second->m_nodes.AddTail(b);
                    second->m_nodes.AddTail(c);
                } else {
                    // Both pieces get the same rounded point, so they still meet exactly.
                    const POINT s = InterpolatePoint(b.x, b.y, c.x, c.y, g / v);
                    first->m_nodes.AddTail(CurveNode(s.x, s.y, 0, 0));
                    second->m_nodes.AddTail(CurveNode(s.x, s.y, 0, 0));
                    second->m_nodes.AddTail(c);
                }
            } else {
                first->m_nodes.AddTail(c);
            }
            a += v;
        }
        b = c;
    }
    if (!second) return nullptr;
    FinishPiece(*first);
    FinishPiece(*second);
    auto group = std::make_unique<CGroup>();
    group->AddObject(first.release());
    group->AddObject(second.release());
    return group.release();
}

CGroup* CPolyLine::SplitByLength(const CPolyLine* polyline, double p) {
    // Below 1 the parameter is a fraction of the length, and from 2 up a number of pieces. From 1
    // to just under 2 it would mean a single piece, so nothing is split.
    if (!polyline || p <= 0.0 || p == 1.0 || (p > 1.0 && p < 2.0)) return nullptr;
    const RECT& r = polyline->m_header.bounds;
    // Both extents must be under 1 to reject; a horizontal or vertical line has one zero extent
    // and passes.
    if (r.right - r.left < 1 && r.bottom - r.top < 1) return nullptr;
    if (polyline->GetNodeCount() < 2) return nullptr;
    if (const_cast<CPolyLine*>(polyline)->GetLength() < 1.0) return nullptr;
    std::unique_ptr<CGroup> group;
    if (p < 1.0) {
        group.reset(SplitOnce(polyline, p));
    } else {
        const int pieces = static_cast<int>(p);
        group.reset(SplitOnce(polyline, 1.0 / pieces));
        if (!group || group->m_members.GetCount() != 2) return nullptr;
        // Cuts the remaining tail again with a growing fraction so that the pieces come out equal.
        // For four pieces the cuts take 1/4 of the whole, 1/3 of the remaining 3/4 and 1/2 of the
        // remaining 2/4.
        for (int k = pieces - 1; k >= 2; --k) {
            auto* tail = dynamic_cast<CPolyLine*>(group->m_members.GetTail());
            if (!tail) return nullptr;
            // The tail leaves the group before it is split, since its two parts replace it, and it
            // is deleted at the end of the pass.
            std::unique_ptr<CPolyLine> taken(static_cast<CPolyLine*>(group->m_members.RemoveTail()));
            group->RecalcBounds();
            std::unique_ptr<CGroup> part(SplitOnce(taken.get(), 1.0 / k));
            if (!part || part->m_members.GetCount() != 2) return nullptr;
            while (!part->m_members.IsEmpty()) group->AddObject(part->m_members.RemoveHead());
        }
    }
    const RECT& gb = group ? group->m_header.bounds : r;
    if (!group || group->m_members.GetCount() < 2 || (gb.right - gb.left < 1 && gb.bottom - gb.top < 1)) return nullptr;
    for (POSITION pos = group->m_members.GetHeadPosition(); pos;) {
        RECT m;
        if (!GetObjectRect(group->m_members.GetNext(pos), m) || (m.right - m.left < 1 && m.bottom - m.top < 1))
            return nullptr;
    }
    group->SetColor(polyline->m_style.colour, polyline->m_style.paletteIndex);
    return group.release();
}

// ---- input steps of the polyline tool -------------------------------------

int CPolyLine::DrawLastSegment(DrawContext* ctx, BOOL withMark) {
    if (GetNodeCount() < 2) return 0;
    const POSITION tail = m_nodes.GetTailPosition();
    POSITION before = tail;
    m_nodes.GetPrev(before);
    if (withMark) DrawNodeMarks(ctx, tail, tail);
    DrawRange(ctx, before, tail, FALSE);
    return 0;
}

int CPolyLine::DrawClosingPreview(DrawContext* ctx, BOOL withMark) {
    if (!m_bClosingPreview || m_bClosed || GetNodeCount() <= 2) return 0;
    const CurveNode head = m_nodes.GetHead();
    const CurveNode& tail = m_nodes.GetTail();
    // The ends already meet, so there is no closing line to show.
    if (head.x == tail.x && head.y == tail.y) return 0;
    const POSITION lastReal = m_nodes.GetTailPosition();
    // A copy of the head is appended for a moment so that the closing line can be drawn as an
    // ordinary segment. It must go again before returning, or the outline would keep an extra
    // node.
    const POSITION copy = m_nodes.AddTail(head);
    m_bClosingPreview = 0;
    if (withMark) DrawNodeMarks(ctx, copy, copy);
    DrawRange(ctx, lastReal, copy, FALSE);
    m_nodes.RemoveAt(copy);
    m_bClosingPreview = 1;
    return 0;
}

// The first call only sets the armed flag; later calls remove nodes. An answer of 1 means that
// nothing more can be removed.
int CPolyLine::RemoveLastInputNode(DrawContext* ctx, BOOL* armed) {
    const int count = GetNodeCount();
    const BOOL isArmed = armed ? *armed : FALSE;
    if (count <= 1 || (count == 2 && isArmed)) return 1;
    if (!isArmed) {
        if (armed) *armed = TRUE;
        return 0;
    }
    // The node before the tail goes and the tail stays: a b c becomes a c.
    POSITION before = m_nodes.GetTailPosition();
    m_nodes.GetPrev(before);
    POSITION first = nullptr, last = nullptr;
    if (!GetSegmentRange(before, &first, &last)) return 1;
    // Drawn while the node is still in the list, because XOR drawing erases the old segments only
    // along their old course.
    DrawRange(ctx, first, last, FALSE);
    DrawNodeMarks(ctx, first, last);
    m_nodes.RemoveAt(before);
    if (GetNodeCount() > 1) {
        DrawNodeMarks(ctx, m_nodes.GetTailPosition(), m_nodes.GetTailPosition());
        DrawLastSegment(ctx, FALSE);
    }
    return 0;
}

DesignStatistics* CPolyLine::CountStatistics(DesignStatistics* stats) const {
    if (stats) stats->AddOutline(stats->nPolyLines, GetNodeCount());
    return stats;
}
