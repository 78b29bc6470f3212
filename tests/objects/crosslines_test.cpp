/*
 * Checks where cross lines are placed along a source curve that faces a partner curve, and checks
 * the geometry helpers beneath that placement. Node tables go through Nodes and Generate, which
 * returns a flat point list: points 2k and 2k + 1 are the two ends of line k, the second towards
 * the partner. Expected places are given in multiples of M, which in these cases is the distance
 * between the first nodes of the two curves. Straight segments, arcs and quadratic pieces follow
 * fixed rules, while smooth runs are analysed, merged and filtered by functions that are also
 * called here on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/angles.h"
#include "geometry/distance.h"
#include "objects/curves/crosslines.h"
#include "objects/curves/curve.h"

namespace test_file_objects_crosslines_test {

namespace {

// A row is x, y and an optional node code that defaults to 0. It needs at least two numbers,
// because v[0] and v[1] are read without a check.
std::vector<CurveNode> Nodes(std::initializer_list<std::initializer_list<int>> rows) {
    std::vector<CurveNode> out;
    for (const auto& r : rows) {
        const int* v = r.begin();
        out.emplace_back(v[0], v[1], static_cast<BYTE>(r.size() > 2 ? v[2] : 0), 0);
    }
    return out;
}

std::vector<POINT> Generate(const std::vector<CurveNode>& src, const std::vector<CurveNode>& partner) {
    std::vector<POINT> out;
    GenerateCrossLines(src.data(), static_cast<int>(src.size()), partner.data(), static_cast<int>(partner.size()),
                       out);
    return out;
}

// The point a fixed-rule cross line was placed at: its first end lies 0.5 M on
// the far side, its second 1.5 M on the partner side.
POINT PlacedAt(const POINT& first, const POINT& second) {
    // The ends are 2M apart and the curve lies 0.5M from the first, a quarter of the way, hence
    // the weights 3 and 1: ends at x = 100 and x = -300 give (300 - 300) / 4 = 0. Integer division
    // drops the fraction, so callers allow 1 unit.
    return POINT{(3 * first.x + second.x) / 4, (3 * first.y + second.y) / 4};
}

void ExpectNear(const POINT& got, int x, int y, int tol, const char* what) {
    EXPECT_NEAR(got.x, x, tol) << what;
    EXPECT_NEAR(got.y, y, tol) << what;
}

// ---- fixed rules --------------------------------------------------------------

TEST(CrossLines, StraightSegmentsAtTwoBandWidthsOrMidpoint) {
    struct Row {
        const char* name;
        int end;
        std::vector<POINT> expected;
    };
    // M is 200, so 6M = 1200. At that length the lines stand 2M = 400 from either end, at y = 400
    // and y = 800. One unit less leaves a single line at the midpoint, 1199 / 2 = 599 after
    // truncation. The ends lie at x = 100 (0.5M) and x = -300 (1.5M).
    const Row rows[] = {
        {"length exactly 6M", 1200, {{100, 400}, {-300, 400}, {100, 800}, {-300, 800}}},
        {"just shorter", 1199, {{100, 599}, {-300, 599}}},
    };
    for (const Row& r : rows) {
        const auto out = Generate(Nodes({{0, 0}, {0, r.end}}), Nodes({{-200, 0}, {-200, r.end}}));
        ASSERT_EQ(r.expected.size(), out.size()) << r.name;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(r.expected[i].x, out[i].x) << r.name << " point " << i;
            EXPECT_EQ(r.expected[i].y, out[i].y) << r.name << " point " << i;
        }
    }
}

TEST(CrossLines, TurnTowardPartnerWidensTheAllowance) {
    // M = 200; the second segment turns 90 degrees toward the partner side.
    const auto out = Generate(Nodes({{0, 0}, {2000, 0}, {2000, 3000}}), Nodes({{0, 200}, {1800, 200}, {1800, 3000}}));
    // Two lines per segment. The turn adds M on both of its sides: 2000 - 600 = 1400 on the first
    // segment, 0 + 600 on the second. The last end has no turn and keeps 2M, so its line stands at
    // 3000 - 400 = 2600.
    ASSERT_EQ(8u, out.size());
    ExpectNear(PlacedAt(out[0], out[1]), 400, 0, 1, "first segment start: 2M");
    ExpectNear(PlacedAt(out[2], out[3]), 1400, 0, 1, "first segment end: 2M + M");
    ExpectNear(PlacedAt(out[4], out[5]), 2000, 600, 1, "second segment start: 3M");
    ExpectNear(PlacedAt(out[6], out[7]), 2000, 2600, 1, "last end: 2M");
    // A turn away from the partner adds nothing.
    const auto away = Generate(Nodes({{0, 0}, {2000, 0}, {2000, -3000}}), Nodes({{0, 200}, {2200, 200}}));
    ASSERT_EQ(8u, away.size());
    ExpectNear(PlacedAt(away[4], away[5]), 2000, -400, 1, "turn away: 2M");
}

TEST(CrossLines, ArcsGetOneOrTwoLines) {
    // Quarter circle of radius 1000 about the origin, arc length 1571.
    const auto arc = Nodes({{1000, 0}, {707, 707, kNodeArcMiddle}, {0, 1000}});
    // A partner of one node is enough to set M: 1000 - 900 = 100, and 900 is less than the arc
    // length of 1571, so two lines fit.
    const auto twoLines = Generate(arc, Nodes({{900, 0}}));  // M = 100: 9M < length
    ASSERT_EQ(4u, twoLines.size());
    // Each line is inset by an arc length of 3M, which is 300 / 1000 = 0.3 radians. Its ends lie
    // on the radius at 1000 + 50 and 1000 - 150, as the partner is on the inner side.
    const double z = 0.3;  // 3M / r
    ExpectNear(twoLines[0], static_cast<int>(1050 * std::cos(z)), static_cast<int>(1050 * std::sin(z)), 2, "outer 1");
    ExpectNear(twoLines[1], static_cast<int>(850 * std::cos(z)), static_cast<int>(850 * std::sin(z)), 2, "inner 1");
    const double z2 = g_pi / 2 - z;
    ExpectNear(twoLines[2], static_cast<int>(1050 * std::cos(z2)), static_cast<int>(1050 * std::sin(z2)), 2, "outer 2");

    // Now 9M = 1800 exceeds 1571, so one line stands at half the sweep, with its outer end at 1000
    // + 100.
    const auto oneLine = Generate(arc, Nodes({{800, 0}}));  // M = 200: 9M > length
    ASSERT_EQ(2u, oneLine.size());
    const double mid = g_pi / 4;
    ExpectNear(oneLine[0], static_cast<int>(1100 * std::cos(mid)), static_cast<int>(1100 * std::sin(mid)), 2, "middle");
}

TEST(CrossLines, CollinearArcTakesTheLineRule) {
    const auto line = Generate(Nodes({{0, 0}, {0, 1200}}), Nodes({{-200, 0}}));
    const auto arc = Generate(Nodes({{0, 0}, {0, 600, kNodeArcMiddle}, {0, 1200}}), Nodes({{-200, 0}}));
    // Three points on one line define no circle, so the arc must give exactly the points of the
    // plain segment, without a tolerance.
    ASSERT_EQ(line.size(), arc.size());
    for (size_t i = 0; i < line.size(); ++i) {
        EXPECT_EQ(line[i].x, arc[i].x);
        EXPECT_EQ(line[i].y, arc[i].y);
    }
}

TEST(CrossLines, QuadraticPiecesAndCubics) {
    // Two quadratic pieces joined at the midpoint of the two control points.
    const auto quad = Generate(Nodes({{0, 0}, {100, 200, kNodeQuadControl}, {200, 0, kNodeQuadControl}, {300, 200}}),
                               Nodes({{0, 50}}));
    ASSERT_EQ(4u, quad.size());
    // The implied joint is (150, 100), the midpoint of the controls. Each piece gets one line at
    // its parameter 0.5: (0 + 200 + 150) / 4 = 87.5 and (0 + 400 + 100) / 4 = 125 for the first,
    // (150 + 400 + 300) / 4 = 212.5 and (100 + 0 + 200) / 4 = 75 for the second.
    ExpectNear(PlacedAt(quad[0], quad[1]), 87, 125, 1, "piece 1 at (S + 2C + E) / 4");
    ExpectNear(PlacedAt(quad[2], quad[3]), 212, 75, 1, "piece 2");

    const auto cubic = Generate(Nodes({{0, 0}, {100, 200, kNodeCubicControl}, {200, 200, kNodeCubicControl}, {300, 0},
                                       {400, -200, kNodeCubicControl}, {500, -200, kNodeCubicControl}, {600, 0}}),
                                Nodes({{0, 50}}));
    EXPECT_TRUE(cubic.empty());
}

// ---- smooth runs ----------------------------------------------------------------

TEST(CrossLines, StraightSmoothRunAnchorsAtItsStartAndIsDropped) {
    const POINT run[] = {{0, 0}, {100, 0}, {200, 0}};
    SmoothRunAnalysis a;
    AnalyseSmoothRun(run, 3, 50.0, a);
    ASSERT_EQ(1u, a.anchors.size());
    EXPECT_EQ(0, a.anchors[0].x);
    EXPECT_EQ(0, a.anchors[0].y);
    // The analysis still reports the anchor at the start, but a run whose only anchor is that one
    // yields no line.
    EXPECT_TRUE(Generate(Nodes({{0, 0}, {100, 0, kNodeCurve}, {200, 0}}), Nodes({{0, 50}, {200, 50}})).empty());
}

TEST(CrossLines, CloseExtremesMergeIntoTheLater) {
    std::vector<CurveFeature> f = {{0.0, 0, 0}, {1.0, 0, 1}, {2.0, 0, 1}, {3.0, 1, 1}, {4.0, 1, 0}};
    std::vector<double> pos = {0.0, 100.0, 104.0, 200.0, 300.0};
    // Positions 100 and 104 are close enough to merge, and the later feature survives. The entry
    // must leave both vectors together, or pos[i] would no longer belong to f[i].
    MergeCloseExtremes(f, pos);
    ASSERT_EQ(4u, f.size());
    EXPECT_EQ(2.0, f[1].t);
    EXPECT_EQ(104.0, pos[1]);
    // The first feature is never merged away.
    std::vector<CurveFeature> g = {{0.0, 0, 1}, {1.0, 0, 1}, {2.0, 0, 0}};
    std::vector<double> gp = {0.0, 2.0, 50.0};
    // The gap of 2 is smaller than the 4 that merged above, so only the rule for the first feature
    // keeps all three.
    MergeCloseExtremes(g, gp);
    EXPECT_EQ(3u, g.size());
}

TEST(CrossLines, RunPairFilter) {
    struct Row {
        const char* name;
        std::vector<double> pos;
        std::vector<POINT> pairs;
        std::vector<size_t> kept;
    };
    // Pair i is pairs[2i] and pairs[2i + 1] at position pos[i], and the result holds the indices
    // that survive. In the last row 30 is less than the kept 50, so index 1 goes although its
    // direction is turned by a right angle; index 2 is then measured against 50, not against 30.
    const Row rows[] = {
        {"first within 10 of the start", {5, 100}, {{0, 0}, {0, 100}, {100, 0}, {100, 100}}, {1}},
        {"close and parallel: only the first", {20, 40}, {{0, 0}, {0, 100}, {20, 0}, {21, 100}}, {0}},
        {"close but turned", {20, 40}, {{0, 0}, {0, 100}, {20, 0}, {40, 100}}, {0, 1}},
        {"25 or more apart", {20, 45}, {{0, 0}, {0, 100}, {25, 0}, {25, 100}}, {0, 1}},
        {"behind the last kept", {50, 30, 80}, {{0, 0}, {0, 9}, {0, 0}, {9, 0}, {0, 0}, {-9, 0}}, {0, 2}},
    };
    for (const Row& r : rows) EXPECT_EQ(r.kept, FilterRunPairs(r.pos, r.pairs)) << r.name;
}

TEST(CrossLines, GentleBendHasNoExtremeSharpBendHas) {
    const POINT gentle[] = {{0, 0}, {1000, 20}, {2000, 0}};
    SmoothRunAnalysis a;
    AnalyseSmoothRun(gentle, 3, 50.0, a);
    EXPECT_EQ(1u, a.anchors.size());
    const POINT sharp[] = {{0, 0}, {1000, 900}, {2000, 0}};
    AnalyseSmoothRun(sharp, 3, 50.0, a);
    EXPECT_GT(a.anchors.size(), 1u);
}

TEST(CrossLines, SmoothRunProbesReachThePartner) {
    // A bend toward +y with the partner 100 inside it: every line crosses the
    // band; with the partner on the far side, the probes miss.
    const auto src = Nodes({{0, 0}, {1000, 600, kNodeCurve}, {2000, 0}});
    const auto inside = Generate(src, Nodes({{0, 100}, {1000, 700, kNodeCurve}, {2000, 100}}));
    ASSERT_FALSE(inside.empty());
    // The partner is the source shifted by +100 in y, so a probe that reaches it must end higher
    // than it began.
    for (size_t i = 0; i + 1 < inside.size(); i += 2) EXPECT_GT(inside[i + 1].y, inside[i].y) << "pair " << i / 2;
    EXPECT_TRUE(Generate(src, Nodes({{0, -100}, {1000, 500, kNodeCurve}, {2000, -100}})).empty());
}

// ---- flatteners and probes -------------------------------------------------------

TEST(CrossLineGeometry, ProbeCrossings) {
    struct Row {
        const char* name;
        POINT a, b;
        BOOL hit;
        POINT at;
    };
    // The probe runs from (0, 0) to (100, 0). Its own ends are exclusive, while the ends of the
    // segment count as hits. The last row meets y = 0 halfway between x = 30 and x = 40.
    const Row rows[] = {
        {"at the probe's start", {0, -10}, {0, 10}, FALSE, {}},
        {"at the probe's end", {100, -10}, {100, 10}, FALSE, {}},
        {"touching the segment's start", {50, 0}, {50, 10}, TRUE, {50, 0}},
        {"touching the segment's end", {50, -10}, {50, 0}, TRUE, {50, 0}},
        {"parallel", {0, 5}, {100, 5}, FALSE, {}},
        {"crossing", {30, -10}, {40, 10}, TRUE, {35, 0}},
    };
    for (const Row& r : rows) {
        POINT at{-1, -1};
        EXPECT_EQ(r.hit, IntersectProbeSegment(0, 0, 100, 0, r.a.x, r.a.y, r.b.x, r.b.y, &at)) << r.name;
        if (r.hit) {
            EXPECT_EQ(r.at.x, at.x) << r.name;
            EXPECT_EQ(r.at.y, at.y) << r.name;
        }
    }
}

TEST(CrossLineGeometry, PointSegmentDistances) {
    // Beyond an end the distance is taken to that end, not to the infinite line. (200, 150) is
    // measured to (100, 100), and (105, 0) is 5 away although it lies on the line's extension.
    EXPECT_DOUBLE_EQ(std::hypot(100.0, 50.0), PointSegmentDistance(200, 150, 0, 0, 100, 100));
    EXPECT_DOUBLE_EQ(std::hypot(10.0, 10.0), PointSegmentDistance(-10, 10, 0, 0, 100, 100));
    EXPECT_DOUBLE_EQ(5.0, PointSegmentDistance(50, 5, 0, 0, 100, 0));
    EXPECT_DOUBLE_EQ(5.0, PointSegmentDistance(105, 0, 0, 0, 100, 0));
}

TEST(CrossLineGeometry, Flatteners) {
    std::vector<POINT> out;
    FlattenArc3(0, 0, 50, 1, 100, 0, out, 10.0);  // sweep below half a step
    ASSERT_EQ(1u, out.size());
    EXPECT_EQ(100, out[0].x);

    FlattenArc3(0, 0, 50, 0, 100, 0, out, 0.1);  // collinear
    EXPECT_EQ(2u, out.size());

    const POINT line[] = {{0, 0}, {100, 0}, {300, 0}, {600, 0}};
    FlattenSplineRun(line, 4, 0.1, out);
    ASSERT_EQ(4u, out.size());
    // The collinear points come back unchanged and from index 0, so the call has replaced what the
    // arc left in out. The later counts rely on this too.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(line[i].x, out[i].x);

    const POINT twice[] = {{0, 0}, {100, 0}, {100, 0}};
    FlattenSplineRun(twice, 3, 0.1, out);
    // A repeated point adds no span, so only the two distinct points remain.
    EXPECT_EQ(2u, out.size());

    const POINT bend[] = {{0, 0}, {1000, 600}, {2000, 0}};
    FlattenSplineRun(bend, 3, 0.1, out);
    EXPECT_GT(out.size(), 20u);
    EXPECT_EQ(1000, out[out.size() / 2].x);

    FlattenQuadBezier(0, 0, 50, 0, 100, 0, out, 1.0);
    EXPECT_EQ(2u, out.size());
    FlattenQuadBezier(0, 0, 500, 1000, 1000, 0, out, 1.0);
    EXPECT_GT(out.size(), 10u);
    EXPECT_NEAR(500, out[out.size() / 2].x, 60);
    FlattenCubicBezier(0, 0, 30, 0, 60, 0, 100, 0, out);
    EXPECT_EQ(4u, out.size());
}

TEST(CrossLineGeometry, SplineTangentAndDirection) {
    const POINT k[] = {{0, 0}, {100, 0}, {300, 0}};
    std::vector<SplineSpan> spans;
    ASSERT_EQ(1, CubicSplineCoefficients(k, 3, spans));
    double t[2];
    ASSERT_TRUE(SplineTangentAtPoint(50, 0, spans[0], t));
    EXPECT_GT(t[0], 0.0);
    EXPECT_NEAR(0.0, t[1], 1e-9);
    // spans[0] runs from x = 0 to x = 100, so a point at 250, on the next span, has no tangent
    // there.
    EXPECT_FALSE(SplineTangentAtPoint(250, 0, spans[0], t));
    // Straight down is 3 * pi / 2 and not -pi / 2.
    EXPECT_DOUBLE_EQ(3 * g_pi / 2, DirectionAngle(0, 0, 0, -5));
    EXPECT_DOUBLE_EQ(5.0, IntPointDistance(0, 0, 3, 4));
}

}  // namespace

}  // namespace test_file_objects_crosslines_test
