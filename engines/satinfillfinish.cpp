// The fill path's finishing passes: rows that fold back too sharply where
// the rows converge are trimmed or dropped, and the tie-off points after
// the path's last point are prepared.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engines/enginegeom.h"
#include "engines/satinengine.h"
#include "geometry/numeric.h"

using namespace engine;

namespace {
constexpr std::uint32_t kEngineBytes = sizeof(EnginePoint);
constexpr double kPi = 3.14159265358979323846;
// A row may run back from the one before within this angle.
constexpr double kFoldAngle = kPi / 4.0;
// Points closer than this in x and in y to a row end do not give a direction.
constexpr int kNearRowEnd = 3;
// Shares of the corner angle that turn the tie-off away from the path.
constexpr double kSingleLockTurn = 0.7;
constexpr double kCrossLockTurn = 0.3;
constexpr double kLockRayLength = 1000.0;

POINT At(const EnginePoint& p) { return POINT{p.x, p.y}; }
double Distance(const POINT& a, const POINT& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }
bool Near(const EnginePoint& p, const EnginePoint& q) {
    return std::abs(p.x - q.x) <= kNearRowEnd && std::abs(p.y - q.y) <= kNearRowEnd;
}
}  // namespace

int CSatinEngine::FinishFillRows(int count, double minLength, double) {
    EnginePoint* const P = m_pStitches;
    if (!P || count < 3) return count;
    int n = NextRowEnd(P, count, 0);
    if (n < 0) return count;
    SetTop(P + count);
    auto* out = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    int written = 0;
    auto append = [&](int from, int to, bool endsAsRowEnds) {
        if (to < from) return;
        auto* dst = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(to - from + 1), kEngineBytes));
        std::memcpy(dst, P + from, static_cast<std::size_t>(to - from + 1) * kEngineBytes);
        if (endsAsRowEnds) dst[0].code = dst[to - from].code = kSatinRailPoint;
        written += to - from + 1;
    };
    // Whether the stitch from the row end `end` to P[i] runs back within the
    // fold angle of the direction towards `toward`.
    auto runsBack = [&](const EnginePoint& end, const EnginePoint& toward, int i) {
        return AngleBetween(At(toward), At(P[i]), At(end)) < kFoldAngle && Distance(At(end), At(P[i])) >= minLength;
    };
    append(0, n, false);
    int wholeStart = 0;  // first point of the row last appended whole
    while (n < count - 1) {
        const int j = NextRowEnd(P, count, n);
        const int k = j < 0 ? -1 : NextRowEnd(P, count, j);
        if (k < 0) {
            append(n + 1, count - 1, false);
            break;
        }
        const int b = NextRowEnd(P, count, k);
        const int e = b > 0 ? NextRowEnd(P, count, b) : -1;
        const EnginePoint u = P[n];
        EnginePoint v = wholeStart > 0 ? P[wholeStart - 1] : P[0];
        for (int i = n - 1; i >= wholeStart; --i)
            if (!Near(P[i], u)) {
                v = P[i];
                break;
            }
        int from = -1;
        for (int i = j + 1; i < k && from < 0; ++i)
            if (runsBack(u, v, i)) from = i;
        if (from >= 0 && (b < 0 || e < 0)) {
            append(j, count - 1, false);
            break;
        }
        if (from >= 0) {
            const EnginePoint w = P[b];
            // The following row's direction; a row that ends the path and
            // stays near its start gives its last point.
            EnginePoint t = e + 1 < count ? P[e + 1] : P[e];
            for (int i = b + 1; i <= e; ++i)
                if (!Near(P[i], w)) {
                    t = P[i];
                    break;
                }
            int to = -1;
            for (int i = k - 1; i >= j && to < 0; --i)
                if (runsBack(w, t, i)) to = i;
            if (to >= from) append(from, to, true);
        }
        if (b < 0 || e < 0) {
            append(n + 1, count - 1, false);
            break;
        }
        append(b, e, false);
        n = e;
        wholeStart = b;
    }
    std::memmove(P, out, static_cast<std::size_t>(written) * kEngineBytes);
    SetTop(P + written);
    return written;
}

void CSatinEngine::AddFillLockStitches(const EnginePoint* points, int count) {
    m_pLockPoints = nullptr;
    m_nLockPoints = 0;
    const int kind = m_lockParams.tieOffType;
    if (!points || count < 4 || kind == 0) return;
    const double L = m_lockParams.length;
    const int N = std::max(m_lockParams.count, 1);
    const POINT E = At(points[count - 1]);
    std::vector<POINT> list;
    void* const top = GetTop();
    auto byCorner = [&](const POINT& p, const POINT& q, double share) {
        const bool reflex = RungAngleDelta(p, q, E, 1) >= kPi;
        return reflex ? OffsetAngle(q, p, E, share) : OffsetAngle(p, q, E, share);
    };
    const int lastRow = PrevRowEnd(points, count, count - 1);
    if (kind == 1) {
        const int r1 = lastRow, r2 = r1 < 0 ? -1 : PrevRowEnd(points, count, r1);
        const int r = r2 < 0 ? -1 : PrevRowEnd(points, count, r2);
        if (r < 0) return;
        list.push_back(PolarPoint(E.x, E.y, byCorner(At(points[count - 2]), At(points[r]), kSingleLockTurn), L));
        list.push_back(E);
    } else if (kind == 2) {
        if (lastRow < 0) return;
        auto* chain = static_cast<POINT*>(Alloc(static_cast<std::uint32_t>(count - lastRow), sizeof(POINT)));
        for (int i = count - 1, k = 0; i >= lastRow; --i, ++k) chain[k] = At(points[i]);
        POINT* run = nullptr;
        const int got = RunAlongChain(chain, count - lastRow, L, 0, run);
        // The run starts at E: out over at most N of the points after it
        // (never its far end), back, and E again.
        const int n = std::min(N, got - 2);
        if (!run || n < 1) {
            SetTop(top);
            return;
        }
        for (int i = 0; i <= n; ++i) list.push_back(run[i]);
        for (int i = n - 1; i >= 1; --i) list.push_back(run[i]);
        list.push_back(E);
    } else {
        const int r1 = lastRow < 0 ? -1 : PrevRowEnd(points, count, lastRow);
        const int f = r1 < 0 ? -1 : PrevRowEnd(points, count, r1);
        if (f < 0) return;
        const double D = N * L;
        POINT Jb = At(points[lastRow]);
        for (int i = count - 2; i >= lastRow; --i)
            if (Distance(At(points[i]), E) >= D) {
                Jb = At(points[i]);
                break;
            }
        const POINT F = At(points[f]);
        POINT Jf = At(points[r1]);
        for (int i = f + 1; i <= r1; ++i)
            if (Distance(At(points[i]), F) >= D) {
                Jf = At(points[i]);
                break;
            }
        if (N == 1) {
            const POINT A = PolarPoint(E.x, E.y, byCorner(Jb, F, kCrossLockTurn), L);
            const double a1 = SegmentAngleInt(E.x, E.y, Jb.x, Jb.y), a2 = SegmentAngleInt(F.x, F.y, Jf.x, Jf.y);
            const double cx = std::cos(a1) + std::cos(a2), cy = std::sin(a1) + std::sin(a2);
            const double mean = cx == 0.0 && cy == 0.0 ? a1 : std::atan2(cy, cx);
            const POINT far = PolarPoint(A.x, A.y, mean, kLockRayLength);
            double x = 0.0, y = 0.0;
            list.push_back(A);
            list.push_back(IntersectLineWithSegment(A, far, E, F, x, y) ? POINT{RoundToInt(x), RoundToInt(y)}
                                                                        : MidpointRounded(Jb, F));
        } else {
            auto* zigzag = static_cast<POINT*>(Alloc(0, sizeof(POINT)));
            const int got = ZigzagTie(E, Jb, F, Jf, L, N);
            list.assign(zigzag, zigzag + got);
        }
    }
    SetTop(top);
    if (list.empty()) return;
    m_pLockPoints = static_cast<POINT*>(AllocTemp(static_cast<std::uint32_t>(list.size()), sizeof(POINT)));
    std::memcpy(m_pLockPoints, list.data(), list.size() * sizeof(POINT));
    m_nLockPoints = static_cast<int>(list.size());
}
