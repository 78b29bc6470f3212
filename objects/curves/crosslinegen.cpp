// The cross lines laid across the band between a source outline and its
// partner: fixed rules for lines, arcs and quadratic pieces, analysis and
// probes toward the partner for smooth runs, none for cubic segments.
#include <algorithm>
#include <cmath>

#include "foundation/units.h"
#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/curves/crosslines.h"
#include "geometry/outline.h"
#include "objects/curves/curve.h"

namespace {
// Multiples of the band width M.
constexpr double kNear = 0.5;       // first point on the far side
constexpr double kFar = 1.5;        // second point on the partner side
constexpr double kAllowance = 2.0;  // distance of a line's cross lines from its ends
constexpr double kArcReach = 3.0;   // arc length from an arc's end to its cross line
constexpr double kProbeReach = 2.0;
// Tolerances of the partner flattening.
constexpr double kSmoothTolerance = 0.1;
constexpr double kBezierTolerance = 1.0;
// Only distances below this tie an anchor or a node to a run segment.
constexpr double kNearSegment = 10.0;
// Filter of a run's pairs: positions below kRunStart are dropped; pairs closer
// than kMinSpacing along the run and within kMinTurn of the last kept pair too.
constexpr double kRunStart = 10.0;
constexpr double kMinSpacing = 25.0;

struct Ctx {
    const CurveNode* src;
    int n;
    double M;
    std::vector<POINT>& out;
};

POINT Pt(const CurveNode& c) { return POINT{c.x, c.y}; }

// Direction from the first to the second point of pair k.
double PairDirection(const std::vector<POINT>& pairs, size_t k) {
    const POINT &a = pairs[2 * k], &b = pairs[2 * k + 1];
    return std::atan2(double(b.y) - a.y, double(b.x) - a.x);
}

// The cross line at (px, py) with direction r.
void EmitAt(Ctx& c, double px, double py, double r) {
    const double a = r - g_pi / 2.0, b = r + g_pi / 2.0;
    c.out.push_back(POINT{RoundToNearest(px + kNear * c.M * std::cos(a)), RoundToNearest(py + kNear * c.M * std::sin(a))});
    c.out.push_back(POINT{RoundToNearest(px + kFar * c.M * std::cos(b)), RoundToNearest(py + kFar * c.M * std::sin(b))});
}

double Dir(const CurveNode& a, const CurveNode& b) { return std::atan2(double(b.y) - a.y, double(b.x) - a.x); }

// What a turn from direction rIn to rOut adds to an allowance: M·tan(phi/2)
// for a turn by phi toward the partner side, nothing otherwise.
double TurnAllowance(double rIn, double rOut, double M) {
    double theta = rOut - rIn - g_pi;
    while (theta < 0.0) theta += g_twoPi;
    return theta > g_pi ? M / std::tan((g_twoPi - theta) / 2.0) : 0.0;
}

void LineRule(Ctx& c, int i, int j) {
    const CurveNode &p1 = c.src[i], &p2 = c.src[j];
    const double r = Dir(p1, p2);
    double a0 = kAllowance * c.M, a1 = kAllowance * c.M;
    if (i > 0) a0 += TurnAllowance(Dir(c.src[i - 1], p1), r, c.M);
    if (j + 1 < c.n) a1 += TurnAllowance(r, Dir(p2, c.src[j + 1]), c.M);
    const double len = IntPointDistance(p1.x, p1.y, p2.x, p2.y);
    if (len < kAllowance * c.M + a0 + a1) {
        EmitAt(c, (p1.x + p2.x) / 2, (p1.y + p2.y) / 2, r);
        return;
    }
    const double cr = std::cos(r), sr = std::sin(r);
    EmitAt(c, p1.x + a0 * cr, p1.y + a0 * sr, r);
    EmitAt(c, p2.x - a1 * cr, p2.y - a1 * sr, r);
}

void ArcRule(Ctx& c, int i) {
    const CurveNode &n0 = c.src[i], &n1 = c.src[i + 1], &n2 = c.src[i + 2];
    double cx = 0.0, cy = 0.0, r = 0.0;
    if (SolveArc3(n0.x, n0.y, n1.x, n1.y, n2.x, n2.y, cx, cy, r) < 0 || r <= 0.0) {
        // Collinear nodes have no circle: the arc is the line from its first
        // to its last node.
        LineRule(c, i, i + 2);
        return;
    }
    const int icx = RoundToNearest(cx), icy = RoundToNearest(cy);
    const double a0 = DirectionAngle(icx, icy, n0.x, n0.y), a1 = DirectionAngle(icx, icy, n1.x, n1.y),
                 a2 = DirectionAngle(icx, icy, n2.x, n2.y);
    const double z = kArcReach * c.M / r;
    const bool positive = CompareAngleToArc(a0, a1, a2) != 0;
    double sweep = positive ? a2 - a0 : a0 - a2;
    if (sweep < 0.0) sweep += g_twoPi;
    const double sense = positive ? 1.0 : -1.0;
    const double rNear = positive ? r + kNear * c.M : r - kNear * c.M;
    const double rFar = positive ? r - kFar * c.M : r + kFar * c.M;
    auto emit = [&](double alpha) {
        c.out.push_back(POINT{RoundToNearest(cx + rNear * std::cos(alpha)), RoundToNearest(cy + rNear * std::sin(alpha))});
        c.out.push_back(POINT{RoundToNearest(cx + rFar * std::cos(alpha)), RoundToNearest(cy + rFar * std::sin(alpha))});
    };
    if (3.0 * z < sweep) {
        emit(a0 + sense * z);
        emit(a2 - sense * z);
    } else {
        emit(a0 + sense * sweep / 2.0);
    }
}

// One quadratic piece with control node i + 1; the next index.
int QuadRule(Ctx& c, int i) {
    const CurveNode &n0 = c.src[i], &ctl = c.src[i + 1];
    const POINT s = n0.code == kNodeCorner ? Pt(n0) : POINT{(n0.x + ctl.x) / 2, (n0.y + ctl.y) / 2};
    POINT e{};
    int next = i + 1;
    if (i + 2 < c.n && c.src[i + 2].code == kNodeCorner) {
        e = Pt(c.src[i + 2]);
        next = i + 2;
    } else if (i + 2 < c.n) {
        e = POINT{(ctl.x + c.src[i + 2].x) / 2, (ctl.y + c.src[i + 2].y) / 2};
    } else {
        // A control node at the very end (not left by normalisation) ends the walk.
        return c.n - 1;
    }
    const double r = std::atan2(double(e.y) - s.y, double(e.x) - s.x);
    EmitAt(c, (s.x + 2 * ctl.x + e.x) / 4, (s.y + 2 * ctl.y + e.y) / 4, r);
    return next;
}

void AppendPiece(std::vector<POINT>& poly, const std::vector<POINT>& piece) {
    if (piece.size() < 2) return;
    poly.insert(poly.end(), piece.begin() + 1, piece.end());
}

void FlattenPartner(const CurveNode* p, int n, std::vector<POINT>& poly) {
    poly.assign(1, Pt(p[0]));
    std::vector<POINT> piece, run;
    for (int i = 0; i + 1 < n;) {
        const BYTE kind = p[i + 1].code;
        if (kind == kNodeCurve) {
            int j = i + 1;
            while (j < n - 1 && p[j].code == kNodeCurve) ++j;
            run.clear();
            for (int k = i; k <= j; ++k) run.push_back(Pt(p[k]));
            FlattenSplineRun(run.data(), static_cast<int>(run.size()), kSmoothTolerance, piece);
            AppendPiece(poly, piece);
            i = j;
        } else if (kind == kNodeArcMiddle && i + 2 < n) {
            FlattenArc3(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y, piece, kSmoothTolerance);
            AppendPiece(poly, piece);
            i += 2;
        } else if (kind == kNodeQuadControl && i + 2 < n) {
            FlattenQuadBezier(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y, piece, kBezierTolerance);
            AppendPiece(poly, piece);
            i += 2;
        } else if (kind == kNodeCubicControl && i + 3 < n) {
            FlattenCubicBezier(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y, p[i + 3].x, p[i + 3].y,
                               piece);
            AppendPiece(poly, piece);
            i += 3;
        } else {
            poly.push_back(Pt(p[i + 1]));
            ++i;
        }
    }
}

// The first polyline segment from start on nearest to q (below kNearSegment);
// -1 when none is that near.
int NearestSegment(const std::vector<POINT>& q, POINT pt, int start) {
    int best = -1;
    double bestDist = kNearSegment;
    for (int j = start; j + 1 < static_cast<int>(q.size()); ++j) {
        const double d = PointSegmentDistance(pt.x, pt.y, q[j].x, q[j].y, q[j + 1].x, q[j + 1].y);
        if (d < bestDist) bestDist = d, best = j;
    }
    return best;
}

// The partner polyline's segments by grid cell, so that a probe tests only
// the segments near it. Candidates come back in segment order, which keeps
// the first of equally near crossings.
class SegmentGrid {
public:
    void Build(const std::vector<POINT>& poly, double cellSize) {
        m_cells.clear();
        if (poly.size() < 2) return;
        long long minX = poly[0].x, minY = poly[0].y, maxX = minX, maxY = minY;
        for (const POINT& p : poly) {
            minX = std::min<long long>(minX, p.x), maxX = std::max<long long>(maxX, p.x);
            minY = std::min<long long>(minY, p.y), maxY = std::max<long long>(maxY, p.y);
        }
        m_cell = std::max(cellSize, 1.0);
        // Never more than about kMaxCells cells, however far apart the points.
        while (((maxX - minX) / m_cell + 1) * ((maxY - minY) / m_cell + 1) > kMaxCells) m_cell *= 2.0;
        m_x0 = minX;
        m_y0 = minY;
        m_nx = static_cast<int>((maxX - minX) / m_cell) + 1;
        m_ny = static_cast<int>((maxY - minY) / m_cell) + 1;
        m_cells.assign(static_cast<size_t>(m_nx) * static_cast<size_t>(m_ny), {});
        for (int j = 0; j + 1 < static_cast<int>(poly.size()); ++j) {
            const POINT &a = poly[static_cast<size_t>(j)], &b = poly[static_cast<size_t>(j) + 1];
            ForCells(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y),
                     [&](std::vector<int>& cell) { cell.push_back(j); });
        }
    }
    // The segments from first on whose cells the box meets, ascending.
    void Query(int x0, int y0, int x1, int y1, int first, std::vector<int>& out) const {
        out.clear();
        if (m_cells.empty()) return;
        const_cast<SegmentGrid*>(this)->ForCells(x0, y0, x1, y1, [&](std::vector<int>& cell) {
            for (int j : cell)
                if (j >= first) out.push_back(j);
        });
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

private:
    static constexpr double kMaxCells = 1 << 20;
    template <class F>
    void ForCells(int x0, int y0, int x1, int y1, F f) {
        auto col = [&](long long v, long long o, int n) {
            return static_cast<int>(std::clamp<long long>(static_cast<long long>((v - o) / m_cell), 0, n - 1));
        };
        const int c0 = col(x0, m_x0, m_nx), c1 = col(x1, m_x0, m_nx), r0 = col(y0, m_y0, m_ny), r1 = col(y1, m_y0, m_ny);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) f(m_cells[static_cast<size_t>(r) * static_cast<size_t>(m_nx) + static_cast<size_t>(c)]);
    }
    double m_cell = 1.0;
    long long m_x0 = 0, m_y0 = 0;
    int m_nx = 0, m_ny = 0;
    std::vector<std::vector<int>> m_cells;
};

// The anchor-to-partner pairs of one run, before filtering.
void ProbeAnchors(const Ctx& c, int first, int count, const SmoothRunAnalysis& a, const std::vector<POINT>& partner,
                  const SegmentGrid& grid, std::vector<POINT>& pairs) {
    std::vector<int> near;
    std::vector<int> nodeSeg(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) nodeSeg[static_cast<size_t>(k)] = NearestSegment(a.polyline, Pt(c.src[first + k]), 0);
    const int spanCount = static_cast<int>(a.spans.size());
    int segStart = 0, spline = spanCount - 1, partnerStart = 0;
    for (const POINT& anchor : a.anchors) {
        const int seg = NearestSegment(a.polyline, anchor, segStart);
        if (seg < 0) continue;
        segStart = seg;
        for (int b = 0; b < count; ++b)
            if (nodeSeg[static_cast<size_t>(b)] > seg) {
                spline = b - 1;
                break;
            }
        if (spline < 0 || spline >= spanCount) spline = spanCount - 1;
        double tangent[2];
        if (!SplineTangentAtPoint(anchor.x, anchor.y, a.spans[static_cast<size_t>(spline)], tangent)) {
            partnerStart = 0;
            continue;
        }
        const double phi = std::atan2(tangent[1], tangent[0]) + g_pi / 2.0;
        const POINT end{RoundToNearest(anchor.x + kProbeReach * c.M * std::cos(phi)),
                        RoundToNearest(anchor.y + kProbeReach * c.M * std::sin(phi))};
        const double reach = IntPointDistance(anchor.x, anchor.y, end.x, end.y);
        double best = reach;
        int bestSeg = -1;
        POINT hit{}, at{};
        grid.Query(std::min(anchor.x, end.x), std::min(anchor.y, end.y), std::max(anchor.x, end.x),
                   std::max(anchor.y, end.y), partnerStart, near);
        for (int j : near) {
            if (!IntersectProbeSegment(anchor.x, anchor.y, end.x, end.y, partner[j].x, partner[j].y, partner[j + 1].x,
                                       partner[j + 1].y, &at))
                continue;
            const double d = IntPointDistance(anchor.x, anchor.y, at.x, at.y);
            if (d < best) best = d, bestSeg = j, hit = at;
        }
        if (bestSeg < 0) {
            partnerStart = 0;
            continue;
        }
        partnerStart = bestSeg;
        pairs.push_back(anchor);
        pairs.push_back(hit);
    }
}

// Keeps the run's pairs that are spaced along it, extends them and appends
// them to the output.
void FilterAndEmit(Ctx& c, const SmoothRunAnalysis& a, std::vector<POINT>& pairs) {
    std::vector<double> pos;
    for (size_t k = 0; k < pairs.size(); k += 2) pos.push_back(PositionOnPolyline(a.polyline, pairs[k]));
    auto dir = [&](size_t k) { return PairDirection(pairs, k); };
    const std::vector<size_t> kept = FilterRunPairs(pos, pairs);
    for (size_t k : kept) {
        const double alpha = dir(k);
        const double ext = kNear * c.M;
        const POINT f = pairs[2 * k], s = pairs[2 * k + 1];
        c.out.push_back(POINT{f.x + RoundToNearest(ext * std::cos(alpha - g_pi)),
                              f.y + RoundToNearest(ext * std::sin(alpha - g_pi))});
        c.out.push_back(POINT{s.x + RoundToNearest(ext * std::cos(alpha)), s.y + RoundToNearest(ext * std::sin(alpha))});
    }
}

// The smooth run from node i; the index of its last node.
struct Partner {
    const CurveNode* nodes;
    int count;
    bool ready = false;
    std::vector<POINT> poly;
    SegmentGrid grid;
};

int SmoothRule(Ctx& c, int i, Partner& partner) {
    int j = i + 1;
    while (j < c.n - 1 && c.src[j].code == kNodeCurve) ++j;
    const int count = j - i + 1;
    std::vector<POINT> run;
    for (int k = i; k <= j; ++k) run.push_back(Pt(c.src[k]));
    SmoothRunAnalysis a;
    AnalyseSmoothRun(run.data(), count, c.M, a);
    if (a.anchors.empty() || a.spans.empty()) return j;
    // The partner does not change between runs: flattened once.
    if (!partner.ready) {
        FlattenPartner(partner.nodes, partner.count, partner.poly);
        partner.grid.Build(partner.poly, kProbeReach * c.M);
        partner.ready = true;
    }
    std::vector<POINT> pairs;
    ProbeAnchors(c, i, count, a, partner.poly, partner.grid, pairs);
    FilterAndEmit(c, a, pairs);
    return j;
}
}  // namespace

std::vector<size_t> FilterRunPairs(const std::vector<double>& pos, const std::vector<POINT>& pairs) {
    const double minTurn = g_pi / 36.0;
    auto dir = [&](size_t k) { return PairDirection(pairs, k); };
    std::vector<size_t> kept;
    for (size_t k = 0; k < pos.size(); ++k) {
        if (k == 0 && pos[k] < kRunStart) continue;
        if (!kept.empty() && pos[k] < pos[kept.back()]) continue;
        kept.push_back(k);
    }
    if (kept.size() < 2) return kept;
    std::vector<size_t> spaced{kept[0]};
    for (size_t i = 1; i < kept.size(); ++i) {
        const size_t k = kept[i], ref = spaced.back();
        if (pos[k] - pos[ref] < kMinSpacing && std::fabs(dir(k) - dir(ref)) < minTurn) continue;
        spaced.push_back(k);
    }
    return spaced;
}

void GenerateCrossLines(const CurveNode* source, int sourceCount, const CurveNode* partner, int partnerCount,
                        std::vector<POINT>& pairs) {
    pairs.clear();
    if (!source || sourceCount < 2 || !partner || partnerCount < 1) return;
    Ctx c{source, sourceCount, PointDistanceXY(source[0].x, source[0].y, partner[0].x, partner[0].y), pairs};
    Partner partnerData{partner, partnerCount, false, {}, {}};
    for (int i = 0; i < sourceCount - 1;) {
        switch (source[i + 1].code) {
        case kNodeArcMiddle:
            if (i + 2 >= sourceCount) return;
            ArcRule(c, i);
            i += 2;
            break;
        case kNodeQuadControl: i = QuadRule(c, i); break;
        case kNodeCubicControl: i += 3; break;
        case kNodeCurve:
            i = SmoothRule(c, i, partnerData);
            break;
        default:
            LineRule(c, i, i + 1);
            ++i;
            break;
        }
    }
}

bool GenerateCrossLinesBetweenRails(CurveNode* source, int sourceCount, CurveNode* partner, int partnerCount,
                                    std::vector<POINT>& pairs) {
    if (!source || !partner || sourceCount < 2 || partnerCount < 2) return false;
    NormalizeOutlineNodes(source, sourceCount);
    NormalizeOutlineNodes(partner, partnerCount);
    GenerateCrossLines(source, sourceCount, partner, partnerCount, pairs);
    return true;
}
