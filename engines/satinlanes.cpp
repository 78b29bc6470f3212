// The stitch lines of a satin column from its rungs: every rung (and every
// return stroke) cut at the lane boundaries, rungs sewn one way with return
// strokes or back and forth as rows, with the optional staggered removal of
// lane points.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engines/enginegeom.h"
#include "engines/satinengine.h"

namespace {
// Places the points of a satin column between its paired rails, m_pPairs1 and m_pPairs2. Both grid
// builders get their setup from BeginLanes, fall back to PlainRungs when no lanes apply, and
// otherwise allocate the full grid, fill it through LaneCut and let StaggerLanePoints thin it out.
// The grid lies at m_pStitches, while weights and cut points lie in the temporary area and are
// given back last taken first. BuildLaneGrid also computes the return strokes between rungs;
// BuildAlternatingLaneGrid turns every second row round instead.
constexpr std::uint32_t kPointBytes = sizeof(POINT);
constexpr std::uint32_t kDoubleBytes = sizeof(double);
constexpr std::uint32_t kEngineBytes = sizeof(EnginePoint);
constexpr double kSmallestWeightSum = 0.001;
constexpr int kEdgeLaneMode = 3;
constexpr int kWeightLaneMode = 2;
constexpr int kEqualLaneMode = 1;

EnginePoint Coded(const POINT& p, BYTE code) { return EnginePoint(p.x, p.y, code, 0); }

POINT Plain(const EnginePoint& p) { return POINT{p.x, p.y}; }
}  // namespace

// Gives each lane its share of the rung, with the total of 1 in an extra last slot; the caller
// frees lanes + 1 doubles. Length 100, widths 10 and 20 and 4 lanes give 0.1, 0.35, 0.35, 0.2.
double* CSatinEngine::EdgeLaneWeights(const POINT& a, const POINT& b, int lanes, double widthA, double widthB) {
    double* w = static_cast<double*>(AllocTemp(static_cast<std::uint32_t>(lanes) + 1, kDoubleBytes));
    const double length = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
    const double wa = std::fabs(widthA), wb = std::fabs(widthB);
    std::fill_n(w, lanes, 0.0);
    if (!(length > 0.0) && !(wa + wb > 0.0)) {
        // A rung that is a point with no widths: equal lanes, not 0 / 0.
        std::fill_n(w, lanes, 1.0 / lanes);
    } else if (length - wa - wb >= 0.0) {
        w[0] = wa / length;
        w[lanes - 1] = wb / length;
        for (int i = 1; i + 1 < lanes; ++i) w[i] = (length - wa - wb) / length / (lanes - 2);
    } else {
        // The edge lanes do not fit, so they split the rung by their ratio and inner lanes get
        // nothing: widths 30 and 60 on length 45 give 1/3 and 2/3.
        w[0] = wa / (wa + wb);
        w[lanes - 1] = wb / (wa + wb);
    }
    w[lanes] = 1.0;
    return w;
}

// The mode-2 weights (mirrored: counted from rail B), or null when they sum
// to nothing.
double* CSatinEngine::LaneWeights(int lanes, bool mirrored) {
    // Signs are dropped, and the entries are not scaled; their sum goes into the extra last slot.
    // Weights 1, 2, 3 give 1, 2, 3, 6, or mirrored 3, 2, 1, 6.
    double* w = static_cast<double*>(AllocTemp(static_cast<std::uint32_t>(lanes) + 1, kDoubleBytes));
    double sum = 0.0;
    for (int i = 0; i < lanes; ++i) {
        const int from = mirrored ? lanes - 1 - i : i;
        w[i] = m_lanes.laneWeights ? std::fabs(double(m_lanes.laneWeights[from])) : 0.0;
        sum += w[i];
    }
    if (sum < kSmallestWeightSum) {
        FreeTemp((static_cast<std::size_t>(lanes) + 1) * kDoubleBytes);
        return nullptr;
    }
    w[lanes] = sum;
    return w;
}

// out must hold lanes + 1 points, both ends included. The weights matter only in mode 2 and the
// widths only in mode 3.
void CSatinEngine::LaneCut(const POINT& a, const POINT& b, int lanes, int mode, const double* weights, double widthA,
                           double widthB, POINT* out) {
    if (mode == kEqualLaneMode) {
        DivideSegment(a, b, lanes, out);
    } else if (mode == kWeightLaneMode) {
        DivideSegmentByParts(a, b, weights, lanes, out);
    } else {
        const double* w = EdgeLaneWeights(a, b, lanes, widthA, widthB);
        DivideSegmentByParts(a, b, w, lanes, out);
        FreeTemp((static_cast<std::size_t>(lanes) + 1) * kDoubleBytes);
    }
}

namespace {
// Marks the inner points s + 2, s + 4 … below end (from the start) or
// end − 1, end − 3 … above s (from the end) as deleted.
void MarkEveryOther(EnginePoint* p, int s, int e, bool fromStart) {
    if (fromStart)
        for (int i = s + 2; i < e; i += 2) p[i].code = kSatinDeleted;
    else
        for (int i = e - 1; i > s; i -= 2) p[i].code = kSatinDeleted;
}

void MarkInner(EnginePoint* p, int s, int e) {
    for (int i = s + 1; i < e; ++i) p[i].code = kSatinDeleted;
}
}  // namespace

// Staggered removal: segments of `step` points (rungs and return strokes in
// turn, or rows); deletes what the variant says and compacts the array.
void CSatinEngine::StaggerLanePoints(EnginePoint* points, int count, int variant, bool alternating, int& kept) {
    // Set before the early return so that kept is valid when nothing is removed. Callers pass the
    // same variable as count, which is a copy.
    kept = count;
    if (variant < 0 || count <= 2) return;
    const int lanes = m_lanes.laneCount;
    points[0].code = kSatinRailPoint;
    if (alternating) {
        // Rows share no points, so each one takes lanes + 1 entries.
        const int rowLength = lanes + 1;
        for (int r = 0; r * rowLength < count; ++r) {
            const int s = r * rowLength, e = std::min(s + lanes, count - 1);
            if (r % 2 == 0) {
                if (variant == 1) MarkEveryOther(points, s, e, true);
            } else {
                if (variant == 0)
                    MarkInner(points, s, e);
                else
                    MarkEveryOther(points, s, e, false);
            }
        }
    } else {
        // Rungs and strokes share their corners, so a pair spans 2 * lanes entries. In variant 1 a
        // rung loses boundaries 2, 4 and so on, while the stroke, running the other way and marked
        // from its end, loses 1, 3 and so on. With 4 lanes the rung keeps 1 and 3 and the stroke
        // keeps 2.
        for (int s = 0; s < count - 1; s += 2 * lanes) {
            const int rungEnd = std::min(s + lanes, count - 1);
            if (variant == 1) MarkEveryOther(points, s, rungEnd, true);
            if (rungEnd >= count - 1) break;
            const int returnEnd = std::min(rungEnd + lanes, count - 1);
            if (variant == 0)
                MarkInner(points, rungEnd, returnEnd);
            else
                MarkEveryOther(points, rungEnd, returnEnd, false);
        }
    }
    // Compacts in place, as n never passes i. The top is then pulled back over the unused tail, so
    // the grid must be the last block allocated.
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (points[i].code != kSatinDeleted) points[n++] = points[i];
    SetTop(points + n);
    kept = n;
}

// What both grids decide first: the staggering, whether lanes are used
// (mode-2 weights valid, mode 3 with at least three lanes) and the weights.
CSatinEngine::LaneSetup CSatinEngine::BeginLanes(bool alternating) {
    LaneSetup setup;
    setup.variant = m_lanes.stagger ? (m_lanes.staggerVariant ? 1 : 0) : -1;
    setup.mode = m_lanes.laneMode;
    setup.lanes = m_lanes.laneCount;
    m_pStitches = static_cast<EnginePoint*>(Alloc(0, kEngineBytes));
    // A negative mode with two or more lanes yields no stitches at all; mode 0, a mode above 3 or
    // fewer than two lanes yields plain rungs.
    setup.nothing = setup.mode < 0 && setup.lanes >= 2;
    setup.useLanes = setup.mode >= kEqualLaneMode && setup.mode <= kEdgeLaneMode && setup.lanes >= 2;
    if (setup.useLanes && setup.mode == kWeightLaneMode) {
        setup.weights = LaneWeights(setup.lanes, false);
        if (setup.weights && alternating) setup.mirrored = LaneWeights(setup.lanes, true);
        setup.useLanes = setup.weights != nullptr;
    }
    // Written back to m_lanes too, because StaggerLanePoints takes its segment length from there
    // and must match the grid.
    if (setup.useLanes && setup.mode == kEdgeLaneMode && setup.lanes < 3) setup.lanes = m_lanes.laneCount = 3;
    return setup;
}

// Both rung ends of every rung, each rung from rail A, or (alternating)
// every other one from rail B.
int CSatinEngine::PlainRungs(int n, bool alternating) {
    // While guide passes are due, the column stays empty here; ApplyGuidePasses clears the flag
    // when it needs the rungs after all.
    if (m_bPostPassLines) return 0;
    if (2LL * n > INT_MAX) Fail(1);
    EnginePoint* out = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(2 * n), kEngineBytes));
    for (int j = 0; j < n; ++j) {
        // Three alternating rungs come out as A0 B0, B1 A1, A2 B2.
        const bool back = alternating && j % 2 == 1;
        out[2 * j] = Coded(back ? m_pPairs2[j] : m_pPairs1[j], kSatinRailPoint);
        out[2 * j + 1] = Coded(back ? m_pPairs1[j] : m_pPairs2[j], kSatinRailPoint);
    }
    return 2 * n;
}

int CSatinEngine::BuildLaneGrid(int n) {
    const LaneSetup setup = BeginLanes(false);
    if (setup.nothing) return 0;
    if (!setup.useLanes) return PlainRungs(n, false);
    const int variant = setup.variant, mode = setup.mode, lanes = setup.lanes;
    const double* weights = setup.weights;
    // n rungs and n - 1 strokes of lanes steps each, sharing corners: 4 lanes and 3 rungs give 4 *
    // 5 + 1 = 21 points. The 64-bit product lets the limit check see the true value.
    const long long total = static_cast<long long>(lanes) * (2LL * n - 1) + 1;
    if (total > INT_MAX) Fail(1);
    EnginePoint* out = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(total), kEngineBytes));
    POINT* cut = static_cast<POINT*>(AllocTemp(static_cast<std::uint32_t>(lanes) + 1, kPointBytes));
    const double wa = m_lanes.edgeLaneWidthA, wb = m_lanes.edgeLaneWidthB;
    for (int j = 0; j < n; ++j) {
        LaneCut(m_pPairs1[j], m_pPairs2[j], lanes, mode, weights, wa, wb, cut);
        EnginePoint* row = out + 2LL * lanes * j;
        for (int i = 0; i <= lanes; ++i) row[i] = Coded(cut[i], i == 0 || i == lanes ? kSatinRailPoint : kSatinInner);
    }
    // stroke[0] is this rung's end and stroke[lanes] the next rung's start, so only inner points
    // are set. A stroke runs from rail B back to rail A, which is why step k belongs to boundary
    // lanes - k.
    for (int j = 0; j + 1 < n; ++j) {
        const EnginePoint* rung = out + 2LL * lanes * j;
        const EnginePoint* next = rung + 2LL * lanes;
        EnginePoint* stroke = out + 2LL * lanes * j + lanes;
        const POINT from = m_pPairs2[j], to = m_pPairs1[j + 1];
        bool crossed = true;
        for (int k = 1; k < lanes && crossed; ++k) {
            POINT x{0, 0};
            // The point is where the lane line between both rungs crosses the stroke. One miss
            // ends the search, and the fallback below sets all inner points anew, so one stroke
            // never mixes the two methods.
            crossed = SegmentIntersect(Plain(rung[lanes - k]), Plain(next[lanes - k]), from, to, x) == 1;
            if (crossed) stroke[k] = Coded(x, kSatinInner);
        }
        if (crossed) continue;
        const double* w1 = nullptr;
        const double* w2 = nullptr;
        if (mode == kEdgeLaneMode) {
            w1 = EdgeLaneWeights(m_pPairs1[j], m_pPairs2[j], lanes, wa, wb);
            w2 = EdgeLaneWeights(m_pPairs1[j + 1], m_pPairs2[j + 1], lanes, wa, wb);
        }
        double sum = 0.0;
        // t is the share of the rung between rail B and the boundary, used as the position along
        // the lane line. Weights 1, 2, 3 give 3/6 for k = 1 and 5/6 for k = 2; 4 equal lanes give
        // 0.25, 0.5, 0.75.
        for (int k = 1; k < lanes; ++k) {
            double t = double(k) / lanes;
            if (mode == kWeightLaneMode) {
                sum += weights[lanes - k];
                t = sum / weights[lanes];
            } else if (mode == kEdgeLaneMode) {
                sum += (w1[lanes - k] + w2[lanes - k]) / 2.0;
                t = sum;
            }
            stroke[k] = engine::LerpEnginePoint(rung[lanes - k], next[lanes - k], kSatinInner, t);
        }
        if (w1) FreeTemp(2 * (static_cast<std::size_t>(lanes) + 1) * kDoubleBytes);
    }
    FreeTemp((static_cast<std::size_t>(lanes) + 1) * kPointBytes);
    if (weights) FreeTemp((static_cast<std::size_t>(lanes) + 1) * kDoubleBytes);
    int kept = static_cast<int>(total);
    StaggerLanePoints(out, kept, variant, false, kept);
    return kept;
}

int CSatinEngine::BuildAlternatingLaneGrid(int n) {
    const LaneSetup setup = BeginLanes(true);
    if (setup.nothing) return 0;
    if (!setup.useLanes) return PlainRungs(n, true);
    const int variant = setup.variant, mode = setup.mode, lanes = setup.lanes;
    const double* weights = setup.weights;
    const double* mirrored = setup.mirrored;
    // No corners are shared between rows: 3 rows of 4 lanes take 15 points.
    const long long total = static_cast<long long>(n) * (lanes + 1);
    if (total > INT_MAX) Fail(1);
    EnginePoint* out = static_cast<EnginePoint*>(Alloc(static_cast<std::uint32_t>(total), kEngineBytes));
    POINT* cut = static_cast<POINT*>(AllocTemp(static_cast<std::uint32_t>(lanes) + 1, kPointBytes));
    const double wa = m_lanes.edgeLaneWidthA, wb = m_lanes.edgeLaneWidthB;
    for (int j = 0; j < n; ++j) {
        // A row from rail B keeps every lane's width: mirrored weights and widths.
        if (j % 2 == 0)
            LaneCut(m_pPairs1[j], m_pPairs2[j], lanes, mode, weights, wa, wb, cut);
        else
            LaneCut(m_pPairs2[j], m_pPairs1[j], lanes, mode, mirrored, wb, wa, cut);
        EnginePoint* row = out + static_cast<long long>(lanes + 1) * j;
        for (int i = 0; i <= lanes; ++i) row[i] = Coded(cut[i], i == 0 || i == lanes ? kSatinRailPoint : kSatinInner);
    }
    FreeTemp((static_cast<std::size_t>(lanes) + 1) * kPointBytes);
    // Taken after weights, so it is returned before them; it is null outside mode 2.
    if (mirrored) FreeTemp((static_cast<std::size_t>(lanes) + 1) * kDoubleBytes);
    if (weights) FreeTemp((static_cast<std::size_t>(lanes) + 1) * kDoubleBytes);
    int kept = static_cast<int>(total);
    StaggerLanePoints(out, kept, variant, true, kept);
    return kept;
}
