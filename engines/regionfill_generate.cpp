// The spine of one fill: the entry that lays the arena and collects the
// outline, the stages in order under the engine's jump point (crossings,
// unit regions, routes, walk, pull compensation, row stitches, travel to the
// end point, scaling and rotation back, ties), and the last pass that keeps
// consecutive stitches between the minimum and the maximum length.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engines/regionfill.h"
#include "foundation/linkline.h"
#include "foundation/randomsource.h"
#include "foundation/units.h"
#include "geometry/matrix.h"
#include "geometry/numeric.h"

namespace {

// Generate turns an outline or given crossings into finished stitches inside one work arena, and
// Run wraps it for callers who want the result at the start of the work buffer. The output list is
// m_pOutPoints with m_nOutCount points; the stages change it in place or append at the arena top,
// which therefore has to stand right behind the last point before anything is added. Row mode 1
// stops after the crossings, and nested edge runs take a shorter path. Every stage runs under
// Guarded, so a failure in one makes Generate return 0.
constexpr BYTE kTravelCode = 255;
constexpr int kEdgeRunKind = 2;  // nested engines that run along the contours
constexpr BYTE kEndTravelCode = 69;
constexpr double kRandomModulus = 65536.0;
constexpr double kRandomLow = 0.2;   // share of (maximum - minimum) above the minimum
constexpr double kRandomHigh = 0.8;
constexpr double kMaxCoefficient = 0.4;
constexpr int kMaxRejections = 100;
constexpr double kMinCompensationDistance = 0.0001;
// A maximum or even step below one unit would divide a stitch into
// countless pieces: it acts as one unit.
constexpr double kMinSplitStep = 1.0;

double Dist(const EnginePoint& a, const EnginePoint& b) {
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Read as signed, 255 becomes -1 while an end travel code of 69 stays positive; the short step
// pass relies on this to tell which of two close points matters more.
signed char SignedCode(const EnginePoint& p) { return static_cast<signed char>(p.code); }

}  // namespace

void CRegionFillEngine::InitWorkArena() {
    // The temporary area grows down from the end: an end on an 8-byte
    // boundary keeps its int and point records aligned.
    std::size_t size = m_pWorkBuf && m_nWorkBufSize > 0 ? static_cast<std::size_t>(m_nWorkBufSize) : 0;
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(m_pWorkBuf);
    const std::uintptr_t end = (base + size) & ~static_cast<std::uintptr_t>(7);
    // Rounding the end down can put it before an unaligned base: base 4099 with 3 bytes gives
    // 4096. The test turns that into an empty arena instead of letting the unsigned difference
    // wrap.
    size = end > base ? static_cast<std::size_t>(end - base) : 0;
    ArenaInit(m_pWorkBuf, size);
}

EnginePoint* CRegionFillEngine::Run(int& count) {
    count = 0;
    if (!Guarded([&] {
            InitWorkArena();
            CollectFillPoints();
        }))
        return nullptr;
    int fillCount = m_nFillCount;
    const int n = Generate(m_pFillPoints, GetTop(), &fillCount, m_dRowSpacing);
    if (n < 1 || !m_pOutPoints) return nullptr;
    // The returned pointer lies inside the work buffer, so the points last only until that buffer
    // is used again.
    MoveOutputTo(m_pWorkBuf);
    count = n;
    return reinterpret_cast<EnginePoint*>(m_pWorkBuf);
}

// Without fill points the entry stands alone: it lays the arena over the
// work buffer and collects the outline itself.
int CRegionFillEngine::Generate(EnginePoint* fillPoints, void* outArea, int* count, double rowSpacing) {
    // A damaged underlay step (not positive) would cut every nested stitch
    // into single units: the maximum alone limits them then.
    const double nestedLimit =
        m_nUnderlayStep >= 1 ? std::min(m_dMaxStep, static_cast<double>(m_nUnderlayStep)) : m_dMaxStep;
    int result = 0;
    const bool ok = Guarded([&]() {
        EnginePoint* outline = fillPoints;
        int n = count ? *count : m_nFillCount;
        if (!outline) {
            InitWorkArena();
            CollectFillPoints();
            outline = m_pFillPoints;
            n = m_nFillCount;
            outArea = GetTop();
        }
        if (m_nRowMode == 2) {
            // The crossings are given: they take the output area.
            m_pCrossings = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(std::max(n, 0)), sizeof(EnginePoint)));
            if (outline && outline != m_pCrossings && n > 0)
                std::memmove(m_pCrossings, outline, static_cast<std::size_t>(n) * sizeof(EnginePoint));
            UseGivenCrossings(n);
        } else {
            BuildScanCrossings(outline, n, rowSpacing);
        }
        if (m_nCrossingCount <= 0) Fail(10);
        if (m_nRowMode == 1) {
            result = m_nCrossingCount;
            return;
        }
        if (m_nUnderlayKind == kEdgeRunKind) {
            m_pOutPoints = nullptr;
            m_nOutUsed = 0;
            m_nOutCount = BuildEdgeRun();
            MoveOutputTo(outArea ? outArea : m_pOutPoints);
            MarkAllTravel(m_pOutPoints, m_nOutCount);
            // The maximum decides whether a stitch is split and nestedLimit how finely: with 100
            // and 40, a stitch of 90 stays whole and one of 120 becomes four of 30. The other
            // nested fills pass nestedLimit for both.
            m_nOutCount = FinishStitchLengths(m_pOutPoints, m_nOutCount, m_dMinStep, m_dMaxStep, nestedLimit,
                                              g_embroiderySysParams.nMaxStepDivMode,
                                              g_embroiderySysParams.dMSDRandFactor);
            m_nOutUsed = m_nOutCount;
            result = m_nOutCount;
            return;
        }
        PrepareUnits();
        WalkRoutes();
        // Compensation works on pairs of row ends, so it has to come before StitchRows puts
        // stitches between them.
        if (m_bCompensate) ApplyPullCompensation();
        if (m_nUnderlayKind != 0) {
            MoveOutputTo(outArea ? outArea : m_pOutPoints);
            MarkAllTravel(m_pOutPoints, m_nOutCount);
        } else {
            StitchRows(m_pOutPoints, m_nOutCount);
        }
        TravelToEnd();
        // Scale also enlarges the minimum and maximum step, so the length pass below measures in
        // the same units as the points. Resetting the factor keeps it from being applied twice.
        if ((m_nOwnership == 2 || m_nOwnership == 3) && m_nUnderlayKind == 0 && m_dOutScale > 1.0) {
            Scale(m_dOutScale);
            m_dOutScale = 1.0;
        }
        if (m_bRotated) TurnOutputBack();
        // A non-negative override replaces the mode and the coefficient together; they are not
        // mixed with the global settings.
        const bool own = m_nSplitModeOverride >= 0;
        const int mode = own ? m_nSplitModeOverride : g_embroiderySysParams.nMaxStepDivMode;
        const double c = own ? m_dSplitCoefficientOverride : g_embroiderySysParams.dMSDRandFactor;
        if (m_nUnderlayKind != 0) {
            m_nOutCount = FinishStitchLengths(m_pOutPoints, m_nOutCount, m_dMinStep, nestedLimit, nestedLimit, mode, c);
        } else {
            // Tie stitches go in before the length pass, so they are subject to its limits too.
            AddTieStitches();
            m_nOutCount = FinishStitchLengths(m_pOutPoints, m_nOutCount, m_dMinStep, m_dMaxStep, m_dMaxStep, mode, c);
        }
        m_nOutUsed = m_nOutCount;
        result = m_nOutCount;
    });
    return ok ? result : 0;
}

void CRegionFillEngine::TurnOutputBack() {
    regionfill::RotatePoints(m_pOutPoints, m_nOutCount, -m_dAngle);
    RotateTiePointsBack();
}

void CRegionFillEngine::Scale(double factor) {
    for (int i = 0; m_pOutPoints && i < m_nOutCount; ++i) {
        m_pOutPoints[i].x = RoundToInt(m_pOutPoints[i].x * factor);
        m_pOutPoints[i].y = RoundToInt(m_pOutPoints[i].y * factor);
    }
    auto scalePoint = [factor](POINT& p) {
        p.x = RoundToInt(p.x * factor);
        p.y = RoundToInt(p.y * factor);
    };
    if (m_tieIn.done)
        for (POINT* p : {&m_tieIn.entry, &m_tieIn.rowNear, &m_tieIn.rowFar, &m_tieIn.nextNear, &m_tieIn.nextFar})
            scalePoint(*p);
    if (m_tieOff.done)
        for (POINT* p : {&m_tieOff.exit, &m_tieOff.rowNear, &m_tieOff.rowFar, &m_tieOff.nextNear, &m_tieOff.nextFar})
            scalePoint(*p);
    m_dMinStep *= factor;
    m_dMaxStep *= factor;
}

int CRegionFillEngine::MarkAllTravel(EnginePoint* points, int n) {
    for (int i = 0; points && i < n; ++i) {
        points[i].code = kTravelCode;
        points[i].code2 = kTravelMark;
    }
    return n;
}

void CRegionFillEngine::MoveOutputTo(void* address) {
    auto* to = static_cast<EnginePoint*>(address);
    if (!to) return;
    if (m_pOutPoints && to != m_pOutPoints && m_nOutCount > 0)
        std::memmove(to, m_pOutPoints, static_cast<std::size_t>(m_nOutCount) * sizeof(EnginePoint));
    m_pOutPoints = to;
    // The top lands right behind the moved points, which gives up whatever lay above them and lets
    // the next Alloc continue the list.
    SetTop(to + std::max(m_nOutCount, 0));
}

void CRegionFillEngine::ApplyPullCompensation() {
    // The length is in millimetres; the points are in engine units, the
    // design units divided by the output scale still pending.
    const double pending = m_dOutScale > 1.0 ? m_dOutScale : 1.0;
    const double e = m_dCompensation / g_dDesignUnitMM / pending;
    EnginePoint* p = m_pOutPoints;
    const int n = m_nOutCount;
    for (int i = 0; p && i < n - 1;) {
        // Moving on by one point past travel but by two after a stitch keeps the pairs apart, so
        // no point is moved twice.
        if (p[i].code2 == kTravelMark || p[i + 1].code2 == kTravelMark) {
            ++i;
            continue;
        }
        const double mx = std::trunc((static_cast<double>(p[i].x) + p[i + 1].x) * 0.5);
        const double my = std::trunc((static_cast<double>(p[i].y) + p[i + 1].y) * 0.5);
        for (EnginePoint* q : {&p[i], &p[i + 1]}) {
            const double dx = q->x - mx, dy = q->y - my;
            const double d = std::sqrt(dx * dx + dy * dy);
            // An end lying on the middle has no direction to move in, and the division below would
            // fail.
            if (d < kMinCompensationDistance) continue;
            // Each end moves outwards by e, so the stitch grows by 2e: with e = 1, ends at x = 0
            // and 100 have their middle at 50 and go to -1 and 101.
            const double f = (d + e) / d;
            q->x = static_cast<int>(mx + dx * f);
            q->y = static_cast<int>(my + dy * f);
        }
        i += 2;
    }
}

void CRegionFillEngine::TravelToEnd() {
    if (m_tieOff.done || m_nUnderlayKind != 0 || !m_pOutPoints || m_nOutCount <= 0) return;
    const EnginePoint last = m_pOutPoints[m_nOutCount - 1];
    const double dx = static_cast<double>(m_ptEnd.x) - last.x, dy = static_cast<double>(m_ptEnd.y) - last.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (m_dMinStep >= d) return;
    const double maxStep = std::max(m_dMaxStep, kMinSplitStep);
    // k points in between make k + 1 equal steps, each below the maximum: a distance of 100 with a
    // maximum of 30 gives k = 3 and steps of 25.
    const long long k = static_cast<long long>(d / maxStep);
    // The records appended below must follow the last output point without a gap, since they are
    // reached only through m_nOutCount.
    SetTop(m_pOutPoints + m_nOutCount);
    const long long ex = static_cast<long long>(m_ptEnd.x) - last.x, ey = static_cast<long long>(m_ptEnd.y) - last.y;
    auto append = [&](long long x, long long y) {
        auto* q = static_cast<EnginePoint*>(Alloc(1, sizeof(EnginePoint)));
        *q = EnginePoint(static_cast<int>(x), static_cast<int>(y), static_cast<int>(kEndTravelCode));
        ++m_nOutCount;
    };
    for (long long i = 1; i <= k; ++i) append(last.x + i * ex / (k + 1), last.y + i * ey / (k + 1));
    append(m_ptEnd.x, m_ptEnd.y);
    m_nOutUsed = m_nOutCount;
}

// ---------------------------------------------------------------------------
// Stitch lengths

int CRegionFillEngine::FinishStitchLengths(EnginePoint* P, int n, double a, double b, double s, int splitMode,
                                           double c) {
    if (b < kMinSplitStep) b = kMinSplitStep;
    if (s < kMinSplitStep) s = kMinSplitStep;
    // Written as a negation so that a NaN minimum also becomes 0. If the limits contradict each
    // other, the maximum wins.
    if (!(a >= 0.0)) a = 0.0;
    if (b < a) a = b;
    // A minimum of 10 and a maximum of 60 give random lengths between 20 and 50.
    const double lo = a + kRandomLow * (b - a), hi = a + kRandomHigh * (b - a);
    RandomSource& random = GetRandomSource();
    random.Reseed();
    double state = static_cast<double>(random.Next() % static_cast<int>(kRandomModulus));
    c = std::clamp(c, 0.0, kMaxCoefficient);
    if (!P || n < 2) return std::max(n, 0);

    // Short steps, in place: the kept list never overtakes the reading.
    const EnginePoint lastPoint = P[n - 1];
    // The last point is always the one kept when its neighbours crowd it: with a = 10 and points
    // at x = 0, 50, 95 and 100, the scan stops at 50 and 95 is dropped.
    int k = -1;
    for (int m = n - 2; m >= 0 && k < 0; --m)
        if (Dist(P[m], lastPoint) >= a) k = m;
    // The whole list lies within the minimum of its last point, so it shrinks to its first point.
    if (k < 0) {
        SetTop(P + 1);
        return 1;
    }
    int q = 1;  // P[0] stays
    for (int m = 1; m <= k; ++m) {
        const EnginePoint cur = P[m];
        EnginePoint& g = P[q - 1];
        if (Dist(g, cur) >= a) {
            P[q++] = cur;
        } else if (SignedCode(g) < 1 && SignedCode(cur) > 0) {
            if (Dist(g, cur) < 1.0) {
                g = cur;
            } else if (q > 1) {
                const EnginePoint& before = P[q - 2];
                const double h = Dist(before, cur);
                // There is room for two full steps, so the less important point slides back to
                // distance a from cur. With a = 10, before at x = 0, g at 34 and cur at 40, g
                // moves to 30 and both stay.
                if (h >= 2.0 * a && a > 0.0) {
                    const POINT at = regionfill::LerpPoint(cur.x, cur.y, before.x, before.y, a / h);
                    g.x = at.x;
                    g.y = at.y;
                    P[q++] = cur;
                } else if (h >= a) {
                    // With room for one step only, cur takes the place of g; if even that is too
                    // short, cur is dropped.
                    g = cur;
                }
            }
        }
    }
    P[q++] = lastPoint;
    n = q;
    SetTop(P + n);

    // Long steps: the result is built behind the points and moved back.
    auto* out = static_cast<EnginePoint*>(Alloc(1, sizeof(EnginePoint)));
    out[0] = P[0];
    int r = 1;
    auto append = [&](const EnginePoint& p) {
        Alloc(1, sizeof(EnginePoint));
        out[r++] = p;
    };
    for (int j = 1; j < n; ++j) {
        const EnginePoint& from = P[j - 1];
        const EnginePoint& to = P[j];
        const double K = Dist(from, to);
        if (K > b) {
            if (splitMode == 0) {
                // t inner points make t + 1 pieces, each shorter than s. They copy the codes of
                // the stitch's end point, and the wide integers keep i * dx from overflowing.
                const long long t = static_cast<long long>(K / s);
                const long long dx = static_cast<long long>(to.x) - from.x, dy = static_cast<long long>(to.y) - from.y;
                for (long long i = 1; i <= t; ++i) {
                    EnginePoint p = to;
                    p.x = static_cast<int>(from.x + i * dx / (t + 1));
                    p.y = static_cast<int>(from.y + i * dy / (t + 1));
                    append(p);
                }
            } else {
                double u = 0.0, l = (a + b) / 2.0;
                int rejected = 0;
                // Pieces are cut off until the rest is shorter than b; that rest becomes the final
                // stitch, ending at to.
                while (u <= K - b) {
                    state = NextRandomApart(state, l, lo, hi, c);
                    // A length leaving less than lo for the rest is drawn again: with K = 100, u =
                    // 40 and lo = 20, a length of 45 would leave 15. The hundredth rejected draw
                    // is accepted, so the loop cannot hang here.
                    if (u + l > K - lo && ++rejected < kMaxRejections) continue;
                    rejected = 0;
                    u += l;
                    const POINT at = regionfill::LerpPoint(from.x, from.y, to.x, to.y, u / K);
                    EnginePoint p = to;
                    p.x = at.x;
                    p.y = at.y;
                    append(p);
                }
            }
        }
        append(to);
    }
    // Added points can make the result reach past where out begins, so the two ranges may overlap
    // and memmove is required.
    std::memmove(P, out, static_cast<std::size_t>(r) * sizeof(EnginePoint));
    SetTop(P + r);
    return r;
}
