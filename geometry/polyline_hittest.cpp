// Hit test of outlines: every piece goes to the kernel's piece tests, whose
// piece-local indices are turned into indices of the outline's points.
#include <cmath>
#include <cstdlib>

#include "foundation/hittest.h"
#include "geometry/distance.h"
#include "geometry/piecehit.h"
#include "geometry/polyline_engine.h"
#include "geometry/polyline_walk.h"

using polyline_walk::At;

namespace {

// Any other mode gets false even after a hit, so later pieces are still tested and tol carries the
// outcome.
bool StopsAtFirstHit(const HitTolerance& tol) { return tol.mode == 0 || tol.mode == 1; }

// Applied once per hit, after a kernel test has written piece-local indices: on a piece starting
// at outline point 4, local 0 and 1 become 4 and 5.
void Shift(HitTolerance& tol, int by) {
    tol.firstIndex += by;
    tol.secondIndex += by;
}

// Equal indices mark a hit on a point rather than between two. foundDistance is left alone, so a
// caller that needs it sets it itself.
void StorePoint(HitTolerance& tol, int x, int y, int index, BYTE code) {
    tol.foundX = x;
    tol.foundY = y;
    tol.firstIndex = index;
    tol.secondIndex = index;
    tol.foundCode = code;
    tol.foundPosition = 0.0;
}

struct HitSink {
    CPolylineEngine& e;
    const EnginePoint* P;
    int px, py;
    HitTolerance& tol;

    // After a piece hit: modes 0 and 1 end the walk.
    bool Hit(int shift) {
        Shift(tol, shift);
        return StopsAtFirstHit(tol);
    }
    bool Segment(int a, int b) {
        if (!HitTestSegment(px, py, At(P[a]), At(P[b]), tol)) return false;
        return Hit(a);
    }
    bool Line(int i, int k) { return Segment(i, k); }
    bool OpenArcLine(int i, int k) { return Segment(i, k); }
    bool Spline(int i, int m, bool) {
        // The count includes both end knots: i = 3 and m = 6 pass four knots, and a run index of 2
        // comes back as outline index 5.
        if (!e.HitTestSpline(px, py, P + i, m - i + 1, 0, tol)) return false;
        return Hit(i);
    }
    bool Arc(int i, int k, int end) {
        if (!HitTestArc3(px, py, At(P[i]), At(P[k]), At(P[end]), tol)) return false;
        return Hit(i);
    }
    bool QuadBegin() { return false; }
    bool QuadEnd() { return false; }
    // Start and end may be midpoints that are not outline points, so a plain shift of the local
    // indices is right only for some pieces; c is the outline index of the control point.
    bool QuadPiece(const POINT& s, int c, const POINT& end, int endIndex, bool first) {
        if (!HitTestQuadBezier(px, py, s, At(P[c]), end, tol)) return false;
        if (endIndex == c + 1) {
            // The chain's last piece ends at an outline point.
            Shift(tol, c - 1);
        } else if (tol.firstIndex == tol.secondIndex) {
            const int q = tol.firstIndex;
            if (first && q == 0) {
                // The first piece starts at the outline point before its
                // control point, not at a midpoint.
                tol.firstIndex = tol.secondIndex = c - 1;
            } else {
                tol.firstIndex = c - 2 + q;
                tol.secondIndex = c - 1 + q;
            }
        } else {
            // A hit between points is reported as the whole stretch around the control point,
            // whichever local indices came back: c = 5 gives 4 and 6.
            tol.firstIndex = c - 1;
            tol.secondIndex = c + 1;
        }
        // The indices are already those of the outline here, so this must not go through Hit,
        // which would shift them again.
        return StopsAtFirstHit(tol);
    }
    bool QuadOpenLine(int, int) { return false; }
    bool Cubic(int i, int c1, int c2, int end) {
        if (!HitTestCubicBezier(px, py, At(P[i]), At(P[c1]), At(P[c2]), At(P[end]), tol)) return false;
        return Hit(i);
    }
    bool Polyline(int i, int m) {
        // The zero-length segment tests the first point by itself, which also covers i == m, where
        // the loop below does not run.
        if (Segment(i, i)) return true;
        for (int j = i; j < m; ++j)
            if (Segment(j, j + 1)) return true;
        return false;
    }
    bool EndSegment() { return false; }
};

// Tests a spline while it is being flattened, one knot span at a time. The hit field is needed
// because Span returns false after a hit in modes that go on searching.
struct SplineHitVisitor final : SplineSpanVisitor {
    int px, py;
    HitTolerance& tol;
    int lastKnot;  // run index of the last kept knot
    const EnginePoint* knots;
    int hit = 0;

    SplineHitVisitor(int x, int y, HitTolerance& t, int last, const EnginePoint* k)
        : px(x), py(y), tol(t), lastKnot(last), knots(k) {}

    bool Span(int j, int ia, int ib, const GridPoint* pts, int n) override {
        bool spanHit = false;
        for (int s = 0; s + 1 < n; ++s) {
            if (HitTestSegment(px, py, POINT{pts[s].x, pts[s].y}, POINT{pts[s + 1].x, pts[s + 1].y}, tol)) {
                spanHit = true;
                // Leaves only the chord loop; the knot indices and position below must still
                // replace what the chord test stored.
                if (StopsAtFirstHit(tol)) break;
            }
        }
        if (!spanHit) return false;
        // Brings a knot pair that does not match span j down to the two neighbours ending at ib: j
        // = 2, ia = 2, ib = 4 gives 3 and 4. A pair that is still not adjacent, or lies outside
        // 0..lastKnot, falls back to j and j + 1.
        if (j < ia || j + 1 < ib) ia = ib - 1;
        if (ib != ia + 1 || ia < 0 || ib < 0 || ia > lastKnot || ib > lastKnot) {
            ia = j;
            ib = j + 1;
        }
        tol.firstIndex = ia;
        tol.secondIndex = ib;
        tol.foundCode = 1;
        // The position is the fraction along the straight line between the span's ends, taken on
        // the longer axis so the divisor cannot be zero. From x = 10 to x = 30 with little change
        // in y, a hit at x = 25 stores 0.75.
        const GridPoint A = pts[0], B = pts[n - 1];
        const long long ex = std::llabs(static_cast<long long>(B.x) - A.x);
        const long long ey = std::llabs(static_cast<long long>(B.y) - A.y);
        if (ey < ex)
            tol.foundPosition = (double(tol.foundX) - A.x) / (double(B.x) - A.x);
        else if (ex < ey)
            tol.foundPosition = (double(tol.foundY) - A.y) / (double(B.y) - A.y);
        else
            tol.foundPosition = 0.0;
        hit = 1;
        return StopsAtFirstHit(tol);
    }
};

}  // namespace

// Indices stored in tol count from the start of the run; HitSink::Spline turns them into outline
// indices.
int CPolylineEngine::HitTestSpline(int px, int py, const EnginePoint* knots, int n, int closed, HitTolerance& tol) {
    if (!knots || n < 1) return 0;
    if (tol.mode == 0 || tol.mode == 1) {
        // Knots are tried before the curve, so a position near a knot reports that knot with equal
        // indices instead of a span.
        const double d = tol.mode == 0 ? tol.nodePickDistance : tol.curvePickDistance;
        for (int j = 0; j < n; ++j)
            if (PtInHitBox(knots[j].x, knots[j].y, d, d, px, py, 0)) {
                StorePoint(tol, knots[j].x, knots[j].y, j, 1);
                return 1;
            }
    }
    // Run index of the last knot kept after dropping repeats.
    int lastKept = 0;
    // This is a raw index, not a count of distinct knots: A, A, B, B gives 2, and A, A, A leaves
    // 0.
    for (int j = 1; j < n; ++j)
        if (knots[j].x != knots[j - 1].x || knots[j].y != knots[j - 1].y) lastKept = j;
    if (lastKept == 0) return 0;  // fewer than two distinct knots
    SplineHitVisitor visitor(px, py, tol, lastKept, knots);
    int count = 0;
    GridPoint* list = FlattenSpline(knots, n, m_dTolerance, closed, count, &visitor);
    // The visitor has done the work during flattening, so the point list goes straight back to the
    // arena and later splines of the same walk can reuse the room.
    if (list && count > 0) Free(static_cast<std::size_t>(count) * sizeof(GridPoint));
    return visitor.hit;
}

int CPolylineEngine::HitTest(const EnginePoint* pts, int count, int px, int py, HitTolerance& tol, void* buf,
                             int bufSize) {
    // Reset before the arguments are checked, so a rejected call leaves no earlier hit in tol. The
    // negative distance means nothing found and is read again at the end.
    tol.foundDistance = -1.0;
    tol.firstIndex = tol.secondIndex = -1;
    tol.foundCode = 255;
    if (!pts || count < 1) return 0;
    int result = 0;
    // Spline flattening allocates from buf, hence the arena around the whole search. A return
    // inside the lambda leaves only the lambda, with the answer in result.
    bool ok = RunInArena(buf, bufSize, [&]() {
        const EnginePoint& p0 = pts[0];
        switch (tol.mode) {
        case 0:
            if (PtInHitBox(p0.x, p0.y, tol.nodePickDistance, tol.nodePickDistance, px, py, 0)) {
                StorePoint(tol, p0.x, p0.y, 0, 0);
                result = 1;
                return;
            }
            break;
        case 1:
            if (IsNotSpecialPointCode(p0.code) &&
                PtInHitBox(p0.x, p0.y, tol.curvePickDistance, tol.curvePickDistance, px, py, 0)) {
                StorePoint(tol, p0.x, p0.y, 0, 0);
                result = 1;
                return;
            }
            break;
        case 2:
            // The first point is the starting candidate in mode 2, with its distance set after
            // StorePoint, which does not write it.
            StorePoint(tol, p0.x, p0.y, 0, 0);
            tol.foundDistance = PointToPointDistance(px, py, p0.x, p0.y);
            if (count == 1) {
                result = 1;
                return;
            }
            break;
        default:
            break;
        }
        if (count == 1) return;
        HitSink sink{*this, pts, px, py, tol};
        bool stopped = false;
        // Passes each piece to the sink and keeps its answer, so the code after the walk can tell
        // a stop from a walk that ran out. It relies on the walk ending at the first true, since a
        // later false would overwrite stopped.
        struct Watch {
            HitSink& s;
            bool& stopped;
            bool Line(int i, int k) { return stopped = s.Line(i, k); }
            bool OpenArcLine(int i, int k) { return stopped = s.OpenArcLine(i, k); }
            bool Spline(int i, int m, bool w) { return stopped = s.Spline(i, m, w); }
            bool Arc(int i, int k, int e) { return stopped = s.Arc(i, k, e); }
            bool QuadBegin() { return false; }
            bool QuadEnd() { return false; }
            bool QuadPiece(const POINT& a, int c, const POINT& b, int ei, bool f) {
                return stopped = s.QuadPiece(a, c, b, ei, f);
            }
            bool QuadOpenLine(int, int) { return false; }
            bool Cubic(int i, int a, int b, int e) { return stopped = s.Cubic(i, a, b, e); }
            bool Polyline(int i, int m) { return stopped = s.Polyline(i, m); }
            bool EndSegment() { return false; }
        } watch{sink, stopped};
        polyline_walk::Walk(pts, count, false, false, watch);
        if (stopped) {
            result = 1;
            return;
        }
        result = tol.mode == 2 && tol.foundDistance >= 0 ? 1 : 0;
    });
    // If the arena run fails, the answer is 0 even when result was already set.
    return ok ? result : 0;
}
