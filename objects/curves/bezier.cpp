/*
 * Draws, edits and closes an outline kept as one list of nodes, in which a node's kind alone tells
 * a corner from a cubic control. Range drawing goes to the base class, which comes back to the
 * virtual stroke here; the stroke maps the nodes to window points and reads kinds ahead to find
 * whole cubic pieces. During input, nodes are appended by index, the preview redraws the segment
 * at the tail, and stepping back takes out the node before it. That shifts the tail's index, so
 * the kinds are normalised before the next redraw.
 */
#include "objects/curves/bezier.h"

#include <vector>

#include "document/designinfo.h"
#include "foundation/recordio.h"
#include "foundation/viewmapping.h"
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"

IMPLEMENT_SERIAL(CTBezier, CCurve, 0)

namespace {
// The node pattern: a corner every third node, cubic controls between.
constexpr int kSegmentStep = 3;
// Points of one cubic piece after its start.
constexpr int kPiecePoints = 3;

// A node copied out of the list, already in window coordinates. The stroke looks up to three nodes
// ahead, which a vector allows by index and the linked list does not.
struct WindowPoint {
    POINT p;
    BYTE kind;
};
}  // namespace

CTBezier::CTBezier() { m_header.type = kTypeCode; }

CTBezier::CTBezier(const CCurve* styleSource) : CTBezier() { CopyStyleFrom(styleSource); }

// The caller owns the returned object. Copy construction is deleted, so a new object is filled
// through CopyFrom.
CTBezier* CTBezier::Clone() const {
    auto* copy = new CTBezier;
    copy->CopyFrom(this);
    return copy;
}

int CTBezier::DrawAll(DrawContext* ctx) {
    if (m_nodes.IsEmpty()) return 0;
    return DrawBezierRange(ctx, m_nodes.GetHeadPosition(), m_nodes.GetTailPosition());
}

int CTBezier::DrawBezierRange(DrawContext* ctx, POSITION first, POSITION last) {
    // The base range drawing without tracking strokes through DrawRubberBand
    // inside the pen guard and draws repeat copies through an offset.
    CCurve::DrawRange(ctx, first, last, FALSE);
    return 1;
}

// Does nothing without a device context, nodes or a start position. If last is not met on the way
// from first, the range runs to the tail.
void CTBezier::DrawRubberBand(DrawContext* ctx, POSITION first, POSITION last) {
    if (!ctx || !ctx->pDC || m_nodes.IsEmpty() || !first) return;
    std::vector<WindowPoint> pts;
    for (POSITION pos = first; pos;) {
        const POSITION here = pos;
        const CurveNode& n = m_nodes.GetNext(pos);
        // The offset is added before the mapping, so it counts in document units and scales with
        // the view.
        POINT w{n.x + m_drawOffset.x, n.y + m_drawOffset.y};
        MapDocToClientEx(w, ctx->bMapWithScroll != 0, ctx->mapping);
        pts.push_back(WindowPoint{w, n.code});
        if (here == last) break;
    }
    const int count = static_cast<int>(pts.size());
    if (count <= 1) return;
    CDC* dc = ctx->pDC;
    dc->MoveTo(pts[0].p.x, pts[0].p.y);
    // j is the node where the pen stands. Kinds corner, control, control, corner, corner give one
    // cubic from node 0 to 3, then a line from 3 to 4.
    for (int j = 0; j < count - 1;) {
        const WindowPoint& next = pts[static_cast<size_t>(j + 1)];
        if (next.kind == kNodeCorner) {
            dc->LineTo(next.p.x, next.p.y);
            ++j;
            continue;
        }
        // The bound on j must come before the kinds are read: it keeps j + 3 inside pts. With four
        // points, only j = 0 can start a piece.
        if (next.kind == kNodeCubicControl && j < count - kPiecePoints &&
            pts[static_cast<size_t>(j + 2)].kind == kNodeCubicControl &&
            pts[static_cast<size_t>(j + 3)].kind == kNodeCorner) {
            const POINT piece[kPiecePoints] = {next.p, pts[static_cast<size_t>(j + 2)].p,
                                               pts[static_cast<size_t>(j + 3)].p};
            dc->PolyBezierTo(piece, kPiecePoints);
            j += kPiecePoints;
            continue;
        }
        // An incomplete or foreign run: go on from the next corner node.
        int k = j + 1;
        while (k < count && pts[static_cast<size_t>(k)].kind != kNodeCorner) ++k;
        // With no corner left the rest is not stroked, so a trailing corner, control, control
        // stays undrawn until its end corner exists.
        if (k >= count) return;
        dc->MoveTo(pts[static_cast<size_t>(k)].p.x, pts[static_cast<size_t>(k)].p.y);
        j = k;
    }
}

// Strokes the tail segment only when this call closes the curve; one already closed just reports
// its bounds. The flag is read again after Close, so a curve that stays open is not drawn.
RECT CTBezier::CloseAndRedraw(RECT* outBounds, DrawContext* ctx) {
    if (!m_bClosed) {
        Close(nullptr);
        POSITION f = nullptr, l = nullptr;
        if (m_bClosed && GetSegmentRange(m_nodes.GetTailPosition(), &f, &l)) DrawBezierRange(ctx, f, l);
    }
    if (outBounds) *outBounds = m_header.bounds;
    return m_header.bounds;
}

void CTBezier::DrawClosingSegments(DrawContext* ctx) {
    if (!m_bClosed || m_nodes.GetCount() <= 2) return;
    POSITION f = nullptr, l = nullptr;
    if (GetSegmentRange(m_nodes.GetHeadPosition(), &f, &l)) DrawBezierRange(ctx, f, l);
    if (GetSegmentRange(m_nodes.GetTailPosition(), &f, &l)) DrawBezierRange(ctx, f, l);
}

// Walks from node to the next corner or the tail. count includes both ends: a corner followed by
// two controls and a corner gives 4, and the result is the kind of the last control passed. For an
// empty list, a null node or the tail, count is 0 and end is left unwritten.
int CTBezier::GetNodeNeighbours(POSITION node, POSITION* end, int* count) {
    if (count) *count = 0;
    const POSITION tail = m_nodes.GetTailPosition();
    if (m_nodes.IsEmpty() || !node || node == tail) return kNoSegment;
    POSITION cur = m_nodes.NextOf(node);
    if (count) *count = 2;
    if (end) *end = cur;
    if (cur == tail) return m_nodes.GetAt(cur).code;
    int kind = 0;
    while (m_nodes.GetAt(cur).code != kNodeCorner) {
        kind = m_nodes.GetAt(cur).code;
        if (count) ++*count;
        cur = m_nodes.NextOf(cur);
        if (end) *end = cur;
        if (cur == tail) break;
    }
    return kind;
}

void CTBezier::RedrawTracking(DrawContext* ctx, POSITION first, POSITION last, BOOL outline, BOOL marks,
                              BOOL track) {
    if (outline) DrawBezierRange(ctx, first, last);
    if (marks) DrawNodeMarks(ctx, first, last);
    if (track) DrawTrackLine(ctx, first, last);
}

// The kind comes from the index, not from the caller: nodes 0 and 3 become corners, 1 and 2
// controls. The pointer refers into the list and is valid only while that node stays there.
CurveNode* CTBezier::AppendNode(int x, int y, int, int) {
    const INT_PTR c = m_nodes.GetCount();
    const BYTE kind = c % kSegmentStep == 0 ? kNodeCorner : kNodeCubicControl;
    return &m_nodes.GetAt(m_nodes.AddTail(CurveNode(x, y, kind, 0)));
}

CurveNode* CTBezier::UpdateLastNode(int x, int y, int kind, int flags) {
    return SetLastNode(x, y, kind, flags, FALSE);
}

// The count test leaves out the starting corner, which ends no segment.
int CTBezier::IsLastNodeCorner() { return m_nodes.GetCount() > kSegmentStep && m_nodes.GetTail().code == kNodeCorner; }

// The tail is dropped first, whatever its kind, and only then are the segments counted. Seven
// nodes become six, and two more go to leave the four of one whole segment.
void CTBezier::EndInput(DrawContext* ctx) {
    if (m_nodes.IsEmpty()) return;
    m_nodes.RemoveTail();
    DropIncompleteSegment(ctx);
}

void CTBezier::DropIncompleteSegment(DrawContext* ctx) {
    const INT_PTR n = m_nodes.GetCount();
    if (n >= 1 && n <= kSegmentStep) {
        if (ctx) DrawAllNodeMarks(ctx);
        m_nodes.RemoveAll();
        return;
    }
    if (n <= kSegmentStep + 1) return;
    // Whole segments take 3k + 1 nodes, so the remainder is the surplus: five nodes lose one, six
    // lose two, seven none.
    for (INT_PTR k = (n - 1) % kSegmentStep; k > 0; --k) {
        if (ctx) {
            const POSITION tail = m_nodes.GetTailPosition();
            // The mark is drawn before the removal, while the position still exists; drawing it a
            // second time in XOR mode erases it.
            m_nodes.GetAt(tail).DrawNodeMarkXor(*ctx, GetNodeMarkStyleAt(tail) == 0);
        }
        m_nodes.RemoveTail();
    }
}

int CTBezier::UpdateInputPreview(DrawContext* ctx, BOOL outline, BOOL marks, BOOL track) {
    if (m_nodes.GetCount() <= 1) return 0;
    POSITION first = nullptr, last = nullptr;
    if (!GetSegmentRange(m_nodes.GetTailPosition(), &first, &last)) return 0;
    if (marks) DrawNodeMarks(ctx, last, last);
    if (outline) DrawBezierRange(ctx, first, last);
    if (track) DrawTrackLine(ctx, first, last);
    return 0;
}

// While the flag is 0 or the pointer null, a call removes nothing: it draws the track line if the
// tail is a corner and sets the flag. Once the flag is set, the node before the tail is taken out
// and the tail itself stays.
int CTBezier::StepBackInput(DrawContext* ctx, int* trackShown) {
    const INT_PTR n = m_nodes.GetCount();
    const bool shown = trackShown && *trackShown;
    if (n <= 1 || (n == 2 && shown)) return 1;
    POSITION first = nullptr, last = nullptr;
    if (!shown) {
        if (!GetSegmentRange(m_nodes.GetTailPosition(), &first, &last)) return 1;
        if (IsLastNodeCorner()) DrawTrackLine(ctx, first, last);
        if (trackShown) *trackShown = 1;
        return 0;
    }
    const POSITION p = m_nodes.PrevOf(m_nodes.GetTailPosition());
    if (!GetSegmentRange(m_nodes.GetTailPosition(), &first, &last)) return 1;
    if (IsLastNodeCorner()) {
        RedrawTracking(ctx, first, last, TRUE, TRUE, TRUE);
        // The removed node may have started the range.
        if (first == p) first = m_nodes.PrevOf(p);
        // p is invalid after this, which is why first had to step back beforehand.
        m_nodes.RemoveAt(p);
        // The tail moves one index down: in a four-node curve from 3 to 2, where the pattern has a
        // control.
        m_nodes.GetTail().code = kNodeCubicControl;
        NormalizeNodeKinds();
        RedrawTracking(ctx, first, last, FALSE, TRUE, TRUE);
        return 0;
    }
    const int trailing = CountTrailingCurveNodes();
    if (trailing == kSegmentStep) {
        RedrawTracking(ctx, first, last, FALSE, TRUE, TRUE);
        if (first == p) first = m_nodes.PrevOf(p);
        m_nodes.RemoveAt(p);
        NormalizeNodeKinds();
        RedrawTracking(ctx, first, last, FALSE, TRUE, TRUE);
        return 0;
    }
    if (trailing == 2) {
        POSITION first2 = nullptr, last2 = nullptr;
        if (!GetSegmentRange(p, &first2, &last2)) return 0;
        // Both redraws use p and the range found from it, so they must come before the removal.
        RedrawTracking(ctx, first2, p, TRUE, FALSE, FALSE);
        RedrawTracking(ctx, p, last2, FALSE, TRUE, TRUE);
        m_nodes.RemoveAt(p);
        NormalizeNodeKinds();
        // The preview looks up its range again from the tail, so no position taken before the
        // removal is reused.
        UpdateInputPreview(ctx, TRUE, TRUE, TRUE);
    }
    return 0;
}

void CTBezier::FinishInput() {
    SetNodeEditMode(FALSE);
    if (!m_nodes.IsEmpty()) RecalcBoundsFromNodes(TRUE);
}

DesignStatistics* CTBezier::CountStats(DesignStatistics* stats) const {
    if (stats) stats->AddOutline(stats->nBeziers, GetNodeCount());
    return stats;
}

void CTBezier::InitParametric(int type) {
    DrawObjectHeader::Init(&m_header);
    // Set after the header's Init, so that Init cannot overwrite it.
    m_header.type = type;
    ObjectStyle::Init(&m_style);
    m_bSelected = 0;
    m_bNodeEditing = 0;
}

void CTBezier::SerializeRect(RecordIO& io, RECT& rect) {
    io.Raw(sizeof(RECT), [&rect](RecordBlock& b) {
        // LONG is 32 bits wide on Windows but a distinct type from int, hence the casts; the four
        // offsets fill the 16 bytes exactly.
        b.Int(0, reinterpret_cast<int&>(rect.left));
        b.Int(4, reinterpret_cast<int&>(rect.top));
        b.Int(8, reinterpret_cast<int&>(rect.right));
        b.Int(12, reinterpret_cast<int&>(rect.bottom));
    });
}
