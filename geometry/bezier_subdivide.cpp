#include "geometry/bezier_subdivide.h"

#include <cmath>

namespace {

// Each pass halves every segment that is still too far from its chord, which
// cuts its inner distances about fourfold; after this many passes the pieces
// are far below one design unit, so further passes only waste memory (a
// non-finite tolerance or coordinate would otherwise never settle).
constexpr int kMaxRefinePasses = 40;

BezierPoint Mid(const BezierPoint& a, const BezierPoint& b) {
    return BezierPoint{(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, 0, 0};
}

// The four points of the segment that starts at pos; false when the list
// ends first. last receives the position of the segment's end point.
bool ReadSegment(const BezierPointList& list, POSITION pos, BezierPoint seg[4], POSITION pts[4]) {
    for (int i = 0; i < 4; ++i) {
        if (!pos) return false;
        pts[i] = pos;
        seg[i] = list.GetNext(pos);
    }
    return true;
}

}  // namespace

int SameBezierPoint(const BezierPoint& p, const BezierPoint& q) {
    return p.x == q.x && p.y == q.y && p.tag == q.tag ? 1 : 0;
}

double PointToChordDistance(const BezierPoint& a, const BezierPoint& b, const BezierPoint& p) {
    double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len == 0.0) return std::hypot(p.x - a.x, p.y - a.y);
    return std::fabs((a.x - p.x) * (b.y - p.y) - (b.x - p.x) * (a.y - p.y)) / len;
}

CBezierSubdivider::CBezierSubdivider(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3,
                                     double tolerance)
    : m_dTolerance(tolerance) {
    m_listChain.AddTail(BezierPoint{double(x0), double(y0), 0, 0});
    m_listChain.AddTail(BezierPoint{double(x1), double(y1), 0, 0});
    m_listChain.AddTail(BezierPoint{double(x2), double(y2), 0, 0});
    m_listChain.AddTail(BezierPoint{double(x3), double(y3), 0, 0});
}

CBezierSubdivider::~CBezierSubdivider() {
    m_listChain.RemoveAll();
    m_listWork.RemoveAll();
}

int CBezierSubdivider::IsSegmentFlat(const BezierPoint seg[4]) const {
    // Written as "not above" so that a tolerance that is not a number counts
    // every segment as flat instead of refining for ever.
    if (PointToChordDistance(seg[0], seg[3], seg[1]) > m_dTolerance) return 0;
    if (PointToChordDistance(seg[0], seg[3], seg[2]) > m_dTolerance) return 0;
    return 1;
}

int CBezierSubdivider::AllSegmentsFlat() const {
    INT_PTR n = m_listWork.GetCount();
    if (n < 4 || (n - 1) % 3 != 0) return 0;
    POSITION pos = m_listWork.GetHeadPosition();
    BezierPoint seg[4];
    POSITION pts[4];
    while (ReadSegment(m_listWork, pos, seg, pts)) {
        if (!IsSegmentFlat(seg)) return 0;
        pos = pts[3];
        POSITION probe = pos;
        m_listWork.GetNext(probe);
        if (!probe) break;
    }
    return 1;
}

void CBezierSubdivider::SplitSegment(const BezierPoint seg[4], POSITION after) {
    BezierPoint l1 = Mid(seg[0], seg[1]);
    BezierPoint h = Mid(seg[1], seg[2]);
    BezierPoint r2 = Mid(seg[2], seg[3]);
    BezierPoint l2 = Mid(l1, h);
    BezierPoint r1 = Mid(h, r2);
    BezierPoint m = Mid(l2, r1);
    POSITION p = m_listWork.InsertAfter(after, l1);
    p = m_listWork.InsertAfter(p, l2);
    p = m_listWork.InsertAfter(p, m);
    p = m_listWork.InsertAfter(p, r1);
    m_listWork.InsertAfter(p, r2);
}

void CBezierSubdivider::RefineSegment(const BezierPoint seg[4], POSITION after) {
    m_listWork.RemoveAll();
    POSITION p0 = m_listWork.AddTail(seg[0]);
    m_listWork.AddTail(seg[3]);
    SplitSegment(seg, p0);
    // Segments are followed by position, not by searching for their end
    // point's value: a point of the refinement may repeat an end point
    // (retracted handles, closed loops) without breaking the walk.
    for (int pass = 0; pass < kMaxRefinePasses && !OverLimit() && !AllSegmentsFlat(); ++pass) {
        POSITION pos = m_listWork.GetHeadPosition();
        BezierPoint s[4];
        POSITION pts[4];
        while (ReadSegment(m_listWork, pos, s, pts)) {
            if (!IsSegmentFlat(s)) {
                m_listWork.RemoveAt(pts[1]);
                m_listWork.RemoveAt(pts[2]);
                SplitSegment(s, pts[0]);
            }
            pos = pts[3];
            POSITION probe = pos;
            m_listWork.GetNext(probe);
            if (!probe) break;
        }
    }
    // Everything between the work list's first and last point (the segment's
    // own ends) goes into the chain.
    POSITION pos = m_listWork.GetHeadPosition();
    POSITION tail = m_listWork.GetTailPosition();
    m_listWork.GetNext(pos);
    POSITION at = after;
    while (pos && pos != tail) at = m_listChain.InsertAfter(at, m_listWork.GetNext(pos));
    m_listWork.RemoveAll();
}

int CBezierSubdivider::Subdivide() {
    INT_PTR n = m_listChain.GetCount();
    if (n < 4 || (n - 1) % 3 != 0) return 0;
    POSITION pos = m_listChain.GetHeadPosition();
    BezierPoint seg[4];
    POSITION pts[4];
    while (ReadSegment(m_listChain, pos, seg, pts)) {
        if (!OverLimit() && !IsSegmentFlat(seg)) {
            m_listChain.RemoveAt(pts[1]);
            m_listChain.RemoveAt(pts[2]);
            RefineSegment(seg, pts[0]);
        }
        // The next segment starts at this one's end node, which refinement
        // leaves in place.
        pos = pts[3];
        POSITION probe = pos;
        m_listChain.GetNext(probe);
        if (!probe) break;
    }
    n = m_listChain.GetCount();
    return (n - 1) % 3 == 0 ? 1 : 0;
}
