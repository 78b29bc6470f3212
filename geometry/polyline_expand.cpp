// Expanding entries and grid rasterisation of the polyline engine.
#include <cmath>
#include <cstdlib>

#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "geometry/numeric.h"
#include "geometry/outline.h"
#include "geometry/polyline_engine.h"
#include "geometry/polyline_walk.h"

using polyline_walk::At;

namespace {

// What the two expanding sinks share: splines and Bézier curves flattened
// into point lists, which Take hands on (as grid points, or as engine points
// with code 0).
template <void (CPolylineEngine::*Take)(GridPoint*, int)>
struct FlatteningSink {
    // The sink owns nothing: results go into the output and arena of the engine, and the indices
    // its methods receive count into P.
    CPolylineEngine& e;
    const EnginePoint* P;

    // Builds up in a fixed order: the knots may sit as a copy in the temporary area, the flattened
    // list is built at the low top, and Take parks that list in the temporary area while appending
    // its points. Take gives its own room back first, so FreeTemp(temp) then releases the knot
    // copy, last in and first out. Swapping the two would release the wrong bytes.
    bool Spline(int i, int m, bool wrap) {
        int n;
        std::size_t temp;
        const EnginePoint* knots = e.GatherKnots(P, i, m, wrap, n, temp);
        int count = 0;
        // Periodic only when the spline starts at point 0 and wraps, so it closes on itself. A
        // wrapping spline that starts later merely ends at point 0, which GatherKnots adds as its
        // last knot.
        GridPoint* list = e.FlattenSpline(knots, n, e.m_dTolerance, wrap && i == 0, count);
        (e.*Take)(list, count);
        e.FreeTemp(temp);
        return false;
    }
    bool QuadBegin() { return false; }
    bool QuadEnd() { return false; }
    // The ends arrive as coordinates and only the control point as an index, so a piece may begin
    // or end at a place that is no point of P.
    bool QuadPiece(const POINT& s, int c, const POINT& end, int, bool) {
        int count = 0;
        GridPoint* list = e.FlattenQuadBezier(s.x, s.y, P[c].x, P[c].y, end.x, end.y, e.m_dTolerance, count);
        (e.*Take)(list, count);
        return false;
    }
    bool Cubic(int i, int c1, int c2, int end) {
        int count = 0;
        GridPoint* list = e.FlattenCubicBezier(P[i].x, P[i].y, P[c1].x, P[c1].y, P[c2].x, P[c2].y, P[end].x,
                                               P[end].y, e.m_dTolerance, count);
        (e.*Take)(list, count);
        return false;
    }
};

// Sink of ExpandCurves: every piece flattened into grid points.
struct GridSink : FlatteningSink<&CPolylineEngine::TakeGridList> {
    // The grid rule of AppendGridPoint drops a point equal to the last one. Line can therefore
    // hand over both ends each time: (0,0)-(5,0) followed by (5,0)-(5,5) leaves three points, not
    // four.
    void Point(int i) { e.AppendGridPoint(P[i].x, P[i].y); }
    bool Line(int i, int k) {
        Point(i);
        Point(k);
        return false;
    }
    bool OpenArcLine(int i, int k) { return Line(i, k); }
    bool Arc(int i, int k, int end) {
        int count = 0;
        GridPoint* list = e.FlattenArc3(At(P[i]), At(P[k]), At(P[end]), e.m_dTolerance, count);
        // A null list is passed on with count 0, whatever FlattenArc3 left in count.
        e.TakeGridList(list, list ? count : 0);
        return false;
    }
    bool QuadOpenLine(int a, int b) { return Line(a, b); }
    bool Polyline(int i, int m) {
        for (int j = i; j <= m; ++j) Point(j);
        return false;
    }
    bool EndSegment() { return false; }
};

// Sink of ExpandCurvesEx and ExpandCurvesBySegment: whole records for line
// points and arcs, flattened points with code 0 for the other curves.
struct EngineSink : FlatteningSink<&CPolylineEngine::TakeEngineList> {
    // True for ExpandCurvesBySegment only; EndSegment then closes each segment with a separator
    // record.
    bool separators;

    bool Line(int i, int k) {
        e.EmitRecord(P[i]);
        e.EmitRecord(P[k]);
        return false;
    }
    // The second point is written with code 0 instead of its own code, so the output holds a plain
    // line point there and not an arc middle without an end.
    bool OpenArcLine(int i, int k) {
        e.EmitRecord(P[i]);
        e.EmitPoint(P[k].x, P[k].y, 0);
        return false;
    }
    // An arc is not flattened here but kept as start, middle and end records. When the three
    // points give no circle (rounded radius 0) the middle is left out, and what remains reads as a
    // straight line from start to end.
    bool Arc(int i, int k, int end) {
        double cx, cy, r;
        if (e.CircleCentre3(P[i].x, P[k].x, P[end].x, P[i].y, P[k].y, P[end].y, cx, cy, r) == 0) {
            e.EmitRecord(P[i]);
            e.EmitRecord(P[end]);
        } else {
            e.EmitRecord(P[i]);
            e.EmitRecord(P[k]);
            e.EmitRecord(P[end]);
        }
        return false;
    }
    bool QuadOpenLine(int a, int b) { return Line(a, b); }
    bool Polyline(int i, int m) {
        for (int j = i; j <= m; ++j) e.EmitPoint(P[j].x, P[j].y, 0);
        return false;
    }
    bool EndSegment() {
        if (separators) Separator();
        return false;
    }
    void Separator() {
        // Appended as it is: a separator is never merged with its neighbours.
        EnginePoint* q = static_cast<EnginePoint*>(e.Alloc(1, sizeof(EnginePoint)));
        q->Set(0, 0, kPointSeparator);
        q->pad = 0;
        // Alloc and the count go together: the output is one contiguous list whose length is known
        // only from m_nOutCount, so a record allocated without counting it would shift everything
        // read later.
        ++e.m_nOutCount;
    }
};

// Sink of GetOutlineBounds.
struct BoundsSink {
    CPolylineEngine& e;
    const EnginePoint* P;
    // The caller's running rectangle. It must already hold a real point before the walk, as each
    // piece only widens it.
    RECT& rect;

    void Unite(const RECT& r) { UnionBoundsRect(rect, r); }
    bool Line(int i, int k) {
        RECT r;
        LineBounds(P[i].x, P[i].y, P[k].x, P[k].y, r);
        Unite(r);
        return false;
    }
    bool OpenArcLine(int i, int k) { return Line(i, k); }
    // Knots i to m are read directly from the input, m - i + 1 of them, so there is no copy in the
    // temporary area to give back.
    bool Spline(int i, int m, bool) {
        int count = 0;
        GridPoint* list = e.FlattenSpline(P + i, m - i + 1, e.m_dTolerance, 0, count);
        RECT r{0, 0, 0, 0};
        if (list && count > 0) {
            // Seeded from the first flattened point, not from zeros, which would pull the origin
            // into the box: for (10,10), (20,5) the result is left 10, top 5, right 20, bottom 10.
            r = RECT{list[0].x, list[0].y, list[0].x, list[0].y};
            for (int j = 1; j < count; ++j) ExtendRectByPoint(r, list[j].x, list[j].y);
            // The points are needed only for their extent. Releasing them at once lets the next
            // spline reuse the same room, so the arena has to hold one flattened spline at a time
            // and not their sum.
            e.Free(static_cast<std::size_t>(count) * sizeof(GridPoint));
        }
        Unite(r);
        return false;
    }
    bool Arc(int i, int k, int end) {
        RECT r;
        Arc3Bounds(At(P[i]), At(P[k]), At(P[end]), r);
        Unite(r);
        return false;
    }
    bool QuadBegin() { return false; }
    bool QuadEnd() { return false; }
    bool QuadPiece(const POINT& s, int c, const POINT& end, int, bool) {
        RECT r;
        QuadBezierBounds(s, At(P[c]), end, r);
        Unite(r);
        return false;
    }
    bool QuadOpenLine(int a, int b) { return Line(a, b); }
    bool Cubic(int i, int c1, int c2, int end) {
        RECT r;
        CubicBezierBounds(At(P[i]), At(P[c1]), At(P[c2]), At(P[end]), r);
        Unite(r);
        return false;
    }
    bool Polyline(int i, int m) {
        // Points i to m make m - i lines, hence j < m; j + 1 would otherwise run past the last
        // point of the piece.
        for (int j = i; j < m; ++j) Line(j, j + 1);
        return false;
    }
    bool EndSegment() { return false; }
};

// Sink of RasterizeOutline.
struct RasterSink {
    CPolylineEngine& e;
    const EnginePoint* P;

    bool Line(int i, int k) {
        e.RasterLine(P[i].x, P[i].y, P[k].x, P[k].y);
        return false;
    }
    bool OpenArcLine(int i, int k) { return Line(i, k); }
    bool Spline(int i, int m, bool wrap) {
        int n;
        std::size_t temp;
        const EnginePoint* knots = e.GatherKnots(P, i, m, wrap, n, temp);
        // m_dSplineTolerance replaces the general tolerance for splines only; at 0 or below,
        // splines use m_dTolerance like the Bezier pieces.
        e.RasterSpline(knots, n, e.m_dSplineTolerance > 0.0 ? e.m_dSplineTolerance : e.m_dTolerance, wrap && i == 0);
        e.FreeTemp(temp);
        return false;
    }
    bool Arc(int i, int k, int end) {
        e.RasterArc3(P[i].x, P[i].y, P[k].x, P[k].y, P[end].x, P[end].y);
        return false;
    }
    bool QuadBegin() { return false; }
    bool QuadEnd() { return false; }
    bool QuadPiece(const POINT& s, int c, const POINT& end, int, bool) {
        e.RasterQuadBezier(s.x, s.y, P[c].x, P[c].y, end.x, end.y, e.m_dTolerance);
        return false;
    }
    bool QuadOpenLine(int a, int b) { return Line(a, b); }
    bool Cubic(int i, int c1, int c2, int end) {
        e.RasterCubicBezier(P[i].x, P[i].y, P[c1].x, P[c1].y, P[c2].x, P[c2].y, P[end].x, P[end].y,
                            e.m_dTolerance);
        return false;
    }
    bool Polyline(int i, int m) {
        for (int j = i; j < m; ++j) Line(j, j + 1);
        return false;
    }
    bool EndSegment() { return false; }
};

}  // namespace

// ---------------------------------------------------------------------------
// Expanding entries

GridPoint* CPolylineEngine::ExpandCurves(const EnginePoint* pts, int count, void* buf, int bufSize, int closed,
                                         int& outCount) {
    // Cleared before anything can fail, so an empty input and an exhausted arena both leave the
    // caller with count 0 and null.
    outCount = 0;
    if (!pts || count < 1) return nullptr;
    GridPoint* result = nullptr;
    // An allocation that finds no room leaves the lambda by an exception that RunInArena catches.
    // Points appended up to then are abandoned, and the count is passed on only after success.
    bool ok = RunInArena(buf, bufSize, [&]() {
        StartOutput();
        // One or two points cannot form a curve, so they are copied under the grid rule without a
        // walk. The closed flag has no effect here: two distinct points stay two, with no return
        // to the first.
        if (count <= 2) {
            for (int i = 0; i < count; ++i) AppendGridPoint(pts[i].x, pts[i].y);
        } else {
            GridSink sink{*this, pts};
            // When the walk reports that the outline is still to be closed, the first point is
            // repeated at the end. Its predecessor is already in the output, so one point is
            // enough for the closing line.
            if (polyline_walk::Walk(pts, count, closed != 0, true, sink)) AppendGridPoint(pts[0].x, pts[0].y);
        }
        result = GridOut();
    });
    if (!ok) return nullptr;
    outCount = m_nOutCount;
    return result;
}

namespace {

// Shared frame of the two record-producing entries; bySegment adds the
// separators and, for three or more points, the closing segment as records.
EnginePoint* ExpandToRecords(CPolylineEngine& e, const EnginePoint* pts, int count, void* buf, int bufSize,
                             int closed, int& outCount, bool bySegment) {
    outCount = 0;
    if (!pts || count < 1) return nullptr;
    EnginePoint* result = nullptr;
    bool ok = e.RunInArena(buf, bufSize, [&]() {
        e.StartOutput();
        EngineSink sink{e, pts, bySegment};
        const bool reachedEnd = polyline_walk::Walk(pts, count, closed != 0, true, sink);
        // Without separators the closing line needs only point 0, since the last point is already
        // there. By segment it must stand alone as a complete segment: for a closed triangle A, B,
        // C this adds C, A and a separator. With fewer than three points nothing is added.
        if (reachedEnd && !bySegment) {
            e.EmitRecord(pts[0]);
        } else if (reachedEnd && count >= 3) {
            e.EmitRecord(pts[count - 1]);
            e.EmitRecord(pts[0]);
            sink.Separator();
        }
        result = e.EngineOut();
    });
    if (!ok) return nullptr;
    outCount = e.m_nOutCount;
    return result;
}

}  // namespace

EnginePoint* CPolylineEngine::ExpandCurvesEx(const EnginePoint* pts, int count, void* buf, int bufSize,
                                             int closed, int& outCount) {
    return ExpandToRecords(*this, pts, count, buf, bufSize, closed, outCount, false);
}

EnginePoint* CPolylineEngine::ExpandCurvesBySegment(const EnginePoint* pts, int count, void* buf, int bufSize,
                                                    int closed, int& outCount) {
    return ExpandToRecords(*this, pts, count, buf, bufSize, closed, outCount, true);
}

int CPolylineEngine::GetOutlineBounds(const EnginePoint* pts, int count, void* buf, int bufSize, int closed,
                                      RECT& rect) {
    if (!pts || count < 1) {
        SetRectEmpty(&rect);
        return 0;
    }
    // Starts as the first point, so a single-point outline gives a rectangle of zero width and
    // height. Work goes on in this local copy, and the caller's rect keeps its old contents when
    // the arena runs out.
    RECT r{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    bool ok = RunInArena(buf, bufSize, [&]() {
        m_nOutCount = 0;
        BoundsSink sink{*this, pts, r};
        polyline_walk::Walk(pts, count, false, false, sink);
    });
    if (!ok) return 0;
    rect = r;
    return 1;
}

// ---------------------------------------------------------------------------
// Grid rasterisation

GridPoint* CPolylineEngine::RasterizeOutline(const EnginePoint* pts, int count, void* buf, int bufSize,
                                             int closed, int& outCount) {
    outCount = 0;
    if (!pts || count < 1) return nullptr;
    GridPoint* result = nullptr;
    bool ok = RunInArena(buf, bufSize, [&]() {
        StartOutput();
        if (count == 1) {
            AppendGridPoint(pts[0].x, pts[0].y);
        } else {
            RasterSink sink{*this, pts};
            if (polyline_walk::Walk(pts, count, closed != 0, true, sink)) {
                const EnginePoint& last = pts[count - 1];
                RasterLine(last.x, last.y, pts[0].x, pts[0].y);
                // The chain does not repeat its first point.
                if ((last.x != pts[0].x || last.y != pts[0].y) && m_nOutCount > 1) {
                    // The closing line ends on the first point, which is taken off again. Count
                    // and arena shrink together, otherwise the next append would leave a gap in
                    // the list. If the last point already equals the first, there is no closing
                    // line to trim.
                    --m_nOutCount;
                    Free(sizeof(GridPoint));
                }
            }
        }
        result = GridOut();
    });
    if (!ok) return nullptr;
    outCount = m_nOutCount;
    return result;
}

// Steps one grid unit per point along the longer axis and lets err decide when the shorter one
// moves. For (0,0)-(5,2), err starts at 5/2 + 2 = 4 and the points are (0,0), (1,0), (2,1), (3,1),
// (4,1), (5,2). Equal differences take the y branch and move diagonally at each step.
void CPolylineEngine::RasterLine(int x0, int y0, int x1, int y1) {
    // Bresenham in 64 bits: the differences of far-apart ints do not fit an int.
    long long x = x0, y = y0;
    const long long dx = std::llabs(static_cast<long long>(x1) - x0);
    const long long dy = std::llabs(static_cast<long long>(y1) - y0);
    const int sx = x1 >= x0 ? 1 : -1;
    const int sy = y1 >= y0 ? 1 : -1;
    // A line whose points all fit is written straight after the output in
    // one go: the same points as one append each, without a call and a room
    // check per point (a rail of a metre is a hundred thousand of them).
    const long long steps = std::max(dx, dy);
    // A line of n steps has n + 1 points, and room for all of them is demanded even if the first
    // turns out to be a repeat. A line of zero length, or one that may not fit, goes to the loops
    // below, where each append checks for itself.
    if (steps > 0 && static_cast<unsigned long long>(steps + 1) <= GetFreeSize() / sizeof(GridPoint)) {
        auto* out = static_cast<GridPoint*>(GetTop());
        GridPoint* at = out;
        // Only the first point can repeat the output's last one.
        const GridPoint* last = m_nOutCount > 0 ? GridOut() + m_nOutCount - 1 : nullptr;
        if (!(last && last->x == x0 && last->y == y0)) *at++ = GridPoint{x0, y0};
        if (dy < dx) {
            // Here err already includes the first dy because it is tested before being increased;
            // the loop further down starts at dx / 2 and adds first. Both give the same points,
            // and a change to one must be made in the other.
            long long err = dx / 2 + dy;
            for (long long k = 1; k < steps; ++k) {
                x += sx;
                if (err > dx) {
                    y += sy;
                    err -= dx;
                }
                err += dy;
                *at++ = GridPoint{static_cast<int>(x), static_cast<int>(y)};
            }
        } else {
            long long err = dy / 2 + dx;
            for (long long k = 1; k < steps; ++k) {
                if (err > dy) {
                    x += sx;
                    err -= dy;
                }
                err += dx;
                y += sy;
                *at++ = GridPoint{static_cast<int>(x), static_cast<int>(y)};
            }
        }
        *at++ = GridPoint{x1, y1};
        const std::size_t written = static_cast<std::size_t>(at - out);
        // The points were written above the top before the room was claimed. This works because
        // the free size was checked first and nothing else allocates in between.
        m_arena.Alloc(written, sizeof(GridPoint));
        m_nOutCount += static_cast<int>(written);
        return;
    }
    if (dy < dx) {
        long long err = dx / 2;
        while (x != x1) {
            AppendGridPoint(static_cast<int>(x), static_cast<int>(y));
            err += dy;
            x += sx;
            if (err > dx) {
                y += sy;
                err -= dx;
            }
        }
    } else {
        long long err = dy / 2;
        while (y != y1) {
            AppendGridPoint(static_cast<int>(x), static_cast<int>(y));
            err += dx;
            if (err > dy) {
                x += sx;
                err -= dy;
            }
            y += sy;
        }
    }
    AppendGridPoint(x1, y1);
}

void CPolylineEngine::RasterArc3(int x0, int y0, int x1, int y1, int x2, int y2) {
    double cx, cy, r;
    if (CircleCentre3(x0, x1, x2, y0, y1, y2, cx, cy, r) == 0) {
        RasterLine(x0, y0, x2, y2);
        return;
    }
    // Grid y grows downwards while the angles grow counter-clockwise, so y differences are taken
    // as cy - y, here and in the quadrant test below.
    const double a0 = AngleOfVectorD(x0 - cx, cy - y0, 3);
    const double a1 = AngleOfVectorD(x1 - cx, cy - y1, 3);
    const double a2 = AngleOfVectorD(x2 - cx, cy - y2, 3);
    const int d = CompareAngleToArc(a0, a1, a2);
    if (d == -1) return;
    // Indexed by quadrant - 1 and then by d, 0 for a decreasing and 1 for an increasing angle.
    // Each entry holds the two axis moves and the diagonal between them that advance in that
    // sense, so the walk cannot turn back within a quadrant.
    static const int kMoves[4][2][3][2] = {
        // quadrant 1: decreasing, increasing
        {{{1, 0}, {1, 1}, {0, 1}}, {{0, -1}, {-1, -1}, {-1, 0}}},
        {{{0, -1}, {1, -1}, {1, 0}}, {{-1, 0}, {-1, 1}, {0, 1}}},
        {{{-1, 0}, {-1, -1}, {0, -1}}, {{0, 1}, {1, 1}, {1, 0}}},
        {{{0, 1}, {-1, 1}, {-1, 0}}, {{1, 0}, {1, -1}, {0, -1}}},
    };
    // A walk that misses its end point would circle on; it is bounded by
    // the arc's length (an 8-connected walk along it needs at most about
    // that many steps) and then finished from the point nearest the end.
    const double sweep = d == 1 ? ArcSweepAroundCentre(x2, y2, cx, cy, x0, y0) : ArcSweepAroundCentre(x0, y0, cx, cy, x2, y2);
    const double length = sweep * r;
    // For a quarter circle of radius 100 the length is about 157 and the limit 330. The cap at
    // 4e18 keeps the conversion to a 64-bit integer in range for huge radii.
    const long long limit = static_cast<long long>(std::min(2.0 * length + 16.0, 4e18));
    long long x = x0, y = y0;
    // Squared distance from the centre minus that of the start point, carried from step to step,
    // so the walk corrects its drift instead of adding it up.
    double residual = 0.0;
    long long nearest = -1;
    int nearestCount = 0;
    long long nx = x0, ny = y0;
    for (long long steps = 0;; ++steps) {
        AppendGridPoint(static_cast<int>(x), static_cast<int>(y));
        long long dist = std::max(std::llabs(x - x2), std::llabs(y - y2));
        // Distance is the larger of the x and y differences, the number of 8-connected steps still
        // needed. The output count is stored with it so that the chain can be cut back to exactly
        // this point.
        if (nearest < 0 || dist < nearest) {
            nearest = dist;
            nearestCount = m_nOutCount;
            nx = x;
            ny = y;
        }
        if (steps >= limit) {
            // Back to the point nearest the end, then straight to it.
            Free(static_cast<std::size_t>(m_nOutCount - nearestCount) * sizeof(GridPoint));
            m_nOutCount = nearestCount;
            RasterLine(static_cast<int>(nx), static_cast<int>(ny), x2, y2);
            return;
        }
        // Looked up again for every point because the set of allowed moves changes when the walk
        // passes from one quadrant to the next.
        const int q = GetVectorQuadrant(x - cx, cy - y);
        if (q == -1) return;  // at the centre: the arc ends here
        const int(*moves)[2] = kMoves[q - 1][d];
        double best = 0.0;
        int bi = -1;
        for (int c = 0; c < 3; ++c) {
            const double mx = moves[c][0], my = moves[c][1];
            // Adds the change in squared distance that the move causes; the smallest absolute
            // value wins, and a tie keeps the earlier move. From (6,-8) around (0,0) with
            // decreasing angle, the moves give 13, -2 and -15, so the diagonal to (7,-7) is taken:
            // 49 + 49 = 98, two less than 100.
            double v = residual + mx * (2.0 * x + mx - 2.0 * cx) + my * (2.0 * y + my - 2.0 * cy);
            if (bi < 0 || std::fabs(v) < std::fabs(best)) {
                best = v;
                bi = c;
            }
        }
        residual = best;
        x += moves[bi][0];
        y += moves[bi][1];
        // Only an exact hit ends the walk normally. The loop stops before appending that point,
        // which is why it is added once below.
        if (x == x2 && y == y2) break;
    }
    AppendGridPoint(x2, y2);
}

void CPolylineEngine::RasterFlattened(GridPoint* list, int count) {
    if (!list || count <= 0) return;
    // The list lies at the low top, where the raster output grows: it moves
    // to the temporary area while the lines between its points are appended.
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(GridPoint);
    const GridPoint* p = static_cast<const GridPoint*>(MoveToTemp(list, bytes));
    // A single point has no line to draw and would be lost, since the loop below runs count - 1
    // times.
    if (count == 1) AppendGridPoint(p[0].x, p[0].y);
    for (int i = 0; i + 1 < count; ++i) RasterLine(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y);
    FreeTemp(bytes);
}

// The list from FlattenSpline has to be the newest block at the low top when RasterFlattened moves
// it away, so nothing may be allocated between the two calls. The same holds for the Bezier
// versions below.
void CPolylineEngine::RasterSpline(const EnginePoint* knots, int n, double tolerance, int periodic) {
    int count = 0;
    GridPoint* list = FlattenSpline(knots, n, tolerance, periodic, count);
    RasterFlattened(list, count);
}

void CPolylineEngine::RasterQuadBezier(int x0, int y0, int x1, int y1, int x2, int y2, double tolerance) {
    int count = 0;
    GridPoint* list = FlattenQuadBezier(x0, y0, x1, y1, x2, y2, tolerance, count);
    RasterFlattened(list, count);
}

void CPolylineEngine::RasterCubicBezier(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3,
                                        double tolerance) {
    int count = 0;
    GridPoint* list = FlattenCubicBezier(x0, y0, x1, y1, x2, y2, x3, y3, tolerance, count);
    RasterFlattened(list, count);
}
