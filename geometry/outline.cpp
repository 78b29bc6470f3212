/*
 * Cuts curve-node outlines into pieces and works out bounding rectangles for them. The code of the
 * node after a piece's start decides its kind, and a piece's end node is also the start of the
 * next, so a walker is called again with the end it returned. NormalizeOutlineNodes cleans an
 * outline with the array walker, while NodeListBounds uses the list walker and joins the boxes of
 * the pieces. The curve helpers treat x and y apart and look for the extreme on one axis at a
 * time. Boxes are built in document coordinates and mapped afterwards.
 */
#include "geometry/outline.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include "foundation/memarena.h"
#include "foundation/units.h"
#include "foundation/viewmapping.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "stitch/needlepoint.h"

namespace {

bool IsKind(BYTE k, int a, int b) { return k == a || k == b; }

}  // namespace

// Reads the kind from the node after s and reports through end where the walk goes on. As long as
// s is before the last node, end lies past s even for a malformed piece, so a caller that moves s
// to end makes progress.
int NextOutlinePiece(const CurveNode* nodes, int count, int s, int& end) {
    const int last = count - 1;
    auto k = [&](int i) { return nodes[i].code; };
    if (s >= last) {
        end = last;
        return kPieceEnd;
    }
    end = s + 1;
    switch (k(s + 1)) {
    case 0:
        return kPieceLine;
    case 1: {
        // A smooth run needs at least two nodes after s and has to reach a node of code 0. Codes
        // 0, 1, 1, 0 from s = 0 move b from 2 to 3 and give a spline that ends at 3. Codes 0, 1, 1
        // stop at the last node, still with code 1, and give kPieceEnd.
        if (s + 1 >= last || !IsKind(k(s + 2), 0, 1)) return kPieceEnd;
        int b = s + 2;
        while (b < last && k(b) != 0) {
            if (k(b) != 1) {
                end = b;
                return kPieceSpline;
            }
            if (!IsKind(k(b + 1), 0, 1)) {
                end = b;
                return kPieceEnd;
            }
            ++b;
        }
        end = b;
        return k(b) == 0 ? kPieceSpline : kPieceEnd;
    }
    case 2:
        // The middle node of an arc has to be followed by a node of code 0. If it is not, end
        // stays at s + 1 and the walk resumes from the middle node.
        if (s + 1 >= last || k(s + 2) != 0) return kPieceEnd;
        end = s + 2;
        return kPieceArc;
    case 3: {
        if (s + 1 >= last || !IsKind(k(s + 2), 0, 3)) return kPieceEnd;
        int b = s + 2;
        while (b < last && k(b) != 0) {
            if (k(b) != 3 || !IsKind(k(b + 1), 0, 3)) {
                end = b;
                return kPieceEnd;
            }
            ++b;
        }
        end = b;
        return k(b) == 3 ? kPieceQuadChain : kPieceEnd;
    }
    case 4:
        if (s + 1 >= count - 2 || (k(s + 2) != 4 && k(s + 3) != 0)) return kPieceEnd;
        end = s + 3;
        return kPieceCubic;
    default:
        return kPieceEnd;
    }
}

void NormalizeOutlineNodes(CurveNode*& nodes, int& count) {
    if (!nodes || count < 2) return;
    auto same = [](const CurveNode& a, const CurveNode& b) { return a.x == b.x && a.y == b.y; };
    while (count > 1 && same(nodes[count - 1], nodes[count - 2])) --count;
    // Repeats at the front are skipped by moving the caller's pointer, so no node is copied. An
    // outline of equal points has already shrunk to one node in the loop above.
    while (count > 1 && same(nodes[0], nodes[1])) {
        ++nodes;
        --count;
    }
    if (count == 1) {
        nodes[0].code = 0;
        return;
    }
    // A spline or arc needs a node of code 0 to close it, so both ends get that code before the
    // walk starts. A curve code left on the last node would make the piece before it malformed.
    nodes[0].code = 0;
    nodes[count - 1].code = 0;
    int h = 0;
    while (h < count - 1) {
        int e = h;
        int kind = NextOutlinePiece(nodes, count, h, e);
        // The codes change while the walk is under way, and the next piece is read with the new
        // ones. With codes 0, 2, 2, 0 the first call fails with e = 1 and clears nodes 0 and 1;
        // the walk then takes nodes 1 to 3 as an arc.
        if (kind == kPieceEnd)
            for (int i = h; i <= e; ++i) nodes[i].code = 0;
        if (e <= h) break;  // the walk always advances; this only guards it
        h = e;
    }
}

// Less strict than NextOutlinePiece: it does not check that the codes of a run agree, and the last
// non-zero code passed gives the kind. nodeCount includes both end nodes, and a caller has to
// check it before indexing the nodes of an arc or a cubic.
int NextCurvePiece(const CurveNodeList& list, POSITION p, POSITION& end, int& nodeCount) {
    nodeCount = 0;
    end = nullptr;
    if (list.IsEmpty() || !p || p == list.GetTailPosition()) return kPieceEnd;
    POSITION e = p;
    list.GetNext(e);
    nodeCount = 2;
    end = e;
    // With the second node at the tail there is nothing to extend. Its code is returned as it
    // stands, so kind 2 can come with a nodeCount of 2.
    if (e == list.GetTailPosition()) return list.GetAt(e).code;
    int kind = 0;
    for (;;) {
        BYTE k = list.GetAt(e).code;
        if (k == 0) break;
        POSITION next = e;
        list.GetNext(next);
        if (!next) break;
        kind = k;
        e = next;
        ++nodeCount;
        // An arc takes one node after its middle and stops there; the other curves run on to a
        // node of code 0 or to the tail.
        if (kind == 2) break;
    }
    end = e;
    return kind;
}

// The points are allocated one by one but read as one array from first, so nothing else may
// allocate at the arena's low side during the loop. A null q matches no node and the copy runs to
// the tail; a null p gives count 0.
EnginePoint* NodeListToEnginePoints(const CurveNodeList& list, POSITION p, POSITION q, CMemArena& arena,
                                    int keep, const ViewMapping* mapping, int withScroll, int& count) {
    count = 0;
    auto* first = static_cast<EnginePoint*>(arena.GetTop());
    POSITION pos = p;
    while (pos) {
        POSITION here = pos;
        const CurveNode& node = list.GetNext(pos);
        auto* ep = static_cast<EnginePoint*>(arena.Alloc(1, sizeof(EnginePoint)));
        POINT pt{node.x, node.y};
        if (mapping) {
            if (withScroll)
                MapDocToClient(pt, *mapping);
            else
                MapDocToClientNoScroll(pt, *mapping);
        }
        *ep = EnginePoint(pt.x, pt.y, node.code, BYTE(0));
        ++count;
        if (here == q) break;
    }
    // The block lies on the low top at this point, which lets it move to the temporary area as a
    // whole. With no points there is nothing to move, and first is returned whatever keep says.
    if (keep == 0 && count > 0)
        return static_cast<EnginePoint*>(arena.MoveToTemp(first, std::size_t(count) * sizeof(EnginePoint)));
    return first;
}

void LineBounds(int x1, int y1, int x2, int y2, RECT& out) {
    out.left = std::min(x1, x2);
    out.top = std::min(y1, y2);
    out.right = std::max(x1, x2);
    out.bottom = std::max(y1, y2);
}

// Starts from the box of the two ends and widens it by the circle's extremes that the arc passes.
// On a result of 0 out still holds the box of the ends, so a caller can use it either way.
int Arc3Bounds(const POINT& a, const POINT& m, const POINT& b, RECT& out) {
    LineBounds(a.x, a.y, b.x, b.y, out);
    DPoint c;
    double r = 0;
    if (!ArcCentre3(DPoint{double(a.x), double(a.y)}, DPoint{double(m.x), double(m.y)},
                    DPoint{double(b.x), double(b.y)}, c, r))
        return 0;
    auto angle = [&](const POINT& p) {
        double v = AngleOfVectorD(p.x - c.x, p.y - c.y, 1);
        NormalizeAngle(v);
        return v;
    };
    double aA = angle(a), aM = angle(m), aB = angle(b);
    if (aA == aM) return 0;
    int d = CompareAngleToArc(aA, aM, aB);
    // The y difference is turned round so that quadrants 1 and 2 lie above the centre on a grid
    // whose y grows downward.
    int qA = VectorQuadrantD(a.x - c.x, c.y - a.y);
    int qB = VectorQuadrantD(b.x - c.x, c.y - b.y);
    const int top = RoundToNearest(c.y - r), left = RoundToNearest(c.x - r);
    const int bottom = RoundToNearest(c.y + r), right = RoundToNearest(c.x + r);
    if (qA < 1 || qB < 1) return 1;  // an end on the centre: no axis is crossed
    if (qA == qB) {
        // Both ends in one quadrant leave two cases. With d = 1 and angles from 10 to 80 degrees
        // the arc stays inside the quadrant, and the box of the ends is enough. From 80 to 10
        // degrees it goes round through the other three quadrants and needs the box of the full
        // circle.
        if ((d == 1 && aA <= aB) || (d == 0 && aA >= aB)) return 1;
        out.left = left;
        out.top = top;
        out.right = right;
        out.bottom = bottom;
        return 1;
    }
    // Walk the quadrants from A to B; each boundary passed adds the circle's
    // extreme in that direction: 1|2 up, 2|3 left, 3|4 down, 4|1 right.
    int q = qA;
    // From quadrant 1 to 3 with d = 1 this extends top and then left; in the other direction it
    // passes boundaries 4 and 3 and extends right and then bottom. The guard ends the loop after
    // four steps at the latest.
    for (int guard = 0; q != qB && guard < 4; ++guard) {
        int boundary;  // the quadrant whose upper boundary is crossed
        int next;
        if (d == 1) {
            boundary = q;
            next = q % 4 + 1;
        } else {
            next = (q + 2) % 4 + 1;  // q − 1, wrapping 1 to 4
            boundary = next;
        }
        switch (boundary) {
        case 1: out.top = std::min<LONG>(out.top, top); break;
        case 2: out.left = std::min<LONG>(out.left, left); break;
        case 3: out.bottom = std::max<LONG>(out.bottom, bottom); break;
        case 4: out.right = std::max<LONG>(out.right, right); break;
        }
        q = next;
    }
    return 1;
}

namespace {

// Treats the curve as p0 + g·t + e·t² with its turning point at t = −g / 2e. With e = 0 there is
// none, and outside 0 … 1 it is not on the piece, so the ends give the range. For p0 = 0, c = 10,
// p2 = 0, e is −20 and g is 20; the curve peaks at t = 0.5 with the value 5, which becomes hi.
void QuadAxisRange(int p0, int c, int p2, LONG& lo, LONG& hi) {
    lo = std::min(p0, p2);
    hi = std::max(p0, p2);
    double e = double(p0) + p2 - 2.0 * c;
    if (e == 0) return;
    double tStar = 2.0 * (double(c) - p0) / (-2.0 * e);
    if (tStar < 0.0 || tStar > 1.0) return;
    double g = 2.0 * (double(c) - p0);
    // The value at the turning point is p0 − g² / 4e, cut toward zero. A negative e means a peak
    // and a positive one a valley, so a single bound changes.
    int v = static_cast<int>(std::trunc((4.0 * p0 * e - g * g) / (4.0 * e)));
    if (e < 0)
        hi = v;
    else
        lo = v;
}

// Turns the control values into the power form k3·t³ + k2·t² + k1·t + p0. The search evaluates
// points inside the interval and not its ends, so p0 and p3 are merged in afterwards.
void CubicAxisRange(int p0, int q1, int q2, int p3, LONG& lo, LONG& hi) {
    int k3 = 3 * (q1 - q2) + p3 - p0;
    int k2 = 3 * (q2 + p0 - 2 * q1);
    int k1 = 3 * q1 - 3 * p0;
    int mn, mx;
    CubicRangeOnUnit(k3, k2, k1, p0, mn, mx);
    lo = std::min({mn, p0, p3});
    hi = std::max({mx, p0, p3});
}

void Normalize(RECT& r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
}

}  // namespace

void QuadBezierBounds(int x0, int y0, int xc, int yc, int x2, int y2, RECT& out) {
    QuadAxisRange(x0, xc, x2, out.left, out.right);
    QuadAxisRange(y0, yc, y2, out.top, out.bottom);
    Normalize(out);
}

void QuadBezierBounds(const POINT& p0, const POINT& c, const POINT& p2, RECT& out) {
    QuadBezierBounds(p0.x, p0.y, c.x, c.y, p2.x, p2.y, out);
}

void CubicBezierBounds(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, RECT& out) {
    CubicAxisRange(x0, x1, x2, x3, out.left, out.right);
    CubicAxisRange(y0, y1, y2, y3, out.top, out.bottom);
    Normalize(out);
}

void CubicBezierBounds(const POINT& p0, const POINT& c1, const POINT& c2, const POINT& p3, RECT& out) {
    CubicBezierBounds(p0.x, p0.y, c1.x, c1.y, c2.x, c2.y, p3.x, p3.y, out);
}

void CubicRangeOnUnit(int k3, int k2, int k1, int k0, int& minValue, int& maxValue) {
    auto f = [&](double t) { return ((double(k3) * t + k2) * t + k1) * t + k0; };
    auto search = [&](bool forMax) {
        double lo = 0.0, hi = 1.0;
        while (hi - lo > 0.1) {
            double w = hi - lo;
            double x1 = lo + 0.382 * w, x2 = lo + 0.618 * w;
            bool keepUpper = forMax ? f(x1) <= f(x2) : f(x2) <= f(x1);
            if (keepUpper)
                lo = x1;
            else
                hi = x2;
        }
        // The result is an estimate taken at the middle of the last interval. For the ramp 100·t
        // the search for the maximum ends near t = 0.955 and returns 95, not 100, which is why
        // callers have to add the end values.
        return static_cast<int>(std::trunc(f((lo + hi) / 2.0)));
    };
    minValue = search(false);
    maxValue = search(true);
}

void FourPointBounds(RECT& out, const POINT& a, const POINT& b, const POINT& c, const POINT& d) {
    out.left = std::min({a.x, b.x, c.x, d.x});
    out.right = std::max({a.x, b.x, c.x, d.x});
    out.top = std::min({a.y, b.y, c.y, d.y});
    out.bottom = std::max({a.y, b.y, c.y, d.y});
}

namespace {

// A null mapping leaves the box in document coordinates. The edges are sorted after the mapping,
// so left ≤ right and top ≤ bottom hold even if it turns an axis over.
void MapBox(RECT& r, const ViewMapping* mapping, int withScroll) {
    if (mapping) {
        if (withScroll)
            MapDocToClientRect(r, *mapping);
        else
            MapDocToClientRectNoScroll(r, *mapping);
    }
    Normalize(r);
}

POINT NodePoint(const CurveNode& n) { return POINT{n.x, n.y}; }

}  // namespace

void NodeListBounds(const CurveNodeList& list, const ViewMapping* mapping, int withScroll, RECT& out) {
    out = RECT{0, 0, 0, 0};
    if (list.IsEmpty()) return;
    const CurveNode& first = list.GetHead();
    out = RECT{first.x, first.y, first.x, first.y};
    if (list.GetCount() == 1) return;

    POSITION p = list.GetHeadPosition();
    // Setting p to the end node of a piece carries the walk on, since that node starts the next
    // one. At the tail NextCurvePiece returns kPieceEnd, and the loop ends.
    while (p) {
        POSITION e = nullptr;
        int n = 0;
        int kind = NextCurvePiece(list, p, e, n);
        if (kind == kPieceEnd || !e) break;
        std::vector<POINT> pts;
        for (POSITION it = p;;) {
            POSITION here = it;
            pts.push_back(NodePoint(list.GetNext(it)));
            if (here == e || !it) break;
        }
        RECT box;
        if (kind == kPieceArc && n == 3) {
            // The result can be ignored because Arc3Bounds fills the box with the two ends even
            // when it returns 0.
            Arc3Bounds(pts[0], pts[1], pts[2], box);
            UnionBoundsRect(out, box);
        } else if (kind == kPieceQuadChain && n >= 3) {
            POINT start = pts[0];
            // Two neighbouring controls have an implied curve point halfway between them, so n
            // nodes make n − 2 quadratic pieces. With n = 4 the first runs from node 0 to the
            // midpoint of nodes 1 and 2, and the second from there to node 3.
            for (int i = 1; i <= n - 2; ++i) {
                POINT c = pts[i];
                POINT stop = i + 1 <= n - 2 ? POINT{(c.x + pts[i + 1].x) / 2, (c.y + pts[i + 1].y) / 2}
                                            : pts[n - 1];
                QuadBezierBounds(start, c, stop, box);
                UnionBoundsRect(out, box);
                start = stop;
            }
        } else if (kind == kPieceCubic && n >= 4) {
            CubicBezierBounds(pts[0], pts[1], pts[2], pts[3], box);
            UnionBoundsRect(out, box);
        } else {
            // Lines, smooth runs and pieces with too few nodes add their nodes. For a smooth run
            // this gives the box of the knots, not of the curve drawn through them.
            for (size_t i = 1; i < pts.size(); ++i) ExtendRectByPoint(out, pts[i].x, pts[i].y);
        }
        p = e;
    }
    MapBox(out, mapping, withScroll);
}

void NeedlePointListBounds(const CList<NeedlePoint, const NeedlePoint&>& list, RECT& out) {
    out = {0, 0, 0, 0};
    bool any = false;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        const NeedlePoint& p = list.GetNext(pos);
        if (p.IsIgnored() || !p.IsStitchOrJump()) continue;
        // The first counted point sets the box. Without this step the zero rectangle would pull
        // the origin into the result.
        if (!any) {
            out = {p.x, p.y, p.x, p.y};
            any = true;
            continue;
        }
        out.left = std::min<LONG>(out.left, p.x);
        out.top = std::min<LONG>(out.top, p.y);
        out.right = std::max<LONG>(out.right, p.x);
        out.bottom = std::max<LONG>(out.bottom, p.y);
    }
}

void PointArrayBounds(const POINT* points, int n, const ViewMapping* mapping, int withScroll, RECT& out) {
    out = RECT{0, 0, 0, 0};
    if (!points || n <= 0) return;
    out = RECT{points[0].x, points[0].y, points[0].x, points[0].y};
    for (int i = 1; i < n; ++i) ExtendRectByPoint(out, points[i].x, points[i].y);
    MapBox(out, mapping, withScroll);
}
