// Where a smooth run wants cross lines: its inflections, and places around its
// sharp bends at distances that depend on the band width and the bend's side.
#include <algorithm>
#include <cmath>

#include "foundation/units.h"
#include "geometry/distance.h"
#include "objects/curves/crosslines.h"

namespace {
// Zero and sign threshold of the curvature tests.
constexpr double kEps = 1e-15;
// Tolerance of the run polyline.
constexpr double kRunTolerance = 0.1;
// Extremes closer than this along the run merge into the later one.
constexpr double kMergeDistance = 5.0;
// A bend counts when its radius of curvature is at most the part length plus
// this.
constexpr double kBendAllowance = 200.0;
// Reach of a bend toward the partner side and away from it, in band widths.
constexpr double kReachInside = 4.0;
constexpr double kReachOutside = 2.5;
// Sub-intervals of one extreme scan and their width as a share of the part.
constexpr int kScanIntervals = 6;
constexpr double kScanStep = 0.2;
// Bisection never needs more than this in double precision.
constexpr int kMaxBisections = 2000;

bool Positive(double v) { return v > kEps; }
bool Negative(double v) { return v < -kEps; }
bool Zero(double v) { return std::fabs(v) < kEps; }

// First, second and third derivatives of a span's x and y by its parameter t. The third is
// constant, since a span is a cubic.
struct Derivs {
    double x1, y1, x2, y2, x3, y3;
};
Derivs DerivsAt(const SplineSpan& s, double t) {
    return Derivs{s.bx + 2.0 * s.cx * t + 3.0 * s.dx * t * t, s.by + 2.0 * s.cy * t + 3.0 * s.dy * t * t,
                  2.0 * s.cx + 6.0 * s.dx * t,                 2.0 * s.cy + 6.0 * s.dy * t,
                  6.0 * s.dx,                                  6.0 * s.dy};
}

// Inflection parameter of a span; false when it has none.
bool FindInflection(const SplineSpan& s, double& tau) {
    const double k0 = SplineCurvature(s, 0.0), kh = SplineCurvature(s, s.h);
    // Zero curvature at the start is taken as an inflection at 0, so a straight span gets one
    // there. The part before it is then empty, and ScanExtremes finds nothing in it because both
    // ends of a sub-interval have the same slope.
    if (Zero(k0)) return tau = 0.0, true;
    if (Zero(kh)) return tau = s.h, true;
    // Only a change of sign between the two ends counts. A span whose curvature dips through zero
    // and comes back is treated as having no inflection.
    if (!((Positive(k0) && Negative(kh)) || (Negative(k0) && Positive(kh)))) return false;
    // lo is the end with negative curvature and hi the one with positive, so lo may be the larger
    // parameter. With h = 8 and positive curvature at 0, lo = 8 and hi = 0; if the curvature at 4
    // is still positive, hi becomes 4 and the next probe is 6.
    double lo = Negative(k0) ? 0.0 : s.h, hi = Negative(k0) ? s.h : 0.0;
    double mid = (lo + hi) / 2.0;
    for (int i = 0; i < kMaxBisections; ++i) {
        mid = (lo + hi) / 2.0;
        const double k = SplineCurvature(s, mid);
        if (Positive(k)) hi = mid;
        else if (Negative(k)) lo = mid;
        else break;
        // Above t = 8 neighbouring doubles lie further apart than kEps, so there the loop ends on
        // a near-zero curvature or on the bisection cap instead of this width.
        if (std::fabs(hi - lo) <= kEps) break;
    }
    tau = mid;
    return true;
}

// Up to two significant curvature extremes of the part [a, b] of span seg.
void ScanExtremes(const SplineSpan& s, int seg, double a, double b, double sigma, std::vector<CurveFeature>& out) {
    const double len = b - a;
    double found[2];
    int n = 0;
    for (int j = 0; j < kScanIntervals && n < 2; ++j) {
        const double lo = a + kScanStep * j * len, hi = a + kScanStep * (j + 1) * len;
        const double dlo = SplineCurvatureSlope(s, lo), dhi = SplineCurvatureSlope(s, hi);
        if (sigma > 0.0) {
            // A peak lying exactly on a sub-interval border is taken here by the interval that
            // starts there. The interval before it sees a zero slope at its far end and passes it
            // over, so the peak is not found twice.
            if (Zero(dlo) && Negative(dhi)) found[n++] = lo;
            else if (Positive(dlo) && Negative(dhi)) found[n++] = FindCurvatureExtremum(s, lo, hi);
        } else {
            if (Zero(dlo) && Positive(dhi)) found[n++] = lo;
            else if (Negative(dlo) && Positive(dhi)) found[n++] = FindCurvatureExtremum(s, lo, hi);
        }
    }
    // With a part length of 100 the threshold is 1/300, so a bend of radius 300 or less counts.
    const double threshold = 1.0 / (len + kBendAllowance);
    auto significant = [&](double t) { return std::fabs(SplineCurvature(s, t)) >= threshold; };
    // The two peaks are judged separately: a weak first one does not hide a strong second one.
    // They are appended in order of t, which the later steps rely on.
    if (n >= 1 && significant(found[0])) {
        out.push_back(CurveFeature{found[0], seg, 1});
        if (n == 2 && significant(found[1])) out.push_back(CurveFeature{found[1], seg, 1});
    } else if (n == 2 && significant(found[1])) {
        out.push_back(CurveFeature{found[1], seg, 1});
    }
}

double SegmentLength(const std::vector<POINT>& q, size_t j) {
    return IntPointDistance(q[j].x, q[j].y, q[j + 1].x, q[j + 1].y);
}

// Point at arc length u along the polyline, rounded to integers; a u at or past the end gives the
// last point.
POINT PointAtPosition(const std::vector<POINT>& q, double u) {
    double sum = 0.0;
    for (size_t j = 0; j + 1 < q.size(); ++j) {
        const double len = SegmentLength(q, j);
        // The strict comparison skips segments of zero length while u is not negative, so the
        // division below has a positive length. With two segments of 10, u = 10 falls on the
        // second one with f = 0.
        if (sum + len > u) {
            const double f = (u - sum) / len;
            return POINT{RoundToNearest(q[j].x + f * (q[j + 1].x - q[j].x)),
                         RoundToNearest(q[j].y + f * (q[j + 1].y - q[j].y))};
        }
        sum += len;
    }
    return q.back();
}

// A feature with its rounded point on the run and its arc length along the flattened polyline.
// Distances between features are measured by pos, since t restarts at 0 in the next span.
struct Placed {
    CurveFeature f;
    POINT p;
    double pos;
};

// The anchors of the extreme k by its reach to its neighbours.
void ReachAnchors(const std::vector<Placed>& fs, size_t k, double M, const SplineSpan& span,
                  const std::vector<POINT>& q, std::vector<POINT>& anchors) {
    const double s = fs[k].pos;
    // Positive curvature turns from +x toward +y, which is the partner side, so the bend gets the
    // longer reach. For M = 10 the reach is 40 on that side and 25 on the other.
    const double F = Positive(SplineCurvature(span, fs[k].f.t)) ? kReachInside * M : kReachOutside * M;
    // a and b are the room before and after the extreme: the whole way to an inflection, but half
    // the way to another extreme, which needs the other half. The caller must pass a k that has a
    // neighbour on both sides.
    const double a = fs[k - 1].f.kind == 0 ? s - fs[k - 1].pos : (s - fs[k - 1].pos) / 2.0;
    const bool nextExtreme = fs[k + 1].f.kind == 1;
    const double b = nextExtreme ? (fs[k + 1].pos - s) / 2.0 : fs[k + 1].pos - s;
    auto at = [&](double u) { anchors.push_back(PointAtPosition(q, u)); };
    // With room on both sides the lines go at the full reach. Otherwise the smaller room sets the
    // distance: for s = 100, inflections at 70 and 150 and F = 40, a is 30 and b is 50, so one
    // anchor goes at 130. The mirrored place at 70 is the inflection itself.
    if (std::min(a, b) > F) {
        at(s - F);
        at(s + F);
    } else if (nextExtreme) {
        // Before another extreme, s + b is the midpoint between the two. With a = 30 and b = 20
        // around s = 100 the anchors are 80 and 120.
        if (a - b > kEps) {
            at(s - b);
            at(s + b);
        } else {
            at(s + a);
        }
    } else if (a - b > kEps) {
        at(s - b);
    } else if (b - a > kEps) {
        at(s + a);
    }
}
}  // namespace

void MergeCloseExtremes(std::vector<CurveFeature>& features, std::vector<double>& positions) {
    // Starts at 1, so the first feature is never removed and a list that was not empty stays so.
    // Both vectors must have the same length and order. Extremes at 100, 103, 106 and 109 after
    // the first feature leave 103 and 109.
    for (size_t k = 1; k + 1 < features.size(); ++k) {
        if (features[k].kind != 1 || features[k + 1].kind != 1 || positions[k + 1] - positions[k] >= kMergeDistance)
            continue;
        // The feature that moves into place k is not compared with its new successor.
        features.erase(features.begin() + static_cast<std::ptrdiff_t>(k));
        positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

// Signed curvature, positive where the span turns from +x toward +y; its size is one over the
// radius. A span standing still at t has no direction and gives 0, which the callers read as zero
// curvature.
double SplineCurvature(const SplineSpan& s, double t) {
    const Derivs d = DerivsAt(s, t);
    const double v = d.x1 * d.x1 + d.y1 * d.y1;
    if (v <= 0.0) return 0.0;
    return (d.x1 * d.y2 - d.y1 * d.x2) / std::pow(v, 1.5);
}

double SplineCurvatureSlope(const SplineSpan& s, double t) {
    const Derivs d = DerivsAt(s, t);
    const double v = d.x1 * d.x1 + d.y1 * d.y1;
    if (v <= 0.0) return 0.0;
    // Quotient rule on the curvature formula, by t and not by arc length. Only its sign and zeros
    // are used here, and these are the same for both.
    return ((d.x1 * d.y3 - d.y1 * d.x3) * v - 3.0 * (d.x1 * d.y2 - d.y1 * d.x2) * (d.x1 * d.x2 + d.y1 * d.y2)) /
           std::pow(v, 2.5);
}

double FindCurvatureExtremum(const SplineSpan& s, double lo, double hi) {
    if (Zero(SplineCurvatureSlope(s, lo))) return lo;
    if (Zero(SplineCurvatureSlope(s, hi))) return hi;
    const bool loPositive = Positive(SplineCurvatureSlope(s, lo)) && Negative(SplineCurvatureSlope(s, hi));
    // g is the end with negative slope and p the one with positive, so one loop serves maxima and
    // minima. The slopes at lo and hi must differ in sign, as ScanExtremes ensures before calling;
    // otherwise the result is just some parameter in the interval.
    double g = loPositive ? hi : lo, p = loPositive ? lo : hi;
    if (std::fabs(p - g) <= kEps) return p;
    double m = (g + p) / 2.0;
    for (int i = 0; i < kMaxBisections; ++i) {
        m = (g + p) / 2.0;
        const double d = SplineCurvatureSlope(s, m);
        if (Positive(d)) p = m;
        else if (Negative(d)) g = m;
        else return m;
        if (std::fabs(p - g) <= kEps) return m;
    }
    return m;
}

double PositionOnPolyline(const std::vector<POINT>& q, POINT f) {
    size_t best = 0;
    double bestDist = -1.0;
    for (size_t j = 0; j + 1 < q.size(); ++j) {
        const double d = PointSegmentDistance(f.x, f.y, q[j].x, q[j].y, q[j + 1].x, q[j + 1].y);
        // The negative start value marks that nothing has been measured yet. On a tie the earlier
        // segment wins, so a run that touches itself gives the first position.
        if (bestDist < 0.0 || d < bestDist) bestDist = d, best = j;
        if (d == 0.0) break;
    }
    double pos = 0.0;
    for (size_t j = 0; j < best; ++j) pos += SegmentLength(q, j);
    // The last piece is measured from the segment's start to f itself, not to its foot on the
    // segment. An empty polyline gives 0.
    if (!q.empty()) pos += IntPointDistance(q[best].x, q[best].y, f.x, f.y);
    return pos;
}

void AnalyseSmoothRun(const POINT* points, int n, double M, SmoothRunAnalysis& out) {
    // Cleared first, so a run that cannot be analysed leaves empty results and nothing from an
    // earlier call.
    out = SmoothRunAnalysis{};
    if (!points || n < 2 || !CubicSplineCoefficients(points, n, out.spans)) return;
    std::vector<CurveFeature> features;
    for (int seg = 0; seg < static_cast<int>(out.spans.size()); ++seg) {
        const SplineSpan& s = out.spans[static_cast<size_t>(seg)];
        const double k0 = SplineCurvature(s, 0.0);
        double tau = 0.0;
        if (!FindInflection(s, tau)) {
            ScanExtremes(s, seg, 0.0, s.h, k0, features);
            continue;
        }
        // An inflection splits the span into two parts of opposite bend, scanned with the
        // curvature sign of their own outer end. Scanning before, adding the inflection, then
        // scanning after keeps the features in order along the run.
        ScanExtremes(s, seg, 0.0, tau, k0, features);
        features.push_back(CurveFeature{tau, seg, 0});
        ScanExtremes(s, seg, tau, s.h, SplineCurvature(s, s.h), features);
    }
    FlattenSplineRun(points, n, kRunTolerance, out.polyline);
    // Spans and polyline stay filled here; only the anchors remain empty.
    if (features.empty() || out.polyline.size() < 2) return;

    std::vector<Placed> placed;
    for (const CurveFeature& f : features) {
        const SplineSpan& s = out.spans[static_cast<size_t>(f.segment)];
        const POINT p{RoundToNearest(s.ax + f.t * (s.bx + f.t * (s.cx + f.t * s.dx))),
                      RoundToNearest(s.ay + f.t * (s.by + f.t * (s.cy + f.t * s.dy)))};
        placed.push_back(Placed{f, p, PositionOnPolyline(out.polyline, p)});
    }
    {
        std::vector<CurveFeature> fs;
        std::vector<double> pos;
        for (const Placed& p : placed) fs.push_back(p.f), pos.push_back(p.pos);
        std::vector<Placed> merged;
        MergeCloseExtremes(fs, pos);
        // Features are unique by segment and parameter: the survivors in order.
        size_t k = 0;
        // Merging only removes entries, so one walk in step with the survivors finds the matching
        // Placed records again.
        for (const Placed& p : placed)
            if (k < fs.size() && p.f.segment == fs[k].segment && p.f.t == fs[k].t && p.f.kind == fs[k].kind)
                merged.push_back(p), ++k;
        placed.swap(merged);
    }
    // The first feature is an anchor whatever its kind. The last one, if there are several, gives
    // no anchor and only limits the reach of the one before it.
    out.anchors.push_back(placed[0].p);
    for (size_t k = 1; k + 1 < placed.size(); ++k) {
        // An inflection gets a line at its own point, an extreme only around it.
        if (placed[k].f.kind == 0) out.anchors.push_back(placed[k].p);
        else ReachAnchors(placed, k, M, out.spans[static_cast<size_t>(placed[k].f.segment)], out.polyline, out.anchors);
    }
}
