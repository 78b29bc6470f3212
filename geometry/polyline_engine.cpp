/*
 * Holds the engine's memory handling, its output list, and the flatteners that turn splines, arcs
 * and Bezier pieces into grid points. Results grow at the low end of one arena while scratch data
 * sits at its other end, and both draw on the same free space. A flattener leaves its points on
 * the low top; TakeGridList or TakeEngineList then moves them aside and appends them to the output
 * begun by StartOutput. Output points must lie next to each other, so a low block may not be left
 * between two appends. Running out of space throws CMemArenaJump, while a shape that cannot be
 * flattened gives a null list.
 */
#include "geometry/polyline_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/bezier_subdivide.h"
#include "geometry/distance.h"
#include "geometry/numeric.h"
#include "geometry/outline.h"
#include "geometry/polyline_walk.h"
#include "geometry/tridiagonal.h"

using polyline_walk::At;

namespace {

// Serves as the smallest tolerance for quadratic pieces, as the smallest usable angle step for
// arcs and as a floor under the squared speed of a quadratic piece.
constexpr double kMinTolerance = 0.00001;
constexpr const char* kNoMemoryText = "Memory is not enough!";
// Samples taken inside every span of a spline before thinning.
constexpr int kSplineSamples = 15;

// Temporary blocks are kept in multiples of 8 bytes so that the doubles of
// the spline systems stay aligned whatever the element sizes before them.
std::size_t TempBytes(std::size_t n) { return (n + 7) & ~static_cast<std::size_t>(7); }

bool SameXY(const GridPoint& a, int x, int y) { return a.x == x && a.y == y; }

}  // namespace

// ---------------------------------------------------------------------------
// Construction and arena

CPolylineEngine::CPolylineEngine() = default;

// Frees the block only when UseOwnBuffer allocated it; a buffer marked as given stays with its
// owner.
CPolylineEngine::~CPolylineEngine() {
    if (m_bBufferGiven == 0 && m_bBufferOwned == 1) std::free(m_pWorkBuf);
}

// Gets the block and records it, but does not point the arena at it; SetArena does that. A second
// call changes nothing, and a failed malloc leaves the fields as they were.
bool CPolylineEngine::UseOwnBuffer() {
    if (m_bBufferOwned) return true;
    void* p = std::malloc(kOwnBufferSize);
    if (!p) return false;
    m_bBufferGiven = 0;
    m_bBufferOwned = 1;
    m_pWorkBuf = p;
    m_nWorkBufSize = kOwnBufferSize;
    return true;
}

void CPolylineEngine::SetArena(void* buf, std::size_t size) {
    // The end is aligned down to 8 bytes for the doubles of the temporary area.
    std::uintptr_t start = reinterpret_cast<std::uintptr_t>(buf);
    std::uintptr_t end = (start + size) & ~static_cast<std::uintptr_t>(7);
    // A null buffer, or one with no room left after the alignment, gives an arena of size 0, so
    // the first request for bytes takes the overflow path. A buffer at address 1000 with 30 bytes
    // ends at 1030, is cut to 1024 and has 24 usable bytes.
    m_arena.Init(buf, buf && end > start ? static_cast<std::size_t>(end - start) : 0);
}

// The meaning of a and b depends on the code. For 1 they are the top that the request would have
// needed and the end of the free space; for 2 the start it would have needed and the current low
// top.
void CPolylineEngine::OverflowText(int code, std::uintptr_t a, std::uintptr_t b) {
    const char* format = code == 1 ? "\n%s,Exit_Code=%d\nCurrentMemTopAdd=%p,EndAdd=%p\n"
                                   : "\n%s,Exit_Code=%d\nStartAdd=%p,CurrentMemTopAdd=%p\n";
    std::snprintf(m_szError, sizeof m_szError, format, kNoMemoryText, code, reinterpret_cast<void*>(a),
                  reinterpret_cast<void*>(b));
}

// Takes room at the low end. The product is checked for overflow first, since a wrapped value
// could look small enough to fit. On failure the exit code, the text and the shortfall are set
// before the throw, and nothing has been allocated. A count of 0 takes no bytes and yields the
// current low top.
void* CPolylineEngine::Alloc(std::size_t count, std::size_t size) {
    std::uint64_t bytes = 0;
    bool overflow = __builtin_mul_overflow(static_cast<std::uint64_t>(count), static_cast<std::uint64_t>(size), &bytes);
    if (overflow || bytes > GetFreeSize()) {
        std::uintptr_t top = reinterpret_cast<std::uintptr_t>(m_arena.GetTop());
        m_nExitCode = 1;
        OverflowText(1, top + static_cast<std::uintptr_t>(bytes), top + GetFreeSize());
        m_arena.NoteShortfall(overflow ? UINT64_MAX : bytes);
        throw CMemArenaJump(1);
    }
    return m_arena.Alloc(1, static_cast<std::size_t>(bytes));
}

// Takes room at the temporary end, rounded up to 8 bytes. The rounded size is the one compared
// with the free space: a request for 12 bytes needs 16. Exit code 2 tells this failure from one at
// the low end.
void* CPolylineEngine::AllocTemp(std::size_t count, std::size_t size) {
    std::uint64_t bytes = 0;
    bool overflow = __builtin_mul_overflow(static_cast<std::uint64_t>(count), static_cast<std::uint64_t>(size), &bytes);
    if (!overflow) bytes = TempBytes(static_cast<std::size_t>(bytes));
    if (overflow || bytes > GetFreeSize()) {
        std::uintptr_t low = reinterpret_cast<std::uintptr_t>(m_arena.GetTop());
        m_nExitCode = 2;
        OverflowText(2, low + GetFreeSize() - static_cast<std::uintptr_t>(bytes), low);
        m_arena.NoteShortfall(overflow ? UINT64_MAX : bytes);
        throw CMemArenaJump(2);
    }
    return m_arena.AllocTemp(1, static_cast<std::size_t>(bytes));
}

// Expects the size that was asked for, not the rounded one, because the rounding is repeated here.
// Blocks go back in the reverse order of their allocation.
void CPolylineEngine::FreeTemp(std::size_t n) { m_arena.FreeTemp(TempBytes(n)); }

// Copies before it frees, so for a moment there must be room for the data twice. The source has to
// be the last n bytes at the low end, because Free lowers the top by n without looking at p. The
// caller gives the copy back with FreeTemp(n).
void* CPolylineEngine::MoveToTemp(const void* p, std::size_t n) {
    void* copy = AllocTemp(1, n);
    if (n) std::memmove(copy, p, n);
    m_arena.Free(n);
    return copy;
}

// ---------------------------------------------------------------------------
// Circles, output, knots

int CPolylineEngine::CircleCentre3(int x0, int x1, int x2, int y0, int y1, int y2, double& cx, double& cy,
                                   double& r) {
    // The results are zeroed first. Note the argument order: the three x values come before the
    // three y values, whereas CircleFrom3Points takes them in pairs. A return of 0 means that
    // there is no circle.
    cx = cy = r = 0.0;
    int ir = 0, icx = 0, icy = 0, up = 0;
    ArcCentre3Int(POINT{x0, y0}, POINT{x1, y1}, POINT{x2, y2}, ir, icx, icy, r, cx, cy, up);
    return ir;
}

int CPolylineEngine::CircleFrom3Points(int x0, int y0, int x1, int y1, int x2, int y2, double& cx, double& cy,
                                       double& r) {
    return CircleCentre3(x0, x1, x2, y0, y1, y2, cx, cy, r) != 0 ? 1 : -1;
}

void CPolylineEngine::StartOutput() {
    // Allocating zero points marks the low top as the start of the output without using any bytes.
    m_pOut = Alloc(0, sizeof(GridPoint));
    m_nOutCount = 0;
}

void CPolylineEngine::AppendGridPoint(int x, int y) {
    // Drops a point equal to the one before it, so the grid output has no steps of length zero. A
    // closing point equal to the first one is kept.
    if (m_nOutCount > 0 && SameXY(GridOut()[m_nOutCount - 1], x, y)) return;
    GridPoint* p = static_cast<GridPoint*>(Alloc(1, sizeof(GridPoint)));
    p->x = x;
    p->y = y;
    ++m_nOutCount;
}

void CPolylineEngine::EmitRecord(const EnginePoint& p) {
    if (m_nOutCount > 0) {
        const EnginePoint& last = EngineOut()[m_nOutCount - 1];
        // A repeat is dropped only if both points have code 0. A point with another code is kept
        // even at the same place, since its code shapes the piece it belongs to.
        if (last.code == 0 && p.code == 0 && last.x == p.x && last.y == p.y) return;
    }
    EnginePoint* q = static_cast<EnginePoint*>(Alloc(1, sizeof(EnginePoint)));
    *q = p;
    ++m_nOutCount;
}

void CPolylineEngine::EmitPoint(int x, int y, BYTE code) {
    EnginePoint p;
    p.Set(x, y, code);
    p.pad = 0;
    EmitRecord(p);
}

// Appends a flattener's result to the output. The list lies right behind the output, where the new
// points have to go, so it is moved to the temporary area first. It must therefore be the last low
// block and hold exactly n points. A null list, as returned by a failed flattener, adds nothing.
void CPolylineEngine::TakeGridList(GridPoint* list, int n) {
    if (!list || n <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(GridPoint);
    const GridPoint* moved = static_cast<const GridPoint*>(MoveToTemp(list, bytes));
    for (int i = 0; i < n; ++i) AppendGridPoint(moved[i].x, moved[i].y);
    FreeTemp(bytes);
}

// Same steps as TakeGridList, but the points become engine records of code 0. These have a layout
// of their own, so the list could not simply stay where it is.
void CPolylineEngine::TakeEngineList(GridPoint* list, int n) {
    if (!list || n <= 0) return;
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(GridPoint);
    const GridPoint* moved = static_cast<const GridPoint*>(MoveToTemp(list, bytes));
    for (int i = 0; i < n; ++i) EmitPoint(moved[i].x, moved[i].y, 0);
    FreeTemp(bytes);
}

// Gives the knots i to m as one array. Without wrap this is a view into pts and costs nothing;
// with wrap it is a temporary copy with pts[0] added to close the loop. For i = 2 and m = 5, n is
// 4 without wrap and 5 with it. The caller passes tempBytes to FreeTemp once the knots are no
// longer needed.
const EnginePoint* CPolylineEngine::GatherKnots(const EnginePoint* pts, int i, int m, bool wrap, int& n,
                                                std::size_t& tempBytes) {
    n = m - i + 1;
    tempBytes = 0;
    if (!wrap) return pts + i;
    tempBytes = static_cast<std::size_t>(n + 1) * sizeof(EnginePoint);
    EnginePoint* k = static_cast<EnginePoint*>(AllocTemp(n + 1, sizeof(EnginePoint)));
    std::memcpy(k, pts + i, static_cast<std::size_t>(n) * sizeof(EnginePoint));
    k[n] = pts[0];
    ++n;
    return k;
}

// The kind comes from the point after index. end can equal count when a spline run or an arc
// reaches the end of the array, so a caller has to check it before reading pts[end]. Codes 0, 1,
// 1, 0 and codes 0, 1, 1 both give end = 3 from index 0, but in the second case that is past the
// last point.
int CPolylineEngine::NextSegmentKind(const EnginePoint* pts, int count, int index, int& end) const {
    if (index >= count - 1) {
        end = count;
        return 255;
    }
    switch (pts[index + 1].code) {
    case 1: {
        int e = index + 2;
        while (e < count && pts[e].code == 1) ++e;
        end = e;
        return 1;
    }
    case 2:
        end = index + 2;
        return 2;
    default:
        // Codes other than spline and arc only reach here as line points.
        end = index + 1;
        return 0;
    }
}

// ---------------------------------------------------------------------------
// Flatteners

GridPoint* CPolylineEngine::FlattenSpline(const EnginePoint* knots, int n, double tolerance, int periodic,
                                          int& count, SplineSpanVisitor* visitor) {
    // Fits a cubic spline through the knots, with the distance between knots as parameter, samples
    // it and thins the samples as they come. count is set to 0 first, so it stays 0 beside a null
    // result.
    count = 0;
    if (!knots || n < 1) return nullptr;
    // Knots without repeats, with their index in the run.
    int* kx = static_cast<int*>(AllocTemp(3 * static_cast<std::size_t>(n), sizeof(int)));
    // Taken before n shrinks to the number of kept knots, because FreeTemp needs the size that was
    // allocated.
    const std::size_t knotBytes = 3 * static_cast<std::size_t>(n) * sizeof(int);
    int* ky = kx + n;
    int* kIndex = ky + n;
    int kept = 0;
    for (int j = 0; j < n; ++j) {
        // Equal neighbours would give a span of length 0, and the spline equations divide by the
        // span lengths. kIndex remembers where each kept knot stood in the caller's run.
        if (kept > 0 && kx[kept - 1] == knots[j].x && ky[kept - 1] == knots[j].y) continue;
        kx[kept] = knots[j].x;
        ky[kept] = knots[j].y;
        kIndex[kept] = j;
        ++kept;
    }
    n = kept;
    if (n < 2) {
        FreeTemp(knotBytes);
        GridPoint* out = static_cast<GridPoint*>(Alloc(1, sizeof(GridPoint)));
        out->x = kx[0];
        out->y = ky[0];
        count = 1;
        return out;
    }
    // A periodic spline needs its last knot to repeat the first and at least
    // two distinct knots around the loop; anything else is taken as open.
    bool cyclic = periodic && n >= 3 && kx[0] == kx[n - 1] && ky[0] == ky[n - 1];

    // Scratch: h (n − 1), derivatives mx, my (n each), rhs (n), coefficients.
    const std::size_t nn = static_cast<std::size_t>(n);
    const std::size_t coeffCount = cyclic ? 4 * nn : 3 * nn;
    // The right sides are built in mx and my, which the solvers overwrite with the derivatives.
    // Four knots of an open spline need 3 + 8 + 12 = 23 doubles, and a periodic one needs 27.
    const std::size_t scratchCount = (nn - 1) + 2 * nn + coeffCount;
    double* h = static_cast<double*>(AllocTemp(scratchCount, sizeof(double)));
    const std::size_t scratchBytes = scratchCount * sizeof(double);
    double* mx = h + (nn - 1);
    double* my = mx + nn;
    double* co = my + nn;
    auto release = [&]() {
        FreeTemp(scratchBytes);
        FreeTemp(knotBytes);
    };
    for (int j = 0; j < n - 1; ++j) {
        h[j] = std::hypot(double(kx[j + 1]) - kx[j], double(ky[j + 1]) - ky[j]);
        // Tests whether the length vanishes beside 1, which guards the divisions by h below.
        if (h[j] + 1.0 == 1.0) {
            release();
            return nullptr;
        }
    }
    // Differences of knots are taken in double: knots at the two ends of the
    // int range (a damaged letter scaled far out) would overflow as ints.
    auto solve = [&](const int* K, double* m) -> int {
        if (!cyclic) {
            // Rows: diagonal, upper, lower of the next row; natural ends.
            for (int j = 0; j < n; ++j) {
                double diag = 2.0, upper = 0.0, lowerNext = 0.0;
                if (j == 0) {
                    upper = 1.0;
                    m[0] = 3.0 * (double(K[1]) - K[0]) / h[0];
                } else if (j == n - 1) {
                    m[j] = 3.0 * (double(K[n - 1]) - K[n - 2]) / h[n - 2];
                } else {
                    // The weights cross over: the slope of the previous span is weighted with the
                    // length of the next one, so the shorter span counts for more. Spans of equal
                    // length give 0.5 and 0.5.
                    double lambda = h[j] / (h[j - 1] + h[j]);
                    double mu = 1.0 - lambda;
                    upper = mu;
                    m[j] = 3.0 * (lambda * (double(K[j]) - K[j - 1]) / h[j - 1] + mu * (double(K[j + 1]) - K[j]) / h[j]);
                }
                if (j < n - 1) {
                    double nextLower = 1.0;  // row n − 1
                    // The layout stores with row j the lower coefficient of row j + 1, which is
                    // that row's lambda. The last row has 1 there, matching the upper 1 of the
                    // first row.
                    if (j + 1 < n - 1) nextLower = h[j + 1] / (h[j] + h[j + 1]);
                    lowerNext = nextLower;
                    co[3 * j] = diag;
                    co[3 * j + 1] = upper;
                    co[3 * j + 2] = lowerNext;
                } else {
                    co[3 * j] = diag;
                }
            }
            return SolveTridiagonal(co, n, m);
        }
        // Periodic: unknowns m(0) … m(n − 2), the index before 0 is n − 2.
        const int u = n - 1;
        for (int j = 0; j < u; ++j) {
            int jp = j == 0 ? n - 2 : j - 1;
            double hp = h[jp], hj = h[j];
            double lambda = hj / (hp + hj);
            double mu = 1.0 - lambda;
            int kPrev = j == 0 ? K[n - 2] : K[j - 1];
            co[4 * j] = lambda;
            co[4 * j + 1] = 2.0;
            co[4 * j + 2] = mu;
            co[4 * j + 3] = 0.0;
            m[j] = 3.0 * (lambda * (double(K[j]) - kPrev) / hp + mu * (double(K[j + 1]) - K[j]) / hj);
        }
        if (!SolveCyclicTridiagonal(co, u, m)) return 0;
        // Both ends of the loop get the same derivative, so the curve passes its closing knot
        // without a corner.
        m[n - 1] = m[0];
        return 1;
    };
    if (!solve(kx, mx) || !solve(ky, my)) {
        release();
        return nullptr;
    }

    // Output room: K(0) and, per span, 14 samples and the end knot.
    const std::size_t room = 1 + static_cast<std::size_t>(n - 1) * kSplineSamples;
    GridPoint* out = static_cast<GridPoint*>(Alloc(room, sizeof(GridPoint)));
    out[0] = GridPoint{kx[0], ky[0]};
    int last = 0;  // slot of the last kept point
    int end = 0;   // slot of the newest pending point
    auto scan = [&]() {
        // Pending points in slots last + 1 … end − 1, the new point in end.
        const GridPoint A = out[last];
        const GridPoint M = out[end];
        // With no pending point there is nothing to test, and when A and M coincide there is no
        // line to measure from. The pending points then wait for the next sample.
        if (end - last < 2 || (A.x == M.x && A.y == M.y)) return;
        const double ax = A.x, ay = A.y, mxv = M.x, myv = M.y;
        // Constant term of the line through A and M, written so that the distance of a point is
        // the absolute value of the line equation divided by len.
        const double c = -ay * (ax - mxv) - ax * (myv - ay);
        const double len = std::sqrt((ax - mxv) * (ax - mxv) + (myv - ay) * (myv - ay));
        for (int s = last + 1; s < end; ++s) {
            const GridPoint p = out[s];
            double d = std::fabs((myv - ay) * p.x + (ax - mxv) * p.y + c) / len;
            if (d >= tolerance) {
                // The first pending point that lies off the line by the tolerance or more is kept,
                // and those before it are dropped by sliding the rest down. With last = 0, end = 4
                // and s = 3, slots 3 and 4 move to 1 and 2; end becomes 2 and last becomes 1.
                int dropped = s - (last + 1);
                if (dropped > 0) {
                    std::memmove(out + last + 1, out + s, static_cast<std::size_t>(end - s + 1) * sizeof(GridPoint));
                    end -= dropped;
                }
                ++last;
            }
        }
    };
    for (int j = 0; j < n - 1; ++j) {
        const int spanStart = last;  // slot of the span's first knot
        const double hj = h[j];
        double cfx[3], cfy[3];
        // Cubic that starts at K(j) with slope m(j) and reaches K(j + 1) with slope m(j + 1) at s
        // = hj. For knots 0 and 10 with hj = 10 and both slopes 1, cf[1] and cf[2] come out as 0
        // and the span is a straight line.
        auto coeffs = [&](const int* K, const double* m, double* cf) {
            double dk = double(K[j + 1]) - K[j];
            cf[0] = m[j];
            cf[1] = 3.0 * dk / (hj * hj) - (2.0 * m[j] + m[j + 1]) / hj;
            cf[2] = -2.0 * dk / (hj * hj * hj) + (m[j] + m[j + 1]) / (hj * hj);
        };
        coeffs(kx, mx, cfx);
        coeffs(ky, my, cfy);
        for (int t = 1; t < kSplineSamples; ++t) {
            double s = hj * t / kSplineSamples;
            double x = kx[j] + s * (cfx[0] + s * (cfx[1] + s * cfx[2]));
            double y = ky[j] + s * (cfy[0] + s * (cfy[1] + s * cfy[2]));
            out[++end] = GridPoint{RoundToNearest(x), RoundToNearest(y)};
            scan();
        }
        // The end knot is written from its own coordinates, not from the cubic, so rounding cannot
        // shift it.
        out[++end] = GridPoint{kx[j + 1], ky[j + 1]};
        scan();
        // What is still pending lies close enough to the line and is dropped by putting the knot
        // right after the last kept point. Every knot that is reached therefore stays in the
        // output, and the next span starts with nothing pending.
        out[last + 1] = GridPoint{kx[j + 1], ky[j + 1]};
        last = end = last + 1;
        // The visitor sees the thinned points of the span with both end knots, and the knots'
        // places in the caller's run. A non-zero answer ends the flattening, and count then covers
        // the spans done so far. The visitor must leave the low end of the arena as it found it,
        // since the unused tail is freed from there.
        if (visitor && visitor->Span(j, kIndex[j], kIndex[j + 1], out + spanStart, last - spanStart + 1)) break;
    }
    count = last + 1;
    Free((room - static_cast<std::size_t>(count)) * sizeof(GridPoint));
    // The output sits at the low top; the scratch blocks lie in the
    // temporary area and are given back now.
    release();
    return out;
}

GridPoint* CPolylineEngine::FlattenArc3(const POINT& p0, const POINT& p1, const POINT& p2, double tolerance,
                                        int& count) {
    double cx, cy, r;
    // Without a circle the arc becomes the straight line from P0 to P2, and the middle point is
    // not part of the result.
    if (CircleCentre3(p0.x, p1.x, p2.x, p0.y, p1.y, p2.y, cx, cy, r) == 0) {
        GridPoint* out = static_cast<GridPoint*>(Alloc(2, sizeof(GridPoint)));
        out[0] = GridPoint{p0.x, p0.y};
        out[1] = GridPoint{p2.x, p2.y};
        count = 2;
        return out;
    }
    const double a0 = AngleOfVectorD(p0.x - cx, cy - p0.y, 3);
    const double a1 = AngleOfVectorD(p1.x - cx, cy - p1.y, 3);
    const double a2 = AngleOfVectorD(p2.x - cx, cy - p2.y, 3);
    const int d = CompareAngleToArc(a0, a1, a2);
    if (d == -1) return nullptr;
    // A chord that spans this angle lies at most the tolerance away from the circle. With r = 100
    // and a tolerance of 1 the step is about 0.283 radians.
    double step = 2.0 * std::acos(1.0 - tolerance / r);
    int n = 2;
    // A step near zero would ask for a huge number of points, and a tolerance above 2r makes acos
    // return NaN. Both cases keep n = 2, which is the plain chord.
    if (!(std::fabs(step) < kMinTolerance) && !std::isnan(step)) {
        // Sweep from P0 to P2 in the arc's direction.
        double sweep = d == 1 ? ArcSweepAroundCentre(p2.x, p2.y, cx, cy, p0.x, p0.y)
                              : ArcSweepAroundCentre(p0.x, p0.y, cx, cy, p2.x, p2.y);
        // A quarter circle with a step of 0.283 gives 1.571 / 0.283 = 5.55, rounded to 6, and so 7
        // points. The inner points keep the full step, and the last gap takes up the difference.
        n = std::max(2, RoundToNearest(sweep / step) + 1);
        if (d == 0) step = -step;
    }
    GridPoint* out = static_cast<GridPoint*>(Alloc(static_cast<std::size_t>(n), sizeof(GridPoint)));
    out[0] = GridPoint{p0.x, p0.y};
    double a = a0;
    for (int t = 1; t <= n - 2; ++t) {
        a += step;
        out[t] = GridPoint{RoundToNearest(cx + r * std::cos(a)), RoundToNearest(cy - r * std::sin(a))};
    }
    // The ends are copied from the input and not computed, so neighbouring pieces meet exactly.
    out[n - 1] = GridPoint{p2.x, p2.y};
    count = n;
    return out;
}

GridPoint* CPolylineEngine::FlattenQuadBezier(int x0, int y0, int x1, int y1, int x2, int y2, double tolerance,
                                              int& count) {
    tolerance = std::max(tolerance, kMinTolerance);
    const double ax = double(x0) - 2.0 * x1 + x2, ay = double(y0) - 2.0 * y1 + y2;
    const double bx = 2.0 * (double(x1) - x0), by = 2.0 * (double(y1) - y0);
    // Size of the cross product of the two coefficient vectors. It is 0 when the three points lie
    // on one line, and the piece is then given by its two ends.
    const double A = std::fabs(ay * bx - by * ax);
    GridPoint* out = static_cast<GridPoint*>(Alloc(0, sizeof(GridPoint)));
    count = 0;
    auto push = [&](int x, int y) {
        GridPoint* p = static_cast<GridPoint*>(Alloc(1, sizeof(GridPoint)));
        *p = GridPoint{x, y};
        ++count;
    };
    if (A == 0.0 || std::isnan(A)) {
        push(x0, y0);
        push(x2, y2);
        return out;
    }
    double t = 0.0;
    for (;;) {
        push(RoundToNearest(x0 + t * (bx + t * ax)), RoundToNearest(y0 + t * (by + t * ay)));
        // The next point is placed where the curve has moved off the current tangent by the
        // tolerance, which gives a step of sqrt(v · tolerance / A). For (0,0), (50,100), (100,0)
        // and tolerance 1, A is 20000, v at the start is 223.6, and the first step is about 0.106.
        double vx = bx + 2.0 * ax * t, vy = by + 2.0 * ay * t;
        // The floor keeps the speed above zero, so t moves on with each round.
        double v = std::sqrt(std::max(vx * vx + vy * vy, kMinTolerance));
        double N = v * tolerance;
        // The step would be 1 or more, so the rest of the curve is covered by the closing point.
        if (N >= A) break;
        t += std::sqrt(N / A);
        if (t >= 1.0) break;
    }
    push(x2, y2);
    return out;
}

GridPoint* CPolylineEngine::FlattenCubicBezier(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3,
                                               double tolerance, int& count) {
    count = 0;
    CBezierSubdivider sub(x0, y0, x1, y1, x2, y2, x3, y3, tolerance);
    // More points than the arena can take would only end in a jump back.
    sub.m_nMaxPoints = static_cast<INT_PTR>(GetFreeSize() / sizeof(GridPoint)) + 4;
    // A failed subdivision returns before anything is taken from the arena, with count still 0.
    if (!sub.Subdivide()) return nullptr;
    const BezierPointList& chain = sub.Chain();
    const INT_PTR n = chain.GetCount();
    // The number of points is known here, so the output is allocated in one piece. Rounding to the
    // grid can make neighbours equal; AppendGridPoint and EmitRecord drop such repeats when the
    // list is taken over.
    GridPoint* out = static_cast<GridPoint*>(Alloc(static_cast<std::size_t>(n), sizeof(GridPoint)));
    int i = 0;
    for (POSITION pos = chain.GetHeadPosition(); pos;) {
        const BezierPoint& p = chain.GetNext(pos);
        out[i++] = GridPoint{RoundToNearest(p.x), RoundToNearest(p.y)};
    }
    count = static_cast<int>(n);
    return out;
}
