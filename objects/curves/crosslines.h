// Cross lines of a band between two outlines: the generator that places them
// along a source outline toward its partner, the smooth-run analysis that
// finds where a smooth run wants them, and the flatteners and probes both use.
// Everything works on heap arrays and leaves its inputs untouched.
#pragma once
#include <vector>

#include "foundation/enginepoint.h"
#include "geometry/bezier.h"
#include "platform/base/rect.h"

// ---- generator ---------------------------------------------------------------

// The cross lines between the source outline and its partner: point 2k is the
// first end of line k (on the far side of the source), point 2k + 1 its second
// end (beyond the partner). The partner must lie on the side reached by
// turning the source's direction of travel from +x toward +y. Both arrays have
// kind-0 end nodes and no repeated end points; fewer than two source nodes
// give no line.
void GenerateCrossLines(const CurveNode* source, int sourceCount, const CurveNode* partner, int partnerCount,
                        std::vector<POINT>& pairs);
// The same for two rails as flattened (repeated end points and malformed
// pieces are first normalised in place; the array starts may move); false,
// with no pairs, when either rail has fewer than two points.
bool GenerateCrossLinesBetweenRails(CurveNode* source, int sourceCount, CurveNode* partner, int partnerCount,
                                    std::vector<POINT>& pairs);

// ---- smooth-run analysis ---------------------------------------------------------

// A point of interest on a spline segment: kind 1 a curvature extreme, kind 0
// an inflection.
struct CurveFeature {
    double t = 0.0;
    int segment = 0;
    int kind = 0;
};

// What the analysis of one smooth run gives the generator.
struct SmoothRunAnalysis {
    std::vector<SplineSpan> spans;   // one per pair of successive run points
    std::vector<POINT> polyline;     // the run flattened at tolerance 0.1
    std::vector<POINT> anchors;      // where cross lines are wanted, in order
};

// Analyses the run's points (n >= 3) for a band of width M.
void AnalyseSmoothRun(const POINT* points, int n, double M, SmoothRunAnalysis& out);
// Arc length along a polyline to the point nearest to F on it.
double PositionOnPolyline(const std::vector<POINT>& polyline, POINT f);

// Removes the earlier of two successive extremes (after the first feature)
// that lie less than 5 apart along the run; positions move with them.
void MergeCloseExtremes(std::vector<CurveFeature>& features, std::vector<double>& positions);
// The pairs of a run that stay, by index: not the first within 10 of the run
// start, none behind the last kept one, and none less than 25 beyond it in
// nearly (below 5 degrees) its direction. pairs holds two points a pair.
std::vector<size_t> FilterRunPairs(const std::vector<double>& positions, const std::vector<POINT>& pairs);

// Curvature of a span at t and its slope.
double SplineCurvature(const SplineSpan& s, double t);
double SplineCurvatureSlope(const SplineSpan& s, double t);
// A parameter in [lo, hi] where the curvature slope changes sign.
double FindCurvatureExtremum(const SplineSpan& s, double lo, double hi);

// ---- flatteners and probes ---------------------------------------------------------

// Each flattener replaces out with the points of the flattened piece.
void FlattenSplineRun(const POINT* points, int n, double tolerance, std::vector<POINT>& out);
void FlattenArc3(int x0, int y0, int x1, int y1, int x2, int y2, std::vector<POINT>& out, double tolerance);
void FlattenQuadBezier(int x0, int y0, int cx, int cy, int x2, int y2, std::vector<POINT>& out,
                       double tolerance);
void FlattenCubicBezier(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3, std::vector<POINT>& out);

// Distance from P to the segment (x1, y1)-(x2, y2) through an integer foot.
double PointSegmentDistance(int px, int py, int x1, int y1, int x2, int y2);
// The crossing of the probe (x1, y1)-(x2, y2) with the segment (x3, y3)-(x4,
// y4), strictly inside the probe and anywhere on the segment, ends included.
BOOL IntersectProbeSegment(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, POINT* out);
