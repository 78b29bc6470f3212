// Picking the simple shapes: at a point, in a lasso, inside the outline,
// and the hit tests of the line, the point and the circle.
#include <cmath>
#include <memory>

#include "foundation/hittest.h"
#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/shapes/circle.h"
#include "objects/curves/curve.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "objects/shapes/shapecommon.h"
#include "shell/mainframeshared.h"
#include "view/drawcontext.h"

namespace {
constexpr int kOutlineHitMask = 0x200;
// A search mode that asks only whether the point is inside and skips the hit test. Shapes without
// an inside test still go through the hit test.
constexpr int kInsideOnly = 100;
constexpr double kPointBoxFactor = 2.0;
// Has to equal the factor used when the cross line marks are drawn, or the pick boxes and the
// visible marks no longer agree.
constexpr double kCrossMarkScale = 1.5;

// The value -1 has every bit set, the outline bit included, so it needs its own test to mean no
// restriction. Otherwise 0x200 in the mask turns the outline test off.
bool OutlineTestAllowed(int mask) { return mask == -1 || !(mask & kOutlineHitMask); }

// A node hit: kind 1, its index, the node pair, the node as found point.
void StoreNodeHit(HitTestInfo& info, int index, const POINT& node, int x, int y, int pairFirst, int pairSecond) {
    // The stored distance is also the value to beat in the nearest-node modes, so storing a hit
    // narrows the search that follows.
    info.hitKind = 1;
    info.nodeIndex = index;
    HitTolerance& tol = info.tolerance;
    tol.firstIndex = pairFirst;
    tol.secondIndex = pairSecond;
    tol.foundX = node.x;
    tol.foundY = node.y;
    tol.foundDistance = PointToPointDistance(node.x, node.y, x, y);
    tol.foundCode = 255;
}
}  // namespace

// ---- the shared selection family ----------------------------------------------------

namespace shape {

// Returns nonzero for a hit. A hidden shape returns 0 with its selection untouched. In keep mode a
// selected shape answers 1 at once, without looking at the position.
int SelectAtPoint(int& selected, const DrawObjectHeader& header, int x, int y, RECT* out, int mode,
                  PickRequest* request, const ShapeHitTest& hitTest, const std::function<int()>& inside) {
    if (!IsHeaderVisible(&header)) return 0;
    if (mode == kSelectKeep && selected) {
        if (out) *out = header.bounds;
        return 1;
    }
    int result = 0;
    if (request && request->searchMode != 0) {
        RECT r = header.bounds;
        // Growing the bounds lets a click just outside them still reach an outline that runs along
        // their edge. The absolute value keeps a negative distance from shrinking the box. With a
        // distance of 5, bounds from 10 to 20 are tested from 5 to 25, where PtInRect leaves out
        // 25 itself.
        const int grow = std::abs(RoundToNearest(request->hit.tolerance.curvePickDistance));
        InflateRect(&r, grow, grow);
        const POINT p{x, y};
        if (PtInRect(&r, p)) {
            if (inside && request->searchMode == kInsideOnly) {
                result = inside();
            } else {
                int kind = 0;
                const bool hit =
                    hitTest(&kind, request->hasMapping ? &request->mapping : nullptr, &request->hit) >= 0;
                // After a miss the search mode decides: 1 means no hit, 2 and 3 ask the inside
                // test, and the remaining modes accept a closed shape anywhere in its grown
                // bounds. An open shape has no inside test and so ends with 0.
                if (hit) result = 1;
                else if (!inside || request->searchMode == 1) result = 0;
                else if (request->searchMode == 2 || request->searchMode == 3) result = inside();
                else result = 1;
            }
        }
    } else {
        const POINT p{x, y};
        result = PtInRect(&header.bounds, p) ? 1 : 0;
    }
    // Test-only mode leaves before SelectByMode, so neither the selection nor the out rectangle is
    // changed.
    if (mode == kSelectTestOnly) return result;
    return SelectByMode(selected, header.bounds, result, out, mode);
}

int SelectInLasso(int& selected, const DrawObjectHeader& header, const CPolyLine* lasso, const int* flags, RECT* out,
                  int mode, const std::function<bool(CPolyLine&)>& outline) {
    if (!IsHeaderVisible(&header) || !lasso) return 0;
    if (mode == kSelectKeep && selected) {
        if (out) *out = header.bounds;
        return 1;
    }
    int result = 0;
    // The bounds are compared first because building the outline is costly. A shape that fails
    // here or has no outline still goes through SelectByMode, with result 0.
    if (RectsIntersect(lasso->m_header.bounds, header.bounds)) {
        CPolyLine poly;
        if (outline(poly)) result = CPolyLine::IsInsidePolygon(&poly, lasso, flags ? *flags : 0) ? 1 : 0;
    }
    return SelectByMode(selected, header.bounds, result, out, mode);
}

// Takes ownership of the curve and frees it on every path, also when the conversion fails, so
// callers can pass a fresh ConvertToCurve result straight in. A null curve gives false.
bool ClosedOutline(CCurve* curve, CPolyLine& out) {
    std::unique_ptr<CCurve> owned(curve);
    return owned && owned->ToPolyLine(&out) != 0;
}

// Appends to the nodes already in out without clearing them; the callers here pass an empty
// polyline.
void PointsOutline(const POINT* pts, int n, CPolyLine& out) {
    for (int i = 0; i < n; ++i) out.m_nodes.AddTail(CurveNode(pts[i].x, pts[i].y, kNodeCorner, 0));
}

}  // namespace shape

// ---- per class ---------------------------------------------------------------------------

namespace {
// The pick at a point of any shape; closed shapes fall back to their inside.
template <bool Closed, class Shape>
int PickShape(Shape& s, int x, int y, RECT* out, int mode, PickRequest* request) {
    // The mask of -1 leaves the outline test switched on, so a pick can find an edge as well as a
    // node.
    const auto hit = [&](int* kind, const ViewMapping* vm, HitTestInfo* info) {
        return s.HitTest(x, y, kind, vm, info, -1);
    };
    // The branch not taken is dropped at compile time, so a shape without PtInside can use this
    // template too. The nullptr becomes an empty function, which SelectAtPoint reads as an open
    // shape.
    if constexpr (Closed)
        return shape::SelectAtPoint(s.m_bSelected, s.m_header, x, y, out, mode, request, hit,
                                    [&] { return s.PtInside(x, y); });
    else
        return shape::SelectAtPoint(s.m_bSelected, s.m_header, x, y, out, mode, request, hit, nullptr);
}

template <class Shape>
int LassoClosedShape(Shape& s, const CPolyLine* lasso, const int* flags, RECT* out, int mode) {
    return shape::SelectInLasso(s.m_bSelected, s.m_header, lasso, flags, out, mode,
                                [&s](CPolyLine& poly) { return shape::ClosedOutline(s.ConvertToCurve(), poly); });
}

// Builds a curve and a polyline for every call, so it costs far more than a bounds test. If no
// outline can be made, the point counts as outside.
template <class Shape>
int InsideClosedShape(const Shape& s, int x, int y) {
    CPolyLine poly;
    return shape::ClosedOutline(s.ConvertToCurve(), poly) ? poly.PtInPolygon(x, y) : 0;
}
}  // namespace

int CLine::SelectAtPoint(int x, int y, RECT* out, int mode, PickRequest* request) {
    return PickShape<false>(*this, x, y, out, mode, request);
}

int CLine::SelectInLasso(const CPolyLine* lasso, const int* flags, RECT* out, int mode) {
    // A line is tested by its bare points: one point gives an outline of a single node, and with
    // none the callback returns false and nothing is selected.
    return shape::SelectInLasso(m_bSelected, m_header, lasso, flags, out, mode, [this](CPolyLine& poly) {
        shape::PointsOutline(m_pt, m_nCount, poly);
        return m_nCount > 0;
    });
}

int CPOINT::SelectAtPoint(int x, int y, RECT* out, int mode, PickRequest* request) {
    return PickShape<false>(*this, x, y, out, mode, request);
}

int CPOINT::SelectInLasso(const CPolyLine* lasso, const int* flags, RECT* out, int mode) {
    return shape::SelectInLasso(m_bSelected, m_header, lasso, flags, out, mode, [this](CPolyLine& poly) {
        const POINT p{m_x, m_y};
        shape::PointsOutline(&p, m_nCount > 0 ? 1 : 0, poly);
        return m_nCount > 0;
    });
}

int CRectangle::SelectAtPoint(int x, int y, RECT* out, int mode, PickRequest* request) {
    return PickShape<true>(*this, x, y, out, mode, request);
}

int CRectangle::SelectInLasso(const CPolyLine* lasso, const int* flags, RECT* out, int mode) {
    return LassoClosedShape(*this, lasso, flags, out, mode);
}

int CRectangle::PtInside(int x, int y) const { return InsideClosedShape(*this, x, y); }

int CCircle::SelectAtPoint(int x, int y, RECT* out, int mode, PickRequest* request) {
    return PickShape<true>(*this, x, y, out, mode, request);
}

int CCircle::SelectInLasso(const CPolyLine* lasso, const int* flags, RECT* out, int mode) {
    return LassoClosedShape(*this, lasso, flags, out, mode);
}

int CCircle::PtInside(int x, int y) const { return InsideClosedShape(*this, x, y); }

// Applies the shared selection rules to a result the caller has already worked out. The shape::
// prefix is needed, because the plain name would find this member.
int CCircle::SelectByMode(int result, RECT* out, int mode) {
    return shape::SelectByMode(m_bSelected, m_header.bounds, result, out, mode);
}

int CCircle::SelectInRect(const RECT& rect, RECT* out, int mode) {
    return shape::SelectInRect(m_bSelected, m_header, rect, out, mode);
}

// ---- hit tests ---------------------------------------------------------------------------

int CLine::HitTest(int x, int y, int* kind, const ViewMapping* mapping, HitTestInfo* info, int mask) {
    // A node gives kind 1 and result 0, the segment gives kind 2 and result 1, and a miss gives
    // -1. Callers must therefore test for >= 0 and not for nonzero.
    if (kind) *kind = 0;
    if (!info || !RoleInPickMask(m_style.role, mask)) return -1;
    // A null info or a refused role returns before this, so info then keeps what it held.
    info->Init(this);
    if (m_nCount < 1) return -1;
    HitTolerance& tol = info->tolerance;
    const bool bigMarks = m_style.role == kCrossLineRole && g_bCrossLineMarks;
    // The box grows with the larger marks: a pick distance of 4 becomes 6 for a cross line while
    // its marks are on.
    const double h = tol.nodePickDistance * (bigMarks ? kCrossMarkScale : 1.0);
    if (tol.mode == 0 || tol.mode == 1) {
        // The first point whose box holds the position wins, even if the second is nearer. If
        // neither fits, the segment is tried below.
        for (int i = 0; i < m_nCount; ++i)
            if (PtInHitBox(m_pt[i].x, m_pt[i].y, h, h, x, y, 0)) {
                StoreNodeHit(*info, i, m_pt[i], x, y, i, i);
                if (kind) *kind = 1;
                return 0;
            }
    } else if (tol.mode == 3) {
        bool taken = false;
        for (int i = 0; i < m_nCount; ++i) {
            const double d = PointToPointDistance(m_pt[i].x, m_pt[i].y, x, y);
            // A negative distance means nothing has been found yet. From -1, points at distances 8
            // and 5 are both stored and the second stays. An equal distance does not replace an
            // earlier find, and this mode never tries the segment.
            if (tol.foundDistance < 0.0 || d < tol.foundDistance) {
                StoreNodeHit(*info, i, m_pt[i], x, y, -1, -1);
                taken = true;
            }
        }
        if (taken && kind) *kind = 1;
        return taken ? 0 : -1;
    }
    // Without a mapping the pick width is unknown: no segment is found.
    if (m_nCount < kMaxPoints || !mapping || !OutlineTestAllowed(mask)) return -1;
    double nearDist = 0.0, farDist = 0.0;
    POINT nearPt{}, farPt{};
    PointToSegmentDistance(POINT{x, y}, m_pt[0], m_pt[1], nearDist, farDist, nearPt, farPt);
    // A distance equal to the width still hits. The width comes from the view mapping, not from
    // the node pick distance.
    if (nearDist > ZoomedHitWidth(*mapping)) return -1;
    info->hitKind = 3;
    // The picked values are the position asked for; the found values below are the nearest place
    // on the segment.
    info->pickedX = x;
    info->pickedY = y;
    tol.firstIndex = 0;
    tol.secondIndex = 1;
    tol.foundX = nearPt.x;
    tol.foundY = nearPt.y;
    tol.foundDistance = nearDist;
    tol.foundCode = 255;
    if (kind) *kind = 2;
    return 1;
}

// The mapping is not used. Modes 0 and 1 test a box of twice the node pick distance. Modes 2 and 3
// store the point only if it is nearer than the distance already held, and other modes never hit.
int CPOINT::HitTest(int x, int y, int* kind, const ViewMapping*, HitTestInfo* info, int mask) {
    if (kind) *kind = 0;
    if (!info || !RoleInPickMask(m_style.role, mask)) return -1;
    info->Init(this);
    if (m_nCount < 1) return -1;
    HitTolerance& tol = info->tolerance;
    const POINT p{m_x, m_y};
    if (tol.mode == 0 || tol.mode == 1) {
        const double h = kPointBoxFactor * tol.nodePickDistance;
        if (!PtInHitBox(m_x, m_y, h, h, x, y, 0)) return -1;
        StoreNodeHit(*info, 0, p, x, y, 0, 0);
    } else if (tol.mode == 2 || tol.mode == 3) {
        const double d = PointToPointDistance(m_x, m_y, x, y);
        if (tol.foundDistance >= 0.0 && !(d < tol.foundDistance)) return -1;
        StoreNodeHit(*info, 0, p, x, y, -1, -1);
    } else {
        return -1;
    }
    if (kind) *kind = 1;
    return 0;
}

// Both a key point and the outline return 0, unlike the line, so only kind (1 or 2) and hitKind (1
// or 3) tell them apart. Key points are tested in mode 0 alone; mode 1 goes straight to the
// outline.
int CCircle::HitTest(int x, int y, int* kind, const ViewMapping*, HitTestInfo* info, int mask) {
    if (kind) *kind = 0;
    if (!info || !RoleInPickMask(m_style.role, mask)) return -1;
    info->Init(this);
    HitTolerance& tol = info->tolerance;
    const double h = tol.nodePickDistance;
    constexpr int kStart = kKeyPointCount - 1;
    if (tol.mode == 0) {
        // The start point first: it may lie on another key point.
        constexpr int kOrder[kKeyPointCount] = {kStart, 0, 1, 2, 3};
        for (int i : kOrder)
            if (PtInHitBox(m_keyPoints[i].x, m_keyPoints[i].y, h, h, x, y, 0)) {
                // The index pair is handed back in unchanged, so a key point hit keeps the values
                // info already had.
                StoreNodeHit(*info, i, m_keyPoints[i], x, y, tol.firstIndex, tol.secondIndex);
                if (kind) *kind = 1;
                return 0;
            }
    } else if (tol.mode == 3) {
        // The centre stands for the start point.
        bool taken = false;
        // Either place is reported under the index of the start point, while the found position
        // tells which of the two it was. The centre comes first and keeps a tie.
        for (const POINT& c : {POINT{m_cx, m_cy}, m_keyPoints[kStart]}) {
            const double d = PointToPointDistance(c.x, c.y, x, y);
            if (tol.foundDistance < 0.0 || d < tol.foundDistance) {
                StoreNodeHit(*info, kStart, c, x, y, 0, 1);
                taken = true;
            }
        }
        if (taken && kind) *kind = 1;
        return taken ? 0 : -1;
    }
    if (!OutlineTestAllowed(mask)) return -1;
    const double d = PointToPointDistance(m_cx, m_cy, x, y);
    // Mode 2 accepts any distance and only looks for the nearest place on the circle. Otherwise
    // the position must be closer than h to the outline: with radius 50 and h = 4, a distance of
    // 47 from the centre hits and 46 does not.
    if (tol.mode != 2 && !(std::fabs(d - m_radius) < h)) return -1;
    const double a = AngleOfVectorY(x - m_cx, y - m_cy, 0);
    info->hitKind = 3;
    info->pickedX = x;
    info->pickedY = y;
    tol.firstIndex = tol.secondIndex = -1;
    tol.foundCode = 255;
    // The nearest place on the circle lies in the direction of the position as seen from the
    // centre. The sine is subtracted in y because the angle is counted with y up.
    tol.foundX = RoundToNearest(m_cx + m_radius * std::cos(a));
    tol.foundY = RoundToNearest(m_cy - m_radius * std::sin(a));
    tol.foundDistance = std::fabs(d - m_radius);
    if (kind) *kind = 2;
    return 0;
}
